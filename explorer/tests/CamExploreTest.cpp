// The media explorer against the emulated cameras: the device list of either generation, the
// refresh with its file-access exchange (lock, path, action 3, polls, reads of at most 512 bytes,
// release; nothing bracketed), the listing against the files under the media root, and the ends
// of an operation: a path too long for the buffer, a refused path write, a camera error, and an
// explorer closed while it holds the lock. Delete and move on the camera; the copy to a PC folder
// over the stream (files equal to the camera's, missed units asked again, the newer camera's AVI
// conversion, cancel, a refused lock, a copy the camera stops short), and a camera that falls
// silent, noticed by the camera list's scan as in the program.
#include "CamExplore.h"
#include "CameraAsker.h"
#include "CameraDock.h"
#include "CameraStream.h"
#include "CameraWindowFixture.h"
#include "ExplorerTables.h"
#include "FakeDockHost.h"
#include "KxMemoryPool.h"
#include "SaveVideo.h"
#include "kxProgressDialog.h"
#include "kxSelDestDlg.h"
#include "LogCapture.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace camera_window_test;
namespace ZCP = KX_COMM::ZCP;

namespace {

class RecordingAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int count) override
    {
        delete_questions << count;
        return delete_answer;
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override
    {
        ++folder_questions;
        return folder_answer;
    }
    void showWarning(QWidget*, const QString& text) override { warnings << text; }
    // The copies here go to a PC folder: "Path..." wherever another medium is offered.
    bool runDestinationDialog(kxSelDestDlg& dialog) override
    {
        dialog.destinations()->setCurrentIndex(dialog.destinations()->count() - 1);
        return true;
    }
    QAbstractButton* runDestinationBox(QMessageBox& box) override
    {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == QLatin1StringView("Path..."))
                return button;
        return nullptr;
    }
    QStringList errors;
    QStringList warnings;
    QList<int> delete_questions;
    bool delete_answer = true;
    int folder_questions = 0;
    QString folder_answer;
};

// Takes the camera window's notices instead of showing them.
class RecordingNotices final : public CameraAsker {
public:
    RecordingNotices() { install(this); }
    ~RecordingNotices() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton fallback) override
    {
        return fallback;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString& text) override { notices << text; }
    QStringList notices;
};

const char* const sd_files = R"({
    "stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "metafiles": 3},
               {"name": "0000013", "codec": "BMP", "frames": 2, "incomplete": true}],
    "stills": [{"name": "0000015.jpg"}],
    "videos": [{"name": "0000016.mp4", "bytes": 3000, "metafiles": 3},
               {"name": "0000017.avi", "bytes": 4000, "part_bytes": 1000}]})";

class CamExploreTest : public CameraWindowTest {
protected:
    void start(const char* generation, const QString& device, const QString& more = {}, const char* files = sd_files)
    {
        ASSERT_TRUE(media_root.isValid());
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11",
            "generation": "%1", "registers": {"0x0938": 120000}, "fa_busy_reads": 2, "media_root": "%2",
            "media_files": {"%3": %4}%5}]})")
                                 .arg(QLatin1StringView(generation), media_root.path(), device,
                                     QLatin1StringView(files), more);
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, 0.25);
        // The whole connection sequence: the window takes control and keeps it.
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
        camera_list.reset();
        camera_list_host.reset();
        CameraDock::set_time_scale(1.0);
        CameraWindowTest::TearDown();
    }

    // The camera list on the fixture's hub, as the program runs it: its scan is what notices a
    // camera that no longer answers and reports it offline through the hub. Returns once the list
    // has the camera.
    void watch_camera_list()
    {
        CameraDock::set_time_scale(0.04); // scan tick 10 ms: offline after 0.8 s of silence
        camera_list_host = std::make_unique<FakeDockHost>();
        camera_list_host->hub = hub.get();
        camera_list = std::make_unique<CameraDock>();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (int i = 0; i < camera_list->camera_count(); ++i)
                    if (camera_list->camera_at(i)->ip_addr == CAM)
                        return true;
                return false;
            },
            5000))
            << "the camera list did not find the camera";
    }

    void open()
    {
        explorer = std::make_unique<CamExplore>();
        explorer->setCamera(window.get());
        explorer->show();
    }

    // The refresh ran to its end: idle with the lock given back.
    bool refreshed(int timeout_ms = 15000)
    {
        return QTest::qWaitFor(
            [&] {
                return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                    && !explorer->rowFiles().value(CAM_EXPLORE::ROW_STACK).isEmpty();
            },
            timeout_ms);
    }

    QStringList row_names(int row) const
    {
        QStringList names;
        for (const CAM_EXPLORE::FILE_INFO& info : explorer->rowFiles().value(row))
            names << info.name;
        names.sort();
        return names;
    }

    // What the test finds on disk: recordings without their metafiles and second parts.
    QStringList on_disk(const QString& folder) const
    {
        QStringList names;
        for (const QString& name : QDir(media_root.path() + folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!name.contains(QLatin1StringView("_1.")) && !name.endsWith(QLatin1StringView(".txt"))
                && !name.endsWith(QLatin1StringView(".cfg")) && !name.endsWith(QLatin1StringView(".xml")))
                names << name;
        names.sort();
        return names;
    }

    QList<QJsonObject> commands(qint64 after = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > after)
                found << entry;
        return found;
    }

    // The exchange of the commands as "CMD address[=value|:count]".
    QStringList exchange(qint64 after = 0) const
    {
        QStringList steps;
        for (const QJsonObject& entry : commands(after)) {
            const QString cmd = entry.value("cmd").toString();
            const QList<uint32_t> addresses = selvane_test::log_addresses(entry);
            const uint32_t address = addresses.value(0);
            if (address != ZCP::GIGE_REG_TERVIK_CCP && address != ZCP::GIGE_REG_FA_PATH && address != ZCP::GIGE_REG_FA_ACTION
                && address != ZCP::GIGE_REG_FA_STATUS)
                continue;
            QString step = cmd + QLatin1Char(' ') + QString::number(address, 16);
            if (cmd == QLatin1StringView("WRITEREG"))
                step += QLatin1Char('=') + QString::number(selvane_test::log_values(entry).value(0), 16);
            steps << step;
        }
        return steps;
    }

    // Selects the named files of a row (and only those).
    void select(int row, const QStringList& names) const
    {
        explorer->tree()->clearSelection();
        const QTreeWidgetItem* root = explorer->tree()->topLevelItem(row);
        for (int i = 0; i < root->childCount(); ++i)
            if (names.contains(root->child(i)->text(1)))
                root->child(i)->setSelected(true);
    }

    // The paths the explorer wrote into the file-access buffer.
    QStringList written_paths(qint64 after = 0) const
    {
        QStringList paths;
        for (const QJsonObject& entry : commands(after))
            if (entry.value("cmd").toString() == QLatin1StringView("WRITEMEM")
                && selvane_test::log_addresses(entry).value(0) == ZCP::GIGE_REG_FA_PATH)
                paths << QString::fromUtf8(QByteArray::fromHex(entry.value("data").toString().toLatin1()));
        return paths;
    }

    // The stream is up (a copy plays over it).
    void stream_up()
    {
        // the older camera's 5 MiB blocks
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x510000, 4);
        window->connect_streamer();
        window->get_streamer()->attach();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->stream_ready; }, 8000));
    }

    // Every file under a folder, relative to it, with its bytes.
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

    QPushButton* button(const char* name) const { return explorer->findChild<QPushButton*>(QLatin1StringView(name)); }

    QTemporaryDir media_root;
    RecordingAsker asker;
    std::unique_ptr<FakeDockHost> camera_list_host;
    std::unique_ptr<CameraDock> camera_list;
    std::unique_ptr<CamExplore> explorer;
};

} // namespace

TEST_F(CamExploreTest, OlderCameraListsItsSdCardThroughTheFileAccess)
{
    start("older", QStringLiteral("/media/sdcard"));
    const qint64 mark = emulator.last_seq();
    open();
    ASSERT_TRUE(refreshed()) << explorer->stateName().toStdString();
    EXPECT_EQ(explorer->devices()->currentText(), QStringLiteral("SDCard"));
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_STACK), on_disk("/media/sdcard/DCIM/100tervk"));
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_VIDEO), on_disk("/media/sdcard/px_video"));
    // The split file counts both parts; the incomplete stack says so.
    for (const CAM_EXPLORE::FILE_INFO& info : explorer->rowFiles().value(CAM_EXPLORE::ROW_VIDEO))
        if (info.name == QLatin1StringView("0000017.avi")) {
            EXPECT_EQ(info.size, QStringLiteral("5000"));
        }
    ASSERT_EQ(explorer->tree()->topLevelItemCount(), 3) << "no captures on the SD card";
    const QTreeWidgetItem* stacks = explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_STACK);
    ASSERT_EQ(stacks->childCount(), 3);
    EXPECT_EQ(stacks->child(1)->text(1), QStringLiteral("0000013"));
    EXPECT_EQ(stacks->child(1)->text(3), QStringLiteral("Incomplete"));
    EXPECT_TRUE(explorer->spaceLine().startsWith(QStringLiteral("Capacity: 59.6GB Free Space: "))) << explorer->spaceLine().toStdString();

    // lock, then per folder path, action 3 and status reads; then the release. Nothing bracketed.
    const QStringList steps = exchange(mark);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), QStringLiteral("WRITEREG c58c=2"));
    EXPECT_EQ(steps.last(), QStringLiteral("WRITEREG c58c=0"));
    EXPECT_EQ(steps.count(QStringLiteral("WRITEMEM c590")), 2);
    EXPECT_EQ(steps.count(QStringLiteral("WRITEREG c790=3")), 2);
    EXPECT_GE(steps.count(QStringLiteral("READREG c794")), 6) << "two busy answers and the done answer, per folder";
    QStringList paths;
    qint64 asked = 0;
    QList<qint64> counts;
    for (const QJsonObject& entry : commands(mark)) {
        const QString cmd = entry.value("cmd").toString();
        // (the window's own connection sequence brackets its first writes)
        if (cmd == QLatin1StringView("WRITEREG") && selvane_test::log_addresses(entry).size() > 1
            && selvane_test::log_addresses(entry).value(1) == ZCP::GIGE_REG_FA_ACTION)
            ADD_FAILURE() << "a bracketed write: " << QJsonDocument(entry).toJson().toStdString();
        if (selvane_test::log_addresses(entry).value(0) != ZCP::GIGE_REG_FA_PATH)
            continue;
        if (cmd == QLatin1StringView("WRITEMEM"))
            paths << QString::fromUtf8(QByteArray::fromHex(entry.value("data").toString().toLatin1()));
        if (cmd == QLatin1StringView("READMEM")) {
            counts << entry.value("count").toInteger();
            asked += counts.last();
        }
    }
    EXPECT_EQ(paths, (QStringList { "/media/sdcard/DCIM/100tervk", "/media/sdcard/px_video" }));
    ASSERT_GE(counts.size(), 3);
    EXPECT_EQ(counts.first(), 512);
    for (const qint64 count : counts)
        EXPECT_LE(count, 512);
    const QJsonObject state = emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } });
    EXPECT_TRUE(state.value("file_lock_holder").isNull()) << QJsonDocument(state).toJson().toStdString();
}

TEST_F(CamExploreTest, NewerCameraListsTheChosenDevice)
{
    start("newer", QStringLiteral("/media/sd0"));
    open();
    ASSERT_TRUE(refreshed()) << explorer->stateName().toStdString();
    ASSERT_GE(explorer->devices()->count(), 2);
    EXPECT_TRUE(explorer->devices()->currentText().startsWith(QStringLiteral("SDCARD [64GB]")))
        << explorer->devices()->currentText().toStdString();
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_STACK), on_disk("/media/sd0/DCIM/100tervk"));
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_VIDEO), on_disk("/media/sd0/px_video"));
    EXPECT_EQ(explorer->tree()->topLevelItemCount(), 4) << "captures are allowed on the newer camera";
    EXPECT_EQ(explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_STACK)->childCount(), 3);
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    EXPECT_TRUE(explorer->isVisible());
    const QStringList steps = exchange();
    EXPECT_EQ(steps.first(), QStringLiteral("WRITEREG c58c=2"));
    EXPECT_EQ(steps.last(), QStringLiteral("WRITEREG c58c=0"));
}

// The folder names are shown whole in the font the dialog is shown with (a desktop's font is wider
// than the form's default column).
TEST_F(CamExploreTest, FolderNamesAreShownWhole)
{
    start("newer", QStringLiteral("/media/sd0"));
    explorer = std::make_unique<CamExplore>();
    QFont font = explorer->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    explorer->setFont(font);
    explorer->setCamera(window.get());
    explorer->show();
    ASSERT_TRUE(refreshed()) << explorer->stateName().toStdString();
    QTreeWidget* tree = explorer->tree();
    // (the tree's own hint, through the view's public interface)
    const QAbstractItemView* view = tree;
    EXPECT_GE(tree->columnWidth(0), view->sizeHintForColumn(0));
}

// A listing the camera refuses (its lock, the path or the listing action, each answered 0x8006 as
// long as the program asks again) ends the refresh where it is: the operator is told which folder
// was refused and why, the explorer stays open without the lock, and the next refresh lists all.
TEST_F(CamExploreTest, RefusedListingIsToldAndTheExplorerStaysOpen)
{
    struct Case {
        const char* command;
        const char* address;
        int count; // register writes are sent again four times after an access denied
    };
    const Case cases[] = { { "WRITEREG", "0xC58C", 5 }, { "WRITEMEM", "0xC590", 1 }, { "WRITEREG", "0xC790", 5 } };
    start("older", QStringLiteral("/media/sdcard"));
    open();
    ASSERT_TRUE(refreshed());
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.address);
        asker.errors.clear();
        ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", refused.command },
                                         { "address", refused.address }, { "action", "status" }, { "status", "0x8006" },
                                         { "count", refused.count } })
                        .value("ok")
                        .toBool());
        explorer->doRefresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 8000)) << explorer->stateName().toStdString();
        EXPECT_EQ(asker.errors,
            QStringList { "The camera refused to list /media/sdcard/DCIM/100tervk.|The camera denied access (another "
                          "computer may be controlling it) (status 0x8006)" });
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 5000));
        EXPECT_TRUE(explorer->isVisible()) << "the explorer stays open";
        EXPECT_TRUE(explorer->tree()->isEnabled());
        const QJsonObject state = emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } });
        EXPECT_TRUE(state.value("file_lock_holder").isNull()) << QJsonDocument(state).toJson().toStdString();
    }
    // A new refresh runs to its end.
    asker.errors.clear();
    explorer->doRefresh();
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
}

// A listing announced one byte longer than 8 MiB is not read at all: its row stays empty, the
// operator is told, and the refresh goes on to the other rows.
TEST_F(CamExploreTest, AListingOverTheCapIsNotRead)
{
    start("older", QStringLiteral("/media/sdcard"),
        QStringLiteral(R"(, "faults": [{"command": "READREG", "address": "0xC794", "action": "stale", "value": "0x00800001", "count": 1}])"));
    open();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                && !explorer->rowFiles().value(CAM_EXPLORE::ROW_VIDEO).isEmpty();
        },
        15000))
        << explorer->stateName().toStdString();
    EXPECT_TRUE(explorer->rowFiles().value(CAM_EXPLORE::ROW_STACK).isEmpty());
    ASSERT_EQ(asker.warnings.size(), 1);
    EXPECT_TRUE(asker.warnings.first().contains(QStringLiteral("is 8388609 bytes long"))) << asker.warnings.first().toStdString();
    EXPECT_TRUE(explorer->isVisible());
    // The next refresh reads every row.
    explorer->doRefresh();
    ASSERT_TRUE(refreshed());
}

TEST_F(CamExploreTest, PathOverTheBufferIsNeverWritten)
{
    const QString long_mount = QStringLiteral("/media/") + QString(520, QLatin1Char('m'));
    start("newer", QStringLiteral("/media/sd0"),
        QStringLiteral(R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "LONG", "mountdir": "%1", "devsize": 1e9}]})")
            .arg(long_mount));
    selvane_test::LogCapture log;
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("the camera takes")); }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 5000));
    EXPECT_FALSE(exchange().contains(QStringLiteral("WRITEMEM c590")));
    EXPECT_EQ(exchange().last(), QStringLiteral("WRITEREG c58c=0"));
    EXPECT_TRUE(explorer->isVisible());
}

// The camera's error in the middle of a refresh is told with the folder, not the explorer's state;
// the folders listed before it are shown and the explorer stays open for the next refresh.
TEST_F(CamExploreTest, CameraErrorInAListingIsToldAndTheExplorerStaysOpen)
{
    start("older", QStringLiteral("/media/sdcard"));
    ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "action", 3 },
                                     { "path", "/media/sdcard/px_video" }, { "errno", 2 } })
                    .value("ok")
                    .toBool());
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 8000));
    EXPECT_EQ(asker.errors,
        QStringList { "The camera refused to list /media/sdcard/px_video.|The camera has reported an error:\n2 (No such file or directory)" });
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 5000));
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_STACK)->childCount(), 3) << "the stacks came before the error";
    EXPECT_EQ(explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_VIDEO)->childCount(), 0);
    EXPECT_EQ(exchange().last(), QStringLiteral("WRITEREG c58c=0"));
    explorer->doRefresh();
    ASSERT_TRUE(refreshed());
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_VIDEO), on_disk("/media/sdcard/px_video"));
}

TEST_F(CamExploreTest, ClosingWhileHoldingTheLockGivesItBack)
{
    start("older", QStringLiteral("/media/sdcard"));
    ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "busy_reads", 400 } })
                    .value("ok")
                    .toBool());
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->lockHeld(); }, 8000));
    const qint64 mark = emulator.last_seq();
    explorer.reset();
    ASSERT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG"
                && selvane_test::log_addresses(entry).value(0) == ZCP::GIGE_REG_TERVIK_CCP
                && selvane_test::log_values(entry).value(0) == 0;
        },
        5000, mark));
}

// Delete asks first, takes the lock, deletes each selected file by its path (a stack's folder, a
// video with its metafiles), gives the lock back and lists the device again; No deletes nothing.
TEST_F(CamExploreTest, DeleteRemovesTheSelectionOnTheCameraAndRefreshes)
{
    start("older", QStringLiteral("/media/sdcard"));
    open();
    ASSERT_TRUE(refreshed());
    const QString sd = media_root.path() + QStringLiteral("/media/sdcard");
    ASSERT_TRUE(QFileInfo::exists(sd + "/px_video/0000016.txt"));
    select(CAM_EXPLORE::ROW_STACK, { "0000012" });
    explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_VIDEO)->child(0)->setSelected(true); // 0000016.mp4
    QPushButton* del = button("pb_delete");
    ASSERT_TRUE(del && del->isVisible() && del->isEnabled());

    asker.delete_answer = false;
    qint64 mark = emulator.last_seq();
    del->click();
    EXPECT_EQ(asker.delete_questions, QList<int> { 2 });
    QTest::qWait(200);
    EXPECT_TRUE(exchange(mark).isEmpty()) << exchange(mark).join(' ').toStdString();
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);

    asker.delete_answer = true;
    mark = emulator.last_seq();
    del->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(sd + "/px_video/0000016.mp4"); }, 8000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                && row_names(CAM_EXPLORE::ROW_VIDEO) == QStringList { "0000017.avi" };
        },
        8000));
    EXPECT_FALSE(QFileInfo::exists(sd + "/DCIM/100tervk/0000012"));
    EXPECT_FALSE(QFileInfo::exists(sd + "/px_video/0000016.txt"));
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_STACK), on_disk("/media/sdcard/DCIM/100tervk"));
    EXPECT_FALSE(row_names(CAM_EXPLORE::ROW_STACK).contains(QStringLiteral("0000012")));
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();

    const QStringList steps = exchange(mark);
    ASSERT_GE(steps.size(), 4);
    EXPECT_EQ(steps.first(), QStringLiteral("WRITEREG c58c=2"));
    EXPECT_EQ(steps.count(QStringLiteral("WRITEREG c790=1")), 2);
    // the delete's release, then the refresh's own lock and release
    EXPECT_EQ(steps.count(QStringLiteral("WRITEREG c58c=2")), 2);
    EXPECT_EQ(steps.count(QStringLiteral("WRITEREG c58c=0")), 2);
    EXPECT_EQ(steps.last(), QStringLiteral("WRITEREG c58c=0"));
    const QStringList paths = written_paths(mark);
    ASSERT_GE(paths.size(), 2);
    QStringList deleted = paths.mid(0, 2);
    deleted.sort();
    EXPECT_EQ(deleted, (QStringList { "/media/sdcard/DCIM/100tervk/0000012", "/media/sdcard/px_video/0000016.mp4" }));
    const QJsonObject state = emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } });
    EXPECT_TRUE(state.value("file_lock_holder").isNull()) << QJsonDocument(state).toJson().toStdString();
}

// A file the camera cannot delete stops the delete there: the camera's error is shown with the
// file's name, the files after it stay, the lock is given back, and the explorer stays open with
// the device listed again.
TEST_F(CamExploreTest, DeleteStopsAtAFileTheCameraCannotDelete)
{
    start("newer", QStringLiteral("/media/sd0"));
    open();
    ASSERT_TRUE(refreshed());
    const QString sd = media_root.path() + QStringLiteral("/media/sd0");
    select(CAM_EXPLORE::ROW_STACK, { "0000012", "0000013" });
    const QStringList order = [&] {
        QStringList names;
        for (const QTreeWidgetItem* item : explorer->tree()->selectedItems())
            names << item->text(1);
        return names;
    }();
    ASSERT_EQ(order.size(), 2);
    ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "action", 1 },
                                     { "path", QJsonValue(QStringLiteral("/media/sd0/DCIM/100tervk/") + order.first()) }, { "errno", 2 } })
                    .value("ok")
                    .toBool());
    const qint64 mark = emulator.last_seq();
    button("pb_delete")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.errors.isEmpty(); }, 8000));
    EXPECT_EQ(asker.errors,
        QStringList { QStringLiteral("Unable to delete %1|The camera has reported an error:\n2 (No such file or directory)")
                .arg(order.first()) });
    ASSERT_TRUE(refreshed());
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_STACK), on_disk("/media/sd0/DCIM/100tervk"));
    EXPECT_TRUE(QFileInfo::exists(sd + "/DCIM/100tervk/" + order.first()));
    EXPECT_TRUE(QFileInfo::exists(sd + "/DCIM/100tervk/" + order.last())) << "the file after the failed one stays";
    EXPECT_EQ(exchange(mark).count(QStringLiteral("WRITEREG c790=1")), 1);
    EXPECT_EQ(exchange(mark).last(), QStringLiteral("WRITEREG c58c=0"));
}

// An older camera's copy to a PC folder: a JPEG stack comes frame by frame with its metafiles
// inside the stream, a video of 5 MiB + 1 byte as two blocks, each followed by its metafiles, a
// one-block video at offset 0; every file equals the camera's.
TEST_F(CamExploreTest, CopyToAPcFolderEqualsTheCameraFiles)
{
    start("older", QStringLiteral("/media/sdcard"), {}, R"({
            "stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "metafiles": 3}],
            "videos": [{"name": "0000016.mp4", "bytes": 5242881, "metafiles": 3},
                       {"name": "0000018.avi", "bytes": 3000}]})");
    stream_up();
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    const qint64 mark = emulator.last_seq();
    // One kind at a time: the stack, then both videos.
    const auto copy_selection = [&] {
        QPushButton* copy = button("pb_copy");
        ASSERT_TRUE(copy && copy->isVisible() && copy->isEnabled());
        copy->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 30000))
            << explorer->stateName().toStdString() << log.lines().mid(std::max<qsizetype>(0, log.lines().size() - 150)).join('\n').toStdString();
        EXPECT_TRUE(explorer->isVisible()) << "a completed copy leaves the explorer open";
    };
    select(CAM_EXPLORE::ROW_STACK, { "0000012" });
    copy_selection();
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4", "0000018.avi" });
    copy_selection();
    EXPECT_EQ(asker.folder_questions, 2);
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    EXPECT_TRUE(asker.warnings.isEmpty()) << asker.warnings.join('\n').toStdString();

    const QMap<QString, QByteArray> copied = files_under(pc.path());
    const QString sd = media_root.path() + QStringLiteral("/media/sdcard");
    QStringList listing;
    for (auto it = copied.begin(); it != copied.end(); ++it)
        listing << it.key() + QLatin1Char(' ') + QString::number(it.value().size());
    SCOPED_TRACE(listing.join(QLatin1Char('\n')).toStdString());
    // Every camera file has its equal on the PC.
    const QMap<QString, QByteArray> camera_files = [&] {
        QMap<QString, QByteArray> files = files_under(sd + "/DCIM/100tervk/0000012");
        for (const char* name : { "0000016.mp4", "0000016.txt", "0000016.cfg", "0000016.xml", "0000018.avi" }) {
            QFile file(sd + "/px_video/" + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            files.insert(QLatin1StringView(name), file.readAll());
        }
        return files;
    }();
    const QList<QByteArray> pc_bytes = copied.values();
    for (auto it = camera_files.begin(); it != camera_files.end(); ++it)
        EXPECT_TRUE(pc_bytes.contains(it.value())) << "no copy of " << it.key().toStdString() << " (" << it.value().size() << " bytes)";
    EXPECT_EQ(copied.size(), camera_files.size());

    // The camera was asked for each file and each of the video's metafiles by path.
    QStringList played;
    for (const QJsonObject& entry : commands(mark))
        if (entry.value("cmd").toString() == QLatin1StringView("WRITEMEM") && selvane_test::log_addresses(entry).value(0) == 0xD318)
            played << QString::fromUtf8(QByteArray::fromHex(entry.value("data").toString().toLatin1())).section(QChar(0), 0, 0);
    EXPECT_TRUE(played.contains("/media/sdcard/px_video/0000016.cfg")) << played.join(' ').toStdString();
    EXPECT_FALSE(played.join(' ').contains(".mp4cfg")) << played.join(' ').toStdString();
}

// Frames and blocks the stream skipped are asked again by number (a stack's frame by its number,
// a video's block by its index with bit 31) and the copies still equal the camera's files.
TEST_F(CamExploreTest, SkippedUnitsAreAskedAgainAndTheCopyIsIdentical)
{
    start("older", QStringLiteral("/media/sdcard"), {}, R"({
            "stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "start_frame": 100, "metafiles": 3}],
            "videos": [{"name": "0000016.mp4", "bytes": 5242881, "metafiles": 1}]})");
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    // the stack's first frame (101) and the video's first block are lost units too
    for (const qint64 number : { 101, 102, 1 })
        ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "action", "skip" }, { "number", number } }).value("ok").toBool());
    const qint64 mark = emulator.last_seq();
    for (const int row : { int(CAM_EXPLORE::ROW_STACK), int(CAM_EXPLORE::ROW_VIDEO) }) {
        select(row, { "0000012", "0000016.mp4" });
        button("pb_copy")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 30000))
            << explorer->stateName().toStdString();
    }
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    QList<qint64> asked;
    for (const QJsonObject& entry : commands(mark))
        if (entry.value("cmd").toString() == QLatin1StringView("WRITEREG") && selvane_test::log_addresses(entry).value(0) == 0xD518)
            asked << selvane_test::log_values(entry).value(0);
    EXPECT_TRUE(asked.contains(100)) << "the stack's first frame, 100";
    EXPECT_TRUE(asked.contains(101)) << "the stack's frame 101";
    EXPECT_TRUE(asked.contains(0x80000000LL)) << "the video's block 0";
    const QList<QByteArray> pc_bytes = files_under(pc.path()).values();
    const QString sd = media_root.path() + QStringLiteral("/media/sdcard");
    QMap<QString, QByteArray> camera_files = files_under(sd + "/DCIM/100tervk/0000012");
    QFile video(sd + "/px_video/0000016.mp4");
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    camera_files.insert("0000016.mp4", video.readAll());
    for (auto it = camera_files.begin(); it != camera_files.end(); ++it)
        EXPECT_TRUE(pc_bytes.contains(it.value())) << "no copy of " << it.key().toStdString();
}

// A move deletes the selection on the camera once its copy has completed; a move whose folder
// choice was cancelled leaves no mark behind, so a later copy deletes nothing.
TEST_F(CamExploreTest, MoveDeletesOnlyAfterACompletedCopy)
{
    start("older", QStringLiteral("/media/sdcard"));
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    open();
    ASSERT_TRUE(refreshed());
    const QString camera_file = media_root.path() + QStringLiteral("/media/sdcard/px_video/0000016.mp4");
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_move")->click(); // no folder chosen
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_FALSE(explorer->movePending());
    asker.folder_answer = pc.path();
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 30000));
    QTest::qWait(300);
    EXPECT_TRUE(QFileInfo::exists(camera_file)) << "a copy deletes nothing";
    EXPECT_EQ(files_under(pc.path()).size(), 4) << "the video and its three metafiles";

    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_move")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(camera_file); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                && row_names(CAM_EXPLORE::ROW_VIDEO) == QStringList { "0000017.avi" };
        },
        15000));
    EXPECT_EQ(files_under(pc.path()).size(), 8) << "a second copy beside the first";
    EXPECT_EQ(asker.delete_questions, QList<int> {}) << "the move's delete asks nothing more";
    EXPECT_TRUE(explorer->isVisible());
}

// A cancel during a copy pauses the stream, closes the save engine, leaves the lock and closes
// the explorer; the camera window can save again.
TEST_F(CamExploreTest, CancelledCopyClosesTheEngineAndTheExplorer)
{
    start("older", QStringLiteral("/media/sdcard"), {}, R"({
            "videos": [{"name": "0000016.mp4", "bytes": 5242881}], "stacks": [{"name": "0000012", "frames": 1}]})");
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "action", "stall" }, { "stall_ms", 4000 }, { "number", 2 } })
                    .value("ok")
                    .toBool());
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->copyDialog() && explorer->state() == CAM_EXPLORE::COPY_SET_FILE; }, 10000))
        << explorer->stateName().toStdString();
    SaveVideo* saver = window->get_save_video();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver->isSetUpForSave(); }, 5000));
    // A picture of the copy in progress, for a person to look at.
    QTest::qWait(300);
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    QDir().mkpath(folder);
    EXPECT_TRUE(explorer->copyDialog()->grab().save(folder + QStringLiteral("/explorer-copy.png")));
    const qint64 mark = emulator.last_seq();
    QMetaObject::invokeMethod(explorer->copyDialog(), "cancelDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 10000));
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_FALSE(saver->isSetUpForSave());
    EXPECT_FALSE(window->is_saving());
    EXPECT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).contains(ZCP::GIGE_REG_FA_ACTION)
                && selvane_test::log_values(entry).value(selvane_test::log_addresses(entry).indexOf(ZCP::GIGE_REG_FA_ACTION)) == 0;
        },
        5000, mark))
        << "the camera's action is cancelled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->lockHeld(); }, 5000));
    const QJsonObject state = emulator.control({ { "op", "state" }, { "camera", "10.77.0.11" } });
    EXPECT_TRUE(state.value("file_lock_holder").isNull()) << QJsonDocument(state).toJson().toStdString();
}

// A camera that falls silent while the explorer is open: the camera list strikes it out, the
// running operation ends (a copy's save engine is closed), the explorer closes in its idle state
// with no lock left on its side and no box of its own, whether it was idle, waiting on the camera
// with the lock held, or copying to the PC.
TEST_F(CamExploreTest, SilentCameraClosesTheExplorer)
{
    enum class During { Idle, LockedRefresh, PcCopy };
    for (const During during : { During::Idle, During::LockedRefresh, During::PcCopy }) {
        SCOPED_TRACE(static_cast<int>(during));
        if (during != During::Idle) {
            explorer.reset();
            camera_list.reset();
            camera_list_host.reset();
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start("older", QStringLiteral("/media/sdcard"), {}, R"({
            "videos": [{"name": "0000016.mp4", "bytes": 5242881}], "stacks": [{"name": "0000012", "frames": 1}]})");
        if (during == During::PcCopy)
            stream_up();
        watch_camera_list();
        RecordingNotices notices; // the camera window's own, if any
        QTemporaryDir pc;
        ASSERT_TRUE(pc.isValid());
        asker.folder_answer = pc.path();
        if (during == During::LockedRefresh) {
            ASSERT_TRUE(emulator.control({ { "op", "fa_fault" }, { "camera", "10.77.0.11" }, { "busy_reads", 400 } })
                            .value("ok")
                            .toBool());
        }
        open();
        if (during == During::LockedRefresh) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->lockHeld(); }, 8000));
        } else {
            ASSERT_TRUE(refreshed());
        }
        SaveVideo* saver = window->get_save_video();
        if (during == During::PcCopy) {
            ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "action", "stall" }, { "stall_ms", 4000 }, { "number", 2 } })
                            .value("ok")
                            .toBool());
            select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
            button("pb_copy")->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::COPY_SET_FILE && saver->isSetUpForSave(); }, 10000))
                << explorer->stateName().toStdString();
        }
        ASSERT_TRUE(explorer->isVisible());

        ASSERT_TRUE(emulator.control({ { "op", "silence" }, { "camera", "10.77.0.11" }, { "on", true } }).value("ok").toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 10000)) << explorer->stateName().toStdString();
        EXPECT_NE(camera_list->camera_at(0)->offline, 0u);
        EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
        EXPECT_FALSE(explorer->lockHeld());
        EXPECT_EQ(explorer->copyDialog(), nullptr);
        EXPECT_FALSE(saver->isSetUpForSave());
        EXPECT_FALSE(window->is_saving());
        EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
        EXPECT_TRUE(asker.warnings.isEmpty()) << asker.warnings.join('\n').toStdString();
    }
}

// A copy the camera stops short of its end: the time-out box, the explorer closes with the lock
// given back, and the stack's incomplete note stays beside what arrived.
TEST_F(CamExploreTest, CopyTheCameraStopsShortTimesOutAndClosesTheExplorer)
{
    start("older", QStringLiteral("/media/sdcard"), {}, R"({
            "stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "metafiles": 1}]})");
    stream_up();
    window->get_streamer()->set_timing_scale(0.05);
    RecordingNotices notices;
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(emulator.control({ { "op", "stream_fault" }, { "action", "stop_after" }, { "number", 1 } }).value("ok").toBool());
    select(CAM_EXPLORE::ROW_STACK, { "0000012" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 30000)) << explorer->stateName().toStdString();
    EXPECT_TRUE(notices.notices.join('\n').contains(QStringLiteral("timeout waiting for frames")))
        << notices.notices.join('\n').toStdString();
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_FALSE(window->get_save_video()->isSetUpForSave());
    EXPECT_FALSE(explorer->movePending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->lockHeld(); }, 5000));
    QStringList notes;
    for (const QString& name : files_under(pc.path()).keys())
        if (name.endsWith(QLatin1StringView(".incomplete.txt")))
            notes << name;
    EXPECT_EQ(notes.size(), 1) << files_under(pc.path()).keys().join(' ').toStdString();
}

// A newer camera copies JPEG and BMP stacks over the stream only when they become AVI files;
// ffprobe reads the frames, the codec and the size.
TEST_F(CamExploreTest, NewerCameraConvertsAJpegStackToAvi)
{
    start("newer", QStringLiteral("/media/sd0"), {}, R"({
            "stacks": [{"name": "0000012", "codec": "JPEG", "width": 320, "height": 240, "frames": 4, "metafiles": 1}]})");
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    select(CAM_EXPLORE::ROW_STACK, { "0000012" });
    auto* options = explorer->findChild<QGroupBox*>(QStringLiteral("grp_options"));
    options->setChecked(true);
    emit options->clicked(true);
    auto* convert = explorer->findChild<QCheckBox*>(QStringLiteral("chk_convert"));
    ASSERT_TRUE(convert && convert->isEnabled());
    convert->setChecked(true);
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 30000))
        << explorer->stateName().toStdString();
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    QString avi;
    for (const QString& name : files_under(pc.path()).keys())
        if (name.endsWith(QLatin1StringView(".avi")))
            avi = pc.filePath(name);
    ASSERT_FALSE(avi.isEmpty()) << files_under(pc.path()).keys().join(' ').toStdString();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), { "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                              "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", avi });
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("mjpeg,320,240,4"));
}

// A refused lock write when a copy to the PC starts ends the copy where it is: the explorer stays
// open without a move mark, the save engine is left closed, and the next copy runs to its end.
TEST_F(CamExploreTest, RefusedLockDuringAPcCopyLeavesTheExplorerOpen)
{
    start("older", QStringLiteral("/media/sdcard"));
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    selvane_test::LogCapture log;
    open();
    ASSERT_TRUE(refreshed());
    ASSERT_TRUE(emulator.control({ { "op", "fault" }, { "camera", "10.77.0.11" }, { "command", "WRITEREG" }, { "address", "0xC58C" },
                                     { "action", "status" }, { "status", "0x8002" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_move")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.contains(QStringLiteral("Failed to acquire TervikCCP!")); }, 8000))
        << log.lines().join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION; }, 5000));
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_FALSE(explorer->movePending());
    EXPECT_FALSE(explorer->lockHeld());
    EXPECT_FALSE(window->is_saving());
    EXPECT_EQ(explorer->copyDialog(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(media_root.path() + QStringLiteral("/media/sdcard/px_video/0000016.mp4"))) << "nothing deleted";

    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld(); }, 30000));
    EXPECT_EQ(files_under(pc.path()).size(), 4) << "the video and its three metafiles";
}

// An older camera that lists a count of metafiles no file has (2147483647: the copy's count of
// what it expects overflowed, and the copy ran into its time-out): the file is refused at its
// start with a warning, nothing is made, and the explorer stays open and lists the device again.
TEST_F(CamExploreTest, ACountOfNoFileIsRefusedAndTheDeviceListedAgain)
{
    const char* files = R"({"stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3}],
        "videos": [{"name": "0000016.mp4", "bytes": 3000, "metafile_count": 2147483647}]})";
    start("older", QStringLiteral("/media/sdcard"), {}, files);
    stream_up();
    QTemporaryDir pc;
    ASSERT_TRUE(pc.isValid());
    asker.folder_answer = pc.path();
    open();
    ASSERT_TRUE(refreshed());
    QSignalSpy entered(explorer.get(), &CamExplore::stateEntered);
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.warnings.isEmpty(); }, 15000)) << explorer->stateName().toStdString();
    EXPECT_EQ(asker.warnings,
        QStringList { "0000016.mp4 cannot be copied: the camera lists sizes or counts for it that no file has." });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return entered.contains(QVariantList { int(CAM_EXPLORE::REFRESH_DOWNLOAD_COMPLETE) })
                && explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld();
        },
        15000))
        << explorer->stateName().toStdString();
    EXPECT_TRUE(explorer->isVisible());
    EXPECT_EQ(row_names(CAM_EXPLORE::ROW_VIDEO), QStringList { "0000016.mp4" });
    EXPECT_EQ(files_under(pc.path()), (QMap<QString, QByteArray> {})) << "nothing made";
    EXPECT_FALSE(window->is_saving());
}

// Pictures of both cameras' listings with an incomplete row and the options open, for a person
// to look at ($SELVANE_SHOT_DIR or <build>/explorer-shot).
TEST_F(CamExploreTest, Pictures)
{
    for (const char* generation : { "older", "newer" }) {
        SCOPED_TRACE(generation);
        const bool older = QLatin1StringView(generation) == QLatin1StringView("older");
        if (!older) {
            explorer.reset();
            window.reset();
            hub.reset();
            emulator.stop();
        }
        start(generation, older ? QStringLiteral("/media/sdcard") : QStringLiteral("/media/sd0"));
        open();
        ASSERT_TRUE(refreshed());
        QTreeWidget* tree = explorer->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            tree->topLevelItem(i)->setExpanded(true);
        QTreeWidgetItem* stacks = tree->topLevelItem(CAM_EXPLORE::ROW_STACK);
        tree->setCurrentItem(stacks->child(1));
        auto* options = explorer->findChild<QGroupBox*>(QStringLiteral("grp_options"));
        ASSERT_TRUE(options);
        options->setChecked(true);
        emit options->clicked(true);
        EXPECT_EQ(tree->topLevelItem(CAM_EXPLORE::ROW_VIDEO)->childCount(), 2);
        EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
        QTest::qWait(600); // the expansion's animation
        const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/explorer-%1.png").arg(QLatin1StringView(generation));
        ASSERT_TRUE(explorer->grab().save(file)) << file.toStdString();
    }
}
