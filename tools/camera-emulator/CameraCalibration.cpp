/*
 * Plays through a calibration that a write to the noise-correction register starts. The static
 * checks decide beforehand whether a command is acceptable, using only stored register values.
 * After an accepted write, register_written marks the camera busy, defers the report to the event
 * loop and starts the timer, whose timeout runs finish. That either restarts the camera or puts
 * the earlier mode straight back. Two emulator-only registers carry the shared state: one marks a
 * running calibration, the other a complete stack list.
 */
#include "CameraCalibration.h"

#include "CameraReboot.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "ZcpConstants.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    constexpr uint32_t kCalSensorType = 0xC064;
    constexpr uint32_t kCalPrnuCommand = 0x200;
    // The PRNU command has a low byte of 0, so it is reported under this value instead, whose low
    // byte is 0x20 = 32.
    constexpr uint32_t kCalPrnuReport = 0x220;

    // A missing register map or an unset register reads as 0, which command_status takes as not
    // calibrating, no stack list and a sensor without PRNU.
    uint32_t cal_stored(const RegisterContext& context, uint32_t address)
    {
        return context.registers ? context.registers->stored(address).value_or(0) : 0;
    }

    // PRNU sensors: AL5, X3H and X9H; the last character is 'C' for colour.
    bool cal_prnu_sensor(uint32_t code)
    {
        // The type code packs four ASCII characters, and the shift drops the last: 0x414C3543
        // (AL5C) becomes 0x414C35.
        const uint32_t family = code >> 8;
        return family == 0x414C35u || family == 0x583348u || family == 0x583948u;
    }

    uint16_t cal_write_offset(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // The range ends at 255 inclusive; 256 is refused before stored is touched, so the
        // previous offset remains.
        if (value > 255)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl cal_row(uint32_t address, const char* name, Access access, uint32_t value, WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, on_write };
    }

} // namespace

QList<RegisterDecl> calibration_registers(const CameraConfig&)
{
    return {
        cal_row(CameraCalibration::REG_OFFSET, "sensor_offset", Access::ReadWrite, 128, cal_write_offset),
        cal_row(CameraCalibration::REG_EMULATOR_CALIBRATING, "emulator_calibrating", Access::ReadOnly, 0),
        cal_row(CameraCalibration::REG_EMULATOR_PRNU_STACKS, "emulator_prnu_stacks", Access::ReadOnly, 0),
    };
}

QList<MemoryBufferDecl> calibration_buffers(const CameraConfig&)
{
    return { MemoryBufferDecl { CameraCalibration::BUFFER_PRNU_STACKS, QStringLiteral("prnu_stacks"),
        CameraCalibration::PRNU_STACKS_BYTES, true, {} } };
}

// Separates commands from modes for register_written, which remembers a value not listed here as
// the mode to return to.
bool CameraCalibration::is_command(uint32_t value)
{
    return value == 0x20 || value == 0x120 || value == 0x40 || value == 0x140 || value == kCalPrnuCommand;
}

uint16_t CameraCalibration::command_status(const RegisterContext& context, uint32_t value)
{
    const uint32_t state = cal_stored(context, REG_CAMERA_STATE);
    // Busy is tested before the sensor, so a PRNU command on an unsuitable sensor still gets the
    // busy status while a calibration runs.
    if (cal_stored(context, REG_EMULATOR_CALIBRATING) != 0 || state == 2 || state == 4)
        return Z::GEV_STATUS_BUSY;
    if (value == kCalPrnuCommand) {
        const uint32_t sensor = cal_stored(context, kCalSensorType);
        if (!cal_prnu_sensor(sensor))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        if ((sensor & 0xFF) == 'C' && cal_stored(context, REG_EMULATOR_PRNU_STACKS) == 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
    }
    return Z::GEV_STATUS_SUCCESS;
}

bool CameraCalibration::stacks_complete(const QByteArray& document)
{
    // The document may be followed by zero padding, which the JSON parser would reject, so the
    // text is cut at the first zero byte. Text that doesn't parse gives an empty object and so
    // counts as incomplete.
    const qsizetype end = document.indexOf('\0');
    const QJsonObject stacks = QJsonDocument::fromJson(end < 0 ? document : document.left(end)).object();
    for (const char* colour : { "red", "green", "blue" })
        if (!stacks.value(QLatin1StringView(colour)).isString())
            return false;
    return true;
}

CameraCalibration::CameraCalibration(EmulatedCamera* camera, CommandLog& log, int calibration_ms, bool restart)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , restart(restart)
{
    // The lookup in of() goes by this name, so both strings must stay the same.
    setObjectName(QStringLiteral("camera_calibration"));
    timer.setSingleShot(true);
    timer.setInterval(std::max(calibration_ms, 0));
    connect(&timer, &QTimer::timeout, this, &CameraCalibration::finish);
    connect(camera, &EmulatedCamera::register_written, this, &CameraCalibration::register_written);
    connect(camera, &EmulatedCamera::memory_written, this, [this](uint32_t selector, const QByteArray& data) {
        // Each write to the buffer is judged afresh, so an incomplete list withdraws the mark that
        // an earlier complete one set.
        if (selector == BUFFER_PRNU_STACKS)
            this->camera->set_register_quietly(REG_EMULATOR_PRNU_STACKS, stacks_complete(data) ? 1 : 0);
    });
}

CameraCalibration* CameraCalibration::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraCalibration*>(QStringLiteral("camera_calibration"),
                        Qt::FindDirectChildrenOnly)
                  : nullptr;
}

void CameraCalibration::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_CALIBRATION)
        return;
    if (!is_command(value)) {
        mode = value;
        return;
    }
    // The write hook kept the mode in 0xC028; the command is acknowledged before it is reported.
    command = value;
    // (bit 4 is the read's own mark of a missing pixel calibration)
    mode = camera->register_value(REG_CALIBRATION).value_or(0) & 0x7;
    // Set before the deferred report, so that command_status already answers busy to a second
    // command arriving in between.
    camera->set_register_quietly(REG_EMULATOR_CALIBRATING, 1);
    log.write({ { QStringLiteral("kind"), QStringLiteral("calibration") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("phase"), QStringLiteral("start") },
        { QStringLiteral("command"), hex_text(value) } });
    // A zero delay runs this only once control is back in the event loop. The timer starts after
    // the report, so calibration_ms counts from there.
    QTimer::singleShot(0, this, [this] {
        camera->change_register(REG_CALIBRATION, command == kCalPrnuCommand ? kCalPrnuReport : command);
        timer.start();
    });
}

void CameraCalibration::finish()
{
    log.write({ { QStringLiteral("kind"), QStringLiteral("calibration") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("phase"), QStringLiteral("end") },
        { QStringLiteral("command"), hex_text(command) }, { QStringLiteral("restart"), restart } });
    // Clearing the stack mark means a colour sensor needs its list written again before the next
    // PRNU calibration.
    const auto done = [this] {
        camera->set_register_quietly(REG_EMULATOR_CALIBRATING, 0);
        camera->set_register_quietly(REG_EMULATOR_PRNU_STACKS, 0);
    };
    CameraReboot* reboot = restart ? CameraReboot::of(camera) : nullptr;
    // Also taken when a restart is wanted but the camera has no CameraReboot, so the calibration
    // still ends.
    if (!reboot) {
        done();
        camera->change_register(REG_CALIBRATION, mode);
        return;
    }
    camera->change_register(REG_CAMERA_STATE, 0x80000000u);
    // The marks are cleared and the mode restored only in this callback, so commands stay refused
    // as busy until the restart runs it.
    reboot->start(QStringLiteral("calibration %1").arg(hex_text(command)), [this, done] {
        done();
        camera->set_register_quietly(REG_CALIBRATION, mode);
    });
}

} // namespace emu

#include "moc_CameraCalibration.cpp"
