// The camera window's half of saving a capture to the PC: its save engine (owned, connected,
// closed), the engine's camera host, the capture record fetched before the frames, the frame-range
// and session requests, and the end, cancel and failure of a save.

#include "CameraMDI.h"
#include "CameraVideo.h"

#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraSaveDialogHost.h"
#include "CameraStream.h"
#include "CameraWindowHost.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "RecordingRegisters.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "kxProgressDialog.h"
#include "kxSensor.h"

using namespace recording_regs;

namespace {

// Read from the register cache when a frame-range or session save starts. The range save also
// hands the value to the engine.
constexpr uint32_t REG_TRIGGER_FRAME = 0xC180;
// The three display gains go out as one multi-register read from start_local_save(), and only for
// a colour camera that is not a vardo one.
constexpr uint32_t REG_GAIN_RED = 0xC040;
constexpr uint32_t REG_GAIN_GREEN = 0xC044;
constexpr uint32_t REG_GAIN_BLUE = 0xC048;

const char* yes_no(bool b)
{
    return b ? "true" : "false";
}

} // namespace

// ---- the engine --------------------------------------------------------------------------------

CameraMDI::EngineCall::EngineCall(CameraMDI& owner)
    : window(owner)
    , guard(&owner)
{
    // Counts the engine calls now on the stack. Calls can nest, because the engine may open
    // dialogs whose event loops deliver further slots, so this is a count and not a flag.
    ++window.engine_calls;
}

CameraMDI::EngineCall::~EngineCall()
{
    // Only the outermost call acts on a held-back close. With two calls nested, the first
    // destructor takes the count from 2 to 1 and returns; the second reaches 0 and looks at
    // close_after_engine_calls.
    if (--window.engine_calls > 0 || !window.close_after_engine_calls)
        return;
    // The flag goes down before the close is asked for, so one held-back close is passed on once.
    window.close_after_engine_calls = false;
    KX_LOG_DEBUG() << "CameraMDI::EngineCall::~EngineCall()" << window.get_ip_string()
                   << "The close held back during the save engine's call goes ahead.";
    window.close_from_event_loop();
}

// Builds the engine and its dialog host as a pair, with the window as the engine's host. The
// pointers are overwritten without a delete, so an earlier pair must have gone through
// close_save_engine() first.
void CameraMDI::connect_save_engine()
{
    save_video = new SaveVideo(this);
    // The engine's worker emits from its own thread: every end of a save reaches the window queued.
    connect(save_video, &SaveVideo::save_complete, this, &CameraMDI::done_saving, Qt::QueuedConnection);
    connect(save_video, &SaveVideo::save_error, this, &CameraMDI::error_saving, Qt::QueuedConnection);
    connect(save_video, &SaveVideo::save_receive_count_complete, this, &CameraMDI::save_receive_count_complete,
        Qt::QueuedConnection);
    connect(save_video, &SaveVideo::work_list_empty, this, &CameraMDI::saver_is_idle, Qt::QueuedConnection);
    // The dialog host takes its choices from the engine, so the engine has to exist before this
    // point.
    dialog_host = new CameraSaveDialogHost(this);
    dialog_host->set_engine_choices(save_video->engineChoicesProvider());
}

// Takes the pair down in a fixed order: signals off, engine closed, host cleared, engine deleted,
// dialog host deleted. A second call finds save_video null and does nothing.
void CameraMDI::close_save_engine()
{
    if (!save_video)
        return;
    // Stops later emissions from reaching the window. A queued call that Qt has already posted can
    // still arrive, so the slots that end a save have to cope with save_video being null.
    disconnect(save_video, nullptr, this, nullptr);
    save_video->close(QStringLiteral("virtual CameraMDI::~CameraMDI()"));
    // Nothing may reach the window from here on.
    save_video->setHost(nullptr);
    // The engine goes before the dialog host, because save_dialog_host() hands that object out and
    // the engine must not outlive it.
    delete save_video;
    save_video = nullptr;
    delete dialog_host;
    dialog_host = nullptr;
}

// ---- SaveCameraHost ----------------------------------------------------------------------------

bool CameraMDI::sensor_is_color() const
{
    return sensor && sensor->is_color();
}

uint32_t CameraMDI::get_packet_size() const
{
    return streamer ? streamer->get_packet_size() : 0;
}

KX_SAVER::StreamReceiverFigures CameraMDI::get_stream_figures() const
{
    // The receiver keeps no flow statistics of its own yet.
    return {};
}

bool CameraMDI::reset_stream_stats()
{
    return streamer != nullptr;
}

SaveDialogHost* CameraMDI::save_dialog_host()
{
    return dialog_host;
}

// Two signs count as a save: the engine is set up, or frames are routed somewhere other than
// STREAM_DROP_IMAGE. cleanup_save() has to undo both before this turns false. Without an engine
// the answer is false whatever the route.
bool CameraMDI::is_saving() const
{
    return save_video && (save_video->isSetUpForSave() || save_route != CAMERA_STREAM::STREAM_DROP_IMAGE);
}

bool CameraMDI::is_cap_save() const
{
    return save_video && save_video->getStreamType() == KX_SAVER::CAP_PARTITION;
}

// Covers both halves of the record's download: the request that still waits, and the block
// transfer whose id is the record's register address. The cast is there because block_download_id
// is signed.
bool CameraMDI::pm_download_in_progress() const
{
    return active_metadata_pending || block_download_id == static_cast<int32_t>(REG_ACTIVE_METADATA);
}

void CameraMDI::set_save_progress(int value)
{
    // the status strip's save bar (0 hides it): a save on the camera's media and autosave cycles
    KX_LOG_TRACE() << Q_FUNC_INFO << value;
    if (camera_info)
        camera_info->show_save_progress(static_cast<uint32_t>(value > 0 ? value : 0));
}

// ---- starting a save ---------------------------------------------------------------------------

void CameraMDI::start_local_save(bool reset_retries)
{
    // A second start is refused here, before capture_record is cleared, so the download under way
    // keeps its state.
    if (pm_download_in_progress()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Camera:" << get_camera_name() << "PM download is already in progress";
        return;
    }
    // This and the next check only log; the save goes on with the strip playing or the stream
    // running.
    if (review_strip && review_strip->is_playing())
        KX_LOG_WARN() << Q_FUNC_INFO << "The review_controls should not be playing right now!";
    if (streamer && !streamer->is_paused())
        KX_LOG_WARN() << Q_FUNC_INFO
                      << QStringLiteral("The streamer is not paused, is_playing(%1) is_stepping(%2) is_copying(%3)")
                             .arg(yes_no(streamer->is_playback()), yes_no(streamer->is_single_frame_pending()),
                                 yes_no(streamer->is_copying()));
    // The old record is dropped before the new one is requested, so the previous capture's data
    // cannot be taken for this one's.
    capture_record.clear();
    if (reset_retries)
        metadata_retry_count = 0;
    // The metadata files carry the display gains the camera shows with; they are asked for ahead of
    // the capture record, so that their answer is in when the record is (a camera without them
    // leaves the record's gains in the files).
    if (sensor_is_color() && !is_vardo()) {
        if (KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO); hub && !is_offline())
            hub->start_read_multireg(get_ip_addr(), { REG_GAIN_RED, REG_GAIN_GREEN, REG_GAIN_BLUE });
    }
    // Set before the request goes out, so it is in place whenever the answer comes. cancel_save()
    // also reads it, to count the wait for the record as a running save.
    save_record_pending = true;
    request_active_metadata(QStringLiteral("void CameraMDI::start_local_save(bool)"));
}

void CameraMDI::save_record_downloaded(bool ok, const KX_LOG::UserText& why)
{
    // The engine calls below can run event loops in which the window is asked to close. The
    // counter holds such a close back, and call.gone() is tested before members are touched again.
    const EngineCall call(*this);
    save_record_pending = false;
    if (!save_video)
        return;
    if (!ok) {
        // Without its record the save cannot be described: the failure is shown, then the save ends.
        KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << why.logged;
        CameraWindowHost* host = CameraWindowHost::instance();
        CameraAsker::current().tell_detail(host ? host->main_widget() : nullptr, QMessageBox::Critical,
            get_camera_name(), tr("The save could not start: the capture record was not received."),
            why.shown);
        // save_record_pending is already false here, so cancel_save() treats this as a running
        // save, with save_cancelled emitted, only if is_saving() is still true.
        cancel_save();
        return;
    }
    if (autosave_pending) {
        // an autosave cycle: the engine is set up for this partition's range now
        const int rc = save_video->setup(false);
        if (call.gone())
            return;
        // Cleared whether or not setup() succeeded, so a failed autosave cycle does not set the
        // engine up again when some later record arrives.
        autosave_pending = false;
        if (rc != 0) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "save_video::setup() failed! error:" << rc;
            return;
        }
    }
    if (save_video->getStreamType() != KX_SAVER::DUZ_PACKED) {
        // The engine gets a pointer to a copy: whatever it changes through that pointer leaves
        // capture_record as it was downloaded.
        QByteArray record = capture_record;
        const std::array<uint32_t, 3> gains = save_video->displayGains();
        // a metadata file that cannot be written ends the save with the error box
        if (!save_video->savePartitionMetadata(&record, gains[0], gains[1], gains[2])
            && save_video->end_on_metadata_write_failure())
            return;
        // Also reached after a failed write for which end_on_metadata_write_failure() returned
        // false; the save then goes on, provided the window is still there.
        if (call.gone())
            return;
    }
    if (camera_ptr && camera_ptr->auto_live && autodownload_metadata) {
        // The per-frame records come first; the engine asks for the frames once they are in.
        connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_download,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        KX_LOG_INFO() << Q_FUNC_INFO << "autodownload_metadata";
        // The connection above has to come first: pause_video_request() emits video_is_paused at
        // once when the stream is already paused, and a later connect would miss it.
        pause_video_request(QStringLiteral("void CameraMDI::block_download_finish()"));
        return;
    }
    KX_LOG_INFO() << Q_FUNC_INFO << "No autodownload_metadata.";
    save_video->start(QStringLiteral("void CameraMDI::block_download_finish()"));
}

// Clears the retry bookkeeping and the frame counters. Each kind of save runs it before asking for
// frames, and cancel_save() runs it at the end. The route and the pending flags are not touched.
void CameraMDI::reset_save_state()
{
    retry_in_progress = false;
    retry_requested = false;
    retry_resend_count = 0;
    last_received_frame = 0;
    missed_frames = 0;
    marker_frames = 0;
    retry_frame_list.clear();
    retry_frames_reqd.clear();
}

void CameraMDI::stream_save_video(uint32_t first, uint32_t last, uint32_t stream_type, uint32_t image_type)
{
    trigger_frame = read_camera_cache(REG_TRIGGER_FRAME, nullptr);
    reset_save_state();
    const auto type = static_cast<KX_SAVER::STREAM_TYPE>(stream_type);
    const auto image = static_cast<KX_SAVER::IMAGE_TYPE>(image_type);
    // For video stream types the camera's format depends on the image type too; for the others the
    // stream type decides alone.
    const uint32_t format = KxSaver::isVideoStreamType(type)
        ? KxSaver::imageTypeToCameraImageType(type, image, is_vardo())
        : KxSaver::streamTypeToCameraStreamType(type, is_vardo());
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Asking CameraServer to STREAM: " << KxSaver::cameraStreamFormatToQString(format)
                   << KxSaver::streamTypeToQString(type) << KxSaver::imageTypeToQString(image);
    // Without a streamer the method stops with the counters reset but the route unchanged, so this
    // call does not make is_saving() true.
    if (!streamer) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The streamer was a nullptr!";
        return;
    }
    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    params.first_frame = first;
    params.last_frame = last;
    params.start_frame = first;
    params.frame_step = 1;
    params.stream_format = format;
    // The range includes both ends: 10 to 19 gives 10 frames. A reversed range gives 0; unchecked,
    // 100 to 90 would wrap round to 4294967287.
    transfer_frame_limit = last >= first ? last - first + 1 : 0;
    transfer_stream_format = format;
    // The route is set before the streamer is asked, so the first frame to arrive already finds
    // its destination.
    save_route = CAMERA_STREAM::STREAM_SAVE_IMAGE;
    streamer->save_video(params);
    if (save_video) {
        save_video->setTriggerFrame(trigger_frame);
        // This runs for each save on the same engine. The unique connection keeps one cancel from
        // calling cancel_save() several times, and the queued one lets the engine's emitting call
        // return first.
        connect(save_video, &SaveVideo::userCancelledSaveSignal, this, &CameraMDI::cancel_save,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    if (camera_ptr)
        camera_ptr->stream_running = 1;
}

void CameraMDI::start_session_save()
{
    if (!camera_ptr || is_vardo()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Can't do this with a vardo camera!";
        return;
    }
    if (!save_video || !streamer) {
        KX_LOG_WARN() << Q_FUNC_INFO << "save_video or streamer missing";
        return;
    }
    reset_save_state();
    save_video->reset_stats();
    trigger_frame = read_camera_cache(REG_TRIGGER_FRAME, nullptr);
    // The session's blocks are numbered from 1; the engine counts them as its frames.
    transfer_frame_limit = save_video->getFrameCount();
    save_route = CAMERA_STREAM::STREAM_SESSION_IMAGE;
    // Both clip ends travel in one 64-bit value, the start in the low half and the end in the high
    // half: 5 and 9 give 0x0000000900000005. The end is widened before the shift because shifting
    // a 32-bit value by 32 is undefined.
    const uint64_t frames = uint64_t(save_video->getClipStart()) | (uint64_t(save_video->getClipEnd()) << 32);
    streamer->save_session(frames);
    connect(save_video, &SaveVideo::userCancelledSaveSignal, this, &CameraMDI::cancel_save,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    camera_ptr->stream_running = 1;
}

void CameraMDI::start_copy(QString& path)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    reset_save_state();
    const uint32_t first = save_video ? save_video->get_copy_start_frame() : 0;
    // Counting starts at the first frame's own number, one below the first unit. For frames 20 to
    // 29 the units run from 21 to 30 and the limit becomes 30, so here the limit is a unit number
    // and not a count as in stream_save_video().
    last_received_frame = first;
    // Units are numbered from the first frame's number + 1 (a one-block file by its file number).
    transfer_frame_limit = save_video ? save_video->get_copy_end_frame() + 1 : 0;
    save_route = CAMERA_STREAM::STREAM_COPY_IMAGE;
    if (streamer)
        streamer->copy_from_camera(path);
    camera_ptr->stream_running = 1;
}

void CameraMDI::copy_finished(QString who_called_me)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << who_called_me << "retry_in_progress:" << retry_in_progress.load()
                   << "retry list:" << retry_frame_list.size();
    if (!save_video)
        return;
    // Frames still waiting for a retry hold the end back: the engine is told that saving is
    // finished only when this method is called with the list empty.
    if (!retry_frame_list.isEmpty()) {
        QStringList frames;
        for (const uint32_t frame : std::as_const(retry_frame_list))
            frames << QString::number(frame);
        KX_LOG_WARN() << Q_FUNC_INFO << "retry list is not empty:" << frames.join(QLatin1Char(' '));
        return;
    }
    save_video->saving_finished(QStringLiteral("void CameraMDI::copy_finished(QString)"));
}

// ---- ending a save -----------------------------------------------------------------------------

void CameraMDI::save_receive_count_complete()
{
    // Having all the frames only stops the stream. The save itself ends when the engine emits
    // save_complete, which leads to done_saving().
    if (streamer && !streamer->is_paused())
        pause_video_request(QStringLiteral("void CameraMDI::save_receive_count_complete()"));
}

// Does its work in two passes when the stream is still running: the first marks the end and asks
// for the pause, the next one, with the streamer paused, cleans up and reports.
void CameraMDI::done_saving()
{
    if (streamer && !streamer->is_paused()) {
        // The end is finished once the stream has paused (streamer_is_paused).
        save_done_pending = true;
        pause_video_request(QStringLiteral("void CameraMDI::done_saving()"));
        start_camera_read_reg(REG_AUTOSAVE);
        return;
    }
    save_done_pending = false;
    cleanup_save();
    resume_after_save();
    if (save_video && save_video->isAutosaveEnabled() && save_video->isAutosaveToPC()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string() << "Autosaving - need to rearm.";
        autosave_rearm = true;
        // The rearm belongs to a finished save alone; cancel_save() has no such step, so a
        // cancelled or failed autosave cycle is not rearmed from there.
        do_camera_arm();
    }
    emit save_finished();
}

void CameraMDI::resume_after_save()
{
    if (camera_grouped_in_dock())
        return;
    KX_LOG_TRACE() << Q_FUNC_INFO << "Resume streaming.";
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->resume_all_cameras();
}

// The common part of a finished and a cancelled save. It says nothing to the other cameras and
// emits nothing itself; both callers do that afterwards.
void CameraMDI::cleanup_save()
{
    if (holds_dock_autosave_turn()) {
        CameraWindowHost* host = CameraWindowHost::instance();
        if (CameraWindowGroup* group = host ? host->camera_group() : nullptr) {
            // The permission is taken back before the group is told, so the group finds this
            // camera already without it.
            multicam_save_allowed = false;
            group->autosave_complete(this);
        } else {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No multicam dock!?";
        }
    }
    kxProgressDialog::closeDialog(metadata_dialog);
    if (save_video) {
        save_video->close(QStringLiteral("void CameraMDI::cleanup_save()"));
        if (save_video->getBurnOverlay() && video_player)
            video_player->render_stop();
    }
    // With the route back at STREAM_DROP_IMAGE, one of the two signs that is_saving() looks for is
    // gone.
    save_route = CAMERA_STREAM::STREAM_DROP_IMAGE;
    save_record_pending = false;
    retry_requested = false;
    close_metadata_dialog();
}

void CameraMDI::cancel_save()
{
    // Has to be worked out first, because cleanup_save() resets the route and save_record_pending,
    // from which the answer comes.
    const bool was_saving = is_saving() || save_record_pending;
    if (save_video) {
        // A second request for the same save changes nothing; a save the engine cancelled by
        // itself is still closed here.
        if (save_video->isUserCancelled() && !was_saving) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "The save was cancelled already.";
            return;
        }
        // A cancel that began in the engine is already marked there, so the engine is not told
        // again, but the window's own cleanup below still runs.
        if (!save_video->isUserCancelled())
            save_video->cancel_save(QStringLiteral("void CameraMDI::cancel_save()"));
    }
    cleanup_save();
    clear_raw_metadata();
    reset_save_state();
    save_done_pending = false;
    if (downloading_pfmd)
        connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_cancel,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // Comes after the connection above for the same reason as in save_record_downloaded(): the
    // signal may be emitted during this very call.
    pause_video_request(QStringLiteral("void CameraMDI::cancel_save()"));
    // A cancelled or failed save ends as a finished one does: the other cameras go on.
    if (was_saving) {
        resume_after_save();
        emit save_cancelled();
    }
}

void CameraMDI::error_saving()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "The save process has an error condition.";
    // The file name and both error texts are fetched before cancel_save(), which closes the engine
    // they come from.
    const QString file = save_video ? save_video->getFileName() : QString();
    const QString error = save_video ? save_video->getLastErrorMessage() : QString();
    const QString error_log = save_video ? save_video->getLastErrorLogText() : QString();
    cancel_save();
    // The box shows the engine's message, while the log line carries the separate log text.
    const QString informative = QStringLiteral("An error occurred when writing to file %1. %2").arg(file, error);
    KX_LOG_ERROR() << Q_FUNC_INFO
                   << QStringLiteral("An error occurred when writing to file %1. %2").arg(file, error_log);
    CameraWindowHost* host = CameraWindowHost::instance();
    CameraAsker::current().tell_detail(host ? host->main_widget() : nullptr, QMessageBox::Critical, get_camera_name(),
        QStringLiteral("An error has occurred while saving."), informative);
    // For a save that was still running, save_cancelled has already gone out from cancel_save(),
    // so listeners can get both signals for one failure.
    emit save_error_reported();
}

// ---- unsaved recordings ------------------------------------------------------------------------

bool CameraMDI::verify_dirty_overwrite(bool free_then_live, const QString& action)
{
    if (!comm) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return false;
    }
    // True means that the caller may go ahead. Any recording status other than 3 needs no question
    // and frees nothing.
    if (read_camera_cache(REG_RECORDING_STATUS, nullptr) != 3)
        return true;
    const uint32_t autosave = read_camera_cache(REG_AUTOSAVE, nullptr);
    uint32_t unsaved = 1;
    if (autosave != 0) {
        // The low two bytes hold the total and the number done: 0x0403 means 4 and 3, so 1
        // recording is unsaved. Equal numbers end the check without a question, and a done count
        // above the total still asks, with 0. A register of 0 counts as one unsaved recording.
        const uint32_t total = (autosave >> 8) & 0xFF;
        const uint32_t done = autosave & 0xFF;
        if (total == done)
            return true;
        unsaved = total > done ? total - done : 0;
    }
    const QString text = QStringLiteral("***POSSIBLE DATA LOSS***\n%1 will overwrite recorded data.\n\nImage Memory ")
                             .arg(action)
        + QStringLiteral("contains %1 unsaved recording%2\n").arg(unsaved).arg(unsaved == 1 ? "." : "s.")
        + QStringLiteral("\nSelect \"OK\" to discard recorded data and proceed.\nSelect \"Cancel\" to exit and "
                         "protect unsaved data.");
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Warning,
        QStringLiteral("Unsaved Image Memory Partition(s)"), text, QMessageBox::Ok | QMessageBox::Cancel,
        QMessageBox::Cancel);
    // A closed window counts as a refusal, so free_partition() is not called on a window that has
    // gone.
    if (answer != QMessageBox::Ok || guard.gone())
        return false;
    free_partition(free_then_live);
    return true;
}
