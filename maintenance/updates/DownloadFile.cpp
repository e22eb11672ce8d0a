#include "DownloadFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

QString download_file_disk_error(const QString& reason)
{
    return QCoreApplication::translate("DownloadFile", "Unable to write the file to the disk: %1").arg(reason);
}

#if defined(Q_OS_LINUX)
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
#endif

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

bool DownloadFile::open()
{
    if (!file || writer.joinable() || !file->open(QIODevice::WriteOnly))
        return false;
    // The save file is made with 0666 less the umask, or with the mode of the file it replaces:
    // only an execute bit taken over from that one goes.
    constexpr QFileDevice::Permissions execute
        = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QFileDevice::Permissions mode = file->permissions();
    if ((mode & execute) && !file->setPermissions(mode & ~execute)) {
        error_text = file->errorString();
        error_kind = file->error();
        discard();
        return false;
    }
    writer = std::thread([this] { writerLoop(); });
    return true;
}

QString DownloadFile::errorString() const
{
    {
        std::lock_guard lock(guard);
        if (!error_text.isEmpty())
            return error_text;
    }
    // the save file is the writer's while it runs
    return file && !writer.joinable() ? file->errorString() : QString();
}

QFileDevice::FileError DownloadFile::error() const
{
    {
        std::lock_guard lock(guard);
        if (!error_text.isEmpty())
            return error_kind;
    }
    return file && !writer.joinable() ? file->error() : QFileDevice::NoError;
}

void DownloadFile::fail(const QString& text, QFileDevice::FileError kind)
{
    {
        std::lock_guard lock(guard);
        writer_failed = true;
        if (error_text.isEmpty()) {
            error_text = text;
            error_kind = kind;
        }
    }
    has_room.notify_all();
}

bool DownloadFile::takePiece(qint64 size, Piece& piece)
{
    {
        std::lock_guard lock(guard);
        if (writer_failed || !writer.joinable())
            return false;
        if (!spare.empty()) {
            piece = std::move(spare.back());
            spare.pop_back();
        }
    }
    if (static_cast<qint64>(piece.size()) < size)
        piece.resize(static_cast<size_t>(std::max(size, PIECE_BYTES)));
    return true;
}

bool DownloadFile::queuePiece(Piece&& piece, qint64 size)
{
    // the queue counts what its pieces hold in memory, not only what they carry
    const auto held = static_cast<qint64>(piece.size());
    {
        std::unique_lock lock(guard);
        has_room.wait(lock, [&] { return writer_failed || queued_bytes == 0 || queued_bytes + held <= QUEUE_BYTES; });
        if (writer_failed)
            return false;
        queue.emplace_back(std::move(piece), size);
        queued_bytes += held;
    }
    has_work.notify_one();
    stats.written += size;
    return true;
}

bool DownloadFile::write(const char* data, qint64 size)
{
    if (broken)
        return false;
    if (size <= 0)
        return true;
    Piece piece;
    if (!takePiece(size, piece)) {
        broken = true;
        return false;
    }
    std::memcpy(piece.data(), data, static_cast<size_t>(size));
    if (!queuePiece(std::move(piece), size)) {
        broken = true;
        return false;
    }
    return true;
}

qint64 DownloadFile::writeFrom(QIODevice& source)
{
    if (broken)
        return -1;
    qint64 taken = 0;
    while (source.bytesAvailable() > 0) {
        Piece piece;
        if (!takePiece(PIECE_BYTES, piece)) {
            broken = true;
            return -1;
        }
        const qint64 got = source.read(piece.data(), static_cast<qint64>(piece.size()));
        if (got <= 0)
            break;
        if (!queuePiece(std::move(piece), got)) {
            broken = true;
            return -1;
        }
        taken += got;
    }
    return taken;
}

void DownloadFile::writerLoop()
{
    for (;;) {
        std::pair<Piece, qint64> item;
        {
            std::unique_lock lock(guard);
            has_work.wait(lock, [&] { return !queue.empty() || closing; });
            if (queue.empty())
                return;
            item = std::move(queue.front());
            queue.pop_front();
        }
        QString failure;
        if (file->write(item.first.data(), item.second) != item.second) {
            failure = download_file_disk_error(file->errorString());
        } else {
            file_bytes += item.second;
            const qint64 handed_over = in_flight.empty() ? written_back : in_flight.back();
            if (write_back && file_bytes - handed_over >= STRETCH_BYTES)
                failure = writeBack();
        }
        {
            std::lock_guard lock(guard);
            queued_bytes -= static_cast<qint64>(item.first.size());
            spare.push_back(std::move(item.first));
        }
        if (!failure.isNull()) {
            fail(failure, file->error() != QFileDevice::NoError ? file->error() : QFileDevice::WriteError);
            return;
        }
        has_room.notify_all();
    }
}

QString DownloadFile::writeBack()
{
#if defined(Q_OS_LINUX)
    // what Qt still buffers goes to the file first, so that the stretch is all in the kernel
    if (!file->flush())
        return download_file_disk_error(file->errorString());
    const int fd = file->handle();
    const qint64 from = in_flight.empty() ? written_back : in_flight.back();
    int err = download_file_range(fd, from, file_bytes - from, SYNC_FILE_RANGE_WRITE);
    if (err == 0)
        in_flight.push_back(file_bytes);
    while (err == 0 && in_flight.size() > STRETCHES_IN_FLIGHT) {
        // the oldest stretch: its writeback has had the longest to run
        err = download_file_range(fd, written_back, in_flight.front() - written_back,
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        if (err == 0) {
            written_back = in_flight.front();
            in_flight.pop_front();
        }
    }
    if (err == EINVAL || err == ENOSYS || err == ESPIPE || err == EOPNOTSUPP) {
        // a file system without it: the commit's sync does all the work
        write_back = false;
        return {};
    }
    if (err != 0) {
        // A writeback error is reported once per open file: the commit's sync would not see it
        // again, so the download fails here.
        return download_file_disk_error(QString::fromLocal8Bit(std::strerror(err)));
    }
#else
    write_back = false;
#endif
    return {};
}

void DownloadFile::stopWriter(bool drain)
{
    if (!writer.joinable())
        return;
    {
        std::lock_guard lock(guard);
        closing = true;
        if (!drain) {
            for (const auto& item : queue)
                queued_bytes -= static_cast<qint64>(item.first.size());
            queue.clear();
        }
    }
    has_work.notify_all();
    writer.join();
    spare.clear();
    stats.written_back_before_commit = written_back;
}

bool DownloadFile::commit()
{
    if (!file)
        return false;
    QElapsedTimer clock;
    clock.start();
    stopWriter(true);
    bool synced = !broken && !writer_failed && file->flush();
#if defined(Q_OS_LINUX)
    // The data must be on the disk before the file takes its final name. The save file's own
    // commit syncs too but does not report a failed sync, so the sync is done and checked here
    // (the commit's sync then finds nothing left).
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
            error_text = download_file_disk_error(QString::fromLocal8Bit(std::strerror(err)));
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
    stopWriter(false);
    // without a commit the save file removes its temporary file and leaves the final name alone
    if (!file)
        return;
    file->cancelWriting();
    file.reset();
}
