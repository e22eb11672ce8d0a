#pragma once

// The documents of the telemetry dock and the register console without any widget: the cells of a
// telemetry row, the comma-separated lines of its export, the FPGA peek/poke request and reply, and
// the hexadecimal entries of the console.
//
//   0xC0C0 GIGE_REG_TELEMETRY_JSON  write 0 to make the camera build its health document, then read
//                                   512 bytes: one JSON object of 22 members, zero-padded
//   0xC0DC GIGE_REG_PEEK_POKE_JSON  write one request, read the reply back (512 bytes)
//   0xC2A8 GIGE_REG_BOARD_TEMPS     older camera: component side (bits 31-16) and imager side
//                                   (bits 15-0), tenths of a degree

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace MAINT_DOCS {

inline constexpr uint32_t GIGE_REG_TELEMETRY_JSON = 0xC0C0;
inline constexpr uint32_t GIGE_REG_PEEK_POKE_JSON = 0xC0DC;
inline constexpr uint32_t GIGE_REG_BOARD_TEMPS = 0xC2A8;
inline constexpr uint32_t DOCUMENT_BYTES = 512;

// ---- telemetry

enum class CellKind { Temperature, Boolean, Current, Voltage, Integer };

struct TelemetryColumn {
    const char* header; // the table's header text (the form's label)
    const char* member; // the document's member
    CellKind kind;
};

// Columns 1 to 22 of the log table (column 0 is the time of day).
inline constexpr int TELEMETRY_MEMBERS = 22;
inline constexpr int TELEMETRY_COLUMNS = TELEMETRY_MEMBERS + 1;
extern const std::array<TelemetryColumn, TELEMETRY_MEMBERS> telemetry_columns;

// The document text of a memory-read reply: its bytes up to the first NUL (the camera pads its
// document with zeros to the count read), decoded as UTF-8.
QString reply_text(const QByteArray& reply);

// The telemetry document of a 0xC0C0 reply; nothing and the parser's error text when the text is
// not one JSON object.
std::optional<QJsonObject> parse_telemetry(const QByteArray& reply, QString* error);

// The 22 cell texts of a document (without the time), temperatures in degrees Celsius or
// Fahrenheit. Missing members or members of another type read as 0, false and 0; an integer also
// reads as 0 when it is not whole or lies outside the signed 32-bit range.
QStringList telemetry_cells(const QJsonObject& document, bool celsius);

// One line of the export: the texts joined by "," as they stand (no quoting).
QString csv_line(const QStringList& cells);

// ---- register console

// The FPGA request document: {"poke", "reg"[, "value"]} in this order, indented, without a NUL.
QByteArray peek_poke_request(bool poke, uint32_t reg, std::optional<uint32_t> value = std::nullopt);

// The "value" of a reply document as the console shows it: the 32-bit pattern of the number in
// eight lower-case hexadecimal digits ("000000ff"; -1 gives "ffffffff"; a number that is not whole
// or lies outside the signed 32-bit range gives "00000000"). Nothing when the reply holds no
// "value".
std::optional<QString> reply_value_text(const QJsonObject& reply);

// A register address or value typed into the console: 1 to 8 hexadecimal digits, optionally after
// "0x", with spaces around. Nothing for anything else.
std::optional<uint32_t> parse_entry(const QString& text);

// A 32-bit value as eight lower-case hexadecimal digits.
QString hex8(uint32_t value);

// One board temperature in tenths of a degree as the console shows it: "  45.3".
QString board_temperature_text(uint32_t tenths);

} // namespace MAINT_DOCS
