#pragma once

// Caps the process's address space at its present size plus a headroom while the object lives, so
// that an allocation sized by damaged input fails at once instead of taking gigabytes and minutes:
// plain builds get std::bad_alloc (check with EXPECT_NO_THROW), sanitizer builds an out-of-memory
// report that ends the test program. It catches reserved-but-untouched buffers too, which a peak-RSS
// check does not. The cap holds for every thread of the process: keep the guarded calls short.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace selvane_test {

class AddressSpaceCeiling {
public:
    static constexpr uint64_t DEFAULT_HEADROOM = uint64_t(512) << 20;

    explicit AddressSpaceCeiling(uint64_t headroom = DEFAULT_HEADROOM)
    {
        if (::getrlimit(RLIMIT_AS, &saved_) != 0)
            return;
        const uint64_t present = presentBytes();
        if (present == 0)
            return;
        rlimit cap = saved_;
        cap.rlim_cur = std::min<uint64_t>(present + headroom, saved_.rlim_max);
        active_ = ::setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCeiling()
    {
        if (active_)
            ::setrlimit(RLIMIT_AS, &saved_);
    }
    AddressSpaceCeiling(const AddressSpaceCeiling&) = delete;
    AddressSpaceCeiling& operator=(const AddressSpaceCeiling&) = delete;

    bool active() const { return active_; }

    // The process's mapped bytes now (the first field of /proc/self/statm, in pages); 0 when unknown.
    static uint64_t presentBytes()
    {
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        if (statm == nullptr)
            return 0;
        unsigned long long pages = 0;
        const bool read = std::fscanf(statm, "%llu", &pages) == 1;
        std::fclose(statm);
        return read ? uint64_t(pages) * uint64_t(::sysconf(_SC_PAGESIZE)) : 0;
    }

private:
    rlimit saved_ {};
    bool active_ = false;
};

} // namespace selvane_test
