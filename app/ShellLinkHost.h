#pragma once

// The main window's answers to the camera link (local mode, active camera window, the camera window
// of an address). A separate
// object because the main window's own is_local_mode() is static.

#include "LinkHost.h"

class MainWindow;

class ShellLinkHost : public KX_COMM::LinkHost {
public:
    explicit ShellLinkHost(const MainWindow& window);
    ~ShellLinkHost() override;
    ShellLinkHost(const ShellLinkHost&) = delete;
    ShellLinkHost& operator=(const ShellLinkHost&) = delete;

    bool is_local_mode() const override;
    bool has_active_camera() const override;
    CameraWindowState camera_window_state(uint32_t ip_addr) const override;
    void set_camera_window_offline(uint32_t ip_addr) override;

private:
    const MainWindow& window_;
};
