#pragma once

#include "kx_thread.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>

namespace TVK_THREAD {

class Message;

// A thread with a first-in first-out message queue. Messages are handled one at a time on the
// worker thread, in the order of posting, until a HALT message has been handled; after HALT is
// accepted the thread refuses further messages. The queue does not own the messages.
//
// A subclass's messageHandle finishes every message it is given (HALT included) by setting its
// status (MSG_STATUS_DONE or MSG_STATUS_FAILED) and calling its forward.
class MsgThread : public Thread {
public:
    MsgThread();
    ~MsgThread() override = 0;

    // Starts thread_function, or, when it is null, run behind the go gate (wait_until_go).
    void start(void (*thread_function)(void*) = nullptr) override;
    // The message loop; runs on the worker thread and returns once HALT and everything queued
    // before it are handled.
    void run() override;

    // Queues a message; any thread may call it. A halted thread refuses the message instead: it is
    // marked failed and returned through Message::reject (back to its owner, or a blocked sender of a
    // SyncMessage is released), and "Message received after HALT" is logged.
    virtual void post(Message* message);
    virtual bool halted() const;
    // Handles one message on the worker thread; called for every message not owned by this thread.
    virtual void messageHandle(Message* message) = 0;
    // A message that came back to this thread as its owner: deleted.
    virtual void handle_reply(Message* message);
    // The name of a message id; subclasses name their own ids and fall back to this.
    virtual std::string message_id_name(uint32_t id) const;
    // Blocks until the go flag is set.
    virtual void wait_until_go();
    // Sets the go flag and wakes one waiter; any thread may call it.
    virtual void set_go();

    // The oldest queued message; null after timeout_ms (0 or less: no limit), at once when the queue
    // is empty and the thread halted, or when taking the queue failed. Runs on the worker thread.
    Message* wait_for_message(int timeout_ms);

protected:
    // Closes the go gate; a subclass calls it before start to hold its thread until set_go.
    void clear_go();

private:
    static void gate(void* thread);
    static void report_unhandled(std::exception_ptr error);
    bool finished() const;

    std::mutex go_lock_;
    std::condition_variable go_condition_;
    bool go_ = true;

    std::deque<Message*> queue_;
    mutable std::mutex queue_lock_;
    std::condition_variable queue_condition_;
    bool halted_ = false;
};

} // namespace TVK_THREAD
