#include "kx_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>

using namespace TVK_THREAD;
using namespace std::chrono_literals;

namespace {

// A thread whose body is given by the test.
class BodyThread : public Thread {
public:
    explicit BodyThread(std::function<void(BodyThread&)> body, bool detach = false)
        : Thread(detach)
        , body_(std::move(body))
    {
    }
    ~BodyThread() override { join(); }
    void run() override { body_(*this); }

private:
    std::function<void(BodyThread&)> body_;
};

TEST(ThreadSleep, ReturnsElapsedWhenTheWholeTimePassed)
{
    BodyThread thread([](BodyThread&) {});
    EXPECT_EQ(thread.sleep_ms(0), TIME_ELAPSED);
    EXPECT_EQ(thread.sleep_ms(5), TIME_ELAPSED);
    EXPECT_EQ(thread.sleep(timespec { 0, 3'000'000 }), TIME_ELAPSED);
    EXPECT_EQ(thread.sleep(0u), TIME_ELAPSED);
}

TEST(ThreadSleep, ReturnsAtOnceWhileStopIsRequested)
{
    BodyThread thread([](BodyThread&) {});
    thread.stop();
    EXPECT_TRUE(thread.stop_requested());
    EXPECT_EQ(thread.sleep_ms(10'000), 0);
    EXPECT_EQ(thread.sleep(600u), 0);
    EXPECT_EQ(thread.wait_event1(0), 0);
    EXPECT_EQ(thread.wait_event2(10'000), 0);
}

TEST(ThreadSleep, StopInterruptsALongSleepOnTheThread)
{
    std::atomic<bool> about_to_sleep { false };
    std::promise<int> result;
    BodyThread thread([&](BodyThread& self) {
        about_to_sleep = true;
        result.set_value(self.sleep_ms(10'000));
    });
    thread.start();
    while (!about_to_sleep)
        std::this_thread::yield();
    thread.stop();
    // Whether stop came before or during the sleep, the sleep ends early with 0.
    EXPECT_EQ(result.get_future().get(), 0);
    thread.join();
}

TEST(ThreadSleep, StartClearsAnEarlierStopRequest)
{
    std::promise<int> result;
    BodyThread thread([&](BodyThread& self) { result.set_value(self.sleep_ms(1)); });
    thread.stop();
    thread.start();
    EXPECT_EQ(result.get_future().get(), TIME_ELAPSED);
    EXPECT_FALSE(thread.stop_requested());
}

struct EventCase {
    const char* name;
    int (Thread::*wait)(uint32_t);
    void (Thread::*signal)();
};

void PrintTo(const EventCase& row, std::ostream* out)
{
    *out << row.name;
}

class ThreadEvent : public ::testing::TestWithParam<EventCase> { };

TEST_P(ThreadEvent, TimesOutWithoutASignal)
{
    BodyThread thread([](BodyThread&) {});
    EXPECT_EQ((thread.*GetParam().wait)(20), TIME_ELAPSED);
}

TEST_P(ThreadEvent, UnlimitedWaitReturnsOnlyAfterASignal)
{
    const EventCase event = GetParam();
    std::promise<int> result;
    auto waited = result.get_future();
    BodyThread thread([&](BodyThread& self) { result.set_value((self.*event.wait)(0)); });
    thread.start();

    EXPECT_EQ(waited.wait_for(20ms), std::future_status::timeout);
    // A signal reaches only a waiter that is already waiting, so signal until it has arrived.
    do
        (thread.*event.signal)();
    while (waited.wait_for(1ms) == std::future_status::timeout);
    EXPECT_EQ(waited.get(), 0);
}

TEST_P(ThreadEvent, SignalEndsALimitedWaitWithZero)
{
    const EventCase event = GetParam();
    std::promise<int> result;
    auto waited = result.get_future();
    BodyThread thread([&](BodyThread& self) { result.set_value((self.*event.wait)(60'000)); });
    thread.start();
    do
        (thread.*event.signal)();
    while (waited.wait_for(1ms) == std::future_status::timeout);
    EXPECT_EQ(waited.get(), 0);
}

INSTANTIATE_TEST_SUITE_P(Events, ThreadEvent,
    ::testing::Values(EventCase { "event1", &Thread::wait_event1, &Thread::signal_event1 },
        EventCase { "event2", &Thread::wait_event2, &Thread::signal_event2 }),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST(ThreadStart, CallsTheGivenFunctionWithTheThread)
{
    static std::atomic<void*> received { nullptr };
    received = nullptr;
    BodyThread thread([](BodyThread&) {});
    thread.start([](void* argument) { received = argument; });
    thread.join();
    EXPECT_EQ(received.load(), static_cast<void*>(static_cast<Thread*>(&thread)));
}

TEST(ThreadStart, DetachedThreadRunsAndJoinDoesNothing)
{
    // Static: a detached thread may still be returning from run after the test's last line.
    static std::mutex lock;
    static std::condition_variable ran_changed;
    static int runs = 0;
    static BodyThread thread(
        [](BodyThread&) {
            const std::lock_guard guard(lock);
            ++runs;
            ran_changed.notify_all();
        },
        true);
    int runs_before = 0;
    {
        const std::lock_guard guard(lock);
        runs_before = runs;
    }
    ::testing::internal::CaptureStdout();
    thread.start();
    const std::string output = ::testing::internal::GetCapturedStdout();
    thread.join();
    {
        std::unique_lock guard(lock);
        ran_changed.wait(guard, [&] { return runs > runs_before; });
    }
    EXPECT_NE(output.find("start: detaching and cleaningup the thread\n"), std::string::npos) << output;
}

TEST(ThreadStart, NullArgumentToStartThreadIsReported)
{
    ::testing::internal::CaptureStdout();
    start_thread(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "start_thread: NULL thread pointer passed!\n");
}

} // namespace
