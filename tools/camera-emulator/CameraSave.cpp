/*
 * Runs the saves a camera makes to its own media. A request from the JSON buffer or the
 * destination register becomes a Request; start gives it a folder, checks and logs it, and
 * write_files hands the encoding and writing to the writer's thread. Both sides share a Job: tick
 * raises its allowed count as the save's rate permits and turns its written count into progress
 * registers, while the thread reports written and error. files_written or end then closes the save
 * with a log line and a state. An autosave request is kept and started when the camera enters the
 * autosave state with a recorded partition.
 */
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
#include "kx_avi_stream.h"
#include "kx_image.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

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
        // Other values are refused, so the program cannot write a percentage or a state of its
        // own. What an accepted value does is decided in register_written.
        return value == 0 || value == CameraSave::ERROR ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    }

    RegisterDecl save_row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

    // With bit 31 set the other bits are a fraction in units of 1/65536: 0x80018000 holds 0x18000
    // = 98304, which gives 1.5 frames a second. Without it the word is a whole rate, and 0 stands
    // for 200.
    double save_frames_per_second(uint32_t rate)
    {
        if (rate & 0x80000000u)
            return static_cast<double>(rate & 0x7FFFFFFFu) / 65536.0;
        return rate > 0 ? static_cast<double>(rate) : 200.0;
    }

    // These formats give one file per frame in a folder; the others put the whole range into a
    // single file. The writing and the listing both branch on this.
    bool is_stack_format(uint32_t format)
    {
        return format == FORMAT_JPEG || format == FORMAT_BMP || format == FORMAT_TIFF || format == FORMAT_DNG
            || format == FORMAT_RAW_TIFF;
    }

    // Numbers without a case get "bin". listing_codec falls back to this function in capitals, so
    // a format of 6 reads CAP there.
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

    constexpr uint32_t kSaveEio = 5;
    constexpr uint32_t FORMAT_AVI = 5;
    constexpr uint32_t FORMAT_MP4 = 8;

    // The codec word of the listing for a save's output.
    QString listing_codec(uint32_t format)
    {
        switch (format) {
        case FORMAT_JPEG: return QStringLiteral("JPEG");
        case FORMAT_BMP: return QStringLiteral("BMP");
        case FORMAT_TIFF:
        case FORMAT_RAW_TIFF: return QStringLiteral("TIFF");
        case FORMAT_DNG: return QStringLiteral("DNG");
        case FORMAT_AVI: return QStringLiteral("AVI");
        case FORMAT_MP4: return QStringLiteral("MP4");
        default: return save_extension(format).toUpper();
        }
    }

    // The errno of a file that failed (EIO when the cause is not known).
    uint32_t file_errno(const QFile& file)
    {
        // Qt reports a kind of error and not the errno itself, so the number is the nearest match:
        // a resource error reads as a full medium, and a plain write error falls to EIO.
        switch (file.error()) {
        case QFileDevice::ResourceError: return ENOSPC;
        case QFileDevice::PermissionsError: return EACCES;
        default: return kSaveEio;
        }
    }

    // A name part the medium's file system takes: no separators or reserved characters.
    QString file_name_part(QString text)
    {
        // Works on its own copy of the text. " run 3/4: left " becomes "run 3_4_ left". A text of
        // spaces alone comes back empty, and write_files drops such a part from the name.
        for (QChar& c : text)
            if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
                c = QLatin1Char('_');
        return text.trimmed();
    }

    // <stem>_<NNNNNN>.<extension> with the first counter no file of that stem (the output or its
    // metadata files) takes.
    QString free_file_name(const QString& directory, const QString& stem, const QString& extension)
    {
        const QDir folder(directory);
        // For the stem kx with kx_000000.txt in the folder, the first free name is kx_000001 with
        // the extension, even if kx_000000.avi itself is not there. Once all million counters are
        // taken, the name goes without one.
        for (uint32_t counter = 0; counter < 1000000; ++counter) {
            const QString candidate = QStringLiteral("%1_%2").arg(stem).arg(counter, 6, 10, QLatin1Char('0'));
            bool taken = folder.exists(candidate);
            // The empty entry stands for the extension asked for, so that formats missing from the
            // list, such as cap, are looked for as well.
            for (const char* other : { "", "txt", "cfg", "xml", "pm", "avi", "mp4", "duz" })
                taken = taken || folder.exists(candidate + QLatin1Char('.') + (*other ? QLatin1StringView(other) : extension));
            if (!taken)
                return candidate + QLatin1Char('.') + extension;
        }
        return stem + QLatin1Char('.') + extension;
    }

    std::optional<QString> file_sha256(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // The hash reads the file through the device piece by piece, so a long video need not fit
        // into memory.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!hash.addData(&file))
            return std::nullopt;
        return QString::fromLatin1(hash.result().toHex());
    }

    // An AVI of the frames first..last as JPEG (codec 2: bitmaps) at `rate` frames a second (25
    // when 0), written a frame at a time as `wait_turn` allows; `written` counts the frames in the
    // file. 0, or the errno that ended it.
    uint32_t write_avi(const QString& path, const RecordedCapture& capture, uint32_t first, uint32_t last, uint32_t codec,
        uint32_t rate, int quality, std::atomic<uint32_t>& written, const std::function<bool(uint32_t)>& wait_turn,
        const std::function<void(qint64)>& hold)
    {
        // Both ends belong to the range, so first 10 and last 19 are 10 frames. The first frame is
        // made once more below, only for its width and height, which the stream wants before any
        // frame is added.
        const uint32_t total = last - first + 1;
        const bool bitmaps = codec == 2;
        TVK_AVI::KxVideoAVIStream stream;
        const RawFrame sample = capture.raw_frame(first);
        if (stream.PrepareForWriting(path.toStdString(), rate > 0 ? rate : 25, static_cast<uint32_t>(sample.width()),
                static_cast<uint32_t>(sample.height()), total)
            != TVK_VIDEO::STREAM_READY)
            return stream.GetIoError() > 0 ? static_cast<uint32_t>(stream.GetIoError()) : kSaveEio;
        uint32_t failed = 0;
        // wait_turn returns false on a cancel, which ends the loop with failed still 0; the caller
        // looks at the cancelled flag itself.
        for (uint32_t offset = 0; offset < total && wait_turn(offset); ++offset) {
            const uint32_t index = first + offset;
            QString error;
            const auto bytes = encode_transfer_frame(bitmaps ? FORMAT_BMP : FORMAT_JPEG, capture.raw_frame(index), quality,
                capture.stamp(index, index), &error);
            if (!bytes) {
                failed = kSaveEio;
                break;
            }
            hold(bytes->size());
            std::shared_ptr<TVK_VIDEO::KxImage> image
                = TVK_VIDEO::KxImage::CreateImage(bitmaps ? TVK_VIDEO::KX_BMP_IMAGE : TVK_VIDEO::KX_JPEG_IMAGE);
            image->AttachImagePkg(TVK_VIDEO::KxImagePkg::CreateImagePkg(
                std::make_unique<std::vector<uint8_t>>(bytes->cbegin(), bytes->cend())));
            const TVK_VIDEO::STREAM_STATUS status = stream.AddVideoFrame(image);
            // A frame counts only when the status, the I/O error and the frame number all agree.
            // The stream numbers its frames from 1, so offset 0 must report 1.
            if ((status != TVK_VIDEO::STREAM_READY && status != TVK_VIDEO::STREAM_COMPLETED) || stream.GetIoError() > 0
                || stream.GetLastFrameAdded() != offset + 1) {
                failed = stream.GetIoError() > 0 ? static_cast<uint32_t>(stream.GetIoError()) : kSaveEio;
                break;
            }
            // Set only after the stream has taken the frame, because tick shows this number to the
            // program as progress.
            written = offset + 1;
        }
        // a cancelled save leaves a file of the frames written so far
        stream.CloseStream();
        // Closing still writes to the file and can fail by itself; an error found earlier is kept,
        // as it is the cause.
        if (!failed && stream.GetIoError() > 0)
            failed = static_cast<uint32_t>(stream.GetIoError());
        return failed;
    }

} // namespace

// The count of saved frames is read-only for the program, and the save changes it through
// set_if_changed. The state register is the one row with a write hook.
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

// A time scale of 0 or less counts as 1, because tick divides by it. The writer is named after the
// last section of the camera's address, which tells the writers of several cameras apart.
CameraSave::CameraSave(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale)
    : QObject(camera)
    , camera(camera)
    , memory(memory)
    , log(log)
    , time_scale(time_scale > 0.0 ? time_scale : 1.0)
    , writer(QStringLiteral("save %1").arg(camera->address().toString().section(QLatin1Char('.'), -1)), this)
{
    setObjectName(QStringLiteral("camera_save"));
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, &CameraSave::tick);
    // Queued: a request starts after its acknowledge.
    connect(camera, &EmulatedCamera::register_written, this, &CameraSave::register_written, Qt::QueuedConnection);
    // Queued too, so that an autosave starts from the event loop and not in the middle of the code
    // that changed the camera's state.
    connect(camera, &EmulatedCamera::event_raised, this, &CameraSave::event_raised, Qt::QueuedConnection);
    // Called directly, as the returned status is the answer to the write. json_written therefore
    // puts off the start of the save itself.
    camera->set_memory_writer(REG_JSON, [this](const QByteArray& data) { return json_written(data); });
}

CameraSave::~CameraSave()
{
    // files still being written stop at the next frame; the writer's thread then ends
    stop_writing();
}

CameraSave* CameraSave::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraSave*>(QStringLiteral("camera_save"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool CameraSave::set_fault(const QJsonObject& fault, QString* error)
{
    // A stall is looked at first, so an error given with it is ignored. Nothing in this code takes
    // a stall back, while an error is used up by the save it ends.
    if (fault.value(QLatin1StringView("stall")).toBool(false)) {
        fault_stall = true;
        return true;
    }
    const auto code = json_u32(fault.value(QLatin1StringView("error")));
    // The code shares the state register with the ERROR bit, and end masks the word with
    // 0x0FFFFFFF to get it back. A larger code would run into the upper bits, and 0 would look
    // like no error.
    if (!code || *code == 0 || *code > 0x0FFFFFFF) {
        *error = QStringLiteral("camera_save_fault needs \"error\" (an errno) or \"stall\"");
        return false;
    }
    fault_error = *code;
    // Without after_frames the next save fails at 0 frames, before anything is written.
    fault_after = json_u32(fault.value(QLatin1StringView("after_frames"))).value_or(0);
    return true;
}

void CameraSave::set_if_changed(uint32_t address, uint32_t value)
{
    // change_register sends an event, so a value that is already there is left alone. A register
    // without a value compares unequal and is set.
    if (camera->register_value(address) != value)
        camera->change_register(address, value);
}

// An empty result means that the medium is not there; check_request turns it into ENODEV.
QString camera_medium_folder(const EmulatedCamera& camera, uint32_t medium)
{
    if (camera.generation() == Generation::Older) {
        // 0xC068: SD card bit 0, SSD bit 1, USB drive bit 2, as the medium nibble
        const uint32_t bits = camera.register_value(REG_MEDIA_STATUS).value_or(0);
        const char* names[] = { "/media/sdcard", "/media/ssd", "/media/usb" };
        // With a status of 5, medium 1 gives the SD card and medium 4 the USB drive, while medium
        // 2 finds its bit clear and gives nothing. A nibble with two bits, such as 3, equals no
        // single bit and gives nothing either.
        for (int i = 0; i < 3; ++i)
            if (medium == (1u << i) && (bits & medium))
                return QLatin1StringView(names[i]);
        return {};
    }
    const char* key = medium == 1 ? "sdcard" : medium == 2 ? "nvme" : medium == 4 ? "usb" : nullptr;
    if (!key)
        return {};
    // The first device of that kind with a mount folder is taken; one listed without a folder is
    // passed over.
    for (const QJsonValue& device : camera.media_devices().value(QLatin1StringView(key)).toArray()) {
        const QString folder = device.toObject().value(QLatin1StringView("mountdir")).toString();
        if (!folder.isEmpty())
            return folder;
    }
    return {};
}

// Returns 0 or the errno the save is refused with. The medium is looked at first, so a request
// with several faults reports the missing medium. Equal ends are valid and mean one frame.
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
    // While a save runs, each write of the buffer gets access denied, even one that does not
    // parse; the running save and the stored text stay as they are.
    if (active)
        return kSaveAccessDenied;
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return Z::GEV_STATUS_INVALID_PARAMETER;
    const QJsonObject json = document.object();
    // Handled before the key check below, because a recovery request does not have to carry the
    // keys of a save.
    if (json.contains(QLatin1StringView("write_buffers"))) {
        // the long record's recovery after an underflow
        LongRecord* long_record = LongRecord::of(camera);
        return long_record ? long_record->recovery_requested() : Z::GEV_STATUS_INVALID_PARAMETER;
    }
    // A missing key refuses the whole request. The tag is not in the list: without it the text is
    // empty and the output goes by a default name.
    for (const char* key : { "dstpath", "frame_start", "frame_end", "frame_count", "format", "avi_codec", "dst_info",
             "save_metadata_cfg", "save_pfmd" })
        if (!json.contains(QLatin1StringView(key)))
            return Z::GEV_STATUS_INVALID_PARAMETER;
    Request request;
    // dst_info is the same packed word that older cameras take through the destination register,
    // so both kinds of request go through the same code from here on.
    request.word = static_cast<uint32_t>(json.value(QLatin1StringView("dst_info")).toInteger());
    request.format = static_cast<uint32_t>(json.value(QLatin1StringView("format")).toInteger());
    request.first = static_cast<uint32_t>(json.value(QLatin1StringView("frame_start")).toInteger());
    request.last = static_cast<uint32_t>(json.value(QLatin1StringView("frame_end")).toInteger());
    request.path = json.value(QLatin1StringView("dstpath")).toString();
    request.tag = json.value(QLatin1StringView("tag")).toString();
    request.codec = static_cast<uint32_t>(json.value(QLatin1StringView("avi_codec")).toInteger());
    request.autosave = (request.word & 0x04000000u) != 0;
    // Stored only now, so a refused text does not replace the last accepted one.
    camera->set_memory_content(REG_JSON, data);
    // In a long record this only names where the recordings go. Without a LongRecord object the
    // request goes on as a normal autosave.
    if (request.autosave && request.format == LongRecord::CAP_STACK_FORMAT && long_record_on(*camera)) {
        // long record: the destination of the recordings, nothing to save yet
        if (LongRecord* long_record = LongRecord::of(camera)) {
            long_record->set_destination(request.path);
            return Z::GEV_STATUS_SUCCESS;
        }
    }
    // Started after the acknowledge, as a register request is.
    QTimer::singleShot(0, this, [this, request] {
        // The request is kept for the partitions to come. If the camera is already in the autosave
        // state, no event will announce that state again, so the save starts here; otherwise
        // event_raised starts it.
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

// Builds a request from the destination word and the registers around it, where a newer camera
// gets one JSON text. The word for an autosave to the PC is handled before the generation check,
// so it cancels a kept autosave request on both generations.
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
    // Bit 31 asks for raw frames and overrules the format register.
    if (word & 0x80000000u)
        request.format = FORMAT_RAW_TIFF;
    request.first = camera->register_value(0xC2B4).value_or(0);
    request.last = camera->register_value(0xC2B8).value_or(0);
    if (word & 0x20000000u) {
        const QByteArray tag = camera->memory_content(REG_TAG).value_or(QByteArray());
        // The tag buffer has a fixed size, so the text ends at the first zero byte, or at the end
        // of the buffer when there is none.
        request.tag = QString::fromUtf8(tag.left(tag.indexOf('\0') < 0 ? tag.size() : tag.indexOf('\0')));
    }
    // the medium itself: the camera chooses the folder (placed)
    request.path = camera_medium_folder(*camera, (word >> 8) & 0xF);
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
            // The write hook lets only 0 and the ERROR word through, so whatever is not 0 here is
            // an acknowledgement.
            QJsonObject entry { { QStringLiteral("outcome"), value == 0 ? QStringLiteral("cancelled")
                                                                            : QStringLiteral("acknowledged") } };
            active.reset();
            ticker.stop();
            // This drops the job as well, so when the thread finishes, files_written finds another
            // job or none and does not log a second end.
            stop_writing();
            entry.insert(QStringLiteral("kind"), QStringLiteral("camera_save_end"));
            entry.insert(QStringLiteral("camera"), camera->address().toString());
            entry.insert(QStringLiteral("frames"), static_cast<qint64>(saved));
            log.write(entry);
        }
        // The program's write has left 0 or the ERROR word in the register, so the idle state is
        // put back even when no save was running.
        set_if_changed(REG_STATE, IDLE);
        break;
    case REG_DESTINATION:
        older_request(value);
        break;
    case REG_UPDATE_METADATA:
        if (value == 1) {
            // the partition's range for the program's autosave cycle
            const std::optional<Partition> now = memory ? memory->current() : std::nullopt;
            // A partition of 500 frames gives the clip range 0 to 499. Without a partition the
            // range, the frame count and the trigger frame all become 0.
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
            // Reached only with bit 31 of the autosave register set, no long record, and a current
            // partition not yet marked, so one already counted is not marked or logged again.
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
    // A save that is running is not displaced by the state event.
    if (address == REG_CAMERA_STATE && value == kSaveStateAutosave && autosave_request && !active)
        start_autosave_save();
}

void CameraSave::start_autosave_save()
{
    const std::optional<Partition> now = memory ? memory->current() : std::nullopt;
    // An empty partition starts nothing; it would also make frames - 1 below wrap around.
    if (!now || now->frames == 0 || !autosave_request)
        return;
    // A copy, so that fitting the range to this partition does not shorten the kept request for
    // the next, perhaps longer one.
    Request request = *autosave_request;
    // The range the program named, within the partition.
    if (camera->generation() == Generation::Older) {
        // Read again at each start, since the program may have written another range after it made
        // the request.
        request.first = camera->register_value(0xC2B4).value_or(0);
        request.last = camera->register_value(0xC2B8).value_or(0);
    }
    // last is limited first, because first is then limited to it. In a partition of 300 frames,
    // 100 to 999 becomes 100 to 299, and 400 to 999 becomes the single frame 299.
    request.last = std::min(request.last, now->frames - 1);
    request.first = std::min(request.first, request.last);
    const uint32_t word = camera->register_value(RecordingMemory::REG_AUTOSAVE).value_or(0);
    // Bit 28 marks the save in the autosave register; rearm_after_autosave clears it when the
    // files are whole.
    set_if_changed(RecordingMemory::REG_AUTOSAVE, word | 0x10000000u);
    start(request);
}

// Runs after a successful autosave. The partition is marked before the recorder re-arms, because
// the mark goes to whichever partition is current and the recorder may move on to another.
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

CameraSave::Request CameraSave::placed(Request request)
{
    QString medium = request.path;
    // Trailing slashes go, so that the path compares equal to the medium's own; a lone slash is
    // kept.
    while (medium.size() > 1 && medium.endsWith(QLatin1Char('/')))
        medium.chop(1);
    const MediaTree* tree = MediaTree::of(camera);
    // Only a path that is the medium itself gets a folder chosen here. A path further down is used
    // just as the program gave it.
    if (!tree || medium.isEmpty() || tree->device_of(medium) != medium)
        return request;
    // This flag also makes write_files prepare a listing entry for the output.
    request.own_folder = true;
    // Videos share one folder, and the counter in the file name keeps them apart.
    if (request.format == FORMAT_AVI || request.format == FORMAT_MP4) {
        request.path = medium + QLatin1Char('/') + QLatin1StringView(MediaTree::VIDEOS_FOLDER);
        return request;
    }
    // a folder of its own: the first number no folder of that name takes
    const QString stem = request.tag.isEmpty() ? QStringLiteral("save") : file_name_part(request.tag);
    const QString stacks = medium + QLatin1Char('/') + QLatin1StringView(MediaTree::STACKS_FOLDER) + QLatin1Char('/');
    for (int tries = 0; tries < 10000; ++tries) {
        // The counter runs from 1 to 9999 and then starts at 1 again, as 9999 % 9999 + 1 is 1. It
        // goes on from the last save: after 4, the tag run gives run0005 if that folder is free.
        // The 10000 tries cover each number.
        folder_counter = folder_counter % 9999 + 1;
        request.path = stacks + stem + QStringLiteral("%1").arg(folder_counter, 4, 10, QLatin1Char('0'));
        const std::optional<QString> host = tree->host_path(request.path);
        if (host && !QFileInfo::exists(*host))
            break;
    }
    return request;
}

// The folder is chosen before the check, so the log shows the final path even for a refused
// request, and a refused one can use up a folder number.
void CameraSave::start(const Request& asked)
{
    const Request request = placed(asked);
    const uint32_t error = check_request(request);
    // In the word, bits 8 to 11 are the medium, bits 12 to 21 the playback rate, and the upper
    // bits are flags. 0x44019200 reads as medium 2, rate 0x19 = 25, autosave (0x04000000) and the
    // camera's name in the file name (0x40000000).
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
        // A missing medium gives ERROR | 19, which is 0x40000013. No save becomes active, so there
        // is no end line for it.
        set_if_changed(REG_STATE, ERROR | error);
        return;
    }
    // a save taking the place of one still writing its files ends that writing
    stop_writing();
    // Set before write_files, which reads the request from here and adds the listing to it.
    active = request;
    saved = 0;
    set_if_changed(REG_FRAMES_SAVED, 0);
    clock.start();
    ticker.start();
    // A state of 0 means 0 percent done here, which is different from IDLE.
    set_if_changed(REG_STATE, 0);
    write_files();
}

void CameraSave::stop_writing()
{
    // Only this object's hold on the job is given up. The thread has its own shared pointer, so
    // the flag stays valid until the thread has seen it.
    if (job)
        std::exchange(job, nullptr)->cancelled = true;
}

void CameraSave::tick()
{
    if (!active || !job)
        return;
    const uint32_t total = active->last - active->first + 1;
    // The pace: the writer has at most as many frames written as the save's rate allows by now.
    if (!fault_stall) {
        const double rate = save_frames_per_second(camera->register_value(0xE824).value_or(0));
        // After 500 ms at 200 frames a second, 0.5 * 200 = 100 frames are allowed; with a time
        // scale of 2 it is 50.
        const double frames = std::floor(static_cast<double>(clock.elapsed()) / 1000.0 * rate / time_scale);
        // The comparison comes before the cast, so a very large count never has to fit into 32
        // bits.
        uint32_t allowed = frames >= total ? total : static_cast<uint32_t>(std::max(0.0, frames));
        // The writer is held at the frame where the fault is due, so no more files appear than the
        // error reports.
        if (fault_error && fault_after < total)
            allowed = std::min(allowed, fault_after);
        // The allowance only grows. If the rate register is lowered during a save, the writer
        // waits until the time has caught up.
        if (allowed > job->allowed)
            job->allowed = allowed;
    }
    // The progress: what is on the medium.
    const uint32_t written = std::min(job->written.load(), total);
    // Comes before the test for new progress: a fault after 0 frames has written equal to saved
    // and would never be reached below it.
    if (fault_error && fault_after < total && written >= fault_after) {
        saved = fault_after;
        set_if_changed(REG_FRAMES_SAVED, saved);
        // Taking the code out uses the fault up, so the next save runs normally.
        const uint32_t code = *std::exchange(fault_error, std::nullopt);
        end(ERROR | code);
        return;
    }
    if (written == saved)
        return;
    saved = written;
    // Rounded down, so 3 of 8 frames show 37. The product is made in 64 bits, since 50 million
    // frames times 100 no longer fits into 32.
    set_if_changed(REG_STATE, static_cast<uint32_t>(uint64_t(saved) * 100u / total));
    set_if_changed(REG_FRAMES_SAVED, saved);
}

// Ends an active save with an error; the caller has already brought the saved count up to date.
// The save must still be active, as its request is copied before it is cleared.
void CameraSave::end(uint32_t state_word)
{
    ticker.stop();
    stop_writing();
    const Request request = *active;
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("camera_save_end") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("frames"), static_cast<qint64>(saved) },
        { QStringLiteral("path"), request.path }, { QStringLiteral("outcome"), QStringLiteral("error") },
        { QStringLiteral("error"), static_cast<qint64>(state_word & 0x0FFFFFFFu) } };
    // Cleared before the state changes, so whoever reacts to the error state finds no save
    // running.
    active.reset();
    log.write(entry);
    set_if_changed(REG_STATE, state_word);
}

void CameraSave::files_written(const std::shared_ptr<Job>& finished, const QJsonArray& files)
{
    if (finished != job || !active)
        return; // cancelled, or taken over by another save: that one reported its end
    const Request request = *active;
    const uint32_t total = request.last - request.first + 1;
    // A real error of the writer goes before an injected one, which then stays for a later save.
    if (const uint32_t error = finished->error.load()) {
        saved = std::min(finished->written.load(), total);
        set_if_changed(REG_FRAMES_SAVED, saved);
        end(ERROR | error);
        return;
    }
    // Takes the case tick leaves alone: a fault after exactly as many frames as the save has,
    // which fails it once all files are written. A larger after_frames does not touch this save.
    if (fault_error && fault_after <= total) {
        saved = std::min(fault_after, total);
        set_if_changed(REG_FRAMES_SAVED, saved);
        end(ERROR | *std::exchange(fault_error, std::nullopt));
        return;
    }
    ticker.stop();
    // The job is dropped without being cancelled, as its thread has finished the work.
    job.reset();
    saved = total;
    if (!active->listing.isEmpty()) {
        // listed as the camera's own recording: the stack's folder, or the video file
        const QString listed = is_stack_format(request.format) || files.isEmpty()
            ? request.path
            : request.path + QLatin1Char('/') + files.first().toObject().value(QLatin1StringView("name")).toString();
        if (MediaTree* tree = MediaTree::of(camera))
            tree->describe(listed, active->listing);
    }
    set_if_changed(REG_STATE, 100);
    set_if_changed(REG_FRAMES_SAVED, saved);
    // The program sees 100 first and IDLE last. The save is cleared in between, so a request sent
    // in answer to IDLE is not refused as busy.
    active.reset();
    log.write({ { QStringLiteral("kind"), QStringLiteral("camera_save_end") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("frames"), static_cast<qint64>(saved) },
        { QStringLiteral("path"), request.path }, { QStringLiteral("outcome"), QStringLiteral("saved") },
        { QStringLiteral("files"), files } });
    set_if_changed(REG_STATE, IDLE);
    // If the camera has left the autosave state in the meantime, its recorder is not re-armed from
    // here.
    if (request.autosave && camera->register_value(REG_CAMERA_STATE) == kSaveStateAutosave)
        rearm_after_autosave();
}
// Each step is trimmed, so a name made of spaces counts as missing and the next one is tried: the
// buffer, the configured user name, the model. The result can still be empty, and write_files then
// leaves it out.
QString CameraSave::camera_name() const
{
    // the name the program gave the camera (its user-defined name buffer), else its own
    const QByteArray bytes = camera->memory_content(REG_USER_NAME).value_or(QByteArray());
    const qsizetype end = bytes.indexOf('\0');
    QString name = QString::fromUtf8(end < 0 ? bytes : bytes.left(end)).trimmed();
    if (name.isEmpty())
        name = camera->identity().user_name.trimmed();
    if (name.isEmpty())
        name = camera->identity().model.trimmed();
    return name;
}

// Reads all that the save needs from the camera before the work is posted. The thread gets copies
// and does not touch the camera's registers, so later writes do not alter a save under way.
void CameraSave::write_files()
{
    const Request request = *active;
    auto shared = std::make_shared<Job>();
    job = shared;
    const MediaTree* tree = MediaTree::of(camera);
    const std::optional<QString> folder = tree ? tree->host_path(request.path) : std::nullopt;
    RawGeometry geometry;
    // Missing registers count as 320 by 240, and sizes outside 2 to 8192 are brought to the nearer
    // limit before frames are made from them.
    geometry.width = std::clamp(static_cast<int>(camera->register_value(0xD300).value_or(320)), 2, 8192);
    geometry.height = std::clamp(static_cast<int>(camera->register_value(0xD304).value_or(240)), 2, 8192);
    geometry.bit_mode = camera->register_value(0xC020).value_or(0);
    geometry.sensor_code = camera->register_value(0xC064).value_or(0);
    // The low byte of the sensor code is a letter, and C marks a sensor with a colour pattern.
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    CaptureTiming timing;
    timing.rate_register = camera->register_value(0xE824).value_or(timing.rate_register);
    const bool older = camera->generation() == Generation::Older;
    const uint32_t seed = camera->identity().ip & 0xFF;
    const int quality = static_cast<int>(camera->register_value(0xC0AC).value_or(90));
    const uint32_t playback_rate = (request.word >> 12) & 0x3FF;
    // the output names: the camera's name and the tag as the word asks for them
    QStringList parts;
    if (request.word & 0x40000000u)
        parts << file_name_part(camera_name());
    if (!request.tag.isEmpty())
        parts << file_name_part(request.tag);
    parts.removeAll(QString());
    // The name Cam A and the tag t1 give Cam A_t1, to which free_file_name adds its counter.
    // Stacks do not use the stem; their files are named by frame.
    const QString stem = parts.isEmpty() ? QStringLiteral("kx") : parts.join(QLatin1Char('_'));
    // Without a folder on the host this is empty, and the job below then ends with EIO.
    const QString directory = folder.value_or(QString());
    // Only prepared here. files_written passes it to the media tree, so a cancelled or failed save
    // is not listed.
    if (request.own_folder && (is_stack_format(request.format) || request.format == FORMAT_AVI || request.format == FORMAT_MP4)) {
        // what the listing tells of the stack or video once it is whole
        active->listing = QJsonObject { { QStringLiteral("width"), QString::number(geometry.width) },
            { QStringLiteral("height"), QString::number(geometry.height) },
            { QStringLiteral("bit_mode"), QString::number(RawGeometry::bits_of_mode(geometry.bit_mode)) },
            { QStringLiteral("frame_count"), QString::number(uint64_t(request.last) - request.first + 1) },
            { QStringLiteral("fps"), QString::number(save_frames_per_second(timing.rate_register)) },
            { QStringLiteral("codec"), listing_codec(request.format) },
            { QStringLiteral("metafile_count"), QStringLiteral("0") },
            { QStringLiteral("raw"), request.format == FORMAT_RAW_TIFF ? QStringLiteral("1") : QStringLiteral("0") },
            { QStringLiteral("start_frame"), QString::number(request.first) },
            { QStringLiteral("end_frame"), QString::number(request.last) }, { QStringLiteral("comment"), request.tag } };
    }
    // A local copy of the pointer, so the work captures the shared counter and not this object,
    // which may go while the thread still writes.
    std::shared_ptr<std::atomic<qint64>> peak = peak_held;
    auto files = std::make_shared<QJsonArray>();
    writer.post(
        [=] {
            Job& state = *shared;
            if (directory.isEmpty() || !QDir().mkpath(directory)) {
                state.error = kSaveEio;
                return;
            }
            // The frame count is last + 1, as frames are addressed by their index in the recording
            // and not by their offset in the save.
            const RecordedCapture capture(seed, request.last + 1, older, geometry, timing);
            const uint32_t total = request.last - request.first + 1;
            // the frame at `offset` once the pace allows it; false when the save was cancelled
            const auto wait_turn = [&](uint32_t offset) {
                // allowed is a count and offset starts at 0, so an allowance of 3 lets offsets 0,
                // 1 and 2 through. The flag is read again after the wait, since a cancel can come
                // together with the allowance.
                while (state.allowed.load() <= offset) {
                    if (state.cancelled)
                        return false;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                return !state.cancelled.load();
            };
            const auto hold = [&](qint64 bytes) {
                // Keeps the largest encoded frame seen. When the exchange fails, seen holds the
                // newer value, and the loop ends if that one is already as large.
                qint64 seen = peak->load();
                while (bytes > seen && !peak->compare_exchange_weak(seen, bytes)) { }
            };
            const QString extension = save_extension(request.format);
            if (is_stack_format(request.format)) {
                for (uint32_t offset = 0; offset < total && wait_turn(offset); ++offset) {
                    const uint32_t index = request.first + offset;
                    QString error;
                    const auto bytes = encode_transfer_frame(
                        request.format, capture.raw_frame(index), quality, capture.stamp(index, index), &error);
                    if (!bytes) {
                        state.error = kSaveEio;
                        return;
                    }
                    hold(bytes->size());
                    // The number is the index in the recording: frame 42 of a JPEG save is
                    // 0000042.jpg, even when the save starts there.
                    const QString name = QStringLiteral("%1.%2").arg(index, 7, 10, QLatin1Char('0')).arg(extension);
                    QFile file(directory + QLatin1Char('/') + name);
                    // Flushed so that an error of the last bytes shows now, before the frame is
                    // counted as written.
                    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.flush()) {
                        state.error = file_errno(file);
                        return;
                    }
                    files->append(QJsonObject { { QStringLiteral("name"), name },
                        { QStringLiteral("sha256"),
                            QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex()) } });
                    state.written = offset + 1;
                }
                // A cancelled stack comes here too. Its files stay on the medium, and
                // files_written ignores the result.
                return;
            }
            // Looked for after mkpath and in the thread, just before the file is made, so the
            // output of an earlier save is already counted.
            const QString name = free_file_name(directory, stem, extension);
            const QString path = directory + QLatin1Char('/') + name;
            uint32_t failed = 0;
            if (request.format == FORMAT_AVI) {
                failed = write_avi(path, capture, request.first, request.last, request.codec, playback_rate, quality,
                    state.written, wait_turn, hold);
            } else {
                // the camera's other containers are not emulated: the frames' samples in order
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly))
                    failed = file_errno(file);
                for (uint32_t offset = 0; !failed && offset < total && wait_turn(offset); ++offset) {
                    const QByteArray bytes = capture.raw_frame(request.first + offset).sample_bytes();
                    hold(bytes.size());
                    if (file.write(bytes) != bytes.size() || !file.flush())
                        failed = file_errno(file);
                    else
                        state.written = offset + 1;
                }
            }
            if (failed) {
                state.error = failed;
                return;
            }
            // A cancelled file stays with the frames it has, but gets no checksum and no entry.
            if (state.cancelled)
                return;
            // Hashed from the finished file, because it was written frame by frame and its whole
            // content was never in memory. A file that cannot be read back fails the save.
            if (const std::optional<QString> digest = file_sha256(path))
                files->append(QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("sha256"), *digest } });
            else
                state.error = kSaveEio;
        },
        [this, shared, files] { files_written(shared, *files); });
}

} // namespace emu

#include "moc_CameraSave.cpp"
