// The communication hub against the camera emulator on the test network: answers from the cache,
// list reads, the broadcast fallback, failed reads, the write queue with its order, bracket and
// retries, the control lock, and discovery next to a command in flight.
#include "CameraEmulator.h"
#include "HubTestSupport.h"
#include "KX_comm.h"
#include "LinkHost.h"
#include "ZCPSocket.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QProcess>
#include <QScopeGuard>
#include <QUdpSocket>
#include <QtEndian>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

using namespace hub_test;
using selvane_test::log_addresses;
using namespace KX_COMM;

namespace {

const uint32_t COMM_CAM_A = key(CAM_A_HOST);
const uint32_t COMM_CAM_B = key(CAM_B_HOST);
constexpr double kTimeoutScale = 0.05;  // 6000 ms acknowledge time-outs become 300 ms

QJsonObject cameras()
{
    // Registers that never expire in the cache (0xA004, 0xC014, 0xC018, 0xC058) keep answers from
    // the cache independent of the test's pace; 0xA000, 0xE920 and 0xE924 are writable by anyone.
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "newer",
             "registers": {"0xA000": {"value": 5, "access": "rw", "guard": "open"},
                           "0xA004": 41, "0xC014": 42, "0xC018": 43, "0xC058": 44,
                           "0xE920": {"value": 0, "access": "rw", "guard": "open"},
                           "0xE924": {"value": 0, "access": "rw", "guard": "open"}}},
            {"address": "10.77.0.12", "generation": "newer",
             "registers": {"0xA000": {"value": 6, "access": "rw", "guard": "open"},
                           "0xA004": 51, "0xC014": 52},
             "buffers": [{"selector": "0xF000", "size": 64, "writable": true, "text": "block of camera b"}]}
        ]})")
        .object();
}

class KxCommTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        start_emulator(cameras());
        hub = std::make_unique<KX_comm>(0, 0, kTimeoutScale);
        ASSERT_NE(hub->socket_of(KX_comm::BROADCAST_KEY), nullptr);
        receiver = std::make_unique<Receiver>(*hub);
    }

    void TearDown() override
    {
        receiver.reset();
        hub.reset();
        EmulatorTest::TearDown();
    }

    // Discovery first, as the camera list does (it records the adapter address the camera socket
    // registers for its events), then the camera with its event channel.
    void connect_with_events(uint32_t ip)
    {
        ASSERT_EQ(hub->find_cameras(PROGRAM_HOST, 0), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 2; }, 10000));
        connect_camera(ip);
        QSignalSpy ready(hub.get(), &KX_comm::unsol_socket_ready);
        ASSERT_EQ(hub->start_unsolicited(ip), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready.count() > 0; }, 10000));
    }

    void connect_camera(uint32_t ip)
    {
        ASSERT_TRUE(hub->connect_cam(ip));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->socket_of(ip)->is_offline(); }, 10000));
    }

    // The emulator's log of one command kind, optionally for one camera.
    QList<QJsonObject> commands(const QString& cmd, const QString& camera = {}) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("cmd").toString() == cmd && (camera.isEmpty() || entry.value("camera").toString() == camera))
                found << entry;
        return found;
    }

    QJsonObject fault(const QString& camera, const QString& command, uint32_t address, const QString& action,
        int count, const QJsonObject& extra = {})
    {
        QJsonObject rule = extra;
        rule.insert("op", "fault");
        rule.insert("camera", camera);
        rule.insert("command", command);
        rule.insert("address", QStringLiteral("0x%1").arg(address, 0, 16));
        rule.insert("action", action);
        rule.insert("count", count);
        return emulator.control(rule);
    }

    uint32_t camera_register(const QString& camera, uint32_t address)
    {
        const QJsonObject reply = emulator.control(
            { { "op", "get_register" }, { "camera", camera }, { "address", QStringLiteral("0x%1").arg(address, 0, 16) } });
        return static_cast<uint32_t>(reply.value("value").toInteger());
    }

    // A write of reg the hub gave up: reported once as timed out, and nothing more comes of it (no
    // retry, no second report); the camera saw one WRITEREG since sent_before and kept its value.
    void expect_given_up_once(const QString& camera, uint32_t reg, qsizetype sent_before, const char* unreported)
    {
        ASSERT_TRUE(receiver->wait_timeouts(1, 10000)) << unreported;
        EXPECT_EQ(receiver->timeouts.front(), (Heard { COMM_CAM_A, reg, false }));
        QTest::qWait(300);
        EXPECT_EQ(receiver->timeouts.size(), 1u);
        EXPECT_TRUE(receiver->writes.empty());
        EXPECT_EQ(commands("WRITEREG", camera).size() - sent_before, 1);
        EXPECT_EQ(hub->take_write_status(COMM_CAM_A, reg), 0xFFFFFFFFu);
        EXPECT_EQ(camera_register(camera, reg), 0u);
    }

    std::unique_ptr<KX_comm> hub;
    std::unique_ptr<Receiver> receiver;
};

TEST_F(KxCommTest, FreshValueIsAnsweredFromTheCacheWithoutADatagram)
{
    connect_camera(COMM_CAM_A);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_reads(1));
    EXPECT_EQ(receiver->reads.front(), (Heard { COMM_CAM_A, 0xA004, true }));
    bool fresh = false;
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, &fresh), 41u);
    EXPECT_TRUE(fresh);

    // answered before the call returns, and the camera hears nothing
    QSignalSpy at_once(hub.get(), &KX_comm::read_reg_complete);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    EXPECT_EQ(at_once.count(), 1);
    ASSERT_TRUE(receiver->wait_reads(2));
    EXPECT_EQ(commands("READREG").size(), 1);

    // invalidated: asked again, and the camera's new value lands in the cache
    ASSERT_TRUE(emulator.control({ { "op", "set_register" }, { "camera", "10.77.0.11" }, { "address", "0xA004" },
                                    { "value", 77 } }).value("ok").toBool());
    hub->invalidate_cache(COMM_CAM_A, 0xA004);
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, &fresh), 0u);
    EXPECT_FALSE(fresh);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_reads(3));
    EXPECT_EQ(commands("READREG").size(), 2);
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, &fresh), 77u);
}

TEST_F(KxCommTest, ListReadAsksOnlyForStaleRegistersAndTheLast)
{
    connect_camera(COMM_CAM_A);
    const REG_ADDR_LIST group { 0xA004, 0xC014, 0xC018, 0xC058 };
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, group), 0);
    ASSERT_TRUE(receiver->wait_reads(4));
    EXPECT_EQ(log_addresses(commands("READREG").last()), group);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(receiver->reads[i].reg, group.at(static_cast<qsizetype>(i)));  // in list order
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xC058, nullptr), 44u);

    // one stale register: the fresh ones are answered at once, the command carries the stale one
    // and the list's last register
    hub->invalidate_cache(COMM_CAM_A, 0xC014);
    QSignalSpy at_once(hub.get(), &KX_comm::read_reg_complete);
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, group), 0);
    EXPECT_EQ(at_once.count(), 2);  // 0xA004 and 0xC018
    ASSERT_TRUE(receiver->wait_reads(8));
    EXPECT_EQ(log_addresses(commands("READREG").last()), (REG_ADDR_LIST { 0xC014, 0xC058 }));
    EXPECT_EQ(commands("READREG").size(), 2);

    // all fresh: nothing sent
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, group), 0);
    ASSERT_TRUE(receiver->wait_reads(12));
    EXPECT_EQ(commands("READREG").size(), 2);
}

TEST_F(KxCommTest, BroadcastFallbackKeepsEachCamerasValue)
{
    // neither camera connected: both go through the broadcast socket
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_B, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_reads(2));
    EXPECT_EQ(receiver->reads[0], (Heard { KX_comm::BROADCAST_KEY, 0xA004, true }));
    EXPECT_EQ(receiver->reads[1], (Heard { KX_comm::BROADCAST_KEY, 0xA004, true }));
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, nullptr), 41u);
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_B, 0xA004, nullptr), 51u);
    EXPECT_EQ(hub->read_reg_cache(KX_comm::BROADCAST_KEY, 0xA004, nullptr), 51u);  // the latest answer
    EXPECT_EQ(commands("READREG", "10.77.0.11").size(), 1);
    EXPECT_EQ(commands("READREG", "10.77.0.12").size(), 1);

    // queued writes to a camera without a socket go the same way, one after the other
    hub->start_write_reg(COMM_CAM_A, 0xE920, 4);
    hub->start_write_reg(COMM_CAM_A, 0xE924, 5);
    ASSERT_TRUE(receiver->wait_writes(2));
    EXPECT_EQ(receiver->writes[1], (Heard { KX_comm::BROADCAST_KEY, 0xE924, false }));
    EXPECT_EQ(camera_register("10.77.0.11", 0xE920), 4u);
    EXPECT_EQ(camera_register("10.77.0.11", 0xE924), 5u);
}

TEST_F(KxCommTest, BroadcastReadsNameTheCameraTheyWentTo)
{
    // Replies and failures of reads through the broadcast socket, in order, with their camera.
    std::vector<Heard> done;
    QObject context;
    QObject::connect(hub.get(), &KX_comm::broadcast_read_done, &context,
        [&done](uint32_t camera, uint32_t reg, bool answered) { done.push_back({ camera, reg, answered }); },
        Qt::QueuedConnection);
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC014, "drop", 1).value("ok").toBool());
    ASSERT_TRUE(fault("10.77.0.12", "READREG", 0xA004, "status", 1, { { "status", "0x8003" } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_EQ(hub->start_read_mem(COMM_CAM_B, 0xF000, 16), 0);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC014), 0);   // dropped: times out
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_B, 0xA004), 0);   // refused: fails
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_B, { 0xC014, 0xA004 }), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() >= 6; }, 10000));
    const std::vector<Heard> expected {
        { COMM_CAM_A, 0xA004, true }, { COMM_CAM_B, 0xF000, true }, { COMM_CAM_A, 0xC014, false }, { COMM_CAM_B, 0xA004, false },
        { COMM_CAM_B, 0xC014, true }, { COMM_CAM_B, 0xA004, true } };
    EXPECT_EQ(done, expected);
    // Each reply is also reported under the broadcast key, as before.
    EXPECT_EQ(receiver->reads.front(), (Heard { KX_comm::BROADCAST_KEY, 0xA004, true }));
    ASSERT_TRUE(receiver->wait_timeouts(2));
    EXPECT_EQ(receiver->timeouts[0], (Heard { KX_comm::BROADCAST_KEY, 0xC014, true }));

    // Reads of a connected camera go through its own socket: nothing for the broadcast signal.
    connect_camera(COMM_CAM_A);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC058), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->reads.back() == Heard { COMM_CAM_A, 0xC058, true }; }, 10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(done.size(), 6u);
}

TEST_F(KxCommTest, FailedReadsStoreNothingAndAreReportedLikeTimeOuts)
{
    connect_camera(COMM_CAM_A);
    // an error status: no value 0 in the cache, a failure report for the register
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xA004, "status", 1, { { "status", "0x8003" } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_timeouts(1));
    EXPECT_EQ(receiver->timeouts[0], (Heard { COMM_CAM_A, 0xA004, true }));
    EXPECT_TRUE(receiver->reads.empty());
    EXPECT_EQ(hub->read_reg_cache(KX_comm::BROADCAST_KEY, 0xA004, nullptr), 0u);
    bool fresh = true;
    hub->read_reg_cache(COMM_CAM_A, 0xA004, &fresh);
    EXPECT_FALSE(fresh);

    // a refused list read is reported by the list's last register
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xA004, "status", 1, { { "status", "0x8003" } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, { 0xA004, 0xC058 }), 0);
    ASSERT_TRUE(receiver->wait_timeouts(2));
    EXPECT_EQ(receiver->timeouts[1], (Heard { COMM_CAM_A, 0xC058, true }));

    // a list read that times out, likewise; the next command goes out at once
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC014, "drop", 1).value("ok").toBool());
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, { 0xC014, 0xC018 }), 0);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_timeouts(3));
    EXPECT_EQ(receiver->timeouts[2], (Heard { COMM_CAM_A, 0xC018, true }));
    ASSERT_TRUE(receiver->wait_reads(1));
    EXPECT_EQ(receiver->reads.back(), (Heard { COMM_CAM_A, 0xA004, true }));
    EXPECT_TRUE(receiver->reads.size() == 1);
}

// Every read that goes out ends once with the request id its starter was given, answered or not,
// in the order sent: two reads of one register in a row are told apart. A read the cache answers
// has no id and no such end.
TEST_F(KxCommTest, EachSentReadEndsOnceWithItsRequestId)
{
    connect_camera(COMM_CAM_A);
    connect_camera(COMM_CAM_B);
    QSignalSpy done(hub.get(), &KX_comm::read_request_done);
    std::optional<uint16_t> first, cached, late, behind, refused, lost, block;
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004, &first), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, 5000));
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004, &cached), 0);
    EXPECT_FALSE(cached.has_value());

    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC014, "delay", 1, { { "delay_ms", 150 } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC014, &late), 0);
    hub->invalidate_cache(COMM_CAM_A, 0xC014);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC014, &behind), 0);
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC018, "status", 1, { { "status", "0x8003" } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC018, &refused), 0);
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC058, "drop", 1).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC058, &lost), 0);
    ASSERT_EQ(hub->start_read_mem(COMM_CAM_B, 0xF000, 64, &block), 0);
    for (const auto* id : { &first, &late, &behind, &refused, &lost, &block })
        ASSERT_TRUE(id->has_value());
    EXPECT_NE(*late, *behind);

    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 6; }, 10000)) << done.count() << " ended";
    QTest::qWait(300);
    using End = std::tuple<uint32_t, uint32_t, uint16_t, bool>;
    std::vector<End> ends;
    for (const QList<QVariant>& a : done)
        ends.emplace_back(a.at(0).toUInt(), a.at(1).toUInt(), static_cast<uint16_t>(a.at(2).toUInt()), a.at(3).toBool());
    // camera B's block ends between camera A's reads; each camera's reads end in the order sent
    const auto block_end = std::find(ends.begin(), ends.end(), End { COMM_CAM_B, 0xF000, *block, true });
    ASSERT_NE(block_end, ends.end());
    ends.erase(block_end);
    const std::vector<End> expected { { COMM_CAM_A, 0xA004, *first, true }, { COMM_CAM_A, 0xC014, *late, true },
        { COMM_CAM_A, 0xC014, *behind, true }, { COMM_CAM_A, 0xC018, *refused, false }, { COMM_CAM_A, 0xC058, *lost, false } };
    EXPECT_EQ(ends, expected);
}

// A write started with a request id ends once with that id and the camera's status: taken, refused
// as the lock is busy and taken on the retry (which keeps the id), refused for good, unanswered, and
// a memory write. A write started without an id ends without one.
TEST_F(KxCommTest, EachWriteWithARequestIdEndsOnceWithItsStatus)
{
    connect_camera(COMM_CAM_A);
    connect_camera(COMM_CAM_B);
    QSignalSpy done(hub.get(), &KX_comm::write_request_done);
    std::optional<uint16_t> taken, retried, busy, lost, block;
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xA000, "status", 1, { { "status", "0x8006" } }).value("ok").toBool());
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xE924, "status", 1, { { "status", "0x8007" } }).value("ok").toBool());
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xC058, "drop", 1).value("ok").toBool());
    hub->start_write_reg(COMM_CAM_A, 0xE920, 1, &taken);
    hub->start_write_reg(COMM_CAM_A, 0xA000, 2, &retried);
    hub->start_write_reg(COMM_CAM_A, 0xE924, 3, &busy);
    hub->start_write_reg(COMM_CAM_A, 0xE924, 4);
    hub->start_write_reg(COMM_CAM_A, 0xC058, 5, &lost);
    ASSERT_EQ(hub->start_write_mem(COMM_CAM_B, 0xF000, QByteArray("new"), &block), 0);
    for (const auto* id : { &taken, &retried, &busy, &lost, &block })
        ASSERT_TRUE(id->has_value());

    using End = std::tuple<uint32_t, uint32_t, uint16_t, uint32_t>;
    const auto ends = [&] {
        std::vector<End> seen;
        for (const QList<QVariant>& a : done)
            seen.emplace_back(a.at(0).toUInt(), a.at(1).toUInt(), static_cast<uint16_t>(a.at(2).toUInt()), a.at(3).toUInt());
        return seen;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.count() >= 5; }, 10000)) << done.count() << " ended";
    QTest::qWait(300);
    std::vector<End> seen = ends();
    // camera B's write ends between camera A's; each camera's writes end in the order started
    const auto block_end = std::find(seen.begin(), seen.end(), End { COMM_CAM_B, 0xF000, *block, 0x8006 });
    EXPECT_NE(block_end, seen.end()) << "the memory write did not end with the camera's refusal";
    if (block_end != seen.end())
        seen.erase(block_end);
    const std::vector<End> expected { { COMM_CAM_A, 0xE920, *taken, 0 }, { COMM_CAM_A, 0xA000, *retried, 0 },
        { COMM_CAM_A, 0xE924, *busy, 0x8007 }, { COMM_CAM_A, 0xC058, *lost, KxWriteQueue::no_status } };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(camera_register("10.77.0.11", 0xA000), 2u) << "taken on the retry";
    EXPECT_EQ(camera_register("10.77.0.11", 0xE924), 4u);
}

TEST_F(KxCommTest, DiscoveryAnswersLeaveTheCommandInFlightAlone)
{
    // time-outs long enough for the late answer below on a loaded machine
    receiver.reset();
    hub = std::make_unique<KX_comm>(0, 0, 0.5);
    receiver = std::make_unique<Receiver>(*hub);
    // a read through the broadcast socket whose answer comes late, then a discovery on that socket
    ASSERT_TRUE(fault("10.77.0.12", "READREG", 0xA004, "delay", 1, { { "delay_ms", 200 } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_B, 0xA004), 0);
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("cmd").toString() == "READREG"; }));
    ASSERT_EQ(hub->find_cameras(PROGRAM_HOST, 0), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 2; }, 10000));
    ASSERT_TRUE(receiver->wait_reads(1));
    EXPECT_EQ(receiver->reads[0], (Heard { KX_comm::BROADCAST_KEY, 0xA004, true }));
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_B, 0xA004, nullptr), 51u);
    EXPECT_TRUE(receiver->timeouts.empty());

    const auto first = hub->takeFirst();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pkt_delay, static_cast<uint32_t>(hub->pkt_delay));
    EXPECT_TRUE(hub->takeFirst());
    EXPECT_FALSE(hub->takeFirst());
}

// Force-IP through the hub: the camera's acknowledge completes it once (a second copy of it does
// not), the camera answers at its new address, and a force-IP nobody answers completes nothing.
TEST_F(KxCommTest, ForceIpCompletesOnceOnItsOwnAcknowledge)
{
    constexpr uint32_t SPARE_HOST = 0x0A4D000D; // 10.77.0.13: on sv-cam, no camera
    QSignalSpy complete(hub.get(), &KX_comm::force_ip_complete);
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.12" }, { "command", "FORCEIP" },
                                     { "action", "duplicate" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    const uint8_t mac[6] = { 0x02, 0x53, 0x56, 0x00, 0x00, 0x0C }; // camera B's default MAC
    ASSERT_EQ(hub->start_force_ip(mac, key(SPARE_HOST), key(0xFFFFFF00), key(PROGRAM_HOST)), 0);
    ASSERT_TRUE(complete.wait(10000));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("ack_copies").toInt() == 2; }));
    QTest::qWait(100); // the copy's arrival
    ASSERT_EQ(complete.count(), 1);
    EXPECT_EQ(complete.at(0).at(0).value<uint32_t>(), KX_comm::BROADCAST_KEY);

    ASSERT_EQ(hub->find_cameras(PROGRAM_HOST, 0), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub->camera_count() >= 2; }, 10000));
    QList<uint32_t> found;
    while (const auto info = hub->takeFirst())
        found << info->ip_addr;
    EXPECT_TRUE(found.contains(key(SPARE_HOST)));
    EXPECT_FALSE(found.contains(COMM_CAM_B));

    const uint8_t unknown_mac[6] = { 0x02, 0, 0, 0, 0, 0x99 };
    ASSERT_EQ(hub->start_force_ip(unknown_mac, key(SPARE_HOST), key(0xFFFFFF00), key(PROGRAM_HOST)), 0);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("ack").toString() == "no camera with this MAC"; }));
    QTest::qWait(100);
    EXPECT_EQ(complete.count(), 1);
}

TEST_F(KxCommTest, MemoryBlocksAreReadAndWrittenWithTheirOwnStatus)
{
    connect_camera(COMM_CAM_B);
    ASSERT_EQ(hub->start_read_mem(COMM_CAM_B, 0xF000, 17), 0);
    ASSERT_TRUE(receiver->wait_reads(1));
    EXPECT_EQ(receiver->reads[0], (Heard { COMM_CAM_B, 0xF000, true }));
    auto block = hub->read_mem_cache(COMM_CAM_B, 0xF000, nullptr);
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, QByteArray("block of camera b"));

    // a busy camera: a block of one space, still completed
    hub->invalidate_cache(COMM_CAM_B, 0xF000);
    ASSERT_TRUE(fault("10.77.0.12", "READMEM", 0xF000, "status", 1, { { "status", "0x8007" } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_mem(COMM_CAM_B, 0xF000, 17), 0);
    ASSERT_TRUE(receiver->wait_reads(2));
    block = hub->read_mem_cache(COMM_CAM_B, 0xF000, nullptr);
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, QByteArray(" "));

    // a memory write reports its status under its address (refused: this host holds no lock) and
    // is not retried
    ASSERT_EQ(hub->start_write_mem(COMM_CAM_B, 0xF000, QByteArray("new")), 0);
    ASSERT_TRUE(receiver->wait_writes(1));
    EXPECT_EQ(receiver->writes[0], (Heard { COMM_CAM_B, 0xF000, false }));
    EXPECT_EQ(hub->take_write_status(COMM_CAM_B, 0xF000), 0x8006u);
    EXPECT_EQ(hub->take_write_status(COMM_CAM_B, 0xF000), 0xFFFFFFFFu);
    QTest::qWait(100);
    EXPECT_EQ(commands("WRITEMEM").size(), 1);
}

TEST_F(KxCommTest, QueuedWritesKeepTheirOrderAroundARead)
{
    // time-outs long enough for the late acknowledge below
    receiver.reset();
    hub = std::make_unique<KX_comm>(0, 0, 0.5);
    receiver = std::make_unique<Receiver>(*hub);
    connect_camera(COMM_CAM_A);
    // W1's acknowledge comes late, so the read R is started while W1 is in flight
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xE920, "delay", 1, { { "delay_ms", 600 } }).value("ok").toBool());
    EXPECT_EQ(hub->start_write_reg(COMM_CAM_A, 0xE920, 1), 0);
    EXPECT_EQ(hub->start_write_reg(COMM_CAM_A, 0xE924, 2), 0);
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("cmd").toString() == "WRITEREG"; }));
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_writes(2));
    ASSERT_TRUE(receiver->wait_reads(1));

    QStringList seen;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
        const QList<uint32_t> addresses = log_addresses(entry);
        seen << entry.value("cmd").toString() + ":" + QString::number(addresses.size() == 3 ? addresses[1] : addresses.value(0), 16);
    }
    EXPECT_EQ(seen, (QStringList { "WRITEREG:e920", "READREG:a004", "WRITEREG:e924" }));
    EXPECT_EQ(receiver->writes[0], (Heard { COMM_CAM_A, 0xE920, false }));
    EXPECT_EQ(receiver->writes[1], (Heard { COMM_CAM_A, 0xE924, false }));
    EXPECT_EQ(camera_register("10.77.0.11", 0xE924), 2u);
}

TEST_F(KxCommTest, BracketDecisionFollowsTheCachedLock)
{
    connect_camera(COMM_CAM_A);
    struct Row {
        uint32_t ccp;
        uint32_t lock;
        uint32_t reg;
        bool bracketed;
    };
    const Row rows[] = {
        { 0, 0, 0xE920, true },   // lock not held
        { 0, 0, 0xE924, false },  // a stream register: never
        { 2, 2, 0xE920, false },  // lock held
        { 2, 0, 0xE920, true },   // control without the maker's lock
        { 3, 0, 0xE920, true },
        { 2, 2, 0xD314, false },
        { 0, 0, 0x0A00, false },  // the lock register itself
    };
    std::size_t done = 0;
    for (const Row& row : rows) {
        hub->update_lock(COMM_CAM_A, 0x0A00, row.ccp);
        hub->update_lock(COMM_CAM_A, 0xC58C, row.lock);
        EXPECT_EQ(hub->we_own_lock(COMM_CAM_A), row.ccp == 2 && row.lock == 2);
        hub->start_write_reg(COMM_CAM_A, row.reg, 0);
        ASSERT_TRUE(receiver->wait_writes(++done));
        const QList<uint32_t> addresses = log_addresses(commands("WRITEREG").last());
        const bool bracketed = addresses.size() == 3 && addresses.first() == 0xC58C && addresses.last() == 0xC58C;
        EXPECT_EQ(bracketed, row.bracketed) << std::hex << row.reg << " ccp " << row.ccp << " lock " << row.lock;
        hub->take_write_status(COMM_CAM_A, row.reg);
    }
    // a write of 0x0A00 changes the cached lock before the camera has taken it
    hub->update_lock(COMM_CAM_A, 0xC58C, 2);
    hub->start_write_reg(COMM_CAM_A, 0x0A00, 2);
    EXPECT_FALSE(hub->we_own_lock(COMM_CAM_A));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub->we_own_lock(COMM_CAM_A); }, 10000));
}

TEST_F(KxCommTest, RefusedWriteIsRetriedFourTimesThenReportsAccessDenied)
{
    connect_camera(COMM_CAM_A);
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xA000, "status", 5, { { "status", "0x8006" } }).value("ok").toBool());
    hub->start_write_reg(COMM_CAM_A, 0xA000, 9);
    hub->start_write_reg(COMM_CAM_A, 0xE920, 3);  // waits until the refused write is done with
    ASSERT_TRUE(receiver->wait_writes(2, 10000));
    EXPECT_EQ(receiver->writes[0], (Heard { COMM_CAM_A, 0xA000, false }));
    EXPECT_EQ(receiver->writes[1], (Heard { COMM_CAM_A, 0xE920, false }));

    const QList<QJsonObject> sent = commands("WRITEREG");
    ASSERT_EQ(sent.size(), 6);
    for (int i = 0; i < 5; ++i) {
        const QList<uint32_t> addresses = log_addresses(sent[i]);
        EXPECT_TRUE(addresses.contains(0xA000u)) << i;
        if (i > 0) {  // each retry waits for its 50 ms after the refusal
            EXPECT_GE(sent[i].value("t_ms").toDouble() - sent[i - 1].value("t_ms").toDouble(), 45.0) << i;
        }
    }
    EXPECT_TRUE(log_addresses(sent[5]).contains(0xE920u));

    EXPECT_EQ(hub->take_write_status(COMM_CAM_A, 0xA000), 0x8006u);
    EXPECT_EQ(hub->take_write_status(COMM_CAM_A, 0xA000), 0xFFFFFFFFu);
    EXPECT_EQ(hub->take_write_status(COMM_CAM_A, 0xE920), 0u);
    EXPECT_EQ(KX_comm::gev_status_to_string(0x8006), "GEV_STATUS_ACCESS_DENIED");
    EXPECT_EQ(camera_register("10.77.0.11", 0xA000), 5u);  // never taken
}

TEST_F(KxCommTest, TwoCamerasRefusingAtOnceEachGetTheirWriteThrough)
{
    // Six acknowledges in turn: with 300 ms time-outs one answered late on a loaded machine ends
    // its write as timed out (msg_timeout, no write_reg_complete), which is not what this case is
    // about; the time-outs are made long enough for that.
    receiver.reset();
    hub = std::make_unique<KX_comm>(0, 0, 0.5);
    receiver = std::make_unique<Receiver>(*hub);
    connect_camera(COMM_CAM_A);
    connect_camera(COMM_CAM_B);
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xA000, "status", 2, { { "status", "0x8006" } }).value("ok").toBool());
    ASSERT_TRUE(fault("10.77.0.12", "WRITEREG", 0xA000, "status", 2, { { "status", "0x8006" } }).value("ok").toBool());
    hub->start_write_reg(COMM_CAM_A, 0xA000, 100);
    hub->start_write_reg(COMM_CAM_B, 0xA000, 200);
    // each write ends once: written, or given up as timed out
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver->writes.size() + receiver->timeouts.size() >= 2; }, 10000));
    EXPECT_TRUE(receiver->timeouts.empty()) << receiver->timeouts.size() << " write(s) timed out";
    ASSERT_EQ(receiver->writes.size(), 2u);
    EXPECT_EQ(hub->take_write_status(COMM_CAM_A, 0xA000), 0u);
    EXPECT_EQ(hub->take_write_status(COMM_CAM_B, 0xA000), 0u);
    EXPECT_EQ(camera_register("10.77.0.11", 0xA000), 100u);
    EXPECT_EQ(camera_register("10.77.0.12", 0xA000), 200u);
    EXPECT_EQ(commands("WRITEREG", "10.77.0.11").size(), 3);
    EXPECT_EQ(commands("WRITEREG", "10.77.0.12").size(), 3);
}

// A write started while the camera's write in progress is still on its way (the queue is empty)
// follows it into the socket, and ends between the camera's refusal of the first and its retry
// (the refusal is answered late, within the 300 ms time-out): the retry still goes out, the camera
// takes it, and the refused write's writer hears that it was written.
TEST_F(KxCommTest, AWriteEndingBetweenARefusalAndItsRetryLeavesTheRetryWaiting)
{
    connect_camera(COMM_CAM_A);
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xA000, "status", 1, { { "status", "0x8006" } }).value("ok").toBool());
    ASSERT_TRUE(fault("10.77.0.11", "WRITEREG", 0xA000, "delay", 1, { { "delay_ms", 100 } }).value("ok").toBool());
    QSignalSpy done(hub.get(), &KX_comm::write_request_done);
    std::optional<uint16_t> refused, later;
    hub->start_write_reg(COMM_CAM_A, 0xA000, 9, &refused);
    ZCPSocket* socket = hub->socket_of(COMM_CAM_A);
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket->pending_write_reg == 0xA000u; }, 5000));
    hub->start_write_reg(COMM_CAM_A, 0xE920, 3, &later);
    const auto ended = [&](uint16_t id) -> std::optional<uint32_t> {
        for (const QList<QVariant>& a : done)
            if (a.at(0).toUInt() == COMM_CAM_A && static_cast<uint16_t>(a.at(2).toUInt()) == id)
                return a.at(3).toUInt();
        return std::nullopt;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended(*refused) && ended(*later); }, 10000))
        << "refused write ended: " << ended(*refused).has_value() << ", later write ended: " << ended(*later).has_value();
    EXPECT_EQ(*ended(*refused), 0u);
    EXPECT_EQ(*ended(*later), 0u);
    EXPECT_EQ(camera_register("10.77.0.11", 0xA000), 9u) << "taken on the retry";
    EXPECT_EQ(camera_register("10.77.0.11", 0xE920), 3u);
}

// The camera list marks a camera offline (or back online) while a refused write waits for its
// retry: the retry is given up, and its writer (the stream waiting for its packet delay, a panel)
// must hear that its write is over, as of a write that got no answer, or it waits for good.
TEST_F(KxCommTest, RefusedWriteGivenUpAsTheCameraChangesStateIsReportedLikeATimeOut)
{
    connect_camera(COMM_CAM_A);
    ZCPSocket* socket = hub->socket_of(COMM_CAM_A);
    // Back online first: the camera still answers afterwards; going offline last.
    const struct {
        uint32_t reg;
        bool offline;
    } cases[] = { { 0xE924, false }, { 0xE920, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline ? "going offline" : "back online");
        const QString camera = QStringLiteral("10.77.0.11");
        ASSERT_TRUE(fault(camera, "WRITEREG", c.reg, "status", 1, { { "status", "0x8006" } }).value("ok").toBool());
        const auto sent_before = commands("WRITEREG", camera).size();
        receiver->timeouts.clear();
        // The state changes right after the hub has handled the refusal, before its retry is due.
        bool changed = false;
        const QMetaObject::Connection watch = QObject::connect(socket, &ZCPSocket::msg_received, hub.get(), [&] {
            if (!changed) {
                changed = true;
                hub->set_offline(COMM_CAM_A, c.offline);
            }
        });
        hub->start_write_reg(COMM_CAM_A, c.reg, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return changed; }, 10000));
        QObject::disconnect(watch);
        expect_given_up_once(camera, c.reg, sent_before, "the given-up write was never reported");
    }
}

// A refused write whose retry cannot go out is over: its writer hears of it as of a write that got
// no answer, under the camera's key it wrote by. The route to the camera is lost (the send fails),
// or the camera was disconnected meanwhile: then the retry must not go out through the broadcast
// socket, whose answer the writer, following the camera's key, would never hear of.
TEST_F(KxCommTest, RetryThatCannotBeSentIsReportedLikeATimeOut)
{
    const QString camera = QStringLiteral("10.77.0.11");
    // (the test network is this program's own namespace: the route goes with it)
    bool route_lost = false;
    const auto route = [&](const char* change) {
        return QProcess::execute("ip", { "route", change, "unreachable", camera + "/32" }) == 0;
    };
    const auto restore_route = qScopeGuard([&] {
        if (route_lost)
            route("del");
    });
    const struct {
        const char* name;
        uint32_t reg;
        bool disconnect;
    } cases[] = { { "send fails", 0xE920, false }, { "camera disconnected", 0xE924, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connect_camera(COMM_CAM_A);
        ZCPSocket* socket = hub->socket_of(COMM_CAM_A);
        ASSERT_TRUE(fault(camera, "WRITEREG", c.reg, "status", 1, { { "status", "0x8006" } }).value("ok").toBool());
        const auto sent_before = commands("WRITEREG", camera).size();
        receiver->timeouts.clear();
        receiver->writes.clear();
        // Right after the hub has handled the refusal, before its retry is due.
        bool broken = false;
        const QMetaObject::Connection watch = QObject::connect(socket, &ZCPSocket::msg_received, hub.get(), [&] {
            if (broken)
                return;
            broken = true;
            if (c.disconnect) {
                hub->disconnect_cam(COMM_CAM_A);
            } else {
                route_lost = route("add");
                EXPECT_TRUE(route_lost) << "the route to the camera could not be taken away";
            }
        });
        hub->start_write_reg(COMM_CAM_A, c.reg, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return broken; }, 10000));
        QObject::disconnect(watch);
        expect_given_up_once(camera, c.reg, sent_before, "the retry that could not go was never reported");
        hub->disconnect_cam(COMM_CAM_A);
        if (route_lost) {
            EXPECT_TRUE(route("del"));
            route_lost = false;
        }
    }
}

// The camera list marks a camera offline while a command waits for its answer and more wait behind
// it: none of them is sent any more, and each requester hears that its request is over (a register
// group waiting for a read stays pending otherwise, and the window never reads that group again).
TEST_F(KxCommTest, RequestsQueuedForACameraThatWentOfflineAreEachReportedAsTimedOut)
{
    connect_camera(COMM_CAM_A);
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xC014, "drop", 1).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xC014), 0);
    hub->start_write_reg(COMM_CAM_A, 0xE920, 5);
    hub->process_write_group(COMM_CAM_A);  // handed to the socket now, behind the read
    ASSERT_EQ(hub->start_read_multireg(COMM_CAM_A, { 0xA004, 0xC018 }), 0);
    hub->set_offline(COMM_CAM_A, true);

    ASSERT_TRUE(receiver->wait_timeouts(3, 10000)) << receiver->timeouts.size() << " reported";
    const std::vector<Heard> expected { { COMM_CAM_A, 0xC014, true }, { COMM_CAM_A, 0xE920, false }, { COMM_CAM_A, 0xC018, true } };
    EXPECT_EQ(receiver->timeouts, expected);
    QTest::qWait(300);
    EXPECT_EQ(receiver->timeouts.size(), 3u);
    EXPECT_TRUE(receiver->reads.empty());
    EXPECT_TRUE(receiver->writes.empty());
    EXPECT_EQ(commands("READREG").size(), 1);
    EXPECT_EQ(commands("WRITEREG").size(), 0);
}

TEST_F(KxCommTest, LockLostEventClearsTheLock)
{
    ASSERT_NO_FATAL_FAILURE(connect_with_events(COMM_CAM_A));

    hub->start_write_reg(COMM_CAM_A, 0x0A00, 2);
    hub->start_write_reg(COMM_CAM_A, 0xC58C, 2);
    hub->start_write_reg(COMM_CAM_A, 0x0938, 150);  // a short heartbeat, then silence
    ASSERT_TRUE(receiver->wait_writes(3));
    EXPECT_TRUE(hub->we_own_lock(COMM_CAM_A));
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("kind").toString() == "lock_lost"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->we_own_lock(COMM_CAM_A); }, 10000));
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0x0A00, nullptr), 0u);
}

TEST_F(KxCommTest, AnswerOfAReadSentBeforeAnEventDoesNotReplaceTheEventsValue)
{
    // time-outs long enough for the late answer below on a loaded machine
    receiver.reset();
    hub = std::make_unique<KX_comm>(0, 0, 0.5);
    receiver = std::make_unique<Receiver>(*hub);
    ASSERT_NO_FATAL_FAILURE(connect_with_events(COMM_CAM_A));

    // The camera answers a read with its old value, and the answer reaches the hub only after the
    // camera's event of the new value (the event comes through another socket).
    ASSERT_TRUE(fault("10.77.0.11", "READREG", 0xA004, "delay", 1, { { "delay_ms", 1000 } }).value("ok").toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("ack").toString() == "delayed"; }, 10000));
    ASSERT_TRUE(emulator.control({ { "op", "set_register" }, { "camera", "10.77.0.11" }, { "address", "0xA004" },
                                    { "value", 99 } }).value("ok").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub->read_reg_cache(COMM_CAM_A, 0xA004, nullptr) == 99u; }, 10000));
    ASSERT_TRUE(receiver->wait_reads(1));
    EXPECT_EQ(receiver->reads.front(), (Heard { COMM_CAM_A, 0xA004, true }));  // the reader still hears its answer
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, nullptr), 99u);

    // A read sent after the event stores what the camera answers.
    hub->invalidate_cache(COMM_CAM_A, 0xA004);
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "READREG" },
                                    { "address", "0xA004" }, { "action", "stale" }, { "value", 41 } })
                    .value("ok")
                    .toBool());
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_TRUE(receiver->wait_reads(2));
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, nullptr), 41u);

    // A reader drops the event's value (to read the register afresh) before the older answer comes:
    // the answer brings the event's value back, not an empty entry that reads as 0.
    hub->invalidate_cache(COMM_CAM_A, 0xA004);
    ASSERT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), 0);
    ASSERT_EQ(hub->socket_of(COMM_CAM_A)->pending_read_reg, 0xA004) << "the read is on its way";
    hub->handle_unsol_msg(COMM_CAM_A, 0xA004, 77);
    hub->invalidate_cache(COMM_CAM_A, 0xA004);
    ASSERT_TRUE(receiver->wait_reads(3));
    EXPECT_TRUE(hub->reg_cache_holds(COMM_CAM_A, 0xA004));
    EXPECT_EQ(hub->read_reg_cache(COMM_CAM_A, 0xA004, nullptr), 77u);
}

TEST_F(KxCommTest, GoingOfflineHandsQueuedWritesOverFirstAndClosingSilencesTheHub)
{
    connect_camera(COMM_CAM_A);
    QSignalSpy changing(hub.get(), &KX_comm::camera_offline_status_changing);
    hub->start_write_reg(COMM_CAM_A, 0xE920, 7);
    hub->start_write_reg(COMM_CAM_A, 0xE924, 8);
    hub->set_offline(COMM_CAM_A, true);
    ASSERT_EQ(changing.count(), 1);
    EXPECT_TRUE(hub->socket_of(COMM_CAM_A)->is_offline());
    EXPECT_EQ(hub->start_read_reg(COMM_CAM_A, 0xE920), KX_comm::RESULT_OFFLINE);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register("10.77.0.11", 0xE924) == 8; }, 10000));
    EXPECT_EQ(camera_register("10.77.0.11", 0xE920), 7u);

    // the broadcast key never goes offline, nor connects
    hub->set_offline(KX_comm::BROADCAST_KEY, true);
    EXPECT_FALSE(hub->socket_of(KX_comm::BROADCAST_KEY)->is_offline());
    EXPECT_FALSE(hub->connect_cam(KX_comm::BROADCAST_KEY));

    hub->disconnect_cam(COMM_CAM_A);
    EXPECT_EQ(hub->socket_of(COMM_CAM_A), nullptr);
    EXPECT_EQ(hub->start_read_reg(KX_comm::BROADCAST_KEY, 0xA004), 0);
    hub->close_sockets(nullptr);
    EXPECT_EQ(hub->start_read_reg(COMM_CAM_A, 0xA004), KX_comm::RESULT_NO_SOCKET);
    QTest::qWait(100);
    EXPECT_TRUE(receiver->reads.empty());
}

}  // namespace

namespace {

// A camera that answers READREG with whatever the test prepared: bound on the program's own
// address of the test network, so that its answers come from the address the command went to.
class ScriptedCamera : public QObject {
public:
    ScriptedCamera()
    {
        bound = socket.bind(QHostAddress(PROGRAM_HOST), ZCP::CAMERA_PORT);
        connect(&socket, &QUdpSocket::readyRead, this, [this] { answer(); });
    }

    // The next answers: status and the values to carry.
    struct Reply {
        uint16_t status = 0;
        QList<uint32_t> values;
    };
    QList<Reply> replies;
    bool bound = false;

private:
    void answer()
    {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram request = socket.receiveDatagram();
            if (replies.isEmpty() || request.data().size() < 8)
                continue;
            const Reply reply = replies.takeFirst();
            QByteArray ack(8, '\0');
            qToBigEndian<uint16_t>(reply.status, ack.data());
            qToBigEndian<uint16_t>(ZCP::ACK_READREG, ack.data() + 2);
            qToBigEndian<uint16_t>(static_cast<uint16_t>(reply.values.size() * 4), ack.data() + 4);
            ack.replace(6, 2, request.data().mid(6, 2));  // the request id
            for (const uint32_t value : reply.values) {
                char bytes[4];
                qToBigEndian<uint32_t>(value, bytes);
                ack.append(bytes, 4);
            }
            socket.writeDatagram(ack, request.senderAddress(), static_cast<quint16>(request.senderPort()));
        }
    }

    QUdpSocket socket;
};

TEST(KxCommWireTest, MalformedReadAnswersFailTheReadAndStoreNothing)
{
    QStandardPaths::setTestModeEnabled(true);
    ScriptedCamera camera;
    ASSERT_TRUE(camera.bound);
    // one value short, one value too many, an error status without value, then a good answer
    camera.replies = { { 0, { 1, 2 } }, { 0, { 1, 2, 3, 4 } }, { 0x8003, {} }, { 0, { 9 } } };

    KX_comm hub(0, 0, kTimeoutScale);
    Receiver receiver(hub);
    // a list answered with another number of values: the camera answered, so it is no time-out
    std::vector<std::tuple<uint32_t, uint32_t, int, int>> incomplete;
    QObject::connect(&hub, &KX_comm::read_incomplete, &receiver,
        [&](uint32_t ip, uint32_t reg, int registers, int values) {
            incomplete.emplace_back(ip, reg, registers, values);
        },
        Qt::QueuedConnection);
    const uint32_t ip = key(PROGRAM_HOST);
    ASSERT_TRUE(hub.connect_cam(ip));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.socket_of(ip)->is_offline(); }, 10000));

    ASSERT_EQ(hub.start_read_multireg(ip, { 0xA000, 0xA004, 0xA008 }), 0);
    ASSERT_EQ(hub.start_read_multireg(ip, { 0xB000, 0xB004, 0xB008 }), 0);
    ASSERT_EQ(hub.start_read_reg(ip, 0xA00C), 0);
    ASSERT_EQ(hub.start_read_reg(ip, 0xA010), 0);
    ASSERT_TRUE(receiver.wait_timeouts(1, 10000));
    // reported at once (well before a time-out), each by its list's last register
    ASSERT_EQ(incomplete.size(), 2u);
    EXPECT_EQ(incomplete[0], std::make_tuple(ip, 0xA008u, 3, 2));
    EXPECT_EQ(incomplete[1], std::make_tuple(ip, 0xB008u, 3, 4));
    EXPECT_EQ(receiver.timeouts[0], (Heard { ip, 0xA00C, true }));
    ASSERT_TRUE(receiver.wait_reads(1));
    EXPECT_EQ(receiver.reads[0], (Heard { ip, 0xA010, true }));
    EXPECT_EQ(hub.read_reg_cache(ip, 0xA010, nullptr), 9u);
    for (const uint32_t reg : { 0xA000u, 0xA008u, 0xB000u, 0xA00Cu }) {
        bool fresh = true;
        hub.read_reg_cache(ip, reg, &fresh);
        EXPECT_FALSE(fresh) << std::hex << reg;
    }
    EXPECT_EQ(receiver.timeouts.size(), 1u);
    EXPECT_EQ(incomplete.size(), 2u);
}

}  // namespace

namespace {

class FakeShell final : public LinkHost {
public:
    FakeShell() { install(this); }
    ~FakeShell() override { install(nullptr); }
    bool is_local_mode() const override { return false; }
    bool has_active_camera() const override { return true; }
    CameraWindowState camera_window_state(uint32_t) const override { return state; }
    void set_camera_window_offline(uint32_t ip_addr) override { taken_offline.push_back(ip_addr); }
    CameraWindowState state = CameraWindowState::None;
    std::vector<uint32_t> taken_offline;
};

TEST(KxCommShellTest, StreamErrorTakesTheCameraWindowOfflineOnlyWhenItIsOnline)
{
    QStandardPaths::setTestModeEnabled(true);
    FakeShell shell;
    KX_comm hub(0, 0, kTimeoutScale);
    QSignalSpy streaming(&hub, &KX_comm::streaming_error);
    QSignalSpy control(&hub, &KX_comm::error);
    const uint32_t ip = key(CAM_A_HOST);

    using State = LinkHost::CameraWindowState;
    for (const State state : { State::None, State::Offline }) {
        shell.state = state;
        hub.error_received(false, ip);
        hub.error_received(true, ip);
    }
    EXPECT_TRUE(shell.taken_offline.empty());
    EXPECT_EQ(streaming.count() + control.count(), 0);

    shell.state = State::Online;
    hub.error_received(false, ip);
    EXPECT_EQ(shell.taken_offline, std::vector<uint32_t> { ip });
    EXPECT_EQ(streaming.count(), 1);
    hub.error_received(true, ip);
    ASSERT_EQ(control.count(), 1);
    EXPECT_EQ(control.at(0).at(0).value<uint32_t>(), ip);
}

class EventTarget : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            ++received;
            return true;
        }
        return QObject::event(event);
    }
    int received = 0;
};

TEST(KxCommShellTest, StreamQueueRunsOneTargetAtATime)
{
    QStandardPaths::setTestModeEnabled(true);
    KX_comm hub(0, 0, kTimeoutScale);
    EventTarget first;
    EventTarget second;
    EventTarget third;
    hub.stream_queue(&first, new QEvent(QEvent::User));
    hub.stream_queue(&second, new QEvent(QEvent::User));
    hub.stream_queue(&second, new QEvent(QEvent::User));  // a duplicate: discarded
    hub.stream_queue(&third, new QEvent(QEvent::User));
    EXPECT_EQ(hub.stream_queue_length(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(first.received, 1);
    EXPECT_EQ(second.received, 0);

    hub.stream_dequeue(&third);  // waiting: nothing posted
    QCoreApplication::processEvents();
    EXPECT_EQ(second.received, 0);
    hub.stream_dequeue(&first);  // the head: the next one runs
    QCoreApplication::processEvents();
    EXPECT_EQ(second.received, 1);
    EXPECT_EQ(hub.stream_queue_length(), 1);
    hub.stream_dequeue(&second);
    EXPECT_EQ(hub.stream_queue_length(), 0);
}

}  // namespace
