#include "kxSensorLupa1300.h"

#include <algorithm>
#include <cmath>

namespace KX_SENSOR {

uint32_t kxSensorLupa1300::max_frame_rate(const QRect& roi, uint32_t) const
{
    // Column blocks of 24 touched by the ROI; each row costs two clocks per block plus 12, each
    // frame 465 more.
    const int blocks = roi.right() / 24 - roi.left() / 24 + 1;
    const double rows = roi.bottom() - roi.top() + 1;
    const double clocks = rows * (2.0 * blocks + 12.0) + 465.0;
    if (clocks <= 0.0)
        return 0;
    return static_cast<uint32_t>(std::floor(std::min(static_cast<double>(max_fps), 63'000'000.0 / clocks)));
}

}  // namespace KX_SENSOR
