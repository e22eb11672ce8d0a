// The display page: the rows (brightness, contrast, gamma, gains) between widgets, camera and
// playback window, the reset, and the HDMI output of the older cameras.
#include "PanelDisplay.h"

#include "CameraMDI.h"
#include "DisplayMath.h"
#include "DisplayPlaybackWindow.h"
#include "Logger.h"
#include "PanelDisplayRegisters.h"
#include "ui_PanelDisplay.h"

using namespace DISPLAY_REGS;

// ---- rows -----------------------------------------------------------------------------------------

bool PanelDisplay::editing_row(QWidget* container, QAbstractSlider* slider, QWidget* spin) const
{
    // Tells whether the user is at work on a row, so that show_bcg does not overwrite it. A
    // focused slider counts only while it is held down, and a spin box only with both the focus
    // and the mouse over it, because focus alone may remain long after an edit.
    if (!container->isEnabled())
        return false;
    if (slider->hasFocus())
        return slider->isSliderDown();
    return spin->hasFocus() && spin->underMouse();
}

void PanelDisplay::show_bcg(uint32_t brightness, uint32_t contrast, uint32_t gamma)
{
    // The spin box signals are blocked, since its handler would otherwise write a value that was
    // only meant to be shown back to the camera or the window. The block ends with the lambda.
    const auto show_int = [](QSpinBox* spin, QAbstractSlider* slider, int value) {
        set_slider(slider, static_cast<uint32_t>(value), true);
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    if (!editing_row(ui->frm_bcg, ui->sld_brightness, ui->spin_brightness))
        show_int(ui->spin_brightness, ui->sld_brightness, DISPLAY_MATH::bcg_row(brightness));
    if (!editing_row(ui->frm_bcg, ui->sld_contrast, ui->spin_contrast))
        show_int(ui->spin_contrast, ui->sld_contrast, DISPLAY_MATH::bcg_row(contrast));
    // Only the current half of a gamma register is shown: 220 in it puts 2.20 in the spin box.
    // Plain values such as 100 from a playback window pass through the same way.
    const uint32_t g = DISPLAY_MATH::gamma_current(gamma);
    if (!editing_row(ui->frm_gamma, ui->sld_gamma, ui->spin_gamma)) {
        set_slider(ui->sld_gamma, g, true);
        const QSignalBlocker block(ui->spin_gamma);
        ui->spin_gamma->setValue(g / 100.0);
    }
}

void PanelDisplay::show_playback_bcg()
{
    // A window drawing a curve in place of a gamma reports gamma 0: the gamma row shows the
    // neutral 1.00 the window goes back to when the curve is dropped (the curve label names the
    // curve), not the row's floor of 0.10.
    const uint32_t gamma = playback_ptr->getGamma();
    show_bcg(playback_ptr->getBrightness(), playback_ptr->getContrast(), gamma == 0 ? 100 : gamma);
}

void PanelDisplay::show_gains(uint32_t red, uint32_t green, uint32_t blue)
{
    // A gain row is left alone for as long as its spin box has the focus, a simpler test than
    // editing_row. Each colour is tested separately, so the other two still follow the camera.
    const auto show = [](QDoubleSpinBox* spin, QAbstractSlider* slider, uint32_t value) {
        if (spin->hasFocus())
            return;
        set_slider(slider, static_cast<uint32_t>(DISPLAY_MATH::gain_slider(value)), true);
        const QSignalBlocker block(spin);
        spin->setValue(DISPLAY_MATH::gain_spin(value));
    };
    show(ui->spin_red, ui->sld_red, red);
    show(ui->spin_green, ui->sld_green, green);
    show(ui->spin_blue, ui->sld_blue, blue);
}

void PanelDisplay::update_bcg()
{
    switch (mode()) {
    case Mode::Camera:
        show_bcg(read_camera_cache(REG_BRIGHTNESS), read_camera_cache(REG_CONTRAST), read_camera_cache(REG_GAMMA));
        // The camera case returns here because its curve label follows the selection register
        // through update_lut. The other two go on to clear the label.
        return;
    case Mode::Playback:
        show_playback_bcg();
        break;
    case Mode::Unbound:
        show_bcg(100, 100, 100);
        break;
    }
    reset_lut_empty();
}

void PanelDisplay::update_gains()
{
    switch (mode()) {
    case Mode::Camera: {
        const auto gain = [this](uint32_t reg) {
            // A gain that is not fresh in the cache is shown as 256, a neutral 1.00, and not as
            // whatever number the cache returns.
            bool fresh = false;
            const uint32_t value = read_camera_cache(reg, &fresh);
            return fresh ? value : 256u;
        };
        show_gains(gain(REG_RED), gain(REG_GREEN), gain(REG_BLUE));
        break;
    }
    case Mode::Playback:
        show_gains(playback_ptr->getRed(), playback_ptr->getGreen(), playback_ptr->getBlue());
        break;
    case Mode::Unbound:
        show_gains(256, 256, 256);
        break;
    }
}

void PanelDisplay::sld_brightness_changed(int value)
{
    // The slider handlers only set the spin box; its own handler then writes to the camera or the
    // window. A Qt spin box emits no change for an equal value, so the two do not keep calling
    // each other.
    ui->spin_brightness->setValue(value);
}

void PanelDisplay::sld_contrast_changed(int value)
{
    ui->spin_contrast->setValue(value);
}

void PanelDisplay::sld_gamma_changed(int value)
{
    // Slider steps are hundredths, so 220 stands for 2.20. The tolerant comparison keeps a
    // rounding difference between the two from setting off another change.
    if (!DISPLAY_MATH::fuzzy_equal(ui->spin_gamma->value(), value / 100.0))
        ui->spin_gamma->setValue(value / 100.0);
}

void PanelDisplay::sld_red_changed(int value)
{
    ui->spin_red->setValue(DISPLAY_MATH::gain_spin_of_slider(value));
}

void PanelDisplay::sld_green_changed(int value)
{
    ui->spin_green->setValue(DISPLAY_MATH::gain_spin_of_slider(value));
}

void PanelDisplay::sld_blue_changed(int value)
{
    ui->spin_blue->setValue(DISPLAY_MATH::gain_spin_of_slider(value));
}

// Finishes an edit on a playback window, and may be called only while one is bound. The edited
// value takes the place of a curve, so the curve label is cleared before the frame is drawn again.
void PanelDisplay::after_playback_edit()
{
    reset_lut_empty();
    playback_ptr->refreshFrame();
}

// This is where a brightness edit leaves the page, whether it began at the slider or the spin box.
// With nothing bound only the slider follows.
void PanelDisplay::spin_brightness_changed(int value)
{
    set_slider(ui->sld_brightness, static_cast<uint32_t>(value), true);
    if (mode() == Mode::Camera) {
        write_display(REG_BRIGHTNESS, DISPLAY_MATH::bcg_register(value));
    } else if (mode() == Mode::Playback) {
        playback_ptr->setBrightness(DISPLAY_MATH::bcg_register(value));
        after_playback_edit();
    }
}

void PanelDisplay::spin_contrast_changed(int value)
{
    set_slider(ui->sld_contrast, static_cast<uint32_t>(value), true);
    if (mode() == Mode::Camera) {
        write_display(REG_CONTRAST, DISPLAY_MATH::bcg_register(value));
    } else if (mode() == Mode::Playback) {
        playback_ptr->setContrast(DISPLAY_MATH::bcg_register(value));
        after_playback_edit();
    }
}

void PanelDisplay::spin_gamma_changed(double dval)
{
    // Converted once, so the slider, the register and the playback window all get the same whole
    // number.
    const uint32_t gamma = DISPLAY_MATH::gamma_register(dval);
    set_slider(ui->sld_gamma, gamma, true);
    if (mode() == Mode::Camera) {
        write_display(REG_GAMMA, gamma);
    } else if (mode() == Mode::Playback) {
        playback_ptr->setGamma(gamma);
        after_playback_edit();
    }
}

// Shared by the three gain rows. The index picks both the slider and the register and is not
// checked, so it has to be 0 for red, 1 for green or 2 for blue.
void PanelDisplay::gain_changed(int index, double value)
{
    QAbstractSlider* sliders[] = { ui->sld_red, ui->sld_green, ui->sld_blue };
    const uint32_t regs[] = { REG_RED, REG_GREEN, REG_BLUE };
    const uint32_t gain = DISPLAY_MATH::gain_register(value);
    // The slider is placed from the converted register value and not from the raw number, so it
    // shows the gain that is really sent.
    set_slider(sliders[index], static_cast<uint32_t>(DISPLAY_MATH::gain_slider(gain)), true);
    if (mode() == Mode::Camera) {
        write_display(regs[index], gain);
    } else if (mode() == Mode::Playback) {
        if (index == 0)
            playback_ptr->setRed(gain);
        else if (index == 1)
            playback_ptr->setGreen(gain);
        else
            playback_ptr->setBlue(gain);
        after_playback_edit();
    }
}

void PanelDisplay::spin_red_changed(double value)
{
    gain_changed(0, value);
}

void PanelDisplay::spin_green_changed(double value)
{
    gain_changed(1, value);
}

void PanelDisplay::spin_blue_changed(double value)
{
    gain_changed(2, value);
}

void PanelDisplay::reset_to_defaults()
{
    if (mode() == Mode::Playback) {
        playback_ptr->setBrightness(100);
        playback_ptr->setContrast(100);
        playback_ptr->setGamma(100);
        playback_ptr->setRed(256);
        playback_ptr->setGreen(256);
        playback_ptr->setBlue(256);
        playback_ptr->resetAutoWbGains();
        // The rows are filled by reading the window back, so this has to follow the setters above.
        // update_bcg also clears the curve label, which fits the capture LUT being switched off
        // next.
        update_bcg();
        update_gains();
        playback_ptr->setUseCaptureLut(false);
        playback_ptr->refreshFrame();
        return;
    }
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null camera pointer!";
        return;
    }
    if (!sensor_camera(Q_FUNC_INFO))
        return;
    // The camera's own default gamma is in the upper half of the register, so the reset goes back
    // to that and not to a fixed 1.00: 0x00DC0064 gives 220, a gamma of 2.20.
    uint32_t default_gamma = DISPLAY_MATH::gamma_default(read_camera_cache(REG_GAMMA));
    if (default_gamma == 0) // (the rows are being read again: the cache holds nothing yet)
        default_gamma = gamma_defaults.value(camera_ip, 0);
    // The other rows are queued before the brightness is written, as in prepare_curve_camera, but
    // here the gamma is the camera's default and not 100.
    write_list.append({ REG_CONTRAST, 100 });
    write_list.append({ REG_GAMMA, default_gamma });
    write_list.append({ REG_RED, 256 });
    write_list.append({ REG_GREEN, 256 });
    write_list.append({ REG_BLUE, 256 });
    write_display(REG_BRIGHTNESS, 100);
}

// ---- HDMI -----------------------------------------------------------------------------------------

void PanelDisplay::cb_hdmi_changed(int index)
{
    const uint32_t value = DISPLAY_MATH::hdmi_register(ui->cb_hdmi->itemData(index).toInt());
    // The comparison with the cache stops an echo: when update_hdmi moves the combo to the value
    // the camera has just reported, nothing is written back.
    if (mode() == Mode::Camera && value != read_camera_cache(REG_HDMI))
        write_single(REG_HDMI, value);
}

// Follows the HDMI register, unless the frame is too large for the output. Then the output is
// switched off, the combo disabled and a status text shown.
void PanelDisplay::update_hdmi(uint32_t value)
{
    if (DISPLAY_MATH::hdmi_exceeded(read_camera_cache(REG_WIDTH), read_camera_cache(REG_HEIGHT))) {
        // The enabled state serves as a latch. The first report with too large a frame disables
        // the combo, and later ones skip this block, so the register is not written again each
        // time.
        if (ui->cb_hdmi->isEnabled()) {
            ui->cb_hdmi->setEnabled(false);
            // The combo's own change writes 0 while the camera reports HDMI on; one write is enough.
            const bool moved = ui->cb_hdmi->currentIndex() != 0;
            if (moved)
                ui->cb_hdmi->setCurrentIndex(0);
            // Bit 31 is the on switch. With the combo already at index 0 there is no change signal
            // to do the writing, so the output is switched off directly.
            if ((value & 0x80000000u) && !moved)
                write_single(REG_HDMI, 0);
        }
        ui->lbl_hdmi_status->show();
        return;
    }
    ui->lbl_hdmi_status->hide();
    ui->cb_hdmi->setEnabled(true);
    // A value without a matching item gives -1, and the combo then keeps its present choice.
    const int index = ui->cb_hdmi->findData(DISPLAY_MATH::hdmi_item_data(value));
    if (index >= 0 && index != ui->cb_hdmi->currentIndex())
        ui->cb_hdmi->setCurrentIndex(index);
}
