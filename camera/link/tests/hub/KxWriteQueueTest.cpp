// The hub's write bookkeeping without sockets: queue order, statuses, the per-camera retry state
// and the bracket decision.
#include "KxWriteQueue.h"

#include <gtest/gtest.h>

using KX_COMM::KxWriteQueue;

namespace {

// The two values differ only in their top byte, so a lookup that ignored that byte would merge the
// two cameras.
constexpr uint32_t CAM_A = 0x0B004D0A;
constexpr uint32_t CAM_B = 0x0C004D0A;

// append() returns true only when its camera had nothing waiting. take_next() hands writes back
// first in, first out, and removes the queue along with its last entry, so has_queue() turns false
// without a separate clean-up call.
TEST(KxWriteQueueTest, QueueKeepsOrderAndVanishesWithItsLastWrite)
{
    KxWriteQueue queue;
    EXPECT_TRUE(queue.append(CAM_A, 0xA000, 1));   // grew from empty: the caller schedules
    EXPECT_FALSE(queue.append(CAM_A, 0xA004, 2));  // waits behind the first
    EXPECT_TRUE(queue.append(CAM_B, 0xA000, 3));   // other camera, own queue
    EXPECT_EQ(queue.take_next(CAM_A)->reg, 0xA000u);
    EXPECT_TRUE(queue.has_queue(CAM_A));
    EXPECT_EQ(queue.take_next(CAM_A)->value, 2u);
    EXPECT_FALSE(queue.has_queue(CAM_A));
    EXPECT_FALSE(queue.take_next(CAM_A));
    // The write for CAM_B was never taken, so discard() has a pending entry to drop here.
    queue.discard(CAM_B);
    EXPECT_FALSE(queue.has_queue(CAM_B));
}

TEST(KxWriteQueueTest, StatusIsTakenOnceAndReplacedByTheNextAcknowledge)
{
    KxWriteQueue queue;
    // no_status has to differ from 0, because 0 is itself a status that can be stored, as the next
    // lines do.
    EXPECT_EQ(queue.take_status(CAM_A, 0xA000), KxWriteQueue::no_status);
    queue.store_status(CAM_A, 0xA000, 0x8006);
    queue.store_status(CAM_A, 0xA000, 0);
    queue.store_status(CAM_B, 0xA000, 0x8003);
    EXPECT_EQ(queue.take_status(CAM_A, 0xA000), 0u);
    EXPECT_EQ(queue.take_status(CAM_A, 0xA000), KxWriteQueue::no_status);
    EXPECT_EQ(queue.take_status(CAM_B, 0xA000), 0x8003u);
}

TEST(KxWriteQueueTest, FourRetriesThenTheFifthRefusalCompletes)
{
    KxWriteQueue queue;
    for (int refusal = 1; refusal <= 4; ++refusal) {
        ASSERT_TRUE(queue.note_refusal(CAM_A, 0xA000, 7, true, CAM_A)) << refusal;
        // Still true after four refusals; only the one after the loop ends the retrying.
        EXPECT_TRUE(queue.retrying(CAM_A));
        EXPECT_EQ(queue.refusals(CAM_A), refusal);
        const auto retry = queue.take_retry(CAM_A);
        ASSERT_TRUE(retry);
        EXPECT_EQ(retry->value, 7u);
        EXPECT_TRUE(retry->bracket);
        // Taking the retry uses up the stored write but not the refusal count. If the count were
        // cleared too, it would never get past 1 and the limit would not be reached.
        EXPECT_FALSE(queue.take_retry(CAM_A));  // one retry per refusal
    }
    EXPECT_FALSE(queue.note_refusal(CAM_A, 0xA000, 7, true, CAM_A));
    EXPECT_FALSE(queue.retrying(CAM_A));
}

TEST(KxWriteQueueTest, RefusalsOfTwoCamerasKeepTheirOwnRetry)
{
    KxWriteQueue queue;
    ASSERT_TRUE(queue.note_refusal(CAM_A, 0xA000, 1, false, CAM_A));
    ASSERT_TRUE(queue.note_refusal(CAM_B, 0xA004, 2, true, CAM_B));
    // The second refusal of CAM_B arrives before its first retry is taken. Both collapse into one
    // retry with count 2, while CAM_A stays at 1.
    ASSERT_TRUE(queue.note_refusal(CAM_B, 0xA004, 2, true, CAM_B));
    const auto a = queue.take_retry(CAM_A);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->reg, 0xA000u);
    EXPECT_EQ(a->count, 1);
    const auto b = queue.take_retry(CAM_B);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->reg, 0xA004u);
    EXPECT_EQ(b->count, 2);
    queue.reset_retry(CAM_B);
    // CAM_A's retry was already taken, yet it still counts as retrying: that state ends with a
    // reset or the final refusal, not with the take.
    EXPECT_TRUE(queue.retrying(CAM_A));
    EXPECT_EQ(queue.refusals(CAM_B), 0);
}

TEST(KxWriteQueueTest, BracketDecisionTable)
{
    struct Row {
        uint32_t reg;
        bool lock_held;
        bool bracket;
    };
    // 0xE920 lies between the stream registers 0xE918 and 0xE924 but is bracketed, so the
    // exemption has to match single registers and not a range.
    const Row rows[] = {
        { 0xE920, false, true },   // an ordinary register without the lock
        { 0xE920, true, false },   // with the lock
        { 0xA000, false, true },
        { 0x0A00, false, false },  // the lock registers themselves
        { 0xC58C, false, false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(KxWriteQueue::bracket_for(row.reg, row.lock_held), row.bracket) << std::hex << row.reg;
    // the stream registers, never bracketed
    for (const uint32_t reg : { 0x0D00u, 0x0D04u, 0x0D08u, 0x0D18u, 0xC294u, 0xD314u, 0xD318u, 0xD518u, 0xE918u,
             0xE924u, 0xE928u, 0xE92Cu, 0xE930u }) {
        EXPECT_TRUE(KxWriteQueue::is_stream_register(reg)) << std::hex << reg;
        EXPECT_FALSE(KxWriteQueue::bracket_for(reg, false)) << std::hex << reg;
    }
}

}  // namespace
