/*
 * Supplies the LUX19HS figures to the shared LuxHS formula and ties the video trigger to two
 * firmware versions.
 */
#include "kxSensorLux19HS.h"

namespace KX_SENSOR {

kxSensorLux19HS::kxSensorLux19HS(QObject* owner, uint32_t type_code)
    : kxSensorLuxHS(owner, type_code, Readout{87'500'000u, 128u, 440u})
{
}

bool kxSensorLux19HS::has_video_trigger() const
{
    return version_e950 >= QVersionNumber(1, 0, 5) && version_c7cc >= QVersionNumber(1, 0, 2);
}

}  // namespace KX_SENSOR
