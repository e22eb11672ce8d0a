/*
 * Keeps the installed host in a file-local pointer, null until install() sets it, and holds the
 * interfaces' default bodies.
 */
#include "PanelHost.h"

namespace {

PanelHost* installed_host = nullptr;

}  // namespace

MultiCamGroup::~MultiCamGroup() = default;

PanelHost::~PanelHost() = default;

void PanelHost::reopen_on_return(uint32_t) {}

void PanelHost::install(PanelHost* host)
{
    installed_host = host;
}

PanelHost* PanelHost::instance()
{
    return installed_host;
}
