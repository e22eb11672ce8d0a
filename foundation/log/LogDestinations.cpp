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
    explicit FileDestination(const QString& path)
    {
        const QByteArray native = QFile::encodeName(path);
        do {
            fd_ = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
        } while (fd_ < 0 && errno == EINTR);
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
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            data += n;
            left -= n;
        }
        if (level == Level::Fatal)
            ::fsync(fd_);
    }
    bool isValid() const override { return fd_ >= 0; }

private:
    std::mutex mutex_;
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

DestinationPtr makeFileDestination(const QString& path)
{
    return std::make_shared<FileDestination>(path);
}

DestinationPtr makeDebugOutputDestination()
{
    return std::make_shared<DebugOutputDestination>();
}

}  // namespace KX_LOG
