#pragma once

// A camera window without a network: its stream state machine talks to a scripted receiver whose
// queue the test fills with pool frames, and a stand-in main window records the status text.

#include "CameraMDI.h"
#include "CameraStream.h"
#include "CameraWindowHost.h"
#include "KxCameraInfo.h"
#include "KxImageBuffer.h"
#include "KxMemoryPool.h"
#include "StreamHubPort.h"
#include "StreamReceiverPort.h"

#include <QByteArray>
#include <QEvent>
#include <QHostAddress>
#include <QStringList>
#include <QWidget>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

namespace stream_request_test {

// The receiver: a queue of frames, and the frames given back (by their first byte).
struct Receiver {
    std::deque<std::unique_ptr<KX_MEMPOOL::KxImageBuffer>> queued;
    std::vector<int> given_back;
    bool paused = true;
    // Keep the frames given back, memory and all, as the receiver's stock (the benchmark reuses
    // them); otherwise their memory goes back to the pool.
    bool keep_stock = false;
    std::vector<std::unique_ptr<KX_MEMPOOL::KxImageBuffer>> stock;
};

class ReceiverPort final : public CAMERA_STREAM::StreamReceiverPort {
public:
    explicit ReceiverPort(Receiver& receiver)
        : receiver_(receiver)
    {
    }
    bool is_valid() const override { return true; }
    void connect_to(CAMERA_STREAM::CameraStream*) override { }
    void disconnect_from(CAMERA_STREAM::CameraStream*) override { }
    void init(bool) override { }
    bool is_ready() const override { return true; }
    QHostAddress get_local_address() const override { return QHostAddress(QStringLiteral("10.77.0.1")); }
    int get_local_port() override { return 5825; }
    void start_stream(bool, uint32_t) override { }
    void stop_stream() override { }
    bool is_paused() const override { return receiver_.paused; }
    bool is_flow_paused() const override { return false; }
    void resume_stream() override { }
    int get_received_count() const override { return static_cast<int>(receiver_.queued.size()); }
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first() override
    {
        if (receiver_.queued.empty())
            return nullptr;
        auto frame = std::move(receiver_.queued.front());
        receiver_.queued.pop_front();
        return frame;
    }
    void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) override
    {
        if (receiver_.keep_stock) {
            receiver_.stock.push_back(std::move(buffer));
            return;
        }
        const uint8_t* bytes = buffer->GetImageDataLen() > 0 ? buffer->GetImageDataPtr() : nullptr;
        receiver_.given_back.push_back(bytes ? bytes[0] : -1);
        // The receiver keeps the buffer object and returns the memory to the pool.
        (void)buffer->DetachImageData();
    }

private:
    Receiver& receiver_;
};

class HubPort final : public CAMERA_STREAM::StreamHubPort {
public:
    explicit HubPort(Receiver& receiver)
        : receiver_(receiver)
    {
    }
    bool is_valid() const override { return true; }
    void connect_to(CAMERA_STREAM::CameraStream*) override { }
    void disconnect_from(CAMERA_STREAM::CameraStream*) override { }
    std::unique_ptr<CAMERA_STREAM::StreamReceiverPort> get_streamer(uint32_t) override
    {
        return std::make_unique<ReceiverPort>(receiver_);
    }
    uint32_t take_write_status(uint32_t, uint32_t) override { return 0; }
    void invalidate_cache(uint32_t, uint32_t) override { }
    int start_read_reg(uint32_t, uint32_t) override { return 0; }
    int start_write_mem(uint32_t, uint32_t, const QByteArray&) override { return 0; }
    void stream_queue(QObject*, QEvent* event) override { delete event; }
    void stream_dequeue(QObject*) override { }
    int stream_queue_length() const override { return 0; }

private:
    Receiver& receiver_;
};

// The main window as the stream requests see it: the status text, nothing else.
class StandInHost : public CameraWindowHost {
public:
    StandInHost() { install(this); }
    ~StandInHost() override { install(nullptr); }

    QWidget* main_widget() const override { return const_cast<QWidget*>(&main); }
    void change_mdi_child(QWidget*) override { }
    void close_mdi_child(CameraMDI*) override { }
    void reflect_camera_state() override { }
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override { }
    void show_status_message(const QString&, int) override { }
    void set_status_text(const QString& text) override { status_texts.append(text); }
    QAction* action(const QString&) const override { return nullptr; }
    QMenu* configuration_menu() const override { return nullptr; }
    QList<QAction*> camera_menu_actions() const override { return {}; }
    void enable_zoom_actions(bool) override { }
    void bind_commands(CameraMDI&) override { }
    void unbind_commands(CameraMDI&) override { }
    void connect_closing(CameraMDI&) override { }
    void connect_zoom_buttons(QAbstractButton*, QAbstractButton*) override { }
    bool touch_enabled() const override { return false; }
    bool factory_mode() const override { return false; }

    QStringList status_texts;
    QWidget main;
};

// A pool frame holding bytes (capacity at least reserve bytes), with a sequence number.
inline std::unique_ptr<KX_MEMPOOL::KxImageBuffer> make_frame(const QByteArray& bytes, uint32_t seq, uint32_t reserve = 64)
{
    auto frame = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
    auto resource = KX_MEMPOOL::KxMemoryPool::GetMemoryResource(std::max<uint32_t>(reserve, 1), false);
    if (!resource || !frame->AttachImageData(std::move(resource)))
        return nullptr;
    frame->ReplaceImageBytes(static_cast<uint32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.constData()));
    frame->SetSeqNbr(seq);
    frame->ClearLiveFlag();
    return frame;
}

} // namespace stream_request_test
