/*
 * Gives the multi-camera dock its view of the main window, by plain forwarding apart from a few
 * lookups. Camera windows are searched for at each call, so the dock gets whatever is open at that
 * moment. The host stores only the window reference, and the window must outlive it.
 */
#include "ShellMultiCamHost.h"

#include "CameraDock.h"
#include "CameraMDI.h"
#include "MainWindow.h"
#include "MultiCamDock.h"
#include "StartupSettings.h"

#include <QMdiSubWindow>

ShellMultiCamHost::ShellMultiCamHost(MainWindow& window)
    : window_(window)
{
}

QWidget* ShellMultiCamHost::main_widget() const
{
    return &window_;
}

KX_comm* ShellMultiCamHost::hub() const
{
    return window_.comm_ptr;
}

CameraMDI* ShellMultiCamHost::active_camera() const
{
    return window_.get_active_camera();
}

QList<CameraMDI*> ShellMultiCamHost::camera_windows() const
{
    return window_.get_camera_list();
}

CameraMDI* ShellMultiCamHost::find_camera_window(uint32_t ip_addr) const
{
    QMdiSubWindow* window = window_.find_camera_window(ip_addr);
    // The MDI area holds wrappers, and the camera is the widget inside; null if that widget is of
    // another type.
    return window ? qobject_cast<CameraMDI*>(window->widget()) : nullptr;
}

void ShellMultiCamHost::change_mdi_child(QWidget* child)
{
    window_.change_mdi_child(child);
}

void ShellMultiCamHost::follow_active_child(MultiCamDock& dock, bool on)
{
    // Turning the link on twice still gives one call per change, so a single disconnect is enough
    // to end it.
    if (on)
        QObject::connect(&window_, &MainWindow::active_child_changed, &dock, &MultiCamDock::camera_activated,
            Qt::UniqueConnection);
    else
        QObject::disconnect(&window_, &MainWindow::active_child_changed, &dock, &MultiCamDock::camera_activated);
}

void ShellMultiCamHost::resume_all_cameras()
{
    window_.resume_all_cameras();
}

void ShellMultiCamHost::open_selected_camera()
{
    // Does nothing while there is no camera dock.
    if (CameraDock* dock = window_.camera_dock())
        dock->open_selected_camera({});
}

void ShellMultiCamHost::show_status_message(const QString& text, int timeout_ms)
{
    window_.show_status_message(text, timeout_ms);
}

bool ShellMultiCamHost::touch_enabled() const
{
    return StartupSettings::get().touch_enabled;
}
