#pragma once

#include "ZcpConstants.h"

#include <array>
#include <cstdint>

// One received control-protocol datagram: a zero-filled 548-byte block (8-byte header and up to 540
// payload bytes). A longer datagram is cut at 548 bytes; a shorter one leaves zeros behind it.
// Received acknowledges travel from the control socket to the hub as separately allocated blocks.
struct zcp_msg {
    std::array<uint8_t, KX_COMM::ZCP::MAX_MESSAGE_SIZE> bytes {};
};
