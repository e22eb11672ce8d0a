#pragma once

#include <QObject>

#include <cstdint>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's own state machine: follows the accepted requests of 0xD310 (the register table
// refuses the ones the present state does not allow), changes 0xE854 after the request has been
// acknowledged, logs the change ("kind": "state") and sends it as the event 0xE854.
class CameraStateMachine : public QObject {
    Q_OBJECT

public:
    CameraStateMachine(EmulatedCamera* camera, CommandLog& log, QObject* parent);

private:
    void register_written(uint32_t address, uint32_t value);

    EmulatedCamera* camera;
    CommandLog& log;
};

} // namespace emu
