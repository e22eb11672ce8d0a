// The camera software update of a camera window: the offer on the status strip, the download of
// the older generation's package, the confirmation, and the update command (older: 0xC060 :=
// 0x5555 and the camera is expected back; newer: the update request in 0xC0C4, after which the
// camera reports its progress itself).

#include "CameraMDI.h"

#include "CamUpdateDlg.h"
#include "CameraAsker.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "KxUpdater.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "UpdateAsker.h"
#include "UpdateRules.h"

#include <QFileInfo>

namespace {

constexpr uint32_t kUpdRegRestart = 0xC060;
constexpr uint32_t kUpdOlderUpdate = 0x5555;
constexpr uint32_t kUpdRequestBuffer = 0xC0C4;

} // namespace

bool CameraMDI::camera_update_offered() const
{
    const CameraWindowHost* host = CameraWindowHost::instance();
    const KxUpdater* updater = host ? host->updater() : nullptr;
    if (!updater || !camera_ptr)
        return false;
    const QVersionNumber camera_version = QVersionNumber::fromString(
        QString::fromLatin1(camera_ptr->device_version, qstrnlen(camera_ptr->device_version, sizeof camera_ptr->device_version)));
    return UPDATE_RULES::camera_update_offered(updater->getUpdatesAvailable(), is_vardo(),
        updater->getCamVDUpdateVersion(), updater->getCamQNUpdateVersion(), camera_version);
}

void CameraMDI::do_camera_update()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    KxUpdater* updater = host ? host->updater() : nullptr;
    const bool older = is_vardo();
    // the window may go while a question or the dialog is open
    NestedLoopGuard guard(this);
    if (older && updater
        && !QFileInfo::exists(updater->getUpdateFilePath(UPDATE_RULES::KIND_VARDO))) {
        const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Question,
            tr("Camera Update Package"), tr("Would you like to download the camera update package?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (guard.gone())
            return;
        if (answer == QMessageBox::Yes) {
            if (updater->getUpdatePath().isEmpty()) {
                const QString folder = UpdateAsker::current().folder(
                    this, tr("Select a Directory to save the update package"), QString());
                if (folder.isEmpty() || guard.gone())
                    return;
                updater->setUpdatePath(folder);
            }
            updater->UpdateDownload(UPDATE_RULES::KIND_VARDO);
            return;
        }
    }
    CamUpdateDlg dialog(this, updater);
    if (CameraAsker::current().exec(dialog) != QDialog::Accepted || guard.gone())
        return;
    if (!older) {
        if (host)
            host->show_update_status(*this);
        const QString package = updater
            ? QFileInfo(updater->getUpdateFilePath(UPDATE_RULES::KIND_QN)).fileName()
            : QString();
        const QByteArray request = UPDATE_RULES::update_request_json(
            dialog.isNetworkUpdate(), dialog.getMountDir(), package, dialog.getUpdateVersion());
        KX_LOG_INFO() << Q_FUNC_INFO << "Update request:" << request;
        // the camera restarts with its new software: the camera list opens it again
        if (camera_ptr)
            camera_ptr->opened = 1;
        update_restart_pending = true;
        write_camera_buffer(kUpdRequestBuffer, request);
        return;
    }
    if (camera_ptr && camera_ptr->stream_running)
        pause_video_request(QStringLiteral("void CameraMDI::do_camera_update()"));
    // expected back with its new software: the camera list opens it again
    if (camera_ptr)
        camera_ptr->opened = 1;
    restart_command = tr("Update");
    restart_value = kUpdOlderUpdate;
    write_camera_register(kUpdRegRestart, kUpdOlderUpdate);
}

void CameraMDI::update_request_complete(uint32_t status)
{
    if (status == 0)
        return;
    const QString status_name = KX_comm::gev_status_to_string(status);
    KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS" << "GIGE_REG_UPDATE" << "========>" << status_name;
    // The camera stays as it was, online, and is not expected to restart.
    if (camera_ptr)
        camera_ptr->opened = 0;
    update_restart_pending = false;
    CameraAsker::current().tell(this, QMessageBox::Warning, tr("Camera Maintenance"),
        tr("The camera refused the command: %1").arg(QStringLiteral("%1 (%2)").arg(tr("Update"), status_name)));
}
