/*
 * Shows a camera's update log in a dock. setCamera() opens a local or SSH journal and connects it,
 * startUpdateLog() then starts the follow, and the journal's signals bring text back through a
 * line buffer into the read-only view. The dock owns one journal at a time, and closeJournal()
 * ends it on a camera change, a failed setup or destruction.
 */
#include "UpdateStatus.h"

#include "CameraMDI.h"
#include "JournalDialogAsker.h"
#include "JournalLogin.h"
#include "KxJournalCtl.h"
#include "Logger.h"
#include "NestedLoopGuard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

void Ui::UpdateStatus::setupUi(QDockWidget* dock)
{
    dock->setObjectName(QStringLiteral("UpdateStatus"));
    dock->resize(604, 300);
    dockWidgetContents = new QWidget(dock);
    dockWidgetContents->setObjectName(QStringLiteral("dockWidgetContents"));
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    statusLog = new QPlainTextEdit(dockWidgetContents);
    statusLog->setObjectName(QStringLiteral("statusLog"));
    statusLog->setReadOnly(true);
    verticalLayout->addWidget(statusLog);
    dock->setWidget(dockWidgetContents);
    dock->setWindowTitle(QCoreApplication::translate("UpdateStatus", "Update Status"));
}

UpdateStatus::UpdateStatus(QWidget* parent)
    : QDockWidget(parent)
{
    ui.setupUi(this);
}

UpdateStatus::~UpdateStatus()
{
    KX_LOG_DEBUG() << "virtual UpdateStatus::~UpdateStatus()";
    QSettings().setValue(QStringLiteral("MainWindow/statusGeometry"), saveGeometry());
    closeJournal();
}

// Disconnects first, so that closing the journal cannot call back into this dock. The null pointer
// makes a second call harmless.
void UpdateStatus::closeJournal()
{
    if (!journal_ctl)
        return;
    journal_ctl->disconnect(this);
    journal_ctl->close();
    delete journal_ctl;
    journal_ctl = nullptr;
}

bool UpdateStatus::setCamera(CameraMDI* camera)
{
    constexpr auto kSignature = "bool UpdateStatus::setCamera(CameraMDI*)";
    KX_LOG_DEBUG() << kSignature << (camera ? camera->get_ip_string() : QStringLiteral("Local Camera"));
    closeJournal();
    lines.clear();
    // Without this, the earlier camera's closing signal would clear the pointer to the new one.
    if (camera_window)
        camera_window->disconnect(this);
    camera_window = camera;
    if (camera) {
        // the update restarts the camera and closes its window; the journal follows on
        connect(camera, &CameraMDI::closing, this, [this] { camera_window = nullptr; });
    }
    QString title;
    if (camera && !camera->is_local()) {
        title = tr("Update Status [%1]").arg(camera->get_ip_string());
        // The login may ask (password, host key): the window that asked for the update, and this
        // dock, may go meanwhile; the window's delete waits until its caller is back.
        NestedLoopGuard window_guard(camera);
        NestedLoopGuard guard(this);
        journal_ctl = JournalLogin::openRemote(this, camera->get_ip_string(), JournalDialogAsker::current(this));
        // The dock went during the login: the journal just made is closed instead of being
        // connected, and nothing is written to the view.
        if (guard.gone()) {
            closeJournal();
            return false;
        }
    } else {
        title = tr("Update Status [local]");
        journal_ctl = new KxJournalCtl(this);
    }
    setWindowTitle(title);
    if (journal_ctl->isValid()) {
        // Queued delivery runs the slots after the journal's emitting code has returned, and in
        // the order posted, so text emitted before the end reaches the buffer before
        // commandEnded() flushes it.
        connect(journal_ctl, &KxJournalCtl::dataAvailable, this, &UpdateStatus::dataAvailable, Qt::QueuedConnection);
        connect(journal_ctl, &KxJournalCtl::commandEnded, this, &UpdateStatus::commandEnded, Qt::QueuedConnection);
        return true;
    }
    KX_LOG_DEBUG() << kSignature << "JournalCtl object was not created successfully.";
    // The error text is read here because closeJournal() deletes the object that holds it.
    ui.statusLog->appendPlainText(journal_ctl->errorString());
    closeJournal();
    return false;
}

// Does nothing unless setCamera() has succeeded. The options are set before run(); a failed run()
// is told in the view and leaves the journal in place.
void UpdateStatus::startUpdateLog()
{
    if (!journal_ctl)
        return;
    journal_ctl->setFollow(true);
    journal_ctl->setUseSudo(true);
    journal_ctl->setIdentifiers({ QStringLiteral("update.sh") });
    journal_ctl->setArguments({ QStringLiteral("-b") });
    lines.clear();
    if (!journal_ctl->run())
        ui.statusLog->appendPlainText(journal_ctl->errorString());
}

void UpdateStatus::dataAvailable(const QString& log_data)
{
    QString complete;
    // appendPlainText() begins a new paragraph on each call, so only complete lines go in; an
    // unfinished one waits for the next piece or the end.
    if (lines.take(log_data, &complete))
        ui.statusLog->appendPlainText(complete);
}

void UpdateStatus::commandEnded()
{
    if (lines.hasPending())
        ui.statusLog->appendPlainText(lines.flush());
    // A follow that the camera refused (sudo without a rule for the account, no journalctl) ends
    // with an exit status and would leave the view empty while the camera updates; a lost
    // connection ends without one and the view keeps what it has.
    if (!journal_ctl || journal_ctl->exitStatus() <= 0)
        return;
    const QString reason = journal_ctl->errorOutput().trimmed();
    KX_LOG_WARN() << "void UpdateStatus::commandEnded()" << "The update log follow ended with exit status"
                  << journal_ctl->exitStatus() << reason;
    // With exit status 1 and blank error output the view reads "(exit status 1)"; otherwise the
    // trimmed error output is the reason.
    ui.statusLog->appendPlainText(reason.isEmpty()
            ? tr("The camera's update log could not be followed (exit status %1).").arg(journal_ctl->exitStatus())
            : tr("The camera's update log could not be followed: %1").arg(reason));
}

// deleteLater() leaves the dock alive until control is back in the event loop, so the base handler
// can still use it; the destructor then saves the geometry and ends the journal.
void UpdateStatus::closeEvent(QCloseEvent* event)
{
    KX_LOG_TRACE() << "virtual void UpdateStatus::closeEvent(QCloseEvent*)";
    deleteLater();
    QDockWidget::closeEvent(event);
}

#include "moc_UpdateStatus.cpp"
