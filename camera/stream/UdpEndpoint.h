#pragma once

// The common part of the program's UDP endpoints (camera control, unsolicited events, stream): binds
// a local port exclusively (no SO_REUSEADDR: on Linux two UDP sockets that both allow address reuse
// may share a port, and datagrams would then reach whichever bound last) on the IPv4 any address,
// from a first port upward in steps of 3, at most 10 tries; then asks for the largest receive buffer
// the system grants. Lives on the GUI thread.

#include <QString>
#include <QUdpSocket>

#include <cstdint>

class UdpEndpoint : public QUdpSocket {
    Q_OBJECT

public:
    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_SETUP_ERROR = 2; // bind or receive-buffer set-up error
    static constexpr int BIND_TRIES = 10;
    static constexpr uint16_t BIND_PORT_STEP = 3;

    // Returns the status and copies the text of the last error.
    int get_error(QString& text) const;
    // The local port: the first one to try, the bound one once started, or after a failed bind the
    // first one plus 3 per try.
    uint16_t port() const { return msg_port; }

public slots:
    // Binds; emits started() when bound, socket_error() when every try failed. A refused
    // receive-buffer request also raises socket_error() and is followed by started().
    void start();
    void quit();

signals:
    // The endpoint's status changed to an error; get_error() tells which. (Named so that it does not
    // overload QAbstractSocket::error() const.)
    void socket_error();
    void started();

protected:
    UdpEndpoint(QObject* parent, uint16_t first_port);

    // Asks for the largest receive buffer the system grants; false when it is refused.
    virtual bool request_receive_buffer() = 0;

    uint16_t msg_port;
    int status = STATUS_OK;
    QString err_text;
};
