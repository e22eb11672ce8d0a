/*
 * Simulates a recording by the clock: frames are only counted, from the time elapsed, the rate
 * register and the time scale. State requests come in through register_written() or through direct
 * calls such as trigger(), and both routes meet in arm() and start_post_trigger(). While a
 * recording runs, the ticker calls tick(), which updates the counter registers and ends the
 * recording through finish() once the frames after the trigger are complete. The counts live in
 * the camera's registers, and later steps read them back from there, so tick() has to run before a
 * count is used.
 */
#include "Recorder.h"

#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "LongRecord.h"
#include "RecordingMemory.h"

#include <QJsonArray>

#include <cmath>

namespace emu {

namespace {

    constexpr uint32_t LIVE = 1, ARMED = 2, TRIGGERED = 4, REVIEW = 8, AUTOSAVE = 32, DEARMING = 0x40;

    // 0xE824: whole frames per second, or bit 31 with 16.16 fixed point in bits 30-0.
    double frames_per_second(uint32_t rate)
    {
        if (rate & 0x80000000u)
            return static_cast<double>(rate & 0x7FFFFFFFu) / 65536.0;
        return static_cast<double>(rate);
    }

} // namespace

// A time scale of zero or less becomes 1, because frames_since_start() divides by it. The object
// name set here is what of() searches for among the camera's direct children.
Recorder::Recorder(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale)
    : QObject(camera)
    , camera(camera)
    , memory(memory)
    , log(log)
    , time_scale(time_scale > 0.0 ? time_scale : 1.0)
{
    setObjectName(QStringLiteral("recorder"));
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, &Recorder::tick);
    // Queued: after the acknowledge, and after the state machine has taken the requested state.
    connect(camera, &EmulatedCamera::register_written, this, &Recorder::register_written, Qt::QueuedConnection);
}

Recorder* Recorder::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<Recorder*>(QStringLiteral("recorder"), Qt::FindDirectChildrenOnly) : nullptr;
}

uint32_t Recorder::capacity() const
{
    auto reg = [this](uint32_t address) { return camera->register_value(address).value_or(0); };
    const uint32_t end = reg(0xC010);
    const uint32_t start = reg(0xC01C);
    // Also keeps the unsigned subtraction below from wrapping. The addresses count units of 16
    // bytes: 0x100 to 0x300 spans 8192 bytes.
    if (end <= start)
        return 0;
    return RecordingMemory::capacity_frames(uint64_t(end - start) * 16u, reg(0xD300), reg(0xD304), reg(0xC020),
        camera->identity().generation() == Generation::Older);
}

uint32_t Recorder::trigger_frames(uint32_t capacity) const
{
    const uint32_t setting = camera->register_value(REG_TRIGGER_POSITION).value_or(0);
    // The product is taken in 64 bits so that it can't overflow. A setting of 50 with a capacity
    // of 1001 gives 500 frames; 0x80000064 gives 100 frames whatever the capacity, up to the cap
    // below.
    const uint64_t frames = (setting & 0x80000000u) ? (setting & 0x7FFFFFFFu) : uint64_t(setting) * capacity / 100u;
    return static_cast<uint32_t>(std::min<uint64_t>(frames, capacity));
}

void Recorder::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_CAMERA_STATE_REQUEST)
        return;
    switch (value) {
    case ARMED:
        arm();
        break;
    case TRIGGERED:
        if (phase == Phase::Armed)
            start_post_trigger();
        break;
    case DEARMING:
        dearm_keep();
        break;
    case LIVE:
        if (phase != Phase::Idle)
            discard();
        break;
    default:
        break;
    }
}

// Capacity and trigger position are fixed here for the whole recording, so later changes to the
// memory or format registers don't move its end. The frame rate is not fixed; it is read again at
// each count.
void Recorder::arm()
{
    capacity_frames = capacity();
    position = trigger_frames(capacity_frames);
    trigger_frame = 0;
    phase = Phase::Armed;
    camera->set_register_quietly(REG_FRAMES_BEFORE, 0);
    camera->set_register_quietly(REG_FRAMES_AFTER, 0);
    clock.start();
    ticker.start();
    note("armed");
    if (LongRecord* long_record = LongRecord::of(camera))
        long_record->armed();
}

bool Recorder::arm_by_input()
{
    if (camera->register_value(REG_CAMERA_STATE) != LIVE)
        return false;
    // No state request was written on this route, so the state is set here before the recording
    // starts.
    set_state(ARMED);
    arm();
    return true;
}

bool Recorder::rearm_from_autosave()
{
    if (camera->register_value(REG_CAMERA_STATE) != AUTOSAVE)
        return false;
    set_state(ARMED);
    arm();
    return true;
}

bool Recorder::trigger()
{
    // Phase and state register must both say armed; either one alone is not enough.
    if (phase != Phase::Armed || camera->register_value(REG_CAMERA_STATE) != ARMED)
        return false;
    set_state(TRIGGERED);
    start_post_trigger();
    return true;
}

void Recorder::start_post_trigger()
{
    // Brings the count before the trigger up to date while the phase is still Armed; the ticker's
    // last value may be stale.
    tick();
    // Frames beyond the trigger position count as overwritten. With a position of 500, 620
    // recorded frames give a trigger frame of 500, while 300 give 300.
    trigger_frame = std::min(camera->register_value(REG_FRAMES_BEFORE).value_or(0), position);
    trigger_time = QDateTime::currentDateTimeUtc();
    phase = Phase::Triggered;
    clock.start();
    note("triggered");
    // Ends the recording at once if the trigger position equals the capacity, as no frames are
    // then left to record.
    tick();
}

void Recorder::dearm_keep()
{
    tick();
    ticker.stop();
    uint32_t frames = 0;
    uint32_t trigger = 0;
    if (phase == Phase::Armed) {
        frames = camera->register_value(REG_FRAMES_BEFORE).value_or(0);
        // Without a trigger the last recorded frame serves as one: 300 frames put it at index 299.
        trigger = frames > 0 ? frames - 1 : 0;
        trigger_time = QDateTime::currentDateTimeUtc();
    } else if (phase == Phase::Triggered) {
        frames = trigger_frame + camera->register_value(REG_FRAMES_AFTER).value_or(0);
        trigger = trigger_frame;
    }
    finish(frames, trigger, frames > 0 ? REVIEW : LIVE);
}

// Adds no partition and leaves the state register alone. The phase is set before the note, so the
// log line reads "idle".
void Recorder::discard()
{
    ticker.stop();
    phase = Phase::Idle;
    note("discarded");
    if (LongRecord* long_record = LongRecord::of(camera); long_record && long_record->recording())
        long_record->discarded();
}

// Unlike discard() and finish(), this doesn't notify the long record, and it leaves the state
// register alone.
void Recorder::stop_recording()
{
    ticker.stop();
    phase = Phase::Idle;
    note("stopped");
}

uint32_t Recorder::frames_since_start(uint32_t limit) const
{
    const double rate = frames_per_second(camera->register_value(0xE824).value_or(0));
    // A scale below 1 runs faster: after 1500 ms at 200 frames per second, a scale of 1 gives 300
    // frames and 0.5 gives 600.
    const double frames = std::floor(static_cast<double>(clock.elapsed()) / 1000.0 * rate / time_scale);
    // Compared as a double before the cast, since a large count might not fit in 32 bits.
    return frames >= limit ? limit : static_cast<uint32_t>(std::max(0.0, frames));
}

void Recorder::tick()
{
    if (phase == Phase::Armed) {
        camera->set_register_quietly(REG_FRAMES_BEFORE, frames_since_start(capacity_frames));
    } else if (phase == Phase::Triggered) {
        // Can't wrap, because trigger_frames() caps the position at the capacity. It depends on
        // the position, not on the actual trigger frame, so an early trigger makes a shorter
        // recording: capacity 1000, position 500 and trigger frame 300 give 800 frames.
        const uint32_t after_limit = capacity_frames - position;
        const uint32_t after = frames_since_start(after_limit);
        camera->set_register_quietly(REG_FRAMES_AFTER, after);
        if (after >= after_limit) {
            ticker.stop();
            finish(trigger_frame + after_limit, trigger_frame, REVIEW);
        }
    }
}

void Recorder::finish(uint32_t frames, uint32_t trigger, uint32_t next_state)
{
    phase = Phase::Idle;
    ticker.stop();
    // In long record the result is handed over instead of becoming a partition, and next_state is
    // not applied here.
    if (LongRecord* long_record = LongRecord::of(camera); long_record && long_record->recording()) {
        note("recorded to the medium");
        long_record->ended();
        return;
    }
    if (frames > 0)
        memory->add(Partition { frames, trigger, false, trigger_time });
    note(frames > 0 ? "recorded" : "nothing recorded");
    // with autosave on, a recording waits in AUTOSAVE to be saved
    if (frames > 0 && next_state == REVIEW
        && (camera->register_value(RecordingMemory::REG_AUTOSAVE).value_or(0) & 0x80000000u))
        next_state = AUTOSAVE;
    // the state last, after the partition's registers
    set_state(next_state);
}

void Recorder::set_state(uint32_t state)
{
    const uint32_t before = camera->register_value(REG_CAMERA_STATE).value_or(0);
    // An unchanged state is neither logged nor written again.
    if (before == state)
        return;
    log.write({ { QStringLiteral("kind"), QStringLiteral("state") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("from"), hex_text(before) },
        { QStringLiteral("state"), hex_text(state) } });
    camera->change_register(REG_CAMERA_STATE, state);
}

QJsonObject Recorder::to_json() const
{
    const char* phase_text = phase == Phase::Armed ? "armed" : phase == Phase::Triggered ? "triggered" : "idle";
    return { { QStringLiteral("phase"), QLatin1StringView(phase_text) },
        { QStringLiteral("capacity"), static_cast<qint64>(capacity_frames) },
        { QStringLiteral("trigger_position"), static_cast<qint64>(position) },
        { QStringLiteral("trigger_frame"), static_cast<qint64>(trigger_frame) },
        { QStringLiteral("frames_before"),
            static_cast<qint64>(camera->register_value(REG_FRAMES_BEFORE).value_or(0)) },
        { QStringLiteral("frames_after"),
            static_cast<qint64>(camera->register_value(REG_FRAMES_AFTER).value_or(0)) } };
}

// Each line carries the phase and counters as they are at the call, so callers update them first.
void Recorder::note(const char* what)
{
    QJsonObject entry = to_json();
    entry.insert(QStringLiteral("kind"), QStringLiteral("recording"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    entry.insert(QStringLiteral("what"), QLatin1StringView(what));
    log.write(entry);
}

} // namespace emu

#include "moc_Recorder.cpp"
