#include "RecordedCapture.h"

#include <QtEndian>

namespace emu {

RecordedCapture::RecordedCapture(const SyntheticScene& scene, int quality, uint32_t frame_count, bool older)
    : scene(scene)
    , quality(quality)
    , count(frame_count)
    , older(older)
{
}

QByteArray RecordedCapture::frame(uint64_t index) const
{
    // Recorded frames differ from live ones: the scene of a recording runs 1000 frames ahead.
    return scene.jpeg(index + 1000, quality, 0);
}

QByteArray RecordedCapture::metadata_record(uint64_t index) const
{
    QByteArray record(record_bytes(), '\0');
    auto* bytes = reinterpret_cast<uchar*>(record.data());
    const uint64_t time_us = index * FRAME_PERIOD_US;
    if (older) {
        qToBigEndian<uint32_t>(static_cast<uint32_t>(index), bytes);
        qToBigEndian<uint32_t>(static_cast<uint32_t>(time_us >> 32), bytes + 4);
        qToBigEndian<uint32_t>(static_cast<uint32_t>(time_us), bytes + 8);
        qToBigEndian<uint32_t>(EXPOSURE_US, bytes + 12);
    } else {
        qToLittleEndian<uint32_t>(static_cast<uint32_t>(index), bytes);
        qToLittleEndian<uint64_t>(time_us, bytes + 8);
        qToLittleEndian<uint32_t>(EXPOSURE_US, bytes + 16);
    }
    return record;
}

} // namespace emu
