/*
 * Sorts sensor codes with two separate switches: one builds the model for a code, the other gives
 * the message for a code that has none.
 */
#include "kxSensorTypes.h"

#include "kxSensorLince5M.h"
#include "kxSensorLupa1300.h"
#include "kxSensorLux13HS.h"
#include "kxSensorLux19HS.h"

namespace KX_SENSOR {

std::unique_ptr<kxSensorPrivate> make_sensor_model(uint32_t code, QObject* owner)
{
    switch (code) {
    case TYPE_LUPA1300_COLOR:
    case TYPE_LUPA1300_MONO:
        // Colour and mono share one class, so the code is passed on to keep them apart.
        return std::make_unique<kxSensorLupa1300>(owner, code);
    case TYPE_LINCE5M_COLOR:
    case TYPE_LINCE5M_MONO:
        return std::make_unique<kxSensorLince5M>(owner, code);
    case TYPE_LUX13HS_COLOR:
    case TYPE_LUX13HS_MONO:
        return std::make_unique<kxSensorLux13HS>(owner, code);
    case TYPE_LUX19HS_COLOR:
    case TYPE_LUX19HS_MONO:
        return std::make_unique<kxSensorLux19HS>(owner, code);
    default:
        return nullptr;
    }
}

QString unsupported_sensor_text(uint32_t code)
{
    switch (code) {
    case TYPE_LUX2100_COLOR:
    case TYPE_LUX2100_MONO:
        return QStringLiteral("Lux2100 sensor is not yet supported!");
    case TYPE_LUXIMA160_COLOR:
    case TYPE_LUXIMA160_MONO:
        return QStringLiteral("Luxima160 sensor is not yet supported!");
    // Supported codes land here too: "L13C" and an unknown code both give empty text, so only a
    // null model shows failure.
    default:
        return {};
    }
}

}  // namespace KX_SENSOR
