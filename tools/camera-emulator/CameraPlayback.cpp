/*
 * Keeps the state of a camera's playback in the camera's own registers and follows the program's
 * writes to them. A write to the stream or playback control arrives in register_written and leads
 * to start or stop; the stream engine reports back through frame_played and reached_end. start
 * changes the registers quietly and leaves a note in unannounced, which the first played frame, or
 * play itself, turns into one event. Since playing reads the status register, no second copy of
 * the state can drift from it.
 */
#include "CameraPlayback.h"

#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "RecordingMemory.h"
#include "StreamRegisters.h"

#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace emu {

namespace {

    constexpr uint32_t PLAYING = 1, REVERSE = 2;
    constexpr uint32_t STATUS_FORWARD = 1, STATUS_BACKWARD = 2;

} // namespace

CameraPlayback::CameraPlayback(EmulatedCamera* camera, CommandLog& log, bool stop_at_end)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , stop_at_end(stop_at_end)
{
    setObjectName(QStringLiteral("camera_playback"));
    // Direct: the registers show the playback before the write is acknowledged.
    connect(camera, &EmulatedCamera::register_written, this, &CameraPlayback::register_written);
}

CameraPlayback* CameraPlayback::of(EmulatedCamera* camera)
{
    return camera
        ? camera->findChild<CameraPlayback*>(QStringLiteral("camera_playback"), Qt::FindDirectChildrenOnly)
        : nullptr;
}

uint32_t CameraPlayback::reg(uint32_t address) const
{
    return camera->register_value(address).value_or(0);
}

bool CameraPlayback::playing() const
{
    return (reg(REG_STATUS) & (STATUS_FORWARD | STATUS_BACKWARD)) != 0;
}

bool CameraPlayback::play()
{
    // Without recorded frames nothing is started and the registers stay as they are.
    if (reg(RecordingMemory::REG_FRAME_COUNT) == 0)
        return false;
    start((reg(REG_CONTROL) & REVERSE) != 0);
    announce();
    return true;
}

void CameraPlayback::register_written(uint32_t address, uint32_t value)
{
    switch (address) {
    case REG_STREAM_CONTROL: {
        // Pause and resume are compared as whole words before the mask is applied, so neither is
        // taken for a mode and the playback state stays.
        if (value == STREAM_CONTROL_PAUSE || value == STREAM_CONTROL_RESUME)
            return;
        const uint32_t mode = value & STREAM_MODE_MASK;
        if (mode == STREAM_MODE_PLAYBACK)
            start((reg(REG_FRAME_STEP) & 0x80000000u) != 0);
        else if (mode == STREAM_MODE_RESUME_PLAYBACK)
            start((reg(REG_CONTROL) & REVERSE) != 0);
        else if (mode == STREAM_MODE_STOP && playing())
            stop("stopped");
        break;
    }
    case REG_CONTROL:
        if ((value & PLAYING) == 0 && playing())
            stop("stopped");
        break;
    case RecordingMemory::REG_CUT_IN:
    case RecordingMemory::REG_CUT_OUT:
        clamp_cut(address, value);
        break;
    default:
        break;
    }
}

void CameraPlayback::start(bool reverse)
{
    // A backward start from control 0 gives 3 (playing 1, reverse 2) and is to be announced; the
    // same start again finds 3 already there and sends no event.
    const uint32_t control = (reg(REG_CONTROL) & ~REVERSE) | PLAYING | (reverse ? REVERSE : 0);
    // the change is announced once the first frame has gone out (the program then sees a
    // playback that runs)
    unannounced = reg(REG_CONTROL) != control;
    camera->set_register_quietly(REG_CONTROL, control);
    camera->set_register_quietly(REG_STATUS, reverse ? STATUS_BACKWARD : STATUS_FORWARD);
    note(reverse ? "playing backward" : "playing forward");
}

void CameraPlayback::announce()
{
    // The exchange clears the flag before the event goes out, so later frames of the same playback
    // send none.
    if (std::exchange(unannounced, false))
        camera->change_register(REG_CONTROL, reg(REG_CONTROL));
}

void CameraPlayback::stop(const char* why)
{
    // A playback stopped before its first frame must not be announced by a frame that still comes
    // in.
    unannounced = false;
    camera->set_register_quietly(REG_CONTROL, reg(REG_CONTROL) & ~PLAYING);
    camera->set_register_quietly(REG_STATUS, 0);
    note(why);
}

void CameraPlayback::frame_played(uint32_t index)
{
    camera->set_register_quietly(REG_PLAYED_FRAME, index);
    if (playing())
        announce();
}

void CameraPlayback::reached_end()
{
    // A late report after a stop must not send a second change of the control register.
    if (!playing())
        return;
    // the program hears of the end through the control register, then reads the status
    camera->change_register(REG_CONTROL, reg(REG_CONTROL) & ~PLAYING);
    camera->set_register_quietly(REG_STATUS, 0);
    note("ended");
}

void CameraPlayback::clamp_cut(uint32_t address, uint32_t value)
{
    const uint32_t frames = reg(RecordingMemory::REG_FRAME_COUNT);
    // With 100 frames a cut of 150 becomes 99; without frames the limit is 0, as frames - 1 would
    // wrap around to the largest value.
    const uint32_t clamped = std::min(value, frames > 0 ? frames - 1 : 0);
    if (clamped == value)
        return;
    if (camera->identity().generation() == Generation::Newer)
        camera->change_register(address, clamped);
    else
        camera->set_register_quietly(address, clamped);
}

void CameraPlayback::note(const char* what)
{
    log.write({ { QStringLiteral("kind"), QStringLiteral("playback") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("what"), QLatin1StringView(what) },
        { QStringLiteral("control"), static_cast<qint64>(reg(REG_CONTROL)) },
        { QStringLiteral("played_frame"), static_cast<qint64>(reg(REG_PLAYED_FRAME)) } });
}

} // namespace emu

#include "moc_CameraPlayback.cpp"
