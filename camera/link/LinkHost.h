#pragma once

// What the camera link needs of the application shell, behind a small interface so that the link
// does not depend on the application or on Qt Widgets.
//
// The main window implements it and installs itself once at start-up (LinkHost::install(this)) and
// uninstalls itself when it is destroyed (LinkHost::install(nullptr)). Tests install fakes. Without
// an installed host the link uses the defaults: not in local mode, no active camera window.
//
// Everything here is called on the GUI thread only, like the rest of the link. The interface grows
// with the link, each addition with a default for "no host": the camera window of an address (the
// hub's socket and stream errors) is here.

#include <cstdint>

namespace KX_COMM {

class LinkHost {
public:
    virtual ~LinkHost();

    // The process-wide local-mode flag, read without side effects. While true, the control socket's
    // adapter search also accepts loopback interfaces.
    virtual bool is_local_mode() const = 0;

    // True while the main window's active MDI sub-window is a camera window. The control socket
    // raises its endpoint error signals only then (an error without an active camera window is
    // logged and not signalled).
    virtual bool has_active_camera() const = 0;

    // What the shell knows of the camera window of one camera address.
    enum class CameraWindowState {
        None, // no camera window shows that camera
        Offline, // its window shows it offline
        Online,
    };

    // The state of the first camera window of ip_addr (the link's address key). The default (and
    // the answer without a host): no window.
    virtual CameraWindowState camera_window_state(uint32_t ip_addr) const;

    // Takes the camera of ip_addr offline through its camera window and closes the window (the
    // hub does so when the camera's stream receiver fails). Nothing without such a window.
    virtual void set_camera_window_offline(uint32_t ip_addr);

    // Installs the host (not owned; nullptr uninstalls). The caller keeps it alive until it
    // uninstalls it.
    static void install(LinkHost* host);
    // The installed host, or nullptr.
    static LinkHost* instance();

    // The installed host's answers, or the defaults when none is installed.
    static bool local_mode();
    static bool active_camera();
    static CameraWindowState camera_window(uint32_t ip_addr);
    static void take_camera_window_offline(uint32_t ip_addr);
};

} // namespace KX_COMM
