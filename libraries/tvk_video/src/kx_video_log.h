#pragma once

// Log lines of the video library: a printf-style format whose first "%s" takes the reporting
// function's signature, composed by fmtToString and written through the libraries' log sink, to
// the library's log file alone once InitializeLogger has opened it.

#include "fmt_to_string.h"
#include "kx_log_sink.h"

namespace TVK_VIDEO {

enum LogLevel : int { LOG_ERROR = 3, LOG_WARNING = 4, LOG_NOTICE = 6, LOG_DEBUG = 7 };

template <typename... Args> void LogLine(int level, const char* format, const Args&... args)
{
    std::string line = fmtToString(format, args...);
    write_file_log_line(level, line);
}

} // namespace TVK_VIDEO

// The reporting function's full signature, as the log lines name it.
#define KX_VIDEO_FUNCTION __PRETTY_FUNCTION__
