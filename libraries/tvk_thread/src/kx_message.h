#pragma once

#include <cstdint>
#include <deque>

namespace TVK_THREAD {

class MsgThread;

// Base message ids; ids above DUMP belong to the message threads' subclasses.
inline constexpr uint32_t NOP = 0;
inline constexpr uint32_t HALT = 1;
inline constexpr uint32_t DUMP = 2;

// Values of Message::status, set by the handler.
inline constexpr uint32_t MSG_STATUS_DONE = 1;
inline constexpr uint32_t MSG_STATUS_FAILED = 2;

// The unit of work posted to a message thread. The creator sets the id, the owner the message
// returns to and the route of threads it visits first (the hop added last is visited first).
// The runtime never deletes a message, except the owner's MsgThread::handle_reply.
class Message {
public:
    Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message();

    // Passes the message on: to the next hop of the route, or back to the owner when the route is
    // used up or the message failed (status MSG_STATUS_FAILED). Throws LogicError when it must go
    // back but has no owner.
    virtual void forward();

    // Called by a halted thread that refuses the message: marks it failed and sends it back to its
    // owner, unless the owner is the refusing thread itself or there is none.
    virtual void reject(MsgThread* refusing_thread);

    uint32_t id = NOP;
    uint32_t status = 0;
    MsgThread* owner = nullptr;
    std::deque<MsgThread*> route;
};

} // namespace TVK_THREAD
