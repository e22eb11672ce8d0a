/*
 * Lets one occurrence through per interval and remembers how many were held back in between.
 */
#include "LogThrottle.h"

namespace KX_LOG {

LogThrottle::LogThrottle(std::chrono::milliseconds interval)
    : interval(interval)
{
}

bool LogThrottle::admit(Clock::time_point now)
{
    ++count;
    if (written_once && now - last_written < interval) {
        ++suppressed;
        return false;
    }
    written_once = true;
    last_written = now;
    // Kept before the reset because note() is called after admit() has already started the next
    // count.
    left_out_before_last = suppressed;
    suppressed = 0;
    return true;
}

QString LogThrottle::note() const
{
    if (left_out_before_last == 0)
        return {};
    return QStringLiteral("(%1 more like it since the last line, %2 in all)").arg(left_out_before_last).arg(count);
}

} // namespace KX_LOG
