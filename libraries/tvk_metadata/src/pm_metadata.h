#pragma once
// The capture record: 648 bytes, packed, little-endian, stored at offset 0 of every CAP file, in the
// header of each capture on the camera's media and as "metadata.pm" beside saved captures.
//
// Plain C++ without Qt, shared by the video library, the media readers and the metadata readers.
// The struct mirrors the stored bytes; read it only from a buffer of at least sizeof(pm_metadata_type)
// bytes (see TVK_METADATA::fromBytes) and on a little-endian host.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#pragma pack(push, 1)
struct pm_metadata_type {
    char make[32];
    char model[32];
    char serial_number[16];
    char software_version[32];
    char camera_name[16];
    uint8_t mac_address[6];
    uint8_t bit_mode;
    uint8_t legacy_sensor_gain;
    uint32_t fpga_rev;
    uint16_t roi_x;
    uint16_t roi_y;
    uint16_t width;
    uint16_t height;
    uint32_t fps;
    uint32_t shutter_speed;
    uint32_t sensor_type;
    uint8_t reserved_160[64];
    uint32_t frame_count;
    uint32_t frame_stride;
    uint32_t start_frame;
    uint32_t trigger_frame;
    uint32_t time_stamp;
    uint32_t time_stamp_ns;
    uint32_t data_offset;
    // White balance as shot (1/0x10000000 units); older records leave these undefined.
    int32_t as_shot_red;
    int32_t as_shot_green;
    int32_t as_shot_blue;
    uint32_t red_matrix[3];
    uint32_t green_matrix[3];
    uint32_t blue_matrix[3];
    int32_t red_balance;
    int32_t green_balance;
    int32_t blue_balance;
    uint8_t multi_slope[2];
    uint8_t trigger_percent;
    uint8_t sync_in;
    uint8_t sync_out;
    uint8_t brightness;
    uint8_t contrast;
    uint8_t legacy_gamma;
    uint8_t reserved_320[3];
    uint8_t fpn_flags;
    uint32_t ct_offset;
    uint32_t ct_length;
    uint8_t reserved_332[16];
    uint32_t trigger_frames;
    char comment[64];
    uint8_t binning;
    uint8_t subsampling;
    uint8_t reserved_418[2];
    uint16_t reserved_420;
    uint8_t reserved_422;
    uint8_t reserved_423;
    uint16_t sensor_gain;
    uint16_t reserved_426;
    uint16_t red_gain;
    uint16_t green_gain;
    uint16_t blue_gain;
    uint16_t gamma;
    uint32_t red_offset;
    uint32_t green_offset;
    uint32_t blue_offset;
    uint32_t lut_type;
    uint16_t lut_points[96];
    uint32_t skip_count;
};
#pragma pack(pop)

// The name some callers use for the same record.
using pm_metadata = pm_metadata_type;

static_assert(sizeof(pm_metadata_type) == 648, "the capture record is 648 bytes");
static_assert(offsetof(pm_metadata_type, model) == 32);
static_assert(offsetof(pm_metadata_type, serial_number) == 64);
static_assert(offsetof(pm_metadata_type, software_version) == 80);
static_assert(offsetof(pm_metadata_type, camera_name) == 112);
static_assert(offsetof(pm_metadata_type, mac_address) == 128);
static_assert(offsetof(pm_metadata_type, bit_mode) == 134);
static_assert(offsetof(pm_metadata_type, legacy_sensor_gain) == 135);
static_assert(offsetof(pm_metadata_type, fpga_rev) == 136);
static_assert(offsetof(pm_metadata_type, roi_x) == 140);
static_assert(offsetof(pm_metadata_type, roi_y) == 142);
static_assert(offsetof(pm_metadata_type, width) == 144);
static_assert(offsetof(pm_metadata_type, height) == 146);
static_assert(offsetof(pm_metadata_type, fps) == 148);
static_assert(offsetof(pm_metadata_type, shutter_speed) == 152);
static_assert(offsetof(pm_metadata_type, sensor_type) == 156);
static_assert(offsetof(pm_metadata_type, frame_count) == 224);
static_assert(offsetof(pm_metadata_type, frame_stride) == 228);
static_assert(offsetof(pm_metadata_type, start_frame) == 232);
static_assert(offsetof(pm_metadata_type, trigger_frame) == 236);
static_assert(offsetof(pm_metadata_type, time_stamp) == 240);
static_assert(offsetof(pm_metadata_type, time_stamp_ns) == 244);
static_assert(offsetof(pm_metadata_type, data_offset) == 248);
static_assert(offsetof(pm_metadata_type, as_shot_red) == 252);
static_assert(offsetof(pm_metadata_type, as_shot_green) == 256);
static_assert(offsetof(pm_metadata_type, as_shot_blue) == 260);
static_assert(offsetof(pm_metadata_type, red_matrix) == 264);
static_assert(offsetof(pm_metadata_type, green_matrix) == 276);
static_assert(offsetof(pm_metadata_type, blue_matrix) == 288);
static_assert(offsetof(pm_metadata_type, red_balance) == 300);
static_assert(offsetof(pm_metadata_type, green_balance) == 304);
static_assert(offsetof(pm_metadata_type, blue_balance) == 308);
static_assert(offsetof(pm_metadata_type, multi_slope) == 312);
static_assert(offsetof(pm_metadata_type, trigger_percent) == 314);
static_assert(offsetof(pm_metadata_type, sync_in) == 315);
static_assert(offsetof(pm_metadata_type, sync_out) == 316);
static_assert(offsetof(pm_metadata_type, brightness) == 317);
static_assert(offsetof(pm_metadata_type, contrast) == 318);
static_assert(offsetof(pm_metadata_type, legacy_gamma) == 319);
static_assert(offsetof(pm_metadata_type, fpn_flags) == 323);
static_assert(offsetof(pm_metadata_type, ct_offset) == 324);
static_assert(offsetof(pm_metadata_type, ct_length) == 328);
static_assert(offsetof(pm_metadata_type, trigger_frames) == 348);
static_assert(offsetof(pm_metadata_type, comment) == 352);
static_assert(offsetof(pm_metadata_type, binning) == 416);
static_assert(offsetof(pm_metadata_type, subsampling) == 417);
static_assert(offsetof(pm_metadata_type, reserved_420) == 420);
static_assert(offsetof(pm_metadata_type, sensor_gain) == 424);
static_assert(offsetof(pm_metadata_type, red_gain) == 428);
static_assert(offsetof(pm_metadata_type, green_gain) == 430);
static_assert(offsetof(pm_metadata_type, blue_gain) == 432);
static_assert(offsetof(pm_metadata_type, gamma) == 434);
static_assert(offsetof(pm_metadata_type, red_offset) == 436);
static_assert(offsetof(pm_metadata_type, green_offset) == 440);
static_assert(offsetof(pm_metadata_type, blue_offset) == 444);
static_assert(offsetof(pm_metadata_type, lut_type) == 448);
static_assert(offsetof(pm_metadata_type, lut_points) == 452);
static_assert(offsetof(pm_metadata_type, skip_count) == 644);

namespace TVK_METADATA {

constexpr std::size_t kRecordSize = sizeof(pm_metadata_type);

// Bit 2 of fpn_flags: the frames are to be corrected for fixed-pattern noise.
constexpr uint8_t kFpnCorrectFlag = 0x04;
// lut_type values above this are taken as this.
constexpr uint32_t kMaxLutType = 5;

// Copies a record out of stored bytes; none when fewer than 648 bytes are given.
std::optional<pm_metadata_type> fromBytes(std::span<const std::byte> bytes);
std::optional<pm_metadata_type> fromBytes(const void* data, std::size_t length);

// A text field read to its first NUL or to its full width (a full field has no terminator).
std::string fieldText(const char* field, std::size_t width);
template <std::size_t N>
std::string fieldText(const char (&field)[N]) { return fieldText(field, N); }
// Writes text into a field: at most the field's width, the rest NUL.
void setFieldText(char* field, std::size_t width, std::string_view text);
template <std::size_t N>
void setFieldText(char (&field)[N], std::string_view text) { setFieldText(field, N, text); }

// Older generation (Vardo): model text contains "WD" or "JQ". Its placement fields count 16-byte
// units; the newer generation's count bytes.
bool isOlderGeneration(const pm_metadata_type& record);
// Placement field (frame_stride, data_offset, ct_offset, ct_length) in bytes.
uint64_t placementBytes(const pm_metadata_type& record, uint32_t field);

// Distance of the trigger frame from the recording's first frame in the ring of frame slots.
uint32_t triggerDistance(uint32_t start_frame, uint32_t trigger_frame, uint32_t frame_count);
uint32_t triggerDistance(const pm_metadata_type& record);

// Bits per pixel of a bit_mode code (8, 10 or 12) and its text ("low 8", "9:2", "unknown", ...).
int bitModeBits(uint8_t bit_mode);
std::string bitModeText(uint8_t bit_mode);
// The text back into a code: the named texts and "high:low" of the table; none for anything else.
std::optional<uint8_t> bitModeFromText(std::string_view text);

// A slot holds a signed 1/4096 value in its low 16 bits; the high half is ignored.
inline int16_t slotValue(uint32_t slot) { return static_cast<int16_t>(slot & 0xFFFFu); }

// lut_type with values above 5 taken as 5; 0 means the record carries no display curve.
uint32_t effectiveLutType(const pm_metadata_type& record);

// sensor_type as the four characters in storage order (NULs dropped).
std::string sensorTypeText(const pm_metadata_type& record);

// The sensor gain of a record: the stored codes 44 and 144 mean 300 and 400.
uint16_t sensorGainValue(uint16_t stored);

} // namespace TVK_METADATA
