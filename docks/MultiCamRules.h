#pragma once

// The multi-camera dock's decisions as plain functions of the values they read, so that they can be
// checked without windows or cameras: the label of a camera, whether two cameras may be locked
// together, where the synchronised clip lands on a camera, how a group save's range is pulled into
// one camera's recording, and what the dock's controls show for the cameras' cached states.

#include "KxCameraInfo.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace MULTICAM_DOCK {

// 0: the user-defined name (any other value too), 1: the MAC address, 2: the IP address.
QString camera_label(const KX_COMM::KX_CAMERA_INFO* info, int display_index);

// Same model name and device version (each up to its NUL, case-sensitive).
bool same_model_and_version(const KX_COMM::KX_CAMERA_INFO& a, const KX_COMM::KX_CAMERA_INFO& b);

// The active camera's clip copied to another camera: same length, same distance from the trigger.
struct SyncPlacement {
    uint32_t clip_in = 0;
    uint32_t clip_out = 0;
    bool fits = false; // placed whole, without cutting
};
// act_clip_start/end: the active camera's clip (absolute frames, either order); act_trigger: its
// trigger frame; num_frames and trig_frame: the other camera's recording.
SyncPlacement place_sync_clip(uint32_t act_trigger, uint32_t act_clip_start, uint32_t act_clip_end,
    uint32_t num_frames, uint32_t trig_frame);

// A group save's range (relative to the trigger) placed on a camera with trig_frame T of
// num_frames N: start := max(start, -T), end := min(end, N - 1 - T), signed. The camera saves only
// when start < end afterwards.
struct SaveRange {
    int32_t clip_start = 0;
    int32_t clip_end = 0;
    bool saves() const { return clip_start < clip_end; }
};
SaveRange clamp_save_range(int32_t clip_start, int32_t clip_end, uint32_t trig_frame, uint32_t num_frames);

// One camera of the list as update_controls reads it from the register cache.
struct CameraControlState {
    bool online = false;
    bool selected = false;
    uint32_t state = 0;        // 0xE854
    uint32_t actions_on = 0;   // 0xC06C
    bool autosave_on = false;  // 0xA050 bit 31
};
struct ControlDecision {
    bool autosave_checked = false;
    bool group_armed = false;     // the arm action shows the de-arm icon
    bool show_review = false;     // frm_review
    bool show_save = false;       // tb_save
    bool show_sync = false;       // tb_sync_clip
    bool strip_enabled = true;    // cam_actions (the last online camera decides)
    bool any_online = false;
};
ControlDecision decide_controls(const QList<CameraControlState>& cameras);

} // namespace MULTICAM_DOCK
