/*
 * Hands out pieces of large preallocated memory blocks and reuses a block as a whole once its
 * pieces have been released. Requests are cut from one active block; when it cannot serve one, it
 * is closed and the next block comes off the free list, with emergency growth as the last resort
 * if the caller allows it. A closed block goes back to the free list, or is deleted if shrinking
 * marked it, after its last reservation is released. The block lists, counts and active id change
 * under poolMutex, while looking up a block by id takes no lock. A block's id is its index in
 * memoryBlocks, blockTable and blockResident alike.
 */
#include "KxMemoryPool.h"

#include "MemPoolLog.h"
#include "MemPoolTrace.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>

namespace KX_MEMPOOL {

namespace {

    constexpr const char* CREATE_SIGNATURE
        = "static bool KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(uint32_t, uint32_t, uint32_t)";
    constexpr const char* ALLOCATE_SIGNATURE
        = "bool KX_MEMPOOL::KxMemoryPool::AllocatePool(uint32_t, uint32_t, uint32_t)";
    constexpr const char* GET_RESOURCE_SIGNATURE
        = "static KX_MEMPOOL::KxMemoryResourcePtr KX_MEMPOOL::KxMemoryPool::GetMemoryResource(uint32_t, "
          "bool)";
    constexpr const char* GET_BLOCK_SIGNATURE
        = "static KX_MEMPOOL::KxMemoryBlock* KX_MEMPOOL::KxMemoryPool::GetMemoryBlockPtr(int)";
    constexpr const char* GROW_SIGNATURE = "bool KX_MEMPOOL::KxMemoryPool::GrowMemoryPool(uint32_t)";
    constexpr const char* SHRINK_SIGNATURE = "bool KX_MEMPOOL::KxMemoryPool::ShrinkMemoryPool(uint32_t)";
    constexpr const char* RESIZE_SIGNATURE
        = "static bool KX_MEMPOOL::KxMemoryPool::ResizeMemoryPool(uint32_t)";
    constexpr const char* DESTRUCTOR_SIGNATURE = "virtual KX_MEMPOOL::KxMemoryPool::~KxMemoryPool()";

    // The singleton. Readers load the atomic pointer; the owner below destroys the pool at exit and
    // clears the pointer first, so late callers find no pool instead of a dead one.
    std::atomic<KxMemoryPool*> poolInstance { nullptr };
    // Serializes creation. It cannot be poolMutex, because that one lives inside the pool that
    // does not exist yet.
    std::mutex creationMutex;
    // Negative picks the number of helpers from the hardware, 0 uses none, and a positive value is
    // taken as it is.
    std::atomic<int> firstTouchHelpers { -1 };

    struct PoolOwner {
        std::unique_ptr<KxMemoryPool> pool;
        ~PoolOwner()
        {
            poolInstance.store(nullptr, std::memory_order_release);
            pool.reset();
        }
    };

    // A function-local static is constructed on the first call, so the order of the two statements
    // here fixes the order of destruction at exit.
    PoolOwner& Owner()
    {
        // The log outlives the pool: it is constructed first, so it is destroyed after the owner.
        KX_LOG::Logger::instance();
        static PoolOwner owner;
        return owner;
    }

    KxMemoryPool* Instance()
    {
        // The acquire pairs with the release store in CreateMemoryPool: a thread that sees the
        // pointer also sees the blocks and tables filled in before it was published.
        return poolInstance.load(std::memory_order_acquire);
    }

    QString TraceBlockPrefix(const char* operationTag)
    {
        return QString::fromLatin1(POOL_TAG) + QString::fromLatin1(operationTag);
    }

    void LogMissingPool(const char* operationTag)
    {
        KX_LOG_DEBUG() << detail::PoolPrefix(operationTag) << detail::Marker()
                       << "Missing KxMemoryPool singleton!";
    }

    const char* TrueFalse(bool value)
    {
        return value ? "True" : "False";
    }

} // namespace

// Builds the pool completely before publishing it, so other threads see either no pool or one that
// can serve. Returns false both when a pool already exists, which is left untouched, and when not
// a single block could be allocated.
bool KxMemoryPool::CreateMemoryPool(uint32_t numberOfMemBuffers, uint32_t memoryBlockSize, uint32_t backoff)
{
    // Held across the check and the publication; otherwise two threads could both find no pool,
    // and the second would replace the first one's pool while it is in use.
    std::lock_guard creation(creationMutex);
    if (Instance())
        return false;
    PoolOwner& owner = Owner();
    return detail::GuardPoolOperation("[CreateMemoryPool]", false, [&]() -> bool {
        std::unique_ptr<KxMemoryPool> pool(new KxMemoryPool);
        if (!pool->AllocatePool(numberOfMemBuffers, memoryBlockSize, backoff)) {
            // No half-made pool is left behind: it would claim to exist while it cannot serve.
            KX_LOG_DEBUG() << CREATE_SIGNATURE << "Memory Pool factory creation failure.";
            return false;
        }
        // Ownership moves before the pointer is published, so the published pointer always refers
        // to a pool that the owner will clean up.
        owner.pool = std::move(pool);
        poolInstance.store(owner.pool.get(), std::memory_order_release);
        return true;
    });
}

// Sets up the tables, allocates the blocks, makes the first one active and starts bringing in
// their pages. Fewer blocks than asked for still count as success as long as there is at least
// one.
bool KxMemoryPool::AllocatePool(uint32_t count, uint32_t blockSize, uint32_t backoff)
{
    if (count == 0) {
        KX_LOG_DEBUG()
            << ALLOCATE_SIGNATURE
            << "The caller didn't specify any buffers to allocate setting it to MIN_BLOCK_ALLOCATIONS.";
        count = MIN_BLOCK_ALLOCATIONS;
    } else if (count < MIN_BLOCK_ALLOCATIONS) {
        KX_LOG_DEBUG() << ALLOCATE_SIGNATURE
                       << "The caller wanted less KxMemoryBlocks than MIN_BLOCK_ALLOCATIONS.";
        count = MIN_BLOCK_ALLOCATIONS;
    }
    // Checked after count was raised to the minimum, so a small count is judged by the raised
    // value. It also keeps the ratio below 1.
    if (backoff >= count) {
        KX_LOG_DEBUG() << ALLOCATE_SIGNATURE << "The number of image pool entries to allocate [" << count
                       << "] should be greater than the backoff:" << backoff;
        return false;
    }
    // Kept as a share of the requested count, so the threshold scales when the pool gets another
    // size. With backoff 25 of 100 the ratio is 0.25; if only 60 blocks can be had, the threshold
    // becomes 15.
    backoffRatio = static_cast<float>(backoff) / static_cast<float>(count);

    std::lock_guard lock(poolMutex);
    // Ids never pass the larger of this count and the resize maximum by more than the emergency
    // budget, so the lookup table is sized once and never moves.
    blockTableCapacity = std::max(count, MAX_BLOCK_ALLOCATIONS) + MAX_EMERGENCY_ALLOCATIONS + 1;
    blockTable = std::make_unique<std::atomic<KxMemoryBlock*>[]>(blockTableCapacity);
    for (uint32_t id = 0; id < blockTableCapacity; ++id)
        blockTable[id].store(nullptr, std::memory_order_relaxed);
    // 0 means the block's pages are not known to be in yet, 1 that they are or that the block has
    // been handed out. IsResident and TakeNextFreeBlock raise it.
    blockResident.assign(blockTableCapacity, 0);
    memoryBlockSize = blockSize;
    memoryBlocksFree.clear();
    for (uint32_t id = 0; id < count; ++id) {
        if (!AllocBlock(id, blockSize, KxMemoryBlock::Paging::Deferred)) {
            KX_LOG_DEBUG() << ALLOCATE_SIGNATURE
                           << "AllocBlock error.  Reducing numberOfMemBuffers to:" << memoryBlocksFree.size()
                           << " Requested: " << count;
            // Stopping at the first failure keeps the ids without gaps, which growing, shrinking
            // and the first-touch ranges below rely on.
            break;
        }
    }
    if (memoryBlocksFree.empty()) {
        activeBlockId = NO_MEMORY_BLOCK;
    } else {
        // The active block is taken off the free list, so the list holds only blocks that are
        // waiting. With blocks 0 to 9 created, 0 is active and 1 to 9 are free.
        activeBlockId = memoryBlocksFree.front();
        memoryBlocksFree.pop_front();
        blockResident[static_cast<size_t>(activeBlockId)] = 1; // handed out: its pages come in as it fills
    }
    // The blocks come in in the order the pool hands them out: the active one first. Creation made
    // ids 0..n-1 in order, so a block's id is its range's index.
    std::vector<KxFirstTouch::Range> mappings;
    for (const std::unique_ptr<KxMemoryBlock>& block : memoryBlocks) {
        if (block)
            mappings.push_back(block->GetMapping());
    }
    const int helpersSet = firstTouchHelpers.load();
    // One less than the core count, which is first held between 2 and 4: 8 cores give 3 helpers,
    // and 2 cores give 1. An unknown count, reported as 0, also gives 1.
    const unsigned helpers = helpersSet >= 0 ? static_cast<unsigned>(helpersSet)
                                             : std::clamp(std::thread::hardware_concurrency(), 2u, 4u) - 1;
    if (helpers > 0) {
        // Only ids below this number have a range in firstTouch; blocks added later must not be
        // looked up there.
        firstTouchBlocks = static_cast<uint32_t>(mappings.size());
        firstTouch = std::make_shared<KxFirstTouch>(mappings, helpers);
    }
    const uint32_t resume = UpdateBackoff();
    KX_LOG_DEBUG() << ALLOCATE_SIGNATURE << "numberOfMemBuffers:" << memoryBlocksAllocated
                   << "backoff:" << backoffThreshold << "resume:" << resume;
    return memoryBlocksAllocated > 0;
}

uint32_t KxMemoryPool::UpdateBackoff()
{
    if (memoryBlocksAllocated == 0)
        return 0;
    backoffThreshold = static_cast<uint32_t>(static_cast<float>(memoryBlocksAllocated) * backoffRatio);
    return backoffThreshold + (memoryBlocksAllocated - backoffThreshold) / 2;
}

// Must run before any block's memory is given up, because the first-touch work refers to the
// mappings by raw range and does not own them. The object itself is kept, so WaitForFirstTouch can
// still ask it for its state.
void KxMemoryPool::StopFirstTouch()
{
    if (firstTouch)
        firstTouch->Stop();
}

// Creates a block, puts it in the slot of its id, appends it to the free list and raises
// memoryBlocksAllocated, so callers must not count it again. On failure nothing in the pool has
// changed. Caller holds poolMutex.
bool KxMemoryPool::AllocBlock(uint32_t memoryBlockId, uint32_t blockSize, KxMemoryBlock::Paging paging)
{
    // The table cannot grow, because lock-free readers may be indexing it at this moment; an id
    // beyond it has to be refused.
    if (memoryBlockId >= blockTableCapacity) {
        MemPoolTrace(QStringLiteral("%1 Block id beyond the pool's table. [memoryBlockId=%2][capacity=%3]")
                         .arg(TraceBlockPrefix("[AllocBlock]"))
                         .arg(memoryBlockId)
                         .arg(blockTableCapacity),
            TRACE_ANOMALY);
        return false;
    }
    std::unique_ptr<KxMemoryBlock> block
        = KxMemoryBlock::CreateMemoryBlock(static_cast<int>(memoryBlockId), blockSize, paging);
    if (!block) {
        MemPoolTrace(
            QStringLiteral(
                "%1 Unable to allocate block of memory for pool. [memoryBlockId=%2][memoryBlockSize=%3]")
                .arg(TraceBlockPrefix("[AllocBlock]"))
                .arg(memoryBlockId)
                .arg(blockSize),
            TRACE_ANOMALY);
        return false;
    }
    // Ids are indices: a block always lands in the slot of its own id.
    if (memoryBlockId >= memoryBlocks.size())
        memoryBlocks.resize(memoryBlockId + 1);
    // The pointer is stored before the slot count. A reader that sees the new count through its
    // acquire load therefore also sees the pointer behind it.
    blockTable[memoryBlockId].store(block.get(), std::memory_order_release);
    blockSlotCount.store(static_cast<uint32_t>(memoryBlocks.size()), std::memory_order_release);
    if (memoryBlocks[memoryBlockId]) {
        StopFirstTouch();
        // Tells the replaced block that the pool has let go of it; without this its destructor
        // would log that the pool still counts it.
        memoryBlocks[memoryBlockId]->ClearInPool();
    }
    memoryBlocks[memoryBlockId] = std::move(block);
    blockResident[memoryBlockId] = paging == KxMemoryBlock::Paging::FaultInNow ? 1 : 0;
    // New blocks join at the back, so blocks that have waited longer come first when their pages
    // are equally ready.
    memoryBlocksFree.push_back(static_cast<int32_t>(memoryBlockId));
    memoryBlocksAllocated += 1;
    return true;
}

// The lookup for code that already holds poolMutex. Null stands for an id out of range as well as
// for a slot whose block was deleted.
KxMemoryBlock* KxMemoryPool::BlockAt(int memoryBlockId) const
{
    if (memoryBlockId < 0 || static_cast<size_t>(memoryBlockId) >= memoryBlocks.size())
        return nullptr;
    return memoryBlocks[static_cast<size_t>(memoryBlockId)].get();
}

// Tries the active block only and never switches to another. It fails when there is no active
// block, as after shrinking took it away, or when that block is closed or too full. On failure
// memoryBlockId is NO_MEMORY_BLOCK and memoryMapId is NO_MEMORY_MAP.
bool KxMemoryPool::ReserveMemoryMap(uint32_t requestedSize, int& memoryBlockId, int& memoryMapId)
{
    memoryBlockId = NO_MEMORY_BLOCK;
    memoryMapId = NO_MEMORY_MAP;
    if (activeBlockId < 0)
        return false;
    KxMemoryBlock* block = BlockAt(activeBlockId);
    if (!block)
        return false;
    memoryMapId = block->GetMemResource(requestedSize);
    if (memoryMapId == NO_MEMORY_MAP)
        return false;
    memoryBlockId = activeBlockId;
    return true;
}

KxMemoryResourcePtr KxMemoryPool::GetMemoryResource(uint32_t size, bool okToEmergencyAllocateIfEmpty)
{
    KxMemoryPool* pool = Instance();
    if (!pool) {
        LogMissingPool("[GetMemoryResource]");
        return {};
    }
    return detail::GuardPoolOperation("[GetMemoryResource]", KxMemoryResourcePtr {}, [&]() {
        std::lock_guard lock(pool->poolMutex);
        return pool->GetMemoryResourceLocked(size, okToEmergencyAllocateIfEmpty);
    });
}

// Tries in order of cost: the active block, then a block from the free list, then a newly grown
// one if the caller permits it. What is left unused at the end of a block when the pool moves on
// stays unused until that block is recycled. Caller holds poolMutex.
KxMemoryResourcePtr KxMemoryPool::GetMemoryResourceLocked(uint32_t size, bool okToEmergencyAllocateIfEmpty)
{
    // Built only when a line is written: this runs once per received frame.
    auto prefix = [] { return detail::PoolPrefix("[GetMemoryResource]"); };
    auto fail = [&]() {
        if (okToEmergencyAllocateIfEmpty) {
            KX_LOG_DEBUG() << prefix() << detail::Marker() << "Unable to service GetMemoryResource request!";
        } else {
            KX_LOG_DEBUG() << prefix() << detail::Marker()
                           << "Unable to service GetMemoryResource request, try turning on "
                              "okToEmergencyAllocateIfEmpty next time.";
        }
        return KxMemoryResourcePtr {};
    };
    auto makeHandle = [&](int memoryBlockId, int memoryMapId) {
        KxMemoryResourcePtr handle(new (std::nothrow) KxMemoryResource(memoryBlockId, memoryMapId));
        if (!handle) {
            // Give the reservation back so the block can still be recycled.
            bool recycle = false;
            // The recycle flag can be ignored: the reservation was just cut from the active block,
            // which stays open while poolMutex is held, and only a closed block asks to be
            // recycled.
            if (KxMemoryBlock* block = BlockAt(memoryBlockId))
                block->ReleaseMemoryResource(memoryMapId, recycle);
        }
        return handle;
    };

    int memoryBlockId = NO_MEMORY_BLOCK;
    int memoryMapId = NO_MEMORY_MAP;
    if (ReserveMemoryMap(size, memoryBlockId, memoryMapId))
        return makeHandle(memoryBlockId, memoryMapId);

    // A request that no block can ever hold (a frame size from a damaged stream leader, say) is
    // refused before it moves the pool on or spends emergency growth on a block it cannot use.
    constexpr uint64_t granule = KxMemoryBlock::RESERVATION_GRANULE_BYTES;
    // Rounds up to whole granules as the block does: 33 bytes need 64. The sum is done in 64 bits
    // because a size of 4294967295 plus 31 would wrap to 30 in 32 bits, round down to 0 and pass
    // as a tiny request.
    if ((static_cast<uint64_t>(size) + granule - 1) / granule * granule > memoryBlockSize) {
        KX_LOG_DEBUG() << prefix() << "Requested size:" << size << " is larger than a pool memory block!";
        return fail();
    }

    if (memoryBlocksFree.empty()) {
        if (!okToEmergencyAllocateIfEmpty) {
            KX_LOG_DEBUG() << prefix() << "Out of memoryBlocksFree and !okToEmergencyAllocateIfEmpty!";
            return fail();
        }
        // A pass can succeed in growing and still leave the free list empty: a block that was
        // waiting for deletion may come back while it holds frames, and it is listed only after
        // they are released. The loop then tries the next id. Each pass uses up budget, whether or
        // not it gains a block, and nothing here gives budget back.
        while (emergencyAllocationCount <= MAX_EMERGENCY_ALLOCATIONS) {
            GrowMemoryPool(memoryBlocksAllocated + 1);
            emergencyAllocationCount += 1;
            if (!memoryBlocksFree.empty())
                break;
        }
        if (memoryBlocksFree.empty()) {
            KX_LOG_DEBUG() << GET_RESOURCE_SIGNATURE << prefix()
                           << "The emergency allocation count: " << emergencyAllocationCount
                           << " has exceeded MAX_EMERGENCY_ALLOCATIONS: " << MAX_EMERGENCY_ALLOCATIONS;
            return fail();
        }
    }

    // Switch to the next free block. Closing the old one happens under this lock, and the block
    // closes under its own lock, so a release on another thread either sees the block closed (and
    // recycles it) or is counted in the in-use number returned here (and the pool recycles it).
    const int32_t oldBlockId = activeBlockId;
    // TakeNextFreeBlock needs a list that is not empty, which the checks above have ensured.
    activeBlockId = TakeNextFreeBlock();
    if (oldBlockId != NO_MEMORY_BLOCK) {
        if (KxMemoryBlock* oldBlock = BlockAt(oldBlockId)) {
            // Zero means that the reservations were all released while the block was still open.
            // No release reported it for recycling then and none will later, so it has to be
            // recycled here or it would be lost to the pool.
            if (oldBlock->TurnOffReservations() == 0)
                RecycleLocked(oldBlockId);
        }
    }
    // The second try runs on a block fresh from the free list, which starts with its fill position
    // at 0.
    if (!ReserveMemoryMap(size, memoryBlockId, memoryMapId)) {
        KX_LOG_DEBUG() << prefix() << "Requested size:" << size << " is larger than a pool memory block!";
        return fail();
    }
    return makeHandle(memoryBlockId, memoryMapId);
}

KxMemoryBlock* KxMemoryPool::GetMemoryBlockPtr(int memoryBlockId)
{
    KxMemoryPool* pool = Instance();
    if (!pool) {
        LogMissingPool("[GetMemoryBlockPtr]");
        return nullptr;
    }
    if (memoryBlockId < 0) {
        KX_LOG_DEBUG() << GET_BLOCK_SIGNATURE << detail::Marker() << "Missing memoryBlockId!";
        return nullptr;
    }
    // Lock-free: this runs for every packet appended and every frame released, on any thread. The
    // table never moves, and a block is only deleted once no reservation in it is in use, so a
    // caller holding a reservation always finds its block alive.
    const uint32_t slotCount = pool->blockSlotCount.load(std::memory_order_acquire);
    // Null can still come back for an id within the count, because a deleted block leaves its slot
    // behind with an empty pointer.
    if (static_cast<uint32_t>(memoryBlockId) < slotCount)
        return pool->blockTable[static_cast<size_t>(memoryBlockId)].load(std::memory_order_acquire);
    KX_LOG_DEBUG() << GET_BLOCK_SIGNATURE << detail::Marker() << "memoryBlockId: " << memoryBlockId
                   << " exceeds physical poolsize: " << slotCount;
    return nullptr;
}

// To be called after a release that set recycleMemoryBlock, and without holding the block's lock,
// since the lock order is pool before block. Growing or shrinking may have dealt with the block
// between that release and this lock, so RecycleLocked checks its state afresh.
void KxMemoryPool::RecycleMemoryBlock(int memoryBlockId)
{
    KxMemoryPool* pool = Instance();
    if (!pool) {
        LogMissingPool("[RECYCLE MEMORY BLOCK]");
        return;
    }
    if (memoryBlockId == NO_MEMORY_BLOCK) {
        KX_LOG_DEBUG() << detail::PoolPrefix("[RECYCLE MEMORY BLOCK]") << detail::Marker()
                       << "memoryBlockId received was set to NO_MEMORY_BLOCK!";
        return;
    }
    detail::GuardPoolOperation("[RECYCLE MEMORY BLOCK]", [&]() {
        std::lock_guard lock(pool->poolMutex);
        pool->RecycleLocked(memoryBlockId);
    });
}

// Puts a closed, empty block back into service, or deletes it if shrinking has marked it. Caller
// holds poolMutex.
void KxMemoryPool::RecycleLocked(int memoryBlockId)
{
    // The mark is removed first so that none stays behind for a block that is already gone; if the
    // block turns out not to be ready, the mark is put back below.
    const bool markedForDeletion = TakeOffToBeDeleted(memoryBlockId);
    if (memoryBlockId < 0 || static_cast<size_t>(memoryBlockId) >= memoryBlocks.size())
        return;
    KxMemoryBlock* block = memoryBlocks[static_cast<size_t>(memoryBlockId)].get();
    if (!block) {
        // Already deleted (shrinking found it empty first): nothing to put back.
        MemPoolTrace(
            QStringLiteral("%1 %2 memoryBlockId[%3] Query produced nullptr.  Marked for deletion[%4].")
                .arg(TraceBlockPrefix("[RECYCLE MEMORY BLOCK]"), QString::fromLatin1(WARNING_MARKER))
                .arg(memoryBlockId)
                .arg(markedForDeletion ? QStringLiteral("Yes") : QStringLiteral("No")),
            TRACE_ANOMALY);
        return;
    }
    // Only a closed block without reservations in use may be emptied. Anything else (a block that
    // growth or this pool has already reopened, or one still holding frames) is left alone:
    // reopening it would hand out memory still in use, or list the block as free twice.
    const KxMemoryBlock::Counters counters = block->GetCounters();
    if (counters.allowReservations || counters.inUseCount > 0) {
        if (markedForDeletion)
            memoryBlocksToDelete.push_back(memoryBlockId);
        MemPoolTrace(
            QStringLiteral("%1 %2 memoryBlockId[%3] is not a closed, empty block. [open=%4][#InUse=%5]")
                .arg(TraceBlockPrefix("[RECYCLE MEMORY BLOCK]"), QString::fromLatin1(WARNING_MARKER))
                .arg(memoryBlockId)
                .arg(counters.allowReservations ? 1 : 0)
                .arg(counters.inUseCount),
            TRACE_ANOMALY);
        return;
    }
    if (markedForDeletion) {
        ResetMemoryBlock(memoryBlockId);
        return;
    }
    // Reopened before it is listed, so a block taken from the free list can serve at once. Its
    // resident mark is left as it was, which lets a used block be preferred over one whose pages
    // are still to come.
    block->TurnOnReservations();
    memoryBlocksFree.push_back(memoryBlockId);
}

// Deletes a block but keeps its slot, so the ids of the other blocks do not shift and growth can
// fill the slot again. Both callers here come with a closed block they have just found to have no
// reservations in use. Returns true for a slot that was already empty. Caller holds poolMutex.
bool KxMemoryPool::ResetMemoryBlock(int memoryBlockId)
{
    TakeOffToBeDeleted(memoryBlockId);
    if (memoryBlockId < 0 || static_cast<size_t>(memoryBlockId) >= memoryBlocks.size())
        return false;
    std::unique_ptr<KxMemoryBlock>& slot = memoryBlocks[static_cast<size_t>(memoryBlockId)];
    if (slot) {
        const uint32_t inUse = slot->TurnOffReservations();
        if (inUse > 0) {
            MemPoolTrace(QStringLiteral("%1 %2 memoryBlockId[%3] Has %4 Reservations!")
                             .arg(TraceBlockPrefix("[ResetMemoryBlock]"), QString::fromLatin1(WARNING_MARKER))
                             .arg(memoryBlockId)
                             .arg(inUse),
                TRACE_ANOMALY);
        }
        // The order matters: new lookups stop finding the block first, then the first-touch work
        // on its mapping is stopped, and only then is the memory released.
        blockTable[static_cast<size_t>(memoryBlockId)].store(nullptr, std::memory_order_release);
        StopFirstTouch();
        slot->ClearInPool();
        slot.reset();
    }
    return true;
}

// Asks the first-touch work at most until it reports the range done, then remembers the answer in
// blockResident. A negative id turns into a huge index and is refused by the range check.
bool KxMemoryPool::IsResident(int32_t memoryBlockId)
{
    const auto id = static_cast<size_t>(memoryBlockId);
    if (id >= blockResident.size())
        return false;
    if (blockResident[id] == 0 && firstTouch && id < firstTouchBlocks && firstTouch->RangeDone(id))
        blockResident[id] = 1;
    return blockResident[id] != 0;
}

// With 3, 4 and 5 free and only 4 and 5 resident, 4 is taken; with none resident, 3 is. The list
// must not be empty, because the chosen entry is read without a further check.
int32_t KxMemoryPool::TakeNextFreeBlock()
{
    // A page not yet in costs the receive thread a fault (and the kernel's zeroing) per 4 KiB: the
    // oldest block whose pages are all in goes first, the oldest of all when none is.
    auto next = std::find_if(memoryBlocksFree.begin(), memoryBlocksFree.end(),
        [this](int32_t id) { return IsResident(id); });
    if (next == memoryBlocksFree.end())
        next = memoryBlocksFree.begin();
    const int32_t id = *next;
    memoryBlocksFree.erase(next);
    blockResident[static_cast<size_t>(id)] = 1; // handed out: its pages come in as it fills
    return id;
}

// Removes the id from the free list and tells whether it was there. A block that is active or
// closed is not on the list, so false is a normal result.
bool KxMemoryPool::TakeOffToFreeList(int memoryBlockId)
{
    const auto found = std::find(memoryBlocksFree.begin(), memoryBlocksFree.end(), memoryBlockId);
    if (found == memoryBlocksFree.end())
        return false;
    memoryBlocksFree.erase(found);
    return true;
}

// Removes the deletion mark and tells whether there was one. RecycleLocked uses the answer to
// choose between deleting and reopening the block.
bool KxMemoryPool::TakeOffToBeDeleted(int memoryBlockId)
{
    const auto found = std::find(memoryBlocksToDelete.begin(), memoryBlocksToDelete.end(), memoryBlockId);
    if (found == memoryBlocksToDelete.end())
        return false;
    memoryBlocksToDelete.erase(found);
    return true;
}

// Raises the pool to count blocks, reviving those that wait for deletion and creating the rest.
// From 10 to 12 it handles ids 10 and 11. False can mean partial growth: blocks gained before a
// failure stay in the pool. Caller holds poolMutex.
bool KxMemoryPool::GrowMemoryPool(uint32_t count)
{
    if (memoryBlocksAllocated >= count) {
        KX_LOG_DEBUG() << detail::PoolPrefix("[GrowMemoryPool]") << detail::Marker()
                       << "Requesting to grow a memory pool: " << count
                       << " less than or equal to size: " << memoryBlocksAllocated << "!";
        return false;
    }
    // Ids 0 .. memoryBlocksAllocated-1 are always the pool's blocks; slots beyond are deleted or
    // pending deletion. Growth therefore takes ids in order and stops at the first one it cannot
    // fill, so the count and the ids never drift apart.
    const size_t notedLength = memoryBlocks.size();
    const uint32_t firstId = memoryBlocksAllocated;
    for (uint32_t id = firstId; id < count; ++id) {
        KxMemoryBlock* block = id < notedLength ? memoryBlocks[id].get() : nullptr;
        // A revived block must lose its deletion mark, or its last release would delete it instead
        // of returning it to the free list.
        if (id < notedLength)
            TakeOffToBeDeleted(static_cast<int>(id));
        if (!block) {
            if (!AllocBlock(id, memoryBlockSize)) {
                KX_LOG_DEBUG() << GROW_SIGNATURE << "AllocBlock(" << id << ", " << memoryBlockSize
                               << ") FAILED!";
                break;
            }
            // AllocBlock has already listed and counted the new block, so the steps for a revived
            // one must be skipped.
            continue;
        }
        // A block left behind by shrinking comes back. If it still holds frames it counts as a
        // closed block and joins the free list when its last reservation is released.
        if (block->TurnOffReservations() == 0) {
            block->TurnOnReservations();
            memoryBlocksFree.push_back(static_cast<int32_t>(id));
        }
        memoryBlocksAllocated += 1;
    }
    const uint32_t resume = UpdateBackoff();
    const bool resized = memoryBlocksAllocated == count;
    KX_LOG_DEBUG() << GROW_SIGNATURE << "memoryBlocksAllocated:" << memoryBlocksAllocated
                   << "backoff:" << backoffThreshold << "resume:" << resume
                   << " resizedPool:" << TrueFalse(resized);
    return resized;
}

// Drops the blocks with the highest ids, however full they are. From 12 to 10, ids 10 and 11 go:
// an empty one is deleted at once, while one still holding frames is closed and marked, and
// RecycleLocked deletes it after its last release. Both leave the count immediately. Caller holds
// poolMutex.
bool KxMemoryPool::ShrinkMemoryPool(uint32_t count)
{
    if (count >= memoryBlocksAllocated) {
        KX_LOG_DEBUG() << detail::PoolPrefix("[ShrinkMemoryPool]") << detail::Marker()
                       << "Requesting to shrink a memory pool: " << count
                       << " greater than or equal to existing size: " << memoryBlocksAllocated << "!";
        return false;
    }
    const uint32_t endId = memoryBlocksAllocated;
    uint32_t removed = 0;
    for (uint32_t id = count; id < endId; ++id) {
        const int blockId = static_cast<int>(id);
        if (KxMemoryBlock* block = BlockAt(blockId)) {
            if (block->TurnOffReservations() > 0) {
                // Taking off an existing mark before adding one keeps each id on the list at most
                // once.
                TakeOffToBeDeleted(blockId);
                memoryBlocksToDelete.push_back(blockId);
            } else {
                ResetMemoryBlock(blockId);
            }
            removed += 1;
        }
        // Without an active block, the next request goes straight to the free list and does not
        // try the closed or deleted one.
        if (blockId == activeBlockId)
            activeBlockId = NO_MEMORY_BLOCK;
        // Runs for deleted blocks too; a stale id left on the free list could later become the
        // active block with nothing behind it.
        TakeOffToFreeList(blockId);
    }
    memoryBlocksAllocated -= removed;
    const uint32_t resume = UpdateBackoff();
    const bool resized = removed > 0;
    KX_LOG_DEBUG() << SHRINK_SIGNATURE << "memoryBlocksAllocated:" << memoryBlocksAllocated
                   << "backoff:" << backoffThreshold << "resume:" << resume
                   << " resizedPool:" << TrueFalse(resized);
    return resized;
}

// Brings the count within the allowed range and then grows or shrinks to it. A request outside the
// range is adjusted and not refused, so true means that the adjusted size was handled, not
// necessarily the one asked for.
bool KxMemoryPool::ResizeMemoryPool(uint32_t count)
{
    KxMemoryPool* pool = Instance();
    if (!pool) {
        LogMissingPool("[ResizeMemoryPool]");
        return false;
    }
    const QString prefix = detail::PoolPrefix("[ResizeMemoryPool]");
    if (count < MIN_BLOCK_ALLOCATIONS) {
        KX_LOG_DEBUG() << prefix << detail::Marker() << "Requesting a memory pool: " << count
                       << " less than minimum: " << MIN_BLOCK_ALLOCATIONS << "!  Setting to minimum.";
        count = MIN_BLOCK_ALLOCATIONS;
    } else if (count > MAX_BLOCK_ALLOCATIONS) {
        KX_LOG_DEBUG() << prefix << detail::Marker() << "Requesting a memory pool: " << count
                       << " greater than maximum: " << MAX_BLOCK_ALLOCATIONS << "!  Setting to maximum.";
        count = MAX_BLOCK_ALLOCATIONS;
    }
    return detail::GuardPoolOperation("[ResizeMemoryPool]", false, [&]() -> bool {
        std::lock_guard lock(pool->poolMutex);
        // Compared under the lock, because an emergency allocation on another thread may change
        // the count at any time before it.
        if (pool->memoryBlocksAllocated < count)
            return pool->GrowMemoryPool(count);
        if (pool->memoryBlocksAllocated > count)
            return pool->ShrinkMemoryPool(count);
        KX_LOG_DEBUG() << RESIZE_SIGNATURE
                       << "Requested resize but current size is equal to the existing size.";
        return true;
    });
}

// Low means that the free blocks are at or below the threshold: with a threshold of 10, 10 free
// blocks are low and 11 are not. The active block is not counted, however much room it has.
// Without a pool the answer is false.
bool KxMemoryPool::IsPoolLow()
{
    KxMemoryPool* pool = Instance();
    if (!pool)
        return false;
    std::lock_guard lock(pool->poolMutex);
    return pool->memoryBlocksFree.size() <= pool->backoffThreshold;
}

uint32_t KxMemoryPool::GetFreeBlockCount()
{
    KxMemoryPool* pool = Instance();
    if (!pool)
        return 0;
    std::lock_guard lock(pool->poolMutex);
    return static_cast<uint32_t>(pool->memoryBlocksFree.size());
}

bool KxMemoryPool::PoolExists()
{
    return Instance() != nullptr;
}

// Copies everything under one lock, so the values belong together. existingBlocks can exceed
// memoryBlocksAllocated while shrunk-away blocks still hold frames, and blockSlots also counts
// slots whose block was deleted.
KxMemoryPool::Status KxMemoryPool::GetStatus()
{
    Status status;
    KxMemoryPool* pool = Instance();
    if (!pool)
        return status;
    std::lock_guard lock(pool->poolMutex);
    status.memoryBlocksAllocated = pool->memoryBlocksAllocated;
    status.activeBlockId = pool->activeBlockId;
    status.memoryBlocksFree.assign(pool->memoryBlocksFree.begin(), pool->memoryBlocksFree.end());
    status.memoryBlocksToDelete.assign(pool->memoryBlocksToDelete.begin(), pool->memoryBlocksToDelete.end());
    status.blockSlots = static_cast<uint32_t>(pool->memoryBlocks.size());
    status.existingBlocks = static_cast<uint32_t>(std::count_if(pool->memoryBlocks.begin(),
        pool->memoryBlocks.end(), [](const auto& block) { return block != nullptr; }));
    status.backoffThreshold = pool->backoffThreshold;
    status.backoffRatio = pool->backoffRatio;
    status.memoryBlockSize = pool->memoryBlockSize;
    status.emergencyAllocationCount = pool->emergencyAllocationCount;
    return status;
}

// Read once, while a pool allocates its blocks, so a change has no effect on a pool that already
// exists.
void KxMemoryPool::SetFirstTouchHelpers(int helpers)
{
    firstTouchHelpers.store(helpers);
}

// Reports Stopped at once when there is no pool or it was created without helpers.
KxFirstTouch::State KxMemoryPool::WaitForFirstTouch(std::chrono::milliseconds timeout)
{
    std::shared_ptr<KxFirstTouch> work;
    if (KxMemoryPool* pool = Instance()) {
        std::lock_guard lock(pool->poolMutex);
        // The shared pointer is copied and the wait happens after the lock is released. Requests
        // for memory can go on meanwhile, and the first-touch object survives even if the pool is
        // destroyed during the wait.
        work = pool->firstTouch;
    }
    return work ? work->WaitUntilEnded(timeout) : KxFirstTouch::State::Stopped;
}

// Ends the first-touch work before the blocks go, then detaches the blocks and clears the lookup
// table so that no id leads to freed memory.
KxMemoryPool::~KxMemoryPool()
{
    KX_LOG_TRACE() << DESTRUCTOR_SIGNATURE << "Destructing the memory pool.";
    {
        std::lock_guard lock(poolMutex);
        StopFirstTouch();
        memoryBlocksFree.clear();
        memoryBlocksToDelete.clear();
        const QString prefix = detail::PoolPrefix("[KxMemoryPool Destructor]");
        for (size_t id = 0; id < memoryBlocks.size(); ++id) {
            KxMemoryBlock* block = memoryBlocks[id].get();
            if (block && id >= memoryBlocksAllocated) {
                // Such a block was shrunk away and still waits for its last release; it is deleted
                // below along with the others.
                KX_LOG_DEBUG() << prefix << detail::Marker() << "[memoryBlockId:" << id
                               << " was NOT nullptr and outside of allocation range!]";
            } else if (!block && id < memoryBlocksAllocated) {
                KX_LOG_DEBUG() << prefix << detail::Marker() << "[memoryBlockId:" << id << " was NULL!]";
            }
            // Done for blocks inside and outside the current range alike, since each destructor
            // would otherwise log a block the pool still counts.
            if (block)
                block->ClearInPool();
        }
        blockSlotCount.store(0, std::memory_order_release);
        for (uint32_t id = 0; id < blockTableCapacity; ++id)
            blockTable[id].store(nullptr, std::memory_order_release);
    }
    memoryBlocks.clear();
}

} // namespace KX_MEMPOOL
