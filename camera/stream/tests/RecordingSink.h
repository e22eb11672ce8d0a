/*
 * Stands in for the real block sink in tests, keeping one block in assembly at a time. An accepted
 * leader opens the block, appended bytes fill it up to its capacity, and completion or a drop
 * closes it. Counters and lists keep the outcome for the test to check, and two flags force the
 * refusal paths.
 */
#pragma once

// A block sink over plain vectors: records finished frames, dropped blocks, test packets and every
// diagnostic line, and can be told to refuse memory or take fewer bytes.

#include "BlockSink.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <optional>
#include <vector>

// Readable QString output in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace stream_test {

struct Frame {
    uint32_t frame_number = 0;
    std::vector<std::byte> bytes;
    bool operator==(const Frame&) const = default;
};

class RecordingSink : public KX_STREAM::BlockSink {
public:
    bool accept_leader(const KX_STREAM::LeaderResult& leader) override
    {
        // Counted before the refusal check, so refused leaders are included.
        ++leaders_offered;
        if (refuse_memory)
            return false;
        // Replaces a block still in assembly without counting it as dropped or short.
        active = std::vector<std::byte>();
        active->reserve(leader.payload_size);
        // Rounds up to a multiple of 32: a payload of 1000 gives 1031, masked to 1024, while 1024
        // stays 1024.
        capacity = (leader.payload_size + 31u) & ~31u;  // reservations come in 32-byte steps
        return true;
    }
    bool has_active_block() const override { return active.has_value(); }
    uint32_t append_frame_bytes(KX_STREAM::ByteSpan bytes) override
    {
        if (!active || refuse_bytes)
            return 0;
        // Takes only what fits: with capacity 1024 and 1000 bytes held, an offer of 100 stores 24
        // and returns 24. Size never exceeds capacity, so the subtraction cannot wrap.
        const std::size_t n = std::min(bytes.size(), capacity - active->size());
        active->insert(active->end(), bytes.begin(), bytes.begin() + static_cast<long>(n));
        return static_cast<uint32_t>(n);
    }
    void block_complete(uint32_t frame_size, uint32_t frame_number) override
    {
        // Only an exact size match yields a frame; too many bytes, or no active block, also count
        // as short.
        if (!active || active->size() != frame_size) {
            ++short_frames;
        } else {
            frames.push_back(Frame{frame_number, std::move(*active)});
        }
        active.reset();
    }
    void block_dropped() override
    {
        // Counts every call, even when no block is active.
        ++drops;
        active.reset();
    }
    void test_packet(uint32_t bytes) override
    {
        ++test_packets;
        test_packet_bytes.push_back(bytes);
    }
    void report(KX_LOG::Level level, const QString& text) override
    {
        if (level >= KX_LOG::Level::Info)
            messages << text;
        else
            debug_messages << text;
    }
    void packet_id_mismatch() override { ++id_mismatches; }

    bool refuse_memory = false;
    bool refuse_bytes = false;
    std::optional<std::vector<std::byte>> active;
    std::size_t capacity = 0;
    std::vector<Frame> frames;
    int drops = 0;
    int short_frames = 0;
    int test_packets = 0;
    std::vector<uint32_t> test_packet_bytes;
    int leaders_offered = 0;
    int id_mismatches = 0;
    QStringList messages;        // info level and above
    QStringList debug_messages;  // below info
};

}  // namespace stream_test
