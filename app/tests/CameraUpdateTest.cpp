// The camera software update against the emulated cameras and the local update server: the
// strip's offer from the updater's versions, the newer camera's update request in 0xC0C4 and its
// return with the new version, a refused request, and the older camera's package download and
// 0x5555.

#include "CameraWindowTestSupport.h"

#include "CamUpdateDlg.h"
#include "CameraAsker.h"
#include "CameraInfo.h"
#include "KxUpdater.h"
#include "UpdateAsker.h"
#include "UpdateServer.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

using namespace camera_window_app_test;

namespace {

const QString kUpdOlder = QStringLiteral("10.77.0.11");
const QString kUpdNewer = QStringLiteral("10.77.0.12");

class UpdateCameraAsker final : public CameraAsker {
public:
    UpdateCameraAsker() { install(this); }
    ~UpdateCameraAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& title, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        questions << title;
        return answers.isEmpty() ? default_button : answers.takeFirst();
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    int exec(QDialog& dialog) override
    {
        ++dialogs;
        return on_exec ? on_exec(dialog) : int(QDialog::Rejected);
    }
    QList<QMessageBox::StandardButton> answers;
    QStringList questions;
    QStringList notices;
    std::function<int(QDialog&)> on_exec;
    int dialogs = 0;
};

class UpdateFolderAsker final : public UpdateAsker {
public:
    UpdateFolderAsker() { install(this); }
    ~UpdateFolderAsker() override { install(nullptr); }
    QString folder(QWidget*, const QString&, const QString&) override { return chosen; }
    QString chosen;
};

class CameraUpdateTest : public CameraWindowAppTest {
protected:
    void start_both(const update_test::UpdateServer& server)
    {
        start(R"json({"time_scale": 1.0, "cameras": [
            {"address": "10.77.0.11", "generation": "older", "reboot_ms": 300, "update_version": "3.5.0"},
            {"address": "10.77.0.12", "generation": "newer", "reboot_ms": 300, "update_step_ms": 40}]})json",
            { kUpdOlder, kUpdNewer });
        ASSERT_TRUE(downloads.isValid());
        QSettings settings;
        settings.setValue("Updater/server_url", server.url());
        settings.sync();
        updater()->setUpdatePath(downloads.path());
    }
    KxUpdater* updater() const { return window->get_updater(); }
    int check()
    {
        QSignalSpy finished(updater(), &KxUpdater::finished);
        updater()->checkNow();
        return QTest::qWaitFor([&] { return finished.count() > 0; }, 20000) ? finished.first().first().toInt() : -1;
    }
    CameraMDI* open_ready(const QString& ip)
    {
        CameraMDI* camera = open(ip);
        if (!camera || !wait_controlling(ip))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !camera->is_offline() && camera->get_sensor(); }, 5000))
            return nullptr;
        return camera;
    }
    CameraMDI* camera_window(const QString& ip) const
    {
        QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
        return sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
    }
    CameraMDI* wait_reopened(const QString& ip, CameraMDI* old_camera)
    {
        QPointer<CameraMDI> old(old_camera);
        if (!QTest::qWaitFor([&] { return old.isNull() || camera_window(ip) != old; }, 15000))
            return nullptr;
        CameraMDI* fresh = nullptr;
        if (!QTest::qWaitFor([&] { return (fresh = camera_window(ip)) != nullptr && fresh != old; }, 20000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return !fresh->is_offline() && !fresh->is_busy(); }, 10000))
            return nullptr;
        return fresh;
    }
    static QString version_of(CameraMDI* camera)
    {
        return QString::fromLatin1(camera->get_camera_info()->device_version);
    }
    // The data of the WRITEMEMs to a buffer after a point.
    QList<QByteArray> memory_writes(const QString& ip, uint32_t selector, qint64 after) const
    {
        QList<QByteArray> found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEMEM"), after))
            if (selvane_test::log_addresses(e) == QList<uint32_t> { selector })
                found << QByteArray::fromHex(e.value("data").toString().toLatin1());
        return found;
    }
    void activate(CameraMDI* camera)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(camera->parentWidget());
        window->mdi_area()->setActiveSubWindow(sub);
        ASSERT_EQ(window->get_active_camera(), camera);
    }

    QTemporaryDir downloads;
};

} // namespace

// The offer: a newer package (9.9.9) shows the newer camera's Update button in live view and
// enables action_update; the older camera at 3.4.2 is not offered 3.4.1.
TEST_F(CameraUpdateTest, OfferFollowsTheUpdatersVersions)
{
    update_test::UpdateServer server({ "--app", "3.7.2", "--vardo", "3.4.1", "--qn", "9.9.9", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    start_both(server);
    ASSERT_EQ(check(), 7);
    for (const auto& [ip, offered] : { std::pair { kUpdNewer, true }, std::pair { kUpdOlder, false } }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_ready(ip);
        ASSERT_NE(camera, nullptr);
        activate(camera);
        auto* button = camera->get_status_strip()->findChild<QPushButton*>("pb_update");
        ASSERT_NE(button, nullptr);
        // decided at every refresh
        const bool settled = QTest::qWaitFor([&] { return button->isVisibleTo(camera) == offered; }, 5000);
        EXPECT_TRUE(settled);
        // a later refresh decides again: the button turned the other way is put back
        button->setVisible(!offered);
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isVisibleTo(camera) == offered; }, 5000));
        // (the action follows whichever window refreshed last: checked where it is offered)
        if (offered) {
            EXPECT_TRUE(window->findChild<QAction*>("action_update")->isEnabled());
        }
    }
}

// Newer camera: with the version known, 0xC0C4 gets exactly {"net": true, "version": "9.9.9"},
// indented; the emulator's steps and restart follow and the camera's window is online again. A
// refused request is told and the window stays online.
TEST_F(CameraUpdateTest, NewerCameraUpdatesOverTheNetwork)
{
    update_test::UpdateServer server({ "--qn", "9.9.9", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    start_both(server);
    ASSERT_EQ(check(), 7);
    CameraMDI* camera = open_ready(kUpdNewer);
    ASSERT_NE(camera, nullptr);
    UpdateCameraAsker asker;
    QString confirmation;
    asker.on_exec = [&](QDialog& dialog) {
        confirmation = dialog.findChild<QLabel*>("lbl_confirmation")->text();
        EXPECT_FALSE(dialog.findChild<QPushButton*>("pb_build")->isVisibleTo(&dialog));
        return int(QDialog::Accepted);
    };

    // Refused (fault): the notice, and the window stays online.
    emulator.control({ { "op", "fault" }, { "camera", kUpdNewer }, { "command", "WRITEMEM" }, { "address", "0xC0C4" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    camera->do_camera_update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
    EXPECT_EQ(asker.notices.first(),
        "Camera Maintenance|The camera refused the command: Update (GEV_STATUS_INVALID_PARAMETER)");
    QTest::qWait(300);
    EXPECT_FALSE(camera->is_offline());
    EXPECT_EQ(camera_window(kUpdNewer), camera);
    EXPECT_EQ(camera->get_camera_info()->opened, 0);

    const qint64 before = emulator.last_seq();
    camera->do_camera_update();
    EXPECT_TRUE(confirmation.startsWith("Are you sure you want to update the camera?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !memory_writes(kUpdNewer, 0xC0C4, before).isEmpty(); }, 5000));
    const QByteArray sent = memory_writes(kUpdNewer, 0xC0C4, before).first();
    EXPECT_EQ(QJsonDocument::fromJson(sent).object(),
        QJsonDocument::fromJson(R"({"net": true, "version": "9.9.9"})").object());
    EXPECT_TRUE(sent.contains("\n    \"net\": true")) << sent.constData();
    // The camera steps through its update and restarts: its shutdown closes the window (no restart
    // acknowledge is to come) and the camera list opens the camera again once it answers, live.
    // Fault: a camera back before the heartbeat's time-out left the window showing "Shutdown".
    const QPointer<CameraMDI> updated = camera;
    ASSERT_TRUE(QTest::qWaitFor([&] { return updated.isNull(); }, 20000)) << "the shutdown closes the window";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QJsonObject> reboots = emulator.log("reboot");
            return !reboots.isEmpty() && reboots.last().value("phase") == "up"
                && reboots.last().value("cause") == "update";
        },
        20000));
    CameraMDI* back = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (back = camera_window(kUpdNewer)) != nullptr && !back->is_offline(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return version_of(back) == "9.9.9"; }, 15000))
        << version_of(back).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return back->get_camera_state() == 1; }, 15000)) << "live again";
    QStringList steps;
    for (const QJsonObject& step : emulator.log("update_step"))
        steps << step.value("msg").toString();
    EXPECT_EQ(steps, QStringList({ "Update requested: version 9.9.9", "Downloading tervik_9.9.9.tar.xz", "Installing",
                         "Rebooting" }));
}

// Older camera: without its package the download is offered; Yes with a chosen folder fetches it.
// The confirmation hides "Build SDCard" and names the folder; accepted: 0x5555, and the camera
// comes back with update_version.
TEST_F(CameraUpdateTest, OlderCameraDownloadsItsPackageThenUpdatesFromTheCard)
{
    update_test::UpdateServer server({ "--vardo", "3.4.1", "--mib", "0.5" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    start_both(server);
    ASSERT_EQ(check(), 7);
    updater()->setUpdatePath(QString());
    CameraMDI* camera = open_ready(kUpdOlder);
    ASSERT_NE(camera, nullptr);
    UpdateCameraAsker asker;
    UpdateFolderAsker folders;
    folders.chosen = downloads.path();
    asker.answers = { QMessageBox::Yes };
    QSignalSpy done(updater(), &KxUpdater::download_complete);
    camera->do_camera_update();
    EXPECT_EQ(asker.questions, QStringList { "Camera Update Package" });
    EXPECT_EQ(asker.dialogs, 0) << "no update now";
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.count() > 0; }, 30000));
    const QString package = downloads.path() + "/tervik_3.4.1.exe";
    EXPECT_TRUE(update_test::UpdateServer::run_script(
        "/usr/bin/cmp", { package, server.file("/win/cameraVD/rev3.4.1/tervik_3.4.1.exe") }, nullptr));

    QString builder;
    bool build_visible = true;
    asker.on_exec = [&](QDialog& dialog) {
        build_visible = dialog.findChild<QPushButton*>("pb_build")->isVisibleTo(&dialog);
        builder = static_cast<CamUpdateDlg&>(dialog).builderLabel()->text();
        return int(QDialog::Accepted);
    };
    asker.questions.clear();
    const qint64 before = emulator.last_seq();
    camera->do_camera_update();
    EXPECT_TRUE(asker.questions.isEmpty()) << "the package is there";
    EXPECT_FALSE(build_visible);
    EXPECT_EQ(builder, "The SD card builder runs on Windows; the package is in " + downloads.path() + ".");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(kUpdOlder, 0xC060, before).isEmpty(); }, 5000));
    EXPECT_EQ(written(kUpdOlder, 0xC060, before), QList<uint32_t> { 0x5555u });
    CameraMDI* back = wait_reopened(kUpdOlder, camera);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(version_of(back), "3.5.0");
    ASSERT_FALSE(emulator.log("update").isEmpty());
    EXPECT_EQ(emulator.log("update").first().value("source").toString(), "sd");
}
