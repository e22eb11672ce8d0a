// Arming, triggering and de-arming the camera, the time trigger, and the recording progress bar.
#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include <QSettings>
#include "RecordingRegisters.h"
#include "CameraReview.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveVideo.h"
#include "kxProgBar.h"

#include <QMetaMethod>
#include <QTimer>

#include <algorithm>
#include <climits>

using namespace recording_regs;

namespace {

// Request value for REG_CHANGE_CAMERA_STATE, written by dearm_camera in place of STATE_LIVE_VIDEO
// when the session is to be kept.
constexpr uint32_t STATE_DEARM_KEEP = 0x40;
// Top bit of two registers. In REG_LTR_MODE it has to be set, along with a session bit, before
// safe_to_arm drops normal_mode; in REG_TRIGGER_POSITION it marks the low 31 bits as a frame count
// instead of a percentage.
constexpr uint32_t LTR_BIT = 0x80000000u;
// Bit 26 of REG_LTR_MODE, the mark of the long record: without it zzlr_check_before_arming does
// nothing and dearm_camera treats the capture as an ordinary one.
constexpr uint32_t STREAMING_BIT = 1u << 26;
constexpr uint32_t SESSION_BITS = 0x30000000u; // BROC (28) and ROC (29)

// Frame counts are 64-bit and the bar takes int, so larger counts stop at INT_MAX. A count of
// 4294967295 gives 2147483647, where a bare cast would give -1.
int to_bar(uint64_t frames)
{
    return static_cast<int>(std::min<uint64_t>(frames, INT_MAX));
}

} // namespace

// ---- arming ------------------------------------------------------------------------------------

void CameraMDI::do_camera_arm()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string();
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_REVIEW && review_strip)
        review_strip->playback_stop();
    // safe_to_arm sets both flags. A question answered there travels on as confirmed, so that
    // dearm_camera does not put a second one for the same request.
    bool confirmed = false;
    bool normal_mode = true;
    if (safe_to_arm(confirmed, normal_mode))
        process_arm(confirmed, normal_mode);
}

// Decides whether the arm request may go on, asking the user where captured video would be lost.
// confirmed becomes true as soon as the question is put, whatever the answer; the return value
// carries the answer. A false return means process_arm must not run.
bool CameraMDI::safe_to_arm(bool& confirmed, bool& normal_mode)
{
    const uint32_t ltr_mode = read_camera_cache(REG_LTR_MODE, nullptr);
    // Both parts are needed to leave normal mode: 0x90000000 gives false, while 0x80000000 (no
    // session bit) and 0x20000000 (no top bit) give true.
    normal_mode = !((ltr_mode & LTR_BIT) && (ltr_mode & SESSION_BITS));
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    switch (state) {
    case STATE_AUTOSAVE:
        // A recording that waits for a download no window makes is lost to an arm as in review.
        if (!is_autosave_unserved())
            return true;
        [[fallthrough]];
    case STATE_LIVE_VIDEO:
    case STATE_TRIGGERED:
    case STATE_REVIEW: {
        if (confirmed || !normal_mode)
            return true;
        const uint32_t recording = read_camera_cache(REG_RECORDING_STATUS, nullptr);
        // With any recording status other than 1 or 3 the arm goes ahead without a question.
        if (recording != 1 && recording != 3)
            return true;
        const uint32_t autosave = read_camera_cache(REG_AUTOSAVE, nullptr);
        // The low byte of REG_AUTOSAVE counts saved partitions and the next byte counts all of
        // them. For 0x0301 that is 3 in total and 1 saved, so the question names 2 unsaved
        // partitions. With 1 or 0 left, the wording without a number is used.
        const uint32_t total = (autosave >> 8) & 0xFF;
        const uint32_t saved = autosave & 0xFF;
        const uint32_t unsaved = total - saved;
        const QString question = (total == saved || unsaved == 1)
            ? tr("Arming the camera will result in the unrecoverable loss of the captured video.\n\nAre you sure you "
                 "want to Arm the camera?")
            : tr("There are %1 unsaved partitions. Arming the camera will result in the unrecoverable loss of the "
                 "captured video.\n\nAre you sure you wish to ARM the camera?")
                  .arg(unsaved);
        confirmed = true;
        // the window may go while the question is open
        NestedLoopGuard guard(this);
        const bool yes = CameraAsker::current().ask(this, QMessageBox::Question, get_camera_name(), question,
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes;
        // A window that went while the question was open counts as a No, so do_camera_arm returns
        // without touching the object again.
        return yes && !guard.gone();
    }
    // No question here: process_arm turns a request in this state into a de-arm, and dearm_camera
    // asks its own.
    case STATE_ARMED:
        return true;
    case STATE_SHUTDOWN:
        return false;
    default:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "unexpected camera state:" << state;
        return false;
    }
}

// Carries out the request by camera state: it arms from live video or review, de-arms when armed
// or triggered, and in autosave either cancels a running save or arms again. Call it after
// safe_to_arm has returned true, with the flags that call filled in.
void CameraMDI::process_arm(bool confirmed, bool normal_mode)
{
    // the long record's set-up and the de-arm question run loops: the window may go meanwhile
    NestedLoopGuard guard(this);
    if (camera_info)
        camera_info->disable_actions();
    switch (read_camera_cache(REG_CAMERA_STATE, nullptr)) {
    case STATE_LIVE_VIDEO:
    case STATE_REVIEW:
        if (review_strip)
            review_strip->clear_current_frame();
        clear_review_data();
        // a new recording: the old capture's records and trigger time no longer hold
        clear_pfmd_cache();
        clear_trigger_time();
        // Outside normal mode the partition is left as it is.
        if (normal_mode)
            free_partition(true);
        // a status document still being asked for belongs to the recording before
        stop_zzlr_status_retry();
        zzlr_check_before_arming();
        if (guard.gone())
            return;
        // The arm itself is written 250 ms later by finish_arm, after the clearing above. With
        // this as the timer's context, the call is dropped if the window is destroyed in the
        // meantime.
        QTimer::singleShot(250, this, &CameraMDI::finish_arm);
        break;
    case STATE_ARMED:
    case STATE_TRIGGERED: {
        const bool dearmed = dearm_camera(confirmed, normal_mode);
        if (guard.gone())
            return;
        // The user chose to stay in the capture, so the actions disabled at the top are given
        // back.
        if (!dearmed && camera_info)
            camera_info->enable_actions();
        break;
    }
    case STATE_AUTOSAVE:
        // a save of the partition under way (ours, or the camera's own) is cancelled instead
        if (save_video && (save_video->isWorkerRunning() || (save_video->getLastSaveState() & 0xF0000000u) == 0)) {
            save_video->cancel_save(QStringLiteral("void CameraMDI::process_arm(bool, bool)GIGE_CAMERA_STATE_AUTOSAVE"));
            break;
        }
        // Armed again with the partition left unsaved: as after an autosave save, the camera's word
        // starts no cycle (nor asks for a group turn) until the camera has been armed.
        if (save_video && save_video->isAutosaveEnabled() && save_video->isAutosaveToPC())
            autosave_rearm = true;
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_ARMED);
        break;
    default:
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_ARMED);
        break;
    }
    // Reached after each case above unless the window went, so a de-arm or a cancelled save also
    // takes a grouped camera out of the autosave queue and withdraws its leave to save.
    if (camera_info && camera_info->is_grouped()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "ARMing, so make sure we're not in the autosave queue:" << get_ip_string();
        CameraWindowHost* host = CameraWindowHost::instance();
        if (CameraWindowGroup* group = host ? host->camera_group() : nullptr) {
            multicam_save_allowed = false;
            group->autosave_dequeue(this);
        } else {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No multicam dock!?";
        }
    }
}

// Second half of the arm from live video or review, run by the timer that process_arm starts.
void CameraMDI::finish_arm()
{
    write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_ARMED);
}

// Prepares the saver for a long record before the camera is armed. True means that a configured
// autosave already covers it or that the set-up succeeded. The set-up can run an event loop, so a
// caller must check that its window still exists before using it.
bool CameraMDI::zzlr_check_before_arming()
{
    if (!save_video) {
        KX_LOG_WARN() << Q_FUNC_INFO << "save_video object not allocated?!";
        return false;
    }
    if (!(read_camera_cache(REG_LTR_MODE, nullptr) & STREAMING_BIT))
        return false;
    // A configured autosave needs no set-up here, and the status register and flags below stay
    // untouched.
    if (save_video->isAutosaveEnabled() && save_video->isAutosaveConfigured()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "autosave_is_enabled:" << save_video->isAutosaveEnabled()
                       << "autosave_is_configured:" << save_video->isAutosaveConfigured();
        return true;
    }
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state != STATE_LIVE_VIDEO && state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The camera state is not in live or review!";
        return false;
    }
    const EngineCall call(*this);
    const bool set_up = save_video->autosave_setup();
    // Tested before the result, because the error path and the resets below work on this window.
    if (call.gone())
        return false;
    if (!set_up) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "PyrelLR Error: save_video->autosave_setup() returned false";
        return false;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Reset ZZLR status +++++++++++++++++++++++++++++++++++++";
    // Cleared after a successful set-up, so that the new recording starts with no status counted
    // as processed. This also lowers zzlr_discard_buffers, which dearm_camera raises when a long
    // record is discarded.
    write_camera_register(GIGE_REG_ZZLR_JSON, 0);
    zzlr_status_processed = 0;
    zzlr_partial_discarded = false;
    zzlr_discard_buffers = false;
    return true;
}

bool CameraMDI::set_zzlr_destination(const QString& label, const QString& name, const QString& mountdir,
    const QString& tag, uint32_t type, uint32_t session_len)
{
    // The capture-mode page stores the destination each time it shows the capacity: the settings
    // are written only when something changed.
    if (label == zzlr_device_label && name == zzlr_device_name && mountdir == zzlr_device_mountdir
        && tag == zzlr_device_tag && type == zzlr_device_type && session_len == zzlr_session_len)
        return true;
    zzlr_device_label = label;
    zzlr_device_name = name;
    zzlr_device_mountdir = mountdir;
    zzlr_device_tag = tag;
    zzlr_device_type = type;
    zzlr_session_len = session_len;
    QSettings settings;
    settings.beginGroup(QStringLiteral("SaveSettings"));
    settings.setValue(QStringLiteral("dest_zzlr_device_label"), label);
    settings.setValue(QStringLiteral("dest_zzlr_device_name"), name);
    settings.setValue(QStringLiteral("dest_zzlr_device_mountdir"), mountdir);
    settings.setValue(QStringLiteral("dest_zzlr_device_tag"), tag);
    settings.setValue(QStringLiteral("dest_zzlr_device_type"), type);
    settings.setValue(QStringLiteral("dest_zzlr_session_len"), session_len);
    settings.endGroup();
    return true;
}

// Does the same long-record preparation as process_arm, ahead of the signal. Its result is not
// used: the signal goes out even when no set-up was needed or it failed, but not when the window
// has gone.
void CameraMDI::do_ext_arm_in_enabling()
{
    // the long record's set-up may ask: the window may go meanwhile
    NestedLoopGuard guard(this);
    zzlr_check_before_arming();
    if (guard.gone())
        return;
    emit ext_arm_in_enabling();
}

void CameraMDI::do_ext_arm_in_disabling()
{
    uint32_t mode_bits = 0;
    // Autosave is stopped in live video alone; in any other state it is left running and just the
    // signal below is sent.
    if (is_zzlr_enabled(mode_bits) && saver_autosave_configured()
        && read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_LIVE_VIDEO) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Configured for Autosave, stopping Autosave now.";
        save_video->autosave_stop();
    }
    emit ext_arm_in_disabling();
}

// Leaves the capture, keeping or discarding the session. False means the user cancelled or the
// window went, and in both cases nothing has been written to the camera. True means the state
// change was requested. After a false return the caller has to check its own guard before touching
// members.
bool CameraMDI::dearm_camera(bool confirmed, bool normal_mode)
{
    const uint32_t ltr_mode = read_camera_cache(REG_LTR_MODE, nullptr);
    const bool long_record = (ltr_mode & STREAMING_BIT) != 0;
    // Bit 28 wins if both session bits are set. Further down it matters just whether this is zero:
    // a long record with neither bit is judged by the trigger position, like an ordinary capture.
    const uint32_t sub_mode = long_record ? ((ltr_mode & 0x10000000u) ? 0x10000000u : (ltr_mode & 0x20000000u)) : 0;
    bool keep = false;
    if (confirmed) {
        // The user has already agreed to lose the video in safe_to_arm, so a normal capture is
        // discarded without asking again.
        keep = !normal_mode;
    } else {
        QString question;
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::Cancel;
        // What a Yes stands for: keep the session, except for an empty capture, where there is
        // nothing to retain and Yes means leaving it.
        bool yes_keeps = true;
        if (!normal_mode) {
            question = tr("Are you sure you want to exit Video Capture? You may select: \n  * 'Yes' to exit Video "
                          "Capture so you can Review or Save the recording.\n  * 'Cancel' to remain in Video "
                          "Capture, where you can use the Trigger button to run and pause (ROC) or to capture a "
                          "burst (BROC).\n");
        } else {
            // A session counts as non-empty once frames have arrived after the trigger. Otherwise
            // a pre-trigger share or a triggered state is enough: a trigger position of 50 counts
            // as non-empty while still armed, but 0x80000000 masks to 0 and counts as empty until
            // triggered.
            const bool non_empty = sub_mode != 0
                ? read_camera_cache(REG_FRAMES_AFTER, nullptr) != 0
                : ((read_camera_cache(REG_TRIGGER_POSITION, nullptr) & 0x7FFFFFFFu) != 0
                      || read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_TRIGGERED);
            if (non_empty) {
                question = tr("Are you sure you want to exit Video Capture? You may select: \n  * 'Yes' to retain "
                              "the current session,  \n  * 'No' to discard the current session, or  \n  * 'Cancel' "
                              "to keep recording.\n");
                buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            } else {
                question = tr("Are you sure you want to exit Video Capture? You may select: \n  * 'Yes' to exit the "
                              "empty video capture, or  \n  * 'Cancel' to keep recording.\n");
                yes_keeps = false;
            }
        }
        // an underflow of the long record closes the question as Cancel
        QMetaObject::Connection underflow;
        if (save_video)
            underflow = connect(save_video, &SaveVideo::save_zzlr_underflow_error, this,
                [] { CameraAsker::current().close_question(); }, Qt::QueuedConnection);
        // the window may go while the question is open
        NestedLoopGuard guard(this);
        const QMessageBox::StandardButton answer = CameraAsker::current().ask(
            this, QMessageBox::Question, get_camera_name(), question, buttons, QMessageBox::Cancel);
        // Undone before the early return, using the connection handle and no member. If it stayed
        // connected, a later underflow could close some other question.
        disconnect(underflow);
        if (guard.gone())
            return false;
        if (answer == QMessageBox::Yes)
            keep = yes_keeps;
        else if (answer == QMessageBox::No)
            keep = false;
        else
            return false;
    }
    // The saver hears of the kept session before the camera is told to leave the capture.
    if (keep && save_video)
        save_video->dearm_and_keep();
    write_camera_register(REG_CHANGE_CAMERA_STATE, keep ? STATE_DEARM_KEEP : STATE_LIVE_VIDEO);
    // A metadata download prepared before the de-arm is over: what still arrives reaches neither reader.
    disconnect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::raw_metadata_ready);
    if (save_video)
        disconnect(this, &CameraMDI::raw_metadata_received, save_video, &SaveVideo::raw_metadata_ready);
    if (keep) {
        emit dearm_session_keep();
        return true;
    }
    // Whoever listens to the discard signal takes over the clean-up. With no listener, the save is
    // cancelled here, provided bit 28 of REG_AUTOSAVE is set.
    if (isSignalConnected(QMetaMethod::fromSignal(&CameraMDI::dearm_session_discard)))
        emit dearm_session_discard();
    else if (read_camera_cache(REG_AUTOSAVE, nullptr) & 0x10000000u)
        cancel_save();
    // Stays raised until zzlr_check_before_arming completes the next set-up.
    if (long_record)
        zzlr_discard_buffers = true;
    return true;
}

// ---- triggering --------------------------------------------------------------------------------

void CameraMDI::do_camera_trigger()
{
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_LIVE_VIDEO) {
        // In live video a trigger takes a snapshot.
        do_camera_snapshot();
        return;
    }
    write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_TRIGGERED);
}

// Starts the countdown in seconds, or stops it for any value below 1. Calling it again while it
// runs starts the full time afresh.
void CameraMDI::time_trigger(int time_value)
{
    time_trigger_seconds = time_value;
    if (time_value < 1) {
        time_trigger_timer->stop();
        return;
    }
    time_trigger_timer->start(time_value * 1000);
}

void CameraMDI::time_trigger_expired()
{
    ++time_trigger_expiries;
    // An expiry in any other state triggers nothing, so it takes no snapshot in live video as
    // do_camera_trigger would. It is still counted and signalled.
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_ARMED)
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_TRIGGERED);
    emit tt_expired();
}

// ---- recording progress ------------------------------------------------------------------------

void CameraMDI::rec_progress_state_check(bool capturing)
{
    // Shows and polls the bar while capturing, hides and resets it otherwise. It may be called
    // repeatedly with the same value: set_rec_progress does so on each update, and the checks
    // below leave a running timer and a visible bar alone.
    if (!rec_progress) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "rec_progress is null!?";
        return;
    }
    if (capturing) {
        if (!rec_progress->isUpdateTimerActive()) {
            KX_LOG_DEBUG() << "CAPTURING VIDEO rec_progress" << "was not polling. Starting now.";
            rec_progress->startUpdateTimer(500);
        }
        if (!rec_progress->isVisible()) {
            KX_LOG_DEBUG() << "CAPTURING VIDEO rec_progress" << "was not visible. Making visible now.";
            rec_progress->setVisible(true);
        }
        return;
    }
    if (rec_progress->isUpdateTimerActive())
        KX_LOG_DEBUG() << "NOT CAPTURING VIDEO rec_progress" << "was polling. Stopping now.";
    if (rec_progress->isVisible()) {
        KX_LOG_DEBUG() << "NOT CAPTURING VIDEO rec_progress" << "was visible. Making invisible now.";
        rec_progress->setVisible(false);
    }
    rec_progress->reset();
}

// Works out the bar's figures from register values passed in, without reading the camera. A
// session shows the frames counted so far; an ordinary capture shows the pre-trigger part followed
// by the frames after the trigger.
CameraMDI::ProgressFigures CameraMDI::progress_figures(uint32_t state, uint32_t max_frames, uint32_t trigger_setting,
    uint32_t before, uint32_t after, uint32_t ltr_mode)
{
    ProgressFigures figures;
    figures.maximum = max_frames;
    // Wider than the normal_mode test in safe_to_arm: the streaming bit with a session bit is
    // enough, so 0x24000000 is a session here.
    const bool session = (ltr_mode & (LTR_BIT | STREAMING_BIT)) && (ltr_mode & SESSION_BITS);
    if (session) {
        // While armed the trigger mark moves along with the count; once triggered it sits at the
        // start of the bar.
        figures.trigger = state == STATE_ARMED ? after : 0;
        figures.value = after;
    } else {
        // With 2000 frames at most, a setting of 25 gives 500 by percentage and 0x800001F4 gives
        // 500 directly. The product is 64-bit because 50 times 100000000 would not fit in 32 bits.
        const uint64_t trigger_frames = (trigger_setting & LTR_BIT)
            ? (trigger_setting & 0x7FFFFFFFu)
            : uint64_t(trigger_setting) * max_frames / 100u;
        figures.trigger = trigger_frames;
        // With a trigger share of 500, an armed camera holding 700 earlier frames shows 500, so
        // the bar waits at the mark. Once triggered, 300 later frames show as 800.
        figures.value = state == STATE_ARMED ? std::min<uint64_t>(before, trigger_frames) : after + trigger_frames;
    }
    // With no frame maximum there is no scale to measure against, so the bar stays at zero.
    if (max_frames == 0)
        figures.value = 0;
    return figures;
}

void CameraMDI::set_rec_progress(uint32_t state)
{
    if (state != STATE_ARMED && state != STATE_TRIGGERED)
        return;
    if (!rec_progress) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No rec_progress pointer?!";
        return;
    }
    const uint32_t max_frames = get_max_frames();
    if (max_frames == 0)
        KX_LOG_WARN() << Q_FUNC_INFO << "frame_count is zero?!";
    const ProgressFigures figures = progress_figures(state, max_frames,
        read_camera_cache(REG_TRIGGER_POSITION, nullptr), read_camera_cache(REG_FRAMES_BEFORE, nullptr),
        read_camera_cache(REG_FRAMES_AFTER, nullptr), read_camera_cache(REG_LTR_MODE, nullptr));
    rec_progress->setMaximum(to_bar(figures.maximum));
    rec_progress->setTriggerPosition(to_bar(figures.trigger));
    rec_progress->setValue(to_bar(figures.value));
    // Comes last, so that a hidden bar appears with the new figures already in place.
    rec_progress_state_check(true);
}

// Requests the registers behind the bar but draws nothing. The drawing follows in
// chk_rec_progress_read when the read of REG_FRAMES_AFTER is reported.
void CameraMDI::update_rec_progress()
{
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
        return;
    }
    for (const uint32_t reg : { 0xC008u, 0xA054u, 0xA058u, REG_AUTOSAVE, REG_TRIGGER_POSITION, REG_FRAMES_BEFORE })
        group->add_reg(reg);
    // Must stay the last register, since chk_rec_progress_read takes its arrival as the sign that
    // the group is complete. Moved forward, it could have the bar drawn from older cached values.
    group->add_last_reg(REG_FRAMES_AFTER);
    read_camera_registers(group);
}

void CameraMDI::chk_rec_progress_read(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr) || reg_addr != REG_FRAMES_AFTER)
        return;
    // Armed and triggered update the bar, live video and review put it away. In other states, such
    // as autosave, it is left as it stands.
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state == STATE_ARMED || state == STATE_TRIGGERED)
        set_rec_progress(state);
    else if (state == STATE_LIVE_VIDEO || state == STATE_REVIEW)
        rec_progress_state_check(false);
}
