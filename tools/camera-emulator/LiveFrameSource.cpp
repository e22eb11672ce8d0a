/*
 * Hands out synthetic live frames as self-contained jobs; next() simply runs the job claim()
 * returns.
 */
#include "LiveFrameSource.h"

namespace emu {

LiveFrameSource::LiveFrameSource(const SyntheticScene& scene, int quality, uint32_t frame_bytes)
    : scene(scene)
    , quality(quality)
    , frame_bytes(frame_bytes)
{
}

bool LiveFrameSource::next(StreamFrame& frame)
{
    return claim()(frame);
}

FrameSource::Work LiveFrameSource::claim()
{
    // The job holds copies and its own index, so it needs nothing from this object later.
    return [scene = scene, quality = quality, frame_bytes = frame_bytes, index = next_index++](StreamFrame& frame) {
        frame.index = index;
        frame.number = 0;
        frame.bytes = scene.jpeg(index, quality, frame_bytes);
        return !frame.bytes.isEmpty();
    };
}

} // namespace emu
