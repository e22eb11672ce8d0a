// File > Load Capture...: a capture goes back into the camera's image memory for review. The
// older camera's captures are on its SSD, browsed at once in the media explorer; a newer camera
// first asks which device (or "Path...", a CAP file of this computer, loaded through the load
// dialog).

#include "CameraMDI.h"

#include "CameraAsker.h"
#include "CameraWindowHost.h"
#include "LinkHost.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveDialog.h"
#include "SelectDevice.h"
#include "kxLoadCaptureDlg.h"

#include <QFileInfo>
#include <QJsonArray>

namespace {

constexpr int OLDER_CAPTURE_MEDIA = 2; // the older camera keeps its captures on the SSD

} // namespace

void CameraMDI::do_camera_load()
{
    if (!cap_is_allowed()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Why are we here? CAP files are not allowed!";
        return;
    }
    ExplorerRequest request;
    request.load_mode = true;
    // The window may go while the question, a chooser, the explorer or the load runs.
    NestedLoopGuard guard(this);
    if (!camera_ptr || is_vardo()) {
        request.media_type = OLDER_CAPTURE_MEDIA;
        open_explorer(request);
        if (guard.gone())
            return;
        clear_pfmd_cache();
        return;
    }
    if (!verify_dirty_overwrite(true, tr("Loading a CAP file")) || guard.gone())
        return;
    QJsonObject device;
    QJsonArray others;
    int type = -1;
    {
        SelectDevice chooser(this);
        chooser.setOfferPath(KX_COMM::LinkHost::local_mode());
        if (CameraAsker::current().exec(chooser) != QDialog::Accepted || guard.gone())
            return;
        type = chooser.getSelectedDevice(device, others);
    }
    if (type != -1) {
        request.media_type = device.value(QLatin1StringView("type")).toInt(type);
        request.device = device;
        open_explorer(request);
        if (guard.gone())
            return;
        clear_pfmd_cache();
        return;
    }

    // A CAP file of this computer.
    if (loadCaptureDlg) {
        delete loadCaptureDlg.data();
        loadCaptureDlg = nullptr;
    }
    std::unique_ptr<kxLoadCaptureDlg> created = kxLoadCaptureDlg::CreateLoadCaptureDlg(get_camera_name(), this);
    if (!created) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null load capture progress dialog!";
        return;
    }
    // A child of this window: it goes with the window, and deletes itself once it has run.
    loadCaptureDlg = created.release();
    const uint32_t state = read_camera_cache(0xE854, nullptr);
    if (state != STATE_LIVE_VIDEO && state != STATE_REVIEW) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Camera isn't in the right mode?!";
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    QWidget* parent = host && host->main_widget() ? host->main_widget() : this;
    const QString file = CameraAsker::current().open_file_name(parent,
        tr("Select A CAP File to Load to the Camera"), SaveDialog::load_path(0), tr("CAP Files (*.cap)"));
    if (file.isEmpty() || guard.gone())
        return;
    const QFileInfo info(file);
    kxLoadCaptureDlg* dialog = loadCaptureDlg;
    dialog->capture_name = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    dialog->setXferSrcTitle(tr("Source:"));
    dialog->setXferSrc(info.fileName());
    dialog->setStatusText(tr("Loading partition..."));
    dialog->showControlButtons(!is_vardo());
    dialog->showStatusText(true);
    dialog->setProgressRange(0, 100);
    dialog->setProgressValue(0);
    connect(dialog, &QDialog::accepted, this, &CameraMDI::load_complete, Qt::QueuedConnection);
    connect(dialog, &kxProgressDialog::progressCancelled, this, &CameraMDI::load_complete, Qt::QueuedConnection);
    dialog->exec(); // delete-on-cancel stays set: the dialog deletes itself once it has run
    if (guard.gone())
        return;
    clear_pfmd_cache();
}

void CameraMDI::load_complete()
{
    // The dialog deletes itself; only the pointer is forgotten here.
    loadCaptureDlg = nullptr;
}

kxLoadCaptureDlg* CameraMDI::load_dialog() const
{
    return loadCaptureDlg.data();
}
