// Golden datagrams of the control protocol: every command the program builds, every acknowledge and
// event it reads, and the camera record made from a discovery acknowledge.
#include "ZcpCodec.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

using namespace KX_COMM;
using namespace KX_COMM::ZCP;

namespace {

// Spaces are only there for reading: "42 01" and "4201" give the same two bytes, so each case can
// group its fields as it likes.
QByteArray hex_bytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Copies the four bytes in wire order into the integer, so the number itself depends on the
// machine: key(10, 77, 0, 11) is 0x0B004D0A on a little-endian one. Compare keys with keys, not
// with host-order constants.
uint32_t key(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t bytes[4] = { a, b, c, d };
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

// Puts a datagram into the fixed-size buffer the reading functions take, cutting what does not
// fit. No length goes along, so after a short datagram those functions see whatever zcp_msg starts
// with; the eight-byte discovery case counts on zeros at +44.
zcp_msg block(const QByteArray& bytes)
{
    zcp_msg msg;
    std::memcpy(msg.bytes.data(), bytes.constData(), std::min<std::size_t>(bytes.size(), msg.bytes.size()));
    return msg;
}

struct CommandCase {
    const char* name;
    // Already built when the case is listed, so the test body has only to compare bytes.
    QByteArray built;
    const char* expected_hex;
};

class CommandGolden : public ::testing::TestWithParam<CommandCase> { };

TEST_P(CommandGolden, MatchesTheWire)
{
    // Compared as spaced hex text, so that a failure prints two readable rows of bytes.
    EXPECT_EQ(GetParam().built.toHex(' ').toStdString(),
        hex_bytes(GetParam().expected_hex).toHex(' ').toStdString());
}

const uint8_t test_mac[6] = { 0x00, 0x11, 0x22, 0x33, 0x44, 0x55 };

// Each datagram starts with eight bytes: 42, a flag byte, then command, length and request id as
// 16-bit big-endian numbers. The length counts only what follows: 0x0038 is 56 for ForceIp, whose
// gateway ends at byte 64, and 0x0018 is 24 for the bracketed write's three pairs of address and
// value. Memory writes are not padded, so three data bytes give 4 + 3 = 7.
INSTANTIATE_TEST_SUITE_P(Commands, CommandGolden,
    ::testing::Values(CommandCase { "Discovery", build_discovery(1), "42 11 0002 0000 0001" },
        CommandCase { "ForceIp",
            build_force_ip(
                0x0203, test_mac, key(192, 168, 1, 20), key(255, 255, 255, 0), key(192, 168, 1, 1)),
            "42 11 0004 0038 0203"
            "0000 001122334455 000000000000000000000000" // 8..27: MAC at 10..15
            "C0A80114 000000000000000000000000" // 28: address
            "FFFFFF00 000000000000000000000000" // 44: mask
            "C0A80101" }, // 60: gateway
        CommandCase { "ReadOneRegister", build_read_regs(7, { 0x0A00 }), "42 01 0080 0004 0007 00000A00" },
        CommandCase { "ReadThreeRegisters", build_read_regs(8, { 0x0A00, 0xC58C, 0xE950 }),
            "42 01 0080 000C 0008 00000A00 0000C58C 0000E950" },
        CommandCase { "WriteAcknowledged", build_write_reg(9, 0x0D00, 5, Ack::Required, Bracket::None),
            "42 01 0082 0008 0009 00000D00 00000005" },
        CommandCase { "WriteUnacknowledged",
            build_write_reg(10, 0x0B00, 5829, Ack::NotRequired, Bracket::None),
            "42 00 0082 0008 000A 00000B00 000016C5" },
        CommandCase { "WriteBracketed", build_write_reg(11, 0x0D00, 5, Ack::Required, Bracket::LockRegister),
            "42 01 0082 0018 000B 0000C58C 00000002 00000D00 00000005 0000C58C 00000000" },
        CommandCase {
            "ReadMemory52", build_read_mem(12, 0xE948, 52), "42 01 0084 0008 000C 0000E948 0000 0034" },
        CommandCase {
            "ReadMemory536", build_read_mem(13, 0xE948, 536), "42 01 0084 0008 000D 0000E948 0000 0218" },
        CommandCase { "ReadMemory600IsCut", build_read_mem(14, 0xE948, 600),
            "42 01 0084 0008 000E 0000E948 0000 0218" },
        CommandCase { "WriteMemory3Bytes", build_write_mem(15, 0xF000, QByteArray("abc"), Ack::Required),
            "42 01 0086 0007 000F 0000F000 616263" },
        CommandCase { "WriteMemoryUnacknowledged",
            build_write_mem(16, 0xF000, QByteArray("a"), Ack::NotRequired),
            "42 00 0086 0005 0010 0000F000 61" }),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(ZcpCodec, WriteMemoryIsCutAt536Bytes)
{
    QByteArray data(1000, '\0');
    // A running pattern, repeating after 256 bytes, so that data copied from the wrong offset
    // would not compare equal.
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i);
    const QByteArray bytes = build_write_mem(3, 0xF000, data, Ack::Required);
    // 8 bytes of header, 4 of address and the 536 data bytes that are kept.
    ASSERT_EQ(bytes.size(), 548);
    // The length field must describe the cut data, 4 + 536, and not the 1000 bytes passed in.
    EXPECT_EQ(qFromBigEndian<uint16_t>(bytes.constData() + 4), 540);
    EXPECT_EQ(bytes.mid(12), data.left(536));
}

TEST(ZcpCodec, ReadOfMoreThan135RegistersIsCut)
{
    REG_ADDR_LIST regs;
    for (uint32_t i = 0; i < 140; ++i)
        regs << 0xA000 + 4 * i;
    // 8 bytes of header plus 135 addresses of 4 bytes; all 140 would have made 568.
    EXPECT_EQ(build_read_regs(1, regs).size(), 548);
}

TEST(ZcpCodec, RequestIdStartsAtOneAndWrapsWithoutSkipping)
{
    // next_request_id() advances the counter it is given and returns the new value, so each call
    // depends on the one before. After 65535 the 16-bit counter passes through 0, which is used as
    // an id like any other.
    uint16_t counter = 0;
    EXPECT_EQ(next_request_id(counter), 1);
    counter = 65534;
    EXPECT_EQ(next_request_id(counter), 65535);
    EXPECT_EQ(next_request_id(counter), 0);
    EXPECT_EQ(next_request_id(counter), 1);
}

// ---- received datagrams --------------------------------------------------------------------------

struct ReceivedCase {
    const char* name;
    const char* datagram_hex;
    Received expected;
};

class ReceivedGolden : public ::testing::TestWithParam<ReceivedCase> { };

TEST_P(ReceivedGolden, IsClassified)
{
    // Only the datagram decides the class; the classifier is not told which command was waiting.
    EXPECT_EQ(classify_received(block(hex_bytes(GetParam().datagram_hex))), GetParam().expected);
}

// The acknowledge code decides, not the status: WriteRegAck carries the error 0x8006 and is still
// an Acknowledge. A command code such as 0x0082 is Unexpected, so a datagram echoed back is not
// taken for an answer.
INSTANTIATE_TEST_SUITE_P(Acknowledges, ReceivedGolden,
    ::testing::Values(ReceivedCase { "ForceIpAck", "0000 0005 0000 0004", Received::Acknowledge },
        ReceivedCase { "ReadRegAck", "0000 0081 0004 0007 00000002", Received::Acknowledge },
        ReceivedCase { "WriteRegAck", "8006 0083 0004 0009 00000000", Received::Acknowledge },
        ReceivedCase { "ReadMemAck", "0000 0085 0008 000C 0000E948 41424344", Received::Acknowledge },
        ReceivedCase { "WriteMemAck", "0000 0087 0004 000F 00000003", Received::Acknowledge },
        ReceivedCase { "CommandEchoedBack", "4201 0082 0008 0009 00000D00 00000005", Received::Unexpected },
        ReceivedCase { "Empty", "", Received::Unexpected },
        // a discovery acknowledge is classified by its current address at +44
        ReceivedCase { "DiscoveryWithAddress",
            "0000 0003 00F8 0001 "
            "0000000000000000000000000000000000000000000000000000000000000000000000000000 0A4D000B",
            Received::Discovery },
        ReceivedCase { "DiscoveryWithoutAddress", "0000 0003 00F8 0001", Received::DiscoveryWithoutAddress }),
    [](const ::testing::TestParamInfo<ReceivedCase>& info) { return std::string(info.param.name); });

TEST(ZcpCodec, AcknowledgeHeaderIsBigEndian)
{
    // Values whose two bytes differ, such as 0x8006, would come out as 0x0680 if the byte order
    // were wrong. The id 0xFFFF checks that the full 16-bit range survives.
    const AckHeader header = read_ack_header(block(hex_bytes("8006 0083 0004 FFFF")));
    EXPECT_EQ(header.status, 0x8006);
    EXPECT_EQ(header.ack_code, 0x0083);
    EXPECT_EQ(header.length, 4);
    EXPECT_EQ(header.ack_id, 0xFFFF);
}

struct EventCase {
    const char* name;
    const char* datagram_hex;
    // For the kinds that carry no register change, reg and value are expected to be 0.
    EventKind kind;
    uint32_t reg;
    uint32_t value;
};

class EventGolden : public ::testing::TestWithParam<EventCase> { };

TEST_P(EventGolden, IsParsed)
{
    const Event event = parse_event(block(hex_bytes(GetParam().datagram_hex)));
    EXPECT_EQ(event.kind, GetParam().kind);
    EXPECT_EQ(event.reg, GetParam().reg);
    EXPECT_EQ(event.value, GetParam().value);
}

// A valid event is 28 bytes long: the 8-byte header and the 0x0014 (20) bytes it announces, with
// the register in the 16 bits at +10 and the value in the last four bytes at +24. Registers 0x0A00
// and 0xC58C give ControlLock, while 0xE854 gives Register. WrongLength announces 0x0018 and must
// yield neither register nor value, although both are in the datagram.
INSTANTIATE_TEST_SUITE_P(Events, EventGolden,
    ::testing::Values(
        EventCase { "LockLost", "4200 00C2 0014 0001 0000 0A00 0000 0000 00000000 00000000 00000000",
            EventKind::ControlLock, 0x0A00, 0 },
        EventCase { "LockRegister", "4200 00C2 0014 0002 0000 C58C 0000 0000 00000000 00000000 00000002",
            EventKind::ControlLock, 0xC58C, 2 },
        // the event id is 16 bits wide: register 0xE854 arrives as 0xE854
        EventCase { "RegisterChange", "4200 00C2 0014 0003 0000 E854 0000 0000 00000000 00000000 00000004",
            EventKind::Register, 0xE854, 4 },
        EventCase { "WrongLength",
            "4200 00C2 0018 0004 0000 E854 0000 0000 00000000 00000000 00000004 00000000",
            EventKind::WrongLength, 0, 0 },
        EventCase { "OpeningMessage", "00000000000000000000", EventKind::Empty, 0, 0 },
        EventCase { "NotAnEvent", "0000 0081 0004 0007 00000002", EventKind::Unexpected, 0, 0 }),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// ---- discovery acknowledge to camera record -------------------------------------------------------

QByteArray discovery_ack(const char* serial, const uint8_t ip[4])
{
    // 256 bytes are the 8-byte header plus the 0x00F8 (248) bytes it announces. Starting from
    // zeros terminates every text that is shorter than its field.
    QByteArray ack(256, '\0');
    // Overwrites exactly as many bytes as it is given, so the size stays 256 and later fields keep
    // their offsets.
    auto put
        = [&ack](std::size_t offset, const QByteArray& bytes) { ack.replace(offset, bytes.size(), bytes); };
    put(0, hex_bytes("0000 0003 00F8 0001"));
    put(8, hex_bytes("0001 0002")); // GVCP version 1.2
    put(18, hex_bytes("001C5A00000B")); // MAC
    put(28, hex_bytes("00000006")); // IP configuration: DHCP + persistent
    put(44, QByteArray(reinterpret_cast<const char*>(ip), 4));
    put(60, hex_bytes("FFFFFF00"));
    put(76, hex_bytes("0A4D0001"));
    put(80, QByteArray(32, 'V')); // no terminating zero inside the field
    put(112, "Pyrel WD-4K");
    put(144, "2.7.1");
    put(176, "factory info");
    // The serial field is the 16 bytes from 224 up to the user name at 240. A serial of 16
    // characters therefore has no terminating zero, which the FullField case uses.
    put(224, serial);
    put(240, "left bay");
    return ack;
}

TEST(ZcpCodec, DiscoveryAcknowledgeBecomesTheCameraRecord)
{
    const uint8_t ip[4] = { 10, 77, 0, 11 };
    KX_CAMERA_INFO info;
    // Filled with a non-zero pattern first, so that a field the conversion forgets shows up; on
    // zeroed memory the checks for zero at the end would prove nothing.
    std::memset(&info, 0xAA, sizeof info);
    // ASSERT, because the checks below make sense only for a record that was filled in.
    ASSERT_TRUE(camera_info_from_discovery(block(discovery_ack("21.0042.WD", ip)), 200, info));

    EXPECT_EQ(info.ip_addr, key(10, 77, 0, 11));
    EXPECT_EQ(info.subnet_mask, key(255, 255, 255, 0));
    EXPECT_EQ(info.gateway, key(10, 77, 0, 1));
    // The version keeps its wire bytes just as the addresses do: 00 01 00 02 stands for 1.2.
    EXPECT_EQ(info.spec_version, key(0, 1, 0, 2));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.mac), 6).toHex(), "001c5a00000b");
    EXPECT_EQ(info.ip_config, 6u);
    EXPECT_EQ(QByteArray(info.vendor), QByteArray(31, 'V')); // cut to 31 characters, zero-terminated
    EXPECT_STREQ(info.model, "Pyrel WD-4K");
    EXPECT_STREQ(info.device_version, "2.7.1");
    EXPECT_STREQ(info.manufacturer_info, "factory info");
    EXPECT_STREQ(info.serial_number, "21.0042.WD");
    EXPECT_STREQ(info.user_name, "left bay");
    // The family code is the two characters after the last dot of the serial number, here "WD"
    // from "21.0042.WD". It is compared with an explicit length of 2, so the check needs no
    // terminating zero.
    EXPECT_EQ(QByteArray(info.family_code, 2), "WD");
    // Not part of the datagram: it is the 200 passed as the second argument.
    EXPECT_EQ(info.pkt_delay, 200u);
    // everything the camera list and the window own starts zero
    EXPECT_EQ(info.sensor_version[0], 0);
    EXPECT_EQ(info.bootloader_version[0], 0);
    EXPECT_EQ(info.fpga_version, 0u);
    EXPECT_EQ(info.offline, 0);
    EXPECT_EQ(info.missed_scans, 0u);
    EXPECT_EQ(ZCP::host_address_from_key(info.ip_addr).toString(), "10.77.0.11");
}

struct SerialCase {
    const char* name;
    const char* serial;
    // Whether the conversion accepts the serial number; without a dot there is no family code and
    // it must return false.
    bool usable;
    const char* family;
};

class SerialNumbers : public ::testing::TestWithParam<SerialCase> { };

TEST_P(SerialNumbers, GiveTheFamilyCode)
{
    const uint8_t ip[4] = { 10, 77, 0, 12 };
    KX_CAMERA_INFO info;
    // The record starts uninitialized here, so it is read only in the cases where the conversion
    // reports success.
    EXPECT_EQ(
        camera_info_from_discovery(block(discovery_ack(GetParam().serial, ip)), 0, info), GetParam().usable);
    if (GetParam().usable) {
        // The explicit length matters for "1234.", whose expected family is two zero bytes; taken
        // as a plain C string it would be empty.
        EXPECT_EQ(QByteArray(info.family_code, 2), QByteArray(GetParam().family, 2));
    }
}

// The last dot counts, so "1.2.3.X9" gives "X9". A dot with nothing after it is still usable and
// gives a family of zeros. In FullField the kept text is "123456789012.AB", which loses the C.
INSTANTIATE_TEST_SUITE_P(Discovery, SerialNumbers,
    ::testing::Values(SerialCase { "OneDot", "1234.AL", true, "AL" },
        SerialCase { "SeveralDots", "1.2.3.X9", true, "X9" }, SerialCase { "NoDot", "12345678", false, "" },
        SerialCase { "DotAtTheEnd", "1234.", true, "\0\0" },
        // 16 characters without a zero: only 15 are kept, and the family follows the last kept dot
        SerialCase { "FullField", "123456789012.ABC", true, "AB" }),
    [](const ::testing::TestParamInfo<SerialCase>& info) { return std::string(info.param.name); });

// ---- status names and address keys ----------------------------------------------------------------

TEST(ZcpCodec, StatusNames)
{
    // A code without a name of its own gives GEV_STATUS_UNKNOWN, as 0x8004 does. The last entry
    // makes sure the code is not cut to 16 bits first: 0x18006 would then become 0x8006 and be
    // reported as access denied.
    const std::pair<uint32_t, const char*> cases[]
        = { { 0x0000, "GEV_STATUS_SUCCESS" }, { 0x0100, "GEV_STATUS_PACKET_RESEND" },
              { 0x8001, "GEV_STATUS_NOT_IMPLEMENTED" }, { 0x8002, "GEV_STATUS_INVALID_PARAMETER" },
              { 0x8003, "GEV_STATUS_INVALID_ADDRESS" }, { 0x8004, "GEV_STATUS_UNKNOWN" },
              { 0x8006, "GEV_STATUS_ACCESS_DENIED" }, { 0x8007, "GEV_STATUS_BUSY" },
              { 0x800C, "GEV_STATUS_PACKET_NOT_AVAIL" }, { 0x800D, "GEV_STATUS_DATA_OVERRUN" },
              { 0x800E, "GEV_STATUS_INVALID_HEADER" }, { 0x800F, "GEV_STATUS_WRONG_CONFIG" },
              { 0x8FFF, "GEV_STATUS_ERROR" }, { 0x18006, "GEV_STATUS_UNKNOWN" } };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(gev_status_name(code), QLatin1StringView(name)) << std::hex << code;
}

TEST(ZcpCodec, AddressKeysHoldTheWireBytes)
{
    // One address is taken through all four conversions, so the key, the host-order number and
    // QHostAddress must agree with each other. A key that was swapped or left unswapped in only
    // one of them fails here.
    const uint32_t camera = key(10, 77, 0, 11);
    EXPECT_EQ(host_order_from_key(camera), 0x0A4D000Bu);
    EXPECT_EQ(key_from_host_order(0x0A4D000B), camera);
    EXPECT_EQ(key_from_host_address(QHostAddress("10.77.0.11")), camera);
    EXPECT_EQ(host_address_from_key(camera), QHostAddress("10.77.0.11"));
}

} // namespace
