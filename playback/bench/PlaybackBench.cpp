// bench_playback: each case beside its reference in the same run.
//   Event search over 10^6 64-byte records: the search's chunk work (event words, the test and the
//   runs of marks, in chunks of 5000 without the 10 ms gaps) against a plain loop calling
//   eventMarkerTest.
//   Showing 1920x1080 JPEG sequence frames: kxPixmap::load, apply_lookup and CameraVideo::show_pixmap
//   against QImage::load of the same files.

#include "CameraVideo.h"
#include "PlaybackCore.h"
#include "kxPixmap.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kLength = 64;

const std::vector<char>& records()
{
    static const std::vector<char> data = [] {
        std::vector<char> d(size_t(kRecords) * kLength, 0);
        std::mt19937 rng(7);
        for (int i = 0; i < kRecords; ++i) {
            // Channel 0 high in runs of a few frames now and then.
            const uint32_t word = (rng() % 97 < 3) ? (1u << 24) : 0u;
            std::memcpy(d.data() + size_t(i) * kLength + 8, &word, 4);
        }
        return d;
    }();
    return data;
}

const QList<int> kCodes = {0, 0, 0, 3, 0, 0, 0, 0};

void bm_event_search_chunks(benchmark::State& state)
{
    const char* data = records().data();
    for (auto _ : state) {
        QList<int> marks;
        uint32_t previous = PLAYBACK::eventWord(data, kLength);
        for (int first = 0; first < kRecords; first += 5000) {
            const int last = std::min(first + 5000, kRecords);
            for (int i = first; i < last; ++i) {
                const uint32_t cur = PLAYBACK::eventWord(data + size_t(i) * kLength, kLength);
                if (PLAYBACK::eventMarkerTest(previous, cur, kCodes, true, false))
                    PLAYBACK::addEventMark(marks, i - 500000);
                previous = cur;
            }
        }
        benchmark::DoNotOptimize(marks);
    }
}

void bm_event_search_reference(benchmark::State& state)
{
    const char* data = records().data();
    for (auto _ : state) {
        int hits = 0;
        uint32_t previous = 0;
        for (int i = 0; i < kRecords; ++i) {
            uint32_t cur;
            std::memcpy(&cur, data + size_t(i) * kLength + 8, 4);
            hits += PLAYBACK::eventMarkerTest(previous, cur, kCodes, true, false);
            previous = cur;
        }
        benchmark::DoNotOptimize(hits);
    }
}

struct Sequence {
    QTemporaryDir dir;
    QStringList files;
    Sequence()
    {
        for (int n = 0; n < 8; ++n) {
            QImage image(1920, 1080, QImage::Format_RGB32);
            QPainter p(&image);
            for (int y = 0; y < 1080; y += 40)
                for (int x = 0; x < 1920; x += 40)
                    p.fillRect(x, y, 40, 40, QColor((x * 7 + n * 13) % 256, (y * 5) % 256, (x + y) % 256));
            p.end();
            const QString name = dir.path() + QStringLiteral("/%1.jpg").arg(n, 7, 10, QLatin1Char('0'));
            image.save(name, "JPG", 85);
            files << name;
        }
    }
};

Sequence& sequence()
{
    static Sequence s;
    return s;
}

void bm_show_sequence_frame(benchmark::State& state)
{
    CameraVideo view(nullptr);
    view.resize(960, 540);
    uint8_t lut[256];
    for (int i = 0; i < 256; ++i)
        lut[i] = uint8_t(255 - i);
    int n = 0;
    double t[3] = {}; // seconds spent reading, in the tables and showing: the counters in ms
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        // as the playback window does: the tables go with the read, and apply where it did not
        kxPixmap pixmap;
        pixmap.set_display_tables(lut, lut, lut);
        pixmap.load(sequence().files[n++ % sequence().files.size()]);
        const auto b = std::chrono::steady_clock::now();
        if (!pixmap.display_tables_applied())
            pixmap.apply_lookup(lut, lut, lut);
        const auto c = std::chrono::steady_clock::now();
        view.show_pixmap(pixmap);
        const auto d = std::chrono::steady_clock::now();
        t[0] += std::chrono::duration<double>(b - a).count();
        t[1] += std::chrono::duration<double>(c - b).count();
        t[2] += std::chrono::duration<double>(d - c).count();
    }
    state.counters["load"] = t[0] * 1000 / state.iterations();
    state.counters["lookup"] = t[1] * 1000 / state.iterations();
    state.counters["show"] = t[2] * 1000 / state.iterations();
}

void bm_show_sequence_reference(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        QImage image;
        image.load(sequence().files[n++ % sequence().files.size()]);
        benchmark::DoNotOptimize(image);
    }
}

BENCHMARK(bm_event_search_chunks)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_event_search_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_show_sequence_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_show_sequence_reference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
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
