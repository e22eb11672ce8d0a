#pragma once

// Writing one still image: the header the facade built, then the frame's bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace TVK_VIDEO {

// Writes header and pixels at the start of an open file and cuts the file to their length. The file
// is given its full size before the bytes go in: a file grown by one append after another is
// several times slower on some file systems (tmpfs among them). Returns 0, or the error number of
// the call that failed.
int WriteStillImage(int fd, const std::vector<uint8_t>& header, const uint8_t* pixels, size_t size);

} // namespace TVK_VIDEO
