/*
 * Converts capture-record values to text and parses some of those texts back. Each direction is a
 * pure function: no state is kept, so calls may come in any order. The parsers share one path:
 * split cuts the text at a separator, the count of parts is checked, and number parts go through
 * parseUnsigned, which accepts a part only as a whole. Malformed text yields nullopt, except for
 * the sensor options, which fall back to 1, and the sensor type, which takes whatever bytes are
 * there. Formatter and parser of one value must change together, since gains and matrices are
 * expected to survive the round trip.
 */
#include "metadata_values.h"

#include "pm_metadata.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace TVK_METADATA {

namespace {

// Empty parts are kept, so the result has at least one element ("" gives one empty part, "1."
// gives "1" and ""), and callers may read parts[0] unchecked. The parts are views into text and
// live only as long as its characters do.
std::vector<std::string_view> split(std::string_view text, char sep)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto pos = text.find(sep, start);
        parts.push_back(text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos)
            return parts;
        start = pos + 1;
    }
}

// Succeeds only if from_chars consumes every character and the value fits T; blanks, a leading "+"
// and trailing letters fail. The sign rule follows T: uint32_t rejects "-1", while int, as
// matrixFromText uses it, accepts "-4096".
template <typename T>
std::optional<T> parseUnsigned(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, hence the casts to
               // unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string timeStampText(uint32_t seconds, uint32_t nanoseconds, bool* out_of_range)
{
    const bool outside = nanoseconds >= 1'000'000'000u;
    if (out_of_range)
        *out_of_range = outside;
    // 64 bits leave room for the carry: 0xFFFFFFFF seconds plus one would wrap to 0 in 32 bits.
    uint64_t s = seconds;
    // Adding 500 rounds to the nearest microsecond: 999,999,499 ns gives 999,999 and 999,999,500
    // ns gives 1,000,000, which the next two lines turn into one second and 0.
    uint64_t us = outside ? 0 : (uint64_t(nanoseconds) + 500) / 1000;
    s += us / 1'000'000;
    us %= 1'000'000;
    const uint64_t years = s / kSecondsPerYear;
    // Days count from 1. For 90061 s the day is 90061 / 86400 + 1 = 2, and the 3661 s left over
    // print as 01:01:01.
    const uint64_t day = (s % kSecondsPerYear) / kSecondsPerDay + 1;
    const uint64_t rest = s % kSecondsPerDay;
    return fmt::format("{:02}:{:03}:{:02}:{:02}:{:02}.{:06}", years, day, rest / 3600, (rest / 60) % 60,
                       rest % 60, us);
}

std::optional<TimeStamp> timeStampFromText(std::string_view text)
{
    const auto parts = split(text, ':');
    if (parts.size() != 5)
        return std::nullopt;
    const auto years = parseUnsigned<uint32_t>(parts[0]);
    const auto day = parseUnsigned<uint32_t>(parts[1]);
    const auto hours = parseUnsigned<uint32_t>(parts[2]);
    const auto minutes = parseUnsigned<uint32_t>(parts[3]);
    const auto secParts = split(parts[4], '.');
    if (secParts.size() > 2)
        return std::nullopt;
    const auto secs = parseUnsigned<uint32_t>(secParts[0]);
    // The optionals are tested before they are dereferenced, and day >= 1 keeps *day - 1 below
    // from wrapping.
    if (!years || !day || !hours || !minutes || !secs || *years > 1000 || *day < 1 || *day > 365 || *hours > 23
        || *minutes > 59 || *secs > 59)
        return std::nullopt;
    uint32_t micro = 0;
    if (secParts.size() == 2) {
        const std::string_view frac = secParts[1];
        // Nine digits at most fit uint32_t. The parse here only proves that all characters are
        // digits, which the dereference after padding relies on.
        if (frac.empty() || frac.size() > 9 || !parseUnsigned<uint32_t>(frac))
            return std::nullopt;
        // Scale the fraction to microseconds whatever its number of digits.
        std::string digits(frac.substr(0, 6));
        // "5" becomes "500000" and "0005" becomes "000500"; digits after the sixth are cut off,
        // not rounded.
        digits.resize(6, '0');
        micro = *parseUnsigned<uint32_t>(digits);
    }
    TimeStamp ts;
    // Widened before multiplying, since 1000 years of seconds exceed 32 bits.
    ts.seconds = uint64_t(*years) * kSecondsPerYear + uint64_t(*day - 1) * kSecondsPerDay + uint64_t(*hours) * 3600
        + uint64_t(*minutes) * 60 + *secs;
    ts.microseconds = micro;
    return ts;
}

std::string gainText(uint32_t gain)
{
    const unsigned whole = gain >> 8;
    // Goes through ten-thousandths to round: low byte 1 gives 10000 >> 8 = 39, then (39 + 5) / 10
    // = 4. Low byte 255 gives 996, so no carry into the whole part arises, and 0 results only from
    // a low byte of 0.
    const unsigned thousandths = ((((gain & 0xFFu) * 10000u) >> 8) + 5u) / 10u;
    // Thousandths are written with three digits so that the text reads back as the same value
    // (1.004 must not become "1.4"); a whole number keeps its single "0".
    if (thousandths == 0)
        return fmt::format("{}.0", whole);
    return fmt::format("{}.{:03}", whole, thousandths);
}

std::optional<uint16_t> gainFromText(std::string_view text)
{
    const auto parts = split(text, '.');
    if (parts.size() > 2)
        return std::nullopt;
    const auto whole = parseUnsigned<uint32_t>(parts[0]);
    if (!whole || *whole > 255)
        return std::nullopt;
    double fraction = 0.0;
    if (parts.size() == 2) {
        const std::string_view frac = parts[1];
        if (frac.empty() || frac.size() > 9 || !parseUnsigned<uint32_t>(frac))
            return std::nullopt;
        // One division by ten per digit keeps leading zeros significant: "004" is 4 / 1000.
        fraction = double(*parseUnsigned<uint32_t>(frac));
        for (std::size_t i = 0; i < frac.size(); ++i)
            fraction /= 10.0;
    }
    // A thousandth is about a quarter of a 1/256 step, so rounding recovers the stored gain: 1.004
    // * 256 = 257.024 gives 257. "255.999" rounds to 65536, which the clamp brings back to 65535.
    const long value = std::lround((double(*whole) + fraction) * 256.0);
    return static_cast<uint16_t>(std::clamp(value, 0L, 0xFFFFL));
}

std::string sensorOptionsText(uint8_t binning, uint8_t subsampling)
{
    return fmt::format("bin{}x:subs{}x", binning, subsampling);
}

SensorOptions sensorOptionsFromText(std::string_view text)
{
    SensorOptions options;
    const auto parts = split(text, ':');
    if (parts.size() != 2)
        return options;
    // The halves are judged independently: "bin3x:subs2x" leaves binning at its default of 1 and
    // still sets subsampling to 2.
    if (equalsNoCase(parts[0], "bin2x"))
        options.binning = 2;
    else if (equalsNoCase(parts[0], "bin4x"))
        options.binning = 4;
    if (equalsNoCase(parts[1], "subs2x"))
        options.subsampling = 2;
    else if (equalsNoCase(parts[1], "subs4x"))
        options.subsampling = 4;
    return options;
}

std::string triggerSettingText(uint8_t trigger_percent, uint32_t trigger_frames)
{
    if (trigger_percent <= 100)
        return fmt::format("{}%", trigger_percent);
    return fmt::format("{}", trigger_frames);
}

std::string matrixText(const uint32_t slots[3])
{
    return fmt::format("[{},{},{}]", slotValue(slots[0]), slotValue(slots[1]), slotValue(slots[2]));
}

std::optional<std::array<int, 3>> matrixFromText(std::string_view text)
{
    // The size test comes first because front() and back() are undefined on an empty view.
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    const auto parts = split(text.substr(1, text.size() - 2), ',');
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view part = parts[i];
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        // Signed parse, limited only by the range of int and not by the 16 bits of a slot.
        const auto value = parseUnsigned<int>(part);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return values;
}

std::string offsetText(uint32_t slot)
{
    return fmt::format("{}", slotValue(slot));
}

uint32_t sensorTypeFromText(std::string_view text)
{
    uint32_t code = 0;
    // Byte i goes to bits 8*i, so "AB" gives 0x4241. The unsigned char cast stops a byte above
    // 0x7F from sign-extending over the other bytes.
    for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
        code |= uint32_t(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}

std::string macText(const uint8_t mac[6])
{
    return fmt::format("{:02x}:{:02x}:{:02x}:{:02x}:{:02x}:{:02x}", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

std::string fpgaRevText(uint32_t fpga_rev)
{
    return fmt::format("0x{:08x}", fpga_rev);
}

std::string multiSlopeText(const uint8_t multi_slope[2])
{
    return fmt::format("{}:{}", multi_slope[0], multi_slope[1]);
}

} // namespace TVK_METADATA
