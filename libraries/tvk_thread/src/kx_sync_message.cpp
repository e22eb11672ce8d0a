#include "kx_sync_message.h"

#include "kx_logic_error.h"
#include "kx_msg_thread.h"

namespace TVK_THREAD {

SyncMessage::~SyncMessage() = default;

void SyncMessage::send(MsgThread* target)
{
    {
        const std::lock_guard guard(lock_);
        if (in_flight_)
            throw_logic_error(__FILE__, __LINE__, "Sync fault");
        in_flight_ = true;
    }
    // Posted without holding the message's lock: a halted target refuses the message on this very
    // thread and releases it through reject, which takes that lock.
    target->post(this);

    std::unique_lock guard(lock_);
    released_.wait(guard, [this] { return !in_flight_; });
}

void SyncMessage::forward()
{
    MsgThread* next_hop = nullptr;
    {
        const std::lock_guard guard(lock_);
        if (!in_flight_)
            throw_logic_error(__FILE__, __LINE__, "Sync fault");
        if (route.empty()) {
            in_flight_ = false;
            // Notified under the lock: the sender may destroy the message as soon as it can take it.
            released_.notify_one();
            return;
        }
        next_hop = route.back();
        route.pop_back();
    }
    next_hop->post(this);
}

void SyncMessage::reject(MsgThread* /*refusing_thread*/)
{
    const std::lock_guard guard(lock_);
    status = MSG_STATUS_FAILED;
    if (in_flight_) {
        in_flight_ = false;
        released_.notify_one();
    }
}

} // namespace TVK_THREAD
