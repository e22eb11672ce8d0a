// Captures out of the camera's media against both emulated cameras: "CAP (Partition)" copies the
// files instead of transferring them; "Load" loads one capture for review; the
// older camera's waits for LIVE (the state request paced, the wait running out); a load error in
// the load dialog; the ends of a load that cannot go on; File > Load Capture... in the camera
// window (device chooser, explorer, or a CAP file of this computer through the load dialog).
#include "CamExplore.h"
#include "CameraAsker.h"
#include "CameraWindowHost.h"
#include "CameraWindowFixture.h"
#include "ExplorerTables.h"
#include "LinkHost.h"
#include "Logger.h"
#include "SaveDialog.h"
#include "SaveShell.h"
#include "SelectDevice.h"
#include "kxLoadCaptureDlg.h"
#include "kxProgressDialog.h"
#include "kxSelDestDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace camera_window_test;
using selvane_test::log_addresses;
using selvane_test::log_values;

namespace {

class TransferAsker : public CAM_EXPLORE::ExplorerAsker {
public:
    void showError(QWidget*, const QString&, const QString& text, const QString& informative) override
    {
        errors << text + QLatin1Char('|') + informative;
    }
    bool confirmDelete(QWidget*, const QString&, int) override { return true; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return folder; }
    void showWarning(QWidget*, const QString& text) override { warnings << text; }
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
    bool runSaveDialog(SaveDialog& dialog) override
    {
        ++save_dialogs;
        dialog.select_save_type(save_type);
        return true;
    }
    int runLoadDialog(kxLoadCaptureDlg& dialog) override
    {
        ++load_dialogs;
        if (!on_load)
            return dialog.exec();
        QTimer::singleShot(0, &dialog, [this, &dialog] { on_load(dialog); });
        return dialog.exec();
    }

    QStringList errors;
    QStringList warnings;
    QString folder;
    int save_type = 3; // BMP stack: one file per frame
    int save_dialogs = 0;
    int load_dialogs = 0;
    std::function<void(kxLoadCaptureDlg&)> on_load;
};

// The camera window's questions: the overwrite answer, the device chooser, the CAP file.
class WindowAsker : public CameraAsker {
public:
    WindowAsker() { install(this); }
    ~WindowAsker() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << text;
        return answer;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString&) override { }
    void tell_detail(QWidget*, QMessageBox::Icon, const QString&, const QString&, const QString&) override { }
    int exec(QDialog& dialog) override
    {
        if (auto* chooser = qobject_cast<SelectDevice*>(&dialog)) {
            // the chooser asks the camera for its media list itself
            chooser->show();
            if (!QTest::qWaitFor([&] { return chooser->devices()->count() > 0 && chooser->devices()->isEnabled(); }, 10000))
                return QDialog::Rejected;
            choices.clear();
            for (int i = 0; i < chooser->devices()->count(); ++i)
                choices << chooser->devices()->itemText(i);
            chooser->devices()->setCurrentIndex(choose_path ? chooser->devices()->count() - 1 : 0);
            return QDialog::Accepted;
        }
        return dialog.exec();
    }
    QString open_file_name(QWidget*, const QString& caption, const QString&, const QString& filter) override
    {
        file_questions << caption + QLatin1Char('|') + filter;
        return cap_file;
    }
    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    bool choose_path = false;
    QStringList choices;
    QStringList file_questions;
    QString cap_file;
};

class LocalModeHost : public KX_COMM::LinkHost {
public:
    LocalModeHost() { install(this); }
    ~LocalModeHost() override { install(nullptr); }
    bool is_local_mode() const override { return true; }
    bool has_active_camera() const override { return false; }
};

const char* const newer_captures = R"({"/media/sd0": {"captures": [{"number": 5, "frames": 3}, {"number": 6, "frames": 4},
    {"number": 7, "frames": 2}]}})";
const char* const older_captures = R"({"/media/ssd": {"captures": [{"number": 8, "frames": 3}]}})";

// The main window as far as closing a camera window goes: the window is deleted as the main window
// deletes it, and whether a close came while `busy` was set is written down.
class ClosingHost : public CameraWindowHost {
public:
    explicit ClosingHost(std::unique_ptr<CameraMDI>& owned) : owned(owned) { install(this); }
    ~ClosingHost() override { install(nullptr); }
    QWidget* main_widget() const override { return const_cast<QWidget*>(&main); }
    void change_mdi_child(QWidget*) override { }
    void close_mdi_child(CameraMDI* child) override
    {
        ++closes;
        closed_while_busy = closed_while_busy || busy;
        if (child && child == owned.get())
            owned.release()->deleteLater();
    }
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

    std::unique_ptr<CameraMDI>& owned;
    QWidget main;
    bool busy = false;
    int closes = 0;
    bool closed_while_busy = false;
};

// The destination check of a save, as the main window's: on no room it tells the operator, whose
// box runs the event loop meanwhile. Here `during` runs in the box's place, and the check says no room.
class BoxShell : public KX_SAVER::SaveShell {
public:
    BoxShell() { install(this); }
    ~BoxShell() override { install(nullptr); }
    bool check_avail_space(const QString&, uint32_t, KX_SAVER::STREAM_TYPE, uint32_t, uint32_t, uint32_t, bool,
        uint64_t*) override
    {
        ++checks;
        if (during)
            during();
        return false;
    }
    bool fs_supports_large_files(const QString&) override { return true; }
    void stop_camera_scan() override { }
    void start_camera_scan() override { }
    void show_status_message(const QString&, int) override { }
    void pause_other_cameras(QObject*) override { }
    bool save_stats_enabled() const override { return false; }

    std::function<void()> during;
    int checks = 0;
};

class CamExploreTransferTest : public CameraWindowTest {
protected:
    void start(const char* generation, const char* files, const QString& more = {})
    {
        ASSERT_TRUE(media_root.isValid() && pc.isValid());
        log_to_stderr_when_asked();
        const QString json = QStringLiteral(R"({"time_scale": 1.0, "cameras": [{"address": "10.77.0.11",
            "generation": "%1", "load_ms": 300, "fa_busy_reads": 1, "media_root": "%2", "media_files": %3%4}]})")
                                 .arg(QLatin1StringView(generation), media_root.path(), QLatin1StringView(files), more);
        QJsonParseError error;
        const QJsonDocument config = QJsonDocument::fromJson(json.toUtf8(), &error);
        ASSERT_FALSE(config.isNull()) << error.errorString().toStdString();
        start_emulator(config.object());
        connect_hub(false, 0.25);
        window->set_refresh_period(200);
        window->set_camera_info(record.get());
        asker.folder = pc.path();
        SaveDialog::save_path(window->get_ip_addr(), pc.path());
        CamExplore::setAsker(&asker);
    }

    void TearDown() override
    {
        explorer.reset();
        CamExplore::setAsker(nullptr);
        CameraMDI::set_explorer_opener({});
        CameraWindowTest::TearDown();
    }

    // The explorer on the camera's capture device, its captures listed.
    void open(bool load_mode, int media_type = 0)
    {
        explorer = std::make_unique<CamExplore>();
        explorer->setCamera(window.get());
        if (media_type != 0)
            explorer->setMediaType(media_type);
        explorer->setLoadMode(load_mode);
        explorer->setTransferWaits(20000, 20000);
        explorer->show();
        if (media_type == 2) {
            // the older camera's SSD, where its captures are
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return explorer->devices()->findText("SSD", Qt::MatchStartsWith) >= 0 && explorer->state() == CAM_EXPLORE::NO_OPERATION; },
                15000));
            explorer->devices()->setCurrentIndex(explorer->devices()->findText("SSD", Qt::MatchStartsWith));
        }
        const auto listed = [&] {
            return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->rowFiles().value(CAM_EXPLORE::ROW_CAPTURE).isEmpty();
        };
        for (int attempt = 0; attempt < 3 && !listed(); ++attempt) {
            if (QTest::qWaitFor(listed, 8000))
                break;
            // (the older camera's SSD lists captures once they are allowed)
            explorer->setCapturesAllowed(true);
            explorer->doRefresh();
        }
        ASSERT_TRUE(listed()) << explorer->stateName().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->lockHeld(); }, 10000));
    }

    void select(const QStringList& names) const
    {
        explorer->tree()->clearSelection();
        const QTreeWidgetItem* root = explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_CAPTURE);
        for (int i = 0; i < root->childCount(); ++i)
            if (names.contains(root->child(i)->text(1))) {
                root->child(i)->setSelected(true);
                explorer->tree()->setCurrentItem(root->child(i), 0, QItemSelectionModel::Select);
            }
    }

    // The camera holds a recording, and is in review when asked.
    void hold_partition(bool review)
    {
        ASSERT_TRUE(emulator.control({ { "op", "record" }, { "camera", "10.77.0.11" }, { "frames", 10 } }).value("ok").toBool());
        if (review) {
            ASSERT_EQ(hub->start_write_reg(CAM, 0xD310, 8), 0);
        }
        ASSERT_TRUE(reads(0xE854, review ? 8 : 1));
    }

    bool reads(uint32_t reg, uint32_t value, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] {
            hub->invalidate_cache(CAM, reg);
            hub->start_read_reg(CAM, reg);
            QTest::qWait(50);
            return hub->read_reg_cache(CAM, reg, nullptr) == value;
        }, timeout_ms);
    }

    // The names written to 0xC2C4 from seq on.
    QStringList load_names(qint64 after = 0) const
    {
        QStringList names;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > after && entry.value("cmd").toString() == QLatin1StringView("WRITEMEM")
                && log_addresses(entry).value(0) == 0xC2C4) {
                QByteArray data = QByteArray::fromHex(entry.value("data").toString().toLatin1());
                names << QString::fromUtf8(data.left(data.indexOf('\0')));
            }
        return names;
    }

    qint64 last_seq() const
    {
        const QList<QJsonObject> all = emulator.log();
        return all.isEmpty() ? 0 : all.last().value("seq").toInteger();
    }

    QPushButton* button(const char* name) const { return explorer->findChild<QPushButton*>(QLatin1StringView(name)); }

    // With SELVANE_TEST_LOG set, the program's log goes to standard error (for one failing case).
    static void log_to_stderr_when_asked()
    {
        if (!qEnvironmentVariableIsSet("SELVANE_TEST_LOG"))
            return;
        struct ToStderr : KX_LOG::Destination {
            void write(const QString& line, KX_LOG::Level) override { fprintf(stderr, "%s\n", qPrintable(line)); }
            bool isValid() const override { return true; }
        };
        KX_LOG::Logger::instance().addDestination(std::make_shared<ToStderr>());
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level(0));
    }

    QTemporaryDir media_root;
    QTemporaryDir pc;
    TransferAsker asker;
    WindowAsker window_asker;
    std::unique_ptr<CamExplore> explorer;
};

} // namespace

// "CAP (Partition)" on a newer camera: the captures are copied as files from the share.
TEST_F(CamExploreTransferTest, NewerCameraCapPartitionCopiesTheFiles)
{
    qputenv("SELVANE_SHARE_ROOT", media_root.path().toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("SELVANE_SHARE_ROOT"); });
    start("newer", newer_captures);
    open(false);
    const qint64 from = last_seq();
    asker.save_type = 8; // CAP (Partition)
    select({ "0000006.cap" });
    explorer->doCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pc.filePath("0000006.cap")) && explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->shareTaskRunning(); }, 20000));
    QFile copy(pc.filePath("0000006.cap"));
    QFile source(media_root.path() + "/media/sd0/captures/0000006.cap");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());
    EXPECT_TRUE(load_names(from).isEmpty()) << "nothing is loaded";
    EXPECT_FALSE(explorer->transferActive());
}

// The camera goes offline while the transfer sets up its save (the operator is being told that the
// destination has no room): the window's close waits until the set-up has returned, the transfer
// ends, and the window closes after it.
TEST_F(CamExploreTransferTest, ACameraGoneOfflineWhileTheTransferSetsUpItsSaveClosesTheWindowAfterIt)
{
    start("newer", newer_captures);
    open(false);
    ClosingHost host(window);
    BoxShell shell;
    const QPointer<CameraMDI> camera = window.get();
    bool marker_ran = false;
    shell.during = [&] {
        host.busy = true;
        // as the camera list does when the camera falls silent; the window goes offline and asks
        // for its close (a zero-delay call: the marker posted after it runs after it)
        record->opened = 0;
        hub->set_offline(CAM, true);
        const bool shut = QTest::qWaitFor([&] { return !camera || camera->is_shutting_down(); }, 10000);
        QTimer::singleShot(0, &host.main, [&] { marker_ran = true; });
        const bool turned = QTest::qWaitFor([&] { return marker_ran; }, 10000);
        EXPECT_TRUE(shut && turned) << "the window did not go offline";
        host.busy = false;
    };
    select({ "0000007.cap" });
    explorer->doCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.checks > 0; }, 30000)) << explorer->stateName().toStdString();
    EXPECT_FALSE(host.closed_while_busy) << "the window closed while the save was being set up";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !camera; }, 10000)) << "the window closes after the set-up";
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::NO_OPERATION && !explorer->transferActive(); }, 10000))
        << explorer->stateName().toStdString();
    EXPECT_EQ(shell.checks, 1);
}

// An older camera in REVIEW waits for LIVE: the state request on the first mismatching read of the
// camera state, then on every sixth (here the test's own reads); a camera that never gets there
// cancels the transfer when the wait runs out.
TEST_F(CamExploreTransferTest, OlderCameraPacesTheStateRequestAndAWaitThatRunsOutCancels)
{
    start("older", older_captures,
        QStringLiteral(R"(, "media": {"sd": true, "ssd": true},
            "faults": [{"command": "WRITEREG", "address": "0xD310", "action": "status", "status": "0x8002"}])"));
    ASSERT_TRUE(emulator.control({ { "op", "record" }, { "camera", "10.77.0.11" }, { "frames", 10 } }).value("ok").toBool());
    // (the camera refuses every state request; it is put into review through the control channel)
    ASSERT_TRUE(emulator.control({ { "op", "set_register" }, { "camera", "10.77.0.11" }, { "address", "0xE854" }, { "value", 8 } })
                    .value("ok")
                    .toBool());
    ASSERT_TRUE(reads(0xE854, 8));
    open(false, 2);
    explorer->setTransferWaits(10000, 20000);
    const qint64 from = last_seq();
    const auto requests = [&] {
        int count = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("command")))
            if (entry.value("seq").toInteger() > from && entry.value("cmd").toString() == QLatin1StringView("WRITEREG")) {
                // (a bracketed write shows each of its registers)
                const QList<uint32_t> addresses = log_addresses(entry);
                for (qsizetype i = 0; i < addresses.size(); ++i)
                    if (addresses.at(i) == 0xD310) {
                        EXPECT_EQ(log_values(entry).value(i), 1u);
                        ++count;
                    }
            }
        return count;
    };
    select({ "0000008.cap" });
    explorer->doCopy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return explorer->state() == CAM_EXPLORE::CAP_XFER_WAIT_FOR_LIVE; }, 20000))
        << explorer->stateName().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return requests() == 1; }, 10000)) << "the first mismatching read asks for LIVE";
    // twelve more reads of the camera state: a request after the sixth and the twelfth
    QList<int> seen;
    for (int i = 0; i < 12 && explorer->state() == CAM_EXPLORE::CAP_XFER_WAIT_FOR_LIVE; ++i) {
        QSignalSpy done(hub.get(), &KX_comm::read_reg_complete);
        hub->start_read_reg(CAM, 0xE854);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !done.isEmpty(); }, 10000));
        if ((i + 1) % 6 == 0)
            (void)QTest::qWaitFor([&] { return requests() == 1 + (i + 1) / 6; }, 10000);
        else
            QTest::qWait(150); // (a request would follow the read at once)
        seen << requests();
    }
    EXPECT_EQ(seen, (QList<int> { 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 20000)) << "the wait ran out: the explorer closes";
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_FALSE(explorer->transferActive());
    EXPECT_FALSE(window->is_long_operation());
    EXPECT_TRUE(load_names(from).isEmpty());
}

// A plain Load: one capture into the camera, the explorer closes, the camera reviews it with its
// frame count; the load dialog is gone.
TEST_F(CamExploreTransferTest, PlainLoadEndsInReviewWithTheFrameCount)
{
    start("newer", newer_captures);
    open(true, 1);
    select({ "0000006.cap" });
    ASSERT_TRUE(button("pb_load")->isVisible());
    ASSERT_TRUE(button("pb_load")->isEnabled());
    EXPECT_EQ(button("pb_load")->text(), QStringLiteral("Load"));
    const qint64 from = last_seq();
    button("pb_load")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 20000));
    EXPECT_EQ(explorer->result(), int(QDialog::Accepted));
    EXPECT_EQ(load_names(from), QStringList { "/media/sd0/captures/0000006.cap" });
    EXPECT_TRUE(reads(0xE854, 8));
    EXPECT_TRUE(reads(0xC140, 4));
    EXPECT_EQ(explorer->loadDialog(), nullptr);
    EXPECT_FALSE(window->is_long_operation());
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
}

// Two captures selected: the warning and nothing else.
TEST_F(CamExploreTransferTest, TwoSelectedWithLoadGivesTheWarning)
{
    start("newer", newer_captures);
    open(true, 1);
    const qint64 from = last_seq();
    select({ "0000005.cap", "0000006.cap" });
    EXPECT_FALSE(button("pb_load")->isEnabled());
    explorer->doLoad();
    EXPECT_EQ(asker.warnings, QStringList { "Only one partition can be selected when loading. Load Aborted." });
    EXPECT_EQ(asker.load_dialogs, 0);
    EXPECT_TRUE(load_names(from).isEmpty());
    EXPECT_FALSE(window->is_long_operation());
    EXPECT_TRUE(explorer->isVisible());
}

// The camera cannot load the file: the load dialog says so; its OK ends the load, the explorer
// closes.
TEST_F(CamExploreTransferTest, ALoadErrorShowsInTheLoadDialog)
{
    start("newer", newer_captures, QStringLiteral(R"(, "load": {"error": 18, "at_percent": 30})"));
    open(true, 1);
    select({ "0000005.cap" });
    QString status;
    asker.on_load = [&](kxLoadCaptureDlg& dialog) {
        if (!QTest::qWaitFor([&] { return dialog.state() == kxLoadCaptureDlg::CAP_LOAD_FAIL; }, 20000)) {
            ADD_FAILURE() << "no load error";
            dialog.reject();
            return;
        }
        if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("statusLineData")))
            status = label->text();
        dialog.cancelDialog();
    };
    button("pb_load")->click();
    EXPECT_TRUE(status.startsWith("An error occurred while loading the CAP file.")) << status.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 10000));
    EXPECT_EQ(explorer->loadDialog(), nullptr);
    EXPECT_FALSE(window->is_long_operation());
}

// The ends of a load that cannot go on: the camera is in a state that cannot load (the dialog is
// released: a later load goes ahead), or the operator keeps the unsaved recording (the
// long-operation mark goes). The explorer stays open.
TEST_F(CamExploreTransferTest, ALoadThatCannotGoOnEndsAndTheExplorerStaysOpen)
{
    start("newer", newer_captures);
    open(true, 1);
    select({ "0000005.cap" });

    // ARMED: no load
    ASSERT_EQ(hub->start_write_reg(CAM, 0xD310, 2), 0);
    ASSERT_TRUE(reads(0xE854, 2));
    explorer->doLoad();
    EXPECT_EQ(asker.load_dialogs, 0);
    EXPECT_EQ(explorer->loadDialog(), nullptr) << "the refused load releases its dialog";
    EXPECT_FALSE(window->is_long_operation());
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_TRUE(explorer->isVisible());

    // unsaved recording, the overwrite declined
    ASSERT_EQ(hub->start_write_reg(CAM, 0xD310, 1), 0);
    ASSERT_TRUE(reads(0xE854, 1));
    hold_partition(false);
    ASSERT_TRUE(reads(0xC100, 3));
    window_asker.answer = QMessageBox::Cancel;
    explorer->doLoad();
    EXPECT_EQ(window_asker.questions.size(), 1);
    EXPECT_EQ(asker.load_dialogs, 0);
    EXPECT_FALSE(window->is_long_operation()) << "the declined overwrite leaves no long-operation mark";
    EXPECT_EQ(explorer->state(), CAM_EXPLORE::NO_OPERATION);
    EXPECT_TRUE(explorer->isVisible());

    // and now the load goes ahead
    window_asker.answer = QMessageBox::Ok;
    const qint64 from = last_seq();
    explorer->doLoad();
    EXPECT_EQ(asker.load_dialogs, 1);
    EXPECT_EQ(load_names(from), QStringList { "/media/sd0/captures/0000005.cap" });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !explorer->isVisible(); }, 20000));
}

// File > Load Capture...: the device chooser, then the explorer on the chosen device in load mode.
TEST_F(CamExploreTransferTest, LoadCaptureCommandChoosesTheDeviceThenOpensTheExplorer)
{
    start("newer", newer_captures);
    ASSERT_TRUE(reads(0xE854, 1));
    QList<CameraMDI::ExplorerRequest> requests;
    CameraMDI::set_explorer_opener([&](CameraMDI* camera, const CameraMDI::ExplorerRequest& request) {
        EXPECT_EQ(camera, window.get());
        requests << request;
    });
    window->do_camera_load();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.first().load_mode);
    EXPECT_EQ(requests.first().media_type, 1);
    EXPECT_EQ(requests.first().device.value("mountdir").toString(), QStringLiteral("/media/sd0"));
    EXPECT_FALSE(window_asker.choices.contains(QStringLiteral("Path..."))) << "not in local mode";
    EXPECT_TRUE(window_asker.file_questions.isEmpty());
}

// "Path..." (local mode): a CAP file of this computer through the load dialog, which deletes
// itself once it has run; the window forgets it.
TEST_F(CamExploreTransferTest, LoadCaptureCommandLoadsAFileOfThisComputer)
{
    LocalModeHost local;
    start("newer", newer_captures);
    ASSERT_TRUE(reads(0xE854, 1));
    window_asker.choose_path = true;
    window_asker.cap_file = media_root.path() + "/media/sd0/captures/0000007.cap";
    QFile::copy(window_asker.cap_file, pc.filePath("pc.cap"));
    window_asker.cap_file = pc.filePath("pc.cap");
    bool opened = false;
    CameraMDI::set_explorer_opener([&](CameraMDI*, const CameraMDI::ExplorerRequest&) { opened = true; });
    QPointer<kxLoadCaptureDlg> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window->load_dialog())
            seen = window->load_dialog();
    });
    watch.start(5);
    const qint64 from = last_seq();
    window->do_camera_load();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(window_asker.choices.contains(QStringLiteral("Path...")));
    ASSERT_EQ(window_asker.file_questions.size(), 1);
    EXPECT_EQ(window_asker.file_questions.first(), QStringLiteral("Select A CAP File to Load to the Camera|CAP Files (*.cap)"));
    EXPECT_EQ(load_names(from), QStringList { QFileInfo(pc.filePath("pc.cap")).canonicalFilePath() });
    EXPECT_TRUE(seen) << "the dialog ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !seen && !window->load_dialog(); }, 5000)) << "the dialog deleted itself";
    EXPECT_TRUE(reads(0xC140, 2));
}
