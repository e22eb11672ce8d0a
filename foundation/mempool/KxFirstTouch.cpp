#include "KxFirstTouch.h"

#include "MemPoolLog.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace KX_MEMPOOL {

namespace {

#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14
#endif

    constexpr uint64_t STEP_BYTES = 2 * 1024 * 1024;
    // Background work: the program's own start-up and the cameras' threads come first.
    constexpr int WORKER_NICENESS = 10;
    constexpr int RETRIES = 8;

    constexpr const char* SIGNATURE = "[KxFirstTouch]";

    // From start, then from each page boundary up to end.
    uintptr_t NextPage(uintptr_t at, uint64_t page)
    {
        return (at | static_cast<uintptr_t>(page - 1)) + 1;
    }

#if defined(__GNUC__)
    __attribute__((no_sanitize_thread)) // a byte read and thrown away beside a writer is no race that matters
#endif
    void UserReadsEveryPage(uintptr_t start, uintptr_t end, uint64_t page)
    {
        for (uintptr_t at = start; at < end; at = NextPage(at, page))
            (void)*reinterpret_cast<const volatile uint8_t*>(at);
    }

    // The kernel copies one byte of each page, through the process's own addresses, into a pipe
    // and back out: its accesses to user memory trap on their own under shadow paging.
    void KernelReadsEveryPage(uintptr_t start, uintptr_t end, uint64_t page)
    {
        int pipe_ends[2];
        if (::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        constexpr int BATCH = 1024; // within IOV_MAX and a pipe's 64 KiB
        iovec pieces[BATCH];
        uint8_t sink[BATCH];
        for (uintptr_t at = start; at < end;) {
            int count = 0;
            for (; count < BATCH && at < end; ++count, at = NextPage(at, page))
                pieces[count] = iovec { reinterpret_cast<void*>(at), 1 };
            // the system call itself: a sanitizer's writev would count the kernel's reads as this
            // thread's own, beside writers it is not ordered with
            const auto written = static_cast<ssize_t>(::syscall(SYS_writev, pipe_ends[1], pieces, count));
            if (written <= 0 || ::read(pipe_ends[0], sink, static_cast<size_t>(written)) != written)
                break;
        }
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
    }

} // namespace

void ReadEveryPage(const void* bytes, uint64_t length)
{
    static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    if (!bytes || length == 0)
        return;
    const auto start = reinterpret_cast<uintptr_t>(bytes);
    UserReadsEveryPage(start, start + length, page);
    KernelReadsEveryPage(start, start + length, page);
}

KxFirstTouch::KxFirstTouch(const std::vector<Range>& ranges, unsigned threads)
{
    rangeCount = ranges.size();
    stepsLeft = std::make_unique<std::atomic<uint32_t>[]>(rangeCount);
    for (size_t index = 0; index < rangeCount; ++index) {
        const Range& range = ranges[index];
        uint32_t count = 0;
        for (uint64_t offset = 0; offset < range.length; offset += STEP_BYTES, ++count)
            steps.push_back(Step { Range { range.bytes + offset, std::min(STEP_BYTES, range.length - offset) }, index });
        stepsLeft[index].store(count, std::memory_order_relaxed);
    }
    std::lock_guard lock(mutex);
    if (steps.empty()) {
        state = State::Done;
        return;
    }
    for (unsigned i = 0; i < std::max(threads, 1u); ++i) {
        // counted before the thread exists, so that its start orders the count before the worker's
        // own use of it, whatever the lock (held here) already guarantees
        workersLeft += 1;
        try {
            workers.emplace_back(&KxFirstTouch::Work, this);
        } catch (const std::system_error&) {
            workersLeft -= 1;
            break; // fewer workers; none at all leaves the pages to their first use
        }
    }
    if (workers.empty())
        state = State::Stopped;
}

KxFirstTouch::~KxFirstTouch()
{
    Stop();
}

void KxFirstTouch::Stop()
{
    {
        std::lock_guard lock(mutex);
        stopRequested = true;
    }
    for (std::thread& worker : workers) {
        if (worker.joinable())
            worker.join();
    }
}

KxFirstTouch::State KxFirstTouch::WaitUntilEnded(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex);
    ended.wait_for(lock, timeout, [this] { return state != State::Running; });
    return state;
}

KxFirstTouch::State KxFirstTouch::GetState() const
{
    std::lock_guard lock(mutex);
    return state;
}

bool KxFirstTouch::RangeDone(size_t rangeIndex) const
{
    return rangeIndex < rangeCount && stepsLeft[rangeIndex].load(std::memory_order_acquire) == 0;
}

bool KxFirstTouch::NextStep(Step& step)
{
    std::lock_guard lock(mutex);
    if (stopRequested || nextStep >= steps.size())
        return false;
    step = steps[nextStep++];
    return true;
}

void KxFirstTouch::Finish(State reason)
{
    std::lock_guard lock(mutex);
    stopRequested = true;
    if (state == State::Running)
        state = reason;
}

void KxFirstTouch::Work()
{
    // Only this thread's priority changes (Linux keeps a nice value per thread).
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), WORKER_NICENESS);
    Step step;
    while (NextStep(step)) {
        int result = -1;
        int error = 0;
        for (int attempt = 0; attempt < RETRIES; ++attempt) {
            result = ::madvise(step.range.bytes, step.range.length, MADV_POPULATE_WRITE);
            error = errno;
            if (result == 0 || (error != EINTR && error != EAGAIN))
                break;
        }
        if (result == 0) {
            ReadEveryPage(step.range.bytes, step.range.length);
            stepsLeft[step.rangeIndex].fetch_sub(1, std::memory_order_acq_rel);
            continue;
        }
        if (error == EINVAL) {
            KX_LOG_DEBUG() << SIGNATURE
                           << "The kernel cannot fault memory in ahead; pages come in on first use.";
            Finish(State::Unsupported);
        } else {
            KX_LOG_WARN() << SIGNATURE << detail::Marker() << "Faulting in the image pool's memory failed:"
                          << QString::fromStdString(
                                 std::error_code(error, std::generic_category()).message());
            Finish(State::Failed);
        }
        break;
    }
    std::lock_guard lock(mutex);
    workersLeft -= 1;
    if (workersLeft == 0) {
        if (state == State::Running)
            state = nextStep >= steps.size() ? State::Done : State::Stopped;
        ended.notify_all();
    }
}

} // namespace KX_MEMPOOL
