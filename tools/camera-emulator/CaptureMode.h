#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's recording modes and its image-memory session.
//
//   0xC014/0xC018  end and start of the image memory, 16-byte units (older 0x20000000/0, newer
//                  0x80000000/0). 0xC01C is the part of a session without frames (0x10000).
//   0xA030         session length in units of 256 MiB (2^24 units of 16 bytes): 1 ..
//                  ceil((0xC014 − 0xC018) / 2^24), default the maximum; other values 0x8002,
//                  0x8007 while armed or triggered. A change frees every recording and sets
//                  0xC010 := min(0xA030 × 2^24, 0xC014 − 0xC018) with its event.
//   0xC7B0         the recording-mode word: bit 31 long record (older), 30 long record dual (the
//                  camera's, set), 29 ROC, 28 BROC, 26 long-record streaming (newer). A write that
//                  changes bit 30, sets bit 31 on the newer or 26 on the older camera, or sets 31
//                  with 26 or 28 with 29 gets 0x8002; 0x8007 while armed or triggered. The sub-mode
//                  bits apply at once. A change of the mode (bit 31 or 26) shows later: the newer
//                  camera switches after ltr_switch_ms (reads give the old word until then, then
//                  the event 0xC7B0); the older camera restarts (CameraReboot) and comes up in the
//                  new mode. Either way the recordings still held are freed when the new word shows.
//                  In long-record streaming 0xA030 reads the streaming step (zzlr_step) and 0xC010
//                  is step × 2^24; leaving it restores the image-memory session (with events).
//   0xC09C         burst length in frames, at least 10 (else 0x8002), default 100.
//   0xC7B4         the long-record drive in 512-byte sectors (older 256 GB, newer 500 GB).
//   0xC7C8, 0xE8A8 read only, 0.
// Each mode change logs a `"kind": "ltr_mode"` line (from, to).
class CaptureMode : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_SESSION = 0xA030;
    static constexpr uint32_t REG_SESSION_SIZE = 0xC010;
    static constexpr uint32_t REG_MEMORY_END = 0xC014;
    static constexpr uint32_t REG_MEMORY_START = 0xC018;
    static constexpr uint32_t REG_LTR_MODE = 0xC7B0;
    static constexpr uint32_t REG_BURST = 0xC09C;
    static constexpr uint32_t LONG_RECORD = 0x80000000u;
    static constexpr uint32_t LONG_RECORD_DUAL = 0x40000000u;
    static constexpr uint32_t ROC = 0x20000000u;
    static constexpr uint32_t BROC = 0x10000000u;
    static constexpr uint32_t STREAMING = 0x04000000u;
    static constexpr uint32_t MODE_BITS = LONG_RECORD | STREAMING;
    static constexpr uint32_t UNITS_PER_SESSION_STEP = 1u << 24;

    // Made as a child of the camera (found again with of()).
    CaptureMode(EmulatedCamera* camera, CommandLog& log, int switch_ms, uint32_t streaming_step);
    static CaptureMode* of(EmulatedCamera* camera);

    // The most session units the image memory holds.
    static uint32_t max_session_units(uint32_t memory_end, uint32_t memory_start);
    // A mode word written while another one is on its way (newer camera).
    std::optional<uint32_t> pending_word() const { return pending; }

private:
    void register_written(uint32_t address, uint32_t value);
    // The new word shows: recordings freed, the session follows the mode.
    void show_word(uint32_t word);
    void set_session(uint32_t units);

    EmulatedCamera* camera;
    CommandLog& log;
    uint32_t streaming_step;
    QTimer switch_timer;
    std::optional<uint32_t> pending;
    // the image-memory session length while long-record streaming shows the step
    uint32_t image_memory_session = 0;
};

QList<RegisterDecl> capture_mode_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> capture_mode_buffers(const CameraConfig& setup);

} // namespace emu
