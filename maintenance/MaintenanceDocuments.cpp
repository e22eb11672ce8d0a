/*
 * Converts between the camera's documents and the text shown or sent. A telemetry reply is cut at
 * its first NUL, parsed into a JSON object and formatted into one cell per entry of
 * telemetry_columns; the remaining functions build register requests and translate register values
 * to and from hexadecimal. The functions share no state except that constant table, so the
 * telemetry dock can run the parsing on a pool thread. Telemetry members that are absent or of the
 * wrong type count as zero or false instead of failing the document.
 */
#include "MaintenanceDocuments.h"

#include "SourceText.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace MAINT_DOCS {

// The order is that of the log columns: entry i fills column i + 1. The dock pairs its gauges and
// fields with cells by position, so reordering here means reordering there.
const std::array<TelemetryColumn, TELEMETRY_MEMBERS> telemetry_columns { {
    { "A10_Int", "temp_a10_int", CellKind::Temperature },
    { "A10_Ext", "temp_a10_ext", CellKind::Temperature },
    { "Sensor", "temp_sensor", CellKind::Temperature },
    { "NVMe", "temp_nvme", CellKind::Temperature },
    { "FireFly", "temp_firefly", CellKind::Temperature },
    { "EM2120", "temp_em2120", CellKind::Temperature },
    { "FanCtrl", "temp_fan_external", CellKind::Temperature },
    { "PCIe", "temp_pcie", CellKind::Temperature },
    { "Sensor_Alert", "sensor_pwr_ok", CellKind::Boolean },
    { "PMBus_Alert", "pmbus_alert", CellKind::Boolean },
    { "EM2120_I", "em2120_I", CellKind::Current },
    { "EM2120_V", "em2120_V", CellKind::Voltage },
    { "Vext0", "vext0", CellKind::Voltage },
    { "Vext1", "vext1", CellKind::Voltage },
    { "Vcc", "vcc", CellKind::Voltage },
    { "Vccp", "vccp", CellKind::Voltage },
    { "Vccpt", "vccpt", CellKind::Voltage },
    { "Vcceram", "vcceram", CellKind::Voltage },
    { "adcgnd", "adcgnd", CellKind::Voltage },
    { "FireFly_V", "firefly_V", CellKind::Voltage },
    { "FanTach", "fan_tach_reading", CellKind::Integer },
    { "FanPWM", "fan_pwm_setting", CellKind::Integer },
} };

namespace {

    // A whole number within the signed 32-bit range.
    std::optional<int32_t> whole_int32(const QJsonValue& value)
    {
        if (!value.isDouble())
            return std::nullopt;
        const double number = value.toDouble();
        // The range is checked before the cast because converting an out-of-range double to an
        // integer is undefined. 7.0 passes; 2.5 and 2147483648 do not.
        if (!std::isfinite(number) || number != std::floor(number)
            || number < static_cast<double>(std::numeric_limits<int32_t>::min())
            || number > static_cast<double>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(number);
    }

} // namespace

QString reply_text(const QByteArray& reply)
{
    // Anything after the first NUL is ignored; a reply without one is used whole.
    const qsizetype end = reply.indexOf('\0');
    return QString::fromUtf8(end < 0 ? reply : reply.left(end));
}

std::optional<QJsonObject> parse_telemetry(const QByteArray& reply, QString* error)
{
    QJsonParseError parse_error;
    // Going through reply_text drops what follows the NUL, which the parser would reject as
    // garbage after the document.
    const QJsonDocument document = QJsonDocument::fromJson(reply_text(reply).toUtf8(), &parse_error);
    // A top-level array parses without error yet is not an object, hence the second test and its
    // own message.
    if (parse_error.error != QJsonParseError::NoError || !document.isObject()) {
        if (error)
            *error = parse_error.error != QJsonParseError::NoError ? KX_LOG::errorName(parse_error)
                                                                   : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    return document.object();
}

QStringList telemetry_cells(const QJsonObject& document, bool celsius)
{
    QStringList cells;
    cells.reserve(TELEMETRY_MEMBERS);
    for (const TelemetryColumn& column : telemetry_columns) {
        const QJsonValue value = document.value(QLatin1StringView(column.member));
        // Anything but a number counts as 0.0, so a missing temperature shows as 0 in Celsius and
        // 32 in Fahrenheit.
        const double number = value.isDouble() ? value.toDouble() : 0.0;
        switch (column.kind) {
        case CellKind::Temperature:
            cells << QString::number(celsius ? number : number * 1.8 + 32.0, 'g', 6);
            break;
        case CellKind::Boolean:
            // Only a JSON true gives "1"; the number 1 gives "0".
            cells << (value.isBool() && value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
            break;
        case CellKind::Current:
            // Padded with spaces to five characters: 0.02 becomes " 0.02 A".
            cells << QStringLiteral("%1 A").arg(number, 5, 'f', 2);
            break;
        case CellKind::Voltage:
            cells << QStringLiteral("%1 V").arg(number, 5, 'f', 2);
            break;
        case CellKind::Integer:
            cells << QString::number(whole_int32(value).value_or(0));
            break;
        }
    }
    return cells;
}

QString csv_line(const QStringList& cells)
{
    // Cells are joined without quoting, so they must not contain commas or line breaks.
    return cells.join(QLatin1Char(','));
}

QByteArray peek_poke_request(bool poke, uint32_t reg, std::optional<uint32_t> value)
{
    // The writer orders members by name, which is the order the camera documents: "poke", "reg",
    // "value".
    QJsonObject request { { QStringLiteral("poke"), poke },
        { QStringLiteral("reg"), static_cast<qint64>(reg) } };
    // Left out entirely when not given, not sent as null. The 64-bit cast keeps large values
    // positive: 0xFFFFFFFF is written as 4294967295.
    if (value)
        request.insert(QStringLiteral("value"), static_cast<qint64>(*value));
    return QJsonDocument(request).toJson(QJsonDocument::Indented);
}

std::optional<QString> reply_value_text(const QJsonObject& reply)
{
    if (!reply.contains(QLatin1StringView("value")))
        return std::nullopt;
    // The reply's number is read as signed, so -1 becomes "ffffffff".
    const int32_t value = whole_int32(reply.value(QLatin1StringView("value"))).value_or(0);
    return hex8(static_cast<uint32_t>(value));
}

std::optional<uint32_t> parse_entry(const QString& text)
{
    // Always hexadecimal, with or without the prefix: "10" is 16. Empty text or nine digits do not
    // match.
    static const QRegularExpression form(QStringLiteral("^\\s*(?:0[xX])?([0-9a-fA-F]{1,8})\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const uint32_t value = match.captured(1).toUInt(&ok, 16);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

QString hex8(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString board_temperature_text(uint32_t tenths)
{
    // 253 gives "  25.3", padded to six characters.
    return QStringLiteral("%1").arg(tenths / 10.0, 6, 'f', 1);
}

} // namespace MAINT_DOCS
