#pragma once

// DNG header for one raw frame of a colour sensor: the TIFF header with the colour filter array
// interpretation and the DNG tags (pattern, version, camera model, colour calibration, white
// balance as shot), and an Exif directory with the exposure time and the capture's date when the
// record has them.

#include "kx_tiff.h"

namespace KX_DNG {

// Sensor type codes as the metadata record holds them (first character in the top byte).
inline constexpr uint32_t SENSOR_AL5C = 0x414C3543;
inline constexpr uint32_t SENSOR_X21C = 0x58323143;
inline constexpr uint32_t SENSOR_X3HC = 0x58334843;
inline constexpr uint32_t SENSOR_X60C = 0x58363043;
inline constexpr uint32_t SENSOR_X9HC = 0x58394843;

class KxDNG : public KX_TIFF::KxTIFF {
public:
    KxDNG();
    ~KxDNG() override = default;

    int CreateHeader(uint32_t fourcc, const pm_metadata_type* metadata) override;
    TVK_VIDEO::IMAGE_FORMAT GetImageType() const override { return TVK_VIDEO::KX_DNG_IMAGE; }
    bool VerifyImageData(const uint8_t*, uint32_t) override { return true; }
    uint16_t GetPhotometric(uint32_t fourcc) override;
    void init_tags() override;
};

} // namespace KX_DNG
