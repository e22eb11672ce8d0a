#pragma once

// What a camera window, its strips and its dialogs need of the main window, behind a small
// interface so that the camera window does not depend on the application shell.
//
// The main window implements it and installs it in its constructor (CameraWindowHost::install)
// and uninstalls it in its destructor. Tests install fakes or make a real main window. Without an
// installed host a camera window still talks to its camera, but binds no menus, shows no message
// boxes of its own on the main window and closes its sub-window itself.
//
// Everything here runs on the GUI thread.

#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>

class CameraMDI;
class CameraVideo;
class KxUpdater;
class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace SAVE_VIDEO {
struct AUTOSAVE_HANDOVER;
}

// The multi-camera dock as the camera windows see it: whether a window is grouped, and the queue
// in which grouped cameras take their turns to autosave (one camera saves at a time). The dock
// implements it; the main window's host hands it out while the dock exists.
class CameraWindowGroup {
public:
    virtual ~CameraWindowGroup();
    // The window has an item in the dock's group.
    virtual bool is_camera_grouped(CameraMDI* camera) const = 0;
    // Queues the camera for its autosave turn; true when it holds the head (it may save now).
    virtual bool autosave_ready(CameraMDI* camera) = 0;
    // Takes the camera out of the queue (re-armed, or gone); an emptied queue resumes every camera.
    virtual void autosave_dequeue(CameraMDI* camera) = 0;
    // The head camera finished its autosave: the turn passes to the next queued camera.
    virtual void autosave_complete(CameraMDI* camera) = 0;
    virtual bool autosave_queue_empty() const = 0;
};

class CameraWindowHost {
public:
    virtual ~CameraWindowHost();

    // The main window: parent of the camera windows' message boxes and context of their
    // zero-delay timers "on the main window".
    virtual QWidget* main_widget() const = 0;
    // Makes the window's sub-window the active one, unbinds every other camera window and
    // announces the new active sub-window.
    virtual void change_mdi_child(QWidget* child) = 0;
    // Closes a camera window (releases its camera, removes it from the docks); guarded against
    // re-entry.
    virtual void close_mdi_child(CameraMDI* child) = 0;
    // Sets the menu and tool-bar actions from the active camera window's state.
    virtual void reflect_camera_state() = 0;
    virtual CameraMDI* get_active_camera() const = 0;
    // Tells the docks that no camera window is active (active_child_changed(nullptr)).
    virtual void clear_active_child() = 0;
    virtual void show_status_message(const QString& text, int timeout_ms) = 0;
    // The status bar's permanent text; empty shows the ready text. Nothing by default.
    virtual void set_status_text(const QString& text);
    // One of the main window's actions by object name ("action_arm", ...); null when unknown.
    virtual QAction* action(const QString& object_name) const = 0;
    virtual QMenu* configuration_menu() const = 0;
    // The camera menu's actions in menu order.
    virtual QList<QAction*> camera_menu_actions() const = 0;
    virtual void enable_zoom_actions(bool on) = 0;
    // Connects (unique) or disconnects the main window's command signals and the camera window's
    // slots, one pair per row of the command table.
    virtual void bind_commands(CameraMDI& window) = 0;
    virtual void unbind_commands(CameraMDI& window) = 0;
    // Connects (unique) or disconnects the main window's zoom and rotation signals and the video
    // view's slots. Nothing by default.
    virtual void bind_view(CameraVideo& view);
    virtual void unbind_view(CameraVideo& view);
    // Connects the main window's closing() to the window's commitData (direct).
    virtual void connect_closing(CameraMDI& window) = 0;
    // The status strip's zoom buttons drive the main window's zoom_in / zoom_out signals.
    virtual void connect_zoom_buttons(QAbstractButton* zoom_in, QAbstractButton* zoom_out) = 0;
    virtual bool touch_enabled() const = 0;
    virtual bool factory_mode() const = 0;
    // Lets every camera window that wants live video stream again (after a save). Nothing by
    // default.
    virtual void resume_all_cameras() {}
    // The histogram dock's region (a null rectangle: the whole image); nothing without the dock.
    virtual void set_histogram_roi(const QRect& rect) { (void)rect; }
    // The histogram dock, for the advanced calibration dialog: raw mode, visibility, shown or
    // hidden. Nothing (and not visible) by default, as without a histogram dock.
    virtual void histogram_set_raw_mode(bool) {}
    virtual bool histogram_visible() const { return false; }
    virtual void histogram_show(bool) {}
    // The window ends its shutdown: the histogram dock stops following it. Nothing by default.
    virtual void histogram_release_camera(CameraMDI& window) { (void)window; }
    // The reviewed frame changed: the histogram dock refreshes once. Nothing by default.
    virtual void update_histogram() {}
    // The multi-camera dock's group; null while there is none (the default).
    virtual CameraWindowGroup* camera_group() const { return nullptr; }
    // The application's updater; null by default (then no camera update is offered).
    virtual KxUpdater* updater() const { return nullptr; }
    // Opens a file or folder of this computer for the operator (a file on a camera's share); false
    // when nothing could open it. By default the desktop's handler for it.
    virtual bool open_file(const QString& path);
    // A camera window has started a camera update of a newer camera. Logs only by default.
    virtual void show_update_status(CameraMDI& window);

    // Opens a recording in a playback window (maximised when asked); false when it could not be
    // opened (the default: no playback windows).
    virtual bool load_file(const QString& path, bool maximize)
    {
        (void)path;
        (void)maximize;
        return false;
    }
    // The window hears (queued, zzlr_playback_closing) whenever a CAP playback window closes.
    // Nothing by default.
    virtual void connect_playback_closing(CameraMDI& window) { (void)window; }

    // A PC autosave set up in a window that the program closes for a restart it asked for waits
    // here, by the camera's address, for the window the program opens next on that camera, which
    // takes it once. Nothing is kept by default.
    virtual void keep_autosave(uint32_t ip_addr, std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> handover)
    {
        (void)ip_addr;
        (void)handover;
    }
    virtual std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> take_autosave(uint32_t ip_addr)
    {
        (void)ip_addr;
        return nullptr;
    }

    // Installs the host (not owned; nullptr uninstalls).
    static void install(CameraWindowHost* host);
    static CameraWindowHost* instance();
};
