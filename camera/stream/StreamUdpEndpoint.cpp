#include "StreamUdpEndpoint.h"

#include "Logger.h"

#include <QNetworkProxy>
#include <QVariant>

StreamUdpEndpoint::StreamUdpEndpoint(QObject* parent, uint16_t msg_port)
    : QUdpSocket(parent)
    , msg_port_(msg_port)
{
    // Stream datagrams come straight from the camera, never through a proxy of the system.
    setProxy(QNetworkProxy::NoProxy);
}

int StreamUdpEndpoint::get_error(QString& text) const
{
    text = err_text_;
    return status_;
}

void StreamUdpEndpoint::start()
{
    bool bound = false;
    for (int attempt = 0; attempt < BIND_TRIES; ++attempt) {
        if (bind(QHostAddress::AnyIPv4, msg_port_, QAbstractSocket::DontShareAddress)) {
            bound = true;
            break;
        }
        msg_port_ = static_cast<uint16_t>(msg_port_ + BIND_PORT_STEP);
    }
    if (!bound) {
        status_ = STATUS_SETUP_ERROR;
        err_text_ = errorString();
        emit socket_error();
        return;
    }
    if (localPort() != msg_port_) {
        KX_LOG_WARN() << QStringLiteral("%1: localPort [%2] != msg_port [%3]").arg(QLatin1String(Q_FUNC_INFO)).arg(localPort()).arg(msg_port_);
        msg_port_ = localPort();
    }
    // The largest buffer the system grants: a burst of a whole frame must not overflow it.
    setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(-1));
    if (socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt() <= 0) {
        err_text_ = tr("Unable to set the stream socket receive buffer size which increased the potential for lost messages");
        status_ = STATUS_SETUP_ERROR;
        emit socket_error();
    }
    emit started();
}

void StreamUdpEndpoint::quit()
{
    close();
}
