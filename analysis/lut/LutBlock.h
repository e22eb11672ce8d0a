#pragma once

// The camera LUT block that a camera slot takes through buffer 0xC2C0: a 32-byte head
// (description in bytes 0-29, 0 at 30, the LUT type at 31), then per curve 16 knots (int16 x, int16
// y, little-endian) and a table of 1024 bytes. One curve: 1120 bytes; three (red, green, blue):
// 3296. GUI-free.

#include "aaSpline.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

namespace LUT_BLOCK {

inline constexpr int DESCRIPTION_BYTES = 30;
inline constexpr int TYPE_OFFSET = 31;
inline constexpr int HEAD_BYTES = 32;
inline constexpr int KNOT_COUNT = 16;
inline constexpr int KNOT_BYTES = 4 * KNOT_COUNT;
inline constexpr int TABLE_BYTES = 1024;
inline constexpr int CURVE_BYTES = KNOT_BYTES + TABLE_BYTES;
inline constexpr int ONE_CURVE_BYTES = HEAD_BYTES + CURVE_BYTES;
inline constexpr int THREE_CURVE_BYTES = HEAD_BYTES + 3 * CURVE_BYTES;

// The UTF-8 bytes of text, at most max of them, cut before a character that would not fit whole:
// the camera keeps these bytes and lists them in an XML document, so a split character would
// spoil every entry of that document.
QByteArray description_bytes(const QString& text, int max = DESCRIPTION_BYTES);

struct Curve {
    std::vector<aaAaa::aaKnot> knots;  // the first 16 are written, coordinates truncated toward zero
    QVector<double> table;  // entry j gives table byte j, truncated toward zero (clamped to 0..255)
};

// The block of one or three curves (red, green, blue) with the description and the type byte.
QByteArray make_block(const QString& description, uint8_t type, const QList<Curve>& curves);

}  // namespace LUT_BLOCK
