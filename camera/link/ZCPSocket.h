#pragma once

#include "LogThrottle.h"
#include "RegAddrList.h"
#include "StreamControlPort.h"
#include "ZcpMsg.h"

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QObject>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

class GiGESocket;
class ZSPSocket;

// One request of a control socket, as queued.
struct MSG_ENTRY {
    QByteArray msg; // the datagram
    QHostAddress dest; // destination; the endpoint adds port 3956
    uint32_t timeout_ms = 0; // acknowledge time-out; 0 = sent at once, unqueued, unawaited
    int read_reg = -1; // value for pending_read_reg
    REG_ADDR_LIST reg_list; // value for pending_reg_list
    uint32_t write_reg = 0xFFFFFFFF; // value for pending_write_reg
    uint32_t write_value = 0; // value for pending_write_value
    bool bracket = false; // value for pending_bracket
    uint16_t write_ticket = 0; // value for pending_write_ticket
    uint16_t msg_id = 0; // the request id written into the datagram
};

// The control socket of one camera (or, under the key 0xFFFFFFFF, the broadcast socket that sends
// discoveries and force-IP). It builds the control-protocol datagrams, keeps at most one
// acknowledged command in flight with a time-out, matches acknowledges and hands them to the hub,
// and turns the camera's unsolicited events into signals.
//
// It never resends and never advances its queue on its own: after msg_received() or msg_timeout()
// the hub reads the pending fields, handles the result and calls process_msg_queue(). When the
// command in flight times out while the socket is offline, the queue is given up: msg_timeout() is
// emitted once for each of its requests in turn, their fields pending, and nothing more is sent.
//
// Acknowledges are accepted only from the address the command in flight was sent to (an answer to
// a command sent to a broadcast address may come from anyone); a FORCEIP acknowledge is matched
// against the id of the outstanding force-IP; events are accepted only from the camera's address.
//
// The control socket owns its two endpoints (no Qt parent): they are closed and deleted later when
// the socket goes, or, for the event endpoint, by stop_unsolicited(). A closed UDP endpoint emits no
// disconnected(), so nothing else would ever delete them.
//
// Everything runs on the GUI thread. The endpoints' readyRead are handled by direct connections, so
// the hub's handling of msg_received(), including sending the next command, completes inside
// zcp_read_pending_msg().
//
// The camera's stream receiver (ZSPSocket) is made on first use by get_streamer(), as a Qt child of
// this socket, on the control port + 1; it writes its flow-control registers through this socket
// (StreamControlPort).
class ZCPSocket : public QObject, public KX_STREAM::StreamControlPort {
    Q_OBJECT

public:
    // Result codes.
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_NO_ENDPOINT = 2; // no control endpoint, or adapter not found
    static constexpr int RESULT_SEND_ERROR = 3;
    static constexpr int RESULT_ID_MISMATCH = 5;
    static constexpr int RESULT_NO_CONTROL_ENDPOINT = 0x8FFF; // start_unsolicited without endpoint

    static constexpr uint32_t READ_TIMEOUT_MS = 6000;
    static constexpr uint32_t WRITE_REG_TIMEOUT_MS = 6000;
    static constexpr uint32_t WRITE_MEM_TIMEOUT_MS = 10000;
    static constexpr int NO_READ = -1;
    static constexpr int MULTI_REG_READ = -2;
    static constexpr uint32_t NO_WRITE = 0xFFFFFFFF;
    // Datagrams read per readyRead of an endpoint before the event loop gets its turn back; the
    // socket's notifier fires again for the rest.
    static constexpr int MAX_DATAGRAMS_PER_CALL = 64;

    // ip_addr: the camera's key (network byte order; 0xFFFFFFFF for the broadcast socket).
    // port: the first local port to try (the hub passes 5824).
    // timeout_scale: multiplies every acknowledge time-out (tests shorten the 6000 ms this way).
    ZCPSocket(uint32_t ip_addr, int port, double timeout_scale = 1.0, QObject* parent = nullptr);
    ~ZCPSocket() override;

    void start();
    void stop();

    // Builders. `ip` is the destination camera's key (network order). Result: 0 sent or queued,
    // 2 no control endpoint, 3 send error.
    int read_reg(uint32_t ip, uint32_t reg);
    int read_multireg(uint32_t ip, const REG_ADDR_LIST& regs);
    int read_mem(uint32_t ip, uint32_t addr, uint32_t count);
    int write_reg(uint32_t ip, uint32_t reg, uint32_t value, bool ack, bool bracket) override;
    int write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes, bool ack);
    // mac: six bytes; ip, mask, gateway: network-order keys. Sent to 255.255.255.255.
    int force_ip(const uint8_t* mac, uint32_t ip, uint32_t mask, uint32_t gateway);
    // Discovery from the adapter named `interface_name` (any letter case) or from the adapter with
    // the IPv4 address `adapter_ip` (host order). dest: host order; 0 or 0xFFFFFFFF mean the
    // adapter's subnet broadcast address. Result 0, 2 (no endpoint, adapter not found) or 3.
    int send_discovery_msg(QString& interface_name, uint32_t dest);
    int send_discovery_msg(uint32_t adapter_ip, uint32_t dest);

    int send_msg(const MSG_ENTRY& entry);
    // Retires the command at the head of the queue and sends the next one; called by the hub.
    void process_msg_queue();

    int get_msg_count() const { return static_cast<int>(received_msgs.size()); }
    // The oldest waiting acknowledge (the caller owns it), or nullptr.
    std::unique_ptr<zcp_msg> pop_msg();

    // The camera key of the address the command in flight was sent to (still known while the hub
    // handles its acknowledge or time-out); 0xFFFFFFFF when nothing is queued or it went to a
    // broadcast address. The broadcast socket's answers are filed by it.
    uint32_t pending_target() const;

    // The request id of the request a builder made last: of the one it has just queued or sent.
    uint16_t last_request_id() const { return msg_counter; }
    // The request id of the command in flight (still known while the hub handles its acknowledge or
    // time-out, and for each request given up with it).
    uint16_t pending_request_id() const { return msg_id; }
    // The hub's ticket for the next write built here (write_reg, write_mem); it goes with that
    // write into pending_write_ticket.
    void ticket_next_write(uint16_t ticket) { next_write_ticket = ticket; }

    REG_ADDR_LIST pending_regs() const { return pending_reg_list; }
    void clear_pending_regs() { pending_reg_list.clear(); }

    int get_error(QString& text) const;

    // The control endpoint's local address as recorded (the hub records it when it connects the
    // camera; discovery records the adapter's). Null without a control endpoint.
    QHostAddress local_address() const override;
    void set_local_address(const QHostAddress& address);
    // The control endpoint's bound port (its msg_port); 0 without an endpoint.
    uint16_t local_port() const;
    // The unsolicited endpoint's port; 0 while there is none.
    uint16_t unsolicited_port() const;

    bool is_offline() const override { return offline; }
    void set_offline(bool is_offline);
    uint32_t camera_key() const override { return ip_addr; }

    int start_unsolicited();
    void stop_unsolicited();

    // The camera's stream receiver, made on first use (needs the control endpoint; null without).
    ZSPSocket* get_streamer();

    static bool find_adapter(const QString& name, QNetworkAddressEntry& entry);
    static bool find_adapter_by_ip(uint32_t adapter_ip, QNetworkAddressEntry& entry);

    // The command in flight, read and reset by the hub while it handles an acknowledge or time-out.
    int pending_read_reg = NO_READ; // register/memory address read; -1 none, -2 multi-register
    REG_ADDR_LIST pending_reg_list; // registers of the multi-register read
    uint32_t pending_write_reg = NO_WRITE; // register/memory address written; 0xFFFFFFFF none
    uint32_t pending_write_value = 0;
    uint16_t pending_write_ticket = 0; // the hub's ticket of the write; 0 none
    bool pending_bracket = false;
    // When the command in flight went out.
    std::chrono::steady_clock::time_point pending_sent_at {};

signals:
    void msg_received();
    void msg_timeout();
    void ctrl_msg_received(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void unsol_socket_ready();
    void unsol_msg_received(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void zcp_error();
    void zmp_error();
    void zsp_error();
    void zcp_socket_interface_adapter_not_found();

public slots:
    void zcp_error_event();
    void zsp_error_event();
    void zcp_read_pending_msg();
    void zcp_socket_ready();
    void zmp_error_event();
    void zmp_read_pending_msg();
    void zmp_socket_ready();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Per-batch bookkeeping of zcp_read_pending_msg.
    struct Batch {
        int handed_on = 0; // datagrams appended to received_msgs in this batch
    };

    int send_now(const MSG_ENTRY& entry);
    // Copies the request's fields into the pending fields and msg_id.
    void take_pending_fields(const MSG_ENTRY& entry);
    void start_in_flight(const MSG_ENTRY& entry);
    void start_command_timer(uint32_t timeout_ms);
    void kill_command_timer();
    void process_received_msg(const zcp_msg& msg, const QHostAddress& sender, Batch& batch);
    void process_ack(const zcp_msg& msg, const QHostAddress& sender, Batch& batch);
    void process_zmp_msg(const zcp_msg& msg);
    void hand_on(const zcp_msg& msg, Batch& batch);
    // Reads one datagram; 0 for an empty one, -1 when nothing could be read (errno tells why).
    static qint64 read_one(GiGESocket& endpoint, zcp_msg& msg, QHostAddress& sender);
    // After a failed read_one: a real error (not "nothing waiting") is recorded and logged.
    void note_read_error(GiGESocket& endpoint, const char* where);
    int send_discovery(const QNetworkAddressEntry& adapter, uint32_t dest);
    MSG_ENTRY make_entry(QByteArray msg, uint32_t ip, uint32_t timeout_ms) const;
    static bool is_broadcast_destination(const QHostAddress& dest);

    GiGESocket* gige_socket = nullptr;
    GiGESocket* zmp_socket = nullptr;
    ZSPSocket* streamer = nullptr; // Qt child, made by get_streamer()
    uint32_t ip_addr;
    bool offline = true;
    std::deque<std::unique_ptr<zcp_msg>> received_msgs; // waiting for the hub, oldest first
    QList<MSG_ENTRY> msg_queue;
    int local_port_number;
    uint16_t msg_counter = 0;
    uint16_t next_write_ticket = 0;
    int timer_id = 0;
    uint16_t msg_id = 0;
    QString err_text;
    int err_value = 0;
    double timeout_scale;
    QHostAddress recorded_local_address;

    // The command in flight: where it went (its acknowledge must come from there unless it went to a
    // broadcast address), which acknowledge code answers it, and whether it still waits for one (a
    // duplicate acknowledge of a finished command must not complete the next one).
    QHostAddress pending_dest;
    bool pending_dest_open = false;
    uint16_t pending_ack_code = 0;
    bool awaiting_ack = false;
    // The id of the force-IP whose acknowledge is still outstanding.
    std::optional<uint16_t> force_ip_id;

    // Log lines that any host can provoke are rate-limited, each kind on its own.
    enum StrayKind {
        STRAY_EMPTY, // empty datagram
        STRAY_UNEXPECTED, // not an acknowledge or discovery answer
        STRAY_FOREIGN, // acknowledge from another address than the command's
        STRAY_ACK, // late, mismatched or unawaited acknowledge
        STRAY_READ_ERROR,
        STRAY_EVENT, // event from a stranger, of a wrong length or an unknown command
        STRAY_KINDS
    };
    std::array<KX_LOG::LogThrottle, STRAY_KINDS> stray_log;
};
