#include "RecordControlsRegisters.h"

namespace emu {

namespace {

    // Stored as written until its own rules are given.
    RegisterDecl plain(uint32_t address, const char* name)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, 0, nullptr,
            nullptr };
    }

} // namespace

QList<RegisterDecl> record_controls_registers(const CameraConfig&)
{
    return {
        plain(0xE954, "arm_in_control"),
    };
}

} // namespace emu
