#pragma once

// LUX19HS: 87.5 MHz readout, 128 clocks per four rows; video trigger from firmware E950 1.0.5 with
// C7CC 1.0.2.

#include "kxSensorLuxHS.h"

namespace KX_SENSOR {

class kxSensorLux19HS final : public kxSensorLuxHS {
public:
    kxSensorLux19HS(QObject* owner, uint32_t type_code);

    bool has_video_trigger() const override;
};

}  // namespace KX_SENSOR
