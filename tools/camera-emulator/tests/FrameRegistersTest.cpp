// The registers around a save transfer, with a camera and its stream engine (not started: no
// sockets): the per-frame record registers (0xC304/0xC104, 0xC7D4), the comment buffer 0xC2BC, the
// JPEG quality 0xC0AC and the refused save format. Apart from the format readers' tests, which run
// outside programs: ThreadSanitizer loses track of this program's locks after a fork in a threaded
// process, and the stream engine's worker threads would then be reported as racing.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FrameRecordRegisters.h"
#include "RecordingMemory.h"
#include "RecordedCapture.h"
#include "StreamEngine.h"
#include "TransferEncoders.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

using namespace emu;

namespace {
// The registers, with a camera and its stream engine (not started: no sockets).
class FrameRegistersTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        QString error;
        const auto config = parse_config(QByteArray(R"({"cameras": [{"address": "10.77.0.12", "generation": ")")
                + GetParam() + R"(", "registers": {"0xD300": 64, "0xD304": 48}}]})",
            &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        engine = std::make_unique<StreamEngine>(camera.get(), log, qMakePair(QHostAddress(), 0), QJsonObject {}, nullptr);
        memory = new RecordingMemory(camera.get(), log);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }

    // One acknowledged command with its payload: a word or two, then bytes.
    uint16_t send(uint16_t code, uint32_t first, std::optional<uint32_t> second, const QByteArray& bytes = {})
    {
        Command command;
        command.code = code;
        command.flags = 1;
        command.request_id = ++id;
        command.payload.resize(second ? 8 : 4);
        qToBigEndian<uint32_t>(first, command.payload.data());
        if (second)
            qToBigEndian<uint32_t>(*second, command.payload.data() + 4);
        command.payload += bytes;
        command.length = static_cast<uint16_t>(command.payload.size());
        return camera->handle(command, host).status;
    }

    uint16_t write(uint32_t address, uint32_t value) { return send(0x0082, address, value); }
    uint16_t write_memory(uint32_t selector, const QByteArray& data) { return send(0x0086, selector, {}, data); }

    bool older() const { return QByteArray(GetParam()) == "older"; }

    CommandLog log;
    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
    std::unique_ptr<StreamEngine> engine;
    RecordingMemory* memory = nullptr; // the camera's child
    uint16_t id = 0;
};

TEST_P(FrameRegistersTest, RecordsOneFrameAtATime)
{
    const int record = older() ? 32 : 64;
    ASSERT_EQ(write(REG_ACTIVE_FRAME_NUM, 17), 0);
    const QByteArray block = camera->memory_content(REG_FRAME_METADATA).value_or(QByteArray());
    ASSERT_EQ(block.size(), record);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(block.constData() + 12), 17u); // little-endian on both generations
    EXPECT_EQ(write(REG_ACTIVE_FRAME_NUM, 99999), 0); // outside the recording: a record of zeros
    EXPECT_EQ(camera->memory_content(REG_FRAME_METADATA), QByteArray(record, '\0'));

    if (older()) {
        EXPECT_EQ(write(REG_FRAME_PFMD, 17), 0x8003); // the older generation has no 0xC7D4
    } else {
        ASSERT_EQ(write(REG_FRAME_PFMD, 18), 0);
        const QByteArray pfmd = camera->memory_content(REG_FRAME_PFMD).value_or(QByteArray());
        ASSERT_EQ(pfmd.size(), 64);
        EXPECT_EQ(qFromLittleEndian<uint32_t>(pfmd.constData() + 12), 18u);
    }
}

TEST_P(FrameRegistersTest, QualityCommentAndSaveFormat)
{
    const struct {
        uint32_t written;
        uint32_t stored;
    } qualities[] = { { 10, 25 }, { 24, 25 }, { 25, 25 }, { 80, 80 }, { 100, 100 }, { 101, 100 }, { 0xFFFFFFFF, 100 } };
    for (const auto& row : qualities) {
        EXPECT_EQ(write(REG_JPEG_QUALITY, row.written), 0);
        EXPECT_EQ(camera->register_value(REG_JPEG_QUALITY), row.stored) << row.written;
    }
    EXPECT_TRUE(camera->change_register(REG_JPEG_QUALITY, 10)); // the camera's own change is not clamped
    EXPECT_EQ(camera->register_value(REG_JPEG_QUALITY), 10u);

    const QByteArray comment(121, 'c');
    EXPECT_EQ(write_memory(REG_CAPTURE_COMMENT, comment), 0);
    EXPECT_EQ(camera->memory_content(REG_CAPTURE_COMMENT), comment);

    for (const uint32_t format : { 1u, 2u, 3u, 4u, 9u, 11u, 0x80000003u }) {
        ASSERT_EQ(write(0xC294, format), 0);
        // the older generation sends no planar frames
        const bool refused = older() && format == 9u;
        EXPECT_EQ(write(0xD314, 3), refused ? 0x8002 : 0) << format;
        EXPECT_EQ(write(0xD314, 0), 0);
    }
    for (const uint32_t format : { 5u, 10u, 0x80000004u }) {
        ASSERT_EQ(write(0xC294, format), 0);
        EXPECT_EQ(write(0xD314, 3), 0x8002) << format;
        EXPECT_EQ(camera->register_value(0xD314), 0u);
        EXPECT_EQ(write(0xD314, 2), 0) << format; // playback is JPEG whatever the format
        EXPECT_EQ(write(0xD314, 0), 0);
    }
}

TEST_P(FrameRegistersTest, TheCommentGoesIntoTheNextCaptureRecord)
{
    memory->add(Partition { 30, 10, false, QDateTime::currentDateTimeUtc() });
    const struct {
        QByteArray written;
        QByteArray field;
    } rows[] = {
        { "Bridge test, run 4", QByteArray("Bridge test, run 4").leftJustified(64, '\0') },
        { QByteArray(121, 'x'), QByteArray(64, 'x') }, // full: no terminating zero
        { QByteArray("short") + QByteArray(10, '\0') + "hidden", QByteArray("short").leftJustified(64, '\0') },
    };
    for (const auto& row : rows) {
        ASSERT_EQ(write_memory(REG_CAPTURE_COMMENT, row.written), 0);
        ASSERT_EQ(write(RecordingMemory::REG_ACTIVE_METADATA, 0), 0);
        const QByteArray record = camera->memory_content(RecordingMemory::REG_ACTIVE_METADATA).value_or(QByteArray());
        ASSERT_EQ(record.size(), 648);
        EXPECT_EQ(record.mid(352, 64), row.field);
    }
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, FrameRegistersTest, ::testing::Values("older", "newer"));

} // namespace
