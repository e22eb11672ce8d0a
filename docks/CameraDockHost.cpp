/*
 * Holds one process-wide pointer to the installed host, which it does not own, and answers false
 * for the two optional commands a host leaves out.
 */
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

bool CameraDockHost::add_to_multicam(uint32_t)
{
    return false;
}

bool CameraDockHost::change_camera_network(uint32_t, bool, QHostAddress&, QHostAddress&, QHostAddress&, const uint8_t*)
{
    return false;
}
