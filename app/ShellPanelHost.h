#pragma once

// The main window's answers to the control-panel dock and its pages.

#include "PanelHost.h"

class MainWindow;

class ShellPanelHost : public PanelHost {
public:
    explicit ShellPanelHost(MainWindow& window);
    ShellPanelHost(const ShellPanelHost&) = delete;
    ShellPanelHost& operator=(const ShellPanelHost&) = delete;

    QWidget* main_widget() const override;
    KX_comm* hub() const override;
    CameraMDI* active_camera() const override;
    CameraMDI* find_camera_window(uint32_t ip_addr) const override;
    // The multi-camera dock (null while there is none): a locked group repeats page writes.
    MultiCamGroup* multicam_group() const override;
    void set_status_text(const QString& text) override;
    void pause_histogram() override;
    void resume_histogram() override;
    QAction* action(const QString& object_name) const override;
    bool touch_enabled() const override;
    void reopen_on_return(uint32_t ip_addr) override;

private:
    MainWindow& window_;
};
