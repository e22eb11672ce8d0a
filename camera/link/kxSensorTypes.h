#pragma once

// Sensor type codes (register 0xC064) and the choice of sensor model for a code.

#include <QString>

#include <cstdint>
#include <memory>

class QObject;

namespace KX_SENSOR {

class kxSensorPrivate;

// Four characters packed into 32 bits, the first in the most significant byte.
constexpr uint32_t type_code(const char (&text)[5])
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

inline constexpr uint32_t TYPE_LUPA1300_COLOR = type_code("L13C");
inline constexpr uint32_t TYPE_LUPA1300_MONO = type_code("L13M");
inline constexpr uint32_t TYPE_LINCE5M_COLOR = type_code("AL5C");
inline constexpr uint32_t TYPE_LINCE5M_MONO = type_code("AL5M");
inline constexpr uint32_t TYPE_LUX13HS_COLOR = type_code("X3HC");
inline constexpr uint32_t TYPE_LUX13HS_MONO = type_code("X3HM");
inline constexpr uint32_t TYPE_LUX19HS_COLOR = type_code("X9HC");
inline constexpr uint32_t TYPE_LUX19HS_MONO = type_code("X9HM");
inline constexpr uint32_t TYPE_LUX2100_COLOR = type_code("X21C");
inline constexpr uint32_t TYPE_LUX2100_MONO = type_code("X21M");
inline constexpr uint32_t TYPE_LUXIMA160_COLOR = type_code("X60C");
inline constexpr uint32_t TYPE_LUXIMA160_MONO = type_code("X60M");
// What get_type answers while no model exists.
inline constexpr uint32_t TYPE_UNKNOWN = type_code("UNKN");

// The model for a supported code (owner is the kxSensor that makes it), or null.
std::unique_ptr<kxSensorPrivate> make_sensor_model(uint32_t code, QObject* owner);

// The debug text for a recognised but unsupported code ("Lux2100 sensor is not yet supported!"),
// empty for every other code.
QString unsupported_sensor_text(uint32_t code);

}  // namespace KX_SENSOR
