// The shared pool: creation defaults, the active block and its switch, the low-pool level, growth
// on demand, resizing and shrinking under frames still in use.
#include "KxMemoryPool.h"
#include "LogCapture.h"
#include "PoolFixture.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace KX_MEMPOOL;
using namespace mempool_test;
using selvane_test::LogCapture;

namespace {

// Drives one process-wide block pool through its static calls and checks the handles, log lines
// and status snapshots that come back. Requests are carved from the active block; one that does
// not fit closes it and activates a free block, and the closed block rejoins the free list once
// nothing in it is in use. Destroying a handle releases its reservation, so the lifetime of a
// local handle or a clear of held is often the step under test. The pool outlives each test, so
// most expectations compare with a snapshot taken just before instead of assuming particular block
// ids.
TEST_F(PoolTest, StartUpValuesGiveFortyBlocksWithBlockZeroActive)
{
    const KxMemoryPool::Status& initial = EnsureSharedPool().initial;
    EXPECT_EQ(initial.memoryBlocksAllocated, 40u);
    EXPECT_EQ(initial.activeBlockId, 0);
    std::vector<int32_t> expected_free(39);
    // Block 0 is active and so not listed as free, which leaves ids 1 to 39 in ascending order.
    std::iota(expected_free.begin(), expected_free.end(), 1);
    EXPECT_EQ(initial.memoryBlocksFree, expected_free);
    // The ratio is taken over the raised count: 5 / 40 = 0.125, where the 20 blocks asked for
    // would have given 0.25.
    EXPECT_FLOAT_EQ(initial.backoffRatio, 0.125f);
    EXPECT_EQ(initial.backoffThreshold, 5u);
    EXPECT_EQ(initial.memoryBlockSize, kTestBlockBytes);
    EXPECT_EQ(initial.emergencyAllocationCount, 0u);
    EXPECT_TRUE(KxMemoryPool::PoolExists());

    // A second creation is refused and changes nothing.
    const KxMemoryPool::Status before = KxMemoryPool::GetStatus();
    // Both the count and the block size differ from the existing pool's, so a creation that took
    // effect even in part would show in the snapshot below.
    EXPECT_FALSE(KxMemoryPool::CreateMemoryPool(60, 2 * kTestBlockBytes, 1));
    const KxMemoryPool::Status after = KxMemoryPool::GetStatus();
    EXPECT_EQ(after.memoryBlocksAllocated, before.memoryBlocksAllocated);
    EXPECT_EQ(after.memoryBlockSize, kTestBlockBytes);
    EXPECT_EQ(after.memoryBlocksFree, before.memoryBlocksFree);
}

TEST_F(PoolTest, PoolIsLowAtTheBackOffLevel)
{
    // With 40 blocks the level is 5. Six free blocks are one above it and five are exactly on it,
    // so the pair pins the comparison as inclusive.
    HoldBlocksUntilFree(6);
    EXPECT_FALSE(KxMemoryPool::IsPoolLow());
    HoldBlocksUntilFree(5);
    EXPECT_TRUE(KxMemoryPool::IsPoolLow());
    held.clear();
    EXPECT_FALSE(KxMemoryPool::IsPoolLow());
    // All reservations are gone, yet one of the 40 blocks stays active and is not counted as free:
    // 40 - 1 = 39.
    EXPECT_EQ(KxMemoryPool::GetFreeBlockCount(), 39u);
}

TEST_F(PoolTest, RequestsThatFitShareTheActiveBlockAndAnEmptiedBlockIsReusedAtOnce)
{
    // Leave the active block full and empty: the next request must switch.
    Reserve(kTestBlockBytes).reset();
    Reserve(kTestBlockBytes).reset();
    const KxMemoryPool::Status before = KxMemoryPool::GetStatus();

    KxMemoryResourcePtr first = Reserve(100);
    KxMemoryResourcePtr second = Reserve(100);
    ASSERT_TRUE(first && second);
    // The switch takes the front of the free list. The snapshot has to be taken before the first
    // request, because that request removes the entry.
    EXPECT_EQ(first->GetPoolBlockId(), before.memoryBlocksFree.front());
    EXPECT_EQ(second->GetPoolBlockId(), first->GetPoolBlockId());
    EXPECT_EQ(second->GetMemoryMapId(), first->GetMemoryMapId() + 1);
    uint32_t length = 0;
    // Reservations are rounded up to a multiple of 32 bytes, so 100 takes 4 x 32 = 128 and the
    // second one starts there. Both calls write length, in no fixed order, so its value is not
    // used here.
    EXPECT_EQ(second->GetReservedPtr(length) - first->GetReservedPtr(length), 128);

    // The old block had nothing in use: it is at the end of the free list straight away.
    const KxMemoryPool::Status after = KxMemoryPool::GetStatus();
    EXPECT_EQ(after.memoryBlocksFree.back(), before.activeBlockId);
    // One block left the front and one joined the back, so the size is unchanged.
    EXPECT_EQ(after.memoryBlocksFree.size(), before.memoryBlocksFree.size());
}

TEST_F(PoolTest, AClosedBlockReturnsToTheFreeListAfterItsLastRelease)
{
    KxMemoryResourcePtr whole = Reserve(kTestBlockBytes);
    KxMemoryResourcePtr small = Reserve(kTestBlockBytes - 64); // cannot share the full block
    ASSERT_TRUE(whole && small);
    ASSERT_NE(small->GetPoolBlockId(), whole->GetPoolBlockId());
    // Kept as a plain id because the handle is released further down while the block is still
    // being checked.
    const int32_t closed_id = whole->GetPoolBlockId();
    KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    // A closed block with a reservation in use is in neither place: not free, since its bytes
    // could be handed out again, and not active, since it takes no more requests.
    EXPECT_FALSE(Contains(status.memoryBlocksFree, closed_id));
    EXPECT_NE(status.activeBlockId, closed_id);
    EXPECT_FALSE(KxMemoryPool::GetMemoryBlockPtr(closed_id)->GetCounters().allowReservations);

    const std::vector<uint8_t> bytes(300, 0x5A);
    ASSERT_EQ(whole->AppendBytes(300, bytes.data()), 300u);
    EXPECT_EQ(whole->GetLength(), 300u);
    // This is the only reservation in the closed block, so dropping it is what triggers the
    // recycling. The handle small keeps the other block active.
    whole.reset();

    status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksFree.back(), closed_id);
    const KxMemoryBlock::Counters counters = KxMemoryPool::GetMemoryBlockPtr(closed_id)->GetCounters();
    EXPECT_TRUE(counters.allowReservations);
    // The whole-block reservation had used up the block; recycling rewinds the offset to 0 so that
    // all 4096 bytes can be reserved again.
    EXPECT_EQ(counters.nextOffset, 0u);
    EXPECT_EQ(counters.reservedCount, 0u);
}

TEST_F(PoolTest, OutOfBlocksFailsWithoutPermissionAndGrowsByOneWithIt)
{
    // This leaves no free block and also fills the active one, so even a request for a single byte
    // needs another block.
    HoldBlocksUntilFree(0);
    const KxMemoryPool::Status before = KxMemoryPool::GetStatus();
    {
        LogCapture log(KX_LOG::Level::Debug);
        EXPECT_FALSE(Reserve(1, false));
        EXPECT_TRUE(
            log.contains(QStringLiteral("Out of memoryBlocksFree and !okToEmergencyAllocateIfEmpty!")));
        EXPECT_TRUE(log.contains(QStringLiteral("try turning on okToEmergencyAllocateIfEmpty next time.")));
    }
    const KxMemoryPool::Status unchanged = KxMemoryPool::GetStatus();
    EXPECT_EQ(unchanged.memoryBlocksAllocated, before.memoryBlocksAllocated);
    // The refused request must not close the active block, although that block is full: there is
    // nothing to switch to.
    EXPECT_EQ(unchanged.activeBlockId, before.activeBlockId);
    EXPECT_EQ(unchanged.emergencyAllocationCount, before.emergencyAllocationCount);

    KxMemoryResourcePtr grown = Reserve(1, true);
    ASSERT_TRUE(grown);
    const KxMemoryPool::Status after = KxMemoryPool::GetStatus();
    EXPECT_EQ(after.memoryBlocksAllocated, 41u);
    // Compared with the snapshot instead of a fixed 1, because the tests of this executable share
    // one pool and its counter.
    EXPECT_EQ(after.emergencyAllocationCount, before.emergencyAllocationCount + 1);
    EXPECT_EQ(after.backoffThreshold, 5u); // 41 x 0.125 = 5.125
    // Ids 0 to 39 were taken, so the added block gets id 40. It becomes active directly and never
    // shows up in the free list.
    EXPECT_EQ(grown->GetPoolBlockId(), 40);
    EXPECT_EQ(after.activeBlockId, 40);
    EXPECT_TRUE(after.memoryBlocksFree.empty());
}

TEST_F(PoolTest, ARequestLargerThanABlockFailsAndLeavesThePoolAsItWas)
{
    const KxMemoryPool::Status before = KxMemoryPool::GetStatus();
    {
        LogCapture log(KX_LOG::Level::Debug);
        // One byte over the 4096-byte block is the smallest size that no block can hold.
        EXPECT_FALSE(Reserve(kTestBlockBytes + 1));
        EXPECT_TRUE(log.contains(QStringLiteral("is larger than a pool memory block!")));
        EXPECT_TRUE(log.contains(
            QStringLiteral("\"[MEMPOOL][GetMemoryResource]\" \"!!WARNING!!\" Unable to service")));
    }
    KxMemoryPool::Status after = KxMemoryPool::GetStatus();
    // A request that can never fit must be turned down before any switch; otherwise it would close
    // the active block and use up a free one for nothing.
    EXPECT_EQ(after.activeBlockId, before.activeBlockId);
    EXPECT_EQ(after.memoryBlocksFree, before.memoryBlocksFree);

    // Out of blocks, it spends no emergency growth on a block it could not use.
    HoldBlocksUntilFree(0);
    const KxMemoryPool::Status exhausted = KxMemoryPool::GetStatus();
    // The largest 32-bit size also guards the rounding: raised to a multiple of 32 in 32-bit
    // arithmetic it would wrap to 0 and seem to fit. Growth is permitted here, so only the size
    // can be the reason for refusal.
    EXPECT_FALSE(Reserve(0xFFFFFFFFu, true));
    after = KxMemoryPool::GetStatus();
    EXPECT_EQ(after.emergencyAllocationCount, exhausted.emergencyAllocationCount);
    EXPECT_EQ(after.memoryBlocksAllocated, exhausted.memoryBlocksAllocated);
}

// One resize starting from 40 blocks: the count asked for, the count and back-off level that
// result, and a fragment of the log line that tells which branch was taken.
struct ResizeRow {
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    uint32_t requested_count;
    uint32_t expected_count;
    // The resulting count times the ratio of 0.125, for example 48 x 0.125 = 6 and 80 x 0.125 =
    // 10.
    uint32_t expected_threshold;
    const char* expected_log;
};

// Inherits the fixture's TearDown, which shrinks the pool to 40 again, so every row starts from
// the same count and the same_size row really asks for no change.
class PoolResize : public PoolTest, public ::testing::WithParamInterface<ResizeRow> { };

TEST_P(PoolResize, ClampsToFortyToEightyAndRecomputesTheBackOffLevel)
{
    const ResizeRow& row = GetParam();
    LogCapture log(KX_LOG::Level::Debug);
    // A clamped count or an unchanged size still counts as success; the rows differ in the log
    // line and the resulting numbers, not in this result.
    EXPECT_TRUE(KxMemoryPool::ResizeMemoryPool(row.requested_count));
    const KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksAllocated, row.expected_count);
    EXPECT_EQ(status.backoffThreshold, row.expected_threshold);
    EXPECT_TRUE(log.contains(QString::fromLatin1(row.expected_log))) << log.lines().join(u'\n').toStdString();
    ExpectConsistentBookkeeping(status);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolResize,
    ::testing::Values(
        ResizeRow { "below_minimum", 10, 40, 5, "less than minimum:  40 !  Setting to minimum." },
        ResizeRow {
            "same_size", 40, 40, 5, "Requested resize but current size is equal to the existing size." },
        ResizeRow { "grow", 48, 48, 6, "memoryBlocksAllocated: 48 backoff: 6 resume: 27  resizedPool: True" },
        ResizeRow { "above_maximum", 100, 80, 10, "greater than maximum:  80 !  Setting to maximum." }),
    [](const ::testing::TestParamInfo<ResizeRow>& info) { return std::string(info.param.name); });

TEST_F(PoolTest, ShrinkingKeepsAFrameInARemovedBlockReadableUntilItIsReleased)
{
    // Adds ids 40 to 49, the range that the later shrink to 40 takes away again.
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(50));
    KxMemoryResourcePtr frame = ReserveWholeBlockAtOrAbove(40);
    ASSERT_TRUE(frame);
    const int32_t removed_id = frame->GetPoolBlockId();
    std::vector<uint8_t> bytes(kTestBlockBytes);
    // Counts up from 1 and wraps from 255 to 0, so bytes that were moved or cleared would not
    // compare equal.
    std::iota(bytes.begin(), bytes.end(), uint8_t { 1 });
    ASSERT_EQ(frame->AppendBytes(kTestBlockBytes, bytes.data()), kTestBlockBytes);
    // The frame filled its block and nothing was requested since, so the block is still active.
    // The shrink therefore removes the active block as well as one in use.
    ASSERT_EQ(KxMemoryPool::GetStatus().activeBlockId, removed_id);

    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(40));
    KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksAllocated, 40u);
    EXPECT_EQ(status.activeBlockId, NO_MEMORY_BLOCK); // the active block was in the removed range
    // Of the ten blocks removed, the nine with nothing in use go at once; only the one holding the
    // frame waits for its release.
    EXPECT_EQ(status.memoryBlocksToDelete, std::vector<int32_t> { removed_id });
    // The 40 counted blocks plus the one waiting to be deleted.
    EXPECT_EQ(status.existingBlocks, 41u);
    ExpectConsistentBookkeeping(status);

    // Still served and readable.
    ASSERT_NE(KxMemoryPool::GetMemoryBlockPtr(removed_id), nullptr);
    uint32_t length = 0;
    const uint8_t* data = frame->GetReservedPtr(length);
    ASSERT_EQ(length, kTestBlockBytes);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data));

    // The last release deletes the waiting block instead of recycling it, because its id now lies
    // beyond the count.
    frame.reset();
    status = KxMemoryPool::GetStatus();
    EXPECT_TRUE(status.memoryBlocksToDelete.empty());
    EXPECT_EQ(status.existingBlocks, 40u);
    EXPECT_EQ(KxMemoryPool::GetMemoryBlockPtr(removed_id), nullptr);
    EXPECT_FALSE(Contains(status.memoryBlocksFree, removed_id));

    // With no active block, the next request activates the first free block.
    KxMemoryResourcePtr next = Reserve(10);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetPoolBlockId(), status.memoryBlocksFree.front());
}

TEST_F(PoolTest, GrowingOverABlockThatStillHoldsAFrameCountsItOnceAndFreesItOnce)
{
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(50));
    KxMemoryResourcePtr frame = ReserveWholeBlockAtOrAbove(40);
    ASSERT_TRUE(frame);
    const int32_t held_id = frame->GetPoolBlockId();
    // Leaves the held block waiting for deletion with its id outside the count, the state that the
    // next growth has to deal with.
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(40));

    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(50));
    KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksAllocated, 50u);
    // Growth back over the id takes the existing block into the count again, so releasing the
    // frame must no longer delete it. It is not free either while the frame is in use.
    EXPECT_TRUE(status.memoryBlocksToDelete.empty());
    EXPECT_FALSE(Contains(status.memoryBlocksFree, held_id));
    ExpectConsistentBookkeeping(status);

    // Recycling a block whose frame is still in use, or the active block, changes nothing.
    KxMemoryPool::RecycleMemoryBlock(held_id);
    KxMemoryPool::RecycleMemoryBlock(status.activeBlockId);
    const KxMemoryPool::Status unchanged = KxMemoryPool::GetStatus();
    EXPECT_EQ(unchanged.memoryBlocksFree, status.memoryBlocksFree);
    EXPECT_EQ(unchanged.activeBlockId, status.activeBlockId);

    frame.reset();
    status = KxMemoryPool::GetStatus();
    // The release is the one moment that lists the block; the growth and the refused recycling
    // before it must not have added an entry.
    EXPECT_EQ(std::count(status.memoryBlocksFree.begin(), status.memoryBlocksFree.end(), held_id), 1);
    ExpectConsistentBookkeeping(status);

    // A later growth must not list it a second time.
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(60));
    status = KxMemoryPool::GetStatus();
    // With the frame released no block is closed, so the free blocks plus the active one, if there
    // is one, make up the full 60.
    EXPECT_EQ(status.memoryBlocksFree.size() + (status.activeBlockId >= 0 ? 1u : 0u), 60u);
    ExpectConsistentBookkeeping(status);
}

TEST_F(PoolTest, LookUpsOfMissingBlocksAnswerNothing)
{
    LogCapture log(KX_LOG::Level::Debug);
    EXPECT_EQ(KxMemoryPool::GetMemoryBlockPtr(-1), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("\"!!WARNING!!\" Missing memoryBlockId!")));
    EXPECT_EQ(KxMemoryPool::GetMemoryBlockPtr(1000), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("memoryBlockId:  1000  exceeds physical poolsize: ")));

    log.clear();
    {
        // Built directly instead of by the pool, which gives a handle whose block does not exist.
        KxMemoryResourcePtr stray(new KxMemoryResource(1000, 0));
        const uint8_t byte = 1;
        // Starts at a value other than 0, so the check below proves that the failing call writes
        // the length.
        uint32_t length = 7;
        EXPECT_EQ(stray->AppendBytes(1, &byte), 0u);
        EXPECT_EQ(stray->GetReservedPtr(length), nullptr);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(stray->GetLength(), 0u);
        EXPECT_FALSE(stray->CompleteExternalAppend(1));
        // One line for each of the four calls above. The count is read while stray is still alive,
        // so its release plays no part in it.
        EXPECT_EQ(log.count(QStringLiteral("Unable to find memory block pointer for:  1000")), 4);
    } // its release finds no block and does nothing

    // A valid reservation with room to spare, so the refusals below can come only from the
    // arguments.
    KxMemoryResourcePtr real = Reserve(64);
    ASSERT_TRUE(real);
    log.clear();
    EXPECT_EQ(real->AppendBytes(1, nullptr), 0u);
    EXPECT_TRUE(log.contains(QStringLiteral("bytesToAppend was nullptr!")));
    const uint8_t byte = 1;
    EXPECT_EQ(real->AppendBytes(0, &byte), 0u);
    EXPECT_TRUE(log.contains(QStringLiteral("appendSize was zero!")));
    uint32_t available = 5;
    EXPECT_EQ(real->AppendBytesExternally(0, available), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("sizeRequested was zero!")));
}

} // namespace
