#pragma once

// The main window's answers to the histogram dock: its hub, its camera windows, the histogram
// view action, and its active-window and hub-replacement signals.

#include "HistoDockHost.h"

class MainWindow;

class ShellHistoHost : public HistoDockHost {
public:
    explicit ShellHistoHost(MainWindow& window);
    ~ShellHistoHost() override;
    ShellHistoHost(const ShellHistoHost&) = delete;
    ShellHistoHost& operator=(const ShellHistoHost&) = delete;

    KX_comm* comm() const override;
    QList<CameraMDI*> camera_list() const override;
    QAction* histogram_action() const override;
    QMdiSubWindow* active_sub_window() const override;
    void bind(HistoDock& dock) override;

private:
    MainWindow& window_;
};
