#pragma once

// How a camera encodes the frames of a save transfer (stream mode 3) by the stream format register
// 0xC294. The image headers are the video library's own writers and the packed format is the
// packed-stream library's packing, so that what the camera sends is what the program's readers take.

#include "RawFrame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

inline constexpr uint32_t FORMAT_JPEG = 1;
inline constexpr uint32_t FORMAT_BMP = 2;
inline constexpr uint32_t FORMAT_TIFF = 3;
inline constexpr uint32_t FORMAT_DNG = 4;
inline constexpr uint32_t FORMAT_PLANAR = 9;
inline constexpr uint32_t FORMAT_PACKED = 11;
inline constexpr uint32_t FORMAT_RAW_TIFF = 0x80000003;

// What the frame header of the packed format carries.
struct FrameStamp {
    uint32_t number = 0;
    uint32_t seconds = 0;
    uint32_t microseconds = 0;
};

// Formats a save transfer can encode; a save in any other is refused.
bool transfer_format_supported(uint32_t format);
// The log name of a format ("jpeg", "bmp", ...).
QString transfer_format_name(uint32_t format);

// The frame in that format:
//   1 JPEG        baseline JPEG of the camera's picture at `quality`;
//   2 BMP         24-bit colour or 8-bit grey with the 8192-byte colour table, rows top-down;
//   3 TIFF        the picture, RGB or grey, 8 bits per sample;
//   4 DNG         the mosaic (8-bit, or 16-bit MSB-aligned samples) behind the DNG header;
//   9 planar      'NV12' (colour) or 'Y8  ' (grey) behind the planar BMP header;
//   0x80000003    one-channel TIFF of the samples, 8-bit or 16-bit MSB-aligned;
//   11 packed     the 16-byte frame header (number, time) and the packed pixels.
// The image headers (BMP, TIFF, DNG, planar) describe the frame with `record`, the recording's
// 648-byte capture record (make, model, comment, exposure, time, white balance as shot), and the
// frame's own size and pixel format; without a record they carry the frame alone.
// Nothing for an unsupported format or when a header cannot be built.
std::optional<QByteArray> encode_transfer_frame(uint32_t format, const RawFrame& frame, int quality,
    const FrameStamp& stamp, QString* error, const QByteArray& record = {});

} // namespace emu
