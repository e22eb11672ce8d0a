#pragma once

// The update server's paths, the local package names, the version-file format, the check schedule
// and the camera update request: the rules of the update checker, the documentation downloader and
// the camera update without any widget or network object, so that they can be checked on their own.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

namespace UPDATE_RULES {

// Update kinds: the argument of downloads and the bits of the availability flags.
inline constexpr int KIND_APPLICATION = 1;
inline constexpr int KIND_VARDO = 2;
inline constexpr int KIND_QN = 4;

// Request states of the updater.
inline constexpr int STATE_SV_LATEST = 0;
inline constexpr int STATE_VD_LATEST = 1;
inline constexpr int STATE_QN_LATEST = 2;
inline constexpr int STATE_SV_DOWNLOAD = 3;
inline constexpr int STATE_VD_DOWNLOAD = 4;
inline constexpr int STATE_QN_DOWNLOAD = 5;

// Settings: group "Updater" and its keys (update_path is the updater's own).
inline constexpr auto GROUP = "Updater";
inline constexpr auto KEY_AUTO_CHECK = "auto_check";
inline constexpr auto KEY_FREQUENCY = "update_frequency";
inline constexpr auto KEY_LAST_CHECK = "last_check";
inline constexpr auto KEY_SV_VERSION = "sv_update_ver";
inline constexpr auto KEY_VD_VERSION = "cam_vd_update_ver";
inline constexpr auto KEY_QN_VERSION = "cam_QN_update_ver";
inline constexpr auto KEY_SERVER_URL = "server_url";
inline constexpr auto KEY_UPDATE_PATH = "update_path";

// The built-in server address (used when server_url is empty).
inline constexpr auto BUILT_IN_SERVER = "http://updates.tervik.invalid";

// The longest wait one check timer may run (one below the largest signed 32-bit value).
inline constexpr qint64 MAX_TIMER_MS = 2147483646;

// The server's base URL: the stored text, or the built-in address when it is empty.
QString base_url(const QString& stored);

// A version file's body: decimal segments separated by "."; what follows the number is ignored; a
// body that does not start with a number gives an empty version (none offered).
QVersionNumber parse_version_body(const QByteArray& body);

// The path of the version file asked for in a check state (0, 1, 2); the Vardo file for any other.
QString latest_path(int state);
// The path of a package on the server; empty for an unknown kind.
QString package_path(int kind, const QVersionNumber& version);
// The local file name of a package (no folder); empty for an unknown kind.
QString package_file_name(int kind, const QVersionNumber& version);
// The folder + "/" + file name; empty for an unknown kind.
QString package_file_path(const QString& folder, int kind, const QVersionNumber& version);
// The download state of a kind (3, 4, 5), or -1.
int download_state(int kind);

// The next check after last: one day (0), one calendar month (2), seven days (anything else).
QDateTime next_check_time(int frequency, const QDateTime& last);
// The timer interval for a wait of ms: ms itself, or MAX_TIMER_MS when ms exceeds the 32-bit range.
qint64 clamp_timer_ms(qint64 ms);

// The camera update request of the newer generation, as indented JSON: "net" and "version"
// always, "device" and "package" only when net is false.
QByteArray update_request_json(bool net, const QString& device, const QString& package, const QString& version);

// Whether a camera is offered an update: only after a check found something (flags not 0); an
// older camera when the older package is newer than its version and its version is at least
// 2.0.0; a newer camera when the newer package is newer than its version.
bool camera_update_offered(int flags, bool older, const QVersionNumber& older_package,
    const QVersionNumber& newer_package, const QVersionNumber& camera_version);

// The documents that the documentation downloader offers, in download order.
QStringList document_names();
inline constexpr auto DOCS_GROUP = "DocDownloader";
inline constexpr auto DOCS_DEFAULT_FOLDER = "/docs/User_Manuals/";
// The status text of a network error while fetching a document (%1 is the documents URL).
QString document_error_text(int code, const QString& url);

// The most a version reply may hold: a version file is one short line; a longer reply is aborted.
inline constexpr qint64 MAX_VERSION_REPLY_BYTES = 4096;
// The largest package taken: a reply announcing more is refused before its body is read.
inline constexpr qint64 MAX_PACKAGE_BYTES = qint64(4) << 30;

// Why the headers of a package reply do not let its body be taken.
enum class PackageRefusal { None, Status, NoLength, TooLarge };
// A package body is taken only with HTTP status 200 and an announced length (announced >= 0) of at
// most MAX_PACKAGE_BYTES.
PackageRefusal package_refusal(int http_status, qint64 announced);
// The log text of a refusal (English, for the log).
QString package_refusal_text(PackageRefusal why, int http_status, qint64 announced);

// A download is complete only when it ended without a network error, with HTTP status 200 and an
// announced length (announced >= 0) of exactly as many bytes as were written.
bool download_complete(int network_error, int http_status, qint64 announced, qint64 written);

// The progress bar in per mille of the total; -1 when the total is unknown (a busy bar).
int per_mille(qint64 received, qint64 total);

} // namespace UPDATE_RULES
