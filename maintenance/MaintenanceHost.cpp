/*
 * Holds the one installed host in a file-local pointer, null until install() runs.
 */
#include "MaintenanceHost.h"

namespace {
MaintenanceHost* installed = nullptr;
}

MaintenanceHost::~MaintenanceHost() = default;

void MaintenanceHost::install(MaintenanceHost* host)
{
    installed = host;
}

MaintenanceHost* MaintenanceHost::instance()
{
    return installed;
}
