/*
 * Splits a recording at the trigger, converts the position word between units and formats times,
 * all without stored state.
 */
#include "TriggerPositionMath.h"

#include <algorithm>

namespace TRIGGER_POSITION {

std::optional<Split> split_frames(bool in_frames, uint32_t v, uint32_t frame_count)
{
    if (frame_count == 0)
        return std::nullopt;
    const uint64_t last = frame_count - 1u;
    Split split;
    if (in_frames) {
        split.before = std::min<uint64_t>(v, last);
    } else {
        // The product needs 64 bits. Worked example: 50 percent of 1001 frames is 50 * 1000 / 100
        // = 500 before and 500 after, the trigger frame being the one left over.
        split.before = uint64_t(v) * last / 100u;
    }
    // A percentage above 100 puts before past last; the min keeps the unsigned subtraction from
    // wrapping.
    split.after = last - std::min(split.before, last);
    return split;
}

std::optional<uint32_t> switch_unit(uint32_t r, bool to_frames, uint32_t frame_count)
{
    if (frame_count == 0 || ((r & IN_FRAMES) != 0) == to_frames)
        return std::nullopt;
    const uint64_t position = r & ~IN_FRAMES;
    if (to_frames)
        return static_cast<uint32_t>(uint64_t(frame_count) * position / 100u) | IN_FRAMES;
    // Rounding up keeps small positions above zero: frame 1 of 1000 gives (100 + 999) / 1000 = 1.
    const uint64_t percent = (position * 100u + frame_count - 1u) / frame_count;
    return static_cast<uint32_t>(std::min<uint64_t>(percent, 100u));
}

TimeText trigger_time(double seconds)
{
    const QString pattern = QStringLiteral("%1");
    if (seconds >= 1000.0)
        return { pattern.arg(seconds, 0, 'g', 6), TimeText::Sec };
    if (seconds >= 1.0 || seconds == 0.0)
        return { pattern.arg(seconds, 0, 'f', 3), TimeText::Sec };
    if (seconds >= 0.001)
        return { pattern.arg(seconds * 1000.0, 0, 'f', 3), TimeText::MSec };
    return { pattern.arg(seconds * 1000000.0, 0, 'f', 3), TimeText::USec };
}

} // namespace TRIGGER_POSITION
