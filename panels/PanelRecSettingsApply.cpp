// The recording-settings page: writing the settings to the camera (checks, confirmation, write
// list, pause, bracket and hold, one register per acknowledge, retries, the end of a list).
#include "PanelRecSettings.h"

#include "CameraInfo.h"
#include "CameraMDI.h"
#include "ClientMath.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PanelHost.h"
#include "PanelRecSettingsAsk.h"
#include "kxSensor.h"
#include "ui_PanelRecSettings.h"

#include <QApplication>
#include <QHostAddress>

namespace {

constexpr uint32_t REG_BRACKET = 0xC58C;
constexpr uint32_t REG_CAMERA_HOLD = 0xC24C;
constexpr uint32_t REG_HDMI = 0xC094;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;

// Gives the translated name used in status-bar messages. A register without a name is shown in
// hexadecimal, padded to at least four digits: 0xC7B0 becomes "0xc7b0".
QString setting_name(uint32_t reg)
{
    switch (reg) {
    case 0xD300:
        return PanelRecSettings::tr("width");
    case 0xD304:
        return PanelRecSettings::tr("height");
    case 0xE81C:
        return PanelRecSettings::tr("offset X");
    case 0xE820:
        return PanelRecSettings::tr("offset Y");
    case 0xE824:
        return PanelRecSettings::tr("frame rate");
    case 0xE82C:
        return PanelRecSettings::tr("shutter speed");
    case 0xC020:
        return PanelRecSettings::tr("bit depth");
    case 0xE84C:
        return PanelRecSettings::tr("bin & sample");
    case 0xC028:
        return PanelRecSettings::tr("FPN");
    case 0xC04C:
        return PanelRecSettings::tr("low light");
    case 0xC050:
        return PanelRecSettings::tr("low-light shutter speed");
    case REG_HDMI:
        return PanelRecSettings::tr("HDMI");
    default:
        return QStringLiteral("0x%1").arg(reg, 4, 16, QLatin1Char('0'));
    }
}

}  // namespace

// Works from the register cache and sends no read to the camera. update_camera uses it to undo the
// operator's edits after bad input or a declined question.
void PanelRecSettings::restore_camera_values()
{
    CameraMDI* camera = current_camera();
    kxSensor* sensor = camera ? camera->get_sensor() : nullptr;
    // The step is used as a divisor below, so a sensor reporting 0 is raised to 1. Without a
    // sensor the fallbacks are 4 and 2.
    const int x_step = sensor ? static_cast<int>(std::max(1u, sensor->get_roi_x_step())) : 4;
    const int y_step = sensor ? static_cast<int>(std::max(1u, sensor->get_roi_y_step())) : 2;
    const auto restore = [this](QSpinBox* spin, QAbstractSlider* slider, uint32_t reg, int step) {
        const int value = static_cast<int>(read_camera_cache(reg));
        // ROI sliders count in steps while spin boxes hold pixels: a width of 1920 with a step of
        // 4 puts the slider at 480. The spin box is blocked so that the restored value is not
        // taken for an edit.
        set_slider(slider, static_cast<uint32_t>(value / step), true);
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    restore(ui->spin_height, ui->sld_height, 0xD304, y_step);
    restore(ui->spin_width, ui->sld_width, 0xD300, x_step);
    restore(ui->spin_offsetx, ui->sld_offsetx, 0xE81C, x_step);
    restore(ui->spin_offsety, ui->sld_offsety, 0xE820, y_step);
    select_bit_mode(read_camera_cache(0xC020));
    if (sensor && sensor->has_bin_sample()) {
        const uint32_t option = read_camera_cache(0xE84C);
        const int index = REC_SETTINGS::bin_sample_index(option);
        if (index >= 0 && index < ui->cb_bin_sample->count()) {
            const QSignalBlocker block(ui->cb_bin_sample);
            ui->cb_bin_sample->setCurrentIndex(index);
        }
        sensor->set_options(option);
    }
    // The ranges that follow from the camera's ROI first, so that its rate is not clamped.
    handle_width_change(ui->spin_width->value(), false);
    handle_height_change(ui->spin_height->value(), false);
    // 0xE824 holds an encoded rate, not frames per second, so it is converted before it reaches
    // the controls.
    const int fps = static_cast<int>(ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(0xE824))));
    set_slider(ui->sld_framerate, static_cast<uint32_t>(fps), true);
    {
        const QSignalBlocker block(ui->spin_framerate);
        ui->spin_framerate->setValue(fps);
    }
    if (rate_autoset_active) {
        ui->chk_autoset_rate->setChecked(false);
        // setChecked does not emit clicked, so the handler is called directly to let the rest of
        // the page follow the cleared box.
        rate_autoset_clicked();
    }
    update_frame_time();
    update_framerate_limits();
}

// Compares the controls with the limits in table order and stops at the first bad value, so the
// operator gets one message at a time. Without a sensor there are no limits to check against and
// the result is false, with no message.
bool PanelRecSettings::check_input()
{
    CameraMDI* camera = current_camera();
    kxSensor* sensor = camera ? camera->get_sensor() : nullptr;
    if (!sensor)
        return false;
    const int x_step = static_cast<int>(std::max(1u, sensor->get_roi_x_step()));
    const int y_step = static_cast<int>(std::max(1u, sensor->get_roi_y_step()));
    const QRect largest = sensor->get_max_roi(bit_mode());
    // The tighter of two limits wins: the sensor's largest ROI for the bit mode chosen in the box,
    // and the maximum held in the register cache.
    const int max_w = std::min(largest.width(), static_cast<int>(read_camera_cache(0xA020)));
    const int max_h = std::min(largest.height(), static_cast<int>(read_camera_cache(0xA024)));
    const int width = ui->spin_width->value();
    const int height = ui->spin_height->value();
    const int fps = ui->spin_framerate->value();
    struct Check {
        uint32_t reg;
        QString field;
        int value, min, max, step;
    };
    // Only what would be written is checked; limits never read (0) refuse everything.
    const Check checks[] = {
        { 0xD300, tr("Width"), width, static_cast<int>(read_camera_cache(0xC054)), max_w, x_step },
        { 0xD304, tr("Height"), height, static_cast<int>(read_camera_cache(0xC058)), max_h, y_step },
        { 0xE81C, tr("Offset X"), ui->spin_offsetx->value(), 0, max_w - width, x_step },
        { 0xE820, tr("Offset Y"), ui->spin_offsety->value(), 0, max_h - height, y_step },
        { 0xE824, tr("Frame rate"), fps, 1, static_cast<int>(read_camera_cache(0xE830)), 1 },
        { 0xE82C, tr("Shutter speed"), ui->spin_ss->value(), static_cast<int>(read_camera_cache(0xE83C)),
            static_cast<int>(REC_SETTINGS::exposure_maximum(read_camera_cache(0xE838), fps, read_camera_cache(0xC0F0))),
            1 },
    };
    for (const Check& check : checks) {
        // An unchanged value is skipped, as it would not be written. The frame rate is converted
        // first, because its control holds frames per second and the cache holds the encoded form.
        uint32_t cached = read_camera_cache(check.reg);
        if (check.reg == 0xE824)
            cached = static_cast<uint32_t>(ClientMath::reg_to_framerate(static_cast<int32_t>(cached)));
        // Offsets are checked even when unchanged, because their upper limit depends on the size
        // in the controls. With a maximum width of 1920, an offset X of 640 fits a width of 1280,
        // but at 1600 the limit drops to 320 and the same offset is refused.
        const bool offsets_move = check.reg == 0xE81C || check.reg == 0xE820;
        if (static_cast<uint32_t>(check.value) == cached && !offsets_move)
            continue;
        if (const auto problem = REC_SETTINGS::check_value(check.field, check.value, check.min, check.max, check.step)) {
            KX_LOG_WARN() << Q_FUNC_INFO << *problem;
            show_message(this, *problem);
            return false;
        }
    }
    return true;
}

// Returns true when a list was handed on or nothing differed from the camera, and false when the
// change was refused or declined. With force the question about a recording is skipped, but the
// limits are still checked.
bool PanelRecSettings::update_camera(bool force)
{
    if (connecting_camera)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "connecting_camera is true ignoring request to update camera.";
    // Only one list may run at a time. While one is waiting for its pause or being written, its
    // flags are left untouched, since stream_paused and finish_list still need them.
    if (connecting_camera || pause_pending || update_in_progress) {
        setFocus(Qt::OtherFocusReason);
        // A refusal never leaves an update half prepared.
        if (!pause_pending && !update_in_progress)
            update_pending = false;
        return false;
    }
    PanelHost* host = PanelHost::instance();
    CameraMDI* camera = host ? host->active_camera() : nullptr;
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No active camera!";
        update_pending = false;
        return false;
    }
    kxSensor* sensor = camera->get_sensor();
    if (!sensor) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        update_pending = false;
        return false;
    }
    // The window may go while a message or question is open: its camera and sensor are then used
    // no more.
    NestedLoopGuard guard(camera);
    if (!check_input()) {
        update_pending = false;
        if (!guard.gone())
            restore_camera_values();
        return false;
    }
    update_pending = true;
    const uint32_t memory_status = read_camera_cache(0xC100);
    // Only these two memory states put a recording at stake. In any other state the change goes on
    // without a question.
    if (memory_status == 3 || memory_status == 4) {
        const bool confirmed = force
            || ask_question(this,
                tr("Changing the ROI or frame rate will result in the unrecoverable loss of any unsaved video.<p>Are "
                   "you sure you want to change the ROI or frame rate?"));
        if (guard.gone()) {
            update_pending = false;
            return false;
        }
        if (!confirmed) {
            update_pending = false;
            restore_camera_values();
            return false;
        }
        // Reached only after the operator agreed or the caller forced the change. The window has
        // been checked again by then, as it may have closed during the question.
        free_recording();
    }

    bool roi_changed = false;
    // Entries are written in the order they are appended here: size, offsets, exposure, frame
    // rate, bit depth and then binning. Only the first four can mark the ROI as changed.
    const auto add_if_changed = [this](uint32_t reg, uint32_t value) {
        if (value == read_camera_cache(reg))
            return false;
        write_list.append({ reg, value });
        return true;
    };
    roi_changed |= add_if_changed(0xD300, static_cast<uint32_t>(ui->spin_width->value()));
    roi_changed |= add_if_changed(0xD304, static_cast<uint32_t>(ui->spin_height->value()));
    roi_changed |= add_if_changed(0xE81C, static_cast<uint32_t>(ui->spin_offsetx->value()));
    roi_changed |= add_if_changed(0xE820, static_cast<uint32_t>(ui->spin_offsety->value()));
    add_if_changed(0xE82C, static_cast<uint32_t>(ui->spin_ss->value()));
    // The rate is compared as whole frames per second, the form the control holds. Comparing
    // encoded values could queue a write for a rate that reads the same on the page.
    const int camera_fps = static_cast<int>(ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(0xE824))));
    if (ui->spin_framerate->value() != camera_fps)
        write_list.append({ 0xE824, ClientMath::framerate_to_reg(static_cast<float>(ui->spin_framerate->value())) });
    if (ui->cb_bit_depth->currentIndex() >= 0)
        add_if_changed(0xC020, bit_mode());
    if (sensor->has_bin_sample() && ui->cb_bin_sample->currentIndex() >= 0) {
        const uint32_t cached = read_camera_cache(0xE84C);
        const uint32_t option = ui->cb_bin_sample->currentData().toUInt();
        // Only the low 16 bits hold the option, and the high half is carried over from the camera.
        // With 0x00010101 cached and option 0x0202 chosen, 0x00010202 is written.
        if ((cached & 0xFFFF) != option) {
            write_list.append({ 0xE84C, option | (cached & 0xFFFF0000u) });
            sensor->set_options(option);
        }
    }
    if (write_list.isEmpty()) {
        // Nothing to write: nothing is paused either.
        update_pending = false;
        pause_pending = false;
        return true;
    }
    start_update_write(roi_changed);
    return true;
}

// Completes a list that the caller has already filled and hands it to the pause. For a ROI change
// it adds the HDMI register last, so that it is written after the size and offsets.
void PanelRecSettings::start_update_write(bool roi_changed)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    PanelHost* host = PanelHost::instance();
    if (roi_changed) {
        const uint32_t hdmi = read_camera_cache(REG_HDMI);
        // With the top bit set, HDMI is either switched off by writing 0 or given its cached value
        // again after the ROI. With the bit clear the register is not written at all.
        if (hdmi & 0x80000000u) {
            if (ui->spin_height->value() > 1280 || ui->spin_width->value() > 1920) {
                write_list.append({ REG_HDMI, 0 });
                if (host)
                    host->set_status_text(tr("ROI exceeds 1080P, HDMI disabled!"));
            } else {
                write_list.append({ REG_HDMI, hdmi });
                if (host)
                    host->set_status_text(QString());
            }
        } else if (host) {
            host->set_status_text(QString());
        }
        if (host)
            host->pause_histogram();
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "============== Need to worry about SyncOut. =================";
    begin_list_pause(camera);
}

// A write list runs with the live video paused: go on at once when the camera shows no live video
// or it is paused already, else once the pause is confirmed (stream_paused).
void PanelRecSettings::begin_list_pause(CameraMDI* camera)
{
    // Must be set before stream_paused is called, which returns early without it. On the direct
    // path the first registers are already sent when this method returns.
    pause_pending = true;
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    if (!info || !info->auto_live || video_paused)
        stream_paused();
    else
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
}

void PanelRecSettings::stream_paused()
{
    SVPanelWidget::stream_paused();
    // The video can also pause for reasons other than a write list. Then there is nothing to start
    // and only the base class takes note.
    if (!pause_pending)
        return;
    pause_pending = false;
    update_pending = false;
    if (write_list.isEmpty())
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera?!";
        write_list.clear();
        return;
    }
    // Set before the first register goes out, because write_complete and msg_timeout_event ignore
    // everything while it is false.
    update_in_progress = true;
    written_regs.clear();
    refusals.clear();
    // Override cursors stack in Qt, so each one set needs exactly one restore. The flag keeps the
    // two paired, even if finish_list runs for a write that set none.
    if (!cursor_set) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        cursor_set = true;
    }
    setEnabled(false);
    if (CameraInfo* strip = camera->get_status_strip())
        strip->disable_actions();
    // Tested before the bracket opens. camera_hold is still false here, so finish_list does not
    // write the hold register.
    if (camera->is_busy()) {
        finish_list(tr("%1 is busy: no recording setting was written.").arg(camera->get_window_title()));
        return;
    }
    // The bracket opens first and the hold second; finish_list closes them the other way round.
    // write_next then sets pending_reg to a list entry, so the acknowledges of these two do not
    // advance the list.
    write_camera_register(REG_BRACKET, 2, true);
    write_camera_register(REG_CAMERA_HOLD, 1, true);
    // Tells finish_list that the hold must be released. Without it the camera would stay in hold
    // after the list.
    camera_hold = true;
    write_next();
}

// Sends one entry, and its acknowledge brings control back through write_complete. The list must
// not be empty, because takeFirst requires an element; both callers check that first.
void PanelRecSettings::write_next()
{
    CameraMDI* camera = current_camera();
    if (!camera || camera->is_busy()) {
        // The write would be skipped and its acknowledge never come: the list ends here.
        finish_list(tr("%1 is busy: the recording settings were not all written.")
                        .arg(camera ? camera->get_window_title() : QString()));
        return;
    }
    const QPair<uint32_t, uint32_t> next = write_list.takeFirst();
    pending_reg = next.first;
    // Noted before the camera answers, so that a refused or unanswered register is also read back
    // at the end.
    written_regs.append(next.first);
    write_camera_register(next.first, next.second, true);
}

// Sends one register without pausing the video or opening the bracket and hold. write_list stays
// out of it, so with that list empty the first matching acknowledge leads write_complete to
// finish_list. False means nothing was sent.
bool PanelRecSettings::start_single_write(uint32_t reg, uint32_t value)
{
    CameraMDI* camera = current_camera();
    if (update_in_progress || pause_pending || !camera) {
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (camera->is_busy()) {
        if (PanelHost* host = PanelHost::instance())
            host->set_status_text(tr("%1 is busy: the %2 was not written.").arg(camera->get_window_title(), setting_name(reg)));
        // The cached value is passed on as if the camera had just reported it, so the page shows
        // what the camera has and not the edit that was not written.
        handle_read(reg, read_camera_cache(reg));
        return false;
    }
    update_in_progress = true;
    written_regs = { reg };
    refusals.clear();
    pending_reg = reg;
    write_camera_register(reg, value, true);
    return true;
}

void PanelRecSettings::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // Acknowledges from other cameras do not belong to this page's list and must not advance it.
    if (ip_addr != camera_ip) {
        take_fan_out_ack(ip_addr, reg_addr, false);
        return;
    }
    if (!update_in_progress || pause_pending)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    if (!camera->is_vardo() && reg_addr == REG_LTR_MODE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "GIGE_REG_LTR_MODE finished, read back. update_in_progress:" << "true";
        update_in_progress = false;
        start_camera_read(REG_LTR_MODE);
        return;
    }
    // Only the acknowledge of the register last sent from the list moves it on. Others, such as
    // those of the bracket and hold, are passed over.
    if (reg_addr != pending_reg)
        return;
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // A status other than 0 is a refusal, which does not stop the list. If the width is refused
    // with the height still queued, the height is written next and the refusal is reported once
    // the list ends.
    const uint32_t status = hub->take_write_status(camera_ip, reg_addr);
    if (status != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to write register 0x%1 to IP address %2 status[%3] write_list count=%4 "
                                         "camera_hold:%5")
                              .arg(reg_addr, 0, 16)
                              .arg(camera->get_ip_string())
                              .arg(KX_comm::gev_status_to_string(status))
                              .arg(write_list.size())
                              .arg(camera_hold ? 1 : 0);
        refusals.append(tr("%1 refused the %2 (%3)")
                            .arg(camera->get_window_title(), setting_name(reg_addr), KX_comm::gev_status_to_string(status)));
    }
    if (!write_list.isEmpty()) {
        write_next();
        return;
    }
    finish_list(QString());
}

// The common end for success, refusals, a busy camera and a silent one. It drops the entries still
// waiting, closes what was opened, resets the flags, reads the written registers back and reports
// the problems.
void PanelRecSettings::finish_list(const QString& problem)
{
    write_list.clear();
    // A list that opened the bracket and the hold closes both even when the camera has turned busy
    // meanwhile: else the camera would stay in hold.
    const bool opened = camera_hold;
    if (camera_hold) {
        write_camera_register(REG_CAMERA_HOLD, 0, true, true);
        camera_hold = false;
    }
    // The bracket is closed after the hold, and also for single writes that never opened it. The
    // last argument is true only for a list that had the hold.
    write_camera_register(REG_BRACKET, 0, true, opened);
    update_in_progress = false;
    update_pending = false;
    pause_pending = false;
    pending_reg = no_register;
    if (cursor_set) {
        QApplication::restoreOverrideCursor();
        cursor_set = false;
    }
    // The camera's own values of everything written: the controls show what the camera took.
    for (const uint32_t reg : std::as_const(written_regs))
        start_camera_read(reg);
    written_regs.clear();
    PanelHost* host = PanelHost::instance();
    // The reason for ending early comes first, followed by the refusals in the order they arrived,
    // so one status text covers the whole list.
    QStringList problems = refusals;
    if (!problem.isEmpty())
        problems.prepend(problem);
    refusals.clear();
    if (host && !problems.isEmpty())
        host->set_status_text(problems.join(QStringLiteral("; ")));

    CameraMDI* camera = host ? host->active_camera() : nullptr;
    if (!camera) {
        setEnabled(true);
        return;
    }
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    // If the camera was showing live video, it is resumed and the page stays disabled for now. The
    // other branch has no stream to wait for and enables the page and the camera's actions at
    // once.
    if (info && info->auto_live && video_paused) {
        camera->resume_video_request();
    } else {
        setEnabled(true);
        if (CameraInfo* strip = camera->get_status_strip())
            strip->enable_actions();
    }
    set_rezoom_pending();
}

// Repeats an unanswered write and ends the list when the repeats run out. Timeouts of reads, and
// of registers other than the last one written, are ignored.
void PanelRecSettings::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (ip_addr != camera_ip) {
        if (!read_op)
            take_fan_out_ack(ip_addr, reg_addr, true);
        return;
    }
    if (!update_in_progress || read_op || reg_addr != last_register)
        return;
    ++write_retry_count;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "retry #" << write_retry_count << "Last write:" << Qt::hex << last_register
                   << last_value;
    // The first and second timeouts each send the same value again, and the third gives up, which
    // makes three attempts in all. The repeats pass false where first attempts pass true.
    if (write_retry_count <= 2) {
        write_camera_register(last_register, last_value, false);
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Maximum write attempts exceeded.";
    CameraMDI* camera = current_camera();
    // Ending here also drops the entries behind the silent register, so nothing more of the list
    // is sent. The registers already tried are still read back.
    finish_list(tr("%1 did not answer the %2 write three times: the recording settings were not all written.")
                    .arg(camera ? camera->get_window_title() : QString(), setting_name(reg_addr)));
}
