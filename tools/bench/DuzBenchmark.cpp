// The packed-stream (DUZ) output of a save: a newer camera's packed frames through
// saveToPackedStream against one plain write() per frame of the same bytes, and an older camera's
// raw TIFF frames decoded, packed and written on one worker, at 1280x1024 with 12 bits.

#include "KxInternal.h"
#include "PackedStreamOutput.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWidth = 1280;
constexpr uint32_t kHeight = 1024;
// 16 bytes ahead of the pixels, then 12 bits (3/2 bytes) per pixel: 16 + 1280 * 1024 * 3 / 2 =
// 1,966,096 bytes.
constexpr uint32_t kPackedFrame = 16 + kWidth * kHeight * 3 / 2;
// About 256 MiB of frames per repetition, files deleted between repetitions outside the timing.
constexpr uint32_t kStreamFrames = 128;
constexpr int kRing = 8;  // distinct input frames, taken in turn

pm_metadata_type benchRecord()
{
    pm_metadata_type r{};
    // Copies the 8 characters without their terminator; whatever follows them in the record is
    // already zero from the braces above.
    std::memcpy(r.model, "TS5-2560", 8);
    r.width = kWidth;
    r.height = kHeight;
    r.bit_mode = 48;
    r.fps = 1000;
    r.shutter_speed = 500;
    r.frame_count = 100000;
    r.time_stamp = 1000;
    return r;
}

SAVE_PACKED::Settings benchSettings(KX_SAVER::IMAGE_TYPE input)
{
    SAVE_PACKED::Settings s;
    s.streamType = KX_SAVER::DUZ_PACKED;
    s.imageInputType = input;
    s.frameCount = kStreamFrames;
    return s;
}

std::vector<QByteArray> packedFrames()
{
    // The fixed seed gives the same bytes on every call, so writePlain and savePackedFrames write
    // identical input and runs can be compared with each other.
    std::mt19937 random(7);
    std::vector<QByteArray> frames;
    for (int k = 0; k < kRing; ++k) {
        QByteArray frame(kPackedFrame, Qt::Uninitialized);
        for (char& c : frame)
            c = char(random());
        // Only the first 4 of the 16 leading bytes get a meaningful value, the ring position 0 to
        // 7; the other 12 stay random. The number therefore repeats every 8 frames, while the
        // index k given to saveToPackedStream runs on to 127.
        const uint32_t number = uint32_t(k);
        std::memcpy(frame.data(), &number, 4);
        frames.push_back(frame);
    }
    return frames;
}

// One-channel 16-bit TIFF files as the older camera streams them (12 bits MSB-aligned).
std::vector<QByteArray> tiffFrames()
{
    std::mt19937 random(11);
    std::vector<QByteArray> frames;
    for (int k = 0; k < kRing; ++k) {
        QImage image(int(kWidth), int(kHeight), QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<uint16_t*>(image.scanLine(y));
            // Samples run from 0 to 0xFFF0 in steps of 16: the 12 random bits sit at the top and
            // the low 4 bits are zero, for example 0xABC becomes 0xABC0.
            for (int x = 0; x < image.width(); ++x)
                row[x] = uint16_t((random() & 0xFFF) << 4);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "TIFF");
        frames.push_back(bytes);
    }
    return frames;
}

// Paths that do not exist are no error for either call, so this works whether or not the stream
// left a folder or an incomplete note behind. The names must match the one streamPath hands out.
void removeStream(const std::string& folder)
{
    std::filesystem::remove_all(folder + "/bench_duz");
    std::filesystem::remove(folder + "/bench_duz.duz");
    std::filesystem::remove(folder + "/bench_duz.duz.incomplete.txt");
}

SAVE_PACKED::PackedStreamOutput::FilePathMaker streamPath(const std::string& folder)
{
    // The folder is captured by value because the returned function outlives this call.
    return [folder](QString& dest) {
        dest = QString::fromStdString(folder + "/bench_duz.duz");
        return 0;
    };
}

void writePlain(benchmark::State& state, const std::string& folder)
{
    const std::vector<QByteArray> frames = packedFrames();
    const std::string name = folder + "/bench_plain.bin";
    // Open, writes and close are all timed, but there is no fsync, so the figure is the time the
    // kernel takes to accept the bytes and not their arrival on the disk. Deleting the file in the
    // pause makes each iteration start with a new one.
    for (auto _ : state) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (uint32_t k = 0; k < kStreamFrames; ++k)
            if (::write(fd, frames[k % kRing].constData(), kPackedFrame) != ssize_t(kPackedFrame))
                state.SkipWithError("write failed");
        ::close(fd);
        state.PauseTiming();
        std::filesystem::remove(name);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kStreamFrames * kPackedFrame);
}

// One stream of kStreamFrames per iteration through the save's packed output; frame(output, k) adds
// frame k. The files are deleted outside the timing.
template <typename AddFrame>
void writeStreams(benchmark::State& state, const std::string& folder, KX_SAVER::IMAGE_TYPE input,
                  AddFrame addFrame)
{
    const pm_metadata_type record = benchRecord();
    for (auto _ : state) {
        SAVE_PACKED::PackedStreamOutput output;
        // Preparing the stream belongs to the measured time, as does closing it below, because a
        // save pays for both. Without a stream there is nothing to add frames to, so a failure
        // leaves the loop at once.
        if (output.preparePackedWriter(&record, benchSettings(input), streamPath(folder)) != 0) {
            state.SkipWithError("no packed stream (is libtvk_internal.so built?)");
            break;
        }
        for (uint32_t k = 0; k < kStreamFrames; ++k)
            if (!addFrame(output, k))
                state.SkipWithError("a frame was refused");
        // Closing comes before the pause and before removeStream, so that the work left for the
        // close is timed and the files are complete when they are deleted.
        if (!output.closePackedStream())
            state.SkipWithError("the stream did not close complete");
        state.PauseTiming();
        removeStream(folder);
        state.ResumeTiming();
    }
}

void savePackedFrames(benchmark::State& state, const std::string& folder)
{
    const std::vector<QByteArray> frames = packedFrames();
    writeStreams(state, folder, KX_SAVER::PACKED, [&](SAVE_PACKED::PackedStreamOutput& output, uint32_t k) {
        const QByteArray& frame = frames[k % kRing];
        return output.saveToPackedStream(reinterpret_cast<const uint8_t*>(frame.constData()), kPackedFrame, k, false);
    });
    // Same byte count as in writePlain, so the two rates can be set against each other directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kStreamFrames * kPackedFrame);
}

// Frame input is the decoded frame's bytes (2 per pixel), as the camera streams them.
void saveRawTiffFrames(benchmark::State& state, const std::string& folder, bool decode)
{
    const std::vector<QByteArray> files = tiffFrames();
    // Decoded ahead of the timing for two uses: the format check below, and the input of the runs
    // with decode false.
    std::vector<QImage> decoded;
    for (const QByteArray& file : files)
        decoded.push_back(QImage::fromData(file, "TIFF"));
    // A missing TIFF plugin yields null images, whose format is Format_Invalid, so that case ends
    // here too instead of timing frames of the wrong kind.
    if (decoded[0].format() != QImage::Format_Grayscale16) {
        state.SkipWithError("the TIFF plugin did not give Grayscale16");
        return;
    }
    writeStreams(state, folder, KX_SAVER::TIF_RAW, [&](SAVE_PACKED::PackedStreamOutput& output, uint32_t k) {
        // With decode true, every frame pays for a full TIFF decode inside the timing. Otherwise
        // this is a shallow copy that shares the pixels of the image decoded earlier, leaving only
        // packing and writing to be measured; the difference between the two benchmarks is the
        // decoding.
        const QImage image = decode ? QImage::fromData(files[k % kRing], "TIFF") : decoded[k % kRing];
        return output.saveToPackedStream(image, k, false);
    });
    // Counts the unpacked input, 2 bytes per pixel or 2,621,440 per frame, while 12-bit packing
    // needs 1.5. These rates thus stand about 4/3 higher than those of the packed benchmarks for
    // the same number of frames per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * kStreamFrames * kWidth * kHeight * 2);
}

// The initializer of this constant does the registering, as a side effect before the benchmarks
// are run. The library folder is set here too, since it has to be known before the first stream is
// prepared. Every benchmark is registered once per folder, with its own copy of the path.
// Wall-clock time is used because a thread waiting for the disk or for another thread uses no CPU
// time. The iteration counts are fixed to bound the data written: 4 iterations of 128 packed
// frames come to about 1 GB.
const bool registered = [] {
    KxInternal::setLibraryFolder(QStringLiteral(SELVANE_BENCH_LIBRARY_DIR));
    const std::pair<const char*, std::string> folders[] = {{"tmpfs", "/dev/shm"}, {"disk", SELVANE_BENCH_DISK_DIR}};
    for (const auto& [where, folder] : folders) {
        const std::string suffix = std::string("1280x1024/12bit/") + where;
        benchmark::RegisterBenchmark(("duz_write_plain/" + suffix).c_str(), writePlain, folder)
            ->UseRealTime()
            ->Iterations(4);
        benchmark::RegisterBenchmark(("duz_saveToPackedStream_packed/" + suffix).c_str(), savePackedFrames, folder)
            ->UseRealTime()
            ->Iterations(4);
        benchmark::RegisterBenchmark(("duz_raw_tiff_decode_pack_write/" + suffix).c_str(), saveRawTiffFrames, folder,
                                     true)
            ->UseRealTime()
            ->Iterations(2);
        benchmark::RegisterBenchmark(("duz_raw_tiff_pack_write/" + suffix).c_str(), saveRawTiffFrames, folder, false)
            ->UseRealTime()
            ->Iterations(2);
    }
    return true;
}();

}  // namespace
