/*
 * Converts spin values to register values and cuts LUT blocks into transfer messages, descriptions
 * and 8-bit tables. Block size is checked against the type byte before the tables are read, so the
 * table reader itself checks no bounds.
 */
#include "DisplayMath.h"

#include <QtEndian>

#include <cmath>

namespace DISPLAY_MATH {

uint32_t gamma_register(double spin)
{
    return static_cast<uint32_t>(std::lround(spin * 100.0));
}

// For example, 0.109 x 256 is 27.9, truncated to 27 and raised to 28, which is exactly 7/64.
uint32_t gain_register(double spin)
{
    uint32_t value = static_cast<uint32_t>(spin * 256.0);
    if (value % 4 != 0)
        value += 4 - value % 4;
    return value;
}

// The tolerance scales with the smaller magnitude, so zero equals only zero.
bool fuzzy_equal(double a, double b)
{
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

QList<LutMessage> lut_messages(const QByteArray& block)
{
    QList<LutMessage> messages;
    qsizetype offset = 0;
    while (offset < block.size()) {
        const qsizetype remaining = block.size() - offset;
        // A block of 1120 bytes goes out as 508, 508 and 104 data bytes at offsets 0, 508 and
        // 1016. An empty block gives no messages.
        const qsizetype count = remaining > LUT_MESSAGE_BYTES ? LUT_MESSAGE_BYTES - 4 : remaining;
        QByteArray message(4, '\0');
        qToBigEndian(static_cast<uint32_t>(offset), message.data());
        message += block.mid(offset, count);
        messages.append({ static_cast<uint32_t>(offset), message });
        offset += count;
    }
    return messages;
}

namespace {

    QString text_up_to_nul(const QByteArray& field)
    {
        // A field without a NUL is taken whole.
        const qsizetype end = field.indexOf('\0');
        return QString::fromLatin1(end < 0 ? field : field.left(end));
    }

    // The last read is at table_offset + 1020: 1116 in a one-curve block of 1120 bytes.
    QVector<double> eight_bit_table(const QByteArray& block, int table_offset)
    {
        QVector<double> table(256, 0.0);
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<uint8_t>(block.at(table_offset + 4 * i));
        return table;
    }

}  // namespace

QString lut_description(const QByteArray& block)
{
    return text_up_to_nul(block.left(LUT_DESCRIPTION_BYTES));
}

QString lut_read_description(const QByteArray& data)
{
    if (data.size() <= 34)
        return {};
    return text_up_to_nul(data.mid(4, LUT_DESCRIPTION_BYTES));
}

bool check_lut_block(const QByteArray& block, QString* error)
{
    // A block too short to hold the type byte is measured as one curve and so fails the size test.
    const bool rgb = block.size() > LUT_TYPE_OFFSET && static_cast<uint8_t>(block.at(LUT_TYPE_OFFSET)) == LUT_TYPE_RGB;
    const int needed = rgb ? LUT_THREE_CURVE_BYTES : LUT_ONE_CURVE_BYTES;
    if (block.size() < needed || block.size() > LUT_THREE_CURVE_BYTES) {
        if (error)
            *error = QStringLiteral("A LUT block of %1 bytes does not fit its %2 (%3 to %4 bytes).")
                         .arg(block.size())
                         .arg(rgb ? QStringLiteral("three curves") : QStringLiteral("one curve"))
                         .arg(needed)
                         .arg(LUT_THREE_CURVE_BYTES);
        return false;
    }
    return true;
}

std::optional<PlaybackLuts> playback_luts(const QByteArray& block, QString* error)
{
    // Must come first: it guarantees that the type byte and every table read below lie inside the
    // block.
    if (!check_lut_block(block, error))
        return std::nullopt;
    const bool rgb = static_cast<uint8_t>(block.at(LUT_TYPE_OFFSET)) == LUT_TYPE_RGB;
    PlaybackLuts luts;
    luts.rgb = rgb;
    luts.gamma = eight_bit_table(block, LUT_TABLE_OFFSETS[0]);
    if (rgb) {
        luts.green = eight_bit_table(block, LUT_TABLE_OFFSETS[1]);
        luts.blue = eight_bit_table(block, LUT_TABLE_OFFSETS[2]);
    }
    return luts;
}

}  // namespace DISPLAY_MATH
