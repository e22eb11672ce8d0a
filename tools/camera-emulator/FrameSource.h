#pragma once

#include <QByteArray>

#include <cstdint>

namespace emu {

// One frame as the camera streams it: the bytes of the block and the number its leader carries.
struct StreamFrame {
    QByteArray bytes;
    uint32_t number = 0; // live frames 0; frames of a transfer from 1 within the requested range
    uint64_t index = 0; // the emulator's own count of frames made by this source
};

// Where the frames of one stream mode come from. Frames are made on demand, one at a time; a
// source never holds a whole recording.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    // The next frame; false when the source has no more (a transfer that is complete).
    virtual bool next(StreamFrame& frame) = 0;
};

} // namespace emu
