/*
 * Plays the loading of a CAP file as a timed sequence behind one register that is both command and
 * status word. The file name has to be in the path buffer before 1 is written. The write hook lets
 * only 0 and 1 through, then register_written starts or cancels a load and replaces the written
 * value with a status. start() checks the camera and the file's metadata record, the ticker drives
 * step() through the percentages, and the last step adds the partition. Errors and cancelling
 * leave through end(); `busy` is true just while the ticker runs.
 */
#include "CaptureLoad.h"
#include "MediaTree.h"

#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "RecordingMemory.h"
#include "ZcpConstants.h"
#include "pm_metadata.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <cstring>
#include <utility>

namespace emu {

namespace {

    constexpr uint32_t LOAD_REG_CAMERA_STATE = 0xE854;
    constexpr uint32_t LOAD_REG_MEMORY_STATUS = 0xC100;
    constexpr uint32_t LOAD_STATE_LIVE = 1;
    constexpr uint32_t LOAD_REG_SENSOR = 0xC064;
    constexpr uint32_t LOAD_REG_LARGEST_WIDTH = 0xA020;
    constexpr uint32_t LOAD_REG_LARGEST_HEIGHT = 0xA024;
    // Progress moves in steps of this many per cent.
    constexpr uint32_t LOAD_STEP_PERCENT = 10;

    // Checks the range only. The stored 0 or 1 is short-lived, as register_written puts the status
    // word over it.
    uint16_t write_load_control(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value > 1)
            return KX_COMM::ZCP::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return KX_COMM::ZCP::GEV_STATUS_SUCCESS;
    }

    // Collects the mount folders from all three device lists. A missing list reads as an empty
    // array, and devices without a "mountdir" are skipped.
    QStringList load_mount_folders(const QJsonObject& media)
    {
        QStringList folders;
        for (const char* key : { "sdcard", "nvme", "usb" })
            for (const QJsonValue& device : media.value(QLatin1StringView(key)).toArray()) {
                const QString folder = device.toObject().value(QLatin1StringView("mountdir")).toString();
                if (!folder.isEmpty())
                    folders.append(folder);
            }
        return folders;
    }

    // The slash is added before comparing so that /media/usb takes in /media/usb/a.cap but not
    // /media/usb2/a.cap.
    bool load_in_folder(const QString& name, const QString& folder)
    {
        return name == folder || name.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
    }

} // namespace

// With the root /srv/m, the older camera's /captures/a.cap becomes
// /srv/m/media/ssd/captures/a.cap, and /media/usb/a.cap becomes /srv/m/media/usb/a.cap.
QString capture_load_path(const QString& name, Generation generation, const QStringList& mount_folders,
                          const std::optional<QString>& media_root)
{
    if (!media_root)
        return name;
    // Cleaned before the folders are compared, so that /media/usb/../x counts as /media/x and
    // matches none of them. A name that matches no folder is returned as it was given.
    const QString clean = QDir::cleanPath(name);
    const QString root = QDir::cleanPath(*media_root);
    if (generation == Generation::Older) {
        static const QLatin1StringView captures("/captures/");
        if (clean.startsWith(captures))
            return root + QStringLiteral("/media/ssd/captures/") + clean.mid(captures.size());
        for (const char* folder : { "/media/sdcard", "/media/ssd", "/media/usb" })
            if (load_in_folder(clean, QLatin1String(folder)))
                return root + clean;
        return name;
    }
    for (const QString& folder : mount_folders)
        if (load_in_folder(clean, QDir::cleanPath(folder)))
            return root + clean;
    return name;
}

QList<RegisterDecl> capture_load_registers(const CameraConfig&)
{
    return { RegisterDecl { CaptureLoad::REG_CONTROL, QStringLiteral("load_control"), Access::ReadWrite, Guard::Controlled,
        0, nullptr, write_load_control } };
}

QList<MemoryBufferDecl> capture_load_buffers(const CameraConfig&)
{
    return { MemoryBufferDecl { CaptureLoad::BUFFER_PATH, QStringLiteral("load_filepath"), CaptureLoad::PATH_BYTES, true, {} } };
}

// Keys that are absent keep the defaults of Fault. `error` is written without a check, so callers
// must pass a valid pointer.
std::optional<CaptureLoad::Fault> CaptureLoad::Fault::from_json(const QJsonObject& json, QString* error)
{
    Fault fault;
    if (json.contains(QLatin1StringView("error"))) {
        // The code shares the status word with the flags; staying below FAILED (bit 30) keeps it
        // out of both flag bits.
        const auto code = json_u32(json.value(QLatin1StringView("error")));
        if (!code || *code == 0 || *code >= FAILED) {
            *error = QStringLiteral("load: \"error\" is 1 .. 2^30 - 1");
            return std::nullopt;
        }
        fault.error = *code;
    }
    if (json.contains(QLatin1StringView("at_percent"))) {
        const auto at = json_u32(json.value(QLatin1StringView("at_percent")));
        if (!at || *at > 100) {
            *error = QStringLiteral("load: \"at_percent\" is 0 .. 100");
            return std::nullopt;
        }
        fault.at_percent = *at;
    }
    fault.stuck = json.value(QLatin1StringView("stuck")).toBool(false);
    return fault;
}

CaptureLoad::CaptureLoad(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, int load_ms, const QJsonObject& faults)
    : QObject(camera)
    , camera(camera)
    , memory(memory)
    , log(log)
    , load_ms(std::max(load_ms, 0))
{
    setObjectName(QStringLiteral("capture_load"));
    QString ignored;
    // Switches that do not parse are dropped with their error text, and the camera then loads
    // without faults.
    fault = Fault::from_json(faults, &ignored).value_or(Fault {});
    // One tick per 10 per cent: 1000 ms gives ten ticks of 100 ms. Very short loads would round
    // down to 0, hence the minimum of 1 ms. `this->` picks the member already limited to 0 or
    // more, not the parameter.
    ticker.setInterval(std::max(1, this->load_ms * int(LOAD_STEP_PERCENT) / 100));
    connect(&ticker, &QTimer::timeout, this, &CaptureLoad::step);
    connect(camera, &EmulatedCamera::register_written, this, &CaptureLoad::register_written);
}

CaptureLoad* CaptureLoad::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CaptureLoad*>(QStringLiteral("capture_load"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Parsed into a separate value first, so bad input leaves the present switches in force. step()
// reads them at each tick, so a change also reaches a load that is already running: clearing
// "stuck" lets it go on.
bool CaptureLoad::set_fault(const QJsonObject& json, QString* error)
{
    const auto parsed = Fault::from_json(json, error);
    if (!parsed)
        return false;
    fault = *parsed;
    return true;
}

void CaptureLoad::note(const QJsonObject& fields)
{
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("load") },
        { QStringLiteral("camera"), camera->address().toString() } };
    for (auto it = fields.begin(); it != fields.end(); ++it)
        entry.insert(it.key(), it.value());
    log.write(entry);
}

void CaptureLoad::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_CONTROL)
        return;
    if (value == 0) {
        // With no load running, a 0 clears the result of the last one, such as 100 or an error
        // word.
        if (busy)
            cancel();
        else
            camera->set_register_quietly(REG_CONTROL, 0);
        return;
    }
    if (busy) {
        // The write has put a 1 over the progress, so the busy word is shown again. The running
        // load goes on and is not restarted.
        camera->set_register_quietly(REG_CONTROL, BUSY | percent);
        return;
    }
    start();
}

void CaptureLoad::start()
{
    const QByteArray bytes = camera->memory_content(BUFFER_PATH).value_or(QByteArray());
    // The name ends at the first NUL; a buffer without one is used in full.
    const qsizetype zero = bytes.indexOf('\0');
    name = QString::fromLocal8Bit(zero < 0 ? bytes : bytes.left(zero));
    // Logged ahead of the checks so that refused loads leave their name in the log as well.
    note({ { QStringLiteral("name"), name } });
    const uint32_t state = camera->register_value(LOAD_REG_CAMERA_STATE).value_or(0);
    const uint32_t memory_status = camera->register_value(LOAD_REG_MEMORY_STATUS).value_or(0);
    if (state != LOAD_STATE_LIVE || memory_status != 0 || name.isEmpty()) {
        end(FAILED | ERROR_NOT_READY,
            QStringLiteral("error 5 (state %1, 0xC100 %2)").arg(hex_text(state), hex_text(memory_status)));
        return;
    }
    const MediaTree* tree = MediaTree::of(camera);
    const QString path = capture_load_path(name, camera->generation(), load_mount_folders(camera->media_devices()),
        tree ? std::optional<QString>(tree->root()) : std::nullopt);
    QFile file(path);
    pm_metadata_type record {};
    // Only the metadata record is read, never the frames. A short read or a zero count or size
    // means no CAP file; ruling out zero frames also keeps `frames - 1` below from wrapping round.
    if (!file.open(QIODevice::ReadOnly)
        || file.read(reinterpret_cast<char*>(&record), qint64(sizeof record)) != qint64(sizeof record)
        || record.frame_count == 0 || record.width == 0 || record.height == 0) {
        end(FAILED | ERROR_NO_FILE, QStringLiteral("error 2 (%1 is missing or no CAP file)").arg(path));
        return;
    }
    const uint32_t sensor = camera->register_value(LOAD_REG_SENSOR).value_or(0);
    if (record.sensor_type != sensor || record.width > camera->register_value(LOAD_REG_LARGEST_WIDTH).value_or(0)
        || record.height > camera->register_value(LOAD_REG_LARGEST_HEIGHT).value_or(0)) {
        end(FAILED | ERROR_WRONG_SENSOR, QStringLiteral("error 18 (sensor %1, %2 x %3)")
                                             .arg(hex_text(record.sensor_type))
                                             .arg(record.width)
                                             .arg(record.height));
        return;
    }
    frames = record.frame_count;
    // Held to the last frame, so the trigger lies inside the partition whatever the record says.
    trigger = std::min(TVK_METADATA::triggerDistance(record), frames - 1);
    percent = 0;
    busy = true;
    stuck_noted = false;
    camera->set_register_quietly(REG_CONTROL, BUSY);
    note({ { QStringLiteral("progress"), 0 } });
    ticker.start();
}

void CaptureLoad::step()
{
    // Tested before the progress moves, with the ticker left running, so a stuck load can still be
    // cancelled or released. With "at_percent" 25 it stays at 30, the first step not below 25;
    // with 0 it never leaves 0.
    if (fault.stuck && percent >= fault.at_percent) {
        if (!std::exchange(stuck_noted, true))
            note({ { QStringLiteral("stuck"), int(percent) } });
        return;
    }
    percent = std::min<uint32_t>(100, percent + LOAD_STEP_PERCENT);
    // Tested after the move, so an error at 25 shows at 30 and one at 0 shows at 10. If "stuck" is
    // set too, the error comes first unless "at_percent" is 0.
    if (fault.error != 0 && percent >= fault.at_percent) {
        end(FAILED | fault.error, QStringLiteral("error %1 at %2 per cent").arg(fault.error).arg(percent));
        return;
    }
    camera->set_register_quietly(REG_CONTROL, BUSY | percent);
    note({ { QStringLiteral("progress"), int(percent) } });
    if (percent < 100)
        return;
    ticker.stop();
    busy = false;
    // The partition is added before the status reads 100, so a client that polls for 100 finds it
    // in place.
    memory->add(Partition { frames, trigger, false, QDateTime::currentDateTimeUtc() });
    camera->set_register_quietly(REG_CONTROL, 100);
    note({ { QStringLiteral("outcome"), QStringLiteral("loaded") }, { QStringLiteral("frames"), int(frames) },
        { QStringLiteral("trigger"), int(trigger) } });
}

void CaptureLoad::cancel()
{
    end(0, QStringLiteral("cancelled"));
}

// The way out for every load that does not finish. `status` is the whole word to show: 0 after a
// cancel, or FAILED with a code, as in 0x40000005 for error 5. start() also comes here before the
// ticker has run, where stopping it does nothing.
void CaptureLoad::end(uint32_t status, const QString& outcome)
{
    ticker.stop();
    busy = false;
    camera->set_register_quietly(REG_CONTROL, status);
    note({ { QStringLiteral("outcome"), outcome } });
}

} // namespace emu

#include "moc_CaptureLoad.cpp"
