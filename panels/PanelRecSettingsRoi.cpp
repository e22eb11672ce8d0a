// The recording-settings page: image size, region of interest, aspect ratio, centring and ROI
// autoset.
#include "PanelRecSettings.h"

#include "CameraMDI.h"
#include "CameraVideo.h"
#include "Logger.h"
#include "kxSensor.h"
#include "ui_PanelRecSettings.h"

namespace {

// Pixels per slider position. The sliders count in these steps while the spin boxes count in
// pixels, so conversions between the two multiply or divide by them. The defaults apply when there
// is no camera or no sensor to ask.
struct Steps {
    int x = 4;
    int y = 2;
};

// Both steps are kept at 1 or more, because the callers divide and take remainders by them. A
// sensor that reports 0 therefore gives 1 instead of a division by zero.
Steps steps_of(const CameraMDI* camera)
{
    const kxSensor* sensor = camera ? camera->get_sensor() : nullptr;
    if (!sensor)
        return {};
    return { static_cast<int>(std::max(1u, sensor->get_roi_x_step())),
        static_cast<int>(std::max(1u, sensor->get_roi_y_step())) };
}

// Sets a spin box without its change signal, so a handler can update the other controls without
// setting off their handlers in turn. The spin box still clamps to its range, which is why callers
// that need the accepted number read value() back.
void set_blocked(QSpinBox* spin, int value)
{
    const QSignalBlocker block(spin);
    spin->setValue(value);
}

}  // namespace

// Passes on the page's custom_aspect, so callers name only the direction: true turns a width into
// a height, false a height into a width.
int PanelRecSettings::aspect_length(bool height_from_width, int length, int aspect) const
{
    return REC_SETTINGS::aspect_length(height_from_width, length, aspect, custom_aspect);
}

// Only leaves a flag on the camera's video player; nothing is redrawn here. Without a camera or a
// player the request is dropped.
void PanelRecSettings::set_rezoom_pending()
{
    if (CameraMDI* camera = current_camera(); camera && camera->video_player)
        camera->video_player->rezoom_pending = true;
}

// Follows the width slider: position 320 at a step of 4 shows 1280 pixels. Nothing is written to
// the camera here; that is left to width_update. With the ROI frame disabled the spin box still
// follows, but the height, the offsets and the rate limits stay as they are.
void PanelRecSettings::width_changed(int position)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, false);
    if (!camera)
        return;
    set_blocked(ui->spin_width, position * steps_of(camera).x);
    if (!ui->frm_ROI->isEnabled())
        return;
    // Reads the spin box back instead of using the product, since the box may have clamped it.
    handle_width_change(ui->spin_width->value(), true);
    update_framerate_limits();
}

// The same path as width_changed for rows: the slider position becomes pixels, then the width,
// offsets and rate limits follow. height_update does the camera write.
void PanelRecSettings::height_changed(int position)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, false);
    if (!camera)
        return;
    set_blocked(ui->spin_height, position * steps_of(camera).y);
    if (!ui->frm_ROI->isEnabled())
        return;
    handle_height_change(ui->spin_height->value(), true);
    update_framerate_limits();
}

// Takes the width from the spin box, settles the dependent controls and writes the camera. The
// edit is dropped while update_pending is set or the ROI frame is disabled.
void PanelRecSettings::width_update()
{
    if (update_pending || !ui->frm_ROI->isEnabled())
        return;
    const int step = steps_of(current_camera()).x;
    // Integer division rounds down to a whole step: 1023 at a step of 4 becomes 1020.
    const int width = ui->spin_width->value() / step * step;
    if (width != ui->spin_width->value())
        set_blocked(ui->spin_width, width);
    handle_width_change(width, true);
    // The camera is written only when the cached width differs, so leaving the field unchanged
    // costs no write. The controls must be settled first, by handle_width_change above.
    if (static_cast<uint32_t>(width) != read_camera_cache(0xD300))
        update_camera(false);
}

// Row counterpart of width_update: rounds the height down to its step, lets handle_height_change
// adjust the width if the aspect asks for it, and writes only if the cached height differs.
void PanelRecSettings::height_update()
{
    if (update_pending || !ui->frm_ROI->isEnabled())
        return;
    const int step = steps_of(current_camera()).y;
    const int height = ui->spin_height->value() / step * step;
    if (height != ui->spin_height->value())
        set_blocked(ui->spin_height, height);
    handle_height_change(height, true);
    if (static_cast<uint32_t>(height) != read_camera_cache(0xD304))
        update_camera(false);
}

// Brings the controls in line with a new width: caps it, resizes the horizontal offset range and,
// with propagate, derives the height from the aspect. The height is set directly rather than
// through handle_height_change, so the two handlers do not call each other back and forth.
void PanelRecSettings::handle_width_change(int width, bool propagate)
{
    CameraMDI* camera = current_camera();
    const Steps step = steps_of(camera);
    // Without a sensor the empty rectangle has width and height 0, so the free travel below comes
    // out as 0.
    const QRect largest = camera && camera->get_sensor() ? camera->get_sensor()->get_max_roi(bit_mode()) : QRect();
    const int aspect = ui->cb_aspect->currentIndex();
    // A square cannot be wider than the tallest height on offer. With the height slider ending at
    // 540 and a step of 2, a width of 1920 is cut to 1080 before anything is derived from it.
    if (aspect == REC_SETTINGS::ASPECT_1X1) {
        const int highest = ui->sld_height->maximum() * step.y;
        if (highest < width) {
            set_slider(ui->sld_width, static_cast<uint32_t>(highest / step.x), true);
            set_blocked(ui->spin_width, highest);
            width = highest;
        }
    }
    // Free travel in steps: a 1920 pixel limit and a width of 1280 leave 640 pixels, or 160
    // positions at a step of 4. The ranges must be set before update_offsets, which reads them to
    // decide whether the offset controls are usable.
    const int free_columns = std::max(0, largest.width() - width) / step.x;
    {
        const QSignalBlocker block(ui->sld_offsetx);
        ui->sld_offsetx->setRange(0, free_columns);
    }
    ui->spin_offsetx->setMaximum(free_columns * step.x);
    set_slider(ui->sld_width, static_cast<uint32_t>(width / step.x), true);

    // With ROI autoset ticked or a custom aspect the height stays as it is, and only the shared
    // refresh at the end runs.
    if (!ui->chk_autoset_roi->isChecked() && propagate && aspect != REC_SETTINGS::ASPECT_CUSTOM) {
        const int height = aspect_length(true, width, aspect);
        if (height != ui->spin_height->value()) {
            set_slider(ui->sld_height, static_cast<uint32_t>(height / step.y), true);
            set_blocked(ui->spin_height, height);
            const int free_rows = std::max(0, largest.height() - height) / step.y;
            {
                const QSignalBlocker block(ui->sld_offsety);
                ui->sld_offsety->setRange(0, free_rows);
            }
            ui->spin_offsety->setMaximum(free_rows * step.y);
            update_offsets();
            update_framerate_limits();
            update_session_info();
            set_rezoom_pending();
            return;
        }
    }
    update_offsets();
    update_framerate_limits();
    update_session_info();
}

// Brings the controls in line with a new height. Unlike handle_width_change it may also correct
// the length it was given, so height and position are held as working values and the height slider
// is set once, at the end.
void PanelRecSettings::handle_height_change(int height, bool propagate)
{
    CameraMDI* camera = current_camera();
    const Steps step = steps_of(camera);
    const QRect largest = camera && camera->get_sensor() ? camera->get_sensor()->get_max_roi(bit_mode()) : QRect();
    int position = height / step.y;
    if (ui->chk_autoset_roi->isChecked())
        propagate = false;
    bool roi_changed = false;
    const int aspect = ui->cb_aspect->currentIndex();
    if (propagate && aspect != REC_SETTINGS::ASPECT_CUSTOM) {
        const int width = aspect_length(false, height, aspect);
        if (width != ui->spin_width->value()) {
            set_slider(ui->sld_width, static_cast<uint32_t>(width / step.x), true);
            set_blocked(ui->spin_width, width);
            const int free_columns = std::max(0, largest.width() - width) / step.x;
            {
                const QSignalBlocker block(ui->sld_offsetx);
                ui->sld_offsetx->setRange(0, free_columns);
            }
            ui->spin_offsetx->setMaximum(free_columns * step.x);
            roi_changed = true;
        }
        // The width just found may not lead back to the same height. Deriving the height again
        // from that width, and adopting it if it differs, makes the shown pair agree with the
        // aspect.
        const int matched = aspect_length(true, width, aspect);
        if (matched != height) {
            height = matched;
            position = matched / step.y;
            set_blocked(ui->spin_height, matched);
            roi_changed = true;
        }
    }
    const int free_rows = std::max(0, largest.height() - height) / step.y;
    {
        const QSignalBlocker block(ui->sld_offsety);
        ui->sld_offsety->setRange(0, free_rows);
    }
    ui->spin_offsety->setMaximum(free_rows * step.y);
    set_slider(ui->sld_height, static_cast<uint32_t>(position), true);
    update_offsets();
    update_framerate_limits();
    update_session_info();
    // The player is told to zoom again only if the aspect moved the width or corrected the height.
    if (roi_changed)
        set_rezoom_pending();
}

// Sets the size limits for an aspect: spin boxes in pixels, sliders in steps, so a maximum height
// of 1080 at a step of 2 ends the slider at 540. The sliders are blocked because a narrower range
// can move their value, which would otherwise run the size handlers midway. The spin boxes are not
// blocked.
void PanelRecSettings::update_min_max_roi(int aspect)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, false);
    if (!camera)
        return;
    const Steps step = steps_of(camera);
    const QRect largest = camera->get_sensor()->get_max_roi(bit_mode());
    const REC_SETTINGS::RoiRanges ranges = REC_SETTINGS::min_max_roi(aspect, largest.width(), largest.height(),
        static_cast<int>(read_camera_cache(0xC054)), static_cast<int>(read_camera_cache(0xC058)), custom_aspect);
    ui->spin_height->setRange(ranges.height.min, ranges.height.max);
    {
        const QSignalBlocker block(ui->sld_height);
        ui->sld_height->setRange(ranges.height.min / step.y, ranges.height.max / step.y);
    }
    ui->spin_width->setRange(ranges.width.min, ranges.width.max);
    const QSignalBlocker block(ui->sld_width);
    ui->sld_width->setRange(ranges.width.min / step.x, ranges.width.max / step.x);
}

// Gives the offsets that centre the shown size within the sensor's largest region. Both outputs
// are set to 0 first, so they are defined even when the result is false.
bool PanelRecSettings::get_center_roi_offsets(int& x, int& y)
{
    x = 0;
    y = 0;
    CameraMDI* camera = current_camera();
    if (!camera) {
        // The window let its camera go (a close, a restart) while a read was still answered.
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera.";
        return false;
    }
    if (!camera->get_sensor()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return false;
    }
    const Steps step = steps_of(camera);
    const QRect largest = camera->get_sensor()->get_max_roi(bit_mode());
    // Half the limit minus half the size, rounded down to a step: 1920 and 1278 give 960 - 639 =
    // 321, which becomes 320 at a step of 4. A size above the limit gives 0, not a negative
    // offset.
    x = std::max(0, (largest.width() >> 1) - (ui->spin_width->value() >> 1)) / step.x * step.x;
    y = std::max(0, (largest.height() >> 1) - (ui->spin_height->value() >> 1)) / step.y * step.y;
    return true;
}

// Recentres the offsets if centring is ticked and then decides which offset controls are usable.
// Callers must set the offset ranges first, since a centred value above the old maximum would be
// clamped.
void PanelRecSettings::update_offsets()
{
    // A region read answered after the window let its camera go (a close, a restart) has nothing
    // to centre against.
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera: the offsets are left as they are.";
        return;
    }
    int x = 0;
    int y = 0;
    if (!get_center_roi_offsets(x, y)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to calculate center ROI offsets!";
        return;
    }
    const bool centre = ui->chk_center_roi->isChecked();
    if (centre) {
        if (ui->spin_offsetx->value() != x)
            set_blocked(ui->spin_offsetx, x);
        // Called by hand because set_blocked silences the spin box, and the slider would otherwise
        // stay at the old position.
        spin_offsetx_changed(ui->spin_offsetx->value());
        if (ui->spin_offsety->value() != y)
            set_blocked(ui->spin_offsety, y);
        spin_offsety_changed(ui->spin_offsety->value());
    }
    // An axis can be edited only if it has room to move and centring does not own it. A region as
    // wide as the sensor allows has a range of 0 to 0, so its controls are disabled.
    const bool x_free = ui->sld_offsetx->maximum() != ui->sld_offsetx->minimum() && !centre;
    const bool y_free = ui->sld_offsety->maximum() != ui->sld_offsety->minimum() && !centre;
    for (QWidget* widget : { static_cast<QWidget*>(ui->lbl_offsetx), static_cast<QWidget*>(ui->spin_offsetx),
             static_cast<QWidget*>(ui->sld_offsetx) })
        widget->setEnabled(x_free);
    for (QWidget* widget : { static_cast<QWidget*>(ui->lbl_offsety), static_cast<QWidget*>(ui->spin_offsety),
             static_cast<QWidget*>(ui->sld_offsety) })
        widget->setEnabled(y_free);
}

// Shows the slider's position in pixels while it moves; the camera is written by offsetx_update.
void PanelRecSettings::slide_offsetx_changed(int position)
{
    if (current_camera() && current_camera()->get_sensor())
        set_blocked(ui->spin_offsetx, position * steps_of(current_camera()).x);
}

void PanelRecSettings::slide_offsety_changed(int position)
{
    if (current_camera() && current_camera()->get_sensor())
        set_blocked(ui->spin_offsety, position * steps_of(current_camera()).y);
}

// The reverse of slide_offsetx_changed: pixels to steps, rounded down. It does nothing while the
// ROI frame is disabled.
void PanelRecSettings::spin_offsetx_changed(int value)
{
    if (current_camera() && current_camera()->get_sensor() && ui->frm_ROI->isEnabled())
        set_slider(ui->sld_offsetx, static_cast<uint32_t>(value / steps_of(current_camera()).x), true);
}

void PanelRecSettings::spin_offsety_changed(int value)
{
    if (current_camera() && current_camera()->get_sensor() && ui->frm_ROI->isEnabled())
        set_slider(ui->sld_offsety, static_cast<uint32_t>(value / steps_of(current_camera()).y), true);
}

// Applies an edited horizontal offset: snaps it down, aligns the slider, and refreshes the rate
// limits and writes the camera only if the cached offset differs.
void PanelRecSettings::offsetx_update()
{
    if (update_pending || !ui->frm_ROI->isEnabled())
        return;
    // Offsets snap to their step like the sizes.
    const int step = steps_of(current_camera()).x;
    if (ui->spin_offsetx->value() % step != 0)
        set_blocked(ui->spin_offsetx, ui->spin_offsetx->value() / step * step);
    spin_offsetx_changed(ui->spin_offsetx->value());
    if (static_cast<uint32_t>(ui->spin_offsetx->value()) != read_camera_cache(0xE81C)) {
        update_framerate_limits();
        update_camera(false);
    }
}

void PanelRecSettings::offsety_update()
{
    if (update_pending || !ui->frm_ROI->isEnabled())
        return;
    const int step = steps_of(current_camera()).y;
    if (ui->spin_offsety->value() % step != 0)
        set_blocked(ui->spin_offsety, ui->spin_offsety->value() / step * step);
    spin_offsety_changed(ui->spin_offsety->value());
    if (static_cast<uint32_t>(ui->spin_offsety->value()) != read_camera_cache(0xE820)) {
        update_framerate_limits();
        update_camera(false);
    }
}

// The offsets are refreshed for both states of the box, because unticking must enable the offset
// controls again. Only ticking can lead to a write, and only if a centred offset differs from the
// cached one.
void PanelRecSettings::center_clicked()
{
    update_offsets();
    if (!ui->chk_center_roi->isChecked())
        return;
    if (static_cast<uint32_t>(ui->spin_offsetx->value()) == read_camera_cache(0xE81C)
        && static_cast<uint32_t>(ui->spin_offsety->value()) == read_camera_cache(0xE820))
        return;
    // If the write is not accepted, centring is unticked. setChecked does not emit clicked, so
    // roi_autoset_clicked is called to set the controls up again.
    if (!update_camera(false)) {
        ui->chk_center_roi->setChecked(false);
        roi_autoset_clicked();
    }
}

// Applies the operator's choice of aspect. An aspect the present size already matches changes
// nothing, and a custom one only sets the limits and keeps the size.
void PanelRecSettings::aspect_changed(int index)
{
    if (!ui->frm_ROI->isEnabled())
        return;
    const QSignalBlocker block(ui->cb_aspect);
    if (index == match_aspect(ui->spin_width->value(), ui->spin_height->value()))
        return;
    // The limits come first, because the test below compares the new height with the maximum for
    // this aspect.
    update_min_max_roi(index);
    if (index == REC_SETTINGS::ASPECT_CUSTOM)
        return;
    const int height = aspect_length(true, ui->spin_width->value(), index);
    if (height == ui->spin_height->value())
        return;
    // The width is kept and the height derived from it, unless that height does not fit. If 1200
    // rows are wanted and the maximum is 1080, the width is derived from the present height
    // instead.
    if (height > ui->spin_height->maximum()) {
        const int width = aspect_length(false, ui->spin_height->value(), index);
        set_blocked(ui->spin_width, width);
        handle_width_change(width, true);
    } else {
        set_blocked(ui->spin_height, height);
        handle_height_change(height, true);
    }
    update_camera(false);
}

// Works from the cached size, not the spin boxes, so the box shows what the camera holds. A cached
// 0 has no aspect and is ignored. The limits are refreshed even if the aspect is unchanged, since
// they also depend on the sensor and bit mode.
void PanelRecSettings::update_aspect()
{
    const uint32_t width = read_camera_cache(0xD300);
    const uint32_t height = read_camera_cache(0xD304);
    if (!ui->frm_ROI->isEnabled() || width == 0 || height == 0)
        return;
    const int aspect = match_aspect(static_cast<int>(width), static_cast<int>(height));
    if (ui->cb_aspect->currentIndex() != aspect) {
        // Showing the camera's aspect is no edit of the operator's.
        const QSignalBlocker block(ui->cb_aspect);
        ui->cb_aspect->setCurrentIndex(aspect);
    }
    update_min_max_roi(aspect);
}

// True while the operator is on a size, offset, aspect or centring control. The autoset box does
// not count.
bool PanelRecSettings::roi_has_focus() const
{
    for (const QWidget* widget : { static_cast<const QWidget*>(ui->spin_width), static_cast<const QWidget*>(ui->spin_height),
             static_cast<const QWidget*>(ui->spin_offsetx), static_cast<const QWidget*>(ui->spin_offsety),
             static_cast<const QWidget*>(ui->sld_width), static_cast<const QWidget*>(ui->sld_height),
             static_cast<const QWidget*>(ui->sld_offsetx), static_cast<const QWidget*>(ui->sld_offsety),
             static_cast<const QWidget*>(ui->cb_aspect), static_cast<const QWidget*>(ui->chk_center_roi) }) {
        if (widget->hasFocus())
            return true;
    }
    return false;
}

void PanelRecSettings::roi_autoset_clicked()
{
    // Runs again only after a refused write: autoset is unticked below, and the next pass takes
    // the manual branch, which enables the controls again.
    for (;;) {
        const bool manual = !ui->chk_autoset_roi->isChecked();
        for (QWidget* widget : { static_cast<QWidget*>(ui->lbl_width), static_cast<QWidget*>(ui->spin_width),
                 static_cast<QWidget*>(ui->sld_width), static_cast<QWidget*>(ui->lbl_height),
                 static_cast<QWidget*>(ui->spin_height), static_cast<QWidget*>(ui->sld_height),
                 static_cast<QWidget*>(ui->lbl_aspect), static_cast<QWidget*>(ui->cb_aspect),
                 static_cast<QWidget*>(ui->chk_center_roi) })
            widget->setEnabled(manual);
        if (manual) {
            if (isVisible()) {
                update_offsets();
                update_framerate_limits();
            }
            return;
        }
        CameraMDI* camera = current_camera();
        if (!camera) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
            return;
        }
        for (QWidget* widget : { static_cast<QWidget*>(ui->lbl_offsetx), static_cast<QWidget*>(ui->spin_offsetx),
                 static_cast<QWidget*>(ui->sld_offsetx), static_cast<QWidget*>(ui->lbl_offsety),
                 static_cast<QWidget*>(ui->spin_offsety), static_cast<QWidget*>(ui->sld_offsety) })
            widget->setEnabled(false);
        // An automatic region is a centred one. With this ticked, update_offsets also keeps the
        // offset controls disabled.
        ui->chk_center_roi->setChecked(true);
        if (!isVisible())
            return;
        // Rate autoset has to give way, because the region search below takes the shown frame rate
        // as fixed.
        if (ui->chk_autoset_rate->isChecked()) {
            ui->chk_autoset_rate->setChecked(false);
            rate_autoset_clicked();
        }
        // Stores the present proportions before the search, which reads custom_aspect for its
        // ratio.
        if (ui->cb_aspect->currentIndex() == REC_SETTINGS::ASPECT_CUSTOM)
            custom_aspect = { static_cast<uint32_t>(ui->spin_width->value()),
                static_cast<uint32_t>(ui->spin_height->value()) };
        const uint32_t x = ((static_cast<uint32_t>(ui->spin_width->maximum()) >> 1)
                               - (static_cast<uint32_t>(ui->spin_width->minimum()) >> 1))
            >> 1;
        // The rate reached by the smallest region becomes the top of the rate controls. This
        // precedes the search because lowering the maximum can clamp the very rate passed to it.
        const int fastest = static_cast<int>(max_framerate_for(x, static_cast<uint32_t>(ui->spin_width->minimum()),
            static_cast<uint32_t>(ui->spin_height->minimum())));
        if (ui->sld_framerate->maximum() != fastest) {
            const QSignalBlocker block(ui->sld_framerate);
            ui->sld_framerate->setMaximum(fastest);
        }
        if (ui->spin_framerate->maximum() != fastest)
            ui->spin_framerate->setMaximum(fastest);
        auto_max_roi(static_cast<uint32_t>(ui->spin_framerate->value()));
        update_offsets();
        if (update_camera(false))
            return;
        ui->chk_autoset_roi->setChecked(false);
    }
}

// Searches for a region that suits the frame rate, within the present limits and aspect, and shows
// it in the controls. If none is found they keep their values. The camera is not written here; the
// caller does that.
void PanelRecSettings::auto_max_roi(uint32_t fps)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, true);
    if (!camera)
        return;
    const Steps step = steps_of(camera);
    const QRect largest = camera->get_sensor()->get_max_roi(bit_mode());
    REC_SETTINGS::AutoRoiInput input;
    input.fps = fps;
    input.ratio = REC_SETTINGS::aspect_ratio(ui->cb_aspect->currentIndex(), custom_aspect);
    input.landscape = ui->spin_width->value() > ui->spin_height->value();
    input.width = { ui->spin_width->minimum(), ui->spin_width->maximum() };
    input.height = { ui->spin_height->minimum(), ui->spin_height->maximum() };
    input.max_width = static_cast<uint32_t>(largest.width());
    input.max_height = static_cast<uint32_t>(largest.height());
    input.x_step = step.x;
    input.y_step = step.y;
    input.max_rate = [this](uint32_t x, uint32_t w, uint32_t h) { return max_framerate_for(x, w, h); };
    const std::optional<REC_SETTINGS::AutoRoi> roi = REC_SETTINGS::auto_max_roi(input);
    if (!roi)
        return;
    if (ui->spin_width->value() != roi->width)
        set_blocked(ui->spin_width, roi->width);
    set_slider(ui->sld_width, static_cast<uint32_t>(roi->width / step.x), true);
    if (ui->spin_height->value() != roi->height)
        set_blocked(ui->spin_height, roi->height);
    set_slider(ui->sld_height, static_cast<uint32_t>(roi->height / step.y), true);
    const auto apply_offset = [](QSpinBox* spin, QAbstractSlider* slider, int offset, int offset_step) {
        // The region is centred, so the free travel is twice the offset: 320 at a step of 4 gives
        // 160 positions and a spin box maximum of 640. The maximum is set before the value, which
        // could be clamped otherwise.
        const int top = 2 * offset / offset_step;
        if (slider->maximum() != top) {
            const QSignalBlocker block(slider);
            slider->setMaximum(top);
            spin->setMaximum(top * offset_step);
        }
        if (spin->value() != offset)
            set_blocked(spin, offset);
        set_slider(slider, static_cast<uint32_t>(offset / offset_step), true);
    };
    apply_offset(ui->spin_offsetx, ui->sld_offsetx, roi->x, step.x);
    apply_offset(ui->spin_offsety, ui->sld_offsety, roi->y, step.y);
}
