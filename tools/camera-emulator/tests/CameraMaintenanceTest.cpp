// The emulated camera's maintenance registers: the restarts of 0xC060 and 0xE874 with their
// shutdown report, the power-down held until power_on, the configuration text handed out through
// 0xC070/0xC244/0xC248, the pushed file's blocks and its apply, and the clock and its texts.
#include "CameraCodec.h"
#include "EmulatorCommands.h"
#include "CameraConfig.h"
#include "CameraMaintenance.h"
#include "CameraReboot.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace maintenance_test {

// All commands in these tests come from this one requester, so the control that make takes covers
// the later writes until a restart drops it.
const Requester maint_program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// Runs an emulated camera through restarts, power-down, configuration transfer and clock changes.
// make builds the camera with its CameraReboot and CameraMaintenance and takes control, after
// which the tests write registers and memory as a program would. Restarts happen later, in the
// event loop, so a test first waits for the camera to fall silent and then for wait_up. Control is
// lost in a restart and must be taken again before the next write.
class CameraMaintenanceTest : public ::testing::Test {
protected:
    void make(const char* generation, const char* more = "")
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        // Some tests call make several times. The log is opened only once, so the lines of all
        // their cameras gather in one file.
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        // 0xA004 = 7 and 0xE82C = 500 are the known starting values that the tests below compare
        // with. The extra text lands behind the registers object, so it must be empty or start
        // with a comma.
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "reboot_ms": 100, "registers": {"0xA004": 7, "0xE82C": 500}%2}]})")
                                    .arg(QLatin1StringView(generation), QLatin1StringView(more))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        const CameraConfig& setup = config->cameras.first();
        camera = std::make_unique<EmulatedCamera>(setup, 1.0, nullptr);
        // The pointer is not kept here, since CameraReboot::of finds the object again from the
        // camera.
        new CameraReboot(camera.get(), log, setup.reboot_ms);
        maintenance = new CameraMaintenance(camera.get(), log, setup);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), maint_program).status;
    }
    uint16_t write_memory(uint32_t selector, const QByteArray& data)
    {
        return camera->handle(emu_test::command(0x0086, emu_test::words({ selector }) + data), maint_program).status;
    }
    QByteArray read_memory(uint32_t selector, uint16_t count)
    {
        QByteArray length(4, '\0');
        qToBigEndian(count, length.data() + 2);
        const EmulatedCamera::Reply reply
            = camera->handle(emu_test::command(0x0084, emu_test::words({ selector }) + length), maint_program);
        EXPECT_EQ(reply.status, 0);
        return reply.payload.mid(4);
    }
    uint32_t reg(uint32_t address) const { return camera->register_value(address).value_or(0xDEADBEEF); }
    QList<QJsonObject> log_lines(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        QList<QJsonObject> lines;
        // The restart test asks for lines before make has opened the log, so a file that cannot be
        // opened counts as no lines.
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                lines.append(entry);
        }
        return lines;
    }
    bool wait_up() const
    {
        // The restart is configured to take 100 ms, so the 3 seconds are only a limit for a camera
        // that never comes back.
        return QTest::qWaitFor([&] { return !CameraReboot::of(camera.get())->in_progress(); }, 3000);
    }
    // Pushes blocks of (flag, bytes) and returns the status of each write.
    QList<uint16_t> push(const QList<QPair<uint8_t, QByteArray>>& blocks)
    {
        QList<uint16_t> statuses;
        for (const auto& [flag, bytes] : blocks)
            statuses << write_memory(0xC248, QByteArray(1, char(flag)) + bytes);
        return statuses;
    }

    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    std::unique_ptr<EmulatedCamera> camera;
    CameraMaintenance* maintenance = nullptr;
};

// Reboot and factory reset, both generations: acknowledged, SHUTDOWN reported, silent, back live
// without control; the reset brings back the configured values and name.
TEST_F(CameraMaintenanceTest, RestartsReportShutdownAndComeBack)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        camera.reset();
        // The log is shared by both generations, so the lines already there are skipped when this
        // round's restarts are counted.
        const qsizetype reboots_before = log_lines("reboot").size();
        make(generation);
        QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
        ASSERT_EQ(write(0xE82C, 900), 0);
        camera->rename(QStringLiteral("renamed"));
        // Drops whatever the register write and the renaming raised, so the single event expected
        // below is the shutdown report.
        events.clear();

        ASSERT_EQ(write(0xC060, 1), 0);
        EXPECT_FALSE(camera->silenced()) << "acknowledged before going down";
        // The camera goes silent only once the event loop runs, which is why the check just before
        // could still find it answering.
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.at(0).at(0).value<uint32_t>(), 0xE854u);
        EXPECT_EQ(events.at(0).at(1).value<uint32_t>(), 0x80000000u);
        ASSERT_TRUE(wait_up());
        EXPECT_FALSE(camera->silenced());
        EXPECT_EQ(reg(0xE854), 1u);
        EXPECT_EQ(reg(0xE82C), 900u) << "a reboot keeps the settings";
        EXPECT_FALSE(camera->state().value("control_holder").isString());

        // The restart took control away, and without this the two writes to 0xE874 would not test
        // that register's own rules.
        ASSERT_EQ(write(0x0A00, 2), 0);
        EXPECT_EQ(write(0xE874, 2), 0x8002);
        ASSERT_EQ(write(0xE874, 1), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
        ASSERT_TRUE(wait_up());
        // The reboot above kept 900, while the factory reset goes back to the 500 from the
        // configuration. The name likewise changes from "renamed" to the original one.
        EXPECT_EQ(reg(0xE82C), 500u) << "the configured value, not the program's";
        EXPECT_TRUE(camera->memory_content(0x00E8)->startsWith("camera-11"));
        const QList<QJsonObject> reboots = log_lines("reboot").mid(reboots_before);
        // Each restart logs two lines, so index 0 belongs to the reboot and index 2 to the factory
        // reset.
        ASSERT_EQ(reboots.size(), 4);
        EXPECT_EQ(reboots.at(0).value("cause").toString(), "reboot");
        EXPECT_EQ(reboots.at(2).value("cause").toString(), "factory_reset");
    }
}

TEST_F(CameraMaintenanceTest, PowerDownHoldsUntilPowerOn)
{
    make("newer");
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    EXPECT_FALSE(maintenance->power_on()) << "not powered down";
    // 0xAAAA in the same register as the reboot switches the camera off. It reports the same
    // shutdown event but does not come back by itself.
    ASSERT_EQ(write(0xC060, 0xAAAA), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.at(0).at(1).value<uint32_t>(), 0x80000000u);
    QTest::qWait(300); // three times the reboot time: still off
    EXPECT_TRUE(camera->silenced());
    ASSERT_TRUE(maintenance->power_on());
    EXPECT_FALSE(camera->silenced());
    EXPECT_EQ(reg(0xE854), 1u);
    EXPECT_EQ(log_lines("reboot").first().value("phase").toString(), "off");

    // The power-down request: reads 0, and the camera's own change is an event.
    EXPECT_EQ(reg(0xC308), 0u);
    events.clear();
    // Here the camera itself changes the register, and the event must carry that register's
    // address.
    ASSERT_TRUE(camera->change_register(0xC308, 1));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.at(0).at(0).value<uint32_t>(), 0xC308u);
}

TEST_F(CameraMaintenanceTest, ConfigurationTextIsReadInPieces)
{
    make("older");
    ASSERT_EQ(write(0xE82C, 1234), 0);
    // Writing 1 makes the text ready. Only then do 0xC244 give its length and 0xC248 its bytes.
    ASSERT_EQ(write(0xC070, 1), 0);
    const uint32_t length = reg(0xC244);
    ASSERT_GT(length, 512u);
    QByteArray text;
    // The pieces are always 512 bytes, so the last one usually runs past the end and is cut off
    // below. A length of 1200 would take three reads, 1536 bytes.
    while (text.size() < qsizetype(length))
        text += read_memory(0xC248, 512);
    text.truncate(length);
    EXPECT_EQ(text, maintenance->configuration_text());
    const QList<QByteArray> lines = text.trimmed().split('\n');
    // Each line is a decimal address, a 0 and the value: 104 is 0x0068, 40964 is 0xA004 and 59436
    // is 0xE82C. The last one shows the value written above, not the configured 500.
    EXPECT_EQ(lines.at(0), "104,0,Pyrel WD-4K");
    EXPECT_EQ(lines.at(1), "40964,0,7");
    EXPECT_TRUE(lines.contains("59436,0,1234")) << "0xE82C";
    // These registers must not appear in the text. The newline before and the comma behind the
    // number make it match only as a line's address, not as a value or part of a longer number:
    // for 0xC060 the search is for a line starting with 49248.
    for (const uint32_t command : { 0xC060u, 0xC070u, 0xE874u, 0xD310u, 0xA028u })
        EXPECT_FALSE(text.contains(QByteArray("\n").append(QByteArray::number(command)).append(','))) << command;
}

TEST_F(CameraMaintenanceTest, PushedBlocksAndApply)
{
    const QByteArray file = "104,0,Pyrel AX-8\n40964,0,7\n59436,0,4321\n";
    struct Case {
        const char* name;
        QList<QPair<uint8_t, QByteArray>> blocks;
        QList<uint16_t> statuses;
        uint16_t apply;
    };
    const QByteArray head = file.left(10);
    const QByteArray tail = file.mid(10);
    // Each case lists the status for every block and then the one for the apply. A block with flag
    // 2 or 4 needs a flag 1 before it, and a file continued with flag 2 stays incomplete until
    // flag 4. A block of 512 bytes is refused, as the flag makes it 513. The last case is a
    // complete file, but its 40964 line says 8 where this camera has 7, so only the apply fails.
    const QList<Case> cases {
        { "no file", {}, {}, 0x8002 },
        { "first then more only", { { 1, head }, { 2, tail } }, { 0, 0 }, 0x8002 },
        { "more without first", { { 2, head } }, { 0x8002 }, 0x8002 },
        { "last without first", { { 4, file } }, { 0x8002 }, 0x8002 },
        { "unknown flag", { { 1, head }, { 3, tail } }, { 0, 0x8002 }, 0x8002 },
        { "block too long", { { 1, QByteArray(512, 'x') } }, { 0x8002 }, 0x8002 },
        { "other firmware", { { 1, "40964,0,8\n" } }, { 0 }, 0x8002 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new camera for each case keeps the blocks of one from completing the file of the next.
        camera.reset();
        make("newer");
        EXPECT_EQ(push(c.blocks), c.statuses);
        EXPECT_EQ(write(0xC070, 2), c.apply);
        EXPECT_FALSE(CameraReboot::of(camera.get())->in_progress());
    }
    // 1 + 2 + 4 is whole: applied after the restart, logged with its digest.
    EXPECT_EQ(push({ { 1, file.left(5) }, { 2, file.mid(5, 5) }, { 4, file.mid(10) } }), QList<uint16_t>({ 0, 0, 0 }));
    ASSERT_EQ(write(0xC070, 2), 0);
    const QList<QJsonObject> pushed = log_lines("config_pushed");
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed.first().value("sha256").toString(),
        QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(reg(0xE82C), 500u) << "applied only once the camera is back";
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
    ASSERT_TRUE(wait_up());
    EXPECT_EQ(reg(0xE82C), 4321u);
    // A lone block with flag 1 is a whole file.
    ASSERT_EQ(write(0x0A00, 2), 0);
    // The file has no 40964 line and is applied all the same, so the firmware value is compared
    // only when the file gives one.
    EXPECT_EQ(push({ { 1, "59436,0,77\n" } }), QList<uint16_t>({ 0 }));
    ASSERT_EQ(write(0xC070, 2), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->silenced(); }, 1000));
    ASSERT_TRUE(wait_up());
    EXPECT_EQ(reg(0xE82C), 77u);
}

TEST_F(CameraMaintenanceTest, ClockAndTexts)
{
    make("older", R"(, "time_zone": "Europe/Oslo;UTC+01:00", "time_server": "pool.example")");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Two seconds of difference are allowed, because the clock may tick between the two readings.
    EXPECT_LE(std::abs(qint64(reg(0xA028)) - now), 2);
    ASSERT_EQ(write(0xA028, uint32_t(now - 86400)), 0);
    EXPECT_LE(std::abs(qint64(reg(0xA028)) - (now - 86400)), 2);
    const QByteArray zone = read_memory(0xA01C, 64);
    EXPECT_EQ(zone.size(), 64);
    // The text has 21 characters and the length of 22 takes in the NUL. Without an explicit length
    // QByteArray would stop before it, and the end of the text would go unchecked.
    EXPECT_TRUE(zone.startsWith(QByteArray("Europe/Oslo;UTC+01:00\0", 22)));
    EXPECT_TRUE(read_memory(0xA02C, 64).startsWith(QByteArray("pool.example\0", 13)));
    EXPECT_EQ(write_memory(0xA02C, "other.example"), 0);
    EXPECT_TRUE(read_memory(0xA02C, 64).startsWith(QByteArray("other.example\0", 14)));
    // The buffer holds 64 bytes, so 65 are refused.
    EXPECT_EQ(write_memory(0xA02C, QByteArray(65, 'x')), 0x8002) << "longer than the buffer";
}

} // namespace maintenance_test
