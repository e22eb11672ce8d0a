/*
 * Moves a message along its route from the back: with hops {A, B} it visits B, then A, then its
 * owner.
 */
#include "kx_message.h"

#include "kx_logic_error.h"
#include "kx_msg_thread.h"

namespace TVK_THREAD {

Message::~Message() = default;

void Message::forward()
{
    if (route.empty() || status == MSG_STATUS_FAILED) {
        if (owner == nullptr)
            throw_logic_error(__FILE__, __LINE__, "forward() with empty route and nullptr owner");
        owner->post(this);
        return;
    }
    // Popped before the post, since the receiver may handle or delete the message at once.
    MsgThread* next_hop = route.back();
    route.pop_back();
    next_hop->post(this);
}

void Message::reject(MsgThread* refusing_thread)
{
    status = MSG_STATUS_FAILED;
    if (owner != nullptr && owner != refusing_thread)
        forward();
}

} // namespace TVK_THREAD
