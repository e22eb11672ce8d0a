/*
 * Computes the dock's decisions from passed values alone, keeping no state between calls. Camera
 * text fields are cut at their NUL before they are shown or compared. Clip and save ranges are
 * placed relative to each recording's trigger, with 64-bit intermediates where 32-bit sums or
 * differences could wrap. The control decision folds the cameras' states in list order, so that
 * order matters.
 */
#include "MultiCamRules.h"

#include "ZcpCodec.h"

#include <QHostAddress>

#include <algorithm>
#include <cstring>

namespace MULTICAM_DOCK {

namespace {

constexpr uint32_t kMcStateArmed = 2;
constexpr uint32_t kMcStateReview = 8;

// The search is bounded by size because a field filled to its last byte has no NUL.
QByteArray mc_field_text(const char* field, size_t size)
{
    const void* nul = std::memchr(field, 0, size);
    const size_t length = nul ? size_t(static_cast<const char*>(nul) - field) : size;
    return QByteArray(field, qsizetype(length));
}

} // namespace

QString camera_label(const KX_COMM::KX_CAMERA_INFO* info, int display_index)
{
    if (!info)
        return {};
    switch (display_index) {
    case 1: {
        QString text = QStringLiteral("%1:%2:%3:%4:%5:%6");
        // Each arg call replaces the lowest-numbered marker left, so the bytes land in array
        // order; 10 becomes "0a".
        for (uint8_t byte : info->mac)
            text = text.arg(uint(byte), 2, 16, QLatin1Char('0'));
        return text;
    }
    case 2:
        return QHostAddress(KX_COMM::ZCP::host_order_from_key(info->ip_addr)).toString();
    default:
        return QString::fromUtf8(mc_field_text(info->user_name, sizeof info->user_name));
    }
}

bool same_model_and_version(const KX_COMM::KX_CAMERA_INFO& a, const KX_COMM::KX_CAMERA_INFO& b)
{
    return mc_field_text(a.model, sizeof a.model) == mc_field_text(b.model, sizeof b.model)
        && mc_field_text(a.device_version, sizeof a.device_version)
        == mc_field_text(b.device_version, sizeof b.device_version);
}

SyncPlacement place_sync_clip(uint32_t act_trigger, uint32_t act_clip_start, uint32_t act_clip_end,
    uint32_t num_frames, uint32_t trig_frame)
{
    const uint32_t act_in = act_clip_start;
    const uint32_t act_out = std::max(act_clip_start, act_clip_end);
    const uint32_t size = act_out - act_in + 1;
    const bool pre_trigger = act_trigger > act_out;
    const bool post_trigger = !pre_trigger && act_trigger < act_in;
    // Counts the frames strictly between clip and trigger: a clip 10..19 with trigger 25 has size
    // 10 and gap 5.
    const uint32_t gap = pre_trigger ? act_trigger - act_out - 1 : post_trigger ? act_in - act_trigger - 1 : 0;
    const uint32_t last_frame = num_frames - 1;

    SyncPlacement placed;
    if (post_trigger) {
        if (uint64_t(trig_frame) + gap + size < num_frames) {
            placed.clip_in = trig_frame + gap + 1;
            placed.fits = true;
        } else {
            const int64_t start = int64_t(num_frames) - 1 - int64_t(size);
            placed.clip_in = start < 0 ? 0 : uint32_t(start);
        }
    } else if (pre_trigger) {
        if (uint64_t(gap) + size > trig_frame) {
            placed.clip_in = 0;
        } else {
            // With gap 5, size 10 and trig_frame 100 the clip starts at 85 and ends at 94, again
            // leaving 5 frames before the trigger.
            placed.clip_in = trig_frame - gap - size;
            placed.fits = true;
        }
    } else {
        // The trigger lies inside the clip, so its offset from the clip's start is kept; signed
        // arithmetic exposes a start before frame 0.
        const int64_t available = int64_t(trig_frame) - int64_t(act_trigger - act_in);
        if (available < 0) {
            placed.clip_in = 0;
        } else {
            placed.clip_in = uint32_t(available);
            placed.fits = true;
        }
    }
    const uint64_t out = uint64_t(placed.clip_in) + size - 1;
    // An empty recording is tested separately because last_frame has then wrapped to the largest
    // uint32_t.
    if (num_frames == 0 || out > last_frame) {
        placed.clip_out = num_frames == 0 ? 0 : last_frame;
        placed.fits = false;
    } else {
        placed.clip_out = uint32_t(out);
    }
    return placed;
}

SaveRange clamp_save_range(int32_t clip_start, int32_t clip_end, uint32_t trig_frame, uint32_t num_frames)
{
    // For trigger 100 of 1000 frames the limits are -100 and 899. A range wholly outside them
    // comes back with start above end, so saves() is false.
    const int64_t first = -int64_t(trig_frame);
    const int64_t last = int64_t(num_frames) - 1 - int64_t(trig_frame);
    SaveRange range;
    range.clip_start = int32_t(std::clamp<int64_t>(std::max<int64_t>(clip_start, first), INT32_MIN, INT32_MAX));
    range.clip_end = int32_t(std::clamp<int64_t>(std::min<int64_t>(clip_end, last), INT32_MIN, INT32_MAX));
    return range;
}

ControlDecision decide_controls(const QList<CameraControlState>& cameras)
{
    ControlDecision d;
    if (cameras.isEmpty()) {
        d.autosave_checked = false;
        return d;
    }
    bool autosave_all = true;
    bool other_than_review = false;
    int selected_in_review = 0;
    for (const CameraControlState& camera : cameras) {
        // Offline cameras have no say in any control.
        if (!camera.online)
            continue;
        d.any_online = true;
        autosave_all = autosave_all && camera.autosave_on;
        // Overwritten on each pass, like show_review below, so the last online camera decides;
        // group_armed instead stays set once one camera is armed.
        d.strip_enabled = camera.actions_on != 0;
        d.show_review = camera.state == kMcStateReview;
        if (camera.state == kMcStateArmed)
            d.group_armed = true;
        if (camera.state == kMcStateReview) {
            if (camera.selected)
                ++selected_in_review;
        } else {
            other_than_review = true;
        }
    }
    d.autosave_checked = autosave_all;
    d.show_save = !other_than_review;
    d.show_sync = selected_in_review > 1;
    return d;
}

} // namespace MULTICAM_DOCK
