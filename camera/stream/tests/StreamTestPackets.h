/*
 * Builds leaders, payload packets and trailers as byte vectors and joins them into whole blocks.
 * The three packet builders size a zeroed buffer first and then write the common 8-byte header
 * into it, because the field writers index without a bounds check. Multi-byte numbers go out high
 * byte first. A TCP block is one run of bytes, while a UDP block is a list of datagrams whose
 * packet ids count up from the leader's 0.
 */
#pragma once

// Camera-side packet builders for the stream tests. Written independently of the receiver's codec
// (byte by byte, no shared helpers) so that a layout fault cannot hide on both sides.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stream_test {

using Bytes = std::vector<std::byte>;

inline void put16(Bytes& b, std::size_t at, uint16_t v)
{
    b[at] = std::byte(v >> 8);
    b[at + 1] = std::byte(v & 0xFF);
}

// Bytes 0 and 1, the status, are left as they are. Packet ids have 24 bits here; higher bits are
// dropped.
inline void put_header(Bytes& b, uint16_t block_id, uint8_t fmt, uint32_t packet_id)
{
    put16(b, 2, block_id);
    b[4] = std::byte(fmt);
    b[5] = std::byte((packet_id >> 16) & 0xFF);
    b[6] = std::byte((packet_id >> 8) & 0xFF);
    b[7] = std::byte(packet_id & 0xFF);
}

// The defaults make a leader valid on both transports, so a test sets just the field it wants
// wrong.
struct LeaderFields {
    uint16_t block_id = 1;
    uint32_t packet_id = 0;
    uint32_t payload_size = 16;
    std::string frame_number = "0";  // ASCII as written into the 20-byte field
    uint8_t fmt = 1;
    uint16_t payload_type = 3;
    char magic[2] = {'K', 'X'};
};

inline Bytes leader(const LeaderFields& s)
{
    Bytes b(48, std::byte{0});
    put_header(b, s.block_id, s.fmt, s.packet_id);
    b[8] = std::byte(s.magic[0]);
    b[9] = std::byte(s.magic[1]);
    put16(b, 10, s.payload_type);
    b[24] = std::byte(s.payload_size >> 24);
    b[25] = std::byte((s.payload_size >> 16) & 0xFF);
    b[26] = std::byte((s.payload_size >> 8) & 0xFF);
    b[27] = std::byte(s.payload_size & 0xFF);
    // A text of 20 characters fills bytes 28 to 47 with no NUL behind it.
    for (std::size_t i = 0; i < s.frame_number.size() && i < 20; ++i)
        b[28 + i] = std::byte(s.frame_number[i]);
    return b;
}

inline Bytes payload(uint16_t block_id, uint32_t packet_id, const Bytes& frame_bytes, uint8_t fmt = 3)
{
    Bytes b(8, std::byte{0});
    put_header(b, block_id, fmt, packet_id);
    b.insert(b.end(), frame_bytes.begin(), frame_bytes.end());
    return b;
}

inline Bytes trailer(uint16_t block_id, uint32_t packet_id, uint16_t payload_type = 3, uint8_t fmt = 2)
{
    Bytes b(12, std::byte{0});
    put_header(b, block_id, fmt, packet_id);
    put16(b, 10, payload_type);
    return b;
}

inline std::string hex_text(uint32_t v)
{
    static const char* digits = "0123456789abcdef";
    // The loop below would return an empty text for 0. For 500 it puts 4, f and 1 in front of one
    // another, giving 1f4.
    if (v == 0)
        return "0";
    std::string s;
    while (v) {
        s.insert(s.begin(), digits[v & 0xF]);
        v >>= 4;
    }
    return s;
}

// One TCP block: leader, the frame bytes, trailer.
inline Bytes tcp_block(uint16_t block_id, uint32_t packet_id, uint32_t frame_number, const Bytes& frame_bytes)
{
    LeaderFields s;
    s.block_id = block_id;
    s.packet_id = packet_id;
    s.payload_size = static_cast<uint32_t>(frame_bytes.size());
    s.frame_number = hex_text(frame_number);
    Bytes b = leader(s);
    b.insert(b.end(), frame_bytes.begin(), frame_bytes.end());
    const Bytes t = trailer(block_id, packet_id + 1);
    b.insert(b.end(), t.begin(), t.end());
    return b;
}

// UDP datagrams of one block: leader, payload packets of at most max_payload bytes, trailer.
inline std::vector<Bytes> udp_block(uint16_t block_id, uint32_t frame_number, const Bytes& frame_bytes, std::size_t max_payload)
{
    std::vector<Bytes> out;
    LeaderFields s;
    s.block_id = block_id;
    s.packet_id = 0;
    s.payload_size = static_cast<uint32_t>(frame_bytes.size());
    s.frame_number = hex_text(frame_number);
    s.magic[0] = 0;
    s.magic[1] = 0;
    out.push_back(leader(s));
    uint32_t id = 0;
    // max_payload must not be 0, or the loop never advances. 20000 bytes at 8992 give packets of
    // 8992, 8992 and 2016 with ids 1 to 3, and the trailer gets 4.
    for (std::size_t at = 0; at < frame_bytes.size(); at += max_payload) {
        const std::size_t n = std::min(max_payload, frame_bytes.size() - at);
        out.push_back(payload(block_id, ++id, Bytes(frame_bytes.begin() + static_cast<long>(at), frame_bytes.begin() + static_cast<long>(at + n))));
    }
    out.push_back(trailer(block_id, ++id));
    return out;
}

// The same size and seed give the same bytes, so a test can rebuild the expected frame.
inline Bytes pattern(std::size_t size, uint32_t seed)
{
    Bytes b(size);
    uint32_t x = seed * 2654435761u + 1;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        v = std::byte(x >> 24);
    }
    return b;
}

}  // namespace stream_test
