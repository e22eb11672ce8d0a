// The camera window follows its camera: state reports (0xE854) and the requests that change the
// state, unsolicited messages, and the window's binding to the main window's menus.
#include "CameraMDI.h"
#include "CameraVideo.h"
#include "VideoShell.h"

#include "CameraInfo.h"
#include "CameraRecordText.h"
#include "CameraReview.h"
#include "CameraStream.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "LinkHost.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveVideo.h"
#include "ZcpConstants.h"
#include "kxProgressDialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHostInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShowEvent>
#include <QTimer>

#include <cstring>

using namespace KX_COMM;

namespace {

constexpr uint32_t REG_USER_DEF_NAME = 0x00E8;
// Bit 31 is the enable flag tested by is_autosave_enabled(). The same register is read again on
// entering the armed, review and autosave states.
constexpr uint32_t REG_AUTOSAVE = 0xA050;
// process_fpn_change() takes a calibration to be running while one of bits 5 to 7 (mask 0xE0) is
// set.
constexpr uint32_t REG_CALIBRATION = 0xC028;
constexpr uint32_t REG_BOOT_REPORT = 0xC078;
constexpr uint32_t REG_SAVE_FORMAT = 0xC07C;
constexpr uint32_t REG_RECORDING_STATUS = 0xC100;
constexpr uint32_t REG_SAVE_STATE = 0xC298;
constexpr uint32_t REG_WIFI_STATUS = 0xC380;
// Bit 31 is the enable bit for get_ltr_mode() and bit 26 the one for is_zzlr_enabled(). Both share
// the sub-mode bits 28 and 29.
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
// State changes are requested by writing here, while the state itself is read from
// REG_CAMERA_STATE. A write leaves current_state alone until the camera reports.
constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_MEDIA_CHANGED = 0xC068;

} // namespace

// ---- state queries -----------------------------------------------------------------------------

namespace {

// 0xC7B0 with `enable_bit` set: true, and the sub-mode: 0x10000000 (bit 28, burst on command),
// else 0x20000000 (bit 29, record on command), else 0. Without it: false and 0.
bool ltr_sub_mode(uint32_t mode, uint32_t enable_bit, uint32_t& sub_mode)
{
    // Written before the test, so the caller gets a defined value even when the answer is false.
    sub_mode = 0;
    if ((mode & enable_bit) == 0)
        return false;
    // Bit 28 wins when both are set: 0xB0000000 tested with 0x80000000 gives true and 0x10000000.
    if (mode & 0x10000000u)
        sub_mode = 0x10000000u;
    else if (mode & 0x20000000u)
        sub_mode = 0x20000000u;
    return true;
}

} // namespace

bool CameraMDI::get_ltr_mode(uint32_t& sub_mode) const
{
    return ltr_sub_mode(read_camera_cache(REG_LTR_MODE, nullptr), 0x80000000u, sub_mode);
}

bool CameraMDI::is_zzlr_enabled(uint32_t& mode_bits) const
{
    return ltr_sub_mode(read_camera_cache(REG_LTR_MODE, nullptr), 0x04000000u, mode_bits);
}

bool CameraMDI::is_autosave_enabled() const
{
    return (read_camera_cache(REG_AUTOSAVE, nullptr) & 0x80000000u) != 0;
}

// Both the window's state and the picture count: a picture left in the view after review has ended
// does not make this true.
bool CameraMDI::has_review_image() const
{
    return current_state == STATE_REVIEW && video_player && video_player->has_image();
}

double CameraMDI::get_capture_time_stamp() const
{
    // The two fields take bytes 240 to 247, so a shorter record gives 0.0. That includes the empty
    // record while a save waits for its download.
    if (capture_record.size() < 248)
        return 0.0;
    uint32_t seconds = 0;
    uint32_t nanoseconds = 0;
    // Copied bytewise, because nothing guarantees that the array's data is aligned for a uint32_t;
    // the bytes are taken in the PC's own order.
    std::memcpy(&seconds, capture_record.constData() + 240, 4);
    std::memcpy(&nanoseconds, capture_record.constData() + 244, 4);
    // Rounds to the nearest microsecond: 1500 ns becomes 2. 999999600 ns becomes 1000000, which
    // the sum below carries into the next second. The widening keeps adding 500 from overflowing
    // 32 bits.
    const uint64_t micro = (static_cast<uint64_t>(nanoseconds) + 500) / 1000;
    return seconds + static_cast<double>(micro) / 1000000.0;
}

bool CameraMDI::cap_is_allowed() const
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    // Long-record mode rules the CAP save out for both camera kinds, before the older cameras'
    // extra conditions are looked at.
    if (read_camera_cache(REG_LTR_MODE, nullptr) & 0x80000000u)
        return false;
    if (!is_vardo())
        return true;
    // Older cameras: media present (0xC068 bit 1) and hardware revision A3 or later.
    const char* revision = camera_ptr->family_code;
    // The two characters are compared as text: A3 passes and A2 does not.
    return (read_camera_cache(REG_MEDIA_CHANGED, nullptr) & 0x2) != 0 && revision[0] == 'A' && revision[1] > '2';
}

bool CameraMDI::is_local() const
{
    if (!KX_COMM::LinkHost::local_mode())
        return false;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    // Compares the name held in the camera's record with this PC's host name. The comparison is
    // exact, including upper and lower case.
    return record_field_text(camera_ptr->user_name, sizeof(camera_ptr->user_name)) == QHostInfo::localHostName();
}

bool CameraMDI::is_grouped() const
{
    return camera_info && camera_info->is_grouped();
}

void CameraMDI::set_grouped(bool grouped)
{
    if (camera_info)
        camera_info->set_grouped(grouped);
}

void CameraMDI::update_wifi_action()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    // The action is shared by the camera windows, so just the active camera's window may set it.
    if (!host || host->get_active_camera() != this)
        return;
    if (QAction* wifi = host->action(QStringLiteral("action_wifi")))
        wifi->setEnabled((read_camera_cache(REG_WIFI_STATUS, nullptr) & 0x1) != 0);
}

// ---- camera states -----------------------------------------------------------------------------

void CameraMDI::process_state_change(uint32_t new_state, bool force)
{
    // Taken once at the top, so the display, the test for the end of a long record and the
    // register reads below work from the same value.
    const uint32_t ltr_mode = read_camera_cache(REG_LTR_MODE, nullptr);
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host || !camera_info)
        return;
    camera_info->reflect_camera_state(new_state, read_camera_cache(REG_RECORDING_STATUS, nullptr), ltr_mode);
    if (host->get_active_camera() == this)
        host->reflect_camera_state();
    camera_info->display_camera_state(new_state);
    // A repeated report refreshes the displays above and the recording progress, but does not run
    // the transition again. With force set, the same state goes through all of it.
    if (!force && new_state == current_state) {
        follow_rec_progress(new_state);
        return;
    }
    current_review_frame = -1;
    // Kept aside because the review case below overwrites current_state before the switch ends,
    // and the later steps still need the state that was left.
    const uint32_t state_before = current_state;
    bool ask_zzlr_status = false;
    QAction* review_controls = host->action(QStringLiteral("action_review_controls"));
    switch (new_state) {
    case STATE_SHUTDOWN:
        // (a camera told to power down keeps its window, offline)
        if (!in_shutdown && camera_ptr && !camera_ptr->opened && !powered_down) {
            // Returns with current_state still at the old state; the stream setup and the register
            // reads below are not run for a camera that has gone offline.
            set_offline(true);
            return;
        }
        // A newer camera's update has no restart acknowledge to take the window offline: its
        // shutdown does, and the camera list opens the camera again when it answers. A camera back
        // within the heartbeat's time-out would otherwise leave the window showing "Shutdown".
        if (!in_shutdown && camera_ptr && update_restart_pending) {
            // Cleared before the window lets go, so one expected restart is answered once.
            update_restart_pending = false;
            let_go_for_restart();
            return;
        }
        break;
    case STATE_REVIEW:
        camera_info->disable_actions();
        review_entered = true;
        if (review_controls)
            review_controls->setEnabled(true);
        if (video_player)
            video_player->set_image_active(true);
        // Set ahead of the common assignment below, so has_review_image() already sees the review
        // state while the review view is being entered.
        current_state = new_state;
        enter_review_view(true);
        break;
    default:
        if (review_controls)
            review_controls->setEnabled(false);
        enter_review_view(false);
        if (video_player)
            video_player->set_image_active(false);
        camera_info->update_visibility();
        camera_info->enable_actions();
        // the end of a long record: the recovery dialog goes, the status document is asked for
        if (new_state == STATE_LIVE_VIDEO && (ltr_mode & 0x04000000u)
            && (state_before == STATE_ARMED || state_before == STATE_REVIEW || state_before == STATE_AUTOSAVE
                || state_before == STATE_DEARMING)) {
            if (save_video)
                save_video->close_zzlr_underflow_dialog();
            // Only noted here. The request is sent in the second switch, after the stream has been
            // set up and current_state is the live state.
            ask_zzlr_status = true;
        }
        break;
    }
    stream_setup(new_state, QStringLiteral("void CameraMDI::process_state_change(uint32_t, bool)"));
    // A forced pass through the same state leaves old_camera_state alone, so it keeps naming the
    // last state that was different.
    if (new_state != state_before)
        old_camera_state = state_before;
    current_state = new_state;
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_ERROR() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return;
    }
    switch (new_state) {
    case STATE_ARMED:
        group->add_reg(REG_SAVE_STATE);
        // The register added by add_last_reg() ends the group, so the others, including the
        // optional save format in the next case, are added before it.
        group->add_last_reg(REG_AUTOSAVE);
        read_camera_registers(group);
        // the video trigger compares what the armed camera sees, not what it saw before
        vt_restart_learning();
        break;
    case STATE_REVIEW:
    case STATE_AUTOSAVE:
        if (camera_ptr && !is_vardo())
            group->add_reg(REG_SAVE_FORMAT);
        group->add_reg(REG_SAVE_STATE);
        group->add_last_reg(REG_AUTOSAVE);
        read_camera_registers(group);
        if ((ltr_mode & 0x04000000u) && !save_video)
            KX_LOG_WARN() << Q_FUNC_INFO << "zzlr_is_enabled and No save_video object is allocated!";
        break;
    case STATE_LIVE_VIDEO:
        if (ask_zzlr_status)
            request_zzlr_status();
        break;
    default:
        break;
    }
    follow_rec_progress(new_state);
}

// Armed and triggered switch the progress check on, live and review switch it off. Other states,
// such as autosave or shutdown, leave it as it was.
void CameraMDI::follow_rec_progress(uint32_t state)
{
    if (state == STATE_ARMED || state == STATE_TRIGGERED)
        rec_progress_state_check(true);
    else if (state == STATE_LIVE_VIDEO || state == STATE_REVIEW)
        rec_progress_state_check(false);
}

void CameraMDI::do_camera_live()
{
    // Playback is stopped first, while the camera is still in review; the change to live is
    // requested after that.
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_REVIEW && review_strip && review_strip->is_playing())
        review_strip->playback_stop();
    wait_to_transition();
}

void CameraMDI::do_camera_review()
{
    write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_REVIEW);
}

// Asks for live video once the stream stands still, and calls itself again through a timer until
// then. Both pointers are tested in each pass, because the camera or the streamer may go between
// two of them.
void CameraMDI::wait_to_transition()
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!streamer) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The streamer was a nullptr!";
        return;
    }
    // Without auto_live there is no wait for the stream: the request is written at once.
    if (!camera_ptr->auto_live || streamer->is_paused()) {
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_LIVE_VIDEO);
        return;
    }
    pause_video_request(QStringLiteral("void CameraMDI::wait_to_transition()"));
    // The window is the timer's context object, so Qt drops the pending call if the window is
    // destroyed. There is no limit on the number of rounds.
    QTimer::singleShot(250, this, &CameraMDI::wait_to_transition);
}

void CameraMDI::delayed_state_check()
{
    // Leaves review when the recording status is 0. Both values come from the register cache, so
    // no answer from the camera is awaited here.
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_REVIEW
        && read_camera_cache(REG_RECORDING_STATUS, nullptr) == 0)
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_LIVE_VIDEO);
}

// The caller gets video_is_paused in each case: at once when there is no camera, no streamer or
// nothing running, otherwise after the streamer has paused. Anyone who waits for the signal must
// therefore connect before calling.
void CameraMDI::pause_video_request(const QString& who_called_me)
{
    const QString prefix = QStringLiteral("%1 called by[%2]").arg(QLatin1StringView(Q_FUNC_INFO), who_called_me);
    if (!camera_ptr) {
        KX_LOG_DEBUG() << prefix << "The camera is offline." << "Signaling video_is_paused().";
        emit video_is_paused();
        return;
    }
    if (!streamer) {
        KX_LOG_DEBUG() << prefix << "The streamer is offline." << "Signaling video_is_paused().";
        emit video_is_paused();
        return;
    }
    if (!streamer->is_paused()) {
        KX_LOG_DEBUG() << prefix << "The streamer is running calling streamer->pause_streaming().";
        // Both flags are set before pause() is called, so they hold even if the streamer answers
        // during the call. Clearing resume_when_paused withdraws an earlier wish to resume: the
        // latest request counts.
        pause_in_flight = true;
        resume_when_paused = false;
        streamer->pause();
        return;
    }
    emit video_is_paused();
}

// ---- unsolicited messages ----------------------------------------------------------------------

void CameraMDI::unsol_socket_is_ready()
{
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    // Disconnected first, so a later unsol_socket_ready from the hub does not run this setup a
    // second time.
    disconnect(hub, &KX_comm::unsol_socket_ready, this, &CameraMDI::unsol_socket_is_ready);
    awaiting_unsol_socket = false;
    unsol_connected = true;
    // The window's connections to the camera and the streamer are made before attach(), so what
    // the streamer emits on attaching finds its receivers.
    connect_camera_signals();
    connect_streamer();
    if (startup_read_pending)
        stream_waits_for_startup_read = true; // attached once the camera has answered it
    else if (streamer)
        streamer->attach();
}

void CameraMDI::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    // Messages for other cameras are dropped here, and so are those that arrive during shutdown.
    // The handlers below can rely on camera_ptr and camera_info being set on entry.
    if (!camera_ptr || !is_own_camera(ip_addr) || in_shutdown || !camera_info)
        return;
    switch (reg_addr) {
    case REG_USER_DEF_NAME:
        take_unsolicited_name();
        break;
    case REG_CALIBRATION:
        process_fpn_change(reg_value);
        break;
    case REG_BOOT_REPORT:
        if (reg_value & 0x2) {
            if (CameraWindowHost* host = CameraWindowHost::instance()) {
                const QString name = record_field_text(camera_ptr->user_name, sizeof(camera_ptr->user_name));
                host->show_status_message(tr("%1 reports that it disconnected from the head unexpectedly.").arg(name), 0);
            }
            if (camera_ptr->stream_running)
                pause_video_request(QStringLiteral("void CameraMDI::handle_unsol_msg(uint32_t, uint32_t, uint32_t)"));
        }
        break;
    case REG_CAMERA_STATE:
        process_state_change(reg_value, false);
        break;
    case REG_AUTOSAVE:
        process_autosave(reg_value);
        break;
    case 0xC290: // GIGE_REG_IMAGE_DESTINATION
        if (save_video)
            save_video->update_cancel_option(reg_value);
        break;
    case REG_SAVE_STATE:
        // While a snapshot is pending, save state changes are not passed on, so the engine does
        // not take them for progress of its own save.
        if (save_video && !snapshot_pending)
            save_video->save_state_change(reg_value);
        break;
    case 0xC7D0: // frames the camera has saved
        if (save_video)
            save_video->save_frame_progress(reg_value);
        break;
    case REG_RECORDING_STATUS:
        update_review_actions();
        break;
    case 0xC308:
        // The camera asks to be powered down: the operator confirms (from the event loop, not
        // inside this dispatch).
        QTimer::singleShot(0, this, &CameraMDI::do_camera_power_down);
        break;
    default:
        break;
    }
    // The strip gets each accepted message, including registers the switch does not know, and only
    // after the window has acted. After a state report it therefore finds the new state in place.
    if (review_strip)
        review_strip->handle_unsol_msg(reg_addr, reg_value);
}

void CameraMDI::take_unsolicited_name()
{
    // The camera sends no text with the event: the name is the one the window last read.
    const std::unique_ptr<QByteArray> buffer = read_camera_buffer(REG_USER_DEF_NAME, nullptr);
    // If nothing has been read yet, the old name stays.
    if (!buffer)
        return;
    // One byte less than the field is taken, and the field is zeroed before the copy, so the
    // stored name ends in a zero byte whatever its length. The camera_ptr used here was tested by
    // handle_unsol_msg().
    QByteArray name = buffer->left(sizeof(camera_ptr->user_name) - 1);
    const qsizetype end = name.indexOf('\0');
    if (end >= 0)
        name.truncate(end);
    std::memset(camera_ptr->user_name, 0, sizeof(camera_ptr->user_name));
    std::memcpy(camera_ptr->user_name, name.constData(), static_cast<std::size_t>(name.size()));
}

void CameraMDI::process_fpn_change(uint32_t value)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // One of the three bits is enough: 0x20 means calibrating, 0x01 does not.
    const bool calibrating = (value & 0xE0) != 0;
    // No register write reaches a calibrating camera. The camera still answers discovery while it
    // calibrates: the hold-off keeps the camera list from taking it back (and reopening it) before
    // the camera reports the end; a camera that is really lost goes offline through the window's
    // own path, which sets the usual hold-off.
    camera_ptr->offline = calibrating ? 1 : 0;
    // A running calibration sets the long hold-off. Otherwise a value above offline_holdoff_scans
    // is what the calibration left behind and is cleared, while a smaller one, as set by the usual
    // offline path, is left to run out.
    if (calibrating && !in_shutdown)
        camera_ptr->offline_holdoff = calibration_holdoff;
    else if (camera_ptr->offline_holdoff > offline_holdoff_scans)
        camera_ptr->offline_holdoff = 0; // the list counted down from the calibration's hold-off
    if (calibrating) {
        // Remembers that an end is still to come. Without it, a later report with the bits clear
        // is ignored below.
        calibration_kind = 1;
        if (camera_ptr->stream_running) {
            pause_video_request(QStringLiteral("void CameraMDI::process_fpn_change(uint32_t)"));
            CameraWindowHost* host = CameraWindowHost::instance();
            if (host && host->get_active_camera() == this)
                host->show_status_message(tr("Camera is calibrating...please wait."), 3000);
        }
        return;
    }
    // The end is taken only once the camera is live again.
    if (calibration_kind == 0 || read_camera_cache(REG_CAMERA_STATE, nullptr) != STATE_LIVE_VIDEO)
        return;
    // The stream was paused when the calibration began, so it is started again here, but just for
    // a camera with auto_live.
    if (camera_ptr->auto_live && streamer && streamer->is_paused())
        streamer->go_live();
    kxProgressDialog::closeDialog(calibration_dialog);
    // Not reached while the camera is not yet live: the kind then stays set, and a later report
    // can still complete the end.
    calibration_kind = 0;
}

// ---- the main window's menus -------------------------------------------------------------------

void CameraMDI::connect_subwindow(QMdiSubWindow* window)
{
    if (!window)
        return;
    connect(window, &QMdiSubWindow::aboutToActivate, this, &CameraMDI::window_activating);
    // The MDI area can activate the sub-window while the main window is not the active window
    // (a window reopened after a restart, the Window menu): no focus reaches this window then,
    // so the commands are bound on the activation itself.
    if (QMdiArea* area = window->mdiArea())
        connect(area, &QMdiArea::subWindowActivated, this, [this, window](QMdiSubWindow* activated) {
            // With the focus here, focusInEvent() has done the binding already; the test keeps it
            // from running twice for one activation.
            if (activated == window && !hasFocus())
                take_main_window();
        });
}

void CameraMDI::window_activating()
{
    // Taking the focus is what binds the menus: it leads to focusInEvent() and from there to
    // take_main_window().
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void CameraMDI::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void CameraMDI::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    take_main_window();
}

void CameraMDI::take_main_window()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host)
        return;
    // The host changes to this window before the commands are bound, so the binding below works
    // with this camera as the current one.
    host->change_mdi_child(this);
    bind_main_window();
}

void CameraMDI::bind_main_window()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host)
        return;
    if (streamer)
        streamer->update_frame_delay(true);
    host->bind_commands(*this);
    // the view's "Add Overlay", and the main window's zoom and rotation act on this window's view
    if (video_player) {
        // Binding runs again with each focus change. The unique connection keeps one click on the
        // action from adding several overlays.
        connect(video_player->action_overlay, &QAction::triggered, video_player, &CameraVideo::do_add_overlay,
            Qt::UniqueConnection);
        host->bind_view(*video_player);
    }
    host->enable_zoom_actions(true);
    if (video_player)
        if (VideoShell* shell = VideoShell::instance())
            shell->set_zoom_checked(video_player->get_zoom_type());
    if (camera_info) {
        // Pairs the main window's action names with this window's own settings, so the shared
        // check marks follow the camera just selected. A name the host does not know is skipped.
        const std::pair<const char*, bool> checks[] = { { "action_pfmd", camera_info->get_show_pfmd() },
            { "action_local_frametime", camera_info->get_show_local_frame_time() },
            { "action_summary", camera_info->get_show_summary() } };
        for (const auto& [name, checked] : checks)
            if (QAction* action = host->action(QLatin1StringView(name)))
                action->setChecked(checked);
    }
    host->reflect_camera_state();
    apply_view_cursors();
}

void CameraMDI::apply_view_cursors()
{
    do_view_info_cursor();
    do_view_aiming_cursor();
}

void CameraMDI::do_view_aiming_cursor()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    QAction* action = host ? host->action(QStringLiteral("action_aiming_cursor")) : nullptr;
    // Here the direction is the other way round: the main window's check mark is the setting, and
    // the view of the newly bound window takes it over.
    if (video_player && action)
        video_player->set_aiming_cursor(action->isChecked());
}

void CameraMDI::do_view_info_cursor()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    QAction* action = host ? host->action(QStringLiteral("action_info_cursor")) : nullptr;
    if (video_player && action)
        video_player->set_info_cursor(action->isChecked());
}

// The counterpart of bind_main_window(): the commands, the view's signals and the streamer's frame
// delay are given back. Without a host, the view's own connection and the streamer are still dealt
// with.
void CameraMDI::disconnect_actions()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (host) {
        host->enable_zoom_actions(false);
        host->unbind_commands(*this);
    }
    disconnect_view_actions();
    if (streamer)
        streamer->update_frame_delay(false);
}

void CameraMDI::disconnect_view_actions()
{
    // "Add Overlay" and the zoom and rotation signals
    if (video_player)
        disconnect(video_player->action_overlay, &QAction::triggered, video_player, &CameraVideo::do_add_overlay);
    CameraWindowHost* host = CameraWindowHost::instance();
    if (video_player && host)
        host->unbind_view(*video_player);
}

void CameraMDI::update_camera_menu()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host)
        return;
    // The texts are chosen from the cached register, so they show the state the camera last gave.
    // An action that the host lacks is passed over.
    const bool on = is_autosave_enabled();
    if (QAction* setup = host->action(QStringLiteral("action_autosave_setup")))
        setup->setText(on ? tr("Autosave Settings...") : tr("Autosave Setup..."));
    if (QAction* enable = host->action(QStringLiteral("action_autosave_enable")))
        enable->setText(on ? tr("Autosave Disable") : tr("Autosave Enable"));
}

QList<QAction*> CameraMDI::get_camera_actions() const
{
    if (!camera_info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_info is NULL!";
        return {};
    }
    return camera_info->get_actions();
}

QList<QAction*> CameraMDI::context_menu_actions()
{
    // Run first because the autosave entry added below is the same shared action, whose text has
    // to fit this camera by the time the menu opens.
    update_camera_menu();
    QList<QAction*> entries = get_camera_actions();
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host)
        return entries;
    auto add = [&](std::initializer_list<const char*> names) {
        // A null entry stands for a separator, so users of the list must test each pointer. One is
        // added ahead of each group even if none of the group's names is found.
        entries.append(nullptr);
        for (const char* name : names) {
            // The configuration entry is a submenu: when there is no action of that name, the
            // menu's own action is taken instead.
            if (QAction* action = host->action(QLatin1StringView(name)))
                entries.append(action);
            else if (QLatin1StringView(name) == QLatin1StringView("menu_configuration") && host->configuration_menu())
                entries.append(host->configuration_menu()->menuAction());
        }
    };
    add({ "action_summary", "action_review_controls", "action_pfmd", "action_local_frametime", "action_event_markers",
        "action_aiming_cursor", "action_info_cursor" });
    if (video_player && video_player->action_overlay)
        entries.append(video_player->action_overlay);
    add({ "action_load_capture", "action_save" });
    add({ "action_autosave_setup", "action_black_level_calibration", "menu_configuration", "action_cam_preferences" });
    add({ "action_release", "action_release_all", "action_truncate" });
    return entries;
}

void CameraMDI::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    for (QAction* action : context_menu_actions()) {
        if (action)
            menu.addAction(action);
        else
            menu.addSeparator();
    }
    // the menu is a child of the window: the window's delete waits for it to close
    NestedLoopGuard guard(this, [&menu] { menu.close(); });
    // Blocks in a nested event loop until the menu closes. Nothing after it touches the window,
    // which may be on its way out by then.
    menu.exec(event->globalPos());
}
