#include "KxFile.h"

#include "Logger.h"
#include "SourceText.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlockSizeBytes = 4096;

// File name -> cancel flag, shared by every KxFile of the process. Several KxFile objects on one
// name share one entry, which lives until the last of them is gone.
class CancelTable {
public:
    static CancelTable& instance()
    {
        static CancelTable table;
        return table;
    }

    void enter(const QString& name)
    {
        std::lock_guard lock(mutex_);
        Entry& entry = entries_[name];
        ++entry.holders;
        entry.cancelled = false;
    }
    void leave(const QString& name)
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(name);
        if (it != entries_.end() && --it->second.holders <= 0)
            entries_.erase(it);
    }
    void reset(const QString& name)
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(name);
        if (it != entries_.end())
            it->second.cancelled = false;
    }
    void cancel(const QString& name)
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(name);
        if (it != entries_.end())
            it->second.cancelled = true;
    }
    bool isCancelled(const QString& name) const
    {
        std::lock_guard lock(mutex_);
        const auto it = entries_.find(name);
        return it != entries_.end() && it->second.cancelled;
    }

private:
    struct Entry {
        int holders = 0;
        bool cancelled = false;
    };
    mutable std::mutex mutex_;
    std::map<QString, Entry> entries_;
};

// 0666 less the process's umask, read without changing it (other threads may create files).
mode_t defaultFileMode()
{
    mode_t mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    // (a file of /proc reports no size: it is read whole, not line by line up to its "end")
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
    return 0666 & ~mask;
}

}  // namespace

KxFile::KxFile(const QString& name, QObject* parent)
    : QFile(name, parent)
    , trackedName_(name)
{
    CancelTable::instance().enter(trackedName_);
}

KxFile::~KxFile()
{
    CancelTable::instance().leave(trackedName_);
}

void KxFile::cancelCopy(const QString& name)
{
    CancelTable::instance().cancel(name);
}

void KxFile::trackCurrentName()
{
    if (fileName() == trackedName_)
        return;
    CancelTable::instance().leave(trackedName_);
    trackedName_ = fileName();
    CancelTable::instance().enter(trackedName_);
}

bool KxFile::copyFile(const QString& destination, uint32_t percentStep)
{
    const char* const signature = Q_FUNC_INFO;  // taken here: inside the lambda it names the lambda
    bool copied = false;
    copyError_.clear();
    const auto systemText = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
    [&] {
        if (!exists()) {
            copyError_ = systemText(ENOENT);
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("Cannot copy file %1, file doesn't exist.").arg(fileName());
            return;
        }
        const QFileInfo target(destination);
        if (target.exists() || target.isSymLink()) {
            copyError_ = systemText(EEXIST);
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("Cannot create %1, file already exists.").arg(destination);
            return;
        }
        if (isOpen())
            close();
        // The source is opened without following a link at its name, and only a regular file is
        // read (a link may lead anywhere, a pipe would never end).
        const int fd = ::open(QFile::encodeName(fileName()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat info {};
        const bool stated = fd >= 0 && ::fstat(fd, &info) == 0;
        if (!stated || !S_ISREG(info.st_mode)) {
            // (a directory has the system's words; a pipe or a device has none)
            if (!stated)
                copyError_ = systemText(errno);
            else if (S_ISDIR(info.st_mode))
                copyError_ = systemText(EISDIR);
            const QString why = stated ? QStringLiteral("not a regular file") : copyError_;
            if (fd >= 0)
                ::close(fd);
            KX_LOG_WARN().quote() << signature << QStringLiteral("Cannot open %1 for input: %2").arg(fileName(), why);
            return;
        }
        if (!open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            copyError_ = errorString();
            ::close(fd);
            KX_LOG_WARN().quote() << signature << QStringLiteral("Cannot open %1 for input").arg(fileName());
            return;
        }
        const qint64 sizeBytes = size();
        if (sizeBytes < 1) {
            KX_LOG_WARN().quote() << signature << QStringLiteral("File %1 is empty.").arg(fileName());
            return;
        }

        // A fresh, uniquely named file in the destination's folder (so the final rename stays on
        // one file system); removed automatically on every failure.
        QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/kx_temp.XXXXXX"));
        if (!temporary.open()) {
            copyError_ = temporary.errorString();
            KX_LOG_WARN().quote()
                << signature
                << QStringLiteral("Cannot open for output: %1").arg(KX_LOG::errorName(temporary.error()));
            return;
        }

        trackCurrentName();
        CancelTable::instance().reset(fileName());

        const qint64 step = std::clamp<qint64>(percentStep, 1, 100);
        qint64 lastReported = 0;
        qint64 copiedBytes = 0;
        bool cancelled = false;
        bool writeFailed = false;
        while (!atEnd() && !cancelled) {
            const QByteArray block = read(kBlockSizeBytes);
            if (block.isEmpty())
                break;
            copiedBytes += block.size();
            if (temporary.write(block) != block.size()) {
                writeFailed = true;
                break;
            }
            const qint64 percent = copiedBytes * 100 / sizeBytes;
            if (percent - lastReported >= step) {
                emit copyPercentComplete(static_cast<int>(percent), fileName());
                lastReported = percent;
            }
            cancelled = CancelTable::instance().isCancelled(fileName());
        }
        // Buffered bytes reach the disk only here; a full disk shows up now, not in write().
        if (writeFailed || !temporary.flush()) {
            copyError_ = temporary.errorString();
            KX_LOG_WARN().quote() << signature << "Failure to write block" << destination
                                  << KX_LOG::errorName(temporary.error());
            return;
        }
        if (copiedBytes != sizeBytes) {
            if (!cancelled && error() != QFileDevice::NoError)
                copyError_ = errorString();
            const QString reason = cancelled ? QStringLiteral("Copy incomplete(canceled by user)")
                                             : QStringLiteral("Copy incomplete");
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("%1, had transferred %2% before stopping.")
                                         .arg(reason)
                                         .arg(copiedBytes * 100 / sizeBytes);
            return;
        }

        // The copy appears under its final name complete and with the default mode of a new file
        // (the umask decides, not the source's bits). The rename never replaces a destination that
        // appeared meanwhile, nor follows a link there.
        if (::fchmod(temporary.handle(), defaultFileMode()) != 0) {
            copyError_ = systemText(errno);
            KX_LOG_WARN().quote() << signature << "Unable to set the mode of the copy of" << destination;
            return;
        }
        if (!temporary.rename(destination)) {
            copyError_ = temporary.errorString();
            KX_LOG_WARN().quote() << signature << "Unable to rename temporary copy to" << destination;
            return;
        }
        temporary.setAutoRemove(false);
        copied = true;
    }();
    close();
    return copied;
}

#include "moc_KxFile.cpp"
