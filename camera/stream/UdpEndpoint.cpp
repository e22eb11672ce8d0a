/*
 * Binds a UDP socket to the first free port in a stepped series and asks for its receive buffer
 * through request_receive_buffer(), which a subclass can override. The outcome reaches the owner
 * through the started and socket_error signals, with details kept for get_error().
 */
#include "UdpEndpoint.h"

#include "Logger.h"
#include "SourceText.h"

#include <QHostAddress>

UdpEndpoint::UdpEndpoint(QObject* parent, uint16_t first_port)
    : QUdpSocket(parent)
    , msg_port(first_port)
{
}

int UdpEndpoint::get_error(QString& text) const
{
    text = err_text;
    return status;
}

void UdpEndpoint::start()
{
    bool bound = false;
    for (int attempt = 0; attempt < BIND_TRIES; ++attempt) {
        // DontShareAddress makes the port exclusive, so one already in use fails here and the loop
        // moves on.
        if (bind(QHostAddress::AnyIPv4, msg_port, QAbstractSocket::DontShareAddress)) {
            bound = true;
            break;
        }
        KX_LOG_DEBUG() << Q_FUNC_INFO << "port" << msg_port << "taken:" << KX_LOG::errorName(error());
        // Advances the member itself, so after a successful bind msg_port names the port in use.
        msg_port = static_cast<uint16_t>(msg_port + BIND_PORT_STEP);
    }
    if (!bound) {
        status = STATUS_SETUP_ERROR;
        err_text = errorString();
        KX_LOG_ERROR() << Q_FUNC_INFO << "no local port bound, last tried" << msg_port << ":"
                       << KX_LOG::errorName(error());
        emit socket_error();
        return;
    }
    if (localPort() != msg_port) {
        // Only when the system chose the port (first port 0).
        KX_LOG_WARN() << QStringLiteral("%1: localPort [%2] != msg_port [%3]")
                             .arg(QLatin1StringView(Q_FUNC_INFO))
                             .arg(localPort())
                             .arg(msg_port);
        msg_port = localPort();
    }

    // A refused buffer is not fatal: the socket stays bound and started follows socket_error.
    if (!request_receive_buffer()) {
        err_text = tr("Unable to set the stream socket receive buffer size which increased the potential for "
                      "lost messages");
        status = STATUS_SETUP_ERROR;
        emit socket_error();
    }
    emit started();
}

void UdpEndpoint::quit()
{
    close();
}

#include "moc_UdpEndpoint.cpp"
