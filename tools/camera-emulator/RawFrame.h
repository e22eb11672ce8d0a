#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace emu {

// The geometry of the frames a camera records: the region of interest (0xD300 x 0xD304), the bit
// mode (0xC020) and whether the sensor has a colour filter (0xC064 ends in 'C').
struct RawGeometry {
    int width = 320;
    int height = 240;
    uint32_t bit_mode = 0;
    bool bayer = false;
    uint32_t sensor_code = 0; // 0xC064 as stored (first character in the top byte)

    // Bits the camera keeps per sample: 8 for modes 0-2 and 16-20, 10 for 3 and 32-35, else 12.
    static int bits_of_mode(uint32_t bit_mode);
    int bits() const { return bits_of_mode(bit_mode); }
};

// One recorded frame as the sensor delivered it: row-major samples, right-aligned in 16 bits
// (0 .. 2^bits - 1). A colour sensor's frame is a mosaic in the filter pattern G R / B G (the
// pattern the DNG writer declares); a monochrome sensor's frame is grey.
struct RawFrame {
    RawGeometry geometry;
    std::vector<uint16_t> samples;

    int width() const { return geometry.width; }
    int height() const { return geometry.height; }
    int bits() const { return geometry.bits(); }

    // Rendered from the synthetic scene's picture of the same frame: the filter's colour of each
    // pixel (or its grey), scaled to the bit depth, with the low bits below 8 carrying a pattern of
    // their own so that a lost bit shows.
    static RawFrame from_picture(const QImage& picture, const RawGeometry& geometry, uint64_t index);

    // The samples as 16-bit little-endian words, row after row (what the sample digest covers).
    QByteArray sample_bytes() const;
    // SHA-256 of sample_bytes(), hex.
    QString sample_digest() const;
    // The picture the camera's own encoders start from: each pixel coloured from its 2 x 2 cell of
    // the mosaic (or grey), 8 bits per channel. Format_RGB888 for colour, Format_Grayscale8 for grey.
    QImage picture() const;
    // The sample of (x, y) shifted to 8 bits.
    uint8_t top8(int x, int y) const
    {
        return static_cast<uint8_t>(samples[static_cast<std::size_t>(y) * width() + x] >> (bits() - 8));
    }
};

} // namespace emu
