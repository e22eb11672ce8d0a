/*
 * Turns register writes of an emulated camera into JPEG files on its media and answers the status
 * reads that follow. The object listens to the camera's register signals: a request word goes to
 * take(), which picks the medium, finds a free file name, writes the picture, logs the outcome and
 * sets REG_STATE. Later reads of REG_STATE step the busy count down or clear a reported error.
 * set_fault() arms a failure beforehand, and the next request uses it up. A picture can be stored
 * only when a MediaTree gives a host folder for the medium.
 */
#include "CameraSnapshot.h"
#include "CameraSave.h"

#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "MediaList.h"
#include "MediaTree.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QJsonArray>

namespace emu {

namespace {

constexpr uint32_t kSnapshotBit = 0x10000000u;
constexpr uint32_t kTagBit = 0x20000000u;
constexpr uint32_t kNameBit = 0x40000000u;
constexpr uint32_t kAnnounceOnly = 0x08000000u;
constexpr uint32_t kEnospc = 28;

// Only letters, digits, '-', '_' and '.': the text goes into a file name.
QString plain_name_part(const QString& text)
{
    QString kept;
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            kept += c;
    // Runs after the filter, since dropping a character can bring a dot to the front: "/.cam"
    // becomes ".cam" and then "cam". The result may be empty.
    while (kept.startsWith(QLatin1Char('.')))
        kept.remove(0, 1);
    return kept;
}

} // namespace

CameraSnapshot::CameraSnapshot(EmulatedCamera* camera, CommandLog& log, int busy_reads, std::function<QImage()> live_picture)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , busy_reads(std::max(busy_reads, 0))
    , live_picture(std::move(live_picture))
{
    // of() finds the object by this name, so the two strings must stay equal.
    setObjectName(QStringLiteral("camera_snapshot"));
    // Direct: the state a request sets is there for the very next read.
    connect(camera, &EmulatedCamera::register_written, this, &CameraSnapshot::register_written, Qt::DirectConnection);
    connect(camera, &EmulatedCamera::register_read, this, &CameraSnapshot::register_read, Qt::DirectConnection);
}

CameraSnapshot* CameraSnapshot::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraSnapshot*>(QStringLiteral("camera_snapshot"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CameraSnapshot::set_fault(const QJsonObject& fault, QString* error)
{
    // A missing or non-numeric "errno" becomes -1 and is refused. The upper limit keeps the code
    // in bits 0-27, clear of the ERROR and IDLE bits of the state word.
    const qint64 code = fault.value(QLatin1StringView("errno")).toInteger(-1);
    if (code <= 0 || code > 0x0FFFFFFF) {
        *error = QStringLiteral("snapshot_fault needs \"errno\" (1 .. 2^28 - 1)");
        return false;
    }
    fault_errno = static_cast<uint32_t>(code);
    return true;
}

void CameraSnapshot::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_DESTINATION)
        return;
    // Compares the whole word: 0x18000000 has bit 28 as well, so it takes a picture instead of
    // ending here.
    if (value == kAnnounceOnly) {
        log.write({ { QStringLiteral("kind"), QStringLiteral("snapshot") }, { QStringLiteral("camera"), camera->address().toString() },
            { QStringLiteral("word"), QString::number(value, 16) }, { QStringLiteral("what"), QStringLiteral("announce") } });
        return;
    }
    if (value & kSnapshotBit)
        take(value);
}

void CameraSnapshot::register_read(uint32_t address)
{
    if (address != REG_STATE)
        return;
    // An error has no busy phase. take() leaves reads_left at 0 when it fails, so this branch has
    // no countdown to finish.
    if (error_pending) {
        error_pending = false;
        camera->set_register_quietly(REG_STATE, IDLE);
        return;
    }
    // With busy_reads 2, the first read leaves 1 and the second reaches 0 and sets IDLE. The first
    // test keeps reads in the idle state from counting below zero.
    if (reads_left > 0 && --reads_left == 0)
        camera->set_register_quietly(REG_STATE, IDLE);
}

QString CameraSnapshot::file_name(uint32_t word, const QString& folder) const
{
    const QByteArray tag_bytes = camera->memory_content(REG_TAG).value_or(QByteArray());
    const QString tag = plain_name_part(QString::fromUtf8(tag_bytes.left(tag_bytes.indexOf('\0') < 0 ? tag_bytes.size() : tag_bytes.indexOf('\0'))));
    const QString user = plain_name_part(camera->identity().user_name);
    QString prefix;
    if ((word & kNameBit) && (word & kTagBit))
        prefix = user + QLatin1Char('_') + tag;
    else if (word & kTagBit)
        prefix = tag;
    else if (word & kNameBit)
        prefix = user;
    else
        prefix = QStringLiteral("kx");
    // Takes the lowest free number, so gaps are filled: with kx_000001.jpg and kx_000003.jpg
    // present the result is kx_000002.jpg.
    for (int number = 1;; ++number) {
        const QString name = prefix + QStringLiteral("_%1.jpg").arg(number, 6, 10, QLatin1Char('0'));
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name))
            return name;
    }
}

void CameraSnapshot::take(uint32_t word)
{
    // A new request drops whatever the last one left, an unread error as well as a running busy
    // count.
    error_pending = false;
    reads_left = 0;
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("snapshot") }, { QStringLiteral("camera"), camera->address().toString() },
        { QStringLiteral("word"), QString::number(word, 16) } };
    // For 0x10000200 the shift and mask give 2. An empty folder for that number means there is no
    // such medium.
    const uint32_t medium = (word >> 8) & 0x7;
    const QString device = camera_medium_folder(*camera, medium);
    uint32_t failure = 0;
    // An armed fault comes before the medium checks and is spent here, even if the medium is
    // missing too.
    if (fault_errno) {
        failure = *fault_errno;
        fault_errno.reset();
    } else if (device.isEmpty()) {
        failure = ENOENT_;
    } else {
        // A device entry without "avail" counts as having room, because the default is 1.
        for (const char* key : { "sdcard", "nvme", "usb" })
            for (const QJsonValue& value : camera->media_devices().value(QLatin1StringView(key)).toArray())
                if (value.toObject().value(QLatin1StringView("mountdir")).toString() == device
                    && value.toObject().value(QLatin1StringView("avail")).toDouble(1) <= 0)
                    failure = kEnospc;
    }
    const MediaTree* tree = MediaTree::of(camera);
    std::optional<QString> host;
    if (!failure) {
        host = tree ? tree->host_path(device + QStringLiteral("/DCIM/100tervk")) : std::nullopt;
        if (!host || !QDir().mkpath(*host))
            failure = ENOENT_;
    }
    if (!failure) {
        const QString name = file_name(word, *host);
        QImageWriter writer(*host + QLatin1Char('/') + name, "jpeg");
        // Without a live_picture function the image is null and the write fails. A failed write is
        // reported as kEnospc whatever its cause.
        if (!writer.write(live_picture ? live_picture() : QImage())) {
            failure = kEnospc;
        } else {
            entry.insert(QStringLiteral("file"), QString(device + QStringLiteral("/DCIM/100tervk/") + name));
        }
    }
    if (failure) {
        entry.insert(QStringLiteral("error"), static_cast<int>(failure));
        log.write(entry);
        // Set before the register changes, so a read made in reaction to the change already finds
        // the flag. A missing medium gives the word 0x40000002, a full one 0x4000001C.
        error_pending = true;
        camera->change_register(REG_STATE, ERROR | failure);
        return;
    }
    log.write(entry);
    reads_left = busy_reads;
    // With busy_reads 0 no read would ever count down to IDLE, so the idle word is set at once.
    camera->set_register_quietly(REG_STATE, busy_reads > 0 ? 0u : IDLE);
}

} // namespace emu

#include "moc_CameraSnapshot.cpp"
