/*
 * Implements the recording test thread: the loop enters messageHandle, which counts, waits while
 * held, records the id, then throws or forwards. One mutex guards the count, hold flag and ids,
 * and one condition variable signals changes in both directions.
 */
#include "RecordingThread.h"

#include "kx_logic_error.h"
#include "kx_sync_message.h"

#include <stdexcept>

namespace tvk_thread_test {

using namespace TVK_THREAD;

RecordingThread::RecordingThread(Gate gate)
{
    if (gate == Gate::Closed)
        clear_go();
}

RecordingThread::~RecordingThread()
{
    // Done here, while the members that messageHandle uses still exist.
    halt_and_join();
}

void RecordingThread::start(void (*thread_function)(void*))
{
    started_ = true;
    MsgThread::start(thread_function);
}

void RecordingThread::messageHandle(Message* message)
{
    {
        std::unique_lock guard(lock_);
        ++entered_;
        // Wakes wait_until_entered before this thread itself waits, so a test can see a held
        // message.
        changed_.notify_all();
        changed_.wait(guard, [this] { return !held_; });
        handled_.push_back(message->id);
    }
    if (message->id == THROW_LOGIC_ERROR)
        throw_logic_error(__FILE__, __LINE__, "handler refused the message");
    if (message->id == THROW_STD_EXCEPTION)
        throw std::runtime_error("handler failed");

    // Set before forward, after which the message may already be deleted by its owner or gone with
    // its sender's stack.
    message->status = MSG_STATUS_DONE;
    const bool returns = message->owner != nullptr || !message->route.empty()
        || dynamic_cast<SyncMessage*>(message) != nullptr;
    if (returns)
        message->forward();
}

void RecordingThread::hold()
{
    const std::lock_guard guard(lock_);
    held_ = true;
}

void RecordingThread::release()
{
    {
        const std::lock_guard guard(lock_);
        held_ = false;
    }
    changed_.notify_all();
}

void RecordingThread::wait_until_entered(std::size_t count)
{
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this, count] { return entered_ >= count; });
}

std::vector<uint32_t> RecordingThread::handled_ids() const
{
    const std::lock_guard guard(lock_);
    return handled_;
}

void RecordingThread::halt_and_join()
{
    if (!started_)
        return;
    // A held handler or closed gate would leave the HALT unhandled and block send for good.
    release();
    set_go();
    if (!halted()) {
        SyncMessage halt;
        halt.id = HALT;
        halt.send(this);
    }
    join();
}

InertThread::~InertThread() = default;

void InertThread::messageHandle(Message*) { }

} // namespace tvk_thread_test
