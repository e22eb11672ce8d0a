#include "kx_dng.h"

#include "kx_video_log.h"
#include "metadata_values.h"

#include <algorithm>
#include <array>
#include <chrono>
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

// The Exif directory pointer.
constexpr uint16_t kExifTag = 34665;

// 1.0 in the units of the white balance as shot.
constexpr uint32_t kNeutralOne = 0x10000000;

// "YYYY:MM:DD HH:MM:SS" and its NUL.
constexpr uint32_t kDateBytes = 20;

struct ExifValues {
    bool exposure = false;
    bool time = false;
    uint32_t entries = 0;
    std::array<char, kDateBytes> date{};
};

// The Exif directory of a record: the exposure time when the record has a shutter speed, the
// capture's date when it has a time stamp (a record without one holds 0).
ExifValues ExifOf(const pm_metadata_type& m)
{
    ExifValues values;
    values.exposure = m.shutter_speed != 0;
    if (m.time_stamp != 0) {
        // The record's time code counts 365-day years from 2000, then the day of that year.
        using namespace std::chrono;
        const uint32_t seconds = m.time_stamp;
        const uint32_t year = 2000 + seconds / TVK_METADATA::kSecondsPerYear;
        const uint32_t inYear = seconds % TVK_METADATA::kSecondsPerYear;
        const year_month_day date{sys_days{std::chrono::year{static_cast<int>(year)} / January / 1}
            + days{inYear / TVK_METADATA::kSecondsPerDay}};
        const uint32_t inDay = inYear % TVK_METADATA::kSecondsPerDay;
        const auto put = [](char* at, uint32_t value, int digits) {
            for (int i = digits - 1; i >= 0; --i, value /= 10)
                at[i] = static_cast<char>('0' + value % 10);
        };
        // "YYYY:MM:DD HH:MM:SS"
        char* text = values.date.data();
        put(text, year, 4);
        text[4] = ':';
        put(text + 5, static_cast<unsigned>(date.month()), 2);
        text[7] = ':';
        put(text + 8, static_cast<unsigned>(date.day()), 2);
        text[10] = ' ';
        put(text + 11, inDay / 3600, 2);
        text[13] = ':';
        put(text + 14, inDay / 60 % 60, 2);
        text[16] = ':';
        put(text + 17, inDay % 60, 2);
        text[19] = '\0';
        values.time = true;
    }
    values.entries = (values.exposure ? 1 : 0) + (values.time ? 1 : 0);
    return values;
}

// The entry count, the entries and the next-directory offset, kept to whole 32-bit words.
uint32_t ExifDirectoryBytes(uint32_t entries)
{
    return (2 + 12 * entries + 4 + 3) & ~3u;
}

bool HasExif(const pm_metadata_type* metadata)
{
    return metadata != nullptr && ExifOf(*metadata).entries != 0;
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
        // Records of older camera software hold 0 here. Readers divide by the neutral, so a channel
        // without a value is written as 1.0: the raw value as it is, no balance applied.
        Put32(d + 8 * i, neutral[i] > 0 ? static_cast<uint32_t>(neutral[i]) : kNeutralOne);
        Put32(d + 8 * i + 4, kNeutralOne);
    }
}

// The Exif directory: the exposure time and the moment of the capture, the record's shutter speed
// and time stamp. Its value is the directory itself (entries, then their values), so the entry's
// value field, which holds the offset of the out-of-line bytes, is the directory's offset.
uint32_t tag_size34665(void*, uint32_t, const pm_metadata_type* m)
{
    if (m == nullptr)
        return 0;
    const ExifValues values = ExifOf(*m);
    if (values.entries == 0)
        return 0;
    return ExifDirectoryBytes(values.entries) + (values.exposure ? 8 : 0) + (values.time ? kDateBytes : 0);
}
void tag_read34665(void*, uint32_t, const pm_metadata_type* m, IFD_ENTRY* e, char* d)
{
    if (m == nullptr || e == nullptr || d == nullptr)
        return;
    const ExifValues values = ExifOf(*m);
    if (values.entries == 0)
        return;
    e->count = 1;
    const uint32_t directory = e->value;
    uint32_t data = ExifDirectoryBytes(values.entries);
    Put16(d, static_cast<uint16_t>(values.entries));
    char* entry = d + 2;
    auto add = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t bytes) {
        const IFD_ENTRY value{tag, type, count, directory + data};
        std::memcpy(entry, &value, sizeof value);
        entry += sizeof value;
        char* at = d + data;
        data += bytes;
        return at;
    };
    if (values.exposure) {
        // The shutter speed in microseconds, as seconds.
        char* at = add(33434, KX_TIFF::TIFF_RATIONAL, 1, 8);
        Put32(at, m->shutter_speed);
        Put32(at + 4, 1000000);
    }
    if (values.time) {
        char* at = add(36867, KX_TIFF::TIFF_ASCII, kDateBytes, kDateBytes);
        std::memcpy(at, values.date.data(), kDateBytes);
    }
    Put32(entry, 0); // no further directory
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
    // The Exif directory has a row only while the record has something to put in it, so a header
    // of a record without shutter speed and time stamp keeps the 31 rows.
    using namespace KX_TIFF;
    std::erase_if(tagDatabase, [](const TIFF_TAG& row) { return row.tag == kExifTag; });
    if (HasExif(metadata)) {
        tagDatabase.push_back({this, kExifTag, TIFF_LONG, tag_size34665, tag_read34665});
        std::stable_sort(tagDatabase.begin(), tagDatabase.end(),
            [](const TIFF_TAG& a, const TIFF_TAG& b) { return a.tag < b.tag; });
    }
    // The filter-pattern row is left out for a sensor outside the lists; say so once per header.
    if (metadata != nullptr && !HasPattern(SensorOf(metadata)))
        LogLine(LOG_DEBUG, "%s: Unsupported sensor type [0x%08x]", KX_VIDEO_FUNCTION, SensorOf(metadata));
    return KxTIFF::CreateHeader(newFourcc, metadata);
}

} // namespace KX_DNG
