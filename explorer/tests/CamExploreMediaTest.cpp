// The explorer's commands that change the camera's media, against both emulated cameras: copies
// and moves between the camera's own media (the older camera's box and action codes, the newer
// camera's chooser and copy request), a copy without room, the destination chooser, format codes
// and outcomes (a refresh that cached 0xC06C just before), a refused command, eject. Pictures of
// the chooser, the older camera's box and the format's busy state go to $SELVANE_SHOT_DIR.
#include "CamExplore.h"
#include "CameraWindowFixture.h"
#include "CameraWindowHost.h"
#include "ExplorerTables.h"
#include "FormatDlg.h"
#include "MediaCommands.h"
#include "LogCapture.h"
#include "kxProgressDialog.h"
#include "kxSelDestDlg.h"
#include "kxSwitchButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <functional>

using namespace camera_window_test;
namespace ZCP = KX_COMM::ZCP;

namespace {

QString shot_folder()
{
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    QDir().mkpath(folder);
    return folder;
}

class MediaAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int) override { return true; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override
    {
        ++folder_questions;
        return {};
    }
    void showWarning(QWidget*, const QString& text) override { errors << text; }
    QAbstractButton* runDestinationBox(QMessageBox& box) override
    {
        ++boxes;
        box_buttons.clear();
        for (QAbstractButton* button : box.buttons())
            box_buttons << button->text();
        box_buttons.sort();
        if (!box_picture.isEmpty()) {
            box.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(box.grab().save(box_picture));
            box.hide();
        }
        for (QAbstractButton* button : box.buttons())
            if (button->text() == box_answer)
                return button;
        return nullptr;
    }
    bool runDestinationDialog(kxSelDestDlg& dialog) override
    {
        ++choosers;
        chooser_entries.clear();
        for (int i = 0; i < dialog.destinations()->count(); ++i)
            chooser_entries << dialog.destinations()->itemText(i);
        if (chooser_index < 0)
            return false;
        dialog.destinations()->setCurrentIndex(chooser_index);
        return true;
    }
    bool runFormatDialog(FormatDlg& dialog) override
    {
        dialog.prepare();
        proposal = QStringLiteral("%1 %2 %3 sanitize:%4")
                       .arg(dialog.media_type)
                       .arg(dialog.format_type, 0, 16)
                       .arg(dialog.volume_name)
                       .arg(dialog.eraseSwitch()->isEnabled() ? "possible" : "no");
        if (choose)
            choose(dialog);
        return true;
    }
    bool confirmFormat(QWidget*, const QString&, const QString& text) override
    {
        confirmations << text;
        if (on_confirm)
            on_confirm();
        return true;
    }
    void showInformation(QWidget*, const QString&, const QString& text) override { informations << text; }

    QStringList errors;
    int folder_questions = 0;
    int boxes = 0;
    QStringList box_buttons;
    QString box_answer;
    QString box_picture;
    int choosers = 0;
    QStringList chooser_entries;
    int chooser_index = 0;
    QString proposal;
    std::function<void(FormatDlg&)> choose;
    QStringList confirmations;
    std::function<void()> on_confirm;
    QStringList informations;
};

// The main window's part: the status bar's messages are kept.
class StatusHost : public CameraWindowHost {
public:
    StatusHost() { install(this); }
    ~StatusHost() override { install(nullptr); }
    QWidget* main_widget() const override { return main; }
    void change_mdi_child(QWidget*) override { }
    void close_mdi_child(CameraMDI*) override { }
    void reflect_camera_state() override { }
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override { }
    void show_status_message(const QString& text, int) override { messages << text; }
    QWidget* main = nullptr;
    QAction* action(const QString&) const override { return nullptr; }
    QMenu* configuration_menu() const override { return nullptr; }
    QList<QAction*> camera_menu_actions() const override { return {}; }
    void enable_zoom_actions(bool) override { }
    void bind_commands(CameraMDI&) override { }
    void unbind_commands(CameraMDI&) override { }
    void connect_closing(CameraMDI&) override { }
    void connect_zoom_buttons(QAbstractButton*, QAbstractButton*) override { }
    bool touch_enabled() const override { return false; }
    bool factory_mode() const override { return false; }
    QStringList messages;
};

class CamExploreMediaTest : public CameraWindowTest {
protected:
    // files: the "media_files" object; more: further members of the camera.
    void start(const char* generation, const char* files, const QString& more = {})
    {
        ASSERT_TRUE(media_root.isValid());
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11",
            "generation": "%1", "registers": {"0x0938": 120000}, "fa_busy_reads": 3, "media_root": "%2",
            "media_files": %3%4}]})")
                                 .arg(QLatin1StringView(generation), media_root.path(), QLatin1StringView(files), more);
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, 0.25);
        window->set_camera_info(record.get());
        ASSERT_TRUE(emulator.wait_for_log([](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).value(0) == ZCP::GIGE_REG_CCP;
        }));
        CamExplore::setAsker(&asker);
    }

    void TearDown() override
    {
        explorer.reset();
        CamExplore::setAsker(nullptr);
        CameraWindowTest::TearDown();
    }

    // Opens the explorer on the device whose caption starts with `device`, listed to its end.
    void open(const QString& device)
    {
        explorer = std::make_unique<CamExplore>();
        explorer->setCamera(window.get());
        explorer->show();
        choose_device(device);
    }

    void choose_device(const QString& device)
    {
        // (the listing the explorer started on its own ends first: a device chosen while another
        // one's listing runs is listed by the next refresh)
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return explorer->devices()->findText(device, Qt::MatchStartsWith) >= 0 && idle(0); }, 15000))
            << device.toStdString();
        explorer->devices()->setCurrentIndex(explorer->devices()->findText(device, Qt::MatchStartsWith));
        const auto listed = [&] {
            bool some = false;
            for (const auto& files : explorer->rowFiles())
                some = some || !files.isEmpty();
            return explorer->tree()->isEnabled() && idle(0) && some;
        };
        for (int attempt = 0; attempt < 3 && !listed(); ++attempt) {
            explorer->doRefresh();
            if (QTest::qWaitFor(listed, 8000))
                break;
        }
        ASSERT_TRUE(listed())
            << explorer->stateName().toStdString() << " tree enabled " << explorer->tree()->isEnabled() << " device "
            << explorer->devices()->currentText().toStdString();
    }

    bool idle(int timeout_ms = 15000)
    {
        return QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, timeout_ms);
    }

    QStringList row_names(int row) const
    {
        QStringList names;
        for (const CAM_EXPLORE::FILE_INFO& info : explorer->rowFiles().value(row))
            names << info.name;
        names.sort();
        return names;
    }

    // Selects the named files (and only those).
    void select(const QStringList& names) const
    {
        explorer->tree()->clearSelection();
        for (int row = 0; row < explorer->tree()->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* root = explorer->tree()->topLevelItem(row);
            for (int i = 0; i < root->childCount(); ++i)
                if (names.contains(root->child(i)->text(1)))
                    root->child(i)->setSelected(true);
        }
    }

    // The file-access steps as "CMD address[=value]".
    QStringList exchange(qint64 after) const
    {
        QStringList steps;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
            if (entry.value("seq").toInteger() <= after)
                continue;
            // (a bracketed register write shows each of its registers)
            const QString cmd = entry.value("cmd").toString();
            const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
            const QList<uint32_t> values = selvane_test::log_values(entry);
            for (qsizetype i = 0; i < (cmd == QLatin1StringView("WRITEREG") ? addresses.size() : 1); ++i) {
                const uint32_t address = addresses.value(i);
                if (address != ZCP::GIGE_REG_TERVIK_CCP && address != ZCP::GIGE_REG_FA_ACTION && address != ZCP::GIGE_REG_FA_PATH
                    && address != ZCP::GIGE_REG_FA_STATUS && address != 0xC0B8 && address != 0xC0B4 && address != 0xC06C)
                    continue;
                QString step = cmd + QLatin1Char(' ') + QString::number(address, 16);
                if (cmd == QLatin1StringView("WRITEREG"))
                    step += QLatin1Char('=') + QString::number(values.value(i), 16);
                steps << step;
            }
        }
        return steps;
    }

    // The data of the memory writes to an address.
    QList<QByteArray> written(uint32_t address, qint64 after = 0) const
    {
        QList<QByteArray> data;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > after && entry.value("cmd").toString() == QLatin1StringView("WRITEMEM")
                && selvane_test::log_addresses(entry).value(0) == address)
                data << QByteArray::fromHex(entry.value("data").toString().toLatin1());
        return data;
    }

    static QMap<QString, QByteArray> files_under(const QString& folder)
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                found.insert(QDir(folder).relativeFilePath(path), file.readAll());
        }
        return found;
    }

    QString on_camera(const QString& camera_path) const { return media_root.path() + camera_path; }
    QPushButton* button(const char* name) const { return explorer->findChild<QPushButton*>(QLatin1StringView(name)); }

    // Waits for the busy bar of the copy's dialog to move; true when it did.
    bool progress_seen(int timeout_ms = 10000)
    {
        return QTest::qWaitFor(
            [&] { return explorer->copyDialog() && explorer->copyDialog()->progressValue() > 0; }, timeout_ms);
    }

    QTemporaryDir media_root;
    MediaAsker asker;
    StatusHost host;
    std::unique_ptr<CamExplore> explorer;
};

const char* const older_files = R"({
    "/media/sdcard": {"stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "metafiles": 3}],
                      "videos": [{"name": "0000016.mp4", "bytes": 3000, "metafiles": 3}]},
    "/media/ssd": {"videos": [{"name": "0000020.mp4", "bytes": 2000, "metafiles": 1}]}})";

const char* const newer_files = R"({
    "/media/sd0": {"stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "metafiles": 1}],
                   "videos": [{"name": "0000016.mp4", "bytes": 3000, "metafiles": 7}, {"name": "0000017.mp4", "bytes": 4000}]},
    "/media/nvme0": {"videos": [{"name": "0000020.mp4", "bytes": 2000}]}})";

} // namespace

// The older camera: a stack and a video copy to the SSD through the box (the camera copies, the
// dialog shows its progress, the SSD's listing shows them), then a video moves back to the SD
// card: the source goes only after the copy has completed.
TEST_F(CamExploreMediaTest, OlderCameraCopiesToTheSsdAndMovesBack)
{
    start("older", older_files, QStringLiteral(R"(, "media": {"sd": true, "ssd": true})"));
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    open(QStringLiteral("SDCard"));
    select({ "0000012" });
    asker.box_answer = QStringLiteral("SSD");
    asker.box_picture = shot_folder() + QStringLiteral("/explorer-destination-box.png");
    qint64 mark = emulator.last_seq();
    ASSERT_TRUE(button("pb_copy")->isEnabled());
    button("pb_copy")->click();
    EXPECT_EQ(asker.box_buttons, (QStringList { "Cancel", "Path...", "SSD" }))
        << "not the SD card it browses " << log.lines().filter("getDestination").join('\n').toStdString();
    EXPECT_TRUE(progress_seen());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(explorer->copyDialog(), nullptr);
    QStringList steps = exchange(mark);
    EXPECT_EQ(steps.count(QStringLiteral("WRITEREG c790=202")), 1) << steps.join(' ').toStdString();
    EXPECT_EQ(steps.first(), QStringLiteral("WRITEREG c58c=2"));
    EXPECT_EQ(steps.last(), QStringLiteral("WRITEREG c58c=0"));
    EXPECT_EQ(files_under(on_camera("/media/ssd/DCIM/100tervk/0000012")), files_under(on_camera("/media/sdcard/DCIM/100tervk/0000012")));
    EXPECT_EQ(files_under(on_camera("/media/ssd/DCIM/100tervk/0000012")).size(), 6) << "three frames, three metafiles";

    choose_device(QStringLiteral("SSD"));
    // (the SD card's rows may still stand until the SSD's listing has come in)
    EXPECT_TRUE(QTest::qWaitFor([&] { return row_names(CAM_EXPLORE::ROW_VIDEO) == QStringList { "0000020.mp4" }; }, 15000))
        << row_names(CAM_EXPLORE::ROW_VIDEO).join(' ').toStdString();
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_STACK), QStringList { "0000012" });
    ASSERT_TRUE(idle());

    select({ "0000020.mp4" });
    asker.box_answer = QStringLiteral("SD Card");
    asker.box_picture.clear();
    mark = emulator.last_seq();
    button("pb_move")->click();
    EXPECT_EQ(asker.box_buttons, (QStringList { "Cancel", "Path...", "SD Card" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(on_camera("/media/ssd/px_video/0000020.mp4")); }, 15000))
        << "the move's exchange: " << exchange(mark).join(' ').toStdString() << "\nthe log:\n"
        << log.lines().mid(std::max<qsizetype>(0, log.lines().size() - 60)).join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle(0) && row_names(CAM_EXPLORE::ROW_VIDEO).isEmpty() && explorer->tree()->isEnabled(); }, 15000));
    for (const char* name : { "0000020.mp4", "0000020.txt" }) {
        QFile copy(on_camera("/media/sdcard/px_video/") + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name;
        EXPECT_FALSE(copy.readAll().isEmpty()) << name;
        EXPECT_FALSE(QFileInfo::exists(on_camera("/media/ssd/px_video/") + name)) << name;
    }
    steps = exchange(mark);
    const qsizetype copied = steps.indexOf(QStringLiteral("WRITEREG c790=102"));
    const qsizetype released = steps.indexOf(QStringLiteral("WRITEREG c58c=0"));
    const qsizetype deleted = steps.indexOf(QStringLiteral("WRITEREG c790=1"));
    ASSERT_GE(copied, 0) << steps.join(' ').toStdString();
    EXPECT_TRUE(copied < released && released < deleted) << "the delete follows the completed copy: " << steps.join(' ').toStdString();
    EXPECT_TRUE(steps.mid(copied, deleted - copied).contains(QStringLiteral("READREG c794")));
}

// The newer camera: the chooser offers its other mounted media (the browsed one is left out);
// each file goes as a copy request whose destination path is the source's with the mount
// folder exchanged (read back by Python's json); the copies land on the SSD.
TEST_F(CamExploreMediaTest, NewerCameraCopiesThroughTheChooser)
{
    start("newer", newer_files);
    open(QStringLiteral("SDCARD"));
    select({ "0000016.mp4", "0000017.mp4" });
    asker.chooser_index = 0;
    const qint64 mark = emulator.last_seq();
    ASSERT_TRUE(button("pb_copy")->isEnabled());
    button("pb_copy")->click();
    ASSERT_EQ(asker.chooser_entries.size(), 2) << asker.chooser_entries.join('|').toStdString();
    EXPECT_TRUE(asker.chooser_entries.first().startsWith(QStringLiteral("Internal"))) << asker.chooser_entries.join('|').toStdString();
    EXPECT_EQ(asker.chooser_entries.last(), QStringLiteral("Path..."));
    EXPECT_TRUE(progress_seen());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();

    const QList<QByteArray> requests = written(0xC0B8, mark);
    ASSERT_EQ(requests.size(), 2);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import sys, json\nfor line in sys.stdin.read().split():\n"
                           "    d = json.loads(bytes.fromhex(line))\n    print(d['srcpath'], d['dstpath'], d['action'], len(d))") });
    python.write(requests.at(0).toHex() + '\n' + requests.at(1).toHex() + '\n');
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(20000));
    QStringList parsed = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split('\n');
    parsed.sort();
    EXPECT_EQ(parsed,
        (QStringList { "/media/sd0/px_video/0000016.mp4 /media/nvme0/px_video/0000016.mp4 2 3",
            "/media/sd0/px_video/0000017.mp4 /media/nvme0/px_video/0000017.mp4 2 3" }))
        << python.readAllStandardError().toStdString();
    EXPECT_TRUE(exchange(mark).filter(QStringLiteral("c790=2")).isEmpty()) << "no action codes on the newer camera";
    EXPECT_TRUE(QFileInfo::exists(on_camera("/media/nvme0/px_video/0000016.xml")));
    EXPECT_TRUE(QFileInfo::exists(on_camera("/media/nvme0/px_video/0000017.mp4")));
    choose_device(QStringLiteral("Internal"));
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_VIDEO), (QStringList { "0000016.mp4", "0000017.mp4", "0000020.mp4" }));
}

// A copy the camera fails is told with the file and the destination (never the explorer's state),
// and the explorer stays open with the device listed as it is now: a file that vanished from the
// card after it was listed, then a move to a device without room, which deletes nothing.
TEST_F(CamExploreMediaTest, FailedCopiesAreToldAndTheExplorerStaysOpen)
{
    start("newer", newer_files);
    open(QStringLiteral("SDCARD"));
    const auto listed_again = [&](const QStringList& videos) {
        return QTest::qWaitFor(
            [&] { return idle(0) && explorer->tree()->isEnabled() && row_names(CAM_EXPLORE::ROW_VIDEO) == videos; }, 15000);
    };

    // 0000017.mp4 goes from the card behind the explorer's back.
    ASSERT_TRUE(QFile::remove(on_camera("/media/sd0/px_video/0000017.mp4")));
    select({ "0000017.mp4" });
    asker.chooser_index = 0;
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 10000));
    EXPECT_EQ(asker.errors,
        QStringList { "Unable to copy 0000017.mp4 to /media/nvme0|The camera has reported an error:\n2 (No such file or directory)" });
    ASSERT_TRUE(listed_again({ "0000016.mp4" })) << row_names(CAM_EXPLORE::ROW_VIDEO).join(' ').toStdString();
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(explorer->copyDialog(), nullptr);

    asker.errors.clear();
    ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "action", 2 }, { "errno", 28 } })
                    .value("ok")
                    .toBool());
    select({ "0000016.mp4" });
    button("pb_move")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 10000));
    EXPECT_EQ(asker.errors,
        QStringList { "Unable to copy 0000016.mp4 to /media/nvme0|The camera has reported an error:\n28 (No space left on device)" });
    ASSERT_TRUE(listed_again({ "0000016.mp4" }));
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_FALSE(explorer->movePending());
    QTest::qWait(300); // (a delete would have started at once)
    EXPECT_TRUE(QFileInfo::exists(on_camera("/media/sd0/px_video/0000016.mp4")));
    EXPECT_FALSE(QFileInfo::exists(on_camera("/media/nvme0/px_video/0000016.mp4")));
    const QJsonObject state = emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } });
    EXPECT_TRUE(state.value("file_lock_holder").isNull()) << QJsonDocument(state).toJson().toStdString();

    // And the explorer is usable: the next copy goes through.
    asker.errors.clear();
    select({ "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(on_camera("/media/nvme0/px_video/0000016.mp4")); }, 15000));
    ASSERT_TRUE(idle());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
}

// With no other medium there is nothing to choose: the folder dialog comes at once (cancelled
// here: nothing starts).
TEST_F(CamExploreMediaTest, WithoutAnotherMediumTheFolderDialogComesAtOnce)
{
    struct Row {
        const char* generation;
        const char* device;
        const char* files;
        const char* more;
    };
    const Row rows[] = {
        { "older", "SDCard", R"({"/media/sdcard": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})", R"(, "media": {"sd": true})" },
        { "newer", "SDCARD", R"({"/media/sd0": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})",
            R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "SDCARD", "mountdir": "/media/sd0", "devsize": 63900000000, "avail": 1}],
                "usb": [{"name": "sda1", "label": "STICK", "mountdir": "", "devsize": 1e9, "avail": 1}]})" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.generation);
        if (explorer) {
            explorer.reset();
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start(row.generation, row.files, QLatin1StringView(row.more));
        asker.folder_questions = asker.boxes = asker.choosers = 0;
        open(QLatin1StringView(row.device));
        select({ "0000016.mp4" });
        button("pb_copy")->click();
        EXPECT_EQ(asker.folder_questions, 1);
        EXPECT_EQ(asker.boxes + asker.choosers, 0);
        EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    }
}

// The chooser alone: no entries leaves only "Path..." at 0; Cancel gives 0 whatever is chosen; a
// language change translates the title and the label again, not the entries. Its picture.
TEST(DestinationChooser, EntriesCancelAndLanguageChange)
{
    {
        kxSelDestDlg dialog;
        dialog.setDestinations({}, true);
        ASSERT_EQ(dialog.destinations()->count(), 1);
        EXPECT_EQ(dialog.destinations()->itemText(0), QStringLiteral("Path..."));
        EXPECT_EQ(dialog.currentIndex(), 0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Destination"));
    }
    kxSelDestDlg dialog;
    dialog.setDestinations({ "Internal [1000GB]", "USBDRIVE [32GB]" }, true);
    EXPECT_EQ(dialog.destinations()->count(), 3);
    dialog.destinations()->setCurrentIndex(1);
    QTimer::singleShot(0, &dialog, [&] {
        const QString picture = shot_folder() + QStringLiteral("/explorer-destination-chooser.png");
        EXPECT_TRUE(dialog.grab().save(picture));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(dialog.exec(), 0);
    dialog.setWindowTitle(QStringLiteral("other"));
    dialog.findChild<QLabel*>(QStringLiteral("lbl_dest"))->setText(QStringLiteral("other"));
    dialog.destinations()->setItemText(2, QStringLiteral("Pfad..."));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose Destination"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbl_dest"))->text(), QStringLiteral("Destination:"));
    EXPECT_EQ(dialog.destinations()->itemText(2), QStringLiteral("Pfad..."));
    EXPECT_EQ(dialog.destinations()->itemText(0), QStringLiteral("Internal [1000GB]"));
}

// Formats by the proposals of each medium: the codes the camera gets (the newer camera's document
// in 0xC0B4, the older camera's code in 0xC06C), "Format complete." at the end, the controls back,
// and the device listed afresh (emptied). During the internal SSD's format (sanitizing: longer) a
// media list changes nothing; its picture shows the busy bar.
TEST_F(CamExploreMediaTest, FormatsSendTheCodesAndEndComplete)
{
    struct Row {
        const char* what;
        const char* generation;
        const char* device;
        const char* files;
        const char* more;
        const char* proposal;
        bool kxlr_sanitize;
        const char* command; // the format document or the register write
        const char* confirmation;
        const char* folder;
    };
    const Row rows[] = {
        { "internal SSD, long record, sanitize", "newer", "Internal", R"({"/media/nvme0": {"videos": [{"name": "0000020.mp4", "bytes": 2000}]}})",
            R"(, "registers": {"0x0938": 120000, "0xC7B0": 2147483648, "0xC7C8": 1})", "2 400 TervikSSD sanitize:possible", true,
            R"({"action":2,"device":"nvme0n1p1","format":3074,"label":"TervikSSD"})", "Solid State Drive", "/media/nvme0" },
        { "external SSD", "newer", "VIDEO",
            R"({"/media/nvme1": {"videos": [{"name": "0000020.mp4", "bytes": 2000}]}})",
            R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "SDCARD", "mountdir": "/media/sd0", "devsize": 63900000000, "avail": 1}],
                 "nvme": [{"name": "nvme1n1p1", "label": "VIDEO", "mountdir": "/media/nvme1", "devsize": 2e12, "avail": 1, "internal": false}]})",
            "2 1000 VideoSSD sanitize:no", false, R"({"action":2,"device":"nvme1n1p1","format":4098,"label":"VideoSSD"})",
            "Solid State Drive", "/media/nvme1" },
        { "older SD card", "older", "SDCard", R"({"/media/sdcard": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})", "",
            "1 100 TervikSD sanitize:no", false, "WRITEREG c06c=101", "SD Card", "/media/sdcard" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (explorer) {
            explorer.reset();
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start(row.generation, row.files, QLatin1StringView(row.more));
        asker.confirmations.clear();
        host.messages.clear();
        asker.choose = [&](FormatDlg& dialog) {
            if (row.kxlr_sanitize) {
                dialog.format_KXLR();
                dialog.do_sanitize(true);
            }
        };
        open(QLatin1StringView(row.device));
        QPushButton* format = button("pb_format");
        ASSERT_TRUE(format->isVisible() && format->isEnabled());
        const QStringList devices_before = [&] {
            QStringList texts;
            for (int i = 0; i < explorer->devices()->count(); ++i)
                texts << explorer->devices()->itemText(i);
            return texts;
        }();
        const qint64 mark = emulator.last_seq();
        format->click();
        EXPECT_EQ(asker.proposal, QLatin1StringView(row.proposal));
        EXPECT_EQ(asker.confirmations, QStringList { QStringLiteral("Formatting will erase all data on the camera's %1").arg(row.confirmation) });
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->formatInProgress(); }, 15000));
        EXPECT_FALSE(format->isVisible());
        EXPECT_TRUE(explorer->findChild<QProgressBar*>(QStringLiteral("format_progress"))->isVisible());
        EXPECT_FALSE(explorer->tree()->isEnabled());
        if (row.kxlr_sanitize) {
            QTest::qWait(100); // (the busy bar moves)
            EXPECT_TRUE(explorer->grab().save(shot_folder() + QStringLiteral("/explorer-format-busy.png")));
            // a media list while the format runs leaves the device list as it was
            int lists = 0;
            const QMetaObject::Connection counting
                = QObject::connect(window.get(), &CameraMDI::media_info_ready, explorer.get(), [&] { ++lists; });
            const auto disconnect_counting = qScopeGuard([&] { QObject::disconnect(counting); });
            window->start_camera_read_reg(0xC068);
            ASSERT_TRUE(QTest::qWaitFor([&] { return lists > 0; }, 15000));
            QCoreApplication::processEvents();
            ASSERT_TRUE(explorer->formatInProgress()) << "the format ended too early for this check";
            QStringList texts;
            for (int i = 0; i < explorer->devices()->count(); ++i)
                texts << explorer->devices()->itemText(i);
            EXPECT_EQ(texts, devices_before);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.messages.contains(QStringLiteral("Format complete.")); }, 20000))
            << host.messages.join('|').toStdString();
        EXPECT_TRUE(host.messages.contains(QStringLiteral("Format in progress. Please wait...")));
        EXPECT_FALSE(explorer->formatInProgress());
        EXPECT_TRUE(format->isVisible());
        EXPECT_FALSE(explorer->findChild<QProgressBar*>(QStringLiteral("format_progress"))->isVisible());
        if (QLatin1StringView(row.generation) == QLatin1StringView("newer")) {
            const QList<QByteArray> documents = written(0xC0B4, mark);
            ASSERT_EQ(documents.size(), 1);
            EXPECT_EQ(QJsonDocument::fromJson(documents.first()).toJson(QJsonDocument::Compact), QByteArray(row.command));
        } else {
            EXPECT_TRUE(exchange(mark).contains(QLatin1StringView(row.command))) << exchange(mark).join(' ').toStdString();
        }
        // listed afresh: the device is empty
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return idle(0) && explorer->tree()->isEnabled() && row_names(CAM_EXPLORE::ROW_VIDEO).isEmpty()
                    && explorer->rowFiles().value(CAM_EXPLORE::ROW_VIDEO).isEmpty();
            },
            10000));
        EXPECT_EQ(files_under(on_camera(QLatin1StringView(row.folder))).size(), 0);
        EXPECT_TRUE(QFileInfo(on_camera(QLatin1StringView(row.folder)) + QStringLiteral("/px_video")).isDir());
        EXPECT_TRUE(asker.informations.isEmpty()) << asker.informations.join('|').toStdString();
    }
}

// The outcomes that are not "complete": the camera's error code, and a command the camera refuses
// (either generation's) named by its status, with the controls given back.
TEST_F(CamExploreMediaTest, FormatErrorsAndRefusals)
{
    struct Row {
        const char* what;
        const char* generation;
        const char* device;
        const char* files;
        QJsonObject fault;
        const char* expected;
    };
    const Row rows[] = {
        { "error code 5", "newer", "SDCARD", R"({"/media/sd0": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})",
            QJsonObject { { "op", "format_fault" }, { "camera", "10.77.0.11" }, { "code", 5 } },
            "There was an error during format. Error code=5 (Input/output error)" },
        // (16 is the camera's own error here, not the refusal of the command)
        { "error code 16", "newer", "SDCARD", R"({"/media/sd0": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})",
            QJsonObject { { "op", "format_fault" }, { "camera", "10.77.0.11" }, { "code", 16 } },
            "There was an error during format. Error code=16 (Device or resource busy)" },
        { "newer refused", "newer", "SDCARD", R"({"/media/sd0": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})",
            QJsonObject { { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEMEM" }, { "address", "0xC0B4" },
                { "action", "status" }, { "status", "0x8006" }, { "count", 1 } },
            "refused" },
        { "older refused", "older", "SDCard", R"({"/media/sdcard": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})",
            // (a denied register write is tried again by the hub: another status)
            QJsonObject { { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" }, { "address", "0xC06C" },
                { "action", "status" }, { "status", "0x8002" }, { "count", 1 } },
            "refused" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (explorer) {
            explorer.reset();
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start(row.generation, row.files);
        host.messages.clear();
        asker.informations.clear();
        asker.errors.clear();
        asker.choose = nullptr;
        open(QLatin1StringView(row.device));
        ASSERT_TRUE(emulator.control(row.fault).value("ok").toBool());
        button("pb_format")->click();
        if (QLatin1StringView(row.expected) == QLatin1StringView("refused")) {
            // a failure is told in an error box, not an information box
            ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 15000))
                << host.messages.join('|').toStdString();
            const uint32_t status = row.fault.value("status").toString().toUInt(nullptr, 16);
            EXPECT_EQ(asker.errors,
                QStringList { QStringLiteral("Formatting failed: %1.|").arg(CAM_EXPLORE::refusalText(status)) });
            EXPECT_FALSE(asker.errors.first().contains(QStringLiteral("GEV_STATUS")));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.messages.contains(QLatin1StringView(row.expected)); }, 10000))
                << host.messages.join('|').toStdString();
            // told in an error box as well, not only in the status bar
            EXPECT_EQ(asker.errors, QStringList { QLatin1StringView(row.expected) + QLatin1Char('|') });
        }
        EXPECT_TRUE(asker.informations.isEmpty()) << asker.informations.join('|').toStdString();
        EXPECT_FALSE(explorer->formatInProgress());
        EXPECT_TRUE(button("pb_format")->isVisible());
        EXPECT_TRUE(explorer->findChild<QFrame*>(QStringLiteral("grp_devices"))->isEnabled());
        EXPECT_TRUE(explorer->tree()->isEnabled());
    }
}

// The program runs the explorer application-modal over the main window: every box it shows while
// it is open (the refused listing, eject and format, the camera's format error) is the explorer's
// own, modal over it, and takes the operator's click on OK through the window system, where a box
// of another window is held back by the explorer's modality. The format's own questions are
// answered here; the boxes are the real ones.
TEST_F(CamExploreMediaTest, BoxesOverTheModalExplorerTakeInput)
{
    class BoxAsker : public CAM_EXPLORE::ExplorerAsker {
    public:
        bool confirmDelete(QWidget*, const QString&, int) override { return false; }
        QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
        bool runFormatDialog(FormatDlg& dialog) override
        {
            dialog.prepare();
            return true;
        }
        bool confirmFormat(QWidget*, const QString&, const QString&) override { return true; }
    } boxes;
    start("newer", R"({"/media/usb0": {"videos": [{"name": "0000051.mp4", "bytes": 3000}]}})",
        QStringLiteral(R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "SDCARD", "mountdir": "/media/sd0", "devsize": 63900000000, "avail": 1}],
            "usb": [{"name": "sda1", "label": "USBDRIVE", "mountdir": "/media/usb0", "devsize": 32000000000, "avail": 1}]})"));
    QWidget main_window;
    main_window.resize(800, 600);
    main_window.show();
    host.main = &main_window;
    const auto done = qScopeGuard([&] {
        explorer.reset();
        host.main = nullptr;
    });
    explorer = std::make_unique<CamExplore>(&main_window);
    explorer->setCamera(window.get());
    explorer->setWindowModality(Qt::ApplicationModal);
    explorer->show();
    choose_device(QStringLiteral("USBDRIVE"));
    CamExplore::setAsker(&boxes);

    struct Case {
        const char* what;
        QJsonObject fault;
        std::function<void()> act;
        QString text;
    };
    const Case cases[] = {
        { "listing error", { { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "action", 3 }, { "errno", 5 } },
            [&] { explorer->doRefresh(); }, QStringLiteral("The camera refused to list ") },
        { "format refused",
            { { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEMEM" }, { "address", "0xC0B4" },
                { "action", "status" }, { "status", "0x8006" }, { "count", 1 } },
            [&] { button("pb_format")->click(); }, QStringLiteral("Formatting failed: ") },
        { "format error", { { "op", "format_fault" }, { "camera", "10.77.0.11" }, { "code", 16 } },
            [&] { button("pb_format")->click(); }, QStringLiteral("There was an error during format. Error code=16") },
        { "eject refused",
            { { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEMEM" }, { "address", "0xC0B4" },
                { "action", "status" }, { "status", "0x8002" }, { "count", 1 } },
            [&] {
                // (the format brought a new device list, with the drive chosen again)
                auto* eject = explorer->findChild<QToolButton*>(QStringLiteral("tb_eject"));
                ASSERT_TRUE(QTest::qWaitFor([&] { return eject->isVisible() && eject->isEnabled() && idle(0); }, 15000));
                eject->click();
            },
            QStringLiteral("Ejecting failed: ") },
    };
    const auto shown_box = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        ASSERT_TRUE(idle());
        ASSERT_FALSE(shown_box());
        ASSERT_TRUE(emulator.control(one.fault).value("ok").toBool());
        one.act();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown_box() != nullptr; }, 15000)) << host.messages.join('|').toStdString();
        QPointer<QMessageBox> box = shown_box();
        EXPECT_TRUE(box->text().startsWith(one.text)) << box->text().toStdString();
        EXPECT_EQ(box->parentWidget(), explorer.get());
        EXPECT_EQ(QApplication::activeModalWidget(), box.data());
        // OK, clicked as the operator clicks it: through the box's window
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_TRUE(ok);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box.data(), ok->rect().center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box || !box->isVisible(); }, 5000)) << "the box took no click";
        if (box)
            box->close();
        EXPECT_TRUE(explorer->isVisible());
        // (a step the failure sets off, such as the device list's refresh, may show its own
        // progress over the explorer for a while on a loaded machine; then the explorer has input)
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == explorer.get(); }, 10000))
            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->metaObject()->className() : "none");
    }
}

// The camera window's refresh reads 0xC06C too: a value read at rest just before the format is
// fresh in the hub's cache, and the format's first poll must still go to the camera.
TEST_F(CamExploreMediaTest, FormatRightAfterARefreshStillCompletes)
{
    // (the window's own next refresh, which would read the format's word, stays away)
    CameraMDI::set_default_refresh_period(120000);
    const auto restore = qScopeGuard([] { CameraMDI::set_default_refresh_period(0); });
    start("newer", R"({"/media/sd0": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})");
    open(QStringLiteral("SDCARD"));
    bool read_back = false;
    QObject::connect(hub.get(), &KX_comm::read_reg_complete, explorer.get(), [&](uint32_t, uint32_t reg) {
        read_back = read_back || reg == 0xC06C;
    });
    // the window's refresh, just before the command goes out
    bool fresh = false;
    asker.on_confirm = [&] {
        ASSERT_EQ(hub->start_read_reg(CAM, 0xC06C), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return read_back; }, 10000));
        EXPECT_EQ(hub->read_reg_cache(CAM, 0xC06C, &fresh), 1u);
    };
    button("pb_format")->click();
    asker.on_confirm = nullptr;
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.messages.contains(QStringLiteral("Format complete.")); }, 20000))
        << host.messages.join('|').toStdString();
}

// Eject: a refused one names its status; an accepted one brings the drive back unmounted in the
// next media list (no eject button any more) and reads 0xC068 only, never the format's 0xC06C.
// The media word may be fresh in the hub's cache at the eject (the window's refresh read it, or
// the camera's event of the change came with the acknowledge): the read after the acknowledge is
// then answered from the cache, so it is looked for at the hub, not in the camera's command log.
TEST_F(CamExploreMediaTest, EjectUnmountsTheUsbDrive)
{
    // (the window's own refresh, which reads 0xC068 too, stays away)
    CameraMDI::set_default_refresh_period(120000);
    const auto restore = qScopeGuard([] { CameraMDI::set_default_refresh_period(0); });
    start("newer", R"({"/media/usb0": {"videos": [{"name": "0000051.mp4", "bytes": 3000}]}})",
        QStringLiteral(R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "SDCARD", "mountdir": "/media/sd0", "devsize": 63900000000, "avail": 1}],
            "usb": [{"name": "sda1", "label": "USBDRIVE", "mountdir": "/media/usb0", "devsize": 32000000000, "avail": 1}]})"));
    open(QStringLiteral("USBDRIVE"));
    auto* eject = explorer->findChild<QToolButton*>(QStringLiteral("tb_eject"));
    ASSERT_TRUE(eject && eject->isVisible() && eject->isEnabled());

    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEMEM" }, { "address", "0xC0B4" },
                                     { "action", "status" }, { "status", "0x8002" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    eject->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 15000));
    EXPECT_EQ(asker.errors,
        QStringList { QStringLiteral("Ejecting failed: the camera did not accept the request (status 0x8002).|") });
    choose_device(QStringLiteral("USBDRIVE"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eject->isVisible(); }, 15000)) << "still mounted";

    // The media word read just before the eject, as the window's refresh may do; then the reads
    // of it the hub reports after the click (the click's and the acknowledge's), and after the
    // acknowledge.
    QObject watch;
    bool fresh = false;
    bool clicked = false;
    bool acknowledged = false;
    int reads_after_click = 0;
    int reads_after_acknowledge = 0;
    QObject::connect(hub.get(), &KX_comm::read_reg_complete, &watch, [&](uint32_t ip, uint32_t reg) {
        if (ip != CAM || reg != 0xC068)
            return;
        fresh = true;
        reads_after_click += clicked ? 1 : 0;
        reads_after_acknowledge += acknowledged ? 1 : 0;
    });
    QObject::connect(hub.get(), &KX_comm::write_reg_complete, &watch, [&](uint32_t ip, uint32_t reg) {
        acknowledged = acknowledged || (clicked && ip == CAM && reg == 0xC0B4);
    });
    hub->invalidate_cache(CAM, 0xC068);
    ASSERT_EQ(hub->start_read_reg(CAM, 0xC068), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh; }, 10000));
    const qint64 mark = emulator.last_seq();
    clicked = true;
    eject->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int index = explorer->devices()->findText(QStringLiteral("USBDRIVE"), Qt::MatchStartsWith);
            return index >= 0
                && explorer->devices()->itemData(index).toJsonObject().value("mountdir").toString().isEmpty();
        },
        8000));
    EXPECT_EQ(asker.errors.size(), 1) << "only the failed eject is told";
    EXPECT_TRUE(asker.informations.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !eject->isVisible(); }, 15000));
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.join('|').toStdString();
    EXPECT_FALSE(explorer->formatInProgress());
    const QList<QByteArray> documents = written(0xC0B4, mark);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(documents.first()).toJson(QJsonDocument::Compact), QByteArray(R"({"action":1,"device":"sda1"})"));
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
        if (entry.value("seq").toInteger() <= mark || entry.value("cmd").toString() != QLatin1StringView("READREG"))
            continue;
        EXPECT_NE(selvane_test::log_addresses(entry), QList<uint32_t> { 0xC06C }) << "the eject is not polled as a format";
    }
    EXPECT_GE(reads_after_click, 2);
    EXPECT_GE(reads_after_acknowledge, 1) << "the media word is read after the eject's acknowledge";
}
