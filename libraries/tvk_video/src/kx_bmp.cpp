/*
 * Builds BMP-style headers for raw frames, adopts the headers of packages that bring their own,
 * and hands out an attached image's pixels in the row order the caller wants. A header is either
 * created from metadata by StartHeader and FinishHeader or copied from a package during
 * VerifyImageData, and the later size, depth and offset answers are read back from those held
 * bytes. GetAttachedFrameData then finds the pixels, lets MakeFrame wrap or reorder them, and
 * passes the planes out through PlanesOut. KxBMP handles 8-bit and 24-bit bitmaps whose height may
 * be negative, while KxBMPPlanar handles top-down Y8 and NV12 frames behind a header with its own
 * signature. Verifying a new image drops the frame and planes of the one before, so verification
 * comes before fetching.
 */
#include "kx_bmp.h"

#include "kx_video_log.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace KX_BMP {

using namespace TVK_VIDEO;

namespace {

// Sizes are computed in 64 bits and compared with this before they are narrowed, because the
// header's size fields hold 32 bits.
constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();
// Largest width or height a BMP frame may claim here: the metadata record holds 16-bit sizes.
constexpr int64_t kMaxDimension = 65535;

// Pads a row to the 4-byte boundary BMP rows need: 15 bytes (five 24-bit pixels) become 16, and 16
// stay 16.
uint64_t RoundUp4(uint64_t value)
{
    return (value + 3) / 4 * 4;
}

} // namespace

// Assembles the value byte by byte in little-endian order, so it works at unaligned offsets and on
// any host: 36 04 00 00 (hex) gives 1078. Each byte is widened to unsigned first, since shifting a
// promoted int by 24 could run into the sign bit. The caller must have checked that four bytes
// exist at offset.
uint32_t KxBMP::ReadU32(const uint8_t* p, size_t offset)
{
    p += offset;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t KxBMP::ReadU16(const uint8_t* p, size_t offset)
{
    return static_cast<uint16_t>(p[offset] | (p[offset + 1] << 8));
}

KxBMP::~KxBMP()
{
    attached_frame.reset();
    color_table.clear();
}

// Once a header has been created here, the data counts as bare rows, so pixels that happen to
// start with the signature's two bytes are not mistaken for a package. Reads two bytes without a
// length, so callers check the size first.
bool KxBMP::HasSignature(const uint8_t* data, const char* signature) const
{
    return !hdr_created && data != nullptr && data[0] == static_cast<uint8_t>(signature[0])
        && data[1] == static_cast<uint8_t>(signature[1]);
}

// Fills a grey ramp, entry i being (i, i, i, 0), so that an 8-bit pixel value shows as its own
// brightness. A table already present is kept, including one copied from a package.
void KxBMP::BuildColorTable()
{
    if (!color_table.empty())
        return;
    color_table.reserve(kColorTableBytes);
    for (uint32_t i = 0; i < kColorTableBytes / 4; ++i) {
        const auto level = static_cast<uint8_t>(i % 256);
        color_table.insert(color_table.end(), {level, level, level, 0});
    }
}

const uint8_t* KxBMP::GetColorTable()
{
    BuildColorTable();
    return color_table.data();
}

// Stores the low byte first, the reverse of ReadU32. Signed values arrive as their two's
// complement bits: a height of -480 is written as 20 FE FF FF (hex).
void KxBMP::SetHeaderU32(size_t field, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        header[field + i] = static_cast<uint8_t>(value >> (8 * i));
}

void KxBMP::SetHeaderU16(size_t field, uint16_t value)
{
    header[field] = static_cast<uint8_t>(value);
    header[field + 1] = static_cast<uint8_t>(value >> 8);
}

// First half of building a header: clears all fields, which leaves compression at 0
// (uncompressed), and stores the metadata that FinishHeader takes width and height from. hdr_size
// starts at 52, the header without its two signature bytes; the callers bring it to its final
// value before FinishHeader.
void KxBMP::StartHeader(uint32_t newFourcc, const pm_metadata_type* metadata, uint16_t depth)
{
    fourcc = newFourcc;
    StoreMetadata(metadata);
    hdr_size = 52;
    header.fill(0);
    SetHeaderU32(DIB_SIZE, 40);
    SetHeaderU16(PLANES, 1);
    SetHeaderU16(DEPTH, depth);
}

// Second half: writes the fields that depend on the final hdr_size. fileBytes is the size tested
// against 32 bits and can exceed imageSize plus header, as for NV12, whose chroma is not part of
// imageSize. On refusal hdr_size becomes -1 and the header counts as not created.
bool KxBMP::FinishHeader(const char* caller, int32_t height, uint64_t imageSize, uint64_t fileBytes)
{
    const uint32_t w = metadata.width;
    const uint32_t h = metadata.height;
    const uint64_t fileSize = imageSize + static_cast<uint32_t>(hdr_size);
    // This must come before the casts below, which would otherwise wrap silently. A 65535 x 65535
    // frame at 24 bits has rows of 196608 bytes and needs about 12.9 billion bytes, so it is
    // refused.
    if (fileBytes > kMax32) {
        LogLine(LOG_ERROR, "%s: Frame size refused: a file of %llu bytes does not fit 32 bits. Fourcc[%s] w[%u] h[%u] rowAlign[%u]",
            caller, static_cast<unsigned long long>(fileBytes), FourccToString(fourcc), w, h, GetRowAlignment());
        hdr_size = -1;
        hdr_created = false;
        return false;
    }
    SetHeaderU32(PIXEL_OFFSET, static_cast<uint32_t>(hdr_size));
    hdr_created = true;
    SetHeaderU32(WIDTH, w);
    SetHeaderU32(HEIGHT, static_cast<uint32_t>(height));
    SetHeaderU32(IMAGE_SIZE, static_cast<uint32_t>(imageSize));
    SetHeaderU32(FILE_SIZE, static_cast<uint32_t>(fileSize));
    return true;
}

// Returns the full header length including signature and any colour table, or -1 when the metadata
// is null, the fourcc is unsupported or the file would not fit 32 bits. For a 5 x 3 RGB2 frame a
// row is 15 bytes padded to 16, the image 48 bytes, the header 54 and the file 102.
int KxBMP::CreateHeader(uint32_t newFourcc, const pm_metadata_type* metadata)
{
    if (metadata == nullptr) {
        LogLine(LOG_DEBUG, "%s: meta pointer is null!", KX_VIDEO_FUNCTION);
        return -1;
    }
    StartHeader(newFourcc, metadata, 24);
    uint32_t bytesPerPixel = 0;
    if (newFourcc == FOURCC_Y8 || newFourcc == FOURCC_BYR1) {
        BuildColorTable();
        SetHeaderU16(DEPTH, 8);
        hdr_size += static_cast<int32_t>(color_table.size());
        bytesPerPixel = 1;
    } else if (newFourcc == FOURCC_RGB2) {
        bytesPerPixel = 3;
    } else {
        hdr_size = -1;
        hdr_created = false;
        LogLine(LOG_ERROR, "%s: Invalid fourcc (0x%08x)", KX_VIDEO_FUNCTION, newFourcc);
        return -1;
    }
    const uint32_t w = metadata->width;
    const uint32_t h = metadata->height;
    // Adds the two signature bytes, which are not kept in the header array but do count in the
    // pixel offset and the file size.
    hdr_size += 2;
    const uint64_t imageSize = RoundUp4(uint64_t{bytesPerPixel} * w) * h;
    // The height is stored negative, which in a BMP means the top row comes first;
    // GetAttachedFrameData reads the sign back to decide whether rows need reordering.
    if (!FinishHeader(KX_VIDEO_FUNCTION, -static_cast<int32_t>(h), imageSize, imageSize + static_cast<uint32_t>(hdr_size)))
        return -1;
    return hdr_size;
}

// Joins signature, header fields and, at 8 bits, the colour table into the bytes that precede the
// pixels. Without a header the vector is empty, not null.
std::unique_ptr<std::vector<uint8_t>> KxBMP::GetHeader()
{
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    if (!HasHeader())
        return bytes;
    bytes->reserve(kHeaderBytes + color_table.size());
    bytes->push_back('B');
    bytes->push_back('M');
    bytes->insert(bytes->end(), header.begin(), header.end());
    if (HeldDepth() == 8)
        bytes->insert(bytes->end(), color_table.begin(), color_table.end());
    return bytes;
}

// Adopts the header of a package, and at 8 bits its colour table as well. A header created here is
// not overwritten. hdr_size does not count the signature on this path, so it becomes 52, or 52
// plus the table.
bool KxBMP::CopyBMPHeaderData(const uint8_t* data, uint32_t size)
{
    if (data == nullptr || size < kHeaderBytes || hdr_created || !IsBMPData(data))
        return false;
    // Skips the signature, so a field at file offset 18 lies at offset 16 of the held header.
    std::memcpy(header.data(), data + 2, header.size());
    hdr_created = false;
    hdr_size = 52;
    if (HeldDepth() != 8)
        return true;
    BuildColorTable();
    // The subtraction cannot wrap, because a size below kHeaderBytes was refused at the top.
    if (size - kHeaderBytes >= kColorTableBytes) {
        std::memcpy(color_table.data(), data + kHeaderBytes, kColorTableBytes);
        hdr_size += static_cast<int32_t>(kColorTableBytes);
        return true;
    }
    LogLine(LOG_ERROR, "%s: curImageDataSize[%u] color_table.size()[%d].", KX_VIDEO_FUNCTION, size - kHeaderBytes,
        static_cast<int>(kColorTableBytes));
    return false;
}

// Keeps the frame's row buffer for the next reordered frame, which saves an allocation per image.
// A frame that gives back no buffer leaves the earlier spare in place. Row pointers handed out
// from a reordered frame must not be used after this.
void KxBMP::ReleaseFrame()
{
    if (attached_frame) {
        auto buffer = attached_frame->ReleaseBuffer();
        if (buffer)
            spare_rows = std::move(buffer);
        attached_frame.reset();
    }
}

// Checks the package's own fields before any of them is used in size or pointer arithmetic; the
// caller has already made sure that size covers the header. minHeight decides whether negative
// heights are allowed. An offset equal to size passes here and means there are no pixel bytes.
bool KxBMP::IsSoundPackageHeader(const uint8_t* data, uint32_t size, int32_t minHeight, const char* caller) const
{
    // Held in 64 bits so that the absolute value of the smallest 32-bit height is representable.
    const int64_t width = ReadI32(data, 18);
    const int64_t height = ReadI32(data, 22);
    const uint32_t offset = ReadU32(data, 10);
    const char* field = nullptr;
    int64_t value = 0;
    if (width < 1 || width > kMaxDimension) {
        field = "width";
        value = width;
    } else if (height == 0 || height < minHeight || std::llabs(height) > kMaxDimension) {
        field = "height";
        value = height;
    } else if (offset < kHeaderBytes || offset > size) {
        field = "pixel data offset";
        value = offset;
    }
    if (field == nullptr)
        return true;
    LogLine(LOG_ERROR, "%s: Refused BMP header: %s[%lld] out of range (package size %u).", caller, field,
        static_cast<long long>(value), size);
    return false;
}

// Accepts either a package with a BMP signature or bare rows for which a header is already held.
// The first package supplies the header; later ones must agree with it, since the held header is
// what describes the pixels afterwards.
bool KxBMP::VerifyImageData(const uint8_t* data, uint32_t size)
{
    ReleaseFrame();
    planar_data = FRAME_PLANAR_DATA{};
    if (data == nullptr || size < kHeaderBytes) {
        LogLine(LOG_ERROR, "%s: BMP imageDataToVerify either empty or imageDataSize[%u] less than minHdrSize[%u].",
            KX_VIDEO_FUNCTION, size, kHeaderBytes);
        return false;
    }
    if (IsBMPData(data)) {
        // The lowest 32-bit value as minimum lets negative heights, meaning top row first,
        // through; zero is still refused.
        if (!IsSoundPackageHeader(data, size, std::numeric_limits<int32_t>::min(), KX_VIDEO_FUNCTION))
            return false;
        if (hdr_size < 52) {
            if (!CopyBMPHeaderData(data, size)) {
                LogLine(LOG_ERROR, "%s: Unable to copy Bitmap Header from imageDataToVerify. ", KX_VIDEO_FUNCTION);
                return false;
            }
        } else {
            struct Compared {
                const char* text;
                unsigned long packageValue;
                unsigned long heldValue;
            };
            const Compared compared[] = {
                {"%s: The image's width[%lu] does not match stored header's width[%lu].", ReadU32(data, 18),
                    ReadU32(header.data(), WIDTH)},
                {"%s: The image's height[%lu] does not match stored header's height[%lu].", ReadU32(data, 22),
                    ReadU32(header.data(), HEIGHT)},
                {"%s: The image's depth[%lu] does not match stored header's depth[%lu].", ReadU16(data, 28),
                    ReadU16(header.data(), DEPTH)},
                {"%s: The image's compression[%lu] does not match stored header's compression[%lu].",
                    ReadU32(data, 30), ReadU32(header.data(), COMPRESSION)},
            };
            // Heights are compared as raw 32-bit values, so the row order has to match too: -480
            // reads as 4294966816 and differs from 480.
            for (const Compared& field : compared) {
                if (field.packageValue != field.heldValue) {
                    LogLine(LOG_ERROR, field.text, KX_VIDEO_FUNCTION, field.packageValue, field.heldValue);
                    return false;
                }
            }
        }
        // Pixels are located with the held offset, not the one in this package. If the first
        // package had offset 1078 and a later one has offset 54 and 500 bytes in all, the later
        // one passes its own check and must be stopped here.
        if (HeldPixelOffset() > size) {
            LogLine(LOG_ERROR, "%s: Refused BMP header: pixel data offset[%u] out of range (package size %u).",
                KX_VIDEO_FUNCTION, HeldPixelOffset(), size);
            return false;
        }
        // Fills in a fourcc if none is set. Other depths leave it at 0 and are refused later by
        // GetAttachedFrameData.
        if (fourcc == 0) {
            if (HeldDepth() == 24)
                fourcc = FOURCC_RGB2;
            else if (HeldDepth() == 8)
                fourcc = FOURCC_Y8;
        }
        return true;
    }
    // Bare rows carry no description of their own, so they are acceptable only while a header is
    // held.
    if (HasHeader())
        return true;
    LogLine(LOG_ERROR, "%s: Must create Bitmap Header prior to writing raw image frames hdr_size[%u] expected [%u]. ",
        KX_VIDEO_FUNCTION, hdr_size, 52);
    LogLine(LOG_ERROR, "%s: header.width[%ld] header.height[%ld] header.compression[%d] header.depth[%d].",
        KX_VIDEO_FUNCTION, static_cast<long>(HeldWidth()), static_cast<long>(HeldHeight()),
        static_cast<int>(ReadU32(header.data(), COMPRESSION)), static_cast<int>(HeldDepth()));
    return false;
}

// Wraps the pixels behind offset in a KxFrame. Without reverse the result points straight into the
// caller's package, so it lives no longer than that data, and frameSize is what remains behind the
// offset. With reverse the rows are copied into a frame with its own buffer and the result points
// there, valid until ReleaseFrame. Null means failure, which has been logged.
const uint8_t* KxBMP::MakeFrame(const char* caller, uint32_t frameFourcc, uint32_t width, uint32_t rows,
    uint32_t align, FRAME_ORIENTATION orientation, const uint8_t* data, uint32_t offset, uint32_t packageSize,
    bool reverse, uint32_t& frameSize)
{
    // Keeps the subtraction below from wrapping to a huge length.
    if (offset > packageSize) {
        LogLine(LOG_ERROR, "%s: Refused BMP header: pixel data offset[%u] out of range (package size %u).", caller,
            offset, packageSize);
        return nullptr;
    }
    const uint8_t* pixels = data + offset;
    const uint32_t len = packageSize - offset;
    // Has to run before CreateFrame, because it refills spare_rows, which the reordering branch
    // hands on.
    ReleaseFrame();
    // Rows to be reordered are copied into a frame of the header's size, which takes exactly that
    // many bytes: a package that holds fewer or more is refused before such a frame is made (a
    // header may claim up to 4 GiB over a few bytes).
    const uint64_t claimed = KxFrame::FrameSizeFor(frameFourcc, width, rows, align);
    if (reverse && claimed != len) {
        LogLine(LOG_DEBUG, "%s: %u bytes of pixel data for a frame of %llu bytes. Info: fourCC[%s] w[%u] h[%u]", caller,
            len, static_cast<unsigned long long>(claimed), FourccToString(frameFourcc), width, rows);
        LogLine(LOG_ERROR, "%s: Unable to copy frame data for KxFrame.", caller);
        return nullptr;
    }
    bool ok = false;
    if (reverse)
        attached_frame = KxFrame::CreateFrame(ok, frameFourcc, width, rows, align, orientation, std::move(spare_rows));
    else
        attached_frame = KxFrame::CreateFrame(ok, frameFourcc, width, rows, align, orientation, pixels, len);
    const char* failure = nullptr;
    if (!ok) {
        failure = "%s: KxFrame::CreateFrame() failed.  Could external frame provided be corrupted?  Info: fourCC[%s] "
                  "orient[%d] frameDataOffset[%d] attachedFrameSize[%d] w[%d] h[%d] frameDataLenMinusHdr[%d]";
    } else if (!attached_frame) {
        failure = "%s: KxFrame::CreateFrame() returned empty frameData.  Info: fourCC[%s] orient[%d] "
                  "frameDataOffset[%d] attachedFrameSize[%d] w[%d] h[%d] frameDataLenMinusHdr[%d]";
    }
    if (failure != nullptr) {
        LogLine(LOG_ERROR, failure, caller, FourccToString(frameFourcc), static_cast<int>(orientation),
            static_cast<int>(offset), static_cast<int>(packageSize), static_cast<int>(width), static_cast<int>(rows),
            static_cast<int>(len));
        return nullptr;
    }
    if (!reverse) {
        frameSize = len;
        return pixels;
    }
    if (!attached_frame->CanReceiveData()) {
        LogLine(LOG_ERROR, "%s: The KxFrame cannot receive frame data.", caller);
        attached_frame.reset();
        return nullptr;
    }
    if (!attached_frame->CopyFrameData(pixels, len, true)) {
        LogLine(LOG_ERROR, "%s: Unable to copy frame data for KxFrame.", caller);
        return nullptr;
    }
    frameSize = attached_frame->GetFrameDataSize();
    return attached_frame->GetFrameData();
}

// Records the attached frame's planes in planar_data and then copies them to the caller, so that
// later GetPlanarData calls give the same answer. The two texts tell apart a frame that cannot
// describe its planes and one that reports none. MakeFrame must have succeeded first.
bool KxBMP::PlanesOut(const char* caller, const char* locateText, const char* verifyText, FRAME_PLANAR_DATA& planes)
{
    if (!attached_frame->GetPlanarData(planar_data)) {
        LogLine(LOG_ERROR, locateText, caller);
        return false;
    }
    if (!GetPlanarData(planes)) {
        LogLine(LOG_ERROR, verifyText, caller);
        return false;
    }
    return true;
}

// Returns the pixels of the attached image in the requested row order, or null after logging. Rows
// are reordered just when the stored order differs from the requested one; otherwise the caller
// gets a pointer into the image itself.
const uint8_t* KxBMP::GetAttachedFrameData(uint32_t& frameSize, FRAME_PLANAR_DATA& planes, FRAME_ORIENTATION orientation)
{
    frameSize = 0;
    planes = FRAME_PLANAR_DATA{};
    if (status != IMAGE_ATTACHED) {
        LogLine(LOG_ERROR, "%s: No bitmap registered as attached.", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    uint32_t frameFourcc = 0;
    if (HeldDepth() == 8) {
        frameFourcc = FOURCC_Y8;
    } else if (HeldDepth() == 24) {
        frameFourcc = FOURCC_RGB2;
    } else {
        LogLine(LOG_ERROR, "%s: The header.dib.depth was set to unsupported value[%d].", KX_VIDEO_FUNCTION,
            static_cast<int>(HeldDepth()));
        return nullptr;
    }
    // The depth decides the fourcc, so an image whose header was created for BYR1 is reported as
    // Y8 from here on.
    fourcc = frameFourcc;
    const uint32_t rows = GetHeight();
    const uint8_t* data = GetImageData();
    frameSize = GetImageDataSize();
    if (data == nullptr || frameSize == 0) {
        LogLine(LOG_ERROR, "%s: The attached BMP image is null or empty.", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    // A package has its pixels behind the header, while bare rows start at the first byte.
    const uint32_t offset = IsBMPData(data) ? HeldPixelOffset() : 0;
    const bool topRowFirst = HeldHeight() < 0;
    // With a held height of -480 a TOP_DOWN request needs no copy and BOTTOM_UP does; with +480 it
    // is the other way round.
    const bool reverse = (topRowFirst && orientation == BOTTOM_UP) || (!topRowFirst && orientation == TOP_DOWN);
    const uint32_t packageSize = frameSize;
    const uint8_t* result = MakeFrame(KX_VIDEO_FUNCTION, frameFourcc, GetWidth(), rows, 4, orientation, data, offset,
        packageSize, reverse, frameSize);
    if (result == nullptr)
        return nullptr;
    if (!PlanesOut(KX_VIDEO_FUNCTION, "%s: Unable to locate Planar data for BMP image frame.",
            "%s: Unable to verify Planar data for BMP image frame.", planes))
        return nullptr;
    return result;
}

// Copies the plane pointers and row sizes of the last frame made. Returns false with no planes
// when no frame has been made since the last VerifyImageData. The pointers lead into the frame's
// pixels and own nothing.
bool KxBMP::GetPlanarData(FRAME_PLANAR_DATA& planes)
{
    planes = FRAME_PLANAR_DATA{};
    planes.planeCount = planar_data.planeCount;
    for (uint32_t i = 0; i < 4 && i < planar_data.planeCount; ++i) {
        planes.rowSize[i] = planar_data.rowSize[i];
        planes.plane[i] = planar_data.plane[i];
    }
    return planes.planeCount != 0;
}

// Drops the sign of the held value. The 16-bit mask loses nothing for adopted headers, as
// IsSoundPackageHeader limits both dimensions to 65535.
uint32_t KxBMP::GetWidth() const
{
    if (!HasHeader())
        return KxImage::GetWidth();
    return static_cast<uint32_t>(std::llabs(static_cast<long long>(HeldWidth()))) & 0xFFFF;
}

uint32_t KxBMP::GetHeight() const
{
    if (!HasHeader())
        return KxImage::GetHeight();
    return static_cast<uint32_t>(std::llabs(static_cast<long long>(HeldHeight()))) & 0xFFFF;
}

uint32_t KxBMP::GetBitsPerPixel() const
{
    return HasHeader() ? HeldDepth() : KxImage::GetBitsPerPixel();
}

// Pixel bytes with row padding but without the header: 640 x 480 at 24 bits gives 1920 x 480 =
// 921600. Returns 0 when the size does not fit 32 bits, so callers must treat 0 as a refusal.
uint32_t KxBMP::GetFullFramesize() const
{
    if (!HasHeader())
        return KxImage::GetFullFramesize();
    const uint64_t bytesPerPixel = HeldDepth() == 8 ? 1 : 3;
    const uint64_t size = RoundUp4(bytesPerPixel * GetWidth()) * GetHeight();
    return size > kMax32 ? 0 : static_cast<uint32_t>(size);
}

// ---- KxBMPPlanar

bool KxBMPPlanar::IsValidFourcc(uint32_t code, const char* caller) const
{
    if (code == FOURCC_Y8 || code == FOURCC_NV12)
        return true;
    LogLine(LOG_ERROR, "%s: Invalid fourcc (0x%08x)", caller, code);
    return false;
}

// Unlike the bitmap version this stores a positive height though rows run top down, and adds no
// colour table, so the header stays at 54 bytes. Returns -1 on null metadata, another fourcc or an
// oversized file.
int KxBMPPlanar::CreateHeader(uint32_t newFourcc, const pm_metadata_type* metadata)
{
    if (metadata == nullptr) {
        LogLine(LOG_DEBUG, "%s: meta pointer is null!", KX_VIDEO_FUNCTION);
        return -1;
    }
    StartHeader(newFourcc, metadata, 8);
    if (newFourcc != FOURCC_Y8 && newFourcc != FOURCC_NV12) {
        // Clearing the fourcc makes GetHeader refuse as well; the IsValidFourcc call below serves
        // just to log the code.
        fourcc = 0;
        hdr_size = -1;
        hdr_created = false;
        IsValidFourcc(newFourcc, KX_VIDEO_FUNCTION);
        return -1;
    }
    const uint32_t w = metadata->width;
    const uint32_t h = metadata->height;
    hdr_size = 54;
    // The file holds the whole planar frame behind the header, which must fit 32 bits as well.
    const uint64_t fileBytes = KxFrame::FrameSize64(newFourcc, w, h) + kHeaderBytes;
    // The image size written covers one byte per pixel, while the limit is tested on the whole
    // frame. At 60000 x 60000 the first is 3.6 billion and fits, but NV12 adds half as much again
    // and is refused at 5.4 billion.
    if (!FinishHeader(KX_VIDEO_FUNCTION, static_cast<int32_t>(h), RoundUp4(w) * h, fileBytes))
        return -1;
    return hdr_size;
}

// Returns a null pointer when no planar fourcc is set but an empty vector when the header itself
// is absent, so callers have to check for both.
std::unique_ptr<std::vector<uint8_t>> KxBMPPlanar::GetHeader()
{
    if (fourcc != FOURCC_Y8 && fourcc != FOURCC_NV12) {
        LogLine(LOG_ERROR, "%s: The image header must be created before you can ask for it.", KX_VIDEO_FUNCTION);
        return {};
    }
    auto bytes = std::make_unique<std::vector<uint8_t>>();
    if (!HasHeader())
        return bytes;
    bytes->reserve(kHeaderBytes);
    bytes->push_back(fourcc == FOURCC_Y8 ? 'Y' : 'N');
    bytes->push_back(fourcc == FOURCC_Y8 ? '8' : 'V');
    bytes->insert(bytes->end(), header.begin(), header.end());
    return bytes;
}

// Puts no condition on hdr_size, so each package with a signature replaces the header copied from
// the one before. A header created here stays.
bool KxBMPPlanar::CopyBMPHeaderData(const uint8_t* data, uint32_t size)
{
    if (data == nullptr || size < kHeaderBytes)
        return false;
    if (hdr_created || (!IsNV12Data(data) && !IsY8Data(data)))
        return false;
    std::memcpy(header.data(), data + 2, header.size());
    hdr_created = false;
    hdr_size = 52;
    return true;
}

// Takes the header from every signed package instead of comparing it with the held one, so the
// frame size may change between images. The offset just checked is therefore also the held one,
// and needs no second test.
bool KxBMPPlanar::VerifyImageData(const uint8_t* data, uint32_t size)
{
    ReleaseFrame();
    planar_data = FRAME_PLANAR_DATA{};
    if (data == nullptr || size < kHeaderBytes) {
        LogLine(LOG_ERROR, "%s: imageDataToVerify either empty or imageDataSize[%u] less than minHdrSize[%u].",
            KX_VIDEO_FUNCTION, size, kHeaderBytes);
        return false;
    }
    const bool y8 = IsY8Data(data);
    if (y8 || IsNV12Data(data)) {
        // A minimum height of 1 rules out negative values, which lets the planar getters cast the
        // held sizes directly to unsigned.
        if (!IsSoundPackageHeader(data, size, 1, KX_VIDEO_FUNCTION))
            return false;
        if (!CopyBMPHeaderData(data, size)) {
            LogLine(LOG_ERROR, "%s: Unable to copy Bitmap Planar Header from imageDataToVerify. ", KX_VIDEO_FUNCTION);
            return false;
        }
        fourcc = y8 ? FOURCC_Y8 : FOURCC_NV12;
        return true;
    }
    if (HasHeader())
        return true;
    LogLine(LOG_ERROR, "%s: Missing Bitmap Planar Header on image frame: hdr_size[%u] expected [%u]. ",
        KX_VIDEO_FUNCTION, hdr_size, 52);
    return false;
}

// Returns a pointer into the attached image, never a reordered copy, which is why a BOTTOM_UP
// request is refused. Width, height and offset come from the held header, so VerifyImageData or
// CreateHeader must have run.
const uint8_t* KxBMPPlanar::GetAttachedFrameData(uint32_t& frameSize, FRAME_PLANAR_DATA& planes,
    FRAME_ORIENTATION orientation)
{
    const uint32_t align = GetRowAlignment();
    frameSize = 0;
    planes = FRAME_PLANAR_DATA{};
    if (status != IMAGE_ATTACHED) {
        LogLine(LOG_ERROR, "%s: No bitmap planar image registered as attached.", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    if (!IsValidFourcc(fourcc, KX_VIDEO_FUNCTION))
        return nullptr;
    if (orientation == BOTTOM_UP) {
        LogLine(LOG_ERROR, "%s: Planar data orientation must be TOP_DOWN!", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    const uint8_t* data = GetImageData();
    frameSize = GetImageDataSize();
    if (data == nullptr || frameSize == 0) {
        LogLine(LOG_ERROR, "%s: The attached BMP Planar image is null or empty.", KX_VIDEO_FUNCTION);
        return nullptr;
    }
    // These defaults serve bare planes: they start at the first byte and have the fourcc given to
    // CreateHeader. A signed package overrides both.
    uint32_t offset = 0;
    uint32_t frameFourcc = fourcc;
    if (IsY8Data(data)) {
        offset = HeldPixelOffset();
        frameFourcc = FOURCC_Y8;
    } else if (IsNV12Data(data)) {
        offset = HeldPixelOffset();
        frameFourcc = FOURCC_NV12;
    }
    const uint32_t packageSize = frameSize;
    const uint8_t* result = MakeFrame(KX_VIDEO_FUNCTION, frameFourcc, static_cast<uint32_t>(HeldWidth()),
        static_cast<uint32_t>(HeldHeight()), align, orientation, data, offset, packageSize, false, frameSize);
    if (result == nullptr)
        return nullptr;
    if (!PlanesOut(KX_VIDEO_FUNCTION, "%s: Unable to locate Planar data for BMP Planar image frame.",
            "%s: Unable to verify Planar data for BMP Planar image frame.", planes))
        return nullptr;
    return result;
}

uint32_t KxBMPPlanar::GetWidth() const
{
    return HasHeader() ? static_cast<uint32_t>(HeldWidth()) : KxImage::GetWidth();
}

uint32_t KxBMPPlanar::GetHeight() const
{
    return HasHeader() ? static_cast<uint32_t>(HeldHeight()) : KxImage::GetHeight();
}

// Rounds the row up to the row alignment before sizing all planes: with an alignment of 16, a
// width of 1000 becomes 1008, and 480 rows of NV12 take 1008 x 480 x 3 / 2 = 725760 bytes. Returns
// 0 for an unsupported fourcc, which is logged, and for sizes beyond 32 bits.
uint32_t KxBMPPlanar::GetFullFramesize() const
{
    const uint32_t align = GetRowAlignment();
    const uint64_t row = (static_cast<uint64_t>(GetWidth()) + align - 1) / align * align;
    uint64_t size = 0;
    if (fourcc == FOURCC_Y8 || fourcc == FOURCC_NV12)
        size = KxFrame::FrameSize64(fourcc, row, GetHeight());
    else
        IsValidFourcc(fourcc, KX_VIDEO_FUNCTION);
    return size > kMax32 ? 0 : static_cast<uint32_t>(size);
}

} // namespace KX_BMP
