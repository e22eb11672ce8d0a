/*
 * Lets the video views reach the main window through the single VideoShell slot, which this object
 * takes on construction and gives up on destruction.
 */
#include "ShellVideoHost.h"

#include "MainWindow.h"

ShellVideoHost::ShellVideoHost(MainWindow& window)
    : window_(window)
{
    VideoShell::install(this);
}

ShellVideoHost::~ShellVideoHost()
{
    // Leaves the slot alone if another host has taken it.
    if (VideoShell::instance() == this)
        VideoShell::install(nullptr);
}

QAction* ShellVideoHost::aiming_cursor_action() const
{
    return window_.get_aiming_cursor_action();
}

void ShellVideoHost::set_zoom_checked(int type)
{
    window_.set_zoom_checked(type);
}

void ShellVideoHost::show_status_message(const QString& text, int timeout_ms)
{
    window_.show_status_message(text, timeout_ms);
}
