#pragma once

// The OpenDML AVI stream: writes a capture frame by frame as "DIB " (8/24-bit bitmap rows) or
// "MJPG" (camera JPEG) frames in one or more RIFFs, holds the places of missing frames for a
// later edit, and reads such files back frame by frame.

#include "kx_video_stream.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TVK_AVI {

using off64_t = int64_t;

enum AVI_SEEK_POS : uint32_t {
    AVI_SEEK_BEGIN = 0,
    AVI_SEEK_CURRENT = 1,
    AVI_SEEK_END = 2,
};

// One entry of a standard index: the frame's data offset from the RIFF's movi list, its even size.
struct ixxx_entry {
    uint32_t offset;
    uint32_t size;
};

// A super-index entry once its standard index is loaded (reader) or planned (writer).
struct AVIRiffEntry {
    int64_t movi_offset;
    uint32_t rec_index; // NO_OFFSET_RECORD while the entry names no loaded record
    uint32_t frame_count;
};

inline constexpr uint32_t NO_OFFSET_RECORD = 0xFFFFFFFFu;
// Most frames of one RIFF's data (P × S stays within this).
inline constexpr uint32_t AVI_RIFF_DATA_LIMIT = 0x40000000u;
// Deepest LIST nesting the reader walks inside a RIFF.
inline constexpr uint32_t AVI_MAX_LIST_DEPTH = 8;

// The bookkeeping of an open file.
struct AVIContextData {
    int64_t riff_offset = 0;
    int64_t movi_offset = 0;
    int64_t indx_offset = 0;
    uint32_t current_riff = 0;
    uint32_t frames_per_riff = 0;
    uint32_t frames_written = 0;
    uint32_t riff_count = 0;
    uint32_t frame_size = 0;
    uint32_t raw_format = 0;
    std::vector<std::vector<ixxx_entry>> rec_head; // offset records, one per RIFF
    std::vector<uint8_t> avi_header, avi_strh, avi_strf, avi_dmlh, avi_indx; // reader's chunk copies
    std::vector<AVIRiffEntry> frame_index;
};

class KxVideoAVIStream : public TVK_VIDEO::KxVideoStream {
public:
    class AVIContextClass {
    public:
        virtual ~AVIContextClass() = default;
        // Entries of offset record index; null when absent.
        ixxx_entry* get_offset_rec(uint32_t index, size_t* count = nullptr);
        // Appends a zeroed record of bytes entry bytes; its position, or -1.
        int add_offset_rec(size_t bytes);

        std::unique_ptr<AVIContextData> aviCtxPtr;
    };

    KxVideoAVIStream();
    ~KxVideoAVIStream() override;

    TVK_VIDEO::STREAM_STATUS PrepareForWriting(const std::string& fileName, uint32_t frameRate, uint32_t width,
        uint32_t height, uint32_t frameCount) override;
    TVK_VIDEO::STREAM_STATUS PrepareForReading(const std::string& path) override;
    TVK_VIDEO::STREAM_STATUS AddVideoFrame(std::shared_ptr<TVK_VIDEO::KxImage> image) override;
    TVK_VIDEO::STREAM_STATUS AddPlaceholderFrame() override;
    TVK_VIDEO::STREAM_STATUS EditVideoFrame(uint32_t frameIndex, std::shared_ptr<TVK_VIDEO::KxImage> image) override;
    std::unique_ptr<TVK_VIDEO::KxImage> LoadVideoFrame(uint32_t frameIndex) override;
    TVK_VIDEO::STREAM_STATUS CloseStream() override;
    TVK_VIDEO::STREAM_STATUS IsStreamWriterComplete() override;

    // Placeholders laid and not yet edited (any thread).
    size_t GetPlaceholdersWaiting();

protected:
    bool OkToWrite(const char* caller, bool needContextData, bool needFrame);
    bool OkToRead(const char* caller, bool needContextData);
    bool WriteData(const void* data, uint32_t length);
    bool ReadData(void* buffer, uint32_t length);
    bool SetSeekPos(off64_t position, AVI_SEEK_POS origin);
    off64_t GetSeekPos();
    off64_t AVILookupImageOffset(uint32_t frameIndex, size_t* size);
    bool AVICleanup();
    bool InitializeHeader();
    bool AVIStartRiff();
    bool AVIEndRiff();
    bool AVIAddFrame(bool placeholder);
    bool InsertPlaceholderFrame();
    bool ScanHeader();
    uint32_t AVIReadList(uint32_t size);
    uint32_t AVIReadChunk(uint32_t fcc, uint32_t size);
    bool ScanIndex();

private:
    // The admission tests OkToWrite and OkToRead share: direction, status, context.
    bool CheckStream(const char* caller, uint32_t kind, bool needContextData);
    // The checks WriteData and ReadData share once the stream admitted the call: a file, a buffer, a length.
    bool CheckTransfer(const char* caller, bool admitted, const void* buffer, uint32_t length);
    bool WriteU32At(off64_t position, uint32_t value);
    // A writer closed before its last frame: ends the RIFF under way with its index and makes the
    // header's frame counts those of the frames the file holds. The byte offset the file is to be
    // cut at (an AVIX RIFF begun but left without frames), or -1 when nothing is to be cut; false
    // when the file could not be finished.
    bool AVIEndEarly(off64_t& cutAt);
    // Whether the reader may hold bytes more in copies and records (at most the file's length).
    bool Budget(const char* caller, const char* what, uint64_t bytes);
    bool LoadRiffIndex(uint32_t i, const uint8_t* entry);

    std::unique_ptr<std::fstream> fileStream;
    bool headerProcessed = false;
    uint32_t runningFrameCount = 0;
    off64_t seekPos = 0;
    std::unique_ptr<AVIContextClass> context;
    std::mutex placeHolderMutex;
    std::deque<uint32_t> placeHolderFrames;

    // Reader: the file's length, bytes held in copies and records, the LIST depth being walked.
    uint64_t fileLength = 0;
    uint64_t bytesHeld = 0;
    uint32_t listDepth = 0;
    bool scanRefused = false;
};

} // namespace TVK_AVI
