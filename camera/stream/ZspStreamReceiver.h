#pragma once

// The stream state machine's port onto a camera's stream receiver ZSPSocket. The receiver is a Qt
// child of the camera's control socket; the port holds it weakly.

#include "StreamReceiverPort.h"

#include <QPointer>

class ZSPSocket;

namespace CAMERA_STREAM {

class ZspStreamReceiver final : public StreamReceiverPort {
public:
    explicit ZspStreamReceiver(ZSPSocket* receiver);

    bool is_valid() const override;
    void connect_to(CameraStream* stream) override;
    void disconnect_from(CameraStream* stream) override;
    void init(bool udp) override;
    bool is_ready() const override;
    QHostAddress get_local_address() const override;
    int get_local_port() override;
    void start_stream(bool test, uint32_t packet_delay) override;
    void stop_stream() override;
    bool is_paused() const override;
    bool is_flow_paused() const override;
    void resume_stream() override;
    int get_received_count() const override;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first() override;
    void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override;

private:
    QPointer<ZSPSocket> receiver_;
};

} // namespace CAMERA_STREAM
