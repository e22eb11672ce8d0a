// The camera list dock against the camera emulator on the test network: discovery scans, version
// reads, offline detection and return, dropped and re-added cameras, the adapter's subnet, and the
// selection and sort order across refreshes.

#include "CameraDock.h"
#include "CameraEmulator.h"
#include "CameraRowText.h"
#include "FakeDockHost.h"
#include "KX_comm.h"
#include "ZcpCodec.h"
#include "kxTableView.h"

#include <QApplication>
#include <QComboBox>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

using selvane_test::log_addresses;

constexpr double kDockTimeScale = 0.04; // scan tick 10 ms: offline after 0.8 s, hold-off 0.1 s
constexpr double kHubTimeoutScale = 0.05; // acknowledge time-outs of 300 ms

constexpr int kColName = 0;
constexpr int kColMac = 1;
constexpr int kColIp = 2;
constexpr int kColProtocol = 10;
constexpr int kColBootloader = 11;
constexpr int kColFpga = 12;
constexpr int kColSensor = 13;

uint32_t camera_key(const char* dotted)
{
    return KX_COMM::ZCP::key_from_host_order(QHostAddress(QString::fromLatin1(dotted)).toIPv4Address());
}

QJsonObject config(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

const char* const kTwoCameras = R"json({
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "user_name": "Bench left",
         "mac": "00:1b:2c:aa:0f:09", "fpga_version": "0x01020003",
         "bootloader": "Bootloader 1.8.0 (WD series)", "sensor_text": "LUX13HS rev C"},
        {"address": "10.77.0.12", "generation": "newer", "user_name": "Bench right",
         "fpga_version": "0x05010020", "sensor_text": "LINCE5M rev A"}
    ]})json";

class CameraScanTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }

    void SetUp() override
    {
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        CameraDock::set_time_scale(kDockTimeScale);
    }

    void TearDown() override
    {
        dock.reset();
        hub.reset();
        EmulatorTest::TearDown();
    }

    // Starts the emulator, the hub and the dock; the dock starts scanning on its own.
    void start(const char* json)
    {
        start_emulator(config(json));
        hub = std::make_unique<KX_comm>(0, 0, kHubTimeoutScale);
        host.hub = hub.get();
        dock = std::make_unique<CameraDock>();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->is_scanning(); }, 5000)) << "the scan did not start";
    }

    QStandardItemModel& model() const { return *dock->table_model(); }

    int row_of(const QString& ip) const
    {
        for (int row = 0; row < model().rowCount(); ++row)
            if (cell(row, kColIp) == ip)
                return row;
        return -1;
    }

    QString cell(int row, int column) const
    {
        const QStandardItem* item = model().item(row, column);
        return item ? item->text() : QString();
    }

    bool wait_listed(const QString& ip, int timeout_ms = 5000) const
    {
        return QTest::qWaitFor([&] { return row_of(ip) >= 0; }, timeout_ms);
    }

    int index_of(const char* dotted) const
    {
        const uint32_t ip = camera_key(dotted);
        for (int i = 0; i < dock->camera_count(); ++i)
            if (dock->camera_at(i)->ip_addr == ip)
                return i;
        return -1;
    }

    // The emulator's commands of one kind at one register for one camera.
    int commands(const QString& cmd, const QString& camera, uint32_t address = 0) const
    {
        const QList<QJsonObject> entries = emulator.log(QStringLiteral("command"));
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const QJsonObject& entry) {
            return entry.value("cmd").toString() == cmd
                && (camera.isEmpty() || entry.value("camera").toString() == camera)
                && (address == 0 || log_addresses(entry).value(0) == address);
        }));
    }

    void fault(const QString& camera, const QString& command, uint32_t address, int count)
    {
        const QJsonObject reply = emulator.control({ { "op", "fault" }, { "camera", camera },
            { "command", command }, { "address", QStringLiteral("0x%1").arg(address, 0, 16) },
            { "action", "drop" }, { "count", count } });
        ASSERT_FALSE(reply.isEmpty());
    }

    // Whether the camera's version reads after its return have all been answered (the bootloader
    // read comes last).
    bool returning_reads_done(const QString& camera) const
    {
        const QList<QJsonObject> entries = emulator.log(QStringLiteral("command"));
        int after_return = 0;
        bool silenced_seen = false;
        for (const QJsonObject& entry : entries) {
            if (entry.value("camera").toString() != camera)
                continue;
            if (entry.value("ack").toString() == QStringLiteral("silenced"))
                silenced_seen = true;
            else if (silenced_seen && entry.value("cmd").toString() == QStringLiteral("READMEM"))
                ++after_return;
        }
        return after_return >= 2;
    }

    void silence(const QString& camera, bool on)
    {
        ASSERT_FALSE(emulator.control({ { "op", "silence" }, { "camera", camera }, { "on", on } }).isEmpty());
    }

    QTemporaryDir settings_dir;
    FakeDockHost host;
    std::unique_ptr<KX_comm> hub;
    std::unique_ptr<CameraDock> dock;
};

TEST_F(CameraScanTest, ListsBothCamerasWithTheirCellTextsAndOpensTheChosenRow)
{
    start(kTwoCameras);
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
    EXPECT_EQ(host.status, QStringLiteral("Searching for cameras..."));
    EXPECT_EQ(host.bound, dock.get());

    const int left = row_of("10.77.0.11");
    EXPECT_EQ(cell(left, kColName), QStringLiteral("Bench left"));
    EXPECT_EQ(cell(left, kColMac), QStringLiteral("00:1b:2c:aa:0f:09"));
    EXPECT_EQ(cell(left, kColProtocol), QStringLiteral(" 1.02"));
    EXPECT_EQ(cell(left, kColFpga), QStringLiteral("1.2.3"));
    EXPECT_EQ(cell(left, kColSensor), QStringLiteral("LUX13HS rev C"));
    EXPECT_EQ(cell(left, kColBootloader), QStringLiteral("Bootloader 1.8.0 (WD series)"));
    EXPECT_EQ(cell(left, 3), QStringLiteral("255.255.255.0"));
    const int right = row_of("10.77.0.12");
    EXPECT_EQ(cell(right, kColName), QStringLiteral("Bench right"));
    EXPECT_EQ(cell(right, kColFpga), QStringLiteral("5.1.32"));
    EXPECT_EQ(cell(right, kColSensor), QStringLiteral("LINCE5M rev A"));
    // Each record got its own camera's versions, although both were read through one socket.
    EXPECT_EQ(dock->get_info_by_row(left)->ip_addr, camera_key("10.77.0.11"));
    EXPECT_EQ(dock->get_info_by_row(right)->fpga_version, 0x05010020u);

    // Opening: the selected row goes to the main window with the stream choice.
    EXPECT_EQ(dock->find_in_table(camera_key("10.77.0.99")), -1);
    const int row = row_of("10.77.0.12");
    dock->table()->setCurrentIndex(model().index(row, 0));
    dock->open_selected_camera();
    ASSERT_EQ(host.opened_rows.size(), 1u);
    EXPECT_EQ(host.opened_rows.back(), row);
    EXPECT_EQ(dock->get_info_by_row(row)->auto_live, 1);

    // Reopening a camera that is not in the table opens nothing (not row 0's camera).
    dock->set_scanning(false);
    const int index = index_of("10.77.0.12");
    dock->open_camera(index);
    EXPECT_EQ(host.opened_rows.size(), 2u);
    model().removeRows(0, model().rowCount());
    dock->open_camera(index);
    dock->open_camera(dock->camera_count());
    EXPECT_EQ(host.opened_rows.size(), 2u);
}

TEST_F(CameraScanTest, RecordsOfOpenCameraWindowsAreNeverDropped)
{
    start(kTwoCameras);
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
    dock->set_scanning(false);
    host.open_window(camera_key("10.77.0.11"));

    // "Clear" on a camera whose window is open: the window is activated, the box says why, nothing
    // is dropped.
    dock->table()->setCurrentIndex(model().index(row_of("10.77.0.11"), 0));
    QString box_title;
    QString box_text;
    QTimer::singleShot(0, dock.get(), [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box_title = box->windowTitle();
        box_text = box->text();
        box->accept();
    });
    dock->do_clear_entry();
    EXPECT_EQ(box_title, QStringLiteral("Camera window"));
    EXPECT_EQ(box_text, QStringLiteral("Please close the window before trying to clear the camera."));
    EXPECT_EQ(dock->camera_count(), 2);
    EXPECT_EQ(host.area.activeSubWindow(), host.find_camera_window(camera_key("10.77.0.11")));

    // "Clear" on the other one drops it and rebuilds the table.
    dock->table()->setCurrentIndex(model().index(row_of("10.77.0.12"), 0));
    dock->do_clear_entry();
    EXPECT_EQ(dock->camera_count(), 1);
    EXPECT_EQ(row_of("10.77.0.12"), -1);
    EXPECT_GE(row_of("10.77.0.11"), 0);

    // Restarting the scan keeps the open camera's record and lists it again without a new answer.
    silence("10.77.0.11", true);
    dock->set_scanning(true);
    EXPECT_EQ(dock->camera_count(), 1);
    EXPECT_EQ(dock->camera_at(0)->ip_addr, camera_key("10.77.0.11"));
    EXPECT_TRUE(wait_listed("10.77.0.12"));
    EXPECT_TRUE(wait_listed("10.77.0.11"));
}

TEST_F(CameraScanTest, SilentCameraIsStruckOutAndComesBackAfterItsHoldOff)
{
    start(kTwoCameras);
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
    const int index = index_of("10.77.0.12");
    ASSERT_GE(index, 0);

    silence("10.77.0.12", true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->camera_at(index)->offline != 0; }, 10000));
    EXPECT_GT(dock->camera_at(index)->missed_scans, CameraDock::missing_scans_limit);
    // The next refresh shows the whole row struck out; the other camera's row is not.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int row = row_of("10.77.0.12");
            return row >= 0 && model().item(row, kColName)->font().strikeOut()
                && model().item(row, kColSensor)->font().strikeOut();
        },
        5000));
    EXPECT_FALSE(model().item(row_of("10.77.0.11"), kColName)->font().strikeOut());
    // Offline records cannot be opened; the retry callback hears why.
    dock->table()->setCurrentIndex(model().index(row_of("10.77.0.12"), 0));
    QString reason;
    dock->open_selected_camera([&](const QString& text) { reason = text; });
    EXPECT_EQ(reason, QStringLiteral("camera is offline"));
    EXPECT_TRUE(host.opened_rows.empty());

    const int reads_before = commands("READREG", "10.77.0.12", CameraDock::GIGE_REG_FPGA_VER);
    silence("10.77.0.12", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->camera_at(index)->offline == 0; }, 5000));
    EXPECT_EQ(dock->camera_at(index)->offline_holdoff, 0u);
    // Its versions are read again, and the rebuilt row is no longer struck out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return commands("READREG", "10.77.0.12", CameraDock::GIGE_REG_FPGA_VER) > reads_before; },
        5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int row = row_of("10.77.0.12");
            return row >= 0 && !model().item(row, kColName)->font().strikeOut();
        },
        5000));
    EXPECT_EQ(cell(row_of("10.77.0.12"), kColFpga), QStringLiteral("5.1.32"));
}

TEST_F(CameraScanTest, CameraThatIgnoresVersionReadsIsDroppedAndAddedAgain)
{
    start_emulator(config(kTwoCameras));
    // .12 drops its first version read; .11 never answers any of them.
    fault("10.77.0.12", "READREG", CameraDock::GIGE_REG_FPGA_VER, 1);
    fault("10.77.0.11", "READREG", CameraDock::GIGE_REG_FPGA_VER, -1);
    hub = std::make_unique<KX_comm>(0, 0, kHubTimeoutScale);
    host.hub = hub.get();
    dock = std::make_unique<CameraDock>();

    ASSERT_TRUE(wait_listed("10.77.0.12", 10000));
    EXPECT_GE(commands("READREG", "10.77.0.12", CameraDock::GIGE_REG_FPGA_VER), 2);
    EXPECT_EQ(cell(row_of("10.77.0.12"), kColFpga), QStringLiteral("5.1.32"));

    // The silent reader keeps being asked again after each new answer, never listed, and the pass
    // never stalls on it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return commands("READREG", "10.77.0.11", CameraDock::GIGE_REG_FPGA_VER) >= 3; }, 10000));
    EXPECT_EQ(row_of("10.77.0.11"), -1);
    EXPECT_EQ(model().rowCount(), 1);
}

// One device that never answers its version read must not keep a healthy camera out of the table:
// sampled right after every refresh (the pass has then shown every complete record), over many scan
// periods, while the other's read is in flight most of the time.
TEST_F(CameraScanTest, CameraWhoseVersionReadGoesUnansweredKeepsNoOtherOut)
{
    start_emulator(config(kTwoCameras));
    fault("10.77.0.11", "READREG", CameraDock::GIGE_REG_FPGA_VER, -1);
    hub = std::make_unique<KX_comm>(0, 0, kHubTimeoutScale);
    host.hub = hub.get();
    dock = std::make_unique<CameraDock>();
    ASSERT_TRUE(wait_listed("10.77.0.12", 10000));

    int refreshes = 0;
    QStringList missing_at;
    QObject::connect(dock.get(), &CameraDock::search_complete, dock.get(), [&] {
        ++refreshes;
        if (row_of("10.77.0.12") < 0)
            missing_at << QString::number(refreshes);
    });
    // 30 scan periods of 90 ms; the unanswered read times out after 300 ms and is asked again
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes >= 30; }, 15000));
    EXPECT_TRUE(missing_at.isEmpty()) << "10.77.0.12 missing after refreshes " << missing_at.join(u',').toStdString();
    EXPECT_EQ(row_of("10.77.0.11"), -1);
    EXPECT_GE(commands("READREG", "10.77.0.11", CameraDock::GIGE_REG_FPGA_VER), 3);
}

TEST_F(CameraScanTest, ReturningCameraRepliesLandInTheirOwnRecord)
{
    start_emulator(config(R"json({
        "cameras": [
            {"address": "10.77.0.11", "generation": "newer", "fpga_version": "0x0B000001", "sensor_text": "eleven"},
            {"address": "10.77.0.12", "generation": "newer", "fpga_version": "0x0C000002", "sensor_text": "twelve"},
            {"address": "10.77.0.13", "generation": "newer", "fpga_version": "0x0D000003", "sensor_text": "thirteen"}
        ]})json"));
    silence("10.77.0.13", true);
    hub = std::make_unique<KX_comm>(0, 0, kHubTimeoutScale);
    host.hub = hub.get();
    dock = std::make_unique<CameraDock>();
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));

    silence("10.77.0.12", true);
    const int twelve = index_of("10.77.0.12");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->camera_at(twelve)->offline != 0; }, 10000));

    // The new camera's first version read is answered late: the refresh pass waits on it while the
    // returning camera's three reads queue up behind it on the same socket.
    emulator.control({ { "op", "fault" }, { "camera", "10.77.0.13" }, { "command", "READREG" },
        { "address", "0xe950" }, { "action", "delay" }, { "delay_ms", 150 }, { "count", 1 } });
    const qint64 seq = emulator.last_seq();
    silence("10.77.0.13", false);
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "READREG"
                && entry.value("camera").toString() == "10.77.0.13";
        },
        5000, seq));
    silence("10.77.0.12", false);

    ASSERT_TRUE(wait_listed("10.77.0.13"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->camera_at(twelve)->offline == 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return returning_reads_done("10.77.0.12"); }, 5000));
    for (const auto& [ip, fpga, sensor] :
        { std::tuple { "10.77.0.11", "11.0.1", "eleven" }, std::tuple { "10.77.0.12", "12.0.2", "twelve" },
            std::tuple { "10.77.0.13", "13.0.3", "thirteen" } }) {
        const KX_COMM::KX_CAMERA_INFO* info = dock->camera_at(index_of(ip));
        ASSERT_NE(info, nullptr) << ip;
        EXPECT_EQ(CameraRowText::fpga_version_text(info->fpga_version), QString::fromLatin1(fpga)) << ip;
        EXPECT_EQ(CameraRowText::field_text(info->sensor_version), QString::fromLatin1(sensor)) << ip;
    }
}

TEST_F(CameraScanTest, VersionsReadAsZeroOrEmptyAreTakenAndTheCameraListed)
{
    start(R"json({
        "cameras": [
            {"address": "10.77.0.11", "generation": "newer", "user_name": "Blank",
             "fpga_version": 0, "bootloader": "", "sensor_text": ""}
        ]})json");
    ASSERT_TRUE(wait_listed("10.77.0.11"));
    const int row = row_of("10.77.0.11");
    EXPECT_EQ(cell(row, kColFpga), QStringLiteral("0.0.0"));
    EXPECT_EQ(cell(row, kColBootloader), QStringLiteral("X"));
    EXPECT_EQ(cell(row, kColSensor), QString());

    // What the camera answered is what it has: it is not read again in later passes, and its row
    // stays.
    const int discoveries_before = commands("DISCOVERY", "10.77.0.11");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return commands("DISCOVERY", "10.77.0.11") >= discoveries_before + 5; }, 5000));
    EXPECT_EQ(commands("READREG", "10.77.0.11", CameraDock::GIGE_REG_FPGA_VER), 1);
    EXPECT_EQ(commands("READMEM", "10.77.0.11"), 2);
    EXPECT_GE(row_of("10.77.0.11"), 0);
}

TEST_F(CameraScanTest, AnswersFromOutsideTheAdapterSubnetAreIgnored)
{
    start(kTwoCameras);
    auto* cb_ni = dock->findChild<QComboBox*>(QStringLiteral("cb_ni"));
    ASSERT_NE(cb_ni, nullptr);
    const int real = cb_ni->findText(QStringLiteral("sv-prog (10.77.0.1)"));
    ASSERT_GE(real, 0);
    // The same adapter with a /29 mask: 10.77.0.11 and .12 lie outside it.
    cb_ni->addItem(QStringLiteral("narrow"),
        QStringList { QStringLiteral("sv-prog"), QStringLiteral("fffffff8"), QStringLiteral("a4d0001") });
    cb_ni->setCurrentIndex(cb_ni->count() - 1);
    const int discoveries = commands("DISCOVERY", "10.77.0.11");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return commands("DISCOVERY", "10.77.0.11") >= discoveries + 4; }, 5000));
    QTest::qWait(50); // the last answers' intake
    EXPECT_EQ(dock->camera_count(), 0);

    cb_ni->setCurrentIndex(real);
    EXPECT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
}

TEST_F(CameraScanTest, SelectionAndSortOrderSurviveRefreshes)
{
    start(kTwoCameras);
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
    dock->do_hdr_clicked(kColIp);
    dock->do_hdr_clicked(kColIp); // IP, descending
    ASSERT_EQ(cell(0, kColIp), QStringLiteral("10.77.0.12"));

    for (const char* chosen : { "10.77.0.11", "10.77.0.12" }) {
        dock->table()->setCurrentIndex(model().index(row_of(chosen), 0));
        QSignalSpy refreshes(dock.get(), &CameraDock::search_complete);
        ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes.size() >= 3; }, 5000));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return model().rowCount() == 2 && row_of("10.77.0.11") >= 0; }, 5000));
        EXPECT_EQ(cell(0, kColIp), QStringLiteral("10.77.0.12"));
        EXPECT_EQ(cell(1, kColIp), QStringLiteral("10.77.0.11"));
        const QModelIndex current = dock->table()->currentIndex();
        ASSERT_TRUE(current.isValid());
        EXPECT_EQ(cell(current.row(), kColIp), QString::fromLatin1(chosen));
    }
}

TEST_F(CameraScanTest, ResumedScanSelectsTheCameraItWasOnOnceItsRowIsBack)
{
    start(kTwoCameras);
    ASSERT_TRUE(wait_listed("10.77.0.11") && wait_listed("10.77.0.12"));
    dock->do_hdr_clicked(kColIp);
    dock->do_hdr_clicked(kColIp); // IP, descending: the chosen camera is not in the first row
    const auto current_ip = [&] {
        const QModelIndex current = dock->table()->currentIndex();
        return current.isValid() ? cell(current.row(), kColIp) : QString();
    };
    const auto pause_and_resume = [&] {
        dock->table()->setCurrentIndex(model().index(row_of("10.77.0.11"), 0));
        dock->set_scanning(false); // a save runs
        dock->set_scanning(true); // and ends: the list is rebuilt
        ASSERT_EQ(model().rowCount(), 0);
    };

    // The camera whose window saved keeps its record and is listed again at the first refresh.
    host.open_window(camera_key("10.77.0.11"));
    pause_and_resume();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().rowCount() == 2; }, 5000));
    EXPECT_EQ(cell(0, kColIp), QStringLiteral("10.77.0.12"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return current_ip() == QStringLiteral("10.77.0.11"); }, 5000));

    // Without a window its record goes; while it is silent the first row stands in for it, over
    // several refreshes, and once its row is back it is selected again.
    host.windows.clear();
    silence("10.77.0.11", true);
    QSignalSpy refreshes(dock.get(), &CameraDock::search_complete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes.size() >= 2; }, 5000)); // its last answers taken in
    pause_and_resume();
    refreshes.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes.size() >= 3 && row_of("10.77.0.12") >= 0; }, 5000));
    EXPECT_EQ(row_of("10.77.0.11"), -1);
    EXPECT_EQ(current_ip(), QStringLiteral("10.77.0.12"));
    silence("10.77.0.11", false);
    ASSERT_TRUE(wait_listed("10.77.0.11"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return current_ip() == QStringLiteral("10.77.0.11"); }, 5000));
}

} // namespace
