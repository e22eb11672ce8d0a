/*
 * Takes one clock reading for both parts of the text, so the microseconds belong to the very
 * second that is printed.
 */
#include "kx_time_stamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace TVK_THREAD {

std::string local_time_stamp()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto since_epoch = now.time_since_epoch();
    // Dropping the whole seconds leaves 0 to 999999: a reading of 12.000123 s gives 123, which
    // "%06lld" pads to "000123".
    const auto micros = duration_cast<microseconds>(since_epoch - duration_cast<seconds>(since_epoch));
    const std::time_t seconds_now = system_clock::to_time_t(now);

    std::tm local {};
    localtime_r(&seconds_now, &local);
    char date_time[32] = {};
    const std::size_t length = std::strftime(date_time, sizeof(date_time), "%Y%m%d %H%M%S.", &local);

    char micro_digits[16] = {};
    std::snprintf(micro_digits, sizeof(micro_digits), "%06lld", static_cast<long long>(micros.count()));
    return std::string(date_time, length) + micro_digits;
}

} // namespace TVK_THREAD
