/*
 * Runs the camera's clock, restart, power-down and factory-reset registers and the transfer of its
 * settings as a text file. Write hooks and checks first accept or refuse a value;
 * register_written() then carries out what was accepted. A configuration is read by requesting its
 * preparation, or sent as flagged blocks that take_block() joins until an apply request uses them.
 * Applying and factory reset both go through restart(), which delays the work until the camera is
 * up again. The list of settings collected in the constructor decides which registers are
 * exported, restored and accepted from a file.
 */
#include "CameraMaintenance.h"

#include "CameraReboot.h"
#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "ZcpConstants.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTimer>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // Put into the camera state register just before the camera goes down.
    constexpr uint32_t MAINT_SHUTDOWN_STATE = 0x80000000u;
    // First field of the model line, written in decimal as 104. It lies below the range of
    // settings, so apply_lines() passes over that line.
    constexpr uint32_t MAINT_MODEL_LINE = 0x0068;

    // The clock keeps the offset to the host's UTC; a read gives the camera's time.
    uint32_t maint_read_clock(const RegisterContext&, uint32_t stored)
    {
        // The stored word is a signed offset. If the host clock says 1000 and a client writes 400,
        // the word is -600 (0xFFFFFDA8); 50 seconds later a read gives 1050 - 600 = 450. The
        // initial 0 means the host's own time.
        return static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch() + static_cast<int32_t>(stored));
    }

    uint16_t maint_write_clock(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        stored = static_cast<uint32_t>(static_cast<int64_t>(value) - QDateTime::currentSecsSinceEpoch());
        return Z::GEV_STATUS_SUCCESS;
    }

    uint32_t maint_read_zero(const RegisterContext&, uint32_t)
    {
        return 0;
    }

    // Accepts any value; register_written() acts on the reboot and power-down values and ignores
    // the others.
    uint16_t maint_write_restart(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    uint16_t maint_write_reset(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        // Refused before anything is stored, so register_written() can start the reset without
        // looking at the value again.
        if (value != 1)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = value;
        return Z::GEV_STATUS_SUCCESS;
    }

    RegisterDecl maint_row(uint32_t address, const char* name, Access access, uint32_t value, ReadHook on_read = nullptr,
        WriteHook on_write = nullptr)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, on_read, on_write };
    }

    // Registers that start something rather than hold a setting: never part of a configuration.
    bool maint_is_command(uint32_t address)
    {
        // Left out of the exported file and of the factory values, because restoring such a
        // register would write a command back instead of a setting.
        static const QSet<uint32_t> commands { 0xA028, 0xA050, 0xC060, 0xC070, 0xE874, 0xC0B0, 0xC0FC, 0xC100, 0xC244,
            0xC248, 0xC28C, 0xC290, 0xC298, 0xC2A0, 0xC2C0, 0xC304, 0xC308, 0xC384, 0xC790, 0xC7D4, 0xD310, 0xD314 };
        return commands.contains(address);
    }

    // The first field of a configuration line as a decimal register; nothing when it is none.
    std::optional<uint32_t> maint_line_register(const QList<QByteArray>& fields)
    {
        // An empty line has an empty first field, which does not parse, and base 10 also turns
        // down text such as "0xC000".
        bool ok = false;
        const uint32_t reg = fields.value(0).trimmed().toUInt(&ok, 10);
        return ok ? std::optional<uint32_t>(reg) : std::nullopt;
    }

} // namespace

QList<RegisterDecl> maintenance_registers(const CameraConfig&)
{
    return {
        maint_row(CameraMaintenance::REG_RESTART, "restart", Access::ReadWrite, 0, nullptr, maint_write_restart),
        maint_row(CameraMaintenance::REG_FACTORY_RESET, "factory_reset", Access::ReadWrite, 0, nullptr,
            maint_write_reset),
        // values are checked by the camera (CameraMaintenance)
        maint_row(CameraMaintenance::REG_CS_REGS, "configuration_request", Access::ReadWrite, 0),
        maint_row(CameraMaintenance::REG_CONFIG_LENGTH, "configuration_length", Access::ReadOnly, 0),
        maint_row(CameraMaintenance::REG_POWER_DOWN_REQUEST, "power_down_request", Access::ReadOnly, 0,
            maint_read_zero),
        maint_row(CameraMaintenance::REG_CLOCK, "clock", Access::ReadWrite, 0, maint_read_clock, maint_write_clock),
    };
}

// The two text buffers start with the configured time zone and time server, cut to the buffer size
// after conversion to UTF-8, since the limit counts bytes.
QList<MemoryBufferDecl> maintenance_buffers(const CameraConfig& setup)
{
    MemoryBufferDecl configuration { CameraMaintenance::REG_CONFIGURATION, QStringLiteral("configuration"), 0x10000,
        true, {} };
    configuration.sequential = true;
    return {
        configuration,
        MemoryBufferDecl { CameraMaintenance::BUFFER_TIME_ZONE, QStringLiteral("time_zone"),
            CameraMaintenance::TEXT_BUFFER_BYTES, true, setup.time_zone.toUtf8().left(CameraMaintenance::TEXT_BUFFER_BYTES) },
        MemoryBufferDecl { CameraMaintenance::BUFFER_TIME_SERVER, QStringLiteral("time_server"),
            CameraMaintenance::TEXT_BUFFER_BYTES, true,
            setup.time_server.toUtf8().left(CameraMaintenance::TEXT_BUFFER_BYTES) },
    };
}

CameraMaintenance::CameraMaintenance(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , factory_name(setup.identity.user_name)
    , model(setup.identity.model)
{
    setObjectName(QStringLiteral("camera_maintenance"));
    // The writable settings as configured (a later row of an address replaces an earlier one).
    QMap<uint32_t, RegisterDecl> rows;
    for (const RegisterDecl& decl : setup.registers)
        rows.insert(decl.address, decl);
    // A setting is a read-write row from 0xA000 up, under the Controlled guard, that is no
    // command. Rows with a read hook are skipped because what they return can differ from the
    // stored value, as with the clock. The map is sorted, so the settings run in ascending address
    // order.
    for (const RegisterDecl& decl : std::as_const(rows)) {
        if (decl.address < 0xA000 || decl.access != Access::ReadWrite || decl.guard != Guard::Controlled
            || decl.on_read || maint_is_command(decl.address))
            continue;
        // The two lists run in parallel: restore_factory_settings() pairs them by index, so they
        // must grow together.
        settings.append(decl.address);
        factory_values.append(decl.value);
    }
    camera->set_memory_writer(REG_CONFIGURATION, [this](const QByteArray& data) { return take_block(data); });
    camera->set_register_write_check(REG_CS_REGS, [this](uint32_t value) { return check_cs_regs(value); });
    // Direct: the prepared text is there before the write is acknowledged.
    connect(camera, &EmulatedCamera::register_written, this, &CameraMaintenance::register_written);
}

// Accepts a null camera and then gives null, as it does for a camera without this child.
CameraMaintenance* CameraMaintenance::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraMaintenance*>(
                        QStringLiteral("camera_maintenance"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Writes one "register,0,value" line per entry in decimal, the model and firmware lines first:
// register 0xC000 holding 7 becomes "49152,0,7". The values are the current ones, and a register
// without a value is written as 0.
QByteArray CameraMaintenance::configuration_text() const
{
    QByteArray text;
    text += QByteArray::number(MAINT_MODEL_LINE) + ",0," + model.toUtf8() + '\n';
    text += QByteArray::number(REG_FIRMWARE) + ",0,"
        + QByteArray::number(camera->register_value(REG_FIRMWARE).value_or(0)) + '\n';
    for (const uint32_t reg : settings)
        text += QByteArray::number(reg) + ",0," + QByteArray::number(camera->register_value(reg).value_or(0)) + '\n';
    return text;
}

// False when the camera has no CameraReboot, otherwise that object's answer.
bool CameraMaintenance::power_on()
{
    CameraReboot* reboot = CameraReboot::of(camera);
    return reboot && reboot->power_on();
}

uint16_t CameraMaintenance::check_cs_regs(uint32_t value) const
{
    if (value == CS_PREPARE)
        return Z::GEV_STATUS_SUCCESS;
    // Applying needs a finished upload: a single first block (Open) or a sequence closed by its
    // last block (Whole). After a middle block more data is still expected, so the request is
    // refused.
    if (value != CS_APPLY || (push != Push::Open && push != Push::Whole))
        return Z::GEV_STATUS_INVALID_PARAMETER;
    for (const QByteArray& line : pushed.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        // Looks for the first firmware line and compares its third field with the camera's own
        // firmware register. A missing or unreadable value is refused like a different one, while
        // a file without such a line passes.
        if (maint_line_register(fields) != REG_FIRMWARE)
            continue;
        bool ok = false;
        const uint32_t firmware = fields.value(2).trimmed().toUInt(&ok, 10);
        if (!ok || firmware != camera->register_value(REG_FIRMWARE).value_or(0))
            return Z::GEV_STATUS_INVALID_PARAMETER;
        break;
    }
    return Z::GEV_STATUS_SUCCESS;
}

// Joins an upload from blocks whose first byte is a flag: 1 starts, 2 continues, 4 ends. The flags
// 1, 2, 2, 4 lead through Open, More, More and Whole. A new 1 drops whatever came before, and a 2
// or 4 with no upload under way is an error.
uint16_t CameraMaintenance::take_block(const QByteArray& data)
{
    // The extra byte is the flag. A block of a wrong size also ends the upload, so the client has
    // to begin again with flag 1.
    if (data.isEmpty() || data.size() > BLOCK_DATA_BYTES + 1) {
        push = Push::None;
        return Z::GEV_STATUS_INVALID_PARAMETER;
    }
    const auto flag = static_cast<uint8_t>(data.at(0));
    const bool open = push == Push::Open || push == Push::More;
    if (flag == 1) {
        pushed = data.mid(1);
        push = Push::Open;
    } else if ((flag == 2 || flag == 4) && open) {
        pushed += data.mid(1);
        push = flag == 2 ? Push::More : Push::Whole;
    } else {
        // out of order: what came so far is no file
        pushed.clear();
        push = Push::None;
        return Z::GEV_STATUS_INVALID_PARAMETER;
    }
    return Z::GEV_STATUS_SUCCESS;
}

void CameraMaintenance::register_written(uint32_t address, uint32_t value)
{
    switch (address) {
    case REG_CS_REGS:
        if (value == CS_PREPARE) {
            const QByteArray text = configuration_text();
            // The length register and the buffer come from the same text, so the announced size
            // matches the bytes that follow.
            camera->set_register_quietly(REG_CONFIG_LENGTH, static_cast<uint32_t>(text.size()));
            camera->set_memory_content(REG_CONFIGURATION, text);
        } else if (value == CS_APPLY) {
            // Emptying the upload and its state here means a second apply request is refused until
            // a new file has been sent. The copy in file lives on in the lambda until the camera
            // is up again.
            const QByteArray file = std::exchange(pushed, {});
            push = Push::None;
            log.write({ { QStringLiteral("kind"), QStringLiteral("config_pushed") },
                { QStringLiteral("camera"), camera->address().toString() },
                { QStringLiteral("bytes"), file.size() },
                { QStringLiteral("sha256"),
                    QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex()) } });
            restart(QStringLiteral("configuration"), [this, file] { apply_lines(file); });
        }
        break;
    case REG_RESTART:
        if (value == RESTART_REBOOT) {
            restart(QStringLiteral("reboot"), {});
        } else if (value == RESTART_POWER_DOWN) {
            // Delayed to the event loop so that the write can be acknowledged before the camera
            // goes down. The restart register is cleared here because this path does not pass
            // through restart(), which clears it on the way up.
            QTimer::singleShot(0, this, [this] {
                camera->set_register_quietly(REG_RESTART, 0);
                camera->change_register(REG_CAMERA_STATE, MAINT_SHUTDOWN_STATE);
                if (CameraReboot* reboot = CameraReboot::of(camera))
                    reboot->power_down(QStringLiteral("power_down"));
            });
        }
        break;
    case REG_FACTORY_RESET:
        restart(QStringLiteral("factory_reset"), [this] { restore_factory_settings(); });
        break;
    default:
        break;
    }
}

// Takes the camera down for the given cause and runs at_up once it is back. An empty at_up, as for
// a plain reboot, adds no further step.
void CameraMaintenance::restart(const QString& cause, std::function<void()> at_up)
{
    // The write is acknowledged first; then the camera reports its shutdown and goes down.
    QTimer::singleShot(0, this, [this, cause, at_up = std::move(at_up)] {
        camera->change_register(REG_CAMERA_STATE, MAINT_SHUTDOWN_STATE);
        if (CameraReboot* reboot = CameraReboot::of(camera))
            reboot->start(cause, [this, at_up] {
                // The request registers go back to 0 before at_up runs, so that a finished request
                // does not read as pending.
                camera->set_register_quietly(REG_RESTART, 0);
                camera->set_register_quietly(REG_FACTORY_RESET, 0);
                camera->set_register_quietly(REG_CS_REGS, 0);
                if (at_up)
                    at_up();
            });
    });
}

void CameraMaintenance::restore_factory_settings()
{
    for (int i = 0; i < settings.size(); ++i)
        camera->set_register_quietly(settings.at(i), factory_values.at(i));
    // One byte of the name buffer stays free for the terminating NUL.
    camera->set_memory_content(REG_USER_NAME, factory_name.toUtf8().left(USER_NAME_BYTES - 1));
    log.write({ { QStringLiteral("kind"), QStringLiteral("factory_reset") },
        { QStringLiteral("camera"), camera->address().toString() } });
}

// Sets the registers named in the file, ignoring the middle field. Lines with fewer than three
// fields, an unreadable number or a register outside the settings are skipped one by one, without
// stopping the rest. If a register appears twice, the later line wins.
void CameraMaintenance::apply_lines(const QByteArray& text)
{
    const QSet<uint32_t> known(settings.cbegin(), settings.cend());
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        const auto reg = maint_line_register(fields);
        if (!reg || !known.contains(*reg) || fields.size() < 3)
            continue;
        bool ok = false;
        const uint32_t value = fields.at(2).trimmed().toUInt(&ok, 10);
        if (ok)
            camera->set_register_quietly(*reg, value);
    }
}

} // namespace emu

#include "moc_CameraMaintenance.cpp"
