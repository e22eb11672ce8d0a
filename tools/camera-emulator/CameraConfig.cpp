/*
 * Turns the emulator's JSON text into a complete EmulatorConfig, or into nothing plus an error
 * text at the first check that fails. Each camera starts from the standard camera of its
 * generation, takes the JSON's overrides, and then collects register and buffer declarations from
 * the feature modules. Those modules are handed the setup while it is still being filled, so a
 * field a module depends on must be set above the call to it. The configuration's own registers
 * and buffers are appended after the modules' tables, because later register entries win. The
 * error pointer is written without a test, so callers must pass a real string.
 */
#include "CameraConfig.h"

#include "CaptureLoad.h"
#include "EmulatedLens.h"
#include "CameraCalibration.h"
#include "CameraSave.h"
#include "CameraDiagnostics.h"
#include "CameraWifi.h"
#include "VideoTrigger.h"
#include "CameraHistogram.h"
#include "MediaActions.h"
#include "MediaList.h"

#include "CameraWindowRegisters.h"
#include "DisplayRegisters.h"
#include "CameraMaintenance.h"
#include "CameraUpdate.h"
#include "CaptureMode.h"
#include "FrameRecordRegisters.h"
#include "JsonNumbers.h"
#include "LongRecord.h"
#include "RecordingMemory.h"
#include "RecordControlsRegisters.h"
#include "RecordSettingsRegisters.h"
#include "StandardCamera.h"
#include "StreamRegisters.h"
#include "StreamSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace emu {

namespace {

    // The fallback covers a missing key and a value of another type, such as a number or null. An
    // empty string is still a string, so it replaces the fallback.
    QString text_or(const QJsonObject& json, const char* key, const QString& fallback)
    {
        const QJsonValue value = json.value(QLatin1StringView(key));
        return value.isString() ? value.toString() : fallback;
    }

    // Accepts colons, dashes or no separators: "02:53:56:00:00:0c" becomes 02535600000c, which is
    // six bytes.
    std::optional<QByteArray> parse_mac(const QString& text)
    {
        // fromHex skips characters that are not hex digits instead of failing, so a malformed text
        // shows up as a wrong byte count in the next test.
        QByteArray bytes = QByteArray::fromHex(text.toLatin1().replace(':', "").replace('-', ""));
        if (bytes.size() != 6)
            return std::nullopt;
        return bytes;
    }

    // Each key is an address and each value either a plain number or an object with "value",
    // "access" and "guard". On failure some entries may already have been appended; parse_camera
    // then drops the whole setup.
    bool parse_registers(const QJsonObject& json, CameraConfig& setup, QString* error)
    {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const auto address = json_u32(QJsonValue(it.key()));
            if (!address) {
                *error = QStringLiteral("register address '%1' is not a number").arg(it.key());
                return false;
            }
            // Starts as a new register named by its key. The search below has no break, so the
            // last declaration with the same address replaces this one whole, its name included.
            // It also finds entries appended by earlier turns of this loop.
            RegisterDecl decl;
            decl.address = *address;
            decl.name = it.key();
            // An override of a standard register keeps its behaviour and only changes the value.
            for (const RegisterDecl& known : std::as_const(setup.registers))
                if (known.address == *address)
                    decl = known;
            // Stays empty until a number is read, so that a missing value can be told from a value
            // of 0.
            std::optional<uint32_t> value;
            if (it.value().isObject()) {
                const QJsonObject object = it.value().toObject();
                value = json_u32(object.value(QLatin1StringView("value")));
                // Any text other than "ro" or "rw", or none, leaves the access as inherited from
                // the known register or as RegisterDecl sets it.
                const QString access = object.value(QLatin1StringView("access")).toString();
                if (access == QLatin1StringView("ro"))
                    decl.access = Access::ReadOnly;
                else if (access == QLatin1StringView("rw"))
                    decl.access = Access::ReadWrite;
                // The configuration can open a guard but has no word for closing one; other texts
                // leave it as it was.
                if (object.value(QLatin1StringView("guard")).toString() == QLatin1StringView("open"))
                    decl.guard = Guard::Open;
            } else {
                value = json_u32(it.value());
            }
            // The value is required even when an override is meant to change just the access: {
            // "access": "ro" } alone is refused.
            if (!value) {
                *error = QStringLiteral("register %1 has no usable value").arg(it.key());
                return false;
            }
            decl.value = *value;
            // Appended, not written over the earlier declaration: of two entries with one address,
            // the later wins.
            setup.registers.append(decl);
        }
        return true;
    }

    // Appends to the buffers the modules have declared. An entry that is not an object turns into
    // an empty one here and fails at the missing selector.
    bool parse_buffers(const QJsonArray& json, CameraConfig& setup, QString* error)
    {
        for (const QJsonValue& entry : json) {
            const QJsonObject object = entry.toObject();
            const auto selector = json_u32(object.value(QLatin1StringView("selector")));
            if (!selector) {
                *error = QStringLiteral("a buffer has no usable selector");
                return false;
            }
            MemoryBufferDecl decl;
            decl.selector = *selector;
            decl.name = text_or(object, "name", hex_text(*selector));
            decl.writable = object.value(QLatin1StringView("writable")).toBool(false);
            // "hex" is preferred when both keys are given; with neither, the content is empty.
            decl.content = object.contains(QLatin1StringView("hex"))
                ? QByteArray::fromHex(object.value(QLatin1StringView("hex")).toString().toLatin1())
                : object.value(QLatin1StringView("text")).toString().toUtf8();
            // Without a usable "size" the buffer is as long as its content: "text": "abc" gives 3
            // bytes. An entry with no size and no content comes to 0 and is refused below, as is a
            // negative size.
            decl.size_bytes
                = object.value(QLatin1StringView("size")).toInt(static_cast<int>(decl.content.size()));
            if (decl.size_bytes <= 0) {
                *error = QStringLiteral("buffer %1 has no size").arg(hex_text(*selector));
                return false;
            }
            setup.buffers.append(decl);
        }
        return true;
    }

    // Builds one camera. media_parent is the top-level "media_root", empty when there is none.
    // Several blocks parse a JSON part merely to check it and keep the raw JSON in the setup, so
    // that a mistake is reported here, while the configuration is read.
    std::optional<CameraConfig> parse_camera(const QJsonObject& json, const QString& media_parent, QString* error)
    {
        // A missing or malformed text gives a null address, which has no IPv4 protocol, so this
        // one test refuses it together with IPv6 addresses.
        const QHostAddress address(json.value(QLatin1StringView("address")).toString());
        if (address.protocol() != QAbstractSocket::IPv4Protocol) {
            *error = QStringLiteral("a camera needs an IPv4 \"address\"");
            return std::nullopt;
        }
        const QString model_given = json.value(QLatin1StringView("model")).toString();
        // Anything but "older" means newer, a missing key included.
        Generation generation
            = json.value(QLatin1StringView("generation")).toString() == QLatin1StringView("older")
            ? Generation::Older
            : Generation::Newer;
        // A given model decides the generation, even against an explicit "generation", so the two
        // cannot disagree.
        if (!model_given.isEmpty())
            generation = generation_of_model(model_given);

        // Supplies the defaults that the text_or calls below fall back to, so it has to come
        // before them.
        CameraConfig setup = standard_camera(generation, address.toIPv4Address());
        Identity& identity = setup.identity;
        identity.model = text_or(json, "model", identity.model);
        identity.manufacturer = text_or(json, "manufacturer", identity.manufacturer);
        identity.device_version = text_or(json, "device_version", identity.device_version);
        identity.manufacturer_info = text_or(json, "manufacturer_info", identity.manufacturer_info);
        identity.serial_number = text_or(json, "serial", identity.serial_number);
        identity.user_name = text_or(json, "user_name", identity.user_name);
        // An unusable number keeps the default without an error, unlike "mac" below, which stops
        // the parse.
        if (json.contains(QLatin1StringView("ip_config")))
            identity.ip_config = json_u32(json.value(QLatin1StringView("ip_config"))).value_or(identity.ip_config);
        if (json.contains(QLatin1StringView("mac"))) {
            const auto mac = parse_mac(json.value(QLatin1StringView("mac")).toString());
            if (!mac) {
                *error = QStringLiteral("camera %1: \"mac\" needs six bytes").arg(address.toString());
                return std::nullopt;
            }
            identity.mac = *mac;
        }
        // A warning and not an error: the camera is still built, so a configuration can contain
        // such a serial number on purpose.
        if (!identity.serial_number.contains(QLatin1Char('.')))
            qWarning("camera %s: serial number '%s' has no '.', the program will not list it",
                qPrintable(address.toString()), qPrintable(identity.serial_number));
        setup.sensor_code = text_or(json, "sensor", setup.sensor_code);
        // Also applies to an empty "sensor" text, which text_or lets through. The code goes into
        // one 32-bit register, which has room for four characters.
        if (setup.sensor_code.size() != 4) {
            *error = QStringLiteral("camera %1: \"sensor\" needs four characters").arg(address.toString());
            return std::nullopt;
        }
        if (json.contains(QLatin1StringView("fpga_version")))
            setup.fpga_version
                = json_u32(json.value(QLatin1StringView("fpga_version"))).value_or(setup.fpga_version);
        setup.bootloader_text = text_or(json, "bootloader", setup.bootloader_text);
        setup.sensor_text = text_or(json, "sensor_text", setup.sensor_text);

        // Set ahead of the register tables, since the builders get the setup as it stands at their
        // call.
        setup.irig_fitted = json.value(QLatin1StringView("irig"))
                                .toBool(setup.identity.generation() == Generation::Newer);
        // This assigns and the following lines append, so the table starts afresh here. Keep the
        // order of the appends: where two modules declare the same address, the later one wins.
        setup.registers = standard_registers(setup);
        setup.registers += stream_registers(setup);
        setup.registers += camera_window_registers(setup);
        setup.media = json.value(QLatin1StringView("media")).toObject();
        setup.registers += media_registers(setup);
        setup.media_root = json.value(QLatin1StringView("media_root")).toString();
        if (setup.media_root.isEmpty() && !media_parent.isEmpty())
            setup.media_root = media_parent + QLatin1Char('/') + address.toString();
        setup.media_files = json.value(QLatin1StringView("media_files")).toObject();
        // Keys must start with "/" and may not contain ".." anywhere, so that no key climbs above
        // the media root: "/a/../b" is refused, and so is "/a..b".
        for (auto device = setup.media_files.begin(); device != setup.media_files.end(); ++device)
            if (!device.key().startsWith(QLatin1Char('/')) || device.key().contains(QLatin1StringView(".."))
                || !device.value().isObject()) {
                *error = QStringLiteral("camera %1: \"media_files\" maps absolute camera paths to objects").arg(address.toString());
                return std::nullopt;
            }
        // The unit is hundredths, so the range 1 to 500 stands for a gamma of 0.01 to 5.00. It is
        // read ahead of display_registers so that the call sees the configured value.
        if (json.contains(QLatin1StringView("gamma_default"))) {
            const auto gamma = json_u32(json.value(QLatin1StringView("gamma_default")));
            if (!gamma || *gamma < 1 || *gamma > 500) {
                *error = QStringLiteral("camera %1: \"gamma_default\" is 1..500").arg(address.toString());
                return std::nullopt;
            }
            setup.gamma_default = *gamma;
        }
        setup.registers += display_registers(setup);
        setup.registers += histogram_registers(setup);
        setup.registers += recording_registers(setup);
        setup.registers += camera_save_registers(setup);
        setup.registers += frame_record_registers(setup);
        setup.registers += record_settings_registers(setup);
        setup.registers += record_controls_registers(setup);
        setup.registers += capture_mode_registers(setup);
        setup.registers += capture_load_registers(setup);
        setup.registers += long_record_registers(setup);
        // Assigns, so the buffer list starts afresh here just as the register list did; the
        // modules below append to it.
        setup.buffers = standard_buffers(setup) + camera_window_buffers(setup) + recording_buffers(setup);
        setup.buffers += frame_record_buffers(setup);
        setup.buffers += camera_save_buffers(setup);
        // Kept as a raw JSON value because an absent key (undefined) and an explicit null mean
        // different things for the lens. from_config runs here for its check, before lens_buffers
        // receives the setup.
        setup.lens = json.value(QLatin1StringView("lens"));
        if (!LensState::from_config(setup.lens, error))
            return std::nullopt;
        setup.buffers += lens_buffers(setup);
        setup.video_trigger = json.value(QLatin1StringView("video_trigger"));
        if (!VideoTriggerSettings::from_config(setup.video_trigger, error))
            return std::nullopt;
        setup.buffers += video_trigger_buffers(setup);
        setup.buffers += capture_mode_buffers(setup);
        setup.buffers += media_action_buffers(setup);
        setup.wifi = json.value(QLatin1StringView("wifi")).toBool(true);
        if (!CameraWifi::check_access_points(json.value(QLatin1StringView("access_points")), error))
            return std::nullopt;
        // A present key replaces the default list as a whole; the two are not merged, so an empty
        // array gives a scan that finds nothing.
        setup.access_points = json.contains(QLatin1StringView("access_points"))
            ? json.value(QLatin1StringView("access_points")).toArray()
            : CameraWifi::default_access_points();
        setup.registers += wifi_registers(setup) + calibration_registers(setup);
        setup.buffers += wifi_buffers(setup) + calibration_buffers(setup);
        setup.buffers += capture_load_buffers(setup);
        setup.load = json.value(QLatin1StringView("load")).toObject();
        if (!CaptureLoad::Fault::from_json(setup.load, error))
            return std::nullopt;
        // These two texts must be in place before maintenance_buffers, because they are what the
        // time zone and time server buffers hold as the camera starts.
        setup.time_zone = text_or(json, "time_zone", setup.time_zone);
        setup.time_server = text_or(json, "time_server", setup.time_server);
        setup.registers += maintenance_registers(setup);
        setup.buffers += maintenance_buffers(setup);
        setup.buffers += update_buffers(setup);
        setup.update_version = text_or(json, "update_version", setup.update_version);
        setup.journal = text_or(json, "journal", setup.journal);
        setup.update_after = text_or(json, "update_after", setup.update_after);
        setup.registers += diagnostics_registers(setup);
        setup.buffers += diagnostics_buffers(setup);
        setup.telemetry = json.value(QLatin1StringView("telemetry")).toObject();
        setup.fpga_registers = json.value(QLatin1StringView("fpga_registers")).toObject();
        // CameraDiagnostics reads "fpga_registers" again in its constructor and reports no errors
        // there, so bad entries have to be stopped at this point.
        if (!check_diagnostics_config(setup.telemetry, setup.fpga_registers, error))
            return std::nullopt;
        // Comes after the modules' tables, so that an override finds the register it changes and
        // inherits its behaviour. Moved up, it would declare a bare register that the module's
        // later entry then beats.
        if (!parse_registers(json.value(QLatin1StringView("registers")).toObject(), setup, error)
            || !parse_buffers(json.value(QLatin1StringView("buffers")).toArray(), setup, error))
            return std::nullopt;
        for (const QJsonValue& fault : json.value(QLatin1StringView("faults")).toArray()) {
            const auto rule = FaultRule::from_json(fault.toObject(), error);
            if (!rule)
                return std::nullopt;
            setup.faults.append(*rule);
        }
        setup.stream = json.value(QLatin1StringView("stream")).toObject();
        // Pairs each key with the int field it sets. A field of another type cannot join this
        // list, which is why "zzlr_step" is handled on its own below.
        for (const auto& [key, target] : { std::pair { "reboot_ms", &setup.reboot_ms },
                 std::pair { "ltr_switch_ms", &setup.ltr_switch_ms }, std::pair { "fa_busy_reads", &setup.fa_busy_reads }, std::pair { "format_reads", &setup.format_reads },
                 std::pair { "calibration_ms", &setup.calibration_ms }, std::pair { "load_ms", &setup.load_ms },
                 std::pair { "update_step_ms", &setup.update_step_ms },
                 std::pair { "lr_buffer_frames", &setup.lr_buffer_frames }, std::pair { "lr_write_ms", &setup.lr_write_ms },
                 std::pair { "snapshot_reads", &setup.snapshot_reads } }) {
            const QJsonValue value = json.value(QLatin1StringView(key));
            // A missing key keeps the default from CameraConfig. An explicit null is not
            // undefined, so it goes on to the number test and is refused.
            if (value.isUndefined())
                continue;
            // toInt(-1) gives -1 for a fraction or a number beyond int, so 2.5 and 3000000000 are
            // refused along with negative numbers.
            if (!value.isDouble() || value.toInt(-1) < 0) {
                *error = QStringLiteral("camera %1: \"%2\" must be a number of 0 or more").arg(address.toString(), key);
                return std::nullopt;
            }
            *target = value.toInt();
        }
        if (json.contains(QLatin1StringView("zzlr_step"))) {
            const auto step = json_u32(json.value(QLatin1StringView("zzlr_step")));
            // Zero is refused here, although the timings above accept it.
            if (!step || *step == 0) {
                *error = QStringLiteral("camera %1: \"zzlr_step\" must be above 0").arg(address.toString());
                return std::nullopt;
            }
            setup.zzlr_step = *step;
        }
        setup.calibration_restart = json.value(QLatin1StringView("calibration_restart")).toBool(true);
        setup.held_recording = json.value(QLatin1StringView("held_recording")).toBool(false);
        // A value that is not a string counts as "loop"; a string other than the two known words
        // is an error.
        const QString playback_end = json.value(QLatin1StringView("playback_end")).toString(QStringLiteral("loop"));
        if (playback_end != QLatin1StringView("loop") && playback_end != QLatin1StringView("stop")) {
            *error = QStringLiteral("\"playback_end\" is \"loop\" or \"stop\", not \"%1\"").arg(playback_end);
            return std::nullopt;
        }
        setup.playback_stops_at_end = playback_end == QLatin1StringView("stop");
        // Lays the given fields over the record's defaults; on failure merge supplies the error
        // text.
        if (!setup.capture_record.merge(json.value(QLatin1StringView("capture_record")).toObject(), error))
            return std::nullopt;
        // A check alone: the setup keeps the JSON object.
        if (!StreamSettings::from_json(setup.stream, error))
            return std::nullopt;
        return setup;
    }

} // namespace

// All or nothing: one unusable camera makes the whole configuration fail, and cameras parsed
// before it are dropped with it.
std::optional<EmulatorConfig> parse_config(const QByteArray& json, QString* error)
{
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parse_error);
    if (document.isNull() || !document.isObject()) {
        *error = QStringLiteral("configuration is not a JSON object: %1").arg(parse_error.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    EmulatorConfig config;
    // A missing value or one that is not a number gives 1.0, which is real time.
    config.time_scale = root.value(QLatin1StringView("time_scale")).toDouble(1.0);
    // Written as "not above 0" so that anything that fails the comparison is refused, zero and
    // negative factors included.
    if (!(config.time_scale > 0)) {
        *error = QStringLiteral("\"time_scale\" must be above 0");
        return std::nullopt;
    }
    if (root.contains(QLatin1StringView("subnet"))) {
        config.subnet = QHostAddress::parseSubnet(root.value(QLatin1StringView("subnet")).toString());
        if (config.subnet.first.isNull()) {
            *error = QStringLiteral("\"subnet\" is not a subnet such as 10.77.0.0/24");
            return std::nullopt;
        }
    }
    // If "cameras" is missing or not an array, the loop does not run and the empty-list check
    // below reports it. An entry that is not an object fails in parse_camera for want of an
    // address.
    for (const QJsonValue& camera : root.value(QLatin1StringView("cameras")).toArray()) {
        auto setup = parse_camera(camera.toObject(), root.value(QLatin1StringView("media_root")).toString(), error);
        if (!setup)
            return std::nullopt;
        if (!QHostAddress(setup->identity.ip).isInSubnet(config.subnet)) {
            *error = QStringLiteral("camera %1 is outside the subnet")
                         .arg(QHostAddress(setup->identity.ip).toString());
            return std::nullopt;
        }
        config.cameras.append(*setup);
    }
    if (config.cameras.isEmpty()) {
        *error = QStringLiteral("the configuration lists no cameras");
        return std::nullopt;
    }
    return config;
}

} // namespace emu
