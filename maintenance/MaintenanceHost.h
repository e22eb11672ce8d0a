#pragma once

// What the telemetry dock and the register console need of the main window, behind a small
// interface so that they do not depend on the application shell: the hub, the active camera window
// and the list of them, the announcement of the active sub-window, and the closing of the dock.
//
// The main window implements it and installs it (MaintenanceHost::install) while it builds its
// docks, and uninstalls it in its destructor. Tests install fakes. Without a host (or without a
// hub) the dock and the console show their forms and stay inert. GUI thread only.

#include <QList>

class CameraMDI;
class CameraTelemetry;
class KX_comm;
class QWidget;

class MaintenanceHost {
public:
    virtual ~MaintenanceHost();

    // The application's hub; null when there is none.
    virtual KX_comm* hub() const = 0;
    // The camera window of the active MDI sub-window; null when none.
    virtual CameraMDI* active_camera() const = 0;
    // Every camera window, in creation order.
    virtual QList<CameraMDI*> camera_list() const = 0;
    // Connects the announcement of the active sub-window to the dock's new_active_camera.
    virtual void follow_active_window(CameraTelemetry& dock) = 0;
    // The dock is closing: store its area and geometry, remove it and delete it later.
    virtual void save_telemetry_settings() = 0;

    // Installs the host (not owned; nullptr uninstalls).
    static void install(MaintenanceHost* host);
    static MaintenanceHost* instance();
};
