#pragma once

// Empties a bound UDP socket on a thread of its own into a ring of datagram slots, so that the
// stream keeps flowing while the thread that assembles the frames (the GUI thread) is away: a camera
// sending unpaced jumbo datagrams fills the largest receive buffer the system grants in a few
// milliseconds, less than one repaint of a large view takes. The ring holds what the consumer has
// not taken yet; when it is full the drain thread stops reading and the socket's own buffer takes
// over, so memory stays bounded and a datagram is only lost where the kernel drops it.
//
// The ring's pages are made resident by the drain thread, a step at a time whenever the socket is
// empty, from the ring's start on (normally long before a stream starts): a datagram read into
// pages not yet resident costs the read about three times as much (the page faults are taken inside
// it), which on the ring's first round leaves the drain thread barely faster than a camera sending
// unpaced jumbo datagrams.
//
// One consumer thread takes the datagrams in order (front(), pop()). The drain thread calls `wake`
// when it has put datagrams in the ring and the consumer asked to be woken (arm()); `wake` should
// only post a call to the consumer's thread. The socket is not owned; stop() (or the destructor)
// must run before it is closed.

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace KX_STREAM {

class UdpDrain {
public:
    struct Datagram {
        const char* data = nullptr;
        std::size_t length = 0; // cut to the slot size, like any read of the stream
        const sockaddr_storage* sender = nullptr;
    };

    // fd: a bound, non-blocking UDP socket. slot_count datagrams of at most slot_bytes each.
    UdpDrain(int fd, std::size_t slot_count, std::size_t slot_bytes, std::function<void()> wake);
    ~UdpDrain();
    UdpDrain(const UdpDrain&) = delete;
    UdpDrain& operator=(const UdpDrain&) = delete;

    // Ends the drain thread (what is in the ring stays there). Idempotent.
    void stop();

    // Consumer side.
    std::size_t pending() const;
    // The oldest datagram not taken yet; false when the ring is empty.
    bool front(Datagram& datagram) const;
    void pop();
    // Asks for `wake` on the next datagram; returns false (and asks for nothing) when datagrams
    // already wait, which the caller then takes itself.
    bool arm();
    // The errno of the last failed read since the last call (0: none).
    int take_error();

    // Times the ring was full and the drain thread waited for the consumer.
    uint64_t full_waits() const { return full_waits_.load(std::memory_order_relaxed); }
    // The most datagrams the ring held at once (the consumer's largest lag).
    std::size_t peak_pending() const { return peak_pending_.load(std::memory_order_relaxed); }

private:
    void run();
    // Makes the ring's next pages resident; false once all are.
    bool make_resident_step();

    const int fd_;
    const std::size_t slots_;
    const std::size_t slot_bytes_;
    std::function<void()> wake_;
    std::unique_ptr<char[]> bytes_; // slots_ x slot_bytes_, made resident by the drain thread
    std::size_t resident_bytes_ = 0; // from the ring's start; drain thread only
    std::unique_ptr<std::size_t[]> lengths_;
    std::unique_ptr<sockaddr_storage[]> senders_;
    // Free-running counts: written_ by the drain thread, read_ by the consumer.
    std::atomic<uint64_t> written_ { 0 };
    std::atomic<uint64_t> read_ { 0 };
    std::atomic<bool> armed_ { true };
    std::atomic<int> error_ { 0 };
    std::atomic<uint64_t> full_waits_ { 0 };
    std::atomic<std::size_t> peak_pending_ { 0 };
    std::atomic<bool> full_waiting_ { false }; // the drain thread waits for room

    std::mutex room_mutex_;
    std::condition_variable room_;
    std::atomic<bool> quit_ { false }; // set under room_mutex_
    int stop_fd_ = -1; // eventfd that ends the drain thread's poll
    std::thread thread_;
};

}  // namespace KX_STREAM
