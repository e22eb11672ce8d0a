#pragma once

// Lap timing: laps from Start to Stop in whole milliseconds, with count, least, most, average and
// total, logged as "[TIME hh:mm:ss.mmm]" lines.

#include <chrono>
#include <cstdint>
#include <string>

namespace TVK_VIDEO {

class KxDurations {
public:
    using Clock = std::chrono::system_clock;
    // The time source; null means the wall clock. Tests pass their own.
    using ClockFunction = Clock::time_point (*)();

    explicit KxDurations(ClockFunction clock = nullptr);
    virtual ~KxDurations() = default;

    void Start();
    // Ends a lap measured from the last Start (or construction); does not restart it.
    void Stop();
    uint32_t GetTotal() const { return totalMs; }
    uint32_t GetLapCount() const { return lapCount; }
    uint32_t GetLeast() const { return leastMs; }
    uint32_t GetMost() const { return mostMs; }
    uint32_t GetAverage() const { return averageMs; }

    // "%02d:%02d:%02d.%03d": hours (unbounded), minutes, seconds, milliseconds.
    static std::string DurationToString(uint32_t milliseconds);
    // The statistics line; least/most/avr only from two laps on. label may be null.
    void LogDurations(const char* label);
    static void LogSeparator();
    // The line LogDurations writes, without writing it.
    std::string DurationsLine(const char* label) const;

private:
    Clock::time_point Now() const { return clock != nullptr ? clock() : Clock::now(); }

    uint32_t lapCount = 0;
    uint32_t averageMs = 0;
    uint32_t leastMs = 0;
    uint32_t mostMs = 0;
    uint32_t totalMs = 0;
    ClockFunction clock = nullptr;
    Clock::time_point lapStart;
};

} // namespace TVK_VIDEO
