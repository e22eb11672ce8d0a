#include "StreamUdpEndpoint.h"

#include <QNetworkProxy>
#include <QVariant>

StreamUdpEndpoint::StreamUdpEndpoint(QObject* parent, uint16_t msg_port)
    : UdpEndpoint(parent, msg_port)
{
    // Stream datagrams come straight from the camera, never through a proxy of the system.
    setProxy(QNetworkProxy::NoProxy);
}

bool StreamUdpEndpoint::request_receive_buffer()
{
    // The largest buffer the system grants: a burst of a whole frame must not overflow it.
    setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(-1));
    return socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt() > 0;
}

#include "moc_StreamUdpEndpoint.cpp"
