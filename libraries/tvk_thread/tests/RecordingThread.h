#pragma once

#include "kx_message.h"
#include "kx_msg_thread.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace tvk_thread_test {

// A message thread for tests. It records the ids it handles, marks them done and forwards them
// (a plain message with neither owner nor route is only recorded). Id THROW_LOGIC_ERROR and
// THROW_STD_EXCEPTION make the handler throw. While held, the handler waits before each message.
class RecordingThread : public TVK_THREAD::MsgThread {
public:
    static constexpr uint32_t THROW_LOGIC_ERROR = 90;
    static constexpr uint32_t THROW_STD_EXCEPTION = 91;

    enum class Gate { Open, Closed };
    explicit RecordingThread(Gate gate = Gate::Open);
    ~RecordingThread() override;

    void start(void (*thread_function)(void*) = nullptr) override;
    void messageHandle(TVK_THREAD::Message* message) override;

    // Makes the handler wait before each message until release.
    void hold();
    void release();
    // Blocks until the handler has entered (and, while held, waits in) message number count.
    void wait_until_entered(std::size_t count);

    std::vector<uint32_t> handled_ids() const;
    // Sends a synchronous HALT when the started thread has not halted yet, then joins it.
    void halt_and_join();

private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    std::size_t entered_ = 0;
    std::vector<uint32_t> handled_;
    bool started_ = false;
};

// A message thread that is never started: tests post to it and take its queue with
// wait_for_message from their own thread.
class InertThread : public TVK_THREAD::MsgThread {
public:
    ~InertThread() override;
    void messageHandle(TVK_THREAD::Message* message) override;
};

} // namespace tvk_thread_test
