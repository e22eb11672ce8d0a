#pragma once

// The parameter record of one stream request (StreamerStateEvent): nine unsigned 32-bit fields in
// this order, 36 bytes. Each entry program reads the fields it needs; see CameraStream.

#include <cstdint>

namespace CAMERA_STREAM {

struct STREAM_EVENT_PARAMS {
    uint32_t first_frame = 0;   // first frame of the range (0xE924); frame number or test length
    uint32_t last_frame = 0;    // last frame of the range (0xE928)
    uint32_t start_frame = 0;   // frame at which streaming starts (0xE918)
    uint32_t frame_step = 0;    // frames per streamed frame (0xE92C); bit 31 reverse
    uint32_t frame_rate = 0;    // playback rate in frames per second (not written)
    uint32_t frame_delay = 0;   // delay between streamed frames in ms (0xE930)
    uint32_t frame_period = 0;  // playback frame period in ms (0xB808)
    uint32_t stream_format = 0; // camera stream format (0xC294)
    uint32_t playback_mode = 0; // 6: resume playback where the camera stands
};

static_assert(sizeof(STREAM_EVENT_PARAMS) == 36);

} // namespace CAMERA_STREAM
