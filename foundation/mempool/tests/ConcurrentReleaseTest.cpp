// Frames reserved on one thread and released on several others, while the pool switches blocks and
// is resized: every frame keeps its bytes until released, and every block comes back exactly once.
#include "KxMemoryPool.h"
#include "PoolFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

using namespace KX_MEMPOOL;
using namespace mempool_test;

namespace {

// A bounded hand-over queue: the producer waits while capacity frames are in flight.
class FrameQueue {
public:
    explicit FrameQueue(size_t capacity)
        : capacity_(capacity)
    {
    }
    void Push(KxMemoryResourcePtr frame)
    {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return frames_.size() < capacity_; });
        frames_.push_back(std::move(frame));
        ready_.notify_one();
    }
    // Empty once closed and drained.
    KxMemoryResourcePtr Pop()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !frames_.empty() || closed_; });
        if (frames_.empty())
            return {};
        KxMemoryResourcePtr frame = std::move(frames_.front());
        frames_.pop_front();
        space_.notify_one();
        return frame;
    }
    void Close()
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        ready_.notify_all();
    }

private:
    const size_t capacity_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable space_;
    std::deque<KxMemoryResourcePtr> frames_;
    bool closed_ = false;
};

constexpr uint32_t kFrameBytes = 1000; // four frames to a block

uint8_t PatternByte(uint32_t frame_number, uint32_t index)
{
    return static_cast<uint8_t>(frame_number * 31 + index);
}

enum class Resizing { Off, WhileReleasing };

void RunReleasesFromSeveralThreads(Resizing resizing)
{
    constexpr int kReleasers = 4;
    constexpr uint32_t kFrames = 6000;
    FrameQueue queue(32);
    std::atomic<int> corrupt_frames { 0 };
    std::atomic<uint32_t> released { 0 };

    std::vector<std::thread> releasers;
    for (int i = 0; i < kReleasers; ++i) {
        releasers.emplace_back([&] {
            while (KxMemoryResourcePtr frame = queue.Pop()) {
                uint32_t length = 0;
                const uint8_t* data = frame->GetReservedPtr(length);
                uint32_t frame_number = 0;
                std::memcpy(&frame_number, data, sizeof frame_number);
                bool intact = length == kFrameBytes;
                for (uint32_t b = sizeof frame_number; intact && b < length; ++b)
                    intact = data[b] == PatternByte(frame_number, b);
                if (!intact)
                    corrupt_frames.fetch_add(1);
                frame.reset();
                released.fetch_add(1);
            }
        });
    }
    std::vector<uint8_t> bytes(kFrameBytes);
    uint32_t failed_reservations = 0;
    const uint32_t resize_counts[] = { 56, 40, 64, 48, 80, 40 };
    uint32_t resizes = 0;
    for (uint32_t frame_number = 0; frame_number < kFrames; ++frame_number) {
        // Resizing runs where reserving runs (the GUI thread in the program), while frames are
        // being released on the other threads.
        if (resizing == Resizing::WhileReleasing && frame_number % 50 == 0)
            KxMemoryPool::ResizeMemoryPool(resize_counts[resizes++ % std::size(resize_counts)]);
        KxMemoryResourcePtr frame = KxMemoryPool::GetMemoryResource(kFrameBytes, false);
        if (!frame) {
            ++failed_reservations;
            continue;
        }
        std::memcpy(bytes.data(), &frame_number, sizeof frame_number);
        for (uint32_t b = sizeof frame_number; b < kFrameBytes; ++b)
            bytes[b] = PatternByte(frame_number, b);
        ASSERT_EQ(frame->AppendBytes(kFrameBytes, bytes.data()), kFrameBytes);
        queue.Push(std::move(frame));
    }
    queue.Close();
    for (std::thread& releaser : releasers)
        releaser.join();

    EXPECT_EQ(failed_reservations, 0u);
    EXPECT_EQ(released.load(), kFrames);
    EXPECT_EQ(corrupt_frames.load(), 0);

    ASSERT_TRUE(KxMemoryPool::ResizeMemoryPool(MIN_BLOCK_ALLOCATIONS));
    const KxMemoryPool::Status status = KxMemoryPool::GetStatus();
    ExpectConsistentBookkeeping(status);
    EXPECT_TRUE(status.memoryBlocksToDelete.empty());
    // Nothing is held any more: every block but the active one is free again.
    const uint32_t active = status.activeBlockId >= 0 ? 1u : 0u;
    EXPECT_EQ(status.memoryBlocksFree.size() + active, status.memoryBlocksAllocated);
    if (status.activeBlockId >= 0) {
        EXPECT_EQ(KxMemoryPool::GetMemoryBlockPtr(status.activeBlockId)->GetCounters().inUseCount, 0u);
    }
}

TEST_F(PoolTest, FramesReleasedOnSeveralThreadsAllComeBack)
{
    RunReleasesFromSeveralThreads(Resizing::Off);
}

TEST_F(PoolTest, FramesReleasedOnSeveralThreadsWhileThePoolIsResized)
{
    RunReleasesFromSeveralThreads(Resizing::WhileReleasing);
}

} // namespace
