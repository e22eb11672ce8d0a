// The emulated camera's Wi-Fi interface (settings registers and buffers, the access-point scan) and
// its calibrations through 0xC028 (the commands, the PRNU stack list, the report, the restart or
// the end report).
#include "CameraCalibration.h"
#include "CameraCodec.h"
#include "EmulatorCommands.h"
#include "CameraConfig.h"
#include "CameraReboot.h"
#include "CameraWifi.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// Drives an emulated camera in process: the fixture encodes commands, hands them to handle() and
// checks the reply status. make() has to run first, because the other helpers use the camera it
// builds, and the same requester sends each command. Scans, calibrations and restarts finish
// later, so the tests wait with QTest::qWaitFor, which runs the event loop, and then look at
// registers, raised events and the log file.
const Requester wifi_cal_program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

class WifiCalibrationTest : public ::testing::Test {
protected:
    // A test may call this several times. Each call replaces the camera, while the folder and log
    // stay, so log lines from earlier cameras in the same test remain in the file.
    void make(const QString& camera_json)
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        // The log is opened by the first call and reused afterwards.
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        const auto config = parse_config(QStringLiteral(R"({"cameras": [%1]})").arg(camera_json).toUtf8(), &error);
        ASSERT_TRUE(config) << error.toStdString();
        const CameraConfig& setup = config->cameras.first();
        camera = std::make_unique<EmulatedCamera>(setup, 1.0, nullptr);
        new CameraReboot(camera.get(), log, setup.reboot_ms);
        new CameraWifi(camera.get(), log, setup.access_points, 50);
        new CameraCalibration(camera.get(), log, setup.calibration_ms, setup.calibration_restart);
        // The restart test repeats this write once the camera is back, before it sends another
        // calibration command.
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    // Returns the reply status. In these tests 0 means taken, 0x8002 a refused value and 0x8007 a
    // calibration already running.
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), wifi_cal_program).status;
    }
    uint16_t write_memory(uint32_t selector, const QByteArray& data)
    {
        return camera->handle(emu_test::command(0x0086, emu_test::words({ selector }) + data), wifi_cal_program).status;
    }
    // The first four bytes of the reply payload are dropped, so callers compare only the buffer's
    // contents. The status check is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    QByteArray read_memory(uint32_t selector, uint32_t count)
    {
        const EmulatedCamera::Reply reply
            = camera->handle(emu_test::command(0x0084, emu_test::words({ selector, count })), wifi_cal_program);
        EXPECT_EQ(reply.status, 0);
        return reply.payload.mid(4);
    }
    // Asks the camera object directly, without a command, and gives 0xDEADBEEF for an address that
    // has no value.
    uint32_t reg(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }
    QList<QJsonObject> log_lines(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> lines;
        // The piece after the last newline is empty and parses to an empty object, whose kind
        // matches nothing asked for here.
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                lines.append(entry);
        }
        return lines;
    }
    // The 0xC028 events, in order.
    static QList<uint32_t> calibration_events(const QSignalSpy& events)
    {
        QList<uint32_t> values;
        // The first signal argument is the register and the second its value; events of other
        // registers, such as 0xE854, are passed over.
        for (const QList<QVariant>& event : events)
            if (event.at(0).value<uint32_t>() == 0xC028)
                values << event.at(1).value<uint32_t>();
        return values;
    }

    // Members are destroyed in reverse order: the camera goes before the log it was given, and the
    // log before the folder that holds its file.
    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    std::unique_ptr<EmulatedCamera> camera;
};

} // namespace

TEST_F(WifiCalibrationTest, WifiSettingsAreKeptAsWrittenAndAScanListsTheAccessPoints)
{
    make(R"({"address": "10.77.0.11", "generation": "older", "access_points": [
        {"ssid": "north", "security": 3, "quality": 90}, {"ssid": "south-adhoc", "security": 2, "adhoc": true,
        "quality": 7}]})");
    EXPECT_EQ(reg(0xC380) & 1, 1u);
    EXPECT_EQ(reg(0xC310), 0x02000000u) << "DHCP by default";
    EXPECT_EQ(write(0xC310, 0x01000000), 0);
    // A refused write must leave the earlier value in place, which the next line checks.
    EXPECT_EQ(write(0xC310, 0x03000000), 0x8002);
    EXPECT_EQ(reg(0xC310), 0x01000000u);
    EXPECT_EQ(write(0xC314, 0x0A000005), 0);
    EXPECT_EQ(reg(0xC314), 0x0A000005u) << "kept as written (10.0.0.5)";
    EXPECT_EQ(write(0xC588, 6), 0);
    EXPECT_EQ(write(0xC588, 8), 0x8002);
    EXPECT_EQ(reg(0xC588), 6u);
    // A length of 4 includes the terminating NUL. Reading 32 bytes back then gives these 4 and 28
    // zeros.
    EXPECT_EQ(write_memory(0xC320, QByteArray("abc", 4)), 0);
    EXPECT_EQ(read_memory(0xC320, 32), QByteArray("abc", 4) + QByteArray(28, '\0'));
    EXPECT_EQ(write_memory(0xC340, QByteArray(65, 'p')), 0) << "64 bytes and the NUL";
    EXPECT_NE(write_memory(0xC320, QByteArray(33, 'n')), 0) << "beyond the 32-byte name buffer";

    // the scan: zeros at once, the records once it has run
    EXPECT_EQ(write(0xC384, 2), 0x8002);
    EXPECT_EQ(write(0xC384, 1), 0);
    // The event loop has not run since the scan was started, so no record can have arrived yet.
    EXPECT_EQ(read_memory(0xC388, 512), QByteArray(512, '\0'));
    QByteArray results;
    // Each poll stores what it read in results, so the checks below use the same read that ended
    // the wait. The first byte turns nonzero with the first letter of "north".
    ASSERT_TRUE(QTest::qWaitFor([&] { return (results = read_memory(0xC388, 512)).at(0) != 0; }, 2000));
    EXPECT_EQ(results.left(6), QByteArray("north", 6));
    // A record takes 36 bytes: the name from 0, security at 33, the ad-hoc flag at 34 and quality
    // at 35. Here that is 3, 0 and 90 (0x5A). The second record starts at 36, so its security is
    // at 69, and the rest from 72 is zero.
    EXPECT_EQ(results.mid(33, 3), QByteArray("\x03\x00\x5A", 3));
    EXPECT_EQ(results.mid(36, 12), QByteArray("south-adhoc", 12));
    EXPECT_EQ(results.mid(36 + 33, 3), QByteArray("\x02\x01\x07", 3));
    EXPECT_EQ(results.mid(72), QByteArray(512 - 72, '\0'));
    // The refused write of 2 leaves no scan line.
    EXPECT_EQ(log_lines("wifi_scan").size(), 1);

    make(R"({"address": "10.77.0.12", "generation": "newer", "wifi": false})");
    EXPECT_EQ(reg(0xC380) & 1, 0u);
    QString error;
    EXPECT_FALSE(parse_config(R"({"cameras": [{"address": "10.77.0.11", "access_points": [{"ssid": 5}]}]})", &error));
}

TEST_F(WifiCalibrationTest, CalibrationCommandsReportAndRestartOrEnd)
{
    // camera is a JSON fragment without braces, put into the configuration below. report is the
    // 0xC028 value expected when the calibration ends; it differs from the command only for 0x200,
    // which reports 0x220.
    struct Case {
        const char* camera;
        uint32_t command;
        uint32_t report;
    };
    // older L13C, newer AL5C
    const Case cases[] = {
        { R"("generation": "older")", 0x20, 0x20 },
        { R"("generation": "older")", 0x140, 0x140 },
        { R"("generation": "newer")", 0x120, 0x120 },
        { R"("generation": "newer", "sensor": "AL5M")", 0x200, 0x220 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        make(QStringLiteral(R"({"address": "10.77.0.11", %1, "calibration_ms": 40, "reboot_ms": 40})")
                 .arg(QLatin1StringView(c.camera)));
        // Set before the calibration so that the check after the restart can see this mode return.
        ASSERT_EQ(write(0xC028, 4), 0) << "a noise-correction mode";
        // Created after the mode write, so the list holds only what the calibration raises. It is
        // local to the loop body and so is gone before make() replaces the camera.
        QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
        ASSERT_EQ(write(0xC028, c.command), 0);
        EXPECT_TRUE(events.isEmpty()) << "acknowledged before it is reported";
        EXPECT_EQ(write(0xC028, 0x20), 0x8007) << "one calibration at a time";
        // The restart makes the camera silent, and the report must have been raised by then. 2000
        // ms is only the upper limit; the configured times are 40 ms.
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 2000));
        EXPECT_EQ(calibration_events(events), (QList<uint32_t> { c.report }));
        bool shutdown = false;
        for (const QList<QVariant>& event : std::as_const(events))
            shutdown = shutdown || (event.at(0).value<uint32_t>() == 0xE854 && event.at(1).value<uint32_t>() == 0x80000000u);
        EXPECT_TRUE(shutdown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->silenced(); }, 2000));
        // The mask keeps the three low bits, where the mode is read.
        EXPECT_EQ(reg(0xC028) & 0x7, 4u) << "the mode back";
        EXPECT_EQ(reg(0xE854), 1u);
        EXPECT_EQ(write(0x0A00, 2), 0);
        EXPECT_EQ(write(0xC028, 0x20), 0) << "no longer busy";
    }

    // without the restart: the end report is the mode
    make(R"({"address": "10.77.0.11", "generation": "newer", "calibration_ms": 40, "calibration_restart": false})");
    ASSERT_EQ(write(0xC028, 1), 0);
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    ASSERT_EQ(write(0xC028, 0x40), 0);
    // There is no silence to wait for here, so the wait is for the second event: first the command
    // 0x40, then the mode 1 set above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calibration_events(events).size() == 2; }, 2000));
    EXPECT_EQ(calibration_events(events), (QList<uint32_t> { 0x40, 1 }));
    EXPECT_FALSE(camera->silenced());
    const QList<QJsonObject> all = log_lines("calibration");
    ASSERT_GE(all.size(), 2);
    // The log also holds the calibrations of the four cameras before, so only the last two lines
    // belong to this one.
    const QList<QJsonObject> lines = all.mid(all.size() - 2);
    EXPECT_EQ(lines.at(0).value("phase").toString(), "start");
    EXPECT_EQ(lines.at(0).value("command").toString(), "0x00000040");
    // The default is true, so a missing "restart" key fails the check as well.
    EXPECT_EQ(lines.at(1).value("restart").toBool(true), false);
}

TEST_F(WifiCalibrationTest, PrnuNeedsAPrnuSensorAndForColourTheStackList)
{
    make(R"({"address": "10.77.0.11", "generation": "older"})"); // L13C
    EXPECT_EQ(write(0xC028, 0x200), 0x8002);
    // 255 is the largest value the register takes.
    EXPECT_EQ(write(0xC02C, 255), 0);
    EXPECT_EQ(write(0xC02C, 256), 0x8002);

    // The long calibration time keeps the calibration running up to the last write, where a mode
    // is still accepted although a second command would get 0x8007.
    make(R"({"address": "10.77.0.12", "generation": "newer", "calibration_ms": 10000})"); // AL5C
    EXPECT_EQ(write(0xC028, 0x200), 0x8002) << "no stack list";
    EXPECT_EQ(write_memory(0xC0D8, R"({"red": "/r", "green": "/g"})"), 0);
    EXPECT_EQ(write(0xC028, 0x200), 0x8002) << "blue missing";
    // The same kind of list with all three colours, spread over lines: the white space must not
    // matter.
    EXPECT_EQ(write_memory(0xC0D8, "{\n    \"red\": \"/r\",\n    \"green\": \"/g\",\n    \"blue\": \"/b\"\n}\n"), 0);
    EXPECT_EQ(write(0xC028, 0x200), 0);
    EXPECT_EQ(write(0xC028, 0), 0) << "the noise-correction modes still taken";
}
