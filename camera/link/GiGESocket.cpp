#include "GiGESocket.h"

#include "Logger.h"
#include "ZcpConstants.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

GiGESocket::GiGESocket(QObject* parent, uint16_t msg_port)
    : QUdpSocket(parent)
    , msg_port(msg_port)
{
}

void GiGESocket::start()
{
    bool bound = false;
    for (int attempt = 0; attempt < KX_COMM::ZCP::BIND_TRIES; ++attempt) {
        if (bind(QHostAddress::AnyIPv4, msg_port, QAbstractSocket::DontShareAddress)) {
            bound = true;
            break;
        }
        KX_LOG_DEBUG() << Q_FUNC_INFO << "port" << msg_port << "taken:" << errorString();
        msg_port = static_cast<uint16_t>(msg_port + KX_COMM::ZCP::LOCAL_PORT_STEP);
    }
    if (!bound) {
        status = STATUS_SETUP_ERROR;
        err_text = errorString();
        KX_LOG_ERROR() << Q_FUNC_INFO << "no local port bound, last tried" << msg_port << ":" << err_text;
        emit socket_error();
        return;
    }
    if (localPort() != msg_port)
        KX_LOG_WARN() << QStringLiteral("%1: localPort [%2] != msg_port [%3]")
                             .arg(QLatin1StringView(Q_FUNC_INFO))
                             .arg(localPort())
                             .arg(msg_port);

    if (!request_receive_buffer()) {
        err_text = tr("Unable to set the stream socket receive buffer size which increased the potential for "
                      "lost messages");
        status = STATUS_SETUP_ERROR;
        emit socket_error();
    }
    emit started();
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

void GiGESocket::quit()
{
    close();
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
                          .arg(err_text)
                          .arg(error_number)
                          .arg(QString::fromLocal8Bit(std::strerror(error_number)));
    emit socket_error();
    return status;
}

int GiGESocket::get_error(QString& text) const
{
    text = err_text;
    return status;
}
