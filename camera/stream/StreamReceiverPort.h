#pragma once

// What the stream state machine uses of a camera's stream receiver (ZSPSocket). The receiver
// belongs to the camera's control socket; a port never owns it and reports it gone (is_valid)
// once the control socket has deleted it. GUI thread only, except the frame hand-over.

#include "KxImageBuffer.h"

#include <QHostAddress>

#include <cstdint>
#include <memory>

namespace CAMERA_STREAM {

class CameraStream;

class StreamReceiverPort {
public:
    virtual ~StreamReceiverPort();

    virtual bool is_valid() const = 0;
    // image_received() queued to CameraStream::zsp_image_received; zsp_is_ready and
    // test_packet_received directly to zsp_socket_is_ready and zsp_test_packet_received.
    virtual void connect_to(CameraStream* stream) = 0;
    virtual void disconnect_from(CameraStream* stream) = 0;

    virtual void init(bool udp) = 0;
    // Set once the receiver's endpoint is open.
    virtual bool is_ready() const = 0;
    virtual QHostAddress get_local_address() const = 0;
    virtual int get_local_port() = 0;
    virtual void start_stream(bool test, uint32_t packet_delay) = 0;
    virtual void stop_stream() = 0;
    // The receiver is stopped (drops stream data).
    virtual bool is_paused() const = 0;
    // The receiver has asked the camera to pause for lack of free buffers.
    virtual bool is_flow_paused() const = 0;
    virtual void resume_stream() = 0;
    // Completed frames waiting in the received queue.
    virtual int get_received_count() const = 0;
    virtual std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first() = 0;
    virtual void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) = 0;
};

} // namespace CAMERA_STREAM
