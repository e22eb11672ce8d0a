#pragma once

// Helpers of the MP4 tests: scene frames as BMP and planar BMP images, the ffmpeg/ffprobe
// command-line tools as the third-party reader, and a scratch folder.

#include "SyntheticScene.h"
#include "VideoTestSupport.h"
#include "kx_bmp.h"
#include "kx_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace mp4_test {

enum class Kind { Y8, RGB2, NV12 };

// One scene frame as a still image that owns its pixels (rows top-down, the image's own strides).
struct SceneImage {
    std::vector<uint8_t> pixels;
    std::shared_ptr<TVK_VIDEO::KxImage> image;
};

// The image's planes: for Y8 the grey rows, for RGB2 the BGR rows, for NV12 luma then interleaved chroma.
// Qt draws the scene on its own (uninstrumented) pool threads, so the ThreadSanitizer build would
// take every pixel read here for a race; this function's own accesses are left out of it.
__attribute__((no_sanitize("thread"))) inline SceneImage MakeSceneImage(Kind kind, int width, int height, uint64_t index)
{
    SceneImage out;
    tvk_video_test::Record record;
    record.size(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
    std::shared_ptr<TVK_VIDEO::KxImage> image;
    uint32_t fourcc = kind == Kind::Y8 ? TVK_VIDEO::FOURCC_Y8 : kind == Kind::RGB2 ? TVK_VIDEO::FOURCC_RGB2 : TVK_VIDEO::FOURCC_NV12;
    if (kind == Kind::NV12)
        image = std::make_shared<KX_BMP::KxBMPPlanar>();
    else
        image = std::make_shared<KX_BMP::KxBMP>();
    EXPECT_GT(image->CreateHeader(fourcc, record.pm()), 0);
    out.pixels.assign(image->GetFullFramesize(), 0);
    EXPECT_EQ(image->AttachImagePkg(TVK_VIDEO::KxImagePkg::CreateImagePkg(out.pixels.data(),
                  static_cast<uint32_t>(out.pixels.size()))),
        TVK_VIDEO::IMAGE_ATTACHED);
    uint32_t size = 0;
    TVK_VIDEO::FRAME_PLANAR_DATA planes;
    const uint8_t* data = image->GetAttachedFrameData(size, planes, TVK_VIDEO::TOP_DOWN);
    EXPECT_NE(data, nullptr);
    // The scene is drawn as RGB32; its pixels are read directly (a format conversion would run on
    // Qt's thread pool, which the sanitizer builds cannot see into).
    const QImage scene = emu::SyntheticScene(width, height, 7).render(index);
    EXPECT_EQ(scene.format(), QImage::Format_RGB32);
    auto* y = const_cast<uint8_t*>(planes.plane[0]);
    for (int r = 0; r < height; ++r) {
        const auto* src = reinterpret_cast<const QRgb*>(scene.constScanLine(r));
        for (int c = 0; c < width; ++c) {
            const int red = qRed(src[c]), green = qGreen(src[c]), blue = qBlue(src[c]);
            const int luma = (77 * red + 150 * green + 29 * blue) >> 8;
            if (kind == Kind::RGB2) {
                uint8_t* p = y + static_cast<size_t>(r) * planes.rowSize[0] + 3 * c;
                p[0] = static_cast<uint8_t>(blue);
                p[1] = static_cast<uint8_t>(green);
                p[2] = static_cast<uint8_t>(red);
            } else {
                y[static_cast<size_t>(r) * planes.rowSize[0] + c] = static_cast<uint8_t>(luma);
            }
        }
    }
    if (kind == Kind::NV12) {
        auto* uv = const_cast<uint8_t*>(planes.plane[1]);
        for (int r = 0; r + 1 < height; r += 2) {
            const auto* src = reinterpret_cast<const QRgb*>(scene.constScanLine(r));
            for (int c = 0; c + 1 < width; c += 2) {
                const int red = qRed(src[c]), green = qGreen(src[c]), blue = qBlue(src[c]);
                const int u = 128 + ((-43 * red - 85 * green + 128 * blue) >> 8);
                const int v = 128 + ((128 * red - 107 * green - 21 * blue) >> 8);
                uv[static_cast<size_t>(r / 2) * planes.rowSize[1] + c] = static_cast<uint8_t>(std::clamp(u, 0, 255));
                uv[static_cast<size_t>(r / 2) * planes.rowSize[1] + c + 1] = static_cast<uint8_t>(std::clamp(v, 0, 255));
            }
        }
    }
    out.image = image;
    return out;
}

// The image's rows packed without padding (the raw input of the ffmpeg oracle).
inline std::vector<uint8_t> PackedRaw(const SceneImage& scene, Kind kind, int width, int height)
{
    uint32_t size = 0;
    TVK_VIDEO::FRAME_PLANAR_DATA planes;
    const uint8_t* data = scene.image->GetAttachedFrameData(size, planes, TVK_VIDEO::TOP_DOWN);
    EXPECT_NE(data, nullptr);
    std::vector<uint8_t> raw;
    const int rowBytes = kind == Kind::RGB2 ? 3 * width : width;
    for (int r = 0; r < height; ++r)
        raw.insert(raw.end(), planes.plane[0] + static_cast<size_t>(r) * planes.rowSize[0],
            planes.plane[0] + static_cast<size_t>(r) * planes.rowSize[0] + rowBytes);
    if (kind == Kind::NV12)
        for (int r = 0; r < height / 2; ++r)
            raw.insert(raw.end(), planes.plane[1] + static_cast<size_t>(r) * planes.rowSize[1],
                planes.plane[1] + static_cast<size_t>(r) * planes.rowSize[1] + width);
    return raw;
}

inline const char* PixFmt(Kind kind)
{
    return kind == Kind::Y8 ? "gray" : kind == Kind::RGB2 ? "bgr24" : "nv12";
}

// Runs a shell command; its standard output (and exit status in status).
inline std::string Run(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = pclose(pipe);
    if (status != nullptr)
        *status = rc;
    return out;
}

inline std::vector<uint8_t> RunBinary(const std::string& command)
{
    const std::string text = Run(command);
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct ProbeResult {
    int streams = 0;
    std::string codec;
    std::string pixFmt;
    int width = 0;
    int height = 0;
    double duration = 0;
    int frames = -1;
    std::string raw;
};

inline std::string Field(const std::string& text, const std::string& key)
{
    const std::string marker = key + "=";
    size_t at = 0;
    while ((at = text.find(marker, at)) != std::string::npos) {
        if (at == 0 || text[at - 1] == '\n') {
            const size_t start = at + marker.size();
            return text.substr(start, text.find('\n', start) - start);
        }
        at += marker.size();
    }
    return {};
}

inline ProbeResult Probe(const std::string& file)
{
    ProbeResult r;
    r.raw = Run("ffprobe -v error -count_frames -show_entries "
                "stream=codec_name,pix_fmt,width,height,nb_read_frames:format=duration,nb_streams "
                "-of default=noprint_wrappers=1 '" + file + "' 2>&1");
    const std::string streams = Field(r.raw, "nb_streams");
    r.streams = streams.empty() ? 0 : std::atoi(streams.c_str());
    r.codec = Field(r.raw, "codec_name");
    r.pixFmt = Field(r.raw, "pix_fmt");
    r.width = std::atoi(Field(r.raw, "width").c_str());
    r.height = std::atoi(Field(r.raw, "height").c_str());
    r.duration = std::atof(Field(r.raw, "duration").c_str());
    const std::string frames = Field(r.raw, "nb_read_frames");
    r.frames = frames.empty() ? -1 : std::atoi(frames.c_str());
    return r;
}

// Empty when ffmpeg decodes the whole file without a complaint.
inline std::string DecodeErrors(const std::string& file)
{
    return Run("ffmpeg -nostdin -v error -i '" + file + "' -f null - 2>&1");
}

// Key-frame flags of the decoded frames, one character ('1' or '0') per frame.
inline std::string KeyFrames(const std::string& file)
{
    const std::string text
        = Run("ffprobe -v error -select_streams v -show_entries frame=key_frame -of csv=p=0 '" + file + "'");
    std::string flags;
    for (char c : text)
        if (c == '0' || c == '1')
            flags += c;
    return flags;
}

// Average PSNR (dB) of the video against raw reference frames (cropped to the video's size).
inline double Psnr(const std::string& file, const std::string& raw, Kind kind, int width, int height, int outWidth,
    int outHeight, int firstFrame = 0, int frames = -1)
{
    std::string trim = "";
    const std::string command = "ffmpeg -nostdin -v info -i '" + file + "' -f rawvideo -pix_fmt " + PixFmt(kind)
        + " -s " + std::to_string(width) + "x" + std::to_string(height) + " -i '" + raw + "' -lavfi \"[1:v]crop="
        + std::to_string(outWidth) + ":" + std::to_string(outHeight) + ":0:0,format=yuv420p[ref];[0:v]"
        + (firstFrame > 0 || frames > 0 ? "trim=start_frame=" + std::to_string(firstFrame)
                    + (frames > 0 ? ":end_frame=" + std::to_string(firstFrame + frames) : "") + ",setpts=PTS-STARTPTS,"
                                        : "")
        + "format=yuv420p[main];[main][ref]psnr\" -f null - 2>&1";
    const std::string out = Run(command);
    const size_t at = out.find("average:");
    if (at == std::string::npos)
        return 0;
    const std::string value = out.substr(at + 8, out.find(' ', at + 8) - at - 8);
    return value == "inf" ? 100.0 : std::atof(value.c_str());
}

class ScratchDir {
public:
    ScratchDir()
    {
        char pattern[] = "/tmp/selvane-mp4-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, bool append = false)
{
    FILE* f = fopen(path.c_str(), append ? "ab" : "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// Runs `work` on a thread of its own and waits for it at most `bound`. A call still stuck then can
// be neither cleaned up nor waited for: the program ends at once with the message, so that the hang
// is reported as such and not as the test program's time-out.
inline void EndsWithin(std::chrono::seconds bound, const char* what, const std::function<void()>& work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread runner([&work, done] {
        work();
        done->set_value();
    });
    if (ended.wait_for(bound) != std::future_status::ready) {
        std::fprintf(stderr, "%s did not end within %lld s\n", what, static_cast<long long>(bound.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    runner.join();
}

} // namespace mp4_test
