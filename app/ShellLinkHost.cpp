/*
 * Answers the camera link from the main window's current state, looking camera windows up by
 * address at each call and keeping no pointer to them. The constructor does not install the
 * object; only the removal is done here.
 */
#include "ShellLinkHost.h"

#include "MainWindow.h"

#include "CameraMDI.h"

#include <QMdiSubWindow>

ShellLinkHost::ShellLinkHost(const MainWindow& window)
    : window_(window)
{
}

ShellLinkHost::~ShellLinkHost()
{
    // Clears the slot only while it still holds this object, so a host installed later stays in
    // place.
    if (KX_COMM::LinkHost::instance() == this)
        KX_COMM::LinkHost::install(nullptr);
}

bool ShellLinkHost::is_local_mode() const
{
    return MainWindow::is_local_mode();
}

bool ShellLinkHost::has_active_camera() const
{
    return window_.has_active_camera_window();
}

ShellLinkHost::CameraWindowState ShellLinkHost::camera_window_state(uint32_t ip_addr) const
{
    const QMdiSubWindow* window = window_.find_camera_window(ip_addr);
    // A missing window and a window whose widget is not a CameraMDI both end as None.
    const auto* camera = window ? qobject_cast<const CameraMDI*>(window->widget()) : nullptr;
    if (!camera)
        return CameraWindowState::None;
    return camera->is_offline() ? CameraWindowState::Offline : CameraWindowState::Online;
}

void ShellLinkHost::set_camera_window_offline(uint32_t ip_addr)
{
    const QMdiSubWindow* window = window_.find_camera_window(ip_addr);
    if (auto* camera = window ? qobject_cast<CameraMDI*>(window->widget()) : nullptr)
        camera->set_offline(true);
}
