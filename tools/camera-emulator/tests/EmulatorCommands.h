// Commands as the program sends them, for the emulator's tests: a control datagram decoded by the
// emulator's own decoder, and register values as big-endian words.
#pragma once

#include "CameraCodec.h"

#include <QByteArray>
#include <QtEndian>

#include <initializer_list>

namespace emu_test {

inline emu::Command command(uint16_t code, const QByteArray& payload)
{
    QByteArray datagram(8, '\0');
    datagram[0] = char(0x42);
    datagram[1] = char(0x01);
    qToBigEndian(code, datagram.data() + 2);
    qToBigEndian(static_cast<uint16_t>(payload.size()), datagram.data() + 4);
    qToBigEndian(static_cast<uint16_t>(1), datagram.data() + 6);
    return emu::decode_command(datagram + payload).command;
}

inline QByteArray words(std::initializer_list<uint32_t> values)
{
    QByteArray bytes;
    for (const uint32_t value : values) {
        QByteArray word(4, '\0');
        qToBigEndian(value, word.data());
        bytes += word;
    }
    return bytes;
}

} // namespace emu_test
