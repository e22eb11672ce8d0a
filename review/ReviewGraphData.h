#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The I/O signal samples of the review strip's graphs: one flag byte per frame turned into six 0/1
// channels, and the thinning of very long captures to what a plot row can show.
class ReviewGraphData {
public:
    static constexpr int channel_count = 6;

    // Takes over count flag bytes. The older camera generation maps bit k to channel k (k = 0..5); the
    // newer one maps bits 0..2 to channels 3..5 and leaves channels 0..2 at 0. Each array gets one extra
    // point at x = count whose level is the opposite of the channel's first sample, so that every curve
    // spans both levels; it lies outside the range the plots show. A null pointer changes nothing and
    // answers false.
    bool set_flags(std::unique_ptr<uint8_t[]> flags, int count, bool older_generation);

    int sample_count() const { return sample_count_; }
    const double* x() const { return x_.data(); }
    const double* channel(int k) const { return ch_[k].data(); }
    bool empty() const { return x_.empty(); }

    // Captures longer than this are drawn from a thinned copy.
    static constexpr int thinning_threshold = 40000;
    static constexpr int thinned_points = 10000;

    struct Thinned {
        std::vector<double> x;
        std::vector<double> ch[channel_count];
        int count() const { return static_cast<int>(x.size()); }
    };
    // Up to 10000 evenly spaced points from start covering span, then the window's remainder at full
    // resolution. Empty when the capture is short enough to be drawn in place.
    Thinned thin(int start, int span) const;

private:
    std::unique_ptr<uint8_t[]> flags_;
    int sample_count_ = 0;
    std::vector<double> x_;
    std::vector<double> ch_[channel_count];
};
