#pragma once

// The hub's bookkeeping of register writes, per camera: the queue of writes not yet handed to the
// camera's control socket, the acknowledge status of the last write of each register or memory
// address until the writer collects it, and the access-denied retry of the write in progress.
//
// Plain data, no sockets, no timers, no lock: the hub owns one and serialises every call (GUI
// thread). The retry state is kept per camera, so that a refusal from one camera never takes over
// the pending retry of another.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

namespace KX_COMM {

struct WRITE_ENTRY {
    uint32_t reg = 0;
    uint32_t value = 0;
    uint16_t ticket = 0; // the id its writer was given; 0 none
};

class KxWriteQueue {
public:
    // A write refused with GEV_STATUS_ACCESS_DENIED is sent again at most this many times.
    static constexpr int max_retries = 4;
    // Delay between a refusal and its retry.
    static constexpr int retry_delay_ms = 50;
    // What take_status returns when no status is stored.
    static constexpr uint32_t no_status = 0xFFFFFFFF;

    // The write that waits for its delayed retry.
    struct Retry {
        uint32_t reg = 0;
        uint32_t value = 0;
        bool bracket = false;
        int count = 0;  // refusals so far of the write in progress
        // The key of the control socket the refused write went through (the camera's own, or the
        // broadcast socket's); its retry goes the same way, and its writer hears of it by that key.
        uint32_t via = 0;
        uint16_t ticket = 0; // the write's ticket (WRITE_ENTRY)
    };

    // Appends a write to the camera's queue. True when the queue grew from empty to one entry (the
    // caller then schedules the hand-over).
    bool append(uint32_t ip, uint32_t reg, uint32_t value, uint16_t ticket = 0);
    // True while the camera has queued writes.
    bool has_queue(uint32_t ip) const { return queues_.count(ip) != 0; }
    int queued(uint32_t ip) const;
    // Takes the camera's oldest write; the camera's queue disappears with its last write.
    std::optional<WRITE_ENTRY> take_next(uint32_t ip);
    // Drops the camera's queued writes.
    void discard(uint32_t ip) { queues_.erase(ip); }

    // Stores the acknowledge status of a write; it replaces any status of the same address.
    void store_status(uint32_t ip, uint32_t addr, uint32_t status);
    // Returns and forgets the stored status of addr; no_status when none is stored.
    uint32_t take_status(uint32_t ip, uint32_t addr);

    // The camera's write in progress is over (handed over anew, completed, timed out or given
    // up): its refusal count starts again at 0 and no retry waits.
    void reset_retry(uint32_t ip) { retries_.erase(ip); }
    // The camera refused its write in progress with access denied. Returns true (and keeps the
    // write for its retry) while the write may be retried; false on the refusal after the last
    // retry, which completes the write. via: the key of the socket the write went through.
    bool note_refusal(uint32_t ip, uint32_t reg, uint32_t value, bool bracket, uint32_t via, uint16_t ticket = 0);
    // True from a retried refusal until reset_retry: the camera's later writes wait.
    bool retrying(uint32_t ip) const { return retries_.count(ip) != 0; }
    // The refusal count of the camera's write in progress.
    int refusals(uint32_t ip) const;
    // The write waiting for its retry, or nothing. The camera stays retrying.
    std::optional<Retry> take_retry(uint32_t ip);
    // A write of the camera ended without a refusal (acknowledged or timed out). When it is the
    // refused write (its retry), the camera's write in progress is over (reset_retry). Another
    // write, handed to the socket while the refused one was still on its way, may end between the
    // refusal and its retry: it leaves the refusal and its retry as they are, or the retry would
    // never go out and its writer never hear of its write.
    void end_write(uint32_t ip, uint32_t reg, uint16_t ticket);

    // Empties queues, statuses and retries of every camera.
    void clear();

    // Registers that are never written bracketed: the stream registers (their writers never hold
    // the lock in the camera's sense) and the lock registers themselves.
    static bool is_stream_register(uint32_t reg);
    static bool is_lock_register(uint32_t reg);
    // Whether a write of reg goes out bracketed by the maker's lock register.
    static bool bracket_for(uint32_t reg, bool we_own_lock);

private:
    struct RetryState {
        int count = 0;
        std::optional<Retry> waiting;
        uint32_t reg = 0;     // the refused write's register and ticket
        uint16_t ticket = 0;
    };

    std::map<uint32_t, std::deque<WRITE_ENTRY>> queues_;
    std::map<uint32_t, std::map<uint32_t, uint32_t>> statuses_;
    std::map<uint32_t, RetryState> retries_;
};

}  // namespace KX_COMM
