// The MP4 writer (first AddVideoFrame to CloseStream) against the ffmpeg command line encoding
// the same frames from a page-cached raw file with the same settings: libx264, CRF 22, a key
// frame every 60 frames, yuv420p. 300 frames of 1920x1080, 8-bit grey (Y8) and 24-bit colour
// (RGB2), presets medium, fast and veryfast; one run each. The frames are bottom-up BMP files
// as the cameras send them, so the writer also pays the copy to top-down rows.
// Counters: fps of both, the writer's share of ffmpeg's fps, the longest AddVideoFrame wait and
// the growth of the peak RSS during the writer's run.
// BM_Mp4CloseAfterFullDisk: the close of a stream whose file stopped growing, frames still queued.

#include "SyntheticScene.h"
#include "kx_bmp.h"
#include "kx_video.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace TVK_VIDEO;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kDistinct = 60; // distinct scene frames, played five times over
constexpr int kFrames = 300;

struct Source {
    std::vector<std::vector<uint8_t>> files; // whole BMP files, bottom-up rows
    std::string raw;                         // the same pictures, packed top-down
};

const Source& Frames(bool colour)
{
    static Source sources[2];
    Source& s = sources[colour ? 1 : 0];
    if (!s.files.empty())
        return s;
    const emu::SyntheticScene scene(kWidth, kHeight, 11);
    s.raw = (fs::temp_directory_path() / (colour ? "selvane-bench-mp4-rgb.raw" : "selvane-bench-mp4-y8.raw")).string();
    FILE* raw = std::fopen(s.raw.c_str(), "wb");
    pm_metadata_type record{};
    auto* bytes = reinterpret_cast<uint8_t*>(&record);
    const uint16_t w = kWidth, h = kHeight;
    std::memcpy(bytes + 144, &w, 2);
    std::memcpy(bytes + 146, &h, 2);
    for (int i = 0; i < kDistinct; ++i) {
        KX_BMP::KxBMP writer;
        writer.CreateHeader(colour ? FOURCC_RGB2 : FOURCC_Y8, &record);
        std::vector<uint8_t> file = *writer.GetHeader();
        const size_t offset = file.size();
        const size_t rowBytes = colour ? 3 * kWidth : kWidth;
        const size_t row = (rowBytes + 3) / 4 * 4;
        file.resize(offset + row * kHeight);
        const int32_t bottomUp = kHeight; // positive height: the last picture row is stored first
        std::memcpy(file.data() + 22, &bottomUp, 4);
        const QImage image = scene.render(static_cast<uint64_t>(i)).convertToFormat(QImage::Format_RGB888);
        std::vector<uint8_t> packed(rowBytes);
        for (int y = 0; y < kHeight; ++y) {
            const uchar* src = image.constScanLine(y);
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
                if (colour) {
                    packed[3 * x] = b;
                    packed[3 * x + 1] = g;
                    packed[3 * x + 2] = r;
                } else {
                    packed[x] = static_cast<uint8_t>((77 * r + 150 * g + 29 * b) >> 8);
                }
            }
            std::memcpy(file.data() + offset + row * (kHeight - 1 - y), packed.data(), rowBytes);
            std::fwrite(packed.data(), 1, rowBytes, raw);
        }
        s.files.push_back(std::move(file));
    }
    std::fclose(raw);
    return s;
}

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_Mp4Writer(benchmark::State& state)
{
    const bool colour = state.range(0) != 0;
    const auto speed = static_cast<H264_SPEEDS>(state.range(1));
    const char* preset = speed == H264_MEDIUM ? "medium" : speed == H264_FAST ? "fast" : "veryfast";
    const Source& source = Frames(colour);
    const std::string out = (fs::temp_directory_path() / "selvane-bench-mp4.mp4").string();
    double writerFps = 0, ffmpegFps = 0, longestWaitMs = 0;
    long rssGrowthKb = 0;
    for (auto _ : state) {
        // Quality 70 (CRF 22) at speeds 1 to 3 with hardware absent: libx264 with the preset named.
        auto stream = KxVideo::CreateMP4VideoStreamWriter(out, 25, kWidth, kHeight, kFrames, 70, speed, 60);
        std::vector<std::shared_ptr<KxImage>> images;
        for (const auto& file : source.files) {
            auto image = std::make_shared<KX_BMP::KxBMP>();
            image->AttachImagePkg(KxImagePkg::CreateImagePkg(file.data(), static_cast<uint32_t>(file.size())));
            images.push_back(image);
        }
        const long rssBefore = PeakRssKb();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) {
            const auto before = std::chrono::steady_clock::now();
            if (stream->AddVideoFrame(images[static_cast<size_t>(i % kDistinct)]) != STREAM_READY) {
                state.SkipWithError("AddVideoFrame failed");
                return;
            }
            longestWaitMs = std::max(longestWaitMs,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
        if (stream->CloseStream() != STREAM_CLOSED) {
            state.SkipWithError("CloseStream did not close a complete video");
            return;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        writerFps = kFrames / seconds;
        rssGrowthKb = PeakRssKb() - rssBefore;

        const std::string command = std::string("ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt ")
            + (colour ? "bgr24" : "gray") + " -s 1920x1080 -r 25 -stream_loop 4 -i " + source.raw
            + " -c:v libx264 -preset " + preset
            + " -crf 22 -g 60 -force_key_frames 'expr:eq(mod(n+1,60),0)' -pix_fmt yuv420p " + out;
        std::system(("cat " + source.raw + " > /dev/null").c_str()); // page-cached
        const auto ffStart = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ffmpeg failed");
            return;
        }
        ffmpegFps = kFrames / std::chrono::duration<double>(std::chrono::steady_clock::now() - ffStart).count();
    }
    fs::remove(out);
    state.counters["writer_fps"] = writerFps;
    state.counters["ffmpeg_fps"] = ffmpegFps;
    state.counters["share_pct"] = ffmpegFps > 0 ? 100.0 * writerFps / ffmpegFps : 0;
    state.counters["longest_add_ms"] = longestWaitMs;
    state.counters["rss_growth_MB"] = static_cast<double>(rssGrowthKb) / 1024.0;
    state.SetLabel(std::string(colour ? "RGB2 " : "Y8 ") + preset);
}

// A file that stops growing (a file-size limit standing in for a full disk) while frames are queued:
// the time CloseStream takes to give up on them and end. Colour frames at veryfast, one key frame
// each, so that the queue is full when the write fails.
void BM_Mp4CloseAfterFullDisk(benchmark::State& state)
{
    const Source& source = Frames(true);
    const std::string out = (fs::temp_directory_path() / "selvane-bench-mp4-full.mp4").string();
    std::signal(SIGXFSZ, SIG_IGN); // writes past the limit fail with EFBIG
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    std::vector<std::shared_ptr<KxImage>> images;
    for (const auto& file : source.files) {
        auto image = std::make_shared<KX_BMP::KxBMP>();
        image->AttachImagePkg(KxImagePkg::CreateImagePkg(file.data(), static_cast<uint32_t>(file.size())));
        images.push_back(image);
    }
    for (auto _ : state) {
        fs::remove(out);
        fs::remove(out + ".incomplete.txt");
        rlimit full = usual;
        full.rlim_cur = 4u << 20;
        setrlimit(RLIMIT_FSIZE, &full);
        auto stream = KxVideo::CreateMP4VideoStreamWriter(out, 25, kWidth, kHeight, kFrames, 100, H264_VERY_FAST, 1);
        STREAM_STATUS status = STREAM_READY;
        for (int i = 0; i < kFrames && status == STREAM_READY; ++i) {
            status = stream->AddVideoFrame(images[static_cast<size_t>(i % kDistinct)]);
            if (status == STREAM_READY)
                status = stream->IsStreamWriterComplete();
        }
        const auto start = std::chrono::steady_clock::now();
        const STREAM_STATUS closed = stream->CloseStream();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        setrlimit(RLIMIT_FSIZE, &usual);
        if (status != CODEC_ERROR || closed != STREAM_INCOMPLETE) {
            state.SkipWithError("the limit did not fail the stream");
            break;
        }
    }
    fs::remove(out);
    fs::remove(out + ".incomplete.txt");
}

} // namespace

BENCHMARK(BM_Mp4CloseAfterFullDisk)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Mp4Writer)
    ->ArgsProduct({{0, 1}, {H264_MEDIUM, H264_FAST, H264_VERY_FAST}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
