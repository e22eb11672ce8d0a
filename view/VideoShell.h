#pragma once

// What the video view needs of the main window: the View menu's aiming-cursor action, the zoom
// actions' check marks and the status bar. The main window installs an implementation at start-up
// and uninstalls it when it is destroyed; tests install fakes. Without one the view keeps its own
// state and reports nothing. GUI thread only.

#include <QString>

class QAction;

class VideoShell {
public:
    virtual ~VideoShell();

    // The checkable "aiming cursor" action, or null.
    virtual QAction* aiming_cursor_action() const = 0;
    // Checks the zoom action of a zoom type: 0 1:1, 1 in, 2 out, 4 to window, 5 none, else to fit.
    virtual void set_zoom_checked(int type) = 0;
    virtual void show_status_message(const QString& text, int timeout_ms) = 0;

    // Installs the shell (not owned; nullptr uninstalls).
    static void install(VideoShell* shell);
    static VideoShell* instance();
    // Whether the installed shell's aiming-cursor action is checked; false without one.
    static bool aiming_checked();
};
