#pragma once

// One stream request: the state asked for and its parameter record (owned; null for requests
// without parameters). Created with new and posted to a CameraStream with normal priority (the event
// loop deletes it after delivery) or handed to the hub's stream queue, which posts it in turn.

#include "StreamEventParams.h"

#include <QEvent>

#include <cstdint>
#include <memory>

namespace CAMERA_STREAM {

class StreamerStateEvent : public QEvent {
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1007);

    explicit StreamerStateEvent(uint32_t requested_state, std::unique_ptr<STREAM_EVENT_PARAMS> params = nullptr);
    ~StreamerStateEvent() override;
    StreamerStateEvent(const StreamerStateEvent&) = delete;
    StreamerStateEvent& operator=(const StreamerStateEvent&) = delete;

    uint32_t requested_state() const { return state_; }
    // The record, or null; still owned by the event.
    const STREAM_EVENT_PARAMS* params() const { return params_.get(); }
    // Moves the record out of the event (a request that waits keeps it).
    std::unique_ptr<STREAM_EVENT_PARAMS> take_params() { return std::move(params_); }

private:
    uint32_t state_;
    std::unique_ptr<STREAM_EVENT_PARAMS> params_;
};

} // namespace CAMERA_STREAM
