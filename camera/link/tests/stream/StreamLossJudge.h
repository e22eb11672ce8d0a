#pragma once

// Whether a stream test can hold the program to "no frame lost".
//
// The kernel drops a datagram when the receiving thread has not emptied its socket in time. That
// thread may be slow itself (the program's fault, which the tests are there to catch) or it may be
// runnable and waiting for a processor on a machine with more runnable threads than processors,
// which no program can help. The scheduler counts the second: a thread's time spent runnable but
// not running (the second field of /proc/thread-self/schedstat). When, over the whole stream, that
// time stays below what the socket buffer holds at the stream's rate, no datagram can have been
// dropped for want of a processor, and any loss is the program's own. Otherwise a loss is reported
// and not judged (a test that fails on a busy machine with sound code is worse than none).

#include <QFile>
#include <QString>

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

// Made on the receiving thread before the stream starts; asked on it once the stream has ended.
class LossJudge {
public:
    LossJudge()
        : wait_at_start(run_queue_wait_ns())
    {
    }

    // Whether a loss in a stream of bytes_per_second is the program's own. Prints why not.
    bool loss_is_the_programs(double bytes_per_second) const
    {
        const double waited_ms = double(run_queue_wait_ns() - wait_at_start) / 1e6;
        const double buffer_ms = bytes_per_second > 0 ? receive_buffer_bytes() / bytes_per_second * 1e3 : 0;
        if (waited_ms < buffer_ms)
            return true;
        std::printf("the receiving thread waited %.0f ms for a processor, its socket buffer holds %.0f ms: "
                    "a loss is not judged\n",
            waited_ms, buffer_ms);
        return false;
    }

private:
    uint64_t wait_at_start;
};

} // namespace stream_test
