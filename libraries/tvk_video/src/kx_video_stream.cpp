/*
 * Holds what the video streams have in common: status texts, the guarded status detail, the check
 * that admits a frame for writing, and the note left by an unfinished video. A writer calls
 * attachVideoFrameToWrite for each image and then works on videoFrameToWrite. Failures are kept in
 * streamStatus, which LogStreamStatus joins with the detail into one line for both the log and the
 * note. CloseStream marks the normal end, and the destructor logs any stream that did not reach
 * it.
 */
#include "kx_video_stream.h"

#include "kx_video_log.h"

#include <fstream>

namespace TVK_VIDEO {

namespace {

// Handed out by reference, so it must not be used from another file's static initialisers, which
// may run before this string is built.
const std::string incompleteFileSuffix = ".incomplete.txt";

} // namespace

const char* StreamStatusToString(uint32_t status)
{
    // Indexed by status - 1, so the order must follow STREAM_STATUS. A new status needs its text
    // at the same position, and the range check below needs its new upper end.
    static const char* const texts[] = {"STREAM_BUILT", "STREAM_READY", "STREAM_COMPLETED", "STREAM_CLOSED",
        "STREAM_INCOMPLETE", "STREAM_TYPE_ERROR", "PLACEHOLDER_WAIT", "CODEC TYPE UNKNOWN", "INVALID FRAME RANGE",
        "MISSING IO STREAM OBJECT", "MISSING STREAM IMAGE", "FILE NOT FOUND", "INVALID REQUEST",
        "STREAM RE-ENTRY ERROR", "ALLOCATION FAILED", "STREAM READ REQUEST FAILED", "STREAM EOF CONDITION",
        "CODEC_SETUP_ERROR", "CODEC ERROR", "EXCEPTION CAUGHT", "FFMPEG ERROR"};
    if (status < STREAM_BUILT || status > FFMPEG_ERROR)
        return "NONE";
    return texts[status - 1];
}

const char* StreamKindToString(uint32_t kind)
{
    switch (kind) {
    case READER:
        return "READER";
    case WRITER:
        return "WRITER";
    default:
        return "NO-OP";
    }
}

const char* ImageFormatToString(uint32_t format)
{
    switch (format) {
    case KX_JPEG_IMAGE:
        return "KX_JPEG_IMAGE";
    case KX_BMP_IMAGE:
        return "KX_BMP_IMAGE";
    case KX_DNG_IMAGE:
        return "KX_DNG_IMAGE";
    case KX_TIF_IMAGE:
        return "KX_TIF_IMAGE";
    case KX_BMP_PLANAR_IMAGE:
        return "KX_BMP_PLANAR_IMAGE";
    default:
        break;
    }
    // One buffer per thread keeps the returned pointer valid until that thread asks for another
    // unrecognized format. A format of 99 reads "KxImageType[99] Unrecognized."
    thread_local std::string text;
    text = fmtToString("KxImageType[%d] Unrecognized.", static_cast<int>(format));
    return text.c_str();
}

KxVideoStream::~KxVideoStream()
{
    if (streamStatus.load() != STREAM_CLOSED)
        LogLine(LOG_DEBUG,
            "%s: The streamStatus was not set to TVK_VIDEO::STREAM_STATUS::STREAM_CLOSED so video is not complete.",
            "virtual TVK_VIDEO::KxVideoStream::~KxVideoStream()");
}

STREAM_STATUS KxVideoStream::CloseStream()
{
    streamStatus = STREAM_CLOSED;
    return STREAM_CLOSED;
}

void KxVideoStream::LogStatus()
{
    std::string text;
    LogStreamStatus(text, true);
}

// Replaces text with, for example, "[KX_STREAMER][streamType::WRITER][streamStatus::STREAM_READY]"
// followed by the detail. Passing false for log lets callers put the text into their own message.
void KxVideoStream::LogStreamStatus(std::string& text, bool log)
{
    text = "[KX_STREAMER][streamType::";
    text += StreamKindToString(streamType.load());
    text += "][streamStatus::";
    text += StreamStatusToString(streamStatus.load());
    text += "]";
    text += GetStatusDetail();
    if (log)
        LogLine(LOG_DEBUG, "%s: %s.", "virtual void TVK_VIDEO::KxVideoStream::LogStreamStatus(std::string&, bool)",
            text.c_str());
}

std::string KxVideoStream::GetStatusDetail() const
{
    std::lock_guard<std::mutex> lock(statusDetailMutex);
    return statusDetail;
}

void KxVideoStream::SetStatusDetail(const std::string& detail)
{
    std::lock_guard<std::mutex> lock(statusDetailMutex);
    statusDetail = detail;
}

// Admits a frame only if the stream is a writer and the frame carries image data in the stream's
// format. Except for a wrong stream type, a refusal sets NO_STREAM_IMAGE.
bool KxVideoStream::attachVideoFrameToWrite(std::shared_ptr<KxImage> frame)
{
    static const char* const self
        = "bool TVK_VIDEO::KxVideoStream::attachVideoFrameToWrite(std::shared_ptr<TVK_VIDEO::KxImage>)";
    // Dropped first, so after a refusal no earlier frame is left to be written twice.
    videoFrameToWrite.reset();
    if (streamType.load() != WRITER) {
        LogLine(LOG_DEBUG, "%s: Video frames are only attached for stream writers.", self);
        return false;
    }
    if (!frame) {
        LogLine(LOG_DEBUG, "%s: Empty video frame received for stream writer!", self);
        streamStatus = NO_STREAM_IMAGE;
        return false;
    }
    if (!frame->HasImageData()) {
        LogLine(LOG_DEBUG, "%s: no attached image in video frame for stream writer.", self);
        streamStatus = NO_STREAM_IMAGE;
        return false;
    }
    const IMAGE_FORMAT type = frame->GetImageType();
    // The first accepted frame fixes the format for the whole stream; a JPEG after a BMP is
    // refused.
    if (videoImageFormat == NO_IMAGE_FORMAT) {
        videoImageFormat = type;
    } else if (type != videoImageFormat) {
        LogLine(LOG_DEBUG, "%s: incompatible video frame received with image type[%d] was expecting[%d].", self,
            static_cast<int>(type), static_cast<int>(videoImageFormat));
        streamStatus = NO_STREAM_IMAGE;
        return false;
    }
    videoFrameToWrite = std::move(frame);
    return true;
}

const std::string& KxVideoStream::GetIncompleteFileSuffix()
{
    return incompleteFileSuffix;
}

// For "a.mp4" the note goes to "a.mp4.incomplete.txt" and replaces an older one. Returns false if
// it cannot be opened or written.
bool KxVideoStream::WriteIncompleteNote(const char* caller, const char* kind)
{
    const std::string path = fileName + GetIncompleteFileSuffix();
    std::string text;
    LogStreamStatus(text, false);
    LogLine(LOG_ERROR, "%s: %s streamStatus is not marked complete.  Writing %s to document incomplete status.",
        caller, kind, path.c_str());
    std::ofstream note(path, std::ios::out | std::ios::trunc);
    if (!note.is_open())
        return false;
    note << kind << " video creation is incomplete and was not fully processed.\n"
         << "Please review log data for possible error conditions.\n"
         << "Status:" << text << "\n";
    // Closing flushes the buffered text, so a write that fails only then, as on a full disk, still
    // shows in fail().
    note.close();
    return !note.fail();
}

} // namespace TVK_VIDEO
