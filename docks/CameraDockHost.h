#pragma once

// What the camera list dock needs of the application shell, behind a small interface so that the
// docks do not depend on the application's main window.
//
// The main window implements it and installs it once while it builds its docks
// (CameraDockHost::install(host)) and uninstalls it when it is destroyed (install(nullptr)). Tests
// install fakes. Without an installed host the dock stays idle: it does not scan and opens nothing.
//
// Everything here runs on the GUI thread.

#include <QList>
#include <QString>

#include <cstdint>

class CameraDock;
class KX_comm;
class QAction;
class QHostAddress;
class QMdiSubWindow;
class QWidget;

class CameraDockHost {
public:
    virtual ~CameraDockHost();

    // The current hub; null while there is none. Read at every use: the hub can be replaced.
    virtual KX_comm* comm() const = 0;
    // Replaces the hub after a failed discovery send; the replacement is announced through the
    // dock's do_connect_comms (wired by bind).
    virtual void reset_comm() = 0;
    virtual void show_status_message(const QString& text, int timeout_ms) = 0;
    // The MDI sub-window of the camera window that shows the camera with this address key; null
    // when there is none.
    virtual QMdiSubWindow* find_camera_window(uint32_t ip_addr) const = 0;
    // The name of the camera shown in a sub-window; empty when the sub-window holds no camera window.
    virtual QString camera_window_name(QMdiSubWindow* window) const = 0;
    // Asks the main window to open (or activate) the camera window of a table row.
    virtual void connect_to_camera(int row_index) = 0;
    // Whether loopback interfaces may be offered (local mode).
    virtual bool is_local_mode() const = 0;
    // Parent of the dock's information boxes.
    virtual QWidget* message_parent() const = 0;
    // Connects the main window's signals and actions to the dock (settings, hub replacement, the
    // connect action). Called once, when the dock starts scanning.
    virtual void bind(CameraDock& dock) = 0;

    // ---- the list's context-menu commands (nothing by default)
    // The main window's connect and multi-camera actions, in that order.
    virtual QList<QAction*> shell_actions() const { return {}; }
    virtual bool factory_mode() const { return false; }
    // The address key of the active camera window's camera; 0 when none is active.
    virtual uint32_t active_camera_ip() const { return 0; }
    // Shows the multi-camera dock and adds the camera of this address; false without a dock.
    virtual bool add_to_multicam(uint32_t ip_addr);
    // Asks the operator to confirm and sends a camera's new addressing; true when sent.
    virtual bool change_camera_network(uint32_t cam_ip, bool dhcp, QHostAddress& ip, QHostAddress& mask,
        QHostAddress& gateway, const uint8_t* mac);

    // Installs the host (not owned; nullptr uninstalls).
    static void install(CameraDockHost* host);
    // The installed host, or nullptr.
    static CameraDockHost* instance();
};
