#pragma once

// LUPA-1300: read in blocks of 24 columns at 63 MHz; no binning or subsampling.

#include "kxSensorPrivate.h"

namespace KX_SENSOR {

class kxSensorLupa1300 final : public kxSensorPrivate {
public:
    using kxSensorPrivate::kxSensorPrivate;

    uint32_t max_frame_rate(const QRect& roi, uint32_t option) const override;
    bool has_advanced_cal() const override { return true; }
    bool has_pixel_fpn() const override { return true; }
    bool has_sensor_fpn() const override { return true; }
};

}  // namespace KX_SENSOR
