#pragma once

// A camera's live stream from the camera emulator into a video view: a control socket holds the
// camera, its stream receiver assembles the frames, and a window that stands for the camera window
// gives each frame to its view and each frame handed back to the receiver. For the view's stream
// tests and the view's screenshots; runs in the test network only.

#include "CameraVideo.h"
#include "CameraVideoHost.h"
#include "CameraEmulator.h"

#include <QJsonObject>
#include <QWidget>

#include <memory>

class ZCPSocket;
class ZSPSocket;

namespace link_test {
class HubDouble;
}

namespace view_test {

inline constexpr uint32_t PROGRAM_HOST = 0x0A4D0001; // 10.77.0.1

class StreamWindow : public QWidget, public CameraVideoHost {
public:
    StreamWindow();
    ~StreamWindow() override;

    // Takes the camera's control and readies its stream receiver; false with a reason.
    bool open(uint32_t camera_host, bool udp, QString* error);
    // Live view at the given frame delay; stop ends it and waits for the camera's confirmation.
    bool start_live(int frame_delay_ms, QString* error);
    bool stop_live(QString* error);
    // Microseconds between the camera's stream datagrams (its packet delay); 0 sends them unpaced.
    bool set_packet_delay(uint32_t delay_us, QString* error);
    // The stream's packet size with IP and UDP headers (1500 at open), not fragmented.
    bool set_packet_size(int packet_bytes, QString* error);
    // Sends the camera's stream to another local UDP port (a reference receiver beside the program's).
    bool set_stream_port(uint16_t port, QString* error);
    // The frames the receiver handed over so far.
    int received = 0;
    CameraVideo* video = nullptr;
    ZSPSocket* streamer = nullptr;

    void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override;
    bool is_shutting_down() const override { return false; }
    uint32_t get_ip_addr() const override { return key; }
    KX_comm* hub() const override { return nullptr; }

private:
    bool write(uint32_t reg, uint32_t value, QString* error);
    void take_frames();

    std::unique_ptr<ZCPSocket> broadcast;
    std::unique_ptr<ZCPSocket> control;
    std::unique_ptr<link_test::HubDouble> answers;
    uint32_t key = 0;
};

} // namespace view_test
