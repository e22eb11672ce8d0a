#include "kx_dng.h"

#include "kx_video_log.h"

#include <algorithm>
#include <cstring>

namespace KX_DNG {

using KX_TIFF::IFD_ENTRY;
using namespace TVK_VIDEO;

namespace {

uint32_t SensorOf(const pm_metadata_type* metadata)
{
    return metadata != nullptr ? metadata->sensor_type : 0;
}

// Sensors whose filter pattern is known.
bool HasPattern(uint32_t sensor)
{
    return sensor == SENSOR_AL5C || sensor == SENSOR_X21C || sensor == SENSOR_X3HC || sensor == SENSOR_X60C
        || sensor == SENSOR_X9HC;
}

// Sensors whose colour calibration is known.
bool HasCalibration(uint32_t sensor)
{
    return sensor == SENSOR_AL5C || sensor == SENSOR_X9HC;
}

constexpr int32_t kMatrixDenominator = 1000000;

struct SensorMatrices {
    uint32_t sensor;
    int32_t matrix1[9];
    int32_t matrix2[9];
};

constexpr SensorMatrices kMatrices[] = {
    {SENSOR_AL5C,
        {4147611, -3177126, 1280800, 604786, 672470, 1472050, 642802, -464921, 2194860},
        {1535455, -939435, 461885, -199054, 1299811, 1010972, 204644, 39099, 2471398}},
    {SENSOR_X9HC,
        {1935095, -1336608, 258587, 92717, 700611, 185668, 132150, 59925, 592171},
        {1106254, -665550, 169537, -248305, 1105162, 526740, 71474, 133642, 1788906}},
};

void Put16(char* dst, uint16_t value)
{
    std::memcpy(dst, &value, 2);
}

void Put32(char* dst, uint32_t value)
{
    std::memcpy(dst, &value, 4);
}

void WriteMatrix(const pm_metadata_type* m, IFD_ENTRY* e, char* d, bool second)
{
    if (m == nullptr || e == nullptr || d == nullptr)
        return;
    const uint32_t sensor = SensorOf(m);
    for (const SensorMatrices& entry : kMatrices) {
        if (entry.sensor != sensor)
            continue;
        e->count = 9;
        const int32_t* values = second ? entry.matrix2 : entry.matrix1;
        for (int i = 0; i < 9; ++i) {
            Put32(d + 8 * i, static_cast<uint32_t>(values[i]));
            Put32(d + 8 * i + 4, kMatrixDenominator);
        }
    }
}

uint32_t ModelCount(const pm_metadata_type* m)
{
    return static_cast<uint32_t>(std::min<size_t>(TVK_METADATA::fieldText(m->model).size() + 1, 32));
}

} // namespace

// The other filter-pattern rows go with the pattern: a reader given pattern dimensions without a
// pattern takes the pattern from memory it never set.
uint32_t tag_size33421(void*, uint32_t, const pm_metadata_type* m) { return HasPattern(SensorOf(m)) ? 4 : 0; }
void tag_read33421(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 2;
    Put16(d, 2);
    Put16(d + 2, 2);
}
// Rows that would carry no value for a sensor outside the lists get size 0 and are not written:
// readers refuse directory entries of count 0.
uint32_t tag_size33422(void*, uint32_t, const pm_metadata_type* m) { return HasPattern(SensorOf(m)) ? 4 : 0; }
void tag_read33422(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m == nullptr || e == nullptr || d == nullptr)
        return;
    if (!HasPattern(SensorOf(m))) {
        LogLine(LOG_DEBUG, "%s: Unsupported sensor type [0x%08x]", KX_VIDEO_FUNCTION, SensorOf(m));
        return;
    }
    e->count = 4;
    const char pattern[4] = {1, 0, 2, 1};
    std::memcpy(d, pattern, 4);
}
uint32_t tag_size50706(void*, uint32_t, const pm_metadata_type*) { return 4; }
void tag_read50706(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 4;
    const char version[4] = {1, 1, 0, 0};
    std::memcpy(d, version, 4);
}
uint32_t tag_size50708(void*, uint32_t, const pm_metadata_type* m) { return m ? (ModelCount(m) + 3) & ~3u : 0; }
void tag_read50708(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m == nullptr || e == nullptr || d == nullptr)
        return;
    const uint32_t count = ModelCount(m);
    e->count = count;
    std::memcpy(d, m->model, std::min<size_t>(count, TVK_METADATA::fieldText(m->model).size()));
}
uint32_t tag_size50710(void*, uint32_t, const pm_metadata_type* m) { return HasPattern(SensorOf(m)) ? 4 : 0; }
void tag_read50710(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 3;
    const char planes[3] = {0, 1, 2};
    std::memcpy(d, planes, 3);
}
uint32_t tag_size50711(void*, uint32_t, const pm_metadata_type* m) { return HasPattern(SensorOf(m)) ? 4 : 0; }
void tag_read50711(void*, uint32_t, const pm_metadata_type*, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 1;
    Put16(d, 1);
}
uint32_t tag_size50721(void*, uint32_t, const pm_metadata_type* m) { return HasCalibration(SensorOf(m)) ? 72 : 0; }
void tag_read50721(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d) { WriteMatrix(m, e, d, false); }
uint32_t tag_size50722(void*, uint32_t, const pm_metadata_type* m) { return HasCalibration(SensorOf(m)) ? 72 : 0; }
void tag_read50722(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d) { WriteMatrix(m, e, d, true); }
uint32_t tag_size50728(void*, uint32_t, const pm_metadata_type*) { return 24; }
void tag_read50728(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m == nullptr || e == nullptr || d == nullptr)
        return;
    e->count = 3;
    const int32_t neutral[3] = {m->as_shot_red, m->as_shot_green, m->as_shot_blue};
    for (int i = 0; i < 3; ++i) {
        Put32(d + 8 * i, static_cast<uint32_t>(neutral[i]));
        Put32(d + 8 * i + 4, 0x10000000);
    }
}
uint32_t tag_size50778(void*, uint32_t, const pm_metadata_type*) { return 4; }
void tag_read50778(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (e == nullptr || d == nullptr)
        return;
    e->count = 1;
    if (m != nullptr)
        Put16(d, HasCalibration(SensorOf(m)) ? 17 : 0);
}
uint32_t tag_size50779(void*, uint32_t, const pm_metadata_type* m) { return HasCalibration(SensorOf(m)) ? 4 : 0; }
void tag_read50779(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m == nullptr || e == nullptr || d == nullptr || !HasCalibration(SensorOf(m)))
        return;
    e->count = 1;
    Put16(d, 21);
}

KxDNG::KxDNG()
{
    KxDNG::init_tags();
}

void KxDNG::init_tags()
{
    using namespace KX_TIFF;
    const TIFF_TAG rows[] = {
        {this, 33421, TIFF_SHORT, tag_size33421, tag_read33421},
        {this, 33422, TIFF_BYTE, tag_size33422, tag_read33422},
        {this, 50706, TIFF_BYTE, tag_size50706, tag_read50706},
        {this, 50708, TIFF_ASCII, tag_size50708, tag_read50708},
        {this, 50710, TIFF_BYTE, tag_size50710, tag_read50710},
        {this, 50711, TIFF_SHORT, tag_size50711, tag_read50711},
        {this, 50721, TIFF_SRATIONAL, tag_size50721, tag_read50721},
        {this, 50722, TIFF_SRATIONAL, tag_size50722, tag_read50722},
        {this, 50728, TIFF_RATIONAL, tag_size50728, tag_read50728},
        {this, 50778, TIFF_SHORT, tag_size50778, tag_read50778},
        {this, 50779, TIFF_SHORT, tag_size50779, tag_read50779},
    };
    tagDatabase.insert(tagDatabase.end(), std::begin(rows), std::end(rows));
    std::stable_sort(tagDatabase.begin(), tagDatabase.end(),
        [](const TIFF_TAG& a, const TIFF_TAG& b) { return a.tag < b.tag; });
}

uint16_t KxDNG::GetPhotometric(uint32_t)
{
    return 32803;
}

int KxDNG::CreateHeader(uint32_t newFourcc, const pm_metadata_type* metadata)
{
    // The filter-pattern row is left out for a sensor outside the lists; say so once per header.
    if (metadata != nullptr && !HasPattern(SensorOf(metadata)))
        LogLine(LOG_DEBUG, "%s: Unsupported sensor type [0x%08x]", KX_VIDEO_FUNCTION, SensorOf(metadata));
    return KxTIFF::CreateHeader(newFourcc, metadata);
}

} // namespace KX_DNG
