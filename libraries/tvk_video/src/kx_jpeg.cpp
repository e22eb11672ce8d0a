/*
 * Reads the dimensions of a JPEG by walking its segments up to the baseline start-of-frame marker,
 * without decoding pixels. VerifyImageData fills the fields when AttachImagePkg calls it, and the
 * getters use them only once the status is IMAGE_ATTACHED, falling back to the base class before
 * that.
 */
#include "kx_jpeg.h"

#include "kx_video_log.h"

#include <cstdint>

namespace KX_JPEG {

using namespace TVK_VIDEO;

namespace {

uint32_t BigEndian16(const uint8_t* p)
{
    return (uint32_t{p[0]} << 8) | p[1];
}

} // namespace

uint32_t KxJPEG::GetWidth() const
{
    return status == IMAGE_ATTACHED ? width : KxImage::GetWidth();
}

uint32_t KxJPEG::GetHeight() const
{
    return status == IMAGE_ATTACHED ? height : KxImage::GetHeight();
}

uint32_t KxJPEG::GetBitsPerPixel() const
{
    return status == IMAGE_ATTACHED ? components * bitsPerComponent : KxImage::GetBitsPerPixel();
}

uint32_t KxJPEG::GetFullFramesize() const
{
    if (status != IMAGE_ATTACHED)
        return KxImage::GetFullFramesize();
    // Up to 65535 x 65535 x 3 bytes: a size beyond 32 bits is no frame size at all.
    const uint64_t size = uint64_t{width} * height * components;
    return size > UINT32_MAX ? 0 : static_cast<uint32_t>(size);
}

bool KxJPEG::VerifyImageData(const uint8_t* data, uint32_t size)
{
    // Cleared first so that a failed check leaves no dimensions from an earlier image. Calling
    // this directly on an attached image therefore replaces what its getters report.
    width = 0;
    height = 0;
    components = 3;
    bitsPerComponent = 8;
    if (data == nullptr)
        return false;
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) {
        LogLine(LOG_ERROR, "%s: JPEG_SOI number not found.", KX_VIDEO_FUNCTION);
        status = IMAGE_REJECTED;
        return false;
    }
    // Held in 64 bits so that the bounds sums cannot wrap when size is close to the 32-bit limit.
    uint64_t p = 2;
    while (p + 4 <= size) {
        if (data[p] == 0xFF && data[p + 1] == 0xC0) {
            if (p + 10 > size)
                break; // the start-of-frame fields would lie beyond the data
            const uint32_t precision = data[p + 4];
            const uint32_t count = data[p + 9];
            if ((count == 1 || count == 3) && precision == 8) {
                // Height comes before width in this segment, both big-endian: bytes 04 38 07 80
                // mean height 1080 and width 1920.
                height = BigEndian16(data + p + 5);
                width = BigEndian16(data + p + 7);
                components = count;
                return true;
            }
            LogLine(LOG_DEBUG, "%s: SOF0 Components Information[%u] expecting 1 or 3.", KX_VIDEO_FUNCTION, count);
            status = IMAGE_REJECTED;
            return false;
        }
        const uint32_t length = BigEndian16(data + p + 2);
        if (length < 2)
            break; // a segment length counts its own two bytes: anything less is malformed
        // The extra 2 covers the marker, which the length leaves out: a segment at 2 with length
        // 16 puts the next at 20.
        p += length + 2;
    }
    LogLine(LOG_ERROR, "%s: Invalid JPEG Image Data, SOF0 not found.", KX_VIDEO_FUNCTION);
    status = IMAGE_REJECTED;
    return false;
}

} // namespace KX_JPEG
