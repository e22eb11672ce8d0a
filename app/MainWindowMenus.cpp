// The menus that adjust themselves as they open (Factory, Help, Window), the Language, Styles,
// Preferences, Factory and Help entries, the factory prompts and console, the Help commands and
// the about box.

#include "MainWindow.h"

#include "CameraLogs.h"
#include "MultiCamDock.h"

#include "ui_main_wnd.h"

#include "CameraDock.h"
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "ControlPanel.h"
#include "Logger.h"
#include "PlaybackMDI.h"
#include "ShellAsker.h"
#include "UserPreferences.h"
#include "kxSensor.h"
#include "kxSensorTypes.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QUrl>

namespace {

// An explicit flag set replaces the dialog's default window hints, so the prompts get a title, a
// system menu and a close button and no other title-bar buttons. Closing a prompt counts as a
// rejection, so the Accepted tests below treat it like Cancel.
constexpr Qt::WindowFlags kPromptFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowCloseButtonHint;

// A playback window's entry carries the activation once for its whole life.
constexpr auto kWindowMenuBound = "selvane_window_menu_bound";

}  // namespace

// Call this once, after the ui and seperator_action exist. These are plain connects, so a second
// call would run every slot twice per click, and update_window_menu, run from here, uses
// seperator_action without a null test.
void MainWindow::connect_shell_menus()
{
    connect(ui->action_chinese_simplified, &QAction::triggered, this, &MainWindow::lang_chinese_simplified);
    connect(ui->action_chinese_traditional, &QAction::triggered, this, &MainWindow::lang_chinese_traditional);
    connect(ui->action_english, &QAction::triggered, this, &MainWindow::lang_english);
    connect(ui->action_french, &QAction::triggered, this, &MainWindow::lang_french);
    connect(ui->action_german, &QAction::triggered, this, &MainWindow::lang_german);
    connect(ui->action_japanese, &QAction::triggered, this, &MainWindow::lang_japanese);
    connect(ui->action_korean, &QAction::triggered, this, &MainWindow::lang_korean);
    connect(ui->action_russian, &QAction::triggered, this, &MainWindow::lang_russian);
    connect(ui->action_spanish, &QAction::triggered, this, &MainWindow::lang_spanish);
    connect(ui->actionFusionDarkStyle, &QAction::triggered, this, &MainWindow::fusiondark_style);
    connect(ui->action_preferences, &QAction::triggered, this, &MainWindow::preferences);

    connect(ui->action_row_offset, &QAction::triggered, this, &MainWindow::factory_row_offset);
    connect(ui->action_sensor_corrections, &QAction::triggered, this, &MainWindow::factory_sensor_correction);
    connect(ui->action_open_console, &QAction::triggered, this, &MainWindow::factory_open_console);
    connect(ui->action_user_docs, &QAction::triggered, this, &MainWindow::help_user_docs);
    connect(ui->action_download_user_docs, &QAction::triggered, this, &MainWindow::help_download_user_docs);
    connect(ui->action_system_logs, &QAction::triggered, this, &MainWindow::help_system_logs);
    connect(ui->action_about, &QAction::triggered, this, &MainWindow::about);

    connect(ui->menu_factory, &QMenu::aboutToShow, this, &MainWindow::factory_menu_showing);
    connect(ui->menu_help, &QMenu::aboutToShow, this, &MainWindow::help_menu_showing);
    // The menu is filled once here so that it has its entries before it is first opened; after
    // that, aboutToShow rebuilds it at each opening.
    update_window_menu();
    connect(ui->menu_window, &QMenu::aboutToShow, this, &MainWindow::update_window_menu);
    // The signal covers the whole application, not just this window, which is how focus_changed
    // gets to see drop-down lists in separate dialogs.
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::focus_changed);
}

// ---- menus adjusted as they open -----------------------------------------------------------------

void MainWindow::factory_menu_showing()
{
    using namespace KX_SENSOR;
    // With no active camera, or a camera without a sensor, the type falls back to TYPE_UNKNOWN.
    // That matches neither sensor list below, so the histogram entry is hidden and the PRNU entry
    // is greyed.
    CameraMDI* camera = get_active_camera();
    const kxSensor* sensor = camera ? camera->get_sensor() : nullptr;
    const uint32_t type = sensor ? sensor->get_type() : TYPE_UNKNOWN;

    QAction* raw = ui->action_raw_histogram;
    QAction* prnu = ui->action_prnu_calibration;
    if (type == TYPE_LUPA1300_COLOR || type == TYPE_LUPA1300_MONO) {
        raw->setVisible(true);
        prnu->setEnabled(false);
        return;
    }
    // Unchecking here changes no histogram mode: the entry's trigger is not run.
    raw->setVisible(false);
    raw->setChecked(false);
    raw->setEnabled(false);
    const bool prnu_sensor = type == TYPE_LINCE5M_COLOR || type == TYPE_LINCE5M_MONO || type == TYPE_LUX13HS_COLOR
        || type == TYPE_LUX13HS_MONO || type == TYPE_LUX19HS_COLOR || type == TYPE_LUX19HS_MONO;
    // The camera pointer needs no null test of its own: prnu_sensor can be true only if a sensor
    // was read from a camera, and the && stops before is_vardo() otherwise. Keep the operands in
    // this order.
    prnu->setEnabled(prnu_sensor && !camera->is_vardo());
}

// Adjusts the Help entries to the active camera just before they are seen. With no active camera
// the logs entry keeps its last text, and update_system_logs_action greys it.
void MainWindow::help_menu_showing()
{
    if (CameraMDI* camera = get_active_camera()) {
        ui->action_system_logs->setText(
            camera->is_vardo() ? tr("Save &Logs to SDCard") : tr("System Logs..."));
    }
    update_system_logs_action();
    ui->action_download_user_docs->setVisible(true);
    ui->action_download_user_docs->setEnabled(true);
    ui->action_user_docs->setVisible(false);
    ui->action_user_docs->setEnabled(false);
    // Local mode stays off, so the remote-support entry stays hidden.
    const bool local = is_local_mode();
    ui->action_enable_teamviewer->setVisible(local);
    // The pid file is looked up in local mode alone, because && stops at the first false. While
    // that file exists the entry is greyed.
    ui->action_enable_teamviewer->setEnabled(local && !QFileInfo::exists(QStringLiteral("/run/teamviewerd.pid")));
}

void MainWindow::update_system_logs_action()
{
    // The newer cameras' logs open in the camera-log dock, which this window does not hold: no
    // dock is ever on screen.
    CameraMDI* camera = get_active_camera();
    // help_system_logs tests both conditions again, since the camera can go offline or lose its
    // place as the active one after the entry was enabled.
    ui->action_system_logs->setEnabled(camera && !camera->is_offline());
}

// Rebuilds the whole menu from the current docks and windows, so nothing has to be kept in step as
// windows come and go. The fixed commands come first, then the toggles of the docks that exist,
// then one numbered entry per camera or playback window.
void MainWindow::update_window_menu()
{
    QMenu* menu = ui->menu_window;
    // QMenu::clear deletes the actions the menu itself owns. That disposes of the camera entries
    // made by the last run, along with their connections, while actions owned elsewhere are merely
    // taken out and can be added again below.
    menu->clear();
    menu->addAction(ui->action_full_screen);
    menu->addSeparator();
    menu->addActions({ ui->action_close, ui->action_close_all_windows, ui->action_close_all_panels });
    menu->addSeparator();
    menu->addActions(
        { ui->action_tile, ui->action_cascade, ui->action_minimize, ui->action_maximize, ui->action_float });
    menu->addSeparator();
    menu->addActions({ ui->action_next_window, ui->action_prev_window });
    menu->addSeparator();
    menu->addActions({ ui->action_capture_settings, ui->action_record_settings, ui->action_record_controls,
        ui->action_display_settings, ui->action_lens_control });
    menu->addSeparator();

    if (p_control_panel)
        menu->addAction(p_control_panel->toggleViewAction());
    if (p_camera_dock)
        menu->addAction(p_camera_dock->toggleViewAction());
    if (p_metadata_dock)
        menu->addAction(p_metadata_dock->toggleViewAction());
    if (p_multicam_dock && multicam_support)
        menu->addAction(p_multicam_dock->toggleViewAction());

    // This separator is one lasting action rather than a new addSeparator(), so it can be hidden
    // when no window entries follow it.
    menu->addAction(seperator_action);
    // Creation order keeps a window's number the same when another window is activated; numbers
    // shift when an earlier window closes.
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList(QMdiArea::CreationOrder);
    seperator_action->setVisible(!windows.isEmpty());
    const QMdiSubWindow* active = ui->mdi_area->activeSubWindow();

    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows.at(i);
        const qsizetype number = i + 1;
        // A mnemonic is a single character, so the first nine entries alone get one: window 3
        // becomes "&3 Title" and opens with the 3 key, while window 12 becomes plain "12 Title".
        const QString format = number < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2");
        QAction* entry = nullptr;
        if (auto* camera = qobject_cast<CameraMDI*>(window->widget())) {
            // The number is filled in first and the title last, so a title that happens to contain
            // a place marker such as %1 is shown as it is. This entry belongs to the menu and is
            // made anew on each rebuild, so its connection can be made without a check.
            entry = menu->addAction(format.arg(number).arg(camera->get_window_title()));
            // The QPointer turns null if the window is destroyed before the entry is triggered,
            // and the click then does nothing.
            connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
                if (target)
                    set_active_subwindow(target);
            });
        } else if (auto* playback = qobject_cast<PlaybackMDI*>(window->widget())) {
            entry = playback->playbackAction();
            // A skipped window still uses up its number, as numbers come from the position in the
            // list: if the second of three is skipped, the menu shows 1 and 3.
            if (!entry)
                continue;
            // The action outlives a rebuild, so its text is set again each time to follow a
            // changed number or title.
            entry->setText(format.arg(number).arg(playback->windowTitle()));
            menu->addAction(entry);
            // Without this mark every rebuild would add one more connection to the same action,
            // and after three rebuilds a single click would activate the window three times.
            if (!entry->property(kWindowMenuBound).toBool()) {
                entry->setProperty(kWindowMenuBound, true);
                connect(entry, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
                    if (target)
                        set_active_subwindow(target);
                });
            }
        } else {
            KX_LOG_ERROR() << "void MainWindow::update_window_menu()" << "Unexpect widget type!";
            continue;
        }
        entry->setCheckable(true);
        // setChecked emits toggled but not triggered, so ticking the active window's entry does
        // not run the activation connected above. With no active window no entry is ticked.
        entry->setChecked(window == active);
    }
}

void MainWindow::child_activated(QMdiSubWindow* window)
{
    emit active_child_changed(window);
}

// ---- factory commands ----------------------------------------------------------------------------

CameraMDI* MainWindow::active_camera_or_warn(const char* signature) const
{
    // The caller passes its own signature so that the warning names the command that found no
    // camera. The null result is still returned, and callers have to test it.
    CameraMDI* camera = get_active_camera();
    if (!camera)
        KX_LOG_WARN() << signature << "No active child!";
    return camera;
}

// Runs when the entry is toggled either way, but prompts just when it has become checked.
// Unchecking leaves row_offset as it was, and so does cancelling the prompt, which also leaves the
// entry checked.
void MainWindow::factory_row_offset()
{
    if (!ui->action_row_offset->isChecked())
        return;
    QInputDialog prompt(this, kPromptFlags);
    prompt.setInputMode(QInputDialog::IntInput);
    prompt.setWindowTitle(tr("Enter Row Offset"));
    prompt.setLabelText(tr("Offset [0: automatic]"));
    // The range is set before the value because the spin box clamps a value to the range in force:
    // a stored -20 needs the negative minimum to be in place first.
    prompt.setIntRange(-100, 100);
    prompt.setIntStep(1);
    prompt.setIntValue(row_offset);
    if (ShellAsker::current().exec(prompt) == QDialog::Accepted)
        row_offset = prompt.intValue();
}

// Asks for two values in turn: the odd-row gain, then the starting row, whose upper limit comes
// from the active playback window. Cancelling the gain keeps the old one and still goes on to the
// row. Without an active playback window the command ends after the gain, with the entry still
// checked.
void MainWindow::factory_sensor_correction()
{
    if (!ui->action_sensor_corrections->isChecked())
        return;
    {
        // The inner scope destroys the first prompt before the second is built.
        QInputDialog prompt(this, kPromptFlags);
        prompt.setInputMode(QInputDialog::DoubleInput);
        prompt.setWindowTitle(tr("Enter Odd-Row Gain"));
        prompt.setLabelText(tr("Offset [0.0: automatic]"));
        prompt.setDoubleRange(0.0, 10.0);
        prompt.setDoubleDecimals(4);
        prompt.setDoubleStep(1.0);
        prompt.setDoubleValue(odd_row_gain);
        if (ShellAsker::current().exec(prompt) == QDialog::Accepted)
            odd_row_gain = prompt.doubleValue();
    }
    const QMdiSubWindow* active = ui->mdi_area->activeSubWindow();
    auto* playback = active ? qobject_cast<PlaybackMDI*>(active->widget()) : nullptr;
    if (!playback) {
        KX_LOG_DEBUG() << "void MainWindow::factory_sensor_correction()" << "No playback window found!";
        return;
    }
    // Without camera information row 0 is the one choice. A negative bottom row is raised to 0
    // below, so the maximum cannot fall under the minimum.
    const int bottom_row = playback->cameraInfo() ? playback->cameraInfo()->get_roi().bottom() : 0;
    QInputDialog prompt(this, kPromptFlags);
    prompt.setInputMode(QInputDialog::IntInput);
    prompt.setWindowTitle(tr("Enter Starting Row"));
    prompt.setLabelText(tr("Starting Row"));
    prompt.setIntRange(0, std::max(bottom_row, 0));
    prompt.setIntStep(1);
    prompt.setIntValue(starting_row);
    // Cancelling this second prompt unchecks the entry but keeps a gain accepted in the first.
    // setChecked does not emit triggered, so this slot is not entered again.
    if (ShellAsker::current().exec(prompt) == QDialog::Accepted)
        starting_row = prompt.intValue();
    else
        ui->action_sensor_corrections->setChecked(false);
}

// Opens a console on the active camera in one of two ways: a vardo camera serves it as a web page,
// handed to the desktop's browser, and other cameras are reached by starting the configured ssh
// client.
void MainWindow::factory_open_console()
{
    CameraMDI* camera = active_camera_or_warn("void MainWindow::factory_open_console()");
    if (!camera)
        return;
    if (camera->is_vardo()) {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(camera->get_ip_string());
        url.setPort(4200);
        QDesktopServices::openUrl(url);
        return;
    }
    // Both values are read from the store at each use, under the keys that preferences() writes,
    // so a new user name or client path applies to the next console without a restart.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Preferences"));
    // The default stands in for a missing key alone; a stored empty name is used as it is.
    const QString user
        = settings.value(QStringLiteral("cam_user"), QString::fromLatin1(PREFERENCES::kDefaultCamUser)).toString();
    const QString client = settings.value(QStringLiteral("putty_path")).toString();
    settings.endGroup();
    // A missing client fails quietly, as the operator sees no console either way.
    if (client.isEmpty())
        return;
    // The arguments go as a list, so no shell splits or quotes them. The client runs on its own
    // and outlives this program, and a failed start is not reported.
    QProcess::startDetached(client, { QStringLiteral("-ssh"), user + QLatin1Char('@') + camera->get_ip_string() });
}

// ---- Help ----------------------------------------------------------------------------------------

void MainWindow::help_user_docs()
{
    constexpr auto kSignature = "void MainWindow::help_user_docs()";
    CameraMDI* camera = active_camera_or_warn(kSignature);
    if (camera && camera->is_offline())
        KX_LOG_WARN() << kSignature << "Camera is offline!";
}

void MainWindow::help_system_logs()
{
    constexpr auto kSignature = "void MainWindow::help_system_logs()";
    CameraMDI* camera = active_camera_or_warn(kSignature);
    if (!camera)
        return;
    if (camera->is_offline()) {
        KX_LOG_WARN() << kSignature << "Camera is offline!";
        return;
    }
    // The older camera saves its logs to its SD card; the newer ones show them in the camera-log
    // dock.
    if (camera->is_vardo()) {
        // This register write is the whole request: the command reads nothing back and shows the
        // operator no result.
        camera->write_camera_register(0xC790, 0x104);
        return;
    }
    // The dock is shown after it has accepted the camera; with no dock, or when
    // initializeCameraLog returns false, the command ends without any change on screen.
    if (p_camera_logs_dock && p_camera_logs_dock->initializeCameraLog(camera)) {
        p_camera_logs_dock->show();
        p_camera_logs_dock->raise();
    }
}

void MainWindow::about()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("MainWindow"));
    const QString serial = settings.value(QStringLiteral("serial_no")).toString();
    const QString model = settings.value(QStringLiteral("model_no")).toString();
    settings.endGroup();
    QString text = version_text() + QStringLiteral("\n\n");
    if (!serial.isEmpty())
        text += QStringLiteral("Serial #: ") + serial + QLatin1Char('\n');
    if (!model.isEmpty())
        text += QStringLiteral("Model #: ") + model + QLatin1Char('\n');
    text += tr("Copyright (C) Tervik. All rights reserved.");
    ShellAsker::current().about(this, tr("About Selvane"), text);
}
