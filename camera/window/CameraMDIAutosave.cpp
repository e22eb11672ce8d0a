// The camera window's autosave: the camera's autosave word, one download cycle per recorded
// partition with the multi-camera group's turns, the re-arm after each save, and what the save
// engine asks of the window for saves onto the camera's media.
#include "CameraMDI.h"

#include "CameraInfo.h"
#include "CameraStream.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "SaveShell.h"
#include "SaveVideo.h"

#include <QAction>
#include <QGraphicsScene>

#include <cmath>
#include <utility>

namespace {

constexpr uint32_t kAutoRegAutosave = 0xA050;
constexpr uint32_t kAutoRegUpdateMetadata = 0xC28C;
constexpr uint32_t kAutoStateAutosave = 32;
constexpr uint32_t kAutoStateArmed = 2;
constexpr uint32_t kAutoRegCameraState = 0xE854;
constexpr uint32_t kAutoRegChangeState = 0xD310;
constexpr uint32_t kAutoRegLtrMode = 0xC7B0;
constexpr uint32_t kAutoRegBitMode = 0xC020;
constexpr uint32_t kAutoStateLive = 1;

} // namespace

bool CameraMDI::is_autosave_setup() const
{
    return save_video && save_video->isAutosaveConfigured();
}

void CameraMDI::do_camera_autosave_enable(bool do_enable)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "do_enable:" << do_enable;
    if (!save_video) {
        KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "save_video object not allocated?!";
        return;
    }
    if (do_enable) {
        autosave_rearm = true;
        save_video->autosave_start();
    } else {
        const bool unserved = is_autosave_unserved();
        save_video->autosave_stop();
        // A recording that waited for a download no window would make: the camera, which takes
        // nothing but an arm (over the recording) and live video in its autosave state, goes to
        // live video, where the recording is reviewed, saved and freed by hand.
        if (unserved && read_camera_cache(kAutoRegCameraState, nullptr) == kAutoStateAutosave)
            write_camera_register(kAutoRegChangeState, kAutoStateLive);
    }
}

bool CameraMDI::is_autosave_unserved() const
{
    const uint32_t word = read_camera_cache(kAutoRegAutosave, nullptr);
    // off, or the camera saving a recording by itself
    if ((word & 0x80000000u) == 0 || (word & 0x10000000u) != 0)
        return false;
    // long record: the camera writes its buffers to its medium by itself
    if ((read_camera_cache(kAutoRegLtrMode, nullptr) & 0x84000000u) != 0)
        return false;
    return !save_video || !save_video->isAutosaveEnabled() || !save_video->isAutosaveConfigured();
}

void CameraMDI::end_served_autosave()
{
    if (autosave_handed_over || !save_video || !save_video->serves_pc_autosave() || !camera_ptr
        || camera_ptr->offline)
        return;
    KX_comm* hub = comm.data();
    if (!hub)
        return;
    // A PC autosave is this window's downloads: once the window is gone the camera would hold
    // each recording for a download nobody makes. It is turned off with the window, so that the
    // window opened on the camera next shows what happens (autosave off, recordings reviewed).
    KX_LOG_INFO() << Q_FUNC_INFO << get_ip_string() << "The window's autosave to this PC ends with it.";
    const uint32_t ip = get_ip_addr();
    hub->start_write_reg(ip, kAutoRegAutosave, 0);
    if (read_camera_cache(kAutoRegCameraState, nullptr) == kAutoStateAutosave)
        hub->start_write_reg(ip, kAutoRegChangeState, kAutoStateLive);
}

void CameraMDI::hand_over_autosave()
{
    if (autosave_handed_over || !save_video)
        return;
    CameraWindowHost* host = CameraWindowHost::instance();
    std::optional<SAVE_VIDEO::AUTOSAVE_HANDOVER> handover = save_video->autosave_handover();
    if (!host || !handover)
        return;
    KX_LOG_INFO() << Q_FUNC_INFO << get_ip_string() << "The autosave to this PC goes on in the window opened after the restart.";
    host->keep_autosave(get_ip_addr(), std::make_shared<const SAVE_VIDEO::AUTOSAVE_HANDOVER>(std::move(*handover)));
    autosave_handed_over = true;
}

void CameraMDI::take_autosave_handover()
{
    if (!autosave_handover) {
        CameraWindowHost* host = CameraWindowHost::instance();
        if (!host || !camera_ptr)
            return;
        autosave_handover = host->take_autosave(get_ip_addr());
        if (!autosave_handover)
            return;
    }
    // the set-up is checked against the camera's recording, whose bit depth the start-up read
    // leaves out
    if (!camera_cache_holds(kAutoRegBitMode)) {
        start_camera_read_reg(kAutoRegBitMode);
        return;
    }
    adopt_autosave_handover();
}

void CameraMDI::adopt_autosave_handover()
{
    const std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> handover = std::exchange(autosave_handover, nullptr);
    if (!handover || !save_video || in_shutdown || is_offline())
        return;
    const uint32_t word = read_camera_cache(kAutoRegAutosave, nullptr);
    if ((word & 0x80000000u) == 0 || (read_camera_cache(kAutoRegLtrMode, nullptr) & 0x84000000u) != 0) {
        KX_LOG_INFO() << Q_FUNC_INFO << get_ip_string() << "The camera's autosave is off: the set-up before the restart is dropped.";
        return;
    }
    const EngineCall call(*this);
    const bool taken = save_video->autosave_take_over(*handover);
    if (call.gone() || !taken)
        return;
    reflect_camera_state();
    // a recording that waits for its download is fetched now
    process_autosave(read_camera_cache(kAutoRegAutosave, nullptr));
}

void CameraMDI::do_autosave_setup()
{
    if (!save_video) {
        KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "save_video object not allocated?!";
        return;
    }
    const EngineCall call(*this);
    // (an autosave no window serves has no set-up here to show: it is set up again)
    if ((read_camera_cache(kAutoRegAutosave, nullptr) & 0x80000000u) && !is_autosave_unserved()) {
        save_video->autosave_display();
        return;
    }
    const bool ok = save_video->autosave_setup();
    if (call.gone())
        return;
    if (CameraWindowHost* host = CameraWindowHost::instance())
        if (QAction* enable = host->action(QStringLiteral("action_autosave_enable")))
            enable->setEnabled(ok);
}

void CameraMDI::process_autosave(uint32_t status)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (camera_info)
        camera_info->show_autosave_progress(status);
    const uint32_t done = status & 0xFF;
    const uint32_t total = (status >> 8) & 0xFF;
    if ((status & 0x80000000u) == 0) {
        if (autosave_writes_pending.contains(0x80000000u)) {
            // read before the camera took autosave on: it says nothing about autosave now
            KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string() << "Autosave is being turned on; status ignored:" << status;
        } else if (!autosave_rearm && save_video) {
            save_video->autosave_stop();
        }
        autosave_pending = (status & 0x10000000u) != 0;
        set_save_progress(0);
        return;
    }
    if (save_video && save_video->isAutosaveEnabled() && save_video->isAutosaveToPC()) {
        if (autosave_rearm) {
            if (old_camera_state != kAutoStateArmed) {
                KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string() << "Locked out. old_camera_state:" << old_camera_state;
                return;
            }
            KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string() << "Lock out enabled, but OK to reset.";
            autosave_rearm = false;
        }
        if (done == total
            && (old_camera_state != kAutoStateAutosave || save_video->isWorkerRunning() || autosave_pending))
            return;
        if (camera_info && camera_info->is_grouped()) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "We are grouped! multicam_save_allowed:" << multicam_save_allowed;
            if (!multicam_save_allowed) {
                CameraWindowHost* host = CameraWindowHost::instance();
                CameraWindowGroup* group = host ? host->camera_group() : nullptr;
                if (!group) {
                    KX_LOG_ERROR() << Q_FUNC_INFO << "No multicam dock!?";
                    return;
                }
                // the dock starts this camera's cycle when its turn comes
                multicam_save_allowed = group->autosave_ready(this);
                if (!multicam_save_allowed)
                    return;
            }
        }
        start_autosave();
        return;
    }
    if (done == total && camera_ptr->auto_live && !camera_ptr->stream_running)
        resume_video_request();
}

void CameraMDI::start_autosave()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "autosave turn:" << get_ip_string();
    if (autosave_pending || (save_video && save_video->isWorkerRunning()))
        return;
    autosave_pending = true;
    metadata_retry_count = 0;
    if (KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance())
        shell->pause_other_cameras(this);
    write_camera_register(kAutoRegUpdateMetadata, 1);
    if (save_video && save_video->getBurnOverlay()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Calling render_start()";
        uint32_t width = 0;
        uint32_t height = 0;
        render_start(&width, &height);
        if (KxSaver::isVideoStreamType(save_video->getStreamType())) {
            // the burnt frames of a video are the render scene's size
            const QGraphicsScene* scene = video_player ? video_player->get_render_scene() : nullptr;
            if (scene)
                save_video->setRenderSize(static_cast<uint32_t>(std::trunc(scene->sceneRect().width())),
                    static_cast<uint32_t>(std::trunc(scene->sceneRect().height())));
            else
                KX_LOG_DEBUG() << Q_FUNC_INFO << "scene_ptr is NULL?!";
        }
    }
}

void CameraMDI::process_partition_capture()
{
    if (!save_video) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "save_video object not allocated?!";
        return;
    }
    if (!save_video->isAutosaveEnabled() || !save_video->isAutosaveConfigured())
        return;
    if (save_video->isWorkerRunning() || save_video->isAwaitingRegisters()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Save already in progress.";
        return;
    }
    if (read_camera_cache(kAutoRegCameraState, nullptr) != kAutoStateAutosave) {
        autosave_pending = false;
        return;
    }
    if (save_video->is_autosave_active()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Autosave started and pm_metadata is being fetched.";
        // the capture record's end sets the engine up for the cycle (autosave_pending)
        start_local_save(false);
        return;
    }
    const EngineCall call(*this);
    const int rc = save_video->setup(false);
    if (call.gone())
        return;
    // a cycle that could not be set up (the camera did not report the registers the file is sized
    // from) is not pending any more: the camera's next autosave word starts it again
    autosave_pending = false;
    if (rc != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "save_video::setup() failed! error:" << rc;
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Autosave started for a CAP file and pm_metadata is not needed.";
    save_video->start(QStringLiteral("void CameraMDI::process_partition_capture()"));
}

void CameraMDI::queue_partition_range_read()
{
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
        return;
    }
    group->add_reg(0xA054);
    group->add_reg(0xA058);
    group->add_reg(0xC140);
    group->add_last_reg(0xC180);
    read_camera_registers(group);
}

// ---- SaveCameraHost: saves on the camera's media -----------------------------------------------

void CameraMDI::cancel_camera_save(const QString& who_called_me)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "requested by" << who_called_me;
    cancel_save();
}

void CameraMDI::reflect_camera_state()
{
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->reflect_camera_state();
}

void CameraMDI::update_autosave_progress()
{
    if (camera_info)
        camera_info->show_autosave_progress(read_camera_cache(kAutoRegAutosave, nullptr));
}

bool CameraMDI::is_long_record_on() const
{
    uint32_t mode_bits = 0;
    return is_zzlr_enabled(mode_bits);
}

bool CameraMDI::get_zzlr_destination(QString* label, QString* mount_dir, int* kind) const
{
    if (label)
        *label = zzlr_device_label;
    if (mount_dir)
        *mount_dir = zzlr_device_mountdir;
    if (kind)
        *kind = int(zzlr_device_type);
    return !zzlr_device_mountdir.isEmpty();
}
