// The camera window's recording memory: frame capacity in its three modes, freeing every partition
// one after another against the emulated camera, and a refused free ending the freeing at once;
// the camera's autosave word starting the window's autosave cycles.
#include "ScriptedAsker.h"
#include "CameraMDI.h"
#include "CameraReview.h"
#include "CameraWindowFixture.h"
#include "SaveVideo.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QProcess>
#include "pm_metadata.h"
#include <QMessageBox>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace KX_COMM;
using namespace camera_window_test;

namespace {

TEST(CameraMDICapacityTest, MaxFramesInItsThreeModes)
{
    // 1280 x 1024 at 10 bits (three pixels in four bytes): 1,747,627 bytes a frame
    struct Row {
        const char* what;
        uint32_t ltr_mode, memory_end, memory_start, sectors;
        bool older;
        quint64 session;
        uint32_t frames;
    };
    const uint32_t LTR = 0x80000000u, STREAMING = 1u << 26;
    const uint32_t older_frames_8g = 4910; // (8 GiB - 1 MiB) / (1748992 + 32)
    const Row rows[] = {
        { "camera memory, older 8 GiB", 0, 0x20000000u, 0x10000u, 0, true, 0, older_frames_8g },
        // 0x80000000 x 16 is 0 in 32 bits: 32 GiB here
        { "camera memory, newer 32 GiB", 0, 0x80000000u, 0x10000u, 0, false, 0, 19644 },
        { "no memory", 0, 0, 0, 0, false, 0, 0 },
        { "start above end", 0, 0x10000u, 0x20000u, 0, false, 0, 0 },
        { "medium", LTR, 0, 0, 1000000u, false, 0, 292 },
        { "medium, older runs of 128", LTR, 0, 0, 1000000u, true, 0, 256 },
        // a session of 64 GiB through 8 GiB of memory: 8 passes
        { "streaming session", STREAMING, 0x20000000u, 0x10000u, 0, true, 256, 8 * older_frames_8g },
        { "streaming without memory", STREAMING, 0, 0, 0, false, 256, 0 },
        { "streaming, start above end", STREAMING, 0x10000u, 0x20000u, 0, false, 256, 0 },
        { "streaming, huge session", STREAMING, 0x80000000u, 0, 0, false, ~0ull, 0xFFFFFFFFu },
    };
    for (const Row& row : rows) {
        CameraMDI::CapacityInputs in;
        in.ltr_mode = row.ltr_mode;
        in.memory_end = row.memory_end;
        in.memory_start = row.memory_start;
        in.ltr_sectors = row.sectors;
        in.width = 1280;
        in.height = 1024;
        in.bit_mode = 3;
        in.older = row.older;
        in.session_length = row.session;
        EXPECT_EQ(CameraMDI::max_frames_for(in), row.frames) << row.what;
    }
    EXPECT_EQ(CameraMDI::partitions_holding(0x0503), 2u);
    EXPECT_EQ(CameraMDI::partitions_holding(0x80000300u), 3u);
    EXPECT_EQ(CameraMDI::partitions_holding(0x0105), 0u) << "more saved than held is nothing held";
}

class CameraMDIRecordingTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        start_emulator(QJsonDocument::fromJson(R"({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "newer"}]})")
                           .object());
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(emulator.control({ { "op", "record" }, { "camera", "10.77.0.11" }, { "frames", 100 + i },
                                             { "trigger", 10 } })
                            .value("ok")
                            .toBool());
        connect_hub(false, ack_scale);
        // as the control handshake connects it
        QObject::connect(hub.get(), &KX_comm::write_reg_complete, window.get(), &CameraMDI::write_complete,
            Qt::QueuedConnection);
        window->write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        // The word is in the cache once a read of 0xA050 has been answered: this one, or the
        // window's start-up read after the lock. Any other completion (the window's sensor read
        // of 0xC064 comes first) says nothing about it, and on loaded cores the camera may answer
        // this read after the hub's 300 ms acknowledge time-out, when the answer is dropped.
        hub->start_read_reg(CAM, 0xA050);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub->reg_cache_holds(CAM, 0xA050); }, 10000))
            << "0xA050 was never read";
        ASSERT_EQ(window->read_camera_cache(0xA050, nullptr), 0x0300u);
    }

    int partitions()
    {
        return emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } }).value("partitions").toArray().size();
    }

    // The freeing writes of 0xA050 (autosave is also turned off there at every status without it).
    QList<uint32_t> autosave_writes() const
    {
        QList<uint32_t> freeing = writes_of(0xA050);
        freeing.removeAll(0u);
        return freeing;
    }

    QList<uint32_t> writes_of(uint32_t reg, qint64 after = 0) const
    {
        QList<uint32_t> values;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == "WRITEREG" && entry.value("seq").toInteger() > after) {
                // the hub brackets the write with the 0xC58C lock
                const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
                if (addresses.contains(reg))
                    values << selvane_test::log_values(entry).value(addresses.indexOf(reg));
            }
        return values;
    }

    // The fixture's read and the window's start-up reads bring the camera's own autosave word
    // (0x0300, autosave off): the window has turned autosave off after each.
    bool start_up_words_taken()
    {
        return QTest::qWaitFor([&] {
            QList<qint64> reads;
            for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
                if (entry.value("cmd").toString() == "READREG" && selvane_test::log_addresses(entry).contains(0xA050))
                    reads << entry.value("seq").toInteger();
            return reads.size() >= 2 && !writes_of(0xA050, reads.last()).isEmpty();
        }, 5000);
    }

    // The engine set up and armed for autosave to the PC (as after its set-up dialog).
    static void autosave_to_the_pc(SaveVideo* engine)
    {
        KX_SAVER::SAVE_PARAMS params;
        params.stream_type = KX_SAVER::AVI;
        params.destination = -1;
        engine->setAutosaveConfiguration(params, true, true);
        engine->setAutosaveEnabled(true);
    }

    // the hub's acknowledge time-out, as a share of its 6000 ms
    double ack_scale = 0.05;
    ScriptedAsker asker;
};

// Acknowledges may take longer than the truncation's 250 ms repeat.
class SlowAnswerTest : public CameraMDIRecordingTest {
protected:
    SlowAnswerTest() { ack_scale = 0.25; }
};

TEST_F(CameraMDIRecordingTest, FreeingAllFreesThreePartitionsOneAfterAnother)
{
    window->free_partition(true);
    EXPECT_TRUE(window->is_freeing_all());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all() && partitions() == 0; }, 5000))
        << partitions() << " left";
    EXPECT_EQ(autosave_writes(), (QList<uint32_t> { 0x20000000u, 0x20000000u, 0x20000000u }));
    EXPECT_EQ(emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", "0xC100" } })
                  .value("value")
                  .toInt(),
        0);
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 3) << "nothing after the last";
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(CameraMDIRecordingTest, ARefusedFreeEndsFreeingAllWithOneMessage)
{
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" },
                                     { "address", "0xA050" }, { "action", "status" }, { "status", "0x8FFF" } })
                    .value("ok")
                    .toBool());
    window->free_partition(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all(); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 1);
    EXPECT_EQ(partitions(), 3);
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().startsWith("Free Recording|")) << asker.notices.first().toStdString();
}

TEST_F(CameraMDIRecordingTest, FreeingAllRightAfterFreeingOneWaitsForItsOwnAcknowledge)
{
    window->free_partition(false);
    window->free_partition(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all() && partitions() == 0; }, 5000))
        << partitions() << " left; " << asker.notices.join('\n').toStdString();
    EXPECT_EQ(autosave_writes().size(), 3);
    EXPECT_TRUE(asker.notices.isEmpty());
}

// The camera's autosave word with the engine autosaving to the PC: a word with partitions to save
// starts one cycle (the metadata update, then the partition's range read, 0xC180 last), the same
// word again while it runs starts nothing; bit 28 without bit 31 turns the engine's autosave off
// (0xA050 := 0) and holds new cycles back while it stays.
TEST_F(CameraMDIRecordingTest, TheAutosaveWordStartsOneCycleAndBit28HoldsCyclesBack)
{
    SaveVideo* engine = window->get_save_video();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(start_up_words_taken());
    autosave_to_the_pc(engine);
    const qint64 before = emulator.last_seq();
    const auto range_reads = [&] {
        int reads = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > before && entry.value("cmd").toString() == "READREG"
                && selvane_test::log_addresses(entry).contains(0xC180))
                ++reads;
        return reads;
    };

    window->process_autosave(0x80000302u);
    window->process_autosave(0x80000302u);
    EXPECT_TRUE(window->is_autosave_pending());
    // the range read ends the cycle here: the camera is not in its autosave state
    ASSERT_TRUE(QTest::qWaitFor([&] { return range_reads() == 1 && !window->is_autosave_pending(); }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(writes_of(0xC28C, before), QList<uint32_t> { 1u });
    EXPECT_EQ(range_reads(), 1);
    EXPECT_TRUE(writes_of(0xA050, before).isEmpty()) << "autosave stays on";
    EXPECT_TRUE(engine->isAutosaveEnabled());

    const qint64 held = emulator.last_seq();
    window->process_autosave(0x10000000u);
    EXPECT_FALSE(engine->isAutosaveEnabled());
    EXPECT_TRUE(engine->isAutosaveConfigured()) << "the set-up is kept";
    EXPECT_TRUE(window->is_autosave_pending());
    engine->setAutosaveEnabled(true);
    window->process_autosave(0x80000302u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes_of(0xA050, held).isEmpty(); }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(writes_of(0xA050, held), QList<uint32_t> { 0u });
    EXPECT_TRUE(writes_of(0xC28C, held).isEmpty()) << "no cycle while the camera's autosave is busy";
}

// A word the camera sent before it took autosave on (the window's 0x80000000 not yet acknowledged)
// says nothing about autosave now: it turns nothing off.
TEST_F(CameraMDIRecordingTest, AWordReadBeforeAutosaveWasTakenTurnsNothingOff)
{
    SaveVideo* engine = window->get_save_video();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(start_up_words_taken());
    autosave_to_the_pc(engine);
    const qint64 before = emulator.last_seq();
    window->write_camera_register(0xA050, 0x80000000u);
    window->process_autosave(0x0300u);
    EXPECT_TRUE(engine->isAutosaveEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes_of(0xA050, before).isEmpty(); }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(writes_of(0xA050, before), QList<uint32_t> { 0x80000000u });
    EXPECT_TRUE(engine->isAutosaveEnabled());
}

// Autosave is turned off at 0xA050 too (0xA050 := 0 at every status without bit 31): that write's
// acknowledge, arriving first, is not one of the free-all's.
TEST_F(CameraMDIRecordingTest, FreeingAllCountsOnlyItsOwnWritesWhileAutosaveIsTurnedOff)
{
    window->write_camera_register(0xA050, 0);
    window->free_partition(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_freeing_all() && partitions() == 0; }, 5000))
        << partitions() << " left; " << asker.notices.join('\n').toStdString();
    QTest::qWait(200);
    EXPECT_EQ(writes_of(0xA050).value(0), 0u);
    EXPECT_EQ(autosave_writes(), (QList<uint32_t> { 0x20000000u, 0x20000000u, 0x20000000u }));
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(SlowAnswerTest, TruncationAsksToLeaveReviewOnceUntilTheCameraAnswers)
{
    const auto get = [&](const char* address) {
        return emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", address } })
            .value("value")
            .toInteger();
    };
    window->write_camera_register(0xD310, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return get("0xE854") == 8; }, 3000));
    hub->start_read_reg(CAM, 0xE854);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->read_camera_cache(0xE854, nullptr) == 8u; }, 3000));
    // the camera refuses to leave review, 600 ms late
    for (const char* action : { "status", "delay" })
        ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" },
                                         { "address", "0xD310" }, { "action", action }, { "status", "0x8FFF" },
                                         { "delay_ms", 600 } })
                        .value("ok")
                        .toBool());
    window->get_review_strip()->set_current_frame(10);
    const qint64 mark = emulator.last_seq();
    window->do_truncate_clip();
    ASSERT_TRUE(window->is_truncating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_truncating(); }, 3000));
    QTest::qWait(900);
    EXPECT_EQ(writes_of(0xD310, mark), QList<uint32_t> { 1u }) << "one request while the answer was out";
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("refused to leave review")) << asker.notices.first().toStdString();
    EXPECT_TRUE(window->findChildren<QMessageBox*>().isEmpty()) << "no error box for a second refusal";
}

// A camera that accepts every request to leave review but stays in it: the window asks again until
// 5 s have passed, then gives up with one message, and nothing is truncated.
TEST_F(CameraMDIRecordingTest, TruncationGivesUpWhenTheCameraNeverLeavesReview)
{
    window->write_camera_register(0xD310, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", "0xE854" } })
                   .value("value")
                   .toInteger()
            == 8;
    }, 3000));
    hub->start_read_reg(CAM, 0xE854);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->read_camera_cache(0xE854, nullptr) == 8u; }, 3000));
    // acknowledged as done, never done
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" },
                                     { "address", "0xD310" }, { "action", "status" }, { "status", "0x0000" } })
                    .value("ok")
                    .toBool());
    window->get_review_strip()->set_current_frame(10);
    const qint64 mark = emulator.last_seq();
    QElapsedTimer clock;
    clock.start();
    window->do_truncate_clip();
    ASSERT_TRUE(window->is_truncating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->is_truncating(); }, 15000)) << "the truncation never ended";
    EXPECT_GE(clock.elapsed(), 5000) << "gave up before 5 s";
    const int asked = static_cast<int>(writes_of(0xD310, mark).size());
    EXPECT_GT(asked, 1) << "the window did not ask again";
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("did not leave review; the recording was not truncated."))
        << asker.notices.first().toStdString();
    QTest::qWait(600);
    EXPECT_EQ(writes_of(0xD310, mark).size(), asked) << "asked again after giving up";
    EXPECT_TRUE(writes_of(0xC0FC, mark).isEmpty());
    EXPECT_EQ(partitions(), 3);
}

TEST_F(CameraMDIRecordingTest, FreeingOneOfSeveralLeavesTheOthers)
{
    window->free_partition(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return partitions() == 2; }, 3000));
    QTest::qWait(200);
    EXPECT_EQ(autosave_writes().size(), 1);
    EXPECT_FALSE(window->is_freeing_all());
}

} // namespace

namespace {

TEST(CameraMDIPlaybackTest, PlaybackRequestsAndProgressFigures)
{
    struct Row {
        uint32_t start, end, current;
        int review, display;
        bool forward;
        uint32_t first, last, at, step, rate, delay, period;
    };
    const Row rows[] = {
        // review 50 with display 20: every 2nd frame at 20 fps
        { 0, 99, 10, 50, 20, true, 0, 99, 10, 0x40000002u, 20, 25, 50 },
        // review 20 with display 30: every frame at 20 fps
        { 0, 99, 10, 20, 30, true, 0, 99, 10, 0x40000001u, 20, 25, 50 },
        // reverse sets bit 31; a current frame outside the clip goes to the nearer end
        { 10, 20, 30, 20, 30, false, 10, 20, 20, 0xC0000001u, 20, 25, 50 },
        { 10, 20, 3, 20, 30, true, 10, 20, 10, 0x40000001u, 20, 25, 50 },
        // a rate under 1 fps plays at 1 (no division by zero); display 0 keeps the review rate
        { 0, 9, 0, 0, 0, true, 0, 9, 0, 0x40000001u, 1, 500, 1000 },
        { 0, 9, 0, 100, 0, true, 0, 9, 0, 0x40000001u, 100, 5, 10 },
    };
    for (const Row& row : rows) {
        const auto params = CameraMDI::playback_params(row.start, row.end, row.current, row.review, row.display,
            row.forward, 0);
        EXPECT_EQ(params.first_frame, row.first);
        EXPECT_EQ(params.last_frame, row.last);
        EXPECT_EQ(params.start_frame, row.at) << row.current;
        EXPECT_EQ(params.frame_step, row.step) << row.review << "/" << row.display;
        EXPECT_EQ(params.frame_rate, row.rate);
        EXPECT_EQ(params.frame_delay, row.delay);
        EXPECT_EQ(params.frame_period, row.period);
    }
    EXPECT_EQ(CameraMDI::playback_params(0, 9, 0, 20, 20, true, 6).playback_mode, 6u);

    struct Progress {
        uint32_t state, max, trigger_setting, before, after, ltr;
        uint64_t trigger, value;
    };
    const Progress progress[] = {
        // a frame count of 100 and 10 % of 1000 give the same marker
        { 2, 1000, 0x80000064u, 50, 0, 0, 100, 50 },
        { 2, 1000, 10, 50, 0, 0, 100, 50 },
        // the pre-trigger fill is capped at the trigger position
        { 2, 1000, 10, 250, 0, 0, 100, 100 },
        { 4, 1000, 10, 250, 40, 0, 100, 140 },
        // nothing can be recorded: 0 of 0
        { 2, 0, 10, 250, 0, 0, 0, 0 },
        // a ROC session: the marker follows the session's frames while armed
        { 2, 1000, 10, 5, 30, 0xA0000000u, 30, 30 },
        { 4, 1000, 10, 5, 30, 0xA0000000u, 0, 30 },
        // a percentage of a huge capacity does not overflow
        { 2, 0xFFFFFFFFu, 100, 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu },
    };
    for (const Progress& row : progress) {
        const auto figures
            = CameraMDI::progress_figures(row.state, row.max, row.trigger_setting, row.before, row.after, row.ltr);
        EXPECT_EQ(figures.maximum, row.max);
        EXPECT_EQ(figures.trigger, row.trigger) << row.trigger_setting;
        EXPECT_EQ(figures.value, row.value) << row.state << " " << row.before << " " << row.after;
    }
}

// A camera holding one recording; the window asks for its capture record.
class CaptureRecordDownloadTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        start_emulator(QJsonDocument::fromJson(R"({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "newer", "held_recording": true,
             "stream": {"capture_frames": 40}}]})")
                           .object());
        connect_hub();
        QObject::connect(hub.get(), &KX_comm::write_reg_complete, window.get(), &CameraMDI::write_complete,
            Qt::QueuedConnection);
        QObject::connect(hub.get(), &KX_comm::msg_timeout, window.get(), &CameraMDI::msg_timeout_event,
            Qt::QueuedConnection);
        window->write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
    }

    QList<int> record_reads() const
    {
        QList<int> counts;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == "READMEM" && selvane_test::log_addresses(entry).value(0) == 0xC2A0u)
                counts << entry.value("count").toInt();
        return counts;
    }

    QByteArray served() const
    {
        QByteArray bytes;
        for (const QJsonObject& e : emulator.log(QStringLiteral("recording")))
            if (e.value("what").toString() == "record")
                bytes = QByteArray::fromHex(e.value("bytes").toString().toLatin1());
        return bytes;
    }
};

TEST_F(CaptureRecordDownloadTest, TheRecordArrivesOrEveryFailureEndsTheRequest)
{
    struct Row {
        const char* what;
        const char* command;
        const char* action;
        int bytes;
        int record_size;
        QList<int> reads;
    };
    const Row rows[] = {
        { "whole", nullptr, nullptr, 0, 648, { 512, 136 } },
        { "request refused", "WRITEREG", "status", 0, 0, {} },
        { "request lost", "WRITEREG", "drop", 0, 0, {} },
        { "empty block", "READMEM", "short", 0, 0, { 512 } },
        { "block lost", "READMEM", "drop", 0, 0, { 512 } },
        // a short block is followed by a read of the rest
        { "short block", "READMEM", "short", 100, 648, { 512, 512, 36 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(emulator.control({ { "op", "clear_faults" } }).value("ok").toBool());
        if (row.command) {
            ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "command", row.command }, { "address", "0xC2A0" },
                                             { "action", row.action }, { "bytes", row.bytes }, { "count", 1 } })
                            .value("ok")
                            .toBool());
        }
        const int reads_before = record_reads().size();
        QSignalSpy received(window.get(), &CameraMDI::pm_metadata_received);
        window->request_active_metadata(QStringLiteral("test"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(received.count(), 1);
        EXPECT_EQ(window->get_capture_record().size(), row.record_size);
        EXPECT_EQ(record_reads().mid(reads_before), row.reads);
        if (row.record_size == 648 && !row.command) {
            EXPECT_EQ(window->get_capture_record(), served());
        }
    }
    // nothing stays pending: the next request goes out and succeeds
    ASSERT_TRUE(emulator.control({ { "op", "clear_faults" } }).value("ok").toBool());
    QSignalSpy received(window.get(), &CameraMDI::pm_metadata_received);
    window->request_active_metadata(QStringLiteral("test"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 5000));
    EXPECT_EQ(window->get_capture_record(), served());

    // the record as Python's struct module reads the served bytes
    const QByteArray record = window->get_capture_record();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral(R"(
import json, struct, sys
b = bytes.fromhex(sys.stdin.read().strip())
assert len(b) == 648
model = b[32:64].split(b'\0')[0].decode()
w, h, fps, shutter = struct.unpack_from('<HHII', b, 144)
count, stride, start, trigger, secs, ns = struct.unpack_from('<IIIIII', b, 224)
print(json.dumps([model, w, h, fps, shutter, b[156:160].decode(), count, stride, start, trigger, secs, ns]))
)") });
    ASSERT_TRUE(python.waitForStarted(5000));
    python.write(record.toHex() + '\n');
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(10000));
    const QJsonArray parsed = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    const auto ours = TVK_METADATA::fromBytes(record.constData(), static_cast<std::size_t>(record.size()));
    ASSERT_TRUE(ours);
    ASSERT_EQ(parsed.size(), 12) << python.readAllStandardError().toStdString();
    EXPECT_EQ(parsed.at(0).toString().toStdString(), TVK_METADATA::fieldText(ours->model));
    const QList<qint64> numbers { ours->width, ours->height, ours->fps, ours->shutter_speed };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parsed.at(1 + i).toInteger(), numbers.at(i)) << i;
    EXPECT_EQ(parsed.at(5).toString().toStdString(), TVK_METADATA::sensorTypeText(*ours));
    const QList<qint64> placement { ours->frame_count, ours->frame_stride, ours->start_frame, ours->trigger_frame,
        ours->time_stamp, ours->time_stamp_ns };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(parsed.at(6 + i).toInteger(), placement.at(i)) << i;
    EXPECT_EQ(ours->frame_count, 40u);
    EXPECT_EQ(TVK_METADATA::triggerDistance(*ours), 20u);
}

} // namespace
