#pragma once

// Datagrams the kernel has dropped so far in this network namespace because a UDP socket's receive
// buffer was full (RcvbufErrors of /proc/net/snmp); -1 when the kernel does not tell.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace selvane_test {

inline double udp_receive_buffer_drops()
{
    QFile snmp(QStringLiteral("/proc/net/snmp"));
    if (!snmp.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = snmp.readAll().split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith("Udp: ") || !lines[i + 1].startsWith("Udp: "))
            continue;
        const QList<QByteArray> names = lines[i].simplified().split(' ');
        const QList<QByteArray> values = lines[i + 1].simplified().split(' ');
        const qsizetype at = names.indexOf("RcvbufErrors");
        return at >= 0 && at < values.size() ? values[at].toDouble() : -1;
    }
    return -1;
}

} // namespace selvane_test
