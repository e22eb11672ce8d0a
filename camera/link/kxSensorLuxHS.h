#pragma once

// The LUX HS sensors (LUX13HS, LUX19HS): rows read four at a time, so the frame rate depends only on
// the ROI's height; ROI corners on a 4-pixel grid; the bin/sample options are kept but change nothing.

#include "kxSensorPrivate.h"

namespace KX_SENSOR {

class kxSensorLuxHS : public kxSensorPrivate {
public:
    // The readout of one chip: clocks per group of four rows and per frame, at clock_hz.
    struct Readout {
        uint32_t clock_hz;
        uint32_t clocks_per_four_rows;
        uint32_t frame_clocks;
    };

    kxSensorLuxHS(QObject* owner, uint32_t type_code, const Readout& readout);

    uint32_t max_frame_rate(const QRect& roi, uint32_t option) const override;
    bool has_pixel_fpn() const override { return true; }
    uint32_t get_roi_y_step() const override { return 4; }
    uint32_t get_roi_x_step() const override { return 4; }

private:
    Readout readout;
};

}  // namespace KX_SENSOR
