// The snapshot command: the camera is told, the picture on display goes into the snapshot dialog,
// and the live video waits while the operator works in it.

#include "CameraMDI.h"

#include "CameraAsker.h"
#include "CameraVideo.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveSnapshot.h"

namespace {

constexpr uint32_t REG_IMAGE_DESTINATION = 0xC290;
constexpr uint32_t SNAPSHOT_ANNOUNCE = 0x08000000u;

} // namespace

void CameraMDI::do_camera_snapshot()
{
    SaveSnapshot dialog(this);
    QPixmap image;
    if (!video_player) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "video_player object not allocated!";
        return;
    }
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    write_camera_register(REG_IMAGE_DESTINATION, SNAPSHOT_ANNOUNCE);
    video_player->get_pixmap(image);
    dialog.set_pixmap(image);
    if (camera_ptr->stream_running)
        pause_video_request(QStringLiteral("void CameraMDI::do_camera_snapshot()"));
    // the window may go while the dialog is open
    NestedLoopGuard guard(this);
    CameraAsker::current().exec(dialog);
    if (guard.gone())
        return;
    resume_video_request();
}
