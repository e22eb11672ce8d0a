/*
 * Turns a rendered picture into the samples a sensor would deliver, and back into an 8-bit
 * picture. from_picture() picks one filter colour or a grey per pixel and widens it to the bit
 * depth; picture() drops the added bits again and rebuilds colour from 2 x 2 cells. Both
 * directions use filter_colour(), so the mosaic pattern has to stay the same for them.
 */
#include "RawFrame.h"

#include "FrameDigest.h"

#include <QtEndian>

#include <algorithm>

// The per-pixel passes below read and write only the frame being made on the calling thread; the
// thread-sanitizer build leaves them unchecked (checked, a colour frame took that build a tenth of a
// second, every transfer of a recording waiting on it).
#if defined(__SANITIZE_THREAD__)
#define RAW_FRAME_PIXEL_PASS __attribute__((no_sanitize("thread")))
#else
#define RAW_FRAME_PIXEL_PASS
#endif

namespace emu {

namespace {

    // The filter colour of (x, y) in the pattern G R / B G: 0 red, 1 green, 2 blue.
    int filter_colour(int x, int y)
    {
        // Pixels whose x and y differ in parity are red on even rows and blue on odd ones: (1, 0)
        // is red, (0, 1) blue, (0, 0) and (1, 1) green.
        if ((x ^ y) & 1)
            return (y & 1) ? 2 : 0;
        return 1;
    }

} // namespace

int RawGeometry::bits_of_mode(uint32_t bit_mode)
{
    if (bit_mode <= 2 || (bit_mode >= 16 && bit_mode <= 20))
        return 8;
    if (bit_mode == 3 || (bit_mode >= 32 && bit_mode <= 35))
        return 10;
    return 12;
}

// The source must be at least width x height, since its rows and pixels are read without a bounds
// check.
RAW_FRAME_PIXEL_PASS RawFrame RawFrame::from_picture(const QImage& source, const RawGeometry& geometry, uint64_t index)
{
    RawFrame frame;
    frame.geometry = geometry;
    const int width = geometry.width;
    const int height = geometry.height;
    const int extra = geometry.bits() - 8;
    const QImage picture = source.convertToFormat(QImage::Format_RGB888);
    frame.samples.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar* rgb = row + 3 * x;
            // The grey weights add up to 256, so the shift by 8 keeps white at 255.
            const int value = geometry.bayer ? rgb[filter_colour(x, y)] : (rgb[0] * 77 + rgb[1] * 150 + rgb[2] * 29) >> 8;
            // With 10 bits, extra is 2 and the mask 3: value 200 at (1, 2) of frame 0 gets low
            // bits 7 & 3 = 3 and becomes 800 | 3 = 803, which top8() turns back into 200. With 8
            // bits the mask is 0 and nothing is added.
            const uint32_t low = static_cast<uint32_t>(x + 3 * y + index) & ((1u << extra) - 1);
            frame.samples[static_cast<std::size_t>(y) * width + x] = static_cast<uint16_t>((value << extra) | low);
        }
    }
    return frame;
}

QByteArray RawFrame::sample_bytes() const
{
    QByteArray bytes(static_cast<qsizetype>(samples.size() * 2), '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    for (std::size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian<uint16_t>(samples[i], out + 2 * i);
    return bytes;
}

QString RawFrame::sample_digest() const
{
    return frame_digest(sample_bytes());
}

RAW_FRAME_PIXEL_PASS QImage RawFrame::picture() const
{
    const int w = width();
    const int h = height();
    if (!geometry.bayer) {
        QImage grey(w, h, QImage::Format_Grayscale8);
        for (int y = 0; y < h; ++y) {
            uchar* row = grey.scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x] = top8(x, y);
        }
        return grey;
    }
    QImage colour(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        uchar* row = colour.scanLine(y);
        // An odd last row or column shares the cell before it: with h = 5, row 4 uses rows 3 and
        // 4, so the cell still has all three colours.
        const int y0 = std::min(y & ~1, std::max(h - 2, 0));
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(x & ~1, std::max(w - 2, 0));
            int sums[3] = { 0, 0, 0 };
            int counts[3] = { 0, 0, 0 };
            for (int dy = 0; dy < 2 && y0 + dy < h; ++dy)
                for (int dx = 0; dx < 2 && x0 + dx < w; ++dx) {
                    const int c = filter_colour(x0 + dx, y0 + dy);
                    sums[c] += top8(x0 + dx, y0 + dy);
                    ++counts[c];
                }
            // Green averages its two samples; a count is 0 only in a picture one pixel wide or
            // high, and that channel becomes 0.
            for (int c = 0; c < 3; ++c)
                row[3 * x + c] = static_cast<uchar>(counts[c] ? sums[c] / counts[c] : 0);
        }
    }
    return colour;
}

} // namespace emu
