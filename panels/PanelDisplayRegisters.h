#pragma once

// The camera registers of the display page and the sensor type codes it tells apart (the page's
// source files only).

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace DISPLAY_REGS {

inline constexpr uint32_t REG_LUT = 0xC030;  // LUT selection: bits 3..0 the slot, 0 none
inline constexpr uint32_t REG_BRIGHTNESS = 0xC034;
inline constexpr uint32_t REG_CONTRAST = 0xC038;
inline constexpr uint32_t REG_GAMMA = 0xC03C;  // bits 15..0 current, 31..16 the camera's default (x 100)
inline constexpr uint32_t REG_RED = 0xC040;  // display gains x 256
inline constexpr uint32_t REG_GREEN = 0xC044;
inline constexpr uint32_t REG_BLUE = 0xC048;
inline constexpr uint32_t REG_WB_MODE = 0xC05C;
inline constexpr uint32_t REG_SENSOR_TYPE = 0xC064;
inline constexpr uint32_t REG_HDMI = 0xC094;  // bit 31 on, bits 1..0 the format
inline constexpr uint32_t REG_WB_RED = 0xC274;  // custom white-balance gains x 4096
inline constexpr uint32_t REG_WB_GREEN = 0xC278;
inline constexpr uint32_t REG_WB_BLUE = 0xC27C;
inline constexpr uint32_t REG_CCT = 0xC280;  // kelvin
inline constexpr uint32_t REG_LUT_TRANSFER = 0xC2C0;  // slot register and LUT transfer buffer
inline constexpr uint32_t REG_WIDTH = 0xD300;
inline constexpr uint32_t REG_HEIGHT = 0xD304;
inline constexpr uint32_t REG_CAMERA_STATE = 0xE854;
inline constexpr uint32_t LUT_READ_BYTES = 36;
inline constexpr int WB_CUSTOM = 4;

// Four ASCII letters, the first in the most significant byte.
constexpr uint32_t sensor_code(const char (&text)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24)
        | (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16)
        | (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) | static_cast<uint8_t>(text[3]);
}

inline constexpr uint32_t colour_codes[] = { sensor_code("AL5C"), sensor_code("GENC"), sensor_code("L13C"),
    sensor_code("X21C"), sensor_code("X3HC"), sensor_code("X60C"), sensor_code("X9HC") };

inline bool is_colour_code(uint32_t value)
{
    return std::find(std::begin(colour_codes), std::end(colour_codes), value) != std::end(colour_codes);
}

// The colour codes with M (monochrome) in place of C.
inline bool is_mono_code(uint32_t value)
{
    return (value & 0xFF) == 'M' && is_colour_code((value & 0xFFFFFF00u) | 'C');
}

}  // namespace DISPLAY_REGS
