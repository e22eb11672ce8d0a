// The external sync input: a camera paced by it (0xE900 mode 1) stops sending frames without an
// error of its own when the signal goes away. The periodic reads of its measured period (0xC084)
// report the loss: the first report stamps the time, the first one at least four seconds later
// opens a non-modal warning, and while the operator has closed it short notices in the status bar
// repeat at most every four seconds. A non-zero period, or a frame, ends the warning.
#include "CameraMDI.h"

#include "CameraWindowHost.h"
#include "Logger.h"
#include "kxProgressDialog.h"

#include <QStyle>

namespace {

constexpr uint32_t REG_SYNC_IN_PERIOD_MEASURED = 0xC084;
constexpr qint64 SYNC_IN_REPORT_SPACING_MS = 4000;
constexpr int SYNC_IN_NOTICE_MS = 2000;

QString sync_in_warning_text()
{
    return QObject::tr("Please check external I/O connections and configuration.");
}

} // namespace

QDateTime CameraMDI::sync_in_now() const
{
    return sync_in_clock ? sync_in_clock() : QDateTime::currentDateTimeUtc();
}

void CameraMDI::report_sync_in_suspension()
{
    if (!camera_ptr || !is_sync_in_enabled())
        return;
    const QDateTime now = sync_in_now();
    if (sync_in_suspended_since.isValid()) {
        if (sync_in_suspended_since.msecsTo(now) < SYNC_IN_REPORT_SPACING_MS) {
            emit sync_in_timeout();
            return;
        }
        sync_in_suspended_since = now;
    } else {
        sync_in_suspended_since = now;
        if (!sync_in_dialog) {
            // the first report only records the time
            emit sync_in_timeout();
            return;
        }
    }
    const QString title = tr("Sync-In Signal Suspended") + tr(" for ") + get_camera_name();
    if (sync_in_warn_state == SYNC_IN_WARN_SHOWN) {
        if (!sync_in_dialog || !sync_in_dialog->isVisible()) {
            if (CameraWindowHost* host = CameraWindowHost::instance())
                host->show_status_message(
                    QStringLiteral(" [") + title + QStringLiteral("] ") + sync_in_warning_text(), SYNC_IN_NOTICE_MS);
        }
    } else {
        if (!sync_in_dialog) {
            sync_in_dialog = kxProgressDialog::CreateProgressDlg(title, sync_in_warning_text(),
                kxProgressDialog::BUTTON_CANCEL, QStringLiteral("void CameraMDI::report_sync_in_suspension()"), this);
            sync_in_dialog->setCancelText(tr("OK"));
            sync_in_dialog->showProgressBar(false);
            sync_in_dialog->setStatusIcon(QStyle::SP_MessageBoxWarning);
            sync_in_dialog->showStatusIcon(true);
            sync_in_dialog->setModal(false);
            connect(sync_in_dialog.get(), &kxProgressDialog::progressCancelled, this,
                &CameraMDI::sync_in_warning_closed);
        }
        sync_in_dialog->showDialog();
        sync_in_warn_state = SYNC_IN_WARN_SHOWN;
    }
    emit sync_in_timeout();
}

void CameraMDI::sync_in_warning_closed()
{
    if (camera_ptr && is_sync_in_enabled() && read_camera_cache(REG_SYNC_IN_PERIOD_MEASURED, nullptr) != 0)
        sync_in_suspended_since = QDateTime();
    if (sync_in_dialog) {
        disconnect(sync_in_dialog.get(), &kxProgressDialog::progressCancelled, this,
            &CameraMDI::sync_in_warning_closed);
        kxProgressDialog::closeDialog(sync_in_dialog);
    }
}

void CameraMDI::sync_in_read_check()
{
    if (camera_ptr && is_sync_in_enabled() && read_camera_cache(REG_SYNC_IN_PERIOD_MEASURED, nullptr) == 0) {
        report_sync_in_suspension();
        return;
    }
    // The signal is back (or no longer wanted): the stamp goes, also after a single zero reading
    // that opened no warning, so that the stream does not later count it as a long suspension.
    sync_in_suspended_since = QDateTime();
    if (sync_in_warn_state != SYNC_IN_WARN_SHOWN)
        return;
    sync_in_warn_state = SYNC_IN_WARN_STREAM_RESUMED;
    sync_in_warning_closed();
    emit sync_in_resumed();
}

void CameraMDI::sync_in_frame_check()
{
    if (!camera_ptr || !is_sync_in_enabled() || read_camera_cache(REG_SYNC_IN_PERIOD_MEASURED, nullptr) == 0)
        return;
    if (sync_in_warn_state == SYNC_IN_WARN_SHOWN) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Resetting to SYNC_IN_WARN_STREAM_RESUMED.";
        sync_in_warn_state = SYNC_IN_WARN_STREAM_RESUMED;
    }
    sync_in_warning_closed();
    emit sync_in_resumed();
}
