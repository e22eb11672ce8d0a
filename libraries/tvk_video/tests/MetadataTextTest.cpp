/*
 * Checks the two outputs made from a 648-byte metadata record: a text of tab-indented key=value
 * lines and a 49-byte binary record. Most tests load the same full record from disk, overwrite
 * single fields at their byte offsets and compare one line or number of the result. The golden
 * file fixes the whole text, so a deliberate change of format has to update it along with the
 * single expectations. Refusals return -1 with a log line.
 */
#include "VideoTestSupport.h"
#include "kx_video.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;
using tvk_video_test::Record;

namespace {

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, which the callers catch by checking the
    // size or for emptiness.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

Record FullRecord()
{
    const std::string bytes = ReadFile(SELVANE_METADATA_DATA_DIR "/full_record.pm");
    Record record;
    // EXPECT is used because ASSERT needs a function returning void. The run goes on after a
    // mismatch, so the copy below is limited to the bytes that were read.
    EXPECT_EQ(bytes.size(), 648u);
    std::memcpy(record.bytes.data(), bytes.data(), std::min<size_t>(bytes.size(), 648));
    return record;
}

std::string Text(const Record& record, uint32_t start = 10, uint32_t end = 19, const VIDEO_GAINS* gains = nullptr)
{
    std::string text;
    const int32_t length = KxVideo::CreateMetadataString(text, record.bytes.data(), 648, start, end, gains);
    // The returned length must match the text in every test that goes through this helper.
    EXPECT_EQ(length, static_cast<int32_t>(text.size()));
    return text;
}

std::string Line(const std::string& text, const std::string& key)
{
    // The leading tab and the equals sign make the key match whole, so that asking for "gain"
    // would not find "red_gain". They are also the 2 added to the key length below.
    const size_t at = text.find("\t" + key + "=");
    if (at == std::string::npos)
        return "<missing>";
    const size_t from = at + key.size() + 2;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(MetadataText, GoldenFile)
{
    const std::string golden = ReadFile(SELVANE_METADATA_DATA_DIR "/full_record.txt");
    ASSERT_FALSE(golden.empty());
    LogLines log;
    EXPECT_EQ(Text(FullRecord()), golden);
    EXPECT_EQ(log.text(), "");
}

TEST(MetadataText, ValueCases)
{
    // width is the number of bytes written at offset, 1, 2 or 4, with value cut down to fit.
    struct Case {
        const char* name;
        size_t offset;
        uint32_t value;
        int width;
        const char* key;
        const char* expected;
    };
    // Gains are in 256ths: 384 / 256 prints as 1.500 and 257 / 256 as 1.004, while a whole number
    // keeps a single decimal. The 999999500 nanoseconds round up to a full million microseconds,
    // which moves the seconds from 40 to 41.
    const Case cases[] = {
        {"bit mode 17", 134, 17, 1, "bit_mode", "8:1"},
        {"bit mode 34", 134, 34, 1, "bit_mode", "unknown"},
        {"bit mode 2", 134, 2, 1, "bit_mode", "upper 8"},
        {"bit mode 48", 134, 48, 1, "bit_mode", "11:0"},
        {"trigger 100 %", 314, 100, 1, "trigger_setting", "100%"},
        {"trigger in frames", 314, 101, 1, "trigger_setting", "333"},
        {"ring flag set", 644, 1, 4, "trigger_frame", "100"},
        {"gain 384", 428, 384, 2, "red_gain", "1.500"},
        {"gain 257", 428, 257, 2, "red_gain", "1.004"},
        {"gain 256", 428, 256, 2, "red_gain", "1.0"},
        {"balance 0xFFFFFFFF", 308, 0xFFFFFFFF, 4, "blue_balance", "-1"},
        {"carry into the seconds", 244, 999999500, 4, "time_stamp", "24:315:01:46:41.000000"},
        {"sensor type with a zero byte", 156, 0x00004D59, 4, "sensor_type", "  YM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so no earlier change leaks into the next one.
        Record record = FullRecord();
        if (c.width == 1)
            record.u8(c.offset, static_cast<uint8_t>(c.value));
        else if (c.width == 2)
            record.u16(c.offset, static_cast<uint16_t>(c.value));
        else
            record.u32(c.offset, c.value);
        EXPECT_EQ(Line(Text(record), c.key), c.expected);
    }
    // The largest time code carries into a 33rd bit of seconds.
    Record record = FullRecord();
    // Rounding up gives 2^32 seconds, which is 49710 days and 06:28:16. Years count 365 days here:
    // 136 of them take 49640 days, and the remaining 70 print as day 071 because days start at 1.
    record.u32(240, 0xFFFFFFFF).u32(244, 999999999);
    EXPECT_EQ(Line(Text(record), "time_stamp"), "136:071:06:28:16.000000");
}

TEST(MetadataText, NanosecondsOutOfRange)
{
    Record record = FullRecord();
    // The first value beyond a full second's range. The fraction prints as zero, nothing is
    // carried into the seconds, and the lines after it are still written.
    record.u32(244, 1000000000);
    LogLines log;
    const std::string text = Text(record);
    EXPECT_EQ(Line(text, "time_stamp"), "24:315:01:46:40.000000");
    EXPECT_TRUE(log.has("out of range")) << log.text();
    EXPECT_NE(text.find("\tblue_offset=12\n"), std::string::npos);
}

TEST(MetadataText, GainsFromTheCaller)
{
    // Gains passed in replace those of the record. 300 / 256 is 1.172 after rounding, and 0x10080
    // is 65664, or 256.5 times 256, so gains wider than 16 bits must survive.
    const VIDEO_GAINS gains{512, 300, 0x10080};
    const std::string text = Text(FullRecord(), 10, 19, &gains);
    EXPECT_EQ(Line(text, "red_gain"), "2.0");
    EXPECT_EQ(Line(text, "green_gain"), "1.172");
    EXPECT_EQ(Line(text, "blue_gain"), "256.500");
}

TEST(MetadataText, TextsStayInTheirFields)
{
    Record record = FullRecord();
    // These texts, except the model, fill their fields with no terminating zero, so reading must
    // stop at the field width. Line breaks inside the model become spaces; otherwise its value
    // would split into two lines.
    record.text(352, std::string(64, 'c'), 64).text(0, std::string(32, 'M'), 32).text(32, "line\nend=1\r", 32);
    record.text(112, std::string(16, 'n'), 16).text(80, std::string(32, 's'), 32);
    const std::string text = Text(record);
    EXPECT_EQ(Line(text, "comment"), std::string(64, 'c'));
    EXPECT_EQ(Line(text, "make"), std::string(32, 'M'));
    EXPECT_EQ(Line(text, "model"), "line end=1 ");
    EXPECT_EQ(Line(text, "camera_name"), std::string(16, 'n'));
    EXPECT_EQ(Line(text, "software_version"), std::string(32, 's'));
    EXPECT_EQ(Line(text, "end"), "<missing>");
}

TEST(MetadataText, Refusals)
{
    std::string text = "old";
    Record record = FullRecord();
    {
        LogLines log;
        EXPECT_EQ(KxVideo::CreateMetadataString(text, nullptr, 648, 0, 0, nullptr), -1);
        EXPECT_TRUE(log.has("pm_metadata is required!"));
    }
    // The old text is cleared even when the call is refused.
    EXPECT_TRUE(text.empty());
    LogLines log;
    EXPECT_EQ(KxVideo::CreateMetadataString(text, record.bytes.data(), 647, 0, 0, nullptr), -1);
    EXPECT_TRUE(log.has("pm_metadata is the wrong size!"));
}

struct Xcfg {
    uint8_t zero;
    uint32_t fps, percent, trigger, shutter, frames, format;
};

Xcfg ReadXcfg(const std::vector<uint8_t>& b)
{
    // One byte and six 32-bit values make 25 bytes; the other 24 up to 49 must be zero.
    EXPECT_EQ(b.size(), 49u);
    EXPECT_TRUE(std::all_of(b.begin() + 25, b.end(), [](uint8_t x) { return x == 0; }));
    using tvk_video_test::Le32;
    return Xcfg{b[0], Le32(b, 1), Le32(b, 5), Le32(b, 9), Le32(b, 13), Le32(b, 17), Le32(b, 21)};
}

TEST(XcfgRecord, RingExampleAndZeroFrames)
{
    Record record = FullRecord();
    // Starts with three bytes of 7, so leftovers or appending would show in the size and the zero
    // checks.
    auto out = std::make_unique<std::vector<uint8_t>>(3, 7);
    ASSERT_EQ(KxVideo::CreateX_CFG_MetadataString(out, record.bytes.data(), 648, 0, 0), 49);
    Xcfg x = ReadXcfg(*out);
    EXPECT_EQ(x.zero, 0);
    EXPECT_EQ(x.fps, 2000u);
    EXPECT_EQ(x.trigger, 201u);
    // The trigger as a share of the frames, rounded down: 201 * 100 / 1000 is 20.
    EXPECT_EQ(x.percent, 20u);
    EXPECT_EQ(x.shutter, 250000u);
    EXPECT_EQ(x.frames, 1000u);
    EXPECT_EQ(x.format, 17u);

    // A frame count of 0 is logged and taken as 1, which also keeps the percentage defined:
    // trigger 5 of 1 frame gives 500.
    record.u32(224, 0).u32(644, 1).u32(236, 4);
    LogLines log;
    ASSERT_EQ(KxVideo::CreateX_CFG_MetadataString(out, record.bytes.data(), 648, 0, 0), 49);
    EXPECT_TRUE(log.has("Metadata frame count = 0?!."));
    x = ReadXcfg(*out);
    EXPECT_EQ(x.frames, 1u);
    EXPECT_EQ(x.trigger, 5u);
    EXPECT_EQ(x.percent, 500u);
}

TEST(XcfgRecord, Refusals)
{
    auto out = std::make_unique<std::vector<uint8_t>>(3, 7);
    Record record;
    LogLines log;
    EXPECT_EQ(KxVideo::CreateX_CFG_MetadataString(out, nullptr, 648, 0, 0), -1);
    EXPECT_EQ(KxVideo::CreateX_CFG_MetadataString(out, record.bytes.data(), 649, 0, 0), -1);
    EXPECT_TRUE(log.has("pmMetadataPtr passed was nullptr."));
    EXPECT_TRUE(log.has("649=pmMetadataSize != sizeof(pm_metadata[648])."));
    // Unlike the text call, a refusal here leaves the caller's output as it was.
    EXPECT_EQ(out->size(), 3u);
}

} // namespace
