#pragma once

// The application log. Levels 0 trace to 5 fatal; lines below the configured level are dropped,
// fatal lines are always written and never stop the program. Destinations receive finished lines.
//
//   KX_LOG_INFO() << "Camera" << ip << "connected";
//
// Thread-safe: lines may be written from any thread; each line reaches every destination whole.

#include <QDebug>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace KX_LOG {

enum class Level : int { Trace = 0, Debug = 1, Info = 2, Warn = 3, Error = 4, Fatal = 5 };

// "TRACE", "DEBUG", "INFO ", "WARN ", "ERROR", "FATAL"
const char* levelName(Level level);
// Clamps any int into the range of levels.
Level levelFromInt(int level);

class Destination {
public:
    virtual ~Destination() = default;
    virtual void write(const QString& line, Level level) = 0;
    virtual bool isValid() const = 0;
};
using DestinationPtr = std::shared_ptr<Destination>;

class Logger {
public:
    static Logger& instance();

    void setLoggingLevel(Level level);
    Level loggingLevel() const;
    bool isEnabled(Level level) const { return level == Level::Fatal || level >= loggingLevel(); }

    void addDestination(DestinationPtr destination);
    void removeDestination(const DestinationPtr& destination);
    // Writes a formatted line to every destination (level filtering is the caller's, see isEnabled).
    void write(Level level, const QString& message);
    // Drops every destination; lines written afterwards go nowhere.
    void shutDown();

    // Routes Qt's own messages (qDebug, qWarning, ...) into this logger. qFatal still ends the
    // process: Qt aborts after the handler returns, but the line is written and flushed first.
    static void installQtMessageHandler();

    // One line of the log; writes itself when destroyed.
    class Line {
    public:
        explicit Line(Level level);
        ~Line();
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        QDebug& stream() { return *debug_; }

    private:
        Level level_;
        QString text_;
        std::optional<QDebug> debug_;
    };

private:
    Logger() = default;
    std::mutex mutex_;  // guards destinations_
    std::atomic<Level> level_ = Level::Info;  // read on every line, so kept lock-free
    std::vector<DestinationPtr> destinations_;
};

}  // namespace KX_LOG

// A single statement that evaluates its stream items only when the level is enabled. Written as a
// loop run at most once rather than as if/else, so "if (x) KX_LOG_WARN() << ...; else ..." binds
// the way it reads.
#define KX_LOG_AT(lvl)                                                                              \
    for (bool kx_log_pending = KX_LOG::Logger::instance().isEnabled(lvl); kx_log_pending;           \
         kx_log_pending = false)                                                                    \
        KX_LOG::Logger::Line(lvl).stream()

#define KX_LOG_TRACE() KX_LOG_AT(KX_LOG::Level::Trace)
#define KX_LOG_DEBUG() KX_LOG_AT(KX_LOG::Level::Debug)
#define KX_LOG_INFO() KX_LOG_AT(KX_LOG::Level::Info)
#define KX_LOG_WARN() KX_LOG_AT(KX_LOG::Level::Warn)
#define KX_LOG_ERROR() KX_LOG_AT(KX_LOG::Level::Error)
#define KX_LOG_FATAL() KX_LOG_AT(KX_LOG::Level::Fatal)
