/*
 * Supplies the registers and the name buffer a camera window works with, and decides which state
 * requests the camera takes. Both tables are built from the configuration, whose generation picks
 * the defaults. A write of the request register runs write_state_request, which looks up the
 * current state and recording status and puts them to state_request_allowed. It only accepts or
 * refuses; the state register itself is not touched here.
 */
#include "CameraWindowRegisters.h"

#include "ZcpConstants.h"

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    uint16_t write_state_request(const RegisterContext& context, uint32_t value, uint32_t& stored)
    {
        // Without a register map both values count as 0, idle with nothing recorded, so only
        // requests 0 and 1 pass.
        const uint32_t state = context.registers ? context.registers->stored(REG_CAMERA_STATE).value_or(0) : 0;
        const uint32_t recording
            = context.registers ? context.registers->stored(REG_RECORDING_STATUS).value_or(0) : 0;
        // Refusal returns before `stored` is assigned, so the register keeps the last accepted
        // request.
        if (!state_request_allowed(state, recording, value))
            return Z::GEV_STATUS_ERROR;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

    constexpr Access RO = Access::ReadOnly;
    constexpr Access RW = Access::ReadWrite;

} // namespace

// States are compared as whole values, not tested as bit masks. In state 2, for example, requests
// 0, 1, 4 and 0x40 are taken, while a second 2 is refused.
bool state_request_allowed(uint32_t state, uint32_t recording, uint32_t requested)
{
    constexpr uint32_t idle = 0, live = 1, armed = 2, triggered = 4, review = 8, autosave = 32, dearming = 0x40;
    switch (requested) {
    case idle:
        return true;
    case live: // from armed or triggered: the recording is discarded
        return state == idle || state == live || state == review || state == armed || state == triggered
            || state == autosave;
    case armed: // from autosave: the next recording
        return state == live || state == review || state == autosave;
    case triggered:
        return state == armed;
    // Review needs something to show: with recording status 0 it is refused even when the camera
    // is already in review.
    case review:
        return (state == live || state == review) && recording != 0;
    case dearming: // keeps what was recorded
        return state == armed || state == triggered;
    // 32 ends here too: autosave is a state to leave, never one to ask for.
    default:
        return false;
    }
}

QList<RegisterDecl> camera_window_registers(const CameraConfig& setup)
{
    const bool older = setup.identity.generation() == Generation::Older;
    const uint32_t roi_width = older ? 1280u : 2560u;
    const uint32_t roi_height = older ? 1024u : 2048u;
    // In the older battery word 0x5A0A the high byte 0x5A is the 90 per cent, and the low byte
    // 0x0A has bit 1 set.
    return {
        // start-up reads
        row(0xC078, "boot_report", RO, older ? 1u : 0u),
        row(0xA054, "capture_count", RO, 0),
        row(0xA058, "capture_frames", RO, 0),
        row(0xA030, "camera_options", RO, 0),
        row(0xD300, "roi_width", RW, roi_width),
        row(0xD304, "roi_height", RW, roi_height),
        row(REG_RECORDING_STATUS, "recording_status", RO, 0),
        // refresh reads
        row(0xC084, "sync_in_running", RO, 1),
        row(0xC068, "media_changed", RO, 0),
        // older: present (bit 1), 90 % (bits 14-8), not charging; newer: no battery
        row(0xC098, "battery_status", RO, older ? 0x5A0Au : 0u),
        // the older camera also takes a format code here (MediaActions)
        row(0xC06C, "head_connected", older ? RW : RO, 1),
        row(0xC0AC, "jpeg_quality", RW, 90),
        row(0xC380, "wifi_status", RO, 1),
        row(0xE844, "gain", RW, 100),
        row(0xE824, "frame_rate", RW, older ? 500u : 200u),
        row(0xE82C, "exposure", RW, 1000),
        row(0xC080, "trigger_position", RW, 50),
        // state reads
        row(0xC07C, "save_format", RO, 0),
        row(REG_CAMERA_STATE_REQUEST, "camera_state_request", RW, 0, write_state_request),
    };
}

// The name is cut to 15 bytes of UTF-8, counted in bytes and not characters, which leaves the last
// of the 16 for the terminating NUL.
QList<MemoryBufferDecl> camera_window_buffers(const CameraConfig& setup)
{
    // The user-defined name: discovery answers with it, a window's rename writes it.
    return { MemoryBufferDecl { REG_USER_NAME, QStringLiteral("user_defined_name"), USER_NAME_BYTES, true,
        setup.identity.user_name.toUtf8().left(USER_NAME_BYTES - 1) } };
}

} // namespace emu
