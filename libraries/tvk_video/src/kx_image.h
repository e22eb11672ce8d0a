#pragma once

// The still image of the video library: a file header built from a capture's metadata record,
// paired with the bytes of one frame attached in a package.

#include "pm_metadata.h"
#include "tvk_video_types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace TVK_VIDEO {

// Frame bytes: borrowed from the caller (who keeps them alive) or owned in a vector.
class KxImagePkg {
public:
    // Borrows data and size when data is non-null and size non-zero; otherwise an empty package.
    static std::unique_ptr<KxImagePkg> CreateImagePkg(const uint8_t* data, uint32_t size);
    // Takes over the vector when there is one; otherwise an empty package.
    static std::unique_ptr<KxImagePkg> CreateImagePkg(std::unique_ptr<std::vector<uint8_t>> bytes);

    KxImagePkg() = default;
    virtual ~KxImagePkg() = default;
    KxImagePkg(const KxImagePkg&) = delete;
    KxImagePkg& operator=(const KxImagePkg&) = delete;

    virtual uint32_t GetDataSize() const;
    virtual const uint8_t* GetData() const;

private:
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::unique_ptr<std::vector<uint8_t>> owned;
};

class KxImage {
public:
    static std::unique_ptr<KxImage> CreateImage(IMAGE_FORMAT kind);

    virtual ~KxImage() = 0;
    KxImage(const KxImage&) = delete;
    KxImage& operator=(const KxImage&) = delete;

    virtual bool HasImageData() const { return status == IMAGE_ATTACHED; }
    virtual int CreateHeader(uint32_t fourcc, const pm_metadata_type* metadata) = 0;
    virtual std::unique_ptr<std::vector<uint8_t>> GetHeader() = 0;
    virtual IMAGE_STATUS AttachImagePkg(std::unique_ptr<KxImagePkg> package);
    virtual uint32_t GetImageDataSize() const;
    virtual const uint8_t* GetImageData() const;
    virtual const uint8_t* GetAttachedFrameData(uint32_t& size, FRAME_ORIENTATION orientation);
    virtual const uint8_t* GetAttachedFrameData(uint32_t& size, FRAME_PLANAR_DATA& planes, FRAME_ORIENTATION orientation);
    virtual std::unique_ptr<uint8_t> GetReserved() { return {}; }
    virtual IMAGE_FORMAT GetImageType() const = 0;
    virtual IMAGE_STATUS GetImageStatus() const { return status; }
    virtual uint32_t GetWidth() const;
    virtual uint32_t GetHeight() const;
    virtual uint32_t GetBitsPerPixel() const;
    virtual uint32_t GetRowAlignment() const;
    virtual uint32_t GetFullFramesize() const;
    virtual uint32_t GetFourcc() const { return fourcc; }
    virtual bool VerifyImageData(const uint8_t* data, uint32_t size) = 0;
    virtual bool GetPlanarData(FRAME_PLANAR_DATA& planes);

    bool IsGeometryValid() const { return geometryValid; }

protected:
    KxImage() = default;

    // Copies the caller's 648-byte record into the image.
    void StoreMetadata(const pm_metadata_type* record);

    IMAGE_STATUS status = IMAGE_INITIAL;
    uint32_t fourcc = 0;
    pm_metadata_type metadata{};
    std::unique_ptr<KxImagePkg> package;

private:
    bool geometryValid = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 8;
    uint32_t rowAlignment = 1;
};

} // namespace TVK_VIDEO
