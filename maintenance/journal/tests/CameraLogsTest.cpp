// The "System Logs" dock in a real main window against the newer emulated camera and its SSH side:
// the attach and its command, the options and what they run, the text as journalctl writes it,
// Real-time, save, the local camera, refusals and teardown; and the search dialog.

#include "JournalDockTestSupport.h"

#include "CameraLogSearchDialog.h"
#include "CameraLogs.h"
#include "JournalDialogAsker.h"
#include "LinkHost.h"
#include "kxPlainTextEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTimeEdit>

#include <cstdio>

#include <sys/stat.h>

using namespace journal_dock_test;

namespace {

// What crosses an SSH session (a new session's key exchange and login, the camera's journalctl, the
// output back): five tests at once on two cores took over 5 s for it, and four such runs at once on
// a machine of eight cores once more than 15 s.
constexpr int kSshBoundMs = 30000;

QString logs_stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:00"));
}

class CameraLogsTest : public JournalDockTest {
protected:
    // The newer camera's window, active, with the dock attached through Help > System Logs.
    CameraMDI* attach()
    {
        start_cameras();
        CameraMDI* camera = open_ready(kNewer);
        if (!camera)
            return nullptr;
        window->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(camera->parentWidget()));
        window->help_system_logs();
        return camera;
    }
    CameraLogs* dock() const { return window->camera_logs_dock(); }
    const Ui::CameraLogDock& ui() const { return dock()->form(); }

    // The command that a change started: the journal object is replaced, and the fixture records the
    // earlier one as it ends.
    std::optional<QJsonObject> command_after(int seen)
    {
        std::optional<QJsonObject> found;
        (void)QTest::qWaitFor(
            [&] {
                const QList<QJsonObject> all = ssh.commands();
                if (all.size() > seen)
                    found = all.at(seen);
                return found.has_value();
            },
            kSshBoundMs);
        return found;
    }
    // The first command after `seen` that matches.
    std::optional<QJsonObject> command_matching(int seen, const std::function<bool(const QStringList&)>& match)
    {
        std::optional<QJsonObject> found;
        (void)QTest::qWaitFor(
            [&] {
                const QList<QJsonObject> all = ssh.commands();
                for (int i = seen; i < all.size() && !found; ++i)
                    if (match(argv_of(all.at(i))))
                        found = all.at(i);
                return found.has_value();
            },
            kSshBoundMs);
        return found;
    }
    // Ends a followed command, so that the fixture records it.
    QJsonObject finish_current()
    {
        const int seen = static_cast<int>(ssh.commands().size());
        dock()->removeCameraLog(window->get_active_camera());
        return command_after(seen).value_or(QJsonObject());
    }
};

} // namespace

TEST_F(CameraLogsTest, AttachRunsTheDefaultQuery)
{
    CameraMDI* camera = attach();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(dock()->isVisible());
    EXPECT_TRUE(dock()->isAttachedCamera(camera));
    EXPECT_EQ(dock()->windowTitle(),
        QStringLiteral("System Logs For %1 [10.77.0.12]").arg(camera->get_camera_name()));
    EXPECT_TRUE(ui().rb_range_by_day->isChecked());
    EXPECT_EQ(ui().sp_log_range_days->value(), 1);
    EXPECT_TRUE(ui().cb_follow_log->isChecked());
    EXPECT_TRUE(ui().cb_filter_none->isChecked());
    EXPECT_EQ(ui().dd_log_levels->currentText(), QStringLiteral("Debug"));
    const QString since = logs_stamp(QDateTime(ui().de_range_start->date(), ui().te_range_start->time()));
    const QJsonObject command = finish_current();
    EXPECT_EQ(command.value("raw").toString(),
        QStringLiteral("/usr/bin/sudo -n /usr/bin/journalctl --no-pager -f -a -p 7 --since=\"%1\"\n").arg(since));
    EXPECT_EQ(command.value("how").toString(), QStringLiteral("eof"));
    EXPECT_FALSE(dock()->isAttachedCamera(camera));
}

TEST_F(CameraLogsTest, OptionsRunTheQueryAgainOnlyWhenTheyChangeIt)
{
    ASSERT_NE(attach(), nullptr);
    ui().cb_follow_log->click(); // each command now ends by itself and is recorded
    ASSERT_FALSE(ui().cb_follow_log->isChecked());
    ASSERT_TRUE(ssh.wait_for_command([](const QJsonObject& o) { return !o.value("raw").toString().contains(" -f "); }, kSshBoundMs));
    // the following query that the click ended is recorded when the camera's side has closed it,
    // which on busy cores may come after the query that replaced it: both are in before the steps
    ASSERT_TRUE(ssh.wait_for_command([](const QJsonObject& o) { return o.value("raw").toString().contains(" -f "); }, kSshBoundMs));

    // the level
    int seen = static_cast<int>(ssh.commands().size());
    ui().dd_log_levels->activated(3);
    auto level = command_after(seen);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(argv_of(*level).mid(4, 3), QStringList({ "-a", "-p", "3" })) << argv_of(*level).join(' ').toStdString();
    KxJournalCtl* running = dock()->journal();
    dock()->doLogLevelChanged(3);
    EXPECT_EQ(dock()->journal(), running) << "the same level runs nothing";

    // the filters
    struct Step {
        QCheckBox* box;
        QStringList identifiers;
    };
    const QList<Step> steps {
        { ui().cb_filter_none, { "--identifier=Selvane", "--identifier=camera_server" } },
        { ui().cb_filter_selvane, { "--identifier=camera_server" } },
        { ui().cb_filter_csrv, {} },
        { ui().cb_filter_none, {} },
        { ui().cb_filter_selvane, { "--identifier=Selvane" } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box->objectName().toStdString());
        seen = static_cast<int>(ssh.commands().size());
        step.box->click();
        const auto got = command_after(seen);
        ASSERT_TRUE(got.has_value());
        QStringList identifiers;
        for (const QString& a : argv_of(*got))
            if (a.startsWith("--identifier="))
                identifiers << a;
        EXPECT_EQ(identifiers, step.identifiers);
    }
    EXPECT_FALSE(ui().cb_filter_none->isChecked());

    // word wrap and collapsing a group run nothing
    running = dock()->journal();
    ui().cb_wrap_lines->click();
    EXPECT_EQ(ui().eb_log_info->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ui().range_grp->setChecked(false);
    emit ui().range_grp->clicked(false);
    EXPECT_FALSE(ui().sp_log_range_days->isVisibleTo(dock()));
    EXPECT_EQ(ui().range_grp->maximumHeight(), 20);
    ui().range_grp->setChecked(true);
    emit ui().range_grp->clicked(true);
    EXPECT_EQ(dock()->journal(), running);
}

TEST_F(CameraLogsTest, DateRangeEndsNowAndSpansADay)
{
    ASSERT_NE(attach(), nullptr);
    int seen = static_cast<int>(ssh.commands().size());
    ui().rb_range_by_date->click();
    EXPECT_FALSE(ui().cb_follow_log->isChecked());
    EXPECT_FALSE(ui().cb_follow_log->isEnabled());
    auto by_date = command_matching(seen, [](const QStringList& argv) { return argv.last().startsWith("--until="); });
    ASSERT_TRUE(by_date.has_value());
    QStringList argv = argv_of(*by_date);
    EXPECT_FALSE(argv.contains("-f"));

    // an end in the future is pulled back to now
    const QDateTime before = QDateTime::currentDateTime();
    ui().de_range_end->setDate(QDate::currentDate().addDays(-1));
    ui().te_range_end->setTime(QTime(23, 59));
    seen = static_cast<int>(ssh.commands().size());
    ui().de_range_end->setDate(QDate::currentDate());
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    auto pulled = command_matching(
        seen, [&](const QStringList& argv) { return argv.last().startsWith("--until=" + today); });
    ASSERT_TRUE(pulled.has_value());
    const QDateTime until = QDateTime::fromString(argv_of(*pulled).last().mid(8), "yyyy-MM-dd hh:mm:ss");
    EXPECT_LE(until, QDateTime::currentDateTime());
    EXPECT_GE(until, before.addSecs(-60));

    // a start closer than 24 h to the end is moved to 24 h before it
    seen = static_cast<int>(ssh.commands().size());
    const QDateTime end(ui().de_range_end->date(), ui().te_range_end->time());
    ui().de_range_start->setDate(end.date());
    auto span = [](const QStringList& argv) {
        return QDateTime::fromString(argv.at(argv.size() - 2).mid(8), "yyyy-MM-dd hh:mm:ss")
            .secsTo(QDateTime::fromString(argv.last().mid(8), "yyyy-MM-dd hh:mm:ss"));
    };
    // (the query of the step before, whose end was yesterday, can be recorded this late too)
    auto moved = command_matching(seen, [&](const QStringList& argv) {
        return argv.last().startsWith("--until=" + today) && span(argv) < 36 * 3600;
    });
    ASSERT_TRUE(moved.has_value());
    argv = argv_of(*moved);
    const QDateTime since = QDateTime::fromString(argv.at(argv.size() - 2).mid(8), "yyyy-MM-dd hh:mm:ss");
    const QDateTime until2 = QDateTime::fromString(argv.last().mid(8), "yyyy-MM-dd hh:mm:ss");
    EXPECT_EQ(since.secsTo(until2), 24 * 3600) << argv.join(' ').toStdString();
}

TEST_F(CameraLogsTest, TextIsWhatJournalctlWritesAndFollowsInRealTime)
{
    // entries of this boot and an earlier one, of many ages, with text the view must keep as it is
    ssh.append_marker(1);
    for (int i = 0; i < 400; ++i)
        ssh.append_entry(1, QDateTime::currentMSecsSinceEpoch() - (600 - i) * 1000, i % 8,
            i % 3 ? QStringLiteral("camera_server") : QStringLiteral("Selvane"),
            QStringLiteral("entry %1 élan 測定 %2").arg(i).arg(QString(i % 50, QLatin1Char('x'))));
    CameraMDI* camera = attach();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().eb_log_info->toPlainText().contains("entry 399"); }, 8000));
    seed(QStringLiteral("Selvane"), QStringLiteral("arrived while following"), 6, 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ui().eb_log_info->toPlainText().endsWith(QStringLiteral("arrived while following")); }, kSshBoundMs));
    EXPECT_TRUE(ui().pb_save_log->isEnabled());

    // the whole text, as the openssh client gets it for the same command and account
    ui().cb_follow_log->click();
    const auto command
        = ssh.wait_for_command([](const QJsonObject& o) { return !o.value("raw").toString().contains(" -f "); }, kSshBoundMs);
    ASSERT_TRUE(command.has_value());
    int code = -1;
    const QByteArray expected = ssh.run_openssh(command->value("raw").toString(), &code);
    ASSERT_EQ(code, 0);
    ASSERT_GT(expected.size(), 20000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return (ui().eb_log_info->toPlainText() + "\n").toUtf8() == expected; }, kSshBoundMs));

    // pictures: the dock with its text, and the search dialog open over it
    window->resize(1400, 900);
    dock()->setFloating(true);
    dock()->resize(1200, 420);
    picture(dock(), QStringLiteral("camera-log-dock"));
    dock()->doSearch();
    ASSERT_NE(dock()->openSearchDialog(), nullptr);
    dock()->openSearchDialog()->form().le_find_what->setText(QStringLiteral("entry 12"));
    dock()->openSearchDialog()->form().pb_find_next->click();
    picture(dock()->openSearchDialog(), QStringLiteral("camera-log-search"));
    dock()->openSearchDialog()->form().le_find_what->setText(QStringLiteral("no such entry"));
    dock()->openSearchDialog()->form().pb_find_next->click();
    picture(dock()->openSearchDialog(), QStringLiteral("camera-log-search-miss"));
    dock()->openSearchDialog()->form().pb_find_cancel->click();

    // a save writes the shown text
    SaveAsker saver;
    saver.file = folder.filePath(QStringLiteral("saved.log"));
    dock()->doSave();
    QFile saved(saver.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), expected);
    EXPECT_FALSE(dock()->isLive());
}

TEST_F(CameraLogsTest, LocalCameraRunsJournalctlHereWithDatesUnquoted)
{
    const QString host = QHostInfo::localHostName();
    start_cameras(QStringLiteral(", \"user_name\": \"%1\"").arg(host));
    const QString fixture = ssh.folder() + QStringLiteral("/camera-journal");
    KxJournalCtl::setLocalPrograms(fixture, fixture);
    seed(QStringLiteral("Selvane"), QStringLiteral("local entry"));
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    // the program in local mode (the shell keeps it off; its link host answers for it)
    struct LocalLinkHost final : KX_COMM::LinkHost {
        KX_COMM::LinkHost* shell = KX_COMM::LinkHost::instance();
        LocalLinkHost() { install(this); }
        ~LocalLinkHost() override { install(shell); }
        bool is_local_mode() const override { return true; }
        bool has_active_camera() const override { return shell && shell->has_active_camera(); }
    } local_mode;
    ASSERT_TRUE(camera->is_local());
    window->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(camera->parentWidget()));
    window->help_system_logs();
    EXPECT_EQ(dock()->windowTitle(), QStringLiteral("System Logs For %1 [local]").arg(camera->get_camera_name()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui().eb_log_info->toPlainText().contains("local entry"); }, kSshBoundMs));
    const QJsonObject command = finish_current();
    EXPECT_EQ(command.value("camera").toString(), QStringLiteral("local"));
    const QStringList argv = argv_of(command);
    ASSERT_FALSE(argv.isEmpty());
    EXPECT_TRUE(argv.last().startsWith("--since=2")) << argv.last().toStdString();
    EXPECT_EQ(asker.key_questions, 0);
}

TEST_F(CameraLogsTest, OlderCameraIsRefusedAndClosingTheWindowDetaches)
{
    start_cameras();
    CameraMDI* older = open_ready(kOlder);
    ASSERT_NE(older, nullptr);
    EXPECT_FALSE(dock()->initializeCameraLog(older));
    EXPECT_FALSE(dock()->isAttachedCamera(older));
    EXPECT_FALSE(dock()->initializeCameraLog(nullptr));

    CameraMDI* newer = open_ready(kNewer);
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(dock()->initializeCameraLog(newer));
    ASSERT_NE(dock()->journal(), nullptr);
    window->close_mdi_child(newer);
    EXPECT_FALSE(dock()->isAttachedCamera(newer));
    EXPECT_EQ(dock()->journal(), nullptr);
    EXPECT_TRUE(ssh.wait_for_command([](const QJsonObject& o) { return o.value("how") == "eof"; }, 3000).has_value());
    // a window that goes away without anybody telling the dock
    CameraMDI* again = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (again = open_ready(kNewer)) != nullptr; }, 20000));
    ASSERT_TRUE(dock()->initializeCameraLog(again));
    emit again->closing();
    EXPECT_FALSE(dock()->isAttachedCamera(again));
    EXPECT_EQ(dock()->journal(), nullptr);
}

TEST_F(CameraLogsTest, LoginFailureIsShownAndTheCameraStaysAttached)
{
    start_cameras();
    QSettings().setValue(QStringLiteral("Preferences/cam_pass"), QStringLiteral("wrong"));
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(dock()->initializeCameraLog(camera));
    EXPECT_TRUE(dock()->isAttachedCamera(camera));
    EXPECT_EQ(ui().eb_log_info->toPlainText(),
        QStringLiteral("SSH Authentication on the remote host failed.\n"
                       "bool CameraLogs::setCamera(CameraMDI*) JournalCtl object was not created successfully."));
    // the operator is told, with the camera named
    const QString named = QStringLiteral("Camera %1 at %2").arg(camera->get_camera_name(), kNewer);
    ASSERT_EQ(asker.failures.size(), 1);
    EXPECT_TRUE(asker.failures[0].startsWith("System Logs|" + named + " refused the SSH login"))
        << asker.failures[0].toStdString();

    // A changed host key (of another type): told, with the command that removes the old one.
    QSettings().setValue(QStringLiteral("Preferences/cam_pass"), password);
    ASSERT_TRUE(dock()->initializeCameraLog(camera));
    dock()->removeCameraLog(camera);
    QString error;
    ASSERT_TRUE(ssh.replace_host_key(&error, QStringLiteral("ecdsa"))) << error.toStdString();
    EXPECT_FALSE(dock()->initializeCameraLog(camera));
    ASSERT_EQ(asker.failures.size(), 2);
    const QString& told = asker.failures[1];
    EXPECT_TRUE(told.contains(QStringLiteral("The SSH host key of camera %1 at %2 is not the one on record")
                                  .arg(camera->get_camera_name(), kNewer)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ssh-keygen -f \"%1\" -R %2").arg(known_hosts_file(), kNewer)))
        << told.toStdString();
}

// A closed dock follows no camera: activating another camera window logs in nowhere (no box for a
// camera without SSH, no session with one that has it). The same holds for the dock that a refused
// login left unshown. Shown again, it follows as before.
TEST_F(CameraLogsTest, AClosedDockFollowsNoCamera)
{
    const QString third = QStringLiteral("10.77.0.13"); // a newer camera without an SSH side
    const QString json = QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer", "journal": "%1"},
        {"address": "10.77.0.13", "generation": "newer"}]})json")
                             .arg(ssh.journal());
    start(json.toUtf8().constData(), { kOlder, kNewer, third });
    CameraMDI* newer = open_ready(kNewer);
    ASSERT_NE(newer, nullptr);
    CameraMDI* other = open_ready(third);
    ASSERT_NE(other, nullptr);
    const auto activate = [&](CameraMDI* camera) {
        window->change_mdi_child(camera);
        QCoreApplication::processEvents();
    };
    const auto no_ssh = [&] { return asker.failures.size(); };

    // open, it follows: the camera without SSH is refused in a box, the other one is read again
    activate(newer);
    window->help_system_logs();
    ASSERT_TRUE(dock()->isVisible());
    ASSERT_NE(dock()->journal(), nullptr);
    activate(other);
    EXPECT_TRUE(dock()->isAttachedCamera(other));
    EXPECT_EQ(no_ssh(), 1);
    activate(newer);
    EXPECT_TRUE(dock()->isAttachedCamera(newer));
    EXPECT_NE(dock()->journal(), nullptr);

    // closed with its close button: nothing follows
    auto* close = dock()->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
    ASSERT_NE(close, nullptr);
    close->click();
    ASSERT_FALSE(dock()->isVisible());
    for (CameraMDI* camera : { other, newer, other }) {
        activate(camera);
        EXPECT_EQ(dock()->journal(), nullptr);
        EXPECT_FALSE(dock()->isAttachedCamera(newer));
        EXPECT_FALSE(dock()->isAttachedCamera(other));
        EXPECT_EQ(no_ssh(), 1);
    }

    // left unshown by a refused login (the camera stays attached): nothing follows either
    window->help_system_logs();
    EXPECT_FALSE(dock()->isVisible());
    EXPECT_TRUE(dock()->isAttachedCamera(other));
    EXPECT_EQ(no_ssh(), 2);
    for (CameraMDI* camera : { newer, other }) {
        activate(camera);
        EXPECT_EQ(dock()->journal(), nullptr);
        EXPECT_FALSE(dock()->isAttachedCamera(newer));
        EXPECT_EQ(no_ssh(), 2);
    }

    // shown again, it follows again
    activate(newer);
    window->help_system_logs();
    ASSERT_TRUE(dock()->isVisible());
    activate(other);
    EXPECT_TRUE(dock()->isAttachedCamera(other));
    EXPECT_EQ(no_ssh(), 3);
}

// A flood from the camera: the view keeps the scroll-back's last lines, the lines waiting for it
// stay within the same bounds, and the whole flood arrives (its last line is the view's).
TEST_F(CameraLogsTest, AFloodKeepsABoundedTail)
{
    // SELVANE_JOURNAL_FLOOD_MB sets a larger flood for a measurement by hand
    const int megabytes = qEnvironmentVariableIsSet("SELVANE_JOURNAL_FLOOD_MB")
        ? qEnvironmentVariableIntValue("SELVANE_JOURNAL_FLOOD_MB")
        : 12;
    ssh.set_burst(megabytes);
    start_cameras();
    CameraMDI* camera = open_ready(kNewer);
    ASSERT_NE(camera, nullptr);
    // the longest the GUI thread went without turning its event loop during the flood, for the record
    QElapsedTimer since_turn;
    qint64 longest_gap_ms = 0;
    QTimer turn;
    turn.setInterval(5);
    QObject::connect(&turn, &QTimer::timeout, &turn, [&] {
        longest_gap_ms = std::max(longest_gap_ms, since_turn.restart());
    });
    ASSERT_TRUE(dock()->initializeCameraLog(camera));
    since_turn.start();
    turn.start();
    const auto ended = ssh.wait_for_command(
        [](const QJsonObject& o) { return o.value("how").toString() == QStringLiteral("exit"); }, 600000);
    ASSERT_TRUE(ended.has_value());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dock()->backlogForTests().isEmpty() && ui().pb_save_log->isEnabled(); }, 600000));
    // ended, and nothing is on its way: what the view shows is all it will get
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock()->journal()->inFlight() == 0; }, 10000));
    QTest::qWait(0);
    // the figures the README gives: the last 50,000 lines (these lines are short: the characters
    // stay far below their bound)
    const QTextDocument* doc = ui().eb_log_info->document();
    EXPECT_EQ(doc->blockCount(), 50000);
    EXPECT_LE(doc->characterCount(), 16 * 1024 * 1024);
    EXPECT_LE(dock()->mostBacklogLines(), 50000);
    EXPECT_GT(dock()->backlogForTests().dropped() + doc->blockCount(), 50000);
    // every flood line is the same; the last one may be cut short by the flood's size
    const QString line = doc->firstBlock().text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Dec 14 12:00:00 "))) << line.toStdString();
    EXPECT_TRUE(line.startsWith(doc->lastBlock().text())) << doc->lastBlock().text().toStdString();
    // the process's peak resident size, for the record
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& entry : status.readAll().split('\n'))
            if (entry.startsWith("VmHWM:")) {
                RecordProperty("peak_rss", entry.mid(6).trimmed().toStdString());
                std::printf("flood of %d MB: peak resident size %s, longest event-loop gap %lld ms\n", megabytes,
                    entry.mid(6).trimmed().constData(), static_cast<long long>(longest_gap_ms));
            }
}

// A flood of long lines (1,000 characters, 20 Mi characters in all) as the journal object hands
// them over: the view keeps at most 16 Mi characters, the README's figure, in whole lines, and the
// newest of them. No camera: the lines go into the dock as its journal object's output does.
TEST(CameraLogsBounds, LongLinesReachTheCharacterBound)
{
    CameraLogs dock(nullptr);
    constexpr int kLineChars = 1000; // with its line end, 1,001 characters of the view
    constexpr int kLinesPerPiece = 1024;
    constexpr int kPieces = 20;
    const auto line = [](int n) -> QString {
        const QString head = QStringLiteral("Dec 14 12:00:00 camera camera_server[42]: line %1 ").arg(n, 6, 10, QLatin1Char('0'));
        return head + QString(kLineChars - head.size(), QLatin1Char('x'));
    };
    int n = 0;
    for (int piece = 0; piece < kPieces; ++piece) {
        QString text;
        text.reserve(kLinesPerPiece * (kLineChars + 1));
        for (int i = 0; i < kLinesPerPiece; ++i)
            text += line(n++) + QLatin1Char('\n');
        dock.updateLogData(text);
        // each piece reaches the view before the next comes, so the view itself passes the bound
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock.backlogForTests().isEmpty(); }, 20000)) << piece;
    }
    const QTextDocument* doc = dock.form().eb_log_info->document();
    const qint64 bound = 16 * 1024 * 1024;
    EXPECT_LE(doc->characterCount(), bound);
    // whole lines go, no more than needed (one line of 1,001 characters)
    EXPECT_GT(doc->characterCount(), bound - (kLineChars + 1));
    EXPECT_LT(doc->blockCount(), 50000);
    EXPECT_EQ(doc->firstBlock().text().size(), kLineChars);
    EXPECT_EQ(doc->lastBlock().text(), line(n - 1));
    EXPECT_EQ(doc->firstBlock().text(), line(n - doc->blockCount()));
}

// The save is created with the default mode: the umask decides who else may read the file.
TEST(CameraLogsSave, TakesTheUmask)
{
    CameraLogs dock(nullptr);
    dock.form().eb_log_info->setPlainText(QStringLiteral("first line\nsecond line"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SaveAsker saver;
    saver.file = folder.filePath(QStringLiteral("saved.log"));
    const mode_t old_mask = ::umask(027);
    dock.doSave();
    ::umask(old_mask);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(saver.file).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    QFile saved(saver.file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("first line\nsecond line\n"));
}

// ---- search --------------------------------------------------------------------------------------

class LogSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dock = std::make_unique<CameraLogs>(nullptr);
        dock->form().eb_log_info->setPlainText(QStringLiteral("alpha beta\nAlphabet gamma\nbeta alpha\ndelta"));
    }
    CameraLogSearchDialog* open()
    {
        dock->doSearch();
        return dock->openSearchDialog();
    }
    // One Find Next: the selected text's start, or -1 with the dialog's note.
    int step(CameraLogSearchDialog* dialog, QString* note)
    {
        dialog->form().pb_find_next->click();
        *note = dialog->form().lbl_search_info->text();
        const QTextCursor c = dock->form().eb_log_info->textCursor();
        return c.hasSelection() ? c.selectionStart() : -1;
    }
    std::unique_ptr<CameraLogs> dock;
};

TEST_F(LogSearchTest, StepsThroughTheText)
{
    struct Case {
        const char* name;
        QString text;
        bool up, wrap, whole, match_case;
        QList<int> starts; // -1: a miss (the selection stays)
        QString last_note;
    };
    const QString miss_alpha = QStringLiteral("Unable to find \"alpha\" in the log.");
    const QList<Case> cases {
        { "down with wrap", "alpha", false, true, false, false, { 0, 11, 31, 0 }, "" },
        { "down without wrap", "alpha", false, false, false, false, { 0, 11, 31, 31 }, miss_alpha },
        { "up with wrap", "alpha", true, true, false, false, { 31, 11, 0, 31 }, "" },
        { "up without wrap from the top", "alpha", true, false, false, false, { -1 }, miss_alpha },
        { "whole word", "alpha", false, true, true, false, { 0, 31, 0 }, "" },
        { "match case", "Alpha", false, true, false, true, { 11, 11 }, "" },
        { "only inside words", "alph", false, true, true, false, { -1 },
            QStringLiteral("Unable to find \"alph\" in the log.") },
        { "empty text", "", false, true, false, false, { -1 }, QStringLiteral("Please enter a string to find.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraLogSearchDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        dialog->form().le_find_what->setText(c.text);
        dialog->setSearchUp(c.up);
        dialog->setWrapAround(c.wrap);
        dialog->setWholeWord(c.whole);
        dialog->setMatchCase(c.match_case);
        QString note;
        QList<int> starts;
        for (int i = 0; i < c.starts.size(); ++i)
            starts << step(dialog, &note);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(note, c.last_note);
        dialog->form().pb_find_cancel->click();
        QCoreApplication::processEvents();
    }
}

// The direction box of a dialog at its first size is as wide as its buttons' texts.
TEST_F(LogSearchTest, DirectionButtonsShowTheirWholeTexts)
{
    CameraLogSearchDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const auto& f = dialog->form();
    for (QRadioButton* button : { f.rb_direction_up, f.rb_direction_down }) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_GE(button->width(), button->sizeHint().width());
        EXPECT_LE(button->geometry().right(), f.direction_gb->contentsRect().right());
    }
}

TEST_F(LogSearchTest, EscapeAndCancelEndItAlikeAndReopeningResets)
{
    for (const bool escape : { false, true }) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        QPointer<CameraLogSearchDialog> dialog = open();
        ASSERT_TRUE(dialog);
        EXPECT_FALSE(dock->form().pb_search_log->isEnabled());
        EXPECT_TRUE(dialog->isWrapAround());
        EXPECT_FALSE(dialog->isSearchUp());
        EXPECT_TRUE(dialog->form().le_find_what->text().isEmpty());
        dialog->form().le_find_what->setText("beta");
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->form().pb_find_cancel->click();
        EXPECT_TRUE(dock->form().pb_search_log->isEnabled());
        EXPECT_EQ(dock->openSearchDialog(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 1000)) << "a closed search dialog is deleted";
    }
    // opened again from the context menu while open: the options and the cursor go back
    CameraLogSearchDialog* dialog = open();
    dialog->form().le_find_what->setText("beta");
    dialog->setSearchUp(true);
    dialog->setWrapAround(false);
    QString note;
    ASSERT_EQ(step(dialog, &note), -1);
    dialog->setSearchUp(false);
    ASSERT_EQ(step(dialog, &note), 6);
    dock->contextMenu()->actions().first()->trigger();
    EXPECT_EQ(dock->openSearchDialog(), dialog);
    EXPECT_FALSE(dialog->isSearchUp());
    EXPECT_TRUE(dialog->isWrapAround());
    EXPECT_EQ(dialog->form().le_find_what->text(), QStringLiteral("beta"));
    EXPECT_EQ(step(dialog, &note), 6) << "from the start again, one step";
}

// The host-key question shows the whole fingerprint on its own line: neither broken at a '/' nor
// cut at its end.
TEST(JournalHostKeyQuestion, ShowsTheWholeFingerprint)
{
    const QString fingerprint = QStringLiteral("SHA256:egiMuJMe/6QjruwH0G7yIMPQpmCXOXShpXtN+VWmvwj");
    const std::unique_ptr<QMessageBox> box
        = JournalDialogAsker::host_key_box(nullptr, QStringLiteral("10.77.0.12"), QStringLiteral("ssh-ed25519"), fingerprint);
    ASSERT_TRUE(box->text().contains(QLatin1Char('\n') + fingerprint + QLatin1Char('\n')));
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // laid out at the label's width, the text takes no more lines than without a limit
    const int lines_height = label->heightForWidth(5000);
    EXPECT_EQ(label->heightForWidth(label->contentsRect().width()), lines_height) << label->width();
    EXPECT_GE(label->height(), lines_height);
    EXPECT_GE(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance(fingerprint));
}
