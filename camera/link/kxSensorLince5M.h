#pragma once

// Lince5M: a 2560 x 2048 pixel array read in blocks of 64 columns, with binning and subsampling
// (the bin/sample option word) and two readout clocks.

#include "kxSensorPrivate.h"

namespace KX_SENSOR {

class kxSensorLince5M final : public kxSensorPrivate {
public:
    static constexpr uint16_t array_width = 2560;
    static constexpr uint16_t array_height = 2048;
    // Bit 28 of the option word: the 72 MHz readout clock instead of 86.4 MHz.
    static constexpr uint32_t option_slow_clock = 1u << 28;

    // Columns read for an ROI: whole 64-column blocks, widened to the smallest window.
    struct ColumnWindow {
        uint32_t start;
        uint32_t end;  // exclusive
    };

    using kxSensorPrivate::kxSensorPrivate;

    // The option argument plays no part: the stored option word decides.
    uint32_t max_frame_rate(const QRect& roi, uint32_t option) const override;
    uint32_t get_max_pixel_depth() const override { return 12; }
    QRect get_max_roi(uint32_t option) const override;
    bool has_bin_sample() const override { return true; }
    bool has_advanced_cal() const override { return true; }
    bool has_pixel_fpn() const override { return true; }
    bool has_sensor_fpn() const override { return true; }
    bool has_video_trigger() const override;

    // Binning factor times subsampling factor of an option word; 0 counts as 1.
    static uint32_t scale_factor(uint32_t options);
    // The column window for x and width already scaled to the pixel array.
    static ColumnWindow column_window(uint32_t x, uint32_t width, uint32_t factor);
    // The readout rate of the array for an ROI given in output pixels (not capped by max_fps).
    static uint32_t lince_max_frame_rate(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                                         uint32_t options);
};

}  // namespace KX_SENSOR
