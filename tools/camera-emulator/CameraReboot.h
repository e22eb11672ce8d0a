#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// A restart of the camera, one step whatever starts it (a mode change, a maintenance command, a
// reset, a calibration): the stream stops and the camera falls silent for reboot_ms (scaled by the
// time scale); then control is released, the camera is live (0xE854 = 1), the cause's own change is
// applied, and the camera answers again. Each restart logs a `"kind": "reboot"` line when it goes
// down (phase "down", with its cause) and when it is back (phase "up"). A power-down goes down
// the same way (phase "off") and comes up only on power_on().
class CameraReboot : public QObject {
    Q_OBJECT

public:
    // Made as a child of the camera (found again with of()).
    CameraReboot(EmulatedCamera* camera, CommandLog& log, int reboot_ms);
    static CameraReboot* of(EmulatedCamera* camera);

    // Starts a restart; at_up runs when the camera is back, before it answers. False (nothing
    // happens) while a restart is under way.
    bool start(const QString& cause, std::function<void()> at_up = {});
    // A power-down: the camera goes down as for a restart and stays silent until power_on(), which
    // brings it up at once. False (nothing happens) while a restart is under way or the camera is off.
    bool power_down(const QString& cause);
    bool power_on();
    bool powered_off() const { return off; }
    bool in_progress() const { return timer.isActive() || off; }

signals:
    // The camera is back from a restart or power-down and answers again.
    void came_up();

private:
    void go_down(const QString& why, const QString& phase);
    void come_up();

    EmulatedCamera* camera;
    CommandLog& log;
    QTimer timer;
    QString cause;
    std::function<void()> pending;
    bool off = false;
};

} // namespace emu
