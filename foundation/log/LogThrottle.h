#pragma once

// A rate limit for log lines that traffic from outside can provoke (stray datagrams, a flooding
// host): the first occurrence is written, then at most one per interval, and each written line says
// how many were left out since the one before. Not thread-safe: one throttle per object and thread.
//
//   if (throttle.admit())
//       KX_LOG_WARN() << "datagram from" << sender << "dropped" << throttle.note();

#include <QString>

#include <chrono>
#include <cstdint>

namespace KX_LOG {

class LogThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit LogThrottle(std::chrono::milliseconds interval = std::chrono::seconds(1));

    // Counts one occurrence; true when its line is to be written.
    bool admit() { return admit(Clock::now()); }
    bool admit(Clock::time_point now);

    // For the admitted line: "(N more like it since the last line, M in all)", or empty when none
    // was left out.
    QString note() const;

    // Occurrences left out before the last admitted one, and all occurrences counted.
    uint64_t left_out() const { return left_out_before_last; }
    uint64_t total() const { return count; }

private:
    std::chrono::milliseconds interval;
    Clock::time_point last_written {};
    bool written_once = false;
    uint64_t count = 0;
    uint64_t suppressed = 0; // since the last admitted line
    uint64_t left_out_before_last = 0;
};

} // namespace KX_LOG
