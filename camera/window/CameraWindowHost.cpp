/*
 * Keeps the one installed host in a plain global pointer, null until install() is called, and
 * supplies the default behaviour for the calls a host need not override.
 */
#include "CameraWindowHost.h"

#include "CameraMDI.h"
#include "Logger.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
CameraWindowHost* g_host = nullptr;
}

CameraWindowGroup::~CameraWindowGroup() = default;

CameraWindowHost::~CameraWindowHost() = default;

void CameraWindowHost::install(CameraWindowHost* host)
{
    g_host = host;
}

CameraWindowHost* CameraWindowHost::instance()
{
    return g_host;
}

void CameraWindowHost::bind_view(CameraVideo&) { }

void CameraWindowHost::unbind_view(CameraVideo&) { }

void CameraWindowHost::set_status_text(const QString&) { }

bool CameraWindowHost::open_file(const QString& path)
{
    // fromLocalFile() keeps characters such as # in a file name from being parsed as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CameraWindowHost::show_update_status(CameraMDI& window)
{
    KX_LOG_INFO() << "CameraWindowHost::show_update_status" << "Camera update started:" << window.get_ip_string();
}
