#pragma once

#include "CameraConfig.h"
#include "MemoryBuffers.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's maintenance registers: restarts, power-down, the configuration file and the clock.
//   0xC060  1: reboot; 0xAAAA: power down (SHUTDOWN, then silent until the control request
//           power_on). Acknowledged first; each sends 0xE854 = 0x80000000 and then goes down.
//   0xE874  1: factory reset: the configured register values and name come back, then a reboot.
//   0xC070  1: prepares the configuration text ("register,0,value" lines in decimal of the
//           camera's writable settings, plus 104 with the model text and 40964 with the firmware
//           word 0xA004); 2: applies the file pushed to 0xC248 and restarts (0x8002 without a whole
//           file, or when its firmware line names another firmware). The apply logs
//           `config_pushed` with the file's SHA-256.
//   0xC244  the prepared text's length.
//   0xC248  the configuration buffer: each READMEM returns the next piece of the prepared text;
//           WRITEMEM takes blocks of a flag byte and up to 511 bytes (1 the first, 2 more follow,
//           4 the last; a lone block carries 1); a block out of order is refused with 0x8002 and
//           drops the file.
//   0xC308  the power-down request: reads 0; an event of it (set_register) asks the program to
//           power the camera down.
//   0xA028  the clock: the host's UTC seconds plus the offset a write sets.
//   0xA01C, 0xA02C  64-byte time zone and time server texts ("time_zone", "time_server").
QList<RegisterDecl> maintenance_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> maintenance_buffers(const CameraConfig& setup);

class CameraMaintenance : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_RESTART = 0xC060;
    static constexpr uint32_t REG_FACTORY_RESET = 0xE874;
    static constexpr uint32_t REG_CS_REGS = 0xC070;
    static constexpr uint32_t REG_CONFIG_LENGTH = 0xC244;
    static constexpr uint32_t REG_CONFIGURATION = 0xC248;
    static constexpr uint32_t REG_POWER_DOWN_REQUEST = 0xC308;
    static constexpr uint32_t REG_CLOCK = 0xA028;
    static constexpr uint32_t REG_FIRMWARE = 0xA004;
    static constexpr uint32_t BUFFER_TIME_ZONE = 0xA01C;
    static constexpr uint32_t BUFFER_TIME_SERVER = 0xA02C;
    static constexpr uint32_t RESTART_REBOOT = 1;
    static constexpr uint32_t RESTART_POWER_DOWN = 0xAAAA;
    static constexpr uint32_t CS_PREPARE = 1;
    static constexpr uint32_t CS_APPLY = 2;
    static constexpr int TEXT_BUFFER_BYTES = 64;
    static constexpr int BLOCK_DATA_BYTES = 511;

    // Made as a child of the camera (found again with of()); setup gives the configured values the
    // factory reset restores.
    CameraMaintenance(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup);
    static CameraMaintenance* of(EmulatedCamera* camera);

    // The configuration text the camera would hand out now.
    QByteArray configuration_text() const;
    // The registers the configuration text carries.
    const QList<uint32_t>& setting_registers() const { return settings; }
    // Brings a powered-down camera up; false when it is not powered down.
    bool power_on();

private:
    enum class Push { None, Open, More, Whole };

    void register_written(uint32_t address, uint32_t value);
    uint16_t take_block(const QByteArray& data);
    uint16_t check_cs_regs(uint32_t value) const;
    void restart(const QString& cause, std::function<void()> at_up);
    void restore_factory_settings();
    void apply_lines(const QByteArray& text);

    EmulatedCamera* camera;
    CommandLog& log;
    QList<uint32_t> settings;
    QList<uint32_t> factory_values; // one per entry of settings
    QString factory_name;
    QString model;
    QByteArray pushed;
    Push push = Push::None;
};

} // namespace emu
