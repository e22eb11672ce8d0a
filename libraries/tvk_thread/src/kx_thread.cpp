/*
 * Wraps one std::thread and gives its body interruptible sleeps and two events. By default start
 * leads through start_thread to run. stop sets a flag and wakes sleepers through sleep_condition_;
 * the events have their own locks and conditions, so a wait already blocked on one ends by a
 * signal or its time limit, not by stop.
 */
#include "kx_thread.h"

#include "fmt_to_string.h"
#include "kx_log_sink.h"

#include <chrono>
#include <limits>

namespace TVK_THREAD {

namespace {

    uint32_t clamp_to_milliseconds(long long milliseconds)
    {
        if (milliseconds <= 0)
            return 0;
        // Capped, not wrapped: 5,000,000 seconds are 5,000,000,000 ms, above the uint32_t maximum
        // of 4,294,967,295, so that maximum is used.
        if (milliseconds > std::numeric_limits<uint32_t>::max())
            return std::numeric_limits<uint32_t>::max();
        return static_cast<uint32_t>(milliseconds);
    }

} // namespace

Thread::Thread(bool detach)
    : detach_(detach)
{
}

Thread::~Thread() = default;

void Thread::join()
{
    if (thread_ && thread_->joinable())
        thread_->join();
}

void Thread::start(void (*thread_function)(void*))
{
    // Cleared before the thread exists; clearing it later could erase a stop request made right
    // after the launch.
    stop_flag_.store(false);
    auto* function = thread_function ? thread_function : &start_thread;
    thread_ = std::make_unique<std::thread>(function, static_cast<void*>(this));
    if (detach_) {
        log_stamped(__FILE__, __LINE__, fmtToString("%s: detaching and cleaningup the thread", "start"));
        thread_->detach();
        // With the handle gone, join has nothing to wait for; the object must still outlive the
        // running thread, which uses it.
        thread_.reset();
    }
}

void Thread::stop()
{
    {
        // Set under the sleep lock, so that a sleeper between its check and its wait cannot miss it.
        const std::lock_guard guard(sleep_lock_);
        stop_flag_.store(true);
    }
    sleep_condition_.notify_all();
}

int Thread::sleep(const timespec& duration)
{
    // Fractions of a millisecond are cut off: 1 s and 2,900,000 ns give 1002 ms, and 900,000 ns
    // alone give 0.
    const long long milliseconds
        = static_cast<long long>(duration.tv_sec) * 1000 + static_cast<long long>(duration.tv_nsec) / 1000000;
    return sleep_ms(clamp_to_milliseconds(milliseconds));
}

int Thread::sleep(uint32_t seconds)
{
    return sleep_ms(clamp_to_milliseconds(static_cast<long long>(seconds) * 1000));
}

int Thread::sleep_ms(uint32_t milliseconds)
{
    std::unique_lock guard(sleep_lock_);
    if (stop_flag_.load())
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    const bool stopped = sleep_condition_.wait_until(guard, deadline, [this] { return stop_flag_.load(); });
    return stopped ? 0 : TIME_ELAPSED;
}

int Thread::wait_event1(uint32_t milliseconds)
{
    return wait_event(event1_, milliseconds);
}

int Thread::wait_event2(uint32_t milliseconds)
{
    return wait_event(event2_, milliseconds);
}

void Thread::signal_event1()
{
    signal_event(event1_);
}

void Thread::signal_event2()
{
    signal_event(event2_);
}

int Thread::wait_event(Event& event, uint32_t milliseconds)
{
    std::unique_lock guard(event.lock);
    if (stop_flag_.load())
        return 0;
    // Comparing counts tells a signal from a spurious wake-up and needs no reset: when the count
    // goes from 4 to 5, the waiters that noted 4 can all return.
    const uint64_t signals_before = event.signal_count;
    const auto signalled = [&event, signals_before] { return event.signal_count != signals_before; };
    if (milliseconds == 0) {
        event.condition.wait(guard, signalled);
        return 0;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return event.condition.wait_until(guard, deadline, signalled) ? 0 : TIME_ELAPSED;
}

void Thread::signal_event(Event& event)
{
    {
        const std::lock_guard guard(event.lock);
        ++event.signal_count;
    }
    event.condition.notify_all();
}

void start_thread(void* thread)
{
    if (thread == nullptr) {
        write_log_line(3, fmtToString("%s: NULL thread pointer passed!", "start_thread"));
        return;
    }
    // The pointer must have been a Thread* when it became void*, as it is in Thread::start.
    static_cast<Thread*>(thread)->run();
}

} // namespace TVK_THREAD
