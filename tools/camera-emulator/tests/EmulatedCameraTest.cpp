// The camera model without a network: lock rules, bracketed writes, buffers by selector, the
// heartbeat, the configuration defaults, and the newer camera's lens and video trigger (0xC0D4).
#include "EmulatedCamera.h"
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedLens.h"
#include "VideoTrigger.h"
#include "StandardCamera.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// The spaces only group the digits for the reader.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Sends the text through the real decoder, so its length field must match the payload. In "42 01
// 0082 0008 0001 ..." the command code is 0082, 0008 counts the payload bytes and 0001 is the
// request number.
Command command(const char* datagram)
{
    const Decoded decoded = decode_command(hex(datagram));
    EXPECT_EQ(decoded.error, DecodeError::None);
    return decoded.command;
}

// One older camera with a writable register (0xA000), a read-only one (0xA004) and an 8-byte
// writable buffer (0xF000). Nobody holds control at the start, so each test takes it where it
// needs it.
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

    // Returns only the status: 0 when accepted, otherwise the refusal code.
    uint16_t write(const char* datagram, const Requester& who)
    {
        return camera->handle(command(datagram), who).status;
    }

    Requester host_a { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    // Same address as host_a with another port, to show that the lock tells requesters apart by
    // both.
    Requester host_b { QHostAddress(QStringLiteral("10.77.0.1")), 5830 };
    std::unique_ptr<EmulatedCamera> camera;
};

TEST_F(EmulatedCameraTest, WritesNeedControlOrABracket)
{
    const char* plain = "42 01 0082 0008 0001 0000A000 00000009";
    // Three address and value pairs in one command, 24 (0x18) payload bytes: writing 2 to 0xC58C
    // opens the bracket, 0xA000 gets 10, and writing 0 closes it again.
    const char* bracketed = "42 01 0082 0018 0002 0000C58C 00000002 0000A000 0000000A 0000C58C 00000000";
    const char* take = "42 01 0082 0008 0003 00000A00 00000002";
    const char* release = "42 01 0082 0008 0004 00000A00 00000000";

    // Refused because nobody holds control and the command carries no bracket.
    EXPECT_EQ(write(plain, host_a), 0x8006);
    EXPECT_EQ(write(bracketed, host_a), 0);
    EXPECT_EQ(camera->register_value(0xA000), 10u);
    EXPECT_EQ(write(take, host_a), 0);
    EXPECT_EQ(write(plain, host_a), 0);
    EXPECT_EQ(write(plain, host_b), 0x8006); // another endpoint of the same host is another requester
    EXPECT_EQ(write(take, host_b), 0x8006);
    EXPECT_EQ(write(bracketed, host_b), 0); // a bracket works while someone else holds control
    // Only the holder can release control; the refused attempt leaves it with host_a, whose own
    // release succeeds next.
    EXPECT_EQ(write(release, host_b), 0x8006);
    EXPECT_EQ(write(release, host_a), 0);
    // Control was released just above, yet the answers here are 0x8004 and 0x8003 and not 0x8006:
    // whether the register exists and can be written is decided before the lock is looked at.
    EXPECT_EQ(write("42 01 0082 0008 0005 0000A004 00000001", host_a), 0x8004); // read-only
    EXPECT_EQ(write("42 01 0082 0008 0006 0000ABCD 00000001", host_a), 0x8003); // unknown
}

TEST_F(EmulatedCameraTest, LockRegisterReadsPerRequester)
{
    // The bracket is opened and left open, so the state can be read back afterwards. This needs no
    // control.
    ASSERT_EQ(write("42 01 0082 0008 0001 0000C58C 00000002", host_a), 0);
    const auto read = [this](const Requester& who) {
        return camera->handle(command("42 01 0080 0008 0002 00000A00 0000C58C"), who).payload.toHex();
    };
    // The values come back in the order asked: 0x0A00 is 0 because nobody took control, 0xC58C is
    // 2 for the requester that opened the bracket. The other one reads 0 for both.
    EXPECT_EQ(read(host_a), "0000000000000002");
    EXPECT_EQ(read(host_b), "0000000000000000");
}

TEST_F(EmulatedCameraTest, ReadsSensorCodeAndUnknownRegister)
{
    EXPECT_EQ(camera->handle(command("42 01 0080 0004 0001 0000C064"), host_a).payload.toHex(),
        "4c313343"); // "L13C"
    // One unknown address fails the whole read, even though 0xC064 before it is known.
    const auto unknown = camera->handle(command("42 01 0080 0008 0001 0000C064 0000ABCD"), host_a);
    EXPECT_EQ(unknown.status, 0x8003);
}

TEST_F(EmulatedCameraTest, MemoryIsAddressedBySelector)
{
    // The payload is the selector, two zero bytes and a 16-bit count, here 0x34 = 52. The reply
    // puts four bytes in front of the data, which the checks skip with mid(4).
    const auto boot = camera->handle(command("42 01 0084 0008 0001 0000E948 0000 0034"), host_a);
    EXPECT_EQ(boot.status, 0);
    EXPECT_EQ(boot.payload.size(), 4 + 52);
    EXPECT_TRUE(boot.payload.mid(4).startsWith("Bootloader 1.8.0"));
    const auto sensor = camera->handle(command("42 01 0084 0008 0002 0000E94C 0000 0010"), host_a);
    // The text has 13 characters and is filled with zeros up to the 16 bytes asked for. The
    // explicit size is needed because the literal contains zeros.
    EXPECT_EQ(sensor.payload.mid(4), QByteArray("LUX13HS rev C\0\0\0", 16));
    EXPECT_EQ(camera->register_value(0xE950), 0x03040010u); // no overlap with 0xE94C's 16 bytes
    // A selector is a name and not a position: 0xE94D is not the second byte of 0xE94C's buffer
    // but an unknown selector.
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0003 0000E94D 0000 0004"), host_a).status, 0x8003);
    // The count 0x219 asks for 537 bytes, which is refused as a bad value and not cut short.
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0004 0000E948 0000 0219"), host_a).status, 0x8002);

    // Seven payload bytes: the selector and "xyz". The same command is sent before and after
    // taking control, so the lock alone makes the difference.
    const char* write_mem = "42 01 0086 0007 0005 0000F000 78797A";
    EXPECT_EQ(camera->handle(command(write_mem), host_a).status, 0x8006);
    ASSERT_EQ(write("42 01 0082 0008 0006 00000A00 00000002", host_a), 0);
    const auto written = camera->handle(command(write_mem), host_a);
    EXPECT_EQ(written.status, 0);
    // The reply to a memory write carries the number of bytes written, without the selector.
    EXPECT_EQ(written.payload.toHex(), "00000003");
    // The three bytes replace the configured "abc"; the fourth was zero and stays so.
    EXPECT_EQ(camera->handle(command("42 01 0084 0008 0007 0000F000 0000 0004"), host_a).payload.mid(4),
        QByteArray("xyz\0", 4));
    // The length 0x0D is the selector plus nine data bytes, one more than the buffer's eight.
    EXPECT_EQ(
        camera->handle(command("42 01 0086 000D 0008 0000F000 000102030405060708"), host_a).status, 0x8002);
}

TEST_F(EmulatedCameraTest, HeartbeatDropsControlUnlessTheHolderSpeaks)
{
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    // heartbeat 200 ms at time scale 0.01: 2 ms
    ASSERT_EQ(write("42 01 0082 0008 0001 00000A00 00000002", host_a), 0);
    // 0xC8 is 200 ms, which the time scale turns into 2 ms. The holder sends nothing after this.
    ASSERT_EQ(write("42 01 0082 0008 0002 00000938 000000C8", host_a), 0);
    // Waiting runs the event loop, without which the camera's timer could not fire. The 2000 ms
    // are real time and only an upper limit.
    ASSERT_TRUE(events.wait(2000));
    // The event carries the register and its new value: control has gone back to 0.
    EXPECT_EQ(events.first().at(0).toUInt(), 0x0A00u);
    EXPECT_EQ(events.first().at(1).toUInt(), 0u);
    EXPECT_EQ(camera->register_value(0x0A00), 0u);
    // The former holder is now treated like any other requester without control.
    EXPECT_EQ(write("42 01 0082 0008 0003 0000A000 00000001", host_a), 0x8006);
}

TEST(CameraConfig, RefusesWhatItCannotUse)
{
    // Each text breaks one rule, so a case that gets accepted points at the check that let it
    // pass: no camera at all, an address outside the accepted ones, a MAC of two bytes, a time
    // scale of zero, an unknown fault action, or a lens value of the wrong type.
    const char* cases[] = {
        "not json",
        R"({"cameras": []})",
        R"({"cameras": [{"address": "10.77.1.11"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "sensor": "TOO-LONG"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "mac": "00:11"}]})",
        R"({"time_scale": 0, "cameras": [{"address": "10.77.0.11"}]})",
        R"({"cameras": [{"address": "10.77.0.11", "faults": [{"action": "explode"}]}]})",
        R"({"cameras": [{"address": "10.77.0.11", "lens": {"zoom_divisions": "many"}}]})",
        R"({"cameras": [{"address": "10.77.0.11", "lens": 3}]})",
    };
    for (const char* text : cases) {
        QString error;
        // A refusal needs both halves: no configuration and a message that says why.
        EXPECT_FALSE(parse_config(text, &error)) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(CameraConfig, GenerationDefaults)
{
    QString error;
    // The second camera names no generation, so it also shows that newer is the default.
    const auto config = parse_config(
        R"({"cameras": [{"address": "10.77.0.11", "generation": "older"}, {"address": "10.77.0.12"}]})",
        &error);
    ASSERT_TRUE(config) << error.toStdString();
    const Identity& older = config->cameras.at(0).identity;
    const Identity& newer = config->cameras.at(1).identity;
    EXPECT_EQ(older.generation(), Generation::Older);
    EXPECT_EQ(newer.generation(), Generation::Newer);
    EXPECT_TRUE(older.serial_number.endsWith(QLatin1StringView(".WD")));
    // Neither camera sets a MAC, so the defaults themselves have to differ between the two.
    EXPECT_NE(older.mac, newer.mac);
    // The four characters are packed with the first in the high byte: 41 4C 35 43.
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

// Reads the whole table in a single command. As one unknown address fails the entire read, status
// 0 proves that each of them is served.
TEST(StandardCameraRegisters, EveryCacheTableRegisterIsServed)
{
    QString error;
    const auto config = parse_config(R"({"cameras": [{"address": "10.77.0.12"}]})", &error);
    ASSERT_TRUE(config) << error.toStdString();
    EmulatedCamera camera(config->cameras.first(), 1.0, nullptr);
    // A header whose length field is still 0; the next lines fill in bytes 4 and 5 once the count
    // is known. The 59 registers give 236 bytes, so the field becomes 00 EC.
    QByteArray datagram = QByteArray::fromHex("4201 0080 0000 0001");
    const auto count = static_cast<uint16_t>(std::size(cache_table));
    datagram[4] = static_cast<char>((count * 4) >> 8);
    datagram[5] = static_cast<char>((count * 4) & 0xFF);
    // Appends each address with its high byte first: 0xC020 becomes 00 00 C0 20.
    for (const uint32_t address : cache_table)
        for (int shift = 24; shift >= 0; shift -= 8)
            datagram.append(static_cast<char>((address >> shift) & 0xFF));
    const Decoded decoded = decode_command(datagram);
    ASSERT_EQ(decoded.error, DecodeError::None);
    const auto reply = camera.handle(decoded.command, { QHostAddress(QStringLiteral("10.77.0.1")), 5827 });
    EXPECT_EQ(reply.status, 0);
    // Four bytes per register, so none was left out of the reply.
    EXPECT_EQ(reply.payload.size(), count * 4);
}

TEST(StandardCameraRegisters, SensorLimitsAndMemoryByGeneration)
{
    QString error;
    const auto config = parse_config(
        R"({"cameras": [{"address": "10.77.0.11", "generation": "older"}, {"address": "10.77.0.12"}]})", &error);
    ASSERT_TRUE(config) << error.toStdString();
    // Both cameras come from one configuration and are read directly, without commands or control.
    EmulatedCamera older(config->cameras.at(0), 1.0, nullptr);
    EmulatedCamera newer(config->cameras.at(1), 1.0, nullptr);
    struct Row {
        uint32_t address;
        uint32_t older;
        uint32_t newer;
    };
    // Rows with two equal values hold for both generations. 0xC7CC reads 0 on the older camera,
    // which means it is present there and not refused as unknown.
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
        // An empty optional equals no number, so a register the camera lacks fails here as well,
        // even where 0 is expected.
        EXPECT_EQ(older.register_value(row.address), row.older) << std::hex << row.address;
        EXPECT_EQ(newer.register_value(row.address), row.newer) << std::hex << row.address;
    }
}

} // namespace

namespace {

// The lens of a newer camera: its documents as the camera serves them, its commands and what it
// refuses, the event after each accepted command, and none of it on the older generation.
class EmulatedLensTest : public ::testing::Test {
protected:
    // A null pointer leaves the key out and gives the default lens, while the text "null" writes a
    // JSON null and gives a camera without a lens. Only the newer camera gets an EmulatedLens.
    void make(const char* lens_json)
    {
        const QByteArray json = QByteArray(R"({"cameras": [{"address": "10.77.0.11", "generation": "older"},
            {"address": "10.77.0.12")") + (lens_json ? QByteArray(", \"lens\": ") + lens_json : QByteArray()) + "}]}";
        QString error;
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        ASSERT_TRUE(log_dir.isValid());
        // The log has to be open before the lens is built, as the lens is given a reference to it
        // and records its commands there.
        ASSERT_TRUE(log.open(log_dir.filePath(QStringLiteral("log.jsonl")), &error)) << error.toStdString();
        older = std::make_unique<EmulatedCamera>(config->cameras.at(0), 1.0, nullptr);
        newer = std::make_unique<EmulatedCamera>(config->cameras.at(1), 1.0, nullptr);
        QString ignored;
        // The message can be ignored here: parse_config above has already refused a lens it cannot
        // use.
        lens = new EmulatedLens(
            newer.get(), log, LensState::from_config(config->cameras.at(1).lens, &ignored).value_or(LensState {}));
        // Memory writes need control, so without this step every lens command would be refused for
        // the lock.
        ASSERT_EQ(newer->handle(mem(0x0082, 0x0A00, QByteArray::fromHex("00000002")), host).status, 0);
    }

    // Also serves register writes: with code 0x0082 the data is simply the value that follows the
    // address.
    static Command mem(uint16_t code, uint32_t address, const QByteArray& data)
    {
        Command c;
        c.flags = 1;
        c.code = code;
        c.request_id = 1;
        QByteArray bytes(4, '\0');
        qToBigEndian(address, bytes.data());
        c.payload = bytes + data;
        c.length = static_cast<uint16_t>(c.payload.size());
        return c;
    }

    // The tail is two zero bytes and the 16-bit count, so the default of 512 becomes 00 00 02 00.
    EmulatedCamera::Reply read(EmulatedCamera& camera, uint32_t selector, uint16_t count = 512)
    {
        QByteArray tail(4, '\0');
        qToBigEndian(count, tail.data() + 2);
        return camera.handle(mem(0x0084, selector, tail), host);
    }

    // Reads a document as the program would: the text ends at the first zero and everything after
    // it must be zero too. Text that is not JSON yields an empty object, so a comparison with the
    // expected members then fails.
    QJsonObject document(uint32_t selector)
    {
        const EmulatedCamera::Reply reply = read(*newer, selector);
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.payload.size(), 4 + 512);
        const QByteArray data = reply.payload.mid(4);
        const qsizetype end = data.indexOf('\0');
        EXPECT_GT(end, 0);
        EXPECT_EQ(data.mid(end), QByteArray(512 - end, '\0')) << "zero-padded";
        return QJsonDocument::fromJson(data.left(end)).object();
    }

    uint16_t send(const QByteArray& text) { return newer->handle(mem(0x0086, REG_LENS_SETTINGS, text), host).status; }

    // Reads the log file anew on each call, while the log is still open. The empty piece after the
    // last line break parses to an object without a kind and is skipped.
    QList<QJsonObject> lens_lines()
    {
        QFile file(log_dir.filePath(QStringLiteral("log.jsonl")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value(QLatin1StringView("kind")).toString() == QLatin1StringView("lens"))
                lines.append(entry);
        }
        return lines;
    }

    Requester host { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };
    // Members are destroyed in reverse order: the cameras go before the log, and the log before
    // the directory that holds its file.
    QTemporaryDir log_dir;
    CommandLog log;
    std::unique_ptr<EmulatedCamera> older;
    std::unique_ptr<EmulatedCamera> newer;
    EmulatedLens* lens = nullptr;
};

TEST_F(EmulatedLensTest, DefaultLensDocumentsAndNoneOnTheOlderCamera)
{
    make(nullptr);
    const QJsonObject info = document(REG_LENS_INFO);
    // Comparing whole objects also catches an extra or a missing member, not just a wrong value.
    EXPECT_EQ(info, QJsonDocument::fromJson(R"({"connected": true, "powered": true, "talking": true,
        "name": "Zoom 12-32 mm", "focal_len_wide": 12, "focal_len_tele": 32, "zoom_divisions": 64,
        "ez_enable": true})").object());
    const QJsonObject status = document(REG_LENS_STATUS);
    EXPECT_EQ(status, QJsonDocument::fromJson(R"({"connected": true, "powered": true, "talking": true,
        "f_minimum": 2.8, "f_maximum": 22, "f_number": 4, "focus_inf": 0, "focus_near": 1000, "focus_pos": 500,
        "focus_min": 200, "zoom_pos": 0, "focal_len": 12, "manual_focus": false})").object());
    // The older camera answers as for any unknown selector, since no lens was attached to it.
    for (const uint32_t selector : { REG_LENS_INFO, REG_LENS_STATUS, REG_LENS_SETTINGS })
        EXPECT_EQ(read(*older, selector).status, 0x8003) << std::hex << selector;
}

TEST_F(EmulatedLensTest, WithoutALensBothDocumentsSayNotConnected)
{
    make("null");
    const QJsonObject none = QJsonDocument::fromJson(R"({"connected": false})").object();
    EXPECT_EQ(document(REG_LENS_INFO), none);
    EXPECT_EQ(document(REG_LENS_STATUS), none);
    // Even switching on is refused when there is no lens to receive it.
    EXPECT_EQ(send(R"({"power": true})"), 0x8002);
}

TEST_F(EmulatedLensTest, CommandsChangeTheStatusAndAreAnnouncedAfterTheAcknowledge)
{
    // Only the f-number limits are given; the rest keeps its defaults, such as f-number 4, 64 zoom
    // divisions and focus at 500, and the table below counts on them.
    make(R"({"f_minimum": 1.4, "f_maximum": 16})");
    QSignalSpy events(newer.get(), &EmulatedCamera::event_raised);
    struct Row {
        const char* name;
        QByteArray text;
        uint16_t status;
        const char* key;  // status member checked after the command
        double value;
    };
    // The rows build on each other and must keep their order. "zoom while off" expects 63 because
    // "zoom to the end" left it there. Zoom positions run from 0 to 63: a straight line from 12 to
    // 32 mm gives 12 + 20 * 41 / 63 = 25.02 at position 41, shown as 25. The single-precision 1.4
    // lies a little below the configured 1.4 and must still count as the minimum, while 1.3 is
    // refused.
    const Row rows[] = {
        { "not json", "{", 0x8002, "zoom_pos", 0 },
        { "two members", R"({"zoom_enc": 1, "autofocus": true})", 0x8002, "zoom_pos", 0 },
        { "unknown", R"({"iris": 3})", 0x8002, "zoom_pos", 0 },
        { "zoom past the last position", R"({"zoom_enc": 64})", 0x8002, "zoom_pos", 0 },
        { "zoom by a text", R"({"zoom_enc": "3"})", 0x8002, "zoom_pos", 0 },
        { "zoom", R"({"zoom_enc": 41})", 0, "focal_len", 25 },
        { "zoom to the end", R"({"zoom_enc": 63})", 0, "focal_len", 32 },
        { "f-number below the minimum", R"({"f_number": 1.3})", 0x8002, "f_number", 4 },
        { "the table's 2.6 (single precision)", "{\n    \"f_number\": 2.5999999046325684\n}\n", 0, "f_number",
            2.5999999046325684 },
        { "the table's 1.4 at the minimum", R"({"f_number": 1.399999976158142})", 0, "f_number", 1.399999976158142 },
        { "f-number above the maximum", R"({"f_number": 17})", 0x8002, "f_number", 1.399999976158142 },
        { "focus past near", R"({"focus_dist": 1001})", 0x8002, "focus_pos", 500 },
        { "focus", R"({"focus_dist": 20})", 0, "focus_pos", 20 },
        { "autofocus", R"({"autofocus": true})", 0, "focus_pos", 500 },
        { "power off", R"({"power": false})", 0, "talking", 0 },
        { "zoom while off", R"({"zoom_enc": 2})", 0x8002, "zoom_pos", 63 },
        { "power on", R"({"power": true})", 0, "talking", 1 },
    };
    int accepted = 0;
    for (const Row& row : rows) {
        const int events_before = static_cast<int>(events.size());
        EXPECT_EQ(send(row.text), row.status) << row.name;
        EXPECT_EQ(events.size(), events_before) << row.name << ": the event follows the acknowledge";
        // The event is queued while the command is handled and goes out only when the event loop
        // runs, so the reply always comes first. A refused command queues none.
        QCoreApplication::processEvents();
        EXPECT_EQ(events.size(), events_before + (row.status == 0 ? 1 : 0)) << row.name;
        if (row.status == 0) {
            ++accepted;
            EXPECT_EQ(events.last().at(0).toUInt(), REG_LENS_STATUS);
        }
        const QJsonValue shown = document(REG_LENS_STATUS).value(QLatin1StringView(row.key));
        // Booleans are turned into 0 or 1 so that one numeric column can hold the expectation for
        // every row.
        EXPECT_EQ(shown.isBool() ? double(shown.toBool()) : shown.toDouble(), row.value) << row.name;
    }
    const QList<QJsonObject> lines = lens_lines();
    // Refused commands are logged too, marked by a "refused" member. The file is read before the
    // commands further down, which would add lines: 17 here, 8 of them accepted.
    EXPECT_EQ(lines.size(), static_cast<qsizetype>(std::size(rows)));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QJsonObject& e) { return !e.contains("refused"); }),
        accepted);

    // In manual focus a focus command is refused and autofocus is accepted without moving.
    QString error;
    // Manual focus is set from the camera's side, through change(), and not by a command to the
    // settings selector. The last row left the power on, so it is the mode alone that refuses the
    // focus command.
    ASSERT_TRUE(lens->change({ { "manual_focus", true } }, &error)) << error.toStdString();
    EXPECT_EQ(send(R"({"focus_dist": 300})"), 0x8002);
    EXPECT_EQ(send(R"({"autofocus": true})"), 0);
    EXPECT_EQ(document(REG_LENS_STATUS).value(QLatin1StringView("focus_pos")).toInt(), 500);
}

TEST_F(EmulatedLensTest, TheCamerasOwnChangesAndRawTexts)
{
    make(nullptr);
    QSignalSpy events(newer.get(), &EmulatedCamera::event_raised);
    QString error;
    // Two members in one change raise a single event, and it is there as soon as change() returns:
    // no command is waiting for its reply, so nothing is queued.
    ASSERT_TRUE(lens->change({ { "zoom_pos", 41 }, { "name", "Prime" } }, &error)) << error.toStdString();
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(document(REG_LENS_STATUS).value(QLatin1StringView("focal_len")).toInt(), 25);
    EXPECT_EQ(document(REG_LENS_INFO).value(QLatin1StringView("name")).toString(), QStringLiteral("Prime"));
    // A raw text takes the place of the generated document, even when it is not valid JSON. It is
    // therefore read with read(), as document() would try to parse it. Null brings the generated
    // document back.
    ASSERT_TRUE(lens->change({ { "status_text", "{" } }, &error));
    EXPECT_EQ(read(*newer, REG_LENS_STATUS).payload.mid(4), QByteArray("{") + QByteArray(511, '\0'));
    ASSERT_TRUE(lens->change({ { "status_text", QJsonValue::Null } }, &error));
    EXPECT_TRUE(document(REG_LENS_STATUS).value(QLatin1StringView("connected")).toBool());
    // A value of the wrong type and an unknown member are both refused by the return value, with
    // the reason in error.
    EXPECT_FALSE(lens->change({ { "zoom_pos", "far" } }, &error));
    EXPECT_FALSE(lens->change({ { "aperture", 3 } }, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

// The video trigger of a newer camera: its document as the camera serves it, writes merged key by
// key, every kind of refusal leaving the document as it was, the camera's own change with its
// event, and a picture change by control.
class VideoTriggerTest : public EmulatedLensTest {
protected:
    // Does what make() does, with a video trigger in place of the lens, so the inherited lens
    // pointer stays null and the lens commands have no use here. The registers 0xD300 and 0xD304
    // set a picture of 640 by 480, against which the regions below are checked.
    void make_vt(const char* vt_json)
    {
        const QByteArray json = QByteArray(R"({"cameras": [{"address": "10.77.0.11", "generation": "older"},
            {"address": "10.77.0.12", "registers": {"0xD300": 640, "0xD304": 480})")
            + (vt_json ? QByteArray(", \"video_trigger\": ") + vt_json : QByteArray()) + "}]}";
        QString error;
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        ASSERT_TRUE(log_dir.isValid());
        ASSERT_TRUE(log.open(log_dir.filePath(QStringLiteral("log.jsonl")), &error)) << error.toStdString();
        older = std::make_unique<EmulatedCamera>(config->cameras.at(0), 1.0, nullptr);
        newer = std::make_unique<EmulatedCamera>(config->cameras.at(1), 1.0, nullptr);
        QString ignored;
        vt = new EmulatedVideoTrigger(newer.get(), log,
            VideoTriggerSettings::from_config(config->cameras.at(1).video_trigger, &ignored).value_or(VideoTriggerSettings {}));
        ASSERT_EQ(newer->handle(mem(0x0082, 0x0A00, QByteArray::fromHex("00000002")), host).status, 0);
    }

    uint16_t write(const QByteArray& text) { return newer->handle(mem(0x0086, REG_VTRIG_SETTINGS, text), host).status; }

    // Like lens_lines, for any kind of entry: accepted writes, refusals and marks each have their
    // own.
    QList<QJsonObject> lines(const char* kind)
    {
        QFile file(log_dir.filePath(QStringLiteral("log.jsonl")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> found;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value(QLatin1StringView("kind")).toString() == QLatin1StringView(kind))
                found.append(entry);
        }
        return found;
    }

    EmulatedVideoTrigger* vt = nullptr;
};

// The default region has no size, although a write that sets roi_width to 0 is refused further
// down.
const char* const kDefaultVt = R"({"control": 0, "area_thresh": 50, "pix_thresh": 50, "interval": 16,
    "roi_x": 0, "roi_y": 0, "roi_width": 0, "roi_height": 0})";

TEST_F(VideoTriggerTest, DefaultDocumentConfigurationAndNoneOnTheOlderCamera)
{
    make_vt(nullptr);
    EXPECT_EQ(document(REG_VTRIG_SETTINGS), QJsonDocument::fromJson(kDefaultVt).object());
    EXPECT_EQ(read(*older, REG_VTRIG_SETTINGS).status, 0x8003);
    // Control was taken on the newer camera only, so this also shows that an unknown selector is
    // reported ahead of the missing control.
    EXPECT_EQ(older->handle(mem(0x0086, REG_VTRIG_SETTINGS, "{\"control\": 1}"), host).status, 0x8003);

    QString error;
    // Only two members are configured; the others come from the defaults.
    EXPECT_EQ(VideoTriggerSettings::from_config(QJsonDocument::fromJson(R"({"control": 3, "interval": 4})").object(),
                  &error)
                  ->document()
                  .value("interval"),
        4);
    // Anything but an object is refused, and so is an unknown key.
    EXPECT_FALSE(VideoTriggerSettings::from_config(QJsonValue(3), &error));
    EXPECT_FALSE(VideoTriggerSettings::from_config(QJsonDocument::fromJson(R"({"colour": 1})").object(), &error));
}

TEST_F(VideoTriggerTest, WritesMergeAndRefusalsChangeNothing)
{
    make_vt(nullptr);
    // indented, as the program writes it, and padded with zeros as a memory write may be
    EXPECT_EQ(write(QByteArray("{\n    \"control\": 3,\n    \"roi_height\": 200,\n    \"roi_width\": 300,\n"
                               "    \"roi_x\": 10,\n    \"roi_y\": 20\n}\n")
                  + QByteArray(3, '\0')),
        0);
    // A write with a single key must leave the region and control from the first write alone.
    EXPECT_EQ(write(R"({"area_thresh": 20})"), 0);
    QJsonObject expected = QJsonDocument::fromJson(kDefaultVt).object();
    // The defaults overlaid with both writes; pix_thresh and interval were never sent and keep 50
    // and 16.
    for (const auto& [key, value] : { std::pair { "control", 3 }, std::pair { "roi_x", 10 }, std::pair { "roi_y", 20 },
             std::pair { "roi_width", 300 }, std::pair { "roi_height", 200 }, std::pair { "area_thresh", 20 } })
        expected.insert(QLatin1StringView(key), value);
    EXPECT_EQ(document(REG_VTRIG_SETTINGS), expected);
    const QList<QJsonObject> written = lines("vt_settings");
    ASSERT_EQ(written.size(), 2);
    // The log entry separates what was sent from the document that results: here one key against
    // all eight.
    EXPECT_EQ(written.at(1).value("written").toObject(), QJsonDocument::fromJson(R"({"area_thresh": 20})").object());
    EXPECT_EQ(written.at(1).value("document").toObject(), expected);

    // The regions fail for different reasons: 600 + 50 = 650 is past the width of 640, 300 + 181 =
    // 481 is past the height of 480, and 400 x 400 = 160000 fits the picture but exceeds 131072
    // pixels. A valid control next to an unknown key is refused with it, so a write counts as a
    // whole or not at all.
    const char* refused[] = {
        R"({"colour": 1})", R"({"control": 2})", R"({"control": "3"})", R"({"area_thresh": 0})",
        R"({"pix_thresh": 101})", R"({"pix_thresh": 5.5})", R"({"interval": 65536})", R"({"interval": -1})",
        R"({"roi_x": -1})", R"({"roi_width": 0})", R"({"roi_x": 600, "roi_width": 50})",
        R"({"roi_y": 300, "roi_height": 181})", R"({"roi_x": 0, "roi_y": 0, "roi_width": 400, "roi_height": 400})",
        R"({"control": 1, "colour": 1})", R"({"control": 1)", R"([1, 2])", "   ",
    };
    for (const char* text : refused) {
        // The document is compared after each text, so a partial change is blamed on the write
        // that caused it.
        EXPECT_EQ(write(text), 0x8002) << text;
        EXPECT_EQ(document(REG_VTRIG_SETTINGS), expected) << text;
    }
    // Still the two accepted writes; each refusal has its own entry under another kind.
    EXPECT_EQ(lines("vt_settings").size(), 2);
    EXPECT_EQ(lines("vt_refused").size(), static_cast<qsizetype>(std::size(refused)));
    // at the edge: one row past 131072 pixels, then exactly 131072
    EXPECT_EQ(write(R"({"roi_x": 0, "roi_y": 0, "roi_width": 640, "roi_height": 205})"), 0x8002);
    EXPECT_EQ(write(R"({"roi_x": 0, "roi_y": 0, "roi_width": 512, "roi_height": 256})"), 0);
}

TEST_F(VideoTriggerTest, CameraChangeAnnouncedAndPictureChangeByControl)
{
    make_vt(R"({"control": 1})");
    QSignalSpy events(newer.get(), &EmulatedCamera::event_raised);
    QString error;
    // A refused change of the camera's own must stay silent, so the event counted below belongs to
    // the accepted one.
    EXPECT_FALSE(vt->change({ { "interval", "x" } }, &error));
    EXPECT_EQ(events.count(), 0);
    ASSERT_TRUE(vt->change({ { "pix_thresh", 5 }, { "roi_x", 8 }, { "roi_y", 8 }, { "roi_width", 64 }, { "roi_height", 48 } },
        &error))
        << error.toStdString();
    // Five members changed together are announced once, naming the selector to read again.
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events.at(0).at(0).toUInt(), REG_VTRIG_SETTINGS);
    EXPECT_EQ(document(REG_VTRIG_SETTINGS).value("pix_thresh").toInt(), 5);
    EXPECT_EQ(document(REG_VTRIG_SETTINGS).value("roi_width").toInt(), 64);

    // With control 1 a picture change answers "mark" and writes one log entry. With 0 or 3 it
    // answers "none" and writes nothing, which is why the count at the end is still 1.
    EXPECT_EQ(vt->picture_change(), QStringLiteral("mark"));
    EXPECT_EQ(lines("vt_mark").size(), 1);
    ASSERT_TRUE(vt->change({ { "control", 0 } }, &error));
    EXPECT_EQ(vt->picture_change(), QStringLiteral("none"));
    ASSERT_TRUE(vt->change({ { "control", 3 } }, &error));
    EXPECT_EQ(vt->picture_change(), QStringLiteral("none")) << "not armed";
    EXPECT_EQ(lines("vt_mark").size(), 1);
}

} // namespace
