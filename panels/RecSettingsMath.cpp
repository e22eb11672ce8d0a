/*
 * Does the arithmetic behind the recording settings: regions of a given shape, the largest region
 * that reaches a rate, exposure limits, shutter angle and data rate, and the choice lists with
 * their register values. aspect_length() is the base for shapes; match_aspect() and min_max_roi()
 * both build on it, so its rounding decides which sizes belong to a shape. The functions keep no
 * state, and camera values come in as arguments. Lists are constant tables searched by value,
 * where the first match wins.
 */
#include "RecSettingsMath.h"

#include "ClientMath.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace REC_SETTINGS {

namespace {

int round_up_even(int q)
{
    return (q % 2 != 0) ? q + 1 : q;
}

}  // namespace

// Gives the other side of a region from one side, in whole numbers: the result is worked out in
// tenths, rounded to the nearest unit and then raised to an even number. For 5:4 and a width of
// 1001, (8008 + 5) / 10 is 801, which becomes 802.
int aspect_length(bool height_from_width, int length, int aspect, CustomAspect custom)
{
    const int64_t l = length;
    int64_t q = 0;
    switch (aspect) {
    case ASPECT_1X1:
        q = l;
        break;
    case ASPECT_4X3:
        q = height_from_width ? (l * 30 / 4 + 5) / 10 : (l * 40 / 3 + 5) / 10;
        break;
    case ASPECT_5X4:
        q = height_from_width ? (l * 8 + 5) / 10 : (l * 50 / 4 + 5) / 10;
        break;
    case ASPECT_16X9:
        q = height_from_width ? (l * 90 / 16 + 5) / 10 : (l * 160 / 9 + 5) / 10;
        break;
    default: {
        // Unsigned, as the shape is kept; no shape gives 0 rather than a division by zero.
        const uint64_t numerator = height_from_width ? custom.height : custom.width;
        const uint64_t divisor = height_from_width ? custom.width : custom.height;
        if (divisor == 0 || length < 0)
            return 0;
        // A custom shape of 3 by 2 with width 1000 gives 20000 / 3 = 6666 tenths, rounded to 667
        // and raised to 668.
        q = static_cast<int64_t>((static_cast<uint64_t>(length) * numerator * 10 / divisor + 5) / 10);
        break;
    }
    }
    // The upper bound leaves room for the step to even: INT32_MAX is odd, and adding one to it
    // would overflow.
    return round_up_even(static_cast<int>(std::clamp<int64_t>(q, INT32_MIN + 1, INT32_MAX - 1)));
}

// Compares heights and not ratios, so a size that aspect_length() rounded is still recognised:
// 1366 by 768 counts as 16:9. The height must match exactly.
int match_aspect(int width, int height)
{
    if (height == round_up_even(width))
        return ASPECT_1X1;
    for (const int aspect : { ASPECT_4X3, ASPECT_5X4, ASPECT_16X9 }) {
        if (height == aspect_length(true, width, aspect))
            return aspect;
    }
    return ASPECT_CUSTOM;
}

RoiRanges min_max_roi(int aspect, int max_width, int max_height, int min_width, int min_height, CustomAspect custom)
{
    if (aspect == ASPECT_CUSTOM)
        return { { min_width, max_width }, { min_height, max_height } };
    // The largest region starts at full width and is cut to the height available: 4:3 within 1920
    // by 1080 asks for height 1440, is cut to 1080 and gets width 1440.
    const int ha = aspect_length(true, max_width, aspect, custom);
    int top_height = std::min(ha, max_height);
    int top_width = aspect_length(false, top_height, aspect, custom);
    // Rounding can carry the derived width past the maximum; the full width with its own height is
    // used then.
    if (max_width < top_width) {
        top_height = ha;
        top_width = max_width;
    }
    // The smallest region mirrors this from below: 16:9 with minimums of 64 by 64 gives height 36,
    // raised to 64, and so width 114.
    const int hb = aspect_length(true, min_width, aspect, custom);
    int bottom_height = std::max(min_height, hb);
    int bottom_width = aspect_length(false, bottom_height, aspect, custom);
    if (bottom_width < min_width) {
        bottom_height = hb;
        bottom_width = min_width;
    }
    return { { bottom_width, top_width }, { bottom_height, top_height } };
}

double aspect_ratio(int aspect, CustomAspect custom)
{
    switch (aspect) {
    case ASPECT_1X1:
        return 1.0;
    case ASPECT_4X3:
        return 4.0 / 3.0;
    case ASPECT_5X4:
        return 1.25;
    case ASPECT_16X9:
        return 16.0 / 9.0;
    default:
        // A shape without height gives 0, a ratio that auto_max_roi() refuses.
        return custom.height == 0 ? 0.0 : static_cast<double>(custom.width) / custom.height;
    }
}

std::optional<AutoRoi> auto_max_roi(const AutoRoiInput& in)
{
    // Written as a negated comparison so that NaN is refused too. A step of 0 would divide by zero
    // and keep the loops from advancing.
    if (!in.max_rate || !(in.ratio > 0.0) || in.x_step <= 0 || in.y_step <= 0)
        return std::nullopt;
    const int half_w = static_cast<int>(in.max_width >> 1);
    const int half_h = static_cast<int>(in.max_height >> 1);
    // A quarter of the free length, on the step; never negative.
    const auto quarter = [](int half, int length, int step) { return std::max(0, (half - (length >> 1)) >> 1) / step * step; };
    std::optional<AutoRoi> found;
    if (in.landscape) {
        // Goes from the widest region down and takes the first that reaches the rate, so the
        // result is the widest on the steps tried. The height is rounded up, then cut to its step:
        // width 1000 at ratio 1.5 gives 667, and 664 with a step of 8.
        for (int m = in.width.max; m >= in.width.min && m > 0; m -= in.x_step) {
            const int h = static_cast<int>(std::ceil(m / in.ratio)) / in.y_step * in.y_step;
            const int x = quarter(half_w, m, in.x_step);
            if (h > 0 && in.max_rate(static_cast<uint32_t>(x), static_cast<uint32_t>(m), static_cast<uint32_t>(h)) >= in.fps) {
                found = AutoRoi { m, h, x, 0 };
                break;
            }
        }
    } else {
        // The same search for upright regions, led by the height, with the width derived from it.
        for (int m = in.height.max; m >= in.height.min && m > 0; m -= in.y_step) {
            const int w = static_cast<int>(std::ceil(in.ratio * m)) / in.x_step * in.x_step;
            const int x = quarter(half_w, w, in.x_step);
            if (w > 0 && in.max_rate(static_cast<uint32_t>(x), static_cast<uint32_t>(w), static_cast<uint32_t>(m)) >= in.fps) {
                found = AutoRoi { w, m, x, 0 };
                break;
            }
        }
    }
    // The vertical offset can wait until a size is found, because max_rate() takes the horizontal
    // offset but not this one.
    if (found)
        found->y = quarter(half_h, found->height, in.y_step);
    return found;
}

uint32_t exposure_maximum(uint32_t longest_exposure, int fps, uint32_t overhead)
{
    // A rate of 0 or less gives 0, which update_exposure_limit() takes as no limit to apply.
    const uint32_t frame_limit
        = fps > 0 ? ClientMath::calc_max_exposure(static_cast<int32_t>(ClientMath::framerate_to_reg(static_cast<float>(fps))), overhead) : 0;
    // A longest exposure not read yet (0) limits nothing.
    return longest_exposure == 0 ? frame_limit : std::min(longest_exposure, frame_limit);
}

double shutter_angle(uint32_t exposure, uint32_t maximum, uint32_t overhead)
{
    // The overhead belongs to the period, so the longest exposure can stay below a full turn: 9000
    // with an overhead of 1000 is 324 degrees. The sum is made in double and cannot wrap.
    const double period = static_cast<double>(maximum) + overhead;
    return period > 0.0 ? exposure / period * 360.0 : 0.0;
}

SessionInfo session_info(uint32_t frames, int fps, uint32_t width, uint32_t height, uint32_t bit_mode)
{
    SessionInfo info;
    info.frames = frames;
    ClientMath::TIME_PARTS parts {};
    ClientMath::frames_to_time(frames, fps > 0 ? static_cast<int32_t>(fps) : 0, &parts);
    info.hours = parts.hours;
    info.minutes = parts.minutes;
    info.seconds = parts.seconds;
    info.msecs = parts.msecs;
    const uint64_t frame_size = width && height ? ClientMath::calc_frame_size(width, height, bit_mode) : 0;
    // Half a million is added to round to the nearest: 1000 frames of 1310720 give 1311. The
    // product is 64 bits wide because fast, large frames exceed 32.
    info.megabytes_per_s = fps > 0 ? (static_cast<uint64_t>(fps) * frame_size + 500'000) / 1'000'000 : 0;
    return info;
}

namespace {

constexpr std::array<Item, 4> ten_bit_items { {
    { QT_TRANSLATE_NOOP("PanelRecSettings", "10 Bits"), 3 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Upper 8 Bits"), 2 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Middle 8 Bits"), 1 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Lower 8 Bits"), 0 },
} };

// Several values stand here twice under different labels, such as 0x23 and 0x10. A search by value
// finds the first, so the order decides which label is shown for a register value.
constexpr std::array<Item, 13> twelve_bit_items { {
    { QT_TRANSLATE_NOOP("PanelRecSettings", "12 Bits [12:1]"), 0x30 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "10 Bits [12:3]"), 0x23 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "10 Bits"), 0x23 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "8 Bits [12:5]"), 0x14 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Upper 8 Bits"), 0x14 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "10 Bits [11:2]"), 0x21 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "8 Bits [11:4]"), 0x13 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "10 Bits [10:1]"), 0x20 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "8 Bits [10:3]"), 0x12 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Middle 8 Bits"), 0x12 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "8 Bits [9:2]"), 0x11 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "8 Bits [8:1]"), 0x10 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Lower 8 Bits"), 0x10 },
} };

constexpr std::array<Item, 6> bin_items { {
    { QT_TRANSLATE_NOOP("PanelRecSettings", "Normal"), 0x101 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "2X Binning"), 0x102 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "4X Binning"), 0x104 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "2X Subsampling"), 0x201 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "4X Subsampling"), 0x401 },
    { QT_TRANSLATE_NOOP("PanelRecSettings", "2X Bin & 2X Sub"), 0x202 },
} };

int index_of(std::span<const Item> items, uint32_t value)
{
    const auto it = std::ranges::find(items, value, &Item::value);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

std::span<const Item> bit_mode_items(uint32_t max_pixel_depth)
{
    if (max_pixel_depth == 10)
        return ten_bit_items;
    if (max_pixel_depth == 12)
        return twelve_bit_items;
    return {};
}

int bit_mode_index(uint32_t max_pixel_depth, uint32_t value)
{
    const auto items = bit_mode_items(max_pixel_depth);
    const int index = index_of(items, value);
    // The values translated below are all on the 12-bit list and are found there directly, so the
    // translation matters for the 10-bit list: 17 becomes 1, the entry "Middle 8 Bits". With an
    // empty list the result stays -1.
    if (index >= 0)
        return index;
    // A 12-bit mode on the 10-bit list.
    switch (value) {
    case 16:
        return index_of(items, 0);
    case 17:
        return index_of(items, 1);
    case 18:
        return index_of(items, 2);
    case 32:
        return index_of(items, 3);
    default:
        return -1;
    }
}

std::span<const Item> bin_sample_items()
{
    return bin_items;
}

int bin_sample_index(uint32_t value)
{
    // The upper 16 bits are not part of the choice: 0x50102 is looked up as 0x102 and gives index
    // 1.
    return index_of(bin_items, value & 0xFFFF);
}

std::optional<uint32_t> fpn_write_value(uint32_t cached_mode, Fpn choice)
{
    // Bit 1 is tested first, so a mode of 5 counts as Sensor. Choosing what is already set gives
    // no value, meaning nothing to write.
    const Fpn current = (cached_mode & 1) ? Fpn::Sensor : (cached_mode & 4) ? Fpn::Pixel : Fpn::Disabled;
    if (choice == current)
        return std::nullopt;
    switch (choice) {
    case Fpn::Sensor:
        return 1u;
    case Fpn::Pixel:
        return 4u;
    default:
        return 0u;
    }
}

Fpn fpn_choice(uint32_t mode)
{
    if (mode & 1)
        return Fpn::Sensor;
    // Bit 0x10 counts as Pixel as well as bit 4, so either one is enough.
    if (mode & (4 | 0x10))
        return Fpn::Pixel;
    return Fpn::Disabled;
}

std::optional<QString> check_value(const QString& field, int value, int min, int max, int step)
{
    // The step is counted from zero and not from min: with a step of 16, 1288 is refused because
    // it leaves 8. A min above max refuses every value.
    const bool on_step = step <= 1 || value % step == 0;
    if (min <= max && value >= min && value <= max && on_step)
        return std::nullopt;
    if (step > 1)
        return QCoreApplication::translate("PanelRecSettings", "%1 %2 is not allowed: the camera takes %3 to %4 in steps of %5.")
            .arg(field).arg(value).arg(min).arg(max).arg(step);
    return QCoreApplication::translate("PanelRecSettings", "%1 %2 is not allowed: the camera takes %3 to %4.")
        .arg(field).arg(value).arg(min).arg(max);
}

}  // namespace REC_SETTINGS
