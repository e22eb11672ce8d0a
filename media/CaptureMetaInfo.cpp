/*
 * Reads one capture record from an open file or drive and upgrades it in place to the current
 * layout. Both public factories turn down a null reader and meet in create(), which fills the
 * record, runs the upgrade and only then hands the object out, so a caller gets either a finished
 * record or null. The upgrade picks a starting step from the version text in the record, then runs
 * that step and the later ones in order.
 */
#include "CaptureMetaInfo.h"

#include "Logger.h"
#include "kxRawFile.h"

#include <cstdlib>
#include <cstring>

namespace {

// "%u.%u.%u" over at most the field's 32 bytes (a full field has no terminator). Returns how many
// numbers were read.
int parseVersion(const char (&field)[32], uint32_t (&numbers)[3])
{
    // The extra zero byte ends the text even when all 32 bytes of the field are used.
    char text[33] = {};
    std::memcpy(text, field, sizeof field);
    const char* at = text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (*at != '.')
                return i;
            ++at;
        }
        char* end = nullptr;
        const char* start = at;
        // Steps over the blanks and sign that strtoul itself accepts, so strtoul runs only when a
        // digit follows and end is sure to move. Text after the third number is ignored.
        while (*start == ' ' || (*start >= '\t' && *start <= '\r'))
            ++start;
        if (*start == '+' || *start == '-')
            ++start;
        if (*start < '0' || *start > '9')
            return i;
        numbers[i] = uint32_t(std::strtoul(at, &end, 10));
        at = end;
    }
    return 3;
}

void zeroFrom(pm_metadata_type& r, std::size_t from)
{
    std::memset(reinterpret_cast<char*>(&r) + from, 0, sizeof r - from);
}

} // namespace

CaptureMetaInfo::CaptureMetaInfo(QString name)
    : source(std::move(name))
{
}

CaptureMetaInfo::~CaptureMetaInfo() = default;

QSharedPointer<CaptureMetaInfo> CaptureMetaInfo::create(kxRawDrive& reader, const QString& name)
{
    QSharedPointer<CaptureMetaInfo> info(new CaptureMetaInfo(name));
    info->pm_metadata_ptr = std::make_unique<pm_metadata_type>();
    if (!reader.readPmMetadata(info->pm_metadata_ptr.get())) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to read pm_metadata for" << name << "!";
        return {};
    }
    info->cleanupMetadataVersion();
    return info;
}

QSharedPointer<CaptureMetaInfo> CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawFile> file)
{
    if (!file)
        return {};
    QString name;
    if (!file->getFileName(name)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to validate capFile provided. Is it closed?";
        return {};
    }
    return create(*file, name);
}

QSharedPointer<CaptureMetaInfo> CaptureMetaInfo::CreateCaptureMetaInfo(QSharedPointer<kxRawDrive> drive)
{
    if (!drive)
        return {};
    return create(*drive, QStringLiteral("kxRawDrive"));
}

bool CaptureMetaInfo::isSameFile(QSharedPointer<kxRawFile> file) const
{
    QString name;
    if (!file || !file->getFileName(name))
        return false;
    return name == source;
}

void CaptureMetaInfo::cleanupMetadataVersion()
{
    if (!pm_metadata_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Our pm_metadata_ptr object was null!";
        return;
    }
    pm_metadata_type& r = *pm_metadata_ptr;
    uint32_t n[3] = {0, 0, 0};
    int first = 0;  // 0 A, 1 B, 2 C, 3 D, 4 E
    if (parseVersion(r.software_version, n) == 3) {
        if ((n[0] == 0 && n[1] == 0 && n[2] == 0) || n[0] == 255)
            return;
        // One byte per number lets versions compare as integers: 1.7.5 becomes 0x10705 and starts
        // at step 0, while 1.7.6 becomes 0x10706 and starts at step 1.
        const uint32_t v = (n[0] << 16) | (n[1] << 8) | n[2];
        if (v <= 0x10705)
            first = 0;
        else if (v <= 0x10963)
            first = 1;
        else if (v <= 0x20004)
            first = 2;
        else if (v <= 0x20201)
            first = 3;
        else if (v <= 0x30108)
            first = 4;
        else
            return;
    } else {
        // first stays 0 here, so a record with an unreadable version goes through every step.
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unexpected version: %1").arg(QString::fromStdString(TVK_METADATA::fieldText(r.software_version)));
    }
    // Each step clears from its offset to the end of the record before it sets its fields. The
    // steps must therefore run with rising offsets, or a later clearing could wipe values already
    // set.
    if (first <= 0) {
        zeroFrom(r, 348);
        r.trigger_percent = 127;
        // Distance from start to trigger in a ring of frame_count frames: start 90, trigger 10 and
        // count 100 give 20.
        r.trigger_frames = r.trigger_frame >= r.start_frame ? r.trigger_frame - r.start_frame
                                                            : r.trigger_frame + r.frame_count - r.start_frame;
    }
    if (first <= 1) {
        zeroFrom(r, 416);
        r.binning = 1;
        r.subsampling = 1;
    }
    if (first <= 2) {
        zeroFrom(r, 420);
        switch (r.legacy_sensor_gain) {
        case 100: case 150: case 200: case 250:
            r.sensor_gain = r.legacy_sensor_gain;
            break;
        case 44:
            r.sensor_gain = 300;
            break;
        case 144:
            r.sensor_gain = 400;
            break;
        default:
            r.sensor_gain = 0;
        }
    }
    if (first <= 3) {
        zeroFrom(r, 428);
        // These two bytes lie just below the range cleared above, so a record that enters at this
        // step needs them cleared separately.
        std::memset(reinterpret_cast<char*>(&r) + 426, 0, 2);
        r.red_gain = r.green_gain = r.blue_gain = 256;
        r.red_offset = r.green_offset = r.blue_offset = 0;
        r.gamma = r.legacy_gamma < 100 ? 100 : r.legacy_gamma;
    }
    r.skip_count = 0;
}
