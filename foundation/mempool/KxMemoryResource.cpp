/*
 * Forwards each operation on a reservation to the memory block that holds it. A call resolves the
 * block id through the pool, then passes the map id to the block, which does the work and whose
 * answer is returned unchanged. No block pointer is kept between calls and no lock is taken here.
 * Release runs the same path, with a possible second step that hands the block back to the pool.
 */
#include "KxMemoryResource.h"

#include "KxMemoryBlock.h"
#include "KxMemoryPool.h"
#include "MemPoolLog.h"

namespace KX_MEMPOOL {

namespace {

    // signature is the calling method's full name, so the debug line tells which operation missed
    // its block. Null is passed on, and callers turn it into their own empty answer.
    KxMemoryBlock* FindBlock(int poolBlockId, const char* signature)
    {
        KxMemoryBlock* block = KxMemoryPool::GetMemoryBlockPtr(poolBlockId);
        if (!block) {
            KX_LOG_DEBUG() << signature << detail::Marker()
                           << "Unable to find memory block pointer for: " << poolBlockId;
        }
        return block;
    }

} // namespace

KxMemoryResource::KxMemoryResource(int poolBlockId, int memoryMapId)
    : poolBlockId(poolBlockId)
    , memoryMapId(memoryMapId)
{
}

uint32_t KxMemoryResource::AppendBytes(uint32_t appendSize, const uint8_t* bytesToAppend)
{
    constexpr const char* signature
        = "uint32_t KX_MEMPOOL::KxMemoryResource::AppendBytes(uint32_t, const uint8_t*)";
    // A result of 0 does not tell a null pointer from a zero size or a missing block; only the log
    // does.
    if (!bytesToAppend) {
        KX_LOG_DEBUG() << signature << detail::Marker() << "bytesToAppend was nullptr!";
        return 0;
    }
    if (appendSize == 0) {
        KX_LOG_DEBUG() << signature << detail::Marker() << "appendSize was zero!";
        return 0;
    }
    KxMemoryBlock* block = FindBlock(poolBlockId, signature);
    return block ? block->AppendBytes(memoryMapId, appendSize, bytesToAppend) : 0;
}

uint8_t* KxMemoryResource::AppendBytesExternally(uint32_t sizeRequested, uint32_t& available)
{
    constexpr const char* signature
        = "uint8_t* KX_MEMPOOL::KxMemoryResource::AppendBytesExternally(uint32_t, uint32_t&)";
    // Cleared before the first early return, so a caller that gets null for a zero size or a
    // missing block reads 0, not a stale count.
    available = 0;
    if (sizeRequested == 0) {
        KX_LOG_DEBUG() << signature << detail::Marker() << "sizeRequested was zero!";
        return nullptr;
    }
    KxMemoryBlock* block = FindBlock(poolBlockId, signature);
    return block ? block->AppendBytesExternally(memoryMapId, sizeRequested, available) : nullptr;
}

bool KxMemoryResource::CompleteExternalAppend(uint32_t appendSize)
{
    KxMemoryBlock* block
        = FindBlock(poolBlockId, "bool KX_MEMPOOL::KxMemoryResource::CompleteExternalAppend(uint32_t)");
    return block && block->CompleteExternalAppend(memoryMapId, appendSize);
}

uint32_t KxMemoryResource::ReplaceBytes(uint32_t size, const uint8_t* bytes)
{
    KxMemoryBlock* block = FindBlock(
        poolBlockId, "uint32_t KX_MEMPOOL::KxMemoryResource::ReplaceBytes(uint32_t, const uint8_t*)");
    return block ? block->ReplaceBytes(memoryMapId, size, bytes) : 0;
}

const uint8_t* KxMemoryResource::GetReservedPtr(uint32_t& length)
{
    length = 0;
    KxMemoryBlock* block
        = FindBlock(poolBlockId, "const uint8_t* KX_MEMPOOL::KxMemoryResource::GetReservedPtr(uint32_t&)");
    return block ? block->GetReservedPtr(memoryMapId, length) : nullptr;
}

uint32_t KxMemoryResource::GetCapacity()
{
    KxMemoryBlock* block = FindBlock(poolBlockId, "uint32_t KX_MEMPOOL::KxMemoryResource::GetCapacity()");
    return block ? block->GetCapacity(memoryMapId) : 0;
}

uint32_t KxMemoryResource::GetLength()
{
    KxMemoryBlock* block = FindBlock(poolBlockId, "uint32_t KX_MEMPOOL::KxMemoryResource::GetLength()");
    return block ? block->GetLength(memoryMapId) : 0;
}

void KxMemoryResource::LogMyId(const QString* info)
{
    Q_UNUSED(info);
    // Called only for its log line on a miss; the pointer is dropped.
    FindBlock(poolBlockId, "void KX_MEMPOOL::KxMemoryResource::LogMyId(const QString*)");
}

void KxMemoryResource::ReleaseResource(KxMemoryResource* resource)
{
    if (!resource)
        return;
    // Looked up directly, not through FindBlock, so releasing after the block is gone stays
    // silent.
    KxMemoryBlock* block = KxMemoryPool::GetMemoryBlockPtr(resource->poolBlockId);
    if (!block)
        return;
    bool recycle = false;
    // The handle outlives this call, since the deleter frees it afterwards; its poolBlockId can
    // still be read below.
    const bool released = block->ReleaseMemoryResource(resource->memoryMapId, recycle);
    // The block's lock is no longer held here: the pool's lock is never taken inside it.
    if (released && recycle)
        KxMemoryPool::RecycleMemoryBlock(resource->poolBlockId);
}

} // namespace KX_MEMPOOL
