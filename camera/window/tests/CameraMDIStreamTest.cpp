// The camera window's stream members against the camera emulator: the busy test with the autosave
// register, the stream taken through the window from negotiation to confirmed live view, a pause
// pressed during the packet-size test, a refused packet-delay write reported as a fault, and the
// stream following a replaced hub.
#include "CameraEmulator.h"
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraStream.h"
#include "CameraWindowFixture.h"
#include "KX_comm.h"
#include "KxMemoryPool.h"
#include "SaveVideo.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace KX_COMM;
using namespace camera_window_test;

namespace {

// The image pool that the receivers assemble frames in: blocks of an older camera's copy blob
// (5 MiB) and its leader; the test frames are small otherwise.
void make_image_pool()
{
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
        KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x510000, 4);
}

// The fixture takes the control lock once and keeps no heartbeat, as an open window's refresh would:
// a two-minute heartbeat time-out keeps the lock through a case at sanitizer speed.
QJsonObject older_camera()
{
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "older", "model": "Pyrel WD-4",
             "registers": {"0xE854": 1, "0x0938": 120000},
             "stream": {"width": 64, "height": 48, "frame_interval_ms": 5, "capture_frames": 50,
                        "media": [{"path": "/media/sd0/clip.cap", "size": 5242881}]}}
        ]})")
        .object();
}

class CameraMDIStreamTest : public CameraWindowTest {
protected:
    // Acknowledges may take 1500 ms here: under ThreadSanitizer on a loaded machine the emulator
    // answers some commands only after 400-500 ms, and a command that times out is not sent again.
    // No test here waits for a time-out.
    static constexpr double ACK_SCALE = 0.25;

    static void SetUpTestSuite()
    {
        CameraWindowTest::SetUpTestSuite();
        make_image_pool();
    }

    virtual QJsonObject config() const { return older_camera(); }

    void SetUp() override
    {
        start_emulator(config());
        window = std::make_unique<CameraMDI>();
        window->get_streamer()->set_timing_scale(0.25);
        connect_hub(true, ACK_SCALE);
    }

    // Reads one register afresh into the hub's cache.
    void read_register(uint32_t reg)
    {
        QSignalSpy done(hub.get(), &KX_comm::read_reg_complete);
        hub->invalidate_cache(CAM, reg);
        ASSERT_EQ(hub->start_read_reg(CAM, reg), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (const QList<QVariant>& call : done)
                if (call.at(1).value<uint32_t>() == reg)
                    return true;
            return false;
        }, 3000));
    }

    void take_control()
    {
        window->write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG"
                && selvane_test::log_addresses(entry).value(0) == ZCP::GIGE_REG_CCP;
        }));
    }

    // The registers of the acknowledged register writes, in the order the camera received them.
    QList<uint32_t> written_registers() const
    {
        QList<uint32_t> registers;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == "WRITEREG")
                registers += selvane_test::log_addresses(entry);
        return registers;
    }
};

TEST_F(CameraMDIStreamTest, BusyWhileAnAutosaveRunsOrTheRecordSaysSo)
{
    struct Row {
        uint32_t autosave;
        bool served; // this window's engine serves an autosave to the PC
        bool busy;
    };
    const Row rows[] = {
        { 0x00000000, false, false },
        { 0x10000000, false, true },  // autosave starting
        { 0x80000302, true, true },   // two of three partitions saved
        { 0x80000302, false, false }, // no window saves them: they wait for the operator
        { 0x80000303, true, false },  // all saved
        { 0x90000303, false, false },
    };
    SaveVideo* engine = window->get_save_video();
    ASSERT_NE(engine, nullptr);
    for (const Row& row : rows) {
        engine->setAutosaveConfiguration(KX_SAVER::SAVE_PARAMS {}, true, row.served);
        engine->setAutosaveEnabled(row.served);
        ASSERT_TRUE(emulator.control({ { "op", "set_register" }, { "camera", "10.77.0.11" }, { "address", "0xA050" },
                                       { "value", static_cast<qint64>(row.autosave) } })
                        .value("ok")
                        .toBool());
        const qint64 before = emulator.last_seq();
        read_register(0xA050);
        EXPECT_EQ(window->is_busy(), row.busy) << std::hex << row.autosave;
        // a word without bit 31 turns the camera's autosave off (waited for: the write must not land
        // on the next row's word)
        const auto turned_off = emulator.wait_for_log(
            [](const QJsonObject& entry) {
                return entry.value("cmd").toString() == "WRITEREG"
                    && selvane_test::log_addresses(entry).contains(0xA050);
            },
            (row.autosave & 0x80000000u) ? 300 : 3000, before);
        EXPECT_EQ(turned_off.has_value(), (row.autosave & 0x80000000u) == 0) << std::hex << row.autosave;
        if (turned_off) {
            EXPECT_EQ(selvane_test::log_values(*turned_off)
                          .value(selvane_test::log_addresses(*turned_off).indexOf(0xA050)),
                0u);
        }
    }
    record->opened = 1; // the camera is expected to restart
    EXPECT_TRUE(window->is_busy());
    record->opened = 0;
    window->calibration_kind = 3;
    EXPECT_TRUE(window->is_busy());
    window->calibration_kind = 0;
    record->offline = 1;
    EXPECT_TRUE(window->is_busy());
    record->offline = 0;
    EXPECT_FALSE(window->is_busy());

    EXPECT_FALSE(window->sync_in_suspended_for(0));
    window->note_sync_in_suspended();
    EXPECT_TRUE(window->sync_in_suspended_for(0));
    EXPECT_FALSE(window->sync_in_suspended_for(20000));
    window->note_sync_in_resumed();
    EXPECT_FALSE(window->sync_in_suspended_for(0));
}

TEST_F(CameraMDIStreamTest, StreamNegotiatesAndGoesLiveThroughTheWindow)
{
    take_control();
    read_register(0xE854); // live video: the window asks for live view once the stream is ready
    QSignalSpy streaming(window.get(), &CameraMDI::video_is_streaming);
    window->connect_streamer();
    window->get_streamer()->attach();

    ASSERT_TRUE(QTest::qWaitFor([&] { return window->stream_ready; }, 8000));
    ASSERT_TRUE(streaming.count() >= 1 || streaming.wait(5000));
    EXPECT_EQ(window->get_streamer()->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_LIVE));
    EXPECT_EQ(record->stream_running, 1);
    // The test network's links carry 1500-byte packets, and test packets may not be fragmented.
    EXPECT_EQ(window->get_streamer()->get_packet_size(), 1500u);

    // The channel is set up, the packet size tested, and live view started after its parameters.
    const QList<uint32_t> registers = written_registers();
    const qsizetype destination = registers.indexOf(0x0D18);
    ASSERT_GE(destination, 0);
    EXPECT_EQ(registers.mid(destination, 4), (QList<uint32_t>{ 0x0D18, 0x0D00, 0x0D08, 0x0D04 }));
    const qsizetype live = registers.lastIndexOf(0xD314);
    ASSERT_GE(live, 4);
    EXPECT_EQ(registers.mid(live - 4, 5), (QList<uint32_t>{ 0x0D04, 0x0D08, 0xE930, 0xC294, 0xD314 }));
    EXPECT_EQ(hub->read_reg_cache(CAM, 0xD314, nullptr) & 0x0F, 1u);

    // Pausing is confirmed by the read-back of the stopped stream.
    QSignalSpy paused(window.get(), &CameraMDI::video_is_paused);
    window->get_streamer()->pause();
    ASSERT_TRUE(paused.wait(5000));
    EXPECT_EQ(record->stream_running, 0);
}

// The operator presses Pause while the stream tests its packet size, live view already asked for:
// the test ends at the last length that arrived, the window stays paused, and Play then starts the
// stream at that length.
TEST_F(CameraMDIStreamTest, PauseDuringThePacketSizeTestLeavesTheWindowPaused)
{
    take_control();
    read_register(0xE854); // live video: the window asks for live view once the stream is ready
    CAMERA_STREAM::CameraStream* stream = window->get_streamer();
    // The test packet's wait at its full length: the press below lands well inside it.
    stream->set_timing_scale(1.0);
    window->connect_streamer();
    stream->attach();
    // 1500 bytes arrived; 2000 is under test and never arrives on the test network.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return stream->get_state() == CAMERA_STREAM::STATE_LINK_NEGOTIATE && stream->get_packet_size() == 2000;
    }, 8000));
    window->resume_video_request(); // as the camera-state handling does for a camera in live video
    EXPECT_FALSE(window->stream_ready);

    QSignalSpy paused(window.get(), &CameraMDI::video_is_paused);
    QSignalSpy streaming(window.get(), &CameraMDI::video_is_streaming);
    const qint64 pressed = emulator.last_seq();
    window->user_stream_request(); // the strip's stream toggle: Pause
    ASSERT_TRUE(paused.wait(5000));
    EXPECT_TRUE(window->stream_ready);
    EXPECT_EQ(stream->get_packet_size(), 1500u);
    const auto size_written = [](uint32_t value) {
        return [value](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).value(0) == 0x0D04
                && selvane_test::log_values(entry).value(0) == value;
        };
    };
    EXPECT_TRUE(emulator.wait_for_log(size_written(1500 | 0x40000000u), 3000, pressed).has_value());
    const auto stream_started = [](const QJsonObject& entry) {
        return entry.value("kind").toString() == "stream" && entry.value("event").toString() == "start";
    };
    // A start would follow the pause within a few acknowledgements; none comes.
    EXPECT_FALSE(emulator.wait_for_log(stream_started, 1500, pressed).has_value());
    EXPECT_EQ(stream->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_PAUSE));
    EXPECT_EQ(streaming.count(), 0);
    EXPECT_EQ(record->stream_running, 0);
    QToolButton* toggle = window->get_status_strip()->findChild<QToolButton*>(QStringLiteral("tb_streaming"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Start streaming video from the camera"));

    // Play: live view at the length that arrived.
    const qint64 played = emulator.last_seq();
    window->user_stream_request();
    ASSERT_TRUE(streaming.wait(5000));
    EXPECT_EQ(stream->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_LIVE));
    EXPECT_EQ(record->stream_running, 1);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Stop streaming video from the camera"));
    const auto resized = emulator.wait_for_log(size_written(1500 | 0x40000000u), 3000, played);
    ASSERT_TRUE(resized.has_value());
    const auto started = emulator.wait_for_log(stream_started, 3000, played);
    ASSERT_TRUE(started.has_value());
    EXPECT_LT(resized->value("seq").toInteger(), started->value("seq").toInteger());
}

TEST_F(CameraMDIStreamTest, RefusedPacketDelayIsAFault)
{
    // Without the control lock the camera refuses the stream registers.
    QSignalSpy fault(window->get_streamer(), &CAMERA_STREAM::CameraStream::fault);
    window->connect_streamer();
    window->get_streamer()->attach();
    ASSERT_TRUE(fault.wait(5000));
    EXPECT_FALSE(window->stream_ready);
    EXPECT_EQ(window->get_streamer()->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_INIT));
}

TEST_F(CameraMDIStreamTest, StreamFollowsAReplacedHub)
{
    // As the main window does: the old hub goes, a new one comes and the window follows it.
    window->follow_hub(nullptr);
    window->set_camera_record(nullptr);
    hub.reset();
    connect_hub(true, ACK_SCALE);

    take_control();
    QSignalSpy ready(window->get_streamer(), &CAMERA_STREAM::CameraStream::ready);
    window->connect_streamer();
    window->get_streamer()->attach();
    // Negotiation runs on the acknowledgements of the new hub.
    ASSERT_TRUE(ready.wait(8000));
    EXPECT_EQ(window->get_streamer()->get_packet_size() % 500, 0u);
}

// ---- scripted scenarios: the stream driven through its states against the emulated camera ----

class CameraStreamScenarioTest : public CameraMDIStreamTest {
protected:
    // The bound for a save or a playback of several frames to get through. The emulator makes each
    // frame (a 320x240 picture, JPEG-coded here) on its worker; under a sanitizer that takes about
    // half a second a frame, so a ten-frame save needs more than five seconds there.
    static constexpr int TRANSFER_WAIT_MS = 30000;
    // The bound for one frame asked of the camera to be sent: a frame's making under a sanitizer
    // on cores that other work shares took over three seconds.
    static constexpr int FRAME_WAIT_MS = 10000;

    void SetUp() override
    {
        CameraMDIStreamTest::SetUp();
        if (HasFatalFailure())
            return;
        take_control();
        stream = window->get_streamer();
        QSignalSpy ready(stream, &CAMERA_STREAM::CameraStream::ready);
        stream->attach();
        ASSERT_TRUE(ready.wait(8000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return stream->get_state() == CAMERA_STREAM::STATE_PAUSE; }, 3000));
    }

    // The emulator's frames sent since a log position: (leader number, recording index).
    QList<QPair<qint64, qint64>> frames_sent(qint64 after_seq) const
    {
        QList<QPair<qint64, qint64>> frames;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
            if (entry.value("seq").toInteger() > after_seq && entry.value("event").toString() == "frame_sent")
                frames.append({ entry.value("number").toInteger(), entry.value("index").toInteger() });
        return frames;
    }

    bool reaches(uint32_t state, int timeout_ms = 5000)
    {
        return QTest::qWaitFor([&] { return stream->get_state() == state; }, timeout_ms);
    }

    CAMERA_STREAM::CameraStream* stream = nullptr;
};

TEST_F(CameraStreamScenarioTest, LiveThenSaveVideoReceivesTheRangeNumberedFromOne)
{
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    stream->go_live();
    ASSERT_TRUE(frames.wait(5000)); // live frames flow

    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    params.first_frame = params.start_frame = 10;
    params.last_frame = 19;
    params.frame_step = 1;
    params.stream_format = 8; // MP4: the camera streams JPEG
    const qint64 mark = emulator.last_seq();
    stream->save_video(params);
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_SAVE_VIDEO));
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, TRANSFER_WAIT_MS, mark));
    QList<QPair<qint64, qint64>> expected;
    for (qint64 index = 10; index <= 19; ++index)
        expected.append({ index - 9, index });
    EXPECT_EQ(frames_sent(mark).mid(frames_sent(mark).size() - 10), expected);

    // The stop reached the camera before any parameter of the save, and JPEG was asked for.
    QList<uint32_t> registers;
    QList<uint32_t> values;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == "WRITEREG") {
            registers += selvane_test::log_addresses(entry);
            values += selvane_test::log_values(entry);
        }
    ASSERT_GE(registers.size(), 8);
    EXPECT_EQ(registers.mid(0, 8), (QList<uint32_t>{ 0xD314, 0xE924, 0xE928, 0xE918, 0xE92C, 0xE930, 0xC294, 0xD314 }));
    EXPECT_EQ(values.mid(0, 8), (QList<uint32_t>{ 0, 10, 19, 10, 1, 0, 1, 3 }));

    // One missed frame asked for again comes back numbered 1.
    const qint64 retry_mark = emulator.last_seq();
    stream->retry(14);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, 5000,
        retry_mark));
    EXPECT_EQ(frames_sent(retry_mark), (QList<QPair<qint64, qint64>>{ { 1, 14 } }));
}

// A frame retry inside a save that started from live view: the retry's stop and restart are part of
// the save. The save's frames all arrive in order, the retried one after them, the state stays in the
// save, no pause is reported and live view does not come back while the camera saves.
TEST_F(CameraStreamScenarioTest, FrameRetryDuringASaveStaysInTheSave)
{
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    stream->go_live();
    ASSERT_TRUE(frames.wait(5000));

    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    params.first_frame = params.start_frame = 30;
    params.last_frame = 37;
    params.frame_step = 1;
    params.stream_format = 8;
    const qint64 mark = emulator.last_seq();
    stream->save_video(params);
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_SAVE_VIDEO));
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, TRANSFER_WAIT_MS, mark));

    QSignalSpy paused(stream, &CAMERA_STREAM::CameraStream::paused);
    QList<uint32_t> states;
    QObject::connect(stream, &CAMERA_STREAM::CameraStream::image_received, stream,
        [&] { states.append(stream->get_state()); });
    const qint64 retry_mark = emulator.last_seq();
    stream->retry(33);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, 5000,
        retry_mark));
    QTest::qWait(300); // a re-entered live view would be streaming by now
    EXPECT_EQ(paused.count(), 0);
    EXPECT_EQ(stream->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_SAVE_VIDEO));
    QList<qint64> indexes;
    for (const auto& frame : frames_sent(mark))
        indexes.append(frame.second);
    ASSERT_GE(indexes.size(), 9);
    EXPECT_EQ(indexes.mid(indexes.size() - 9), (QList<qint64>{ 30, 31, 32, 33, 34, 35, 36, 37, 33 }));
    EXPECT_EQ(frames_sent(retry_mark), (QList<QPair<qint64, qint64>>{ { 1, 33 } }));
    for (const uint32_t state : states)
        EXPECT_EQ(state, static_cast<uint32_t>(CAMERA_STREAM::STATE_SAVE_VIDEO));
}

TEST_F(CameraStreamScenarioTest, SingleFrameStepsAndEndsInAPause)
{
    qint64 mark = emulator.last_seq();
    stream->request_frame(5);
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_SINGLE_FRAME));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames_sent(mark).isEmpty(); }, FRAME_WAIT_MS));
    EXPECT_EQ(frames_sent(mark).front().second, 5);

    mark = emulator.last_seq();
    stream->request_frame(6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames_sent(mark).isEmpty(); }, FRAME_WAIT_MS));
    EXPECT_EQ(frames_sent(mark).front().second, 6);
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_PAUSE));
}

TEST_F(CameraStreamScenarioTest, PlaybackRangeThenResume)
{
    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    params.first_frame = 20;
    params.last_frame = 24;
    params.start_frame = 22;
    params.frame_step = 0x40000001;
    params.frame_delay = 5;
    params.frame_period = 5;
    QSignalSpy streaming(stream, &CAMERA_STREAM::CameraStream::streaming);
    qint64 mark = emulator.last_seq();
    stream->playback(params);
    ASSERT_TRUE(streaming.wait(5000));
    // Played from the start frame and round the range again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames_sent(mark).size() >= 6; }, TRANSFER_WAIT_MS));
    const auto played = frames_sent(mark);
    EXPECT_EQ(played.mid(0, 6), (QList<QPair<qint64, qint64>>{ { 3, 22 }, { 4, 23 }, { 5, 24 }, { 1, 20 }, { 2, 21 }, { 3, 22 } }));

    stream->pause();
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_PAUSE));
    params.playback_mode = 6;
    mark = emulator.last_seq();
    stream->playback(params);
    ASSERT_TRUE(streaming.wait(TRANSFER_WAIT_MS));
    QList<uint32_t> registers;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == "WRITEREG")
            registers += selvane_test::log_addresses(entry);
    // Resuming writes only the delay, the format and the mode.
    const qsizetype resume = registers.indexOf(0xE930);
    ASSERT_GE(resume, 0);
    EXPECT_EQ(registers.mid(resume), (QList<uint32_t>{ 0xE930, 0xC294, 0xD314 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames_sent(mark).isEmpty(); }, FRAME_WAIT_MS));
}

TEST_F(CameraStreamScenarioTest, BusySixTimesEndsInIdleWithOnePause)
{
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "command", "WRITEREG" }, { "address", "0xD314" },
                                   { "action", "status" }, { "status", "0x8007" }, { "count", 6 } })
                    .value("ok")
                    .toBool());
    QSignalSpy paused(stream, &CAMERA_STREAM::CameraStream::paused);
    const qint64 mark = emulator.last_seq();
    stream->go_live();
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_IDLE, 8000));
    QTest::qWait(100);
    EXPECT_EQ(paused.count(), 1);
    int control_writes = 0;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == "WRITEREG"
            && selvane_test::log_addresses(entry).value(0) == 0xD314)
            ++control_writes;
    EXPECT_EQ(control_writes, 6);
}

TEST_F(CameraStreamScenarioTest, CopyWithARetryOfOneChunk)
{
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    qint64 mark = emulator.last_seq();
    QString path = QStringLiteral("/media/sd0/clip.cap");
    stream->copy_from_camera(path);
    ASSERT_TRUE(reaches(CAMERA_STREAM::STATE_COPY_FILES));
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, 5000, mark));
    // 5 MiB + 1 byte: two blobs of the older camera, numbered from 1.
    EXPECT_EQ(frames_sent(mark), (QList<QPair<qint64, qint64>>{ { 1, 0 }, { 2, 1 } }));

    // A retry names the blob by its 0-based index; it comes alone with its own number.
    mark = emulator.last_seq();
    stream->retry(1);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) { return entry.value("event").toString() == "transfer_complete"; }, 5000, mark));
    EXPECT_EQ(frames_sent(mark), (QList<QPair<qint64, qint64>>{ { 2, 0 } }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 3; }, 3000));
}

// ---- packet-size negotiation capped by the path ------------------------------------------------

class NarrowPathTest : public CameraMDIStreamTest {
protected:
    QJsonObject config() const override
    {
        QJsonObject json = older_camera();
        QJsonArray cameras = json.value("cameras").toArray();
        QJsonObject camera = cameras.at(0).toObject();
        QJsonObject stream = camera.value("stream").toObject();
        stream.insert("path_mtu", 1400); // not even the first 1500-byte test packet gets through
        camera.insert("stream", stream);
        cameras.replace(0, camera);
        json.insert("cameras", cameras);
        return json;
    }
};

TEST_F(NarrowPathTest, NoTestPacketLeavesTheSmallestSize)
{
    take_control();
    CAMERA_STREAM::CameraStream* stream = window->get_streamer();
    QSignalSpy ready(stream, &CAMERA_STREAM::CameraStream::ready);
    stream->attach();
    ASSERT_TRUE(ready.wait(8000));
    EXPECT_EQ(stream->get_packet_size(), 1000u);
    // One test, lost on the way; then the size in force is written.
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& entry) {
        return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_values(entry).value(0) == (1000 | 0x40000000u);
    }));
    QList<uint32_t> sizes;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).value(0) == 0x0D04)
            sizes += selvane_test::log_values(entry);
    EXPECT_EQ(sizes, (QList<uint32_t>{ 1500 | 0xC0000000u, 1000 | 0x40000000u }));
    const auto lost = emulator.wait_for_log([](const QJsonObject& entry) {
        return entry.value("event").toString() == "test_packet" && !entry.value("sent").toBool();
    });
    EXPECT_TRUE(lost.has_value());
}

// ---- raw metadata of two cameras, one at a time ---------------------------------------------------

class TwoCameraMetadataTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        make_image_pool();
    }

    void SetUp() override
    {
        start_emulator(QJsonDocument::fromJson(R"({
            "time_scale": 1.0,
            "cameras": [
                {"address": "10.77.0.11", "generation": "older", "model": "Pyrel WD-4",
                 "registers": {"0xE854": 8}, "stream": {"frame_interval_ms": 5, "capture_frames": 40}},
                {"address": "10.77.0.12", "generation": "older", "model": "Pyrel WD-4",
                 "registers": {"0xE854": 8}, "stream": {"frame_interval_ms": 5, "capture_frames": 40}}
            ]})")
                           .object());
        hub = std::make_unique<KX_comm>(0, 0, 0.05);
        ASSERT_EQ(hub->find_cameras(PROGRAM_HOST, 0), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 2; }, 3000));
        for (int camera = 0; camera < 2; ++camera) {
            records[camera] = hub->takeFirst();
            const uint32_t ip = records[camera]->ip_addr;
            ASSERT_TRUE(hub->connect_cam(ip));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->socket_of(ip)->is_offline(); }, 3000));
            windows[camera] = std::make_unique<CameraMDI>();
            windows[camera]->set_camera_record(records[camera].get());
            windows[camera]->follow_hub(hub.get());
            windows[camera]->get_streamer()->set_timing_scale(0.25);
            windows[camera]->write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
            QSignalSpy read(hub.get(), &KX_comm::read_reg_complete);
            hub->start_read_reg(ip, 0xE854);
            ASSERT_TRUE(read.wait(3000));
            QSignalSpy ready(windows[camera]->get_streamer(), &CAMERA_STREAM::CameraStream::ready);
            windows[camera]->get_streamer()->attach();
            ASSERT_TRUE(ready.wait(8000));
        }
    }

    void TearDown() override
    {
        for (auto& window : windows)
            window.reset();
        hub.reset();
        EmulatorTest::TearDown();
    }

    CAMERA_STREAM::CameraStream* stream(int camera) const { return windows[camera]->get_streamer(); }

    std::unique_ptr<KX_comm> hub;
    std::unique_ptr<KX_CAMERA_INFO> records[2];
    std::unique_ptr<CameraMDI> windows[2];
};

TEST_F(TwoCameraMetadataTest, RequestsOfTwoCamerasRunOneAtATime)
{
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return stream(0)->get_state() == CAMERA_STREAM::STATE_PAUSE && stream(1)->get_state() == CAMERA_STREAM::STATE_PAUSE;
    }, 3000));
    QSignalSpy first_frames(stream(0), &CAMERA_STREAM::CameraStream::image_received);
    CAMERA_STREAM::STREAM_PARAMS params;
    params.last_frame = 39;
    params.frame_step = 1;
    const qint64 mark = emulator.last_seq();
    stream(0)->get_raw_metadata(params, false);
    stream(1)->get_raw_metadata(params, false);
    ASSERT_TRUE(first_frames.wait(5000)); // the first camera's records arrive
    EXPECT_EQ(stream(0)->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_SAVE_METADATA));
    EXPECT_EQ(stream(1)->get_state(), static_cast<uint32_t>(CAMERA_STREAM::STATE_PAUSE));

    // The first camera is done: the second one's request runs.
    stream(0)->pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream(1)->get_state() == CAMERA_STREAM::STATE_SAVE_METADATA; }, 5000));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& entry) {
        return entry.value("event").toString() == "transfer_complete" && entry.value("camera").toString() == "10.77.0.12";
    }, 5000, mark));

    // In the camera's log: first start, first stop, second start.
    QStringList order;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("seq").toInteger() > mark && entry.value("cmd").toString() == "WRITEREG"
            && selvane_test::log_addresses(entry).value(0) == 0xD314)
            order << QStringLiteral("%1=%2").arg(entry.value("camera").toString()).arg(selvane_test::log_values(entry).value(0));
    EXPECT_EQ(order, (QStringList{ "10.77.0.11=7", "10.77.0.11=0", "10.77.0.12=7" }));
}

TEST_F(CameraStreamScenarioTest, LiveWithoutFramesIsReinitialisedWithAFault)
{
    QSignalSpy fault(stream, &CAMERA_STREAM::CameraStream::fault);
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    read_register(0xE854); // live video: the window goes live again once the stream is ready
    window->connect_streamer();
    stream->go_live();
    ASSERT_TRUE(frames.wait(5000));
    // The camera stops sending for 2 s: three watches of 500 ms run out.
    const qint64 mark = emulator.last_seq();
    ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "action", "stall" }, { "stall_ms", 2000 } })
                    .value("ok")
                    .toBool());
    ASSERT_TRUE(fault.wait(5000));
    // Through IDLE (channel closed) and a new negotiation back to live view with frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream->get_state() == CAMERA_STREAM::STATE_LIVE; }, 5000));
    frames.clear();
    ASSERT_TRUE(frames.wait(5000));
    EXPECT_EQ(fault.count(), 1);
    EXPECT_TRUE(emulator.wait_for_log([](const QJsonObject& entry) {
        return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).value(0) == 0x0D18;
    }, 3000, mark).has_value());
}

// ---- the newer generation: TCP --------------------------------------------------------------------

class NewerCameraTest : public CameraMDIStreamTest {
protected:
    QJsonObject config() const override
    {
        return QJsonDocument::fromJson(R"({
            "time_scale": 1.0,
            "cameras": [
                {"address": "10.77.0.11", "generation": "newer", "model": "Pyrel AX-8",
                 "registers": {"0xE854": 1, "0xD300": 64, "0xD304": 48, "0xC01C": 256},
                 "stream": {"width": 64, "height": 48, "frame_interval_ms": 5, "capture_frames": 20}}
            ]})")
            .object();
    }
};

TEST_F(NewerCameraTest, TcpStreamSkipsTheNegotiationAndSavesFrames)
{
    take_control();
    CAMERA_STREAM::CameraStream* stream = window->get_streamer();
    QSignalSpy ready(stream, &CAMERA_STREAM::CameraStream::ready);
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    stream->attach();
    ASSERT_TRUE(ready.wait(8000));
    EXPECT_EQ(stream->get_packet_size(), 9000u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream->get_state() == CAMERA_STREAM::STATE_PAUSE; }, 3000));

    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    params.first_frame = params.start_frame = 2;
    params.last_frame = 9;
    params.frame_step = 1;
    params.stream_format = 1;
    stream->save_video(params);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames.count() >= 8; }, 5000));
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
        if (entry.value("cmd").toString() == "WRITEREG") {
            const uint32_t reg = selvane_test::log_addresses(entry).value(0);
            EXPECT_TRUE(reg != 0x0D18 && reg != 0x0D00 && reg != 0x0D08) << std::hex << reg;
        }
}

// Sessions are the newer generation's: frames 3..7 behind a 4 KiB header (0xC01C) fit one block,
// then the first time-out ends the session.
TEST_F(NewerCameraTest, SessionEndsAtItsFirstTimeout)
{
    take_control();
    CAMERA_STREAM::CameraStream* stream = window->get_streamer();
    QSignalSpy ready(stream, &CAMERA_STREAM::CameraStream::ready);
    stream->attach();
    ASSERT_TRUE(ready.wait(8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream->get_state() == CAMERA_STREAM::STATE_PAUSE; }, 3000));
    QSignalSpy timeout(stream, &CAMERA_STREAM::CameraStream::timeout);
    QSignalSpy frames(stream, &CAMERA_STREAM::CameraStream::image_received);
    stream->save_session((uint64_t { 7 } << 32) | 3);
    ASSERT_TRUE(timeout.wait(8000));
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(timeout.count(), 1);
}

} // namespace

