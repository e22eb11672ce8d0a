// The recording-settings page: frame rate, exposure, shutter angle, low light and the
// auto-exposure region controls.
#include "PanelRecSettings.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "ClientMath.h"
#include "ControlPanel.h"
#include "Logger.h"
#include "PanelRecControls.h"
#include "PanelRecSettingsAsk.h"
#include "ui_PanelRecSettings.h"

#include <cmath>

// The box is set just when it differs, which keeps the slider and the box from setting each other
// in turn. With the automatic region on, the region is fitted again to the new rate and the
// offsets follow it.
void PanelRecSettings::slide_framerate_changed(int fps)
{
    if (ui->spin_framerate->value() != fps)
        ui->spin_framerate->setValue(fps);
    update_frame_time();
    if (ui->chk_autoset_roi->isChecked()) {
        auto_max_roi(static_cast<uint32_t>(fps));
        update_offsets();
    }
}

void PanelRecSettings::spin_framerate_changed(int fps)
{
    set_slider(ui->sld_framerate, static_cast<uint32_t>(fps), true);
    update_frame_time();
    if (ui->chk_autoset_roi->isChecked()) {
        auto_max_roi(static_cast<uint32_t>(fps));
        update_offsets();
    }
}

void PanelRecSettings::update_frame_time()
{
    const int fps = ui->spin_framerate->value();
    // A rate of 60 gives 1000 / 60, shown as 16.6667 with the six digits of the default precision;
    // a rate of 0 shows 0 instead of dividing by it.
    const double ms = fps > 0 ? 1000.0 / fps : 0.0;
    ui->lbl_frame_time->setText(tr("Time: %1 mSec").arg(ms, 0, 'g'));
}

void PanelRecSettings::framerate_update()
{
    if (!update_pending)
        commit_framerate();
}

void PanelRecSettings::commit_framerate()
{
    // The slider is brought in step with the box first, because it is the slider that is compared
    // with the camera below.
    spin_framerate_changed(ui->spin_framerate->value());
    // The cached value is in register form and has to become frames per second before it can be
    // compared. An equal rate ends here without an update.
    const int camera_fps = static_cast<int>(ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(0xE824))));
    if (ui->sld_framerate->value() == camera_fps)
        return;
    // The exposure limits follow the new rate before update_camera() is called, so an exposure too
    // long for the shorter frame has already been cut to fit.
    update_exposure_limit();
    update_camera(false);
}

void PanelRecSettings::update_framerate_limits()
{
    // The automatic region is derived from the rate, so limiting the rate by that region would go
    // in a circle.
    if (ui->chk_autoset_roi->isChecked())
        return;
    if (!current_camera()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    if (ui->spin_width->value() == 0 || ui->spin_height->value() == 0)
        return;
    const int highest = static_cast<int>(max_framerate_for(static_cast<uint32_t>(ui->spin_offsetx->value()),
        static_cast<uint32_t>(ui->spin_width->value()), static_cast<uint32_t>(ui->spin_height->value())));
    if (highest <= 0)
        return;
    if (ui->sld_framerate->minimum() != lowest_frame_rate || ui->sld_framerate->maximum() != highest) {
        // A narrower range can clamp the slider's value and emit valueChanged; the blocker holds
        // that back. The box is not blocked, so a value clamped there is still signalled.
        const QSignalBlocker block(ui->sld_framerate);
        ui->sld_framerate->setRange(lowest_frame_rate, highest);
    }
    if (ui->spin_framerate->minimum() != lowest_frame_rate || ui->spin_framerate->maximum() != highest)
        ui->spin_framerate->setRange(lowest_frame_rate, highest);
    set_lowlight_range(read_camera_cache(0xC0F0));
    // Raising the rate is left to the automatic mode. When it is off, or the slider already stands
    // at the top, the exposure limit alone is renewed.
    if (!ui->chk_autoset_rate->isChecked() || ui->sld_framerate->value() == highest) {
        update_exposure_limit();
        return;
    }
    set_slider(ui->sld_framerate, static_cast<uint32_t>(highest), true);
    ui->spin_framerate->setValue(highest);
    update_frame_time();
    update_exposure_limit();
    if (!update_pending)
        update_camera(true);
}

// Automatic rate means the highest rate the present region allows. The rate controls are disabled
// meanwhile, and the slider is moved to its maximum and committed unless an update is pending.
void PanelRecSettings::rate_autoset_clicked()
{
    const bool manual = !ui->chk_autoset_rate->isChecked();
    for (QWidget* widget : { static_cast<QWidget*>(ui->lbl_frame_rate_grp), static_cast<QWidget*>(ui->lbl_time_grp),
             static_cast<QWidget*>(ui->sld_framerate), static_cast<QWidget*>(ui->spin_framerate) })
        widget->setEnabled(manual);
    if (manual)
        return;
    rate_autoset_active = true;
    // The two automatic modes exclude each other: one derives the rate from the region, the other
    // the region from the rate. setChecked() does not emit clicked(), so the handler is called by
    // hand.
    if (ui->chk_autoset_roi->isChecked()) {
        ui->chk_autoset_roi->setChecked(false);
        roi_autoset_clicked();
    }
    if (ui->sld_framerate->value() < ui->sld_framerate->maximum()) {
        ui->sld_framerate->setValue(ui->sld_framerate->maximum());
        if (!update_pending)
            commit_framerate();
    }
    rate_autoset_active = false;
}

void PanelRecSettings::show_angle(int exposure, int maximum)
{
    const double angle
        = REC_SETTINGS::shutter_angle(static_cast<uint32_t>(exposure), static_cast<uint32_t>(maximum), read_camera_cache(0xC0F0));
    // A difference of 0.0001 degrees or less leaves the box alone, so a rounding remainder causes
    // no further change.
    if (std::fabs(ui->spin_degrees->value() - angle) > 0.0001)
        ui->spin_degrees->setValue(angle);
}

void PanelRecSettings::slide_exposure_changed(int us)
{
    ui->spin_ss->setValue(us);
    show_angle(us, ui->spin_ss->maximum());
}

void PanelRecSettings::spin_exposure_changed(int us)
{
    set_slider(ui->sld_ss, static_cast<uint32_t>(us), true);
    show_angle(us, ui->sld_ss->maximum());
}

void PanelRecSettings::exposure_update()
{
    if (!update_pending)
        commit_exposure();
}

void PanelRecSettings::commit_exposure()
{
    // Puts the slider and the angle in step with the box before the value is judged.
    spin_exposure_changed(ui->spin_ss->value());
    const uint32_t exposure = static_cast<uint32_t>(ui->spin_ss->value());
    // Tested before the range check, so a value the camera already holds is neither written again
    // nor reported as out of range.
    if (exposure == read_camera_cache(0xE82C))
        return;
    const uint32_t shortest = read_camera_cache(0xE83C);
    // The limit comes from the rate in the box, not from the camera's cached rate. This is why
    // apply_rate_and_exposure() commits the rate first.
    const uint32_t longest = REC_SETTINGS::exposure_maximum(read_camera_cache(0xE838), ui->spin_framerate->value(),
        read_camera_cache(0xC0F0));
    if (const auto problem = REC_SETTINGS::check_value(tr("Shutter speed"), ui->spin_ss->value(),
            static_cast<int>(shortest), static_cast<int>(longest), 1)) {
        // After a refusal nothing is written: slider, box and angle return to the exposure in the
        // camera cache.
        show_message(this, *problem);
        const uint32_t camera_value = read_camera_cache(0xE82C);
        set_slider(ui->sld_ss, camera_value, true);
        slide_exposure_changed(static_cast<int>(camera_value));
        return;
    }
    start_single_write(0xE82C, exposure);
}

void PanelRecSettings::update_exposure_limit()
{
    // Never above the camera's longest exposure, nor above what the frame time allows.
    const uint32_t limit = REC_SETTINGS::exposure_maximum(read_camera_cache(0xE838), ui->spin_framerate->value(),
        read_camera_cache(0xC0F0));
    const int top = static_cast<int>(limit);
    // A limit of 0 means none could be worked out, and a top at or below the slider's minimum
    // would leave no range. The box's maximum stands for both controls here, since they are set
    // together.
    if (limit == 0 || ui->sld_ss->minimum() >= top || ui->spin_ss->maximum() == top)
        return;
    {
        const QSignalBlocker block(ui->sld_ss);
        ui->sld_ss->setMaximum(top);
    }
    ui->spin_ss->setMaximum(top);
    // The angle depends on the maximum too, so it changes even when the exposure does not: with no
    // overhead, 5000 of 10000 is 180 degrees, but 5000 of 20000 is 90.
    show_angle(ui->spin_ss->value(), top);
}

void PanelRecSettings::apply_rate_and_exposure()
{
    if (!update_pending)
        commit_framerate();
    // The flag is read again after the rate step, so an update pending by then holds the exposure
    // back.
    if (!update_pending)
        commit_exposure();
}

void PanelRecSettings::lowlight_clicked()
{
    const bool on = ui->chk_ll->isChecked();
    ui->sld_ss_ll->setEnabled(on);
    ui->spin_ss_ll->setEnabled(on);
    start_single_write(0xC04C, on ? 1u : 0u);
}

void PanelRecSettings::slide_lowlight_changed(int us)
{
    ui->spin_ss_ll->setValue(us);
}

void PanelRecSettings::spin_lowlight_changed(int us)
{
    ui->sld_ss_ll->setValue(us);
}

void PanelRecSettings::lowlight_update()
{
    // An unchanged value is not written again, and nothing is sent during an update.
    if (update_in_progress || static_cast<uint32_t>(ui->spin_ss_ll->value()) == read_camera_cache(0xC050))
        return;
    ui->sld_ss_ll->setValue(ui->spin_ss_ll->value());
    start_single_write(0xC050, static_cast<uint32_t>(ui->spin_ss_ll->value()));
}

void PanelRecSettings::set_lowlight_range(uint32_t overhead)
{
    const int shortest = static_cast<int>(ClientMath::calc_max_exposure(125, overhead));
    const int longest = static_cast<int>(ClientMath::calc_max_exposure(lowest_frame_rate, overhead));
    // Both controls are blocked because a new range may clamp their values, and those changes
    // should not pass for input by the user.
    const QSignalBlocker block_slider(ui->sld_ss_ll);
    const QSignalBlocker block_spin(ui->spin_ss_ll);
    ui->sld_ss_ll->setRange(shortest, longest);
    ui->spin_ss_ll->setRange(shortest, longest);
}

// The exposure region: the camera window's exposure reticle, shown by "Track Window", put back
// at its default place by "Reset"; "Enable" switches the tracking on. The region and the
// recording-controls page's image trigger exclude each other.
void PanelRecSettings::ae_enable()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    const bool shown = ui->chk_ae_enable->isChecked();
    // Without a dock or the recording-controls page this step is skipped, and the reticle is still
    // switched.
    if (ControlPanel* dock = control_panel())
        if (auto* controls = qobject_cast<PanelRecControls*>(dock->getPanel(ControlPanel::PAGE_RECORD_CONTROLS)))
            controls->enableVtControls(!shown);
    camera->set_ae_reticle_visible(shown);
    // The window alone only marks the region: say what starts the tracking.
    if (shown && !ui->chk_track_ss->isChecked())
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->show_status_message(tr("Exposure tracking is off: place the track window on the region to "
                                         "hold, then check Enable."),
                8000);
}

void PanelRecSettings::ae_reset_region()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    camera->reset_ae_reticle();
    // the region is shown again, so the image trigger gives way as with Track Window
    ui->chk_ae_enable->setChecked(true);
    // Called directly, because setChecked() does not emit clicked() and changes nothing when the
    // box was already checked.
    ae_enable();
}

void PanelRecSettings::track_exposure()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    camera->set_ae_tracking(ui->chk_track_ss->isChecked());
}

void PanelRecSettings::enable_ae_controls(bool allowed)
{
    // Kept before the state test, so the permission is remembered even in a state where the
    // controls are left as they are.
    ae_controls_allowed = allowed;
    if (camera_state != 0 && camera_state != 1 && camera_state != 2 && camera_state != 4)
        return;
    ui->frm_ae->setEnabled(allowed);
    if (allowed)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    // Disabling the frame does not undo what was switched on, so the reticle and the tracking are
    // switched off in the camera window along with their check boxes. Without a camera the check
    // marks stay as they were.
    ui->chk_ae_enable->setChecked(false);
    camera->set_ae_reticle_visible(false);
    ui->chk_track_ss->setChecked(false);
    camera->set_ae_tracking(false);
}
