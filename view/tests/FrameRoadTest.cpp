// The frame road of the video view: frames in real pool buffers, converted on the thread pool and
// handed back; closing and destruction while a conversion runs; decoding of what the network
// brings.
#include "CameraVideo.h"
#include "ViewTestSupport.h"

#include "KxMemoryPool.h"
#include "LogCapture.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

using namespace view_test;

namespace {

std::atomic<int> conversions { 0 };
std::atomic<int> conversion_delay_ms { 0 };
// While held, each conversion waits for one permit first (at most 10 s, so that a test that never
// gives one fails instead of hanging).
std::atomic<bool> conversions_held { false };
QSemaphore conversion_permits;

void counting_hook()
{
    if (conversions_held.load())
        (void)conversion_permits.tryAcquire(1, 10000);
    if (const int delay = conversion_delay_ms.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ++conversions;
}

class FrameRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { make_image_pool(); }

    void SetUp() override
    {
        conversions = 0;
        conversion_delay_ms = 0;
        conversions_held = false;
        CameraVideo::conversion_hook = &counting_hook;
        CameraVideo::colorize_enabled = false;
        CameraVideo::focus_assist_enabled = false;
        free_blocks_at_start = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
        window = std::make_unique<FakeCameraWindow>();
        video = new CameraVideo(window.get());
        window->resize(400, 300);
    }

    void TearDown() override
    {
        // a conversion still held (a test that stopped early) goes on, and no permit is left over
        conversions_held = false;
        conversion_permits.release();
        delete video.data();
        (void)conversion_permits.tryAcquire(conversion_permits.available());
        window.reset();
        CameraVideo::conversion_hook = nullptr;
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), free_blocks_at_start) << "the pool is not whole";
    }

    // Waits until the view holds no frame and every conversion's event has been handled.
    bool settle() const
    {
        return pump_until([this] { return video && !video->holds_frame() && video->free_image_count() == CameraVideo::conversion_image_count;
        });
    }

    qint64 shown_key() const
    {
        QPixmap pixmap;
        video->get_pixmap(pixmap);
        return pixmap.cacheKey();
    }

    uint32_t free_blocks_at_start = 0;
    TempSettings settings;
    FakeShell shell;
    std::unique_ptr<FakeCameraWindow> window;
    QPointer<CameraVideo> video;
};

// Frames come in bursts of five while one conversion runs (held until its burst is in): the first
// frame of a burst is converted, the four behind it go straight back, and every buffer comes back
// exactly once.
TEST_F(FrameRoadTest, ABurstFasterThanConversionHandsEveryBufferBackOnce)
{
    const QByteArray jpeg = encode(test_picture(320, 240, false), "jpeg");
    conversions_held = true;
    constexpr int bursts = 12;
    constexpr int burst = 5;
    constexpr int frames = bursts * burst;
    uint32_t number = 0;
    for (int b = 0; b < bursts; ++b) {
        SCOPED_TRACE(b);
        const int released = window->released;
        for (int i = 0; i < burst; ++i)
            video->receive_image(make_frame(jpeg, ++number));
        EXPECT_EQ(window->released, released + burst - 1) << "frames arriving during a conversion are not converted";
        conversion_permits.release();
        ASSERT_TRUE(settle());
        EXPECT_EQ(conversions.load(), b + 1);
    }
    conversions_held = false;
    EXPECT_EQ(window->released, frames);
    std::map<uint32_t, int> times;
    for (const uint32_t n : window->released_numbers)
        ++times[n];
    EXPECT_EQ(times.size(), std::size_t(frames));
    for (const auto& [n, count] : times)
        EXPECT_EQ(count, 1) << "frame " << n;
    EXPECT_TRUE(video->has_image());
}

TEST_F(FrameRoadTest, EdgeCases)
{
    const QByteArray jpeg = encode(test_picture(64, 48, false), "jpeg");
    selvane_test::LogCapture log(KX_LOG::Level::Debug);

    // an empty pointer is only logged
    video->receive_image(nullptr);
    EXPECT_TRUE(log.contains("RESOURCE EMPTY:  imageBufferPtr was nullptr!"));
    EXPECT_FALSE(video->has_image());

    // two frames while the first converts: the second goes straight back, then the next converts
    conversion_delay_ms = 100;
    video->receive_image(make_frame(jpeg, 1));
    video->receive_image(make_frame(jpeg, 2));
    EXPECT_EQ(window->released_numbers, std::vector<uint32_t>({ 2 }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->released_numbers, std::vector<uint32_t>({ 2, 1 }));
    conversion_delay_ms = 0;
    video->receive_image(make_frame(jpeg, 3));
    ASSERT_TRUE(settle());
    EXPECT_EQ(conversions.load(), 2);

    // a frame after the conversion ended but before its event was handled is given back
    // (wait without handling events: pumping here could handle the conversion's event at once)
    video->receive_image(make_frame(jpeg, 4));
    QElapsedTimer started;
    started.start();
    while (conversions.load() != 3 && started.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(conversions.load(), 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the event is posted, not handled
    video->receive_image(make_frame(jpeg, 5));
    EXPECT_EQ(window->released_numbers.back(), 5u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(window->released_numbers.back(), 4u);

    // custom event 1008 emits videoRectChanged only
    QSignalSpy rect_changed(video.data(), &CameraVideo::videoRectChanged);
    QEvent rect_event(CAMERA_VIDEO::RECT_CHANGED_EVENT_TYPE);
    QCoreApplication::sendEvent(video, &rect_event);
    QEvent other(static_cast<QEvent::Type>(1234));
    QCoreApplication::sendEvent(video, &other);
    EXPECT_EQ(rect_changed.count(), 1);
}

TEST_F(FrameRoadTest, AfterParentClosingALateEventReturnsItsImageAndShowsNothing)
{
    const QByteArray jpeg = encode(test_picture(64, 48, false), "jpeg");
    video->receive_image(make_frame(jpeg, 1));
    ASSERT_TRUE(settle());
    const qint64 shown = shown_key();
    conversion_delay_ms = 50;
    video->receive_image(make_frame(jpeg, 2));
    emit window->closing(); // waits for the conversion and gives the frame back
    EXPECT_EQ(window->released_numbers.back(), 2u);
    const int released = window->released;
    EXPECT_TRUE(settle()); // the late event still returns its image
    EXPECT_EQ(shown_key(), shown);
    EXPECT_EQ(window->released, released);
    video->receive_image(make_frame(jpeg, 3)); // closing: straight back
    EXPECT_EQ(window->released_numbers.back(), 3u);
}

TEST_F(FrameRoadTest, InShutdownParentClosingNeitherWaitsNorReleases)
{
    const QByteArray jpeg = encode(test_picture(64, 48, false), "jpeg");
    // the conversion is held until closing has returned: closing that waited would see it end
    conversions_held = true;
    video->receive_image(make_frame(jpeg, 1));
    window->in_shutdown = true;
    emit window->closing();
    EXPECT_EQ(conversions.load(), 0) << "closing waited for the conversion";
    EXPECT_EQ(window->released, 0);
    conversion_permits.release();
    ASSERT_TRUE(settle()); // the event hands it back
    conversions_held = false;
    EXPECT_EQ(window->released, 1);
}

TEST_F(FrameRoadTest, APlaybackViewDestroysFramesGivenBack)
{
    QWidget playback;
    auto* view = new CameraVideo(&playback);
    selvane_test::LogCapture log;
    view->release_image(make_frame("x", 1));
    EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, "No parent!"));
    delete view;
}

// Destroying a view never waits for other work of the process-wide pool, and is clean in the middle
// of a conversion whether or not it was closed before.
TEST_F(FrameRoadTest, DestructionWaitsOnlyForItsOwnConversion)
{
    const QByteArray jpeg = encode(test_picture(64, 48, false), "jpeg");
    // e.g. a journal runner's worker, holding a pool thread until the test ends; the semaphores are
    // shared with it, since a busy pool may start it only after the test has returned
    auto hold = std::make_shared<QSemaphore>();
    auto started = std::make_shared<QSemaphore>();
    QThreadPool::globalInstance()->start([hold, started] {
        started->release();
        hold->acquire();
    });
    struct Release {
        std::shared_ptr<QSemaphore> hold;
        ~Release() { hold->release(); }
    } release { hold };
    ASSERT_TRUE(started->tryAcquire(1, 5000)) << "the pool never ran the held task";

    struct Case {
        const char* name;
        std::function<void(CameraVideo*, FakeCameraWindow*)> before;
    };
    const Case cases[] = {
        { "idle", {} },
        { "after closeEvent", [](CameraVideo* v, FakeCameraWindow*) { v->close(); } },
        { "in shutdown", [](CameraVideo*, FakeCameraWindow* w) { w->in_shutdown = true; emit w->closing(); } },
        { "closed by its window", [](CameraVideo*, FakeCameraWindow* w) { emit w->closing(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->in_shutdown = false;
        conversion_delay_ms = 150;
        video->receive_image(make_frame(jpeg, 7));
        if (c.before)
            c.before(video, window.get());
        // A view that waited for the held task would never return: a watchdog lets the task go after
        // 20 s, and the case fails.
        std::atomic<bool> let_go { false };
        std::mutex lock;
        std::condition_variable changed;
        bool deleted = false;
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> guard(lock);
            if (!changed.wait_for(guard, std::chrono::seconds(20), [&] { return deleted; })) {
                let_go = true;
                hold->release();
            }
        });
        delete video.data();
        {
            const std::lock_guard<std::mutex> guard(lock);
            deleted = true;
        }
        changed.notify_one();
        watchdog.join();
        EXPECT_FALSE(let_go) << "destroying the view waited for another task of the pool";
        QCoreApplication::processEvents(); // a posted event of the deleted view must not arrive
        EXPECT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), free_blocks_at_start);
        conversion_delay_ms = 0;
        video = new CameraVideo(window.get());
    }
}

TEST_F(FrameRoadTest, Decoding)
{
    // grey JPEG stays grey; with colourise it becomes RGB with the saturated block painted
    const QImage grey = test_picture(96, 64, true);
    video->receive_image(make_frame(encode(grey, "jpeg", 95), 1));
    ASSERT_TRUE(settle());
    QPixmap pixmap;
    video->get_pixmap(pixmap);
    QImage shown = pixmap.toImage();
    ASSERT_EQ(shown.size(), grey.size());
    EXPECT_TRUE(shown.isGrayscale());

    CameraVideo::colorize_enabled = true;
    video->receive_image(make_frame(encode(grey, "jpeg", 95), 2));
    ASSERT_TRUE(settle());
    video->get_pixmap(pixmap);
    shown = pixmap.toImage();
    EXPECT_EQ(shown.pixel(96 * 5 / 8, 64 * 3 / 4), qRgb(255, 0, 0));
    CameraVideo::colorize_enabled = false;

    // a TIFF frame is shown
    video->receive_image(make_frame(encode(test_picture(50, 40, false), "tiff"), 3));
    ASSERT_TRUE(settle());
    video->get_pixmap(pixmap);
    EXPECT_EQ(pixmap.size(), QSize(50, 40));

    // zero padding behind the end marker is a whole frame
    video->receive_image(make_frame(encode(test_picture(52, 40, false), "jpeg") + QByteArray(3, '\0'), 4));
    ASSERT_TRUE(settle());
    video->get_pixmap(pixmap);
    EXPECT_EQ(pixmap.size(), QSize(52, 40));

    // anything else keeps the previous frame, logs both lines and hands the buffer back
    const QByteArray jpeg = encode(test_picture(50, 40, false), "jpeg");
    QByteArray garbage(jpeg.size(), '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919) >> 3);
    const std::pair<const char*, QByteArray> bad[] = {
        { "png", encode(test_picture(50, 40, false), "png") },
        { "bmp", encode(test_picture(50, 40, false), "bmp") },
        { "truncated", jpeg.left(jpeg.size() / 2) },
        { "cut short", jpeg.left(jpeg.size() - 40) }, // the decoder would fill the rest in grey
        { "garbage", garbage },
        { "tiff header only", QByteArray("II*\0", 4) },
    };
    uint32_t number = 10;
    for (const auto& [name, bytes] : bad) {
        SCOPED_TRACE(name);
        const qint64 before = shown_key();
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        const int released = window->released;
        video->receive_image(make_frame(bytes, ++number));
        ASSERT_TRUE(settle());
        EXPECT_EQ(shown_key(), before);
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, "LoadFromData() failed."));
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, "QImage to QPixmap failed!"));
        EXPECT_EQ(window->released, released + 1);
    }
}

} // namespace

