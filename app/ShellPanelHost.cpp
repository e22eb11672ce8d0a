/*
 * Connects the control panel's pages to the main window without letting them include it. Calls are
 * forwarded as they come, and objects such as actions, camera windows and docks are fetched anew
 * each time, so callers get null when one does not exist.
 */
#include "ShellPanelHost.h"

#include "CameraDock.h"
#include "CameraMDI.h"
#include "MainWindow.h"
#include "MultiCamDock.h"
#include "StartupSettings.h"

#include <QAction>
#include <QMdiSubWindow>

ShellPanelHost::ShellPanelHost(MainWindow& window)
    : window_(window)
{
}

QWidget* ShellPanelHost::main_widget() const
{
    return &window_;
}

KX_comm* ShellPanelHost::hub() const
{
    return window_.comm_ptr;
}

CameraMDI* ShellPanelHost::active_camera() const
{
    return window_.get_active_camera();
}

CameraMDI* ShellPanelHost::find_camera_window(uint32_t ip_addr) const
{
    QMdiSubWindow* window = window_.find_camera_window(ip_addr);
    // Null both for an unknown address and for a window that does not hold a CameraMDI.
    return window ? qobject_cast<CameraMDI*>(window->widget()) : nullptr;
}

void ShellPanelHost::set_status_text(const QString& text)
{
    window_.set_status_text(text);
}

void ShellPanelHost::pause_histogram()
{
    window_.pause_histogram();
}

void ShellPanelHost::resume_histogram()
{
    window_.resume_histogram();
}

QAction* ShellPanelHost::action(const QString& object_name) const
{
    // Searches the whole child tree by object name, so renaming an action makes this return null
    // without a compile error.
    return window_.findChild<QAction*>(object_name);
}

bool ShellPanelHost::touch_enabled() const
{
    return StartupSettings::get().touch_enabled;
}

void ShellPanelHost::reopen_on_return(uint32_t ip_addr)
{
    // Without a camera dock the request is dropped.
    if (CameraDock* dock = window_.camera_dock())
        dock->reopen_on_return(ip_addr);
}

MultiCamGroup* ShellPanelHost::multicam_group() const
{
    return window_.multicam_dock();
}
