#pragma once

// What the block assemblers need from their owner: memory for a block, somewhere to put its frame
// bytes, and a place for finished blocks and diagnostics. The stream receiver implements it over
// the image memory pool; tests implement it over plain vectors.

#include "StreamPacket.h"

#include "Logger.h"

#include <QString>

#include <cstdint>

namespace KX_STREAM {

class BlockSink {
public:
    virtual ~BlockSink() = default;

    // Leader check step 7: obtain memory for leader.payload_size frame bytes and a frame buffer.
    // False when none could be had; the leader then fails.
    virtual bool accept_leader(const LeaderResult& leader) = 0;
    // True while memory is held for the current block.
    virtual bool has_active_block() const = 0;
    // Appends frame bytes to the current block; returns the number taken (0 when none fit).
    virtual uint32_t append_frame_bytes(ByteSpan bytes) = 0;
    // The trailer passed: the block of frame_size bytes (by the stream's count) is complete.
    virtual void block_complete(uint32_t frame_size, uint32_t frame_number) = 0;
    // The current block is lost: release its memory (a frame buffer may be kept for the next one).
    virtual void block_dropped() = 0;
    // One test packet arrived (packet-size negotiation): a datagram, or in TCP a batch of bytes,
    // of `bytes` bytes.
    virtual void test_packet(uint32_t bytes) = 0;
    // A diagnostic line for the application log.
    virtual void report(KX_LOG::Level level, const QString& text) = 0;
    // Called after a payload packet's id did not follow the previous one (sender details).
    virtual void packet_id_mismatch() {}
};

}  // namespace KX_STREAM
