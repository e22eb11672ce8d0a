/*
 * Records what the application logs during a test. The constructor registers a recorder with the
 * global logger and the destructor takes it out again, so only lines logged in between are seen,
 * and a test must create the object before the code it watches. count() and lines() read the
 * recorded lines in their order of arrival.
 */
#pragma once

// Collects the application log's lines while it lives.

#include "Logger.h"

#include <QString>
#include <QStringList>

#include <memory>

class LogCapture {
public:
    LogCapture()
        : recorder(std::make_shared<Recorder>())
    {
        KX_LOG::Logger::instance().addDestination(recorder);
    }
    ~LogCapture() { KX_LOG::Logger::instance().removeDestination(recorder); }
    // A copy would share the recorder, and the first of the two to be destroyed would unregister
    // it for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines at the given level that contain the text.
    int count(KX_LOG::Level level, const QString& text) const
    {
        // Counts lines, not occurrences: a line that contains the text twice adds one.
        int found = 0;
        for (const auto& [lineLevel, line] : recorder->lines)
            found += (lineLevel == level && line.contains(text)) ? 1 : 0;
        return found;
    }
    QStringList lines() const
    {
        QStringList all;
        for (const auto& entry : recorder->lines)
            all << entry.second;
        return all;
    }

private:
    class Recorder final : public KX_LOG::Destination {
    public:
        void write(const QString& line, KX_LOG::Level level) override { lines.emplace_back(level, line); }
        bool isValid() const override { return true; }
        std::vector<std::pair<KX_LOG::Level, QString>> lines;
    };
    // Shared because the same pointer is handed to the logger and is needed again to remove it.
    std::shared_ptr<Recorder> recorder;
};
