#pragma once

// A UDP endpoint of the camera link: binds by the endpoints' rule (UdpEndpoint: from `msg_port`
// upward in steps of 3, at most 10 tries, exclusively), asks for the largest receive buffer the
// system grants, and sends datagrams to the camera's control port. Used for the control endpoint and
// the unsolicited-event endpoint. Lives on the GUI thread.

#include "UdpEndpoint.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>

class GiGESocket : public UdpEndpoint {
    Q_OBJECT

public:
    static constexpr int STATUS_SEND_ERROR = 3;

    GiGESocket(QObject* parent, uint16_t msg_port);

    // One datagram to the camera's control port (3956) of `dest`. Returns 0 or 3.
    int send_msg(const QByteArray& bytes, const QHostAddress& dest);
    // One datagram to any port of `dest` (the event channel's opening message). Returns 0 or 3.
    int send_to(const QByteArray& bytes, const QHostAddress& dest, uint16_t port);

protected:
    bool request_receive_buffer() override;
};
