#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's own calibrations, started through the noise-correction register 0xC028.
//
//   0xC028 takes, besides the noise-correction modes, the commands 0x20 (black level), 0x120 (black
//          level, automatic offset off), 0x40 and 0x140 (factory black level) and 0x200 (PRNU). PRNU
//          is for the sensors AL5, X3H and X9H only; a colour sensor first needs the stack list in
//          0xC0D8 (a JSON object with the strings "red", "green" and "blue"); else 0x8002. While a
//          calibration runs, or while the camera is armed or triggered, a command gets 0x8007.
//          A command is acknowledged, then the camera reports it in 0xC028 (the command itself, or
//          0x220 for PRNU: low byte above 31) with an event; calibration_ms later (time-scaled) it
//          restarts (0xE854 = 0x80000000, then CameraReboot) and comes up with its mode back in
//          0xC028, or with "calibration_restart": false it reports the end (0xC028 = the mode, with
//          its event).
//   0xC0D8 the PRNU stack list, a 536-byte writable buffer.
//   0xC02C the sensor offset, 0 to 255 (else 0x8002).
// Each calibration logs `"kind": "calibration"` lines (phase "start" with the command, "end").
class CameraCalibration : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_CALIBRATION = 0xC028;
    static constexpr uint32_t REG_OFFSET = 0xC02C;
    static constexpr uint32_t BUFFER_PRNU_STACKS = 0xC0D8;
    static constexpr int PRNU_STACKS_BYTES = 536;
    // Not camera registers: the emulator's marks of a running calibration and of a usable stack list.
    static constexpr uint32_t REG_EMULATOR_CALIBRATING = 0xFFFF0100;
    static constexpr uint32_t REG_EMULATOR_PRNU_STACKS = 0xFFFF0104;

    // Made as a child of the camera (found again with of()).
    CameraCalibration(EmulatedCamera* camera, CommandLog& log, int calibration_ms, bool restart);
    static CameraCalibration* of(EmulatedCamera* camera);

    static bool is_command(uint32_t value);
    // The acknowledge status of a calibration command written to 0xC028 (the write hook's).
    static uint16_t command_status(const RegisterContext& context, uint32_t value);
    // Whether a stack-list document names the three stacks.
    static bool stacks_complete(const QByteArray& document);

private:
    void register_written(uint32_t address, uint32_t value);
    void finish();

    EmulatedCamera* camera;
    CommandLog& log;
    bool restart;
    QTimer timer;
    uint32_t command = 0;
    uint32_t mode = 0; // the noise-correction mode before the calibration
};

QList<RegisterDecl> calibration_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> calibration_buffers(const CameraConfig& setup);

} // namespace emu
