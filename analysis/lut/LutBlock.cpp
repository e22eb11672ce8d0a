/*
 * Packs a description, a type byte and one or three curves into the fixed byte layout of a camera
 * slot. The block starts as zeros and every copy is bounded, so short or missing input leaves
 * zeros and never changes the block's size.
 */
#include "LutBlock.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace LUT_BLOCK {

QByteArray description_bytes(const QString& text, int max)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= max)
        return bytes;
    // With max 30 and a three-byte character in bytes 29 to 31, byte 30 is a continuation byte, so
    // the cut moves to 29 and the whole character is dropped.
    qsizetype cut = std::max(max, 0);
    // A continuation byte (10xxxxxx) at the cut belongs to a character that started before it.
    while (cut > 0 && (static_cast<uint8_t>(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

namespace {

    int16_t knot_value(float v)
    {
        const double t = std::trunc(static_cast<double>(v));
        // NaN and infinity become 0, as clamping does not catch NaN. Finite values saturate:
        // 40000.7 gives 32767.
        if (!std::isfinite(t))
            return 0;
        return static_cast<int16_t>(std::clamp(t, -32768.0, 32767.0));
    }

} // namespace

QByteArray make_block(const QString& description, uint8_t type, const QList<Curve>& curves)
{
    // Two curves are packed as one, and an empty list gives a one-curve block without knots or
    // table.
    const int count = curves.size() >= 3 ? 3 : 1;
    QByteArray block(count == 3 ? THREE_CURVE_BYTES : ONE_CURVE_BYTES, '\0');
    const QByteArray text = description_bytes(description);
    block.replace(0, text.size(), text);
    block[TYPE_OFFSET] = static_cast<char>(type);
    for (int c = 0; c < count && c < curves.size(); ++c) {
        const Curve& curve = curves.at(c);
        char* knots = block.data() + HEAD_BYTES + c * CURVE_BYTES;
        const size_t written = std::min<size_t>(curve.knots.size(), KNOT_COUNT);
        for (size_t k = 0; k < written; ++k) {
            qToLittleEndian(knot_value(curve.knots[k].x), knots + 4 * k);
            qToLittleEndian(knot_value(curve.knots[k].y), knots + 4 * k + 2);
        }
        char* table = knots + KNOT_BYTES;
        const qsizetype entries = std::min<qsizetype>(curve.table.size(), TABLE_BYTES);
        for (qsizetype j = 0; j < entries; ++j) {
            const double v = std::trunc(curve.table.at(j));
            table[j] = static_cast<char>(std::isfinite(v) ? static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)) : 0);
        }
    }
    return block;
}

} // namespace LUT_BLOCK
