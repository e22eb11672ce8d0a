// The camera window's register front end against the camera emulator: register groups read and
// completed, duplicates and conflicts, read time-outs dropping groups, replies of other cameras,
// following a replaced hub, and going offline.
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraWindowFixture.h"
#include "KX_comm.h"
#include "ScriptedAsker.h"
#include "ZCPSocket.h"
#include "ZcpCodec.h"
#include "kxSensor.h"

#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

using namespace KX_COMM;
using namespace camera_window_test;

namespace {

// One emulated camera whose four preset registers hold different values, so a cached value tells
// which register it came from: 0xC014 must read back as 42, not 41 or 44.
QJsonObject camera()
{
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "newer", "model": "Pyrel AX-8",
             "registers": {"0xA004": 41, "0xC014": 42, "0xC018": 43, "0xC058": 44}}
        ]})")
        .object();
}

// Builds a new group object on each call, so when two calls with the same registers count as one
// pending group, the match rests on the contents and not on the pointer. The last register is
// passed apart from the others because it is the one group_read_complete reports.
QSharedPointer<KxCamRegGroup> group_of(std::initializer_list<uint32_t> regs, uint32_t last)
{
    auto group = KxCamRegGroup::create();
    for (const uint32_t reg : regs)
        group->add_reg(reg);
    group->add_last_reg(last);
    return group;
}

TEST(CameraMDIIdentityTest, WindowWithoutACameraRecord)
{
    CameraMDI window;
    EXPECT_EQ(window.get_ip_addr(), 0xFFFFFFFFu);
    EXPECT_EQ(window.get_ip_string(), "255.255.255.255");
    EXPECT_TRUE(window.get_mac_address().isEmpty());
    EXPECT_TRUE(window.get_window_title().isEmpty());
    EXPECT_TRUE(window.is_vardo());
    EXPECT_TRUE(window.is_offline());
    EXPECT_EQ(window.get_pfmd_size(), 32u);
    EXPECT_EQ(window.get_blob_size(), 0x500000u);
    EXPECT_EQ(window.read_camera_cache(0xA004, nullptr), 0u);
    // A window with nothing to read through refuses the group with -1; the tests with a hub expect
    // 0 for an accepted one.
    EXPECT_EQ(window.read_camera_registers(group_of({ 0xA004 }, 0xC058)), -1);

    // the request is recorded even though nothing can be written
    window.write_camera_register(0xD310, 2);
    EXPECT_EQ(window.get_requested_state(), 2u);
}

TEST(CameraMDIIdentityTest, GenerationTestAndRecordTexts)
{
    struct Row {
        const char* model;
        bool older;
    };
    // The second and third rows pin the letter case: upper-case JQ inside a longer name counts as
    // older, lower-case jq does not.
    const Row rows[] = { { "Pyrel WD-4", true }, { "XJQ", true }, { "Pyrel jq", false }, { "Pyrel AX-8", false } };
    for (const Row& row : rows) {
        KX_CAMERA_INFO info {};
        // Copying one byte less than the field leaves the zero from the initialiser at its end,
        // since strncpy adds no terminator when the text fills the space.
        std::strncpy(info.model, row.model, sizeof(info.model) - 1);
        EXPECT_EQ(CameraMDI::is_vardo(&info), row.older) << row.model;
    }
    KX_CAMERA_INFO info {};
    info.ip_addr = CAM;
    // The bytes 0x00 and 0x0A check that the title pads each byte to two lower-case digits, giving
    // 00 and 0a.
    const uint8_t mac[6] = { 0x02, 0x53, 0x56, 0x00, 0x0A, 0xFF };
    std::memcpy(info.mac, mac, 6);
    std::strncpy(info.device_version, "1.2.3", sizeof(info.device_version) - 1);
    // Declared after info so that it is destroyed first: the window works on the caller's record,
    // which must outlive it.
    CameraMDI window;
    window.set_camera_record(&info);
    EXPECT_EQ(window.get_ip_string(), "10.77.0.11");
    EXPECT_EQ(window.get_window_title(), "10.77.0.11 [02:53:56:00:0a:ff]");
    EXPECT_EQ(window.get_software_version(), "1.2.3");
    EXPECT_FALSE(window.is_offline());
    EXPECT_EQ(window.get_pfmd_size(), 64u);
}

class CameraMDIRegisterTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        // The emulator has to run before the hub connects, as it plays the camera the hub reaches.
        start_emulator(camera());
        connect_hub();
    }

    // Counts commands, not registers: a READREG that asks for three registers adds one. The whole
    // log is searched, so the exact counts expected below also show that connecting sent no
    // READREG of its own.
    int readreg_count() const
    {
        int count = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            count += entry.value("cmd").toString() == "READREG";
        return count;
    }
};

TEST_F(CameraMDIRegisterTest, AttachedCameraShowsItsRateAndExposureInTheStatusStrip)
{
    // a window given its camera as the camera list gives it, which no control panel page reads for
    window->set_camera_info(record.get());
    CameraInfo* strip = window->get_status_strip();
    ASSERT_NE(strip, nullptr);
    // Asks the emulator over its control channel instead of through the window, so the expected
    // values do not depend on the path under test.
    const auto reg = [&](const char* address) {
        return static_cast<uint32_t>(
            emulator.control({ { "op", "get_register" }, { "camera", "10.77.0.11" }, { "address", address } })
                .value("value")
                .toInteger());
    };
    // A second strip fed with the same register values gives the expected texts, so the test need
    // not repeat the formatting rules.
    CameraInfo expected;
    expected.update_summary(reg("0xD300"), reg("0xD304"), reg("0xE824"), reg("0xE82C"), reg("0xC080"), 0);
    // Rules out a match on a rate of zero, which would say little about whether the registers had
    // arrived.
    ASSERT_NE(expected.fps_value->text(), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return strip->fps_value->text() == expected.fps_value->text()
            && strip->get_exposure_text() == expected.get_exposure_text()
            && strip->get_trigger_text() == expected.get_trigger_text();
    }, 3000)) << strip->fps_value->text().toStdString() << " " << strip->get_exposure_text().toStdString() << " "
              << strip->get_trigger_text().toStdString();
}

TEST_F(CameraMDIRegisterTest, GroupReadCompletesWithItsLastRegister)
{
    // The spy is attached before the first request so that no completion can be missed.
    QSignalSpy done(window.get(), &CameraMDI::group_read_complete);
    const auto group = group_of({ 0xA004, 0xC014 }, 0xC058);
    ASSERT_EQ(window->read_camera_registers(group), 0);
    // the same group again while it is pending: kept once, read once
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004, 0xC014 }, 0xC058)), 0);
    EXPECT_EQ(window->pending_group_count(), 1);

    // qWaitFor runs the event loop while it polls, which lets the reply be handled; a plain sleep
    // would not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 1; }, 3000));
    EXPECT_EQ(done.at(0).at(0).value<uint32_t>(), CAM);
    EXPECT_EQ(done.at(0).at(1).value<uint32_t>(), 0xC058u);
    EXPECT_EQ(window->pending_group_count(), 0);
    EXPECT_EQ(window->read_camera_cache(0xC014, nullptr), 42u);
    // Three registers and a repeated request still cost a single command.
    EXPECT_EQ(readreg_count(), 1);

    // every register fresh: completed from the cache, no camera traffic
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004, 0xC014 }, 0xC058)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 2; }, 3000));
    EXPECT_EQ(readreg_count(), 1);

    // two groups ending with one register: both kept (a conflict), both completed
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004 }, 0xC018)), 0);
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xC014 }, 0xC018)), 0);
    // 0xC018 has not been read yet, so neither group can be served from the cache. They share the
    // last register but differ in the first, so they are not duplicates and both stay.
    EXPECT_EQ(window->pending_group_count(), 2);
    // Two completions came before, one read from the camera and one from the cache, and each of
    // the two conflicting groups adds its own, which makes four.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() >= 4; }, 3000));
    EXPECT_EQ(window->pending_group_count(), 0);
}

TEST_F(CameraMDIRegisterTest, FailedReadDropsTheGroupSoItCanBeAskedAgain)
{
    QSignalSpy done(window.get(), &CameraMDI::group_read_complete);
    // A count of 1 spends the fault on the next matching read, so the later requests for the same
    // registers are not hit by it.
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "command", "READREG" }, { "address", "0xC014" },
                                   { "action", "drop" }, { "count", 1 } }).value("ok").toBool());
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xC014 }, 0xC018)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pending_group_count() == 0; }, 3000));
    // An empty pending list alone would also follow a success; only the missing signal shows that
    // the group was dropped.
    EXPECT_EQ(done.count(), 0);

    // an error answer fails the group the same way
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "command", "READREG" }, { "address", "0xC014" },
                                   { "action", "status" }, { "status", "0x8003" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xC014 }, 0xC018)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pending_group_count() == 0; }, 3000));
    EXPECT_EQ(done.count(), 0);

    // so does an answer with fewer values than registers; outside the start-up read the window
    // keeps its camera and tells nothing
    ScriptedAsker asker;
    // The group asks for 0xC014 and 0xC018, so an answer with one value is one short.
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "command", "READREG" }, { "address", "0xC014" },
                                   { "action", "short" }, { "values", 1 }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xC014 }, 0xC018)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pending_group_count() == 0; }, 3000));
    EXPECT_EQ(done.count(), 0);
    EXPECT_TRUE(asker.notices.isEmpty());

    // not taken for a duplicate: read afresh and completed
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xC014 }, 0xC018)), 0);
    // Exactly one completion in the whole test: the three failed requests for this same group left
    // neither a signal nor a pending entry that would swallow this one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, 3000));
    EXPECT_FALSE(window->is_offline());
}

TEST_F(CameraMDIRegisterTest, RepliesOfOtherCamerasChangeNothing)
{
    // A silent camera keeps the group pending, so that only the calls made by hand below could
    // change it.
    ASSERT_TRUE(emulator.control({ { "op", "silence" }, { "camera", "10.77.0.11" }, { "on", true } }).value("ok").toBool());
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004 }, 0xC058)), 0);
    const uint32_t other = ZCP::key_from_host_order(0x0A4D000C);
    window->read_complete(other, 0xA004);
    // 0xC058 is the group's last register, so this call would finish the group if the camera key
    // were not compared; the time-out below would likewise drop it.
    window->read_complete(other, 0xC058);
    window->msg_timeout_event(other, 0xC058, true);
    EXPECT_EQ(window->pending_group_count(), 1);
    EXPECT_EQ(window->get_sensor(), nullptr);
}

TEST_F(CameraMDIRegisterTest, WindowAndSensorFollowAReplacedHub)
{
    // the first hub's camera does not answer: a group and the sensor's type query stay open
    ASSERT_TRUE(emulator.control({ { "op", "silence" }, { "camera", "10.77.0.11" }, { "on", true } }).value("ok").toBool());
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004 }, 0xC058)), 0);
    kxSensor* sensor = window->make_sensor();
    ASSERT_NE(sensor, nullptr);
    // A second call hands back the existing sensor instead of making another.
    EXPECT_EQ(window->make_sensor(), sensor);
    QTest::qWait(50);
    // No model yet, because the silenced camera leaves the type query unanswered. The wait above
    // gives the query time to go out.
    EXPECT_EQ(sensor->model(), nullptr);

    // the shell replaces the hub, as after a failed discovery send
    ASSERT_TRUE(emulator.control({ { "op", "silence" }, { "camera", "10.77.0.11" }, { "on", false } }).value("ok").toBool());
    hub->close_sockets(nullptr);
    // From here the old hub is gone, so nothing is asked of the window until follow_hub has given
    // it the new one.
    hub = std::make_unique<KX_comm>(0, 0, 0.05);
    ASSERT_TRUE(hub->connect_cam(CAM));
    // The new socket must be online before the window switches, so that the repeated sensor query
    // meets a camera that can answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->socket_of(CAM)->is_offline(); }, 3000));
    window->follow_hub(hub.get());
    EXPECT_EQ(window->pending_group_count(), 0);  // the old hub will never answer it

    // the sensor asks the new hub again and gets its model
    ASSERT_TRUE(QTest::qWaitFor([&] { return sensor->model() != nullptr; }, 3000));

    // and the window's groups complete through the new hub
    QSignalSpy done(window.get(), &CameraMDI::group_read_complete);
    // The same registers as the group left open on the first hub: that one was discarded, so this
    // request is not held back as a duplicate.
    ASSERT_EQ(window->read_camera_registers(group_of({ 0xA004 }, 0xC058)), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() == 1; }, 3000));
}

TEST_F(CameraMDIRegisterTest, GoingOfflineReleasesTheCameraAndClosesOnce)
{
    // Marks the place in the log, so that the waits below accept only commands sent after this
    // point.
    const qint64 before = emulator.last_seq();
    QSignalSpy changing(hub.get(), &KX_comm::camera_offline_status_changing);
    // The window has to be visible first, or the wait for it to close would succeed without
    // proving anything.
    window->show();
    window->set_offline(true);
    EXPECT_EQ(changing.count(), 1);
    EXPECT_EQ(record->offline, 1);
    EXPECT_EQ(record->offline_holdoff, 10u);
    EXPECT_EQ(hub->socket_of(CAM), nullptr);
    EXPECT_TRUE(window->is_shutting_down());

    const auto stream_port = emulator.wait_for_log(
        [](const QJsonObject& e) {
            const auto addresses = selvane_test::log_addresses(e);
            // One WRITEREG may carry several registers, so the address is searched for in the
            // list.
            return e.value("cmd").toString() == "WRITEREG" && addresses.contains(0x0D00u);
        },
        3000, before);
    ASSERT_TRUE(stream_port);
    const auto release = emulator.wait_for_log(
        [](const QJsonObject& e) {
            const auto addresses = selvane_test::log_addresses(e);
            // Addresses and values are matched by position. The value must be 0, so a non-zero
            // write to 0x0A00 is not taken for the release.
            return e.value("cmd").toString() == "WRITEREG" && addresses.contains(0x0A00u)
                && selvane_test::log_values(e).value(addresses.indexOf(0x0A00u)) == 0;
        },
        3000, before);
    ASSERT_TRUE(release);
    // The sequence numbers prove the order: the write to 0x0D00 must come before control is given
    // up.
    EXPECT_LT(stream_port->value("seq").toInteger(), release->value("seq").toInteger());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 2000));

    // nothing more once shutting down
    window->set_offline(true);
    EXPECT_EQ(changing.count(), 1);
}

}  // namespace
