// A long-record folder's metamap.txt: the map built and walked (frames, times, records and events)
// beside four captures 0..3 of four frames each.
#include "FuzzSupport.h"
#include "KxMetaMap.h"

#include <memory>

using KX_METAMAP::KxMetaMap;

namespace {
QString folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    selvane_fuzz::silence_log();
    folder = selvane_fuzz::scratch_folder();
    // Each capture: a few bytes of CAP file and four per-frame records whose times rise.
    for (uint32_t cap = 0; cap < 4; ++cap) {
        const QString base = folder + QStringLiteral("/%1").arg(cap, 7, 10, QLatin1Char('0'));
        const uint8_t cap_bytes[16] = {};
        selvane_fuzz::write_file(base + QStringLiteral(".cap"), cap_bytes, sizeof cap_bytes);
        uint8_t records[4 * KxMetaMap::kRecordLength] = {};
        for (uint32_t frame = 0; frame < 4; ++frame) {
            records[frame * KxMetaMap::kRecordLength] = uint8_t(cap * 4 + frame);
            records[frame * KxMetaMap::kRecordLength + 11] = uint8_t(frame);
        }
        selvane_fuzz::write_file(base + QStringLiteral(".pm"), records, sizeof records);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    selvane_fuzz::write_file(folder + QStringLiteral("/metamap.txt"), data, size);
    const QSharedPointer<KxMetaMap> map = KxMetaMap::CreateMetaMap(folder);
    if (!map)
        return 0;
    uint32_t cap = 0, frame = 0, total = 0;
    map->GetTotalFrames(total);
    map->GetFirstPlayableFrame(frame, cap);
    map->GetEndFrame(cap, frame);
    map->GetTriggerFrame(cap, frame);
    for (const uint32_t abs : { 0u, 3u, 5u, 15u, 0xFFFFFFFFu }) {
        uint32_t rel = 0;
        map->GetCapIdUsingFrame(abs, cap, rel);
    }
    map->GetAbsFrameUsingTime(7, 0, cap, frame);
    QByteArray records;
    map->GetRecords(0, 32, records);
    std::unique_ptr<uint8_t[]> events(map->GetPFMDEvents(false));
    return 0;
}
