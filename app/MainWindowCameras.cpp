// The main window's camera windows as a group (pausing and resuming their live video, the list of
// them), the Window menu's sub-window commands, and the reconnect count-down after a stream error.

#include "MainWindow.h"

#include "ui_main_wnd.h"

#include "CameraDock.h"
#include "CameraMDI.h"
#include "HistoDock.h"
#include "KX_comm.h"
#include "CountdownDialog.h"
#include "Logger.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QTimer>

void MainWindow::connect_window_commands()
{
    connect(ui->action_minimize, &QAction::triggered, this, &MainWindow::minimize_active_sub_window);
    connect(ui->action_maximize, &QAction::triggered, this, &MainWindow::maximize_active_sub_window);
    connect(ui->action_float, &QAction::triggered, this, &MainWindow::float_active_sub_window);
    connect(ui->action_full_screen, &QAction::triggered, this, &MainWindow::full_screen);
    connect(ui->action_histogram, &QAction::triggered, this, &MainWindow::view_histogram);
    connect(ui->action_raw_histogram, &QAction::triggered, this, &MainWindow::factory_raw_histo);
    connect(ui->action_enable_teamviewer, &QAction::triggered, this, &MainWindow::help_enable_teamviewer);
}

// ---- camera windows as a group -------------------------------------------------------------------

QList<CameraMDI*> MainWindow::get_camera_list() const
{
    QList<CameraMDI*> cameras;
    if (!ui)
        return cameras;
    const QList<QMdiSubWindow*> windows = ui->mdi_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : windows)
        if (auto* camera = qobject_cast<CameraMDI*>(window->widget()))
            cameras.append(camera);
    return cameras;
}

void MainWindow::pause_other_cameras(CameraMDI* spare)
{
    for (CameraMDI* camera : get_camera_list())
        if (camera != spare)
            camera->pause_video_request(QStringLiteral("Caller wasn't set."));
}

void MainWindow::resume_all_cameras()
{
    for (CameraMDI* camera : get_camera_list())
        camera->resume_video_request();
}

// ---- the Window menu ---------------------------------------------------------------------------

void MainWindow::set_active_subwindow(QWidget* window)
{
    if (!window)
        return;
    auto* sub_window = qobject_cast<QMdiSubWindow*>(window);
    ui->mdi_area->setActiveSubWindow(sub_window);
    emit active_child_changed(sub_window);
}

void MainWindow::minimize_active_sub_window()
{
    if (QMdiSubWindow* window = ui->mdi_area->currentSubWindow())
        window->showMinimized();
}

void MainWindow::maximize_active_sub_window()
{
    if (QMdiSubWindow* window = ui->mdi_area->currentSubWindow())
        window->showMaximized();
}

void MainWindow::float_active_sub_window()
{
    if (QMdiSubWindow* window = ui->mdi_area->currentSubWindow())
        window->showNormal();
}

void MainWindow::full_screen()
{
    if (ui->action_full_screen->isChecked())
        showFullScreen();
    else
        showNormal();
}

namespace {

constexpr uint32_t kHistogramCameraState = 0xE854;

} // namespace

void MainWindow::view_histogram()
{
    if (!histo_dock)
        return;
    const bool shown = ui->action_histogram->isChecked();
    histo_dock->setVisible(shown);
    // In review the camera sends the current frame again, so the dock counts what is shown.
    CameraMDI* camera = histo_dock->followed_camera();
    if (shown && camera && comm_ptr
        && comm_ptr->read_reg_cache(camera->get_ip_addr(), kHistogramCameraState, nullptr) == 8)
        camera->update_frame();
}

void MainWindow::factory_raw_histo()
{
    if (!histo_dock)
        return;
    const bool raw = ui->action_raw_histogram->isChecked();
    const bool was_hidden = !histo_dock->isVisible();
    histo_dock->set_raw_mode(raw);
    if (was_hidden && raw) {
        ui->action_histogram->setChecked(true);
        histo_dock->setVisible(true);
        histo_dock->raise();
    }
}

void MainWindow::find_cameras() { }

void MainWindow::help_enable_teamviewer() { }

// ---- the reconnect count-down ------------------------------------------------------------------

void MainWindow::handle_kx_comm_error(QString error_message)
{
    constexpr auto kSignature = "void MainWindow::handle_kx_comm_error(QString)";
    KX_LOG_ERROR() << kSignature << error_message;
    // One count-down at a time, never one inside another: an error that arrives while one is
    // open is only logged; the open one reconnects the selected camera.
    if (countdown) {
        KX_LOG_WARN() << kSignature << "A reconnect count-down is open already.";
        return;
    }
    const QString text = tr("Error: %1\n\nPlease check your network connection and ensure a WiFi antenna is "
                            "connected to the camera if "
                            "connecting to a wireless network.\n\nAutomatically reconnecting in: ")
                             .arg(error_message);
    countdown = new CountdownDialog(10, text, this);
    countdown->setModal(true);
    connect(countdown, &QDialog::finished, this, [this](int result) {
        if (countdown)
            countdown->deleteLater();
        countdown = nullptr;
        if (result != QDialog::Accepted || !p_camera_dock)
            return;
        // A reconnect that fails again shows a new count-down, opened from the event loop.
        p_camera_dock->open_selected_camera([this](QString error) {
            QTimer::singleShot(0, this, [this, error] { handle_kx_comm_error(error); });
        });
    });
    countdown->show();
}

CountdownDialog* MainWindow::reconnect_countdown() const
{
    return countdown.data();
}
