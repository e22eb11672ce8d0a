/*
 * Declares the stream registers with their start values and the write hooks that give some of them
 * behaviour. A hook gets the written value and the stored one by reference; it returns 0 after
 * updating the stored value, or an error status with the stored value untouched. The camera's
 * generation picks the default packet size and the control hook, and the older hook adds one check
 * before handing over to the common one.
 */
#include "StreamRegisters.h"

#include "TransferEncoders.h"
#include "ZcpConstants.h"

namespace emu {

namespace {

    uint16_t write_stream_control(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // A save transfer needs a format the camera can encode.
        if (value == STREAM_MODE_SAVE && context.registers
            && !transfer_format_supported(context.registers->stored(REG_STREAM_FORMAT).value_or(FORMAT_JPEG)))
            return KX_COMM::ZCP::GEV_STATUS_INVALID_PARAMETER;
        // Pause and resume touch only bit 4, and a mode write replaces only bits 0..3. Writing 3
        // while the register holds 0x11 (live, paused) therefore gives 0x13.
        if (value == STREAM_CONTROL_PAUSE)
            stored |= STREAM_PAUSED_BIT;
        else if (value == STREAM_CONTROL_RESUME)
            stored &= ~STREAM_PAUSED_BIT;
        else
            stored = (value & STREAM_MODE_MASK) | (stored & STREAM_PAUSED_BIT);
        return 0;
    }

    // The older generation streams no planar frames.
    uint16_t write_stream_control_older(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        if (value == STREAM_MODE_SAVE && context.registers) {
            const uint32_t format = context.registers->stored(REG_STREAM_FORMAT).value_or(FORMAT_JPEG);
            if (format == FORMAT_PLANAR)
                return KX_COMM::ZCP::GEV_STATUS_INVALID_PARAMETER;
        }
        return write_stream_control(context, value, stored);
    }

    uint16_t write_packet_size(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // Bit 31 is a one-time trigger and is never stored, so a later read does not show it;
        // writing 0x80002328 stores 9000. The do-not-fragment bit is kept.
        stored = value & ~PACKET_SIZE_FIRE_TEST;
        return 0;
    }

    RegisterDecl row(uint32_t address, const char* name, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value,
            nullptr, on_write };
    }

} // namespace

QList<RegisterDecl> stream_registers(const CameraConfig& setup)
{
    const bool older = setup.identity.generation() == Generation::Older;
    return {
        row(REG_PACKET_SIZE, "stream_channel_packet_size", older ? 1500u : 9000u, write_packet_size),
        row(REG_STREAM_FORMAT, "stream_format", 1),
        row(REG_STREAM_CONTROL, "stream_control", 0, older ? write_stream_control_older : write_stream_control),
        row(REG_STREAM_FRAME_DELAY, "stream_frame_delay", 50),
        row(REG_PLAYBACK_PERIOD, "playback_period", 0),
        row(REG_COPY_POSITION, "copy_position", 0),
        row(REG_START_FRAME, "start_frame", 0),
        row(REG_FIRST_FRAME, "first_frame", 0),
        row(REG_LAST_FRAME, "last_frame", 0),
        row(REG_FRAME_STEP, "frame_step", 1),
    };
}

} // namespace emu
