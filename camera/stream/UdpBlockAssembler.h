#pragma once

// Reassembles blocks from stream datagrams (older camera generation): leader, payload packets with
// consecutive packet ids, trailer. No retransmission and no reordering: a lost, repeated or
// out-of-order packet costs the whole block. Pure state machine; memory and diagnostics go through
// the sink.

#include "BlockCursor.h"
#include "BlockSink.h"
#include "StreamPacket.h"
#include "StreamParseState.h"

#include <cstdint>

namespace KX_STREAM {

class UdpBlockAssembler {
public:
    explicit UdpBlockAssembler(BlockSink& sink);

    // One datagram (at most the first 9000 bytes of it), by parse state.
    void process(ByteSpan datagram);

    // Test mode or leader state, section count 0 (the stream was started).
    void start(bool test);
    // Datagrams are ignored from now on; out of sync.
    void stop();

    int state() const { return state_; }
    uint32_t section_count() const { return section_count_; }
    const BlockCursor& cursor() const { return cursor_; }
    bool out_of_sync() const { return cursor_.out_of_sync(); }

private:
    void drop_block();

    BlockSink& sink_;
    BlockCursor cursor_;
    int state_ = ZSP_STOPPED_STATE;
    uint32_t section_count_ = 0;
};

}  // namespace KX_STREAM
