#include "GiGESocket.h"

#include "Logger.h"
#include "SourceText.h"
#include "ZcpConstants.h"

#include <QNetworkProxy>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

static_assert(KX_COMM::ZCP::BIND_TRIES == UdpEndpoint::BIND_TRIES
                  && KX_COMM::ZCP::LOCAL_PORT_STEP == UdpEndpoint::BIND_PORT_STEP,
              "the control endpoints bind by the same rule as every other endpoint");

GiGESocket::GiGESocket(QObject* parent, uint16_t msg_port)
    : UdpEndpoint(parent, msg_port)
{
    // Camera datagrams go straight to the camera network: a system proxy (SOCKS) must never carry
    // them elsewhere, and asking the system for one is not needed either.
    setProxy(QNetworkProxy::NoProxy);
}

bool GiGESocket::request_receive_buffer()
{
    // Ask for 0xFFFFFFFF bytes (-1 as a signed int). Linux clamps the request to net.core.rmem_max
    // (and doubles it for its own bookkeeping) instead of refusing it; other systems may refuse.
    const int requested = -1;
    const int fd = static_cast<int>(socketDescriptor());
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &requested, sizeof requested) != 0) {
        const int error_number = errno;
        KX_LOG_WARN() << Q_FUNC_INFO << "SO_RCVBUF refused: errno" << error_number
                      << std::strerror(error_number);
        return false;
    }
    int granted = 0;
    socklen_t length = sizeof granted;
    if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &length) == 0)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "port" << localPort() << "receive buffer" << granted << "bytes";
    return true;
}

int GiGESocket::send_msg(const QByteArray& bytes, const QHostAddress& dest)
{
    return send_to(bytes, dest, KX_COMM::ZCP::CAMERA_PORT);
}

int GiGESocket::send_to(const QByteArray& bytes, const QHostAddress& dest, uint16_t port)
{
    err_text.clear();
    status = STATUS_OK;
    if (writeDatagram(bytes, dest, port) == bytes.size())
        return status;
    const int error_number = errno;
    err_text = errorString();
    status = STATUS_SEND_ERROR;
    KX_LOG_ERROR() << Q_FUNC_INFO << "to" << dest.toString() << port
                   << QStringLiteral("err=%1(%2), errno=%3(%4)")
                          .arg(static_cast<int>(QAbstractSocket::error()))
                          .arg(KX_LOG::errorName(QAbstractSocket::error()))
                          .arg(error_number)
                          .arg(QString::fromLocal8Bit(std::strerror(error_number)));
    emit socket_error();
    return status;
}

#include "moc_GiGESocket.cpp"
