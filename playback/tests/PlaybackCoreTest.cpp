/*
 * Checks the calculations behind playback without opening a window: event-marker matching, display
 * tables, play timing, image-sequence names and scans, and jump-time arithmetic. Event codes, mark
 * folding and unit columns run through tables of inputs with worked-out results, and a failing row
 * prints its name or input. The expected numbers sit where behaviour changes: wraps, clamps,
 * rounding and the 32-bit limits. The tests share no state, so their order does not matter; the
 * folder scan alone touches the disk, inside its own temporary directory.
 */
#include "PlaybackCore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace PLAYBACK;

namespace {

QList<int> codes(std::initializer_list<int> c)
{
    return QList<int>(c);
}

constexpr uint32_t bit(int b)
{
    return 1u << b;
}

} // namespace

// ---- the event-marker test, both generations

struct EventCase {
    const char* name;
    // The event words of two successive frames. Bits 24 to 31 hold line states and bits 16 to 23
    // the matching edge flags, so bit(24) | bit(16) is a high line that carries an edge.
    uint32_t previous;
    uint32_t current;
    // One code per entry: 0 is not tested, 1 low, 2 falling, 3 high, 4 rising, 5 a change between
    // the two words, 6 an edge flag with the state unchanged. 7 and -1 are passed over like 0.
    QList<int> codes;
    bool andLogic;
    // When set, entry i reads state bit 24 + i, so entry 7 reads bit 31. When clear, entries 0 to
    // 2 are skipped and entries 3, 5, 6 and 7 read bits 24, 26, 30 and 31.
    bool vardo;
    bool expected;
};

TEST(EventMarkerTest, Table)
{
    // With no entry left to test the answer is false under AND as well as OR, so a list of unused
    // codes marks no frame.
    const EventCase cases[] = {
        {"all X, AND", bit(24) | bit(16), bit(24) | bit(16), codes({0, 0, 0, 0, 0, 0, 0, 0}), true, true, false},
        {"all X, OR", bit(24) | bit(16), bit(24) | bit(16), codes({0, 0, 0, 0, 0, 0, 0, 0}), false, false, false},
        {"newer ignores entries 0-2", 0, 0, codes({1, 1, 1, 0, 0, 0, 0, 0}), true, false, false},
        {"vardo reads entry 0 low", 0, 0, codes({1, 0, 0, 0, 0, 0, 0, 0}), true, true, true},
        {"vardo entry 7 high tests bit 31", 0, bit(31), codes({0, 0, 0, 0, 0, 0, 0, 3}), true, true, true},
        {"vardo entry 7 high, bit 31 clear", 0, bit(30), codes({0, 0, 0, 0, 0, 0, 0, 3}), true, true, false},
        {"C with equal words", bit(24), bit(24), codes({5, 0, 0, 0, 0, 0, 0, 0}), true, true, false},
        {"C with a change", 0, bit(24), codes({5, 0, 0, 0, 0, 0, 0, 0}), true, true, true},
        {"G edge, same state", bit(25), bit(25) | bit(17), codes({0, 6, 0, 0, 0, 0, 0, 0}), true, true, true},
        {"G edge, state changed", 0, bit(25) | bit(17), codes({0, 6, 0, 0, 0, 0, 0, 0}), true, true, false},
        {"falling without edge", 0, 0, codes({2, 0, 0, 0, 0, 0, 0, 0}), true, true, false},
        {"falling with edge", bit(24), bit(16), codes({2, 0, 0, 0, 0, 0, 0, 0}), true, true, true},
        {"rising with edge", 0, bit(24) | bit(16), codes({4, 0, 0, 0, 0, 0, 0, 0}), true, true, true},
        {"code 7 alone ignored", 0, 0, codes({7, 0, 0, 0, 0, 0, 0, 0}), false, true, false},
        {"code -1 alone ignored", 0, 0, codes({-1, 0, 0, 0, 0, 0, 0, 0}), false, true, false},
        {"AND, one of two holds", 0, bit(24), codes({3, 3, 0, 0, 0, 0, 0, 0}), true, true, false},
        {"OR, one of two holds", 0, bit(24), codes({3, 3, 0, 0, 0, 0, 0, 0}), false, true, true},
        {"newer channel 0 high (bit 24)", 0, bit(24), codes({0, 0, 0, 3, 0, 0, 0, 0}), true, false, true},
        {"newer channel 2 high (bit 26)", 0, bit(26), codes({0, 0, 0, 0, 0, 3, 0, 0}), true, false, true},
        {"newer record start (bit 30)", 0, bit(30) | bit(22), codes({0, 0, 0, 0, 0, 0, 4, 0}), true, false, true},
        {"newer video trigger (bit 31)", 0, bit(31) | bit(23), codes({0, 0, 0, 0, 0, 0, 0, 4}), true, false, true},
        {"newer bit 27 is not channel 3", 0, bit(27), codes({0, 0, 0, 0, 0, 0, 3, 0}), true, false, false},
    };
    for (const EventCase& c : cases) {
        EXPECT_EQ(eventMarkerTest(c.previous, c.current, c.codes, c.andLogic, c.vardo), c.expected) << c.name;
        // the scan's tester, made once for the codes, answers alike
        EXPECT_EQ(EventMarkerTester(c.codes, c.andLogic, c.vardo)(c.previous, c.current), c.expected) << c.name;
    }
}

TEST(EventMarkerTest, EventWordByRecordLength)
{
    char record[64] = {};
    const unsigned char word[4] = {0x12, 0x34, 0x56, 0x78};
    // The event word is the third 32-bit word of a record, at byte 8. The same four bytes are then
    // read both ways, because the record length passed in selects the byte order.
    std::memcpy(record + 8, word, 4);
    EXPECT_EQ(eventWord(record, 32), 0x12345678u); // big-endian
    EXPECT_EQ(eventWord(record, 64), 0x78563412u); // little-endian
}

TEST(EventMarks, RunsFold)
{
    // Three or more consecutive frames fold to first, kMarkRun, last, while a pair stays as two
    // marks. Marks are offsets that may be negative, so a run can cross zero: -3 to 0 becomes -3,
    // kMarkRun, 0.
    struct Case {
        QList<int> frames;
        QList<int> expected;
    } cases[] = {
        {{5, 6, 7, 8}, {5, kMarkRun, 8}},
        {{5, 6}, {5, 6}},
        {{5, 7}, {5, 7}},
        {{-3, -2, -1, 0, 4}, {-3, kMarkRun, 0, 4}},
        {{1, 2, 3, 5, 6, 7}, {1, kMarkRun, 3, 5, kMarkRun, 7}},
    };
    for (const Case& c : cases) {
        QList<int> marks;
        // Frames are added one at a time in rising order, so folding happens while the list grows:
        // 5, 6 is still a pair until 7 arrives.
        for (int f : c.frames)
            addEventMark(marks, f);
        EXPECT_EQ(marks, c.expected) << c.frames.size();
    }
}

// ---- display tables

namespace {

struct Tables {
    uint8_t r[256], g[256], b[256];
};

Tables build(const LutSettings& s)
{
    // Left unset here; buildLuts has to fill all 256 entries of the three channels.
    Tables t;
    buildLuts(s, t.r, t.g, t.b);
    return t;
}

// A curve with v[i] = i * scale. A scale of 0.5 stays inside 0..255, while 4.0 and -1.0 leave it
// on purpose to exercise the clamps.
QVector<double> ramp(double scale)
{
    QVector<double> v(256);
    for (int i = 0; i < 256; ++i)
        v[i] = i * scale;
    return v;
}

} // namespace

TEST(DisplayLuts, Table)
{
    {
        const Tables t = build({});
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE(t.r[i] == i && t.g[i] == i && t.b[i] == i) << i;
    }
    {
        LutSettings s;
        // 150 lifts the output by 50: 0 becomes 50, 205 just reaches 255, and 255 is held there
        // instead of wrapping.
        s.brightness = 150;
        const Tables t = build(s);
        EXPECT_EQ(t.g[0], 50);
        EXPECT_EQ(t.g[205], 255);
        EXPECT_EQ(t.g[255], 255);
    }
    {
        LutSettings s;
        // Contrast turns about 128, which keeps its value; 64 and 192, each 64 away from it,
        // already reach the two ends.
        s.contrast = 140;
        const Tables t = build(s);
        EXPECT_EQ(t.g[64], 0);
        EXPECT_EQ(t.g[128], 128);
        EXPECT_EQ(t.g[192], 255);
    }
    {
        LutSettings s;
        s.gamma = 2.0;
        // 255 * (64 / 255)^(1/2) is 127.75, which rounds to 128.
        EXPECT_EQ(build(s).g[64], 128);
    }
    {
        // Gamma 0 without a curve: exponent 1.
        LutSettings s;
        s.gamma = 0.0;
        EXPECT_EQ(build(s).g[77], 77);
    }
    {
        // Colourise: green of 251 turns the entry pure red.
        LutSettings s;
        s.colorize = true;
        const Tables t = build(s);
        EXPECT_TRUE(t.r[251] == 255 && t.g[251] == 0 && t.b[251] == 0);
        EXPECT_TRUE(t.r[250] == 250 && t.g[250] == 250 && t.b[250] == 250);
    }
    {
        // Gain 0 with a curve uses it; gain 0 without one gives 0.
        LutSettings s;
        s.gain[0] = 0.0;
        s.curve[0] = ramp(0.5);
        s.gain[2] = 0.0;
        const Tables t = build(s);
        EXPECT_EQ(t.r[200], 100);
        EXPECT_EQ(t.g[200], 200);
        EXPECT_EQ(t.b[200], 0);
    }
    {
        // Curve values and indexes beyond 0..255 are held within it.
        LutSettings s;
        // Entry 100 of the display curve is 400. Red ends at 255; green goes on to look up its own
        // curve with the index held at 255.
        s.display_curve = ramp(4.0);
        s.gain[1] = 0.0;
        s.curve[1] = ramp(-1.0);
        // Replaces the ramp's -255 at the last index. A green of 255 for input 100 can therefore
        // only come from reading this entry and holding 900 at 255.
        s.curve[1][255] = 900.0;
        const Tables t = build(s);
        EXPECT_EQ(t.r[100], 255);
        EXPECT_EQ(t.g[100], 255); // index held at 255
        EXPECT_EQ(t.g[0], 0);     // negative value held at 0
    }
}

// ---- local playback

TEST(LocalPlayback, RatesAndWraps)
{
    // Rates above 30 skip frames instead of shortening the timer: 100 shows every third frame at
    // 33 ms. At 29 each frame is shown for 1000 / 29 = 34 ms, and a rate of 0 still gets an
    // interval.
    EXPECT_EQ(playTiming(30).step, 1u);
    EXPECT_EQ(playTiming(30).interval_ms, 33);
    EXPECT_EQ(playTiming(100).step, 3u);
    EXPECT_EQ(playTiming(100).interval_ms, 33);
    EXPECT_EQ(playTiming(29).step, 1u);
    EXPECT_EQ(playTiming(29).interval_ms, 34);
    EXPECT_EQ(playTiming(0).interval_ms, 1000);

    EXPECT_EQ(nextPlayPosition(10, 10, 20, 1, false), 20u); // back from the clip start
    EXPECT_EQ(nextPlayPosition(20, 10, 20, 1, true), 10u);  // forward past the clip end
    // 18 + 3 = 21 passes the end, and play restarts at 10 exactly; the overshoot is not carried
    // into the clip.
    EXPECT_EQ(nextPlayPosition(18, 10, 20, 3, true), 10u);
    EXPECT_EQ(nextPlayPosition(15, 10, 20, 3, true), 18u);
    EXPECT_EQ(nextPlayPosition(1, 0, 20, 3, false), 20u);    // an underflow counts as past the end
    EXPECT_EQ(nextPlayPosition(0xFFFFFFFFu, 0, 0xFFFFFFFFu, 1, true), 0u);
}

// ---- image sequences

TEST(Sequences, NamesAndParsing)
{
    EXPECT_EQ(sequenceFileName(QStringLiteral("F/"), 42, QStringLiteral("tif"), false, 0), QStringLiteral("F/0000042.tif"));
    // Subfolders hold 30000 numbers each: 29999 / 30000 gives img0000 and 30000 / 30000 gives
    // img0001. The file keeps its full number, not one relative to the subfolder.
    EXPECT_EQ(sequenceFileName(QStringLiteral("F/"), 30000, QStringLiteral("tif"), true, 0),
        QStringLiteral("F/img0001/0030000.tif"));
    EXPECT_EQ(sequenceFileName(QStringLiteral("F/"), 29999, QStringLiteral("tif"), true, 0),
        QStringLiteral("F/img0000/0029999.tif"));
    // Seven digits is a minimum width, so longer numbers are written whole.
    EXPECT_EQ(sequenceFileName(QStringLiteral("F/"), 12345678, QStringLiteral("jpg"), false, 0),
        QStringLiteral("F/12345678.jpg"));

    // Preset to values no call below produces, so a refused name shows what it touches: the folder
    // stays as it was and the number becomes 0.
    QString folder = QStringLiteral("untouched");
    uint32_t n = 7;
    // With subfolders the img0000 level is removed too, giving the run's own folder.
    EXPECT_TRUE(parseSequenceName(QStringLiteral("/a/run/img0000/0000042.tif"), true, folder, n));
    EXPECT_EQ(folder, QStringLiteral("/a/run/"));
    EXPECT_EQ(n, 42u);
    EXPECT_TRUE(parseSequenceName(QStringLiteral("/a/run/0000042.tif"), false, folder, n));
    EXPECT_EQ(folder, QStringLiteral("/a/run/"));
    folder = QStringLiteral("untouched");
    EXPECT_FALSE(parseSequenceName(QStringLiteral("/a/photo.jpg"), false, folder, n));
    EXPECT_EQ(folder, QStringLiteral("untouched"));
    EXPECT_EQ(n, 0u);
    // 4294967296 is 2^32, one more than the number can hold, and is refused instead of wrapping to
    // 0.
    EXPECT_FALSE(parseSequenceName(QStringLiteral("/a/4294967296.jpg"), false, folder, n));
    EXPECT_TRUE(parseSequenceName(QStringLiteral("/a/4294967295.jpg"), false, folder, n));
    EXPECT_EQ(n, 4294967295u);
    EXPECT_FALSE(parseSequenceName(QStringLiteral("/a/+12.jpg"), false, folder, n));
}

TEST(Sequences, ScanCountsEveryNumberedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/run/");
    QDir().mkpath(root + QStringLiteral("img0000"));
    QDir().mkpath(root + QStringLiteral("img0001"));
    // Four of the six names are numbers: 5, 10, 11 and 30013. The files are empty and one ends in
    // .xyz, so the scan goes by the name's digits and not by content or image type, and gaps in
    // the numbering do not matter.
    for (const char* name : {"img0000/0000010.tif", "img0000/0000011.tif", "img0001/0030013.bmp", "metadata.txt",
                             "img0001/notes.tif", "0000005.xyz"}) {
        QFile f(root + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const SequenceScan scan = scanSequence(root);
    EXPECT_EQ(scan.count, 4u);
    EXPECT_EQ(scan.first, 5u);
    EXPECT_EQ(scan.last, 30013u);
}

// ---- jump arithmetic

TEST(JumpArithmetic, ThresholdsSplitAndRounding)
{
    struct Case {
        double span;
        UnitColumns expected;
    } cases[] = {
        {59.999, {false, false, false, false}},
        {60.0, {false, false, false, true}},
        {3600.0, {false, false, true, true}},
        {86400.0, {false, true, true, true}},
        {31536000.0, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // A column appears once the span reaches its unit, with the limit itself included: 59.999
        // s has seconds alone and 60.0 s adds minutes. A year is 365 days, 31536000 s.
        const UnitColumns u = unitColumns(c.span);
        EXPECT_TRUE(u.year == c.expected.year && u.yday == c.expected.yday && u.hour == c.expected.hour
            && u.minute == c.expected.minute)
            << c.span;
    }
    const TimeFields f = splitSpan(31536000.0 + 2 * 86400.0 + 3 * 3600.0 + 4 * 60.0 + 5.25);
    EXPECT_EQ(f.year, 1);
    // The day counts from 1 as a day of the year, so two whole days give 3.
    EXPECT_EQ(f.yday, 3);
    EXPECT_EQ(f.hour, 3);
    EXPECT_EQ(f.minute, 4);
    EXPECT_NEAR(f.seconds, 5.25, 1e-6);

    // Microseconds are rounded by themselves without a carry: 0.9999995 s gives 0 seconds and
    // 1000000 microseconds, not 1 second and 0.
    EXPECT_EQ(cameraTimeOf(0.9999995).seconds, 0u);
    EXPECT_EQ(cameraTimeOf(0.9999995).usec, 1000000u);
    EXPECT_EQ(cameraTimeOf(10.0000014).usec, 1u);
    EXPECT_EQ(cameraTimeOf(10.25).seconds, 10u);
    EXPECT_EQ(cameraTimeOf(10.25).usec, 250000u);
    // Times before the epoch and beyond 32 bits are held at the ends.
    EXPECT_EQ(cameraTimeOf(-99 * 31536000.0).seconds, 0u);
    EXPECT_EQ(cameraTimeOf(-99 * 31536000.0).usec, 0u);
    EXPECT_EQ(cameraTimeOf(1e12).seconds, 4294967295u);
}
