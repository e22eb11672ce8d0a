/*
 * Sends image blocks to one TCP receiver at a time, either whole or cut into timed pieces. The
 * caller waits for writable, or asks ready_for_block, and then hands over one block: an unsplit
 * block goes straight into the socket's buffer, while a split one waits in pending and a one-shot
 * timer feeds it out. Once there is room again, writable asks for the next block. A disconnect
 * drops whatever is left of a split block, so the next receiver begins with a leader.
 */
#include "TcpStreamServer.h"

#include "StreamWire.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cmath>

namespace emu {

TcpStreamServer::TcpStreamServer(QObject* parent)
    : QObject(parent)
{
    piece_timer.setSingleShot(true);
    piece_timer.setTimerType(Qt::PreciseTimer);
    connect(&piece_timer, &QTimer::timeout, this, &TcpStreamServer::write_piece);
}

bool TcpStreamServer::listen(const QHostAddress& camera, uint16_t port, QString* error)
{
    // Sockets taken from a QTcpServer are its children, so listening again also ends the present
    // connection.
    delete server;
    server = new QTcpServer(this);
    server->setProxy(QNetworkProxy::NoProxy);
    if (!server->listen(camera, port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(camera.toString())
                     .arg(port)
                     .arg(server->errorString());
        delete server;
        server = nullptr;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, &TcpStreamServer::accept);
    return true;
}

bool TcpStreamServer::connected() const
{
    return client && client->state() == QAbstractSocket::ConnectedState;
}

QString TcpStreamServer::peer() const
{
    return client_peer;
}

bool TcpStreamServer::ready_for_block() const
{
    // The limit is checked before a block, not against its size: with 3 MiB waiting a 20 MiB block
    // is still taken, and up to 23 MiB then wait.
    return connected() && pending.isEmpty() && client->bytesToWrite() < WRITE_BACKLOG;
}

void TcpStreamServer::accept()
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        if (client)
            close_connection();
        client = socket;
        client_peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
            if (socket == client && ready_for_block())
                emit writable();
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            const QString who
                = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
            socket->deleteLater();
            // A replaced socket can report its end after the new one is stored in client; without
            // this check it would wipe the newcomer's block.
            if (socket == client) {
                client = nullptr;
                pending.clear();
                piece_timer.stop();
            }
            emit client_disconnected(who);
        });
        // what the receiver sends is not part of the protocol: read and forget it
        connect(socket, &QTcpSocket::readyRead, this, [socket] { socket->readAll(); });
        emit client_connected(client_peer);
        emit writable();
    }
}

QStringList TcpStreamServer::write_block(
    QByteArray leader, const QByteArray& payload, const QByteArray& trailer, const QList<StreamFaultRule>& faults)
{
    QStringList applied;
    chunks.clear();
    random_chunks = false;
    for (const StreamFaultRule& rule : faults) {
        if (rule.action == StreamFaultAction::CorruptLeader && leader.size() >= stream_wire::LEADER_SIZE) {
            // leader came by value, so the caller's bytes stay as they are.
            leader[8] = 'X';
            leader[9] = 'X';
            applied << QStringLiteral("corrupt_leader");
        } else if (rule.action == StreamFaultAction::Split) {
            chunks = rule.chunks;
            random_chunks = chunks.isEmpty();
            // Seeding for each block makes the same seed cut blocks of equal length in the same
            // places.
            rng.seed(rule.seed);
            chunk_index = 0;
            applied << QStringLiteral("split");
        }
    }
    if (!connected())
        return applied;
    if (!random_chunks && chunks.isEmpty()) {
        client->write(leader);
        client->write(payload);
        client->write(trailer);
        if (ready_for_block())
            emit writable();
        return applied;
    }
    pending = leader + payload + trailer;
    pending_at = 0;
    write_piece();
    return applied;
}

void TcpStreamServer::write_piece()
{
    if (!connected() || pending.isEmpty())
        return;
    qsizetype size = 0;
    if (random_chunks) {
        std::uniform_real_distribution<double> log_size(0.0, 16.0);
        // A uniform exponent makes each doubling of the size equally likely: 3.5 gives 11 bytes,
        // 15.5 gives 46340.
        size = std::clamp<qsizetype>(static_cast<qsizetype>(std::exp2(log_size(rng))), 1, 65536);
    } else {
        // The sizes repeat in a cycle: 100 and 7 cut 250 bytes into 100, 7, 100, 7 and 36.
        size = chunks.at(chunk_index++ % chunks.size());
    }
    size = std::min(size, pending.size() - pending_at);
    client->write(pending.constData() + pending_at, size);
    // Hands the piece to the system before the next one is added. A bytesWritten during this emits
    // no writable, because pending is still filled.
    client->flush();
    pending_at += size;
    if (pending_at < pending.size()) {
        piece_timer.start(1);
        return;
    }
    pending.clear();
    pending_at = 0;
    if (ready_for_block())
        emit writable();
}

void TcpStreamServer::close_connection()
{
    // disconnectFromHost still sends what the socket has buffered, but a split block ends here.
    // The disconnected handler clears client, not this method.
    pending.clear();
    piece_timer.stop();
    if (client)
        client->disconnectFromHost();
}

} // namespace emu

#include "moc_TcpStreamServer.cpp"
