#include "DebugLog.h"

#include "LogDestinations.h"
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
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

// The log a file belongs to: its name without the earlier part's ".1".
QString logBaseName(const QString& fileName)
{
    static const QRegularExpression part(QStringLiteral(R"(\.1\.txt$)"));
    QString base = fileName;
    return base.replace(part, QStringLiteral(".txt"));
}

// Deletes the oldest of our logs (a log with its earlier part) so that maxFileCount - 1 remain beside
// the new one. Only regular files of our exact names that this user owns are ever touched: symbolic
// links, folders, other names and other users' files stay. Returns the failures.
QStringList removeOldDebugLogs(const QDir& folder, int maxFileCount)
{
    std::map<QString, QFileInfoList> logs; // by log, each with its parts
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (KX_LOG::isDebugLogFileName(entry.fileName()) && entry.ownerId() == ::geteuid())
            logs[logBaseName(entry.fileName())].append(entry);
    }
    const auto newest = [](const QFileInfoList& files) {
        QDateTime latest;
        for (const QFileInfo& file : files) {
            const QDateTime modified = file.lastModified();
            if (!latest.isValid() || modified > latest)
                latest = modified;
        }
        return latest;
    };
    std::vector<std::pair<QDateTime, QString>> order;
    for (const auto& [base, files] : logs)
        order.emplace_back(newest(files), base);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second; // newest first
    });
    QStringList failures;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, maxFileCount - 1)); i < order.size(); ++i) {
        for (const QFileInfo& file : logs[order[i].second]) {
            if (!QFile::remove(file.filePath()))
                failures.append(file.filePath());
        }
    }
    return failures;
}

// The log folder is created private (0700) when missing. An existing one must be a real folder (not
// a link) owned by this user; one that others may read or enter is made private. Returns an empty
// text when the folder is fit for logs, else the reason.
QString preparePrivateFolder(const QString& folderPath)
{
    QDir().mkpath(QFileInfo(folderPath).path()); // the temporary folder itself normally exists
    const QByteArray native = QFile::encodeName(folderPath);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return QStringLiteral("cannot create %1: %2").arg(folderPath, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0)
        return QStringLiteral("cannot read %1: %2").arg(folderPath, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 is not a folder").arg(folderPath);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(folderPath);
    if ((info.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("cannot make %1 private: %2").arg(folderPath, QString::fromLocal8Bit(std::strerror(errno)));
    return {};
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
    static const QRegularExpression pattern(QStringLiteral(R"(^svdebug_\d{4}_\d{4}_\d{6}(_\d+)?(\.1)?\.txt$)"));
    return pattern.match(fileName).hasMatch();
}

QString earlierPartPath(const QString& logPath)
{
    QString part = logPath;
    part.chop(4); // ".txt"
    return part + QStringLiteral(".1.txt");
}

QString userLogFolder(const QString& tempFolder)
{
    QString folder = tempFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("selvane-") + QString::number(::geteuid());
}

QString openDebugLog(const QString& folder, const QDateTime& startTime, int maxFileCount)
{
    QString folderPath = folder;
    if (!folderPath.endsWith(u'/'))
        folderPath += u'/';

    QString folderName = folderPath;
    while (folderName.size() > 1 && folderName.endsWith(u'/'))
        folderName.chop(1);
    const QString unfit = preparePrivateFolder(folderName);
    if (!unfit.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No log file:" << unfit;
        return {};
    }
    const QStringList notDeleted = removeOldDebugLogs(QDir(folderPath), maxFileCount);

    DestinationPtr file;
    QString path;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folderPath + debugLogFileName(startTime, attempt);
        file = makeFileDestination(path, kMaxLogFileBytes, earlierPartPath(path));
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
    const QString path
        = KX_LOG::openDebugLog(KX_LOG::userLogFolder(QString::fromUtf8(folder)), QDateTime::currentDateTime(), maxFileCount);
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
