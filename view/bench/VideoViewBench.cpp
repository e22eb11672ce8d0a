// Hot paths of the video view, each measured against its reference in the same run. Every case
// reports ours_ms, ref_ms, ratio and limit (and ok = ratio within limit); speed is never asserted.
//
//   decode         VIDEO_VIEW::decode_frame into a reused image  vs cv::imdecode into a reused Mat (<= 1.3)
//   grey_to_rgb    grey -> the shown 32-bit frame (to_shown_frame) vs cv::cvtColor GRAY2BGRA (<= 2)
//   rgb_to_grey    RGB32 -> Grayscale8 (focus assist's copy)     vs cv::cvtColor BGRA2GRAY (<= 2)
//   colorize       CameraVideo::apply_colorize on the 32-bit frame vs memcpy of the image (<= 1.5)
//   colorize_rgb888  the same on a 24-bit RGB image
//   focus_edges    the OpenCV stages of focus assist             vs the same calls made directly (<= 1.1)
//   focus_compose  painting and compositing                      vs memcpy of one ARGB frame (<= 4)
//   gui_frame      GUI-thread work per frame (pixmap, show)      vs memcpy of the decoded frame (<= 3)
//   update_info    pixel readout per pointer move at 4K          (< 1 ms)
//   sustained      frames offered every 5 ms through the whole road: shown fps, drops, buffer hold time
#include "CameraVideo.h"
#include "CameraVideoHost.h"
#include "FocusAssist.h"
#include "FrameDecoder.h"
#include "KxMemoryPool.h"
#include "SyntheticScene.h"
#include "kxGraphicsView.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <map>

namespace {

struct SceneCase {
    const char* name;
    int width;
    int height;
    bool grey;
};

const SceneCase scene_cases[] = {
    { "grey_1280x1024", 1280, 1024, true },
    { "grey_3840x2160", 3840, 2160, true },
    { "colour_1920x1080", 1920, 1080, false },
    { "colour_3840x2160", 3840, 2160, false },
};

const QByteArray& scene_jpeg(int index)
{
    static std::map<int, QByteArray> cache;
    auto it = cache.find(index);
    if (it == cache.end()) {
        const SceneCase& c = scene_cases[index];
        it = cache.emplace(index, emu::SyntheticScene(c.width, c.height, 7, c.grey).jpeg(3, 85, 0)).first;
    }
    return it->second;
}

QImage decoded(int index)
{
    QImage image;
    const QByteArray& jpeg = scene_jpeg(index);
    VIDEO_VIEW::decode_frame(reinterpret_cast<const uint8_t*>(jpeg.constData()), uint32_t(jpeg.size()), &image);
    return image;
}

// Mean milliseconds of fn over at least min_runs runs and 0.2 s.
double time_ms(const std::function<void()>& fn, int min_runs = 5)
{
    fn(); // warm
    QElapsedTimer timer;
    timer.start();
    int runs = 0;
    while (runs < min_runs || timer.nsecsElapsed() < 200'000'000) {
        fn();
        ++runs;
    }
    return double(timer.nsecsElapsed()) / 1e6 / runs;
}

void report(benchmark::State& state, double ours_ms, double ref_ms, double limit)
{
    state.counters["ours_ms"] = ours_ms;
    state.counters["ref_ms"] = ref_ms;
    state.counters["ratio"] = ours_ms / ref_ms;
    state.counters["limit"] = limit;
    state.counters["ok"] = ours_ms / ref_ms <= limit ? 1 : 0;
}

// Runs ours in the benchmark loop and the reference around it.
void compare(benchmark::State& state, const std::function<void()>& ours, const std::function<void()>& reference,
    double limit)
{
    const double ref_ms = time_ms(reference);
    QElapsedTimer timer;
    int64_t runs = 0;
    timer.start();
    for (auto _ : state) {
        ours();
        ++runs;
    }
    const double ours_ms = double(timer.nsecsElapsed()) / 1e6 / double(std::max<int64_t>(1, runs));
    report(state, ours_ms, std::min(ref_ms, time_ms(reference)), limit);
}

void bm_decode(benchmark::State& state)
{
    const QByteArray& jpeg = scene_jpeg(int(state.range(0)));
    const auto* data = reinterpret_cast<const uint8_t*>(jpeg.constData());
    QImage image;
    cv::Mat mat;
    const cv::Mat bytes(1, int(jpeg.size()), CV_8UC1, const_cast<char*>(jpeg.constData()));
    compare(
        state, [&] { VIDEO_VIEW::decode_frame(data, uint32_t(jpeg.size()), &image); },
        [&] { cv::imdecode(bytes, cv::IMREAD_UNCHANGED, &mat); }, 1.3);
}

void bm_grey_to_rgb(benchmark::State& state)
{
    // the grey frame as the conversion task shows it: 32-bit RGB in the shown frame's own pixels
    QImage grey = decoded(int(state.range(0))).convertToFormat(QImage::Format_Grayscale8);
    const cv::Mat in(grey.height(), grey.width(), CV_8UC1, const_cast<uchar*>(grey.constBits()), size_t(grey.bytesPerLine()));
    cv::Mat out;
    QImage shown;
    compare(
        state, [&] { VIDEO_VIEW::to_shown_frame(&grey, &shown); }, [&] { cv::cvtColor(in, out, cv::COLOR_GRAY2BGRA); },
        2.0);
}

void bm_rgb_to_grey(benchmark::State& state)
{
    // focus assist's grey copy of the shown frame, into the pixels it reuses
    const QImage rgb = decoded(int(state.range(0))).convertToFormat(QImage::Format_RGB32);
    const cv::Mat in(rgb.height(), rgb.width(), CV_8UC4, const_cast<uchar*>(rgb.constBits()), size_t(rgb.bytesPerLine()));
    cv::Mat out;
    QImage grey;
    compare(
        state, [&] { VIDEO_VIEW::to_grey8(rgb, &grey); }, [&] { cv::cvtColor(in, out, cv::COLOR_BGRA2GRAY); }, 2.0);
}

void bm_colorize(benchmark::State& state)
{
    // on the frame as the conversion task holds it (32-bit RGB, also for a grey camera), in place
    QImage image = decoded(int(state.range(0)));
    VIDEO_VIEW::to_display_format(&image);
    QImage copy = image.copy();
    compare(
        state, [&] { CameraVideo::apply_colorize(&image); },
        [&] { std::memcpy(copy.bits(), image.constBits(), size_t(image.sizeInBytes())); }, 1.5);
}

void bm_colorize_rgb888(benchmark::State& state)
{
    // 24-bit RGB, as a caller may hand it in
    QImage image = decoded(int(state.range(0)));
    image = image.isGrayscale() ? VIDEO_VIEW::to_rgb888(image) : image.convertToFormat(QImage::Format_RGB888);
    QImage copy = image.copy();
    compare(
        state, [&] { CameraVideo::apply_colorize(&image); },
        [&] { std::memcpy(copy.bits(), image.constBits(), size_t(image.sizeInBytes())); }, 1.5);
}

void bm_focus_edges(benchmark::State& state)
{
    const QImage grey = VIDEO_VIEW::to_grey8(decoded(int(state.range(0))));
    const auto settings = VIDEO_VIEW::FocusAssistSettings::load();
    QImage work = grey.copy();
    compare(
        state,
        [&] {
            std::memcpy(work.bits(), grey.constBits(), size_t(grey.sizeInBytes()));
            benchmark::DoNotOptimize(VIDEO_VIEW::edge_contours(work, settings));
        },
        [&] {
            std::memcpy(work.bits(), grey.constBits(), size_t(grey.sizeInBytes()));
            cv::Mat m(work.height(), work.width(), CV_8UC1, work.bits(), size_t(work.bytesPerLine()));
            cv::GaussianBlur(m, m, cv::Size(3, 3), 0, 0);
            cv::Mat discarded;
            const double level = cv::threshold(m, discarded, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
            cv::Canny(m, m, 0.5 * level, level, 3, false);
            cv::dilate(m, m, cv::Mat());
            std::vector<std::vector<cv::Point>> contours;
            cv::findContours(m, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
            benchmark::DoNotOptimize(contours);
        },
        1.1);
}

void bm_focus_compose(benchmark::State& state)
{
    // on the frame as the conversion task holds it (32-bit RGB), in place
    QImage frame = decoded(int(state.range(0)));
    VIDEO_VIEW::to_display_format(&frame);
    QImage grey = VIDEO_VIEW::to_grey8(frame);
    const auto settings = VIDEO_VIEW::FocusAssistSettings::load();
    const VIDEO_VIEW::Contours contours = VIDEO_VIEW::edge_contours(grey, settings);
    QImage copy = frame.copy();
    compare(
        state, [&] { VIDEO_VIEW::compose(&frame, contours, settings); },
        [&] { std::memcpy(copy.bits(), frame.constBits(), size_t(frame.sizeInBytes())); }, 4.0);
    state.counters["contours"] = double(contours.size());
}

void bm_gui_frame(benchmark::State& state)
{
    // as the conversion task posts it
    QImage image = decoded(int(state.range(0)));
    VIDEO_VIEW::to_display_format(&image);
    QImage copy = image.copy();
    QWidget window;
    CameraVideo video(&window);
    QPixmap first = QPixmap::fromImage(image);
    video.show_pixmap(first);
    compare(
        state,
        [&] {
            QPixmap pixmap = QPixmap::fromImage(image);
            video.show_pixmap(pixmap);
        },
        [&] { std::memcpy(copy.bits(), image.constBits(), size_t(image.sizeInBytes())); }, 3.0);
}

void bm_update_info(benchmark::State& state)
{
    const QImage image = decoded(3);
    QWidget window;
    window.resize(1600, 1000);
    auto* video = new CameraVideo(&window);
    video->resize(1600, 1000);
    window.show();
    QPixmap pixmap = QPixmap::fromImage(image);
    video->show_pixmap(pixmap);
    video->show_pixmap(pixmap); // a frame as every later one is shown
    video->do_zoom_to_fit();
    kxGraphicsView* view = video->graphics_view();
    int x = 0;
    QElapsedTimer timer;
    int64_t runs = 0;
    timer.start();
    for (auto _ : state) {
        benchmark::DoNotOptimize(view->update_info(QPoint(100 + (x++ % 800), 300)));
        ++runs;
    }
    const double ours_ms = double(timer.nsecsElapsed()) / 1e6 / double(std::max<int64_t>(1, runs));
    state.counters["ours_ms"] = ours_ms;
    state.counters["limit_ms"] = 1.0;
    state.counters["ok"] = ours_ms < 1.0 ? 1 : 0;
}

// A camera window that hands frames straight back to a stock of pool buffers.
class BenchWindow : public QWidget, public CameraVideoHost {
public:
    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override
    {
        const auto held = held_since.find(buffer.get());
        if (held != held_since.end()) {
            hold_ms_total += double(clock.nsecsElapsed() - held->second) / 1e6;
            ++held_count;
            held_since.erase(held);
        }
        ++released;
    }
    bool is_shutting_down() const override { return false; }
    uint32_t get_ip_addr() const override { return 0; }
    KX_comm* hub() const override { return nullptr; }

    QElapsedTimer clock;
    std::map<const KX_MEMPOOL::KxImageBuffer*, qint64> held_since;
    double hold_ms_total = 0;
    int held_count = 0;
    int released = 0;
};

void bm_sustained(benchmark::State& state)
{
    const int scene = int(state.range(0));
    const int filter = int(state.range(1)); // 0 off, 1 colourise, 2 focus assist
    const QByteArray& jpeg = scene_jpeg(scene);
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
        KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x1410000, 5);

    // decode + filter time on one thread, for the expected rate: the conversion task's own steps
    // (decode, the 32-bit shown frame, the filters)
    QImage work;
    QImage shown;
    const double convert_ms = time_ms([&] {
        VIDEO_VIEW::decode_frame(reinterpret_cast<const uint8_t*>(jpeg.constData()), uint32_t(jpeg.size()), &work);
        VIDEO_VIEW::to_shown_frame(&work, &shown);
        if (filter == 1)
            CameraVideo::apply_colorize(&shown);
        else if (filter == 2)
            CameraVideo::apply_focus_assist(&shown);
    });

    for (auto _ : state) {
        BenchWindow window;
        window.clock.start();
        window.resize(1280, 800);
        auto* video = new CameraVideo(&window);
        video->resize(1280, 800);
        if (!qEnvironmentVariableIsSet("SELVANE_BENCH_HIDDEN"))
            window.show();
        CameraVideo::colorize_enabled = filter == 1;
        CameraVideo::focus_assist_enabled = filter == 2;
        int offered = 0;
        int shown = 0;
        qint64 last_key = 0;
        QTimer offer;
        offer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&offer, &QTimer::timeout, &window, [&] {
            auto buffer = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
            buffer->AttachImageData(KX_MEMPOOL::KxMemoryPool::GetMemoryResource(uint32_t(jpeg.size()), false));
            buffer->ReplaceImageBytes(uint32_t(jpeg.size()), reinterpret_cast<const uint8_t*>(jpeg.constData()));
            buffer->ClearLiveFlag();
            window.held_since[buffer.get()] = window.clock.nsecsElapsed();
            ++offered;
            video->receive_image(std::move(buffer));
            QPixmap pixmap;
            video->get_pixmap(pixmap);
            if (pixmap.cacheKey() != last_key) {
                last_key = pixmap.cacheKey();
                ++shown;
            }
        });
        // the first frame's settings load would switch the filters off: keep them as chosen
        QSettings().setValue(QStringLiteral("Colorize/enable"), filter == 1);
        QSettings().setValue(QStringLiteral("FocusAssist/enable"), filter == 2);
        offer.start(5);
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        offer.stop();
        const double seconds = double(run.elapsed()) / 1000.0;
        delete video;
        const double fps = shown / seconds;
        const double expected = 1000.0 / convert_ms;
        state.counters["shown_fps"] = fps;
        state.counters["offered"] = offered;
        state.counters["dropped"] = offered - shown;
        state.counters["convert_ms"] = convert_ms;
        state.counters["fps_vs_expected"] = fps / std::min(expected, 200.0);
        state.counters["hold_ms"] = window.held_count ? window.hold_ms_total / window.held_count : 0;
        state.counters["ok"] = fps >= 0.8 * std::min(expected, 200.0) ? 1 : 0;
    }
    CameraVideo::colorize_enabled = false;
    CameraVideo::focus_assist_enabled = false;
}

void scenes(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 4; ++i)
        b->Arg(i);
}

void scenes_and_filters(benchmark::internal::Benchmark* b)
{
    for (int i = 0; i < 4; ++i)
        for (int filter = 0; filter < 3; ++filter)
            b->Args({ i, filter });
}

BENCHMARK(bm_decode)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_grey_to_rgb)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_rgb_to_grey)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_colorize)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_colorize_rgb888)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_focus_edges)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_focus_compose)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_gui_frame)->Apply(scenes)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_update_info)->Unit(benchmark::kMicrosecond);
BENCHMARK(bm_sustained)->Apply(scenes_and_filters)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("SELVANE_BENCH_MALLOPT")) {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
