#pragma once

// The sensor model behind kxSensor: the limits of one camera's image sensor, filled from the
// camera's registers, and its frame-rate formula. One subclass per sensor chip.

#include <QRect>
#include <QVersionNumber>

#include <cstdint>

class QObject;

namespace KX_SENSOR {

// Registers a sensor model is fed with (update_reg).
inline constexpr uint32_t REG_MAX_WIDTH = 0xA020;   // largest ROI width, columns (low 16 bits)
inline constexpr uint32_t REG_MAX_HEIGHT = 0xA024;  // largest ROI height, rows (low 16 bits)
inline constexpr uint32_t REG_MIN_WIDTH = 0xC054;   // smallest ROI width (low 16 bits)
inline constexpr uint32_t REG_MIN_HEIGHT = 0xC058;  // smallest ROI height (low 16 bits)
inline constexpr uint32_t REG_MAX_FPS = 0xE830;     // highest frame rate, whole frames per second
inline constexpr uint32_t REG_VERSION_C7CC = 0xC7CC;
inline constexpr uint32_t REG_VERSION_E950 = 0xE950;
// The sensor type code: four characters, the first in the most significant byte.
inline constexpr uint32_t REG_SENSOR_TYPE = 0xC064;
// The bin/sample option word: bits 0-7 binning factor, bits 8-15 subsampling factor, bit 28 the
// slower readout clock.
inline constexpr uint32_t REG_BIN_SAMPLE_OPTIONS = 0xE84C;

// A version register: major in bits 24-31, minor in bits 8-23, micro in bits 0-7.
QVersionNumber decode_version(uint32_t value);

class kxSensorPrivate {
public:
    kxSensorPrivate(QObject* owner, uint32_t type_code);
    virtual ~kxSensorPrivate() = 0;

    kxSensorPrivate(const kxSensorPrivate&) = delete;
    kxSensorPrivate& operator=(const kxSensorPrivate&) = delete;

    // A colour sensor: the type code ends in 'C'.
    virtual bool is_color() const;
    // Highest frame rate for the ROI (inclusive corners), never above max_fps (0 until 0xE830 is
    // read). The caller hands a non-empty ROI.
    virtual uint32_t max_frame_rate(const QRect& roi, uint32_t option) const = 0;
    virtual uint32_t get_max_pixel_depth() const { return 10; }
    // Every model ignores option. A null rectangle until the limits are read; by default the whole
    // read limits.
    virtual QRect get_max_roi(uint32_t option) const;
    virtual bool has_bin_sample() const { return false; }
    // Keeps the bin/sample option word; only models with binning let it change the frame rate.
    virtual void set_options(uint32_t new_options) { options = new_options; }
    virtual bool has_advanced_cal() const { return false; }
    virtual bool has_pixel_fpn() const { return false; }
    virtual bool has_sensor_fpn() const { return false; }
    virtual bool has_video_trigger() const { return false; }
    virtual uint32_t get_type() const { return type_code; }
    virtual uint16_t get_max_height() const { return max_height; }
    virtual uint16_t get_max_width() const { return max_width; }
    virtual uint16_t get_min_height() const { return min_height; }
    virtual uint16_t get_min_width() const { return min_width; }
    virtual uint32_t get_roi_y_step() const { return 2; }
    virtual uint32_t get_roi_x_step() const { return 4; }
    // Takes the value of a limit or version register; any other register is ignored.
    virtual void update_reg(uint32_t reg, uint32_t value);

    uint32_t get_options() const { return options; }
    uint32_t get_max_fps() const { return max_fps; }
    const QVersionNumber& get_version_c7cc() const { return version_c7cc; }
    const QVersionNumber& get_version_e950() const { return version_e950; }
    QObject* get_owner() const { return owner; }

protected:
    QObject* owner;
    uint32_t max_fps = 0;
    uint16_t max_height = 0;
    uint16_t max_width = 0;
    uint16_t min_height = 0;
    uint16_t min_width = 0;
    uint32_t type_code;
    uint32_t options = 0;
    QVersionNumber version_c7cc{0, 0, 0};
    QVersionNumber version_e950{0, 0, 0};
};

}  // namespace KX_SENSOR
