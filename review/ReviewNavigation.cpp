/*
 * Turns a recording's frame count and trigger into signed positions and works out where a jump or
 * a step lands, as pure functions that share no state.
 */
#include "ReviewNavigation.h"

#include <cmath>
#include <limits>

namespace review {

std::optional<PositionRange> position_range(uint32_t n, uint32_t t)
{
    constexpr int64_t most = std::numeric_limits<int32_t>::max();
    if (n == 0 || n > most || t > most)
        return std::nullopt;
    const int64_t lower = -static_cast<int64_t>(t);
    // With n 1000 and t 400 the range is -400..599. The highest upper possible is INT32_MAX - 1,
    // so no position equals no_mark.
    const int64_t upper = static_cast<int64_t>(n) - static_cast<int64_t>(t) - 1;
    return PositionRange{ static_cast<int>(lower), static_cast<int>(upper) };
}

int playback_rate_maximum(double fps)
{
    // Written as a negation so that NaN gives 1 too.
    if (!(fps >= 1.0))
        return 1;
    if (fps >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(fps);
}

int jump_back_target(int v, int clip_start, int minimum, const QList<int>& marks)
{
    int target = v > clip_start ? clip_start : minimum;
    for (int mark : marks) {
        if (mark == no_mark)
            continue;
        // Marks ascend, so the last one taken is the nearest before v.
        if (mark >= v)
            break;
        if (mark > target)
            target = mark;
    }
    return target;
}

int jump_ahead_target(int v, int clip_end, int maximum, const QList<int>& marks)
{
    int target = v < clip_end ? clip_end : maximum;
    for (int mark : marks) {
        if (mark == no_mark || mark <= v)
            continue;
        if (mark < target)
            target = mark;
        break;
    }
    return target;
}

std::optional<int> step_target(int v, int direction, const PositionRange& range)
{
    // Computed in 64 bits so that a step from INT_MAX cannot overflow; direction 0 steps forward.
    const int64_t next = static_cast<int64_t>(v) + (direction < 0 ? -1 : 1);
    if (next < range.lower || next > range.upper)
        return std::nullopt;
    return static_cast<int>(next);
}

double position_seconds(int p, double fps)
{
    if (!(fps > 0.0) || !std::isfinite(fps))
        return 0.0;
    return p / fps;
}

} // namespace review
