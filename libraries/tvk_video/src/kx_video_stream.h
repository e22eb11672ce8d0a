#pragma once

// The video stream: one video file written or read frame by frame. The AVI stream and the MP4
// writer implement it; the facade makes and prepares them.

#include "kx_image.h"
#include "tvk_video_types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace TVK_VIDEO {

enum STREAM_STATUS : uint32_t {
    STREAM_BUILT = 1,
    STREAM_READY = 2,
    STREAM_COMPLETED = 3,
    STREAM_CLOSED = 4,
    STREAM_INCOMPLETE = 5,
    STREAM_TYPE_ERROR = 6,
    PLACEHOLDER_WAIT = 7,
    INVALID_CODEC = 8,
    BAD_RANGE = 9,
    NO_IO_STREAM = 10,
    NO_STREAM_IMAGE = 11,
    NO_FILE_FOUND = 12,
    REQUEST_DENIED = 13,
    STREAM_REENTRY_ERROR = 14,
    ALLOCATION_FAILED = 15,
    STREAM_READ_ERROR = 16,
    STREAM_EOF = 17,
    CODEC_SETUP_ERROR = 18,
    CODEC_ERROR = 19,
    EXCEPTION_CAUGHT = 20,
    FFMPEG_ERROR = 21,
};

enum STREAM_KIND : uint32_t {
    NO_OP = 0,
    READER = 1,
    WRITER = 2,
};

// videoImageFormat before any frame was seen.
inline constexpr IMAGE_FORMAT NO_IMAGE_FORMAT = static_cast<IMAGE_FORMAT>(6);

// The status text as the status line prints it ("NONE" outside the table).
const char* StreamStatusToString(uint32_t status);
// "READER", "WRITER", or "NO-OP" for any other value.
const char* StreamKindToString(uint32_t kind);
// "KX_JPEG_IMAGE" ... "KX_BMP_PLANAR_IMAGE", or "KxImageType[n] Unrecognized." (valid until the
// same thread's next call).
const char* ImageFormatToString(uint32_t format);

class KxVideoStream {
public:
    KxVideoStream() = default;
    virtual ~KxVideoStream() = 0;
    KxVideoStream(const KxVideoStream&) = delete;
    KxVideoStream& operator=(const KxVideoStream&) = delete;

    virtual STREAM_STATUS PrepareForWriting(const std::string& path, uint32_t frameRate, uint32_t width,
        uint32_t height, uint32_t frameCount) = 0;
    virtual STREAM_STATUS PrepareForReading(const std::string& path) = 0;
    virtual STREAM_STATUS AddVideoFrame(std::shared_ptr<KxImage> frame) = 0;
    virtual STREAM_STATUS AddPlaceholderFrame() = 0;
    virtual STREAM_STATUS EditVideoFrame(uint32_t index, std::shared_ptr<KxImage> frame) = 0;
    virtual std::unique_ptr<KxImage> LoadVideoFrame(uint32_t index) = 0;
    virtual STREAM_STATUS CloseStream();
    virtual bool IsStreamReady() { return streamStatus.load() == STREAM_READY; }
    virtual bool IsStreamClosed() { return streamStatus.load() == STREAM_CLOSED; }
    virtual STREAM_STATUS IsStreamWriterComplete() = 0;
    virtual void LogStatus();
    // Replaces text with the status line (kind, status, then statusDetail); logs it when asked.
    virtual void LogStreamStatus(std::string& text, bool log);
    virtual uint32_t GetFrameCount() { return frameCount; }
    virtual uint32_t GetFrameRate() { return frameRate; }
    virtual std::string GetFileName() { return fileName; }
    virtual uint32_t GetLastFrameAdded() { return lastFrameAdded.load(); }
    virtual uint32_t GetFramesEncodedCount() { return lastFrameAdded.load(); }

    // The frame check of a writer: holds the frame in videoFrameToWrite when it fits the stream.
    bool attachVideoFrameToWrite(std::shared_ptr<KxImage> frame);

    // ".incomplete.txt": the note beside a video file that was closed incomplete.
    static const std::string& GetIncompleteFileSuffix();

    STREAM_STATUS GetStreamStatus() const { return static_cast<STREAM_STATUS>(streamStatus.load()); }
    uint32_t GetFrameSize() const { return frameSize; }
    IMAGE_FORMAT GetVideoImageFormat() const { return videoImageFormat; }
    // A copy of the extra status text, taken under its lock (any thread).
    std::string GetStatusDetail() const;
    // The system error number (errno) of the file write that failed the stream, for example ENOSPC
    // for a full disk; 0 while none failed or the cause is not known (any thread).
    int GetIoError() const { return ioError.load(); }

protected:
    // Sets or clears the extra status text under its lock; a worker may call it while the GUI
    // thread builds the status line.
    void SetStatusDetail(const std::string& detail);

    // Writes the note beside fileName ("<kind> video creation is incomplete ..." and the status
    // line) and logs it for the caller. False when the note could not be written.
    bool WriteIncompleteNote(const char* caller, const char* kind);

    std::atomic<uint32_t> streamType{NO_OP};
    std::atomic<uint32_t> streamStatus{STREAM_BUILT};
    uint32_t frameRate = 25;
    uint32_t frameCount = 0;
    std::atomic<uint32_t> lastFrameAdded{0};
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    uint32_t frameSize = 0;
    std::string fileName;
    IMAGE_FORMAT videoImageFormat = NO_IMAGE_FORMAT;
    std::atomic<int> ioError{0};
    bool reEntryGuard = false;
    std::shared_ptr<KxImage> videoFrameToWrite;

private:
    mutable std::mutex statusDetailMutex;
    std::string statusDetail;
};

} // namespace TVK_VIDEO
