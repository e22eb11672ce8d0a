#pragma once

// The FFmpeg container: turns a sequence of still images into one H.264 video in an MP4 file
// through the process-wide encoder. Lends each image's planes to an AVFrame without copying,
// fills lost frames by duplication, counts frames and finishes the file.

#include "kx_ffmpeg_status.h"
#include "kx_image.h"

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace KX_FFMPEG {

class FFmpegEncoder;

class FFmpegContainer {
public:
    FFmpegContainer();
    virtual ~FFmpegContainer();
    FFmpegContainer(const FFmpegContainer&) = delete;
    FFmpegContainer& operator=(const FFmpegContainer&) = delete;

    static std::shared_ptr<FFmpegContainer> CreateMP4Container(const std::string& fileName,
        std::shared_ptr<TVK_VIDEO::KxImage> firstVideoFrame, uint32_t frameRate, uint32_t frameCount, uint32_t crf,
        const char* preset, uint32_t gopSize, bool useSoftwareEncoder, uint32_t lostFrames);
    static std::shared_ptr<FFmpegContainer> CreateProResContainer(std::shared_ptr<TVK_VIDEO::KxImage> firstVideoFrame);
    static AVPixelFormat GetFFmpegPixelFormat(uint32_t fourcc);
    static void LogAVFrameInfo(AVFrame* frame, const char* callerInfo, bool brief);
    static void FFmpegLogCallback(void* avcl, int level, const char* fmt, va_list vl);

    bool EncodeFrame(std::shared_ptr<TVK_VIDEO::KxImage> videoFrame, uint32_t lostFrames);
    bool PadWithEmptyFramesAtEnd();
    // Finishes the file: sends the end of input when it was not sent, then polls the writer every
    // 50 ms until the trailer is written, the writer has stopped or failed, or 10 s pass without a
    // new packet. True when the trailer is written.
    bool IsVideoComplete(uint32_t& framesRemaining, bool& inError);
    bool IsFrameWriterComplete(bool& inError);
    uint32_t GetEncodedFrameCount(bool& isPrepared, bool& isComplete, bool& inError);
    uint32_t GetFramesAdded();
    bool CloseDown();
    bool isFFmpegStreamOK();
    std::string& GetStatusText(std::string& text);

    // The end of input was sent when the count reached frameCount (not by IsVideoComplete).
    bool FlushSentByCount() const { return flushSentByCount.load(); }
    uint32_t GetFramesDuplicated() const { return framesDuplicated; }
    AVPixelFormat GetHWPixelFormat() const { return hwPixelFormat; }
    AVPixelFormat GetInPixelFormat() const { return inPixelFormat; }
    AVPixelFormat GetOutPixelFormat() const { return outPixelFormat; }
    const FFmpegStatus& GetStatus() const { return status; }

    // Test seam: the idle time after which IsVideoComplete gives up (default 10 s).
    static void SetCloseIdleLimitForTest(uint32_t milliseconds);

private:
    bool PrepareInternalObjects(uint32_t lostFrames);
    bool CountProcessedFrame();
    // The process-wide encoder when it is the one this container made; empty otherwise.
    std::shared_ptr<FFmpegEncoder> OwnEncoder() const;

    std::string fileName;
    CONTAINER_TYPE containerType = CONTAINER_NONE;
    uint32_t containerOperation = 0;
    FFmpegStatus status;
    std::shared_ptr<TVK_VIDEO::KxImage> firstVideoFrame;
    uint32_t inKXVideoFrameFormat = 6;
    AVPixelFormat hwPixelFormat = AV_PIX_FMT_NONE;
    AVPixelFormat inPixelFormat = AV_PIX_FMT_NONE;
    AVPixelFormat outPixelFormat = AV_PIX_FMT_NONE;
    uint32_t frameCount = 0;
    uint32_t frameRate = 0;
    std::atomic<uint32_t> framesProcessed{0};
    uint32_t framesDuplicated = 0;
    uint32_t crf = 22;
    std::string preset = "medium";
    uint32_t gopSize = 60;
    bool isClosed = true;
    std::atomic<bool> flushSentByCount{false};
    const FFmpegEncoder* ownEncoder = nullptr;
};

} // namespace KX_FFMPEG
