/*
 * Decides which requester may write the camera's guarded registers by tracking two separate
 * owners, the control holder and the file-access lock holder; being either one satisfies
 * may_write. A single-shot timer guards control: taking control starts it, commands of the holder
 * restart it, and expire drops the holder when it runs out. give_to hands control over without
 * that timer.
 */
#include "ControlLock.h"

#include "ZcpConstants.h"

#include <algorithm>
#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

ControlLock::ControlLock(double time_scale, QObject* parent)
    : QObject(parent)
    , time_scale(time_scale)
{
    heartbeat.setSingleShot(true);
    connect(&heartbeat, &QTimer::timeout, this, &ControlLock::expire);
}

uint16_t ControlLock::write_privilege(const Requester& requester, uint32_t value)
{
    const bool taking = (value & 0x3) != 0; // bit 1 control access, bit 0 exclusive access
    if (taking) {
        if (holder && !(*holder == requester))
            return Z::GEV_STATUS_ACCESS_DENIED;
        holder = requester;
        privilege = value & 0x3;
        // A fresh take, even by a host that got control through give_to, goes back under the
        // heartbeat; with the flag still set, restart_heartbeat would return early.
        kept_without_heartbeat = false;
        restart_heartbeat();
        return Z::GEV_STATUS_SUCCESS;
    }
    if (holder && !(*holder == requester))
        return Z::GEV_STATUS_ACCESS_DENIED;
    holder.reset();
    privilege = 0;
    heartbeat.stop();
    return Z::GEV_STATUS_SUCCESS;
}

uint16_t ControlLock::write_file_lock(const Requester& requester, uint32_t value)
{
    if (file_holder && !(*file_holder == requester))
        return Z::GEV_STATUS_ACCESS_DENIED;
    if (value == Z::LOCK_TAKE)
        file_holder = requester;
    else if (value == Z::LOCK_RELEASE)
        file_holder.reset();
    else
        return Z::GEV_STATUS_INVALID_PARAMETER;
    return Z::GEV_STATUS_SUCCESS;
}

uint32_t ControlLock::file_lock_value(const Requester& requester) const
{
    return (file_holder && *file_holder == requester) ? Z::LOCK_TAKE : Z::LOCK_RELEASE;
}

bool ControlLock::may_write(const Requester& requester) const
{
    return (holder && *holder == requester) || (file_holder && *file_holder == requester);
}

void ControlLock::give_to(const Requester& other)
{
    holder = other;
    privilege = 0x2;
    kept_without_heartbeat = true;
    heartbeat.stop();
}

void ControlLock::note_command(const Requester& requester)
{
    if (holder && *holder == requester)
        restart_heartbeat();
}

void ControlLock::set_heartbeat_ms(uint32_t heartbeat_ms)
{
    heartbeat_timeout_ms = heartbeat_ms;
    if (holder)
        restart_heartbeat();
}

void ControlLock::restart_heartbeat()
{
    if (kept_without_heartbeat)
        return;
    // A timeout of 3000 ms at scale 0.1 gives 300 ms. The lower bound turns a zero or tiny timeout
    // into 1 ms, the upper one keeps the cast within int.
    const double scaled_ms = std::max(1.0, std::round(heartbeat_timeout_ms * time_scale));
    heartbeat.start(static_cast<int>(std::min(scaled_ms, 2.0e9)));
}

void ControlLock::expire()
{
    if (!holder)
        return;
    // Copied before the holder is cleared, since control_lost is emitted last, when slots already
    // see control as free.
    const QString text = holder->text();
    const bool file_lock_released = file_holder && *file_holder == *holder;
    if (file_lock_released)
        file_holder.reset();
    holder.reset();
    privilege = 0;
    kept_without_heartbeat = false;
    heartbeat.stop();
    emit control_lost(text, file_lock_released);
}

} // namespace emu

#include "moc_ControlLock.cpp"
