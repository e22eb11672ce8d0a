// The emulator's UDP stream sender alone, over loopback, beside plain sendmmsg loops of the same
// datagrams in the same iteration (bm_sender_beside_plain: ours, then plain_*, and ratio_to_plain):
//   paced: the sender at a packet delay against the rate the delay implies (datagram bytes / delay)
//          and a plain loop that sleeps to each datagram's due time (clock_nanosleep, absolute,
//          timer slack 1 µs as the sender's thread has it)
//   unpaced: 9000-byte datagrams as fast as the socket takes them, against a plain sendmmsg loop
//          of 64 datagrams a call, one message each (the target's reference), and beside it, as
//          plain_cut_*, the same loop with runs of datagrams as messages the kernel cuts apart
//          (UDP_SEGMENT, 7 of 8972 bytes a message), as the sender sends them; ratio_to_plain_cut
//          shows what the sender's own work costs on top of the same kernel path. Both plain loops
//          walk the block's datagrams, each a buffer of its own made before the clock starts (the
//          same 4 MiB the sender reads from its frame), not one buffer again and again.
// Both sides are measured alike, from the kernel's receive timestamps (SO_TIMESTAMPNS; on loopback
// the sending thread stamps them as it hands a datagram over): the achieved rate from the first
// datagram to the last (datagrams × datagram bytes, as the target counts them) and the
// inter-datagram gap's 50th / 99th percentile (the datagrams cut from one message share its
// timestamp, so unpaced a gap p50 of 0 means they went out as such runs). cpu_ns_per_datagram is
// the sending thread's processor time per datagram (on loopback it includes the kernel's delivery
// to the receiving socket), a figure that holds up better than the rate on a busy machine;
// datagrams_per_call is the sender's datagrams per sendmmsg.
// bm_sleep_wakeup shows how late clock_nanosleep wakes a thread on this machine, the figure the
// sender's spin threshold is chosen from.
// A paced run's counters skipped_ms and waited_for_block_ms say where its rate went below the
// schedule (the thread waited for a CPU longer than the bucket catches up; the next block came
// late). Run inside a fresh network namespace (as root, so the receive buffer can be forced large):
//   unshare --net -- sh -c 'ip link set lo up && build/tools/bench/bench_udp_sender
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true'   (one line)
#include "StreamWire.h"
#include "UdpStreamer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kLoopback = 0x7F000001;
constexpr int kSenderRunMs = 1000;
constexpr int kBlockBytes = 4 * 1024 * 1024;

int64_t bench_now_ns()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Counts datagrams on a loopback port and keeps their kernel receive times.
class TimedReceiver {
public:
    TimedReceiver()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int buffer_bytes = 256 * 1024 * 1024;
        if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer_bytes, sizeof buffer_bytes) != 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer_bytes, sizeof buffer_bytes);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        const timeval wait { 0, 200'000 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in local {};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(kLoopback);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        socklen_t length = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
        port = ntohs(local.sin_port);
        times_ns.reserve(1 << 20);
        worker = std::thread([this] { run(); });
    }
    ~TimedReceiver()
    {
        stop = true;
        worker.join();
        ::close(fd);
    }
    // Waits until no datagram came for 200 ms.
    void drain()
    {
        for (;;) {
            const uint64_t seen = count.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (count.load() == seen)
                break;
        }
    }
    uint16_t port = 0;
    std::atomic<uint64_t> count { 0 };
    std::atomic<uint64_t> bytes { 0 };
    std::vector<int64_t> times_ns; // read after drain()

private:
    void run()
    {
        constexpr int kBatch = 64;
        std::vector<char> buffers(static_cast<std::size_t>(kBatch) * 9216);
        std::vector<char> controls(static_cast<std::size_t>(kBatch) * 64);
        mmsghdr messages[kBatch];
        iovec pieces[kBatch];
        while (!stop) {
            for (int i = 0; i < kBatch; ++i) {
                pieces[i] = { buffers.data() + i * 9216, 9216 };
                messages[i] = mmsghdr {};
                messages[i].msg_hdr.msg_iov = &pieces[i];
                messages[i].msg_hdr.msg_iovlen = 1;
                messages[i].msg_hdr.msg_control = controls.data() + i * 64;
                messages[i].msg_hdr.msg_controllen = 64;
            }
            const int got = ::recvmmsg(fd, messages, kBatch, MSG_WAITFORONE, nullptr);
            if (got <= 0)
                continue;
            for (int i = 0; i < got; ++i) {
                bytes += messages[i].msg_len;
                for (cmsghdr* c = CMSG_FIRSTHDR(&messages[i].msg_hdr); c;
                     c = CMSG_NXTHDR(&messages[i].msg_hdr, c)) {
                    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                        timespec at {};
                        std::memcpy(&at, CMSG_DATA(c), sizeof at);
                        times_ns.push_back(static_cast<int64_t>(at.tv_sec) * 1'000'000'000 + at.tv_nsec);
                    }
                }
            }
            count += static_cast<uint64_t>(got);
        }
    }
    int fd = -1;
    std::atomic<bool> stop { false };
    std::thread worker;
};

QByteArray bench_frame()
{
    static const QByteArray frame = [] {
        QByteArray bytes(kBlockBytes, Qt::Uninitialized);
        for (int i = 0; i < kBlockBytes; ++i)
            bytes[i] = static_cast<char>(i * 7);
        return bytes;
    }();
    return frame;
}

// The datagrams of one block of `block_bytes` as the emulator sends a frame.
std::vector<QByteArray> block_datagrams(int datagram_bytes, int block_bytes)
{
    const int per_packet = datagram_bytes - emu::stream_wire::HEADER_SIZE;
    const QByteArray frame = bench_frame().left(block_bytes);
    std::vector<QByteArray> datagrams;
    datagrams.push_back(emu::stream_wire::leader(1, 0, static_cast<uint32_t>(block_bytes), 0, false));
    for (int at = 0; at < block_bytes; at += per_packet)
        datagrams.push_back(emu::stream_wire::payload(1, static_cast<uint32_t>(datagrams.size()),
            QByteArrayView(frame).sliced(at, std::min(per_packet, block_bytes - at))));
    datagrams.push_back(emu::stream_wire::trailer(1, static_cast<uint32_t>(datagrams.size())));
    return datagrams;
}

// The same block as the emulator's stream engine hands it over.
emu::UdpStreamer::Block block_of(int datagram_bytes)
{
    return emu::UdpStreamer::frame_block(1, 0, bench_frame(), datagram_bytes - emu::stream_wire::HEADER_SIZE);
}

using Figures = std::map<std::string, double>;

// From the receive times: the achieved rate over the whole run, its error against the target
// (paced) and the gap percentiles; with a delay also how far the gaps stray from it.
void add_receive_figures(Figures& figures, std::vector<int64_t> times_ns, int datagram_bytes, uint32_t delay_us)
{
    if (times_ns.size() < 2)
        return;
    std::sort(times_ns.begin(), times_ns.end());
    const double span_s = double(times_ns.back() - times_ns.front()) / 1e9;
    const double rate = double(times_ns.size() - 1) * datagram_bytes / span_s / 1e6;
    figures["MB_per_s"] = rate;
    if (delay_us > 0)
        figures["rate_error_pct"] = (rate / (double(datagram_bytes) / delay_us) - 1) * 100;
    std::vector<int64_t> gaps;
    gaps.reserve(times_ns.size());
    for (std::size_t i = 1; i < times_ns.size(); ++i)
        gaps.push_back(times_ns[i] - times_ns[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    figures["gap_p50_us"] = double(gaps[gaps.size() / 2]) / 1e3;
    figures["gap_p99_us"] = double(gaps[gaps.size() * 99 / 100]) / 1e3;
    if (delay_us == 0)
        return;
    // how far a gap strays from the delay
    std::vector<int64_t> deviations;
    deviations.reserve(gaps.size());
    for (const int64_t gap : gaps)
        deviations.push_back(std::abs(gap - int64_t(delay_us) * 1000));
    std::sort(deviations.begin(), deviations.end());
    figures["gap_dev_p99_us"] = double(deviations[deviations.size() * 99 / 100]) / 1e3;
}

// The emulator's sender for a second, blocks handed over as its stream engine does (the next on
// block_sent).
Figures run_emulator_sender(int datagram_bytes, uint32_t delay_us, QString* error)
{
    TimedReceiver receiver;
    emu::UdpStreamer sender(nullptr);
    if (!sender.bind(QHostAddress(kLoopback), error))
        return {};
    int64_t sent = 0;
    bool done = false;
    QObject::connect(&sender, &emu::UdpStreamer::block_sent, [&](int datagrams, const QString&) {
        sent += datagrams;
        done = true;
    });
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < kSenderRunMs) {
        done = false;
        sender.start_block(QHostAddress(kLoopback), receiver.port, block_of(datagram_bytes), {}, delay_us, true);
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    receiver.drain();
    Figures figures;
    figures["lost"] = double(sent) - double(receiver.count.load());
    add_receive_figures(figures, receiver.times_ns, datagram_bytes, delay_us);
    // where the whole run's rate went below the schedule's: the thread waited for a CPU longer
    // than the bucket catches up, or the stream waited for the next block
    if (delay_us > 0)
        figures["skipped_ms"] = double(sender.schedule_skipped_ns()) / 1e6;
    figures["waited_for_block_ms"] = double(sender.waited_for_block_ns()) / 1e6;
    // what a datagram cost the sending thread, and how many went to the kernel in one call
    if (sent > 0) {
        figures["cpu_ns_per_datagram"] = double(sender.sending_cpu_ns()) / double(sent);
        figures["datagrams_per_call"] = double(sent) / double(std::max<int64_t>(1, sender.send_calls()));
    }
    return figures;
}

// The same datagrams from a plain loop for a second: unpaced, sendmmsg of 64 a call; paced, one
// sendmsg per datagram after a clock_nanosleep to its due time (timer slack 1 µs, as the sender
// has it). `segmented` (unpaced only): the 64 go as messages of 7 datagrams each that the kernel
// cuts apart (UDP_SEGMENT), the leader and trailer each alone, as the sender sends them.
Figures run_plain_sendmmsg(int datagram_bytes, uint32_t delay_us, bool segmented, QString* error)
{
    const std::vector<QByteArray> datagrams = block_datagrams(datagram_bytes, kBlockBytes);
    TimedReceiver receiver;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int send_buffer_bytes = 4 * 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send_buffer_bytes, sizeof send_buffer_bytes);
    const int dont_fragment = IP_PMTUDISC_DO;
    ::setsockopt(fd, IPPROTO_IP, IP_MTU_DISCOVER, &dont_fragment, sizeof dont_fragment);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(kLoopback);
    to.sin_port = htons(receiver.port);
    constexpr int kBatch = 64;
    mmsghdr messages[kBatch];
    iovec pieces[kBatch];
    struct Control {
        alignas(cmsghdr) unsigned char bytes[CMSG_SPACE(sizeof(uint16_t))];
    };
    Control controls[kBatch];
    const std::size_t per_message = segmented ? std::size_t(65507 / datagram_bytes) : 1;
    int64_t sent = 0;
    timespec cpu_before {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_before);
    const int slack_before = ::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const int64_t start_ns = bench_now_ns();
    const int64_t end_ns = start_ns + int64_t(kSenderRunMs) * 1'000'000;
    int64_t due_ns = start_ns;
    while (error->isEmpty() && bench_now_ns() < end_ns) {
        for (std::size_t at = 0; at < datagrams.size();) {
            const int n = delay_us ? 1 : static_cast<int>(std::min<std::size_t>(kBatch, datagrams.size() - at));
            if (delay_us) {
                const timespec wake { static_cast<time_t>(due_ns / 1'000'000'000),
                    static_cast<long>(due_ns % 1'000'000'000) };
                ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
                due_ns += int64_t(delay_us) * 1000;
            }
            int in_call[kBatch];
            int m = 0;
            for (int i = 0; i < n; ++m) {
                // a run of full-size datagrams (the last may be shorter) as one message when segmented
                int run = 1;
                const qsizetype size = datagrams[at + i].size();
                while (segmented && size == datagram_bytes && i + run < n && std::size_t(run) < per_message
                    && datagrams[at + i + run].size() <= size && datagrams[at + i + run - 1].size() == size)
                    ++run;
                for (int k = i; k < i + run; ++k)
                    pieces[k] = { const_cast<char*>(datagrams[at + k].constData()),
                        static_cast<std::size_t>(datagrams[at + k].size()) };
                messages[m] = mmsghdr {};
                messages[m].msg_hdr.msg_name = &to;
                messages[m].msg_hdr.msg_namelen = sizeof to;
                messages[m].msg_hdr.msg_iov = &pieces[i];
                messages[m].msg_hdr.msg_iovlen = static_cast<std::size_t>(run);
                if (run > 1) {
                    messages[m].msg_hdr.msg_control = controls[m].bytes;
                    messages[m].msg_hdr.msg_controllen = sizeof controls[m].bytes;
                    cmsghdr* control = CMSG_FIRSTHDR(&messages[m].msg_hdr);
                    control->cmsg_level = SOL_UDP;
                    control->cmsg_type = UDP_SEGMENT;
                    control->cmsg_len = CMSG_LEN(sizeof(uint16_t));
                    const auto segment = static_cast<uint16_t>(size);
                    std::memcpy(CMSG_DATA(control), &segment, sizeof segment);
                }
                in_call[m] = run;
                i += run;
            }
            const int result = ::sendmmsg(fd, messages, static_cast<unsigned>(m), 0);
            if (result > 0) {
                int datagrams_out = 0;
                for (int k = 0; k < result; ++k)
                    datagrams_out += in_call[k];
                at += static_cast<std::size_t>(datagrams_out);
                sent += datagrams_out;
            } else if (errno != EINTR && errno != EAGAIN && errno != ENOBUFS) {
                *error = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
        }
    }
    timespec cpu_after {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_after);
    ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack_before), 0UL, 0UL, 0UL);
    ::close(fd);
    receiver.drain();
    Figures figures;
    figures["lost"] = double(sent) - double(receiver.count.load());
    if (sent > 0)
        figures["cpu_ns_per_datagram"] = (double(cpu_after.tv_sec - cpu_before.tv_sec) * 1e9
                                             + double(cpu_after.tv_nsec - cpu_before.tv_nsec))
            / double(sent);
    add_receive_figures(figures, receiver.times_ns, datagram_bytes, delay_us);
    return figures;
}

// The sender and the plain loop one after the other in each iteration, measured alike: the
// sender's figures, the plain loop's as plain_*, and the ratio of the two rates.
// range(0): datagram bytes; range(1): packet delay in µs (0: unpaced).
void bm_sender_beside_plain(benchmark::State& state)
{
    const int datagram_bytes = static_cast<int>(state.range(0));
    const auto delay_us = static_cast<uint32_t>(state.range(1));
    for (auto _ : state) {
        QString error;
        const Figures ours = run_emulator_sender(datagram_bytes, delay_us, &error);
        const Figures plain = error.isEmpty() ? run_plain_sendmmsg(datagram_bytes, delay_us, false, &error) : Figures();
        // unpaced, also the plain loop cutting runs of datagrams as the sender does (a reference
        // beside the target's, not instead of it)
        const Figures plain_segmented = error.isEmpty() && delay_us == 0
            ? run_plain_sendmmsg(datagram_bytes, delay_us, true, &error)
            : Figures();
        if (!error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        for (const auto& [name, value] : ours)
            state.counters[name] = value;
        for (const auto& [name, value] : plain)
            state.counters["plain_" + name] = value;
        for (const auto& [name, value] : plain_segmented)
            state.counters["plain_cut_" + name] = value;
        if (delay_us > 0)
            state.counters["target_MB_per_s"] = double(datagram_bytes) / delay_us;
        if (plain.count("MB_per_s") && ours.count("MB_per_s"))
            state.counters["ratio_to_plain"] = ours.at("MB_per_s") / plain.at("MB_per_s");
        if (plain_segmented.count("MB_per_s") && ours.count("MB_per_s"))
            state.counters["ratio_to_plain_cut"] = ours.at("MB_per_s") / plain_segmented.at("MB_per_s");
    }
}

// 118 MB/s: 8972-byte datagrams (9000 on the wire with IP and UDP) 76 µs apart; 1472-byte
// datagrams 13 µs apart is 113 MB/s (12 µs would pass the gigabit wire's rate with its framing).
// Unpaced: 8972-byte datagrams as fast as they go.
BENCHMARK(bm_sender_beside_plain)
    ->ArgNames({ "datagram", "delay_us" })
    ->Args({ 8972, 76 })
    ->Args({ 1472, 13 })
    ->Args({ 8972, 0 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// How late a thread with timer slack 1 µs wakes from clock_nanosleep to an absolute time
// `interval_us` after its last wake-up, for one second: percentiles of the lateness.
void bm_sleep_wakeup(benchmark::State& state)
{
    const int64_t interval_ns = state.range(0) * 1000;
    for (auto _ : state) {
        std::vector<int64_t> late_ns;
        late_ns.reserve(200'000);
        std::thread sleeper([&] {
            ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
            const int64_t end_ns = bench_now_ns() + int64_t(kSenderRunMs) * 1'000'000;
            for (int64_t woke_ns = bench_now_ns(); woke_ns < end_ns;) {
                const int64_t due_ns = woke_ns + interval_ns;
                const timespec at { static_cast<time_t>(due_ns / 1'000'000'000), static_cast<long>(due_ns % 1'000'000'000) };
                ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
                woke_ns = bench_now_ns();
                late_ns.push_back(woke_ns - due_ns);
            }
        });
        sleeper.join();
        std::sort(late_ns.begin(), late_ns.end());
        const auto at = [&](double q) { return double(late_ns[std::size_t(double(late_ns.size() - 1) * q)]) / 1e3; };
        state.counters["late_p50_us"] = at(0.5);
        state.counters["late_p90_us"] = at(0.9);
        state.counters["late_p99_us"] = at(0.99);
        state.counters["late_p999_us"] = at(0.999);
        state.counters["late_max_us"] = at(1.0);
        state.counters["wakeups"] = double(late_ns.size());
    }
}
BENCHMARK(bm_sleep_wakeup)->ArgName("interval_us")->Arg(13)->Arg(76)->Arg(224)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
