#include "CameraReboot.h"

#include "CameraWindowRegisters.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"

#include <QJsonObject>

namespace emu {

namespace {
    constexpr uint32_t REG_STREAM_CONTROL = 0xD314;
}

CameraReboot::CameraReboot(EmulatedCamera* camera, CommandLog& log, int reboot_ms)
    : QObject(camera)
    , camera(camera)
    , log(log)
{
    setObjectName(QStringLiteral("camera_reboot"));
    timer.setSingleShot(true);
    timer.setInterval(std::max(reboot_ms, 0));
    connect(&timer, &QTimer::timeout, this, &CameraReboot::come_up);
}

CameraReboot* CameraReboot::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<CameraReboot*>(QStringLiteral("camera_reboot"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

bool CameraReboot::start(const QString& why, std::function<void()> at_up)
{
    if (in_progress())
        return false;
    pending = std::move(at_up);
    go_down(why, QStringLiteral("down"));
    timer.start();
    return true;
}

bool CameraReboot::power_down(const QString& why)
{
    if (in_progress())
        return false;
    pending = {};
    off = true;
    go_down(why, QStringLiteral("off"));
    return true;
}

bool CameraReboot::power_on()
{
    if (!off)
        return false;
    off = false;
    come_up();
    return true;
}

void CameraReboot::go_down(const QString& why, const QString& phase)
{
    cause = why;
    QJsonObject line { { QStringLiteral("kind"), QStringLiteral("reboot") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("phase"), phase },
        { QStringLiteral("cause"), cause } };
    if (!off)
        line.insert(QStringLiteral("reboot_ms"), timer.interval());
    log.write(line);
    // A restarting camera sends nothing: the stream stops as a write of 0 to the stream control
    // would stop it, and the camera answers no command until it is up.
    camera->set_register_quietly(REG_STREAM_CONTROL, 0);
    emit camera->register_written(REG_STREAM_CONTROL, 0);
    camera->set_silenced(true);
}

void CameraReboot::come_up()
{
    // Nobody holds control of a camera that has just started (the release's event is not sent:
    // the camera is still silent).
    camera->take_control();
    camera->set_register_quietly(REG_CAMERA_STATE, 1);
    camera->set_register_quietly(REG_CAMERA_STATE_REQUEST, 0);
    if (pending)
        std::exchange(pending, {})();
    camera->set_silenced(false);
    log.write({ { QStringLiteral("kind"), QStringLiteral("reboot") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("phase"), QStringLiteral("up") },
        { QStringLiteral("cause"), cause } });
    emit came_up();
}

} // namespace emu

#include "moc_CameraReboot.cpp"
