#pragma once

// The UDP endpoint of the stream receiver (older camera generation): binds by the endpoints' rule
// (UdpEndpoint) and never goes through a proxy. Lives on the GUI thread.

#include "UdpEndpoint.h"

#include <QHostAddress>

#include <cstdint>

class StreamUdpEndpoint : public UdpEndpoint {
    Q_OBJECT

public:
    static constexpr int STATUS_READ_ERROR = 3;

    StreamUdpEndpoint(QObject* parent, uint16_t msg_port);

    // The control endpoint's address, recorded for diagnostics (the endpoint binds any address).
    void set_recorded_local_address(const QHostAddress& address) { recorded_address_ = address; }
    QHostAddress recorded_local_address() const { return recorded_address_; }

protected:
    bool request_receive_buffer() override;

private:
    QHostAddress recorded_address_;
};
