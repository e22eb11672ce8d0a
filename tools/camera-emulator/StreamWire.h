#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace emu {

// The camera's side of the image stream's packets (GigE Vision stream protocol layout, payload
// type 3 "file"; big-endian). The emulator has its own encoder so that a fault shared with the
// program's decoder would not cancel out.
//   leader  48 bytes: header (pkt_fmt 1), magic "KX" (TCP) at 8, payload type 3 at 10, payload
//           size at 24, frame number as ASCII hex ended by NUL at 28..47
//   payload 8-byte header (pkt_fmt 3) + frame bytes (UDP only)
//   trailer 12 bytes: header (pkt_fmt 2), payload type 3 at 10
namespace stream_wire {

    inline constexpr int HEADER_SIZE = 8;
    inline constexpr int LEADER_SIZE = 48;
    inline constexpr int TRAILER_SIZE = 12;
    inline constexpr uint8_t FORMAT_LEADER = 1;
    inline constexpr uint8_t FORMAT_TRAILER = 2;
    inline constexpr uint8_t FORMAT_PAYLOAD = 3;
    inline constexpr uint16_t PAYLOAD_TYPE_FILE = 3;
    inline constexpr uint32_t MAX_FRAME_BYTES = 0x1410000;
    inline constexpr uint16_t TCP_STREAM_PORT = 3957;
    // The stream packet size (register 0x0D04) counts the IP and UDP headers, as in GigE Vision.
    inline constexpr int IP_UDP_HEADERS = 28;
    // The receiver reads at most this many bytes of a datagram.
    inline constexpr int MAX_DATAGRAM = 9000;

    QByteArray leader(
        uint16_t block_id, uint32_t packet_id, uint32_t payload_size, uint32_t frame_number, bool tcp_magic);
    QByteArray trailer(uint16_t block_id, uint32_t packet_id);
    QByteArray payload(uint16_t block_id, uint32_t packet_id, QByteArrayView bytes);
    // A payload packet's header alone (its bytes follow it in the same datagram).
    QByteArray payload_header(uint16_t block_id, uint32_t packet_id);

} // namespace stream_wire

} // namespace emu
