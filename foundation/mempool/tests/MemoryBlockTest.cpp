// Reservations inside one block, without a pool: rounding, fill limits, external writes, releases
// and the race between closing a block and releasing its last reservation.
#include "KxMemoryBlock.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace KX_MEMPOOL;
using selvane_test::LogCapture;

namespace {

// A block made the pool's way; cleared of its in-pool mark on destruction like the pool does.
struct BlockDeleter {
    // Lets a test leave early through a failed ASSERT and still have the mark cleared before the
    // delete; a plain unique_ptr would skip that step.
    void operator()(KxMemoryBlock* block) const
    {
        block->ClearInPool();
        delete block;
    }
};
using TestBlock = std::unique_ptr<KxMemoryBlock, BlockDeleter>;

TestBlock MakeBlock(uint32_t size_bytes)
{
    std::unique_ptr<KxMemoryBlock> block = KxMemoryBlock::CreateMemoryBlock(7, size_bytes);
    // An ASSERT macro returns void, so it cannot be used in a function with a result. On failure
    // the caller receives a null block, for which unique_ptr does not run the deleter.
    EXPECT_TRUE(block);
    return TestBlock(block.release());
}

// Fills byte i with seed + 7 * i modulo 256: seed 1 gives 1, 8, 15 and so on. Since 7 is odd, a
// value returns only after 256 bytes, so data shifted by less than that compares unequal.
std::vector<uint8_t> Pattern(uint32_t size_bytes, uint8_t seed)
{
    std::vector<uint8_t> bytes(size_bytes);
    for (uint32_t i = 0; i < size_bytes; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

struct RoundingRow {
    const char* name;
    uint32_t block_size_bytes;
    uint32_t request_bytes;
    int32_t expected_map_id; // NO_MEMORY_MAP: refused
    uint32_t expected_capacity_bytes;
};

class ReservationRounding : public ::testing::TestWithParam<RoundingRow> { };

// Each row starts with a fresh block, so a granted request gets id 0 and its capacity equals the
// new fill position. A refused one must leave both the reservation count and the fill position at
// 0.
TEST_P(ReservationRounding, CutsMultiplesOf32AndRefusesWhatDoesNotFit)
{
    const RoundingRow& row = GetParam();
    TestBlock block = MakeBlock(row.block_size_bytes);
    const int32_t map_id = block->GetMemResource(row.request_bytes);
    ASSERT_EQ(map_id, row.expected_map_id);
    const KxMemoryBlock::Counters counters = block->GetCounters();
    if (map_id == NO_MEMORY_MAP) {
        EXPECT_EQ(counters.reservedCount, 0u);
        EXPECT_EQ(counters.nextOffset, 0u);
        return;
    }
    EXPECT_EQ(block->GetCapacity(map_id), row.expected_capacity_bytes);
    EXPECT_EQ(counters.nextOffset, row.expected_capacity_bytes);
    EXPECT_EQ(counters.inUseCount, 1u);
}

// Sizes round up to the next multiple of 32: 33 becomes 64, and 97 becomes 128, which exceeds a
// 100-byte block although 97 itself would fit. Zero bytes is a valid request and yields id 0 with
// no capacity. For 0xFFFFFFE1, adding 31 gives 0x100000000, whose low 32 bits are 0.
INSTANTIATE_TEST_SUITE_P(Table, ReservationRounding,
    ::testing::Values(RoundingRow { "zero_bytes", 4096, 0, 0, 0 }, RoundingRow { "one_byte", 4096, 1, 0, 32 },
        RoundingRow { "thirty_two_bytes", 4096, 32, 0, 32 },
        RoundingRow { "thirty_three_bytes", 4096, 33, 0, 64 },
        RoundingRow { "whole_block", 4096, 4096, 0, 4096 },
        RoundingRow { "one_past_block", 4096, 4097, NO_MEMORY_MAP, 0 },
        // The rounded size of a block that is no multiple of 32 may not exceed it.
        RoundingRow { "odd_block_rounded_beyond", 100, 97, NO_MEMORY_MAP, 0 },
        RoundingRow { "odd_block_rounded_within", 100, 96, 0, 96 },
        // Rounding in 32 bits would wrap these to 0 and hand out an empty chunk.
        RoundingRow { "wraps_in_32_bits", 4096, 0xFFFFFFE1u, NO_MEMORY_MAP, 0 },
        RoundingRow { "largest_request", 4096, 0xFFFFFFFFu, NO_MEMORY_MAP, 0 }),
    [](const ::testing::TestParamInfo<RoundingRow>& info) { return std::string(info.param.name); });

// A block's frame memory starts on a huge-page boundary (so the kernel can back it with huge pages)
// and is all zero when the block is made, also in a size that is no whole number of pages.
TEST(MemoryBlock, FrameMemoryIsAlignedForHugePagesAndZero)
{
    for (const uint32_t size : { 0x1410000u, 4096u + 64u, 64u }) {
        SCOPED_TRACE(size);
        std::unique_ptr<KxMemoryBlock> block = KxMemoryBlock::CreateMemoryBlock(3, size);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->GetMemResource(size), 0);
        uint32_t available = 0;
        uint8_t* bytes = block->AppendBytesExternally(0, size, available);
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % KxMemoryBlock::HUGE_PAGE_BYTES, 0u);
        EXPECT_EQ(available, size);
        bool all_zero = true;
        // Samples every 997th byte, about 21,000 reads for the largest block rather than 21
        // million. The stride can step over the end, so the last byte is tested on its own.
        for (uint32_t i = 0; i < size && all_zero; i += 997)
            all_zero = bytes[i] == 0;
        EXPECT_TRUE(all_zero && bytes[size - 1] == 0);
        bytes[size - 1] = 0xA5; // the whole block is writable
        block->ClearInPool();
    }
}

// Each chunk begins where the rounded size of the previous one ended: 100, 1000 and 5000 bytes
// take 128, 1024 and 5024, so the starts are 0, 128 and 1152 and the fill position ends at 6176.
TEST(MemoryBlock, ConsecutiveReservationsLieBackToBack)
{
    TestBlock block = MakeBlock(0x1410000);
    EXPECT_EQ(block->GetMemResource(100), 0);
    EXPECT_EQ(block->GetMemResource(1000), 1);
    EXPECT_EQ(block->GetMemResource(5000), 2);
    uint32_t length = 0;
    const uint8_t* first = block->GetReservedPtr(0, length);
    EXPECT_EQ(block->GetReservedPtr(1, length) - first, 128);
    EXPECT_EQ(block->GetReservedPtr(2, length) - first, 1152);
    EXPECT_EQ(block->GetCapacity(0), 128u);
    EXPECT_EQ(block->GetCapacity(1), 1024u);
    EXPECT_EQ(block->GetCapacity(2), 5024u);
    EXPECT_EQ(block->GetCounters().nextOffset, 6176u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % KxMemoryBlock::BLOCK_GRANULE_BYTES, 0u);
}

TEST(MemoryBlock, ExactRemainingSpaceFitsAndThenNothingMore)
{
    TestBlock block = MakeBlock(4096);
    ASSERT_EQ(block->GetMemResource(1024), 0);
    ASSERT_EQ(block->GetMemResource(3072), 1);
    EXPECT_EQ(block->GetCounters().nextOffset, 4096u);
    EXPECT_EQ(block->GetMemResource(1), NO_MEMORY_MAP);
}

TEST(MemoryBlock, TheMapGrowsBy500RecordsWhenFull)
{
    // 500 one-byte requests take 32 bytes each, 16000 in total, so in 64 KiB the map runs out of
    // records well before the block runs out of memory.
    TestBlock block = MakeBlock(64 * 1024);
    EXPECT_EQ(block->GetCounters().mapRecordCount, 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(block->GetMemResource(1), i);
    // Records already handed out keep their contents while the map grows.
    const std::vector<uint8_t> bytes = Pattern(20, 3);
    ASSERT_EQ(block->AppendBytes(499, 20, bytes.data()), 20u);
    EXPECT_EQ(block->GetMemResource(1), 500);
    EXPECT_EQ(block->GetCounters().mapRecordCount, 1000u);
    uint32_t length = 0;
    const uint8_t* data = block->GetReservedPtr(499, length);
    ASSERT_EQ(length, 20u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data));
}

struct AppendRow {
    const char* name;
    uint32_t first_bytes; // appended first
    uint32_t second_bytes; // then this
    uint32_t expected_second_result;
};

class AppendLimits : public ::testing::TestWithParam<AppendRow> { };

TEST_P(AppendLimits, RefusesWhatDoesNotFitAndKeepsTheLength)
{
    const AppendRow& row = GetParam();
    TestBlock block = MakeBlock(4096);
    const int32_t map_id = block->GetMemResource(256);
    // Twice the reservation's 256 bytes, so the 157-byte append has readable source data even
    // though it must be refused.
    const std::vector<uint8_t> bytes = Pattern(512, 1);
    ASSERT_EQ(block->AppendBytes(map_id, row.first_bytes, bytes.data()), row.first_bytes);
    LogCapture log(KX_LOG::Level::Debug);
    // A size beyond the pattern is only passed where the block must refuse before reading.
    EXPECT_EQ(block->AppendBytes(map_id, row.second_bytes, bytes.data()), row.expected_second_result);
    const uint32_t expected_length = row.first_bytes + row.expected_second_result;
    EXPECT_EQ(block->GetLength(map_id), expected_length);
    EXPECT_EQ(log.contains(QStringLiteral("No Room!")), row.expected_second_result == 0);
    uint32_t length = 0;
    const uint8_t* data = block->GetReservedPtr(map_id, length);
    EXPECT_TRUE(std::equal(data, data + row.first_bytes, bytes.begin()));
}

// The capacity is 256: 100 + 156 fills it and 100 + 157 is one over. In 32 bits 32 + 0xFFFFFFF0
// comes out as 16 and 1 + 0xFFFFFFFF as 0, both of which would look like a fit.
INSTANTIATE_TEST_SUITE_P(Table, AppendLimits,
    ::testing::Values(AppendRow { "fills_exactly", 100, 156, 156 },
        AppendRow { "one_byte_too_many", 100, 157, 0 },
        // length + size wraps around in 32 bits; it must still count as no room.
        AppendRow { "size_wrapping_the_sum", 32, 0xFFFFFFF0u, 0 },
        AppendRow { "largest_size", 1, 0xFFFFFFFFu, 0 }),
    [](const ::testing::TestParamInfo<AppendRow>& info) { return std::string(info.param.name); });

TEST(MemoryBlock, PendingExternalWriteLocksTheReservationUntilCompleted)
{
    TestBlock block = MakeBlock(4096);
    const int32_t map_id = block->GetMemResource(100); // capacity 128
    const std::vector<uint8_t> bytes = Pattern(64, 9);
    // Starts at a value the call should not produce, so that the check for 40 proves it was
    // written; length is preset to 5 further down for the same reason.
    uint32_t available = 99;
    uint8_t* write_position = block->AppendBytesExternally(map_id, 40, available);
    ASSERT_NE(write_position, nullptr);
    EXPECT_EQ(available, 40u);

    {
        LogCapture log(KX_LOG::Level::Debug);
        uint32_t length = 5;
        EXPECT_EQ(block->GetReservedPtr(map_id, length), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(block->GetLength(map_id), 0u);
        EXPECT_EQ(block->AppendBytes(map_id, 4, bytes.data()), 0u);
        EXPECT_EQ(block->ReplaceBytes(map_id, 4, bytes.data()), 0u);
        EXPECT_EQ(block->AppendBytesExternally(map_id, 4, available), nullptr);
        EXPECT_EQ(available, 0u);
        // One line for each of the five refused calls; GetLength counts too, reporting 0 while the
        // write is pending.
        EXPECT_EQ(log.count(QStringLiteral("pendingWrite!")), 5);
    }

    std::copy(bytes.begin(), bytes.begin() + 40, write_position);
    EXPECT_TRUE(block->CompleteExternalAppend(map_id, 40));
    EXPECT_EQ(block->GetLength(map_id), 40u);

    LogCapture log(KX_LOG::Level::Debug);
    EXPECT_FALSE(block->CompleteExternalAppend(map_id, 1));
    EXPECT_TRUE(log.contains(QStringLiteral("was expecting pendingWrite to be true but it's false!")));

    // A writer that reports more than the room left is clamped to the capacity.
    ASSERT_NE(block->AppendBytesExternally(map_id, 88, available), nullptr);
    EXPECT_TRUE(block->CompleteExternalAppend(map_id, 500));
    EXPECT_TRUE(log.contains(QStringLiteral("Possible overwrite!")));
    EXPECT_EQ(block->GetLength(map_id), 128u);

    // Asking for more than the room is refused before anything is handed out.
    EXPECT_EQ(block->AppendBytesExternally(map_id, 1, available), nullptr);
}

// Replacing 50 bytes with 10 leaves a length of 10, not 60. A refused replacement is destructive:
// 65 bytes exceed the capacity of 64, and the 10 bytes held before are given up as well, leaving a
// length of 0.
TEST(MemoryBlock, ReplaceStartsOverAndTooManyBytesLeaveItEmpty)
{
    TestBlock block = MakeBlock(4096);
    const int32_t map_id = block->GetMemResource(64);
    const std::vector<uint8_t> first = Pattern(64, 1);
    const std::vector<uint8_t> second = Pattern(65, 2);
    ASSERT_EQ(block->AppendBytes(map_id, 50, first.data()), 50u);
    ASSERT_EQ(block->ReplaceBytes(map_id, 10, second.data()), 10u);
    uint32_t length = 0;
    const uint8_t* data = block->GetReservedPtr(map_id, length);
    ASSERT_EQ(length, 10u);
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 10, data));

    EXPECT_EQ(block->ReplaceBytes(map_id, 65, second.data()), 0u);
    EXPECT_EQ(block->GetLength(map_id), 0u);
}

TEST(MemoryBlock, OnlyTheLastReleaseOfAClosedBlockAsksForRecycling)
{
    TestBlock block = MakeBlock(4096);
    const int32_t first = block->GetMemResource(10);
    const int32_t second = block->GetMemResource(10);
    bool recycle = true;
    // An active block that empties stays active and keeps its fill position.
    ASSERT_TRUE(block->ReleaseMemoryResource(first, recycle));
    EXPECT_FALSE(recycle);
    const int32_t third = block->GetMemResource(10);
    EXPECT_EQ(third, 2);
    // Three requests of 10 bytes take 32 each, giving 96: the chunk released first was not handed
    // out again.
    EXPECT_EQ(block->GetCounters().nextOffset, 96u);

    // Closing returns the number of reservations still in use, here the second and third. The
    // release that brings this to 0 then asks for recycling; had closing returned 0, no release
    // would be left to do so and the closing side would have to hand the block back.
    EXPECT_EQ(block->TurnOffReservations(), 2u);
    EXPECT_EQ(block->GetMemResource(10), NO_MEMORY_MAP);
    ASSERT_TRUE(block->ReleaseMemoryResource(second, recycle));
    EXPECT_FALSE(recycle);
    ASSERT_TRUE(block->ReleaseMemoryResource(third, recycle));
    EXPECT_TRUE(recycle);

    const KxMemoryBlock::Counters counters = block->GetCounters();
    EXPECT_EQ(counters.reservedCount, 3u);
    EXPECT_EQ(counters.recycledCount, 3u);
    EXPECT_EQ(counters.inUseCount, 0u);

    // Reopening starts a new fill: offset and ids go back to 0, so ids from the earlier fill must
    // not be used after this.
    block->TurnOnReservations();
    EXPECT_EQ(block->GetCounters().nextOffset, 0u);
    EXPECT_EQ(block->GetMemResource(10), 0);
}

TEST(MemoryBlock, ReleasesOfUnknownOrReleasedReservationsChangeNothing)
{
    TestBlock block = MakeBlock(4096);
    const int32_t map_id = block->GetMemResource(10);
    bool recycle = false;
    ASSERT_TRUE(block->ReleaseMemoryResource(map_id, recycle));

    LogCapture log(KX_LOG::Level::Debug);
    EXPECT_FALSE(block->ReleaseMemoryResource(map_id, recycle));
    EXPECT_TRUE(log.contains(QStringLiteral("chunkState != MEMORY_IN_USE!")));
    EXPECT_FALSE(block->ReleaseMemoryResource(NO_MEMORY_MAP, recycle));
    EXPECT_TRUE(log.contains(QStringLiteral("NO_MEMORY_MAP!")));
    EXPECT_FALSE(block->ReleaseMemoryResource(-5, recycle));
    EXPECT_FALSE(block->ReleaseMemoryResource(1, recycle));
    // The ids -5 and 1 produce the same text, so the 1 in it is not simply the id that was passed.
    EXPECT_EQ(log.count(QStringLiteral("memoryMapId out of reserve range: 1")), 2);
    EXPECT_EQ(block->GetCounters().recycledCount, 1u);
    EXPECT_EQ(block->GetCounters().inUseCount, 0u);
}

TEST(MemoryBlock, LogLinesQuoteThePrefixAndMarker)
{
    TestBlock block = MakeBlock(4096);
    LogCapture log(KX_LOG::Level::Debug);
    block->GetLength(NO_MEMORY_MAP);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().front().endsWith(
        QStringLiteral("\"[MEMBLOCK][GetLength]\" \"!!WARNING!!\" NO_MEMORY_MAP!")));
}

// Closing the block and releasing its last reservation on another thread at the same moment:
// exactly one of the two must find the block closed and empty, or the block never returns to the
// free list (or returns twice).
TEST(MemoryBlock, CloseAndLastReleaseRacingHandTheBlockBackExactlyOnce)
{
    TestBlock block = MakeBlock(4096);
    constexpr int rounds = 5000;
    // The two round numbers form a handshake: the main thread publishes release_round to start a
    // release, and the releaser answers through released_round. Both begin at -1 so that neither
    // side passes before round 0 is announced.
    std::atomic<int> release_round { -1 };
    std::atomic<int> released_round { -1 };
    // One char per round, written by the releaser and read by the main thread. The elements are
    // not atomic; the release store to released_round, made after the write, and the matching
    // acquire load make each value visible.
    std::vector<char> recycle_seen(rounds, 0);
    std::thread releaser([&] {
        for (int round = 0; round < rounds; ++round) {
            while (release_round.load(std::memory_order_acquire) != round)
                std::this_thread::yield(); // one busy core must not starve the other side
            bool recycle = false;
            // Id 0 is right in each round because reopening the block restarts its ids.
            block->ReleaseMemoryResource(0, recycle);
            recycle_seen[round] = recycle ? 1 : 0;
            released_round.store(round, std::memory_order_release);
        }
    });
    int handed_back_twice = 0;
    int never_handed_back = 0;
    for (int round = 0; round < rounds; ++round) {
        block->TurnOnReservations();
        ASSERT_EQ(block->GetMemResource(64), 0);
        // From here the release on the other thread runs against the closing call below. If
        // closing wins, it sees one reservation and the release asks for recycling; if the release
        // wins, it does not ask and closing sees 0.
        release_round.store(round, std::memory_order_release);
        const bool empty_when_closed = block->TurnOffReservations() == 0;
        // Waiting here also keeps the next round from reopening the block while the release is
        // still running.
        while (released_round.load(std::memory_order_acquire) != round)
            std::this_thread::yield();
        const bool recycled_by_release = recycle_seen[round] != 0;
        handed_back_twice += (empty_when_closed && recycled_by_release) ? 1 : 0;
        never_handed_back += (!empty_when_closed && !recycled_by_release) ? 1 : 0;
    }
    releaser.join();
    EXPECT_EQ(handed_back_twice, 0);
    EXPECT_EQ(never_handed_back, 0);
}

} // namespace
