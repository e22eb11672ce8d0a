/*
 * Wraps one TCP connection to a camera and relays its socket's signals as its own: ready,
 * data_ready, error and finished. connect_cam() builds a fresh socket each time, and the read
 * calls draw from whichever socket is current. Without a socket they return nothing instead of
 * failing, so callers need no check of their own.
 */
#include "KxStreamSocket.h"

#include "Logger.h"

#include <QNetworkProxy>
#include <QTcpSocket>

KxStreamSocket::KxStreamSocket(QObject* parent)
    : QObject(parent)
{
}

KxStreamSocket::~KxStreamSocket()
{
    if (tcp_socket_) {
        // Disconnecting comes first because abort() can emit signals, which must not reach slots
        // of an object being destroyed.
        tcp_socket_->disconnect(this);
        if (tcp_socket_->isValid())
            tcp_socket_->abort();
        tcp_socket_->deleteLater();
    }
}

void KxStreamSocket::drop_socket()
{
    if (!tcp_socket_)
        return;
    // Nothing the old socket reports from now on may reach this wrapper.
    tcp_socket_->disconnect(this);
    tcp_socket_->close();
    // Deletion is deferred because this may run inside a slot called by the very socket being
    // replaced.
    tcp_socket_->deleteLater();
    tcp_socket_ = nullptr;
}

void KxStreamSocket::connect_cam(const QHostAddress& address, quint16 port)
{
    if (tcp_socket_) {
        KX_LOG_DEBUG() << "Already have a TCP Socket object!";
        drop_socket();
    }
    tcp_socket_ = new QTcpSocket(this);
    // The camera is on the local camera network: never through a proxy of the system.
    tcp_socket_->setProxy(QNetworkProxy::NoProxy);
    connect(tcp_socket_, &QTcpSocket::connected, this, &KxStreamSocket::connected);
    connect(tcp_socket_, &QTcpSocket::disconnected, this, &KxStreamSocket::disconnected);
    connect(tcp_socket_, &QTcpSocket::errorOccurred, this, &KxStreamSocket::errorOccurred);
    connect(tcp_socket_, &QTcpSocket::readyRead, this, &KxStreamSocket::read_pending, Qt::DirectConnection);
    // A bounded read buffer keeps each batch small enough to stay in the cache between the kernel's
    // copy into it and the receiver's copy out of it into the frame's memory.
    tcp_socket_->setReadBufferSize(READ_BUFFER_BYTES);
    port_ = port;
    // Returns before the connection exists; the outcome arrives later through ready() or error().
    tcp_socket_->connectToHost(address, port, QIODevice::ReadWrite);
}

QByteArray KxStreamSocket::readAll()
{
    if (!tcp_socket_) {
        KX_LOG_DEBUG() << "No tcp_socket!";
        return {};
    }
    return tcp_socket_->readAll();
}

QByteArray KxStreamSocket::read(qint64 count)
{
    if (!tcp_socket_) {
        KX_LOG_DEBUG() << "No tcp_socket!";
        return {};
    }
    return tcp_socket_->read(count);
}

// A result of 0 covers a null buffer, a missing socket and no data waiting; a negative one is the
// socket's own read error.
qint64 KxStreamSocket::read(uint8_t* buffer, qint64 count)
{
    if (!buffer) {
        KX_LOG_DEBUG() << "No buffer!";
        return 0;
    }
    if (!tcp_socket_) {
        KX_LOG_DEBUG() << "No tcp_socket!";
        return 0;
    }
    return tcp_socket_->read(reinterpret_cast<char*>(buffer), count);
}

qint64 KxStreamSocket::bytesAvailable() const
{
    return tcp_socket_ ? tcp_socket_->bytesAvailable() : 0;
}

// Unlike drop_socket(), this keeps the signals connected, so closing an open connection still ends
// in finished().
void KxStreamSocket::close()
{
    if (tcp_socket_ && tcp_socket_->isValid())
        tcp_socket_->close();
}

bool KxStreamSocket::is_connected() const
{
    return tcp_socket_ && tcp_socket_->state() == QAbstractSocket::ConnectedState;
}

void KxStreamSocket::connected()
{
    established_ = true;
    emit ready();
}

void KxStreamSocket::disconnected()
{
    if (tcp_socket_) {
        tcp_socket_->disconnect(this);
        tcp_socket_->deleteLater();
        // The pointer is cleared before finished() is emitted, so a slot on that signal sees no
        // connection and may call connect_cam() at once. Bytes still unread in the old socket are
        // no longer reachable by then.
        tcp_socket_ = nullptr;
    }
    emit finished();
}

void KxStreamSocket::errorOccurred(QAbstractSocket::SocketError socketError)
{
    // The text is copied now because the socket may be gone when it is asked for: when the camera
    // closes the connection, the error comes first and disconnected() follows.
    error_text_ = tcp_socket_ ? tcp_socket_->errorString() : QString();
    error_code_ = static_cast<int>(socketError);
    emit error();
}

void KxStreamSocket::read_pending()
{
    emit data_ready();
}

#include "moc_KxStreamSocket.cpp"
