// The save engine: saves onto the camera's own media. The request (registers of an older camera,
// a JSON document for a newer one), the camera's save state and frame count, the 500 ms state
// poll and the end of such a save.
#include "SaveVideo.h"

#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveAsker.h"
#include "SaveStatusNames.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QJsonObject>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Two register pairs carry the frame range: save_to_camera fills both the save pair and the clip
// pair, save_to_camera_json fills just the clip pair and puts the range in its document as well.
constexpr uint32_t kCamRegDestination = 0xC290;
constexpr uint32_t kCamRegFormat = 0xC294;
constexpr uint32_t kCamRegSaveState = 0xC298;
constexpr uint32_t kCamRegTag = 0xC29C;
constexpr uint32_t kCamRegSaveFirst = 0xC2B4;
constexpr uint32_t kCamRegSaveLast = 0xC2B8;
constexpr uint32_t kCamRegClipStart = 0xA054;
constexpr uint32_t kCamRegClipEnd = 0xA058;
constexpr uint32_t kCamRegSaveJson = 0xC0BC;
constexpr uint32_t kCamRegAutosave = 0xA050;
constexpr uint32_t kCamRegCameraState = 0xE854;
constexpr uint32_t kCamRegMemoryState = 0xC100;
constexpr uint32_t kCamStateLive = 1;
constexpr uint32_t kCamStateReview = 8;
constexpr uint32_t kCamGevAccessDenied = 0x8006;
constexpr int kCamSavePollMs = 500;

const char* const kCamNoCamera = "[CHECK FAILED] The camera pointer was null!";
const char* const kCamNoComm = "[CHECK FAILED] The communications pointer was null!";

// The medium nibble of a destination; 0 for a value that names no medium.
uint32_t cameraMediumBits(int32_t destination)
{
    // The three accepted values come out shifted left by eight, the place camera_command_word
    // gives the destination. The callers below use the result just as a test for zero, so a
    // combination such as 3 is refused.
    switch (destination) {
    case 1: return 0x100;
    case 2: return 0x200;
    case 4: return 0x400;
    default: return 0;
    }
}

// The error bit is tested before the idle bit, so a word with both set reads as an error. The low
// bits show up in the busy text alone: 0x32 gives [GIGE_SAVE_STATE_BUSY:00000032].
QString saveStateText(uint32_t word)
{
    if (word & 0x40000000u)
        return QStringLiteral("[GIGE_SAVE_STATE_ERR]");
    if (word & 0x80000000u)
        return QStringLiteral("[GIGE_SAVE_STATE_IDLE]");
    return QStringLiteral("[GIGE_SAVE_STATE_BUSY:%1]").arg(word, 8, 16, QLatin1Char('0'));
}

}  // namespace

// Packs one save into a word: format in the lowest bits, destination from bit 8, playback rate in
// the ten bits from 12, flags above. Format 2, destination 1 and rate 30 give 0x1E102 before
// flags. The destination is not masked here, so both callers in this file check it with
// cameraMediumBits first; a value above 15 would run into the rate's bits.
uint32_t SaveVideo::camera_command_word(const KX_SAVER::SAVE_PARAMS& p, uint32_t format, bool autosave)
{
    uint32_t word = format | (uint32_t(p.destination) << 8) | ((p.playback_rate & 0x3FF) << 12);
    if (p.create_xml)
        word |= 0x02000000u;
    if (autosave)
        word |= 0x04000000u;
    // The word says just that a tag exists. The text travels separately, through kCamRegTag in
    // save_to_camera or under the "tag" key of the JSON document.
    if (!p.tag.isEmpty())
        word |= 0x20000000u;
    if (p.use_camera_name)
        word |= 0x40000000u;
    return word;
}

// Puts the bookkeeping of one save back to its start. Clearing waitingForJsonWrite lets a new JSON
// request through, and clearing saveErrorReported lets the next camera error be shown again. The
// poll timer, lastSaveState and userCancelled are left as they are.
void SaveVideo::resetCameraSaveState()
{
    zzlr_underflow_state = 0;
    zzlrWaitCount = 0;
    zzlrUnsavedBuffers = 0;
    waitingForJsonWrite = false;
    cameraSaveStage = 0;
    saveErrorReported = false;
}

// Describes the save register by register and writes the command word last, after the tag, range
// and format it refers to. True means that the writes were handed to the host, not that anything
// has been saved. A refusal over format or destination comes after the settings were persisted and
// the range written, and does not take these back.
bool SaveVideo::save_to_camera(KX_SAVER::SAVE_PARAMS params)
{
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << kCamNoCamera;
        return false;
    }
    if (!host->has_comm()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return false;
    }
    persist_save_settings(params);
    // The text goes out as UTF-8 with one explicit zero byte at its end: "abc" is written as four
    // bytes.
    if (!params.tag.isEmpty())
        host->write_camera_buffer(kCamRegTag, params.tag.toUtf8() + QByteArray(1, '\0'));
    // The clip limits are relative to frame_offset, so it is added to both: offset 1000 with clip
    // 5 to 14 gives frames 1005 to 1014, both included.
    const uint32_t first = uint32_t(params.frame_offset + params.clip_start);
    const uint32_t last = uint32_t(params.frame_offset + params.clip_end);
    host->write_camera_register(kCamRegSaveFirst, first);
    host->write_camera_register(kCamRegClipStart, first);
    host->write_camera_register(kCamRegSaveLast, last);
    host->write_camera_register(kCamRegClipEnd, last);
    const uint32_t format = streamTypeToCameraStreamType(params.stream_type, true);
    // Tested ahead of the zero check so that an MP4 request gets its own log message. Both the
    // camera's format code and the stream type are looked at, as either one is enough to refuse.
    if (format == 8 || params.stream_type == KX_SAVER::DUZ_PACKED) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Vardo cameras don't save MP4 video on camera's media.";
        return false;
    }
    if (format == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to determine GIGE stream type using:" << uint32_t(params.stream_type);
        return false;
    }
    host->write_camera_register(kCamRegFormat, format);
    destination = params.destination;
    mediaLabel = params.media_label;
    // This test has to stay before the command word is written, because camera_command_word takes
    // the destination unchecked.
    if (cameraMediumBits(params.destination) == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpected destination value:"
                       << QStringLiteral("0x%1").arg(uint32_t(params.destination), 0, 16);
        return false;
    }
    host->write_camera_register(kCamRegDestination, camera_command_word(params, format, autosave_enabled));
    return true;
}

// Sends the save as one JSON document. True means that the write was handed over; the outcome
// comes later through write_complete, do_save_json_write_complete and do_save_json_response, and
// the last of these starts the state poll.
bool SaveVideo::save_to_camera_json(KX_SAVER::SAVE_PARAMS params)
{
    if (!hostWithComm(Q_FUNC_INFO))
        return false;
    persist_save_settings(params);
    // A copy is kept because save_frame_progress needs the clip limits and stream type long after
    // this call has returned. Without it there is no total to work out a percentage from.
    lastJsonRequest = std::make_unique<KX_SAVER::SAVE_PARAMS>(params);
    QJsonObject json;
    if (!params.tag.isEmpty())
        json.insert(QStringLiteral("tag"), params.tag);
    const uint32_t first = uint32_t(params.frame_offset + params.clip_start);
    const uint32_t last = uint32_t(params.frame_offset + params.clip_end);
    host->write_camera_register(kCamRegClipStart, first);
    host->write_camera_register(kCamRegClipEnd, last);
    const uint32_t format = streamTypeToCameraStreamType(params.stream_type, false);
    if (format == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to determine GIGE stream type using:" << uint32_t(params.stream_type);
        return false;
    }
    // 1 is the codec for stream types that are not video, and also the fallback below: an image
    // type that cannot be mapped is logged but does not stop the save, unlike an unknown format.
    uint32_t codec = 1;
    if (isVideoStreamType(params.stream_type)) {
        codec = imageTypeToCameraImageType(params.stream_type, params.image_output_type, false);
        if (codec == 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to determine GIGE Image Type using streamType:"
                           << uint32_t(params.stream_type) << " imageOutputType: " << uint32_t(params.image_output_type);
            codec = 1;
        }
    }
    json.insert(QStringLiteral("dstpath"), params.dest_path);
    // Both ends belong to the clip, hence the one added: 1005 to 1014 is 10 frames. The values are
    // widened to qint64 because QJsonValue has no constructor for an unsigned 32-bit number, and
    // the wider type holds its whole range.
    json.insert(QStringLiteral("frame_count"), qint64(last) - qint64(first) + 1);
    json.insert(QStringLiteral("frame_start"), qint64(first));
    json.insert(QStringLiteral("frame_end"), qint64(last));
    json.insert(QStringLiteral("format"), qint64(format));
    json.insert(QStringLiteral("avi_codec"), qint64(codec));
    destination = params.destination;
    mediaLabel = params.media_label;
    if (cameraMediumBits(params.destination) == 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpected destination value:"
                       << QStringLiteral("0x%1").arg(uint32_t(params.destination), 0, 16);
        return false;
    }
    const uint32_t word = camera_command_word(params, format, autosave_enabled);
    json.insert(QStringLiteral("dst_info"), qint64(word));
    json.insert(QStringLiteral("save_metadata_cfg"), params.save_metadata_cfg);
    json.insert(QStringLiteral("save_pfmd"), params.save_pfmd);
    // The encoder keys are left out of the document for other stream types.
    if (params.stream_type == KX_SAVER::MP4) {
        json.insert(QStringLiteral("h264_quality"), qint64(params.h264_quality));
        json.insert(QStringLiteral("h264_speed"), qint64(params.h264_speed));
        json.insert(QStringLiteral("h264_enable_all_keyframes"), params.h264_enable_all_keyframes);
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "json_save tag:" << params.tag << "json_save dstpath:" << params.dest_path
                   << "json_save frame_count:" << (last - first + 1) << "json_save frame_start:" << first
                   << "json_save frame_end:" << last << "json_save format:" << QString::number(format, 16)
                   << "json_save avi_codec:" << QString::number(codec, 16) << "json_save dst_info:"
                   << QString::number(word, 16) << "json_save save_metadata_cfg:" << params.save_metadata_cfg
                   << "json_save save_pfmd:" << params.save_pfmd;
    // one connection, however many requests were refused meanwhile; the slot removes it
    connect(this, &SaveVideo::save_json_response, this, &SaveVideo::do_save_json_response,
        Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    const SAVE_VIDEO::DEVICE_SAVE_STATE result = write_save_json_request(QJsonDocument(json));
    // DEVICE_SAVE_NO_CAMERA also stands for a document that is too long, so that case ends in the
    // general "Unable to complete" box, while the log has the sizes.
    if (result == SAVE_VIDEO::DEVICE_SAVE_NO_CAMERA || result == SAVE_VIDEO::DEVICE_SAVE_PENDING) {
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, host->host_widget(),
            tr("%1 Save Request").arg(host->get_camera_name()),
            result == SAVE_VIDEO::DEVICE_SAVE_PENDING ? tr("Access is denied, a save request is already pending.")
                                                      : tr("Unable to complete the save request at this time."));
    }
    return result == SAVE_VIDEO::DEVICE_SAVE_REQUESTED;
}

// Lets one request be under way at a time. waitingForJsonWrite is set here and cleared by
// do_save_json_write_complete or resetCameraSaveState; until then a further request gets
// DEVICE_SAVE_PENDING and leaves the first one's times and status untouched.
SAVE_VIDEO::DEVICE_SAVE_STATE SaveVideo::write_save_json_request(const QJsonDocument& request)
{
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kCamNoCamera;
        return SAVE_VIDEO::DEVICE_SAVE_NO_CAMERA;
    }
    if (waitingForJsonWrite) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Already waiting for write save request started at" << jsonRequestTime;
        return SAVE_VIDEO::DEVICE_SAVE_PENDING;
    }
    const QByteArray text = request.toJson(QJsonDocument::Indented);
    // One memory write carries the whole request or the camera gets it cut.
    if (text.size() > SAVE_JSON_MAX_BYTES) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The save request is too long for the camera:" << text.size()
                       << "bytes, at most" << SAVE_JSON_MAX_BYTES;
        return SAVE_VIDEO::DEVICE_SAVE_NO_CAMERA;
    }
    // The flag and the slot are in place before the write starts, so an answer finds them ready
    // however soon it comes. An invalid jsonWriteTime and a status of -1 mark a request that has
    // no answer yet.
    waitingForJsonWrite = true;
    jsonRequestTime = QDateTime::currentDateTime();
    jsonWriteTime = QDateTime();
    jsonWriteStatus = -1;
    connect(this, &SaveVideo::save_json_write_complete, this, &SaveVideo::do_save_json_write_complete,
        Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
    host->write_camera_buffer(kCamRegSaveJson, text);
    return SAVE_VIDEO::DEVICE_SAVE_REQUESTED;
}

// Acknowledgements for other cameras are dropped by address. The JSON write's status is passed on
// as a signal; the status of a save state write is fetched and ignored.
void SaveVideo::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!host || ip_addr != host->get_ip_addr())
        return;
    if (reg_addr == kCamRegSaveJson) {
        const uint32_t status = host->take_write_status(kCamRegSaveJson);
        emit save_json_write_complete(status);
    } else if (reg_addr == kCamRegSaveState) {
        host->take_write_status(kCamRegSaveState);
    }
}

void SaveVideo::write_timed_out(uint32_t reg)
{
    // The hub does not send a memory write again: without this the engine would wait for ever
    // and refuse every later request as pending.
    if (reg != kCamRegSaveJson || !waitingForJsonWrite)
        return;
    KX_LOG_WARN() << Q_FUNC_INFO << "The save request's write was not acknowledged.";
    // Reports the timeout on the same path as a real answer. The value is not zero, so
    // do_save_json_response treats it as a failure, and the waiting flag is cleared on the way.
    // jsonWriteStatus holds it as -1.
    emit save_json_write_complete(0xFFFFFFFFu);
}

// Undoes the connection made for this request; the next one connects again. The waiting flag is
// cleared before save_json_response is emitted, so whoever handles that signal can already send a
// new request.
void SaveVideo::do_save_json_write_complete(uint32_t status)
{
    disconnect(this, &SaveVideo::save_json_write_complete, this, &SaveVideo::do_save_json_write_complete);
    jsonWriteTime = QDateTime::currentDateTime();
    jsonWriteStatus = int32_t(status);
    waitingForJsonWrite = false;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "emitting save_json_response: write_status:" << SAVE_ENGINE_TEXT::gev_status_name(status);
    emit save_json_response(status);
}

// Status 0 means that the camera took the request, and polling begins. Any other status is shown
// to the user, and the save is then cancelled on the host.
void SaveVideo::do_save_json_response(uint32_t status)
{
    disconnect(this, &SaveVideo::save_json_response, this, &SaveVideo::do_save_json_response);
    if (status != 0) {
        const QString name = host ? host->get_camera_name() : tr("camera");
        // A callable instead of a plain string, because the box uses its result while the log
        // hands the function itself to sourceText.
        const auto make_text = [&]() -> QString {
            return status == kCamGevAccessDenied
                ? tr("%1 has denied access for the save operation requested.").arg(name)
                : tr("%1 save request has failed, status received[%2]")
                      .arg(name, SAVE_ENGINE_TEXT::gev_status_name(status));
        };
        const QString text = make_text();
        KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
        QWidget* const window = host ? host->host_widget() : nullptr;
        // the window may go while the box is open: nothing more of it is done then
        NestedLoopGuard guard(window);
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, window,
            tr("%1 Save Request").arg(name), text);
        // The box runs its own event loop, so the host is tested again after it closes. Without a
        // window the guard has nothing to watch and is not asked.
        if (host && !(window && guard.gone()))
            host->cancel_camera_save(QString::fromLatin1(Q_FUNC_INFO));
        return;
    }
    cameraSaveStage = 5;
    startSavePoll();
}

// A null savePollTimer means that no poll is running. Repeated calls, as from each busy word that
// gets that far in save_state_change, leave a running timer alone and do not restart its interval.
void SaveVideo::startSavePoll()
{
    if (savePollTimer)
        return;
    savePollTimer = new QTimer(this);
    connect(savePollTimer, &QTimer::timeout, this, &SaveVideo::save_state_poll_timeout);
    savePollTimer->start(kCamSavePollMs);
}

// Just starts the read; nothing here waits for the value. The decoding of a state word is in
// save_state_change.
void SaveVideo::save_state_poll_timeout()
{
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << kCamNoCamera;
        return;
    }
    host->start_camera_read_reg(kCamRegSaveState);
}

// Ends the poll and puts the transfer dialog away; it can be called when neither exists. It also
// drops the host's long operation mode and resets savingToPC and the JPEG factor, so callers need
// not do so.
void SaveVideo::stop_save_state_poll()
{
    if (host) {
        host->set_long_operation(false);
        host->set_heartbeat_timeout(0);
    }
    // The timer is disconnected first so that no further tick reaches the engine, and deleted
    // later by the event loop. Setting the pointer to null at once lets startSavePoll create a new
    // timer straight away.
    if (savePollTimer) {
        savePollTimer->disconnect(this);
        savePollTimer->stop();
        savePollTimer->deleteLater();
        savePollTimer = nullptr;
    }
    flushXferDialog();
    if (xferDialog) {
        xferDialog->stopPollTimer();
        xferDialog->hideDialog();
        // A dialog the user cancelled is closed for good; otherwise it is just hidden.
        if (xferDialog->wasCancelled())
            xferDialog->close();
    }
    savingToPC = false;
    RestoreJPEGQFactor();
}

// Reads the camera's code as an errno value for the text in brackets: on Linux, 28 gives "No space
// left on device".
void SaveVideo::showCameraSaveError(uint32_t code)
{
    const QString text = tr("The camera reported an error saving the video to it's media. The error code is %1 (%2)")
                             .arg(code)
                             .arg(QString::fromLocal8Bit(std::strerror(int(code))));
    QWidget* parent = host ? host->host_widget() : nullptr;
    // The box is opened from the event loop, after the state handler that reported the error has
    // returned, so its nested loop does not run in the middle of save_state_change. With this as
    // context, the call is dropped if the engine is destroyed first.
    QTimer::singleShot(0, this, [parent, text] {
        KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, parent, tr("Camera Error"), text);
    });
}

// Decodes one save state word: error bit first, then idle bit, and a word with neither is busy
// with a percentage. 0x4000000C is error 12, 0x32 is 50 percent busy. lastSaveState is updated
// before the early returns, so the next call compares against this word even if nothing was done
// with it.
void SaveVideo::save_state_change(uint32_t new_state)
{
    const uint32_t previous = lastSaveState;
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kCamNoCamera;
        return;
    }
    KX_LOG_TRACE() << Q_FUNC_INFO << host->get_ip_string() << saveStateText(new_state);
    lastSaveState = new_state;
    const bool zzlr = host->is_long_record_on();
    const uint32_t value = new_state & 0x0FFFFFFFu;
    const uint32_t cameraState = host->read_camera_cache(kCamRegCameraState, nullptr);
    const uint32_t autosave = host->read_camera_cache(kCamRegAutosave, nullptr);
    // The poll keeps delivering the same word, which needs handling once. After a cancel it is let
    // through, since the idle word that completes the cancel may equal the previous one.
    if (!userCancelled && new_state == previous)
        return;
    // A zero word has neither flag and would read as busy at 0 percent; it is taken that way for a
    // Vardo host alone.
    if (new_state == 0 && !host->is_vardo())
        return;

    if (new_state & 0x40000000u) {
        host->write_camera_register(kCamRegSaveState, 0x40000000u);
        // Error 12 during a long record is not shown as a failure. It moves zzlr_underflow_state
        // from 0 to 1 and returns with the poll still running, because the idle word that follows
        // is what triggers the recovery offer.
        if (zzlr && value == 12) {
            // the medium could not keep up: the partial recording is offered once the camera is idle
            if (zzlr_underflow_state == 0)
                zzlr_underflow_state = 1;
            else if (zzlr_underflow_state > 4)
                KX_LOG_WARN() << Q_FUNC_INFO << "Unexpected error (Maybe error bit is not cleared?!): zzlr_underflow_state:"
                              << zzlr_underflow_state;
            else
                KX_LOG_WARN() << Q_FUNC_INFO << "Haven't sent recovery request yet: zzlr_underflow_state:"
                              << zzlr_underflow_state;
            return;
        }
        stop_save_state_poll();
        // One box per save: the flag stays set until resetCameraSaveState. Code 4 ends the poll
        // like other errors but shows no box.
        if (!saveErrorReported && value != 4) {
            saveErrorReported = true;
            showCameraSaveError(value);
        }
        return;
    }

    if (new_state & 0x80000000u) {
        if (zzlr) {
            if (previous & 0x40000000u)
                host->write_camera_register(kCamRegSaveState, 0x40000000u);
            // The step from 1 to 2 makes the signal go out once for an underflow. Returning here
            // skips the normal end of the save, so the poll goes on and a pending cancel stays
            // pending.
            if (zzlr_underflow_state == 1) {
                zzlr_underflow_state = 2;
                emit save_zzlr_underflow_error();
                return;
            }
            // a long record's CAP stack goes on being written: the poll stays
            if (streamType != KX_SAVER::CAP_STACK)
                stop_save_state_poll();
        } else {
            stop_save_state_poll();
        }
        host->set_save_progress(0);
        host->reflect_camera_state();
        // The cancel is finished when the camera reports idle. Clearing the flag makes repeated
        // words ignored again and lets save_frame_progress work once more.
        if (userCancelled) {
            userCancelled = false;
            if (cameraState == kCamStateReview || host->read_camera_cache(kCamRegMemoryState, nullptr) != 3)
                host->resume_video_request();
            else
                host->do_camera_review();
        }
        return;
    }

    // busy, value = percent
    if (zzlr) {
        host->set_save_progress(int(value));
        host->update_autosave_progress();
        if (zzlrRecoverDlg && zzlr_underflow_state != 0) {
            // the bar counts 100 per buffer: each rise of the percentage; a new buffer adds nothing
            // (a previous idle or error word is larger than any percentage)
            if (new_state > previous) {
                // a bar still busy (range 0..0) would drop the count: it takes its range first
                const int count = zzlrRecoverDlg->progressValue() + int(new_state - previous);
                // With 3 unsaved buffers the range becomes 300. A bar at 140 then moves to 155
                // when the percentage rises from 40 to 55. Taking the larger of the two keeps the
                // count inside the range even if it has passed the expected total.
                if (zzlrRecoverDlg->progressMaximum() < count)
                    zzlrRecoverDlg->setProgressMaximum(std::max(count, int(zzlrUnsavedBuffers * 100)));
                zzlrRecoverDlg->setProgressValue(count);
            }
            return;
        }
        // In this stage the bar counts what is done: a total of 300 with 120 remaining shows 180.
        // In other stages a saving dialog that is still open is closed below.
        if (cameraSaveStage == 6 && zzlrSavingDlg) {
            QString text;
            int32_t total = 0;
            uint32_t remaining = 0;
            getPartialRecordingStatus(text, total, remaining);
            zzlrSavingDlg->setProgressRange(0, total);
            zzlrSavingDlg->setProgressValue(total - int32_t(remaining));
            zzlrSavingDlg->setStatusIcon(QStyle::SP_MessageBoxInformation);
            zzlrSavingDlg->showStatusIcon(true);
            zzlrSavingDlg->setStatusText(text);
            if (!zzlrSavingDlg->isVisible())
                zzlrSavingDlg->showDialog();
        } else if (zzlrSavingDlg) {
            zzlrSavingDlg->hideDialog();
            kxProgressDialog::closeDialog(zzlrSavingDlg);
        }
        return;
    }
    // Without a dialog, 100 percent means there is nothing left to show, so none is opened just
    // for the end of a save.
    if (!xferDialog && value == 100)
        return;
    // save_to_camera does not start the poll itself, so for a save made through registers it
    // begins here, with a busy word.
    startSavePoll();
    const bool autosaveOn = (autosave & 0x80000000u) != 0;
    // In this autosave case progress goes to the host and no transfer dialog is kept open. While
    // the camera state is live the dialog path below is used instead.
    if (autosaveOn && ((autosave & 0x40000000u) || host->is_grouped()) && cameraState != kCamStateLive) {
        if (xferDialog) {
            xferDialog->hideDialog();
            if (xferDialog->wasCancelled())
                xferDialog->close();
        }
        host->set_save_progress(int(value));
        return;
    }
    // Zero percent opens no dialog; the first higher value does.
    if (value == 0 || calledByCopyToPC)
        return;
    if (autosaveOn) {
        host->set_save_progress(int(value));
        if (!xferDialog) {
            // Equal clip limits are taken as parameters not filled in yet, so the range and format
            // come from the host's cached camera registers.
            if (autosaveParams.clip_start == autosaveParams.clip_end) {
                autosaveParams.clip_start = int32_t(host->read_camera_cache(kCamRegSaveFirst, nullptr));
                autosaveParams.clip_end = int32_t(host->read_camera_cache(kCamRegSaveLast, nullptr));
                autosaveParams.destination = int32_t(host->read_camera_cache(kCamRegDestination, nullptr));
                autosaveParams.stream_type
                    = cameraStreamTypeToStreamType(host->read_camera_cache(kCamRegFormat, nullptr));
            }
            PrepXferDialogFromSaveParams(autosaveParams, savingToPC, QStringLiteral("void SaveVideo::save_state_change(uint32_t)"));
            // Queued, so the cancel runs after the code that emitted the signal has returned; the
            // host is tested again because it may be gone by then.
            if (xferDialog)
                connect(this, &SaveVideo::userCancelledSaveSignal, this,
                    [this] {
                        if (host)
                            host->cancel_camera_save(QStringLiteral("void SaveVideo::save_state_change(uint32_t)"));
                    },
                    Qt::QueuedConnection);
        }
        KX_LOG_DEBUG() << Q_FUNC_INFO << "PROGRESS A: Setting xferDialog bar value:" << value;
    } else if (!xferDialog) {
        xferDialog = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, host->get_camera_name(),
            QStringLiteral("void SaveVideo::save_state_change(uint32_t)"));
        if (!xferDialog)
            return;
        xferDialog->showXferSrc(false);
        xferDialog->showXferDest(false);
        xferDialog->showXferType(false);
        host->start_camera_read_reg(kCamRegDestination);
        xferDialog->setStatusText(host->get_camera_name() + tr(" - Saving Files"));
        xferDialog->showStatusText(true);
        xferDialog->setProgressRange(0, int(frameCount.load()));
        xferDialog->setProgressValue(0);
        xferDialog->showProgressBar(true);
        xferDialog->showControlButtons(true);
        KX_LOG_TRACE() << Q_FUNC_INFO << "PROGRESS B: Setting xferDialog bar value:" << value;
    }
    if (xferDialog) {
        if (!xferDialog->isVisible())
            xferDialog->showDialog();
        xferDialog->setProgressValue(int(value));
        KX_LOG_TRACE() << Q_FUNC_INFO << "PROGRESS C: Setting xferDialog bar value:" << value;
    }
}

// Shows progress from the number of frames saved, where save_state_change uses the camera's
// percentage. The total comes from the last JSON request; without one, count stays 0, the dialog
// shows the bare frame number and the bar is not moved.
void SaveVideo::save_frame_progress(uint32_t last_frame_saved)
{
    if (userCancelled)
        return;
    if (!hostWithComm(Q_FUNC_INFO))
        return;
    const uint32_t autosave = host->read_camera_cache(kCamRegAutosave, nullptr);
    uint32_t count = 0;
    uint32_t last = last_frame_saved;
    int percent = 0;
    bool mp4 = false;
    if (lastJsonRequest) {
        // Both clip ends count, so 1 to 8 is 8 frames. Five saved frames give 62 percent, the
        // fraction being cut off. A larger frame number is limited to the count, which keeps the
        // percentage at 100 or below, and a zero count skips the division.
        count = uint32_t(lastJsonRequest->clip_end + 1 - lastJsonRequest->clip_start);
        if (last > count)
            last = count;
        percent = count ? int(float(last) / float(count) * 100.0f) : 0;
        mp4 = lastJsonRequest->stream_type == KX_SAVER::MP4;
    }
    const bool autosaveOn = (autosave & 0x80000000u) != 0;
    // Similar to the autosave test in save_state_change, but without looking at the camera state,
    // so here the dialog is hidden during live as well.
    if (autosaveOn && ((autosave & 0x40000000u) || host->is_grouped())) {
        if (xferDialog) {
            xferDialog->hideDialog();
            if (xferDialog->wasCancelled())
                xferDialog->close();
        }
        if (count != 0)
            host->set_save_progress(percent);
        return;
    }
    if (autosaveOn && count != 0)
        host->set_save_progress(percent);
    flushXferDialog();
    if (!xferDialog)
        return;
    if (count != 0) {
        // For MP4 the last frame saved is not the end of the work, so the text asks the user to
        // wait instead of showing a finished count.
        if (percent == 100 && mp4)
            xferDialog->setStatusText(tr("Please wait for final encoding pass to complete."));
        else
            xferDialog->setStatusText(tr("Saved [%1] frames of [%2]").arg(last).arg(count));
        // The bar is also set by save_state_change; a frame percentage that lags behind it must
        // not pull the bar back.
        if (percent > xferDialog->progressValue())
            xferDialog->setProgressValue(percent);
    } else {
        xferDialog->setStatusText(tr("Frames saved [%1]").arg(last));
    }
    if (xferDialog->isVisible())
        xferDialog->showStatusText(true);
}
