/*
 * Keeps the pool reservation of one frame and passes reads and writes on to it, answering null or
 * 0 when there is none. Attaching and detaching move ownership of the reservation. Replacing the
 * frame works in place while the capacity suffices and otherwise swaps in a larger reservation
 * from the pool.
 */
#include "KxImageBuffer.h"

#include "KxMemoryPool.h"
#include "MemPoolLog.h"
#include "MemPoolTrace.h"

namespace KX_MEMPOOL {

std::unique_ptr<KxImageBuffer> KxImageBuffer::CreateImageBuffer()
{
    return std::unique_ptr<KxImageBuffer>(new KxImageBuffer);
}

KxImageBuffer::~KxImageBuffer()
{
    // The flag starts out set, so the holder has to call ClearLiveFlag before letting the buffer
    // go.
    if (liveFlag)
        KX_LOG_DEBUG() << "Destructing an KxImageBuffer object before its time!";
    resource.reset();
}

bool KxImageBuffer::AttachImageData(KxMemoryResourcePtr newResource)
{
    if (!newResource) {
        KX_LOG_DEBUG() << "Received an empty image data resource.";
        return false;
    }
    resource = std::move(newResource); // the previous reservation, if any, goes back to the pool
    return true;
}

KxMemoryResourcePtr KxImageBuffer::DetachImageData()
{
    seqNbr = 0;
    return std::move(resource);
}

const uint8_t* KxImageBuffer::GetImageDataPtr()
{
    if (!resource)
        return nullptr;
    uint32_t length = 0;
    return resource->GetReservedPtr(length);
}

uint32_t KxImageBuffer::GetImageDataLen()
{
    return resource ? resource->GetLength() : 0;
}

uint32_t KxImageBuffer::ReplaceImageBytes(uint32_t length, const uint8_t* data)
{
    if (!resource)
        return 0;
    if (resource->GetCapacity() >= length)
        return resource->ReplaceBytes(length, data);

    MemPoolTrace("KxImageBuffer::ReplaceImageBytes: new reservation needed.", TRACE_SWITCHING);
    KxMemoryResourcePtr larger = KxMemoryPool::GetMemoryResource(length, true);
    if (!larger) {
        MemPoolTrace("KxImageBuffer::ReplaceImageBytes: larger reservation not obtained.", TRACE_SWITCHING);
        return 0;
    }
    // The old reservation is set aside, not released, so that it can be put back if attaching
    // fails; for that moment both are held.
    KxMemoryResourcePtr previous = std::move(resource);
    if (!AttachImageData(std::move(larger))) {
        MemPoolTrace("KxImageBuffer::ReplaceImageBytes: larger reservation not attached.", TRACE_SWITCHING);
        resource = std::move(previous);
        return 0;
    }
    previous.reset();
    MemPoolTrace("KxImageBuffer::ReplaceImageBytes: replaced.", TRACE_SWITCHING);
    // The new reservation holds no bytes yet, so appending writes from its start.
    return resource->AppendBytes(length, data);
}

void KxImageBuffer::LogMyId(const QString* info)
{
    if (!info)
        return;
    if (resource) {
        resource->LogMyId(info);
        return;
    }
    KX_LOG_DEBUG() << "[RESOURCE EMPTY]" << *info << "[memDataPtr=nullptr]";
}

} // namespace KX_MEMPOOL
