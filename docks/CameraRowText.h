#pragma once

// The texts of one camera-list row, computed from a camera record. Pure functions, no widgets.

#include "KxCameraInfo.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace CameraRowText {

// Dotted text of an address key (the four address bytes in wire order read as one number).
QString address_text(uint32_t ip_key);
// "00:1b:2c:aa:0f:09": six bytes, lower-case hexadecimal, zero-padded.
QString mac_text(const uint8_t (&mac)[6]);
// " 1.02": major (network order, first half) right-aligned in two characters, minor in two digits.
QString protocol_version_text(uint32_t spec_version_wire);
// "1.2.3" from bits 31-24, 23-16 and 15-0.
QString fpga_version_text(uint32_t fpga_version);
// A text field decoded as UTF-8 up to its first zero byte or its full width.
QString field_text(const char* field, std::size_t width);

template <std::size_t N> QString field_text(const char (&field)[N])
{
    return field_text(field, N);
}

} // namespace CameraRowText
