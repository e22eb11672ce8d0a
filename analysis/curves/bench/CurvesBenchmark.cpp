// What the curves cost, each case beside a reference measured in the same run:
//   Build      CreateDisplayLut from a three-curve capture record (16 knots a curve)  vs memcpy of 24 KiB
//   Sample     get_data(1, table) into 1024 entries, and the editor's 10,240 samples    vs memcpy of 8 / 80 KiB
//   DragStep   marker_moved on an inner knot of a 16-knot cubic, then rendering the
//              800 x 300 editor into a QImage                                          vs an antialiased polyline
// Run with the log at its default level, so that debug lines are dropped.

#include "KxDisplayLut.h"
#include "SplineSampler.h"
#include "kxSplineWidget.h"
#include "pm_metadata.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// The x values step by 68, so knot 14 sits at 952; the last is set to 1023 rather than 1020 so
// that the curve reaches the end of a 1024-entry table. The y values jump about within 0..255 (0,
// 97, 194, then 291 % 256 = 35), which gives the cubic many bends.
std::vector<aaAaa::aaKnot> sixteenKnots()
{
    std::vector<aaAaa::aaKnot> knots;
    for (int i = 0; i < 16; ++i)
        knots.push_back({ i == 15 ? 1023.0f : i * 68.0f, static_cast<float>((i * 97) % 256) });
    return knots;
}

std::shared_ptr<aaAaa::aaSpline> curve(int type)
{
    return aaAaa::make_lut_spline("bench", type, sixteenKnots());
}

pm_metadata_type captureRecord()
{
    pm_metadata_type record {};
    record.lut_type = 3;
    uint16_t points[96] = {};
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 16; ++k) {
            // Each curve takes 32 consecutive values, x and y alternating. Adding c to x and 30 *
            // c to y keeps the three curves different: knot 1 is (68, 97), (69, 127) and (70,
            // 157).
            points[c * 32 + 2 * k] = static_cast<uint16_t>(k == 15 ? 1023 : k * 68 + c);
            points[c * 32 + 2 * k + 1] = static_cast<uint16_t>((k * 97 + c * 30) % 256);
        }
    std::memcpy(reinterpret_cast<char*>(&record) + offsetof(pm_metadata_type, lut_points), points, sizeof(points));
    return record;
}

void Build(benchmark::State& state)
{
    const pm_metadata_type record = captureRecord();
    for (auto _ : state) {
        // The record is filled before the loop, so its cost stays out. The LUT is destroyed at the
        // end of each pass, so releasing it is timed as well.
        auto lut = KxDisplayLut::CreateDisplayLut(false, false, record);
        benchmark::DoNotOptimize(lut);
        if (!lut || !lut->isUsingColor())
            state.SkipWithError("no RGB LUT");
    }
}
BENCHMARK(Build);

void MemcpyBytes(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
// 24,576 bytes are three tables of 1024 doubles, 8,192 bytes are one table, and 81,920 bytes are
// the 10,240 samples of the plot.
BENCHMARK(MemcpyBytes)->Arg(3 * 1024 * 8)->Arg(1024 * 8)->Arg(10240 * 8);

void SampleTable(benchmark::State& state)
{
    kxSplineWidget editor;
    editor.set_spline(curve(static_cast<int>(state.range(0))));
    QVector<double> table(1024);
    for (auto _ : state) {
        // Going through the editor adds its lock and pointer copy to the sampling. A short result
        // ends the case, since the time of a failed call would look like a very fast one.
        if (editor.get_data(1, table) != 1024)
            state.SkipWithError("not sampled");
        benchmark::DoNotOptimize(table.data());
    }
}
BENCHMARK(SampleTable)->Arg(0)->Arg(1)->ArgName("type");

void SamplePlot(benchmark::State& state)
{
    const auto spline = curve(static_cast<int>(state.range(0)));
    aaAaa::aaPlotSamples plot;
    for (auto _ : state) {
        aaAaa::sample_plot(*spline, 0.1, plot);
        benchmark::DoNotOptimize(plot.y.data());
    }
    if (plot.y.size() != 10240)
        state.SkipWithError("not 10,240 samples");
}
BENCHMARK(SamplePlot)->Arg(0)->Arg(1)->ArgName("type");

void DragStep(benchmark::State& state)
{
    kxSplineWidget editor;
    editor.resize(800, 300);
    editor.step = 0.1;
    editor.max_knots = 16;
    // Step has to be set before this call, which already samples the curve for the plot.
    editor.set_spline(curve(0));
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    const aaAaa::aaKnot knot = sixteenKnots()[7];
    // Without this press marker_moved returns at once, because no knot is held.
    editor.marker_selected(QPointF(knot.x, knot.y));
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        // The knot alternates between (476, 167) and (480, 187). Both lie inside its neighbours'
        // gaps, 416 to 536, so no clamp hides the movement. Offsets are taken from the copied knot
        // and do not add up.
        editor.marker_moved(QPointF(knot.x + 4 * flip, knot.y + 20 * flip));
        // A repaint request is only queued and no event loop runs here, so the painting is forced.
        editor.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(DragStep)->Unit(benchmark::kMicrosecond);

void PolylineReference(benchmark::State& state)
{
    const auto spline = curve(0);
    aaAaa::aaPlotSamples plot;
    aaAaa::sample_plot(*spline, 0.1, plot);
    QPolygonF points(static_cast<qsizetype>(plot.x.size()));
    // The points are mapped before the loop, so the reference times only the fill and the drawing.
    for (size_t i = 0; i < plot.x.size(); ++i)
        points[static_cast<qsizetype>(i)] = QPointF(plot.x[i] * 799.0 / 1023.0, 299.0 - plot.y[i] * 299.0 / 255.0);
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::magenta, 1));
        painter.drawPolyline(points);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(PolylineReference)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so the default must be in
    // place by then. A value set by the user wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
