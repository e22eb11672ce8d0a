// An older camera of the emulator streaming live over UDP at gigabit rate (1500- or 9000-byte
// datagrams, paced by the camera's packet delay to 118 MB/s) or unpaced (the 10 GbE class) into a
// window that shows it in a video view, filters off, colourise or focus assist; the stream receiver
// and the view share the GUI thread, as in the program. 300 frames a case. Per case: frames the
// camera sent, frames the receiver assembled, frames lost between the two (sent - received), short
// frames, frames the view did not show because it was still busy with one (handed back to the
// receiver, counted apart from lost ones), the payload rate and the receive buffer the program got.
// Beside them what shows a cause: datagrams the kernel dropped on a full receive buffer, the longest
// the GUI thread stayed away from its event loop, how far the GUI thread fell behind the receiver's
// drain thread (the most datagrams the drain's ring held at once, the times it was full), the
// packet-delay stage the receiver raised the camera to after a loss (and the delay the camera ended
// with), and the frames the camera was free to send before it had made them. The cases start once every page of the image pool is resident.
// Beside each unpaced case, the same camera streams the same way into a plain receive loop (a thread
// doing nothing but recvmmsg into one buffer, on a socket with the program's receive buffer): its
// datagrams and bytes lost at the rate the camera reached there, and the datagrams it took before
// the kernel first dropped one. For the receiver, the frames it took before its first loss and the
// time its drain thread waited for a processor (a loss with a long wait is the machine's load).
//
// Needs the camera test network with jumbo frames: run it as
//   unshare --net -- sh -c 'ns=$(SELVANE_TESTNET_MTU=9000 scripts/testnet.sh up 1);
//                           SELVANE_CAM_NS=$ns build/view/bench_view_gige; scripts/testnet.sh down $ns'
#include "BenchEventLoop.h"
#include "EmulatedStream.h"

#include "KxImageBuffer.h"
#include "KxMemoryPool.h"
#include "UdpReceiveDrops.h"
#include "ZSPSocket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/time.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kCameraHost = 0x0A4D000B; // 10.77.0.11
constexpr int kFramesPerCase = 300;
constexpr int kCaseLimitMs = 120000;
constexpr int kFrameBytes = 1200000;

QJsonObject camera_config(int width, int height, bool grey)
{
    // Live JPEGs are small; the camera pads each to kFrameBytes (comment segments), so that the
    // stream runs at the link's rate while the view decodes the scene itself.
    QJsonObject stream { { "width", width }, { "height", height }, { "quality", 85 }, { "frame_interval_ms", 0 },
        { "frame_bytes", kFrameBytes } };
    QJsonObject camera { { "address", "10.77.0.11" }, { "generation", "older" },
        { "sensor", grey ? "L13M" : "L13C" }, { "stream", stream } };
    return QJsonObject { { "time_scale", 1.0 }, { "cameras", QJsonArray { camera } } };
}

// The camera of a case: 0 = colour 1920x1080, 1 = grey 1280x1024, 2 = colour 640x480 (padded to the
// same frame size: made in a fraction of the time, so that unpaced the sender sets the pace and not
// the camera's making of the frames).
QJsonObject camera_for_scene(int64_t scene)
{
    if (scene == 1)
        return camera_config(1280, 1024, true);
    if (scene == 2)
        return camera_config(640, 480, false);
    return camera_config(1920, 1080, false);
}

bool run_until(const std::function<bool()>& done, int limit_ms, int check_ms = 20)
{
    return bench_event_loop::run_until(done, limit_ms, check_ms);
}

// The receive buffer a socket gets when it asks for the largest: twice net.core.rmem_max.
double largest_receive_buffer_bytes()
{
    QFile limit(QStringLiteral("/proc/sys/net/core/rmem_max"));
    if (!limit.open(QIODevice::ReadOnly))
        return 0;
    return 2.0 * limit.readAll().trimmed().toDouble();
}

using selvane_test::udp_receive_buffer_drops;

// range(0): the camera (camera_for_scene); range(1): 0 = filters off, 1 = colourise,
// 2 = focus assist; range(2): packet size (with IP and UDP headers); range(3): packet delay in
// microseconds (0: unpaced).
void bm_gige_stream_into_view(benchmark::State& state)
{
    const bool colourise = state.range(1) == 1;
    const bool focus_assist = state.range(1) == 2;
    const int packet_bytes = static_cast<int>(state.range(2));
    const auto delay_us = static_cast<uint32_t>(state.range(3));
    for (auto _ : state) {
        selvane_test::CameraEmulator emulator;
        QString error;
        if (!emulator.start(camera_for_scene(state.range(0)), &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("emulator: ") + error));
            return;
        }
        CameraVideo::colorize_enabled = colourise;
        CameraVideo::focus_assist_enabled = focus_assist;
        QSettings().setValue(QStringLiteral("Colorize/enable"), colourise);
        QSettings().setValue(QStringLiteral("FocusAssist/enable"), focus_assist);
        view_test::StreamWindow window;
        window.show();
        if (!window.open(kCameraHost, true, &error) || !window.set_packet_size(packet_bytes, &error)
            || !window.set_packet_delay(delay_us, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // the frames received before the receiver first saw a loss (and slowed the camera down)
        int received_before_loss = -1;
        QObject::connect(window.streamer, &ZSPSocket::image_received, &window, [&] {
            if (received_before_loss < 0 && window.streamer->get_delay_stage() > 0)
                received_before_loss = window.received;
        });
        const QHash<QString, uint64_t> drain_wait_before = selvane_test::threads_run_queue_wait_ns();
        int shown = 0;
        qint64 last_key = 0;
        QObject::connect(window.streamer, &ZSPSocket::image_received, &window, [&] {
            QPixmap pixmap;
            window.video->get_pixmap(pixmap);
            if (!pixmap.isNull() && pixmap.cacheKey() != last_key) {
                last_key = pixmap.cacheKey();
                ++shown;
            }
        });
        // the longest the GUI thread (receiver and view) did not get to its event loop
        QElapsedTimer tick_clock;
        tick_clock.start();
        qint64 last_tick = 0;
        qint64 longest_stall_ms = 0;
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, &window, [&] {
            const qint64 now = tick_clock.elapsed();
            longest_stall_ms = std::max(longest_stall_ms, now - last_tick - 5);
            last_tick = now;
        });
        ticks.start(5);
        const double drops_before = udp_receive_buffer_drops();
        const qint64 mark = emulator.last_seq();
        QElapsedTimer run;
        run.start();
        if (!window.start_live(0, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // the stream's log entries since the mark; read from the log file, so only now and then
        const auto stream_log = [&](const char* event) {
            QList<QJsonObject> entries;
            for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
                if (entry.value("event").toString() == QLatin1StringView(event) && entry.value("seq").toInteger() > mark)
                    entries.append(entry);
            return entries;
        };
        QElapsedTimer since_log;
        since_log.start();
        int sent_seen = 0;
        (void)run_until(
            [&] {
                if (since_log.elapsed() >= 250) {
                    sent_seen = int(stream_log("frame_sent").size());
                    since_log.restart();
                }
                return window.received >= kFramesPerCase || sent_seen >= kFramesPerCase;
            },
            kCaseLimitMs);
        const double seconds = double(run.nsecsElapsed()) / 1e9;
        window.stop_live(&error);
        (void)run_until([&] { return !stream_log("stop").isEmpty(); }, 10000, 100);
        // the frames in flight at the stop (the camera finishes the block it is sending, logged after
        // the stop) and the view's last frame handed back; a lost frame ends the wait at its limit
        QList<QJsonObject> sent_entries = stream_log("frame_sent");
        since_log.restart();
        (void)run_until(
            [&] {
                if (since_log.elapsed() >= 250) {
                    sent_entries = stream_log("frame_sent");
                    since_log.restart();
                }
                return window.received >= sent_entries.size() && !window.video->holds_frame();
            },
            3000);
        QElapsedTimer settle;
        settle.start();
        (void)run_until([&] { return settle.elapsed() >= 300; }, 1000);
        sent_entries = stream_log("frame_sent");
        const int sent = int(sent_entries.size());
        double sent_bytes = 0;
        for (const QJsonObject& entry : sent_entries)
            sent_bytes += entry.value("size").toDouble();
        const double frame_bytes = sent ? sent_bytes / sent : 0;
        state.counters["sent"] = sent;
        state.counters["received"] = window.received;
        state.counters["lost"] = sent - window.received;
        state.counters["short"] = double(window.streamer->get_short_frame_count());
        state.counters["shown_fps"] = shown / seconds;
        // handed to the view while it was busy with another frame: back to the receiver, not lost
        state.counters["not_shown"] = window.received - shown;
        state.counters["rcvbuf_MiB"] = largest_receive_buffer_bytes() / (1024.0 * 1024.0);
        // the camera's pace from its own clock: the frames after the first over the time between
        const double sent_ms = sent > 1
            ? sent_entries.last().value("t_ms").toDouble() - sent_entries.first().value("t_ms").toDouble()
            : 0.0;
        state.counters["MB_per_s_sent"] = sent_ms > 0 ? (sent - 1) * frame_bytes / sent_ms / 1e3 : 0.0;
        state.counters["MB_per_s_received"] = window.received * frame_bytes / seconds / 1e6;
        state.counters["frame_kB"] = frame_bytes / 1e3;
        // The receiver raises the camera's packet delay by 100 us (twice at most) when it loses a
        // packet: a stage above 0 means the stream ran slower than asked from then on.
        state.counters["delay_stage"] = window.streamer->get_delay_stage();
        // where the receiver lost packets: its socket's buffer ran over while the GUI thread was away
        state.counters["rcvbuf_drops"] = udp_receive_buffer_drops() - drops_before;
        state.counters["gui_stall_max_ms"] = double(longest_stall_ms);
        // the most datagrams the drain thread held for the GUI thread at once, and the times its
        // ring was full (the GUI thread behind by the whole ring; the socket's buffer then fills)
        state.counters["ring_peak"] = double(window.streamer->get_drain_peak_pending());
        state.counters["ring_full_waits"] = double(window.streamer->get_drain_full_waits());
        state.counters["frames_before_loss"] = received_before_loss;
        // the time the receiver's drain thread was ready to run and waited for a processor
        state.counters["drain_cpu_wait_ms"]
            = double(selvane_test::run_queue_wait_since_ns(drain_wait_before, selvane_test::threads_run_queue_wait_ns())) / 1e6;
        // frames the camera was free to send before its workers had made them (the making set the pace)
        state.counters["camera_not_ready"]
            = emulator.control({ { "op", "stream_state" } }).value("frames_not_ready").toDouble();
        state.counters["camera_delay_us"]
            = sent_entries.isEmpty() ? 0.0 : sent_entries.last().value("packet_delay_us").toDouble();
        CameraVideo::colorize_enabled = false;
        CameraVideo::focus_assist_enabled = false;
    }
}

// The plain receive loop: a UDP socket with the largest receive buffer (as the program asks for it),
// drained by a thread that does nothing but recvmmsg into one buffer until told to stop.
class PlainReceiveLoop {
public:
    PlainReceiveLoop()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int largest = INT_MAX;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &largest, sizeof largest);
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_RXQ_OVFL, &on, sizeof on);
        const timeval timeout { 0, 50000 };
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        sockaddr_in any {};
        any.sin_family = AF_INET;
        socklen_t length = sizeof any;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&any), &length) != 0)
            return;
        port_ = ntohs(any.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~PlainReceiveLoop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(fd_);
    }
    uint16_t port() const { return port_; }
    double datagrams() const { return double(datagrams_.load()); }
    double bytes() const { return double(bytes_.load()); }
    // Datagrams received before the kernel first dropped one on this socket (-1: none dropped).
    double before_first_drop() const { return double(before_first_drop_.load()); }

private:
    void run()
    {
        constexpr int kBatch = 32;
        std::vector<char> buffer(kBatch * 9000);
        mmsghdr messages[kBatch];
        iovec vectors[kBatch];
        // the kernel's count of datagrams it dropped on this socket, with each datagram
        alignas(cmsghdr) char controls[kBatch][CMSG_SPACE(sizeof(uint32_t))];
        while (!stop_) {
            for (int i = 0; i < kBatch; ++i) {
                vectors[i] = { buffer.data() + i * 9000, 9000 };
                messages[i] = {};
                messages[i].msg_hdr.msg_iov = &vectors[i];
                messages[i].msg_hdr.msg_iovlen = 1;
                messages[i].msg_hdr.msg_control = controls[i];
                messages[i].msg_hdr.msg_controllen = sizeof controls[i];
            }
            const int got = ::recvmmsg(fd_, messages, kBatch, MSG_WAITFORONE, nullptr);
            for (int i = 0; i < got; ++i) {
                bytes_ += messages[i].msg_len;
                for (cmsghdr* c = CMSG_FIRSTHDR(&messages[i].msg_hdr); c; c = CMSG_NXTHDR(&messages[i].msg_hdr, c)) {
                    uint32_t dropped = 0;
                    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SO_RXQ_OVFL)
                        std::memcpy(&dropped, CMSG_DATA(c), sizeof dropped);
                    if (dropped > 0 && before_first_drop_ < 0)
                        before_first_drop_ = int64_t(datagrams_ + uint64_t(i));
                }
            }
            if (got > 0)
                datagrams_ += got;
        }
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_ { false };
    std::atomic<uint64_t> datagrams_ { 0 };
    std::atomic<uint64_t> bytes_ { 0 };
    std::atomic<int64_t> before_first_drop_ { -1 };
    std::thread thread_;
};

// range(0): the camera (camera_for_scene); range(1): packet size; range(2): packet delay
// in microseconds. The camera's frames as in the view's case, into the plain receive loop.
void bm_plain_receive_loop(benchmark::State& state)
{
    const int packet_bytes = static_cast<int>(state.range(1));
    const auto delay_us = static_cast<uint32_t>(state.range(2));
    for (auto _ : state) {
        selvane_test::CameraEmulator emulator;
        QString error;
        if (!emulator.start(camera_for_scene(state.range(0)), &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("emulator: ") + error));
            return;
        }
        PlainReceiveLoop plain;
        view_test::StreamWindow window; // holds the camera's control; its own receiver gets nothing
        if (plain.port() == 0 || !window.open(kCameraHost, true, &error) || !window.set_packet_size(packet_bytes, &error)
            || !window.set_packet_delay(delay_us, &error) || !window.set_stream_port(plain.port(), &error)) {
            state.SkipWithError(qPrintable(error.isEmpty() ? QStringLiteral("no plain socket") : error));
            return;
        }
        const double drops_before = udp_receive_buffer_drops();
        const qint64 mark = emulator.last_seq();
        if (!window.start_live(0, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const auto frames_sent = [&] {
            QList<QJsonObject> entries;
            for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
                if (entry.value("event").toString() == QLatin1StringView("frame_sent") && entry.value("seq").toInteger() > mark)
                    entries.append(entry);
            return entries;
        };
        (void)run_until([&] { return frames_sent().size() >= kFramesPerCase; }, kCaseLimitMs, 250);
        window.stop_live(&error);
        QList<QJsonObject> sent_entries;
        double sent_datagrams = 0;
        double sent_bytes = 0;
        // every datagram of the frames sent is in (or lost) once the count stops moving
        double seen = -1;
        (void)run_until(
            [&] {
                sent_entries = frames_sent();
                sent_datagrams = 0;
                for (const QJsonObject& entry : sent_entries)
                    sent_datagrams += entry.value("datagrams").toDouble();
                const bool settled = plain.datagrams() >= sent_datagrams || plain.datagrams() == seen;
                seen = plain.datagrams();
                return settled;
            },
            3000, 300);
        for (const QJsonObject& entry : sent_entries)
            sent_bytes += entry.value("size").toDouble();
        const int sent = int(sent_entries.size());
        const double sent_ms = sent > 1
            ? sent_entries.last().value("t_ms").toDouble() - sent_entries.first().value("t_ms").toDouble()
            : 0.0;
        state.counters["sent"] = sent;
        state.counters["MB_per_s_sent"] = sent_ms > 0 ? (sent - 1) * (sent_bytes / sent) / sent_ms / 1e3 : 0.0;
        state.counters["datagrams_sent"] = sent_datagrams;
        state.counters["datagrams_lost"] = sent_datagrams - plain.datagrams();
        // frame bytes and stream headers of the datagrams not received
        state.counters["MB_lost"] = sent_datagrams > 0
            ? (sent_datagrams - plain.datagrams()) * (double(packet_bytes) - 28.0) / 1e6
            : 0.0;
        state.counters["rcvbuf_MiB"] = largest_receive_buffer_bytes() / (1024.0 * 1024.0);
        state.counters["rcvbuf_drops"] = udp_receive_buffer_drops() - drops_before;
        state.counters["datagrams_before_loss"] = plain.before_first_drop();
        state.counters["camera_not_ready"]
            = emulator.control({ { "op", "stream_state" } }).value("frames_not_ready").toDouble();
    }
}

// 118 MB/s: 8972-byte datagrams 76 us apart (9000-byte packets); 1472-byte ones (1500) 13 us apart
// are 113 MB/s, the nearest whole microsecond within the gigabit wire (12 us would pass it).
// Unpaced 9000-byte packets are the 10 GbE class: as fast as the emulator sends; the 640x480 camera
// makes its frames fast enough for its sender to set the pace.
BENCHMARK(bm_gige_stream_into_view)
    ->ArgNames({ "grey", "filter", "packet", "delay_us" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2 }, { 1500 }, { 13 } })
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2 }, { 9000 }, { 76 } })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// the unpaced cases, each followed by the plain receive loop fed the same way
void unpaced_cases(benchmark::internal::Benchmark* view, benchmark::internal::Benchmark* plain, int64_t scene)
{
    view->ArgNames({ "scene", "filter", "packet", "delay_us" })->Args({ scene, 0, 9000, 0 });
    plain->ArgNames({ "scene", "packet", "delay_us" })->Args({ scene, 9000, 0 });
    for (auto* b : { view, plain })
        b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
[[maybe_unused]] const bool unpaced_registered = [] {
    for (int64_t scene : { 0, 1, 2 }) {
        // one after the other: the view's case runs first
        auto* view = benchmark::RegisterBenchmark("bm_gige_stream_into_view", bm_gige_stream_into_view);
        auto* plain = benchmark::RegisterBenchmark("bm_plain_receive_loop", bm_plain_receive_loop);
        unpaced_cases(view, plain, scene);
    }
    return true;
}();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QElapsedTimer pool_made;
    pool_made.start();
    if (!KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x1410000, 5))
        return 1;
    // The view at line rate, not the start-up: the cases stream once every page of the pool is in
    // (a stream started while it is faulted in is the receiver benchmark's cold case and a test's).
    if (KX_MEMPOOL::KxMemoryPool::WaitForFirstTouch(std::chrono::seconds(60)) != KX_MEMPOOL::KxFirstTouch::State::Done)
        std::fprintf(stderr, "bench_view_gige: the pool's pages did not all come in within 60 s\n");
    else
        std::fprintf(stderr, "bench_view_gige: every pool page resident %lld ms after the pool was created\n",
            static_cast<long long>(pool_made.elapsed()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
