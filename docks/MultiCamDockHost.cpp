/*
 * Keeps one process-wide host pointer, null at first, which install overwrites without deleting
 * the previous host.
 */
#include "MultiCamDockHost.h"

namespace {
MultiCamDockHost* installed_multicam_host = nullptr;
}

MultiCamDockHost::~MultiCamDockHost() = default;

void MultiCamDockHost::install(MultiCamDockHost* host)
{
    installed_multicam_host = host;
}

MultiCamDockHost* MultiCamDockHost::instance()
{
    return installed_multicam_host;
}
