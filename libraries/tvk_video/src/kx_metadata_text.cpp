/*
 * Turns one camera metadata record into two forms for storage beside the video: an INI-like text
 * with four sections, and a fixed 49-byte binary record. Both builders check the pointer and the
 * size first, then work on a local copy of the record. They share the trigger frame calculation,
 * so the two outputs agree on it. Exceptions are caught and logged here, and callers see failure
 * as -1.
 */
#include "kx_video.h"

#include "kx_video_log.h"
#include "metadata_values.h"
#include "pm_metadata.h"

#include <cstring>
#include <exception>

namespace TVK_VIDEO {

namespace {

// Byte 0 and bytes 25 to 48 stay zero; the six 32-bit values fill bytes 1 to 24.
constexpr uint32_t kXcfgRecordSize = 49;
constexpr uint32_t kNanosecondsPerSecond = 1'000'000'000;

// A text field of the record as written into the metadata text: never beyond its field, and a
// control character (a line end would start a new key) written as a space.
template <size_t N> std::string TextValue(const char (&field)[N])
{
    std::string text = TVK_METADATA::fieldText(field);
    for (char& c : text) {
        // Without the cast, a platform with signed char would see bytes from 0x80 up as negative,
        // and the characters of UTF-8 text would turn into spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return text;
}

// The trigger frame counted from the capture's first frame.
uint32_t TriggerFrame(const pm_metadata_type& r)
{
    // With a nonzero skip count the record's own trigger frame is taken as it stands; otherwise
    // the position is worked out from the record.
    if (r.skip_count != 0)
        return r.trigger_frame;
    return TVK_METADATA::triggerDistance(r);
}

// Copying the bytes means pm needs no particular alignment. A full record is read, so the caller
// must have checked pointer and size before.
pm_metadata_type CopyRecord(const void* pm)
{
    pm_metadata_type record;
    std::memcpy(&record, pm, sizeof record);
    return record;
}

} // namespace

// Returns the length of the text, or -1. An exception in a later section leaves the finished
// sections in text, so success must be judged by the return value.
int32_t KxVideo::CreateMetadataString(std::string& text, const void* pm, uint32_t pmSize, uint32_t startFrame,
    uint32_t endFrame, const VIDEO_GAINS* gains)
{
    using namespace TVK_METADATA;
    text.clear();
    if (pm == nullptr) {
        LogLine(LOG_DEBUG, "%s: pm_metadata is required!", KX_VIDEO_FUNCTION);
        return -1;
    }
    if (pmSize != kRecordSize) {
        LogLine(LOG_DEBUG, "%s: pm_metadata is the wrong size!", KX_VIDEO_FUNCTION);
        return -1;
    }
    try {
        const pm_metadata_type r = CopyRecord(pm);
        uint32_t nanoseconds = r.time_stamp_ns;
        if (nanoseconds >= kNanosecondsPerSecond) {
            // Outside the record's range: the seconds are kept, the fraction is not trusted.
            LogLine(LOG_WARNING, "%s: time stamp nanoseconds[%u] out of range; written as .000000.", KX_VIDEO_FUNCTION,
                nanoseconds);
            nanoseconds = 0;
        }
        const std::string timeStamp = timeStampText(r.time_stamp, nanoseconds);
        // The cast gives the field the array type TextValue needs to deduce its length of 4, which
        // bounds the read.
        const std::string sensorType = TextValue(reinterpret_cast<const char(&)[4]>(r.sensor_type));

        // Both end frames are included in the count. Frame numbers are printed as signed, and the
        // unsigned subtraction still works across zero: start 0xFFFFFFFB prints as -5, and with
        // end 10 the count is 16.
        text = fmtToString("[Image]\n\troi_x=%u\n\troi_y=%u\n\twidth=%u\n\theight=%u\n\tbit_mode=%s\n"
                           "\tsensor_options=%s\n\tframe_count=%u\n\ttrigger_frame=%d\n\tstart_frame=%d\n"
                           "\tend_frame=%d\n\ttime_stamp=%s\n\tcomment=%s\n\n",
            r.roi_x, r.roi_y, r.width, r.height, bitModeText(r.bit_mode), sensorOptionsText(r.binning, r.subsampling),
            endFrame - startFrame + 1, static_cast<int32_t>(TriggerFrame(r)), static_cast<int32_t>(startFrame),
            static_cast<int32_t>(endFrame), timeStamp, TextValue(r.comment));
        text += fmtToString("[Camera]\n\tmake=%s\n\tmodel=%s\n\tfpga_rev=%s\n\tsoftware_version=%s\n"
                            "\tmac_address=%s\n\tcamera_name=%s\n\tsensor_type=%4s\n\n",
            TextValue(r.make), TextValue(r.model), fpgaRevText(r.fpga_rev), TextValue(r.software_version),
            macText(r.mac_address), TextValue(r.camera_name), sensorType);
        text += fmtToString("[Record]\n\tfps=%u\n\tshutter_speed=%u\n\tmulti_slope=%s\n\ttrigger_setting=%s\n"
                            "\tsync_in=0x%x\n\tsync_out=0x%x\n\n",
            r.fps, r.shutter_speed, multiSlopeText(r.multi_slope), triggerSettingText(r.trigger_percent, r.trigger_frames),
            r.sync_in, r.sync_out);
        // Gains passed by the caller replace the three recorded ones as a set; the balances,
        // matrices and offsets below still come from the record.
        const uint32_t red = gains != nullptr ? gains->red : r.red_gain;
        const uint32_t green = gains != nullptr ? gains->green : r.green_gain;
        const uint32_t blue = gains != nullptr ? gains->blue : r.blue_gain;
        // The arguments must follow the order of the keys, which changes: balance, gain and matrix
        // run red, blue, green, but the offsets run red, green, blue.
        text += fmtToString("[Normalization]\n\tred_balance=%d\n\tblue_balance=%d\n\tgreen_balance=%d\n"
                            "\tbrightness=%d\n\tcontrast=%d\n\tgamma=%d\n\tsensor_gain=%u\n\tred_gain=%s\n"
                            "\tblue_gain=%s\n\tgreen_gain=%s\n\tred_matrix=%s\n\tblue_matrix=%s\n\tgreen_matrix=%s\n"
                            "\tred_offset=%d\n\tgreen_offset=%d\n\tblue_offset=%d\n",
            r.red_balance, r.blue_balance, r.green_balance, r.brightness, r.contrast, r.gamma, r.sensor_gain,
            gainText(red), gainText(blue), gainText(green), matrixText(r.red_matrix), matrixText(r.blue_matrix),
            matrixText(r.green_matrix), slotValue(r.red_offset), slotValue(r.green_offset), slotValue(r.blue_offset));
        return static_cast<int32_t>(text.size());
    } catch (const std::exception& error) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing metadata string.", KX_VIDEO_FUNCTION, error.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught while metadata string.", KX_VIDEO_FUNCTION);
    }
    return -1;
}

// Returns 49 or -1. The last two parameters are ignored. A failed pointer or size check leaves the
// caller's record as it was.
int32_t KxVideo::CreateX_CFG_MetadataString(std::unique_ptr<std::vector<uint8_t>>& record, const void* pm,
    uint32_t pmSize, uint32_t, uint32_t)
{
    if (pm == nullptr) {
        LogLine(LOG_ERROR, "%s: pmMetadataPtr passed was nullptr.", KX_VIDEO_FUNCTION);
        return -1;
    }
    if (pmSize != TVK_METADATA::kRecordSize) {
        LogLine(LOG_ERROR, "%s: %u=pmMetadataSize != sizeof(pm_metadata[%lu]).", KX_VIDEO_FUNCTION, pmSize,
            static_cast<unsigned long>(TVK_METADATA::kRecordSize));
        return -1;
    }
    try {
        const pm_metadata_type r = CopyRecord(pm);
        uint8_t bytes[kXcfgRecordSize] = {};
        // Writes the lowest byte first, whatever the host's byte order, and works at odd offsets:
        // 300 becomes 2C 01 00 00.
        auto put = [&bytes](size_t offset, uint32_t value) {
            for (int i = 0; i < 4; ++i)
                bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        };
        put(1, r.fps);
        const uint32_t t = TriggerFrame(r);
        // The trigger frame counts from 0, the stored number from 1.
        put(9, t + 1);
        put(13, r.shutter_speed * 1000u);
        // This count is the divisor of the percentage stored at offset 5, so zero has to become 1.
        // Adding n / 2 rounds to the nearest whole percent: t = 1 and n = 3 give (200 + 1) / 3 =
        // 67.
        uint32_t n = r.frame_count;
        if (n == 0) {
            LogLine(LOG_WARNING, "%s: Metadata frame count = 0?!.", KX_VIDEO_FUNCTION);
            n = 1;
        }
        put(17, n);
        put(21, r.bit_mode);
        // In 64 bits, so that long captures do not wrap the product.
        put(5, static_cast<uint32_t>(((uint64_t{t} + 1) * 100 + n / 2) / n));
        // The caller's record is replaced only here, after the values have been worked out.
        record = std::make_unique<std::vector<uint8_t>>(kXcfgRecordSize, uint8_t{0});
        if (!record) {
            LogLine(LOG_DEBUG, "%s: Unable to allocate xcfgMetaDataInBytes!", KX_VIDEO_FUNCTION);
            return -1;
        }
        if (record->size() != kXcfgRecordSize) {
            LogLine(LOG_ERROR, "%s: xcfgMetaDataInBytes[%u] != xcfgMetadataRecSize[%u].", KX_VIDEO_FUNCTION,
                static_cast<uint32_t>(record->size()), kXcfgRecordSize);
            return -1;
        }
        std::memcpy(record->data(), bytes, kXcfgRecordSize);
        return static_cast<int32_t>(kXcfgRecordSize);
    } catch (const std::exception& error) {
        LogLine(LOG_ERROR, "%s: Exception %s caught while preparing xcite metadata string.", KX_VIDEO_FUNCTION,
            error.what());
    } catch (...) {
        LogLine(LOG_ERROR, "%s: (...) Exception caught while xcite metadata string.", KX_VIDEO_FUNCTION);
    }
    return -1;
}

} // namespace TVK_VIDEO
