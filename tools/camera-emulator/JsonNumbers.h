#pragma once

#include <QJsonValue>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// A 32-bit number given in JSON as a number or as a text ("0xC064", "4200").
std::optional<uint32_t> json_u32(const QJsonValue& value);
// "0x0000c064"
QString hex_text(uint32_t value);

} // namespace emu
