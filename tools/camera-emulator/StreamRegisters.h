#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QList>

#include <cstdint>

namespace emu {

// Stream control register 0xD314: bits 0..3 the stream mode (0 stop, 1 live, 2..8 transfers),
// bit 4 paused by the receiver's flow control. Writing 16 pauses and 32 resumes without changing
// the mode; writing a mode keeps the pause (flow control belongs to the receiver).
inline constexpr uint32_t REG_STREAM_CONTROL = 0xD314;
inline constexpr uint32_t STREAM_CONTROL_PAUSE = 16;
inline constexpr uint32_t STREAM_CONTROL_RESUME = 32;
inline constexpr uint32_t STREAM_MODE_MASK = 0x0F;
inline constexpr uint32_t STREAM_PAUSED_BIT = 0x10;
inline constexpr uint32_t STREAM_MODE_STOP = 0;
inline constexpr uint32_t STREAM_MODE_LIVE = 1;

inline constexpr uint32_t REG_STREAM_PORT = 0x0D00;
// 0x0D04: bits 0..15 the packet size (IP packet, headers included), bit 30 do not fragment,
// bit 31 fire one test packet (self-clearing).
inline constexpr uint32_t REG_PACKET_SIZE = 0x0D04;
inline constexpr uint32_t PACKET_SIZE_FIRE_TEST = 0x80000000;
inline constexpr uint32_t PACKET_SIZE_DONT_FRAGMENT = 0x40000000;
inline constexpr uint32_t REG_PACKET_DELAY = 0x0D08; // microseconds between packets
inline constexpr uint32_t REG_STREAM_DESTINATION = 0x0D18;
inline constexpr uint32_t REG_STREAM_FORMAT = 0xC294; // 1 = JPEG
inline constexpr uint32_t REG_STREAM_FRAME_DELAY = 0xE930; // milliseconds between streamed frames

// Transfer modes of 0xD314 and their parameters.
inline constexpr uint32_t STREAM_MODE_PLAYBACK = 2;
inline constexpr uint32_t STREAM_MODE_SAVE = 3;
inline constexpr uint32_t STREAM_MODE_SINGLE_FRAME = 4;
inline constexpr uint32_t STREAM_MODE_COPY = 5;
inline constexpr uint32_t STREAM_MODE_RESUME_PLAYBACK = 6;
inline constexpr uint32_t STREAM_MODE_METADATA = 7;
inline constexpr uint32_t STREAM_MODE_SESSION = 8;
inline constexpr uint32_t REG_PLAYBACK_PERIOD = 0xB808; // milliseconds between played-back frames
inline constexpr uint32_t REG_STREAM_FILEPATH = 0xD318; // memory buffer: the path of the file to copy
inline constexpr uint32_t REG_COPY_POSITION = 0xD518; // 0 whole file, n: chunk n alone
inline constexpr uint32_t REG_START_FRAME = 0xE918;
inline constexpr uint32_t REG_FIRST_FRAME = 0xE924;
inline constexpr uint32_t REG_LAST_FRAME = 0xE928;
inline constexpr uint32_t REG_FRAME_STEP = 0xE92C; // bits 0..15 step, bit 31 reverse
inline constexpr int STREAM_FILEPATH_BYTES = 512;

// The stream registers with their behaviours, declared after the standard table (they replace its
// rows of the same address).
QList<RegisterDecl> stream_registers(const CameraConfig& setup);

} // namespace emu
