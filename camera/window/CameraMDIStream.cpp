// The camera window's stream requests (set up for a camera state, resume, the stream toggle, the
// busy retry, the display rate) and the drain that routes the frames the receiver has queued.

#include "CameraMDI.h"

#include "CameraActions.h"
#include "CameraInfo.h"
#include "CameraStream.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "Logger.h"
#include "SaveVideo.h"

#include <QFocusEvent>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace {

constexpr uint32_t REG_CAMERA_STATE = 0xE854;

// A TIFF header: "II" with 42 little-endian or "MM" with 42 big-endian in bytes 2-3. A frame of
// fewer than four bytes (a buffer without memory has none) is no TIFF.
bool has_tiff_header(KX_MEMPOOL::KxImageBuffer& frame)
{
    const uint32_t length = frame.GetImageDataLen();
    const uint8_t* bytes = length >= 4 ? frame.GetImageDataPtr() : nullptr;
    if (!bytes)
        return false;
    if (bytes[0] == 'I' && bytes[1] == 'I')
        return (bytes[2] | (bytes[3] << 8)) == 42;
    if (bytes[0] == 'M' && bytes[1] == 'M')
        return ((bytes[2] << 8) | bytes[3]) == 42;
    return false;
}

} // namespace

// ---- what the multi-camera dock decides ---------------------------------------------------------
//
// Without a multi-camera dock a camera is not grouped, the queue is empty and no window holds an
// autosave turn: live video runs, and the end of a save resumes the other cameras.

bool CameraMDI::live_video_held_back() const
{
    // A grouped camera's stream waits while the dock's autosave queue holds a camera; the dock
    // resumes every camera when the queue empties.
    CameraWindowHost* host = CameraWindowHost::instance();
    CameraWindowGroup* group = host ? host->camera_group() : nullptr;
    return group && group->is_camera_grouped(const_cast<CameraMDI*>(this)) && !group->autosave_queue_empty();
}

bool CameraMDI::camera_grouped_in_dock() const
{
    CameraWindowHost* host = CameraWindowHost::instance();
    CameraWindowGroup* group = host ? host->camera_group() : nullptr;
    return group && group->is_camera_grouped(const_cast<CameraMDI*>(this));
}

bool CameraMDI::holds_dock_autosave_turn() const
{
    return multicam_save_allowed;
}

bool CameraMDI::saver_autosave_configured() const
{
    return save_video && save_video->isAutosaveEnabled() && save_video->isAutosaveConfigured();
}

// ---- requests ----------------------------------------------------------------------------------

void CameraMDI::stream_setup(uint32_t state, const QString& caller)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "state:" << state << "caller:" << caller;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!camera_info) {
        KX_LOG_WARN() << Q_FUNC_INFO << "CAMERA_INFO_SANITY_FAILURE";
        return;
    }
    if (!streamer) {
        KX_LOG_WARN() << Q_FUNC_INFO << "STREAMER_SANITY_FAILURE";
        return;
    }
    if (!camera_ptr->auto_live)
        return;
    switch (state) {
    case STATE_IDLE:
    case STATE_REVIEW:
        camera_info->enable_stream(false);
        pause_video_request(QStringLiteral("void CameraMDI::stream_setup(uint32_t, const QString&)"));
        break;
    case STATE_LIVE_VIDEO:
    case STATE_ARMED:
    case STATE_DEARMING:
        if (is_busy()) {
            camera_info->enable_stream(false);
            if (saver_autosave_configured())
                pause_video_request(QStringLiteral("void CameraMDI::stream_setup(uint32_t, const QString&)"));
            QTimer::singleShot(busy_retry_ms, this, &CameraMDI::check_for_busy);
            return;
        }
        if (live_video_held_back())
            return;
        // A cancelled save holds live video back only while it is still set up.
        if (!save_video || (save_video->isUserCancelled() && save_video->isSetUpForSave()))
            return;
        framerate_changed(camera_info->get_display_rate());
        camera_info->enable_stream(true);
        streamer->go_live();
        break;
    case STATE_SNAPSHOT:
    case STATE_AUTOSAVE:
    case STATE_SHUTDOWN:
        camera_info->enable_stream(false);
        break;
    default:
        break;
    }
}

void CameraMDI::resume_video_request()
{
    // A resume that overtakes a pause still on its way is kept until the pause has landed.
    if (camera_ptr && camera_ptr->auto_live && camera_ptr->stream_running && pause_in_flight) {
        resume_when_paused = true;
        return;
    }
    if (camera_ptr && camera_ptr->auto_live && !camera_ptr->stream_running)
        stream_setup(read_camera_cache(REG_CAMERA_STATE, nullptr), QStringLiteral("void CameraMDI::resume_video_request()"));
}

void CameraMDI::user_stream_request()
{
    if (!camera_ptr)
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    if (!camera_info)
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera_info was a nullptr!";
    if (!streamer)
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The streamer was a nullptr!";
    if (camera_info)
        camera_info->enable_stream(true);
    if (streamer && !streamer->is_paused()) {
        pause_video_request(QStringLiteral("void CameraMDI::user_stream_request()"));
        return;
    }
    if (!camera_ptr)
        return;
    if (!camera_ptr->auto_live) {
        camera_ptr->auto_live = 1;
        camera_ptr->stream_running = 0;
        resume_video_request();
        return;
    }
    if (streamer)
        stream_setup(read_camera_cache(REG_CAMERA_STATE, nullptr), QStringLiteral("void CameraMDI::user_stream_request()"));
}

void CameraMDI::check_for_busy()
{
    stream_setup(read_camera_cache(REG_CAMERA_STATE, nullptr), QStringLiteral("void CameraMDI::check_for_busy()"));
}

int CameraMDI::display_frame_delay(int rate, bool older)
{
    if (rate <= 0)
        return 0;
    if (!older)
        return static_cast<int>(std::ceil(1000.0 / rate));
    return (1000 / rate + 1) / 2;
}

void CameraMDI::framerate_changed(int new_value)
{
    const int delay = display_frame_delay(new_value, !camera_ptr || is_vardo());
    if (streamer)
        streamer->set_frame_delay(delay);
}

// ---- faults ------------------------------------------------------------------------------------

void CameraMDI::reinit_faulted_stream()
{
    // A stalled live stream re-initialises itself (its fault comes as it does so). A fault in
    // STATE_INIT means the negotiation stopped (a stream-channel write lost or refused): start it
    // again in the same way, a little later.
    if (!streamer || streamer->get_state() != CAMERA_STREAM::STATE_INIT)
        return;
    KX_LOG_INFO() << Q_FUNC_INFO << get_ip_string() << "Re-initialize the stream in" << fault_reinit_delay_ms << "ms";
    QTimer::singleShot(fault_reinit_delay_ms, this, [this] {
        if (in_shutdown || is_offline() || !streamer || streamer->get_state() != CAMERA_STREAM::STATE_INIT)
            return;
        streamer->zsp_socket_is_ready(get_ip_addr());
    });
}

// ---- the drain ---------------------------------------------------------------------------------

void CameraMDI::drain_frames(uint32_t mode)
{
    static const QString tag = QStringLiteral("[CameraMDI::streamer_image_received()]");
    while (!in_shutdown && streamer && streamer->get_image_count() > 0) {
        std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame = streamer->image_take_first();
        if (!frame) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "!![RESOURCE EMPTY]!! imageBufferPtr was nullptr!";
            continue;
        }
        frame->LogMyId(&tag);
        const bool live_frame = frame->GetSeqNbr() == 0;
        switch (mode) {
        case CAMERA_STREAM::STREAM_RAW_METADATA:
            if (live_frame) {
                KX_LOG_DEBUG() << Q_FUNC_INFO << "STREAM_RAW_METADATA: Drop live frame.";
                release_buffer(std::move(frame));
            } else if (late_review_frame(*frame, frame->GetSeqNbr() != 1)) {
                release_buffer(std::move(frame));
            } else {
                process_received_metadata(std::move(frame));
            }
            break;
        case CAMERA_STREAM::STREAM_COPY_IMAGE:
        case CAMERA_STREAM::STREAM_SESSION_IMAGE:
        case CAMERA_STREAM::STREAM_SAVE_IMAGE:
            if (live_frame) {
                KX_LOG_DEBUG() << Q_FUNC_INFO
                               << (mode == CAMERA_STREAM::STREAM_RAW_METADATA ? "STREAM_RAW_METADATA: Drop live frame."
                                       : mode == CAMERA_STREAM::STREAM_SAVE_IMAGE ? "STREAM_SAVE_IMAGE: Drop live frame."
                                                                                   : "STREAM_COPY_IMAGE: Drop live frame.");
                release_buffer(std::move(frame));
            } else if (mode == CAMERA_STREAM::STREAM_SAVE_IMAGE) {
                route_save_frame(std::move(frame));
            } else if (mode == CAMERA_STREAM::STREAM_RAW_METADATA) {
                release_buffer(std::move(frame));
            } else {
                route_chunk_frame(std::move(frame));
            }
            break;
        default:
            if (!show_newest_frame(std::move(frame), tag))
                return;
            break;
        }
    }
    sync_in_frame_check();
}

bool CameraMDI::show_newest_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame, const QString& tag)
{
    static const QString dropped_tag = QStringLiteral("[%1-LV THROW AWAY]").arg(tag);
    // Only the newest queued frame is shown; the older ones go back at once.
    while (!in_shutdown && streamer->get_image_count() > 0) {
        std::unique_ptr<KX_MEMPOOL::KxImageBuffer> newer = streamer->image_take_first();
        if (!newer) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "!![RESOURCE EMPTY LV THROW AWAY]!! imageBufferPtr was nullptr!";
            break;
        }
        frame->LogMyId(&dropped_tag);
        release_buffer(std::move(frame));
        frame = std::move(newer);
    }
    if (in_shutdown) {
        release_buffer(std::move(frame));
        return false;
    }
    if (!camera_ptr || camera_ptr->offline || !video_player) {
        release_buffer(std::move(frame));
        return true;
    }
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->set_status_text(has_tiff_header(*frame) ? QStringLiteral("TIF-live") : QString());
    video_player->receive_image(std::move(frame));
    return true;
}

// ---- the action strip's buttons ----------------------------------------------------------------

void CameraMDI::connect_strip_focus()
{
    // The strip's buttons trigger the main window's actions, which reach the window that has the
    // focus; a tool button takes no focus when clicked, so the press hands it to this window first.
    CameraActions* strip = camera_info ? camera_info->actions_strip() : nullptr;
    if (!strip)
        return;
    for (QToolButton* button : strip->findChildren<QToolButton*>())
        connect(button, &QToolButton::pressed, this, &CameraMDI::take_command_focus);
}

void CameraMDI::take_command_focus()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (!host || (hasFocus() && host->get_active_camera() == this))
        return;
    setFocus(Qt::MouseFocusReason);
    if (!hasFocus()) {
        // The main window is not the active window (no focus moves): bind all the same.
        QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
        focusInEvent(&event);
    }
}
