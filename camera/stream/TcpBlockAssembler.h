#pragma once

// Finds and reassembles blocks in the TCP byte stream (newer camera generation): leader (48 bytes,
// magic id "KX"), exactly payload-size frame bytes, trailer (12 bytes), back to back. Fed chunks
// split anywhere; after a bad leader, a bad trailer or a failed read it scans byte by byte for the
// next valid leader, keeping up to 47 bytes between chunks so that a leader split over two
// arrivals is still found. Pure state machine; memory and diagnostics go through the sink.
//
// Frame bytes can be fed like any other bytes (copied through the sink), or written by the caller
// straight into the block's memory: in ZSP_PAYLOAD_STATE ask frame_bytes_missing(), write at most
// that many and report them with frame_bytes_written().

#include "BlockCursor.h"
#include "BlockSink.h"
#include "StreamPacket.h"
#include "StreamParseState.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace KX_STREAM {

class TcpBlockAssembler {
public:
    explicit TcpBlockAssembler(BlockSink& sink);

    // Consumes every byte of chunk. In test mode the whole chunk is one test packet.
    void feed(ByteSpan chunk);

    // How many bytes the current section can use next (leader, frame bytes or trailer; any number
    // for test mode and the scan); reading no more than this keeps frame bytes out of the holding
    // areas.
    std::size_t wanted_bytes() const;
    uint32_t frame_bytes_missing() const;
    // count frame bytes were written into the block's memory by the caller (payload state only).
    void frame_bytes_written(uint32_t count);

    // A read from the connection failed: frames stop being handed on until the next start.
    void read_failed();
    // The stream was started: test mode, or the leader state when it was waiting for a leader,
    // else the scan. Holding areas and section count cleared; frames are handed on again.
    void start(bool test);
    // Frames are still reassembled but no longer handed on; out of sync.
    void stop();

    int state() const { return state_; }
    bool stopped() const { return stopped_; }
    uint32_t section_count() const { return section_count_; }
    const BlockCursor& cursor() const { return cursor_; }
    bool out_of_sync() const { return cursor_.out_of_sync(); }

private:
    void take_leader_bytes(ByteSpan& data);
    void take_frame_bytes(ByteSpan& data);
    void take_trailer_bytes(ByteSpan& data);
    void scan(ByteSpan& data);
    void finish_frame_section();

    BlockSink& sink_;
    BlockCursor cursor_;
    int state_ = ZSP_STOPPED_STATE;
    bool stopped_ = true;
    uint32_t section_count_ = 0;
    std::array<std::byte, kLeaderBytes> leader_area_{};
    std::array<std::byte, kTrailerBytes> trailer_area_{};
};

}  // namespace KX_STREAM
