// Tracking on the displayed frames, fed by the video view's histogram processor: the exposure
// tracking holds the brightness of the exposure reticle's region by nudging the exposure time,
// and the PC-side video trigger compares the video-trigger reticle's region with a learned
// reference, colours the reticle and, where the camera cannot trigger by itself, triggers it.
#include "CameraMDI.h"

#include "CameraInfo.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "ClientMath.h"
#include "Logger.h"
#include "kxRectItem.h"

#include <cstdlib>

namespace {

constexpr uint32_t REG_TRACK_EXPOSURE = 0xE82C;
constexpr uint32_t REG_TRACK_MIN_EXPOSURE = 0xE83C;
constexpr uint32_t REG_TRACK_FRAME_RATE = 0xE824;
constexpr uint32_t REG_TRACK_OVERHEAD = 0xC0F0;
constexpr uint32_t REG_TRACK_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_TRACK_CAMERA_STATE = 0xE854;

// Passed to set_vt_look() as a plain int. VT_LOOK_CHANGE has no case label there and is drawn by
// the default branch.
enum VtLook { VT_LOOK_LEARNING, VT_LOOK_RENEWING, VT_LOOK_QUIET, VT_LOOK_CHANGE };

void set_histogram_region(const QRect& rect)
{
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->set_histogram_roi(rect);
}

} // namespace

// ---- exposure tracking -------------------------------------------------------------------------

int CameraMDI::histogram_peak(const QList<uint32_t>& histogram)
{
    // The strict comparison keeps the lowest bin when several tie, so counts of 5, 9, 9, 2 give 1.
    // An empty histogram gives 0.
    int peak = 0;
    for (int i = 1; i < histogram.size(); ++i)
        if (histogram[i] > histogram[peak])
            peak = i;
    return peak;
}

// Moves the exposure by half the brightness difference, truncated toward zero: 1000 with a diff of
// -30 becomes 985, and a diff of 7 adds 3. The upper limit is applied after the lower one, so it
// wins if the two ever cross.
uint32_t CameraMDI::ae_corrected_exposure(uint32_t exposure, int diff, uint32_t min_exposure, uint32_t max_exposure)
{
    // The sum is signed and 64 bits wide, so a large negative correction to a short exposure goes
    // below zero and is clamped instead of wrapping to a huge value.
    int64_t value = static_cast<int64_t>(exposure) + static_cast<int64_t>(diff * 0.5);
    if (value < static_cast<int64_t>(min_exposure))
        value = min_exposure;
    if (value > static_cast<int64_t>(max_exposure))
        value = max_exposure;
    return static_cast<uint32_t>(qMax<int64_t>(value, 0));
}

void CameraMDI::set_ae_tracking(bool on)
{
    if (!video_player || !video_player->get_ae_reticle())
        return;
    // The reticle's enabled flag is the inverse of tracking: a disabled reticle means tracking
    // runs. It has to be read before the next line overwrites it.
    const bool was_running = !video_player->is_ae_reticle_enabled();
    // This must come before ae_track(), which returns at once while the reticle is still enabled.
    video_player->set_ae_reticle_enabled(!on);
    if (on) {
        ae_state = 0;
        ae_track();
    } else if (was_running) {
        // Done only if tracking was running, so a repeated switch-off leaves the histogram
        // processor alone; vt_track() uses the same region and request flag.
        disconnect(&video_player->histogram(), &kxHistoProc::ready, this, &CameraMDI::ae_track);
        set_histogram_region(QRect());
        video_player->histogram_request = false;
    }
}

// A state machine stepped once by set_ae_tracking() and then by each ready signal: state 0 sets up
// the processor, state 1 averages the reference peak, state 2 corrects the exposure.
void CameraMDI::ae_track()
{
    if (!video_player || !video_player->get_ae_reticle() || video_player->is_ae_reticle_enabled())
        return;
    if (ae_state == 1) {
        ae_baseline();
        return;
    }
    if (ae_state == 2) {
        ae_process();
        return;
    }
    if (ae_state != 0)
        return;
    ae_peak_level = 0;
    ae_ready = false;
    ae_count = 0;
    ae_written_exposure.reset();
    const QRect rect = video_player->get_ae_reticle_rect();
    kxHistoProc& processor = video_player->histogram();
    processor.roi = rect;
    // The setup runs again whenever the state falls back to 0; a unique connection keeps one
    // histogram from stepping the machine twice.
    connect(&processor, &kxHistoProc::ready, this, &CameraMDI::ae_track, Qt::UniqueConnection);
    video_player->histogram_request = true;
    set_histogram_region(rect);
    ae_state = 1;
}

void CameraMDI::ae_baseline()
{
    if (ae_ready) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "ae_ready is set, why are we here?";
        ae_state = 0;
        return;
    }
    ae_peak_level += histogram_peak(video_player->histogram().luma_histo);
    // Up to here ae_peak_level is a running sum; the division below turns it into the mean. Over
    // four frames, peaks of 100, 102, 101 and 103 add up to 406 and give 101.
    if (++ae_count >= ae_baseline_frames) {
        ae_ready = true;
        ae_state = 2;
        ae_peak_level /= static_cast<int32_t>(ae_baseline_frames);
    }
}

void CameraMDI::ae_process()
{
    if (!ae_ready) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "ae_ready is not set, why are we here?";
        ae_state = 0;
        return;
    }
    // Positive when the picture is darker than the reference, which lengthens the exposure. A
    // difference equal to the dead band is still ignored.
    const int diff = ae_peak_level - histogram_peak(video_player->histogram().luma_histo);
    if (std::abs(diff) <= ae_dead_band)
        return;
    const uint32_t max_exposure = ClientMath::calc_max_exposure(
        static_cast<int32_t>(read_camera_cache(REG_TRACK_FRAME_RATE, nullptr)),
        read_camera_cache(REG_TRACK_OVERHEAD, nullptr));
    const uint32_t current = read_camera_cache(REG_TRACK_EXPOSURE, nullptr);
    const uint32_t corrected
        = ae_corrected_exposure(current, diff, read_camera_cache(REG_TRACK_MIN_EXPOSURE, nullptr), max_exposure);
    // Only a change is written: not the exposure the camera holds (a correction held at a limit),
    // nor the one just sent while the cache still shows the exposure it was computed from.
    if (corrected == current || (ae_written_exposure == corrected && ae_written_from == current))
        return;
    // The pair is remembered so that the same step is not sent twice; as soon as the cache shows
    // another exposure it no longer matches and writing is possible again.
    ae_written_exposure = corrected;
    ae_written_from = current;
    write_camera_register(REG_TRACK_EXPOSURE, corrected);
}

// ---- the PC-side video trigger -------------------------------------------------------------------

uint32_t CameraMDI::vt_count_changed(const QList<int32_t>& values, const QList<uint32_t>& reference, int level)
{
    // The reference was sized from the reticle when learning began, so only the pixels both lists
    // have are compared.
    const qsizetype n = qMin(values.size(), reference.size());
    const int32_t* v = values.constData();
    const uint32_t* r = reference.constData();
    uint32_t changed = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int32_t d = v[i] - static_cast<int32_t>(r[i]);
        // The level is inclusive: 120 against a reference of 100 counts at level 20, but not at
        // level 21.
        changed += static_cast<uint32_t>((d < 0 ? -d : d) >= level);
    }
    return changed;
}

bool CameraMDI::vt_roc_condition(uint32_t ltr_mode)
{
    // True needs bit 31 or bit 26, together with bit 29 set and bit 28 clear: 0xA0000000 passes,
    // 0xB0000000 does not.
    if (!(ltr_mode & 0x80000000u) && !(ltr_mode & (1u << 26)))
        return false;
    return !(ltr_mode & (1u << 28)) && (ltr_mode & (1u << 29));
}

void CameraMDI::set_vt_look(int look)
{
    kxRectItem* reticle = video_player ? video_player->get_vt_reticle() : nullptr;
    if (!reticle)
        return;
    switch (look) {
    case VT_LOOK_LEARNING:
    case VT_LOOK_RENEWING:
        reticle->enabled_pen = QPen(QBrush(Qt::white), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        // Renewing keeps the last green or red fill, so the reticle does not lose its verdict
        // while the reference is relearned.
        if (look == VT_LOOK_LEARNING)
            reticle->enabled_brush = QBrush(Qt::NoBrush);
        break;
    case VT_LOOK_QUIET:
        reticle->enabled_pen = QPen(QBrush(Qt::green), 3);
        reticle->enabled_brush = QBrush(QColor(0, 255, 0, 0x40), Qt::SolidPattern);
        break;
    default:
        reticle->enabled_pen = QPen(QBrush(Qt::red), 3);
        reticle->enabled_brush = QBrush(QColor(255, 0, 0, 0x40), Qt::SolidPattern);
        break;
    }
    reticle->update();
}

// Runs on each ready signal once set up: state 1 sums the reference, state 2 compares against it,
// and any other state performs the setup below.
void CameraMDI::vt_track()
{
    if (!video_player || !video_player->is_vt_reticle_visible())
        return;
    if (vt_track_state == 1) {
        vt_baseline_calc();
        return;
    }
    if (vt_track_state == 2) {
        vt_process();
        return;
    }
    vt_ready = false;
    vt_frame_count = 0;
    const QRect rect = video_player->get_vt_reticle_rect();
    // The state stays unchanged here, so the next call tries the setup again.
    if (rect.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The video_player returned an empty video trigger rectangle!";
        return;
    }
    kxHistoProc& processor = video_player->histogram();
    processor.roi = rect;
    connect(&processor, &kxHistoProc::ready, this, &CameraMDI::vt_track, Qt::UniqueConnection);
    video_player->histogram_request = true;
    set_histogram_region(rect);
    set_vt_look(VT_LOOK_LEARNING);
    // One sum per pixel of the region, starting at zero because vt_baseline_calc() adds to it.
    vt_pixels.fill(0, static_cast<qsizetype>(rect.width()) * rect.height());
    vt_track_state = 1;
}

void CameraMDI::vt_restart_learning()
{
    if (!video_player || !video_player->is_vt_reticle_visible() || vt_track_state == 0)
        return;
    // State 0 sends vt_track() past its two branches into a full setup with the reticle's present
    // rectangle.
    vt_track_state = 0;
    vt_track();
}

void CameraMDI::vt_baseline_calc()
{
    if (vt_ready) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "vt_ready is set, why are we here?";
        vt_track_state = 0;
        return;
    }
    const QList<int32_t>& values = video_player->histogram().roi_values;
    const qsizetype n = qMin(values.size(), vt_pixels.size());
    uint32_t* sums = vt_pixels.data();
    for (qsizetype i = 0; i < n; ++i)
        sums[i] += static_cast<uint32_t>(values[i]);
    if (++vt_frame_count >= vt_baseline_frames) {
        for (uint32_t& v : vt_pixels)
            v /= vt_baseline_frames;
        vt_ready = true;
        // The counter is reused in state 2, where it counts compared frames until the reference is
        // renewed.
        vt_frame_count = 0;
        vt_track_state = 2;
    }
}

void CameraMDI::vt_process()
{
    if (!vt_ready) {
        KX_LOG_WARN() << Q_FUNC_INFO << "vt_ready is NOT set! Why are we here?!!";
        vt_track_state = 0;
        return;
    }
    const int level = vt_pixel_level(get_vt_pix_thresh());
    const uint32_t area = vt_area_count(video_player->get_vt_reticle_rect(), get_vt_area_thresh());
    const uint32_t changed = vt_count_changed(video_player->histogram().roi_values, vt_pixels, level);
    const uint32_t state = read_camera_cache(REG_TRACK_CAMERA_STATE, nullptr);
    const bool roc = vt_roc_condition(read_camera_cache(REG_TRACK_LTR_MODE, nullptr));
    const bool camera_triggers = !vt_disabled();
    bool change;
    // In review, a camera that triggers by itself decides through bit 1 of its flags; otherwise
    // the pixel count decides, and reaching the area exactly is a change.
    if (state == STATE_REVIEW && camera_triggers)
        change = camera_info && (camera_info->vt_flags() & 2u);
    else
        change = changed >= area;
    if (change) {
        set_vt_look(VT_LOOK_CHANGE);
        if (state == STATE_ARMED && !camera_triggers)
            do_camera_trigger();
    } else {
        set_vt_look(VT_LOOK_QUIET);
        // With the condition from vt_roc_condition() met, a triggered camera gets a further
        // trigger call once the region matches the reference again.
        if (state == STATE_TRIGGERED && roc)
            do_camera_trigger();
    }
    if (++vt_frame_count >= get_vt_interval()) {
        // Renewal goes straight to state 1, keeping the connection and region. The sums are
        // cleared but keep their size, and no comparison or trigger happens until the new
        // reference is complete.
        vt_ready = false;
        vt_frame_count = 0;
        vt_pixels.fill(0);
        set_vt_look(VT_LOOK_RENEWING);
        vt_track_state = 1;
    }
}
