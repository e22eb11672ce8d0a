#pragma once

// What a playback window needs of the main window, behind a small interface so that the playback
// windows do not depend on the application shell (as CameraWindowHost does for camera windows).
// The main window installs its implementation in its constructor and uninstalls it in its
// destructor; without a host a playback window plays its file but binds no menus.
//
// Everything here runs on the GUI thread.

#include "KxSaverTypes.h"

#include <QString>

#include <cstdint>

class PlaybackMDI;
class PlaybackMetaInfo;
class QAction;
class QWidget;

class PlaybackWindowHost {
public:
    virtual ~PlaybackWindowHost();

    // The main window: parent of the windows' message boxes.
    virtual QWidget* main_widget() const = 0;
    // Makes the window's sub-window the active one and unbinds every other camera and playback
    // window.
    virtual void change_mdi_child(QWidget* child) = 0;
    virtual void reflect_camera_state() = 0;
    // Shows the window's metadata in the metadata dock (null hides the dock).
    virtual void set_metadata_info(PlaybackMetaInfo* info) = 0;
    // One of the main window's actions by object name ("action_save", ...); null when unknown.
    virtual QAction* action(const QString& object_name) const = 0;
    // The metadata dock's show/hide action; null without the dock.
    virtual QAction* metadata_dock_action() const = 0;
    virtual void enable_zoom_actions(bool on) = 0;
    virtual void set_zoom_checked(int type) = 0;
    // Connects (unique) or disconnects the main window's command, zoom and rotation signals and
    // the window's slots (the window's own and its video view's).
    virtual void bind_commands(PlaybackMDI& window) = 0;
    virtual void unbind_commands(PlaybackMDI& window) = 0;
    // The destination check of a save; false after telling the operator (or, for CAP (Partition)
    // without an estimate, only logging).
    virtual bool check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE type,
        uint32_t width, uint32_t height, uint32_t bit_mode, bool mono) = 0;

    // The control panel's display page and a playback window: connect binds the page to the window
    // (a widget implementing DisplayPlaybackWindow), gives it the capture's sensor type and, with
    // open_page, opens the page; disconnect unbinds it. What was missing when nothing was done.
    enum class DisplayPage { bound, no_control_panel, no_display_page };
    virtual DisplayPage display_playback_connect(QWidget* window, uint32_t sensor_type, bool open_page);
    virtual DisplayPage display_playback_disconnect();

    // Installs the host (not owned; nullptr uninstalls).
    static void install(PlaybackWindowHost* host);
    static PlaybackWindowHost* instance();
};
