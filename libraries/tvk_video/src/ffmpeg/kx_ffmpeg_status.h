#pragma once

// Stage status of the FFmpeg pipeline, its texts, the output kinds of the FFmpeg container, and
// the one routine that turns an FFmpeg return code into a log line.

#include <cstdint>
#include <string>

namespace KX_FFMPEG {

enum FFMPEG_STATUS : uint32_t {
    CONSTRUCTED = 0,
    PREPARED = 1,
    BAD_ALLOC = 2,
    BAD_EXCEPT = 3,
    BAD_FILE = 4,
    NO_FILE_CTRL = 5,
    NO_FMT_CTX = 6,
    NO_STREAM = 7,
    NO_CODEC = 8,
    NO_IMG_INFO = 9,
    NO_CTX_TYPE = 10,
    NO_CTX_OPS = 11,
    NO_CTX_DECODER = 12,
    NO_CTX_FILTERS = 13,
    NO_CTX_ENCODER = 14,
    NO_CTX_FFMPEG_IO = 15,
    ENCODER_TIMEOUT = 16,
    FFMPEG_ERR = 17,
};

enum CONTAINER_TYPE : uint32_t {
    CONTAINER_NONE = 0,
    CONTAINER_MP4 = 1,
};

// The bracketed text of a status code ("[UNKNOWN] " outside the table).
const char* FFmpegStatusText(uint32_t status);

class FFmpegStatus {
public:
    FFmpegStatus() = default;
    virtual ~FFmpegStatus() = default;

    bool IsConstructed() const { return status == CONSTRUCTED; }
    bool IsPrepared() const { return status == PREPARED; }
    uint32_t GetStatus() const { return status; }
    int32_t GetFFmpegErrorNumber() const { return ffmpegError; }

    // Replaces text with the status text and returns it.
    std::string& GetStatusText(std::string& text) const;
    // One status line; where names the caller and may be null.
    void LogStatus(const char* where) const;
    // "[FFmpeg Error: <text>]" for an FFmpeg return code, at level 3.
    static void LogFFmpegError(int ffmpegError);

    void SetPrepared(bool log, const char* where) { Set(PREPARED, log, where); }
    void SetBadAlloc(bool log, const char* where) { Set(BAD_ALLOC, log, where); }
    void SetBadExcept(bool log, const char* where) { Set(BAD_EXCEPT, log, where); }
    void SetBadFile(bool log, const char* where) { Set(BAD_FILE, log, where); }
    void SetNoFileCtrl(bool log, const char* where) { Set(NO_FILE_CTRL, log, where); }
    void SetNoFmtCtx(bool log, const char* where) { Set(NO_FMT_CTX, log, where); }
    void SetNoStream(bool log, const char* where) { Set(NO_STREAM, log, where); }
    void SetNoCodec(bool log, const char* where) { Set(NO_CODEC, log, where); }
    void SetNoImgInfo(bool log, const char* where) { Set(NO_IMG_INFO, log, where); }
    void SetNoCtxType(bool log, const char* where) { Set(NO_CTX_TYPE, log, where); }
    void SetNoCtxOps(bool log, const char* where) { Set(NO_CTX_OPS, log, where); }
    void SetNoCtxDecoder(bool log, const char* where) { Set(NO_CTX_DECODER, log, where); }
    void SetNoCtxFilters(bool log, const char* where) { Set(NO_CTX_FILTERS, log, where); }
    void SetNoCtxEncoder(bool log, const char* where) { Set(NO_CTX_ENCODER, log, where); }
    void SetNoCtxFFmpegIO(bool log, const char* where) { Set(NO_CTX_FFMPEG_IO, log, where); }
    void SetEncoderTimeout(bool log, const char* where) { Set(ENCODER_TIMEOUT, log, where); }
    void SetFFmpegError(int error, bool log, const char* where)
    {
        ffmpegError = error;
        Set(FFMPEG_ERR, log, where);
    }

    // Test seam: stores any code, as a corrupted record would hold it.
    void SetRawStatusForTest(uint32_t code) { status = code; }

private:
    void Set(uint32_t code, bool log, const char* where)
    {
        status = code;
        if (log)
            LogStatus(where);
    }

    uint32_t status = CONSTRUCTED;
    int32_t ffmpegError = 0;
};

} // namespace KX_FFMPEG
