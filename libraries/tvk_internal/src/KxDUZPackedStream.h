// Writer of one packed raw (DUZ) stream: a header file of 2998 bytes and, in a folder named after it,
// division files of packed frames (16-byte frame header + packed pixels each, no padding), each
// division file below MAX_DIV_FILESIZE bytes.
//
// For the header file <folder>/<name>.<ext> the frames go to <folder>/<name>/<name>_0001.div,
// <name>_0002.div, ...; frame k (from 0) lies in division k / imagesPerDiv + 1 at byte offset
// (k mod imagesPerDiv) x (16 + packed frame size). Frames arrive in sequence; placeholders keep a
// missed frame's position and are replaced in place later. A stream closed before every frame was
// written leaves "<header file>.incomplete.txt" beside the header file.
//
// Not thread-safe: the caller serialises the calls on one stream.
#pragma once

#include "KxDUZPacked.h"
#include "tvk_internal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifndef TVK_INTERNAL_MAX_DIV_FILESIZE
#define TVK_INTERNAL_MAX_DIV_FILESIZE 0x7FFFFFFF
#endif

namespace TVK_DUZ {

using TVK_INTERNAL::KXP_STATUS;
using TVK_INTERNAL::KXP_STREAM_CONFIGURATION;

// Largest division file in bytes (a test build makes it small to exercise division roll-over).
inline constexpr uint32_t MAX_DIV_FILESIZE = TVK_INTERNAL_MAX_DIV_FILESIZE;

inline constexpr uint32_t DUZ_DISTANCE_UNIT = 0;
inline constexpr uint32_t DUZ_LIGHTING_TYPE = 1;
inline constexpr uint32_t DUZ_ACQUISITION_MODE = 0;
inline constexpr uint32_t DUZ_ACQUISITION_TYPE = 1;
inline constexpr uint32_t DUZ_FRAME_ORIENTATION = 0;
inline constexpr uint32_t DUZ_TIME_UNIT = 0;
inline constexpr uint32_t DUZ_ANALOG_GAIN = 0;
inline constexpr uint32_t DUZ_LINE_FREQUENCY = 60;
inline constexpr uint32_t DUZ_2X_BINNING = 1;
inline constexpr uint32_t DUZ_4X_BINNING = 2;
enum DUZ_IMAGE_FORMAT : uint32_t { DUZ_08_PACK = 0, DUZ_12_PACK = 1, DUZ_16_PACK = 2 };

inline constexpr size_t DUZ_PACKED_STREAM_HDR_SIZE = 2998;
using DUZ_GUID = std::array<uint8_t, 16>;

// The division folder (ending with '/') and the file name without folder and extension of a stream
// name; nothing when the file name has no extension.
struct StreamNameParts {
    std::string divPath;
    std::string nameMinusExt;
};
std::optional<StreamNameParts> splitStreamName(const std::string& streamName);

// Time of frame `frame`: start + frame x 10^6 / frameRate microseconds (truncated), in integers.
struct FrameTime {
    uint64_t seconds;
    uint32_t microseconds;
};
FrameTime frameTimeOf(uint64_t startSeconds, uint32_t startMicroseconds, int32_t frameRate, uint32_t frame);

// The 2998 header bytes (little-endian, unaligned fields).
std::vector<uint8_t> encodeStreamHeader(const KXP_STREAM_CONFIGURATION& config, uint32_t imagesPerDiv,
                                        const DUZ_GUID& recordingId);

class KxDUZPackedStream {
public:
    static constexpr const char* DUZ_PACKED_HEADER_EXTENSION = "duz";
    static constexpr const char* DUZ_PACKED_DIV_EXTENSION = "div";
    static constexpr const char* DUZ_PACKED_FILE_v3_0 = "v3.0";
    static constexpr const char* DUZ_PACKED_CONVERTED = "Converted";

    KxDUZPackedStream();
    ~KxDUZPackedStream();
    KxDUZPackedStream(const KxDUZPackedStream&) = delete;
    KxDUZPackedStream& operator=(const KxDUZPackedStream&) = delete;

    // Checks the configuration, writes the header file and creates the division folder: STREAM_READY,
    // or the failure (logged).
    KXP_STATUS prepareForWriting(const std::string& streamName, const KXP_STREAM_CONFIGURATION& configInfo);
    // Writes one frame at the next position (stamped with its number and time when it has no header).
    // STREAM_READY or STREAM_COMPLETED when written or dropped beyond the count; NO_IO_STREAM.
    KXP_STATUS addFrame(std::unique_ptr<KX_DUZ_PACKED::KxDUZPacked> imagePtr);
    // Writes a zero frame at the next position and remembers it as awaiting replacement.
    KXP_STATUS kxAddPlaceholderFrame();
    // Writes a frame in place of frame frameNumber, which must be written already (BAD_RANGE).
    KXP_STATUS editVideoFrame(uint32_t frameNumber, std::unique_ptr<KX_DUZ_PACKED::KxDUZPacked> imagePtr);
    // STREAM_COMPLETED when every position is written, PLACEHOLDER_WAIT while placeholders are
    // outstanding, else the current status.
    KXP_STATUS isStreamWriterComplete();
    // STREAM_CLOSED for a complete stream, STREAM_INCOMPLETE (with the note written) otherwise.
    KXP_STATUS closeStream();

    KXP_STATUS getStatus() const { return streamStatus; }
    uint32_t getFrameCount() const { return configInfo ? configInfo->frameCount : 0; }
    int32_t getBitsPerPixel() const { return configInfo ? configInfo->bitsPerPixel : 0; }
    uint32_t getWidth() const { return configInfo ? configInfo->width : 0; }
    uint32_t getHeight() const { return configInfo ? configInfo->height : 0; }
    // Positions written so far (placeholders included) and frames holding real data.
    uint32_t getLastFrame() const { return frameSeqNum; }
    uint32_t getEncodedFrames() const { return encodedFrames; }
    uint32_t getPackedFrameSize() const { return imagePackedFrameSize; }
    uint32_t getImagesPerDiv() const { return imagesPerDiv; }
    const std::string& getDivPath() const { return streamDivPath; }

    // Division number (from 1) and the frame's slot within it; 0 and 0 while imagesPerDiv is 0.
    void calcDivFileInfo(uint32_t imageFrameNbr, uint32_t& divFileIndex, uint32_t& divFileOffset) const;
    void calcFrameTime(uint32_t imageFrameNbr, uint64_t& timeSec, uint32_t& timeMicrosec) const;
    std::string divFileName(uint32_t divNumber) const;

private:
    void setConfiguration(const KXP_STREAM_CONFIGURATION& config);
    bool initializeHeader(int streamFd);
    static void guidGen(uint8_t* uuid_ptr);
    // Writes a frame at the next position; false when it was not written (dropped or failed).
    bool queueFrame(const KX_DUZ_PACKED::KxDUZPacked* imagePtr);
    bool writeFrameAt(uint32_t frameNumber, const KX_DUZ_PACKED::KxDUZPacked& frame);
    bool closeDivFile();
    void ioFailed();
    void writeIncompleteNote();
    void stampIfHeaderless(KX_DUZ_PACKED::KxDUZPacked& frame, uint32_t frameNumber) const;

    KXP_STATUS streamStatus = TVK_INTERNAL::STREAM_BUILT;
    int divFile = -1;
    uint32_t divIndex = 0;
    std::unique_ptr<KXP_STREAM_CONFIGURATION> configInfo;
    uint32_t imagePackedFrameSize = 0;
    uint32_t imagesPerDiv = 0;
    std::string streamName;
    std::string streamNameMinusExt;
    std::string streamDivPath;
    uint32_t frameSeqNum = 0;
    uint32_t encodedFrames = 0;
    std::set<uint32_t> placeholders;  // positions holding a zero frame that awaits its replacement
};

}  // namespace TVK_DUZ
