/*
 * Sizes the file for header and pixels together, then writes both at explicit offsets, so the
 * descriptor's own file position is neither used nor moved.
 */
#include "kx_image_file.h"

#include <cerrno>

#include <sys/types.h>
#include <unistd.h>

namespace TVK_VIDEO {

namespace {

int WriteAll(int fd, const uint8_t* data, size_t size, off_t offset)
{
    // pwrite may write less than asked, so the loop advances by what was written.
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // Without this exit, a write that makes no progress would loop forever.
        if (written == 0)
            return EIO;
        data += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
    return 0;
}

} // namespace

int WriteStillImage(int fd, const std::vector<uint8_t>& header, const uint8_t* pixels, size_t size)
{
    const off_t total = static_cast<off_t>(header.size() + size);
    if (::ftruncate(fd, total) != 0)
        return errno;
    if (const int error = WriteAll(fd, header.data(), header.size(), 0))
        return error;
    return size == 0 ? 0 : WriteAll(fd, pixels, size, static_cast<off_t>(header.size()));
}

} // namespace TVK_VIDEO
