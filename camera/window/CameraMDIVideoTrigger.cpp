// The camera window's video trigger and exposure region: the settings the recording-controls page
// edits (thresholds, reference interval, mark only), the video-trigger reticle shown, moved and
// reset with the camera's settings document 0xC0D4 following it, and the exposure reticle the
// recording-settings page shows and resets.
#include "CameraMDI.h"

#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "Logger.h"
#include "kxRectItem.h"
#include "kxSensor.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr uint32_t REG_LTR_MODE = 0xC7B0;

QByteArray document_text(const QJsonObject& object)
{
    // one key per line, keys in alphabetical order
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Marks a region that does not lie wholly inside the image: the reticle, where there is one, is
// filled with a magenta cross pattern at about a quarter opacity (0x40 of 255). The callers return
// right after this, so the camera is not sent that region.
void show_out_of_image(CameraVideo* view, const QRect& rect)
{
    if (kxRectItem* reticle = view->get_vt_reticle()) {
        reticle->enabled_brush = QBrush(QColor(255, 0, 255, 0x40), Qt::CrossPattern);
        reticle->update();
    }
    KX_LOG_DEBUG() << "trig_rect:" << rect << "is not contained in the image:" << view->get_image_rect();
}

// QRect keeps inclusive corners, right being left + width - 1, so a 1x1 rectangle at (5,5) has
// right 5 and counts as filled, while QRect() has right -1 below left 0 and counts as empty.
bool empty_rect(const QRect& r)
{
    return r.right() < r.left() || r.bottom() < r.top();
}

} // namespace

bool CameraMDI::has_video_trigger() const
{
    return sensor && sensor->has_video_trigger();
}

// True without a trigger in the camera, or when the cached mode register has bit 26 or 31 together
// with bit 28 or 29. For example 0x14000000 (bits 28 and 26) gives true, while 0x04000000 or
// 0x10000000 alone gives false.
bool CameraMDI::vt_disabled() const
{
    if (!has_video_trigger())
        return true;
    const uint32_t ltr_mode = read_camera_cache(REG_LTR_MODE, nullptr);
    const bool long_record = (ltr_mode & (1u << 26)) || (ltr_mode & (1u << 31));
    return long_record && (ltr_mode & ((1u << 28) | (1u << 29)));
}

// ---- the settings ------------------------------------------------------------------------------

void CameraMDI::set_vt_area_thresh(uint32_t value, bool send)
{
    // An unchanged value ends here even with send set, so calling again with the same number
    // writes nothing. The other setters follow the same pattern: the member is updated whatever
    // the camera can do, and vt_reticle_show() later sends the members together.
    if (static_cast<uint32_t>(vt_area) == value)
        return;
    vt_area = static_cast<int>(value);
    if (send && has_video_trigger())
        write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON, document_text({ { QStringLiteral("area_thresh"), vt_area } }));
}

void CameraMDI::set_vt_pix_thresh(uint32_t value, bool send)
{
    if (static_cast<uint32_t>(vt_change) == value)
        return;
    vt_change = static_cast<int>(value);
    if (send && has_video_trigger())
        write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON, document_text({ { QStringLiteral("pix_thresh"), vt_change } }));
}

void CameraMDI::set_vt_mark_only(bool value, bool send)
{
    if (mark_only == value)
        return;
    mark_only = value;
    // The control key is 1 for mark only and 3 otherwise; vt_reticle_show(false) writes 0.
    if (send && has_video_trigger())
        write_camera_buffer(
            GIGE_REG_VTRIG_SETTINGS_JSON, document_text({ { QStringLiteral("control"), mark_only ? 1 : 3 } }));
}

void CameraMDI::set_vt_interval(uint32_t value, bool send)
{
    if (static_cast<uint32_t>(vt_refresh) == value)
        return;
    vt_refresh = static_cast<int>(value);
    if (send && has_video_trigger())
        write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON, document_text({ { QStringLiteral("interval"), vt_refresh } }));
}

// ---- the reticle -------------------------------------------------------------------------------

bool CameraMDI::is_vt_reticle_visible() const
{
    return video_player && video_player->is_vt_reticle_visible();
}

// The detection and the camera are touched on a change of visibility only; otherwise the view's
// flags are just set again. vt_changed() and vt_reticle_reset() therefore hide and then show, to
// force a restart of the detection and a fresh settings write.
void CameraMDI::vt_reticle_show(bool show)
{
    if (!video_player)
        return;
    // Read before the setter below, which would overwrite the state the branches compare with.
    const bool was_visible = video_player->is_vt_reticle_visible();
    video_player->set_vt_reticle_visible(show);
    video_player->set_vt_reticle_enabled(show);
    if (show && !was_visible) {
        // the PC-side detection learns the region anew
        vt_ready = false;
        vt_frame_count = 0;
        vt_track_state = 0;
        vt_track();
        connect(video_player, &CameraVideo::videoRectChanged, this, &CameraMDI::vt_changed, Qt::UniqueConnection);
        if (!has_video_trigger())
            return;
        QRect rect = video_player->get_vt_reticle_rect();
        if (empty_rect(rect)) {
            // The view is reset directly because vt_reticle_reset() would hide and show a visible
            // reticle and so come back into this method.
            video_player->reset_vt_reticle(QRect());
            video_player->set_vt_reticle_enabled(true);
            rect = video_player->get_vt_reticle_rect();
            if (empty_rect(rect)) {
                KX_LOG_WARN() << Q_FUNC_INFO << "Unable to pull valid vt_rect after vt_reticle_reset().";
                return;
            }
        }
        // The whole rectangle must fit: in a 1280x720 image at (0,0), a region from x 1200 and 100
        // wide ends at 1299, past 1279, and is not sent.
        if (!video_player->get_image_rect().contains(rect)) {
            show_out_of_image(video_player, rect);
            return;
        }
        // A full document, since settings changed with send false have reached only the members so
        // far.
        write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON,
            document_text({ { QStringLiteral("control"), mark_only ? 1 : 3 }, { QStringLiteral("roi_x"), rect.x() },
                { QStringLiteral("roi_y"), rect.y() }, { QStringLiteral("roi_width"), rect.width() },
                { QStringLiteral("roi_height"), rect.height() }, { QStringLiteral("pix_thresh"), vt_change },
                { QStringLiteral("area_thresh"), vt_area }, { QStringLiteral("interval"), vt_refresh } }));
    } else if (!show && was_visible) {
        // Undoes the showing: rectangle changes no longer reach vt_changed(), the histogram goes
        // back to the whole image, and a camera with its own trigger gets control 0.
        disconnect(&video_player->histogram(), &kxHistoProc::ready, this, &CameraMDI::vt_track);
        disconnect(video_player, &CameraVideo::videoRectChanged, this, &CameraMDI::vt_changed);
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->set_histogram_roi(QRect());
        video_player->histogram_request = false;
        if (has_video_trigger())
            write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON, document_text({ { QStringLiteral("control"), 0 } }));
    }
}

// Connected to the view's rectangle changes while the reticle is shown. An empty rectangle is
// first replaced through a reset; one reaching outside the image is marked and not sent.
void CameraMDI::vt_changed()
{
    if (!video_player)
        return;
    if (!has_video_trigger()) {
        // The camera has no trigger of its own to tell, but the detection here must watch the
        // place the operator moved the reticle to: it learns the new rectangle.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "VT not supported?";
        if (video_player->is_vt_reticle_visible()) {
            vt_reticle_show(false);
            vt_reticle_show(true);
        }
        return;
    }
    QRect rect = video_player->get_vt_reticle_rect();
    if (empty_rect(rect)) {
        vt_reticle_reset();
        rect = video_player->get_vt_reticle_rect();
        if (empty_rect(rect)) {
            KX_LOG_WARN() << Q_FUNC_INFO << "Unable to pull valid vt_rect after vt_reticle_reset().";
            return;
        }
    }
    if (!video_player->get_image_rect().contains(rect)) {
        show_out_of_image(video_player, rect);
        return;
    }
    write_camera_buffer(GIGE_REG_VTRIG_SETTINGS_JSON,
        document_text({ { QStringLiteral("roi_x"), rect.x() }, { QStringLiteral("roi_y"), rect.y() },
            { QStringLiteral("roi_width"), rect.width() }, { QStringLiteral("roi_height"), rect.height() } }));
    // For a visible reticle, hiding writes control 0 and showing writes the full document, so the
    // camera is switched on again with the new region and the detection here starts over.
    vt_reticle_show(false);
    vt_reticle_show(true);
}

void CameraMDI::reset_vt_reticle(const QRect& r)
{
    if (!video_player)
        return;
    // Taken before the reset, which replaces the item. Enabled follows visible because
    // vt_reticle_show() sets the two together.
    const bool visible = video_player->is_vt_reticle_visible();
    video_player->reset_vt_reticle(r);
    // the new item keeps the old one's state
    video_player->set_vt_reticle_visible(visible);
    video_player->set_vt_reticle_enabled(visible);
}

// A hidden reticle is only reset in the view, with nothing written. A visible one is hidden and
// shown again so that the detection and the camera take the new rectangle.
void CameraMDI::vt_reticle_reset()
{
    if (!video_player)
        return;
    const bool visible = video_player->is_vt_reticle_visible();
    reset_vt_reticle(QRect());
    if (visible) {
        vt_reticle_show(false);
        vt_reticle_show(true);
    }
}

// ---- the exposure region -----------------------------------------------------------------------

void CameraMDI::set_ae_reticle_visible(bool on)
{
    if (video_player)
        video_player->set_ae_reticle_visible(on);
}

void CameraMDI::reset_ae_reticle()
{
    if (video_player)
        video_player->reset_ae_reticle();
}

bool CameraMDI::is_ae_reticle_visible() const
{
    return video_player && video_player->is_ae_reticle_visible();
}

bool CameraMDI::is_ae_reticle_locked() const
{
    // An item must exist: with none the answer is false, rather than locked for want of being
    // enabled.
    return video_player && video_player->get_ae_reticle() && !video_player->is_ae_reticle_enabled();
}

