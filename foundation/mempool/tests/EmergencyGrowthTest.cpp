// Emergency growth over the pool's whole life: a pool of its own, since the budget is never reset.
#include "KxMemoryPool.h"
#include "LogCapture.h"
#include "PoolFixture.h"

#include <gtest/gtest.h>

using namespace KX_MEMPOOL;
using namespace mempool_test;
using selvane_test::LogCapture;

namespace {

class EmergencyGrowthTest : public PoolTest {
protected:
    // Holds a whole-block reservation with emergency growth allowed; false when refused.
    bool HoldGrownBlock()
    {
        KxMemoryResourcePtr handle = Reserve(kTestBlockBytes, true);
        if (!handle)
            return false;
        held.push_back(std::move(handle));
        return true;
    }
};

TEST_F(EmergencyGrowthTest, SeventySixAttemptsOverThePoolsLifeThenRefused)
{
    HoldBlocksUntilFree(0);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(HoldGrownBlock());
    KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksAllocated, 50u);
    EXPECT_EQ(status.emergencyAllocationCount, 10u);

    // Shrinking leaves blocks 40..49 pending deletion with their frames; the budget is unchanged.
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(40));
    status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksToDelete.size(), 10u);
    EXPECT_EQ(status.emergencyAllocationCount, 10u);

    // Growth over those slots takes each block back as a closed block of the pool (one attempt
    // each) and then adds a new one, instead of spending the whole budget on slots it cannot use.
    ASSERT_TRUE(HoldGrownBlock());
    status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.emergencyAllocationCount, 21u);
    EXPECT_EQ(status.memoryBlocksAllocated, 51u);
    EXPECT_TRUE(status.memoryBlocksToDelete.empty());
    EXPECT_EQ(held.back()->GetPoolBlockId(), 50);
    ExpectConsistentBookkeeping(status);

    int grown = 0;
    while (HoldGrownBlock())
        ++grown;
    EXPECT_EQ(grown, 76 - 21);
    status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.emergencyAllocationCount, 76u);
    EXPECT_EQ(status.memoryBlocksAllocated, 51u + 55u);

    {
        LogCapture log(KX_LOG::Level::Debug);
        EXPECT_FALSE(HoldGrownBlock());
        EXPECT_TRUE(log.contains(QStringLiteral(
            "The emergency allocation count:  76  has exceeded MAX_EMERGENCY_ALLOCATIONS:  75")))
            << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Unable to service GetMemoryResource request!")));
    }

    // Every frame released: every block is back, each once.
    held.clear();
    status = KxMemoryPool::GetStatus();
    EXPECT_EQ(status.memoryBlocksFree.size() + 1, status.memoryBlocksAllocated);
    ExpectConsistentBookkeeping(status);

    // Resizing does not renew the budget.
    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(40));
    HoldBlocksUntilFree(0);
    EXPECT_FALSE(HoldGrownBlock());
    EXPECT_EQ(KxMemoryPool::GetStatus().emergencyAllocationCount, 76u);
}

} // namespace
