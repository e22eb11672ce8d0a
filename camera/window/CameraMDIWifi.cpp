// Camera > Wi-Fi of a camera window: the settings registers and the network name are read, then
// the settings dialog runs (WifiConfig, with its access-point scan WifiScan).

#include "CameraMDI.h"

#include "CameraAsker.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "WifiConfig.h"

void CameraMDI::do_config_wifi()
{
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_TRACE() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return;
    }
    for (const uint32_t reg : { WifiConfig::REG_ADDRESS, WifiConfig::REG_NETMASK, WifiConfig::REG_GATEWAY,
             WifiConfig::REG_STATUS, WifiConfig::REG_ADDRESSING, WifiConfig::REG_SECURITY })
        group->add_reg(reg);
    read_camera_registers(group);
    // Reads of one camera are answered in order: the group is in the cache when the name arrives.
    start_camera_read_buf(WifiConfig::BUFFER_SSID, 32, true);
}

void CameraMDI::run_wifi_dialog()
{
    if (wifi_dialog_running || in_shutdown)
        return;
    wifi_dialog_running = true;
    WifiConfig dialog(this);
    // At least the form's own size, but never less than its layout needs: a smaller window would
    // draw the controls over each other (longer texts in other languages need more).
    dialog.ensurePolished();
    dialog.setMinimumSize(dialog.minimumSizeHint().expandedTo(QSize(329, 239)));
    // the window may go while the dialog (or its scan) is open
    NestedLoopGuard guard(this);
    CameraAsker::current().exec(dialog);
    if (guard.gone())
        return;
    wifi_dialog_running = false;
}
