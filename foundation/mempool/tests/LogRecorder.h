/*
 * Adds a destination to the logger for as long as one object lives and keeps the lines it receives
 * for searching. Lines may arrive on other threads, so writing, copying and clearing share one
 * mutex, and searches work on a copy. The logger's level is set to debug meanwhile and put back at
 * the end.
 */
#pragma once

// Collects the application log's lines while a test runs, at debug level and above.

#include "Logger.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>

namespace mempool_test {

class LogRecorder {
public:
    LogRecorder()
        : sink_(std::make_shared<Sink>())
        , previousLevel_(KX_LOG::Logger::instance().loggingLevel())
    {
        // previousLevel_ was read in the initialiser list, before this call replaces the level.
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Debug);
        KX_LOG::Logger::instance().addDestination(sink_);
    }
    ~LogRecorder()
    {
        KX_LOG::Logger::instance().removeDestination(sink_);
        KX_LOG::Logger::instance().setLoggingLevel(previousLevel_);
    }
    // A copy would remove the sink and restore the level a second time.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(sink_->mutex);
        return sink_->lines;
    }
    // Lines that contain text.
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
    KX_LOG::Level previousLevel_;
};

} // namespace mempool_test
