// Hot paths of libtvk_internal: TIFF-strip frame packing (through KxDUZPacked::setTiffImageData and
// kxConvertTiffImageData, output allocation included) against a memcpy of the same input bytes and a
// plain single-threaded packing loop; and stream writing (kxAddPackedData) against plain write() calls
// of the same bytes, on tmpfs and on the build folder's disk.
//
// Inputs come in turn from a ring of frames larger than the last-level cache, so every case reads cold
// memory as a camera stream would; the memcpy destinations are a second such ring, touched before
// timing. Throughputs are input bytes per second.
#include "KxDUZPacked.h"
#include "tvk_internal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace {

struct Geometry {
    const char* name;
    uint32_t width;
    uint32_t height;
    int bits;  // 8, or 16-bit samples packed to 12 bits
};

const Geometry geometries[] = {
    {"1920x1080/8", 1920, 1080, 8},
    {"1920x1080/16to12", 1920, 1080, 16},
    {"4096x2304/8", 4096, 2304, 8},
    {"4096x2304/16to12", 4096, 2304, 16},
};

size_t inputBytes(const Geometry& g)
{
    return size_t(KX_DUZ_PACKED::tiffStrideBytes(g.width, g.bits)) * g.height;
}

size_t packedBytes(const Geometry& g)
{
    return size_t(KX_DUZ_PACKED::packedPixelBytes(g.width, g.height, g.bits));
}

int allThreads()
{
#ifdef _OPENMP
    return omp_get_num_procs();
#else
    return 1;
#endif
}

void useThreads(int threads)
{
#ifdef _OPENMP
    omp_set_num_threads(threads);
#else
    (void)threads;
#endif
}

size_t lastLevelCacheBytes()
{
    const long bytes = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return bytes > 0 ? size_t(bytes) : size_t(32) << 20;
}

// Frame-sized buffers, allocated and touched once, handed out in turn; together larger than the
// last-level cache.
class Ring {
public:
    explicit Ring(uint8_t seed)
    {
        const size_t slotBytes = inputBytes(geometries[3]);  // the largest input
        const size_t wanted = std::max(lastLevelCacheBytes() + lastLevelCacheBytes() / 4, size_t(256) << 20);
        const size_t count = (wanted + slotBytes - 1) / slotBytes;
        for (size_t i = 0; i < count; ++i) {
            slots.emplace_back(new uint8_t[slotBytes]);
            for (size_t b = 0; b < slotBytes; ++b)
                slots.back()[b] = uint8_t(b * 131 + i * 7 + seed);
        }
    }
    uint8_t* next()
    {
        uint8_t* slot = slots[position].get();
        position = (position + 1) % slots.size();
        return slot;
    }
    size_t size() const { return slots.size(); }

private:
    std::vector<std::unique_ptr<uint8_t[]>> slots;
    size_t position = 0;
};

Ring& inputs()
{
    static Ring ring(1);
    return ring;
}

Ring& copyDestinations()
{
    static Ring ring(2);
    return ring;
}

void countBytes(benchmark::State& state, const Geometry& g)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(inputBytes(g)));
}

void packWithSetTiff(benchmark::State& state, const Geometry& g, int threads)
{
    useThreads(threads);
    Ring& ring = inputs();
    for (auto _ : state) {
        KX_DUZ_PACKED::KxDUZPacked frame;
        frame.setTiffImageData(ring.next(), g.width, g.height, g.bits);
        benchmark::DoNotOptimize(frame.getPackedData());
    }
    countBytes(state, g);
}

void packWithConvert(benchmark::State& state, const Geometry& g, int threads)
{
    useThreads(threads);
    Ring& ring = inputs();
    const uint32_t size = kxGetPackedSize(g.width, g.height, g.bits);
    for (auto _ : state) {
        std::unique_ptr<uint8_t[]> out(new uint8_t[size]);
        benchmark::DoNotOptimize(kxConvertTiffImageData(ring.next(), out.get(), 1, g.width, g.height, g.bits));
        benchmark::DoNotOptimize(out.get());
    }
    countBytes(state, g);
}

// The reference: the same input bytes copied between warm buffers, each thread a contiguous share.
void copyReference(benchmark::State& state, const Geometry& g, int threads)
{
    Ring& ring = inputs();
    Ring& destinations = copyDestinations();
    const size_t bytes = inputBytes(g);
    for (auto _ : state) {
        const uint8_t* in = ring.next();
        uint8_t* out = destinations.next();
#ifdef _OPENMP
#pragma omp parallel num_threads(threads)
        {
            const size_t team = size_t(omp_get_num_threads());
            const size_t me = size_t(omp_get_thread_num());
            const size_t first = bytes * me / team;
            const size_t last = bytes * (me + 1) / team;
            std::memcpy(out + first, in + first, last - first);
        }
#else
        (void)threads;
        std::memcpy(out, in, bytes);
#endif
        benchmark::DoNotOptimize(out);
    }
    countBytes(state, g);
}

// A plain packing loop on one thread, as one would write it without the library.
void plainLoop(benchmark::State& state, const Geometry& g)
{
    Ring& ring = inputs();
    const size_t stride = KX_DUZ_PACKED::tiffStrideBytes(g.width, g.bits);
    for (auto _ : state) {
        const uint8_t* in = ring.next();
        auto* out = static_cast<uint8_t*>(std::malloc(packedBytes(g)));
        if (g.bits == 8) {
            for (uint32_t r = 0; r < g.height; ++r)
                for (uint32_t c = 0; c < g.width; ++c)
                    out[size_t(r) * g.width + c] = in[r * stride + c];
        } else {
            for (uint32_t r = 0; r < g.height; ++r) {
                for (uint32_t p = 0; p < g.width / 2; ++p) {
                    const uint16_t s0 = uint16_t(in[r * stride + 4 * p] | in[r * stride + 4 * p + 1] << 8);
                    const uint16_t s1 = uint16_t(in[r * stride + 4 * p + 2] | in[r * stride + 4 * p + 3] << 8);
                    uint8_t* at = out + (3 * (size_t(g.width) * r + 2 * p)) / 2;
                    at[0] = uint8_t(s0 >> 8);
                    at[1] = uint8_t((s1 & 0xF0) | ((s0 >> 4) & 0x0F));
                    at[2] = uint8_t(s1 >> 8);
                }
            }
        }
        benchmark::DoNotOptimize(out);
        std::free(out);
    }
    countBytes(state, g);
}

// Stream writing: about 512 MiB of frames per repetition (each case stays far below 2 GiB of files),
// the files deleted between repetitions outside the timing.
constexpr size_t STREAM_BYTES = size_t(512) << 20;

uint32_t streamFrames(const Geometry& g)
{
    return uint32_t(std::max<size_t>(1, STREAM_BYTES / (packedBytes(g) + 16)));
}

void writeStream(benchmark::State& state, const Geometry& g, const std::string& folder)
{
    const uint32_t frames = streamFrames(g);
    const uint32_t frameBytes = kxGetPackedSize(g.width, g.height, g.bits);
    std::vector<uint8_t> frame(frameBytes, 0x5A);
    TVK_INTERNAL::KXP_STREAM_CONFIGURATION config;
    config.width = g.width;
    config.height = g.height;
    config.frameRate = 1000;
    config.bitsPerPixel = g.bits;
    config.frameCount = frames;
    const std::string name = folder + "/bench_stream.duz";
    for (auto _ : state) {
        const TVK_INTERNAL::KXP_HANDLE handle = kxCreatePackStreamer(name, config);
        for (uint32_t k = 0; k < frames; ++k)
            benchmark::DoNotOptimize(kxAddPackedData(handle, frame.data()));
        if (kxClosePackStreamer(handle) != TVK_INTERNAL::STREAM_CLOSED)
            state.SkipWithError("the stream did not close complete");
        state.PauseTiming();
        std::filesystem::remove_all(folder + "/bench_stream");
        std::filesystem::remove(name);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frames * frameBytes);
}

void writePlain(benchmark::State& state, const Geometry& g, const std::string& folder)
{
    const uint32_t frames = streamFrames(g);
    const uint32_t frameBytes = kxGetPackedSize(g.width, g.height, g.bits);
    std::vector<uint8_t> frame(frameBytes, 0x5A);
    const std::string name = folder + "/bench_plain.bin";
    for (auto _ : state) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (uint32_t k = 0; k < frames; ++k)
            if (::write(fd, frame.data(), frameBytes) != ssize_t(frameBytes))
                state.SkipWithError("write failed");
        ::close(fd);
        state.PauseTiming();
        std::filesystem::remove(name);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * frames * frameBytes);
}

// All cases in one run, registered in the order of the README's tables.
const bool registered = [] {
    for (const Geometry& g : geometries) {
        for (int threads : {1, 2, allThreads()}) {
            const std::string suffix = std::string(g.name) + "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(("pack_memcpy_reference/" + suffix).c_str(), copyReference, g, threads)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("pack_setTiffImageData/" + suffix).c_str(), packWithSetTiff, g, threads)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("pack_kxConvertTiffImageData/" + suffix).c_str(), packWithConvert, g,
                                         threads)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(("pack_plain_loop/" + std::string(g.name) + "/threads:1").c_str(), plainLoop, g)
            ->UseRealTime();
    }
    const std::pair<const char*, std::string> folders[] = {{"tmpfs", "/dev/shm"}, {"disk", SELVANE_BENCH_DISK_DIR}};
    for (const auto& [where, folder] : folders) {
        for (const Geometry& g : {geometries[0], geometries[3]}) {
            const std::string suffix = std::string(g.name) + "/" + where;
            benchmark::RegisterBenchmark(("write_plain/" + suffix).c_str(), writePlain, g, folder)
                ->UseRealTime()
                ->Iterations(4);
            benchmark::RegisterBenchmark(("write_kxAddPackedData/" + suffix).c_str(), writeStream, g, folder)
                ->UseRealTime()
                ->Iterations(4);
        }
    }
    return true;
}();

}  // namespace
