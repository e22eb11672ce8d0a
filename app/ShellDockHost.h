#pragma once

// The main window's answers to the camera list dock: the hub, the status bar, the camera windows,
// opening a camera row and the wiring of the main window's signals and actions to the dock.

#include "CameraDockHost.h"

class MainWindow;

class ShellDockHost : public CameraDockHost {
public:
    explicit ShellDockHost(MainWindow& window);
    ~ShellDockHost() override;
    ShellDockHost(const ShellDockHost&) = delete;
    ShellDockHost& operator=(const ShellDockHost&) = delete;

    KX_comm* comm() const override;
    void reset_comm() override;
    void show_status_message(const QString& text, int timeout_ms) override;
    QMdiSubWindow* find_camera_window(uint32_t ip_addr) const override;
    QString camera_window_name(QMdiSubWindow* window) const override;
    void connect_to_camera(int row_index) override;
    bool is_local_mode() const override;
    QWidget* message_parent() const override;
    void bind(CameraDock& dock) override;
    QList<QAction*> shell_actions() const override;
    bool factory_mode() const override;
    uint32_t active_camera_ip() const override;
    bool add_to_multicam(uint32_t ip_addr) override;
    bool change_camera_network(uint32_t cam_ip, bool dhcp, QHostAddress& ip, QHostAddress& mask,
        QHostAddress& gateway, const uint8_t* mac) override;

private:
    MainWindow& window_;
};
