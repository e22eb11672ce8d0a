// The Factory menu's calibrations (PRNU and factory black level) on the active camera window.

#include "MainWindow.h"

#include "CameraMDI.h"
#include "Logger.h"
#include "ui_main_wnd.h"

void MainWindow::setup_calibration()
{
    connect(ui->action_prnu_calibration, &QAction::triggered, this, &MainWindow::factory_prnu);
    connect(ui->action_factory_black_level_calibration, &QAction::triggered, this, &MainWindow::factory_black_level);
}

// Both calibrations run only on an active camera window that is not offline. The null check has to
// come first, because is_offline() is called through the pointer.
void MainWindow::factory_prnu()
{
    CameraMDI* camera = active_camera_or_warn("void MainWindow::factory_prnu()");
    if (!camera)
        return;
    if (camera->is_offline()) {
        KX_LOG_WARN() << "void MainWindow::factory_prnu()" << "Camera is offline!";
        return;
    }
    camera->prnu_calibration();
}

void MainWindow::factory_black_level()
{
    // The active window is looked up on every trigger, so the command goes to the camera active at
    // that moment, not to one fixed at setup.
    CameraMDI* camera = active_camera_or_warn("void MainWindow::factory_black_level()");
    if (!camera)
        return;
    if (camera->is_offline()) {
        KX_LOG_WARN() << "void MainWindow::factory_black_level()" << "Camera is offline!";
        return;
    }
    camera->fpn_calibration(true);
}
