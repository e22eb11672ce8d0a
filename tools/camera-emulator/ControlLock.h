#pragma once

#include "Requester.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace emu {

// The camera's two locks:
// - the control channel privilege (register 0x0A00): 2 takes control for the sender, 0 releases
//   it; guarded by the heartbeat (register 0x0938, milliseconds times the emulator's time scale),
//   which every command of the holder restarts, reads included;
// - the maker's file-access lock (register 0xC58C): 2 takes it, 0 releases it; the program wraps a
//   single write in it ("bracket") when it does not hold control.
// A guarded register may be written by the control holder or by the file-access lock holder.
class ControlLock : public QObject {
    Q_OBJECT

public:
    ControlLock(double time_scale, QObject* parent);

    uint16_t write_privilege(const Requester& requester, uint32_t value);
    uint16_t write_file_lock(const Requester& requester, uint32_t value);
    // What 0x0A00 reads: the privilege bits while anyone holds control, else 0.
    uint32_t privilege_value() const { return holder ? privilege : 0; }
    // What 0x0A00 reads for this requester: the privilege bits for the holder only.
    uint32_t privilege_value_for(const Requester& requester) const
    {
        return holder && *holder == requester ? privilege : 0;
    }
    // Control handed to another host (the control channel's doing): kept without a heartbeat
    // until it is released or taken away.
    void give_to(const Requester& other);
    // Control taken from whoever holds it, as an expiry does (control_lost follows).
    void take_away() { expire(); }
    // What 0xC58C reads for this requester: 2 while it holds the file-access lock, else 0.
    uint32_t file_lock_value(const Requester& requester) const;
    bool may_write(const Requester& requester) const;
    // Every command of the control holder restarts the heartbeat.
    void note_command(const Requester& requester);
    void set_heartbeat_ms(uint32_t heartbeat_ms);
    uint32_t heartbeat_ms() const { return heartbeat_timeout_ms; }

    std::optional<Requester> control_holder() const { return holder; }
    std::optional<Requester> file_lock_holder() const { return file_holder; }

signals:
    // The heartbeat expired: control is gone (and the file-access lock, if the same host held it).
    void control_lost(const QString& holder_text, bool file_lock_released);

private:
    void expire();
    void restart_heartbeat();

    double time_scale;
    uint32_t heartbeat_timeout_ms = 3000;
    std::optional<Requester> holder;
    uint32_t privilege = 0;
    bool kept_without_heartbeat = false;
    std::optional<Requester> file_holder;
    QTimer heartbeat;
};

} // namespace emu
