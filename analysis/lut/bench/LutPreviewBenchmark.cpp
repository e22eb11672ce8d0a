// What the curve dialog's preview costs, each case beside a reference measured in the same run, on
// an RGB32 picture (1080p, 4K):
//   Lookup   the three display tables applied from the snapshot into the preview picture of the run
//            before (what a preview run does; the counter new_buffers shows pictures allocated)
//                                         vs cv::LUT with a four-channel table on the same picture
//   Run      a whole preview run: display tables from three 1024-entry camera tables, the lookup into
//            the reused picture, and the histogram of the result (kxHistoProc::calc)
//                                         vs cv::LUT plus cv::calcHist of the three channels

#include "CurveSettings.h"
#include "kxHistoProc.h"
#include "kxPixmap.h"

#include <QApplication>
#include <QImage>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

QImage noise_frame(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

QSize frame_size(int64_t which) { return which == 0 ? QSize(1920, 1080) : QSize(3840, 2160); }

QVector<double> camera_table(double gamma)
{
    QVector<double> table(1024);
    for (int i = 0; i < 1024; ++i)
        table[i] = 255.0 * std::pow(i / 1023.0, gamma);
    return table;
}

// The display tables of a preview run.
void display_tables(const QVector<double>* tables, QByteArray* out)
{
    for (int c = 0; c < 3; ++c) {
        out[c].resize(256);
        for (int i = 0; i < 256; ++i)
            out[c][i] = static_cast<char>(CurveSettings::display_byte(tables[c].at(4 * i)));
    }
}

void BM_Lookup(benchmark::State& state)
{
    const QImage snapshot = noise_frame(frame_size(state.range(0)));
    const QVector<double> tables[3] = { camera_table(0.5), camera_table(1.0), camera_table(2.0) };
    QByteArray bytes[3];
    display_tables(tables, bytes);
    // As the dialog does it: the picture of the run before is written again.
    QImage looked;
    const uchar* buffer = nullptr;
    int64_t fresh = 0;
    for (auto _ : state) {
        CurveSettings::apply_display_tables(snapshot, looked, bytes);
        fresh += looked.constBits() != buffer;
        buffer = looked.constBits();
        benchmark::DoNotOptimize(looked.constBits());
    }
    // Pictures allocated (and page-faulted) per run: 0 in the steady state.
    state.counters["new_buffers"] = benchmark::Counter(double(fresh), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(int64_t(state.iterations()) * snapshot.sizeInBytes());
}
BENCHMARK(BM_Lookup)->Arg(0)->Arg(1)->ArgName("4k")->Unit(benchmark::kMillisecond);

cv::Mat four_channel_table(const QByteArray* bytes)
{
    cv::Mat table(1, 256, CV_8UC4);
    for (int i = 0; i < 256; ++i)
        table.at<cv::Vec4b>(0, i) = cv::Vec4b(uint8_t(bytes[2][i]), uint8_t(bytes[1][i]), uint8_t(bytes[0][i]), 255);
    return table;
}

void BM_LookupReferenceOpenCv(benchmark::State& state)
{
    QImage snapshot = noise_frame(frame_size(state.range(0)));
    const cv::Mat in(snapshot.height(), snapshot.width(), CV_8UC4, snapshot.bits(), snapshot.bytesPerLine());
    const QVector<double> tables[3] = { camera_table(0.5), camera_table(1.0), camera_table(2.0) };
    QByteArray bytes[3];
    display_tables(tables, bytes);
    const cv::Mat table = four_channel_table(bytes);
    cv::Mat out;
    for (auto _ : state) {
        cv::LUT(in, table, out);
        benchmark::DoNotOptimize(out.data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * snapshot.sizeInBytes());
}
BENCHMARK(BM_LookupReferenceOpenCv)->Arg(0)->Arg(1)->ArgName("4k")->Unit(benchmark::kMillisecond);

void BM_Run(benchmark::State& state)
{
    const QImage snapshot = noise_frame(frame_size(state.range(0)));
    const QVector<double> tables[3] = { camera_table(0.5), camera_table(1.0), camera_table(2.0) };
    kxHistoProc histo;
    QImage looked;
    for (auto _ : state) {
        QByteArray bytes[3];
        display_tables(tables, bytes);
        CurveSettings::apply_display_tables(snapshot, looked, bytes);
        histo.calc(looked);
        benchmark::DoNotOptimize(histo.red_histo.data());
    }
}
BENCHMARK(BM_Run)->Arg(0)->Arg(1)->ArgName("4k")->Unit(benchmark::kMillisecond);

void BM_RunReferenceOpenCv(benchmark::State& state)
{
    QImage snapshot = noise_frame(frame_size(state.range(0)));
    const cv::Mat in(snapshot.height(), snapshot.width(), CV_8UC4, snapshot.bits(), snapshot.bytesPerLine());
    const QVector<double> tables[3] = { camera_table(0.5), camera_table(1.0), camera_table(2.0) };
    cv::Mat out, hist[3];
    const int size = 256;
    const float range[] = { 0, 256 };
    const float* ranges[] = { range };
    for (auto _ : state) {
        QByteArray bytes[3];
        display_tables(tables, bytes);
        cv::LUT(in, four_channel_table(bytes), out);
        for (int c = 0; c < 3; ++c)
            cv::calcHist(&out, 1, &c, cv::Mat(), hist[c], 1, &size, ranges);
        benchmark::DoNotOptimize(hist[2].data);
    }
}
BENCHMARK(BM_RunReferenceOpenCv)->Arg(0)->Arg(1)->ArgName("4k")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
