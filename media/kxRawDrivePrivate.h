#pragma once

// The open device of a raw-drive reader: a disk-image file or a whole-disk block device, read
// only. Positions count in 512-byte sectors, the on-media file system's unit, whatever sector size
// the device reports.

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace KX_RAW_DRIVE {

// Test seam: every read of the device at `path` that covers byte `offset` fails as a bad sector
// would (EIO), on whichever thread and reader. Off while the path is empty.
void setReadFailure(const QString& path, uint64_t offset);
void clearReadFailure();

class kxRawDrivePrivate : public QObject {
    Q_OBJECT
public:
    static constexpr uint32_t SECTOR_BYTES = 512;

    explicit kxRawDrivePrivate(QObject* parent = nullptr);
    ~kxRawDrivePrivate() override;

    // The /sys/block disks, or only the images of SELVANE_RAW_DRIVES when it is set.
    static QStringList all_physical_drives();

    bool open_device(const QString& path);
    // The device's size and reported sector size.
    bool query_device_info();
    // count sectors of 512 bytes from sector lba; true only when every byte arrived.
    bool read_sectors(uint64_t lba, uint8_t* data_ptr, uint32_t count);
    // length bytes from a byte offset; true only when every byte arrived.
    bool read_data(uint64_t offset, uint8_t* data_ptr, uint64_t length);
    void close_device();

    bool is_open() const { return device_handle >= 0; }
    uint64_t device_bytes() const { return size_bytes; }
    // What the device reports; informative only, never used for addressing.
    uint32_t reported_sector_size() const { return sector_size; }

private:
    QString device_path;
    int device_handle = -1;
    uint64_t size_bytes = 0;
    uint32_t sector_size = 0;
};

} // namespace KX_RAW_DRIVE
