// Camera arithmetic. Every expected number comes from model_oracle.py (integer arithmetic, float32
// rounding through struct, calendar questions through datetime and zoneinfo).
#include "ClientMath.h"
#include "LogCapture.h"
#include "ModelTestSupport.h"

#include <QMap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// With bit 31 set, the low 31 bits are the rate in 1/65536 steps: 0x80018000 holds 0x18000 =
// 98304, and 98304 / 65536 = 1.5. With bit 31 clear, the value is the rate in whole frames per
// second, so 0x3e8 is 1000.
TEST(ClientMathTest, FrameRateRegisterFormat)
{
    struct ToFps {
        uint32_t value;
        float fps;
    };
    // 0xffffffff stands for 0x7fffffff / 65536, just below 32768, which a float can only hold as
    // 32768.
    const ToFps to_fps[] = {
        {0x80018000u, 1.5f},          {0x000003e8u, 1000.0f},         {0x80000001u, 1.52587890625e-05f},
        {0x801df852u, 29.970001220703125f}, {0xffffffffu, 32768.0f}, {0x00000000u, 0.0f},
    };
    for (const ToFps& row : to_fps)
        EXPECT_EQ(ClientMath::reg_to_framerate(static_cast<int32_t>(row.value)), row.fps) << std::hex << row.value;

    struct ToReg {
        float fps;
        uint32_t value;
    };
    // The fraction is cut off, not rounded: 29.97f * 65536 is 1964113.875 and becomes 0x1df851,
    // one step below the value read as 29.97 above. 1000.000001f is already 1000 as a float, so it
    // takes the whole-number form. 100000.25f * 65536 is 0x186a04000, too wide for the register,
    // and only the low 32 bits remain.
    const ToReg to_reg[] = {
        {1.5f, 0x80018000u},  {1000.0f, 0x000003e8u},     {0.5f, 0x80008000u}, {29.97f, 0x801df851u},
        {59.94f, 0x803bf0a3u}, {1000.000001f, 0x000003e8u}, {0.0f, 0x00000000u}, {100000.25f, 0x86a04000u},
    };
    for (const ToReg& row : to_reg)
        EXPECT_EQ(ClientMath::framerate_to_reg(row.fps), row.value) << row.fps;
    // NaN, infinity and negative rates have no register form and give 0, the same value as a rate
    // of 0.
    EXPECT_EQ(ClientMath::framerate_to_reg(std::numeric_limits<float>::quiet_NaN()), 0u);
    EXPECT_EQ(ClientMath::framerate_to_reg(std::numeric_limits<float>::infinity()), 0u);
    EXPECT_EQ(ClientMath::framerate_to_reg(-2.5f), 0u);
}

// The result is the frame period in whole microseconds minus the overhead. An overhead of 0
// behaves like 6: at 30 fps the period is 33333 and the result 33327. An explicit overhead is used
// as given, so 1.5 fps with 10 gives 666666 - 10 = 666656.
TEST(ClientMathTest, LongestExposure)
{
    struct Row {
        uint32_t value, overhead_us, exposure_us;
    };
    // The last three rows must end at 0 instead of wrapping below it. At 1000000 fps the period of
    // 1 is shorter than the overhead, a rate of 0 has no period, and 0x28b0a (166666 fps) leaves 6
    // - 6.
    const Row rows[] = {
        {0x3e8, 0, 994u},     {0x80018000, 10, 666656u}, {0x1e, 0, 33327u}, {0x1d, 6, 34476u},
        {0x801df852, 0, 33360u}, {0xf4240, 6, 0u},       {0x0, 5, 0u},      {0x28b0a, 0, 0u},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClientMath::calc_max_exposure(static_cast<int32_t>(row.value), row.overhead_us), row.exposure_us)
            << std::hex << row.value << " " << row.overhead_us;
    }
    // Only the fixed-point flag is set, so the raw value is not 0 although the rate is. A zero
    // check on the raw value alone would let a division by zero through.
    EXPECT_EQ(ClientMath::calc_max_exposure(static_cast<int32_t>(0x80000000u), 6), 0u) << "a fixed-point rate of 0";
}

// Milliseconds are rounded to the nearest: 7 frames at about 29.97 fps last 233.57 ms and give
// 234. The parts are split from that rounded total, so 666666667 ms becomes 185 h, 11 min, 6 s and
// 667 ms. The largest frame count at 1 fps needs a 64-bit product, and its hours are not folded
// into days.
TEST(ClientMathTest, DurationOfFrames)
{
    struct Row {
        uint32_t frames, value;
        uint64_t ms;
        int32_t hours, minutes, seconds, msecs;
    };
    const Row rows[] = {
        {100u, 0x1e, 3333, 0, 0, 3, 333},
        {1000000u, 0x80018000, 666666667, 185, 11, 6, 667},
        {7u, 0x801df852, 234, 0, 0, 0, 234},
        {0u, 0x1e, 0, 0, 0, 0, 0},
        {4294967295u, 0x1, 4294967295000, 1193046, 28, 15, 0},
        {1u, 0x3, 333, 0, 0, 0, 333},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.frames << " frames at 0x" << std::hex << row.value);
        // Starting at -1 shows that every part is written, even where the expected value is 0.
        ClientMath::TIME_PARTS parts{-1, -1, -1, -1};
        EXPECT_EQ(ClientMath::frames_to_time(row.frames, static_cast<int32_t>(row.value), &parts), row.ms);
        EXPECT_EQ(parts.hours, row.hours);
        EXPECT_EQ(parts.minutes, row.minutes);
        EXPECT_EQ(parts.seconds, row.seconds);
        EXPECT_EQ(parts.msecs, row.msecs);
        EXPECT_EQ(ClientMath::frames_to_time(row.frames, static_cast<int32_t>(row.value), nullptr), row.ms);
    }
    EXPECT_EQ(ClientMath::frames_to_time(100, 0, nullptr), 0u) << "no rate, no duration";
}

// Each row of pixels is padded before it is multiplied by the height. Modes 3, 32 and 35 put 3
// pixels in 4 bytes: 1281 pixels need 427 groups, or 1708 bytes, and 7 rows make 11956. Mode 48
// puts 5 pixels in 8 bytes: 1283 pixels need 257 groups, or 2056 bytes. Modes 8, 16 and 36 use one
// byte per pixel, rounded up to a multiple of 4.
TEST(ClientMathTest, FrameSizeByBitMode)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    struct Row {
        uint32_t w, h, mode, bytes;
    };
    const Row rows[] = {
        {1280, 1024, 8, 1310720u}, {1280, 1024, 3, 1748992u}, {1280, 1024, 48, 2097152u}, {1, 1, 8, 4u},
        {1281, 7, 32, 11956u},     {1281, 7, 35, 11956u},     {1281, 7, 36, 8988u},       {1283, 3, 48, 6168u},
        {0, 5, 8, 0u},             {5, 0, 48, 0u},            {2560, 2048, 16, 5242880u},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ClientMath::calc_frame_size(row.w, row.h, row.mode), row.bytes) << row.w << "x" << row.h << " " << row.mode;
    // An empty dimension yields 0 bytes and leaves a warning that names both sizes.
    EXPECT_TRUE(log.contains(KX_LOG::Level::Warn, QStringLiteral("width: 0 height: 5")));
}

TEST(ClientMathTest, FramesInMemoryBySlotLayout)
{
    struct Row {
        uint64_t bytes;
        uint32_t w, h, mode;
        bool long_record, older;
        uint32_t frames;
    };
    // In the newer layout a slot is the frame plus 64 bytes, here 1310720 + 64 = 1310784. The
    // final slot is rounded up to 1314816, so two frames need 1310784 + 1314816 = 2625600 bytes,
    // exactly the third row. The rows of width 0 leave only the extra bytes: 4096 / 64 = 64 slots,
    // or 4096 / 32 = 128 in the older layout with long_record off.
    const Row rows[] = {
        {100ull, 1280, 1024, 8, false, false, 0u},
        {2621568ull, 1280, 1024, 8, false, false, 1u},  // two slots, but the last needs 4096-byte rounding
        {2625600ull, 1280, 1024, 8, false, false, 2u},
        {8589934592ull, 1280, 1024, 8, false, false, 6553u},
        {8589934592ull, 1280, 1024, 8, false, true, 6553u},
        {8589934592ull, 1280, 1024, 8, true, false, 6553u},
        {8589934592ull, 1280, 1024, 8, true, true, 6528u},
        {104857600ull, 1280, 1024, 8, true, true, 0u},
        {4096ull, 0, 1024, 8, true, true, 1u},
        {4096ull, 0, 1024, 8, true, false, 64u},
        {4096ull, 0, 1024, 8, false, true, 128u},
        {68719476736ull, 2560, 2048, 3, false, false, 9822u},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ClientMath::calc_frames_in_mem(row.bytes, row.w, row.h, row.mode, row.long_record, row.older), row.frames)
            << row.bytes << " bytes " << row.w << "x" << row.h << " mode " << row.mode << " lr " << row.long_record
            << " older " << row.older;
    }
}

TEST(ClientMathTest, TotalFramesReadTheCameraMemoryThroughTheCache)
{
    constexpr uint32_t ip = 0x0B004D0A;
    QMap<uint32_t, uint32_t> cache{{ClientMath::REG_MEM_END, 0x20000000}, {ClientMath::REG_MEM_START, 0},
                                   {ClientMath::REG_BIT_MODE, 8}, {ClientMath::REG_LTR_SECTORS, 16777216}};
    QList<uint32_t> asked_ips;
    // The reader captures the cache by reference, so the later change to REG_MEM_START reaches it
    // without building a new one.
    const ClientMath::RegisterCacheReader reader = [&](uint32_t ip_addr, uint32_t reg) {
        asked_ips.append(ip_addr);
        return cache.value(reg);
    };
    // 0x20000000 16-byte units are 8 GiB; 16777216 sectors too.
    EXPECT_EQ(ClientMath::calc_max_total_frames(reader, ip, 1280, 1024, false, false), 6553u);
    // The two calls give the same counts as the matching 8 GiB rows of the slot test, so the
    // register conversion has to arrive at exactly that size.
    EXPECT_EQ(ClientMath::calc_max_total_frames(reader, ip, 1280, 1024, true, true), 6528u);
    // Compares against a list of the same length filled with ip, so a single read from another
    // address fails.
    EXPECT_EQ(asked_ips, QList<uint32_t>(asked_ips.size(), ip));

    cache[ClientMath::REG_MEM_START] = 0x20000001;  // start above end: no memory, not 2^64 bytes
    EXPECT_EQ(ClientMath::calc_max_total_frames(reader, ip, 1280, 1024, false, false), 0u);

    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    // An empty reader cannot be called. The result is then 1, not 0, together with a logged error.
    EXPECT_EQ(ClientMath::calc_max_total_frames({}, ip, 1280, 1024, false, false), 1u);
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("No comms pointer!")));
}

TEST(ClientMathTest, UnitsAndSessions)
{
    EXPECT_EQ(ClientMath::units16_to_bytes(3), 48u);
    EXPECT_EQ(ClientMath::sectors_to_bytes(3), 1536u);
    // The flag selects rounding up: 33 bytes are 2 whole units plus a remainder, giving 2 or 3. An
    // exact multiple such as 32 must not gain a unit.
    EXPECT_EQ(ClientMath::bytes_to_units16(33, false), 2u);
    EXPECT_EQ(ClientMath::bytes_to_units16(33, true), 3u);
    EXPECT_EQ(ClientMath::bytes_to_units16(32, true), 2u);

    // Counts blocks of 0x1000000, rounded up. 0xFFFFFFFF must give 256, which adding the rounding
    // term in 32 bits would miss by wrapping.
    EXPECT_EQ(ClientMath::calc_session_units(0x1000001), 2u);
    EXPECT_EQ(ClientMath::calc_session_units(0), 0u);
    EXPECT_EQ(ClientMath::calc_session_units(0x1000000), 1u);
    EXPECT_EQ(ClientMath::calc_session_units(0xFFFFFFFF), 256u);
    // Rounds down to a multiple of 4 blocks: 0x3FFFFFF holds 3 whole blocks and gives 0, while
    // 0xFFFFFFFFF holds 4095 and gives 4092. The last argument does not fit in 32 bits.
    EXPECT_EQ(ClientMath::floor_session_units(0x50000000), 80u);
    EXPECT_EQ(ClientMath::floor_session_units(0x3FFFFFF), 0u);
    EXPECT_EQ(ClientMath::floor_session_units(0x4000000), 4u);
    EXPECT_EQ(ClientMath::floor_session_units(0xFFFFFFFFFull), 4092u);

    // 3 of 8 units give 3 blocks of 0x1000000. When the first two arguments are equal, the result
    // is the whole span between the last two instead of 8 blocks.
    EXPECT_EQ(ClientMath::calc_session_mem(3, 8, 0x80000000, 0x1000), 3u << 24);
    EXPECT_EQ(ClientMath::calc_session_mem(8, 8, 0x80000000, 0x1000), 0x80000000u - 0x1000u);
    EXPECT_EQ(ClientMath::calc_pfmd_size(false), 64u);
    EXPECT_EQ(ClientMath::calc_pfmd_size(true), 32u);
}

// Sets TZ for the test's duration.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        // The old value is copied before setenv(), since the pointer from getenv() may no longer
        // be valid once the variable changes.
        if (const char* old = std::getenv("TZ"))
            previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // An unset TZ and an empty one mean different things, so a variable that was absent is
        // removed again and not set to an empty string.
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own time zone state, which has to be reloaded after the variable
        // is restored.
        tzset();
    }
    // A copy would restore TZ a second time, possibly in the middle of another scope.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

// Camera years have 365 days, counted from 2000, and the day of the year is then laid on the real
// calendar. 774144000 s are 8960 days: 24 * 365 = 8760 leaves day 200, which is July 19 in the
// leap year 2024. A leap year therefore ends at December 30.
TEST(ClientMathTest, CameraSecondsToLocalTime)
{
    ScopedTimeZone zone("Europe/Berlin");
    struct Row {
        uint32_t secs;
        int year, mon, mday, hour, min, sec, yday, wday, isdst;
    };
    const Row rows[] = {
        {0u, 2000, 0, 1, 0, 0, 0, 0, 6, 0},
        {2678400u, 2000, 1, 1, 0, 0, 0, 31, 2, 0},         // first day of a month
        {5097600u, 2000, 1, 29, 0, 0, 0, 59, 2, 0},        // leap day
        {31535999u, 2000, 11, 30, 23, 59, 59, 364, 6, 0},  // last camera day of a leap year
        {62989200u, 2001, 11, 31, 1, 0, 0, 364, 1, 0},
        {767450096u, 2024, 4, 2, 12, 34, 56, 122, 4, 1},
        {774144000u, 2024, 6, 19, 0, 0, 0, 200, 5, 1},
        {3153599999u, 2099, 11, 31, 23, 59, 59, 364, 4, 0},
        {3153600000u, 2000, 0, 1, 0, 0, 0, 0, 6, 0},       // from 100 camera years on, years count from 1900
        {4294967295u, 2036, 2, 11, 6, 28, 15, 70, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.secs);
        struct tm out {};
        // The return value is the daylight saving flag, the same one stored in tm_isdst; the null
        // call below shows that it is available without an output struct.
        EXPECT_EQ(ClientMath::camera_time_to_tm(row.secs, &out), row.isdst);
        EXPECT_EQ(out.tm_year + 1900, row.year);
        EXPECT_EQ(out.tm_mon, row.mon);
        EXPECT_EQ(out.tm_mday, row.mday);
        EXPECT_EQ(out.tm_hour, row.hour);
        EXPECT_EQ(out.tm_min, row.min);
        EXPECT_EQ(out.tm_sec, row.sec);
        EXPECT_EQ(out.tm_yday, row.yday);
        EXPECT_EQ(out.tm_wday, row.wday);
        EXPECT_EQ(out.tm_isdst, row.isdst);
        // What callers do next: normalising changes nothing.
        struct tm normalised = out;
        // mktime() shifts the hour when tm_isdst does not fit the date, so an unchanged hour also
        // confirms the flag.
        std::mktime(&normalised);
        EXPECT_EQ(normalised.tm_mon, row.mon);
        EXPECT_EQ(normalised.tm_mday, row.mday);
        EXPECT_EQ(normalised.tm_hour, row.hour);
        EXPECT_EQ(ClientMath::camera_time_to_tm(row.secs, nullptr), row.isdst);
    }
    // Nested inside the Berlin scope and destroyed first, so it restores Berlin before the outer
    // object restores the original zone. The same summer second now has no daylight saving.
    ScopedTimeZone utc("UTC");
    EXPECT_EQ(ClientMath::camera_time_to_tm(774144000u, nullptr), 0);
}

// The text is a two-digit style year, a day of the year counted from 1, then the time. Day 123 of
// 2024 is May 2, and day 0 falls on December 31 of the year before.
TEST(ClientMathTest, CameraTimeTextToDisplayText)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    struct Row {
        const char* camera;
        const char* display;
    };
    // A field that is not a number counts as 0, so "x" means 2000. Text too short to hold a full
    // time is appended whole, as "24:1:5" shows, and text without a colon gives an empty result.
    const Row rows[] = {
        {"24:123:12:34:56.123456", "2024-05-02 12:34:56.123456"},
        {"0:1:00:00:00.000000", "2000-01-01 00:00:00.000000"},
        {"23:365:23:59:59.999999", "2023-12-31 23:59:59.999999"},
        {"24:366:01:02:03.000004", "2024-12-31 01:02:03.000004"},
        {"x:5:10:00:00.000000", "2000-01-05 10:00:00.000000"},
        {"24:0:10:00:00.000000", "2023-12-31 10:00:00.000000"},
        {"24:1:5", "2024-01-01 24:1:5"},
        {"", ""},
        {"123456", ""},
        {"7:", "2006-12-31 7:"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ClientMath::kx_time_to_local(QString::fromLatin1(row.camera)), QString::fromLatin1(row.display))
            << row.camera;
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("Specified time is invalid:")));
    // numbers out of range are an invalid time, not an overflow
    for (const char* text : {"99999999:1:00:00:00.000000", "2147483000:1:00:00:00.000000", "-2147483648:1:00:00:00.000000",
                             "8000:1:00:00:00.000000", "24:2147483647:00:00:00.000000", "24:-2147483648:00:00:00.000000",
                             "99999999999999999999:1:00:00:00.000000", "24:99999999999999999999:00:00:00.000000"}) {
        // Cleared for each text, so a message left by an earlier one cannot satisfy the check.
        log.clear();
        EXPECT_EQ(ClientMath::kx_time_to_local(QString::fromLatin1(text)), QString()) << text;
        EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("Specified time is invalid:"))) << text;
    }
    // The last accepted year, 2000 + 7999 = 9999; 8000 is among the refused texts above.
    EXPECT_EQ(ClientMath::kx_time_to_local(QStringLiteral("7999:1:00:00:00.000000")), QStringLiteral("9999-01-01 00:00:00.000000"));
}

}  // namespace
