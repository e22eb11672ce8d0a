#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace emu {

// One frame as the camera streams it: the bytes of the block and the number its leader carries.
struct StreamFrame {
    QByteArray bytes;
    uint32_t number = 0; // live frames 0; frames of a transfer from 1 within the requested range
    uint64_t index = 0; // the emulator's own count of frames made by this source
    // Frames of a recording: the format they were encoded in and the SHA-256 of their raw samples
    // (16-bit little-endian, right-aligned, row after row); empty otherwise.
    QString format;
    QString sample_digest;
    // Frames packed into this block (sessions): number, index and sample digest of each.
    QJsonArray packed;
    // SHA-256 of bytes when it is known already (a cached transfer); empty: worked out when sent.
    QString digest;
    bool step = false; // a single-frame step's frame ("step" in its frame_sent line)
};

// Where the frames of one stream mode come from. Frames are made on demand, one at a time; a
// source never holds a whole recording.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame; false when the source has no more (a transfer that is complete).
    virtual bool next(StreamFrame& frame) = 0;
    // A source whose frames do not depend on each other says so, and may then have several made at
    // once: claim() takes the next frame's turn (cheap; one caller at a time, in the order the
    // frames are sent) and returns the work that makes it, which runs on any thread beside the work
    // of other claims and reads only what it captured; it gives false where next() would. Other
    // sources' frames are made one after the other by next().
    virtual bool independent_frames() const { return false; }
    using Work = std::function<bool(StreamFrame&)>;
    virtual Work claim() { return {}; }
    // What transfer_complete reports beside the mode (a session's size and digest).
    virtual QJsonObject summary() const { return {}; }
    // Where the source stands: the frame it would make next, for sources that can resume there.
    virtual std::optional<uint32_t> position() const { return std::nullopt; }
    // `frame` made again at width x height (0: half the source's), for the stream fault resize;
    // nothing where the source's frames are no pictures.
    virtual std::optional<StreamFrame> resized(const StreamFrame& frame, int width, int height) const
    {
        (void)frame;
        (void)width;
        (void)height;
        return std::nullopt;
    }
};

} // namespace emu
