/*
 * Carries a state request over into the state register: a queued handler logs the old and new
 * values, then changes REG_CAMERA_STATE.
 */
#include "CameraStateMachine.h"

#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"

namespace emu {

CameraStateMachine::CameraStateMachine(EmulatedCamera* camera, CommandLog& log, QObject* parent)
    : QObject(parent)
    , camera(camera)
    , log(log)
{
    // Queued: the request is acknowledged first, then the camera changes state.
    connect(camera, &EmulatedCamera::register_written, this, &CameraStateMachine::register_written,
        Qt::QueuedConnection);
}

void CameraStateMachine::register_written(uint32_t address, uint32_t value)
{
    if (address != REG_CAMERA_STATE_REQUEST)
        return;
    // Read when the queued call runs, so two quick requests log a chain: the second one's "from"
    // is the first one's value. A register without a value counts as 0.
    const uint32_t before = camera->register_value(REG_CAMERA_STATE).value_or(0);
    log.write({ { QStringLiteral("kind"), QStringLiteral("state") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("from"), hex_text(before) },
        { QStringLiteral("state"), hex_text(value) } });
    camera->change_register(REG_CAMERA_STATE, value);
}

} // namespace emu

#include "moc_CameraStateMachine.cpp"
