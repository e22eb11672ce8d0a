#pragma once

// The one process-wide pool from which every received camera frame gets its memory.
//
// The pool owns equal blocks (KxMemoryBlock). At most one block at a time is active: reservations
// are cut from it front to back. When a request does not fit, the active block is closed and the
// oldest free block becomes active; while the blocks made at creation are still being faulted in,
// the oldest free block whose pages are all in (faulted in, or used before) goes ahead of it, so a
// stream started early writes into resident pages where it can and waits for nothing. A closed block returns to the end of the free list, emptied,
// only once its last reservation is released, so memory is always reused a whole block at a time.
// With no block free the pool may grow one block per attempt, within a lifetime budget.
//
// Threads: every operation may be called from any thread. poolMutex guards all of the pool's
// state; a block's lock may be taken while poolMutex is held (pool, then block) but never the other
// way round: a block releases its lock before a reservation's release asks the pool to recycle it.
// GetMemoryBlockPtr takes no lock; the block it hands out stays valid while its caller holds a
// reservation in that block.

#include "KxMemoryBlock.h"
#include "KxMemoryResource.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace KX_MEMPOOL {

// Fewest blocks the pool is created or resized with.
inline constexpr uint32_t MIN_BLOCK_ALLOCATIONS = 40;
// Most blocks ResizeMemoryPool accepts (creation has no maximum; emergency growth may pass it).
inline constexpr uint32_t MAX_BLOCK_ALLOCATIONS = 80;
// Emergency growth is attempted while the count of earlier attempts is at most this: 76 in all.
inline constexpr uint32_t MAX_EMERGENCY_ALLOCATIONS = 75;

class KxMemoryPool {
public:
    // A consistent view of the pool's bookkeeping, for diagnostics and tests.
    struct Status {
        uint32_t memoryBlocksAllocated = 0;
        int32_t activeBlockId = NO_MEMORY_BLOCK;
        std::vector<int32_t> memoryBlocksFree; // oldest first
        std::vector<int32_t> memoryBlocksToDelete;
        uint32_t blockSlots = 0; // length of the block vector
        uint32_t existingBlocks = 0; // slots holding a block
        uint32_t backoffThreshold = 0;
        float backoffRatio = 0.0f;
        uint32_t memoryBlockSize = 0;
        uint32_t emergencyAllocationCount = 0;
    };

    virtual ~KxMemoryPool();

    KxMemoryPool(const KxMemoryPool&) = delete;
    KxMemoryPool& operator=(const KxMemoryPool&) = delete;

    // Creates the singleton with numberOfMemBuffers blocks (raised to at least 40) of
    // memoryBlockSize bytes and the low-pool level backoff. False when the pool exists already,
    // backoff is not below the block count or no block could be allocated; a failed creation leaves
    // no pool behind, so a later call with sound values can still create it.
    static bool CreateMemoryPool(uint32_t numberOfMemBuffers, uint32_t memoryBlockSize, uint32_t backoff);
    // Clamps count to 40..80 and grows or shrinks the pool to it.
    static bool ResizeMemoryPool(uint32_t count);
    // A reservation of at least size bytes, or an empty pointer. A request larger than a block is
    // refused without changing the pool.
    static KxMemoryResourcePtr GetMemoryResource(uint32_t size, bool okToEmergencyAllocateIfEmpty);
    // The block with that id (not owning); null when there is none.
    static KxMemoryBlock* GetMemoryBlockPtr(int memoryBlockId);
    // Empties a closed block whose reservations are all released and puts it back on the free
    // list, or deletes it when shrinking removed it. Anything else is left alone.
    static void RecycleMemoryBlock(int memoryBlockId);
    // Free block count <= the low-pool level; false without a pool.
    static bool IsPoolLow();
    static uint32_t GetFreeBlockCount();
    static bool PoolExists();
    // Empty Status without a pool.
    static Status GetStatus();
    // The blocks made at creation are faulted in behind it on background threads (they read as
    // zeros from the start). Waits until that has ended or the time-out passed and returns its
    // state: Done once every page is in. Stopped without a pool.
    static KxFirstTouch::State WaitForFirstTouch(std::chrono::milliseconds timeout);
    // Helper threads that fault in the blocks of the next pool created (0: none, pages come in on
    // first use). Negative, the default: from the processor count.
    static void SetFirstTouchHelpers(int helpers);

private:
    KxMemoryPool() = default;

    // Members below run with poolMutex held by the caller.
    bool AllocatePool(uint32_t count, uint32_t blockSize, uint32_t backoff);
    bool AllocBlock(uint32_t memoryBlockId, uint32_t blockSize,
        KxMemoryBlock::Paging paging = KxMemoryBlock::Paging::FaultInNow);
    // Ends the background first touch; called before any block is destroyed.
    void StopFirstTouch();
    bool ReserveMemoryMap(uint32_t requestedSize, int& memoryBlockId, int& memoryMapId);
    bool GrowMemoryPool(uint32_t count);
    bool ShrinkMemoryPool(uint32_t count);
    bool TakeOffToFreeList(int memoryBlockId);
    // Takes the block to make active next off the free list (which must not be empty).
    int32_t TakeNextFreeBlock();
    bool IsResident(int32_t memoryBlockId);
    bool TakeOffToBeDeleted(int memoryBlockId);
    bool ResetMemoryBlock(int memoryBlockId);
    void RecycleLocked(int memoryBlockId);
    KxMemoryResourcePtr GetMemoryResourceLocked(uint32_t size, bool okToEmergencyAllocateIfEmpty);
    KxMemoryBlock* BlockAt(int memoryBlockId) const;
    // Recomputes backoffThreshold from the block count; the resume level it implies.
    uint32_t UpdateBackoff();

    uint32_t emergencyAllocationCount = 0;
    uint32_t backoffThreshold = 0;
    float backoffRatio = 0.0f;
    uint32_t memoryBlockSize = 0;
    int32_t activeBlockId = NO_MEMORY_BLOCK;
    std::deque<int32_t> memoryBlocksFree;
    std::deque<int32_t> memoryBlocksToDelete;
    std::vector<std::unique_ptr<KxMemoryBlock>> memoryBlocks;
    uint32_t memoryBlocksAllocated = 0;
    // Lock-free lookup of memoryBlocks for GetMemoryBlockPtr: written under poolMutex, sized once
    // at allocation so that it never moves while another thread reads it.
    std::unique_ptr<std::atomic<KxMemoryBlock*>[]> blockTable;
    uint32_t blockTableCapacity = 0;
    std::atomic<uint32_t> blockSlotCount { 0 };
    // Shared so that a waiter outside poolMutex keeps it alive.
    std::shared_ptr<KxFirstTouch> firstTouch;
    // Block ids below this are the first touch's ranges (of the same index).
    uint32_t firstTouchBlocks = 0;
    // Per block id: all pages known to be in (faulted in at allocation or by the first touch, or
    // the block was handed out before).
    std::vector<uint8_t> blockResident;
    mutable std::mutex poolMutex;
};

} // namespace KX_MEMPOOL
