// AVI writer and reader against the plain file calls they stand on: the writer against fwrite of
// the same bytes, LoadVideoFrame against pread into a ready buffer, opening against a loop of the
// same 8-byte preads over the chunk headers. Folders: the build tree (disk) and /dev/shm (tmpfs).
// Each case writes over 1 GiB (across a RIFF change) and deletes its files.

#include "kx_avi_stream.h"
#include "kx_bmp.h"
#include "kx_video.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace TVK_VIDEO;
namespace fs = std::filesystem;

namespace {

struct Geometry {
    uint32_t w, h, bits, frames; // frames: one RIFF change (P + 1)
};
const Geometry geometries[] = {{1920, 1080, 24, 173}, {1280, 1024, 8, 820}};
const char* const folders[] = {SELVANE_AVI_BENCH_DISK, "/dev/shm"};

std::shared_ptr<KxImage> Frame(const Geometry& g)
{
    const uint32_t row = (g.w * g.bits / 8 + 3) / 4 * 4;
    const uint32_t offset = 54 + (g.bits == 8 ? 8192 : 0);
    auto b = std::make_unique<std::vector<uint8_t>>(offset + static_cast<size_t>(row) * g.h, 0x5A);
    auto put = [&](size_t o, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            (*b)[o + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    (*b)[0] = 'B';
    (*b)[1] = 'M';
    put(2, static_cast<uint32_t>(b->size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, g.w, 4);
    put(22, g.h, 4);
    put(26, 1, 2);
    put(28, g.bits, 2);
    put(34, row * g.h, 4);
    auto image = std::make_shared<KX_BMP::KxBMP>();
    image->AttachImagePkg(KxImagePkg::CreateImagePkg(std::move(b)));
    return image;
}

std::string Path(int folder, const char* name)
{
    fs::create_directories(folders[folder]);
    return (fs::path(folders[folder]) / name).string();
}

// Keeps the library log off standard output while timing.
struct Quiet {
    int saved = dup(1);
    Quiet()
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        close(null);
    }
    ~Quiet()
    {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
    }
};

void WriteAvi(const std::string& path, const Geometry& g, const std::shared_ptr<KxImage>& frame)
{
    auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, g.w, g.h, g.frames);
    for (uint32_t i = 0; i < g.frames; ++i)
        s->AddVideoFrame(frame);
    s->CloseStream();
}

void BM_AviWrite(benchmark::State& state)
{
    const Geometry& g = geometries[state.range(0)];
    const std::string path = Path(static_cast<int>(state.range(1)), "bench-write.avi");
    auto frame = Frame(g);
    Quiet quiet;
    for (auto _ : state)
        WriteAvi(path, g, frame);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.frames * frame->GetFullFramesize());
    fs::remove(path);
}

void BM_FwriteSame(benchmark::State& state)
{
    const Geometry& g = geometries[state.range(0)];
    const std::string path = Path(static_cast<int>(state.range(1)), "bench-fwrite.raw");
    auto frame = Frame(g);
    uint32_t size = 0;
    const uint8_t* data = frame->GetAttachedFrameData(size, BOTTOM_UP);
    const uint8_t head[8] = {'0', '0', 'd', 'c'};
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "wb");
        for (uint32_t i = 0; i < g.frames; ++i) {
            std::fwrite(head, 1, 8, f);
            std::fwrite(data, 1, size, f);
        }
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.frames * size);
    fs::remove(path);
}

void BM_AviLoad(benchmark::State& state)
{
    const Geometry& g = geometries[state.range(0)];
    const std::string path = Path(static_cast<int>(state.range(1)), "bench-load.avi");
    auto frame = Frame(g);
    Quiet quiet;
    WriteAvi(path, g, frame);
    auto r = KxVideo::CreateAVIVideoStreamReader(path);
    for (auto _ : state)
        for (uint32_t i = 0; i < g.frames; ++i)
            benchmark::DoNotOptimize(r->LoadVideoFrame(i));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.frames * frame->GetFullFramesize());
    r->CloseStream();
    fs::remove(path);
}

void BM_PreadSame(benchmark::State& state)
{
    const Geometry& g = geometries[state.range(0)];
    const std::string path = Path(static_cast<int>(state.range(1)), "bench-pread.avi");
    auto frame = Frame(g);
    {
        Quiet quiet;
        WriteAvi(path, g, frame);
    }
    const uint32_t size = frame->GetFullFramesize();
    std::vector<uint8_t> buffer(size);
    const int fd = open(path.c_str(), O_RDONLY);
    const off_t first = (g.bits == 8 ? 8476 : 284) + 20;
    for (auto _ : state) {
        off_t pos = first;
        for (uint32_t i = 0; i < g.frames; ++i, pos += 8 + size) {
            if (i == 172 || i == 819) // the second RIFF's headers
                pos += 32 + 8 * i + 8 + 16 * i + 24;
            benchmark::DoNotOptimize(pread(fd, buffer.data(), size, pos));
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * g.frames * size);
    close(fd);
    fs::remove(path);
}

// A sparse file of 640 x 480 8-bit frames: one real frame, placeholders behind it.
void WriteSparse(const std::string& path, uint32_t frames)
{
    const Geometry g{640, 480, 8, frames};
    auto s = KxVideo::CreateAVIVideoStreamWriter(path, 25, g.w, g.h, frames);
    s->AddVideoFrame(Frame(g));
    for (uint32_t i = 1; i < frames; ++i)
        s->AddPlaceholderFrame();
    s->CloseStream();
    fs::remove(path + ".incomplete.txt"); // its placeholders were never filled
}

void BM_AviOpenSparse(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    const std::string path = Path(0, "bench-open.avi");
    Quiet quiet;
    WriteSparse(path, frames);
    for (auto _ : state) {
        auto r = KxVideo::CreateAVIVideoStreamReader(path);
        benchmark::DoNotOptimize(r->IsStreamReady());
        r->CloseStream();
    }
    fs::remove(path);
}

void BM_PreadChunkHeaders(benchmark::State& state)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    const std::string path = Path(0, "bench-headers.avi");
    {
        Quiet quiet;
        WriteSparse(path, frames);
    }
    const int fd = open(path.c_str(), O_RDONLY);
    uint8_t head[8];
    for (auto _ : state) {
        off_t pos = 8476 + 12;
        for (uint32_t i = 0; i < frames; ++i, pos += 8 + 307200)
            benchmark::DoNotOptimize(pread(fd, head, 8, pos));
    }
    close(fd);
    fs::remove(path);
}

void Cases(benchmark::internal::Benchmark* b)
{
    b->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_AviWrite)->Apply(Cases);
BENCHMARK(BM_FwriteSame)->Apply(Cases);
BENCHMARK(BM_AviLoad)->Apply(Cases);
BENCHMARK(BM_PreadSame)->Apply(Cases);
BENCHMARK(BM_AviOpenSparse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreadChunkHeaders)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
