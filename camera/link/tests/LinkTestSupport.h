#pragma once

// Helpers of the control-socket tests: a stand-in for the hub that drives a ZCPSocket the way the
// hub does (collects acknowledges, advances the queue after each answered or timed-out command),
// and a fake application shell.

#include "LinkHost.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"

#include <QNetworkProxy>
#include <QObject>
#include <QTest>

#include <memory>
#include <vector>

namespace link_test {

class FakeHost final : public KX_COMM::LinkHost {
public:
    FakeHost()
    {
        install(this);
        // The tests' own stand-in sockets never use a proxy either (and so never ask the system).
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    }
    ~FakeHost() override { install(nullptr); }
    bool is_local_mode() const override { return local_mode; }
    bool has_active_camera() const override { return active_camera; }
    bool local_mode = false;
    bool active_camera = false;
};

// One answered command as the hub sees it.
struct Answer {
    KX_COMM::ZCP::AckHeader header;
    zcp_msg msg;
    int read_reg = ZCPSocket::NO_READ;
    uint32_t write_reg = ZCPSocket::NO_WRITE;
};

struct Timeout {
    int read_reg = ZCPSocket::NO_READ;
    uint32_t write_reg = ZCPSocket::NO_WRITE;
};

struct EventSeen {
    bool control_lock = false;
    uint32_t ip = 0;
    uint32_t reg = 0;
    uint32_t value = 0;
};

class HubDouble {
public:
    explicit HubDouble(ZCPSocket& socket)
        : socket(socket)
    {
        QObject::connect(&socket, &ZCPSocket::msg_received, &socket, [this] { on_received(); });
        QObject::connect(&socket, &ZCPSocket::msg_timeout, &socket, [this] { on_timeout(); });
        QObject::connect(&socket, &ZCPSocket::ctrl_msg_received, &socket,
            [this](uint32_t ip, uint32_t reg, uint32_t value) {
                events.push_back({ true, ip, reg, value });
            });
        QObject::connect(&socket, &ZCPSocket::unsol_msg_received, &socket,
            [this](uint32_t ip, uint32_t reg, uint32_t value) {
                events.push_back({ false, ip, reg, value });
            });
    }

    // Waits until `count` answers (acknowledges and discovery answers) have arrived.
    bool wait_answers(std::size_t count, int timeout_ms = 5000)
    {
        return QTest::qWaitFor([&] { return answers.size() >= count; }, timeout_ms);
    }
    bool wait_timeouts(std::size_t count, int timeout_ms = 5000)
    {
        return QTest::qWaitFor([&] { return timeouts.size() >= count; }, timeout_ms);
    }
    bool wait_events(std::size_t count, int timeout_ms = 5000)
    {
        return QTest::qWaitFor([&] { return events.size() >= count; }, timeout_ms);
    }

    std::vector<Answer> answers;
    std::vector<Timeout> timeouts;
    std::vector<EventSeen> events;
    int batches = 0;

private:
    void on_received()
    {
        ++batches;
        bool command_answered = false;
        while (auto msg = socket.pop_msg()) {
            Answer answer { KX_COMM::ZCP::read_ack_header(*msg), *msg, ZCPSocket::NO_READ,
                ZCPSocket::NO_WRITE };
            if (answer.header.ack_code != KX_COMM::ZCP::ACK_DISCOVERY
                && answer.header.ack_code != KX_COMM::ZCP::ACK_FORCEIP) {
                answer.read_reg = socket.pending_read_reg;
                answer.write_reg = socket.pending_write_reg;
                socket.pending_read_reg = ZCPSocket::NO_READ;
                socket.pending_write_reg = ZCPSocket::NO_WRITE;
                command_answered = true;
            }
            answers.push_back(answer);
        }
        if (command_answered)
            socket.process_msg_queue();
    }

    void on_timeout()
    {
        timeouts.push_back({ socket.pending_read_reg, socket.pending_write_reg });
        socket.pending_read_reg = ZCPSocket::NO_READ;
        socket.pending_write_reg = ZCPSocket::NO_WRITE;
        socket.process_msg_queue();
    }

    ZCPSocket& socket;
};

} // namespace link_test
