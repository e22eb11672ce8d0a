// The AVI writer's states and refusals, a save closed early, a full disk, and a GUI poller while
// a worker adds, places and edits frames.

#include "AviTestSupport.h"
#include "VideoTestSupport.h"

#include "kx_video.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <system_error>
#include <thread>

using namespace avi_test;
using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

std::string Note(const fs::path& file)
{
    const auto bytes = ReadFile(file.string() + ".incomplete.txt");
    return std::string(bytes.begin(), bytes.end());
}

uint32_t U32(const std::vector<uint8_t>& b, size_t o)
{
    return tvk_video_test::Le32(b, o);
}

} // namespace

TEST(AviWriter, PrepareRefusals)
{
    Scratch dir("prepare");
    struct Case {
        uint32_t rate, frames;
        STREAM_STATUS status;
    } cases[] = {{25, 0, BAD_RANGE}, {0, 10, BAD_RANGE}, {25, 10, STREAM_READY}};
    for (const auto& c : cases) {
        const auto file = dir / ("p" + std::to_string(c.rate) + "-" + std::to_string(c.frames) + ".avi");
        TVK_AVI::KxVideoAVIStream s;
        EXPECT_EQ(s.PrepareForWriting(file.string(), c.rate, 8, 8, c.frames), c.status);
        EXPECT_EQ(fs::exists(file), c.status == STREAM_READY);
        EXPECT_EQ(s.PrepareForWriting(file.string(), 25, 8, 8, 5), REQUEST_DENIED);
        EXPECT_EQ(s.GetStreamStatus(), c.status);
        EXPECT_EQ(s.CloseStream(), STREAM_CLOSED);
        EXPECT_EQ(fs::exists(file.string() + ".incomplete.txt"), c.status == STREAM_READY); // no frames came
    }
    TVK_AVI::KxVideoAVIStream missing;
    EXPECT_EQ(missing.PrepareForWriting((dir / "no/such/dir.avi").string(), 25, 8, 8, 1), NO_FILE_FOUND);
    missing.CloseStream();
}

TEST(AviWriter, FrameTable)
{
    Scratch dir("frames");
    int n = 0;
    auto fresh = [&](uint32_t frames) {
        auto s = std::make_unique<TVK_AVI::KxVideoAVIStream>();
        s->PrepareForWriting((dir / ("f" + std::to_string(n++) + ".avi")).string(), 25, 0, 0, frames);
        return s;
    };
    {   // two placeholders before the first real frame: laid by catch-up as frames 0 and 1
        auto s = fresh(3);
        EXPECT_EQ(s->AddPlaceholderFrame(), STREAM_READY);
        EXPECT_EQ(s->AddPlaceholderFrame(), STREAM_READY);
        EXPECT_EQ(s->GetLastFrameAdded(), 0u);
        LogLines log;
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 1)), STREAM_READY);
        EXPECT_TRUE(log.has("CATCH-UP runningFrameCount:2 lastFrameAdded:0."));
        EXPECT_EQ(s->GetLastFrameAdded(), 3u);
        EXPECT_EQ(s->GetPlaceholdersWaiting(), 2u);
        EXPECT_EQ(s->IsStreamWriterComplete(), PLACEHOLDER_WAIT);
        // a frame after the last planned one has no place
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 2)), BAD_RANGE);
        s->CloseStream();
    }
    {   // three real frames complete; a fourth is refused
        auto s = fresh(3);
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 1)), STREAM_READY);
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 2)), STREAM_READY);
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 3)), STREAM_COMPLETED);
        LogLines log;
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 4)), STREAM_COMPLETED);
        EXPECT_TRUE(log.has("streamStatus is not set to STREAM_READY."));
        s->CloseStream();
    }
    {   // real, placeholder, real; the edit completes it, POPPED
        auto s = fresh(3);
        s->AddVideoFrame(Bmp(8, 8, 24, 1));
        s->AddPlaceholderFrame();
        EXPECT_EQ(s->AddVideoFrame(Bmp(8, 8, 24, 3)), STREAM_READY);
        EXPECT_EQ(s->IsStreamWriterComplete(), PLACEHOLDER_WAIT);
        LogLines log;
        EXPECT_EQ(s->EditVideoFrame(1, Bmp(8, 8, 24, 2)), STREAM_COMPLETED);
        EXPECT_TRUE(log.has("frameId:1 POPPED placeHolderFrames.size()=0"));
        s->CloseStream();
    }
    {   // an edit with a larger frame is refused and still leaves the list
        auto s = fresh(3);
        s->AddVideoFrame(Bmp(8, 8, 24, 1));
        s->AddPlaceholderFrame();
        EXPECT_EQ(s->EditVideoFrame(1, Bmp(16, 8, 24, 2)), NO_STREAM_IMAGE);
        EXPECT_EQ(s->GetPlaceholdersWaiting(), 0u);
        s->CloseStream();
    }
    {   // an edit of another image kind is refused (it would write JPEG bytes into bitmap rows)
        auto s = fresh(3);
        s->AddVideoFrame(Bmp(8, 8, 24, 1));
        s->AddPlaceholderFrame();
        const std::vector<uint8_t> jpeg
            = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
        EXPECT_EQ(s->EditVideoFrame(1, Jpeg(jpeg)), NO_STREAM_IMAGE);
        EXPECT_EQ(s->GetPlaceholdersWaiting(), 0u);
        s->CloseStream();
    }
    {   // an edit before the first real frame finds no context
        auto s = fresh(3);
        s->AddPlaceholderFrame();
        LogLines log;
        EXPECT_EQ(s->EditVideoFrame(0, Bmp(8, 8, 24, 1)), NO_STREAM_IMAGE);
        EXPECT_TRUE(log.has("Unable to calculate frame offset for frame: 0."));
        s->CloseStream();
    }
    {   // an index not in the list is overwritten in place; the list keeps its order
        auto s = fresh(4);
        s->AddVideoFrame(Bmp(8, 8, 24, 1));
        s->AddPlaceholderFrame();
        s->AddPlaceholderFrame();
        LogLines log;
        EXPECT_EQ(s->EditVideoFrame(0, Bmp(8, 8, 24, 9)), STREAM_READY);
        EXPECT_TRUE(log.has("frameId:1 RESTORED placeHolderFrames.size()=2"));
        EXPECT_TRUE(log.has("frameId:2 RESTORED placeHolderFrames.size()=2"));
        s->CloseStream();
    }
    {   // other frames the writer refuses
        struct Case {
            std::shared_ptr<KxImage> first, second;
        } cases[] = {
            {nullptr, nullptr},
            {std::make_shared<KX_BMP::KxBMP>(), nullptr},
            {Bmp(8, 8, 24, 1), Bmp(8, 8, 8, 1)},   // another geometry of rows
            {Bmp(8, 8, 24, 1), Bmp(12, 8, 24, 1)}, // another width
        };
        for (auto& c : cases) {
            auto s = fresh(3);
            if (c.second) {
                EXPECT_EQ(s->AddVideoFrame(c.first), STREAM_READY);
                EXPECT_EQ(s->AddVideoFrame(c.second), NO_STREAM_IMAGE);
            } else {
                EXPECT_EQ(s->AddVideoFrame(c.first), NO_STREAM_IMAGE);
            }
            s->CloseStream();
        }
    }
    {   // a reader refuses writing; a writer answers its completion
        TVK_AVI::KxVideoAVIStream s;
        EXPECT_EQ(s.IsStreamWriterComplete(), STREAM_TYPE_ERROR);
        s.CloseStream();
    }
}

TEST(AviWriter, ClosedEarly)
{
    Scratch dir("early");
    const auto file = dir / "early.avi";
    {
        auto s = KxVideo::CreateAVIVideoStreamWriter(file.string(), 25, 0, 0, 5);
        s->AddVideoFrame(Bmp(16, 8, 24, 1));
        s->AddVideoFrame(Bmp(16, 8, 24, 2));
        s->AddPlaceholderFrame();
        EXPECT_EQ(s->CloseStream(), STREAM_CLOSED);
    }
    EXPECT_EQ(Note(file),
        "AVI video creation is incomplete and was not fully processed.\n"
        "Please review log data for possible error conditions.\n"
        "Status:[KX_STREAMER][streamType::WRITER][streamStatus::STREAM_INCOMPLETE]\n");
    // The file holds the two frames and the placeholder's place (zeros): its RIFF is ended with its
    // indexes as at a planned end, and the header counts those 3 frames, not the 5 planned.
    const auto b = ReadFile(file);
    EXPECT_EQ(U32(b, 4), b.size() - 8); // RIFF size
    EXPECT_EQ(U32(b, 48), 3u);          // dwTotalFrames
    EXPECT_EQ(U32(b, 108), 3u);         // dmlh
    EXPECT_EQ(U32(b, 164), 3u);         // dwLength
    EXPECT_EQ(U32(b, 248), 1u);         // nEntriesInUse
    EXPECT_EQ(U32(b, 288), 4u + 2 * (8 + 384) + 8 + 384 + 32 + 8 * 3); // movi: frames and ix00
    EXPECT_EQ(b.size(), 296u + 3 * (8 + 384) + 32 + 8 * 3 + 8 + 16 * 3); // then idx1
    const std::string md5 = Shell("ffmpeg -v error -i " + Quote(file) + " -f framemd5 - 2>/dev/null | grep -vc '^#'");
    EXPECT_EQ(std::stoi(md5), 3);
    auto r = KxVideo::CreateAVIVideoStreamReader(file.string());
    ASSERT_TRUE(r && r->IsStreamReady());
    EXPECT_EQ(r->GetFrameCount(), 3u);
}

// In a child process whose files may not grow past 100,000 bytes: the writer ends in NO_IO_STREAM,
// keeps the write's cause (EFBIG here, ENOSPC on a full disk) for its caller and in its status
// line, and leaves its note. SIGXFSZ is ignored so that the write fails instead of killing the child.
void WriteUntilFull(const fs::path& file)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 100000;
    setrlimit(RLIMIT_FSIZE, &limit);
    auto s = KxVideo::CreateAVIVideoStreamWriter(file.string(), 25, 0, 0, 100);
    STREAM_STATUS status = STREAM_READY;
    for (int i = 0; i < 100 && status == STREAM_READY; ++i)
        status = s->AddVideoFrame(Bmp(64, 64, 24, i));
    std::string line;
    s->LogStreamStatus(line, false);
    const bool noIo = status == NO_IO_STREAM && s->GetIoError() == EFBIG
        && line.find("[" + std::error_code(EFBIG, std::generic_category()).message() + "]") != std::string::npos;
    s->CloseStream();
    const bool noted = Note(file).find("MISSING IO STREAM OBJECT") != std::string::npos;
    std::exit(noIo && noted ? 0 : 1);
}

TEST(AviWriter, FullDisk)
{
    Scratch dir("fulldisk");
    const auto file = dir / "full.avi";
    EXPECT_EXIT(WriteUntilFull(file), ::testing::ExitedWithCode(0), "");
}

// The GUI thread polls while the worker adds, places and edits.
TEST(AviWriter, PollerWhileWorkerWrites)
{
    Scratch dir("threads");
    auto s = KxVideo::CreateAVIVideoStreamWriter((dir / "t.avi").string(), 25, 0, 0, 200);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (uint32_t i = 0; i < 200; ++i) {
            if (i % 3 == 1)
                s->AddPlaceholderFrame();
            else
                s->AddVideoFrame(Bmp(8, 8, 8, i));
            if (i % 3 == 2)
                s->EditVideoFrame(i - 1, Bmp(8, 8, 8, 1000 + i));
        }
        s->EditVideoFrame(199, Bmp(8, 8, 8, 7));
        done = true;
    });
    std::string text;
    STREAM_STATUS seen = STREAM_READY;
    while (!done) {
        seen = s->IsStreamWriterComplete();
        ASSERT_TRUE(seen == STREAM_READY || seen == PLACEHOLDER_WAIT || seen == STREAM_COMPLETED) << seen;
        EXPECT_LE(s->GetFramesEncodedCount(), s->GetFrameCount());
        s->LogStreamStatus(text, false);
    }
    worker.join();
    EXPECT_EQ(s->IsStreamWriterComplete(), STREAM_COMPLETED);
    EXPECT_EQ(s->CloseStream(), STREAM_CLOSED);
}
