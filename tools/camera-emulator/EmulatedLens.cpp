/*
 * Emulates a lens as three JSON buffers in camera memory. LensState holds the values, checks
 * changes to them and renders the two readable documents, while EmulatedLens ties one such state
 * to a camera. A change comes in by one of two ways: command() takes a document written to the
 * settings register, change() takes fields from the control channel. Both work out the new state
 * first, and once it has passed the checks it is stored, published into the buffers, logged and
 * then announced through the camera's event signal. A refusal leaves state and buffers as they
 * were.
 */
#include "EmulatedLens.h"

#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    const QStringList bool_fields { QStringLiteral("present"), QStringLiteral("powered"), QStringLiteral("talking"),
        QStringLiteral("ez_enable"), QStringLiteral("manual_focus") };
    const QStringList int_fields { QStringLiteral("focal_len_wide"), QStringLiteral("focal_len_tele"),
        QStringLiteral("zoom_divisions"), QStringLiteral("focus_inf"), QStringLiteral("focus_near"),
        QStringLiteral("focus_pos"), QStringLiteral("focus_min"), QStringLiteral("zoom_pos"),
        QStringLiteral("focal_len") };
    const QStringList double_fields { QStringLiteral("f_minimum"), QStringLiteral("f_maximum"),
        QStringLiteral("f_number") };

    // JSON numbers arrive as doubles, so 64.0 passes and 2.5 fails. The bound keeps a later
    // toInt() within 32 bits, which is why callers test this before they convert.
    bool is_integer(const QJsonValue& value)
    {
        return value.isDouble() && value.toDouble() == std::floor(value.toDouble())
            && std::abs(value.toDouble()) <= 2147483647.0;
    }

    // Gives a pointer into s, through which the caller writes the field. Null means the key is of
    // another kind, and merge() goes on to its next lookup.
    bool* bool_member(LensState& s, const QString& key)
    {
        if (key == QLatin1StringView("present"))
            return &s.present;
        if (key == QLatin1StringView("powered"))
            return &s.powered;
        if (key == QLatin1StringView("talking"))
            return &s.talking;
        if (key == QLatin1StringView("ez_enable"))
            return &s.ez_enable;
        return key == QLatin1StringView("manual_focus") ? &s.manual_focus : nullptr;
    }

    int* int_member(LensState& s, const QString& key)
    {
        // The order must match int_fields, because the index found there picks the pointer here:
        // "focus_pos" is entry 5 in both. A field added to int_fields alone would hit the wrong
        // member or run past this array.
        int* const members[] = { &s.focal_len_wide, &s.focal_len_tele, &s.zoom_divisions, &s.focus_inf,
            &s.focus_near, &s.focus_pos, &s.focus_min, &s.zoom_pos, &s.focal_len };
        const qsizetype i = int_fields.indexOf(key);
        return i < 0 ? nullptr : members[i];
    }

    double* double_member(LensState& s, const QString& key)
    {
        // Matched by position with double_fields: "f_number" is entry 2 in both.
        double* const members[] = { &s.f_minimum, &s.f_maximum, &s.f_number };
        const qsizetype i = double_fields.indexOf(key);
        return i < 0 ? nullptr : members[i];
    }

    QByteArray compact(const QJsonObject& object)
    {
        // QJsonObject keeps its members sorted by key, so the text has that order and not the one
        // in which the callers list them.
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

} // namespace

std::optional<LensState> LensState::from_config(const QJsonValue& lens, QString* error)
{
    LensState state;
    if (lens.isUndefined())
        return state;
    if (lens.isNull()) {
        state.present = false;
        return state;
    }
    if (!lens.isObject()) {
        *error = QStringLiteral("\"lens\" is an object of lens fields or null");
        return std::nullopt;
    }
    if (!state.merge(lens.toObject(), error))
        return std::nullopt;
    return state;
}

// Looks each key up by kind and checks the JSON type before converting, since QJsonValue's
// conversions turn a wrong type into a default value without an error.
bool LensState::merge(const QJsonObject& fields, QString* error)
{
    // Edits go to a copy that replaces the state at the very end, so a bad field late in the
    // object also undoes the good ones before it.
    LensState next = *this;
    const bool zoom_given = fields.contains(QLatin1StringView("zoom_pos"));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const QString& key = it.key();
        const QJsonValue& value = it.value();
        const auto wrong = [&](const char* kind) {
            *error = QStringLiteral("lens field \"%1\" needs %2").arg(key, QLatin1StringView(kind));
            return false;
        };
        if (bool* member = bool_member(next, key)) {
            if (!value.isBool())
                return wrong("true or false");
            *member = value.toBool();
        } else if (int* member = int_member(next, key)) {
            if (!is_integer(value))
                return wrong("an integer");
            *member = value.toInt();
        } else if (double* member = double_member(next, key)) {
            if (!value.isDouble())
                return wrong("a number");
            *member = value.toDouble();
        } else if (key == QLatin1StringView("name")) {
            if (!value.isString())
                return wrong("a text");
            next.name = value.toString();
        } else if (key == QLatin1StringView("info_text") || key == QLatin1StringView("status_text")) {
            if (!value.isString() && !value.isNull())
                return wrong("a text or null");
            // Null clears the raw text, after which the document is generated from the fields
            // again.
            std::optional<QByteArray>& text = key == QLatin1StringView("info_text") ? next.info_text : next.status_text;
            text = value.isNull() ? std::nullopt : std::optional<QByteArray>(value.toString().toUtf8());
        } else if (key != QLatin1StringView("op") && key != QLatin1StringView("camera")
            && key != QLatin1StringView("id")) {
            *error = QStringLiteral("no lens field \"%1\"").arg(key);
            // "op", "camera" and "id" get past this because op_lens() hands over the whole control
            // request. Another unknown key is an error, so a misspelt field does not go unnoticed.
            return false;
        }
    }
    // Checked on the merged state, before focal_length_at() uses the count.
    if (next.zoom_divisions < 1)
        return (*error = QStringLiteral("lens field \"zoom_divisions\" needs at least 1")), false;
    // A new zoom position brings its focal length, unless that is given too.
    if (zoom_given && !fields.contains(QLatin1StringView("focal_len")))
        next.focal_len = next.focal_length_at(next.zoom_pos);
    *this = next;
    return true;
}

// Position 0 is wide and position zoom_divisions - 1 is tele. With the defaults a step is 20 / 63
// mm, so position 10 gives 12 + lround(3.17) = 15 and position 63 gives 32.
int LensState::focal_length_at(int position) const
{
    // A single position has no step, and the divisor below would be zero.
    if (zoom_divisions <= 1)
        return focal_len_wide;
    const double step = double(focal_len_tele - focal_len_wide) / double(zoom_divisions - 1);
    return focal_len_wide + static_cast<int>(std::lround(step * position));
}

QByteArray LensState::info_document() const
{
    // A raw text wins over everything else, even over an absent lens, so a document can be served
    // that the fields could not produce.
    if (info_text)
        return *info_text;
    if (!present)
        return compact({ { QStringLiteral("connected"), false } });
    return compact({ { QStringLiteral("connected"), true }, { QStringLiteral("powered"), powered },
        { QStringLiteral("talking"), talking }, { QStringLiteral("name"), name },
        { QStringLiteral("focal_len_wide"), focal_len_wide }, { QStringLiteral("focal_len_tele"), focal_len_tele },
        { QStringLiteral("zoom_divisions"), zoom_divisions }, { QStringLiteral("ez_enable"), ez_enable } });
}

QByteArray LensState::status_document() const
{
    if (status_text)
        return *status_text;
    if (!present)
        return compact({ { QStringLiteral("connected"), false } });
    return compact({ { QStringLiteral("connected"), true }, { QStringLiteral("powered"), powered },
        { QStringLiteral("talking"), talking }, { QStringLiteral("f_minimum"), f_minimum },
        { QStringLiteral("f_maximum"), f_maximum }, { QStringLiteral("f_number"), f_number },
        { QStringLiteral("focus_inf"), focus_inf }, { QStringLiteral("focus_near"), focus_near },
        { QStringLiteral("focus_pos"), focus_pos }, { QStringLiteral("focus_min"), focus_min },
        { QStringLiteral("zoom_pos"), zoom_pos }, { QStringLiteral("focal_len"), focal_len },
        { QStringLiteral("manual_focus"), manual_focus } });
}

QList<MemoryBufferDecl> lens_buffers(const CameraConfig& setup)
{
    if (setup.identity.generation() == Generation::Older)
        return {};
    QString ignored;
    // A value that cannot be read falls back to the default lens. The Emulator constructor does
    // the same for its EmulatedLens, so the buffers' first contents agree with the later state.
    const LensState lens = LensState::from_config(setup.lens, &ignored).value_or(LensState {});
    return {
        MemoryBufferDecl { REG_LENS_INFO, QStringLiteral("lens_info"), LENS_BUFFER_BYTES, false, lens.info_document() },
        MemoryBufferDecl {
            REG_LENS_STATUS, QStringLiteral("lens_status"), LENS_BUFFER_BYTES, false, lens.status_document() },
        MemoryBufferDecl { REG_LENS_SETTINGS, QStringLiteral("lens_settings"), LENS_BUFFER_BYTES, true, {} },
    };
}

EmulatedLens::EmulatedLens(EmulatedCamera* camera, CommandLog& log, const LensState& initial)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , lens(initial)
{
    // of() searches by this name, so the two texts must stay equal.
    setObjectName(QStringLiteral("emulated_lens"));
    publish();
    camera->set_memory_writer(REG_LENS_SETTINGS, [this](const QByteArray& data) { return command(data); });
}

EmulatedLens* EmulatedLens::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<EmulatedLens*>(QStringLiteral("emulated_lens"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

uint16_t EmulatedLens::command(const QByteArray& document)
{
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("lens") },
        { QStringLiteral("camera"), camera->address().toString() } };
    // Logs the reason with the raw document and gives the status to return, so a refused command
    // leaves before anything is stored.
    const auto refuse = [&](const QString& why) {
        entry.insert(QStringLiteral("refused"), why);
        entry.insert(QStringLiteral("text"), QString::fromUtf8(document));
        log.write(entry);
        return uint16_t(Z::GEV_STATUS_INVALID_PARAMETER);
    };
    QJsonParseError parse_error;
    const QJsonDocument parsed = QJsonDocument::fromJson(document, &parse_error);
    if (!parsed.isObject())
        return refuse(QStringLiteral("not a JSON object: %1").arg(parse_error.errorString()));
    const QJsonObject object = parsed.object();
    // An empty object must not get past this, as begin() is dereferenced below.
    if (object.size() != 1)
        return refuse(QStringLiteral("%1 members, not one").arg(object.size()));
    const QString key = object.begin().key();
    const QJsonValue value = object.begin().value();
    entry.insert(QStringLiteral("command"), object);
    if (!lens.present)
        return refuse(QStringLiteral("no lens"));
    // "power" has to pass here, or no command could switch the lens on again.
    if (!lens.powered && key != QLatin1StringView("power"))
        return refuse(QStringLiteral("the lens is off"));

    LensState next = lens;
    if (key == QLatin1StringView("power")) {
        if (!value.isBool())
            return refuse(QStringLiteral("\"power\" needs true or false"));
        next.powered = value.toBool();
        next.talking = next.powered;
    } else if (key == QLatin1StringView("autofocus")) {
        if (!value.isBool())
            return refuse(QStringLiteral("\"autofocus\" needs true or false"));
        // With the defaults the focus goes to (0 + 1000) / 2 = 500. With false, or in manual
        // focus, nothing moves, yet the command is still accepted, logged and announced.
        if (value.toBool() && !next.manual_focus)
            next.focus_pos = (next.focus_inf + next.focus_near) / 2;
    } else if (key == QLatin1StringView("zoom_enc")) {
        if (!is_integer(value) || value.toInt() < 0 || value.toInt() >= next.zoom_divisions)
            return refuse(QStringLiteral("\"zoom_enc\" needs 0 to %1").arg(next.zoom_divisions - 1));
        next.zoom_pos = value.toInt();
        next.focal_len = next.focal_length_at(next.zoom_pos);
    } else if (key == QLatin1StringView("f_number")) {
        // The program writes its f-stop table's 32-bit entries: compared at single precision.
        const float f = static_cast<float>(value.toDouble());
        // As a 32-bit float 2.8 widens to about 2.79999995, which is below the double 2.8.
        // Narrowing both sides makes them equal, so the end of the range is accepted. The stored
        // value stays the double that was received.
        if (!value.isDouble() || f < static_cast<float>(next.f_minimum) || f > static_cast<float>(next.f_maximum))
            return refuse(QStringLiteral("\"f_number\" needs %1 to %2").arg(next.f_minimum).arg(next.f_maximum));
        next.f_number = value.toDouble();
    } else if (key == QLatin1StringView("focus_dist")) {
        // The configuration may put focus_inf above focus_near, so the two ends are sorted before
        // the range check.
        const int low = std::min(next.focus_inf, next.focus_near);
        const int high = std::max(next.focus_inf, next.focus_near);
        if (next.manual_focus)
            return refuse(QStringLiteral("manual focus"));
        if (!is_integer(value) || value.toInt() < low || value.toInt() > high)
            return refuse(QStringLiteral("\"focus_dist\" needs %1 to %2").arg(low).arg(high));
        next.focus_pos = value.toInt();
    } else {
        return refuse(QStringLiteral("unknown command \"%1\"").arg(key));
    }
    // Must come before publish(), which renders the documents from this member.
    lens = next;
    publish();
    camera->set_memory_content(REG_LENS_SETTINGS, document);
    entry.insert(QStringLiteral("status"), QJsonDocument::fromJson(lens.status_document()).object());
    log.write(entry);
    // The camera announces the new status after it has acknowledged the command.
    QTimer::singleShot(0, this, &EmulatedLens::announce);
    return Z::GEV_STATUS_SUCCESS;
}

bool EmulatedLens::change(const QJsonObject& fields, QString* error)
{
    if (!lens.merge(fields, error))
        return false;
    publish();
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("lens") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("changed"), fields } };
    log.write(entry);
    // Announced directly, unlike in command(), because no acknowledge has to go out first.
    announce();
    return true;
}

void EmulatedLens::publish()
{
    camera->set_memory_content(REG_LENS_INFO, lens.info_document());
    camera->set_memory_content(REG_LENS_STATUS, lens.status_document());
}

void EmulatedLens::announce()
{
    // The Emulator connects this signal to send_event(), which sends the message. The value is 0,
    // as the new status is in the document and not in the event.
    emit camera->event_raised(REG_LENS_STATUS, 0);
}

} // namespace emu

#include "moc_EmulatedLens.cpp"
