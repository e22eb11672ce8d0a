#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QList>

#include <cstdint>

namespace emu {

// What a camera window reads and writes when it connects, refreshes and follows the camera's
// state: the start-up, refresh and state registers with the defaults of either generation, the
// camera state request 0xD310 with its state machine, and the user-name buffer 0x00E8.
//
// Camera states (0xE854): 0 idle, 1 live, 2 armed, 4 triggered, 8 review, ... A write of 0xD310
// asks for a state: 1 from idle, live, review, armed, triggered or autosave (32); 2 (arm) from live,
// review or autosave; 4
// (trigger) from armed; 0x40 (de-arm keeping the recording) from armed or triggered; 8 from live or
// review while a recording is held (0xC100 != 0); 0 from any state; anything else is refused with
// 0x8FFF. The recording itself is the Recorder's. The change itself is made
// by CameraStateMachine once the write has been acknowledged.
inline constexpr uint32_t REG_CAMERA_STATE = 0xE854;
inline constexpr uint32_t REG_CAMERA_STATE_REQUEST = 0xD310;
inline constexpr uint32_t REG_RECORDING_STATUS = 0xC100;
inline constexpr uint32_t REG_USER_NAME = 0x00E8;
inline constexpr int USER_NAME_BYTES = 16;

// Declared after the standard and stream tables (they replace rows of the same address).
QList<RegisterDecl> camera_window_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> camera_window_buffers(const CameraConfig& setup);

// Whether the camera in `state` (with recording status `recording`) takes the request `requested`.
bool state_request_allowed(uint32_t state, uint32_t recording, uint32_t requested);

} // namespace emu
