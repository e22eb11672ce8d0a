#pragma once

// What the stream state machine uses of the communication hub (KX_comm). A port never owns the
// hub and reports it gone (is_valid) once it has been deleted. GUI thread only.

#include <QByteArray>

#include <cstdint>
#include <memory>

class QEvent;
class QObject;

namespace CAMERA_STREAM {

class CameraStream;
class StreamReceiverPort;

class StreamHubPort {
public:
    virtual ~StreamHubPort();

    virtual bool is_valid() const = 0;
    // The hub's msg_timeout, read_reg_complete and write_reg_complete, queued, to the stream's
    // msg_timeout_event, read_complete and write_complete.
    virtual void connect_to(CameraStream* stream) = 0;
    virtual void disconnect_from(CameraStream* stream) = 0;

    // A port onto the stream receiver of camera ip; null when the hub has none.
    virtual std::unique_ptr<StreamReceiverPort> get_streamer(uint32_t ip) = 0;
    // Status of the last acknowledged write of reg, forgotten once taken; 0xFFFFFFFF when none.
    virtual uint32_t take_write_status(uint32_t ip, uint32_t reg) = 0;
    virtual void invalidate_cache(uint32_t ip, uint32_t reg) = 0;
    virtual int start_read_reg(uint32_t ip, uint32_t reg) = 0;
    virtual int start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes) = 0;
    // The hub-wide queue of raw-metadata requests (ownership of event passes to the hub).
    virtual void stream_queue(QObject* target, QEvent* event) = 0;
    virtual void stream_dequeue(QObject* target) = 0;
    virtual int stream_queue_length() const = 0;
};

} // namespace CAMERA_STREAM
