#pragma once

// LUX13HS: 133 MHz readout, 168 clocks per four rows.

#include "kxSensorLuxHS.h"

namespace KX_SENSOR {

class kxSensorLux13HS final : public kxSensorLuxHS {
public:
    kxSensorLux13HS(QObject* owner, uint32_t type_code);
};

}  // namespace KX_SENSOR
