// TCP reassembly: blocks with garbage between them, corrupted leaders and trailers, fed in chunks
// split at random boundaries, must give exactly the frames of a whole-buffer parse.
#include "StreamParseState.h"
#include "TcpBlockAssembler.h"

#include "RecordingSink.h"
#include "StreamTestPackets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace KX_STREAM;
using namespace stream_test;

namespace {

struct Stream {
    Bytes bytes;
    std::vector<Frame> expected;
};

// N blocks; before some of them garbage, some with a corrupted leader (wrong magic, wrong format,
// wrong payload type) or a corrupted trailer. The stream may start inside a block.
Stream make_stream(std::mt19937& rng, int block_count)
{
    Stream s;
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> small(1, 64);
    std::uniform_int_distribution<int> large(65, 300000);
    std::uniform_int_distribution<int> garbage_size(1, 200);
    // Start in the middle of a block.
    const Bytes partial = tcp_block(999, 40, 7, pattern(5000, 999));
    s.bytes.insert(s.bytes.end(), partial.begin() + 1000, partial.end());
    for (int i = 0; i < block_count; ++i) {
        const int k = kind(rng);
        if (k == 0 || k == 1) {
            const Bytes g = pattern(static_cast<std::size_t>(garbage_size(rng)), rng());
            s.bytes.insert(s.bytes.end(), g.begin(), g.end());
        }
        const std::size_t size = static_cast<std::size_t>((k % 3 == 0) ? small(rng) : large(rng));
        const uint32_t frame_number = rng() % 100000;
        const uint16_t block_id = static_cast<uint16_t>(i);
        const uint32_t packet_id = rng() & 0xFFFFFE;
        Frame frame{frame_number, pattern(size, rng())};
        Bytes block = tcp_block(block_id, packet_id, frame_number, frame.bytes);
        bool good = true;
        if (k == 2) {
            block[9] = std::byte{'Y'};  // magic
            good = false;
        } else if (k == 4) {
            block[4] = std::byte{3};  // format
            good = false;
        } else if (k == 5) {
            block[11] = std::byte{4};  // payload type
            good = false;
        } else if (k == 7) {
            block[block.size() - 12 + 3] ^= std::byte{1};  // trailer block id
            good = false;
        }
        s.bytes.insert(s.bytes.end(), block.begin(), block.end());
        if (good)
            s.expected.push_back(std::move(frame));
    }
    return s;
}

// Feeds the stream in chunks of 1 byte to 64 KiB (log-uniform); in the frame-bytes section some
// chunks are written straight into the block's memory, as the receiver does with the socket.
std::vector<Frame> parse_in_chunks(const Bytes& bytes, std::mt19937& rng)
{
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    std::uniform_real_distribution<double> log_size(0.0, 16.0);
    std::bernoulli_distribution direct(0.5);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t chunk = static_cast<std::size_t>(std::exp2(log_size(rng)));
        chunk = std::clamp<std::size_t>(chunk, 1, 65536);
        chunk = std::min(chunk, bytes.size() - at);
        if (tcp.state() == ZSP_PAYLOAD_STATE && direct(rng)) {
            const std::size_t n = std::min<std::size_t>(chunk, tcp.frame_bytes_missing());
            sink.active->insert(sink.active->end(), bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
            tcp.frame_bytes_written(static_cast<uint32_t>(n));
            at += n;
            continue;
        }
        tcp.feed(ByteSpan(bytes.data() + at, chunk));
        at += chunk;
    }
    EXPECT_EQ(sink.short_frames, 0);
    return sink.frames;
}

std::vector<Frame> parse_whole(const Bytes& bytes)
{
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    tcp.feed(ByteSpan(bytes.data(), bytes.size()));
    return sink.frames;
}

}  // namespace

TEST(TcpReassembly, ChunkedParseEqualsWholeBufferParse)
{
    std::mt19937 rng(20261213);
    for (int round = 0; round < 4; ++round) {
        const Stream s = make_stream(rng, 60);
        const std::vector<Frame> whole = parse_whole(s.bytes);
        ASSERT_EQ(whole.size(), s.expected.size()) << "round " << round;
        EXPECT_TRUE(whole == s.expected) << "round " << round;
        for (int split = 0; split < 3; ++split) {
            const std::vector<Frame> chunked = parse_in_chunks(s.bytes, rng);
            ASSERT_EQ(chunked.size(), whole.size()) << "round " << round << " split " << split;
            EXPECT_TRUE(chunked == whole) << "round " << round << " split " << split;
        }
    }
}

TEST(TcpReassembly, OneByteAtATime)
{
    std::mt19937 rng(7);
    const Stream s = make_stream(rng, 12);
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    for (const std::byte b : s.bytes)
        tcp.feed(ByteSpan(&b, 1));
    EXPECT_TRUE(sink.frames == s.expected);
}

TEST(TcpReassembly, TinyFrameRightAfterAResyncKeepsItsTrailer)
{
    // The scan finds a leader with bytes behind it that run past the frame: only the frame's bytes
    // go into the frame, the rest is its trailer and the next block.
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    Bytes stream = pattern(30, 5);
    const Bytes a = tcp_block(1, 0, 1, pattern(3, 1));
    const Bytes b = tcp_block(2, 0, 2, pattern(2, 2));
    stream.insert(stream.end(), a.begin(), a.end());
    stream.insert(stream.end(), b.begin(), b.end());
    tcp.feed(ByteSpan(stream.data(), stream.size()));
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0], (Frame{1, pattern(3, 1)}));
    EXPECT_EQ(sink.frames[1], (Frame{2, pattern(2, 2)}));
}

TEST(TcpReassembly, FailedReadStopsDeliveryUntilRestart)
{
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(false);
    const Bytes first = tcp_block(1, 0, 1, pattern(100, 1));
    tcp.feed(ByteSpan(first.data(), 70));
    tcp.read_failed();
    EXPECT_EQ(tcp.state(), ZSP_STOPPED_STATE);
    const Bytes second = tcp_block(2, 0, 2, pattern(100, 2));
    const Bytes third = tcp_block(3, 0, 3, pattern(100, 3));
    tcp.feed(ByteSpan(second.data(), second.size()));
    EXPECT_TRUE(tcp.stopped());
    EXPECT_TRUE(sink.frames.empty());
    EXPECT_EQ(tcp.state(), ZSP_LEADER_STATE);  // reassembled, not handed on
    EXPECT_GE(sink.drops, 1);
    tcp.start(false);
    EXPECT_EQ(tcp.state(), ZSP_LEADER_STATE);  // waiting for a leader: stays so
    tcp.feed(ByteSpan(third.data(), third.size()));
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].frame_number, 3u);
}

TEST(TcpReassembly, StartInsideABlockScansAndTestModeCountsBatches)
{
    RecordingSink sink;
    TcpBlockAssembler tcp(sink);
    tcp.start(true);
    const Bytes block = tcp_block(1, 0, 1, pattern(100, 1));
    tcp.feed(ByteSpan(block.data(), 10));
    tcp.feed(ByteSpan(block.data(), 1));
    EXPECT_EQ(sink.test_packets, 2);
    tcp.start(false);
    EXPECT_EQ(tcp.state(), ZSP_RECOVERY_STATE);
    Bytes stream(block.begin() + 60, block.end());
    stream.insert(stream.end(), block.begin(), block.end());
    tcp.feed(ByteSpan(stream.data(), stream.size()));
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0], (Frame{1, pattern(100, 1)}));
}
