#pragma once

// The arithmetic of the trigger position (register 0xC080: bit 31 set = frames before the
// trigger, clear = percent of the recording before it), without widgets.

#include <QString>

#include <optional>

#include <cstdint>

namespace TRIGGER_POSITION {

inline constexpr uint32_t IN_FRAMES = 0x80000000u;

struct Split {
    uint64_t before = 0;
    uint64_t after = 0;
};

// Frames before and after the trigger for a position v of the slider, with frame_count frames in
// the recording: in frames v and N - v - 1, in percent v x (N - 1) / 100 rounded down and the
// rest. Nothing without frames (frame_count 0).
std::optional<Split> split_frames(bool in_frames, uint32_t v, uint32_t frame_count);

// The 0xC080 word a switch of unit writes from the camera's word r; nothing when r already has the
// unit or frame_count is 0. To frames: frame_count x p / 100 rounded down; to percent:
// f x 100 / frame_count rounded up, at most 100.
std::optional<uint32_t> switch_unit(uint32_t r, bool to_frames, uint32_t frame_count);

struct TimeText {
    QString value;
    enum Unit { Sec, MSec, USec } unit = Sec;
};
// A time before or after the trigger: 1000 s and more in six significant digits, from 1 s (and 0)
// with three decimals in seconds, from 1 ms in milliseconds, below in microseconds.
TimeText trigger_time(double seconds);

} // namespace TRIGGER_POSITION
