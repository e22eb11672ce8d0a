/*
 * Turns a recording held by an emulated camera into the bytes of its capture record, in two
 * stages. capture_record_source() collects the values from the camera's identity, its registers
 * and memory buffers as they stand at the call, and the partition. build_capture_record() then
 * works from that source alone, without a camera. The values of a CaptureRecordFieldsHolder travel
 * inside the source and are laid on last, so they win over registers and defaults.
 */
#include "CaptureRecord.h"

#include "FrameRecordRegisters.h"

#include "CameraWindowRegisters.h"
#include "EmulatedCamera.h"
#include "RecordingMemory.h"
#include "pm_metadata.h"

#include <cstring>

namespace emu {

namespace {

    // A register without a value counts as 0; where 0 would be no neutral setting,
    // capture_record_source() asks the camera directly and gives its own default.
    uint32_t reg(const EmulatedCamera& camera, uint32_t address)
    {
        return camera.register_value(address).value_or(0);
    }

    // The width is in bytes and the text goes in as UTF-8, so a name with non-ASCII characters
    // fills its field with fewer characters.
    void put_text(char* field, std::size_t width, const QString& text)
    {
        TVK_METADATA::setFieldText(field, width, text.toUtf8().toStdString());
    }

    // Saturates instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464.
    uint16_t u16(uint32_t value)
    {
        return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF));
    }

} // namespace

// The nanoseconds pointer may be null. An invalid moment gives 0 just as one before 2000 does.
uint32_t capture_time_code(const QDateTime& utc, uint32_t* nanoseconds)
{
    const QDateTime moment = utc.toUTC();
    const int years = moment.date().year() - 2000;
    if (!moment.isValid() || years < 0) {
        if (nanoseconds)
            *nanoseconds = 0;
        return 0;
    }
    const QTime time = moment.time();
    // The time is held to the millisecond, so the largest value is 999,000,000, which fits 32
    // bits.
    if (nanoseconds)
        *nanoseconds = static_cast<uint32_t>(time.msec()) * 1000000u;
    // Each past year counts 365 days, leap year or not, as the format wants. 2001-01-02 00:00:01
    // gives 31,536,000 + 86,400 + 1 = 31,622,401. The sum is made in 64 bits so that the clamp
    // below sees the true value for years past 2135.
    const uint64_t code = uint64_t(years) * 31536000u + uint64_t(moment.date().dayOfYear() - 1) * 86400u
        + uint64_t(time.hour()) * 3600u + uint64_t(time.minute()) * 60u + uint64_t(time.second());
    return static_cast<uint32_t>(std::min<uint64_t>(code, UINT32_MAX));
}

void ring_indices(uint32_t frame_count, uint32_t trigger_offset, uint32_t* start_frame, uint32_t* trigger_frame)
{
    if (frame_count == 0) {
        *start_frame = 0;
        *trigger_frame = 0;
        return;
    }
    // The recording starts part-way round the ring, so that the trigger lies past the wrap.
    const uint64_t ring = frame_count;
    // With 100 frames and an offset of 40 the start is 99 - 20 = 79 and the trigger (79 + 40) %
    // 100 = 19, past the wrap. With offset 0 both are 99. Half of the reduced offset never exceeds
    // ring - 1, so the unsigned subtraction cannot go below zero.
    const uint64_t start = (ring - 1 - (uint64_t(trigger_offset) % ring) / 2) % ring;
    *start_frame = static_cast<uint32_t>(start);
    *trigger_frame = static_cast<uint32_t>((start + trigger_offset) % ring);
}

QByteArray build_capture_record(const CaptureRecordSource& source)
{
    pm_metadata_type record;
    // Whatever is not assigned below, padding included, reads as zero in the record.
    std::memset(&record, 0, sizeof(record));
    put_text(record.make, sizeof(record.make), source.make);
    put_text(record.model, sizeof(record.model), source.model);
    put_text(record.serial_number, sizeof(record.serial_number), source.serial_number);
    put_text(record.software_version, sizeof(record.software_version), source.software_version);
    put_text(record.camera_name, sizeof(record.camera_name), source.camera_name);
    // A shorter address leaves the remaining bytes zero.
    for (int i = 0; i < 6 && i < source.mac.size(); ++i)
        record.mac_address[i] = static_cast<uint8_t>(source.mac.at(i));
    record.bit_mode = static_cast<uint8_t>(source.bit_mode);
    record.fpga_rev = source.fpga_rev;
    record.roi_x = u16(source.roi_x);
    record.roi_y = u16(source.roi_y);
    record.width = u16(source.width);
    record.height = u16(source.height);
    record.fps = source.fps;
    record.shutter_speed = source.shutter_us;
    // the sensor's 32-bit code, least significant byte first: AL5C (0x414C3543) is stored "C5LA"
    for (int i = 0; i < 4; ++i)
        reinterpret_cast<uint8_t*>(&record.sensor_type)[i] = static_cast<uint8_t>(source.sensor_code >> (8 * i));
    record.frame_count = source.frame_count;
    record.frame_stride = source.frame_stride;
    ring_indices(source.frame_count, source.trigger_offset, &record.start_frame, &record.trigger_frame);
    record.time_stamp = capture_time_code(source.trigger_time, &record.time_stamp_ns);
    // 101 lies outside the percentages and marks a trigger given in frames: 0x80000032 is stored
    // as 101 with 50 frames. A percentage leaves trigger_frames at 0.
    if (source.trigger_setting & 0x80000000u) {
        record.trigger_percent = 101;
        record.trigger_frames = source.trigger_setting & 0x7FFFFFFFu;
    } else {
        record.trigger_percent = static_cast<uint8_t>(std::min<uint32_t>(source.trigger_setting, 100));
    }
    // a comment of 64 bytes fills the field without a terminating zero
    std::memcpy(record.comment, source.comment.constData(),
        std::min<std::size_t>(sizeof(record.comment), static_cast<std::size_t>(source.comment.size())));
    // A zero byte means no reduction and is stored as 1: 0x0002 gives binning 2 and subsampling 1.
    record.binning = static_cast<uint8_t>(std::max<uint32_t>(source.bin_sample & 0xFF, 1));
    record.subsampling = static_cast<uint8_t>(std::max<uint32_t>((source.bin_sample >> 8) & 0xFF, 1));
    record.sensor_gain = source.sensor_gain;
    record.red_gain = source.red_gain;
    record.green_gain = source.green_gain;
    record.blue_gain = source.blue_gain;
    record.brightness = source.brightness;
    record.contrast = source.contrast;
    // Neutral processing: gamma 100 and balances and matrix diagonals of 4096 all stand for 1.0.
    record.gamma = 100;
    record.red_balance = record.green_balance = record.blue_balance = 4096;
    // the sensor renders the scene's colours as they are: a grey is equal in every channel
    record.as_shot_red = record.as_shot_green = record.as_shot_blue = 0x10000000;
    record.red_matrix[0] = record.green_matrix[1] = record.blue_matrix[2] = 4096;
    // Has to stay after all other assignments, or the defaults above would overwrite the chosen
    // fields.
    source.fields.apply(record);
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
}

CaptureRecordSource capture_record_source(const EmulatedCamera& camera, const Partition& partition)
{
    const Identity& identity = camera.identity();
    CaptureRecordSource source;
    source.make = identity.manufacturer;
    source.model = identity.model;
    source.serial_number = identity.serial_number;
    source.software_version = identity.device_version;
    // The name ends at the first zero byte; without one the whole buffer is taken.
    if (const auto name = camera.memory_content(REG_USER_NAME)) {
        const qsizetype end = name->indexOf('\0');
        source.camera_name = QString::fromUtf8(end < 0 ? *name : name->left(end));
    }
    source.mac = identity.mac;
    source.older = identity.generation() == Generation::Older;
    source.bit_mode = reg(camera, 0xC020);
    source.fpga_rev = reg(camera, 0xE950);
    source.roi_x = reg(camera, 0xE81C);
    source.roi_y = reg(camera, 0xE820);
    source.width = reg(camera, 0xD300);
    source.height = reg(camera, 0xD304);
    // The fixed-point form is rounded to the nearest whole rate: 0x8017F9DB, about 23.976, gives
    // 24. Bit 31 is masked off first, so adding the half cannot overflow.
    const uint32_t rate = reg(camera, 0xE824);
    // bit 31: 16.16 fixed point in bits 30-0
    source.fps = (rate & 0x80000000u) ? (((rate & 0x7FFFFFFFu) + 0x8000u) >> 16) : rate;
    source.shutter_us = reg(camera, 0xE82C);
    source.sensor_code = reg(camera, 0xC064);
    source.trigger_setting = reg(camera, 0xC080);
    source.frame_count = partition.frames;
    source.trigger_offset = partition.trigger;
    // Needs the width, height, bit mode and generation set above.
    source.frame_stride = RecordingMemory::frame_stride(source.width, source.height, source.bit_mode, source.older);
    source.trigger_time = partition.trigger_time;
    if (const auto comment = camera.memory_content(REG_CAPTURE_COMMENT)) {
        const QByteArray field = comment->left(COMMENT_FIELD_BYTES);
        const qsizetype end = field.indexOf('\0');
        source.comment = end < 0 ? field : field.left(end);
    }
    // From here a missing register gets the neutral setting: no binning or subsampling, and colour
    // gains of 1.0.
    source.bin_sample = camera.register_value(0xE84C).value_or(0x101);
    source.red_gain = static_cast<uint16_t>(camera.register_value(0xC040).value_or(0x100));
    source.green_gain = static_cast<uint16_t>(camera.register_value(0xC044).value_or(0x100));
    source.blue_gain = static_cast<uint16_t>(camera.register_value(0xC048).value_or(0x100));
    source.sensor_gain = u16(camera.register_value(0xE844).value_or(100));
    source.brightness = static_cast<uint8_t>(std::min<uint32_t>(reg(camera, 0xC034), 0xFF));
    source.contrast = static_cast<uint8_t>(std::min<uint32_t>(reg(camera, 0xC038), 0xFF));
    // Without a holder the fields stay unset and apply() changes nothing.
    if (const CaptureRecordFieldsHolder* holder = CaptureRecordFieldsHolder::of(&camera))
        source.fields = holder->fields;
    return source;
}

} // namespace emu
