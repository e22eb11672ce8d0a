/*
 * Runs a worker loop over a locked queue: post appends, wait_for_message takes from the front, and
 * run hands a message to handle_reply when this thread owns it, or to messageHandle otherwise.
 * Accepting HALT closes the queue to later posts, and the loop ends once the queue has drained. A
 * separate go gate, open by default, can hold a started worker before its loop.
 */
#include "kx_msg_thread.h"

#include "fmt_to_string.h"
#include "kx_exception.h"
#include "kx_log_sink.h"
#include "kx_message.h"

#include <chrono>

namespace TVK_THREAD {

MsgThread::MsgThread()
    : Thread(false)
{
}

MsgThread::~MsgThread() = default;

void MsgThread::start(void (*thread_function)(void*))
{
    // Thread::start would turn null into start_thread, which calls run directly and skips the
    // gate, so gate is substituted here.
    Thread::start(thread_function ? thread_function : &MsgThread::gate);
}

void MsgThread::gate(void* thread)
{
    if (thread == nullptr) {
        write_log_line(3, fmtToString("%s: NULL thread pointer passed!", "gate"));
        return;
    }
    // Thread::start passes a Thread* as void*, so the cast must go back through Thread* before it
    // reaches the derived type.
    auto* message_thread = static_cast<MsgThread*>(static_cast<Thread*>(thread));
    message_thread->wait_until_go();
    message_thread->run();
}

void MsgThread::post(Message* message)
{
    if (message == nullptr) {
        write_log_line(3, fmtToString("%s: NULL message passed!", "post"));
        return;
    }
    {
        const std::lock_guard guard(queue_lock_);
        if (!halted_) {
            // Flag and push share one lock, so HALT is the last message queued: later posts see
            // halted_ and are refused.
            if (message->id == HALT)
                halted_ = true;
            const bool was_empty = queue_.empty();
            queue_.push_back(message);
            // The worker drains the whole queue before it waits again, so one wake-up is enough.
            if (was_empty)
                queue_condition_.notify_one();
            return;
        }
    }
    // Refused outside the queue lock: returning the message takes its owner's queue lock or the
    // message's own lock, and must not nest inside ours.
    write_log_line(7, "Message received after HALT");
    message->reject(this);
}

bool MsgThread::halted() const
{
    const std::lock_guard guard(queue_lock_);
    return halted_;
}

void MsgThread::handle_reply(Message* message)
{
    // With this default, a message that has an owner must come from new.
    if (message != nullptr && message->owner == this)
        delete message;
}

std::string MsgThread::message_id_name(uint32_t id) const
{
    switch (id) {
    case NOP:
        return "TVK_THREAD::NOP";
    case HALT:
        return "TVK_THREAD::HALT";
    case DUMP:
        return "TVK_THREAD::DUMP";
    default:
        return "unknown";
    }
}

void MsgThread::wait_until_go()
{
    std::unique_lock guard(go_lock_);
    go_condition_.wait(guard, [this] { return go_; });
}

void MsgThread::set_go()
{
    {
        const std::lock_guard guard(go_lock_);
        go_ = true;
    }
    go_condition_.notify_one();
}

void MsgThread::clear_go()
{
    const std::lock_guard guard(go_lock_);
    go_ = false;
}

Message* MsgThread::wait_for_message(int timeout_ms)
{
    try {
        std::unique_lock guard(queue_lock_);
        // Fixed once, so that spurious wake-ups do not extend the total wait; unused when
        // timeout_ms is 0 or less.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (queue_.empty()) {
            if (halted_)
                return nullptr;
            if (timeout_ms <= 0) {
                queue_condition_.wait(guard);
            } else if (queue_condition_.wait_until(guard, deadline) == std::cv_status::timeout) {
                // A message may arrive just as the time runs out; it is then returned, not left
                // behind.
                if (queue_.empty())
                    return nullptr;
            }
        }
        Message* message = queue_.front();
        queue_.pop_front();
        return message;
    } catch (...) {
        report_unhandled(std::current_exception());
        return nullptr;
    }
}

void MsgThread::run()
{
    do {
        Message* message = wait_for_message(0);
        if (message == nullptr) {
            write_log_line(7, "Unexpected nullptr from wait_for_message");
            // In a do-while, continue goes to the finished check, so a null from a halted, empty
            // queue ends the loop.
            continue;
        }
        // An exception leaving the handler would end the process from the thread's root; it is
        // reported and the loop goes on with the next message.
        try {
            if (message->owner == this)
                handle_reply(message);
            else
                messageHandle(message);
        } catch (...) {
            report_unhandled(std::current_exception());
        }
    } while (!finished());
}

bool MsgThread::finished() const
{
    const std::lock_guard guard(queue_lock_);
    // Both conditions are needed: with DUMP and HALT queued, halted_ is already true while DUMP is
    // handled, but HALT still has to run.
    return halted_ && queue_.empty();
}

void MsgThread::report_unhandled(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (Exception& exception) {
        exception << "\n  Unhandled Tervik exception reached root of MsgThread";
        write_log_line(3, fmtToString("\n  %s", exception.text()));
    } catch (const std::exception& exception) {
        write_log_line(
            3, fmtToString("%s\n  Unhandled C++ exception reached root of MsgThread", exception.what()));
    } catch (...) {
        write_log_line(3, "Unhandled exception of unknown type reached root of MsgThread");
    }
}

} // namespace TVK_THREAD
