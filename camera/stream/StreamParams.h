#pragma once

// The record the camera window fills for a raw-metadata request. It has the fields of
// STREAM_EVENT_PARAMS in the same order and is copied whole into the request's own record.

#include "StreamEventParams.h"

#include <cstdint>

namespace CAMERA_STREAM {

struct STREAM_PARAMS {
    uint32_t first_frame = 0;
    uint32_t last_frame = 0;
    uint32_t start_frame = 0;
    uint32_t frame_step = 0;
    uint32_t frame_rate = 0;
    uint32_t frame_delay = 0;
    uint32_t frame_period = 0;
    uint32_t stream_format = 0;
    uint32_t playback_mode = 0;

    STREAM_EVENT_PARAMS to_event_params() const
    {
        return STREAM_EVENT_PARAMS{ first_frame, last_frame, start_frame, frame_step, frame_rate,
                                    frame_delay, frame_period, stream_format, playback_mode };
    }
};

static_assert(sizeof(STREAM_PARAMS) == 36);

} // namespace CAMERA_STREAM
