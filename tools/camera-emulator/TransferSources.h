#pragma once

// The frame sources of the transfer modes of the stream control register 0xD314. Each is made when
// the mode is written, from the registers as they stand then, and makes its frames on demand.

#include "FrameSource.h"
#include "MediaFolder.h"
#include "MediaTree.h"
#include "RecordedCapture.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace emu {

// The frame range of registers 0xE924 (first), 0xE928 (last), 0xE918 (start) and 0xE92C (step in
// bits 0..15, 0 taken as 1; bit 31 reverse; bit 30 is the program's and ignored).
struct FrameRange {
    uint32_t first = 0;
    uint32_t last = 0;
    uint32_t start = 0;
    uint32_t step = 1;
    bool reverse = false;

    static FrameRange from_registers(uint32_t first, uint32_t last, uint32_t start, uint32_t step_register);
};

// Modes 2 and 6 (playback: loops over the range), 3 (saving: once through the range) and 4 (single
// frame: the start frame only). Frames are numbered from 1 within the range (index - first + 1), so
// a one-frame range (a retry) gives number 1.
// Frames go out in `format` (0xC294's values; playback and single frames are JPEG) at the JPEG
// quality `quality`.
class RangeFrameSource : public FrameSource {
public:
    enum class Run { Loop, Once, Single };
    // `record`: the capture record the image headers of a save describe the frames with (none: the
    // frame alone).
    RangeFrameSource(const RecordedCapture& capture, const FrameRange& range, Run run,
        uint32_t format = FORMAT_JPEG, int quality = 85, const QByteArray& record = {});

    bool next(StreamFrame& frame) override;
    std::optional<StreamFrame> resized(const StreamFrame& frame, int width, int height) const override;
    // The frame that would be sent next (playback resumes here).
    std::optional<uint32_t> position() const override { return current; }

private:
    bool advance();

    RecordedCapture capture;
    FrameRange range;
    Run run;
    uint32_t format;
    int quality;
    QByteArray record;
    uint32_t current;
    bool done = false;
};

// Mode 7: the per-frame metadata records of the range, RECORDS_PER_BLOCK to a block, blocks
// numbered from 1.
class MetadataFrameSource : public FrameSource {
public:
    static constexpr int RECORDS_PER_BLOCK = 128;
    MetadataFrameSource(const RecordedCapture& capture, const FrameRange& range);

    bool next(StreamFrame& frame) override;

private:
    RecordedCapture capture;
    std::vector<uint32_t> indices;
    std::size_t at = 0;
    uint32_t block = 0;
};

// Mode 5: the units of one file or stack of the media tree (MediaTree::copy_units), read from
// disk one at a time: a file's blobs (numbered from 1, a one-blob file by its file number + 1),
// a stack's frames (frame number + 1) and then its metafiles (0xFFFFFFFF to 0xFFFFFFFC).
class CopyFrameSource : public FrameSource {
public:
    static constexpr uint32_t OLDER_BLOB_BYTES = 0x500000;
    static constexpr uint32_t NEWER_BLOB_BYTES = 0x1400000;
    explicit CopyFrameSource(QList<CopyUnit> units);

    bool next(StreamFrame& frame) override;

private:
    QList<CopyUnit> units;
    qsizetype at = 0;
};

} // namespace emu
