// Waiting inside a benchmark that talks to sockets.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace bench_event_loop {

// Runs the event loop as the program does (blocked in its poll between events, so a receiver reads
// every datagram as it arrives) until `done` holds, checked every `check_ms`, or `limit_ms` passed.
// QTest::qWaitFor would not do here: it sleeps 10 ms after each single pass of the loop, and one
// pass reads at most 128 datagrams (under 190 kB of 1500-byte packets), far behind a gigabit stream.
inline bool run_until(const std::function<bool()>& done, int limit_ms, int check_ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(check_ms);
    limit.start(limit_ms);
    loop.exec();
    return done();
}

} // namespace bench_event_loop
