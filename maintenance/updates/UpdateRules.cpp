/*
 * Turns plain values into the addresses, names, times and verdicts of an update, keeping no state
 * between calls. A check state selects a version file, whose parsed body then fills the package's
 * server path and local name. Separate switches over the same kind numbers choose path, name and
 * download state, so a new kind needs a case in each. A package reply is judged twice: by its
 * headers before the body, and by its byte count at the end.
 */
#include "UpdateRules.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace UPDATE_RULES {

QString base_url(const QString& stored)
{
    return stored.isEmpty() ? QString::fromLatin1(BUILT_IN_SERVER) : stored;
}

QVersionNumber parse_version_body(const QByteArray& body)
{
    // Parsing stops at the first character that fits no segment: "2.1.0\n" gives 2.1.0, while
    // "v2.1" gives an empty version.
    return QVersionNumber::fromString(QString::fromUtf8(body));
}

QString latest_path(int state)
{
    switch (state) {
    case STATE_SV_LATEST:
        return QStringLiteral("/win/Selvane/latest");
    case STATE_QN_LATEST:
        return QStringLiteral("/linux/cameraQN/latest");
    default:
        return QStringLiteral("/win/cameraVD/latest");
    }
}

QString package_path(int kind, const QVersionNumber& version)
{
    const QString v = version.toString();
    switch (kind) {
    case KIND_APPLICATION:
        // arg() replaces both %1 markers, so 2.1.0 gives /win/Selvane/rev2.1.0/Selvane_2.1.0.exe.
        return QStringLiteral("/win/Selvane/rev%1/Selvane_%1.exe").arg(v);
    case KIND_VARDO:
        return QStringLiteral("/win/cameraVD/rev%1/tervik_%1.exe").arg(v);
    case KIND_QN:
        return QStringLiteral("/linux/cameraQN/rev%1/tervik_%1.tar.xz").arg(v);
    default:
        return {};
    }
}

// These names match the last part of package_path() for the same kind; change the two together.
QString package_file_name(int kind, const QVersionNumber& version)
{
    const QString v = version.toString();
    switch (kind) {
    case KIND_APPLICATION:
        return QStringLiteral("Selvane_%1.exe").arg(v);
    case KIND_VARDO:
        return QStringLiteral("tervik_%1.exe").arg(v);
    case KIND_QN:
        return QStringLiteral("tervik_%1.tar.xz").arg(v);
    default:
        return {};
    }
}

QString package_file_path(const QString& folder, int kind, const QVersionNumber& version)
{
    const QString name = package_file_name(kind, version);
    // Without this test an unknown kind would give the bare folder with a slash, which looks like
    // a usable path.
    return name.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

int download_state(int kind)
{
    switch (kind) {
    case KIND_APPLICATION:
        return STATE_SV_DOWNLOAD;
    case KIND_VARDO:
        return STATE_VD_DOWNLOAD;
    case KIND_QN:
        return STATE_QN_DOWNLOAD;
    default:
        // 0 cannot mean "unknown" here, as it is STATE_SV_LATEST. Two kinds combined, such as 3,
        // match no case and also end here.
        return -1;
    }
}

QDateTime next_check_time(int frequency, const QDateTime& last)
{
    switch (frequency) {
    case 0:
        return last.addDays(1);
    case 2:
        // addMonths() falls back to the month's last day: 31 January leads to 28 or 29 February.
        return last.addMonths(1);
    default:
        return last.addDays(7);
    }
}

qint64 clamp_timer_ms(qint64 ms)
{
    // 2147483647 still passes unchanged and 2147483648 becomes 2147483646, so the result fits a
    // 32-bit int. A negative wait is returned as it is.
    return ms > 2147483647 ? MAX_TIMER_MS : ms;
}

QByteArray update_request_json(bool net, const QString& device, const QString& package, const QString& version)
{
    QJsonObject request;
    request.insert(QStringLiteral("net"), net);
    if (!net) {
        request.insert(QStringLiteral("device"), device);
        request.insert(QStringLiteral("package"), package);
    }
    request.insert(QStringLiteral("version"), version);
    // QJsonObject keeps its keys sorted, so the order of the insert() calls does not affect the
    // text.
    return QJsonDocument(request).toJson(QJsonDocument::Indented);
}

bool camera_update_offered(int flags, bool older, const QVersionNumber& older_package,
    const QVersionNumber& newer_package, const QVersionNumber& camera_version)
{
    if (flags == 0)
        return false;
    // An older camera at 1.9.0 is offered nothing even when the package is 2.1.0; at 2.0.0 it is.
    // An empty package version compares below these, so it is no offer.
    if (older)
        return QVersionNumber::compare(older_package, camera_version) > 0
            && QVersionNumber::compare(camera_version, QVersionNumber(2, 0, 0)) >= 0;
    return QVersionNumber::compare(newer_package, camera_version) > 0;
}

QStringList document_names()
{
    return { QStringLiteral("Selvane.pdf"), QStringLiteral("PX_Manual.pdf"), QStringLiteral("PX_QSG.pdf"),
        QStringLiteral("JQ_Manual.pdf"), QStringLiteral("JQ_QSG.pdf"), QStringLiteral("WD_Manual.pdf"),
        QStringLiteral("WD_QSG.pdf") };
}

QString document_error_text(int code, const QString& url)
{
    const char* text = nullptr;
    // The codes are QNetworkReply::NetworkError values. QT_TRANSLATE_NOOP only marks the literals
    // for extraction; the lookup happens below, under the same context.
    switch (code) {
    case 1: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Connection refused to %1"); break;
    case 2: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "%1 closed the connection."); break;
    case 3: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Host %1 not found."); break;
    case 4: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Connection %1 timed out."); break;
    case 5: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "%1 operation canceled or closed."); break;
    case 6: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "SSL/TLS handshake failed to %1."); break;
    case 7: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Temporary network failure to %1."); break;
    case 8: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Connection to %1 was broken or failed to start."); break;
    case 9: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "%1 background request not allowed due to platform policy."); break;
    case 10: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Too many redirect errors to %1."); break;
    case 11: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "%1 detected redirect from https to http."); break;
    default: text = QT_TRANSLATE_NOOP("kxUserDocDialog", "Unable to download from %1."); break;
    }
    // The URL goes in after the translation, because the lookup needs the source text with its %1
    // intact.
    return QCoreApplication::translate("kxUserDocDialog", text).arg(url);
}

PackageRefusal package_refusal(int http_status, qint64 announced)
{
    // The status is tested first, so a 404 without a length is reported by its status. A length of
    // 0 or exactly MAX_PACKAGE_BYTES is accepted.
    if (http_status != 200)
        return PackageRefusal::Status;
    if (announced < 0)
        return PackageRefusal::NoLength;
    if (announced > MAX_PACKAGE_BYTES)
        return PackageRefusal::TooLarge;
    return PackageRefusal::None;
}

QString package_refusal_text(PackageRefusal why, int http_status, qint64 announced)
{
    switch (why) {
    case PackageRefusal::Status:
        return QStringLiteral("the server answered with HTTP status %1, not 200").arg(http_status);
    case PackageRefusal::NoLength:
        return QStringLiteral("the server announced no length");
    case PackageRefusal::TooLarge:
        return QStringLiteral("the server announced %1 bytes, more than the %2 a download may have")
            .arg(announced)
            .arg(MAX_PACKAGE_BYTES);
    case PackageRefusal::None:
        break;
    }
    return {};
}

bool download_complete(int network_error, int http_status, qint64 announced, qint64 written)
{
    // With 1000 bytes announced, 999 written is incomplete; 0 announced and 0 written counts as
    // complete.
    return network_error == 0 && http_status == 200 && announced >= 0 && announced == written;
}

int per_mille(qint64 received, qint64 total)
{
    if (total <= 0)
        return -1;
    if (received <= 0)
        return 0;
    if (received >= total)
        return 1000;
    // The product is 64-bit, as gigabytes times 1000 would overflow an int. Division rounds down,
    // so 999999 of 1000000 gives 999 and 1000 appears only when everything has arrived.
    return static_cast<int>(received * 1000 / total);
}

} // namespace UPDATE_RULES
