// The display page: binding to a playback window, and the two viewing assistants (colourise
// saturated pixels, focus assist) with their switches and colours in the settings.
#include "PanelDisplay.h"

#include "CameraMDI.h"
#include "CameraVideo.h"
#include "DisplayPlaybackWindow.h"
#include "KxDisplayLut.h"
#include "Logger.h"
#include "PanelHost.h"
#include "ui_PanelDisplay.h"

#include <QSettings>

namespace {

// Used for both assistants as long as the settings hold no colour for them. The layout is alpha,
// red, green, blue from the top byte down.
constexpr uint32_t default_assist_color = 0xFFFF0000;  // opaque red

}  // namespace

// Binds the page to a playback window and fills the rows, gains and curve label from it. A null
// window fails the cast just like one of the wrong type, and both leave the page without a window
// or a curve.
void PanelDisplay::playback_connect(QWidget* window)
{
    playback_ptr = dynamic_cast<DisplayPlaybackWindow*>(window);
    if (!playback_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "QWidget:" << window << "does not appear to be a PlaybackMDI object.";
        playback_widget.clear();
        display_lut.reset();
        return;
    }
    // The window is held twice, as the interface the calls go through and as a plain widget. Code
    // such as cb_white_bal_changed uses playback only when both are set, so they have to be set
    // and cleared together.
    playback_widget = window;
    setEnabled(true);
    // The HDMI output is a camera register, so the combo has no use for a playback window until
    // playback_disconnect enables it again.
    ui->cb_hdmi->setEnabled(false);
    playback_ptr->colorize(ui->chk_colorize->isChecked());
    show_playback_bcg();
    show_gains(playback_ptr->getRed(), playback_ptr->getGreen(), playback_ptr->getBlue());
    if (!playback_ptr->usesCaptureLut()) {
        reset_lut_empty();
        return;
    }
    display_lut = playback_ptr->getDisplayLut();
    // Numbers from 1 up stand for a curve; a missing object or a lower number is shown as no
    // curve.
    if (display_lut && display_lut->GetLutId() >= 1)
        update_lut_display(display_lut->GetLutId(), display_lut->GetLutDescription());
    else
        reset_lut_empty(); // not the curve of the camera or window shown before
}

void PanelDisplay::playback_disconnect()
{
    playback_ptr = nullptr;
    playback_widget.clear();
    display_lut.reset();
    ui->cb_hdmi->setEnabled(true);
    // With a camera address still set, the page stays usable for that camera; otherwise nothing is
    // left to control.
    if (camera_ip == 0)
        setEnabled(false);
}

void PanelDisplay::refresh_frame()
{
    PanelHost* host = PanelHost::instance();
    if (CameraMDI* camera = host ? host->active_camera() : nullptr)
        camera->update_frame();
}

// ---- assistants ------------------------------------------------------------------------------------

void PanelDisplay::set_color_button(QWidget* button, uint32_t argb)
{
    // The alpha byte is left out, as the button shows a solid colour: 0xFFFF0000 gives
    // rgb(255,0,0).
    button->setStyleSheet(QStringLiteral("background-color:rgb(%1,%2,%3)")
                              .arg((argb >> 16) & 0xFF)
                              .arg((argb >> 8) & 0xFF)
                              .arg(argb & 0xFF));
}

void PanelDisplay::load_colorize_settings(bool show)
{
    ui->chk_colorize->setVisible(show);
    ui->chk_colorize->setEnabled(show);
    ui->pb_colorize_color->setEnabled(show);
    // When the assistant is not offered, the box is cleared and the stored choice is not read, so
    // an enabled setting cannot leave a hidden box ticked.
    if (!show) {
        ui->chk_colorize->setChecked(false);
        return;
    }
    QSettings settings;
    ui->chk_colorize->setChecked(settings.value(QStringLiteral("Colorize/enable"), false).toBool());
    set_color_button(ui->pb_colorize_color,
        settings.value(QStringLiteral("Colorize/color"), default_assist_color).toUInt());
}

void PanelDisplay::load_focus_assist_settings(bool show)
{
    ui->chk_focus_assist->setVisible(show);
    ui->chk_focus_assist->setEnabled(show);
    ui->pb_focus_assist_color->setEnabled(show);
    if (!show) {
        ui->chk_focus_assist->setChecked(false);
        return;
    }
    QSettings settings;
    ui->chk_focus_assist->setChecked(settings.value(QStringLiteral("FocusAssist/enable"), false).toBool());
    set_color_button(ui->pb_focus_assist_color,
        settings.value(QStringLiteral("FocusAssist/color"), default_assist_color).toUInt());
}

void PanelDisplay::do_colorize()
{
    const bool on = ui->chk_colorize->isChecked();
    if (mode() == Mode::Camera) {
        CameraMDI* camera = current_camera();
        // colorize_enabled is a static member and so is shared by all camera videos, while a
        // playback window below is switched on its own.
        if (camera && camera->video_player)
            CameraVideo::colorize_enabled = on;
    } else if (mode() == Mode::Playback) {
        playback_ptr->colorize(on);
        playback_ptr->refreshFrame();
    }
    // Stored in each mode, even with nothing bound, so that load_colorize_settings finds the
    // choice the next time.
    QSettings().setValue(QStringLiteral("Colorize/enable"), on);
}

void PanelDisplay::do_focus_assist()
{
    const bool on = ui->chk_focus_assist->isChecked();
    // This assistant has no playback branch: there only the setting is stored.
    if (mode() == Mode::Camera) {
        CameraMDI* camera = current_camera();
        if (camera && camera->video_player)
            CameraVideo::focus_assist_enabled = on;
    }
    QSettings().setValue(QStringLiteral("FocusAssist/enable"), on);
}

void PanelDisplay::choose_assist_color(const char* group, QWidget* button)
{
    // The group name is the prefix the load functions use, so "Colorize" gives the key
    // Colorize/color. The two spellings have to stay the same.
    const QString key = QLatin1StringView(group) + QStringLiteral("/color");
    QSettings settings;
    const uint32_t current = settings.value(key, default_assist_color).toUInt();
    PanelHost* host = PanelHost::instance();
    const QColor chosen
        = DISPLAY_DIALOGS::choose_color(QColor::fromRgba(current), host ? host->main_widget() : nullptr, tr("Select Color"));
    // Qt's colour dialog gives an invalid colour when it is cancelled. The button and the setting
    // then keep the old one.
    if (!chosen.isValid())
        return;
    // The alpha byte is forced to 0xFF, so the stored colour is opaque whatever was picked.
    const uint32_t argb = chosen.rgb() | 0xFF000000u;
    set_color_button(button, argb);
    settings.setValue(key, argb);
}

void PanelDisplay::do_colorize_color()
{
    choose_assist_color("Colorize", ui->pb_colorize_color);
}

void PanelDisplay::do_focus_assist_color()
{
    choose_assist_color("FocusAssist", ui->pb_focus_assist_color);
}
