// Range saving from the CAP, long-record and raw-drive windows.

#include "PlaybackRawSave.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "KxMetaMap.h"
#include "KxSaver.h"
#include "Logger.h"
#include "LongWorkPool.h"
#include "PlaybackCap.h"
#include "PlaybackMDI.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackWindowHost.h"
#include "SaveDialog.h"
#include "SourceText.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kxRawFile.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
#include <cstring>

namespace {

// Saves a range of frames in two stages. On the GUI thread, doImageSave asks for the options,
// gathers what the save needs into a job and starts SaveImages on a worker pool. SaveImages reads
// the frames one at a time, converts them where the output needs it and hands them to the window's
// saver, then waits for a video writer to catch up and writes the metadata of the frames that the
// output holds. Both sides share the saver under saverMutex, and save_cancel asks the task to
// stop. The result returns through the saveImagesComplete signal.
constexpr auto kSaveErrorTitle = QT_TRANSLATE_NOOP("PlaybackMDI", "Error Saving File");

void showSaveError(QWidget* parent, const QString& text)
{
    // The title constant is merely marked for translation, so it is looked up here, when the box
    // is built.
    auto* box = new QMessageBox(QMessageBox::Warning,
        QCoreApplication::translate("PlaybackMDI", kSaveErrorTitle), text, QMessageBox::Ok, parent);
    // open() returns at once, so the box can't live on the stack; it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("PlaybackSaveError"));
    box->open();
}

constexpr uint32_t sensorCode(const char (&text)[5])
{
    // The first character lands in the lowest byte: "M12X" becomes 0x5832314D. Going through
    // uint8_t avoids sign extension, and the array size admits nothing but four-character
    // literals.
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16
        | uint32_t(uint8_t(text[3])) << 24;
}

bool monoSensor(uint32_t code)
{
    // Only exact matches count; any other code, including 0, is handled as not mono.
    for (uint32_t mono : {sensorCode("M06X"), sensorCode("MH3X"), sensorCode("MH9X"), sensorCode("M12X"),
             sensorCode("M31L"), sensorCode("M5LA")})
        if (code == mono)
            return true;
    return false;
}

} // namespace

// Shortens a comment to at most the given number of UTF-8 bytes without leaving half a character
// at the end.
QByteArray PlaybackRawSave::cutComment(const QString& comment, int bytes)
{
    QByteArray utf8 = comment.toUtf8();
    if (utf8.size() <= bytes)
        return utf8;
    qsizetype cut = bytes;
    // Back to the first byte of the character that the limit would split.
    while (cut > 0 && (uint8_t(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return utf8.left(cut);
}

// Picks the codec to request from the reader and whether to force 8-bit mono. SaveImages treats 9
// as "no choice" and prefers primary over fallback.
PlaybackRawSave::CodecChoice PlaybackRawSave::chooseCodec(const KX_SAVER::SAVE_PARAMS& p, bool cap_window,
    uint32_t sensor_type, uint8_t bit_mode)
{
    CodecChoice c;
    auto mono = [&](int choice) {
        // A burned-in overlay or a sensor outside the mono list leaves the choice untouched, so
        // those frames take the converting path.
        if (p.burn_overlay || !monoSensor(sensor_type))
            return;
        c.fallback = choice;
        // True for bit modes 3 to 15 and above 20: mode 10 forces 8-bit mono, modes 2 and 18 do
        // not.
        c.force8BitMono = bit_mode > 2 && !(bit_mode >= 16 && bit_mode <= 20);
    };
    switch (p.stream_type) {
    case KX_SAVER::BMP_STACK:
        mono(4);
        break;
    case KX_SAVER::TIF_STACK:
        mono(7);
        break;
    case KX_SAVER::AVI:
        // For AVI the mono shortcut applies only when the frames go into the stream as BMP.
        if (p.image_output_type == KX_SAVER::BMP)
            mono(4);
        break;
    case KX_SAVER::TIF_RAW_STACK:
        c.primary = 7;
        break;
    case KX_SAVER::DNG_STACK:
        c.primary = 5;
        break;
    case KX_SAVER::DUZ_PACKED:
        if (cap_window)
            c.primary = 7;
        break;
    default:
        break;
    }
    return c;
}

// ---- GUI thread ---------------------------------------------------------------------------------

void PlaybackRawSave::doImageSave(PlaybackMDI& w, bool cap_window, const char* who,
    const std::function<bool(RawSaveJob&)>& fill)
{
    KX_LOG_DEBUG() << who;
    if (!w.pbMetaInfoPtr) {
        KX_LOG_DEBUG() << who << (cap_window ? "No metadata pointer!" : "No Playback Metadata Information pointer!");
        return;
    }
    if (!w.review_controls) {
        KX_LOG_DEBUG() << who << "No review_controls pointer!";
        return;
    }
    // The window has one saver, one cancel flag and one future; a second save would replace the
    // saver while the first task is using it.
    if (w.save_future.isRunning()) {
        KX_LOG_DEBUG() << who << "A save is running.";
        return;
    }
    if (cap_window && w.play_timer && w.play_timer->isActive()) {
        const QString text = PlaybackMDI::tr("Unable to save during playback");
        QMessageBox::warning(
            &w, QCoreApplication::translate("PlaybackMDI", kSaveErrorTitle), text, QMessageBox::Ok);
        return;
    }
    PlaybackMetaInfo* meta = w.pbMetaInfoPtr;
    w.save_dialog = std::make_shared<SaveDialog>(0, &w);
    SaveDialog& dialog = *w.save_dialog;
    dialog.sensor_type = meta->getSensorType();
    // For a clip of one frame the dialog gets the larger of the frame count and the end frame plus
    // one. A recording of 1000 frames ending at 5999 then gives 6000 rather than 1000.
    const bool one_frame = w.review_controls->get_clip_start() == w.review_controls->get_clip_end();
    dialog.set_frame_count(one_frame ? std::max(meta->getFrameCount(), meta->getEndFrame() + 1) : meta->getFrameCount());
    dialog.trigger_offset = int32_t(meta->getTriggerFrame());
    dialog.set_playback_save(true);
    // The raw outputs and the XML document stay offered (TIF (Raw), DNG for colour captures); DUZ
    // Packed only where the task has a packed path (CAP and long-record windows).
    dialog.packed_allowed = cap_window;
    dialog.set_clip_range(w.review_controls->get_clip_start(), w.review_controls->get_clip_end());
    dialog.init_controls(true);
    dialog.set_overlay_available(false);
    if (!dialog.exec()) {
        if (!cap_window)
            KX_LOG_DEBUG() << who << "Cancelled Save Dialog.";
        w.save_dialog.reset();
        return;
    }
    // Shared with the task's lambda below, so the job lives on after this function has returned.
    auto job = std::make_shared<RawSaveJob>();
    job->cap_window = cap_window;
    dialog.get_save_params(job->params, w.isVardo());
    job->clip_start = dialog.get_clip_start();
    job->clip_end = dialog.get_clip_end();
    // Both ends belong to the clip: 100 to 199 makes 100 frames.
    const uint32_t count = job->clip_end - job->clip_start + 1;
    const auto type = KX_SAVER::STREAM_TYPE(dialog.get_save_type());
    // The size has to match exactly, because the bytes are read as a pm_metadata_type right below
    // and again in the task.
    if (!fill(*job) || job->capture_record.size() != qsizetype(sizeof(pm_metadata_type))) {
        KX_LOG_ERROR() << who << "The pm_metadata managed by pmMetaDataInfo is invalid!";
        return;
    }
    const auto* record = reinterpret_cast<const pm_metadata_type*>(job->capture_record.constData());
    const uint32_t sensor = meta->getSensorType();
    // Goes into the space estimate. In CAP windows any sensor code other than 0 sets it; in drive
    // windows only these three codes do.
    const bool one_byte = cap_window ? sensor != 0
                                     : (sensor == sensorCode("M5LA") || sensor == sensorCode("MH3X") || sensor == sensorCode("M31L"));
    // Without a host the space check is skipped; when the check fails, the save ends before a
    // saver or a task exists.
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance()) {
        if (!host->check_avail_space(dialog.get_dest_path(), count, type, record->width, record->height, record->bit_mode,
                one_byte))
            return;
    }
    // Handed over now, so that the task takes its tables and gains from the job and not from the
    // window, where they may change during the save.
    job->r_lut = w.r_lut;
    job->g_lut = w.g_lut;
    job->b_lut = w.b_lut;
    job->r_gain = w.r_gain;
    job->g_gain = w.g_gain;
    job->b_gain = w.b_gain;
    // The colour state the window gives its own frames, taken once.
    kxPixmap state;
    // The throwaway pixmap only collects the settings; the task applies them to a new pixmap for
    // each frame it converts.
    w.init_ccm_ctldata(&state, job->fpn);
    job->gamma = state.gamma;
    job->sensor_type = state.sensor_type;
    job->white_balance = state.white_balance;
    job->r_wb = state.r_wb_gain;
    job->g_wb = state.g_wb_gain;
    job->b_wb = state.b_wb_gain;
    std::memcpy(job->ccm, state.ccm, sizeof(job->ccm));
    {
        // The saver is replaced under the mutex that guards its use elsewhere. The braces release
        // the lock before the progress dialog is created.
        QMutexLocker lock(&w.saverMutex);
        w.saver = std::make_unique<KxSaver>();
    }
    w.CreateXferDialog(nullptr);
    if (w.xfer_progress) {
        if (cap_window) {
            w.xfer_progress->setXferSrcTitle(PlaybackMDI::tr("Loading image:"));
            w.xfer_progress->setXferDest(dialog.get_dest_path());
            // The range is in absolute frame numbers, matching save_current_frame, which the task
            // counts up from the clip's start.
            w.xfer_progress->setProgressRange(int(job->clip_start), int(job->clip_end));
            w.xfer_progress->setProgressValue(int(job->clip_start));
            w.xfer_progress->setPollInterval(100);
        } else {
            w.xfer_progress->setXferSrcTitle(PlaybackMDI::tr("Reading image:"));
            w.xfer_progress->setPollInterval(500);
        }
    }
    // The unique connection keeps a second save in the same window from adding another one, which
    // would run the completion slot twice. It has to exist before the task can emit.
    QObject::connect(&w, &PlaybackMDI::saveImagesComplete, &w, &PlaybackMDI::saveImagesCompleted, Qt::UniqueConnection);
    // Cleared before the task starts; a cancel left over from an earlier save would end the new
    // loop before its first frame.
    w.save_cancel = false;
    PlaybackMDI* window = &w;
    // The task gets a plain pointer to the window. The future is kept so that a new save can see
    // that one is running and the window can wait for it before it goes away.
    w.save_future = QtConcurrent::run(KX_WORK::longWorkPool(), [window, job] { SaveImages(window, job); });
}

// ---- the save task ------------------------------------------------------------------------------

void PlaybackRawSave::SaveImages(PlaybackMDI* window, std::shared_ptr<RawSaveJob> job)
{
    constexpr auto kSignature = "static void PlaybackRawSave::SaveImages(PlaybackMDI*, std::shared_ptr<RawSaveJob>)";
    const KX_SAVER::SAVE_PARAMS& p = job->params;
    const KX_SAVER::STREAM_TYPE type = p.stream_type;
    const bool video = KxSaver::isVideoStreamType(type);
    const bool packed = job->cap_window && type == KX_SAVER::DUZ_PACKED;
    const uint32_t count = job->clip_end - job->clip_start + 1;
    const auto* record = reinterpret_cast<const pm_metadata_type*>(job->capture_record.constData());
    QMutex& saverMutex = window->saverMutex;

    KX_SAVER::IMAGE_TYPE in = p.image_input_type, out = p.image_output_type;
    // Frames for MP4 are transcoded, and BMP is the format in which they reach the writer.
    if (type == KX_SAVER::MP4) {
        in = KX_SAVER::TIF;
        out = KX_SAVER::BMP;
    }
    if (packed)
        in = KX_SAVER::TIF_RAW;
    int rc = 0;
    {
        // The saver is set up under one lock, so other threads that take the mutex don't meet it
        // half configured.
        QMutexLocker lock(&saverMutex);
        KxSaver* s = window->saver.get();
        s->configure(p);
        s->setPath(p.dest_path);
        s->setFileExtension(type);
        s->setStreamType(type, in, out);
        s->setPlaybackRate(p.playback_rate);
        s->setH264Speed(p.h264_speed);
        s->setH264Quality(p.h264_quality);
        s->setH264AllKeyframes(p.h264_enable_all_keyframes);
        s->setSaveMetadataCfg(p.save_metadata_cfg);
        s->setFolderCounter(0);
        s->setTag(p.tag);
        if (p.use_camera_name)
            s->setCameraName(QString::fromUtf8(record->camera_name, qstrnlen(record->camera_name, sizeof(record->camera_name))));
        // Output positions run from 0 regardless of where the clip starts: frames 100 to 199
        // become 0 to 99. The packed writer replaces this below with the absolute range.
        s->setClipRange(0, count - 1);
        s->setFrameCount(count);
        if (video) {
            // The writer is prepared after the frame size has been set; image stacks need a
            // destination folder instead.
            s->setFrameSize(record->width, record->height);
            if (packed) {
                s->setClipRange(job->clip_start, job->clip_end);
                rc = s->preparePackedWriter(job->capture_record);
            } else {
                rc = s->prepareStreamWriter();
            }
            if (rc != 0)
                KX_LOG_ERROR() << kSignature << "PrepareStreamWriter() failed!";
        } else {
            rc = s->createDestPath();
            if (rc != 0)
                KX_LOG_ERROR() << kSignature << "create_dest_path() failed!";
        }
        // Removes what a failed preparation may have left behind, while the lock is still held.
        if (rc != 0)
            s->cleanUpIncompleteOutput();
    }
    if (rc != 0) {
        // Emitted after the lock is released. The task runs on another thread, so the window's
        // slot is queued to the GUI thread.
        emit window->saveImagesComplete(false);
        return;
    }
    // Reset before the first frame is handed over; a completion or failure flag from an earlier
    // save would otherwise end the wait for the writer at once.
    window->all_frames_submitted = false;
    window->status_seen = false;
    window->writer_complete = false;
    window->writer_failed = false;
    window->save_total_frames = count;
    QElapsedTimer elapsed;
    elapsed.start();
    window->save_current_frame = job->clip_start;

    const CodecChoice choice = chooseCodec(p, job->cap_window, record->sensor_type, record->bit_mode);
    // 9 means that no codec is known yet. After the first successful read this holds the codec the
    // reader reported, and later reads start from it when chooseCodec made no choice.
    TVK_VIDEO::VIDEO_CODEC last_codec = static_cast<TVK_VIDEO::VIDEO_CODEC>(9);
    const bool always_convert = type == KX_SAVER::JPG_STACK || type == KX_SAVER::MP4;
    const bool convert_unless_mono = type == KX_SAVER::BMP_STACK || type == KX_SAVER::TIF_STACK || type == KX_SAVER::AVI;
    // JPG and MP4 are always transcoded, and BMP, TIF and AVI unless the reader already delivers
    // 8-bit mono. A mono BMP stack at bit mode 10 without overlay passes through as read; at bit
    // mode 18 it is converted.
    const bool convert = always_convert || (convert_unless_mono && !choice.force8BitMono);

    uint64_t total_bytes = 0;
    QString failure;
    QByteArray collected;
    uint32_t written = 0;
    uint32_t c = job->clip_start;
    // Cancelling takes effect between frames, so the frame in progress is still finished.
    for (; !window->save_cancel && c <= job->clip_end; ++c) {
        // Empty means no error so far, and the later steps test it before going on. It carries two
        // texts, one shown to the user and one for the log.
        KX_LOG::UserText reason;
        kxRawDrive* reader = job->drive.data();
        QSharedPointer<kxRawFile> file;
        // The number the reader understands. For a drive it equals c; in CAP and long-record
        // windows locateFrame replaces it with the frame's number in the file it finds. That file
        // is held by the shared pointer for the rest of the iteration.
        uint32_t f = c;
        if (job->cap_window) {
            uint32_t capId = 0;
            if (PlaybackCap::locateFrame(job->map.data(), job->single, c, file, capId, f))
                reader = file.data();
            else
                reason
                    = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Preparation to read frame failed."); });
        }
        QByteArray buffer;
        if (reason.isEmpty() && packed) {
            TVK_VIDEO::VIDEO_CODEC codec = TVK_VIDEO::KX_TIFF_STACK_CODEC;
            QByteArray tif;
            // The packed path asks for the frame without lookup table or mono forcing, so the
            // job's colour settings play no part here.
            if (!reader->readFrame(f, false, nullptr, false, &codec, &tif)) {
                reason = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Frame read error."); });
            } else {
                // The saver takes the raw TIFF file of the frame (TIF_RAW input) and decodes it itself.
                total_bytes += uint64_t(tif.size());
                // Locked for the handover alone, not during the read, so others who need the saver
                // don't wait for the drive.
                QMutexLocker lock(&saverMutex);
                if (!window->saver->saveToPackedStream(reinterpret_cast<const uint8_t*>(tif.constData()), uint32_t(tif.size()),
                        c - job->clip_start, false)) {
                    KX_LOG_ERROR() << kSignature << window->saver->getLastErrorLogText();
                    reason = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Save to stream error."); });
                }
            }
        } else if (reason.isEmpty()) {
            // A DNG stack requests codec 5 for every frame; a mono BMP stack requests its
            // fallback, 4; with neither choice the previous frame's codec is used. The reader may
            // change the value, so the result is kept below.
            TVK_VIDEO::VIDEO_CODEC codec = choice.primary != 9 ? TVK_VIDEO::VIDEO_CODEC(choice.primary)
                : choice.fallback != 9                          ? TVK_VIDEO::VIDEO_CODEC(choice.fallback)
                                                                : last_codec;
            if (!reader->readFrame(f, job->fpn, job->r_lut.data(), choice.force8BitMono, &codec, &buffer)) {
                reason = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Frame read error."); });
            } else {
                last_codec = codec;
                if (convert) {
                    kxPixmap pixmap;
                    // The colour state goes in before the image is loaded, since the pixmap is new
                    // for each frame and knows nothing of the window's settings.
                    pixmap.gamma = job->gamma;
                    pixmap.sensor_type = job->sensor_type;
                    pixmap.white_balance = job->white_balance;
                    pixmap.r_wb_gain = job->r_wb;
                    pixmap.g_wb_gain = job->g_wb;
                    pixmap.b_wb_gain = job->b_wb;
                    pixmap.set_ccm(job->ccm);
                    if (!pixmap.load_from_buf(buffer, codec)) {
                        reason
                            = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Frame image loading error."); });
                    } else {
                        // The lookup tables are applied to the decoded picture, before it is
                        // encoded again.
                        pixmap.apply_lookup(job->r_lut.data(), job->g_lut.data(), job->b_lut.data());
                        // The buffer is reused for the encoded picture. Emptying it first makes an
                        // empty buffer after save_image a sure sign of failure.
                        buffer.clear();
                        pixmap.set_jpeg_quality(int(p.jpeg_quality));
                        pixmap.save_image(&buffer, out);
                        if (buffer.isEmpty())
                            reason = KX_LOG::userText(
                                []() -> QString { return PlaybackMDI::tr("Frame transcoding error."); });
                    }
                }
            }
            // Tested again because reading, decoding or transcoding may have failed since the last
            // test.
            if (reason.isEmpty()) {
                total_bytes += uint64_t(buffer.size());
                QMutexLocker lock(&saverMutex);
                if (!window->saver->saveToStream(reinterpret_cast<const uint8_t*>(buffer.constData()), uint32_t(buffer.size()),
                        c + 1, false))
                    reason = KX_LOG::userText([]() -> QString { return PlaybackMDI::tr("Save to stream error."); });
                else if (KxSaver::isImageStackType(type)) {
                    const QString last = window->saver->getLastWritten();
                    // Taken while saverMutex is still held. Code that needs both mutexes must lock
                    // them in this order, or the two threads can block each other.
                    QMutexLocker text_lock(&window->fileTextMutex);
                    window->current_file_text = last;
                }
            }
        }
        if (!reason.isEmpty()) {
            // Builds the message twice from one pattern: with the translated reason for the user,
            // and with the source text for the log.
            const auto make_failure = [&](const QString& why) -> QString {
                return PlaybackMDI::tr("Saving error has occurred ")
                    + PlaybackMDI::tr("[frame=%1 %2]").arg(c).arg(why);
            };
            failure = make_failure(reason.shown);
            KX_LOG_ERROR() << kSignature << KX_LOG::sourceText([&]() -> QString { return make_failure(reason.logged); });
            // The first error ends the save. The failed frame is not counted in written, which the
            // metadata step below relies on.
            break;
        }
        // The frame's record as the source stores it.
        if (job->map) {
            // In a long recording the map finds the record; a frame whose record can't be read
            // adds nothing.
            QByteArray one;
            if (job->map->GetRecords(c, 1, one))
                collected.append(one);
        } else if (job->record_length != 0) {
            // Frame 120 with a first record at frame 100 and 64-byte records starts at byte 1280.
            // The signed arithmetic makes a frame before the first record negative, so the test
            // below skips it instead of reading out of range.
            const qint64 at = (qint64(c) - qint64(job->record_start)) * job->record_length;
            if (at >= 0 && at + job->record_length <= job->per_frame.size())
                collected.append(job->per_frame.constData() + at, job->record_length);
        }
        ++written;
        window->save_current_frame = c + 1;
    }

    bool ok = failure.isEmpty();
    // A video writer may still be encoding after the last frame was handed over, so the task waits
    // for it; image stacks skip this.
    if (ok && video && !window->save_cancel) {
        window->all_frames_submitted = true;
        window->status_seen = true;
        while (!window->save_cancel && !window->writer_complete && !window->writer_failed) {
            // Without a progress dialog the task asks the writer itself, and stops when all frames
            // are encoded, no status is available or the writer is unhealthy. With a dialog the
            // loop relies on the flags being set from outside this function.
            if (window->xfer_progress == nullptr) {
                QString text;
                uint32_t n = 0, added = 0, encoded = 0;
                bool healthy = false, complete = false;
                QMutexLocker lock(&saverMutex);
                const bool status = window->saver->getWriterStatus(text, n, added, encoded, healthy, complete);
                if (status && !healthy)
                    window->writer_failed = true;
                if (!status || encoded >= count || !healthy)
                    break;
            }
            QThread::msleep(5);
        }
        if (window->writer_failed && !window->save_cancel) {
            // A writer failure can't be tied to one frame here, so the message names the last
            // frame of the clip.
            const auto make_failure = [&]() -> QString {
                return PlaybackMDI::tr("Saving error has occurred ")
                    + PlaybackMDI::tr("[frame=%1 %2]")
                          .arg(job->clip_end)
                          .arg(PlaybackMDI::tr("Save to stream error."));
            };
            failure = make_failure();
            KX_LOG_ERROR() << kSignature << KX_LOG::sourceText(make_failure);
            ok = false;
        }
    }
    // Widgets may be used only on the GUI thread, so the box is queued there. The window is the
    // context object, so the call is dropped if the window is destroyed first.
    if (!failure.isEmpty())
        QMetaObject::invokeMethod(window, [window, failure] { showSaveError(window, failure); }, Qt::QueuedConnection);

    QString output;
    {
        QMutexLocker lock(&saverMutex);
        output = window->saver->getDestPath();
    }
    // Logged for failed and cancelled saves as well, with the number of frames handed over up to
    // then.
    PlaybackMDI::logSaveSummary(
        output, elapsed.elapsed(), total_bytes, written, KxSaver::streamTypeToQString(type, false));

    {
        QMutexLocker lock(&saverMutex);
        KxSaver* s = window->saver.get();
        // finishSave runs whatever the outcome, as it is the first operand; its failure changes
        // the result only when the save had gone well and was not cancelled.
        if (!s->finishSave() && ok && !window->save_cancel) {
            KX_LOG_ERROR() << kSignature << s->getLastErrorLogText();
            ok = false;
        }
        // The frames the output holds: a cancelled video may hold fewer than were handed over.
        uint32_t held = written;
        if (!ok || window->save_cancel) {
            s->cleanUpIncompleteOutput();
            // With 100 frames handed over and 92 in the output, the metadata below describes 92.
            held = std::min(written, s->framesHeld());
        } else {
            s->removeIncompleteNote();
        }
        // The metadata of those frames (none for a packed stream, which carries its record).
        if (!packed && held > 0) {
            // The edits go into a copy, leaving the job's record as the source delivered it.
            QByteArray copy = job->capture_record;
            auto* r = reinterpret_cast<pm_metadata_type*>(copy.data());
            if (job->recording_trigger)
                r->trigger_frame = *job->recording_trigger;
            if (!p.comment.isEmpty()) {
                // Padding to 31 bytes overwrites the whole stretch, so a short comment leaves no
                // tail of the old one.
                const QByteArray text = cutComment(p.comment, 31).leftJustified(31, '\0');
                std::memcpy(r->comment, text.constData(), 31);
            }
            // Back to absolute numbers for the metadata: a start of 100 with 92 frames held ends
            // at 191. The test for held above keeps the subtraction from wrapping.
            s->setClipRange(job->clip_start, job->clip_start + held - 1);
            s->setFrameCount(held);
            // one record per frame written, in order
            const qsizetype record = collected.size() / written;
            if (record * written == collected.size())
                collected.truncate(record * held);
            if (!collected.isEmpty())
                s->saveRawMetadata(&collected, r, uint32_t(int32_t(job->r_gain * 256)), uint32_t(int32_t(job->g_gain * 256)),
                    uint32_t(int32_t(job->b_gain * 256)));
            // Written even when no per-frame records were collected.
            s->savePartitionMetadata(&copy, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        }
    }
    // The last step, after the lock is released. A cancelled save without an error still reports
    // true, so the receiver has to look at save_cancel to tell the two apart.
    emit window->saveImagesComplete(ok);
}
