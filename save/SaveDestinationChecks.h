#pragma once

// The checks of a save destination on the PC: free space, the estimated size of a save, the
// destination's file-system name and whether it holds files of 4 GiB or more. GUI-free: the main
// window shows the operator what check_avail_space refuses.

#include "KxSaverTypes.h"

#include <QByteArray>
#include <QFileDevice>
#include <QFile>
#include <QString>

#include <cstdint>

namespace KX_SAVER {

// Bytes available to this user on the volume of path; 0 when that cannot be determined (a path
// that does not exist among them).
uint64_t availableBytes(const QString& path);

// Bits a pixel is stored in for the camera's bit mode: 8 (0, 1, 2, 16..20), 10 (3, 32..35), else 12.
uint32_t bitModeBits(uint32_t bit_mode);

// The estimate of a DUZ Packed save: frames x the packing library's frame size; 0 without the
// library. The save engine installs it (the checks do not load the library themselves).
using PackedBytesEstimator = uint64_t (*)(uint32_t frames, uint32_t width, uint32_t height, uint32_t bit_mode);
void setPackedBytesEstimator(PackedBytesEstimator estimator);

// The estimated bytes of a save to the PC; 0 for the types that are not estimated (JPG Stack,
// AVI, MP4, CAP Stack, and DUZ Packed without an installed estimator). CAP (Partition) is the
// caller's own figure and not estimated here.
uint64_t estimateSaveBytes(uint32_t frame_count, STREAM_TYPE stream_type, uint32_t width, uint32_t height,
    uint32_t bit_mode, bool mono);

struct SpaceCheck {
    enum Result { Ok, UnknownSpace, NotEnoughSpace, MissingCapFigure };
    Result result = Ok;
    uint64_t required = 0;
    uint64_t available = 0;
    QString message; // the operator's text for UnknownSpace and NotEnoughSpace
};

// The space check of a save: space_calc is in for CAP (Partition) (must not be null there) and
// receives the estimate for every other type when not null.
SpaceCheck checkAvailSpace(const QString& destination, uint32_t frame_count, STREAM_TYPE stream_type,
    uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc);

// The file-system type of the volume of path (for example "ext4", "vfat"); fs_name is cleared
// first; false when the path cannot be resolved to a mounted volume.
bool fileSystemName(const QString& path, QByteArray& fs_name);
// FAT family: exactly "vfat", "msdos", "fat12", "fat16", "fat32" (any case), or a name holding
// "ms-dos". "fat", "exfat" and every other name hold large files.
bool isFatFileSystemName(const QByteArray& fs_name);
// False for the FAT family and when the file system cannot be determined.
bool fsSupportsLargeFiles(const QString& path);

// True when path names a directory entry of any kind, a link included even where it points
// nowhere (QFileInfo::exists follows a link and calls a dangling one free).
bool entryExists(const QString& path);

// Opens file for writing (WriteOnly, with Truncate and Unbuffered as mode asks) without following
// a link at its name: a link there is refused. A file made here takes the default mode (0666
// less the umask). 0 when open, else the system's error number, with its reason in *error.
int openForWriting(QFile& file, QIODevice::OpenMode mode, QString* error);

// Writes all size bytes to the open file. A short write is followed by another for the rest, so
// that a failure leaves the system's cause in the file's error (a full disk: ResourceError);
// true when every byte was written.
bool writeAll(QFileDevice& file, const char* data, qint64 size);

// True when the file's last write failed because its disk is full.
bool isDiskFull(const QFileDevice& file);

// The operator's text for a file that could not be written because its disk is full, naming the
// disk (its mount point and device) and the file: "The disk /media/usb (/dev/sdb1) is full: ...".
QString diskFullText(const QString& file);

}  // namespace KX_SAVER
