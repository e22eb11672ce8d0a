#pragma once

// The main window's answers to the telemetry dock and the register console.

#include "MaintenanceHost.h"

class MainWindow;

class ShellMaintenanceHost : public MaintenanceHost {
public:
    explicit ShellMaintenanceHost(MainWindow& window);
    ShellMaintenanceHost(const ShellMaintenanceHost&) = delete;
    ShellMaintenanceHost& operator=(const ShellMaintenanceHost&) = delete;

    KX_comm* hub() const override;
    CameraMDI* active_camera() const override;
    QList<CameraMDI*> camera_list() const override;
    void follow_active_window(CameraTelemetry& dock) override;
    void save_telemetry_settings() override;

private:
    MainWindow& window_;
};
