/*
 * Moves the three H.264 choices between QSettings and H264Settings, passing quality and speed
 * through the same limits when reading and when writing, so a number edited by hand into the
 * settings cannot bring an out-of-range value to a caller.
 */
#include "KxH264Settings.h"

#include <QVariant>

namespace KX_SAVER {

namespace {

const QString kGroup = QStringLiteral("SaveSettings");
const QString kQuality = QStringLiteral("mp4_quality");
const QString kSpeed = QStringLiteral("mp4_speed");
const QString kAllKey = QStringLiteral("mp4_allkey");

int64_t readNumber(const QSettings& settings, const QString& key, int64_t fallback)
{
    const QVariant v = settings.value(key);
    // A key that was never stored gives an invalid QVariant; text such as "abc" gets past this
    // test but leaves ok false below.
    if (!v.isValid())
        return fallback;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? int64_t(n) : fallback;
}

}  // namespace

uint32_t clampH264Quality(int64_t quality)
{
    // Compared in 64 bits before narrowing: -5 becomes 20 instead of wrapping to a huge unsigned
    // number.
    if (quality < int64_t(H264_QUALITY_MIN))
        return H264_QUALITY_MIN;
    if (quality > int64_t(H264_QUALITY_MAX))
        return H264_QUALITY_MAX;
    return uint32_t(quality);
}

uint32_t normaliseH264Speed(int64_t speed)
{
    return (speed >= 0 && speed <= 3) ? uint32_t(speed) : H264_SPEED_DEFAULT;
}

H264Settings readH264Settings(QSettings& settings)
{
    settings.beginGroup(kGroup);
    H264Settings h;
    h.quality = clampH264Quality(readNumber(settings, kQuality, H264_QUALITY_DEFAULT));
    h.speed = normaliseH264Speed(readNumber(settings, kSpeed, H264_SPEED_DEFAULT));
    h.allKeyframes = settings.value(kAllKey, false).toBool();
    // Must pair with beginGroup, or the caller's settings object would stay inside the group.
    settings.endGroup();
    return h;
}

H264Settings readH264Settings()
{
    QSettings settings;
    return readH264Settings(settings);
}

void writeH264Settings(QSettings& settings, const H264Settings& h264)
{
    settings.beginGroup(kGroup);
    settings.setValue(kQuality, clampH264Quality(h264.quality));
    settings.setValue(kSpeed, normaliseH264Speed(h264.speed));
    settings.setValue(kAllKey, h264.allKeyframes);
    settings.endGroup();
}

}  // namespace KX_SAVER
