#pragma once

// Read-only access to files that may come from anywhere: only regular files are opened (a FIFO,
// a folder or a device is refused without being read), and the caller learns the size before
// reading anything.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace METADATA {

class RegularFile {
public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens path for reading when it names a regular file (a symbolic link to one is followed).
    // On failure error() says why and isMissing() tells a missing file from a refused one.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool isMissing() const { return missing_; }
    const QString& error() const { return error_; }

    // Size when opened.
    int64_t size() const { return size_; }
    // Hands the open descriptor to the caller (who closes it); -1 when none is open.
    int takeDescriptor();
    // Reads up to length bytes at offset; the bytes read, or -1 on a read error.
    int64_t readAt(void* data, int64_t length, int64_t offset);

private:
    int fd_ = -1;
    int64_t size_ = 0;
    bool missing_ = false;
    QString error_;
};

// Limits of what is read from such files.
inline constexpr int64_t kMaxTextBytes = int64_t(1) << 20;   // a metadata text file
inline constexpr uint32_t kMaxFrames = uint32_t(1) << 25;     // records, XML frames, event bytes

// Reads a whole regular file of at most maxBytes bytes. A missing file gives false without a
// line; a refused file (not a regular file, too large, unreadable) gives false and a warning
// that names the file and the reason, after the signature `who`.
bool readWholeRegularFile(const QString& path, int64_t maxBytes, QByteArray& out, const char* who);

}  // namespace METADATA
