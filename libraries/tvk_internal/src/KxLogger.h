// The library's own diagnostic log: one process-wide logger that writes printf-style lines to standard
// output and, when a log file is set, to that file with a local time stamp. Independent of the
// application's log. Safe to use from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace KX_LOG {

class KxLogger {
public:
    // Longest message, in characters; longer ones are cut.
    static constexpr size_t MAX_MESSAGE_CHARS = 1023;

    static KxLogger* factory();

    // Writes one line. severity is passed by the callers (7 detail, 4 preparation failures, 3 write
    // failures) but does not filter anything.
    void kx_log(uint32_t severity, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

    void loggerUseStdout(bool enable) { use_stdout.store(enable, std::memory_order_relaxed); }
    void loggerUseSyslog(bool enable) { use_syslog.store(enable, std::memory_order_relaxed); }
    bool usesStdout() const { return use_stdout.load(std::memory_order_relaxed); }

    // With a name: -1 when a log file is already set; else opens the file for appending (created with
    // mode 0660 when missing) and returns 0, or the system error number when it cannot be opened.
    // With null: closes the log file and forgets its name; returns 0.
    int loggerFile(const char* filename);
    // Closes the log file and opens the remembered name again (after log rotation, say).
    void loggerReopen();

    ~KxLogger();

private:
    KxLogger() = default;
    static int openLogFile(const std::string& name);

    bool debug_to_log = false;
    std::atomic<bool> use_syslog{true};
    std::atomic<bool> use_stdout{true};
    std::string logFileName;
    int32_t logFileFd = -1;
    std::mutex file_mutex;  // guards logFileName and logFileFd

    static std::unique_ptr<KxLogger> instance;
    static std::mutex instance_mutex;
};

}  // namespace KX_LOG
