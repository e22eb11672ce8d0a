/*
 * Judges a save's destination on the PC and writes files to it. checkAvailSpace takes the free
 * bytes from availableBytes and the needed bytes from estimateSaveBytes or the caller, and packs
 * the verdict with the operator's text into a SpaceCheck. The file-system functions look up the
 * volume's type name and test it for the FAT family. For writing, openForWriting comes first, then
 * writeAll, and isDiskFull must be asked before the file is closed. The only shared state is the
 * installed packing estimator.
 */
#include "SaveDestinationChecks.h"

#include "Logger.h"
#include "SourceText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KX_SAVER {

uint64_t availableBytes(const QString& path)
{
    if (path.isEmpty())
        return 0;
    QStorageInfo info(QDir::cleanPath(path));
    if (!info.isValid() || !info.isReady()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No volume for" << path;
        return 0;
    }
    const qint64 bytes = info.bytesAvailable();
    // Qt answers -1 when it has no figure; cast straight to unsigned, that would look like a huge
    // free space.
    return bytes > 0 ? uint64_t(bytes) : 0;
}

namespace {
// Null until an estimator is installed. It is atomic so that one thread may install while another
// estimates.
std::atomic<PackedBytesEstimator> packedEstimator{nullptr};
}

void setPackedBytesEstimator(PackedBytesEstimator estimator)
{
    packedEstimator.store(estimator);
}

uint32_t bitModeBits(uint32_t bit_mode)
{
    if (bit_mode <= 2 || (bit_mode >= 16 && bit_mode <= 20))
        return 8;
    if (bit_mode == 3 || (bit_mode >= 32 && bit_mode <= 35))
        return 10;
    return 12;
}

uint64_t estimateSaveBytes(uint32_t frame_count, STREAM_TYPE stream_type, uint32_t width, uint32_t height,
    uint32_t bit_mode, bool mono)
{
    // The per-frame size in 32-bit arithmetic, the product with the frame count in 64 bits.
    const uint32_t pixels = width * height;
    // Example: a TIF_RAW_STACK of 1920 x 1080 in bit mode 3 has 2073600 pixels stored in 10 bits,
    // so a frame takes 2 * 2073600 + 500 = 4147700 bytes and 100 frames take 414770000.
    uint32_t per_frame = 0;
    switch (stream_type) {
    case BMP_STACK:
        per_frame = mono ? pixels + 100 : 3 * pixels + 100;
        break;
    case TIF_STACK:
        per_frame = mono ? pixels + 512 : 3 * pixels + 512;
        break;
    case TIF_RAW_STACK:
    case DNG_STACK:
        // Whatever is stored in more than 8 bits counts as two whole bytes a pixel, so 10 and 12
        // bits give the same size.
        per_frame = bitModeBits(bit_mode) == 8 ? pixels + 500 : 2 * pixels + 500;
        break;
    case DUZ_PACKED: {
        // Loaded once, so that the null test and the call use the same pointer even if another is
        // installed in between.
        const PackedBytesEstimator estimate = packedEstimator.load();
        return estimate ? estimate(frame_count, width, height, bit_mode) : 0;
    }
    default:
        return 0;
    }
    return uint64_t(frame_count) * per_frame;
}

SpaceCheck checkAvailSpace(const QString& destination, uint32_t frame_count, STREAM_TYPE stream_type,
    uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc)
{
    SpaceCheck check;
    check.available = availableBytes(QDir::toNativeSeparators(destination));
    // Zero stands for an unreadable volume as well as one with nothing left, which is why the text
    // names both.
    if (check.available == 0) {
        check.result = SpaceCheck::UnknownSpace;
        check.message = QStringLiteral("Unable to determine the amount of space available.<p>Check to make sure your "
                                       "destination still exists and there is sufficient space on the drive.");
        KX_LOG_ERROR() << Q_FUNC_INFO << "dest_path:" << destination << "Err:" << check.message;
        return check;
    }
    if (stream_type == CAP_PARTITION) {
        if (!space_calc) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "The space_calc parameter is nullptr?! Can't be for CAP file!";
            check.result = SpaceCheck::MissingCapFigure;
            return check;
        }
        check.required = *space_calc;
    } else {
        check.required = estimateSaveBytes(frame_count, stream_type, width, height, bit_mode, mono);
        if (space_calc)
            *space_calc = check.required;
    }
    // A type without an estimate has required 0 and passes here on a volume with free bytes.
    if (check.available >= check.required)
        return check;
    check.result = SpaceCheck::NotEnoughSpace;
    check.message = QStringLiteral("Not enough free space on device required:%1 free:%2")
                        .arg(check.required)
                        .arg(check.available);
    KX_LOG_ERROR() << Q_FUNC_INFO << check.message;
    return check;
}

bool fileSystemName(const QString& path, QByteArray& fs_name)
{
    fs_name.clear();
    if (path.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Can't get root information from path!";
        return false;
    }
    QStorageInfo info(QDir::cleanPath(path));
    if (!info.isValid()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "path not well formed!" << path;
        return false;
    }
    fs_name = info.fileSystemType();
    return !fs_name.isEmpty();
}

bool isFatFileSystemName(const QByteArray& fs_name)
{
    const QByteArray name = fs_name.toLower();
    return name == "vfat" || name == "msdos" || name == "fat12" || name == "fat16" || name == "fat32"
        || name.contains("ms-dos");
}

bool fsSupportsLargeFiles(const QString& path)
{
    QByteArray name;
    if (!fileSystemName(path, name)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to determine the filesystem name.";
        return false;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << name.toLower();
    return !isFatFileSystemName(name);
}

bool entryExists(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

int openForWriting(QFile& file, QIODevice::OpenMode mode, QString* error)
{
    // O_NOFOLLOW makes open fail with ELOOP when the last path element is a link; O_CLOEXEC keeps
    // the descriptor out of programs started later.
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (mode & QIODevice::Truncate)
        flags |= O_TRUNC;
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), flags, 0666);
    if (fd < 0) {
        // Taken at once, because building the strings below may change errno.
        const int code = errno;
        if (error)
            *error = code == ELOOP ? QStringLiteral("%1 is a link, which is not followed").arg(file.fileName())
                                   : QString::fromLocal8Bit(std::strerror(code));
        return code;
    }
    // With AutoCloseHandle the QFile owns the descriptor from here on; when it does not take it,
    // the descriptor is closed by hand.
    if (!file.open(fd, QIODevice::WriteOnly | (mode & QIODevice::Unbuffered), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = KX_LOG::errorName(file.error());
        return EIO;
    }
    return 0;
}

bool writeAll(QFileDevice& file, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.write(data + done, size - done);
        // Zero counts as failure too, or a device that takes nothing would keep the loop running
        // forever.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool isDiskFull(const QFileDevice& file)
{
    // Qt reports a write's ENOSPC, and only that, as a resource error.
    return file.error() == QFileDevice::ResourceError;
}

QString diskFullText(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QStorageInfo volume(folder);
    QString disk = volume.isValid() ? volume.rootPath() : folder;
    const QString device = volume.isValid() ? QString::fromLocal8Bit(volume.device()) : QString();
    if (!device.isEmpty() && device != disk)
        disk += QStringLiteral(" (%1)").arg(device);
    // The two-argument arg fills both places in one pass, so a percent sign in the disk's name is
    // not taken for a placeholder.
    return QCoreApplication::translate("KxSaver", "The disk %1 is full: %2 could not be written.").arg(disk, file);
}

}  // namespace KX_SAVER
