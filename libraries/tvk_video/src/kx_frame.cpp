/*
 * Turns a fourcc and a geometry into checked row and frame sizes, and builds frames that either
 * borrow or own their bytes. Both CreateFrame forms run Prepare first and add bytes only when it
 * leaves the status at FRAME_READY. The size and data getters depend on that status and give 0 or
 * null for a refused frame. Sizes are worked out in 64 bits by shared static helpers, so the check
 * in Prepare, the allocation and the plane offsets follow the same arithmetic.
 */
#include "kx_frame.h"

#include "kx_video_log.h"

#include <cstring>
#include <exception>
#include <limits>

namespace TVK_VIDEO {

namespace {

struct FormatInfo {
    uint32_t fourcc;
    uint32_t bytesPerPixel;
    // 0 makes GetPlanarData return false, although it still fills in the first plane.
    uint32_t planes;
};

// Both Prepare and FrameSizeFor look formats up here, so a new entry is accepted by both. A format
// with a further plane also needs its own branch in FrameSize64 and GetPlanarData, which treat
// only NV12 specially.
constexpr FormatInfo kFormats[] = {
    {FOURCC_Y8, 1, 1},
    {FOURCC_BYR1, 1, 0},
    {FOURCC_BYR2, 2, 0},
    {FOURCC_Y16, 2, 0},
    {FOURCC_RGB2, 3, 1},
    {FOURCC_ARGB, 4, 0},
    {FOURCC_NV12, 1, 2},
};

const FormatInfo* FindFormat(uint32_t fourcc)
{
    for (const FormatInfo& format : kFormats) {
        if (format.fourcc == fourcc)
            return &format;
    }
    return nullptr;
}

constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

// The maker's signature, which the refusal lines name whichever form was called.
constexpr const char* kCreateFrameSignature = "static std::unique_ptr<TVK_VIDEO::KxFrame> TVK_VIDEO::KxFrame::CreateFrame("
    "bool&, uint32_t, uint32_t, uint32_t, uint32_t, TVK_VIDEO::FRAME_ORIENTATION, const uint8_t*, uint32_t)";

} // namespace

// Rounds the row up to the next multiple of rowAlign: 5 pixels of 3 bytes take 15 bytes, which
// alignment 4 makes 16. The width is widened before the multiplication, as a 32-bit product could
// wrap.
uint64_t KxFrame::RowSize64(uint32_t width, uint32_t bytesPerPixel, uint32_t rowAlign)
{
    uint64_t row = static_cast<uint64_t>(width) * bytesPerPixel;
    if (rowAlign > 1 && row % rowAlign != 0)
        row = (row + rowAlign - 1) / rowAlign * rowAlign;
    return row;
}

// For NV12 the chroma plane starts at the luma size rounded up to 64 and takes half the luma size.
// With rows of 100 bytes and height 50, luma is 5000 bytes, chroma starts at 5056 and the frame
// takes 7556.
uint64_t KxFrame::FrameSize64(uint32_t fourcc, uint64_t rowSize, uint32_t height)
{
    const uint64_t luma = rowSize * height;
    if (fourcc == FOURCC_NV12)
        return ChromaOffset64(luma) + luma / 2;
    return luma;
}

// Applies the format and alignment checks of Prepare but not its 32-bit limit, so a non-zero
// result may still be too large for CreateFrame. A width or height of 0 also gives 0, although
// CreateFrame accepts it.
uint64_t KxFrame::FrameSizeFor(uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign)
{
    const FormatInfo* format = FindFormat(fourcc);
    if (format == nullptr || !(rowAlign == 1 || rowAlign == 2 || rowAlign == 4 || rowAlign == 8))
        return 0;
    return FrameSize64(fourcc, RowSize64(w, format->bytesPerPixel, rowAlign), h);
}

std::unique_ptr<KxFrame> KxFrame::Prepare(uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
    FRAME_ORIENTATION orientation)
{
    auto frame = std::make_unique<KxFrame>();
    // Checked before anything is stored, so a frame refused here keeps its default geometry, while
    // one refused further down still reports the requested width and height.
    if (!frame->IsValidRowAlignment(rowAlign)) {
        frame->status = FRAME_BAD_ALIGNMENT;
        LogLine(LOG_DEBUG, "%s: Invalid row alignment[%d].", kCreateFrameSignature, rowAlign);
        return frame;
    }
    frame->rowAlign = rowAlign;
    frame->fourcc = fourcc;
    frame->width = w;
    frame->height = h;
    frame->orientation = orientation;

    const FormatInfo* format = FindFormat(fourcc);
    if (format == nullptr) {
        frame->bytesPerPixel = 1;
        frame->status = FRAME_BAD_FOURCC;
        frame->fourcc = 0;
        LogLine(LOG_DEBUG, "%s: Unable to create KxFrame status[%d].", kCreateFrameSignature, FRAME_BAD_FOURCC);
        return frame;
    }
    frame->bytesPerPixel = format->bytesPerPixel;
    frame->planeCount = format->planes;

    // Frames are described by 32-bit sizes everywhere (headers, streams): one that does not fit is
    // refused here rather than wrapping.
    const uint64_t size64 = FrameSize64(fourcc, RowSize64(w, format->bytesPerPixel, rowAlign), h);
    // A one-byte format of 65536 x 65536 with alignment 1 needs 4294967296 bytes, one more than
    // the limit, and is refused.
    if (size64 > kMax32) {
        frame->status = FRAME_BAD_SIZE;
        LogLine(LOG_ERROR,
            "%s: Frame size refused: a frame of %llu bytes does not fit 32 bits. Fourcc[%s] w[%u] h[%u] rowAlign[%u]",
            kCreateFrameSignature, static_cast<unsigned long long>(size64), FourccToString(fourcc), w, h, rowAlign);
        return frame;
    }
    // Set only after every check has passed: until then GetFrameSize, which both makers use to
    // size the buffer, returns 0.
    frame->status = FRAME_READY;
    return frame;
}

std::unique_ptr<KxFrame> KxFrame::CreateFrame(bool& ok, uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
    FRAME_ORIENTATION orientation, const uint8_t* extFrameData, uint32_t extFrameDataLenToUse)
{
    ok = false;
    auto frame = Prepare(fourcc, w, h, rowAlign, orientation);
    if (frame->status != FRAME_READY)
        return frame;
    const uint32_t size = frame->GetFrameSize();
    if (extFrameData != nullptr) {
        // The length must match exactly; a longer buffer is refused too. On a mismatch the status
        // stays FRAME_READY but the frame has no bytes, so callers must test ok rather than the
        // status.
        if (extFrameDataLenToUse == size) {
            // Only the pointer is kept, so the caller's bytes must outlive their use through this
            // frame. Such a frame cannot be a copy target, because CanReceiveData asks for an
            // owned buffer.
            frame->extFrameData = extFrameData;
            frame->extFrameDataLen = size;
            ok = true;
        } else {
            LogLine(LOG_ERROR,
                "%s: Received invalid external frame data.  Calculated frameSize[%u] != extFrameDataLenToUse[%u]. "
                "Fourcc[%s] w[%d] h[%d] rowAlign[%d]",
                KX_VIDEO_FUNCTION, size, extFrameDataLenToUse, FourccToString(fourcc), w, h, rowAlign);
        }
        return frame;
    }
    frame->frameData = std::make_unique<std::vector<uint8_t>>(size, uint8_t{0});
    ok = true;
    return frame;
}

std::unique_ptr<KxFrame> KxFrame::CreateFrame(bool& ok, uint32_t fourcc, uint32_t w, uint32_t h, uint32_t rowAlign,
    FRAME_ORIENTATION orientation, std::unique_ptr<std::vector<uint8_t>> recycled)
{
    if (!recycled)
        return CreateFrame(ok, fourcc, w, h, rowAlign, orientation, nullptr, 0);
    ok = false;
    auto frame = Prepare(fourcc, w, h, rowAlign, orientation);
    // The recycled buffer is not handed back on a refusal: it is freed with the parameter.
    if (frame->status != FRAME_READY)
        return frame;
    // A buffer whose capacity already covers the new size is reused without another allocation,
    // which is the gain from recycling.
    recycled->resize(frame->GetFrameSize());
    frame->frameData = std::move(recycled);
    ok = true;
    return frame;
}

uint32_t KxFrame::GetRowSize() const
{
    if (status != FRAME_READY)
        return 0;
    return static_cast<uint32_t>(RowSize64(width, bytesPerPixel, rowAlign));
}

uint32_t KxFrame::GetFrameSize() const
{
    if (status != FRAME_READY)
        return 0;
    return static_cast<uint32_t>(FrameSize64(fourcc, GetRowSize(), height));
}

const uint8_t* KxFrame::GetFrameData() const
{
    if (status != FRAME_READY)
        return nullptr;
    if (frameData)
        return frameData->data();
    return extFrameData;
}

// Counts the bytes actually held, unlike GetFrameSize, which is calculated from the geometry.
// After ReleaseBuffer this returns 0 while GetFrameSize stays the same.
uint32_t KxFrame::GetFrameDataSize() const
{
    if (status != FRAME_READY)
        return 0;
    if (frameData)
        return static_cast<uint32_t>(frameData->size());
    if (extFrameData != nullptr)
        return extFrameDataLen;
    return 0;
}

// The result tells whether the format has planes in the table, not whether bytes are present, so
// callers must still check the pointers for null.
bool KxFrame::GetPlanarData(FRAME_PLANAR_DATA& planes) const
{
    planes = FRAME_PLANAR_DATA{};
    planes.planeCount = planeCount;
    const uint8_t* data = GetFrameData();
    const uint32_t row = GetRowSize();
    planes.rowSize[0] = row;
    planes.plane[0] = data;
    if (fourcc == FOURCC_NV12 && status == FRAME_READY) {
        planes.rowSize[1] = row;
        // The offset has to match the one FrameSize64 used for the allocation. The null test
        // avoids pointer arithmetic on a frame without bytes.
        planes.plane[1] = data != nullptr
            ? data + ChromaOffset64(static_cast<uint64_t>(row) * height)
            : nullptr;
    }
    return planeCount != 0;
}

bool KxFrame::CanReceiveData() const
{
    return status == FRAME_READY && frameData && frameData->size() >= GetFrameSize();
}

bool KxFrame::CopyFrameData(const uint8_t* src, uint32_t srcLen, bool flip)
{
    try {
        if (!CanReceiveData()) {
            LogLine(LOG_DEBUG, "%s: Frame is unable to receive data.", KX_VIDEO_FUNCTION);
            return false;
        }
        if (src == nullptr || srcLen != GetFrameSize()) {
            LogLine(LOG_DEBUG, "%s: SrcFrameSize[%d] != DstFrameSize[%d].", KX_VIDEO_FUNCTION, srcLen, GetFrameSize());
            return false;
        }
        const size_t row = GetRowSize();
        const size_t rows = GetHeight();
        uint8_t* dst = frameData->data();
        // A frame with no rows or no row bytes counts as copied. Its vector may be empty and its
        // data pointer null, which must not reach memcpy.
        if (row == 0 || rows == 0)
            return true;
        if (!flip) {
            std::memcpy(dst, src, row * rows);
        } else {
            // Reverses the row order but not the bytes within a row: of 3 rows, source row 0 lands
            // in row 2, row 1 stays and row 2 lands in row 0. Source and destination must not
            // overlap.
            for (size_t i = 0; i < rows; ++i)
                std::memcpy(dst + (rows - 1 - i) * row, src + i * row, row);
        }
        return true;
    } catch (const std::exception& error) {
        LogLine(LOG_ERROR, "%s: Exception caught [%s].", KX_VIDEO_FUNCTION, error.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", KX_VIDEO_FUNCTION);
    }
    return false;
}

bool KxFrame::IsValidRowAlignment(uint32_t a) const
{
    return a == 1 || a == 2 || a == 4 || a == 8;
}

} // namespace TVK_VIDEO
