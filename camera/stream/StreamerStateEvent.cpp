/*
 * Wraps a stream request in a Qt event, whose destruction frees the record unless take_params()
 * moved it out.
 */
#include "StreamerStateEvent.h"

namespace CAMERA_STREAM {

StreamerStateEvent::StreamerStateEvent(uint32_t requested_state, std::unique_ptr<STREAM_EVENT_PARAMS> params)
    : QEvent(EventType)
    , state_(requested_state)
    , params_(std::move(params))
{
}

StreamerStateEvent::~StreamerStateEvent() = default;

} // namespace CAMERA_STREAM
