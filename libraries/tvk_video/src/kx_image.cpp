/*
 * Creates the image object for a requested format and holds the common state behind it: the
 * status, the attached package and a cached geometry. AttachImagePkg drives the flow: it drops the
 * previous package, lets the subclass verify the new bytes, takes ownership and then tries to fill
 * the cache. The base geometry getters answer from that cache and return 0 until it is valid.
 */
#include "kx_image.h"

#include "kx_bmp.h"
#include "kx_dng.h"
#include "kx_jpeg.h"
#include "kx_tiff.h"
#include "kx_video_log.h"

#include <cstring>

namespace TVK_VIDEO {

// Null data or a zero size leaves the package empty, and AttachImagePkg later rejects it.
std::unique_ptr<KxImagePkg> KxImagePkg::CreateImagePkg(const uint8_t* data, uint32_t size)
{
    auto package = std::make_unique<KxImagePkg>();
    if (data != nullptr && size != 0) {
        package->data = data;
        package->size = size;
    }
    return package;
}

std::unique_ptr<KxImagePkg> KxImagePkg::CreateImagePkg(std::unique_ptr<std::vector<uint8_t>> bytes)
{
    auto package = std::make_unique<KxImagePkg>();
    package->owned = std::move(bytes);
    return package;
}

uint32_t KxImagePkg::GetDataSize() const
{
    if (owned)
        return static_cast<uint32_t>(owned->size());
    return data != nullptr ? size : 0;
}

const uint8_t* KxImagePkg::GetData() const
{
    if (owned)
        return owned->data();
    return data != nullptr && size != 0 ? data : nullptr;
}

std::unique_ptr<KxImage> KxImage::CreateImage(IMAGE_FORMAT kind)
{
    switch (kind) {
    case KX_JPEG_IMAGE:
        return std::make_unique<KX_JPEG::KxJPEG>();
    case KX_BMP_IMAGE:
        return std::make_unique<KX_BMP::KxBMP>();
    case KX_DNG_IMAGE:
        return std::make_unique<KX_DNG::KxDNG>();
    case KX_TIF_IMAGE:
        return std::make_unique<KX_TIFF::KxTIFF>();
    case KX_BMP_PLANAR_IMAGE:
        return std::make_unique<KX_BMP::KxBMPPlanar>();
    }
    // A value outside the listed formats yields a null pointer, which callers must check.
    return {};
}

// Declared pure virtual to keep the class abstract, but the body is still required because each
// derived destructor calls it.
KxImage::~KxImage()
{
    package.reset();
    geometryValid = false;
}

// Reads the full size of the record, so the pointer must be non-null and refer to a complete one.
void KxImage::StoreMetadata(const pm_metadata_type* record)
{
    std::memcpy(&metadata, record, sizeof metadata);
}

IMAGE_STATUS KxImage::AttachImagePkg(std::unique_ptr<KxImagePkg> offered)
{
    // Runs before the null test, so offering null to an attached image detaches its package and
    // returns IMAGE_EMPTY. In other states a null offer leaves the status unchanged.
    if (status == IMAGE_ATTACHED) {
        status = IMAGE_EMPTY;
        package.reset();
    }
    if (!offered) {
        LogLine(LOG_DEBUG, "%s: imagePkgToAttach was a nullptr.", KX_VIDEO_FUNCTION);
        return status;
    }
    const uint32_t size = offered->GetDataSize();
    const uint8_t* bytes = offered->GetData();
    if (size == 0 || bytes == nullptr || !VerifyImageData(bytes, size)) {
        status = IMAGE_REJECTED;
        return status;
    }
    package = std::move(offered);
    // The geometry is cached once and kept for later packages. While it is invalid the base
    // getters return 0, so the cache fills only if the subclass supplies all four values itself,
    // before the status becomes IMAGE_ATTACHED.
    if (!geometryValid) {
        const uint32_t w = GetWidth();
        const uint32_t h = GetHeight();
        const uint32_t align = GetRowAlignment();
        const uint32_t bits = GetBitsPerPixel();
        if (w != 0 && h != 0 && align != 0 && bits != 0) {
            width = w;
            height = h;
            rowAlignment = align;
            bitsPerPixel = bits;
            geometryValid = true;
        }
    }
    status = IMAGE_ATTACHED;
    return status;
}

uint32_t KxImage::GetImageDataSize() const
{
    return package ? package->GetDataSize() : 0;
}

const uint8_t* KxImage::GetImageData() const
{
    return package ? package->GetData() : nullptr;
}

const uint8_t* KxImage::GetAttachedFrameData(uint32_t& size, FRAME_ORIENTATION orientation)
{
    size = 0;
    FRAME_PLANAR_DATA scratch;
    // Goes through the virtual planar form, so a subclass that overrides that one changes both.
    return GetAttachedFrameData(size, scratch, orientation);
}

const uint8_t* KxImage::GetAttachedFrameData(uint32_t& size, FRAME_PLANAR_DATA& planes, FRAME_ORIENTATION)
{
    size = 0;
    planes = FRAME_PLANAR_DATA{};
    const uint8_t* data = nullptr;
    if (package) {
        data = package->GetData();
        size = package->GetDataSize();
    }
    GetPlanarData(planes);
    return data;
}

uint32_t KxImage::GetWidth() const
{
    return geometryValid ? width : 0;
}

uint32_t KxImage::GetHeight() const
{
    return geometryValid ? height : 0;
}

uint32_t KxImage::GetBitsPerPixel() const
{
    return geometryValid ? bitsPerPixel : 0;
}

uint32_t KxImage::GetRowAlignment() const
{
    return geometryValid ? rowAlignment : 0;
}

uint32_t KxImage::GetFullFramesize() const
{
    if (!geometryValid)
        return 0;
    uint64_t rowBytes = static_cast<uint64_t>(bitsPerPixel / 8) * width;
    // The mask test relies on rowAlignment being a power of two. At 24 bits, width 5 and alignment
    // 4, a row of 15 bytes becomes 16, and 10 rows give 160.
    if (rowAlignment > 1 && (rowBytes & (rowAlignment - 1)) != 0)
        rowBytes = (rowBytes + rowAlignment - 1) / rowAlignment * rowAlignment;
    const uint64_t size = rowBytes * height;
    return size > UINT32_MAX ? 0 : static_cast<uint32_t>(size);
}

bool KxImage::GetPlanarData(FRAME_PLANAR_DATA& planes)
{
    planes = FRAME_PLANAR_DATA{};
    return false;
}

} // namespace TVK_VIDEO
