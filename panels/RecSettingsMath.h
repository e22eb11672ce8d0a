#pragma once

// The recording-settings page's arithmetic and input checks, free of widgets so that tests can
// table them: aspect ratios and the ROI ranges they allow, ROI autoset, the exposure maximum, the
// session figures, the bit-depth, binning and FPN option lists, and the checks a typed value must
// pass before anything is written to the camera.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace REC_SETTINGS {

// Aspect indexes of the page's aspect box.
enum Aspect { ASPECT_CUSTOM = 0, ASPECT_1X1 = 1, ASPECT_4X3 = 2, ASPECT_5X4 = 3, ASPECT_16X9 = 4 };

// The remembered "Custom" shape (0 = none).
struct CustomAspect {
    uint32_t width = 0;
    uint32_t height = 0;
};

// The other side of an ROI for an aspect: the height from a width (height_from_width) or the width
// from a height, rounded up to an even number; 0 for a custom shape without width or height.
int aspect_length(bool height_from_width, int length, int aspect, CustomAspect custom = {});
// The aspect index a width and height satisfy exactly; 0 when none.
int match_aspect(int width, int height);

struct Range {
    int min = 0;
    int max = 0;
    bool operator==(const Range&) const = default;
};

// The width and height ranges an aspect allows between the sensor's smallest and largest ROI.
struct RoiRanges {
    Range width;
    Range height;
};
RoiRanges min_max_roi(int aspect, int max_width, int max_height, int min_width, int min_height,
                      CustomAspect custom = {});

// The width-to-height ratio of an aspect for ROI autoset (custom: its shape, 0 without one).
double aspect_ratio(int aspect, CustomAspect custom);

// ROI autoset: the largest ROI of the aspect's ratio whose highest frame rate reaches fps.
struct AutoRoiInput {
    uint32_t fps = 0;
    double ratio = 1.0;
    bool landscape = true;  // the current width is above the current height
    Range width;            // the width spin box's range
    Range height;
    uint32_t max_width = 0;   // the sensor's largest ROI
    uint32_t max_height = 0;
    int x_step = 4;
    int y_step = 2;
    // The highest frame rate of an ROI of width x height at column x.
    std::function<uint32_t(uint32_t x, uint32_t width, uint32_t height)> max_rate;
};
struct AutoRoi {
    int width = 0;
    int height = 0;
    int x = 0;  // a quarter of the free width, on the step (the page then centres)
    int y = 0;
    bool operator==(const AutoRoi&) const = default;
};
// Nothing when even the smallest size does not reach the rate (the ROI stays as it is).
std::optional<AutoRoi> auto_max_roi(const AutoRoiInput& input);

// The exposure maximum: the camera's longest exposure (0xE838), and no more than the frame time at
// fps less the overhead allows.
uint32_t exposure_maximum(uint32_t longest_exposure, int fps, uint32_t overhead);
// The shutter angle of an exposure against a maximum and the overhead (as read; 0 stays 0).
double shutter_angle(uint32_t exposure, uint32_t maximum, uint32_t overhead);

// The session-information figures.
struct SessionInfo {
    uint32_t frames = 0;
    int hours = 0, minutes = 0, seconds = 0, msecs = 0;
    uint64_t megabytes_per_s = 0;
};
SessionInfo session_info(uint32_t frames, int fps, uint32_t width, uint32_t height, uint32_t bit_mode);

// One item of a combo box: its text and the register value it stands for.
struct Item {
    const char* text;
    uint32_t value;
};
// The bit-mode items for a sensor's largest pixel depth (10 or 12); empty for any other.
std::span<const Item> bit_mode_items(uint32_t max_pixel_depth);
// The index of the item for an arriving bit mode: the first with that value, or for 16, 17, 18 and
// 32 the 10-bit mode they stand for; -1 when none.
int bit_mode_index(uint32_t max_pixel_depth, uint32_t value);
std::span<const Item> bin_sample_items();
int bin_sample_index(uint32_t value);

// The FPN choices of the FPN box.
enum class Fpn { Disabled, Sensor, Pixel };
// The value to write to 0xC028 for a choice, from the cached mode; nothing when the choice is the
// mode already in force.
std::optional<uint32_t> fpn_write_value(uint32_t cached_mode, Fpn choice);
// The choice an arriving 0xC028 value selects.
Fpn fpn_choice(uint32_t mode);

// A typed value against its allowed range and step: nothing when it passes, else the message that
// names the field, the value and the allowed range.
std::optional<QString> check_value(const QString& field, int value, int min, int max, int step);

}  // namespace REC_SETTINGS
