// The newer camera's files copied straight from its network share (here: the emulator's media
// root, standing in for the mounted share): a video with its companions, a stack folder with a
// sub-folder, a stack of CAP files, a copy that meets files already there, a share that is not
// mapped, a cancel in the middle of a large file, a move, a listing that changes under the running
// task, and a copy beside a global thread pool of one thread.
#include "CamExplore.h"
#include "CameraWindowFixture.h"
#include "CameraWindowHost.h"
#include "ExplorerTables.h"
#include "LongWorkPool.h"
#include "kxProgressDialog.h"
#include "kxSelDestDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>

using namespace camera_window_test;
namespace ZCP = KX_COMM::ZCP;

namespace {

class FolderAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int) override { return true; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return folder; }
    void showWarning(QWidget*, const QString& text) override { errors << text; }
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
    QString folder;
};

// The shell: records what the explorer hands it to open.
class OpenShell : public CameraWindowHost {
public:
    OpenShell() { install(this); }
    ~OpenShell() override { install(nullptr); }
    QWidget* main_widget() const override { return nullptr; }
    void change_mdi_child(QWidget*) override { }
    void close_mdi_child(CameraMDI*) override { }
    void reflect_camera_state() override { }
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override { }
    void show_status_message(const QString&, int) override { }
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
    bool open_file(const QString& path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;
};

const char* const share_files = R"({
    "stacks": [{"name": "0000012", "codec": "JPEG", "frames": 3, "start_frame": 0, "metafiles": 3},
               {"name": "0000020", "codec": "CAPSTK", "width": 64, "height": 48, "frames": 2},
               {"name": "0000021", "codec": "JPEG", "frames": 3, "end_frame": 4294937295}],
    "stills": [{"name": "0000015.jpg"}],
    "videos": [{"name": "0000016.mp4", "bytes": 3000, "metafiles": 7},
               {"name": "0000017.avi", "bytes": 4000}, {"name": "0000018.avi", "bytes": 1000}]})";

class CamExploreShareTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        CameraWindowTest::SetUp();
        ASSERT_TRUE(media_root.isValid() && pc.isValid());
        QSettings().remove(QStringLiteral("PathInfo/share_root"));
        qputenv("SELVANE_SHARE_ROOT", media_root.path().toUtf8());
        asker.folder = pc.path();
        CamExplore::setAsker(&asker);
    }

    void TearDown() override
    {
        explorer.reset();
        CamExplore::setAsker(nullptr);
        qunsetenv("SELVANE_SHARE_ROOT");
        CameraWindowTest::TearDown();
    }

    // big_bytes: the video 0000018.avi grows to that size before the listing.
    void start(qint64 big_bytes = 0)
    {
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11",
            "generation": "newer", "fa_busy_reads": 1, "media_root": "%1", "media_files": {"/media/sd0": %2}}]})")
                                 .arg(media_root.path(), QString::fromLatin1(share_files));
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, 0.25);
        window->set_camera_info(record.get());
        if (big_bytes > 0) {
            QFile big(camera(QStringLiteral("/px_video/0000018.avi")));
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            const QByteArray block(1 << 20, 'b');
            for (qint64 written = 0; written < big_bytes; written += block.size())
                ASSERT_EQ(big.write(block), block.size());
        }
        explorer = std::make_unique<CamExplore>();
        explorer->setCamera(window.get());
        explorer->show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->lockHeld()
                    && !explorer->rowFiles().value(CAM_EXPLORE::ROW_VIDEO).isEmpty();
            },
            15000))
            << explorer->stateName().toStdString();
    }

    void select(int row, const QStringList& names) const
    {
        explorer->tree()->clearSelection();
        const QTreeWidgetItem* root = explorer->tree()->topLevelItem(row);
        for (int i = 0; i < root->childCount(); ++i)
            if (names.contains(root->child(i)->text(1)))
                root->child(i)->setSelected(true);
    }

    const CAM_EXPLORE::FILE_INFO* entry(int row, const QString& name) const
    {
        if (row >= explorer->rowFiles().size())
            return nullptr;
        for (const CAM_EXPLORE::FILE_INFO& info : explorer->rowFiles().at(row))
            if (info.name == name)
                return &info;
        return nullptr;
    }

    QPushButton* button(const char* name) const { return explorer->findChild<QPushButton*>(QLatin1StringView(name)); }

    bool idle(int timeout_ms = 20000) const
    {
        return QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->shareTaskRunning(); },
            timeout_ms);
    }

    static QMap<QString, QByteArray> files_under(const QString& folder)
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                found.insert(QDir(folder).relativeFilePath(path), file.readAll());
        }
        return found;
    }

    QString camera(const QString& path) const { return media_root.path() + QStringLiteral("/media/sd0") + path; }

    // The status line of the transfer dialog.
    QString dialog_status() const
    {
        kxProgressDialog* dialog = explorer->copyDialog();
        if (!dialog)
            return {};
        const auto* label = dialog->findChild<QLabel*>(QStringLiteral("statusLineData"));
        return label ? label->text() : QString();
    }

    QTemporaryDir media_root;
    QTemporaryDir pc;
    FolderAsker asker;
    std::unique_ptr<CamExplore> explorer;
};

} // namespace

TEST_F(CamExploreShareTest, ShareNamesOfEachRow)
{
    start();
    const struct {
        int row;
        const char* name;
        const char* share;
    } cases[] = {
        { CAM_EXPLORE::ROW_STACK, "0000012", "//10.77.0.11/media/sd0/DCIM/100tervk/0000012/0000000.jpg" },
        { CAM_EXPLORE::ROW_VIDEO, "0000016.mp4", "//10.77.0.11/media/sd0/px_video/0000016.mp4" },
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const CAM_EXPLORE::FILE_INFO* info = entry(one.row, QLatin1StringView(one.name));
        ASSERT_TRUE(info);
        EXPECT_EQ(explorer->shareName(info, one.row).toStdString(), one.share);
        const QString local = explorer->buildSmbPath(info, one.row);
        EXPECT_TRUE(QFileInfo(local).isFile()) << local.toStdString() << ": the share path reaches the camera's file";
    }
}

// A video brings every file of its base name; a stack folder is reproduced with its sub-folder,
// byte for byte; the copy never plays anything over the stream, and the explorer stays open.
TEST_F(CamExploreShareTest, CopyBringsCompanionsAndWholeStackFolders)
{
    start();
    QDir().mkpath(camera(QStringLiteral("/DCIM/100tervk/0000012/extra")));
    {
        QFile note(camera(QStringLiteral("/DCIM/100tervk/0000012/extra/note.bin")));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write(QByteArray(1000, 'n'));
    }
    // Links on the share may lead anywhere on this computer: they are not followed.
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("private");
    }
    const QStringList links = { camera(QStringLiteral("/DCIM/100tervk/0000012/0000009.jpg")),
        camera(QStringLiteral("/DCIM/100tervk/0000012/extra/link.bin")), camera(QStringLiteral("/px_video/0000016.key")) };
    for (const QString& link : links)
        ASSERT_TRUE(QFile::link(secret, link));
    QSignalSpy files(explorer.get(), &CamExplore::progressUpdate);
    const qint64 mark = emulator.last_seq();
    // One kind at a time: the video, the stack folder, the still beside it.
    for (const auto& [row, name] : { std::pair { CAM_EXPLORE::ROW_VIDEO, "0000016.mp4" }, std::pair { CAM_EXPLORE::ROW_STACK, "0000012" },
             std::pair { CAM_EXPLORE::ROW_STACK, "0000015.jpg" } }) {
        select(row, { QLatin1StringView(name) });
        ASSERT_TRUE(button("pb_copy")->isEnabled()) << name;
        QSignalSpy entered(explorer.get(), &CamExplore::stateEntered);
        button("pb_copy")->click();
        ASSERT_TRUE(idle()) << name;
        EXPECT_FALSE(entered.contains(QVariantList { int(CAM_EXPLORE::COPY_FAULT) })) << name;
        EXPECT_TRUE(entered.contains(QVariantList { int(CAM_EXPLORE::COPY_DIRECT) })) << name << ": a copy from the share";
    }
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    EXPECT_TRUE(explorer->isVisible());

    QMap<QString, QByteArray> expected;
    for (const char* name : { "0000016.mp4", "0000016.txt", "0000016.cfg", "0000016.xml" })
        expected.insert(QLatin1StringView(name), files_under(camera(QStringLiteral("/px_video"))).value(QLatin1StringView(name)));
    for (const QString& link : links)
        ASSERT_TRUE(QFile::remove(link));
    const QMap<QString, QByteArray> stack = files_under(camera(QStringLiteral("/DCIM/100tervk/0000012")));
    ASSERT_TRUE(stack.contains(QStringLiteral("extra/note.bin")));
    for (auto it = stack.begin(); it != stack.end(); ++it)
        expected.insert(QStringLiteral("0000012/") + it.key(), it.value());
    expected.insert(QStringLiteral("0000015.jpg"), files_under(camera(QStringLiteral("/DCIM/100tervk"))).value(QStringLiteral("0000015.jpg")));
    EXPECT_EQ(files_under(pc.path()), expected);

    QStringList types;
    for (const QList<QVariant>& signal : files)
        types << signal.value(0).toString().section(QLatin1Char('\n'), 2);
    EXPECT_TRUE(types.contains(QStringLiteral("MP4"))) << types.join(',').toStdString();
    for (const QJsonObject& command : emulator.log(QStringLiteral("command")))
        if (command.value("seq").toInteger() > mark) {
            EXPECT_NE(selvane_test::log_addresses(command).value(0), ZCP::GIGE_REG_FA_ACTION) << "the camera is not asked to act";
        }
}

// One CPU gives Qt's global pool one thread, and the GUI thread's drawing (the transfer dialog's
// among it) waits on that pool: the copy runs on a thread of the program's own pool.
TEST_F(CamExploreShareTest, TheCopyLeavesTheGlobalPoolToTheDrawing)
{
    QThreadPool* global = QThreadPool::globalInstance();
    const int threads = global->maxThreadCount();
    global->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { global->setMaxThreadCount(threads); });
    start();
    std::atomic_int on_global { 0 };
    std::atomic_int on_own { 0 };
    // Called on the thread of the copy task.
    const QMetaObject::Connection where = QObject::connect(explorer.get(), &CamExplore::progressUpdate, explorer.get(),
        [&](const QString&) {
            const QThread* here = QThread::currentThread();
            if (global->contains(here))
                ++on_global;
            else if (KX_WORK::longWorkPool()->contains(here))
                ++on_own;
        },
        Qt::DirectConnection);
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (kxProgressDialog* dialog = explorer->copyDialog())
            dialog->repaint();
        return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->shareTaskRunning();
    }, 20000));
    QObject::disconnect(where);
    EXPECT_TRUE(files_under(pc.path()).contains(QStringLiteral("0000016.mp4")));
    EXPECT_EQ(on_global, 0);
    EXPECT_GE(on_own, 1);
}

TEST_F(CamExploreShareTest, CapFilesInAStackCountAsCapStack)
{
    start();
    QSignalSpy files(explorer.get(), &CamExplore::progressUpdate);
    select(CAM_EXPLORE::ROW_STACK, { "0000020" });
    button("pb_copy")->click();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    const QMap<QString, QByteArray> copied = files_under(pc.path() + QStringLiteral("/0000020"));
    EXPECT_EQ(copied, files_under(camera(QStringLiteral("/DCIM/100tervk/0000020"))));
    ASSERT_FALSE(files.isEmpty());
    for (const QList<QVariant>& signal : files)
        EXPECT_EQ(signal.value(0).toString().section(QLatin1Char('\n'), 2), QStringLiteral("CAP Stack"));
}

// The first error ends the copy: the dialog shows it, in words naming what failed, until the
// operator closes it; the explorer stays open for another try and lists the device again (a file
// gone from the camera since the listing goes from the rows). A stack whose listed range does
// not agree with its frame count is refused before anything is made.
TEST_F(CamExploreShareTest, ErrorsShowInTheTransferDialog)
{
    start();
    // The dialog closed, the device is listed again to its end.
    const auto listed_again = [&](const QSignalSpy& entered) {
        return QTest::qWaitFor(
            [&] {
                return entered.contains(QVariantList { int(CAM_EXPLORE::REFRESH_DOWNLOAD_COMPLETE) })
                    && explorer->state() == CAM_EXPLORE::NO_OPERATION;
            },
            20000);
    };
    select(CAM_EXPLORE::ROW_STACK, { "0000021" });
    button("pb_copy")->click();
    ASSERT_EQ(asker.errors.size(), 1);
    EXPECT_TRUE(asker.errors.first().startsWith(QStringLiteral("The stack 0000021 cannot be copied: the camera lists "
                                                               "frames 0 to 4294937295 for it but 3 frames")))
        << asker.errors.first().toStdString();
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_TRUE(QDir(pc.path()).isEmpty()) << "nothing made";
    asker.errors.clear();

    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(idle());
    const QMap<QString, QByteArray> first = files_under(pc.path());
    ASSERT_EQ(first.size(), 4);

    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::COPY_FAULT; }, 20000))
        << explorer->stateName().toStdString();
    const QString text = dialog_status();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Unable to copy ") + camera(QStringLiteral("/px_video/0000016.")))
        && text.contains(QStringLiteral(" to ") + pc.path() + QStringLiteral("/0000016.")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EEXIST)))) << text.toStdString();
    EXPECT_EQ(files_under(pc.path()), first) << "what was there stays as it was";
    EXPECT_TRUE(explorer->isVisible());
    QSignalSpy entered(explorer.get(), &CamExplore::stateEntered);
    QMetaObject::invokeMethod(explorer->copyDialog(), "cancelDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->copyDialog(); }, 5000));
    ASSERT_TRUE(listed_again(entered)) << explorer->stateName().toStdString();
    EXPECT_TRUE(explorer->isVisible()) << "a failed copy leaves the explorer open";

    // The file is gone from the camera since the listing.
    const QString gone = camera(QStringLiteral("/px_video/0000018.avi"));
    ASSERT_TRUE(QFile::remove(gone));
    select(CAM_EXPLORE::ROW_VIDEO, { "0000018.avi" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::COPY_FAULT; }, 20000))
        << explorer->stateName().toStdString();
    EXPECT_EQ(dialog_status(), QStringLiteral("0000018.avi cannot be copied: it is missing on the camera (%1 was not found).")
                                   .arg(gone));
    entered.clear();
    QMetaObject::invokeMethod(explorer->copyDialog(), "cancelDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->copyDialog(); }, 5000));
    EXPECT_TRUE(explorer->isVisible());
    ASSERT_TRUE(listed_again(entered)) << explorer->stateName().toStdString();
    EXPECT_FALSE(entry(CAM_EXPLORE::ROW_VIDEO, QStringLiteral("0000018.avi"))) << "listed as the camera has it now";
    EXPECT_TRUE(entry(CAM_EXPLORE::ROW_VIDEO, QStringLiteral("0000017.avi")));

    // No folder of this computer shows the camera's share.
    qunsetenv("SELVANE_SHARE_ROOT");
    select(CAM_EXPLORE::ROW_VIDEO, { "0000017.avi" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::COPY_FAULT; }, 20000))
        << explorer->stateName().toStdString();
    EXPECT_EQ(dialog_status(), QStringLiteral("0000017.avi cannot be copied: the camera's share is not reachable from this computer."));
    // a picture of it to look at ($SELVANE_SHOT_DIR or <build>/explorer-shot)
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    QDir().mkpath(folder);
    EXPECT_TRUE(explorer->copyDialog()->grab().save(folder + QStringLiteral("/explorer-share-fault.png")));
}

// What the camera saved on its own medium (a camera-side save names the medium's mount folder) is
// listed by the explorer, complete, in the Stacks and Videos rows, and copies to the PC whole.
TEST_F(CamExploreShareTest, ACameraSideSaveIsListedAndCopied)
{
    start();
    const auto save = [&](uint32_t format, uint32_t last, const char* tag) {
        const qint64 mark = emulator.last_seq();
        QJsonObject request { { "dstpath", "/media/sd0" }, { "frame_start", 0 }, { "frame_end", qint64(last) },
            { "frame_count", qint64(last + 1) }, { "format", qint64(format) }, { "avi_codec", 1 },
            { "dst_info", qint64(0x20000000u | (30u << 12) | 0x100u | format) }, { "save_metadata_cfg", false },
            { "save_pfmd", false }, { "tag", tag } };
        window->write_camera_buffer(0xC0BC, QJsonDocument(request).toJson(QJsonDocument::Indented));
        // The camera writes the frames as fast as it makes them (slowly in an instrumented build):
        // its end is awaited as long as it reports another frame saved within 20 s.
        const auto frames_saved = [](const QJsonObject& entry) -> qint64 {
            if (entry.value("kind").toString() != QLatin1StringView("event")
                || entry.value("register").toString().toUInt(nullptr, 0) != 0xC7D0)
                return -1;
            return entry.value("value").toString().toUInt(nullptr, 0);
        };
        qint64 after = mark;
        qint64 frames = 0;
        for (;;) {
            const std::optional<QJsonObject> seen = emulator.wait_for_log(
                [&](const QJsonObject& entry) {
                    return entry.value("kind").toString() == QLatin1StringView("camera_save_end")
                        || frames_saved(entry) > frames;
                },
                20000, after);
            if (!seen)
                return QStringLiteral("no end");
            if (seen->value("kind").toString() == QLatin1StringView("camera_save_end"))
                return seen->value("outcome").toString();
            frames = frames_saved(*seen);
            after = seen->value("seq").toInteger();
        }
    };
    ASSERT_EQ(save(1, 4, "run"), QStringLiteral("saved")); // a JPEG stack of 5 frames
    ASSERT_EQ(save(5, 9, "clip"), QStringLiteral("saved")); // an AVI of 10 frames
    QSignalSpy entered(explorer.get(), &CamExplore::stateEntered);
    explorer->doRefresh();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return entered.contains(QVariantList { int(CAM_EXPLORE::REFRESH_DOWNLOAD_COMPLETE) })
                && explorer->state() == CAM_EXPLORE::NO_OPERATION;
        },
        20000));
    const CAM_EXPLORE::FILE_INFO* stack = entry(CAM_EXPLORE::ROW_STACK, QStringLiteral("run0001"));
    const CAM_EXPLORE::FILE_INFO* video = entry(CAM_EXPLORE::ROW_VIDEO, QStringLiteral("clip_000000.avi"));
    ASSERT_TRUE(stack && video);
    EXPECT_TRUE(stack->incomplete.isEmpty());
    EXPECT_EQ(stack->frame_count, QStringLiteral("5"));
    EXPECT_TRUE(video->incomplete.isEmpty());

    for (const auto& [row, name] :
        { std::pair { CAM_EXPLORE::ROW_STACK, "run0001" }, std::pair { CAM_EXPLORE::ROW_VIDEO, "clip_000000.avi" } }) {
        select(row, { QLatin1StringView(name) });
        ASSERT_TRUE(button("pb_copy")->isEnabled()) << name;
        button("pb_copy")->click();
        ASSERT_TRUE(idle()) << name;
    }
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    QMap<QString, QByteArray> expected;
    const QMap<QString, QByteArray> frames = files_under(camera(QStringLiteral("/DCIM/100tervk/run0001")));
    ASSERT_EQ(frames.size(), 5);
    for (auto it = frames.begin(); it != frames.end(); ++it)
        expected.insert(QStringLiteral("run0001/") + it.key(), it.value());
    expected.insert(QStringLiteral("clip_000000.avi"),
        files_under(camera(QStringLiteral("/px_video"))).value(QStringLiteral("clip_000000.avi")));
    EXPECT_FALSE(expected.value(QStringLiteral("clip_000000.avi")).isEmpty());
    EXPECT_EQ(files_under(pc.path()), expected);
}

// A destination that cannot be written: the dialog names the folder or file with this system's
// separators and the system's reason. (Its parent is a regular file, which fails for root too.)
// Closing the dialog leaves the explorer open and lists the device again, whole: the copy ran on
// this computer, and the camera is asked to cancel nothing (the answer to such a cancel came into
// the listing after it and emptied the stacks row).
TEST_F(CamExploreShareTest, AnUnwritableDestinationIsToldWithTheSystemsReason)
{
    start();
    const qint64 mark = emulator.last_seq();
    QFile plain(pc.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
    plain.close();
    ASSERT_TRUE(QDir(pc.path()).mkdir(QStringLiteral("0000012")));
    const QString not_a_folder = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    struct Case {
        int row;
        const char* name;
        QString folder;
        QString expected;
    };
    const Case cases[] = {
        { CAM_EXPLORE::ROW_STACK, "0000012", plain.fileName(),
            QStringLiteral("Unable to make folder %1/0000012: %2").arg(plain.fileName(), not_a_folder) },
        // a stack's folder already there is not copied into
        { CAM_EXPLORE::ROW_STACK, "0000012", pc.path(),
            QStringLiteral("Unable to make folder %1/0000012: %2").arg(pc.path(), QString::fromLocal8Bit(std::strerror(EEXIST))) },
        // (a companion of the video may come first: "0000016.*")
        { CAM_EXPLORE::ROW_VIDEO, "0000016.mp4", plain.fileName(),
            QStringLiteral("Unable to copy %1(\\w+) to %2/0000016\\.\\1: %3")
                .arg(QRegularExpression::escape(camera(QStringLiteral("/px_video/0000016."))),
                    QRegularExpression::escape(plain.fileName()), QRegularExpression::escape(not_a_folder)) },
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.expected.toStdString());
        asker.folder = one.folder;
        select(one.row, { QString::fromLatin1(one.name) });
        ASSERT_TRUE(button("pb_copy")->isEnabled()) << asker.errors.join('\n').toStdString();
        button("pb_copy")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::COPY_FAULT; }, 20000))
            << explorer->stateName().toStdString();
        const QString text = dialog_status();
        EXPECT_FALSE(text.contains(QLatin1Char('\\'))) << text.toStdString();
        if (one.row == CAM_EXPLORE::ROW_STACK)
            EXPECT_EQ(text, one.expected);
        else
            EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(one.expected)).match(text).hasMatch())
                << text.toStdString();
        QMetaObject::invokeMethod(explorer->copyDialog(), "cancelDialog");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->copyDialog(); }, 5000));
        ASSERT_TRUE(idle());
        EXPECT_TRUE(explorer->isVisible()) << "a failed copy leaves the explorer open";
        EXPECT_TRUE(entry(CAM_EXPLORE::ROW_STACK, QStringLiteral("0000012"))) << "listed again, whole";
    }
    EXPECT_TRUE(asker.errors.isEmpty()) << asker.errors.join('\n').toStdString();
    // (a write of one register comes bracketed in the file-access lock: the action among them)
    for (const QJsonObject& command : emulator.log(QStringLiteral("command"))) {
        const QList<uint32_t> addresses = selvane_test::log_addresses(command);
        const QList<uint32_t> values = selvane_test::log_values(command);
        for (qsizetype i = 0; i < addresses.size() && command.value("seq").toInteger() > mark; ++i) {
            if (addresses[i] == ZCP::GIGE_REG_FA_ACTION) {
                EXPECT_NE(values.value(i), ZCP::FA_ACTION_CANCEL) << "the camera has nothing to cancel";
            }
        }
    }
    EXPECT_EQ(QDir(pc.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral("0000012"), QStringLiteral("plain") }));
    EXPECT_TRUE(QDir(pc.filePath(QStringLiteral("0000012"))).isEmpty());
}

// Cancel during a 200 MiB file: the copy stops in the middle, no part of it is left in the
// folder, and the explorer closes.
TEST_F(CamExploreShareTest, CancelInALargeFileLeavesNoPartBehind)
{
    start(200 << 20);
    select(CAM_EXPLORE::ROW_VIDEO, { "0000018.avi" });
    button("pb_copy")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->copyDialog() && explorer->copyDialog()->progressValue() >= 1
                                          && explorer->copyDialog()->progressMaximum() == 100; },
        20000));
    QMetaObject::invokeMethod(explorer->copyDialog(), "cancelDialog");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 20000));
    EXPECT_FALSE(explorer->shareTaskRunning());
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_TRUE(explorer->isEnabled());
    EXPECT_EQ(QDir(pc.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList {})
        << "neither the file nor its temporary copy";
}

// A move deletes the sources on the camera once the copy from the share has completed.
TEST_F(CamExploreShareTest, MoveDeletesTheSourcesAfterTheCopy)
{
    start();
    const qint64 mark = emulator.last_seq();
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4" });
    button("pb_move")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(camera(QStringLiteral("/px_video/0000016.mp4"))); }, 20000));
    EXPECT_TRUE(files_under(pc.path()).contains(QStringLiteral("0000016.mp4")));
    EXPECT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& entry) {
            return entry.value("cmd").toString() == "WRITEREG" && selvane_test::log_addresses(entry).value(0) == ZCP::GIGE_REG_FA_ACTION
                && selvane_test::log_values(entry).value(0) == ZCP::FA_ACTION_DELETE;
        },
        15000, mark));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(explorer->movePending());
}

// The task copies from what it was given: the listing may be cleared and the selection changed
// while it runs (run under TSan and ASan).
TEST_F(CamExploreShareTest, TheTaskKeepsItsOwnCopyOfTheSelection)
{
    start(24 << 20);
    select(CAM_EXPLORE::ROW_VIDEO, { "0000016.mp4", "0000018.avi" });
    button("pb_copy")->click();
    ASSERT_EQ(explorer->state(), CAM_EXPLORE::COPY_DIRECT);
    explorer->tree()->clearSelection();
    explorer->clearListing();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(explorer->isVisible());
    const QMap<QString, QByteArray> copied = files_under(pc.path());
    EXPECT_EQ(copied.value(QStringLiteral("0000018.avi")), files_under(camera(QStringLiteral("/px_video"))).value(QStringLiteral("0000018.avi")));
    EXPECT_EQ(copied.size(), 5) << copied.keys().join(' ').toStdString();
}

// "Open" on a stack hands its share path to the shell and the explorer closes; without a share
// mapping nothing is opened and the explorer stays.
TEST_F(CamExploreShareTest, OpenHandsTheSharePathToTheShell)
{
    OpenShell shell;
    start();
    select(CAM_EXPLORE::ROW_STACK, { "0000012" });
    explorer->tree()->setCurrentItem(explorer->tree()->selectedItems().value(0), 0, QItemSelectionModel::NoUpdate);
    QPushButton* open = button("pb_load");
    ASSERT_TRUE(open->isVisible());
    ASSERT_TRUE(open->isEnabled());
    ASSERT_EQ(open->text(), QStringLiteral("Open"));

    qunsetenv("SELVANE_SHARE_ROOT");
    open->click();
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(explorer->isVisible());

    qputenv("SELVANE_SHARE_ROOT", media_root.path().toUtf8());
    open->click();
    EXPECT_EQ(shell.opened, QStringList { camera(QStringLiteral("/DCIM/100tervk/0000012/0000000.jpg")) });
    EXPECT_FALSE(explorer->isVisible());
}
