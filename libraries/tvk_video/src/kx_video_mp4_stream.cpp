/*
 * Encodes frames to an MP4 file through a KX_FFMPEG::FFmpegContainer and tracks the outcome in the
 * status shared with the base stream. PrepareForWriting only records the plan. The first
 * AddVideoFrame that passes the checks then creates the container from that plan and the H.264
 * options, and later frames go to its EncodeFrame. AddPlaceholderFrame counts lost frames, and the
 * next AddVideoFrame hands that count to the container. Any status other than STREAM_READY makes
 * OkToWrite refuse further frames, so one failure ends the writing. CloseStream decides whether
 * the video is complete, releases the container and otherwise leaves a note beside the file.
 */
#include "kx_video_mp4_stream.h"

#include "ffmpeg/kx_ffmpeg_container.h"
#include "ffmpeg/kx_ffmpeg_encoder.h"
#include "kx_video.h"
#include "kx_video_log.h"

#include <exception>

extern "C" {
#include <libavutil/error.h>
}

namespace TVK_MP4 {

using namespace TVK_VIDEO;

namespace {

// These texts fill the first "%s" of the log lines, and some are also passed as the caller to
// OkToWrite and WriteNote. They are plain literals, so changing a method's parameters does not
// change what the log shows.
constexpr const char* kPrepareSignature = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::PrepareForWriting("
                                          "const string&, uint32_t, uint32_t, uint32_t, uint32_t)";
constexpr const char* kAddSignature
    = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::AddVideoFrame(std::shared_ptr<TVK_VIDEO::KxImage>)";
constexpr const char* kPlaceholderSignature
    = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::AddPlaceholderFrame()";
constexpr const char* kEditSignature = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::EditVideoFrame("
                                       "uint32_t, std::shared_ptr<TVK_VIDEO::KxImage>)";
constexpr const char* kCloseSignature = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::CloseStream()";
constexpr const char* kCompleteSignature
    = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::IsStreamWriterComplete()";
constexpr const char* kLastSignature = "virtual uint32_t TVK_MP4::KxVideoMP4Stream::GetLastFrameAdded()";
constexpr const char* kEncodedSignature = "virtual uint32_t TVK_MP4::KxVideoMP4Stream::GetFramesEncodedCount()";
constexpr const char* kOptionsSignature = "virtual TVK_VIDEO::STREAM_STATUS TVK_MP4::KxVideoMP4Stream::SetH264Options("
                                          "uint32_t, TVK_VIDEO::H264_SPEEDS, uint32_t)";
constexpr const char* kCRFSignature = "static uint32_t TVK_MP4::KxVideoMP4Stream::CalculateCRFOption(uint32_t)";
constexpr const char* kPresetSignature
    = "static uint32_t TVK_MP4::KxVideoMP4Stream::ValidatePresetOption(TVK_VIDEO::H264_SPEEDS)";
constexpr const char* kOkSignature = "bool TVK_MP4::KxVideoMP4Stream::OkToWrite(const char*, bool)";
constexpr const char* kContainerOkSignature = "bool TVK_MP4::KxVideoMP4Stream::FFmpegContainerOK()";

// The lost-frame counters of every MP4 writer.
std::mutex counterMutex;

} // namespace

// The options are reduced to their stored form here, so the getters give usable values before any
// frame arrives. presetNames is indexed directly by presetValue, which relies on its rows staying
// in the order 0 to 3 and on ValidatePresetOption returning nothing above 3.
KxVideoMP4Stream::KxVideoMP4Stream(uint32_t h264QualityPct, H264_SPEEDS h264Speed, uint32_t gop)
    : presetNames{{H264_SLOW, "slower"}, {H264_MEDIUM, "medium"}, {H264_FAST, "fast"}, {H264_VERY_FAST, "veryfast"}}
{
    // Quality 90 gives 43 - 27 = 16, and a lower CRF means better quality. Speeds 1 and 2
    // therefore take the software encoder from quality 90 upwards: 89 gives 43 - 26 = 17 and stays
    // off it. Speed 0 takes it at any quality, speed 3 at none.
    const uint32_t threshold = CalculateCRFOption(90);
    crf = CalculateCRFOption(h264QualityPct);
    presetValue = ValidatePresetOption(h264Speed);
    gopSize = ClampGopSize(gop);
    const uint32_t speed = static_cast<uint32_t>(h264Speed);
    useSoftwareEncoder = speed == 0 || ((speed == 1 || speed == 2) && crf <= threshold);
}

KxVideoMP4Stream::~KxVideoMP4Stream()
{
    LogStatus();
    std::shared_ptr<KX_FFMPEG::FFmpegContainer> container;
    {
        // The pointer is moved out under the lock and released after it, so the container's
        // shutdown does not run while containerMutex is held.
        const std::lock_guard lock(containerMutex);
        container = std::move(ffmpegContainer);
    }
    // The container's own destructor closes down a container that was not closed.
    container.reset();
}

// Maps a quality percentage linearly to an H.264 CRF, where a smaller number means less
// compression. Integer division truncates: 50 gives 43 - 15 = 28, 75 gives 43 - 22 = 21, 10 gives
// 40 and 100 gives 13. Below 10 the result jumps to 43; above 100 it stays at 13 and the log shows
// 100.
uint32_t KxVideoMP4Stream::CalculateCRFOption(uint32_t h264QualityPct)
{
    uint32_t shown = h264QualityPct;
    uint32_t value = 13;
    if (h264QualityPct > 100)
        shown = 100;
    else if (h264QualityPct < 10)
        value = 43;
    else
        value = 43 - (h264QualityPct * 30) / 100;
    LogLine(LOG_DEBUG, "%s: h264QualityPct[%d] crfCalculated[%d]", kCRFSignature, shown, value);
    return value;
}

// Keeps 0, 2 and 3 and turns everything else, including 1 itself, into 1. This bounds the index
// into presetNames.
uint32_t KxVideoMP4Stream::ValidatePresetOption(H264_SPEEDS h264Speed)
{
    const uint32_t speed = static_cast<uint32_t>(h264Speed);
    const uint32_t value = speed == 0 || speed == 2 || speed == 3 ? speed : 1;
    LogLine(LOG_DEBUG, "%s: h264Speed[%d] presetValueValidated[%d]", kPresetSignature, speed, value);
    return value;
}

uint32_t KxVideoMP4Stream::ClampGopSize(uint32_t gop)
{
    return gop == 0 ? 1 : (gop > 60 ? 60 : gop);
}

// Returns a shared copy taken under the lock. A caller can go on using the container while another
// thread closes the stream, because the copy keeps the object alive after the member is reset.
std::shared_ptr<KX_FFMPEG::FFmpegContainer> KxVideoMP4Stream::Container() const
{
    const std::lock_guard lock(containerMutex);
    return ffmpegContainer;
}

// Succeeds at most once per stream, since it needs STREAM_BUILT and leaves that status on both
// outcomes. No file is touched here; the path, rate, count and size wait for the first frame.
STREAM_STATUS KxVideoMP4Stream::PrepareForWriting(const std::string& path, uint32_t rate, uint32_t width,
    uint32_t height, uint32_t count)
{
    if (streamStatus.load() != STREAM_BUILT)
        return REQUEST_DENIED;
    frameCount = count;
    // A count of zero is rejected before the path and the WRITER type are stored, so such a stream
    // refuses frames and WriteNote finds no file name to use.
    if (count == 0) {
        streamStatus.store(BAD_RANGE);
        LogLine(LOG_DEBUG, "%s: frameCount set to zero.", kPrepareSignature);
        receivedFirstFrame = false;
        LogStatus();
        return BAD_RANGE;
    }
    // The size is provisional: the first frame's own width and height replace it when they differ.
    frameWidth = width;
    frameRate = rate;
    frameHeight = height;
    streamType.store(WRITER);
    streamStatus.store(STREAM_READY);
    fileName = path;
    receivedFirstFrame = false;
    LogStatus();
    return STREAM_READY;
}

STREAM_STATUS KxVideoMP4Stream::PrepareForReading(const std::string&)
{
    return REQUEST_DENIED;
}

std::unique_ptr<KxImage> KxVideoMP4Stream::LoadVideoFrame(uint32_t)
{
    return {};
}

// The three values are read only when the first frame creates the container, so call this after
// PrepareForWriting and before the first AddVideoFrame. Later calls change what the getters return
// but not the running encoder. On success the status seen at entry is returned.
STREAM_STATUS KxVideoMP4Stream::SetH264Options(uint32_t h264QualityPct, H264_SPEEDS h264Speed, uint32_t gop)
{
    const auto entry = static_cast<STREAM_STATUS>(streamStatus.load());
    if (streamType.load() != WRITER) {
        LogLine(LOG_DEBUG, "%s: must be configured as a stream writer.", kOptionsSignature);
        return REQUEST_DENIED;
    }
    if (!IsStreamReady()) {
        LogLine(LOG_DEBUG, "%s: must be configured as a stream writer.", kOptionsSignature);
        return static_cast<STREAM_STATUS>(streamStatus.load());
    }
    crf = CalculateCRFOption(h264QualityPct);
    presetValue = ValidatePresetOption(h264Speed);
    gopSize = ClampGopSize(gop);
    return entry;
}

// The gate for AddVideoFrame and AddPlaceholderFrame: the stream must be a writer and its status
// exactly STREAM_READY. Even STREAM_COMPLETED is refused. An exception raised during the check
// counts as a refusal.
bool KxVideoMP4Stream::OkToWrite(const char* caller)
{
    try {
        if (streamType.load() != WRITER) {
            LogLine(LOG_DEBUG, "%s: MP4 stream not set for writing.", caller);
            LogStatus();
            return false;
        }
        if (streamStatus.load() != STREAM_READY) {
            LogLine(LOG_DEBUG, "%s: streamStatus is not set to STREAM_READY.", caller);
            LogStatus();
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while validating video streamer.", kOkSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: All Catch Exception (...) caught while validating video streamer.", kOkSignature);
    }
    return false;
}

bool KxVideoMP4Stream::FFmpegContainerOK()
{
    std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
    // A missing container is normal before the first frame, so it gives false without a log line.
    // Callers tell that case apart with receivedFirstFrame.
    if (!container)
        return false;
    if (!container->isFFmpegStreamOK()) {
        LogLine(LOG_DEBUG, "%s: FFmpeg Container is not in streamable state.", kContainerOkSignature);
        return false;
    }
    return true;
}

// Takes over the frames lost since the previous image, checks the new image, then either creates
// the container with it or encodes it. The returned value is the stream's status after the
// attempt, so a refused frame shows up as whatever status caused the refusal.
STREAM_STATUS KxVideoMP4Stream::AddVideoFrame(std::shared_ptr<KxImage> frame)
{
    uint32_t lostBefore = 0;
    {
        // The gap count is read and cleared in one locked step so that each lost frame is handed
        // on once. With two placeholders before this frame, lostBefore is 2 and the next gap
        // starts from 0.
        const std::lock_guard lock(counterMutex);
        lostBefore = framesLostThisGap;
        framesLostThisGap = 0;
    }
    if (reEntryGuard) {
        LogLine(LOG_ERROR, "%s: !!! DANGER !!! RE-ENTRY occurred in MP4 stream writer!", kAddSignature);
        return STREAM_REENTRY_ERROR;
    }
    reEntryGuard = true;
    try {
        // OkToWrite has to come first: attaching replaces videoFrameToWrite and may change
        // streamStatus, which must not happen on a stream that already failed.
        if (OkToWrite(kAddSignature) && attachVideoFrameToWrite(frame)) {
            const uint32_t type = videoFrameToWrite->GetImageType();
            if (type != KX_BMP_IMAGE && type != KX_JPEG_IMAGE && type != KX_BMP_PLANAR_IMAGE) {
                LogLine(LOG_DEBUG, "%s: video stream does not support TVK_VIDEO::IMAGE_FORMAT[%d].", kAddSignature,
                    type);
                // This status also blocks the frames that follow, because OkToWrite accepts only
                // STREAM_READY.
                streamStatus.store(NO_STREAM_IMAGE);
            } else if (!receivedFirstFrame) {
                // Set before the container exists, so the creation branch runs once at most. If
                // creation fails, the status set below keeps later frames out.
                receivedFirstFrame = true;
                const uint32_t width = videoFrameToWrite->GetWidth();
                const uint32_t height = videoFrameToWrite->GetHeight();
                frameSize = videoFrameToWrite->GetFullFramesize();
                if (width == 0 || height == 0) {
                    LogLine(LOG_ERROR, "%s: Attached image size error width[%lu] height[%lu].", kAddSignature,
                        static_cast<unsigned long>(width), static_cast<unsigned long>(height));
                    streamStatus.store(NO_STREAM_IMAGE);
                } else {
                    // The image decides the encoded size. A planned size of 0 means it was left
                    // open and is replaced silently; any other mismatch is logged and then
                    // replaced.
                    if (width != frameWidth) {
                        if (frameWidth != 0)
                            LogLine(LOG_DEBUG, "%s: !receivedFirstFrame and frameWidth[%lu] not zero, imageFrameWidth[%lu]",
                                kAddSignature, static_cast<unsigned long>(frameWidth), static_cast<unsigned long>(width));
                        frameWidth = width;
                    }
                    if (height != frameHeight) {
                        if (frameHeight != 0)
                            LogLine(LOG_DEBUG,
                                "%s: !receivedFirstFrame and frameHeight[%lu] not zero, imageFrameHeight[%lu]",
                                kAddSignature, static_cast<unsigned long>(frameHeight),
                                static_cast<unsigned long>(height));
                        frameHeight = height;
                    }
                    {
                        // Adds any loss counted after the reset at the top of the method, so that
                        // it reaches the container with the first frame instead of being carried
                        // to the second.
                        const std::lock_guard lock(counterMutex);
                        lostBefore += framesLostThisGap;
                        framesLostThisGap = 0;
                    }
                    // The planned frame count goes in here along with lostBefore, the frames
                    // missing ahead of the first image. presetNames supplies the FFmpeg preset
                    // text, for example "medium" for presetValue 1.
                    auto container = KX_FFMPEG::FFmpegContainer::CreateMP4Container(fileName, videoFrameToWrite,
                        frameRate, frameCount, crf, presetNames[presetValue].name.c_str(), gopSize,
                        useSoftwareEncoder, lostBefore);
                    if (!container) {
                        streamStatus.store(CODEC_SETUP_ERROR);
                        NoteWriterError(GetStatusDetail());
                        LogLine(LOG_DEBUG, "%s: Unable to create MP4 streaming container.", kAddSignature);
                    } else {
                        const std::lock_guard lock(containerMutex);
                        ffmpegContainer = std::move(container);
                    }
                }
            } else if (FFmpegContainerOK()) {
                std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
                // A failed encode ends the stream with CODEC_ERROR. The container's own status
                // text becomes the base of the detail, and NoteWriterError may append the system
                // cause.
                if (!container->EncodeFrame(videoFrameToWrite, lostBefore)) {
                    streamStatus.store(CODEC_ERROR);
                    std::string text;
                    NoteWriterError(container->GetStatusText(text));
                    LogLine(LOG_DEBUG, "%s: Unable to encode image frame to MP4 stream.", kAddSignature);
                }
            }
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while adding video frame.", kAddSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: All Catch Exception (...) caught while adding video frame.", kAddSignature);
    }
    // Placed after the handlers so that the guard is cleared on the exception paths too; otherwise
    // every later call would be taken for a re-entry.
    reEntryGuard = false;
    return static_cast<STREAM_STATUS>(streamStatus.load());
}

// Replaces the status detail and, for system errors, stores the positive errno in ioError. A code
// of -28 is stored as 28, and its FFmpeg text is appended in brackets.
void KxVideoMP4Stream::NoteWriterError(std::string detail)
{
    KX_FFMPEG::FrameWriterStatus status;
    KX_FFMPEG::GetFrameWriterStatus(status);
    // FFmpeg returns a system error as its negated errno; its own codes are far below.
    const int code = status.ffmpegError;
    if (code < 0 && code > -4096) {
        ioError.store(-code);
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(code, text, sizeof text);
        const std::string cause = std::string("[") + text + "]";
        // Several callers pass in the current detail, so the search keeps the same cause from
        // being appended again on each call.
        if (detail.find(cause) == std::string::npos)
            detail += cause;
    }
    SetStatusDetail(detail);
}

// Records one lost frame without an image. Usually it only counts, and the next AddVideoFrame
// passes the gap on. The exception is a gap that reaches the planned end of the video, where no
// further image will come and the container must be padded here.
STREAM_STATUS KxVideoMP4Stream::AddPlaceholderFrame()
{
    if (reEntryGuard) {
        LogLine(LOG_ERROR, "%s: !!! DANGER !!! RE-ENTRY occurred in MP4 stream writer!", kPlaceholderSignature);
        return STREAM_REENTRY_ERROR;
    }
    reEntryGuard = true;
    try {
        if (OkToWrite(kPlaceholderSignature)) {
            uint32_t gap = 0;
            uint32_t total = 0;
            {
                // Both counters are raised and copied under the lock, so the logging and container
                // calls below work on local values without holding it.
                const std::lock_guard lock(counterMutex);
                ++framesLostInVideo;
                gap = ++framesLostThisGap;
                total = framesLostInVideo;
            }
            if (!FFmpegContainerOK()) {
                // Before the first image there is no container yet. The gap stays in
                // framesLostThisGap and goes into the container's creation as lostBefore.
                if (!receivedFirstFrame)
                    LogLine(LOG_DEBUG, "%s: Lost %d frames in front of video so far.", kPlaceholderSignature, gap);
                else
                    LogLine(LOG_ERROR, "%s: Attempting to add a lost frame but ffmpeg container is not OK!",
                        kPlaceholderSignature);
            } else {
                std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
                uint32_t added = container->GetFramesAdded();
                // With frameCount 100 and 97 frames added, the first and second losses give 98 and
                // 99 and are only logged. The third gives 100, so the tail is known to be lost and
                // gets padded.
                if (added + gap < frameCount) {
                    LogLine(LOG_WARNING,
                        "%s: <up to this point> frameCount[%d] Added [%d] frame(s). MP4 lost [%d] frame(s) this gap.  "
                        "MP4 lost [%d] frame(s) in video.",
                        kPlaceholderSignature, frameCount, added, gap, total);
                } else if (added + gap == frameCount) {
                    LogLine(LOG_WARNING, "%s: Last [%d] frame(s) in video lost and [%d] total frames were lost in video.",
                        kPlaceholderSignature, gap, total);
                    // Calls the container once per lost frame, three times in the case of 97 added
                    // and 3 lost. The check on added stops the loop early if the container goes
                    // past the planned count.
                    while (added <= frameCount && gap > 0) {
                        container->PadWithEmptyFramesAtEnd();
                        added = container->GetFramesAdded();
                        --gap;
                        LogLine(LOG_DEBUG, "%s: After PadWithEmptyFramesAtEnd() framesAddedSoFar [%d] frame(s) and "
                                           "frameCount[%d]",
                            kPlaceholderSignature, added, frameCount);
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while adding placeholder video frame.", kPlaceholderSignature,
            e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: All Catch Exception (...) caught while adding placeholder video frame.",
            kPlaceholderSignature);
    }
    reEntryGuard = false;
    return static_cast<STREAM_STATUS>(streamStatus.load());
}

// Frames already handed to the encoder are not changed: the image is ignored and the current
// status returned.
STREAM_STATUS KxVideoMP4Stream::EditVideoFrame(uint32_t index, std::shared_ptr<KxImage>)
{
    uint32_t total = 0;
    {
        const std::lock_guard lock(counterMutex);
        total = framesLostInVideo;
    }
    LogLine(LOG_DEBUG, "%s: Passing through MP4 stream, frame_num[%d] of total frames lost[%d].", kEditSignature,
        index, total);
    return static_cast<STREAM_STATUS>(streamStatus.load());
}

// Polls for the end of encoding and moves the stream to STREAM_COMPLETED once all planned frames
// are encoded and the container reports its writer complete. Until then it returns the current
// status, so it can be called repeatedly.
STREAM_STATUS KxVideoMP4Stream::IsStreamWriterComplete()
{
    if (streamType.load() != WRITER)
        return STREAM_TYPE_ERROR;
    const uint32_t count = GetFrameCount();
    // Must run before the status test below, because this call can turn the status into
    // CODEC_ERROR when the writer reports a failure.
    const uint32_t encoded = GetFramesEncodedCount();
    if (count > encoded || streamStatus.load() != STREAM_READY)
        return static_cast<STREAM_STATUS>(streamStatus.load());
    std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
    bool inError = false;
    if (!container || !container->IsFrameWriterComplete(inError))
        return static_cast<STREAM_STATUS>(streamStatus.load());
    if (inError)
        LogLine(LOG_ERROR,
            "%s: [UNEXPECTED] ffmpegVideo reports Frame Writer Thread encountered an ffmpegError condition but the AV "
            "Trailer was still written out completing the video.",
            kCompleteSignature);
    streamStatus.store(STREAM_COMPLETED);
    return STREAM_COMPLETED;
}

// Besides returning the count, this is where an error on the writer side reaches the stream's
// status. It returns 0 without a container, which includes the time before the first frame and
// after a close.
uint32_t KxVideoMP4Stream::GetFramesEncodedCount()
{
    try {
        std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
        if (streamType.load() != WRITER || !container)
            return 0;
        bool isPrepared = false;
        bool isComplete = false;
        bool inError = false;
        const uint32_t n = container->GetEncodedFrameCount(isPrepared, isComplete, inError);
        uint32_t current = streamStatus.load();
        // The exchange succeeds only if the status is still the one just read, so a status set
        // meanwhile by another thread is not overwritten. Statuses that already describe a failure
        // are left alone.
        if (inError && (current == STREAM_READY || current == STREAM_COMPLETED)
            && streamStatus.compare_exchange_strong(current, CODEC_ERROR))
            NoteWriterError(GetStatusDetail());
        return n;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s Flushing MP4 Frames.", kEncodedSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: Exception (...) Flushing MP4 Frames.", kEncodedSignature);
    }
    return 0;
}

// Refreshes the stored count from the container. Without a container it is reset to 0; if the
// query throws, the previously stored value is returned.
uint32_t KxVideoMP4Stream::GetLastFrameAdded()
{
    try {
        std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
        if (streamType.load() != WRITER || !container) {
            lastFrameAdded.store(0);
            return 0;
        }
        lastFrameAdded.store(container->GetFramesAdded());
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s.", kLastSignature, e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: Exception (...).", kLastSignature);
    }
    return lastFrameAdded.load();
}

void KxVideoMP4Stream::WriteNote(const char* caller)
{
    // A stream that never got a file name has nowhere to put its note.
    if (!fileName.empty())
        WriteIncompleteNote(caller, "MP4");
}

// Judges the video, shuts the container down and returns STREAM_CLOSED for a complete video, as
// the base method sets it. Any other result is returned unchanged after the incomplete note is
// attempted.
STREAM_STATUS KxVideoMP4Stream::CloseStream()
{
    auto result = static_cast<STREAM_STATUS>(streamStatus.load());
    if (streamType.load() == WRITER) {
        std::shared_ptr<KX_FFMPEG::FFmpegContainer> container = Container();
        try {
            // Reached when no frame ever created a container, for instance if every frame was
            // lost. There is no video to finish, so the result is STREAM_INCOMPLETE.
            if (!container) {
                LogLine(LOG_ERROR, "%s: The ffmpegContainer object was null!", kCloseSignature);
                result = STREAM_INCOMPLETE;
            } else {
                // Complete: every planned frame was counted before the close (the end of input was
                // sent by the count, not by this close), the trailer is written and the writer
                // recorded no error.
                const bool countedBeforeClose = container->FlushSentByCount();
                uint32_t framesRemaining = 0;
                bool inError = false;
                const bool trailer = container->IsVideoComplete(framesRemaining, inError);
                const uint32_t entry = streamStatus.load();
                const bool healthy = entry == STREAM_READY || entry == STREAM_COMPLETED;
                if (healthy && countedBeforeClose && trailer && !inError) {
                    streamStatus.store(STREAM_COMPLETED);
                    result = STREAM_COMPLETED;
                } else {
                    streamStatus.store(STREAM_INCOMPLETE);
                    // Done before LogStreamStatus so that the cause appears in the log line below
                    // and in the note written at the end.
                    if (inError)
                        NoteWriterError(GetStatusDetail()); // the trailer's write may have failed
                    std::string text;
                    LogStreamStatus(text, false);
                    LogLine(LOG_ERROR, "%s: framesToEncode[%d](should be zero) ffmpegFrameWriterInError[%s] %s.",
                        kCloseSignature, framesRemaining, inError ? "Y" : "N", text.c_str());
                    result = STREAM_INCOMPLETE;
                }
                // Shutdown follows the checks, which need the container still running. The local
                // shared pointer outlives the lock, so the reset below does not destroy the
                // container while containerMutex is held.
                container->CloseDown();
                const std::lock_guard lock(containerMutex);
                ffmpegContainer.reset();
            }
        } catch (const std::exception& e) {
            LogLine(LOG_ERROR, "%s: Exception %s caught while closing video stream.", kCloseSignature, e.what());
        } catch (...) {
            LogLine(LOG_ERROR, "%s: All Catch Exception (...) caught while closing video stream.", kCloseSignature);
        }
    }
    if (result == STREAM_COMPLETED)
        return KxVideoStream::CloseStream();
    WriteNote(kCloseSignature);
    return result;
}

} // namespace TVK_MP4

namespace TVK_VIDEO {

std::unique_ptr<KxVideoStream> KxVideo::CreateMP4VideoStreamWriter(const std::string& path, uint32_t frameRate,
    uint32_t width, uint32_t height, uint32_t frameCount, uint32_t quality, H264_SPEEDS speed,
    uint32_t keyFrameInterval)
{
    try {
        auto stream = std::make_unique<TVK_MP4::KxVideoMP4Stream>(quality, speed, keyFrameInterval);
        // A frameCount of 0 ends up here. The stream is still returned, and its BAD_RANGE status
        // tells the caller why it takes no frames.
        if (stream->PrepareForWriting(path, frameRate, width, height, frameCount) != STREAM_READY) {
            LogLine(LOG_ERROR, "%s: Unable to Create MP4 Video Stream Writer.", KX_VIDEO_FUNCTION);
            stream->LogStatus();
        }
        return stream;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing MP4 video stream writer.", KX_VIDEO_FUNCTION,
            e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught  while preparing MP4 video stream writer.", KX_VIDEO_FUNCTION);
    }
    return {};
}

} // namespace TVK_VIDEO
