// The camera model without a network: lock rules, bracketed writes, buffers by selector, the
// heartbeat and the configuration defaults.
#include "EmulatedCamera.h"
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "StandardCamera.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace emu;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

Command command(const char* datagram)
{
    const Decoded decoded = decode_command(hex(datagram));
    EXPECT_EQ(decoded.error, DecodeError::None);
    return decoded.command;
}

class EmulatedCameraTest : public ::testing::Test {
protected:
    EmulatedCameraTest()
    {
        QString error;
        const auto config = parse_config(R"({"time_scale": 0.01, "cameras": [
            {"address": "10.77.0.11", "generation": "older",
             "registers": {"0xA000": 5, "0xA004": {"value": 7, "access": "ro"}},
             "buffers": [{"selector": "0xF000", "size": 8, "writable": true, "text": "abc"}]}]})",
            &error);
        EXPECT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), config->time_scale, nullptr);
    }

    uint16_t write(const char* datagram, const Requester& who)
    {
        return camera->handle(command(datagram), who).status;
    }

    Requester host_a { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    Requester host_b { QHostAddress(QStringLiteral("10.77.0.1")), 5830 };
    std::unique_ptr<EmulatedCamera> camera;
};

TEST_F(EmulatedCameraTest, WritesNeedControlOrABracket)
{
    const char* plain = "42 01 0082 0008 0001 0000A000 00000009";
    const char* bracketed = "42 01 0082 0018 0002 0000C58C 00000002 0000A000 0000000A 0000C58C 00000000";
    const char* take = "42 01 0082 0008 0003 00000A00 00000002";
    const char* release = "42 01 0082 0008 0004 00000A00 00000000";

    EXPECT_EQ(write(plain, host_a), 0x8006);
    EXPECT_EQ(write(bracketed, host_a), 0);
    EXPECT_EQ(camera->register_value(0xA000), 10u);
    EXPECT_EQ(write(take, host_a), 0);
    EXPECT_EQ(write(plain, host_a), 0);
    EXPECT_EQ(write(plain, host_b), 0x8006); // another endpoint of the same host is another requester
    EXPECT_EQ(write(take, host_b), 0x8006);
    EXPECT_EQ(write(bracketed, host_b), 0); // a bracket works while someone else holds control
    EXPECT_EQ(write(release, host_b), 0x8006);
    EXPECT_EQ(write(release, host_a), 0);
    EXPECT_EQ(write("42 01 0082 0008 0005 0000A004 00000001", host_a), 0x8004); // read-only
    EXPECT_EQ(write("42 01 0082 0008 0006 0000ABCD 00000001", host_a), 0x8003); // unknown
}

TEST_F(EmulatedCameraTest, LockRegisterReadsPerRequester)
{
    ASSERT_EQ(write("42 01 0082 0008 0001 0000C58C 00000002", host_a), 0);
    const auto read = [this](const Requester& who) {
        return camera->handle(command("42 01 0080 0008 0002 00000A00 0000C58C"), who).payload.toHex();
    };
    EXPECT_EQ(read(host_a), "0000000000000002");
    EXPECT_EQ(read(host_b), "0000000000000000");
}

TEST_F(EmulatedCameraTest, ReadsSensorCodeAndUnknownRegister)
{
    EXPECT_EQ(camera->handle(command("42 01 0080 0004 0001 0000C064"), host_a).payload.toHex(),
        "4c313343"); // "L13C"
    const auto unknown = camera->handle(command("42 01 0080 0008 0001 0000C064 0000ABCD"), host_a);
    EXPECT_EQ(unknown.status, 0x8003);
}

TEST_F(EmulatedCameraTest, MemoryIsAddressedBySelector)
{
    const auto boot = camera->handle(command("42 01 0084 0008 0001 0000E948 0000 0034"), host_a);
    EXPECT_EQ(boot.status, 0);
    EXPECT_EQ(boot.payload.size(), 4 + 52);
    EXPECT_TRUE(boot.payload.mid(4).startsWith("Bootloader 1.8.0"));
    const auto sensor = camera->handle(command("42 01 0084 0008 0002 0000E94C 0000 0010"), host_a);
    EXPECT_EQ(sensor.payload.mid(4), QByteArray("LUX13HS rev C\0\0\0", 16));
    EXPECT_EQ(camera->register_value(0xE950), 0x03040010u); // no overlap with 0xE94C's 16 bytes
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0003 0000E94D 0000 0004"), host_a).status, 0x8003);
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0004 0000E948 0000 0219"), host_a).status, 0x8002);

    const char* write_mem = "42 01 0086 0007 0005 0000F000 78797A";
    EXPECT_EQ(camera->handle(command(write_mem), host_a).status, 0x8006);
    ASSERT_EQ(write("42 01 0082 0008 0006 00000A00 00000002", host_a), 0);
    const auto written = camera->handle(command(write_mem), host_a);
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(written.payload.toHex(), "00000003");
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0007 0000F000 0000 0004"), host_a).payload.mid(4),
        QByteArray("xyz\0", 4));
    EXPECT_EQ(
        camera->handle(command("42 01 0086 000D 0008 0000F000 000102030405060708"), host_a).status, 0x8002);
}

TEST_F(EmulatedCameraTest, HeartbeatDropsControlUnlessTheHolderSpeaks)
{
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    // heartbeat 200 ms at time scale 0.01: 2 ms
    ASSERT_EQ(write("42 01 0082 0008 0001 00000A00 00000002", host_a), 0);
    ASSERT_EQ(write("42 01 0082 0008 0002 00000938 000000C8", host_a), 0);
    ASSERT_TRUE(events.wait(2000));
    EXPECT_EQ(events.first().at(0).toUInt(), 0x0A00u);
    EXPECT_EQ(events.first().at(1).toUInt(), 0u);
    EXPECT_EQ(camera->register_value(0x0A00), 0u);
    EXPECT_EQ(write("42 01 0082 0008 0003 0000A000 00000001", host_a), 0x8006);
}

TEST(CameraConfig, RefusesWhatItCannotUse)
{
    const char* cases[] = {
        "not json",
        R"({"cameras": []})",
        R"({"cameras": [{"address": "10.77.1.11"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "sensor": "TOO-LONG"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "mac": "00:11"}]})",
        R"({"time_scale": 0, "cameras": [{"address": "10.77.0.11"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "faults": [{"action": "explode"}]}]})",
    };
    for (const char* text : cases) {
        QString error;
        EXPECT_FALSE(parse_config(text, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(CameraConfig, GenerationDefaults)
{
    QString error;
    const auto config = parse_config(
        R"({"cameras": [{"address": "10.77.0.11", "generation": "older"}, {"address": "10.77.0.12"}]})",
        &error);
    ASSERT_TRUE(config) << error.toStdString();
    const Identity& older = config->cameras.at(0).identity;
    const Identity& newer = config->cameras.at(1).identity;
    EXPECT_EQ(older.generation(), Generation::Older);
    EXPECT_EQ(newer.generation(), Generation::Newer);
    EXPECT_TRUE(older.serial_number.endsWith(QLatin1StringView(".WD")));
    EXPECT_NE(older.mac, newer.mac);
    EXPECT_EQ(sensor_code_value(config->cameras.at(1).sensor_code), 0x414C3543u); // "AL5C"
}

} // namespace

namespace {

// The registers of the program's register-cache table.
constexpr uint32_t cache_table[] = { 0xC020, 0xC034, 0xC038, 0xE914, 0xC028, 0xE824, 0xC094, 0xD304, 0xC290, 0xC7B0,
    0xC7B4, 0xE830, 0xE838, 0xE83C, 0xE81C, 0xE820, 0xC100, 0xC2B8, 0xC2B4, 0xE82C, 0xD314, 0xA028, 0xC080, 0xD300,
    0xA050, 0xC248, 0xC0F8, 0xC590, 0xC240, 0xC204, 0xB800, 0xB804, 0xB814, 0xB818, 0xB824, 0xC298, 0xC380, 0x0044,
    0x0088, 0xA004, 0xC0F0, 0x0000, 0x0008, 0x000C, 0x00A8, 0x0048, 0xC014, 0xC018, 0xC058, 0x0068, 0xA024, 0xC064,
    0xA020, 0x00D8, 0xC7C4, 0x0034, 0x0200, 0x0400, 0xC7CC };

TEST(StandardCameraRegisters, EveryCacheTableRegisterIsServed)
{
    QString error;
    const auto config = parse_config(R"({"cameras": [{"address": "10.77.0.12"}]})", &error);
    ASSERT_TRUE(config) << error.toStdString();
    EmulatedCamera camera(config->cameras.first(), 1.0, nullptr);
    QByteArray datagram = QByteArray::fromHex("4201 0080 0000 0001");
    const auto count = static_cast<uint16_t>(std::size(cache_table));
    datagram[4] = static_cast<char>((count * 4) >> 8);
    datagram[5] = static_cast<char>((count * 4) & 0xFF);
    for (const uint32_t address : cache_table)
        for (int shift = 24; shift >= 0; shift -= 8)
            datagram.append(static_cast<char>((address >> shift) & 0xFF));
    const Decoded decoded = decode_command(datagram);
    ASSERT_EQ(decoded.error, DecodeError::None);
    const auto reply = camera.handle(decoded.command, { QHostAddress(QStringLiteral("10.77.0.1")), 5827 });
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.payload.size(), count * 4);
}

TEST(StandardCameraRegisters, SensorLimitsAndMemoryByGeneration)
{
    QString error;
    const auto config = parse_config(
        R"({"cameras": [{"address": "10.77.0.11", "generation": "older"}, {"address": "10.77.0.12"}]})", &error);
    ASSERT_TRUE(config) << error.toStdString();
    EmulatedCamera older(config->cameras.at(0), 1.0, nullptr);
    EmulatedCamera newer(config->cameras.at(1), 1.0, nullptr);
    struct Row {
        uint32_t address;
        uint32_t older;
        uint32_t newer;
    };
    const Row rows[] = {
        { 0xC064, 0x4C313343, 0x414C3543 },  // "L13C", "AL5C"
        { 0xA020, 1280, 2560 },
        { 0xA024, 1024, 2048 },
        { 0xC054, 64, 128 },
        { 0xC058, 8, 16 },
        { 0xE830, 1000, 2000 },
        { 0xE950, 0x03040010, 0x05010020 },
        { 0xC7CC, 0, 0x01000003 },
        { 0xC010, 0x20000000, 0x80000000 },
        { 0xC01C, 0x00010000, 0x00010000 },
        { 0xC020, 3, 0x30 },
        { 0xE838, 41660, 41660 },
        { 0xE83C, 2, 2 },
        { 0xC0F0, 6, 6 },
        { 0xC09C, 100, 100 },
        { 0xC04C, 0, 0 },
        { 0xC050, 10000, 10000 },
        { 0xE84C, 0x101, 0x101 },
        { 0xC24C, 0, 0 },
        { 0xC7B4, 0x1DCD6500, 0x3A386000 },
        { 0xC014, 0x20000000, 0x80000000 },
        { 0xC018, 0, 0 },
        { 0xA030, 32, 128 },
        { 0xC7B0, 0x40000000, 0x40000000 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(older.register_value(row.address), row.older) << std::hex << row.address;
        EXPECT_EQ(newer.register_value(row.address), row.newer) << std::hex << row.address;
    }
}

} // namespace
