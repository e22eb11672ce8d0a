#include "CameraDockHost.h"

namespace {
CameraDockHost* installed_host = nullptr;
}

CameraDockHost::~CameraDockHost() = default;

void CameraDockHost::install(CameraDockHost* host)
{
    installed_host = host;
}

CameraDockHost* CameraDockHost::instance()
{
    return installed_host;
}
