// The recording set-up registers: each value's own range, the combination outside a camera hold,
// the repairs at the release, and the refusals while the camera records.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "RecordSettingsRegisters.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace emu;

namespace {

class RecordSettingsTest : public ::testing::TestWithParam<const char*> {
protected:
    RecordSettingsTest()
    {
        QString error;
        const auto config = parse_config(
            QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1"}]})").arg(QLatin1StringView(GetParam())).toUtf8(),
            &error);
        EXPECT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        EXPECT_EQ(write(0x0A00, 2), 0);
    }

    bool older() const { return QByteArray(GetParam()) == "older"; }

    uint16_t write(uint32_t address, uint32_t value)
    {
        QByteArray datagram = QByteArray::fromHex("420100820008");
        ++request_id;
        datagram.append(static_cast<char>(request_id >> 8));
        datagram.append(static_cast<char>(request_id & 0xFF));
        for (const uint32_t word : { address, value })
            for (int shift = 24; shift >= 0; shift -= 8)
                datagram.append(static_cast<char>((word >> shift) & 0xFF));
        const Decoded decoded = decode_command(datagram);
        EXPECT_EQ(decoded.error, DecodeError::None);
        return camera->handle(decoded.command, host).status;
    }

    uint32_t value(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    std::unique_ptr<EmulatedCamera> camera;
    uint16_t request_id = 0;
};

TEST_P(RecordSettingsTest, EachValueWithinItsOwnRange)
{
    const uint32_t max_w = older() ? 1280 : 2560;
    const uint32_t min_h = older() ? 8 : 16;
    struct Row {
        uint32_t address, value;
        uint16_t status;
    };
    const Row rows[] = {
        { 0xD300, max_w - 2, 0x8002 },  // not a multiple of the column step
        { 0xD300, max_w + 4, 0x8002 },
        { 0xD300, 32, 0x8002 },         // below the smallest
        { 0xD300, max_w / 2, 0 },
        { 0xD304, min_h - 2, 0x8002 },
        { 0xD304, min_h, 0 },
        { 0xD304, 3 * min_h + 1, 0x8002 },  // odd height
        { 0xE81C, 6, 0x8002 },          // offset not on the step
        { 0xE81C, max_w / 2, 0 },       // offset + width = largest
        { 0xE81C, max_w / 2 + 4, 0x8002 },  // beyond the largest (outside a hold)
        { 0xE824, 0, 0x8002 },
        { 0xE824, older() ? 1001u : 2001u, 0x8002 },
        { 0xE824, 0x801DF851, 0 },      // 29.97 fps
        { 0xE82C, 1, 0x8002 },          // shorter than 0xE83C
        { 0xE82C, 41661, 0x8002 },      // longer than 0xE838
        { 0xE82C, 33360, 0 },           // 1 000 000 / 29.97 - 6 = 33360.7, truncated
        { 0xE82C, 33361, 0x8002 },
        { 0xE824, 500, 0x8002 },        // the exposure would no longer fit the frame
        { 0xC04C, 2, 0x8002 },
        { 0xC04C, 1, 0 },
        { 0xC050, 7993, 0x8002 },
        { 0xC050, 41660, 0 },
        { 0xC020, 8, 0x8002 },          // no such mode
        { 0xC020, older() ? 3u : 0x23u, 0 },
        { 0xC020, older() ? 0x30u : 3u, 0x8002 },
        { 0xE84C, 0x102, older() ? uint16_t { 0x8002 } : uint16_t { 0 } },
        { 0xE84C, 0x303, 0x8002 },
        { 0xE84C, 0xABCD0101, 0 },      // upper bits kept as written
        { 0xC028, 2, 0x8002 },
        { 0xC028, 1, 0 },
        { 0xC24C, 2, 0x8002 },
        { 0xE838, 1, 0x8004 },          // limits are read-only
        { 0xC058, 0, 0x8004 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(write(row.address, row.value), row.status) << std::hex << row.address << " := " << row.value;
    EXPECT_EQ(value(0xE84C), 0xABCD0101u);
    EXPECT_EQ(value(0xE824), 0x801DF851u);
    EXPECT_EQ(value(0xD300), max_w / 2);
    EXPECT_EQ(value(0xE81C), max_w / 2);
}

TEST_P(RecordSettingsTest, HoldChecksOnlyOwnRangesAndRepairsAtRelease)
{
    const uint32_t max_w = older() ? 1280 : 2560;
    ASSERT_EQ(write(0xD300, max_w / 2), 0);
    ASSERT_EQ(write(0xE81C, max_w / 2), 0);
    ASSERT_EQ(write(0xE824, 50), 0);
    ASSERT_EQ(write(0xE82C, 10000), 0);
    ASSERT_EQ(write(0xC24C, 1), 0);
    EXPECT_EQ(write(0xD300, max_w), 0);  // offset + width beyond the largest: taken during the hold
    EXPECT_EQ(write(0xE824, 1000), 0);   // exposure 10000 longer than the frame: taken as well
    EXPECT_EQ(write(0xE81C, max_w), 0x8002);  // its own range is still checked

    QTemporaryDir dir;
    CommandLog log;
    QString error;
    ASSERT_TRUE(log.open(dir.filePath(QStringLiteral("log.jsonl")), &error));
    RecordSettingsHold hold(camera.get(), log, nullptr);
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(write(0xC24C, 0), 0);
    EXPECT_EQ(events.count(), 0);  // the release is acknowledged before the camera repairs
    QCoreApplication::processEvents();
    ASSERT_EQ(events.count(), 2);
    EXPECT_EQ(events.at(0).at(0).toUInt(), 0xE81Cu);
    EXPECT_EQ(events.at(0).at(1).toUInt(), 0u);
    EXPECT_EQ(events.at(1).at(0).toUInt(), 0xE82Cu);
    EXPECT_EQ(events.at(1).at(1).toUInt(), 994u);  // 1 000 000 / 1000 - 6
    EXPECT_EQ(value(0xE82C), 994u);

    // Losing control during a hold releases it and repairs the same way.
    ASSERT_EQ(write(0xC24C, 1), 0);
    ASSERT_EQ(write(0xE82C, 5000), 0);
    events.clear();
    camera->take_control();
    QCoreApplication::processEvents();
    EXPECT_EQ(value(0xC24C), 0u);
    EXPECT_EQ(value(0xE82C), 994u);
}

TEST_P(RecordSettingsTest, RecordingStatesRefuseSettings)
{
    ASSERT_TRUE(camera->change_register(0xE854, 2));  // armed: exposure and low light still taken
    EXPECT_EQ(write(0xD300, 640), 0x8007);
    EXPECT_EQ(write(0xE824, 100), 0x8007);
    EXPECT_EQ(write(0xC020, older() ? 2u : 0x23u), 0x8007);
    EXPECT_EQ(write(0xE82C, 500), 0);
    EXPECT_EQ(write(0xC04C, 1), 0);
    ASSERT_TRUE(camera->change_register(0xE854, 4));  // triggered: nothing
    EXPECT_EQ(write(0xE82C, 600), 0x8007);
    EXPECT_EQ(write(0xC050, 9000), 0x8007);
    ASSERT_TRUE(camera->change_register(0xE854, 8));
    EXPECT_EQ(write(0xE82C, 600), 0);
}

TEST_P(RecordSettingsTest, PixelCorrectionWithoutCalibrationReadsBitFour)
{
    ASSERT_EQ(write(0xC028, 4), 0);
    EXPECT_EQ(value(0xC028), 4u);
    ASSERT_TRUE(camera->change_register(REG_EMULATOR_PIXEL_CALIBRATED, 0));
    EXPECT_EQ(value(0xC028), 0x14u);
    ASSERT_EQ(write(0xC028, 1), 0);
    EXPECT_EQ(value(0xC028), 1u);
}

INSTANTIATE_TEST_SUITE_P(Generations, RecordSettingsTest, ::testing::Values("older", "newer"));

} // namespace
