#pragma once

#include <QHostAddress>
#include <QString>
#include <QUdpSocket>

#include <cstdint>

// A UDP endpoint of the camera link: binds a local port with retries (from `msg_port` upward in
// steps of 3, at most 10 tries), asks for the largest receive buffer the system grants, and sends
// datagrams to the camera's control port. Used for the control endpoint and the unsolicited-event
// endpoint. Lives on the GUI thread.
//
// The endpoint binds exclusively (no SO_REUSEADDR): on Linux two UDP sockets that both allow
// address reuse may share a port, and then acknowledges would reach whichever socket bound last.
class GiGESocket : public QUdpSocket {
    Q_OBJECT

public:
    // Result codes of the endpoint.
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_SETUP_ERROR = 2; // bind or receive-buffer set-up error
    static constexpr int STATUS_SEND_ERROR = 3;

    GiGESocket(QObject* parent, uint16_t msg_port);

    // One datagram to the camera's control port (3956) of `dest`. Returns 0 or 3.
    int send_msg(const QByteArray& bytes, const QHostAddress& dest);
    // One datagram to any port of `dest` (the event channel's opening message). Returns 0 or 3.
    int send_to(const QByteArray& bytes, const QHostAddress& dest, uint16_t port);
    // Returns the status and copies the text of the last error.
    int get_error(QString& text) const;

    // The local port to bind; after a failed bind it has grown by 3 per try.
    uint16_t port() const { return msg_port; }

public slots:
    // Binds (see the class comment); emits started() when bound, socket_error() on failure. A
    // refused receive-buffer request also raises socket_error() and is followed by started().
    void start();
    void quit();

signals:
    // The endpoint's status changed to an error; get_error() tells which. (Named so that it does not
    // overload QAbstractSocket::error() const.)
    void socket_error();
    void started();

private:
    bool request_receive_buffer();

    uint16_t msg_port;
    int status = STATUS_OK;
    QString err_text;
};
