/*
 * Passes the histogram dock's questions on to the main window, which it holds by reference and
 * which must therefore outlive it. No answer is cached, so a replaced hub shows at the next call.
 */
#include "ShellHistoHost.h"

#include "HistoDock.h"
#include "MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

ShellHistoHost::ShellHistoHost(MainWindow& window)
    : window_(window)
{
}

ShellHistoHost::~ShellHistoHost() = default;

KX_comm* ShellHistoHost::comm() const { return window_.comm_ptr; }

QList<CameraMDI*> ShellHistoHost::camera_list() const { return window_.get_camera_list(); }

QAction* ShellHistoHost::histogram_action() const { return window_.get_histogram_action(); }

QMdiSubWindow* ShellHistoHost::active_sub_window() const
{
    // Null when there is no MDI area or no current window in it.
    return window_.mdi_area() ? window_.mdi_area()->currentSubWindow() : nullptr;
}

void ShellHistoHost::bind(HistoDock& dock)
{
    // A second bind() to the same dock adds nothing, because UniqueConnection refuses a duplicate
    // link.
    QObject::connect(&window_, &MainWindow::active_child_changed, &dock, &HistoDock::new_active_camera,
        Qt::UniqueConnection);
    QObject::connect(&window_, &MainWindow::comm_ptr_changed, &dock, &HistoDock::comm_replaced, Qt::UniqueConnection);
}
