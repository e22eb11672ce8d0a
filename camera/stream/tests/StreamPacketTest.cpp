// The stream packet checks and the UDP block state machine: a table of bad leaders, payload packets
// and trailers with the message each writes and the state it leaves the parser in.
#include "StreamPacket.h"
#include "StreamParseState.h"
#include "TcpBlockAssembler.h"
#include "UdpBlockAssembler.h"

#include "RecordingSink.h"
#include "StreamTestPackets.h"

#include <gtest/gtest.h>

using namespace KX_STREAM;
using namespace stream_test;

namespace {

// The span borrows the vector's storage. For a temporary, as in process(span_of(payload(...))), it
// is valid until the end of that full expression, so a span must not be kept in a variable unless
// its vector outlives it.
ByteSpan span_of(const Bytes& b)
{
    return ByteSpan(b.data(), b.size());
}

Bytes frame_number_field(const std::string& text)
{
    // The zero fill doubles as the NUL terminator for short texts. A text of exactly 20 characters
    // leaves no zero byte, which is the case the twenty-digit row relies on.
    Bytes b(20, std::byte{0});
    for (std::size_t i = 0; i < text.size() && i < 20; ++i)
        b[i] = std::byte(text[i]);
    return b;
}

}  // namespace

TEST(StreamPacket, FrameNumberText)
{
    // The field is read as hexadecimal text: 1f4 is 1*256 + 15*16 + 4 = 500. A malformed or
    // oversized text gives 0 as a whole, never the value of its leading digits, so "12 4" must not
    // come out as 0x12.
    const struct {
        const char* text;
        uint32_t expected;
    } rows[] = {
        {"1f4", 500},
        {"1F4", 500},
        {"00000000000000000100", 256},  // twenty digits need no NUL
        {"ffffffff", 0xFFFFFFFFu},
        {"0000000000000000ffff", 0xFFFFu},
        {"100000000", 0},  // above 32 bits
        {"xyz", 0},
        {"", 0},
        {"12 4", 0},
        {"0x10", 0},
        {"-1", 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(parse_frame_number(span_of(frame_number_field(row.text))), row.expected) << row.text;
    // Digits after the NUL do not count.
    Bytes field = frame_number_field("12");
    // "12" fills bytes 0 and 1 and the NUL sits at byte 2, so this digit lies behind the
    // terminator and the result must stay 0x12.
    field[5] = std::byte('f');
    EXPECT_EQ(parse_frame_number(span_of(field)), 0x12u);
}

TEST(StreamPacket, HeaderFieldsAreBigEndian)
{
    // The ids are made of unequal bytes, so that a swapped or shifted byte changes the decoded
    // value.
    Bytes b = trailer(0xA1B2, 0xC1D2E3);
    // The builder leaves bytes 0 and 1 at zero. Setting the first one alone shows that it is the
    // high half of the status: 0x5500, not 0x0055.
    b[0] = std::byte{0x55};
    const auto header = decode_header(span_of(b));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->status, 0x5500);
    EXPECT_EQ(header->block_id, 0xA1B2);
    EXPECT_EQ(header->pkt_fmt, 2);
    EXPECT_EQ(header->packet_id, 0xC1D2E3u);
    // One byte less than the 8-byte header must give no header at all.
    EXPECT_FALSE(decode_header(span_of(b).first(7)));
}

TEST(StreamPacket, LeaderLimitsAndMagic)
{
    LeaderFields s;
    // The limit is inclusive: 0x1410000 (21037056 bytes) passes and one byte more is refused.
    s.payload_size = 0x1410000;
    EXPECT_TRUE(check_leader(span_of(leader(s)), StreamTransport::Tcp).ok());
    s.payload_size = 0x1410001;
    const LeaderResult big = check_leader(span_of(leader(s)), StreamTransport::Tcp);
    EXPECT_EQ(big.error, LeaderError::PayloadTooLarge);
    EXPECT_EQ(big.message, QStringLiteral("Wrong PAYLOAD size = 0x1410001"));

    // Back to an allowed size, so that the magic is the one thing wrong. 'Q' is 0x51 and '7' is
    // 0x37, hence 0x5137 in the message; the same leader passes over UDP, where the magic is not
    // compared.
    s.payload_size = 100;
    s.magic[0] = 'Q';
    s.magic[1] = '7';
    EXPECT_TRUE(check_leader(span_of(leader(s)), StreamTransport::Udp).ok());
    const LeaderResult tcp = check_leader(span_of(leader(s)), StreamTransport::Tcp);
    EXPECT_EQ(tcp.error, LeaderError::WrongMagic);
    EXPECT_EQ(tcp.message, QStringLiteral("Wrong MAGIC ID = 0x5137"));
    EXPECT_TRUE(tcp.header_taken());
}

// One row: datagrams that bring the UDP parser into position, the datagram under test, and what
// must follow from it.
struct UdpRow {
    const char* name;
    std::vector<Bytes> before;
    Bytes packet;
    const char* message;  // a line that must have been written (nullptr: none at info level or above)
    int state;
    bool out_of_sync;
    // In the table this is 1 where an accepted leader's block is then lost, and 0 where the leader
    // itself is refused, since no block was open yet.
    int drops;
    std::size_t frames = 0;
};

class UdpPacketTable : public ::testing::TestWithParam<UdpRow> {};

TEST_P(UdpPacketTable, MessageAndState)
{
    const UdpRow& row = GetParam();
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    udp.start(false);
    for (const Bytes& b : row.before)
        udp.process(span_of(b));
    // The preparing datagrams must be accepted silently; otherwise a message found below could
    // stem from them and not from the packet under test.
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.messages.join(QLatin1Char('|')).toStdString();
    udp.process(span_of(row.packet));
    // One bad packet may write several lines, so the expected one is looked for among them.
    // PayloadLostBeforeTrailer and PayloadResetLine send the same datagram and each check another
    // line of its output.
    if (row.message)
        EXPECT_TRUE(sink.messages.contains(QString::fromLatin1(row.message))) << sink.messages.join(QLatin1Char('|')).toStdString();
    else
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(udp.state(), row.state);
    EXPECT_EQ(udp.out_of_sync(), row.out_of_sync);
    EXPECT_EQ(sink.drops, row.drops);
    EXPECT_EQ(sink.frames.size(), row.frames);
}

namespace {

LeaderFields leader_fields(uint16_t block, uint32_t size)
{
    LeaderFields s;
    s.block_id = block;
    s.payload_size = size;
    return s;
}

// Takes the fields by value, so each row changes its own copy and the rest of the leader stays
// valid.
LeaderFields with(LeaderFields s, auto&& change)
{
    change(s);
    return s;
}

// These are initialised in the order they are defined, so kSixteen must stay above kPayload7,
// which copies it. Its 16 bytes equal the size announced in kLeader7, so that a single payload
// packet completes the frame.
const Bytes kSixteen = pattern(16, 1);
const Bytes kLeader7 = leader(leader_fields(7, 16));
const Bytes kPayload7 = payload(7, 1, kSixteen);

// The leader of block 7 has packet id 0, so the payload must carry id 1 and the trailer id 2.
// PayloadIdRepeated sends 8 of the 16 bytes first, which keeps the parser waiting for payload when
// id 1 comes again. A datagram's payload count is its length less the 8-byte header: 5 - 8 gives
// the -3 of PayloadShorterThanHeader. A leader announcing 0 bytes is passed over without message
// or drop, and the parser stays in sync waiting for the next leader.
std::vector<UdpRow> udp_rows()
{
    return {
        // Leaders (parser waiting for a leader)
        {"LeaderWrongFormat", {}, leader(with(leader_fields(7, 16), [](auto& s) { s.fmt = 3; })), "Malformed packet: wrong pkt_fmt = 3", ZSP_LEADER_STATE, true, 0},
        {"LeaderFormatTopBit", {}, leader(with(leader_fields(7, 16), [](auto& s) { s.fmt = 0x81; })), "Malformed packet: wrong pkt_fmt = 129", ZSP_LEADER_STATE, true, 0},
        {"LeaderWrongPayloadType", {}, leader(with(leader_fields(7, 16), [](auto& s) { s.payload_type = 2; })), "Wrong PAYLOAD type = 2", ZSP_LEADER_STATE, true, 0},
        {"LeaderTooLarge", {}, leader(leader_fields(7, 0x1410001)), "Wrong PAYLOAD size = 0x1410001", ZSP_LEADER_STATE, true, 0},
        {"LeaderEmptyPayload", {}, leader(leader_fields(7, 0)), nullptr, ZSP_LEADER_STATE, false, 0},
        {"LeaderTruncated", {}, Bytes(kLeader7.begin(), kLeader7.begin() + 47), "Malformed packet: leader of 47 bytes, expected 48", ZSP_LEADER_STATE, true, 0},
        {"LeaderAnyMagicOverUdp", {}, leader(with(leader_fields(7, 16), [](auto& s) { s.magic[0] = 'z'; })), nullptr, ZSP_PAYLOAD_STATE, false, 0},
        {"LeaderLargestPayload", {}, leader(leader_fields(7, 0x1410000)), nullptr, ZSP_PAYLOAD_STATE, false, 0},
        // Payload packets (leader of block 7 with 16 bytes accepted)
        {"PayloadLostBeforeTrailer", {kLeader7}, trailer(7, 1), "Out of sync. Got fmt= 2 but expecting PAYLOAD", ZSP_LEADER_STATE, true, 1},
        {"PayloadResetLine", {kLeader7}, trailer(7, 1), "Error processing payload packets...resetting. payload_size: 4294967294", ZSP_LEADER_STATE, true, 1},
        {"PayloadBlockMismatch", {kLeader7}, payload(8, 1, kSixteen), "Block ID mismatch (8 != 7)", ZSP_LEADER_STATE, true, 1},
        {"PayloadIdSkipped", {kLeader7}, payload(7, 2, kSixteen), "Packet ID mismatch (0x2 != 0x0 + 1) for block: 0x7", ZSP_LEADER_STATE, true, 1},
        {"PayloadIdRepeated", {kLeader7, payload(7, 1, pattern(8, 2))}, payload(7, 1, pattern(8, 2)), "Packet ID mismatch (0x1 != 0x1 + 1) for block: 0x7", ZSP_LEADER_STATE, true, 1},
        {"PayloadHeaderOnly", {kLeader7}, payload(7, 1, {}), "Payload byte count is bad (0). Buf_len: 8", ZSP_LEADER_STATE, true, 1},
        {"PayloadShorterThanHeader", {kLeader7}, Bytes(5, std::byte{0}), "Payload byte count is bad (-3). Buf_len: 5", ZSP_LEADER_STATE, true, 1},
        {"PayloadTooMuchData", {kLeader7}, payload(7, 1, pattern(17, 3)), "Too much data...resetting.", ZSP_LEADER_STATE, true, 1},
        {"PayloadComplete", {kLeader7}, kPayload7, nullptr, ZSP_TRAILER_STATE, false, 0},
        // Trailers (all 16 frame bytes received)
        {"TrailerWrongFormat", {kLeader7, kPayload7}, payload(7, 2, kSixteen), "Error processing trailer packet...resetting.", ZSP_LEADER_STATE, true, 1},
        {"TrailerBlockMismatch", {kLeader7, kPayload7}, trailer(9, 2), "Block ID mismatch (9 != 7)", ZSP_LEADER_STATE, true, 1},
        {"TrailerIdMismatch", {kLeader7, kPayload7}, trailer(7, 5), "Packet ID mismatch (5 != 1 + 1)", ZSP_LEADER_STATE, true, 1},
        {"TrailerWrongPayloadType", {kLeader7, kPayload7}, trailer(7, 2, 4), "Wrong PAYLOAD type = 4", ZSP_LEADER_STATE, true, 1},
        {"TrailerTruncated", {kLeader7, kPayload7}, Bytes(11, std::byte{0}), "Malformed packet: trailer of 11 bytes, expected 12", ZSP_LEADER_STATE, true, 1},
        {"TrailerCompletesFrame", {kLeader7, kPayload7}, trailer(7, 2), nullptr, ZSP_LEADER_STATE, false, 0, 1},
    };
}

}  // namespace

// The row name becomes part of the test name, so it must be unique in the table and consist of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, UdpPacketTable, ::testing::ValuesIn(udp_rows()),
                         [](const ::testing::TestParamInfo<UdpRow>& info) { return std::string(info.param.name); });

TEST(UdpBlockAssembler, OutOfSyncSilencesLeaderMessagesButNotOversize)
{
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    udp.start(false);
    udp.process(span_of(payload(3, 1, pattern(60, 1))));  // not a leader: one message, out of sync
    udp.process(span_of(payload(3, 2, pattern(60, 2))));
    // The format is right this time but the type is not. While out of sync this writes nothing,
    // whereas the same kind of fault in sync gives the "Wrong PAYLOAD type" line of the table.
    udp.process(span_of(leader(with(leader_fields(3, 16), [](auto& s) { s.payload_type = 9; }))));
    udp.process(span_of(leader(leader_fields(3, 0x2000000))));
    // The whole list is compared, which also proves the silence of the second and third datagrams.
    EXPECT_EQ(sink.messages, QStringList({QStringLiteral("Malformed packet: wrong pkt_fmt = 3"), QStringLiteral("Wrong PAYLOAD size = 0x2000000")}));
    // An acceptable leader is enough to end the out-of-sync state; no complete block is needed.
    udp.process(span_of(leader(leader_fields(4, 16))));
    EXPECT_FALSE(udp.out_of_sync());
}

// With its trailer gone, block 1 is complete but still waiting, so the leader of block 2 is taken
// as a bad trailer and used up. The two payload packets and the trailer of block 2 then fail as
// leaders, and block 3 is the first to get through.
TEST(UdpBlockAssembler, LostTrailerCostsTheNextLeaderToo)
{
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    udp.start(false);
    const Bytes a = pattern(20000, 1), b = pattern(9000, 2), c = pattern(5, 3);
    auto block_a = udp_block(1, 0x10, a, 8992);
    auto block_b = udp_block(2, 0x11, b, 8992);
    auto block_c = udp_block(3, 0x12, c, 8992);
    block_a.pop_back();  // trailer lost
    for (const auto* block : {&block_a, &block_b, &block_c})
        for (const Bytes& d : *block)
            udp.process(span_of(d));
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0], (Frame{0x12, c}));
}

// Sizes run from 1000 bytes, which fit one packet, to 1000 + 4 * 7919 = 32676 bytes, which need 24
// packets of at most 1400. Block ids start at 0, so 0 has to work as an ordinary id.
TEST(UdpBlockAssembler, FramesByteExactAndNumbered)
{
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    udp.start(false);
    std::vector<Frame> sent;
    for (uint16_t i = 0; i < 5; ++i) {
        sent.push_back(Frame{i + 1u, pattern(1000u + i * 7919u, i)});
        for (const Bytes& d : udp_block(i, i + 1u, sent.back().bytes, 1400))
            udp.process(span_of(d));
    }
    EXPECT_EQ(sink.frames, sent);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(UdpBlockAssembler, RefusedMemoryFailsTheLeaderAndStopAndTestModes)
{
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    // Not started: datagrams are ignored without a message.
    udp.process(span_of(kLeader7));
    EXPECT_EQ(sink.leaders_offered, 0);
    udp.start(true);
    udp.process(span_of(kLeader7));
    // Not a valid packet of any kind: in test mode datagrams are counted and not parsed.
    udp.process(span_of(Bytes(3000, std::byte{1})));
    EXPECT_EQ(sink.test_packets, 2);
    // the datagram's length goes with it (the negotiation accepts only the length under test)
    EXPECT_EQ(sink.test_packet_bytes, (std::vector<uint32_t> { static_cast<uint32_t>(kLeader7.size()), 3000 }));
    udp.start(false);
    // The leader is valid here. With no memory for its frame it must fail like a bad one, or
    // payload would follow with nowhere to go.
    sink.refuse_memory = true;
    udp.process(span_of(kLeader7));
    EXPECT_EQ(udp.state(), ZSP_LEADER_STATE);
    EXPECT_TRUE(udp.out_of_sync());
    udp.stop();
    EXPECT_EQ(udp.state(), ZSP_STOPPED_STATE);
}

TEST(UdpBlockAssembler, PayloadTheMemoryCannotTakeCostsTheBlock)
{
    RecordingSink sink;
    UdpBlockAssembler udp(sink);
    udp.start(false);
    udp.process(span_of(kLeader7));
    // Refused after the leader was accepted, so it is the append that fails. The parser stays in
    // the payload state with no section counted, and the trailer then finds the block incomplete
    // and ends it.
    sink.refuse_bytes = true;
    udp.process(span_of(kPayload7));
    EXPECT_EQ(sink.messages, QStringList(QStringLiteral("Unable to append payload bytes(16) into active image data.")));
    EXPECT_EQ(udp.state(), ZSP_PAYLOAD_STATE);
    EXPECT_EQ(udp.section_count(), 0u);
    udp.process(span_of(trailer(7, 2)));  // arrives while frame bytes are still missing
    EXPECT_EQ(udp.state(), ZSP_LEADER_STATE);
    EXPECT_EQ(sink.drops, 1);
    EXPECT_TRUE(sink.frames.empty());
}

TEST(TcpBlockAssembler, BadLeaderIsScannedFromItsOwnFirstByte)
{
    // A leader that fails at 48 bytes and contains the start of a valid leader at offset 5.
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    tcp.feed(span_of(tcp_block(1, 0, 1, pattern(10, 1))));  // recovery finds the first leader
    ASSERT_EQ(sink.frames.size(), 1u);
    ASSERT_EQ(tcp.state(), ZSP_LEADER_STATE);
    // 0x4B is 75 and also 'K', the first magic byte. The parser reads these five bytes and 43 of
    // the real leader as one 48-byte leader, finds 75 at the format offset and fails. Scanning
    // must restart inside those 48 bytes, since skipping them would lose block 2.
    Bytes stream(5, std::byte{0x4B});
    const Bytes frame = pattern(3, 7);
    const Bytes block = tcp_block(2, 0, 0x1f4, frame);
    stream.insert(stream.end(), block.begin(), block.end());
    tcp.feed(span_of(stream));
    EXPECT_EQ(sink.messages, QStringList(QStringLiteral("Malformed packet: wrong pkt_fmt = 75")));
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[1], (Frame{500, frame}));
    EXPECT_FALSE(tcp.out_of_sync());
}

TEST(TcpBlockAssembler, WrongMagicFailsAndEndsInScan)
{
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    // A good block first, so that the bad leader is met in the leader state and reported, not
    // merely passed over by the scan.
    tcp.feed(span_of(tcp_block(1, 0, 1, pattern(10, 1))));
    Bytes bad = leader(with(leader_fields(2, 16), [](auto& s) { s.magic[1] = 'Y'; }));
    tcp.feed(span_of(bad));
    EXPECT_EQ(sink.messages, QStringList(QStringLiteral("Wrong MAGIC ID = 0x4b59")));
    // The 48 bytes hold no other leader, so the scan finds nothing and goes on waiting for more
    // data.
    EXPECT_EQ(tcp.state(), ZSP_RECOVERY_STATE);
    EXPECT_TRUE(tcp.out_of_sync());
    EXPECT_EQ(tcp.cursor().current_block_id(), 2);  // taken before the magic check
}
