// Saves end to end over TCP in the camera test network: an emulated newer camera holds a recording
// of 310 frames; 300 of them (about 2 MB each) are saved through a camera window in review to a
// folder on the build folder's disk or on tmpfs, as a BMP stack, an AVI of BMP frames, a CAP
// (Partition) file and a DUZ Packed file. In the same run, for each transfer: the stream receiver
// alone (the same transfer received and every buffer handed back at once, no window) and a plain
// POSIX write of the same bytes in the same folder (one file per frame, and one sequential file);
// for the session also the receiver beside plain writes and a plain pipeline of receive and write
// (BM_ReceiverBesidePlainWrites), which show what this one machine allows a save of the transfer.
// Counters: MB/s of input, and the receiver's pauses (flow control) during the transfer. Every save
// and plain write starts with warm memory for its bytes; the session's save and plain write on the
// disk run once more with cold memory (BenchPageCache.h), labelled so.
//
// Needs the camera test network; run it as
//   unshare --net -- sh -c 'ns=$(scripts/testnet.sh up 2); SELVANE_CAM_NS=$ns build/tools/bench/bench_save;
//                           scripts/testnet.sh down $ns'
#include "BenchEventLoop.h"
#include "CameraEmulator.h"
#include "CameraDock.h"
#include "CameraMDI.h"
#include "MainWindow.h"
#include "kxTableView.h"
#include "KX_comm.h"
#include "SaveVideo.h"
#include "LinkTestSupport.h"
#include "Logger.h"

#include "KxImageBuffer.h"
#include "KxInternal.h"
#include "KxMemoryPool.h"
#include "StreamState.h"
#include "ZCPSocket.h"
#include "ZSPSocket.h"
#include "ZcpConstants.h"

#include "RecordedCapture.h"
#include "FrameDigest.h"
#include "FrameProducer.h"
#include "SessionSource.h"
#include "StreamControlPort.h"
#include "StreamWire.h"
#include "TransferEncoders.h"

#include "BenchPageCache.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardItemModel>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <functional>
#include <thread>
#include <string>

namespace save_bench {

using namespace CAMERA_STREAM::REG;

namespace {

constexpr uint32_t kCameraHost = 0x0A4D000C; // 10.77.0.12, a newer camera (TCP stream)
constexpr uint32_t kProgramHost = 0x0A4D0001;
constexpr int kSaveFrames = 300;
constexpr uint32_t kCaptureFrames = 310; // so that the saved range is not the whole capture
constexpr uint32_t kFirstFrame = 5;

// What the camera sends: BMP frames (a BMP stack or an AVI), the recording session (CAP
// (Partition)) or packed frames (DUZ Packed).
enum class Transfer { Bmp = 0, Session = 1, Packed = 2 };

struct Geometry {
    int width;
    int height;
    uint32_t bit_mode;
};

Geometry geometry_of(Transfer transfer)
{
    // 24-bit BMP of 1024 x 680: 2,088,966 bytes; 12-bit frames of 1280 x 1024 (stored five samples
    // to a 64-bit word, or packed): about 2 MB
    if (transfer == Transfer::Bmp)
        return { 1024, 680, 0x30 };
    return { 1280, 1024, 0x30 };
}

uint32_t stream_format_of(Transfer transfer)
{
    switch (transfer) {
    case Transfer::Bmp: return emu::FORMAT_BMP;
    case Transfer::Packed: return emu::FORMAT_PACKED;
    case Transfer::Session: return 0;
    }
    return 0;
}

const char* transfer_name(Transfer transfer)
{
    switch (transfer) {
    case Transfer::Bmp: return "bmp";
    case Transfer::Session: return "session";
    case Transfer::Packed: return "packed";
    }
    return "";
}

QJsonObject camera_config(Transfer transfer)
{
    const Geometry g = geometry_of(transfer);
    // live frames stay small; the recording has the geometry of the transfer
    const QJsonObject stream { { "width", 160 }, { "height", 120 }, { "capture_frames", int(kCaptureFrames) },
        { "transfer_cache", true } };
    const QJsonObject registers { { "0xD300", g.width }, { "0xD304", g.height }, { "0xC020", int(g.bit_mode) },
        { "0xC07C", 4 } };
    const QJsonObject camera { { "address", "10.77.0.12" }, { "generation", "newer" }, { "held_recording", true },
        { "registers", registers }, { "stream", stream } };
    return QJsonObject { { "time_scale", 1.0 }, { "cameras", QJsonArray { camera } } };
}

emu::RecordedCapture bench_recording(Transfer transfer)
{
    const Geometry g = geometry_of(transfer);
    emu::RawGeometry geometry;
    geometry.width = g.width;
    geometry.height = g.height;
    geometry.bit_mode = g.bit_mode;
    geometry.sensor_code = 0x414C3543; // AL5C
    geometry.bayer = true;
    return emu::RecordedCapture(12, kCaptureFrames, false, geometry);
}

std::vector<uint64_t> transfer_pieces(Transfer transfer)
{
    const emu::RecordedCapture recording = bench_recording(transfer);
    if (transfer == Transfer::Session) {
        const emu::SessionLayout layout
            = emu::SessionLayout::make(recording, kFirstFrame, kFirstFrame + kSaveFrames - 1, 0x10000, 0x80000000u, 4);
        std::vector<uint64_t> blocks;
        for (uint64_t at = 0; at < layout.total_bytes; at += emu::SessionLayout::BLOCK_BYTES)
            blocks.push_back(std::min<uint64_t>(emu::SessionLayout::BLOCK_BYTES, layout.total_bytes - at));
        return blocks;
    }
    QString error;
    const auto frame = emu::encode_transfer_frame(stream_format_of(transfer), recording.raw_frame(0), 90, {}, &error);
    return std::vector<uint64_t>(kSaveFrames, frame ? uint64_t(frame->size()) : 0);
}

// The event loop until done() holds (checked every 2 ms) or timeout_ms passed.
bool run_until(const std::function<bool()>& done, int timeout_ms)
{
    return bench_event_loop::run_until(done, timeout_ms, 2);
}

QString folder_of(int where)
{
    return where == 0 ? QStringLiteral(SELVANE_BENCH_DISK_DIR) : QStringLiteral("/dev/shm");
}

bool have_test_network(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("SELVANE_CAM_NS")) {
        state.SkipWithError("needs the camera test network: unshare --net -- sh -c 'ns=$(scripts/testnet.sh up 2); "
                            "SELVANE_CAM_NS=$ns build/tools/bench/bench_save; scripts/testnet.sh down $ns'");
        return false;
    }
    return true;
}

int count_pauses(const selvane_test::CameraEmulator& emulator, qint64 after)
{
    int pauses = 0;
    for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
        if (e.value("seq").toInteger() > after && e.value("event").toString() == "pause")
            ++pauses;
    return pauses;
}

// On the camera's clock, after mark: its first command, its first and its last block sent.
struct CameraTimes {
    double command = -1;
    double first_block = -1;
    double last_block = -1;
    int blocks = 0;
    uint64_t bytes = 0;
    double sending_ms() const { return last_block - first_block; }
    double before_ms() const { return first_block - command; }
};

CameraTimes camera_times(const selvane_test::CameraEmulator& emulator, qint64 after)
{
    CameraTimes t;
    for (const QJsonObject& e : emulator.log()) {
        if (e.value("seq").toInteger() <= after)
            continue;
        const double ms = e.value("t_ms").toDouble();
        if (t.command < 0 && e.value("kind").toString() == "command")
            t.command = ms;
        if (e.value("event").toString() == "frame_sent") {
            if (t.first_block < 0)
                t.first_block = ms;
            t.last_block = ms;
            ++t.blocks;
            t.bytes += uint64_t(e.value("size").toInteger());
        }
    }
    return t;
}

void report(benchmark::State& state, double seconds, uint64_t bytes, double pauses, const char* label)
{
    state.SetIterationTime(seconds);
    state.counters["MB_per_s"] = double(bytes) / 1e6 / seconds;
    state.counters["pauses"] = pauses;
    state.SetLabel(label);
}

// The stream receiver of a control socket, alone: it takes the camera's control, readies its TCP
// stream, and hands every frame back as soon as it is complete.
class ReceiverAlone {
public:
    bool open(QString* error)
    {
        using namespace KX_COMM;
        key = ZCP::key_from_host_order(kCameraHost);
        control = std::make_unique<ZCPSocket>(key, ZCP::FIRST_LOCAL_PORT);
        control->start();
        if (control->is_offline()) {
            *error = QStringLiteral("no control socket");
            return false;
        }
        control->set_local_address(QHostAddress(kProgramHost));
        answers = std::make_unique<link_test::HubDouble>(*control);
        if (!write(ZCP::GIGE_REG_CCP, 2, error) || !write(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, 60000, error))
            return false;
        streamer = control->get_streamer();
        if (!streamer) {
            *error = QStringLiteral("no stream receiver");
            return false;
        }
        QSignalSpy ready(streamer, &ZSPSocket::zsp_is_ready);
        streamer->init(false);
        if (ready.count() == 0 && !ready.wait(5000)) {
            *error = QStringLiteral("the stream receiver did not get ready");
            return false;
        }
        QObject::connect(streamer, &ZSPSocket::image_received, streamer, [this] {
            while (streamer->get_received_count() > 0) {
                auto frame = streamer->image_take_first();
                if (!frame)
                    break;
                ++received;
                bytes += frame->GetImageDataLen();
                if (hand_off)
                    hand_off(std::move(frame));
                else
                    streamer->image_release(std::move(frame));
            }
        });
        streamer->start_stream(false, 0);
        return write(SCPS0_PACKET_SIZE, 1500 | CAMERA_STREAM::PACKET_DO_NOT_FRAGMENT, error);
    }

    // Starts the transfer as the stream state machine does for a save or a session.
    bool start(Transfer transfer, QString* error)
    {
        const uint32_t first = kFirstFrame;
        const uint32_t last = kFirstFrame + kSaveFrames - 1;
        if (!write(FIRST_FRAME, first, error) || !write(LAST_FRAME, last, error)
            || !write(GIGE_REG_STREAM_FRAME_DELAY, 0, error))
            return false;
        if (transfer == Transfer::Session)
            return write(COPY_POSITION, 0, error) && write(GIGE_REG_STREAM_CONTROL, CAMERA_STREAM::STREAM_CONTROL_SESSION, error);
        return write(START_FRAME, first, error) && write(FRAME_STEP, 1, error)
            && write(GIGE_REG_STREAM_FORMAT, stream_format_of(transfer), error)
            && write(GIGE_REG_STREAM_CONTROL, CAMERA_STREAM::STREAM_CONTROL_SAVE_RANGE, error);
    }

    void close()
    {
        QString ignored;
        if (control && !control->is_offline()) {
            // the transfer stops and the camera's control is free for the camera window
            write(GIGE_REG_STREAM_CONTROL, 0, &ignored);
            write(KX_COMM::ZCP::GIGE_REG_CCP, 0, &ignored);
        }
        control.reset();
    }

    int received = 0;
    uint64_t bytes = 0;
    ZSPSocket* streamer = nullptr;
    // when set, takes every complete frame instead of its release (which may come from any thread)
    std::function<void(std::unique_ptr<KX_MEMPOOL::KxImageBuffer>)> hand_off;

private:
    bool write(uint32_t reg, uint32_t value, QString* error)
    {
        const std::size_t before = answers->answers.size();
        // waited for as the transfer is (the test double's wait sleeps 10 ms whenever the answer is
        // not in at once, which the timed transfer would count five times)
        if (control->write_reg(key, reg, value, true, false) != 0
            || !run_until([&] { return answers->answers.size() >= before + 1; }, 5000)
            || answers->answers.back().header.status != 0) {
            *error = QStringLiteral("register 0x%1 := %2 not acknowledged").arg(reg, 0, 16).arg(value);
            return false;
        }
        return true;
    }

    std::unique_ptr<ZCPSocket> control;
    std::unique_ptr<link_test::HubDouble> answers;
    uint32_t key = 0;
};

// One emulator for the cases of a transfer, with its transfer cache warmed by one transfer to the
// receiver alone, so that every timed case is sent from memory. Switching to another transfer ends
// the emulator of the last one (its cache holds the whole transfer).
selvane_test::CameraEmulator* warm_camera(Transfer transfer, QString* error)
{
    static std::unique_ptr<selvane_test::CameraEmulator> emulator;
    static int current = -1;
    if (emulator && current == int(transfer))
        return emulator.get();
    emulator.reset();
    current = -1;
    auto started = std::make_unique<selvane_test::CameraEmulator>();
    if (!started->start(camera_config(transfer), error)) {
        *error = QStringLiteral("emulator: ") + *error;
        return nullptr;
    }
    ReceiverAlone receiver;
    if (!receiver.open(error) || !receiver.start(transfer, error))
        return nullptr;
    const std::size_t pieces = transfer_pieces(transfer).size();
    if (!run_until([&] { return receiver.received >= int(pieces); }, 300000)) {
        *error = QStringLiteral("warming up: received %1 of %2").arg(receiver.received).arg(pieces);
        return nullptr;
    }
    receiver.close();
    emulator = std::move(started);
    current = int(transfer);
    return emulator.get();
}

// range(0): the transfer (0 BMP frames, 1 session, 2 packed frames)
void BM_ReceiverAlone(benchmark::State& state)
{
    if (!have_test_network(state))
        return;
    const auto transfer = Transfer(state.range(0));
    const std::vector<uint64_t> pieces = transfer_pieces(transfer);
    QString error;
    selvane_test::CameraEmulator* emulator = warm_camera(transfer, &error);
    if (!emulator) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        ReceiverAlone receiver;
        if (!receiver.open(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const qint64 mark = emulator->last_seq();
        QElapsedTimer clock;
        clock.start();
        if (!receiver.start(transfer, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const bool all = run_until([&] { return receiver.received >= int(pieces.size()); }, 120000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!all) {
            state.SkipWithError(qPrintable(QStringLiteral("received %1 of %2").arg(receiver.received).arg(pieces.size())));
            return;
        }
        report(state, seconds, receiver.bytes, count_pauses(*emulator, mark), transfer_name(transfer));
        // the camera's rate while it sent, the time before its first block and after its last
        const CameraTimes times = camera_times(*emulator, mark);
        state.counters["sending_MB_per_s"]
            = times.sending_ms() > 0 ? double(receiver.bytes) / 1e3 / times.sending_ms() : 0;
        state.counters["before_ms"] = times.before_ms();
        state.counters["after_ms"] = seconds * 1e3 - times.sending_ms() - times.before_ms();
        if (qEnvironmentVariableIsSet("CAP_DEBUG_TIMELINE"))
            for (const QJsonObject& e : emulator->log())
                if (e.value("seq").toInteger() > mark)
                    fprintf(stderr, "%s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).left(300).constData());
        receiver.close();
    }
}

// The receiver's side of the stream without a camera's control: the stream receiver asks no
// registers of anyone (its flow control counts the pauses it would ask for).
class ControlPortDouble final : public KX_STREAM::StreamControlPort {
public:
    ControlPortDouble(uint32_t camera_host, uint32_t program_host)
        : camera_host(camera_host)
        , program_host(program_host)
    {
    }
    uint32_t camera_key() const override { return KX_COMM::ZCP::key_from_host_order(camera_host); }
    bool is_offline() const override { return false; }
    QHostAddress local_address() const override { return QHostAddress(program_host); }
    int write_reg(uint32_t, uint32_t reg, uint32_t value, bool, bool) override
    {
        if (reg == ZSPSocket::GIGE_REG_STREAM_CONTROL && value == ZSPSocket::STREAM_CONTROL_PAUSE)
            ++pauses;
        return 0;
    }
    int pauses = 0;

private:
    uint32_t camera_host;
    uint32_t program_host;
};

// A plain camera-side sender in the cameras' network namespace (this one thread moved there with
// setns), on another camera address of the same link, or on loopback in this namespace: it accepts
// one connection on the stream port, waits for go(), then writes each block (leader, payload,
// trailer) with one blocking writev until it is all out. No event loop, no making, no digests:
// what the link and the receiver allow.
class PlainCameraSender {
public:
    static constexpr uint32_t kHost = 0x0A4D000D; // 10.77.0.13
    static constexpr uint32_t kLoopback = 0x7F000001;

    PlainCameraSender(const std::vector<uint64_t>& pieces, const QByteArray& payload, bool loopback)
        : pieces(pieces)
        , payload(payload)
        , loopback(loopback)
    {
        thread = std::thread([this] { run(); });
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, std::chrono::seconds(10), [this] { return listening || failed; });
    }
    ~PlainCameraSender()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            quit = true;
            changed.notify_all();
        }
        if (listen_fd >= 0)
            ::shutdown(listen_fd, SHUT_RDWR);
        thread.join();
    }
    bool ready(QString* error) const
    {
        if (!listening)
            *error = QStringLiteral("plain sender: ") + failure;
        return listening;
    }
    void go()
    {
        std::lock_guard<std::mutex> hold(lock);
        started = true;
        changed.notify_all();
    }

private:
    void fail(const QString& what)
    {
        std::lock_guard<std::mutex> hold(lock);
        failure = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        failed = true;
        changed.notify_all();
    }
    void run()
    {
        if (!loopback) {
            const QByteArray ns = QByteArrayLiteral("/run/netns/") + qgetenv("SELVANE_CAM_NS");
            const int ns_fd = ::open(ns.constData(), O_RDONLY | O_CLOEXEC);
            if (ns_fd < 0 || ::setns(ns_fd, CLONE_NEWNET) != 0) {
                if (ns_fd >= 0)
                    ::close(ns_fd);
                return fail(QStringLiteral("cannot enter ") + QString::fromLocal8Bit(ns));
            }
            ::close(ns_fd);
        }
        listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        ::setsockopt(listen_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(emu::stream_wire::TCP_STREAM_PORT);
        address.sin_addr.s_addr = htonl(loopback ? kLoopback : kHost);
        if (::bind(listen_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_fd, 1) != 0)
            return fail(QStringLiteral("cannot listen"));
        {
            std::lock_guard<std::mutex> hold(lock);
            listening = true;
            changed.notify_all();
        }
        const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [this] { return started || quit; });
        }
        for (std::size_t i = 0; i < pieces.size() && !quit; ++i) {
            const auto id = uint16_t(i + 1);
            const QByteArray leader = emu::stream_wire::leader(id, 0, uint32_t(pieces[i]), uint32_t(i + 1), true);
            const QByteArray trailer = emu::stream_wire::trailer(id, 1);
            iovec parts[3] = { { const_cast<char*>(leader.constData()), std::size_t(leader.size()) },
                { const_cast<char*>(payload.constData()), std::size_t(pieces[i]) },
                { const_cast<char*>(trailer.constData()), std::size_t(trailer.size()) } };
            int first = 0;
            while (first < 3) {
                const ssize_t n = ::writev(fd, parts + first, 3 - first);
                if (n <= 0) {
                    ::close(fd);
                    return;
                }
                auto left = std::size_t(n);
                while (first < 3 && left >= parts[first].iov_len)
                    left -= parts[first++].iov_len;
                if (first < 3) {
                    parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
                    parts[first].iov_len -= left;
                }
            }
        }
        // the receiver closes first; a close here would race its last reads
        char byte = 0;
        while (!quit && ::recv(fd, &byte, 1, 0) > 0) {
        }
        ::close(fd);
    }

    const std::vector<uint64_t>& pieces;
    const QByteArray& payload;
    const bool loopback;
    std::mutex lock;
    std::condition_variable changed;
    bool listening = false;
    bool failed = false;
    bool started = false;
    std::atomic<bool> quit { false };
    QString failure;
    std::atomic<int> listen_fd { -1 };
    std::thread thread;
};

// The reference of BM_ReceiverAlone: the same stream receiver taking the same blocks over the same
// link from PlainCameraSender instead of the emulated camera, timed from go() until the last block
// is complete. range(0): the transfer; range(1): 0 the cameras' link, 1 loopback (where the stream
// receiver's own benchmark runs).
void BM_ReceiverFromPlainSender(benchmark::State& state)
{
    if (!have_test_network(state))
        return;
    const auto transfer = Transfer(state.range(0));
    const bool loopback = state.range(1) == 1;
    const std::vector<uint64_t> pieces = transfer_pieces(transfer);
    QByteArray payload(qsizetype(*std::max_element(pieces.begin(), pieces.end())), '\0');
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char((i * 13) & 0xFF);
    for (auto _ : state) {
        PlainCameraSender sender(pieces, payload, loopback);
        QString error;
        if (!sender.ready(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        ControlPortDouble port(loopback ? PlainCameraSender::kLoopback : PlainCameraSender::kHost,
            loopback ? PlainCameraSender::kLoopback : kProgramHost);
        ZSPSocket receiver(&port);
        receiver.init_buffers();
        bool ready = false;
        QObject::connect(&receiver, &ZSPSocket::zsp_is_ready, &receiver, [&] { ready = true; });
        int received = 0;
        uint64_t bytes = 0;
        QObject::connect(&receiver, &ZSPSocket::image_received, &receiver, [&] {
            while (receiver.get_received_count() > 0) {
                auto frame = receiver.image_take_first();
                if (!frame)
                    break;
                ++received;
                bytes += frame->GetImageDataLen();
                receiver.image_release(std::move(frame));
            }
        });
        receiver.init(false);
        if (!run_until([&] { return ready; }, 5000)) {
            state.SkipWithError("the stream receiver did not connect to the plain sender");
            return;
        }
        receiver.start_stream(false, 0);
        QElapsedTimer clock;
        clock.start();
        sender.go();
        const bool all = run_until([&] { return received >= int(pieces.size()); }, 120000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        receiver.close_socket();
        if (!all) {
            state.SkipWithError(qPrintable(QStringLiteral("received %1 of %2").arg(received).arg(pieces.size())));
            return;
        }
        report(state, seconds, bytes, port.pauses,
            (QLatin1String(transfer_name(transfer))
                + (loopback ? QLatin1String(" from a plain sender on loopback") : QLatin1String(" from a plain sender")))
                .toLatin1()
                .constData());
    }
}

// The emulated camera's making of the session's blocks alone, as its stream worker makes them
// when nothing is cached: SessionFrameSource::next() (the frames drawn and packed, their sample
// digests, the session's running SHA-256) and the block's own SHA-256 for the log. Beside it, on
// one block of the same bytes: SHA-256 by OpenSSL and by QCryptographicHash, and a plain copy.
// No network. Counters: the making's MB/s, its time in next() and in the block digests, and the
// references' MB/s. range(0): 0 next() one block after the other, 1 the stream's workers
// (FrameProducer) making them.
void BM_SessionMaking(benchmark::State& state)
{
    const emu::RecordedCapture recording = bench_recording(Transfer::Session);
    const emu::SessionLayout layout
        = emu::SessionLayout::make(recording, kFirstFrame, kFirstFrame + kSaveFrames - 1, 0x10000, 0x80000000u, 4);
    for (auto _ : state) {
        emu::SessionFrameSource source(recording, layout, QByteArray());
        emu::StreamFrame block;
        uint64_t bytes = 0;
        qint64 next_ns = 0;
        qint64 digest_ns = 0;
        QByteArray sample;
        QElapsedTimer clock;
        clock.start();
        if (state.range(0) == 1) {
            // as the stream has them made: by its workers, several blocks at once, taken in order
            emu::FrameProducer producer(QStringLiteral("bench session"), [] {}, emu::FrameProducer::default_workers());
            producer.start(std::make_unique<emu::SessionFrameSource>(recording, layout, QByteArray()));
            QJsonObject summary;
            for (;;) {
                producer.wait_for_frame(60000);
                const auto taken = producer.take(block, &summary);
                if (taken == emu::FrameProducer::Take::End)
                    break;
                if (taken == emu::FrameProducer::Take::Frame) {
                    bytes += uint64_t(block.bytes.size());
                    if (sample.isEmpty())
                        sample = block.bytes;
                }
            }
            state.counters["workers"] = emu::FrameProducer::default_workers();
        }
        for (; state.range(0) == 0;) {
            const qint64 at = clock.nsecsElapsed();
            if (!source.next(block))
                break;
            const qint64 made = clock.nsecsElapsed();
            block.digest = emu::frame_digest(block.bytes);
            digest_ns += clock.nsecsElapsed() - made;
            next_ns += made - at;
            bytes += uint64_t(block.bytes.size());
            if (sample.isEmpty())
                sample = block.bytes;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["MB_per_s"] = double(bytes) / 1e6 / seconds;
        state.counters["next_ms"] = double(next_ns) / 1e6;
        state.counters["block_digest_ms"] = double(digest_ns) / 1e6;
        const auto rate = [&](const std::function<void()>& work) {
            QElapsedTimer t;
            t.start();
            work();
            return double(sample.size()) / 1e3 / (double(t.nsecsElapsed()) / 1e6);
        };
        state.counters["sha_openssl_MB_per_s"] = rate([&] { benchmark::DoNotOptimize(emu::frame_digest(sample)); });
        state.counters["sha_qt_MB_per_s"]
            = rate([&] { benchmark::DoNotOptimize(QCryptographicHash::hash(sample, QCryptographicHash::Sha256)); });
        QByteArray copy(sample.size(), Qt::Uninitialized);
        std::memset(copy.data(), 0, std::size_t(copy.size()));
        state.counters["copy_MB_per_s"] = rate([&] {
            std::memcpy(copy.data(), sample.constData(), std::size_t(sample.size()));
            benchmark::DoNotOptimize(copy.data());
        });
        state.SetLabel("session blocks made, no network");
    }
}

// Plain POSIX writes of pieces (sizes) into one new file at path, all from the same buffer; false
// when a write failed.
bool plain_write_file(const std::string& path, const std::vector<uint64_t>& pieces, const QByteArray& data)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
    bool ok = fd >= 0;
    for (std::size_t i = 0; ok && i < pieces.size(); ++i)
        ok = ::write(fd, data.constData(), pieces[i]) == ssize_t(pieces[i]);
    if (fd >= 0)
        ::close(fd);
    return ok;
}

QByteArray plain_write_data(const std::vector<uint64_t>& pieces)
{
    QByteArray data(qsizetype(*std::max_element(pieces.begin(), pieces.end())), '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 7) & 0xFF);
    return data;
}

bool settle_page_cache(benchmark::State& state, int where, uint64_t bytes, bool cold);

// Second references for a save through a camera window, timed from the transfer's start until
// the last byte is written; what a save can reach at best on this machine, where the emulated
// camera's sending, the receive and the writes share the cores and the memory. range(2) 0: the
// stream receiver alone (as BM_ReceiverAlone) and, at the same time on a thread of its own, plain
// writes of the same blocks into the same folder (as BM_PlainWrite: one sequential file, warm
// memory, from one buffer); range(2) 1: a plain pipeline, the received blocks themselves written
// in order by a thread of their own (one write each) and handed back to the pool then, as a save
// does without its camera window and engine. receive_MB_per_s and write_MB_per_s are each side's
// own rate. range(0): the transfer, range(1): where (0 the build folder's disk, 1 tmpfs).
void BM_ReceiverBesidePlainWrites(benchmark::State& state)
{
    if (!have_test_network(state))
        return;
    const auto transfer = Transfer(state.range(0));
    const bool pipeline = state.range(2) == 1;
    const std::vector<uint64_t> pieces = transfer_pieces(transfer);
    uint64_t total = 0;
    for (uint64_t p : pieces)
        total += p;
    const QByteArray data = plain_write_data(pieces);
    QString error;
    selvane_test::CameraEmulator* emulator = warm_camera(transfer, &error);
    if (!emulator) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : state) {
        ReceiverAlone receiver;
        if (!receiver.open(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QTemporaryDir dir(folder_of(int(state.range(1))) + QStringLiteral("/bench_beside_XXXXXX"));
        const std::string path = dir.path().toStdString() + "/all.bin";
        if (!settle_page_cache(state, int(state.range(1)), total, false))
            return;
        // the pipeline's queue of received blocks
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<std::unique_ptr<KX_MEMPOOL::KxImageBuffer>> queue;
        bool give_up = false;
        if (pipeline) {
            receiver.hand_off = [&](std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame) {
                std::lock_guard<std::mutex> hold(lock);
                queue.push_back(std::move(frame));
                arrived.notify_one();
            };
        }
        const qint64 mark = emulator->last_seq();
        QElapsedTimer clock;
        clock.start();
        std::atomic<qint64> write_ns { 0 };
        std::atomic<bool> write_ok { false };
        std::thread writer([&] {
            if (!pipeline) {
                write_ok = plain_write_file(path, pieces, data);
            } else {
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
                bool ok = fd >= 0;
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    std::unique_lock<std::mutex> hold(lock);
                    arrived.wait_for(hold, std::chrono::seconds(130), [&] { return !queue.empty() || give_up; });
                    if (queue.empty()) {
                        ok = false;
                        break;
                    }
                    auto frame = std::move(queue.front());
                    queue.pop_front();
                    hold.unlock();
                    const uint32_t len = frame->GetImageDataLen();
                    ok = ok && ::write(fd, frame->GetImageDataPtr(), len) == ssize_t(len);
                    receiver.streamer->image_release(std::move(frame));
                }
                if (fd >= 0)
                    ::close(fd);
                write_ok = ok;
            }
            write_ns = clock.nsecsElapsed();
        });
        const bool started = receiver.start(transfer, &error);
        const bool all = started && run_until([&] { return receiver.received >= int(pieces.size()); }, 120000);
        const qint64 receive_ns = clock.nsecsElapsed();
        if (!all) {
            // the pipeline's writer gives up once nothing comes
            std::lock_guard<std::mutex> hold(lock);
            give_up = true;
            arrived.notify_all();
        }
        writer.join();
        // what the pipeline left (only when it gave up) goes back before its queue does
        receiver.hand_off = nullptr;
        for (auto& frame : queue)
            receiver.streamer->image_release(std::move(frame));
        queue.clear();
        const double seconds = double(std::max<qint64>(receive_ns, write_ns)) / 1e9;
        if (!all || !write_ok) {
            state.SkipWithError(qPrintable(!started ? error
                    : !all ? QStringLiteral("received %1 of %2").arg(receiver.received).arg(pieces.size())
                           : QStringLiteral("plain write failed")));
            return;
        }
        const QString label = QLatin1String(transfer_name(transfer))
            + (pipeline ? QLatin1String(": received blocks written by a plain pipeline") : QLatin1String(" received beside plain writes"));
        report(state, seconds, total, count_pauses(*emulator, mark), label.toLatin1().constData());
        state.counters["receive_MB_per_s"] = double(receiver.bytes) / 1e3 / (double(receive_ns) / 1e6);
        state.counters["write_MB_per_s"] = double(total) / 1e3 / (double(write_ns) / 1e6);
        // as for the saves: the camera's rate while it sent, and the time before and after it
        const CameraTimes times = camera_times(*emulator, mark);
        state.counters["sending_MB_per_s"] = times.sending_ms() > 0 ? double(total) / 1e3 / times.sending_ms() : 0;
        state.counters["before_ms"] = times.before_ms();
        state.counters["after_ms"] = seconds * 1e3 - times.sending_ms() - times.before_ms();
        receiver.close();
        dir.remove();
    }
}

// The program's main window with its own hub, and the emulated camera opened in a camera window as
// the operator opens it (its row in the camera list), in review with the capture record.
class ReviewWindow {
public:
    bool open(QString* error)
    {
        const uint32_t key = KX_COMM::ZCP::key_from_host_order(kCameraHost);
        main = new MainWindow(nullptr);
        main->show_main_window();
        main->comm_ptr = new KX_comm(0, 0, 1.0);
        emit main->comm_ptr_changed();
        CameraDock* dock = main->camera_dock();
        int row = -1;
        if (!dock || !run_until([&] { return (row = dock->find_in_table(key)) >= 0; }, 10000)) {
            *error = QStringLiteral("the camera list did not show the camera");
            return false;
        }
        dock->table()->setCurrentIndex(dock->table_model()->index(row, 0));
        dock->findChild<QAbstractButton*>(QStringLiteral("cb_stream"))->setChecked(true);
        dock->open_selected_camera();
        QMdiSubWindow* sub = nullptr;
        if (!run_until([&] { return (sub = main->find_camera_window(key)) != nullptr; }, 5000)) {
            *error = QStringLiteral("no camera window");
            return false;
        }
        window = qobject_cast<CameraMDI*>(sub->widget());
        if (!window || !run_until([&] { return window->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000)) {
            *error = QStringLiteral("no live video");
            return false;
        }
        bool ready = false;
        QObject::connect(window, &CameraMDI::review_panel_ready_to_go, window, [&ready] { ready = true; });
        window->do_camera_review();
        if (!run_until([&] { return ready && window->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000)
            || !run_until([&] { return window->get_capture_record().size() == 648; }, 5000)) {
            *error = QStringLiteral("no review");
            return false;
        }
        // The recording's geometry as the program's recording panels keep it read: a CAP (Partition)
        // save takes its block count from these (without the bit mode it counts 8-bit frames and
        // stops the session early).
        for (const uint32_t reg : { 0xC010u, 0xC01Cu, 0xC020u, 0xC07Cu, 0xC140u, 0xD300u, 0xD304u })
            if (!window->camera_cache_holds(reg))
                window->start_camera_read_reg(reg);
        if (!run_until([&] {
                for (const uint32_t reg : { 0xC010u, 0xC01Cu, 0xC020u, 0xC07Cu, 0xC140u, 0xD300u, 0xD304u })
                    if (!window->camera_cache_holds(reg))
                        return false;
                return true;
            }, 10000)) {
            *error = QStringLiteral("the recording's registers were not read");
            return false;
        }
        return true;
    }

    void close()
    {
        // the camera goes back to live video, where the next case's window finds it
        if (window && window->get_camera_state() == CameraMDI::STATE_REVIEW) {
            window->do_camera_live();
            run_until([&] { return window->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000);
        }
        if (main) {
            // the camera windows first, while their hub exists
            for (QMdiSubWindow* sub : main->mdi_area()->subWindowList())
                delete sub;
            delete main.data();
        }
        window = nullptr;
    }

    ~ReviewWindow() { close(); }

    QPointer<MainWindow> main;
    CameraMDI* window = nullptr;
};

KX_SAVER::SAVE_PARAMS save_params(KX_SAVER::STREAM_TYPE type, const QString& folder)
{
    KX_SAVER::SAVE_PARAMS p;
    p.stream_type = type;
    switch (type) {
    case KX_SAVER::BMP_STACK:
    case KX_SAVER::AVI:
        p.image_input_type = p.image_output_type = KX_SAVER::BMP;
        break;
    case KX_SAVER::DUZ_PACKED:
        p.image_input_type = p.image_output_type = KX_SAVER::PACKED;
        p.raw_input = true;
        break;
    default:
        break;
    }
    p.clip_start = int32_t(kFirstFrame);
    p.clip_end = int32_t(kFirstFrame + kSaveFrames - 1);
    p.frame_start = kFirstFrame;
    p.frame_end = kFirstFrame + kSaveFrames - 1;
    p.jpeg_quality = 90; // the camera's own: nothing changes the transfer
    p.playback_rate = 30;
    p.destination = KX_SAVER::DESTINATION_PC;
    p.dest_path = folder;
    return p;
}

Transfer transfer_of(KX_SAVER::STREAM_TYPE type)
{
    if (type == KX_SAVER::CAP_PARTITION)
        return Transfer::Session;
    return type == KX_SAVER::DUZ_PACKED ? Transfer::Packed : Transfer::Bmp;
}

// Every timed case starts with the dirty pages of the cases before it written back (outside the
// time), so that no case pays for another's write-back: on the disk the kernel throttles a writer
// once dirty data piles up, and without this the figures of a case depended on what ran before it.
// Then memory is readied for the case's bytes (BenchPageCache.h): warm (just freed, still backed)
// in every case, and for the session's saves on the disk also cold beside plain writes made cold
// the same way, which shows what the pages' first touch costs each of them.
bool settle_page_cache(benchmark::State& state, int where, uint64_t bytes, bool cold)
{
    using bench_page_cache::Memory;
    if (bench_page_cache::prepare(folder_of(where), bytes, cold ? Memory::Cold : Memory::Warm))
        return true;
    state.SkipWithError("no scratch file for readying the page cache");
    return false;
}

// A save through the camera window, entered as the Save command does once its dialog has
// answered: the engine's configure, then start_local_save (start_session_save for CAP (Partition)).
// Timed from configure to the window's save_finished. range(0): the output type, range(1): where,
// range(2): 1 for memory made cold before the save (warm otherwise).
void BM_WindowSave(benchmark::State& state)
{
    if (!have_test_network(state))
        return;
    const auto type = KX_SAVER::STREAM_TYPE(state.range(0));
    const Transfer transfer = transfer_of(type);
    const std::vector<uint64_t> pieces = transfer_pieces(transfer);
    uint64_t total = 0;
    for (uint64_t p : pieces)
        total += p;
    QString error;
    selvane_test::CameraEmulator* emulator = warm_camera(transfer, &error);
    if (!emulator) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), false);
    for (auto _ : state) {
        ReviewWindow camera;
        if (!camera.open(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QTemporaryDir dir(folder_of(int(state.range(1))) + QStringLiteral("/bench_window_save_XXXXXX"));
        SaveVideo* saver = camera.window->get_save_video();
        bool finished = false;
        bool failed = false;
        QObject::connect(camera.window, &CameraMDI::save_finished, camera.window, [&] { finished = true; });
        QObject::connect(camera.window, &CameraMDI::save_timeout, camera.window, [&] { failed = true; });
        QObject::connect(camera.window, &CameraMDI::save_error_reported, camera.window, [&] { failed = true; });
        if (!settle_page_cache(state, int(state.range(1)), total, state.range(2) == 1))
            return;
        const qint64 mark = emulator->last_seq();
        QElapsedTimer clock;
        clock.start();
        if (!saver || !saver->configure(save_params(type, dir.path()))) {
            state.SkipWithError("the save was not configured");
            return;
        }
        if (type == KX_SAVER::CAP_PARTITION)
            camera.window->start_session_save();
        else
            camera.window->start_local_save(true);
        const bool ended = run_until([&] { return finished || failed; }, 300000);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (!ended || failed || !saver->hasEmittedSaveComplete()) {
            state.SkipWithError(qPrintable(QStringLiteral("the save did not complete: ") + saver->getLastErrorMessage()));
            return;
        }
        const QString label = KxSaver::streamTypeToQString(type, false) + QLatin1Char(' ')
            + QLatin1String(bench_page_cache::name(state.range(2) == 1 ? bench_page_cache::Memory::Cold : bench_page_cache::Memory::Warm));
        report(state, seconds, total, count_pauses(*emulator, mark), label.toLatin1().constData());
        state.counters["missed"] = double(camera.window->get_missed_frame_count());
        // how fast the camera could send while the save ran, and what the save's start and end cost
        const CameraTimes times = camera_times(*emulator, mark);
        state.counters["sending_MB_per_s"] = times.sending_ms() > 0 ? double(total) / 1e3 / times.sending_ms() : 0;
        state.counters["before_ms"] = times.before_ms();
        state.counters["after_ms"] = seconds * 1e3 - times.sending_ms() - times.before_ms();
        state.counters["blocks_sent"] = times.blocks;
        state.counters["MB_sent"] = double(times.bytes) / 1e6;
        qint64 written = 0;
        for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files))
            written += f.size();
        state.counters["MB_written"] = double(written) / 1e6;
        if (type == KX_SAVER::CAP_PARTITION && uint64_t(written) != total) {
            // the rate is counted over the session's bytes: a shorter file would flatter it
            state.SkipWithError(qPrintable(QStringLiteral("the CAP file holds %1 bytes, the session %2").arg(written).arg(total)));
            return;
        }
        camera.close();
        dir.remove();
    }
}

// The plain reference for a transfer's bytes: range(0) the transfer, range(1) where (0 the build
// folder's disk, 1 tmpfs), range(2) 1: one file per piece (a stack), 0: one sequential file,
// range(3) 1: memory made cold before the writes (warm otherwise), as for the saves.
void BM_PlainWrite(benchmark::State& state)
{
    const auto transfer = Transfer(state.range(0));
    const bool per_file = state.range(2) == 1;
    const std::vector<uint64_t> pieces = transfer_pieces(transfer);
    const QByteArray data = plain_write_data(pieces);
    uint64_t total = 0;
    for (uint64_t p : pieces)
        total += p;
    for (auto _ : state) {
        QTemporaryDir dir(folder_of(int(state.range(1))) + QStringLiteral("/bench_plain_XXXXXX"));
        const std::string base = dir.path().toStdString() + "/kx_000000/";
        QDir().mkpath(QString::fromStdString(base));
        const bool cold = state.range(3) == 1;
        if (!settle_page_cache(state, int(state.range(1)), total, cold))
            return;
        QElapsedTimer clock;
        clock.start();
        int fd = per_file ? -1 : ::open((base + "all.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (per_file) {
                char name[32];
                std::snprintf(name, sizeof(name), "%07zu.bmp", i + kFirstFrame);
                fd = ::open((base + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
            }
            if (fd < 0 || ::write(fd, data.constData(), pieces[i]) != ssize_t(pieces[i]))
                state.SkipWithError("plain write failed");
            if (per_file)
                ::close(fd);
        }
        if (!per_file)
            ::close(fd);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const std::string label = std::string(per_file ? "per file " : "one file ")
            + bench_page_cache::name(cold ? bench_page_cache::Memory::Cold : bench_page_cache::Memory::Warm);
        report(state, seconds, total, 0, label.c_str());
        dir.remove();
    }
}

// In the order of the transfers, so that each emulator serves all the cases of its transfer; each
// transfer's plain writes follow its saves, so that they meet the disk as the saves did.
#define SELVANE_BENCH_CASE(name) BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
SELVANE_BENCH_CASE(BM_ReceiverAlone)->ArgNames({ "transfer" })->Arg(int(Transfer::Bmp));
SELVANE_BENCH_CASE(BM_WindowSave)
    ->ArgNames({ "type", "tmpfs", "cold" })
    ->Args({ KX_SAVER::BMP_STACK, 0, 0 })
    ->Args({ KX_SAVER::BMP_STACK, 1, 0 })
    ->Args({ KX_SAVER::AVI, 0, 0 })
    ->Args({ KX_SAVER::AVI, 1, 0 });
SELVANE_BENCH_CASE(BM_PlainWrite)
    ->ArgNames({ "transfer", "tmpfs", "per_file", "cold" })
    ->Args({ int(Transfer::Bmp), 0, 1, 0 })
    ->Args({ int(Transfer::Bmp), 1, 1, 0 })
    ->Args({ int(Transfer::Bmp), 0, 0, 0 })
    ->Args({ int(Transfer::Bmp), 1, 0, 0 });
SELVANE_BENCH_CASE(BM_ReceiverAlone)->ArgNames({ "transfer" })->Arg(int(Transfer::Session));
SELVANE_BENCH_CASE(BM_ReceiverFromPlainSender)
    ->ArgNames({ "transfer", "loopback" })
    ->Args({ int(Transfer::Session), 0 })
    ->Args({ int(Transfer::Session), 1 });
SELVANE_BENCH_CASE(BM_SessionMaking)->ArgNames({ "workers" })->Arg(0)->Arg(1);
// (before the window saves: a closed window's hub keeps the camera's control for a while)
SELVANE_BENCH_CASE(BM_ReceiverBesidePlainWrites)
    ->ArgNames({ "transfer", "tmpfs", "pipeline" })
    ->Args({ int(Transfer::Session), 0, 0 })
    ->Args({ int(Transfer::Session), 0, 1 });
SELVANE_BENCH_CASE(BM_WindowSave)
    ->ArgNames({ "type", "tmpfs", "cold" })
    ->Args({ KX_SAVER::CAP_PARTITION, 0, 0 })
    ->Args({ KX_SAVER::CAP_PARTITION, 1, 0 })
    ->Args({ KX_SAVER::CAP_PARTITION, 0, 1 });
SELVANE_BENCH_CASE(BM_PlainWrite)
    ->ArgNames({ "transfer", "tmpfs", "per_file", "cold" })
    ->Args({ int(Transfer::Session), 0, 0, 0 })
    ->Args({ int(Transfer::Session), 1, 0, 0 })
    ->Args({ int(Transfer::Session), 0, 0, 1 });
SELVANE_BENCH_CASE(BM_ReceiverAlone)->ArgNames({ "transfer" })->Arg(int(Transfer::Packed));
SELVANE_BENCH_CASE(BM_WindowSave)
    ->ArgNames({ "type", "tmpfs", "cold" })
    ->Args({ KX_SAVER::DUZ_PACKED, 0, 0 })
    ->Args({ KX_SAVER::DUZ_PACKED, 1, 0 });
SELVANE_BENCH_CASE(BM_PlainWrite)
    ->ArgNames({ "transfer", "tmpfs", "per_file", "cold" })
    ->Args({ int(Transfer::Packed), 0, 0, 0 })
    ->Args({ int(Transfer::Packed), 1, 0, 0 });

}  // namespace

// With SELVANE_BENCH_LOG=N set, the program's log lines of level N and above go to standard error,
// each with the milliseconds since the program started (for following where a save spends its time).
void log_to_stderr_when_asked()
{
    if (!qEnvironmentVariableIsSet("SELVANE_BENCH_LOG"))
        return;
    struct ToStderr : KX_LOG::Destination {
        QElapsedTimer clock;
        ToStderr() { clock.start(); }
        void write(const QString& line, KX_LOG::Level) override
        {
            std::fprintf(stderr, "%9.3f %s\n", double(clock.nsecsElapsed()) / 1e6, qPrintable(line));
        }
        bool isValid() const override { return true; }
    };
    KX_LOG::Logger::instance().addDestination(std::make_shared<ToStderr>());
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::levelFromInt(qEnvironmentVariableIntValue("SELVANE_BENCH_LOG")));
}

}  // namespace save_bench

// The saves need a GUI application (the camera window), the program's image pool and the
// packed-stream library of the build.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QStandardPaths::setTestModeEnabled(true);
    // the program's pool: 40 blocks of 0x1410000 bytes
    if (!KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x1410000, 5)) {
        std::fprintf(stderr, "no image pool\n");
        return 1;
    }
    // The pool's pages are faulted in by background threads; the saves are timed once that is
    // done, not while it competes with the first save (as it does at the program's start).
    KX_MEMPOOL::KxMemoryPool::WaitForFirstTouch(std::chrono::minutes(2));
    KxInternal::setLibraryFolder(QStringLiteral(SELVANE_BENCH_LIBRARY_DIR));
    save_bench::log_to_stderr_when_asked();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
