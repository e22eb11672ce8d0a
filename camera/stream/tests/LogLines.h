/*
 * Captures log output for a test by registering a sink with the global logger for the lifetime of
 * a LogLines object. The logger writes into the sink and the test reads from it, both under the
 * sink's mutex, so lines may arrive from other threads meanwhile.
 */
#pragma once

// Collects the application log's lines (debug level and above) while it exists.

#include "Logger.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

namespace stream_test {

class LogLines {
public:
    // The old level is read in the initializer list, before the body lowers it; read afterwards,
    // the destructor would restore Debug.
    LogLines()
        : sink_(std::make_shared<Sink>())
        , previous_level_(KX_LOG::Logger::instance().loggingLevel())
    {
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Debug);
        KX_LOG::Logger::instance().addDestination(sink_);
    }
    ~LogLines()
    {
        KX_LOG::Logger::instance().removeDestination(sink_);
        KX_LOG::Logger::instance().setLoggingLevel(previous_level_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    QStringList lines() const
    {
        // Returns a copy made under the lock, so callers can search it while logging goes on.
        std::lock_guard lock(sink_->mutex);
        return sink_->lines;
    }
    // Counts lines containing the text, not occurrences: a line holding it twice adds one.
    int count(const QString& text) const { return static_cast<int>(lines().filter(text).size()); }
    bool contains(const QString& text) const { return count(text) > 0; }
    void clear()
    {
        std::lock_guard lock(sink_->mutex);
        sink_->lines.clear();
    }

private:
    struct Sink final : KX_LOG::Destination {
        void write(const QString& line, KX_LOG::Level) override
        {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        }
        bool isValid() const override { return true; }
        mutable std::mutex mutex;
        QStringList lines;
    };
    std::shared_ptr<Sink> sink_;
    KX_LOG::Level previous_level_;
};

}  // namespace stream_test
