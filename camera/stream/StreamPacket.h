#pragma once

// Wire format of the image stream: every frame travels as one block of leader, frame bytes and
// trailer, laid out like GVSP version 1 data packets with payload type 3 (file). All numbers are
// big-endian; offsets count from the first byte of the packet.
//
//   header  (8):  0 status u16 (ignored) | 2 block_id u16 | 4 pkt_fmt u8 (1 leader, 2 trailer,
//                 3 payload) | 5 packet_id u24
//   leader  (48): header | 8 magic id ("KX" over TCP, ignored over UDP) | 10 payload type u16 (3)
//                 | 12..23 ignored | 24 payload size u32 (1..0x1410000) | 28 frame number, 20 ASCII
//                 hexadecimal digits, NUL-ended when shorter
//   payload (UDP only): header | frame bytes to the end of the datagram (at least 1)
//   trailer (12): header | 8 ignored | 10 payload type u16 (3)
//
// Pure functions over byte spans: no sockets, clocks or state. Every check reads only after it has
// checked the length, and failures come back as an error with the log text the receiver writes.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace KX_STREAM {

using ByteSpan = std::span<const std::byte>;

inline constexpr std::size_t kHeaderBytes = 8;
inline constexpr std::size_t kLeaderBytes = 48;
inline constexpr std::size_t kTrailerBytes = 12;
inline constexpr std::size_t kFrameNumberOffset = 28;
inline constexpr std::size_t kFrameNumberBytes = 20;
// Largest frame: one block of the image memory pool.
inline constexpr uint32_t kMaxPayloadBytes = 0x1410000;
inline constexpr uint16_t kPayloadTypeFile = 3;
// "KX" read as a big-endian 16-bit number.
inline constexpr uint16_t kTcpMagicId = 0x4B58;
// Datagrams are read with this limit; a longer one yields its first 9000 bytes.
inline constexpr std::size_t kMaxDatagramBytes = 9000;
// The camera's TCP stream port (newer generation).
inline constexpr uint16_t kTcpStreamPort = 3957;

enum class PacketFormat : uint8_t { Leader = 1, Trailer = 2, Payload = 3 };
enum class StreamTransport { Udp, Tcp };

struct PacketHeader {
    uint16_t status = 0;
    uint16_t block_id = 0;
    uint8_t pkt_fmt = 0;
    uint32_t packet_id = 0;  // 24 bits
};

// The 8-byte header; nothing when fewer than 8 bytes are given.
std::optional<PacketHeader> decode_header(ByteSpan packet);

// The frame number of a leader's 20-byte seq_number field: hexadecimal digits up to the first NUL
// (or all 20); empty text, anything but hexadecimal digits, or a value above 0xFFFFFFFF give 0.
uint32_t parse_frame_number(ByteSpan field);

enum class LeaderError {
    None,
    Truncated,         // fewer than 48 bytes
    WrongFormat,       // pkt_fmt is not 1
    WrongMagic,        // TCP: magic id is not "KX"
    WrongPayloadType,  // payload type is not 3
    PayloadTooLarge,   // payload size above 0x1410000
    EmptyPayload,      // payload size 0: fails without a message
};

struct LeaderResult {
    LeaderError error = LeaderError::Truncated;
    // Valid from WrongMagic on: the leader's block id and packet id become the receiver's current
    // block id and previous packet id even when a later step fails.
    PacketHeader header;
    uint16_t magic_id = 0;
    uint16_t payload_type = 0;
    uint32_t payload_size = 0;
    uint32_t frame_number = 0;
    QString message;  // empty for None and EmptyPayload

    bool ok() const { return error == LeaderError::None; }
    // The block id and packet id were taken over (the format check passed).
    bool header_taken() const { return error != LeaderError::Truncated && error != LeaderError::WrongFormat; }
};

// Leader check steps 1 to 6 in their order; the first failure ends the check.
LeaderResult check_leader(ByteSpan packet, StreamTransport transport);

enum class PayloadError {
    None,
    NoActiveBlock,     // the receiver holds no memory for a block (its own check, step 1)
    Truncated,         // shorter than a header
    WrongFormat,       // pkt_fmt is not 3 (a trailer here means a payload packet was lost)
    BlockIdMismatch,
    PacketIdMismatch,  // not previous + 1 (32-bit compare, no wrap from 0xFFFFFF to 0)
    EmptyPayload,      // header only
};

struct PayloadResult {
    PayloadError error = PayloadError::Truncated;
    PacketHeader header;
    ByteSpan frame_bytes;  // the packet's frame bytes when ok
    QString message;

    bool ok() const { return error == PayloadError::None; }
    // The packet id became the previous packet id (the id checks passed).
    bool packet_id_taken() const { return error == PayloadError::None || error == PayloadError::EmptyPayload; }
};

// Payload check steps 2 to 6 (step 1, holding a reservation, is the receiver's).
PayloadResult check_payload(ByteSpan datagram, uint16_t current_block_id, uint32_t previous_packet_id);

enum class TrailerError {
    None,
    Truncated,  // fewer than 12 bytes
    WrongFormat,  // pkt_fmt is not 2: fails without a message
    BlockIdMismatch,
    PacketIdMismatch,
    WrongPayloadType,
};

struct TrailerResult {
    TrailerError error = TrailerError::Truncated;
    PacketHeader header;
    uint16_t payload_type = 0;
    QString message;

    bool ok() const { return error == TrailerError::None; }
    bool packet_id_taken() const { return error == TrailerError::None || error == TrailerError::WrongPayloadType; }
};

TrailerResult check_trailer(ByteSpan packet, uint16_t current_block_id, uint32_t previous_packet_id);

}  // namespace KX_STREAM
