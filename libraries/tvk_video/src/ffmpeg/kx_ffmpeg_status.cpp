/*
 * Turns a pipeline status or an FFmpeg return code into log text: LogStatus builds its line from
 * the table in FFmpegStatusText and, for an FFmpeg error, first has LogFFmpegError write the
 * library's own text as a separate line.
 */
#include "kx_ffmpeg_status.h"

#include "kx_video_log.h"

extern "C" {
#include <libavutil/error.h>
}

#include <array>

namespace KX_FFMPEG {

using TVK_VIDEO::LogLine;

// The table is indexed by the FFMPEG_STATUS value, so its order must follow the enum: 17 gives
// "[FFMPEG_ERR] ", and 18 or more falls outside.
const char* FFmpegStatusText(uint32_t status)
{
    static constexpr std::array<const char*, 18> texts = {"[CONSTRUCTED] ", "[PREPARED] ", "[BAD_ALLOC] ",
        "[BAD_EXCEPT] ", "[BAD_FILE] ", "[NO_FILE_CTRL] ", "[NO_FMT_CTX] ", "[NO_STREAM] ", "[NO_CODEC] ",
        "[NO_IMG_INFO] ", "[NO_CTX_TYPE] ", "[NO_CTX_OPS] ", "[NO_CTX_DECODER] ", "[NO_CTX_FILTERS] ",
        "[NO_CTX_ENCODER] ", "[NO_CTX_FFMPEG_IO] ", "[ENCODER_TIMEOUT WAITING FOR FRAMEWRITER QUEUE THRESHOLD] ",
        "[FFMPEG_ERR] "};
    return status < texts.size() ? texts[status] : "[UNKNOWN] ";
}

std::string& FFmpegStatus::GetStatusText(std::string& text) const
{
    text = FFmpegStatusText(status);
    return text;
}

void FFmpegStatus::LogStatus(const char* where) const
{
    std::string message = "[FFmpegStatus]";
    std::string text;
    message += GetStatusText(text);
    if (where != nullptr) {
        message += " [";
        message += where;
        message += "] ";
    }
    // CONSTRUCTED and PREPARED are logged as a notice; from 2 upwards the line is an error.
    int level = TVK_VIDEO::LOG_NOTICE;
    if (status == FFMPEG_ERR) {
        message += "[FFMPEG_ERR] ";
        LogFFmpegError(ffmpegError);
        level = TVK_VIDEO::LOG_ERROR;
    } else if (status > PREPARED) {
        message += "[UNKNOWN] ";
        level = TVK_VIDEO::LOG_ERROR;
    }
    LogLine(level, "%s", message.c_str());
}

void FFmpegStatus::LogFFmpegError(int ffmpegError)
{
    // av_strerror writes a generic text for a code it does not know, so its return value is not
    // needed.
    char buffer[320] = {};
    av_strerror(ffmpegError, buffer, sizeof buffer);
    LogLine(TVK_VIDEO::LOG_ERROR, "[FFmpeg Error: %s]", buffer);
}

} // namespace KX_FFMPEG
