/*
 * Keeps the video trigger settings of a newer camera and decides what a reported picture change
 * leads to. Settings change by two routes, a memory write from a client and a change made on the
 * camera's own side, and both run through one merge that checks a copy before it replaces the
 * settings. After a successful merge the JSON text at 0xC0D4 has to be published again, since
 * memory reads are served from that text and not from the settings.
 */
#include "VideoTrigger.h"

#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "Recorder.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimer>

#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

constexpr uint32_t REG_ROI_WIDTH = 0xD300;
constexpr uint32_t REG_ROI_HEIGHT = 0xD304;

// A JSON number that is a whole number.
std::optional<qint64> whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The limit lies below 2^53, so a whole number that passes is exact in a double and the cast
    // cannot overflow. 2.0 passes, 2.5 gives nullopt.
    if (!std::isfinite(d) || d != std::floor(d) || std::abs(d) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace

bool VideoTriggerSettings::merge(const QJsonObject& fields, uint32_t frame_width, uint32_t frame_height, QString* error)
{
    // All keys are applied to a copy, so a bad key after several good ones leaves the settings as
    // they were.
    VideoTriggerSettings next = *this;
    bool rectangle = false;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString key = it.key();
        // Converted before the key is known; a string or a fraction becomes nullopt, which each
        // branch refuses with its own range text. An unknown key is refused whatever its value.
        const std::optional<qint64> v = whole(it.value());
        // Names the key in the error and returns false, so a branch can refuse in one statement.
        // The error pointer is written without a check and must not be null.
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("\"%1\": %2").arg(key, why);
            return false;
        };
        if (key == QLatin1StringView("control")) {
            if (!v || (*v != 0 && *v != 1 && *v != 3))
                return fail(QStringLiteral("0, 1 or 3"));
            next.control = static_cast<int>(*v);
        } else if (key == QLatin1StringView("area_thresh") || key == QLatin1StringView("pix_thresh")) {
            if (!v || *v < 1 || *v > 100)
                return fail(QStringLiteral("a whole number 1..100"));
            (key == QLatin1StringView("area_thresh") ? next.area_thresh : next.pix_thresh) = static_cast<int>(*v);
        } else if (key == QLatin1StringView("interval")) {
            if (!v || *v < 0 || *v > 65535)
                return fail(QStringLiteral("a whole number 0..65535"));
            next.interval = static_cast<int>(*v);
        } else if (key == QLatin1StringView("roi_x") || key == QLatin1StringView("roi_y")) {
            if (!v || *v < 0)
                return fail(QStringLiteral("a whole number of 0 or more"));
            (key == QLatin1StringView("roi_x") ? next.roi_x : next.roi_y) = *v;
            rectangle = true;
        } else if (key == QLatin1StringView("roi_width") || key == QLatin1StringView("roi_height")) {
            if (!v || *v < 1)
                return fail(QStringLiteral("a whole number of 1 or more"));
            (key == QLatin1StringView("roi_width") ? next.roi_width : next.roi_height) = *v;
            rectangle = true;
        } else {
            *error = QStringLiteral("unknown key \"%1\"").arg(key);
            return false;
        }
    }
    // The bounds wait until all keys are laid over, because position and size depend on each
    // other. A frame side of 0 means the frame is not known and skips them; so does a change
    // without a rectangle key, which lets "control" be set while the rectangle is still 0 x 0.
    if (rectangle && frame_width > 0 && frame_height > 0) {
        // A given width of 0 was refused above, but the default is 0 as well: setting only roi_x
        // on fresh settings ends here.
        if (next.roi_width < 1 || next.roi_height < 1) {
            *error = QStringLiteral("the rectangle needs a width and a height of 1 or more");
            return false;
        }
        // The far edge may touch the frame's edge: in a frame 1920 wide, roi_x 1900 with width 20
        // fits, roi_x 1901 does not.
        if (next.roi_x + next.roi_width > qint64(frame_width) || next.roi_y + next.roi_height > qint64(frame_height)) {
            *error = QStringLiteral("the rectangle leaves the %1 x %2 frame").arg(frame_width).arg(frame_height);
            return false;
        }
        // Multiplied only after the frame check has limited both sides, as values near 9e15 would
        // overflow qint64. 512 x 256 is exactly 131072 and passes, 512 x 257 is refused.
        if (next.roi_width * next.roi_height > VTRIG_MAX_AREA) {
            *error = QStringLiteral("the rectangle holds more than %1 pixels").arg(VTRIG_MAX_AREA);
            return false;
        }
    }
    *this = next;
    return true;
}

QJsonObject VideoTriggerSettings::document() const
{
    return { { QStringLiteral("control"), control }, { QStringLiteral("area_thresh"), area_thresh },
        { QStringLiteral("pix_thresh"), pix_thresh }, { QStringLiteral("interval"), interval },
        { QStringLiteral("roi_x"), roi_x }, { QStringLiteral("roi_y"), roi_y },
        { QStringLiteral("roi_width"), roi_width }, { QStringLiteral("roi_height"), roi_height } };
}

std::optional<VideoTriggerSettings> VideoTriggerSettings::from_config(const QJsonValue& value, QString* error)
{
    VideoTriggerSettings settings;
    // A missing key means the defaults; a JSON null is not undefined and is refused below.
    if (value.isUndefined())
        return settings;
    if (!value.isObject()) {
        *error = QStringLiteral("\"video_trigger\" must be an object");
        return std::nullopt;
    }
    QString why;
    // Frame sides of 0 switch the rectangle bounds off, so only the range of each value is checked
    // here.
    if (!settings.merge(value.toObject(), 0, 0, &why)) {
        *error = QStringLiteral("\"video_trigger\": %1").arg(why);
        return std::nullopt;
    }
    return settings;
}

QList<MemoryBufferDecl> video_trigger_buffers(const CameraConfig& setup)
{
    if (setup.identity.generation() == Generation::Older)
        return {};
    QString ignored;
    // Settings that cannot be used fall back to the defaults here and the reason is dropped, so a
    // newer camera still gets its buffer declared.
    const VideoTriggerSettings settings = VideoTriggerSettings::from_config(setup.video_trigger, &ignored).value_or(VideoTriggerSettings {});
    return { MemoryBufferDecl { REG_VTRIG_SETTINGS, QStringLiteral("vt_settings"), VTRIG_BUFFER_BYTES, true,
        QJsonDocument(settings.document()).toJson(QJsonDocument::Compact) } };
}

// ---- the camera's side -------------------------------------------------------------------------

EmulatedVideoTrigger::EmulatedVideoTrigger(EmulatedCamera* camera, CommandLog& log, const VideoTriggerSettings& initial)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , current(initial)
{
    // of() searches for exactly this name, so the two strings must stay the same.
    setObjectName(QStringLiteral("emulated_video_trigger"));
    publish();
    // The callback holds this object's pointer and must not be called after its end; as a child of
    // the camera it is deleted with the camera at the latest.
    camera->set_memory_writer(REG_VTRIG_SETTINGS, [this](const QByteArray& data) { return write(data); });
}

EmulatedVideoTrigger* EmulatedVideoTrigger::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<EmulatedVideoTrigger*>(
                        QStringLiteral("emulated_video_trigger"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void EmulatedVideoTrigger::publish()
{
    camera->set_memory_content(REG_VTRIG_SETTINGS, QJsonDocument(current.document()).toJson(QJsonDocument::Compact));
}

bool EmulatedVideoTrigger::merge(const QJsonObject& fields, QString* error)
{
    // The frame size is read from the registers at each call, so a rectangle is held against the
    // size set at that moment. A register without a value counts as 0, which skips the bounds.
    return current.merge(fields, camera->register_value(REG_ROI_WIDTH).value_or(0),
        camera->register_value(REG_ROI_HEIGHT).value_or(0), error);
}

uint16_t EmulatedVideoTrigger::write(const QByteArray& data)
{
    // A padded write such as {"control":3} followed by three NULs is 16 bytes, of which 13 are
    // parsed. Without a NUL the whole data is the text.
    const qsizetype end = data.indexOf('\0');
    const QByteArray text = end < 0 ? data : data.left(end);
    const QString camera_text = camera->address().toString();
    const auto refuse = [&](const QString& why) {
        log.write({ { QStringLiteral("kind"), QStringLiteral("vt_refused") }, { QStringLiteral("camera"), camera_text },
            { QStringLiteral("refused"), why }, { QStringLiteral("text"), QString::fromUtf8(text) } });
        return uint16_t(Z::GEV_STATUS_INVALID_PARAMETER);
    };
    QJsonParseError parse_error;
    const QJsonDocument parsed = QJsonDocument::fromJson(text, &parse_error);
    // Covers a text that does not parse as well as valid JSON of another kind, such as an array.
    if (!parsed.isObject())
        return refuse(QStringLiteral("not a JSON object: %1").arg(parse_error.errorString()));
    QString why;
    if (!merge(parsed.object(), &why))
        return refuse(why);
    publish();
    log.write({ { QStringLiteral("kind"), QStringLiteral("vt_settings") }, { QStringLiteral("camera"), camera_text },
        { QStringLiteral("written"), parsed.object() }, { QStringLiteral("document"), current.document() } });
    return Z::GEV_STATUS_SUCCESS;
}

// Differs from write() in two ways: a refusal goes back to the caller without a log entry, and a
// success raises an event.
bool EmulatedVideoTrigger::change(const QJsonObject& fields, QString* error)
{
    if (!merge(fields, error))
        return false;
    publish();
    log.write({ { QStringLiteral("kind"), QStringLiteral("vt_changed") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("changed"), fields },
        { QStringLiteral("document"), current.document() } });
    // Raised after publish(), so a listener that reads 0xC0D4 in response finds the new document.
    emit camera->event_raised(REG_VTRIG_SETTINGS, 0);
    return true;
}

// Only the control value counts here; thresholds, interval and rectangle are not consulted. With
// control 3 the answer stays "none" if there is no recorder or its trigger() returns false.
QString EmulatedVideoTrigger::picture_change()
{
    QString action = QStringLiteral("none");
    if (current.control == 3) {
        Recorder* recorder = Recorder::of(camera);
        if (recorder && recorder->trigger())
            action = QStringLiteral("trigger");
    } else if (current.control == 1) {
        action = QStringLiteral("mark");
        log.write({ { QStringLiteral("kind"), QStringLiteral("vt_mark") },
            { QStringLiteral("camera"), camera->address().toString() } });
    }
    return action;
}

} // namespace emu

#include "moc_VideoTrigger.cpp"
