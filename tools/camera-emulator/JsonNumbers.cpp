/*
 * Reads 32-bit numbers leniently from JSON and writes them back as fixed-width hexadecimal.
 */
#include "JsonNumbers.h"

#include <cmath>

namespace emu {

std::optional<uint32_t> json_u32(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number < 0 || number > 4294967295.0 || std::floor(number) != number)
            return std::nullopt;
        return static_cast<uint32_t>(number);
    }
    if (value.isString()) {
        bool ok = false;
        // Base 0 follows the prefix: "0x10" gives 16, while a leading zero means octal, so "010"
        // gives 8.
        const qulonglong number = value.toString().trimmed().toULongLong(&ok, 0);
        if (!ok || number > 0xFFFFFFFFull)
            return std::nullopt;
        return static_cast<uint32_t>(number);
    }
    return std::nullopt;
}

QString hex_text(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

} // namespace emu
