/*
 * Answers the save dialog's questions by forwarding them to a camera window that may disappear at
 * any time. The window is held in a QPointer, and each query falls back to a fixed answer once it
 * is null. Signal connections run straight from the hub and the window to the dialog, so they are
 * recorded per dialog and cut by disconnect_dialog() or the destructor.
 */
#include "CameraSaveDialogHost.h"

#include "CameraMDI.h"
#include "ClientMath.h"
#include "KX_comm.h"
#include "SaveDialog.h"
#include "kxSensor.h"

CameraSaveDialogHost::CameraSaveDialogHost(CameraMDI* window)
    : window(window)
{
}

// This object is neither sender nor receiver of these connections, so they would outlive it if
// they were not cut here.
CameraSaveDialogHost::~CameraSaveDialogHost()
{
    for (const auto& pair : std::as_const(connections)) {
        QObject::disconnect(pair.first);
        QObject::disconnect(pair.second);
    }
}

bool CameraSaveDialogHost::is_vardo() const
{
    return !window || window->is_vardo();
}

bool CameraSaveDialogHost::cap_is_allowed() const
{
    return window && window->cap_is_allowed();
}

// On false, type is left untouched.
bool CameraSaveDialogHost::get_sensor_type(uint32_t& type) const
{
    const kxSensor* sensor = window ? window->get_sensor() : nullptr;
    if (!sensor)
        return false;
    type = sensor->get_type();
    return true;
}

uint32_t CameraSaveDialogHost::get_max_frames(uint32_t width, uint32_t height, bool ltr_mode) const
{
    if (!window || !window->hub())
        return 0;
    // The reader holds a guarded pointer, so registers read as 0 if the hub is gone when it is
    // called.
    QPointer<KX_comm> hub = window->hub();
    const ClientMath::RegisterCacheReader reader = [hub](uint32_t ip, uint32_t reg) {
        return hub ? hub->read_reg_cache(ip, reg, nullptr) : 0u;
    };
    return ClientMath::calc_max_total_frames(reader, window->get_ip_addr(), width, height, ltr_mode, window->is_vardo());
}

uint32_t CameraSaveDialogHost::get_camera_state() const
{
    return window ? window->get_camera_state() : 0;
}

bool CameraSaveDialogHost::has_hub() const
{
    return window && window->hub();
}

uint32_t CameraSaveDialogHost::read_camera_cache(uint32_t reg, bool* fresh) const
{
    if (!window) {
        if (fresh)
            *fresh = false;
        return 0;
    }
    return window->read_camera_cache(reg, fresh);
}

void CameraSaveDialogHost::start_camera_read_reg(uint32_t reg)
{
    if (window)
        window->start_camera_read_reg(reg);
}

bool CameraSaveDialogHost::connect_dialog(SaveDialog* dialog)
{
    KX_comm* hub = window ? window->hub() : nullptr;
    if (!hub || !dialog)
        return false;
    // Connecting the same dialog twice would otherwise deliver each signal twice and lose the
    // first pair of handles. The queued link below runs read_complete from the event loop, not
    // inside the hub's emit.
    disconnect_dialog(dialog);
    connections.insert(dialog,
        { QObject::connect(hub, &KX_comm::read_reg_complete, dialog, &SaveDialog::read_complete, Qt::QueuedConnection),
            QObject::connect(window, &CameraMDI::media_info_ready, dialog, &SaveDialog::handle_json_media) });
    return true;
}

// The pointer serves only as a key here; an unknown dialog is ignored.
void CameraSaveDialogHost::disconnect_dialog(SaveDialog* dialog)
{
    const auto found = connections.constFind(dialog);
    if (found == connections.cend())
        return;
    QObject::disconnect(found->first);
    QObject::disconnect(found->second);
    connections.erase(found);
}

std::optional<SaveDialogEngineChoices> CameraSaveDialogHost::engine_choices() const
{
    return engine_provider ? engine_provider() : std::nullopt;
}
