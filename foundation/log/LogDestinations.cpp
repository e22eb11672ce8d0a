/*
 * Carries finished log lines to a file or to standard error. The two factories at the end return
 * shared pointers to classes private to this unit, so callers deal only with Destination. The file
 * variant opens its file on construction and, when a line would pass the size limit, renames it
 * and continues in a fresh file of the same name. A negative descriptor means there is no open
 * file, and lines are then dropped.
 */
#include "LogDestinations.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace KX_LOG {
namespace {

class FileDestination final : public Destination {
public:
    FileDestination(const QString& path, qint64 maxBytes, const QString& earlierPartPath)
        : path_(QFile::encodeName(path))
        , earlierPath_(QFile::encodeName(earlierPartPath))
        , maxBytes_(earlierPartPath.isEmpty() ? 0 : maxBytes)
    {
        fd_ = openNew(path_);
    }
    ~FileDestination() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    void write(const QString& line, Level level) override
    {
        if (fd_ < 0)
            return;
        QByteArray bytes = line.toUtf8();
        bytes.append('\n');
        std::lock_guard lock(mutex_);
        // An empty file takes a line of any length, so a line longer than the limit cannot cause
        // endless renaming. With a limit of 100 and 21-byte lines, four lines fill 84 bytes and
        // the fifth (105) starts a new part.
        if (maxBytes_ > 0 && written_ > 0 && written_ + bytes.size() > maxBytes_)
            startNewPart();
        if (fd_ < 0)
            return;
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        // write() may accept only part of the bytes, so the loop continues from where it stopped.
        // An interrupted call is repeated; another error drops the rest of the line.
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            data += n;
            left -= n;
            written_ += n;
        }
        if (level == Level::Fatal)
            ::fsync(fd_);
    }
    bool isValid() const override { return fd_ >= 0; }

private:
    static int openNew(const QByteArray& path)
    {
        int fd = -1;
        do {
            fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
        } while (fd < 0 && errno == EINTR);
        return fd;
    }

    // The full file becomes the earlier part (replacing the one before it) and lines go on in a new
    // file of the same name. Renaming never follows a link; the new file is created exclusively, so
    // a name taken meanwhile stops the file's lines rather than writing into someone else's file.
    void startNewPart()
    {
        ::close(fd_);
        // Cleared before the rename, so that a failure leaves the destination invalid and the
        // destructor does not close the descriptor twice.
        fd_ = -1;
        if (::rename(path_.constData(), earlierPath_.constData()) != 0)
            return;
        fd_ = openNew(path_);
        written_ = 0;
    }

    std::mutex mutex_;
    const QByteArray path_;
    const QByteArray earlierPath_;
    const qint64 maxBytes_;
    qint64 written_ = 0;
    int fd_ = -1;
};

class DebugOutputDestination final : public Destination {
public:
    void write(const QString& line, Level) override
    {
        const QByteArray bytes = line.toLocal8Bit() + '\n';
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
        std::fflush(stderr);
    }
    bool isValid() const override { return true; }
};

}  // namespace

DestinationPtr makeFileDestination(const QString& path, qint64 maxBytes, const QString& earlierPartPath)
{
    return std::make_shared<FileDestination>(path, maxBytes, earlierPartPath);
}

DestinationPtr makeDebugOutputDestination()
{
    return std::make_shared<DebugOutputDestination>();
}

}  // namespace KX_LOG
