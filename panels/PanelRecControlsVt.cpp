// The recording-controls page's image trigger: the group frm_vt drives the camera window's video
// trigger (reticle, thresholds, reference interval, mark only). A newer camera's own settings
// document (0xC0D4) is read at connect and after each change the camera announces, and taken over.
// The image trigger and the recording-settings page's exposure region exclude each other.
#include "PanelRecControls.h"

#include "CameraMDI.h"
#include "CameraVideo.h"
#include "ControlPanel.h"
#include "Logger.h"
#include "PanelRecSettings.h"
#include "SourceText.h"
#include "ui_PanelRecControls.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Carries image-trigger settings both ways between the page's widgets and CameraMDI, which stores
// them and owns the reticle. Operator changes run through the slots, which hand each value on with
// a true second argument. Camera settings come in through request_vt_info or reread_vt_info, which
// start a buffer read, and update_vt_info, which parses the result and stores it with false before
// touching the widgets. Cameras for which is_vardo() holds skip the document and follow the camera
// window's reticle. enableVtControls decides from the record mode and camera_state whether the
// group may be used.
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t VT_DOCUMENT_BYTES = 512;
constexpr int vt_retry_ms = 1000;

bool long_record_sub_mode(uint32_t ltr_mode)
{
    // Needs one bit of each pair: 0x90000000 has bits 31 and 28 and counts, while 0x80000000 alone
    // does not.
    const bool long_record = (ltr_mode & (1u << 31)) || (ltr_mode & (1u << 26));
    const bool sub_mode = (ltr_mode & (1u << 28)) || (ltr_mode & (1u << 29));
    return long_record && sub_mode;
}

// The states in which the camera state lets the page change the group.
bool group_follows(uint32_t state)
{
    // State 3 and everything above 4 are left out. In those enableVtControls only records
    // vt_allowed and leaves the widgets as they are.
    return state == 0 || state == 1 || state == 2 || state == 4;
}

} // namespace

void PanelRecControls::connect_vt_widgets()
{
    // The boxes are tied to clicked, which setChecked does not emit. Code that sets chk_vt_enable
    // therefore has to call vt_enable itself if the rest of the group is to follow.
    connect(ui->chk_vt_enable, &QCheckBox::clicked, this, &PanelRecControls::vt_enable);
    connect(ui->chk_vt_marker_only, &QCheckBox::clicked, this, &PanelRecControls::vt_mark_only);
    connect(ui->pb_vt_reset, &QPushButton::pressed, this, &PanelRecControls::vt_reset);
    // Slider and spin box drive each other. The loop ends because setting a value that is already
    // there emits nothing. Only the spin box reaches the camera slot, so one slider move is handed
    // on once.
    connect(ui->sld_vt_area, &QSlider::valueChanged, ui->spin_vt_area, &QSpinBox::setValue);
    connect(ui->spin_vt_area, &QSpinBox::valueChanged, ui->sld_vt_area, &QSlider::setValue);
    connect(ui->spin_vt_area, &QSpinBox::valueChanged, this, &PanelRecControls::vt_area_changed);
    connect(ui->sld_vt_change, &QSlider::valueChanged, ui->spin_vt_change, &QSpinBox::setValue);
    connect(ui->spin_vt_change, &QSpinBox::valueChanged, ui->sld_vt_change, &QSlider::setValue);
    connect(ui->spin_vt_change, &QSpinBox::valueChanged, this, &PanelRecControls::vt_change_changed);
    connect(ui->spin_refresh, &QSpinBox::valueChanged, this, &PanelRecControls::vt_refresh_changed);
}

void PanelRecControls::take_over_video_trigger(CameraMDI* camera)
{
    if (camera->is_vardo()) {
        // Here the camera window is the source: the box takes over whether the reticle is visible,
        // and vt_enable brings the dependent widgets into line.
        ui->chk_vt_enable->setChecked(camera->is_vt_reticle_visible());
        vt_enable(ui->chk_vt_enable->isChecked());
        return;
    }
    request_vt_info();
}

void PanelRecControls::show_vt_settings(CameraMDI* camera)
{
    if (!camera)
        return;
    // the slots these run find the values stored already and send nothing
    ui->spin_vt_area->setValue(static_cast<int>(camera->get_vt_area_thresh()));
    ui->spin_vt_change->setValue(static_cast<int>(camera->get_vt_pix_thresh()));
    ui->spin_refresh->setValue(static_cast<int>(camera->get_vt_interval()));
    // The boxes show stored state here, so nothing listening to them may take the change for an
    // operator's.
    const QSignalBlocker block_enable(ui->chk_vt_enable);
    const QSignalBlocker block_mark(ui->chk_vt_marker_only);
    ui->chk_vt_enable->setChecked(camera->is_vt_reticle_visible());
    // Mark only is shown unchecked for a vardo camera, whatever the stored flag says.
    ui->chk_vt_marker_only->setChecked(camera->get_vt_mark_only() && !camera->is_vardo());
}

// ---- the widgets' slots ------------------------------------------------------------------------

void PanelRecControls::vt_enable(bool)
{
    CameraMDI* camera = current_camera();
    if (!camera)
        return;
    // The box is the truth, not the argument, so a caller has to set it before calling.
    const bool on = ui->chk_vt_enable->isChecked();
    // The cast yields null when that page is absent or of another type, and the exposure controls
    // are then left alone.
    auto* settings = control_panel()
        ? qobject_cast<PanelRecSettings*>(control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS))
        : nullptr;
    if (settings) {
        // Exposure controls are switched only when their state differs from what is needed: off
        // while the image trigger is on, and on again once it is off.
        if (on && settings->get_ae_controls_allowed())
            settings->enable_ae_controls(false);
        else if (!on && !settings->get_ae_controls_allowed())
            settings->enable_ae_controls(true);
    }
    // Skipped when the reticle already matches, so taking over a visible reticle does not show it
    // a second time.
    if (camera->is_vt_reticle_visible() != on)
        camera->vt_reticle_show(on);
    {
        // The box shows what the camera window sends: its stored mark-only flag.
        const QSignalBlocker block(ui->chk_vt_marker_only);
        // Mark only can be used while the trigger is on and the camera window does not report it
        // disabled. Otherwise the box is greyed and unchecked, while the stored flag stays
        // untouched.
        const bool usable = on && !camera->vt_disabled();
        ui->chk_vt_marker_only->setEnabled(usable);
        ui->chk_vt_marker_only->setChecked(usable && camera->get_vt_mark_only());
    }
    for (QWidget* widget : { static_cast<QWidget*>(ui->pb_vt_reset), static_cast<QWidget*>(ui->lbl_vt_area),
             static_cast<QWidget*>(ui->sld_vt_area), static_cast<QWidget*>(ui->spin_vt_area),
             static_cast<QWidget*>(ui->lbl_vt_change), static_cast<QWidget*>(ui->sld_vt_change),
             static_cast<QWidget*>(ui->spin_vt_change), static_cast<QWidget*>(ui->lbl_refresh),
             static_cast<QWidget*>(ui->spin_refresh) })
        widget->setEnabled(on);
}

void PanelRecControls::vt_mark_only(bool)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    // The flag true marks a change made on the page. update_vt_info passes false for values that
    // came from the camera.
    camera->set_vt_mark_only(ui->chk_vt_marker_only->isChecked(), true);
}

void PanelRecControls::vt_area_changed(int new_area)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    camera->set_vt_area_thresh(static_cast<uint32_t>(new_area), true);
}

void PanelRecControls::vt_change_changed(int new_change)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    camera->set_vt_pix_thresh(static_cast<uint32_t>(new_change), true);
}

void PanelRecControls::vt_refresh_changed(int new_refresh)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    camera->set_vt_interval(static_cast<uint32_t>(new_refresh), true);
}

void PanelRecControls::vt_reset()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    camera->vt_reticle_reset();
}

// ---- the camera's settings ---------------------------------------------------------------------

void PanelRecControls::request_vt_info()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    if (!camera->video_player) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera video player!";
        return;
    }
    const QRect rect = camera->video_player->get_vt_reticle_rect();
    // An empty QRect has its right edge left of its left edge, or its bottom above its top, which
    // is how a missing reticle shows.
    if (rect.right() < rect.left() || rect.bottom() < rect.top()) {
        // no frame (and so no reticle) yet; asked again while the page follows the same camera
        const uint32_t ip = page_camera_ip;
        // Tries again every vt_retry_ms, one second, until a rectangle exists. The captured
        // address ends the chain once the page follows another camera or none, and the timer is
        // dropped with the panel, its context object.
        QTimer::singleShot(vt_retry_ms, this, [this, ip] {
            if (ip != 0 && ip == page_camera_ip)
                request_vt_info();
        });
        return;
    }
    if (!camera->is_vardo())
        camera->start_camera_read_buf(CameraMDI::GIGE_REG_VTRIG_SETTINGS_JSON, VT_DOCUMENT_BYTES, true);
}

void PanelRecControls::reread_vt_info()
{
    CameraMDI* camera = current_camera();
    // Unlike request_vt_info this does not wait for a reticle. It only starts the read, and
    // update_vt_info takes the result from the buffer.
    if (camera && !camera->is_vardo())
        camera->start_camera_read_buf(CameraMDI::GIGE_REG_VTRIG_SETTINGS_JSON, VT_DOCUMENT_BYTES, true);
}

void PanelRecControls::update_vt_info()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    if (camera->is_vardo())
        return;
    const std::unique_ptr<QByteArray> block = camera->read_camera_buffer(CameraMDI::GIGE_REG_VTRIG_SETTINGS_JSON, nullptr);
    if (!block) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No HW Video Trigger json_data read.";
        return;
    }
    // The document ends at its first NUL: a read of the whole block pads a shorter one with them.
    const qsizetype end = block->indexOf('\0');
    // A block that starts with NUL gives an empty document and stops at the length check below.
    // Without any NUL the whole block is used.
    const QByteArray bytes = end < 0 ? *block : block->left(end);
    const QString text = QString::fromLocal8Bit(bytes);
    if (text.size() < 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "HW Video Trigger json_data length <= 1.";
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO
                       << "GIGE_REG_VTRIG_SETTINGS_JSON Got a parse err:" << KX_LOG::errorName(error)
                       << "str:" << text;
        return;
    }
    const QJsonObject object = document.object();
    const QJsonValue control_value = object.value(QLatin1StringView("control"));
    if (control_value.isUndefined() || control_value.isNull()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No control entry in VT JSON response!";
        return;
    }
    // Bit 0 says the trigger is on, and a clear bit 1 means mark only: 1 is on with mark only, 3
    // is on without it, 0 is off. A value that is not a whole number counts as 0, so off.
    const int control = control_value.toInt(0);
    if ((control & 1) == 0) {
        // With the trigger off, the remaining entries are not read and the stored thresholds stay
        // as they were.
        ui->chk_vt_enable->setChecked(false);
        vt_enable(false);
        return;
    }
    // Applies an entry only when it is present and not null, so a partial document leaves the
    // other settings alone.
    const auto take = [&](const char* key, const std::function<void(int)>& apply) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (!value.isUndefined() && !value.isNull())
            apply(value.toInt());
    };
    take("area_thresh", [&](int v) {
        // Stored before the spin box is set, because setting the box runs vt_area_changed. That
        // slot then finds the camera's value in place and does not send it back. The next two
        // entries keep the same order.
        camera->set_vt_area_thresh(static_cast<uint32_t>(v), false);
        ui->spin_vt_area->setValue(v);
    });
    take("pix_thresh", [&](int v) {
        camera->set_vt_pix_thresh(static_cast<uint32_t>(v), false);
        ui->spin_vt_change->setValue(v);
    });
    take("interval", [&](int v) {
        camera->set_vt_interval(static_cast<uint32_t>(v), false);
        ui->spin_refresh->setValue(v);
    });
    // The rectangle in 64 bits (no sum wraps round), and only where it lies inside the frame.
    qint64 left = 0, top = 0, right = -1, bottom = -1;
    take("roi_x", [&](int v) { left = v; });
    take("roi_y", [&](int v) { top = v; });
    // Needs roi_x read first. Edges are inclusive as in QRect: x 100 and width 50 give a right
    // edge of 149. Without a width, right stays -1 and the rectangle fails the check below unless
    // roi_x is negative too.
    take("roi_width", [&](int v) { right = qint64(v) + left - 1; });
    take("roi_height", [&](int v) { bottom = qint64(v) + top - 1; });
    // Without a player this is an empty rectangle ending at -1, which no valid rectangle fits, so
    // the reticle keeps its place.
    const QRect image = camera->video_player ? camera->video_player->get_image_rect() : QRect();
    const bool valid = right >= left && bottom >= top;
    if (valid && left >= image.left() && top >= image.top() && right <= image.right() && bottom <= image.bottom())
        camera->reset_vt_reticle(QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom))));
    else if (valid)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The camera's rectangle lies outside the frame:" << left << top << right
                       << bottom << image;
    const bool disabled = camera->vt_disabled();
    // Mark only is forced off when the camera window reports the trigger as disabled, whatever bit
    // 1 says.
    const bool mark_only = disabled ? false : (control & 2) == 0;
    ui->chk_vt_enable->setChecked(true);
    // Must come before the mark-only box is set: vt_enable fills that box from the stored flag,
    // which is still the old one here.
    vt_enable(true);
    {
        const QSignalBlocker block_mark(ui->chk_vt_marker_only);
        ui->chk_vt_marker_only->setEnabled(!disabled);
        ui->chk_vt_marker_only->setChecked(mark_only);
    }
    camera->set_vt_mark_only(mark_only, false);
    // shown afresh: the camera gets its own rectangle and the whole settings back
    camera->vt_reticle_show(false);
    camera->vt_reticle_show(true);
}

void PanelRecControls::enableVtControls(bool enable)
{
    CameraMDI* camera = current_camera();
    const bool sub_mode = long_record_sub_mode(read_camera_cache(REG_LTR_MODE));
    // Allowed outside a long-record sub mode, and for a vardo camera even within one. A request to
    // enable that fails this test falls through and disables the group instead.
    if (enable && (!sub_mode || (camera && camera->is_vardo()))) {
        // Remembered even when camera_state keeps the widgets from changing now, so the permission
        // is not lost.
        vt_allowed = true;
        if (group_follows(camera_state))
            ui->frm_vt->setEnabled(true);
        return;
    }
    // In a sub mode with no camera the kind of camera is unknown, so vt_allowed keeps its earlier
    // value.
    if (enable && !camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    vt_allowed = false;
    if (!group_follows(camera_state))
        return;
    ui->frm_vt->setEnabled(false);
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    // setChecked does not run vt_enable, so the reticle has to be hidden separately on the next
    // line.
    ui->chk_vt_enable->setChecked(false);
    camera->vt_reticle_show(false);
}
