#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

namespace TVK_THREAD {

// Result of the sleeps and event waits when the whole time passed without a stop request or signal.
inline constexpr int TIME_ELAPSED = 137;

// The base of the static libraries' own operating-system threads. A subclass gives run; its owner
// starts it once, asks it to end with stop (run polls stop_requested, and sleeps return early) and
// joins it before destroying it. Destroying or restarting a thread that is still joinable ends the
// process, as std::thread does.
class Thread {
public:
    explicit Thread(bool detach);
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread() = 0;

    // Joins the thread when one is held and joinable.
    virtual void join();
    // Clears the stop request and starts thread_function(this), or run through start_thread when
    // thread_function is null. A thread made with detach set is detached at once.
    virtual void start(void (*thread_function)(void*) = nullptr);
    // Asks the thread to end: sets the stop request and wakes its sleeps. Any thread may call it.
    virtual void stop();

    // Sleeps for the time given; 0 at once while a stop request is set or when stop interrupts the
    // sleep, TIME_ELAPSED when the whole time passed.
    virtual int sleep(const timespec& duration);
    virtual int sleep(uint32_t seconds);
    virtual int sleep_ms(uint32_t milliseconds);

    // Waits for the next signal of the event: 0 when signalled (or at once while a stop request is
    // set), TIME_ELAPSED when milliseconds passed first; 0 milliseconds waits without a limit.
    // A signal given while nobody waits is not kept.
    virtual int wait_event1(uint32_t milliseconds);
    virtual int wait_event2(uint32_t milliseconds);
    // Wakes every waiter of the event. Any thread may call them.
    virtual void signal_event1();
    virtual void signal_event2();

    // The thread body; runs on the new thread.
    virtual void run() = 0;

    bool stop_requested() const { return stop_flag_.load(); }

private:
    struct Event {
        std::mutex lock;
        std::condition_variable condition;
        uint64_t signal_count = 0;
    };
    int wait_event(Event& event, uint32_t milliseconds);
    static void signal_event(Event& event);

    std::atomic<bool> stop_flag_ { false };
    std::unique_ptr<std::thread> thread_;
    std::mutex sleep_lock_;
    std::condition_variable sleep_condition_;
    Event event1_;
    Event event2_;
    const bool detach_;
};

// The default thread function: calls run of the given Thread.
void start_thread(void* thread);

} // namespace TVK_THREAD
