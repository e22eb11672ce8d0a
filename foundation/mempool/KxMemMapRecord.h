#pragma once

// One reservation inside a pool block: where it lies in the block's bytes, how much of it is
// filled, and whether an external writer (a socket reading straight into it) is still busy.
// Records belong to their block and are only touched under the block's lock.

#include <cstdint>

namespace KX_MEMPOOL {

inline constexpr int32_t NO_MEMORY_MAP = -1;

// Chunk states of a record; no record ever takes the value 1.
inline constexpr uint32_t MEMORY_UNRESERVED = 0;
inline constexpr uint32_t MEMORY_IN_USE = 2;
inline constexpr uint32_t MEMORY_RECYCLED = 3;

class KxMemMapRecord {
public:
    KxMemMapRecord() = default;
    // Logs when a record dies with an external write still outstanding.
    virtual ~KxMemMapRecord();

    KxMemMapRecord(const KxMemMapRecord&) = delete;
    KxMemMapRecord& operator=(const KxMemMapRecord&) = delete;

    int32_t memoryMapId = NO_MEMORY_MAP; // index in the block's map once reserved
    uint32_t chunkState = MEMORY_UNRESERVED;
    bool pendingWrite = false; // handed out by AppendBytesExternally, not completed
    uint32_t capacity = 0; // bytes reserved, a multiple of 32
    uint32_t offset = 0; // start within the block's bytes
    uint32_t length = 0; // bytes filled, at most capacity
};

} // namespace KX_MEMPOOL
