/*
 * Turns raw values of a camera record into display text, copying wire-order values byte by byte so
 * that the result does not depend on the host's endianness.
 */
#include "CameraRowText.h"

#include <QtEndian>

#include <cstring>

namespace CameraRowText {

QString address_text(uint32_t ip_key)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &ip_key, sizeof bytes);
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString mac_text(const uint8_t (&mac)[6])
{
    QString text = QStringLiteral("%1:%2:%3:%4:%5:%6");
    // Each arg call fills the lowest-numbered marker left, so the six bytes land in order; 0x09
    // becomes "09".
    for (const uint8_t byte : mac)
        text = text.arg(byte, 2, 16, QLatin1Char('0'));
    return text;
}

QString protocol_version_text(uint32_t spec_version_wire)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &spec_version_wire, sizeof bytes);
    // Wire bytes 00 01 00 02 give major 1 and minor 2, shown as " 1.02".
    const uint16_t major = qFromBigEndian<uint16_t>(bytes);
    const uint16_t minor = qFromBigEndian<uint16_t>(bytes + 2);
    return QStringLiteral("%1.%2").arg(major, 2, 10, QLatin1Char(' ')).arg(minor, 2, 10, QLatin1Char('0'));
}

QString fpga_version_text(uint32_t fpga_version)
{
    return QStringLiteral("%1.%2.%3")
        .arg((fpga_version >> 24) & 0xFFu)
        .arg((fpga_version >> 16) & 0xFFu)
        .arg(fpga_version & 0xFFFFu);
}

QString field_text(const char* field, std::size_t width)
{
    const void* end = std::memchr(field, 0, width);
    // A text that fills the field has no zero byte, so the full width is used.
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width;
    return QString::fromUtf8(field, static_cast<qsizetype>(length));
}

} // namespace CameraRowText
