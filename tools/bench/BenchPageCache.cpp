/*
 * Brings memory into one of two known states before a timed write. prepare first flushes dirty
 * pages; for Cold it then sleeps, while for Warm it fills and unlinks a scratch file in the target
 * folder, which frees pages the timed writer can take up again. It has to run directly before that
 * write, since warm memory goes cold within seconds.
 */
#include "BenchPageCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace bench_page_cache {

namespace {

constexpr uint64_t kPiece = 20ull << 20;
// Memory freed three seconds earlier was measured as handed back on every try; five leaves room.
constexpr auto kHandBackWait = std::chrono::seconds(5);

bool write_scratch(const QString& folder, uint64_t bytes)
{
    static const std::vector<char> piece(kPiece, '\x5a');
    const std::string path = folder.toStdString() + "/bench_page_cache_scratch.bin";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    // A short write only moves done forward and the loop goes on; 0 or -1 ends it, with the file
    // still closed and unlinked.
    for (uint64_t done = 0; ok && done < bytes;) {
        const size_t n = size_t(std::min<uint64_t>(kPiece, bytes - done));
        const ssize_t written = ::write(fd, piece.data(), n);
        ok = written > 0;
        done += ok ? uint64_t(written) : 0;
    }
    ::close(fd);
    ::unlink(path.c_str());
    return ok;
}

}  // namespace

bool prepare(const QString& folder, uint64_t bytes, Memory memory)
{
    ::sync();
    if (memory == Memory::Cold) {
        std::this_thread::sleep_for(kHandBackWait);
        return true;
    }
    return write_scratch(folder, bytes);
}

const char* name(Memory memory)
{
    return memory == Memory::Warm ? "warm" : "cold";
}

}  // namespace bench_page_cache
