/*
 * Runs a set of emulated cameras behind one network object and answers for them on two paths.
 * Datagrams enter at receive(), are matched to a camera, handled in serve() or force_ip(), altered
 * by the camera's fault rules and sent and logged by answer(). Events that a camera raises go out
 * through send_event(). Control requests enter at control(), which finds the method for "op" in a
 * table; that method picks a camera and changes or reports one of its components. The constructor
 * builds the components, and start() must succeed before the cameras can be reached.
 */
#include "Emulator.h"
#include "StandardCamera.h"

#include "CameraPlayback.h"
#include "CameraMaintenance.h"
#include "CameraUpdate.h"
#include "CameraReboot.h"
#include "CaptureMode.h"
#include "CaptureLoad.h"
#include "FileAccess.h"
#include "MediaActions.h"
#include "MediaTree.h"
#include "CameraSave.h"
#include "CameraSnapshot.h"
#include "CameraStateMachine.h"
#include "EmulatedLens.h"
#include "ExternalIo.h"
#include "CameraCalibration.h"
#include "CameraDiagnostics.h"
#include "CameraWifi.h"
#include "RecordSettingsRegisters.h"
#include "JsonNumbers.h"
#include "LongRecord.h"
#include "Recorder.h"
#include "RecordingMemory.h"
#include "StreamSettings.h"
#include "VideoTrigger.h"
#include "CameraHistogram.h"
#include "ZcpConstants.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimer>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // The reply form of a refused control request. control() adds "op" and "id" afterwards, so the
    // operations leave those out.
    QJsonObject failure(const QString& error)
    {
        return { { QStringLiteral("ok"), false }, { QStringLiteral("error"), error } };
    }

    // Takes the reply by value and sets "ok" last, so a member of that name in the given object is
    // overwritten.
    QJsonObject success(QJsonObject reply = {})
    {
        reply.insert(QStringLiteral("ok"), true);
        return reply;
    }

    QJsonArray hex_array(const QList<uint32_t>& values)
    {
        QJsonArray array;
        for (const uint32_t value : values)
            array.append(hex_text(value));
        return array;
    }

} // namespace

// Maps the "op" text to its method. Where several names share a method, that method reads "op"
// again to tell them apart. Names must be unique: control() does not stop at the first match, so a
// repeated name would run both methods and return the last reply.
const Emulator::OperationRow Emulator::operations[] = {
    { "ping", &Emulator::op_ping },
    { "fault", &Emulator::op_fault },
    { "clear_faults", &Emulator::op_clear_faults },
    { "set_register", &Emulator::op_set_register },
    { "get_register", &Emulator::op_get_register },
    { "silence", &Emulator::op_silence },
    { "state", &Emulator::op_state },
    { "marker", &Emulator::op_marker },
    { "quit", &Emulator::op_quit },
    { "stream_fault", &Emulator::op_stream },
    { "clear_stream_faults", &Emulator::op_stream },
    { "stream_state", &Emulator::op_stream },
    { "scene", &Emulator::op_stream },
    { "control", &Emulator::op_control },
    { "power_on", &Emulator::op_power_on },
    { "rename", &Emulator::op_rename },
    { "record", &Emulator::op_record },
    { "trigger", &Emulator::op_trigger },
    { "serve_record", &Emulator::op_serve_record },
    { "play", &Emulator::op_play },
    { "io_input", &Emulator::op_io_input },
    { "io_edge", &Emulator::op_io_edge },
    { "record_fields", &Emulator::op_record_fields },
    { "record_words", &Emulator::op_record_words },
    { "lut_slot", &Emulator::op_lut_slot },
    { "lens", &Emulator::op_lens },
    { "media", &Emulator::op_media },
    { "fa_fault", &Emulator::op_fa_fault },
    { "format_fault", &Emulator::op_format_fault },
    { "listing", &Emulator::op_listing },
    { "load_fault", &Emulator::op_load_fault },
    { "camera_save_fault", &Emulator::op_camera_save_fault },
    { "lr_status", &Emulator::op_long_record },
    { "lr_underflow", &Emulator::op_long_record },
    { "recovery_status", &Emulator::op_long_record },
    { "snapshot_fault", &Emulator::op_snapshot_fault },
    { "telemetry", &Emulator::op_telemetry },
    { "vt_settings", &Emulator::op_video_trigger },
    { "vt_change", &Emulator::op_video_trigger },
    { "histogram", &Emulator::op_histogram },
    { "histogram_state", &Emulator::op_histogram },
};

// Builds each camera with its components. Most results of new are not kept here; the operations
// find the components again through their of(camera) functions. Sockets and streams are not
// started until start() is called.
Emulator::Emulator(const EmulatorConfig& config, CommandLog& log, QObject* parent)
    : QObject(parent)
    , config(config)
    , log(log)
    , network(config.subnet, this)
{
    for (const CameraConfig& setup : config.cameras) {
        auto* camera = new EmulatedCamera(setup, config.time_scale, this);
        cameras.append(camera);
        // Has to be filled before the picture sources further down look the engine up in this map.
        streams.insert(camera, new StreamEngine(camera, log, config.subnet, setup.stream, this));
        new CameraStateMachine(camera, log, this);
        // Made before the recorder, save, long record and load components, which all receive this
        // pointer and so share one recording memory.
        auto* memory = new RecordingMemory(camera, log);
        new Recorder(camera, memory, log, config.time_scale);
        new CameraSave(camera, memory, log, config.time_scale);
        // Long recording exists on newer cameras alone, and op_long_record() reports its absence
        // on the others.
        if (setup.identity.generation() == Generation::Newer)
            new LongRecord(camera, memory, log, config.time_scale, static_cast<uint32_t>(setup.lr_buffer_frames),
                static_cast<int>(setup.lr_write_ms * config.time_scale));
        new CameraPlayback(camera, log, setup.playback_stops_at_end);
        if (setup.held_recording) {
            QString ignored;
            const auto stream = StreamSettings::from_json(setup.stream, &ignored);
            // At least one frame, or 100 if the stream settings cannot be read. The trigger sits
            // in the middle: 200 frames put it at 100, a single frame at 0.
            const uint32_t frames = stream ? std::max<uint32_t>(stream->capture_frames, 1) : 100;
            memory->add(Partition { frames, frames / 2, false, QDateTime::currentDateTimeUtc() });
        }
        new RecordSettingsHold(camera, log, this);
        // Shortens or stretches configured times by the common factor and drops the fraction, so 5
        // ms at a factor of 0.5 becomes 2 ms.
        const auto scaled = [&](int ms) { return static_cast<int>(ms * config.time_scale); };
        new CameraReboot(camera, log, scaled(setup.reboot_ms));
        new CameraMaintenance(camera, log, setup);
        new CameraUpdate(camera, log, setup, scaled(setup.update_step_ms));
        new CaptureMode(camera, log, scaled(setup.ltr_switch_ms), setup.zzlr_step);
        new CameraWifi(camera, log, setup.access_points, scaled(CameraWifi::scan_ms));
        new CameraCalibration(camera, log, scaled(setup.calibration_ms), setup.calibration_restart);
        new FileAccess(camera, log, setup.fa_busy_reads);
        new CaptureLoad(camera, memory, log, scaled(setup.load_ms), setup.load);
        new MediaTree(camera, log, setup);
        new MediaActions(camera, log, setup.format_reads);
        new CaptureRecordFieldsHolder(camera, setup.capture_record);
        // These components belong to newer cameras. Their of() lookups are checked in the matching
        // operations, which reply with an error for an older camera.
        if (setup.identity.generation() == Generation::Newer) {
            QString ignored;
            // The parse error is dropped and the default lens taken, just as lens_buffers() does
            // when it declares the buffers.
            new EmulatedLens(camera, log, LensState::from_config(setup.lens, &ignored).value_or(LensState {}));
            new CameraDiagnostics(camera, log, setup.telemetry, setup.fpga_registers);
            new EmulatedVideoTrigger(
                camera, log, VideoTriggerSettings::from_config(setup.video_trigger, &ignored).value_or(VideoTriggerSettings {}));
        }
        // A local pointer for the two lambdas below, which fetch the live picture when they are
        // called and not now.
        StreamEngine* stream = streams.value(camera);
        new CameraHistogram(camera, log, [stream] { return stream->live_picture(); });
        new CameraSnapshot(camera, log, setup.snapshot_reads, [stream] { return stream->live_picture(); });
        // The way out for events: whatever component raises one on the camera, for example
        // EmulatedLens::announce(), ends in send_event().
        connect(camera, &EmulatedCamera::event_raised, this,
            [this, camera](uint32_t address, uint32_t value) { send_event(camera, address, value); });
        // Logs writes to the network configuration register and ignores the other registers. The
        // member is reached as this->log because plain log would name the constructor's parameter,
        // which the lambda does not capture.
        connect(camera, &EmulatedCamera::register_written, this, [this, camera](uint32_t address, uint32_t value) {
            if (address == REG_NETWORK_CONFIG)
                this->log.write({ { QStringLiteral("kind"), QStringLiteral("network") },
                    { QStringLiteral("camera"), camera->address().toString() },
                    { QStringLiteral("ip_config"), value == NETWORK_CONFIG_DHCP ? int(IP_CONFIG_DHCP) : 5 } });
        });
        // Writes down who held control when the camera reports that it was lost, so the log shows
        // the loss between the commands around it.
        connect(camera, &EmulatedCamera::control_lost, this, [this, camera](const QString& holder) {
            this->log.write({ { QStringLiteral("kind"), QStringLiteral("lock_lost") },
                { QStringLiteral("camera"), camera->address().toString() },
                { QStringLiteral("holder"), holder } });
        });
    }
    // Connected after the loop, when the cameras that receive() searches are in the list.
    connect(&network, &CameraNetwork::datagram_received, this, &Emulator::receive);
}

// Opens the broadcast socket, then one per camera address, then checks the media trees and starts
// the streams last. The first failure ends it with false and a text in error.
bool Emulator::start(QString* error)
{
    if (!network.open_broadcast(error))
        return false;
    for (EmulatedCamera* camera : std::as_const(cameras))
        if (!network.open_address(camera->address(), error))
            return false;
    // The constructor cannot return an error, so a media tree that failed to set up is reported
    // here. A camera without a tree passes.
    for (EmulatedCamera* camera : std::as_const(cameras))
        if (const MediaTree* tree = MediaTree::of(camera); tree && !tree->ready()) {
            *error = QStringLiteral("camera %1: %2").arg(camera->address().toString(), tree->setup_error());
            return false;
        }
    for (EmulatedCamera* camera : std::as_const(cameras))
        if (!streams.value(camera)->start(error))
            return false;
    return true;
}

EmulatedCamera* Emulator::camera_at(const QHostAddress& address) const
{
    // The conversion flag makes an IPv4 address equal to its IPv4-mapped IPv6 form, in which a
    // dual-stack socket may report it.
    for (EmulatedCamera* camera : cameras)
        if (camera->address().isEqual(address, QHostAddress::ConvertV4MappedToIPv4))
            return camera;
    return nullptr;
}

// Compares the raw MAC bytes. FORCEIP needs this lookup because the camera it is meant for may
// have an address the sender cannot use.
EmulatedCamera* Emulator::camera_by_mac(const QByteArray& mac) const
{
    for (EmulatedCamera* camera : cameras)
        if (camera->identity().mac == mac)
            return camera;
    return nullptr;
}

// ---- datagrams -------------------------------------------------------------------------------

QJsonObject Emulator::command_entry(
    EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram) const
{
    // Builds the log entry before the command is carried out; the callers add the outcome to it
    // later. Without a camera the "camera" member is null rather than left out.
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("command") },
        { QStringLiteral("camera"), camera ? QJsonValue(camera->address().toString()) : QJsonValue() },
        { QStringLiteral("from"), datagram.senderAddress().toString() },
        { QStringLiteral("port"), datagram.senderPort() },
        { QStringLiteral("to"), datagram.destinationAddress().toString() },
        { QStringLiteral("cmd"), command_name(command.code) }, { QStringLiteral("id"), command.request_id },
        { QStringLiteral("flags"), command.flags } };
    switch (command.code) {
    case Z::CMD_READREG:
        // A malformed address list shows up as an empty array, so the entry is still written.
        entry.insert(
            QStringLiteral("addresses"), hex_array(readreg_addresses(command).value_or(QList<uint32_t> {})));
        break;
    case Z::CMD_WRITEREG: {
        // The pairs are split into two parallel arrays: the value at one index belongs to the
        // address at the same index.
        QList<uint32_t> addresses;
        QList<uint32_t> values;
        for (const auto& [address, value] :
            writereg_pairs(command).value_or(QList<QPair<uint32_t, uint32_t>> {})) {
            addresses << address;
            values << value;
        }
        entry.insert(QStringLiteral("addresses"), hex_array(addresses));
        entry.insert(QStringLiteral("values"), hex_array(values));
        break;
    }
    case Z::CMD_READMEM:
        // A request that cannot be read adds nothing, so "addresses" and "count" are then missing
        // from the entry. WRITEMEM and FORCEIP below follow the same rule.
        if (const auto request = readmem_request(command)) {
            entry.insert(QStringLiteral("addresses"), hex_array({ request->address }));
            entry.insert(QStringLiteral("count"), request->count);
        }
        break;
    case Z::CMD_WRITEMEM:
        if (const auto request = writemem_request(command)) {
            entry.insert(QStringLiteral("addresses"), hex_array({ request->address }));
            entry.insert(QStringLiteral("count"), request->data.size());
            entry.insert(QStringLiteral("data"), QString::fromLatin1(request->data.toHex()));
        }
        break;
    case Z::CMD_FORCEIP:
        if (const auto request = forceip_request(command)) {
            entry.insert(QStringLiteral("mac"), QString::fromLatin1(request->mac.toHex(':')));
            entry.insert(QStringLiteral("new_address"), QHostAddress(request->ip).toString());
            entry.insert(QStringLiteral("new_mask"), QHostAddress(request->mask).toString());
            entry.insert(QStringLiteral("new_gateway"), QHostAddress(request->gateway).toString());
        }
        break;
    // Other commands have no parameters worth an entry of their own; the header fields above are
    // logged for them as well.
    default:
        break;
    }
    return entry;
}

// Sorts a datagram by three questions in turn: does it decode, was it broadcast (local is null),
// and does a camera live at the address it came to. Each way out leaves at least one log entry,
// either here or in the method called.
void Emulator::receive(const QNetworkDatagram& datagram, const QHostAddress& local)
{
    const Decoded decoded = decode_command(datagram.data());
    // A null local address must not be looked up, since it marks a broadcast and not a camera.
    EmulatedCamera* addressed = local.isNull() ? nullptr : camera_at(local);
    if (decoded.error != DecodeError::None) {
        log.write({ { QStringLiteral("kind"), QStringLiteral("command") },
            { QStringLiteral("camera"),
                addressed ? QJsonValue(addressed->address().toString()) : QJsonValue() },
            { QStringLiteral("from"), datagram.senderAddress().toString() },
            { QStringLiteral("port"), datagram.senderPort() },
            { QStringLiteral("cmd"), QStringLiteral("INVALID") },
            { QStringLiteral("error"), decode_error_text(decoded.error) },
            { QStringLiteral("size"), datagram.data().size() } });
        // A camera answers a broken header only when the header itself is readable and asks for it.
        if (addressed && decoded.error != DecodeError::TooShort && decoded.command.ack_required()) {
            // The acknowledge repeats the code and request id from the header so that the sender
            // can match it, and carries no payload. A failure to send is not logged here.
            QString error;
            network.send(addressed->address(), datagram.senderAddress(),
                static_cast<uint16_t>(datagram.senderPort()),
                encode_ack(
                    Z::GEV_STATUS_INVALID_HEADER, decoded.command.code, decoded.command.request_id, {}),
                &error);
        }
        return;
    }
    const Command& command = decoded.command;
    if (local.isNull()) {
        // Broadcast: DISCOVERY is for every camera, FORCEIP for the one with that MAC.
        if (command.code == Z::CMD_DISCOVERY) {
            // Each camera handles the broadcast on its own, with its own fault rules, acknowledge
            // and log entry. Three cameras therefore give three entries for one datagram.
            for (EmulatedCamera* camera : std::as_const(cameras))
                serve(camera, command, datagram);
        } else if (command.code == Z::CMD_FORCEIP) {
            force_ip(command, datagram);
        } else {
            // Other broadcast commands reach no camera. They are logged so that a missing answer
            // can be explained.
            QJsonObject entry = command_entry(nullptr, command, datagram);
            entry.insert(QStringLiteral("ack"), QStringLiteral("ignored broadcast"));
            log.write(entry);
        }
        return;
    }
    if (!addressed) {
        QJsonObject entry = command_entry(nullptr, command, datagram);
        entry.insert(QStringLiteral("ack"), QStringLiteral("no camera at this address"));
        log.write(entry);
        return;
    }
    // Even when it is sent to one camera's address, FORCEIP is matched by the MAC it carries, so
    // force_ip() may choose another camera than the addressed one.
    if (command.code == Z::CMD_FORCEIP)
        force_ip(command, datagram);
    else
        serve(addressed, command, datagram);
}

// Handles one command for one camera: the fault rules are asked first, then the camera, then the
// reply is altered as the rules demand. Sending and logging are left to answer().
void Emulator::serve(EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram)
{
    QJsonObject entry = command_entry(camera, command, datagram);
    // Tested before the fault rules are asked and before the camera sees the command, so a
    // silenced camera neither acts nor answers.
    if (camera->silenced()) {
        entry.insert(QStringLiteral("ack"), QStringLiteral("silenced"));
        log.write(entry);
        return;
    }
    // The address list is needed twice: to match the fault rules, and to find a stale register's
    // place in the reply. It is empty for commands other than READREG.
    const QList<uint32_t> read_addresses
        = command.code == Z::CMD_READREG ? readreg_addresses(command).value_or(QList<uint32_t> {}) : QList<uint32_t> {};
    const FaultEffect effect
        = camera->faults().apply(command_name(command.code), subject_address(command), read_addresses);
    const Requester requester { datagram.senderAddress(), static_cast<uint16_t>(datagram.senderPort()) };
    // A fault with a status replaces the camera's work altogether. handle() is not called, so a
    // write that is refused this way changes nothing.
    EmulatedCamera::Reply reply
        = effect.status ? EmulatedCamera::Reply { *effect.status, {} } : camera->handle(command, requester);
    // a short memory read: the address and only the first bytes of the data; a short register read:
    // only the first values
    if (effect.short_bytes && command.code == Z::CMD_READMEM && reply.status == Z::GEV_STATUS_SUCCESS)
        reply.payload = reply.payload.left(4 + *effect.short_bytes);
    // a stale register: its value in every place it has in the list
    if (command.code == Z::CMD_READREG && reply.status == Z::GEV_STATUS_SUCCESS)
        effect.apply_stale(read_addresses, reply.payload);
    // Cut after apply_stale(), which needs the payload's places to line up with the full address
    // list. There is no address in front here, unlike in a memory read, so 4 bytes leave exactly
    // one 32-bit value.
    if (effect.short_bytes && command.code == Z::CMD_READREG && reply.status == Z::GEV_STATUS_SUCCESS)
        reply.payload = reply.payload.left(*effect.short_bytes);
    // The address is read again here, after handle() has run, and not kept from before.
    answer(camera, command, datagram, camera->address(), reply, effect, entry);
}

// Finishes the log entry and sends the acknowledge. The camera has dealt with the command by now,
// so the faults applied here change what the sender sees and not what the camera did.
void Emulator::answer(EmulatedCamera* camera, const Command& command, const QNetworkDatagram& datagram,
    const QHostAddress& from, const EmulatedCamera::Reply& reply, const FaultEffect& effect,
    QJsonObject entry)
{
    // A status has 16 bits, so four hex digits are kept and the prefix is put back in front, as in
    // 0x8002.
    entry.insert(QStringLiteral("status"), hex_text(reply.status).right(4).prepend(QStringLiteral("0x")));
    if (!effect.applied.isEmpty())
        entry.insert(QStringLiteral("faults"), QJsonArray::fromStringList(effect.applied));
    // The sender may ask for no acknowledge. The status is still logged, which makes a silent
    // refusal visible.
    if (!command.ack_required()) {
        entry.insert(QStringLiteral("ack"), QStringLiteral("not requested"));
        log.write(entry);
        return;
    }
    // A dropped acknowledge looks like packet loss to the sender, although the command has already
    // been handled. A repeated request is therefore handled a second time.
    if (effect.drop) {
        entry.insert(QStringLiteral("ack"), QStringLiteral("dropped"));
        log.write(entry);
        return;
    }
    const QHostAddress source = effect.from.isNull() ? from : effect.from;
    // Encoded now, so a delayed acknowledge carries the result of this moment even if the camera
    // changes in the meantime.
    const QByteArray bytes = encode_ack(reply.status, command.code, command.request_id, reply.payload);
    const QHostAddress to = datagram.senderAddress();
    const auto port = static_cast<uint16_t>(datagram.senderPort());
    const int copies = effect.duplicate ? 2 : 1;
    entry.insert(
        QStringLiteral("ack"), effect.delay_ms > 0 ? QStringLiteral("delayed") : QStringLiteral("sent"));
    entry.insert(QStringLiteral("ack_from"), source.toString());
    entry.insert(QStringLiteral("ack_copies"), copies);
    if (effect.delay_ms > 0)
        entry.insert(QStringLiteral("delay_ms"), effect.delay_ms);
    // Written before sending, so the entry stands ahead of the acknowledge's effects. "sent"
    // therefore means the attempt, and a send that fails adds an entry of kind "error".
    log.write(entry);

    // What is needed is captured by value, because datagram, effect and reply are references that
    // will be gone when a delayed send runs.
    auto send = [this, camera, source, to, port, bytes, copies] {
        for (int i = 0; i < copies; ++i) {
            QString error;
            if (!network.send(source, to, port, bytes, &error))
                log.write({ { QStringLiteral("kind"), QStringLiteral("error") },
                    { QStringLiteral("camera"),
                        camera ? QJsonValue(camera->address().toString()) : QJsonValue() },
                    { QStringLiteral("error"), error } });
        }
    };
    // With a delay the timer is bound to this object, so it does not fire once the emulator is
    // destroyed. Without one the acknowledge leaves before this method returns.
    if (effect.delay_ms > 0)
        QTimer::singleShot(effect.delay_ms, this, send);
    else
        send();
}

// Moves the camera with the given MAC to a new address. Each outcome for a camera that is found
// and not silenced goes through answer(), so the fault rules apply here as well.
void Emulator::force_ip(const Command& command, const QNetworkDatagram& datagram)
{
    const auto request = forceip_request(command);
    // A malformed request and an unknown MAC both leave camera null; the text logged below tells
    // them apart.
    EmulatedCamera* camera = request ? camera_by_mac(request->mac) : nullptr;
    QJsonObject entry = command_entry(camera, command, datagram);
    if (!camera) {
        entry.insert(QStringLiteral("ack"),
            request ? QStringLiteral("no camera with this MAC") : QStringLiteral("malformed"));
        log.write(entry);
        return;
    }
    if (camera->silenced()) {
        entry.insert(QStringLiteral("ack"), QStringLiteral("silenced"));
        log.write(entry);
        return;
    }
    const FaultEffect effect = camera->faults().apply(command_name(command.code), std::nullopt);
    // Kept from before move_to(), since the old socket and the log entry still need it afterwards.
    const QHostAddress old_address = camera->address();
    const QHostAddress new_address(request->ip);
    EmulatedCamera::Reply reply { Z::GEV_STATUS_SUCCESS, {} };
    // A status from a fault rule comes first and skips the address checks and the move.
    if (effect.status) {
        reply.status = *effect.status;
    } else if (!network.in_subnet(new_address) || !CameraNetwork::is_local(new_address)
        || (camera_at(new_address) && camera_at(new_address) != camera)) {
        // Reached if the address is outside the subnet, is not local to this host, or belongs to
        // another camera. The camera's own current address is allowed: it gives success and moves
        // nothing.
        reply.status = Z::GEV_STATUS_INVALID_PARAMETER;
        entry.insert(
            QStringLiteral("refused"), QStringLiteral("address not available in the cameras' namespace"));
    } else if (!new_address.isEqual(old_address)) {
        QString error;
        // The new address is opened before the old one is closed. If that fails, the camera stays
        // reachable where it was and the sender gets an error status.
        if (!network.open_address(new_address, &error)) {
            reply.status = Z::GEV_STATUS_ERROR;
            entry.insert(QStringLiteral("refused"), error);
        } else {
            network.close_address(old_address);
            camera->move_to(request->ip, request->mask, request->gateway);
            // This entry comes before the one for the command, which answer() writes at the end.
            log.write({ { QStringLiteral("kind"), QStringLiteral("moved") },
                { QStringLiteral("camera"), new_address.toString() },
                { QStringLiteral("old"), old_address.toString() } });
        }
    }
    // The address is asked for again here, after a possible move, so the acknowledge uses whatever
    // address the camera has by now.
    answer(camera, command, datagram, camera->address(), reply, effect, entry);
}

// Sends one event over the camera's message channel and logs it. Events that cannot be sent are
// logged too, with "sent" false and a reason.
void Emulator::send_event(EmulatedCamera* camera, uint32_t address, uint32_t value)
{
    QJsonObject entry { { QStringLiteral("kind"), QStringLiteral("event") },
        { QStringLiteral("camera"), camera->address().toString() },
        { QStringLiteral("register"), hex_text(address) }, { QStringLiteral("value"), hex_text(value) } };
    // Reads answer the register's own value from here on, whether or not the event gets out.
    camera->faults().event_raised(address);
    const auto channel = camera->message_channel();
    // Returns before an event id is taken, so events that are held back leave no gap in the
    // numbering that the receiver sees.
    if (!channel || camera->silenced()) {
        entry.insert(QStringLiteral("sent"), false);
        entry.insert(QStringLiteral("reason"),
            channel ? QStringLiteral("silenced") : QStringLiteral("no message channel"));
        log.write(entry);
        return;
    }
    // Counted per camera and raised before use. As the id has 16 bits, it goes from 65535 to 0.
    const uint16_t id = ++event_ids[camera];
    // Milliseconds since the epoch turned into nanoseconds, so the last six decimal digits are
    // zero.
    const auto timestamp = static_cast<uint64_t>(QDateTime::currentMSecsSinceEpoch()) * 1000000ull;
    QString error;
    // event_source is null except while op_set_register() runs with a "from" address, so an event
    // normally comes from the camera itself.
    const QHostAddress source = event_source.isNull() ? camera->address() : event_source;
    entry.insert(QStringLiteral("from"), source.toString());
    const bool sent = network.send(
        source, channel->first, channel->second, encode_event(id, address, value, timestamp), &error);
    entry.insert(QStringLiteral("sent"), sent);
    entry.insert(QStringLiteral("to"),
        QString(channel->first.toString() + QLatin1Char(':') + QString::number(channel->second)));
    entry.insert(QStringLiteral("id"), id);
    if (!sent)
        entry.insert(QStringLiteral("reason"), error);
    log.write(entry);
}

// ---- control channel -------------------------------------------------------------------------

QJsonObject Emulator::control(const QJsonObject& request)
{
    const QString name = request.value(QLatin1StringView("op")).toString();
    // The reply if no row matches; a match replaces it.
    QJsonObject reply = failure(QStringLiteral("unknown op '%1'").arg(name));
    for (const OperationRow& row : operations)
        if (name == QLatin1StringView(row.name))
            reply = (this->*row.operation)(request);
    // Set after the operation, so "op" and "id" in the reply are the request's own. A client can
    // match replies by "id", which may be of any JSON type and is left out if it was not given.
    reply.insert(QStringLiteral("op"), name);
    if (request.contains(QLatin1StringView("id")))
        reply.insert(QStringLiteral("id"), request.value(QLatin1StringView("id")));
    return reply;
}

// "camera" is either an index into the configured cameras, from 0, or an address as text. On
// failure the result is null and error is set, which the callers pass on.
EmulatedCamera* Emulator::named_camera(const QJsonObject& request, QString* error) const
{
    const QJsonValue camera = request.value(QLatin1StringView("camera"));
    if (camera.isDouble()) {
        // toInt(-1) gives -1 for a number that is not whole, so 1.5 is refused by the range check
        // and not rounded to a camera.
        const int index = camera.toInt(-1);
        if (index >= 0 && index < cameras.size())
            return cameras.at(index);
    } else if (EmulatedCamera* found = camera_at(QHostAddress(camera.toString()))) {
        return found;
    }
    *error = QStringLiteral("no camera %1")
                 .arg(camera.isDouble() ? QString::number(camera.toInt()) : camera.toString());
    return nullptr;
}

// Touches no camera, so it tells a client that the control channel answers and nothing more.
QJsonObject Emulator::op_ping(const QJsonObject&)
{
    return success();
}

QJsonObject Emulator::op_fault(const QJsonObject& request)
{
    QString error;
    // The rule is read before a camera is looked up, so a bad rule is refused with no camera
    // changed.
    const auto rule = FaultRule::from_json(request, &error);
    if (!rule)
        return failure(error);
    // Without "camera" the rule goes to every camera. A "camera" that matches none is an error and
    // does not fall back to all.
    if (!request.contains(QLatin1StringView("camera"))) {
        for (EmulatedCamera* camera : std::as_const(cameras))
            camera->faults().add(*rule);
        return success();
    }
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    camera->faults().add(*rule);
    return success();
}

QJsonObject Emulator::op_clear_faults(const QJsonObject& request)
{
    // Follows op_fault(): no "camera" clears the rules of all cameras, a wrong one clears nothing.
    if (!request.contains(QLatin1StringView("camera"))) {
        for (EmulatedCamera* camera : std::as_const(cameras))
            camera->faults().clear();
        return success();
    }
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    camera->faults().clear();
    return success();
}

QJsonObject Emulator::op_set_register(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    const auto address = json_u32(request.value(QLatin1StringView("address")));
    const auto value = json_u32(request.value(QLatin1StringView("value")));
    // Tests whether the numbers could be read, not whether they are zero, so 0 is a valid value to
    // set.
    if (!address || !value)
        return failure(QStringLiteral("set_register needs \"address\" and \"value\""));
    // "from": send the event from another address of the namespace (a foreign sender).
    event_source = QHostAddress(request.value(QLatin1StringView("from")).toString());
    // The event is raised inside this call and send_event() reads event_source there. It must
    // therefore be set before the call and reset straight after it, ahead of the error return, or
    // later events would keep the foreign sender.
    const bool changed = camera->change_register(*address, *value);
    event_source = QHostAddress();
    if (!changed)
        return failure(QStringLiteral("no register %1").arg(hex_text(*address)));
    return success();
}

QJsonObject Emulator::op_get_register(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    const auto address = json_u32(request.value(QLatin1StringView("address")));
    // An unreadable address and an unknown register both end as no value and share one error text.
    const auto value = address ? camera->register_value(*address) : std::nullopt;
    if (!value)
        return failure(QStringLiteral("no such register"));
    // Widened to 64 bits, so a register with its top bit set is reported as a positive number.
    return success({ { QStringLiteral("value"), static_cast<qint64>(*value) } });
}

QJsonObject Emulator::op_silence(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    // "on" defaults to true: a request without it silences the camera, and false makes it answer
    // again.
    camera->set_silenced(request.value(QLatin1StringView("on")).toBool(true));
    return success();
}

// The reply's form depends on the request: with "camera" the state's members stand directly in the
// reply, without it they are in a "cameras" array in the configured order.
QJsonObject Emulator::op_state(const QJsonObject& request)
{
    if (request.contains(QLatin1StringView("camera"))) {
        QString error;
        EmulatedCamera* camera = named_camera(request, &error);
        if (!camera)
            return failure(error);
        return success(camera_state(camera));
    }
    QJsonArray states;
    for (EmulatedCamera* camera : std::as_const(cameras))
        states.append(camera_state(camera));
    return success({ { QStringLiteral("cameras"), states } });
}

// Starts from the camera's own state and adds what its components report. A missing component
// leaves its keys out, so a client must not expect "long_record" from an older camera.
QJsonObject Emulator::camera_state(EmulatedCamera* camera) const
{
    QJsonObject state = camera->state();
    if (const RecordingMemory* memory = RecordingMemory::of(camera))
        state.insert(QStringLiteral("partitions"), memory->to_json());
    if (const Recorder* recorder = Recorder::of(camera)) {
        state.insert(QStringLiteral("recording"), recorder->to_json());
        // frames one recording holds now, counted by the camera (an oracle apart from the program)
        state.insert(QStringLiteral("capacity"), static_cast<qint64>(recorder->capacity()));
    }
    if (const LongRecord* long_record = LongRecord::of(camera))
        state.insert(QStringLiteral("long_record"), long_record->to_json());
    if (const CameraReboot* reboot = CameraReboot::of(camera)) {
        state.insert(QStringLiteral("rebooting"), reboot->in_progress());
        state.insert(QStringLiteral("powered_off"), reboot->powered_off());
    }
    return state;
}

// Puts a finished recording into the camera's memory without going through the recorder.
QJsonObject Emulator::op_record(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    // Looked up before camera is tested, so the one check below covers an unknown camera too. This
    // needs an of() that accepts null, and the operations that nest the two calls rely on the
    // same.
    RecordingMemory* memory = RecordingMemory::of(camera);
    if (!memory)
        return failure(error);
    const auto frames = json_u32(request.value(QLatin1StringView("frames")));
    // A missing "trigger" counts as 0, while one that is there but is no number is refused below.
    const auto trigger = json_u32(request.value(QLatin1StringView("trigger")).isUndefined()
            ? QJsonValue(0)
            : request.value(QLatin1StringView("trigger")));
    if (!frames || *frames == 0 || !trigger)
        return failure(QStringLiteral("record needs \"frames\" above 0 and a \"trigger\" number"));
    // The order of the fields is frames, trigger, saved and time. "saved" is false unless given,
    // and the time is now in UTC.
    memory->add(Partition { *frames, *trigger, request.value(QLatin1StringView("saved")).toBool(false),
        QDateTime::currentDateTimeUtc() });
    return success({ { QStringLiteral("partitions"), memory->to_json() } });
}

QJsonObject Emulator::op_trigger(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    Recorder* recorder = Recorder::of(camera);
    if (!recorder)
        return failure(error);
    // False means the trigger came at a moment when the recorder was not waiting for one; the
    // client gets that as an error.
    if (!recorder->trigger())
        return failure(QStringLiteral("the camera is not armed"));
    return success();
}

QJsonObject Emulator::op_play(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    CameraPlayback* playback = CameraPlayback::of(camera);
    if (!playback)
        return failure(error);
    // Refused when there is nothing to play, so a client has to record first or use op_record().
    if (!playback->play())
        return failure(QStringLiteral("the camera holds no recording"));
    return success();
}

QJsonObject Emulator::op_io_input(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    QJsonObject reply;
    // The result is the reason for a refusal, so a value here means failure. On success it is
    // empty, and reply holds what the call filled in.
    if (const auto refused = external_io::input(camera, request, reply))
        return failure(*refused);
    return success(reply);
}

QJsonObject Emulator::op_io_edge(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    QJsonObject reply;
    // As in op_io_input(), a value is a refusal. The log is passed along so that the edge can be
    // written there.
    if (const auto refused = external_io::edge(camera, request, log, reply))
        return failure(*refused);
    return success(reply);
}

QJsonObject Emulator::op_serve_record(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    RecordingMemory* memory = RecordingMemory::of(camera);
    if (!memory)
        return failure(error);
    const QString hex = request.value(QLatin1StringView("bytes")).toString();
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    // fromHex() skips characters that are not hexadecimal, so the bytes are turned back into text
    // and compared. "abc" becomes "0abc" and is refused for its odd length; capitals pass, because
    // the given text is lowered first.
    if (bytes.toHex() != hex.toLatin1().toLower())
        return failure(QStringLiteral("serve_record needs \"bytes\" in hexadecimal"));
    // Hands over bytes for the next record to be served, with no check of what they contain.
    memory->serve_next_record(bytes);
    return success();
}

QJsonObject Emulator::op_record_words(const QJsonObject& request)
{
    QString error;
    RecordingMemory* memory = RecordingMemory::of(named_camera(request, &error));
    if (!memory)
        return failure(error);
    // one frame, or the frames first..last
    std::optional<uint32_t> first = json_u32(request.value(QLatin1StringView("frame")));
    // A single frame is treated as a range of one. "first" and "last" are read if no usable
    // "frame" was given.
    std::optional<uint32_t> last = first;
    if (!first && request.contains(QLatin1StringView("first"))) {
        first = json_u32(request.value(QLatin1StringView("first")));
        last = json_u32(request.value(QLatin1StringView("last")));
    }
    const QJsonObject given = request.value(QLatin1StringView("words")).toObject();
    // Both ends are included, so equal ends are valid and a reversed range is refused.
    if (!first || !last || *last < *first || given.isEmpty())
        return failure(QStringLiteral(
            "record_words needs a \"frame\" (or \"first\" and \"last\") and \"words\" {index: value}"));
    // All words are checked and collected before the first frame is touched, so a bad index
    // changes nothing.
    QMap<int, uint32_t> words;
    for (auto it = given.begin(); it != given.end(); ++it) {
        bool numeric = false;
        const int index = it.key().toInt(&numeric);
        const auto value = json_u32(it.value());
        if (!numeric || index < 0 || index > 15 || !value)
            return failure(QStringLiteral("record_words: word \"%1\" is not an index 0-15 with a 32-bit value")
                               .arg(it.key()));
        words.insert(index, *value);
    }
    // the last frame first: a range past the recording changes nothing
    for (uint64_t frame = *last + uint64_t(1); frame-- > *first;)
        if (!memory->set_record_words(static_cast<uint32_t>(frame), words))
            return failure(QStringLiteral("record_words: the camera holds no recording with frame %1").arg(frame));
    return success();
}

QJsonObject Emulator::op_record_fields(const QJsonObject& request)
{
    QString error;
    CaptureRecordFieldsHolder* holder = CaptureRecordFieldsHolder::of(named_camera(request, &error));
    if (!holder)
        return failure(error);
    // Gets the request whole, with "op" and "camera" in it, so merge() has to put up with those
    // members.
    if (!holder->fields.merge(request, &error))
        return failure(error);
    return success({ { QStringLiteral("fields"), holder->fields.to_json() } });
}

QJsonObject Emulator::op_lut_slot(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    const auto slot = json_u32(request.value(QLatin1StringView("slot")));
    // A missing slot and one without a block both end as no value, so the single check below
    // covers them.
    const auto block = slot ? camera->display_luts().block(*slot) : std::nullopt;
    if (!block)
        return failure(QStringLiteral("\"slot\" is 1..%1").arg(DISPLAY_LUT_SLOTS));
    // The block goes out as hexadecimal text, because JSON has no type for raw bytes.
    return success({ { QStringLiteral("description"), camera->display_luts().description(*slot) },
        { QStringLiteral("block"), QString::fromLatin1(block->toHex()) } });
}

QJsonObject Emulator::op_listing(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    FileAccess* access = FileAccess::of(camera);
    if (!access)
        return failure(QStringLiteral("camera %1 has no file access").arg(camera->address().toString()));
    const QJsonValue text = request.value(QLatin1StringView("listing"));
    // Checks that it is a text and does not parse it, so a listing that is not well formed can be
    // served as well.
    if (!text.isString())
        return failure(QStringLiteral("\"listing\" is the document's text"));
    // Left empty if the request has no "path", which lets serve_listing() tell a missing path from
    // a given one.
    std::optional<QString> path;
    if (request.contains(QLatin1StringView("path")))
        path = request.value(QLatin1StringView("path")).toString();
    access->serve_listing(path, text.toString().toUtf8());
    return success({});
}

QJsonObject Emulator::op_lens(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    EmulatedLens* lens = EmulatedLens::of(camera);
    if (!lens)
        return failure(QStringLiteral("camera %1 has no lens control").arg(camera->address().toString()));
    // The whole request goes to LensState::merge(), which ignores "op", "camera" and "id". With
    // the default lens a "zoom_pos" of 63 also sets the focal length to 32 mm. A refused field
    // changes nothing and sends no event.
    if (!lens->change(request, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_telemetry(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    CameraDiagnostics* diagnostics = CameraDiagnostics::of(camera);
    if (!diagnostics)
        return failure(QStringLiteral("camera %1 has no telemetry").arg(camera->address().toString()));
    if (!diagnostics->change(request, &error))
        return failure(error);
    // The document is fetched after the change, so the client sees the result it would read from
    // the camera.
    return success({ { QStringLiteral("document"), QString::fromUtf8(diagnostics->telemetry_document()) } });
}

QJsonObject Emulator::op_video_trigger(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    EmulatedVideoTrigger* trigger = EmulatedVideoTrigger::of(camera);
    if (!trigger)
        return failure(QStringLiteral("camera %1 has no video trigger").arg(camera->address().toString()));
    // "vt_change" reports a change in the picture and returns what the trigger did about it.
    // "vt_settings", the other name for this method, goes on to replace settings from "document".
    if (request.value(QLatin1StringView("op")).toString() == QLatin1StringView("vt_change"))
        return success({ { QStringLiteral("action"), trigger->picture_change() } });
    const QJsonValue document = request.value(QLatin1StringView("document"));
    if (!document.isObject())
        return failure(QStringLiteral("\"document\" must be an object"));
    if (!trigger->change(document.toObject(), &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_histogram(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    CameraHistogram* histogram = CameraHistogram::of(camera);
    if (!histogram)
        return failure(QStringLiteral("camera %1 has no histogram engine").arg(camera->address().toString()));
    // "histogram_state" just reads and returns here; for "histogram" the request is taken as
    // configuration.
    if (request.value(QLatin1StringView("op")).toString() == QLatin1StringView("histogram_state"))
        return success(histogram->state());
    if (!histogram->configure(request, &error))
        return failure(error);
    return success();
}

// Writes a text into the command log. As the log is in order, a client can use it to divide the
// entries before a step from those after it.
QJsonObject Emulator::op_marker(const QJsonObject& request)
{
    log.write({ { QStringLiteral("kind"), QStringLiteral("marker") },
        { QStringLiteral("text"), request.value(QLatin1StringView("text")).toString() } });
    return success();
}

// Passes stream operations on to the stream engine of one camera or of all. The engine gets the
// operation's name and the whole request.
QJsonObject Emulator::op_stream(const QJsonObject& request)
{
    const QString op = request.value(QLatin1StringView("op")).toString();
    QList<EmulatedCamera*> chosen = cameras;
    QString error;
    if (request.contains(QLatin1StringView("camera"))) {
        EmulatedCamera* camera = named_camera(request, &error);
        if (!camera)
            return failure(error);
        chosen = { camera };
    }
    QJsonArray states;
    for (EmulatedCamera* camera : std::as_const(chosen)) {
        // An empty object is the engine's sign of failure, with the reason in error. The loop ends
        // there, and cameras earlier in the list have already handled the request.
        const QJsonObject reply = streams.value(camera)->control(op, request, &error);
        if (reply.isEmpty())
            return failure(error);
        // One chosen camera gives its reply directly, also when no "camera" was named and just one
        // is configured. success() is not applied on this path, so the engine has to set "ok"
        // itself.
        if (chosen.size() == 1)
            return reply;
        states.append(reply);
    }
    return success({ { QStringLiteral("cameras"), states } });
}

QJsonObject Emulator::op_power_on(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    CameraMaintenance* maintenance = CameraMaintenance::of(camera);
    // One error text serves both cases: no maintenance component, and a camera that is not powered
    // down.
    if (!maintenance || !maintenance->power_on())
        return failure(QStringLiteral("camera %1 is not powered down").arg(camera->address().toString()));
    return success();
}

// Sets who holds control of the camera without a command from that holder. "holder" is an address
// with an optional port, and without a holder control is taken away.
QJsonObject Emulator::op_control(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    const QString holder = request.value(QLatin1StringView("holder")).toString();
    if (holder.isEmpty()) {
        camera->take_control();
        return success();
    }
    // Splitting at each colon suits IPv4 with a port; an IPv6 address would be cut apart.
    const QStringList parts = holder.split(QLatin1Char(':'));
    const QHostAddress address(parts.first());
    if (address.isNull())
        return failure(QStringLiteral("holder '%1' is no address").arg(holder));
    // value(1) gives an empty text if there is no port, which toUInt() turns into 0.
    camera->give_control(Requester { address, static_cast<uint16_t>(parts.value(1).toUInt()) });
    return success();
}

QJsonObject Emulator::op_rename(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    // Changes the name directly, without a command on the network.
    camera->rename(request.value(QLatin1StringView("name")).toString());
    return success();
}

QJsonObject Emulator::op_media(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    const QJsonValue media = request.value(QLatin1StringView("media"));
    if (!media.isObject())
        return failure(QStringLiteral("media needs a \"media\" object"));
    // Takes the place of the present media and is not merged into it. The reply lists the devices
    // as the camera holds them afterwards.
    camera->replace_media(media.toObject());
    return success({ { QStringLiteral("media"), camera->media_devices() } });
}

QJsonObject Emulator::op_snapshot_fault(const QJsonObject& request)
{
    QString error;
    // The inner call sets error for an unknown camera, and the null it returns is passed on
    // through of().
    CameraSnapshot* snapshot = CameraSnapshot::of(named_camera(request, &error));
    if (!snapshot)
        return failure(error);
    if (!snapshot->set_fault(request, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_camera_save_fault(const QJsonObject& request)
{
    QString error;
    CameraSave* save = CameraSave::of(named_camera(request, &error));
    if (!save)
        return failure(error);
    // Checking the request is left to set_fault(), which refuses with a text in error.
    if (!save->set_fault(request, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_long_record(const QJsonObject& request)
{
    QString error;
    EmulatedCamera* camera = named_camera(request, &error);
    if (!camera)
        return failure(error);
    LongRecord* long_record = LongRecord::of(camera);
    if (!long_record)
        return failure(QStringLiteral("the older camera has no long record to the medium"));
    // Three operations share this method. The last branch has no test of its own, so a further
    // name added to the table for it would be treated as "recovery_status".
    const QString op = request.value(QStringLiteral("op")).toString();
    const bool ok = op == QLatin1StringView("lr_status") ? long_record->set_next_document(request, &error)
        : op == QLatin1StringView("lr_underflow")        ? long_record->set_underflow(request, &error)
                                                         : long_record->set_recovery_status(request, &error);
    if (!ok)
        return failure(error);
    // The reply shows the state after the change, in the same form as "long_record" in op_state().
    return success({ { QStringLiteral("long_record"), long_record->to_json() } });
}

QJsonObject Emulator::op_load_fault(const QJsonObject& request)
{
    QString error;
    CaptureLoad* load = CaptureLoad::of(named_camera(request, &error));
    if (!load)
        return failure(error);
    // A copy without "op" and "camera", so set_fault() does not meet these two among the switches.
    // The caller's request stays unchanged, and control() still reads "id" from it.
    QJsonObject switches = request;
    switches.remove(QStringLiteral("op"));
    switches.remove(QStringLiteral("camera"));
    if (!load->set_fault(switches, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_fa_fault(const QJsonObject& request)
{
    QString error;
    FileAccess* access = FileAccess::of(named_camera(request, &error));
    if (!access)
        return failure(error);
    // Adds to the faults already set, whereas op_load_fault() goes through set_fault().
    if (!access->add_fault(request, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_format_fault(const QJsonObject& request)
{
    QString error;
    MediaActions* actions = MediaActions::of(named_camera(request, &error));
    // An empty error means that the camera was found but has no media actions; otherwise the text
    // from named_camera() is passed on.
    if (!actions)
        return failure(error.isEmpty() ? QStringLiteral("the camera has no media actions") : error);
    if (!actions->add_fault(request, &error))
        return failure(error);
    return success();
}

QJsonObject Emulator::op_quit(const QJsonObject&)
{
    // The signal waits for the next turn of the event loop, so the reply is returned to the caller
    // before the program is asked to end.
    QTimer::singleShot(0, this, &Emulator::quit_requested);
    return success();
}

} // namespace emu

#include "moc_Emulator.cpp"
