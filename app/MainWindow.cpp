/*
 * Builds the application's main window and ties its docks, menus, camera hub and sub-windows
 * together. The constructor loads the form, restores settings, creates the docks and connects the
 * menus; the destructor takes all this down in a fixed order. init_comm creates the hub and
 * announces it with comm_ptr_changed, whose handler passes it to the open camera windows. A
 * connect request goes from connect_to_camera through connect_camera to open_camera_window, and
 * close_mdi_child undoes it. The menu state follows cached camera registers through a table with
 * one column per camera state. is_closing links closeEvent, close_mdi_child and shutdown_process
 * while camera windows finish one after another.
 */
#include "MainWindow.h"

#include "CameraLogs.h"

#include "KxUpdater.h"

#include "StartupSettings.h"
#include "ui_main_wnd.h"

#include "BorrowedDockContent.h"
#include "CameraDock.h"
#include "CameraDockHost.h"
#include "CameraMDI.h"
#include "KX_comm.h"
#include "KxMemoryPool.h"
#include "Logger.h"
#include "PlaybackMDI.h"
#include "PlaybackMetaInfo.h"
#include "ShellPlaybackHost.h"
#include "ShellCameraHost.h"
#include "ControlPanel.h"
#include "ShellPanelHost.h"
#include "ShellDockHost.h"
#include "MultiCamDock.h"
#include "MultiCamDockHost.h"
#include "ShellMultiCamHost.h"
#include "CameraTelemetry.h"
#include "ShellMaintenanceHost.h"
#include "HistoDock.h"
#include "ShellHistoHost.h"
#include "WhiteBalDlg.h"
#include "CurveSettings.h"
#include "ZcpConstants.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSessionManager>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <atomic>

// The form's icons live in the shell's resources; a static library's resources must be pulled in
// by name.
static void init_shell_resources()
{
    // This macro cannot be used inside a namespace, so the helper has to stay at global scope.
    Q_INIT_RESOURCE(selvane);
}

namespace {

// setup_docks reads the dock keys with this group spelled out, as in "MainWindow/cpGeometry"; a
// change here has to be made there too, or stored dock positions are no longer found.
constexpr auto kMainWindowGroup = "MainWindow";
constexpr auto kRecentFileListKey = "recentFileList";
constexpr int kVersionMajor = 3;
constexpr int kVersionMinor = 7;
constexpr int kVersionPatch = 2;
constexpr int kMetadataDockMinWidth = 250;

// The instance; GetInstance's pointer is cleared when the window is destroyed so that no caller
// ever gets a freed window. Made after the logger, so that the logger outlives it: its deleter
// writes log lines when a window still open at process exit is released.
QSharedPointer<MainWindow>& main_window_storage()
{
    KX_LOG::Logger::instance();
    static QSharedPointer<MainWindow> main_window;
    return main_window;
}
// Set once and not reset, so GetInstance can tell "not made yet" from "already destroyed"; the
// stored pointer is empty in both cases.
bool g_main_window_created = false;

// Local mode is process-wide and stays off whatever the command line asked.
bool g_local_mode = false;

}  // namespace

// Returns a reference to the one stored pointer. The first call creates the window; once the
// window has been destroyed the pointer stays empty, so a caller that may run late has to test the
// result.
QSharedPointer<MainWindow>& MainWindow::GetInstance()
{
    QSharedPointer<MainWindow>& instance = main_window_storage();
    if (instance)
        return instance;
    if (!g_main_window_created) {
        // Set before the constructor runs: a nested GetInstance from inside the constructor then
        // gets the empty pointer and the error line instead of starting a second window.
        g_main_window_created = true;
        // The custom deleter stands in for delete. The window is deleted through
        // Qt::WA_DeleteOnClose, so when the destructor resets this pointer the deleter must not
        // delete the object again.
        instance = QSharedPointer<MainWindow>(new MainWindow(nullptr), &MainWindow::do_delete_main_window);
        return instance;
    }
    KX_LOG_ERROR() << "static QSharedPointer<MainWindow>& MainWindow::GetInstance()"
                   << "Someone is trying to get the main_window when it was already allocated and destructed!";
    return instance;
}

// Deleter of the stored shared pointer. It also runs from the reset() inside ~MainWindow, when the
// object is already being destroyed, so it may do no more than log.
void MainWindow::do_delete_main_window(MainWindow* window)
{
    KX_LOG_DEBUG() << "static void MainWindow::do_delete_main_window(MainWindow*)";
    if (window)
        window->close_main_window();
}

void MainWindow::close_main_window()
{
    KX_LOG_DEBUG() << "void MainWindow::close_main_window()" << "FORCE_DESTRUCTOR_CALL:" << "true";
}

// The order of the steps matters. The form comes first because the rest uses ui; the recent-file
// actions and their separator must exist before read_settings fills them; setup_docks needs
// geometry_restored from read_settings.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::main_wnd>())
    , link_host(*this)
{
    // The form loads its icons while setupUi runs, so the resources have to be registered before
    // it.
    init_shell_resources();
    ui->setupUi(this);

    seperator_action = new QAction(this);
    seperator_action->setSeparator(true);

    // The group is exclusive: checking one language unchecks the one before it.
    language_group = new QActionGroup(this);
    language_group->setExclusive(true);
    for (QAction* action : {ui->action_chinese_simplified, ui->action_chinese_traditional, ui->action_english,
                            ui->action_french, ui->action_german, ui->action_japanese, ui->action_korean,
                            ui->action_russian, ui->action_spanish})
        language_group->addAction(action);

    // The zoom modes exclude each other as well; set_zoom_checked lifts that rule for a moment
    // when no mode is to be checked.
    zoom_group = new QActionGroup(this);
    zoom_group->setExclusive(true);
    for (QAction* action : {ui->action_zoom_1_to_1, ui->action_zoom_in, ui->action_zoom_out, ui->action_zoom_to_fit,
                            ui->action_zoom_to_window})
        zoom_group->addAction(action);

    // The loop variable is a reference to the pointer, so each new action lands in the member
    // array. All entries are created here, hidden; update_recent_file_actions later changes just
    // their text, data and visibility.
    for (QAction*& action : recent_file_actions) {
        action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::open_recent_video);
        ui->menu_recent_videos->addAction(action);
    }
    // Added after the file entries and before the clear command, which fixes the menu's layout:
    // files, separator, clear. Both stay hidden while the list is empty.
    recent_separator_action = new QAction(this);
    recent_separator_action->setSeparator(true);
    recent_separator_action->setVisible(false);
    ui->menu_recent_videos->addAction(recent_separator_action);
    ui->action_clear_list->setVisible(false);
    ui->menu_recent_videos->addAction(ui->action_clear_list);

    ui->action_zoom_to_fit->setChecked(true);
    ui->action_open_raw_drive->setEnabled(false);
    ui->action_open_raw_drive->setVisible(true);
    ui->action_open_device->setEnabled(false);
    ui->action_open_device->setVisible(true);

    // There is no hub until init_comm creates one; methods that can run before that test the
    // pointer.
    comm_ptr = nullptr;

    read_settings();
    setup_statusbar();
    setup_docks();
    connect_menus();

    factory_mode = false;
    ui->menu_factory->setEnabled(false);
    ui->menu_factory->menuAction()->setVisible(false);

    reflect_no_camera();
    init_updater();

    setUnifiedTitleAndToolBarOnMac(true);
    // Closing the window deletes it, and so runs the destructor, once closeEvent accepts the
    // event.
    setAttribute(Qt::WA_DeleteOnClose);

    // The hosts are installed as plain pointers to objects this window owns. They must stay alive
    // while installed, so the destructor uninstalls them before the members go.
    KX_COMM::LinkHost::install(&link_host);
    camera_host = std::make_unique<ShellCameraHost>(*this);
    CameraWindowHost::install(camera_host.get());
    playback_host = std::make_unique<ShellPlaybackHost>(*this);
    PlaybackWindowHost::install(playback_host.get());

    setup_styles();
}

// First makes the window unreachable, then deletes docks, updater and hub by hand, and then lets
// go of the form. Left to the base class, the docks would be deleted as child widgets after this
// class's members, their hosts among them, were already gone.
MainWindow::~MainWindow()
{
    // The base classes' destructors move the focus: nothing may reach this window's slots then.
    if (qApp)
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // From here on nobody may reach this window: a late GetInstance gets the empty pointer and the
    // error line instead of a window that is being torn down.
    if (main_window_storage().data() == this)
        main_window_storage().reset();
    // Uninstalls the host just if it is still this window's own; one installed by somebody else
    // stays in place.
    if (KX_COMM::LinkHost::instance() == &link_host)
        KX_COMM::LinkHost::install(nullptr);
    if (CameraWindowHost::instance() == camera_host.get())
        CameraWindowHost::install(nullptr);
    if (PlaybackWindowHost::instance() == playback_host.get())
        PlaybackWindowHost::install(nullptr);
    if (MaintenanceHost::instance() == maintenance_host.get())
        MaintenanceHost::install(nullptr);

    constexpr auto kSignature = "virtual MainWindow::~MainWindow()";
    KX_LOG_DEBUG() << kSignature << "FORCE_DESTRUCTOR_CALL:" << "true";

    // The value is the same on each run, so the key tells that this destructor has run at some
    // time, not when.
    QSettings settings;
    settings.setValue(QStringLiteral("Closing_Test/destructor"), QStringLiteral("main_window_destructor"));

    // The dock pointers are set to null right after the delete, because later steps of the
    // teardown can still reach methods, such as update_histogram, that test them.
    if (p_metadata_dock) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting p_metadata_dock";
        removeDockWidget(p_metadata_dock);
        delete p_metadata_dock;
        p_metadata_dock = nullptr;
    }

    if (p_camera_logs_dock) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting p_camera_logs_dock";
        removeDockWidget(p_camera_logs_dock);
        delete p_camera_logs_dock;
        p_camera_logs_dock = nullptr;
    }

    if (p_control_panel) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting p_control_panel";
        removeDockWidget(p_control_panel);
        delete p_control_panel;
        p_control_panel = nullptr;
    }
    // The host goes after its panel, in reverse of setup_docks, so the panel still finds it
    // installed while it is being destroyed. The other docks below follow the same order.
    if (PanelHost::instance() == panel_host.get())
        PanelHost::install(nullptr);

    if (histo_dock) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting histo_dock";
        removeDockWidget(histo_dock);
        delete histo_dock;
        histo_dock = nullptr;
    }
    // The two dialog factories were registered in setup_docks next to this host and are cleared
    // together with it, so no dialog can be made through them after the window has gone.
    if (HistoDockHost::instance() == histo_host.get()) {
        HistoDockHost::install(nullptr);
        DISPLAY_DIALOGS::set_white_balance_dialog_factory({});
        DISPLAY_DIALOGS::set_curve_dialog_factory({});
    }

    if (p_multicam_dock) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting p_multicam_dock";
        removeDockWidget(p_multicam_dock);
        delete p_multicam_dock;
        p_multicam_dock = nullptr;
    }
    if (MultiCamDockHost::instance() == multicam_host.get())
        MultiCamDockHost::install(nullptr);

    if (p_camera_dock) {
        KX_LOG_DEBUG() << kSignature << "Removing and deleting p_camera_dock";
        removeDockWidget(p_camera_dock);
        delete p_camera_dock;
        p_camera_dock = nullptr;
    }
    if (CameraDockHost::instance() == dock_host.get())
        CameraDockHost::install(nullptr);

    if (updater) {
        KX_LOG_DEBUG() << kSignature << "Releasing KxUpdater updater.";
        // The member is emptied before the delete, so code that runs during the updater's
        // destruction sees no updater instead of a half-destroyed one.
        KxUpdater* released = std::exchange(updater, nullptr);
        KX_LOG_DEBUG() << kSignature << "Deleting KxUpdater updater's up_ptr.";
        delete released;
    }

    // Camera windows still open (the window is torn down without closing them) let go of the hub
    // before it goes.
    for (CameraMDI* camera : findChildren<CameraMDI*>())
        camera->follow_hub(nullptr);
    KX_LOG_DEBUG() << kSignature << "Removing and deleting comm_ptr";
    // The pointer may be null if no hub was ever created; delete then does nothing.
    delete comm_ptr;
    comm_ptr = nullptr;

    KX_LOG_DEBUG() << kSignature << "Removing and deleting ui";
    // Frees the struct of pointers, not the widgets, which are children of the window and go with
    // the base class. From here on the "if (!ui)" tests in methods such as get_active_camera take
    // effect.
    ui.reset();

    KX_LOG_DEBUG() << kSignature << "Removing and deleting seperator_action";
    // The action is also a child of this window, so the base destructor deletes it if the event
    // loop does not get to it first.
    seperator_action->deleteLater();
    seperator_action = nullptr;

    settings.sync();
    KX_LOG_DEBUG() << kSignature << "Done";
}

// Gives "Version: 3.7.2 (64-bit)" with the constants above; the part in brackets is fixed text and
// is not detected at run time.
QString MainWindow::version_text() const
{
    return QStringLiteral("Version: %1.%2.%3 (%4)")
        .arg(kVersionMajor)
        .arg(kVersionMinor)
        .arg(kVersionPatch)
        .arg(QStringLiteral("64-bit"));
}

// The checked state of the full-screen action decides how the window appears; read_settings set it
// from the restored geometry, so a window closed in full screen comes back that way.
void MainWindow::show_main_window()
{
    if (ui->action_full_screen->isChecked()) {
        showFullScreen();
        ui->action_full_screen->setChecked(true);
    } else {
        show();
    }
}

// ---------------------------------------------------------------------------------------------
// Settings and docks

void MainWindow::read_settings()
{
    // A default QSettings finds its store by the organization and application names, which have to
    // be set on the application before this window is made.
    QSettings settings;
    settings.beginGroup(QLatin1String(kMainWindowGroup));
    const QByteArray geometry = settings.value(QStringLiteral("winGeometry")).toByteArray();
    // True just when a geometry was stored and Qt accepted it. Otherwise the window is fitted to
    // its contents, here and again at the end of setup_docks.
    geometry_restored = !geometry.isEmpty() && restoreGeometry(geometry);
    restoreState(settings.value(QStringLiteral("winState")).toByteArray(), 0);
    // A stored language that is no number is English.
    bool language_ok = false;
    // toInt gives 0 for text such as "abc", so the flag and not the number tells whether the
    // stored value counts. A missing key gives 2 directly.
    const int stored_language = settings.value(QStringLiteral("language"), 2).toInt(&language_ok);
    const bool multicam = settings.value(QStringLiteral("multicam_support"), false).toBool();
    settings.endGroup();

    set_language(language_ok ? stored_language : 2);

    // setup_docks has not run yet, so this call comes before there is a multicam dock and relies
    // on the null test in set_multicam_support.
    set_multicam_support(multicam);
    update_recent_file_actions();
    ui->action_full_screen->setChecked(isFullScreen());
    if (!geometry_restored)
        adjustSize();
    update();
}

// Runs on the save_settings signal, on the first closeEvent and on a session end. Keys of a dock
// that does not exist are not written, so their stored values stay as they were.
void MainWindow::write_settings()
{
    KX_LOG_DEBUG() << "void MainWindow::write_settings()";
    QSettings settings;
    settings.beginGroup(QLatin1String(kMainWindowGroup));
    settings.setValue(QStringLiteral("winGeometry"), saveGeometry());
    // The number is a version tag: restoreState in read_settings passes the same 0 and would
    // refuse a state saved under another one. Raise both together when old layouts should be
    // dropped.
    settings.setValue(QStringLiteral("winState"), saveState(0));
    settings.setValue(QStringLiteral("language"), language);
    settings.setValue(QStringLiteral("multicam_support"), multicam_support);
    if (p_control_panel) {
        settings.setValue(QStringLiteral("cpGeometry"), p_control_panel->saveGeometry());
        // isVisible is false for each dock once the main window is hidden, so this has to run
        // while the window is still shown; closeEvent calls it before it accepts the event.
        settings.setValue(QStringLiteral("cpOpen"), p_control_panel->isVisible());
    }
    if (p_camera_logs_dock) {
        settings.setValue(QStringLiteral("logGeometry"), p_camera_logs_dock->saveGeometry());
        // The area is stored as its enum number. setup_docks casts it back and takes 0 as "nothing
        // stored".
        settings.setValue(QStringLiteral("logArea"), static_cast<int>(dockWidgetArea(p_camera_logs_dock)));
    }
    if (p_multicam_dock) {
        settings.setValue(QStringLiteral("multiCamGeometry"), p_multicam_dock->saveGeometry());
        settings.setValue(QStringLiteral("multiCamArea"), static_cast<int>(dockWidgetArea(p_multicam_dock)));
    }
    if (p_telemetry_dock) {
        settings.setValue(QStringLiteral("telemetryGeometry"), p_telemetry_dock->saveGeometry());
        settings.setValue(QStringLiteral("telemetryArea"), static_cast<int>(dockWidgetArea(p_telemetry_dock)));
    }
    if (histo_dock) {
        settings.setValue(QStringLiteral("histoGeometry"), histo_dock->saveGeometry());
        settings.setValue(QStringLiteral("histoArea"), static_cast<int>(dockWidgetArea(histo_dock)));
    }
    settings.endGroup();
    keep_settings_private(settings);
}

// Creates the docks one by one. Where a dock has a host, the host is made and installed first, so
// that the dock finds it from its constructor on.
void MainWindow::setup_docks()
{
    // The four corners go to the side areas, so left and right docks use the full height and top
    // and bottom docks fit between them.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    dock_host = std::make_unique<ShellDockHost>(*this);
    CameraDockHost::install(dock_host.get());
    p_camera_dock = new CameraDock(this);
    addDockWidget(Qt::TopDockWidgetArea, p_camera_dock);
    p_camera_dock->show();

    panel_host = std::make_unique<ShellPanelHost>(*this);
    PanelHost::install(panel_host.get());
    p_control_panel = new ControlPanel(this);
    p_control_panel->setObjectName(QStringLiteral("control_panel"));
    addDockWidget(Qt::LeftDockWidgetArea, p_control_panel);
    // The panel hears of each change of the active sub-window; close_mdi_child sends null here, so
    // the receiver has to cope with having no window.
    connect(this, &MainWindow::active_child_changed, p_control_panel, &ControlPanel::newActiveCamera);
    {
        QSettings settings;
        p_control_panel->restoreGeometry(
            settings.value(QStringLiteral("MainWindow/cpGeometry")).toByteArray());
        // With no stored value the panel is shown, so it is visible on a first run.
        p_control_panel->setVisible(settings.value(QStringLiteral("MainWindow/cpOpen"), true).toBool());
    }

    multicam_host = std::make_unique<ShellMultiCamHost>(*this);
    MultiCamDockHost::install(multicam_host.get());
    p_multicam_dock = new MultiCamDock(this);
    {
        QSettings settings;
        // 0 is both the default for a missing key and Qt's "no area", and neither can take a dock.
        // A first run therefore gives 0 and the right side, while a stored 1 gives the left side.
        const int area = settings.value(QStringLiteral("MainWindow/multiCamArea"), 0).toInt();
        addDockWidget(area == 0 ? Qt::RightDockWidgetArea : static_cast<Qt::DockWidgetArea>(area), p_multicam_dock);
        p_multicam_dock->restoreGeometry(settings.value(QStringLiteral("MainWindow/multiCamGeometry")).toByteArray());
    }
    // Hidden whatever its state was at the last exit; just its area and geometry are restored.
    p_multicam_dock->hide();
    connect(ui->menu_multicam, &QMenu::aboutToShow, this, &MainWindow::multicam_menu_showing);
    // Connected here and not in connect_menus because the receiver is the camera dock created
    // above.
    connect(ui->action_multicam, &QAction::triggered, p_camera_dock, &CameraDock::do_multicam);
    connect(ui->action_network, &QAction::triggered, this, &MainWindow::network_config);

    histo_host = std::make_unique<ShellHistoHost>(*this);
    HistoDockHost::install(histo_host.get());
    histo_dock = new HistoDock(this, true);
    {
        QSettings settings;
        const int area = settings.value(QStringLiteral("MainWindow/histoArea"), 0).toInt();
        // The rule is the same as for the multicam dock, with the bottom area as the fallback.
        addDockWidget(area == 0 ? Qt::BottomDockWidgetArea : static_cast<Qt::DockWidgetArea>(area), histo_dock);
        histo_dock->restoreGeometry(settings.value(QStringLiteral("MainWindow/histoGeometry")).toByteArray());
    }
    histo_dock->hide();

    p_camera_logs_dock = new CameraLogs(this);
    {
        QSettings settings;
        const int area = settings.value(QStringLiteral("MainWindow/logArea"), 0).toInt();
        addDockWidget(area == 0 ? Qt::BottomDockWidgetArea : static_cast<Qt::DockWidgetArea>(area), p_camera_logs_dock);
        p_camera_logs_dock->restoreGeometry(settings.value(QStringLiteral("MainWindow/logGeometry")).toByteArray());
    }
    p_camera_logs_dock->hide();
    // The display page's custom white balance measures through the same host.
    DISPLAY_DIALOGS::set_white_balance_dialog_factory(
        [](QWidget* parent) -> std::unique_ptr<DisplayWhiteBalanceDialog> { return std::make_unique<WhiteBalDlg>(parent); });
    // ... and its curves open the LUT curve dialog.
    CurveSettings::install_factory();

    p_metadata_dock = new QDockWidget(tr("Metadata Display"), this);
    // saveState and restoreState identify a dock by its object name, so renaming it loses its
    // stored place.
    p_metadata_dock->setObjectName(QStringLiteral("MetadataDock"));
    p_metadata_dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, p_metadata_dock);
    // Stays hidden until set_metadata_info is given something to show.
    p_metadata_dock->hide();
    p_metadata_dock->setMinimumWidth(kMetadataDockMinWidth);

    setup_maintenance();
    setup_calibration();

    // Fitting the window to its contents would undo a restored size.
    if (!geometry_restored)
        adjustSize();
    update();
}

// Null hides the dock and leaves its content in place; anything else is put into the dock. A call
// without a dock, as after the destructor has deleted it, is logged and dropped.
void MainWindow::set_metadata_info(PlaybackMetaInfo* info)
{
    if (!p_metadata_dock) {
        KX_LOG_ERROR() << "void MainWindow::set_metadata_info(PlaybackMetaInfo*)" << "No metadata dock!";
        return;
    }
    if (!info) {
        p_metadata_dock->hide();
        return;
    }
    METADATA::showBorrowedInDock(p_metadata_dock, info);
}

void MainWindow::setup_statusbar()
{
    // A permanent widget sits at the right of the status bar and is not covered by the temporary
    // messages of show_status_message. changeEvent and set_status_text use the same source text,
    // leading space included, so that one translation serves all three.
    status_label = new QLabel(tr(" Ready"), this);
    status_label->setFrameShape(QFrame::Panel);
    status_label->setFrameShadow(QFrame::Sunken);
    status_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->main_statusbar->addPermanentWidget(status_label, 0);
}

// Needs the form and is called after setup_docks. Connections that involve docks are made there,
// next to the dock concerned.
void MainWindow::connect_menus()
{
    connect(ui->menu_camera, &QMenu::aboutToShow, this, &MainWindow::camera_menu_showing);

    // Lists the actions whose target takes no parameter; the checked flag of triggered is dropped
    // on the way. A target with a parameter does not fit the table's type and has to be connected
    // on its own below.
    const std::pair<QAction*, void (MainWindow::*)()> commands[] = {
        {ui->action_open_device, &MainWindow::camera_open_device},
        {ui->action_load_capture, &MainWindow::camera_load},
        {ui->action_save, &MainWindow::camera_save},
        {ui->action_summary, &MainWindow::view_summary},
        {ui->action_review_controls, &MainWindow::view_review_controls},
        {ui->action_pfmd, &MainWindow::view_pfmd},
        {ui->action_event_markers, &MainWindow::setup_event_markers},
        {ui->action_local_frametime, &MainWindow::view_local_frametime},
        {ui->action_aiming_cursor, &MainWindow::view_aiming_cursor},
        {ui->action_info_cursor, &MainWindow::view_info_cursor},
        {ui->action_rotate_left, &MainWindow::rotate_left},
        {ui->action_rotate_right, &MainWindow::rotate_right},
        {ui->action_zoom_to_window, &MainWindow::zoom_to_window},
        {ui->action_zoom_to_fit, &MainWindow::zoom_to_fit},
        {ui->action_zoom_1_to_1, &MainWindow::zoom_1_to_1},
        {ui->action_zoom_in, &MainWindow::zoom_in},
        {ui->action_zoom_out, &MainWindow::zoom_out},
        {ui->action_arm, &MainWindow::camera_arm},
        {ui->action_trigger, &MainWindow::camera_trigger},
        {ui->action_live_mode, &MainWindow::camera_live},
        {ui->action_review_mode, &MainWindow::camera_review},
        {ui->action_autosave_setup, &MainWindow::camera_autosave_setup},
        {ui->action_black_level_calibration, &MainWindow::config_black_level},
        {ui->action_cam_preferences, &MainWindow::camera_preferences},
        {ui->action_release, &MainWindow::release_buffer},
        {ui->action_release_all, &MainWindow::release_all_buffers},
        {ui->action_truncate, &MainWindow::truncate_recording},
        {ui->action_snapshot, &MainWindow::camera_snapshot},
        {ui->action_reboot, &MainWindow::camera_reboot},
        {ui->action_power_down, &MainWindow::camera_power_down},
        {ui->action_update, &MainWindow::camera_update},
        {ui->action_samba, &MainWindow::camera_samba},
        {ui->action_load_config, &MainWindow::config_load},
        {ui->action_save_config, &MainWindow::config_save},
        {ui->action_factory_reset, &MainWindow::config_factory_reset},
        {ui->action_wifi, &MainWindow::config_wifi},
        {ui->action_time_date, &MainWindow::config_time_date},
    };
    for (const auto& [action, signal] : commands)
        connect(action, &QAction::triggered, this, signal);
    connect(ui->action_autosave_enable, &QAction::triggered, this, &MainWindow::camera_autosave_enable);

    // Exit takes the same way as the window's close button, so closeEvent can hold it back while
    // camera windows finish.
    connect(ui->action_exit, &QAction::triggered, this, &QWidget::close);
    connect(ui->action_clear_list, &QAction::triggered, this, &MainWindow::clear_recent_videos);
    connect(ui->action_open, &QAction::triggered, this, &MainWindow::file_open);
    connect(ui->action_open_raw_drive, &QAction::triggered, this, &MainWindow::open_raw_drive);
    connect(ui->menu_file, &QMenu::aboutToShow, this, &MainWindow::file_menu_showing);

    QMdiArea* area = ui->mdi_area;
    connect(ui->action_close, &QAction::triggered, area, &QMdiArea::closeActiveSubWindow);
    connect(ui->action_close_all_windows, &QAction::triggered, area, &QMdiArea::closeAllSubWindows);
    connect(ui->action_tile, &QAction::triggered, area, &QMdiArea::tileSubWindows);
    connect(ui->action_cascade, &QAction::triggered, area, &QMdiArea::cascadeSubWindows);
    connect(ui->action_next_window, &QAction::triggered, area, &QMdiArea::activateNextSubWindow);
    connect(ui->action_prev_window, &QAction::triggered, area, &QMdiArea::activatePreviousSubWindow);

    // The session manager asks the application to save its data at logoff through this signal;
    // commitData answers it.
    if (auto* gui_app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui_app, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    // A direct connection: the handler has finished by the time the emit in init_comm returns.
    connect(this, &MainWindow::comm_ptr_changed, this, &MainWindow::handle_comm_ptr_changed);
    // Queued, so the code that emits the signal returns before a window is opened. The row is
    // looked up later, from the event loop, and connect_camera handles the case that it no longer
    // exists.
    connect(this, &MainWindow::connect_to_camera, this, &MainWindow::connect_camera, Qt::QueuedConnection);
    connect(this, &MainWindow::save_settings, this, &MainWindow::write_settings);
    connect_window_commands();
    connect_shell_menus();
}

// ---------------------------------------------------------------------------------------------
// Closing

bool MainWindow::has_camera_window() const
{
    // Goes by the type of the widget inside each sub-window, so playback windows do not count.
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList();
    return std::any_of(windows.cbegin(), windows.cend(),
        [](const QMdiSubWindow* window) { return qobject_cast<const CameraMDI*>(window->widget()) != nullptr; });
}

// Can be asked during teardown, when ui has already been released; the answer is then false.
bool MainWindow::has_active_camera_window() const
{
    if (!ui)
        return false;
    return get_active_camera() != nullptr;
}

// The IP address identifies a camera's window. open_camera_window relies on this to keep one
// window per address. Returns null when there is none or the form is already released.
QMdiSubWindow* MainWindow::find_camera_window(uint32_t ip_addr) const
{
    if (!ui)
        return nullptr;
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList();
    for (QMdiSubWindow* window : windows) {
        const auto* camera = qobject_cast<const CameraMDI*>(window->widget());
        if (camera && camera->get_ip_addr() == ip_addr)
            return window;
    }
    return nullptr;
}

// Null means that no sub-window is active, that the active one holds something other than a
// camera, or that the form has been released; callers treat these cases alike.
CameraMDI* MainWindow::get_active_camera() const
{
    if (!ui)
        return nullptr;
    const QMdiSubWindow* active = ui->mdi_area->activeSubWindow();
    return active ? qobject_cast<CameraMDI*>(active->widget()) : nullptr;
}

// Closing can take two passes. If a camera window is open, the first pass saves the settings, asks
// all sub-windows to close and refuses the event. Each camera that finishes in close_mdi_child
// schedules shutdown_process, which calls close() again once the area is empty, and that second
// pass is accepted at once. Without camera windows one pass is enough.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (is_closing) {
        event->accept();
        return;
    }
    // Must be set before the sub-windows are asked to close: close_mdi_child reads it to decide
    // whether to schedule shutdown_process, and without it the refused close would not be taken up
    // again.
    is_closing = true;
    emit closing();
    write_settings();

    QMdiArea* area = ui->mdi_area;
    if (area->subWindowList().isEmpty()) {
        event->accept();
    } else if (has_camera_window()) {
        // Camera windows close in steps of their own; each one that finishes schedules
        // shutdown_process, which closes this window once they are all gone.
        area->closeAllSubWindows();
        event->ignore();
    } else {
        // With no camera among them, the sub-windows need no steps of their own, so the main
        // window does not wait.
        area->closeAllSubWindows();
        event->accept();
    }
}

void MainWindow::shutdown_process()
{
    // Any sub-window left (active or not, the application may not have the focus) is still
    // shutting down; closing now would tear it down mid-way. A camera window that is going
    // offline already closes through close_mdi_child, which comes back here 50 ms later.
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList();
    // is_closing is set by now, so closeEvent accepts this call without saving the settings again.
    if (windows.isEmpty()) {
        close();
        return;
    }
    // Asks again each window that has not begun to close: those without a camera, and cameras not
    // yet shutting down. Those already on their way are left alone.
    for (QMdiSubWindow* window : windows) {
        const auto* camera = qobject_cast<const CameraMDI*>(window->widget());
        if (!camera || !camera->is_shutting_down())
            window->close();
    }
}

// A session end has no event to refuse, so the settings are saved at once and the sub-windows are
// asked to close. A closeEvent that follows finds is_closing set and is accepted without a second
// save.
void MainWindow::commitData(QSessionManager& manager)
{
    Q_UNUSED(manager);
    emit closing();
    is_closing = true;
    write_settings();
    if (!ui->mdi_area->subWindowList().isEmpty())
        ui->mdi_area->closeAllSubWindows();
}

// retranslateUi renews the texts that come from the form; texts set in code have to be renewed
// here one by one. The test of ui covers events that arrive while there is no form.
void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->retranslateUi(this);
        // Just the ready text is renewed. A text given to set_status_text came from its caller and
        // stays as it is.
        if (status_label && status_ready)
            status_label->setText(tr(" Ready"));
        // (the Window menu's entry takes its text from the dock's title)
        if (p_metadata_dock)
            p_metadata_dock->setWindowTitle(tr("Metadata Display"));
        if (update_now_button)
            update_now_button->setText(tr("Update Now!"));
    }
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Image pool and hub

void MainWindow::init_image_pool(int count, int backoff)
{
    // Negative counts become 0 before the cast; without std::max, -1 would turn into 4294967295
    // blocks.
    if (!KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(static_cast<uint32_t>(std::max(count, 0)), kImagePoolBlockSize,
                                                     static_cast<uint32_t>(std::max(backoff, 0))))
        KX_LOG_ERROR() << "void MainWindow::init_image_pool(int, int)" << "Unable to create the image pool!";
}

// Replaces the hub: closes and deletes the old one, makes sure the image pool exists, creates the
// new one and announces it. It can be called again at any time to start over with other buffer
// counts.
void MainWindow::init_comm(int network_bufs, int backoff_bufs, bool save_stats_on)
{
    if (comm_ptr) {
        comm_ptr->close_sockets(nullptr);
        delete comm_ptr;
        comm_ptr = nullptr;
    }

    // The pool is separate from the hub and is kept when the hub is replaced. If it has to be made
    // here, its sizes come from the startup settings and not from this call's arguments.
    if (!KX_MEMPOOL::KxMemoryPool::PoolExists()) {
        const StartupSettings& startup = StartupSettings::get();
        init_image_pool(startup.network_bufs, startup.backoff_bufs);
    }

    comm_ptr = new KX_comm(network_bufs, backoff_bufs);
    // This window is the sender of these two signals, so the disconnect in
    // handle_comm_ptr_changed, which drops the hub's own signals, leaves them connected.
    connect(this, &MainWindow::save_settings, comm_ptr, &KX_comm::write_settings);
    connect(this, &MainWindow::load_settings, comm_ptr, &KX_comm::read_settings);
    save_stats = save_stats_on;
    // Emitted last, so that receivers find both comm_ptr and save_stats already up to date.
    emit comm_ptr_changed();
}

void MainWindow::reset_comm()
{
    KX_LOG_TRACE() << "void MainWindow::reset_comm()";
    const StartupSettings& startup = StartupSettings::get();
    init_comm(startup.network_bufs, startup.backoff_bufs, startup.save_stats);
}

// May run more than once for the same hub. Dropping the hub's old connections first keeps an error
// from being handled twice.
void MainWindow::handle_comm_ptr_changed()
{
    if (!comm_ptr)
        return;
    // Only the announcement makes a hub known; nothing of an earlier one may reach anybody.
    disconnect(comm_ptr, nullptr, nullptr, nullptr);
    connect(comm_ptr, &KX_comm::streaming_error, this, &MainWindow::handle_kx_comm_error);
    connect(comm_ptr, &KX_comm::zcp_socket_interface_adapter_not_found, this,
        &MainWindow::handle_zcp_socket_interface_adapter_not_found);
    // Every camera window (and its sensor model) follows the new hub.
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList();
    for (QMdiSubWindow* window : windows)
        if (auto* camera = qobject_cast<CameraMDI*>(window->widget()))
            camera->follow_hub(comm_ptr);
}

void MainWindow::handle_zcp_socket_interface_adapter_not_found()
{
    // The camera list's interface is gone: say so and let the list move on to another one.
    QTimer::singleShot(0, this, [this] {
        // This runs from the event loop, after the signal that caused it, so the dock may have
        // gone in the meantime.
        if (!p_camera_dock)
            return;
        auto* box = new QMessageBox(this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::Warning);
        box->setText(tr("Interface adapter was not found"));
        // The interface name is read here, before remove_current_interface below takes the
        // interface off the list.
        box->setInformativeText(tr("Please ensure this device is properly connected to the network interface:\n\n")
            + p_camera_dock->get_interface_name());
        // open() does not block, so the list moves on while the message is still on the screen.
        // The box deletes itself when it is closed.
        box->open();
        p_camera_dock->remove_current_interface();
    });
}

QMdiSubWindow* MainWindow::create_camera_window()
{
    // Created without a parent; addSubWindow takes the widget over and wraps it in the frame that
    // is returned.
    auto* camera = new CameraMDI(nullptr);
    camera->follow_hub(comm_ptr);
    QMdiSubWindow* window = ui->mdi_area->addSubWindow(camera);
    // The frame deletes itself on close, together with the widget in it. close_mdi_child takes the
    // camera widget out first because that one has to live a little longer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The window is never narrower than its strip needs: the camera's name and a language switch
    // come after it is shown, and a sub-window left at its first size would squeeze them.
    if (QLayout* layout = window->layout())
        layout->setSizeConstraint(QLayout::SetMinimumSize);
    return window;
}

// ---------------------------------------------------------------------------------------------
// Camera windows

void MainWindow::connect_camera(int row_index)
{
    // Null when there is no camera dock or the row no longer exists, which can happen because the
    // request arrives through a queued connection.
    KX_COMM::KX_CAMERA_INFO* info = p_camera_dock ? p_camera_dock->get_info_by_row(row_index) : nullptr;
    if (!info) {
        KX_LOG_ERROR() << QStringLiteral("%1: CameraDock::get_info_by_row( %2 ) returned nullptr!")
                              .arg(QLatin1StringView("void MainWindow::connect_camera(int)"))
                              .arg(row_index);
        return;
    }
    open_camera_window(info);
}

void MainWindow::open_camera_window(KX_COMM::KX_CAMERA_INFO* info)
{
    // A camera that already has a window is brought to the front; no second window is opened for
    // the same address.
    if (QMdiSubWindow* existing = find_camera_window(info->ip_addr)) {
        change_mdi_child(existing->widget());
        return;
    }
    // Asked before the new window exists: once shown, that one is the active window and the former
    // camera could not be found this way.
    if (CameraMDI* active = get_active_camera())
        active->disconnect_actions();
    QMdiSubWindow* window = create_camera_window();
    if (!window) {
        KX_LOG_ERROR() << "void MainWindow::connect_camera(int)" << "Unable to create an MDI child!";
        return;
    }
    if (auto* camera = qobject_cast<CameraMDI*>(window->widget())) {
        // The camera gets its frame and its info before it is shown and announced, so receivers of
        // active_child_changed meet a window that is already set up.
        camera->connect_subwindow(window);
        camera->set_camera_info(info);
        show_status_message(tr("%1 connecting...").arg(camera->get_window_title()), 2000);
        window->show();
        emit active_child_changed(window);
    }
    // Arranges all sub-windows again, through the same connection as the menu command.
    ui->action_tile->trigger();
}

// Makes the window around the given widget the active one. The others let go first and the chosen
// one is activated after the loop, so two windows do not hold the menu actions at once. A null or
// unknown child leaves them all inactive and announces nothing.
void MainWindow::change_mdi_child(QWidget* child)
{
    QMdiSubWindow* chosen = nullptr;
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows) {
        // The test of child keeps a null argument from matching a sub-window that has no widget.
        if (window->widget() == child && child) {
            chosen = window;
            continue;
        }
        if (auto* camera = qobject_cast<CameraMDI*>(window->widget()))
            camera->disconnect_actions();
        else if (auto* playback = qobject_cast<PlaybackMDI*>(window->widget()))
            playback->setInactive();
        else
            KX_LOG_WARN() << "void MainWindow::change_mdi_child(QWidget*)"
                          << "MDI child is not a camera or playback object!";
    }
    if (!chosen)
        return;
    ui->mdi_area->setActiveSubWindow(chosen);
    emit active_child_changed(chosen);
}

// Takes a camera window out for good: releases the camera through the hub, removes the widget from
// the MDI area, tells the docks, and then deletes the widget. While the application is closing it
// also schedules the next shutdown_process.
void MainWindow::close_mdi_child(CameraMDI* child)
{
    // Shared by all calls: 0 is free, 1 is taken. Signals emitted below can lead back here, and
    // such a nested call returns at once. Each way out after the guard has been taken must set it
    // back to 0, or no camera window could be closed any more.
    static std::atomic<int> close_guard { 0 };
    constexpr auto kSignature = "void MainWindow::close_mdi_child(CameraMDI*)";
    KX_LOG_DEBUG() << kSignature << (child ? child->get_ip_string() : QString());
    if (!child) {
        KX_LOG_DEBUG() << kSignature << "NULL child_ptr.";
        return;
    }
    // finish_shutdown can ask twice (a late lock release): a window is closed once.
    if (child->property("selvane_mdi_closed").toBool())
        return;
    // A failed exchange writes the current value into this variable, so it has to be a fresh local
    // with 0 on each call.
    int free_guard = 0;
    if (!close_guard.compare_exchange_strong(free_guard, 1)) {
        KX_LOG_DEBUG() << kSignature << "Already here...bailing...";
        return;
    }
    // Read once at the start, because the address is still needed after the hub has dropped the
    // camera.
    const uint32_t ip = child->get_ip_addr();
    // (the window's closing detaches the log dock itself; whether it showed this camera is asked first)
    const bool logs_shown
        = p_camera_logs_dock && p_camera_logs_dock->isVisible() && p_camera_logs_dock->isAttachedCamera(child);
    // A window with the broadcast key belongs to no particular camera, so there is nothing to
    // release here and no entry to mark offline further down.
    if (ip != KX_comm::BROADCAST_KEY) {
        emit child->closing();
        // The closed property is not set yet at this point, so a later call can try again.
        if (!comm_ptr) {
            KX_LOG_ERROR() << kSignature << "No comms pointer!";
            close_guard.store(0);
            return;
        }
        // A camera that has not been released yet stops streaming and gives up control now,
        // from its own control socket (which disconnect_cam deletes); one already offline was
        // released by its going offline, or is gone.
        KX_COMM::KX_CAMERA_INFO* info = child->get_camera_info();
        if (info && !info->offline) {
            child->end_served_autosave();
            // The order counts: the stream is stopped while this application still holds control,
            // and giving up control is the last write. The camera is marked offline after both.
            comm_ptr->start_write_reg(ip, 0x0D00, 0);
            comm_ptr->start_write_reg(ip, KX_COMM::ZCP::GIGE_REG_CCP, KX_COMM::ZCP::LOCK_RELEASE);
            comm_ptr->set_offline(ip, true);
        }
        comm_ptr->disconnect_cam(ip);
    }
    // From now on a second request for the same widget ends at the property test above.
    child->setProperty("selvane_mdi_closed", true);
    enable_zoom_actions(false);
    // The cast gives null if the widget is no longer inside a sub-window; there is then no frame
    // to remove.
    auto* window = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (window && window->mdiArea() == ui->mdi_area) {
        // Sent before the widget is taken out, so receivers such as the control panel let go of it
        // while it is still in place.
        emit active_child_changed(nullptr);
        // Given the inner widget, removeSubWindow takes it out and leaves the empty frame in the
        // area. Closing the frame afterwards deletes the frame alone, and the camera widget lives
        // on until deleteLater.
        ui->mdi_area->removeSubWindow(child);
        ui->mdi_area->setActiveSubWindow(nullptr);
        window->close();
    }
    if (p_camera_dock && ip != KX_comm::BROADCAST_KEY)
        p_camera_dock->mark_camera_offline(ip);
    if (p_multicam_dock)
        p_multicam_dock->remove_camera(child);
    if (p_camera_logs_dock) {
        p_camera_logs_dock->removeCameraLog(child);
        if (logs_shown)
            p_camera_logs_dock->hide();
    }
    // The docks have dropped the camera above, so nothing there reads its info after this.
    child->set_camera_info(nullptr);
    // Deferred, because the call may have come from one of the child's own methods, which still
    // has to return.
    child->deleteLater();
    // Comes after the removal, so the closing camera cannot be picked as the active one.
    reflect_camera_state();
    // The delay gives the event loop time to delete the closed frame and the widget before the
    // remaining sub-windows are counted.
    if (is_closing)
        QTimer::singleShot(50, this, &MainWindow::shutdown_process);
    close_guard.store(0);
}

QString MainWindow::camera_state_to_string(uint32_t state)
{
    return CameraMDI::state_name(state);
}

QList<QAction*> MainWindow::get_camera_menu_actions() const
{
    if (!ui || !ui->menu_camera)
        return {};
    return ui->menu_camera->actions();
}

void MainWindow::stop_camera_scan()
{
    if (p_camera_dock)
        p_camera_dock->set_scanning(false);
}

void MainWindow::start_camera_scan()
{
    if (p_camera_dock)
        p_camera_dock->set_scanning(true);
}

// No histogram dock belongs to the window yet: with none there is nothing to pause, resume or
// refresh.
void MainWindow::pause_histogram()
{
    if (histo_dock)
        histo_dock->pause();
}

void MainWindow::resume_histogram()
{
    // A dock that is hidden stays paused; pausing, in contrast, is passed on whatever the
    // visibility.
    if (histo_dock && histo_dock->isVisible())
        histo_dock->resume();
}

void MainWindow::update_histogram()
{
    if (histo_dock)
        histo_dock->frame_changed();
}

namespace {

// The action table of the camera states. Columns: no camera, idle and other states, live, armed,
// triggered, review, autosave. '1' enabled, '0' disabled, '-' not touched, 'n' a rule of its own
// (MainWindow::reflect_state_column).
enum Column { NoCamera, Idle, Live, Armed, Triggered, Review, Autosave };

// One rule string for a group of actions. The string is indexed by Column and must have exactly
// seven characters, one for each state; the names are the object names from the form.
struct ActionRow {
    const char* columns;
    std::initializer_list<const char*> actions;
};

// Read a row by position: "0110011" for action_reboot means enabled when idle, live, in review and
// in autosave, and disabled with no camera, armed or triggered. An 'n' in the live column without
// a branch of its own is settled after the loop.
const ActionRow action_table[] = {
    { "1111111", { "action_open", "action_info_cursor" } },
    { "0111111", { "action_aiming_cursor" } },
    { "00-----", { "action_arm", "action_live_mode", "action_review_mode", "action_trigger" } },
    { "00n000n", { "action_autosave_enable", "action_autosave_setup" } },
    { "00n0000", { "action_wifi" } },
    { "0010000", { "action_black_level_calibration", "action_factory_black_level_calibration", "action_factory_reset",
                     "action_cam_preferences", "action_load_config", "action_network", "action_time_date",
                     "action_samba", "action_snapshot" } },
    { "0011110", { "action_histogram", "action_raw_histogram" } },
    { "0111111", { "action_open_console" } },
    { "0110000", { "action_open_device" } },
    { "0110011", { "action_power_down", "action_reboot" } },
    { "0111011", { "action_summary" } },
    { "0010010", { "action_system_information", "action_save_config" } },
    { "n000010", { "action_event_markers", "action_save" } },
    { "0000010", { "action_local_frametime", "action_pfmd", "action_review_controls", "action_release" } },
    { "00000n0", { "action_release_all", "action_truncate" } },
    { "00n00n0", { "action_load_capture" } },
    { "00-00-0", { "action_system_logs", "action_user_docs", "action_download_user_docs" } },
    { "0------", { "action_update" } },
};

}  // namespace

void MainWindow::reflect_no_camera()
{
    // Null is allowed in this column, because its 'n' rule does not look at the camera.
    reflect_state_column(NoCamera, nullptr);
}

// Applies one column of the table to the menu actions. Except for NoCamera, camera must not be
// null, since several 'n' rules read from it.
void MainWindow::reflect_state_column(int column, CameraMDI* camera)
{
    for (const ActionRow& row : action_table) {
        const char rule = row.columns[column];
        for (const char* name : row.actions) {
            // Actions are found by name at run time. A misspelt name compiles and is passed over
            // without a message, so check a new row against the form.
            QAction* action = findChild<QAction*>(QLatin1StringView(name));
            if (!action || rule == '-')
                continue;
            if (rule != 'n') {
                action->setEnabled(rule == '1');
                continue;
            }
            const QLatin1StringView id(name);
            if (column == NoCamera) {
                // Saving and event markers stay as a playback window left them.
                const QMdiSubWindow* active = ui->mdi_area->activeSubWindow();
                if (!active || !qobject_cast<PlaybackMDI*>(active->widget()))
                    action->setEnabled(false);
            } else if (id == QLatin1StringView("action_release_all")) {
                const uint32_t autosave = camera->read_camera_cache(0xA050, nullptr);
                // Compares two byte counters and needs a difference of at least 2: 0x0503 gives 5
                // - 3 = 2 and enables the action, 0x0403 gives 1 and does not. The casts to int
                // keep 3 - 5 at -2 instead of a huge unsigned number.
                action->setEnabled(static_cast<int>((autosave >> 8) & 0xFF) - static_cast<int>(autosave & 0xFF) > 1);
            } else if (id == QLatin1StringView("action_truncate")) {
                const uint32_t mode = camera->read_camera_cache(0xC7B0, nullptr);
                // Needs the top bit and at least one of bits 28 and 29: 0x90000000 enables the
                // action, 0x80000000 or 0x30000000 alone does not.
                action->setEnabled((mode & 0x80000000u) && (mode & 0x30000000u));
            } else if (id == QLatin1StringView("action_load_capture")) {
                // The table leads here in live and in review. In live the model does not matter;
                // in review a vardo camera is excluded. Both cases also need cap_is_allowed.
                action->setEnabled((column == Live || !camera->is_vardo()) && camera->cap_is_allowed());
            } else if (column == Autosave) {
                // A recording that waits for a download no window makes: the operator turns the
                // camera's autosave off (and reaches the recording in live video) or sets it up again.
                const bool unserved = camera->is_autosave_unserved();
                action->setEnabled(unserved);
                if (unserved && action == ui->action_autosave_enable)
                    action->setChecked(true);
            }
        }
    }
    // Settles the live column's remaining 'n' entries, the autosave and wifi actions, which the
    // loop has left untouched.
    if (column == Live) {
        update_autosave();
        if (camera)
            camera->update_wifi_action();
    }
    // Just these two columns put the plain icon back; in the other states the icon stays as it was
    // set elsewhere.
    if (column == NoCamera || column == Idle)
        ui->action_arm->setIcon(QIcon(QStringLiteral(":/images/armbtn.png")));
}

// Sets the two autosave actions from the cached registers of the active camera. Without a hub or
// an active camera the actions keep their state.
void MainWindow::update_autosave()
{
    if (!comm_ptr) {
        KX_LOG_ERROR() << "void MainWindow::update_autosave()" << "No comms pointer!";
        return;
    }
    CameraMDI* camera = get_active_camera();
    if (!camera)
        return;
    const uint32_t ip = camera->get_ip_addr();
    const uint32_t mode = comm_ptr->read_reg_cache(ip, 0xC7B0, nullptr);
    const uint32_t autosave = comm_ptr->read_reg_cache(ip, 0xA050, nullptr);
    // True when bits 31 and 26 of the mode are both clear. With mode 0 and autosave 0x80000000
    // both flags are true; with mode 0x80000000 both are false, whatever the autosave register
    // holds.
    const bool to_memory = (mode & 0x84000000u) == 0;
    const bool on = to_memory && (autosave & 0x80000000u) != 0;
    ui->action_autosave_setup->setEnabled(to_memory);
    // Also enabled while autosave is on, so that it can be switched off even if is_autosave_setup
    // says no.
    ui->action_autosave_enable->setEnabled((to_memory && camera->is_autosave_setup()) || on);
    // setChecked does not emit triggered, so camera_autosave_enable is not called by this update.
    ui->action_autosave_enable->setChecked(on);
}

// Picks the table column for the active camera and applies it. Call it after anything that changes
// the active window or a camera's state; it reads the cached register and does not ask the camera
// itself.
void MainWindow::reflect_camera_state()
{
    if (!comm_ptr) {
        KX_LOG_ERROR() << "void MainWindow::reflect_camera_state()" << "No comms pointer!";
        return;
    }
    CameraMDI* camera = get_active_camera();
    if (!camera || camera->is_offline()) {
        reflect_no_camera();
        return;
    }
    const uint32_t state = comm_ptr->read_reg_cache(camera->get_ip_addr(), 0xE854, nullptr);
    // Visibility goes by the model and is set here, whereas the table decides whether the action
    // is enabled. With no camera the visibility stays as it was last set.
    ui->action_samba->setVisible(camera->is_vardo());
    int column = Idle;
    // Each state is matched as a whole number and not as a bit mask, so 0, 16 or a combination
    // such as 3 falls back to Idle.
    switch (state) {
    case 1: column = Live; break;
    case 2: column = Armed; break;
    case 4: column = Triggered; break;
    case 8: column = Review; break;
    case 32: column = Autosave; break;
    default: break;
    }
    reflect_state_column(column, camera);
}

// ---------------------------------------------------------------------------------------------
// Status bar and switches

void MainWindow::set_status_text(const QString& text)
{
    if (!status_label)
        return;
    // An empty text brings the ready text back. The flag tells changeEvent whether the label may
    // be translated again.
    status_ready = text.isEmpty();
    status_label->setText(status_ready ? tr(" Ready") : text);
}

void MainWindow::show_status_message(const QString& text, int timeout_ms)
{
    // Temporary and separate from status_label; with a timeout of 0 the message stays until it is
    // cleared or replaced.
    ui->main_statusbar->showMessage(text, timeout_ms);
}

void MainWindow::set_factory_mode(bool on)
{
    factory_mode = on;
    ui->menu_factory->setEnabled(on);
    ui->menu_factory->menuAction()->setVisible(on);
}

void MainWindow::set_multicam_support(bool on)
{
    multicam_support = on;
    QAction* multicam_menu = ui->menu_multicam->menuAction();
    if (on) {
        // Inserted before the Window menu, so it comes back to the same place each time it is
        // switched on. removeAction below takes the menu off the bar without deleting it.
        ui->main_menu->insertAction(ui->menu_window->menuAction(), multicam_menu);
    } else {
        ui->main_menu->removeAction(multicam_menu);
    }
    ui->action_multicam->setVisible(on);
    // Switching support off also empties the dock, so no camera stays in a view that can no longer
    // be reached from the menu.
    if (!on && p_multicam_dock)
        p_multicam_dock->delete_all_cameras();
}

void MainWindow::enable_zoom_actions(bool on)
{
    for (QAction* action : {ui->action_zoom_1_to_1, ui->action_zoom_in, ui->action_zoom_out, ui->action_zoom_to_fit,
                            ui->action_zoom_to_window, ui->action_rotate_left, ui->action_rotate_right})
        action->setEnabled(on);
}

// Shows a zoom mode in the menu without carrying it out: setChecked does not emit triggered, so no
// zoom command is sent.
void MainWindow::set_zoom_checked(int type)
{
    switch (type) {
    case 0: ui->action_zoom_1_to_1->setChecked(true); break;
    case 1: ui->action_zoom_in->setChecked(true); break;
    case 2: ui->action_zoom_out->setChecked(true); break;
    case 4: ui->action_zoom_to_window->setChecked(true); break;
    case 5: {
        // An exclusive group keeps one action checked; lift the rule while clearing.
        zoom_group->setExclusive(false);
        for (QAction* action : zoom_group->actions())
            action->setChecked(false);
        zoom_group->setExclusive(true);
        break;
    }
    // Covers 3 and each number not listed above.
    default: ui->action_zoom_to_fit->setChecked(true); break;
    }
}

void MainWindow::set_local_mode(bool local)
{
    Q_UNUSED(local);
    g_local_mode = false;
}

bool MainWindow::is_local_mode()
{
    return g_local_mode;
}

bool MainWindow::allow_local_camera()
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// Recent Videos

void MainWindow::update_recent_file_actions()
{
    // The settings are the one store of the list; it is read afresh on each call, so whoever
    // changes the stored list has to call this afterwards.
    QSettings settings;
    settings.beginGroup(QLatin1String(kMainWindowGroup));
    const QStringList files = settings.value(QLatin1String(kRecentFileListKey)).toStringList();
    settings.endGroup();

    // Entries beyond kRecentFileCount stay in the settings but are not shown.
    const qsizetype count = std::min<qsizetype>(files.size(), kRecentFileCount);
    for (qsizetype i = 0; i < kRecentFileCount; ++i) {
        QAction* action = recent_file_actions[static_cast<size_t>(i)];
        if (i < count) {
            // The number becomes the keyboard shortcut: the first entry reads "&1" followed by its
            // path. The data holds the path alone, without the number.
            action->setText(tr("&%1 %2").arg(i + 1).arg(files.at(i)));
            action->setData(files.at(i));
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
    // With an empty list the whole submenu is disabled, and the separator and the clear command
    // are hidden.
    ui->menu_recent_videos->setEnabled(count > 0);
    recent_separator_action->setVisible(count > 0);
    ui->action_clear_list->setVisible(count > 0);
}

void MainWindow::clear_recent_videos()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kMainWindowGroup));
    settings.remove(QLatin1String(kRecentFileListKey));
    settings.endGroup();
    // The key is gone by now, so this reads an empty list and hides all entries.
    update_recent_file_actions();
}

// ---------------------------------------------------------------------------------------------
// Accessors

QMdiArea* MainWindow::mdi_area() const { return ui->mdi_area; }
// These accessors hand out objects that the window owns, and callers must not delete them. They
// read ui without a test, so they may be used just as long as the destructor has not released the
// form.
QAction* MainWindow::get_autosave_setup_action() const { return ui->action_autosave_setup; }
QAction* MainWindow::get_autosave_enable_action() const { return ui->action_autosave_enable; }
QAction* MainWindow::get_connect_action() const { return ui->action_connect; }
QAction* MainWindow::get_multicam_action() const { return ui->action_multicam; }
QAction* MainWindow::get_open_device_action() const { return ui->action_open_device; }
QAction* MainWindow::get_cam_preferences_action() const { return ui->action_cam_preferences; }
QAction* MainWindow::get_update_action() const { return ui->action_update; }
QAction* MainWindow::get_black_level_calibration_action() const { return ui->action_black_level_calibration; }
QMenu* MainWindow::get_configuration_menu() const { return ui->menu_configuration; }
QAction* MainWindow::get_wifi_action() const { return ui->action_wifi; }
QAction* MainWindow::get_close_all_panels_action() const { return ui->action_close_all_panels; }
QAction* MainWindow::get_display_settings_action() const { return ui->action_display_settings; }
QAction* MainWindow::get_lens_control_action() const { return ui->action_lens_control; }
QAction* MainWindow::get_record_controls_action() const { return ui->action_record_controls; }
QAction* MainWindow::get_record_settings_action() const { return ui->action_record_settings; }
QAction* MainWindow::get_capture_settings_action() const { return ui->action_capture_settings; }
QAction* MainWindow::get_event_markers_action() const { return ui->action_event_markers; }
QAction* MainWindow::get_export_action() const { return ui->action_export; }
QAction* MainWindow::get_aiming_cursor_action() const { return ui->action_aiming_cursor; }
QAction* MainWindow::get_info_cursor_action() const { return ui->action_info_cursor; }
QAction* MainWindow::get_load_capture_action() const { return ui->action_load_capture; }
QAction* MainWindow::get_release_action() const { return ui->action_release; }
QAction* MainWindow::get_release_all_action() const { return ui->action_release_all; }
QAction* MainWindow::get_save_action() const { return ui->action_save; }
QAction* MainWindow::get_truncate_action() const { return ui->action_truncate; }
QAction* MainWindow::get_histogram_action() const { return ui->action_histogram; }
QAction* MainWindow::get_local_frametime_action() const { return ui->action_local_frametime; }
QMenu* MainWindow::get_view_menu() const { return ui->menu_view; }
QAction* MainWindow::get_pfmd_action() const { return ui->action_pfmd; }
QAction* MainWindow::get_review_controls_action() const { return ui->action_review_controls; }
QAction* MainWindow::get_summary_action() const { return ui->action_summary; }

#include "moc_MainWindow.cpp"
