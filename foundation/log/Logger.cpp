/*
 * Puts the level and local time in front of a message and hands the line to the registered
 * destinations. The KX_LOG macros create a temporary Line that gathers the stream items and calls
 * write() from its destructor; Qt's messages reach the same write() through the installed handler.
 * Both check the level beforehand, since write() does no filtering.
 */
#include "Logger.h"

#include <QDateTime>

#include <algorithm>

namespace KX_LOG {

const char* levelName(Level level)
{
    switch (level) {
    case Level::Trace: return "TRACE";
    case Level::Debug: return "DEBUG";
    case Level::Info: return "INFO ";
    case Level::Warn: return "WARN ";
    case Level::Error: return "ERROR";
    case Level::Fatal: return "FATAL";
    }
    return "INFO ";
}

Level levelFromInt(int level)
{
    return static_cast<Level>(std::clamp(level, 0, 5));
}

Logger& Logger::instance()
{
    static Logger logger;
    return logger;
}

void Logger::setLoggingLevel(Level level)
{
    level_.store(level, std::memory_order_relaxed);
}

Level Logger::loggingLevel() const
{
    return level_.load(std::memory_order_relaxed);
}

void Logger::addDestination(DestinationPtr destination)
{
    if (!destination)
        return;
    std::lock_guard lock(mutex_);
    destinations_.push_back(std::move(destination));
}

void Logger::removeDestination(const DestinationPtr& destination)
{
    std::lock_guard lock(mutex_);
    destinations_.erase(std::remove(destinations_.begin(), destinations_.end(), destination),
                        destinations_.end());
}

void Logger::write(Level level, const QString& message)
{
    const QString line = QString::fromLatin1(levelName(level)) + u' ' +
                         QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + u' ' + message;
    std::vector<DestinationPtr> targets;
    {
        std::lock_guard lock(mutex_);
        // Destinations write outside the lock, so a slow one does not hold up changes to the list.
        // The copied shared pointers keep a destination alive if it is removed meanwhile; it may
        // still receive this one line.
        targets = destinations_;
    }
    for (const auto& destination : targets)
        destination->write(line, level);
}

void Logger::shutDown()
{
    std::lock_guard lock(mutex_);
    destinations_.clear();
}

namespace {
void qtMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    Level level = Level::Debug;
    switch (type) {
    case QtDebugMsg: level = Level::Debug; break;
    case QtInfoMsg: level = Level::Info; break;
    case QtWarningMsg: level = Level::Warn; break;
    case QtCriticalMsg: level = Level::Error; break;
    case QtFatalMsg: level = Level::Fatal; break;
    }
    Logger& logger = Logger::instance();
    if (logger.isEnabled(level))
        logger.write(level, message);
}
}  // namespace

void Logger::installQtMessageHandler()
{
    qInstallMessageHandler(qtMessageHandler);
}

Logger::Line::Line(Level level)
    : level_(level)
{
    debug_.emplace(&text_);
    debug_->noquote();
}

Logger::Line::~Line()
{
    // Without this, text_ could be read before QDebug has flushed into it. trimmed() then removes
    // the space QDebug leaves after the last item.
    debug_.reset();  // QDebug hands its text over when it is destroyed
    Logger::instance().write(level_, text_.trimmed());
}

}  // namespace KX_LOG
