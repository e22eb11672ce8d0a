#include "DownloadFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString download_file_tr(const char* text)
{
    return QCoreApplication::translate("DownloadFile", text);
}

} // namespace

DownloadFile::DownloadFile(const QString& final_path)
    : file(std::make_unique<QSaveFile>(final_path))
    , final_name(final_path)
{
}

DownloadFile::~DownloadFile()
{
    discard();
}

bool DownloadFile::open(QFileDevice::Permissions permissions)
{
    if (!file || !file->open(QIODevice::WriteOnly))
        return false;
    file->setPermissions(permissions);
    return true;
}

QString DownloadFile::fileName() const
{
    return final_name;
}

QString DownloadFile::errorString() const
{
    if (!error_text.isEmpty())
        return error_text;
    return file ? file->errorString() : QString();
}

bool DownloadFile::write(const char* data, qint64 size)
{
    if (failed || !file)
        return false;
    if (file->write(data, size) != size) {
        failed = true;
        return false;
    }
    stats.written += size;
    const qint64 handed_over = in_flight.empty() ? stats.written_back_before_commit : in_flight.back();
    if (write_back && stats.written - handed_over >= STRETCH_BYTES && !writeBack()) {
        failed = true;
        return false;
    }
    return true;
}

#if defined(Q_OS_LINUX)
namespace {

// sync_file_range, again when a signal interrupted it; the errno, or 0.
int download_file_range(int fd, qint64 from, qint64 length, unsigned int flags)
{
    for (;;) {
        if (::sync_file_range(fd, from, length, flags) == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

} // namespace
#endif

bool DownloadFile::writeBack()
{
#if defined(Q_OS_LINUX)
    // what Qt still buffers goes to the file first, so that the stretch is all in the kernel
    if (!file->flush())
        return false;
    const int fd = file->handle();
    const qint64 end = stats.written;
    const qint64 from = in_flight.empty() ? stats.written_back_before_commit : in_flight.back();
    int err = download_file_range(fd, from, end - from, SYNC_FILE_RANGE_WRITE);
    if (err == 0)
        in_flight.push_back(end);
    while (err == 0 && in_flight.size() > STRETCHES_IN_FLIGHT) {
        // the oldest stretch: its writeback has had the longest to run
        const qint64 oldest_from = stats.written_back_before_commit;
        err = download_file_range(fd, oldest_from, in_flight.front() - oldest_from,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        if (err == 0) {
            stats.written_back_before_commit = in_flight.front();
            in_flight.pop_front();
        }
    }
    if (err == EINVAL || err == ENOSYS || err == ESPIPE || err == EOPNOTSUPP) {
        // a file system without it: the commit's sync does all the work
        write_back = false;
        return true;
    }
    if (err != 0) {
        // A writeback error is reported once per open file: the commit's sync would not see it
        // again, so the download fails here.
        error_text = download_file_tr("Unable to write the file to the disk: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
#else
    write_back = false;
#endif
    return true;
}

bool DownloadFile::commit()
{
    if (!file)
        return false;
    if (failed) {
        discard();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // The data must be on the disk before the file takes its final name. The save file's own
    // commit syncs too but does not report a failed sync, so the sync is done and checked here
    // (the commit's sync then finds nothing left).
    bool synced = file->flush();
#if defined(Q_OS_LINUX)
    if (synced) {
        int err = 0;
        while (::fdatasync(file->handle()) != 0) {
            if (errno != EINTR) {
                err = errno;
                break;
            }
        }
        if (err != 0) {
            synced = false;
            error_text = download_file_tr("Unable to write the file to the disk: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(err)));
        }
    }
#endif
    if (!synced) {
        stats.commit_ns = clock.nsecsElapsed();
        discard();
        return false;
    }
    const bool committed = file->commit();
    stats.commit_ns = clock.nsecsElapsed();
    if (!committed)
        error_text = file->errorString();
    file.reset();
    return committed;
}

void DownloadFile::discard()
{
    // without a commit the save file removes its temporary file and leaves the final name alone
    if (!file)
        return;
    file->cancelWriting();
    file.reset();
}
