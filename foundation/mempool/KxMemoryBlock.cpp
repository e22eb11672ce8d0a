/*
 * Carves one anonymous mapping into reservations, front to back. CreateMemoryBlock maps the
 * memory, GetMemResource claims the next piece, and the id it returns, an index into memoryMap, is
 * what the fill, read and release calls take; CheckedRecord vets it first. A released piece is not
 * reused on its own: its space comes back when TurnOnReservations rewinds the whole block, which
 * is meant to follow TurnOffReservations and the last release. Once the block is built, its
 * records and counters are used under blockMutex, while external writers fill their piece outside
 * it.
 */
#include "KxMemoryBlock.h"

#include "MemPoolLog.h"
#include "MemPoolTrace.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace KX_MEMPOOL {

namespace {

    constexpr const char* CREATE_SIGNATURE = "static std::unique_ptr<KX_MEMPOOL::KxMemoryBlock> "
                                             "KX_MEMPOOL::KxMemoryBlock::CreateMemoryBlock(int, uint32_t)";

    // Rounds up in 64 bits, so sizes close to 4 GiB cannot wrap around to a tiny value.
    constexpr uint64_t RoundUp(uint64_t value, uint64_t multiple)
    {
        // Adding multiple - 1 carries a value over the next boundary unless it already lies on
        // one: with 32, 33 gives 64 / 32 * 32 = 64, and 32 gives 63 / 32 * 32 = 32.
        return (value + multiple - 1) / multiple * multiple;
    }

    static_assert(RoundUp(0xFFFFFFFFu, 32) == 0x100000000ull);
    static_assert(RoundUp(33, 32) == 64 && RoundUp(0, 32) == 0 && RoundUp(32, 32) == 32);

#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14
#endif

    // Faults in [memory, memory + length) writable, in a few threads at once (the kernel zeroes
    // each page on its first touch, which is what costs here). False when the kernel cannot
    // populate (before Linux 5.14) or the memory is not there.
    bool PopulateWritable(uint8_t* memory, uint64_t length)
    {
        const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
        // hardware_concurrency may return 0 when the number is not known; the clamp makes that one
        // thread, which also keeps the division below valid.
        const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
        // Slices are whole pages because madvise needs a page-aligned start. Rounding up makes
        // them cover the full length, and the last ones may be short or empty: 5 pages of 4096
        // bytes on 4 threads give slices of 8192 bytes, so offsets 0 and 8192 get two pages each,
        // 16384 gets one and 24576 lies past the end.
        const uint64_t slice = RoundUp((length + threads - 1) / threads, page);
        // Atomic because several threads may clear it; no thread sets it back to true.
        std::atomic<bool> ok { true };
        const auto populate = [&](uint64_t offset) {
            if (offset >= length)
                return;
            const uint64_t bytes = std::min(slice, length - offset);
            if (::madvise(memory + offset, bytes, MADV_POPULATE_WRITE) != 0)
                ok = false;
            else
                ReadEveryPage(memory + offset, bytes);
        };
        std::vector<std::thread> helpers;
        try {
            for (unsigned i = 1; i < threads; ++i)
                helpers.emplace_back(populate, i * slice);
        } catch (const std::system_error&) {
            // no threads to be had: this thread does the rest below
        }
        // This thread takes slice 0, the helpers take slice 1 and up.
        populate(0);
        // Does the slices whose thread could not be started. If only one helper of three came up,
        // it has slice 1 and this loop begins at slice 2; with all of them running, the offset is
        // already past the end.
        for (uint64_t offset = (helpers.size() + 1) * slice; offset < length; offset += slice)
            populate(offset);
        // The helpers use this function's locals by reference, so they must end before it returns,
        // and the result is complete only after the last join.
        for (std::thread& helper : helpers)
            helper.join();
        return ok;
    }

    // The frame memory of one block: an anonymous mapping that starts on a huge-page boundary (where
    // transparent huge pages are always on, the kernel can then use them). The kernel hands the
    // pages out zero-filled, so the block is allocated and zeroed without a second pass over the
    // bytes. With FaultInNow the pages are faulted in whole here, in a few threads and without a
    // page fault per 4 KiB on the caller's thread; with Deferred the caller leaves that to
    // KxFirstTouch (creating the pool's 40 blocks took seconds on the GUI thread). The block is
    // not madvise()d for huge pages: with the usual "defrag=madvise" setting every fault in such a
    // range compacts memory synchronously, which took several seconds on a machine whose memory was
    // full of page cache. Returns null when the memory cannot be had; mappedBytes receives the
    // length to unmap.
    uint8_t* MapFrameMemory(uint64_t bytes, KxMemoryBlock::Paging paging, uint64_t& mappedBytes)
    {
        const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
        const uint64_t length = RoundUp(bytes, page);
        // One huge page more than needed, so that an aligned stretch of the full length fits
        // wherever the kernel places the mapping.
        const uint64_t reserve = length + KxMemoryBlock::HUGE_PAGE_BYTES;
        void* raw = ::mmap(nullptr, reserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        // Keep the huge-page-aligned part; give the rest back.
        const auto start = reinterpret_cast<uintptr_t>(raw);
        const uintptr_t aligned = static_cast<uintptr_t>(RoundUp(start, KxMemoryBlock::HUGE_PAGE_BYTES));
        // munmap rejects a length of 0, hence the two checks. A start already on a boundary has
        // nothing to trim in front and gives the whole spare huge page back at the tail; a start
        // one page past a boundary gives back all but one page in front and that page at the tail.
        if (aligned > start)
            ::munmap(raw, aligned - start);
        const uintptr_t end = start + reserve;
        if (end > aligned + length)
            ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
        auto* memory = reinterpret_cast<uint8_t*>(aligned);
        if (paging == KxMemoryBlock::Paging::FaultInNow && !PopulateWritable(memory, length)) {
            if (errno != EINVAL) { // ENOMEM and the like: the memory is not there
                ::munmap(memory, length);
                return nullptr;
            }
            std::memset(memory, 0, length); // a kernel without populate: fault the pages in here
        }
        // The length left after trimming, not the reserve: the ends are already given back, and
        // their addresses may since belong to another mapping.
        mappedBytes = length;
        return memory;
    }

} // namespace

void KxMemoryBlock::MappingDeleter::operator()(uint8_t* bytes) const
{
    // munmap needs the length as well as the address, so the deleter carries it along with the
    // pointer.
    if (bytes)
        ::munmap(bytes, mappedBytes);
}

std::unique_ptr<KxMemoryBlock> KxMemoryBlock::CreateMemoryBlock(
    int memoryBlockId, uint32_t blockSize, Paging paging)
{
    std::unique_ptr<KxMemoryBlock> block(new (std::nothrow) KxMemoryBlock);
    if (!block) {
        KX_LOG_DEBUG() << CREATE_SIGNATURE << detail::Marker() << "Unable to create MEMORY_BLOCK!";
        return {};
    }
    // A blockSize of 0 rounds up to 0; the maximum still gives one granule, so the mapping is not
    // empty.
    const uint64_t allocationBytes
        = std::max<uint64_t>(RoundUp(blockSize, BLOCK_GRANULE_BYTES), BLOCK_GRANULE_BYTES);
    uint64_t mappedBytes = 0;
    uint8_t* bytes = MapFrameMemory(allocationBytes, paging, mappedBytes);
    if (!bytes) {
        KX_LOG_DEBUG() << CREATE_SIGNATURE << detail::Marker() << "Unable to create MEMORY_BLOCK!";
        return {};
    }
    block->memoryBytes = std::unique_ptr<uint8_t, MappingDeleter>(bytes, MappingDeleter { mappedBytes });
    // The capacity is the size asked for, not the rounded one, so bytes mapped beyond it are not
    // handed out.
    block->memoryBlockCapacity = blockSize;
    try {
        // Records can be neither copied nor moved, so memoryMap has to be a container that grows
        // at its end without relocating its elements.
        for (uint32_t i = 0; i < MAP_RECORDS_STEP; ++i)
            block->memoryMap.emplace_back();
    } catch (...) {
        KX_LOG_DEBUG() << CREATE_SIGNATURE << detail::Marker() << "Unable to create memory map record list!";
        return {};
    }
    // The block is opened for reservations only now that both its memory and its first records
    // exist.
    block->allowReservations = true;
    block->inPool = true;
    block->memoryBlockId = memoryBlockId;
    return block;
}

// Covers the whole mapping, including the rounded part beyond the capacity. The range does not own
// the memory: whoever faults it in has to be finished before the block is destroyed.
KxFirstTouch::Range KxMemoryBlock::GetMapping() const
{
    return KxFirstTouch::Range { memoryBytes.get(), memoryBytes.get_deleter().mappedBytes };
}

KxMemoryBlock::~KxMemoryBlock()
{
    // ClearInPool has to come first for a quiet end. The memory is unmapped either way, by the
    // deleter of memoryBytes.
    if (inPool) {
        KX_LOG_DEBUG() << detail::BlockPrefix("[~KxMemoryBlock]") << detail::Marker()
                       << "Destructing an KxMemoryBlock object before its time!";
    }
}

// Turns an id into its record, or logs the reason and returns null. Inspect accepts a reserved
// record in whatever state, even recycled or with a write pending; the other uses also need it in
// use with no write pending. The caller must hold blockMutex for as long as it uses the record.
KxMemMapRecord* KxMemoryBlock::CheckedRecord(int32_t memoryMapId, const char* operationTag, RecordUse use)
{
    if (memoryMapId == NO_MEMORY_MAP) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker() << "NO_MEMORY_MAP!";
        return nullptr;
    }
    // The limit is reservedCount, not the size of the map: records past it are unused or left over
    // from before the last rewind. The cast also catches negative ids, as -2 becomes 4294967294.
    if (static_cast<uint32_t>(memoryMapId) >= reservedCount) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker()
                       << "memoryMapId out of reserve range:" << reservedCount;
        return nullptr;
    }
    KxMemMapRecord& record = memoryMap[static_cast<size_t>(memoryMapId)];
    if (use == RecordUse::Inspect)
        return &record;
    if (record.chunkState != MEMORY_IN_USE) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker()
                       << "memoryMapId:" << memoryMapId << "chunkState != MEMORY_IN_USE!";
        return nullptr;
    }
    if (record.pendingWrite) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker()
                       << "memoryMapId:" << memoryMapId << "pendingWrite!";
        return nullptr;
    }
    return &record;
}

// Claims the piece at nextOffset and moves that offset on. With a granule of 32 and a capacity of
// 100, a request for 33 bytes takes 64 at offset 0 and one for 20 takes 32 at offset 64; the 4
// bytes left are too few for a request of even 1 byte. A request of 0 succeeds in an open block,
// with a capacity of 0.
int32_t KxMemoryBlock::GetMemResource(uint32_t requestedSize)
{
    return detail::GuardBlockOperation("[GetMemResource]", NO_MEMORY_MAP, [&]() -> int32_t {
        std::lock_guard lock(blockMutex);
        uint32_t spaceLeft = 0;
        // The difference is unsigned, so an offset past the capacity would wrap to a huge amount
        // of free space. In that case spaceLeft stays 0 and the offset is pulled back to the
        // capacity.
        if (nextOffset > memoryBlockCapacity) {
            MemPoolTrace(
                QStringLiteral("%1[INTERNAL ERROR][memoryBlockId=%2][nextOffset=%3 > memoryBlockCapacity=%4]"
                               "[#Reserved=%5][#InUse=%6][#Recycled=%7]")
                    .arg(QString::fromLatin1(BLOCK_TAG) + QStringLiteral("[GetMemResource]"))
                    .arg(memoryBlockId)
                    .arg(nextOffset)
                    .arg(memoryBlockCapacity)
                    .arg(reservedCount)
                    .arg(inUseCount)
                    .arg(recycledCount),
                TRACE_ANOMALY);
            nextOffset = memoryBlockCapacity;
        } else {
            spaceLeft = memoryBlockCapacity - nextOffset;
        }
        const uint64_t chunk = RoundUp(requestedSize, RESERVATION_GRANULE_BYTES);
        const uint32_t n = reservedCount;
        if (!allowReservations) {
            if (MemPoolTraceEnabled(TRACE_ANOMALY)) {
                MemPoolTrace(QStringLiteral("%1 NO RESERVATIONS ALLOWED. [memoryBlockId=%2]map[%3 of %4]"
                                            "[#Reserved=%5][#InUse=%6][#Recycled=%7][nextOffset=%8]")
                                 .arg(QString::fromLatin1(BLOCK_TAG) + QStringLiteral("[GetMemResource]"))
                                 .arg(memoryBlockId)
                                 .arg(n + 1)
                                 .arg(memoryMap.size())
                                 .arg(reservedCount)
                                 .arg(inUseCount)
                                 .arg(recycledCount)
                                 .arg(nextOffset),
                    TRACE_ANOMALY);
            }
            return NO_MEMORY_MAP;
        }
        // Compared in 64 bits, before the casts below. A request of 0xFFFFFFFF rounds up to
        // 0x100000000, which exceeds every 32-bit spaceLeft; narrowed first, it would become 0 and
        // pass.
        if (chunk > spaceLeft)
            return NO_MEMORY_MAP;
        if (memoryMap.size() < static_cast<size_t>(n) + 1) {
            for (uint32_t i = 0; i < MAP_RECORDS_STEP; ++i)
                memoryMap.emplace_back();
        }
        if (memoryMap.size() < static_cast<size_t>(n) + 1)
            return NO_MEMORY_MAP;
        // After a rewind this record may still hold values from its previous use, so its fields
        // are set anew.
        KxMemMapRecord& record = memoryMap[n];
        record.memoryMapId = static_cast<int32_t>(n);
        record.chunkState = MEMORY_IN_USE;
        record.offset = nextOffset;
        record.pendingWrite = false;
        record.capacity = static_cast<uint32_t>(chunk);
        record.length = 0;
        inUseCount += 1;
        reservedCount = n + 1;
        nextOffset += static_cast<uint32_t>(chunk);
        return static_cast<int32_t>(n);
    });
}

// Marks the record as recycled and updates the counts; nextOffset stays, so the piece is not
// handed out again until the block is rewound. recycleMemoryBlock becomes true only for the
// release that empties a closed block, which tells the caller that the block can be reused.
bool KxMemoryBlock::ReleaseMemoryResource(int32_t memoryMapId, bool& recycleMemoryBlock)
{
    recycleMemoryBlock = false;
    return detail::GuardBlockOperation("[ReleaseMemoryResource]", false, [&]() -> bool {
        std::lock_guard lock(blockMutex);
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[ReleaseMemoryResource]", RecordUse::Inspect);
        if (!record)
            return false;
        // Inspect lets recycled records through, so a second release of the same id has to stop
        // here, before it would lower inUseCount again.
        if (record->chunkState != MEMORY_IN_USE) {
            KX_LOG_DEBUG() << detail::BlockPrefix("[ReleaseMemoryResource]") << detail::Marker()
                           << "memoryMapId:" << memoryMapId << "chunkState != MEMORY_IN_USE!";
            return false;
        }
        if (record->pendingWrite) {
            KX_LOG_DEBUG() << detail::BlockPrefix("[ReleaseMemoryResource]") << detail::Marker()
                           << "memoryMapId:" << memoryMapId << "was NOT pendingWrite to be true!";
        }
        record->chunkState = MEMORY_RECYCLED;
        recycledCount += 1;
        inUseCount -= 1;
        // The closed flag and the in-use count change under the same lock, so exactly one side
        // sees the block empty and closed: either this release or the pool's TurnOffReservations.
        recycleMemoryBlock = (inUseCount == 0 && !allowReservations);
        return true;
    });
}

// Copies behind the bytes already filled, all or nothing: with a capacity of 64 and 40 bytes
// filled, 24 more fit and 25 are refused, leaving the record as it was. A size of 0 also returns
// 0, so that result alone does not mean failure. The caller holds blockMutex and has checked the
// record.
uint32_t KxMemoryBlock::AppendChecked(
    KxMemMapRecord& record, const char* operationTag, uint32_t size, const uint8_t* bytes)
{
    // Written so that a huge size cannot wrap the sum around and pass the check.
    if (size > record.capacity - record.length) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker()
                       << "memoryMapId:" << record.memoryMapId << "No Room!";
        return 0;
    }
    if (size > 0 && !bytes) {
        KX_LOG_DEBUG() << detail::BlockPrefix(operationTag) << detail::Marker()
                       << "memoryMapId:" << record.memoryMapId << "bytesToAppend was nullptr!";
        return 0;
    }
    if (size > 0)
        std::memcpy(memoryBytes.get() + record.offset + record.length, bytes, size);
    record.length += size;
    return size;
}

// The copy runs with blockMutex held, so other operations on the same block wait until it is
// finished.
uint32_t KxMemoryBlock::AppendBytes(int32_t memoryMapId, uint32_t size, const uint8_t* bytes)
{
    return detail::GuardBlockOperation("[AppendBytes]", 0u, [&]() -> uint32_t {
        std::lock_guard lock(blockMutex);
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[AppendBytes]", RecordUse::Fill);
        if (!record)
            return 0;
        return AppendChecked(*record, "[AppendBytes]", size, bytes);
    });
}

// Returns the address just past the filled bytes, so the caller can write there without a second
// copy and without the lock. The length does not change yet; until CompleteExternalAppend is
// called, the pending mark makes further fill and read calls on this record fail.
uint8_t* KxMemoryBlock::AppendBytesExternally(int32_t memoryMapId, uint32_t size, uint32_t& available)
{
    available = 0;
    return detail::GuardBlockOperation(
        "[AppendBytesExternally]", static_cast<uint8_t*>(nullptr), [&]() -> uint8_t* {
            std::lock_guard lock(blockMutex);
            KxMemMapRecord* record = CheckedRecord(memoryMapId, "[AppendBytesExternally]", RecordUse::Fill);
            if (!record)
                return nullptr;
            if (size > record->capacity - record->length) {
                KX_LOG_DEBUG() << detail::BlockPrefix("[AppendBytesExternally]") << detail::Marker()
                               << "memoryMapId:" << memoryMapId << "No Room!";
                return nullptr;
            }
            record->pendingWrite = true;
            // This is the size asked for, not all the room left in the record.
            available = size;
            return memoryBytes.get() + record->offset + record->length;
        });
}

// Closes the write opened by AppendBytesExternally and counts the bytes that really arrived. That
// may be fewer than were asked for, and 0 just clears the pending mark.
bool KxMemoryBlock::CompleteExternalAppend(int32_t memoryMapId, uint32_t size)
{
    return detail::GuardBlockOperation("[CompleteExternalAppend]", false, [&]() -> bool {
        std::lock_guard lock(blockMutex);
        // Inspect is needed here, since the stricter uses refuse a record with a pending write,
        // which is the state expected.
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[CompleteExternalAppend]", RecordUse::Inspect);
        if (!record)
            return false;
        if (record->chunkState != MEMORY_IN_USE) {
            KX_LOG_DEBUG() << detail::BlockPrefix("[CompleteExternalAppend]") << detail::Marker()
                           << "memoryMapId:" << memoryMapId << "chunkState != MEMORY_IN_USE!";
            return false;
        }
        if (!record->pendingWrite) {
            KX_LOG_DEBUG() << detail::BlockPrefix("[CompleteExternalAppend]") << detail::Marker()
                           << "memoryMapId:" << memoryMapId
                           << "was expecting pendingWrite to be true but it's false!";
            return false;
        }
        record->pendingWrite = false;
        // The size is measured against the room in the record, as the size granted earlier is not
        // kept. With 24 bytes of room, a size of 30 is logged, the length stops at the capacity
        // and the call still returns true.
        const uint32_t room = record->capacity - record->length;
        if (size <= room) {
            record->length += size;
        } else {
            KX_LOG_DEBUG() << detail::BlockPrefix("[CompleteExternalAppend]") << detail::Marker()
                           << "memoryMapId:" << memoryMapId << "Possible overwrite! bytesAvailable:" << room
                           << "appendSize: " << size;
            record->length += room;
        }
        return true;
    });
}

uint32_t KxMemoryBlock::ReplaceBytes(int32_t memoryMapId, uint32_t size, const uint8_t* bytes)
{
    return detail::GuardBlockOperation("[ReplaceBytes]", 0u, [&]() -> uint32_t {
        std::lock_guard lock(blockMutex);
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[ReplaceBytes]", RecordUse::Fill);
        if (!record)
            return 0;
        // Makes the whole capacity available to AppendChecked. The old length is not restored, so
        // the record is empty if the new bytes are refused.
        record->length = 0;
        return AppendChecked(*record, "[ReplaceBytes]", size, bytes);
    });
}

// The pointer outlives the lock. The mapping does not move, so the address holds while the
// reservation is kept, but the length is only that of the moment of the call.
const uint8_t* KxMemoryBlock::GetReservedPtr(int32_t memoryMapId, uint32_t& length)
{
    length = 0;
    return detail::GuardBlockOperation(
        "[GetReservedPtr]", static_cast<const uint8_t*>(nullptr), [&]() -> const uint8_t* {
            std::lock_guard lock(blockMutex);
            KxMemMapRecord* record = CheckedRecord(memoryMapId, "[GetReservedPtr]", RecordUse::Read);
            if (!record)
                return nullptr;
            length = record->length;
            return memoryBytes.get() + record->offset;
        });
}

// Returns 0 for an empty record, but also for an id that is refused, such as one with an external
// write pending.
uint32_t KxMemoryBlock::GetLength(int32_t memoryMapId)
{
    return detail::GuardBlockOperation("[GetLength]", 0u, [&]() -> uint32_t {
        std::lock_guard lock(blockMutex);
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[GetLength]", RecordUse::Read);
        return record ? record->length : 0;
    });
}

uint32_t KxMemoryBlock::GetCapacity(int32_t memoryMapId)
{
    return detail::GuardBlockOperation("[GetCapacity]", 0u, [&]() -> uint32_t {
        std::lock_guard lock(blockMutex);
        // Inspect allows the question while an external write is pending, when GetLength would
        // answer 0.
        KxMemMapRecord* record = CheckedRecord(memoryMapId, "[GetCapacity]", RecordUse::Inspect);
        return record ? record->capacity : 0;
    });
}

// Closes the block to new reservations and returns how many are still in use. At 0 no later
// release will report the block as empty, so the caller has to recycle it; otherwise the last
// release reports it.
uint32_t KxMemoryBlock::TurnOffReservations()
{
    std::lock_guard lock(blockMutex);
    allowReservations = false;
    return inUseCount;
}

// Rewinds the block to empty and opens it again. Call it only when no reservation is in use: ids
// and offsets start again from 0, so a piece still held would be handed out a second time. Neither
// the records nor the bytes are cleared.
bool KxMemoryBlock::TurnOnReservations()
{
    std::lock_guard lock(blockMutex);
    allowReservations = true;
    reservedCount = 0;
    inUseCount = 0;
    recycledCount = 0;
    nextOffset = 0;
    return true;
}

// Copies the values under one lock, so they belong to the same moment and reservedCount equals
// inUseCount plus recycledCount.
KxMemoryBlock::Counters KxMemoryBlock::GetCounters() const
{
    std::lock_guard lock(blockMutex);
    Counters counters;
    counters.reservedCount = reservedCount;
    counters.inUseCount = inUseCount;
    counters.recycledCount = recycledCount;
    counters.nextOffset = nextOffset;
    counters.memoryBlockCapacity = memoryBlockCapacity;
    counters.mapRecordCount = static_cast<uint32_t>(memoryMap.size());
    counters.allowReservations = allowReservations;
    return counters;
}

bool KxMemoryBlock::IsInPool() const
{
    std::lock_guard lock(blockMutex);
    return inPool;
}

void KxMemoryBlock::ClearInPool()
{
    std::lock_guard lock(blockMutex);
    inPool = false;
}

} // namespace KX_MEMPOOL
