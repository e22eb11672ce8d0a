#pragma once

// The camera registers of recording, review and the recording memory, as the camera window's
// recording code (arming, progress, review, freeing) names them.

#include <cstdint>

namespace recording_regs {

inline constexpr uint32_t REG_CAMERA_STATE = 0xE854;
inline constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
inline constexpr uint32_t REG_LTR_MODE = 0xC7B0;
inline constexpr uint32_t REG_RECORDING_STATUS = 0xC100;
inline constexpr uint32_t REG_AUTOSAVE = 0xA050;
inline constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;
inline constexpr uint32_t REG_FRAMES_BEFORE = 0xC08C;
inline constexpr uint32_t REG_FRAMES_AFTER = 0xC090;
inline constexpr uint32_t REG_PREFERENCES = 0xA03C;
inline constexpr uint32_t REG_TRUNCATE = 0xC0FC;
inline constexpr uint32_t REG_ACTIVE_METADATA = 0xC2A0;
// written to 0xA050: frees the current partition
inline constexpr uint32_t FREE_CURRENT_PARTITION = 0x20000000;

} // namespace recording_regs
