#pragma once

// LUX13HS: frame rate set by rows read four at a time; options are kept but do not change it.

#include "kxSensorPrivate.h"

namespace KX_SENSOR {

class kxSensorLux13HS final : public kxSensorPrivate {
public:
    using kxSensorPrivate::kxSensorPrivate;

    bool is_color() const override;
    uint32_t max_frame_rate(const QRect& roi, uint32_t option) const override;
    uint32_t get_max_pixel_depth() const override { return 10; }
    QRect get_max_roi(uint32_t option) const override;
    bool has_bin_sample() const override { return false; }
    void set_options(uint32_t new_options) override { options = new_options; }
    bool has_pixel_fpn() const override { return true; }

    uint32_t get_roi_y_step() const override { return 4; }
    uint32_t get_roi_x_step() const override { return 4; }

    uint32_t get_options() const { return options; }

private:
    uint32_t options = 0;
};

}  // namespace KX_SENSOR
