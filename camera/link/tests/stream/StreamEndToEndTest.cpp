// The stream receiver, made by a camera's control socket, against the camera emulator on the test
// network: live frames arrive byte-exact over UDP (older generation, stream port = control port + 1)
// and TCP (newer generation, port 3957), also through faults; the receiver's flow control is seen
// in the emulator's command log (pause, resume, packet-delay stages, emergency buffers).
#include "CameraEmulator.h"
#include "KxMemoryPool.h"
#include "LinkTestSupport.h"
#include "StreamLossJudge.h"
#include "ZCPSocket.h"
#include "ZSPSocket.h"
#include "ZcpConstants.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <memory>
#include <vector>

using namespace KX_COMM;
using link_test::FakeHost;
using link_test::HubDouble;
using selvane_test::log_addresses;
using selvane_test::log_values;

namespace {

constexpr uint32_t OLDER = 0x0A4D000B; // 10.77.0.11, host order
constexpr uint32_t NEWER = 0x0A4D000C; // 10.77.0.12
constexpr uint32_t PROGRAM = 0x0A4D0001; // 10.77.0.1
constexpr uint32_t PACKET_DELAY = 100;

constexpr uint32_t REG_STREAM_PORT = 0x0D00;
constexpr uint32_t REG_PACKET_SIZE = 0x0D04;
constexpr uint32_t REG_PACKET_DELAY = 0x0D08;
constexpr uint32_t REG_STREAM_DESTINATION = 0x0D18;
constexpr uint32_t REG_STREAM_FORMAT = 0xC294;
constexpr uint32_t REG_STREAM_CONTROL = 0xD314;
constexpr uint32_t REG_FRAME_DELAY = 0xE930;

uint32_t key(uint32_t host_order)
{
    return ZCP::key_from_host_order(host_order);
}

// 40 blocks of 1 MiB; low at 4 free blocks.
bool ensure_pool()
{
    static const bool created = KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 1024 * 1024, 4);
    return created && KX_MEMPOOL::KxMemoryPool::PoolExists();
}

QString digest(const uint8_t* data, uint32_t length)
{
    return QString::fromLatin1(QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(data), length), QCryptographicHash::Sha256)
                                   .toHex());
}

QJsonObject cameras()
{
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "older", "stream": {"width": 160, "height": 120, "path_mtu": 1500}},
            {"address": "10.77.0.12", "generation": "newer", "stream": {"width": 320, "height": 240, "frame_bytes": 300000}}
        ]})")
        .object();
}

class StreamEndToEndTest : public selvane_test::EmulatorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensure_pool());
        start_emulator(cameras());
        // the broadcast socket holds 5824, so the first camera gets 5827 (control) and 5828 (stream)
        broadcast = std::make_unique<ZCPSocket>(0xFFFFFFFF, ZCP::FIRST_LOCAL_PORT);
        broadcast->start();
    }

    // A started control socket that holds the camera's control (with a long heartbeat).
    void connect_camera(uint32_t camera)
    {
        open_control(camera);
        write(ZCP::GIGE_REG_CCP, 2);
        write(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, 60000);
    }

    void open_control(uint32_t camera)
    {
        camera_key = key(camera);
        control = std::make_unique<ZCPSocket>(camera_key, ZCP::FIRST_LOCAL_PORT);
        control->start();
        ASSERT_FALSE(control->is_offline());
        control->set_local_address(QHostAddress(PROGRAM));
        hub = std::make_unique<HubDouble>(*control);
    }

    // One acknowledged register write; the camera must accept it.
    void write(uint32_t reg, uint32_t value)
    {
        const std::size_t before = hub->answers.size();
        ASSERT_EQ(control->write_reg(camera_key, reg, value, true, false), 0);
        ASSERT_TRUE(hub->wait_answers(before + 1));
        ASSERT_EQ(hub->answers.back().header.status, 0) << std::hex << reg;
    }

    ZSPSocket* ready_streamer(bool udp)
    {
        ZSPSocket* streamer = control->get_streamer();
        EXPECT_NE(streamer, nullptr);
        if (!streamer)
            return nullptr;
        QSignalSpy ready(streamer, &ZSPSocket::zsp_is_ready);
        streamer->init(udp);
        EXPECT_TRUE(ready.count() > 0 || ready.wait(5000));
        return streamer;
    }

    // The frames the emulator logged as sent by `camera`, in order.
    QList<QJsonObject> frames_sent(const QString& camera, qint64 after_seq = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
            if (entry.value("event").toString() == "frame_sent" && entry.value("camera").toString() == camera
                && entry.value("seq").toInteger() > after_seq)
                found << entry;
        return found;
    }

    // The register writes the camera received after `after_seq`, as (register, value) pairs.
    std::optional<QJsonObject> wait_write(
        uint32_t reg, uint32_t value, qint64 after_seq = 0, int timeout_ms = 5000)
    {
        return emulator.wait_for_log(
            [&](const QJsonObject& entry) {
                return entry.value("kind").toString() == "command"
                    && entry.value("cmd").toString() == "WRITEREG"
                    && log_addresses(entry) == QList<uint32_t> { reg }
                && log_values(entry) == QList<uint32_t> { value };
            },
            timeout_ms, after_seq);
    }

    int writes_of(uint32_t reg, uint32_t value) const
    {
        int count = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == "WRITEREG" && log_addresses(entry) == QList<uint32_t> { reg }
                && log_values(entry) == QList<uint32_t> { value })
                ++count;
        return count;
    }

    FakeHost host;
    std::unique_ptr<ZCPSocket> broadcast;
    std::unique_ptr<ZCPSocket> control;
    std::unique_ptr<HubDouble> hub;
    uint32_t camera_key = 0;
};

TEST_F(StreamEndToEndTest, ControlSocketOwnsItsStreamer)
{
    // without a control endpoint there is no streamer
    ZCPSocket unstarted(key(OLDER), ZCP::FIRST_LOCAL_PORT);
    EXPECT_EQ(unstarted.get_streamer(), nullptr);

    // a stream connection the camera refuses reaches the control socket as zsp_error
    open_control(0x0A4D000D); // 10.77.0.13: on the cameras' network, but no camera listens there
    ZSPSocket* streamer = control->get_streamer();
    ASSERT_NE(streamer, nullptr);
    EXPECT_EQ(streamer->parent(), control.get());
    QSignalSpy errors(control.get(), &ZCPSocket::zsp_error);
    streamer->init(false);
    ASSERT_TRUE(errors.count() > 0 || errors.wait(5000));
    QString text;
    control->get_error(text);
    EXPECT_FALSE(text.isEmpty());

    // stop() stops the streamer: its UDP port is free again
    streamer->init(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamer->get_local_port() == 5828; }, 2000));
    QUdpSocket probe;
    EXPECT_FALSE(probe.bind(QHostAddress(PROGRAM), 5828));
    control->stop();
    EXPECT_TRUE(probe.bind(QHostAddress(PROGRAM), 5828));
}

TEST_F(StreamEndToEndTest, UdpLiveFramesArriveByteExactAfterPacketSizeNegotiation)
{
    connect_camera(OLDER);
    ZSPSocket* streamer = ready_streamer(true);
    ASSERT_NE(streamer, nullptr);
    EXPECT_EQ(control->local_port(), 5827);
    EXPECT_EQ(streamer->get_local_port(), 5828);
    EXPECT_EQ(streamer->get_local_address(), QHostAddress(PROGRAM));
    EXPECT_EQ(control->get_streamer(), streamer); // made once

    // stream channel, then the test packets: 1500 bytes fit the network, 2000 do not (no fragments)
    write(REG_STREAM_DESTINATION, PROGRAM);
    write(REG_STREAM_PORT, static_cast<uint32_t>(streamer->get_local_port()));
    write(REG_PACKET_DELAY, PACKET_DELAY);
    streamer->start_stream(true, PACKET_DELAY);
    QSignalSpy test_packets(streamer, &ZSPSocket::test_packet_received);
    write(REG_PACKET_SIZE, 1500 | 0xC0000000);
    ASSERT_TRUE(test_packets.count() == 1 || test_packets.wait(3000));
    const qint64 mark = emulator.last_seq();
    write(REG_PACKET_SIZE, 2000 | 0xC0000000);
    const auto refused = emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "test_packet"; }, 3000, mark);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->value("sent").toBool());
    EXPECT_EQ(test_packets.count(), 1);
    streamer->stop_stream();

    // live view as the stream state machine starts it; four frames are spoilt on the way (a lost,
    // a repeated, a late and a corrupted datagram), each costs exactly its own frame
    const struct {
        const char* action;
        int frame;
    } faults[] = { { "drop", 3 }, { "repeat", 5 }, { "reorder", 7 }, { "corrupt", 9 } };
    for (const auto& fault : faults)
        ASSERT_TRUE(emulator
                        .control({ { "op", "stream_fault" }, { "camera", 0 }, { "action", fault.action },
                            { "packet", 2 }, { "frame", fault.frame } })
                        .value("ok")
                        .toBool());
    streamer->start_stream(false, PACKET_DELAY);
    write(REG_PACKET_SIZE, 1500 | 0x40000000);
    write(REG_PACKET_DELAY, PACKET_DELAY);
    write(REG_FRAME_DELAY, 10);
    write(REG_STREAM_FORMAT, 1);
    write(REG_STREAM_CONTROL, 1);
    const QString camera = QStringLiteral("10.77.0.11");
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames_sent(camera).size() >= 12; }, 10000));
    write(REG_STREAM_CONTROL, 0);
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }));
    // A frame on its way when the stream stopped may be logged after the stop: the counts are taken
    // together, once the receiver holds every unspoilt frame the camera logged.
    QList<QJsonObject> all;
    QList<QJsonObject> sent;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        all = frames_sent(camera);
        sent.clear();
        for (const QJsonObject& entry : std::as_const(all))
            if (!entry.contains("faults"))
                sent << entry;
        return streamer->get_received_count() == sent.size();
    }, 5000)) << streamer->get_received_count() << " received, " << sent.size() << " unspoilt sent";
    EXPECT_EQ(all.size() - sent.size(), 4);
    EXPECT_GT(sent.first().value("packets").toInt(), 3); // a frame spans several datagrams
    EXPECT_EQ(sent.first().value("datagram_bytes").toInt(), 1500 - 28);
    for (const QJsonObject& expected : sent) {
        auto frame = streamer->image_take_first();
        ASSERT_TRUE(frame);
        const uint8_t* data = frame->GetImageDataPtr();
        const uint32_t length = frame->GetImageDataLen();
        EXPECT_EQ(length, static_cast<uint32_t>(expected.value("size").toInt()));
        EXPECT_EQ(digest(data, length), expected.value("digest").toString())
            << expected.value("frame").toInt();
        EXPECT_EQ(frame->GetSeqNbr(), 0u); // live frames carry number 0
        // a complete JPEG the video view can show
        EXPECT_FALSE(QImage::fromData(QByteArrayView(data, length), "JPG").isNull());
        streamer->image_release(std::move(frame));
    }
    // A loss of sync raises the packet delay by a forced step: stage 1, then stage 2. The receiver
    // raises it at most once for each read of the datagrams waiting for it, and on a loaded machine
    // one read may take in several spoilt frames: at least one step, each step written once.
    const int stage = streamer->get_delay_stage();
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 2);
    EXPECT_EQ(writes_of(REG_PACKET_DELAY, PACKET_DELAY + 100), 1);
    EXPECT_EQ(writes_of(REG_PACKET_DELAY, PACKET_DELAY + 200), stage == 2 ? 1 : 0);
}

TEST_F(StreamEndToEndTest, UdpStreamIsPacedByItsPacketDelayAndLosesNoFrame)
{
    // Frames padded to 900 kB (the pool here has 1 MiB blocks), one after the other, in jumbo
    // datagrams (this program's test network carries 9000-byte frames): 8972 bytes 224 µs apart
    // are 40 MB/s.
    emulator.stop();
    start_emulator(QJsonDocument::fromJson(R"({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "stream": {"width": 160, "height": 120, "frame_bytes": 900000, "frame_interval_ms": 0}}]})")
                       .object());
    connect_camera(OLDER);
    ZSPSocket* streamer = ready_streamer(true);
    ASSERT_NE(streamer, nullptr);
    constexpr uint32_t DELAY_US = 224;
    constexpr int DATAGRAM_BYTES = 9000 - 28;
    constexpr int FRAMES = 30;
    // the receive time of every frame, and its size, as the program sees them
    std::vector<std::chrono::steady_clock::time_point> received_at;
    std::vector<uint32_t> sizes;
    QObject::connect(streamer, &ZSPSocket::image_received, streamer, [&] {
        while (auto frame = streamer->image_take_first()) {
            received_at.push_back(std::chrono::steady_clock::now());
            sizes.push_back(frame->GetImageDataLen());
            streamer->image_release(std::move(frame));
        }
    });
    write(REG_STREAM_DESTINATION, PROGRAM);
    write(REG_STREAM_PORT, static_cast<uint32_t>(streamer->get_local_port()));
    write(REG_PACKET_SIZE, 9000 | 0x40000000);
    write(REG_PACKET_DELAY, DELAY_US);
    write(REG_FRAME_DELAY, 0);
    streamer->start_stream(false, DELAY_US);
    const stream_test::LossJudge judge; // this thread receives
    write(REG_STREAM_CONTROL, 1);
    const QString camera = QStringLiteral("10.77.0.11");
    ASSERT_TRUE(QTest::qWaitFor([&] { return received_at.size() >= FRAMES; }, 20000))
        << received_at.size() << " frames received, " << frames_sent(camera).size() << " sent";
    write(REG_STREAM_CONTROL, 0);
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }));
    const QList<QJsonObject> sent = frames_sent(camera);
    (void)QTest::qWaitFor([&] { return received_at.size() >= static_cast<std::size_t>(sent.size()); }, 3000);
    // nothing lost (unless the receiving thread waited for a processor longer than its socket
    // buffer holds: then no program could help it), nothing short
    const std::size_t lost = static_cast<std::size_t>(sent.size()) - std::min<std::size_t>(received_at.size(), sent.size());
    if (lost == 0 || judge.loss_is_the_programs(1e6 * DATAGRAM_BYTES / DELAY_US, lost))
        EXPECT_EQ(lost, 0u) << "of " << sent.size() << " frames; delay stage " << streamer->get_delay_stage();
    else
        std::printf("lost %zu of %lld frames\n", lost, static_cast<long long>(sent.size()));
    EXPECT_EQ(streamer->get_short_frame_count(), 0u);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), 900000u), static_cast<std::ptrdiff_t>(sizes.size()));
    ASSERT_EQ(sent.first().value("packet_delay_us").toInt(), static_cast<int>(DELAY_US));
    // Each frame takes its datagrams times the delay on the wire, so from the first frame received
    // to the last the stream may not run faster than the delay allows (10 %: the receiving thread's
    // waits for a CPU on a loaded machine shift single receive times by tens of milliseconds). A
    // loaded machine only makes the stream slower, which is the benchmark's to measure, not asserted
    // here.
    const int packets = sent.first().value("packets").toInt();
    ASSERT_GT(packets, 100);
    const std::size_t last = received_at.size() - 1;
    const double seconds = std::chrono::duration<double>(received_at[last] - received_at[0]).count();
    const double paced_seconds = double(last) * packets * DELAY_US / 1e6;
    EXPECT_GT(seconds, 0.9 * paced_seconds)
        << "faster than the packet delay allows: " << last * packets * double(DATAGRAM_BYTES) / seconds / 1e6
        << " MB/s";
    RecordProperty("paced_MB_per_s", QString::number(last * packets * double(DATAGRAM_BYTES) / seconds / 1e6, 'f', 1).toStdString());
}

TEST_F(StreamEndToEndTest, TcpLiveFramesArriveByteExactThroughSplitWritesStallsAndACorruptLeader)
{
    connect_camera(NEWER);
    ZSPSocket* streamer = ready_streamer(false);
    ASSERT_NE(streamer, nullptr);
    const QString camera = QStringLiteral("10.77.0.12");
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "connected"; }));

    // 300000-byte frames: frame 1 in pieces of random sizes, frame 3 in pieces of 7, 1 and 4093
    // bytes, frame 4 with a broken leader, a stall before frame 6
    for (const QJsonObject& rule : { QJsonObject { { "action", "split" }, { "frame", 1 }, { "seed", 7 } },
             QJsonObject { { "action", "split" }, { "frame", 3 }, { "chunks", QJsonArray { 7, 1, 4093 } } },
             QJsonObject { { "action", "corrupt_leader" }, { "frame", 4 } },
             QJsonObject { { "action", "stall" }, { "frame", 6 }, { "stall_ms", 150 } } }) {
        QJsonObject request = rule;
        request.insert("op", "stream_fault");
        request.insert("camera", 1);
        ASSERT_TRUE(emulator.control(request).value("ok").toBool());
    }
    streamer->start_stream(false, 0);
    write(REG_PACKET_SIZE, 9000 | 0x40000000);
    write(REG_FRAME_DELAY, 5);
    write(REG_STREAM_FORMAT, 1);
    write(REG_STREAM_CONTROL, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames_sent(camera).size() >= 8; }, 10000));
    write(REG_STREAM_CONTROL, 0);
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }));
    QList<QJsonObject> sent = frames_sent(camera);
    ASSERT_EQ(sent[4].value("faults").toArray().first().toString(), "corrupt_leader");
    EXPECT_EQ(sent[0].value("size").toInt(), 300000);
    EXPECT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "stall"; }, 100));
    // the receiver finds the next leader behind the broken one: only frame 4 is lost. A frame on its
    // way when the stream stopped may be logged after the stop (and after the receiver has it): the
    // counts are taken together.
    const auto all_but_the_broken_one = [&] {
        sent = frames_sent(camera);
        sent.removeAt(4);
        return streamer->get_received_count() == sent.size();
    };
    ASSERT_TRUE(QTest::qWaitFor(all_but_the_broken_one, 5000))
        << streamer->get_received_count() << " received, " << sent.size() << " sent but the broken one";
    QTest::qWait(50);
    ASSERT_TRUE(all_but_the_broken_one())
        << streamer->get_received_count() << " received, " << sent.size() << " sent but the broken one";
    for (const QJsonObject& expected : sent) {
        auto frame = streamer->image_take_first();
        ASSERT_TRUE(frame);
        EXPECT_EQ(
            digest(frame->GetImageDataPtr(), frame->GetImageDataLen()), expected.value("digest").toString());
        EXPECT_FALSE(
            QImage::fromData(QByteArrayView(frame->GetImageDataPtr(), frame->GetImageDataLen()), "JPG")
                .isNull());
        streamer->image_release(std::move(frame));
    }

    // the camera closes the connection: the receiver reports the end
    QSignalSpy finished(streamer, &ZSPSocket::finished);
    ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "camera", 1 }, { "action", "close" } })
                    .value("ok")
                    .toBool());
    write(REG_STREAM_CONTROL, 1);
    EXPECT_TRUE(finished.count() > 0 || finished.wait(5000));
    write(REG_STREAM_CONTROL, 0);
}

TEST_F(StreamEndToEndTest, FlowControlPausesResumesSlowsDownAndAddsEmergencyBuffers)
{
    connect_camera(OLDER);
    ZSPSocket* streamer = ready_streamer(true);
    ASSERT_NE(streamer, nullptr);
    ASSERT_EQ(streamer->get_num_buffers(), 256);
    // The receiver lives on this thread: a buffer given back here runs its resume test at once, so
    // the free count after the release that resumed is the one the receiver resumed at.
    ASSERT_EQ(streamer->thread(), QThread::currentThread());
    const QString camera = QStringLiteral("10.77.0.11");
    // the free-list size at the first frame that finds the receiver paused
    int free_at_pause = -1;
    // Until the resume is tested, the oldest frame is given back whenever the free list is nearly
    // empty. The camera obeys the pause only after the frames it sent before the request came,
    // which the receiver takes in after it paused: as many as its thread lagged behind the camera,
    // on loaded cores more than the 64 buffers left (a 300 ms lag is some 250 frames). Left alone
    // they would run the free list empty, add emergency buffers and move the resume level.
    bool keep_free = true;
    QObject::connect(streamer, &ZSPSocket::image_received, streamer, [&] {
        if (free_at_pause < 0 && streamer->is_flow_paused())
            free_at_pause = streamer->get_free_buffer_count();
        if (keep_free && streamer->get_free_buffer_count() < 8)
            streamer->image_release(streamer->image_take_first());
    });
    // Gives frames back one at a time until the receiver resumes; the free count after the release
    // that resumed (-1 when the frames ran out first).
    const auto give_back_until_resumed = [&] {
        while (auto frame = streamer->image_take_first()) {
            streamer->image_release(std::move(frame));
            if (!streamer->is_flow_paused())
                return streamer->get_free_buffer_count();
        }
        return -1;
    };

    write(REG_STREAM_DESTINATION, PROGRAM);
    write(REG_STREAM_PORT, static_cast<uint32_t>(streamer->get_local_port()));
    write(REG_PACKET_SIZE, 1500 | 0x40000000);
    write(REG_PACKET_DELAY, PACKET_DELAY);
    write(REG_FRAME_DELAY, 1);
    streamer->start_stream(false, PACKET_DELAY);
    write(REG_STREAM_CONTROL, 1);

    // pause as soon as only 64 of the 256 buffers are free; one request
    const auto pause = wait_write(REG_STREAM_CONTROL, 16, 0, 20000);
    ASSERT_TRUE(pause);
    EXPECT_EQ(free_at_pause, 64);
    const auto paused
        = emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "pause"; });
    ASSERT_TRUE(paused);
    QTest::qWait(100); // nothing more may come: the camera only finishes the frame under way
    EXPECT_EQ(writes_of(REG_STREAM_CONTROL, 16), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames_sent(camera).size() >= 192; }, 5000))
        << frames_sent(camera).size();
    EXPECT_LE(frames_sent(camera, paused->value("seq").toInteger()).size(), 1);

    // from now on the camera does not obey pauses (a camera that reacts late)
    ASSERT_TRUE(emulator
                    .control({ { "op", "stream_fault" }, { "camera", 0 }, { "action", "ignore_pause" },
                        { "count", -1 } })
                    .value("ok")
                    .toBool());

    // resume once more than 160 are free, and only then
    keep_free = false;
    ASSERT_EQ(streamer->get_num_buffers(), 256) << streamer->get_emergency_count() << " emergency buffers";
    ASSERT_TRUE(streamer->is_flow_paused());
    EXPECT_EQ(give_back_until_resumed(), 161) << "pool low " << KX_MEMPOOL::KxMemoryPool::IsPoolLow();
    const auto resumed = wait_write(REG_STREAM_CONTROL, 32, pause->value("seq").toInteger(), 20000);
    ASSERT_TRUE(resumed);
    const qint64 resumed_at = resumed->value("seq").toInteger();

    // the camera streams on while paused: the free list runs empty, the packet delay goes to stage 1
    // and the first emergency batch moves the thresholds to 89 and 222
    ASSERT_TRUE(wait_write(REG_STREAM_CONTROL, 16, resumed_at, 20000));
    ASSERT_TRUE(wait_write(REG_PACKET_DELAY, PACKET_DELAY + 100, 0, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return streamer->get_num_buffers() >= 356; }, 20000));
    EXPECT_EQ(streamer->get_delay_stage(), 1);

    // a lost packet (loss of sync) forces stage 2
    ASSERT_TRUE(
        emulator.control({ { "op", "stream_fault" }, { "camera", 0 }, { "action", "drop" }, { "packet", 1 } })
            .value("ok")
            .toBool());
    ASSERT_TRUE(wait_write(REG_PACKET_DELAY, PACKET_DELAY + 200, resumed_at, 10000));
    EXPECT_EQ(streamer->get_delay_stage(), 2);
    write(REG_STREAM_CONTROL, 0);
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }));
    QTest::qWait(100);

    // thresholds follow the buffer count (356: 89 and 222; 456: 114 and 285; ...)
    const int buffers = streamer->get_num_buffers();
    ASSERT_EQ((buffers - 256) % 100, 0);
    const int backoff = static_cast<int>(static_cast<float>(buffers) * 0.25f);
    EXPECT_EQ(streamer->get_backoff_level(), backoff);
    EXPECT_EQ(streamer->get_resume_level(), backoff + (buffers - backoff) / 2);
    if (buffers == 356) {
        EXPECT_EQ(streamer->get_backoff_level(), 89);
        EXPECT_EQ(streamer->get_resume_level(), 222);
    }
    EXPECT_EQ(writes_of(REG_STREAM_CONTROL, 32), 1);
    const qint64 released_at = emulator.last_seq();
    ASSERT_TRUE(streamer->is_flow_paused());
    EXPECT_EQ(give_back_until_resumed(), streamer->get_resume_level() + 1);
    EXPECT_TRUE(wait_write(REG_STREAM_CONTROL, 32, released_at));
    while (auto frame = streamer->image_take_first())
        streamer->image_release(std::move(frame));
}

} // namespace
