#pragma once

// The video library's facade: still-image headers by codec, the library's log file, the capture
// metadata text and the X_CFG record, and the library's small text helpers.

#include "kx_video_stream.h"
#include "tvk_video_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pm_metadata.h"

namespace TVK_VIDEO {

class KxVideo {
public:
    KxVideo() = delete;

    // The header of one still image for a frame of the given format: empty for KX_RAW_CODEC, null
    // for a missing record, an unknown codec or a refused header.
    static std::unique_ptr<std::vector<uint8_t>> CreateImageHeader(VIDEO_CODEC codec, uint32_t fourcc,
        const pm_metadata_type* pm);

    // Opens the library's time-stamped log file in dir, keeping at most maxFiles of them (the new
    // one included). Once per process: later calls return false.
    static bool InitializeLogger(std::string& dir, int maxFiles);

    // The capture metadata text (groups [Image], [Camera], [Record], [Normalization]) of a
    // 648-byte capture record for the frames startFrame..endFrame; the gains replace the record's
    // when given. Returns the text's length, or -1.
    static int32_t CreateMetadataString(std::string& text, const void* pm, uint32_t pmSize, uint32_t startFrame,
        uint32_t endFrame, const VIDEO_GAINS* gains);
    // The 49-byte X_CFG record of the motion-analysis program. Returns 49, or -1.
    static int32_t CreateX_CFG_MetadataString(std::unique_ptr<std::vector<uint8_t>>& record, const void* pm,
        uint32_t pmSize, uint32_t firstFrame, uint32_t endFrame);

    // An AVI stream prepared for writing (path, frames per second, width, height, frame count); returned
    // also when preparing failed (ask IsStreamReady), null only when an exception escaped.
    static std::unique_ptr<KxVideoStream> CreateAVIVideoStreamWriter(const std::string& fileName, uint32_t frameRate,
        uint32_t width, uint32_t height, uint32_t frameCount);
    // An AVI stream prepared for reading; returned also when the file was refused, null only when an
    // exception escaped.
    static std::unique_ptr<KxVideoStream> CreateAVIVideoStreamReader(const std::string& fileName);
    // ".incomplete.txt": the note an unfinished video leaves beside itself.
    static const std::string& GetIncompleteFileSuffix();
    // An MP4 (H.264) writer prepared for path; returned even when preparing failed (it then
    // refuses every frame). Empty only when an exception escaped.
    static std::unique_ptr<KxVideoStream> CreateMP4VideoStreamWriter(const std::string& path, uint32_t frameRate,
        uint32_t width, uint32_t height, uint32_t frameCount, uint32_t quality, H264_SPEEDS speed,
        uint32_t keyFrameInterval);
};

// Display text of a speed preset: "Slow", "Medium", "Fast", and "Very Fast" for 3 and any other value.
void H264SpeedToString(std::string& text, H264_SPEEDS speed);
std::string H264SpeedToString(H264_SPEEDS speed);

// Names of FFmpeg's pixel formats and codec ids (libavutil 57/58 numbering). The text stays valid
// until the same thread's next call of the same function.
const char* AVPixelFormatToString(int format);
const char* AVCodecIDToString(int codecId);

} // namespace TVK_VIDEO
