// The display page: white-balance mode, custom white balance, the LUT selection and its label, and
// the display curve (preparation, dialog, sending the LUT to a camera slot or a playback window).
#include "PanelDisplay.h"

#include "CameraMDI.h"
#include "CameraVideo.h"
#include "DisplayMath.h"
#include "DisplayPlaybackWindow.h"
#include "KxDisplayLut.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PanelDisplayRegisters.h"
#include "PanelHost.h"
#include "PlaybackMetaInfo.h"
#include "kxPixmap.h"
#include "kxSensor.h"
#include "ui_PanelDisplay.h"

#include <QAction>
#include <QApplication>

#include <exception>

using namespace DISPLAY_REGS;

// ---- white balance ------------------------------------------------------------------------------

void PanelDisplay::cb_white_bal_changed(int index)
{
    // A playback window takes precedence over a camera. It gets the mode by itself and nothing is
    // written to a register or read from the camera cache.
    if (playback_ptr && playback_widget) {
        playback_ptr->setWhiteBalanceMode(index);
        playback_ptr->refreshFrame();
        return;
    }
    // The gains must be read before the mode changes, as they count as the custom ones only while
    // the cached mode is WB_CUSTOM. They are kept as blue, green, red, the order in which indexes
    // 0 to 2 are written back below.
    if (read_camera_cache(REG_WB_MODE) == WB_CUSTOM)
        saved_custom_gains
            = { read_camera_cache(REG_WB_BLUE), read_camera_cache(REG_WB_GREEN), read_camera_cache(REG_WB_RED) };
    write_single(REG_WB_MODE, static_cast<uint32_t>(index));
    // The combo index is also the register value, so the item at index 4 has to stay the custom
    // mode. Only that mode offers the calibration button and puts the kept gains back.
    if (index == WB_CUSTOM) {
        ui->pb_whitebal_cal->show();
        write_single(REG_WB_BLUE, saved_custom_gains[0]);
        write_single(REG_WB_GREEN, saved_custom_gains[1]);
        write_single(REG_WB_RED, saved_custom_gains[2]);
    } else {
        ui->pb_whitebal_cal->hide();
    }
    PanelHost* host = PanelHost::instance();
    if (CameraMDI* camera = host ? host->active_camera() : nullptr)
        camera->update_frame();
}

// Shows a mode reported by the camera. The report is dropped while the combo or the calibration
// button has the focus, or while custom_whitebal is measuring, so it cannot change the choice
// under the user's hands.
void PanelDisplay::update_white_balance(uint32_t value)
{
    if (static_cast<int>(value) == ui->cb_white_balance->currentIndex() || ui->cb_white_balance->hasFocus()
        || ui->pb_whitebal_cal->hasFocus() || custom_wb_active)
        return;
    {
        // With the combo's signals blocked, showing the camera's own value does not run the change
        // handler, which would write that value back to the camera.
        const QSignalBlocker block(ui->cb_white_balance);
        ui->cb_white_balance->setCurrentIndex(static_cast<int>(value));
    }
    ui->pb_whitebal_cal->setVisible(value == WB_CUSTOM);
}

// Works on a playback window only. The request changes nothing on screen by itself as far as this
// page is concerned, so the frame is asked for again straight after it.
void PanelDisplay::do_autowb()
{
    if (!playback_ptr || !playback_widget)
        return;
    playback_ptr->requestAutoWhiteBalance();
    playback_ptr->refreshFrame();
}

// Runs the measuring dialog on the active camera with neutral gains, then either writes the
// measured colour temperature or puts the kept gains back. The dialog and the camera are both
// checked before any state changes, so the early returns have nothing to undo.
void PanelDisplay::custom_whitebal()
{
    PanelHost* host = PanelHost::instance();
    QWidget* main = host ? host->main_widget() : nullptr;
    const auto& factory = DISPLAY_DIALOGS::white_balance_dialog_factory();
    std::unique_ptr<DisplayWhiteBalanceDialog> dialog = factory ? factory(main) : nullptr;
    if (!dialog) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No white-balance dialog available.";
        return;
    }
    CameraMDI* camera = host ? host->active_camera() : nullptr;
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get the CameraMDI object!";
        return;
    }
    // Register values can still arrive while exec() below runs its own event loop. The flag makes
    // update_white_balance ignore them, and both ways out after this point have to clear it.
    custom_wb_active = true;
    // In Qt setChecked() does not emit triggered(), so the signal is emitted by hand for whatever
    // listens to the user's click on the action.
    if (QAction* histogram = host->action(QStringLiteral("action_histogram")); histogram && histogram->isChecked()) {
        histogram->setChecked(false);
        emit histogram->triggered(false);
    }
    // The gains are scaled by 4096, so 4096 is a gain of 1.0 and the dialog measures the scene
    // without a correction.
    write_single(REG_WB_BLUE, 4096);
    write_single(REG_WB_GREEN, 4096);
    write_single(REG_WB_RED, 4096);
    dialog->set_scene(camera->video_player ? camera->video_player->get_scene() : nullptr);
    dialog->set_camera_ip(camera->get_ip_addr());
    if (main) {
        dialog->set_geometry(main->geometry());
        main->hide();
    }
    // The window may go while the dialog is open (it shows the window's scene): nothing is written
    // to its camera then.
    NestedLoopGuard guard(camera);
    const int result = dialog->exec();
    // The registers are left alone here, but the flag and the hidden main window belong to this
    // side and still have to be put back.
    if (guard.gone()) {
        custom_wb_active = false;
        if (main)
            main->show();
        return;
    }
    if (result == 1) {
        const int kelvin = dialog->get_cct();
        write_single(REG_CCT, static_cast<uint32_t>(kelvin));
        // The value is kept per camera address, so show_measured_cct can show it again when the
        // page returns to this camera. A second measurement replaces the first.
        measured_cct_k.insert(camera_ip, kelvin);
        show_measured_cct();
    } else {
        // Any result other than 1 counts as a cancel, and the kept gains replace the neutral 4096
        // written before the dialog.
        write_single(REG_WB_BLUE, saved_custom_gains[0]);
        write_single(REG_WB_GREEN, saved_custom_gains[1]);
        write_single(REG_WB_RED, saved_custom_gains[2]);
    }
    custom_wb_active = false;
    if (main)
        main->show();
}

// ---- LUT selection and label -----------------------------------------------------------------------

void PanelDisplay::update_lut(uint32_t value)
{
    // While a curve is being prepared, the selection register is the answer to the read started by
    // switch_to_spline. It starts the saving of the display values and leaves the label alone.
    if (starting_spline_dlg) {
        // Once per preparation: a later arrival would take the neutral values for the saved ones.
        if (!curve_prepared) {
            curve_prepared = true;
            prepare_curve_camera(value);
        }
        return;
    }
    // Only the low four bits name the slot: 0x13 gives slot 3, and 0x10 gives slot 0, which means
    // no curve.
    const uint32_t slot = value & 0xF;
    if (slot == 0) {
        reset_lut_empty();
        return;
    }
    // The register can be reported again with the same slot. Its description has been asked for
    // already, so no second transfer is started.
    if (slot == last_lut_id)
        return;
    // Kept for update_lut_display, which gets only the bytes of the description and takes the slot
    // number for the label from here.
    last_lut_id = slot;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    // The description is read once the camera has taken the slot number.
    lut_step = LutStep::SlotForRead;
    write_window_register(camera, REG_LUT_TRANSFER, slot);
}

// Moves a LUT transfer on by one step per acknowledgement. A read goes from SlotForRead to None; a
// send goes from SlotForSend through Pieces and Select to None. The result is true when the
// acknowledgement belonged to the transfer, and false leaves it to the caller.
bool PanelDisplay::lut_step_ack(uint32_t reg, uint32_t status, const QString& status_text)
{
    // The slot number and the data pieces share one register, so lut_step alone tells their
    // acknowledgements apart. Only the final selection is acknowledged on REG_LUT.
    const uint32_t awaited = lut_step == LutStep::Select ? REG_LUT : REG_LUT_TRANSFER;
    if (lut_step == LutStep::None || reg != awaited)
        return false;
    if (status != 0) {
        lut_step_failed(reg, status_text);
        return true;
    }
    PanelHost* host = PanelHost::instance();
    // A read belongs to the camera this page shows, while a send goes on with the host's active
    // camera, the one send_lut started it on.
    CameraMDI* camera = lut_step == LutStep::SlotForRead ? current_camera() : (host ? host->active_camera() : nullptr);
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        lut_step = LutStep::None;
        return true;
    }
    switch (lut_step) {
    case LutStep::SlotForRead:
        lut_step = LutStep::None;
        camera->start_camera_read_buf(REG_LUT_TRANSFER, LUT_READ_BYTES, true);
        break;
    case LutStep::SlotForSend:
        lut_step = LutStep::Pieces;
        // The count is taken before the list is cleared below. With three pieces it starts at 3,
        // the first two acknowledgements bring it to 2 and 1, and the third brings it to 0 and
        // lets the selection go out.
        lut_acks_due = static_cast<int>(lut_pieces.size());
        for (const QByteArray& piece : std::as_const(lut_pieces)) {
            // One entry is added for each piece, so own_writes holds as many entries for this
            // register as there are buffer writes under way.
            own_writes.append(REG_LUT_TRANSFER);
            camera->write_camera_buffer(REG_LUT_TRANSFER, piece);
        }
        lut_pieces.clear();
        break;
    case LutStep::Pieces:
        if (--lut_acks_due > 0)
            break;
        // The slot is selected only after the last piece is acknowledged, so the camera is not
        // switched to a table that is still arriving.
        lut_step = LutStep::Select;
        write_window_register(camera, REG_LUT, static_cast<uint32_t>(lut_send_id));
        break;
    case LutStep::Select:
    case LutStep::None:
        lut_step = LutStep::None;
        break;
    }
    return true;
}

// Ends a transfer after a refused step and reports it. With lut_step at None, lut_step_ack no
// longer claims acknowledgements of pieces that were already on their way, so they cannot lead to
// a selection.
void PanelDisplay::lut_step_failed(uint32_t reg, const QString& status_text)
{
    // A block cut short must not be selected: the transfer ends here.
    lut_step = LutStep::None;
    lut_pieces.clear();
    report_refusal(reg, status_text);
}

// Shows the description read from the camera. The slot number comes from last_lut_id, which
// update_lut set when it asked for this description.
void PanelDisplay::update_lut_display(const QByteArray* lut_data)
{
    if (!lut_data) {
        KX_LOG_WARN() << Q_FUNC_INFO << "lut_data was null!";
        return;
    }
    ui->lbl_lut->setText(QStringLiteral("%1: %2").arg(last_lut_id).arg(DISPLAY_MATH::lut_read_description(*lut_data)));
}

void PanelDisplay::update_lut_display(int lutId, const QString& lutLabel)
{
    ui->lbl_lut->setText(QStringLiteral("%1: %2").arg(lutId).arg(lutLabel));
}

void PanelDisplay::show_measured_cct()
{
    const auto found = measured_cct_k.constFind(camera_ip);
    // Address 0 means that no camera is bound, so the label stays empty then, just as for a camera
    // that has not been measured.
    if (camera_ip == 0 || found == measured_cct_k.constEnd())
        ui->lbl_cct->clear();
    else
        ui->lbl_cct->setText(tr("[CCT=%1K]").arg(*found));
}

void PanelDisplay::reset_lut_empty()
{
    // A zero lut_reg also tells the curve code that no curve is in use: prepare_curve_camera then
    // takes over the value read, and curve_cancelled restores the display values in place of a
    // curve label.
    lut_reg = 0;
    ui->lbl_lut->setText(tr("No curve selected."));
}

// ---- the curve dialog --------------------------------------------------------------------------------

void PanelDisplay::restore_cursor()
{
    // Qt keeps override cursors on a stack. The flag pairs one restore with one set, so a call
    // without a busy cursor of this page does not remove somebody else's.
    if (!cursor_set)
        return;
    QApplication::restoreOverrideCursor();
    cursor_set = false;
}

// Starts the preparation of the curve dialog. A playback window is saved, set to neutral and given
// its dialog within this call. For a camera only the read of REG_LUT is started, and update_lut
// carries on when the answer arrives.
void PanelDisplay::switch_to_spline()
{
    if (starting_spline_dlg) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unexpected starting_spline_dlg was true!";
        return;
    }
    if (mode() == Mode::Camera) {
        CameraMDI* camera = current_camera();
        if (!camera) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
            return;
        }
        if (!cursor_set) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
            cursor_set = true;
        }
        starting_spline_dlg = true;
        curve_prepared = false;
        kxSensor* sensor = camera->get_sensor();
        // Worked out here already because abandon_curve_preparation may need both values before
        // show_spline_dialog has set them. A camera without a sensor object counts as monochrome.
        curve_is_mono = !(sensor && sensor->is_color());
        curve_is_vardo = camera->is_vardo();
        KX_LOG_DEBUG() << Q_FUNC_INFO
                       << "Setting lut_reg to GIGE_LUT_NONE and calling start_camera_read_reg(GIGE_REG_LUT) current lut_reg:"
                       << Qt::hex << lut_reg;
        // Cleared so that prepare_curve_camera takes the value now read from the camera and not
        // one left from earlier.
        lut_reg = 0;
        camera->start_camera_read_reg(REG_LUT);
        return;
    }
    if (mode() == Mode::Playback) {
        starting_spline_dlg = true;
        // The label has to be saved first, because update_bcg below ends in reset_lut_empty and
        // overwrites it. The gamma table and the slider positions are likewise read before the
        // neutral values go in.
        saved_curve_label = ui->lbl_lut->text();
        save_gamma_lut = playback_ptr->get8bitGammaLut();
        save_contrast = static_cast<uint32_t>(ui->sld_contrast->value());
        save_brightness = static_cast<uint32_t>(ui->sld_brightness->value());
        save_gamma = static_cast<uint32_t>(ui->sld_gamma->value());
        playback_ptr->setBrightness(100);
        playback_ptr->setContrast(100);
        playback_ptr->setGamma(100);
        update_bcg();
        // isVisibleTo() asks whether the row would show if the page did, so the gains are handled
        // for a colour row even while the page itself is hidden.
        if (ui->frm_rgb->isVisibleTo(this)) {
            playback_ptr->get8bitRgbLuts(save_red_lut, save_green_lut, save_blue_lut);
            save_red = static_cast<uint32_t>(ui->sld_red->value());
            save_green = static_cast<uint32_t>(ui->sld_green->value());
            save_blue = static_cast<uint32_t>(ui->sld_blue->value());
            // Gains are scaled by 256, so 256 is 1.0. update_gains then reads them back from the
            // window into the rows.
            playback_ptr->setRed(256);
            playback_ptr->setGreen(256);
            playback_ptr->setBlue(256);
            update_gains();
        }
        playback_ptr->refreshFrame();
        show_spline_dialog();
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "No camera AND no playback?!";
}

void PanelDisplay::prepare_curve_camera(uint32_t value)
{
    // After switch_to_spline has cleared lut_reg this is the camera's present selection. It is
    // written back before the dialog and decides what a cancel restores.
    if (lut_reg == 0)
        lut_reg = value;
    // All six values are read before a neutral one is queued, since the cache may hold the neutral
    // ones afterwards. The low half of the gamma register is the current value: 0x00DC0064 gives
    // 100, a gamma of 1.00, and drops the default 220.
    save_contrast = read_camera_cache(REG_CONTRAST);
    save_gamma = read_camera_cache(REG_GAMMA) & 0xFFFF;
    save_brightness = read_camera_cache(REG_BRIGHTNESS);
    save_red = read_camera_cache(REG_RED);
    save_green = read_camera_cache(REG_GREEN);
    save_blue = read_camera_cache(REG_BLUE);
    // Entries left from an earlier run must not mix with the neutral set. The list is filled
    // before write_display is called with the brightness, the same order as in curve_cancelled and
    // reset_to_defaults.
    write_list.clear();
    write_list.append({ REG_CONTRAST, 100 });
    write_list.append({ REG_GAMMA, 100 });
    write_list.append({ REG_RED, 256 });
    write_list.append({ REG_GREEN, 256 });
    write_list.append({ REG_BLUE, 256 });
    write_display(REG_BRIGHTNESS, 100);
}

void PanelDisplay::abandon_curve_preparation()
{
    restore_cursor();
    // Must be cleared before curve_cancelled, which may call update_lut. With the flag still up,
    // update_lut would return early and not handle the curve label.
    starting_spline_dlg = false;
    // Until the camera has answered, nothing was saved or set to neutral, so there is nothing to
    // give back.
    if (curve_prepared)
        curve_cancelled(curve_is_mono, curve_is_vardo);
}

void PanelDisplay::show_spline_dialog()
{
    // Only a preparation that is still running may open the dialog. Once it has been abandoned, a
    // late call ends here.
    if (!starting_spline_dlg)
        return;
    kxPixmap snapshot;
    QWidget* parent = nullptr;
    bool is_mono = true;
    bool is_vardo = true;
    int lut_id = 1;
    if (mode() == Mode::Camera) {
        CameraMDI* camera = current_camera();
        if (!camera) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
            abandon_curve_preparation();
            return;
        }
        if (!camera->video_player) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "video_player object not allocated!";
            abandon_curve_preparation();
            return;
        }
        // The picture is taken before the selection is written and the video paused, so the dialog
        // gets it as the neutral display values left it.
        camera->video_player->get_pixmap(snapshot);
        write_window_register(camera, REG_LUT, lut_reg);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
        kxSensor* sensor = camera->get_sensor();
        is_mono = !(sensor && sensor->is_color());
        is_vardo = camera->is_vardo();
        // The dialog needs a real slot: a register value of 5 opens it on slot 5, and one without
        // a slot opens it on slot 1. Playback uses the same floor of 1 below.
        lut_id = (lut_reg & 0xF) != 0 ? static_cast<int>(lut_reg & 0xF) : 1;
        parent = camera;
    } else if (mode() == Mode::Playback) {
        // Without meta information both flags keep their starting value of true, so the window is
        // treated as monochrome and Vardo.
        if (PlaybackMetaInfo* meta = playback_ptr->getMetaInfo()) {
            is_mono = !meta->isColor();
            is_vardo = meta->isVardo();
        }
        playback_ptr->loadFrame(playback_ptr->getCurrentFrame(), &snapshot, true);
        lut_id = display_lut && display_lut->GetLutId() >= 1 ? display_lut->GetLutId() : 1;
        parent = playback_widget;
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera or playback?";
        restore_cursor();
        starting_spline_dlg = false;
        return;
    }
    curve_is_mono = is_mono;
    curve_is_vardo = is_vardo;

    const auto& factory = DISPLAY_DIALOGS::curve_dialog_factory();
    std::unique_ptr<DisplayCurveDialog> dialog
        = factory ? factory(is_mono, is_vardo, &snapshot, lut_id, parent) : nullptr;
    // Both are undone before exec(), or the busy cursor would stay over the dialog and update_lut
    // would take register values arriving meanwhile for part of the preparation.
    restore_cursor();
    starting_spline_dlg = false;
    if (!dialog) {
        KX_LOG_DEBUG() << Q_FUNC_INFO
                       << QStringLiteral("CurveSettings::CreateCurveDialog(%1%2...) Failed!")
                              .arg(is_mono ? QStringLiteral("Monochrome,") : QStringLiteral("Color,"),
                                  is_vardo ? QStringLiteral("Vardo") : QStringLiteral("Tolvar"));
        // As a cancel: the saved values go back and the live video resumes.
        curve_cancelled(is_mono, is_vardo);
        after_curve_dialog();
        return;
    }
    // In camera mode the dialog is a child of the camera window, which may go while it is open:
    // then nothing more is written to its camera or asked of it.
    QObject* const camera_window = mode() == Mode::Camera ? parent : nullptr;
    NestedLoopGuard guard(camera_window);
    const int result = dialog->exec();
    if (camera_window && guard.gone())
        return;
    if (result == 1) {
        const int destination = dialog->GetDestinationLutId();
        const QString label
            = QStringLiteral("%1: %2").arg(destination).arg(dialog->GetDestinationLutRecord().description);
        const std::unique_ptr<QByteArray> data = dialog->GetCameraLutData();
        ui->lbl_lut->setText(label);
        if (data)
            send_lut(destination, *data);
        else
            KX_LOG_WARN() << Q_FUNC_INFO << "The curve dialog gave no LUT data.";
        // The accepted curve is copied into the window's display_lut, where the next call finds
        // its number as the starting slot. An exception is only logged, because the table has
        // already been sent and after_curve_dialog still has to run.
        if (mode() == Mode::Playback && display_lut) {
            try {
                if (const std::shared_ptr<KxDisplayLut> accepted = dialog->GetAcceptedDisplayLut())
                    display_lut->CopyDisplayLut(accepted);
            } catch (const std::exception& error) {
                KX_LOG_WARN() << Q_FUNC_INFO << "Exception:" << error.what();
            } catch (...) {
                KX_LOG_WARN() << Q_FUNC_INFO << "(...)Exception!";
            }
        }
    } else {
        curve_cancelled(is_mono, is_vardo);
    }
    after_curve_dialog();
}

// Puts back what the preparation replaced. A camera gets its saved values through registers; a
// playback window gets its rows, label and 8-bit tables.
void PanelDisplay::curve_cancelled(bool is_mono, bool is_vardo)
{
    if (mode() == Mode::Camera) {
        if ((lut_reg & 0xF) != 0) {
            // A curve was in use: only its label comes back; the display values stay neutral.
            update_lut(lut_reg);
            return;
        }
        write_list.clear();
        write_list.append({ REG_CONTRAST, save_contrast });
        write_list.append({ REG_GAMMA, save_gamma });
        if (!is_mono && !is_vardo) {
            write_list.append({ REG_RED, save_red });
            write_list.append({ REG_GREEN, save_green });
            write_list.append({ REG_BLUE, save_blue });
        }
        write_display(REG_BRIGHTNESS, save_brightness);
        return;
    }
    if (mode() == Mode::Playback) {
        // Only the widgets are set, with the spin box signals blocked. The spin handlers would
        // pass each value to the window and clear the curve label, whereas the look of the picture
        // comes back through the saved tables.
        const auto restore_int = [](QSpinBox* spin, QAbstractSlider* slider, uint32_t value) {
            const QSignalBlocker block(spin);
            spin->setValue(static_cast<int>(value));
            set_slider(slider, value, true);
        };
        restore_int(ui->spin_brightness, ui->sld_brightness, save_brightness);
        restore_int(ui->spin_contrast, ui->sld_contrast, save_contrast);
        {
            const QSignalBlocker block(ui->spin_gamma);
            ui->spin_gamma->setValue(save_gamma / 100.0);
        }
        set_slider(ui->sld_gamma, save_gamma, true);
        ui->lbl_lut->setText(saved_curve_label);
        if (is_mono || is_vardo) {
            // A table needs one entry for each of the 256 levels of an 8-bit value. One of another
            // size is logged and not installed.
            if (save_gamma_lut.size() == 256)
                playback_ptr->set8bitGammaLut(save_gamma_lut);
            else
                KX_LOG_WARN() << Q_FUNC_INFO << "Expected save_gamma lut to be " << 256 << "but it was "
                              << save_gamma_lut.size() << "size.";
            return;
        }
        const auto restore_gain = [](QDoubleSpinBox* spin, QAbstractSlider* slider, uint32_t value) {
            const QSignalBlocker block(spin);
            // The saved value is a slider position, one step of which stands for 4/256 of gain:
            // position 64 gives 64 * 4 / 256 = 1.00.
            spin->setValue(value * 4 / 256.0);
            set_slider(slider, value, true);
        };
        restore_gain(ui->spin_red, ui->sld_red, save_red);
        restore_gain(ui->spin_green, ui->sld_green, save_green);
        restore_gain(ui->spin_blue, ui->sld_blue, save_blue);
        // The three tables go in together or not at all, so the channels cannot end up with a mix
        // of old and neutral tables.
        if (save_red_lut.size() == 256 && save_green_lut.size() == 256 && save_blue_lut.size() == 256)
            playback_ptr->set8bitRgbLuts(save_red_lut, save_green_lut, save_blue_lut);
        else
            KX_LOG_WARN() << Q_FUNC_INFO << "Expected rgb luts to be " << save_red_lut.size() << save_green_lut.size()
                          << save_blue_lut.size();
        if (display_lut)
            update_lut_display(display_lut->GetLutId(), display_lut->GetLutDescription());
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Dialog was cancelled but there is no camera or playback pointer!";
}

// Closes what show_spline_dialog began, after an accepted dialog, a cancelled one or one that
// could not be made. The resume matches its pause; abandon_curve_preparation does not come here
// because it is reached before the pause.
void PanelDisplay::after_curve_dialog()
{
    if (mode() == Mode::Camera) {
        CameraMDI* camera = current_camera();
        if (!camera) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "my_camera is null?";
            return;
        }
        camera->resume_video_request();
        camera->update_frame();
        start_refresh_timer();
    } else if (mode() == Mode::Playback) {
        playback_ptr->refreshFrame();
    }
}

void PanelDisplay::send_lut(int lutId, const QByteArray& data)
{
    QString error;
    // The block is checked before either branch, so a malformed one changes neither a camera nor a
    // playback window.
    if (!DISPLAY_MATH::check_lut_block(data, &error)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << error;
        return;
    }
    if (mode() == Mode::Camera) {
        PanelHost* host = PanelHost::instance();
        CameraMDI* camera = host ? host->active_camera() : nullptr;
        if (!camera)
            return;
        // The pieces go once the camera has taken the slot number, the selection once it has them all.
        lut_pieces.clear();
        for (const DISPLAY_MATH::LutMessage& message : DISPLAY_MATH::lut_messages(data))
            lut_pieces.append(message.message);
        lut_send_id = lutId;
        // The step is set before the write, so that the acknowledgement of the slot number finds
        // lut_step_ack waiting for it.
        lut_step = LutStep::SlotForSend;
        write_window_register(camera, REG_LUT_TRANSFER, static_cast<uint32_t>(lutId) & 0xF);
        return;
    }
    if (mode() == Mode::Playback) {
        // For a colour block the field named gamma holds the first of the three tables and is
        // passed as the red one. If the block gives no tables, the window keeps those it has.
        std::optional<DISPLAY_MATH::PlaybackLuts> luts = DISPLAY_MATH::playback_luts(data, &error);
        if (luts && luts->rgb)
            playback_ptr->set8bitRgbLuts(luts->gamma, luts->green, luts->blue);
        else if (luts)
            playback_ptr->set8bitGammaLut(luts->gamma);
        playback_ptr->refreshFrame();
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to install LUT data we have no attached camera and no playback_ptr!";
}
