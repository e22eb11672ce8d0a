#pragma once

// What the control-panel dock and its pages need of the main window, behind a small interface so
// that the pages do not depend on the application shell: the hub, the active and the addressed
// camera windows, the status bar, the histogram, the actions the dock and pages bind, and the
// multi-camera group that page writes are repeated to.
//
// The main window implements it and installs it (PanelHost::install) before it creates the dock,
// and uninstalls it in its destructor. Tests install fakes. Without a host every page operation
// logs its missing object and does nothing. GUI thread only.

#include <QList>
#include <QString>

#include <cstdint>

class CameraMDI;
class KX_comm;
class QAction;
class QWidget;

// The two members of the multi-camera dock that the page writes use: whether its group is locked,
// and the camera windows of its list, in list order (null entries for rows without window).
class MultiCamGroup {
public:
    virtual ~MultiCamGroup();
    // The dock's lock button is visible and checked.
    virtual bool is_locked() const = 0;
    virtual QList<CameraMDI*> grouped_windows() const = 0;
};

class PanelHost {
public:
    virtual ~PanelHost();

    virtual QWidget* main_widget() const = 0;
    // The application's hub; null when there is none.
    virtual KX_comm* hub() const = 0;
    // The camera window of the active MDI sub-window; null when none.
    virtual CameraMDI* active_camera() const = 0;
    // The camera window of a camera address; null when none.
    virtual CameraMDI* find_camera_window(uint32_t ip_addr) const = 0;
    // The multi-camera dock; null while there is none.
    virtual MultiCamGroup* multicam_group() const = 0;
    virtual void set_status_text(const QString& text) = 0;
    virtual void pause_histogram() = 0;
    virtual void resume_histogram() = 0;
    // One of the main window's actions by object name ("action_record_settings", ...).
    virtual QAction* action(const QString& object_name) const = 0;
    virtual bool touch_enabled() const = 0;
    // Asks the camera list to open the camera of this address again when it is back on the network
    // (a camera that restarts); nothing where there is no camera list.
    virtual void reopen_on_return(uint32_t ip_addr);

    // Installs the host (not owned; nullptr uninstalls).
    static void install(PanelHost* host);
    static PanelHost* instance();
};
