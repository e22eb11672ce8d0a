/*
 * Builds the packets of a stream block as byte arrays: a leader, payload packets and a trailer,
 * which share one header layout. Numbers are written most significant byte first, whatever the
 * host's byte order. The functions keep no state, so the caller supplies matching block ids and
 * running packet ids.
 */
#include "StreamWire.h"

#include <cstring>

namespace emu::stream_wire {

namespace {

    // Writes in place, so the array must already reach past the last byte written.
    void put16(QByteArray& bytes, int at, uint16_t value)
    {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }

    void put32(QByteArray& bytes, int at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }

    // The zero fill matters: bytes 0 and 1 and any field not set later go out as 0. The packet id
    // has 24 bits, in bytes 5..7.
    QByteArray header(int size, uint16_t block_id, uint8_t format, uint32_t packet_id)
    {
        QByteArray bytes(size, '\0');
        put16(bytes, 2, block_id);
        bytes[4] = static_cast<char>(format);
        bytes[5] = static_cast<char>(packet_id >> 16);
        bytes[6] = static_cast<char>(packet_id >> 8);
        bytes[7] = static_cast<char>(packet_id);
        return bytes;
    }

} // namespace

QByteArray leader(
    uint16_t block_id, uint32_t packet_id, uint32_t payload_size, uint32_t frame_number, bool tcp_magic)
{
    QByteArray bytes = header(LEADER_SIZE, block_id, FORMAT_LEADER, packet_id);
    if (tcp_magic) {
        bytes[8] = 'K';
        bytes[9] = 'X';
    }
    put16(bytes, 10, PAYLOAD_TYPE_FILE);
    put32(bytes, 24, payload_size);
    // The number travels as hexadecimal text, not binary: frame 255 becomes "ff" at bytes 28 and
    // 29. Replacing as many bytes as are inserted keeps the packet's length.
    const QByteArray number = QByteArray::number(frame_number, 16);
    bytes.replace(28, number.size(), number); // at most 8 digits, the rest stays NUL
    return bytes;
}

QByteArray trailer(uint16_t block_id, uint32_t packet_id)
{
    QByteArray bytes = header(TRAILER_SIZE, block_id, FORMAT_TRAILER, packet_id);
    put16(bytes, 10, PAYLOAD_TYPE_FILE);
    return bytes;
}

QByteArray payload(uint16_t block_id, uint32_t packet_id, QByteArrayView bytes)
{
    // the frame's bytes are copied once: datagrams are made at line rate
    QByteArray packet(HEADER_SIZE + bytes.size(), Qt::Uninitialized);
    const QByteArray head = header(HEADER_SIZE, block_id, FORMAT_PAYLOAD, packet_id);
    std::memcpy(packet.data(), head.constData(), HEADER_SIZE);
    std::memcpy(packet.data() + HEADER_SIZE, bytes.data(), static_cast<std::size_t>(bytes.size()));
    return packet;
}

QByteArray payload_header(uint16_t block_id, uint32_t packet_id)
{
    return header(HEADER_SIZE, block_id, FORMAT_PAYLOAD, packet_id);
}

} // namespace emu::stream_wire
