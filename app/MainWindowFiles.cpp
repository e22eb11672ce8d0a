// Opening saved recordings from the File menu and the Recent Videos list.

#include "MainWindow.h"

#include "ui_main_wnd.h"

#include "Logger.h"
#include "PlaybackCap.h"
#include "PlaybackMDI.h"
#include "PlaybackRawMDI.h"
#include "SelectDrive.h"
#include "kxRawDrive.h"
#include "SaveDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Saved values are found by these exact strings, so renaming a key loses what users have stored
// under it.
constexpr auto kRecentFiles = "MainWindow/recentFileList";
constexpr auto kLoadRoot = "PathInfo/load_root";

} // namespace

void MainWindow::file_open()
{
    QSettings settings;
    QString start = settings.value(QLatin1String(kLoadRoot)).toString();
    // The saved folder may have been removed or renamed since, so it is tested before use. An
    // unset key gives an empty string, which fails the same test.
    if (!QFileInfo(start).isDir()) {
        const QString remembered = SaveDialog::load_path(0);
        if (start != remembered) {
            start = remembered;
            if (!QFileInfo(start).isDir()) {
                const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
                start = documents.isEmpty() ? QDir::homePath() : documents.first();
            }
        }
    }
    const QString file = QFileDialog::getOpenFileName(this, tr("Select A Video File To Open"), start,
        tr("Tervik Files (*.jpg *.jpeg *.bmp *.tif *.tiff *.dng *.avi *.cap);;All Files (*.*)"));
    if (file.isEmpty())
        return;
    // Stored before the load, so the folder is remembered even when load_file() rejects the file.
    // For /video/a.avi this stores /video.
    settings.setValue(QLatin1String(kLoadRoot), QFileInfo(file).absolutePath());
    load_file(file, false);
}

// Returns true only once a playback window is open and the path heads the recent list. Every
// failure returns false earlier and leaves that list untouched.
bool MainWindow::load_file(const QString& path, bool maximize)
{
    constexpr auto kSignature = "bool MainWindow::load_file(const QString&, bool)";
    if (!PlaybackMDI::isVideoFileValid(path))
        return false;
    // suffix() is the text after the last dot and case is ignored, so run.1.CAP also goes to
    // load_cap().
    if (QFileInfo(path).suffix().compare(QLatin1String("cap"), Qt::CaseInsensitive) == 0) {
        if (!load_cap(path, maximize))
            return false;
    } else {
        auto* window = new PlaybackMDI(nullptr);
        if (!window->setFile(path)) {
            // The window has no parent until addSubWindow() takes it, so the failure paths must
            // delete it themselves.
            delete window;
            return false;
        }
        QMdiSubWindow* sub = ui->mdi_area->addSubWindow(window);
        if (!sub) {
            KX_LOG_ERROR() << kSignature << "Unable to addSubWindow for PlaybackMDI child!";
            delete window;
            return false;
        }
        window->attachSubWindow(sub);
        // Without this attribute, closing would only hide the sub-window and keep it and its
        // player in memory.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        show_playback_window(sub, maximize);
    }
    QSettings settings;
    QStringList files = settings.value(QLatin1String(kRecentFiles)).toStringList();
    // Removing before prepending moves a reopened file to the front instead of listing it twice:
    // with a, b, c stored, opening c gives c, a, b. Paths are compared as plain strings, so two
    // spellings of one file count as two entries.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    settings.setValue(QLatin1String(kRecentFiles), files);
    update_recent_file_actions();
    return true;
}

void MainWindow::show_playback_window(QMdiSubWindow* sub, bool maximize)
{
    // The order matters: the window is shown and the tile action triggered first, and maximizing
    // comes last so that the tiling does not override it.
    sub->showNormal();
    ui->action_tile->trigger();
    if (maximize)
        sub->showMaximized();
}

bool MainWindow::load_cap(const QString& path, bool maximize)
{
    constexpr auto kSignature = "bool MainWindow::load_cap(const QString&, bool)";
    // Override cursors form a stack, so each way out of this function must restore exactly once,
    // or the busy cursor stays on.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Lets the cursor change take effect before setFile() holds up the event loop. Other pending
    // events are delivered here too, so other slots may run before the file is opened.
    QCoreApplication::processEvents();
    auto* window = new PlaybackCap(nullptr);
    if (!window->setFile(path)) {
        KX_LOG_DEBUG() << kSignature << "The call to setFile on playback window failed!";
        QApplication::restoreOverrideCursor();
        delete window;
        return false;
    }
    QMdiSubWindow* sub = ui->mdi_area->addSubWindow(window);
    if (!sub) {
        KX_LOG_ERROR() << kSignature << "Unable to addSubWindow for PlaybackCap.";
        QApplication::restoreOverrideCursor();
        delete window;
        return false;
    }
    window->attachSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    show_playback_window(sub, maximize);
    QApplication::restoreOverrideCursor();
    // Connected only after every failure path, so playback_cap_closing is never called for a
    // window that did not open.
    connect(window, &PlaybackMDI::closing, this, &MainWindow::playback_cap_closing);
    return true;
}

void MainWindow::open_recent_video()
{
    // The path travels in the action's data. sender() is null when this is called directly rather
    // than through a signal, and then nothing happens.
    if (auto* action = qobject_cast<QAction*>(sender()))
        load_file(action->data().toString(), false);
}

void MainWindow::open_raw_drive()
{
    constexpr auto kSignature = "void MainWindow::open_raw_drive()";
    kxRawDrive probe;
    SelectDrive chooser(this);
    const QStringList drives = probe.camera_drives();
    KX_LOG_TRACE() << kSignature << drives;
    if (drives.isEmpty()) {
        QMessageBox::information(this, QStringLiteral("Selvane"), tr("No Tervik Raw drives detected."), QMessageBox::Ok);
        return;
    }
    chooser.set_drive_list(drives);
    // exec() blocks until the user chooses, and a drive can be unplugged meanwhile, so the result
    // of setFile() below still has to be checked.
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString drive = chooser.selected_drive();
    KX_LOG_TRACE() << "Drive selected:" << drive;
    auto* window = new PlaybackRawMDI(nullptr);
    if (!window->setFile(drive)) {
        delete window;
        return;
    }
    QMdiSubWindow* sub = ui->mdi_area->addSubWindow(window);
    if (!sub) {
        KX_LOG_ERROR() << kSignature << "Unable to addSubWindow for PlaybackRawMDI child!";
        delete window;
        return;
    }
    window->attachSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showNormal();
    ui->action_tile->trigger();
}

void MainWindow::file_menu_showing()
{
    // Drives are probed afresh on each call, so the action follows what is plugged in now.
    // open_raw_drive() probes again, as the answer may have changed by then.
    kxRawDrive probe;
    ui->action_open_raw_drive->setEnabled(!probe.camera_drives().isEmpty());
}
