#include "KxFile.h"

#include "Logger.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <map>
#include <mutex>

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
    [&] {
        if (!exists()) {
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("Cannot copy file %1, file doesn't exist.").arg(fileName());
            return;
        }
        const QFileInfo target(destination);
        if (target.exists() || target.isSymLink()) {
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("Cannot create %1, file already exists.").arg(destination);
            return;
        }
        if (isOpen())
            close();
        if (!open(QIODevice::ReadOnly)) {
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
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("Cannot open for output: %1").arg(temporary.errorString());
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
            KX_LOG_WARN().quote() << signature << "Failure to write block" << destination << temporary.errorString();
            return;
        }
        if (copiedBytes != sizeBytes) {
            const QString reason = cancelled ? QStringLiteral("Copy incomplete(canceled by user)")
                                             : QStringLiteral("Copy incomplete");
            KX_LOG_WARN().quote() << signature
                                  << QStringLiteral("%1, had transferred %2% before stopping.")
                                         .arg(reason)
                                         .arg(copiedBytes * 100 / sizeBytes);
            return;
        }

        // The copy appears under its final name complete and with its final permissions. The
        // rename never replaces a destination that appeared meanwhile.
        temporary.setPermissions(permissions());
        if (!temporary.rename(destination)) {
            KX_LOG_WARN().quote() << signature << "Unable to rename temporary copy to" << destination;
            return;
        }
        temporary.setAutoRemove(false);
        copied = true;
    }();
    close();
    return copied;
}
