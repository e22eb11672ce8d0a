// The main window's MultiCamera menu and its network configuration command (the dialog the
// camera list's "Change IP Address..." shares).

#include "MainWindow.h"
#include "ui_main_wnd.h"

#include "CameraDock.h"
#include "CameraMDI.h"
#include "ForceIPDialog.h"
#include "KX_comm.h"
#include "Logger.h"
#include "MultiCamDock.h"
#include "NestedLoopGuard.h"
#include "ShellAsker.h"
#include "ZcpCodec.h"

#include <QHostAddress>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>

namespace {
constexpr uint32_t kShellRegNetworkConfig = 0x0014;
constexpr uint32_t kShellNetworkConfigDhcp = 0x02000000;
} // namespace

// Rebuilds the menu at each opening: the dock fills it, then an "Add" entry goes on top if the
// camera list has a selected camera other than the active one. Without the dock the menu is left
// untouched.
void MainWindow::multicam_menu_showing()
{
    constexpr auto kSignature = "void MainWindow::multicam_menu_showing()";
    if (!p_multicam_dock) {
        KX_LOG_DEBUG() << kSignature << "No multicam_dock!";
        return;
    }
    QMenu* menu = ui->menu_multicam;
    menu->clear();
    p_multicam_dock->build_context_menu(menu);

    QString label;
    const KX_COMM::KX_CAMERA_INFO* selected = nullptr;
    if (p_camera_dock && p_camera_dock->get_selected_row() >= 0)
        selected = p_camera_dock->get_info_by_row(p_camera_dock->get_selected_row());
    if (selected) {
        const CameraMDI* active = get_active_camera();
        // Cameras are compared by IP address. The active camera gets no "Add" entry; with no
        // active camera, whichever one is selected gets it.
        if (!active || active->get_ip_addr() != selected->ip_addr)
            label = tr("Add ") + p_multicam_dock->get_camera_label(selected);
    }
    // A null label, as distinct from an empty one, means there is no camera to add.
    if (label.isNull())
        return;
    // The dock's entries serve as the anchor for insertAction, so they have to be in the menu by
    // now.
    const QList<QAction*> entries = menu->actions();
    if (entries.isEmpty()) {
        KX_LOG_DEBUG() << kSignature << "No action list?!";
        return;
    }
    ui->action_multicam->setText(label);
    menu->insertAction(entries.first(), ui->action_multicam);
}

void MainWindow::network_config()
{
    constexpr auto kSignature = "void MainWindow::network_config()";
    CameraMDI* camera = get_active_camera();
    if (!camera) {
        KX_LOG_WARN() << kSignature << "No active child. This menu shouldn't be enabled!";
        return;
    }
    KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    if (!info) {
        KX_LOG_WARN() << kSignature << "No camera information?!";
        return;
    }
    ForceIPDialog dialog(this);
    dialog.enable_mac_edit(false);
    dialog.allow_dhcp(true);
    dialog.set_camera_info(info);
    // The window may go while the dialog or the question is open: nothing of it is touched then.
    NestedLoopGuard guard(camera);
    // The guard is asked after exec has returned, since the camera can vanish while the dialog
    // runs. info belongs to that camera too, so it must not be read before this test.
    if (ShellAsker::current().exec(dialog) != QDialog::Accepted || guard.gone())
        return;
    const QPointer<CameraMDI> guarded(camera);
    // The state is noted before the pause, so that a refused change resumes a stream that was
    // running and does not start one that was not.
    const bool streaming = info->stream_running != 0;
    if (streaming)
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
    // Copied out now because change_camera_network opens another question, during which the camera
    // and its info may go.
    const uint32_t cam_ip = info->ip_addr;
    const bool sent = change_camera_network(cam_ip, dialog.is_dhcp(), dialog.static_ip, dialog.static_mask,
        dialog.static_gateway, dialog.get_mac_addr());
    if (guard.gone())
        return;
    // Once a request is out, the camera may answer at another address, so its window is closed
    // rather than resumed.
    if (sent)
        close_mdi_child(guarded);
    else if (streaming)
        guarded->resume_video_request();
}

// Asks for confirmation, then sends the change. True means the request was handed to the comms
// object, not that the camera took it. The static settings are sent by MAC address and the DHCP
// request by cam_ip, so a static change works without a usable IP address.
bool MainWindow::change_camera_network(uint32_t cam_ip, bool dhcp, QHostAddress& ip, QHostAddress& mask,
    QHostAddress& gateway, const uint8_t* mac)
{
    QMessageBox question(QMessageBox::Question, tr("Selvane"),
        tr("Changing network parameters may result in the loss of communications with the camera.\n\nAre you sure "
           "you want to continue?"),
        QMessageBox::Yes | QMessageBox::No, this);
    if (ShellAsker::current().exec(question) != QMessageBox::Yes)
        return false;
    if (!comm_ptr) {
        KX_LOG_ERROR() << "bool MainWindow::change_camera_network(...)" << "No comms pointer!";
        return false;
    }
    if (!dhcp) {
        comm_ptr->start_force_ip(mac, KX_COMM::ZCP::key_from_host_order(ip.toIPv4Address()),
            KX_COMM::ZCP::key_from_host_order(mask.toIPv4Address()),
            KX_COMM::ZCP::key_from_host_order(gateway.toIPv4Address()));
        return true;
    }
    // The DHCP request is a register write to one camera, and the broadcast key does not name one.
    if (cam_ip == KX_comm::BROADCAST_KEY) {
        KX_LOG_WARN() << "bool MainWindow::change_camera_network(...)" << "Can't DHCP with a broadcast IP address!";
        return false;
    }
    comm_ptr->start_write_reg(cam_ip, kShellRegNetworkConfig, kShellNetworkConfigDhcp);
    return true;
}
