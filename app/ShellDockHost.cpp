/*
 * Gives the docks their access to the main window, mostly by forwarding each call to the
 * MainWindow held by reference, which must outlive this host. bind() sets up the opposite
 * direction, in which the window's signals and its connect action drive a CameraDock.
 */
#include "ShellDockHost.h"

#include "CameraDock.h"
#include "CameraMDI.h"
#include "MainWindow.h"
#include "MultiCamDock.h"

#include <QAction>
#include <QMdiSubWindow>

ShellDockHost::ShellDockHost(MainWindow& window)
    : window_(window)
{
}

ShellDockHost::~ShellDockHost() = default;

KX_comm* ShellDockHost::comm() const
{
    // Read from the window on each call rather than kept here, so a replaced pointer is seen at
    // once.
    return window_.comm_ptr;
}

void ShellDockHost::reset_comm()
{
    window_.reset_comm();
}

void ShellDockHost::show_status_message(const QString& text, int timeout_ms)
{
    window_.show_status_message(text, timeout_ms);
}

QMdiSubWindow* ShellDockHost::find_camera_window(uint32_t ip_addr) const
{
    return window_.find_camera_window(ip_addr);
}

QString ShellDockHost::camera_window_name(QMdiSubWindow* window) const
{
    // A null window, or one whose content is not a CameraMDI, gives an empty name.
    const auto* camera = window ? qobject_cast<const CameraMDI*>(window->widget()) : nullptr;
    return camera ? camera->get_camera_name() : QString();
}

void ShellDockHost::connect_to_camera(int row_index)
{
    emit window_.connect_to_camera(row_index);
}

bool ShellDockHost::is_local_mode() const
{
    return MainWindow::is_local_mode();
}

QWidget* ShellDockHost::message_parent() const
{
    return &window_;
}

void ShellDockHost::bind(CameraDock& dock)
{
    // Call bind() once per dock: these connections are not unique, so a second call would run each
    // slot twice per signal.
    QObject::connect(&window_, &MainWindow::save_settings, &dock, &CameraDock::write_settings);
    QObject::connect(&window_, &MainWindow::load_settings, &dock, &CameraDock::read_settings);
    QObject::connect(&window_, &MainWindow::comm_ptr_changed, &dock, &CameraDock::do_connect_comms);
    // The dock is the connection's context object, so its destruction ends the connection and the
    // captured reference is not used afterwards.
    if (QAction* connect_action = window_.get_connect_action())
        QObject::connect(connect_action, &QAction::triggered, &dock,
            [&dock] { dock.open_selected_camera(std::function<void(QString)>()); });
}

QList<QAction*> ShellDockHost::shell_actions() const
{
    return { window_.get_connect_action(), window_.get_multicam_action() };
}

bool ShellDockHost::factory_mode() const
{
    return window_.factory_mode;
}

uint32_t ShellDockHost::active_camera_ip() const
{
    CameraMDI* camera = window_.get_active_camera();
    // 0 stands for no active camera.
    return camera ? camera->get_ip_addr() : 0;
}

bool ShellDockHost::add_to_multicam(uint32_t ip_addr)
{
    MultiCamDock* dock = window_.multicam_dock();
    if (!dock)
        return false;
    // The dock is made visible even if it was hidden; true means only that a dock existed, not
    // that the address was new to it.
    dock->setVisible(true);
    dock->add_ip_addr(ip_addr);
    return true;
}

bool ShellDockHost::change_camera_network(uint32_t cam_ip, bool dhcp, QHostAddress& ip, QHostAddress& mask,
    QHostAddress& gateway, const uint8_t* mac)
{
    // ip, mask and gateway are passed by non-const reference, so the caller's own values may
    // change.
    return window_.change_camera_network(cam_ip, dhcp, ip, mask, gateway, mac);
}
