/*
 * Holds one process-wide host pointer, through which the static functions forward their calls.
 * Each falls back to a default when the pointer is null.
 */
#include "LinkHost.h"

#include <atomic>

namespace KX_COMM {

namespace {
    std::atomic<LinkHost*> installed_host { nullptr };
}

LinkHost::~LinkHost()
{
    // A host that forgets to uninstall itself must not leave a dangling pointer behind.
    LinkHost* self = this;
    // Clears the pointer only if it still names this object, so destroying an old host leaves a
    // newer one installed. A failed exchange overwrites self, hence the local copy.
    installed_host.compare_exchange_strong(self, nullptr);
}

void LinkHost::install(LinkHost* host)
{
    installed_host.store(host);
}

LinkHost* LinkHost::instance()
{
    return installed_host.load();
}

bool LinkHost::local_mode()
{
    const LinkHost* host = instance();
    return host && host->is_local_mode();
}

bool LinkHost::active_camera()
{
    // Loaded once, so the null test and the call use the same pointer.
    const LinkHost* host = instance();
    return host && host->has_active_camera();
}

LinkHost::CameraWindowState LinkHost::camera_window_state(uint32_t ip_addr) const
{
    static_cast<void>(ip_addr);
    return CameraWindowState::None;
}

void LinkHost::set_camera_window_offline(uint32_t ip_addr)
{
    static_cast<void>(ip_addr);
}

LinkHost::CameraWindowState LinkHost::camera_window(uint32_t ip_addr)
{
    const LinkHost* host = instance();
    return host ? host->camera_window_state(ip_addr) : CameraWindowState::None;
}

void LinkHost::take_camera_window_offline(uint32_t ip_addr)
{
    if (LinkHost* host = instance())
        host->set_camera_window_offline(ip_addr);
}

} // namespace KX_COMM
