#pragma once

#include "SyntheticScene.h"

#include <QByteArray>

#include <cstdint>

namespace emu {

// The recording in the camera's memory: `frame_count` frames with indices from 0, each made on
// demand from the synthetic scene (no recording is ever held), and the per-frame metadata record of
// each frame: 64 bytes little-endian for the newer camera generation, 32 bytes whose first four
// 32-bit words are big-endian for the older one. A record holds the frame index, the time stamp in
// microseconds (frame_period_us per frame) and the exposure in microseconds.
class RecordedCapture {
public:
    static constexpr uint32_t FRAME_PERIOD_US = 1000;
    static constexpr uint32_t EXPOSURE_US = 500;

    RecordedCapture(const SyntheticScene& scene, int quality, uint32_t frame_count, bool older);

    uint32_t frame_count() const { return count; }
    bool contains(uint64_t index) const { return index < count; }
    QByteArray frame(uint64_t index) const;
    int record_bytes() const { return older ? 32 : 64; }
    QByteArray metadata_record(uint64_t index) const;

private:
    SyntheticScene scene;
    int quality;
    uint32_t count;
    bool older;
};

} // namespace emu
