#include "kx_log_sink.h"

#include "fmt_to_string.h"
#include "kx_time_stamp.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Constant-initialised, so that lines written from other files' static initialisers find the sink
// ready. The lock keeps a close from racing with a writer that still holds the old descriptor.
struct LogSink {
    std::mutex lock;
    std::string path;
    int descriptor = -1;
    int echo = 1;
};

// clang 14 cannot constant-initialise libstdc++ 12's std::string: built with it (the fuzzing
// build), the sink is initialised dynamically instead.
#if defined(__clang__) && __clang_major__ < 15
LogSink sink;
#else
constinit LogSink sink;
#endif

// Notices (6) and debug lines (7): what went as planned.
constexpr int kNoticeSeverity = 6;

} // namespace

namespace {

int write_line(std::string& line, bool for_the_file_only)
{
    line += '\n';
    const std::lock_guard guard(sink.lock);
    // Without a file every line goes to the standard output, so none is lost.
    if (sink.echo != 0 && !(for_the_file_only && sink.descriptor >= 0)) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    if (sink.descriptor >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(sink.descriptor, line.data(), line.size());
    }
    return 0;
}

} // namespace

int write_log_line(int severity, std::string& line)
{
    // Notices and debug lines are for the log file: every save writes some (the encoder chosen, the
    // frames encoded), which would bury the terminal's warnings and failures.
    return write_line(line, severity >= kNoticeSeverity);
}

int write_file_log_line(int /*severity*/, std::string& line)
{
    return write_line(line, true);
}

int write_log_line(int severity, const std::string& line)
{
    std::string copy = line;
    return write_log_line(severity, copy);
}

int open_log_file(const char* path)
{
    const std::lock_guard guard(sink.lock);
    if (path == nullptr) {
        if (sink.descriptor >= 0) {
            ::fsync(sink.descriptor);
            ::close(sink.descriptor);
        }
        sink.path.clear();
        sink.descriptor = -1;
        return 0;
    }
    if (!sink.path.empty() || sink.descriptor >= 0)
        return -1;

    // O_EXCL refuses any existing name, a dangling symbolic link included; O_NOFOLLOW keeps that so
    // on systems where O_EXCL alone would not.
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0660);
    if (descriptor < 0)
        return errno;
    sink.path = path;
    sink.descriptor = descriptor;
    return 0;
}

void log_errno(const char* file, int line, int error_number)
{
    const std::string system_text = std::generic_category().message(error_number);
    write_log_line(
        7, fmtToString("ERROR#%d at %s#%d: %s\n", error_number, file ? file : "", line, system_text));
}

void log_stamped(const char* file, int line, const std::string& text)
{
    std::string entry = TVK_THREAD::local_time_stamp();
    entry += ": ";
    entry += file ? file : "";
    entry += fmt::format(", {0}: ", line);
    entry += text;
    write_log_line(7, entry);
}
