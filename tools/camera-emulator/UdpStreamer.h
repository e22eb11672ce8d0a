#pragma once

#include "StreamFaults.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace emu {

// The older generation's stream transport: sends one block at a time (leader, payload packets of
// at most the negotiated size, trailer) as UDP datagrams from the camera's address to the stream
// destination, paced by the packet delay (microseconds between packets), and fires test packets
// for the packet-size negotiation. Packet faults (drop, repeat, reorder, corrupt) are applied to
// the block's packets before it goes out.
//
// A block goes out from a thread of its own (one per stream), so that a camera streams at line
// rate whatever its control channel is doing: the thread makes the datagrams a batch ahead and
// hands them to the kernel with sendmmsg. Pacing is a token bucket: an absolute due time per
// datagram (start + n × delay); the thread sleeps with clock_nanosleep (timer slack 1 µs) until
// shortly before the next due time and spins the last stretch, then sends every datagram that is
// due. The schedule is one over the whole stream: a block handed over before the one before it ran
// out continues its schedule (however late the thread comes to it), so blocks that follow each
// other keep the rate exactly and the gap between two frames is one packet delay, not a wake-up
// of the main loop; after an idle stretch the schedule starts again where the block was handed
// over. A block is reported sent (block_sent) once what is left of it is due within 20 ms
// (unpaced: once its first batch is out), so the next block is handed over while the end of this
// one still goes out, and taken as soon as it is out; a send error of that end is reported with
// the next block. Not before its first payload datagram was tried, though, nor once a datagram of
// it was refused: such a block is reported at its end. A pause or stop therefore lets at most the
// block already handed over go out after it. Without a delay, datagrams go out as fast as the
// socket takes them (a blocking socket: a full send buffer waits, it never drops), a run of
// datagrams of one size as one message that the kernel cuts into them (UDP segmentation offload),
// each datagram a message of its own where the kernel will not.
//
// Public functions run on the thread that made the object; block_sent is emitted there.
class UdpStreamer : public QObject {
    Q_OBJECT

public:
    // Datagrams made ahead and handed to the kernel in one sendmmsg at most.
    static constexpr int BATCH = 64;

    explicit UdpStreamer(QObject* parent);
    ~UdpStreamer() override; // ends the block under way after its current batch, joins the thread

    // Binds to the camera's address (an ephemeral port); again after the address changed. Not while
    // a block is being sent.
    bool bind(const QHostAddress& camera, QString* error);
    // One test datagram of `datagram_bytes`; with dont_fragment it is not fragmented, so one
    // larger than the path allows never arrives. False with the socket's error.
    bool send_test_packet(
        const QHostAddress& to, uint16_t port, int datagram_bytes, bool dont_fragment, QString* error);

    // One datagram: `head` followed by `tail`. The tail is handed to the kernel where it lies (a
    // stretch of the frame the block's make captured), so a payload datagram's bytes are copied once,
    // into the socket, not first into a datagram of their own.
    struct Datagram {
        Datagram() = default;
        Datagram(QByteArray bytes) // NOLINT(google-explicit-constructor): a whole datagram
            : head(std::move(bytes))
        {
        }
        Datagram(QByteArray header, QByteArrayView body)
            : head(std::move(header))
            , tail(body)
        {
        }
        qsizetype size() const { return head.size() + tail.size(); }
        QByteArray head;
        QByteArrayView tail;
    };
    // A block's datagrams: `count` of them, leader first; make(i) is datagram i. Made on the sending
    // thread a batch ahead of the send, so a large frame is never copied into thousands of packets
    // at once; make must therefore only read what it captured (and a tail must point into that).
    struct Block {
        std::size_t count = 0;
        std::function<Datagram(std::size_t)> make;
    };
    // A frame as a stream block: the leader (payload size and frame number), the frame's bytes in
    // payload packets of at most `per_packet` bytes each, the trailer; packet ids count from 0.
    static Block frame_block(uint16_t block_id, uint32_t frame_number, QByteArray frame, int per_packet);

    // Starts sending a block (after the one still going out, if any); the faults choose packets by
    // their index in it. Returns the names of the faults applied. Not while busy().
    QStringList start_block(const QHostAddress& to, uint16_t port, Block block, const QList<StreamFaultRule>& faults,
        uint32_t delay_us, bool dont_fragment);
    bool busy() const { return in_flight; }

    // Where a stream lost time, summed since the streamer was made (any thread may read them): the
    // schedule moved on because the thread fell further behind than the bucket may catch up at once
    // (paced), and the stream waited for the next block to be handed over (an idle stretch between
    // frames counts here too).
    int64_t schedule_skipped_ns() const { return skipped_ns.load(std::memory_order_relaxed); }
    int64_t waited_for_block_ns() const { return waited_ns.load(std::memory_order_relaxed); }
    // What a block costs: the sendmmsg calls made, and the sending thread's processor time (as of
    // the last block it finished; over loopback it includes the kernel's delivery to the receiver).
    int64_t send_calls() const { return call_count.load(std::memory_order_relaxed); }
    int64_t sending_cpu_ns() const { return cpu_ns.load(std::memory_order_relaxed); }

signals:
    // The block is out: datagrams handed to the socket, and the first send error, if any (one of
    // the block before that came after its report starts with "previous block: ").
    void block_sent(int datagrams, const QString& error);

private:
    struct Corruption {
        std::size_t index;
        int offset;
        uint8_t xor_mask;
    };
    // What the sending thread works on; handed over whole under `mutex`.
    struct Job {
        Block block;
        std::vector<std::size_t> order; // datagram indices in sending order (after drops, repeats, reorders)
        std::vector<Corruption> corruptions;
        uint32_t destination_ip = 0; // host order
        uint16_t destination_port = 0;
        uint32_t delay_us = 0;
        bool dont_fragment = false;
        int64_t handed_over_ns = 0; // CLOCK_MONOTONIC
    };
    struct Outcome {
        int sent = 0;
        QString first_error;
    };

    void run();
    // Sends the job; `reported` once block_sent was posted ahead of its end.
    Outcome send_job(Job& job, bool& reported);
    void report(const Outcome& outcome);
    void set_dont_fragment(bool on);
    void close_socket();

    int socket_fd = -1;
    QHostAddress bound_to;
    // A block handed over and not reported sent yet (main thread's view).
    bool in_flight = false;
    // The sending thread is at a block (it may already have reported it).
    std::atomic<bool> sending { false };

    std::mutex mutex;
    std::condition_variable wake;
    // guarded by mutex
    Job pending;
    bool has_pending = false;
    bool quit = false;
    // the sending thread's own: the due time (CLOCK_MONOTONIC, ns) of the last datagram sent
    int64_t last_due_ns = 0;
    // the first send error of a block after its report, for the next block's report
    QString late_error;
    uint32_t last_delay_us = 0;
    std::atomic<int64_t> skipped_ns { 0 };
    std::atomic<int64_t> waited_ns { 0 };
    std::atomic<int64_t> call_count { 0 };
    std::atomic<int64_t> cpu_ns { 0 };

    std::thread worker; // last: started once everything above is built
};

} // namespace emu
