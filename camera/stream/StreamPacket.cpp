/*
 * Decodes and validates the packets that carry one frame, keeping no state between calls. The ids
 * from an accepted leader are what the caller passes on to check_payload() and check_trailer() as
 * the current block and previous packet id, and it must advance the latter after each packet whose
 * id was taken. Each check returns at its first failure, leaving the fields decoded so far in the
 * result, so the order of the tests decides which error is reported and which fields are filled.
 */
#include "StreamPacket.h"

#include "BigEndian.h"

namespace KX_STREAM {

namespace {

QString hex(uint32_t value)
{
    return QString::number(value, 16);
}

// Returns -1 for a character that is no hexadecimal digit, a value no digit can have; both letter
// cases are accepted, so 'c' and 'C' give 12.
int hex_digit(std::byte b)
{
    const auto c = static_cast<char>(b);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

// Checks the length once for all four loads: the 24-bit packet id at offset 5 ends exactly at byte
// 8.
std::optional<PacketHeader> decode_header(ByteSpan packet)
{
    if (packet.size() < kHeaderBytes)
        return std::nullopt;
    PacketHeader header;
    header.status = load_be16(packet, 0);
    header.block_id = load_be16(packet, 2);
    header.pkt_fmt = load_u8(packet, 4);
    header.packet_id = load_be24(packet, 5);
    return header;
}

uint32_t parse_frame_number(ByteSpan field)
{
    if (field.size() > kFrameNumberBytes)
        field = field.first(kFrameNumberBytes);
    uint64_t value = 0;
    std::size_t digits = 0;
    // Builds the number from the most significant digit down: "1A" followed by NUL goes 0, 1, 0x1A
    // and returns 26.
    for (const std::byte b : field) {
        if (b == std::byte{0})
            break;
        const int digit = hex_digit(b);
        if (digit < 0)
            return 0;
        // The 64-bit type leaves room to see a ninth significant digit: 0xFFFFFFFF shifted by four
        // still fits and is then rejected by the range test, so the shift itself cannot overflow.
        value = (value << 4) | static_cast<uint64_t>(digit);
        // Leading zeros never push the value up, so the range test is exact.
        if (value > 0xFFFFFFFFu)
            return 0;
        ++digits;
    }
    // The text "0" returns 0 as well, so a caller cannot tell it from an unreadable field.
    return digits == 0 ? 0 : static_cast<uint32_t>(value);
}

LeaderResult check_leader(ByteSpan packet, StreamTransport transport)
{
    LeaderResult result;
    if (packet.size() < kLeaderBytes) {
        result.error = LeaderError::Truncated;
        result.message = QStringLiteral("Malformed packet: leader of %1 bytes, expected %2").arg(packet.size()).arg(kLeaderBytes);
        return result;
    }
    // Dereferencing is sound because the 48 bytes checked above include the 8 that decode_header()
    // needs.
    result.header = *decode_header(packet);
    if (result.header.pkt_fmt != static_cast<uint8_t>(PacketFormat::Leader)) {
        result.error = LeaderError::WrongFormat;
        result.message = QStringLiteral("Malformed packet: wrong pkt_fmt = %1").arg(result.header.pkt_fmt);
        return result;
    }
    // Loaded before any of them is judged, so a result that fails below still carries all three
    // values.
    result.magic_id = load_be16(packet, 8);
    result.payload_type = load_be16(packet, 10);
    result.payload_size = load_be32(packet, 24);
    if (transport == StreamTransport::Tcp && result.magic_id != kTcpMagicId) {
        result.error = LeaderError::WrongMagic;
        result.message = QStringLiteral("Wrong MAGIC ID = 0x%1").arg(hex(result.magic_id));
        return result;
    }
    if (result.payload_type != kPayloadTypeFile) {
        result.error = LeaderError::WrongPayloadType;
        result.message = QStringLiteral("Wrong PAYLOAD type = %1").arg(result.payload_type);
        return result;
    }
    if (result.payload_size > kMaxPayloadBytes) {
        result.error = LeaderError::PayloadTooLarge;
        result.message = QStringLiteral("Wrong PAYLOAD size = 0x%1").arg(hex(result.payload_size));
        return result;
    }
    // The field ends at 28 + 20 = 48, the last byte the length check covers. An unreadable number
    // becomes 0 and does not fail the leader.
    result.frame_number = parse_frame_number(packet.subspan(kFrameNumberOffset, kFrameNumberBytes));
    // Tested last, so a leader with an empty payload still delivers its frame number.
    result.error = result.payload_size == 0 ? LeaderError::EmptyPayload : LeaderError::None;
    return result;
}

PayloadResult check_payload(ByteSpan datagram, uint16_t current_block_id, uint32_t previous_packet_id)
{
    PayloadResult result;
    const auto header = decode_header(datagram);
    if (!header) {
        result.error = PayloadError::Truncated;
        // Subtracts as signed numbers: a 5-byte datagram logs -3, where unsigned sizes would wrap
        // to a huge count.
        result.message = QStringLiteral("Payload byte count is bad (%1). Buf_len: %2")
                             .arg(static_cast<qint64>(datagram.size()) - static_cast<qint64>(kHeaderBytes))
                             .arg(datagram.size());
        return result;
    }
    result.header = *header;
    if (header->pkt_fmt != static_cast<uint8_t>(PacketFormat::Payload)) {
        result.error = PayloadError::WrongFormat;
        result.message = QStringLiteral("Out of sync. Got fmt= %1 but expecting PAYLOAD").arg(header->pkt_fmt);
        return result;
    }
    if (header->block_id != current_block_id) {
        result.error = PayloadError::BlockIdMismatch;
        result.message = QStringLiteral("Block ID mismatch (%1 != %2)").arg(header->block_id).arg(current_block_id);
        return result;
    }
    // Requires strict succession: after packet 7, both a repeated 7 and a 9 that follows a lost 8
    // fail.
    if (header->packet_id != previous_packet_id + 1) {
        result.error = PayloadError::PacketIdMismatch;
        result.message = QStringLiteral("Packet ID mismatch (0x%1 != 0x%2 + 1) for block: 0x%3")
                             .arg(hex(header->packet_id), hex(previous_packet_id), hex(current_block_id));
        return result;
    }
    // Comes after the id checks because packet_id_taken() counts an empty payload's id as
    // accepted.
    if (datagram.size() == kHeaderBytes) {
        result.error = PayloadError::EmptyPayload;
        result.message = QStringLiteral("Payload byte count is bad (%1). Buf_len: %2").arg(0).arg(datagram.size());
        return result;
    }
    result.error = PayloadError::None;
    // A view into the caller's datagram, not a copy, so it must be used before that memory is
    // reused or freed.
    result.frame_bytes = datagram.subspan(kHeaderBytes);
    return result;
}

TrailerResult check_trailer(ByteSpan packet, uint16_t current_block_id, uint32_t previous_packet_id)
{
    TrailerResult result;
    if (packet.size() < kTrailerBytes) {
        result.error = TrailerError::Truncated;
        result.message = QStringLiteral("Malformed packet: trailer of %1 bytes, expected %2").arg(packet.size()).arg(kTrailerBytes);
        return result;
    }
    result.header = *decode_header(packet);
    if (result.header.pkt_fmt != static_cast<uint8_t>(PacketFormat::Trailer)) {
        result.error = TrailerError::WrongFormat;
        return result;
    }
    if (result.header.block_id != current_block_id) {
        result.error = TrailerError::BlockIdMismatch;
        result.message = QStringLiteral("Block ID mismatch (%1 != %2)").arg(result.header.block_id).arg(current_block_id);
        return result;
    }
    // The trailer takes the next id in the same sequence: after a last accepted id of 3 it must
    // carry 4, so a packet lost just before it shows up here.
    if (result.header.packet_id != previous_packet_id + 1) {
        result.error = TrailerError::PacketIdMismatch;
        result.message = QStringLiteral("Packet ID mismatch (%1 != %2 + 1)").arg(result.header.packet_id).arg(previous_packet_id);
        return result;
    }
    // Judged after the ids, which lets packet_id_taken() treat a wrong type as an accepted id.
    result.payload_type = load_be16(packet, 10);
    if (result.payload_type != kPayloadTypeFile) {
        result.error = TrailerError::WrongPayloadType;
        result.message = QStringLiteral("Wrong PAYLOAD type = %1").arg(result.payload_type);
        return result;
    }
    result.error = TrailerError::None;
    return result;
}

}  // namespace KX_STREAM
