// The video library's hot paths: handing out attached frames (in place and reversed), building
// headers, writing header and pixels to tmpfs, and the JPEG check. Each has its reference in the
// same run: memcpy of the same bytes, one write() of the same bytes, libtiff's strip writer.
//
// Frames come in turn from a ring of warm buffers (allocated and touched before timing) larger than
// the last-level cache, so that no case runs from the cache.
#include "kx_bmp.h"
#include "kx_image_file.h"
#include "kx_jpeg.h"
#include "kx_video.h"
#include "pm_metadata.h"

#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace TVK_VIDEO;

namespace {

struct Geometry {
    const char* name;
    uint32_t fourcc;
    uint32_t width;
    uint32_t height;
};

// Frames: Y8 1920x1080, RGB2 1280x1024, Y8 4096x5136 (one pool block); 16-bit 2560x1600 for headers
// and writing.
constexpr Geometry kFrames[] = {
    {"Y8_1920x1080", FOURCC_Y8, 1920, 1080},
    {"RGB2_1280x1024", FOURCC_RGB2, 1280, 1024},
    {"Y8_4096x5136", FOURCC_Y8, 4096, 5136},
    {"BYR2_2560x1600", FOURCC_BYR2, 2560, 1600},
};

uint64_t FrameBytes(const Geometry& g)
{
    const uint64_t bytesPerPixel = g.fourcc == FOURCC_RGB2 ? 3 : (g.fourcc == FOURCC_BYR2 ? 2 : 1);
    return (bytesPerPixel * g.width + 3) / 4 * 4 * g.height;
}

size_t LastLevelCache()
{
    const long size = sysconf(_SC_LEVEL3_CACHE_SIZE);
    return size > 0 ? static_cast<size_t>(size) : size_t{64} << 20;
}

// Warm buffers of one frame size, more of them than the last-level cache holds.
class Ring {
public:
    explicit Ring(size_t bytes)
    {
        const size_t count = std::max<size_t>(3, LastLevelCache() / bytes + 2);
        buffers.resize(count);
        for (auto& buffer : buffers) {
            buffer.resize(bytes);
            for (size_t i = 0; i < bytes; i += 4096)
                buffer[i] = static_cast<uint8_t>(i >> 12);
        }
    }
    std::vector<uint8_t>& next()
    {
        at = (at + 1) % buffers.size();
        return buffers[at];
    }

private:
    std::vector<std::vector<uint8_t>> buffers;
    size_t at = 0;
};

// At most two rings live at a time (a case uses one or two), so that memory stays bounded.
Ring& RingFor(size_t bytes)
{
    static std::vector<std::pair<size_t, std::unique_ptr<Ring>>> rings;
    for (auto& [size, ring] : rings) {
        if (size == bytes)
            return *ring;
    }
    if (rings.size() == 2)
        rings.erase(rings.begin());
    rings.emplace_back(bytes, std::make_unique<Ring>(bytes));
    return *rings.back().second;
}

pm_metadata_type Record(const Geometry& g)
{
    pm_metadata_type r{};
    TVK_METADATA::setFieldText(r.make, "Tervik");
    TVK_METADATA::setFieldText(r.model, "Pyrel X9");
    r.width = static_cast<uint16_t>(g.width);
    r.height = static_cast<uint16_t>(g.height);
    r.sensor_type = 0x414C3543;
    return r;
}

std::unique_ptr<KX_BMP::KxBMP> WriterBmp(const Geometry& g)
{
    auto bmp = std::make_unique<KX_BMP::KxBMP>();
    const pm_metadata_type record = Record(g);
    bmp->CreateHeader(g.fourcc, &record);
    return bmp;
}

void BM_MemcpyReference(benchmark::State& state)
{
    const Geometry& g = kFrames[state.range(0)];
    const size_t bytes = FrameBytes(g);
    Ring& ring = RingFor(bytes);
    std::vector<uint8_t> target(bytes, 1);
    for (auto _ : state) {
        std::memcpy(target.data(), ring.next().data(), bytes);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(g.name);
}

// A writer-side BMP (rows stored top first) handing out each attached frame: TOP_DOWN is the AVI
// and MP4 writers' path when the row order already fits (the frame borrows the bytes), BOTTOM_UP
// copies every row once, the frame's buffer included in the cost.
void AttachAndHandOut(benchmark::State& state, FRAME_ORIENTATION orientation)
{
    const Geometry& g = kFrames[state.range(0)];
    const size_t bytes = FrameBytes(g);
    Ring& ring = RingFor(bytes);
    auto bmp = WriterBmp(g);
    for (auto _ : state) {
        auto& frame = ring.next();
        bmp->AttachImagePkg(KxImagePkg::CreateImagePkg(frame.data(), static_cast<uint32_t>(bytes)));
        uint32_t size = 0;
        benchmark::DoNotOptimize(bmp->GetAttachedFrameData(size, orientation));
    }
    if (orientation == BOTTOM_UP)
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetLabel(g.name);
}

void BM_AttachDirect(benchmark::State& state)
{
    AttachAndHandOut(state, TOP_DOWN);
}

void BM_AttachReversed(benchmark::State& state)
{
    AttachAndHandOut(state, BOTTOM_UP);
}

void BM_CreateImageHeader(benchmark::State& state)
{
    const Geometry& g = kFrames[state.range(0)];
    const auto codec = static_cast<VIDEO_CODEC>(state.range(1));
    uint32_t fourcc = g.fourcc;
    if (codec == KX_BMP_CODEC && g.fourcc == FOURCC_BYR2)
        fourcc = FOURCC_Y8;
    if (codec == KX_BMP_PLANAR_CODEC)
        fourcc = FOURCC_NV12;
    if (codec == KX_DNG_CODEC)
        fourcc = g.fourcc == FOURCC_BYR2 ? FOURCC_BYR2 : FOURCC_BYR1;
    const pm_metadata_type record = Record(g);
    for (auto _ : state)
        benchmark::DoNotOptimize(KxVideo::CreateImageHeader(codec, fourcc, &record));
    const char* names[] = {"", "", "", "", "BMP", "DNG", "RAW", "TIFF", "planar"};
    state.SetLabel(std::string(g.name) + " " + names[codec]);
}

const char* kTmpfsFile = "/dev/shm/selvane_bench_tvk_video.tif";

// Header and pixels written as a TIFF file to tmpfs (two writes), against one write() of the same
// bytes and against libtiff's strip writer.
void BM_WriteTiff(benchmark::State& state)
{
    const Geometry& g = kFrames[state.range(0)];
    const int method = static_cast<int>(state.range(1));
    const uint32_t bytesPerPixel = g.fourcc == FOURCC_RGB2 ? 3 : (g.fourcc == FOURCC_BYR2 ? 2 : 1);
    const size_t bytes = size_t{g.width} * g.height * bytesPerPixel;
    Ring& ring = RingFor(bytes);
    const pm_metadata_type record = Record(g);
    const auto header = KxVideo::CreateImageHeader(KX_TIFF_STACK_CODEC, g.fourcc, &record);
    // The reference writes the same number of bytes, also from warm buffers out of the cache.
    Ring& wholeRing = RingFor(header->size() + bytes);
    for (auto _ : state) {
        auto& pixels = ring.next();
        if (method == 2) {
            TIFF* tiff = TIFFOpen(kTmpfsFile, "w");
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, g.width);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, g.height);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bytesPerPixel == 2 ? 16 : 8);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, bytesPerPixel == 3 ? 3 : 1);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, bytesPerPixel == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
            TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, g.height);
            TIFFWriteEncodedStrip(tiff, 0, pixels.data(), static_cast<tmsize_t>(bytes));
            TIFFClose(tiff);
            continue;
        }
        const int fd = ::open(kTmpfsFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (method == 0) {
            benchmark::DoNotOptimize(WriteStillImage(fd, *header, pixels.data(), bytes));
        } else {
            // The reference: the same bytes in one write() (the copy that joins them is not timed).
            auto& joined = wholeRing.next();
            benchmark::DoNotOptimize(::write(fd, joined.data(), joined.size()));
        }
        ::close(fd);
    }
    ::unlink(kTmpfsFile);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    const char* methods[] = {"header+pixels", "one write()", "libtiff strip"};
    state.SetLabel(std::string(g.name) + " " + methods[method]);
}

// The check reads the segments up to the start of frame only, whatever the compressed size.
void BM_JpegCheck(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    jpeg.insert(jpeg.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x04, 0x38, 0x07, 0x80, 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    jpeg.resize(bytes, 0x55);
    KX_JPEG::KxJPEG image;
    for (auto _ : state)
        benchmark::DoNotOptimize(image.AttachImagePkg(KxImagePkg::CreateImagePkg(jpeg.data(), static_cast<uint32_t>(bytes))));
}

} // namespace

// Frame by frame: the memcpy reference, then the direct and the reversing path over the same ring.
BENCHMARK(BM_MemcpyReference)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachReversed)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachDirect)->Arg(0);
BENCHMARK(BM_MemcpyReference)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachReversed)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachDirect)->Arg(1);
BENCHMARK(BM_MemcpyReference)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachReversed)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttachDirect)->Arg(2);
BENCHMARK(BM_CreateImageHeader)
    ->ArgsProduct({{0, 1, 2, 3}, {KX_BMP_CODEC, KX_TIFF_STACK_CODEC, KX_DNG_CODEC, KX_BMP_PLANAR_CODEC}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteTiff)
    ->Args({0, 0})->Args({0, 1})->Args({0, 2})
    ->Args({1, 0})->Args({1, 1})->Args({1, 2})
    ->Args({2, 0})->Args({2, 1})->Args({2, 2})
    ->Args({3, 0})->Args({3, 1})->Args({3, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JpegCheck)->Arg(50 * 1000)->Arg(5 * 1000 * 1000);
