// The save dialog's remembered choices (settings group "SaveSettings" and the path history), the
// save record it fills, and its frame range.

#include "SaveDialog.h"

#include "KxH264Settings.h"
#include "Logger.h"
#include "SaveDialogHost.h"
#include "ui_SaveDialog.h"

#include <QDate>
#include <QDir>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

using namespace KX_SAVER;

namespace {

// Fills the save dialog with the operator's last choices, stores them again on accept, and turns
// the widgets into a save record and a frame range. A restore takes its values from the save
// engine's last configuration or from the settings group, and sets the destination before the
// type, because the destination decides which types are offered. The spin boxes hold frames
// relative to trigger_offset, and get_save_params adds the offset back to give absolute frames.
// The range methods share trigger_offset and frame_count, which init_range reads anew for a camera
// or an autosave, so clip and relative ranges belong after it.
constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;
constexpr uint32_t REG_CAPTURE_FRAMES = 0xC140;
constexpr uint32_t REG_FRAME_BASE = 0xC180;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_ROI_WIDTH = 0xD300;
constexpr uint32_t REG_ROI_HEIGHT = 0xD304;

// Serves the AVI log line, where the output is JPEG or BMP. Other image types, TIF among them,
// also come out as NO_IMAGE, so extend the switch before using it for them.
QString image_type_text(IMAGE_TYPE type)
{
    switch (type) {
    case JPEG: return QStringLiteral("JPEG");
    case BMP: return QStringLiteral("BMP");
    default: return QStringLiteral("NO_IMAGE");
    }
}

} // namespace

// ---- restoring ---------------------------------------------------------------------------------

void SaveDialog::restore_settings(bool older_media)
{
    // The host is dereferenced only behind this flag. In other windows engine stays empty, and all
    // choices come from the settings.
    const bool camera_window = parent_is_camera_window();
    const std::optional<SaveDialogEngineChoices> engine
        = camera_window ? host->engine_choices() : std::optional<SaveDialogEngineChoices>();

    // 1. The folder. Only a save to the PC configured a PC folder: a camera-side save's folder is a
    // path on the camera's medium, and the path field keeps the PC folder remembered for the camera.
    QString folder;
    // Without a camera the folder is remembered under address 0, which all such windows share.
    if (cam_ip_addr != 0 && camera_window) {
        if (from_camera_saver && engine && !engine->folder.isEmpty() && engine->params.destination == DEST_PC)
            folder = engine->folder;
        else
            folder = load_path(cam_ip_addr);
    } else {
        folder = load_path(0);
    }

    // 2. The source of the choices.
    const bool from_engine = camera_window && engine && from_camera_saver && engine->params.stream_type != UNKNOWN;
    // The conditional yields a temporary in both cases, and the const reference keeps it alive to
    // the end of the method. Without an engine it is a default record, but from_engine is then
    // false and the choices come from the settings.
    const SAVE_PARAMS& e = engine ? engine->params : SAVE_PARAMS {};
    QSettings settings;
    settings.beginGroup(QStringLiteral("SaveSettings"));
    // Reads relative to the group opened above, so it must not be called after endGroup; the last
    // use is the AVI fallback in step 7.
    auto key = [&settings](const char* name, const QVariant& fallback) {
        return settings.value(QLatin1StringView(name), fallback);
    };

    // 3, 4. Destination and the types it offers.
    if (from_engine) {
        const QString label = e.media_label.isEmpty() ? key("dest_label", QString()).toString() : e.media_label;
        select_device(e.destination, older_media ? QString() : label);
    } else {
        // accept stores the destination as unsigned, so DEST_PC (-1) is kept as 4294967295, and
        // the cast back to int gives -1 again.
        select_device(static_cast<int>(key("dest_media", 0u).toUInt()),
            older_media ? QString() : key("dest_label", QString()).toString());
    }
    // Asks the widgets for the destination instead of reusing the stored code, so the type list
    // fits what was really selected.
    load_save_types(get_dest_type());

    // 5. Options.
    dlg->chk_cam_name->setChecked(
        from_engine ? !engine->camera_name.isEmpty() : key("use_camera_name", false).toBool());
    dlg->chk_xml->setChecked(xml_allowed && (from_engine ? e.create_xml : key("create_xml", false).toBool()));
    dlg->chk_pfmd->setChecked(from_engine ? e.save_pfmd : key("save_pfmd", false).toBool());
    if (dlg->chk_pfmd->isEnabled())
        dlg->chk_pfmd->setChecked(true);
    if (dlg->chk_xml->isChecked())
        do_xml_select();
    QString tag = from_engine ? e.tag : key("tag_string", QString()).toString();
    QString comment = from_engine ? e.comment : key("comment", QString()).toString();
    int requested = from_engine ? static_cast<int>(e.stream_type) : key("save_type", 0).toInt();
    // CAP (Partition) and CAP Stack are saved by a camera: remembered from a camera window's save,
    // they are no choice of a window without a camera, which opens as if nothing were remembered.
    if (cam_ip_addr == 0 && (requested == CAP_PARTITION || requested == CAP_STACK))
        requested = UNKNOWN;
    // An engine record has no separate raw flag, so it is derived from the stream type. Step 8
    // needs it to tick the raw box when a raw TIFF save is shown as TIF Stack.
    save_raw = from_engine ? (e.stream_type == TIF_RAW_STACK || e.stream_type == DNG_STACK || e.stream_type == DUZ_PACKED)
                           : key("save_raw", false).toBool();
    save_metadata_cfg = from_engine ? e.save_metadata_cfg : key("save_metadata_cfg", false).toBool();
    bool avi_jpeg = false;
    if (requested == AVI)
        avi_jpeg = from_engine ? e.image_input_type == JPEG : key("save_avi_jpeg", true).toBool();
    else // no stored type (0) is JPG Stack, with its JPEG quality
        avi_jpeg = requested == JPG_STACK || requested == UNKNOWN;
    if (from_engine) {
        // The engine's H.264 values count only if its last save was MP4; after any other type
        // these widgets are left as they are.
        if (e.stream_type == MP4) {
            set_h264_quality(static_cast<int>(clampH264Quality(e.h264_quality)));
            dlg->sld_h264_speed->setValue(static_cast<int>(normaliseH264Speed(e.h264_speed)));
            // A slider signals only a changed value, so the slot is called directly to cover a
            // restored speed equal to the current one.
            do_h264_speed_changed(dlg->sld_h264_speed->value());
            dlg->cb_keyframe_all->setChecked(e.h264_enable_all_keyframes);
        }
    } else {
        uint32_t speed = 0, quality = 0;
        bool all_keyframes = false;
        read_h264_settings(speed, quality, all_keyframes);
        set_h264_quality(static_cast<int>(quality));
        dlg->sld_h264_speed->setValue(static_cast<int>(speed));
        do_h264_speed_changed(static_cast<int>(speed));
        dlg->cb_keyframe_all->setChecked(all_keyframes);
    }

    // 6. Tag and comment boxes.
    dlg->chk_tag_name->setChecked(!tag.isEmpty());
    dlg->eb_comment->setText(comment);
    // Trims the string in place, so the second setText shows the cleaned text. A comment of blanks
    // only leaves the box off and the field disabled.
    const bool has_comment = trim_comment(comment);
    dlg->eb_comment->setText(comment);
    dlg->chk_comment->setChecked(has_comment);
    dlg->eb_comment->setEnabled(has_comment);

    // 7. The type.
    set_avi_jpeg(avi_jpeg);
    // A remembered type this dialog does not offer (a CAP save's type in a group's or a playback
    // window's dialog) is no error: the first offered type is taken, as the debug line says.
    const int found = offers_save_type(requested) ? select_save_type(requested)
                                                  : select_save_type(dlg->cb_save_type->itemData(0).toInt());
    // avi_jpeg was worked out for the requested type and has to follow the type really taken. With
    // nothing remembered, requested is 0; if JPG Stack is then found, the flag stays true and the
    // quality frame is shown.
    if (found != requested) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "save_type_requested:" << requested << "not = save_type_found:" << found;
        avi_jpeg = found == JPG_STACK || (found == AVI && key("save_avi_jpeg", true).toBool());
    }
    settings.endGroup();

    // 8. The type's rules, then the remembered boxes.
    do_save_type_changed(dlg->cb_save_type->currentIndex());
    // Comes after do_save_type_changed so that the remembered values have the last word over the
    // type's rules. For example, a remembered TIF_RAW_STACK that is selected as TIF_STACK still
    // gets its raw box ticked.
    dlg->cb_tif_raw->setChecked((found == TIF_STACK || found == TIF_RAW_STACK) && save_raw);
    dlg->cb_metadata_cfg->setChecked(save_metadata_cfg);
    dlg->frm_jpg_quality->setEnabled(avi_jpeg);
    dlg->frm_jpg_quality->setVisible(avi_jpeg);

    // 9. The folder, created when missing.
    if (!folder.isEmpty()) {
        if (!QDir(folder).exists()) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Path doesn't exist. Creating:" << folder;
            // If the folder cannot be created, a drive that is gone for instance, the Documents
            // folder is shown instead. The remembered path is not overwritten here; that happens
            // only on accept.
            if (!QDir().mkpath(folder)) {
                KX_LOG_WARN() << Q_FUNC_INFO << "Unable to create the path:" << folder;
                folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
            }
        }
        const QString shown = QDir::toNativeSeparators(folder);
        dlg->txt_path->setText(shown);
        dlg->txt_path->setToolTip(tr("Full Path: ") + folder);
    }

    // 10. A missing tag becomes today's date (the box stays off).
    if (tag.isEmpty())
        tag = QDate::currentDate().toString(Qt::ISODate);
    dlg->eb_tag_label->setText(tag);
}

// ---- storing -----------------------------------------------------------------------------------

void SaveDialog::accept()
{
    const int dest = get_dest_type();
    // Runs before anything is stored: a refused folder returns without QDialog::accept, so the
    // dialog stays open and the settings and path history keep their old values.
    if (dest == DEST_PC && path_typed && !take_typed_folder())
        return;
    // Only a PC folder enters the path history. A save to a camera medium leaves the remembered PC
    // folder alone.
    if (dest == DEST_PC)
        save_path(cam_ip_addr, dlg->txt_path->text());
    QSettings settings;
    settings.beginGroup(QStringLiteral("SaveSettings"));
    settings.setValue(QStringLiteral("dest_media"), static_cast<uint32_t>(dest));
    settings.setValue(QStringLiteral("dest_label"), get_dest_label());
    // An unticked box removes the key, and an empty tag is how restore_settings knows to leave the
    // box off next time. The comment below works the same way.
    if (dlg->chk_tag_name->isChecked())
        settings.setValue(QStringLiteral("tag_string"), dlg->eb_tag_label->text());
    else
        settings.remove(QStringLiteral("tag_string"));
    QString comment = dlg->eb_comment->text();
    if (dlg->chk_comment->isChecked() && trim_comment(comment))
        settings.setValue(QStringLiteral("comment"), comment);
    else
        settings.remove(QStringLiteral("comment"));
    settings.setValue(QStringLiteral("use_camera_name"), dlg->chk_cam_name->isChecked());
    settings.setValue(QStringLiteral("create_xml"), xml_allowed && dlg->chk_xml->isChecked());
    // Read back by init_range, not by restore_settings.
    settings.setValue(QStringLiteral("playback_rate"), dlg->spin_play_fps->value());
    settings.setValue(QStringLiteral("tag_enable"), dlg->chk_tag_name->isChecked());
    const int type = current_type();
    settings.setValue(QStringLiteral("save_type"), type);
    settings.setValue(QStringLiteral("save_raw"), dlg->cb_tif_raw->isChecked());
    settings.setValue(QStringLiteral("save_metadata_cfg"), dlg->cb_metadata_cfg->isChecked());
    settings.setValue(QStringLiteral("save_pfmd"), dlg->chk_pfmd->isChecked());
    // Only a choice the operator could make: a box the type or the medium turned off keeps the last.
    if (dlg->chk_overlay->isEnabled())
        settings.setValue(QStringLiteral("burn_overlay"), dlg->chk_overlay->isChecked());
    if (type == AVI) {
        settings.setValue(QStringLiteral("save_avi_jpeg"), dlg->rb_jpg->isChecked());
    } else if (type == MP4) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "h264 Quality:" << dlg->sld_h264_quality->value();
        // writeH264Settings gets the settings object with no group open, since an open group would
        // be put in front of every key it writes. The group is opened again afterwards so that the
        // final endGroup has its match.
        settings.endGroup();
        writeH264Settings(settings,
            H264Settings { static_cast<uint32_t>(dlg->sld_h264_quality->value()),
                normaliseH264Speed(dlg->sld_h264_speed->value()), dlg->cb_keyframe_all->isChecked() });
        settings.beginGroup(QStringLiteral("SaveSettings"));
    }
    settings.endGroup();
    QDialog::accept();
}

// ---- the save record ---------------------------------------------------------------------------

void SaveDialog::get_save_params(SAVE_PARAMS& p, bool isVardo)
{
    // The clip fields are relative to the trigger and the frame fields absolute. With
    // trigger_offset 50, a clip of -50 to 49 becomes frames 0 to 99.
    p.clip_end = dlg->spin_clip_end->value();
    p.clip_start = dlg->spin_clip_start->value();
    p.frame_end = static_cast<uint32_t>(trigger_offset + p.clip_end);
    p.frame_start = static_cast<uint32_t>(trigger_offset + p.clip_start);
    // A starting value from the slider. JPG Stack and AVI with JPEG replace it with the
    // jpeg_quality member and MP4 with 100; the other types keep it.
    p.jpeg_quality = checked_jpeg_quality(dlg->sld_jpeg->value(), "dlg->sld_jpeg");
    p.h264_quality = static_cast<uint32_t>(dlg->sld_h264_quality->value());
    p.h264_speed = normaliseH264Speed(dlg->sld_h264_speed->value());
    p.h264_enable_all_keyframes = dlg->cb_keyframe_all->isChecked();
    p.create_xml = xml_allowed && dlg->chk_xml->isChecked();
    p.destination = get_dest_type();
    p.media_label = get_dest_label();
    p.playback_rate = static_cast<uint32_t>(dlg->spin_play_fps->value());
    p.dest_path = get_dest_path();
    p.frame_offset = trigger_offset;
    p.comment = get_comment();
    // Set before the switch, which chooses the image formats by it and may still change it.
    p.stream_type = static_cast<STREAM_TYPE>(get_save_type());
    p.raw_input = false;
    p.save_metadata_cfg = dlg->cb_metadata_cfg->isChecked();
    p.save_pfmd = dlg->chk_pfmd->isChecked();
    p.tag = dlg->chk_tag_name->isChecked() ? dlg->eb_tag_label->text() : QString();
    p.spare_flag = true;
    p.use_camera_name = dlg->chk_cam_name->isChecked();
    p.use_camera_range = dlg->chk_use_camera_range->isChecked();
    p.burn_overlay = dlg->chk_overlay->isChecked();

    auto images = [&p](IMAGE_TYPE in, IMAGE_TYPE out) {
        p.image_input_type = in;
        p.image_output_type = out;
    };
    switch (p.stream_type) {
    case JPG_STACK:
        images(JPEG, JPEG);
        p.jpeg_quality = jpeg_quality;
        break;
    case BMP_STACK:
        images(BMP, BMP);
        break;
    case TIF_STACK:
        images(TIF, TIF);
        break;
    // Where raw TIFF is not allowed, the save falls back to a plain TIF stack: stream type and
    // formats are changed together, and raw_input keeps the false set above.
    case TIF_RAW_STACK:
    case DNG_STACK:
        if (raw_tif_allowed) {
            images(p.stream_type == DNG_STACK ? DNG : TIF_RAW, p.stream_type == DNG_STACK ? DNG : TIF_RAW);
            p.raw_input = true;
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "RAW STACK SELECTED BUT NOT SUPPORTED!!!";
            p.stream_type = TIF_STACK;
            images(TIF, TIF);
        }
        break;
    case AVI:
        if (dlg->rb_bmp->isChecked()) {
            images(BMP, BMP);
        } else {
            images(JPEG, JPEG);
            p.jpeg_quality = jpeg_quality;
        }
        KX_LOG_INFO() << Q_FUNC_INFO
                      << QStringLiteral("AVI SELECTED WITH ") + image_type_text(p.image_output_type);
        break;
    case MP4:
        // Planar input is requested only when no overlay is to be burned in. Otherwise the saver
        // gets JPEG images as input and BMP as output.
        if (planar_input_ok && !dlg->chk_overlay->isChecked()) {
            KX_LOG_INFO() << Q_FUNC_INFO << "Requesting Planar Data Input Stream.";
            images(BMP_PLANAR, BMP_PLANAR);
        } else {
            images(JPEG, BMP);
        }
        // Applies to both inputs above and overrides the slider; the H.264 quality travels in its
        // own field.
        p.jpeg_quality = 100;
        break;
    case DUZ_PACKED:
        if (isVardo)
            images(TIF_RAW, TIF_RAW);
        else
            images(PACKED, PACKED);
        p.raw_input = true;
        break;
    // Types without a case of their own, CAP_PARTITION and CAP_STACK among them, carry no image
    // format.
    default:
        images(NO_IMAGE, NO_IMAGE);
        break;
    }
    // Checked a second time because the switch may have replaced the value tested above.
    p.jpeg_quality = checked_jpeg_quality(static_cast<int>(p.jpeg_quality), "save_params.jpeg_quality");
}

// ---- the frame range ---------------------------------------------------------------------------

void SaveDialog::set_range_limits(int64_t lower, int64_t upper)
{
    // A new range can move the current values, and the blockers keep that from reaching slots as
    // if the operator had changed them.
    const QSignalBlocker block_start(dlg->spin_clip_start);
    const QSignalBlocker block_end(dlg->spin_clip_end);
    // Start stops one frame before the upper limit and end begins one after the lower, so both
    // boxes leave room for the other. Limits -50 and 49 give start -50 to 48 and end -49 to 49.
    // The sums are made in 64 bits and then clamped to what an int holds.
    dlg->spin_clip_start->setRange(std::clamp<int64_t>(lower, INT_MIN, INT_MAX),
        std::clamp<int64_t>(upper - 1, INT_MIN, INT_MAX));
    dlg->spin_clip_end->setRange(std::clamp<int64_t>(lower + 1, INT_MIN, INT_MAX),
        std::clamp<int64_t>(upper, INT_MIN, INT_MAX));
}

// Finds the frame count and trigger offset from one of three sources: the host's capacity for an
// autosave, the camera's registers for a stored capture, or the values the caller set for a file.
// Only the limits are set here, the clip values are not chosen.
void SaveDialog::init_range()
{
    dlg->spin_play_fps->setRange(1, 999);
    dlg->spin_play_fps->setValue(QSettings().value(QStringLiteral("SaveSettings/playback_rate"), 30).toInt());
    if (cam_ip_addr != 0) {
        const uint32_t mode = read_camera_cache(REG_LTR_MODE, nullptr);
        ltr_mode = (mode & 0x80000000u) != 0;
        zzlr_streaming = (mode & 0x04000000u) != 0;
    } else {
        ltr_mode = false;
        zzlr_streaming = false;
    }
    // Frame 0 lies trigger_offset frames before the trigger. With 100 frames and offset 50 the
    // range is -50 to 49.
    auto from_frame_count = [this](int64_t& lower, int64_t& upper) {
        lower = -int64_t(trigger_offset);
        upper = int64_t(frame_count) - int64_t(trigger_offset) - 1;
    };
    int64_t lower = 0, upper = 0;
    if (autosave_mode) {
        const uint32_t width = read_camera_cache(REG_ROI_WIDTH, nullptr);
        const uint32_t height = read_camera_cache(REG_ROI_HEIGHT, nullptr);
        frame_count = host ? host->get_max_frames(width, height, ltr_mode) : 0;
        const uint32_t position = read_camera_cache(REG_TRIGGER_POSITION, nullptr);
        // With the top bit set, the lower 31 bits are the offset in frames. Otherwise the value is
        // a percentage of the last frame index: 50 with 1000 frames gives 50 * 999 / 100 = 499,
        // and so a range of -499 to 500.
        if (position & 0x80000000u)
            trigger_offset = static_cast<int32_t>(position & 0x7FFFFFFFu);
        else
            trigger_offset = static_cast<int32_t>(static_cast<uint32_t>(position * (frame_count - 1u)) / 100u);
        from_frame_count(lower, upper);
    } else if (cam_ip_addr != 0) {
        frame_count = read_camera_cache(REG_CAPTURE_FRAMES, nullptr);
        trigger_offset = static_cast<int32_t>(read_camera_cache(REG_FRAME_BASE, nullptr));
        from_frame_count(lower, upper);
    } else {
        lower = int64_t(clip_start_abs) - trigger_offset;
        upper = int64_t(clip_end_abs) - trigger_offset;
        // Equal clip marks, such as the initial 0 and 0, mean that no clip is set, so the whole
        // file is offered.
        if (clip_start_abs == clip_end_abs)
            from_frame_count(lower, upper);
    }
    set_range_limits(lower, upper);
}

void SaveDialog::set_clip_range(uint32_t start, uint32_t end)
{
    // An end of 0xFFFFFFFF stands for the end of the capture, so frame_count has to be set before
    // this call.
    if (end == 0xFFFFFFFFu)
        end = frame_count;
    clip_start_abs = start;
    clip_end_abs = end;
    if (end < start)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Something isn't right, end_clip < start_clip!";
    const int64_t rel_start = int64_t(start) - trigger_offset;
    const int64_t rel_end = int64_t(end) - trigger_offset;
    // Only without a camera does the clip narrow the limits; with one, those from init_range stay.
    // With trigger_offset 100, a clip of 20 to 180 gives the limits -80 and 80.
    if (cam_ip_addr == 0) {
        if (start == end)
            set_range_limits(-int64_t(trigger_offset), int64_t(frame_count) - trigger_offset - 1);
        else
            set_range_limits(rel_start, rel_end);
    }
    dlg->spin_clip_start->setValue(static_cast<int>(std::clamp<int64_t>(rel_start, INT_MIN, INT_MAX)));
    dlg->spin_clip_end->setValue(static_cast<int>(std::clamp<int64_t>(rel_end, INT_MIN, INT_MAX)));
}

void SaveDialog::set_rel_range(int start, int end)
{
    // Works against the limits in force, so these must be set first.
    start = std::max(start, dlg->spin_clip_start->minimum());
    end = std::min(end, dlg->spin_clip_end->maximum());
    // The test uses the values after limiting. With limits -50 and 49, a request of 0 to 0 selects
    // the whole range, and so does -80 to -50, because its start is raised to -50.
    if (start == end) {
        start = dlg->spin_clip_start->minimum();
        end = dlg->spin_clip_end->maximum();
    }
    if (end < start)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Something isn't right, end_clip < start_clip!";
    dlg->spin_clip_start->setValue(start);
    dlg->spin_clip_end->setValue(end);
}
