/*
 * Supplies the LUX13HS clock figures to the shared LuxHS rate formula.
 */
#include "kxSensorLux13HS.h"

namespace KX_SENSOR {

kxSensorLux13HS::kxSensorLux13HS(QObject* owner, uint32_t type_code)
    : kxSensorLuxHS(owner, type_code, Readout{133'000'000u, 168u, 580u})
{
}

}  // namespace KX_SENSOR
