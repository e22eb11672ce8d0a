/*
 * Checks the value formatters and parsers against fixed texts, boundary values and malformed
 * input. Gains, time stamps and matrices are also parsed back from text. Each test is
 * self-contained and calls the functions directly, so no fixture or order of tests is involved.
 * Loops over cases print the failing input with the message.
 */
#include "metadata_values.h"

#include <gtest/gtest.h>

using namespace TVK_METADATA;

// The loop covers all 65536 gains; its counter is 32 bits wide because a uint16_t could never
// exceed 0xFFFF and the loop would not end.
TEST(MetadataValues, Gains)
{
    EXPECT_EQ(gainText(256), "1.0");
    EXPECT_EQ(gainText(384), "1.500");
    EXPECT_EQ(gainText(257), "1.004"); // not "1.4"
    EXPECT_EQ(gainText(0), "0.0");
    // 0x10080 is 256 * 256 + 128, hence 256 and a half: more than gainFromText accepts, so this
    // value is only formatted.
    EXPECT_EQ(gainText(0x10080u), "256.500"); // 32-bit display gains keep their whole part
    // Every gain reads back as itself.
    for (uint32_t g = 0; g <= 0xFFFF; ++g)
        ASSERT_EQ(gainFromText(gainText(uint16_t(g))), uint16_t(g)) << g;
    // Covers an empty fraction, a third part, a sign, a whole part above 255 and trailing letters.
    for (const char* bad : {"", "x", "1.", "1.2.3", "-1.0", "256.0", "1.5x"})
        EXPECT_FALSE(gainFromText(bad)) << bad;
}

TEST(MetadataValues, TimeStamps)
{
    // 90061 is 86400 + 3600 + 60 + 1: one full day, so day 2, at 01:01:01.
    EXPECT_EQ(timeStampText(90061, 500000), "00:002:01:01:01.000500");
    EXPECT_EQ(timeStampText(0, 0), "00:001:00:00:00.000000");
    // Rounding up to a whole second carries into the seconds instead of printing 7 digits.
    EXPECT_EQ(timeStampText(59, 999'999'999), "00:001:00:01:00.000000");
    // The carry makes 2^32 seconds, which is 136 years of 365 days, 70 days and 23296 s; a 32-bit
    // sum would print year 00.
    EXPECT_EQ(timeStampText(0xFFFFFFFFu, 999'999'999), "136:071:06:28:16.000000");
    // Nanoseconds of a whole second or more are outside the record's range: no fraction, flagged.
    bool outside = false;
    EXPECT_EQ(timeStampText(59, 1'000'000'000u, &outside), "00:001:00:00:59.000000");
    EXPECT_TRUE(outside);
    EXPECT_EQ(timeStampText(59, 0xFFFFFFFFu, &outside), "00:001:00:00:59.000000");
    EXPECT_TRUE(outside);
    // The largest nanosecond value that still rounds down. The flag is true from the call before,
    // so the next check also proves that it gets cleared.
    EXPECT_EQ(timeStampText(59, 999'999'499, &outside), "00:001:00:00:59.999999");
    EXPECT_FALSE(outside);

    const auto ts = timeStampFromText("00:002:01:01:01.000500");
    // ASSERT rather than EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->seconds, 90061u);
    EXPECT_EQ(ts->microseconds, 500u);
    const auto coarse = timeStampFromText("01:365:23:59:59.5");
    ASSERT_TRUE(coarse);
    // One full year plus 364 full days, as day 365 itself has not ended, plus 23:59:59.
    EXPECT_EQ(coarse->seconds, 31'536'000u + 364u * 86'400u + 86'399u);
    EXPECT_EQ(coarse->microseconds, 500000u);
    // Each entry breaks one rule, mostly just past a limit: day 0 and 366, hour 24, minute 60,
    // second 60, then a non-digit, a missing part and bad fractions.
    for (const char* bad : {"", "00:000:00:00:00", "00:366:00:00:00", "00:001:24:00:00", "00:001:00:60:00",
                            "00:001:00:00:60", "a:001:00:00:00", "00:001:00:00", "00:001:00:00:00.x",
                            "00:001:00:00:00.1.2"})
        EXPECT_FALSE(timeStampFromText(bad)) << bad;
}

TEST(MetadataValues, SensorOptions)
{
    EXPECT_EQ(sensorOptionsText(2, 1), "bin2x:subs1x");
    struct Case {
        const char* text;
        uint8_t binning, subsampling;
    };
    // One part or three parts give 1 and 1 even if "bin2x" itself is valid; letter case does not
    // matter.
    for (const Case& c : {Case{"bin2x:subs1x", 2, 1}, Case{"BIN4X:Subs2x", 4, 2}, Case{"bin2x", 1, 1},
                          Case{"bin2x:subs4x:x", 1, 1}, Case{"bin3x:subs3x", 1, 1}, Case{"", 1, 1}}) {
        const auto o = sensorOptionsFromText(c.text);
        EXPECT_EQ(o.binning, c.binning) << c.text;
        EXPECT_EQ(o.subsampling, c.subsampling) << c.text;
    }
}

TEST(MetadataValues, SmallFormats)
{
    EXPECT_EQ(triggerSettingText(50, 0), "50%");
    // At exactly 100 the percentage still wins and the 7 frames are ignored; 127 switches to the
    // frame count.
    EXPECT_EQ(triggerSettingText(100, 7), "100%");
    EXPECT_EQ(triggerSettingText(127, 200), "200");
    // The high half 0xFFFF must not affect the first value, and 0xF000 reads as 61440 - 65536 =
    // -4096.
    const uint32_t matrix[3] = {0xFFFF1000u, 0x0000F000u, 7};
    EXPECT_EQ(matrixText(matrix), "[4096,-4096,7]");
    const uint8_t mac[6] = {0x02, 0x53, 0x56, 0x00, 0x00, 0x0b};
    EXPECT_EQ(macText(mac), "02:53:56:00:00:0b");
    EXPECT_EQ(fpgaRevText(0x1234), "0x00001234");
    const uint8_t slope[2] = {3, 9};
    EXPECT_EQ(multiSlopeText(slope), "3:9");
}

TEST(MetadataValues, MatrixOffsetAndSensorTypeRoundTrip)
{
    // The high halves differ on purpose: they are dropped when formatting, so the text carries
    // only the signed low halves.
    const uint32_t slots[3] = { 0x00001000u, 0xABCDF000u, 0x0000FFFFu };
    const std::string text = matrixText(slots);
    EXPECT_EQ(text, "[4096,-4096,-1]");
    const auto back = matrixFromText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], 4096);
    EXPECT_EQ((*back)[1], -4096);
    EXPECT_EQ((*back)[2], -1);
    EXPECT_TRUE(matrixFromText("[ 1, 2 ,3 ]"));
    // Wrong counts, missing brackets and a non-number; "[]" splits into a single empty part.
    for (const char* bad : { "", "[]", "[1,2]", "[1,2,3,4]", "1,2,3", "[1,x,3]", "[1,2,3" })
        EXPECT_FALSE(matrixFromText(bad)) << bad;
    EXPECT_EQ(offsetText(0x1234FF00u), "-256");
    // Only four characters fit, so the "K" is dropped; the first character lands in the lowest
    // byte.
    EXPECT_EQ(sensorTypeFromText("CMV2K"), uint32_t('C') | uint32_t('M') << 8 | uint32_t('V') << 16 | uint32_t('2') << 24);
    EXPECT_EQ(sensorTypeFromText("AB"), uint32_t('A') | uint32_t('B') << 8);
    EXPECT_EQ(sensorTypeFromText(""), 0u);
}
