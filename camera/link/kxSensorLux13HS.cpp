#include "kxSensorLux13HS.h"

#include "kxSensorTypes.h"

#include <algorithm>

namespace KX_SENSOR {

bool kxSensorLux13HS::is_color() const
{
    return type_code == TYPE_LUX13HS_COLOR;
}

uint32_t kxSensorLux13HS::max_frame_rate(const QRect& roi, uint32_t) const
{
    const uint32_t rows = static_cast<uint32_t>(roi.bottom() - roi.top() + 1);
    return std::min(max_fps, 133'000'000u / ((rows / 4) * 168u + 580u));
}

QRect kxSensorLux13HS::get_max_roi(uint32_t) const
{
    return QRect(0, 0, max_width, max_height);
}

}  // namespace KX_SENSOR
