/*
 * Encodes AVFrames into one H.264 MP4 per process at a time, with encoding and muxing on a
 * separate writer thread. CreateEncoder sets up FFmpeg, a frame queue and the thread; the caller's
 * thread then converts or uploads frames and queues them, and the writer pops them, encodes them
 * and writes packets. A flush frame ends the input, after which the writer drains the encoder and
 * writes the trailer. Progress travels back through one mutex-guarded status record that pollers
 * copy. CleanupEncoder must run before another file starts; it joins the thread, then frees the
 * contexts.
 */
#include "kx_ffmpeg_encoder.h"

#include "kx_ffmpeg_container.h"
#include "kx_video.h"
#include "kx_video_log.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/hwcontext.h>
#include <libavutil/opt.h>
}

#include <cerrno>
#include <ctime>
#include <exception>
#include <thread>

namespace KX_FFMPEG {

using TVK_VIDEO::KxDurations;
using TVK_VIDEO::LOG_DEBUG;
using TVK_VIDEO::LOG_ERROR;
using TVK_VIDEO::LOG_NOTICE;
using TVK_VIDEO::LOG_WARNING;
using TVK_VIDEO::LogLine;

// While set, a new run idles before it touches its state, so a test can queue frames or request a
// stop before the first frame is encoded.
std::atomic<bool> FrameWriterThread::holdRunForTest{false};

namespace {

constexpr const char* kCreateTag = "[FFmpegEncoder::CreateEncoder]";
constexpr const char* kCreateSignature
    = "static std::shared_ptr<KX_FFMPEG::FFmpegEncoder> KX_FFMPEG::FFmpegEncoder::CreateEncoder("
      "KX_FFMPEG::CONTAINER_TYPE, const string&, AVPixelFormat, AVPixelFormat, AVPixelFormat, uint32_t, uint32_t, "
      "uint32_t, uint32_t, uint32_t, const string&, uint32_t)";
constexpr const char* kEncodeSignature = "int KX_FFMPEG::FFmpegEncoder::EncodeAVFrame(AVFrame**)";
constexpr const char* kFilterTag = "[FFmpegEncoder::CreateFilteredAVFrame]";
constexpr const char* kUploadSignature = "AVFrame* KX_FFMPEG::FFmpegEncoder::CreateHWAVFrame(AVFrame*, int&)";
constexpr const char* kPoolSignature
    = "static int KX_FFMPEG::FFmpegEncoder::PrepareHWDeviceContext(AVCodecContext*, AVBufferRef*, AVPixelFormat)";
constexpr const char* kEncoderTag = "[FFmpegEncoder]";
constexpr const char* kCreateFrameSignature = "static std::shared_ptr<KX_FFMPEG::FFmpegEncoderFrame> "
                                              "KX_FFMPEG::FFmpegEncoderFrame::CreateFFmpegEncoderFrame(AVFrame*)";
constexpr const char* kAddSignature
    = "bool KX_FFMPEG::FFmpegFrameQueue::AddFrameToQueue(std::shared_ptr<KX_FFMPEG::FFmpegEncoderFrame>)";
constexpr const char* kStopSignature = "virtual void KX_FFMPEG::FrameWriterThread::stop()";
constexpr const char* kRunSignature = "virtual void KX_FFMPEG::FrameWriterThread::run()";
constexpr const char* kEncodeWriteSignature
    = "bool KX_FFMPEG::FrameWriterThread::EncodeAndWriteAVFrame(std::shared_ptr<KX_FFMPEG::FFmpegEncoderFrame>)";
constexpr const char* kThreadTag = "[FrameWriterThread]";
constexpr const char* kFlushTag = "[FFmpegEncoder::SendFlushEncoderFrame]";
constexpr const char* kSoftwareCodecName = "AV_CODEC_ID_H264";

// Limits of WaitForQueueRoom: at 80 waiting frames the producer starts to wait, and it normally
// goes on waiting until the depth is down to 60. The gap keeps it from pausing again after one
// more frame.
constexpr uint32_t kQueueHigh = 80;
constexpr uint32_t kQueueLow = 60;
// 41 polls with a 100 ms sleep before each make the longest wait about 4.1 s.
constexpr int kQueueSteps = 41;
// Returned by EncodeAVFrame when the queue stayed full. It is negative like FFmpeg's own error
// codes, so a test for a result below zero covers both.
constexpr int kQueueFull = -137;

// Process-wide objects of the encoder.
std::mutex encoderMutex;
// Guarded by encoderMutex, as are the device, queue and thread pointers below. The mutex is not
// recursive, so code that runs while CreateEncoder or CleanupEncoder holds it must not call a
// method that locks it, such as IsEncoderInstantiated. An encoder whose set-up failed also stays
// here until CleanupEncoder.
std::shared_ptr<FFmpegEncoder> encoderInstance;
// One owned reference to the opened device. The frame pool holds a reference of its own, so this
// one can be released separately by the software retry or by CleanupEncoder.
AVBufferRef* hwDeviceContext = nullptr;
std::unique_ptr<FFmpegFrameQueue> framesToWrite;
std::unique_ptr<FrameWriterThread> frameWriterThreadInstance;
// Lock-free views of the two pointers above for the other thread; set and cleared with them.
std::atomic<FFmpegFrameQueue*> queueView{nullptr};
std::atomic<FrameWriterThread*> writerView{nullptr};
// Starts as true because no writer exists yet. CreateEncoder clears it just before the thread
// starts; FinishRun and CleanupEncoder set it again.
std::atomic<bool> writerRunEnded{true};

std::mutex frameWriterStatusMutex;
// Written by the writer thread and by a failed file set-up, read by pollers. CreateEncoder takes
// frameWriterStatusMutex while it holds encoderMutex, so code that holds the status mutex must not
// go on to lock encoderMutex, or the two could deadlock.
FrameWriterStatus frameWriterStatus;

std::mutex seamMutex;
// A std::function must not be read while another thread assigns it, so both seams are set and
// copied under seamMutex and called after it is released.
std::function<uint32_t()> depthSeam;
std::function<void()> sleepSeam;
std::atomic<HW_TEST_FAULT> hardwareFault{HW_TEST_FAULT::NONE};
std::atomic<KxDurations::ClockFunction> durationsClock{nullptr};

const char* Flag(bool value)
{
    return value ? "T" : "F";
}

// A failure to open or start the file (a full disk) is published like a writer run's error, so
// that the stream can name its cause.
void PublishFileError(int ffmpegError)
{
    const std::lock_guard lock(frameWriterStatusMutex);
    frameWriterStatus.ffmpegError = ffmpegError;
}

void Sleep100ms()
{
    timespec request{0, 100000000};
    timespec remaining{};
    // A signal can cut nanosleep short. If that happens after 30 ms, remaining holds about 70 ms
    // and the loop sleeps for that, so the pause still adds up to 100 ms.
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

struct HardwareEncoder {
    AVPixelFormat pixelFormat;
    AVHWDeviceType deviceType;
    const char* device;
    const char* name;
};

// Maps the requested hardware pixel format to the device to open and the encoder to look up by
// name. A format outside the table, such as AV_PIX_FMT_NONE, gives null, and CreateEncoder then
// goes straight to the software encoder.
const HardwareEncoder* FindHardwareEncoder(AVPixelFormat format)
{
    // Static storage, because the caller keeps a pointer to an entry after the return. A null
    // device string leaves the choice of device to FFmpeg.
    static const HardwareEncoder table[] = {
        {AV_PIX_FMT_VAAPI, AV_HWDEVICE_TYPE_VAAPI, nullptr, TVK_VIDEO::H264_VAAPI_ENCODER},
        {AV_PIX_FMT_QSV, AV_HWDEVICE_TYPE_QSV, TVK_VIDEO::QSV_DEVICE_SELECTOR, TVK_VIDEO::H264_QSV_ENCODER},
        {AV_PIX_FMT_CUDA, AV_HWDEVICE_TYPE_CUDA, nullptr, TVK_VIDEO::H264_NVENC_ENCODER},
        {AV_PIX_FMT_D3D11, AV_HWDEVICE_TYPE_D3D11VA, TVK_VIDEO::AMF_DEVICE_SELECTOR, TVK_VIDEO::H264_AMF_ENCODER},
    };
    for (const HardwareEncoder& entry : table)
        if (entry.pixelFormat == format)
            return &entry;
    return nullptr;
}

// An encoder can be built into FFmpeg on a machine that lacks the hardware, so finding its name
// proves little. With checkDevice the device is opened as well, and the answer is true when both
// steps succeed.
bool Probe(const char* signature, const char* name, bool checkDevice, AVHWDeviceType type, const char* device)
{
    bool available = avcodec_find_encoder_by_name(name) != nullptr;
    if (available && checkDevice) {
        AVBufferRef* reference = nullptr;
        const int result = av_hwdevice_ctx_create(&reference, type, device, nullptr, 0);
        available = result == 0 && reference != nullptr;
        // The device was opened just to see whether it works; CreateEncoder opens its own later.
        if (reference != nullptr)
            av_buffer_unref(&reference);
    }
    LogLine(LOG_DEBUG, "%s: [%s] %s.", signature, name,
        available ? "FFmpeg HW Codec Available" : "FFmpeg HW Codec Not Available");
    return available;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Frame wrapper and queue

FFmpegEncoderFrame::FFmpegEncoderFrame()
    : durations(FFmpegEncoder::GetClock())
{
}

// Frees the AVFrame that the wrapper took over, so a frame dropped on its way to the writer goes
// away with its last shared_ptr. A flush frame carries no AVFrame.
FFmpegEncoderFrame::~FFmpegEncoderFrame()
{
    if (avFrame != nullptr)
        av_frame_free(&avFrame);
}

// On success the wrapper owns the AVFrame and the caller must not free it. Null is refused because
// a null frame given to avcodec_send_frame means end of input, which is what
// CreateFlushEncoderFrame is for.
std::shared_ptr<FFmpegEncoderFrame> FFmpegEncoderFrame::CreateFFmpegEncoderFrame(AVFrame* theAVFrameToWrite)
{
    if (theAVFrameToWrite == nullptr) {
        LogLine(LOG_ERROR, "%s: theAVFrameToWrite is NULL!", kCreateFrameSignature);
        return {};
    }
    auto frame = std::make_shared<FFmpegEncoderFrame>();
    frame->avFrame = theAVFrameToWrite;
    frame->type = DATA_FRAME;
    return frame;
}

// The end-of-input marker. It travels through the same queue as the data frames, so the writer
// reaches it after the frames queued before it.
std::shared_ptr<FFmpegEncoderFrame> FFmpegEncoderFrame::CreateFlushEncoderFrame()
{
    auto frame = std::make_shared<FFmpegEncoderFrame>();
    frame->type = FLUSH_FRAME;
    return frame;
}

// With endLap the running lap is closed first, so the total includes the time up to this call.
uint32_t FFmpegEncoderFrame::GetDurationMs(bool endLap)
{
    if (endLap)
        durations.Stop();
    return durations.GetTotal();
}

// Returns false, without queuing, when there is no writer, when the writer is not running or when
// the frame is empty. Frames are refused without a running writer because nothing would take them
// out again; EncodeAVFrame turns the refusal into an error code.
bool FFmpegFrameQueue::AddFrameToQueue(std::shared_ptr<FFmpegEncoderFrame> frame)
{
    FrameWriterThread* writer = writerView.load();
    if (writer == nullptr) {
        LogLine(LOG_WARNING, "%s: There is no frameWriterThreadInstance! dataFramesAdded[%d]", kAddSignature,
            dataFramesAdded);
        return false;
    }
    if (!writer->IsRunning()) {
        LogLine(LOG_WARNING, "%s: The frameWriterThreadInstance is not running! dataFramesAdded[%d]", kAddSignature,
            dataFramesAdded);
        return false;
    }
    if (!frame)
        return false;
    // Read before the push, since std::move leaves frame empty. Flush frames are left out of
    // dataFramesAdded.
    const bool data = frame->type == DATA_FRAME;
    {
        const std::lock_guard lock(queueMutex);
        frames.push_back(std::move(frame));
        // Stored under queueMutex so that it follows the list, and atomic so that GetNextFrame can
        // test it without taking that mutex.
        depth.store(static_cast<uint32_t>(frames.size()));
    }
    if (data)
        ++dataFramesAdded;
    {
        // Taking waitMutex keeps the notification from falling between the reader's test of its
        // condition and the moment it starts to sleep. The frame and the depth are already stored,
        // so the woken reader finds them.
        const std::lock_guard lock(waitMutex);
        frameAvailable.notify_one();
    }
    return true;
}

// Blocks until a frame is there or StopWaiting was called. A stop wins over frames that are still
// queued: the result is then empty and those frames stay in the list. The run loop must therefore
// accept an empty result and test its own stop flag.
std::shared_ptr<FFmpegEncoderFrame> FFmpegFrameQueue::GetNextFrame()
{
    for (;;) {
        {
            std::unique_lock lock(waitMutex);
            // The 100 ms limit only sends the loop round again; it does not make the method
            // return. It bounds the delay should a wake-up be missed.
            frameAvailable.wait_for(lock, std::chrono::milliseconds(100),
                [this] { return stopWaiting.load() || depth.load() != 0; });
        }
        if (stopWaiting.load())
            return {};
        if (depth.load() != 0)
            break;
    }
    // The depth was tested without queueMutex, so the list is tested again under it before front()
    // is used.
    const std::lock_guard lock(queueMutex);
    if (frames.empty())
        return {};
    // Counted before the pop, so the frame about to be handed out is part of the maximum. With 5
    // frames queued the depth recorded is 5, not 4.
    const uint32_t held = static_cast<uint32_t>(frames.size());
    if (held > maxQueueDepth)
        maxQueueDepth = held;
    std::shared_ptr<FFmpegEncoderFrame> frame = frames.front();
    if (frame) {
        // Time since the wrapper was made. EncodeAVFrame makes the wrapper before it waits for
        // room, so a wait on a full queue counts towards the latency too.
        const uint32_t latency = frame->GetDurationMs(true);
        if (latency > maxFrameLatencyMs)
            maxFrameLatencyMs = latency;
    }
    frames.pop_front();
    depth.store(static_cast<uint32_t>(frames.size()));
    return frame;
}

uint32_t FFmpegFrameQueue::GetQueueDepth()
{
    const std::lock_guard lock(queueMutex);
    return static_cast<uint32_t>(frames.size());
}

uint32_t FFmpegFrameQueue::GetMaxQueueDepth()
{
    const std::lock_guard lock(queueMutex);
    return maxQueueDepth;
}

uint32_t FFmpegFrameQueue::GetMaxFrameLatency()
{
    const std::lock_guard lock(queueMutex);
    return maxFrameLatencyMs;
}

// Makes a blocked GetNextFrame return at once and later calls return empty. The flag is set before
// the notification, so the woken reader sees it. The queue stays stopped; CreateEncoder makes a
// new one for the next file.
bool FFmpegFrameQueue::StopWaiting()
{
    stopWaiting.store(true);
    const std::lock_guard lock(waitMutex);
    frameAvailable.notify_one();
    return true;
}

// Copies the whole record under one lock, so its values come from the same publication and can be
// read together afterwards.
void GetFrameWriterStatus(FrameWriterStatus& out)
{
    const std::lock_guard lock(frameWriterStatusMutex);
    out = frameWriterStatus;
}

// ---------------------------------------------------------------------------------------------
// Writer thread

FrameWriterThread::FrameWriterThread()
    : TVK_THREAD::Thread(false)
{
}

// Stops a run that is still going and joins it before the queue is released, because the run holds
// a plain pointer to that queue. Destroying the thread object therefore destroys framesToWrite as
// well.
FrameWriterThread::~FrameWriterThread()
{
    if (isRunning.load()) {
        LogLine(2, "%s", "FFMPEG FRAME WRITER THREAD WAS STILL RUNNING IN DESTRUCTOR!!!");
        stop();
    }
    join();
    if (framesToWrite) {
        // The view is cleared before the queue dies, so a later load finds null rather than a
        // stale pointer.
        queueView.store(nullptr);
        std::unique_ptr<FFmpegFrameQueue> queue = std::move(framesToWrite);
        queue.reset();
    }
}

// Must be called before start. The run takes its contexts and frame count from this encoder and
// ends with AVERROR(EINVAL) when there is none.
void FrameWriterThread::Prepare(std::shared_ptr<FFmpegEncoder> encoder)
{
    preparedEncoder = std::move(encoder);
}

// Clears what an earlier run left behind and marks the thread as running before it exists. A
// second call during a run changes nothing and just logs a warning.
void FrameWriterThread::start(void (*)(void*))
{
    LogLine(LOG_DEBUG, "%s Starting FrameWriterThread.", kThreadTag);
    if (isRunning.load()) {
        LogLine(LOG_WARNING, "%s Cannot allow multiple FrameWriterThread instances to run!", kThreadTag);
        return;
    }
    stopFrameWriterThread.store(false);
    flushFrameHandled = false;
    runEnded.store(false);
    // Running from the start: frames queued before the new thread reaches run are kept.
    isRunning.store(true);
    TVK_THREAD::Thread::start(nullptr);
}

// The stop flag is set before the queue is woken, so that when GetNextFrame returns empty the run
// already sees the request and leaves. Frames still queued are not encoded. The writer finishes
// the frame it is working on first.
void FrameWriterThread::stop()
{
    LogLine(LOG_DEBUG, "%s: Stopping FrameWriterThread.", kStopSignature);
    stopFrameWriterThread.store(true);
    if (FFmpegFrameQueue* queue = queueView.load())
        queue->StopWaiting();
    TVK_THREAD::Thread::stop();
}

// Hands the writer's private counters to the pollers in one step. The members themselves are used
// without a lock on the writer thread, so other threads must read the published copy.
void FrameWriterThread::PublishStatus()
{
    const std::lock_guard lock(frameWriterStatusMutex);
    frameWriterStatus.framesEncoded = framesEncoded;
    frameWriterStatus.encodedEOF = encodedEOF;
    frameWriterStatus.ffmpegError = ffmpegError;
    frameWriterStatus.wroteAVTrailer = wroteAVTrailer;
}

// Common end of a run, on success, stop and failure alike. The final status is published before
// writerRunEnded is set, so a poller that sees the writer stopped can then read how it ended.
// isRunning is cleared afterwards, from which point AddFrameToQueue refuses frames.
void FrameWriterThread::FinishRun()
{
    // Drops the thread's share in the encoder, so that the thread object does not keep it alive
    // after the run.
    preparedEncoder.reset();
    PublishStatus();
    flushFrameHandled = false;
    stopFrameWriterThread.store(false);
    runEnded.store(true);
    writerRunEnded.store(true);
    isRunning.store(false);
    signal_event1();
}

// Thread body: takes the contexts from the prepared encoder, checks them, then encodes queued
// frames until the flush frame is handled, a stop is requested or an error is recorded. It ends
// through FinishRun, except when it is entered without a matching start.
void FrameWriterThread::run()
{
    // start clears runEnded and sets isRunning. If either does not hold, this run was not started
    // properly or is already over, and it must leave the state alone.
    if (runEnded.load() || !isRunning.load()) {
        LogLine(LOG_WARNING, "%s: Cannot allow multiple instances to run!", kRunSignature);
        return;
    }
    try {
        while (holdRunForTest.load() && !stopFrameWriterThread.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frameCount = 0;
        packetsEncoded = 0;
        formatContext = nullptr;
        codecContext = nullptr;
        LogLine(LOG_DEBUG, "%s: Running Frame Writer Thread.", kRunSignature);
        encodedEOF = false;
        framesEncoded = 0;
        ffmpegError = 0;
        wroteAVTrailer = false;
        // Publishes the cleared values first, so that a poll during the set-up below sees a fresh
        // run.
        PublishStatus();
        // The encoder, its contexts and its frame count were handed over before start, so the run
        // never waits for the encoder's mutex that a teardown holds while it joins.
        std::shared_ptr<FFmpegEncoder> encoder = preparedEncoder;
        if (!encoder) {
            LogLine(LOG_WARNING, "%s: Missing FFmpegEncoder Instance!", kRunSignature);
            ffmpegError = AVERROR(EINVAL);
            FinishRun();
            return;
        }
        frameCount = encoder->frameCount;
        // Both contexts are borrowed: the encoder owns them. They stay valid for the whole run
        // because CleanupEncoder joins this thread before it calls FreeFFmpegObjects.
        formatContext = encoder->formatContext;
        codecContext = encoder->codecContext;
        if (formatContext == nullptr) {
            LogLine(LOG_WARNING, "%s: Missing FFmpegEncoder AVFormatContext Pointer!", kRunSignature);
            ffmpegError = AVERROR(EINVAL);
        }
        if (codecContext == nullptr) {
            LogLine(LOG_WARNING, "%s: Missing FFmpegEncoder AVCodecContext Pointer!", kRunSignature);
            ffmpegError = AVERROR(EINVAL);
        }
        if (frameCount == 0) {
            LogLine(LOG_WARNING, "%s: frameCount was ZERO!", kRunSignature);
            ffmpegError = AVERROR(EINVAL);
        }
        // The checks above do not return one by one, so the log names each missing piece before
        // the run ends here.
        if (ffmpegError != 0) {
            FinishRun();
            return;
        }
        // Loaded once for the whole run. CreateEncoder sets the view before it starts the thread,
        // and the queue is released after the join.
        FFmpegFrameQueue* queue = queueView.load();
        while (!stopFrameWriterThread.load() && !flushFrameHandled && !encodedEOF && ffmpegError == 0) {
            std::shared_ptr<FFmpegEncoderFrame> frame = queue != nullptr ? queue->GetNextFrame() : nullptr;
            // Tested again because the wait may have lasted long and a stop may be the reason it
            // ended. A frame popped in the same moment is dropped and freed by its wrapper.
            if (stopFrameWriterThread.load()) {
                LogLine(LOG_DEBUG, "%s: stopFrameWriterThread is true will now exit run().", kRunSignature);
                FinishRun();
                return;
            }
            if (!frame)
                continue;
            if (frame->type == DATA_FRAME) {
                if (!EncodeAndWriteAVFrame(frame))
                    LogLine(LOG_ERROR, "%s: EncodeAndWriteAVFrame on Data Frame FAILED!", kRunSignature);
            } else if (frame->type == FLUSH_FRAME) {
                if (!EncodeAndWriteAVFrame(frame))
                    LogLine(LOG_ERROR, "%s: EncodeAndWriteAVFrame on flush frame FAILED!", kThreadTag);
                // Set even when the flush failed, because nothing may follow the end of input; the
                // error, if there is one, is already in ffmpegError.
                flushFrameHandled = true;
            } else {
                LogLine(LOG_ERROR, "%s: Unknown FFmpegEncoderFrame Type! Setting Invalid Argument Error Condition!",
                    kThreadTag);
                ffmpegError = AVERROR(EINVAL);
            }
            // Frees the picture now rather than when the next one arrives, so its memory, or its
            // surface in the hardware pool, is not held while the thread waits.
            frame.reset();
            PublishStatus();
        }
        LogLine(LOG_DEBUG,
            "%s Run() has completed! stopFrameWriterThread[%s] ffmpegEOF[%s] ffmpegError[%d] "
            "waitingForFlushFrame[%s]",
            kThreadTag, stopFrameWriterThread.load() ? "Y" : "N", Flag(encodedEOF), ffmpegError, "F");
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s Exception %s caught in frame writer thread.", kThreadTag, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s (...) Exception caught in frame writer thread.", kThreadTag);
    }
    FinishRun();
}

// Sends one frame and then takes out the packets that are ready, so one call can write none, one
// or many. With a data frame it normally ends on EAGAIN, with a flush frame on end of file, where
// it writes the trailer. Failures are recorded in ffmpegError, and that field, not the return
// value, is what ends the loop in run.
bool FrameWriterThread::EncodeAndWriteAVFrame(std::shared_ptr<FFmpegEncoderFrame> frame)
{
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr) {
        ffmpegError = AVERROR(ENOMEM);
        LogLine(LOG_ERROR, "%s Unable to allocate AVPacket object.", kThreadTag);
        return false;
    }
    bool wrote = false;
    try {
        // The previous call received packets until EAGAIN, so the encoder has room and can accept
        // this frame. A flush frame passes null here, which puts the encoder into draining mode.
        const int sent = avcodec_send_frame(codecContext, frame->avFrame);
        if (sent < 0) {
            FFmpegStatus::LogFFmpegError(sent);
            ffmpegError = sent;
            LogLine(LOG_ERROR, "%s avcodec_send_frame() Failed.", kThreadTag);
            av_packet_free(&packet);
            return false;
        }
        const bool flushing = frame->type == FLUSH_FRAME;
        for (;;) {
            const int received = avcodec_receive_packet(codecContext, packet);
            if (received == 0) {
                // One frame per packet at a constant rate; the MP4 muxer needs the duration to keep
                // the last frame inside the edit list.
                if (packet->duration == 0)
                    packet->duration = 1;
                // The muxer may have replaced the stream's time base when the header was written,
                // so timestamps move from the encoder's units to the stream's. At 25 frames per
                // second and a stream base of 1/12800, pts 3 becomes 1536 and a duration of 1
                // becomes 512. The duration must be set before this call, since 1 counts in
                // encoder units.
                av_packet_rescale_ts(packet, codecContext->time_base, formatContext->streams[0]->time_base);
                const int written = av_interleaved_write_frame(formatContext, packet);
                if (written != 0) {
                    FFmpegStatus::LogFFmpegError(written);
                    ffmpegError = written;
                    LogLine(LOG_ERROR, "%s av_interleaved_write_frame() failed.", kThreadTag);
                    av_packet_free(&packet);
                    return wrote;
                }
                ++framesEncoded;
                ++packetsEncoded;
                av_packet_unref(packet);
                wrote = true;
                // Draining can produce many packets within one call, while run publishes once per
                // frame. Publishing here shows progress to a poller that gives up after a time
                // without new packets.
                if (flushing)
                    PublishStatus();
                continue;
            }
            // The encoder wants more input before it can give another packet. This is the normal
            // end for a data frame, also when nothing came out because the encoder is still
            // collecting frames.
            if (received == AVERROR(EAGAIN)) {
                av_packet_free(&packet);
                return true;
            }
            if (received == AVERROR_EOF) {
                encodedEOF = true;
                if (flushing && !wroteAVTrailer) {
                    const int trailer = av_write_trailer(formatContext);
                    if (trailer < 0) {
                        FFmpegStatus::LogFFmpegError(trailer);
                        ffmpegError = trailer;
                        LogLine(LOG_ERROR, "%s Received negative ffmpeg_result from av_write_trailer().", kThreadTag);
                    }
                    // Marks the trailer as tried, also after a failure, so that
                    // FinishFileAfterWriter does not write it a second time. The failure itself is
                    // reported through ffmpegError.
                    wroteAVTrailer = true;
                    if (framesEncoded != frameCount) {
                        LogLine(LOG_DEBUG,
                            "%s: h.264 encoder reports EOF. FFmpeg encoded [%d] packets and read [%d] frames.",
                            kThreadTag, framesEncoded, frameCount);
                        // From here on the published count is the expected frame count. The number
                        // of packets really written stays in packetsEncoded and in the log line
                        // below.
                        framesEncoded = frameCount;
                    }
                }
                LogLine(LOG_DEBUG,
                    "%s EncodeAndWriteFrames EOF CONDITION. packetsEncoded[%d] framesEncoded[%d] encodedEOF[%d] "
                    "ffmpegError[%d] flushingFrame[%s] wroteAVTrailer[%s].",
                    kThreadTag, packetsEncoded, framesEncoded, encodedEOF ? 1 : 0, ffmpegError, flushing ? "Y" : "N",
                    wroteAVTrailer ? "Y" : "N");
                av_packet_free(&packet);
                return true;
            }
            FFmpegStatus::LogFFmpegError(received);
            ffmpegError = received;
            LogLine(LOG_DEBUG,
                "%s EncodeAndWriteFrames UNEXPECTED FFMPEG ERROR. framesEncoded[%d] encodedEOF[%d] ffmpegError[%d].",
                kThreadTag, framesEncoded, encodedEOF ? 1 : 0, ffmpegError);
            av_packet_free(&packet);
            return wrote;
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught in frame writer thread.", kEncodeWriteSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught in frame writer thread.", kEncodeWriteSignature);
    }
    av_packet_free(&packet);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Encoder object

FFmpegEncoder::FFmpegEncoder() = default;
FFmpegEncoder::~FFmpegEncoder() = default;

// Returns a share in the current encoder, or empty. The share keeps the object alive after
// CleanupEncoder, but its FFmpeg contexts are gone by then.
std::shared_ptr<FFmpegEncoder> FFmpegEncoder::GetEncoderInstance()
{
    const std::lock_guard lock(encoderMutex);
    return encoderInstance;
}

bool FFmpegEncoder::IsEncoderInstantiated()
{
    const std::lock_guard lock(encoderMutex);
    return encoderInstance != nullptr;
}

// The value depends on the process-wide instance, not just on this object: a caller that still
// holds the encoder after CleanupEncoder gets 0. GetWidth and GetHeight work the same way.
uint32_t FFmpegEncoder::GetFrameCount()
{
    const std::lock_guard lock(encoderMutex);
    return encoderInstance ? frameCount : 0;
}

uint32_t FFmpegEncoder::GetWidth()
{
    const std::lock_guard lock(encoderMutex);
    return encoderInstance ? width : 0;
}

uint32_t FFmpegEncoder::GetHeight()
{
    const std::lock_guard lock(encoderMutex);
    return encoderInstance ? height : 0;
}

// The pixel format getters report AV_PIX_FMT_NONE until CreateEncoder has succeeded. The output
// and hardware formats also need the codec context, so they fall back to NONE again after cleanup.
AVPixelFormat FFmpegEncoder::GetInPixelFormat() const
{
    return isPrepared ? inPixelFormat : AV_PIX_FMT_NONE;
}

AVPixelFormat FFmpegEncoder::GetOutPixelFormat() const
{
    return isPrepared && codecContext != nullptr ? outPixelFormat : AV_PIX_FMT_NONE;
}

AVPixelFormat FFmpegEncoder::GetHWPixelFormat() const
{
    return isPrepared && codecContext != nullptr ? hwPixelFormat : AV_PIX_FMT_NONE;
}

bool FFmpegEncoder::GetSampleAspectRatio(AVRational& out) const
{
    out = sampleAspectRatio;
    return true;
}

bool FFmpegEncoder::GetTimeBase(AVRational& out) const
{
    out = timeBase;
    return true;
}

// Replaces the queue depth and the 100 ms sleep that EncodeAVFrame uses, so a test can play
// through a full queue without waiting. An empty function restores the real one.
void FFmpegEncoder::SetQueueSeamForTest(std::function<uint32_t()> depth, std::function<void()> sleep100ms)
{
    const std::lock_guard lock(seamMutex);
    depthSeam = std::move(depth);
    sleepSeam = std::move(sleep100ms);
}

// Any value but NONE makes CreateEncoder skip the real device and lets PrepareAttempt fail at the
// chosen step, which exercises the software retry on a machine without the hardware.
void FFmpegEncoder::SetHardwareFaultForTest(HW_TEST_FAULT fault)
{
    hardwareFault.store(fault);
}

void FFmpegEncoder::SetClockForTest(KxDurations::ClockFunction clock)
{
    durationsClock.store(clock);
}

KxDurations::ClockFunction FFmpegEncoder::GetClock()
{
    return durationsClock.load();
}

// ---------------------------------------------------------------------------------------------
// Probes and the hardware pool

bool FFmpegEncoder::IsVAAPIAvailable()
{
    // Checks just that the encoder is built in, without opening a device. If the device turns out
    // to be missing, CreateEncoder falls back to software.
    return Probe("static bool KX_FFMPEG::FFmpegEncoder::IsVAAPIAvailable()", TVK_VIDEO::H264_VAAPI_ENCODER, false,
        AV_HWDEVICE_TYPE_VAAPI, nullptr);
}

bool FFmpegEncoder::IsQSVAvailable()
{
    return Probe("static bool KX_FFMPEG::FFmpegEncoder::IsQSVAvailable()", TVK_VIDEO::H264_QSV_ENCODER, true,
        AV_HWDEVICE_TYPE_QSV, TVK_VIDEO::QSV_DEVICE_SELECTOR);
}

bool FFmpegEncoder::IsNVIDIAAvailable()
{
    return Probe("static bool KX_FFMPEG::FFmpegEncoder::IsNVIDIAAvailable()", TVK_VIDEO::H264_NVENC_ENCODER, true,
        AV_HWDEVICE_TYPE_CUDA, nullptr);
}

bool FFmpegEncoder::IsAMFAvailable()
{
    return Probe("static bool KX_FFMPEG::FFmpegEncoder::IsAMFAvailable()", TVK_VIDEO::H264_AMF_ENCODER, true,
        AV_HWDEVICE_TYPE_DXVA2, TVK_VIDEO::AMF_DEVICE_SELECTOR);
}

// Number of surfaces to allocate up front: the smaller the picture, the larger the pool. 256x256
// is 65536 pixels and gets 1000, 640x480 is 307200 and gets 500, 1920x1080 is 2073600 and gets
// 250. D3D11 gets 0, which asks for no fixed number in advance.
int FFmpegEncoder::HWPoolSize(AVPixelFormat hwFormat, int poolWidth, int poolHeight)
{
    if (hwFormat == AV_PIX_FMT_D3D11)
        return 0;
    // Widened before the multiplication, because the product of two large int sizes could
    // overflow.
    const int64_t area = static_cast<int64_t>(poolWidth) * poolHeight;
    if (area <= 65536)
        return 1000;
    if (area <= 409920)
        return 500;
    return 250;
}

// Builds the pool of hardware surfaces that CreateHWAVFrame later draws from and attaches it to
// the codec context. The context's pix_fmt, width and height must be set beforehand, since the
// pool copies them, and it must run before avcodec_open2. Returns a negative value on failure.
int FFmpegEncoder::PrepareHWDeviceContext(AVCodecContext* codecContext, AVBufferRef* hwDevice, AVPixelFormat swFormat)
{
    LogLine(LOG_DEBUG, "%s: HW Input Frames using Software AV Pixel Format[%s].", kPoolSignature,
        TVK_VIDEO::AVPixelFormatToString(swFormat));
    if (swFormat != AV_PIX_FMT_YUV420P && swFormat != AV_PIX_FMT_NV12) {
        LogLine(LOG_ERROR, "%s: Unsupported AVPixelFormat[%s] for software input frame.", kPoolSignature,
            TVK_VIDEO::AVPixelFormatToString(swFormat));
        return -1;
    }
    // A null device or context ends in the same error as a failed allocation. The simulated POOL
    // fault relies on this, as no device is opened under a test fault.
    AVBufferRef* framesRef = hwDevice != nullptr && codecContext != nullptr ? av_hwframe_ctx_alloc(hwDevice) : nullptr;
    if (framesRef == nullptr) {
        LogLine(LOG_ERROR, "%s: av_hwframe_ctx_alloc() failed to create FFmpeg HW frame context.", kPoolSignature);
        return -1;
    }
    auto* frames = reinterpret_cast<AVHWFramesContext*>(framesRef->data);
    frames->format = codecContext->pix_fmt;
    frames->sw_format = swFormat;
    frames->width = codecContext->width;
    frames->height = codecContext->height;
    frames->initial_pool_size = HWPoolSize(codecContext->pix_fmt, codecContext->width, codecContext->height);
    const int result = av_hwframe_ctx_init(framesRef);
    if (result < 0) {
        LogLine(LOG_ERROR, "%s: av_hwframe_ctx_init() failed to initialize FFmpeg HW frame context.", kPoolSignature);
        av_buffer_unref(&framesRef);
        return result;
    }
    // The codec context receives a reference of its own, which avcodec_free_context releases. The
    // local reference is dropped on both paths below.
    codecContext->hw_frames_ctx = av_buffer_ref(framesRef);
    if (codecContext->hw_frames_ctx == nullptr) {
        LogLine(LOG_ERROR, "%s: hw_frames_ctx is nullptr after av_buffer_ref().", kPoolSignature);
        av_buffer_unref(&framesRef);
        return AVERROR(ENOMEM);
    }
    LogLine(LOG_DEBUG, "%s: Successful Initialization HWContext().", kPoolSignature);
    av_buffer_unref(&framesRef);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Creation

FFmpegEncoder::Attempt FFmpegEncoder::PrepareAttempt(const std::shared_ptr<FFmpegEncoder>& encoder,
    const std::string& fileName, bool hardware, AVPixelFormat hwFormat, AVPixelFormat outFormat,
    const std::string& codecName, uint32_t crf, const std::string& preset)
{
    FFmpegEncoder& e = *encoder;
    const char* name = codecName.c_str();
    const std::string crfText = std::to_string(crf);
    const HW_TEST_FAULT fault = hardware ? hardwareFault.load() : HW_TEST_FAULT::NONE;
    // A hardware failure in the encoder's own set-up is retried in software; file failures are not.
    const Attempt encoderFailure = hardware ? Attempt::RETRY_SOFTWARE : Attempt::FAILED;

    // The container format is derived from the file name. The pointers go straight into the
    // encoder, so whatever a failed attempt has created can be released by FreeFFmpegObjects.
    int result = avformat_alloc_output_context2(&e.formatContext, nullptr, nullptr, fileName.c_str());
    if (result < 0 || e.formatContext == nullptr) {
        FFmpegStatus::LogFFmpegError(result);
        LogLine(LOG_ERROR, "%s: Unable to create AVFormatContext for AVCodec[%s].", kCreateTag, name);
        return Attempt::FAILED;
    }
    e.videoStream = avformat_new_stream(e.formatContext, nullptr);
    if (e.videoStream == nullptr) {
        LogLine(LOG_ERROR, "%s: Unable to create AVStream* for %s using AVCodec[%s].", kCreateTag, fileName.c_str(),
            name);
        return Attempt::FAILED;
    }
    // Under a test fault no device exists, so the attempt carries on with the software encoder's
    // settings until the step that is made to fail.
    const bool realHardware = hardware && fault == HW_TEST_FAULT::NONE;
    e.codec = realHardware ? avcodec_find_encoder_by_name(name) : avcodec_find_encoder(AV_CODEC_ID_H264);
    if (e.codec == nullptr) {
        LogLine(LOG_ERROR, "%s: Unable to find FFmpeg encoder codec[%s].", kCreateTag, name);
        return encoderFailure;
    }
    e.codecContext = avcodec_alloc_context3(e.codec);
    if (e.codecContext == nullptr) {
        LogLine(LOG_ERROR, "%s: Unable to find FFmpeg encoder codec[%s] context data.", kCreateTag, name);
        return encoderFailure;
    }
    AVCodecContext* c = e.codecContext;
    c->width = static_cast<int>(e.width);
    c->height = static_cast<int>(e.height);
    c->sample_aspect_ratio = AVRational{1, 1};
    c->time_base = e.timeBase;
    c->gop_size = static_cast<int>(e.gopSize);
    const std::string encoderName = realHardware ? codecName : std::string();
    if (!realHardware) {
        c->pix_fmt = hardware ? AV_PIX_FMT_YUV420P : outFormat;
        // Threads chosen by the encoder, as the ffmpeg command line does.
        c->thread_count = 0;
    } else if (encoderName == TVK_VIDEO::H264_VAAPI_ENCODER) {
        c->pix_fmt = AV_PIX_FMT_VAAPI;
    } else if (encoderName == TVK_VIDEO::H264_QSV_ENCODER) {
        // The settings differ per encoder. This one takes its quality from global_quality and a
        // GOP of 15 instead of the caller's value; the VAAPI and NVENC encoders get the crf value
        // as their qp option further down.
        c->pix_fmt = AV_PIX_FMT_QSV;
        c->gop_size = 15;
        c->global_quality = static_cast<int>(crf);
    } else if (encoderName == TVK_VIDEO::H264_NVENC_ENCODER) {
        c->pix_fmt = AV_PIX_FMT_CUDA;
    } else {
        c->pix_fmt = AV_PIX_FMT_D3D11;
        c->gop_size = 15;
        c->global_quality = static_cast<int>(crf);
    }
    if (!hardware) {
        LogLine(LOG_DEBUG, "%s: AVCodec[%s] h264.preset[%s] h.264.crf[%s].", kCreateTag, name, preset.c_str(),
            crfText.c_str());
    } else {
        int pool = 0;
        // For the faults OPEN and GRAPH the pool is skipped and counts as successful, so that the
        // attempt reaches the later step that is meant to fail.
        if (fault == HW_TEST_FAULT::NONE || fault == HW_TEST_FAULT::POOL)
            pool = PrepareHWDeviceContext(c, hwDeviceContext, AV_PIX_FMT_NV12);
        if (pool < 0) {
            LogLine(LOG_ERROR, "%s: AVCodec[%s] PrepareHWDeviceContext() FAILED! ffmpegError[%d]", kCreateTag, name,
                pool);
            return Attempt::RETRY_SOFTWARE;
        }
        LogLine(LOG_NOTICE, "%s: AVCodec[%s] PrepareHWDeviceContext() SUCCESS.", kCreateTag, name);
    }
    // Private options have to be set before avcodec_open2, which reads them. The two software
    // options are text, which is why crf was turned into a string.
    if (!realHardware) {
        av_opt_set(c->priv_data, "preset", preset.c_str(), 0);
        av_opt_set(c->priv_data, "crf", crfText.c_str(), 0);
    } else if (encoderName == TVK_VIDEO::H264_VAAPI_ENCODER || encoderName == TVK_VIDEO::H264_NVENC_ENCODER) {
        av_opt_set(c->priv_data, "qp", crfText.c_str(), 0);
    } else if (encoderName == TVK_VIDEO::H264_AMF_ENCODER) {
        av_opt_set(c->priv_data, "qp", crfText.c_str(), 0);
        av_opt_set(c->priv_data, "log_to_debug", "1", 0);
        av_opt_set(c->priv_data, "quality", "quality", 0);
        av_opt_set(c->priv_data, "rc", "cqp", 0);
        av_opt_set(c->priv_data, "coder", "cabac", 0);
        av_opt_set(c->priv_data, "profile", "high", 0);
    }
    // Containers with this flag, MP4 among them, keep the H.264 parameter sets in the file header
    // instead of in the stream. The flag must be set before the encoder is opened, because opening
    // produces that data.
    if ((e.formatContext->oformat->flags & AVFMT_GLOBALHEADER) != 0)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = fault == HW_TEST_FAULT::OPEN ? AVERROR(ENOSYS) : avcodec_open2(c, e.codec, nullptr);
    if (result < 0) {
        FFmpegStatus::LogFFmpegError(result);
        LogLine(LOG_ERROR, "%s: Unable to open AVCodec[%s] the call avcodec_open2() FAILED!", kCreateTag, name);
        return encoderFailure;
    }
    // Has to follow avcodec_open2, as the codec's extra data is not there before, and precede the
    // header, which stores these parameters.
    result = avcodec_parameters_from_context(e.videoStream->codecpar, c);
    if (result < 0) {
        FFmpegStatus::LogFFmpegError(result);
        LogLine(LOG_ERROR, "%s: AVCodec[%s] avcodec_parameters_from_context() FAILED!", kCreateTag, name);
        return Attempt::FAILED;
    }
    // A wish to the muxer, which may choose another base in avformat_write_header. That is why
    // packets are rescaled to the stream's value when they are written.
    e.videoStream->time_base = c->time_base;
    if ((e.formatContext->oformat->flags & AVFMT_NOFILE) == 0) {
        // Opening for writing empties an existing file. After a hardware attempt that failed late,
        // the software attempt opens the same file again and starts from nothing.
        result = avio_open(&e.formatContext->pb, fileName.c_str(), AVIO_FLAG_WRITE);
        if (result < 0) {
            FFmpegStatus::LogFFmpegError(result);
            PublishFileError(result);
            LogLine(LOG_ERROR, "%s: AVCodec[%s] Unable to avio_open() the video %s.", kCreateTag, name,
                fileName.c_str());
            return Attempt::FAILED;
        }
    }
    result = avformat_write_header(e.formatContext, nullptr);
    if (result < 0) {
        FFmpegStatus::LogFFmpegError(result);
        PublishFileError(result);
        LogLine(LOG_ERROR, "%s: AVCodec[%s] Unable to avformat_write_header() the video %s.", kCreateTag, name,
            fileName.c_str());
        return Attempt::FAILED;
    }
    // From here on the file needs a trailer to be playable. FinishFileAfterWriter tests this flag,
    // because a trailer without a header is not allowed.
    e.headerWritten = true;
    e.filters = std::make_shared<FFmpegFilters>();
    // Hardware frames are uploaded from NV12, the software format the pool was created with, so
    // the filter graph has to deliver exactly that. In software the graph delivers the encoder's
    // own format. It is built even when input and output match and EncodeAVFrame goes round it.
    const AVPixelFormat graphOut = hardware ? AV_PIX_FMT_NV12 : outFormat;
    const bool graphReady = fault != HW_TEST_FAULT::GRAPH
        && e.filters->InitializeFilters(e.sampleAspectRatio, e.timeBase, e.width, e.height, e.inPixelFormat, graphOut);
    if (!graphReady) {
        const std::string in = TVK_VIDEO::AVPixelFormatToString(e.inPixelFormat);
        const std::string out = TVK_VIDEO::AVPixelFormatToString(outFormat);
        LogLine(LOG_ERROR, "%s: AVCodec[%s] Unable to initialize FFmpegFilters for In[%s] and Out[%s].", kCreateTag,
            name, in.c_str(), out.c_str());
        // In hardware mode this leads to a retry although the header is already written; the
        // caller closes the file and the next attempt writes it anew.
        return encoderFailure;
    }
    (void)hwFormat;
    return Attempt::PREPARED;
}

// Releases what PrepareAttempt created, however far it got, and can be called again because the
// pointers are reset. The writer thread must have been joined, since it uses the same contexts
// without a lock. The process-wide device reference is left to the caller.
void FFmpegEncoder::FreeFFmpegObjects()
{
    filters.reset();
    if (codecContext != nullptr)
        avcodec_free_context(&codecContext);
    if (formatContext != nullptr) {
        // Formats flagged AVFMT_NOFILE open no file through pb. For the others the file must be
        // closed before the context that holds pb is freed; a pb that was never opened is null,
        // which avio_closep accepts.
        if ((formatContext->oformat->flags & AVFMT_NOFILE) == 0)
            avio_closep(&formatContext->pb);
        avformat_free_context(formatContext);
        formatContext = nullptr;
    }
    // The stream belonged to the format context and was freed with it.
    videoStream = nullptr;
    headerWritten = false;
}

// Creates the one encoder of the process, tries hardware first when a known format is asked for,
// and starts the writer. The result is empty when another file is in progress or the container
// type is not MP4. When the set-up fails it is usually an encoder with isPrepared false, which
// still blocks the next file until CleanupEncoder is called, so a non-empty result does not mean
// success.
std::shared_ptr<FFmpegEncoder> FFmpegEncoder::CreateEncoder(CONTAINER_TYPE containerType, const std::string& fileName,
    AVPixelFormat hwPixelFormat, AVPixelFormat inPixelFormat, AVPixelFormat outPixelFormat, uint32_t frameRate,
    uint32_t frameCount, uint32_t width, uint32_t height, uint32_t crf, const std::string& preset, uint32_t gopSize)
{
    std::string codecName = kSoftwareCodecName;
    bool prepared = false;
    std::shared_ptr<FFmpegEncoder> result;
    // FFmpeg's own lines (the device probes' among them) reach the log, never the terminal
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(&FFmpegContainer::FFmpegLogCallback);
    try {
        // Held until the try block ends, so creation, cleanup and instance queries exclude one
        // another. PrepareAttempt runs under it and must not lock it again.
        std::unique_lock lock(encoderMutex);
        if (encoderInstance || frameWriterThreadInstance) {
            // One MP4 at a time: the running encoder, its queue and its thread stay untouched.
            LogLine(LOG_ERROR, "%s: another MP4 is being encoded", kCreateTag);
            LogLine(LOG_DEBUG, "%s: exitPrepareEncoder: AVCodec[%s] isPrepared[%s].", kCreateTag, codecName.c_str(),
                "F");
            return {};
        }
        {
            // No writer runs: what the last file's run published is over.
            const std::lock_guard statusLock(frameWriterStatusMutex);
            frameWriterStatus = FrameWriterStatus{};
        }
        bool allowHardware = true;
        // Runs at most twice: once with hardware allowed and, after RETRY_SOFTWARE, once more
        // without. The second pass cannot ask for another retry, because PrepareAttempt returns
        // that value in hardware mode only.
        for (;;) {
            codecName = kSoftwareCodecName;
            if (containerType != CONTAINER_MP4) {
                LogLine(LOG_ERROR, "%s: The videoType provided: %d is not supported.", kCreateTag,
                    static_cast<int>(containerType));
                break;
            }
            encoderInstance = std::make_shared<FFmpegEncoder>();
            std::shared_ptr<FFmpegEncoder> encoder = encoderInstance;
            // 0 is raised to 1, which makes every frame a key frame and keeps the modulo in
            // ForceKeyFrame defined.
            encoder->gopSize = gopSize == 0 ? 1 : gopSize;
            hwDeviceContext = nullptr;
            AVPixelFormat hw = hwPixelFormat;
            AVPixelFormat out = outPixelFormat;
            bool hardware = false;
            const HardwareEncoder* entry = allowHardware ? FindHardwareEncoder(hw) : nullptr;
            if (entry != nullptr) {
                codecName = entry->name;
                // Under a test fault this counts as success with hwDeviceContext left null, so the
                // hardware path is entered without a device.
                const int created = hardwareFault.load() != HW_TEST_FAULT::NONE
                    ? 0
                    : av_hwdevice_ctx_create(&hwDeviceContext, entry->deviceType, entry->device, nullptr, 0);
                if (created != 0) {
                    // a machine without the device: expected, the software encoder takes over
                    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
                    av_strerror(created, reason, sizeof reason);
                    LogLine(LOG_DEBUG, "%s: No %s device (%s): the software encoder is used.", kCreateTag,
                        codecName.c_str(), reason);
                    hw = AV_PIX_FMT_NONE;
                } else {
                    hardware = true;
                }
                LogLine(LOG_DEBUG, "%s: av_hwdevice_ctx_create(%s) ffmpegError[%d] isHWAccelerated[%s].", kCreateTag,
                    codecName.c_str(), created, Flag(hardware));
                if (!hardware) {
                    codecName = kSoftwareCodecName;
                    // The caller's output format was meant for the hardware encoder, so it is
                    // replaced by one the software encoder takes. If the input is already YUV420P,
                    // the frames then pass without conversion.
                    out = AV_PIX_FMT_YUV420P;
                }
            } else if (!allowHardware) {
                // Second pass: the hardware request is forgotten, so the getters report the
                // software set-up that is really used.
                hw = AV_PIX_FMT_NONE;
                out = AV_PIX_FMT_YUV420P;
            }
            // libx264 and the hardware pools take even sizes only: the last column or row of an
            // odd-sized picture is left out (the planes keep their strides, nothing is copied).
            const uint32_t evenWidth = width & ~1u;
            const uint32_t evenHeight = height & ~1u;
            if (evenWidth != width || evenHeight != height)
                LogLine(LOG_WARNING, "%s: Odd picture size %ux%u is encoded as %ux%u.", kCreateTag, width, height,
                    evenWidth, evenHeight);
            encoder->hwPixelFormat = hw;
            encoder->inPixelFormat = inPixelFormat;
            encoder->outPixelFormat = out;
            encoder->hardwareMode = hardware;
            encoder->sampleAspectRatio = AVRational{1, 1};
            // One tick is one frame: at 30 frames per second the base is 1/30 and frame 60 lies at
            // 2 s. A rate of 0 would give an invalid fraction and is replaced by 25.
            encoder->timeBase = AVRational{1, static_cast<int>(frameRate == 0 ? 25 : frameRate)};
            encoder->width = evenWidth;
            encoder->height = evenHeight;
            encoder->frameCount = frameCount;
            const Attempt attempt
                = PrepareAttempt(encoder, fileName, hardware, hw, out, codecName, crf, preset);
            if (attempt == Attempt::RETRY_SOFTWARE) {
                // The codec context goes first, then the device reference, then the encoder
                // object, so the next pass starts with nothing left over. The file is closed here
                // as well.
                encoder->FreeFFmpegObjects();
                if (hwDeviceContext != nullptr)
                    av_buffer_unref(&hwDeviceContext);
                encoderInstance.reset();
                LogLine(LOG_DEBUG, "%s: Attempting to reset SW Encoder.", kCreateTag);
                allowHardware = false;
                continue;
            }
            // Leaves encoderInstance in place with the error status published, so the caller can
            // still ask for the cause. The partly built objects are freed by CleanupEncoder.
            if (attempt == Attempt::FAILED)
                break;
            // The queue and both views exist before the thread starts, because the run loads the
            // queue pointer once and frames may arrive as soon as this method returns.
            framesToWrite = std::make_unique<FFmpegFrameQueue>();
            queueView.store(framesToWrite.get());
            frameWriterThreadInstance = std::make_unique<FrameWriterThread>();
            writerView.store(frameWriterThreadInstance.get());
            {
                // A poll between now and the run's first publication must not see the last file's status.
                const std::lock_guard statusLock(frameWriterStatusMutex);
                frameWriterStatus = FrameWriterStatus{};
            }
            // Cleared before the start; done afterwards, it could overwrite the true that a very
            // short run has already set in FinishRun.
            writerRunEnded.store(false);
            frameWriterThreadInstance->Prepare(encoder);
            // Tells FinishFileAfterWriter that the published status belongs to a writer run of
            // this file.
            encoder->writerStarted = true;
            frameWriterThreadInstance->start();
            encoder->lifetimeDurations = std::make_shared<KxDurations>(GetClock());
            prepared = true;
            break;
        }
        // Set under encoderMutex and after the last step, so the pixel format getters do not
        // report values of a half-built encoder.
        if (encoderInstance)
            encoderInstance->isPrepared = prepared;
        result = encoderInstance;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing encoder.", kCreateSignature, e.what());
        // The lock taken inside the try block was released when the exception left it, so locking
        // again here does not deadlock.
        const std::lock_guard lock(encoderMutex);
        result = encoderInstance;
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught while preparing encoder.", kCreateSignature);
        const std::lock_guard lock(encoderMutex);
        result = encoderInstance;
    }
    LogLine(LOG_DEBUG, "%s: exitPrepareEncoder: AVCodec[%s] isPrepared[%s].", kCreateTag, codecName.c_str(),
        Flag(prepared));
    return result;
}

// ---------------------------------------------------------------------------------------------
// Frames

void FFmpegEncoder::ForceKeyFrame(AVFrame* frame) const
{
    if (gopSize != 0 && framesRead > 0 && static_cast<uint32_t>(framesRead) % gopSize == 0)
        frame->pict_type = AV_PICTURE_TYPE_I;
}

// Holds the producer back while the writer is behind. Below 80 frames it returns at once without
// sleeping; otherwise it sleeps and looks again until the depth is 60 or less. lastDepth is the
// last value seen, for the caller's message.
int FFmpegEncoder::WaitForQueueRoom(const std::function<uint32_t()>& depth, const std::function<void()>& sleep100ms,
    uint32_t& lastDepth)
{
    lastDepth = depth();
    if (lastDepth < kQueueHigh)
        return 0;
    for (int step = 1; step <= kQueueSteps; ++step) {
        sleep100ms();
        lastDepth = depth();
        // The last poll is more lenient than the others. A depth of 70 keeps the first 40 polls
        // waiting but passes the 41st, since it is below 80; 80 or more at that point gives
        // kQueueFull.
        if (step < kQueueSteps ? lastDepth <= kQueueLow : lastDepth < kQueueHigh)
            return 0;
    }
    return kQueueFull;
}

// Brings one picture into the encoder's format and queues it. Hardware: NV12 input is uploaded
// directly, other formats go through the filter graph first. Software: matching formats pass as
// they are, others are filtered. When *frame comes back null the encoder has taken the frame;
// otherwise the caller still has to free it. The call may block for about 4 s when the queue is
// full.
int FFmpegEncoder::EncodeAVFrame(AVFrame** frame)
{
    int err = 0;
    try {
        // Creating the timer starts its first lap; later calls open a new lap in the same timer,
        // so the statistics cover the whole file.
        if (!encodeDurations)
            encodeDurations = std::make_unique<KxDurations>(GetClock());
        else
            encodeDurations->Start();
        if (frame == nullptr || *frame == nullptr)
            return AVERROR(EINVAL);
        // Counts frames handed in, including those that fail further down, so the key frame
        // positions follow the input.
        ++framesRead;
        AVFrame* outFrame = nullptr;
        if (hardwareMode) {
            if (inPixelFormat == AV_PIX_FMT_NV12) {
                outFrame = CreateHWAVFrame(*frame, err);
            } else {
                AVFrame* filtered = CreateFilteredAVFrame(*frame, err);
                if (filtered == nullptr) {
                    LogLine(LOG_ERROR,
                        "%s: Unable to generate an NV12 frame for CreateHWAVFrame() input AVPixFormat was [%d]!",
                        kEncodeSignature, static_cast<int>(inPixelFormat));
                    return err;
                }
                outFrame = CreateHWAVFrame(filtered, err);
                // The NV12 frame was just the source of the upload, and the pixels now live on the
                // hardware surface, so it is freed here whether or not the upload worked.
                av_frame_free(&filtered);
            }
        } else if (inPixelFormat == outPixelFormat) {
            // The frame is handed over rather than copied. Clearing the caller's pointer keeps it
            // from being freed twice.
            outFrame = *frame;
            *frame = nullptr;
            ForceKeyFrame(outFrame);
        } else {
            outFrame = CreateFilteredAVFrame(*frame, err);
        }
        if (outFrame == nullptr)
            return err;
        if (writerView.load() == nullptr) {
            LogLine(LOG_ERROR, "%s: No frameWriterThreadInstance!", kEncodeSignature);
            // No wrapper owns the frame yet, so it is freed by hand.
            av_frame_free(&outFrame);
            return AVERROR(EINVAL);
        }
        // From here on the wrapper owns outFrame, so the returns below need no av_frame_free: a
        // frame that cannot be queued is freed with its wrapper.
        std::shared_ptr<FFmpegEncoderFrame> wrapper = FFmpegEncoderFrame::CreateFFmpegEncoderFrame(outFrame);
        if (!wrapper) {
            LogLine(LOG_ERROR, "%s: Unable to create filteredEncoderFrame.", kEncodeSignature);
            return AVERROR(ENOMEM);
        }
        std::function<uint32_t()> depth;
        std::function<void()> sleep;
        {
            // Copied under the lock and called outside it, so a wait of several seconds does not
            // block SetQueueSeamForTest.
            const std::lock_guard lock(seamMutex);
            depth = depthSeam;
            sleep = sleepSeam;
        }
        if (!depth)
            depth = [] {
                // Loads the view on each poll rather than once, and reports 0 when there is no
                // queue, which ends the wait.
                FFmpegFrameQueue* queue = queueView.load();
                return queue != nullptr ? queue->GetQueueDepth() : 0u;
            };
        if (!sleep)
            sleep = Sleep100ms;
        uint32_t lastDepth = 0;
        if (WaitForQueueRoom(depth, sleep, lastDepth) != 0) {
            LogLine(LOG_ERROR,
                "%s: Unable to reduce the frame queue for ffmpeg encoder.  The framesToWrite[%d] buffer queue is full "
                "and cannot accomodate this frame!",
                kEncodeSignature, lastDepth);
            return kQueueFull;
        }
        FFmpegFrameQueue* queue = queueView.load();
        if (queue == nullptr || !queue->AddFrameToQueue(wrapper)) {
            // The writer thread no longer takes frames (it failed or ended): the frame is lost,
            // and the caller learns it now rather than from a later poll.
            FrameWriterStatus status;
            GetFrameWriterStatus(status);
            return status.ffmpegError != 0 ? status.ffmpegError : AVERROR(EINVAL);
        }
        encodeDurations->Stop();
        return err;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught.", kEncodeSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kEncodeSignature);
    }
    return err;
}

// Converts one frame through the filter graph and returns a new frame that the caller owns, or
// null with the cause in ffmpegError. It locks encoderMutex briefly through IsEncoderInstantiated,
// so it must not be called with that mutex held.
AVFrame* FFmpegEncoder::CreateFilteredAVFrame(AVFrame* sourceFrame, int& ffmpegError)
{
    AVFrame* out = nullptr;
    try {
        ffmpegError = 0;
        if (sourceFrame == nullptr) {
            ffmpegError = AVERROR(EINVAL);
            LogLine(LOG_ERROR, "%s: sourceFrame was nullptr!", kFilterTag);
            return nullptr;
        }
        if (!IsEncoderInstantiated()) {
            ffmpegError = AVERROR(EINVAL);
            LogLine(LOG_ERROR, "%s: The encoder is not prepared properly.", kFilterTag);
            return nullptr;
        }
        if (!filters || !filters->IsInitialized()) {
            ffmpegError = AVERROR(EINVAL);
            LogLine(LOG_ERROR, "%s: The encoder's ffmpeg filter is not prepared.", kFilterTag);
            return nullptr;
        }
        const std::string pre = std::string(kFilterTag) + "Pre-Filter Frame 1";
        // Just the first frame is logged in detail; the frames after it have the same layout, and
        // logging them would flood the log.
        if (framesRead == 1)
            FFmpegContainer::LogAVFrameInfo(sourceFrame, pre.c_str(), false);
        // With flags 0 the graph takes over the references of a reference-counted source and
        // resets that frame, so its contents must not be used after this call. The frame struct
        // itself still belongs to the caller.
        ffmpegError = av_buffersrc_add_frame_flags(filters->GetBufferSourceContext(), sourceFrame, 0);
        if (ffmpegError < 0) {
            LogLine(LOG_ERROR, "%s: av_buffersrc_add_frame_flags FAILED.", kFilterTag);
            return nullptr;
        }
        out = av_frame_alloc();
        if (out == nullptr) {
            ffmpegError = AVERROR(ENOMEM);
            LogLine(LOG_ERROR, "%s: av_frame_alloc() FAILED.", kFilterTag);
            return nullptr;
        }
        ffmpegError = av_buffersink_get_frame(filters->GetBufferSinkContext(), out);
        if (ffmpegError == AVERROR(EAGAIN) || ffmpegError == AVERROR_EOF)
            ffmpegError = 0;
        if (ffmpegError < 0) {
            FFmpegStatus::LogFFmpegError(ffmpegError);
            LogLine(LOG_ERROR, "%s: av_buffer_sink_get_frame() returned unexpeced ffmpeg_result[%d].", kFilterTag,
                ffmpegError);
            // A failed conversion hands back nothing: the frame is freed here.
            av_frame_free(&out);
            return nullptr;
        }
        const std::string post = std::string(kFilterTag) + "Post-Filter Frame 1";
        if (framesRead == 1)
            FFmpegContainer::LogAVFrameInfo(out, post.c_str(), false);
        ForceKeyFrame(out);
        return out;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught creating filtered AVFrame.", kFilterTag, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught creating filtered AVFrame.", kFilterTag);
    }
    av_frame_free(&out);
    return nullptr;
}

// Copies a picture from main memory to a surface of the pool and returns that surface as a new
// frame owned by the caller. The source is left to the caller. Its format must be NV12, which the
// pool was set up with.
AVFrame* FFmpegEncoder::CreateHWAVFrame(AVFrame* sourceFrame, int& ffmpegError)
{
    AVFrame* hwFrame = nullptr;
    try {
        ffmpegError = 0;
        if (sourceFrame == nullptr) {
            LogLine(LOG_ERROR, "%s: sourceFrame was nullptr!", kUploadSignature);
            return nullptr;
        }
        if (!IsEncoderInstantiated()) {
            LogLine(LOG_ERROR, "%s: The encoder is not prepared properly.", kUploadSignature);
            return nullptr;
        }
        hwFrame = av_frame_alloc();
        if (hwFrame == nullptr) {
            ffmpegError = AVERROR(ENOMEM);
            LogLine(LOG_ERROR, "%s: av_frame_alloc() FAILED.", kUploadSignature);
            return nullptr;
        }
        // Borrows a surface from the pool attached to the codec context. It returns to the pool
        // when the last reference to the frame is released.
        ffmpegError = av_hwframe_get_buffer(codecContext->hw_frames_ctx, hwFrame, 0);
        if (ffmpegError < 0) {
            LogLine(LOG_ERROR, "%s: av_hwframe_get_buffer() FAILED.", kUploadSignature);
            FFmpegStatus::LogFFmpegError(ffmpegError);
            av_frame_free(&hwFrame);
            return nullptr;
        }
        if (hwFrame->hw_frames_ctx == nullptr) {
            ffmpegError = AVERROR(ENOMEM);
            LogLine(LOG_ERROR, "%s: hwFrame->hw_frames_ctx is nullptr!", kUploadSignature);
            av_frame_free(&hwFrame);
            return nullptr;
        }
        ffmpegError = av_hwframe_transfer_data(hwFrame, sourceFrame, 0);
        if (ffmpegError < 0) {
            LogLine(LOG_ERROR, "%s: Error while transferring sourceFrame to hw surface frame.", kUploadSignature);
            FFmpegStatus::LogFFmpegError(ffmpegError);
            av_frame_free(&hwFrame);
            return nullptr;
        }
        if (framesRead == 1)
            FFmpegContainer::LogAVFrameInfo(hwFrame, "FFMpegEncoder::CreateHWAVFrame Post Filter First Frame", false);
        // The transfer moves pixels and not the frame's properties, so the picture type,
        // timestamps and aspect ratio have to be set on the new frame. Without pts the encoder
        // would not know the frame's place in the video.
        ForceKeyFrame(hwFrame);
        hwFrame->pts = sourceFrame->pts;
        hwFrame->pkt_dts = sourceFrame->pkt_dts;
        hwFrame->sample_aspect_ratio = AVRational{1, 1};
        return hwFrame;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught creating HW AVFrame.", kUploadSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught creating HW AVFrame.", kUploadSignature);
    }
    av_frame_free(&hwFrame);
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// End of input, writer status, teardown

bool FFmpegEncoder::UpdateFrameWriterStatus()
{
    // Without a writer the members keep the last values copied, so they can still be read after
    // the thread is gone.
    if (writerView.load() == nullptr)
        return false;
    const std::lock_guard lock(frameWriterStatusMutex);
    framesEncoded = frameWriterStatus.framesEncoded;
    encodedEOF = frameWriterStatus.encodedEOF;
    ffmpegResult = frameWriterStatus.ffmpegError;
    wroteAVTrailer = frameWriterStatus.wroteAVTrailer;
    return true;
}

bool FFmpegEncoder::IsFrameWriterDone(bool& inError)
{
    // Refreshed before the lock below is taken, because UpdateFrameWriterStatus locks the same
    // non-recursive mutex. Other methods here keep the same order.
    UpdateFrameWriterStatus();
    const std::lock_guard lock(frameWriterStatusMutex);
    inError = ffmpegResult != 0;
    return wroteAVTrailer;
}

bool FFmpegEncoder::IsFrameWriterStopped()
{
    // True before a writer was started, after its run ended for whatever reason and after cleanup.
    // It says nothing about success; IsFrameWriterDone and the status tell that.
    return writerRunEnded.load();
}

// Queues the end-of-input marker and returns without waiting for the writer. True means that no
// writer error was known at that moment, not that the file is finished; callers have to poll for
// that.
bool FFmpegEncoder::SendFlushEncoderFrame()
{
    bool result = false;
    int32_t localResult = 0;
    try {
        if (!IsEncoderInstantiated()) {
            LogLine(LOG_DEBUG, "%s: Encoder was not prepared!!", kFlushTag);
        } else {
            std::shared_ptr<FFmpegEncoderFrame> frame = FFmpegEncoderFrame::CreateFlushEncoderFrame();
            if (!frame) {
                localResult = AVERROR(ENOMEM);
                LogLine(LOG_ERROR, "%s: Unable to create flushingEncoderFrame!", kFlushTag);
            } else {
                // The marker goes in without waiting for room, so it can be added to a full queue
                // as well.
                if (FFmpegFrameQueue* queue = queueView.load())
                    queue->AddFrameToQueue(frame);
                if (writerView.load() != nullptr) {
                    LogLine(LOG_DEBUG, "%s: Sent the Flush-Frame and polling final status from Frame Writer Thread!",
                        kFlushTag);
                    UpdateFrameWriterStatus();
                }
                const std::lock_guard lock(frameWriterStatusMutex);
                localResult = ffmpegResult;
                result = localResult == 0;
            }
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception caught [%s].", kFlushTag, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught.", kFlushTag);
    }
    FrameWriterStatus copy;
    {
        // Copies the values first and releases the lock, so that the mutex is not held while the
        // log line is written.
        const std::lock_guard lock(frameWriterStatusMutex);
        copy = FrameWriterStatus{framesEncoded, encodedEOF, ffmpegResult, wroteAVTrailer};
    }
    LogLine(LOG_DEBUG,
        "%s: {exit} encodedEOF[%d] framesRead[%d] framesEncoded[%d] frameCount[%d] wroteAVTrailer[%s] "
        "ffmpegResult[%d].",
        kFlushTag, copy.encodedEOF ? 1 : 0, framesRead, copy.framesEncoded, frameCount,
        copy.wroteAVTrailer ? "YES" : "FrameWriterThread still encoding", localResult);
    return result;
}

// Poll for progress. The isPrepared parameter hides the member of the same name and is true as
// soon as an encoder object exists. Without one the count is 0 and the other two flags are false.
uint32_t FFmpegEncoder::GetEncodedFrameCount(bool& isPrepared, bool& isComplete, bool& inError)
{
    isPrepared = IsEncoderInstantiated();
    isComplete = false;
    inError = false;
    if (!isPrepared)
        return 0;
    UpdateFrameWriterStatus();
    const std::lock_guard lock(frameWriterStatusMutex);
    inError = ffmpegResult != 0;
    isComplete = wroteAVTrailer;
    return framesEncoded;
}

void FFmpegEncoder::LogEncoderStatistics()
{
    LogLine(LOG_DEBUG, "%s framesRead[%d] width[%d] height[%d]", kEncoderTag, framesRead, width, height);
    if (lifetimeDurations) {
        const std::string label = std::string(kEncoderTag) + "[Lifetime of FFmpegEncoder]";
        lifetimeDurations->LogDurations(label.c_str());
    }
    if (encodeDurations)
        encodeDurations->LogDurations("[EncodeAVFrame Durations]");
}

// Rescues a file whose writer did not reach the trailer, for example because it was stopped before
// the flush frame. It works on the same contexts as the writer, so it must run after the join and
// before FreeFFmpegObjects. Frames still in the queue are not part of the rescue.
void FFmpegEncoder::FinishFileAfterWriter()
{
    if (formatContext == nullptr || !headerWritten)
        return;
    FrameWriterStatus status;
    // Without a writer run the published status may hold something else, so the default values are
    // used.
    if (writerStarted)
        GetFrameWriterStatus(status);
    if (status.wroteAVTrailer)
        return;
    // The writer ended (or never ran) before the trailer: drain what the encoder still holds unless
    // the writer failed, then write the trailer, so that the file stays playable.
    int drained = 0;
    if (status.ffmpegError == 0 && codecContext != nullptr && avcodec_is_open(codecContext)
        && avcodec_send_frame(codecContext, nullptr) >= 0) {
        // After an error the drain is skipped, since the codec or the file has already refused
        // work, and just the trailer is attempted. If the encoder was already flushed,
        // avcodec_send_frame returns an error and nothing is drained either.
        AVPacket* packet = av_packet_alloc();
        while (packet != nullptr && avcodec_receive_packet(codecContext, packet) == 0) {
            if (packet->duration == 0)
                packet->duration = 1;
            av_packet_rescale_ts(packet, codecContext->time_base, formatContext->streams[0]->time_base);
            const int written = av_interleaved_write_frame(formatContext, packet);
            av_packet_unref(packet);
            if (written != 0) {
                FFmpegStatus::LogFFmpegError(written);
                break;
            }
            ++drained;
        }
        av_packet_free(&packet);
    }
    const int trailer = av_write_trailer(formatContext);
    if (trailer < 0)
        FFmpegStatus::LogFFmpegError(trailer);
    LogLine(LOG_WARNING, "%s: The frame writer ended without the trailer; wrote %d more packets and the trailer[%d].",
        kEncoderTag, drained, trailer);
}

// Ends the current file and makes room for the next. Each step tests whether its object exists, so
// it can be called after a failed creation or when nothing was created. The order matters: stop
// and join the writer, finish the file, free the contexts, then drop the encoder.
void FFmpegEncoder::CleanupEncoder()
{
    const std::lock_guard lock(encoderMutex);
    KxDurations::LogSeparator();
    // Logged while the encoder's counters and timers still exist.
    if (encoderInstance) {
        if (encoderInstance->lifetimeDurations)
            encoderInstance->lifetimeDurations->Stop();
        encoderInstance->LogEncoderStatistics();
    }
    if (frameWriterThreadInstance) {
        const std::lock_guard statusLock(frameWriterStatusMutex);
    }
    KxDurations::LogSeparator();
    if (frameWriterThreadInstance) {
        // The run never takes encoderMutex, so joining while holding it cannot wait for itself.
        if (frameWriterThreadInstance->IsRunning())
            frameWriterThreadInstance->stop();
        // Needed for a run that already ended by itself too, as a finished thread still has to be
        // joined.
        frameWriterThreadInstance->join();
        // Cleared before the object is destroyed, so that EncodeAVFrame and AddFrameToQueue find
        // no writer instead of a dangling pointer. The reset below also releases the queue,
        // through the thread's destructor.
        writerView.store(nullptr);
        frameWriterThreadInstance.reset();
    }
    writerRunEnded.store(true);
    if (encoderInstance) {
        LogLine(LOG_DEBUG, "%s: %s.", kEncoderTag, "[Cleanup Starts]");
        encoderInstance->FinishFileAfterWriter();
        encoderInstance->FreeFFmpegObjects();
        // Released after the codec context, whose frame pool held references to the same device.
        if (hwDeviceContext != nullptr)
            av_buffer_unref(&hwDeviceContext);
        encoderInstance.reset();
    }
    // The thread's destructor has normally released the queue already. It is left over here when
    // creating the thread object failed after the queue was made.
    if (framesToWrite) {
        queueView.store(nullptr);
        framesToWrite.reset();
    }
}

} // namespace KX_FFMPEG
