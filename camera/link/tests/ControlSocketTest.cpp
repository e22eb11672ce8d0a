// The control socket against the camera emulator on the test network: discovery, force-IP, register
// and memory reads and writes, the control lock with its heartbeat, events, the command queue with
// its time-out, and late, duplicate and foreign acknowledges.
#include "CameraEmulator.h"
#include "GiGESocket.h"
#include "LinkTestSupport.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"

#include "LogCapture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace KX_COMM;
using namespace link_test;
using selvane_test::log_addresses;
using selvane_test::log_values;

namespace {

constexpr uint32_t OLDER = 0x0A4D000B; // 10.77.0.11, host order
constexpr uint32_t NEWER = 0x0A4D000C; // 10.77.0.12
constexpr uint32_t SPARE = 0x0A4D000D; // 10.77.0.13: on sv-cam, no camera
constexpr uint32_t PROGRAM = 0x0A4D0001;

uint32_t key(uint32_t host_order)
{
    return ZCP::key_from_host_order(host_order);
}

QJsonObject two_cameras()
{
    // real time: the default heartbeat (3000 ms) must not expire while a test holds control
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "older", "registers": {"0xA000": 5}},
            {"address": "10.77.0.12", "generation": "newer", "registers": {"0xA000": 6},
             "buffers": [{"selector": "0xF000", "size": 1024, "writable": true}]}
        ]})")
        .object();
}

class ControlSocketTest : public selvane_test::EmulatorTest {
protected:
    void SetUp() override { start_emulator(two_cameras()); }

    // A started control socket; the first one made in a test takes port 5824.
    std::unique_ptr<ZCPSocket> open(uint32_t camera_key, double timeout_scale = 1.0)
    {
        auto socket = std::make_unique<ZCPSocket>(camera_key, ZCP::FIRST_LOCAL_PORT, timeout_scale);
        socket->start();
        EXPECT_FALSE(socket->is_offline());
        return socket;
    }

    QJsonObject fault(QJsonObject rule) { return emulator.control(rule); }

    // The command log entries of `cmd` received by `camera` after `after_seq`.
    QList<QJsonObject> commands(const QString& cmd, qint64 after_seq = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == cmd && entry.value("seq").toInteger() > after_seq)
                found << entry;
        return found;
    }

    FakeHost host;
};

TEST_F(ControlSocketTest, DiscoveryFindsOneCameraOfEachGeneration)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    EXPECT_EQ(broadcast->local_port(), 5824);
    HubDouble hub(*broadcast);

    QString adapter = QStringLiteral("SV-PROG"); // found in any letter case
    ASSERT_EQ(broadcast->send_discovery_msg(adapter, 0), 0);
    ASSERT_TRUE(hub.wait_answers(2));
    EXPECT_EQ(broadcast->local_address(), QHostAddress(PROGRAM));

    QMap<QString, KX_CAMERA_INFO> found;
    for (const Answer& answer : hub.answers) {
        EXPECT_EQ(answer.header.ack_code, ZCP::ACK_DISCOVERY);
        KX_CAMERA_INFO info;
        ASSERT_TRUE(ZCP::camera_info_from_discovery(answer.msg, 200, info));
        found.insert(ZCP::host_address_from_key(info.ip_addr).toString(), info);
    }
    ASSERT_EQ(found.size(), 2);
    const KX_CAMERA_INFO older = found.value("10.77.0.11");
    const KX_CAMERA_INFO newer = found.value("10.77.0.12");
    EXPECT_TRUE(QByteArray(older.model).contains("WD"));
    EXPECT_FALSE(QByteArray(newer.model).contains("WD") || QByteArray(newer.model).contains("JQ"));
    EXPECT_EQ(QByteArray(older.family_code, 2), "WD");
    EXPECT_EQ(older.subnet_mask, key(0xFFFFFF00));

    // the emulator saw one broadcast discovery to the subnet's broadcast address, from port 5824
    const auto discoveries = commands("DISCOVERY");
    ASSERT_EQ(discoveries.size(), 2); // one line per answering camera
    EXPECT_EQ(discoveries.first().value("to").toString(), "10.77.0.255");
    EXPECT_EQ(discoveries.first().value("port").toInt(), 5824);

    // by adapter address, unicast to one camera
    ASSERT_EQ(broadcast->send_discovery_msg(PROGRAM, NEWER), 0);
    ASSERT_TRUE(hub.wait_answers(3));
    KX_CAMERA_INFO only;
    ASSERT_TRUE(ZCP::camera_info_from_discovery(hub.answers.back().msg, 0, only));
    EXPECT_EQ(only.ip_addr, key(NEWER));

    // to the limited broadcast address (sent as it is, unqueued)
    MSG_ENTRY limited;
    limited.msg = ZCP::build_discovery(77);
    limited.dest = QHostAddress(QHostAddress::Broadcast);
    ASSERT_EQ(broadcast->send_msg(limited), 0);
    ASSERT_TRUE(hub.wait_answers(5));
    EXPECT_EQ(ZCP::read_ack_header(hub.answers[3].msg).ack_id, 77);
    EXPECT_EQ(commands("DISCOVERY").last().value("to").toString(), "255.255.255.255");

    // an adapter that does not exist
    QSignalSpy not_found(broadcast.get(), &ZCPSocket::zcp_socket_interface_adapter_not_found);
    EXPECT_EQ(broadcast->send_discovery_msg(0x0A4E0001, 0), 2);
    EXPECT_EQ(not_found.size(), 1);
    QString missing = QStringLiteral("eth7");
    EXPECT_EQ(broadcast->send_discovery_msg(missing, 0), 2);
}

TEST_F(ControlSocketTest, ReadsAndWritesRegistersAndMemoryOfBothCameras)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto older = open(key(OLDER));
    auto newer = open(key(NEWER));
    EXPECT_EQ(older->local_port(), 5827);
    EXPECT_EQ(newer->local_port(), 5830);
    HubDouble older_hub(*older);
    HubDouble newer_hub(*newer);

    // sensor type codes: four ASCII characters, the first in the top byte
    ASSERT_EQ(older->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_EQ(newer->read_multireg(key(NEWER), { 0xC064, 0xA000, 0xE950 }), 0);
    ASSERT_TRUE(older_hub.wait_answers(1));
    ASSERT_TRUE(newer_hub.wait_answers(1));
    EXPECT_EQ(ZCP::read_u32(older_hub.answers[0].msg, 8), 0x4C313343u); // "L13C"
    EXPECT_EQ(older_hub.answers[0].read_reg, 0xC064);
    EXPECT_EQ(newer_hub.answers[0].header.length, 12);
    EXPECT_EQ(ZCP::read_u32(newer_hub.answers[0].msg, 8), 0x414C3543u); // "AL5C"
    EXPECT_EQ(ZCP::read_u32(newer_hub.answers[0].msg, 12), 6u);
    EXPECT_EQ(newer_hub.answers[0].read_reg, ZCPSocket::MULTI_REG_READ);

    // without the lock a plain write is refused, a bracketed one is taken
    ASSERT_EQ(older->write_reg(key(OLDER), 0xA000, 11, true, false), 0);
    ASSERT_EQ(older->write_reg(key(OLDER), 0xA000, 12, true, true), 0);
    // with the lock a plain write is taken
    ASSERT_EQ(older->write_reg(key(OLDER), ZCP::GIGE_REG_CCP, 2, true, false), 0);
    ASSERT_EQ(older->write_reg(key(OLDER), 0xA000, 13, true, false), 0);
    ASSERT_EQ(older->read_multireg(key(OLDER), { ZCP::GIGE_REG_CCP, ZCP::GIGE_REG_LOCK, 0xA000 }), 0);
    ASSERT_TRUE(older_hub.wait_answers(6));
    EXPECT_EQ(older_hub.answers[1].header.status, ZCP::GEV_STATUS_ACCESS_DENIED);
    EXPECT_EQ(older_hub.answers[1].write_reg, 0xA000u);
    EXPECT_EQ(older_hub.answers[2].header.status, 0);
    EXPECT_EQ(older_hub.answers[3].header.status, 0);
    EXPECT_EQ(older_hub.answers[4].header.status, 0);
    EXPECT_EQ(ZCP::read_u32(older_hub.answers[5].msg, 8), 2u); // control held
    EXPECT_EQ(ZCP::read_u32(older_hub.answers[5].msg, 12), 0u); // bracket lock released again
    EXPECT_EQ(ZCP::read_u32(older_hub.answers[5].msg, 16), 13u);
    const auto bracketed = commands("WRITEREG").at(1);
    EXPECT_EQ(log_addresses(bracketed), (QList<uint32_t> { 0xC58C, 0xA000, 0xC58C }));
    EXPECT_EQ(log_values(bracketed), (QList<uint32_t> { 2, 12, 0 }));

    // memory: text buffers by selector, exactly the bytes asked for
    ASSERT_EQ(older->read_mem(key(OLDER), 0xE948, 52), 0);
    ASSERT_EQ(older->read_mem(key(OLDER), 0xE94C, 16), 0);
    ASSERT_TRUE(older_hub.wait_answers(8));
    EXPECT_EQ(older_hub.answers[6].header.length, 4 + 52);
    EXPECT_EQ(ZCP::read_u32(older_hub.answers[6].msg, 8), 0xE948u);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(older_hub.answers[6].msg.bytes.data()) + 12)
                    .startsWith("Bootloader"));
    EXPECT_EQ(older_hub.answers[7].header.length, 4 + 16);

    // a 600-byte write sends 536 bytes; reading them back gives the same bytes
    QByteArray block(600, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    ASSERT_EQ(newer->write_reg(key(NEWER), ZCP::GIGE_REG_CCP, 2, true, false), 0);
    ASSERT_EQ(newer->write_mem(key(NEWER), 0xF000, block, true), 0);
    ASSERT_EQ(newer->read_mem(key(NEWER), 0xF000, 600), 0);
    ASSERT_TRUE(newer_hub.wait_answers(4));
    EXPECT_EQ(newer_hub.answers[2].header.status, 0);
    EXPECT_EQ(newer_hub.answers[2].write_reg, 0xF000u);
    EXPECT_EQ(newer_hub.answers[3].header.length, 540);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(newer_hub.answers[3].msg.bytes.data()) + 12, 536),
        block.left(536));
    EXPECT_EQ(commands("WRITEMEM").last().value("count").toInt(), 536);
}

TEST_F(ControlSocketTest, OneCommandInFlightInOrder)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER));
    HubDouble hub(*camera);
    ASSERT_TRUE(
        fault({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "READREG" },
                  { "address", "0xC064" }, { "action", "delay" }, { "delay_ms", 300 }, { "count", 1 } })
            .value("ok")
            .toBool());
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xA000), 0);
    // an unacknowledged write goes out at once, beside the command in flight
    ASSERT_EQ(camera->write_reg(key(OLDER), 0xA000, 1, false, true), 0);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xE950), 0);
    ASSERT_TRUE(hub.wait_answers(3));

    EXPECT_EQ(hub.answers[0].read_reg, 0xC064);
    EXPECT_EQ(hub.answers[1].read_reg, 0xA000);
    EXPECT_EQ(ZCP::read_u32(hub.answers[1].msg, 8), 1u); // the write came before the queued read
    EXPECT_EQ(hub.answers[2].read_reg, 0xE950);
    const auto reads = commands("READREG");
    ASSERT_EQ(reads.size(), 3);
    const auto write = commands("WRITEREG").first();
    EXPECT_LT(write.value("seq").toInteger(), reads[1].value("seq").toInteger());
    // the second read left only after the first one's (late) acknowledge
    EXPECT_GE(reads[1].value("t_ms").toInteger() - reads[0].value("t_ms").toInteger(), 300);
    EXPECT_LT(reads[0].value("id").toInt(), write.value("id").toInt());
    EXPECT_EQ(write.value("ack").toString(), "not requested");
}

TEST_F(ControlSocketTest, TimeOutThenLateAcknowledgeIsDropped)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER), 0.1); // 6000 ms -> 600 ms
    HubDouble hub(*camera);
    // first read: answered after 800 ms, after its time-out; the second read leaves at its time-out
    // and is answered after 400 ms, so the late answer of the first arrives while the second is in
    // flight
    fault({ { "op", "fault" }, { "camera", 0 }, { "command", "READREG" }, { "address", "0xC064" },
        { "action", "delay" }, { "delay_ms", 800 }, { "count", 1 } });
    fault({ { "op", "fault" }, { "camera", 0 }, { "command", "READREG" }, { "address", "0xA000" },
        { "action", "delay" }, { "delay_ms", 400 }, { "count", 1 } });
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xA000), 0);

    ASSERT_TRUE(hub.wait_timeouts(1));
    EXPECT_EQ(hub.timeouts[0].read_reg, 0xC064);
    ASSERT_TRUE(hub.wait_answers(1, 3000));
    EXPECT_EQ(hub.answers[0].read_reg, 0xA000);
    EXPECT_EQ(ZCP::read_u32(hub.answers[0].msg, 8), 5u);
    EXPECT_EQ(hub.timeouts.size(), 1u);
    // without an answer the second read left only at the first one's time-out (600 ms, coarse timer)
    const auto reads = commands("READREG");
    ASSERT_EQ(reads.size(), 2);
    EXPECT_GE(reads[1].value("t_ms").toInteger() - reads[0].value("t_ms").toInteger(), 550);
    EXPECT_EQ(emulator.log("command").first().value("ack").toString(), "delayed");
    QString text;
    EXPECT_EQ(camera->get_error(text), 0);
}

TEST_F(ControlSocketTest, DuplicateAcknowledgeCompletesOnlyOnce)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER));
    HubDouble hub(*camera);
    fault({ { "op", "fault" }, { "command", "READREG" }, { "address", "0xC064" }, { "action", "duplicate" },
        { "count", 1 } });
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_TRUE(hub.wait_answers(1));
    // let the copy arrive, then a normal command
    ASSERT_TRUE(
        emulator.wait_for_log([](const QJsonObject& e) { return e.value("ack_copies").toInt() == 2; }));
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xA000), 0);
    // the copy was sent before this answer and arrives before it: a copy taken as an answer would be
    // the second answer here
    ASSERT_TRUE(hub.wait_answers(2));
    EXPECT_EQ(hub.answers.size(), 2u);
    EXPECT_EQ(hub.answers[1].read_reg, 0xA000);
}

TEST_F(ControlSocketTest, AcknowledgeFromAnotherAddressIsDropped)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER), 0.05);
    HubDouble hub(*camera);
    fault({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "READREG" }, { "action", "from" },
        { "from", "10.77.0.13" }, { "count", 1 } });
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_TRUE(hub.wait_timeouts(1));
    EXPECT_TRUE(hub.answers.empty());
    EXPECT_EQ(commands("READREG").first().value("ack_from").toString(), "10.77.0.13");
    // the same read answered from the camera's address is taken
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_TRUE(hub.wait_answers(1));
}

TEST_F(ControlSocketTest, OfflineCameraPurgesItsQueueOnTimeOut)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER), 0.05);
    HubDouble hub(*camera);
    fault({ { "op", "fault" }, { "camera", 0 }, { "command", "READREG" }, { "action", "drop" },
        { "count", 1 } });
    camera->set_offline(true);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xC064), 0);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0xA000), 0);
    ASSERT_EQ(camera->write_reg(key(OLDER), 0xE950, 1, true, false), 0);
    // after the time-out (300 ms) the queue is gone, nothing more sent; each request is reported
    // as timed out with its own fields, so that its requester hears of it
    ASSERT_TRUE(hub.wait_timeouts(3, 10000)) << hub.timeouts.size();
    EXPECT_EQ(hub.timeouts[0].read_reg, 0xC064);
    EXPECT_EQ(hub.timeouts[1].read_reg, 0xA000);
    EXPECT_EQ(hub.timeouts[2].read_reg, ZCPSocket::NO_READ);
    EXPECT_EQ(hub.timeouts[2].write_reg, 0xE950u);
    EXPECT_EQ(commands("READREG").size(), 1);
    EXPECT_TRUE(commands("WRITEREG").isEmpty());
    // a new read goes out at once and is answered
    camera->set_offline(false);
    ASSERT_EQ(camera->read_reg(key(OLDER), 0x0A00), 0);
    ASSERT_TRUE(hub.wait_answers(1));
    EXPECT_EQ(hub.answers[0].read_reg, 0x0A00);
    EXPECT_EQ(commands("READREG").size(), 2);
}

TEST_F(ControlSocketTest, ChosenStatusReachesTheHub)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(NEWER));
    HubDouble hub(*camera);
    for (const char* status : { "0x8006", "0x8007", "0x8FFF" })
        fault({ { "op", "fault" }, { "camera", 1 }, { "command", "WRITEREG" }, { "action", "status" },
            { "status", status }, { "count", 1 } });
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(camera->write_reg(key(NEWER), 0xA000, 1, true, true), 0);
    ASSERT_TRUE(hub.wait_answers(3));
    EXPECT_EQ(hub.answers[0].header.status, 0x8006);
    EXPECT_EQ(hub.answers[1].header.status, 0x8007);
    EXPECT_EQ(hub.answers[2].header.status, 0x8FFF);
    EXPECT_EQ(emulator.control({ { "op", "get_register" }, { "camera", 1 }, { "address", "0xA000" } })
                  .value("value")
                  .toInt(),
        6);
}

TEST_F(ControlSocketTest, EventChannelAndControlLock)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER));
    camera->set_local_address(QHostAddress(PROGRAM));
    HubDouble hub(*camera);
    QSignalSpy ready(camera.get(), &ZCPSocket::unsol_socket_ready);
    ASSERT_EQ(camera->start_unsolicited(), 0);
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(camera->unsolicited_port(), 5829);
    EXPECT_EQ(camera->start_unsolicited(), 0); // already open: nothing changes
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG" && log_addresses(e).value(1) == ZCP::GIGE_REG_MC_PORT;
    }));
    const auto writes = commands("WRITEREG");
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(log_values(writes[0]).value(1), PROGRAM); // 0x0B10: our address, bracketed, unacknowledged
    EXPECT_EQ(writes[0].value("ack").toString(), "not requested");
    EXPECT_EQ(log_values(writes[1]).value(1), 5829u);

    // a change by the camera's own doing arrives as an event; one sent from elsewhere does not
    emulator.control({ { "op", "set_register" }, { "camera", 0 }, { "address", "0xE854" }, { "value", 8 },
        { "from", "10.77.0.13" } });
    emulator.control({ { "op", "set_register" }, { "camera", 0 }, { "address", "0xE854" }, { "value", 4 } });
    ASSERT_TRUE(hub.wait_events(1)); // the foreign event came first and was dropped
    ASSERT_EQ(hub.events.size(), 1u);
    EXPECT_FALSE(hub.events[0].control_lock);
    EXPECT_EQ(hub.events[0].ip, key(OLDER));
    EXPECT_EQ(hub.events[0].reg, 0xE854u);
    EXPECT_EQ(hub.events[0].value, 4u);

    // control with a heartbeat of 500 ms: reads keep it alive, silence loses it with an event
    ASSERT_EQ(camera->write_reg(key(OLDER), ZCP::GIGE_REG_CCP, 2, true, false), 0);
    ASSERT_EQ(camera->write_reg(key(OLDER), ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, 500, true, false), 0);
    ASSERT_TRUE(hub.wait_answers(2));
    for (int i = 0; i < 8; ++i) { // about 8 x 100 ms, well past one heartbeat (pacing, not a measure)
        QTest::qWait(100);
        ASSERT_EQ(camera->read_reg(key(OLDER), ZCP::GIGE_REG_CCP), 0);
        ASSERT_TRUE(hub.wait_answers(3 + i));
        ASSERT_EQ(ZCP::read_u32(hub.answers.back().msg, 8), 2u)
            << "control lost after " << i << " keep-alive reads";
    }
    ASSERT_TRUE(hub.wait_events(2, 3000));
    EXPECT_TRUE(hub.events[1].control_lock);
    EXPECT_EQ(hub.events[1].reg, ZCP::GIGE_REG_CCP);
    EXPECT_EQ(hub.events[1].value, 0u);
    EXPECT_EQ(emulator.log("lock_lost").size(), 1);

    camera->stop_unsolicited();
    EXPECT_EQ(camera->unsolicited_port(), 0);
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEREG"
            && log_addresses(e).value(1) == ZCP::GIGE_REG_MC_ADDRESS && log_values(e).value(1) == 0;
    }));
}

// A host floods the control and event ports with junk while the camera's reads go on: the reads
// keep completing, the event loop keeps running, and the log gets a handful of lines, not one per
// datagram.
TEST_F(ControlSocketTest, FloodFromAStrangerWhileTheCamerasReadsKeepCompleting)
{
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    auto broadcast = open(ZCP::BROADCAST_KEY);
    auto camera = open(key(OLDER), 0.2); // 1200 ms time-outs
    camera->set_local_address(QHostAddress(PROGRAM));
    ASSERT_EQ(camera->start_unsolicited(), 0);
    HubDouble hub(*camera);
    const uint16_t ports[] = { camera->local_port(), camera->unsolicited_port() };

    std::atomic<bool> flooding { true };
    std::atomic<long> sent { 0 };
    std::thread flooder([&] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const unsigned char junk[12] = { 0x42, 0x42, 0x00, 0x99, 0, 0, 0, 1, 1, 2, 3, 4 };
        // about 20 000 datagrams a second, half of them empty, to both ports
        while (flooding) {
            for (int i = 0; i < 20; ++i) {
                to.sin_port = htons(ports[i % 2]);
                ::sendto(fd, junk, (i / 2) % 2 ? sizeof junk : 0, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
                ++sent;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd);
    });

    QElapsedTimer clock;
    clock.start();
    qint64 last_tick = 0;
    qint64 longest_gap = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest_gap = std::max(longest_gap, clock.elapsed() - last_tick);
        last_tick = clock.elapsed();
    });
    ticker.start(5);
    std::size_t asked = 0;
    while (clock.elapsed() < 1500) {
        ASSERT_EQ(camera->read_reg(key(OLDER), 0xA000), 0);
        ++asked;
        if (!hub.wait_answers(asked, 3000))
            break;
    }
    flooding = false;
    flooder.join();
    ticker.stop();

    EXPECT_GE(sent.load(), 5000);
    EXPECT_GE(hub.answers.size(), 5u);
    EXPECT_EQ(hub.answers.size(), asked) << "a read went unanswered under the flood";
    EXPECT_LT(longest_gap, 1000) << "the event loop stood still for " << longest_gap << " ms";
    // first line, then at most one a second for each kind of stray datagram
    EXPECT_LE(log.count(QStringLiteral("Unexpected receive command")), 6);
    EXPECT_LE(log.count(QStringLiteral("empty datagram")), 3);
    EXPECT_LE(log.count(QStringLiteral("event from")), 3);
    EXPECT_LT(log.lines().size(), 100);
}

TEST_F(ControlSocketTest, ForceIpMovesTheCameraAndIsAcknowledged)
{
    auto broadcast = open(ZCP::BROADCAST_KEY);
    HubDouble hub(*broadcast);
    const uint8_t mac[6] = { 0x02, 0x53, 0x56, 0x00, 0x00, 0x0C }; // the newer camera's default MAC

    ASSERT_EQ(broadcast->force_ip(mac, key(SPARE), key(0xFFFFFF00), key(PROGRAM)), 0);
    ASSERT_TRUE(hub.wait_answers(1));
    EXPECT_EQ(hub.answers[0].header.ack_code, ZCP::ACK_FORCEIP);
    EXPECT_EQ(hub.answers[0].header.status, 0);
    const auto force = commands("FORCEIP").first();
    EXPECT_EQ(force.value("to").toString(), "255.255.255.255");
    EXPECT_EQ(force.value("ack_from").toString(), "10.77.0.13");

    // the camera now answers at its new address
    ASSERT_EQ(broadcast->send_discovery_msg(PROGRAM, SPARE), 0);
    ASSERT_TRUE(hub.wait_answers(2));
    KX_CAMERA_INFO info;
    ASSERT_TRUE(ZCP::camera_info_from_discovery(hub.answers[1].msg, 0, info));
    EXPECT_EQ(info.ip_addr, key(SPARE));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.mac), 6),
        QByteArray(reinterpret_cast<const char*>(mac), 6));

    // an address that is not in the cameras' namespace is refused, and the camera stays
    ASSERT_EQ(broadcast->force_ip(mac, key(0x0A4D0063), key(0xFFFFFF00), key(PROGRAM)), 0);
    ASSERT_TRUE(hub.wait_answers(3));
    EXPECT_EQ(hub.answers[2].header.status, ZCP::GEV_STATUS_INVALID_PARAMETER);

    // a FORCEIP acknowledge nobody waits for is dropped
    const uint8_t unknown_mac[6] = { 0x02, 0, 0, 0, 0, 0x99 };
    ASSERT_EQ(broadcast->force_ip(unknown_mac, key(SPARE), key(0xFFFFFF00), key(PROGRAM)), 0);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("ack").toString() == "no camera with this MAC"; }));
    EXPECT_EQ(hub.answers.size(), 3u);
}

// ---- without the emulator: a camera stand-in in the program's own namespace, for what needs two
// datagrams in one read batch --------------------------------------------------------------------

TEST(ControlSocketBatch, MatchedAcknowledgeIsReportedDespiteAWrongIdAfterIt)
{
    FakeHost host;
    QUdpSocket camera;
    ASSERT_TRUE(camera.bind(QHostAddress(PROGRAM), ZCP::CAMERA_PORT));
    ZCPSocket socket(key(PROGRAM), ZCP::FIRST_LOCAL_PORT);
    socket.start();
    HubDouble hub(socket);

    ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA000), 0);
    ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA004), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
    const QNetworkDatagram command = camera.receiveDatagram();
    const uint16_t id = qFromBigEndian<uint16_t>(command.data().constData() + 6);
    auto ack = [](uint16_t ack_id, uint32_t value) {
        QByteArray bytes = QByteArray::fromHex("0000 0081 0004 0000 00000000");
        qToBigEndian<uint16_t>(ack_id, bytes.data() + 6);
        qToBigEndian<uint32_t>(value, bytes.data() + 8);
        return bytes;
    };
    // the right answer and a stray one with a newer id, written before the program reads either
    camera.writeDatagram(ack(id, 77), command.senderAddress(), command.senderPort());
    camera.writeDatagram(ack(id + 100, 88), command.senderAddress(), command.senderPort());

    ASSERT_TRUE(hub.wait_answers(1));
    EXPECT_EQ(hub.answers[0].read_reg, 0xA000);
    EXPECT_EQ(ZCP::read_u32(hub.answers[0].msg, 8), 77u);
    QString text;
    EXPECT_EQ(socket.get_error(text), ZCPSocket::RESULT_ID_MISMATCH);
    // the queue moved on: the second read is out
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
    EXPECT_EQ(qFromBigEndian<uint32_t>(camera.receiveDatagram().data().constData() + 8), 0xA004u);
}

// An empty datagram from any host right after a matched acknowledge, in the same read batch: the
// acknowledge is still handed on and the queue moves on, on a camera's socket and on the broadcast
// socket alike.
TEST(ControlSocketBatch, EmptyDatagramAfterAnAcknowledgeDoesNotStallTheQueue)
{
    for (const uint32_t socket_key : { key(PROGRAM), ZCP::BROADCAST_KEY }) {
        SCOPED_TRACE(socket_key);
        FakeHost host;
        QUdpSocket camera;
        ASSERT_TRUE(camera.bind(QHostAddress(PROGRAM), ZCP::CAMERA_PORT));
        QUdpSocket stranger;
        ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0));
        ZCPSocket socket(socket_key, ZCP::FIRST_LOCAL_PORT);
        socket.start();
        HubDouble hub(socket);

        ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA000), 0);
        ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA004), 0);
        for (const uint32_t reg : { 0xA000u, 0xA004u }) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000)) << reg;
            const QNetworkDatagram command = camera.receiveDatagram();
            EXPECT_EQ(qFromBigEndian<uint32_t>(command.data().constData() + 8), reg);
            QByteArray ack = QByteArray::fromHex("0000 0081 0004 0000 00000007");
            std::memcpy(ack.data() + 6, command.data().constData() + 6, 2);
            camera.writeDatagram(ack, command.senderAddress(), command.senderPort());
            stranger.writeDatagram(QByteArray(), QHostAddress::LocalHost, socket.local_port());
        }
        ASSERT_TRUE(hub.wait_answers(2));
        EXPECT_EQ(hub.answers[0].read_reg, 0xA000);
        EXPECT_EQ(hub.answers[1].read_reg, 0xA004);
        EXPECT_TRUE(hub.timeouts.empty());
        QString text;
        EXPECT_EQ(socket.get_error(text), ZCPSocket::RESULT_OK);
    }
}

// A backlog of junk from a stranger is read a bounded number of datagrams at a time, with the event
// loop running in between, and writes a bounded number of log lines; the camera's answer behind it
// still arrives.
TEST(ControlSocketBatch, BacklogOfJunkIsReadInBoundedSlicesAndLoggedSparingly)
{
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    FakeHost host;
    QUdpSocket camera;
    ASSERT_TRUE(camera.bind(QHostAddress(PROGRAM), ZCP::CAMERA_PORT));
    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0));
    ZCPSocket socket(key(PROGRAM), ZCP::FIRST_LOCAL_PORT);
    socket.start();
    HubDouble hub(socket);

    ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA000), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
    const QNetworkDatagram command = camera.receiveDatagram();
    // written while the program's thread is busy here: all of it waits in the socket at once
    constexpr int kJunk = 5 * ZCPSocket::MAX_DATAGRAMS_PER_CALL;
    const QByteArray junk = QByteArray::fromHex("4242 0099 0000 0001");
    for (int i = 0; i < kJunk; ++i)
        stranger.writeDatagram(i % 2 ? junk : QByteArray(), QHostAddress::LocalHost, socket.local_port());
    QByteArray ack = QByteArray::fromHex("0000 0081 0004 0000 00000007");
    std::memcpy(ack.data() + 6, command.data().constData() + 6, 2);
    camera.writeDatagram(ack, command.senderAddress(), command.senderPort());

    int loop_turns_before_answer = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (hub.answers.empty())
            ++loop_turns_before_answer;
    });
    ticker.start(0);
    ASSERT_TRUE(hub.wait_answers(1));
    ticker.stop();
    EXPECT_EQ(hub.answers[0].read_reg, 0xA000);
    EXPECT_GE(loop_turns_before_answer, 1) << "the whole backlog was read in one call";
    EXPECT_LE(log.count(QStringLiteral("Unexpected receive command")), 2);
    EXPECT_LE(log.count(QStringLiteral("empty datagram")), 2);
}

TEST(ControlSocketBatch, RequestThatCannotBeSentTimesOutAndTheQueueMovesOn)
{
    FakeHost host;
    QUdpSocket camera;
    ASSERT_TRUE(camera.bind(QHostAddress(PROGRAM), ZCP::CAMERA_PORT));
    ZCPSocket socket(key(PROGRAM), ZCP::FIRST_LOCAL_PORT, 0.05);  // 300 ms time-outs
    socket.start();
    HubDouble hub(socket);

    ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA000), 0);
    MSG_ENTRY unsendable; // an IPv6 destination cannot leave the IPv4 endpoint
    unsendable.msg = ZCP::build_read_regs(99, { 0xA008 });
    unsendable.dest = QHostAddress(QStringLiteral("::1"));
    unsendable.timeout_ms = 6000;
    unsendable.read_reg = 0xA008;
    ASSERT_EQ(socket.send_msg(unsendable), 0); // queued behind the read in flight
    ASSERT_EQ(socket.read_reg(key(PROGRAM), 0xA004), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
    const QNetworkDatagram first = camera.receiveDatagram();
    QByteArray ack = QByteArray::fromHex("0000 0081 0004 0000 00000001");
    std::memcpy(ack.data() + 6, first.data().constData() + 6, 2);
    camera.writeDatagram(ack, first.senderAddress(), first.senderPort());
    ASSERT_TRUE(hub.wait_answers(1));
    // the request that could not leave is reported like a lost one, so its requester hears of it
    ASSERT_TRUE(hub.wait_timeouts(1, 2000));
    EXPECT_EQ(hub.timeouts[0].read_reg, 0xA008);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.hasPendingDatagrams(); }, 2000));
    EXPECT_EQ(qFromBigEndian<uint32_t>(camera.receiveDatagram().data().constData() + 8), 0xA004u);
}

TEST(ControlSocketPorts, BindTriesTenPortsInStepsOfThree)
{
    FakeHost host;
    std::vector<std::unique_ptr<QUdpSocket>> taken;
    for (uint16_t port = 5824; port <= 5851; port += 3) {
        taken.push_back(std::make_unique<QUdpSocket>());
        ASSERT_TRUE(taken.back()->bind(QHostAddress::AnyIPv4, port));
    }
    GiGESocket endpoint(nullptr, 5824);
    QSignalSpy failed(&endpoint, &GiGESocket::socket_error);
    QSignalSpy started(&endpoint, &GiGESocket::started);
    endpoint.start();
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(endpoint.port(), 5854);
    QString text;
    EXPECT_EQ(endpoint.get_error(text), 2);

    // a control socket whose endpoint cannot bind reports it only while a camera window is active
    ZCPSocket socket(key(OLDER), 5824);
    QSignalSpy zcp_error(&socket, &ZCPSocket::zcp_error);
    socket.start();
    EXPECT_TRUE(socket.is_offline());
    EXPECT_EQ(zcp_error.size(), 0);
    host.active_camera = true;
    ZCPSocket watched(key(OLDER), 5824);
    QSignalSpy watched_error(&watched, &ZCPSocket::zcp_error);
    watched.start();
    EXPECT_EQ(watched_error.size(), 1);
    EXPECT_EQ(watched.get_error(text), 2);

    // two endpoints never share a port
    taken.clear();
    GiGESocket first(nullptr, 5824);
    GiGESocket second(nullptr, 5824);
    first.start();
    second.start();
    EXPECT_EQ(first.port(), 5824);
    EXPECT_EQ(second.port(), 5827);
}

TEST(ControlSocketPorts, NoEndpointMeansResultTwo)
{
    ZCPSocket socket(key(OLDER), 5824);
    const uint8_t mac[6] = {};
    EXPECT_EQ(socket.read_reg(key(OLDER), 0xA000), 2);
    EXPECT_EQ(socket.write_mem(key(OLDER), 0xF000, "x", true), 2);
    EXPECT_EQ(socket.force_ip(mac, 0, 0, 0), 2);
    EXPECT_EQ(socket.start_unsolicited(), ZCPSocket::RESULT_NO_CONTROL_ENDPOINT);
    EXPECT_EQ(socket.pop_msg(), nullptr);
}

} // namespace
