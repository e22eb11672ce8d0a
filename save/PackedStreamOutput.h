#pragma once

// The packed-stream (DUZ) output of a save: prepares a stream of libtvk_internal from the capture
// record, adds frames with their lengths checked against the stream's geometry, reserves the place
// of a lost frame and writes its re-sent frame in place, reports progress and closes the stream.
// The saver forwards its DUZ_PACKED operations here; all calls of one save come from the thread
// that holds the saver's writer lock.

#include "KxSaverTypes.h"
#include "SourceText.h"
#include "tvk_internal.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "pm_metadata.h"

class QImage;

namespace TVK_VIDEO {
class KxDurations;
}

namespace SAVE_PACKED {

// The lens page's values; a save without a lens page has none.
struct LensInfo {
    QString name;
    int focalLength = 35;
    double fNumber = 0.0;
};

// What the packed output takes from the save.
struct Settings {
    KX_SAVER::STREAM_TYPE streamType = KX_SAVER::UNKNOWN;
    KX_SAVER::IMAGE_TYPE imageInputType = KX_SAVER::TIF_RAW;
    uint32_t clipStart = 0;   // first saved frame, counted from the recording's first frame
    uint32_t frameCount = 0;  // frames in the save
    std::optional<LensInfo> lens;
};

// Start of the first saved frame in camera time.
struct StartTime {
    uint32_t seconds = 0;       // camera seconds (365-day years from 2000)
    uint32_t microseconds = 0;
};

// The start time of the first saved frame: the trigger time moved by (clipStart - T) frames, T being
// the trigger frame's distance from the first recorded frame in the ring of frame slots. None for a
// frame rate of 0 or a time before the camera's epoch.
std::optional<StartTime> streamStartTime(const pm_metadata_type& capture, uint32_t clipStart);

// Bits per pixel of a packed stream for a bit-select code: 8, 10 or 12.
int32_t packedBitsPerPixel(uint8_t bitSelect);

// Bytes of one decoded raw TIFF frame (rows padded to 4 bytes; 16-bit samples above 8 bits).
uint64_t tiffFrameBytes(uint32_t width, uint32_t height, int32_t bitsPerPixel);

// The destination-space estimate of a DUZ save: frames x the library's packed frame size for
// (width, height, 8/10/12 bits by the bit mode); 0 when the library or its function is missing.
uint64_t requiredBytes(uint32_t frames, uint32_t width, uint32_t height, uint32_t bitMode);

class PackedStreamOutput {
public:
    // Makes the output path (the saver's createFilePath): 0 and the path, or its non-zero result.
    using FilePathMaker = std::function<int(QString& destPath)>;

    PackedStreamOutput();
    ~PackedStreamOutput();
    PackedStreamOutput(const PackedStreamOutput&) = delete;
    PackedStreamOutput& operator=(const PackedStreamOutput&) = delete;

    // Creates the stream of a DUZ_PACKED save: 0 on success, createFilePath's non-zero result, or 14.
    int preparePackedWriter(const pm_metadata_type* capture, const Settings& settings,
                            const FilePathMaker& createFilePath);

    // Adds one frame, or with retry writes it in place of the retry frame. PACKED input: the camera's
    // packed frame of exactly kxGetPackedSize(w, h, bpp) bytes; TIF_RAW input: the decoded pixels,
    // rows padded to 4 bytes, 8 or 16 bits per sample. True when the library accepted it.
    bool saveToPackedStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry);
    // A decoded raw TIFF frame: w x h, Grayscale8 for 8 bits and Grayscale16 otherwise.
    bool saveToPackedStream(const QImage& frame, uint32_t seq, bool retry);

    // The frame number (counted like clipStart) that the next retried frame replaces.
    void setRetryFrame(uint32_t frame) { retryFrame = frame; }

    // Reserves the place of a lost frame; true when the library kept the place.
    bool lostFrame();

    // Closes the stream (handle 0 afterwards, also without the library); true when it is complete.
    bool closePackedStream();

    // Progress of the stream; false when there is no stream (nothing is filled in then).
    bool getPackedStreamStatus(QString& text, uint32_t& frameCount, uint32_t& framesAdded,
                               uint32_t& framesEncoded, bool& ok, bool& complete);

    TVK_INTERNAL::KXP_HANDLE getStreamHandle() const { return streamHandle; }
    QString getDestPath() const { return destPath; }
    bool isWriterClosed() const { return writerClosed; }
    uint32_t getFramesWritten() const { return framesWritten; }
    // Frames the stream holds, placeholders of missed frames included (the library's count).
    uint32_t framesInStream() const;
    uint32_t getLastSeqWritten() const { return lastSeqWritten; }
    bool getLastWriteFailed() const { return lastWriteFailed; }
    // The text of the last failure that the operator should see (empty when none).
    QString getLastError() const { return last_err_msg.shown; }
    // The same with its English form, for the log.
    KX_LOG::UserText getLastErrorText() const { return last_err_msg; }
    TVK_VIDEO::KxDurations* getWriteTimer() const { return writeTimer.get(); }
    // Geometry of the prepared stream.
    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }
    int32_t getBitsPerPixel() const { return bitsPerPixel; }

private:
    bool refuseFrame(const KX_LOG::UserText& text);
    bool addFrame(const uint8_t* data, uint32_t seq, bool retry);

    Settings settings;
    QString destPath;
    TVK_INTERNAL::KXP_HANDLE streamHandle = 0;
    bool writerClosed = true;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t bitsPerPixel = 0;
    uint32_t retryFrame = 0;
    uint32_t framesWritten = 0;
    uint32_t lastSeqWritten = 0;
    bool lastWriteFailed = false;
    KX_LOG::UserText last_err_msg;
    std::unique_ptr<TVK_VIDEO::KxDurations> writeTimer;
};

}  // namespace SAVE_PACKED
