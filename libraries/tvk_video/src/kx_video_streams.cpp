// The facade's video streams: AVI writer and reader made and prepared for the caller.

#include "kx_avi_stream.h"
#include "kx_video.h"
#include "kx_video_log.h"

#include <exception>

namespace TVK_VIDEO {

// Null comes back only when an exception was caught. A stream whose preparation failed is logged
// and still returned, so that the caller can read its status and detail; a caller therefore tests
// both the pointer and IsStreamReady().
std::unique_ptr<KxVideoStream> KxVideo::CreateAVIVideoStreamWriter(const std::string& fileName, uint32_t frameRate,
    uint32_t width, uint32_t height, uint32_t frameCount)
{
    try {
        auto stream = std::make_unique<TVK_AVI::KxVideoAVIStream>();
        if (stream->PrepareForWriting(fileName, frameRate, width, height, frameCount) != STREAM_READY) {
            LogLine(LOG_ERROR, "%s: Unable to Create AVI Video Stream Writer.", KX_VIDEO_FUNCTION);
            stream->LogStatus();
        }
        return stream;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing AVI video stream writer.", KX_VIDEO_FUNCTION,
            e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught  while preparing AVI video stream writer.", KX_VIDEO_FUNCTION);
    }
    return {};
}

// Works like the writer's maker: a file that is missing or refused gives a stream that is not
// ready, and null means an exception.
std::unique_ptr<KxVideoStream> KxVideo::CreateAVIVideoStreamReader(const std::string& fileName)
{
    try {
        auto stream = std::make_unique<TVK_AVI::KxVideoAVIStream>();
        stream->PrepareForReading(fileName);
        // The result of PrepareForReading is dropped because the stream keeps its own status,
        // which is asked here and printed by LogStatus.
        if (!stream->IsStreamReady()) {
            LogLine(LOG_ERROR, "%s: PrepareForReading for[%s] FAILED and Stream Status on next line.",
                KX_VIDEO_FUNCTION, fileName.c_str());
            stream->LogStatus();
        }
        return stream;
    } catch (const std::exception& e) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing AVI video stream reader.", KX_VIDEO_FUNCTION,
            e.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught while preparing AVI video stream reader.", KX_VIDEO_FUNCTION);
    }
    return {};
}

// Hands on the reference of the stream class, so both names give the same string object and no
// copy is made.
const std::string& KxVideo::GetIncompleteFileSuffix()
{
    return KxVideoStream::GetIncompleteFileSuffix();
}

} // namespace TVK_VIDEO
