#pragma once

// The one communication hub of the application. Every camera window, page, dock, dialog and stream
// state machine reaches every camera through it.
//
// Per camera address (the link's key: four address bytes in wire order) it owns the camera's
// control socket, its register cache and its queue of register writes; under the key 0xFFFFFFFF it
// owns the broadcast socket, which carries discovery, force-IP and the requests to cameras that
// have no socket of their own. Requests become control-protocol commands; reads are answered from
// the cache while the cached value is fresh; every acknowledge is filed in the cache and reported
// as a signal keyed by camera address.
//
// Everything runs on the GUI thread's event loop. read_reg_complete, write_reg_complete and
// force_ip_complete are emitted while the hub holds its lock: every receiver of read_reg_complete,
// write_reg_complete, msg_timeout, camera_offline_status_changing and unsol_socket_ready connects
// with Qt::QueuedConnection.
//
// A register or list read that the camera answers with an error status stores nothing and is
// reported like a time-out: msg_timeout(ip, reg, true), where reg is the list's last register for a
// list read. So a register group waiting for it is dropped. A list read answered with another number
// of values than registers asked (a device that is not one of our cameras answers so) stores nothing
// either and is reported as read_incomplete(ip, last register, registers asked, values answered):
// the camera did answer, so it is no time-out. Receivers connect queued.
//
// A write the camera refused with access denied is sent again after a short delay (KxWriteQueue),
// through the socket it went through the first time. When the camera goes offline or comes back
// while such a retry waits, or the retry cannot be sent (its socket is gone or the send fails), the
// retry is given up and reported like a write that got no answer: msg_timeout(ip, reg, false),
// under the key its write went by, so that its writer does not wait for it for good.
//
// The requests still queued on a camera's socket when its command in flight times out while the
// camera is offline are not sent; each is reported as timed out (msg_timeout), in queue order.
//
// A read a socket sent (not one answered from the cache) also ends with read_request_done(ip, reg,
// request, answered), right after its read_reg_complete (reg: its last register), msg_timeout or
// read_incomplete: request is the id start_read_reg or start_read_mem gave for it. A reader that
// wants the answer to its own read, and not to another reader's read of the same register still
// under way, follows that. Receivers connect queued.
//
// Likewise a write whose starter asked for a request id (start_write_reg, start_write_mem) ends
// with write_request_done(ip, reg, request, status), right after its write_reg_complete or
// msg_timeout: status is the acknowledge's status, KxWriteQueue::no_status when no answer came (or
// the write went out unacknowledged to an offline camera). Writes without an id are not reported so.
//
// Reads through the broadcast socket are reported under its key, 0xFFFFFFFF; broadcast_read_done
// follows each such report and names the camera the read went to (answered: the value is filed
// under that camera too; not answered: timed out or failed). Receivers connect queued.

#include "KxCameraInfo.h"
#include "KxWriteQueue.h"
#include "RegAddrList.h"
#include "RegCache.h"
#include "ZcpMsg.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class QEvent;
class ZCPSocket;
class ZSPSocket;

class KX_comm : public QObject {
    Q_OBJECT

public:
    // Results of the request operations.
    static constexpr int RESULT_OK = 0;
    static constexpr int RESULT_NO_SOCKET = 2;
    static constexpr int RESULT_OFFLINE = 6;
    static constexpr uint32_t BROADCAST_KEY = 0xFFFFFFFF;
    static constexpr int DEFAULT_PKT_DELAY = 200;

    // timeout_scale multiplies the control sockets' acknowledge time-outs (tests shorten them).
    KX_comm(int network_bufs, int backoff_bufs, double timeout_scale = 1.0);
    ~KX_comm() override;
    KX_comm(const KX_comm&) = delete;
    KX_comm& operator=(const KX_comm&) = delete;

    // ---- requests (results: 0 answered or handed on, 2 no socket, 6 offline, else the socket's)
    // request, when given: set to the id of the read sent; left empty when the cache answered.
    int start_read_reg(uint32_t ip, uint32_t reg, std::optional<uint16_t>* request = nullptr);
    int start_read_multireg(uint32_t ip, const REG_ADDR_LIST& regs);
    int start_read_mem(uint32_t ip, uint32_t addr, uint32_t len, std::optional<uint16_t>* request = nullptr);
    // request, when given: set to the write's id (see write_request_done); left empty on failure.
    int start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes, std::optional<uint16_t>* request = nullptr);
    // Queues a register write; always 0. Writes of one camera reach the camera in order.
    int start_write_reg(uint32_t ip, uint32_t reg, uint32_t value, std::optional<uint16_t>* request = nullptr);

    // ---- the cache (never makes a cache)
    uint32_t read_reg_cache(uint32_t ip, uint32_t reg, bool* fresh) const;
    // Whether the cache holds a value the camera reported for reg, fresh or stale.
    bool reg_cache_holds(uint32_t ip, uint32_t reg) const;
    // A copy of the cached block, fresh or stale; null when none is held.
    std::unique_ptr<QByteArray> read_mem_cache(uint32_t ip, uint32_t addr, bool* fresh) const;
    void invalidate_cache(uint32_t ip, uint32_t reg);

    // ---- writes and the control lock
    // Returns and forgets the status of the last acknowledged write of reg; 0xFFFFFFFF when none.
    uint32_t take_write_status(uint32_t ip, uint32_t reg);
    // True when the cached 0x0A00 and 0xC58C both have bit 1 set. No command is sent.
    bool we_own_lock(uint32_t ip);
    void update_lock(uint32_t ip, uint32_t reg, uint32_t value);

    // ---- discovery and force IP
    // adapter_ip: host order. target: a camera key, or 0 for the broadcast socket's subnet broadcast.
    int find_cameras(uint32_t adapter_ip, uint32_t target);
    int start_force_ip(const uint8_t* mac, uint32_t ip, uint32_t mask, uint32_t gateway);
    // The oldest discovered camera (the caller owns it); null when the list is empty.
    std::unique_ptr<KX_COMM::KX_CAMERA_INFO> takeFirst();
    int camera_count() const { return static_cast<int>(camera_list.size()); }

    // ---- cameras
    bool connect_cam(uint32_t ip);
    void disconnect_cam(uint32_t ip);
    void set_offline(uint32_t ip, bool offline);
    void close_sockets(ZCPSocket* unused = nullptr);
    int start_unsolicited(uint32_t ip);
    void stop_unsolicited(uint32_t ip);
    // The camera's stream receiver, made on first use; null without the camera's socket.
    ZSPSocket* get_streamer(uint32_t ip);
    // Passes the overlay padding to the camera's stream receiver (made if needed).
    void set_overlay_padding(uint32_t ip, uint32_t padding);
    // The camera's control socket, or null (for tests and diagnostics; the hub keeps ownership).
    ZCPSocket* socket_of(uint32_t ip) const;

    // ---- the hub-wide stream request queue (ownership of event passes to the hub)
    void stream_queue(QObject* target, QEvent* event);
    void stream_dequeue(QObject* target);
    int stream_queue_length() const { return static_cast<int>(stream_list.size()); }

    static QString gev_status_to_string(uint32_t status);

    // Read and changed by the application shell's preferences.
    int network_bufs;
    int backoff_bufs;
    int pkt_delay = DEFAULT_PKT_DELAY;

public slots:
    void delay_retry(uint32_t ip_addr);
    void handle_ctrl_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void error_received(bool zcp_error, uint32_t ip_addr);
    void message_received(uint32_t ip_addr);
    void message_timeout(uint32_t ip_addr);
    void process_write_group(uint32_t ip_addr);
    void read_settings();
    void write_settings();

signals:
    void camera_offline_status_changing(uint32_t ip_addr, bool offline);
    void force_ip_complete(uint32_t ip_addr);
    void msg_timeout(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    void read_reg_complete(uint32_t ip_addr, uint32_t reg_addr);
    void read_incomplete(uint32_t ip_addr, uint32_t reg_addr, int registers, int values);
    void read_request_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, bool answered);
    void write_request_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32 status);
    void broadcast_read_done(uint32_t camera_ip, uint32_t reg_addr, bool answered);
    void unsol_socket_ready();
    void unsol_msg_received(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value);
    void write_reg_complete(uint32_t ip_addr, uint32_t reg_addr);
    void error(uint32_t ip_addr, int err_code);
    void streaming_error(QString error_message);
    void zcp_socket_interface_adapter_not_found();

private:
    // A read that failed (error status, value count mismatch): reported after the lock is released.
    struct FailedRead {
        uint32_t ip = 0;
        uint32_t reg = 0;
        uint32_t camera = 0; // the camera the read went to
        // A list read answered with another number of values: registers asked and values answered
        // (both 0 for an error status).
        int registers = 0;
        int values = 0;
        uint16_t request = 0; // the read's request id
    };
    struct StreamQueueEntry {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;  // null once posted (the event loop owns it then)
    };

    enum class Handover {
        Queued,  // acknowledged, behind the socket's command in flight
        AtOnce,  // unacknowledged, sent now (the camera goes offline)
    };
    // Hands the camera's oldest queued write to its socket.
    void hand_over_write(uint32_t ip_addr, Handover mode);

    ZCPSocket* exact_socket(uint32_t ip) const;
    // The camera's own socket, or null after the error line of signature.
    ZCPSocket* exact_socket_or_log(uint32_t ip, const char* signature) const;
    // The camera's socket, else the broadcast socket; null when neither exists.
    ZCPSocket* request_socket(uint32_t ip) const;
    ZCPSocket* get_zcp_socket(uint32_t ip);
    RegCache* get_reg_cache(uint32_t ip);
    const RegCache* find_cache(uint32_t ip) const;
    // The camera the broadcast socket's command in flight went to.
    uint32_t broadcast_target() const;
    // The camera a command of the socket with this key went to.
    uint32_t camera_of(uint32_t socket_ip) const;
    // Retires the socket's command in flight and sends its next one.
    void advance(ZCPSocket* socket);
    // Hands a request to the socket serving ip; without a socket, or with the camera offline, the
    // refusal is logged under signature and returned instead.
    template <typename Send>
    int send_request(uint32_t ip, const char* signature, Send&& send) const;
    void post_process_write_group(uint32_t ip);
    void post_error(bool zcp_error, uint32_t ip);
    void release_socket(std::unique_ptr<ZCPSocket> socket);

    // Acknowledge handlers (hub lock held). Failed reads are collected and reported by the caller
    // once the lock is released.
    void add_camera_info(const zcp_msg& msg);
    void process_ack(uint32_t ip, uint16_t command, const zcp_msg& msg, std::deque<FailedRead>& failed);
    void handle_read_reg(uint32_t ip, const zcp_msg& msg, std::deque<FailedRead>& failed);
    void handle_read_mem_ack(uint32_t ip, const zcp_msg& msg);
    // A read answered and stored: read_reg_complete, and broadcast_read_done for the camera a
    // broadcast read went to.
    void report_read(uint32_t ip, uint32_t reg);
    void handle_write_reg_ack(uint32_t ip, const zcp_msg& msg);
    void handle_write_mem_ack(uint32_t ip, const zcp_msg& msg);
    // Stores a value read through socket_ip's socket: in the cache of socket_ip and, for the
    // broadcast socket, also in the cache of the camera the command went to.
    void store_value(uint32_t socket_ip, uint32_t reg, uint32_t value);
    void store_block(uint32_t socket_ip, uint32_t addr, const QByteArray& block);
    // Stores a read's answer, unless the camera reported reg in an event after the read (sent at
    // sent_at) went out: the event is at least as new as the answer, which may reach us after it
    // (events come through another socket), so the answer must not replace it in the cache.
    void store_answer(uint32_t socket_ip, uint32_t camera, uint32_t reg, uint32_t value,
        std::chrono::steady_clock::time_point sent_at);

    QMutex hub_lock;
    std::map<uint32_t, std::unique_ptr<ZCPSocket>> zcp_map;
    std::map<uint32_t, std::unique_ptr<RegCache>> cache_map;
    // Each camera's last event of a register: when it arrived and its value, by (camera, register).
    struct EventNote {
        std::chrono::steady_clock::time_point at;
        uint32_t value = 0;
    };
    std::map<std::pair<uint32_t, uint32_t>, EventNote> event_notes;
    std::deque<std::unique_ptr<KX_COMM::KX_CAMERA_INFO>> camera_list;
    std::deque<StreamQueueEntry> stream_list;
    KX_COMM::KxWriteQueue writes;
    // the last ticket given to a write whose starter asked for an id (never 0)
    uint16_t write_ticket = 0;
    uint16_t next_write_ticket();
    double timeout_scale;
};
