#pragma once

#include "Requester.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class ControlLock;
class RegisterMap;
struct Identity;

// What a register hook may touch. `registers` (the camera's own map, when given) lets a hook read
// the other registers its write depends on.
struct RegisterContext {
    ControlLock& lock;
    const Identity& identity;
    const Requester& requester;
    const RegisterMap* registers = nullptr;
};

enum class Access { ReadWrite, ReadOnly };
// Controlled registers take writes only from the control holder or inside a bracket; open ones
// from anyone (the lock registers themselves).
enum class Guard { Controlled, Open };

// A read hook computes the value from the camera's state; a write hook applies a write and returns
// the acknowledge status (it may change `stored`).
using ReadHook = uint32_t (*)(const RegisterContext& context, uint32_t stored);
using WriteHook = uint16_t (*)(const RegisterContext& context, uint32_t value, uint32_t& stored);

// One register of a camera: behaviour and default value. Cameras are built from tables of these.
struct RegisterDecl {
    uint32_t address = 0;
    QString name;
    Access access = Access::ReadWrite;
    Guard guard = Guard::Controlled;
    uint32_t value = 0;
    ReadHook on_read = nullptr;
    WriteHook on_write = nullptr;
};

// A camera's registers. Unknown addresses answer GEV_STATUS_INVALID_ADDRESS, read-only ones refuse
// writes with GEV_STATUS_WRITE_PROTECT.
class RegisterMap {
public:
    static constexpr uint16_t GEV_STATUS_WRITE_PROTECT = 0x8004;

    // Later declarations of the same address replace earlier ones (configuration overrides).
    void declare(const RegisterDecl& decl);
    bool contains(uint32_t address) const { return registers.contains(address); }

    std::optional<uint32_t> read(uint32_t address, const RegisterContext& context) const;
    uint16_t write(uint32_t address, uint32_t value, const RegisterContext& context);
    // A change by the camera's own doing: bypasses access and guard. False for unknown addresses.
    bool set_by_camera(uint32_t address, uint32_t value);
    // The stored value, without hooks.
    std::optional<uint32_t> stored(uint32_t address) const;
    QString name(uint32_t address) const;

private:
    QMap<uint32_t, RegisterDecl> registers;
};

} // namespace emu
