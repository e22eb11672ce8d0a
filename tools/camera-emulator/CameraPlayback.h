#pragma once

#include <QObject>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's own playback of its current recording, as the review registers show it.
//
//   0xB800  playback control: bit 0 playing, bit 1 reverse. Stream mode 2 or 6 (0xD314) sets bit 0
//           (mode 2 takes the direction from 0xE92C bit 31, mode 6 keeps the camera's own) and
//           sends the change as an event when the first frame has been played; a write without
//           bit 0 stops the playback.
//   0xB804  playback status: 1 playing forward, 2 playing backward, 0 stopped (never an event).
//   0xB824  the frame last played (an index within the recording).
//   0xB814/0xB818  cut-in and cut-out, clamped to the recording's frames [0, N − 1] (N = 0xC140);
//           the newer generation sends the clamped value as an event when it differs.
//
// At the end of the range the playback loops, or with `"playback_end": "stop"` it ends: 0xB800
// loses bit 0 with an event, then 0xB804 becomes 0 quietly. 0xD314 := 0 stops it too. `play()`
// starts a playback on the camera's side (the program attaches to it with mode 6).
class CameraPlayback : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_CONTROL = 0xB800;
    static constexpr uint32_t REG_STATUS = 0xB804;
    static constexpr uint32_t REG_PLAYED_FRAME = 0xB824;

    // Made as a child of the camera (found again with of()).
    CameraPlayback(EmulatedCamera* camera, CommandLog& log, bool stop_at_end);
    static CameraPlayback* of(EmulatedCamera* camera);

    bool stops_at_end() const { return stop_at_end; }
    bool playing() const;
    // The control channel's `play`: false without a recording.
    bool play();
    // The stream engine played `index`, or ran out of frames at the end of a range played once.
    void frame_played(uint32_t index);
    void reached_end();

private:
    void register_written(uint32_t address, uint32_t value);
    void start(bool reverse);
    void stop(const char* why);
    // Sends 0xB800 as an event when a start changed it.
    void announce();
    void clamp_cut(uint32_t address, uint32_t value);
    uint32_t reg(uint32_t address) const;
    void note(const char* what);

    EmulatedCamera* camera;
    CommandLog& log;
    bool stop_at_end;
    bool unannounced = false;
};

} // namespace emu
