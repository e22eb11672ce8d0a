// The video stream's shared part (status line, frame check, not-closed warning, note suffix) and
// the lap timing, through a test stream and a clock the test moves.

#include "kx_bmp.h"
#include "kx_durations.h"
#include "kx_jpeg.h"
#include "kx_video_stream.h"

#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

// The smallest concrete stream: the Prepare methods only set type and status, and the frame
// methods hand back the current status. What a test sees beyond that comes from KxVideoStream
// itself. Set, Detail and HoldsFrame give the tests a direct hold on base state.
class TestStream : public KxVideoStream {
public:
    STREAM_STATUS PrepareForWriting(const std::string&, uint32_t, uint32_t, uint32_t, uint32_t) override
    {
        streamType = WRITER;
        streamStatus = STREAM_READY;
        return STREAM_READY;
    }
    STREAM_STATUS PrepareForReading(const std::string&) override
    {
        streamType = READER;
        streamStatus = STREAM_READY;
        return STREAM_READY;
    }
    STREAM_STATUS AddVideoFrame(std::shared_ptr<KxImage>) override { return GetStreamStatus(); }
    STREAM_STATUS AddPlaceholderFrame() override { return GetStreamStatus(); }
    STREAM_STATUS EditVideoFrame(uint32_t, std::shared_ptr<KxImage>) override { return GetStreamStatus(); }
    std::unique_ptr<KxImage> LoadVideoFrame(uint32_t) override { return {}; }
    STREAM_STATUS IsStreamWriterComplete() override { return GetStreamStatus(); }

    // Takes plain numbers rather than enum values, so a test can also put in codes without a name,
    // such as kind 3.
    void Set(uint32_t kind, uint32_t status)
    {
        streamType = kind;
        streamStatus = status;
    }
    void Detail(const std::string& text) { SetStatusDetail(text); }
    bool HoldsFrame() const { return static_cast<bool>(videoFrameToWrite); }
};

std::shared_ptr<KxImage> Jpeg()
{
    // Smallest JPEG the check accepts: SOI, SOF0 of 8-bit precision, 2 x 2, one component.
    static const std::vector<uint8_t> bytes
        = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x02, 0x00, 0x02, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
    auto image = std::make_shared<KX_JPEG::KxJPEG>();
    // The package takes ownership of the vector, so each call passes in a fresh copy of the static
    // bytes.
    image->AttachImagePkg(KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>(bytes)));
    return image;
}

// Builds a 2 x 2 bitmap with 24 bits per pixel in memory: 54 header bytes and 12 zero pixel bytes.
// It is the frame whose format differs from that of Jpeg().
std::shared_ptr<KxImage> Bmp24()
{
    std::vector<uint8_t> b(54 + 12, 0);
    b[0] = 'B';
    b[1] = 'M';
    // Writes the low n bytes of v at offset o, lowest byte first, as BMP fields require. The file
    // size 54 + 12 = 66 lands at offset 2 as hex 42 00 00 00.
    auto put = [&](size_t o, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[o + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(2, static_cast<uint32_t>(b.size()), 4);
    // Pixels start at 54, behind the 14-byte file header and the 40-byte info header that begins
    // at offset 14.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 2, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, 12, 4);
    auto image = std::make_shared<KX_BMP::KxBMP>();
    image->AttachImagePkg(KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>(b)));
    return image;
}

} // namespace

TEST(StreamBase, StatusLineTable)
{
    // The last two rows cover the fallbacks: kind 3 must print as NO-OP, and statuses 0 and 22 as
    // NONE.
    struct Case {
        uint32_t kind, status;
        const char* line;
    } cases[] = {
        {NO_OP, STREAM_BUILT, "[KX_STREAMER][streamType::NO-OP][streamStatus::STREAM_BUILT]"},
        {WRITER, STREAM_READY, "[KX_STREAMER][streamType::WRITER][streamStatus::STREAM_READY]"},
        {READER, INVALID_CODEC, "[KX_STREAMER][streamType::READER][streamStatus::CODEC TYPE UNKNOWN]"},
        {WRITER, BAD_RANGE, "[KX_STREAMER][streamType::WRITER][streamStatus::INVALID FRAME RANGE]"},
        {WRITER, NO_IO_STREAM, "[KX_STREAMER][streamType::WRITER][streamStatus::MISSING IO STREAM OBJECT]"},
        {WRITER, STREAM_REENTRY_ERROR, "[KX_STREAMER][streamType::WRITER][streamStatus::STREAM RE-ENTRY ERROR]"},
        {READER, STREAM_EOF, "[KX_STREAMER][streamType::READER][streamStatus::STREAM EOF CONDITION]"},
        {WRITER, CODEC_ERROR, "[KX_STREAMER][streamType::WRITER][streamStatus::CODEC ERROR]"},
        {WRITER, FFMPEG_ERROR, "[KX_STREAMER][streamType::WRITER][streamStatus::FFMPEG ERROR]"},
        {3, 0, "[KX_STREAMER][streamType::NO-OP][streamStatus::NONE]"},
        {READER, 22, "[KX_STREAMER][streamType::READER][streamStatus::NONE]"},
    };
    for (const auto& c : cases) {
        TestStream s;
        s.Set(c.kind, c.status);
        // The old text must be gone afterwards: the call replaces the string and does not append
        // to it.
        std::string text = "previous content";
        LogLines log;
        s.LogStreamStatus(text, false);
        EXPECT_EQ(text, c.line);
        EXPECT_EQ(log.text(), "");
        // Marks the stream closed by hand before it is destroyed, since destroying an unclosed
        // stream logs a warning.
        s.Set(c.kind, STREAM_CLOSED);
    }
    TestStream s;
    // The detail is expected directly behind the status bracket, unchanged down to its trailing
    // space.
    s.Detail("[FFMPEG_ERR] ");
    std::string text;
    LogLines log;
    s.LogStreamStatus(text, true);
    EXPECT_EQ(text, "[KX_STREAMER][streamType::NO-OP][streamStatus::STREAM_BUILT][FFMPEG_ERR] ");
    // With true the same line also goes to the log, behind the function's signature and followed
    // by a full stop.
    EXPECT_TRUE(log.has("LogStreamStatus(std::string&, bool): " + text + ".\n"));
    s.CloseStream();
}

TEST(StreamBase, NewStreamAndClosing)
{
    {
        // The log must outlive the inner scope, because the warning is written by the destructor
        // of s at its closing brace.
        LogLines log;
        {
            TestStream s;
            // A new stream is neither ready nor closed, so testing one of the two states does not
            // tell the other.
            EXPECT_FALSE(s.IsStreamReady());
            EXPECT_FALSE(s.IsStreamClosed());
            EXPECT_EQ(s.GetFrameRate(), 25u);
            EXPECT_EQ(s.GetFrameCount(), 0u);
            EXPECT_EQ(s.GetFrameSize(), 0u);
        }
        EXPECT_TRUE(log.has("so video is not complete."));
    }
    LogLines log;
    {
        TestStream s;
        EXPECT_EQ(s.CloseStream(), STREAM_CLOSED);
        EXPECT_TRUE(s.IsStreamClosed());
    }
    EXPECT_FALSE(log.has("not complete"));
    // Equal addresses show that the function returns a reference to one lasting string, not a new
    // one for each call.
    EXPECT_EQ(&KxVideoStream::GetIncompleteFileSuffix(), &KxVideoStream::GetIncompleteFileSuffix());
    EXPECT_EQ(KxVideoStream::GetIncompleteFileSuffix(), ".incomplete.txt");
}

TEST(StreamBase, AttachFrameChecks)
{
    TestStream reader;
    reader.PrepareForReading("x");
    // A reader refuses the frame without touching its status, whereas the writers below change to
    // NO_STREAM_IMAGE on a refusal.
    EXPECT_FALSE(reader.attachVideoFrameToWrite(Jpeg()));
    EXPECT_EQ(reader.GetStreamStatus(), STREAM_READY);
    reader.CloseStream();

    TestStream empty;
    empty.PrepareForWriting("x", 25, 2, 2, 1);
    EXPECT_FALSE(empty.attachVideoFrameToWrite(nullptr));
    EXPECT_EQ(empty.GetStreamStatus(), NO_STREAM_IMAGE);
    empty.CloseStream();

    TestStream noData;
    noData.PrepareForWriting("x", 25, 2, 2, 1);
    // This image object exists but has no package attached; it must be refused just like a null
    // pointer.
    EXPECT_FALSE(noData.attachVideoFrameToWrite(std::make_shared<KX_JPEG::KxJPEG>()));
    EXPECT_EQ(noData.GetStreamStatus(), NO_STREAM_IMAGE);
    noData.CloseStream();

    TestStream w;
    w.PrepareForWriting("x", 25, 2, 2, 2);
    // The first accepted frame fixes the format for the stream. ASSERT is used because the
    // mismatch checks below mean nothing without it.
    ASSERT_TRUE(w.attachVideoFrameToWrite(Jpeg()));
    EXPECT_TRUE(w.HoldsFrame());
    EXPECT_EQ(w.GetVideoImageFormat(), KX_JPEG_IMAGE);
    LogLines log;
    EXPECT_FALSE(w.attachVideoFrameToWrite(Bmp24()));
    EXPECT_TRUE(log.has("incompatible video frame received with image type[1] was expecting[0]."));
    EXPECT_EQ(w.GetStreamStatus(), NO_STREAM_IMAGE);
    // A refused frame also drops the JPEG held before, so no old frame can be written in its
    // place. The expected format stays JPEG.
    EXPECT_FALSE(w.HoldsFrame());
    EXPECT_EQ(w.GetVideoImageFormat(), KX_JPEG_IMAGE);
    w.CloseStream();

    EXPECT_STREQ(ImageFormatToString(4), "KX_BMP_PLANAR_IMAGE");
    EXPECT_STREQ(ImageFormatToString(0), "KX_JPEG_IMAGE");
    // A code without a name gives a text that carries the number, not a null pointer or an empty
    // string.
    EXPECT_STREQ(ImageFormatToString(7), "KxImageType[7] Unrecognized.");
}

// The GUI thread builds the status line while a worker changes the detail text.
TEST(StreamBase, StatusDetailWhileWorkerWrites)
{
    TestStream s;
    s.PrepareForWriting("x", 25, 2, 2, 1);
    // Only the detail changes while the main thread reads; type and status were set before the
    // thread started. The detail switches between empty and filled, so its length changes on each
    // pass.
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i)
            s.Detail(i % 2 ? "[FFMPEG_ERR] encoder failed" : "");
    });
    std::string text;
    for (int i = 0; i < 2000; ++i) {
        s.LogStreamStatus(text, false);
        // rfind with position 0 matches only at the start of the text. The rest is left unchecked,
        // as either detail may be current at that moment.
        ASSERT_EQ(text.rfind("[KX_STREAMER][streamType::WRITER][streamStatus::STREAM_READY]", 0), 0u);
    }
    // The worker uses s by reference, so it has to end before s is closed and destroyed.
    worker.join();
    s.CloseStream();
}

namespace {

// Time shared by FakeClock and Advance. It is not reset between cases, so only differences between
// two readings count.
std::chrono::system_clock::time_point fakeNow{};
std::chrono::system_clock::time_point FakeClock()
{
    return fakeNow;
}
void Advance(int ms)
{
    fakeNow += std::chrono::milliseconds(ms);
}

} // namespace

TEST(Durations, LapsTable)
{
    // Averages are cut to whole milliseconds: laps 1 and 2 give 3 / 2 = 1. A lap of 0 counts for
    // the average but not for the least, so 0 and 5 give least 5 and average 5 / 2 = 2. With fewer
    // than two laps the statistics are left out.
    struct Case {
        std::vector<int> laps; // each a Start, the clock moved, a Stop; -n: Stop only, n ms later
        const char* label;
        const char* line;
    } cases[] = {
        {{}, "[Save]", "[TIME 00:00:00.000][Save]"},
        {{1234}, "[Save]", "[TIME 00:00:01.234][Save]"},
        {{10, 30, 20}, nullptr, "[TIME 00:00:00.060] least[10ms] most[30ms] avr[20ms]"},
        {{1, 2}, "[L]", "[TIME 00:00:00.003][L] least[1ms] most[2ms] avr[1ms]"},
        {{0, 5}, nullptr, "[TIME 00:00:00.005] least[5ms] most[5ms] avr[2ms]"},
        {{10, -10}, nullptr, "[TIME 00:00:00.030] least[10ms] most[20ms] avr[15ms]"},
    };
    for (const auto& c : cases) {
        KxDurations d(&FakeClock);
        for (int lap : c.laps) {
            // A negative lap skips Start, so Stop measures from the last Start again. For 10, -10
            // the laps are 10 and 20 ms, which gives total 30 and average 15.
            if (lap >= 0)
                d.Start();
            Advance(lap >= 0 ? lap : -lap);
            d.Stop();
        }
        EXPECT_EQ(d.DurationsLine(c.label), c.line);
        LogLines log;
        d.LogDurations(c.label);
        EXPECT_EQ(log.text(), std::string(c.line) + "\n");
    }
    LogLines log;
    KxDurations::LogSeparator();
    EXPECT_EQ(log.text(), std::string(60, '=') + "\n");
}

TEST(Durations, TextTable)
{
    EXPECT_EQ(KxDurations::DurationToString(0), "00:00:00.000");
    EXPECT_EQ(KxDurations::DurationToString(3723004), "01:02:03.004");
    // Hours run on past 24 and may take more than two digits; the largest 32-bit value still fits,
    // at 1193 hours.
    EXPECT_EQ(KxDurations::DurationToString(360000000), "100:00:00.000");
    EXPECT_EQ(KxDurations::DurationToString(4294967295u), "1193:02:47.295");
    KxDurations wall; // the wall clock by default
    // Stop without any Start still counts a lap. The limit of 5000 ms leaves room for a slow
    // machine.
    wall.Stop();
    EXPECT_EQ(wall.GetLapCount(), 1u);
    EXPECT_LT(wall.GetTotal(), 5000u);
}
