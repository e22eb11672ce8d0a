#pragma once

// Parse states of the stream receiver (the values are part of its diagnostics).
//   UDP: 0 every datagram is a test packet, 1 next datagram must be a leader, 2 payload packets
//        expected, 3 next datagram must be the trailer, 4 datagrams are read and ignored.
//   TCP: 0 every batch of available bytes is one test packet, 1/2/3 collecting the leader, the
//        frame bytes or the trailer, 4 a read failed (frames stop being handed on), 5 scanning
//        byte by byte for the next leader.
enum ZSP_PARSE_STATE : int {
    ZSP_TEST_PACKET_STATE = 0,
    ZSP_LEADER_STATE = 1,
    ZSP_PAYLOAD_STATE = 2,
    ZSP_TRAILER_STATE = 3,
    ZSP_STOPPED_STATE = 4,
    ZSP_RECOVERY_STATE = 5,
};
