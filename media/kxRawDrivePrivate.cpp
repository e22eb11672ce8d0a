/*
 * Holds the handle of one opened device and reads from it by byte offset; sector reads are turned
 * into byte reads, so both kinds pass the same checks in read_data. open_device comes first, then
 * query_device_info for the size, and close_device resets both. A failure point shared by the
 * whole process can make reads that cover one chosen byte of one path fail with an I/O error.
 */
#include "kxRawDrivePrivate.h"

#include "Logger.h"
#include "fs_device.h"

#include <QMutex>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace KX_RAW_DRIVE {

namespace device = TVK_FILESYSTEM::device;

namespace {

// armed lets reads skip the mutex while no failure is set; path and offset are used only under
// lock.
struct DriveReadFailure {
    std::atomic<bool> armed {false};
    QMutex lock;
    QString path;
    uint64_t offset = 0;
};

DriveReadFailure& driveReadFailure()
{
    static DriveReadFailure failure;
    return failure;
}

bool driveReadRefused(const QString& path, uint64_t offset, uint64_t length)
{
    DriveReadFailure& f = driveReadFailure();
    if (!f.armed.load(std::memory_order_acquire))
        return false;
    QMutexLocker guard(&f.lock);
    // True when the failing byte lies in the half-open range that starts at offset. With the byte
    // at 1000, a read of 512 bytes at 512 is refused and one at 1024 is not. Subtracting avoids an
    // overflow of offset + length.
    return !f.path.isEmpty() && f.path == path && f.offset >= offset && f.offset - offset < length;
}

} // namespace

void setReadFailure(const QString& path, uint64_t offset)
{
    DriveReadFailure& f = driveReadFailure();
    QMutexLocker guard(&f.lock);
    f.path = path;
    f.offset = offset;
    // Stored last with release order, which pairs with the acquire load in driveReadRefused. An
    // empty path disarms the failure.
    f.armed.store(!path.isEmpty(), std::memory_order_release);
}

void clearReadFailure() { setReadFailure(QString(), 0); }

kxRawDrivePrivate::kxRawDrivePrivate(QObject* parent)
    : QObject(parent)
{
}

kxRawDrivePrivate::~kxRawDrivePrivate() { close_device(); }

QStringList kxRawDrivePrivate::all_physical_drives()
{
    QStringList drives;
    for (const auto& path : device::allPhysicalDrives())
        drives << QString::fromStdString(path);
    return drives;
}

bool kxRawDrivePrivate::open_device(const QString& path)
{
    if (is_open()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Device handle is valid!?";
        // Without this the old handle would be overwritten below and never closed.
        close_device();
    }
    int error = 0;
    device_handle = device::openRead(path.toStdString(), error);
    if (device_handle >= 0) {
        device_path = path;
        return true;
    }
    // No access and no medium in the reader are expected: no line.
    if (error != EACCES && error != EPERM && error != ENOMEDIUM)
        KX_LOG_ERROR() << Q_FUNC_INFO << QStringLiteral("Unable to open %1. Error %2: %3").arg(path).arg(error).arg(
            QString::fromLocal8Bit(std::strerror(error)));
    return false;
}

bool kxRawDrivePrivate::query_device_info()
{
    if (!is_open()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Device handle is invalid!";
        return false;
    }
    int error = 0;
    uint32_t reported = 0;
    if (!device::sizeOf(device_handle, size_bytes, error) || !device::reportedSectorSize(device_handle, reported, error)) {
        if (error != ENOMEDIUM)
            KX_LOG_DEBUG() << Q_FUNC_INFO
                           << QStringLiteral("Unable to query device. Error %1: %2").arg(error).arg(
                                  QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    // read_sectors counts in SECTOR_BYTES, not in this reported size.
    sector_size = reported;
    return true;
}

bool kxRawDrivePrivate::read_sectors(uint64_t lba, uint8_t* data_ptr, uint32_t count)
{
    // Keeps the product below from overflowing and the start offset within a signed 64-bit value.
    if (lba > (uint64_t(INT64_MAX) / SECTOR_BYTES)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "LBA out of range:" << lba;
        return false;
    }
    return read_data(lba * SECTOR_BYTES, data_ptr, uint64_t(count) * SECTOR_BYTES);
}

bool kxRawDrivePrivate::read_data(uint64_t offset, uint8_t* data_ptr, uint64_t length)
{
    if (!is_open()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Device handle is invalid!";
        return false;
    }
    if (data_ptr == nullptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "data_ptr is nullptr!";
        return false;
    }
    int error = 0;
    const bool refused = driveReadRefused(device_path, offset, length);
    // A refused read never reaches the device, but is logged and returned like a real I/O error.
    if (refused)
        error = EIO;
    if (refused || !device::readAt(device_handle, offset, data_ptr, length, error)) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Read of %1 bytes at %2 failed. Error %3: %4")
                              .arg(length)
                              .arg(offset)
                              .arg(error)
                              .arg(QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    return true;
}

// A repeated call does no harm to the handle: it finds -1 and closes nothing.
void kxRawDrivePrivate::close_device()
{
    if (device_handle >= 0)
        device::closeFd(device_handle);
    device_handle = -1;
    device_path.clear();
    size_bytes = 0;
    sector_size = 0;
}

} // namespace KX_RAW_DRIVE

#include "moc_kxRawDrivePrivate.cpp"
