#include "UdpDrain.h"

#include "KxFirstTouch.h"

#include <poll.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace KX_STREAM {

namespace {

// Datagrams taken from the socket in one system call.
constexpr std::size_t kDrainBatch = 32;
// a read that finds this many datagrams waiting marks a fast stream; it keeps looking this long
constexpr int kFastBacklog = 8;
constexpr std::chrono::microseconds kFastSpin { 200 };

inline void drain_spin_pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Ring bytes made resident at a time between two looks at the socket (tens of microseconds; about
// 1.3 ms under shadow paging, where each page's first access traps, see ReadEveryPage).
constexpr std::size_t kResidentStep = 512 * 1024;

}  // namespace

UdpDrain::UdpDrain(int fd, std::size_t slot_count, std::size_t slot_bytes, std::function<void()> wake)
    : fd_(fd)
    , slots_(std::max<std::size_t>(slot_count, 1))
    , slot_bytes_(slot_bytes)
    , wake_(std::move(wake))
    , bytes_(new char[slots_ * slot_bytes_]) // not value-initialised: the drain thread brings the pages in
    // zeroed, and so resident from the start (half a MiB for 4096 slots)
    , lengths_(new std::size_t[slots_]())
    , senders_(new sockaddr_storage[slots_]())
    , stop_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), "stream drain");
}

UdpDrain::~UdpDrain()
{
    stop();
    if (stop_fd_ >= 0)
        ::close(stop_fd_);
}

void UdpDrain::stop()
{
    {
        std::lock_guard lock(room_mutex_);
        quit_.store(true, std::memory_order_relaxed);
    }
    room_.notify_all();
    if (stop_fd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stop_fd_, &one, sizeof one);
    }
    if (thread_.joinable())
        thread_.join();
}

std::size_t UdpDrain::pending() const
{
    return static_cast<std::size_t>(written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed));
}

bool UdpDrain::front(Datagram& datagram) const
{
    const uint64_t at = read_.load(std::memory_order_relaxed);
    if (written_.load(std::memory_order_acquire) == at)
        return false;
    const std::size_t slot = static_cast<std::size_t>(at % slots_);
    datagram.data = bytes_.get() + slot * slot_bytes_;
    datagram.length = lengths_[slot];
    datagram.sender = &senders_[slot];
    return true;
}

void UdpDrain::pop()
{
    read_.fetch_add(1, std::memory_order_seq_cst);
    if (full_waiting_.load(std::memory_order_seq_cst)) {
        std::lock_guard lock(room_mutex_);
        room_.notify_one();
    }
}

bool UdpDrain::arm()
{
    armed_.store(true, std::memory_order_seq_cst);
    if (written_.load(std::memory_order_seq_cst) == read_.load(std::memory_order_relaxed))
        return true;
    // Datagrams came meanwhile: taken back unless the drain thread has already used it to wake.
    return !armed_.exchange(false, std::memory_order_seq_cst);
}

int UdpDrain::take_error()
{
    return error_.exchange(0, std::memory_order_relaxed);
}

bool UdpDrain::make_resident_step()
{
    const std::size_t total = slots_ * slot_bytes_;
    if (resident_bytes_ >= total)
        return false;
    const std::size_t from = resident_bytes_;
    const std::size_t to = std::min(total, from + kResidentStep);
    resident_bytes_ = to;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes_.get());
    // Whole pages around the range, also under datagrams written or being read: the kernel changes
    // no byte, it only brings the pages in.
    const std::uintptr_t first_page = (start + from) & ~(page - 1);
    if (::madvise(reinterpret_cast<void*>(first_page), start + to - first_page, MADV_POPULATE_WRITE) == 0) {
        // only the ring's own bytes: the page around its start may hold other objects
        KX_MEMPOOL::ReadEveryPage(bytes_.get() + from, to - from);
        return true;
    }
    // Older kernels: one write a page, only beyond the first round's writes (the consumer may be
    // reading anything before them).
    const uint64_t written = written_.load(std::memory_order_relaxed);
    if (written >= slots_)
        return true;
    for (std::uintptr_t at = start + std::max<std::size_t>(from, static_cast<std::size_t>(written) * slot_bytes_); at < start + to;
         at = (at | (page - 1)) + 1)
        *reinterpret_cast<volatile char*>(at) = 0;
    return true;
}

void UdpDrain::run()
{
    mmsghdr messages[kDrainBatch];
    iovec vectors[kDrainBatch];
    pollfd waits[2] = { { fd_, POLLIN, 0 }, { stop_fd_, POLLIN, 0 } };
    // A fast stream (reads that find a backlog) keeps the thread looking at its socket for a short
    // while before it sleeps: a thread that sleeps between datagrams is woken onto whatever processor
    // the sender's side ran on, and may wait there for it.
    using SpinClock = std::chrono::steady_clock;
    bool fast = false;
    SpinClock::time_point spin_until {};
    for (;;) {
        const uint64_t at = written_.load(std::memory_order_relaxed);
        std::size_t room = slots_ - static_cast<std::size_t>(at - read_.load(std::memory_order_seq_cst));
        if (room == 0) {
            // The consumer is behind by the whole ring: the socket's buffer holds the rest.
            full_waits_.fetch_add(1, std::memory_order_relaxed);
            std::unique_lock lock(room_mutex_);
            full_waiting_.store(true, std::memory_order_seq_cst);
            room_.wait(lock, [&] { return quit_.load(std::memory_order_relaxed) || read_.load(std::memory_order_seq_cst) != at - slots_; });
            full_waiting_.store(false, std::memory_order_seq_cst);
            if (quit_.load(std::memory_order_relaxed))
                return;
            continue;
        }
        if (quit_.load(std::memory_order_relaxed))
            return;
        const std::size_t wanted = std::min(room, kDrainBatch);
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::size_t slot = static_cast<std::size_t>((at + i) % slots_);
            vectors[i] = { bytes_.get() + slot * slot_bytes_, slot_bytes_ };
            messages[i] = {};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
            messages[i].msg_hdr.msg_name = &senders_[slot];
            messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_storage);
        }
        const int got = ::recvmmsg(fd_, messages, static_cast<unsigned>(wanted), MSG_DONTWAIT, nullptr);
        if (got > 0) {
            for (int i = 0; i < got; ++i) {
                const std::size_t slot = static_cast<std::size_t>((at + static_cast<uint64_t>(i)) % slots_);
                lengths_[slot] = std::min<std::size_t>(messages[i].msg_len, slot_bytes_);
                if (messages[i].msg_hdr.msg_namelen == 0)
                    senders_[slot].ss_family = AF_UNSPEC;
            }
            written_.store(at + static_cast<uint64_t>(got), std::memory_order_seq_cst);
            if (got >= kFastBacklog)
                fast = true;
            if (fast)
                spin_until = SpinClock::now() + kFastSpin;
            const std::size_t held = slots_ - room + static_cast<std::size_t>(got);
            if (held > peak_pending_.load(std::memory_order_relaxed))
                peak_pending_.store(held, std::memory_order_relaxed);
            if (armed_.exchange(false, std::memory_order_seq_cst))
                wake_();
            continue;
        }
        const int system_error = got < 0 ? errno : EAGAIN;
        if (system_error == EINTR)
            continue;
        if (system_error != EAGAIN && system_error != EWOULDBLOCK) {
            error_.store(system_error, std::memory_order_relaxed);
            if (armed_.exchange(false, std::memory_order_seq_cst))
                wake_();
            // not again at once: a socket in error would keep this thread spinning
            pollfd stop_only = waits[1];
            (void)::poll(&stop_only, 1, 10);
            if (stop_only.revents != 0 || quit_.load(std::memory_order_relaxed))
                return;
            continue;
        }
        // The socket is empty: the time goes into the ring's next pages before waiting.
        if (make_resident_step())
            continue;
        if (fast) {
            if (SpinClock::now() < spin_until) {
                drain_spin_pause();
                continue;
            }
            fast = false;
        }
        waits[0].revents = 0;
        waits[1].revents = 0;
        // without its eventfd the thread looks at quit_ now and then
        if (::poll(waits, 2, stop_fd_ >= 0 ? -1 : 100) < 0 && errno != EINTR)
            return;
        if (waits[1].revents != 0 || quit_.load(std::memory_order_relaxed))
            return;
    }
}

}  // namespace KX_STREAM
