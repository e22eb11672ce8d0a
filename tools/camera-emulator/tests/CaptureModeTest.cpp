// The emulated camera's recording modes and session: the session length 0xA030 and the session size
// 0xC010 it sets, the checks of the mode word 0xC7B0, the newer camera's lagged mode change with the
// streaming step, the older camera's restart into long record, the burst length, and the file
// actions of the request buffer 0xC0B8 with their status word 0xC794, and the capture load of
// 0xC2C4/0xC2E4.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CameraReboot.h"
#include "CaptureLoad.h"
#include "CaptureMode.h"
#include "CaptureRecord.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FileAccess.h"
#include "RecordingMemory.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Fills a ready 8-byte header in place: code at offset 2, payload length at 4, id at 6. The length
// leaves the header out, so one register write gives 8.
Command command(uint16_t code, const QByteArray& payload)
{
    QByteArray datagram(8, '\0');
    datagram[0] = char(0x42);
    datagram[1] = char(0x01);
    qToBigEndian(code, datagram.data() + 2);
    qToBigEndian(static_cast<uint16_t>(payload.size()), datagram.data() + 4);
    qToBigEndian(static_cast<uint16_t>(1), datagram.data() + 6);
    return decode_command(datagram + payload).command;
}

// Joins the values in network byte order, four bytes each. One value makes a register read or a
// buffer selector, two make a register write of address and value.
QByteArray words(std::initializer_list<uint32_t> values)
{
    QByteArray bytes;
    for (const uint32_t value : values) {
        QByteArray word(4, '\0');
        qToBigEndian(value, word.data());
        bytes += word;
    }
    return bytes;
}

const Requester program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// A test calls make() first, since the camera does not exist before it. Folder and log outlive a
// camera, so when a test builds several in turn, their log lines pile up in one file.
class CaptureModeTest : public ::testing::Test {
protected:
    // The text in more is pasted directly behind the last number of the JSON, so it must begin
    // with a comma. On return the camera has its helpers attached and the program holds control.
    void make(const char* generation, const char* more = "")
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        // The log is opened for the first camera and kept for later ones, since some tests call
        // make() once per generation or case.
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "reboot_ms": 200, "ltr_switch_ms": 100%2}]})")
                                    .arg(QLatin1StringView(generation), QLatin1StringView(more))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        const CameraConfig& setup = config->cameras.first();
        // With a scale of 1.0 the reboot and switch times in the JSON are real milliseconds, which
        // the waits in the tests must exceed.
        camera = std::make_unique<EmulatedCamera>(setup, 1.0, nullptr);
        // The camera owns the recording memory, so this pointer is stale after camera.reset()
        // until the next make() sets it again.
        memory = new RecordingMemory(camera.get(), log);
        new CameraReboot(camera.get(), log, setup.reboot_ms);
        new CaptureMode(camera.get(), log, setup.ltr_switch_ms, setup.zzlr_step);
        new FileAccess(camera.get(), log, setup.fa_busy_reads);
        // Taking control comes last and is checked here, because the register writes of the tests
        // depend on it.
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    // Sends a real write command and returns its status, so that refusals can be compared. It does
    // not fail the test by itself.
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(command(0x0082, words({ reg, value })), program).status;
    }
    // The selector stands ahead of the data in the payload, and the data may have any length the
    // buffer accepts.
    uint16_t write_memory(uint32_t selector, const QByteArray& data)
    {
        return camera->handle(command(0x0086, words({ selector }) + data), program).status;
    }
    // A READREG as the program sends it (the read is counted by the camera).
    uint32_t read(uint32_t reg)
    {
        const EmulatedCamera::Reply reply = camera->handle(command(0x0080, words({ reg })), program);
        EXPECT_EQ(reply.status, 0);
        return qFromBigEndian<uint32_t>(reply.payload.constData());
    }
    // Looks at the value without sending a command, so it does not use up one of the busy reads
    // that read() counts. An address without a value gives 0xDEADBEEF, which makes the comparison
    // fail visibly.
    uint32_t reg(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }
    // Reads the whole file again at each call, so the result covers the test so far. The empty
    // piece after the last line break parses to an empty object and drops out by its kind.
    QList<QJsonObject> log_lines(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                lines.append(entry);
        }
        return lines;
    }
    // Returns the registers in the order of their events and empties the spy, so the next call
    // sees just what came after this one.
    QList<uint32_t> take_events(QSignalSpy& events)
    {
        QList<uint32_t> registers;
        for (const QList<QVariant>& event : std::as_const(events))
            registers << event.at(0).value<uint32_t>();
        events.clear();
        return registers;
    }

    // Declared first and therefore destroyed last, after the camera and the log whose file lies in
    // it.
    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    std::unique_ptr<EmulatedCamera> camera;
    RecordingMemory* memory = nullptr; // child of the camera
};

} // namespace

TEST_F(CaptureModeTest, SessionLengthSetsTheSessionSizeAndFreesTheRecordings)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        make(generation);
        const bool older = QLatin1StringView(generation) == QLatin1StringView("older");
        const uint32_t end = older ? 0x20000000u : 0x80000000u;
        const uint32_t most = end >> 24;  // 32 or 128 units of 256 MiB
        EXPECT_EQ(reg(0xC014), end);
        EXPECT_EQ(reg(0xC018), 0u);
        EXPECT_EQ(reg(0xC01C), 0x10000u);
        EXPECT_EQ(reg(0xA030), most) << "the whole memory by default";
        EXPECT_EQ(reg(0xC010), end);

        // A partition of 100 frames with its trigger at 10. It is there so that the accepted write
        // below has something to drop.
        memory->add({ 100, 10, false, {} });
        QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
        // The range runs from 1 to the whole memory, so 0 and 33 (older) or 129 (newer) are
        // refused. A refusal leaves the length as it was and raises no event.
        EXPECT_EQ(write(0xA030, 0), 0x8002);
        EXPECT_EQ(write(0xA030, most + 1), 0x8002);
        EXPECT_EQ(reg(0xA030), most);
        EXPECT_TRUE(take_events(events).isEmpty());
        EXPECT_EQ(write(0xA030, 3), 0);
        // The size register holds the length shifted up by 24 bits: 3 becomes 0x03000000. Changing
        // the length also drops the recordings, as the next check shows.
        EXPECT_EQ(reg(0xC010), 3u << 24);
        EXPECT_TRUE(memory->partitions().isEmpty());
        EXPECT_TRUE(take_events(events).contains(0xC010u));
        EXPECT_EQ(write(0xA030, most), 0);
        EXPECT_EQ(reg(0xC010), end);

        // not while recording
        camera->set_register_quietly(0xE854, 2);
        // 2 is a valid length and the mode word is valid too, so 0x8007 is due to the state alone.
        EXPECT_EQ(write(0xA030, 2), 0x8007);
        EXPECT_EQ(write(0xC7B0, 0x40000000 | 0x20000000), 0x8007);
        camera->set_register_quietly(0xE854, 1);
        // The camera is removed before make() builds the next generation, so two cameras never
        // share the log.
        camera.reset();
    }
}

TEST_F(CaptureModeTest, ModeWordChecksAndSubModesAtOnce)
{
    struct Case {
        const char* generation;
        uint32_t word;
        uint16_t status;
    };
    // The accepted words leave bits 31 and 26 clear, so they ask for no change between recording
    // modes and can take effect within the write itself.
    const Case cases[] = {
        { "newer", 0x00000000, 0x8002 },  // bit 30 is the camera's
        { "newer", 0xC0000000, 0x8002 },  // no long record on the newer camera
        { "older", 0x44000000, 0x8002 },  // no streaming on the older
        { "older", 0xC4000000, 0x8002 },  // 31 with 26
        { "newer", 0x74000000, 0x8002 },  // ROC with BROC
        { "newer", 0x60000000, 0 },       // a sub-mode and unnamed bits
        { "older", 0x50000100, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generation << std::hex << " 0x" << c.word);
        make(c.generation);
        EXPECT_EQ(reg(0xC7B0), 0x40000000u);
        EXPECT_EQ(write(0xC7B0, c.word), c.status);
        // An accepted word reads back whole, unnamed bits included: 0x50000100 keeps its 0x100. A
        // refused one leaves the start value 0x40000000.
        EXPECT_EQ(reg(0xC7B0), c.status == 0 ? c.word : 0x40000000u) << "a sub-mode applies at once";
        camera.reset();
    }
    make("older");
    // The lowest accepted burst length is 10. The refused 9 leaves the default of 100 in place.
    EXPECT_EQ(write(0xC09C, 9), 0x8002);
    EXPECT_EQ(reg(0xC09C), 100u);
    EXPECT_EQ(write(0xC09C, 10), 0);
    EXPECT_EQ(reg(0xC7B4), 0x1DCD6500u);
    // These two registers refuse a write with 0x8004, not the 0x8002 of a value out of range.
    EXPECT_EQ(write(0xC7C8, 1), 0x8004);
    EXPECT_EQ(write(0xE8A8, 1), 0x8004);
}

TEST_F(CaptureModeTest, NewerCameraShowsTheStreamingModeLateWithTheStep)
{
    make("newer", R"(, "zzlr_step": 8)");
    memory->add({ 100, 10, false, {} });
    // Setting the length drops the partition added above, so another is added after it to see when
    // the mode change clears the memory.
    ASSERT_EQ(write(0xA030, 5), 0);
    memory->add({ 100, 10, false, {} });
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(write(0xC7B0, 0x44000000), 0);
    EXPECT_EQ(read(0xC7B0), 0x40000000u) << "the old word until the camera has switched";
    // The recording survives the accepted write and goes when the switch is complete, together
    // with the change of the mode word.
    EXPECT_EQ(memory->partitions().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC7B0) == 0x44000000u; }, 2000));
    EXPECT_TRUE(memory->partitions().isEmpty());
    // With a step of 8 the session length of 5 moves up to 8, and the size register follows to
    // 0x08000000.
    EXPECT_EQ(reg(0xA030), 8u);
    EXPECT_EQ(reg(0xC010), 8u << 24);
    const QList<uint32_t> changed = take_events(events);
    EXPECT_TRUE(changed.contains(0xC7B0u) && changed.contains(0xA030u) && changed.contains(0xC010u));

    // back to image memory: the session as it was
    ASSERT_EQ(write(0xC7B0, 0x40000000), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC7B0) == 0x40000000u; }, 2000));
    // The length chosen before streaming comes back, not the 8 that streaming needed, so the
    // camera has to remember it across the switch.
    EXPECT_EQ(reg(0xA030), 5u);
    EXPECT_EQ(reg(0xC010), 5u << 24);
    // One line for the way into streaming and one for the way back.
    EXPECT_EQ(log_lines("ltr_mode").size(), 2);
}

TEST_F(CaptureModeTest, OlderCameraRestartsIntoLongRecord)
{
    make("older");
    memory->add({ 100, 10, false, {} });
    ASSERT_EQ(write(0xC7B0, 0xD0000000), 0) << "the write is acknowledged";
    // The camera answers the write first and falls silent later, from the event loop. A program
    // therefore sees status 0 and then no replies.
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
    // While the camera is down, the mode word is still the old one. The new word appears when it
    // is up again.
    EXPECT_EQ(reg(0xC7B0), 0x40000000u);
    EXPECT_EQ(reg(0xD314), 0u);
    // The restart takes the 200 ms set in make(), so 3000 ms leaves ample room on a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->silenced(); }, 3000));
    EXPECT_EQ(reg(0xC7B0), 0xD0000000u);
    EXPECT_EQ(reg(0xE854), 1u);
    EXPECT_TRUE(memory->partitions().isEmpty());
    // After the restart nobody holds control, so a program has to take it again before it can
    // write.
    EXPECT_FALSE(camera->state().value("control_holder").isString()) << "control released";
    const QList<QJsonObject> reboots = log_lines("reboot");
    ASSERT_EQ(reboots.size(), 2);
    EXPECT_EQ(reboots.at(0).value("phase").toString(), "down");
    EXPECT_EQ(reboots.at(1).value("phase").toString(), "up");
    EXPECT_FALSE(CameraReboot::of(camera.get())->in_progress());
}

TEST_F(CaptureModeTest, LogSavingRequestsAndTheirStatus)
{
    // Two busy reads means that the status reports busy to the first two read commands and gives
    // its result to the third. Progress depends on reads, not on time.
    make("newer", R"(, "fa_busy_reads": 2)");
    EXPECT_EQ(read(0xC794), 0u);
    // refused requests change nothing
    EXPECT_EQ(write_memory(0xC0B8, "{\"dstpath\": "), 0x8002);
    EXPECT_EQ(write_memory(0xC0B8, R"({"dstpath": "/media/sd0", "action": 7})"), 0x8002);
    EXPECT_EQ(write_memory(0xC0B8, "[4]"), 0x8002);
    EXPECT_TRUE(log_lines("file_access").isEmpty());

    const QByteArray request = QJsonDocument(QJsonObject { { "dstpath", "/media/sd0" }, { "action", 4 } }).toJson();
    ASSERT_EQ(write_memory(0xC0B8, request), 0);
    // The mask keeps the two top bits: bit 31 for busy, bit 30 for failed. The lower bits are left
    // out of the comparison while the action runs.
    EXPECT_EQ(read(0xC794) & 0xC0000000u, 0x80000000u);
    EXPECT_EQ(read(0xC794) & 0xC0000000u, 0x80000000u);
    EXPECT_EQ(read(0xC794), 0u) << "done";

    // an unknown device, and a fault on the next action
    ASSERT_EQ(write_memory(0xC0B8, R"({"dstpath": "/media/none", "action": 4})"), 0);
    // This read and the next use up the two busy answers. Leaving one out would make the check
    // below see busy instead of the error.
    read(0xC794);
    read(0xC794);
    // Bit 30 marks the failure and the low bits carry the error number, here 2.
    EXPECT_EQ(read(0xC794), 0x40000002u);
    QString error;
    // The faults queue up, one per action. The next action fails with 28, which is 0x1C in the
    // status, after the usual two busy reads, and the one after it succeeds after four.
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "action", 4 }, { "errno", 28 } }, &error));
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "busy_reads", 4 } }, &error));
    ASSERT_EQ(write_memory(0xC0B8, request), 0);
    read(0xC794);
    read(0xC794);
    EXPECT_EQ(read(0xC794), 0x4000001Cu);
    ASSERT_EQ(write_memory(0xC0B8, request), 0);
    // Four busy answers come from the second fault, and the fifth read shows success.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(read(0xC794) & 0x80000000u, 0u) << i;
    EXPECT_EQ(read(0xC794), 0u);
    const QList<QJsonObject> lines = log_lines("file_access");
    // Four actions were started so far: a success, errno 2, errno 28 and the slow success. The
    // refused requests at the top left no line.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).value("outcome").toString(), "errno 2");
    EXPECT_EQ(lines.at(2).value("outcome").toString(), "errno 28");

    // devices replaced: the old mount folder is gone
    camera->replace_media(QJsonObject { { "usb", QJsonArray { QJsonObject { { "mountdir", "/media/usb0" } } } } });
    // The request that worked before now fails with errno 2, since its folder went away with the
    // replaced devices.
    ASSERT_EQ(write_memory(0xC0B8, request), 0);
    read(0xC794);
    read(0xC794);
    EXPECT_EQ(read(0xC794), 0x40000002u);
}

TEST_F(CaptureModeTest, OlderMediaReplacedWithItsEvent)
{
    make("older");
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    camera->replace_media(QJsonObject { { "sd", false }, { "ssd", true }, { "usb", true } });
    EXPECT_EQ(reg(0xC068), 0x66u);
    // Comparing the whole list shows that replacing three devices at once raises one event, not
    // one per device.
    EXPECT_EQ(take_events(events), QList<uint32_t> { 0xC068 });
    EXPECT_EQ(write_memory(0xC0B8, "{}"), 0x8003) << "no request buffer on the older camera";
}

TEST_F(CaptureModeTest, OlderCameraSavesItsSystemLogsOnTheActionRegister)
{
    make("older");
    // The unknown action is refused before anything is saved, so the log stays empty until the
    // valid 0x104.
    EXPECT_EQ(write(0xC790, 0x105), 0x8002) << "not an action of the camera";
    EXPECT_TRUE(log_lines("system_logs").isEmpty());
    ASSERT_EQ(write(0xC790, 0x104), 0);
    const QList<QJsonObject> lines = log_lines("system_logs");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0).value("camera").toString(), QStringLiteral("10.77.0.11"));
    ASSERT_EQ(write(0x0A00, 0), 0);  // control given back
    EXPECT_NE(write(0xC790, 0x104), 0) << "not without control";
    // Still one line: the write refused for lack of control saved nothing.
    EXPECT_EQ(log_lines("system_logs").size(), 1);
}

TEST_F(CaptureModeTest, NewerCameraTakesTheLogSavingOnTheActionRegisterToo)
{
    make("newer", R"(, "fa_busy_reads": 0)");
    ASSERT_EQ(write(0xC790, 0x104), 0) << "no path needed";
    EXPECT_EQ(log_lines("system_logs").size(), 1);
    // The status word of the request buffer reads 0 straight after an action started through this
    // register.
    EXPECT_EQ(read(0xC794), 0u);
}

// The capture load: a CAP file's record becomes a partition after "load_ms"; errors 5, 2 and 18;
// a cancel; the fault switches; the command log.
TEST_F(CaptureModeTest, CaptureLoadFromACapFile)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        make(generation, R"(, "load_ms": 100)");
        // The log already holds the first generation's lines in the second pass. The checks at the
        // end start from this count, so that they look at this camera's lines.
        const qsizetype base = log_lines("load").size();
        auto* load = new CaptureLoad(camera.get(), memory, log, 100, {});
        // A CAP file begins with its 648-byte record: one of this camera, 50 frames, trigger at 20.
        QByteArray record = build_capture_record(capture_record_source(*camera, Partition { 50, 20, false, {} }));
        const QString good = folder.filePath(QStringLiteral("good_%1.cap").arg(generation));
        QFile file(good);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes behind the record are mere filler. The frames and trigger expected below come
        // from the record.
        file.write(record + QByteArray(4096, '\x11'));
        file.close();
        auto status = [&] { return read(CaptureLoad::REG_CONTROL); };
        // The path must be in the buffer, ended by a zero byte, before the 1 starts the load. The
        // write is accepted even for a file that cannot be loaded; that error appears in the
        // status register afterwards.
        auto load_file = [&](const QString& name) {
            EXPECT_EQ(write_memory(CaptureLoad::BUFFER_PATH, name.toLocal8Bit() + QByteArray(1, '\0')), 0);
            return write(CaptureLoad::REG_CONTROL, 1);
        };
        // Each poll reads the status through a real command while the event loop runs the load
        // between polls.
        auto wait_done = [&] { return QTest::qWaitFor([&] { return (status() & CaptureLoad::BUSY) == 0; }, 5000); };

        QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
        ASSERT_EQ(load_file(good), 0);
        EXPECT_EQ(status() & 0xC0000000u, CaptureLoad::BUSY);
        ASSERT_TRUE(wait_done());
        // Success is the plain number 100: progress at its end, with neither the busy nor the
        // failed bit.
        EXPECT_EQ(status(), 100u);
        // Asserted since the checks below dereference it. Frames and trigger must be those of the
        // record, and the registers must show the same 50 and 20.
        ASSERT_TRUE(memory->current());
        EXPECT_EQ(memory->current()->frames, 50u);
        EXPECT_EQ(memory->current()->trigger, 20u);
        EXPECT_EQ(reg(0xC100), 3u);
        EXPECT_EQ(reg(0xC140), 50u);
        EXPECT_EQ(reg(0xC180), 20u);
        EXPECT_EQ((reg(0xA050) >> 8) & 0xFF, 1u);
        EXPECT_TRUE(take_events(events).contains(0xC100u));

        // Memory not free: 5. Then a missing file, a file too short for a record, another sensor.
        ASSERT_EQ(load_file(good), 0);
        EXPECT_EQ(status(), CaptureLoad::FAILED | 5u);
        // Writing 0 here empties the memory. Without it, the following loads would stop at error 5
        // and never reach the error each is meant to show.
        ASSERT_EQ(write(0xC100, 0), 0);
        ASSERT_EQ(load_file(folder.filePath(QStringLiteral("missing.cap"))), 0);
        EXPECT_EQ(status(), CaptureLoad::FAILED | 2u);
        QByteArray other = record;
        // XOR with a non-zero value is sure to change the byte, whatever the camera's own sensor
        // type is.
        other[156] = char(other[156] ^ 0x5A);  // the record's sensor_type
        const QString wrong = folder.filePath(QStringLiteral("other_sensor.cap"));
        QFile w(wrong);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly));
        // Written without filler, as the mismatch is found from the record alone.
        w.write(other);
        w.close();
        ASSERT_EQ(load_file(wrong), 0);
        EXPECT_EQ(status(), CaptureLoad::FAILED | 18u);
        // An unknown control value is refused by the write itself, unlike the load errors above.
        EXPECT_EQ(write(CaptureLoad::REG_CONTROL, 2), 0x8002);

        // A cancel while busy: status 0 and no partition.
        ASSERT_EQ(load_file(good), 0);
        ASSERT_EQ(write(CaptureLoad::REG_CONTROL, 0), 0);
        EXPECT_EQ(status(), 0u);
        // Longer than the 100 ms a load takes, so a cancelled load that went on in the background
        // would have left its partition by now.
        QTest::qWait(150);
        EXPECT_TRUE(memory->partitions().isEmpty());

        // Fault switches: error 18 at 40 per cent; stuck busy.
        QString error;
        // The failure sets in part of the way through, so the load is busy first and the test has
        // to wait for the result.
        ASSERT_TRUE(load->set_fault(QJsonObject { { "error", 18 }, { "at_percent", 40 } }, &error));
        ASSERT_EQ(load_file(good), 0);
        ASSERT_TRUE(wait_done());
        EXPECT_EQ(status(), CaptureLoad::FAILED | 18u);
        // the camera's note that a step found the load stuck, at the per cent it stays at
        const auto stuck_at = [&](qsizetype after) {
            const QList<QJsonObject> lines = log_lines("load");
            for (qsizetype i = after; i < lines.size(); ++i)
                if (lines.at(i).contains("stuck"))
                    return lines.at(i).value("stuck").toInt();
            // -1 means that no such line exists, which keeps it apart from a load stuck at 0 per
            // cent.
            return -1;
        };
        ASSERT_TRUE(load->set_fault(QJsonObject { { "stuck", true } }, &error));
        // Counting the lines first keeps the search to this load. The second stuck case would
        // otherwise find the line of the first and report 0 instead of 40.
        qsizetype lines_before = log_lines("load").size();
        ASSERT_EQ(load_file(good), 0);
        // The wait is on the log and not on the status, because busy at 0 per cent looks the same
        // for a load that has just begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stuck_at(lines_before) >= 0; }, 5000));
        EXPECT_EQ(stuck_at(lines_before), 0);
        EXPECT_EQ(status(), CaptureLoad::BUSY) << "stuck at 0 per cent";
        // A cancel also ends a stuck load, which would otherwise stay busy and be in the way of
        // the next one.
        ASSERT_EQ(write(CaptureLoad::REG_CONTROL, 0), 0);
        ASSERT_TRUE(load->set_fault(QJsonObject { { "stuck", true }, { "at_percent", 40 } }, &error));
        lines_before = log_lines("load").size();
        ASSERT_EQ(load_file(good), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stuck_at(lines_before) >= 0; }, 5000));
        EXPECT_EQ(stuck_at(lines_before), 40);
        EXPECT_EQ(status(), CaptureLoad::BUSY | 40u) << "stuck at 40 per cent";
        ASSERT_EQ(write(CaptureLoad::REG_CONTROL, 0), 0);
        // A percentage above 100 is refused when the fault is set, not when a load reaches it.
        EXPECT_FALSE(load->set_fault(QJsonObject { { "at_percent", 101 } }, &error));
        EXPECT_TRUE(memory->partitions().isEmpty());

        const QList<QJsonObject> lines = log_lines("load").mid(base);
        // A complete load writes 13 lines: the file's name at index 0, eleven progress lines from
        // 0 to 100 at 1 to 11, and the outcome at 12.
        ASSERT_GE(lines.size(), 13);
        EXPECT_EQ(lines.at(0).value("name").toString(), good);
        EXPECT_EQ(lines.at(1).value("progress").toInt(), 0);
        EXPECT_EQ(lines.at(11).value("progress").toInt(), 100);
        EXPECT_EQ(lines.at(12).value("outcome").toString(), "loaded");
        bool cancelled = false;
        // The cancel is searched for and not indexed, as its place depends on how many lines the
        // loads before it wrote.
        for (const QJsonObject& line : lines)
            cancelled = cancelled || line.value("outcome").toString() == "cancelled";
        EXPECT_TRUE(cancelled);
    }
}

TEST(CaptureLoadPath, NamesAndTheMediaRoot)
{
    const QStringList mounts { QStringLiteral("/media/nvme0") };
    const std::optional<QString> root = QStringLiteral("/srv/media");
    struct Row {
        const char* name;
        Generation generation;
        bool with_root;
        const char* expected;
    };
    // The older camera puts /captures/b.cap below /media/ssd and then below the root, but leaves
    // /home/op alone. The newer one goes by its mounts: /media/ssd is not among them, and
    // /media/nvme0x merely begins like /media/nvme0, so both stay as they are.
    const Row rows[] = {
        { "/media/ssd/a.cap", Generation::Older, false, "/media/ssd/a.cap" },
        { "/media/ssd/a.cap", Generation::Older, true, "/srv/media/media/ssd/a.cap" },
        { "/captures/b.cap", Generation::Older, true, "/srv/media/media/ssd/captures/b.cap" },
        { "/home/op/c.cap", Generation::Older, true, "/home/op/c.cap" },
        { "/media/nvme0/d.cap", Generation::Newer, true, "/srv/media/media/nvme0/d.cap" },
        { "/media/ssd/e.cap", Generation::Newer, true, "/media/ssd/e.cap" },
        { "/media/nvme0x/f.cap", Generation::Newer, true, "/media/nvme0x/f.cap" },
    };
    for (const Row& row : rows)
        EXPECT_EQ(capture_load_path(QLatin1String(row.name), row.generation, mounts, row.with_root ? root : std::nullopt)
                      .toStdString(),
            row.expected)
            << row.name;
}
