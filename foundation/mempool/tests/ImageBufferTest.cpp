// The frame carrier: attaching and detaching reservations, replacing the frame's bytes in place or
// in a larger reservation, and the premature-destruction line.
#include "KxImageBuffer.h"
#include "KxMemoryPool.h"
#include "LogCapture.h"
#include "PoolFixture.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace KX_MEMPOOL;
using namespace mempool_test;
using selvane_test::LogCapture;

namespace {

class ImageBufferTest : public PoolTest {
protected:
    // Reservations currently held in a block, used to see a release happen. An unknown block id
    // also yields 0, so the result alone does not show that the block exists.
    static uint32_t InUse(int32_t block_id)
    {
        KxMemoryBlock* block = KxMemoryPool::GetMemoryBlockPtr(block_id);
        return block ? block->GetCounters().inUseCount : 0;
    }
    // Counts up from first and wraps after 255: Bytes(257, 9) ends on 9 again, the value it began
    // with.
    static std::vector<uint8_t> Bytes(uint32_t size_bytes, uint8_t first)
    {
        std::vector<uint8_t> bytes(size_bytes);
        std::iota(bytes.begin(), bytes.end(), first);
        return bytes;
    }
};

TEST_F(ImageBufferTest, AFreshBufferIsEmptyAndSafeToUse)
{
    std::unique_ptr<KxImageBuffer> buffer = KxImageBuffer::CreateImageBuffer();
    EXPECT_EQ(buffer->GetSeqNbr(), 0u);
    EXPECT_TRUE(buffer->IsLive());
    EXPECT_EQ(buffer->GetImageDataPtr(), nullptr);
    EXPECT_EQ(buffer->GetImageDataLen(), 0u);
    const auto bytes = Bytes(8, 0);
    EXPECT_EQ(buffer->ReplaceImageBytes(8, bytes.data()), 0u);

    // A number can be set with no reservation attached; detaching then returns nothing but still
    // resets the number to 0.
    buffer->SetSeqNbr(77);
    EXPECT_FALSE(buffer->DetachImageData());
    EXPECT_EQ(buffer->GetSeqNbr(), 0u);

    LogCapture log(KX_LOG::Level::Debug);
    EXPECT_FALSE(buffer->AttachImageData(KxMemoryResourcePtr {}));
    EXPECT_TRUE(log.contains(QStringLiteral("Received an empty image data resource.")));

    const QString info = QStringLiteral("camera 10.77.0.11 frame 5");
    buffer->LogMyId(&info);
    EXPECT_TRUE(log.lines().back().endsWith(
        QStringLiteral("[RESOURCE EMPTY] camera 10.77.0.11 frame 5 [memDataPtr=nullptr]")));
    // A null info pointer must add no line, so the count stays at the one from the call before.
    buffer->LogMyId(nullptr);
    EXPECT_EQ(log.count(QStringLiteral("[RESOURCE EMPTY]")), 1);

    // The reserved numbers begin at 0xFFFFFFFC; the value just below it is still an ordinary one.
    EXPECT_TRUE(IsReservedSequenceNumber(0xFFFFFFFCu));
    EXPECT_FALSE(IsReservedSequenceNumber(0xFFFFFFFBu));
    // Without this the destructor at the end of the test would log a premature destruction.
    buffer->ClearLiveFlag();
}

TEST_F(ImageBufferTest, AttachingOverAFrameReleasesTheOldReservationFirst)
{
    std::unique_ptr<KxImageBuffer> buffer = KxImageBuffer::CreateImageBuffer();
    // Leave the active block full, so that both reservations land in the next one.
    Reserve(kTestBlockBytes).reset();
    Reserve(kTestBlockBytes).reset();
    KxMemoryResourcePtr first = Reserve(100);
    KxMemoryResourcePtr second = Reserve(200);
    ASSERT_TRUE(first && second);
    const int32_t block_id = first->GetPoolBlockId();
    // The in-use counts below are compared within one block, so they mean something only if both
    // reservations share it.
    ASSERT_EQ(second->GetPoolBlockId(), block_id);
    // Taken as a baseline instead of a fixed number: dropping the first reservation gives one
    // less, and dropping the second gives two less.
    const uint32_t in_use_with_both = InUse(block_id);

    ASSERT_TRUE(buffer->AttachImageData(std::move(first)));
    ASSERT_TRUE(buffer->AttachImageData(std::move(second)));
    EXPECT_EQ(InUse(block_id), in_use_with_both - 1);

    const auto bytes = Bytes(150, 3);
    // Fits the second reservation's 200 bytes, so no larger one is needed, and the length becomes
    // 150, not the size reserved.
    EXPECT_EQ(buffer->ReplaceImageBytes(150, bytes.data()), 150u);
    EXPECT_EQ(buffer->GetImageDataLen(), 150u);
    buffer->SetSeqNbr(12);

    KxMemoryResourcePtr detached = buffer->DetachImageData();
    ASSERT_TRUE(detached);
    EXPECT_EQ(buffer->GetSeqNbr(), 0u);
    EXPECT_EQ(buffer->GetImageDataPtr(), nullptr);
    EXPECT_EQ(detached->GetLength(), 150u);
    // Detaching only moved ownership to this handle; the block's count falls when the handle lets
    // go.
    detached.reset();
    EXPECT_EQ(InUse(block_id), in_use_with_both - 2);
    buffer->ClearLiveFlag();
}

TEST_F(ImageBufferTest, ReplacingWithMoreBytesThanFitMovesToALargerReservation)
{
    std::unique_ptr<KxImageBuffer> buffer = KxImageBuffer::CreateImageBuffer();
    // 256 is a multiple of 32, so rounding adds no spare room and 257 is the first size that does
    // not fit.
    ASSERT_TRUE(buffer->AttachImageData(Reserve(256)));
    buffer->SetSeqNbr(41);
    const uint8_t* original = buffer->GetImageDataPtr();

    // Exactly the capacity: in place.
    const auto same_size = Bytes(256, 1);
    ASSERT_EQ(buffer->ReplaceImageBytes(256, same_size.data()), 256u);
    EXPECT_EQ(buffer->GetImageDataPtr(), original);

    // One byte more: a new reservation holds the bytes, the old one is released.
    const auto larger = Bytes(257, 9);
    ASSERT_EQ(buffer->ReplaceImageBytes(257, larger.data()), 257u);
    const uint8_t* moved = buffer->GetImageDataPtr();
    EXPECT_NE(moved, original);
    ASSERT_EQ(buffer->GetImageDataLen(), 257u);
    EXPECT_TRUE(std::equal(larger.begin(), larger.end(), moved));
    // Moving to another reservation leaves the frame's identity alone: sequence number and live
    // flag stay as they were.
    EXPECT_EQ(buffer->GetSeqNbr(), 41u);
    EXPECT_TRUE(buffer->IsLive());

    // More than any block can hold: the buffer keeps its frame and reports nothing written.
    const auto too_large = Bytes(kTestBlockBytes + 1, 0);
    EXPECT_EQ(buffer->ReplaceImageBytes(kTestBlockBytes + 1, too_large.data()), 0u);
    EXPECT_EQ(buffer->GetImageDataPtr(), moved);
    EXPECT_EQ(buffer->GetImageDataLen(), 257u);
    buffer->ClearLiveFlag();
}

TEST_F(ImageBufferTest, OnlyALiveBufferLogsItsDestruction)
{
    LogCapture log(KX_LOG::Level::Debug);
    {
        std::unique_ptr<KxImageBuffer> recycled = KxImageBuffer::CreateImageBuffer();
        ASSERT_TRUE(recycled->AttachImageData(Reserve(64)));
        recycled->ClearLiveFlag();
    }
    EXPECT_FALSE(log.contains(QStringLiteral("before its time")));
    int32_t block_id = NO_MEMORY_BLOCK;
    uint32_t in_use = 0;
    {
        std::unique_ptr<KxImageBuffer> premature = KxImageBuffer::CreateImageBuffer();
        KxMemoryResourcePtr resource = Reserve(64);
        // Read before the move below, which takes the reservation out of this handle.
        block_id = resource->GetPoolBlockId();
        ASSERT_TRUE(premature->AttachImageData(std::move(resource)));
        // Taken while the buffer still holds the reservation, so the expected value after
        // destruction is one less.
        in_use = InUse(block_id);
    }
    EXPECT_EQ(log.count(QStringLiteral("Destructing an KxImageBuffer object before its time!")), 1);
    EXPECT_EQ(InUse(block_id), in_use - 1); // its reservation went back all the same
}

} // namespace
