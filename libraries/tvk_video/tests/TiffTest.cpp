/*
 * Builds TIFF and DNG headers from hand-made metadata records and reads the bytes back with a
 * small parser of its own, so the expected offsets and values do not depend on the writer's code.
 * Camera and Dng make the records, CreateHeader turns them into bytes, and Parse splits these into
 * directory entries by tag. Values of up to four bytes sit in the entry itself, while larger ones
 * lie elsewhere in the header and the entry holds their offset. One test also passes a complete
 * file to tiffinfo as an outside reader.
 */
#include "VideoTestSupport.h"
#include "kx_dng.h"
#include "kx_tiff.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace TVK_VIDEO;
using tvk_video_test::Le16;
using tvk_video_test::Le32;
using tvk_video_test::LogLines;
using tvk_video_test::Record;

namespace {

struct Entry {
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0; // the value field: the value itself or its offset
};

// The map sorts by tag and so hides the order in the file; order keeps the tags as they were
// written. next starts at 1, so a 0 can only come from the parsed bytes.
struct Parsed {
    uint32_t ifd = 0;
    uint16_t count = 0;
    std::vector<uint16_t> order;
    std::map<uint16_t, Entry> entries;
    uint32_t next = 1;
};

Parsed Parse(const std::vector<uint8_t>& h)
{
    Parsed p;
    // "II" and 42 in little-endian form, the mark of a classic TIFF. The reads below rely on that
    // byte order.
    EXPECT_EQ(std::vector<uint8_t>(h.begin(), h.begin() + 4), (std::vector<uint8_t>{0x49, 0x49, 0x2A, 0x00}));
    p.ifd = Le32(h, 4);
    p.count = Le16(h, p.ifd);
    for (uint32_t i = 0; i < p.count; ++i) {
        // A directory is a two-byte count followed by 12-byte entries: tag at 0, type at 2, count
        // at 4, value at 8. With the directory at 32, entry 1 starts at 32 + 2 + 12 = 46.
        const size_t o = p.ifd + 2 + 12 * i;
        const uint16_t tag = Le16(h, o);
        p.order.push_back(tag);
        // A repeated tag would overwrite the earlier entry here, while order would show both.
        p.entries[tag] = Entry{Le16(h, o + 2), Le32(h, o + 4), Le32(h, o + 8)};
    }
    // The link to the next directory follows the last entry; 0 ends the chain.
    p.next = Le32(h, p.ifd + 2 + 12 * p.count);
    return p;
}

// Runs a shell command: its standard output, and its exit status in status.
std::string TiffShell(const std::string& command, int* status)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    // status is left untouched when the shell cannot be started, so callers set it to -1
    // beforehand.
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    // pclose waits for the command to end. A command ended by a signal has no exit status and is
    // reported as -1.
    const int rc = pclose(pipe);
    *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

// The make lies at offset 0 of the record and the model at 32, each in a field of 32 bytes. Tests
// chain further fields onto the result or overwrite these.
Record Camera(uint16_t w, uint16_t h)
{
    Record r;
    r.size(w, h).text(0, "CAMERA", 32).text(32, "M1", 32);
    return r;
}

// Builds the header, checks the returned size and returns a copy, so a later build on the same
// image cannot change what the test holds.
std::vector<uint8_t> Header(KX_TIFF::KxTIFF& image, uint32_t fourcc, const Record& record, int expected)
{
    EXPECT_EQ(image.CreateHeader(fourcc, record.pm()), expected);
    return *image.GetHeader();
}

TEST(KxTIFF, GreyWorkedValue)
{
    KX_TIFF::KxTIFF tiff;
    EXPECT_TRUE(tiff.GetHeader()->empty());
    // The 280 bytes are laid out as follows: 8 bytes of file header, the make at 8, the two
    // resolutions at 16 and 24, and the directory at 32. Its 19 entries and the link end at 32 + 2
    // + 19 * 12 + 4 = 266, and zeros fill the rest.
    const auto h = Header(tiff, FOURCC_Y8, Camera(640, 480), 280);
    ASSERT_EQ(h.size(), 280u);
    const Parsed p = Parse(h);
    EXPECT_EQ(p.ifd, 32u);
    EXPECT_EQ(p.count, 19);
    EXPECT_EQ(p.order, (std::vector<uint16_t>{254, 255, 256, 257, 258, 259, 262, 266, 271, 272, 273, 274, 277, 278,
                           279, 282, 283, 284, 296}));
    EXPECT_EQ(p.next, 0u);
    EXPECT_TRUE(std::all_of(h.begin() + 266, h.end(), [](uint8_t b) { return b == 0; }));
    // A copy, because operator[] is not const. It also adds an all-zero entry for a missing tag,
    // so a value of 0 does not prove that a tag is there; the order check above does.
    auto e = p.entries;
    EXPECT_EQ(e[254].type, 4);
    EXPECT_EQ(e[254].value, 0u);
    EXPECT_EQ(e[255].value, 1u);
    EXPECT_EQ(e[256].value, 640u);
    EXPECT_EQ(e[257].value, 480u);
    EXPECT_EQ(e[258].value, 8u);
    EXPECT_EQ(e[259].value, 1u);
    EXPECT_EQ(e[262].value, 1u);
    EXPECT_EQ(e[266].value, 1u);
    // "CAMERA" and its NUL take 7 bytes, too many for the entry, so the value is an offset. The
    // text is padded to 8 bytes, which puts the next value at 16.
    EXPECT_EQ(e[271].count, 7u);
    EXPECT_EQ(e[271].value, 8u);
    EXPECT_EQ(std::string(h.begin() + 8, h.begin() + 16), std::string("CAMERA\0\0", 8));
    EXPECT_EQ(e[272].count, 3u);
    EXPECT_EQ(e[272].value, 0x314Du); // "M1" and a NUL in the entry
    // The strip offset equals the header size: the pixels follow the header directly.
    EXPECT_EQ(e[273].value, 280u);
    EXPECT_EQ(e[274].value, 1u);
    EXPECT_EQ(e[277].value, 1u);
    EXPECT_EQ(e[278].type, 4);
    EXPECT_EQ(e[278].value, 480u);
    EXPECT_EQ(e[279].value, 307200u);
    EXPECT_EQ(e[282].type, 5);
    EXPECT_EQ(e[282].value, 16u);
    EXPECT_EQ(e[283].value, 24u);
    // The horizontal resolution is the rational 100 / 1, with the numerator first.
    EXPECT_EQ(Le32(h, 16), 100u);
    EXPECT_EQ(Le32(h, 20), 1u);
    EXPECT_EQ(e[284].value, 1u);
    EXPECT_EQ(e[296].value, 2u);
    // Every build starts from a cleared header.
    EXPECT_EQ(Header(tiff, FOURCC_Y8, Camera(640, 480), 280), h);
}

struct FormatCase {
    uint32_t fourcc;
    uint32_t bitsCount, bits, samples, photometric, bytes;
};

TEST(KxTIFF, PixelFormats)
{
    // ARGB is expected with three samples and 640 * 480 * 3 bytes, just like RGB2, so no alpha is
    // counted. The Bayer formats appear as plain grey here, with photometric 1.
    const FormatCase cases[] = {
        {FOURCC_RGB2, 3, 8, 3, 2, 640 * 480 * 3},
        {FOURCC_ARGB, 3, 8, 3, 2, 640 * 480 * 3},
        {FOURCC_BYR2, 1, 16, 1, 1, 640 * 480 * 2},
        {FOURCC_Y16, 1, 16, 1, 1, 640 * 480 * 2},
        {FOURCC_BYR1, 1, 8, 1, 1, 640 * 480},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(FourccToString(c.fourcc));
        KX_TIFF::KxTIFF tiff;
        const int size = tiff.CreateHeader(c.fourcc, Camera(640, 480).pm());
        const auto h = *tiff.GetHeader();
        auto e = Parse(h).entries;
        EXPECT_EQ(e[258].count, c.bitsCount);
        // Three 16-bit values take 6 bytes and do not fit the entry. They come first in the value
        // area, at offset 8, and are padded to 8 bytes.
        if (c.bitsCount == 3) {
            EXPECT_EQ(e[258].value, 8u); // the first out-of-line value
            EXPECT_EQ(std::vector<uint8_t>(h.begin() + 8, h.begin() + 16), (std::vector<uint8_t>{8, 0, 8, 0, 8, 0, 0, 0}));
        } else {
            EXPECT_EQ(e[258].value, c.bits);
        }
        EXPECT_EQ(e[277].value, c.samples);
        EXPECT_EQ(e[262].value, c.photometric);
        EXPECT_EQ(e[279].value, c.bytes);
        EXPECT_EQ(e[273].value, static_cast<uint32_t>(size));
    }
}

TEST(KxTIFF, TextTags)
{
    struct TextCase {
        const char* name;
        Record record;
        uint16_t tag;
        uint32_t count;     // 0: the entry is not written
        bool outOfLine;
        std::string bytes;  // the value's bytes
    };
    const std::string make32(32, 'K');
    const std::string comment64(64, 'c');
    // The edge between the two places is four bytes with the NUL: "abc" stays in the entry, ten
    // characters need 11 bytes and move out. An empty model is still written with count 1, but an
    // empty comment gets no entry.
    std::vector<TextCase> cases = {
        {"empty model", Camera(8, 8).text(32, "", 32), 272, 1, false, std::string(1, '\0')},
        // A make or model that fills its field has no NUL in the record: the tag adds one.
        {"make of 32 characters", Camera(8, 8).text(0, make32, 32), 271, 33, true, make32 + '\0'},
        {"model of 32 characters", Camera(8, 8).text(32, make32, 32), 272, 33, true, make32 + '\0'},
        {"comment of 3", Camera(8, 8).text(352, "abc", 64), 270, 4, false, std::string("abc\0", 4)},
        {"comment of 10", Camera(8, 8).text(352, "abcdefghij", 64), 270, 11, true, std::string("abcdefghij\0", 11)},
        // A full comment has no terminator in the record: 63 characters and one NUL.
        {"comment of 64", Camera(8, 8).text(352, comment64, 64), 270, 64, true, std::string(63, 'c') + '\0'},
        {"empty comment", Camera(8, 8), 270, 0, false, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        KX_TIFF::KxTIFF tiff;
        ASSERT_GT(tiff.CreateHeader(FOURCC_Y8, c.record.pm()), 0);
        const auto h = *tiff.GetHeader();
        const Parsed p = Parse(h);
        if (c.count == 0) {
            EXPECT_EQ(p.entries.count(c.tag), 0u);
            continue;
        }
        const Entry e = p.entries.at(c.tag);
        EXPECT_EQ(e.type, 2);
        EXPECT_EQ(e.count, c.count);
        // For a value inside the entry, the position is worked out from the tag's place in the
        // directory: count field, whole entries before it, then 8 bytes to the value field.
        const size_t at = c.outOfLine ? e.value : p.ifd + 2 + 12 * (std::find(p.order.begin(), p.order.end(), c.tag) - p.order.begin()) + 8;
        EXPECT_EQ(std::string(h.begin() + at, h.begin() + at + c.count), c.bytes);
    }
}

// tiffinfo reads a frame whose make and model fill their fields without a word of warning.
TEST(KxTIFF, FullMakeAndModelReadCleanlyByTiffinfo)
{
    // Stays -1 if the shell cannot be started, so the check below fails in that case too.
    int found = -1;
    TiffShell("command -v tiffinfo", &found);
    ASSERT_EQ(found, 0) << "tiffinfo is needed (libtiff-tools, scripts/install-deps.sh)";
    const std::string make32(32, 'K'), model32(32, 'M');
    KX_TIFF::KxTIFF tiff;
    ASSERT_GT(tiff.CreateHeader(FOURCC_Y8, Camera(8, 8).text(0, make32, 32).text(32, model32, 32).pm()), 0);
    std::vector<uint8_t> file = *tiff.GetHeader();
    // An 8 x 8 image of 8-bit grey needs 64 pixel bytes; with them the strip is complete and the
    // reader has nothing to miss.
    file.resize(file.size() + 64, 0x40);
    char name[] = "/tmp/selvane-tiff-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, file.data(), file.size()), ssize_t(file.size()));
    close(fd);
    int status = -1;
    // Warnings go to standard error, so it is merged into the captured text; otherwise the last
    // check could not see them.
    const std::string said = TiffShell(std::string("tiffinfo '") + name + "' 2>&1", &status);
    // Removed before the checks, so the file is gone even when they fail.
    unlink(name);
    EXPECT_EQ(status, 0) << said;
    EXPECT_NE(said.find("Make: " + make32 + "\n"), std::string::npos) << said;
    EXPECT_NE(said.find("Model: " + model32 + "\n"), std::string::npos) << said;
    // Without its first letter the word matches both "Warning" and "warning".
    EXPECT_EQ(said.find("arning"), std::string::npos) << said;
}

TEST(KxTIFF, RefusesFilesBeyond32Bits)
{
    KX_TIFF::KxTIFF tiff;
    LogLines log;
    // 65535 * 65535 * 3 is about 12.9 billion bytes, far above the 4294967295 that a 32-bit offset
    // can reach.
    EXPECT_EQ(tiff.CreateHeader(FOURCC_RGB2, Camera(65535, 65535).pm()), -1);
    EXPECT_TRUE(log.has("does not fit 32 bits")) << log.text();
    KX_TIFF::KxTIFF grey;
    // Just below the limit: 65535 * 32767 * 2 = 4294770690 bytes leave 196605 for the header, so
    // this size must still be accepted.
    EXPECT_GT(grey.CreateHeader(FOURCC_Y16, Camera(65535, 32767).pm()), 0);
}

// A TIFF image whose tag database is empty.
class EmptyTiff : public KX_TIFF::KxTIFF {
public:
    void init_tags() override { tagDatabase.clear(); }
};

TEST(KxTIFF, EmptyTagDatabase)
{
    EmptyTiff tiff;
    // Called by hand, since a base class constructor cannot reach an override in a derived class.
    tiff.init_tags();
    // Cleared first, so that the EINVAL below must come from the call under test.
    errno = 0;
    EXPECT_EQ(tiff.GetTagDataSize(FOURCC_Y8, Camera(8, 8).pm()), 0u);
    EXPECT_EQ(errno, EINVAL);
    LogLines log;
    // The same cause shows up differently here: the size query returns 0 with EINVAL, the build
    // returns -1 with EIO.
    EXPECT_EQ(tiff.CreateHeader(FOURCC_Y8, Camera(8, 8).pm()), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(log.has("add_tags(uint32_t, const pm_metadata_type*, uint32_t, uint32_t): empty tag database"))
        << log.text();
}

// Adds the sensor code at 156 and the white balance for red, green and blue at 252, 256 and 260.
// 0x10000000 stands for 1.0, so the three are 1.0, 0.75 and 1.5.
Record Dng(uint32_t sensor)
{
    Record r = Camera(640, 480);
    r.u32(156, sensor).u32(252, 0x10000000).u32(256, 0x0C000000).u32(260, 0x18000000);
    return r;
}

TEST(KxDNG, AL5CWorkedValue)
{
    KX_DNG::KxDNG dng;
    LogLines log;
    const auto h = Header(dng, FOURCC_BYR2, Dng(KX_DNG::SENSOR_AL5C), 580);
    EXPECT_EQ(log.text(), "");
    const Parsed p = Parse(h);
    // The values ahead of the directory add up to its offset: the two matrices of 9 * 8 = 72 bytes
    // start at 32 and 104, the neutral of 3 * 8 = 24 bytes starts at 176, and 176 + 24 = 200.
    EXPECT_EQ(p.ifd, 200u);
    EXPECT_EQ(p.count, 30);
    auto e = p.entries;
    EXPECT_EQ(e[271].value, 8u);
    EXPECT_EQ(e[282].value, 16u);
    EXPECT_EQ(e[283].value, 24u);
    EXPECT_EQ(e[50721].value, 32u);
    EXPECT_EQ(e[50722].value, 104u);
    EXPECT_EQ(e[50728].value, 176u);
    EXPECT_EQ(e[273].value, 580u);
    EXPECT_EQ(e[258].value, 16u);
    // The colour filter array value; KxTIFF writes 1 for the same pixel format.
    EXPECT_EQ(e[262].value, 32803u);
    EXPECT_EQ(e[279].value, 640u * 480u * 2u);
    EXPECT_EQ(e[33421].count, 2u);
    EXPECT_EQ(e[33421].value, 0x00020002u);
    EXPECT_EQ(e[33422].count, 4u);
    EXPECT_EQ(e[33422].value, 0x01020001u); // 1, 0, 2, 1
    // Read as bytes this is 1, 1, 0, 0, the DNG version, lowest byte first.
    EXPECT_EQ(e[50706].value, 0x00000101u);
    EXPECT_EQ(e[50708].count, 3u);
    EXPECT_EQ(e[50708].value, 0x314Du);
    EXPECT_EQ(e[50710].count, 3u);
    EXPECT_EQ(e[50710].value, 0x00020100u);
    EXPECT_EQ(e[50711].value, 1u);
    EXPECT_EQ(e[50721].count, 9u);
    EXPECT_EQ(e[50721].type, 10);
    // Element 1 of the first matrix, 8 bytes per element. The numerator is signed and the
    // denominator is 1000000, so the value is -3.177126.
    EXPECT_EQ(static_cast<int32_t>(Le32(h, 32 + 8)), -3177126);
    EXPECT_EQ(Le32(h, 32 + 12), 1000000u);
    EXPECT_EQ(static_cast<int32_t>(Le32(h, 104 + 8 * 8)), 2471398);
    EXPECT_EQ(e[50728].count, 3u);
    // Numerator and denominator alternate, so each channel is its record value over 0x10000000.
    EXPECT_EQ(std::vector<uint32_t>({Le32(h, 176), Le32(h, 180), Le32(h, 184), Le32(h, 188), Le32(h, 192), Le32(h, 196)}),
        (std::vector<uint32_t>{0x10000000, 0x10000000, 0x0C000000, 0x10000000, 0x18000000, 0x10000000}));
    EXPECT_EQ(e[50778].value, 17u);
    EXPECT_EQ(e[50779].count, 1u);
    EXPECT_EQ(e[50779].value, 21u);
}

// Readers divide by the neutral: a channel the record holds no white balance for (0, as older
// camera software leaves it, or a negative value) is written as 1.0, the others as they are.
TEST(KxDNG, AsShotNeutralIsNeverZero)
{
    struct Case {
        uint32_t red, green, blue;
        std::vector<uint32_t> numerators;
    };
    // The second row mixes the cases: red 0.5 is kept, green 0 is replaced, and blue 0xFFFFFFFB is
    // -5 when read as signed, so it is replaced too.
    const Case cases[] = {
        {0, 0, 0, {0x10000000, 0x10000000, 0x10000000}},
        {0x08000000, 0, 0xFFFFFFFB, {0x08000000, 0x10000000, 0x10000000}},
        {0x0C000000, 0x10000000, 0x18000000, {0x0C000000, 0x10000000, 0x18000000}},
    };
    for (const Case& c : cases) {
        KX_DNG::KxDNG dng;
        Record r = Camera(640, 480);
        r.u32(156, KX_DNG::SENSOR_AL5C).u32(252, c.red).u32(256, c.green).u32(260, c.blue);
        const auto h = Header(dng, FOURCC_BYR2, r, 580);
        const Entry neutral = Parse(h).entries[50728];
        ASSERT_EQ(neutral.count, 3u);
        EXPECT_EQ(std::vector<uint32_t>({Le32(h, neutral.value), Le32(h, neutral.value + 8), Le32(h, neutral.value + 16)}),
            c.numerators)
            << std::hex << c.red << " " << c.green << " " << c.blue;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Le32(h, neutral.value + 8 * i + 4), 0x10000000u);
    }
}

// The record's shutter speed and time stamp go into an Exif directory (exposure time, date and time
// of the capture); a record without them gets none, so the header keeps the rows above.
TEST(KxDNG, ExposureTimeAndDateInTheExifDirectory)
{
    // The record counts time from 2000 in years of exactly 365 days, with the day of the year on
    // top. Leap days of past years are not in the count: 26 * kYear is the start of 2026.
    constexpr uint32_t kYear = 31536000;
    constexpr uint32_t kDay = 86400;
    struct Case {
        uint32_t shutter;
        uint32_t seconds;
        const char* date; // nullptr: no date entry
    };
    const Case cases[] = {
        // 13 December 2026, 12:00:00 (day 347 of the year)
        {500, 26 * kYear + 346 * kDay + 12 * 3600, "2026:12:13 12:00:00"},
        // day 60 of a leap year is 29 February; the last second of a day
        {1, 24 * kYear + 59 * kDay + 86399, "2024:02:29 23:59:59"},
        {0, 3 * kYear + 61, "2003:01:01 00:01:01"},
        {2000000, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        KX_DNG::KxDNG dng;
        Record r = Dng(KX_DNG::SENSOR_AL5C);
        // The largest nanosecond part must not round 23:59:59 up to the next day. In the last row
        // it stands beside 0 seconds and must not produce a date on its own.
        r.u32(152, c.shutter).u32(240, c.seconds).u32(244, 999999999);
        ASSERT_GT(dng.CreateHeader(FOURCC_BYR2, r.pm()), 0);
        const auto h = *dng.GetHeader();
        const Parsed p = Parse(h);
        ASSERT_EQ(p.entries.count(34665), 1u);
        const Entry exif = p.entries.at(34665);
        EXPECT_EQ(exif.type, 4);
        EXPECT_EQ(exif.count, 1u);
        // TIFF requires directories to begin on an even offset.
        EXPECT_EQ(exif.value % 2, 0u);
        const size_t entries = Le16(h, exif.value);
        ASSERT_EQ(entries, (c.shutter != 0 ? 1u : 0u) + (c.date != nullptr ? 1u : 0u));
        EXPECT_EQ(Le32(h, exif.value + 2 + 12 * entries), 0u) << "no further directory";
        // Walks through the entries in ascending tag order, exposure time first; it moves on by 12
        // only when that entry exists.
        size_t at = exif.value + 2;
        if (c.shutter != 0) {
            EXPECT_EQ(Le16(h, at), 33434);
            EXPECT_EQ(Le16(h, at + 2), 5); // RATIONAL
            EXPECT_EQ(Le32(h, at + 4), 1u);
            const uint32_t value = Le32(h, at + 8);
            // The shutter speed is in microseconds, so the record value over 1000000 gives
            // seconds: 500 becomes 0.0005 s.
            EXPECT_EQ(Le32(h, value), c.shutter);
            EXPECT_EQ(Le32(h, value + 4), 1000000u);
            at += 12;
        }
        if (c.date != nullptr) {
            EXPECT_EQ(Le16(h, at), 36867);
            EXPECT_EQ(Le16(h, at + 2), 2); // ASCII
            EXPECT_EQ(Le32(h, at + 4), 20u);
            const uint32_t value = Le32(h, at + 8);
            // Checked with ASSERT because the next line reads 20 bytes straight from memory. The
            // date has 19 characters, and the NUL makes 20.
            ASSERT_LE(value + 20, h.size());
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(h.data() + value), 20), std::string(c.date, 20));
        }
        // the values lie in the header, ahead of the pixels
        EXPECT_LT(exif.value, p.entries.at(273).value);
        EXPECT_EQ(p.entries.at(273).value, h.size());
    }
    // Without shutter speed and time stamp: no directory and the rows of the worked value.
    KX_DNG::KxDNG dng;
    const auto h = Header(dng, FOURCC_BYR2, Dng(KX_DNG::SENSOR_AL5C), 580);
    EXPECT_EQ(Parse(h).entries.count(34665), 0u);
    // A header built again from another record is built from that record alone.
    Record timed = Dng(KX_DNG::SENSOR_AL5C);
    timed.u32(152, 250);
    ASSERT_GT(dng.CreateHeader(FOURCC_BYR2, timed.pm()), 0);
    ASSERT_GT(dng.CreateHeader(FOURCC_BYR2, timed.pm()), 0);
    EXPECT_EQ(Parse(*dng.GetHeader()).entries.count(34665), 1u);
}

TEST(KxDNG, SensorsOutsideTheLists)
{
    {
        // This sensor has a filter pattern but no colour matrices. The matrix entries and the
        // second illuminant are left out, while the first illuminant is still written, with value
        // 0.
        KX_DNG::KxDNG dng;
        ASSERT_GT(dng.CreateHeader(FOURCC_BYR1, Dng(KX_DNG::SENSOR_X3HC).pm()), 0);
        auto e = Parse(*dng.GetHeader()).entries;
        EXPECT_EQ(e[33422].count, 4u);
        EXPECT_EQ(e.count(50721), 0u); // no entry of count 0
        EXPECT_EQ(e.count(50722), 0u);
        EXPECT_EQ(e.count(50779), 0u);
        EXPECT_EQ(e[50778].count, 1u);
        EXPECT_EQ(e[50778].value, 0u);
        EXPECT_EQ(e[258].value, 8u);
        EXPECT_EQ(e[279].value, 640u * 480u);
    }
    KX_DNG::KxDNG dng;
    LogLines log;
    // An unknown sensor code does not stop the build: the header is made, one line is logged, and
    // the filter pattern entry is left out.
    ASSERT_GT(dng.CreateHeader(FOURCC_BYR2, Dng(0x4c313343).pm()), 0);
    EXPECT_TRUE(log.has("Unsupported sensor type [0x4c313343]"));
    EXPECT_EQ(log.lines(), 1u);
    auto e = Parse(*dng.GetHeader()).entries;
    EXPECT_EQ(e.count(33422), 0u);
    EXPECT_EQ(e[50706].count, 4u);
}

} // namespace
