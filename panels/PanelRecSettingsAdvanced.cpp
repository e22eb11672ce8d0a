// The recording-settings page: bit depth, binning/subsampling and the fixed-pattern-noise mode.
#include "PanelRecSettings.h"

#include "CameraMDI.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PanelRecSettingsAsk.h"
#include "kxSensor.h"
#include "ui_PanelRecSettings.h"

#include <QAbstractItemView>
#include <QCoreApplication>

namespace {

const char* text_of(const REC_SETTINGS::Item& item)
{
    return item.text;
}

// The untranslated text of an item the page adds itself, so that a new language can relabel it.
constexpr int kSourceTextRole = Qt::UserRole + 1;

// The suffix is appended after translation, so it never takes part in the lookup.
// retranslate_item_texts carries over only a trailing '*', so any other suffix would be lost at a
// language change.
void add_item(QComboBox* box, const char* source, const QVariant& value = {}, const QString& suffix = {})
{
    box->addItem(QCoreApplication::translate("PanelRecSettings", source) + suffix, value);
    box->setItemData(box->count() - 1, QByteArray(source), kSourceTextRole);
}

}  // namespace

// Rebuilds the box from the sensor's maximum pixel depth and then selects the item whose value
// equals the cached 0xC020. The box is disabled when there is no sensor or when the depth yields
// no items, and enabled again only once it has been filled.
void PanelRecSettings::update_bitdepth()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    if (!camera->get_sensor()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No sensor pointer!";
        ui->cb_bit_depth->setEnabled(false);
        return;
    }
    const uint32_t depth = camera->get_sensor()->get_max_pixel_depth();
    const auto items = REC_SETTINGS::bit_mode_items(depth);
    // Clearing, filling and selecting would all signal an index change. Without the blocker the
    // rebuild could look like a choice made by the operator.
    const QSignalBlocker block(ui->cb_bit_depth);
    ui->cb_bit_depth->clear();
    if (items.empty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected max_pixel_depth:" << depth;
        ui->cb_bit_depth->setEnabled(false);
        return;
    }
    for (const REC_SETTINGS::Item& item : items)
        add_item(ui->cb_bit_depth, text_of(item), item.value);
    const int index = ui->cb_bit_depth->findData(read_camera_cache(0xC020));
    if (index >= 0)
        ui->cb_bit_depth->setCurrentIndex(index);
    ui->cb_bit_depth->setEnabled(true);
}

void PanelRecSettings::select_bit_mode(uint32_t value)
{
    CameraMDI* camera = current_camera();
    if (!camera || !camera->get_sensor())
        return;
    if (ui->cb_bit_depth->currentIndex() >= 0 && ui->cb_bit_depth->currentData().toUInt() == value)
        return;
    // The index comes from the sensor's depth table, not from the box, so it is checked against
    // the item count: a box that is still empty or shorter than the table keeps its selection.
    const int index = REC_SETTINGS::bit_mode_index(camera->get_sensor()->get_max_pixel_depth(), value);
    if (index < 0 || index >= ui->cb_bit_depth->count())
        return;
    const QSignalBlocker block(ui->cb_bit_depth);
    ui->cb_bit_depth->setCurrentIndex(index);
}

void PanelRecSettings::bitdepth_changed(int index)
{
    const uint32_t mode = ui->cb_bit_depth->itemData(index).toUInt();
    if (mode == read_camera_cache(0xC020))
        return;
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, true);
    if (!camera)
        return;
    // Set before the question opens, because the window keeps handling events meanwhile:
    // update_fpn then leaves its box alone, and fpn_changed refuses to queue a write.
    // update_camera does not test this flag, so the call at the end still goes through.
    update_pending = true;
    const QRect largest = camera->get_sensor()->get_max_roi(mode);
    // The question appears only when the ROI in the controls is larger than the new mode allows.
    // With a limit of 1280 x 1024, a width of 1920 asks, while 1280 x 1024 itself does not.
    if (largest.width() < ui->spin_width->value() || largest.height() < ui->spin_height->value()) {
        // The window may go while the question is open: nothing is written to it then.
        NestedLoopGuard guard(camera);
        const bool confirmed = ask_question(this,
            tr("The bit depth you selected will not work with the currently specified ROI.<p>Are you sure you "
               "want to change the bit depth?"));
        if (guard.gone() || !confirmed) {
            update_pending = false;
            return;
        }
    }
    // update_camera takes its values from the controls, so the ranges, offsets and rate limits are
    // brought in line with the new mode before it runs.
    update_min_max_roi(ui->cb_aspect->currentIndex());
    update_offsets();
    update_framerate_limits();
    update_session_info();
    update_camera(false);
}

void PanelRecSettings::update_bin_sample()
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, false);
    if (!camera)
        return;
    kxSensor* sensor = camera->get_sensor();
    if (!sensor->has_bin_sample()) {
        ui->lbl_bin_sample->hide();
        ui->cb_bin_sample->hide();
        return;
    }
    const uint32_t option = read_camera_cache(0xE84C);
    {
        const QSignalBlocker block(ui->cb_bin_sample);
        ui->cb_bin_sample->clear();
        for (const REC_SETTINGS::Item& item : REC_SETTINGS::bin_sample_items())
            add_item(ui->cb_bin_sample, text_of(item), item.value);
        // The sensor model is given the camera's option even if that option has no item in the
        // box, so the model follows the camera and not the selection.
        sensor->set_options(option);
        const int index = REC_SETTINGS::bin_sample_index(option);
        if (index >= 0)
            ui->cb_bin_sample->setCurrentIndex(index);
    }
    ui->lbl_bin_sample->show();
    ui->cb_bin_sample->show();
}

// Option 0x101 queues its own short list of both offsets and the option. Every other option goes
// through update_camera, which compares all the controls with the camera.
void PanelRecSettings::bin_sample_changed(int index)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, false);
    if (!camera)
        return;
    kxSensor* sensor = camera->get_sensor();
    if (!sensor->has_bin_sample())
        return;
    ui->chk_center_roi->setChecked(true);
    const uint32_t option = ui->cb_bin_sample->itemData(index).toUInt();
    if (option != 0x101) {
        update_camera(false);
        return;
    }
    // write_list is shared by all the changes of this page. Appending while another list is
    // prepared or running would mix these entries into it.
    if (update_pending || pause_pending || update_in_progress) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // The order matters: the sensor model gets the option first, then the offsets are worked out,
    // and only then are the spin boxes read for the list.
    sensor->set_options(option);
    update_offsets();
    update_pending = true;
    write_list.append({ 0xE81C, static_cast<uint32_t>(ui->spin_offsetx->value()) });
    write_list.append({ 0xE820, static_cast<uint32_t>(ui->spin_offsety->value()) });
    write_list.append({ 0xE84C, option });
    // Passing true marks the offsets as a ROI change, so the HDMI entry and the histogram pause
    // are handled as well.
    start_update_write(true);
}

void PanelRecSettings::update_fpn()
{
    if (update_pending) {
        KX_LOG_DEBUG() << Q_FUNC_INFO;
        return;
    }
    CameraMDI* camera = current_camera();
    if (!camera || !camera->get_sensor()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << (camera ? "No sensor pointer!" : "No camera pointer!");
        return;
    }
    kxSensor* sensor = camera->get_sensor();
    const QString selected = ui->cb_fpn->currentText();
    const QSignalBlocker block(ui->cb_fpn);
    ui->cb_fpn->clear();
    add_item(ui->cb_fpn, QT_TRANSLATE_NOOP("PanelRecSettings", "Disabled"));
    // These indexes are positions in the box and depend on what the sensor offers. A sensor with
    // pixel FPN but no sensor FPN gets Pixel at 1 and keeps -1 for Sensor. fpn_changed compares
    // against them, so they must be renewed with every rebuild.
    fpn_index_disabled = 0;
    fpn_index_sensor = -1;
    fpn_index_pixel = -1;
    if (sensor->has_sensor_fpn()) {
        fpn_index_sensor = ui->cb_fpn->count();
        add_item(ui->cb_fpn, QT_TRANSLATE_NOOP("PanelRecSettings", "Sensor"));
    }
    if (sensor->has_pixel_fpn()) {
        fpn_index_pixel = ui->cb_fpn->count();
        const bool uncalibrated = (read_camera_cache(0xC028) & 0x10) != 0;
        add_item(ui->cb_fpn, QT_TRANSLATE_NOOP("PanelRecSettings", "Pixel"), {},
            uncalibrated ? QStringLiteral("*") : QString());
    }
    int index = fpn_index_disabled;
    // The pixel item keeps its place when its '*' comes or goes.
    const QString stem = selected.endsWith(QLatin1Char('*')) ? selected.chopped(1) : selected;
    // The earlier selection is found again by its text, as positions may have shifted. An empty
    // selection, or one the sensor no longer offers, falls back to Disabled.
    for (int i = 0; !stem.isEmpty() && i < ui->cb_fpn->count(); ++i) {
        if (ui->cb_fpn->itemText(i).startsWith(stem)) {
            index = i;
            break;
        }
    }
    ui->cb_fpn->setCurrentIndex(index);
}

void PanelRecSettings::fpn_changed(int index)
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO, true);
    if (!camera)
        return;
    const REC_SETTINGS::Fpn choice = index == fpn_index_sensor ? REC_SETTINGS::Fpn::Sensor
        : index == fpn_index_pixel                              ? REC_SETTINGS::Fpn::Pixel
                                                                : REC_SETTINGS::Fpn::Disabled;
    // No value means that the cached register needs no write for this choice, so nothing is queued
    // and the video is not paused.
    const std::optional<uint32_t> value = REC_SETTINGS::fpn_write_value(read_camera_cache(0xC028), choice);
    if (!value)
        return;
    if (update_pending || pause_pending || update_in_progress) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    write_list.append({ 0xC028, *value });
    update_pending = true;
    pending_reg = 0xC028;
    // This list holds no ROI register, so it goes straight to the pause and skips the HDMI step of
    // start_update_write.
    begin_list_pause(camera);
}

void PanelRecSettings::retranslate_item_texts()
{
    for (QComboBox* box : { ui->cb_bit_depth, ui->cb_bin_sample, ui->cb_fpn }) {
        for (int i = 0; i < box->count(); ++i) {
            const QByteArray source = box->itemData(i, kSourceTextRole).toByteArray();
            if (source.isEmpty())
                continue;
            // The '*' is not part of the stored source text, so it is read off the old label
            // before that is replaced. Item values and the selected index stay as they are.
            const QString mark = box->itemText(i).endsWith(QLatin1Char('*')) ? QStringLiteral("*") : QString();
            box->setItemText(i, QCoreApplication::translate("PanelRecSettings", source.constData()) + mark);
        }
    }
}
