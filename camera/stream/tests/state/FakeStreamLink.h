#pragma once

// A scripted hub, camera and stream receiver for the stream state machine, without a network.
//
// FakeStreamLink plays the hub and the cameras behind it: every register write, register read and
// memory write of every camera is recorded in one ordered command log; writes are acknowledged
// (write_reg_complete, queued like the real hub) with a status that a test may script per register
// (a number, or Lost for a time-out), and the stream control register reads back as the last
// accepted mode plus the flow bits a test sets. A packet-size test (0x0D04 with bit 31) is answered
// with a test packet when its length fits the path MTU and the receiver is in test mode.
// FakeCameraHost plays the camera window; FakeReceiver the stream receiver.

#include "CameraStream.h"
#include "StreamCameraHost.h"
#include "StreamHubPort.h"
#include "StreamReceiverPort.h"

#include "KxCameraInfo.h"

#include <QByteArray>
#include <QEvent>
#include <QHostAddress>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace stream_test {

constexpr uint32_t LOST = 0xFFFF0000; // scripted outcome: the write times out

struct Command {
    enum Kind { Write, Read, WriteMem };
    uint32_t ip = 0;
    Kind kind = Write;
    uint32_t reg = 0;
    uint32_t value = 0;
    QByteArray bytes;
};

class FakeReceiver : public QObject {
    Q_OBJECT

public:
    bool ready = true;
    bool stopped = true;
    bool test_mode = false;
    bool flow_paused = false;
    int received = 0;
    int resumes = 0;
    std::optional<bool> init_udp;
    std::vector<bool> starts; // the test flag of each start_stream

    void init(bool udp)
    {
        init_udp = udp;
        emit zsp_is_ready(ip);
    }
    void start(bool test)
    {
        starts.push_back(test);
        stopped = false;
        test_mode = test;
    }
    void stop()
    {
        stopped = true;
        test_mode = false;
    }
    // One completed frame waits in the received queue.
    void deliver_frame()
    {
        ++received;
        emit image_received();
    }

    uint32_t ip = 0;

signals:
    void image_received();
    void zsp_is_ready(uint32_t ip_addr);
    void test_packet_received(uint32_t bytes);
};

class FakeStreamLink : public QObject {
    Q_OBJECT

public:
    struct Camera {
        std::map<uint32_t, uint32_t> registers;
        std::map<uint32_t, std::deque<uint32_t>> outcomes; // scripted acknowledge statuses per register
        std::map<uint32_t, uint32_t> statuses;             // last acknowledged status per register
        uint32_t flow_bits = 0;                            // reported in bits 4 to 7 of 0xD314
        uint32_t path_mtu = 9000;                          // largest test packet that arrives
        // A stream the camera still sends from an earlier session: these many datagrams of that
        // many bytes reach the receiver ahead of every test packet fired (whether it arrives or not).
        int stale_datagrams = 0;
        uint32_t stale_datagram_bytes = 1472;
        int lost_reads = 0;                                // the next reads of 0xD314 that time out
        std::unique_ptr<FakeReceiver> receiver;
    };

    Camera& camera(uint32_t ip);
    void script(uint32_t ip, uint32_t reg, std::initializer_list<uint32_t> statuses);

    // Called by the hosts and ports.
    void write(uint32_t ip, uint32_t reg, uint32_t value);
    uint32_t cached(uint32_t ip, uint32_t reg) const;
    int start_read_reg(uint32_t ip, uint32_t reg);
    int start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes);
    uint32_t take_write_status(uint32_t ip, uint32_t reg);
    void stream_queue(QObject* target, QEvent* event);
    void stream_dequeue(QObject* target);
    int stream_queue_length() const { return static_cast<int>(queue.size()); }

    // The ordered log, and the writes of one camera as (register, value).
    std::vector<Command> log;
    std::vector<std::pair<uint32_t, uint32_t>> writes(uint32_t ip) const;
    std::vector<uint32_t> values_written(uint32_t ip, uint32_t reg) const;
    void clear_log() { log.clear(); }

    bool write_mem_refused = false; // start_write_mem returns 2 (no socket)

signals:
    void msg_timeout(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void read_reg_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_reg_complete(uint32_t ip_addr, uint32_t reg_addr);

private:
    uint32_t next_outcome(Camera& cam, uint32_t reg);
    // Answers go out one per event-loop turn, in command order, like acknowledges that arrive
    // one by one from the network: each answer's queued slot runs before the next answer.
    void answer(std::function<void()> reply);
    void answer_next();
    std::deque<std::function<void()>> answers;
    bool answering = false;
    struct Entry {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event; // null once posted
    };
    std::deque<Entry> queue;
    std::map<uint32_t, Camera> cameras;
};

class FakeReceiverPort final : public CAMERA_STREAM::StreamReceiverPort {
public:
    explicit FakeReceiverPort(FakeReceiver* receiver)
        : receiver_(receiver)
    {
    }
    bool is_valid() const override { return !receiver_.isNull(); }
    void connect_to(CAMERA_STREAM::CameraStream* stream) override;
    void disconnect_from(CAMERA_STREAM::CameraStream* stream) override;
    void init(bool udp) override { receiver_->init(udp); }
    bool is_ready() const override { return receiver_->ready; }
    QHostAddress get_local_address() const override { return QHostAddress(QStringLiteral("10.77.0.1")); }
    int get_local_port() override { return 5825; }
    void start_stream(bool test, uint32_t) override { receiver_->start(test); }
    void stop_stream() override { receiver_->stop(); }
    bool is_paused() const override { return receiver_->stopped; }
    bool is_flow_paused() const override { return receiver_->flow_paused; }
    void resume_stream() override { ++receiver_->resumes; }
    int get_received_count() const override { return receiver_->received; }
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> image_take_first() override;
    void image_release(std::unique_ptr<KX_MEMPOOL::KxImageBuffer>) override {}

private:
    QPointer<FakeReceiver> receiver_;
};

class FakeHubPort final : public CAMERA_STREAM::StreamHubPort {
public:
    explicit FakeHubPort(FakeStreamLink* link)
        : link_(link)
    {
    }
    bool is_valid() const override { return !link_.isNull(); }
    void connect_to(CAMERA_STREAM::CameraStream* stream) override;
    void disconnect_from(CAMERA_STREAM::CameraStream* stream) override;
    std::unique_ptr<CAMERA_STREAM::StreamReceiverPort> get_streamer(uint32_t ip) override;
    uint32_t take_write_status(uint32_t ip, uint32_t reg) override { return link_->take_write_status(ip, reg); }
    void invalidate_cache(uint32_t, uint32_t) override {}
    int start_read_reg(uint32_t ip, uint32_t reg) override { return link_->start_read_reg(ip, reg); }
    int start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes) override
    {
        return link_->start_write_mem(ip, addr, bytes);
    }
    void stream_queue(QObject* target, QEvent* event) override { link_->stream_queue(target, event); }
    void stream_dequeue(QObject* target) override { link_->stream_dequeue(target); }
    int stream_queue_length() const override { return link_->stream_queue_length(); }

private:
    QPointer<FakeStreamLink> link_;
};

class FakeCameraHost : public QObject, public CAMERA_STREAM::StreamCameraHost {
    Q_OBJECT

public:
    // generation: true for the older (UDP) cameras.
    FakeCameraHost(FakeStreamLink* link, uint32_t ip, bool udp);

    KX_COMM::KX_CAMERA_INFO* get_camera_info() const override { return has_record ? &info : nullptr; }
    uint32_t get_ip_addr() const override { return has_record ? ip : 0xFFFFFFFFu; }
    QString get_ip_string() const override;
    bool is_offline() const override { return !has_record || info.offline != 0; }
    bool is_vardo() const override { return udp; }
    bool is_busy() const override { return busy; }
    bool is_sync_in_enabled() const override { return sync_in; }
    bool sync_in_suspended_for(int ms) const override { return suspended_ms >= ms; }
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const override;
    void write_camera_register(uint32_t reg, uint32_t value) override;
    bool is_closing() const override { return closing; }
    bool is_active_camera_window() const override { return active; }
    std::unique_ptr<CAMERA_STREAM::StreamHubPort> stream_hub() const override;

    QPointer<FakeStreamLink> link;
    uint32_t ip;
    bool udp;
    mutable KX_COMM::KX_CAMERA_INFO info{};
    bool has_record = true;
    bool busy = false;
    bool sync_in = false;
    int suspended_ms = -1;
    bool closing = false;
    bool active = true;
};

} // namespace stream_test
