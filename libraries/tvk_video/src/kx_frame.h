#pragma once

// One video frame as rows of pixels: its format, geometry and row order, and its bytes, either
// borrowed from the caller (an external frame of exactly the right size) or owned in a zeroed
// buffer into which rows are copied.

#include "tvk_video_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace TVK_VIDEO {

class KxFrame {
public:
    // 0 new, 1 ready, 2 fourcc refused, 3 row alignment refused, 4 size refused (the frame does not
    // fit the 32-bit sizes in which frames are described).
    enum : int32_t { FRAME_NEW = 0, FRAME_READY = 1, FRAME_BAD_FOURCC = 2, FRAME_BAD_ALIGNMENT = 3, FRAME_BAD_SIZE = 4 };

    KxFrame() = default;
    virtual ~KxFrame() = default;
    KxFrame(const KxFrame&) = delete;
    KxFrame& operator=(const KxFrame&) = delete;

    // Makes a frame. With external bytes the frame borrows them (their length must be the frame
    // size); without it owns a zeroed buffer of the frame size. A frame object comes back in every
    // case; ok tells whether it is usable.
    static std::unique_ptr<KxFrame> CreateFrame(bool& ok, uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
        FRAME_ORIENTATION orientation, const uint8_t* extFrameData, uint32_t extFrameDataLenToUse);
    // The same for a frame that owns its bytes, made in a buffer recycled from an earlier frame when
    // one is given: its bytes are left as they were (only bytes it lacks are added, zeroed), so the
    // caller overwrites every byte, as a row copy of a whole single-plane frame does.
    static std::unique_ptr<KxFrame> CreateFrame(bool& ok, uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
        FRAME_ORIENTATION orientation, std::unique_ptr<std::vector<uint8_t>> recycled);
    // Hands the owned buffer out for recycling; the frame keeps no bytes.
    std::unique_ptr<std::vector<uint8_t>> ReleaseBuffer() { return std::move(frameData); }

    virtual uint32_t GetWidth() const { return width; }
    virtual uint32_t GetHeight() const { return height; }
    virtual uint32_t GetRowAlignment() const { return rowAlign; }
    virtual uint32_t GetFourcc() const { return fourcc; }
    virtual uint32_t GetRowSize() const;
    virtual const uint8_t* GetFrameData() const;
    virtual uint32_t GetFrameDataSize() const;
    virtual bool GetPlanarData(FRAME_PLANAR_DATA& planes) const;
    virtual FRAME_ORIENTATION GetOrientation() const { return orientation; }
    virtual bool CanReceiveData() const;
    virtual bool CopyFrameData(const uint8_t* src, uint32_t srcLen, bool flip);
    virtual bool IsValidRowAlignment(uint32_t a) const;
    virtual uint32_t GetFrameSize() const;

    int32_t GetStatus() const { return status; }

    // The sizes of a frame of this geometry, in 64 bits; also used by the images to refuse
    // geometries whose sizes do not fit 32 bits. rowAlign must be valid.
    static uint64_t RowSize64(uint32_t width, uint32_t bytesPerPixel, uint32_t rowAlign);
    static uint64_t FrameSize64(uint32_t fourcc, uint64_t rowSize, uint32_t height);
    // The size of a frame of this format and geometry, in 64 bits; 0 for a format or row alignment
    // that CreateFrame refuses. Lets a caller check the bytes it holds before a frame is made.
    static uint64_t FrameSizeFor(uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign);
    // The first byte of the chroma plane of an 'NV12' frame: luma size rounded up to 64.
    static uint64_t ChromaOffset64(uint64_t lumaSize) { return (lumaSize + 63) / 64 * 64; }

private:
    // Steps common to both makers: geometry, format and size checks; the frame holds no bytes yet.
    static std::unique_ptr<KxFrame> Prepare(uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
        FRAME_ORIENTATION orientation);

    int32_t status = FRAME_NEW;
    uint32_t fourcc = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerPixel = 0;
    uint32_t rowAlign = 1;
    uint32_t planeCount = 0;
    std::unique_ptr<std::vector<uint8_t>> frameData;
    FRAME_ORIENTATION orientation = TOP_DOWN;
    const uint8_t* extFrameData = nullptr;
    uint32_t extFrameDataLen = 0;
};

} // namespace TVK_VIDEO
