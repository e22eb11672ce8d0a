// MP4 files end to end: the writer through the facade, every file checked with ffprobe and a
// full ffmpeg decode; lost frames, key frames, odd sizes, the software fallback, closing and
// teardown at every stage, two writers at once and a full disk.

#include "Mp4TestSupport.h"
#include "kx_ffmpeg_container.h"
#include "kx_ffmpeg_encoder.h"
#include "kx_video.h"
#include "kx_video_mp4_stream.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

using namespace mp4_test;
using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

// No hardware device on any machine the tests run on: the VA-API driver is one that does not
// exist and no CUDA device is visible, so every hardware attempt falls back to software.
const bool devicesAbsent = [] {
    setenv("LIBVA_DRIVER_NAME", "selvane-no-such-driver", 1);
    setenv("CUDA_VISIBLE_DEVICES", "", 1);
    return true;
}();

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Polls like the save engine until the writer reports completion (or anything but progress).
STREAM_STATUS WaitComplete(KxVideoStream& stream)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    STREAM_STATUS status = stream.IsStreamWriterComplete();
    while (status == STREAM_READY && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status = stream.IsStreamWriterComplete();
    }
    return status;
}

struct Case {
    const char* name;
    Kind kind;
    int width, height;
    uint32_t quality;
    H264_SPEEDS speed;
    uint32_t gop;
    std::string plan; // one character per planned frame: 'F' a frame (scene index = position), 'P' lost
    int outWidth, outHeight, frames;
    std::string keyFrames; // expected key-frame flags, or empty
};

void CheckFile(const std::string& file, int width, int height, int frames, uint32_t rate)
{
    const ProbeResult probe = Probe(file);
    EXPECT_EQ(probe.streams, 1) << probe.raw;
    EXPECT_EQ(probe.codec, "h264") << probe.raw;
    EXPECT_EQ(probe.pixFmt, "yuv420p") << probe.raw;
    EXPECT_EQ(probe.width, width);
    EXPECT_EQ(probe.height, height);
    EXPECT_EQ(probe.frames, frames) << probe.raw;
    EXPECT_NEAR(probe.duration, static_cast<double>(frames) / rate, 1.5 / rate) << probe.raw;
    EXPECT_EQ(DecodeErrors(file), "");
}

} // namespace

TEST(Mp4Writer, FilesEndToEnd)
{
    ASSERT_TRUE(devicesAbsent);
    ScratchDir dir;
    const std::string gop60 = [] {
        std::string k(180, '0');
        for (int i : {0, 59, 119, 179})
            k[i] = '1';
        return k;
    }();
    const Case cases[] = {
        {"grey", Kind::Y8, 320, 240, 70, H264_MEDIUM, 60, std::string(30, 'F'), 320, 240, 30, ""},
        {"colour", Kind::RGB2, 320, 240, 70, H264_MEDIUM, 60, std::string(30, 'F'), 320, 240, 30, ""},
        {"planar NV12", Kind::NV12, 320, 240, 70, H264_MEDIUM, 60, std::string(30, 'F'), 320, 240, 30, ""},
        {"odd grey", Kind::Y8, 641, 481, 70, H264_MEDIUM, 60, std::string(10, 'F'), 640, 480, 10, ""},
        {"odd colour", Kind::RGB2, 641, 481, 70, H264_VERY_FAST, 60, std::string(10, 'F'), 640, 480, 10, ""},
        {"speed 0", Kind::Y8, 320, 240, 70, H264_SLOW, 60, std::string(10, 'F'), 320, 240, 10, ""},
        {"key frames every 60", Kind::Y8, 320, 240, 70, H264_VERY_FAST, 60, std::string(180, 'F'), 320, 240, 180,
            gop60},
        {"all key frames", Kind::RGB2, 320, 240, 70, H264_MEDIUM, 1, std::string(12, 'F'), 320, 240, 12,
            std::string(12, '1')},
        {"lost at the head", Kind::Y8, 320, 240, 70, H264_MEDIUM, 60, "PPFFFFFFFF", 320, 240, 10, ""},
        {"lost in a gap", Kind::Y8, 320, 240, 70, H264_MEDIUM, 60, "FFPF", 320, 240, 4, ""},
        {"lost at the end", Kind::RGB2, 320, 240, 70, H264_MEDIUM, 60, "FFFFFFFFPP", 320, 240, 8, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file("case" + std::to_string(n++) + ".mp4");
        const std::string raw = file + ".raw";
        const uint32_t rate = 25;
        auto stream = KxVideo::CreateMP4VideoStreamWriter(file, rate, c.width, c.height,
            static_cast<uint32_t>(c.plan.size()), c.quality, c.speed, c.gop);
        ASSERT_TRUE(stream);
        ASSERT_TRUE(stream->IsStreamReady());
        // The reference holds the frames as the video should show them: a lost frame in front or
        // in a gap is the next frame again; frames lost at the end are not in the video.
        std::vector<int> shown;
        int pending = 0;
        for (size_t i = 0; i < c.plan.size(); ++i) {
            if (c.plan[i] == 'P') {
                ++pending;
                EXPECT_EQ(stream->AddPlaceholderFrame(), STREAM_READY);
                continue;
            }
            for (; pending > 0; --pending)
                shown.push_back(static_cast<int>(i));
            shown.push_back(static_cast<int>(i));
            SceneImage scene = MakeSceneImage(c.kind, c.width, c.height, i);
            const STREAM_STATUS status = stream->AddVideoFrame(scene.image);
            EXPECT_TRUE(status == STREAM_READY || status == STREAM_COMPLETED) << status;
        }
        for (int index : shown)
            WriteFile(raw, PackedRaw(MakeSceneImage(c.kind, c.width, c.height, index), c.kind, c.width, c.height),
                true);
        EXPECT_EQ(WaitComplete(*stream), STREAM_COMPLETED);
        EXPECT_EQ(stream->GetLastFrameAdded(), c.plan.size());
        EXPECT_EQ(stream->CloseStream(), STREAM_CLOSED);
        EXPECT_FALSE(Exists(file + KxVideoStream::GetIncompleteFileSuffix()));
        stream.reset();
        CheckFile(file, c.outWidth, c.outHeight, c.frames, rate);
        EXPECT_GE(Psnr(file, raw, c.kind, c.width, c.height, c.outWidth, c.outHeight), 35.0);
        if (!c.keyFrames.empty()) {
            EXPECT_EQ(KeyFrames(file), c.keyFrames);
        }
    }
}

TEST(Mp4Writer, LostFramesAtTheHeadRepeatTheFirstFrame)
{
    ScratchDir dir;
    const std::string file = dir.file("head.mp4");
    auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 320, 240, 5, 70, H264_MEDIUM, 60);
    EXPECT_EQ(stream->AddPlaceholderFrame(), STREAM_READY);
    EXPECT_EQ(stream->AddPlaceholderFrame(), STREAM_READY);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(stream->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, i).image), STREAM_READY);
    EXPECT_EQ(WaitComplete(*stream), STREAM_COMPLETED);
    EXPECT_EQ(stream->CloseStream(), STREAM_CLOSED);
    // Frames 0, 1 and 2 each match source frame 2.
    const std::string raw = dir.file("frame2.raw");
    WriteFile(raw, PackedRaw(MakeSceneImage(Kind::Y8, 320, 240, 2), Kind::Y8, 320, 240));
    for (int shown = 0; shown < 3; ++shown)
        EXPECT_GE(Psnr(file, raw, Kind::Y8, 320, 240, 320, 240, shown, 1), 35.0) << shown;
}

namespace {

// Encodes scene frames 0..count-1 as GRAY8 straight through the process-wide encoder and tears it
// down; returns the packed source pictures.
std::vector<uint8_t> EncodeGreyFrames(const std::string& file, int count, uint32_t crf)
{
    std::vector<uint8_t> source;
    auto encoder = KX_FFMPEG::FFmpegEncoder::CreateEncoder(KX_FFMPEG::CONTAINER_MP4, file, AV_PIX_FMT_NONE,
        AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUV420P, 25, static_cast<uint32_t>(count), 320, 240, crf, "medium", 60);
    EXPECT_TRUE(encoder && encoder->IsPrepared());
    if (!encoder)
        return source;
    for (int i = 0; i < count; ++i) {
        const auto packed = PackedRaw(MakeSceneImage(Kind::Y8, 320, 240, i), Kind::Y8, 320, 240);
        source.insert(source.end(), packed.begin(), packed.end());
        AVFrame* frame = av_frame_alloc();
        frame->format = AV_PIX_FMT_GRAY8;
        frame->width = 320;
        frame->height = 240;
        frame->data[0] = const_cast<uint8_t*>(source.data() + source.size() - packed.size());
        frame->linesize[0] = 320;
        frame->pts = i;
        EXPECT_EQ(encoder->EncodeAVFrame(&frame), 0);
        frame->data[0] = nullptr;
        av_frame_free(&frame);
    }
    encoder->SendFlushEncoderFrame();
    bool inError = false;
    for (int i = 0; i < 500 && !encoder->IsFrameWriterDone(inError); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(inError);
    encoder.reset();
    KX_FFMPEG::FFmpegEncoder::CleanupEncoder();
    return source;
}

// A clock per thread that moves 1 ms at every reading, so the producer's laps do not depend on
// what the writer thread reads meanwhile.
std::chrono::system_clock::time_point SteppingClock()
{
    thread_local int64_t ms = 0;
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(++ms));
}

} // namespace

TEST(Mp4Writer, LosslessGreyDecodesWithinOne)
{
    ScratchDir dir;
    const std::string file = dir.file("crf0.mp4");
    const std::vector<uint8_t> source = EncodeGreyFrames(file, 3, 0);
    const std::vector<uint8_t> decoded
        = RunBinary("ffmpeg -nostdin -v error -i '" + file + "' -f rawvideo -pix_fmt gray -");
    ASSERT_EQ(decoded.size(), source.size());
    int worst = 0;
    for (size_t i = 0; i < source.size(); ++i)
        worst = std::max(worst, std::abs(int(decoded[i]) - int(source[i])));
    EXPECT_LE(worst, 1);
}

TEST(Mp4Encoder, TimingLinesThroughTheClockSeam)
{
    ScratchDir dir;
    KX_FFMPEG::FFmpegEncoder::SetClockForTest(&SteppingClock);
    std::string text;
    {
        LogLines log;
        EncodeGreyFrames(dir.file("timed.mp4"), 3, 22);
        text = log.text();
    }
    KX_FFMPEG::FFmpegEncoder::SetClockForTest(nullptr);
    // Each queued frame reads the clock three times on the producer's thread: lap start, the
    // frame wrapper, lap end.
    EXPECT_NE(text.find("[TIME 00:00:00.006][EncodeAVFrame Durations] least[2ms] most[2ms] avr[2ms]"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("][FFmpegEncoder][Lifetime of FFmpegEncoder]"), std::string::npos);
}

TEST(Mp4Encoder, HardwareWithoutDevicesRunsInSoftware)
{
    ScratchDir dir;
    for (AVPixelFormat hw : {AV_PIX_FMT_VAAPI, AV_PIX_FMT_QSV, AV_PIX_FMT_CUDA}) {
        SCOPED_TRACE(hw);
        LogLines log;
        ::testing::internal::CaptureStderr();
        auto encoder = KX_FFMPEG::FFmpegEncoder::CreateEncoder(KX_FFMPEG::CONTAINER_MP4, dir.file("hw.mp4"), hw,
            AV_PIX_FMT_GRAY8, AV_PIX_FMT_NV12, 25, 5, 320, 240, 22, "medium", 60);
        // a probe that finds no device is expected: no error line, nothing on the terminal
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(encoder);
        EXPECT_TRUE(encoder->IsPrepared());
        EXPECT_EQ(encoder->GetHWPixelFormat(), AV_PIX_FMT_NONE);
        EXPECT_EQ(encoder->GetOutPixelFormat(), AV_PIX_FMT_YUV420P);
        encoder.reset();
        KX_FFMPEG::FFmpegEncoder::CleanupEncoder();
        EXPECT_TRUE(log.has("isHWAccelerated[F].")) << log.text();
        EXPECT_FALSE(log.has("[FFmpeg Error: ")) << log.text();
        EXPECT_TRUE(log.has("exitPrepareEncoder: AVCodec[AV_CODEC_ID_H264] isPrepared[T].")) << log.text();
    }
}

TEST(Mp4Encoder, HardwareFailureAfterTheDeviceRetriesInSoftware)
{
    ScratchDir dir;
    const struct {
        KX_FFMPEG::HW_TEST_FAULT fault;
        const char* line;
    } cases[] = {
        {KX_FFMPEG::HW_TEST_FAULT::POOL, "PrepareHWDeviceContext() FAILED!"},
        {KX_FFMPEG::HW_TEST_FAULT::OPEN, "the call avcodec_open2() FAILED!"},
        {KX_FFMPEG::HW_TEST_FAULT::GRAPH, "Unable to initialize FFmpegFilters"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string file = dir.file("retry" + std::to_string(n++) + ".mp4");
        KX_FFMPEG::FFmpegEncoder::SetHardwareFaultForTest(c.fault);
        LogLines log;
        // Quality 70 at speed 1 allows hardware; VA-API is known to this FFmpeg build.
        auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 320, 240, 6, 70, H264_MEDIUM, 60);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(stream->AddVideoFrame(MakeSceneImage(Kind::RGB2, 320, 240, i).image), STREAM_READY);
        KX_FFMPEG::FFmpegEncoder::SetHardwareFaultForTest(KX_FFMPEG::HW_TEST_FAULT::NONE);
        EXPECT_EQ(WaitComplete(*stream), STREAM_COMPLETED);
        EXPECT_EQ(stream->CloseStream(), STREAM_CLOSED);
        stream.reset();
        const std::string text = log.text();
        EXPECT_NE(text.find("isHWAccelerated[T]"), std::string::npos) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
        EXPECT_NE(text.find("Attempting to reset SW Encoder."), std::string::npos);
        EXPECT_NE(text.find("exitPrepareEncoder: AVCodec[AV_CODEC_ID_H264] isPrepared[T]."), std::string::npos);
        CheckFile(file, 320, 240, 6, 25);
    }
}

TEST(Mp4Close, BeforeTheFirstFrameAndRightAfterTheEncoder)
{
    ScratchDir dir;
    {
        const std::string file = dir.file("empty.mp4");
        auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 320, 240, 10, 70, H264_MEDIUM, 60);
        EXPECT_EQ(stream->CloseStream(), STREAM_INCOMPLETE);
        EXPECT_FALSE(Exists(file));
        EXPECT_TRUE(Exists(file + ".incomplete.txt"));
    }
    {
        // Refused preparation: no file name, so no note in the working directory.
        auto stream = KxVideo::CreateMP4VideoStreamWriter("", 25, 320, 240, 0, 70, H264_MEDIUM, 60);
        EXPECT_EQ(stream->CloseStream(), BAD_RANGE);
        EXPECT_FALSE(Exists(".incomplete.txt"));
    }
    {
        // The writer thread is held before its set-up while the teardown runs: no deadlock.
        const std::string file = dir.file("held.mp4");
        KX_FFMPEG::FrameWriterThread::holdRunForTest.store(true);
        ASSERT_TRUE(KX_FFMPEG::FFmpegEncoder::CreateEncoder(KX_FFMPEG::CONTAINER_MP4, file, AV_PIX_FMT_NONE,
            AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUV420P, 25, 10, 320, 240, 22, "medium", 60));
        EndsWithin(std::chrono::seconds(60), "the teardown of a held writer thread",
            [] { KX_FFMPEG::FFmpegEncoder::CleanupEncoder(); });
        KX_FFMPEG::FrameWriterThread::holdRunForTest.store(false);
        EXPECT_FALSE(KX_FFMPEG::FFmpegEncoder::IsEncoderInstantiated());
        const ProbeResult probe = Probe(file);
        EXPECT_EQ(probe.raw.find("moov atom not found"), std::string::npos) << probe.raw;
    }
}

TEST(Mp4Close, CancelAfterHalfTheFramesKeepsAPlayableFile)
{
    ScratchDir dir;
    const std::string file = dir.file("cancel.mp4");
    auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 320, 240, 100, 70, H264_MEDIUM, 60);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(stream->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, i).image), STREAM_READY);
    EXPECT_EQ(stream->IsStreamWriterComplete(), STREAM_READY);
    // the close does not wait for the frames that never come
    STREAM_STATUS closed = STREAM_BUILT;
    EndsWithin(std::chrono::seconds(60), "closing a stream with half its frames", [&] { closed = stream->CloseStream(); });
    EXPECT_EQ(closed, STREAM_INCOMPLETE);
    EXPECT_TRUE(Exists(file + ".incomplete.txt"));
    stream.reset();
    CheckFile(file, 320, 240, 50, 25);
}

TEST(Mp4Close, RightAfterTheLastFrameAtASlowPreset)
{
    ScratchDir dir;
    const std::string file = dir.file("slower.mp4");
    // Quality 90 at speed 0: software, preset "slower".
    auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 1280, 1024, 20, 90, H264_SLOW, 60);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(stream->AddVideoFrame(MakeSceneImage(Kind::Y8, 1280, 1024, i).image), STREAM_READY);
    EXPECT_EQ(stream->CloseStream(), STREAM_CLOSED);
    EXPECT_FALSE(Exists(file + ".incomplete.txt"));
    stream.reset();
    CheckFile(file, 1280, 1024, 20, 25);
}

TEST(Mp4Close, StalledWriterFillsTheQueueThenRefuses)
{
    ScratchDir dir;
    const std::string file = dir.file("stalled.mp4");
    KX_FFMPEG::FrameWriterThread::holdRunForTest.store(true);
    auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 160, 120, 100, 70, H264_MEDIUM, 60);
    const SceneImage scene = MakeSceneImage(Kind::Y8, 160, 120, 1);
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(stream->AddVideoFrame(scene.image), STREAM_READY) << i;
    // the frame waits for room in steps of 100 ms, 4.1 s in all, then is refused
    const auto start = std::chrono::steady_clock::now();
    STREAM_STATUS refused = STREAM_BUILT;
    EndsWithin(std::chrono::seconds(60), "a frame for a full queue", [&] { refused = stream->AddVideoFrame(scene.image); });
    EXPECT_EQ(refused, CODEC_ERROR);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4000));
    std::string line;
    stream->LogStreamStatus(line, false);
    EXPECT_NE(line.find("ENCODER_TIMEOUT"), std::string::npos) << line;
    EXPECT_EQ(stream->AddVideoFrame(scene.image), CODEC_ERROR);
    KX_FFMPEG::FrameWriterThread::holdRunForTest.store(false);
    EXPECT_EQ(stream->CloseStream(), STREAM_INCOMPLETE);
    stream.reset();
    CheckFile(file, 160, 120, 80, 25);
}

TEST(Mp4Close, TwoWritersAtOnceAndASaveAfterAFailure)
{
    ScratchDir dir;
    const std::string first = dir.file("first.mp4");
    const std::string second = dir.file("second.mp4");
    auto a = KxVideo::CreateMP4VideoStreamWriter(first, 25, 320, 240, 10, 70, H264_MEDIUM, 60);
    auto b = KxVideo::CreateMP4VideoStreamWriter(second, 25, 320, 240, 10, 70, H264_MEDIUM, 60);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(a->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, i).image), STREAM_READY);
    {
        LogLines log;
        EXPECT_EQ(b->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, 0).image), CODEC_SETUP_ERROR);
        EXPECT_TRUE(log.has("another MP4 is being encoded")) << log.text();
    }
    for (int i = 5; i < 10; ++i)
        ASSERT_EQ(a->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, i).image), STREAM_READY);
    EXPECT_EQ(WaitComplete(*a), STREAM_COMPLETED);
    EXPECT_EQ(b->CloseStream(), STREAM_INCOMPLETE);
    EXPECT_EQ(a->CloseStream(), STREAM_CLOSED);
    CheckFile(first, 320, 240, 10, 25);

    // A failed save (a folder that does not exist) leaves nothing behind that blocks the next one.
    auto failed = KxVideo::CreateMP4VideoStreamWriter(dir.file("missing/x.mp4"), 25, 320, 240, 3, 70, H264_MEDIUM, 60);
    EXPECT_EQ(failed->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, 0).image), CODEC_SETUP_ERROR);
    EXPECT_FALSE(KX_FFMPEG::FFmpegEncoder::IsEncoderInstantiated());
    auto after = KxVideo::CreateMP4VideoStreamWriter(second, 25, 320, 240, 3, 70, H264_MEDIUM, 60);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(after->AddVideoFrame(MakeSceneImage(Kind::Y8, 320, 240, i).image), STREAM_READY);
    EXPECT_EQ(after->CloseStream(), STREAM_CLOSED);
    CheckFile(second, 320, 240, 3, 25);
}

// Runs only as the child of FullDiskGivesCodecErrorAndTheNote (a fresh process through exec).
TEST(Mp4Close, FullDiskChild)
{
    const char* file = std::getenv("SELVANE_MP4_FULL_DISK_FILE");
    if (file == nullptr)
        GTEST_SKIP() << "run by FullDiskGivesCodecErrorAndTheNote";
    // A file-size limit stands in for a full disk; the signal is ignored so writes fail with EFBIG.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{200000, 200000};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    auto stream = KxVideo::CreateMP4VideoStreamWriter(file, 25, 640, 480, 200, 100, H264_VERY_FAST, 1);
    STREAM_STATUS status = STREAM_READY;
    for (int i = 0; i < 200 && status == STREAM_READY; ++i) {
        status = stream->AddVideoFrame(MakeSceneImage(Kind::RGB2, 640, 480, i).image);
        if (status == STREAM_READY)
            status = stream->IsStreamWriterComplete();
    }
    EXPECT_EQ(status, CODEC_ERROR);
    // The write's cause (EFBIG here, ENOSPC on a full disk) is kept for the caller and in the
    // status line.
    EXPECT_EQ(stream->GetIoError(), EFBIG);
    std::string line;
    stream->LogStreamStatus(line, false);
    EXPECT_NE(line.find("[File too large]"), std::string::npos) << line;
    // the close gives up on the frames still queued for the failing file and ends (its time:
    // bench_tvk_video_mp4, BM_Mp4CloseAfterFullDisk)
    STREAM_STATUS closed = STREAM_READY;
    EndsWithin(std::chrono::seconds(30), "CloseStream after a full disk", [&] { closed = stream->CloseStream(); });
    EXPECT_EQ(closed, STREAM_INCOMPLETE);
    EXPECT_TRUE(Exists(std::string(file) + ".incomplete.txt"));
}

TEST(Mp4Close, FullDiskGivesCodecErrorAndTheNote)
{
    if (std::getenv("SELVANE_MP4_FULL_DISK_FILE") != nullptr)
        GTEST_SKIP();
    ScratchDir dir;
    const std::string file = dir.file("full.mp4");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SELVANE_MP4_FULL_DISK_FILE", file.c_str(), 1);
        const int out = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        execl("/proc/self/exe", "test_tvk_video_mp4", "--gtest_filter=Mp4Close.FullDiskChild", nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
