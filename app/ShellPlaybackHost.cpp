/*
 * Links playback windows to the main window's menu commands, actions and display page. Two tables
 * pair main-window signals with slots, one for the playback window and one for its video view, and
 * bind_commands() and unbind_commands() walk the same tables so that they stay symmetrical. The
 * display page is reached through the control panel, and the result tells the caller which of the
 * two was absent.
 */
#include "ShellPlaybackHost.h"

#include "CameraVideo.h"
#include "ControlPanel.h"
#include "MainWindow.h"
#include "PanelDisplay.h"
#include "PlaybackMDI.h"

#include <QAction>
#include <QDockWidget>

namespace {

// Both pointers take no arguments, so a command that carries a value does not fit this table.
struct CommandRow {
    void (MainWindow::*signal)();
    void (PlaybackMDI::*slot)();
};

// The commands a playback window takes while it has the focus.
const CommandRow command_table[] = {
    {&MainWindow::camera_save, &PlaybackMDI::doImageSave},
    {&MainWindow::view_review_controls, &PlaybackMDI::showControls},
    {&MainWindow::view_summary, &PlaybackMDI::showSummary},
    {&MainWindow::view_aiming_cursor, &PlaybackMDI::doViewAimingCursor},
    {&MainWindow::view_info_cursor, &PlaybackMDI::doViewInfoCursor},
    {&MainWindow::view_pfmd, &PlaybackMDI::showPfmd},
    {&MainWindow::view_local_frametime, &PlaybackMDI::showLocalFrametime},
    {&MainWindow::setup_event_markers, &PlaybackMDI::doPlaybackEvents},
};

// Separate from CommandRow because these slots belong to the video view, a different receiver
// class.
struct ViewRow {
    void (MainWindow::*signal)();
    void (CameraVideo::*slot)();
};

// Left is the counter-clockwise turn and right the clockwise one. A row added here is bound and
// unbound without further code.
const ViewRow view_table[] = {
    {&MainWindow::zoom_1_to_1, &CameraVideo::do_zoom_1_to_1},
    {&MainWindow::zoom_in, &CameraVideo::do_zoom_in},
    {&MainWindow::zoom_out, &CameraVideo::do_zoom_out},
    {&MainWindow::zoom_to_fit, &CameraVideo::do_zoom_to_fit},
    {&MainWindow::zoom_to_window, &CameraVideo::do_zoom_to_window},
    {&MainWindow::rotate_left, &CameraVideo::do_rotate_counter},
    {&MainWindow::rotate_right, &CameraVideo::do_rotate_clockwise},
};

} // namespace

ShellPlaybackHost::ShellPlaybackHost(MainWindow& window)
    : window_(window)
{
}

ShellPlaybackHost::~ShellPlaybackHost() = default;

QWidget* ShellPlaybackHost::main_widget() const
{
    return &window_;
}

void ShellPlaybackHost::change_mdi_child(QWidget* child)
{
    window_.change_mdi_child(child);
}

void ShellPlaybackHost::reflect_camera_state()
{
    window_.reflect_camera_state();
}

void ShellPlaybackHost::set_metadata_info(PlaybackMetaInfo* info)
{
    window_.set_metadata_info(info);
}

QAction* ShellPlaybackHost::action(const QString& object_name) const
{
    return window_.findChild<QAction*>(object_name);
}

QAction* ShellPlaybackHost::metadata_dock_action() const
{
    // The action that shows or hides the dock, or null when there is no metadata dock.
    return window_.metadata_dock() ? window_.metadata_dock()->toggleViewAction() : nullptr;
}

void ShellPlaybackHost::enable_zoom_actions(bool on)
{
    window_.enable_zoom_actions(on);
}

void ShellPlaybackHost::set_zoom_checked(int type)
{
    window_.set_zoom_checked(type);
}

void ShellPlaybackHost::bind_commands(PlaybackMDI& playback)
{
    // UniqueConnection keeps a repeated bind from running a command twice, for example saving the
    // same image two times on one click.
    for (const CommandRow& row : command_table)
        QObject::connect(&window_, row.signal, &playback, row.slot, Qt::UniqueConnection);
    // A playback window without a video view still gets the commands of the first table.
    if (CameraVideo* view = playback.videoPlayer())
        for (const ViewRow& row : view_table)
            QObject::connect(&window_, row.signal, view, row.slot, Qt::UniqueConnection);
}

void ShellPlaybackHost::unbind_commands(PlaybackMDI& playback)
{
    for (const CommandRow& row : command_table)
        QObject::disconnect(&window_, row.signal, &playback, row.slot);
    // Call this while videoPlayer() still returns the view that was bound, since links to any
    // other view are left as they are.
    if (CameraVideo* view = playback.videoPlayer())
        for (const ViewRow& row : view_table)
            QObject::disconnect(&window_, row.signal, view, row.slot);
}

bool ShellPlaybackHost::check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE type,
    uint32_t width, uint32_t height, uint32_t bit_mode, bool mono)
{
    // The null last argument says that the caller does not want the calculated space back.
    return window_.check_avail_space(destination, frame_count, type, width, height, bit_mode, mono, nullptr);
}

PlaybackWindowHost::DisplayPage ShellPlaybackHost::display_playback_connect(QWidget* playback, uint32_t sensor_type,
    bool open_page)
{
    ControlPanel* dock = window_.control_panel();
    if (!dock)
        return DisplayPage::no_control_panel;
    // A missing page and a page of another type both give null here. The checks come before any
    // change, so a failure result means that the display page was not touched.
    auto* page = qobject_cast<PanelDisplay*>(dock->getPanel(ControlPanel::PAGE_DISPLAY));
    if (!page)
        return DisplayPage::no_display_page;
    page->playback_connect(playback);
    page->update_sensor_type(sensor_type);
    // The page is already tied to the playback by the time it is opened.
    if (open_page)
        dock->openPanel(ControlPanel::PAGE_DISPLAY);
    return DisplayPage::bound;
}

PlaybackWindowHost::DisplayPage ShellPlaybackHost::display_playback_disconnect()
{
    ControlPanel* dock = window_.control_panel();
    if (!dock)
        return DisplayPage::no_control_panel;
    auto* page = qobject_cast<PanelDisplay*>(dock->getPanel(ControlPanel::PAGE_DISPLAY));
    if (!page)
        return DisplayPage::no_display_page;
    page->playback_disconnect();
    return DisplayPage::bound;
}
