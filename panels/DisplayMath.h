#pragma once

// The display page's arithmetic, free of widgets so that tests can table it: the scalings between
// the rows (sliders, spin boxes) and the camera registers, the pieces a LUT block is sent to the
// camera in, and the 8-bit playback LUTs taken from a LUT block.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

namespace DISPLAY_MATH {

// ---- rows and registers
// Brightness and contrast: the row shows value - 100 (-100..100), the register holds 0..200.
inline uint32_t bcg_register(int row_value) { return static_cast<uint32_t>(row_value + 100); }
inline int bcg_row(uint32_t register_value) { return static_cast<int>(register_value) - 100; }
// Gamma x 100 of a spin value, rounded to the nearest hundredth, so that the camera gets the gamma
// the box shows (0.29 is 28.999... x 100 in binary).
uint32_t gamma_register(double spin);
// Gamma bits 15..0 of 0xC03C; the camera's default in bits 31..16.
inline uint32_t gamma_current(uint32_t register_value) { return register_value & 0xFFFF; }
inline uint32_t gamma_default(uint32_t register_value) { return register_value >> 16; }
// Gain x 256 of a spin value: truncated, then up to a multiple of 4 (the slider's step), which
// restores the exact 1/64 steps the three decimals round (0.078 gives 20).
uint32_t gain_register(double spin);
inline int gain_slider(uint32_t register_value) { return static_cast<int>(register_value >> 2); }
inline double gain_spin(uint32_t register_value) { return register_value / 256.0; }
inline double gain_spin_of_slider(int slider) { return slider * 4 / 256.0; }
// Equal by a relative comparison at 1e-12.
bool fuzzy_equal(double a, double b);

// ---- HDMI (0xC094): bit 31 on, bits 1..0 the format
// The register value of a combo entry's data (-1 "Disabled").
inline uint32_t hdmi_register(int item_data) { return item_data < 0 ? 0u : (static_cast<uint32_t>(item_data) | 0x80000000u); }
// The combo data an HDMI register value shows (-1 when off).
inline int hdmi_item_data(uint32_t register_value)
{
    return (register_value & 0x80000000u) ? static_cast<int>(register_value & 3) : -1;
}
// The image exceeds what the HDMI output carries.
inline bool hdmi_exceeded(uint32_t width, uint32_t height) { return height > 1080 || width > 1920; }

// ---- LUT blocks
// The block sizes the curve dialog makes: one curve (gamma) or three (red, green, blue).
inline constexpr int LUT_ONE_CURVE_BYTES = 1120;
inline constexpr int LUT_THREE_CURVE_BYTES = 3296;
inline constexpr int LUT_TYPE_OFFSET = 31;
inline constexpr int LUT_TYPE_RGB = 2;
inline constexpr int LUT_DESCRIPTION_BYTES = 30;
// Tables of 1024 one-byte entries behind each curve's 64 knot bytes.
inline constexpr int LUT_TABLE_OFFSETS[3] = { 96, 1184, 2272 };
inline constexpr int LUT_TABLE_ENTRIES = 1024;
// Transfer messages to 0xC2C0: a 4-byte big-endian offset, then up to 508 bytes while more than 512
// remain, else the rest (up to 512).
inline constexpr int LUT_MESSAGE_BYTES = 512;

struct LutMessage {
    uint32_t offset = 0;
    QByteArray message;  // offset (big-endian) and data
};
QList<LutMessage> lut_messages(const QByteArray& block);

// Bytes 0..29 up to the first NUL.
QString lut_description(const QByteArray& block);
// The description of a 36-byte read of 0xC2C0 (slot in bytes 0..3, description in 4..33); empty
// when 34 bytes or fewer arrived.
QString lut_read_description(const QByteArray& data);

// A block's size fits its type (byte 31): 1120 to 3296 bytes for one curve, 3296 for three; else
// false with an error text.
bool check_lut_block(const QByteArray& block, QString* error);

// The 8-bit LUTs of a block for a playback window: red, green and blue (type 2) or gamma only.
struct PlaybackLuts {
    bool rgb = false;
    QVector<double> gamma;  // or red
    QVector<double> green;
    QVector<double> blue;
};
// Every fourth table entry (0, 4, ..., 1020) as values 0..255. The block's size is checked against
// its type before any table is read: an error text when it is too short for it.
std::optional<PlaybackLuts> playback_luts(const QByteArray& block, QString* error);

}  // namespace DISPLAY_MATH
