/*
 * Answers decoded camera commands from one camera's registers, memory buffers, media list and LUT
 * slots. handle picks the method for the command code, which validates the request, applies it and
 * returns a status with an acknowledge payload. Signals report register traffic and stored buffer
 * writes of commands, while change_register and rename announce the camera's own changes through
 * event_raised. A loss of control comes from the lock as a signal and ends in lose_control.
 */
#include "EmulatedCamera.h"
#include "StandardCamera.h"

#include "CameraWindowRegisters.h"
#include "JsonNumbers.h"
#include "ZcpConstants.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace emu {

namespace Z = KX_COMM::ZCP;

const EmulatedCamera::HandlerRow EmulatedCamera::handlers[] = {
    { Z::CMD_DISCOVERY, &EmulatedCamera::discovery },
    { Z::CMD_READREG, &EmulatedCamera::read_registers },
    { Z::CMD_WRITEREG, &EmulatedCamera::write_registers },
    { Z::CMD_READMEM, &EmulatedCamera::read_memory },
    { Z::CMD_WRITEMEM, &EmulatedCamera::write_memory },
};

EmulatedCamera::EmulatedCamera(const CameraConfig& setup, double time_scale, QObject* parent)
    : QObject(parent)
    , ident(setup.identity)
    , lock(time_scale, this)
    , media_list(setup.media)
    , lut_slots(DisplayLutSlots::lut_type_of(setup))
{
    for (const RegisterDecl& decl : setup.registers)
        registers.declare(decl);
    for (const MemoryBufferDecl& decl : setup.buffers)
        buffers.declare(decl);
    for (const FaultRule& rule : setup.faults)
        fault_plan.add(rule);
    // The lock starts with its own default of 3000 ms; a declared heartbeat register overrides it
    // here, so the registers have to be declared first.
    if (const auto heartbeat = registers.stored(Z::GIGE_REG_HEARTBEAT_TIMEOUT))
        lock.set_heartbeat_ms(*heartbeat);
    connect(&lock, &ControlLock::control_lost, this, &EmulatedCamera::lose_control);
    // Runs once the write has been stored: writing 0 to REG_MEDIA_JSON calls prepare, and reads of
    // that selector take their data from next_piece.
    connect(this, &EmulatedCamera::register_written, this, [this](uint32_t address, uint32_t value) {
        if (address == REG_MEDIA_JSON && value == 0)
            media_list.prepare();
    });
}

EmulatedCamera::Reply EmulatedCamera::handle(const Command& command, const Requester& requester)
{
    // Done before the lookup, so a holder's command that ends up refused or not implemented still
    // restarts the heartbeat.
    lock.note_command(requester);
    for (const HandlerRow& row : handlers)
        if (row.code == command.code)
            return (this->*row.handler)(command, requester);
    return { Z::GEV_STATUS_NOT_IMPLEMENTED, {} };
}

EmulatedCamera::Reply EmulatedCamera::discovery(const Command&, const Requester&)
{
    // The user-defined name is the one the name buffer holds now (a window may have renamed it).
    Identity answered = ident;
    if (const auto name = buffers.content(REG_USER_NAME)) {
        const qsizetype end = name->indexOf('\0');
        answered.user_name = QString::fromUtf8(end < 0 ? *name : name->left(end));
    }
    // Switched to DHCP: the address is kept (the test network has no DHCP server: the lease stays).
    if (registers.stored(REG_NETWORK_CONFIG).value_or(0) == NETWORK_CONFIG_DHCP)
        answered.ip_config = IP_CONFIG_DHCP;
    return { Z::GEV_STATUS_SUCCESS, discovery_payload(answered) };
}

EmulatedCamera::Reply EmulatedCamera::read_registers(const Command& command, const Requester& requester)
{
    const auto addresses = readreg_addresses(command);
    if (!addresses)
        return { Z::GEV_STATUS_INVALID_PARAMETER, {} };
    const RegisterContext context { lock, ident, requester, &registers };
    QList<uint32_t> values;
    for (const uint32_t address : *addresses) {
        const auto value = registers.read(address, context);
        // One failing address ends the command, but the values read before it are still returned;
        // register_read is then emitted for none of them.
        if (!value)
            return { Z::GEV_STATUS_INVALID_ADDRESS, readreg_payload(values) };
        values << *value;
    }
    // Emitted after the whole list is read, so a slot that changes a register cannot alter values
    // of this same reply.
    for (const uint32_t address : *addresses)
        emit register_read(address);
    return { Z::GEV_STATUS_SUCCESS, readreg_payload(values) };
}

EmulatedCamera::Reply EmulatedCamera::write_registers(const Command& command, const Requester& requester)
{
    const auto pairs = writereg_pairs(command);
    if (!pairs)
        return { Z::GEV_STATUS_INVALID_PARAMETER, index_payload(0) };
    const RegisterContext context { lock, ident, requester, &registers };
    uint16_t written = 0;
    for (const auto& [address, value] : *pairs) {
        uint16_t status = Z::GEV_STATUS_SUCCESS;
        const auto check = register_checks.constFind(address);
        // The check is skipped for an unknown register or a requester without either lock, which
        // leaves the answer in those cases to registers.write.
        if (check != register_checks.cend() && registers.contains(address) && lock.may_write(requester))
            status = (*check)(value);
        if (status == Z::GEV_STATUS_SUCCESS)
            status = registers.write(address, value, context);
        // Pairs before the refused one stay written, and the returned index is their count. With
        // take, write, release, a refused write leaves written at 1: the take went through, so the
        // lock is this requester's to release.
        if (status != Z::GEV_STATUS_SUCCESS) {
            // A refused write inside a bracket must not leave the bracket's lock behind.
            if (pairs->size() > 1 && pairs->first().first == Z::GIGE_REG_LOCK
                && pairs->first().second == Z::LOCK_TAKE && written > 0)
                lock.write_file_lock(requester, Z::LOCK_RELEASE);
            return { status, index_payload(written) };
        }
        emit register_written(address, value);
        ++written;
    }
    return { Z::GEV_STATUS_SUCCESS, index_payload(written) };
}

EmulatedCamera::Reply EmulatedCamera::read_memory(const Command& command, const Requester&)
{
    const auto request = readmem_request(command);
    if (!request || request->count == 0 || request->count > Z::MAX_MEMORY_BLOCK)
        return { Z::GEV_STATUS_INVALID_PARAMETER, {} };
    // The order sets precedence: media list, registered reader, LUT slots, plain buffers. A reader
    // set for REG_LUT_TRANSFER replaces the slot reads, and one set for REG_MEDIA_JSON is never
    // called. Reads need no lock.
    if (request->address == REG_MEDIA_JSON)
        return { Z::GEV_STATUS_SUCCESS, readmem_payload(request->address, media_list.next_piece(request->count)) };
    if (const auto reader = memory_readers.constFind(request->address); reader != memory_readers.cend())
        return { Z::GEV_STATUS_SUCCESS, readmem_payload(request->address, (*reader)(request->count)) };
    if (request->address == REG_LUT_TRANSFER)
        return { Z::GEV_STATUS_SUCCESS,
            readmem_payload(request->address,
                lut_slots.read(registers.stored(REG_LUT_TRANSFER).value_or(0), static_cast<int>(request->count))) };
    const auto data = buffers.read(request->address, request->count);
    if (!data)
        return { Z::GEV_STATUS_INVALID_ADDRESS, {} };
    return { Z::GEV_STATUS_SUCCESS, readmem_payload(request->address, *data) };
}

EmulatedCamera::Reply EmulatedCamera::write_memory(const Command& command, const Requester& requester)
{
    const auto request = writemem_request(command);
    if (!request || request->data.size() > static_cast<qsizetype>(Z::MAX_MEMORY_BLOCK))
        return { Z::GEV_STATUS_INVALID_PARAMETER, index_payload(0) };
    const bool lut_transfer = request->address == REG_LUT_TRANSFER;
    // A selector with its own writer must also be declared as a buffer, or it is refused here
    // before the writer is looked up.
    if (!lut_transfer && !buffers.contains(request->address))
        return { Z::GEV_STATUS_INVALID_ADDRESS, index_payload(0) };
    if (!lock.may_write(requester))
        return { Z::GEV_STATUS_ACCESS_DENIED, index_payload(0) };
    if (lut_transfer) {
        const uint16_t status = lut_slots.write(registers.stored(REG_LUT_TRANSFER).value_or(0), request->data);
        // The index counts the four offset bytes too, so an offset with 10 block bytes returns 14.
        // This path skips the checks and writers below and emits no memory_written.
        return { status,
            index_payload(status == Z::GEV_STATUS_SUCCESS ? static_cast<uint16_t>(request->data.size()) : 0) };
    }
    if (const auto check = memory_checks.constFind(request->address); check != memory_checks.cend()) {
        const uint16_t refused = (*check)(request->data);
        if (refused != Z::GEV_STATUS_SUCCESS)
            return { refused, index_payload(0) };
    }
    // A registered writer replaces buffers.write, so memory_content does not follow the write
    // unless the writer updates the buffer itself.
    const auto writer = memory_writers.constFind(request->address);
    const uint16_t status = writer != memory_writers.cend() ? (*writer)(request->data)
                                                            : buffers.write(request->address, request->data);
    if (status == Z::GEV_STATUS_SUCCESS)
        emit memory_written(request->address, request->data);
    return { status,
        index_payload(status == Z::GEV_STATUS_SUCCESS ? static_cast<uint16_t>(request->data.size()) : 0) };
}

void EmulatedCamera::set_memory_write_check(uint32_t selector, MemoryWriteCheck check)
{
    // An empty function is removed instead of stored, because write_memory calls whatever it finds
    // and calling an empty std::function throws.
    if (check)
        memory_checks.insert(selector, std::move(check));
    else
        memory_checks.remove(selector);
}

void EmulatedCamera::set_register_write_check(uint32_t address, RegisterWriteCheck check)
{
    // Removed when empty for the same reason: write_registers calls the check it finds without
    // testing it.
    if (check)
        register_checks.insert(address, std::move(check));
    else
        register_checks.remove(address);
}

QJsonObject EmulatedCamera::media_devices() const
{
    return QJsonDocument::fromJson(media_document(media_list.devices())).object();
}

void EmulatedCamera::replace_media(const QJsonObject& media)
{
    media_list.set_devices(media);
    const uint32_t bits = ident.generation() == Generation::Older ? older_media_bits(media) : newer_media_bits(media);
    // Compared first because change_register raises an event even for an equal value; new media
    // with the same bits raise none.
    if (registers.stored(REG_MEDIA_STATUS) != bits)
        change_register(REG_MEDIA_STATUS, bits);
}

void EmulatedCamera::move_to(uint32_t ip, uint32_t mask, uint32_t gateway)
{
    ident.ip = ip;
    ident.mask = mask;
    ident.gateway = gateway;
}

bool EmulatedCamera::change_register(uint32_t address, uint32_t value)
{
    // register_written is not emitted on this path, so slots that follow command writes, such as
    // the media list preparation, do not run.
    if (!registers.set_by_camera(address, value))
        return false;
    emit event_raised(address, value);
    return true;
}

void EmulatedCamera::rename(const QString& name)
{
    // One byte is left free for the NUL that discovery looks for. Going straight to the buffer
    // bypasses the write checks and memory_written.
    buffers.write(REG_USER_NAME, name.toUtf8().left(USER_NAME_BYTES - 1));
    emit event_raised(REG_USER_NAME, 0);
}

void EmulatedCamera::give_control(const Requester& other)
{
    lock.give_to(other);
}

void EmulatedCamera::take_control()
{
    // Reaches lose_control through the lock's signal, just as a timeout does; with no holder
    // nothing happens.
    lock.take_away();
}

std::optional<uint32_t> EmulatedCamera::register_value(uint32_t address) const
{
    // The read is made as a default-constructed requester, not as the control holder. The cast
    // below is needed because this method is const and the context takes a non-const lock.
    const Requester nobody;
    return registers.read(address, RegisterContext { const_cast<ControlLock&>(lock), ident, nobody, &registers });
}

std::optional<std::pair<QHostAddress, uint16_t>> EmulatedCamera::message_channel() const
{
    const uint32_t address = registers.stored(Z::GIGE_REG_MC_ADDRESS).value_or(0);
    const uint32_t port = registers.stored(Z::GIGE_REG_MC_PORT).value_or(0);
    // The port register is 32 bits wide, so a value above 0xFFFF counts as no channel instead of
    // being cut down by the cast.
    if (address == 0 || port == 0 || port > 0xFFFF)
        return std::nullopt;
    return std::make_pair(QHostAddress(address), static_cast<uint16_t>(port));
}

QJsonObject EmulatedCamera::state() const
{
    QJsonObject json { { QStringLiteral("address"), address().toString() },
        { QStringLiteral("model"), ident.model }, { QStringLiteral("silenced"), is_silenced },
        { QStringLiteral("heartbeat_ms"), static_cast<qint64>(lock.heartbeat_ms()) } };
    // QJsonValue() is null, so the key stays present when nobody holds control.
    json.insert(QStringLiteral("control_holder"),
        lock.control_holder() ? QJsonValue(lock.control_holder()->text()) : QJsonValue());
    json.insert(QStringLiteral("file_lock_holder"),
        lock.file_lock_holder() ? QJsonValue(lock.file_lock_holder()->text()) : QJsonValue());
    const auto channel = message_channel();
    json.insert(QStringLiteral("message_channel"),
        channel ? QJsonValue(
            QString(channel->first.toString() + QLatin1Char(':') + QString::number(channel->second)))
                : QJsonValue());
    return json;
}

void EmulatedCamera::lose_control(const QString& holder, bool file_lock_released)
{
    // Cleared before the signals go out, so a slot that looks up the stored value finds 0. The
    // holder arrives as text because the lock has already dropped it.
    registers.set_by_camera(Z::GIGE_REG_CCP, 0);
    emit control_lost(holder);
    emit event_raised(Z::GIGE_REG_CCP, 0);
    if (file_lock_released)
        emit event_raised(Z::GIGE_REG_LOCK, 0);
}

} // namespace emu

#include "moc_EmulatedCamera.cpp"
