#pragma once

// The main window's answers to the multi-camera dock: the hub, the camera windows and the active
// one, the link from the active child's changes to the dock, the camera list's opening of its
// selected camera, and resuming every camera's video.

#include "MultiCamDockHost.h"

class MainWindow;

class ShellMultiCamHost : public MultiCamDockHost {
public:
    explicit ShellMultiCamHost(MainWindow& window);
    ShellMultiCamHost(const ShellMultiCamHost&) = delete;
    ShellMultiCamHost& operator=(const ShellMultiCamHost&) = delete;

    QWidget* main_widget() const override;
    KX_comm* hub() const override;
    CameraMDI* active_camera() const override;
    QList<CameraMDI*> camera_windows() const override;
    CameraMDI* find_camera_window(uint32_t ip_addr) const override;
    void change_mdi_child(QWidget* child) override;
    void follow_active_child(MultiCamDock& dock, bool on) override;
    void resume_all_cameras() override;
    void open_selected_camera() override;
    void show_status_message(const QString& text, int timeout_ms) override;
    bool touch_enabled() const override;

private:
    MainWindow& window_;
};
