/*
 * Turns camera register values into rates, sizes, frame counts, durations and dates, and rates
 * back into register values. Memory sizing is layered: the bytes of one frame come from its bit
 * mode, padding makes them a slot, and the slot divides the memory or medium whose size comes from
 * the register cache. The frame-rate limit for long records reuses the same slot, so capacity and
 * speed agree on what a frame occupies. Products are formed in 64 bits and clamped when they are
 * narrowed. Nothing is remembered between calls, so there is no required order of calls.
 */
#include "ClientMath.h"

#include <QRegularExpression>

#include "Logger.h"
#include "kxSensor.h"

#include <QDate>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Works for any multiple above zero, not just powers of two, and leaves 0 at 0. For example 4097
// with 4096 gives 8192 / 4096 * 4096 = 8192.
constexpr uint64_t round_up(uint64_t value, uint64_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// Clamps where a plain cast would wrap: 2^32 + 5 becomes 4294967295, not 5.
constexpr uint32_t saturate_u32(uint64_t value)
{
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

// Slot of one frame on the long-record medium.
constexpr uint64_t long_record_slot(uint64_t frame_size, bool older_generation)
{
    // A frame of 1,000,000 bytes takes 1,003,520 on the older medium (245 blocks of 4096) and
    // 1,000,064 on the newer. A zero frame size gives a zero slot only for the older generation,
    // which is why callers test the slot before dividing by it.
    return older_generation ? round_up(frame_size, 4096) : round_up(frame_size, 64) + 64;
}

constexpr uint32_t kCameraYearSeconds = 365u * 86'400u;
// The last camera second of the hundredth year: later values count their years from 1900.
constexpr uint32_t kLastSecondOfCentury = 100u * kCameraYearSeconds - 1u;

// Row 1 is for leap years. Entry m holds the days before month m, counted from 0, and entry 12 the
// length of the year.
constexpr int kMonthStart[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

constexpr bool is_leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

float ClientMath::reg_to_framerate(int32_t reg_value)
{
    // Unsigned, so that bit 31 can be tested and masked as a flag. The register 0x801DF851 holds
    // 1964113 / 65536, about 29.97 frames per second.
    const uint32_t bits = static_cast<uint32_t>(reg_value);
    if (bits & FRAMERATE_FIXED_POINT)
        return static_cast<float>(bits & ~FRAMERATE_FIXED_POINT) * (1.0f / 65536.0f);
    // Bit 31 is clear here, so the value cannot be negative.
    return static_cast<float>(reg_value);
}

uint32_t ClientMath::framerate_to_reg(float fps)
{
    // Negative rates have no register form and give 0 too.
    if (!std::isfinite(fps) || fps < 0.0f)
        return 0;
    // Register values have 32 bits; larger rates keep their low bits, as the register would.
    const uint64_t whole = fps < 1.8e19f ? static_cast<uint64_t>(fps) : 0;
    // The whole part is truncated, so only a tiny excess above a whole number is dropped.
    // 29.999998 stays a fraction and goes on to fixed point.
    if (std::fabs(fps - static_cast<float>(whole)) <= 0.00001f)
        return static_cast<uint32_t>(whole);
    // 29.97 becomes 1964113 after truncation, 0x801DF851 with the flag set.
    const double fixed = static_cast<double>(fps) * 65536.0;
    return static_cast<uint32_t>(static_cast<uint64_t>(fixed)) | FRAMERATE_FIXED_POINT;
}

// At 60 frames per second with the default overhead this is 16666.67 - 6, cut to 16660
// microseconds.
uint32_t ClientMath::calc_max_exposure(int32_t reg_value, uint32_t overhead_us)
{
    if (overhead_us == 0)
        overhead_us = 6;
    if (reg_value == 0)
        return 0;
    const float fps = reg_to_framerate(reg_value);
    // The fixed-point register 0x80000000 is not 0 but still means a rate of 0. It must be caught
    // here, before the division.
    if (!(fps > 0.0f))
        return 0;
    const float exposure_us = 1'000'000.0f / fps - static_cast<float>(overhead_us);
    if (!(exposure_us > 0.0f))
        return 0;
    // Converting a float of 2^32 or more to 32 bits is undefined, so clamp first. The smallest
    // fixed-point rate, 1/65536, has a period of 65,536,000,000 microseconds and ends here.
    if (exposure_us >= 4294967296.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(exposure_us);
}

uint64_t ClientMath::frames_to_time(uint32_t frame_count, int32_t reg_value, TIME_PARTS* parts)
{
    const double fps = reg_to_framerate(reg_value);
    uint64_t ms = 0;
    if (fps > 0.0) {
        // The added half makes the later truncation round to the nearest millisecond: 100 frames
        // at 30 per second are 3333.83 here and 3333 in the end.
        const double exact_ms = frame_count * 1000.0 / fps + 0.5;
        ms = exact_ms < 1.8e19 ? static_cast<uint64_t>(exact_ms) : std::numeric_limits<uint64_t>::max();
    }
    if (parts) {
        // 3,723,004 ms splits into 1 h, 2 min, 3 s and 4 ms. Hours are not folded into days, so
        // 90,000,000 ms shows 25 hours.
        const auto total_minutes = static_cast<int32_t>(ms / 60000);
        parts->hours = total_minutes / 60;
        parts->minutes = total_minutes % 60;
        parts->seconds = static_cast<int32_t>((ms / 1000) % 60);
        parts->msecs = static_cast<int32_t>(ms % 1000);
    }
    return ms;
}

uint32_t ClientMath::calc_frame_size(uint32_t width, uint32_t height, uint32_t bit_mode)
{
    if (width == 0 || height == 0) {
        KX_LOG_WARN() << Q_FUNC_INFO << "width:" << width << "height:" << height;
        return 0;
    }
    const uint64_t w = width;
    const uint64_t h = height;
    uint64_t size_bytes = 0;
    // Each row is padded to whole pixel groups before it is multiplied by the height. A width of
    // 1281 in mode 48 needs 257 groups, or 2056 bytes a row.
    if (bit_mode == 48)
        size_bytes = h * ((w + 4) / 5) * 8;  // five pixels in eight bytes
    else if (bit_mode == 3 || (bit_mode >= 32 && bit_mode <= 35))
        size_bytes = h * ((w + 2) / 3) * 4;  // three pixels in four bytes
    else
        size_bytes = h * ((w + 3) / 4) * 4;  // whole words of four pixels
    return saturate_u32(size_bytes);
}

uint32_t ClientMath::calc_frames_in_mem(uint64_t size_bytes, uint32_t width, uint32_t height, uint32_t bit_mode,
                                        bool long_record, bool older_generation)
{
    const uint64_t frame_size = calc_frame_size(width, height, bit_mode);
    if (long_record) {
        const uint64_t slot = long_record_slot(frame_size, older_generation);
        // Reached only for the older generation with a frame of no size; the newer slot is at
        // least 64 bytes.
        if (slot == 0)
            return 1;
        // On the older medium 1000 slots count as 7 runs, or 896 frames, and fewer than 128 slots
        // count as none.
        uint64_t frames = size_bytes / slot;
        if (older_generation)
            frames = frames / 128 * 128;  // the older medium is written in runs of 128 frames
        return saturate_u32(frames);
    }
    if (older_generation)
        return saturate_u32(size_bytes / (round_up(frame_size, 16) + 32));

    const uint64_t slot = round_up(frame_size, 64) + 64;
    const uint64_t frames = size_bytes / slot;
    // Must come before frames - 1 below, which would wrap around for zero frames.
    if (frames == 0)
        return 0;
    // The last frame needs its slot rounded up to 4096 bytes.
    if (size_bytes < (frames - 1) * slot + round_up(slot, 4096))
        return saturate_u32(frames - 1);
    return saturate_u32(frames);
}

uint32_t ClientMath::calc_max_total_frames(const RegisterCacheReader& read_cache, uint32_t ip_addr, uint32_t width,
                                           uint32_t height, bool long_record, bool older_generation)
{
    if (!read_cache) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return 1;
    }
    uint64_t size_bytes = 0;
    if (long_record) {
        size_bytes = sectors_to_bytes(read_cache(ip_addr, REG_LTR_SECTORS));
    } else {
        const uint64_t mem_end = read_cache(ip_addr, REG_MEM_END);
        const uint64_t mem_start = read_cache(ip_addr, REG_MEM_START);
        // An end below the start (registers not read yet, or changing) is no memory at all.
        size_bytes = mem_end > mem_start ? units16_to_bytes(mem_end - mem_start) : 0;
    }
    // A bit mode that is not cached reads as 0 and is sized as whole words of four pixels.
    const uint32_t bit_mode = read_cache(ip_addr, REG_BIT_MODE);
    return calc_frames_in_mem(size_bytes, width, height, bit_mode, long_record, older_generation);
}

uint32_t ClientMath::calc_max_framerate(const kxSensor* sensor, uint32_t x_offset, uint32_t width, uint32_t height,
                                        int bit_mode, bool long_record, uint32_t medium_bytes_per_s,
                                        bool older_generation)
{
    if (!sensor) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Null sensor!?";
        return 0;
    }
    // This QRect constructor takes inclusive corners, hence the - 1: a width of 1280 at column 0
    // ends at column 1279.
    const QRect roi(QPoint(static_cast<int>(x_offset), 0),
                    QPoint(static_cast<int>(x_offset + width) - 1, static_cast<int>(height) - 1));
    const uint32_t fps = sensor->max_frame_rate(&roi, static_cast<uint32_t>(bit_mode));
    if (!long_record)
        return fps;
    const uint64_t slot = long_record_slot(calc_frame_size(width, height, static_cast<uint32_t>(bit_mode)),
                                           older_generation);
    if (slot == 0) {
        KX_LOG_WARN() << Q_FUNC_INFO << "frame_size is 0?!";
        return 1;
    }
    // The medium has to take the padding as well, so its rate is divided by the slot and not by
    // the bare frame. With 300,000,000 bytes per second and a slot of 921,664, the limit is 325.
    return static_cast<uint32_t>(std::min<uint64_t>(fps, medium_bytes_per_s / slot));
}

uint64_t ClientMath::bytes_to_units16(uint64_t bytes, bool round_up_partial)
{
    return bytes / 16 + ((round_up_partial && bytes % 16 != 0) ? 1 : 0);
}

// 16,777,217 units need 2 session units, and 0 needs none. A double holds any 32-bit value
// exactly, so the rounding is reliable.
uint32_t ClientMath::calc_session_units(uint32_t units16)
{
    return static_cast<uint32_t>(std::ceil(static_cast<double>(units16) / 16'777'216.0));
}

// 2^26 units of 16 bytes are 1 GiB, which is four session units: 3.75 GiB gives 3, then 12.
uint64_t ClientMath::floor_session_units(uint64_t units16)
{
    return (units16 >> 26) << 2;
}

// Three length units give 50,331,648. From 256 on the shift passes 32 bits, and the result is
// clamped.
uint32_t ClientMath::calc_session_mem(uint32_t length_units, uint32_t max_units, uint32_t mem_end, uint32_t mem_start)
{
    if (length_units < max_units)
        return saturate_u32(static_cast<uint64_t>(length_units) << 24);
    return mem_end > mem_start ? mem_end - mem_start : 0;
}

int ClientMath::camera_time_to_tm(uint32_t camera_seconds, struct tm* out)
{
    const uint32_t years = camera_seconds / kCameraYearSeconds;
    const uint32_t in_year = camera_seconds % kCameraYearSeconds;
    const int day_of_year = static_cast<int>(in_year / 86'400);
    const uint32_t in_day = in_year % 86'400;

    struct tm broken {};
    // The years count is at most 136 for a 32-bit value, so both branches give a year from 2000 to
    // 2099.
    broken.tm_year = static_cast<int>(years) + (camera_seconds <= kLastSecondOfCentury ? 100 : 0);
    broken.tm_hour = static_cast<int>(in_day / 3600);
    broken.tm_min = static_cast<int>(in_day % 3600 / 60);
    broken.tm_sec = static_cast<int>(in_day % 60);

    // The camera's year has 365 days, so its last day is 31 December only in common years.
    const int(&month_start)[13] = kMonthStart[is_leap_year(broken.tm_year + 1900) ? 1 : 0];
    // Day 59 falls in February in 2000 (59 - 31 + 1 = 29) but is 1 March in 2001. Stopping at
    // month 11 keeps the index inside the table.
    int month = 0;
    while (month < 11 && day_of_year >= month_start[month + 1])
        ++month;
    broken.tm_mon = month;
    broken.tm_mday = day_of_year - month_start[month] + 1;
    broken.tm_yday = day_of_year;
    broken.tm_isdst = -1;  // the zone decides

    // The zone's view of that moment (daylight saving, weekday, and where the C library keeps them,
    // offset and zone name); the date and time fields stay the camera's, even inside a
    // daylight-saving gap, for the caller to normalise.
    struct tm result = broken;
    // mktime rewrites the fields it is given, so it works on a copy. The camera's own fields are
    // then put back, while the weekday and the daylight-saving flag stay as mktime set them.
    std::mktime(&result);
    result.tm_year = broken.tm_year;
    result.tm_mon = broken.tm_mon;
    result.tm_mday = broken.tm_mday;
    result.tm_hour = broken.tm_hour;
    result.tm_min = broken.tm_min;
    result.tm_sec = broken.tm_sec;
    result.tm_yday = broken.tm_yday;
    if (out)
        *out = result;
    return result.tm_isdst;
}

QString ClientMath::kx_time_to_local(const QString& camera_time)
{
    const QStringList parts = camera_time.split(QLatin1Char(':'));
    if (camera_time.isEmpty() || parts.size() < 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Specified time is invalid:" << camera_time;
        return {};
    }
    // A field that is not a number counts as 0; a number out of range makes the text invalid (the
    // year must stay within 1..9999, the day count within as many days).
    constexpr qint64 kMaxDays = 3'660'000;
    // toLongLong fails alike for text and for too many digits; the pattern tells them apart, so
    // "abc" counts as 0 while a 30-digit number makes the time invalid.
    const auto field = [](const QString& text, qint64 low, qint64 high, bool* in_range) -> qint64 {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 10);
        static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
        if (!ok) {
            if (number.match(text).hasMatch())
                *in_range = false; // digits, but beyond 64 bits
            return 0;
        }
        if (value < low || value > high)
            *in_range = false;
        return value;
    };
    bool in_range = true;
    const qint64 years = field(parts.at(0), 1 - 2000, 9999 - 2000, &in_range);
    const qint64 day_of_year = field(parts.at(1), -kMaxDays, kMaxDays, &in_range);
    if (!in_range) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Specified time is invalid:" << camera_time;
        return {};
    }
    // Day 1 is 1 January, so 23:045 gives 1 January 2023 plus 44 days, 14 February. Day 0 gives
    // the last day of the year before.
    const QDate date = QDate(static_cast<int>(2000 + years), 1, 1).addDays(day_of_year - 1);
    const QString date_text = date.toString(Qt::ISODate);
    // Adding days can carry the date past the year 9999, which has no ISO text.
    if (date_text.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Specified time is invalid:" << camera_time;
        return {};
    }
    // The clock is copied as text, not parsed, and relies on hh:mm:ss.ffffff being 15 characters
    // long.
    return date_text + QLatin1Char(' ') + camera_time.right(15);
}
