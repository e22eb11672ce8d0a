/*
 * Builds the network form and turns its entries into values the caller reads after an accepted
 * exec. The two radio buttons decide whether the address editors are enabled, and dhcp_toggled
 * keeps both in step. Records fill the editors through set_camera_info, which converts addresses
 * from wire to host order. On OK, accept first checks the MAC address and then copies the results
 * into members, so the caller need not read the editors.
 */
#include "ForceIPDialog.h"

#include "IPCtrl.h"
#include "Logger.h"
#include "MacCtrl.h"
#include "ZcpCodec.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>

ForceIPDialog::ForceIPDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ForceIPDialog"));
    setWindowTitle(tr("Network Configuration"));
    auto* outer = new QHBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    mac_addr = new MacCtrl(this);
    mac_addr->setObjectName(QStringLiteral("mac_addr"));
    rb_dhcp = new QRadioButton(tr("DHCP"), this);
    rb_dhcp->setObjectName(QStringLiteral("rb_dhcp"));
    rb_static = new QRadioButton(tr("Static"), this);
    rb_static->setObjectName(QStringLiteral("rb_static"));
    rb_dhcp->setChecked(true);
    ip_addr = new IPCtrl(this);
    ip_addr->setObjectName(QStringLiteral("ip_addr"));
    net_mask = new IPCtrl(this);
    net_mask->setObjectName(QStringLiteral("net_mask"));
    gateway = new IPCtrl(this);
    gateway->setObjectName(QStringLiteral("gateway"));
    lblIPAddress = label("lblIPAddress", tr("IP Address:"));
    lblNetMask = label("lblNetMask", tr("Net Mask:"));
    lblGateway = label("lblGateway", tr("Gateway:"));

    grid->addWidget(label("lbl1", tr("MAC Addr:")), 0, 0);
    grid->addWidget(mac_addr, 0, 1);
    grid->addWidget(label("lblAddressType", tr("Address Type:")), 1, 0);
    auto* types = new QHBoxLayout;
    types->addWidget(rb_dhcp);
    types->addWidget(rb_static);
    types->addStretch();
    grid->addLayout(types, 1, 1);
    grid->addWidget(lblIPAddress, 2, 0);
    grid->addWidget(ip_addr, 2, 1);
    grid->addWidget(lblNetMask, 3, 0);
    grid->addWidget(net_mask, 3, 1);
    grid->addWidget(lblGateway, 4, 0);
    grid->addWidget(gateway, 4, 1);
    outer->addLayout(grid);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttonBox, 0, Qt::AlignTop);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ForceIPDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ForceIPDialog::reject);
    // Cancel is the default button, so Return does not confirm a change of addressing. Without an
    // explicit default, the button box would make its accept button the default.
    buttonBox->button(QDialogButtonBox::Ok)->setDefault(false);
    buttonBox->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttonBox->button(QDialogButtonBox::Cancel)->setDefault(true);
    connect(rb_dhcp, &QRadioButton::toggled, this, &ForceIPDialog::dhcp_toggled);
    // rb_dhcp was checked before the signal was connected, so the first state is applied by hand.
    dhcp_toggled(rb_dhcp->isChecked());
    // The usual size, or more where the fonts need it: no address or choice is clipped.
    resize(sizeHint().expandedTo(QSize(292, 150)));
}

void ForceIPDialog::enable_mac_edit(bool enable)
{
    mac_addr->setEnabled(enable);
}

// Call this after set_camera_info: a record with the DHCP bit set checks rb_dhcp again, even while
// the button is disabled.
void ForceIPDialog::allow_dhcp(bool allow)
{
    rb_dhcp->setEnabled(allow);
    if (!allow) {
        rb_static->setChecked(true);
        // toggled is not emitted when "Static" was chosen already, so the editors are enabled
        // directly.
        dhcp_toggled(false);
    }
}

void ForceIPDialog::dhcp_toggled(bool checked)
{
    // The list's type is spelled out because labels and editors have different pointer types, from
    // which a plain braced list could not be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*> { lblIPAddress, ip_addr, lblNetMask, net_mask, lblGateway, gateway })
        widget->setEnabled(!checked);
}

void ForceIPDialog::set_camera_info(const KX_COMM::KX_CAMERA_INFO* info)
{
    if (!info) {
        rb_dhcp->setEnabled(false);
        rb_static->setChecked(true);
        dhcp_toggled(false);
        return;
    }
    set_ip_addr(info->ip_addr);
    set_net_mask(info->subnet_mask);
    set_gateway(info->gateway);
    mac_addr->set_mac(info->mac);
    // Bit 0x2 of ip_config chooses DHCP; the other bits are ignored here.
    if (info->ip_config & 0x2) {
        rb_dhcp->setChecked(true);
        dhcp_toggled(true);
    } else {
        rb_static->setChecked(true);
        dhcp_toggled(false);
    }
}

void ForceIPDialog::set_ip_addr(uint32_t ip)
{
    ip_addr->set_address(QHostAddress(KX_COMM::ZCP::host_order_from_key(ip)));
}

void ForceIPDialog::set_net_mask(uint32_t mask)
{
    net_mask->set_address(QHostAddress(KX_COMM::ZCP::host_order_from_key(mask)));
}

void ForceIPDialog::set_gateway(uint32_t value)
{
    gateway->set_address(QHostAddress(KX_COMM::ZCP::host_order_from_key(value)));
}

bool ForceIPDialog::is_dhcp() const
{
    return rb_dhcp->isChecked();
}

const uint8_t* ForceIPDialog::get_mac_addr()
{
    // If the editor holds no valid address, the copy keeps its earlier bytes, zeros at first. The
    // returned pointer is valid as long as the dialog.
    if (const uint8_t* mac = mac_addr->get_mac())
        std::memcpy(mac_copy.data(), mac, mac_copy.size());
    return mac_copy.data();
}

void ForceIPDialog::accept()
{
    // No change goes out to a MAC address that does not parse.
    if (!mac_addr->get_mac()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The MAC address is not valid.";
        QMessageBox::critical(this, tr("Invalid Entry"), tr("The MAC address must be six hexadecimal bytes."));
        return;
    }
    // Called for its effect on mac_copy; the returned pointer is not needed.
    get_mac_addr();
    if (!rb_dhcp->isChecked()) {
        static_ip = ip_addr->get_address();
        static_mask = net_mask->get_address();
        static_gateway = gateway->get_address();
    }
    QDialog::accept();
}

#include "moc_ForceIPDialog.cpp"
