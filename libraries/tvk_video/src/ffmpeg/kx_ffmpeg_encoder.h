#pragma once

// The process-wide H.264 encoder of the MP4 path, its frame queue and its writer thread. The
// caller's thread converts each picture (filter graph or hardware upload) and queues it; the
// writer thread encodes, writes the packets into the MP4 file and, after the flush frame, the
// trailer. One encoder, one queue and one writer thread exist at a time.

#include "kx_durations.h"
#include "kx_ffmpeg_filters.h"
#include "kx_ffmpeg_status.h"
#include "kx_thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace KX_FFMPEG {

enum ENCODER_FRAME_TYPE : uint32_t {
    UNSET_FRAME = 0,
    DATA_FRAME = 1,
    FLUSH_FRAME = 2,
};

// A frame on its way from the encoder to the writer thread; owns its AVFrame.
class FFmpegEncoderFrame {
public:
    FFmpegEncoderFrame();
    virtual ~FFmpegEncoderFrame();
    FFmpegEncoderFrame(const FFmpegEncoderFrame&) = delete;
    FFmpegEncoderFrame& operator=(const FFmpegEncoderFrame&) = delete;

    static std::shared_ptr<FFmpegEncoderFrame> CreateFFmpegEncoderFrame(AVFrame* theAVFrameToWrite);
    static std::shared_ptr<FFmpegEncoderFrame> CreateFlushEncoderFrame();

    // Total lap time in ms; ends the running lap first when endLap.
    uint32_t GetDurationMs(bool endLap);

    AVFrame* avFrame = nullptr;
    ENCODER_FRAME_TYPE type = UNSET_FRAME;
    TVK_VIDEO::KxDurations durations;
};

class FFmpegFrameQueue {
public:
    FFmpegFrameQueue() = default;

    bool AddFrameToQueue(std::shared_ptr<FFmpegEncoderFrame> frame);
    // Blocks until a frame is there or StopWaiting; the oldest frame, or empty when stopped.
    std::shared_ptr<FFmpegEncoderFrame> GetNextFrame();
    uint32_t GetQueueDepth();
    uint32_t GetMaxQueueDepth();
    uint32_t GetMaxFrameLatency();
    bool StopWaiting();

private:
    std::mutex waitMutex;
    std::condition_variable frameAvailable;
    std::mutex queueMutex;
    std::deque<std::shared_ptr<FFmpegEncoderFrame>> frames;
    std::atomic<uint32_t> depth{0};
    uint32_t dataFramesAdded = 0;
    std::atomic<bool> stopWaiting{false};
    uint32_t maxQueueDepth = 0;
    uint32_t maxFrameLatencyMs = 0;
};

struct FrameWriterStatus {
    uint32_t framesEncoded = 0;
    bool encodedEOF = false;
    int32_t ffmpegError = 0;
    bool wroteAVTrailer = false;
};

// A copy of the writer thread's published status.
void GetFrameWriterStatus(FrameWriterStatus& out);

class FFmpegEncoder;

class FrameWriterThread : public TVK_THREAD::Thread {
public:
    FrameWriterThread();
    ~FrameWriterThread() override;

    // Hands the thread what its run works with, before start: the encoder copy (kept alive for the
    // run), its two contexts and the frame count. The run never takes the encoder's mutex, so a
    // teardown that holds it can join at any time.
    void Prepare(std::shared_ptr<FFmpegEncoder> encoder);
    void start(void (*thread_function)(void*) = nullptr) override;
    void stop() override;
    void run() override;

    bool EncodeAndWriteAVFrame(std::shared_ptr<FFmpegEncoderFrame> frame);
    void PublishStatus();
    void FinishRun();

    bool IsRunning() const { return isRunning.load(); }
    bool HasEnded() const { return runEnded.load(); }
    uint32_t GetPacketsEncoded() const { return packetsEncoded; }

    // Test seam: while set, a started run waits before its set-up (a stop still ends it).
    static std::atomic<bool> holdRunForTest;

private:
    std::atomic<bool> isRunning{false};
    std::atomic<bool> stopFrameWriterThread{false};
    std::atomic<bool> runEnded{false};
    bool flushFrameHandled = false;
    uint32_t frameCount = 0;
    uint32_t packetsEncoded = 0;
    AVFormatContext* formatContext = nullptr;
    AVCodecContext* codecContext = nullptr;
    uint32_t framesEncoded = 0;
    bool encodedEOF = false;
    int32_t ffmpegError = 0;
    bool wroteAVTrailer = false;
    std::shared_ptr<FFmpegEncoder> preparedEncoder;
};

// Where a test makes a hardware attempt fail after its device step passed (no device is made).
enum class HW_TEST_FAULT : uint32_t { NONE, POOL, OPEN, GRAPH };

class FFmpegEncoder {
public:
    FFmpegEncoder();
    virtual ~FFmpegEncoder();
    FFmpegEncoder(const FFmpegEncoder&) = delete;
    FFmpegEncoder& operator=(const FFmpegEncoder&) = delete;

    // Makes the process-wide encoder, opens the file, makes the filter graph, the queue and the
    // writer thread. Refused (empty result, nothing touched) while another encoder or writer
    // thread exists. A non-empty result may be unprepared.
    static std::shared_ptr<FFmpegEncoder> CreateEncoder(CONTAINER_TYPE containerType, const std::string& fileName,
        AVPixelFormat hwPixelFormat, AVPixelFormat inPixelFormat, AVPixelFormat outPixelFormat, uint32_t frameRate,
        uint32_t frameCount, uint32_t width, uint32_t height, uint32_t crf, const std::string& preset,
        uint32_t gopSize);

    int EncodeAVFrame(AVFrame** frame);
    AVFrame* CreateFilteredAVFrame(AVFrame* sourceFrame, int& ffmpegError);
    AVFrame* CreateHWAVFrame(AVFrame* sourceFrame, int& ffmpegError);
    static int PrepareHWDeviceContext(AVCodecContext* codecContext, AVBufferRef* hwDevice, AVPixelFormat swFormat);
    // Hardware pool size for a picture (the pool step's table).
    static int HWPoolSize(AVPixelFormat hwFormat, int width, int height);
    static bool IsVAAPIAvailable();
    static bool IsQSVAvailable();
    static bool IsNVIDIAAvailable();
    static bool IsAMFAvailable();
    // Stops and joins the writer thread, finishes a file whose writer ended without its trailer,
    // frees the FFmpeg objects and empties the instance.
    static void CleanupEncoder();
    void LogEncoderStatistics();

    // End of input and the writer's status.
    bool SendFlushEncoderFrame();
    bool UpdateFrameWriterStatus();
    bool IsFrameWriterDone(bool& inError);
    uint32_t GetEncodedFrameCount(bool& isPrepared, bool& isComplete, bool& inError);
    // True once the writer thread's run has ended (or no writer thread exists).
    static bool IsFrameWriterStopped();

    static std::shared_ptr<FFmpegEncoder> GetEncoderInstance();
    static bool IsEncoderInstantiated();
    uint32_t GetFrameCount();
    uint32_t GetWidth();
    uint32_t GetHeight();
    AVCodecContext* GetCodecContext() const { return codecContext; }
    AVFormatContext* GetFormatContext() const { return formatContext; }
    AVPixelFormat GetInPixelFormat() const;
    AVPixelFormat GetOutPixelFormat() const;
    AVPixelFormat GetHWPixelFormat() const;
    bool GetSampleAspectRatio(AVRational& out) const;
    bool GetTimeBase(AVRational& out) const;
    bool IsPrepared() const { return isPrepared; }
    int32_t GetFramesRead() const { return framesRead; }
    uint32_t GetGopSize() const { return gopSize; }
    const AVCodec* GetCodec() const { return codec; }

    // The producer threshold: waits (sleep100ms per step) while depth() is 80 or more; 0 when the
    // frame may be queued, -137 when the queue stayed full after 41 steps.
    static int WaitForQueueRoom(const std::function<uint32_t()>& depth, const std::function<void()>& sleep100ms,
        uint32_t& lastDepth);

    // Test seams.
    static void SetQueueSeamForTest(std::function<uint32_t()> depth, std::function<void()> sleep100ms);
    static void SetHardwareFaultForTest(HW_TEST_FAULT fault);
    static void SetClockForTest(TVK_VIDEO::KxDurations::ClockFunction clock);
    static TVK_VIDEO::KxDurations::ClockFunction GetClock();

private:
    friend class FrameWriterThread;
    enum class Attempt { PREPARED, FAILED, RETRY_SOFTWARE };
    static Attempt PrepareAttempt(const std::shared_ptr<FFmpegEncoder>& encoder, const std::string& fileName,
        bool hardware, AVPixelFormat hwPixelFormat, AVPixelFormat outPixelFormat, const std::string& codecName,
        uint32_t crf, const std::string& preset);
    void FreeFFmpegObjects();
    void FinishFileAfterWriter();
    void ForceKeyFrame(AVFrame* frame) const;

    AVFormatContext* formatContext = nullptr;
    AVStream* videoStream = nullptr;
    const AVCodec* codec = nullptr;
    AVCodecContext* codecContext = nullptr;
    AVPixelFormat hwPixelFormat = AV_PIX_FMT_NONE;
    AVPixelFormat inPixelFormat = AV_PIX_FMT_NONE;
    AVPixelFormat outPixelFormat = AV_PIX_FMT_NONE;
    AVRational sampleAspectRatio{1, 1};
    AVRational timeBase{1, 25};
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frameCount = 0;
    int32_t framesRead = 0;
    bool isPrepared = false;
    bool hardwareMode = false;
    bool headerWritten = false;
    bool writerStarted = false;
    std::shared_ptr<FFmpegFilters> filters;
    std::shared_ptr<TVK_VIDEO::KxDurations> lifetimeDurations;
    std::unique_ptr<TVK_VIDEO::KxDurations> encodeDurations;
    uint32_t gopSize = 60;
    uint32_t framesEncoded = 0;
    bool encodedEOF = false;
    int32_t ffmpegResult = 0;
    bool wroteAVTrailer = false;
};

} // namespace KX_FFMPEG
