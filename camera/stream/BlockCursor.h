#pragma once

// Where the receiver stands within the block being received: its block id, the id of the last
// packet that matched, its frame number and size, and whether the block boundaries are lost. Runs
// the leader, payload and trailer checks against that position, takes over the ids the checks
// allow, and reports failures through the sink. Shared by the UDP and TCP assemblers.

#include "BlockSink.h"
#include "StreamPacket.h"

#include <cstdint>

namespace KX_STREAM {

class BlockCursor {
public:
    explicit BlockCursor(BlockSink& sink);

    // Leader check steps 1 to 7. True when the leader was accepted (frame size set, in sync).
    // While out of sync, format, magic and payload-type failures are silent; an oversize payload
    // is always reported. Any failure but an empty payload leaves the cursor out of sync.
    bool take_leader(ByteSpan packet, StreamTransport transport);
    // Payload check (UDP): the packet's frame bytes, or an error already reported.
    PayloadResult take_payload(ByteSpan datagram);
    // Trailer check; failures are reported.
    bool take_trailer(ByteSpan packet);

    uint16_t current_block_id() const { return current_block_id_; }
    uint32_t previous_packet_id() const { return previous_packet_id_; }
    uint32_t frame_number() const { return frame_number_; }
    uint32_t frame_size() const { return frame_size_; }
    bool out_of_sync() const { return out_of_sync_; }
    void set_out_of_sync(bool out_of_sync) { out_of_sync_ = out_of_sync; }

private:
    BlockSink& sink_;
    uint16_t current_block_id_ = 0;
    uint32_t previous_packet_id_ = 0;
    uint32_t frame_number_ = 0;
    uint32_t frame_size_ = 0;
    bool out_of_sync_ = false;
};

}  // namespace KX_STREAM
