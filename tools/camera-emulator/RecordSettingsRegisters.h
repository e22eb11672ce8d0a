#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QObject>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The recording set-up of a camera: the sensor's read-only limits (largest and smallest ROI, highest
// frame rate, longest and shortest exposure, exposure overhead) and the settings a recording-settings
// page writes (ROI size and offsets, frame rate, exposure, low light, bit mode, binning, FPN mode,
// HDMI, camera hold).
//
// A value outside its own range is refused with 0x8002 and not stored. Outside a camera hold
// (0xC24C = 1) a write that breaks the combination (offset + size beyond the largest ROI, exposure
// longer than the frame time allows) is refused too; inside a hold only each value's own range is
// checked, and at the release (or when control is lost) the camera repairs the combination and
// sends each repair as an event (RecordSettingsHold). While the camera is armed (0xE854 = 2) or
// triggered (4) settings writes get 0x8007; the exposure only while triggered.
inline constexpr uint32_t REG_CAMERA_HOLD = 0xC24C;
inline constexpr uint32_t REG_FPN_MODE = 0xC028;
// Not a camera register: the emulator's switch for a pixel FPN calibration (1 calibrated, default).
// While it is 0 and pixel FPN is on, 0xC028 reads with bit 4 set.
inline constexpr uint32_t REG_EMULATOR_PIXEL_CALIBRATED = 0xFFFF0000;

// Declared after the camera-window table (replaces its rows of the same address).
QList<RegisterDecl> record_settings_registers(const CameraConfig& setup);

// The longest exposure the camera takes at a frame-rate register value: the frame period less the
// overhead (0 counts as 6), in single precision and truncated; 0 for a rate of 0.
uint32_t longest_exposure_us(uint32_t rate_register, uint32_t overhead_us);

// Repairs the combination when the camera hold ends (write 0xC24C := 0, or loss of control while
// it is on): offsets moved so that the ROI fits, exposure shortened to the frame time. Each repair
// is logged ("kind": "repair") and sent as an event.
class RecordSettingsHold : public QObject {
    Q_OBJECT

public:
    RecordSettingsHold(EmulatedCamera* camera, CommandLog& log, QObject* parent);

private:
    void register_written(uint32_t address, uint32_t value);
    void release();
    void repair(uint32_t address, uint32_t value);

    EmulatedCamera* camera;
    CommandLog& log;
};

} // namespace emu
