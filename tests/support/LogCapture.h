#pragma once

// Collects the application log's lines while it lives (test helper).

#include "Logger.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace selvane_test {

class LogCapture {
public:
    // Captures at whatever logging level is in force.
    LogCapture();
    // Sets the logging level to `level` while capturing and restores the previous level afterwards.
    explicit LogCapture(KX_LOG::Level level);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    // Lines that contain text.
    int count(const QString& text) const;
    // Lines at the given level that contain text.
    int count(KX_LOG::Level level, const QString& text) const;
    bool contains(const QString& text) const { return count(text) > 0; }
    bool contains(KX_LOG::Level level, const QString& text) const { return count(level, text) > 0; }
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
    std::optional<KX_LOG::Level> previous_level_;
};

}  // namespace selvane_test
