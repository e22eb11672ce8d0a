// The factory menu's diagnostics: the telemetry dock (made on demand, at most one, its area and
// geometry kept in the settings) and the register console of the active camera.

#include "MainWindow.h"

#include "ui_main_wnd.h"

#include "CameraMDI.h"
#include "CameraTelemetry.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PeekPokeDialog.h"
#include "ShellMaintenanceHost.h"

#include <QAction>
#include <QSettings>

namespace {
constexpr auto kTelemetryArea = "MainWindow/telemetryArea";
constexpr auto kTelemetryGeometry = "MainWindow/telemetryGeometry";
} // namespace

// The host keeps a reference to the window, not ownership, so it must not be used after the window
// is gone.
ShellMaintenanceHost::ShellMaintenanceHost(MainWindow& window)
    : window_(window)
{
}

KX_comm* ShellMaintenanceHost::hub() const
{
    // Read from the window on each call, so a later change of comm_ptr is seen here.
    return window_.comm_ptr;
}

CameraMDI* ShellMaintenanceHost::active_camera() const
{
    return window_.get_active_camera();
}

QList<CameraMDI*> ShellMaintenanceHost::camera_list() const
{
    return window_.get_camera_list();
}

void ShellMaintenanceHost::follow_active_window(CameraTelemetry& dock)
{
    // The dock is the receiver, so Qt drops this connection by itself when the dock is deleted.
    QObject::connect(&window_, &MainWindow::active_child_changed, &dock, &CameraTelemetry::new_active_camera);
}

void ShellMaintenanceHost::save_telemetry_settings()
{
    window_.save_telemetry_settings();
}

CameraTelemetry* MainWindow::telemetry_dock() const
{
    return p_telemetry_dock;
}

void MainWindow::setup_maintenance()
{
    maintenance_host = std::make_unique<ShellMaintenanceHost>(*this);
    // Only a raw pointer is handed over. The window keeps ownership through maintenance_host,
    // which must stay alive as long as the installed pointer is in use.
    MaintenanceHost::install(maintenance_host.get());
    connect(ui->action_telemetry, &QAction::triggered, this, &MainWindow::factory_telemetry);
    connect(ui->action_system_information, &QAction::triggered, this, &MainWindow::factory_sys_info);
}

void MainWindow::factory_telemetry()
{
    if (p_telemetry_dock) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Telemetry dock already exists.";
        return;
    }
    p_telemetry_dock = new CameraTelemetry(this);
    QSettings settings;
    int area = settings.value(QLatin1StringView(kTelemetryArea), 0).toInt();
    // A missing or non-numeric setting reads as 0, which is no dock area, so the dock goes to the
    // top.
    if (area == 0)
        area = Qt::TopDockWidgetArea;
    addDockWidget(static_cast<Qt::DockWidgetArea>(area), p_telemetry_dock);
    // On first use the stored geometry is empty, and restoreGeometry() then changes nothing.
    p_telemetry_dock->restoreGeometry(settings.value(QLatin1StringView(kTelemetryGeometry)).toByteArray());
    p_telemetry_dock->show();
}

// Closes the dock as well as saving it. The area must be read before removeDockWidget(), since a
// removed dock has none.
void MainWindow::save_telemetry_settings()
{
    if (!p_telemetry_dock)
        return;
    QSettings settings;
    settings.setValue(QLatin1StringView(kTelemetryArea), static_cast<int>(dockWidgetArea(p_telemetry_dock)));
    settings.setValue(QLatin1StringView(kTelemetryGeometry), p_telemetry_dock->saveGeometry());
    removeDockWidget(p_telemetry_dock);
    // Deletion waits for the event loop, so a call that came from the dock can still return into
    // it. Clearing the pointer lets factory_telemetry() build a new one.
    p_telemetry_dock->deleteLater();
    p_telemetry_dock = nullptr;
}

void MainWindow::factory_sys_info()
{
    CameraMDI* camera = get_active_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No active child!";
        return;
    }
    if (camera->is_offline()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera is offline!";
        return;
    }
    PeekPokeDialog dialog(camera);
    // The address must be set before exec(), which does not return until the dialog closes.
    dialog.set_ip_addr(camera->get_ip_addr());
    // The dialog is the window's child: the window's delete waits until it is closed.
    NestedLoopGuard guard(camera);
    dialog.exec();
}
