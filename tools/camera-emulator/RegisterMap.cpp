/*
 * Answers register reads and writes from one table keyed by address, in which the current value
 * lives in the declaration itself. Declaring an address again therefore also resets its value.
 * Requests from outside go through read and write with their hooks, access and guard, while
 * set_by_camera and stored reach the value directly.
 */
#include "RegisterMap.h"

#include "ControlLock.h"
#include "ZcpConstants.h"

namespace emu {

namespace Z = KX_COMM::ZCP;

void RegisterMap::declare(const RegisterDecl& decl)
{
    registers.insert(decl.address, decl);
}

std::optional<uint32_t> RegisterMap::read(uint32_t address, const RegisterContext& context) const
{
    const auto found = registers.constFind(address);
    if (found == registers.cend())
        return std::nullopt;
    return found->on_read ? found->on_read(context, found->value) : found->value;
}

uint16_t RegisterMap::write(uint32_t address, uint32_t value, const RegisterContext& context)
{
    const auto found = registers.find(address);
    if (found == registers.end())
        return Z::GEV_STATUS_INVALID_ADDRESS;
    if (found->access == Access::ReadOnly)
        return GEV_STATUS_WRITE_PROTECT;
    if (found->guard == Guard::Controlled && !context.lock.may_write(context.requester))
        return Z::GEV_STATUS_ACCESS_DENIED;
    // The hook takes over storing too: unless it assigns its stored argument, the register keeps
    // its old value whatever status comes back.
    if (found->on_write)
        return found->on_write(context, value, found->value);
    found->value = value;
    return Z::GEV_STATUS_SUCCESS;
}

bool RegisterMap::set_by_camera(uint32_t address, uint32_t value)
{
    const auto found = registers.find(address);
    if (found == registers.end())
        return false;
    found->value = value;
    return true;
}

std::optional<uint32_t> RegisterMap::stored(uint32_t address) const
{
    const auto found = registers.constFind(address);
    return found == registers.cend() ? std::nullopt : std::optional<uint32_t>(found->value);
}

QString RegisterMap::name(uint32_t address) const
{
    return registers.value(address).name;
}

} // namespace emu
