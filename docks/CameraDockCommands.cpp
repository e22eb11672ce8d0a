// The camera list's context menu and its camera commands: the camera's network settings (force IP
// or DHCP), the older cameras' stream packet delay, the factory console, adding the camera to the
// multi-camera group, and docking the floating list again.

#include "CameraDock.h"
#include "ui_CameraDock.h"

#include "CameraDockHost.h"
#include "ForceIPDialog.h"
#include "KX_comm.h"
#include "Logger.h"
#include "ZcpCodec.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHostAddress>
#include <QInputDialog>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kDockRegPacketDelay = 0x0D08; // GIGE_REG_SCPD0

// The camera windows' generation test: the older cameras' model text holds "WD" or "JQ".
bool dock_is_older_camera(const KX_COMM::KX_CAMERA_INFO* info)
{
    // A null record counts as an older camera, so a caller that must not treat "no record" that
    // way tests for null first, as both callers here do.
    if (!info)
        return true;
    // The search is bounded by the array size because the model text may fill the whole array
    // without a closing zero; the byte array then takes the full size instead of reading past the
    // end.
    const char* end = static_cast<const char*>(std::memchr(info->model, 0, sizeof info->model));
    const QByteArray model(info->model, end ? end - info->model : qsizetype(sizeof info->model));
    return model.contains("WD") || model.contains("JQ");
}

QString dock_dotted(uint32_t key)
{
    // QHostAddress takes a number in host order, so the record's address key has to be converted
    // before it is printed.
    return QHostAddress(KX_COMM::ZCP::host_order_from_key(key)).toString();
}

} // namespace

// Builds the entries from the state at the moment of the call, so the menu must be filled afresh
// each time it opens. The arrange menu and the host's actions are only added, not handed over:
// they outlive the menu, while the entries created here from texts die with it.
void CameraDock::fill_context_menu(QMenu* menu)
{
    CameraDockHost* host = CameraDockHost::instance();
    if (arrange_menu)
        menu->addMenu(arrange_menu);
    menu->addAction(tr("Add &Column"), this, &CameraDock::do_add_column);
    menu->addSeparator();
    if (host)
        for (QAction* action : host->shell_actions())
            if (action)
                menu->addAction(action);
    menu->addSeparator();
    const bool has_row = ui->table_view->currentIndex().isValid();
    if (has_row)
        menu->addAction(tr("Clear"), this, &CameraDock::do_clear_entry);
    menu->addAction(tr("Clear All"), this, &CameraDock::do_clear_all_entries);
    menu->addSeparator();
    // A valid current row can still show no record, so the record is tested separately from
    // has_row.
    const KX_COMM::KX_CAMERA_INFO* info = has_row ? get_info_by_row(-1) : nullptr;
    // The label carries the delay held in the record: a pkt_delay of 100 reads "Packet Delay
    // (100us)...".
    if (info && !info->offline && dock_is_older_camera(info))
        menu->addAction(tr("Packet Delay (%1us)...").arg(info->pkt_delay), this, &CameraDock::do_set_packet_delay);
    // Offered without a row too, since apply_network_config then addresses BROADCAST_KEY.
    menu->addAction(tr("Change IP Address..."), this, &CameraDock::do_force_ip);
    if (isFloating()) {
        menu->addSeparator();
        menu->addAction(tr("Dock"), this, &CameraDock::do_dock);
    }
    if (host && host->factory_mode()) {
        menu->addSeparator();
        menu->addAction(tr("Open Console"), this, &CameraDock::do_factory_console);
    }
    // The range test keeps at() from being called with an index outside the list, for example
    // while it is still empty.
    if (sorted_col >= 0 && sorted_col < arrange_actions.size())
        arrange_actions.at(sorted_col)->setChecked(true);
}

void CameraDock::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    fill_context_menu(&menu);
    menu.exec(event->globalPos());
}

void CameraDock::do_force_ip()
{
    CameraDockHost* host = CameraDockHost::instance();
    const KX_COMM::KX_CAMERA_INFO* info = get_info_by_row(-1);
    ForceIPDialog dialog(host ? host->message_parent() : this);
    dialog.setMinimumSize(200, 100);
    dialog.enable_mac_edit(true);
    bool in_subnet = false;
    if (info) {
        // The interface entries hold mask and address as hexadecimal text in host order, so the
        // camera's key is brought to the same order before they are compared.
        const uint32_t camera_host_order = KX_COMM::ZCP::host_order_from_key(info->ip_addr);
        for (int i = 0; i < ui->cb_ni->count() && !in_subnet; ++i) {
            const QStringList entry = ui->cb_ni->itemData(i, Qt::UserRole).toStringList();
            if (entry.size() < 3)
                continue;
            bool ok_mask = false;
            bool ok_address = false;
            const uint32_t mask = entry.at(1).toUInt(&ok_mask, 16);
            const uint32_t address = entry.at(2).toUInt(&ok_address, 16);
            in_subnet = ok_mask && ok_address && ((camera_host_order ^ address) & mask) == 0;
        }
    }
    dialog.allow_dhcp(info && !info->offline && in_subnet);
    if (info)
        dialog.set_camera_info(info);
    // The dialog runs its own event loop, in which the list can change. The record pointer is
    // therefore not used after it; apply_network_config looks the current row up again.
    if (dialog.exec() != QDialog::Accepted)
        return;
    apply_network_config(dialog.is_dhcp(), dialog.static_ip, dialog.static_mask, dialog.static_gateway,
        dialog.get_mac_addr());
}

void CameraDock::apply_network_config(bool dhcp, QHostAddress& ip, QHostAddress& mask, QHostAddress& gateway,
    const uint8_t* mac)
{
    const KX_COMM::KX_CAMERA_INFO* info = get_info_by_row(-1);
    const uint32_t camera_ip = info ? info->ip_addr : BROADCAST_KEY;
    CameraDockHost* host = CameraDockHost::instance();
    // When the change did not go out, the list and the running scan stay as they are.
    if (!host || !host->change_camera_network(camera_ip, dhcp, ip, mask, gateway, mac))
        return;
    // The camera answers under its new address: the list is built anew.
    stop_scan_timer();
    search_for_cameras(true);
}

void CameraDock::do_set_packet_delay()
{
    KX_COMM::KX_CAMERA_INFO* info = get_info_by_row(-1);
    if (!info)
        return;
    CameraDockHost* host = CameraDockHost::instance();
    bool ok = false;
    // Copied before the prompt opens, because the record behind info may be gone when it closes;
    // the address is what finds it again.
    const uint32_t camera_ip = info->ip_addr;
    const int value = QInputDialog::getInt(host ? host->message_parent() : this, tr("Packet Delay"),
        tr("Enter delay (microseconds):"), int(info->pkt_delay), 10, 1000000, 1, &ok);
    if (!ok)
        return;
    // The list may have been built anew while the prompt was open: the camera's record is found again.
    const auto record = std::find_if(camera_list.begin(), camera_list.end(),
        [camera_ip](const std::unique_ptr<KX_COMM::KX_CAMERA_INFO>& entry) { return entry->ip_addr == camera_ip; });
    if (record == camera_list.end())
        return;
    info = record->get();
    // The camera's stream set-up writes the record's value when the stream is next set up.
    info->pkt_delay = uint32_t(value);
    // Only the active camera gets the register written at once; for the others the new value just
    // waits in the record.
    if (!host || host->active_camera_ip() != info->ip_addr)
        return;
    KX_comm* hub = current_comm();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    hub->start_write_reg(info->ip_addr, kDockRegPacketDelay, uint32_t(value));
}

void CameraDock::do_factory_console()
{
    const KX_COMM::KX_CAMERA_INFO* info = get_info_by_row(-1);
    if (!info)
        return;
    const QString address = dock_dotted(info->ip_addr);
    // Older cameras serve their console as a web page on port 4200, opened in the default browser;
    // the others are reached over SSH with the program named in the settings.
    if (dock_is_older_camera(info)) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("http://%1:4200").arg(address)));
        return;
    }
    QSettings settings;
    const QString program = settings.value(QStringLiteral("Preferences/putty_path")).toString();
    // The console lives until the dock ends; its end and errors are not watched.
    auto* console = new QProcess(this);
    // The arguments go as a list, so neither they nor a program path with spaces needs quoting.
    console->start(program, { QStringLiteral("-ssh"), address }, QIODevice::ReadWrite);
}

void CameraDock::do_multicam()
{
    const KX_COMM::KX_CAMERA_INFO* info = get_info_by_row(-1);
    if (!info || info->offline)
        return;
    CameraDockHost* host = CameraDockHost::instance();
    // A missing host and a refusal by add_to_multicam end in the same log entry.
    if (!host || !host->add_to_multicam(info->ip_addr))
        KX_LOG_ERROR() << Q_FUNC_INFO << "No multi-camera dock!";
}

void CameraDock::do_dock()
{
    setFloating(false);
}
