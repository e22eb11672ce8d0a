#pragma once

#include "StreamFaults.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class QUdpSocket;

namespace emu {

// The older generation's stream transport: sends one block at a time (leader, payload packets of
// at most the negotiated size, trailer) as UDP datagrams from the camera's address to the stream
// destination, paced by the packet delay (microseconds between packets), and fires test packets
// for the packet-size negotiation. Packet faults (drop, repeat, reorder, corrupt) are applied to
// the block's packets before it goes out.
class UdpStreamer : public QObject {
    Q_OBJECT

public:
    // Datagrams handed to the socket in one event-loop turn when there is no packet delay.
    static constexpr int BURST = 64;

    explicit UdpStreamer(QObject* parent);

    // Binds to the camera's address (an ephemeral port); again after the address changed.
    bool bind(const QHostAddress& camera, QString* error);
    // One test datagram of `datagram_bytes`; with dont_fragment it is not fragmented, so one
    // larger than the path allows never arrives. False with the socket's error.
    bool send_test_packet(
        const QHostAddress& to, uint16_t port, int datagram_bytes, bool dont_fragment, QString* error);

    // A block's datagrams: `count` of them, leader first; make(i) is datagram i. Each is made as it
    // goes out, so a large frame is never copied into thousands of packets at once.
    struct Block {
        std::size_t count = 0;
        std::function<QByteArray(std::size_t)> make;
    };

    // Starts sending a block; the faults choose packets by their index in it. Returns the names of
    // the faults applied.
    QStringList start_block(const QHostAddress& to, uint16_t port, Block block, const QList<StreamFaultRule>& faults,
        uint32_t delay_us, bool dont_fragment);
    bool busy() const { return next < queue.size(); }

signals:
    // The block is out: datagrams handed to the socket, and the first send error, if any.
    void block_sent(int datagrams, const QString& error);

private:
    void pump();
    void set_dont_fragment(bool on);

    QUdpSocket* socket = nullptr;
    QHostAddress bound_to;
    QHostAddress destination;
    uint16_t destination_port = 0;
    // the block being sent: the datagrams' indices in sending order (after drops, repeats and
    // reorders), and the bytes corrupted (datagram index, offset, xor mask)
    Block block;
    std::vector<std::size_t> queue;
    struct Corruption {
        std::size_t index;
        int offset;
        uint8_t xor_mask;
    };
    std::vector<Corruption> corruptions;
    std::size_t next = 0;
    uint32_t delay_us = 0;
    QElapsedTimer clock;
    QTimer timer;
    int sent = 0;
    QString first_error;
};

} // namespace emu
