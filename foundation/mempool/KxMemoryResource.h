#pragma once

// The handle of one reservation in the image memory pool. It holds the block id and map id, not
// pointers, and looks its block up through the pool on every call, so a handle whose block is gone
// answers 0, false or null instead of touching freed memory.
//
// Hold it only through KxMemoryResourcePtr: its deleter returns the reservation to the block
// exactly once and then deletes the handle. A reservation is filled by one thread at a time (its
// owner); it may be read and released on any thread.

#include <QString>

#include <cstdint>
#include <memory>

namespace KX_MEMPOOL {

class KxMemoryResource {
public:
    KxMemoryResource(int poolBlockId, int memoryMapId);
    virtual ~KxMemoryResource() = default;

    KxMemoryResource(const KxMemoryResource&) = delete;
    KxMemoryResource& operator=(const KxMemoryResource&) = delete;

    uint32_t AppendBytes(uint32_t appendSize, const uint8_t* bytesToAppend);
    uint8_t* AppendBytesExternally(uint32_t sizeRequested, uint32_t& available);
    bool CompleteExternalAppend(uint32_t appendSize);
    // bytes must point at size readable bytes.
    uint32_t ReplaceBytes(uint32_t size, const uint8_t* bytes);
    const uint8_t* GetReservedPtr(uint32_t& length);
    uint32_t GetCapacity();
    uint32_t GetLength();
    // Writes nothing while the block exists; logs the missing block otherwise.
    void LogMyId(const QString* info);

    int GetPoolBlockId() const { return poolBlockId; }
    int GetMemoryMapId() const { return memoryMapId; }

    // Returns the reservation to its block and, when that emptied a closed block, the block to the
    // pool (after the block's lock has been let go). Null does nothing.
    static void ReleaseResource(KxMemoryResource* resource);

private:
    int32_t poolBlockId;
    int32_t memoryMapId;
};

struct KxMemoryResourceDeleter {
    void operator()(KxMemoryResource* resource) const
    {
        KxMemoryResource::ReleaseResource(resource);
        delete resource;
    }
};

// The uniquely owning pointer to a reservation; empty means no reservation.
using KxMemoryResourcePtr = std::unique_ptr<KxMemoryResource, KxMemoryResourceDeleter>;

} // namespace KX_MEMPOOL
