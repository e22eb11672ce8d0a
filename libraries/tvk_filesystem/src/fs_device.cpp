/*
 * Opens regular files and whole block devices, moves exact byte ranges at absolute offsets, and
 * lists the drives present. A descriptor from openRead or openWrite goes to the transfer and size
 * calls and ends in closeFd, or in syncClose when the data must be flushed and failures reported.
 * Failures come back as -1 or false, with an errno value in error. One process-wide Seam counts
 * the transfers and lets a test fail a chosen one or override the sector size.
 */
#include "fs_device.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace TVK_FILESYSTEM::device {

namespace {

// A whole disk has no "partition" attribute under /sys/dev/block/MAJ:MIN.
bool isWholeDisk(dev_t rdev)
{
    // Device 8:1 gives /sys/dev/block/8:1/partition; if that exists, the device is a partition and
    // is turned down.
    const std::string attr = "/sys/dev/block/" + std::to_string(major(rdev)) + ":"
        + std::to_string(minor(rdev)) + "/partition";
    return ::access(attr.c_str(), F_OK) != 0;
}

int openChecked(const std::string& path, int flags, int& error)
{
    // Checking the type before opening avoids opening a FIFO or character device, where open
    // itself can block or have effects. stat follows symlinks, so a link is judged by its target.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno;
        return -1;
    }
    const bool block = S_ISBLK(info.st_mode);
    if (!S_ISREG(info.st_mode) && !(block && isWholeDisk(info.st_rdev))) {
        error = ENODEV;
        return -1;
    }
    // On Linux, O_EXCL without O_CREAT makes opening a block device fail with EBUSY while the
    // system uses it, for example when mounted. Read-only opens skip this, so a mounted disk stays
    // readable.
    if (block && (flags & O_ACCMODE) != O_RDONLY)
        flags |= O_EXCL;
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // The path may have changed between stat and open: check what was opened.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_mode != info.st_mode || opened.st_rdev != info.st_rdev
        || opened.st_ino != info.st_ino) {
        ::close(fd);
        error = ENODEV;
        return -1;
    }
    error = 0;
    return fd;
}

bool rangeOk(uint64_t offset, uint64_t length)
{
    // Subtracting avoids the wrap that offset + length could suffer, and the first test keeps the
    // subtraction from wrapping. Offset INT64_MAX with length 1 fails, since 1 > 0.
    return offset <= uint64_t(INT64_MAX) && length <= uint64_t(INT64_MAX) - offset;
}

// A transfer that cannot start: no descriptor or buffer, a range past INT64_MAX, or the test seam's
// chosen failure (the n-th transfer).
bool refused(int fd, const void* buffer, uint64_t offset, uint64_t length, uint64_t n, uint64_t fail_at, int& error)
{
    // n starts at 1, so a fail_at of 0 means no planned failure.
    if (fd < 0 || buffer == nullptr)
        error = EBADF;
    else if (!rangeOk(offset, length))
        error = EOVERFLOW;
    else if (fail_at != 0 && n == fail_at)
        error = EIO;
    else
        return false;
    return true;
}

// Moves exactly length bytes at offset with a pread or pwrite; a call that moves nothing ends the
// transfer with ended_error.
template <typename Byte, typename Call>
bool transferAll(Byte* bytes, uint64_t offset, uint64_t length, int ended_error, int& error, Call call)
{
    uint64_t done = 0;
    while (done < length) {
        // Linux moves slightly under 2 GiB per call at most, so larger requests are split: 2.5 GiB
        // takes at least three calls.
        const uint64_t chunk = std::min<uint64_t>(length - done, 1u << 30);
        const ssize_t moved = call(bytes + done, chunk, off_t(offset + done));
        if (moved < 0) {
            // An interrupted call moved nothing, so the same range is tried again.
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (moved == 0) {
            error = ended_error;
            return false;
        }
        // A call may move less than asked; the next one resumes right after the bytes already
        // moved.
        done += uint64_t(moved);
    }
    error = 0;
    return true;
}

} // namespace

void Seam::reset()
{
    reads = 0;
    writes = 0;
    fail_read_at = 0;
    short_read_at = 0;
    fail_write_at = 0;
    reported_sector_size = 0;
}

Seam& seam()
{
    static Seam instance;
    return instance;
}

int openRead(const std::string& path, int& error) { return openChecked(path, O_RDONLY, error); }

int openWrite(const std::string& path, int& error) { return openChecked(path, O_WRONLY, error); }

bool readAt(int fd, uint64_t offset, void* buffer, uint64_t length, int& error)
{
    // Counted before the checks, so a refused read also uses up a number.
    const uint64_t n = ++seam().reads;
    if (refused(fd, buffer, offset, length, n, seam().fail_read_at, error))
        return false;
    // A 512-byte request really reads 511 bytes into the buffer and then fails below with EIO. The
    // length test stops zero from wrapping.
    if (seam().short_read_at != 0 && n == seam().short_read_at && length > 0)
        length -= 1;  // the device ends one byte early
    auto* out = static_cast<uint8_t*>(buffer);
    if (!transferAll(out, offset, length, EIO, error,
                     [fd](uint8_t* at, size_t count, off_t position) { return ::pread(fd, at, count, position); }))
        return false;
    if (seam().short_read_at != 0 && n == seam().short_read_at) {
        error = EIO;
        return false;
    }
    error = 0;
    return true;
}

bool writeAt(int fd, uint64_t offset, const void* buffer, uint64_t length, int& error)
{
    const uint64_t n = ++seam().writes;
    if (refused(fd, buffer, offset, length, n, seam().fail_write_at, error))
        return false;
    const auto* in = static_cast<const uint8_t*>(buffer);
    return transferAll(in, offset, length, ENOSPC, error, [fd](const uint8_t* at, size_t count, off_t position) {
        return ::pwrite(fd, at, count, position);
    });
}

bool syncClose(int fd, int& error)
{
    error = 0;
    if (fd < 0) {
        error = EBADF;
        return false;
    }
    // Flushing reports write-back errors that pwrite could not. The descriptor is closed even if
    // this fails, and the first error is the one kept.
    if (::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0;
}

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

bool sizeOf(int fd, uint64_t& bytes, int& error)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    // st_size does not give a block device's capacity, so the kernel is asked for it in bytes.
    if (S_ISBLK(info.st_mode)) {
        uint64_t size = 0;
        if (::ioctl(fd, BLKGETSIZE64, &size) != 0) {
            error = errno;
            return false;
        }
        bytes = size;
    } else {
        bytes = uint64_t(info.st_size);
    }
    error = 0;
    return true;
}

bool reportedSectorSize(int fd, uint32_t& bytes, int& error)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    bytes = 512;
    if (S_ISBLK(info.st_mode)) {
        // BLKSSZGET stores an int, so the result is converted afterwards.
        int size = 0;
        if (::ioctl(fd, BLKSSZGET, &size) != 0) {
            error = errno;
            return false;
        }
        bytes = uint32_t(size);
    }
    // The override applies last, to files and devices alike, but the queries above must still
    // succeed.
    if (seam().reported_sector_size != 0)
        bytes = seam().reported_sector_size;
    error = 0;
    return true;
}

std::vector<std::string> allPhysicalDrives()
{
    std::vector<std::string> drives;
    // When set, this variable replaces the scan entirely, even if it names no drives.
    const char* images = std::getenv("SELVANE_RAW_DRIVES");
    if (images == nullptr) {
        if (DIR* dir = ::opendir("/sys/block")) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
                // Searching from index 4 skips the leading n: nvme0n1 matches at index 5, while
                // the controller name nvme0 does not.
                const bool nvme = starts("nvme") && name.find('n', 4) != std::string::npos;
                if (starts("sd") || starts("vd") || nvme || starts("mmcblk") || starts("loop"))
                    names.push_back(name);
            }
            ::closedir(dir);
            // readdir promises no order. Sorting is by bytes, so sdaa comes before sdb.
            std::sort(names.begin(), names.end());
            for (const auto& name : names)
                drives.push_back("/dev/" + name);
        }
        return drives;
    }
    std::string list = images;
    size_t start = 0;
    // For "a.img::b.img", start goes 0, 6, 7: the empty item at 6 is dropped, and the last item
    // ends the loop because no colon follows.
    while (start <= list.size()) {
        const size_t end = list.find(':', start);
        const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!item.empty())
            drives.push_back(item);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return drives;
}

} // namespace TVK_FILESYSTEM::device
