// A stream started right after the program starts: the image pool is made with the program's
// start-up values and, while its pages are still being faulted in behind it, the older camera
// streams at 40 MB/s paced into it. No frame may be lost and each arrives whole. The pool is
// process-wide, so this scenario has a test program of its own.
#include "CameraEmulator.h"
#include "KxMemoryPool.h"
#include "LinkTestSupport.h"
#include "StreamLossJudge.h"
#include "ZCPSocket.h"
#include "ZSPSocket.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace KX_COMM;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace stream_start_up_test {

constexpr uint32_t OLDER = 0x0A4D000B; // 10.77.0.11, host order
constexpr uint32_t PROGRAM = 0x0A4D0001; // 10.77.0.1

constexpr uint32_t REG_STREAM_PORT = 0x0D00;
constexpr uint32_t REG_PACKET_SIZE = 0x0D04;
constexpr uint32_t REG_PACKET_DELAY = 0x0D08;
constexpr uint32_t REG_STREAM_DESTINATION = 0x0D18;
constexpr uint32_t REG_STREAM_CONTROL = 0xD314;
constexpr uint32_t REG_FRAME_DELAY = 0xE930;

// The program's start-up values: 20 buffers asked for (raised to 40) of the largest frame, and a
// low level of 5.
constexpr uint32_t START_UP_BUFFERS = 20;
constexpr uint32_t START_UP_BLOCK_BYTES = 0x1410000;
constexpr uint32_t START_UP_BACKOFF = 5;

// The MTU of the program's side of the camera test network (0 when there is none).
int test_network_mtu()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
        if (interface.name().startsWith(QLatin1StringView("sv-")))
            return interface.maximumTransmissionUnit();
    return 0;
}

class StreamStartUpTest : public selvane_test::EmulatorTest {
protected:
    // One acknowledged register write; the camera must accept it.
    void write(uint32_t reg, uint32_t value)
    {
        const std::size_t before = hub->answers.size();
        ASSERT_EQ(control->write_reg(camera_key, reg, value, true, false), 0);
        ASSERT_TRUE(hub->wait_answers(before + 1));
        ASSERT_EQ(hub->answers.back().header.status, 0) << std::hex << reg;
    }

    QList<QJsonObject> frames_sent() const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
            if (entry.value("event").toString() == "frame_sent")
                found << entry;
        return found;
    }

    link_test::FakeHost host;
    std::unique_ptr<ZCPSocket> broadcast;
    std::unique_ptr<ZCPSocket> control;
    std::unique_ptr<link_test::HubDouble> hub;
    uint32_t camera_key = 0;
};

TEST_F(StreamStartUpTest, StreamStartedRightAfterStartLosesNoFrameAt40MBPaced)
{
    ASSERT_FALSE(KX_MEMPOOL::KxMemoryPool::PoolExists());
    // the stream's 9000-byte datagrams are not fragmented: the path must carry them whole
    ASSERT_GE(test_network_mtu(), 9000) << "the camera test network needs jumbo frames: build it with SELVANE_TESTNET_MTU=9000";
    // 4 MB frames, one after the other, in 9000-byte datagrams 224 µs apart: 40 MB/s, five frames
    // to a pool block.
    start_emulator(QJsonDocument::fromJson(R"({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "stream": {"width": 160, "height": 120, "frame_bytes": 4000000, "frame_interval_ms": 0}}]})")
                       .object());
    broadcast = std::make_unique<ZCPSocket>(0xFFFFFFFF, ZCP::FIRST_LOCAL_PORT);
    broadcast->start();
    camera_key = ZCP::key_from_host_order(OLDER);
    control = std::make_unique<ZCPSocket>(camera_key, ZCP::FIRST_LOCAL_PORT);
    control->start();
    ASSERT_FALSE(control->is_offline());
    control->set_local_address(QHostAddress(PROGRAM));
    hub = std::make_unique<link_test::HubDouble>(*control);
    write(ZCP::GIGE_REG_CCP, 2);
    write(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, 60000);
    ZSPSocket* streamer = control->get_streamer();
    ASSERT_NE(streamer, nullptr);
    QSignalSpy ready(streamer, &ZSPSocket::zsp_is_ready);
    streamer->init(true);
    ASSERT_TRUE(ready.count() > 0 || ready.wait(5000));

    constexpr uint32_t DELAY_US = 224;
    constexpr int DATAGRAM_BYTES = 9000 - 28;
    constexpr int FRAMES = 25;
    constexpr uint32_t FRAME_BYTES = 4000000;
    std::vector<uint32_t> sizes;
    QObject::connect(streamer, &ZSPSocket::image_received, streamer, [&] {
        while (auto frame = streamer->image_take_first()) {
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

    // The program starts: the pool is made, and the stream starts without waiting for its pages.
    ASSERT_TRUE(KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(START_UP_BUFFERS, START_UP_BLOCK_BYTES, START_UP_BACKOFF));
    const stream_test::LossJudge judge; // this thread receives
    write(REG_STREAM_CONTROL, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames_sent().size() >= FRAMES; }, 30000))
        << frames_sent().size() << " frames sent";
    write(REG_STREAM_CONTROL, 0);
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }));
    const QList<QJsonObject> sent = frames_sent();
    (void)QTest::qWaitFor([&] { return sizes.size() >= static_cast<std::size_t>(sent.size()); }, 3000);

    const std::size_t lost = static_cast<std::size_t>(sent.size()) - std::min<std::size_t>(sizes.size(), sent.size());
    if (lost == 0 || judge.loss_is_the_programs(1e6 * DATAGRAM_BYTES / DELAY_US, lost))
        EXPECT_EQ(lost, 0u) << "of " << sent.size() << " frames; delay stage " << streamer->get_delay_stage();
    else
        std::printf("lost %zu of %lld frames\n", lost, static_cast<long long>(sent.size()));
    EXPECT_EQ(streamer->get_short_frame_count(), 0u);
    EXPECT_EQ(std::count(sizes.begin(), sizes.end(), FRAME_BYTES), static_cast<std::ptrdiff_t>(sizes.size()));
    control->stop();
}

} // namespace stream_start_up_test
} // namespace
