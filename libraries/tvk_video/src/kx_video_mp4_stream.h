#pragma once

// The MP4 (H.264) writer of the video-stream interface. The first frame creates the FFmpeg
// container, which encodes on the process-wide encoder's writer thread; lost frames are filled
// by duplicating the next frame (or only counted at the end of the video).

#include "kx_video_stream.h"
#include "tvk_video_types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace KX_FFMPEG {
class FFmpegContainer;
}

namespace TVK_MP4 {

class KxVideoMP4Stream : public TVK_VIDEO::KxVideoStream {
public:
    KxVideoMP4Stream(uint32_t h264QualityPct, TVK_VIDEO::H264_SPEEDS h264Speed, uint32_t gopSize);
    ~KxVideoMP4Stream() override;

    TVK_VIDEO::STREAM_STATUS PrepareForWriting(const std::string& path, uint32_t frameRate, uint32_t width,
        uint32_t height, uint32_t frameCount) override;
    TVK_VIDEO::STREAM_STATUS PrepareForReading(const std::string& path) override;
    TVK_VIDEO::STREAM_STATUS AddVideoFrame(std::shared_ptr<TVK_VIDEO::KxImage> frame) override;
    TVK_VIDEO::STREAM_STATUS AddPlaceholderFrame() override;
    TVK_VIDEO::STREAM_STATUS EditVideoFrame(uint32_t index, std::shared_ptr<TVK_VIDEO::KxImage> frame) override;
    std::unique_ptr<TVK_VIDEO::KxImage> LoadVideoFrame(uint32_t index) override;
    TVK_VIDEO::STREAM_STATUS CloseStream() override;
    TVK_VIDEO::STREAM_STATUS IsStreamWriterComplete() override;
    uint32_t GetLastFrameAdded() override;
    uint32_t GetFramesEncodedCount() override;
    virtual TVK_VIDEO::STREAM_STATUS SetH264Options(uint32_t h264QualityPct, TVK_VIDEO::H264_SPEEDS h264Speed,
        uint32_t gopSize);

    static uint32_t CalculateCRFOption(uint32_t h264QualityPct);
    static uint32_t ValidatePresetOption(TVK_VIDEO::H264_SPEEDS h264Speed);
    // gopSize as the writer keeps it: 0 becomes 1, above 60 becomes 60.
    static uint32_t ClampGopSize(uint32_t gopSize);

    uint32_t GetCRF() const { return crf; }
    uint32_t GetPresetValue() const { return presetValue; }
    const std::string& GetPresetName() const { return presetNames[presetValue].name; }
    uint32_t GetGopSize() const { return gopSize; }
    bool UsesSoftwareEncoder() const { return useSoftwareEncoder; }

private:
    struct PresetName {
        TVK_VIDEO::H264_SPEEDS speed;
        std::string name;
    };

    bool OkToWrite(const char* caller);
    bool FFmpegContainerOK();
    std::shared_ptr<KX_FFMPEG::FFmpegContainer> Container() const;
    void WriteNote(const char* caller);
    // Sets the status detail to detail and, when the writer thread failed on a system error (a
    // full disk), takes it over as the stream's I/O error and adds its text.
    void NoteWriterError(std::string detail);

    mutable std::mutex containerMutex;
    std::shared_ptr<KX_FFMPEG::FFmpegContainer> ffmpegContainer;
    bool receivedFirstFrame = false;
    uint32_t framesLostThisGap = 0;
    uint32_t framesLostInVideo = 0;
    uint32_t presetValue = 1;
    uint32_t crf = 22;
    PresetName presetNames[4];
    uint32_t gopSize = 60;
    bool useSoftwareEncoder = false;
};

} // namespace TVK_MP4
