#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's external I/O: the control registers of its six functions (trigger, arm and sync, in
// and out), the sync-in rate registers, the measured sync-in period and the I/O activity.
//
// Every write is checked on its own: undefined bits, a channel field that is not one-hot or 0, or a
// setting outside its range get 0x8002 and store nothing. The newer generation has three channels
// and refuses an enabled function without a channel or on a channel another enabled function holds;
// the older has one unnamed channel and refuses any channel bit. The camera state never matters.
//
// The signals on the connectors come from the control channel (`io_input`, `io_edge`): the input
// rate of each channel is kept in the emulator's own registers 0xFFFF0010 + 4 × channel.
inline constexpr uint32_t REG_SYNC_IN_PERIOD = 0xC084;
inline constexpr uint32_t REG_SYNC_MASTER_RATE = 0xC088;
inline constexpr uint32_t REG_LTR_DATA_RATE = 0xC7C4;
inline constexpr uint32_t REG_SYNC_IN_CONTROL = 0xE900;
inline constexpr uint32_t REG_SYNC_OUT_CONTROL = 0xE904;
inline constexpr uint32_t REG_SYNC_IN_EDGE = 0xE90C;
inline constexpr uint32_t REG_TRIGGER_IN_EDGE = 0xE910;
inline constexpr uint32_t REG_TRIGGER_IN_CONTROL = 0xE914;
inline constexpr uint32_t REG_ARM_IN_CONTROL = 0xE954;
inline constexpr uint32_t REG_ARM_IN_SIGNAL = 0xE958;
inline constexpr uint32_t REG_ARM_OUT_CONTROL = 0xE95C;
inline constexpr uint32_t REG_TRIGGER_OUT_CONTROL = 0xE960;
inline constexpr uint32_t REG_IO_ACTIVITY = 0xE964;
// Not camera registers: the pulse rate (Hz) on the input of channel 0, 1, 2 (0 none).
inline constexpr uint32_t REG_EMULATOR_INPUT_RATE = 0xFFFF0010;

// Declared after the camera-window table (replaces its 0xC084 and the register-cache row 0xC7C4).
QList<RegisterDecl> external_io_registers(const CameraConfig& setup);

// The control channel's signals on a camera's connectors. Both return an error text, or nothing
// when the request was carried out; `reply` gets what the camera did.
namespace external_io {
    // A pulse train of rate_hz on the input of channel (0 ends it; the older camera has channel 0).
    std::optional<QString> input(EmulatedCamera* camera, const QJsonObject& request, QJsonObject& reply);
    // One edge ("rising" or "falling") on the input of channel (ignored on the older camera):
    // triggers an armed camera or arms a live one as the trigger-in and arm-in settings say. Logs
    // an `io` line.
    std::optional<QString> edge(
        EmulatedCamera* camera, const QJsonObject& request, CommandLog& log, QJsonObject& reply);
} // namespace external_io

} // namespace emu
