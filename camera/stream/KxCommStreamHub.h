#pragma once

// The stream state machine's port onto the communication hub KX_comm. Holds the hub weakly: once
// the main window has deleted a replaced hub the port reports itself gone.

#include "StreamHubPort.h"

#include <QPointer>

class KX_comm;

namespace CAMERA_STREAM {

class KxCommStreamHub final : public StreamHubPort {
public:
    explicit KxCommStreamHub(KX_comm* hub);

    bool is_valid() const override;
    void connect_to(CameraStream* stream) override;
    void disconnect_from(CameraStream* stream) override;
    std::unique_ptr<StreamReceiverPort> get_streamer(uint32_t ip) override;
    uint32_t take_write_status(uint32_t ip, uint32_t reg) override;
    void invalidate_cache(uint32_t ip, uint32_t reg) override;
    int start_read_reg(uint32_t ip, uint32_t reg) override;
    int start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes) override;
    void stream_queue(QObject* target, QEvent* event) override;
    void stream_dequeue(QObject* target) override;
    int stream_queue_length() const override;

    // A port onto hub, or null for a null hub.
    static std::unique_ptr<StreamHubPort> make(KX_comm* hub);

private:
    QPointer<KX_comm> hub_;
};

} // namespace CAMERA_STREAM
