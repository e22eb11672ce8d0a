#pragma once

// LUPA-1300: read in blocks of 24 columns at 63 MHz; no binning or subsampling.

#include "kxSensorPrivate.h"

namespace KX_SENSOR {

class kxSensorLupa1300 final : public kxSensorPrivate {
public:
    using kxSensorPrivate::kxSensorPrivate;

    bool is_color() const override;
    uint32_t max_frame_rate(const QRect& roi, uint32_t option) const override;
    uint32_t get_max_pixel_depth() const override { return 10; }
    QRect get_max_roi(uint32_t option) const override;
    bool has_bin_sample() const override { return false; }
    void set_options(uint32_t) override {}
    bool has_advanced_cal() const override { return true; }
    bool has_pixel_fpn() const override { return true; }
    bool has_sensor_fpn() const override { return true; }
};

}  // namespace KX_SENSOR
