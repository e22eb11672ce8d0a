#pragma once

// "Network Configuration": DHCP or a static address, mask and gateway for a camera, addressed by its
// MAC address. The camera list's "Change IP Address..." and the main window's Network command use
// it; after an accepted exec the caller reads is_dhcp, the static_* values and get_mac_addr.

#include "KxCameraInfo.h"

#include <QDialog>
#include <QHostAddress>

#include <array>
#include <cstdint>

class IPCtrl;
class MacCtrl;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

class ForceIPDialog : public QDialog {
    Q_OBJECT

public:
    explicit ForceIPDialog(QWidget* parent = nullptr);

    void enable_mac_edit(bool enable);
    // Enables "DHCP"; false also chooses "Static".
    void allow_dhcp(bool allow);
    // Fills the editors from a record (null: no DHCP, "Static", editors as they are).
    void set_camera_info(const KX_COMM::KX_CAMERA_INFO* info);
    // Addresses in network byte order (as a camera record holds them).
    void set_ip_addr(uint32_t ip);
    void set_net_mask(uint32_t mask);
    void set_gateway(uint32_t gateway);
    bool is_dhcp() const;
    // The dialog's copy of the MAC editor's six bytes (valid after an accepted exec).
    const uint8_t* get_mac_addr();

    // Meaningful after an accept with "Static" chosen; empty otherwise.
    QHostAddress static_ip;
    QHostAddress static_mask;
    QHostAddress static_gateway;

    // The form's widgets (object names as in the form).
    MacCtrl* mac_addr = nullptr;
    QRadioButton* rb_dhcp = nullptr;
    QRadioButton* rb_static = nullptr;
    IPCtrl* ip_addr = nullptr;
    IPCtrl* net_mask = nullptr;
    IPCtrl* gateway = nullptr;
    QLabel* lblIPAddress = nullptr;
    QLabel* lblNetMask = nullptr;
    QLabel* lblGateway = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void dhcp_toggled(bool checked);
    // With a MAC octet that is no hexadecimal byte: "Invalid Entry", the dialog stays open.
    void accept() override;

private:
    std::array<uint8_t, 6> mac_copy {};
};
