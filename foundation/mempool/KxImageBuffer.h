#pragma once

// The carrier of one received frame: at most one pool reservation, the frame's sequence number and
// a live flag. A buffer has one holder at a time and travels as std::unique_ptr<KxImageBuffer>
// from the stream receiver to its consumers and back; the receiver detaches the reservation and
// reuses the buffer object. Destroying a buffer whose live flag is still set is premature and is
// logged. No lock of its own: only its current holder touches it.

#include "KxMemoryResource.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace KX_MEMPOOL {

// Sequence numbers 0xFFFFFFFC to 0xFFFFFFFF are reserved values that are no frame number.
inline constexpr uint32_t FIRST_RESERVED_SEQUENCE_NUMBER = 0xFFFFFFFC;
inline constexpr bool IsReservedSequenceNumber(uint32_t sequenceNumber)
{
    return sequenceNumber >= FIRST_RESERVED_SEQUENCE_NUMBER;
}

class KxImageBuffer {
public:
    // A buffer without a resource, sequence number 0, live flag set.
    static std::unique_ptr<KxImageBuffer> CreateImageBuffer();

    virtual ~KxImageBuffer();

    KxImageBuffer(const KxImageBuffer&) = delete;
    KxImageBuffer& operator=(const KxImageBuffer&) = delete;

    // Takes a non-empty resource (releasing the one held before); an empty one is refused.
    bool AttachImageData(KxMemoryResourcePtr resource);
    // Moves the resource out (possibly empty) and resets the sequence number to 0.
    KxMemoryResourcePtr DetachImageData();
    const uint8_t* GetImageDataPtr();
    uint32_t GetImageDataLen();
    void SetSeqNbr(uint32_t sequenceNumber) { seqNbr = sequenceNumber; }
    uint32_t GetSeqNbr() const { return seqNbr; }
    void ClearLiveFlag() { liveFlag = false; }
    bool IsLive() const { return liveFlag; }
    // Overwrites the frame with length bytes, moving to a larger reservation from the pool when
    // they do not fit; the bytes written, 0 when the buffer has no resource or no room was found
    // (the buffer then stays as it was).
    uint32_t ReplaceImageBytes(uint32_t length, const uint8_t* data);
    // A diagnostic line naming the resource, or "[RESOURCE EMPTY]" without one; nothing for null.
    void LogMyId(const QString* info);

private:
    KxImageBuffer() = default;

    KxMemoryResourcePtr resource;
    uint32_t seqNbr = 0;
    bool liveFlag = true;
};

} // namespace KX_MEMPOOL
