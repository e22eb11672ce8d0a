/*
 * Renders a plot into a tiny image and finds the curve by looking for dark pixels in chosen
 * columns and rows. Row 0 is the top and row 20 the bottom, and an x range 100 wide puts one unit
 * on each of the 101 columns. The plot keeps pointers to the caller's arrays, so they must stay
 * alive for as long as it is painted.
 */
#include "KxPlot.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Renders the plot at 101 x 21 pixels without antialiasing so that drawn pixels are exact.
QImage render(KxPlot& plot)
{
    plot.resize(101, 21);
    plot.setAntialiased(false);
    plot.setPenColor(Qt::black);
    QPalette palette = plot.palette();
    palette.setColor(QPalette::Window, Qt::white);
    plot.setPalette(palette);
    return plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Both row bounds are included. Callers pass a band of rows, which leaves room for a pixel of
// rounding.
bool darkInColumn(const QImage& image, int x, int y_from, int y_to)
{
    for (int y = y_from; y <= y_to; ++y)
        if (qGray(image.pixel(x, y)) < 128)
            return true;
    return false;
}

} // namespace

TEST(Plot, RefersToTheCallersArraysWithoutCopying)
{
    double x[] = { 0, 1, 2 };
    double y[] = { 0, 1, 0 };
    KxPlot plot;
    plot.setRawSamples(x, y, 3);
    EXPECT_EQ(plot.xData(), x);
    EXPECT_EQ(plot.yData(), y);
    EXPECT_EQ(plot.sampleCount(), 3);

    // A missing array brings the count to 0 even though 3 was passed, so there is nothing to read
    // through the null pointer.
    plot.setRawSamples(nullptr, y, 3);
    EXPECT_EQ(plot.xData(), nullptr);
    EXPECT_EQ(plot.sampleCount(), 0);
    plot.setRawSamples(x, y, 0);
    EXPECT_EQ(plot.sampleCount(), 0);
}

TEST(Plot, DrawsLowAndHighLevelsOfAStepSignalAcrossTheXRange)
{
    // 0 on frames 0..49, 1 on frames 50..100; the x range maps frame n to pixel column n.
    std::vector<double> x(101), y(101);
    for (int i = 0; i <= 100; ++i) {
        x[i] = i;
        y[i] = i < 50 ? 0.0 : 1.0;
    }
    KxPlot plot;
    plot.setXRange(0, 100);
    plot.setRawSamples(x.data(), y.data(), 101);
    const QImage image = render(plot);
    EXPECT_TRUE(darkInColumn(image, 20, 18, 20)) << "low level at the bottom";
    EXPECT_FALSE(darkInColumn(image, 20, 0, 15));
    EXPECT_TRUE(darkInColumn(image, 80, 0, 2)) << "high level at the top";
    EXPECT_FALSE(darkInColumn(image, 80, 5, 20));

    // The arrays are drawn in place: a change of the caller's data shows at the next paint.
    std::fill(y.begin(), y.end(), 0.0);
    // One high sample keeps the automatic y range at 0 to 1. An all-zero curve would be flat and
    // drawn across the middle, not at the bottom.
    y[100] = 1.0;
    const QImage changed = render(plot);
    EXPECT_TRUE(darkInColumn(changed, 80, 18, 20));
    EXPECT_FALSE(darkInColumn(changed, 80, 0, 15));
}

TEST(Plot, ShowsOnlyTheSetXWindowAndNothingWithoutSamples)
{
    // Samples 0..999 high from 500 on; the window 450..550 puts the step in the middle.
    std::vector<double> x(1000), y(1000);
    for (int i = 0; i < 1000; ++i) {
        x[i] = i;
        y[i] = i < 500 ? 0.0 : 1.0;
    }
    KxPlot plot;
    // Column c now shows sample 450 + c: column 10 is sample 460, still low, and column 90 is
    // sample 540, already high.
    plot.setXRange(450, 550);
    plot.setRawSamples(x.data(), y.data(), 1000);
    const QImage image = render(plot);
    EXPECT_TRUE(darkInColumn(image, 10, 18, 20));
    EXPECT_TRUE(darkInColumn(image, 90, 0, 2));

    plot.clearSamples();
    const QImage empty = render(plot);
    for (int column : { 10, 50, 90 })
        EXPECT_FALSE(darkInColumn(empty, column, 0, 20));
}

TEST(Plot, AFlatCurveIsDrawnAcrossTheMiddleAndAFixedRangeHolds)
{
    double x[] = { 0, 100 };
    double y[] = { 1, 1 };
    KxPlot plot;
    plot.setXRange(0, 100);
    plot.setRawSamples(x, y, 2);
    const QImage flat = render(plot);
    // Equal samples give a y range of no height; the curve is then centred, around row 10 of 21.
    EXPECT_TRUE(darkInColumn(flat, 50, 9, 11));

    plot.setYRange(0, 2);
    const QImage fixed = render(plot);
    EXPECT_TRUE(darkInColumn(fixed, 50, 9, 11));
    // The value 1 was halfway up the range 0 to 2; with 1 as the upper limit the same curve moves
    // to the top row.
    plot.setYRange(0, 1);
    const QImage top = render(plot);
    EXPECT_TRUE(darkInColumn(top, 50, 0, 2));
}
