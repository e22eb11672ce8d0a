/*
 * Serves a camera's telemetry document and its register peeks and pokes, both carried as JSON text
 * in memory buffers. The free functions declare the registers and buffers for a generation and
 * check the configuration; the CameraDiagnostics object, a child of the camera, fills the buffers.
 * Writing 0 to the telemetry register builds the next document, and writing a request to the peek
 * and poke buffer runs it and leaves the reply in that same buffer. The document comes from the
 * trigger count, the set members and the removed names, unless a raw text stands in for all of it.
 */
#include "CameraDiagnostics.h"

#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "ZcpConstants.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // Accepts nothing but 0, the value the constructor's register_written handler takes as a
    // trigger. A refused value leaves the stored one untouched.
    uint16_t write_telemetry_trigger(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value != 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = 0;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Rounds to the nearest hundredth: 1.236 becomes 123.6, then 124, then 1.24.
    double two_decimals(double value)
    {
        return std::round(value * 100.0) / 100.0;
    }

    // The size limits are measured on this form because it is also the form that is served.
    QByteArray compact(const QJsonObject& object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    }

    // The eight temperatures, in document order of the telemetry table.
    const char* const temperature_members[] = { "temp_a10_int", "temp_a10_ext", "temp_sensor", "temp_nvme",
        "temp_firefly", "temp_em2120", "temp_fan_external", "temp_pcie" };

    // A whole JSON number (a double holding an integer) within [low, high].
    std::optional<double> whole_number(const QJsonValue& value, double low, double high)
    {
        if (!value.isDouble())
            return std::nullopt;
        // A double holds each 32-bit integer exactly, so nothing is lost on the way. 2.0 passes,
        // 2.5 does not, and both bounds are allowed.
        const double number = value.toDouble();
        if (number != std::floor(number) || number < low || number > high)
            return std::nullopt;
        return number;
    }

} // namespace

QList<RegisterDecl> diagnostics_registers(const CameraConfig& setup)
{
    // An older camera has no telemetry document, just one fixed word with 412 in the upper 16 bits
    // and 385 in the lower: 0x019C0181.
    if (setup.identity.generation() == Generation::Older)
        return { RegisterDecl { REG_BOARD_TEMPS, QStringLiteral("board_temperatures"), Access::ReadOnly,
            Guard::Open, (412u << 16) | 385u } };
    // The register shares its address with the telemetry buffer below: a register write triggers,
    // a memory read fetches the text.
    return { RegisterDecl { REG_TELEMETRY_JSON, QStringLiteral("telemetry_trigger"), Access::ReadWrite,
        Guard::Controlled, 0, nullptr, write_telemetry_trigger } };
}

QList<MemoryBufferDecl> diagnostics_buffers(const CameraConfig& setup)
{
    if (setup.identity.generation() == Generation::Older)
        return {};
    // The telemetry buffer is read-only to the program. The peek and poke buffer is writable
    // because requests arrive through it.
    return {
        // as large as one READMEM, so that a long raw text is served as far as a read reaches
        MemoryBufferDecl { REG_TELEMETRY_JSON, QStringLiteral("telemetry_json"),
            static_cast<int>(Z::MAX_MEMORY_BLOCK), false, {} },
        MemoryBufferDecl {
            REG_PEEK_POKE_JSON, QStringLiteral("peek_poke_json"), DIAGNOSTICS_BUFFER_BYTES, true, {} },
    };
}

bool check_diagnostics_config(const QJsonObject& telemetry, const QJsonObject& fpga_registers, QString* error)
{
    for (auto it = fpga_registers.begin(); it != fpga_registers.end(); ++it) {
        // Registers are 32-bit words, so addresses go in steps of 4: "0x10" is accepted, "0x12" is
        // refused.
        const auto reg = json_u32(QJsonValue(it.key()));
        const auto value = json_u32(it.value());
        if (!reg || *reg % 4 != 0 || *reg >= FPGA_REGISTER_END || !value) {
            *error
                = QStringLiteral("\"fpga_registers\": \"%1\" is not an aligned register below 0x10000 with a "
                                 "32-bit value")
                      .arg(it.key());
            return false;
        }
    }
    // A text of exactly the limit still passes.
    if (compact(telemetry).size() > TELEMETRY_DOCUMENT_LIMIT) {
        *error = QStringLiteral("\"telemetry\" makes a document longer than %1 bytes")
                     .arg(TELEMETRY_DOCUMENT_LIMIT);
        return false;
    }
    return true;
}

CameraDiagnostics::CameraDiagnostics(
    EmulatedCamera* camera, CommandLog& log, const QJsonObject& telemetry, const QJsonObject& fpga_registers)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , fixed(telemetry)
{
    // of() finds this object by its name, so the two strings must stay the same.
    setObjectName(QStringLiteral("camera_diagnostics"));
    for (auto it = fpga_registers.begin(); it != fpga_registers.end(); ++it)
        if (const auto reg = json_u32(QJsonValue(it.key())); reg)
            fpga.insert(*reg, json_u32(it.value()).value_or(0));
    // Puts a document in place at once, so that a read before the first trigger finds one.
    camera->set_memory_content(REG_TELEMETRY_JSON, telemetry_document());
    // The status that request() returns becomes the result of the memory write.
    camera->set_memory_writer(REG_PEEK_POKE_JSON, [this](const QByteArray& data) { return request(data); });
    connect(camera, &EmulatedCamera::register_written, this, [this](uint32_t address, uint32_t value) {
        if (address == REG_TELEMETRY_JSON && value == 0)
            trigger();
    });
}

CameraDiagnostics* CameraDiagnostics::of(EmulatedCamera* camera)
{
    // Gives null for a null camera and for a camera without diagnostics, so callers must test the
    // result.
    return camera ? camera->findChild<CameraDiagnostics*>(
               QStringLiteral("camera_diagnostics"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QJsonObject CameraDiagnostics::members() const
{
    // Defaults that move a little with every trigger: temperatures within 30 to 60 degrees, the
    // fan's reading around 3000 revolutions.
    QJsonObject document;
    // The values depend on the trigger count and not on a clock or random numbers, so the same
    // count gives the same defaults.
    const double step = static_cast<double>(triggers);
    int index = 0;
    for (const char* name : temperature_members) {
        // The two waves add up to at most 12 either way, around a base of 44.0 to 47.5, so the
        // values stay within 32.0 and 59.5. The index shifts the phase so that the eight do not
        // move in step.
        const double swing = 9.0 * std::sin(step * 0.7 + index * 1.3) + 3.0 * std::sin(step * 0.23 + index);
        document.insert(QLatin1StringView(name), two_decimals(44.0 + index * 0.5 + swing));
        ++index;
    }
    document.insert(QStringLiteral("sensor_pwr_ok"), true);
    document.insert(QStringLiteral("pmbus_alert"), false);
    document.insert(QStringLiteral("em2120_I"), two_decimals(1.2 + 0.05 * std::sin(step)));
    document.insert(QStringLiteral("em2120_V"), 12.0);
    document.insert(QStringLiteral("vext0"), 3.3);
    document.insert(QStringLiteral("vext1"), 3.28);
    document.insert(QStringLiteral("vcc"), 0.9);
    document.insert(QStringLiteral("vccp"), 0.95);
    document.insert(QStringLiteral("vccpt"), 1.8);
    document.insert(QStringLiteral("vcceram"), 0.9);
    document.insert(QStringLiteral("adcgnd"), 0.02);
    document.insert(QStringLiteral("firefly_V"), 3.31);
    // Steps by 37 and wraps at 200, so the reading stays within 3000 to 3199: the sixth trigger
    // gives 222, wrapped to 22, so 3022.
    document.insert(QStringLiteral("fan_tach_reading"), 3000 + static_cast<int>((triggers * 37u) % 200u));
    document.insert(QStringLiteral("fan_pwm_setting"), 128);
    // Set members replace defaults of the same name or add new ones. Top-level numbers are rounded
    // like the defaults, so 1.2345 is served as 1.23.
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        document.insert(
            it.key(), it.value().isDouble() ? QJsonValue(two_decimals(it.value().toDouble())) : it.value());
    // Runs last, so that a default member can be missing from the document altogether.
    for (const QString& name : removed)
        document.remove(name);
    return document;
}

// A raw text is served as it is, even when it is not valid JSON or is empty.
QByteArray CameraDiagnostics::telemetry_document() const
{
    return raw ? *raw : compact(members());
}

void CameraDiagnostics::trigger()
{
    // Counted before the document is built, so that each trigger shows moved values.
    ++triggers;
    const QByteArray document = telemetry_document();
    camera->set_memory_content(REG_TELEMETRY_JSON, document);
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("telemetry") },
        { QStringLiteral("camera"), camera->address().toString() } };
    // A raw text may not parse, so it is logged as a string; a built document is logged as an
    // object.
    if (raw)
        entry.insert(QStringLiteral("raw"), QString::fromUtf8(document));
    else
        entry.insert(QStringLiteral("document"), QJsonDocument::fromJson(document).object());
    log.write(entry);
}

// Changes the members while the emulator runs, all or nothing. The buffer is not refilled here:
// the program sees the change after its next trigger.
bool CameraDiagnostics::change(const QJsonObject& request, QString* error)
{
    const QJsonValue set = request.value(QLatin1StringView("set"));
    const QJsonValue remove = request.value(QLatin1StringView("remove"));
    const QJsonValue raw_text = request.value(QLatin1StringView("raw"));
    if (!(set.isUndefined() || set.isObject()) || !(remove.isUndefined() || remove.isArray())
        || !(raw_text.isUndefined() || raw_text.isNull() || raw_text.isString())) {
        *error = QStringLiteral(
            "telemetry takes \"set\" {member: value}, \"remove\" [members] and \"raw\" text or null");
        return false;
    }
    // Work on copies, so that a bad "remove" entry further down returns with nothing changed.
    QJsonObject next_fixed = fixed;
    QStringList next_removed = removed;
    const QJsonObject given = set.toObject();
    for (auto it = given.begin(); it != given.end(); ++it) {
        next_fixed.insert(it.key(), it.value());
        // Setting a member brings it back if it was removed earlier.
        next_removed.removeAll(it.key());
    }
    // Handled after "set", so a name given in both ends up removed.
    for (const QJsonValue& name : remove.toArray()) {
        if (!name.isString()) {
            *error = QStringLiteral("telemetry: \"remove\" lists member names");
            return false;
        }
        next_fixed.remove(name.toString());
        if (!next_removed.contains(name.toString()))
            next_removed.append(name.toString());
    }
    // members() reads the fields themselves, so the new state is swapped in to be measured and
    // swapped back if the document is too long.
    std::swap(fixed, next_fixed);
    std::swap(removed, next_removed);
    if (compact(members()).size() > TELEMETRY_DOCUMENT_LIMIT) {
        std::swap(fixed, next_fixed);
        std::swap(removed, next_removed);
        *error = QStringLiteral("telemetry: the document would be longer than %1 bytes")
                     .arg(TELEMETRY_DOCUMENT_LIMIT);
        return false;
    }
    // Null drops the raw text and a string replaces it; a missing key is undefined, not null, and
    // leaves it alone.
    if (raw_text.isNull())
        raw.reset();
    else if (raw_text.isString())
        raw = raw_text.toString().toUtf8();
    log.write({ { QStringLiteral("kind"), QStringLiteral("telemetry") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("changed"), request } });
    return true;
}

// Runs one request, such as {"poke": true, "reg": 16, "value": 5}. A malformed request fails the
// memory write; a well-formed one for an impossible register succeeds and gets an error reply.
uint16_t CameraDiagnostics::request(const QByteArray& document)
{
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("peek_poke") },
        { QStringLiteral("camera"), camera->address().toString() } };
    // Logs the text as received and returns without writing a reply.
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
    entry.insert(QStringLiteral("request"), object);
    const QJsonValue poke = object.value(QLatin1StringView("poke"));
    const QJsonValue reg = object.value(QLatin1StringView("reg"));
    if (!poke.isBool() || !reg.isDouble())
        return refuse(QStringLiteral("\"poke\" (true or false) and \"reg\" (a number) are needed"));
    std::optional<double> value;
    // Checked before the address, so a poke with a bad value is refused even when its register
    // does not exist. A peek needs no value.
    if (poke.toBool()) {
        value = whole_number(object.value(QLatin1StringView("value")), 0.0, 4294967295.0);
        if (!value)
            return refuse(QStringLiteral("\"value\" is 0 to 4294967295"));
    }

    QJsonObject reply;
    // The upper bound is the last whole word below the end. A fraction gives no address and is
    // answered like a register that does not exist.
    const auto address = whole_number(reg, 0.0, FPGA_REGISTER_END - 4.0);
    if (!address || static_cast<uint32_t>(*address) % 4 != 0) {
        reply.insert(QStringLiteral("error"), QStringLiteral("no such register"));
    } else if (poke.toBool()) {
        fpga.insert(static_cast<uint32_t>(*address), static_cast<uint32_t>(*value));
        reply.insert(QStringLiteral("status"), 0);
    } else {
        // A register that was neither configured nor poked reads as 0.
        const uint32_t word = fpga.value(static_cast<uint32_t>(*address), 0);
        // The reply carries the word as a signed number: after a poke of 4294967295 a peek answers
        // -1.
        reply.insert(QStringLiteral("value"), static_cast<qint64>(static_cast<int32_t>(word)));
    }
    // The reply takes the place of the request, so the program reads it from the buffer it has
    // just written.
    camera->set_memory_content(REG_PEEK_POKE_JSON, compact(reply));
    entry.insert(QStringLiteral("reply"), reply);
    log.write(entry);
    return Z::GEV_STATUS_SUCCESS;
}

} // namespace emu

#include "moc_CameraDiagnostics.cpp"
