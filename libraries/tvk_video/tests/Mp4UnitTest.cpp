// The MP4 path's rules and small parts: rate factor, preset and software rule, key-frame
// interval, fourcc translation, hardware pool sizes, status texts, the producer threshold, the
// frame queue, and the filter graph checked byte for byte against the ffmpeg command line.

#include "Mp4TestSupport.h"
#include "kx_ffmpeg_container.h"
#include "kx_ffmpeg_encoder.h"
#include "kx_ffmpeg_filters.h"
#include "kx_ffmpeg_status.h"
#include "kx_video_mp4_stream.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

using namespace mp4_test;
using namespace KX_FFMPEG;
using tvk_video_test::LogLines;

TEST(Mp4Rules, RateFactorPresetSoftwareAndKeyFrames)
{
    // The rows sit on both sides of the steps: 9 still shares the 43 of quality 0, while 10
    // already gives 40, and 89 and 90 differ by one. 150 gives the 13 of 100, so a quality above
    // the range is capped, not refused. A lower rate factor means a better picture and a larger
    // file.
    const struct {
        uint32_t quality, crf;
    } crfs[] = {{0, 43}, {9, 43}, {10, 40}, {15, 39}, {50, 28}, {70, 22}, {89, 17}, {90, 16}, {100, 13}, {150, 13}};
    for (const auto& c : crfs)
        EXPECT_EQ(TVK_MP4::KxVideoMP4Stream::CalculateCRFOption(c.quality), c.crf) << c.quality;
    {
        // The result 13 alone can't tell 150 from 100; the log line shows that the quality itself
        // was cut to 100 before the calculation.
        LogLines log;
        TVK_MP4::KxVideoMP4Stream::CalculateCRFOption(150);
        EXPECT_TRUE(log.has("h264QualityPct[100] crfCalculated[13]")) << log.text();
    }
    // Speed 0 forces software at any quality tried here, even 10. At speeds 1 and 2 software
    // starts at quality 90, as the pair 89/1 and 90/1 shows, and at speed 3 not even 100 forces
    // it. Speed 7 gets the preset of speed 1 but not its software rule: 100/7 still allows
    // hardware.
    const struct {
        uint32_t quality, speed;
        const char* preset;
        bool software;
    } writers[] = {
        {100, 7, "medium", false}, {70, 0, "slower", true}, {10, 0, "slower", true}, {89, 1, "medium", false},
        {90, 1, "medium", true}, {90, 2, "fast", true}, {100, 3, "veryfast", false}, {70, 1, "medium", false},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(std::to_string(w.quality) + "/" + std::to_string(w.speed));
        TVK_MP4::KxVideoMP4Stream stream(w.quality, static_cast<TVK_VIDEO::H264_SPEEDS>(w.speed), 60);
        EXPECT_EQ(stream.GetPresetName(), w.preset);
        EXPECT_EQ(stream.UsesSoftwareEncoder(), w.software);
        stream.CloseStream();
    }
    // The interval is held within 1 to 60: 0 is raised to 1, and 61 and 1000 come down to 60.
    const struct {
        uint32_t in, out;
    } gops[] = {{0, 1}, {1, 1}, {60, 60}, {61, 60}, {1000, 60}, {30, 30}};
    for (const auto& g : gops)
        EXPECT_EQ(TVK_MP4::KxVideoMP4Stream::ClampGopSize(g.in), g.out);
}

TEST(Mp4Rules, FourccPoolSizesAndStatusTexts)
{
    // The mapping is not one to one: BYR1 and BYR2 take the same grey formats as Y8 and Y16, so
    // the fourcc can't be recovered from the pixel format.
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_Y8), AV_PIX_FMT_GRAY8);
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_BYR1), AV_PIX_FMT_GRAY8);
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_Y16), AV_PIX_FMT_GRAY16LE);
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_BYR2), AV_PIX_FMT_GRAY16LE);
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_NV12), AV_PIX_FMT_NV12);
    EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(TVK_VIDEO::FOURCC_RGB2), AV_PIX_FMT_BGR24);
    {
        LogLines log;
        EXPECT_EQ(FFmpegContainer::GetFFmpegPixelFormat(0), AV_PIX_FMT_NONE);
        EXPECT_TRUE(log.has("Unable to translate KX fourcc (0x00000000)")) << log.text();
    }
    // The pool shrinks as the pixel count grows, and the sizes hit each limit exactly: 256 x 256 =
    // 65536 still gets 1000 and 65537 x 1 gets 500; 854 x 480 = 409920 still gets 500 and 409921 x
    // 1 gets 250. D3D11 gets 0 even for a tiny picture.
    EXPECT_EQ(FFmpegEncoder::HWPoolSize(AV_PIX_FMT_VAAPI, 256, 256), 1000);
    EXPECT_EQ(FFmpegEncoder::HWPoolSize(AV_PIX_FMT_VAAPI, 65537, 1), 500);
    EXPECT_EQ(FFmpegEncoder::HWPoolSize(AV_PIX_FMT_VAAPI, 854, 480), 500);
    EXPECT_EQ(FFmpegEncoder::HWPoolSize(AV_PIX_FMT_VAAPI, 409921, 1), 250);
    EXPECT_EQ(FFmpegEncoder::HWPoolSize(AV_PIX_FMT_D3D11, 16, 16), 0);

    FFmpegStatus status;
    std::string text = "previous";
    EXPECT_EQ(status.GetStatusText(text), "[CONSTRUCTED] ");
    EXPECT_TRUE(status.IsConstructed());
    EXPECT_FALSE(status.IsPrepared());
    // Raw values that match no status must still give a text; -1 turns into the largest uint32_t,
    // which covers the far end of the range.
    status.SetRawStatusForTest(18);
    EXPECT_EQ(status.GetStatusText(text), "[UNKNOWN] ");
    status.SetRawStatusForTest(static_cast<uint32_t>(-1));
    EXPECT_EQ(status.GetStatusText(text), "[UNKNOWN] ");
    {
        LogLines log;
        // With false as the first argument the setter writes no log line.
        status.SetNoCodec(false, "X");
        EXPECT_EQ(log.lines(), 0u);
    }
    // A null text and an empty one differ: null leaves the bracket out, while "" prints an empty
    // []. An FFmpeg error logs two lines, the library's own message first, and both are held in
    // the one expected string.
    const struct {
        std::function<void(FFmpegStatus&)> set;
        std::vector<std::string> lines;
    } cases[] = {
        {[](FFmpegStatus& s) { s.SetPrepared(true, nullptr); }, {"[FFmpegStatus][PREPARED] \n"}},
        {[](FFmpegStatus& s) { s.SetPrepared(true, ""); }, {"[FFmpegStatus][PREPARED]  [] \n"}},
        {[](FFmpegStatus& s) { s.SetNoCtxEncoder(true, nullptr); }, {"[FFmpegStatus][NO_CTX_ENCODER] [UNKNOWN] \n"}},
        {[](FFmpegStatus& s) { s.SetNoCodec(true, "X"); }, {"[FFmpegStatus][NO_CODEC]  [X] [UNKNOWN] \n"}},
        {[](FFmpegStatus& s) { s.SetFFmpegError(-12, true, nullptr); },
            {"[FFmpeg Error: Cannot allocate memory]\n[FFmpegStatus][FFMPEG_ERR] [FFMPEG_ERR] \n"}},
        {[](FFmpegStatus& s) { s.SetEncoderTimeout(true, nullptr); },
            {"[FFmpegStatus][ENCODER_TIMEOUT WAITING FOR FRAMEWRITER QUEUE THRESHOLD] [UNKNOWN] \n"}},
    };
    for (const auto& c : cases) {
        FFmpegStatus s;
        LogLines log;
        c.set(s);
        EXPECT_EQ(log.text(), c.lines[0]);
    }
}

TEST(Mp4Rules, ProducerThresholdWaitsThenRefuses)
{
    // A depth of 79 passes at once, but a producer held at 80 is let go early only at 60, so 61
    // keeps it waiting. After the 41st sleep anything below 80 will do, and 80 is refused. For
    // {80, 80, 70, 60} the reads after the three sleeps see 80, 70 and 60, hence 3 sleeps and
    // result 0.
    const struct {
        const char* name;
        std::vector<uint32_t> depths; // first read, then one per sleep; the last repeats
        int result;
        int sleeps;
    } cases[] = {
        {"79 goes on at once", {79}, 0, 0},
        {"80 held", {80}, -137, 41},
        {"80 falls to 60", {80, 80, 70, 60}, 0, 3},
        {"75 after the 41st", [] {
             // The 41 entries of 80 serve the first read and 40 sleeps; the 75 is what the read
             // after the 41st sleep sees.
             std::vector<uint32_t> d(41, 80);
             d.push_back(75);
             return d;
         }(),
            0, 41},
        {"61 is not enough before the 41st", [] {
             // Only the first read sees 80, which starts the wait; 61 then holds the producer
             // through 40 sleeps and passes after the 41st.
             std::vector<uint32_t> d(42, 61);
             d[0] = 80;
             return d;
         }(),
            0, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t read = 0;
        int sleeps = 0;
        uint32_t last = 0;
        // Depth and sleep are passed in as callables, so the whole wait runs without a queue, a
        // thread or real time.
        const int result = FFmpegEncoder::WaitForQueueRoom(
            [&] { return c.depths[std::min(read++, c.depths.size() - 1)]; }, [&] { ++sleeps; }, last);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(sleeps, c.sleeps);
    }
}

namespace {

// Pushes one frame of the given kind through a graph to YUV420P and returns the packed planes.
std::vector<uint8_t> ThroughGraph(Kind kind, int width, int height, const SceneImage& scene)
{
    const AVPixelFormat in = kind == Kind::Y8 ? AV_PIX_FMT_GRAY8 : kind == Kind::RGB2 ? AV_PIX_FMT_BGR24 : AV_PIX_FMT_NV12;
    FFmpegFilters filters;
    AVRational aspect{1, 1};
    AVRational timeBase{1, 25};
    EXPECT_TRUE(filters.InitializeFilters(aspect, timeBase, width, height, in, AV_PIX_FMT_YUV420P));
    uint32_t size = 0;
    TVK_VIDEO::FRAME_PLANAR_DATA planes;
    scene.image->GetAttachedFrameData(size, planes, TVK_VIDEO::TOP_DOWN);
    AVFrame* frame = av_frame_alloc();
    frame->format = in;
    frame->width = width;
    frame->height = height;
    // The frame borrows the scene's planes without a copy, so the scene must outlive this use.
    // Strides come from the image, as its rows may be wider than the picture.
    for (uint32_t p = 0; p < planes.planeCount; ++p) {
        frame->data[p] = const_cast<uint8_t*>(planes.plane[p]);
        frame->linesize[p] = static_cast<int>(planes.rowSize[p]);
    }
    // The frame has no reference-counted buffer, so the buffer source copies the pixels instead of
    // taking them over.
    EXPECT_GE(av_buffersrc_add_frame_flags(filters.GetBufferSourceContext(), frame, 0), 0);
    for (int p = 0; p < 4; ++p)
        frame->data[p] = nullptr;
    av_frame_free(&frame);
    AVFrame* out = av_frame_alloc();
    EXPECT_GE(av_buffersink_get_frame(filters.GetBufferSinkContext(), out), 0);
    std::vector<uint8_t> bytes;
    // Rows are copied without their padding to match ffmpeg's raw output. Halving the chroma
    // planes needs even sizes: 320 x 240 gives 76800 + 19200 + 19200 = 115200 bytes.
    for (int p = 0; p < 3; ++p) {
        const int w = p == 0 ? width : width / 2;
        const int h = p == 0 ? height : height / 2;
        for (int r = 0; r < h; ++r)
            bytes.insert(bytes.end(), out->data[p] + static_cast<size_t>(r) * out->linesize[p],
                out->data[p] + static_cast<size_t>(r) * out->linesize[p] + w);
    }
    av_frame_free(&out);
    return bytes;
}

} // namespace

TEST(Mp4FilterGraph, ConvertsLikeTheFfmpegCommandLine)
{
    ScratchDir dir;
    for (Kind kind : {Kind::Y8, Kind::RGB2, Kind::NV12}) {
        SCOPED_TRACE(PixFmt(kind));
        const int width = 320, height = 240;
        const SceneImage scene = MakeSceneImage(kind, width, height, 5);
        const std::string raw = dir.file(std::string(PixFmt(kind)) + ".raw");
        WriteFile(raw, PackedRaw(scene, kind, width, height));
        const std::vector<uint8_t> expected = RunBinary("ffmpeg -nostdin -v error -f rawvideo -pix_fmt "
            + std::string(PixFmt(kind)) + " -s 320x240 -i '" + raw + "' -pix_fmt yuv420p -f rawvideo -");
        // Run returns whatever the command printed, so a missing or failing ffmpeg shows up here
        // as a wrong size, before the pictures are compared.
        ASSERT_EQ(expected.size(), 320u * 240u * 3u / 2u);
        // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing both pictures byte
        // by byte.
        EXPECT_TRUE(ThroughGraph(kind, width, height, scene) == expected);
    }
}

TEST(Mp4FilterGraph, SecondInitializationAndFailures)
{
    FFmpegFilters filters;
    AVRational aspect{1, 1};
    AVRational timeBase{1, 25};
    ASSERT_TRUE(filters.InitializeFilters(aspect, timeBase, 64, 48, AV_PIX_FMT_GRAY8, AV_PIX_FMT_GRAY8));
    AVFilterGraph* graph = filters.GetFilterGraph();
    {
        LogLines log;
        // A second call succeeds yet changes nothing: the new output format is ignored and the
        // first graph stays, as the pointer check below shows. Only the log and the last result
        // tell of the repeat.
        EXPECT_TRUE(filters.InitializeFilters(aspect, timeBase, 64, 48, AV_PIX_FMT_GRAY8, AV_PIX_FMT_YUV420P));
        EXPECT_TRUE(log.has("[FFmpeg Error: Invalid argument]")) << log.text();
        EXPECT_TRUE(log.has("FFmpeg filter object was previously initialized!")) << log.text();
    }
    EXPECT_EQ(filters.GetFilterGraph(), graph);
    EXPECT_EQ(filters.GetLastResult(), AVERROR(EINVAL));

    FFmpegFilters broken;
    LogLines log;
    EXPECT_FALSE(broken.InitializeFilters(aspect, timeBase, 0, 0, AV_PIX_FMT_NONE, AV_PIX_FMT_YUV420P));
    EXPECT_FALSE(broken.IsInitialized());
    EXPECT_TRUE(log.has("[FFmpeg Error: ")) << log.text();
}

TEST(Mp4Queue, OrderStopAndLatency)
{
    FFmpegFrameQueue queue;
    // Without a writer thread nothing is queued.
    {
        LogLines log;
        EXPECT_FALSE(queue.AddFrameToQueue(FFmpegEncoderFrame::CreateFlushEncoderFrame()));
        EXPECT_TRUE(log.has("There is no frameWriterThreadInstance! dataFramesAdded[0]")) << log.text();
    }
    EXPECT_EQ(queue.GetQueueDepth(), 0u);
    EXPECT_FALSE(FFmpegEncoderFrame::CreateFFmpegEncoderFrame(nullptr));
    // a stopped queue answers at once with no frame
    queue.StopWaiting();
    // Starts as a real frame, so that the empty pointer at the end can only come from
    // GetNextFrame.
    std::shared_ptr<FFmpegEncoderFrame> taken = FFmpegEncoderFrame::CreateFlushEncoderFrame();
    EndsWithin(std::chrono::seconds(30), "GetNextFrame on a stopped queue", [&] { taken = queue.GetNextFrame(); });
    EXPECT_FALSE(taken);
}
