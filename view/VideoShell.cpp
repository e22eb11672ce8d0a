/*
 * Keeps the installed shell in one file-local pointer; a second install replaces the first, and a
 * missing action counts as unchecked.
 */
#include "VideoShell.h"
#include "CameraVideoHost.h"

#include <QAction>

namespace {
VideoShell* installed = nullptr;
}

VideoShell::~VideoShell() = default;
CameraVideoHost::~CameraVideoHost() = default;

void VideoShell::install(VideoShell* shell)
{
    installed = shell;
}

VideoShell* VideoShell::instance()
{
    return installed;
}

bool VideoShell::aiming_checked()
{
    QAction* action = installed ? installed->aiming_cursor_action() : nullptr;
    return action && action->isChecked();
}
