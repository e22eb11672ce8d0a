#pragma once

// Whether a stream test can hold the program to "no frame lost".
//
// The kernel drops a datagram when the receiving thread has not emptied its socket in time. That
// thread (the receiver's drain thread, "stream drain") may be slow itself (the program's fault,
// which the tests are there to catch) or it may be runnable and waiting for a processor on a
// machine with more runnable threads than processors, which no program can help. The scheduler
// counts the second: a thread's time spent runnable but not running (the second field of its
// schedstat). When, over the whole stream, that time of the drain threads and the judging thread
// stays below what the socket buffer holds at the stream's rate, no datagram can have been
// dropped for want of a processor, and any loss is the program's own. Otherwise a loss is reported
// and not judged (a test that fails on a busy machine with sound code is worse than none).
//
// A processor shortage loses frames only through datagrams the kernel dropped on a full receive
// buffer, which it counts (RcvbufErrors in /proc/net/snmp, for this network namespace). A loss
// with no such drop, or more frames lost than datagrams dropped, never came from waiting for a
// processor (a frame never sent whole, a path that cannot carry the datagrams, a receiver that
// threw frames away) and is always judged: a stream that loses every frame fails on any machine.

#include "UdpReceiveDrops.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace stream_test {

// The calling thread's time spent waiting for a processor so far, in nanoseconds (0 when the
// kernel does not tell).
inline uint64_t run_queue_wait_ns()
{
    QFile file(QStringLiteral("/proc/thread-self/schedstat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().split(' ').value(1).trimmed().toULongLong();
}

// Time spent waiting for a processor so far, in nanoseconds, of the calling thread (key "self")
// and of each of this process's stream drain threads (by thread id).
inline QHash<QString, uint64_t> receiving_threads_wait_ns()
{
    QHash<QString, uint64_t> waits = selvane_test::threads_run_queue_wait_ns();
    waits.insert(QStringLiteral("self"), run_queue_wait_ns());
    return waits;
}

// The largest receive buffer a socket of this network namespace can be granted (the stream
// endpoints ask for the largest), in bytes of datagrams.
inline double receive_buffer_bytes()
{
    QFile file(QStringLiteral("/proc/sys/net/core/rmem_max"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The kernel doubles the request for its own overhead: the value itself is what the datagrams
    // of a stream get at least.
    return file.readAll().trimmed().toDouble();
}

using selvane_test::udp_receive_buffer_drops;

// Made on the receiving thread before the stream starts; asked on it once the stream has ended.
class LossJudge {
public:
    LossJudge()
        : wait_at_start(receiving_threads_wait_ns())
        , drops_at_start(udp_receive_buffer_drops())
    {
    }

    // Whether a loss of lost_frames frames in a stream of bytes_per_second is the program's own.
    // Prints why not.
    bool loss_is_the_programs(double bytes_per_second, std::size_t lost_frames) const
    {
        const double drops_now = udp_receive_buffer_drops();
        const double drops = drops_now - drops_at_start;
        if (drops_at_start >= 0 && drops_now >= 0 && drops < double(lost_frames)) {
            // each frame lost to a full buffer lost at least one datagram there
            std::printf("%zu frames lost, %.0f datagrams dropped on a full receive buffer: judged\n", lost_frames,
                drops);
            return true;
        }
        const double waited_ms
            = double(selvane_test::run_queue_wait_since_ns(wait_at_start, receiving_threads_wait_ns())) / 1e6;
        const double buffer_ms = bytes_per_second > 0 ? receive_buffer_bytes() / bytes_per_second * 1e3 : 0;
        if (waited_ms < buffer_ms)
            return true;
        std::printf("the receiving threads waited %.0f ms for a processor, its socket buffer holds %.0f ms: "
                    "a loss is not judged\n",
            waited_ms, buffer_ms);
        return false;
    }

private:
    QHash<QString, uint64_t> wait_at_start;
    double drops_at_start;
};

} // namespace stream_test
