// A newer camera's update followed end to end: the camera window's update opens "Update Status
// [10.77.0.12]", which follows the camera's update.sh lines of its current boot over SSH until the
// camera restarts; a lost connection, a follow the camera refuses, the saved geometry and a failed
// login.

#include "JournalDockTestSupport.h"

#include "UpdateStatus.h"

#include <QPlainTextEdit>

using namespace journal_dock_test;

namespace {

// The message parts of the update's lines, in order. Tests compare the whole list, so an extra,
// missing or swapped line fails them.
const QStringList kUpdateSteps { "Update requested: version 9.9.9", "Downloading tervik_9.9.9.tar.xz", "Installing",
    "Rebooting" };

// Installs itself for its own scope, so it must be made before the call that asks. Message boxes
// get the caller's default button, and dialogs count as accepted without being shown. The
// destructor installs null, not whichever asker was there before.
class AcceptingAsker final : public CameraAsker {
public:
    AcceptingAsker() { install(this); }
    ~AcceptingAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        return default_button;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString&) override { }
    int exec(QDialog&) override { return int(QDialog::Accepted); }
};

class UpdateStatusTest : public JournalDockTest {
protected:
    UpdateStatus* status_dock() const
    {
        const QList<UpdateStatus*> docks = window->findChildren<UpdateStatus*>();
        // A closed dock is still found here until it is deleted, so a test that reopens the view
        // waits for the deletion first.
        return docks.isEmpty() ? nullptr : docks.last();
    }
    QStringList shown(UpdateStatus* dock) const
    {
        QStringList out;
        // Keeps what follows the first "]: ", so "x[1]: Installing" becomes "Installing". A line
        // without that mark becomes an empty string, and an empty log gives a list with one empty
        // string, not an empty list.
        for (const QString& line : dock->statusLog()->toPlainText().split('\n'))
            out << line.section(QStringLiteral("]: "), 1);
        return out;
    }
    CameraMDI* camera_window(const QString& ip) const
    {
        QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
        return sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
    }
    // An earlier boot with an update line of its own, then the emulator (its boot follows).
    void start_with_history()
    {
        ssh.append_marker(1);
        // The identifier is the same as that of the followed lines, so filtering by identifier
        // alone would show this entry; only the limit to the current boot keeps it out.
        ssh.append_entry(1, QDateTime::currentMSecsSinceEpoch() - 3600 * 1000, 6, "update.sh", "an earlier update");
        start_cameras();
    }
};

} // namespace

TEST_F(UpdateStatusTest, FollowsTheUpdateUntilTheCameraRestarts)
{
    start_with_history();
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    AcceptingAsker accept;
    camera->do_camera_update();
    UpdateStatus* dock = status_dock();
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Update Status [10.77.0.12]"));
    EXPECT_TRUE(dock->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(dock) == kUpdateSteps; }, 15000))
        << dock->statusLog()->toPlainText().toStdString();
    dock->setFloating(true);
    dock->resize(604, 300);
    picture(dock, QStringLiteral("update-status-dock"));
    const auto command = ssh.wait_for_command([](const QJsonObject& o) { return o.value("how") == "reboot"; }, 15000);
    ASSERT_TRUE(command.has_value()) << "the followed journal ends with the restart";
    // With -n sudo fails instead of waiting for a password nobody can type, -f keeps the command
    // running for new lines, and -b leaves out earlier boots. The comparison is exact, including
    // the closing newline.
    EXPECT_EQ(command->value("raw").toString(),
        QStringLiteral("/usr/bin/sudo -n /usr/bin/journalctl --no-pager -f --identifier=update.sh -b\n"));
    // The server's record of the end can come before the client has noticed it, so the idle state
    // is polled. journal() is checked for null first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock->journal() && dock->journal()->isIdle(); }, 5000));
    EXPECT_FALSE(dock->statusLog()->toPlainText().contains("an earlier update"));

    CameraMDI* back = nullptr;
    // The window is looked up again on each poll, and the pointer from before the restart is not
    // used any more. The last poll leaves the window it found in back for the version check.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (back = camera_window(kNewer)) != nullptr && !back->is_offline(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QString::fromLatin1(back->get_camera_info()->device_version) == "9.9.9"; }, 15000));
    EXPECT_EQ(shown(dock), kUpdateSteps) << "the dock keeps its text";
}

TEST_F(UpdateStatusTest, LostConnectionKeepsTheTextAndReportsNothingMore)
{
    // At 1500 ms a step, the connection can be cut after the first line while later steps are
    // still to come.
    start_cameras(QStringLiteral(", \"update_step_ms\": 1500"));
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    AcceptingAsker accept;
    camera->do_camera_update();
    UpdateStatus* dock = status_dock();
    ASSERT_NE(dock, nullptr);
    // value(0) gives an empty string when the list has no entry, so polling early is harmless.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(dock).value(0) == kUpdateSteps.first(); }, 10000))
        << dock->statusLog()->toPlainText().toStdString();
    ssh.drop_connections();
    // Taken before the journal goes idle, so a message added when the connection ends would also
    // show up as a difference.
    const QString kept = dock->statusLog()->toPlainText();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock->journal() && dock->journal()->isIdle(); }, 5000));
    // 2000 ms is longer than one 1500 ms step, which leaves time for a further line to arrive if
    // the follow were still alive.
    QTest::qWait(2000);
    EXPECT_EQ(dock->statusLog()->toPlainText(), kept);
}

// The camera refuses the follow (sudo without a rule for the account): the view says so, with the
// camera's reason, instead of staying empty while the camera updates.
TEST_F(UpdateStatusTest, RefusedFollowIsSaidWithTheCamerasReason)
{
    start_cameras();
    ssh.set_sudo_refuses(true);
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    // Opens the view without starting an update, so the refusal is the only text expected; the
    // comparison below is with the whole log.
    window->show_update_status(camera);
    UpdateStatus* dock = status_dock();
    ASSERT_NE(dock, nullptr);
    const auto command = ssh.wait_for_command([](const QJsonObject& o) { return o.value("how") == "error"; }, 15000);
    ASSERT_TRUE(command.has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return dock->statusLog()->toPlainText()
            == QStringLiteral("The camera's update log could not be followed: sudo: a password is required");
    }, 5000)) << dock->statusLog()->toPlainText().toStdString();
}

TEST_F(UpdateStatusTest, GeometryIsSavedAndRestored)
{
    start_cameras();
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    window->show_update_status(camera);
    // A QPointer turns null when the dock is deleted, which is how the wait below sees the
    // deletion.
    QPointer<UpdateStatus> first = status_dock();
    ASSERT_TRUE(first);
    first->setFloating(true);
    first->setGeometry(120, 140, 520, 260);
    // Read after the dock is floating and placed but before close(), because the stored value must
    // match it byte for byte.
    const QByteArray geometry = first->saveGeometry();
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000)) << "a closed dock is deleted";
    EXPECT_EQ(QSettings().value("MainWindow/statusGeometry").toByteArray(), geometry);
    // the next dock is made with it (docked, so the layout has the last word on its place)
    window->show_update_status(camera);
    UpdateStatus* second = status_dock();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.data());
    second->setFloating(true);
    // restoreGeometry returns false for empty or malformed bytes, so true shows that the stored
    // value can be used.
    EXPECT_TRUE(second->restoreGeometry(QSettings().value("MainWindow/statusGeometry").toByteArray()));
}

TEST_F(UpdateStatusTest, FailedLoginLeavesTheReasonAsTheOnlyLine)
{
    start_cameras();
    // Has to be stored before setCamera, which logs in at once and reports the failure through its
    // return value.
    QSettings().setValue(QStringLiteral("Preferences/cam_pass"), QStringLiteral("wrong"));
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    // On the stack although it has a parent: it is destroyed at the end of the test and leaves the
    // window's children then, so the window does not delete it a second time.
    UpdateStatus dock(window);
    EXPECT_FALSE(dock.setCamera(camera));
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Update Status [10.77.0.12]"));
    EXPECT_EQ(dock.statusLog()->toPlainText(), QStringLiteral("SSH Authentication on the remote host failed."));
    EXPECT_EQ(dock.journal(), nullptr);
}
