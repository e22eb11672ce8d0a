/*
 * Declares the register rows for the trigger position, IRIG and I/O status, and appends the
 * external I/O rows. The write hooks judge a value against other stored registers, reached through
 * the context, and assign the slot only when they accept it. A refused write therefore leaves the
 * old value in place.
 */
#include "RecordControlsRegisters.h"

#include "CameraWindowRegisters.h"
#include "ExternalIo.h"
#include "RecordingMemory.h"
#include "ZcpConstants.h"

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;
    constexpr uint32_t REG_IRIG_CONTROL = 0xC7A0;
    constexpr uint32_t REG_IRIG_STATUS = 0xC7A4;
    constexpr uint32_t IN_FRAMES = 0x80000000u;
    constexpr uint32_t STATE_ARMED = 2;
    constexpr uint32_t STATE_TRIGGERED = 4;

    uint32_t stored(const RegisterContext& context, uint32_t address)
    {
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    // The frames the camera memory holds with the current image size and bit mode.
    uint32_t capacity_frames(const RegisterContext& context)
    {
        const uint32_t end = stored(context, 0xC010);
        const uint32_t start = stored(context, 0xC01C);
        // Checked before the unsigned subtraction, which would wrap. A capacity of 0 makes
        // write_trigger_position() refuse every frame count, while percentages still work.
        if (end <= start)
            return 0;
        // Widened to 64 bits before the multiplication, because a difference of 0x10000000 or more
        // times 16 does not fit in 32 bits.
        return RecordingMemory::capacity_frames(uint64_t(end - start) * 16u, stored(context, 0xD300),
            stored(context, 0xD304), stored(context, 0xC020),
            context.identity.generation() == Generation::Older);
    }

    // Bit 31 clear: percent 0..100; set: frames before the trigger, below the capacity. Not while
    // the camera records.
    uint16_t write_trigger_position(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        // The state is tested before the value, so even a bad value is answered with busy during a
        // recording.
        const uint32_t state = stored(context, REG_CAMERA_STATE);
        if (state == STATE_ARMED || state == STATE_TRIGGERED)
            return Z::GEV_STATUS_BUSY;
        // 0x32 is 50 percent and 0x65 (101) is refused; 0x80000032 is 50 frames and needs a
        // capacity of at least 51.
        const bool ok = (value & IN_FRAMES) ? (value & ~IN_FRAMES) < capacity_frames(context) : value <= 100;
        if (!ok)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Off, on, or on with the year.
    uint16_t write_irig_control(const RegisterContext&, uint32_t value, uint32_t& slot)
    {
        // Bit 30 counts only together with bit 31: 0xC0000000 is accepted, 0x40000000 alone is
        // refused.
        if (value != 0 && value != 0x80000000u && value != 0xC0000000u)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl setting(uint32_t address, const char* name, uint32_t value, WriteHook on_write)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value,
            nullptr, on_write };
    }

    // Has no hooks and is read-only, so the value given here is the one the row starts with and no
    // client write changes it.
    RegisterDecl status(uint32_t address, const char* name, uint32_t value)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadOnly, Guard::Open, value, nullptr,
            nullptr };
    }

} // namespace

QList<RegisterDecl> record_controls_registers(const CameraConfig& setup)
{
    QList<RegisterDecl> rows {
        setting(REG_TRIGGER_POSITION, "trigger_position", 50, write_trigger_position),
        setting(REG_IRIG_CONTROL, "irig_control", 0, write_irig_control),
        status(REG_IRIG_STATUS, "irig_status", setup.irig_fitted ? 1u : 0u),
        status(0xE8FC, "io_status", 0),
    };
    rows += external_io_registers(setup);
    return rows;
}

} // namespace emu
