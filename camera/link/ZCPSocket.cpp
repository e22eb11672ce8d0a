#include "ZCPSocket.h"

#include "GiGESocket.h"
#include "LinkHost.h"
#include "Logger.h"
#include "SourceText.h"
#include "ZSPSocket.h"
#include "ZcpCodec.h"

#include <QNetworkInterface>
#include <QPointer>
#include <QTimerEvent>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <utility>

using namespace KX_COMM;

namespace {

QString hex(uint32_t value)
{
    return QString::number(value, 16);
}

QString errno_text(int error_number)
{
    return QString::fromLocal8Bit(std::strerror(error_number));
}

// Id a is older than id b in 16-bit serial-number arithmetic (ids wrap from 65535 to 0).
bool id_is_older(uint16_t a, uint16_t b)
{
    return static_cast<int16_t>(static_cast<uint16_t>(a - b)) < 0;
}

} // namespace

ZCPSocket::ZCPSocket(uint32_t ip_addr, int port, double timeout_scale, QObject* parent)
    : QObject(parent)
    , ip_addr(ip_addr)
    , local_port_number(port)
    , timeout_scale(timeout_scale > 0 ? timeout_scale : 1.0)
{
}

ZCPSocket::~ZCPSocket()
{
    kill_command_timer();
    // The stream receiver writes its registers through this socket: it goes first, while this
    // socket is still whole (as a Qt child it would only go in ~QObject).
    delete streamer;
    streamer = nullptr;
    // The endpoints have no Qt parent and belong to this socket. Close them at once so that their
    // ports are free now; delete them later, since this destructor may run inside their signals.
    if (gige_socket) {
        gige_socket->quit();
        gige_socket->deleteLater();
    }
    if (zmp_socket) {
        zmp_socket->quit();
        zmp_socket->deleteLater();
    }
}

void ZCPSocket::start()
{
    if (gige_socket) { // started again: the old endpoint goes
        gige_socket->quit();
        gige_socket->deleteLater();
    }
    gige_socket = new GiGESocket(nullptr, static_cast<uint16_t>(local_port_number));
    connect(gige_socket, &GiGESocket::socket_error, this, &ZCPSocket::zcp_error_event);
    connect(gige_socket, &GiGESocket::started, this, &ZCPSocket::zcp_socket_ready);
    connect(
        gige_socket, &QUdpSocket::readyRead, this, &ZCPSocket::zcp_read_pending_msg, Qt::DirectConnection);
    gige_socket->start();
}

void ZCPSocket::stop()
{
    KX_LOG_TRACE() << Q_FUNC_INFO;
    offline = true;
    kill_command_timer();
    awaiting_ack = false;
    if (gige_socket)
        gige_socket->quit();
    if (zmp_socket)
        zmp_socket->quit();
    if (streamer)
        streamer->quit();
    msg_queue.clear();
}

void ZCPSocket::zcp_socket_ready()
{
    offline = false;
}

void ZCPSocket::set_offline(bool is_offline)
{
    offline = is_offline;
}

// ---- building and sending ------------------------------------------------------------------

MSG_ENTRY ZCPSocket::make_entry(QByteArray msg, uint32_t ip, uint32_t timeout_ms) const
{
    MSG_ENTRY entry;
    entry.msg_id = qFromBigEndian<uint16_t>(msg.constData() + 6);
    entry.msg = std::move(msg);
    entry.dest = ZCP::host_address_from_key(ip);
    entry.timeout_ms = timeout_ms;
    return entry;
}

int ZCPSocket::read_reg(uint32_t ip, uint32_t reg)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry = make_entry(ZCP::build_read_regs(id, { reg }), ip, READ_TIMEOUT_MS);
    entry.read_reg = static_cast<int>(reg);
    return send_msg(entry);
}

int ZCPSocket::read_multireg(uint32_t ip, const REG_ADDR_LIST& regs)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    if (regs.size() > static_cast<qsizetype>(ZCP::MAX_READREG_COUNT))
        KX_LOG_ERROR() << Q_FUNC_INFO << regs.size() << "registers asked, only" << ZCP::MAX_READREG_COUNT
                       << "fit one message; the rest is not read";
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry = make_entry(ZCP::build_read_regs(id, regs), ip, READ_TIMEOUT_MS);
    entry.read_reg = MULTI_REG_READ;
    entry.reg_list = regs;
    return send_msg(entry);
}

int ZCPSocket::read_mem(uint32_t ip, uint32_t addr, uint32_t count)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry = make_entry(ZCP::build_read_mem(id, addr, count), ip, READ_TIMEOUT_MS);
    entry.read_reg = static_cast<int>(addr);
    return send_msg(entry);
}

int ZCPSocket::write_reg(uint32_t ip, uint32_t reg, uint32_t value, bool ack, bool bracket)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry
        = make_entry(ZCP::build_write_reg(id, reg, value, ack ? ZCP::Ack::Required : ZCP::Ack::NotRequired,
                         bracket ? ZCP::Bracket::LockRegister : ZCP::Bracket::None),
            ip, ack ? WRITE_REG_TIMEOUT_MS : 0);
    entry.write_reg = reg;
    entry.write_value = value;
    entry.bracket = bracket;
    entry.write_ticket = std::exchange(next_write_ticket, 0);
    return send_msg(entry);
}

int ZCPSocket::write_mem(uint32_t ip, uint32_t addr, const QByteArray& bytes, bool ack)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry
        = make_entry(ZCP::build_write_mem(id, addr, bytes, ack ? ZCP::Ack::Required : ZCP::Ack::NotRequired),
            ip, ack ? WRITE_MEM_TIMEOUT_MS : 0);
    entry.write_reg = addr;
    entry.write_ticket = std::exchange(next_write_ticket, 0);
    return send_msg(entry);
}

int ZCPSocket::force_ip(const uint8_t* mac, uint32_t ip, uint32_t mask, uint32_t gateway)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    const uint16_t id = ZCP::next_request_id(msg_counter);
    MSG_ENTRY entry = make_entry(ZCP::build_force_ip(id, mac, ip, mask, gateway), ZCP::BROADCAST_KEY, 0);
    const int result = send_msg(entry);
    if (result == RESULT_OK)
        force_ip_id = id;
    return result;
}

int ZCPSocket::send_discovery_msg(QString& interface_name, uint32_t dest)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    QNetworkAddressEntry adapter;
    if (!find_adapter(interface_name, adapter)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << interface_name << "was not found!";
        return RESULT_NO_ENDPOINT;
    }
    return send_discovery(adapter, dest);
}

int ZCPSocket::send_discovery_msg(uint32_t adapter_ip, uint32_t dest)
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    QNetworkAddressEntry adapter;
    if (!find_adapter_by_ip(adapter_ip, adapter)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Interface adapter was not found!";
        emit zcp_socket_interface_adapter_not_found();
        return RESULT_NO_ENDPOINT;
    }
    return send_discovery(adapter, dest);
}

int ZCPSocket::send_discovery(const QNetworkAddressEntry& adapter, uint32_t dest)
{
    const QHostAddress destination
        = (dest != 0 && dest != 0xFFFFFFFF) ? QHostAddress(dest) : adapter.broadcast();
    set_local_address(adapter.ip());
    MSG_ENTRY entry;
    entry.msg = ZCP::build_discovery(ZCP::next_request_id(msg_counter));
    entry.dest = destination;
    entry.msg_id = msg_counter;
    return send_msg(entry);
}

int ZCPSocket::send_msg(const MSG_ENTRY& entry)
{
    err_value = RESULT_OK;
    err_text.clear();
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_ENDPOINT;
    }
    if (entry.timeout_ms == 0)
        return send_now(entry);

    msg_queue.append(entry);
    if (msg_queue.size() > 1)
        return RESULT_OK; // waits behind the command in flight

    kill_command_timer();
    start_in_flight(entry);
    const int result = send_now(entry);
    if (result != RESULT_OK) {
        msg_queue.removeFirst();
        awaiting_ack = false;
        return result;
    }
    start_command_timer(entry.timeout_ms);
    return RESULT_OK;
}

int ZCPSocket::send_now(const MSG_ENTRY& entry)
{
    const int result = gige_socket->send_msg(entry.msg, entry.dest);
    if (result != RESULT_OK)
        KX_LOG_ERROR() << Q_FUNC_INFO << "gige_socket->send_msg() to " << entry.dest.toString() << "failed!";
    return result;
}

void ZCPSocket::take_pending_fields(const MSG_ENTRY& entry)
{
    pending_read_reg = entry.read_reg;
    pending_reg_list = entry.reg_list;
    pending_write_reg = entry.write_reg;
    pending_write_value = entry.write_value;
    pending_write_ticket = entry.write_ticket;
    pending_bracket = entry.bracket;
    msg_id = entry.msg_id;
}

void ZCPSocket::start_in_flight(const MSG_ENTRY& entry)
{
    take_pending_fields(entry);
    pending_sent_at = std::chrono::steady_clock::now();
    pending_dest = entry.dest;
    // A camera's own address is a unicast address; only other destinations need the interface list.
    pending_dest_open = (ip_addr != ZCP::BROADCAST_KEY && entry.dest == ZCP::host_address_from_key(ip_addr))
        ? false
        : is_broadcast_destination(entry.dest);
    pending_ack_code = static_cast<uint16_t>(qFromBigEndian<uint16_t>(entry.msg.constData() + 2) + 1);
    awaiting_ack = true;
}

uint32_t ZCPSocket::pending_target() const
{
    if (msg_queue.isEmpty() || pending_dest_open || pending_dest.isNull())
        return ZCP::BROADCAST_KEY;
    return ZCP::key_from_host_address(pending_dest);
}

void ZCPSocket::process_msg_queue()
{
    if (msg_queue.isEmpty())
        return;
    msg_queue.removeFirst();
    awaiting_ack = false;
    if (msg_queue.isEmpty())
        return;
    kill_command_timer();
    const MSG_ENTRY entry = msg_queue.first();
    start_in_flight(entry);
    // A request that could not be sent stays in flight and times out like a lost datagram: the hub
    // then reports it to its requester (a register group waiting for it is dropped) and the queue
    // moves on. Dropping it here would leave its requester waiting for good.
    if (send_now(entry) != RESULT_OK)
        KX_LOG_WARN() << Q_FUNC_INFO << "request id" << entry.msg_id << "not sent; it will time out";
    start_command_timer(entry.timeout_ms);
}

void ZCPSocket::start_command_timer(uint32_t timeout_ms)
{
    const double scaled = std::max(1.0, std::round(timeout_ms * timeout_scale));
    timer_id = startTimer(std::chrono::milliseconds(static_cast<long long>(scaled)), Qt::CoarseTimer);
}

void ZCPSocket::kill_command_timer()
{
    if (timer_id != 0) {
        killTimer(timer_id);
        timer_id = 0;
    }
}

void ZCPSocket::timerEvent(QTimerEvent* event)
{
    if (timer_id == 0 || event->timerId() != timer_id) {
        QObject::timerEvent(event);
        return;
    }
    kill_command_timer();
    awaiting_ack = false;
    if (KX_LOG::Logger::instance().isEnabled(KX_LOG::Level::Debug)) {
        QString text = QStringLiteral("time-out, camera %1 pending_read_reg 0x%2 pending_write_reg 0x%3")
                           .arg(ZCP::host_address_from_key(ip_addr).toString(),
                               hex(static_cast<uint32_t>(pending_read_reg)), hex(pending_write_reg));
        if (pending_read_reg == MULTI_REG_READ) {
            QStringList regs;
            for (const uint32_t reg : std::as_const(pending_reg_list))
                regs << hex(reg);
            text += QStringLiteral(" msg_id: %1 List [%2]: %3")
                        .arg(msg_id)
                        .arg(regs.size())
                        .arg(regs.join(QStringLiteral(", ")));
        }
        KX_LOG_DEBUG() << Q_FUNC_INFO << text;
    }
    if (!offline) {
        emit msg_timeout();
        return;
    }
    // An offline camera is asked nothing more: the requests waiting behind the command in flight
    // go with it. Each is reported as timed out, in queue order, as if it had gone out and got no
    // answer; dropped without a word, its requester (a register group waiting for its read, a
    // writer waiting for its acknowledge) would wait for good. The queue is emptied first, so the
    // hub's process_msg_queue() after each report sends nothing.
    KX_LOG_DEBUG() << "Camera is offline - purging message queue.";
    const QList<MSG_ENTRY> purged = std::exchange(msg_queue, {});
    const QPointer<ZCPSocket> alive(this);
    for (qsizetype i = 0; i < purged.size(); ++i) {
        if (i > 0) // the first is the command in flight, whose fields are pending already
            take_pending_fields(purged.at(i));
        emit msg_timeout();
        if (!alive)
            return;
    }
}

// ---- receiving -------------------------------------------------------------------------------

void ZCPSocket::zcp_read_pending_msg()
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return;
    }
    // The error state tells about this batch only. At most MAX_DATAGRAMS_PER_CALL datagrams are read
    // per call: a host flooding the port must not keep the GUI thread here; the socket's notifier
    // fires again for the rest once the event loop has had its turn.
    err_value = RESULT_OK;
    err_text.clear();
    Batch batch;
    for (int count = 0; count < MAX_DATAGRAMS_PER_CALL; ++count) {
        // The first read is always tried: Qt re-arms an unbuffered socket's notifier only on a read,
        // and a pending socket error (an ICMP answer) hides the datagrams behind it from
        // hasPendingDatagrams().
        if (count > 0 && !gige_socket->hasPendingDatagrams())
            break;
        zcp_msg msg;
        QHostAddress sender;
        const qint64 read = read_one(*gige_socket, msg, sender);
        if (read == 0) {
            // Anyone on the network can send an empty datagram; it carries nothing to handle.
            if (stray_log[STRAY_EMPTY].admit())
                KX_LOG_DEBUG() << Q_FUNC_INFO << "empty datagram from" << sender.toString() << "ignored"
                               << stray_log[STRAY_EMPTY].note();
            continue;
        }
        if (read < 0) {
            // Nothing waiting, or a read error; what was matched before it is still handed on below.
            note_read_error(*gige_socket, Q_FUNC_INFO);
            break;
        }
        process_received_msg(msg, sender, batch);
    }
    // Whatever the batch matched is always handed on, even when a later datagram was a mismatch or
    // a read failed: a matched acknowledge's timer is already stopped, so holding it back would
    // stall the camera's queue for good.
    if (batch.handed_on > 0)
        emit msg_received();
}

void ZCPSocket::note_read_error(GiGESocket& endpoint, const char* where)
{
    const int error_number = errno;
    if (error_number == EAGAIN || error_number == EWOULDBLOCK)
        return; // nothing was waiting
    err_text = endpoint.errorString();
    err_value = RESULT_SEND_ERROR;
    if (stray_log[STRAY_READ_ERROR].admit())
        KX_LOG_ERROR() << QStringLiteral("%1: readDatagram returned err(%2), errno=%3(%4)")
                              .arg(QLatin1StringView(where), KX_LOG::errorName(endpoint.error()))
                              .arg(error_number)
                              .arg(errno_text(error_number))
                       << stray_log[STRAY_READ_ERROR].note();
}

qint64 ZCPSocket::read_one(GiGESocket& endpoint, zcp_msg& msg, QHostAddress& sender)
{
    errno = 0;
    const qint64 read = endpoint.readDatagram(
        reinterpret_cast<char*>(msg.bytes.data()), static_cast<qint64>(msg.bytes.size()), &sender);
    if (read < 0 && errno == 0)
        errno = EAGAIN; // Qt's "no datagram" without a system error
    return read;
}

void ZCPSocket::process_received_msg(const zcp_msg& msg, const QHostAddress& sender, Batch& batch)
{
    switch (ZCP::classify_received(msg)) {
    case ZCP::Received::Acknowledge:
        process_ack(msg, sender, batch);
        break;
    case ZCP::Received::Discovery:
        hand_on(msg, batch);
        break;
    case ZCP::Received::DiscoveryWithoutAddress:
        break;
    case ZCP::Received::Unexpected:
        if (stray_log[STRAY_UNEXPECTED].admit())
            KX_LOG_ERROR() << QStringLiteral("%1: Unexpected receive command: 0x%2")
                                  .arg(QLatin1StringView(Q_FUNC_INFO), hex(ZCP::read_u16(msg, 2)))
                           << "from" << sender.toString() << stray_log[STRAY_UNEXPECTED].note();
        break;
    }
}

void ZCPSocket::hand_on(const zcp_msg& msg, Batch& batch)
{
    received_msgs.push_back(std::make_unique<zcp_msg>(msg));
    ++batch.handed_on;
}

void ZCPSocket::process_ack(const zcp_msg& msg, const QHostAddress& sender, Batch& batch)
{
    const ZCP::AckHeader header = ZCP::read_ack_header(msg);

    // FORCEIP went to the limited broadcast address: its answer may come from any address, and it
    // is matched against the force-IP's own id (force-IP is sent unqueued).
    if (header.ack_code == ZCP::ACK_FORCEIP) {
        if (force_ip_id && *force_ip_id == header.ack_id) {
            force_ip_id.reset();
            hand_on(msg, batch);
            err_value = RESULT_OK;
        } else if (stray_log[STRAY_ACK].admit()) {
            KX_LOG_INFO() << Q_FUNC_INFO << "FORCEIP acknowledge" << header.ack_id << "from"
                          << sender.toString() << "matches no outstanding force-IP; dropped"
                          << stray_log[STRAY_ACK].note();
        }
        return;
    }

    if (awaiting_ack && !pending_dest_open
        && !sender.isEqual(pending_dest, QHostAddress::ConvertV4MappedToIPv4)) {
        if (stray_log[STRAY_FOREIGN].admit())
            KX_LOG_WARN() << Q_FUNC_INFO << "acknowledge 0x" + hex(header.ack_code) << "id" << header.ack_id
                          << "from" << sender.toString() << "but the command went to" << pending_dest.toString()
                          << "; dropped" << stray_log[STRAY_FOREIGN].note();
        return;
    }

    if (awaiting_ack && header.ack_id == msg_id) {
        if (header.ack_code != pending_ack_code) {
            err_value = RESULT_ID_MISMATCH;
            err_text = QStringLiteral("%1: Received ack 0x%2 for id %3, expected ack 0x%4")
                           .arg(QLatin1StringView(Q_FUNC_INFO), hex(header.ack_code))
                           .arg(header.ack_id)
                           .arg(hex(pending_ack_code));
            if (stray_log[STRAY_ACK].admit())
                KX_LOG_ERROR() << err_text << stray_log[STRAY_ACK].note();
            return;
        }
        kill_command_timer();
        awaiting_ack = false;
        hand_on(msg, batch);
        err_value = RESULT_OK;
        return;
    }

    err_value = RESULT_ID_MISMATCH;
    const bool older = id_is_older(header.ack_id, msg_id);
    if (!awaiting_ack || older || header.ack_id == msg_id) {
        // A late acknowledge of an earlier (or already answered or timed-out) command, or one that
        // comes while nothing is awaited. The line says which, so its numbers tell the truth.
        err_text.clear();
        if (stray_log[STRAY_ACK].admit()) {
            const QString format = older
                ? QStringLiteral("%1: Received msg_id (%2) is less than sent id (%3). cmd was 0x%4")
                : QStringLiteral("%1: Received msg_id (%2) answers no pending command (last sent id %3). cmd was 0x%4");
            KX_LOG_INFO() << format.arg(QLatin1StringView(Q_FUNC_INFO))
                                 .arg(header.ack_id)
                                 .arg(msg_id)
                                 .arg(hex(header.ack_code))
                          << "IP:" << ZCP::host_address_from_key(ip_addr).toString() << stray_log[STRAY_ACK].note();
        }
        return;
    }
    err_text = QStringLiteral("%1: Received msg_id (%2) doesn't match last sent id (%3) cmd:%4")
                   .arg(QLatin1StringView(Q_FUNC_INFO))
                   .arg(header.ack_id)
                   .arg(msg_id)
                   .arg(hex(header.ack_code));
    if (stray_log[STRAY_ACK].admit())
        KX_LOG_ERROR() << err_text << stray_log[STRAY_ACK].note();
}

std::unique_ptr<zcp_msg> ZCPSocket::pop_msg()
{
    if (received_msgs.empty())
        return nullptr;
    std::unique_ptr<zcp_msg> msg = std::move(received_msgs.front());
    received_msgs.pop_front();
    return msg;
}

int ZCPSocket::get_error(QString& text) const
{
    text = err_text;
    return err_value;
}

QHostAddress ZCPSocket::local_address() const
{
    return gige_socket ? recorded_local_address : QHostAddress();
}

void ZCPSocket::set_local_address(const QHostAddress& address)
{
    if (gige_socket)
        recorded_local_address = address;
}

uint16_t ZCPSocket::local_port() const
{
    return gige_socket ? gige_socket->port() : 0;
}

uint16_t ZCPSocket::unsolicited_port() const
{
    return zmp_socket ? zmp_socket->port() : 0;
}

// ---- unsolicited channel ---------------------------------------------------------------------

int ZCPSocket::start_unsolicited()
{
    if (zmp_socket)
        return RESULT_OK;
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return RESULT_NO_CONTROL_ENDPOINT;
    }
    local_port_number = gige_socket->port();
    zmp_socket = new GiGESocket(nullptr, static_cast<uint16_t>(local_port_number + ZCP::EVENT_PORT_OFFSET));
    connect(zmp_socket, &GiGESocket::socket_error, this, &ZCPSocket::zmp_error_event);
    connect(zmp_socket, &GiGESocket::started, this, &ZCPSocket::zmp_socket_ready);
    connect(zmp_socket, &QUdpSocket::readyRead, this, &ZCPSocket::zmp_read_pending_msg, Qt::DirectConnection);
    zmp_socket->start();
    return RESULT_OK;
}

void ZCPSocket::zmp_socket_ready()
{
    const QHostAddress host = gige_socket ? recorded_local_address : QHostAddress();
    if (host.isNull()) {
        KX_LOG_ERROR() << "What?! We don't know our address?!";
        return;
    }
    write_reg(ip_addr, ZCP::GIGE_REG_MC_ADDRESS, host.toIPv4Address(), false, true);
    // An opening datagram from the event endpoint towards the camera, so that a stateful firewall
    // on the way lets the camera's events in.
    const int result
        = zmp_socket->send_to(QByteArray(10, '\0'), ZCP::host_address_from_key(ip_addr), zmp_socket->port());
    if (result != RESULT_OK) {
        QString text;
        zmp_socket->get_error(text);
        KX_LOG_WARN() << "Unable to send fake message. Err=" << result << text;
    }
    write_reg(ip_addr, ZCP::GIGE_REG_MC_PORT, zmp_socket->port(), false, true);
    emit unsol_socket_ready();
}

void ZCPSocket::zmp_read_pending_msg()
{
    if (!zmp_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No zmp_socket!";
        return;
    }
    const QHostAddress camera = ZCP::host_address_from_key(ip_addr);
    for (int count = 0; count < MAX_DATAGRAMS_PER_CALL; ++count) {
        if (count > 0 && !zmp_socket->hasPendingDatagrams())
            break; // (the first read is always tried, as on the control endpoint)
        zcp_msg msg;
        QHostAddress sender;
        const qint64 read = read_one(*zmp_socket, msg, sender);
        if (read >= 0 && !sender.isEqual(camera, QHostAddress::ConvertV4MappedToIPv4)) {
            if (stray_log[STRAY_EVENT].admit())
                KX_LOG_WARN() << Q_FUNC_INFO << "event from" << sender.toString() << "for camera"
                              << camera.toString() << "; dropped" << stray_log[STRAY_EVENT].note();
            continue;
        }
        if (read > 0) {
            process_zmp_msg(msg);
            continue;
        }
        if (read == 0)
            continue; // an empty datagram from the camera: nothing to handle
        note_read_error(*zmp_socket, Q_FUNC_INFO);
        return; // nothing more can be read now; do not spin on a failing socket
    }
}

void ZCPSocket::process_zmp_msg(const zcp_msg& msg)
{
    const ZCP::Event event = ZCP::parse_event(msg);
    switch (event.kind) {
    case ZCP::EventKind::ControlLock:
        emit ctrl_msg_received(ip_addr, event.reg, event.value);
        break;
    case ZCP::EventKind::Register:
        emit unsol_msg_received(ip_addr, event.reg, event.value);
        break;
    case ZCP::EventKind::WrongLength:
        if (stray_log[STRAY_EVENT].admit())
            KX_LOG_ERROR() << QStringLiteral("%1: Unexpected receive length: 0x%2")
                                  .arg(QLatin1StringView(Q_FUNC_INFO), hex(event.length))
                           << stray_log[STRAY_EVENT].note();
        break;
    case ZCP::EventKind::Empty:
        break;
    case ZCP::EventKind::Unexpected:
        if (stray_log[STRAY_EVENT].admit())
            KX_LOG_DEBUG() << QStringLiteral("%1: Unexpected receive command: 0x%2")
                                  .arg(QLatin1StringView(Q_FUNC_INFO), hex(event.command))
                           << stray_log[STRAY_EVENT].note();
        break;
    }
}

void ZCPSocket::stop_unsolicited()
{
    if (!zmp_socket)
        return;
    write_reg(ip_addr, ZCP::GIGE_REG_MC_PORT, 0, false, true);
    write_reg(ip_addr, ZCP::GIGE_REG_MC_ADDRESS, 0, false, true);
    disconnect(zmp_socket, &GiGESocket::socket_error, this, &ZCPSocket::zmp_error_event);
    disconnect(zmp_socket, &GiGESocket::started, this, &ZCPSocket::zmp_socket_ready);
    disconnect(zmp_socket, &QUdpSocket::readyRead, this, &ZCPSocket::zmp_read_pending_msg);
    zmp_socket->quit();
    // A closed UDP endpoint emits no disconnected(), so it would never delete itself.
    zmp_socket->deleteLater();
    zmp_socket = nullptr;
}

// ---- stream receiver ---------------------------------------------------------------------------

ZSPSocket* ZCPSocket::get_streamer()
{
    if (!gige_socket) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No gige_socket!";
        return nullptr;
    }
    if (!streamer) {
        streamer = new ZSPSocket(this, this);
        streamer->set_local_port(local_port() + 1);
        streamer->init_buffers();
        connect(streamer, &ZSPSocket::error, this, &ZCPSocket::zsp_error_event);
    }
    return streamer;
}

// ---- errors ------------------------------------------------------------------------------------

void ZCPSocket::zcp_error_event()
{
    if (gige_socket)
        err_value = gige_socket->get_error(err_text);
    KX_LOG_INFO() << ZCP::host_address_from_key(ip_addr).toString()
                  << QStringLiteral("Error [%1] = %2").arg(err_value).arg(err_text);
    if (LinkHost::active_camera())
        emit zcp_error();
    else
        KX_LOG_DEBUG() << "No active child";
}

void ZCPSocket::zmp_error_event()
{
    if (zmp_socket)
        err_value = zmp_socket->get_error(err_text);
    KX_LOG_INFO() << ZCP::host_address_from_key(ip_addr).toString()
                  << QStringLiteral("Error [%1] = %2").arg(err_value).arg(err_text);
    if (LinkHost::active_camera())
        emit zmp_error();
    else
        KX_LOG_DEBUG() << "No active child";
}

void ZCPSocket::zsp_error_event()
{
    if (streamer)
        err_value = streamer->get_error(err_text);
    KX_LOG_INFO() << ZCP::host_address_from_key(ip_addr).toString()
                  << QStringLiteral("Error [%1] = %2").arg(err_value).arg(err_text);
    emit zsp_error();
}

// ---- adapters --------------------------------------------------------------------------------

namespace {

bool usable_interface(const QNetworkInterface& interface)
{
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning))
        return false;
    return !flags.testFlag(QNetworkInterface::IsLoopBack) || LinkHost::local_mode();
}

} // namespace

bool ZCPSocket::find_adapter(const QString& name, QNetworkAddressEntry& entry)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        if (!usable_interface(interface))
            continue;
        KX_LOG_DEBUG() << "interface_name:" << interface.humanReadableName() << "adapter_name:" << name;
        if (interface.humanReadableName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& candidate : entries) {
            if (!candidate.broadcast().isNull()) {
                entry = candidate;
                return true;
            }
        }
    }
    return false;
}

bool ZCPSocket::find_adapter_by_ip(uint32_t adapter_ip, QNetworkAddressEntry& entry)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        if (!usable_interface(interface))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& candidate : entries) {
            bool ok = false;
            if (!candidate.broadcast().isNull() && candidate.ip().toIPv4Address(&ok) == adapter_ip && ok) {
                entry = candidate;
                return true;
            }
        }
    }
    return false;
}

bool ZCPSocket::is_broadcast_destination(const QHostAddress& dest)
{
    if (dest == QHostAddress(QHostAddress::Broadcast))
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            if (!entry.broadcast().isNull() && entry.broadcast() == dest)
                return true;
    }
    return false;
}

#include "moc_ZCPSocket.cpp"
