#pragma once

#include <string>

namespace TVK_THREAD {

// The local time of the system clock as "%Y%m%d %H%M%S." followed by the six-digit microseconds of
// the current second, e.g. "20240131 235959.000123". Used by exception notes and stamped log lines.
std::string local_time_stamp();

} // namespace TVK_THREAD
