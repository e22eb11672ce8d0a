/*
 * Registers a destination of its own with the application's logger for as long as a LogCapture
 * lives, and answers queries from the lines it received. Every query works on a copy taken under
 * the sink's mutex, so other threads may keep logging while a test reads.
 */
#include "LogCapture.h"

#include <mutex>
#include <utility>
#include <vector>

namespace selvane_test {

class LogCapture::Sink final : public KX_LOG::Destination {
public:
    void write(const QString& line, KX_LOG::Level level) override
    {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(level, line);
    }
    bool isValid() const override { return true; }

    // Returns a copy because a reference would outlive the lock, and a write() could then
    // reallocate the vector under the reader.
    std::vector<std::pair<KX_LOG::Level, QString>> entries() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear()
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<KX_LOG::Level, QString>> lines_;
};

LogCapture::LogCapture()
    : sink_(std::make_shared<Sink>())
{
    KX_LOG::Logger::instance().addDestination(sink_);
}

LogCapture::LogCapture(KX_LOG::Level level)
    : sink_(std::make_shared<Sink>())
    , previous_level_(KX_LOG::Logger::instance().loggingLevel())
{
    // The old level was already read in the initializer list, so this change does not overwrite
    // it.
    KX_LOG::Logger::instance().setLoggingLevel(level);
    KX_LOG::Logger::instance().addDestination(sink_);
}

LogCapture::~LogCapture()
{
    KX_LOG::Logger::instance().removeDestination(sink_);
    // Empty after the default constructor, which leaves the logging level alone.
    if (previous_level_)
        KX_LOG::Logger::instance().setLoggingLevel(*previous_level_);
}

QStringList LogCapture::lines() const
{
    QStringList all;
    for (const auto& entry : sink_->entries())
        all << entry.second;
    return all;
}

int LogCapture::count(const QString& text) const
{
    int found = 0;
    for (const auto& entry : sink_->entries())
        found += entry.second.contains(text) ? 1 : 0;
    return found;
}

int LogCapture::count(KX_LOG::Level level, const QString& text) const
{
    int found = 0;
    for (const auto& [line_level, line] : sink_->entries())
        found += (line_level == level && line.contains(text)) ? 1 : 0;
    return found;
}

void LogCapture::clear()
{
    sink_->clear();
}

}  // namespace selvane_test
