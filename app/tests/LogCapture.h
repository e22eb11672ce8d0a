/*
 * A sink registered with the logger from construction to destruction appends lines under a mutex,
 * and readers take copies under the same mutex.
 */
#pragma once

// Collects the application log's lines while it lives (test helper).

#include "Logger.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <mutex>

class LogCapture {
public:
    LogCapture()
        : destination_(std::make_shared<Sink>())
    {
        KX_LOG::Logger::instance().addDestination(destination_);
    }
    ~LogCapture() { KX_LOG::Logger::instance().removeDestination(destination_); }
    // A copy would share the sink, and its destructor would unregister it while the original still
    // captures.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        std::lock_guard lock(destination_->mutex);
        return destination_->lines;
    }
    bool contains(const QString& text) const
    {
        // Searches a snapshot, so the mutex is free meanwhile; the match is a case-sensitive
        // substring, false when nothing was logged.
        const QStringList all = lines();
        return std::any_of(all.cbegin(), all.cend(), [&](const QString& line) { return line.contains(text); });
    }

private:
    struct Sink : KX_LOG::Destination {
        void write(const QString& line, KX_LOG::Level) override
        {
            std::lock_guard lock(mutex);
            lines << line;
        }
        bool isValid() const override { return true; }
        mutable std::mutex mutex;
        QStringList lines;
    };
    std::shared_ptr<Sink> destination_;
};
