#include "DebugLog.h"

#include "LogDestinations.h"
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <mutex>

namespace {

constexpr auto kSettingsGroup = "Preferences";
constexpr auto kMaxLogFileCountKey = "max_log_file_count";

// Two starts within one second (a restart, a second instance) would share a name; the later one
// takes the next free suffix instead of losing its log.
constexpr int kNameAttempts = 10;

// The file destination opened by the last successful init_debug_log.
std::mutex g_fileMutex;
KX_LOG::DestinationPtr g_file;

// The stored count, or the default with a reason in problem when the stored value is unusable.
int readMaxLogFileCount(QString* problem)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    const QVariant stored = settings.value(QLatin1String(kMaxLogFileCountKey));
    settings.endGroup();
    if (!stored.isValid())
        return KX_LOG::kDefaultMaxLogFileCount;
    bool ok = false;
    const int count = stored.toInt(&ok);
    if (ok && count >= 1)
        return count;
    *problem = QStringLiteral("Ignoring Preferences/max_log_file_count \"%1\" (must be at least 1), keeping %2 log files.")
                   .arg(stored.toString())
                   .arg(KX_LOG::kDefaultMaxLogFileCount);
    return KX_LOG::kDefaultMaxLogFileCount;
}

// Deletes the oldest of our log files so that maxFileCount - 1 remain beside the new one.
// Symbolic links, folders and files of other names are never touched. Returns the failures.
QStringList removeOldDebugLogs(const QDir& folder, int maxFileCount)
{
    QFileInfoList logs;
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (KX_LOG::isDebugLogFileName(entry.fileName()))
            logs.append(entry);
    }
    std::sort(logs.begin(), logs.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() > b.fileName();  // newest first
    });
    QStringList failures;
    for (qsizetype i = std::max(0, maxFileCount - 1); i < logs.size(); ++i) {
        if (!QFile::remove(logs[i].filePath()))
            failures.append(logs[i].filePath());
    }
    return failures;
}

}  // namespace

namespace KX_LOG {

QString debugLogFileName(const QDateTime& startTime, int attempt)
{
    QString name = QStringLiteral("svdebug_") + startTime.toString(QStringLiteral("yyyy_MMdd_hhmmss"));
    if (attempt > 0)
        name += u'_' + QString::number(attempt);
    return name + QStringLiteral(".txt");
}

bool isDebugLogFileName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^svdebug_\d{4}_\d{4}_\d{6}(_\d+)?\.txt$)"));
    return pattern.match(fileName).hasMatch();
}

QString openDebugLog(const QString& folder, const QDateTime& startTime, int maxFileCount)
{
    QString folderPath = folder;
    if (!folderPath.endsWith(u'/'))
        folderPath += u'/';

    QStringList notDeleted;
    const QDir dir(folderPath);
    if (dir.exists())
        notDeleted = removeOldDebugLogs(dir, maxFileCount);
    else
        QDir().mkdir(folderPath);

    DestinationPtr file;
    QString path;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folderPath + debugLogFileName(startTime, attempt);
        file = makeFileDestination(path);
        const QFileInfo existing(path);
        const bool nameTaken = existing.isSymLink() || existing.exists();
        if (file->isValid() || !nameTaken)
            break;  // opened, or failed for another reason than a taken name
    }

    if (!file->isValid()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to create the log file" << path;
        return {};
    }

    Logger& logger = Logger::instance();
    {
        std::lock_guard lock(g_fileMutex);
        if (g_file)
            logger.removeDestination(g_file);
        g_file = file;
        logger.addDestination(file);
    }
    for (const QString& oldLog : notDeleted)
        KX_LOG_WARN() << "Unable to delete the old log file" << oldLog;
    return path;
}

}  // namespace KX_LOG

QString init_debug_log(const char* folder)
{
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Trace);
    if (!folder)
        return {};
    QString problem;
    const int maxFileCount = readMaxLogFileCount(&problem);
    const QString path = KX_LOG::openDebugLog(QString::fromUtf8(folder), QDateTime::currentDateTime(), maxFileCount);
    if (!problem.isEmpty())
        KX_LOG_WARN() << problem;
    return path;
}

void set_log_level(int level)
{
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::levelFromInt(level));
}

int get_max_log_file_count()
{
    QString problem;
    const int count = readMaxLogFileCount(&problem);
    if (!problem.isEmpty())
        KX_LOG_WARN() << problem;
    return count;
}
