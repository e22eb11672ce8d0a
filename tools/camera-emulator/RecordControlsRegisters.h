#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QList>

namespace emu {

// The registers a recording-controls page reads in its refresh group and writes: trigger position,
// IRIG, and the external I/O registers (ExternalIo). Reads return the last accepted write; a refused write is
// answered with 0x8002 and stores nothing.
//
// Declared after the camera-window table (replaces its rows of the same address).
QList<RegisterDecl> record_controls_registers(const CameraConfig& setup);

} // namespace emu
