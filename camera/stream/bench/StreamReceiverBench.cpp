// Throughput of the stream receiver against a plain receive loop into a preallocated buffer (the
// physical limit of the machine), over loopback:
//   TCP: 21 MB frames sent back to back; the receiver reassembles them into pool reservations.
//   UDP: 9000-byte datagrams (1 MiB frames), paced at GigE line rate (118 MB/s) and unpaced;
//        reports frames lost.
//   TCP cold and warm: the receiver's first frames right after the pool was created (its pages
//        still being faulted in behind it) and again once every page is resident (after the pool's
//        first touch and one pass over it); the program prints the time from the pool's creation
//        to every page resident.
//   A frame into memory not yet resident: a 20 MiB copy into freshly mapped pages beside the same
//        copy into resident ones (what a frame costs that lands in a page not faulted in yet).
// Run it in a network namespace of its own:
//   unshare --net -- sh -c 'ip link set lo up && build/camera/stream/bench_stream_receiver'
#include "StreamControlPort.h"
#include "ZSPSocket.h"

#include "KxMemoryPool.h"

#include "StreamTestPackets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstring>
#include <vector>
#include <thread>

using namespace stream_test;

namespace {

constexpr uint32_t kTcpFrameBytes = 21000000;  // close to the largest frame (0x1410000)
constexpr int kTcpFramesPerIteration = 8;
constexpr uint32_t kUdpFrameBytes = 1024 * 1024;
constexpr std::size_t kUdpPayloadBytes = 8992;  // 9000-byte datagrams
constexpr int kUdpFramesPerIteration = 120;
constexpr quint16 kUdpPort = 5828;

class LoopbackCamera final : public KX_STREAM::StreamControlPort {
public:
    uint32_t camera_key() const override { return qToBigEndian(QHostAddress(QHostAddress::LocalHost).toIPv4Address()); }
    bool is_offline() const override { return false; }
    QHostAddress local_address() const override { return QHostAddress::LocalHost; }
    int write_reg(uint32_t, uint32_t reg, uint32_t value, bool, bool) override
    {
        if (reg == ZSPSocket::GIGE_REG_STREAM_CONTROL && value == ZSPSocket::STREAM_CONTROL_PAUSE)
            ++pauses;
        return 0;
    }
    int pauses = 0;
};

sockaddr_in loopback(quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Listens on 127.0.0.1:3957 and, once connected, sends the same block back to back until stopped.
class TcpBlockSender {
public:
    explicit TcpBlockSender(const Bytes& block)
        : block_(block)
    {
        listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
        const int one = 1;
        setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a = loopback(KX_STREAM::kTcpStreamPort);
        if (bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_fd_, 1) != 0)
            std::perror("listen");
        thread_ = std::thread([this]() { run(); });
    }
    ~TcpBlockSender()
    {
        stop_ = true;
        if (fd_ >= 0)
            shutdown(fd_, SHUT_RDWR);
        shutdown(listen_fd_, SHUT_RDWR);
        thread_.join();
        if (fd_ >= 0)
            close(fd_);
        close(listen_fd_);
    }

private:
    void run()
    {
        fd_ = accept(listen_fd_, nullptr, nullptr);
        if (fd_ < 0)
            return;
        while (!stop_) {
            std::size_t at = 0;
            while (at < block_.size() && !stop_) {
                const ssize_t n = send(fd_, block_.data() + at, block_.size() - at, MSG_NOSIGNAL);
                if (n <= 0)
                    return;
                at += static_cast<std::size_t>(n);
            }
        }
    }

    const Bytes& block_;
    int listen_fd_ = -1;
    std::atomic<int> fd_{-1};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs the event loop (blocking between events, so an idle loop costs nothing) until done().
bool run_events_until(const std::function<bool()>& done, int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    QTimer tick;  // wakes the loop for conditions set by other threads
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

const Bytes& tcp_test_block()
{
    static const Bytes block = tcp_block(1, 0, 0, pattern(kTcpFrameBytes, 1));
    return block;
}

// When the pool was created, and how long until every page of it was resident (ms; -1 until then).
std::chrono::steady_clock::time_point pool_created;
std::atomic<double> pool_resident_ms { -1.0 };

// range(0): 0 = cold (first, right after the pool was created), 1 = warm (every page resident,
// after one pass over the pool's blocks).
void BM_TcpReceiver(benchmark::State& state)
{
    const bool warm = state.range(0) == 1;
    if (warm) {
        if (KX_MEMPOOL::KxMemoryPool::WaitForFirstTouch(std::chrono::seconds(60)) != KX_MEMPOOL::KxFirstTouch::State::Done) {
            state.SkipWithError("the pool's pages did not all come in");
            return;
        }
        // one pass over the pool: every block reserved whole and written once
        std::vector<KX_MEMPOOL::KxMemoryResourcePtr> held;
        while (auto resource = KX_MEMPOOL::KxMemoryPool::GetMemoryResource(KX_STREAM::kMaxPayloadBytes, false)) {
            uint32_t available = 0;
            if (uint8_t* bytes = resource->AppendBytesExternally(KX_STREAM::kMaxPayloadBytes, available))
                std::memset(bytes, 0, available);
            held.push_back(std::move(resource));
        }
        held.clear();
    }
    TcpBlockSender sender(tcp_test_block());
    LoopbackCamera camera;
    ZSPSocket receiver(&camera);
    receiver.init_buffers();
    bool ready = false;
    QObject::connect(&receiver, &ZSPSocket::zsp_is_ready, &receiver, [&]() { ready = true; });
    int64_t frames = 0;
    QObject::connect(&receiver, &ZSPSocket::image_received, &receiver, [&]() {
        while (auto buffer = receiver.image_take_first()) {
            if (buffer->GetImageDataLen() == kTcpFrameBytes)
                ++frames;
            receiver.image_release(std::move(buffer));
        }
    });
    receiver.init(false);
    if (!run_events_until([&]() { return ready; }, 5000)) {
        state.SkipWithError("no connection");
        return;
    }
    receiver.start_stream(false, 0);
    int64_t measured = 0;
    for (auto _ : state) {
        const int64_t target = frames + kTcpFramesPerIteration;
        if (!run_events_until([&]() { return frames >= target; }, 30000)) {
            state.SkipWithError("frames stopped arriving");
            break;
        }
        measured += kTcpFramesPerIteration;
    }
    state.SetBytesProcessed(measured * kTcpFrameBytes);
    state.counters["short_frames"] = static_cast<double>(receiver.get_short_frame_count());
    state.counters["pauses"] = camera.pauses;
    state.counters["pool_resident_ms"] = pool_resident_ms.load();
    receiver.close_socket();
}

// 20 MiB copied into pages that are not resident yet (a fresh anonymous mapping each time) beside
// the same copy into resident pages: range(0) 0 = fresh, 1 = resident.
// range(0): how the frame's pages were brought in before the copy: 0 = not at all (a fresh mapping
// each time), 1 = written once from user space, 2 = MADV_POPULATE_WRITE only, 3 = MADV_POPULATE_WRITE
// and KX_MEMPOOL::ReadEveryPage (as the pool and the stream's ring do). range(1): the copy is made
// by the program (0, memcpy: the UDP receiver's assembly) or by the kernel (1, read() from a pipe:
// a TCP receive or the drain's recvmmsg). 2 against 3 shows a machine that keeps page tables in its
// hypervisor (shadow paging).
void BM_FrameIntoPages(benchmark::State& state)
{
    constexpr std::size_t kBytes = 20 * 1024 * 1024;
    const int64_t mode = state.range(0);
    const bool by_kernel = state.range(1) == 1;
    int pipe_ends[2] = { -1, -1 };
    if (by_kernel && ::pipe(pipe_ends) != 0) {
        state.SkipWithError("no pipe");
        return;
    }
    constexpr std::size_t kPiece = 64 * 1024; // a pipe's capacity
    const auto copy = [&](void* target, const char* from) {
        if (!by_kernel) {
            std::memcpy(target, from, kBytes);
            return;
        }
        for (std::size_t at = 0; at < kBytes; at += kPiece) {
            if (::write(pipe_ends[1], from + at, kPiece) != static_cast<ssize_t>(kPiece)
                || ::read(pipe_ends[0], static_cast<char*>(target) + at, kPiece) != static_cast<ssize_t>(kPiece)) {
                state.SkipWithError("pipe copy failed");
                return;
            }
        }
    };
    std::vector<char> source(kBytes, 7);
    const auto bring_in = [mode](void* target) {
        if (mode == 1)
            std::memset(target, 0, kBytes);
        if (mode >= 2)
            (void)::madvise(target, kBytes, MADV_POPULATE_WRITE);
        if (mode == 3)
            KX_MEMPOOL::ReadEveryPage(target, kBytes);
    };
    void* kept = mode == 1 ? ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) : nullptr;
    if (kept)
        bring_in(kept);
    for (auto _ : state) {
        void* target = kept;
        if (!kept) {
            state.PauseTiming();
            target = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            bring_in(target);
            state.ResumeTiming();
        }
        copy(target, source.data());
        benchmark::DoNotOptimize(target);
        if (!kept) {
            state.PauseTiming();
            ::munmap(target, kBytes);
            state.ResumeTiming();
        }
    }
    if (kept)
        ::munmap(kept, kBytes);
    for (const int end : pipe_ends)
        if (end >= 0)
            ::close(end);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}

void BM_TcpPlainLoop(benchmark::State& state)
{
    TcpBlockSender sender(tcp_test_block());
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(KX_STREAM::kTcpStreamPort);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        state.SkipWithError("connect failed");
        close(fd);
        return;
    }
    std::vector<char> buffer(tcp_test_block().size());
    const int64_t per_iteration = static_cast<int64_t>(tcp_test_block().size()) * kTcpFramesPerIteration;
    for (auto _ : state) {
        int64_t left = per_iteration;
        std::size_t at = 0;
        while (left > 0) {
            const ssize_t n = recv(fd, buffer.data() + at, std::min<std::size_t>(buffer.size() - at, static_cast<std::size_t>(left)), 0);
            if (n <= 0) {
                state.SkipWithError("recv failed");
                break;
            }
            left -= n;
            at = (at + static_cast<std::size_t>(n)) % buffer.size();
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * per_iteration);
    close(fd);
}

// ---- UDP ---------------------------------------------------------------------------------------

std::vector<Bytes> udp_frames(int count)
{
    std::vector<Bytes> out;
    const Bytes frame = pattern(kUdpFrameBytes, 2);
    for (int i = 0; i < count; ++i) {
        auto block = udp_block(static_cast<uint16_t>(i), static_cast<uint32_t>(i), frame, kUdpPayloadBytes);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

const std::vector<Bytes>& udp_datagrams()
{
    static const std::vector<Bytes> datagrams = udp_frames(kUdpFramesPerIteration);
    return datagrams;
}

// Sends every datagram from 127.0.0.1 to the stream port, paced to rate bytes/s (0: unpaced).
void send_udp(double rate_bytes_per_s)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in dest = loopback(kUdpPort);
    const auto start = std::chrono::steady_clock::now();
    double sent = 0;
    for (const Bytes& d : udp_datagrams()) {
        sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&dest), sizeof dest);
        sent += static_cast<double>(d.size());
        if (rate_bytes_per_s > 0) {
            const auto due = start + std::chrono::duration<double>(sent / rate_bytes_per_s);
            while (std::chrono::steady_clock::now() < due) {
            }
        }
    }
    close(fd);
}

void BM_UdpReceiver(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0)) * 1e6;
    LoopbackCamera camera;
    ZSPSocket receiver(&camera);
    receiver.set_local_port(kUdpPort);
    receiver.init_buffers();
    bool ready = false;
    QObject::connect(&receiver, &ZSPSocket::zsp_is_ready, &receiver, [&]() { ready = true; });
    int64_t frames = 0;
    auto last_frame = std::chrono::steady_clock::now();
    QObject::connect(&receiver, &ZSPSocket::image_received, &receiver, [&]() {
        while (auto buffer = receiver.image_take_first()) {
            ++frames;
            last_frame = std::chrono::steady_clock::now();
            receiver.image_release(std::move(buffer));
        }
    });
    receiver.init(true);
    if (!run_events_until([&]() { return ready; }, 5000) || receiver.get_local_port() != kUdpPort) {
        state.SkipWithError("UDP endpoint not ready");
        return;
    }
    receiver.start_stream(false, 0);
    udp_datagrams();  // built before the clock runs
    int64_t sent_frames = 0;
    int64_t lost = 0;
    for (auto _ : state) {
        const int64_t before = frames;
        const auto start = std::chrono::steady_clock::now();
        last_frame = start;
        std::atomic<bool> done{false};
        std::thread sender([&]() {
            send_udp(rate);
            done = true;
        });
        run_events_until([&]() { return done.load(); }, 60000);
        // Whatever is still on its way arrives within a short idle time.
        run_events_until([&]() { return frames - before == kUdpFramesPerIteration; }, 200);
        sender.join();
        // from the first datagram to the last frame received (not the idle wait for lost ones)
        state.SetIterationTime(std::chrono::duration<double>(last_frame - start).count());
        sent_frames += kUdpFramesPerIteration;
        lost += kUdpFramesPerIteration - (frames - before);
    }
    state.SetBytesProcessed((sent_frames - lost) * kUdpFrameBytes);
    state.counters["frames_lost"] = static_cast<double>(lost);
    state.counters["frames_sent"] = static_cast<double>(sent_frames);
}

void BM_UdpPlainLoop(benchmark::State& state)
{
    const double rate = static_cast<double>(state.range(0)) * 1e6;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const int big = 64 * 1024 * 1024;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    sockaddr_in a = loopback(kUdpPort);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        state.SkipWithError("bind failed");
        close(fd);
        return;
    }
    timeval timeout{0, 200000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::vector<char> frame(kUdpFrameBytes + 65536);
    udp_datagrams();  // built before the clock runs
    int64_t expected = 0;
    int64_t received = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        std::thread sender([&]() { send_udp(rate); });
        std::size_t at = 0;
        for (;;) {
            const ssize_t n = recv(fd, frame.data() + at, 9000, 0);
            if (n <= 0)
                break;
            last = std::chrono::steady_clock::now();
            received += n;
            at = (at + static_cast<std::size_t>(n)) % kUdpFrameBytes;
        }
        sender.join();
        // from the first datagram to the last one received (not the time-out that ends the loop)
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
        for (const Bytes& d : udp_datagrams())
            expected += static_cast<int64_t>(d.size());
    }
    state.SetBytesProcessed(received);
    state.counters["bytes_lost"] = static_cast<double>(expected - received);
    close(fd);
}

bool in_own_namespace()
{
    // Only loopback and the test network's interfaces may exist here.
    QFile devices(QStringLiteral("/proc/self/net/dev"));
    if (!devices.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = devices.readAll().split('\n');
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray name = lines[i].split(':').value(0).trimmed();
        if (!name.isEmpty() && name != "lo" && !name.startsWith("sv-"))
            return false;
    }
    return true;
}

}  // namespace

// the cold case first, while the pool is still being faulted in
BENCHMARK(BM_TcpReceiver)->ArgName("warm")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(BM_TcpPlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(BM_TcpReceiver)->ArgName("warm")->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
BENCHMARK(BM_FrameIntoPages)->ArgNames({ "paged_in", "by_kernel" })->ArgsProduct({ { 0, 1, 2, 3 }, { 0, 1 } })->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_UdpPlainLoop)->Arg(118)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_UdpReceiver)->Arg(118)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    if (!in_own_namespace()) {
        std::fputs("bench_stream_receiver: run it inside 'unshare --net' (found a real network interface)\n", stderr);
        return 2;
    }
    QCoreApplication app(argc, argv);
    pool_created = std::chrono::steady_clock::now();
    if (!KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, KX_STREAM::kMaxPayloadBytes, 5)) {
        std::fputs("bench_stream_receiver: no memory pool\n", stderr);
        return 1;
    }
    std::thread resident_watch([] {
        if (KX_MEMPOOL::KxMemoryPool::WaitForFirstTouch(std::chrono::seconds(120)) == KX_MEMPOOL::KxFirstTouch::State::Done) {
            pool_resident_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pool_created).count();
            std::fprintf(stderr, "bench_stream_receiver: every pool page resident %.0f ms after the pool was created\n",
                pool_resident_ms.load());
        }
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    resident_watch.join();
    return 0;
}
