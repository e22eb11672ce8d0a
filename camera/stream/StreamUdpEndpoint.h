#pragma once

// The UDP endpoint of the stream receiver (older camera generation): binds a local port on the
// IPv4 any address with retries (from the given port upward in steps of 3, at most 10 tries), and
// asks for the largest receive buffer the system grants. Binds exclusively, so no other socket can
// share the stream port. Lives on the GUI thread.

#include <QHostAddress>
#include <QString>
#include <QUdpSocket>

#include <cstdint>

class StreamUdpEndpoint : public QUdpSocket {
    Q_OBJECT

public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_SETUP_ERROR = 2;
    static constexpr int STATUS_READ_ERROR = 3;
    static constexpr int BIND_TRIES = 10;
    static constexpr int BIND_PORT_STEP = 3;

    StreamUdpEndpoint(QObject* parent, uint16_t msg_port);

    int get_error(QString& text) const;
    uint16_t port() const { return msg_port_; }
    // The control endpoint's address, recorded for diagnostics (the endpoint binds any address).
    void set_recorded_local_address(const QHostAddress& address) { recorded_address_ = address; }
    QHostAddress recorded_local_address() const { return recorded_address_; }

public slots:
    // Binds; started() when bound, socket_error() when every try failed. A refused receive-buffer
    // request raises socket_error() and is followed by started().
    void start();
    void quit();

signals:
    void socket_error();
    void started();

private:
    uint16_t msg_port_;
    int status_ = STATUS_OK;
    QString err_text_;
    QHostAddress recorded_address_;
};
