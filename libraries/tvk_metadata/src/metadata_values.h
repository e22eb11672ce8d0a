#pragma once
// Value formats of the metadata text: the pure formatters that writers call and the parsers that
// readers call. No Qt, no I/O.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct pm_metadata_type;

namespace TVK_METADATA {

// Time codes: whole seconds since 2000 in 365-day years.
constexpr uint32_t kSecondsPerYear = 31'536'000;
constexpr uint32_t kSecondsPerDay = 86'400;

// "YY:DDD:hh:mm:ss.uuuuuu" of a time code and its nanoseconds (rounded to microseconds; a round-up
// to a whole second carries into the seconds). Nanoseconds of 10^9 or more are outside the record's
// range: the fraction is written as .000000 and *out_of_range is set so that the caller can warn.
std::string timeStampText(uint32_t seconds, uint32_t nanoseconds, bool* out_of_range = nullptr);

struct TimeStamp {
    uint64_t seconds = 0;      // time code, whole seconds
    uint32_t microseconds = 0; // 0..999999
};
// The text back into a time code; none for text that is not "YY:DDD:hh:mm:ss[.fraction]" with
// day 1..365, hours < 24, minutes and seconds < 60.
std::optional<TimeStamp> timeStampFromText(std::string_view text);

// An unsigned 8.8 fixed-point gain as "whole.thousandths" (256 -> "1.0", 384 -> "1.500"). Takes 32
// bits: the display gains handed to the metadata text are 32-bit 8.8 values.
std::string gainText(uint32_t gain);
// "1.500" back into 8.8 fixed point (rounded); none for text that is not a non-negative decimal
// below 256.
std::optional<uint16_t> gainFromText(std::string_view text);

// "bin%ux:subs%ux"
std::string sensorOptionsText(uint8_t binning, uint8_t subsampling);
struct SensorOptions {
    uint8_t binning = 1;
    uint8_t subsampling = 1;
};
// Split at ":" into exactly two parts; "bin2x"/"bin4x" and "subs2x"/"subs4x" (any letter case) give
// 2 and 4, anything else 1; text without exactly two parts gives 1 and 1.
SensorOptions sensorOptionsFromText(std::string_view text);

// "50%" while trigger_percent is 100 or less, else trigger_frames as a number.
std::string triggerSettingText(uint8_t trigger_percent, uint32_t trigger_frames);

// "[a,b,c]" of three slots (low halves sign-extended).
std::string matrixText(const uint32_t slots[3]);
// "[a,b,c]" back into three signed values (blanks allowed around them); none for anything else.
std::optional<std::array<int, 3>> matrixFromText(std::string_view text);
// A colour-offset or balance slot as "%d" of its sign-extended low half.
std::string offsetText(uint32_t slot);
// The first four bytes of the sensor_type text as a little-endian code (shorter text padded with
// zeros): the storage order that sensorTypeText writes.
uint32_t sensorTypeFromText(std::string_view text);

std::string macText(const uint8_t mac[6]);
std::string fpgaRevText(uint32_t fpga_rev);
std::string multiSlopeText(const uint8_t multi_slope[2]);

} // namespace TVK_METADATA
