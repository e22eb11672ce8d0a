/*
 * Declares the registers for image size, offset, frame rate, exposure and related settings, with
 * write hooks that accept or refuse each value. The hooks share no state but the stored registers:
 * they read limits, recording state and partner settings from there and assign the slot only on
 * success. Checks between two settings (size with offset, exposure with frame rate) are skipped
 * while camera_hold is 1, so a client can change them in any order. When the hold is released or
 * control is lost, RecordSettingsHold changes the offsets and the exposure that no longer fit.
 */
#include "RecordSettingsRegisters.h"

#include "CameraCalibration.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "ZcpConstants.h"

#include <algorithm>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t REG_LARGEST_WIDTH = 0xA020;
    constexpr uint32_t REG_LARGEST_HEIGHT = 0xA024;
    constexpr uint32_t REG_SMALLEST_WIDTH = 0xC054;
    constexpr uint32_t REG_SMALLEST_HEIGHT = 0xC058;
    constexpr uint32_t REG_WIDTH = 0xD300;
    constexpr uint32_t REG_HEIGHT = 0xD304;
    constexpr uint32_t REG_OFFSET_X = 0xE81C;
    constexpr uint32_t REG_OFFSET_Y = 0xE820;
    constexpr uint32_t REG_FRAME_RATE = 0xE824;
    constexpr uint32_t REG_EXPOSURE = 0xE82C;
    constexpr uint32_t REG_HIGHEST_RATE = 0xE830;
    constexpr uint32_t REG_LONGEST_EXPOSURE = 0xE838;
    constexpr uint32_t REG_SHORTEST_EXPOSURE = 0xE83C;
    constexpr uint32_t REG_EXPOSURE_OVERHEAD = 0xC0F0;
    constexpr uint32_t REG_BINNING = 0xE84C;
    // Sizes and offsets must be multiples of these: 4 for columns, 2 for rows. release() rounds
    // its repaired offsets to the same steps, so a repaired value would also pass the write hooks.
    constexpr uint32_t COLUMN_STEP = 4;
    constexpr uint32_t ROW_STEP = 2;
    constexpr uint32_t LOW_LIGHT_SHORTEST = 7994;
    constexpr uint32_t LOW_LIGHT_LONGEST = 41660;
    constexpr uint32_t STATE_ARMED = 2;
    constexpr uint32_t STATE_TRIGGERED = 4;

    uint32_t stored(const RegisterContext& context, uint32_t address)
    {
        // A missing register counts as 0: a missing hold or state register means no hold and no
        // recording, but a missing largest size or rate makes the hooks refuse every useful value.
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    // A hold suspends only the checks between two settings. Each value must still lie within its
    // own limits, which is why release() has only combinations to repair.
    bool holding(const RegisterContext& context)
    {
        return stored(context, REG_CAMERA_HOLD) == 1;
    }

    // 0x8007 while the camera records (armed or triggered); the exposure only while triggered.
    bool busy_recording(const RegisterContext& context, bool exposure)
    {
        const uint32_t state = stored(context, REG_CAMERA_STATE);
        return state == STATE_TRIGGERED || (!exposure && state == STATE_ARMED);
    }

    bool older_generation(const RegisterContext& context)
    {
        return context.identity.generation() == Generation::Older;
    }

    // Bit 31 marks a fraction with 16 bits after the point: 0x80018000 is 0x18000 / 65536 = 1.5
    // frames per second, while 0x3E8 without the bit is 1000. Every use of the frame rate register
    // has to go through this conversion.
    float register_rate(uint32_t value)
    {
        if (value & 0x80000000u)
            return static_cast<float>(value & 0x7FFFFFFFu) * (1.0f / 65536.0f);
        return static_cast<float>(value);
    }

    // One side of the ROI: size (width or height) and offset, against the largest and smallest.
    struct Axis {
        uint32_t size_reg, offset_reg, largest_reg, smallest_reg, step;
    };
    constexpr Axis X_AXIS { REG_WIDTH, REG_OFFSET_X, REG_LARGEST_WIDTH, REG_SMALLEST_WIDTH, COLUMN_STEP };
    constexpr Axis Y_AXIS { REG_HEIGHT, REG_OFFSET_Y, REG_LARGEST_HEIGHT, REG_SMALLEST_HEIGHT, ROW_STEP };

    // The recording state is tested first, so any value is answered with busy while the camera is
    // armed or triggered.
    uint16_t write_size(const RegisterContext& context, const Axis& axis, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        const uint32_t largest = stored(context, axis.largest_reg);
        // With a largest width of 1280 and a smallest of 64, 1276 passes, 1278 fails on the step
        // and 60 on the minimum.
        if (value % axis.step != 0 || value < stored(context, axis.smallest_reg) || value > largest)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // At offset 200 and a largest width of 1280, width 1080 just fits and 1084 is refused;
        // under a hold 1084 is stored and release() moves the offset later. The sum is made in 64
        // bits so that it cannot wrap.
        if (!holding(context) && uint64_t { stored(context, axis.offset_reg) } + value > largest)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_offset(const RegisterContext& context, const Axis& axis, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        const uint32_t largest = stored(context, axis.largest_reg);
        const uint32_t smallest = stored(context, axis.smallest_reg);
        // Room for the smallest image must remain even under a hold: with 1280 and 64 the greatest
        // column offset is 1216.
        if (value % axis.step != 0 || uint64_t { value } + smallest > largest)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // Without a hold the current size counts too, so a full-width image accepts only offset 0;
        // the width has to be reduced first.
        if (!holding(context) && uint64_t { stored(context, axis.size_reg) } + value > largest)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // A write hook has no parameter for the axis, so each register gets a small function that
    // binds its own.
    uint16_t write_width(const RegisterContext& c, uint32_t v, uint32_t& s) { return write_size(c, X_AXIS, v, s); }
    uint16_t write_height(const RegisterContext& c, uint32_t v, uint32_t& s) { return write_size(c, Y_AXIS, v, s); }
    uint16_t write_offset_x(const RegisterContext& c, uint32_t v, uint32_t& s) { return write_offset(c, X_AXIS, v, s); }
    uint16_t write_offset_y(const RegisterContext& c, uint32_t v, uint32_t& s) { return write_offset(c, Y_AXIS, v, s); }

    uint16_t write_frame_rate(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        const float fps = register_rate(value);
        // Refuses both encodings of zero, 0 and 0x80000000. The highest rate is taken as a plain
        // number of frames per second, not through register_rate(), so that register must not use
        // the bit 31 form.
        if (!(fps > 0.0f) || fps > static_cast<float>(stored(context, REG_HIGHEST_RATE)))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // A higher rate leaves less time per frame: with exposure 1000 and overhead 6, a rate of
        // 1000 allows only 994 and is refused. The client has to shorten the exposure first or set
        // the hold.
        if (!holding(context)
            && stored(context, REG_EXPOSURE) > longest_exposure_us(value, stored(context, REG_EXPOSURE_OVERHEAD)))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_exposure(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        // Passing true lets the exposure change while the camera is armed; only the triggered
        // state blocks it.
        if (busy_recording(context, true))
            return Z::GEV_STATUS_BUSY;
        if (value < stored(context, REG_SHORTEST_EXPOSURE) || value > stored(context, REG_LONGEST_EXPOSURE))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        // The same rule as in write_frame_rate(), seen from the other side; both must use
        // longest_exposure_us() or a pair could be accepted in one order and refused in the other.
        if (!holding(context)
            && value > longest_exposure_us(stored(context, REG_FRAME_RATE), stored(context, REG_EXPOSURE_OVERHEAD)))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_low_light(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, true))
            return Z::GEV_STATUS_BUSY;
        if (value > 1)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_low_light_exposure(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, true))
            return Z::GEV_STATUS_BUSY;
        // Checked only against its own fixed range, not against the frame rate, so neither a hold
        // nor release() affects this value.
        if (value < LOW_LIGHT_SHORTEST || value > LOW_LIGHT_LONGEST)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_bit_mode(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        static constexpr uint32_t ten_bit[] = { 3, 2, 1, 0 };
        static constexpr uint32_t twelve_bit[] = { 0x30, 0x23, 0x21, 0x20, 0x14, 0x13, 0x12, 0x11, 0x10 };
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        // The modes are a list and not a range, and each generation has its own: 0x22 is refused
        // on a newer camera although 0x21 and 0x23 are accepted, and mode 3 exists only on the
        // older one.
        const bool known = older_generation(context) ? std::ranges::find(ten_bit, value) != std::end(ten_bit)
                                                     : std::ranges::find(twelve_bit, value) != std::end(twelve_bit);
        if (!known)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t write_binning(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        static constexpr uint32_t options[] = { 0x101, 0x102, 0x104, 0x201, 0x401, 0x202 };
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        // Only the low 16 bits select the option, but the whole word is stored: 0x00010101 is
        // accepted as 0x101 and reads back with its upper bits.
        const uint32_t option = value & 0xFFFF;
        const bool known = older_generation(context) ? option == 0x101
                                                     : std::ranges::find(options, option) != std::end(options);
        if (!known)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Commands are recognised before the recording check, so their status comes from
    // CameraCalibration alone and the slot is not touched.
    uint16_t write_fpn_mode(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        // A calibration command leaves the mode as it is (CameraCalibration).
        if (CameraCalibration::is_command(value))
            return CameraCalibration::command_status(context, value);
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        // Both sensors of the emulator have sensor and pixel correction.
        if (value != 0 && value != 1 && value != 4)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // The flag 0x10 is added to the answer only: mode 4 without a pixel calibration reads as 0x14
    // while the slot keeps 4. It disappears by itself once the calibrated register is not 0; modes
    // 0 and 1 read as stored.
    uint32_t read_fpn_mode(const RegisterContext& context, uint32_t value)
    {
        const bool calibrated = stored(context, REG_EMULATOR_PIXEL_CALIBRATED) != 0;
        return (value & 4) && !calibrated ? value | 0x10 : value;
    }

    // Accepted during a recording too. The hook only stores the value; the repairs after a release
    // are made by RecordSettingsHold, once the write has been signalled.
    uint16_t write_camera_hold(const RegisterContext&, uint32_t value, uint32_t& slot)
    {
        if (value > 1)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // Any value is accepted; only a recording blocks the write.
    uint16_t write_hdmi(const RegisterContext& context, uint32_t value, uint32_t& slot)
    {
        if (busy_recording(context, false))
            return Z::GEV_STATUS_BUSY;
        slot = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    // The limits are rows like the settings, and the hooks read them from the registers, so a
    // limit configured differently takes effect in the checks without a change here.
    RegisterDecl limit(uint32_t address, const char* name, uint32_t value)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadOnly, Guard::Open, value, nullptr, nullptr };
    }

    RegisterDecl setting(uint32_t address, const char* name, uint32_t value, WriteHook on_write,
        ReadHook on_read = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), Access::ReadWrite, Guard::Controlled, value, on_read,
            on_write };
    }

} // namespace

uint32_t longest_exposure_us(uint32_t rate_register, uint32_t overhead_us)
{
    // An overhead of 0, which is also what a missing register gives, is replaced by 6.
    if (overhead_us == 0)
        overhead_us = 6;
    const float fps = register_rate(rate_register);
    if (!(fps > 0.0f))
        return 0;
    // The frame time less the overhead, in microseconds: 500 frames per second give 2000 - 6 =
    // 1994.
    const float exposure = 1'000'000.0f / fps - static_cast<float>(overhead_us);
    // When the overhead uses up the whole frame time the result is 0; converting a negative float
    // to an unsigned integer would be undefined.
    return exposure > 0.0f ? static_cast<uint32_t>(exposure) : 0;
}

QList<RegisterDecl> record_settings_registers(const CameraConfig& setup)
{
    // The start values must fit each other, since the hooks check only writes: the image has full
    // size at offset 0, and exposure 1000 lies below the 1994 possible at 500 frames per second
    // and the 4994 at 200.
    const bool older = setup.identity.generation() == Generation::Older;
    return {
        // the sensor's limits (LUPA-1300 / Lince5M)
        limit(REG_LARGEST_WIDTH, "largest_roi_width", older ? 1280u : 2560u),
        limit(REG_LARGEST_HEIGHT, "largest_roi_height", older ? 1024u : 2048u),
        limit(REG_SMALLEST_WIDTH, "smallest_roi_width", older ? 64u : 128u),
        limit(REG_SMALLEST_HEIGHT, "smallest_roi_height", older ? 8u : 16u),
        limit(REG_HIGHEST_RATE, "largest_frame_rate", older ? 1000u : 2000u),
        limit(REG_LONGEST_EXPOSURE, "longest_exposure", 41660),
        limit(REG_SHORTEST_EXPOSURE, "shortest_exposure", 2),
        limit(REG_EXPOSURE_OVERHEAD, "exposure_overhead", 6),
        limit(0xC09C, "storage_status", 100),
        // the settings
        setting(REG_WIDTH, "roi_width", older ? 1280u : 2560u, write_width),
        setting(REG_HEIGHT, "roi_height", older ? 1024u : 2048u, write_height),
        setting(REG_OFFSET_X, "roi_offset_x", 0, write_offset_x),
        setting(REG_OFFSET_Y, "roi_offset_y", 0, write_offset_y),
        setting(REG_FRAME_RATE, "frame_rate", older ? 500u : 200u, write_frame_rate),
        setting(REG_EXPOSURE, "exposure", 1000, write_exposure),
        setting(0xC04C, "low_light", 0, write_low_light),
        setting(0xC050, "low_light_exposure", 10000, write_low_light_exposure),
        setting(0xC020, "bit_mode", older ? 3u : 0x30u, write_bit_mode),
        setting(REG_BINNING, "bin_sample", 0x101, write_binning),
        setting(REG_FPN_MODE, "fpn_mode", 0, write_fpn_mode, read_fpn_mode),
        setting(0xC094, "hdmi_control", 0, write_hdmi),
        setting(REG_CAMERA_HOLD, "camera_hold", 0, write_camera_hold),
        // the emulator's own switch (configurable like any register: {"0xFFFF0000": 0})
        limit(REG_EMULATOR_PIXEL_CALIBRATED, "emulator_pixel_calibrated", 1),
    };
}

RecordSettingsHold::RecordSettingsHold(EmulatedCamera* camera, CommandLog& log, QObject* parent)
    : QObject(parent)
    , camera(camera)
    , log(log)
{
    // Queued: the release is acknowledged first, then the camera repairs.
    connect(camera, &EmulatedCamera::register_written, this, &RecordSettingsHold::register_written,
        Qt::QueuedConnection);
    // A client that loses control cannot release its hold any more, so the hold is cleared here
    // and the repairs run directly. Without a hold there is nothing to do, as the hooks kept the
    // settings consistent.
    connect(camera, &EmulatedCamera::control_lost, this, [this] {
        if (this->camera->register_value(REG_CAMERA_HOLD).value_or(0) == 0)
            return;
        this->camera->change_register(REG_CAMERA_HOLD, 0);
        release();
    });
}

// Runs after a write of 0 even when no hold was set; release() then finds settings that fit and
// changes nothing. Because the call is queued, release() sees the registers as they are when it
// runs.
void RecordSettingsHold::register_written(uint32_t address, uint32_t value)
{
    if (address == REG_CAMERA_HOLD && value == 0)
        release();
}

void RecordSettingsHold::release()
{
    const auto value = [this](uint32_t address) { return camera->register_value(address).value_or(0); };
    for (const Axis& axis : { X_AXIS, Y_AXIS }) {
        const uint32_t largest = value(axis.largest_reg);
        const uint32_t size = value(axis.size_reg);
        // The size is kept and the offset gives way: width 1000 at offset 400 exceeds 1280, so the
        // offset becomes 280. Dividing and multiplying by the step rounds down to an allowed
        // offset, and a size above the largest gives 0 instead of a wrapped subtraction.
        if (uint64_t { value(axis.offset_reg) } + size > largest)
            repair(axis.offset_reg, size <= largest ? (largest - size) / axis.step * axis.step : 0);
    }
    // The frame rate is kept and the exposure gives way: 5000 at 500 frames per second becomes
    // 1994. If the rate leaves less than the shortest exposure, the shortest is used, so the
    // register never drops below its own minimum.
    const uint32_t longest = longest_exposure_us(value(REG_FRAME_RATE), value(REG_EXPOSURE_OVERHEAD));
    if (value(REG_EXPOSURE) > longest)
        repair(REG_EXPOSURE, std::max(longest, value(REG_SHORTEST_EXPOSURE)));
}

// Both kinds of repair in release() pass through here, so each value the camera changes by itself
// leaves a "repair" entry in the log.
void RecordSettingsHold::repair(uint32_t address, uint32_t value)
{
    log.write({ { QStringLiteral("kind"), QStringLiteral("repair") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("register"), hex_text(address) },
        { QStringLiteral("value"), hex_text(value) } });
    camera->change_register(address, value);
}

} // namespace emu

#include "moc_RecordSettingsRegisters.cpp"
