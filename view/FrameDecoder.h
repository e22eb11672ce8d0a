#pragma once

// Decoding of a received frame for display. Only two encodings are taken: TIFF when the bytes begin
// with a TIFF header ("II" then 42 little-endian, or "MM" then 42 big-endian, as a camera's TIFF
// live frames do), else JPEG, and a JPEG only when it is whole. Nothing else reaches an image
// plugin, since the bytes come from the network.

#include <QImage>

#include <cstdint>

namespace VIDEO_VIEW {

bool is_tiff_header(const uint8_t* data, uint32_t length);
// A JPEG's start marker first and its end marker last (only zero padding behind it).
bool is_complete_jpeg(const uint8_t* data, uint32_t length);
// Decodes into image, reusing its pixels when size and format match; false on failure (image is
// then unspecified).
bool decode_frame(const uint8_t* data, uint32_t length, QImage* image);

// Pixel-format conversions of the conversion task (OpenCV's loops; Qt's are far slower here).
// 8-bit grey to 24-bit RGB; other formats through Qt.
QImage to_rgb888(const QImage& image);
// Any image to 8-bit grey (BT.601 weights); an 8-bit grey image is copied.
QImage to_grey8(const QImage& image);
// The same into grey, reusing its pixels when their size fits and nothing else shares them.
void to_grey8(const QImage& image, QImage* grey);
// Converts in place to the format a pixmap shows without converting (32-bit RGB, or premultiplied
// ARGB when it is so already), so that the GUI thread only wraps it.
void to_display_format(QImage* image);
// The decoded frame in work as shown, in shown: a 32-bit frame is swapped in (work takes shown's
// old pixels for the next decoding), anything else is converted into shown's own pixels when their
// size and format fit and no pixmap shares them. Both buffers are thus reused frame after frame.
void to_shown_frame(QImage* work, QImage* shown);

} // namespace VIDEO_VIEW
