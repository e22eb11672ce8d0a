// The camera window's stream requests over camera states, busy and offline windows, and the drain
// of queued frames by stream mode, without a network.

#include "StreamRequestTestSupport.h"

#include "CameraInfo.h"
#include "LogCapture.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace stream_request_test;
using selvane_test::LogCapture;

namespace {

constexpr uint32_t kCameraKey = 0x0B004D0A; // 10.77.0.11

class CameraMDIRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(16, 0x10000, 2);
    }

    void SetUp() override
    {
        free_blocks = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
        info.ip_addr = kCameraKey;
        std::strcpy(info.model, "TVK-WD1000"); // older generation
        window = std::make_unique<CameraMDI>();
        window->set_camera_record(&info);
        window->get_streamer()->follow_hub(std::make_unique<HubPort>(receiver));
        window->get_streamer()->attach();
    }

    void TearDown() override
    {
        window.reset();
        receiver.queued.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), free_blocks) << "a frame was kept";
    }

    void queue(const QByteArray& bytes, uint32_t seq = 0) { receiver.queued.push_back(make_frame(bytes, seq)); }

    // Waits until the view has given back every frame it took.
    bool wait_given_back(std::size_t count)
    {
        return QTest::qWaitFor([&] { return receiver.given_back.size() >= count; }, 3000);
    }

    StandInHost host;
    Receiver receiver;
    KX_COMM::KX_CAMERA_INFO info {};
    std::unique_ptr<CameraMDI> window;
    uint32_t free_blocks = 0;
};

TEST_F(CameraMDIRequestTest, StreamSetupOverStatesBusyAndOffline)
{
    enum Availability { Free, Busy, Offline };
    struct Case {
        uint32_t state;
        Availability busy;
        bool pauses;  // video_is_paused at once (the stream is paused already)
        bool goes_live;  // the display rate is applied and the stream asked to go live
        bool retries; // check_for_busy 50 ms later
    };
    const Case cases[] = {
        { CameraMDI::STATE_IDLE, Free, true, false, false },
        { CameraMDI::STATE_REVIEW, Free, true, false, false },
        { CameraMDI::STATE_REVIEW, Busy, true, false, false },
        { CameraMDI::STATE_LIVE_VIDEO, Free, false, true, false },
        { CameraMDI::STATE_ARMED, Free, false, true, false },
        { CameraMDI::STATE_DEARMING, Free, false, true, false },
        { CameraMDI::STATE_LIVE_VIDEO, Busy, false, false, true },
        { CameraMDI::STATE_ARMED, Offline, false, false, true },
        { CameraMDI::STATE_TRIGGERED, Free, false, false, false },
        { CameraMDI::STATE_SNAPSHOT, Free, false, false, false },
        { CameraMDI::STATE_AUTOSAVE, Free, false, false, false },
        { CameraMDI::STATE_SHUTDOWN, Free, false, false, false },
        { 3, Free, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " busy " << c.busy);
        for (const bool wanted : { false, true }) {
            info.auto_live = wanted ? 1 : 0;
            info.opened = c.busy == Busy ? 1 : 0;
            info.offline = c.busy == Offline ? 1 : 0;
            window->get_streamer()->set_frame_delay(0);
            QSignalSpy paused(window.get(), &CameraMDI::video_is_paused);
            LogCapture log(KX_LOG::Level::Trace);
            window->stream_setup(c.state, QStringLiteral("test"));
            EXPECT_EQ(paused.count(), wanted && c.pauses ? 1 : 0);
            // Only the live road applies the display rate (20 fps: 25 ms on the older camera).
            EXPECT_EQ(window->get_streamer()->get_frame_delay(), wanted && c.goes_live ? 25u : 0u);
            if (c.busy != Free) { // only a busy window can retry
                QTest::qWait(CameraMDI::busy_retry_ms + 30);
                info.opened = 0;
                info.offline = 0;
                QTest::qWait(CameraMDI::busy_retry_ms + 30); // the retry ends once the window is free
            }
            EXPECT_EQ(log.count(QStringLiteral("void CameraMDI::check_for_busy()")) > 0, wanted && c.retries);
        }
    }
}

TEST_F(CameraMDIRequestTest, MissingPiecesAreLoggedAndPausesStillAnswer)
{
    LogCapture log(KX_LOG::Level::Debug);
    window->set_camera_record(nullptr);
    QSignalSpy paused(window.get(), &CameraMDI::video_is_paused);
    window->stream_setup(CameraMDI::STATE_LIVE_VIDEO, QStringLiteral("test"));
    window->user_stream_request();
    EXPECT_EQ(log.count(QStringLiteral("[CHECK FAILED] The camera pointer was null!")), 2);
    window->pause_video_request(QStringLiteral("test"));
    EXPECT_EQ(paused.count(), 1);
}

TEST_F(CameraMDIRequestTest, ResumeAndTheToggleFollowTheRecordFlags)
{
    QSignalSpy paused(window.get(), &CameraMDI::video_is_paused);
    // Frames wanted and not streaming: set up for the cached state (idle without a hub: pause).
    info.auto_live = 1;
    info.stream_running = 1;
    window->resume_video_request();
    EXPECT_EQ(paused.count(), 0);
    info.stream_running = 0;
    window->resume_video_request();
    EXPECT_EQ(paused.count(), 1);

    // The toggle on a window that wanted no frames turns them on and resumes.
    info.auto_live = 0;
    info.stream_running = 1;
    window->user_stream_request();
    EXPECT_EQ(info.auto_live, 1);
    EXPECT_EQ(info.stream_running, 0);
    EXPECT_EQ(paused.count(), 2);

    // A running stream is paused by the toggle; the state machine's answer comes later.
    receiver.paused = false;
    window->user_stream_request();
    EXPECT_EQ(paused.count(), 2);
    EXPECT_EQ(info.auto_live, 1);
}

TEST_F(CameraMDIRequestTest, DisplayRateGivesTheFrameDelayOfEachGeneration)
{
    struct Case {
        int rate;
        int newer;
        int older;
    };
    for (const Case& c : { Case { 20, 50, 25 }, Case { 10, 100, 50 }, Case { 3, 334, 167 }, Case { 1, 1000, 500 },
             Case { 0, 0, 0 }, Case { -5, 0, 0 } }) {
        EXPECT_EQ(CameraMDI::display_frame_delay(c.rate, false), c.newer) << c.rate;
        EXPECT_EQ(CameraMDI::display_frame_delay(c.rate, true), c.older) << c.rate;
    }
    // The strip's rate box reaches the stream.
    window->get_status_strip()->findChild<QSpinBox*>(QStringLiteral("spin_framerate"))->setValue(10);
    EXPECT_EQ(window->get_streamer()->get_frame_delay(), 50u);
    std::strcpy(info.model, "TVK-N2000");
    window->framerate_changed(3);
    EXPECT_EQ(window->get_streamer()->get_frame_delay(), 334u);
}

TEST_F(CameraMDIRequestTest, DrainShowsOnlyTheNewestOfThreeFrames)
{
    for (char tag : { 'a', 'b', 'c' })
        queue(QByteArray(1, tag) + QByteArray(15, '\0'));
    window->drain_frames(CAMERA_STREAM::STREAM_LIVE_IMAGE);
    EXPECT_TRUE(receiver.queued.empty());
    EXPECT_EQ(receiver.given_back, (std::vector<int> { 'a', 'b' }));
    // The newest went to the view, which gives it back once it has been handled.
    ASSERT_TRUE(wait_given_back(3));
    EXPECT_EQ(receiver.given_back.back(), 'c');
}

TEST_F(CameraMDIRequestTest, TransferModesGiveEveryFrameBack)
{
    for (const uint32_t mode : { CAMERA_STREAM::STREAM_COPY_IMAGE, CAMERA_STREAM::STREAM_RAW_METADATA,
             CAMERA_STREAM::STREAM_SAVE_IMAGE, CAMERA_STREAM::STREAM_SESSION_IMAGE }) {
        SCOPED_TRACE(mode);
        receiver.given_back.clear();
        host.status_texts.clear();
        queue(QByteArray("L"), 0); // a live frame during a transfer
        queue(QByteArray("T"), 1); // a transfer frame (no saver yet)
        queue(QByteArray("M"), KX_MEMPOOL::FIRST_RESERVED_SEQUENCE_NUMBER);
        window->drain_frames(mode);
        EXPECT_EQ(receiver.given_back, (std::vector<int> { 'L', 'T', 'M' }));
        EXPECT_TRUE(host.status_texts.isEmpty()); // nothing reached the view
    }
}

TEST_F(CameraMDIRequestTest, TiffHeadersInEitherByteOrderAndShortFramesAreReadSafely)
{
    struct Case {
        QByteArray bytes;
        bool tiff;
    };
    const Case cases[] = {
        { QByteArray("II\x2A\x00", 4), true },
        { QByteArray("MM\x00\x2A", 4), true },
        { QByteArray("II\x2A\x00\x08\x00\x00\x00", 8), true },
        { QByteArray("II\x00\x2A", 4), false }, // 42 in the other byte order
        { QByteArray("MM\x2A\x00", 4), false },
        { QByteArray("IM\x2A\x00", 4), false },
        { QByteArray("\xFF\xD8\xFF\xE0", 4), false },
        { QByteArray("II\x2A", 3), false },
        { QByteArray("II", 2), false },
        { QByteArray("I", 1), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().constData());
        host.status_texts.clear();
        const std::size_t before = receiver.given_back.size();
        // The reservation holds a whole TIFF header; a short frame's length must bound the read.
        auto frame = make_frame(QByteArray("II\x2A\x00", 4), 0);
        frame->ReplaceImageBytes(static_cast<uint32_t>(c.bytes.size()), reinterpret_cast<const uint8_t*>(c.bytes.constData()));
        receiver.queued.push_back(std::move(frame));
        window->drain_frames(CAMERA_STREAM::STREAM_IDLE_IMAGE);
        EXPECT_EQ(host.status_texts, QStringList { c.tiff ? QStringLiteral("TIF-live") : QString() });
        ASSERT_TRUE(wait_given_back(before + 1));
    }
    // A buffer without memory has no bytes at all.
    host.status_texts.clear();
    receiver.queued.push_back(KX_MEMPOOL::KxImageBuffer::CreateImageBuffer());
    window->drain_frames(CAMERA_STREAM::STREAM_LIVE_IMAGE);
    EXPECT_EQ(host.status_texts, QStringList { QString() });
    ASSERT_TRUE(wait_given_back(receiver.given_back.size() + 1));
}

TEST_F(CameraMDIRequestTest, OfflineOrRecordlessWindowsGiveLiveFramesBack)
{
    info.offline = 1;
    queue(QByteArray("a"));
    window->drain_frames(CAMERA_STREAM::STREAM_LIVE_IMAGE);
    window->set_camera_record(nullptr);
    queue(QByteArray("b"));
    window->drain_frames(CAMERA_STREAM::STREAM_LIVE_IMAGE);
    EXPECT_EQ(receiver.given_back, (std::vector<int> { 'a', 'b' }));
    EXPECT_TRUE(host.status_texts.isEmpty());
}

} // namespace
