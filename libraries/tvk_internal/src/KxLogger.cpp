/*
 * Formats log messages and sends them to stdout, to a log file, or to both, through one instance
 * shared by the process. loggerFile chooses the file and loggerReopen opens it again by name; both
 * share file_mutex with kx_log, so the descriptor cannot change in the middle of a line.
 */
#include "KxLogger.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace KX_LOG {

std::unique_ptr<KxLogger> KxLogger::instance;
std::mutex KxLogger::instance_mutex;

// The lock keeps two threads from both creating the instance on first use. The logger keeps
// ownership, so callers must not delete the pointer.
KxLogger* KxLogger::factory()
{
    std::lock_guard lock(instance_mutex);
    if (!instance)
        instance.reset(new KxLogger());
    return instance.get();
}

KxLogger::~KxLogger()
{
    if (logFileFd >= 0)
        ::close(logFileFd);
}

int KxLogger::openLogFile(const std::string& name)
{
    // Appending keeps older lines, and with O_APPEND each line's single write lands whole at the end
    // even when another process logs to the same file.
    return ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0660);
}

// Returns 0 on success, the errno value if opening fails, and -1 if a file is already set; to
// switch files, pass null first.
int KxLogger::loggerFile(const char* filename)
{
    std::lock_guard lock(file_mutex);
    if (!filename) {
        if (logFileFd >= 0)
            ::close(logFileFd);
        logFileFd = -1;
        logFileName.clear();
        return 0;
    }
    if (!logFileName.empty())
        return -1;
    const int fd = openLogFile(filename);
    if (fd < 0)
        return errno;
    logFileName = filename;
    logFileFd = fd;
    return 0;
}

void KxLogger::loggerReopen()
{
    std::lock_guard lock(file_mutex);
    if (logFileFd >= 0)
        ::close(logFileFd);
    // After the file was renamed, this creates a fresh one under the old name. A failed open keeps
    // the name, so a later call can try again.
    logFileFd = logFileName.empty() ? -1 : openLogFile(logFileName);
}

static void writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // the log has nowhere to report its own failure
        data += n;
        size -= size_t(n);
    }
}

void KxLogger::kx_log(uint32_t /*severity*/, const char* fmt, ...)
{
    // Time stamp (19 characters), blank, message (at most 1023 characters), newline.
    char line[20 + MAX_MESSAGE_CHARS + 2];
    // Leaves 20 characters free in front, so the time stamp can be added later and the whole line
    // goes out in one write.
    char* const message = line + 20;
    va_list args;
    va_start(args, fmt);
    const int wanted = std::vsnprintf(message, MAX_MESSAGE_CHARS + 1, fmt, args);
    va_end(args);
    // vsnprintf returns the length the full text would need, so 1500 is cut to the 1023 characters
    // actually stored. The newline then takes the place of the terminating NUL.
    size_t length = wanted < 0 ? 0 : std::min<size_t>(size_t(wanted), MAX_MESSAGE_CHARS);
    message[length] = '\n';
    ++length;

    if (use_stdout.load(std::memory_order_relaxed)) {
        std::fwrite(message, 1, length, stdout);
        std::fflush(stdout);
    }

    std::lock_guard lock(file_mutex);
    if (logFileFd < 0)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::memcpy(line, stamp, 19);
    line[19] = ' ';
    writeAll(logFileFd, line, 20 + length);
}

}  // namespace KX_LOG
