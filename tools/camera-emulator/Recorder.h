#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;
class RecordingMemory;

// The camera's recording: arming, triggering and de-arming as the state requests of 0xD310 ask.
//
// Arm (2 in LIVE or REVIEW): 0xC08C counts the frames recorded before the trigger at the frame
// rate 0xE824 (run faster by the time scale) up to the capacity C (frames of 0xD300 × 0xD304 at
// bit mode 0xC020 in (0xC010 − 0xC01C) × 16 bytes). The trigger position P is 0xC080 bits 30-0
// with bit 31, else ⌊0xC080 × C / 100⌋, at most C. Trigger (4 in ARMED, or `trigger()`):
// T = min(0xC08C, P); 0xC090 counts up to C − P, then the camera holds a new partition of
// N = T + C − P frames with its trigger at T and goes to REVIEW. De-arm keeping (0x40): DEARMING,
// then REVIEW with what was recorded (from ARMED N = 0xC08C, T = N − 1; from TRIGGERED
// N = T + 0xC090; N = 0 goes to LIVE). 1 from ARMED or TRIGGERED discards the recording.
// The counters change without events (the program polls them); each step logs a `recording` line.
// With autosave on (0xA050 bit 31) a finished recording goes to AUTOSAVE (32) instead of REVIEW;
// 2 (re-arm) and 1 (live) leave it. In long record (LongRecord) the recording goes to the medium:
// arming, the end and a discard are handed to it.
class Recorder : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_FRAMES_BEFORE = 0xC08C;
    static constexpr uint32_t REG_FRAMES_AFTER = 0xC090;
    static constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;

    // Made as a child of the camera (found again with of()).
    Recorder(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale);
    static Recorder* of(EmulatedCamera* camera);

    // The control channel's trigger: as 0xD310 := 4. False unless the camera is ARMED.
    bool trigger();
    // The arm input: as 0xD310 := 2, from LIVE only. False in any other state.
    bool arm_by_input();
    // After the camera's own autosave of a partition: from AUTOSAVE (32) to ARMED. False in any
    // other state.
    bool rearm_from_autosave();
    // Stops a recording without keeping it as a partition (the long record's underflow: its
    // buffers are the recording).
    void stop_recording();
    // Capacity and trigger position of the present set-up.
    uint32_t capacity() const;
    uint32_t trigger_frames(uint32_t capacity) const;
    QJsonObject to_json() const;

private:
    enum class Phase { Idle, Armed, Triggered };

    void register_written(uint32_t address, uint32_t value);
    void arm();
    void start_post_trigger();
    void dearm_keep();
    void discard();
    void tick();
    // Frames recorded since the clock started, at most `limit`.
    uint32_t frames_since_start(uint32_t limit) const;
    void finish(uint32_t frames, uint32_t trigger, uint32_t next_state);
    void set_state(uint32_t state);
    void note(const char* what);

    EmulatedCamera* camera;
    RecordingMemory* memory;
    CommandLog& log;
    double time_scale;
    Phase phase = Phase::Idle;
    uint32_t capacity_frames = 0;
    uint32_t position = 0; // P
    uint32_t trigger_frame = 0; // T
    QDateTime trigger_time;
    QElapsedTimer clock;
    QTimer ticker;
};

} // namespace emu
