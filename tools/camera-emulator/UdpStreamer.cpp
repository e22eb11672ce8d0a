#include "UdpStreamer.h"

#include "StreamWire.h"

#include <QMetaObject>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <utility>

namespace emu {

namespace {

    int packet_index(int wanted, std::size_t count)
    {
        return wanted == StreamFaultRule::TRAILER ? static_cast<int>(count) - 1 : wanted;
    }

    int64_t monotonic_ns()
    {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    // How the thread waits for a due time. A wake-up from clock_nanosleep (timer slack 1 µs) comes
    // late on this kind of virtual machine: measured over a second of wake-ups (bench_udp_sender's
    // bm_sleep_wakeup), 14-28 µs at the median and 28-65 µs at the 99th percentile with the machine
    // busy, and about 100 µs at the 99th percentile on a quiet one (a gap of 76 + 100 µs in the
    // plain sleeping loop), whose idle processors take longer to wake. So the thread sleeps until
    // SPIN_NS before a due time and spins the rest; where the delay itself is shorter than
    // FULL_SPIN_BELOW_NS, a sleep would as often as not end after the due time, and the thread spins
    // from one datagram to the next. The spin pauses the processor between clock reads but keeps
    // it: sched_yield would hand it to any other runnable thread for up to a scheduler slice
    // (milliseconds), far longer than the wait. Kernel pacing (SO_TXTIME with the fq qdisc) would
    // spare the spin, but the kernels the emulator runs on here offer neither fq nor etf (tc: "qdisc
    // kind is unknown"), and it would need root to set up on the camera's interface.
    constexpr int64_t SPIN_NS = 50'000;
    constexpr int64_t FULL_SPIN_BELOW_NS = 120'000;
    // Time left before the next due datagram that is still worth making one more in.
    constexpr int64_t MAKE_MARGIN_NS = 4'000;
    // The token bucket's depth: a sender that fell behind (its thread waited for a CPU) catches up
    // with at most this many bytes at once and moves its schedule on beyond that, so the rate holds
    // through waits of a few milliseconds on a busy machine while a burst stays below the receive
    // buffer the program asks for (the largest; net.core.rmem_max raised as the README says). At
    // Debian's default (about 416 KiB granted) such a catch-up can overflow a receiver that is not
    // reading at that moment.
    constexpr std::size_t MOST_BYTES_DUE_AT_ONCE = 1024 * 1024;
    // The block is reported sent this long before its last datagram is due, so that the next frame
    // is handed over while this one still goes out and the wire does not wait for the main loop.
    // Unpaced, a block is reported once its first batch is out: the rest takes milliseconds at most,
    // less than the main loop may take to answer on a busy machine (tens of milliseconds were
    // measured, the stream standing still meanwhile; reported at its end instead, the stream waited
    // for the next block four times as long in bench_udp_sender). Either way not before its first
    // payload datagram was tried, so that a datagram size the path refuses (don't-fragment) is in
    // the block's own report, and not once a datagram of it was refused: such a block is reported
    // at its end, with what truly went. A send error after the report comes with the next block's.
    constexpr int64_t HAND_OVER_LEAD_NS = 20'000'000;
    // Datagrams of a block tried before it may be reported ahead of its end: the leader and the
    // first payload datagram, one of the block's largest.
    constexpr std::size_t TRIED_BEFORE_EARLY_REPORT = 2;
    // A full socket buffer or a short shortage of kernel memory: try the same datagrams again after this.
    constexpr int64_t RETRY_NS = 50'000;
    // Unpaced, a run of datagrams of one size goes to the kernel as one message that it cuts into
    // datagrams of that size (UDP segmentation offload; the last may be shorter), so that a datagram
    // costs a cut of a larger buffer instead of a pass through the whole stack of its own: measured
    // over loopback, 40 % less of the sending thread's time per 8972-byte datagram than one message
    // each. The receiver still gets separate datagrams, byte for byte the same. One such message
    // holds at most what fits an IP packet's length field, and at most this many datagrams.
    constexpr std::size_t MOST_SEGMENTS = 64;
    constexpr std::size_t MOST_SEGMENTED_BYTES = 0xFFFF - 20 - 8; // IP and UDP headers

    void wait_until_ns(int64_t due_ns, bool sleep = true)
    {
        for (;;) {
            const int64_t now = monotonic_ns();
            if (now >= due_ns)
                return;
            if (sleep && due_ns - now > SPIN_NS) {
                const int64_t wake_ns = due_ns - SPIN_NS;
                const timespec at { static_cast<time_t>(wake_ns / 1'000'000'000),
                    static_cast<long>(wake_ns % 1'000'000'000) };
                ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
            } else {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
        }
    }

    QString send_error_text(int error)
    {
        return QString::fromLocal8Bit(std::strerror(error));
    }

} // namespace

UdpStreamer::UdpStreamer(QObject* parent)
    : QObject(parent)
    , worker(&UdpStreamer::run, this)
{
}

UdpStreamer::~UdpStreamer()
{
    {
        std::lock_guard lock(mutex);
        quit = true;
    }
    wake.notify_all();
    worker.join();
    close_socket();
}

void UdpStreamer::close_socket()
{
    if (socket_fd >= 0)
        ::close(socket_fd);
    socket_fd = -1;
}

bool UdpStreamer::bind(const QHostAddress& camera, QString* error)
{
    if (socket_fd >= 0 && bound_to == camera)
        return true;
    if (in_flight || sending.load()) {
        *error = QStringLiteral("cannot bind the stream socket to %1 while a block is being sent")
                     .arg(camera.toString());
        return false;
    }
    close_socket();
    bound_to = QHostAddress();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(camera.toIPv4Address());
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        *error = QStringLiteral("cannot bind the stream socket to %1: %2")
                     .arg(camera.toString(), send_error_text(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    // room for batches of large datagrams (the kernel caps it at wmem_max)
    const int send_buffer_bytes = 4 * 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send_buffer_bytes, sizeof send_buffer_bytes);
    socket_fd = fd;
    bound_to = camera;
    return true;
}

void UdpStreamer::set_dont_fragment(bool on)
{
    const int value = on ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    ::setsockopt(socket_fd, IPPROTO_IP, IP_MTU_DISCOVER, &value, sizeof value);
}

bool UdpStreamer::send_test_packet(
    const QHostAddress& to, uint16_t port, int datagram_bytes, bool dont_fragment, QString* error)
{
    if (socket_fd < 0) {
        *error = QStringLiteral("stream socket not bound");
        return false;
    }
    set_dont_fragment(dont_fragment);
    // a test packet: the stream header with packet format 4 (test), then a counting pattern
    QByteArray bytes(datagram_bytes, '\0');
    for (int i = 8; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i);
    if (bytes.size() > 4)
        bytes[4] = 4;
    sockaddr_in destination {};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(to.toIPv4Address());
    destination.sin_port = htons(port);
    const ssize_t sent = ::sendto(socket_fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0,
        reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
    if (sent != bytes.size()) {
        *error = sent < 0 ? send_error_text(errno) : QStringLiteral("short send");
        return false;
    }
    return true;
}

QStringList UdpStreamer::start_block(const QHostAddress& to, uint16_t port, Block made,
    const QList<StreamFaultRule>& faults, uint32_t delay, bool dont_fragment)
{
    QStringList applied;
    const std::size_t count = made.count;
    Job job;
    // corruption and repetition first, by the block's own packet numbering; then reordering and
    // dropping, also by that numbering
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    std::vector<int> copies(count, 1);
    for (const StreamFaultRule& rule : faults) {
        const int at = packet_index(rule.packet, count);
        if (at < 0 || at >= static_cast<int>(count))
            continue;
        switch (rule.action) {
        case StreamFaultAction::Corrupt:
            if (rule.offset < made.make(static_cast<std::size_t>(at)).size()) {
                job.corruptions.push_back({ static_cast<std::size_t>(at), rule.offset, rule.xor_mask });
                applied << QStringLiteral("corrupt:%1").arg(at);
            }
            break;
        case StreamFaultAction::Repeat:
            copies[at] = 2;
            applied << QStringLiteral("repeat:%1").arg(at);
            break;
        case StreamFaultAction::Drop:
            copies[at] = 0;
            applied << QStringLiteral("drop:%1").arg(at);
            break;
        case StreamFaultAction::Reorder:
            if (at + 1 < static_cast<int>(order.size())) {
                std::swap(order[at], order[at + 1]);
                applied << QStringLiteral("reorder:%1").arg(at);
            }
            break;
        default:
            break;
        }
    }
    job.order.reserve(count + 1);
    for (const std::size_t index : order)
        for (int copy = 0; copy < copies[index]; ++copy)
            job.order.push_back(index);
    job.block = std::move(made);
    job.destination_ip = to.toIPv4Address();
    job.destination_port = port;
    job.delay_us = delay;
    job.dont_fragment = dont_fragment;
    job.handed_over_ns = monotonic_ns();
    in_flight = true;
    if (socket_fd < 0) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                in_flight = false;
                emit block_sent(0, QStringLiteral("stream socket not bound"));
            },
            Qt::QueuedConnection);
        return applied;
    }
    {
        std::lock_guard lock(mutex);
        pending = std::move(job);
        has_pending = true;
    }
    wake.notify_all();
    return applied;
}

UdpStreamer::Block UdpStreamer::frame_block(uint16_t block_id, uint32_t frame_number, QByteArray frame, int per_packet)
{
    Block block;
    block.count = static_cast<std::size_t>((frame.size() + per_packet - 1) / per_packet) + 2;
    block.make = [frame = std::move(frame), block_id, frame_number, per_packet, count = block.count](
                     std::size_t i) -> Datagram {
        const auto packet_id = static_cast<uint32_t>(i);
        if (i == 0)
            return stream_wire::leader(block_id, packet_id, static_cast<uint32_t>(frame.size()), frame_number, false);
        if (i + 1 == count)
            return stream_wire::trailer(block_id, packet_id);
        const qsizetype at = static_cast<qsizetype>(i - 1) * per_packet;
        return Datagram(stream_wire::payload_header(block_id, packet_id),
            QByteArrayView(frame).sliced(at, std::min<qsizetype>(per_packet, frame.size() - at)));
    };
    return block;
}

void UdpStreamer::run()
{
    // clock_nanosleep's wake-ups are otherwise allowed to come up to 50 µs late
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    ::pthread_setname_np(::pthread_self(), "udp stream");
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quit || has_pending; });
            if (quit)
                return;
            job = std::move(pending);
            pending = Job();
            has_pending = false;
            sending = true;
        }
        bool reported = false;
        const Outcome outcome = send_job(job, reported);
        job = Job(); // the frame's bytes are let go here, not on the main loop
        timespec used {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        cpu_ns.store(static_cast<int64_t>(used.tv_sec) * 1'000'000'000 + used.tv_nsec, std::memory_order_relaxed);
        sending = false;
        if (!reported)
            report(outcome);
    }
}

void UdpStreamer::report(const Outcome& outcome)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
            in_flight = false;
            emit block_sent(outcome.sent, outcome.first_error);
        },
        Qt::QueuedConnection);
}

UdpStreamer::Outcome UdpStreamer::send_job(Job& job, bool& reported)
{
    Outcome outcome;
    // an error of the block before that came after its report: this block's report carries it
    if (!late_error.isEmpty())
        outcome.first_error = QStringLiteral("previous block: %1").arg(std::exchange(late_error, {}));
    set_dont_fragment(job.dont_fragment);
    sockaddr_in destination {};
    destination.sin_family = AF_INET;
    destination.sin_addr.s_addr = htonl(job.destination_ip);
    destination.sin_port = htons(job.destination_port);

    const std::size_t total = job.order.size();
    const int64_t delay_ns = static_cast<int64_t>(job.delay_us) * 1000;
    // The schedule runs on from the block before when this one was handed over before that ran
    // out; otherwise it starts where this one was handed over (this thread's wake-up is not the
    // stream's).
    int64_t first_due_ns = job.handed_over_ns;
    if (last_due_ns > 0 && job.delay_us == last_delay_us) {
        const int64_t free_ns = last_due_ns + delay_ns; // when the stream could have gone on
        if (free_ns > job.handed_over_ns)
            first_due_ns = free_ns;
        else
            waited_ns.fetch_add(job.handed_over_ns - free_ns, std::memory_order_relaxed);
    }
    const auto due_ns = [&](std::size_t position) {
        return first_due_ns + static_cast<int64_t>(position) * delay_ns;
    };

    std::deque<Datagram> ahead; // made, not sent yet: positions [sent_to, made_to)
    std::size_t made_to = 0;
    std::size_t sent_to = 0;
    mmsghdr messages[BATCH];
    iovec pieces[2 * BATCH];
    std::size_t datagrams_in[BATCH]; // of each message
    struct SegmentControl {
        alignas(cmsghdr) unsigned char bytes[CMSG_SPACE(sizeof(uint16_t))];
    };
    SegmentControl segment_controls[BATCH];
    bool segmenting = delay_ns == 0;
    const auto make_one = [&] {
        const std::size_t index = job.order[made_to++];
        Datagram datagram = job.block.make(index);
        for (const Corruption& corruption : job.corruptions) {
            if (corruption.index != index || corruption.offset >= datagram.size())
                continue;
            if (!datagram.tail.isEmpty()) { // the frame itself stays as it is
                datagram.head.append(datagram.tail);
                datagram.tail = {};
            }
            datagram.head[corruption.offset] = static_cast<char>(datagram.head[corruption.offset] ^ corruption.xor_mask);
        }
        ahead.push_back(std::move(datagram));
    };

    while (sent_to < total) {
        {
            std::lock_guard lock(mutex);
            if (quit)
                break;
        }
        // make datagrams ahead while there is time before the next one is due
        while (made_to < total && ahead.size() < static_cast<std::size_t>(BATCH)
            && (delay_ns == 0 || ahead.empty() || monotonic_ns() + MAKE_MARGIN_NS < due_ns(sent_to)))
            make_one();
        std::size_t due_count = ahead.size();
        if (delay_ns > 0) {
            wait_until_ns(due_ns(sent_to), delay_ns >= FULL_SPIN_BELOW_NS);
            const auto elapsed_positions = static_cast<std::size_t>((monotonic_ns() - first_due_ns) / delay_ns);
            std::size_t behind = elapsed_positions + 1 - sent_to;
            const std::size_t most_due = std::max<std::size_t>(
                4, MOST_BYTES_DUE_AT_ONCE / std::max<std::size_t>(1, static_cast<std::size_t>(ahead.front().size())));
            if (behind > most_due) {
                first_due_ns += static_cast<int64_t>(behind - most_due) * delay_ns;
                skipped_ns.fetch_add(static_cast<int64_t>(behind - most_due) * delay_ns, std::memory_order_relaxed);
                behind = most_due;
            }
            // a thread that fell behind sends what is due in one call, not one datagram a call
            // (which, where a call costs about the delay, would never catch up)
            while (made_to < total && ahead.size() < std::min<std::size_t>(behind, BATCH))
                make_one();
            due_count = std::min(ahead.size(), behind);
        }
        // the due datagrams as messages: one each, or (unpaced) runs of one size as one message
        // the kernel cuts into them
        std::size_t message_count = 0;
        std::size_t piece_count = 0;
        for (std::size_t i = 0; i < due_count;) {
            const std::size_t size = static_cast<std::size_t>(ahead[i].size());
            std::size_t in_message = 1;
            if (segmenting) {
                const std::size_t most = std::min(MOST_SEGMENTS, MOST_SEGMENTED_BYTES / size);
                while (i + in_message < due_count && in_message < most
                    && static_cast<std::size_t>(ahead[i + in_message].size()) <= size) {
                    const bool shorter = static_cast<std::size_t>(ahead[i + in_message].size()) < size;
                    ++in_message;
                    if (shorter) // only the last of a run may be shorter
                        break;
                }
            }
            iovec* const first_piece = &pieces[piece_count];
            for (std::size_t k = i; k < i + in_message; ++k) {
                Datagram& datagram = ahead[k];
                pieces[piece_count++] = { datagram.head.data(), static_cast<std::size_t>(datagram.head.size()) };
                if (!datagram.tail.isEmpty())
                    pieces[piece_count++] = { const_cast<char*>(datagram.tail.data()), // only read
                        static_cast<std::size_t>(datagram.tail.size()) };
            }
            mmsghdr& message = messages[message_count];
            message = mmsghdr {};
            message.msg_hdr.msg_name = &destination;
            message.msg_hdr.msg_namelen = sizeof destination;
            message.msg_hdr.msg_iov = first_piece;
            message.msg_hdr.msg_iovlen = static_cast<std::size_t>(&pieces[piece_count] - first_piece);
            if (in_message > 1) {
                message.msg_hdr.msg_control = segment_controls[message_count].bytes;
                message.msg_hdr.msg_controllen = sizeof segment_controls[message_count].bytes;
                cmsghdr* const control = CMSG_FIRSTHDR(&message.msg_hdr);
                control->cmsg_level = SOL_UDP;
                control->cmsg_type = UDP_SEGMENT;
                control->cmsg_len = CMSG_LEN(sizeof(uint16_t));
                const auto segment_bytes = static_cast<uint16_t>(size);
                std::memcpy(CMSG_DATA(control), &segment_bytes, sizeof segment_bytes);
            }
            datagrams_in[message_count++] = in_message;
            i += in_message;
        }
        const int result = ::sendmmsg(socket_fd, messages, static_cast<unsigned>(message_count), 0);
        call_count.fetch_add(1, std::memory_order_relaxed);
        std::size_t done = 0;
        if (result >= 0) {
            for (int m = 0; m < result; ++m)
                done += datagrams_in[m];
            outcome.sent += static_cast<int>(done);
        } else if (errno == EINTR || errno == EAGAIN || errno == ENOBUFS) {
            wait_until_ns(monotonic_ns() + RETRY_NS); // the same datagrams again
        } else if (datagrams_in[0] > 1) {
            // the kernel would not cut this message (a datagram larger than the path takes, to be
            // fragmented or refused one by one; no segmentation offload here): the same datagrams
            // again, each a message of its own, as the rest of the block
            segmenting = false;
        } else {
            // this datagram cannot go (too large for the path with don't-fragment, no route): the
            // block goes on without it
            const QString error = send_error_text(errno);
            if (outcome.first_error.isEmpty())
                outcome.first_error = error;
            if (reported && late_error.isEmpty())
                late_error = error;
            done = 1;
        }
        for (std::size_t i = 0; i < done; ++i)
            ahead.pop_front();
        sent_to += done;
        // the rest goes out on its own: the caller may hand over the next block now (it is taken
        // once this one is out), counted as if the rest were sent. A block that met a send error
        // is reported at its end, with what truly went.
        const std::size_t left = total - sent_to;
        if (!reported && left > 0 && sent_to >= TRIED_BEFORE_EARLY_REPORT && outcome.first_error.isEmpty()
            && (delay_ns > 0 ? static_cast<int64_t>(left) * delay_ns <= HAND_OVER_LEAD_NS
                             : sent_to >= static_cast<std::size_t>(BATCH) || left <= static_cast<std::size_t>(BATCH))) {
            reported = true;
            report(Outcome { outcome.sent + static_cast<int>(left), outcome.first_error });
        }
    }
    last_due_ns = sent_to > 0 ? due_ns(sent_to - 1) : last_due_ns;
    if (delay_ns == 0)
        last_due_ns = monotonic_ns();
    last_delay_us = job.delay_us;
    return outcome;
}

} // namespace emu

#include "moc_UdpStreamer.cpp"
