/*
 * Computes the frame rate from ROI height and the readout figures a subclass passes in.
 */
#include "kxSensorLuxHS.h"

#include <algorithm>

namespace KX_SENSOR {

kxSensorLuxHS::kxSensorLuxHS(QObject* owner, uint32_t type_code, const Readout& readout)
    : kxSensorPrivate(owner, type_code)
    , readout(readout)
{
}

uint32_t kxSensorLuxHS::max_frame_rate(const QRect& roi, uint32_t) const
{
    const uint32_t rows = static_cast<uint32_t>(roi.bottom() - roi.top() + 1);
    // With the LUX13HS figures, 1080 rows give 133,000,000 / (270 * 168 + 580) = 2895.
    return std::min(max_fps, readout.clock_hz / ((rows / 4) * readout.clocks_per_four_rows + readout.frame_clocks));
}

}  // namespace KX_SENSOR
