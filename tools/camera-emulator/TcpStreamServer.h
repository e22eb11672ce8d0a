#pragma once

#include "StreamFaults.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <random>

class QTcpServer;
class QTcpSocket;

namespace emu {

// The newer generation's stream transport: listens on port 3957 of the camera's address and writes
// blocks back to back (leader with magic "KX", exactly `size` frame bytes, trailer) to the one
// receiver connected; a new connection replaces the old one. A block is written whole, or, with a
// split fault, in pieces, each in its own event-loop turn so that they reach the receiver apart.
class TcpStreamServer : public QObject {
    Q_OBJECT

public:
    // A new block is taken only while less than this is waiting in the socket.
    static constexpr qint64 WRITE_BACKLOG = 4 * 1024 * 1024;

    explicit TcpStreamServer(QObject* parent);

    bool listen(const QHostAddress& camera, uint16_t port, QString* error);
    bool connected() const;
    QString peer() const;
    // Connected, no block being written and little enough waiting.
    bool ready_for_block() const;
    // Writes a block: leader, payload, trailer. The payload is handed to the socket as it is, never
    // copied into a block of its own (fresh memory for a 20 MiB block costs the main loop dearly).
    // The faults used: corrupt_leader, split. Returns the names applied.
    QStringList write_block(
        QByteArray leader, const QByteArray& payload, const QByteArray& trailer, const QList<StreamFaultRule>& faults);
    void close_connection();

signals:
    void client_connected(const QString& peer);
    void client_disconnected(const QString& peer);
    // Room for the next block.
    void writable();

private:
    void accept();
    void write_piece();

    QTcpServer* server = nullptr;
    QPointer<QTcpSocket> client;
    QString client_peer;
    QByteArray pending;
    qsizetype pending_at = 0;
    QList<int> chunks;
    bool random_chunks = false;
    std::mt19937 rng;
    int chunk_index = 0;
    QTimer piece_timer;
};

} // namespace emu
