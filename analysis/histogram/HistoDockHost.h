#pragma once

// What the histogram dock needs of the application shell, behind a small interface so that the
// dock does not depend on the main window: the hub (read at every use: it can be replaced), the
// camera windows, the histogram view action, and the shell's active-window and hub-replacement
// signals (bind connects them to the dock).
//
// The main window implements it and installs it while it builds its docks; tests install fakes.
// Everything here runs on the GUI thread.

#include "HistoPlaybackSource.h"

#include <QList>
#include <QString>

#include <cstdint>

class CameraMDI;
class CameraVideo;
class HistoDock;
class KX_comm;
class QAction;
class QMdiSubWindow;
class QWidget;

class HistoDockHost {
public:
    virtual ~HistoDockHost();

    // The current hub; null while there is none.
    virtual KX_comm* comm() const = 0;
    // Every camera window in sub-window order.
    virtual QList<CameraMDI*> camera_list() const = 0;
    // The checkable action that shows and hides the dock; null when there is none.
    virtual QAction* histogram_action() const = 0;
    // The playback window shown by an MDI child's widget; null when it is none. By default the
    // widget itself when it implements HistoPlaybackSource.
    virtual HistoPlaybackSource* playback_of(QWidget* widget) const;
    // The active MDI sub-window now (the dock follows it when it binds late); null when none.
    virtual QMdiSubWindow* active_sub_window() const { return nullptr; }
    // Connects the shell's active_child_changed(QMdiSubWindow*) to HistoDock::new_active_camera and
    // its hub replacement to HistoDock::comm_replaced. Called once, from finish_setup.
    virtual void bind(HistoDock& dock) = 0;

    // Installs the host (not owned; nullptr uninstalls).
    static void install(HistoDockHost* host);
    static HistoDockHost* instance();
};
