// The recording-settings page's widget-free arithmetic: aspects, ROI ranges, ROI autoset (against
// tests/auto_roi_oracle.py), exposure maximum, session figures, option lists and input checks.
#include "RecSettingsMath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

using namespace REC_SETTINGS;

namespace {

TEST(RecSettingsMath, AspectLengthAndMatch)
{
    struct Row {
        // True computes the height from the given width, false the width from the given height.
        bool height_from_width;
        int length, aspect;
        CustomAspect custom;
        int expected;
    };
    // The result is brought up to an even number: 100 columns at 4:3 need 75 rows and give 76. A
    // custom aspect with a zero side gives 0.
    const Row rows[] = {
        { true, 1280, ASPECT_4X3, {}, 960 },
        { true, 1280, ASPECT_16X9, {}, 720 },
        { true, 1280, ASPECT_5X4, {}, 1024 },
        { false, 960, ASPECT_4X3, {}, 1280 },
        { false, 720, ASPECT_16X9, {}, 1280 },
        { false, 1024, ASPECT_5X4, {}, 1280 },
        { true, 1281, ASPECT_1X1, {}, 1282 },  // rounded up to even
        { true, 100, ASPECT_4X3, {}, 76 },     // 75 -> 76
        { true, 1280, ASPECT_CUSTOM, { 640, 480 }, 960 },
        { false, 960, ASPECT_CUSTOM, { 640, 480 }, 1280 },
        { true, 1280, ASPECT_CUSTOM, { 0, 480 }, 0 },  // no shape: no division
        { false, 1280, ASPECT_CUSTOM, { 640, 0 }, 0 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(aspect_length(row.height_from_width, row.length, row.aspect, row.custom), row.expected)
            << row.length << " aspect " << row.aspect;

    EXPECT_EQ(match_aspect(1280, 960), ASPECT_4X3);
    EXPECT_EQ(match_aspect(1280, 1024), ASPECT_5X4);
    EXPECT_EQ(match_aspect(1280, 720), ASPECT_16X9);
    EXPECT_EQ(match_aspect(1024, 1024), ASPECT_1X1);
    // One column off still counts as square, so the match has a tolerance; 1000 x 333 is near none
    // of the fixed aspects and falls to custom.
    EXPECT_EQ(match_aspect(1023, 1024), ASPECT_1X1);
    EXPECT_EQ(match_aspect(1000, 333), ASPECT_CUSTOM);
    EXPECT_EQ(match_aspect(2560, 2048), ASPECT_5X4);
}

// A fixed aspect ties the two ranges together, so that both ends of one have a partner in the
// other; the custom aspect leaves each side its full sensor range.
TEST(RecSettingsMath, RoiRangesPerAspectAndSensor)
{
    struct Row {
        int aspect, max_w, max_h, min_w, min_h;
        Range width, height;
    };
    // Fractions are cut before the step up to even, which explains the 5:4 rows: 64 columns give
    // 51.2, cut to 51 and raised to 52, but 128 columns give 102.4, cut to 102, which is even
    // already. At 1:1 the sensor's 1024 rows limit the width as well.
    const Row rows[] = {
        // LUPA-1300 (older): 1280 x 1024, smallest 64 x 8
        { ASPECT_CUSTOM, 1280, 1024, 64, 8, { 64, 1280 }, { 8, 1024 } },
        { ASPECT_1X1, 1280, 1024, 64, 8, { 64, 1024 }, { 64, 1024 } },
        { ASPECT_4X3, 1280, 1024, 64, 8, { 64, 1280 }, { 48, 960 } },
        { ASPECT_5X4, 1280, 1024, 64, 8, { 66, 1280 }, { 52, 1024 } },  // 52 rows need 65 -> 66 columns
        { ASPECT_16X9, 1280, 1024, 64, 8, { 64, 1280 }, { 36, 720 } },
        // Lince5M (newer): 2560 x 2048, smallest 128 x 16
        { ASPECT_4X3, 2560, 2048, 128, 16, { 128, 2560 }, { 96, 1920 } },
        { ASPECT_5X4, 2560, 2048, 128, 16, { 128, 2560 }, { 102, 2048 } },
        { ASPECT_16X9, 2560, 2048, 128, 16, { 128, 2560 }, { 72, 1440 } },
        { ASPECT_1X1, 2560, 2048, 128, 16, { 128, 2048 }, { 128, 2048 } },
    };
    for (const Row& row : rows) {
        const RoiRanges ranges = min_max_roi(row.aspect, row.max_w, row.max_h, row.min_w, row.min_h);
        EXPECT_EQ(ranges.width, row.width) << "aspect " << row.aspect << " on " << row.max_w;
        EXPECT_EQ(ranges.height, row.height) << "aspect " << row.aspect << " on " << row.max_w;
    }
}

// The sensor's frame rate for a ROI starting at column x. The cost per row depends on how many
// 24-column blocks the ROI touches, so the offset matters and not just the width: 24 columns from
// 0 touch one block, from 12 two. The full 1280 x 1024 touches 54 blocks, takes 1024 * 120 + 465 =
// 123345 clocks and reaches 510. The result is capped at 1000.
uint32_t lupa_rate(uint32_t x, uint32_t w, uint32_t h)
{
    const int blocks = static_cast<int>((x + w - 1) / 24 - x / 24 + 1);
    const double clocks = h * (2.0 * blocks + 12.0) + 465.0;
    return static_cast<uint32_t>(std::floor(std::min(1000.0, 63'000'000.0 / clocks)));
}

// ROI autoset against auto_roi_oracle.py, which follows the page's rule on its own (with the
// sensor-model oracle's LUPA-1300 rate): every aspect's ranges on that sensor, both orientations,
// frame rates from ones the whole sensor reaches to ones not even the smallest ROI reaches.
TEST(RecSettingsMath, AutoMaxRoiMatchesTheOracle)
{
    struct Shape {
        double ratio;
        bool landscape;
        int aspect;
    };
    const Shape shapes[] = {
        { 4.0 / 3.0, true, ASPECT_4X3 }, { 1.25, true, ASPECT_5X4 }, { 16.0 / 9.0, true, ASPECT_16X9 },
        { 1.0, false, ASPECT_1X1 }, { 1000.0 / 333.0, true, ASPECT_CUSTOM }, { 0.75, false, ASPECT_CUSTOM },
    };
    std::vector<AutoRoiInput> inputs;
    QJsonArray cases;
    for (const Shape& shape : shapes) {
        RoiRanges ranges = min_max_roi(shape.aspect, 1280, 1024, 64, 8);
        // For a custom aspect min_max_roi returns the whole sensor's ranges, which do not fit a
        // portrait shape. These are set by hand for 0.75: 1024 rows allow 768 columns, and 64
        // columns need 85.3 rows, so 86.
        if (shape.aspect == ASPECT_CUSTOM && !shape.landscape)
            ranges = { { 64, 768 }, { 86, 1024 } };
        // The whole sensor reaches 510 by lupa_rate, so 500 still fits it and 600 needs a smaller
        // ROI; 2000 lies above the cap of 1000 and can never be reached.
        for (const uint32_t fps : { 1u, 300u, 400u, 500u, 600u, 650u, 700u, 750u, 800u, 850u, 900u, 950u, 999u, 1000u,
                 2000u }) {
            AutoRoiInput input;
            input.fps = fps;
            input.ratio = shape.ratio;
            input.landscape = shape.landscape;
            input.width = ranges.width;
            input.height = ranges.height;
            input.max_width = 1280;
            input.max_height = 1024;
            input.max_rate = lupa_rate;
            // Inputs and cases are appended together, because the oracle's answers are matched to
            // the inputs by index alone.
            inputs.push_back(input);
            // The steps are taken from the input's own defaults, so both sides keep computing with
            // the same ones if the defaults change.
            cases.append(QJsonObject { { "fps", int(fps) }, { "ratio", shape.ratio }, { "landscape", shape.landscape },
                { "width", QJsonArray { input.width.min, input.width.max } },
                { "height", QJsonArray { input.height.min, input.height.max } }, { "max_width", 1280 },
                { "max_height", 1024 }, { "x_step", input.x_step }, { "y_step", input.y_step } });
        }
    }
    QProcess oracle;
    oracle.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(SELVANE_AUTO_ROI_ORACLE) });
    ASSERT_TRUE(oracle.waitForStarted(10000));
    oracle.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
    // Closing the channel gives the oracle the end of its input; a script that reads to the end
    // would otherwise wait until the timeout.
    oracle.closeWriteChannel();
    ASSERT_TRUE(oracle.waitForFinished(60000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(oracle.readAllStandardOutput()).array();
    // Output that is not valid JSON parses to an empty array and is caught here, before the loop
    // indexes into it.
    ASSERT_EQ(expected.size(), qsizetype(inputs.size()));
    int reached = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const QJsonValue want = expected.at(qsizetype(i));
        std::optional<AutoRoi> oracle_roi;
        // An answer that is not an array means that no ROI reaches the rate; the optional then
        // stays empty and must equal an empty result of auto_max_roi.
        if (want.isArray()) {
            const QJsonArray v = want.toArray();
            oracle_roi = AutoRoi { v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt(), v.at(3).toInt() };
            ++reached;
        }
        EXPECT_EQ(auto_max_roi(inputs[i]), oracle_roi)
            << inputs[i].fps << " fps, ratio " << inputs[i].ratio << (inputs[i].landscape ? " landscape" : " portrait");
    }
    // the table holds both outcomes
    EXPECT_GT(reached, 0);
    // Without both checks the comparison could pass on a table where every case, or none, finds a
    // ROI.
    EXPECT_LT(reached, qsizetype(inputs.size()));

    // A custom aspect with zero sides has no shape, so there must be no ROI, even with a rate
    // function set.
    AutoRoiInput no_shape;
    no_shape.ratio = aspect_ratio(ASPECT_CUSTOM, {});
    no_shape.max_rate = lupa_rate;
    EXPECT_FALSE(auto_max_roi(no_shape));
}

TEST(RecSettingsMath, ExposureMaximumAndSessionFigures)
{
    EXPECT_EQ(exposure_maximum(41660, 24, 0), 41660u);   // 41660.67 truncated, equal to 0xE838
    EXPECT_EQ(exposure_maximum(41660, 10, 6), 41660u);   // the frame would allow 99994
    // One frame at 500 per second lasts 2000 µs, less the 6 passed as third argument.
    EXPECT_EQ(exposure_maximum(41660, 500, 6), 1994u);
    EXPECT_EQ(exposure_maximum(1000, 500, 0), 1000u);    // never above the camera's longest
    EXPECT_EQ(exposure_maximum(0, 1000, 6), 994u);       // longest not read yet: the frame limits
    // A frame rate of 0 must give 0 and not a division by zero.
    EXPECT_EQ(exposure_maximum(41660, 0, 6), 0u);
    // An exposure of 994 in a period of 994 + 6 = 1000 covers 0.994 of 360 degrees.
    EXPECT_NEAR(shutter_angle(994, 994, 6), 357.84, 1e-9);

    // 10,000 frames at 500 per second last 20 s.
    const SessionInfo info = session_info(10'000, 500, 1280, 1024, 3);
    EXPECT_EQ(info.frames, 10'000u);
    EXPECT_EQ(info.hours, 0);
    EXPECT_EQ(info.minutes, 0);
    EXPECT_EQ(info.seconds, 20);
    EXPECT_EQ(info.msecs, 0);
    // All figures zero, the frame rate included, must not lead to a division.
    EXPECT_EQ(session_info(0, 0, 0, 0, 3).megabytes_per_s, 0u);
}

TEST(RecSettingsMath, OptionLists)
{
    // A 12-bit camera reporting 0x23 selects "10 Bits [12:3]", never "10 Bits".
    EXPECT_EQ(bit_mode_index(12, 0x23), 1);
    EXPECT_STREQ(bit_mode_items(12)[1].text, "10 Bits [12:3]");
    EXPECT_EQ(bit_mode_index(12, 0x14), 3);
    // A 10-bit list receiving 0x20 selects "10 Bits"; 0x30 changes nothing.
    EXPECT_EQ(bit_mode_index(10, 0x20), 0);
    // An index is a position in the list of that bit depth, so 3 stands for 0x10 here and for 0x14
    // on a 12-bit camera.
    EXPECT_EQ(bit_mode_index(10, 0x10), 3);
    EXPECT_EQ(bit_mode_index(10, 0x30), -1);
    EXPECT_TRUE(bit_mode_items(8).empty());
    EXPECT_EQ(bit_mode_items(10).size(), 4u);
    EXPECT_EQ(bit_mode_items(12).size(), 13u);

    // Only the low half of the register counts: 0xABCD above it is ignored. A combination that is
    // not in the list gives -1.
    EXPECT_EQ(bin_sample_index(0xABCD0202), 5);
    EXPECT_EQ(bin_sample_index(0x303), -1);

    struct Row {
        uint32_t cached;
        Fpn choice;
        // Empty when the register already matches the choice and nothing has to be written.
        std::optional<uint32_t> write;
    };
    // The cached word is compared by the choice it shows: with 4 cached, Pixel writes nothing, and
    // 0x14 is not taken as off, so Disabled still writes 0.
    const Row rows[] = {
        { 1, Fpn::Sensor, std::nullopt }, { 1, Fpn::Pixel, 4u }, { 1, Fpn::Disabled, 0u },
        { 4, Fpn::Pixel, std::nullopt }, { 4, Fpn::Sensor, 1u }, { 4, Fpn::Disabled, 0u },
        { 0, Fpn::Disabled, std::nullopt }, { 0, Fpn::Pixel, 4u }, { 0, Fpn::Sensor, 1u },
        { 0x14, Fpn::Disabled, 0u },  // uncalibrated pixel correction
    };
    for (const Row& row : rows)
        EXPECT_EQ(fpn_write_value(row.cached, row.choice), row.write) << row.cached;
    EXPECT_EQ(fpn_choice(0x10), Fpn::Pixel);
    // 0x5 has both the bit of 1 and that of 4 set, and the sensor choice wins.
    EXPECT_EQ(fpn_choice(0x5), Fpn::Sensor);
    EXPECT_EQ(fpn_choice(0x20), Fpn::Disabled);
}

TEST(RecSettingsMath, InputChecksNameFieldValueAndRange)
{
    EXPECT_FALSE(check_value(QStringLiteral("Width"), 640, 64, 1280, 4));
    // 642 lies within the range but is 2 past a multiple of 4. The check returns the message to
    // show, and nothing for an accepted value.
    const auto off_step = check_value(QStringLiteral("Width"), 642, 64, 1280, 4);
    ASSERT_TRUE(off_step);
    EXPECT_EQ(*off_step, QStringLiteral("Width 642 is not allowed: the camera takes 64 to 1280 in steps of 4."));
    EXPECT_TRUE(check_value(QStringLiteral("Height"), 0, 8, 1024, 2));
    EXPECT_TRUE(check_value(QStringLiteral("Frame rate"), 0, 1, 1000, 1));
    // With a step of 1 the message leaves out the part about steps.
    EXPECT_EQ(*check_value(QStringLiteral("Frame rate"), 1200, 1, 1000, 1),
        QStringLiteral("Frame rate 1200 is not allowed: the camera takes 1 to 1000."));
    // Limits never read (0) refuse everything.
    EXPECT_TRUE(check_value(QStringLiteral("Width"), 640, 0, 0, 4));
}

}  // namespace
