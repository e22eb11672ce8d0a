// What histogram counting and plotting cost, each case beside a reference measured in the same run:
//   Calc       kxHistoProc::calc(QPixmap) of an RGB32 frame (1080p, 4K), whole and a 256 x 256
//              region                                          vs cv::calcHist of the three channels,
//                                                              and a memcpy of 8 bytes a pixel
//   Plot       kxHistogram::set_data of 768 (RGB) or 4096 (raw) bins and rendering the 800 x 300 plot
//                                                              vs a plain QPainter polyline of the same points
// frames/s is the items-per-second counter of the Calc cases.

#include "kxHistoProc.h"
#include "kxHistogram.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Random 24-bit colours under an opaque alpha byte, so neighbouring pixels land in unrelated bins.
// The seed is constant: BM_Calc and the OpenCV reference count exactly the same picture, in this
// run and in the next.
QImage noise_frame(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

QSize frame_size(int which) { return which == 0 ? QSize(1920, 1080) : QSize(3840, 2160); }

void BM_Calc(benchmark::State& state)
{
    const QSize size = frame_size(static_cast<int>(state.range(0)));
    const QPixmap pixmap = QPixmap::fromImage(noise_frame(size.width(), size.height()));
    kxHistoProc proc;
    // Without the flag roi stays a null rectangle, which calc takes as the whole image. The 256 x
    // 256 region at (100, 100) fits into both frame sizes, so calc never ends in fault() here.
    if (state.range(1) != 0)
        proc.roi = QRect(100, 100, 256, 256);
    // The pixmap is built outside the loop, but calc's own pixmap-to-image step is part of the
    // measured time.
    for (auto _ : state) {
        proc.calc(pixmap);
        benchmark::DoNotOptimize(proc.red_histo.data());
    }
    // One iteration counts as one item, which turns items per second into frames per second.
    state.SetItemsProcessed(state.iterations());
}
// The product of both lists gives four cases: 1080p and 4K, each whole and with the region.
BENCHMARK(BM_Calc)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->ArgNames({ "4k", "roi" })->Unit(benchmark::kMillisecond);

void BM_CalcReferenceOpenCv(benchmark::State& state)
{
    const QSize size = frame_size(static_cast<int>(state.range(0)));
    QImage image = noise_frame(size.width(), size.height());
    // The Mat only wraps the QImage's memory, so image has to outlive frame; bytesPerLine gives
    // the row step.
    cv::Mat frame(image.height(), image.width(), CV_8UC4, image.bits(), static_cast<size_t>(image.bytesPerLine()));
    if (state.range(1) != 0)
        frame = frame(cv::Rect(100, 100, 256, 256));
    const int hist_size = 256;
    // The upper bound is exclusive: 256 is needed for the value 255 to be counted.
    const float range[] = { 0, 256 };
    const float* ranges = range;
    cv::Mat hist[3];
    for (auto _ : state) {
        // One pass per colour channel; the fourth, alpha, is left out.
        for (int channel = 0; channel < 3; ++channel)
            cv::calcHist(&frame, 1, &channel, cv::Mat(), hist[channel], 1, &hist_size, &ranges);
        benchmark::DoNotOptimize(hist[2].data);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcReferenceOpenCv)->ArgsProduct({ { 0, 1 }, { 0, 1 } })->ArgNames({ "4k", "roi" })->Unit(benchmark::kMillisecond);

void BM_CalcReferenceMemcpy(benchmark::State& state)
{
    const QSize size = frame_size(static_cast<int>(state.range(0)));
    const std::size_t bytes = std::size_t(size.width()) * size.height() * 8;
    // Both vectors are filled on construction, so their memory is already touched before the
    // timing starts.
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalcReferenceMemcpy)->Arg(0)->Arg(1)->ArgName("4k")->Unit(benchmark::kMillisecond);

// Counts from 0 to 99999; the polyline reference divides by 100000 to match.
QList<uint32_t> bins_of(int count)
{
    QList<uint32_t> bins(count);
    std::mt19937 random(11);
    for (uint32_t& bin : bins)
        bin = random() % 100000;
    return bins;
}

void BM_Plot(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QList<uint32_t> bins = bins_of(count);
    kxHistogram plot;
    // 768 bins are three channels of 256; any other count is plotted as one raw curve.
    plot.set_raw(count != 768);
    plot.resize(800, 300);
    QImage target(800, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        // Setting the data belongs to the measured work, as it rebuilds the curves before each
        // rendering.
        plot.set_data(bins);
        plot.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Plot)->Arg(768)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_PlotReferencePolyline(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const QList<uint32_t> bins = bins_of(count);
    QImage target(800, 300, QImage::Format_RGB32);
    // The same split as set_data makes: 768 gives 3 curves of 256 points, 4096 gives a single one.
    const int curves = count == 768 ? 3 : 1;
    const int per_curve = count / curves;
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int c = 0; c < curves; ++c) {
            QPolygonF line;
            line.reserve(per_curve);
            for (int i = 0; i < per_curve; ++i)
                line << QPointF(i * 800.0 / per_curve, 300.0 - bins[c * per_curve + i] * 300.0 / 100000.0);
            painter.drawPolyline(line);
        }
        // Painting has to be finished before the image's bits are handed out.
        painter.end();
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_PlotReferencePolyline)->Arg(768)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is read when QApplication is constructed, so this must come first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Initialize takes its own flags out of argv; whatever is left over is reported below and ends
    // the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
