#pragma once

// Where a UDP stream's datagrams were lost: the datagrams the kernel dropped on full receive
// buffers, and the time the process's receiving threads spent waiting for a processor.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>

namespace selvane_test {

// Datagrams the kernel has dropped so far in this network namespace because a UDP socket's receive
// buffer was full (RcvbufErrors of /proc/net/snmp); -1 when the kernel does not tell.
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

// The time each of this process's threads named `name` (by default the stream receivers' drain
// threads) spent so far runnable and waiting for a processor (the second field of its schedstat), in
// nanoseconds, by thread id.
inline QHash<QString, uint64_t> threads_run_queue_wait_ns(const QByteArray& name = "stream drain")
{
    QHash<QString, uint64_t> waits;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name)
            continue;
        QFile schedstat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            waits.insert(task, schedstat.readAll().split(' ').value(1).trimmed().toULongLong());
    }
    return waits;
}

// The waiting between two readings of threads_run_queue_wait_ns, summed over the threads (a thread
// new since the first reading counts from 0).
inline uint64_t run_queue_wait_since_ns(const QHash<QString, uint64_t>& before, const QHash<QString, uint64_t>& now)
{
    uint64_t waited = 0;
    for (auto it = now.begin(); it != now.end(); ++it)
        waited += it.value() - std::min(it.value(), before.value(it.key(), 0));
    return waited;
}

} // namespace selvane_test
