// The trigger position, the time trigger and IRIG of the recording-controls page.
#include "PanelRecControls.h"

#include "CameraMDI.h"
#include "ClientMath.h"
#include "Logger.h"
#include "TriggerPositionMath.h"
#include "ui_PanelRecControls.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {

// Shows trigger position, time trigger and IRIG state from the camera and sends the operator's
// changes back. The two update methods read cached registers and stand back while write_pending is
// set, so a refresh does not undo a change on its way. For the position, the slider and spin box
// mirror each other, sld_trigger_pos_changed derives the before and after figures from
// frame_count, and trigger_pos_update writes the register. The time trigger's period and expiries
// live in CameraMDI, while the widgets hold only a copy that take_over_time_trigger rebuilds. IRIG
// changes are written as whole control words.
constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;
constexpr uint32_t REG_FRAME_RATE = 0xE824;
constexpr uint32_t REG_IRIG_CONTROL = 0xC7A0;
constexpr uint32_t REG_IRIG_STATUS = 0xC7A4;
constexpr uint32_t IRIG_ON = 0x80000000u;
constexpr uint32_t IRIG_YEAR = 0x40000000u;

} // namespace

using TRIGGER_POSITION::IN_FRAMES;

// ---- trigger position --------------------------------------------------------------------------

void PanelRecControls::update_trigger_pos()
{
    // Never while a change is written or the operator is editing.
    if (write_pending || ui->sld_trig_pos->hasFocus() || ui->spin_trig_pos->hasFocus())
        return;
    // One word carries both unit and position: the IN_FRAMES bit selects frames, and the remaining
    // bits are the frame number or the percentage.
    const uint32_t r = read_camera_cache(REG_TRIGGER_POSITION);
    const bool in_frames = (r & IN_FRAMES) != 0;
    // frame_count 0 (no memory or sensor data yet) leaves the frames range at 0..0.
    const int last_frame
        = frame_count > 0 ? static_cast<int>(std::min<uint32_t>(frame_count - 1, INT32_MAX)) : 0;
    {
        // The buttons are set from the camera's word here, not by a click, so their signals are
        // held back while both change.
        const QSignalBlocker block_frames(ui->rb_use_frames);
        const QSignalBlocker block_percent(ui->rb_use_percent);
        ui->grp_trig_type->setTitle(in_frames ? tr("Trigger In Frames") : tr("Trigger In %"));
        ui->rb_use_frames->setChecked(in_frames);
        ui->rb_use_percent->setChecked(!in_frames);
    }
    // Positions count from 0, so 1000 frames give a range of 0 to 999 with a tick every 100, while
    // percent runs from 0 to 100 with a tick every 10.
    const int maximum = in_frames ? last_frame : 100;
    ui->sld_trig_pos->setTickInterval(in_frames ? static_cast<int>(frame_count / 10) : 10);
    ui->sld_trig_pos->setRange(0, maximum);
    ui->spin_trig_pos->setRange(0, maximum);
    ui->spin_trig_pos->setSpecialValueText(QString());
    // The range has to be set before the value, because a spin box clamps to its current range:
    // 800 frames would become 100 under a leftover percent range.
    ui->spin_trig_pos->setValue(static_cast<int>(r & ~IN_FRAMES));
    // Cleared last, since filling the spin box can run spin_trigger_pos_changed, which marks an
    // operator edit. Left set, a mere loss of focus would write the position back.
    trig_pos_edited = false;
}

void PanelRecControls::update_num_frames()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    frame_count = camera->get_max_frames();
    // Called directly because the slider's value has not moved and would emit nothing, yet the
    // split depends on the new frame_count.
    sld_trigger_pos_changed(ui->sld_trig_pos->value());
}

void PanelRecControls::spin_trigger_pos_changed(int new_value)
{
    // Only this slot sets the flag. trigger_pos_edit_finished needs it to tell a real edit from a
    // spin box that merely lost the focus.
    trig_pos_edited = true;
    ui->sld_trig_pos->setValue(new_value);
}

void PanelRecControls::sld_trigger_pos_changed(int new_value)
{
    // The split comes back empty when it cannot be formed, and then all four fields are cleared so
    // that no figures of an earlier position stay on show.
    const auto split = TRIGGER_POSITION::split_frames(
        ui->rb_use_frames->isChecked(), static_cast<uint32_t>(new_value), frame_count);
    if (split) {
        ui->eb_frames_before->setText(QString::number(split->before));
        ui->eb_frames_after->setText(QString::number(split->after));
        const float fps
            = ClientMath::reg_to_framerate(static_cast<int32_t>(read_camera_cache(REG_FRAME_RATE)));
        // A rate of zero or less would make the division meaningless, so the times are blanked
        // while the frame counts stay. At 1000 frames per second, 500 frames before the trigger
        // are passed on as 0.5 seconds.
        if (fps > 0.0f) {
            show_trigger_time(
                static_cast<double>(split->before) / fps, ui->lbl_time_before, ui->eb_time_before);
            show_trigger_time(static_cast<double>(split->after) / fps, ui->lbl_time_after, ui->eb_time_after);
        } else {
            ui->eb_time_before->clear();
            ui->eb_time_after->clear();
        }
    } else {
        for (QLabel* label :
            { ui->eb_frames_before, ui->eb_frames_after, ui->eb_time_before, ui->eb_time_after })
            label->clear();
    }
    // With its signals blocked, the spin box follows the slider without calling back into
    // spin_trigger_pos_changed, so moving the slider does not count as a typed edit.
    const QSignalBlocker block(ui->spin_trig_pos);
    ui->spin_trig_pos->setValue(new_value);
}

void PanelRecControls::show_trigger_time(double seconds, QLabel* unit, QLabel* value)
{
    // trigger_time picks both the number's text and its unit, so the two labels have to be set
    // together or the value would be read in the wrong unit.
    const TRIGGER_POSITION::TimeText text = TRIGGER_POSITION::trigger_time(seconds);
    value->setText(text.value);
    switch (text.unit) {
    case TRIGGER_POSITION::TimeText::Sec:
        unit->setText(tr("Sec"));
        break;
    case TRIGGER_POSITION::TimeText::MSec:
        unit->setText(tr("mSec"));
        break;
    case TRIGGER_POSITION::TimeText::USec:
        unit->setText(tr("uSec"));
        break;
    }
}

void PanelRecControls::trigger_pos_action(int action)
{
    // Lets through single and page steps in either direction. A drag arrives as SliderMove, which
    // lies above this range, and ends with the slider's own release signal.
    if (action < QAbstractSlider::SliderSingleStepAdd || action > QAbstractSlider::SliderPageStepSub)
        return;
    ui->spin_trig_pos->setValue(ui->sld_trig_pos->value());
    // Qt emits sliderReleased only when a dragged handle is let go, so a step raises it by hand to
    // take the same route as a drag.
    emit ui->sld_trig_pos->sliderReleased();
}

void PanelRecControls::trigger_pos_edit_finished()
{
    // The spin box reports the end of editing on Enter and again when it loses the focus.
    if (!trig_pos_edited)
        return;
    trigger_pos_update();
}

void PanelRecControls::trigger_pos_update()
{
    // Cleared before the write, so the second end-of-editing report for the same edit finds
    // nothing left to send.
    trig_pos_edited = false;
    const auto value = static_cast<uint32_t>(ui->spin_trig_pos->value());
    // The unit comes from the button and goes into the same word as the number: 250 in frames is
    // sent as 250 with IN_FRAMES set, 25 percent as plain 25.
    plain_write(REG_TRIGGER_POSITION, ui->rb_use_frames->isChecked() ? value | IN_FRAMES : value);
}

void PanelRecControls::rb_use_frame_clicked(bool checked)
{
    // Of the two exclusive buttons only the one being switched on acts, which keeps one change of
    // unit from being sent twice.
    if (!checked)
        return;
    update_trigger_pos();
    // The buttons show the camera's unit again until the next refresh reads the new one back.
    if (const auto word
        = TRIGGER_POSITION::switch_unit(read_camera_cache(REG_TRIGGER_POSITION), true, frame_count))
        write_alone(REG_TRIGGER_POSITION, *word);
}

void PanelRecControls::rb_use_percent_clicked(bool checked)
{
    if (!checked)
        return;
    // As for frames, the widgets are first put back to the camera's cached unit. The conversion
    // then starts from the cached word, not from the number on show, and no word means nothing is
    // written.
    update_trigger_pos();
    if (const auto word
        = TRIGGER_POSITION::switch_unit(read_camera_cache(REG_TRIGGER_POSITION), false, frame_count))
        write_alone(REG_TRIGGER_POSITION, *word);
}

// ---- time trigger ------------------------------------------------------------------------------

int PanelRecControls::tt_period() const
{
    // Whole seconds: 1 hour, 2 minutes and 3 seconds give 3600 + 120 + 3 = 3723.
    return ui->spin_tt_hours->value() * 3600 + ui->spin_tt_minutes->value() * 60
        + ui->spin_tt_seconds->value();
}

void PanelRecControls::connect_time_trigger(CameraMDI* camera)
{
    // Dropping the old connections first makes repeated calls harmless: two live connections to
    // tt_incr would count each expiry twice. The handles are kept so that exactly these can be cut
    // again.
    disconnect_time_trigger();
    tt_connections = {
        connect(ui->tt_restart, &QPushButton::clicked, this, &PanelRecControls::tt_restart),
        connect(ui->tt_start, &QPushButton::clicked, this, &PanelRecControls::tt_start),
        connect(ui->tt_stop, &QPushButton::clicked, this, &PanelRecControls::tt_stop),
        connect(camera, &CameraMDI::tt_expired, this, &PanelRecControls::tt_incr, Qt::UniqueConnection),
    };
}

void PanelRecControls::disconnect_time_trigger()
{
    for (const QMetaObject::Connection& connection : std::as_const(tt_connections))
        disconnect(connection);
    tt_connections.clear();
}

void PanelRecControls::take_over_time_trigger(CameraMDI* camera)
{
    // Adopts a time trigger that the camera object already holds, for instance when the page turns
    // to another camera. A period below 1 means none is set, and the group is reset.
    const int seconds = camera->get_time_trigger_period();
    if (seconds < 1) {
        ui->tt_next->setCamera(nullptr);
        ui->tt_next->stop();
        ui->chk_tt_enable->setChecked(false);
        // tt_enable reads the check box and ignores its argument, so the box has to be cleared
        // before this call.
        tt_enable(false);
        return;
    }
    ui->chk_tt_enable->setChecked(true);
    ui->tt_next->setTime(seconds, false);
    // Splits the period back into the entry fields, the reverse of tt_period: 3723 gives 1, 3723 %
    // 3600 = 123 gives 2 minutes, and 3723 % 60 gives 3 seconds.
    ui->spin_tt_hours->setValue(seconds / 3600);
    ui->spin_tt_minutes->setValue((seconds % 3600) / 60);
    ui->spin_tt_seconds->setValue(seconds % 60);
    QTimer* timer = camera->get_time_trigger_timer();
    ui->tt_next->setCamera(timer);
    ui->tt_count->display(static_cast<int>(camera->get_time_trigger_expiries()));
    // Milliseconds become whole seconds, rounded down: 4999 shows 4. An inactive QTimer reports
    // -1, which the integer division turns into 0.
    if (timer)
        ui->tt_next->setRemaining(timer->remainingTime() / 1000);
    connect_time_trigger(camera);
    // the countdown and the count show a running trigger as after Enable
    ui->tt_next->setEnabled(true);
    ui->tt_count->setEnabled(true);
    ui->frm_tt_time->setEnabled(true);
    ui->frm_tt_entry->setEnabled(false);
    ui->tt_start->setEnabled(false);
    ui->tt_stop->setEnabled(true);
    ui->tt_restart->setEnabled(true);
}

void PanelRecControls::tt_enable(bool)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    const bool checked = ui->chk_tt_enable->isChecked();
    ui->frm_tt_time->setEnabled(checked);
    if (checked) {
        // Enabling only arms the group: the entry fields and Start open up, but the camera gets no
        // period until tt_start.
        ui->tt_start->setEnabled(true);
        ui->frm_tt_entry->setEnabled(true);
        ui->tt_stop->setEnabled(false);
        ui->tt_restart->setEnabled(false);
        ui->tt_next->setEnabled(true);
        ui->tt_count->setEnabled(true);
        connect_time_trigger(camera);
        ui->tt_next->setTime(tt_period(), false);
        ui->tt_count->display(0);
        return;
    }
    // A period of 0 switches the camera's time trigger off. This comes with the box cleared,
    // whether or not a trigger was running.
    camera->time_trigger(0);
    disconnect_time_trigger();
    ui->tt_next->setTime(0, false);
    ui->tt_count->display(0);
}

void PanelRecControls::tt_hours_changed(int)
{
    if (!current_camera()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    ui->tt_next->setTime(tt_period(), false);
}

void PanelRecControls::tt_minutes_changed(int)
{
    if (!current_camera()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    ui->tt_next->setTime(tt_period(), false);
}

void PanelRecControls::tt_seconds_changed(int)
{
    if (!current_camera()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    ui->tt_next->setTime(tt_period(), false);
}

void PanelRecControls::tt_start()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    // The period is taken from the countdown, not from the entry fields. The setTime calls in the
    // change slots, tt_enable and tt_stop keep the two equal.
    camera->time_trigger(ui->tt_next->total());
    ui->tt_next->start();
    ui->tt_count->display(0);
    ui->tt_start->setEnabled(false);
    // The entry fields are locked while the trigger runs, so an edit cannot reset the countdown
    // away from the period the camera was given.
    ui->frm_tt_entry->setEnabled(false);
    ui->tt_stop->setEnabled(true);
    ui->tt_restart->setEnabled(true);
}

void PanelRecControls::tt_stop()
{
    // The countdown is halted before the camera check, so it stops even when no camera is left.
    ui->tt_next->stop();
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    camera->time_trigger(0);
    ui->tt_next->setTime(tt_period(), false);
    ui->tt_start->setEnabled(true);
    ui->frm_tt_entry->setEnabled(true);
    ui->tt_stop->setEnabled(false);
    ui->tt_restart->setEnabled(false);
}

void PanelRecControls::tt_restart()
{
    // The order matters: tt_stop reloads the countdown with the full period, which tt_start then
    // reads as its total and sends.
    tt_stop();
    tt_start();
}

void PanelRecControls::tt_incr()
{
    // The displayed number is itself the counter, so whatever resets the display restarts the
    // count.
    ui->tt_count->display(ui->tt_count->intValue() + 1);
}

// ---- IRIG --------------------------------------------------------------------------------------

void PanelRecControls::update_irig()
{
    if (write_pending)
        return;
    // Bit 0 of the status register decides whether the IRIG group is shown at all. Without it the
    // control register is not looked at.
    if (!(read_camera_cache(REG_IRIG_STATUS) & 1u)) {
        ui->frm_irig->hide();
        return;
    }
    ui->frm_irig->show();
    const uint32_t v = read_camera_cache(REG_IRIG_CONTROL);
    const bool on = (v & IRIG_ON) != 0;
    // Shown as the camera holds it, also when it was switched off there.
    ui->chk_irig->setChecked(on);
    ui->chk_irig_year->setEnabled(on);
    // The year option counts only together with IRIG, so a year bit left in the register while
    // IRIG is off shows as unchecked.
    ui->chk_irig_year->setChecked(on && (v & IRIG_YEAR));
    // with IRIG the camera's seconds come from the time code, not from its own clock
    ui->rb_si_per_sec->setText(on ? tr("IRIG") : tr("Per Sec"));
}

void PanelRecControls::irig_clicked(bool)
{
    // Writes the whole word, so switching IRIG on starts without the year bit, and switching it
    // off clears both.
    write_alone(REG_IRIG_CONTROL, ui->chk_irig->isChecked() ? IRIG_ON : 0u);
}

void PanelRecControls::irig_year_clicked(bool)
{
    // IRIG_ON is sent along in either case, because the year bit alone would switch IRIG off:
    // 0xC0000000 with the year, 0x80000000 without.
    write_alone(REG_IRIG_CONTROL, IRIG_ON | (ui->chk_irig_year->isChecked() ? IRIG_YEAR : 0u));
}
