#pragma once

#include "kx_message.h"

#include <condition_variable>
#include <mutex>

namespace TVK_THREAD {

// A message whose sender blocks until it has been handled. It always ends at its sender: the
// handler's forward, once the route is used up, releases the blocked send. The sender owns the
// message (often on its stack) and reads the results after send returns.
class SyncMessage : public Message {
public:
    SyncMessage() = default;
    ~SyncMessage() override;

    // Runs on the handling thread: posts to the next hop, or releases the sender when the route is
    // used up. Throws LogicError "Sync fault" when the message is not in flight.
    void forward() override;

    // Releases a waiting sender with status MSG_STATUS_FAILED; the message was not handled.
    void reject(MsgThread* refusing_thread) override;

    // Posts the message to target and blocks until it has been forwarded with an empty route (or
    // refused by a halted target). Throws LogicError "Sync fault" when the message is already in flight.
    virtual void send(MsgThread* target);

private:
    bool in_flight_ = false;
    std::mutex lock_;
    std::condition_variable released_;
};

} // namespace TVK_THREAD
