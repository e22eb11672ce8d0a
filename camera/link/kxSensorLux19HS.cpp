#include "kxSensorLux19HS.h"

#include "kxSensorTypes.h"

#include <algorithm>

namespace KX_SENSOR {

bool kxSensorLux19HS::is_color() const
{
    return type_code == TYPE_LUX19HS_COLOR;
}

uint32_t kxSensorLux19HS::max_frame_rate(const QRect& roi, uint32_t) const
{
    const uint32_t rows = static_cast<uint32_t>(roi.bottom() - roi.top() + 1);
    return std::min(max_fps, 87'500'000u / ((rows / 4) * 128u + 440u));
}

QRect kxSensorLux19HS::get_max_roi(uint32_t) const
{
    return QRect(0, 0, max_width, max_height);
}

bool kxSensorLux19HS::has_video_trigger() const
{
    return version_e950 >= QVersionNumber(1, 0, 5) && version_c7cc >= QVersionNumber(1, 0, 2);
}

}  // namespace KX_SENSOR
