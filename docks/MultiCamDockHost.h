#pragma once

// What the multi-camera dock needs of the application shell, behind a small interface as the camera
// list has it: the hub, the camera windows, the active one and its changes, the camera list's
// opening of its selected camera, the resumption of every camera's video and the touch mode.
//
// The main window implements it and installs it before it creates the dock, and uninstalls it when
// the dock is gone. Without an installed host the dock logs what it misses and does nothing.
// Everything here runs on the GUI thread.

#include <QList>
#include <QString>

#include <cstdint>

class CameraMDI;
class KX_comm;
class MultiCamDock;
class QWidget;

class MultiCamDockHost {
public:
    virtual ~MultiCamDockHost();

    // Parent of the dock's message boxes.
    virtual QWidget* main_widget() const = 0;
    // The current hub; null while there is none.
    virtual KX_comm* hub() const = 0;
    // The camera window of the active MDI sub-window; null when none.
    virtual CameraMDI* active_camera() const = 0;
    // Every camera window, in sub-window order.
    virtual QList<CameraMDI*> camera_windows() const = 0;
    // The camera window of a camera address key; null when none.
    virtual CameraMDI* find_camera_window(uint32_t ip_addr) const = 0;
    // Activates a camera window's sub-window.
    virtual void change_mdi_child(QWidget* child) = 0;
    // Connects (unique) or disconnects the main window's active_child_changed to
    // MultiCamDock::camera_activated.
    virtual void follow_active_child(MultiCamDock& dock, bool on) = 0;
    // Lets every camera window stream its live video again.
    virtual void resume_all_cameras() = 0;
    // Asks the camera list to open the camera of its selected row.
    virtual void open_selected_camera() = 0;
    virtual void show_status_message(const QString& text, int timeout_ms) = 0;
    virtual bool touch_enabled() const = 0;

    // Installs the host (not owned; nullptr uninstalls).
    static void install(MultiCamDockHost* host);
    static MultiCamDockHost* instance();
};
