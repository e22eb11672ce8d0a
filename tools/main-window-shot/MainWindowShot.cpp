// Writes a PNG of the main window with both emulated cameras open: the camera list, and the two
// camera windows tiled in the MDI area with their strips and live video.
//
// Playback mode, main-window-shot <file> [--frame n]: the file opened in a playback window of the
// main window (at frame n), and its Jump To Time and Event Marker Control dialogs, as
// playback-window.png, playback-jump.png and playback-events.png.
//
// Drive mode, main-window-shot --drive <image>: the image named in SELVANE_RAW_DRIVES, opened
// through File > Open Tervik Drive...: the chooser "Select Tervik Raw Drive" as drive-chooser.png
// and the drive's playback window as drive-window.png.

#include "CameraWindowTestSupport.h"

#include "CamExplore.h"
#include "CameraReview.h"
#include "ControlPanel.h"
#include "ForceIPDialog.h"
#include "MultiCamDock.h"
#include "CameraVideo.h"
#include "JumpDialog.h"
#include "PlaybackMDI.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackRawMDI.h"
#include "SelectDrive.h"
#include "eventFilterDlg.h"

#include <QCoreApplication>
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QPixmap>

using namespace camera_window_app_test;

namespace {

constexpr auto kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "user_name": "Bench left",
         "stream": {"frame_interval_ms": 40}},
        {"address": "10.77.0.12", "generation": "newer", "user_name": "Bench right",
         "stream": {"frame_interval_ms": 40}}
    ]})json";

class MainWindowShot : public CameraWindowAppTest { };

// The file and frame of the playback mode; no file: the mode is skipped. drive: the file is a
// camera medium (--drive).
bool playback_arguments(QString& file, int& frame, bool* drive = nullptr)
{
    const QStringList args = QCoreApplication::arguments();
    frame = -1;
    bool is_drive = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--frame") && i + 1 < args.size())
            frame = args[++i].toInt();
        else if (args[i] == QLatin1String("--drive"))
            is_drive = true;
        else if (!args[i].startsWith(QLatin1Char('-')))
            file = args[i];
    }
    if (drive)
        *drive = is_drive;
    return !file.isEmpty();
}

// Closes the "Find Cameras" box the camera list shows without a camera network.
void close_find_cameras_box(QTimer& timer)
{
    QObject::connect(&timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->windowTitle() == QLatin1String("Find Cameras"))
            box->reject();
    });
    timer.start(50);
}

TEST(MainWindowPlaybackShot, DriveChooserAndDriveWindow)
{
    QString file;
    int frame = -1;
    bool drive = false;
    if (!playback_arguments(file, frame, &drive) || !drive)
        GTEST_SKIP() << "no drive given (main-window-shot --drive <image>)";
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    qputenv("SELVANE_RAW_DRIVES", QFile::encodeName(QFileInfo(file).absoluteFilePath()));
    QTimer no_adapter;
    close_find_cameras_box(no_adapter);
    auto* window = new MainWindow(nullptr);
    window->resize(1400, 860);
    window->show();
    const QString chooser_shot = folder + QStringLiteral("/drive-chooser.png");
    bool chooser_seen = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* d = qobject_cast<SelectDrive*>(QApplication::activeModalWidget());
        if (!d || chooser_seen)
            return;
        chooser_seen = true;
        EXPECT_TRUE(d->grab().save(chooser_shot));
        std::printf("wrote %s\n", qPrintable(chooser_shot));
        d->accept();
    });
    chooser.start(100);
    window->open_raw_drive();
    chooser.stop();
    EXPECT_TRUE(chooser_seen);
    PlaybackRawMDI* playback = nullptr;
    for (QMdiSubWindow* sub : window->mdi_area()->subWindowList())
        if (auto* p = qobject_cast<PlaybackRawMDI*>(sub->widget()))
            playback = p;
    ASSERT_NE(playback, nullptr);
    if (frame >= 0)
        playback->reviewControls()->set_current_frame(uint32_t(frame));
    window->metadata_dock()->show();
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(playback, &focus);
    QTest::qWait(500);
    const QString shot = folder + QStringLiteral("/drive-window.png");
    EXPECT_TRUE(window->grab().save(shot)) << shot.toStdString();
    std::printf("wrote %s\n", qPrintable(shot));
    delete window;
}

TEST(MainWindowPlaybackShot, FileWindowAndDialogs)
{
    QString file;
    int frame = -1;
    bool drive = false;
    if (!playback_arguments(file, frame, &drive) || drive)
        GTEST_SKIP() << "no file given (main-window-shot <file> [--frame n])";
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Without a camera network the camera list says so in a modal box: closed when it shows.
    QTimer no_adapter;
    close_find_cameras_box(no_adapter);
    auto* window = new MainWindow(nullptr);
    window->resize(1400, 860);
    window->show();
    ASSERT_TRUE(window->load_file(file, true));
    PlaybackMDI* playback = nullptr;
    for (QMdiSubWindow* sub : window->mdi_area()->subWindowList())
        if (auto* p = qobject_cast<PlaybackMDI*>(sub->widget()))
            playback = p;
    ASSERT_NE(playback, nullptr);
    if (frame >= 0)
        playback->reviewControls()->set_current_frame(uint32_t(frame));
    window->metadata_dock()->show();
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(playback, &focus);
    QTest::qWait(500);
    const QString shot = folder + QStringLiteral("/playback-window.png");
    EXPECT_TRUE(window->grab().save(shot)) << shot.toStdString();
    std::printf("wrote %s\n", qPrintable(shot));

    // The dialogs are owned by the playback window (as the window's own are): deleting the main
    // window deletes them once.
    auto* jump = new JumpDialog(playback);
    jump->set_meta_info(playback->metaInfo());
    CameraReview* review = playback->reviewControls();
    jump->set_frame_range(int(review->get_clip_start()), int(review->get_clip_end()), int(review->get_current_frame()),
        int(playback->metaInfo()->getTriggerFrame()), int(playback->metaInfo()->metadata().getFps()));
    jump->set_relative(true);
    jump->show();
    QTest::qWait(200);
    const QString jump_shot = folder + QStringLiteral("/playback-jump.png");
    EXPECT_TRUE(jump->grab().save(jump_shot));
    jump->hide();
    std::printf("wrote %s\n", qPrintable(jump_shot));

    auto* events = new eventFilterDlg(playback);
    events->set_event_enable(true);
    events->set_logic_and(true);
    events->set_selections({0, 0, 0, 3, 4, 0, 2, 1});
    events->show();
    QTest::qWait(200);
    const QString events_shot = folder + QStringLiteral("/playback-events.png");
    EXPECT_TRUE(events->grab().save(events_shot));
    events->hide();
    std::printf("wrote %s\n", qPrintable(events_shot));
    delete window;
}

TEST_F(MainWindowShot, BothCamerasLive)
{
    QString file;
    int frame = -1;
    if (playback_arguments(file, frame))
        GTEST_SKIP() << "playback mode";
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    start(kCameras, { "10.77.0.11", "10.77.0.12" });
    window->resize(1400, 860);
    for (const QString ip : { "10.77.0.11", "10.77.0.12" }) {
        CameraMDI* camera = open(ip, true);
        ASSERT_NE(camera, nullptr) << ip.toStdString();
        ASSERT_TRUE(wait_controlling(ip));
    }
    for (CameraMDI* camera : window->get_camera_list())
        ASSERT_TRUE(wait_for_picture(camera)) << camera->get_ip_string().toStdString();
    QTest::qWait(1500); // the refresh has filled the strips; a few frames later
    const QString path = folder + QStringLiteral("/main-window.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    std::printf("wrote %s\n", qPrintable(path));
}

// The multi-camera dock with three cameras (one in review with its review strip, one struck
// through as offline), its menu, and the network configuration dialog of the camera list.
TEST_F(MainWindowShot, MultiCameraDock)
{
    QString file;
    int frame = -1;
    if (playback_arguments(file, frame))
        GTEST_SKIP() << "playback mode";
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older", "user_name": "Bench left", "stream": {"frame_interval_ms": 40}},
        {"address": "10.77.0.12", "generation": "newer", "user_name": "Bench right", "stream": {"frame_interval_ms": 40}},
        {"address": "10.77.0.13", "generation": "newer", "user_name": "Bench centre", "stream": {"frame_interval_ms": 40}}
    ]})json",
        { "10.77.0.11", "10.77.0.12", "10.77.0.13" });
    window->resize(1500, 900);
    window->set_multicam_support(true);
    QMap<QString, CameraMDI*> cameras;
    for (const QString ip : { "10.77.0.11", "10.77.0.12", "10.77.0.13" }) {
        CameraMDI* camera = open(ip, true);
        ASSERT_NE(camera, nullptr) << ip.toStdString();
        ASSERT_TRUE(wait_controlling(ip));
        cameras[ip] = camera;
    }
    MultiCamDock* dock = window->multicam_dock();
    ASSERT_NE(dock, nullptr);
    dock->show();
    dock->add_all_open();
    // .12 in review with its strip
    control({ { "op", "record" }, { "camera", "10.77.0.12" }, { "frames", 200 }, { "trigger", 100 } });
    CameraMDI* reviewing = cameras["10.77.0.12"];
    ASSERT_TRUE(QTest::qWaitFor([&] { return reviewing->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 6000));
    reviewing->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return reviewing->get_camera_state() == CameraMDI::STATE_REVIEW && reviewing->get_review_strip(); }, 10000));
    window->change_mdi_child(reviewing);
    window->mdi_area()->tileSubWindows();
    dock->camera_offline(cameras["10.77.0.11"]->get_ip_addr(), true);
    QTest::qWait(1500);
    dock->update_controls();
    const QString path = folder + QStringLiteral("/multicam-dock.png");
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    std::printf("wrote %s\n", qPrintable(path));

    // the dock's menu
    QMenu menu(dock);
    dock->build_context_menu(&menu);
    menu.popup(dock->mapToGlobal(QPoint(20, 20)));
    QTest::qWait(300);
    const QString menu_path = folder + QStringLiteral("/multicam-menu.png");
    EXPECT_TRUE(menu.grab().save(menu_path));
    std::printf("wrote %s\n", qPrintable(menu_path));
    menu.hide();

    // the network configuration dialog for .13 (static), as "Change IP Address..." opens it
    ForceIPDialog dialog(window);
    dialog.enable_mac_edit(true);
    dialog.allow_dhcp(true);
    dialog.set_camera_info(cameras["10.77.0.13"]->get_camera_info());
    dialog.show();
    QTest::qWait(300);
    const QString dialog_path = folder + QStringLiteral("/force-ip.png");
    EXPECT_TRUE(dialog.grab().save(dialog_path));
    std::printf("wrote %s\n", qPrintable(dialog_path));
    dialog.hide();
}

// The main window in the longest languages and in Japanese, with a camera open, its control panel's
// pages, and the media explorer over it: main-window-<lang>.png and explorer-<lang>.png for each
// language named in SELVANE_SHOT_LANGUAGES (for example "de ru ja"); skipped when none is named.
TEST_F(MainWindowShot, Languages)
{
    const QStringList languages = qEnvironmentVariable("SELVANE_SHOT_LANGUAGES").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (languages.isEmpty())
        GTEST_SKIP() << "no languages named (SELVANE_SHOT_LANGUAGES=\"de ru ja\")";
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    start(kCameras, { "10.77.0.11", "10.77.0.12" });
    window->resize(1500, 940);
    CameraMDI* camera = open(QStringLiteral("10.77.0.12"), true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_controlling(QStringLiteral("10.77.0.12")));
    ASSERT_TRUE(wait_for_picture(camera));
    window->change_mdi_child(camera);
    // The status bar's note of the opening ("... connecting...") is in the language it was shown in
    // and goes after its 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusBar()->currentMessage().isEmpty(); }, 5000));
    const QMap<QString, const char*> actions { { QStringLiteral("de"), "action_german" },
        { QStringLiteral("ru"), "action_russian" }, { QStringLiteral("ja"), "action_japanese" },
        { QStringLiteral("ko"), "action_korean" }, { QStringLiteral("fr"), "action_french" },
        { QStringLiteral("es"), "action_spanish" }, { QStringLiteral("zh_CN"), "action_chinese_simplified" },
        { QStringLiteral("zh_TW"), "action_chinese_traditional" } };
    for (const QString& language : languages) {
        ASSERT_TRUE(actions.contains(language)) << language.toStdString();
        window->findChild<QAction*>(QString::fromLatin1(actions.value(language)))->trigger();
        QTest::qWait(1500);  // the strips' next refresh fills them in the new language
        const QString path = folder + QStringLiteral("/main-window-%1.png").arg(language);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        std::printf("wrote %s\n", qPrintable(path));
        // each page of the control panel, opened in turn
        auto* panel = qobject_cast<ControlPanel*>(window->control_panel());
        ASSERT_NE(panel, nullptr);
        for (int page = 0; page < ControlPanel::PAGE_COUNT; ++page) {
            if (!panel->getPanel(page))
                continue;
            panel->openPanel(page);
            QTest::qWait(300);
            const QString page_path = folder + QStringLiteral("/control-panel-%1-%2.png").arg(language).arg(page);
            EXPECT_TRUE(panel->grab().save(page_path)) << page_path.toStdString();
            std::printf("wrote %s\n", qPrintable(page_path));
        }

        auto* explorer = new CamExplore(window);
        explorer->setCamera(camera);
        explorer->show();
        QTest::qWait(2500);  // the listing of the camera's media
        const QString explorer_path = folder + QStringLiteral("/explorer-%1.png").arg(language);
        EXPECT_TRUE(explorer->grab().save(explorer_path)) << explorer_path.toStdString();
        std::printf("wrote %s\n", qPrintable(explorer_path));
        explorer->close();
        delete explorer;
    }
    window->findChild<QAction*>(QStringLiteral("action_english"))->trigger();
}

} // namespace
