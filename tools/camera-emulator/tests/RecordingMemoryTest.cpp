// The emulated camera's recording memory: partitions counted in 0xA050, freed one at a time or all
// at once, the current partition's registers, events only on change, and the capture record served
// in consecutive pieces from 0xC2A0.
#include "CameraCodec.h"
#include "CameraPlayback.h"
#include "CameraSave.h"
#include "CameraWindowRegisters.h"
#include "MediaTree.h"
#include "CameraConfig.h"
#include "CameraStateMachine.h"
#include "CaptureRecord.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "Recorder.h"
#include "RecordingMemory.h"
#include "pm_metadata.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Builds the datagram by hand and passes it through decode_command, so the tests enter the camera
// by the real decoder. The header is eight bytes, big-endian: 0x42, 0x01, the code, the payload's
// length in bytes and the request id, here always 1. A register write with its two payload words
// starts 42 01 00 82 00 08 00 01.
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

// Joins the values as four-byte big-endian words in the order given, which is how a register write
// wants its address and value. For example { 0xC2A0, 0 } becomes 00 00 C2 A0 00 00 00 00.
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

// Every command the fixtures send comes from this one requester, so the write to 0x0A00 that their
// set-up ends with and the later writes have the same sender.
const Requester program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// Base of the fixtures below: a camera reached by commands, with its recording memory. The member
// order matters. Members are destroyed from last to first, so the camera and its children go
// before the log they hold a reference to, and the log goes before the folder its file lies in.
class RecordingMemoryTest : public ::testing::Test {
protected:
    // Builds a fresh camera of the given generation. `more` is raw JSON inserted straight after
    // the generation's closing quote, so it has to start with a comma. A test may call this again:
    // the earlier camera is then destroyed with its children, and `memory` points to the new
    // one's, so pointers or references kept from before must not be used any more.
    void make(const char* generation, const char* more = "")
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"%2}]})")
                                    .arg(QLatin1StringView(generation), QLatin1StringView(more))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        memory = new RecordingMemory(camera.get(), log);
        // No pointer is kept, because a test that needs the holder finds it again with
        // CaptureRecordFieldsHolder::of(). It starts with the fields the configuration gave under
        // "capture_record".
        new CaptureRecordFieldsHolder(camera.get(), config->cameras.first().capture_record);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    // Returns the status of the reply. The tests below expect 0 for a write that is taken, 0x8002
    // for a value the register does not accept, 0x8FFF for a request that does not fit the
    // camera's present state, and 0x8006 for a save asked for while another runs.
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(command(0x0082, words({ reg, value })), program).status;
    }
    // The payload is the selector word, two zero bytes and a two-byte count, so 512 bytes from
    // 0xC2A0 are asked for with 00 00 C2 A0 00 00 02 00. The first four bytes of the reply's
    // payload are cut off, and the caller gets the data alone.
    QByteArray read_memory(uint32_t selector, uint16_t count)
    {
        QByteArray payload = words({ selector });
        payload += QByteArray(2, '\0');
        QByteArray length(2, '\0');
        qToBigEndian(count, length.data());
        const EmulatedCamera::Reply reply = camera->handle(command(0x0084, payload + length), program);
        EXPECT_EQ(reply.status, 0);
        return reply.payload.mid(4);
    }
    // A register the camera does not know reads as 0xDEADBEEF, so a comparison fails with a value
    // that is easy to spot instead of throwing on an empty optional.
    uint32_t reg(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }

    QTemporaryDir folder;
    CommandLog log;
    std::unique_ptr<EmulatedCamera> camera;
    RecordingMemory* memory = nullptr; // child of the camera
};

} // namespace

// 0xA050 carries the number of partitions in bits 8 to 15 and the number of saved ones in the low
// byte, so 0x0301 is three held and one saved. Bit 31 is the autosave switch, and writing
// 0x20000000 frees the current partition. 0xC100 reads 3 while an unsaved recording is held, 1
// when all held ones are saved and 0 when there are none.
TEST_F(RecordingMemoryTest, PartitionsAreCountedFreedOneByOneAndAllAtOnce)
{
    make("newer");
    EXPECT_EQ(RecordingMemory::of(camera.get()), memory);
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    // Gives the addresses of the registers that raised an event since the last call, in order, and
    // empties the spy. A call whose result is dropped, like the one after the three partitions are
    // added, only sets a new starting point.
    auto changed = [&] {
        QList<uint32_t> registers;
        for (const QList<QVariant>& event : std::as_const(events))
            registers << event.at(0).value<uint32_t>();
        events.clear();
        return registers;
    };
    // freeing with nothing held makes no sense
    EXPECT_EQ(write(0xA050, 0x20000000), 0x8FFF);
    // The fields are the frame count, the trigger frame and whether the recording is saved. The
    // last one added is the current partition, so the registers checked below show 300 frames,
    // trigger 30 and last frame 299.
    memory->add({ 100, 10, true, {} });
    memory->add({ 200, 20, false, {} });
    memory->add({ 300, 30, false, {} });
    EXPECT_EQ(reg(0xA050), 0x0301u);
    EXPECT_EQ(reg(0xC140), 300u);
    EXPECT_EQ(reg(0xC180), 30u);
    EXPECT_EQ(reg(0xB818), 299u);
    EXPECT_EQ(reg(0xC100), 3u);
    changed();

    // autosave on is kept over a free; the previous partition becomes current
    EXPECT_EQ(write(0xA050, 0x80000000), 0);
    EXPECT_EQ(reg(0xA050), 0x80000301u);
    EXPECT_EQ(write(0xA050, 0x20000000), 0);
    // The current partition was not saved, so only the partition count drops, from 3 to 2, and the
    // saved count stays at 1. Bit 31 has to survive because the free request was written without
    // it.
    EXPECT_EQ(reg(0xA050), 0x80000201u);
    EXPECT_EQ(reg(0xC140), 200u);
    EXPECT_EQ(reg(0xC180), 20u);
    // The list is compared in order, so the sequence of the events is tested as well as their set.
    // 0xC100 stays at 3 because the partition of 200 frames is still unsaved.
    EXPECT_EQ(changed(), (QList<uint32_t> { 0xA050, 0xC140, 0xC180, 0xB818 })) << "0xB814 and 0xC100 unchanged";

    // the saved one is freed last: the count of saved ones never exceeds the partitions
    EXPECT_EQ(write(0xA050, 0x20000000), 0);
    EXPECT_EQ(reg(0xA050), 0x80000101u);
    EXPECT_EQ(reg(0xC100), 1u) << "all that is held is saved";
    // The partition left is the saved one, so this free has to lower both counts together. If only
    // the partitions went down, the register would read 0x80000001, one saved out of none.
    EXPECT_EQ(write(0xA050, 0x20000000), 0);
    EXPECT_EQ(reg(0xA050), 0x80000000u);
    EXPECT_EQ(reg(0xC140), 0u);
    EXPECT_EQ(reg(0xC100), 0u);

    // 0xC100 := 0 frees all; nothing else may be written there
    memory->add({ 50, 5, false, {} });
    memory->add({ 60, 6, false, {} });
    // 3 is a value the register itself shows while unsaved recordings are held, yet it may not be
    // written back.
    EXPECT_EQ(write(0xC100, 3), 0x8002);
    EXPECT_EQ(write(0xC100, 0), 0);
    EXPECT_TRUE(memory->partitions().isEmpty());
    EXPECT_EQ(reg(0xA050), 0x80000000u);
    EXPECT_EQ(reg(0xC140), 0u);
    changed();
    // nothing left to change: no event
    EXPECT_EQ(write(0xC100, 0), 0);
    EXPECT_TRUE(changed().isEmpty());
}

// The record is prepared by writing 0 to 0xC2A0 and then fetched by reads that each go on where
// the last one stopped: 512 bytes and 136 bytes make up the 648 of the record. A further read
// returns zeros with status 0, so a reader must know the length and cannot wait for an error.
TEST_F(RecordingMemoryTest, TheCaptureRecordIsServedInConsecutivePieces)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        make(generation);
        EXPECT_EQ(write(0xC2A0, 0), 0x8FFF) << "no recording";
        const QDateTime trigger(QDate(2026, 3, 2), QTime(10, 20, 30, 250), Qt::UTC);
        // The partition is added before the exposure is written, and the record still has to show
        // 777. The camera's settings are therefore taken when the record is served and not when
        // the partition is added.
        memory->add({ 1000, 900, false, trigger });
        ASSERT_EQ(write(0xE82C, 777), 0);
        EXPECT_EQ(write(0xC2A0, 1), 0x8002);
        ASSERT_EQ(write(0xC2A0, 0), 0);
        QByteArray bytes = read_memory(0xC2A0, 512);
        bytes += read_memory(0xC2A0, 136);
        ASSERT_EQ(bytes.size(), 648);
        EXPECT_EQ(read_memory(0xC2A0, 8), QByteArray(8, '\0')) << "past the end";
        const auto record = TVK_METADATA::fromBytes(bytes.constData(), bytes.size());
        ASSERT_TRUE(record);
        EXPECT_EQ(TVK_METADATA::fieldText(record->model), camera->identity().model.toStdString());
        EXPECT_EQ(TVK_METADATA::fieldText(record->serial_number), camera->identity().serial_number.toStdString());
        EXPECT_EQ(TVK_METADATA::fieldText(record->camera_name), "camera-11");
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(record->mac_address), 6), camera->identity().mac);
        EXPECT_EQ(record->width, reg(0xD300));
        EXPECT_EQ(record->height, reg(0xD304));
        EXPECT_EQ(record->fps, reg(0xE824));
        EXPECT_EQ(record->shutter_speed, 777u);
        EXPECT_EQ(record->fpga_rev, reg(0xE950));
        EXPECT_EQ(TVK_METADATA::sensorTypeText(*record), std::string(generation[0] == 'o' ? "C31L" : "C5LA"));
        EXPECT_EQ(record->frame_count, 1000u);
        EXPECT_LT(record->trigger_frame, record->start_frame) << "the trigger lies across the ring's wrap";
        // The distance runs from the start frame forward round the ring to the trigger. In a ring
        // of 1000 frames, a start at 500 and a trigger at 400 would be 400 + 1000 - 500 = 900
        // apart.
        EXPECT_EQ(TVK_METADATA::triggerDistance(*record), 900u);
        // 26 years, day 61, 10:20:30
        EXPECT_EQ(record->time_stamp, 26u * 31536000u + 60u * 86400u + 37230u);
        EXPECT_EQ(record->time_stamp_ns, 250000000u);
        // The percentage is not worked out from the partition, whose trigger at 900 of 1000 frames
        // would give 90.
        EXPECT_EQ(record->trigger_percent, 50u);
        EXPECT_EQ(record->frame_stride,
            RecordingMemory::frame_stride(reg(0xD300), reg(0xD304), reg(0xC020), generation[0] == 'o'));
        // a new preparation starts from the beginning again
        ASSERT_EQ(write(0xC2A0, 0), 0);
        // The earlier reads had run past the end, so equal first bytes show that the preparation
        // puts the read position back to the start.
        EXPECT_EQ(read_memory(0xC2A0, 16), bytes.left(16));
    }
}

// Three sources meet in the record: the camera's registers, the configured "capture_record"
// fields, which win over a register where both exist, and neutral values for what neither sets.
// The test checks each of them by byte offset, then merges later settings, and at last compares
// with a camera that has no such fields.
TEST_F(RecordingMemoryTest, TheRecordCarriesTheCamerasProcessingSettings)
{
    make("newer",
        R"(, "capture_record": {"gamma": 220, "red_matrix": [5000, -300, 10], "blue_offset": -16,
            "red_balance": 6144, "blue_balance": -1, "as_shot_neutral": [134217728, "0x10000000", 201326592],
            "multi_slope": [3, 7], "sync_in": 17, "sync_out": "0x22",
            "brightness": 120, "fpga_rev": "0x05020030"})");
    memory->add({ 100, 10, false, {} });
    // the camera's own settings, as the recording-settings and display pages leave them
    ASSERT_TRUE(camera->set_register_quietly(0xC020, 0x23));
    ASSERT_TRUE(camera->set_register_quietly(0xE84C, 0x0402));
    ASSERT_TRUE(camera->set_register_quietly(0xE844, 150));
    ASSERT_TRUE(camera->set_register_quietly(0xC040, 0x100));
    ASSERT_TRUE(camera->set_register_quietly(0xC044, 0x180));
    ASSERT_TRUE(camera->set_register_quietly(0xC048, 0x105));
    ASSERT_TRUE(camera->set_register_quietly(0xC038, 90));
    // Each call prepares the record again before reading it, so it shows the settings as they are
    // at that moment. It goes through the `camera` and `memory` members, and therefore serves the
    // new camera after the second make() too.
    const auto served = [this]() -> QByteArray {
        EXPECT_EQ(write(0xC2A0, 0), 0);
        QByteArray record = read_memory(0xC2A0, 512);
        record += read_memory(0xC2A0, 136);
        return record;
    };
    const QByteArray bytes = served();
    ASSERT_EQ(bytes.size(), 648);
    // read at the record's offsets, not through the struct
    const auto u8 = [&bytes](int at) { return static_cast<uint8_t>(bytes.at(at)); };
    // The record's numbers are little-endian, unlike the big-endian words of the commands that
    // fetch it. The helpers refer to `bytes`, so they read only this first record; later ones are
    // decoded directly.
    const auto u16 = [&bytes](int at) { return qFromLittleEndian<uint16_t>(bytes.constData() + at); };
    const auto u32 = [&bytes](int at) { return qFromLittleEndian<uint32_t>(bytes.constData() + at); };
    EXPECT_EQ(u8(134), 0x23) << "bit mode from 0xC020";
    // 0xE84C was set to 0x0402: its low byte, 2, is the binning and the next byte, 4, the
    // subsampling.
    EXPECT_EQ(u8(416), 2) << "binning from 0xE84C";
    EXPECT_EQ(u8(417), 4) << "subsampling from 0xE84C";
    EXPECT_EQ(u16(424), 150) << "sensor gain from 0xE844";
    EXPECT_EQ(u16(428), 0x100);
    EXPECT_EQ(u16(430), 0x180);
    EXPECT_EQ(u16(432), 0x105);
    EXPECT_EQ(u16(434), 220) << "gamma";
    // The matrix is nine words from 264 to 299, a row of three for each of red, green and blue.
    // 4096 stands for a factor of one, so the identity shows as 4096 at 264, 280 and 296; here the
    // configured red row has replaced the first of them.
    EXPECT_EQ(u32(264), 5000u);
    // -300 as a 32-bit word is 0xFFFFFED4. The slot holds 0x0000FED4, so the upper half is cleared
    // and not filled with the sign; whoever reads it has to extend the sign from bit 15.
    EXPECT_EQ(u32(268), 0xFED4u) << "a slot keeps the low 16 bits of -300";
    EXPECT_EQ(u32(272), 10u);
    EXPECT_EQ(u32(276), 0u);
    EXPECT_EQ(u32(280), 4096u) << "unset rows keep the identity";
    EXPECT_EQ(u32(296), 4096u);
    EXPECT_EQ(u32(444), 0xFFF0u) << "blue offset -16";
    EXPECT_EQ(u32(300), 6144u);
    EXPECT_EQ(u32(304), 4096u);
    // Unlike a matrix slot, a balance of -1 fills all 32 bits. The word at 308 would read
    // 0x0000FFFF if it were cut the way the matrix values are.
    EXPECT_EQ(u32(308), 0xFFFFFFFFu) << "balances are whole signed words";
    // 0x10000000 stands for 1.0 in these three words: 134217728 is 0x08000000, or 0.5, and
    // 201326592 is 0x0C000000, or 0.75. The configuration mixes plain numbers and a hexadecimal
    // string to show that both are read.
    EXPECT_EQ(u32(252), 0x08000000u) << "white balance as shot: red 0.5";
    EXPECT_EQ(u32(256), 0x10000000u);
    EXPECT_EQ(u32(260), 0x0C000000u);
    EXPECT_EQ(u8(312), 3);
    EXPECT_EQ(u8(313), 7);
    EXPECT_EQ(u8(315), 0x11);
    EXPECT_EQ(u8(316), 0x22);
    EXPECT_EQ(u8(317), 120) << "brightness set over 0xC034";
    EXPECT_EQ(u8(318), 90) << "contrast from 0xC038";
    EXPECT_EQ(u32(136), 0x05020030u) << "FPGA revision set over 0xE950";

    // later settings are laid over the earlier ones; a bad one changes nothing
    CaptureRecordFields& fields = CaptureRecordFieldsHolder::of(camera.get())->fields;
    QString error;
    ASSERT_TRUE(fields.merge({ { "gamma", 180 }, { "sync_in", 0 } }, &error)) << error.toStdString();
    // The cases are a misspelt name, a number too large for its byte, a row with two entries
    // instead of three, a matrix value above the signed 16-bit limit of 32767, and a fraction
    // where a whole number is wanted. The third also holds a valid gamma of 1, which must not be
    // kept: a merge applies everything or nothing.
    for (const QJsonObject& bad : { QJsonObject { { "gama", 1 } }, QJsonObject { { "sync_in", 256 } },
             QJsonObject { { "gamma", 1 }, { "red_matrix", QJsonArray { 1, 2 } } },
             QJsonObject { { "green_matrix", QJsonArray { 1, 40000, 3 } } }, QJsonObject { { "contrast", 1.5 } } }) {
        // Cleared for each case, so that the text left by one refusal cannot satisfy the check for
        // the next.
        error.clear();
        EXPECT_FALSE(fields.merge(bad, &error)) << QJsonDocument(bad).toJson().toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    // Gamma is 180 and not 1, so the refused merge left no trace. The sync input is 0, which shows
    // that zero counts as a value that was set, and the multi-slope value 3 from the configuration
    // is still there because the merge did not name it.
    const QByteArray again = served();
    EXPECT_EQ(qFromLittleEndian<uint16_t>(again.constData() + 434), 180);
    EXPECT_EQ(static_cast<uint8_t>(again.at(315)), 0);
    EXPECT_EQ(static_cast<uint8_t>(again.at(312)), 3);
    EXPECT_EQ(fields.to_json().value("fpga_rev").toString(), "0x05020030");

    // without settings the record is neutral: unit gains, gamma 1.0, identity matrix, factors 1
    make("older");
    memory->add({ 10, 1, false, {} });
    const QByteArray plain = served();
    EXPECT_EQ(qFromLittleEndian<uint16_t>(plain.constData() + 428), 0x100);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(plain.constData() + 434), 100);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(plain.constData() + 264), 4096u);
    for (const int at : { 252, 256, 260 })
        EXPECT_EQ(qFromLittleEndian<uint32_t>(plain.constData() + at), 0x10000000u) << "as shot: a grey is grey";
    EXPECT_EQ(static_cast<uint8_t>(plain.at(416)), 1);
    EXPECT_EQ(static_cast<uint8_t>(plain.at(417)), 1);
    // a configuration with an unknown field is refused
    const auto refused = parse_config(R"({"cameras": [{"address": "10.77.0.11", "capture_record": {"hue": 3}}]})", &error);
    EXPECT_FALSE(refused);
    // The message has to name the unknown field, so that whoever wrote the configuration can find
    // it.
    EXPECT_TRUE(error.contains("hue")) << error.toStdString();
}

TEST(CaptureRecordTest, TimeCodesAndRingIndices)
{
    // Starts at 1, so that the zero expected below proves the function wrote to it.
    uint32_t ns = 1;
    EXPECT_EQ(capture_time_code(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC), &ns), 0u);
    EXPECT_EQ(ns, 0u);
    // leap days do not count: 31 December of a leap year is day 366
    EXPECT_EQ(capture_time_code(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59), Qt::UTC), nullptr),
        24u * 31536000u + 365u * 86400u + 86399u);
    // A time before 2000 gives 0 and does not wrap round to a huge unsigned number.
    EXPECT_EQ(capture_time_code(QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::UTC), &ns), 0u);
    struct Row {
        uint32_t frames, trigger;
    };
    // `trigger` is the distance from the first frame, which must come back unchanged from the two
    // ring positions. The rows cover a single frame, the first and the last frame, the middle, and
    // the largest counts, where adding a start to the trigger in 32 bits would overflow.
    for (const Row row : { Row { 1, 0 }, Row { 10, 0 }, Row { 10, 9 }, Row { 1000, 500 }, Row { 0xFFFFFFFFu, 0xFFFFFFFEu } }) {
        uint32_t start = 0, trigger = 0;
        ring_indices(row.frames, row.trigger, &start, &trigger);
        EXPECT_LT(start, row.frames);
        EXPECT_EQ(TVK_METADATA::triggerDistance(start, trigger, row.frames), row.trigger) << row.frames;
    }
}

namespace {

// A small newer camera (128 x 16 frames in a little memory) recording at 1000 fps.
class RecorderTest : public RecordingMemoryTest {
protected:
    // Replaces make(), since a recording also needs the state machine and a recorder. The memory
    // is made before the recorder because the recorder is given a pointer to it. The settings keep
    // the ring below 200 frames, so at 1000 frames per second it fills in less than 0.2 seconds
    // and the tests stay short.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
        const auto config = parse_config(R"({"cameras": [{"address": "10.77.0.12", "generation": "newer",
            "registers": {"0xC010": 78736, "0xD300": 128, "0xD304": 16, "0xE824": 1000, "0xC080": 50}}]})",
            &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        machine = std::make_unique<CameraStateMachine>(camera.get(), log, nullptr);
        memory = new RecordingMemory(camera.get(), log);
        recorder = new Recorder(camera.get(), memory, log, 1.0);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    // Waits up to three seconds for 0xE854 to show the state, running the event loop meanwhile so
    // that the camera's timers can move it on. The states used here are 1 for live, 2 for armed
    // and 8 for review; a save test also meets 32 for autosave.
    bool wait_state(uint32_t state) { return QTest::qWaitFor([&] { return reg(0xE854) == state; }, 3000); }

    // Being a member of the derived class, it is destroyed before the base class releases the
    // camera it points to.
    std::unique_ptr<CameraStateMachine> machine;
    Recorder* recorder = nullptr; // child of the camera
};

} // namespace

TEST_F(RecorderTest, ArmCountsTriggerRecordsTheRestAndReviewsANewPartition)
{
    // C is the capacity of the ring and P the trigger position inside it. A recording triggered at
    // frame T keeps T frames from before the trigger and records C - P more, so N = T + C - P. The
    // first part of the test has a full ring, the second a trigger that comes early.
    const uint32_t capacity = recorder->capacity();
    ASSERT_GT(capacity, 50u);
    ASSERT_LT(capacity, 200u);
    const uint32_t position = capacity / 2; // 50 %
    EXPECT_EQ(recorder->trigger_frames(capacity), position);
    EXPECT_EQ(write(0xD310, 4), 0x8FFF) << "no trigger in LIVE";
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(wait_state(2));
    // Waits for the full ring, so that more than P frames are there to choose from. T is then P,
    // and the recording comes out exactly C frames long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC08C) == capacity; }, 3000)) << reg(0xC08C);
    // Created only after arming, so it collects just the events from the trigger to the review.
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(write(0xD310, 4), 0);
    ASSERT_TRUE(wait_state(8));
    EXPECT_EQ(reg(0xC090), capacity - position);
    EXPECT_EQ(reg(0xC140), capacity) << "N = T + C - P with T = P";
    EXPECT_EQ(reg(0xC180), position);
    EXPECT_EQ(reg(0xB818), capacity - 1);
    EXPECT_EQ(reg(0xA050), 0x0100u);
    EXPECT_EQ(reg(0xC100), 3u);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().at(0).value<uint32_t>(), 0xE854u) << "the state change comes last";

    // trigger by the control channel, at a frame count and early: T = the frames so far
    ASSERT_EQ(write(0xC080, 0x80000000u | 20u), 0);
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(wait_state(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC08C) >= 5; }, 3000));
    ASSERT_TRUE(recorder->trigger());
    ASSERT_TRUE(wait_state(8));
    const uint32_t trigger = reg(0xC180);
    EXPECT_GE(trigger, 5u);
    EXPECT_LE(trigger, 20u);
    // T depends on timing, so the length is checked against the trigger that was reported. With a
    // capacity of 100 and T = 7, the recording would have 7 + 100 - 20 = 87 frames.
    EXPECT_EQ(reg(0xC140), trigger + capacity - 20);
    // The arming from review kept the first recording and added a second one. Neither is saved, so
    // the low byte stays 0.
    EXPECT_EQ(reg(0xA050), 0x0200u);
    EXPECT_FALSE(recorder->trigger()) << "only while armed";
}

TEST_F(RecorderTest, DearmingKeepsOrDiscardsWhatWasRecorded)
{
    // keep from ARMED: N = frames so far, trigger at the last of them
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(wait_state(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC08C) >= 10; }, 3000));
    // 0x40 ends the arming and keeps what was recorded, while writing 1 while armed, as done next,
    // throws it away.
    ASSERT_EQ(write(0xD310, 0x40), 0);
    ASSERT_TRUE(wait_state(8));
    const uint32_t frames = reg(0xC140);
    EXPECT_GE(frames, 10u);
    EXPECT_EQ(reg(0xC180), frames - 1);

    // discard: back to LIVE, nothing added
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(wait_state(2));
    ASSERT_EQ(write(0xD310, 1), 0);
    ASSERT_TRUE(wait_state(1));
    // Gives a partition that is added late, after the state has already changed, the time to show
    // up in the count below.
    QTest::qWait(50);
    EXPECT_EQ(memory->partitions().size(), 1);

    // keep with nothing recorded: LIVE (settings are refused while armed, so the rate goes first)
    ASSERT_EQ(write(0xE824, 1), 0); // too slow to record a frame before the de-arm
    ASSERT_EQ(write(0xD310, 2), 0);
    // The write of 2 is answered before the state has changed to armed, so a request that needs
    // the armed state is refused here. That is why the tests wait for state 2 before they go on.
    ASSERT_EQ(write(0xD310, 0x40), 0x8FFF) << "not yet armed: the request waits for the state";
    ASSERT_TRUE(wait_state(2));
    ASSERT_EQ(write(0xD310, 1), 0);
    ASSERT_TRUE(wait_state(1));

    // truncation keeps the first frames, in LIVE only
    EXPECT_EQ(write(0xC0FC, frames), 0x8002);
    EXPECT_EQ(write(0xC0FC, 0), 0x8002);
    ASSERT_EQ(write(0xC0FC, 3), 0);
    EXPECT_EQ(reg(0xC140), 3u);
    // The trigger was the last of at least ten frames. With three frames left it moves to the new
    // last one, index 2, and the cut-out in 0xB818 follows to the same index.
    EXPECT_EQ(reg(0xC180), 2u) << "the trigger frame was cut off";
    EXPECT_EQ(reg(0xB818), 2u);
}

namespace {

// The camera's playback registers, with a recording of 10 frames.
class CameraPlaybackTest : public RecordingMemoryTest {
protected:
    // The recording has frames 0 to 9. The spy is created after it is added, so the events of that
    // step do not appear in any test's list.
    void start(const char* generation, bool stop_at_end = false)
    {
        make(generation);
        playback = new CameraPlayback(camera.get(), log, stop_at_end);
        memory->add(Partition { 10, 4, false, QDateTime::currentDateTimeUtc() });
        events = std::make_unique<QSignalSpy>(camera.get(), &EmulatedCamera::event_raised);
    }
    // The events sent for `address` since the last call, in order.
    QList<uint32_t> events_of(uint32_t address)
    {
        QList<uint32_t> values;
        for (const QList<QVariant>& event : std::as_const(*events))
            if (event.at(0).toUInt() == address)
                values.append(event.at(1).toUInt());
        // The whole spy is emptied, including events for other addresses. To check two registers
        // in the same step, read the second one's events from the spy before calling this.
        events->clear();
        return values;
    }

    CameraPlayback* playback = nullptr; // child of the camera
    std::unique_ptr<QSignalSpy> events;
};

} // namespace

TEST_F(CameraPlaybackTest, StreamModesStartAndStopThePlaybackInEitherDirection)
{
    start("newer");
    struct Row {
        const char* what;
        uint32_t address, value;
        uint32_t control, status; // 0xB800 and 0xB804 afterwards
        QList<uint32_t> control_events; // once a frame has been played
    };
    // The rows run one after the other on the same camera, so their order matters. In 0xB800 bit 0
    // is playing and bit 1 backward; the status is 0 stopped, 1 forward and 2 backward. Mode 2
    // takes its direction from bit 31 of 0xE92C, while mode 6 keeps bit 1 of 0xB800: after the
    // stop left 2 there, it gives 3.
    const Row rows[] = {
        { "forward", 0xE92C, 0x40000001, 0, 0, {} },
        { "mode 2 plays forward", 0xD314, 2, 1, 1, { 1 } },
        { "pausing is no stop", 0xD314, 16, 1, 1, {} },
        { "mode 0 stops", 0xD314, 0, 0, 0, {} },
        { "reverse", 0xE92C, 0xC0000001, 0, 0, {} },
        { "mode 2 plays backward", 0xD314, 2, 3, 2, { 3 } },
        { "0xB800 without bit 0 stops", 0xB800, 2, 2, 0, {} },
        { "mode 6 keeps the camera's direction", 0xD314, 6, 3, 2, { 3 } },
        { "mode 0 stops again", 0xD314, 0, 2, 0, {} },
    };
    for (const Row& row : rows) {
        ASSERT_EQ(write(row.address, row.value), 0) << row.what;
        EXPECT_EQ(reg(CameraPlayback::REG_CONTROL), row.control) << row.what;
        EXPECT_EQ(reg(CameraPlayback::REG_STATUS), row.status) << row.what;
        // a start is announced with the first frame played
        EXPECT_TRUE(events_of(CameraPlayback::REG_CONTROL).isEmpty()) << row.what;
        // This call is what sends the event for a start, which is why the check before it expects
        // none. In the pausing row a playback already announced gets another frame, and no second
        // event may follow.
        playback->frame_played(7);
        EXPECT_EQ(events_of(CameraPlayback::REG_CONTROL), row.control_events) << row.what;
    }
    playback->frame_played(7);
    EXPECT_EQ(reg(CameraPlayback::REG_PLAYED_FRAME), 7u);
}

TEST_F(CameraPlaybackTest, AtTheRangeEndAStoppingPlaybackClearsBit0WithAnEventAndTheStatusQuietly)
{
    start("newer", true);
    ASSERT_TRUE(playback->stops_at_end());
    ASSERT_EQ(write(0xD314, 2), 0);
    playback->frame_played(9);
    // Drops the event that announced the start, so that only those caused by reaching the end are
    // left.
    events->clear();
    playback->reached_end();
    EXPECT_EQ(reg(CameraPlayback::REG_CONTROL), 0u);
    EXPECT_EQ(reg(CameraPlayback::REG_STATUS), 0u);
    EXPECT_EQ(events_of(CameraPlayback::REG_CONTROL), QList<uint32_t> { 0 });
    EXPECT_TRUE(events_of(CameraPlayback::REG_STATUS).isEmpty());
    // a stopped playback has no end to report
    playback->reached_end();
    // The playback stopped at the first call, so the second one finds nothing running and must not
    // send the event again.
    EXPECT_TRUE(events->isEmpty());
}

TEST_F(CameraPlaybackTest, CutInAndOutAreClampedToTheRecordingWithAnEventOnTheNewerGeneration)
{
    start("newer");
    ASSERT_EQ(write(0xB814, 3), 0);
    // With ten frames the last index is 9, so 25 becomes 9. The write is still answered with 0,
    // and the program learns the corrected value only from the event. A few lines on, 10 is the
    // smallest value that has to be corrected.
    ASSERT_EQ(write(0xB818, 25), 0);
    EXPECT_EQ(reg(0xB814), 3u);
    EXPECT_EQ(reg(0xB818), 9u);
    EXPECT_EQ(events_of(0xB818), QList<uint32_t> { 9 });
    ASSERT_EQ(write(0xB814, 10), 0);
    EXPECT_EQ(reg(0xB814), 9u);
    EXPECT_EQ(events_of(0xB814), QList<uint32_t> { 9 });
}

TEST_F(CameraPlaybackTest, TheOlderGenerationClampsQuietly)
{
    start("older");
    // The value is clamped to 9 just as on the newer camera but without an event, so a program has
    // to read the register back to learn it.
    ASSERT_EQ(write(0xB818, 25), 0);
    EXPECT_EQ(reg(0xB818), 9u);
    EXPECT_TRUE(events_of(0xB818).isEmpty());
}

TEST_F(CameraPlaybackTest, ThePlayControlStartsTheCamerasOwnPlayback)
{
    // Uses make() and not start(), because play() has to be tried once while there is no
    // recording.
    make("newer");
    playback = new CameraPlayback(camera.get(), log, false);
    EXPECT_FALSE(playback->play()); // nothing recorded
    memory->add(Partition { 10, 4, false, QDateTime::currentDateTimeUtc() });
    QSignalSpy spy(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_TRUE(playback->play());
    EXPECT_EQ(reg(CameraPlayback::REG_CONTROL), 1u);
    EXPECT_EQ(reg(CameraPlayback::REG_STATUS), 1u);
    // Here the event comes at once, with no frame played, whereas a start through the stream mode
    // is announced only with its first frame.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), CameraPlayback::REG_CONTROL);
    // the program attaches with mode 6: still playing, no second event
    ASSERT_EQ(write(0xD314, 6), 0);
    EXPECT_EQ(reg(CameraPlayback::REG_STATUS), 1u);
    EXPECT_EQ(spy.size(), 1);
}

namespace {

// The camera-side save and autosave of a small camera of either generation (128 x 16 frames,
// 1000 fps), with its media on disk.
class CameraSaveTest : public RecordingMemoryTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The media folder lies inside the temporary folder, so what the saves write disappears with
    // the fixture. The spy is created last and therefore sees nothing of the set-up. The recorder
    // needs no member, as the camera owns it and the tests drive it through registers.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.13", "generation": "%1",
            "media_root": "%2", "registers": {"0xC010": 78736, "0xD300": 128, "0xD304": 16, "0xE824": 1000,
            "0xC080": 50}}]})")
                                    .arg(QLatin1StringView(GetParam()), folder.filePath("media"))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        machine = std::make_unique<CameraStateMachine>(camera.get(), log, nullptr);
        memory = new RecordingMemory(camera.get(), log);
        new Recorder(camera.get(), memory, log, 1.0);
        save = new CameraSave(camera.get(), memory, log, 1.0);
        tree = new MediaTree(camera.get(), log, config->cameras.first());
        ASSERT_EQ(write(0x0A00, 2), 0);
        events = std::make_unique<QSignalSpy>(camera.get(), &EmulatedCamera::event_raised);
    }
    bool older() const { return QLatin1StringView(GetParam()) == QLatin1StringView("older"); }
    // A block write, code 0x0086: the first word selects the target and the raw bytes follow it.
    uint16_t write_json(const QByteArray& data)
    {
        return camera->handle(command(0x0086, words({ CameraSave::REG_JSON }) + data), program).status;
    }
    // Asks for a save of frames first..last in `format` onto medium nibble `medium` the way the
    // generation takes it; the older camera's tag goes into its buffer.
    uint16_t request(uint32_t word, uint32_t format, uint32_t first, uint32_t last, const QString& path,
        const QString& tag = {})
    {
        // The newer camera takes the whole request in one JSON document, so the returned status
        // covers the range, the format and the path together.
        if (!older()) {
            QJsonObject json { { "dstpath", path }, { "frame_start", qint64(first) }, { "frame_end", qint64(last) },
                { "frame_count", qint64(last - first + 1) }, { "format", qint64(format) }, { "avi_codec", 1 },
                { "dst_info", qint64(word) }, { "save_metadata_cfg", false }, { "save_pfmd", false } };
            if (!tag.isEmpty())
                json.insert("tag", tag);
            return write_json(QJsonDocument(json).toJson(QJsonDocument::Indented));
        }
        // The older camera collects the request in registers, and the write of the word to 0xC290
        // starts the save, so it has to come last. `path` is not used. An empty tag leaves the
        // earlier text in the buffer; bit 0x20000000 of the word decides whether the tag is used.
        if (!tag.isEmpty()) {
            EXPECT_EQ(camera->handle(command(0x0086, words({ CameraSave::REG_TAG }) + tag.toUtf8() + '\0'), program).status, 0);
        }
        EXPECT_EQ(write(0xC2B4, first), 0);
        EXPECT_EQ(write(0xC2B8, last), 0);
        EXPECT_EQ(write(0xC294, format), 0);
        return write(0xC290, word);
    }
    // Does not empty the spy, unlike events_of() in the playback tests, so it covers everything
    // since the last clear and can be called for several registers in turn.
    QList<uint32_t> values_of(uint32_t address)
    {
        QList<uint32_t> values;
        for (const QList<QVariant>& event : std::as_const(*events))
            if (event.at(0).value<uint32_t>() == address)
                values << event.at(1).value<uint32_t>();
        return values;
    }
    // Reads the whole log file again at each call, so it can be polled while the camera runs. The
    // empty piece after the last line break parses to an empty object and is passed over, unless
    // `kind` is empty too.
    QList<QJsonObject> log_of(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> entries;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                entries << entry;
        }
        return entries;
    }
    QString sd() const { return older() ? QStringLiteral("/media/sdcard") : QStringLiteral("/media/sd0"); }
    // `saves` is the total since the start of the test and not the number of new ones. The count
    // is compared for equality, so a test has to wait for each save before it asks for the next.
    bool wait_ended(qsizetype saves) { return QTest::qWaitFor([&] { return log_of("camera_save_end").size() == saves; }, 5000); }

    std::unique_ptr<CameraStateMachine> machine;
    CameraSave* save = nullptr;
    MediaTree* tree = nullptr;
    std::unique_ptr<QSignalSpy> events;
};

} // namespace

TEST_P(CameraSaveTest, ASaveReportsItsProgressAndWritesTheStackFilesItsEndNames)
{
    ASSERT_TRUE(tree->ready()) << tree->setup_error().toStdString();
    EXPECT_EQ(reg(0xC298), CameraSave::IDLE) << "idle at rest";
    const QString path = sd() + QStringLiteral("/DCIM/100tervk/clip");
    // JPEG onto the SD card, rate 30, a tag
    ASSERT_EQ(request(0x20000000u | (30u << 12) | 0x100u | 1u, 1, 2, 41, path, QStringLiteral("run")), 0);
    ASSERT_TRUE(wait_ended(1));
    EXPECT_EQ(reg(0xC298), CameraSave::IDLE);
    EXPECT_EQ(reg(0xC7D0), 40u);
    const QList<uint32_t> states = values_of(0xC298);
    ASSERT_GE(states.size(), 2);
    EXPECT_EQ(states.last(), CameraSave::IDLE);
    // The loop stops before the last value, which is the return to IDLE and not a percentage.
    for (qsizetype i = 1; i + 1 < states.size(); ++i)
        EXPECT_GE(states[i], states[i - 1]) << "busy percent never goes back";
    const QList<uint32_t> counts = values_of(0xC7D0);
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));

    const QList<QJsonObject> starts = log_of("camera_save");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].value("format").toInt(), 1);
    EXPECT_EQ(starts[0].value("medium").toInt(), 1);
    EXPECT_EQ(starts[0].value("rate").toInt(), 30);
    EXPECT_EQ(starts[0].value("tag").toString(), QStringLiteral("run"));
    const QList<QJsonObject> ends = log_of("camera_save_end");
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].value("outcome").toString(), QStringLiteral("saved"));
    const QString saved_path = ends[0].value("path").toString();
    const QJsonArray files = ends[0].value("files").toArray();
    ASSERT_EQ(files.size(), 40);
    // The files of a stack are numbered by the frame's index in the recording, so the first is 2
    // and not 0.
    EXPECT_EQ(files.first().toObject().value("name").toString(), QStringLiteral("0000002.jpg"));
    for (const QJsonValue& file : files) {
        // The log gives the path as the camera names it, and host_path() turns it into the folder
        // on disk. Hashing what lies there shows that the log describes the files as they were
        // really written.
        QFile written(*tree->host_path(saved_path) + '/' + file.toObject().value("name").toString());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << written.fileName().toStdString();
        EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(written.readAll(), QCryptographicHash::Sha256).toHex()),
            file.toObject().value("sha256").toString());
    }
}

TEST_P(CameraSaveTest, RefusedRequestsEndInAnErrorWordThatAnAcknowledgeClears)
{
    struct Row {
        uint32_t word, format, error;
    };
    // no USB drive on either camera; the older camera makes no MP4 and no packed stream
    QList<Row> rows { { 0x400u | 1u, 1, 19 } };
    if (older())
        rows += { { 0x100u | 8u, 8, 22 }, { 0x100u | 11u, 11, 22 } };
    for (const Row& row : rows) {
        events->clear();
        // The request itself is answered with 0. The refusal comes later, as ERROR combined with
        // the error's number in 0xC298, so a program has to watch that register.
        ASSERT_EQ(request(row.word, row.format, 0, 9, sd() + "/x"), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == (CameraSave::ERROR | row.error); }, 3000))
            << std::hex << row.word << " " << reg(0xC298);
        // Writing the ERROR bit back acknowledges the failure. Without it the register would keep
        // the error word, and the wait for IDLE below could not succeed.
        ASSERT_EQ(write(0xC298, CameraSave::ERROR), 0) << "acknowledged";
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == CameraSave::IDLE; }, 3000));
    }
    EXPECT_EQ(write(0xC298, 5), 0x8002) << "only cancel and acknowledge";
    if (older()) {
        // a snapshot word starts no save
        ASSERT_EQ(write(0xC290, 0x10000000u), 0);
        QTest::qWait(50);
        EXPECT_FALSE(save->running());
    } else {
        // A document that cannot be read as a request is refused at once with 0x8002, and does not
        // go through the error word as a missing drive does.
        EXPECT_EQ(write_json("{\"dstpath\": "), 0x8002) << "does not parse";
        EXPECT_EQ(write_json(R"({"dstpath": "/media/sd0/a", "frame_start": 0})"), 0x8002) << "lacks keys";
    }
}

TEST_P(CameraSaveTest, ASecondRequestIsRefusedWhileOneRunsAndCancelEndsIt)
{
    // At 50 frames per second the 100 frames take about two seconds, which leaves time for the
    // second request and the cancel.
    camera->set_register_quietly(0xE824, 50); // slow enough to catch it running
    ASSERT_EQ(request(0x100u | 5u, 5, 0, 99, sd() + "/slow"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->running(); }, 3000));
    if (!older()) {
        EXPECT_EQ(request(0x100u | 5u, 5, 0, 9, sd() + "/second"), 0x8006);
    }
    // 0 cancels the running save. It ends in IDLE and not in an error word, so there is nothing to
    // acknowledge before the next request.
    ASSERT_EQ(write(0xC298, 0), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == CameraSave::IDLE; }, 3000));
    EXPECT_FALSE(save->running());
    const QList<QJsonObject> ends = log_of("camera_save_end");
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends[0].value("outcome").toString(), QStringLiteral("cancelled"));

    // a fault ends the next save in its error after some frames
    QString error;
    ASSERT_TRUE(save->set_fault(QJsonObject { { "error", 28 }, { "after_frames", 3 } }, &error));
    camera->set_register_quietly(0xE824, 1000);
    ASSERT_EQ(request(0x100u | 1u, 1, 0, 9, sd() + "/full"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == (CameraSave::ERROR | 28u); }, 3000));
    // The count stays at the three frames saved before the fault and does not go back to 0, so a
    // program can see how far the save got.
    EXPECT_EQ(reg(0xC7D0), 3u);
}

TEST_P(CameraSaveTest, AutosaveHoldsEachRecordingUntilTheProgramOrTheCameraHasSavedIt)
{
    ASSERT_EQ(write(0xA050, 0x80000000u), 0);
    // Medium nibble 0xF means the PC, so the camera writes nothing itself after the recording. It
    // waits in state 32 until the program has fetched it.
    ASSERT_EQ(write(0xC290, 0xF00), 0); // to the PC
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC08C) > 0; }, 3000));
    events->clear();
    ASSERT_EQ(write(0xD310, 4), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 32; }, 3000)) << reg(0xE854);
    // Autosave on, one partition held and none saved. The low byte is what later tells that the
    // recording has been taken care of.
    EXPECT_EQ(reg(0xA050), 0x80000100u);
    QList<uint32_t> order;
    for (const QList<QVariant>& event : std::as_const(*events))
        order << event.at(0).value<uint32_t>();
    ASSERT_TRUE(order.contains(0xA050));
    EXPECT_EQ(order.last(), 0xE854u);
    EXPECT_LT(order.indexOf(0xA050), order.lastIndexOf(0xE854)) << "the count before the state";
    EXPECT_FALSE(save->running()) << "the PC fetches it";

    // the program's cycle: the metadata update, then re-arm counts it done
    ASSERT_EQ(write(0xC28C, 1), 0);
    // 0xA054 and 0xA058 are the first and last frame of the recording to fetch, so the last one is
    // the frame count less one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xA058) == reg(0xC140) - 1; }, 3000));
    EXPECT_EQ(reg(0xA054), 0u);
    // Arming again is what marks the recording as saved: the count goes from 0x80000100 to
    // 0x80000101. The camera takes the program's word for it, as it saved nothing itself.
    ASSERT_EQ(write(0xD310, 2), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2 && reg(0xA050) == 0x80000101u; }, 3000))
        << std::hex << reg(0xA050);

    // by the camera: a request with the autosave bit saves the range it names of the next
    // recording, and re-arms
    ASSERT_EQ(request(0x04000000u | 0x100u | 1u, 1, 2, 5, sd() + "/auto"), 0);
    events->clear();
    ASSERT_EQ(write(0xD310, 4), 0);
    // State 2 alone would not do, as the camera is in it already before the trigger takes effect;
    // the saved count of 2 shows that the whole round is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2 && (reg(0xA050) & 0xFF) == 2; }, 5000))
        << std::hex << reg(0xE854) << " " << reg(0xA050);
    EXPECT_EQ(reg(0xA050), 0x80000202u);
    // The busy bit 0x10000000 is gone again by now, so it can only be found in the events sent on
    // the way.
    const QList<uint32_t> autosave = values_of(0xA050);
    EXPECT_TRUE(std::any_of(autosave.begin(), autosave.end(), [](uint32_t v) { return v & 0x10000000u; }))
        << "busy while the camera saves";
    ASSERT_EQ(log_of("camera_save_end").size(), 1);
    QStringList saved;
    for (const QJsonValue& file : log_of("camera_save_end").first().value("files").toArray())
        saved << file.toObject().value("name").toString();
    EXPECT_EQ(saved.join(' ').toStdString(), "0000002.jpg 0000003.jpg 0000004.jpg 0000005.jpg");

    // 1 leaves AUTOSAVE for live; 0xA050 := 0 ends autosave
    ASSERT_EQ(write(0xA050, 0), 0);
    EXPECT_EQ(reg(0xA050) & 0x80000000u, 0u);
    EXPECT_TRUE(state_request_allowed(32, 3, 1));
    EXPECT_TRUE(state_request_allowed(32, 3, 2));
    EXPECT_FALSE(state_request_allowed(32, 3, 4));
}

TEST_P(CameraSaveTest, TheCameraAnswersWhileItWritesAndItsProgressCountsTheFramesOnTheMedium)
{
    // Many frames as fast as the camera can write them: meanwhile it answers, busy, and the
    // frames it reports saved are never more than the files on its medium.
    camera->set_register_quietly(0xE824, 1000000);
    ASSERT_EQ(request(0x100u | 1u, 1, 0, 1499, sd() + "/many"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log_of("camera_save").isEmpty(); }, 3000));
    const QString host = *tree->host_path(log_of("camera_save").last().value("path").toString());
    int answered_while_writing = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!log_of("camera_save_end").isEmpty())
                return true;
            const uint32_t state = reg(0xC298);
            // The reported count is read before the folder is listed. A file finished between the
            // two then only raises the number on the medium; the other way round, the check could
            // fail although the camera counts correctly.
            const uint32_t reported = reg(0xC7D0);
            const qsizetype on_medium = QDir(host).entryList(QDir::Files).size();
            EXPECT_LE(qsizetype(reported), on_medium) << "reported before written";
            // Counts the polls that found a percentage below 100 with some frames already saved.
            // If the writing blocked the event loop, no poll would get in between and the total
            // would stay 0.
            answered_while_writing += state < 100u && reported > 0;
            return false;
        },
        30000));
    EXPECT_GT(answered_while_writing, 0);
    EXPECT_EQ(reg(0xC298), CameraSave::IDLE);
    EXPECT_EQ(reg(0xC7D0), 1500u);
    EXPECT_EQ(log_of("camera_save_end").first().value("files").toArray().size(), 1500);
}

// A video onto the medium: an AVI that ffprobe reads with every frame, named after the camera and
// the tag when the word asks for them, the next one counted on; a container the camera does not
// make is streamed to its file a frame at a time (the camera holds one frame, whatever the range).
TEST_P(CameraSaveTest, AVideoIsAnAviNamedAsAskedAndEveryFileIsWrittenAFrameAtATime)
{
    // 13 bytes are the eleven characters, the written zero and the literal's own terminator. The
    // name must end at the first zero, and its slash has to become an underscore, since it would
    // otherwise name a folder.
    camera->set_memory_content(REG_USER_NAME, QByteArray("Bench/right\0", 13));
    const QString path = sd() + QStringLiteral("/video");
    struct Row {
        uint32_t flags;
        QString tag, name;
    };
    // (the older camera's videos go to its px_video folder, the newer camera's to the folder asked)
    const QList<Row> rows { { 0x60000000u, QStringLiteral("run"), QStringLiteral("Bench_right_run_000000.avi") },
        { 0x60000000u, QStringLiteral("run"), QStringLiteral("Bench_right_run_000001.avi") },
        { 0x40000000u, {}, QStringLiteral("Bench_right_000000.avi") }, { 0, {}, QStringLiteral("kx_000000.avi") } };
    qsizetype saves = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        ASSERT_EQ(request(row.flags | (30u << 12) | 0x100u | 5u, 5, 3, 42, path, row.tag), 0);
        ASSERT_TRUE(wait_ended(++saves));
        const QJsonObject end = log_of("camera_save_end").last();
        ASSERT_EQ(end.value("outcome").toString(), QStringLiteral("saved"));
        const QJsonArray files = end.value("files").toArray();
        ASSERT_EQ(files.size(), 1);
        const QString name = files.first().toObject().value("name").toString();
        EXPECT_EQ(name, row.name);
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/ffprobe"),
            { "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0",
                *tree->host_path(end.value("path").toString()) + '/' + name });
        ASSERT_TRUE(probe.waitForFinished(30000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        // The codec, the frame size and the frames really decoded. Frames 3 to 42 are 40, so a
        // file with a correct header but missing frames would still fail.
        EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), QStringLiteral("mjpeg,128,16,40"));
    }

    // a CAP onto the medium: the frames' samples, one frame held at a time
    ASSERT_EQ(request(0x100u | 6u, 6, 0, 63, path), 0);
    ASSERT_TRUE(wait_ended(++saves));
    const QJsonObject end = log_of("camera_save_end").last();
    // The newer camera writes into the folder that already holds kx_000000.avi, so the number is
    // taken although the extension differs. The older one uses a separate folder and starts at 0.
    const QString name = end.value("files").toArray().first().toObject().value("name").toString();
    // (the older camera makes a folder of its own for it)
    EXPECT_EQ(name, QStringLiteral("kx_00000%1.cap").arg(older() ? 0 : 1)) << "kx_000000.avi takes the stem";
    // A frame is 128 × 16 samples of two bytes, 4096 bytes, so the file of 64 frames has 262144.
    // The peak may not exceed one frame, and it must be above 0 to show that it was measured at
    // all.
    const qint64 frame_bytes = 128 * 16 * 2;
    EXPECT_EQ(QFileInfo(*tree->host_path(end.value("path").toString()) + '/' + name).size(), 64 * frame_bytes);
    EXPECT_GT(save->peak_bytes_held(), 0);
    EXPECT_LE(save->peak_bytes_held(), frame_bytes) << "the save's frames were gathered, not streamed";
}

// A save onto the medium itself (the newer camera's "dstpath" is the medium's mount folder, the
// older camera names no folder) goes where the explorer lists: a stack into a folder of its own
// under DCIM/100tervk, a video into px_video; each is listed whole with its values, and the
// medium's root keeps nothing. (The files used to land in the root, where nobody lists them.)
TEST_P(CameraSaveTest, ASaveOntoTheMediumGoesWhereTheExplorerListsIt)
{
    ASSERT_TRUE(tree->ready()) << tree->setup_error().toStdString();
    // The listing of a folder: each entry's values by name.
    const auto listed = [&](const QString& folder) {
        uint32_t error = 0;
        const std::optional<QByteArray> document = tree->listing(folder, &error);
        EXPECT_TRUE(document) << folder.toStdString() << " " << error;
        QMap<QString, QMap<QString, QString>> entries;
        QXmlStreamReader xml(document.value_or(QByteArray()));
        // Each child of the root is an entry with its name as an attribute, and the elements below
        // it are its values. The element's own name is stored as "kind". readNextStartElement()
        // returns false at the end of the current element, which is what ends each loop at its own
        // level.
        if (xml.readNextStartElement() && xml.name() == QLatin1StringView("root"))
            while (xml.readNextStartElement()) {
                const QString name = xml.attributes().value(QLatin1StringView("name")).toString();
                QMap<QString, QString>& values = entries[name];
                values.insert(QStringLiteral("kind"), xml.name().toString());
                while (xml.readNextStartElement())
                    values.insert(xml.name().toString(), xml.readElementText());
            }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return entries;
    };
    const QStringList required { "size", "width", "height", "frame_count", "time_stamp", "codec", "metafile_count",
        "start_frame", "end_frame" };

    // A JPEG stack of frames 2..6, tagged "run", then one without a tag.
    ASSERT_EQ(request(0x20000000u | (30u << 12) | 0x100u | 1u, 1, 2, 6, sd(), QStringLiteral("run")), 0);
    ASSERT_TRUE(wait_ended(1));
    ASSERT_EQ(request(0x100u | 2u, 2, 0, 2, sd()), 0);
    ASSERT_TRUE(wait_ended(2));
    // An AVI of frames 0..9.
    ASSERT_EQ(request((30u << 12) | 0x100u | 5u, 5, 0, 9, sd()), 0);
    ASSERT_TRUE(wait_ended(3));
    const QList<QJsonObject> ends = log_of("camera_save_end");
    ASSERT_EQ(ends.size(), 3);
    for (const QJsonObject& end : ends)
        ASSERT_EQ(end.value("outcome").toString(), QStringLiteral("saved")) << QJsonDocument(end).toJson().toStdString();
    const QString stacks = sd() + QStringLiteral("/DCIM/100tervk");
    EXPECT_EQ(ends[0].value("path").toString(), stacks + QStringLiteral("/run0001"));
    EXPECT_EQ(ends[1].value("path").toString(), stacks + QStringLiteral("/save0002"));
    EXPECT_EQ(ends[2].value("path").toString(), sd() + QStringLiteral("/px_video"));

    const auto stack_rows = listed(stacks);
    ASSERT_TRUE(stack_rows.contains("run0001") && stack_rows.contains("save0002")) << stack_rows.keys().join(' ').toStdString();
    const QMap<QString, QString> run = stack_rows.value("run0001");
    for (const QString& element : required)
        EXPECT_FALSE(run.value(element).isEmpty()) << "run0001 lacks " << element.toStdString();
    EXPECT_EQ(run.value("kind"), QStringLiteral("folder"));
    EXPECT_EQ(run.value("codec"), QStringLiteral("JPEG"));
    EXPECT_EQ(run.value("width"), QStringLiteral("128"));
    EXPECT_EQ(run.value("height"), QStringLiteral("16"));
    EXPECT_EQ(run.value("frame_count"), QStringLiteral("5"));
    EXPECT_EQ(run.value("start_frame"), QStringLiteral("2"));
    EXPECT_EQ(run.value("end_frame"), QStringLiteral("6"));
    EXPECT_FALSE(run.contains("incomplete"));
    qint64 bytes = 0;
    const QStringList frames = QDir(*tree->host_path(stacks + "/run0001")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(frames.join(' ').toStdString(), "0000002.jpg 0000003.jpg 0000004.jpg 0000005.jpg 0000006.jpg");
    for (const QString& frame : frames)
        bytes += QFileInfo(*tree->host_path(stacks + "/run0001/" + frame)).size();
    // The listing's size for a stack is the sum of its files, while a video's is the size of its
    // one file.
    EXPECT_EQ(run.value("size"), QString::number(bytes));
    EXPECT_EQ(stack_rows.value("save0002").value("codec"), QStringLiteral("BMP"));
    EXPECT_EQ(stack_rows.value("save0002").value("frame_count"), QStringLiteral("3"));

    const auto video_rows = listed(sd() + QStringLiteral("/px_video"));
    ASSERT_TRUE(video_rows.contains("kx_000000.avi")) << video_rows.keys().join(' ').toStdString();
    const QMap<QString, QString> video = video_rows.value("kx_000000.avi");
    for (const QString& element : required)
        EXPECT_FALSE(video.value(element).isEmpty()) << "the video lacks " << element.toStdString();
    EXPECT_EQ(video.value("codec"), QStringLiteral("AVI"));
    EXPECT_EQ(video.value("frame_count"), QStringLiteral("10"));
    EXPECT_EQ(video.value("size"),
        QString::number(QFileInfo(*tree->host_path(sd() + QStringLiteral("/px_video/kx_000000.avi"))).size()));

    // The next folder name already taken on the medium (a folder the camera did not make): the one
    // after it, and the folder found there keeps nothing of the save.
    ASSERT_TRUE(QDir().mkpath(*tree->host_path(stacks + QStringLiteral("/save0003"))));
    ASSERT_EQ(request(0x100u | 2u, 2, 0, 0, sd()), 0);
    ASSERT_TRUE(wait_ended(4));
    EXPECT_EQ(log_of("camera_save_end").last().value("path").toString().toStdString(),
        QString(stacks + QStringLiteral("/save0004")).toStdString());
    EXPECT_TRUE(QDir(*tree->host_path(stacks + QStringLiteral("/save0003"))).isEmpty());

    // An MP4 (the newer camera's; the older one makes none) goes into px_video too.
    if (!older()) {
        ASSERT_EQ(request(0x100u | 8u, 8, 0, 1, sd()), 0);
        ASSERT_TRUE(wait_ended(5));
        const QJsonObject end = log_of("camera_save_end").last();
        ASSERT_EQ(end.value("outcome").toString(), QStringLiteral("saved"));
        EXPECT_EQ(end.value("path").toString().toStdString(), QString(sd() + QStringLiteral("/px_video")).toStdString());
        const QString name = end.value("files").toArray().first().toObject().value("name").toString();
        EXPECT_TRUE(name.endsWith(QStringLiteral(".mp4"))) << name.toStdString();
        EXPECT_EQ(listed(sd() + QStringLiteral("/px_video")).value(name).value("codec").toStdString(), "MP4")
            << name.toStdString();
    }

    // Nothing of the saves lies in the medium's root.
    EXPECT_EQ(QDir(*tree->host_path(sd())).entryList(QDir::Files | QDir::Hidden), QStringList {});
}

TEST_P(CameraSaveTest, ACancelStopsTheWritingAtTheNextFrame)
{
    // At 100 frames per second the 1000 frames would take ten seconds, so the cancel comes long
    // before the end.
    camera->set_register_quietly(0xE824, 100);
    const QString path = sd() + QStringLiteral("/cancelled");
    ASSERT_EQ(request(0x100u | 5u, 5, 0, 999, path), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC7D0) >= 5u; }, 5000));
    ASSERT_EQ(write(0xC298, 0), 0);
    // Read directly after the cancel, before the event loop runs again, so it is the count the
    // cancel found.
    const uint32_t reported = reg(0xC7D0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == CameraSave::IDLE && !save->running(); }, 3000));
    const QString host = *tree->host_path(log_of("camera_save").last().value("path").toString());
    const QStringList files = QDir(host).entryList({ QStringLiteral("*.avi") }, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    QTest::qWait(300); // long enough for 30 frames more at the save's pace
    // the file, closed at the frame the cancel found, reads as a video of those frames
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/ffprobe"), { "-v", "error", "-count_frames", "-select_streams", "v:0",
                                                       "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0",
                                                       host + '/' + files.first() });
    ASSERT_TRUE(probe.waitForFinished(30000));
    // Output that is not a number becomes 0 and fails the lower limit. The upper limit allows one
    // frame more than reported, for the one being written when the cancel came.
    const int frames = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt();
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, int(reported) + 1) << "still writing after the cancel";
    EXPECT_EQ(log_of("camera_save_end").last().value("outcome").toString(), QStringLiteral("cancelled"));
}

// Runs each test of the fixture once per generation. The string is what SetUp() puts into the
// configuration and what older() compares with, so it must be a generation that parse_config
// accepts.
INSTANTIATE_TEST_SUITE_P(Generations, CameraSaveTest, ::testing::Values("older", "newer"));
