#pragma once

// Little-endian baseline TIFF header for one uncompressed frame: the 8-byte file header, the
// out-of-line tag values and one directory whose single strip begins right behind the header.
// Which tags are written, and how, is held in a tag database that derived classes extend.

#include "kx_image.h"

#include <cstdint>
#include <vector>

namespace KX_TIFF {

// One 12-byte directory entry as it lies in the header (little-endian).
struct IFD_ENTRY {
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    uint32_t value;
};
static_assert(sizeof(IFD_ENTRY) == 12);

enum TIFF_TYPE : uint16_t { TIFF_BYTE = 1, TIFF_ASCII = 2, TIFF_SHORT = 3, TIFF_LONG = 4, TIFF_RATIONAL = 5, TIFF_SRATIONAL = 10 };

using TagSizeFn = uint32_t (*)(void* owner, uint32_t fourcc, const pm_metadata_type* metadata);
using TagReadFn = void (*)(void* owner, uint32_t fourcc, const pm_metadata_type* metadata, IFD_ENTRY* entry, char* dst);

// One row of the tag database.
struct TIFF_TAG {
    void* owner;
    uint16_t tag;
    uint16_t type;
    TagSizeFn sizeFn;
    TagReadFn readFn;

    uint32_t size(uint32_t fourcc, const pm_metadata_type* metadata) const
    {
        return sizeFn != nullptr ? sizeFn(owner, fourcc, metadata) : 0;
    }
    void read(uint32_t fourcc, const pm_metadata_type* metadata, IFD_ENTRY* entry, char* dst) const
    {
        if (readFn != nullptr)
            readFn(owner, fourcc, metadata, entry, dst);
    }
};

class KxTIFF : public TVK_VIDEO::KxImage {
public:
    KxTIFF();
    ~KxTIFF() override = default;

    // Builds the header; its size, or -1 (errno 5) when the directory cannot be written or the
    // file would not fit the format's 32-bit offsets.
    int CreateHeader(uint32_t fourcc, const pm_metadata_type* metadata) override;
    std::unique_ptr<std::vector<uint8_t>> GetHeader() override;
    TVK_VIDEO::IMAGE_FORMAT GetImageType() const override { return TVK_VIDEO::KX_TIF_IMAGE; }
    bool VerifyImageData(const uint8_t*, uint32_t) override { return true; }

    virtual uint32_t GetHeaderSize(uint32_t fourcc, const pm_metadata_type* metadata);
    virtual uint32_t GetTagDataSize(uint32_t fourcc, const pm_metadata_type* metadata);
    virtual uint32_t GetImageByteCount(uint32_t fourcc, const pm_metadata_type* metadata);
    virtual uint16_t GetPhotometric(uint32_t fourcc);
    virtual bool add_tags(uint32_t fourcc, const pm_metadata_type* metadata, uint32_t ifdOffset, uint32_t dataOffset);
    virtual void init_tags();

    // Bytes per pixel of a pixel format as the writer sees it.
    static uint32_t BytesPerPixel(uint32_t fourcc);
    static uint64_t ImageByteCount64(uint32_t fourcc, const pm_metadata_type* metadata);

protected:
    std::vector<TIFF_TAG> tagDatabase;
    std::vector<uint8_t> header;
};

} // namespace KX_TIFF
