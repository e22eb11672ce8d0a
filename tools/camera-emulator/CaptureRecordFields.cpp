/*
 * Reads, stores and applies the chosen values that override parts of a capture record. merge()
 * checks JSON against each field's range and takes it over as a whole or not at all, to_json()
 * gives the set fields back under the same names, and apply() writes them over a record that
 * already has its defaults. An unset optional means "leave the record as it is" throughout. The
 * holder ties one set of fields to a camera as a named child object, which of() finds again.
 */
#include "CaptureRecordFields.h"

#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "pm_metadata.h"

#include <QJsonArray>

#include <cmath>

namespace emu {

namespace {

    // A whole number in [low, high], given as a JSON number or as a text ("0x...", "-12").
    std::optional<int64_t> whole_number(const QJsonValue& value, int64_t low, int64_t high)
    {
        // Stays empty for any other JSON type, so null, true or an array is refused like a number
        // out of range.
        std::optional<int64_t> number;
        if (value.isDouble()) {
            const double given = value.toDouble();
            // Fractions are refused, not rounded. Below 1e15 a double holds every whole number
            // exactly, so the conversion loses nothing.
            if (std::isfinite(given) && given == std::floor(given) && std::abs(given) < 1e15)
                number = static_cast<int64_t>(given);
        } else if (value.isString()) {
            bool ok = false;
            // Base 0 lets the prefix decide: "0x10" is 16, and a leading zero means octal, so
            // "010" is 8.
            const qlonglong parsed = value.toString().toLongLong(&ok, 0);
            if (ok)
                number = parsed;
        }
        if (!number || *number < low || *number > high)
            return std::nullopt;
        return number;
    }

    // The bounds must lie within T, since the cast relies on them to keep the value. On failure
    // the field keeps what it had.
    template <typename T>
    bool scalar(const QJsonValue& value, int64_t low, int64_t high, std::optional<T>& field)
    {
        const auto number = whole_number(value, low, high);
        if (!number)
            return false;
        field = static_cast<T>(*number);
        return true;
    }

    // Takes an array of exactly N numbers. The values are gathered in a local array first, so one
    // bad entry leaves the field untouched.
    template <typename T, std::size_t N>
    bool row(const QJsonValue& value, int64_t low, int64_t high, std::optional<std::array<T, N>>& field)
    {
        const QJsonArray array = value.toArray();
        if (!value.isArray() || array.size() != static_cast<qsizetype>(N))
            return false;
        std::array<T, N> parsed {};
        for (std::size_t i = 0; i < N; ++i) {
            const auto number = whole_number(array.at(static_cast<qsizetype>(i)), low, high);
            if (!number)
                return false;
            parsed[i] = static_cast<T>(*number);
        }
        field = parsed;
        return true;
    }

    // The range of a signed 16-bit number, which is what slot() can store without loss.
    constexpr int64_t SLOT_LOW = -32768;
    constexpr int64_t SLOT_HIGH = 32767;

    // Keeps the two's complement low 16 bits and leaves the upper half of the 32-bit cell zero:
    // -4096 becomes 0x0000F000. Converting straight to uint32_t would fill the upper half with
    // ones.
    uint32_t slot(int32_t value) { return static_cast<uint16_t>(static_cast<int16_t>(value)); }

    // Widening to qint64 makes every element type, uint8_t included, a plain JSON number.
    template <typename T, std::size_t N>
    QJsonArray array_of(const std::array<T, N>& values)
    {
        QJsonArray array;
        for (const T value : values)
            array.append(static_cast<qint64>(value));
        return array;
    }

} // namespace

// Fields that the JSON does not name keep their present value, and no value can unset a field, as
// null is refused. The error pointer is written without a check, so it must not be null.
bool CaptureRecordFields::merge(const QJsonObject& json, QString* error)
{
    // All changes go into a copy, which replaces this object only after the last key has passed; a
    // failure at any key therefore leaves the object as it was.
    CaptureRecordFields merged = *this;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const QString name = it.key();
        const QJsonValue value = it.value();
        bool ok = false;
        // Each name here has a counterpart in to_json() and apply(); a new field needs all three,
        // or it would be accepted and then not reported or not recorded.
        if (name == QLatin1StringView("gamma"))
            ok = scalar(value, 0, 0xFFFF, merged.gamma);
        else if (name == QLatin1StringView("red_matrix"))
            ok = row(value, SLOT_LOW, SLOT_HIGH, merged.red_matrix);
        else if (name == QLatin1StringView("green_matrix"))
            ok = row(value, SLOT_LOW, SLOT_HIGH, merged.green_matrix);
        else if (name == QLatin1StringView("blue_matrix"))
            ok = row(value, SLOT_LOW, SLOT_HIGH, merged.blue_matrix);
        else if (name == QLatin1StringView("red_offset"))
            ok = scalar(value, SLOT_LOW, SLOT_HIGH, merged.red_offset);
        else if (name == QLatin1StringView("green_offset"))
            ok = scalar(value, SLOT_LOW, SLOT_HIGH, merged.green_offset);
        else if (name == QLatin1StringView("blue_offset"))
            ok = scalar(value, SLOT_LOW, SLOT_HIGH, merged.blue_offset);
        else if (name == QLatin1StringView("red_balance"))
            ok = scalar(value, INT32_MIN, INT32_MAX, merged.red_balance);
        else if (name == QLatin1StringView("green_balance"))
            ok = scalar(value, INT32_MIN, INT32_MAX, merged.green_balance);
        else if (name == QLatin1StringView("blue_balance"))
            ok = scalar(value, INT32_MIN, INT32_MAX, merged.blue_balance);
        else if (name == QLatin1StringView("as_shot_neutral"))
            ok = row(value, INT32_MIN, INT32_MAX, merged.as_shot_neutral);
        else if (name == QLatin1StringView("multi_slope"))
            ok = row(value, 0, 255, merged.multi_slope);
        else if (name == QLatin1StringView("sync_in"))
            ok = scalar(value, 0, 255, merged.sync_in);
        else if (name == QLatin1StringView("sync_out"))
            ok = scalar(value, 0, 255, merged.sync_out);
        else if (name == QLatin1StringView("brightness"))
            ok = scalar(value, 0, 255, merged.brightness);
        else if (name == QLatin1StringView("contrast"))
            ok = scalar(value, 0, 255, merged.contrast);
        else if (name == QLatin1StringView("fpga_rev"))
            ok = scalar(value, 0, UINT32_MAX, merged.fpga_rev);
        else if (name == QLatin1StringView("sensor_gain"))
            ok = scalar(value, 0, 0xFFFF, merged.sensor_gain);
        else if (name == QLatin1StringView("fpn_flags"))
            ok = scalar(value, 0, 255, merged.fpn_flags);
        else if (name == QLatin1StringView("op") || name == QLatin1StringView("id")
            || name == QLatin1StringView("camera"))
            ok = true; // the control request's own keys
        else {
            *error = QStringLiteral("capture record: unknown field \"%1\"").arg(name);
            return false;
        }
        if (!ok) {
            *error = QStringLiteral("capture record: \"%1\" is out of its field's range").arg(name);
            return false;
        }
    }
    *this = merged;
    return true;
}

// Unset fields are left out instead of written as null, so the result can be given to merge()
// again.
QJsonObject CaptureRecordFields::to_json() const
{
    QJsonObject json;
    // The generic parameter lets one lambda serve optionals of every integer type; the widening
    // keeps negative values negative.
    const auto put = [&json](const char* name, const auto& field) {
        if (field)
            json.insert(QLatin1StringView(name), static_cast<qint64>(*field));
    };
    const auto put_row = [&json](const char* name, const auto& field) {
        if (field)
            json.insert(QLatin1StringView(name), array_of(*field));
    };
    put("gamma", gamma);
    put_row("red_matrix", red_matrix);
    put_row("green_matrix", green_matrix);
    put_row("blue_matrix", blue_matrix);
    put("red_offset", red_offset);
    put("green_offset", green_offset);
    put("blue_offset", blue_offset);
    put("red_balance", red_balance);
    put("green_balance", green_balance);
    put("blue_balance", blue_balance);
    put_row("as_shot_neutral", as_shot_neutral);
    put_row("multi_slope", multi_slope);
    put("sync_in", sync_in);
    put("sync_out", sync_out);
    put("brightness", brightness);
    put("contrast", contrast);
    // Written through hex_text() instead of as a number; merge() takes texts as well.
    if (fpga_rev)
        json.insert(QStringLiteral("fpga_rev"), hex_text(*fpga_rev));
    put("sensor_gain", sensor_gain);
    put("fpn_flags", fpn_flags);
    return json;
}

// Touches only the fields that are set, so the caller must have filled in the defaults and
// register values first, as build_capture_record() does.
void CaptureRecordFields::apply(pm_metadata_type& record) const
{
    if (gamma)
        record.gamma = *gamma;
    // A row is set as a whole: all three cells are replaced or none. With [4096, -1, 0] the cells
    // become 0x1000, 0xFFFF and 0.
    const auto matrix_row = [](uint32_t* cells, const std::optional<std::array<int32_t, 3>>& given) {
        if (given)
            for (std::size_t i = 0; i < 3; ++i)
                cells[i] = slot((*given)[i]);
    };
    matrix_row(record.red_matrix, red_matrix);
    matrix_row(record.green_matrix, green_matrix);
    matrix_row(record.blue_matrix, blue_matrix);
    if (red_offset)
        record.red_offset = slot(*red_offset);
    if (green_offset)
        record.green_offset = slot(*green_offset);
    if (blue_offset)
        record.blue_offset = slot(*blue_offset);
    if (red_balance)
        record.red_balance = *red_balance;
    if (green_balance)
        record.green_balance = *green_balance;
    if (blue_balance)
        record.blue_balance = *blue_balance;
    // One optional feeds three separate record members, in the order red, green, blue.
    if (as_shot_neutral) {
        record.as_shot_red = (*as_shot_neutral)[0];
        record.as_shot_green = (*as_shot_neutral)[1];
        record.as_shot_blue = (*as_shot_neutral)[2];
    }
    if (multi_slope) {
        record.multi_slope[0] = (*multi_slope)[0];
        record.multi_slope[1] = (*multi_slope)[1];
    }
    if (sync_in)
        record.sync_in = *sync_in;
    if (sync_out)
        record.sync_out = *sync_out;
    // The next four fields, up to sensor_gain, replace values that build_capture_record() took
    // from registers.
    if (brightness)
        record.brightness = *brightness;
    if (contrast)
        record.contrast = *contrast;
    if (fpga_rev)
        record.fpga_rev = *fpga_rev;
    if (sensor_gain)
        record.sensor_gain = *sensor_gain;
    if (fpn_flags)
        record.fpn_flags = *fpn_flags;
}

// The camera becomes the QObject parent and so deletes the holder with itself. The fields are
// copied in.
CaptureRecordFieldsHolder::CaptureRecordFieldsHolder(EmulatedCamera* camera, const CaptureRecordFields& fields)
    : QObject(camera)
    , fields(fields)
{
    // Both of() functions search for this exact name; a change here must be made there too.
    setObjectName(QStringLiteral("capture_record_fields"));
}

// For readers such as capture_record_source(). Gives null for a null camera or one without a
// holder, so the result must be checked.
const CaptureRecordFieldsHolder* CaptureRecordFieldsHolder::of(const EmulatedCamera* camera)
{
    return camera ? camera->findChild<const CaptureRecordFieldsHolder*>(
               QStringLiteral("capture_record_fields"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The same search with write access, so that a caller can merge new values into the fields the
// camera holds. Only direct children count.
CaptureRecordFieldsHolder* CaptureRecordFieldsHolder::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CaptureRecordFieldsHolder*>(
               QStringLiteral("capture_record_fields"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

} // namespace emu

#include "moc_CaptureRecordFields.cpp"
