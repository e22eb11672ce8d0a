// The main window's update commands and the preferences' Updates page against the local update
// server: the "Update Now!" offer, the installer download and the notice that replaces starting
// it, the page's check, package list and downloads, and the schedule handed to the updater on OK.

#include "KxUpdater.h"
#include "MainWindow.h"
#include "ShellAsker.h"
#include "UpdaterTestSupport.h"
#include "UserPreferences.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>


namespace {

class ShellUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        update_test::clear_settings();
        update_test::set_updater_setting("auto_check", false);
        ASSERT_TRUE(downloads.isValid());
    }
    void TearDown() override
    {
        if (window)
            delete window.data();
    }
    // A main window whose updater asks the server and downloads into the test's folder.
    void open(const update_test::UpdateServer& server)
    {
        update_test::set_updater_setting("server_url", server.url());
        update_test::set_updater_setting("update_path", downloads.path());
        window = new MainWindow(nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return updater()->getUpdatePath() == downloads.path(); }, 5000));
    }
    KxUpdater* updater() const { return window->get_updater(); }
    int check()
    {
        QSignalSpy finished(updater(), &KxUpdater::finished);
        updater()->checkNow();
        return QTest::qWaitFor([&] { return finished.count() > 0; }, 20000) ? finished.first().first().toInt() : -1;
    }
    int update_buttons() const
    {
        int count = 0;
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            count += button->text() == "Update Now!";
        return count;
    }

    QTemporaryDir downloads;
    update_test::ScriptedUpdateAsker asker;
    QPointer<MainWindow> window;
};

} // namespace

TEST_F(ShellUpdateTest, UpdateNowOfferFollowsTheApplicationVersion)
{
    update_test::UpdateServer server({ "--app", "3.7.2", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    ASSERT_EQ(check(), 7);
    EXPECT_EQ(update_buttons(), 0) << "3.7.2 is the program's own version";
    update_test::write_file(server.file("/win/Selvane/latest"), "3.7.10\n");
    ASSERT_EQ(check(), 7);
    EXPECT_EQ(update_buttons(), 1) << "3.7.10 is newer than 3.7.2";
    ASSERT_EQ(check(), 7);
    EXPECT_EQ(update_buttons(), 1);
    // the offer follows a change of language, and back
    window->findChild<QAction*>(QStringLiteral("action_german"))->trigger();
    const QString german = QCoreApplication::translate("MainWindow", "Update Now!");
    EXPECT_NE(german, QStringLiteral("Update Now!")) << "the German catalogue has the text";
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->update_now()->text() == german; }, 2000))
        << window->update_now()->text().toStdString();
    window->findChild<QAction*>(QStringLiteral("action_english"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return update_buttons() == 1; }, 2000));
    // the camera packages are only logged
    window->update_downloaded(2);
    window->update_downloaded(4);
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_TRUE(asker.told.empty());
}

// The offer follows the last check that answered: a later check that finds an older version, or
// none, takes it away, a failed one leaves it; an older version is never downloaded.
TEST_F(ShellUpdateTest, UpdateNowGoesWhenALaterCheckFindsNothingNewer)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    struct Step {
        const char* name;
        QByteArray latest; // empty: the version file is missing (the check fails)
        int buttons;
    };
    const Step steps[] = {
        { "newer", "3.8.0\n", 1 },
        { "failed check", "", 1 },
        { "older", "1.0.0\n", 0 },
        { "newer again", "3.8.0\n", 1 },
        { "none offered", "v4\n", 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.latest.isEmpty()) {
            server.set_faults({ { "not_found", QJsonArray { "/win/Selvane/latest" } } });
        } else {
            server.set_faults({});
            update_test::write_file(server.file("/win/Selvane/latest"), step.latest);
        }
        check();
        ASSERT_TRUE(QTest::qWaitFor([&] { return update_buttons() == step.buttons; }, 2000)) << update_buttons();
        EXPECT_EQ(window->update_now() != nullptr, step.buttons == 1);
    }

    // An offer left from before the older version was found downloads nothing and asks nothing.
    update_test::write_file(server.file("/win/Selvane/latest"), "1.0.0\n");
    check();
    window->update_selvane();
    EXPECT_FALSE(updater()->downloading());
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_TRUE(asker.folder_captions.isEmpty());
    // every check's version requests logged (three each, one for the failed check) before the
    // server's log is searched for a download
    EXPECT_TRUE(server.wait_for_requests(16)) << server.requested_paths().join(' ').toStdString();
    for (const QString& path : server.requested_paths())
        EXPECT_TRUE(path.endsWith("/latest")) << path.toStdString();
}

TEST_F(ShellUpdateTest, UpdateNowDownloadsAndNeverStartsTheInstaller)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--mib", "1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    ASSERT_EQ(check(), 7);
    QPushButton* now = window->update_now();
    ASSERT_NE(now, nullptr);

    // Without a folder the operator is asked for one; none chosen keeps the button for another try.
    updater()->setUpdatePath(QString());
    now->click();
    EXPECT_EQ(asker.folder_captions, QStringList { "Select a Directory to save the update package" });
    EXPECT_EQ(window->update_now(), now);
    EXPECT_FALSE(updater()->downloading());

    // With a folder: the download, then the question, and Yes tells where the installer lies.
    asker.chosen_folder = downloads.path();
    asker.answers = { QMessageBox::Yes };
    now->click();
    const QString installer = downloads.path() + "/Selvane_3.8.0.exe";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.asked.empty(); }, 30000));
    EXPECT_EQ(asker.asked[0].title, "Run Selvane Updater");
    EXPECT_TRUE(update_test::cmp_equal(installer, server.file("/win/Selvane/rev3.8.0/Selvane_3.8.0.exe")));
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_TRUE(asker.told[0].text.contains(installer)) << asker.told[0].text.toStdString();
    EXPECT_TRUE(asker.told[0].text.contains("does not start downloaded programs"));
    EXPECT_TRUE(window->findChildren<QProcess*>().isEmpty());
    EXPECT_FALSE(QFileInfo(installer).isExecutable());
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(update_test::updater_setting("sv_update_ver").toString(), "3.8.0");

    // The file is there now: the overwrite question; No uses it as it is (the run question again).
    asker.asked.clear();
    asker.told.clear();
    asker.answers = { QMessageBox::No, QMessageBox::No };
    now->click();
    ASSERT_EQ(asker.asked.size(), 2u);
    EXPECT_EQ(asker.asked[0].title, "Overwrite Existing File");
    EXPECT_EQ(asker.asked[0].text, "There already exists a file called " + installer + ". Overwrite?");
    EXPECT_EQ(asker.asked[1].title, "Run Selvane Updater");
    EXPECT_TRUE(asker.told.empty());
    EXPECT_TRUE(server.wait_for_request("/win/Selvane/rev3.8.0/Selvane_3.8.0.exe"));
    EXPECT_EQ(server.requested_paths().count("/win/Selvane/rev3.8.0/Selvane_3.8.0.exe"), 1);
}

namespace {

class UpdatePageTest : public ShellUpdateTest {
protected:
    template <typename W> W* find(const char* name) const
    {
        W* widget = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void make_page()
    {
        page = std::make_unique<UserPreferences>();
        page->show();
    }
    // "Check Now" on the page, until the check has ended.
    void check_now()
    {
        QSignalSpy finished(updater(), &KxUpdater::finished);
        find<QPushButton>("pb_check")->click();
        EXPECT_FALSE(find<QPushButton>("pb_check")->isEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 20000));
    }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }

    std::unique_ptr<UserPreferences> page;
};

} // namespace

TEST_F(UpdatePageTest, OnlyTheNewerPackageIsListedAndNeverDownloadable)
{
    update_test::UpdateServer server({ "--app", "", "--vardo", "", "--qn", "9.9.9", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    EXPECT_EQ(label("lbl_checking"), "Waiting...[" + server.url() + "]");
    check_now();
    EXPECT_EQ(label("lbl_checking"), "Check complete...[" + server.url() + "]");
    auto* px = find<QCheckBox>("chk_tolvar");
    EXPECT_EQ(px->text(), "PX: Rev9.9.9");
    EXPECT_FALSE(px->isEnabled());
    EXPECT_FALSE(px->isChecked());
    EXPECT_EQ(find<QCheckBox>("chk_selvane")->text(), "Selvane: None available");
    EXPECT_EQ(find<QCheckBox>("chk_vardo")->text(), "JQ/WD: None available");
    EXPECT_TRUE(find<QGroupBox>("grp_download")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("pb_download")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("pb_check")->isEnabled());
}

// (Local mode, which would list no application package, stays off on this system.)
TEST_F(UpdatePageTest, FailedAndBareChecks)
{
    update_test::UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    const QDateTime long_ago(QDate(2027, 1, 31), QTime(9, 0));
    update_test::set_updater_setting("update_frequency", 0);
    update_test::set_updater_setting("last_check", long_ago);
    open(server);
    // an empty server text: the bare texts (the updater still asks the test server)
    update_test::set_updater_setting("server_url", QString());
    make_page();
    update_test::set_updater_setting("server_url", server.url());
    EXPECT_EQ(label("lbl_checking"), "Waiting...");
    EXPECT_EQ(label("last_check"), long_ago.toString(Qt::TextDate));
    check_now();
    EXPECT_EQ(label("lbl_checking"), "Check complete...");
    // the check's time, as the updater stored it, and the next check a day after it
    const QDateTime shown = QDateTime::fromString(label("last_check"), Qt::TextDate);
    EXPECT_LE(qAbs(shown.secsTo(QDateTime::currentDateTime())), 60) << label("last_check").toStdString();
    EXPECT_EQ(label("check_date"), shown.addDays(1).toString(Qt::TextDate));
    {
        // a picture of the page after a check, for a person to look at
        page->findChild<QListWidget*>("setting_list")->setCurrentRow(2);
        QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(SELVANE_SHOT_DIR);
        QDir().mkpath(folder);
        QTest::qWait(50);
        EXPECT_TRUE(page->grab().save(folder + "/preferences-updates.png"));
    }
    EXPECT_EQ(find<QCheckBox>("chk_selvane")->text(), "Selvane: Rev3.8.0");
    EXPECT_TRUE(find<QCheckBox>("chk_selvane")->isEnabled());
    EXPECT_EQ(find<QCheckBox>("chk_vardo")->text(), "JQ/WD: Rev3.4.1");

    server.set_faults({ { "not_found", QJsonArray { "/win/Selvane/latest" } } });
    check_now();
    EXPECT_EQ(label("lbl_checking"), "Update check failed [err=203]");
    EXPECT_FALSE(find<QGroupBox>("grp_download")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("pb_check")->isEnabled());
}

TEST_F(UpdatePageTest, PackagesDownloadInOrderAndTheInstallerQuestionComesFirst)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--vardo", "3.4.1", "--mib", "0.5" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    check_now();
    find<QCheckBox>("chk_selvane")->click();
    find<QCheckBox>("chk_vardo")->click();
    ASSERT_TRUE(find<QPushButton>("pb_download")->isEnabled());
    asker.answers = { QMessageBox::Yes };
    find<QPushButton>("pb_download")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.asked.empty(); }, 30000));
    EXPECT_EQ(asker.asked[0].title, "Selvane Update");
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_TRUE(asker.told[0].text.contains(downloads.path() + "/Selvane_3.8.0.exe"));
    // The installer is not started and the program stays open: the other ticked package still
    // comes down after the answer (then the SD card question).
    ASSERT_TRUE(QTest::qWaitFor([&] { return asker.asked.size() >= 2; }, 30000));
    EXPECT_EQ(asker.asked[1].title, "WK/JQ Update");
    EXPECT_TRUE(server.wait_for_request("/win/cameraVD/rev3.4.1/tervik_3.4.1.exe"))
        << server.requested_paths().join(' ').toStdString();
    EXPECT_EQ(update_test::folder_entries(downloads.path()),
        (QStringList { "Selvane_3.8.0.exe", "tervik_3.4.1.exe" }));
    EXPECT_FALSE(find<QCheckBox>("chk_selvane")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("chk_vardo")->isChecked());
}

// A failed download is said on the page, and the packages after it are not started.
TEST_F(UpdatePageTest, AFailedDownloadIsShownOnThePage)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--vardo", "3.4.1", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    check_now();
    ASSERT_EQ(label("lbl_checking"), "Check complete...[" + server.url() + "]");
    struct Case {
        const char* name;
        QJsonObject faults;
        int err;
    };
    const QString path = "/win/Selvane/rev3.8.0/Selvane_3.8.0.exe";
    const Case cases[] = {
        { "404", { { "not_found", QJsonArray { path } } }, 203 },
        // ends without a network error: the updater's own rule refuses it
        { "not 200", { { "status", QJsonObject { { path, 203 } } } }, int(QNetworkReply::ProtocolFailure) },
    };
    qsizetype tried = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.set_faults(c.faults);
        find<QCheckBox>("chk_selvane")->setChecked(true);
        find<QCheckBox>("chk_vardo")->setChecked(true);
        find<QPushButton>("pb_download")->setEnabled(true);
        QSignalSpy finished(updater(), &KxUpdater::finished);
        find<QPushButton>("pb_download")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() > 0; }, 30000));
        EXPECT_EQ(label("lbl_checking"), QStringLiteral("Download of Selvane_3.8.0.exe failed [err=%1]").arg(c.err));
        EXPECT_TRUE(asker.asked.empty());
        // the failed request logged first, then nothing after it
        EXPECT_TRUE(server.wait_for_request(path, 10000, ++tried));
        EXPECT_FALSE(server.requested_paths().contains("/win/cameraVD/rev3.4.1/tervik_3.4.1.exe"));
        EXPECT_TRUE(update_test::folder_entries(downloads.path()).isEmpty());
    }
}

// Each check's result replaces the earlier one's offers: a ticked package that a later check no
// longer offers (an application not newer than this program, or none) loses its tick, and an older
// application is never downloaded from the page, even when a check the page did not run found it.
TEST_F(UpdatePageTest, ALaterCheckReplacesTheOffersAndAnOlderApplicationIsNeverDownloaded)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--vardo", "3.4.1", "--qn", "", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    check_now();
    auto* selvane = find<QCheckBox>("chk_selvane");
    auto* vardo = find<QCheckBox>("chk_vardo");
    auto* download = find<QPushButton>("pb_download");
    selvane->click();
    vardo->click();
    ASSERT_TRUE(download->isEnabled());

    struct Step {
        const char* name;
        QByteArray app, vardo; // the version files' bodies ("v4": none offered)
        const char* selvane_text;
        bool selvane_ticked, vardo_ticked;
        const char* status;
    };
    const Step steps[] = {
        { "same offers", "3.8.0\n", "3.4.1\n", "Selvane: Rev3.8.0", true, true, "Check complete..." },
        { "older application", "1.0.0\n", "3.4.1\n", "Selvane: None available", false, true, "Check complete..." },
        { "own version", "3.7.2\n", "3.4.1\n", "Selvane: None available", false, true, "Check complete..." },
        { "nothing newer", "1.0.0\n", "v4\n", "Selvane: None available", false, false, "No updates available" },
        { "newer again", "3.8.0\n", "3.4.1\n", "Selvane: Rev3.8.0", false, false, "Check complete..." },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        update_test::write_file(server.file("/win/Selvane/latest"), step.app);
        update_test::write_file(server.file("/win/cameraVD/latest"), step.vardo);
        check_now();
        EXPECT_EQ(label("lbl_checking").toStdString(), QString(step.status + ("[" + server.url() + "]")).toStdString());
        EXPECT_EQ(selvane->text(), step.selvane_text);
        EXPECT_EQ(selvane->isEnabled(), QByteArray(step.selvane_text).contains("Rev"));
        EXPECT_EQ(selvane->isChecked(), step.selvane_ticked);
        EXPECT_EQ(vardo->isChecked(), step.vardo_ticked);
        EXPECT_EQ(download->isEnabled(), step.selvane_ticked || step.vardo_ticked);
    }

    // Ticked at 3.8.0, then a check the page did not run (the schedule's) finds 1.0.0: Download
    // fetches nothing, asks nothing, and the page shows what is offered now.
    selvane->click();
    ASSERT_TRUE(download->isEnabled());
    update_test::write_file(server.file("/win/Selvane/latest"), "1.0.0\n");
    check();
    download->click();
    EXPECT_FALSE(updater()->downloading());
    EXPECT_TRUE(asker.asked.empty());
    EXPECT_TRUE(asker.told.empty());
    EXPECT_EQ(selvane->text(), "Selvane: None available");
    EXPECT_FALSE(selvane->isChecked());
    EXPECT_FALSE(download->isEnabled());
    // every check's three version requests logged before the log is searched for a download
    EXPECT_TRUE(server.wait_for_requests(21)) << server.requested_paths().join(' ').toStdString();
    for (const QString& path : server.requested_paths())
        EXPECT_TRUE(path.endsWith("/latest")) << path.toStdString();
    EXPECT_TRUE(update_test::folder_entries(downloads.path()).isEmpty());
}

// The folder typed into "Save Package To" is the one used, made when missing; one that cannot be
// made is refused before anything is requested, in an error box, and the page says the download
// failed.
TEST_F(UpdatePageTest, ATypedFolderIsUsedAndMadeWhenMissing)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--vardo", "", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    check_now();
    auto* path = find<QLineEdit>("download_path");
    auto* download = find<QPushButton>("pb_download");
    const QString package = "/win/Selvane/rev3.8.0/Selvane_3.8.0.exe";

    // typed and finished (Return): the updater's folder and the stored setting at once
    const QString typed = downloads.path() + "/typed";
    path->setFocus();
    path->selectAll();
    QTest::keyClicks(path, typed + "/");
    QTest::keyClick(path, Qt::Key_Return);
    EXPECT_EQ(updater()->getUpdatePath(), typed);
    EXPECT_EQ(update_test::updater_setting("update_path").toString(), typed);

    // typed without finishing, a folder two levels down that does not exist: taken at Download
    const QString deeper = downloads.path() + "/new/deeper";
    path->setText(deeper);
    find<QCheckBox>("chk_selvane")->click();
    asker.answers = { QMessageBox::No };
    download->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.asked.empty(); }, 30000));
    EXPECT_EQ(asker.asked[0].title, "Selvane Update");
    EXPECT_TRUE(update_test::cmp_equal(deeper + "/Selvane_3.8.0.exe", server.file(package)));
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_TRUE(asker.told.empty());

    // under a plain file no folder can be made: an error box, a failed download on the page
    asker.asked.clear();
    update_test::write_file(downloads.path() + "/plain", "a file");
    path->setText(downloads.path() + "/plain/sub");
    // the check's three requests and the download's, all logged, before they are counted
    ASSERT_TRUE(server.wait_for_requests(4)) << server.requested_paths().join(' ').toStdString();
    const int requests = server.requested_paths().size();
    find<QCheckBox>("chk_selvane")->click();
    download->click();
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_EQ(asker.told[0].icon, QMessageBox::Critical);
    EXPECT_EQ(asker.told[0].title, "Error");
    EXPECT_TRUE(asker.told[0].text.startsWith("Unable to save the file " + downloads.path() + "/plain/sub/Selvane_3.8.0.exe"))
        << asker.told[0].text.toStdString();
    EXPECT_EQ(label("lbl_checking"),
        QStringLiteral("Download of Selvane_3.8.0.exe failed [err=%1]").arg(int(QNetworkReply::ProtocolFailure)));
    EXPECT_FALSE(updater()->downloading());
    EXPECT_EQ(server.requested_paths().size(), requests);
    EXPECT_TRUE(asker.asked.empty());
    // "Update Now!" into the same folder fails the same way
    ASSERT_NE(window->update_now(), nullptr);
    window->update_now()->click();
    ASSERT_EQ(asker.told.size(), 2u);
    EXPECT_EQ(asker.told[1].icon, QMessageBox::Critical);
    EXPECT_EQ(server.requested_paths().size(), requests);

    // the next Download starts afresh once the folder is usable, and only the page asks about it
    path->setText(deeper);
    asker.answers = { QMessageBox::Yes, QMessageBox::No };
    download->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return asker.asked.size() >= 2; }, 30000));
    EXPECT_EQ(asker.asked[0].title, "Overwrite Existing File");
    EXPECT_EQ(asker.asked[1].title, "Selvane Update");
    QTest::qWait(0);
    EXPECT_EQ(asker.asked.size(), 2u) << asker.asked.back().title.toStdString();
}

TEST_F(UpdatePageTest, DecliningAnOverwriteCancelsTheWholeRequest)
{
    update_test::UpdateServer server({ "--app", "3.8.0", "--vardo", "3.4.1", "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    open(server);
    make_page();
    check_now();
    const QString older = downloads.path() + "/tervik_3.4.1.exe";
    update_test::write_file(older, "kept");
    find<QCheckBox>("chk_selvane")->click();
    find<QCheckBox>("chk_vardo")->click();
    asker.answers = { QMessageBox::No };
    find<QPushButton>("pb_download")->click();
    ASSERT_EQ(asker.asked.size(), 1u);
    EXPECT_EQ(asker.asked[0].text, "There already exists a file called " + older + ". Overwrite?");
    // a download would have been sent before the click returned
    EXPECT_FALSE(updater()->downloading());
    EXPECT_TRUE(server.wait_for_requests(3));
    EXPECT_EQ(server.requested_paths().size(), 3) << "only the check's version files";
    EXPECT_EQ(update_test::read_file(older), "kept");

    // the download folder text may not be empty
    find<QLineEdit>("download_path")->clear();
    find<QPushButton>("pb_download")->click();
    ASSERT_EQ(asker.told.size(), 1u);
    EXPECT_EQ(asker.told[0].title, "Required Parameter Missing");
}

TEST_F(UpdatePageTest, ScheduleGoesToTheUpdaterOnlyOnOk)
{
    update_test::UpdateServer server({ "--mib", "0.1" });
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    update_test::set_updater_setting("update_frequency", 0);
    const QDateTime last(QDate(2027, 1, 31), QTime(9, 0));
    update_test::set_updater_setting("last_check", last);
    open(server);
    window->init_comm(64, 7, false);

    class PageAsker : public ShellAsker {
    public:
        std::function<int(QDialog&)> run;
        int exec(QDialog& dialog) override { return run(dialog); }
    } shell;
    ShellAsker::install(&shell);
    QString shown_next;
    shell.run = [&](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cb_check_interval")->setCurrentIndex(2);
        shown_next = dialog.findChild<QLabel*>("check_date")->text();
        return int(QDialog::Rejected);
    };
    window->preferences();
    EXPECT_EQ(shown_next, QDateTime(QDate(2027, 2, 28), QTime(9, 0)).toString(Qt::TextDate));
    EXPECT_EQ(update_test::updater_setting("update_frequency").toInt(), 0) << "Cancel keeps the stored interval";

    shell.run = [&](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cb_check_interval")->setCurrentIndex(2);
        dialog.findChild<QGroupBox*>("automatic_group")->setChecked(true);
        return int(QDialog::Accepted);
    };
    window->preferences();
    ShellAsker::install(nullptr);
    EXPECT_EQ(update_test::updater_setting("update_frequency").toInt(), 2);
    EXPECT_TRUE(update_test::updater_setting("auto_check").toBool());
    EXPECT_NE(updater()->checkTimerId(), 0) << "auto check on: the next check is scheduled";
}
