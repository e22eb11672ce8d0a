// The save engine's frame writers fed from memory: 300 frames of about 2 MB as a BMP stack, an
// AVI and a CAP (Partition) file, on the build folder's disk and on tmpfs, each against a plain
// POSIX reference over the same bytes (one open/write/close per stack file; one sequential write
// per frame into one file for AVI and CAP). Every pass of a case starts with warm memory for its
// bytes (BenchPageCache.h), outside the time.
#include "KxSaver.h"

#include "BenchPageCache.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr int kWidth = 1000;
constexpr int kHeight = 700;  // 24-bit BMP: 2,100,054 bytes

const QByteArray& Frame()
{
    static const QByteArray bytes = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB888);
        for (int y = 0; y < kHeight; ++y) {
            uchar* line = image.scanLine(y);
            for (int x = 0; x < kWidth * 3; ++x)
                line[x] = uchar((x * 7 + y * 3) & 0xFF);
        }
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return out;
    }();
    return bytes;
}

QString Folder(int where)
{
    return where == 0 ? QStringLiteral(SELVANE_BENCH_DISK_DIR) : QStringLiteral("/dev/shm");
}

// The saver with the CAP file opening within reach.
class BenchSaver : public KxSaver {
public:
    int openCap() { return openCapFile(); }
};

void Prepare(BenchSaver& s, KX_SAVER::STREAM_TYPE type, const QString& path)
{
    KX_SAVER::SAVE_PARAMS p;
    s.configure(p);
    s.setPath(path);
    s.setFileExtension(type);
    s.setStreamType(type, KX_SAVER::BMP, KX_SAVER::BMP);
    s.setClipRange(0, kFrames - 1);
    s.setFrameCount(kFrames);
    s.setFrameSize(kWidth, kHeight);
    s.setPlaybackRate(30);
    s.setBlobSize(uint32_t(Frame().size()));
}

// Untimed: the same memory state before every pass of the savers and of their references.
void Ready(benchmark::State& state)
{
    state.PauseTiming();
    if (!bench_page_cache::prepare(Folder(int(state.range(0))), uint64_t(kFrames) * uint64_t(Frame().size()),
            bench_page_cache::Memory::Warm))
        state.SkipWithError("no scratch file for readying the page cache");
    state.ResumeTiming();
}

void Finish(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kFrames * Frame().size());
    state.SetLabel(Folder(int(state.range(0))).toStdString());
}

// Writes the 300 frames through a saver of type; open prepares its output (0 on success).
template <typename Open>
void SaverCase(benchmark::State& state, KX_SAVER::STREAM_TYPE type, const char* prefix, Open open)
{
    const QByteArray& frame = Frame();
    for (auto _ : state) {
        Ready(state);
        QTemporaryDir dir(Folder(int(state.range(0))) + QLatin1Char('/') + QLatin1String(prefix) + QStringLiteral("_XXXXXX"));
        BenchSaver s;
        Prepare(s, type, dir.path());
        if (open(s) != 0)
            state.SkipWithError("no output");
        for (uint32_t i = 1; i <= kFrames; ++i)
            if (!s.saveToStream(reinterpret_cast<const uint8_t*>(frame.constData()), uint32_t(frame.size()), i, false))
                state.SkipWithError("frame refused");
        if (!s.finishSave())
            state.SkipWithError("incomplete");
        state.PauseTiming();
        dir.remove();
        state.ResumeTiming();
    }
    Finish(state);
}

// The POSIX reference: one file per frame, or (oneFile) one sequential write per frame.
void PlainCase(benchmark::State& state, bool oneFile)
{
    const QByteArray& frame = Frame();
    for (auto _ : state) {
        Ready(state);
        QTemporaryDir dir(Folder(int(state.range(0))) + QStringLiteral("/bench_plain_XXXXXX"));
        const std::string base = dir.path().toStdString() + "/kx_000000/";
        QDir().mkpath(QString::fromStdString(base));
        int fd = oneFile ? ::open((base + "all.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664) : -1;
        for (int i = 0; i < kFrames; ++i) {
            if (!oneFile) {
                char name[32];
                snprintf(name, sizeof(name), "%07d.bmp", i);
                fd = ::open((base + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
            }
            if (fd < 0 || ::write(fd, frame.constData(), size_t(frame.size())) != frame.size())
                state.SkipWithError("plain write failed");
            if (!oneFile)
                ::close(fd);
        }
        if (oneFile)
            ::close(fd);
        state.PauseTiming();
        dir.remove();
        state.ResumeTiming();
    }
    Finish(state);
}

void BM_PlainFiles(benchmark::State& state)
{
    PlainCase(state, false);
}

void BM_PlainSequential(benchmark::State& state)
{
    PlainCase(state, true);
}

void BM_BmpStack(benchmark::State& state)
{
    SaverCase(state, KX_SAVER::BMP_STACK, "bench_bmp", [](BenchSaver& s) { return s.createDestPath(); });
}

void BM_Avi(benchmark::State& state)
{
    SaverCase(state, KX_SAVER::AVI, "bench_avi", [](BenchSaver& s) { return s.prepareStreamWriter(); });
}

void BM_Cap(benchmark::State& state)
{
    SaverCase(state, KX_SAVER::CAP_PARTITION, "bench_cap", [](BenchSaver& s) {
        const int rc = s.createFilePath();
        return rc != 0 ? rc : s.openCap();
    });
}

// 0: the build folder's disk, 1: tmpfs.
BENCHMARK(BM_PlainFiles)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BmpStack)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSequential)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Avi)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cap)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
