#pragma once

// What the stream receiver needs of its camera's control socket: the camera's address, whether it
// is offline, the local address of the control endpoint, and unacknowledged register writes for
// flow control (0xD314 pause/resume, 0x0D08 packet delay). The control socket implements it; the
// names and signatures are those of the control socket's own operations, so implementing it adds
// no code there. Called on the GUI thread only.

#include <QHostAddress>

#include <cstdint>

namespace KX_STREAM {

class StreamControlPort {
public:
    virtual ~StreamControlPort() = default;

    // The camera's address, four IPv4 bytes in network byte order (the link's camera key).
    virtual uint32_t camera_key() const = 0;
    virtual bool is_offline() const = 0;
    // The control endpoint's local address as recorded; null when unknown.
    virtual QHostAddress local_address() const = 0;
    // One register write to camera ip (network order); the receiver always passes ack false and
    // bracket false. Result 0 sent or queued, 2 no endpoint, 3 send error.
    virtual int write_reg(uint32_t ip, uint32_t reg, uint32_t value, bool ack, bool bracket) = 0;
};

}  // namespace KX_STREAM
