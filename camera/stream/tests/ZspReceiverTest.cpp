// The stream receiver with real pool buffers: frame buffers, flow control (pause, resume,
// packet-delay stages, emergency batches), TCP streams from a loopback "camera" and UDP datagrams
// sent from the cameras' network namespace.
#include "KxStreamSocket.h"
#include "ZSPSocket.h"

#include "KxImageBuffer.h"
#include "KxMemoryPool.h"

#include "FakeControlPort.h"
#include "LogCapture.h"
#include "ReceiverTestSupport.h"
#include "StreamTestPackets.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QUdpSocket>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

using namespace stream_test;
using selvane_test::LogCapture;
using BufferPtr = std::unique_ptr<KX_MEMPOOL::KxImageBuffer>;

namespace {

constexpr uint32_t kStreamControl = 0xD314;
constexpr uint32_t kPacketDelay = 0x0D08;

Bytes contents(KX_MEMPOOL::KxImageBuffer& buffer)
{
    const uint8_t* data = buffer.GetImageDataPtr();
    const uint32_t length = buffer.GetImageDataLen();
    if (!data)
        return {};
    return Bytes(reinterpret_cast<const std::byte*>(data), reinterpret_cast<const std::byte*>(data) + length);
}

class ReceiverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ensure_pool()); }
};

// A TCP receiver connected to the loopback camera and streaming.
class TcpReceiverTest : public ReceiverTest {
protected:
    void SetUp() override
    {
        ReceiverTest::SetUp();
        ASSERT_TRUE(camera.listen()) << "port 3957 on loopback is taken";
        receiver.init_buffers();
        QSignalSpy ready(&receiver, &ZSPSocket::zsp_is_ready);
        receiver.init(false);
        ASSERT_TRUE(camera.wait_connected());
        ASSERT_TRUE(ready.count() == 1 || ready.wait(5000));
        receiver.start_stream(false, 50);
    }

    // Sends `count` small blocks numbered from `first` and waits until all are queued or failed.
    void send_frames(uint32_t first, int count)
    {
        Bytes stream;
        for (int i = 0; i < count; ++i) {
            const Bytes block = tcp_block(static_cast<uint16_t>(first + i), 0, first + i, pattern(100, first + i));
            stream.insert(stream.end(), block.begin(), block.end());
        }
        const int before = received_signals.count();
        camera.send(stream);
        wait_for([&]() { return received_signals.count() >= before + count; }, 5000);
    }

    std::vector<BufferPtr> take_all()
    {
        std::vector<BufferPtr> out;
        while (BufferPtr b = receiver.image_take_first())
            out.push_back(std::move(b));
        return out;
    }

    TcpCamera camera;
    FakeControlPort control{QHostAddress::LocalHost};
    ZSPSocket receiver{&control};
    QSignalSpy received_signals{&receiver, &ZSPSocket::image_received};
};

}  // namespace

TEST_F(ReceiverTest, NewReceiverStockAndSmallOperations)
{
    LogCapture log(KX_LOG::Level::Debug);
    FakeControlPort control(QHostAddress(QStringLiteral("10.77.0.11")));
    ZSPSocket receiver(&control);
    receiver.init_buffers();
    EXPECT_EQ(receiver.get_num_buffers(), 256);
    EXPECT_EQ(receiver.get_free_buffer_count(), 256);
    EXPECT_EQ(receiver.get_backoff_level(), 64);
    EXPECT_EQ(receiver.get_resume_level(), 160);
    EXPECT_EQ(receiver.get_min_free_buffers(), 255);
    receiver.reset_stats();
    EXPECT_EQ(receiver.get_min_free_buffers(), 256);

    for (const auto& [bytes, expected] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1024}, {1024, 1024}, {0, 0}, {1025, 2048}, {0xFFFFFFFFu, 0xFFFFFC00u}}) {
        receiver.set_overlay_padding(bytes);
        EXPECT_EQ(receiver.get_overlay_padding(), expected) << bytes;
    }

    EXPECT_EQ(receiver.image_take_first(), nullptr);
    receiver.image_release(nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("RESOURCE EMPTY:  imageBufferPtr was nullptr!")));
    EXPECT_EQ(receiver.get_free_buffer_count(), 256);

    // Not ready: start_stream changes nothing.
    receiver.start_stream(false, 300);
    EXPECT_TRUE(log.contains(QStringLiteral("Not initialized!")));
    EXPECT_TRUE(receiver.is_paused());
    EXPECT_EQ(receiver.get_packet_delay(), 0);

    // Packet-delay stages: the second stage only when forced (or after six emergency batches).
    receiver.handle_emergency_delay(false);
    EXPECT_EQ(receiver.get_delay_stage(), 1);
    receiver.handle_emergency_delay(false);
    EXPECT_EQ(receiver.get_delay_stage(), 1);
    receiver.handle_emergency_delay(true);
    receiver.handle_emergency_delay(true);
    EXPECT_EQ(control.values_of(kPacketDelay), (std::vector<uint32_t>{100, 200}));
    EXPECT_EQ(receiver.get_packet_delay(), 200);
    for (const auto& w : control.writes)
        EXPECT_TRUE(w.ip == control.camera_key() && !w.ack && !w.bracket);

    ZSPSocket orphan(nullptr);
    orphan.handle_emergency_delay(true);
    EXPECT_TRUE(log.contains(QStringLiteral("zcp_socket is null.")));
}

TEST_F(TcpReceiverTest, PauseResumeAndEmergencyThresholds)
{
    LogCapture log(KX_LOG::Level::Debug);
    // 191 frames leave 65 buffers free: no pause yet; the 192nd leaves 64: pause, once.
    send_frames(1, 191);
    ASSERT_EQ(receiver.get_received_count(), 191);
    EXPECT_TRUE(control.values_of(kStreamControl).empty());
    send_frames(192, 1);
    EXPECT_EQ(control.values_of(kStreamControl), std::vector<uint32_t>{16});
    EXPECT_TRUE(receiver.is_flow_paused());

    std::vector<BufferPtr> held = take_all();
    ASSERT_EQ(held.size(), 192u);
    for (uint32_t i = 0; i < held.size(); ++i) {
        ASSERT_EQ(held[i]->GetSeqNbr(), i + 1);
        ASSERT_EQ(contents(*held[i]), pattern(100, i + 1));
    }
    EXPECT_EQ(receiver.get_min_free_buffers(), 64);

    // Giving 96 back makes 160 free: no resume; the 97th makes 161: resume.
    for (int i = 0; i < 96; ++i) {
        receiver.image_release(std::move(held.back()));
        held.pop_back();
    }
    EXPECT_EQ(receiver.get_free_buffer_count(), 160);
    EXPECT_EQ(control.values_of(kStreamControl), std::vector<uint32_t>{16});
    // The 97th comes back on another thread (a save task, say): the resume runs on the receiver's.
    std::thread([&receiver = receiver, buffer = std::move(held.back())]() mutable { receiver.image_release(std::move(buffer)); }).join();
    held.pop_back();
    ASSERT_TRUE(wait_for([&]() { return control.values_of(kStreamControl).size() == 2; }));
    EXPECT_EQ(control.values_of(kStreamControl), (std::vector<uint32_t>{16, 32}));
    EXPECT_FALSE(receiver.is_flow_paused());
    while (!held.empty()) {
        receiver.image_release(std::move(held.back()));
        held.pop_back();
    }
    EXPECT_EQ(receiver.get_free_buffer_count(), 256);

    // With the control socket offline the pause is counted but not written.
    control.offline = true;
    send_frames(1000, 256);
    EXPECT_TRUE(receiver.is_flow_paused());
    EXPECT_EQ(control.values_of(kStreamControl), (std::vector<uint32_t>{16, 32}));
    EXPECT_TRUE(control.values_of(kPacketDelay).empty());
    control.offline = false;

    // The free list is empty at the next leader: packet delay base + 100, 100 more buffers.
    send_frames(2000, 1);
    EXPECT_EQ(control.values_of(kPacketDelay), std::vector<uint32_t>{150});
    EXPECT_EQ(receiver.get_num_buffers(), 356);
    EXPECT_EQ(receiver.get_backoff_level(), 89);
    EXPECT_EQ(receiver.get_resume_level(), 222);
    send_frames(2001, 100);
    EXPECT_EQ(receiver.get_num_buffers(), 456);
    EXPECT_EQ(receiver.get_backoff_level(), 114);
    EXPECT_EQ(receiver.get_resume_level(), 285);
    // Batches three to six keep stage 1; the seventh comes after more than 500 emergency buffers.
    send_frames(2101, 400);
    EXPECT_EQ(receiver.get_num_buffers(), 856);
    EXPECT_EQ(control.values_of(kPacketDelay), std::vector<uint32_t>{150});
    send_frames(2501, 100);
    EXPECT_EQ(control.values_of(kPacketDelay), (std::vector<uint32_t>{150, 250}));
    EXPECT_EQ(receiver.get_packet_delay(), 250);
    send_frames(2601, 399);
    EXPECT_EQ(receiver.get_num_buffers(), 1256);
    EXPECT_EQ(receiver.get_backoff_level(), 314);
    EXPECT_EQ(receiver.get_resume_level(), 785);
    EXPECT_EQ(receiver.get_received_count(), 1256);

    // The eleventh batch is refused and the leader fails; the stream goes on with the next one.
    Bytes stream = tcp_block(1, 0, 1, pattern(100, 1));
    camera.send(stream);
    ASSERT_TRUE(wait_for([&]() { return log.contains(QStringLiteral("Maximum emergency buffer allocation reached!")); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to retrieve free image buffer object setting for a packet resync!")));
    EXPECT_EQ(receiver.get_received_count(), 1256);

    held = take_all();
    EXPECT_EQ(held.size(), 1256u);
    for (auto& buffer : held)
        receiver.image_release(std::move(buffer));
    EXPECT_EQ(control.values_of(kStreamControl), (std::vector<uint32_t>{16, 32, 32}));
    EXPECT_EQ(receiver.get_free_buffer_count(), 1256);
}

TEST_F(TcpReceiverTest, LowPoolPauseIsLiftedWhenPoolBlocksComeBack)
{
    // Another holder drains the pool: the next leader pauses the camera although this receiver
    // has plenty of free buffers.
    std::vector<KX_MEMPOOL::KxMemoryResourcePtr> elsewhere;
    while (!KX_MEMPOOL::KxMemoryPool::IsPoolLow())
        elsewhere.push_back(KX_MEMPOOL::KxMemoryPool::GetMemoryResource(kPoolBlockBytes, false));
    send_frames(1, 1);
    ASSERT_EQ(control.values_of(kStreamControl), std::vector<uint32_t>{16});

    // The frame comes back while the pool is still low: no resume yet.
    receiver.image_release(receiver.image_take_first());
    EXPECT_EQ(receiver.get_free_buffer_count(), 256);
    EXPECT_EQ(control.values_of(kStreamControl), std::vector<uint32_t>{16});

    // The pool recovers without any buffer coming back to the receiver: it resumes by itself.
    elsewhere.clear();
    ASSERT_FALSE(KX_MEMPOOL::KxMemoryPool::IsPoolLow());
    EXPECT_TRUE(wait_for([&]() { return control.values_of(kStreamControl).size() == 2; }, 2000));
    EXPECT_EQ(control.values_of(kStreamControl), (std::vector<uint32_t>{16, 32}));
    EXPECT_FALSE(receiver.is_flow_paused());
}

TEST_F(TcpReceiverTest, SplitWritesGarbageAndBadBlocksGiveByteExactFrames)
{
    std::mt19937 rng(5828);
    Bytes stream;
    std::vector<std::pair<uint32_t, Bytes>> expected;
    for (uint32_t i = 0; i < 12; ++i) {
        const Bytes frame = pattern(1 + (rng() % (kPoolBlockBytes - 1)), i);
        Bytes block = tcp_block(static_cast<uint16_t>(i), i * 3, i + 1, frame);
        if (i % 4 == 1) {
            block[8] = std::byte{'k'};  // corrupted leader: the block is skipped
        } else {
            expected.emplace_back(i + 1, frame);
        }
        if (i % 3 == 2) {
            const Bytes garbage = pattern(1 + rng() % 300, 1000 + i);
            stream.insert(stream.end(), garbage.begin(), garbage.end());
        }
        stream.insert(stream.end(), block.begin(), block.end());
    }
    camera.send_split(stream, rng);
    ASSERT_TRUE(wait_for([&]() { return receiver.get_received_count() == static_cast<int>(expected.size()); }));
    for (const auto& [number, frame] : expected) {
        BufferPtr buffer = receiver.image_take_first();
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetSeqNbr(), number);
        EXPECT_TRUE(contents(*buffer) == frame) << "frame " << number;
        receiver.image_release(std::move(buffer));
    }
    EXPECT_EQ(receiver.get_short_frame_count(), 0u);

    // The camera ends the connection: finished() follows.
    QSignalSpy finished(&receiver, &ZSPSocket::finished);
    camera.close();
    EXPECT_TRUE(finished.wait(5000));
}

TEST_F(ReceiverTest, RefusedTcpConnectionReportsAnError)
{
    FakeControlPort control(QHostAddress::LocalHost);
    ZSPSocket receiver(&control);
    QSignalSpy errors(&receiver, &ZSPSocket::error);
    receiver.init(false);  // nothing listens on 3957
    ASSERT_TRUE(errors.wait(5000));
    QString text;
    // Not 0: the socket's "connection refused" code would read as success to the control socket.
    EXPECT_EQ(receiver.get_error(text), 2);
    EXPECT_TRUE(text.endsWith(QStringLiteral("(socket error 0)"))) << text.toStdString();
    EXPECT_TRUE(receiver.is_paused());
}

TEST_F(ReceiverTest, UdpPortTakenMovesUpByThree)
{
    QUdpSocket squatter;
    ASSERT_TRUE(squatter.bind(QHostAddress::AnyIPv4, 5828));
    FakeControlPort control(QHostAddress::LocalHost);
    ZSPSocket receiver(&control);
    receiver.set_local_port(5828);
    QSignalSpy ready(&receiver, &ZSPSocket::zsp_is_ready);
    receiver.init(true);
    ASSERT_TRUE(ready.count() == 1 || ready.wait(5000));
    EXPECT_EQ(receiver.get_local_port(), 5831);
    EXPECT_EQ(ready.at(0).at(0).value<uint32_t>(), control.camera_key());
}

TEST(KxStreamSocket, ReadsWithoutAConnectionAreEmpty)
{
    KxStreamSocket socket;
    uint8_t byte = 0;
    EXPECT_EQ(socket.bytesAvailable(), 0);
    EXPECT_TRUE(socket.readAll().isEmpty());
    EXPECT_TRUE(socket.read(10).isEmpty());
    EXPECT_EQ(socket.read(&byte, 1), 0);
    EXPECT_EQ(socket.read(nullptr, 1), 0);
    socket.close();
    EXPECT_FALSE(socket.is_connected());
}

// ---- UDP from the cameras' namespace -------------------------------------------------------------

namespace {

// Writes datagrams for the sender helper and runs it inside the cameras' namespace.
bool send_from_camera(const QString& source, quint16 port, const std::vector<Bytes>& datagrams, int gap_us = 20)
{
    QTemporaryFile file;
    if (!file.open())
        return false;
    for (const Bytes& d : datagrams) {
        const uint32_t n = static_cast<uint32_t>(d.size());
        const char length[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        file.write(length, 4);
        file.write(reinterpret_cast<const char*>(d.data()), static_cast<qint64>(d.size()));
    }
    file.flush();
    QProcess sender;
    sender.start(QStringLiteral("ip"), {QStringLiteral("netns"), QStringLiteral("exec"), qEnvironmentVariable("SELVANE_CAM_NS"),
                                        QStringLiteral(STREAM_TEST_SENDER), source, QStringLiteral("10.77.0.1"), QString::number(port),
                                        file.fileName(), QString::number(gap_us)});
    if (!sender.waitForFinished(60000))
        return false;
    if (sender.exitCode() != 0)
        ADD_FAILURE() << sender.readAllStandardError().toStdString();
    return sender.exitStatus() == QProcess::NormalExit && sender.exitCode() == 0;
}

}  // namespace

TEST_F(ReceiverTest, UdpFramesOnlyFromTheCamera)
{
    if (qEnvironmentVariableIsEmpty("SELVANE_CAM_NS"))
        GTEST_SKIP() << "needs the camera test network (run-tests-in-netns.sh)";
    FakeControlPort control(QHostAddress(QStringLiteral("10.77.0.11")));
    ZSPSocket receiver(&control);
    receiver.set_local_port(5828);
    receiver.init_buffers();
    QSignalSpy ready(&receiver, &ZSPSocket::zsp_is_ready);
    receiver.init(true);
    ASSERT_TRUE(ready.count() == 1 || ready.wait(5000));
    const quint16 port = static_cast<quint16>(receiver.get_local_port());
    receiver.start_stream(false, 40);
    QSignalSpy received(&receiver, &ZSPSocket::image_received);

    // Another camera's address sends a complete, valid block to this receiver: ignored.
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.12"), port, udp_block(9, 9, pattern(5000, 9), 8992)));

    const std::vector<std::pair<uint32_t, Bytes>> frames = {{0, pattern(20000, 1)}, {1, pattern(3 * 8992, 2)}, {0x1f4, pattern(100001, 3)}};
    std::vector<Bytes> datagrams;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto block = udp_block(static_cast<uint16_t>(i + 1), frames[i].first, frames[i].second, 8992);
        datagrams.insert(datagrams.end(), block.begin(), block.end());
    }
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, datagrams));
    ASSERT_TRUE(wait_for([&]() { return received.count() == 3; }));
    for (const auto& [number, frame] : frames) {
        BufferPtr buffer = receiver.image_take_first();
        ASSERT_TRUE(buffer);
        EXPECT_EQ(buffer->GetSeqNbr(), number);
        EXPECT_TRUE(contents(*buffer) == frame) << "frame " << number;
        receiver.image_release(std::move(buffer));
    }
    EXPECT_EQ(receiver.image_take_first(), nullptr);
    EXPECT_GE(receiver.get_foreign_datagram_count(), 3u);
    EXPECT_TRUE(control.values_of(kPacketDelay).empty());

    {
        // A burst of 1500-byte packets that waits in the socket whole: more datagrams than one
        // read call takes, so the reads go on over several calls, every frame byte-exact. The
        // datagrams of another address between them are ignored and cost nothing.
        std::vector<Bytes> burst;
        std::vector<Bytes> burst_frames;
        for (uint16_t i = 0; i < 24; ++i) {
            burst_frames.push_back(pattern(14000 + 37 * i, 40 + i));
            const auto block = udp_block(static_cast<uint16_t>(100 + i), 7, burst_frames.back(), 1472 - 8);
            burst.insert(burst.end(), block.begin(), block.end());
        }
        ASSERT_GT(burst.size(), 2u * ZSPSocket::MAX_DATAGRAMS_PER_CALL);
        const std::size_t foreign_before = receiver.get_foreign_datagram_count();
        ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.12"), port, {burst.begin(), burst.begin() + 40}));
        ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, burst));
        ASSERT_TRUE(wait_for([&]() { return received.count() == 3 + static_cast<int>(burst_frames.size()); }))
            << received.count() - 3 << " of " << burst_frames.size();
        for (const Bytes& frame : burst_frames) {
            BufferPtr buffer = receiver.image_take_first();
            ASSERT_TRUE(buffer);
            EXPECT_TRUE(contents(*buffer) == frame);
            receiver.image_release(std::move(buffer));
        }
        EXPECT_EQ(receiver.get_foreign_datagram_count() - foreign_before, 40u);
        EXPECT_TRUE(control.values_of(kPacketDelay).empty());
    }

    {
        // Empty datagrams from the camera's address, at any rate, are ignored with a throttled
        // line, and the frame behind them still arrives.
        LogCapture log(KX_LOG::Level::Debug);
        std::vector<Bytes> empties(200);
        const auto block = udp_block(4, 5, pattern(3000, 5), 8992);
        empties.insert(empties.end(), block.begin(), block.end());
        ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, empties));
        ASSERT_TRUE(wait_for([&]() { return received.count() == 28; }));
        receiver.image_release(receiver.image_take_first());
        const int lines = log.count(QStringLiteral("empty stream datagram")) + log.count(QStringLiteral("readDatagram returned"));
        EXPECT_GE(lines, 1);
        EXPECT_LT(lines, 10);
    }

    // Test mode (packet-size negotiation): every datagram of the camera is one test packet.
    QSignalSpy tests(&receiver, &ZSPSocket::test_packet_received);
    receiver.start_stream(true, 40);
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.12"), port, {Bytes(100, std::byte{1})}));
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, {Bytes(9000, std::byte{1}), Bytes(12, std::byte{2}), Bytes(1, std::byte{3})}));
    ASSERT_TRUE(wait_for([&]() { return tests.count() == 3; }));
    EXPECT_EQ(tests.at(0).at(0).toUInt(), 9000u);
    EXPECT_EQ(tests.at(1).at(0).toUInt(), 12u);
    receiver.stop_stream();
    EXPECT_TRUE(receiver.is_paused());
    // Stopping leaves the receiver out of sync until the next good leader.
    receiver.start_stream(false, 40);
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, udp_block(19, 6, pattern(100, 6), 8992)));
    ASSERT_TRUE(wait_for([&]() { return received.count() == 29; }));
    receiver.image_release(receiver.image_take_first());

    // A lost payload packet costs the block and raises the packet delay once (forced step).
    auto broken = udp_block(20, 7, pattern(30000, 7), 8992);
    broken.erase(broken.begin() + 2);
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, broken));
    ASSERT_TRUE(wait_for([&]() { return !control.values_of(kPacketDelay).empty(); }));
    EXPECT_EQ(control.values_of(kPacketDelay), std::vector<uint32_t>{140});
    EXPECT_EQ(received.count(), 29);

    // The same after a restart, with the good block and the broken one read in one call (they wait
    // in the socket while this thread sends, as after the receiver's thread was away): the good
    // leader brings the receiver back in sync, and the loss that follows in the same call raises
    // the delay as well.
    receiver.stop_stream();
    receiver.start_stream(false, 40);
    std::vector<Bytes> both = udp_block(21, 8, pattern(100, 8), 8992);
    both.insert(both.end(), broken.begin(), broken.end());
    ASSERT_LT(both.size(), std::size_t(ZSPSocket::MAX_DATAGRAMS_PER_CALL));
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), port, both));
    ASSERT_TRUE(wait_for([&]() { return received.count() == 30; }));
    receiver.image_release(receiver.image_take_first());
    ASSERT_TRUE(wait_for([&]() { return control.values_of(kPacketDelay).size() == 2; }))
        << control.values_of(kPacketDelay).size();
    EXPECT_EQ(control.values_of(kPacketDelay).back(), 140u);
    EXPECT_EQ(received.count(), 30);
}

TEST_F(ReceiverTest, UdpStreamKeepsFlowingWhileTheReceiversThreadIsAway)
{
    // The thread that assembles the frames (the GUI thread in the program) is away while the camera
    // sends three times what the socket's receive buffer can hold: here it waits for the sending
    // process. Every frame arrives whole once it is back. The burst takes about 1.5 s, so that a
    // loaded machine leaves the drain thread time enough for it.
    if (qEnvironmentVariableIsEmpty("SELVANE_CAM_NS"))
        GTEST_SKIP() << "needs the camera test network (run-tests-in-netns.sh)";
    QFile limit(QStringLiteral("/proc/sys/net/core/rmem_max"));
    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
    // the kernel grants twice the limit and counts each datagram's whole allocation against it
    const double socket_bytes = 2.0 * limit.readAll().trimmed().toDouble();
    ASSERT_GT(socket_bytes, 0.0);
    constexpr std::size_t kPayload = 8992; // 9000-byte datagrams
    constexpr std::size_t kFrameBytes = 28 * kPayload; // within one block of the test pool
    const double ring_bytes = double(ZSPSocket::DRAIN_SLOTS) * kPayload;
    if (socket_bytes > ring_bytes / 3.2)
        GTEST_SKIP() << "net.core.rmem_max is large enough for the socket alone to hold the burst";
    const auto frame_count = static_cast<std::size_t>(3.0 * socket_bytes / double(kFrameBytes)) + 2;

    FakeControlPort control(QHostAddress(QStringLiteral("10.77.0.11")));
    ZSPSocket receiver(&control);
    receiver.set_local_port(5831);
    receiver.init_buffers();
    QSignalSpy ready(&receiver, &ZSPSocket::zsp_is_ready);
    receiver.init(true);
    ASSERT_TRUE(ready.count() == 1 || ready.wait(5000));
    receiver.start_stream(false, 0);
    std::vector<Bytes> frames;
    QObject::connect(&receiver, &ZSPSocket::image_received, &receiver, [&] {
        while (BufferPtr buffer = receiver.image_take_first()) {
            frames.push_back(contents(*buffer));
            receiver.image_release(std::move(buffer));
        }
    });
    std::vector<Bytes> datagrams;
    for (std::size_t i = 0; i < frame_count; ++i) {
        const auto block = udp_block(static_cast<uint16_t>(i + 1), static_cast<uint32_t>(i), pattern(kFrameBytes, static_cast<uint32_t>(i)), kPayload);
        datagrams.insert(datagrams.end(), block.begin(), block.end());
    }
    const int gap_us = static_cast<int>(std::clamp<double>(1.5e6 / double(datagrams.size()) - 60.0, 0.0, 20000.0));
    ASSERT_TRUE(send_from_camera(QStringLiteral("10.77.0.11"), static_cast<quint16>(receiver.get_local_port()), datagrams, gap_us));

    ASSERT_TRUE(wait_for([&] { return frames.size() >= frame_count; }, 20000))
        << frames.size() << " of " << frame_count << " frames; delay stage " << receiver.get_delay_stage();
    for (std::size_t i = 0; i < frame_count; ++i)
        EXPECT_TRUE(frames[i] == pattern(kFrameBytes, static_cast<uint32_t>(i))) << "frame " << i;
    EXPECT_TRUE(control.values_of(kPacketDelay).empty());
    EXPECT_EQ(receiver.get_short_frame_count(), 0u);
}
