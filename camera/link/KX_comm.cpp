/*
 * Connects the application with its cameras through one control socket per address key, plus one
 * under the broadcast key for discovery and for cameras without a socket of their own. Reads are
 * served from a per-camera register cache while it is fresh; otherwise they go out, and their
 * acknowledge comes back through message_received to a handler that stores the value and signals
 * the reader. Register writes wait in a queue per camera and are handed over one by one, the next
 * being posted when the one before is acknowledged, fails or times out. The hub lock guards the
 * shared maps and queues. The broadcast socket must exist before a camera is connected.
 */
#include "KX_comm.h"

#include "LinkHost.h"
#include "Logger.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"
#include "ZSPSocket.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHostAddress>
#include <QSettings>
#include <QStringList>
#include <QTimer>

using namespace KX_COMM;

namespace {

constexpr char settings_group[] = "Communications";
constexpr char pkt_delay_key[] = "pkt_delay";

// An address key in host order, hexadecimal with 0x prefix (log lines).
QString host_hex(uint32_t ip)
{
    return QStringLiteral("0x") + QString::number(ZCP::host_order_from_key(ip), 16);
}

QString hex(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString address_text(uint32_t ip)
{
    return ZCP::host_address_from_key(ip).toString();
}

QString list_text(const REG_ADDR_LIST& regs)
{
    QStringList texts;
    for (const uint32_t reg : regs)
        texts << hex(reg);
    return texts.join(QStringLiteral(", "));
}

}  // namespace

KX_comm::KX_comm(int network_bufs, int backoff_bufs, double timeout_scale)
    : network_bufs(network_bufs)
    , backoff_bufs(backoff_bufs)
    , timeout_scale(timeout_scale)
{
    // Discovery answers are given the packet delay, so it is loaded before the broadcast socket
    // can receive any.
    read_settings();
    QMutexLocker lock(&hub_lock);
    if (ZCPSocket* broadcast = get_zcp_socket(BROADCAST_KEY))
        broadcast->start();
}

KX_comm::~KX_comm()
{
    write_settings();
    close_sockets(nullptr);
}

// ---- sockets and caches -------------------------------------------------------------------------

ZCPSocket* KX_comm::exact_socket(uint32_t ip) const
{
    const auto it = zcp_map.find(ip);
    return it == zcp_map.end() ? nullptr : it->second.get();
}

ZCPSocket* KX_comm::socket_of(uint32_t ip) const
{
    return exact_socket(ip);
}

// Takes the caller's signature so that the log line names the method that needed the socket.
ZCPSocket* KX_comm::exact_socket_or_log(uint32_t ip, const char* signature) const
{
    ZCPSocket* socket = exact_socket(ip);
    if (!socket)
        KX_LOG_ERROR() << signature << "There is no socket for ip_addr =" << host_hex(ip);
    return socket;
}

// A camera that is not connected is still reached through the broadcast socket. Its answers then
// arrive under the broadcast key, which is why the handlers below work out the real camera
// separately.
ZCPSocket* KX_comm::request_socket(uint32_t ip) const
{
    if (ZCPSocket* own = exact_socket(ip))
        return own;
    return exact_socket(BROADCAST_KEY);
}

// Finds or creates the socket but does not start it; that is left to the caller. Callers hold the
// hub lock, since the map may change here.
ZCPSocket* KX_comm::get_zcp_socket(uint32_t ip)
{
    const auto it = zcp_map.find(ip);
    if (it != zcp_map.end())
        return it->second.get();
    auto socket = std::make_unique<ZCPSocket>(ip, ZCP::FIRST_LOCAL_PORT, timeout_scale);
    ZCPSocket* raw = socket.get();
    // The handlers capture the key and not the pointer. They look the socket up again, so a signal
    // that outlives its socket finds nothing instead of a dangling pointer.
    connect(raw, &ZCPSocket::msg_received, this, [this, ip] { message_received(ip); });
    connect(raw, &ZCPSocket::msg_timeout, this, [this, ip] { message_timeout(ip); });
    connect(raw, &ZCPSocket::unsol_socket_ready, this, &KX_comm::unsol_socket_ready);
    // Socket errors are handled one event-loop pass later, outside the socket's own signal.
    connect(raw, &ZCPSocket::zcp_error, this, [this, ip] { post_error(true, ip); });
    connect(raw, &ZCPSocket::zsp_error, this, [this, ip] { post_error(false, ip); });
    connect(raw, &ZCPSocket::unsol_msg_received, this, &KX_comm::handle_unsol_msg);
    connect(raw, &ZCPSocket::ctrl_msg_received, this, &KX_comm::handle_ctrl_msg);
    connect(raw, &ZCPSocket::zcp_socket_interface_adapter_not_found, this,
        &KX_comm::zcp_socket_interface_adapter_not_found);
    // Moving the unique_ptr into the map does not move the socket itself, so the raw pointer
    // returned below stays valid.
    zcp_map.emplace(ip, std::move(socket));
    return raw;
}

void KX_comm::release_socket(std::unique_ptr<ZCPSocket> socket)
{
    if (!socket)
        return;
    // Disconnected before stop(), so that nothing the socket signals while stopping reaches the
    // hub.
    disconnect(socket.get(), nullptr, this, nullptr);
    socket->stop();
    // The socket may be on the call stack (one of its signals led here): delete it later.
    socket.release()->deleteLater();
}

// Creates the camera's cache on first use, which writers and event handlers need. Plain lookups go
// through find_cache, which leaves the map as it is.
RegCache* KX_comm::get_reg_cache(uint32_t ip)
{
    auto it = cache_map.find(ip);
    if (it == cache_map.end())
        it = cache_map.emplace(ip, std::make_unique<RegCache>(REG_CACHE::default_cache_list())).first;
    return it->second.get();
}

const RegCache* KX_comm::find_cache(uint32_t ip) const
{
    const auto it = cache_map.find(ip);
    return it == cache_map.end() ? nullptr : it->second.get();
}

// The camera that the broadcast socket's current command went to. It is meaningful only until the
// queue moves on, so handlers must ask before advance().
uint32_t KX_comm::broadcast_target() const
{
    const ZCPSocket* broadcast = exact_socket(BROADCAST_KEY);
    return broadcast ? broadcast->pending_target() : BROADCAST_KEY;
}

uint32_t KX_comm::camera_of(uint32_t socket_ip) const
{
    return socket_ip == BROADCAST_KEY ? broadcast_target() : socket_ip;
}

void KX_comm::advance(ZCPSocket* socket)
{
    socket->process_msg_queue();
}

// Common gate of register reads, memory reads and memory writes: the callback runs only when a
// socket exists and is online. Queued register writes do not pass through here, because they are
// still attempted while the camera is offline.
template <typename Send>
int KX_comm::send_request(uint32_t ip, const char* signature, Send&& send) const
{
    ZCPSocket* socket = request_socket(ip);
    if (!socket) {
        KX_LOG_ERROR() << signature << "Socket is not initialized!";
        return RESULT_NO_SOCKET;
    }
    if (socket->is_offline()) {
        KX_LOG_DEBUG() << signature << "Camera is offline. IP:" << hex(ip);
        return RESULT_OFFLINE;
    }
    return send(socket);
}

void KX_comm::post_process_write_group(uint32_t ip)
{
    // Deferred to the next pass of the event loop, so the caller first finishes and gives up the
    // hub lock. A post that finds no queue left simply returns.
    QTimer::singleShot(0, this, [this, ip] { process_write_group(ip); });
}

void KX_comm::post_error(bool zcp_error, uint32_t ip)
{
    QTimer::singleShot(0, this, [this, zcp_error, ip] { error_received(zcp_error, ip); });
}

// ---- reads --------------------------------------------------------------------------------------

int KX_comm::start_read_reg(uint32_t ip, uint32_t reg, std::optional<uint16_t>* request)
{
    // Stays empty when the cache serves the read or the send fails, so a caller can tell that no
    // answer with an id is to come.
    if (request)
        request->reset();
    QMutexLocker lock(&hub_lock);
    bool fresh = false;
    // The broadcast key stands for whichever camera is addressed, so a value cached under it says
    // nothing certain about this one and the read is sent.
    if (ip != BROADCAST_KEY) {
        read_reg_cache(ip, reg, &fresh);
        if (fresh) {
            // Emitted before this method returns and with the hub lock held. A caller must have
            // its own state ready before it asks.
            emit read_reg_complete(ip, reg);
            return RESULT_OK;
        }
    }
    return send_request(ip, Q_FUNC_INFO, [&](ZCPSocket* socket) {
        const int result = socket->read_reg(ip, reg);
        // Fetched under the same lock as the send, so no other request through the hub can come
        // between and change the last id.
        if (request && result == RESULT_OK)
            *request = socket->last_request_id();
        return result;
    });
}

int KX_comm::start_read_multireg(uint32_t ip, const REG_ADDR_LIST& regs)
{
    QMutexLocker lock(&hub_lock);
    if (regs.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera group read request was empty. IP:" << host_hex(ip);
        return RESULT_OK;
    }
    REG_ADDR_LIST to_read;
    if (ip == BROADCAST_KEY) {
        to_read = regs;
    } else {
        // All but the last register are checked here. With A fresh, B stale and C fresh, A is
        // reported at once while B and C are both read. With all three fresh, nothing is sent and
        // C is reported last.
        for (qsizetype i = 0; i + 1 < regs.size(); ++i) {
            bool fresh = false;
            read_reg_cache(ip, regs.at(i), &fresh);
            if (fresh)
                emit read_reg_complete(ip, regs.at(i));
            else
                to_read.append(regs.at(i));
        }
        // Whenever anything is read, the last register is read too and stands last, so that its
        // answer comes after all others.
        bool last_fresh = false;
        // The cache is asked about the last register only when nothing else needs reading;
        // otherwise it is read regardless of its age.
        if (to_read.isEmpty())
            read_reg_cache(ip, regs.last(), &last_fresh);
        if (last_fresh)
            emit read_reg_complete(ip, regs.last());
        else
            to_read.append(regs.last());
    }
    if (to_read.isEmpty())
        return RESULT_OK;
    return send_request(
        ip, Q_FUNC_INFO, [&](ZCPSocket* socket) { return socket->read_multireg(ip, to_read); });
}

// Works as a register read does and reports through the same signals. The cache is looked up by
// address alone, so a fresh block answers the request whatever length is asked for.
int KX_comm::start_read_mem(uint32_t ip, uint32_t addr, uint32_t len, std::optional<uint16_t>* request)
{
    if (request)
        request->reset();
    QMutexLocker lock(&hub_lock);
    if (ip != BROADCAST_KEY) {
        bool fresh = false;
        read_mem_cache(ip, addr, &fresh);
        if (fresh) {
            emit read_reg_complete(ip, addr);
            return RESULT_OK;
        }
    }
    return send_request(ip, Q_FUNC_INFO, [&](ZCPSocket* socket) {
        const int result = socket->read_mem(ip, addr, len);
        if (request && result == RESULT_OK)
            *request = socket->last_request_id();
        return result;
    });
}

// Memory writes bypass the write queue and go straight to the socket, always with an acknowledge
// requested.
int KX_comm::start_write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes, std::optional<uint16_t>* request)
{
    if (request)
        request->reset();
    QMutexLocker lock(&hub_lock);
    return send_request(ip, Q_FUNC_INFO, [&](ZCPSocket* socket) {
        // Ticket 0 means that nobody waits for this write. It is passed on as well, so that a
        // ticket set for an earlier write cannot stick to this one.
        const uint16_t ticket = request ? next_write_ticket() : 0;
        socket->ticket_next_write(ticket);
        const int result = socket->write_mem(ip, addr, bytes, true);
        // The caller learns the ticket only when the write was accepted; after a failure the
        // result code is the whole answer.
        if (request && result == RESULT_OK)
            *request = ticket;
        return result;
    });
}

uint16_t KX_comm::next_write_ticket()
{
    // 0 is reserved for writes without a ticket, so the count goes from 65535 to 1.
    if (++write_ticket == 0)
        write_ticket = 1;
    return write_ticket;
}

// ---- the cache ----------------------------------------------------------------------------------

uint32_t KX_comm::read_reg_cache(uint32_t ip, uint32_t reg, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    const RegCache* cache = find_cache(ip);
    if (!cache)
        return 0;
    bool ok = false;
    bool expired = true;
    // An expired value is still returned, and a register without a cache reads as 0. Only the
    // fresh flag tells these from a current value.
    const uint32_t value = cache->get_value(reg, &ok, &expired);
    if (fresh)
        *fresh = ok && !expired;
    return value;
}

bool KX_comm::reg_cache_holds(uint32_t ip, uint32_t reg) const
{
    const RegCache* cache = find_cache(ip);
    bool held = false;
    // Asks only whether a value is there; its age does not matter here.
    if (cache)
        cache->get_value(reg, &held, nullptr);
    return held;
}

std::unique_ptr<QByteArray> KX_comm::read_mem_cache(uint32_t ip, uint32_t addr, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    const RegCache* cache = find_cache(ip);
    if (!cache)
        return nullptr;
    bool present = false;
    bool expired = true;
    std::unique_ptr<QByteArray> block = cache->get_buffer(addr, &present, &expired);
    // An expired block is handed out too, with the flag left false.
    if (fresh)
        *fresh = block && present && !expired;
    return block;
}

void KX_comm::invalidate_cache(uint32_t ip, uint32_t reg)
{
    const auto it = cache_map.find(ip);
    if (it != cache_map.end())
        it->second->invalidate(reg);
}

void KX_comm::store_value(uint32_t socket_ip, uint32_t reg, uint32_t value)
{
    get_reg_cache(socket_ip)->set_reg(reg, value);
    // Reads through the broadcast socket are reported under its key, but the value belongs to the
    // camera the command went to: two cameras read in turn must not swap values.
    if (socket_ip == BROADCAST_KEY) {
        // While no camera is addressed the target is the broadcast key itself, and the value has
        // already been stored there.
        const uint32_t target = broadcast_target();
        if (target != BROADCAST_KEY)
            get_reg_cache(target)->set_reg(reg, value);
    }
}

void KX_comm::store_answer(
    uint32_t socket_ip, uint32_t camera, uint32_t reg, uint32_t value, std::chrono::steady_clock::time_point sent_at)
{
    // Compares when the event arrived with when the read was sent. For a read sent at 10 s and an
    // event at 12 s, an answer at 13 s is older news and is not stored; an event at 9 s would have
    // given way to it. Equal times favour the event.
    const auto it = event_notes.find({ camera, reg });
    if (it == event_notes.end() || it->second.at < sent_at) {
        store_value(socket_ip, reg, value);
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "IP:" << host_hex(camera) << "reg" << hex(reg)
                   << "answer of a read sent before the camera's event: the event's value stays";
    // A reader may have dropped the event's value since (to read the register afresh): it comes back,
    // so that whoever hears of this answer finds the camera's latest value, not an empty entry.
    if (!reg_cache_holds(camera, reg))
        store_value(socket_ip, reg, it->second.value);
}

void KX_comm::store_block(uint32_t socket_ip, uint32_t addr, const QByteArray& block)
{
    // Blocks are stored without a look at the event notes, which hold single 32-bit values.
    get_reg_cache(socket_ip)->set_reg(addr, block);
    if (socket_ip == BROADCAST_KEY) {
        const uint32_t target = broadcast_target();
        if (target != BROADCAST_KEY)
            get_reg_cache(target)->set_reg(addr, block);
    }
}

// ---- receiving ----------------------------------------------------------------------------------

void KX_comm::message_received(uint32_t ip_addr)
{
    // Failed reads are collected under the lock and reported after it is released and the queue
    // has moved on. Slots that react by sending again then find the hub in its new state.
    std::deque<FailedRead> failed;
    {
        QMutexLocker lock(&hub_lock);
        ZCPSocket* socket = exact_socket(ip_addr);
        if (!socket) {
            KX_LOG_WARN() << Q_FUNC_INFO << "No zcp_socket for" << address_text(ip_addr);
            return;
        }
        // Only the acknowledge of the command in flight retires it; discovery and force-IP answers
        // arrive unqueued and leave the queue where it is.
        bool command_answered = false;
        while (socket->get_msg_count() > 0) {
            const std::unique_ptr<zcp_msg> msg = socket->pop_msg();
            if (!msg) {
                KX_LOG_ERROR() << Q_FUNC_INFO
                               << "What? get_msg_count() returned non-zero, but pop_msg() returned nullptr!";
                return;
            }
            // The command code of an acknowledge stands at byte 2, after the 16-bit status.
            const uint16_t command = ZCP::read_u16(*msg, 2);
            switch (command) {
            case ZCP::ACK_DISCOVERY:
                add_camera_info(*msg);
                break;
            case ZCP::ACK_FORCEIP:
                process_ack(ip_addr, command, *msg, failed);
                break;
            case ZCP::ACK_READREG:
            case ZCP::ACK_WRITEREG:
            case ZCP::ACK_READMEM:
            case ZCP::ACK_WRITEMEM:
                process_ack(ip_addr, command, *msg, failed);
                command_answered = true;
                break;
            default:
                KX_LOG_WARN() << QStringLiteral("%1: Unexpected receive command: 0x%2:0x%3")
                                     .arg(QLatin1StringView(Q_FUNC_INFO))
                                     .arg(ZCP::host_order_from_key(ip_addr), 0, 16)
                                     .arg(command, 0, 16);
                break;
            }
        }
        // Done after the loop, because the handlers above still read the pending command's id,
        // target and send time from the socket.
        if (command_answered)
            advance(socket);
    }
    for (const FailedRead& read : failed) {
        // Unequal counts mean that an answer came with the wrong number of values. An answer with
        // an error status is noted as 0 and 0, and is reported like a read that got no answer.
        if (read.registers != read.values)
            emit read_incomplete(read.ip, read.reg, read.registers, read.values);
        else
            emit msg_timeout(read.ip, read.reg, true);
        emit read_request_done(read.ip, read.reg, read.request, false);
        // Someone waiting for a certain camera's read through the broadcast socket is told under
        // that camera's key as well.
        if (read.ip == BROADCAST_KEY && read.camera != BROADCAST_KEY)
            emit broadcast_read_done(read.camera, read.reg, false);
    }
}

void KX_comm::process_ack(uint32_t ip, uint16_t command, const zcp_msg& msg, std::deque<FailedRead>& failed)
{
    switch (command) {
    case ZCP::ACK_FORCEIP:
        emit force_ip_complete(ip);
        break;
    case ZCP::ACK_READREG:
        handle_read_reg(ip, msg, failed);
        break;
    case ZCP::ACK_WRITEREG:
        handle_write_reg_ack(ip, msg);
        break;
    case ZCP::ACK_READMEM:
        handle_read_mem_ack(ip, msg);
        break;
    case ZCP::ACK_WRITEMEM:
        handle_write_mem_ack(ip, msg);
        break;
    default:
        KX_LOG_ERROR() << QStringLiteral("%1: IPaddr: 0x%2 Unexpected receive command: 0x%3")
                              .arg(QLatin1StringView(Q_FUNC_INFO))
                              .arg(ZCP::host_order_from_key(ip), 0, 16)
                              .arg(command, 0, 16);
        break;
    }
}

void KX_comm::handle_read_reg(uint32_t ip, const zcp_msg& msg, std::deque<FailedRead>& failed)
{
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    if (!socket)
        return;
    const int pending = socket->pending_read_reg;
    // Cleared before anything is checked, so a second answer to the same command finds nothing
    // pending and is only logged.
    socket->pending_read_reg = ZCPSocket::NO_READ;
    if (pending == ZCPSocket::NO_READ) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No pending read register address!";
        return;
    }
    const ZCP::AckHeader header = ZCP::read_ack_header(msg);
    // Register values are four bytes each: a length of 12 holds three.
    const uint32_t value_count = header.length / 4u;

    if (pending != ZCPSocket::MULTI_REG_READ) {
        const auto reg = static_cast<uint32_t>(pending);
        if (header.status != ZCP::GEV_STATUS_SUCCESS || value_count < 1) {
            // Nothing to store: an error answer carries no value, and 0 would pass for one.
            KX_LOG_WARN() << Q_FUNC_INFO << "IP:" << host_hex(ip) << "read of reg" << hex(reg) << "failed, status"
                          << gev_status_to_string(header.status) << "length" << header.length;
            failed.push_back({ ip, reg, camera_of(ip), 0, 0, socket->pending_request_id() });
            return;
        }
        store_answer(ip, camera_of(ip), reg, ZCP::read_u32(msg, ZCP::HEADER_SIZE), socket->pending_sent_at);
        report_read(ip, reg);
        emit read_request_done(ip, reg, socket->pending_request_id(), true);
        return;
    }

    // The list is copied before it is cleared on the socket, since everything below still works
    // from it.
    const REG_ADDR_LIST regs = socket->pending_regs();
    socket->clear_pending_regs();
    if (regs.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No pending read register address!";
        return;
    }
    if (header.status != ZCP::GEV_STATUS_SUCCESS) {
        KX_LOG_WARN() << Q_FUNC_INFO << "IP:" << host_hex(ip) << "read of" << regs.size() << "registers failed, status"
                      << gev_status_to_string(header.status);
        // A group is known by its last register, so its failure is reported under that one alone.
        failed.push_back({ ip, regs.last(), camera_of(ip), 0, 0, socket->pending_request_id() });
        return;
    }
    // The answer carries values without addresses, and they are matched by position alone. One
    // missing value could shift all that follow, so an answer of 8 bytes to three registers is
    // dropped whole and reported as 3 against 2.
    if (static_cast<uint32_t>(regs.size()) != value_count
        || static_cast<std::size_t>(regs.size()) > ZCP::MAX_READREG_COUNT) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Mismatch between register list and values list" << "IP:" << host_hex(ip)
                       << "registers:" << regs.size() << "values:" << value_count;
        // The lists are built only when debug output is on, as they serve nothing but the log.
        if (KX_LOG::Logger::instance().isEnabled(KX_LOG::Level::Debug)) {
            REG_ADDR_LIST values;
            for (uint32_t i = 0; i < value_count && i < ZCP::MAX_READREG_COUNT; ++i)
                values.append(ZCP::read_u32(msg, ZCP::HEADER_SIZE + 4u * i));
            KX_LOG_DEBUG() << Q_FUNC_INFO << "reg_list.count =" << regs.size() << list_text(regs);
            KX_LOG_DEBUG() << Q_FUNC_INFO << "num_values =" << value_count << list_text(values);
        }
        failed.push_back({ ip, regs.last(), camera_of(ip), static_cast<int>(regs.size()),
            static_cast<int>(value_count), socket->pending_request_id() });
        return;
    }
    // Determined once before the loop, because report_read runs slots between the values and the
    // camera must stay the same for the whole group.
    const uint32_t camera = camera_of(ip);
    for (qsizetype i = 0; i < regs.size(); ++i) {
        store_answer(ip, camera, regs.at(i), ZCP::read_u32(msg, ZCP::HEADER_SIZE + 4u * static_cast<std::size_t>(i)),
            socket->pending_sent_at);
        // Reported in the order requested, so the last register, which stands for the group, is
        // reported when all others are already stored.
        report_read(ip, regs.at(i));
    }
    emit read_request_done(ip, regs.last(), socket->pending_request_id(), true);
}

void KX_comm::handle_read_mem_ack(uint32_t ip, const zcp_msg& msg)
{
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    if (!socket)
        return;
    const int pending = socket->pending_read_reg;
    socket->pending_read_reg = ZCPSocket::NO_READ;
    // A pending register group cannot be answered by a memory acknowledge.
    if (pending == ZCPSocket::NO_READ || pending == ZCPSocket::MULTI_REG_READ) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No pending read register address!";
        return;
    }
    const auto addr = static_cast<uint32_t>(pending);
    const ZCP::AckHeader header = ZCP::read_ack_header(msg);
    // A busy camera or a malformed reply is stored as one space; the reader decides what to do.
    QByteArray block(1, ' ');
    constexpr std::size_t address_size = 4;
    // Only the busy status is looked at; any other answer is judged by its length.
    if (header.status != ZCP::GEV_STATUS_BUSY) {
        // The data follows a four-byte address, so 5 is the shortest length with any content, and
        // a length of 20 yields 16 bytes. The upper bound keeps the copy within the largest
        // message.
        if (header.length >= 5 && header.length <= ZCP::MAX_MESSAGE_SIZE - ZCP::HEADER_SIZE) {
            const auto* data = reinterpret_cast<const char*>(msg.bytes.data()) + ZCP::HEADER_SIZE + address_size;
            block = QByteArray(data, static_cast<qsizetype>(header.length - address_size));
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "Error reading reg_addr:" << hex(addr) << "data_len:" << header.length;
        }
    }
    store_block(ip, addr, block);
    report_read(ip, addr);
    // True means only that an answer came. The block may still be the single space, which the
    // reader has to check for.
    emit read_request_done(ip, addr, socket->pending_request_id(), true);
}

void KX_comm::report_read(uint32_t ip, uint32_t reg)
{
    // A read through the broadcast socket is announced twice: under the broadcast key, and under
    // the key of the camera that answered.
    emit read_reg_complete(ip, reg);
    if (ip == BROADCAST_KEY && broadcast_target() != BROADCAST_KEY)
        emit broadcast_read_done(broadcast_target(), reg, true);
}

// ---- writes -------------------------------------------------------------------------------------

int KX_comm::start_write_reg(uint32_t ip, uint32_t reg, uint32_t value, std::optional<uint16_t>* request)
{
    QMutexLocker lock(&hub_lock);
    // The ticket is given out at once, because the write itself leaves later. The result code says
    // only that the write was queued; how it ended comes with the completion signals.
    const uint16_t ticket = request ? next_write_ticket() : 0;
    if (request)
        *request = ticket;
    // The queue is posted only when append asks for it; otherwise the write waits for those ahead
    // of it to end.
    if (writes.append(ip, reg, value, ticket))
        post_process_write_group(ip);
    return RESULT_OK;
}

void KX_comm::process_write_group(uint32_t ip_addr)
{
    hand_over_write(ip_addr, Handover::Queued);
}

// Hands at most one write to the socket. In Queued mode the acknowledge or time-out brings the
// next one. In AtOnce mode no acknowledge is requested, and set_offline calls again until the
// queue is empty.
void KX_comm::hand_over_write(uint32_t ip_addr, Handover mode)
{
    QMutexLocker lock(&hub_lock);
    if (!writes.has_queue(ip_addr))
        return;
    // A refused write waiting for its retry goes before every later write of the camera; its
    // completion moves the queue on.
    if (writes.retrying(ip_addr))
        return;
    const std::optional<WRITE_ENTRY> entry = writes.take_next(ip_addr);
    if (!entry) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "There are no entries in the queue for IP address:" << host_hex(ip_addr);
        return;
    }
    ZCPSocket* socket = request_socket(ip_addr);
    if (!socket) {
        if (zcp_map.count(BROADCAST_KEY) == 0)
            KX_LOG_ERROR() << Q_FUNC_INFO << "Socket is not initialized!";
        else
            KX_LOG_ERROR() << Q_FUNC_INFO << "No broadcast socket!";
        // The entry has already left the queue, so without this signal its writer would wait for
        // an answer that cannot come.
        if (entry->ticket)
            emit write_request_done(ip_addr, entry->reg, entry->ticket, KxWriteQueue::no_status);
        return;
    }
    bool ack = mode == Handover::Queued;
    // Unlike reads, a write is sent to an offline camera too, but without waiting for an
    // acknowledge.
    if (socket->is_offline()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera is offline. IP:" << hex(ip_addr) << "reg_addr:" << hex(entry->reg)
                       << "reg_value:" << hex(entry->value);
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Trying to write in any event.";
        ack = false;
    }
    bool bracket = false;
    // The lock registers are cached before the write leaves. Writes handed over after it then
    // judge by the new state whether they need a bracket; the lock writes themselves never get
    // one.
    if (KxWriteQueue::is_lock_register(entry->reg))
        update_lock(ip_addr, entry->reg, entry->value);
    else
        bracket = KxWriteQueue::bracket_for(entry->reg, we_own_lock(ip_addr));
    // Refusals are counted for one write at a time, so the count of the one before must not carry
    // over.
    writes.reset_retry(ip_addr);

    // Must directly precede write_reg, which is the write the ticket belongs to.
    socket->ticket_next_write(entry->ticket);
    const int result = socket->write_reg(ip_addr, entry->reg, entry->value, ack, bracket);
    if (ack && result != RESULT_OK)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "ZCPSocket::write_reg failed. IP:" << hex(ip_addr)
                       << "reg_addr:" << hex(entry->reg) << "reg_value:" << hex(entry->value);
    // a writer waiting for this write's end hears of it now when no acknowledge will come
    if (entry->ticket && (result != RESULT_OK || !ack))
        emit write_request_done(ip_addr, entry->reg, entry->ticket, KxWriteQueue::no_status);
    // No acknowledge will come for a write that failed to leave or went out unacknowledged: move on
    // now, or the camera's later writes would wait for good.
    if ((result != RESULT_OK || !ack) && writes.has_queue(ip_addr))
        post_process_write_group(ip_addr);
}

void KX_comm::handle_write_reg_ack(uint32_t ip, const zcp_msg& msg)
{
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    if (!socket)
        return;
    // The camera whose write this was: through the broadcast socket, the one the command went to.
    const uint32_t camera = ip == BROADCAST_KEY ? broadcast_target() : ip;
    const uint32_t reg = socket->pending_write_reg;
    const uint16_t ticket = socket->pending_write_ticket;
    // Cleared after the register and ticket are copied, so a repeated acknowledge is not taken for
    // another write's.
    socket->pending_write_reg = ZCPSocket::NO_WRITE;
    if (reg != ZCPSocket::NO_WRITE) {
        const uint16_t status = ZCP::read_ack_header(msg).status;
        // The status is filed under the socket's key, while retries and the queue below go by the
        // camera. The two differ for writes through the broadcast socket.
        writes.store_status(ip, reg, status);
        // While a retry is granted the write is not over: no completion is signalled and no
        // further write is posted, and delay_retry carries on after the pause. Once retries are
        // used up, the denial is reported like any other status.
        if (status == ZCP::GEV_STATUS_ACCESS_DENIED
            && writes.note_refusal(camera, reg, socket->pending_write_value, socket->pending_bracket, ip, ticket)) {
            KX_LOG_WARN() << QStringLiteral("%1: write of reg 0x%2 was denied. Retry %3")
                                 .arg(QLatin1StringView("void KX_comm::handle_write_reg_ack(uint32_t, zcp_msg*)"))
                                 .arg(reg, 0, 16)
                                 .arg(writes.refusals(camera));
            QTimer::singleShot(KxWriteQueue::retry_delay_ms, this, [this, camera] { delay_retry(camera); });
            return;
        }
        writes.end_write(camera, reg, ticket);
        // Signals that the write has ended, not that it succeeded; the stored status tells which.
        emit write_reg_complete(ip, reg);
        if (ticket)
            emit write_request_done(ip, reg, ticket, status);
    } else {
        KX_LOG_WARN() << Q_FUNC_INFO << "No pending write register address!";
    }
    if (writes.has_queue(camera))
        post_process_write_group(camera);
}

// A memory write is not retried when it is refused, and it has no queue of its own to move on: the
// acknowledge is recorded and reported as it is.
void KX_comm::handle_write_mem_ack(uint32_t ip, const zcp_msg& msg)
{
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    if (!socket)
        return;
    const uint32_t addr = socket->pending_write_reg;
    socket->pending_write_reg = ZCPSocket::NO_WRITE;
    if (addr == ZCPSocket::NO_WRITE) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No pending write register address!";
        return;
    }
    const uint16_t status = ZCP::read_ack_header(msg).status;
    writes.store_status(ip, addr, status);
    emit write_reg_complete(ip, addr);
    if (socket->pending_write_ticket)
        emit write_request_done(ip, addr, socket->pending_write_ticket, status);
}

void KX_comm::delay_retry(uint32_t ip_addr)
{
    std::optional<KxWriteQueue::Retry> given_up;
    {
        QMutexLocker lock(&hub_lock);
        // Empty when the retry was withdrawn during the pause, for example by set_offline, which
        // has then told the writer itself.
        const std::optional<KxWriteQueue::Retry> retry = writes.take_retry(ip_addr);
        if (!retry)
            return;
        KX_LOG_TRACE() << Q_FUNC_INFO << "retry_ip_addr:" << host_hex(ip_addr) << "retry_reg_addr:" << hex(retry->reg)
                       << "retry_write_value" << hex(retry->value);
        // The retry goes the way its write went. A camera disconnected since is not written to
        // through the broadcast socket: that answer would be reported under the broadcast key, and
        // the writer, who follows the camera's, would never hear of its write.
        ZCPSocket* socket = exact_socket(retry->via);
        // Preset so that a missing socket takes the same way out as a failed send.
        int result = RESULT_NO_SOCKET;
        if (socket) {
            socket->ticket_next_write(retry->ticket);
            result = socket->write_reg(ip_addr, retry->reg, retry->value, true, retry->bracket);
        }
        else
            KX_LOG_ERROR() << Q_FUNC_INFO << "There is no socket for ip_addr =" << host_hex(retry->via);
        // Once sent, the write is pending again, and its acknowledge or time-out decides as for a
        // first attempt.
        if (result == RESULT_OK)
            return;
        // The write is lost: the camera's later writes must not wait for it, and its writer hears
        // of it as of a write that got no answer (below), or it would wait for good. The refusal's
        // status goes with it.
        given_up = retry;
        writes.reset_retry(ip_addr);
        writes.take_status(retry->via, retry->reg);
        if (writes.has_queue(ip_addr))
            post_process_write_group(ip_addr);
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "IP:" << host_hex(ip_addr) << "retry of reg" << hex(given_up->reg)
                   << "not sent: reported as timed out";
    // Signalled after the lock is released, with the queue already moving again.
    emit msg_timeout(given_up->via, given_up->reg, false);
    if (given_up->ticket)
        emit write_request_done(given_up->via, given_up->reg, given_up->ticket, KxWriteQueue::no_status);
}

uint32_t KX_comm::take_write_status(uint32_t ip, uint32_t reg)
{
    return writes.take_status(ip, reg);
}

bool KX_comm::we_own_lock(uint32_t ip)
{
    // Judges from cached values only, whatever their age, and sends nothing. Both registers must
    // have the take bit set; one alone does not count as owning the lock.
    const RegCache* cache = get_reg_cache(ip);
    const uint32_t ccp = cache->get_value(ZCP::GIGE_REG_CCP, nullptr, nullptr);
    const uint32_t lock = cache->get_value(ZCP::GIGE_REG_LOCK, nullptr, nullptr);
    return (ccp & ZCP::LOCK_TAKE) != 0 && (lock & ZCP::LOCK_TAKE) != 0;
}

void KX_comm::update_lock(uint32_t ip, uint32_t reg, uint32_t value)
{
    get_reg_cache(ip)->set_reg(reg, value);
}

void KX_comm::handle_ctrl_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    // Only the loss of the lock is news; any other value says nothing about this host.
    if (reg_value == 0) {
        // The time is noted along with the value, so that the answer to a read sent before the
        // loss cannot bring the old lock value back.
        get_reg_cache(ip_addr)->set_reg(reg_addr, 0u);
        event_notes[{ ip_addr, reg_addr }] = { std::chrono::steady_clock::now(), 0u };
    }
}

namespace {
constexpr uint32_t USER_DEFINED_NAME = 0x00E8;
}

void KX_comm::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    // The user-defined name (0x00E8) is a 16-byte text: its event says that it changed, not what
    // it is, and must not replace the text a reader has cached.
    if (reg_addr != USER_DEFINED_NAME) {
        // The note lets store_answer recognise answers that are older than this event.
        get_reg_cache(ip_addr)->set_reg(reg_addr, reg_value);
        event_notes[{ ip_addr, reg_addr }] = { std::chrono::steady_clock::now(), reg_value };
    }
    // Sent for the name as well, so that listeners can read the new text themselves.
    emit unsol_msg_received(ip_addr, reg_addr, reg_value);
}

// ---- time-outs and errors -----------------------------------------------------------------------

void KX_comm::message_timeout(uint32_t ip_addr)
{
    uint32_t reg = ZCPSocket::NO_WRITE;
    bool read_op = true;
    uint32_t camera = ip_addr;
    uint16_t request = 0;
    uint16_t ticket = 0;
    {
        QMutexLocker lock(&hub_lock);
        ZCPSocket* socket = exact_socket(ip_addr);
        // The socket was removed before its time-out was handled. There is no pending command left
        // to report, but the queue still has to move.
        if (!socket) {
            if (writes.has_queue(ip_addr))
                post_process_write_group(ip_addr);
            return;
        }
        // Taken before advance(), after which the broadcast socket may be addressing another
        // camera.
        camera = camera_of(ip_addr);
        request = socket->pending_request_id();
        const int pending = socket->pending_read_reg;
        socket->pending_read_reg = ZCPSocket::NO_READ;
        if (pending == ZCPSocket::MULTI_REG_READ) {
            // Reported by the list's last register, which names the register group waiting for it.
            const REG_ADDR_LIST regs = socket->pending_regs();
            socket->clear_pending_regs();
            reg = regs.isEmpty() ? 0xFFFFFFFE : regs.last();
            KX_LOG_DEBUG() << Q_FUNC_INFO << "(read) ip_addr:" << host_hex(ip_addr) << "reg_addr:" << hex(reg)
                           << "list:" << list_text(regs);
        } else if (pending != ZCPSocket::NO_READ) {
            reg = static_cast<uint32_t>(pending);
            KX_LOG_DEBUG() << Q_FUNC_INFO << "(read) ip_addr:" << host_hex(ip_addr) << "reg_addr:" << hex(reg);
        } else {
            // With no read pending, the command that timed out was a write. Memory writes share
            // this field and arrive here too.
            reg = socket->pending_write_reg;
            ticket = socket->pending_write_ticket;
            socket->pending_write_reg = ZCPSocket::NO_WRITE;
            read_op = false;
            // A write that timed out is over, retried or not (another write's time-out leaves a
            // refused write's retry waiting).
            writes.end_write(camera, reg, ticket);
            KX_LOG_DEBUG() << Q_FUNC_INFO << "(write) ip_addr:" << host_hex(ip_addr) << "reg_addr:" << hex(reg);
        }
        // Runs after the pending fields are cleared, because the next command sets them anew.
        advance(socket);
        if (writes.has_queue(ip_addr))
            post_process_write_group(ip_addr);
        // For a write through the broadcast socket the waiting queue is the camera's, not the one
        // under the broadcast key.
        if (camera != ip_addr && writes.has_queue(camera))
            post_process_write_group(camera);
    }
    emit msg_timeout(ip_addr, reg, read_op);
    if (read_op)
        emit read_request_done(ip_addr, reg, request, false);
    else if (ticket)
        emit write_request_done(ip_addr, reg, ticket, KxWriteQueue::no_status);
    if (ip_addr == BROADCAST_KEY && read_op && camera != BROADCAST_KEY)
        emit broadcast_read_done(camera, reg, false);
}

void KX_comm::error_received(bool zcp_error, uint32_t ip_addr)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << host_hex(ip_addr) << "zcp_error:" << (zcp_error ? "true" : "false");
    // The state of the camera's window decides what happens: without a window nobody is told, and
    // when it is already offline only the remaining writes are moved on.
    const LinkHost::CameraWindowState window = LinkHost::camera_window(ip_addr);
    if (window == LinkHost::CameraWindowState::None)
        return;
    if (window == LinkHost::CameraWindowState::Offline) {
        if (writes.has_queue(ip_addr))
            post_process_write_group(ip_addr);
        return;
    }
    int code = 0;
    QString text;
    {
        QMutexLocker lock(&hub_lock);
        // The socket may be gone by now, as this runs a pass later. The code then stays 0 and the
        // text empty.
        if (ZCPSocket* socket = exact_socket(ip_addr))
            code = socket->get_error(text);
        else
            KX_LOG_DEBUG() << Q_FUNC_INFO << "IP address not found in the zcp_map!";
    }
    KX_LOG_INFO() << Q_FUNC_INFO << "ZCP err_value:" << code << ":" << text;
    // A control error is passed on for the receiver to act upon, whereas a streaming error takes
    // the camera's window offline right here.
    if (zcp_error) {
        emit error(ip_addr, code);
        return;
    }
    LinkHost::take_camera_window_offline(ip_addr);
    emit streaming_error(text);
}

// ---- discovery and force IP ---------------------------------------------------------------------

int KX_comm::find_cameras(uint32_t adapter_ip, uint32_t target)
{
    QMutexLocker lock(&hub_lock);
    // Target 0 asks all cameras through the broadcast socket. A single camera needs its own
    // socket, with no fallback to the broadcast one.
    const uint32_t key = target == 0 ? BROADCAST_KEY : target;
    ZCPSocket* socket = exact_socket(key);
    if (!socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Socket is not initialized for ip_addr:" << host_hex(key);
        return RESULT_NO_SOCKET;
    }
    // The camera's key is converted to host order for the message; the broadcast key is passed
    // unchanged.
    return socket->send_discovery_msg(adapter_ip, key == BROADCAST_KEY ? BROADCAST_KEY : ZCP::host_order_from_key(key));
}

int KX_comm::start_force_ip(const uint8_t* mac, uint32_t ip, uint32_t mask, uint32_t gateway)
{
    QMutexLocker lock(&hub_lock);
    ZCPSocket* socket = exact_socket(BROADCAST_KEY);
    if (!socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Socket is not initialized!";
        return RESULT_NO_SOCKET;
    }
    // The camera is picked out by its MAC address, so it needs no socket of its own. The answer is
    // reported by force_ip_complete.
    return socket->force_ip(mac, ip, mask, gateway);
}

void KX_comm::add_camera_info(const zcp_msg& msg)
{
    auto info = std::make_unique<KX_CAMERA_INFO>();
    *info = KX_CAMERA_INFO {};
    if (!ZCP::camera_info_from_discovery(msg, static_cast<uint32_t>(pkt_delay), *info)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "discovery answer without a '.' in its serial number; dropped";
        return;
    }
    // Appended without a search for duplicates, so a camera that answers twice is listed twice
    // until takeFirst removes the entries.
    camera_list.push_back(std::move(info));
}

std::unique_ptr<KX_CAMERA_INFO> KX_comm::takeFirst()
{
    // Ownership passes to the caller. Asking an empty list is logged as an error, so callers
    // should know that an entry is waiting.
    if (camera_list.empty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_list is empty!";
        return nullptr;
    }
    std::unique_ptr<KX_CAMERA_INFO> first = std::move(camera_list.front());
    camera_list.pop_front();
    return first;
}

// ---- cameras ------------------------------------------------------------------------------------

bool KX_comm::connect_cam(uint32_t ip)
{
    QMutexLocker lock(&hub_lock);
    if (ip == BROADCAST_KEY) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Connecting to a broadcast address?";
        return false;
    }
    const ZCPSocket* broadcast = exact_socket(BROADCAST_KEY);
    if (!broadcast) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No broadcast socket?";
        return false;
    }
    // Writes left over from an earlier connection must not reach the camera now.
    writes.discard(ip);
    ZCPSocket* socket = get_zcp_socket(ip);
    socket->start();
    // After the start: the camera socket reports the adapter address discovery used.
    socket->set_local_address(broadcast->local_address());
    return true;
}

void KX_comm::disconnect_cam(uint32_t ip)
{
    QMutexLocker lock(&hub_lock);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "IP:" << address_text(ip);
    const auto socket = zcp_map.find(ip);
    if (socket != zcp_map.end()) {
        // Taken out of the map before it is stopped, so that code reached from stop() no longer
        // finds it.
        std::unique_ptr<ZCPSocket> taken = std::move(socket->second);
        zcp_map.erase(socket);
        release_socket(std::move(taken));
    }
    // A later connection starts with an empty cache and cannot be served values from this one.
    cache_map.erase(ip);
}

void KX_comm::set_offline(uint32_t ip, bool offline)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "ip_addr:" << address_text(ip) << "go_offline:" << (offline ? "true" : "false");
    if (ip == BROADCAST_KEY) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Broadcast IP can't go offline!";
        return;
    }
    std::optional<KxWriteQueue::Retry> given_up;
    {
        QMutexLocker lock(&hub_lock);
        if (!exact_socket(ip))
            return;
        // A write waiting for its retry is given up: the queue is handed over now. Its writer hears
        // of it as of a write that got no answer (below), or it would wait for good; the refusal's
        // status goes with it.
        given_up = writes.take_retry(ip);
        writes.reset_retry(ip);
        if (given_up)
            writes.take_status(given_up->via, given_up->reg);
    }
    if (given_up)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "IP:" << host_hex(ip) << "refused write of reg" << hex(given_up->reg)
                       << "not retried: reported as timed out";
    // Hand every queued write to the socket before the flag changes. Each call takes one. Going
    // offline, they leave at once without acknowledge: the socket is about to be dropped, and
    // writes still waiting in its queue for the acknowledge of the one ahead (the release of the
    // control lock among them) would never leave.
    int guard = writes.queued(ip);
    // The guard bounds the loop in case hand_over_write takes nothing or slots queue more writes
    // meanwhile: with 3 writes queued there are at most 4 passes.
    while (writes.has_queue(ip) && guard-- >= 0)
        hand_over_write(ip, offline ? Handover::AtOnce : Handover::Queued);
    bool changed = false;
    {
        QMutexLocker lock(&hub_lock);
        // Looked up again, because slots that ran while the writes were handed over may have
        // disconnected the camera.
        if (ZCPSocket* socket = exact_socket(ip)) {
            socket->set_offline(offline);
            changed = true;
        }
    }
    // The writer learns of the camera's new state before it hears that its write is over.
    if (changed)
        emit camera_offline_status_changing(ip, offline);
    if (given_up)
        emit msg_timeout(given_up->via, given_up->reg, false);
    if (given_up && given_up->ticket)
        emit write_request_done(given_up->via, given_up->reg, given_up->ticket, KxWriteQueue::no_status);
}

void KX_comm::close_sockets(ZCPSocket* unused)
{
    Q_UNUSED(unused);
    {
        QMutexLocker lock(&hub_lock);
        // The map is emptied before any socket is stopped, so a call that comes back during the
        // loop finds none. The clear() that follows is needed because a moved-from map has no
        // defined content.
        auto sockets = std::move(zcp_map);
        zcp_map.clear();
        for (auto& [ip, socket] : sockets)
            release_socket(std::move(socket));
        cache_map.clear();
        writes.clear();
        camera_list.clear();
    }
    // Nobody hears from this hub any more.
    disconnect(this, nullptr, nullptr, nullptr);
}

int KX_comm::start_unsolicited(uint32_t ip)
{
    QMutexLocker lock(&hub_lock);
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    // The failure is a protocol status here, not one of the hub's own result codes.
    if (!socket)
        return ZCP::GEV_STATUS_INVALID_ADDRESS;
    return socket->start_unsolicited();
}

void KX_comm::stop_unsolicited(uint32_t ip)
{
    QMutexLocker lock(&hub_lock);
    ZCPSocket* socket = exact_socket(ip);
    if (!socket) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "There is no socket for ip_addr =" << host_hex(ip);
        return;
    }
    socket->stop_unsolicited();
}

ZSPSocket* KX_comm::get_streamer(uint32_t ip)
{
    QMutexLocker lock(&hub_lock);
    ZCPSocket* socket = exact_socket_or_log(ip, Q_FUNC_INFO);
    if (!socket)
        return nullptr;
    return socket->get_streamer();
}

void KX_comm::set_overlay_padding(uint32_t ip, uint32_t padding)
{
    ZCPSocket* socket = nullptr;
    {
        QMutexLocker lock(&hub_lock);
        // The lock covers only the lookup and is released before the streamer is called.
        socket = exact_socket(ip);
    }
    if (!socket)
        return;
    if (ZSPSocket* streamer = socket->get_streamer())
        streamer->set_overlay_padding(padding);
}

// ---- stream request queue -----------------------------------------------------------------------

void KX_comm::stream_queue(QObject* target, QEvent* event)
{
    // Owns the event from the first line, so it is freed on each early return; a posted event
    // belongs to Qt.
    std::unique_ptr<QEvent> owned(event);
    if (!target || !owned)
        return;
    // With nothing waiting, the request runs at once. Its entry stays at the head without an
    // event, which marks it as running and holds back later ones until stream_dequeue is called
    // for it.
    if (stream_list.empty()) {
        QCoreApplication::postEvent(target, owned.release());
        stream_list.push_back({ target, nullptr });
        return;
    }
    for (std::size_t index = 0; index < stream_list.size(); ++index) {
        if (stream_list[index].target == target) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Found duplicate at index:" << index;
            return;  // the new request is discarded with its event
        }
    }
    stream_list.push_back({ target, std::move(owned) });
}

void KX_comm::stream_dequeue(QObject* target)
{
    if (stream_list.empty())
        return;
    // Checked before the entries are erased, when the head is still the running request.
    const bool head_removed = stream_list.front().target == target;
    std::erase_if(stream_list, [target](const StreamQueueEntry& entry) { return entry.target == target; });
    // Withdrawing a request that was still waiting changes nothing for the one that runs.
    if (!head_removed)
        return;
    // The next request runs now; a target that is gone meanwhile gives its turn on.
    while (!stream_list.empty()) {
        StreamQueueEntry& head = stream_list.front();
        // With A running and B and C waiting, the end of A posts B's event. If B's target is gone,
        // B is dropped and C gets the turn. The entry whose event was posted stays at the head as
        // the running one.
        if (head.target && head.event) {
            QCoreApplication::postEvent(head.target, head.event.release());
            return;
        }
        stream_list.pop_front();
    }
}

// ---- settings and names -------------------------------------------------------------------------

void KX_comm::read_settings()
{
    QSettings settings;
    settings.beginGroup(QLatin1StringView(settings_group));
    // The default applies only when the key is absent; a stored text that is not a number reads as
    // 0.
    pkt_delay = settings.value(QLatin1StringView(pkt_delay_key), DEFAULT_PKT_DELAY).toInt();
    settings.endGroup();
}

void KX_comm::write_settings()
{
    QSettings settings;
    settings.beginGroup(QLatin1StringView(settings_group));
    // Uses the same group and key as read_settings, so the delay survives a restart.
    settings.setValue(QLatin1StringView(pkt_delay_key), pkt_delay);
    settings.endGroup();
}

QString KX_comm::gev_status_to_string(uint32_t status)
{
    return ZCP::gev_status_name(status);
}

#include "moc_KX_comm.cpp"
