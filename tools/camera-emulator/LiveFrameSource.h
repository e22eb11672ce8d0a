#pragma once

#include "FrameSource.h"
#include "SyntheticScene.h"

namespace emu {

// Live view (stream mode 1): an endless run of frames of the synthetic scene, each a complete
// JPEG, numbered 0 in the leader as live frames are. Each frame is drawn from its index alone, so
// several can be made at once (claim()).
class LiveFrameSource : public FrameSource {
public:
    LiveFrameSource(const SyntheticScene& scene, int quality, uint32_t frame_bytes);

    bool next(StreamFrame& frame) override;
    bool independent_frames() const override { return true; }
    Work claim() override;

private:
    SyntheticScene scene;
    int quality;
    uint32_t frame_bytes;
    uint64_t next_index = 0;
};

} // namespace emu
