#include "KxFirstTouch.h"

#include "MemPoolLog.h"

#include <sys/mman.h>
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

} // namespace

#if defined(__GNUC__)
__attribute__((no_sanitize_thread)) // a byte read and thrown away beside a writer is no race that matters
#endif
void ReadEveryPage(const void* bytes, uint64_t length)
{
    static const uint64_t page = static_cast<uint64_t>(::sysconf(_SC_PAGESIZE));
    if (!bytes || length == 0)
        return;
    const auto start = reinterpret_cast<uintptr_t>(bytes);
    const volatile uint8_t* at = reinterpret_cast<const volatile uint8_t*>(start);
    const volatile uint8_t* const end = at + length;
    // the first page may start before bytes; each further one at its page boundary
    for (; at < end; at = reinterpret_cast<const volatile uint8_t*>((reinterpret_cast<uintptr_t>(at) | (page - 1)) + 1))
        (void)*at;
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
