// The camera side of the protocol: commands it must accept or refuse, and the acknowledges and
// events it sends, byte for byte.
#include "CameraCodec.h"
#include "Identity.h"

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Spaces only group the digits for the reader: "42 01 0080" becomes the four bytes 42 01 00 80.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

TEST(CameraCodec, DecodesOrRefusesCommands)
{
    struct Case {
        const char* name;
        const char* datagram;
        DecodeError error;
    };
    // The third group is the payload length and must equal the bytes after the 8-byte header.
    // ReadReg announces 4 and carries 4; LengthTooLarge announces 8 with 4 present, TrailingBytes
    // announces 4 with 5 present. Discovery shows that a bare header with length 0 is complete.
    const Case cases[] = {
        { "ReadReg", "42 01 0080 0004 0007 00000A00", DecodeError::None },
        { "Discovery", "42 11 0002 0000 0001", DecodeError::None },
        { "Short", "42 01 0080", DecodeError::TooShort },
        { "BadKey", "43 01 0080 0004 0007 00000A00", DecodeError::BadKey },
        { "LengthTooLarge", "42 01 0080 0008 0007 00000A00", DecodeError::LengthMismatch },
        { "TrailingBytes", "42 01 0080 0004 0007 00000A00 00", DecodeError::LengthMismatch },
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_command(hex(c.datagram)).error, c.error) << c.name;
}

TEST(CameraCodec, ReadsPayloads)
{
    // 0x18 is 24 bytes, three pairs of address and value: a write of 5 to 0x0D00 between two
    // writes to 0xC58C.
    const Command bracketed
        = decode_command(hex("42 01 0082 0018 000B 0000C58C 00000002 00000D00 00000005 0000C58C 00000000"))
              .command;
    const auto pairs = writereg_pairs(bracketed);
    ASSERT_TRUE(pairs);
    // Must stop the test on a mismatch, since at(1) below needs a second pair.
    ASSERT_EQ(pairs->size(), 3);
    EXPECT_EQ(pairs->at(1), qMakePair(0x0D00u, 5u));

    // The payload is a 4-byte address, two zero bytes and a 2-byte count; 0x0034 is 52.
    const auto read = readmem_request(decode_command(hex("42 01 0084 0008 000C 0000E948 0000 0034")).command);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->address, 0xE948u);
    EXPECT_EQ(read->count, 52);

    // The subject is the middle write, not the 0xC58C that comes first. For a read of two
    // registers it is the first address, and a command without payload has none.
    EXPECT_EQ(subject_address(bracketed), 0x0D00u);
    EXPECT_EQ(
        subject_address(decode_command(hex("42 01 0080 0008 0001 0000C064 00000A00")).command), 0xC064u);
    EXPECT_FALSE(subject_address(decode_command(hex("42 11 0002 0000 0001")).command));

    // Both datagrams have a correct length field, so it is the payload reader that has to refuse
    // them: 3 bytes are no whole address, and 4 bytes are only half a pair.
    EXPECT_FALSE(readreg_addresses(decode_command(hex("42 01 0080 0003 0001 000A00")).command));
    EXPECT_FALSE(writereg_pairs(decode_command(hex("42 01 0082 0004 0001 00000A00")).command));

    // 0x38 is 56 bytes: two zero bytes, the 6-byte MAC, then address, mask and gateway, each in
    // the last 4 bytes of a 16-byte field padded with zeros in front.
    const auto force = forceip_request(decode_command(hex("42 11 0004 0038 0203"
                                                          "0000 001122334455 000000000000000000000000"
                                                          "0A4D000D 000000000000000000000000"
                                                          "FFFFFF00 000000000000000000000000"
                                                          "0A4D0001"))
                                           .command);
    ASSERT_TRUE(force);
    EXPECT_EQ(force->mac.toHex(), "001122334455");
    EXPECT_EQ(force->ip, 0x0A4D000Du);
    EXPECT_EQ(force->mask, 0xFFFFFF00u);
    EXPECT_EQ(force->gateway, 0x0A4D0001u);
}

TEST(CameraCodec, EncodesAcknowledgesAndEvents)
{
    // The acknowledge carries the command code plus one, 0x0080 giving 0x0081, then the payload
    // length and the request's id. Two registers make 8 bytes.
    EXPECT_EQ(encode_ack(0, 0x0080, 7, readreg_payload({ 2, 0x4C313343 })).toHex(' '),
        hex("0000 0081 0008 0007 00000002 4C313343").toHex(' '));
    EXPECT_EQ(encode_ack(0x8006, 0x0082, 0xFFFF, index_payload(1)).toHex(' '),
        hex("8006 0083 0004 FFFF 0000 0001").toHex(' '));
    // The address is repeated ahead of the data, so two bytes read give a length of 6.
    EXPECT_EQ(encode_ack(0, 0x0084, 3, readmem_payload(0xE94C, "ab")).toHex(' '),
        hex("0000 0085 0006 0003 0000E94C 6162").toHex(' '));
    // The argument order is not the wire order: the 4 goes out last, behind the eight-byte value
    // passed after it.
    EXPECT_EQ(encode_event(9, 0xE854, 4, 0x0102030405060708).toHex(' '),
        hex("42 00 00C2 0014 0009 0000 E854 0000 0000 01020304 05060708 00000004").toHex(' '));
}

TEST(CameraCodec, DiscoveryAcknowledgeLayout)
{
    Identity identity;
    identity.ip = 0x0A4D000B;
    identity.mask = 0xFFFFFF00;
    identity.gateway = 0x0A4D0001;
    identity.mac = hex("025356 00000B");
    identity.manufacturer = QStringLiteral("Selvane Imaging");
    identity.model = QStringLiteral("Pyrel WD-4K");
    identity.serial_number = QStringLiteral("1234567890123456789"); // cut to the 16-byte field
    const QByteArray ack = encode_ack(0, 0x0002, 1, discovery_payload(identity));
    // 8 header bytes and a payload of 0xF8, or 248. The offsets below count from the start of the
    // datagram, so each is 8 more than its place in the payload.
    ASSERT_EQ(ack.size(), 256);
    EXPECT_EQ(ack.left(8).toHex(' '), hex("0000 0003 00F8 0001").toHex(' '));
    EXPECT_EQ(ack.mid(8, 4).toHex(), "00010002");
    EXPECT_EQ(ack.mid(18, 6).toHex(), "02535600000b");
    EXPECT_EQ(ack.mid(44, 4).toHex(), "0a4d000b");
    EXPECT_EQ(ack.mid(60, 4).toHex(), "ffffff00");
    EXPECT_EQ(ack.mid(76, 4).toHex(), "0a4d0001");
    EXPECT_EQ(ack.mid(80, 15), "Selvane Imaging");
    // The name has 11 characters; the explicit size of 12 takes in the NUL, which checks that the
    // rest of the field starts with zero.
    EXPECT_EQ(ack.mid(112, 12), QByteArray("Pyrel WD-4K\0", 12));
    EXPECT_EQ(ack.mid(224, 16), "1234567890123456");
    // The 19 digits fill all 16 bytes without a NUL, so this zero shows that the cut digits did
    // not run into the next field.
    EXPECT_EQ(ack.at(240), '\0');
}

// Two of the models share their first word but differ in generation, so that word alone cannot
// decide it.
TEST(CameraCodec, GenerationFollowsTheModelText)
{
    EXPECT_EQ(generation_of_model(QStringLiteral("Pyrel WD-4K")), Generation::Older);
    EXPECT_EQ(generation_of_model(QStringLiteral("JQ 2000")), Generation::Older);
    EXPECT_EQ(generation_of_model(QStringLiteral("Pyrel AX-8")), Generation::Newer);
}

} // namespace
