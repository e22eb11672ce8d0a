#pragma once

#include <QHash>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QPair>

#include <cstdint>

class QUdpSocket;

namespace emu {

// The emulator's UDP sockets in the cameras' namespace:
// - one socket on 0.0.0.0:3956 for broadcasts (on Linux a socket bound to a unicast address does
//   not receive broadcasts): DISCOVERY to the subnet or limited broadcast address, FORCEIP;
// - one socket per camera address on <address>:3956 for unicast commands, from which the camera
//   also answers, so that replies come from the camera's own address.
// All sockets allow address reuse so that the wildcard and the per-address sockets share port 3956.
// It sends only into its subnet, or to the limited broadcast address 255.255.255.255.
class CameraNetwork : public QObject {
    Q_OBJECT

public:
    CameraNetwork(const QPair<QHostAddress, int>& subnet, QObject* parent);

    bool open_broadcast(QString* error);
    bool open_address(const QHostAddress& address, QString* error);
    void close_address(const QHostAddress& address);
    // One datagram from `from` (an address of this namespace; a socket is bound on demand) to
    // to:port. Refuses destinations outside the subnet.
    bool send(const QHostAddress& from, const QHostAddress& to, uint16_t port, const QByteArray& bytes,
        QString* error);

    bool in_subnet(const QHostAddress& address) const { return address.isInSubnet(subnet); }
    // The address is configured on an interface of this namespace.
    static bool is_local(const QHostAddress& address);

signals:
    // `local` is the address of the socket that received it; null for the broadcast socket.
    void datagram_received(const QNetworkDatagram& datagram, const QHostAddress& local);

private:
    QUdpSocket* bind_socket(const QHostAddress& address, QString* error);
    void read_pending(QUdpSocket* socket, const QHostAddress& local);

    QPair<QHostAddress, int> subnet;
    QUdpSocket* broadcast_socket = nullptr;
    QHash<quint32, QUdpSocket*> address_sockets;
};

} // namespace emu
