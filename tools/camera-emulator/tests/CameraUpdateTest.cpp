// The emulated camera's software update: the older camera's 0xC060 := 0x5555 with its restart and
// new version, the newer camera's update request in 0xC0C4 (accepted and refused forms), its steps
// in the command log and the journal file, and the discovery answer's version after the restart.
#include "CameraCodec.h"
#include "CameraConfig.h"
#include "CameraReboot.h"
#include "CameraUpdate.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "EmulatorCommands.h"
#include "ZcpConstants.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace emu;

namespace camera_update_test {

// The tests send everything as this requester, so the control taken in make also covers the update
// requests.
const Requester upd_program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// Starts software updates on an emulated camera and follows them to the version it reports
// afterwards. The older camera is updated by a register write, the newer one by a JSON request
// written to 0xC0C4. Both end in a restart, so a test starts the update, lets wait_back run the
// event loop until the log says the camera is up, and then checks the log lines, the journal and
// the discovery answer.
class CameraUpdateTest : public ::testing::Test {
protected:
    void make(const char* generation, const QString& more = {})
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        // The short restart and step times keep a whole update well below the limit in wait_back.
        // The extra text must be empty or start with a comma, since it follows a number.
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "reboot_ms": 50, "update_step_ms": 20%2}]})")
                                    .arg(QLatin1StringView(generation), more)
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        const CameraConfig& setup = config->cameras.first();
        camera = std::make_unique<EmulatedCamera>(setup, 1.0, nullptr);
        new CameraReboot(camera.get(), log, setup.reboot_ms);
        // The object is not stored, because the camera owns it as a child and a test can get it
        // with findChild.
        new CameraUpdate(camera.get(), log, setup, setup.update_step_ms);
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), upd_program).status;
    }
    uint16_t request(const QByteArray& json)
    {
        return camera->handle(emu_test::command(0x0086, emu_test::words({ 0xC0C4 }) + json), upd_program).status;
    }
    QString discovered_version() const
    {
        // the discovery answer as the camera sends it (the payload after the 8-byte header)
        const QByteArray payload = camera->handle(emu_test::command(0x0002, {}), upd_program).payload;
        // DISC_DEVICE_VERSION counts from the start of the packet, but the payload begins behind
        // the 8-byte header, so 8 is taken off. The field has 32 bytes and the text ends at its
        // first NUL.
        const QByteArray field = payload.mid(KX_COMM::ZCP::DISC_DEVICE_VERSION - 8, 32);
        return QString::fromLatin1(field.left(field.indexOf('\0')));
    }
    QList<QJsonObject> log_lines(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        QList<QJsonObject> lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                lines.append(entry);
        }
        return lines;
    }
    bool wait_back()
    {
        // The log file is read again on each poll. The condition looks at the last restart line,
        // so it would be true at once if an earlier restart had already finished; each test here
        // waits for one restart only.
        return QTest::qWaitFor([&] { return !log_lines("reboot").isEmpty() && log_lines("reboot").last().value("phase") == "up"; }, 5000);
    }

    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    std::unique_ptr<EmulatedCamera> camera;
};

TEST_F(CameraUpdateTest, OlderCameraUpdatesFromTheSdCard)
{
    make("older", R"(, "update_version": "3.5.0")");
    // This is the version the older camera reports when none is configured. update_version is what
    // the next one will be, and it must not show before the update.
    EXPECT_EQ(discovered_version(), "3.4.2");
    EXPECT_EQ(request("{}"), 0x8003) << "no update buffer on the older camera";
    ASSERT_EQ(write(0xC060, 0x5555), 0);
    ASSERT_TRUE(wait_back());
    const QList<QJsonObject> updates = log_lines("update");
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first().value("source").toString(), "sd");
    // The update goes through the same restart as a reboot, and only the logged cause tells them
    // apart.
    EXPECT_EQ(log_lines("reboot").first().value("cause").toString(), "update");
    EXPECT_EQ(discovered_version(), "3.5.0");
}

TEST_F(CameraUpdateTest, NewerCameraRequests)
{
    make("newer");
    EXPECT_EQ(write(0xC060, 0x5555), 0x8002) << "0x5555 is the older camera's";
    struct Case {
        const char* json;
        uint16_t status;
    };
    // One to four numbers make a valid version, while five or a leading letter do not. An empty
    // version stands for the configured update_version, which this camera lacks. A request without
    // net must name a known device and a package without a path.
    const Case cases[] = {
        { R"({"net": true, "version": "9.9.9"})", 0 },
        { R"({"net": true, "version": "1"})", 0 },
        { R"({"net": true, "version": "1.2.3.4"})", 0 },
        { R"({"net": false, "device": "/media/sd0", "package": "tervik_9.9.9.tar.xz", "version": "9.9.9"})", 0 },
        { R"({"net": true, "version": ""})", 0x8002 },           // no update_version configured
        { R"({"net": true, "version": "1.2.3.4.5"})", 0x8002 },
        { R"({"net": true, "version": "v9"})", 0x8002 },
        { R"({"net": "yes", "version": "9.9.9"})", 0x8002 },
        { R"({"version": "9.9.9"})", 0x8002 },
        { R"({"net": false, "device": "/media/none", "package": "p.tar.xz", "version": "9.9.9"})", 0x8002 },
        { R"({"net": false, "device": "/media/sd0", "package": "../p.tar.xz", "version": "9.9.9"})", 0x8002 },
        { R"([1, 2])", 0x8002 },
        { "not json", 0x8002 },
    };
    QJsonObject accepted;
    for (const Case& c : cases) {
        const CameraUpdate* update = camera->findChild<CameraUpdate*>();
        ASSERT_NE(update, nullptr);
        // Asking check_request only judges the request and starts nothing, so one camera can serve
        // all the cases, even the accepted ones. An empty reason means accepted.
        const QString reason = update->check_request(c.json, &accepted);
        EXPECT_EQ(reason.isEmpty(), c.status == 0) << c.json << " " << reason.toStdString();
    }
    // Refused through the buffer: logged, nothing starts.
    EXPECT_EQ(request(R"({"net": true, "version": "v9"})"), 0x8002);
    ASSERT_EQ(log_lines("update_refused").size(), 1);
    EXPECT_FALSE(log_lines("update_refused").first().value("reason").toString().isEmpty());
    // This also confirms that none of the accepted checks in the loop started an update.
    EXPECT_TRUE(log_lines("update").isEmpty());
}

TEST_F(CameraUpdateTest, NewerCameraStepsJournalAndNewVersion)
{
    const QString journal = folder.filePath("journal.jsonl");
    {
        QFile seed(journal);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        // A raw string would take \n as two characters, so the newline comes from an ordinary
        // literal joined to it. The seeded boot number 4 lets the test see that the camera counts
        // on from an existing journal.
        seed.write(R"({"boot": 4, "marker": "boot"})" "\n");
    }
    make("newer", QStringLiteral(R"(, "journal": "%1", "update_version": "6.0.0")").arg(journal));
    QByteArray padded = R"({"net": true, "version": ""})";
    // Zero bytes behind the JSON must not spoil the request, as a program may send its whole
    // buffer.
    padded.append(QByteArray(8, '\0'));
    ASSERT_EQ(request(padded), 0);
    ASSERT_TRUE(wait_back());
    const QList<QJsonObject> update = log_lines("update");
    ASSERT_EQ(update.size(), 1);
    // The request left the version empty, so the configured one is used and logged.
    EXPECT_EQ(update.first().value("version").toString(), "6.0.0");
    EXPECT_TRUE(update.first().value("net").toBool());
    EXPECT_FALSE(update.first().contains("device"));
    QStringList steps;
    for (const QJsonObject& step : log_lines("update_step"))
        steps << step.value("msg").toString();
    EXPECT_EQ(steps, QStringList({ "Update requested: version 6.0.0", "Downloading tervik_6.0.0.tar.xz", "Installing",
                         "Rebooting" }));
    EXPECT_EQ(discovered_version(), "6.0.0");

    QFile file(journal);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QJsonObject> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    // One seeded line, the boot marker from when the camera was made, four steps and the marker
    // after the restart. The steps therefore carry boot 5 and the last marker boot 6.
    ASSERT_EQ(lines.size(), 1 + 1 + 4 + 1);
    EXPECT_EQ(lines.at(1), QJsonDocument::fromJson(R"({"boot": 5, "marker": "boot"})").object());
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(lines.at(i).value("boot").toInt(), 5);
        EXPECT_EQ(lines.at(i).value("ident").toString(), "update.sh");
        EXPECT_EQ(lines.at(i).value("prio").toInt(), 6);
        EXPECT_EQ(lines.at(i).value("pid").toInt(), 812);
        // The steps start at the third journal line, so line i belongs to step i - 2.
        EXPECT_EQ(lines.at(i).value("msg").toString(), steps.at(i - 2));
        // The time is in milliseconds since 1970. A value in seconds would be about a thousand
        // times too small and fail here.
        EXPECT_GT(lines.at(i).value("t_ms").toDouble(), 1.6e12);
    }
    EXPECT_EQ(lines.at(6), QJsonDocument::fromJson(R"({"boot": 6, "marker": "boot"})").object());
    EXPECT_TRUE(QFileInfo(journal).permissions() & QFileDevice::ReadOther);
}

TEST_F(CameraUpdateTest, FirstStepWaitsForTheUpdateAfterFile)
{
    const QString after = folder.filePath("following");
    make("newer", QStringLiteral(R"(, "update_version": "6.0.0", "update_after": "%1")").arg(after));
    // The request is acknowledged at once, although its first step has to wait for the file.
    ASSERT_EQ(request(R"({"net": true, "version": ""})"), 0);
    // At 20 ms a step, all four steps would have been logged by now if the missing file did not
    // hold them back.
    QTest::qWait(200); // ten step periods
    EXPECT_TRUE(log_lines("update_step").isEmpty());
    QFile touched(after);
    ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    // Nothing is written to the file, since its mere existence lets the update go on.
    touched.close();
    ASSERT_TRUE(wait_back());
    EXPECT_EQ(log_lines("update_step").size(), 4);
    EXPECT_EQ(discovered_version(), "6.0.0");
}

} // namespace camera_update_test
