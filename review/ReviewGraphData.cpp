/*
 * Expands per-frame flag bytes into arrays of doubles for plotting, and copies a reduced selection
 * out of them for long captures. set_flags refills the arrays, so pointers taken earlier from x()
 * or channel() must be fetched again.
 */
#include "ReviewGraphData.h"

#include <algorithm>

bool ReviewGraphData::set_flags(std::unique_ptr<uint8_t[]> flags, int count, bool older_generation)
{
    if (!flags)
        return false;
    count = std::max(count, 0);
    flags_ = std::move(flags);
    sample_count_ = count;
    x_.assign(static_cast<size_t>(count) + 1, 0.0);
    for (auto& channel : ch_)
        channel.assign(static_cast<size_t>(count) + 1, 0.0);
    for (int i = 0; i < count; ++i) {
        x_[i] = i;
        const uint8_t f = flags_[i];
        for (int k = 0; k < channel_count; ++k) {
            // For the newer generation k - 3 is negative on channels 0 to 2, and the bit >= 0 test
            // then skips the shift. A flag byte of 5 sets channels 3 and 5.
            const int bit = older_generation ? k : k - 3;
            ch_[k][i] = bit >= 0 && (f >> bit) & 1 ? 1.0 : 0.0;
        }
    }
    // Without frames the single point is 0 on every channel.
    x_[count] = count;
    for (auto& channel : ch_)
        channel[count] = count > 0 && channel[0] == 0.0 ? 1.0 : 0.0;
    return true;
}

ReviewGraphData::Thinned ReviewGraphData::thin(int start, int span) const
{
    Thinned out;
    if (sample_count_ <= thinning_threshold)
        return out;
    start = std::clamp(start, 0, sample_count_);
    span = std::max(span, 0);
    int step = 1;
    long room = thinned_points;
    if (span >= thinned_points) {
        // A span of 25000 gives step 2 and remainder 5000: 10000 points cover 20000 frames, then
        // up to 5000 more follow one frame apart.
        step = span / thinned_points;
        const long remainder = static_cast<long>(span) - static_cast<long>(thinned_points) * step;
        room = remainder > 0 ? thinned_points + remainder : thinned_points;
    }
    auto take = [&](int i) {
        out.x.push_back(i);
        for (int k = 0; k < channel_count; ++k)
            out.ch[k].push_back(ch_[k][i]);
    };
    out.x.reserve(room);
    for (auto& c : out.ch)
        c.reserve(room);
    long i = start;
    for (; i < sample_count_ && out.count() < thinned_points; i += step)
        take(static_cast<int>(i));
    for (; room > thinned_points && i < sample_count_ && out.count() < room; ++i)
        take(static_cast<int>(i));
    return out;
}
