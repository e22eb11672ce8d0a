// What servers and cameras answer the maintenance commands: an update server's version file, a
// telemetry document (0xC0C0) and the register console's replies and typed entries.
#include "FuzzSupport.h"
#include "MaintenanceDocuments.h"
#include "UpdateRules.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    selvane_fuzz::silence_log();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    UPDATE_RULES::parse_version_body(bytes);
    const QString text = MAINT_DOCS::reply_text(bytes);
    QString error;
    if (const std::optional<QJsonObject> telemetry = MAINT_DOCS::parse_telemetry(bytes, &error)) {
        MAINT_DOCS::telemetry_cells(*telemetry, true);
        MAINT_DOCS::telemetry_cells(*telemetry, false);
    }
    const QJsonDocument reply = QJsonDocument::fromJson(text.toUtf8());
    if (reply.isObject())
        MAINT_DOCS::reply_value_text(reply.object());
    MAINT_DOCS::parse_entry(text);
    return 0;
}
