// The camera window's Save and Save All commands: the save dialog through the save engine, then the
// capture record and the frames (or, for a CAP (Partition) save, the session at once).
#include "CameraMDI.h"
#include "CameraVideo.h"

#include "KxSaveParams.h"
#include "Logger.h"
#include "SaveVideo.h"

#include <QSettings>

void CameraMDI::do_camera_save()
{
    if (!save_video) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "save_video object not allocated?!";
        return;
    }
    if (!video_player) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "video_player object not allocated?!";
        return;
    }
    const EngineCall call(*this);
    connect(save_video, &SaveVideo::userCancelledSaveSignal, this, &CameraMDI::cancel_save,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    const bool chosen = save_video->save_recording();
    if (call.gone())
        return;
    if (!chosen) {
        if (save_video->save_declined())
            KX_LOG_DEBUG() << Q_FUNC_INFO << "The save dialog was cancelled.";
        else
            KX_LOG_ERROR() << Q_FUNC_INFO << "save_recording() failed.";
        return;
    }
    // A save on the camera's own media runs under the engine's control (the engine refuses it
    // until the camera-side save exists).
    if (save_video->getDestination() != KX_SAVER::DESTINATION_PC)
        return;
    if (save_video->getStreamType() == KX_SAVER::CAP_PARTITION) {
        // the session carries its own record: nothing is downloaded first
        start_session_save();
        return;
    }
    // The XML document and the overlays' per-frame items need the per-frame records.
    if (!autodownload_metadata && (save_video->getCreateXml() || has_overlays())) {
        autodownload_metadata = true;
        QSettings settings;
        settings.beginGroup(QStringLiteral("SaveSettings"));
        settings.setValue(QStringLiteral("autodownload_metadata"), true);
        settings.endGroup();
    }
    start_local_save(true);
}

void CameraMDI::do_camera_save_all()
{
    KX_LOG_INFO() << Q_FUNC_INFO << "Under construction.";
}
