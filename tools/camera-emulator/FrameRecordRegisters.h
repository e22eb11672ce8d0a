#pragma once

#include "CameraConfig.h"
#include "MemoryBuffers.h"
#include "RegisterMap.h"

#include <QList>

#include <cstdint>

namespace emu {

// The per-frame metadata of a recording one record at a time, the comment of the next capture
// record and the JPEG quality of saves:
//   0xC304 := f      the memory block 0xC104 holds frame f's record (both generations)
//   0xC7D4 := f      READMEM 0xC7D4 returns frame f's record (newer generation only)
//   0xC2BC           writable buffer for the comment; its first 64 bytes become the comment of the
//                    next capture record (0xC2A0)
//   0xC0AC           JPEG quality of a save: writes are clamped to 25..100 (the camera's own change,
//                    set_register, may still set any value)
// The records are little-endian, as the camera serves single records; the stream engine fills the
// blocks when the frame registers are written.
inline constexpr uint32_t REG_ACTIVE_FRAME_NUM = 0xC304;
inline constexpr uint32_t REG_FRAME_METADATA = 0xC104;
inline constexpr uint32_t REG_FRAME_PFMD = 0xC7D4;
inline constexpr uint32_t REG_CAPTURE_COMMENT = 0xC2BC;
inline constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;
inline constexpr int CAPTURE_COMMENT_BYTES = 128;
inline constexpr int COMMENT_FIELD_BYTES = 64;

// Declared after the camera-window table (replaces its rows of the same address).
QList<RegisterDecl> frame_record_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> frame_record_buffers(const CameraConfig& setup);

} // namespace emu
