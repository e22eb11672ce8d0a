/*
 * Opens a path, checks the descriptor it got instead of the path, and then reads through that
 * descriptor at explicit offsets, so replacing the name afterwards does not change what is read.
 * The object owns the descriptor until close, destruction or takeDescriptor. readWholeRegularFile
 * runs the whole sequence of open, size check, allocation and read, and fills its output only when
 * all of them succeed.
 */
#include "RegularFile.h"

#include "Logger.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace METADATA {

RegularFile::~RegularFile()
{
    close();
}

#ifdef Q_OS_UNIX

bool RegularFile::open(const QString& path)
{
    close();
    missing_ = false;
    error_.clear();
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) {
        missing_ = true;
        error_ = QStringLiteral("no file name");
        return false;
    }
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway. On a
    // regular file the flag changes nothing.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so it counts as missing too and
        // readWholeRegularFile stays silent about it.
        missing_ = (errno == ENOENT || errno == ENOTDIR);
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = QStringLiteral("not a regular file");
        ::close(fd);
        return false;
    }
    fd_ = fd;
    size_ = st.st_size;
    return true;
}

void RegularFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

int RegularFile::takeDescriptor()
{
    const int fd = fd_;
    fd_ = -1;
    size_ = 0;
    return fd;
}

int64_t RegularFile::readAt(void* data, int64_t length, int64_t offset)
{
    if (fd_ < 0 || length < 0 || offset < 0)
        return -1;
    int64_t done = 0;
    auto* out = static_cast<char*>(data);
    // pread may deliver less than asked, so the loop continues at offset + done. End of file stops
    // it early, and the result is then shorter than length.
    while (done < length) {
        const ssize_t n = ::pread(fd_, out + done, size_t(length - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

#else

// Other platforms: QFile, with the regular-file test done by QFileInfo before opening.
#error "RegularFile needs a POSIX system"

#endif

bool readWholeRegularFile(const QString& path, int64_t maxBytes, QByteArray& out, const char* who)
{
    out.clear();
    RegularFile file;
    if (!file.open(path)) {
        if (!file.isMissing())
            KX_LOG_WARN() << who << "Refused" << path << ":" << file.error();
        return false;
    }
    // Tested before the allocation, so the limit also bounds the memory used. A file of exactly
    // maxBytes is accepted.
    if (file.size() > maxBytes) {
        KX_LOG_WARN() << who << "Refused" << path << ": larger than the limit of" << maxBytes << "bytes";
        return false;
    }
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    const int64_t n = file.readAt(bytes.data(), file.size(), 0);
    if (n < 0) {
        KX_LOG_WARN() << who << "Refused" << path << ":" << file.error();
        return false;
    }
    // The file may have shrunk since it was opened; without this cut the uninitialised tail would
    // be returned as content.
    bytes.truncate(qsizetype(n));
    out = std::move(bytes);
    return true;
}

}  // namespace METADATA
