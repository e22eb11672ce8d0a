/*
 * Turns the JSON text a lens reports into typed values, and lens commands into JSON text. Reading
 * goes from the raw reply through replyText to a parsed object, from which the read functions take
 * one member each and fall back to a default on a wrong type. Writing goes through
 * settingsDocument, which wraps one key and value. The f-stop table links the two directions,
 * since a table index stands for an f-number. No state is kept between calls.
 */
#include "LensDocuments.h"

#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace LENS_DOCS {

const std::array<float, FSTOP_COUNT> fstop_table {
    1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.7f, 1.8f,
    2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.1f, 3.3f, 3.7f,
    4.0f, 4.4f, 4.8f, 5.2f, 5.6f, 6.2f, 6.7f, 7.3f,
    8.0f, 8.7f, 9.5f, 10.0f, 11.0f, 12.0f, 14.0f, 15.0f,
    16.0f, 17.0f, 19.0f, 21.0f, 22.0f, 25.0f, 27.0f, 29.0f, 32.0f,
};

int fstopIndex(double f)
{
    if (std::isnan(f))
        return 0;
    // The page writes the 32-bit entries and the camera reports them back widened: an f-number
    // matches its entry at single precision (2.6 and the entry 2.5999999 are the same stop).
    const float single = static_cast<float>(f);
    // The scan needs the table in ascending order, because the first entry equal or larger wins:
    // 2.7 passes 2.6 and stops at 2.8, index 12.
    for (int i = 0; i < FSTOP_COUNT; ++i) {
        const float entry = fstop_table[static_cast<size_t>(i)];
        if (entry == single || static_cast<double>(entry) > f)
            return i;
    }
    return FSTOP_COUNT - 1;
}

double fstopValue(int index)
{
    if (index < 0)
        index = 0;
    if (index >= FSTOP_COUNT)
        index = FSTOP_COUNT - 1;
    return static_cast<double>(fstop_table[static_cast<size_t>(index)]);
}

QString replyText(const QByteArray& reply)
{
    const qsizetype end = reply.indexOf('\0');
    return QString::fromUtf8(end < 0 ? reply : reply.left(end));
}

bool readBool(const QJsonObject& doc, const char* key)
{
    const QJsonValue value = doc.value(QLatin1StringView(key));
    return value.isBool() && value.toBool();
}

int readInt(const QJsonObject& doc, const char* key)
{
    const QJsonValue value = doc.value(QLatin1StringView(key));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // The range is tested before the cast, since converting a double that does not fit an int is
    // undefined. A fraction such as 2.5 gives 0, not 2.
    if (number != std::floor(number) || number < double(std::numeric_limits<int32_t>::min())
        || number > double(std::numeric_limits<int32_t>::max()))
        return 0;
    return static_cast<int>(number);
}

double readDouble(const QJsonObject& doc, const char* key)
{
    const QJsonValue value = doc.value(QLatin1StringView(key));
    return value.isDouble() ? value.toDouble() : 0.0;
}

QString readString(const QJsonObject& doc, const char* key)
{
    const QJsonValue value = doc.value(QLatin1StringView(key));
    return value.isString() ? value.toString() : QString();
}

int16_t readInt16(const QJsonObject& doc, const char* key)
{
    // The steps through unsigned types keep just the low 16 bits: 65535 becomes -1 and 40000
    // becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(readInt(doc, key)) & 0xFFFFu));
}

bool isNull(const QJsonObject& doc, const char* key)
{
    return doc.contains(QLatin1StringView(key)) && doc.value(QLatin1StringView(key)).isNull();
}

QString cleanLensName(const QString& name)
{
    const QString simple = name.simplified();
    QString printable;
    printable.reserve(simple.size());
    for (const QChar c : simple) {
        if (c.isPrint())
            printable.append(c);
    }
    // Dropping an unprintable character that stood between two spaces leaves both spaces side by
    // side, so the text is simplified once more.
    return printable.simplified();
}

QByteArray settingsDocument(const char* key, const QJsonValue& value)
{
    return QJsonDocument(QJsonObject { { QLatin1StringView(key), value } }).toJson(QJsonDocument::Indented);
}

QByteArray powerCommand(bool on)
{
    return settingsDocument("power", on);
}

QByteArray autofocusCommand()
{
    return settingsDocument("autofocus", true);
}

QByteArray zoomCommand(int position)
{
    return settingsDocument("zoom_enc", position);
}

QByteArray apertureCommand(int index)
{
    return settingsDocument("f_number", fstopValue(index));
}

QByteArray focusCommand(int position)
{
    return settingsDocument("focus_dist", position);
}

}  // namespace LENS_DOCS
