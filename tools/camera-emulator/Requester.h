#pragma once

#include <QHostAddress>
#include <QString>

#include <cstdint>

namespace emu {

// Who sent a command: the program's control endpoint (address and port). The control lock belongs
// to one requester.
struct Requester {
    QHostAddress address;
    uint16_t port = 0;

    bool operator==(const Requester& other) const
    {
        return port == other.port && address.isEqual(other.address);
    }
    QString text() const { return address.toString() + QLatin1Char(':') + QString::number(port); }
};

} // namespace emu
