// A camera window that goes while a dialog of its own runs: the program lives on. Each row opens a
// real dialog through the real menu row or page (real message boxes, file dialogs and dialogs, so the
// nested event loop is a real one), then the camera falls silent until the camera list takes it for
// offline and the main window deletes its window (or the program is ended as SIGTERM ends it). The
// dialog must end (and be deleted only after its loop ended), the window must be gone, and nothing
// may act on the gone window afterwards.
//
// The explorer's rows: File > Load Capture... on the older camera opens the media explorer in load
// mode, itself a dialog (ExplorerLoad); in it the operator picks the SSD's capture and presses Load,
// and the load dialog's loop runs inside the explorer's (ExplorerLoading: the camera falls silent
// while the camera loads the capture).
//
// The long record's review (LongRecordReview): the camera's status of a finished long record names a
// CAP file on the camera's share, which the window opens in a playback window of the main window; the
// file ends before its last frame's record, so the playback window tells in a box that it holds no
// images while the window waits for it.
//
// Each row is a ctest case of its own (a fixture a row, see app/CMakeLists.txt): a window deleted
// under its dialog ends the whole test program, and the other rows must still report.

#include "CameraWindowTestSupport.h"

#include "CamExplore.h"
#include "ControlPanel.h"
#include "ShutdownSignals.h"
#include "kxLoadCaptureDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTreeWidget>

#include <csignal>

#include <unistd.h>

using namespace camera_window_app_test;

namespace {

const char* const kOlder = "10.77.0.11";
const char* const kNewer = "10.77.0.12";

// Both generations; the older one with an SSD and a hardware revision that allows CAP files (its
// File > Load Capture... opens the media explorer), a capture on the SSD, and a load of a capture
// that takes far longer than a row.
const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "serial": "21.0107.A3",
         "media": {"sd": true, "ssd": true, "usb": false}, "load_ms": 120000,
         "media_files": {"/media/ssd": {"captures": [{"number": 8, "frames": 3}]}}},
        {"address": "10.77.0.12", "generation": "newer"}
    ]})json";

// MenuRowExplorerLoad: the menu row opens the explorer, in which the capture is loaded (Drive).
// LongRecordReview: the camera's long-record status opens its recording (a CAP file that holds no
// images) in a playback window.
enum class Open { MenuRow, CapturePageLongRecord, MenuRowExplorerLoad, LongRecordReview };
enum class Away { Offline, Terminate };

struct Row {
    const char* name;     // the fixture of the row
    const char* camera;
    Open open;
    const char* action;   // the main window's row (Open::MenuRow)
    const char* dialog;   // class of the modal widget that shows
    const char* title;    // its title, when the class says too little (message boxes)
    Away away;
    bool ok_if_left;      // OK pressed on the dialog if it is still there once the window has gone
};

const Row kRows[] = {
    { "LoadChooser", kNewer, Open::MenuRow, "action_load_capture", "SelectDevice", nullptr, Away::Offline, false },
    { "Preferences", kNewer, Open::MenuRow, "action_cam_preferences", "CameraPreferences", nullptr, Away::Offline,
        false },
    { "RebootQuestion", kNewer, Open::MenuRow, "action_reboot", "QMessageBox", "Confirm Camera Reboot", Away::Offline,
        false },
    { "ConfigSaveFile", kNewer, Open::MenuRow, "action_save_config", "QFileDialog", nullptr, Away::Offline, false },
    { "TimeDate", kNewer, Open::MenuRow, "action_time_date", "TimeDateDLG", nullptr, Away::Offline, true },
    { "LongRecordQuestion", kOlder, Open::CapturePageLongRecord, nullptr, "QMessageBox", "Capture Mode Change",
        Away::Offline, false },
    { "NetworkDialog", kNewer, Open::MenuRow, "action_network", "ForceIPDialog", nullptr, Away::Offline, true },
    { "ExplorerLoad", kOlder, Open::MenuRow, "action_load_capture", "CamExplore", nullptr, Away::Offline, false },
    { "ExplorerLoading", kOlder, Open::MenuRowExplorerLoad, "action_load_capture", "kxLoadCaptureDlg", nullptr,
        Away::Offline, false },
    { "EndWithChooser", kNewer, Open::MenuRow, "action_load_capture", "SelectDevice", nullptr, Away::Terminate,
        false },
    { "LongRecordReview", kNewer, Open::LongRecordReview, nullptr, "QMessageBox", "CAP File", Away::Offline, false },
};

// The long record's recording, as the newer camera's share holds it.
const char* const kRecordingFolder = "/media/sd0/captures";
const char* const kRecording = "/media/sd0/captures/0000001.cap";

// Bounds, generous for two loaded cores: the dialog shows, the camera list's missing time passes
// (3 s here) and the window closes, the dialog ends after the window went.
constexpr qint64 kDialogShowsMs = 20000;
constexpr qint64 kWindowGoesMs = 45000;
constexpr qint64 kDialogEndsMs = 8000;

bool is_row_dialog(const Row& row, QWidget* widget)
{
    if (!widget || !widget->inherits(row.dialog))
        return false;
    return !row.title || widget->windowTitle() == QLatin1StringView(row.title);
}

// The row's dialog is under way: a load dialog once the camera loads the capture.
bool row_dialog_running(QWidget* widget)
{
    auto* load = qobject_cast<kxLoadCaptureDlg*>(widget);
    return !load || load->state() == kxLoadCaptureDlg::CAP_LOAD_IN_PROGRESS;
}

// As the operator in the explorer: the SSD, once the explorer rests; its capture, once listed; then
// Load, pressed from the explorer's own loop (the load dialog's loop runs inside the press). True
// once Load is pressed.
bool press_explorer_load(CamExplore* explorer)
{
    if (!explorer || !explorer->isVisible() || explorer->state() != CAM_EXPLORE::NO_OPERATION
        || explorer->lockHeld())
        return false;
    QComboBox* devices = explorer->devices();
    const int ssd = devices->findText(QStringLiteral("SSD"), Qt::MatchStartsWith);
    if (ssd < 0)
        return false;
    if (devices->currentIndex() != ssd) {
        devices->setCurrentIndex(ssd);
        return false;
    }
    QTreeWidgetItem* captures = explorer->tree()->topLevelItem(CAM_EXPLORE::ROW_CAPTURE);
    if (explorer->rowFiles().value(CAM_EXPLORE::ROW_CAPTURE).isEmpty() || !captures || captures->childCount() == 0)
        return false;
    explorer->tree()->clearSelection();
    captures->child(0)->setSelected(true);
    explorer->tree()->setCurrentItem(captures->child(0), 0, QItemSelectionModel::Select);
    auto* load = explorer->findChild<QPushButton*>(QStringLiteral("pb_load"));
    if (!load || !load->isVisible() || !load->isEnabled())
        return false;
    QTimer::singleShot(0, load, &QAbstractButton::click);
    return true;
}

void press_ok(QWidget* widget)
{
    if (auto* buttons = widget->findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
            ok->click();
            return;
        }
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->accept();
}

// Acts while the dialog runs (its nested loop turns this timer): takes the camera away once the
// row's dialog shows, then watches the window go and the dialog end. Every step has a bound; a
// step that overruns is written down and its dialogs closed, so that the row ends.
class Drive {
public:
    Drive(const Row& row, CameraMDI* camera, MainWindow* main, std::function<void()> take_away)
        : row(row)
        , camera(camera)
        , main(main)
        , take_away(std::move(take_away))
    {
        clock.start();
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { tick(); });
        timer.start();
    }

    bool done = false;
    bool dialog_seen = false;
    bool load_pressed = false;
    bool ok_pressed = false;
    qint64 gone_seq = -1;   // the emulator's log position when the window was seen gone
    QStringList faults;     // what went wrong, in order
    QStringList late;       // dialogs that came after the window went
    std::function<qint64()> log_position;

private:
    bool window_gone() const { return camera.isNull() && (row.away != Away::Terminate || main.isNull()); }

    void give_up(const QString& why)
    {
        faults << why;
        close_modals();
        done = true;
    }

    static void close_modals()
    {
        for (int i = 0; i < 10; ++i) {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal)
                return;
            modal->reject();
        }
    }

    void tick()
    {
        if (done)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!dialog_seen) {
            if (row.open == Open::MenuRowExplorerLoad && !load_pressed)
                load_pressed = press_explorer_load(qobject_cast<CamExplore*>(modal));
            if (is_row_dialog(row, modal) && row_dialog_running(modal)) {
                dialog_seen = true;
                dialog = modal;
                // This tick runs in the dialog's loop: the dialog goes once that loop has ended,
                // never from inside it (with its window, say), where its exec() and the code
                // waiting on it are still on the stack.
                const int level = QThread::currentThread()->loopLevel();
                const QString name = QLatin1StringView(modal->metaObject()->className());
                QObject::connect(modal, &QObject::destroyed, &timer, [this, level, name] {
                    if (QThread::currentThread()->loopLevel() >= level)
                        faults << name + QStringLiteral(" was deleted while its own loop still ran");
                });
                step.start();
                take_away();
            } else if (clock.elapsed() > kDialogShowsMs) {
                give_up(QStringLiteral("the dialog did not show"));
            } else if (camera.isNull()) {
                give_up(QStringLiteral("the window went before the dialog showed"));
            }
            return;
        }
        if (gone_seq < 0) {
            if (!window_gone()) {
                if (step.elapsed() > kWindowGoesMs)
                    give_up(QStringLiteral("the window did not go"));
                return;
            }
            gone_seq = log_position ? log_position() : 0;
            step.restart();
        }
        if (!modal) {
            done = true;
            return;
        }
        if (modal == dialog && row.ok_if_left && !ok_pressed) {
            ok_pressed = true;
            press_ok(modal);
            return;
        }
        if (modal != dialog) {
            late << QLatin1StringView(modal->metaObject()->className()) + QStringLiteral(": ") + modal->windowTitle();
            if (auto* late_dialog = qobject_cast<QDialog*>(modal))
                late_dialog->reject();
            return;
        }
        if (step.elapsed() > kDialogEndsMs)
            give_up(QStringLiteral("the dialog stayed open after the window went"));
    }

    const Row& row;
    QPointer<CameraMDI> camera;
    QPointer<MainWindow> main;
    std::function<void()> take_away;
    QPointer<QWidget> dialog;
    QElapsedTimer clock;
    QElapsedTimer step;
    QTimer timer;
};

class WindowGoneTest : public selvane_test::EmulatorTest {
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x10000, 5);
    }

    void SetUp() override
    {
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
        CameraDock::set_time_scale(kDockTimeScale);
        CameraDock::set_missing_scans(kMissingScans);
        CameraMDI::set_default_refresh_period(kRefreshMs);
    }

    void TearDown() override
    {
        if (window) {
            const QList<QMdiSubWindow*> subs = window->mdi_area()->subWindowList();
            for (QMdiSubWindow* sub : subs)
                delete sub;
            delete window.data();
        }
        CameraMDI::set_default_refresh_period(0);
        CameraDock::set_missing_scans(CameraDock::missing_scans_limit);
        EmulatorTest::TearDown();
        qunsetenv("SELVANE_SHARE_ROOT");
    }

    // Both generations listed, the row's camera open, controlled, live and the focused window.
    CameraMDI* start_with(const QString& ip, const QJsonObject& cameras)
    {
        start_emulator(cameras);
        window = new MainWindow(nullptr);
        window->show_main_window();
        window->comm_ptr = new KX_comm(0, 0, kHubTimeoutScale);
        emit window->comm_ptr_changed();
        CameraDock* dock = window->camera_dock();
        int row = -1;
        if (!QTest::qWaitFor([&] { return (row = dock->find_in_table(camera_key(ip))) >= 0; }, 10000))
            return nullptr;
        dock->table()->setCurrentIndex(dock->table_model()->index(row, 0));
        dock->findChild<QAbstractButton*>(QStringLiteral("cb_stream"))->setChecked(false);
        dock->open_selected_camera();
        CameraMDI* camera = nullptr;
        (void)QTest::qWaitFor([&] {
            QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
            return (camera = sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr) != nullptr;
        }, 10000);
        if (!camera
            || !QTest::qWaitFor([&] {
                   return !camera->is_offline() && !camera->is_busy()
                       && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO;
               }, 10000))
            return nullptr;
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        camera->setFocus(Qt::OtherFocusReason);
        if (!QTest::qWaitFor([&] { return window->get_active_camera() == camera; }, 3000))
            return nullptr;
        return camera;
    }

    // Opens the row's dialog as the operator does; returns once the dialog's loop has ended, or at
    // once when the dialog opens later (after reads from the camera).
    void open_dialog(const Row& row, CameraMDI* camera)
    {
        if (row.open == Open::LongRecordReview) {
            // the recording ends inside its last frame: the frames' records cannot be read
            QFile recording(share.path() + QLatin1Char('/') + QLatin1StringView(kNewer) + QLatin1StringView(kRecording));
            ASSERT_TRUE(recording.exists()) << recording.fileName().toStdString();
            ASSERT_TRUE(recording.resize(recording.size() - 8));
            // the status of a finished long record names it; the window asks for the status
            ASSERT_TRUE(emulator
                            .control({ { "op", "lr_status" }, { "camera", kNewer }, { "status", 0 },
                                { "path", kRecordingFolder }, { "first", 1 }, { "now", true } })
                            .value("ok")
                            .toBool());
            camera->request_zzlr_status();
            return;
        }
        if (row.open == Open::CapturePageLongRecord) {
            window->control_panel()->openPanel(ControlPanel::PAGE_CAPTURE);
            QWidget* page = window->control_panel()->getPanel(ControlPanel::PAGE_CAPTURE);
            QRadioButton* long_record = page ? page->findChild<QRadioButton*>(QStringLiteral("ltr_enable")) : nullptr;
            ASSERT_NE(long_record, nullptr);
            auto* image_memory = page->findChild<QRadioButton*>(QStringLiteral("im_enable"));
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return page->isEnabled() && long_record->isEnabled() && long_record->isVisibleTo(page)
                    && image_memory->isChecked();
            }, 10000)) << "the capture page is not ready";
            long_record->click();
            return;
        }
        auto* action = window->findChild<QAction*>(QLatin1StringView(row.action));
        ASSERT_NE(action, nullptr) << row.action;
        // the menu opens (and sets its rows up for the focused window): the row must be offered
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QObject* object : action->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(object))
                    emit menu->aboutToShow();
            return action->isEnabled();
        }, 5000)) << row.action << " is not offered";
        action->trigger();
    }

    // WRITEREG and WRITEMEM commands to a camera after a log position, but for the control
    // channel's own registers (lock, heartbeat, stream channel).
    QStringList camera_writes(const QString& ip, qint64 after) const
    {
        QStringList found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command"))) {
            const QString cmd = e.value("cmd").toString();
            if (e.value("camera").toString() != ip || e.value("seq").toInteger() <= after
                || (cmd != QLatin1StringView("WRITEREG") && cmd != QLatin1StringView("WRITEMEM")))
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            if (std::all_of(addresses.begin(), addresses.end(), [](uint32_t a) { return a < 0x1000; }))
                continue;
            found << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        }
        return found;
    }

    void run(const char* name)
    {
        const auto row_it = std::find_if(std::begin(kRows), std::end(kRows),
            [&](const Row& r) { return QLatin1StringView(r.name) == QLatin1StringView(name); });
        ASSERT_NE(row_it, std::end(kRows));
        const Row& row = *row_it;
        const QString ip = QLatin1StringView(row.camera);
        QJsonObject cameras = QJsonDocument::fromJson(kCameras).object();
        if (row.open == Open::LongRecordReview) {
            // the camera's media on disk, reached as the camera's share
            ASSERT_TRUE(share.isValid());
            cameras.insert("media_root", share.path());
            QJsonArray list = cameras.value("cameras").toArray();
            for (qsizetype i = 0; i < list.size(); ++i) {
                QJsonObject camera = list[i].toObject();
                if (camera.value("address").toString() != ip)
                    continue;
                camera.insert("media_files",
                    QJsonObject { { "/media/sd0", QJsonObject { { "captures", QJsonArray { QJsonObject { { "number", 1 } } } } } } });
                list[i] = camera;
            }
            cameras.insert("cameras", list);
            qputenv("SELVANE_SHARE_ROOT", (share.path() + QStringLiteral("/%1")).toUtf8());
        }
        QPointer<CameraMDI> camera = start_with(ip, cameras);
        ASSERT_NE(camera.data(), nullptr) << "the camera window did not open and go live";

        std::unique_ptr<ShutdownSignals> signals_;
        if (row.away == Away::Terminate) {
            ::signal(SIGTERM, SIG_DFL);
            // a bound far above the close's own time: reaching it would end this test program
            signals_ = std::make_unique<ShutdownSignals>(window.data(), std::chrono::seconds(90));
            ASSERT_TRUE(signals_->installed());
        }
        Drive drive(row, camera, window, [&] {
            if (row.away == Away::Terminate)
                ::kill(::getpid(), SIGTERM);
            else
                EXPECT_TRUE(emulator.control({ { "op", "silence" }, { "camera", ip }, { "on", true } })
                                .value("ok")
                                .toBool());
        });
        drive.log_position = [this] { return emulator.last_seq(); };

        open_dialog(row, camera);
        // the program is alive: it gets here, and the row ends within its bounds
        ASSERT_TRUE(QTest::qWaitFor([&] { return drive.done; }, kDialogShowsMs + kWindowGoesMs + 2 * kDialogEndsMs))
            << "the row did not end";
        EXPECT_TRUE(drive.dialog_seen);
        EXPECT_TRUE(drive.faults.isEmpty()) << drive.faults.join(QLatin1String("; ")).toStdString();
        EXPECT_TRUE(drive.late.isEmpty()) << "dialogs shown for the gone window: "
                                          << drive.late.join(QLatin1String("; ")).toStdString();
        // the dialog ended and no other modal widget is left
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // the window is gone, and out of the MDI area
        EXPECT_TRUE(camera.isNull());
        if (row.away == Away::Terminate) {
            EXPECT_TRUE(window.isNull()) << "the program did not end";
            EXPECT_EQ(signals_->received(), SIGTERM);
            return;
        }
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window->find_camera_window(camera_key(ip)), nullptr);
        const QList<QMdiSubWindow*> subs = window->mdi_area()->subWindowList();
        EXPECT_TRUE(std::none_of(subs.begin(), subs.end(), [](QMdiSubWindow* sub) {
            return qobject_cast<CameraMDI*>(sub->widget()) != nullptr;
        }));
        // Nothing of the gone window's reaches its camera: the code after the dialog did not go on
        // (the silent camera still logs what it receives). The window's last commands left before
        // it went; a little time for any late one to arrive.
        ASSERT_GE(drive.gone_seq, 0);
        QTest::qWait(500);
        const QStringList writes = camera_writes(ip, drive.gone_seq);
        EXPECT_TRUE(writes.isEmpty()) << "written to the gone window's camera:\n"
                                      << writes.join(QLatin1Char('\n')).toStdString();
        // and the main window still works: the other camera opens
        const QString other = QLatin1StringView(row.camera == kOlder ? kNewer : kOlder);
        CameraDock* dock = window->camera_dock();
        int other_row = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (other_row = dock->find_in_table(camera_key(other))) >= 0; }, 10000));
        dock->table()->setCurrentIndex(dock->table_model()->index(other_row, 0));
        dock->open_selected_camera();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->find_camera_window(camera_key(other)) != nullptr; }, 10000));
    }

    QTemporaryDir settings_dir;
    QTemporaryDir share;
    QPointer<MainWindow> window;
};

// One fixture a row: each row its own ctest case.
#define WINDOW_GONE_ROW(Name)                                                                                          \
    class Name : public WindowGoneTest {};                                                                             \
    TEST_F(Name, DialogEndsWindowGoesProgramLives) { run(#Name); }

WINDOW_GONE_ROW(LoadChooser)
WINDOW_GONE_ROW(Preferences)
WINDOW_GONE_ROW(RebootQuestion)
WINDOW_GONE_ROW(ConfigSaveFile)
WINDOW_GONE_ROW(TimeDate)
WINDOW_GONE_ROW(LongRecordQuestion)
WINDOW_GONE_ROW(NetworkDialog)
WINDOW_GONE_ROW(ExplorerLoad)
WINDOW_GONE_ROW(ExplorerLoading)
WINDOW_GONE_ROW(EndWithChooser)
WINDOW_GONE_ROW(LongRecordReview)

} // namespace
