/*
 * Measures laps against a replaceable clock and keeps running statistics in whole milliseconds.
 * The constructor and Start set the lap's beginning, Stop folds the elapsed time into the totals,
 * and DurationsLine turns them into the text LogDurations writes.
 */
#include "kx_durations.h"

#include "kx_video_log.h"

namespace TVK_VIDEO {

namespace {

const std::string separatorLine(60, '=');

} // namespace

// Members initialise in declaration order: clock stands before lapStart in the class, so Now()
// already sees the chosen source here.
KxDurations::KxDurations(ClockFunction clockFunction)
    : clock(clockFunction)
    , lapStart(Now())
{
}

void KxDurations::Start()
{
    lapStart = Now();
}

void KxDurations::Stop()
{
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(Now() - lapStart).count();
    // Division truncates, so a lap of 1,999,999 ns counts as 1 ms.
    const auto lap = static_cast<uint32_t>(static_cast<int64_t>(nanoseconds) / 1000000);
    ++lapCount;
    if (mostMs < lap)
        mostMs = lap;
    if (leastMs == 0 || lap < leastMs)
        leastMs = lap;
    totalMs += lap;
    // lapCount was raised above, so it is at least 1 here unless the counter wraps.
    averageMs = totalMs / lapCount;
}

std::string KxDurations::DurationToString(uint32_t ms)
{
    // The hours are not reduced modulo 24: 3,723,004 ms gives 01:02:03.004.
    return fmtToString("%02u:%02u:%02u.%03u", ms / 3600000u, (ms % 3600000u) / 60000u, (ms % 60000u) / 1000u,
        ms % 1000u);
}

std::string KxDurations::DurationsLine(const char* label) const
{
    const std::string text = DurationToString(totalMs);
    if (lapCount < 2)
        return label != nullptr ? fmtToString("[TIME %s]%s", text.c_str(), label)
                                : fmtToString("[TIME %s]", text.c_str());
    if (label != nullptr)
        return fmtToString("[TIME %s]%s least[%dms] most[%dms] avr[%dms]", text.c_str(), label, leastMs, mostMs,
            averageMs);
    return fmtToString("[TIME %s] least[%dms] most[%dms] avr[%dms]", text.c_str(), leastMs, mostMs, averageMs);
}

void KxDurations::LogDurations(const char* label)
{
    std::string line = DurationsLine(label);
    write_file_log_line(LOG_DEBUG, line);
}

void KxDurations::LogSeparator()
{
    LogLine(LOG_DEBUG, "%s", separatorLine.c_str());
}

} // namespace TVK_VIDEO
