#pragma once

// The pool that the tests of one executable share. It is created once, with the smallest block
// count the pool allows and small blocks; every test leaves it with 40 blocks and no reservation
// of its own, and reasons from the state it finds rather than from a fixed history.

#include "KxMemoryPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace mempool_test {

inline constexpr uint32_t kTestBlockBytes = 4096;

struct SharedPool {
    bool created = false;
    KX_MEMPOOL::KxMemoryPool::Status initial;
};

// Creates the pool on first use with the program's start-up values (network_bufs 20, backoff_bufs
// 5) and small blocks.
inline const SharedPool& EnsureSharedPool()
{
    static const SharedPool pool = [] {
        SharedPool made;
        made.created = KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(20, kTestBlockBytes, 5);
        // Every page in, so that the blocks are handed out oldest first as the tests reason.
        KX_MEMPOOL::KxMemoryPool::WaitForFirstTouch(std::chrono::seconds(20));
        made.initial = KX_MEMPOOL::KxMemoryPool::GetStatus();
        return made;
    }();
    return pool;
}

inline bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every block the pool counts is active, free or closed, and no id is listed twice.
inline void ExpectConsistentBookkeeping(const KX_MEMPOOL::KxMemoryPool::Status& status)
{
    const std::set<int32_t> unique_free(status.memoryBlocksFree.begin(), status.memoryBlocksFree.end());
    EXPECT_EQ(unique_free.size(), status.memoryBlocksFree.size()) << "a block is listed as free twice";
    EXPECT_FALSE(Contains(status.memoryBlocksFree, status.activeBlockId))
        << "the active block is listed as free";
    for (const int32_t id : status.memoryBlocksFree) {
        EXPECT_LT(static_cast<uint32_t>(id), status.memoryBlocksAllocated)
            << "free id " << id << " beyond the count";
        KX_MEMPOOL::KxMemoryBlock* block = KX_MEMPOOL::KxMemoryPool::GetMemoryBlockPtr(id);
        ASSERT_NE(block, nullptr) << "free id " << id << " has no block";
        const auto counters = block->GetCounters();
        EXPECT_TRUE(counters.allowReservations);
        EXPECT_EQ(counters.inUseCount, 0u);
    }
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(EnsureSharedPool().created); }
    void TearDown() override
    {
        held.clear();
        KX_MEMPOOL::KxMemoryPool::ResizeMemoryPool(KX_MEMPOOL::MIN_BLOCK_ALLOCATIONS);
        const auto status = KX_MEMPOOL::KxMemoryPool::GetStatus();
        EXPECT_EQ(status.memoryBlocksAllocated, KX_MEMPOOL::MIN_BLOCK_ALLOCATIONS);
        EXPECT_TRUE(status.memoryBlocksToDelete.empty());
        ExpectConsistentBookkeeping(status);
    }

    static KX_MEMPOOL::KxMemoryResourcePtr Reserve(uint32_t size_bytes, bool emergency = false)
    {
        return KX_MEMPOOL::KxMemoryPool::GetMemoryResource(size_bytes, emergency);
    }
    // Holds whole-block reservations until only free_blocks_left blocks are free (the active
    // block is then full).
    void HoldBlocksUntilFree(uint32_t free_blocks_left)
    {
        while (KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount() > free_blocks_left) {
            KX_MEMPOOL::KxMemoryResourcePtr handle = Reserve(kTestBlockBytes);
            ASSERT_TRUE(handle);
            held.push_back(std::move(handle));
        }
        // Fill the active block too, so the next request must switch.
        const auto active = KX_MEMPOOL::KxMemoryPool::GetStatus().activeBlockId;
        KX_MEMPOOL::KxMemoryBlock* block = KX_MEMPOOL::KxMemoryPool::GetMemoryBlockPtr(active);
        ASSERT_NE(block, nullptr);
        const auto counters = block->GetCounters();
        const uint32_t rest = counters.memoryBlockCapacity - counters.nextOffset;
        if (rest > 0) {
            KX_MEMPOOL::KxMemoryResourcePtr filler = Reserve(rest);
            ASSERT_TRUE(filler);
            ASSERT_EQ(filler->GetPoolBlockId(), active);
            held.push_back(std::move(filler));
        }
        ASSERT_EQ(KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount(), free_blocks_left);
    }
    // A whole-block reservation that landed in a block with an id of at least min_block_id
    // (reservations in other blocks are released on the way, which cycles the free list).
    KX_MEMPOOL::KxMemoryResourcePtr ReserveWholeBlockAtOrAbove(int32_t min_block_id)
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            KX_MEMPOOL::KxMemoryResourcePtr handle = Reserve(kTestBlockBytes);
            if (handle && handle->GetPoolBlockId() >= min_block_id)
                return handle;
        }
        ADD_FAILURE() << "no reservation landed in block " << min_block_id << " or above";
        return {};
    }

    std::vector<KX_MEMPOOL::KxMemoryResourcePtr> held;
};

} // namespace mempool_test
