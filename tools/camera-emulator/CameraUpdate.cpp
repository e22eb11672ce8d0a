/*
 * Plays a software update from request to restart. On a newer camera a JSON request written to a
 * memory buffer is checked, then a timer logs one step per tick and finally restarts the camera.
 * On an older one a single register write leads straight to the restart. Both ways end in
 * restart_with(), which hands the new version to CameraReboot for when the camera is back. The
 * updating flag spans an accepted buffer request until that point and blocks further ones.
 * Alongside, an optional journal file collects the messages under a boot number that grows with
 * each start.
 */
#include "CameraUpdate.h"

#include "CameraReboot.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ZcpConstants.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

constexpr uint32_t UPD_SHUTDOWN_STATE = 0x80000000u;
constexpr int UPD_PRIO_INFO = 6;
constexpr int UPD_PRIO_ERROR = 3;

bool upd_version_text(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]+){0,3}$"));
    return form.match(text).hasMatch();
}

// The last boot number of a journal file (0 when none).
int upd_last_boot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Takes the highest number, not the one on the last line. A line that is not valid JSON gives
    // an empty object and so 0, which leaves the maximum alone.
    int last = 0;
    while (!file.atEnd()) {
        const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
        last = std::max(last, line.value(QStringLiteral("boot")).toInt());
    }
    return last;
}

} // namespace

QList<MemoryBufferDecl> update_buffers(const CameraConfig& setup)
{
    // An older camera gets no request buffer, in step with the constructor, which sets the memory
    // writer for the newer generation alone.
    if (setup.identity.generation() != Generation::Newer)
        return {};
    return { MemoryBufferDecl { CameraUpdate::BUFFER_REQUEST, QStringLiteral("update_request"),
        CameraUpdate::REQUEST_BYTES, true, {} } };
}

CameraUpdate::CameraUpdate(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup, int step_ms)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , update_version(setup.update_version)
    , journal(setup.journal)
    , update_after(setup.update_after)
{
    setObjectName(QStringLiteral("camera_update"));
    // At least 1 ms, because a QTimer with interval 0 would fire on every pass of the event loop.
    steps.setInterval(std::max(step_ms, 1));
    connect(&steps, &QTimer::timeout, this, &CameraUpdate::next_step);
    if (camera->generation() == Generation::Newer) {
        camera->set_memory_writer(BUFFER_REQUEST, [this](const QByteArray& data) { return take_request(data); });
        // Refuses just the older camera's update word; other values written to this register pass
        // this check.
        camera->set_register_write_check(REG_RESTART, [](uint32_t value) {
            return value == OLDER_UPDATE ? Z::GEV_STATUS_INVALID_PARAMETER : Z::GEV_STATUS_SUCCESS;
        });
    }
    connect(camera, &EmulatedCamera::register_written, this, &CameraUpdate::register_written);
    // Looked up once, so the CameraReboot must already be attached to the camera here. Otherwise
    // restarts add no boot marker to the journal.
    if (CameraReboot* reboot = CameraReboot::of(camera))
        connect(reboot, &CameraReboot::came_up, this, &CameraUpdate::journal_marker);
    if (!journal.isEmpty()) {
        // The number goes on from the existing file: a last boot of 4 makes this start 5, and a
        // missing or empty file makes it 1.
        boot = upd_last_boot(journal);
        journal_marker();
    }
}

// Changes no state of its own. The accepted object is built afresh from the known keys, so extra
// keys of the request are dropped and an empty version is already replaced by the configured one.
// It is filled only on success and may be null when the caller wants just the reason.
QString CameraUpdate::check_request(const QByteArray& data, QJsonObject* accepted) const
{
    QByteArray text = data;
    // The JSON text ends at the first zero byte. Padding left behind it would make the parser
    // report an error.
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    QJsonParseError parse {};
    const QJsonDocument document = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("not a JSON object");
    const QJsonObject request = document.object();
    if (!request.value(QStringLiteral("net")).isBool())
        return QStringLiteral("\"net\" is not a bool");
    if (!request.value(QStringLiteral("version")).isString())
        return QStringLiteral("\"version\" is not a text");
    QString version = request.value(QStringLiteral("version")).toString();
    if (version.isEmpty()) {
        // The configured version is used as it stands; the form check below applies to a version
        // named in the request.
        if (update_version.isEmpty())
            return QStringLiteral("no version to update to");
        version = update_version;
    } else if (!upd_version_text(version)) {
        return QStringLiteral("\"version\" is not a version");
    }
    const bool net = request.value(QStringLiteral("net")).toBool();
    QJsonObject out { { QStringLiteral("net"), net }, { QStringLiteral("version"), version } };
    if (!net) {
        const QString device = request.value(QStringLiteral("device")).toString();
        const QString package = request.value(QStringLiteral("package")).toString();
        // Searches the media of every kind for the mount folder. Entries with an empty "mountdir"
        // are skipped, or a request without "device" would match them.
        bool mounted = false;
        const QJsonObject media = camera->media_devices();
        for (auto kind = media.begin(); kind != media.end(); ++kind)
            for (const QJsonValue& entry : kind.value().toArray()) {
                const QString mountdir = entry.toObject().value(QStringLiteral("mountdir")).toString();
                mounted = mounted || (!mountdir.isEmpty() && mountdir == device);
            }
        if (!mounted)
            return QStringLiteral("\"device\" is not a mounted device");
        if (package.isEmpty() || package.contains(QLatin1Char('/')))
            return QStringLiteral("\"package\" is not a file name");
        out.insert(QStringLiteral("device"), device);
        out.insert(QStringLiteral("package"), package);
    }
    if (accepted)
        *accepted = out;
    return {};
}

uint16_t CameraUpdate::take_request(const QByteArray& data)
{
    QJsonObject accepted;
    // While an update runs the content is not even looked at, so the reason is the same for good
    // and bad requests.
    const QString reason = updating ? QStringLiteral("an update is under way") : check_request(data, &accepted);
    if (!reason.isEmpty()) {
        log.write({ { QStringLiteral("kind"), QStringLiteral("update_refused") },
            { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("reason"), reason } });
        journal_line(QStringLiteral("Update refused: %1").arg(reason), UPD_PRIO_ERROR);
        return Z::GEV_STATUS_INVALID_PARAMETER;
    }
    QJsonObject entry = accepted;
    entry.insert(QStringLiteral("kind"), QStringLiteral("update"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    log.write(entry);
    updating = true;
    target_version = accepted.value(QStringLiteral("version")).toString();
    // Four messages, one per tick, and a fifth tick for the restart. With 500 ms steps the first
    // comes after 500 ms, "Rebooting" after 2000 ms and the restart after 2500 ms.
    pending_steps = { QStringLiteral("Update requested: version %1").arg(target_version),
        QStringLiteral("Downloading tervik_%1.tar.xz").arg(target_version), QStringLiteral("Installing"),
        QStringLiteral("Rebooting") };
    first_step = true;
    steps.start();
    return Z::GEV_STATUS_SUCCESS;
}

void CameraUpdate::next_step()
{
    // The list is empty one tick after "Rebooting" was logged. The timer repeats, so it is stopped
    // before the restart.
    if (pending_steps.isEmpty()) {
        steps.stop();
        restart_with(target_version);
        return;
    }
    // Returns without taking a message, so the repeating timer looks for the file again on each
    // tick. Once the first step has run the file no longer matters.
    if (first_step && !update_after.isEmpty() && !QFile::exists(update_after))
        return;
    first_step = false;
    const QString msg = pending_steps.takeFirst();
    log.write({ { QStringLiteral("kind"), QStringLiteral("update_step") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("msg"), msg } });
    journal_line(msg, UPD_PRIO_INFO);
}

void CameraUpdate::register_written(uint32_t address, uint32_t value)
{
    // A newer camera is left out here too, as its updates come through the request buffer.
    if (address != REG_RESTART || value != OLDER_UPDATE || camera->generation() != Generation::Older)
        return;
    log.write({ { QStringLiteral("kind"), QStringLiteral("update") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("source"), QStringLiteral("sd") } });
    journal_line(QStringLiteral("Update requested from the SD card"), UPD_PRIO_INFO);
    // acknowledged first, then the camera goes down
    QTimer::singleShot(0, this, [this] { restart_with(update_version); });
}

// The shutdown state is set before the reboot begins. The callback holds its own copy of the
// version, since it can outlive the caller's reference. It puts the restart register back to 0 and
// keeps the old device version when the new one is empty. Updating is cleared in the callback or,
// if no reboot could be started, right here; left set, it would block every later buffer request.
void CameraUpdate::restart_with(const QString& version)
{
    camera->change_register(REG_CAMERA_STATE, UPD_SHUTDOWN_STATE);
    CameraReboot* reboot = CameraReboot::of(camera);
    if (!reboot || !reboot->start(QStringLiteral("update"), [this, version] {
            camera->set_register_quietly(REG_RESTART, 0);
            if (!version.isEmpty())
                camera->set_device_version(version);
            updating = false;
        }))
        updating = false;
}

void CameraUpdate::journal_line(const QString& msg, int prio)
{
    if (journal.isEmpty())
        return;
    QFile file(journal);
    // The file is opened anew for each line. If that fails the line is dropped and the update goes
    // on.
    if (!file.open(QIODevice::Append))
        return;
    const QJsonObject line { { QStringLiteral("boot"), boot },
        { QStringLiteral("t_ms"), QDateTime::currentMSecsSinceEpoch() }, { QStringLiteral("prio"), prio },
        { QStringLiteral("ident"), QStringLiteral("update.sh") }, { QStringLiteral("pid"), 812 },
        { QStringLiteral("msg"), msg } };
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

void CameraUpdate::journal_marker()
{
    if (journal.isEmpty())
        return;
    // Counts up before the file is opened, so the number advances even if the marker cannot be
    // written. Lines from journal_line() carry this number until the next marker.
    ++boot;
    QFile file(journal);
    if (!file.open(QIODevice::Append))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
        | QFileDevice::ReadOther);
    file.write(QJsonDocument(QJsonObject { { QStringLiteral("boot"), boot }, { QStringLiteral("marker"),
                                               QStringLiteral("boot") } })
                   .toJson(QJsonDocument::Compact)
        + '\n');
}

} // namespace emu

#include "moc_CameraUpdate.cpp"
