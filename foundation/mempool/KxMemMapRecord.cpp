/*
 * Reports a record destroyed while its external write is still open; it neither waits for nor ends
 * that write.
 */
#include "KxMemMapRecord.h"

#include "MemPoolLog.h"

namespace KX_MEMPOOL {

KxMemMapRecord::~KxMemMapRecord()
{
    if (pendingWrite) {
        KX_LOG_DEBUG() << "virtual KX_MEMPOOL::KxMemMapRecord::~KxMemMapRecord()" << detail::Marker()
                       << "KxMemMapRecord had a pending write outstanding!";
    }
}

} // namespace KX_MEMPOOL
