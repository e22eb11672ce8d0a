/*
 * Receives short texts over a local socket, one per connection, each sent as a 4-byte big-endian
 * length and then that many UTF-8 bytes. start creates the server, and acceptConnections gives
 * each new socket its own buffer. A complete text is answered with the receipt byte before
 * messageReceived is emitted, so the sender does not wait for whoever handles the signal.
 */
#include "SingleInstanceListener.h"

#include "SourceText.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

#include <memory>

namespace {
// A peer that connects and sends nothing is dropped after this long.
constexpr int kPeerIdleTimeout_ms = 10000;
}

SingleInstanceListener::SingleInstanceListener(const QString& server_name)
    : server_name_(server_name)
{
}

bool SingleInstanceListener::start()
{
    QLocalServer::removeServer(server_name_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstanceListener::acceptConnections);
    if (server_->listen(server_name_))
        return true;
    qWarning("Single instance: cannot listen on %s: %s", qPrintable(server_name_),
        qPrintable(KX_LOG::errorName(server_->serverError())));
    return false;
}

void SingleInstanceListener::stop()
{
    delete server_;  // closes the socket and removes its file
    server_ = nullptr;
}

void SingleInstanceListener::acceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The socket is the timer's context object, so a socket deleted earlier cancels the call.
        QTimer::singleShot(kPeerIdleTimeout_ms, socket, [socket] { socket->abort(); });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            if (buffer->size() < 4)
                return;
            const quint32 length = qFromBigEndian<quint32>(buffer->constData());
            // Checked before the sum below, which also keeps 4 + length from wrapping round in 32
            // bits.
            if (length > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            // Data may arrive in pieces: a two-byte text is taken once six bytes are there.
            if (static_cast<quint32>(buffer->size()) < 4 + length)
                return;
            const QString text = QString::fromUtf8(buffer->constData() + 4, length);
            buffer->clear();
            socket->write(&kAck, 1);
            socket->disconnectFromServer();
            emit messageReceived(text);
        });
    }
}

#include "moc_SingleInstanceListener.cpp"
