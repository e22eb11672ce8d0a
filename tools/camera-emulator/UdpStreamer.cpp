#include "UdpStreamer.h"

#include <QNetworkProxy>
#include <QUdpSocket>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace emu {

namespace {

    int packet_index(int wanted, std::size_t count)
    {
        return wanted == StreamFaultRule::TRAILER ? static_cast<int>(count) - 1 : wanted;
    }

} // namespace

UdpStreamer::UdpStreamer(QObject* parent)
    : QObject(parent)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &UdpStreamer::pump);
}

bool UdpStreamer::bind(const QHostAddress& camera, QString* error)
{
    if (socket && bound_to == camera)
        return true;
    delete socket;
    socket = new QUdpSocket(this);
    socket->setProxy(QNetworkProxy::NoProxy);
    if (!socket->bind(camera, 0)) {
        *error = QStringLiteral("cannot bind the stream socket to %1: %2")
                     .arg(camera.toString(), socket->errorString());
        delete socket;
        socket = nullptr;
        bound_to = QHostAddress();
        return false;
    }
    // room for bursts of large datagrams
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4 * 1024 * 1024);
    bound_to = camera;
    return true;
}

void UdpStreamer::set_dont_fragment(bool on)
{
    const int value = on ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    ::setsockopt(
        static_cast<int>(socket->socketDescriptor()), IPPROTO_IP, IP_MTU_DISCOVER, &value, sizeof value);
}

bool UdpStreamer::send_test_packet(
    const QHostAddress& to, uint16_t port, int datagram_bytes, bool dont_fragment, QString* error)
{
    if (!socket) {
        *error = QStringLiteral("stream socket not bound");
        return false;
    }
    set_dont_fragment(dont_fragment);
    // a test packet: the stream header with packet format 4 (test), then a counting pattern
    QByteArray bytes(datagram_bytes, '\0');
    for (int i = 8; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    if (bytes.size() > 4)
        bytes[4] = 4;
    if (socket->writeDatagram(bytes, to, port) != bytes.size()) {
        *error = socket->errorString();
        return false;
    }
    return true;
}

QStringList UdpStreamer::start_block(const QHostAddress& to, uint16_t port, Block made,
    const QList<StreamFaultRule>& faults, uint32_t delay, bool dont_fragment)
{
    QStringList applied;
    const std::size_t count = made.count;
    // corruption and repetition first, by the block's own packet numbering; then reordering and
    // dropping, also by that numbering
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::vector<int> copies(count, 1);
    corruptions.clear();
    for (const StreamFaultRule& rule : faults) {
        const int at = packet_index(rule.packet, count);
        if (at < 0 || at >= static_cast<int>(count))
            continue;
        switch (rule.action) {
        case StreamFaultAction::Corrupt:
            if (rule.offset < made.make(static_cast<std::size_t>(at)).size()) {
                corruptions.push_back({ static_cast<std::size_t>(at), rule.offset, rule.xor_mask });
                applied << QStringLiteral("corrupt:%1").arg(at);
            }
            break;
        case StreamFaultAction::Repeat:
            copies[at] = 2;
            applied << QStringLiteral("repeat:%1").arg(at);
            break;
        case StreamFaultAction::Drop:
            copies[at] = 0;
            applied << QStringLiteral("drop:%1").arg(at);
            break;
        case StreamFaultAction::Reorder:
            if (at + 1 < static_cast<int>(order.size())) {
                std::swap(order[at], order[at + 1]);
                applied << QStringLiteral("reorder:%1").arg(at);
            }
            break;
        default:
            break;
        }
    }
    queue.clear();
    queue.reserve(count + 1);
    for (const std::size_t index : order)
        for (int copy = 0; copy < copies[index]; ++copy)
            queue.push_back(index);
    block = std::move(made);
    next = 0;
    sent = 0;
    first_error.clear();
    destination = to;
    destination_port = port;
    delay_us = delay;
    if (socket)
        set_dont_fragment(dont_fragment);
    clock.start();
    timer.start(0);
    return applied;
}

void UdpStreamer::pump()
{
    if (!socket) {
        next = queue.size();
        emit block_sent(0, QStringLiteral("stream socket not bound"));
        return;
    }
    std::size_t due = queue.size();
    if (delay_us > 0)
        due = std::min<std::size_t>(
            queue.size(), static_cast<std::size_t>(clock.nsecsElapsed() / 1000 / delay_us) + 1);
    due = std::min(due, next + BURST);
    while (next < due) {
        QByteArray datagram = block.make(queue[next]);
        for (const Corruption& corruption : corruptions)
            if (corruption.index == queue[next])
                datagram[corruption.offset] = static_cast<char>(datagram[corruption.offset] ^ corruption.xor_mask);
        if (socket->writeDatagram(datagram, destination, destination_port) < 0) {
            const auto error = socket->error();
            if (error == QAbstractSocket::TemporaryError || error == QAbstractSocket::SocketResourceError
                || error == QAbstractSocket::UnknownSocketError) {
                timer.start(1); // the socket's buffer is full: try this packet again shortly
                return;
            }
            if (first_error.isEmpty())
                first_error = socket->errorString();
        } else {
            ++sent;
        }
        ++next;
    }
    if (next < queue.size()) {
        if (delay_us == 0) {
            timer.start(0);
        } else {
            const qint64 next_due_us = static_cast<qint64>(next) * delay_us;
            const qint64 wait_ms = (next_due_us - clock.nsecsElapsed() / 1000) / 1000;
            timer.start(static_cast<int>(std::max<qint64>(0, wait_ms)));
        }
        return;
    }
    queue.clear();
    block = {};
    next = 0;
    emit block_sent(sent, first_error);
}

} // namespace emu
