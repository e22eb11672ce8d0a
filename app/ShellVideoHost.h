#pragma once

// The main window's answers to the video views (aiming-cursor action, zoom check marks, status
// bar). Installs itself for its lifetime.

#include "VideoShell.h"

class MainWindow;

class ShellVideoHost : public VideoShell {
public:
    explicit ShellVideoHost(MainWindow& window);
    ~ShellVideoHost() override;
    ShellVideoHost(const ShellVideoHost&) = delete;
    ShellVideoHost& operator=(const ShellVideoHost&) = delete;

    QAction* aiming_cursor_action() const override;
    void set_zoom_checked(int type) override;
    void show_status_message(const QString& text, int timeout_ms) override;

private:
    MainWindow& window_;
};
