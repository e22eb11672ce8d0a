/*
 * Shows the camera's wireless settings and writes changed ones back step by step. A timer polls
 * the status register, and each answer lets init_dialog load the form, unless ignore_updates finds
 * that the form differs from the known values. Done starts a chain: the name buffer, the
 * passphrase buffer, then the registers queued in pending_writes, where write_complete sends the
 * next step only after the previous one succeeded. While a chain runs, cursor_depth is above zero
 * and the controls are disabled; end_chain undoes both on success, refusal or timeout. The parent
 * has to be a camera window with a hub, otherwise the form is not built.
 */
#include "WifiConfig.h"

#include "CameraAsker.h"
#include "CameraMDI.h"
#include "IPCtrl.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SourceText.h"
#include "WifiScan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr Qt::WindowFlags kWifiDialogFlags
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QString wifi_hex(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

// The addressing-mode register is tested with its four bytes reversed: bit 1 DHCP, bit 0 static.
uint32_t wifi_reversed(uint32_t value)
{
    // For example, 0x02000000 becomes 0x00000002, which has bit 1 set and means DHCP; 0x01000000
    // becomes 1 and means static.
    return ((value & 0xFF) << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
}

bool wifi_is_dhcp(uint32_t mode)
{
    return (wifi_reversed(mode) & 0x2) != 0;
}

// Tested on its own rather than as "not DHCP": a mode with neither bit set matches neither radio
// button in ignore_updates.
bool wifi_is_static(uint32_t mode)
{
    return (wifi_reversed(mode) & 0x1) != 0;
}

} // namespace

WifiConfig::WifiConfig(QWidget* parent)
    : QDialog(parent, kWifiDialogFlags)
{
    camera_window = qobject_cast<CameraMDI*>(parent);
    if (!camera_window) {
        KX_LOG_DEBUG() << "WifiConfig::WifiConfig(QWidget*)" << "Parent is not a CameraMDI object!";
        return;
    }
    KX_comm* hub = camera_window->hub();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    // Has to come before the connections and init_dialog, which use the widgets it creates.
    build_form();
    // This limits characters, not bytes; on_connect still has to measure the UTF-8 length.
    eb_password->setMaxLength(64);
    connect(cb_security, &QComboBox::currentIndexChanged, this, &WifiConfig::security_changed);
    connect(pb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pb_done, &QPushButton::clicked, this, &WifiConfig::on_connect);
    connect(pb_scan, &QPushButton::clicked, this, &WifiConfig::on_scan);
    connect(rb_dhcp, &QRadioButton::toggled, this, &WifiConfig::dhcp_toggled);
    // Queued, so the three handlers run from the event loop and not inside the hub's emit, where
    // they would start new camera requests.
    connect(hub, &KX_comm::read_reg_complete, this, &WifiConfig::read_complete, Qt::QueuedConnection);
    connect(hub, &KX_comm::msg_timeout, this, &WifiConfig::msg_timeout_event, Qt::QueuedConnection);
    connect(hub, &KX_comm::write_reg_complete, this, &WifiConfig::write_complete, Qt::QueuedConnection);
    connect(camera_window, &CameraMDI::closing, this, &QDialog::reject);
    init_dialog();
    connect(&status_timer, &QTimer::timeout, this, &WifiConfig::status_update);
    status_timer.start(500);
}

WifiConfig::~WifiConfig()
{
    status_timer.stop();
    // Override cursors form a stack for the whole application. A dialog closed in the middle of a
    // chain has to take its own off, or the busy cursor would stay.
    while (cursor_depth > 0) {
        QApplication::restoreOverrideCursor();
        --cursor_depth;
    }
}

void WifiConfig::build_form()
{
    setObjectName(QStringLiteral("WifiConfig"));
    setWindowTitle(tr("WIFI Configuration"));
    resize(329, 204);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    control_frame = new QFrame(this);
    control_frame->setObjectName(QStringLiteral("control_frame"));
    auto* form = new QFormLayout(control_frame);
    form->setObjectName(QStringLiteral("formLayout"));
    form->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, control_frame);
        l->setObjectName(QLatin1StringView(name));
        return l;
    };
    const auto row_layout = [](const char* name) {
        auto* h = new QHBoxLayout;
        h->setObjectName(QLatin1StringView(name));
        return h;
    };

    eb_ssid = new QLineEdit(control_frame);
    eb_ssid->setObjectName(QStringLiteral("eb_ssid"));
    form->addRow(label("lbl_ssid", tr("SSID:")), eb_ssid);

    auto* security_row = row_layout("horizontalLayout_4");
    cb_security = new QComboBox(control_frame);
    cb_security->setObjectName(QStringLiteral("cb_security"));
    // The order is part of the register format: the index is the value of the low two bits of
    // REG_SECURITY, from 0 for Unknown to 3 for WPA-PSK. New or moved entries would change what is
    // read and written.
    cb_security->addItems({ tr("Unknown"), tr("Open"), tr("WEP"), tr("WPA-PSK") });
    // as wide as its longest entry: its minimum size hint is then its whole width, in every
    // language and style
    cb_security->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    chk_adhoc = new QCheckBox(tr("Ad Hoc"), control_frame);
    chk_adhoc->setObjectName(QStringLiteral("chk_adhoc"));
    security_row->addWidget(cb_security);
    security_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    security_row->addWidget(chk_adhoc);
    form->addRow(label("lbl_security", tr("Security:")), security_row);

    eb_password = new QLineEdit(control_frame);
    eb_password->setObjectName(QStringLiteral("eb_password"));
    eb_password->setEchoMode(QLineEdit::Normal);
    form->addRow(label("lbl_password", tr("Password:")), eb_password);

    auto* address_type_row = row_layout("horizontalLayout_5");
    rb_dhcp = new QRadioButton(tr("DHCP"), control_frame);
    rb_dhcp->setObjectName(QStringLiteral("rb_dhcp"));
    rb_dhcp->setChecked(true);
    // Both buttons have the same parent, so Qt unchecks one when the other is checked, and
    // watching rb_dhcp alone is enough.
    rb_static = new QRadioButton(tr("Static"), control_frame);
    rb_static->setObjectName(QStringLiteral("rb_static"));
    address_type_row->addWidget(rb_dhcp);
    address_type_row->addWidget(rb_static);
    address_type_row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(label("lbl_address_type", tr("Address Type:")), address_type_row);

    // Returns the row for the form and hands the new control back through the reference, so each
    // call fills one member.
    const auto address_row = [&](const char* layout_name, const char* name, IPCtrl*& control) {
        auto* h = row_layout(layout_name);
        control = new IPCtrl(control_frame);
        control->setObjectName(QLatin1StringView(name));
        control->setFrameShape(QFrame::StyledPanel);
        control->setFrameShadow(QFrame::Raised);
        h->addWidget(control);
        h->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        return h;
    };
    lbl_address = label("lbl_address", tr("IP Address:"));
    form->addRow(lbl_address, address_row("horizontalLayout", "ip_addr", ip_addr));
    lbl_netmask = label("lbl_netmask", tr("Net Mask:"));
    form->addRow(lbl_netmask, address_row("horizontalLayout_2", "net_mask", net_mask));
    lbl_gateway = label("lbl_gateway", tr("Gateway:"));
    form->addRow(lbl_gateway, address_row("horizontalLayout_3", "gateway", gateway));
    grid->addWidget(control_frame, 0, 0);

    auto* buttons = new QVBoxLayout;
    buttons->setObjectName(QStringLiteral("verticalLayout"));
    pb_scan = new QPushButton(tr("Scan"), this);
    pb_scan->setObjectName(QStringLiteral("pb_scan"));
    pb_done = new QPushButton(tr("Done"), this);
    pb_done->setObjectName(QStringLiteral("pb_done"));
    pb_done->setDefault(true);
    pb_cancel = new QPushButton(tr("Cancel"), this);
    pb_cancel->setObjectName(QStringLiteral("pb_cancel"));
    buttons->addWidget(pb_scan);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttons->addWidget(pb_done);
    buttons->addWidget(pb_cancel);
    grid->addLayout(buttons, 0, 1);

    setTabOrder(pb_cancel, eb_ssid);
    setTabOrder(eb_ssid, cb_security);
    setTabOrder(cb_security, chk_adhoc);
    setTabOrder(chk_adhoc, eb_password);
    setTabOrder(eb_password, rb_dhcp);
    setTabOrder(rb_dhcp, rb_static);
    setTabOrder(rb_static, pb_scan);
    // The signal is connected only after the form is built, so the password field gets its first
    // state from this call: disabled, as the index is 0.
    security_changed(cb_security->currentIndex());
}

// The result is one byte longer than the UTF-8 text: "café" has four characters, five bytes, and
// six with the NUL. An empty text gives a single NUL.
QByteArray WifiConfig::buffer_text(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return bytes;
}

// Cancel is left enabled, so the dialog can still be closed.
void WifiConfig::disable_controls()
{
    if (control_frame)
        control_frame->setEnabled(false);
    if (pb_done)
        pb_done->setEnabled(false);
    if (pb_scan)
        pb_scan->setEnabled(false);
}

// Counterpart of the cursor and control changes in connect_to_ap. The depth test keeps it from
// removing an override cursor this dialog did not set.
void WifiConfig::end_chain()
{
    if (cursor_depth > 0) {
        QApplication::restoreOverrideCursor();
        --cursor_depth;
    }
    control_frame->setEnabled(true);
    pb_done->setEnabled(true);
    pb_scan->setEnabled(true);
}

void WifiConfig::set_static_enabled(bool enabled)
{
    for (QWidget* widget : { static_cast<QWidget*>(lbl_address), static_cast<QWidget*>(ip_addr),
             static_cast<QWidget*>(lbl_netmask), static_cast<QWidget*>(net_mask),
             static_cast<QWidget*>(lbl_gateway), static_cast<QWidget*>(gateway) })
        widget->setEnabled(enabled);
}

// Loads the form from the camera window's cached values. The loaded name and addresses also stay
// in members, as the reference against which ignore_updates detects the operator's edits.
void WifiConfig::init_dialog()
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Parent is nullptr!";
        disable_controls();
        return;
    }
    // A known name means the form has been loaded; later status answers leave it alone.
    if (!ssid.isEmpty())
        return;
    const std::unique_ptr<QByteArray> name = camera->read_camera_buffer(BUFFER_SSID, nullptr);
    if (name) {
        // The name ends at the first NUL; a buffer without one is used in full. If the buffer
        // could not be read, the name stays empty and a later status answer tries again.
        const qsizetype end = name->indexOf('\0');
        ssid = QString::fromUtf8(end < 0 ? *name : name->left(end));
    }
    eb_ssid->setText(ssid);
    ip_address = QHostAddress(camera->read_camera_cache(REG_ADDRESS, nullptr));
    net_mask_address = QHostAddress(camera->read_camera_cache(REG_NETMASK, nullptr));
    gateway_address = QHostAddress(camera->read_camera_cache(REG_GATEWAY, nullptr));
    ip_addr->set_address(ip_address);
    net_mask->set_address(net_mask_address);
    gateway->set_address(gateway_address);
    const uint32_t security = camera->read_camera_cache(REG_SECURITY, nullptr);
    // The low two bits are the security type and bit 2 is ad hoc: 0x7 selects WPA-PSK with Ad Hoc
    // checked, 0x2 selects WEP without it.
    cb_security->setCurrentIndex(static_cast<int>(security & 0x3));
    chk_adhoc->setChecked((security & 0x4) != 0);
    const bool dhcp = wifi_is_dhcp(camera->read_camera_cache(REG_ADDRESSING, nullptr));
    if (dhcp)
        rb_dhcp->setChecked(true);
    else
        rb_static->setChecked(true);
    // Called directly because toggled is emitted only on a change, and rb_dhcp may already have
    // had this state.
    set_static_enabled(!dhcp);
}

// read_complete reacts to the status register alone. With that one queued last, and the registers
// read in the order added, the other values are in the cache before the form is loaded from it.
void WifiConfig::queue_status_group(bool status_last)
{
    CameraMDI* camera = camera_window.data();
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_TRACE() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return;
    }
    group->add_reg(REG_ADDRESS);
    group->add_reg(REG_NETMASK);
    group->add_reg(REG_GATEWAY);
    group->add_reg(REG_ADDRESSING);
    group->add_reg(status_last ? REG_SECURITY : REG_STATUS);
    group->add_reg(status_last ? REG_STATUS : REG_SECURITY);
    camera->read_camera_registers(group);
}

void WifiConfig::status_update()
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null parent!";
        return;
    }
    // Once the name is known the form is not reloaded, so the status alone is polled; until then
    // the whole set is requested each time.
    if (!ssid.isEmpty())
        camera->start_camera_read_reg(REG_STATUS);
    else
        queue_status_group(true);
}

void WifiConfig::read_complete(uint32_t ip_addr_, uint32_t reg_addr)
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null parent!";
        return;
    }
    // Answers from other cameras and for other registers are dropped. The trailing underscore
    // keeps the parameter apart from ip_addr, the address control.
    if (ip_addr_ != camera->get_ip_addr() || reg_addr != REG_STATUS)
        return;
    if (!ignore_updates())
        init_dialog();
}

// True when the form differs from the camera's cached mode and security, or from the name and
// addresses last loaded; reloading would then overwrite the operator's input. The password is not
// compared. Without a camera it returns false, so that init_dialog runs and disables the controls.
bool WifiConfig::ignore_updates()
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null parent!";
        return false;
    }
    const uint32_t mode = camera->read_camera_cache(REG_ADDRESSING, nullptr);
    const bool type_matches = (rb_dhcp->isChecked() && wifi_is_dhcp(mode))
        || (rb_static->isChecked() && wifi_is_static(mode));
    if (!type_matches)
        return true;
    const uint32_t security = camera->read_camera_cache(REG_SECURITY, nullptr);
    if (chk_adhoc->isChecked() != ((security & 0x4) != 0))
        return true;
    if (static_cast<uint32_t>(cb_security->currentIndex()) != (security & 0x3))
        return true;
    // While no name has been loaded ssid is empty, so typing the first character is enough to stop
    // a reload.
    if (eb_ssid->text() != ssid)
        return true;
    return ip_addr->get_address() != ip_address || gateway->get_address() != gateway_address
        || net_mask->get_address() != net_mask_address;
}

void WifiConfig::security_changed(int new_index)
{
    // Only WEP (2) and WPA-PSK (3) use a password; Unknown, Open and "no selection" (-1) disable
    // the field.
    eb_password->setEnabled(new_index >= 2);
}

void WifiConfig::dhcp_toggled(bool checked)
{
    set_static_enabled(!checked);
}

void WifiConfig::on_connect()
{
    // The camera keeps the text and its NUL in fixed buffers: a longer text would be cut there.
    const QString name = eb_ssid->text();
    const QString pass = eb_password->text();
    const auto refuse = [this](const KX_LOG::UserText& text) {
        KX_LOG_WARN() << Q_FUNC_INFO << text.logged;
        CameraAsker::current().tell(this, QMessageBox::Warning, windowTitle(), text.shown);
    };
    // Measured in UTF-8 bytes because that is what buffer_text sends; an accented letter such as
    // "é" counts as two.
    if (name.toUtf8().size() > max_ssid_bytes) {
        refuse(KX_LOG::userText([&]() -> QString {
            return tr("The network name is too long: the camera takes at most %1 bytes (UTF-8).")
                .arg(max_ssid_bytes);
        }));
        return;
    }
    if (pass.toUtf8().size() > max_passphrase_bytes) {
        refuse(KX_LOG::userText([&]() -> QString {
            return tr("The password is too long: the camera takes at most %1 bytes (UTF-8).")
                .arg(max_passphrase_bytes);
        }));
        return;
    }
    // Members change only after both checks, so a refused input leaves the reference values for
    // ignore_updates as they were.
    ssid = name;
    passphrase = pass;
    // With DHCP the address fields are not used, and the last loaded addresses are kept.
    if (!rb_dhcp->isChecked()) {
        ip_address = ip_addr->get_address();
        net_mask_address = net_mask->get_address();
        gateway_address = gateway->get_address();
    }
    connect_to_ap();
}

// Prepares the register queue but sends only the name buffer; write_complete drives everything
// after that. The queue is cleared first, as an earlier chain that failed may have left entries in
// it.
void WifiConfig::connect_to_ap()
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Parent is nullptr!";
        disable_controls();
        return;
    }
    pending_writes.clear();
    // The reverse of the decoding in init_dialog: WPA-PSK (3) with Ad Hoc gives 3 + 4 = 7.
    pending_writes.append({ REG_SECURITY,
        static_cast<uint32_t>(cb_security->currentIndex()) + (chk_adhoc->isChecked() ? 4u : 0u) });
    if (!rb_dhcp->isChecked()) {
        // Written as read: the first octet in the most significant byte.
        pending_writes.append({ REG_ADDRESS, ip_address.toIPv4Address() });
        pending_writes.append({ REG_GATEWAY, gateway_address.toIPv4Address() });
        pending_writes.append({ REG_NETMASK, net_mask_address.toIPv4Address() });
        // Queued after the three addresses, so they are already written when the mode changes to
        // static.
        pending_writes.append({ REG_ADDRESSING, STATIC_ADDRESS });
    } else {
        pending_writes.append({ REG_ADDRESSING, DHCP });
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Counts the cursor just set, and also marks the chain as running for msg_timeout_event.
    ++cursor_depth;
    disable_controls();
    retry_count = 0;
    camera->write_camera_buffer(BUFFER_SSID, buffer_text(ssid));
}

// Sends the first entry but leaves it in the queue; write_complete removes it after success, so a
// timeout can send the same entry again.
void WifiConfig::write_head()
{
    if (CameraMDI* camera = camera_window.data(); camera && !pending_writes.isEmpty())
        camera->write_camera_register(pending_writes.first().first, pending_writes.first().second);
}

void WifiConfig::write_complete(uint32_t ip_addr_, uint32_t reg_addr)
{
    CameraMDI* camera = camera_window.data();
    if (!camera || ip_addr_ != camera->get_ip_addr()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not for us.";
        return;
    }
    KX_comm* hub = camera->hub();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (!control_frame)
        return;
    // The limit applies to each write, not to the whole chain, so a completed write starts the
    // count again.
    retry_count = 0;
    if (reg_addr == BUFFER_SSID) {
        if (hub->take_write_status(ip_addr_, reg_addr) == 0) {
            camera->write_camera_buffer(BUFFER_PASSPHRASE, buffer_text(passphrase));
        } else {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write GIGE_REG_WIFI_SSID!";
            // The dialog stays open with its input, so the operator can press Done again.
            end_chain();
        }
        return;
    }
    if (reg_addr == BUFFER_PASSPHRASE) {
        const uint32_t status = hub->take_write_status(ip_addr_, reg_addr);
        if (status != 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write GIGE_REG_WIFI_PASSPHRASE!";
            // connect_to_ap queues at least two registers, security and addressing mode, before it
            // sends the name, so an empty queue here means the chain is out of step.
            end_chain();
        } else if (pending_writes.isEmpty()) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unexpectedly empty write_list!";
            end_chain();
        } else {
            write_head();
        }
        return;
    }
    // Other writes to the same camera are reported here too; only the entry at the head of the
    // queue moves the chain on.
    if (pending_writes.isEmpty() || reg_addr != pending_writes.first().first)
        return;
    if (hub->take_write_status(ip_addr_, reg_addr) != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write" << wifi_hex(reg_addr);
        end_chain();
        return;
    }
    pending_writes.removeFirst();
    if (pending_writes.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "All done!";
        // Ends the chain before closing, so the normal cursor is back when the dialog returns.
        end_chain();
        accept();
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Success! Now send:" << wifi_hex(pending_writes.first().first)
                   << wifi_hex(pending_writes.first().second);
    write_head();
}

void WifiConfig::msg_timeout_event(uint32_t ip_addr_, uint32_t reg_addr, bool read_op)
{
    CameraMDI* camera = camera_window.data();
    if (!camera || ip_addr_ != camera->get_ip_addr() || !control_frame)
        return;
    // Only registers and buffers this dialog loads or writes are of interest. A status timeout is
    // not listed and is dropped, as the timer asks again anyway.
    switch (reg_addr) {
    case REG_ADDRESSING:
    case REG_ADDRESS:
    case REG_NETMASK:
    case REG_GATEWAY:
    case BUFFER_SSID:
    case BUFFER_PASSPHRASE:
    case REG_SECURITY:
        break;
    default:
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Timed out on reg_addr:" << wifi_hex(reg_addr) << "read:" << read_op;
    // A status read that timed out is read again by the next status update; only the chain's own
    // writes count.
    if (read_op || cursor_depth == 0)
        return;
    ++retry_count;
    // A lost name or passphrase write ends the chain, as its refusal does: re-sending the head
    // register would skip the buffer.
    const bool buffer = reg_addr == BUFFER_SSID || reg_addr == BUFFER_PASSPHRASE;
    // Allows three attempts per register: the first and second timeouts send it again, and the
    // third raises the count to 3 and ends the chain.
    if (!buffer && !pending_writes.isEmpty() && retry_count <= 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Retrying:" << wifi_hex(pending_writes.first().first)
                       << wifi_hex(pending_writes.first().second);
        write_head();
        return;
    }
    if (!pending_writes.isEmpty())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Retries exceeded! Unable to write:" << wifi_hex(pending_writes.first().first)
                       << wifi_hex(pending_writes.first().second);
    // Reached after the last retry or a lost buffer; the controls come back and the dialog stays
    // open.
    end_chain();
}

void WifiConfig::on_scan()
{
    CameraMDI* camera = camera_window.data();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Parent is nullptr!";
        disable_controls();
        return;
    }
    // No new status reads are started while the scan is open.
    status_timer.stop();
    WifiScan scan(camera);
    scan.set_current_ssid(eb_ssid->text());
    // the camera window (and this dialog with it) may go while the scan is open
    NestedLoopGuard guard(this);
    const int result = CameraAsker::current().exec(scan);
    // Once the guard reports the dialog gone no member may be touched, so this test comes before
    // the timer is restarted.
    if (guard.gone())
        return;
    // Polling resumes whether the scan was accepted or cancelled.
    status_timer.start(500);
    if (result != QDialog::Accepted)
        return;
    // The record comes from the scan dialog, so it is used up here before that local object goes
    // out of scope.
    const wifi_scan_results* record = scan.get_ap_info();
    if (!record)
        return;
    // If the chosen network differs from the loaded settings, ignore_updates now returns true and
    // the polling leaves this choice in place.
    eb_ssid->setText(record->name());
    // Types above 3 have no entry in the list and are shown as Unknown. A changed index also runs
    // security_changed, which enables or disables the password field for the new network.
    cb_security->setCurrentIndex(record->security <= 3 ? record->security : 0);
    chk_adhoc->setChecked(record->adhoc != 0);
}

#include "moc_WifiConfig.cpp"
