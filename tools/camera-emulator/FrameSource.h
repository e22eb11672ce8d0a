#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>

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
};

// Where the frames of one stream mode come from. Frames are made on demand, one at a time; a
// source never holds a whole recording.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame; false when the source has no more (a transfer that is complete).
    virtual bool next(StreamFrame& frame) = 0;
    // What transfer_complete reports beside the mode (a session's size and digest).
    virtual QJsonObject summary() const { return {}; }
};

} // namespace emu
