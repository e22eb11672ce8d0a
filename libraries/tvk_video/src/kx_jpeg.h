#pragma once

// A frame the camera has already compressed to JPEG. Nothing is decoded: the check accepts only
// baseline data and reads the frame's size and components from its start-of-frame segment.

#include "kx_image.h"

namespace KX_JPEG {

class KxJPEG : public TVK_VIDEO::KxImage {
public:
    KxJPEG() = default;
    ~KxJPEG() override = default;

    int CreateHeader(uint32_t, const pm_metadata_type*) override { return 0; }
    std::unique_ptr<std::vector<uint8_t>> GetHeader() override { return std::make_unique<std::vector<uint8_t>>(); }
    TVK_VIDEO::IMAGE_FORMAT GetImageType() const override { return TVK_VIDEO::KX_JPEG_IMAGE; }
    uint32_t GetWidth() const override;
    uint32_t GetHeight() const override;
    uint32_t GetBitsPerPixel() const override;
    uint32_t GetRowAlignment() const override { return 1; }
    uint32_t GetFullFramesize() const override;
    bool VerifyImageData(const uint8_t* data, uint32_t size) override;

private:
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t components = 3;
    uint32_t bitsPerComponent = 8;
};

} // namespace KX_JPEG
