// Camera windows in the main window against both emulated cameras: the control handshake, the
// refresh, the control lock held elsewhere, lost and refused, the heartbeat, and going offline,
// closing, reopening and quitting.

#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "CameraStream.h"
#include "KX_comm.h"
#include "kxLabel.h"
#include "kxSensor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include <QSignalSpy>
#include <QAction>
#include <QStatusBar>

using namespace camera_window_app_test;
using selvane_test::log_addresses;

namespace {

// The window's start-up is done: its stream channel is set up (the newer camera's port written and
// the packet size found) and at rest or live. A slow build gets there well after the heartbeat that
// wait_controlling sees.
bool wait_started(CameraMDI* camera, int timeout_ms = 20000)
{
    return QTest::qWaitFor(
        [&] {
            const CAMERA_STREAM::CameraStream* stream = camera ? camera->get_streamer() : nullptr;
            const uint32_t state = stream ? stream->get_state() : CAMERA_STREAM::STATE_IDLE;
            return state == CAMERA_STREAM::STATE_PAUSE || state == CAMERA_STREAM::STATE_LIVE;
        },
        timeout_ms);
}

// A step that waits for the camera's answers: the window's requests to one camera go one at a
// time, each after the answer to the one before (the start-up reads, the strip's, the sensor's, the
// stream's set-up), so on two loaded cores such a step can come seconds after the one before it.
constexpr int kRoundTripMs = 10000;

constexpr auto OLDER = "10.77.0.11";
constexpr auto NEWER = "10.77.0.12";

const QList<uint32_t> kStartup { 0xE854, 0xA004, 0xE950, 0xC078, 0xA054, 0xA058, 0xC2B4, 0xC2B8, 0xC290, 0xC294,
    0xD300, 0xD304, 0xE81C, 0xE820, 0xA020, 0xA024, 0xA050, 0xC7B0, 0xC014, 0xC018, 0xC100, 0xC010, 0xC01C, 0xA030 };

int index_where(const QList<QJsonObject>& list, const std::function<bool(const QJsonObject&)>& match, int from = 0)
{
    for (int i = from; i < list.size(); ++i)
        if (match(list.at(i)))
            return i;
    return -1;
}

// A WRITEREG of reg (plain or bracketed by 0xC58C), with that value when one is given.
bool writes(const QJsonObject& e, uint32_t reg, std::optional<uint32_t> value = std::nullopt)
{
    if (e.value("cmd").toString() != "WRITEREG")
        return false;
    const QList<uint32_t> addresses = log_addresses(e);
    const QList<uint32_t> values = selvane_test::log_values(e);
    for (int i = 0; i < addresses.size(); ++i)
        if (addresses.at(i) == reg && (!value || values.value(i) == *value))
            return true;
    return false;
}

bool reads_list(const QJsonObject& e, const QList<uint32_t>& regs)
{
    return e.value("cmd").toString() == "READREG" && log_addresses(e) == regs;
}

QString holder_of(selvane_test::CameraEmulator& emulator, const QString& ip)
{
    return emulator.control({ { "op", "state" }, { "camera", ip } }).value("control_holder").toString();
}

} // namespace

TEST_F(CameraWindowAppTest, HandshakeRefreshAndOneSensorOnBothGenerations)
{
    start(kTwoCameras, { OLDER, NEWER });
    for (const QString ip : { OLDER, NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        const bool older = ip == OLDER;
        const qint64 mark = emulator.last_seq();
        CameraMDI* camera = open(ip);
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->windowTitle(), ip + " [" + camera->get_mac_address() + "]");
        EXPECT_EQ(window->statusBar()->currentMessage(), camera->windowTitle() + " connecting...");
        ASSERT_TRUE(wait_controlling(ip));
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_refreshing(); }, 2000));

        const QList<QJsonObject> log = commands(ip, {}, mark);
        const int lock = index_where(log, [](const QJsonObject& e) { return writes(e, 0x0A00, 2); });
        const int heartbeat = index_where(log, [](const QJsonObject& e) { return writes(e, 0x0938, kRefreshMs + 5100); });
        const int startup = index_where(log, [](const QJsonObject& e) { return reads_list(e, kStartup); });
        const int channel = index_where(log, [](const QJsonObject& e) { return writes(e, 0x0B00); });
        ASSERT_GE(lock, 0);
        EXPECT_LT(lock, heartbeat);
        EXPECT_LT(heartbeat, startup);
        EXPECT_LT(startup, channel);
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const QJsonObject& e) { return reads_list(e, kStartup); }), 1);
        EXPECT_EQ(holder_of(emulator, ip).section(':', 0, 0), "10.77.0.1");
        // the stream is attached after the event channel
        if (older) {
            ASSERT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) {
                return e.value("camera").toString() == ip && writes(e, 0x0D18); }, kRoundTripMs, mark));
            EXPECT_GT(index_where(commands(ip, {}, mark), [](const QJsonObject& e) { return writes(e, 0x0D18); }), channel);
        } else {
            EXPECT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) {
                return e.value("kind").toString() == "stream" && e.value("event").toString() == "connected"
                    && e.value("camera").toString() == ip; }, kRoundTripMs, mark));
        }

        // the refresh: 0x0A00 first, 0xC7CC second on the newer generation only, 0xC298 last (on the
        // wire without the registers the cache still holds fresh)
        const QList<uint32_t> group = camera->make_refresh_group()->get_reg_list();
        EXPECT_EQ(group.size(), older ? 13 : 14);
        EXPECT_EQ(group.first(), 0x0A00u);
        EXPECT_EQ(group.last(), 0xC298u);
        EXPECT_EQ(group.contains(0xC7CC), !older);
        if (!older) {
            EXPECT_EQ(group.at(1), 0xC7CCu);
        }
        const auto refresh = emulator.wait_for_log([&](const QJsonObject& e) {
            return e.value("camera").toString() == ip && e.value("cmd").toString() == "READREG"
                && log_addresses(e).value(0) == 0x0A00 && log_addresses(e).size() > 1; }, kRoundTripMs, mark);
        ASSERT_TRUE(refresh);
        EXPECT_EQ(log_addresses(*refresh).last(), 0xC298u);
        EXPECT_EQ(camera->findChildren<kxSensor*>().size(), 1);
        // the strip: the name, the state and the summary
        CameraInfo* strip = camera->get_status_strip();
        EXPECT_EQ(strip->get_camera_name(), older ? "camera-11" : "camera-12");
        EXPECT_TRUE(QTest::qWaitFor([&] { return strip->lbl_cam_mode->text() == "Live Video"; }, kRoundTripMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return strip->get_roi_text() == (older ? "1280x1024" : "2560x2048"); }, kRoundTripMs));
        if (older)
            EXPECT_TRUE(QTest::qWaitFor([&] { return strip->battery_picture() == ":/images/battery100.png"; }, kRoundTripMs));
        else
            QTest::qWait(2 * kRefreshMs);
        EXPECT_EQ(strip->lbl_charging->isVisible(), older);
    }
    EXPECT_TRUE(boxes.boxes.isEmpty());
    // For looking at: SELVANE_SCREENSHOT_DIR=folder keeps a picture of the main window.
    if (const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR"); !folder.isEmpty()) {
        window->resize(1400, 900);
        window->findChild<QAction*>(QStringLiteral("action_tile"))->trigger();
        QTest::qWait(3 * kRefreshMs);
        window->grab().save(folder + QStringLiteral("/camera-windows.png"));
    }
}

TEST_F(CameraWindowAppTest, LockHeldElsewhereGivesOneBoxAndClosesTheWindow)
{
    start(kTwoCameras, { OLDER });
    control({ { "op", "control" }, { "camera", OLDER }, { "holder", "10.77.0.13:4000" } });
    const qint64 mark = emulator.last_seq();
    QPointer<CameraMDI> camera = open(OLDER);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 5000)) << "the window stayed open";
    EXPECT_EQ(boxes.count_text("Unable to lock the camera. Make sure someone else is not already connected."), 1);
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.first().title, "camera-11");
    const QList<QJsonObject> log = commands(OLDER, "READREG", mark);
    EXPECT_EQ(index_where(log, [](const QJsonObject& e) { return reads_list(e, kStartup); }), -1);
    EXPECT_EQ(holder_of(emulator, OLDER), "10.77.0.13:4000");
}

TEST_F(CameraWindowAppTest, LostLockIsTakenBackWithoutStartupReadsAndARefusalCloses)
{
    start(kTwoCameras, { NEWER });
    CameraMDI* camera = open(NEWER);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(NEWER));
    const qint64 mark = emulator.last_seq();

    // The camera lets go of control (as an expiry does): the next refresh sees it and takes it back.
    control({ { "op", "control" }, { "camera", NEWER } });
    ASSERT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) { return writes(e, 0x0A00, 2); }, 3000, mark));
    ASSERT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) { return writes(e, 0x0938); }, 3000, mark));
    EXPECT_EQ(holder_of(emulator, NEWER).section(':', 0, 0), "10.77.0.1");
    EXPECT_EQ(index_where(commands(NEWER, "READREG", mark), [](const QJsonObject& e) { return reads_list(e, kStartup); }), -1);
    EXPECT_EQ(camera->findChildren<kxSensor*>().size(), 1);
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // Taken by another host: the re-take is refused, the operator is told, the window closes.
    QPointer<CameraMDI> guard = camera;
    control({ { "op", "control" }, { "camera", NEWER }, { "holder", "10.77.0.13:4000" } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
    EXPECT_EQ(boxes.count_text("Unable to lock the camera. Make sure someone else is not already connected."), 1);
}

TEST_F(CameraWindowAppTest, DroppedLockAcknowledgeIsResentAndARefusedHeartbeatOpensNoEventChannel)
{
    start(kTwoCameras, { OLDER });
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0x0A00" },
        { "action", "drop" }, { "count", 1 } });
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0x0938" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    const qint64 mark = emulator.last_seq();
    CameraMDI* camera = open(OLDER);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0x0938, mark).size() == 1; }, 5000));
    EXPECT_EQ(written(OLDER, 0x0A00, mark), (QList<uint32_t> { 2, 2 }));
    // the lock is kept and refreshed, but no event channel is opened
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_refreshing(); }, 2000));
    QTest::qWait(3 * kRefreshMs);
    EXPECT_TRUE(written(OLDER, 0x0B00, mark).isEmpty());
    EXPECT_TRUE(written(OLDER, 0x0B10, mark).isEmpty());

    // A refresh read that goes unanswered drops its group: the next refresh reads again.
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "READREG" }, { "address", "0x0A00" },
        { "action", "drop" }, { "count", 1 } });
    const qint64 dropped = emulator.last_seq();
    auto refreshes = [&] {
        int count = 0;
        for (const QJsonObject& e : commands(OLDER, "READREG", dropped))
            count += log_addresses(e).value(0) == 0x0A00 && log_addresses(e).last() == 0xC298;
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshes() >= 3; }, 5000)) << refreshes();
}

TEST_F(CameraWindowAppTest, StoppedRefreshLetsTheCameraDropControl)
{
    // The heartbeat the window asks for (5350 ms) runs at 0.3 in the emulator: 1605 ms, six
    // refresh periods, so that a loaded machine's late refresh does not let it expire.
    start(R"json({"time_scale": 0.3, "cameras": [{"address": "10.77.0.11", "generation": "older"}]})json", { OLDER });
    CameraMDI* camera = open(OLDER);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(OLDER));
    const qint64 mark = emulator.last_seq();
    // The refresh keeps the heartbeat alive: refresh reads that span two heartbeat times pass
    // without the camera dropping control ...
    const auto refreshes = [&] {
        QList<qint64> times;
        for (const QJsonObject& e : commands(OLDER, "READREG", mark))
            if (log_addresses(e).value(0) == 0x0A00 && log_addresses(e).size() > 1)
                times.append(e.value("t_ms").toInteger());
        return times;
    };
    constexpr qint64 kHeartbeatMs = (kRefreshMs + 5100) * 3 / 10;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<qint64> times = refreshes();
        return times.size() >= 2 && times.last() - times.first() > 2 * kHeartbeatMs;
    }, 20000)) << refreshes().size() << " refreshes";
    EXPECT_TRUE(emulator.log("lock_lost").isEmpty());
    // ... until it stops (a calibration runs).
    camera->calibration_kind = 2;
    EXPECT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("kind").toString() == "lock_lost"; },
        10000, mark));
    camera->calibration_kind = 0;
}

TEST_F(CameraWindowAppTest, CloseReleasesFromTheControlPortAndTheCameraOpensAgain)
{
    start(kTwoCameras, { OLDER });
    QPointer<CameraMDI> camera = open(OLDER);
    ASSERT_TRUE(wait_controlling(OLDER));
    const uint16_t control_port = static_cast<uint16_t>(holder_of(emulator, OLDER).section(':', 1).toUInt());
    KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
    uint32_t holdoff_on_closing = 0;
    QObject::connect(camera.data(), &CameraMDI::closing, [&] { holdoff_on_closing = record->offline_holdoff; });
    const qint64 mark = emulator.last_seq();
    qobject_cast<QMdiSubWindow*>(camera->parentWidget())->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0x0A00, mark).size() == 1; }, 3000));
    const QList<QJsonObject> log = commands(OLDER, "WRITEREG", mark);
    const int port = index_where(log, [](const QJsonObject& e) { return writes(e, 0x0D00, 0); });
    const int release = index_where(log, [](const QJsonObject& e) { return writes(e, 0x0A00, 0); });
    ASSERT_GE(port, 0);
    ASSERT_GT(release, port);
    for (const int i : { port, release }) {
        EXPECT_EQ(log.at(i).value("port").toInt(), control_port) << "not from the program's control port";
        EXPECT_EQ(log.at(i).value("status").toString(), "0x0000");
    }
    EXPECT_EQ(index_where(log, [](const QJsonObject& e) { return writes(e, 0x0A00, 2); }, release), -1);
    EXPECT_EQ(holder_of(emulator, OLDER), QString());
    EXPECT_EQ(holdoff_on_closing, 10u);
    EXPECT_TRUE(window->mdi_area()->subWindowList().isEmpty());

    // Listed again: it opens again, without the lock box.
    CameraDock* dock = window->camera_dock();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record->offline; }, 5000));
    ASSERT_GE(dock->find_in_table(camera_key(OLDER)), 0);
    camera = open(OLDER);
    ASSERT_FALSE(camera.isNull());
    ASSERT_TRUE(wait_controlling(OLDER));
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

TEST_F(CameraWindowAppTest, QuitWithTwoWindowsReleasesBothAndEnds)
{
    start(kTwoCameras, { OLDER, NEWER });
    for (const QString ip : { OLDER, NEWER }) {
        CameraMDI* camera = open(ip);
        ASSERT_NE(camera, nullptr) << ip.toStdString();
        ASSERT_TRUE(wait_controlling(ip)) << ip.toStdString();
        ASSERT_TRUE(wait_started(camera)) << ip.toStdString();
    }
    const qint64 mark = emulator.last_seq();
    EXPECT_FALSE(window->close()); // camera windows close first
    EXPECT_FALSE(window.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the program did not end";
    for (const QString ip : { OLDER, NEWER }) {
        // (the release, the last write, reaches the emulator's log when it will on a loaded machine)
        EXPECT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0x0A00, mark).isEmpty(); }, 10000))
            << ip.toStdString() << " was not released";
        EXPECT_EQ(written(ip, 0x0A00, mark), (QList<uint32_t> { 0 })) << ip.toStdString();
        EXPECT_EQ(written(ip, 0x0D00, mark), (QList<uint32_t> { 0 })) << ip.toStdString();
        EXPECT_EQ(holder_of(emulator, ip), QString());
    }
}

// A camera window asked to close while another window is inside set_offline (its pending events
// are processed there, with the process-wide guard held) still goes offline through set_offline
// itself once that is done: its record is offline when it announces that it closes, and its
// camera gets the release writes once.
TEST_F(CameraWindowAppTest, CloseInsideAnotherWindowsGoingOfflineGoesOfflineItself)
{
    start(kTwoCameras, { OLDER, NEWER });
    QPointer<CameraMDI> older = open(OLDER);
    ASSERT_TRUE(wait_controlling(OLDER));
    QPointer<CameraMDI> newer = open(NEWER);
    ASSERT_TRUE(wait_controlling(NEWER));
    ASSERT_TRUE(wait_started(older));
    ASSERT_TRUE(wait_started(newer));
    KX_COMM::KX_CAMERA_INFO* record = newer->get_camera_info();
    // Where the newer window's close requests arrive, and its record as it announces that it closes.
    struct CloseWatch : QObject {
        bool inside_older_close = false;
        QList<bool> requests; // one per close request: inside the older window's close or not
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                requests.append(inside_older_close);
            return false;
        }
    } watch;
    newer->installEventFilter(&watch);
    std::optional<std::pair<uint8_t, uint32_t>> record_on_closing;
    QObject::connect(newer.data(), &CameraMDI::closing, &watch, [&] {
        if (!record_on_closing)
            record_on_closing = std::make_pair(uint8_t(record->offline), record->offline_holdoff);
    });
    const qint64 mark = emulator.last_seq();

    // The newer window's close waits in the event queue; the older window's close processes it
    // inside its set_offline.
    auto* newer_sub = qobject_cast<QMdiSubWindow*>(newer->parentWidget());
    auto* older_sub = qobject_cast<QMdiSubWindow*>(older->parentWidget());
    QMetaObject::invokeMethod(newer_sub, [newer_sub] { newer_sub->close(); }, Qt::QueuedConnection);
    watch.inside_older_close = true;
    older_sub->close();
    watch.inside_older_close = false;
    ASSERT_FALSE(watch.requests.isEmpty()) << "the newer window's close did not come inside the older one's";
    ASSERT_TRUE(watch.requests.first()) << "the newer window's close did not come inside the older one's";

    ASSERT_TRUE(QTest::qWaitFor([&] { return older.isNull() && newer.isNull(); }, 8000));
    ASSERT_TRUE(record_on_closing);
    EXPECT_EQ(record_on_closing->first, 1) << "the newer window closed without going offline itself";
    EXPECT_GE(record_on_closing->second, 1u);
    EXPECT_LE(record_on_closing->second, 10u);
    for (const QString ip : { OLDER, NEWER }) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0x0A00, mark).size() == 1; }, 3000)) << ip.toStdString();
        EXPECT_EQ(written(ip, 0x0D00, mark), (QList<uint32_t> { 0 })) << ip.toStdString();
        EXPECT_EQ(written(ip, 0x0A00, mark), (QList<uint32_t> { 0 })) << ip.toStdString();
        EXPECT_EQ(holder_of(emulator, ip), QString()) << ip.toStdString();
        EXPECT_EQ(hub()->socket_of(camera_key(ip)), nullptr) << ip.toStdString();
    }
}

TEST_F(CameraWindowAppTest, NewerCameraExpectedBackKeepsItsWindowUntilItAnswers)
{
    start(kTwoCameras, { NEWER });
    QPointer<CameraMDI> camera = open(NEWER, true);
    ASSERT_TRUE(wait_controlling(NEWER));
    KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
    record->opened = 1; // a restart command was sent
    control({ { "op", "silence" }, { "camera", NEWER }, { "on", true } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_kept_offline(); }, 15000));
    EXPECT_FALSE(camera.isNull());
    EXPECT_FALSE(camera->get_status_strip()->isEnabled());
    const qint64 mark = emulator.last_seq();
    control({ { "op", "silence" }, { "camera", NEWER }, { "on", false } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_status_strip()->isEnabled(); }, 8000));
    EXPECT_FALSE(camera->is_kept_offline());
    EXPECT_EQ(record->opened, 0);
    // the stream is attached again
    EXPECT_TRUE(emulator.wait_for_log([&](const QJsonObject& e) {
        return e.value("kind").toString() == "stream" && e.value("event").toString() == "connected"; }, 3000, mark));
}

// tshark's own GVCP dissector reads one handshake off the wire: the lock, the heartbeat (inside its
// bracket), the start-up read of 24 registers and the event channel, in this order, from one port.
TEST_F(CameraWindowAppTest, TsharkDecodesOneHandshake)
{
    if (QStandardPaths::findExecutable(QStringLiteral("tshark")).isEmpty())
        GTEST_SKIP() << "tshark is not installed";
    start(R"json({"cameras": [{"address": "10.77.0.11", "generation": "older"}]})json", { OLDER });
    QTemporaryDir folder;
    const QString capture_path = folder.filePath(QStringLiteral("handshake.pcapng"));
    QProcess tshark;
    tshark.start(QStringLiteral("tshark"), { "-i", "sv-prog", "-f", "udp port 3956 and host 10.77.0.11", "-d",
                                               "udp.port==3956,gvcp", "-P", "-l", "-w", capture_path });
    ASSERT_TRUE(tshark.waitForStarted(5000));
    // The camera list's discovery scans show when the capture is live (tshark can take long to start).
    QByteArray summary;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        summary += tshark.readAllStandardOutput();
        return !summary.isEmpty() || tshark.state() == QProcess::NotRunning;
    }, 60000));
    ASSERT_EQ(tshark.state(), QProcess::Running) << tshark.readAllStandardError().constData();
    ASSERT_NE(open(OLDER), nullptr);
    ASSERT_TRUE(wait_controlling(OLDER));
    QTest::qWait(500);
    ::kill(static_cast<pid_t>(tshark.processId()), SIGINT);
    ASSERT_TRUE(tshark.waitForFinished(10000));

    QProcess reader;
    reader.start(QStringLiteral("tshark"), { "-r", capture_path, "-d", "udp.port==3956,gvcp", "-Y",
                                               "ip.dst==10.77.0.11 && gvcp.cmd.command", "-T", "fields", "-E",
                                               "separator=|", "-E", "occurrence=a", "-E", "aggregator=,", "-e",
                                               "udp.srcport", "-e", "gvcp.cmd.command", "-e",
                                               "gvcp.cmd.readreg.bootstrapregister", "-e",
                                               "gvcp.cmd.writereg.bootstrapregister", "-e",
                                               "gvcp.bootstrap.custom.register.write" });
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString decoded = QString::fromUtf8(reader.readAllStandardOutput());
    struct Step {
        QString command;
        QString must_name;
        int register_count;
    };
    const Step steps[] = { { "0x0082", "0x00000a00", 1 }, { "0x0082", "0x00000938", -1 },
        { "0x0080", "0x0000e854", 24 }, { "0x0082", "0x00000b10", -1 } };
    int step = 0;
    QString port;
    for (const QString& line : decoded.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        if (f.size() < 5 || step >= 4)
            continue;
        const QString registers = f.mid(2).join(',');
        const Step& want = steps[step];
        if (f.at(1) != want.command || !registers.contains(want.must_name, Qt::CaseInsensitive))
            continue;
        if (want.register_count > 0) {
            EXPECT_EQ(registers.split(',', Qt::SkipEmptyParts).size(), want.register_count)
                << line.toStdString();
        }
        if (port.isEmpty())
            port = f.at(0);
        EXPECT_EQ(f.at(0), port) << "one control port";
        ++step;
    }
    EXPECT_EQ(step, 4) << decoded.toStdString();
}
