// The stream state machine against a scripted hub, camera and receiver (FakeStreamLink): the
// scripted scenarios assert on the ordered log of register writes, reads and memory writes that
// reach the camera. Intervals run at a twentieth of their real length.
#include "CameraStream.h"
#include "FakeStreamLink.h"
#include "StreamerStateEvent.h"

#include "LogCapture.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace CAMERA_STREAM;
using stream_test::Command;
using stream_test::FakeCameraHost;
using stream_test::FakeHubPort;
using stream_test::FakeStreamLink;
using selvane_test::LogCapture;
using stream_test::LOST;

namespace {

constexpr uint32_t CAM = 0x0B004D0A;  // 10.77.0.11 in wire order
constexpr uint32_t CAM2 = 0x0C004D0A; // 10.77.0.12
constexpr double SCALE = 0.05;
constexpr uint32_t DF = PACKET_DO_NOT_FRAGMENT;
constexpr uint32_t TEST = PACKET_FIRE_TEST | PACKET_DO_NOT_FRAGMENT;

using Writes = std::vector<std::pair<uint32_t, uint32_t>>;

bool wait_for(const std::function<bool()>& done, int timeout_ms = 3000)
{
    return QTest::qWaitFor(done, timeout_ms);
}

// Lets every posted event and queued signal run (none of the machine's timers is due this soon).
void settle()
{
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
}

STREAM_EVENT_PARAMS range(uint32_t first, uint32_t last, uint32_t format = 0)
{
    STREAM_EVENT_PARAMS params;
    params.first_frame = first;
    params.last_frame = last;
    params.start_frame = first;
    params.frame_step = 1;
    params.stream_format = format;
    return params;
}

// One camera window with its stream.
struct Window {
    Window(FakeStreamLink& link, uint32_t ip, bool udp)
        : host(&link, ip, udp)
        , stream(new CameraStream(&host))
        , link(link)
        , ip(ip)
    {
        stream->set_timing_scale(SCALE);
    }

    stream_test::FakeReceiver& receiver() { return *link.camera(ip).receiver; }
    Writes writes_since(std::size_t mark) const
    {
        Writes result;
        for (std::size_t index = mark; index < link.log.size(); ++index)
            if (link.log[index].ip == ip && link.log[index].kind == Command::Write)
                result.emplace_back(link.log[index].reg, link.log[index].value);
        return result;
    }
    bool reaches(uint32_t state, int timeout_ms = 3000)
    {
        return wait_for([&] { return stream->get_state() == state; }, timeout_ms);
    }
    // Attached, negotiated and paused (TCP: no negotiation).
    void to_pause()
    {
        stream->attach();
        ASSERT_TRUE(reaches(STATE_PAUSE));
        settle();
    }
    void to_live()
    {
        to_pause();
        stream->go_live();
        ASSERT_TRUE(reaches(STATE_LIVE));
        settle();
    }

    FakeCameraHost host;
    CameraStream* stream; // child of host
    FakeStreamLink& link;
    uint32_t ip;
};

// ---- link negotiation ------------------------------------------------------------------------

struct NegotiationCase {
    const char* name;
    uint32_t path_mtu;
    uint32_t expected_size;
    std::vector<uint32_t> tested_lengths;
    bool times_out;
    int stale_datagrams = 0; // of an earlier session's 1500-byte stream, ahead of every test packet
};

class NegotiationTest : public ::testing::TestWithParam<NegotiationCase> {};

TEST_P(NegotiationTest, UdpPacketSizeFollowsTheLargestTestPacketThatArrives)
{
    const NegotiationCase& row = GetParam();
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    link.camera(CAM).path_mtu = row.path_mtu;
    link.camera(CAM).stale_datagrams = row.stale_datagrams;
    Window window(link, CAM, true);
    QSignalSpy ready(window.stream, &CameraStream::ready);

    window.to_pause();

    EXPECT_EQ(window.stream->get_packet_size(), row.expected_size);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(window.receiver().init_udp, std::optional<bool>(true));
    Writes expected{ { 0x0D18, 0x0A4D0001 }, { 0x0D00, 5825 }, { 0x0D08, 200 } };
    for (uint32_t length : row.tested_lengths)
        expected.emplace_back(0x0D04, length | TEST);
    expected.emplace_back(0x0D04, row.expected_size | DF); // the negotiated length in force
    EXPECT_EQ(window.writes_since(0), expected);
    // Test mode for the negotiation, then stopped again.
    EXPECT_EQ(window.receiver().starts, std::vector<bool>{ true });
    EXPECT_TRUE(window.receiver().stopped);
    EXPECT_EQ(log_lines.contains(QStringLiteral("Test packet timeout.")), row.times_out);
    if (row.times_out) {
        EXPECT_TRUE(log_lines.contains(QStringLiteral("%1 bytes must be too long.").arg(row.expected_size + 500)));
    }
    EXPECT_TRUE(log_lines.contains(QStringLiteral("PktLen: %1 bytes").arg(row.expected_size)));
    // Datagrams that pass no test are summed up in one line, not one each.
    EXPECT_EQ(log_lines.count(QStringLiteral("no test packet of the length under test")), row.stale_datagrams ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    PathMtu, NegotiationTest,
    ::testing::Values(
        NegotiationCase{ "CappedAt6000", 6000, 6000, { 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500 }, true },
        NegotiationCase{ "Jumbo", 9000, 9000, { 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000 }, false },
        NegotiationCase{ "NoTestPacketAtAll", 1000, 1000, { 1500 }, true },
        // The earlier stream's datagrams prove 1500 bytes and no larger length.
        NegotiationCase{ "StaleStreamOfAnEarlierSession", 1500, 1500, { 1500, 2000 }, true, 4 }),
    [](const auto& info) { return std::string(info.param.name); });

// A request that ends the packet-size test early leaves the camera at the last length that
// arrived, never at the one under test, and the test does not start again by itself; nor does a
// live view asked for before the pause start the stream.
TEST(CameraStreamTest, PauseDuringThePacketSizeTestPutsBackTheLastLengthThatArrived)
{
    struct Case {
        const char* name;
        uint32_t path_mtu;
        uint32_t paused_after_bytes; // pause as this test datagram arrives (0: while 2000 is tested)
        uint32_t expected_size;
        bool live_asked_first = false; // live view asked for during the test, ahead of the pause
    };
    const Case cases[] = {
        { "WhileTheLostLengthIsTested", 1500, 0, 1500 },
        // The next length's request is already posted behind the pause.
        { "AsATestPacketArrives", 9000, 2000 - 28, 2000 },
        { "AfterLiveViewWasAskedFor", 1500, 0, 1500, true },
        { "AsATestPacketArrivesAfterLiveViewWasAskedFor", 9000, 2000 - 28, 2000, true },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        FakeStreamLink link;
        link.camera(CAM).path_mtu = row.path_mtu;
        Window window(link, CAM, true);
        QSignalSpy ready(window.stream, &CameraStream::ready);
        std::size_t mark = 0;
        // Connected ahead of the stream: the pause is posted before the stream's next request.
        QObject::connect(&window.receiver(), &stream_test::FakeReceiver::test_packet_received, &window.host,
            [&](uint32_t bytes) {
                if (row.paused_after_bytes && bytes == row.paused_after_bytes && mark == 0) {
                    mark = link.log.size();
                    if (row.live_asked_first)
                        window.stream->go_live();
                    window.stream->pause();
                }
            });
        window.stream->attach();
        if (!row.paused_after_bytes) {
            ASSERT_TRUE(wait_for([&] {
                const Writes writes = window.writes_since(0);
                return std::find(writes.begin(), writes.end(), std::pair<uint32_t, uint32_t>(0x0D04, 2000 | TEST))
                    != writes.end();
            }));
            mark = link.log.size();
            if (row.live_asked_first)
                window.stream->go_live();
            window.stream->pause();
        }
        ASSERT_TRUE(window.reaches(STATE_PAUSE));
        // Longer than a test packet's wait: nothing of the test follows.
        QTest::qWait(static_cast<int>(CameraStream::TEST_PACKET_TIMEOUT_MS * SCALE * 3));
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
        EXPECT_EQ(window.stream->get_packet_size(), row.expected_size);
        EXPECT_EQ(window.writes_since(mark), (Writes { { 0x0D04, row.expected_size | DF } }));
        EXPECT_TRUE(window.receiver().stopped);
        EXPECT_EQ(ready.count(), 1);
    }
}

TEST(CameraStreamTest, TcpFakesTheNegotiationWithoutStreamChannelWrites)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window window(link, CAM, false);
    QSignalSpy ready(window.stream, &CameraStream::ready);

    window.to_pause();

    EXPECT_EQ(window.stream->get_packet_size(), 9000u);
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(window.receiver().init_udp, std::optional<bool>(false));
    EXPECT_TRUE(window.writes_since(0).empty());
    EXPECT_TRUE(log_lines.contains(QStringLiteral("(FAKED) Successfully negotiated with")));
}

TEST(CameraStreamTest, LostOrRefusedPacketDelayWriteFaultsInInit)
{
    for (const uint32_t outcome : { LOST, uint32_t{ 0x8006 } }) {
        SCOPED_TRACE(outcome);
        FakeStreamLink link;
        link.script(CAM, 0x0D08, { outcome });
        Window window(link, CAM, true);
        QSignalSpy fault(window.stream, &CameraStream::fault);
        QSignalSpy ready(window.stream, &CameraStream::ready);

        window.stream->attach();
        ASSERT_TRUE(fault.wait(2000));
        settle();
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_INIT));
        EXPECT_EQ(ready.count(), 0);
        EXPECT_EQ(fault.count(), 1);
    }
}

// ---- live view and saving ----------------------------------------------------------------------

TEST(CameraStreamTest, LiveThenSaveVideoThroughAConfirmedPause)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    QSignalSpy streaming(window.stream, &CameraStream::streaming);
    QSignalSpy paused(window.stream, &CameraStream::paused);
    window.to_pause();
    paused.clear();

    std::size_t mark = link.log.size();
    window.stream->go_live();
    ASSERT_TRUE(wait_for([&] { return streaming.count() == 1; }));
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_LIVE));
    EXPECT_EQ(window.writes_since(mark),
              (Writes{ { 0x0D04, 9000 | DF }, { 0x0D08, 200 }, { 0xE930, 50 }, { 0xC294, 1 }, { 0xD314, 1 } }));
    // The start is confirmed by reading the stream control register back.
    EXPECT_EQ(link.log.back().kind, Command::Read);
    EXPECT_EQ(link.log.back().reg, 0xD314u);
    EXPECT_EQ(window.stream->get_stream_mode(), static_cast<uint32_t>(STREAM_LIVE_IMAGE));

    // A save asked for while live waits for the stop to be confirmed, then starts from the pause.
    mark = link.log.size();
    window.stream->save_video(range(100, 199, GIGE_STREAM_FORMAT_MP4));
    ASSERT_TRUE(window.reaches(STATE_SAVE_VIDEO));
    EXPECT_EQ(paused.count(), 1);
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xD314, 0 },
                                                  { 0xE924, 100 },
                                                  { 0xE928, 199 },
                                                  { 0xE918, 100 },
                                                  { 0xE92C, 1 },
                                                  { 0xE930, 0 },
                                                  { 0xC294, 1 },
                                                  { 0xD314, 3 } }));
    EXPECT_EQ(window.stream->get_stream_mode(), static_cast<uint32_t>(STREAM_SAVE_IMAGE));

    // Live view asked for while saving waits for the save to stop.
    window.stream->go_live();
    settle();
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_SAVE_VIDEO));
    window.stream->pause();
    ASSERT_TRUE(window.reaches(STATE_LIVE));
}

TEST(CameraStreamTest, RequestsThatDoNotStartFromAPauseAreRefused)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_live();

    // In LIVE with a save waiting for its stop, a playback request is refused by the state...
    window.stream->save_video(range(0, 9));
    window.stream->playback(range(0, 9));
    ASSERT_TRUE(window.reaches(STATE_SAVE_VIDEO));
    settle();
    EXPECT_TRUE(log_lines.contains(QStringLiteral("current_state: 2")));
    EXPECT_TRUE(log_lines.contains(QStringLiteral("Transition from current_state [2] to next_state [5] not allowed.")));
    EXPECT_EQ(link.values_written(CAM, 0xB808).size(), 0u);

    // ...and in PAUSE, while a save waits for the stop to be confirmed, by the waiting request.
    window.stream->pause();
    ASSERT_TRUE(window.reaches(STATE_PAUSE));
    settle();
    window.stream->go_live();
    ASSERT_TRUE(window.reaches(STATE_LIVE));
    settle();
    log_lines.clear();
    link.script(CAM, 0xD314, { 0x8001 }); // keep the stop unconfirmed: no read-back follows
    window.stream->save_video(range(0, 9));
    ASSERT_TRUE(window.reaches(STATE_PAUSE));
    window.stream->playback(range(0, 9));
    settle();
    EXPECT_TRUE(log_lines.contains(QStringLiteral("pending_transition && next_state: 8 current_state: 3")));
}

TEST(CameraStreamTest, BusyStreamControlSixTimesEndsInIdleWithOnePause)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    QSignalSpy paused(window.stream, &CameraStream::paused);
    link.script(CAM, 0xD314, { 0x8007, 0x8007, 0x8007, 0x8007, 0x8007, 0x8007 });

    window.stream->playback(range(0, 50));
    ASSERT_TRUE(wait_for([&] { return window.stream->get_state() == STATE_IDLE; }));
    settle();
    EXPECT_EQ(link.values_written(CAM, 0xD314), (std::vector<uint32_t>(6, 2)));
    EXPECT_EQ(paused.count(), 1);
    EXPECT_TRUE(log_lines.contains(QStringLiteral("busy_retry_counter exceeded! pending_control_write = 0x2")));
}

TEST(CameraStreamTest, AStopWhoseAcknowledgeTimesOutIsSentAgainUntilConfirmed)
{
    struct Row {
        std::initializer_list<uint32_t> outcomes; // of the stop and its repeats
        std::size_t stops;
        bool confirmed;
    };
    const Row rows[] = {
        { { LOST }, 2, true },
        { { LOST, LOST, LOST }, 4, true },
        // A camera that never answers: five repeats, then the time-out is handled as before.
        { { LOST, LOST, LOST, LOST, LOST, LOST, LOST }, 6, false },
    };
    for (const Row& row : rows) {
        FakeStreamLink link;
        Window window(link, CAM, false);
        window.to_live();
        QSignalSpy paused(window.stream, &CameraStream::paused);
        link.script(CAM, 0xD314, row.outcomes);

        window.stream->pause();
        ASSERT_TRUE(window.reaches(STATE_PAUSE));
        EXPECT_EQ(wait_for([&] { return paused.count() > 0; }, 1000), row.confirmed) << row.stops;
        settle();
        std::vector<uint32_t> written(row.stops + 1, 0);
        written.front() = 1; // live
        EXPECT_EQ(link.values_written(CAM, 0xD314), written) << row.stops;
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
    }
}

TEST(CameraStreamTest, ALostReadBackIsAskedForAgainUntilItConfirms)
{
    struct Row {
        int lost;
        bool confirmed;
    };
    // Five reads again at most: a camera that never answers leaves the start unconfirmed.
    for (const Row& row : { Row{ 1, true }, Row{ 5, true }, Row{ 6, false } }) {
        FakeStreamLink link;
        Window window(link, CAM, false);
        window.to_pause();
        QSignalSpy streaming(window.stream, &CameraStream::streaming);
        link.camera(CAM).lost_reads = row.lost;

        const std::size_t mark = link.log.size();
        window.stream->go_live();
        settle(); // the time-outs come at once here; the live watch is not due yet
        EXPECT_EQ(streaming.count() > 0, row.confirmed) << row.lost;
        std::size_t reads = 0;
        for (std::size_t index = mark; index < link.log.size(); ++index)
            reads += link.log[index].kind == Command::Read && link.log[index].reg == 0xD314u;
        EXPECT_EQ(reads, static_cast<std::size_t>(row.confirmed ? row.lost + 1 : 6)) << row.lost;
    }
}

TEST(CameraStreamTest, SessionsAreNotRetriedWhenBusyAndEndAtTheirFirstTimeout)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    QSignalSpy timeout(window.stream, &CameraStream::timeout);
    link.script(CAM, 0xD314, { 0x8007 });

    const std::size_t mark = link.log.size();
    window.stream->save_session((uint64_t{ 300 } << 32) | 100);
    ASSERT_TRUE(timeout.wait(3000));
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_SAVE_SESSION));
    EXPECT_EQ(window.writes_since(mark),
              (Writes{ { 0xE924, 100 }, { 0xE928, 300 }, { 0xE930, 0 }, { 0xD518, 0 }, { 0xD314, 8 } }));
    EXPECT_EQ(timeout.count(), 1);
    EXPECT_EQ(window.stream->get_stream_mode(), static_cast<uint32_t>(STREAM_SESSION_IMAGE));
}

TEST(CameraStreamTest, LiveWithoutFramesReinitialisesWithFault)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_live();
    // The window asks for live view whenever the stream reports itself ready.
    QObject::connect(window.stream, &CameraStream::ready, window.stream, &CameraStream::go_live);
    QSignalSpy fault(window.stream, &CameraStream::fault);
    const std::size_t mark = link.log.size();

    ASSERT_TRUE(fault.wait(3000));
    ASSERT_TRUE(window.reaches(STATE_LIVE));
    EXPECT_EQ(fault.count(), 1);
    const Writes writes = window.writes_since(mark);
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(writes[0], std::make_pair(0xD314u, 0u)); // stop
    EXPECT_EQ(writes[1], std::make_pair(0x0D00u, 0u)); // channel closed
    EXPECT_EQ(writes.back(), std::make_pair(0xD314u, 1u)); // live again
}

TEST(CameraStreamTest, LiveIsKeptWhileFramesArriveOrTheSyncInputPacesThem)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.stream->set_timing_scale(0.15); // a watch of 300 ms: ample for frames 40 ms apart
    window.to_live();
    QSignalSpy fault(window.stream, &CameraStream::fault);
    QSignalSpy image_received(window.stream, &CameraStream::image_received);

    // Frames re-arm the watch: ten of them over more than three watch intervals.
    for (int frame = 0; frame < 10; ++frame) {
        window.receiver().deliver_frame();
        QTest::qWait(40);
    }
    EXPECT_EQ(image_received.count(), 10);
    window.host.sync_in = true;
    QTest::qWait(1300); // more than four watch intervals without a frame
    EXPECT_EQ(fault.count(), 0);
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_LIVE));
}

// ---- single frames and playback ------------------------------------------------------------------

TEST(CameraStreamTest, SingleFrameStepsAndEndsAfterItsTimer)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();

    std::size_t mark = link.log.size();
    window.stream->request_frame(10);
    ASSERT_TRUE(window.reaches(STATE_SINGLE_FRAME));
    EXPECT_TRUE(window.stream->is_single_frame_pending());
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0x0D04, 9000 | DF },
                                                  { 0x0D08, 200 },
                                                  { 0xE930, 0 },
                                                  { 0xE924, 10 },
                                                  { 0xE928, 10 },
                                                  { 0xE918, 10 },
                                                  { 0xE92C, 1 },
                                                  { 0xC294, 1 },
                                                  { 0xD314, 4 } }));
    // Stepping while the single frame is open moves only the start frame.
    mark = link.log.size();
    window.stream->request_frame(11);
    ASSERT_TRUE(wait_for([&] { return window.writes_since(mark).size() == 1; }));
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xE918, 11 } }));

    // The single-frame timer ends it with a stop.
    ASSERT_TRUE(window.reaches(STATE_PAUSE));
    EXPECT_FALSE(window.stream->is_single_frame_pending());
    EXPECT_EQ(window.writes_since(mark).back(), std::make_pair(0xD314u, 0u));

    // A stopped stream that the receiver's flow control paused (0x10) is no place for a frame.
    settle();
    link.camera(CAM).flow_bits = 0x10;
    mark = link.log.size();
    window.stream->request_frame(12);
    settle();
    EXPECT_TRUE(window.writes_since(mark).empty());
    EXPECT_TRUE(log_lines.contains(QStringLiteral("GIGE_REG_STREAM_CONTROL: 0x10")));
}

struct PlaybackCase {
    const char* name;
    uint32_t playback_mode;
    bool active;
    Writes expected;
};

class PlaybackTest : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(PlaybackTest, KindsAndActivation)
{
    const PlaybackCase& row = GetParam();
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.host.active = row.active;
    window.to_pause();
    QSignalSpy streaming(window.stream, &CameraStream::streaming);

    STREAM_EVENT_PARAMS params = range(10, 90);
    params.start_frame = 20;
    params.frame_step = 0x40000002;
    params.frame_rate = 30;
    params.frame_period = 33;
    params.frame_delay = 17;
    params.playback_mode = row.playback_mode;
    const std::size_t mark = link.log.size();
    window.stream->playback(params);
    ASSERT_TRUE(streaming.wait(2000));
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_PLAYBACK));
    EXPECT_TRUE(window.stream->is_playback());
    EXPECT_EQ(window.writes_since(mark), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlaybackTest,
    ::testing::Values(
        PlaybackCase{ "Range", 0, true,
                      { { 0xE930, 17 }, { 0xC294, 1 }, { 0xB808, 33 }, { 0xE924, 10 }, { 0xE928, 90 }, { 0xE918, 20 },
                        { 0xE92C, 0x40000002 }, { 0xD314, 2 } } },
        PlaybackCase{ "Resume", 6, true, { { 0xE930, 17 }, { 0xC294, 1 }, { 0xD314, 6 } } },
        PlaybackCase{ "ResumeInInactiveWindow", 6, false, { { 0xE930, 400 }, { 0xC294, 1 }, { 0xD314, 6 } } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraStreamTest, FrameDelayFollowsTheWindowActivation)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_live();
    window.host.active = false;
    std::size_t mark = link.log.size();
    window.stream->set_frame_delay(25);
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xE930, 400 } }));
    settle();
    mark = link.log.size();
    window.stream->update_frame_delay(false); // cached value already 400
    window.stream->update_frame_delay(true);
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xE930, 25 } }));
}

// ---- save-video retries, copies ------------------------------------------------------------------

TEST(CameraStreamTest, SaveVideoRetriesOneFrame)
{
    // From live view into a save, then a frame retry: its stop and restart belong to the save. The
    // stop's read-back (0) must neither report a pause nor enter a waiting request (the save's
    // frames would then be taken for live images while the camera goes on saving).
    for (const bool from_live : { false, true }) {
        SCOPED_TRACE(from_live);
        FakeStreamLink link;
        Window window(link, CAM, false);
        if (from_live)
            window.to_live();
        else
            window.to_pause();
        window.stream->save_video(range(0, 99, 3));
        ASSERT_TRUE(window.reaches(STATE_SAVE_VIDEO));
        settle();
        EXPECT_EQ(link.values_written(CAM, 0xC294).back(), 3u);

        QSignalSpy paused(window.stream, &CameraStream::paused);
        const std::size_t mark = link.log.size();
        window.stream->retry(42);
        settle();
        EXPECT_EQ(window.writes_since(mark),
                  (Writes{ { 0xD314, 0 }, { 0xE924, 42 }, { 0xE928, 42 }, { 0xE918, 42 }, { 0xD314, 3 } }));
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_SAVE_VIDEO));
        EXPECT_EQ(paused.count(), 0);
        // a second retry, and then the save ends with a pause like any other
        window.stream->retry(43);
        settle();
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_SAVE_VIDEO));
        EXPECT_EQ(paused.count(), 0);
        window.stream->pause();
        ASSERT_TRUE(window.reaches(STATE_PAUSE));
        settle();
        EXPECT_GE(paused.count(), 1);
    }
}

TEST(CameraStreamTest, SaveVideoTimesOutAfterFiveWatchesAndNudgesAHeldReceiver)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    QSignalSpy timeout(window.stream, &CameraStream::timeout);
    QSignalSpy image_received(window.stream, &CameraStream::image_received);
    window.stream->save_video(range(0, 99, 1));
    ASSERT_TRUE(timeout.wait(3000));
    EXPECT_EQ(image_received.count(), 0);

    // While the receiver holds the stream paused the save waits, nudging the receiver.
    window.receiver().flow_paused = true;
    window.stream->retry(5);
    ASSERT_TRUE(wait_for([&] { return window.receiver().resumes >= 1; }));
    window.receiver().received = 2;
    ASSERT_TRUE(image_received.wait(3000));
    EXPECT_EQ(timeout.count(), 1);
}

TEST(CameraStreamTest, CopyWithRetriesAndTimeout)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    QSignalSpy timeout(window.stream, &CameraStream::timeout);

    std::size_t mark = link.log.size();
    QString path = QStringLiteral("/media/sd0/clips/Ärger 01.cap");
    window.stream->copy_from_camera(path);
    ASSERT_TRUE(window.reaches(STATE_COPY_FILES));
    EXPECT_TRUE(window.stream->is_copying());
    ASSERT_GT(link.log.size(), mark);
    EXPECT_EQ(link.log[mark].kind, Command::WriteMem);
    EXPECT_EQ(link.log[mark].reg, 0xD318u);
    EXPECT_EQ(link.log[mark].bytes, path.toUtf8());
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xE930, 0 }, { 0xD518, 0 }, { 0xD314, 5 } }));
    EXPECT_EQ(window.stream->get_stream_mode(), static_cast<uint32_t>(STREAM_COPY_IMAGE));

    mark = link.log.size();
    window.stream->retry(7);
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0xD314, 0 }, { 0xD518, 7 }, { 0xD314, 5 } }));

    // No frames: the third watch of 10 s (scaled) ends the copy.
    ASSERT_TRUE(timeout.wait(3000));
    EXPECT_EQ(timeout.count(), 1);
}

TEST(CameraStreamTest, ATransferWhoseStartIsLostOrRefusedEndsAtItsWatch)
{
    // A transfer ends at its watch's time-out, where the window reports what it lost: a start
    // that the camera never acknowledged, or refused, must leave that watch running (else the
    // save waits for ever with its blocks missing).
    enum class Kind { Session, SaveVideo, Copy, Metadata };
    for (const Kind kind : { Kind::Session, Kind::SaveVideo, Kind::Copy, Kind::Metadata }) {
        for (const uint32_t outcome : { LOST, uint32_t{ 0x8003 } }) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " outcome 0x" << std::hex << outcome);
            FakeStreamLink link;
            Window window(link, CAM, false);
            window.to_pause();
            QSignalSpy timeout(window.stream, &CameraStream::timeout);
            link.script(CAM, 0xD314, { outcome });
            QString path = QStringLiteral("/media/sd0/a.cap");
            STREAM_PARAMS params;
            params.last_frame = 9;
            switch (kind) {
            case Kind::Session:
                window.stream->save_session((uint64_t{ 300 } << 32) | 100);
                break;
            case Kind::SaveVideo:
                window.stream->save_video(range(0, 99, 1));
                break;
            case Kind::Copy:
                window.stream->copy_from_camera(path);
                break;
            case Kind::Metadata:
                link.camera(CAM).registers[0xE854] = 8;
                window.stream->get_raw_metadata(params, false);
                break;
            }
            ASSERT_TRUE(timeout.wait(5000));
            settle();
            EXPECT_EQ(timeout.count(), 1);
        }
    }
}

TEST(CameraStreamTest, LostRefusedOrUnsentCopyPathFaultsAndNeverCopies)
{
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        FakeStreamLink link;
        Window window(link, CAM, false);
        window.to_pause();
        if (variant == 0)
            link.script(CAM, 0xD318, { LOST });
        else if (variant == 1)
            link.script(CAM, 0xD318, { 0x8003 });
        else
            link.write_mem_refused = true;
        QSignalSpy fault(window.stream, &CameraStream::fault);

        QString path = QStringLiteral("/media/sd0/a.cap");
        window.stream->copy_from_camera(path);
        ASSERT_TRUE(fault.count() == 1 || fault.wait(2000));
        settle();
        EXPECT_EQ(fault.count(), 1);
        EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
    }
}

// ---- raw metadata ------------------------------------------------------------------------------

TEST(CameraStreamTest, RawMetadataOfTwoCamerasRunsOneAtATime)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window first(link, CAM, false);
    Window second(link, CAM2, false);
    first.to_pause();
    second.to_pause();
    link.camera(CAM).registers[0xE854] = 8;
    link.camera(CAM2).registers[0xE854] = 32;

    STREAM_PARAMS params;
    params.first_frame = params.start_frame = 5;
    params.last_frame = 64;
    params.frame_step = 1;
    first.stream->get_raw_metadata(params, false);
    second.stream->get_raw_metadata(params, false);
    ASSERT_TRUE(first.reaches(STATE_SAVE_METADATA));
    settle();
    EXPECT_EQ(second.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
    EXPECT_EQ(link.stream_queue_length(), 2);
    EXPECT_EQ(first.writes_since(0).back(), std::make_pair(0xD314u, 7u));
    EXPECT_EQ(first.stream->get_stream_mode(), static_cast<uint32_t>(STREAM_RAW_METADATA));

    // The second camera's live request must not overtake the queue: it only withdraws itself...
    second.stream->go_live();
    settle();
    EXPECT_EQ(second.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
    EXPECT_EQ(link.stream_queue_length(), 1);
    EXPECT_TRUE(log_lines.contains(QStringLiteral("Stream is paused, but Queue is not empty.")));
    second.stream->get_raw_metadata(params, false);

    // ...and runs once the first camera leaves the state.
    const std::size_t mark = link.log.size();
    first.stream->pause();
    ASSERT_TRUE(second.reaches(STATE_SAVE_METADATA));
    const Writes first_writes = first.writes_since(mark);
    ASSERT_FALSE(first_writes.empty());
    EXPECT_EQ(first_writes.front(), std::make_pair(0xD314u, 0u));
    EXPECT_EQ(second.writes_since(mark),
              (Writes{ { 0x0D04, 9000 | DF }, { 0xE924, 5 }, { 0xE928, 64 }, { 0xE918, 5 }, { 0xE92C, 1 }, { 0xE930, 0 }, { 0xD314, 7 } }));
    // The first camera's stop reached the camera before the second camera's start.
    std::size_t first_stop = 0;
    std::size_t second_start = 0;
    for (std::size_t index = mark; index < link.log.size(); ++index) {
        const Command& command = link.log[index];
        if (command.kind == Command::Write && command.reg == 0xD314) {
            if (command.ip == CAM && command.value == 0 && first_stop == 0)
                first_stop = index;
            if (command.ip == CAM2 && command.value == 7)
                second_start = index;
        }
    }
    EXPECT_LT(first_stop, second_start);
}

TEST(CameraStreamTest, RawMetadataNeedsAReviewOrAutosaveAndADroppedRequestFreesTheQueue)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    FakeStreamLink link;
    Window idle(link, CAM, false); // never attached: its request is dropped by the machine
    Window second(link, CAM2, false);
    second.to_pause();
    STREAM_PARAMS params;
    params.last_frame = 9;

    link.camera(CAM).registers[0xE854] = 1;
    idle.stream->get_raw_metadata(params, false);
    EXPECT_TRUE(log_lines.contains(QStringLiteral("Wrong camera state: 1")));
    EXPECT_EQ(link.stream_queue_length(), 0);

    link.camera(CAM).registers[0xE854] = 8;
    link.camera(CAM2).registers[0xE854] = 8;
    idle.stream->get_raw_metadata(params, false);
    second.stream->get_raw_metadata(params, false);
    ASSERT_TRUE(second.reaches(STATE_SAVE_METADATA));
}

TEST(CameraStreamTest, RawMetadataTimesOutAfterThreeWatchesUnlessTheReceiverHoldsTheStream)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    link.camera(CAM).registers[0xE854] = 8;
    QSignalSpy timeout(window.stream, &CameraStream::timeout);
    STREAM_PARAMS params;
    params.last_frame = 9;

    window.receiver().flow_paused = true;
    window.stream->get_raw_metadata(params, false);
    ASSERT_TRUE(window.reaches(STATE_SAVE_METADATA));
    QTest::qWait(800); // four watch intervals
    EXPECT_EQ(timeout.count(), 0);
    window.receiver().flow_paused = false;
    ASSERT_TRUE(timeout.wait(3000));
}

// ---- binding, hub replacement ---------------------------------------------------------------------

TEST(CameraStreamTest, DetachClosesTheChannelAndReportsItWhileClosing)
{
    FakeStreamLink link;
    Window window(link, CAM, false);
    QSignalSpy detached(window.stream, &CameraStream::detached);

    // In IDLE there is nothing to stop.
    window.stream->detach();
    settle();
    EXPECT_TRUE(link.log.empty());

    window.to_live();
    window.host.closing = true;
    const std::size_t mark = link.log.size();
    window.stream->detach();
    ASSERT_TRUE(detached.wait(2000));
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_IDLE));
    // The receiver is forgotten first: closing the channel is all that reaches the camera.
    EXPECT_EQ(window.writes_since(mark), (Writes{ { 0x0D00, 0 } }));
}

TEST(CameraStreamTest, FollowsAReplacedHub)
{
    LogCapture log_lines(KX_LOG::Level::Debug);
    auto old_link = std::make_unique<FakeStreamLink>();
    FakeStreamLink new_link;
    Window window(*old_link, CAM, false);
    window.to_pause();

    // The shell deletes the old hub and announces the new one; the window passes it on.
    old_link.reset();
    window.host.link = &new_link;
    window.stream->follow_hub(std::make_unique<FakeHubPort>(&new_link));
    QSignalSpy ready(window.stream, &CameraStream::ready);
    window.stream->attach();
    ASSERT_TRUE(ready.wait(2000));
    settle();
    QSignalSpy streaming(window.stream, &CameraStream::streaming);
    window.stream->go_live();
    ASSERT_TRUE(streaming.wait(2000)); // confirmed through the new hub's read-back
    EXPECT_EQ(new_link.values_written(CAM, 0xD314), std::vector<uint32_t>{ 1 });

    // Letting go of the hub is no fault; without a hub nothing can be attached.
    log_lines.clear();
    window.stream->follow_hub(nullptr);
    EXPECT_FALSE(log_lines.contains(QStringLiteral("No comms pointer!")));
    window.stream->attach();
    EXPECT_TRUE(log_lines.contains(QStringLiteral("No comms pointer!")));
}

TEST(CameraStreamTest, StateNamesAndRequestsForUnknownStates)
{
    EXPECT_EQ(CameraStream::state_to_string(STATE_SAVE_METADATA), QStringLiteral("STATE_SAVE_METADATA"));
    EXPECT_EQ(CameraStream::state_to_string(STATE_IDLE), QStringLiteral("STATE_IDLE"));
    EXPECT_EQ(CameraStream::state_to_string(11), QStringLiteral("UNKNOWN"));

    FakeStreamLink link;
    Window window(link, CAM, false);
    window.to_pause();
    QCoreApplication::postEvent(window.stream, new StreamerStateEvent(42));
    // A playback request without its record is refused rather than read.
    QCoreApplication::postEvent(window.stream, new StreamerStateEvent(STATE_PLAYBACK));
    settle();
    EXPECT_EQ(window.stream->get_state(), static_cast<uint32_t>(STATE_PAUSE));
}

} // namespace
