/*
 * Streams an emulated camera's frames, over UDP for the older generation and over TCP for the
 * newer, steered by the writes to the camera's registers. A new stream mode is turned into a frame
 * source, a producer makes its frames on worker threads, and pump() takes them one by one on the
 * engine's thread and hands them to the transport. Register writes, finished frames and a
 * transport with room merely ask for a pump; pump() itself decides whether a pause, a stall, the
 * pacing or a missing destination holds the frame back. A frame taken but not yet sent stays in
 * `held` together with its faults, so that waiting does not lose it. start() must succeed before
 * anything can be sent, as it reads the settings and opens the transport.
 */
#include "StreamEngine.h"

#include "CameraPlayback.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FrameDigest.h"
#include "FrameRecordRegisters.h"
#include "CaptureRecord.h"
#include "RecordingMemory.h"
#include "SessionSource.h"
#include "pm_metadata.h"
#include "JsonNumbers.h"
#include "LiveFrameSource.h"
#include "TransferSources.h"
#include "StreamRegisters.h"
#include "StreamWire.h"
#include "TcpStreamServer.h"
#include "UdpStreamer.h"

#include <QJsonArray>

#include <algorithm>
#include <cstring>

namespace emu {

namespace {

    QString digest_of(const QByteArray& bytes)
    {
        return frame_digest(bytes);
    }

    // Fields that do not apply are left out, so a reader of the log has to take a missing "step"
    // as false.
    void add_recording_fields(QJsonObject& entry, const StreamFrame& frame)
    {
        if (!frame.format.isEmpty())
            entry.insert(QStringLiteral("format"), frame.format);
        if (!frame.sample_digest.isEmpty())
            entry.insert(QStringLiteral("sample_digest"), frame.sample_digest);
        if (frame.step)
            entry.insert(QStringLiteral("step"), true);
    }

} // namespace

StreamEngine::StreamEngine(EmulatedCamera* camera, CommandLog& log, const QPair<QHostAddress, int>& subnet,
    const QJsonObject& settings, QObject* parent)
    : QObject(parent)
    , camera(camera)
    , log(log)
    , subnet(subnet)
    , settings_json(settings)
    , udp(camera->identity().generation() == Generation::Older)
{
    // One single-shot timer stands for the next pump, however many events ask for it; schedule()
    // moves it forward. It is precise because Qt's default timers may be off by some percent of
    // the interval, which would show in the pacing.
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &StreamEngine::pump);
    // Queued: the camera acknowledges the whole command first, then its stream reacts.
    connect(camera, &EmulatedCamera::register_written, this, &StreamEngine::register_written,
        Qt::QueuedConnection);
    // Direct, so that the chosen frame's record already lies in the camera's memory when the write
    // is acknowledged and the program reads it.
    connect(camera, &EmulatedCamera::register_written, this, &StreamEngine::frame_register_written,
        Qt::DirectConnection);
    // Direct, so before the acknowledge: a step still owed goes out ahead of what follows it.
    connect(camera, &EmulatedCamera::register_written, this, &StreamEngine::settle_single_frame,
        Qt::DirectConnection);
    // the worker's word that a frame is ready becomes a pump on this thread
    source = std::make_unique<FrameProducer>(
        QStringLiteral("stream %1").arg(camera->address().toString().section(QLatin1Char('.'), -1)),
        [this] { QMetaObject::invokeMethod(this, [this] { schedule(0); }, Qt::QueuedConnection); },
        FrameProducer::default_workers());
    // stall_until_ms and next_frame_ms are points on this clock, which is why setting
    // next_frame_ms to 0 means "at once".
    clock.start();
}

StreamEngine::~StreamEngine()
{
    // the worker ends first: a copy's source reads the settings' media, and nothing the worker posts
    // outlives the engine
    source.reset();
}

bool StreamEngine::start(QString* error)
{
    // `error` must not be null: on failure its text is read back and prefixed with the camera's
    // address.
    const auto parsed = StreamSettings::from_json(settings_json, error);
    if (!parsed) {
        *error = QStringLiteral("camera %1: %2").arg(camera->address().toString(), *error);
        return false;
    }
    settings = *parsed;
    // The configured rules join the same list that the "stream_fault" op adds to later, so
    // "clear_stream_faults" reaches them too.
    for (const StreamFaultRule& rule : std::as_const(settings.faults))
        faults.add(rule);
    // Binding already here lets an unusable address fail the start, although frames and test
    // packets bind again before they are sent.
    if (udp) {
        udp_streamer = new UdpStreamer(this);
        connect(udp_streamer, &UdpStreamer::block_sent, this, &StreamEngine::udp_block_sent);
        return udp_streamer->bind(camera->address(), error);
    }
    tcp_server = new TcpStreamServer(this);
    // A new connection starts with the frame still in `held`, if there is one, such as the frame
    // kept back by a close fault.
    connect(tcp_server, &TcpStreamServer::client_connected, this, [this](const QString& peer) {
        write_log(QStringLiteral("connected"), { { QStringLiteral("peer"), peer } });
        schedule(0);
    });
    connect(tcp_server, &TcpStreamServer::client_disconnected, this, [this](const QString& peer) {
        write_log(QStringLiteral("disconnected"), { { QStringLiteral("peer"), peer } });
    });
    connect(tcp_server, &TcpStreamServer::writable, this, [this] { schedule(0); });
    return tcp_server->listen(camera->address(), stream_wire::TCP_STREAM_PORT, error);
}

// ---- registers ---------------------------------------------------------------------------------

uint32_t StreamEngine::register_value(uint32_t address, uint32_t fallback) const
{
    // The fallback covers a register the camera does not have; one that holds 0 returns 0.
    return camera->register_value(address).value_or(fallback);
}

void StreamEngine::register_written(uint32_t address, uint32_t value)
{
    // This runs after the acknowledge, from the event queue. `value` is the word that was written,
    // but every other register is read as it stands by now, which may be after further writes.
    switch (address) {
    case REG_STREAM_CONTROL:
        stream_control_written(value);
        break;
    case CameraPlayback::REG_CONTROL:
        // the camera's playback stopped by the program: so is its stream
        if ((value & 1) == 0 && is_playback())
            stream_control_written(STREAM_MODE_STOP);
        break;
    case REG_PACKET_SIZE:
        // Only the test packet needs action here; the packet size itself is read from the register
        // whenever a frame is sent.
        if (value & PACKET_SIZE_FIRE_TEST)
            fire_test_packet(value);
        break;
    case REG_STREAM_PORT:
        if (value == 0) {
            stream_channel_closed();
            break;
        }
        // Forgetting the last error makes pump() log a destination problem again if the new port
        // does not cure it.
        last_error.clear();
        schedule(0);
        break;
    case REG_STREAM_DESTINATION:
        last_error.clear();
        schedule(0);
        break;
    case REG_STREAM_FRAME_DELAY:
        // The next frame can be brought forward but not put off: with 900 ms left, a new delay of
        // 50 ms sends it in 50 ms, while a longer delay takes effect after that frame.
        next_frame_ms = std::min(next_frame_ms, clock.elapsed() + frame_interval_ms());
        schedule(0);
        break;
    case REG_START_FRAME:
        // Single-frame stepping: while in mode 4 a new start frame alone sends that frame.
        if (mode == STREAM_MODE_SINGLE_FRAME)
            start_single_frame();
        break;
    default:
        break;
    }
}

void StreamEngine::frame_register_written(uint32_t address, uint32_t value)
{
    if (address != REG_ACTIVE_FRAME_NUM && address != REG_FRAME_PFMD)
        return;
    // The written value is a frame number and picks the record to be served. The active frame's
    // record goes to a block of its own, the other one to the very address that was written. A
    // number outside the recording yields a record of zeros, so the previous frame's record cannot
    // be mistaken for it.
    const RecordedCapture capture = recording();
    const uint32_t block = address == REG_ACTIVE_FRAME_NUM ? REG_FRAME_METADATA : REG_FRAME_PFMD;
    camera->set_memory_content(block,
        capture.contains(value) ? capture.metadata_record(value, false) : QByteArray(capture.record_bytes(), '\0'));
}

void StreamEngine::stream_control_written(uint32_t value)
{
    // Pause and resume are compared as whole words before the mode is masked out. They leave the
    // mode, the source and a held frame alone, so the stream goes on exactly where it paused.
    if (value == STREAM_CONTROL_PAUSE) {
        if (faults.take_ignore_pause()) {
            write_log(QStringLiteral("pause_ignored"));
            return;
        }
        write_log(QStringLiteral("pause"), { { QStringLiteral("was_paused"), paused } });
        paused = true;
        return;
    }
    if (value == STREAM_CONTROL_RESUME) {
        write_log(QStringLiteral("resume"), { { QStringLiteral("was_paused"), paused } });
        paused = false;
        schedule(0);
        return;
    }
    // `mode` still names the old mode here. The position has to be read before the source is
    // stopped or replaced below, or resuming playback would have nothing to continue from.
    if ((mode == STREAM_MODE_PLAYBACK || mode == STREAM_MODE_RESUME_PLAYBACK) && source->active())
        playback_position = source->position();
    mode = value & STREAM_MODE_MASK;
    if (late_step_held()) {
        // a step on its way goes out when its stall ends, ahead of the new mode's frames
        write_log(QStringLiteral("late_step"),
            { { QStringLiteral("frame"), static_cast<qint64>(held_counter) },
                { QStringLiteral("in_ms"), static_cast<qint64>(stall_until_ms - clock.elapsed()) } });
    } else {
        // A frame of the old mode is dropped along with its flags; left set, they would repeat or
        // stop at a frame of the new mode.
        held.reset();
        repeat_held = false;
        stop_after_held = false;
    }
    if (mode == STREAM_MODE_STOP) {
        source->stop();
        step_owed = false; // a step that could not go out ahead of the stop is dropped with it
        write_log(QStringLiteral("stop"));
        // A late step is still sent after a stop: may_send() lets a held step pass without an
        // active source.
        if (held)
            schedule(0);
        return;
    }
    // Starting replaces what the producer was working on. The log's "emulated" tells whether a
    // source is running afterwards, as source_for_mode() returns nullptr for modes it does not
    // know.
    source->start(source_for_mode(mode));
    step_owed = mode == STREAM_MODE_SINGLE_FRAME && source->active();
    write_log(QStringLiteral("start"),
        { { QStringLiteral("mode"), static_cast<int>(mode) },
            { QStringLiteral("emulated"), source->active() }, { QStringLiteral("paused"), paused } });
    // Drops the old mode's pacing so that the first frame is due at once. A running stall is not
    // cleared and still delays it.
    next_frame_ms = 0;
    schedule(0);
}

void StreamEngine::stream_channel_closed()
{
    // The program closes the channel when it lets the camera go (a window closed, the camera taken
    // offline): the camera stops streaming, and its stream control reads stopped. The receiver's
    // pause belongs to the channel and goes with it; a channel opened again starts unpaused.
    write_log(QStringLiteral("channel_closed"), { { QStringLiteral("mode"), static_cast<int>(mode) } });
    // The register is set here because no host wrote it; the stop itself follows below, and only
    // if a mode was running, so that no second stop is logged.
    camera->set_register_quietly(REG_STREAM_CONTROL, STREAM_MODE_STOP);
    paused = false;
    if (mode != STREAM_MODE_STOP)
        stream_control_written(STREAM_MODE_STOP);
}

bool StreamEngine::is_playback() const
{
    return mode == STREAM_MODE_PLAYBACK || mode == STREAM_MODE_RESUME_PLAYBACK;
}

RangeFrameSource::Run StreamEngine::playback_run() const
{
    // Without a playback object, or with one that does not stop at the end, the range loops. A
    // single run ends in pump(), which then tells the playback that it reached the end.
    const CameraPlayback* playback = CameraPlayback::of(camera);
    return playback && playback->stops_at_end() ? RangeFrameSource::Run::Once : RangeFrameSource::Run::Loop;
}

FrameRange StreamEngine::range_registers() const
{
    return FrameRange::from_registers(register_value(REG_FIRST_FRAME, 0), register_value(REG_LAST_FRAME, 0),
        register_value(REG_START_FRAME, 0), register_value(REG_FRAME_STEP, 1));
}

// Describes the recording as the registers and the memory stand at the moment of the call. It is
// built anew each time, so callers that need a capture and its record to agree keep one capture
// and pass it on.
RecordedCapture StreamEngine::recording() const
{
    RawGeometry geometry;
    // The limits keep an unset or absurd region from making an empty or huge frame: 0 becomes 2,
    // and so does 0x80000000 or more, which the cast turns negative.
    geometry.width = std::clamp(static_cast<int>(register_value(0xD300, 320)), 2, 8192);
    geometry.height = std::clamp(static_cast<int>(register_value(0xD304, 240)), 2, 8192);
    geometry.bit_mode = register_value(0xC020, 0);
    geometry.sensor_code = register_value(0xC064, 0);
    // The low byte is the code's fourth character, so "AL5C" counts as a colour sensor.
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    CaptureTiming timing;
    timing.rate_register = register_value(0xE824, timing.rate_register);
    uint32_t frames = settings.capture_frames;
    RecordWords record_words;
    // The current recording of the camera's memory when it holds one.
    if (const RecordingMemory* memory = RecordingMemory::of(camera)) {
        // A current partition overrides the configured frame count and the trigger. Its time is
        // used only when valid; otherwise the default seconds and nanoseconds of CaptureTiming
        // stay.
        if (const auto partition = memory->current()) {
            frames = partition->frames;
            timing.trigger_frame = partition->trigger;
            if (partition->trigger_time.isValid())
                timing.trigger_seconds = capture_time_code(partition->trigger_time, &timing.trigger_ns);
            record_words = partition->record_words;
        }
    }
    // `udp` doubles as the mark of the older generation, since the constructor sets it from just
    // that.
    RecordedCapture capture(camera->identity().ip & 0xFF, frames, udp, geometry, timing);
    capture.set_record_words(record_words);
    return capture;
}

// The record has two origins: with a current partition it is built from the camera's memory and
// only the sensor code is set here; without one it is filled from the identity and the capture's
// timing.
QByteArray StreamEngine::capture_record(const RecordedCapture& capture) const
{
    QByteArray built;
    if (const RecordingMemory* memory = RecordingMemory::of(camera))
        if (const auto partition = memory->current())
            built = build_capture_record(capture_record_source(*camera, *partition));
    pm_metadata_type record {};
    if (built.size() == sizeof(record))
        std::memcpy(&record, built.constData(), sizeof(record));
    // the sensor code as a number, its first character in the high byte (the readers' colour test)
    record.sensor_type = capture.geometry().sensor_code;
    if (!built.isEmpty())
        return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
    const Identity& identity = camera->identity();
    // Texts are cut to the field's size. A shorter one is followed by the zeros the record starts
    // with, while one that fills its field has no terminating zero, so readers must go by the
    // size.
    const auto text = [](char* field, std::size_t size, const QString& value) {
        const QByteArray bytes = value.toLatin1().left(static_cast<qsizetype>(size));
        std::memcpy(field, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    };
    text(record.make, sizeof(record.make), identity.manufacturer);
    text(record.model, sizeof(record.model), identity.model);
    text(record.serial_number, sizeof(record.serial_number), identity.serial_number);
    text(record.software_version, sizeof(record.software_version), identity.device_version);
    text(record.camera_name, sizeof(record.camera_name), identity.user_name);
    record.sensor_type = capture.geometry().sensor_code;
    record.fps = capture.timing().rate_register;
    record.trigger_frame = capture.timing().trigger_frame;
    record.time_stamp = capture.timing().trigger_seconds;
    record.time_stamp_ns = capture.timing().trigger_ns;
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
}

TransferCache::Key StreamEngine::transfer_key(uint32_t stream_mode, const RecordedCapture& capture,
    const QByteArray& record) const
{
    // The key has to hold whatever changes the transfer's bytes, or a cached transfer would be
    // served for different settings. A register that a source starts to depend on must therefore
    // join its list below. The stream mode comes first, which keeps a save and a session apart
    // even if the rest were alike.
    TransferCache::Key key;
    key.values = { stream_mode, capture.frame_count(), capture.timing().trigger_frame, capture.timing().trigger_seconds,
        capture.timing().trigger_ns };
    // the registers the transfer is made from: a session ignores the start frame, step, format and
    // quality (a review between two sessions moves the start frame)
    static const std::vector<uint32_t> save_registers { 0xE924u, 0xE928u, 0xE918u, 0xE92Cu, 0xC294u, 0xC0ACu, 0xD300u,
        0xD304u, 0xC020u, 0xC064u, 0xE824u };
    static const std::vector<uint32_t> session_registers { 0xE924u, 0xE928u, 0xD300u, 0xD304u, 0xC020u, 0xC064u,
        0xE824u, 0xC010u, 0xC01Cu, 0xC07Cu };
    // A missing register counts as 0 and still takes its place, so the positions in the key stay
    // comparable.
    for (const uint32_t address : stream_mode == STREAM_MODE_SESSION ? session_registers : save_registers)
        key.values.push_back(register_value(address, 0));
    key.record = record;
    return key;
}

std::unique_ptr<FrameSource> StreamEngine::source_for_mode(uint32_t stream_mode)
{
    // One frame source per stream mode, made from the registers as they stand now.
    switch (stream_mode) {
    case STREAM_MODE_LIVE: {
        // The address's last byte seeds the scene, so cameras whose addresses end differently get
        // different seeds.
        const uint32_t seed = camera->identity().ip & 0xFF;
        int width = settings.width;
        int height = settings.height;
        if (!settings.fixed_live_size) {
            // Live view shows the region of interest, scaled down.
            width = std::clamp(static_cast<int>(register_value(0xD300, 0)) / settings.roi_divisor, 16, 8192);
            height = std::clamp(static_cast<int>(register_value(0xD304, 0)) / settings.roi_divisor, 16, 8192);
        }
        SyntheticScene scene(width, height, seed, mono_sensor());
        scene.set_look(scene_look);
        return std::make_unique<LiveFrameSource>(scene, settings.quality, settings.frame_bytes);
    }
    case STREAM_MODE_PLAYBACK:
        // A fresh playback begins at the range's start frame and forgets the old position; the
        // next change of mode notes a new one.
        playback_position.reset();
        return std::make_unique<RangeFrameSource>(
            recording(), range_registers(), playback_run(), FORMAT_JPEG, settings.quality);
    case STREAM_MODE_RESUME_PLAYBACK: {
        FrameRange range = range_registers();
        // The range registers may have changed since the position was noted, so it is brought back
        // into the present range. Without a noted position the start frame applies.
        if (playback_position)
            range.start = std::clamp(*playback_position, range.first, range.last);
        return std::make_unique<RangeFrameSource>(recording(), range, playback_run(), FORMAT_JPEG, settings.quality);
    }
    case STREAM_MODE_SAVE: {
        const RecordedCapture capture = recording();
        // the image headers of the saved frames describe them with the recording's capture record
        const QByteArray record = capture_record(capture);
        // A save takes its format and quality from registers, with JPEG and 90 where they are
        // missing, unlike playback, which sends JPEG at the configured quality.
        auto range = std::make_unique<RangeFrameSource>(capture, range_registers(), RangeFrameSource::Run::Once,
            register_value(REG_STREAM_FORMAT, FORMAT_JPEG), static_cast<int>(register_value(0xC0AC, 90)), record);
        if (!settings.transfer_cache)
            return range;
        // The key is made from the same capture and record as the source, so both describe one
        // state of the camera.
        return transfer_cache.wrap(transfer_key(stream_mode, capture, record), std::move(range));
    }
    case STREAM_MODE_SINGLE_FRAME: {
        // The frame 0xE918 itself: stepping moves only the start frame, not the range.
        const uint32_t frame = register_value(REG_START_FRAME, 0);
        // First, last and start are the same number, which makes a range of one frame.
        return std::make_unique<RangeFrameSource>(recording(), FrameRange::from_registers(frame, frame, frame, 1),
            RangeFrameSource::Run::Single, FORMAT_JPEG, settings.quality);
    }
    case STREAM_MODE_METADATA:
        return std::make_unique<MetadataFrameSource>(recording(), range_registers());
    case STREAM_MODE_SESSION: {
        // sessions are the newer generation's
        if (udp)
            return nullptr;
        const RecordedCapture capture = recording();
        // A missing header register gives 0x10000 units of 16 bytes, a header of 1 MiB. The
        // standard table has no 0xC07C, so unless one is configured the 0 means that the length is
        // not capped.
        const SessionLayout layout = SessionLayout::make(capture, register_value(REG_FIRST_FRAME, 0),
            register_value(REG_LAST_FRAME, 0), register_value(0xC01C, 0x10000), register_value(0xC010, 0),
            register_value(0xC07C, 0), settings.session);
        const QByteArray record = capture_record(capture);
        auto session = std::make_unique<SessionFrameSource>(capture, layout, record);
        if (!settings.transfer_cache)
            return session;
        return transfer_cache.wrap(transfer_key(stream_mode, capture, record), std::move(session));
    }
    case STREAM_MODE_COPY: {
        QByteArray path = camera->memory_content(REG_STREAM_FILEPATH).value_or(QByteArray());
        // The path ends at the first zero byte; what lies behind it in the buffer may be the rest
        // of a longer path written earlier.
        const qsizetype end = path.indexOf('\0');
        if (end >= 0)
            path.truncate(end);
        const QString file = QString::fromUtf8(path);
        const MediaTree* tree = MediaTree::of(camera);
        QString reason = QStringLiteral("no media tree");
        const QList<CopyUnit> units = tree
            ? tree->copy_units(file, udp ? CopyFrameSource::OLDER_BLOB_BYTES : CopyFrameSource::NEWER_BLOB_BYTES,
                  register_value(REG_COPY_POSITION, 0), &reason)
            : QList<CopyUnit> {};
        // The reason is logged, and the copy still gets a source, one without units, instead of
        // nullptr.
        if (units.isEmpty())
            write_log(QStringLiteral("error"), { { QStringLiteral("error"), reason }, { QStringLiteral("path"), file } });
        return std::make_unique<CopyFrameSource>(units);
    }
    default:
        return nullptr;
    }
}

void StreamEngine::start_single_frame()
{
    // An earlier step still owed has normally gone out by now: settle_single_frame() runs during
    // the write itself, this function only afterwards from the event queue. Two quick steps thus
    // send two frames.
    held.reset();
    source->start(source_for_mode(STREAM_MODE_SINGLE_FRAME));
    step_owed = source->active();
    write_log(QStringLiteral("step"), { { QStringLiteral("start_frame"),
                                          static_cast<qint64>(register_value(REG_START_FRAME, 0)) } });
    next_frame_ms = 0;
    schedule(0);
}

void StreamEngine::fire_test_packet(uint32_t value)
{
    // The low 16 bits are the size of the whole IP packet. The headers are taken off before
    // sending, so with 28 bytes of IP and UDP headers a size of 1500 leaves a datagram of 1472.
    const int packet_size = static_cast<int>(value & 0xFFFF);
    const bool dont_fragment = value & PACKET_SIZE_DONT_FRAGMENT;
    QJsonObject entry { { QStringLiteral("size"), packet_size },
        { QStringLiteral("dont_fragment"), dont_fragment } };
    QString error;
    bool sent = false;
    // The checks run in this order and the first that fails supplies the logged text. A size above
    // the configured path MTU is deliberately not sent, so a host probing for the largest size
    // gets no packet, as on a real path with that limit.
    if (!udp) {
        error = QStringLiteral("no test packets over TCP");
    } else if (packet_size <= stream_wire::IP_UDP_HEADERS + stream_wire::HEADER_SIZE) {
        error = QStringLiteral("packet size too small");
    } else if (settings.path_mtu && packet_size > *settings.path_mtu) {
        error = QStringLiteral("larger than the path MTU %1").arg(*settings.path_mtu);
    } else if (const auto destination = udp_destination(&error)) {
        udp_streamer->bind(camera->address(), &error);
        sent = udp_streamer->send_test_packet(destination->first, destination->second,
            packet_size - stream_wire::IP_UDP_HEADERS, dont_fragment, &error);
    }
    entry.insert(QStringLiteral("sent"), sent);
    if (!sent)
        entry.insert(QStringLiteral("error"), error);
    write_log(QStringLiteral("test_packet"), entry);
}

// Gives the receiver's address and port, or nothing and a text in `error`. A port above 0xFFFF is
// refused, not cut to 16 bits. The broadcast test sets all host bits and looks whether the address
// changes: in a /24 network the mask is 0xFF, so an address ending in 255 stays the same and is
// refused. The prefix length must be at least 1, since a shift by 32 bits is undefined.
std::optional<QPair<QHostAddress, uint16_t>> StreamEngine::udp_destination(QString* error) const
{
    const QHostAddress address(register_value(REG_STREAM_DESTINATION, 0));
    const uint32_t port = register_value(REG_STREAM_PORT, 0);
    if (address.toIPv4Address() == 0 || port == 0 || port > 0xFFFF) {
        *error = QStringLiteral("no stream destination (0x0D18/0x0D00)");
        return std::nullopt;
    }
    // Never outside the test network, and never to a broadcast address.
    if (!address.isInSubnet(subnet) || address.toIPv4Address() == 0xFFFFFFFF
        || (address.toIPv4Address() | ~(0xFFFFFFFFu << (32 - subnet.second))) == address.toIPv4Address()) {
        *error
            = QStringLiteral("stream destination %1 is outside the camera network").arg(address.toString());
        return std::nullopt;
    }
    return QPair<QHostAddress, uint16_t>(address, static_cast<uint16_t>(port));
}

// ---- sending -----------------------------------------------------------------------------------

int StreamEngine::frame_interval_ms() const
{
    // A configured interval wins over the registers. Playback then uses its own period if that is
    // not 0, and everything else the frame delay, or 50 ms if the register is missing. The cap of
    // 60000 keeps a large register value from becoming a negative int.
    if (settings.frame_interval_ms)
        return *settings.frame_interval_ms;
    if (mode == STREAM_MODE_PLAYBACK || mode == STREAM_MODE_RESUME_PLAYBACK) {
        const uint32_t period_ms = register_value(REG_PLAYBACK_PERIOD, 0);
        if (period_ms > 0)
            return static_cast<int>(std::min<uint32_t>(period_ms, 60000));
    }
    return static_cast<int>(std::min<uint32_t>(register_value(REG_STREAM_FRAME_DELAY, 50), 60000));
}

void StreamEngine::schedule(int delay_ms)
{
    // The earliest request wins: with a pump due in 40 ms, schedule(0) moves it to now and
    // schedule(100) changes nothing. A pump that comes too early does no harm, as pump() works out
    // the remaining wait and schedules again.
    if (!timer.isActive() || timer.remainingTime() > delay_ms)
        timer.start(std::max(0, delay_ms));
}

void StreamEngine::settle_single_frame(uint32_t address, uint32_t)
{
    // A camera sends a single-frame step at once, before it reads the next command; here the frame
    // is made on the worker, so a command that changes the stream waits for the step's frame (as
    // the whole control channel did when frames were made on the spot) and the frame goes out
    // first. Other commands, register reads among them, are answered meanwhile.
    if (!step_owed
        || (address != REG_STREAM_CONTROL && address != REG_START_FRAME && address != CameraPlayback::REG_CONTROL))
        return;
    // This blocks the engine's thread, and with it the answer to the command, but for no longer
    // than STEP_WAIT_MS. After that the command goes ahead without the step.
    if (!source->wait_for_frame(STEP_WAIT_MS)) {
        write_log(QStringLiteral("error"),
            { { QStringLiteral("error"), QStringLiteral("single frame not made in time") } });
        return;
    }
    // `settling` lets this one pump send although the stream is paused. It must be cleared right
    // after, or the pause would no longer hold.
    settling = true;
    pump();
    settling = false;
}

bool StreamEngine::live_paced_without_signal() const
{
    constexpr uint32_t REG_SYNC_IN_MODE = 0xE900;
    constexpr uint32_t REG_SYNC_IN_MEASURED = 0xC084;
    // Only live frames depend on the sync input. The mode is the register's low four bits, and a
    // missing measurement reads as 0, which means no signal.
    return mode == STREAM_MODE_LIVE && (register_value(REG_SYNC_IN_MODE, 0) & 0xFu) == 1
        && register_value(REG_SYNC_IN_MEASURED, 0) == 0;
}

QJsonObject StreamEngine::set_scene(const QJsonObject& request, QString* error)
{
    // The look starts from its defaults and not from the present one, so a field the request
    // leaves out goes back to its default. Nothing is applied until every field has passed.
    SceneLook look;
    if (request.contains(QLatin1StringView("brightness"))) {
        // A value that is not a number becomes -1 and fails the range. The negated comparison
        // would refuse NaN as well.
        const double brightness = request.value(QLatin1StringView("brightness")).toDouble(-1.0);
        if (!(brightness >= 0.0 && brightness <= 16.0)) {
            *error = QStringLiteral("scene: \"brightness\" is a factor from 0 to 16");
            return {};
        }
        look.brightness = brightness;
    }
    if (request.contains(QLatin1StringView("box"))) {
        // Anything but an array becomes an empty one and fails the count of four.
        const QJsonArray box = request.value(QLatin1StringView("box")).toArray();
        bool whole = box.size() == 4;
        for (const QJsonValue& v : box)
            whole = whole && v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= 65535;
        if (!whole) {
            *error = QStringLiteral("scene: \"box\" is [x, y, w, h] in frame pixels");
            return {};
        }
        look.box = QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
    }
    if (request.contains(QLatin1StringView("level"))) {
        // Text and fractions such as 12.5 give the default of -1 and are refused.
        const int level = request.value(QLatin1StringView("level")).toInt(-1);
        if (level < 0 || level > 255) {
            *error = QStringLiteral("scene: \"level\" is a grey level 0-255");
            return {};
        }
        look.level = level;
    }
    scene_look = look;
    QJsonObject entry { { QStringLiteral("brightness"), look.brightness }, { QStringLiteral("level"), look.level } };
    if (look.box)
        entry.insert(QStringLiteral("box"),
            QJsonArray { look.box->x(), look.box->y(), look.box->width(), look.box->height() });
    write_log(QStringLiteral("scene"), entry);
    // live view shows the new look from its next frame on
    if (mode == STREAM_MODE_LIVE && source->active()) {
        // The held frame was drawn with the old look, so it is dropped and live view starts over
        // with a new source.
        held.reset();
        source->start(source_for_mode(mode));
        schedule(0);
    }
    return { { QStringLiteral("ok"), true } };
}

bool StreamEngine::late_step_held() const
{
    // A held step whose stall is still running is the one frame that survives a change of mode.
    return held && held->step && stall_until_ms > clock.elapsed();
}

bool StreamEngine::may_send() const
{
    // A held step may go out even after its source was stopped. A pause holds everything back
    // except while settle_single_frame() is sending.
    if ((!source->active() && !(held && held->step)) || (paused && !settling))
        return false;
    return udp ? !udp_streamer->busy() : tcp_server->ready_for_block();
}

// Sends at most one frame per call. The checks come before a frame is taken or given up, so an
// early return loses nothing: the frame stays with the producer or in `held`, and a timer, a
// register write, the worker or the transport brings the next call.
void StreamEngine::pump()
{
    if (!may_send())
        return;
    if (udp) {
        QString error;
        if (!udp_destination(&error)) {
            // The same error is logged once and not at every pump, until its text changes or a
            // register write clears it.
            if (error != last_error)
                write_log(QStringLiteral("error"), { { QStringLiteral("error"), error } });
            last_error = error;
            return; // a write of 0x0D18 or 0x0D00 tries again
        }
    }
    // A camera paced by its sync input makes no live frames while the input has no signal: the
    // stream stays up and the frames come again with the signal.
    const bool holding = live_paced_without_signal();
    if (holding != sync_in_holding) {
        sync_in_holding = holding;
        write_log(holding ? QStringLiteral("sync_in_hold") : QStringLiteral("sync_in_release"));
    }
    if (holding) {
        // Polled, because a write of the sync input's registers schedules no pump.
        schedule(SYNC_IN_POLL_MS);
        return;
    }
    const qint64 now = clock.elapsed();
    if (stall_until_ms > now) {
        schedule(static_cast<int>(stall_until_ms - now));
        return;
    }
    if (next_frame_ms > now) {
        schedule(static_cast<int>(next_frame_ms - now));
        return;
    }
    // After a stall or a closed connection the frame is still held, and must not be replaced by
    // the next one.
    if (!held) {
        StreamFrame frame;
        QJsonObject fields;
        const FrameProducer::Take taken = source->take(frame, &fields);
        if (taken == FrameProducer::Take::Pending) {
            // the stream could send and its next frame is not made yet: counted once per frame
            if (!awaiting_frame)
                ++frames_not_ready;
            awaiting_frame = true;
            return; // the worker pumps again once the frame is made
        }
        awaiting_frame = false;
        step_owed = false;
        if (taken == FrameProducer::Take::End) {
            // A transfer ends when its source has no more; live view never should.
            if (mode == STREAM_MODE_LIVE)
                write_log(QStringLiteral("error"),
                    { { QStringLiteral("error"), QStringLiteral("no frame from the source") } });
            else
            {
                fields.insert(QStringLiteral("mode"), static_cast<int>(mode));
                write_log(QStringLiteral("transfer_complete"), fields);
                if (is_playback())
                    if (CameraPlayback* playback = CameraPlayback::of(camera))
                        playback->reached_end();
            }
            source->stop();
            return;
        }
        // The playback is told when a frame is taken, so a frame that a fault skips below still
        // moves its position.
        if (is_playback())
            if (CameraPlayback* playback = CameraPlayback::of(camera))
                playback->frame_played(static_cast<uint32_t>(frame.index));
        for (const QJsonValue& packed : std::as_const(frame.packed)) {
            QJsonObject entry = packed.toObject();
            entry.insert(QStringLiteral("block"), static_cast<qint64>(frame.number));
            write_log(QStringLiteral("frame_packed"), entry);
        }
        // Rules that go by the frame's number or index are taken here, once per frame. A skipped
        // frame does not raise frames_sent, so the rules that go by the count of sent frames apply
        // to the frame after it.
        const auto keyed = faults.take_for_number(frame.number, frame.index, mode == STREAM_MODE_SINGLE_FRAME);
        if (keyed.skip) {
            write_log(QStringLiteral("frame_skipped"),
                { { QStringLiteral("number"), static_cast<qint64>(frame.number) },
                    { QStringLiteral("index"), static_cast<qint64>(frame.index) } });
            schedule(0);
            return;
        }
        if (keyed.resize)
            resize_frame(frame, *keyed.resize);
        repeat_held = keyed.repeat;
        stop_after_held = keyed.stop_after;
        frame.step = mode == STREAM_MODE_SINGLE_FRAME;
        held = std::move(frame);
        // The count before this frame is its own place, starting at 0. It is raised only when the
        // frame is sent, which is why the send functions log frames_sent - 1.
        held_counter = frames_sent;
        held_faults = faults.take_for_frame(frames_sent, held->step);
        stalled_once = false;
    }
    for (const StreamFaultRule& rule : std::as_const(held_faults)) {
        // The rule stays in held_faults, so without the flag the same frame would stall again each
        // time its stall ends. With several stall rules only the first takes effect.
        if (rule.action == StreamFaultAction::Stall && !stalled_once) {
            stalled_once = true;
            stall_until_ms = now + rule.stall_ms;
            write_log(QStringLiteral("stall"),
                { { QStringLiteral("frame"), static_cast<qint64>(held_counter) },
                    { QStringLiteral("stall_ms"), rule.stall_ms } });
            schedule(rule.stall_ms);
            return;
        }
    }
    if (!udp) {
        for (auto it = held_faults.begin(); it != held_faults.end(); ++it) {
            if (it->action != StreamFaultAction::Close)
                continue;
            // The rule is removed before the connection is closed; otherwise the frame, still
            // held, would close the next connection too. UDP has no connection to close, so the
            // rule is passed over there.
            held_faults.erase(it);
            write_log(QStringLiteral("close"),
                { { QStringLiteral("frame"), static_cast<qint64>(held_counter) },
                    { QStringLiteral("peer"), tcp_server->peer() } });
            tcp_server->close_connection(); // the frame goes to the next connection
            return;
        }
    }
    StreamFrame frame = std::move(*held);
    // The repetition is copied before content faults touch the bytes, so it carries the frame as
    // it was made.
    std::optional<StreamFrame> again;
    if (repeat_held)
        again = frame;
    const QList<StreamFaultRule> frame_faults = held_faults;
    content_faults.clear();
    for (const StreamFaultRule& rule : frame_faults)
        if (rule.action == StreamFaultAction::Content) {
            // Both the frame's place and the rule's seed go into the replacement. The digest is
            // cleared so that the logged one is worked out from the bytes really sent.
            frame.bytes = replace_content(frame.bytes, rule.kind, static_cast<uint32_t>(held_counter) + rule.seed);
            frame.digest.clear();
            content_faults << QStringLiteral("content:") + rule.kind;
        }
    held.reset();
    held_faults.clear();
    // Counted from now and not from when the frame was due: after a delay the stream continues at
    // its interval instead of sending a burst to catch up.
    next_frame_ms = now + frame_interval_ms();
    ++frames_sent;
    const bool ends_transfer = stop_after_held;
    // The flag moves to `stopping` because a UDP frame is finished later, in udp_block_sent(),
    // while stop_after_held must be free for the next held frame. frame_sent() clears it.
    stopping = stop_after_held;
    repeat_held = false;
    stop_after_held = false;
    if (udp)
        send_udp(frame, frame_faults);
    else
        send_tcp(frame, frame_faults);
    // The repetition is held as a frame of its own, with its own place in the count and the faults
    // that belong there. repeat_held is already false, so it is not repeated again. No pump is
    // scheduled here; the transport asks for it when it has room.
    if (again && source->active()) {
        held = std::move(again);
        held_counter = frames_sent;
        held_faults = faults.take_for_frame(frames_sent, held->step);
        stalled_once = false;
    }
    if (ends_transfer)
        source->stop();
}

void StreamEngine::resize_frame(StreamFrame& frame, const StreamFaultRule& rule)
{
    QJsonObject entry { { QStringLiteral("number"), static_cast<qint64>(frame.number) },
        { QStringLiteral("index"), static_cast<qint64>(frame.index) },
        { QStringLiteral("from_size"), frame.bytes.size() } };
    std::optional<StreamFrame> other;
    // The source is asked for the same frame in another size; if it has none to offer, the bytes
    // are cut instead.
    if (rule.kind == QLatin1StringView("roi"))
        other = source->resized(frame, rule.width, rule.height);
    if (other) {
        frame = std::move(*other);
        entry.insert(QStringLiteral("resize"), QStringLiteral("roi"));
    } else {
        // a frame of no picture (records, file chunks, session blocks) can only be cut short
        const qsizetype bytes = rule.bytes ? std::min<qsizetype>(*rule.bytes, frame.bytes.size() - 1)
                                           : frame.bytes.size() / 2;
        // A given length is limited to one byte less than the frame, so the result is really
        // shorter; without one, half is kept, 500 of 1001 bytes. For an empty frame the limit
        // would be -1, which the lower bound turns into 0.
        frame.bytes.truncate(std::max<qsizetype>(bytes, 0));
        entry.insert(QStringLiteral("resize"), QStringLiteral("truncated"));
    }
    frame.digest.clear(); // worked out again for the bytes sent
    entry.insert(QStringLiteral("size"), frame.bytes.size());
    write_log(QStringLiteral("frame_resized"), entry);
}

// Draws the live scene without touching the stream, using the number of frames sent as the frame
// to render. Size, seed and look must follow the live case of source_for_mode(), or the picture
// would differ from what is streamed.
QImage StreamEngine::live_picture() const
{
    int width = settings.width;
    int height = settings.height;
    if (!settings.fixed_live_size) {
        width = std::clamp(static_cast<int>(register_value(0xD300, 0)) / settings.roi_divisor, 16, 8192);
        height = std::clamp(static_cast<int>(register_value(0xD304, 0)) / settings.roi_divisor, 16, 8192);
    }
    SyntheticScene scene(width, height, camera->identity().ip & 0xFF, mono_sensor());
    scene.set_look(scene_look);
    return scene.render(frames_sent);
}

bool StreamEngine::mono_sensor() const
{
    // the sensor type code's fourth character: "M" monochrome, "C" colour
    return (register_value(0xC064, 0) & 0xFF) == 'M';
}

uint16_t StreamEngine::next_block_id()
{
    // The 16-bit counter goes from 65535 to 1, because GigE Vision streams reserve block 0 for
    // test packets.
    if (++block_id == 0)
        block_id = 1;
    return block_id;
}

void StreamEngine::send_udp(const StreamFrame& frame, QList<StreamFaultRule> frame_faults)
{
    QString error;
    const auto destination = udp_destination(&error);
    const uint32_t size_register = register_value(REG_PACKET_SIZE, 1500);
    // With 28 bytes of IP and UDP headers and 8 of stream header, a size of 1500 gives datagrams
    // of 1472 bytes with 1464 of payload: a frame of 100,000 bytes takes 69 payload packets
    // besides leader and trailer.
    const int datagram = std::min<int>(
        static_cast<int>(size_register & 0xFFFF) - stream_wire::IP_UDP_HEADERS, stream_wire::MAX_DATAGRAM);
    const int per_packet = datagram - stream_wire::HEADER_SIZE;
    QJsonObject entry { { QStringLiteral("transport"), QStringLiteral("udp") },
        { QStringLiteral("frame"), static_cast<qint64>(frames_sent - 1) },
        { QStringLiteral("index"), static_cast<qint64>(frame.index) },
        { QStringLiteral("number"), static_cast<qint64>(frame.number) },
        { QStringLiteral("size"), frame.bytes.size() },
        { QStringLiteral("digest"), frame.digest.isEmpty() ? digest_of(frame.bytes) : frame.digest } };
    add_recording_fields(entry, frame);
    // Such a frame is logged as not sent but has already been counted. `stopping` is cleared here
    // because frame_sent(), which would do it, is not reached.
    if (!destination || per_packet < 1 || !udp_streamer->bind(camera->address(), &error)) {
        entry.insert(
            QStringLiteral("error"), per_packet < 1 ? QStringLiteral("packet size too small") : error);
        stopping = false;
        write_log(QStringLiteral("frame_not_sent"), entry);
        return;
    }
    const uint16_t id = next_block_id();
    // leader, payload packets, trailer; each datagram is made as it goes out
    UdpStreamer::Block block = UdpStreamer::frame_block(id, frame.number, frame.bytes, per_packet);
    entry.insert(QStringLiteral("block_id"), id);
    entry.insert(QStringLiteral("packets"), static_cast<qint64>(block.count));
    entry.insert(QStringLiteral("datagram_bytes"), datagram);
    const uint32_t delay = register_value(REG_PACKET_DELAY, 0);
    entry.insert(QStringLiteral("packet_delay_us"), static_cast<qint64>(delay));
    const QStringList applied = content_faults + udp_streamer->start_block(destination->first, destination->second,
        std::move(block), frame_faults, delay, size_register & PACKET_SIZE_DONT_FRAGMENT);
    if (!applied.isEmpty())
        entry.insert(QStringLiteral("faults"), QJsonArray::fromStringList(applied));
    // The entry waits for udp_block_sent() to add the outcome. One place is enough, as may_send()
    // starts no frame while the streamer is busy.
    udp_in_flight = entry;
}

void StreamEngine::udp_block_sent(int datagrams, const QString& error)
{
    QJsonObject entry = udp_in_flight;
    udp_in_flight = {};
    entry.insert(QStringLiteral("datagrams"), datagrams);
    if (!error.isEmpty())
        entry.insert(QStringLiteral("send_error"), error);
    frame_sent(entry);
    // Asks for the next frame at once; pump() still applies the frame interval.
    schedule(0);
}

void StreamEngine::send_tcp(const StreamFrame& frame, const QList<StreamFaultRule>& frame_faults)
{
    const uint16_t id = next_block_id();
    const auto size = static_cast<uint32_t>(frame.bytes.size());
    QJsonObject entry { { QStringLiteral("transport"), QStringLiteral("tcp") },
        { QStringLiteral("frame"), static_cast<qint64>(frames_sent - 1) },
        { QStringLiteral("index"), static_cast<qint64>(frame.index) },
        { QStringLiteral("number"), static_cast<qint64>(frame.number) },
        { QStringLiteral("size"), frame.bytes.size() }, { QStringLiteral("digest"), frame.digest.isEmpty() ? digest_of(frame.bytes) : frame.digest },
        { QStringLiteral("block_id"), id }, { QStringLiteral("peer"), tcp_server->peer() } };
    add_recording_fields(entry, frame);
    // Leader, bytes and trailer go to the server in one call. The frame is logged as sent once the
    // server has taken it, which does not say that the receiver has read it.
    const QStringList applied = content_faults
        + tcp_server->write_block(stream_wire::leader(id, 0, size, frame.number, true), frame.bytes,
            stream_wire::trailer(id, 1), frame_faults);
    if (!applied.isEmpty())
        entry.insert(QStringLiteral("faults"), QJsonArray::fromStringList(applied));
    frame_sent(entry);
}

void StreamEngine::frame_sent(QJsonObject entry)
{
    write_log(QStringLiteral("frame_sent"), entry);
    // Both transports end here, so "stopped" follows the entry of the frame that ended the
    // transfer.
    if (stopping) {
        stopping = false;
        write_log(QStringLiteral("stopped"), { { QStringLiteral("number"), entry.value(QStringLiteral("number")) } });
    }
}

void StreamEngine::write_log(const QString& event, QJsonObject fields)
{
    // Inserted last, so these three replace fields of the same name in the caller's entry.
    fields.insert(QStringLiteral("kind"), QStringLiteral("stream"));
    fields.insert(QStringLiteral("camera"), camera->address().toString());
    fields.insert(QStringLiteral("event"), event);
    log.write(fields);
}

// ---- control channel ---------------------------------------------------------------------------

QJsonObject StreamEngine::state() const
{
    QJsonObject json { { QStringLiteral("camera"), camera->address().toString() },
        { QStringLiteral("transport"), udp ? QStringLiteral("udp") : QStringLiteral("tcp") },
        { QStringLiteral("mode"), static_cast<int>(mode) }, { QStringLiteral("paused"), paused },
        { QStringLiteral("frames_sent"), static_cast<qint64>(frames_sent) },
        { QStringLiteral("frames_dropped_ahead"), static_cast<qint64>(source->dropped()) },
        { QStringLiteral("frames_not_ready"), static_cast<qint64>(frames_not_ready) },
        { QStringLiteral("faults"), faults.size() },
        { QStringLiteral("packet_size"), static_cast<qint64>(register_value(REG_PACKET_SIZE, 0) & 0xFFFF) },
        { QStringLiteral("packet_delay_us"), static_cast<qint64>(register_value(REG_PACKET_DELAY, 0)) },
        { QStringLiteral("frame_interval_ms"), frame_interval_ms() } };
    if (udp) {
        QString error;
        const auto destination = udp_destination(&error);
        // Without a usable destination the field is present but null.
        json.insert(QStringLiteral("destination"),
            destination ? QJsonValue(
                QStringLiteral("%1:%2").arg(destination->first.toString()).arg(destination->second))
                        : QJsonValue());
    } else {
        // The state may be asked for before start() has made the server, hence the null checks.
        json.insert(QStringLiteral("connected"), tcp_server && tcp_server->connected());
        json.insert(QStringLiteral("peer"), tcp_server ? tcp_server->peer() : QString());
    }
    return json;
}

QJsonObject StreamEngine::control(const QString& op, const QJsonObject& request, QString* error)
{
    // Each op answers with "ok" on success; a failure returns an empty object and leaves its
    // reason in `error`.
    if (op == QLatin1StringView("stream_fault")) {
        const auto rule = StreamFaultRule::from_json(request, error);
        if (!rule)
            return {};
        // A frame already held took its rules when it was taken from the source, so a new rule
        // starts with the next one. For the same reason clearing the rules does not free a held
        // frame from its own.
        faults.add(*rule);
        return { { QStringLiteral("ok"), true } };
    }
    if (op == QLatin1StringView("clear_stream_faults")) {
        faults.clear();
        return { { QStringLiteral("ok"), true } };
    }
    if (op == QLatin1StringView("scene"))
        return set_scene(request, error);
    if (op == QLatin1StringView("stream_state")) {
        QJsonObject json = state();
        json.insert(QStringLiteral("ok"), true);
        return json;
    }
    *error = QStringLiteral("unknown stream op '%1'").arg(op);
    return {};
}

} // namespace emu

#include "moc_StreamEngine.cpp"
