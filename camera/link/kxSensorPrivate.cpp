/*
 * Keeps the register-fed limits and versions that the sensor models share. Each known register
 * sets one field of its own, so answers may arrive in any order or repeatedly.
 */
#include "kxSensorPrivate.h"

namespace KX_SENSOR {

QVersionNumber decode_version(uint32_t value)
{
    // For example, 0x01000005 decodes to 1.0.5.
    return QVersionNumber(static_cast<int>(value >> 24), static_cast<int>((value >> 8) & 0xFFFF),
                          static_cast<int>(value & 0xFF));
}

kxSensorPrivate::kxSensorPrivate(QObject* owner, uint32_t type_code)
    : owner(owner)
    , type_code(type_code)
{
}

// The destructor is pure virtual, yet subclass destructors still call it, so this definition is
// required.
kxSensorPrivate::~kxSensorPrivate() = default;

bool kxSensorPrivate::is_color() const
{
    // The lowest byte is the last of the code's four characters.
    return (type_code & 0xFFu) == static_cast<uint32_t>('C');
}

QRect kxSensorPrivate::get_max_roi(uint32_t) const
{
    return QRect(0, 0, max_width, max_height);
}

void kxSensorPrivate::update_reg(uint32_t reg, uint32_t value)
{
    switch (reg) {
    case REG_MAX_WIDTH:
        max_width = static_cast<uint16_t>(value);
        break;
    case REG_MAX_HEIGHT:
        max_height = static_cast<uint16_t>(value);
        break;
    case REG_MIN_WIDTH:
        min_width = static_cast<uint16_t>(value);
        break;
    case REG_MIN_HEIGHT:
        min_height = static_cast<uint16_t>(value);
        break;
    case REG_MAX_FPS:
        max_fps = value;
        break;
    case REG_VERSION_C7CC:
        version_c7cc = decode_version(value);
        break;
    case REG_VERSION_E950:
        version_e950 = decode_version(value);
        break;
    default:
        break;
    }
}

}  // namespace KX_SENSOR
