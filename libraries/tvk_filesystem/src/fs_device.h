#pragma once

// Raw access to a camera medium: a disk-image file or a whole-disk block device. Shared by the
// file-system worker and the raw-drive reader. Nothing here logs; callers report failures with the
// error number given back.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace TVK_FILESYSTEM::device {

// Opens a regular file or a whole-disk block device read-only (O_RDONLY|O_CLOEXEC). -1 on failure
// with error set (ENODEV for anything else: a directory, a partition, a character device).
int openRead(const std::string& path, int& error);
// Opens for writing (O_WRONLY|O_CLOEXEC; O_EXCL on block devices, so a mounted disk is refused).
int openWrite(const std::string& path, int& error);
// Reads exactly length bytes at offset (pread loop); false with error set on failure, a short read
// (EIO when the device simply ended), or an offset + length beyond INT64_MAX (EOVERFLOW).
bool readAt(int fd, uint64_t offset, void* buffer, uint64_t length, int& error);
// Writes exactly length bytes at offset (pwrite loop).
bool writeAt(int fd, uint64_t offset, const void* buffer, uint64_t length, int& error);
// fsync, then close; both checked. The descriptor is closed in every case.
bool syncClose(int fd, int& error);
// Closes a read descriptor (result not needed).
void closeFd(int fd);
// Size in bytes: fstat for files, BLKGETSIZE64 for block devices.
bool sizeOf(int fd, uint64_t& bytes, int& error);
// Logical sector size reported by the device (512 for image files).
bool reportedSectorSize(int fd, uint32_t& bytes, int& error);
// The disks of /sys/block (sd*, vd*, nvme*n*, mmcblk*, loop*) as /dev paths, then the images listed
// colon-separated in SELVANE_RAW_DRIVES. When that variable is set, only its images.
std::vector<std::string> allPhysicalDrives();

// Test seam: counts reads and fails or cuts chosen transfers. Zero values mean "off"; the counts
// are 1-based over every readAt / writeAt since the seam was last reset.
struct Seam {
    std::atomic<uint64_t> reads { 0 };
    std::atomic<uint64_t> writes { 0 };
    std::atomic<uint64_t> fail_read_at { 0 };
    std::atomic<uint64_t> short_read_at { 0 };
    std::atomic<uint64_t> fail_write_at { 0 };
    std::atomic<uint32_t> reported_sector_size { 0 };
    void reset();
};
Seam& seam();

} // namespace TVK_FILESYSTEM::device
