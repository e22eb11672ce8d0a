/*
 * Builds a camera's stream settings from JSON, starting from the struct's defaults and overwriting
 * what the object supplies. Values are range-checked as they are read, and the first failure ends
 * the parse with nullopt, so a caller never gets half-filled settings. Session options, media
 * files and faults go to their own parsers, which receive the same error pointer; it must not be
 * null.
 */
#include "StreamSettings.h"

#include "JsonNumbers.h"
#include "StreamWire.h"

#include <QJsonArray>

namespace emu {

std::optional<StreamSettings> StreamSettings::from_json(const QJsonObject& json, QString* error)
{
    StreamSettings settings;
    // The current default doubles as the fallback, so a width of the wrong type or with a fraction
    // silently stays 320 instead of failing.
    settings.width = json.value(QLatin1StringView("width")).toInt(settings.width);
    settings.height = json.value(QLatin1StringView("height")).toInt(settings.height);
    settings.quality = json.value(QLatin1StringView("quality")).toInt(settings.quality);
    // Set by the presence of either key, not its value: giving only "height" also fixes the live
    // size, with the default width of 320.
    settings.fixed_live_size
        = json.contains(QLatin1StringView("width")) || json.contains(QLatin1StringView("height"));
    settings.roi_divisor = json.value(QLatin1StringView("roi_divisor")).toInt(settings.roi_divisor);
    if (settings.roi_divisor < 1 || settings.roi_divisor > 64) {
        *error = QStringLiteral("stream: roi_divisor must be 1..64");
        return std::nullopt;
    }
    if (settings.width < 16 || settings.width > 8192 || settings.height < 16 || settings.height > 8192) {
        *error = QStringLiteral("stream: width and height must be 16..8192");
        return std::nullopt;
    }
    if (settings.quality < 1 || settings.quality > 100) {
        *error = QStringLiteral("stream: quality must be 1..100");
        return std::nullopt;
    }
    // Presence is tested first so that an absent key keeps the default, while a present but
    // unreadable value is an error.
    if (json.contains(QLatin1StringView("frame_bytes"))) {
        const auto bytes = json_u32(json.value(QLatin1StringView("frame_bytes")));
        if (!bytes || *bytes > stream_wire::MAX_FRAME_BYTES) {
            *error = QStringLiteral("stream: frame_bytes must be 0..%1").arg(stream_wire::MAX_FRAME_BYTES);
            return std::nullopt;
        }
        settings.frame_bytes = *bytes;
    }
    if (json.contains(QLatin1StringView("frame_interval_ms"))) {
        // The fallback of -1 lies outside the range, so a string or a fraction is refused like a
        // bad number. 0 is valid and differs from an absent key, which leaves the optional empty.
        const int interval = json.value(QLatin1StringView("frame_interval_ms")).toInt(-1);
        if (interval < 0 || interval > 60000) {
            *error = QStringLiteral("stream: frame_interval_ms must be 0..60000");
            return std::nullopt;
        }
        settings.frame_interval_ms = interval;
    }
    if (json.contains(QLatin1StringView("capture_frames"))) {
        const auto frames = json_u32(json.value(QLatin1StringView("capture_frames")));
        if (!frames || *frames > 10000000) {
            *error = QStringLiteral("stream: capture_frames must be 0..10000000");
            return std::nullopt;
        }
        settings.capture_frames = *frames;
    }
    settings.transfer_cache = json.value(QLatin1StringView("transfer_cache")).toBool(false);
    if (json.contains(QLatin1StringView("path_mtu"))) {
        const int mtu = json.value(QLatin1StringView("path_mtu")).toInt(-1);
        if (mtu < 576 || mtu > 65535) {
            *error = QStringLiteral("stream: path_mtu must be 576..65535");
            return std::nullopt;
        }
        settings.path_mtu = mtu;
    }
    if (json.contains(QLatin1StringView("session"))) {
        const auto session = SessionOptions::from_json(json.value(QLatin1StringView("session")).toObject(), error);
        if (!session)
            return std::nullopt;
        settings.session = *session;
    }
    const auto media = MediaFolder::from_json(json.value(QLatin1StringView("media")).toArray(), error);
    if (!media)
        return std::nullopt;
    settings.media = *media;
    // Order is kept, since the plan's take functions go through rules in list order. One bad rule
    // rejects the whole settings object.
    for (const QJsonValue& fault : json.value(QLatin1StringView("faults")).toArray()) {
        const auto rule = StreamFaultRule::from_json(fault.toObject(), error);
        if (!rule)
            return std::nullopt;
        settings.faults << *rule;
    }
    return settings;
}

} // namespace emu
