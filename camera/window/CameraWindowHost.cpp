#include "CameraWindowHost.h"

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
