// The information overlay's items: the catalogue of 27 kinds, how each value is made and
// formatted, and how the text items are built, refreshed and cleared.
#include "kxOverlay.h"

#include "KxCameraInfo.h"
#include "Logger.h"
#include "OverlaySources.h"
#include "PlaybackMetadata.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <cmath>
#include <cstring>

namespace {

// Makes the overlay's text items and keeps their values current as the shown frame changes.
// update_items is the entry point: while the item area has no children it builds a flow layout,
// calling add_item for each chosen id, and otherwise it sends the existing texts through add_item
// again to recompute their values. The values come from the status strip, the playback metadata
// and the camera. A camera time that is not at hand yet shows as "--" and starts a delayed
// refresh, counted per frame. clear_items empties the area, so the next update_items builds from
// scratch.
constexpr uint32_t REG_BIT_MODE = 0xC020;
constexpr uint32_t REG_FRAME_COUNT = 0xC140;
constexpr uint32_t REG_TRIGGER_FRAME = 0xC180;
constexpr uint32_t REG_BIN_SAMPLE = 0xE84C;

// The position in this table is the item's id, the number that item_ids holds, the settings store
// and add_item switches on. Reordering entries would therefore change what saved overlays show.
// captions[16], for example, must stay "Time (Frel)" to match id_time_frel. The macro only marks
// the strings for translation; item_caption does the lookup.
const char* const captions[kxOverlay::item_count] = {
    QT_TRANSLATE_NOOP("overlay", "Frame"),
    QT_TRANSLATE_NOOP("overlay", "Time"),
    QT_TRANSLATE_NOOP("overlay", "Bit Selection"),
    QT_TRANSLATE_NOOP("overlay", "Custom Text"),
    QT_TRANSLATE_NOOP("overlay", "Duration"),
    QT_TRANSLATE_NOOP("overlay", "Events"),
    QT_TRANSLATE_NOOP("overlay", "Exposure"),
    QT_TRANSLATE_NOOP("overlay", "Frame Count"),
    QT_TRANSLATE_NOOP("overlay", "Frame Rate"),
    QT_TRANSLATE_NOOP("overlay", "Analog Gain"),
    QT_TRANSLATE_NOOP("overlay", "Camera MAC"),
    QT_TRANSLATE_NOOP("overlay", "Manufacturer"),
    QT_TRANSLATE_NOOP("overlay", "Model"),
    QT_TRANSLATE_NOOP("overlay", "Name"),
    QT_TRANSLATE_NOOP("overlay", "Frame (rel)"),
    QT_TRANSLATE_NOOP("overlay", "Time (Trel)"),
    QT_TRANSLATE_NOOP("overlay", "Time (Frel)"),
    QT_TRANSLATE_NOOP("overlay", "ROI"),
    QT_TRANSLATE_NOOP("overlay", "Bin/subsample"),
    QT_TRANSLATE_NOOP("overlay", "Time (SMPTE)"),
    QT_TRANSLATE_NOOP("overlay", "Sync Source"),
    QT_TRANSLATE_NOOP("overlay", "Time0 Offset"),
    QT_TRANSLATE_NOOP("overlay", "Time Source"),
    QT_TRANSLATE_NOOP("overlay", "Trigger"),
    QT_TRANSLATE_NOOP("overlay", "Version"),
    QT_TRANSLATE_NOOP("overlay", "VT Flags"),
    QT_TRANSLATE_NOOP("overlay", "VT Change"),
};

// Items filled once when their text is made, never refreshed.
bool is_static(int id)
{
    // Custom text has to be in this list: it makes one text per word, all under id 3, while a
    // refresh writes only the first computed string. Refreshing "Lens A" would turn both texts
    // into "Lens".
    return id == 3 || id == 10 || id == 11 || id == 12 || id == 24;
}

QString unknown_text()
{
    return QCoreApplication::translate("overlay", "<unknown>");
}

// A text field of the discovery record: at most its 32 bytes, up to the first zero, Latin-1.
QString record_field(const char (&field)[32])
{
    const void* zero = std::memchr(field, 0, sizeof field);
    // A field filled to its last byte has no terminator, so its length falls back to the full 32
    // bytes.
    const qsizetype length = zero ? static_cast<const char*>(zero) - field : qsizetype(sizeof field);
    return QString::fromLatin1(field, length);
}

// A time in seconds, fixed with 6 decimals, right-aligned in 8 characters.
QString seconds_text(double value)
{
    // The width of 8 is a minimum: 1.5 becomes "1.500000", exactly 8 characters, and -1.5 takes 9.
    return QStringLiteral("%1").arg(value, 8, 'f', 6);
}

double pfmd_seconds(METADATA::PlaybackMetadata* meta, uint32_t frame)
{
    uint32_t usec = 0;
    // The time arrives in two parts, whole seconds and microseconds: 12 and 250000 give 12.25.
    const uint32_t sec = meta->getPfmdTime(frame, usec, 0);
    return sec + usec / 1e6;
}

} // namespace

QString kxOverlay::item_caption(int id)
{
    // Keeps the table access in bounds; the placeholder's id -1, for example, gets a null string.
    if (id < 0 || id >= item_count)
        return QString();
    return QCoreApplication::translate("overlay", captions[id]);
}

QString kxOverlay::ftime_caption()
{
    return QCoreApplication::translate("overlay", "Enter Relative Frame for Time Zero");
}

void kxOverlay::ask_time_refresh()
{
    // Several time items can ask during one update; the active timer folds their requests into one
    // refresh. The count only grows here and goes back to zero when update_items sees another
    // frame, so a frame whose times never arrive stops asking after 20 tries.
    if (is_copy || update_timer.isActive() || refresh_tries >= max_time_refreshes)
        return;
    ++refresh_tries;
    update_timer.start();
}

QString kxOverlay::time_difference_text(int a, int b, uint32_t rate, METADATA::PlaybackMetadata* meta, OverlayCamera* camera)
{
    double value = 0.0;
    if (camera) {
        // Both times are read before their presence is checked; if either record is missing, the
        // early return drops the readings.
        const double ta = camera->get_frame_time(static_cast<uint32_t>(a));
        const double tb = camera->get_frame_time(static_cast<uint32_t>(b));
        // The records are fetched lazily: until both are at hand the value is unknown, and the
        // overlay asks again a bounded number of times for the shown frame.
        if (!camera->has_frame_time(static_cast<uint32_t>(a)) || !camera->has_frame_time(static_cast<uint32_t>(b))) {
            ask_time_refresh();
            return unknown_value;
        }
        value = ta - tb;
    } else if (meta) {
        value = pfmd_seconds(meta, static_cast<uint32_t>(a)) - pfmd_seconds(meta, static_cast<uint32_t>(b));
    } else {
        // With neither camera nor metadata the nominal frame rate has to do. Within add_item only
        // item 16 gets this far, because the other time differences require a source.
        if (rate == 0)
            return unknown_value;
        // Widening to 64 bits keeps the subtraction from overflowing. Frames 150 and 100 at rate
        // 25 give 2 seconds.
        value = static_cast<double>(static_cast<int64_t>(a) - static_cast<int64_t>(b)) / rate;
    }
    return seconds_text(value);
}

QString kxOverlay::smpte_text(int frame, int base, uint32_t rate)
{
    if (rate == 0)
        return unknown_value;
    // The signed distance from the base frame. Frame 85 with base 1000 at rate 30 gives -915, so t
    // is -30.5 and the text is "-00:00:30:15". Hours, minutes and seconds come from the absolute
    // time, and the sign is put in front once.
    const int64_t d = static_cast<int64_t>(frame) - base;
    const double t = static_cast<double>(d) / rate;
    const double at = std::abs(t);
    const int64_t h = static_cast<int64_t>(at / 3600);
    const int64_t m = static_cast<int64_t>((at - 3600.0 * h) / 60);
    const int64_t s = static_cast<int64_t>(at - 3600.0 * h - 60.0 * m);
    // The frames left over after the last whole second: 915 % 30 is 15. Unlike the other fields,
    // this number is not padded with a zero.
    const int64_t f = std::abs(d) % rate;
    return QStringLiteral("%1%2:%3:%4:%5")
        .arg(t < 0 ? QStringLiteral("-") : QString())
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(f);
}

QString kxOverlay::bit_selection_text(uint32_t code)
{
    // Builds a bit range label, upper bit first: pair(8, 1) gives "8:1".
    auto pair = [](int upper, int lower) { return QStringLiteral("%1:%2").arg(upper).arg(lower); };
    switch (code) {
    case 0:
        return QCoreApplication::translate("overlay", "Low 8");
    case 1:
        return QCoreApplication::translate("overlay", "Middle 8");
    case 2:
        return QCoreApplication::translate("overlay", "Upper 8");
    case 0x10: return pair(8, 1);
    case 0x11: return pair(9, 2);
    case 0x12: return pair(10, 3);
    case 0x13: return pair(11, 4);
    case 0x14: return pair(12, 5);
    case 0x20: return pair(10, 1);
    case 0x21: return pair(11, 2);
    case 0x23: return pair(12, 3);
    case 0x30: return pair(12, 1);
    // The whole code is compared without a mask, so a value not listed above ends up here.
    default:
        return QCoreApplication::translate("overlay", "Full 10");
    }
}

QString kxOverlay::bin_sample_text(OverlayCamera* camera)
{
    // Only the lower 16 bits select the text: 0x00050101 counts as 0x101 and reads "Normal".
    // Without a camera the value is 0, which no case lists, so the result is "Unknown".
    const uint32_t value = camera ? camera->read_camera_cache(REG_BIN_SAMPLE, nullptr) & 0xFFFF : 0;
    switch (value) {
    case 0x101: return QCoreApplication::translate("overlay", "Normal");
    case 0x102: return QCoreApplication::translate("overlay", "2X Binning");
    case 0x104: return QCoreApplication::translate("overlay", "4X Binning");
    case 0x201: return QCoreApplication::translate("overlay", "2X Subsampling");
    case 0x202: return QCoreApplication::translate("overlay", "2X Bin & 2X Sub");
    case 0x401: return QCoreApplication::translate("overlay", "4X Subsampling");
    default: return QCoreApplication::translate("overlay", "Unknown");
    }
}

QString kxOverlay::time0_offset_text(OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta, OverlayCamera* camera)
{
    if (meta) {
        const uint32_t trigger = meta->getTriggerFrame();
        // Tested before the signed conversion below, where this value would pass for frame -1. The
        // empty result still appears behind its caption in add_item.
        if (trigger == 0xFFFFFFFFu)
            return QString();
        uint32_t usec = 0;
        const uint32_t sec = meta->getTimeStamp(usec);
        const double t0 = sec + usec / 1e6;
        // Frame numbers are read as signed, so 0xFFFFFF9C is frame -100. The 64-bit type then
        // keeps trig - start from overflowing.
        const int64_t start = static_cast<int32_t>(meta->getStartFrame());
        const int64_t end = static_cast<int32_t>(meta->getEndFrame());
        const int64_t trig = static_cast<int32_t>(trigger);
        double tt = 0.0;
        if (start <= trig && trig <= end) {
            // The frame times are indexed from the start of the recording, not by frame number:
            // with start -100 and trigger 0, the index is 100.
            tt = pfmd_seconds(meta, static_cast<uint32_t>(trig - start));
        } else {
            const int rate = info ? info->get_frame_rate() : 0;
            if (rate == 0)
                return unknown_value;
            // The trigger lies outside the recorded frames, so its time is worked out from the
            // first frame at the nominal rate. With start 50, trigger 0 and rate 25 it falls 2
            // seconds before the first frame's time.
            tt = pfmd_seconds(meta, 0) + static_cast<double>(trig - start) / rate;
        }
        return seconds_text(t0 - tt);
    }
    if (camera) {
        if (camera->read_camera_cache(REG_TRIGGER_FRAME, nullptr) == 0xFFFFFFFFu)
            return QString();
        return seconds_text(camera->get_capture_time_stamp() - camera->get_trigger_time());
    }
    return QString();
}

bool kxOverlay::add_item(FlowLayout* layout, int id, uint32_t frame, OverlayStatusStrip* info,
    METADATA::PlaybackMetadata* meta, OverlayCamera* camera, kxLayoutText* existing)
{
    static const char signature[] = "void kxOverlay::add_item(FlowLayout*, int, uint32_t, CameraInfo*, "
                                    "PlaybackMetaInfo*, CameraMDI*, kxLayoutText*)";
    // load_settings takes ids over as stored, so an id past the catalogue can arrive here. It is
    // logged and makes no text.
    if (id >= item_count) {
        KX_LOG_DEBUG() << signature << "Unexpected ID:" << id;
        return false;
    }
    // Without this return the placeholder would run through with no computed value and have its
    // text blanked.
    if (id == -1 && existing)
        return false; // the placeholder
    if (existing && is_static(id))
        return false;

    // When items are built, each string collected here becomes a text of its own; when an existing
    // text is refreshed, only the first one is used.
    QStringList texts;
    auto value = [&](const QString& v) { texts.append(item_caption(id) + QStringLiteral(": ") + v); };
    // A negative rate is clamped before the cast; -1 would otherwise become 4294967295 and slip
    // past the checks for rate 0.
    const uint32_t rate = info ? static_cast<uint32_t>(std::max(0, info->get_frame_rate())) : 0;
    // The trigger frame and frame count of the capture, from the metadata or the camera.
    const bool have_source = meta || camera;
    // Metadata takes precedence over the camera. With neither, trigger and count are both 0, and
    // have_source lets the cases below tell that apart from real zeros.
    const uint32_t trigger = meta ? meta->getTriggerFrame() : camera ? camera->read_camera_cache(REG_TRIGGER_FRAME, nullptr) : 0;
    const uint32_t count = meta ? meta->getFrameCount() : camera ? camera->read_camera_cache(REG_FRAME_COUNT, nullptr) : 0;
    const int iframe = static_cast<int>(frame);
    const int itrigger = static_cast<int>(trigger);

    if (id < 0) {
        KX_LOG_DEBUG() << signature << "Unexpected value:" << id;
    } else {
        switch (id) {
        case 0:
            value(QString::number(frame));
            break;
        case 1:
            value(info ? info->get_time_text() : QString());
            break;
        case 2:
            if (meta)
                value(meta->getBitModeText());
            else if (camera)
                value(bit_selection_text(camera->read_camera_cache(REG_BIT_MODE, nullptr)));
            break;
        case 3:
            // Each word becomes a separate text, so the flow layout can place them one by one.
            // Repeated spaces add nothing, and a text of spaces alone makes no item.
            for (const QString& word : user_text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                texts.append(word);
            break;
        case 4:
            // The duration runs from the first frame to the last one: with 100 frames it is the
            // time of frame 99 minus that of frame 0.
            if (have_source)
                value(time_difference_text(static_cast<int>(count) - 1, 0, rate, meta, camera));
            break;
        case 5:
            value(info ? info->get_markers_text() : QString());
            break;
        case 6:
            value(info ? info->get_exposure_text() : QString());
            break;
        case 7:
            if (have_source)
                value(QString::number(count));
            break;
        case 8:
            value(QString::number(info ? info->get_frame_rate() : 0));
            break;
        case 9:
            // An empty gain adds no string, so no "Analog Gain" text is built for it.
            if (info && !info->get_gain_text().isEmpty())
                value(info->get_gain_text());
            break;
        case 10:
            if (meta)
                value(meta->getMacAddress());
            else if (camera)
                value(camera->get_mac_address());
            break;
        case 11:
        case 12:
            if (meta) {
                value(id == 11 ? meta->getMake() : meta->getModel());
            } else if (camera) {
                const KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
                // Without a discovery record the item still appears, with the unknown text as its
                // value.
                value(record ? record_field(id == 11 ? record->vendor : record->model) : unknown_text());
            }
            break;
        case 13: {
            QString name = info ? info->get_camera_name() : QString();
            if (name.isEmpty() && meta)
                name = meta->getCameraName();
            value(name.isEmpty() ? unknown_text() : name);
            break;
        }
        case 14:
            if (have_source)
                value(QString::number(static_cast<int64_t>(frame) - static_cast<int64_t>(trigger)));
            break;
        case 15:
            if (have_source)
                value(time_difference_text(iframe, itrigger, rate, meta, camera));
            break;
        case 16: {
            bool ok = false;
            // Text that is not a whole decimal number counts as offset 0, though the caption below
            // still shows it as typed.
            int offset = user_ftime_text.toInt(&ok, 10);
            if (!ok)
                offset = 0;
            // The user's number is relative to the trigger: offset 20 with trigger 40 makes frame
            // 60 the time zero.
            uint32_t reference = static_cast<uint32_t>(offset + (have_source ? itrigger : 0));
            const uint32_t frames = have_source ? count : 0;
            // A reference past the end is moved to the last frame: 60 with a count of 50 becomes
            // 49. Without a source the reference is frame 0, so frame 50 at rate 25 reads
            // 2.000000.
            if (reference >= frames)
                reference = frames == 0 ? 0 : frames - 1; // no frames: frame 0
            texts.append(QStringLiteral("Time (Frel=") + user_ftime_text + QStringLiteral("): ")
                + time_difference_text(iframe, static_cast<int>(reference), rate, meta, camera));
            break;
        }
        case 17:
            value(info ? info->get_roi_text() : QString());
            break;
        case 18:
            if (meta)
                value(meta->getSensorOptions());
            else if (camera)
                value(bin_sample_text(camera));
            break;
        case 19:
            if (have_source)
                value(smpte_text(iframe, itrigger, rate));
            break;
        case 20:
            value(info ? info->get_sync_text() : QString());
            break;
        case 21:
            value(time0_offset_text(info, meta, camera));
            break;
        case 22:
            value(info ? info->get_time_source_text() : QString());
            break;
        case 23:
            value(info ? info->get_trigger_text() : QString());
            break;
        case 24: {
            QString version = meta ? meta->getSoftwareVersion() : camera ? camera->get_software_version() : QString();
            value(version.isEmpty() ? unknown_text() : version);
            break;
        }
        case 25: {
            const uint32_t flags = info ? info->vt_flags() : 0;
            QString text = QString::number(static_cast<int32_t>(flags));
            // Only the two lowest bits have labels: flags 3 shows "3 [TRIG][RFLOAD]", while 4
            // shows just "4".
            if (flags & 3u) {
                text += QLatin1Char(' ');
                if (flags & 2u)
                    text += QStringLiteral("[TRIG]");
                if (flags & 1u)
                    text += QStringLiteral("[RFLOAD]");
            }
            value(text);
            break;
        }
        case 26:
            // A change of 12.5 percent with a count of 340 reads "12.50% (340)".
            value(QString::number(info ? info->vt_change_percent() : 0.0f, 'f', 2) + QStringLiteral("%")
                + QStringLiteral(" (%1)").arg(info ? info->vt_change_count() : 0u));
            break;
        default:
            break;
        }
    }

    if (!existing) {
        for (const QString& text : std::as_const(texts)) {
            kxLayoutText* item = make_text(text, id);
            if (is_copy)
                item->setCacheMode(QGraphicsItem::ItemCoordinateCache);
            if (layout)
                layout->insert_item(-1, item);
        }
        return !texts.isEmpty();
    }
    // Most values stay the same from frame to frame: an unchanged text is left as it is.
    const QString text = texts.isEmpty() ? QString() : texts.first();
    // When no value was computed the string is empty, which blanks a text that had one before.
    if (text == existing->text())
        return false;
    const QSizeF before = existing->boundingRect().size();
    existing->setText(text);
    const QSizeF size = existing->boundingRect().size();
    // The layout goes by the size hints, so they must follow the new text or the rows would keep
    // using its old size.
    existing->setPreferredSize(size);
    existing->setMinimumSize(size);
    // Tells update_items whether the rows must be laid out again; new words of the same size need
    // no new layout.
    return size != before;
}

void kxOverlay::update_items(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta, OverlayCamera* camera)
{
    // An empty refresh_frame differs from every frame number, so the first call resets the count
    // too. A delayed refresh comes back with the same frame and keeps the count, which is what
    // makes the limit work.
    if (refresh_frame != frame) {
        refresh_frame = frame;
        refresh_tries = 0;
    }
    const QList<QGraphicsItem*> children = item_area->childItems();
    if (!children.isEmpty()) {
        bool resized = false;
        // add_item has to stand left of the ||. The other way round, the first resized text would
        // end the evaluation and the texts after it would keep their old values.
        for (QGraphicsItem* child : children)
            if (auto* text = dynamic_cast<kxLayoutText*>(child))
                resized = add_item(nullptr, text->item_id, frame, info, meta, camera, text) || resized;
        // The rows and the overlay's size follow the texts' sizes: unchanged sizes leave both.
        if (!resized && laid_out)
            return;
        if (FlowLayout* flow = flow_layout())
            flow->invalidate();
    } else {
        FlowLayout* flow = make_flow_layout();
        for (int id : std::as_const(item_ids))
            add_item(flow, id, frame, info, meta, camera, nullptr);
        // Happens when no item is chosen, or when none of the chosen ones gave a text, such as a
        // lone Custom Text with no words.
        if (flow->count() == 0) {
            if (!placeholder)
                placeholder = make_placeholder();
            flow->insert_item(-1, placeholder);
        }
        // The widget takes ownership of the layout here, after the layout has been filled.
        item_area->setLayout(flow);
    }
    // Passes the overlay's own current values, so its pinned state stays as it is while its size
    // follows the new texts. After that laid_out allows the early return above.
    set_pinned(pinned, pin_to_top_border, strip_width);
    laid_out = true;
}

void kxOverlay::clear_items()
{
    const QList<QGraphicsItem*> children = item_area->childItems();
    for (QGraphicsItem* child : children) {
        // Clearing the parent leaves the child in the scene as a top-level item, so it is also
        // taken out of the scene before it is deleted.
        child->setParentItem(nullptr);
        if (child->scene())
            child->scene()->removeItem(child);
        // update_items reuses a placeholder that is not null, so the pointer must be dropped
        // before the object goes.
        if (child == placeholder)
            placeholder = nullptr;
        delete child;
    }
    // This also deletes the old layout. With neither children nor layout left, the next
    // update_items takes the building path.
    item_area->setLayout(nullptr);
    laid_out = false;
    // Sent last, so a receiver that calls update_items at once finds the area already empty.
    emit need_update();
}

QStringList kxOverlay::item_texts() const
{
    QStringList texts;
    // Before the first build and after clear_items there is no layout, and the list is empty.
    if (const FlowLayout* flow = flow_layout())
        for (int i = 0; i < flow->count(); ++i)
            if (auto* text = dynamic_cast<kxLayoutText*>(flow->itemAt(i)))
                texts.append(text->text());
    return texts;
}
