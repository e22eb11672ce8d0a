/*
 * Works out the frame rate of a sensor that is read in 64-column blocks. The ROI is scaled from
 * output to array pixels and widened to whole blocks; the resulting width selects a row timing,
 * and the readout clock divided by the clocks per frame gives the rate. The calculation is static
 * and depends only on its arguments; the member function feeds it the stored option word and caps
 * the result.
 */
#include "kxSensorLince5M.h"

#include <algorithm>

namespace KX_SENSOR {

namespace {

constexpr uint32_t kBlockColumns = 64;
constexpr uint32_t kSmallestWindowColumns = 80;
// The last block start from which the window may still grow by one block to the right.
constexpr uint32_t kLastWidenableEnd = 2495;

struct LineTiming {
    uint32_t line_clocks;       // clocks per row (the class)
    uint32_t extra_rows;        // rows read besides the ROI's, plus 8 more below
    uint32_t overhead_fast;     // frame overhead at 86.4 MHz
    uint32_t overhead_slow;     // frame overhead at 72 MHz
};

constexpr LineTiming kTimings[] = {
    {52, 4, 682, 682},
    {84, 2, 253, 213},
    {124, 2, 1024, 737},
    {132, 2, 1024, 737},
    {165, 2, 860, 725},
};

// Here cols counts output columns, after division by the scale factor. Binning matters only up to
// 768 columns: 768 columns take 84 clocks per row unbinned and 52 with binning 2.
const LineTiming& timing_for(uint32_t cols, uint32_t binning)
{
    uint32_t line_clocks = 165;
    if (cols <= 768)
        line_clocks = binning >= 2 ? 52 : 84;
    else if (cols <= 1280)
        line_clocks = 84;
    else if (cols <= 1920)
        line_clocks = 124;
    else if (cols <= 2048)
        line_clocks = 132;
    for (const LineTiming& timing : kTimings) {
        if (timing.line_clocks == line_clocks)
            return timing;
    }
    // A width class added above needs its own row in kTimings, or it ends up with the 165-clock
    // timing.
    return kTimings[std::size(kTimings) - 1];
}

}  // namespace

uint32_t kxSensorLince5M::max_frame_rate(const QRect& roi, uint32_t) const
{
    const uint32_t rate = lince_max_frame_rate(static_cast<uint16_t>(roi.left()), static_cast<uint16_t>(roi.top()),
                                               static_cast<uint16_t>(roi.width()),
                                               static_cast<uint16_t>(roi.height()), options);
    return std::min(max_fps, rate);
}

QRect kxSensorLince5M::get_max_roi(uint32_t) const
{
    return QRect(0, 0, std::min(array_width, max_width), std::min(array_height, max_height));
}

bool kxSensorLince5M::has_video_trigger() const
{
    // Versions start as 0.0.0, so this stays false until both registers have been read.
    return version_e950 >= QVersionNumber(1, 0, 5) && version_c7cc >= QVersionNumber(1, 0, 3);
}

uint32_t kxSensorLince5M::scale_factor(uint32_t options)
{
    const uint32_t factor = ((options >> 8) & 0xFF) * (options & 0xFF);
    // One zero byte makes the product 0: 0x0002 therefore gives 1, while 0x0102 gives 2.
    return factor == 0 ? 1 : factor;
}

kxSensorLince5M::ColumnWindow kxSensorLince5M::column_window(uint32_t x, uint32_t width, uint32_t factor)
{
    ColumnWindow window{x / kBlockColumns * kBlockColumns,
                        (x + width + kBlockColumns - 1) / kBlockColumns * kBlockColumns};
    const uint32_t smallest = kSmallestWindowColumns * factor;
    // Grows to the left first, and to the right only if still too narrow. For x 640, width 16 and
    // factor 2 the blocks span 640 to 704; 160 columns are needed, so the start moves to 576 and
    // then the end to 768.
    if (window.end - window.start < smallest && window.start >= kBlockColumns)
        window.start -= kBlockColumns;
    if (window.end - window.start < smallest && window.end <= kLastWidenableEnd)
        window.end += kBlockColumns;
    return window;
}

uint32_t kxSensorLince5M::lince_max_frame_rate(uint16_t x, [[maybe_unused]] uint16_t y, uint16_t width,
                                               uint16_t height, uint32_t options)
{
    // The rows read do not depend on where the ROI starts vertically, so y plays no part.
    const uint32_t factor = scale_factor(options);
    // Output pixels to array pixels (16-bit, as the camera computes them).
    uint32_t array_x = static_cast<uint16_t>(x * factor);
    const uint32_t array_w = std::min<uint32_t>(static_cast<uint16_t>(width * factor), array_width);
    const uint32_t array_h = std::min<uint32_t>(static_cast<uint16_t>(height * factor), array_height);
    // Moves an ROI that overhangs the right edge back inside: x 2000 with width 1000 starts at
    // 1560. The width was clamped before, so the subtraction cannot go below zero.
    if (array_x + array_w > array_width)
        array_x = array_width - array_w;

    const ColumnWindow window = column_window(array_x, array_w, factor);
    const uint32_t cols = (window.end - window.start) / factor;
    const uint32_t rows = array_h / factor;

    const LineTiming& timing = timing_for(cols, options & 0xFF);
    const bool slow_clock = (options & option_slow_clock) != 0;
    const uint32_t clock_hz = slow_clock ? 72'000'000u : 86'400'000u;
    const uint32_t overhead = slow_clock ? timing.overhead_slow : timing.overhead_fast;
    // Full array, options 0: 86,400,000 / (860 + 165 * (2048 + 2 + 8)) = 253 frames per second,
    // rounded down.
    return clock_hz / (overhead + timing.line_clocks * (rows + timing.extra_rows + 8));
}

}  // namespace KX_SENSOR
