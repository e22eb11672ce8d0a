/*
 * Gives the cameras their UDP traffic through Qt sockets that share one port. Sockets come from
 * bind_socket and are kept in broadcast_socket or, under the IPv4 number of their address, in
 * address_sockets; what arrives goes through read_pending and leaves as datagram_received. send
 * opens the sender's socket itself, so no earlier open_address is needed. A failing call returns
 * false or null and fills the caller's error text, so that pointer must not be null.
 */
#include "CameraNetwork.h"

#include "ZcpConstants.h"

#include <QNetworkInterface>
#include <QUdpSocket>

namespace emu {

CameraNetwork::CameraNetwork(const QPair<QHostAddress, int>& subnet, QObject* parent)
    : QObject(parent)
    , subnet(subnet)
{
}

QUdpSocket* CameraNetwork::bind_socket(const QHostAddress& address, QString* error)
{
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(address, KX_COMM::ZCP::CAMERA_PORT, QAbstractSocket::ShareAddress)) {
        *error = QStringLiteral("cannot bind %1:%2: %3")
                     .arg(address.toString())
                     .arg(KX_COMM::ZCP::CAMERA_PORT)
                     .arg(socket->errorString());
        // The error text is taken from the socket above, before it goes. Without the delete a
        // failed socket would stay as a child of this object.
        delete socket;
        return nullptr;
    }
    return socket;
}

bool CameraNetwork::open_broadcast(QString* error)
{
    broadcast_socket = bind_socket(QHostAddress(QHostAddress::AnyIPv4), error);
    if (!broadcast_socket)
        return false;
    connect(broadcast_socket, &QUdpSocket::readyRead, this,
        [this] { read_pending(broadcast_socket, QHostAddress()); });
    return true;
}

bool CameraNetwork::open_address(const QHostAddress& address, QString* error)
{
    const quint32 key = address.toIPv4Address();
    // An address that is already open counts as success; send relies on this, as it comes through
    // here for each datagram.
    if (address_sockets.contains(key))
        return true;
    QUdpSocket* socket = bind_socket(address, error);
    if (!socket)
        return false;
    address_sockets.insert(key, socket);
    connect(socket, &QUdpSocket::readyRead, this, [this, socket, address] { read_pending(socket, address); });
    return true;
}

void CameraNetwork::close_address(const QHostAddress& address)
{
    // take drops the entry at once, so a later open_address binds anew; deleteLater keeps the
    // socket alive for a read_pending that may still be looping over it.
    if (QUdpSocket* socket = address_sockets.take(address.toIPv4Address()))
        socket->deleteLater();
}

void CameraNetwork::read_pending(QUdpSocket* socket, const QHostAddress& local)
{
    // One readyRead can stand for several datagrams, so the queue is emptied here.
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (datagram.isValid())
            emit datagram_received(datagram, local);
    }
}

bool CameraNetwork::send(
    const QHostAddress& from, const QHostAddress& to, uint16_t port, const QByteArray& bytes, QString* error)
{
    // Checked before open_address, so a refused destination leaves no new socket bound.
    if (!in_subnet(to) && to != QHostAddress(QHostAddress::Broadcast)) {
        *error = QStringLiteral("refused to send to %1: outside %2/%3")
                     .arg(to.toString(), subnet.first.toString())
                     .arg(subnet.second);
        return false;
    }
    if (!open_address(from, error))
        return false;
    QUdpSocket* socket = address_sockets.value(from.toIPv4Address());
    if (socket->writeDatagram(bytes, to, port) != bytes.size()) {
        *error = QStringLiteral("send to %1:%2 failed: %3")
                     .arg(to.toString())
                     .arg(port)
                     .arg(socket->errorString());
        return false;
    }
    return true;
}

bool CameraNetwork::is_local(const QHostAddress& address)
{
    const auto addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& local : addresses)
        if (local.isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
            return true;
    return false;
}

} // namespace emu

#include "moc_CameraNetwork.cpp"
