// The main window's update commands: the one updater, the status bar's "Update Now!" for a newer
// application, the download of the installer, the documentation downloader, and what a camera
// window asks when it starts a camera update.
//
// Nothing downloaded is started on this system: where the operator agrees to run the installer,
// a notice says where the file lies, and the window stays open.

#include "MainWindow.h"

#include "UpdateStatus.h"

#include "CameraMDI.h"
#include "KxUpdater.h"
#include "Logger.h"
#include "UpdateAsker.h"
#include "UpdateRules.h"
#include "kxUserDocDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

namespace {

const QVersionNumber& own_version()
{
    static const QVersionNumber version(3, 7, 2);
    return version;
}

} // namespace

QVersionNumber MainWindow::application_version()
{
    return own_version();
}

void MainWindow::init_updater()
{
    delete updater;
    updater = new KxUpdater(this);
    if (!updater) {
        KX_LOG_DEBUG() << "void MainWindow::init_updater()" << "Unable to allocate the updater object!";
        return;
    }
    connect(updater, &KxUpdater::finished, this, &MainWindow::update_avail);
    connect(updater, &KxUpdater::status_message, this, &MainWindow::show_status_message);
}

namespace {

// Whether the updater's application version is newer than this program.
bool newer_application(const KxUpdater* updater)
{
    return updater && QVersionNumber::compare(updater->getSVUpdateVersion(), own_version()) > 0;
}

} // namespace

void MainWindow::drop_update_now()
{
    if (!update_now_button)
        return;
    statusBar()->removeWidget(update_now_button);
    update_now_button->deleteLater();
    update_now_button = nullptr;
}

void MainWindow::update_avail(int updates)
{
    if (!updater)
        return;
    // No download of this window's runs past a finished chain (a failed download ends with one, and
    // a check replaces a download): a later download started elsewhere asks nothing here.
    disconnect(updater, &KxUpdater::download_complete, this, &MainWindow::update_downloaded);
    // A check or download that failed tells nothing new: the offer stays as it was.
    if (updater->getError() != 0)
        return;
    // The offer follows the last check: it goes when that check found no application version
    // newer than this program's.
    if (!(updates & UPDATE_RULES::KIND_APPLICATION) || !newer_application(updater)) {
        drop_update_now();
        return;
    }
    if (update_now_button)
        return;
    update_now_button = new QPushButton(tr("Update Now!"), this);
    update_now_button->setObjectName(QStringLiteral("update_now_button"));
    statusBar()->addPermanentWidget(update_now_button, 0);
    connect(update_now_button, &QPushButton::clicked, this, &MainWindow::update_selvane);
}

void MainWindow::update_selvane()
{
    KX_LOG_DEBUG() << "void MainWindow::update_selvane()";
    if (!updater)
        return;
    // Never an installer that is not newer than this program, whatever offered it.
    if (!newer_application(updater)) {
        KX_LOG_WARN() << "void MainWindow::update_selvane()" << "The version found,"
                      << updater->getSVUpdateVersion().toString() << ", is not newer than"
                      << own_version().toString() << "; nothing is downloaded.";
        drop_update_now();
        return;
    }
    if (updater->getUpdatePath().isEmpty()) {
        const QString folder
            = UpdateAsker::current().folder(this, tr("Select a Directory to save the update package"), QString());
        if (folder.isEmpty())
            return;
        updater->setUpdatePath(folder);
    }
    connect(updater, &KxUpdater::download_complete, this, &MainWindow::update_downloaded, Qt::UniqueConnection);
    const QString installer = updater->getUpdateFilePath(UPDATE_RULES::KIND_APPLICATION);
    if (QFileInfo::exists(installer)) {
        const QMessageBox::StandardButton answer = UpdateAsker::current().ask(this, QMessageBox::Question,
            tr("Overwrite Existing File"), tr("There already exists a file called %1. Overwrite?").arg(installer),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::No) {
            update_downloaded(UPDATE_RULES::KIND_APPLICATION);
            return;
        }
        // The file under that name stays until the new one is complete and takes its place.
    }
    if (!updater->UpdateDownload(UPDATE_RULES::KIND_APPLICATION))
        disconnect(updater, &KxUpdater::download_complete, this, &MainWindow::update_downloaded);
}

void MainWindow::update_downloaded(int which_update)
{
    KX_LOG_DEBUG() << "void MainWindow::update_downloaded(int)" << "which_update" << which_update;
    if (which_update != UPDATE_RULES::KIND_APPLICATION)
        return;
    if (updater)
        disconnect(updater, &KxUpdater::download_complete, this, &MainWindow::update_downloaded);
    const QMessageBox::StandardButton answer = UpdateAsker::current().ask(this, QMessageBox::Question,
        tr("Run Selvane Updater"), tr("Do you want to run the Selvane Updater?"), QMessageBox::Yes | QMessageBox::No,
        QMessageBox::No);
    if (answer != QMessageBox::No)
        run_application_installer();
}

void MainWindow::run_application_installer()
{
    const QString installer = updater ? updater->getUpdateFilePath(UPDATE_RULES::KIND_APPLICATION) : QString();
    // A downloaded program is never started here: the operator is told where it lies, and the
    // window (and the offer) stays.
    KX_LOG_INFO() << "void MainWindow::run_application_installer()" << "Not started; the installer is" << installer;
    UpdateAsker::current().tell(this, QMessageBox::Information, tr("Selvane Update"), installer_notice(installer));
}

QString MainWindow::installer_notice(const QString& installer)
{
    return tr("Selvane does not start downloaded programs on this system.\n\nThe installer is %1.")
        .arg(QDir::toNativeSeparators(installer));
}

void MainWindow::help_download_user_docs()
{
    kxUserDocDialog dialog(this);
    dialog.exec();
}

void MainWindow::show_update_status(CameraMDI* camera)
{
    KX_LOG_INFO() << "void MainWindow::show_update_status(CameraMDI*)" << "Camera update started:"
                  << (camera ? camera->get_ip_string() : QString());
    // one dock per update; closing it deletes it
    auto* status = new UpdateStatus(this);
    addDockWidget(Qt::BottomDockWidgetArea, status);
    status->restoreGeometry(QSettings().value(QStringLiteral("MainWindow/statusGeometry")).toByteArray());
    status->show();
    if (status->setCamera(camera))
        status->startUpdateLog();
}
