// The lens page: the information and status documents applied to the controls, the f-stop table
// lookup, and the look without a lens.
#include "PanelLens.h"

#include "CameraMDI.h"
#include "LensDocuments.h"
#include "kxSlider.h"
#include "kxSwitchButton.h"
#include "ui_PanelLens.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

using namespace LENS_DOCS;

namespace {

// A boolean of an "unless null" member: false first, the member's value unless it is null.
bool flagUnlessNull(const QJsonObject& doc, const char* key)
{
    return !isNull(doc, key) && readBool(doc, key);
}

}  // namespace

// The call is qualified because the plain name would find this member first and the function would
// call itself without end.
int PanelLens::fstopIndex(double f)
{
    return LENS_DOCS::fstopIndex(f);
}

void PanelLens::showNoLens()
{
    showNoLensLook(QT_TR_NOOP("No lens detected"));
}

// Shared look for a page without a usable lens. status must be an untranslated literal, because
// showLensStatus keeps the pointer and translates it itself.
void PanelLens::showNoLensLook(const char* status)
{
    ui->controls_group->hide();
    power_switch->hide();
    ui->headerBorder->hide();
    adjustSize();
    repaint();
    showLensStatus(status);
    // applyLensStatus tests this disabled state: together with an empty name it means that the
    // information document has to come first.
    setEnabled(false);
}

void PanelLens::showLensStatus(const char* status)
{
    // The untranslated text is kept so that it can be translated again later. Only the pointer is
    // stored, so the string has to outlive the page, as a literal does.
    lens_status = status;
    ui->lens_name->setText(tr(status));
}

void PanelLens::showLensName(const QString& name)
{
    // Null marks the label as showing a lens's own name, which is not a text to translate.
    lens_status = nullptr;
    ui->lens_name->setText(name);
}

// Works through three gates in order: connected, powered, talking. The first that fails shows its
// own text and returns, so the name and zoom members are read only for a lens that passes all
// three.
void PanelLens::applyLensInfo(const QJsonObject& info)
{
    lens_connected = readBool(info, "connected");
    if (!lens_connected) {
        showNoLens();
        return;
    }
    power_switch->show();
    ui->headerBorder->show();

    lens_powered = flagUnlessNull(info, "powered");
    {
        // Blocked because the value comes from the camera: the switch must not report it as if the
        // operator had moved it.
        const QSignalBlocker quiet(power_switch);
        power_switch->setValue(lens_powered);
    }
    if (!lens_powered) {
        // The empty name is what lets applyLensStatus ask for the information again once the lens
        // is usable.
        lens_name_str.clear();
        showLensStatus(QT_TR_NOOP("Waiting for power"));
        return;
    }
    lens_talking = flagUnlessNull(info, "talking");
    if (!lens_talking) {
        lens_name_str.clear();
        showLensStatus(QT_TR_NOOP("Unknown lens detected"));
        return;
    }

    // Cleared before the test, so a null name leaves it empty instead of keeping the name of the
    // lens before.
    lens_name_str.clear();
    if (!isNull(info, "name")) {
        lens_name_str = cleanLensName(readString(info, "name"));
        showLensName(lens_name_str);
    }
    ui->controls_group->show();

    // A null member in this and the next two blocks leaves the earlier value and the widget limits
    // as they were.
    if (!isNull(info, "focal_len_tele")) {
        focal_tele = readInt(info, "focal_len_tele");
        ui->zoom_max_lbl->setText(QString::number(focal_tele) + QStringLiteral(" mm"));
        ui->zoom_spin->setMaximum(focal_tele);
    }
    if (!isNull(info, "focal_len_wide")) {
        focal_wide = readInt(info, "focal_len_wide");
        ui->zoom_min_lbl->setText(QString::number(focal_wide) + QStringLiteral(" mm"));
        ui->zoom_spin->setMinimum(focal_wide);
    }
    if (!isNull(info, "zoom_divisions")) {
        zoom_steps = readInt(info, "zoom_divisions");
        // Divisions count positions from 0: 30 divisions give a slider maximum of 29. With 1 or
        // fewer there is nothing to move, so the whole row is hidden.
        const bool zoom_row = zoom_steps > 1;
        for (QWidget* widget : std::initializer_list<QWidget*> { ui->zoom_lbl, ui->zoom_max_lbl, ui->zoom_min_lbl,
                 ui->zoom_slide, ui->zoom_spin })
            widget->setVisible(zoom_row);
        if (zoom_row)
            ui->zoom_slide->setMaximum(zoom_steps - 1);
    }
    // A null member counts as false, which labels the row [MZ] and locks the slider.
    zoom_ez = flagUnlessNull(info, "ez_enable");
    ui->zoom_lbl->setText(zoom_ez ? tr("Zoom [EZ]:") : tr("Zoom [MZ]:"));
    ui->zoom_slide->setEnabled(zoom_ez);
    // Aperture, focus and the current zoom position are not in this document; applyLensStatus
    // fills them from the status asked for here.
    requestStatus();
}

// Fills the aperture, focus and zoom controls from a status document, after the same gates as
// applyLensInfo. Values go into widgets with their signals blocked for the most part, and a slider
// held by the operator is left alone.
void PanelLens::applyLensStatus(const QJsonObject& status)
{
    // Both flags start false, so an early return below leaves no flag standing from the status
    // before.
    lens_powered = false;
    lens_talking = false;
    stopStatusTimer();

    lens_connected = readBool(status, "connected");
    if (!lens_connected) {
        showNoLens();
        return;
    }
    // A status asks for the information once per binding and per change of the lens's flags, so a
    // lens without a usable name does not keep both documents asking for each other.
    const int flags = 1 | (flagUnlessNull(status, "powered") ? 2 : 0) | (flagUnlessNull(status, "talking") ? 4 : 0);
    // A powered, talking lens gives 1 + 2 + 4 = 7. Once asked at 7 it is not asked again at 7, but
    // a status without talking records 3, and the next 7 may ask anew.
    const bool may_ask_for_info = info_asked_at != flags;
    // A disabled page without a name takes nothing more from the status; it waits for the
    // information document, asked for here at most once per flags value.
    if (!isEnabled() && lens_name_str.isEmpty()) {
        CameraMDI* camera = current_camera();
        if (camera && may_ask_for_info) {
            info_asked_at = flags;
            camera->start_camera_read_buf(GIGE_REG_LENS_INFO_JSON, DOCUMENT_BYTES, true);
        }
        return;
    }

    lens_powered = flagUnlessNull(status, "powered");
    {
        const QSignalBlocker quiet(power_switch);
        power_switch->setValue(lens_powered);
    }
    // A lens that cannot be used loses its name: the flags are taken as seen, so that the status
    // that finds it powered and talking again asks for the information anew.
    if (!lens_powered) {
        info_asked_at = flags;
        lens_name_str.clear();
        showLensStatus(QT_TR_NOOP("Waiting for power"));
        ui->controls_group->hide();
        return;
    }
    lens_talking = flagUnlessNull(status, "talking");
    if (!lens_talking) {
        info_asked_at = flags;
        lens_name_str.clear();
        showLensStatus(QT_TR_NOOP("Unknown lens detected"));
        ui->controls_group->hide();
        return;
    }
    if (lens_name_str.isEmpty() && may_ask_for_info) {
        info_asked_at = flags;
        requestInfo();
    }

    ui->controls_group->show();
    const double f_minimum = readDouble(status, "f_minimum");
    const double f_maximum = readDouble(status, "f_maximum");
    const double f_number = readDouble(status, "f_number");
    focal_now = readInt(status, "focal_len");

    // Aperture.
    ui->aperture_min_lbl->setText(QStringLiteral("F") + QString::number(f_minimum, 'g', 2));
    ui->aperture_max_lbl->setText(QStringLiteral("F") + QString::number(f_maximum, 'g', 3));
    {
        const QSignalBlocker quiet(ui->aperture_spin);
        ui->aperture_spin->setMinimum(f_minimum);
        ui->aperture_spin->setMaximum(f_maximum);
    }
    const int lo = fstopIndex(f_minimum);
    // A number below the minimum, or equal to it within rounding, takes the minimum's index. With
    // a minimum of 2.8, a reading of 2.0 gives lo, so the slider value never falls under its
    // range.
    const int index = f_minimum > f_number || qFuzzyCompare(f_number, f_minimum) ? lo : fstopIndex(f_number);
    // While the slider is dragged aperture_index keeps its old value, so a status after the
    // release still sees the difference and applies it.
    if (index != aperture_index && !ui->aperture_slide->isSliderDown()) {
        {
            const QSignalBlocker quiet(ui->aperture_slide);
            ui->aperture_slide->setMinimum(lo);
            ui->aperture_slide->setMaximum(fstopIndex(f_maximum));
            ui->aperture_slide->setValue(index);
            aperture_index = index;
        }
        showAperture(index);
    }

    // Focus, in the camera's 16-bit signed positions.
    const int focus_inf = readInt16(status, "focus_inf");
    const int focus_near = readInt16(status, "focus_near");
    int position = readInt16(status, "focus_pos");
    // Either limit may be the larger one, hence min and max. With infinity at -200 and near at
    // 1000, a position of 1500 becomes -200.
    if (position < std::min(focus_inf, focus_near) || position > std::max(focus_inf, focus_near))
        position = focus_inf;
    kxSlider* focus = ui->focus_slide;
    // An unchanged position is skipped only once valid_lens_data is set, so the first status sets
    // the range even if the position equals last_focus.
    if (!(valid_lens_data && position == last_focus) && !focus->isSliderDown()) {
        const QSignalBlocker quiet(focus);
        // A slider needs its minimum below its maximum. If infinity is the smaller value, the
        // range is drawn inverted, so infinity stays at the same end of the slider in both cases.
        if (focus_inf < focus_near) {
            focus->setInvertedAppearance(true);
            if (focus->minimum() != focus_inf)
                focus->setMinimum(focus_inf);
            if (focus->maximum() != focus_near)
                focus->setMaximum(focus_near);
        } else {
            focus->setInvertedAppearance(false);
            if (focus->maximum() != focus_inf)
                focus->setMaximum(focus_inf);
            if (focus->minimum() != focus_near)
                focus->setMinimum(focus_near);
        }
        if (position != last_focus) {
            focus->setValue(position);
            last_focus = position;
            updateFocusButtons(position);
        }
    }
    manual_focus = readBool(status, "manual_focus");
    focus->setEnabled(!manual_focus);
    ui->focus_tele_tb->setEnabled(!manual_focus);
    ui->focus_wide_tb->setEnabled(!manual_focus);
    ui->focus_lbl->setText(manual_focus ? tr("Focus [MF]:") : tr("Focus [AF]:"));
    ui->pb_autofocus->show();
    ui->pb_autofocus->setEnabled(true);
    ui->focus_min_lbl->setText(QString::number(readInt(status, "focus_min")) + QStringLiteral(" mm"));

    // Zoom.
    const int zoom_pos = readInt(status, "zoom_pos");
    {
        const QSignalBlocker quiet_slide(ui->zoom_slide);
        const QSignalBlocker quiet_spin(ui->zoom_spin);
        // A position above the known count widens the range: with 20 steps and a position of 25,
        // both the count and the slider maximum become 25. Otherwise the slider would clip the
        // value.
        if (zoom_steps < zoom_pos) {
            zoom_steps = zoom_pos;
            ui->zoom_slide->setMaximum(zoom_pos);
        }
        if (!ui->zoom_slide->isSliderDown()) {
            ui->zoom_slide->setValue(zoom_pos);
            last_zoom = zoom_pos;
        }
        ui->zoom_spin->setValue(focal_now);
    }
    valid_lens_data = true;
}

// Shows the table's f-number for a slider index, then drops any text selection left in the spin
// box's line edit.
void PanelLens::showAperture(int index)
{
    ui->aperture_spin->setValue(fstopValue(index));
    if (QLineEdit* edit = ui->aperture_spin->findChild<QLineEdit*>())
        edit->deselect();
}

// Disables the step button that has reached its end. As the infinity end is the minimum of an
// inverted slider and the maximum otherwise, the tele button stops at infinity and the wide button
// at near in both branches.
void PanelLens::updateFocusButtons(int position)
{
    const kxSlider* focus = ui->focus_slide;
    if (focus->invertedAppearance()) {
        ui->focus_wide_tb->setEnabled(position != focus->maximum());
        ui->focus_tele_tb->setEnabled(position != focus->minimum());
    } else {
        ui->focus_wide_tb->setEnabled(position != focus->minimum());
        ui->focus_tele_tb->setEnabled(position != focus->maximum());
    }
}
