#pragma once

#include "CameraCodec.h"
#include "CameraConfig.h"
#include "ControlLock.h"
#include "DisplayRegisters.h"
#include "FaultPlan.h"
#include "MediaList.h"
#include "MemoryBuffers.h"
#include "RegisterMap.h"
#include "Requester.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <functional>
#include <optional>
#include <utility>

namespace emu {

// One emulated camera: identity, registers, memory buffers, control lock and fault switches. It
// answers decoded commands with a status and an acknowledge payload; it owns no socket (the
// emulator carries datagrams in and out).
class EmulatedCamera : public QObject {
    Q_OBJECT

public:
    struct Reply {
        uint16_t status = 0;
        QByteArray payload;
    };

    EmulatedCamera(const CameraConfig& setup, double time_scale, QObject* parent);

    const Identity& identity() const { return ident; }
    // The camera's software version after an update (the discovery answer follows it).
    void set_device_version(const QString& version) { ident.device_version = version; }
    QHostAddress address() const { return QHostAddress(ident.ip); }
    FaultPlan& faults() { return fault_plan; }
    bool silenced() const { return is_silenced; }
    void set_silenced(bool silenced) { is_silenced = silenced; }

    // Carries out DISCOVERY, READREG, WRITEREG, READMEM or WRITEMEM. FORCEIP moves the camera on
    // the network and is the emulator's (see move_to). Every command of the control holder first
    // restarts the heartbeat.
    Reply handle(const Command& command, const Requester& requester);
    // The camera's new address after a FORCEIP.
    void move_to(uint32_t ip, uint32_t mask, uint32_t gateway);

    // A register change by the camera's own doing (announced by an event). False for an unknown
    // register.
    bool change_register(uint32_t address, uint32_t value);
    // The camera's own change without an event (counters the program polls). False for an unknown
    // register.
    bool set_register_quietly(uint32_t address, uint32_t value) { return registers.set_by_camera(address, value); }
    std::optional<uint32_t> register_value(uint32_t address) const;
    // The camera's own rename (0x00E8 buffer, event 0x00E8).
    void rename(const QString& name);
    // Control handed to another host (kept without a heartbeat), or taken from whoever holds it
    // as an expiry does (event 0x0A00 = 0).
    void give_control(const Requester& other);
    void take_control();
    // The content of a memory buffer; nothing for an unknown selector.
    std::optional<QByteArray> memory_content(uint32_t selector) const { return buffers.content(selector); }
    // The camera's own new content of a memory buffer; false for an unknown selector.
    bool set_memory_content(uint32_t selector, const QByteArray& data) { return buffers.set_content(selector, data); }
    // A memory buffer whose writes the camera checks itself (a command document): the writer gets
    // the data of every WRITEMEM that passes the lock and returns its acknowledge status; it keeps
    // what it accepts. Replaces any earlier writer of the selector.
    using MemoryWriter = std::function<uint16_t(const QByteArray& data)>;
    void set_memory_writer(uint32_t selector, MemoryWriter writer) { memory_writers.insert(selector, std::move(writer)); }
    // The message channel (0x0B10 address, 0x0B00 port) while both are set.
    std::optional<std::pair<QHostAddress, uint16_t>> message_channel() const;
    QJsonObject state() const;
    // The display LUT slots (0xC2C0).
    const DisplayLutSlots& display_luts() const { return lut_slots; }
    // A check of a WRITEMEM's data into one buffer before it is stored: a status other than success
    // refuses the write (and the content stays). One per selector; an empty one removes it.
    using MemoryWriteCheck = std::function<uint16_t(const QByteArray& data)>;
    void set_memory_write_check(uint32_t selector, MemoryWriteCheck check);
    // The same for a register write of the control holder: a status other than success refuses
    // the value (nothing is stored). One per register; an empty one removes it.
    using RegisterWriteCheck = std::function<uint16_t(uint32_t value)>;
    void set_register_write_check(uint32_t address, RegisterWriteCheck check);
    // A memory buffer whose reads the camera answers itself (a result read in pieces): the reader
    // gets the count asked for and returns the data. One per selector.
    using MemoryReader = std::function<QByteArray(uint32_t count)>;
    void set_memory_reader(uint32_t selector, MemoryReader reader) { memory_readers.insert(selector, std::move(reader)); }
    // The camera's storage media: the newer camera's media list document (compact JSON object of
    // the configured or given devices), and replacing the devices (the older camera's 0xC068
    // follows with its event).
    QJsonObject media_devices() const;
    void replace_media(const QJsonObject& media);
    // Powers the camera through a restart (CameraReboot).
    Generation generation() const { return ident.generation(); }

signals:
    // An event for the message channel: a register changed by the camera's own doing, or the
    // control lock was lost.
    void event_raised(uint32_t address, uint32_t value);
    void control_lost(const QString& holder);
    // A register was written by a command (after the write took effect; the stream engine
    // follows its registers this way).
    void register_written(uint32_t address, uint32_t value);
    // A register was read by a command (after its value was taken into the acknowledge).
    void register_read(uint32_t address);
    // A memory buffer was written by a command (after the content was stored).
    void memory_written(uint32_t selector, const QByteArray& data);

private:
    using Handler = Reply (EmulatedCamera::*)(const Command&, const Requester&);
    struct HandlerRow {
        uint16_t code;
        Handler handler;
    };
    static const HandlerRow handlers[];

    Reply discovery(const Command& command, const Requester& requester);
    Reply read_registers(const Command& command, const Requester& requester);
    Reply write_registers(const Command& command, const Requester& requester);
    Reply read_memory(const Command& command, const Requester& requester);
    Reply write_memory(const Command& command, const Requester& requester);
    void lose_control(const QString& holder, bool file_lock_released);

    Identity ident;
    ControlLock lock;
    RegisterMap registers;
    MemoryBuffers buffers;
    FaultPlan fault_plan;
    MediaListBuffer media_list;
    DisplayLutSlots lut_slots;
    QHash<uint32_t, MemoryWriter> memory_writers;
    QMap<uint32_t, MemoryWriteCheck> memory_checks;
    QMap<uint32_t, RegisterWriteCheck> register_checks;
    QHash<uint32_t, MemoryReader> memory_readers;
    bool is_silenced = false;
};

} // namespace emu
