#include "CameraSave.h"

#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "LongRecord.h"
#include "MediaList.h"
#include "MediaTree.h"
#include "RecordedCapture.h"
#include "Recorder.h"
#include "RecordingMemory.h"
#include "TransferEncoders.h"
#include "ZcpConstants.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t kSaveEnodev = 19;
    constexpr uint32_t kSaveEinval = 22;
    constexpr uint32_t kSaveStateAutosave = 32;
    constexpr uint16_t kSaveAccessDenied = 0x8006;

    // 0 cancels, 0x40000000 acknowledges an error; the camera itself then goes idle.
    uint16_t write_save_state(const RegisterContext&, uint32_t value, uint32_t&)
    {
        return value == 0 || value == CameraSave::ERROR ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    }

    RegisterDecl save_row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

    double save_frames_per_second(uint32_t rate)
    {
        if (rate & 0x80000000u)
            return static_cast<double>(rate & 0x7FFFFFFFu) / 65536.0;
        return rate > 0 ? static_cast<double>(rate) : 200.0;
    }

    bool is_stack_format(uint32_t format)
    {
        return format == FORMAT_JPEG || format == FORMAT_BMP || format == FORMAT_TIFF || format == FORMAT_DNG
            || format == FORMAT_RAW_TIFF;
    }

    QString save_extension(uint32_t format)
    {
        switch (format) {
        case FORMAT_JPEG: return QStringLiteral("jpg");
        case FORMAT_BMP: return QStringLiteral("bmp");
        case FORMAT_TIFF:
        case FORMAT_RAW_TIFF: return QStringLiteral("tif");
        case FORMAT_DNG: return QStringLiteral("dng");
        case 5: return QStringLiteral("avi");
        case 6: return QStringLiteral("cap");
        case 8: return QStringLiteral("mp4");
        case 10: return QStringLiteral("capstk");
        default: return QStringLiteral("bin");
        }
    }

} // namespace

QList<RegisterDecl> camera_save_registers(const CameraConfig&)
{
    return {
        save_row(CameraSave::REG_DESTINATION, "image_destination", Access::ReadWrite, 0),
        save_row(CameraSave::REG_FORMAT, "stream_format", Access::ReadWrite, 1), // 1 = JPEG, as the stream registers have it
        save_row(CameraSave::REG_STATE, "save_state", Access::ReadWrite, CameraSave::IDLE, write_save_state),
        save_row(CameraSave::REG_FRAMES_SAVED, "last_frame_saved", Access::ReadOnly, 0),
        save_row(0xC2B4, "save_first_frame", Access::ReadWrite, 0),
        save_row(0xC2B8, "save_last_frame", Access::ReadWrite, 0),
        // the clip range a save asks for; the autosave metadata update sets it to the partition's
        save_row(0xA054, "clip_start", Access::ReadWrite, 0),
        save_row(0xA058, "clip_end", Access::ReadWrite, 0),
    };
}

QList<MemoryBufferDecl> camera_save_buffers(const CameraConfig&)
{
    return {
        MemoryBufferDecl { CameraSave::REG_TAG, QStringLiteral("save_tag"), 256, true, {} },
        MemoryBufferDecl { CameraSave::REG_JSON, QStringLiteral("save_json"), CameraSave::JSON_BYTES, true, {} },
    };
}

CameraSave::CameraSave(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale)
    : QObject(camera)
    , camera(camera)
    , memory(memory)
    , log(log)
    , time_scale(time_scale > 0.0 ? time_scale : 1.0)
{
    setObjectName(QStringLiteral("camera_save"));
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, &CameraSave::tick);
    // Queued: a request starts after its acknowledge.
    connect(camera, &EmulatedCamera::register_written, this, &CameraSave::register_written, Qt::QueuedConnection);
    connect(camera, &EmulatedCamera::event_raised, this, &CameraSave::event_raised, Qt::QueuedConnection);
    camera->set_memory_writer(REG_JSON, [this](const QByteArray& data) { return json_written(data); });
}

CameraSave* CameraSave::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraSave*>(QStringLiteral("camera_save"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CameraSave::set_fault(const QJsonObject& fault, QString* error)
{
    if (fault.value(QLatin1StringView("stall")).toBool(false)) {
        fault_stall = true;
        return true;
    }
    const auto code = json_u32(fault.value(QLatin1StringView("error")));
    if (!code || *code == 0 || *code > 0x0FFFFFFF) {
        *error = QStringLiteral("camera_save_fault needs \"error\" (an errno) or \"stall\"");
        return false;
    }
    fault_error = *code;
    fault_after = json_u32(fault.value(QLatin1StringView("after_frames"))).value_or(0);
    return true;
}

void CameraSave::set_if_changed(uint32_t address, uint32_t value)
{
    if (camera->register_value(address) != value)
        camera->change_register(address, value);
}

QString camera_medium_folder(const EmulatedCamera& camera, uint32_t medium)
{
    if (camera.generation() == Generation::Older) {
        // 0xC068: SD card bit 0, SSD bit 1, USB drive bit 2, as the medium nibble
        const uint32_t bits = camera.register_value(REG_MEDIA_STATUS).value_or(0);
        const char* names[] = { "/media/sdcard", "/media/ssd", "/media/usb" };
        for (int i = 0; i < 3; ++i)
            if (medium == (1u << i) && (bits & medium))
                return QLatin1StringView(names[i]);
        return {};
    }
    const char* key = medium == 1 ? "sdcard" : medium == 2 ? "nvme" : medium == 4 ? "usb" : nullptr;
    if (!key)
        return {};
    for (const QJsonValue& device : camera.media_devices().value(QLatin1StringView(key)).toArray()) {
        const QString folder = device.toObject().value(QLatin1StringView("mountdir")).toString();
        if (!folder.isEmpty())
            return folder;
    }
    return {};
}

uint32_t CameraSave::check_request(const Request& request) const
{
    const uint32_t medium = (request.word >> 8) & 0xF;
    if (camera_medium_folder(*camera, medium).isEmpty())
        return kSaveEnodev;
    if (camera->generation() == Generation::Older && (request.format == 8 || request.format == FORMAT_PACKED))
        return kSaveEinval;
    if (request.last < request.first)
        return kSaveEinval;
    return 0;
}

uint16_t CameraSave::json_written(const QByteArray& data)
{
    QJsonParseError parse {};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parse);
    if (active)
        return kSaveAccessDenied;
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return Z::GEV_STATUS_INVALID_PARAMETER;
    const QJsonObject json = document.object();
    if (json.contains(QLatin1StringView("write_buffers"))) {
        // the long record's recovery after an underflow
        LongRecord* long_record = LongRecord::of(camera);
        return long_record ? long_record->recovery_requested() : Z::GEV_STATUS_INVALID_PARAMETER;
    }
    for (const char* key : { "dstpath", "frame_start", "frame_end", "frame_count", "format", "avi_codec", "dst_info",
             "save_metadata_cfg", "save_pfmd" })
        if (!json.contains(QLatin1StringView(key)))
            return Z::GEV_STATUS_INVALID_PARAMETER;
    Request request;
    request.word = static_cast<uint32_t>(json.value(QLatin1StringView("dst_info")).toInteger());
    request.format = static_cast<uint32_t>(json.value(QLatin1StringView("format")).toInteger());
    request.first = static_cast<uint32_t>(json.value(QLatin1StringView("frame_start")).toInteger());
    request.last = static_cast<uint32_t>(json.value(QLatin1StringView("frame_end")).toInteger());
    request.path = json.value(QLatin1StringView("dstpath")).toString();
    request.tag = json.value(QLatin1StringView("tag")).toString();
    request.autosave = (request.word & 0x04000000u) != 0;
    camera->set_memory_content(REG_JSON, data);
    if (request.autosave && request.format == LongRecord::CAP_STACK_FORMAT && long_record_on(*camera)) {
        // long record: the destination of the recordings, nothing to save yet
        if (LongRecord* long_record = LongRecord::of(camera)) {
            long_record->set_destination(request.path);
            return Z::GEV_STATUS_SUCCESS;
        }
    }
    // Started after the acknowledge, as a register request is.
    QTimer::singleShot(0, this, [this, request] {
        if (request.autosave) {
            autosave_request = request;
            if (camera->register_value(REG_CAMERA_STATE) == kSaveStateAutosave)
                start_autosave_save();
            return;
        }
        start(request);
    });
    return Z::GEV_STATUS_SUCCESS;
}

void CameraSave::older_request(uint32_t word)
{
    if ((word & 0x18000000u) != 0)
        return; // snapshots are not saves
    if (word == 0xF00) {
        // autosave to the PC: the program fetches each partition
        autosave_request.reset();
        log.write({ { QStringLiteral("kind"), QStringLiteral("autosave") },
            { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QStringLiteral("pc") } });
        return;
    }
    if (camera->generation() != Generation::Older)
        return; // a newer camera takes its requests from 0xC0BC
    Request request;
    request.word = word;
    request.format = camera->register_value(REG_FORMAT).value_or(0);
    if (word & 0x80000000u)
        request.format = FORMAT_RAW_TIFF;
    request.first = camera->register_value(0xC2B4).value_or(0);
    request.last = camera->register_value(0xC2B8).value_or(0);
    if (word & 0x20000000u) {
        const QByteArray tag = camera->memory_content(REG_TAG).value_or(QByteArray());
        request.tag = QString::fromUtf8(tag.left(tag.indexOf('\0') < 0 ? tag.size() : tag.indexOf('\0')));
    }
    const QString device = camera_medium_folder(*camera, (word >> 8) & 0xF);
    request.path = device + QStringLiteral("/DCIM/100tervk/%1%2")
                                .arg(request.tag.isEmpty() ? QStringLiteral("save") : request.tag)
                                .arg(++older_counter, 4, 10, QLatin1Char('0'));
    request.autosave = (word & 0x04000000u) != 0;
    if (request.autosave) {
        autosave_request = request;
        if (camera->register_value(REG_CAMERA_STATE) == kSaveStateAutosave)
            start_autosave_save();
        return;
    }
    start(request);
}

void CameraSave::register_written(uint32_t address, uint32_t value)
{
    switch (address) {
    case REG_STATE:
        // cancel or acknowledge: whatever ran ends, and the camera is idle
        if (active) {
            QJsonObject entry { { QStringLiteral("outcome"), value == 0 ? QStringLiteral("cancelled")
                                                                            : QStringLiteral("acknowledged") } };
            active.reset();
            ticker.stop();
            entry.insert(QStringLiteral("kind"), QStringLiteral("camera_save_end"));
            entry.insert(QStringLiteral("camera"), camera->address().toString());
            entry.insert(QStringLiteral("frames"), static_cast<qint64>(saved));
            log.write(entry);
        }
        set_if_changed(REG_STATE, IDLE);
        break;
    case REG_DESTINATION:
        older_request(value);
        break;
    case REG_UPDATE_METADATA:
        if (value == 1) {
            // the partition's range for the program's autosave cycle
            const std::optional<Partition> now = memory ? memory->current() : std::nullopt;
            const uint32_t frames = now ? now->frames : 0;
            camera->set_register_quietly(0xA054, 0);
            camera->set_register_quietly(0xA058, frames > 0 ? frames - 1 : 0);
            camera->set_register_quietly(RecordingMemory::REG_FRAME_COUNT, frames);
            camera->set_register_quietly(RecordingMemory::REG_TRIGGER_FRAME, now ? now->trigger : 0);
            log.write({ { QStringLiteral("kind"), QStringLiteral("autosave") },
                { QStringLiteral("camera"), camera->address().toString() },
                { QStringLiteral("what"), QStringLiteral("metadata") }, { QStringLiteral("frames"), static_cast<qint64>(frames) } });
        }
        break;
    case REG_CAMERA_STATE_REQUEST:
        // re-arming from AUTOSAVE counts the partition done (the state machine has taken state 2)
        if (value == 2 && memory && memory->partitions().size() > 0 && !memory->current()->saved
            && !long_record_on(*camera) && (camera->register_value(RecordingMemory::REG_AUTOSAVE).value_or(0) & 0x80000000u)) {
            memory->mark_current_saved();
            log.write({ { QStringLiteral("kind"), QStringLiteral("autosave") },
                { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QStringLiteral("done") } });
        }
        break;
    default:
        break;
    }
}

void CameraSave::event_raised(uint32_t address, uint32_t value)
{
    if (address == REG_CAMERA_STATE && value == kSaveStateAutosave && autosave_request && !active)
        start_autosave_save();
}

void CameraSave::start_autosave_save()
{
    const std::optional<Partition> now = memory ? memory->current() : std::nullopt;
    if (!now || now->frames == 0 || !autosave_request)
        return;
    Request request = *autosave_request;
    request.first = 0;
    request.last = now->frames - 1;
    const uint32_t word = camera->register_value(RecordingMemory::REG_AUTOSAVE).value_or(0);
    set_if_changed(RecordingMemory::REG_AUTOSAVE, word | 0x10000000u);
    start(request);
}

void CameraSave::rearm_after_autosave()
{
    const uint32_t word = camera->register_value(RecordingMemory::REG_AUTOSAVE).value_or(0);
    set_if_changed(RecordingMemory::REG_AUTOSAVE, word & ~0x10000000u);
    if (memory)
        memory->mark_current_saved();
    log.write({ { QStringLiteral("kind"), QStringLiteral("autosave") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QStringLiteral("done") } });
    if (Recorder* recorder = Recorder::of(camera))
        recorder->rearm_from_autosave();
}

void CameraSave::start(const Request& request)
{
    const uint32_t error = check_request(request);
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("camera_save") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("word"), hex_text(request.word) },
        { QStringLiteral("format"), static_cast<qint64>(request.format) },
        { QStringLiteral("medium"), static_cast<qint64>((request.word >> 8) & 0xF) },
        { QStringLiteral("rate"), static_cast<qint64>((request.word >> 12) & 0x3FF) },
        { QStringLiteral("xml"), (request.word & 0x02000000u) != 0 },
        { QStringLiteral("autosave"), request.autosave },
        { QStringLiteral("camera_name"), (request.word & 0x40000000u) != 0 },
        { QStringLiteral("first"), static_cast<qint64>(request.first) },
        { QStringLiteral("last"), static_cast<qint64>(request.last) }, { QStringLiteral("path"), request.path },
        { QStringLiteral("tag"), request.tag } };
    if (error != 0)
        entry.insert(QStringLiteral("error"), static_cast<qint64>(error));
    log.write(entry);
    if (error != 0) {
        set_if_changed(REG_STATE, ERROR | error);
        return;
    }
    active = request;
    saved = 0;
    set_if_changed(REG_FRAMES_SAVED, 0);
    clock.start();
    ticker.start();
    set_if_changed(REG_STATE, 0);
}

void CameraSave::tick()
{
    if (!active || fault_stall)
        return;
    const uint32_t total = active->last - active->first + 1;
    const double rate = save_frames_per_second(camera->register_value(0xE824).value_or(0));
    const double frames = std::floor(static_cast<double>(clock.elapsed()) / 1000.0 * rate / time_scale);
    uint32_t now = frames >= total ? total : static_cast<uint32_t>(std::max(0.0, frames));
    if (fault_error && now >= fault_after) {
        now = std::min(fault_after, total);
        saved = now;
        set_if_changed(REG_FRAMES_SAVED, saved);
        const uint32_t code = *std::exchange(fault_error, std::nullopt);
        end(ERROR | code);
        return;
    }
    if (now == saved && now < total)
        return;
    saved = now;
    set_if_changed(REG_STATE, static_cast<uint32_t>(uint64_t(saved) * 100u / total));
    set_if_changed(REG_FRAMES_SAVED, saved);
    if (saved >= total)
        end(IDLE);
}

void CameraSave::end(uint32_t state_word)
{
    ticker.stop();
    const Request request = *active;
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("camera_save_end") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("frames"), static_cast<qint64>(saved) },
        { QStringLiteral("path"), request.path } };
    if (state_word == IDLE) {
        entry.insert(QStringLiteral("outcome"), QStringLiteral("saved"));
        write_files(entry);
    } else {
        entry.insert(QStringLiteral("outcome"), QStringLiteral("error"));
        entry.insert(QStringLiteral("error"), static_cast<qint64>(state_word & 0x0FFFFFFFu));
    }
    active.reset();
    log.write(entry);
    set_if_changed(REG_STATE, state_word);
    if (state_word == IDLE && request.autosave && camera->register_value(REG_CAMERA_STATE) == kSaveStateAutosave)
        rearm_after_autosave();
}

void CameraSave::write_files(QJsonObject& entry)
{
    const Request& request = *active;
    const MediaTree* tree = MediaTree::of(camera);
    const std::optional<QString> folder = tree ? tree->host_path(request.path) : std::nullopt;
    if (!folder || !QDir().mkpath(*folder)) {
        entry.insert(QStringLiteral("files"), QJsonArray {});
        return;
    }
    RawGeometry geometry;
    geometry.width = std::clamp(static_cast<int>(camera->register_value(0xD300).value_or(320)), 2, 8192);
    geometry.height = std::clamp(static_cast<int>(camera->register_value(0xD304).value_or(240)), 2, 8192);
    geometry.bit_mode = camera->register_value(0xC020).value_or(0);
    geometry.sensor_code = camera->register_value(0xC064).value_or(0);
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    CaptureTiming timing;
    timing.rate_register = camera->register_value(0xE824).value_or(timing.rate_register);
    const bool older = camera->generation() == Generation::Older;
    const RecordedCapture capture(camera->identity().ip & 0xFF, request.last + 1, older, geometry, timing);
    const int quality = static_cast<int>(camera->register_value(0xC0AC).value_or(90));
    QJsonArray files;
    const auto keep = [&](const QString& name, const QByteArray& bytes) {
        QFile file(*folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return;
        files.append(QJsonObject { { QStringLiteral("name"), name },
            { QStringLiteral("sha256"),
                QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) } });
    };
    const QString extension = save_extension(request.format);
    if (is_stack_format(request.format)) {
        for (uint32_t index = request.first; index <= request.last; ++index) {
            QString error;
            const auto bytes = encode_transfer_frame(
                request.format, capture.raw_frame(index), quality, capture.stamp(index, index), &error);
            if (bytes)
                keep(QStringLiteral("%1.%2").arg(index, 7, 10, QLatin1Char('0')).arg(extension), *bytes);
        }
    } else {
        // the camera's containers are not emulated: the frames' samples in order
        QByteArray bytes;
        for (uint32_t index = request.first; index <= request.last; ++index)
            bytes += capture.raw_frame(index).sample_bytes();
        keep(QStringLiteral("save.%1").arg(extension), bytes);
    }
    entry.insert(QStringLiteral("files"), files);
}

} // namespace emu
