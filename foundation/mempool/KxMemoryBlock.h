#pragma once

// One block of the image memory pool: a large, zero-filled run of bytes cut front to back into
// reservations. A reservation is never moved or reused on its own; the block's memory is reused
// only as a whole, after every reservation cut from it has been released and the pool reopened it.
//
// Threads: every operation takes the block's lock, so reservations of one block may be filled,
// read and released on different threads. The pool calls TurnOffReservations and
// TurnOnReservations while it holds its own lock; the lock order is always pool, then block, and
// no block operation ever calls into the pool.

#include "KxFirstTouch.h"
#include "KxMemMapRecord.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace KX_MEMPOOL {

inline constexpr int32_t NO_MEMORY_BLOCK = -1;

class KxMemoryBlock {
public:
    // Records in the map at creation, and added each time a reservation finds the map full.
    static constexpr uint32_t MAP_RECORDS_STEP = 500;
    // Reservations are cut in multiples of this many bytes.
    static constexpr uint32_t RESERVATION_GRANULE_BYTES = 32;
    // The block's bytes are allocated in (and aligned to) multiples of this many bytes.
    static constexpr uint32_t BLOCK_GRANULE_BYTES = 64;
    // Blocks start on this boundary so that the kernel can back them with transparent huge pages.
    static constexpr uint64_t HUGE_PAGE_BYTES = 2 * 1024 * 1024;

    // A counter snapshot, taken under the block's lock.
    struct Counters {
        uint32_t reservedCount = 0;
        uint32_t inUseCount = 0;
        uint32_t recycledCount = 0;
        uint32_t nextOffset = 0;
        uint32_t memoryBlockCapacity = 0;
        uint32_t mapRecordCount = 0;
        bool allowReservations = false;
    };

    // How a new block's pages come in. Either way the block reads as zeros from the start.
    enum class Paging {
        FaultInNow, // before CreateMemoryBlock returns
        Deferred, // left to the caller (KxFirstTouch) or to their first use
    };

    // A new, open block of blockSize usable bytes; empty when the memory cannot be had.
    static std::unique_ptr<KxMemoryBlock> CreateMemoryBlock(
        int memoryBlockId, uint32_t blockSize, Paging paging = Paging::FaultInNow);

    // Logs when the block is destroyed while the pool still counts it as its own.
    virtual ~KxMemoryBlock();

    KxMemoryBlock(const KxMemoryBlock&) = delete;
    KxMemoryBlock& operator=(const KxMemoryBlock&) = delete;

    // Cuts a reservation of requestedSize rounded up to 32 bytes; its map id, or NO_MEMORY_MAP when
    // the block is closed or the rest of it is too small.
    int32_t GetMemResource(uint32_t requestedSize);
    // Returns a reservation. recycleMemoryBlock is set when this was the last reservation in use
    // of a closed block: the caller must then hand the block back to the pool.
    bool ReleaseMemoryResource(int32_t memoryMapId, bool& recycleMemoryBlock);

    // Copies size bytes behind what the reservation holds; the bytes copied, 0 when refused.
    uint32_t AppendBytes(int32_t memoryMapId, uint32_t size, const uint8_t* bytes);
    // Hands out the write position behind the filled part for an external writer of at most size
    // bytes; null when refused. available is set to size. Completed by CompleteExternalAppend.
    uint8_t* AppendBytesExternally(int32_t memoryMapId, uint32_t size, uint32_t& available);
    // Accounts size bytes written externally, clamped to the room that was left.
    bool CompleteExternalAppend(int32_t memoryMapId, uint32_t size);
    // Empties the reservation and writes size bytes from its start; 0 (and empty) when too large.
    uint32_t ReplaceBytes(int32_t memoryMapId, uint32_t size, const uint8_t* bytes);

    // The reservation's bytes and filled length; null while an external write is pending.
    const uint8_t* GetReservedPtr(int32_t memoryMapId, uint32_t& length);
    uint32_t GetLength(int32_t memoryMapId);
    uint32_t GetCapacity(int32_t memoryMapId);

    // Closes the block to new reservations; the number of reservations still in use.
    uint32_t TurnOffReservations();
    // Reopens an emptied block: counters and fill position back to 0. Always true.
    bool TurnOnReservations();

    int32_t GetMemoryBlockId() const { return memoryBlockId; }
    Counters GetCounters() const;
    bool IsInPool() const;
    // The pool clears this just before it destroys the block.
    void ClearInPool();
    // The whole mapping behind the block's bytes (valid while the block lives).
    KxFirstTouch::Range GetMapping() const;

private:
    KxMemoryBlock() = default;

    enum class RecordUse { Inspect, Fill, Read };
    // Validates a map id for an operation (caller holds blockMutex); logs and returns null when the
    // id is none, out of range, not in use (Fill, Read) or has a pending external write (Fill, Read).
    KxMemMapRecord* CheckedRecord(int32_t memoryMapId, const char* operationTag, RecordUse use);
    // AppendBytes after the record checks; caller holds blockMutex.
    uint32_t AppendChecked(
        KxMemMapRecord& record, const char* operationTag, uint32_t size, const uint8_t* bytes);

    // Unmaps a block's frame memory (see MapFrameMemory in the source).
    struct MappingDeleter {
        uint64_t mappedBytes; // (no initializer here: the enclosing class would have to be complete)
        void operator()(uint8_t* bytes) const;
    };

    int32_t memoryBlockId = NO_MEMORY_BLOCK;
    bool allowReservations = false;
    bool inPool = false;
    mutable std::mutex blockMutex;
    uint32_t reservedCount = 0;
    uint32_t inUseCount = 0;
    uint32_t recycledCount = 0;
    uint32_t nextOffset = 0;
    uint32_t memoryBlockCapacity = 0;
    // A deque so that growing the map never moves (and destroys) the records already handed out.
    std::deque<KxMemMapRecord> memoryMap;
    std::unique_ptr<uint8_t, MappingDeleter> memoryBytes;
};

} // namespace KX_MEMPOOL
