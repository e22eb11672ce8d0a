/*
 * Checks the histogram widget from outside: bin counts, peak texts, range boxes, drawn pixels,
 * group titles and tracker texts, mostly read from child widgets found by object name. The tests
 * pick a mode with set_mono or set_raw, hand over one flat list of counts with set_data, and read
 * back what the widget shows. An RGB list holds red, green and blue one after the other, so with
 * 256 bins green bin n sits at index 256 + n and blue bin n at 512 + n.
 */
#include "kxHistogram.h"

#include "KxPlot.h"
#include "LogCapture.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

QList<uint32_t> zeros(int n) { return QList<uint32_t>(n, 0u); }

// The channel must be a suffix the widget uses, such as "red": findChild gives null for an unknown
// name and the result is used unchecked.
QString peak_text(kxHistogram& plot, const char* channel)
{
    return plot.findChild<QLineEdit*>(QStringLiteral("peak_value_") + QLatin1StringView(channel))->text();
}

int spin(kxHistogram& plot, const char* name) { return plot.findChild<QSpinBox*>(QLatin1StringView(name))->value(); }

QString title(kxHistogram& plot, const char* group) { return plot.findChild<QGroupBox*>(QLatin1StringView(group))->title(); }

} // namespace

// One table over what a plot shows after set_data: bins, peaks, first and last bins, y range and
// goal posts.
TEST(HistogramPlot, ShowsBinsPeaksBoxesAndGoalPosts)
{
    // The box values are read from the blue group, which also serves the single channel in mono
    // and raw mode.
    struct Case {
        const char* name;
        bool raw;
        bool mono;
        std::function<QList<uint32_t>()> data;
        int bins;
        // Written as count@bin: "11@255" is a count of 11 in bin 255.
        const char* peak; // third box
        // First non-empty bin. An all-zero list leaves it one past the end, at 256, while max_box
        // stays 0.
        int min_box;
        int max_box;
        // Largest count over the channels drawn: red 4, green 9 and blue 11 give 11.
        double y_high;
    };
    // With extra = 1 the list has 769 counts; 769 / 3 is 256 with 1 left over, so the expected
    // results equal those for 768.
    const auto rgb_with = [](int extra) {
        QList<uint32_t> data = zeros(768 + extra);
        data[256 + 3] = 9; // green bin 3
        data[512 + 255] = 11; // blue bin 255
        data[5] = 4; // red bin 5
        return data;
    };
    const Case cases[] = {
        { "rgb 768", false, false, [&] { return rgb_with(0); }, 256, "11@255", 255, 255, 11 },
        { "rgb 769 ignores the remainder", false, false, [&] { return rgb_with(1); }, 256, "11@255", 255, 255, 11 },
        { "all zero", false, true, [] { return zeros(256); }, 256, "0@0", 256, 0, 0 },
        { "tie takes the lower bin", false, true,
            [] {
                // Both bins hold 70: the peak names bin 10, while the last non-empty bin is still
                // 20.
                QList<uint32_t> d = zeros(256);
                d[10] = 70;
                d[20] = 70;
                return d;
            },
            256, "70@10", 10, 20, 70 },
        { "raw first bin 2000 shown as it is", true, true,
            [] {
                // In raw mode the 4096 counts form one channel and are not split in three.
                QList<uint32_t> d = zeros(4096);
                d[2000] = 3;
                d[4000] = 8;
                return d;
            },
            4096, "8@4000", 2000, 4000, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxHistogram plot;
        // Raw goes first because turning it on also turns mono on; set_mono then has the last
        // word.
        plot.set_raw(c.raw);
        plot.set_mono(c.mono);
        plot.set_data(c.data());
        EXPECT_EQ(plot.bin_count(), c.bins);
        EXPECT_EQ(peak_text(plot, "blue"), QString::fromLatin1(c.peak));
        EXPECT_EQ(spin(plot, "min_value_blue"), c.min_box);
        EXPECT_EQ(spin(plot, "max_value_blue"), c.max_box);
        EXPECT_DOUBLE_EQ(plot.plot()->yHigh(), c.y_high);
        EXPECT_EQ(plot.plot()->yLow(), 0.0);
        // one curve or three, and the two goal posts
        EXPECT_EQ(plot.plot()->seriesCount(), (c.mono ? 1 : 3) + 2);
    }

    // RGB boxes and the goal posts' heights: the largest of the three channels at each end.
    kxHistogram plot;
    QList<uint32_t> data = zeros(768);
    // Bin 0 holds 2, 7 and 0 for red, green and blue, bin 255 holds 1, 0 and 5. Green's 1000 in
    // bin 100 is the overall peak.
    data[0] = 2;
    data[256] = 7;
    data[512 + 255] = 5;
    data[255] = 1;
    data[256 + 100] = 1000;
    plot.set_data(data);
    EXPECT_EQ(peak_text(plot, "green"), QStringLiteral("1000@100"));
    EXPECT_EQ(peak_text(plot, "red"), QStringLiteral("2@0"));
    EXPECT_EQ(spin(plot, "max_value_red"), 255);
    const QVector<double> red = plot.get_red_data();
    // An ASSERT, since the next lines index up to 255 and need the full size.
    ASSERT_EQ(red.size(), 256);
    EXPECT_EQ(red[0], 2.0);
    EXPECT_EQ(red[255], 1.0);

    // y_scale 0.5 with a peak of 1000: the axis runs to 500 from the next plot on.
    plot.y_scale = 0.5;
    EXPECT_DOUBLE_EQ(plot.plot()->yHigh(), 1000.0);
    plot.set_data(data);
    EXPECT_DOUBLE_EQ(plot.plot()->yHigh(), 500.0);

    // An empty list clears the plot.
    plot.set_data({});
    // The goal posts go as well, so the count is 0 and not 2.
    EXPECT_EQ(plot.plot()->seriesCount(), 0);
    EXPECT_EQ(plot.bin_count(), 0);
}

TEST(HistogramPlot, RendersCurvesAndMagentaGoalPostsAtTheirColumns)
{
    kxHistogram plot;
    plot.set_mono(true);
    plot.resize(258 + 20, 300);
    plot.show();
    QList<uint32_t> data = zeros(256);
    // Non-empty bins at both ends put the goal posts there, and bin 128 shares the maximum of 100,
    // so the curve touches the top in the middle.
    data[0] = 100;
    data[255] = 50;
    data[128] = 100;
    plot.set_data(data);
    KxPlot* area = plot.plot();
    // Without blending, thin lines keep their full colour and pass the thresholds below.
    area->setAntialiased(false);
    // The pixel positions below are widget coordinates; they match the image at a device pixel
    // ratio of 1.
    const QImage image = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = area->contentsRect();
    // Scales a bin to the plot's width and rounds to the nearest pixel: at a width of 512, bin 64
    // lands 128 pixels from the left edge.
    auto column_of = [&](double bin) { return inside.left() + static_cast<int>(bin * inside.width() / 256.0 + 0.5); };
    auto has = [&](int x, const std::function<bool(QRgb)>& test) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (test(image.pixel(x, y)))
                return true;
        return false;
    };
    const auto magenta = [](QRgb p) { return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 60; };
    const auto black = [](QRgb p) { return qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60; };
    EXPECT_TRUE(has(column_of(2), magenta)) << "left goal post";
    EXPECT_TRUE(has(column_of(253), magenta)) << "right goal post";
    // Bins 64 and 200 lie far from both posts, so magenta there would mean a misplaced one.
    EXPECT_FALSE(has(column_of(64), magenta));
    EXPECT_FALSE(has(column_of(200), magenta));
    EXPECT_TRUE(has(column_of(128), black)) << "the curve's peak";
    // The peak reaches the top of the plot; between the peaks the curve lies on the baseline.
    EXPECT_TRUE(black(image.pixel(column_of(128), inside.top() + 1)) || black(image.pixel(column_of(128), inside.top())));
    EXPECT_TRUE(black(image.pixel(column_of(64), inside.bottom())) || black(image.pixel(column_of(64), inside.bottom() - 1)));
}

TEST(HistogramPlot, ModesRetitleTheThirdBoxAndHideTheOthers)
{
    kxHistogram plot;
    // isVisible is true only when the ancestors are shown too, so the window must be up before the
    // group checks.
    plot.show();
    plot.show_statistics(true);
    EXPECT_TRUE(plot.statistics_visible());
    EXPECT_EQ(title(plot, "blue_group"), QStringLiteral("Blue"));
    plot.set_raw(true);
    EXPECT_TRUE(plot.is_mono());
    EXPECT_EQ(title(plot, "blue_group"), QStringLiteral("Statistics"));
    EXPECT_FALSE(plot.findChild<QGroupBox*>(QStringLiteral("red_group"))->isVisible());
    // Leaving raw mode keeps mono on; it takes set_mono(false) to bring the three groups back.
    plot.set_raw(false);
    EXPECT_TRUE(plot.is_mono());
    plot.set_mono(false);
    EXPECT_EQ(title(plot, "blue_group"), QStringLiteral("Blue"));
    EXPECT_TRUE(plot.findChild<QGroupBox*>(QStringLiteral("red_group"))->isVisible());

    // 4000000000 exceeds a signed 32-bit integer and the second sum needs 64 bits, so a narrower
    // conversion would change the texts.
    plot.set_stats(3, 4000000000u, 123456789012345ull);
    EXPECT_EQ(plot.findChild<QLabel*>(QStringLiteral("sum_x_value_blue"))->text(), QStringLiteral("4000000000"));
    EXPECT_EQ(plot.findChild<QLabel*>(QStringLiteral("sum_sq_value_blue"))->text(), QStringLiteral("123456789012345"));
    plot.set_stats(4, 1, 1); // no such channel
    EXPECT_EQ(plot.findChild<QLabel*>(QStringLiteral("sum_x_value_blue"))->text(), QStringLiteral("4000000000"));

    // populate_rgb in mono mode warns and plots the red list alone.
    selvane_test::LogCapture log;
    plot.set_mono(true);
    const uint32_t red[4] = { 1, 2, 3, 4 };
    // The 9s would show up in the result if green or blue were plotted.
    const uint32_t other[4] = { 9, 9, 9, 9 };
    plot.populate_rgb(red, other, other, 4);
    EXPECT_TRUE(log.contains("Should have called populate_mono()!"));
    EXPECT_EQ(plot.get_mono_data(), (QVector<double> { 1, 2, 3, 4 }));
}

TEST(HistogramPlot, TrackerTextsFollowTheBinUnderTheMouse)
{
    kxHistogram plot;
    // Nothing plotted: bin -1 with counts of 0.
    EXPECT_EQ(plot.get_picker()->trackerTextF({ 3.0, 0 }), QStringLiteral("-1: [0, 0, 0]"));

    plot.set_mono(true);
    QList<uint32_t> data = zeros(256);
    data[0] = 4;
    data[255] = 17;
    plot.set_data(data);
    // Positions outside the plot are clamped to the nearest bin: 300.7 reads bin 255 and -3.0
    // reads bin 0.
    EXPECT_EQ(plot.get_picker()->trackerTextF({ 300.7, 0 }), QStringLiteral("255: 17"));
    EXPECT_EQ(plot.get_picker()->trackerTextF({ -3.0, 0 }), QStringLiteral("0: 4"));

    plot.set_mono(false);
    QList<uint32_t> rgb = zeros(768);
    rgb[12] = 5;
    rgb[256 + 12] = 6;
    rgb[512 + 12] = 7;
    plot.set_data(rgb);
    // The position is cut, not rounded: 12.9 is still bin 12.
    EXPECT_EQ(plot.get_picker()->trackerTextF({ 12.9, 0 }), QStringLiteral("12: [5, 6, 7]"));

    // get_mono_data without a mono plot of this size: zeros and the warning.
    kxHistogram fresh;
    // A new widget is in RGB mode, so there is no mono curve to return, yet the result still has
    // 256 entries.
    fresh.set_data(rgb);
    selvane_test::LogCapture log;
    EXPECT_EQ(fresh.get_mono_data(), QVector<double>(256, 0.0));
    EXPECT_TRUE(log.contains("theAxisData pointer was null, filling QVector with 0.0!"));
}
