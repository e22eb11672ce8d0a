// Raw frames and CAP files: each pixel pass beside its reference in the same run, on warm buffers
// taken in turn from a ring larger than the last-level cache. Run once with OMP_NUM_THREADS=1 and
// once with all cores.
#include "DcrawUtil.h"
#include "RecordedCapture.h"
#include "TransferEncoders.h"
#include "kxPixmap.h"
#include "kxRawFile.h"
#include "pm_metadata.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// 96u << 20 is 100,663,296 bytes. The ring is filled up to this total, so a smaller frame simply
// means more buffers.
constexpr std::size_t RING_BYTES = 96u << 20; // larger than the last-level cache

// Fills the array word by word from a seeded generator, so a given size and seed yield the same
// bytes on every run. Only whole 32-bit words are written: when n is not a multiple of 4, the last
// n % 4 bytes stay zero.
QByteArray random_bytes(std::size_t n, uint32_t seed)
{
    QByteArray bytes(static_cast<qsizetype>(n), '\0');
    std::mt19937 rng(seed);
    auto* words = reinterpret_cast<uint32_t*>(bytes.data());
    for (std::size_t i = 0; i < n / 4; ++i)
        words[i] = rng();
    return bytes;
}

// Buffers of n bytes whose total passes the cache.
std::vector<QByteArray> ring(std::size_t n, uint32_t seed)
{
    // n must not be zero, or the total would never grow and the loop would not end. At least two
    // buffers are made however large n is, so consecutive passes read different memory. For n =
    // 10,485,760 the loop stops at ten buffers (104,857,600 bytes). Adding the index to the seed
    // gives each buffer its own content.
    std::vector<QByteArray> buffers;
    for (std::size_t total = 0; total < RING_BYTES || buffers.size() < 2; total += n)
        buffers.push_back(random_bytes(n, seed + static_cast<uint32_t>(buffers.size())));
    return buffers;
}

// The pixel passes with a record set by hand.
class Passes : public kxRawDrive {
public:
    using kxRawDrive::applyFPN;
    using kxRawDrive::byteSwap32;
    using kxRawDrive::correction_table;
    using kxRawDrive::expand_10Bits;
    using kxRawDrive::expand_12Bits;
    using kxRawDrive::gain_table;
    using kxRawDrive::reduce_to_8Bits;

    // The passes get their frame geometry from this record, with no file opened. Width and height
    // are cut to 16 bits, so neither may exceed 65,535.
    Passes(uint32_t width, uint32_t height, uint8_t bit_mode)
    {
        metadata_ptr = std::make_unique<pm_metadata_type>();
        metadata_ptr->width = static_cast<uint16_t>(width);
        metadata_ptr->height = static_cast<uint16_t>(height);
        metadata_ptr->bit_mode = bit_mode;
    }
    // Reports success without doing anything: there is no recording to recover tables from, and
    // BM_ApplyFpn sets its tables directly.
    bool recoverCT() override { return true; }
};

// Call this after the timing loop, when iterations() holds the number of passes done. The rate
// shown is then bytes per pass times passes over the measured time, so a pass and its reference
// compare only if both count the same bytes.
void set_bytes(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void memcpy_reference(benchmark::State& state, std::size_t bytes)
{
    const std::vector<QByteArray> in = ring(bytes, 1);
    // Filling with zeros touches the pages of the destination before the timing starts, so the
    // copy does not pay for their first use.
    QByteArray out(static_cast<qsizetype>(bytes), '\0');
    std::size_t i = 0;
    for (auto _ : state) {
        std::memcpy(out.data(), in[i++ % in.size()].constData(), bytes);
        benchmark::DoNotOptimize(out.data());
    }
    set_bytes(state, bytes);
}

// ---- unpacking ----------------------------------------------------------------------------------

void BM_Expand12(benchmark::State& state)
{
    const uint32_t w = 2560, h = 2048;
    Passes passes(w, h, 48);
    // Five samples share a 64-bit word, and a row is rounded up to whole words: (2560 + 4) / 5 =
    // 512 words, 4096 bytes a row, 8,388,608 bytes a frame. The ring then holds exactly twelve
    // frames.
    const std::vector<QByteArray> in = ring(std::size_t(h) * ((w + 4) / 5) * 8, 2);
    const bool halves = state.range(0) != 0;
    QByteArray out;
    std::size_t i = 0;
    for (auto _ : state) {
        // The copy only shares the ring's data; a write through this handle would detach it and
        // leave the ring as it was.
        QByteArray frame = in[i++ % in.size()];
        passes.expand_12Bits(frame, out, halves);
        benchmark::DoNotOptimize(out.constData());
    }
    // Counts the output, two bytes per sample (10,485,760 a pass), which is the size the memcpy
    // reference below copies.
    set_bytes(state, std::size_t(w) * h * 2);
}
// Wall-clock time is needed because the work may be spread over OpenMP threads; the default CPU
// time would cover the main thread alone.
BENCHMARK(BM_Expand12)->Arg(0)->Arg(1)->ArgName("halves")->UseRealTime();
BENCHMARK_CAPTURE(memcpy_reference, expand12_output, std::size_t(2560) * 2048 * 2)->UseRealTime();

void BM_Expand10(benchmark::State& state)
{
    const uint32_t w = 4096, h = 2160;
    Passes passes(w, h, 3);
    // Three samples share a 32-bit word: (4096 + 2) / 3 = 1366 words, so 5464 bytes a row with
    // room for two samples left over, and 11,802,240 bytes a frame.
    const std::vector<QByteArray> in = ring(std::size_t(h) * ((w + 2) / 3) * 4, 3);
    QByteArray out;
    std::size_t i = 0;
    for (auto _ : state) {
        QByteArray frame = in[i++ % in.size()];
        passes.expand_10Bits(frame, out, true);
        benchmark::DoNotOptimize(out.constData());
    }
    set_bytes(state, std::size_t(w) * h * 2);
}
BENCHMARK(BM_Expand10)->UseRealTime();
BENCHMARK_CAPTURE(memcpy_reference, expand10_output, std::size_t(4096) * 2160 * 2)->UseRealTime();

void BM_ByteSwap32(benchmark::State& state)
{
    const std::size_t bytes = std::size_t(4096) * 2160;
    std::vector<QByteArray> in = ring(bytes, 4);
    std::size_t i = 0;
    for (auto _ : state) {
        // A reference, not a copy: the ring itself is modified. Each buffer has one owner, so
        // data() does not detach and no hidden copy enters the time.
        QByteArray& frame = in[i++ % in.size()];
        Passes::byteSwap32(reinterpret_cast<uint8_t*>(frame.data()), static_cast<uint32_t>(bytes));
        benchmark::DoNotOptimize(frame.data());
    }
    set_bytes(state, bytes);
}
BENCHMARK(BM_ByteSwap32)->UseRealTime();
BENCHMARK_CAPTURE(memcpy_reference, swap_bytes, std::size_t(4096) * 2160)->UseRealTime();

// ---- correction and reduction ---------------------------------------------------------------------

constexpr uint32_t FPN_W = 2560, FPN_H = 2048;

void BM_ApplyFpn(benchmark::State& state)
{
    Passes passes(FPN_W, FPN_H, 48);
    // One byte per pixel in each table (5,242,880 bytes), against two per pixel in the frame. The
    // table bytes are not part of the rate reported below.
    passes.correction_table = random_bytes(std::size_t(FPN_W) * FPN_H, 5);
    passes.gain_table = random_bytes(std::size_t(FPN_W) * FPN_H, 6);
    std::vector<QByteArray> in = ring(std::size_t(FPN_W) * FPN_H * 2, 7);
    std::size_t i = 0;
    for (auto _ : state) {
        QByteArray& frame = in[i++ % in.size()]; // corrected in place, again and again
        passes.applyFPN(frame);
        benchmark::DoNotOptimize(frame.data());
    }
    set_bytes(state, std::size_t(FPN_W) * FPN_H * 2);
}
BENCHMARK(BM_ApplyFpn)->UseRealTime();

void BM_ReduceTo8(benchmark::State& state)
{
    Passes passes(FPN_W, FPN_H, 48);
    const std::vector<QByteArray> in = ring(std::size_t(FPN_W) * FPN_H * 2, 8);
    std::size_t i = 0;
    for (auto _ : state) {
        QByteArray frame = in[i++ % in.size()]; // shared: the reduction writes a new buffer
        // The handle is taken afresh from the ring in each pass, so the input is a 16-bit frame
        // again even though the previous pass replaced its own handle's data.
        passes.reduce_to_8Bits(frame, nullptr);
        benchmark::DoNotOptimize(frame.constData());
    }
    // Counts the 16-bit input here, where the unpacking cases count their output.
    set_bytes(state, std::size_t(FPN_W) * FPN_H * 2);
}
BENCHMARK(BM_ReduceTo8)->UseRealTime();
// Serves as the reference for both BM_ApplyFpn and BM_ReduceTo8, since all three count 10,485,760
// bytes a pass.
BENCHMARK_CAPTURE(memcpy_reference, frame16, std::size_t(FPN_W) * FPN_H * 2)->UseRealTime();

// ---- colour stage ----------------------------------------------------------------------------------

std::vector<QImage> pictures(int count)
{
    std::vector<QImage> images;
    for (int k = 0; k < count; ++k) {
        QImage image(2560, 2048, QImage::Format_RGB888);
        // The size includes any row padding; here a row is 2560 * 3 = 7680 bytes, already a
        // multiple of four, so a picture is 15,728,640 bytes without gaps.
        const QByteArray bytes = random_bytes(static_cast<std::size_t>(image.sizeInBytes()), 20 + k);
        std::memcpy(image.bits(), bytes.constData(), static_cast<std::size_t>(image.sizeInBytes()));
        images.push_back(image);
    }
    return images;
}

void BM_ApplyMatrix(benchmark::State& state)
{
    // The first column is zero and the other three numbers of each row add up to 1. Taken as
    // weights, the first row gives 306 for a pixel of 255, 0, 0 and -51 for 0, 255, 255, so random
    // pixels also produce sums outside 0 to 255.
    const double m[3][4] = { { 0, 1.2, -0.1, -0.1 }, { 0, -0.2, 1.3, -0.1 }, { 0, 0.1, -0.5, 1.4 } };
    const std::vector<QImage> in = pictures(6);
    std::vector<kxPixmap> pixmaps(in.size());
    for (std::size_t k = 0; k < in.size(); ++k) {
        // Benchmark arguments are integers, so gamma is passed in tenths: 22 becomes 2.2 and 18
        // becomes 1.8.
        pixmaps[k].gamma = static_cast<double>(state.range(0)) / 10.0;
        pixmaps[k].set_stage3(in[k]);
    }
    // A pixmap recomputed after a change of its colour state writes over its own pixels: one pass
    // each first, so that the timed passes write warm memory as the reference does.
    for (kxPixmap& pixmap : pixmaps)
        pixmap.apply_matrix(m);
    std::size_t i = 0;
    for (auto _ : state)
        pixmaps[i++ % pixmaps.size()].apply_matrix(m);
    set_bytes(state, std::size_t(2560) * 2048 * 3);
}
BENCHMARK(BM_ApplyMatrix)->Arg(22)->Arg(18)->ArgName("gamma_x10")->UseRealTime();

// The reference: a plain pass from RGB888 to RGB32 on the same threads (OpenMP over rows), into
// pictures of its own that it writes again and again.
void BM_Rgb888ToRgb32(benchmark::State& state)
{
    const std::vector<QImage> in = pictures(6);
    // The copies made by this constructor all share one pixel buffer. The fill below detaches each
    // of them, which gives every output its own memory and touches its pages before the timing.
    std::vector<QImage> out(in.size(), QImage(2560, 2048, QImage::Format_RGB32));
    for (QImage& image : out)
        image.fill(0);
    std::size_t i = 0;
    for (auto _ : state) {
        const QImage& from = in[i % in.size()];
        // The index advances here and not on the line above, so input and output of one pass have
        // the same index.
        QImage& to = out[i++ % out.size()];
        const int width = from.width(), height = from.height();
        const uchar* src = from.constBits();
        // bits() may detach the image, so it is called once before the parallel loop and the
        // threads work on plain pointers. Each row is written by one thread only, so no locking is
        // needed.
        uchar* dst = to.bits();
        const qsizetype inStride = from.bytesPerLine(), outStride = to.bytesPerLine();
#pragma omp parallel for schedule(static)
        for (int y = 0; y < height; ++y) {
            const uchar* p = src + y * inStride;
            auto* q = reinterpret_cast<QRgb*>(dst + y * outStride);
            // qRgb sets the alpha byte to 255, as Format_RGB32 expects.
            for (int x = 0; x < width; ++x, p += 3)
                q[x] = qRgb(p[0], p[1], p[2]);
        }
        benchmark::DoNotOptimize(to.constBits());
    }
    set_bytes(state, std::size_t(2560) * 2048 * 3);
}
BENCHMARK(BM_Rgb888ToRgb32)->UseRealTime();

// Qt's own conversion, for comparison only: it spreads large images over Qt's thread pool
// whatever the thread count of the run.
void BM_QtConvertToRgb32(benchmark::State& state)
{
    const std::vector<QImage> in = pictures(6);
    std::size_t i = 0;
    for (auto _ : state) {
        // A new image is allocated and freed in each pass, and that cost is inside the time,
        // unlike in the plain reference with its reused outputs.
        QImage out = in[i++ % in.size()].convertToFormat(QImage::Format_RGB32);
        benchmark::DoNotOptimize(out.constBits());
    }
    set_bytes(state, std::size_t(2560) * 2048 * 3);
}
BENCHMARK(BM_QtConvertToRgb32)->UseRealTime();

// Encodes the single frame of a one-frame capture; a failed encoding yields an empty array.
QByteArray dng_frame(int bits)
{
    emu::RawGeometry geometry;
    geometry.width = 2560;
    geometry.height = 2048;
    // Only 8 selects bit mode 2; any other value, such as the 16 used below, selects 48.
    geometry.bit_mode = bits == 8 ? 2 : 48;
    geometry.sensor_code = 0x414C3543;
    geometry.bayer = true;
    const emu::RecordedCapture capture(3, 1, false, geometry);
    return emu::encode_transfer_frame(emu::FORMAT_DNG, capture.raw_frame(0), 90, {}, nullptr).value_or(QByteArray());
}

// The reduced chain the pixmap uses (range 1 = 0), or LibRaw's full development (1).
void BM_DngDecoding(benchmark::State& state)
{
    const QByteArray dng = dng_frame(static_cast<int>(state.range(0)));
    const bool full = state.range(1) != 0;
    for (auto _ : state) {
        DcrawUtil decoder;
        // The returned picture is owned here and freed at the end of the pass, so its release is
        // timed along with the decoder's construction and destruction.
        std::unique_ptr<QImage> image(full ? decoder.raw_process(dng.constData(), static_cast<int>(dng.size()))
                                           : decoder.debayer(dng.constData(), static_cast<int>(dng.size())));
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_DngDecoding)
    ->ArgsProduct({ { 8, 16 }, { 0, 1 } })
    ->ArgNames({ "bits", "libraw_full_chain" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- CAP files --------------------------------------------------------------------------------------

struct CapFile {
    // Removes the folder and the CAP file in it when the CapFile is destroyed, so the path is good
    // only as long as this object lives.
    QTemporaryDir directory;
    QString path;
    uint64_t data_offset = 4096;
    uint64_t frame_bytes = 0;
    // Distance from one frame to the next: the pixel bytes plus the 64-byte record behind them.
    uint64_t slot = 0;
    uint32_t frames = 0;
};

// A newer-generation CAP file of `frames` 8-bit frames of width x height (random pixels).
std::unique_ptr<CapFile> cap_file(uint32_t width, uint32_t height, uint32_t frames)
{
    auto file = std::make_unique<CapFile>();
    file->path = file->directory.filePath(QStringLiteral("bench.cap"));
    // Rows are padded to a multiple of four bytes: width 13 takes 16, while 4096 stays as it is.
    file->frame_bytes = uint64_t(height) * ((width + 3) & ~3u);
    file->slot = file->frame_bytes + 64;
    file->frames = frames;
    pm_metadata_type record {};
    // Ten characters without the terminating zero; the record was zeroed above.
    std::memcpy(record.model, "Pyrel AX-8", 10);
    record.width = static_cast<uint16_t>(width);
    record.height = static_cast<uint16_t>(height);
    record.bit_mode = 2;
    record.frame_count = frames;
    record.frame_stride = static_cast<uint32_t>(file->slot);
    record.data_offset = static_cast<uint32_t>(file->data_offset);
    QFile out(file->path);
    out.open(QIODevice::WriteOnly);
    out.write(reinterpret_cast<const char*>(&record), sizeof(record));
    // Zeros from the end of the record up to the first frame. The record must not be larger than
    // data_offset, as the unsigned difference would wrap.
    out.write(QByteArray(static_cast<qsizetype>(file->data_offset - sizeof(record)), '\0'));
    // One random slot is written for every frame, which keeps the setup short; the frames
    // therefore have identical content, and a reader could not be checked by it.
    const QByteArray slot = random_bytes(file->slot, 9);
    for (uint32_t f = 0; f < frames; ++f)
        out.write(slot);
    return file;
}

// The shuffle has a fixed seed, so BM_ReadRawImage and BM_PreadFrame visit the frames in the same
// random sequence.
std::vector<uint32_t> order(uint32_t frames, bool random)
{
    std::vector<uint32_t> frames_in_order(frames);
    for (uint32_t f = 0; f < frames; ++f)
        frames_in_order[f] = f;
    if (random)
        std::shuffle(frames_in_order.begin(), frames_in_order.end(), std::mt19937(11));
    return frames_in_order;
}

void BM_ReadRawImage(benchmark::State& state)
{
    // Static because the library calls this function several times, for each argument and while it
    // settles the iteration count; the file of about 141 MB is written once.
    static const auto file = cap_file(4096, 2160, 16);
    kxRawFile reader;
    reader.open(file->path);
    const std::vector<uint32_t> frames = order(file->frames, state.range(0) != 0);
    QByteArray out;
    std::size_t i = 0;
    for (auto _ : state) {
        reader.readRawImage(frames[i++ % frames.size()], out);
        benchmark::DoNotOptimize(out.constData());
    }
    set_bytes(state, file->frame_bytes);
}
BENCHMARK(BM_ReadRawImage)->Arg(0)->Arg(1)->ArgName("random")->UseRealTime();

void BM_PreadFrame(benchmark::State& state)
{
    static const auto file = cap_file(4096, 2160, 16);
    const int fd = ::open(file->path.toLocal8Bit().constData(), O_RDONLY);
    const std::vector<uint32_t> frames = order(file->frames, state.range(0) != 0);
    QByteArray out(static_cast<qsizetype>(file->frame_bytes), '\0');
    std::size_t i = 0;
    for (auto _ : state) {
        // The 64-bit slot keeps the product in 64 bits. Frame 3 starts at 4096 + 3 * 8,847,424 =
        // 26,546,368.
        const uint64_t at = file->data_offset + frames[i++ % frames.size()] * file->slot;
        benchmark::DoNotOptimize(::pread(fd, out.data(), file->frame_bytes, static_cast<off_t>(at)));
    }
    ::close(fd);
    set_bytes(state, file->frame_bytes);
}
BENCHMARK(BM_PreadFrame)->Arg(0)->Arg(1)->ArgName("random")->UseRealTime();

void BM_ReadPerFrameMetadata(benchmark::State& state)
{
    static const auto file = cap_file(16, 16, 100000);
    for (auto _ : state) {
        // The reader is created and opened inside the loop, so opening the file is part of the
        // time, as it is in BM_PreadRecords.
        kxRawFile reader;
        reader.open(file->path);
        QByteArray records;
        reader.readPerFrameMetadata(records);
        benchmark::DoNotOptimize(records.constData());
    }
}
BENCHMARK(BM_ReadPerFrameMetadata)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreadRecords(benchmark::State& state)
{
    static const auto file = cap_file(16, 16, 100000);
    char record[64];
    for (auto _ : state) {
        const int fd = ::open(file->path.toLocal8Bit().constData(), O_RDONLY);
        // One pread per frame, 100,000 in a pass. A slot here is 256 + 64 = 320 bytes, so the
        // record of frame 0 lies at 4096 + 256 = 4352 and that of frame 1 at 4672.
        for (uint32_t f = 0; f < file->frames; ++f)
            benchmark::DoNotOptimize(
                ::pread(fd, record, 64, static_cast<off_t>(file->data_offset + f * file->slot + file->frame_bytes)));
        ::close(fd);
    }
}
BENCHMARK(BM_PreadRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // QImage and QPixmap need a GUI application (offscreen).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is constructed, so the variable has to be
    // set before it.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
