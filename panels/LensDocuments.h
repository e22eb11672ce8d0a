#pragma once

// The lens documents of the newer cameras without any widget: the f-stop table and its lookup, the
// camera's reply text, the typed readers of the information and status documents, the cleaning of
// the lens name and the one-command settings documents the lens page writes to 0xC0D0.
//
//   0xC0C8 GIGE_REG_LENS_INFO_JSON      which lens is attached (read, 512 bytes)
//   0xC0CC GIGE_REG_LENS_STATUS_JSON    where the lens is (read, 512 bytes; also announced by event)
//   0xC0D0 GIGE_REG_LENS_SETTINGS_JSON  one command per write

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <array>
#include <cstdint>

namespace LENS_DOCS {

inline constexpr uint32_t GIGE_REG_LENS_INFO_JSON = 0xC0C8;
inline constexpr uint32_t GIGE_REG_LENS_STATUS_JSON = 0xC0CC;
inline constexpr uint32_t GIGE_REG_LENS_SETTINGS_JSON = 0xC0D0;
inline constexpr uint32_t DOCUMENT_BYTES = 512;

// Four entries per stop from f/1.0 to f/32, held (and written) as 32-bit values.
inline constexpr int FSTOP_COUNT = 41;
extern const std::array<float, FSTOP_COUNT> fstop_table;

// The table index of an f-number: the entry equal to it at single precision, else the next higher
// entry. At or below 1.0 gives 0, above 32 gives 40, not-a-number gives 0.
int fstopIndex(double f);
// The entry of an index (clamped into the table) widened to double.
double fstopValue(int index);

// The document text of a memory-read reply: its bytes up to the first NUL (a camera pads its
// document with zeros to the count read), decoded as UTF-8.
QString replyText(const QByteArray& reply);

// Value readers with the documents' defaults: false, 0, 0.0 and an empty text unless the member is
// of the right type (an integer must be integral and fit 32 bits).
bool readBool(const QJsonObject& doc, const char* key);
int readInt(const QJsonObject& doc, const char* key);
double readDouble(const QJsonObject& doc, const char* key);
QString readString(const QJsonObject& doc, const char* key);
// The low 16 bits of an integer member as a signed number.
int16_t readInt16(const QJsonObject& doc, const char* key);
// The member is present with the value JSON null ("unless null" members keep what the page had).
bool isNull(const QJsonObject& doc, const char* key);

// The lens name as the page shows it: white space simplified, printable characters only,
// simplified again.
QString cleanLensName(const QString& name);

// A settings document of one member, indented as the camera expects it (22 bytes for power on).
QByteArray settingsDocument(const char* key, const QJsonValue& value);
QByteArray powerCommand(bool on);
QByteArray autofocusCommand();
QByteArray zoomCommand(int position);
// The f-number of a table index, widened from its 32-bit form (index 11 is 2.5999999046325684).
QByteArray apertureCommand(int index);
QByteArray focusCommand(int position);

}  // namespace LENS_DOCS
