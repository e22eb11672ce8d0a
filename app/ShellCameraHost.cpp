#include "ShellCameraHost.h"

#include "CamExplore.h"
#include "CameraFolderChooser.h"
#include "CameraMDI.h"
#include "CameraVideo.h"
#include "HistoDock.h"
#include "MainWindow.h"
#include "MultiCamDock.h"
#include "NestedLoopGuard.h"
#include "SelectFolder.h"
#include "StartupSettings.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// The main window's commands that reach the camera window with the keyboard focus: one row per
// command whose handler the camera window has.
struct CommandRow {
    void (MainWindow::*signal)();
    void (CameraMDI::*slot)();
};

const CommandRow command_table[] = {
    { &MainWindow::camera_live, &CameraMDI::do_camera_live },
    { &MainWindow::camera_menu_showing, &CameraMDI::update_camera_menu },
    { &MainWindow::camera_review, &CameraMDI::do_camera_review },
    { &MainWindow::view_aiming_cursor, &CameraMDI::do_view_aiming_cursor },
    { &MainWindow::view_info_cursor, &CameraMDI::do_view_info_cursor },
    { &MainWindow::camera_preferences, &CameraMDI::do_camera_preferences },
    // recording: arm, trigger, release, review controls
    { &MainWindow::camera_arm, &CameraMDI::do_camera_arm },
    { &MainWindow::camera_trigger, &CameraMDI::do_camera_trigger },
    { &MainWindow::release_buffer, &CameraMDI::do_release_buffer },
    { &MainWindow::release_all_buffers, &CameraMDI::do_release_all_buffers },
    { &MainWindow::view_review_controls, &CameraMDI::do_view_review },
    // saving
    { &MainWindow::camera_save, &CameraMDI::do_camera_save },
    { &MainWindow::camera_save_all, &CameraMDI::do_camera_save_all },
    { &MainWindow::camera_autosave_setup, &CameraMDI::do_autosave_setup },
    // the camera's media
    { &MainWindow::camera_open_device, &CameraMDI::do_open_device },
    { &MainWindow::camera_load, &CameraMDI::do_camera_load },
    { &MainWindow::camera_snapshot, &CameraMDI::do_camera_snapshot },
    // per-frame metadata in the status strip
    { &MainWindow::view_pfmd, &CameraMDI::do_camera_pfmd },
    { &MainWindow::view_local_frametime, &CameraMDI::do_view_localtime },
    // review: the summary strip and the event markers
    { &MainWindow::view_summary, &CameraMDI::do_view_summary },
    { &MainWindow::setup_event_markers, &CameraMDI::do_camera_events },
    // Wi-Fi settings and black-level calibration
    { &MainWindow::config_wifi, &CameraMDI::do_config_wifi },
    { &MainWindow::config_black_level, &CameraMDI::do_black_level },
    // maintenance: restarts, the share page, configuration files, the clock
    { &MainWindow::camera_reboot, &CameraMDI::do_camera_reboot },
    { &MainWindow::camera_power_down, &CameraMDI::do_camera_power_down },
    { &MainWindow::camera_samba, &CameraMDI::do_camera_samba },
    { &MainWindow::camera_update, &CameraMDI::do_camera_update },
    { &MainWindow::config_save, &CameraMDI::do_config_save },
    { &MainWindow::config_load, &CameraMDI::do_config_load },
    { &MainWindow::config_factory_reset, &CameraMDI::do_config_factory_reset },
    { &MainWindow::config_time_date, &CameraMDI::do_config_time_date },
};

// The main window's zoom and rotation commands and the video view's slots.
struct ViewRow {
    void (MainWindow::*signal)();
    void (CameraVideo::*slot)();
};

const ViewRow view_table[] = {
    { &MainWindow::zoom_1_to_1, &CameraVideo::do_zoom_1_to_1 },
    { &MainWindow::zoom_in, &CameraVideo::do_zoom_in },
    { &MainWindow::zoom_out, &CameraVideo::do_zoom_out },
    { &MainWindow::zoom_to_fit, &CameraVideo::do_zoom_to_fit },
    { &MainWindow::zoom_to_window, &CameraVideo::do_zoom_to_window },
    { &MainWindow::rotate_left, &CameraVideo::do_rotate_counter },
    { &MainWindow::rotate_right, &CameraVideo::do_rotate_clockwise },
};

} // namespace

ShellCameraHost::ShellCameraHost(MainWindow& window)
    : window_(window)
{
    // The media explorer: made on the heap over the main window, deleted once it is done, and
    // run application-modal.
    CameraMDI::set_explorer_opener([this](CameraMDI* camera, const CameraMDI::ExplorerRequest& request) {
        if (request.load_mode) {
            // Loading a capture: over the camera window, modal, gone when it returns (or with the
            // camera window, should that close while it runs: the close waits for the explorer's
            // loop to end, and the explorer goes from the event loop, as the window does).
            QPointer<CamExplore> explorer = new CamExplore(camera);
            explorer->setCamera(camera);
            explorer->setMediaType(request.media_type);
            if (!request.device.isEmpty())
                explorer->setDeviceInfo(request.device);
            explorer->setLoadMode(true);
            NestedLoopGuard guard(explorer.data());
            explorer->exec();
            if (explorer)
                explorer->deleteLater();
            return;
        }
        auto* explorer = new CamExplore(&window_);
        QObject::connect(explorer, &QDialog::finished, explorer, &QObject::deleteLater);
        explorer->setCamera(camera);
        explorer->setWindowModality(Qt::ApplicationModal);
        explorer->show();
    });
    // The calibration's stacks are picked with the explorer's folder chooser.
    SelectFolder::installAsCameraChooser();
    // Whichever way a camera window becomes the active one (the camera list reopening it, the
    // Window menu, a new window), it takes the commands: no focus event may reach it when the
    // main window is not the active window, or when it had the focus already.
    QObject::connect(
        &window, &MainWindow::active_child_changed, &window, [&window](QMdiSubWindow* sub_window) {
            auto* camera = sub_window ? qobject_cast<CameraMDI*>(sub_window->widget()) : nullptr;
            if (!camera)
                return;
            for (CameraMDI* other : window.get_camera_list())
                if (other != camera)
                    other->disconnect_actions();
            camera->bind_main_window();
        });
}

ShellCameraHost::~ShellCameraHost()
{
    CameraMDI::set_explorer_opener({});
    CameraFolderChooser::install({});
}

QWidget* ShellCameraHost::main_widget() const
{
    return &window_;
}

void ShellCameraHost::change_mdi_child(QWidget* child)
{
    window_.change_mdi_child(child);
}

void ShellCameraHost::close_mdi_child(CameraMDI* child)
{
    window_.close_mdi_child(child);
}

void ShellCameraHost::reflect_camera_state()
{
    window_.reflect_camera_state();
}

CameraMDI* ShellCameraHost::get_active_camera() const
{
    return window_.get_active_camera();
}

void ShellCameraHost::clear_active_child()
{
    emit window_.active_child_changed(nullptr);
}

void ShellCameraHost::show_status_message(const QString& text, int timeout_ms)
{
    window_.show_status_message(text, timeout_ms);
}

void ShellCameraHost::set_status_text(const QString& text)
{
    window_.set_status_text(text);
}

QAction* ShellCameraHost::action(const QString& object_name) const
{
    return window_.findChild<QAction*>(object_name);
}

QMenu* ShellCameraHost::configuration_menu() const
{
    return window_.get_configuration_menu();
}

QList<QAction*> ShellCameraHost::camera_menu_actions() const
{
    return window_.get_camera_menu_actions();
}

void ShellCameraHost::enable_zoom_actions(bool on)
{
    window_.enable_zoom_actions(on);
}

void ShellCameraHost::bind_commands(CameraMDI& camera)
{
    for (const CommandRow& row : command_table)
        QObject::connect(&window_, row.signal, &camera, row.slot, Qt::UniqueConnection);
    // Truncate cuts the clip in a long-time recording session and frees the recording otherwise.
    const uint32_t ltr_mode = camera.read_camera_cache(0xC7B0, nullptr);
    const bool session = (ltr_mode & 0x80000000u) && (ltr_mode & 0x30000000u);
    QObject::disconnect(&window_, &MainWindow::truncate_recording, &camera,
        session ? &CameraMDI::do_truncate_release : &CameraMDI::do_truncate_clip);
    QObject::connect(&window_, &MainWindow::truncate_recording, &camera,
        session ? &CameraMDI::do_truncate_clip : &CameraMDI::do_truncate_release, Qt::UniqueConnection);
    QObject::connect(&window_, &MainWindow::camera_autosave_enable, &camera, &CameraMDI::do_camera_autosave_enable,
        Qt::UniqueConnection);
}

void ShellCameraHost::unbind_commands(CameraMDI& camera)
{
    for (const CommandRow& row : command_table)
        QObject::disconnect(&window_, row.signal, &camera, row.slot);
    QObject::disconnect(&window_, &MainWindow::truncate_recording, &camera, &CameraMDI::do_truncate_clip);
    QObject::disconnect(&window_, &MainWindow::truncate_recording, &camera, &CameraMDI::do_truncate_release);
    QObject::disconnect(&window_, &MainWindow::camera_autosave_enable, &camera, &CameraMDI::do_camera_autosave_enable);
}

void ShellCameraHost::bind_view(CameraVideo& view)
{
    for (const ViewRow& row : view_table)
        QObject::connect(&window_, row.signal, &view, row.slot, Qt::UniqueConnection);
}

void ShellCameraHost::unbind_view(CameraVideo& view)
{
    for (const ViewRow& row : view_table)
        QObject::disconnect(&window_, row.signal, &view, row.slot);
}

void ShellCameraHost::connect_closing(CameraMDI& camera)
{
    QObject::connect(&window_, &MainWindow::closing, &camera, &CameraMDI::commitData, Qt::DirectConnection);
}

void ShellCameraHost::connect_zoom_buttons(QAbstractButton* zoom_in, QAbstractButton* zoom_out)
{
    QObject::connect(zoom_in, &QAbstractButton::clicked, &window_, &MainWindow::zoom_in);
    QObject::connect(zoom_out, &QAbstractButton::clicked, &window_, &MainWindow::zoom_out);
}

bool ShellCameraHost::touch_enabled() const
{
    return StartupSettings::get().touch_enabled;
}

bool ShellCameraHost::factory_mode() const
{
    return window_.factory_mode;
}

void ShellCameraHost::resume_all_cameras()
{
    window_.resume_all_cameras();
}

CameraWindowGroup* ShellCameraHost::camera_group() const
{
    return window_.multicam_dock();
}

KxUpdater* ShellCameraHost::updater() const
{
    return window_.get_updater();
}

void ShellCameraHost::show_update_status(CameraMDI& window)
{
    window_.show_update_status(&window);
}

bool ShellCameraHost::open_file(const QString& path)
{
    return window_.load_file(path, true);
}
void ShellCameraHost::set_histogram_roi(const QRect& rect)
{
    if (HistoDock* dock = window_.get_histo_dock())
        dock->set_roi(rect);
}

void ShellCameraHost::histogram_set_raw_mode(bool raw)
{
    if (HistoDock* dock = window_.get_histo_dock())
        dock->set_raw_mode(raw);
}

bool ShellCameraHost::histogram_visible() const
{
    HistoDock* dock = window_.get_histo_dock();
    return dock && dock->isVisible();
}

void ShellCameraHost::histogram_show(bool shown)
{
    HistoDock* dock = window_.get_histo_dock();
    if (!dock)
        return;
    if (QAction* action = window_.get_histogram_action())
        action->setChecked(shown);
    dock->setVisible(shown);
}

void ShellCameraHost::histogram_release_camera(CameraMDI& camera)
{
    // Only the window that goes: a dock following another camera keeps it.
    HistoDock* dock = window_.get_histo_dock();
    if (dock && dock->followed_camera() == &camera)
        dock->release_camera();
}

void ShellCameraHost::update_histogram() { window_.update_histogram(); }

bool ShellCameraHost::load_file(const QString& path, bool maximize)
{
    return window_.load_file(path, maximize);
}

void ShellCameraHost::connect_playback_closing(CameraMDI& camera)
{
    QObject::connect(&window_, &MainWindow::playback_cap_closing, &camera, &CameraMDI::zzlr_playback_closing,
        Qt::QueuedConnection);
}

void ShellCameraHost::keep_autosave(uint32_t ip_addr, std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> handover)
{
    if (handover)
        kept_autosaves.insert(ip_addr, std::move(handover));
}

std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> ShellCameraHost::take_autosave(uint32_t ip_addr)
{
    return kept_autosaves.take(ip_addr);
}
