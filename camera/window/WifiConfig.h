#pragma once

// The camera's Wi-Fi settings (network name, security, passphrase, ad hoc, DHCP or a static
// address): loaded from the camera window's register cache, written back as a chain of
// acknowledged writes when the operator presses Done. Parent: the camera window. GUI thread only.

#include <QDialog>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>

class CameraMDI;
class IPCtrl;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class WifiConfig : public QDialog {
    Q_OBJECT

public:
    static constexpr uint32_t REG_ADDRESSING = 0xC310;
    static constexpr uint32_t REG_ADDRESS = 0xC314;
    static constexpr uint32_t REG_NETMASK = 0xC318;
    static constexpr uint32_t REG_GATEWAY = 0xC31C;
    static constexpr uint32_t BUFFER_SSID = 0xC320;
    static constexpr uint32_t BUFFER_PASSPHRASE = 0xC340;
    static constexpr uint32_t REG_STATUS = 0xC380;
    static constexpr uint32_t REG_SECURITY = 0xC588;
    static constexpr uint32_t DHCP = 0x02000000u;
    static constexpr uint32_t STATIC_ADDRESS = 0x01000000u;
    // The camera's buffers hold the text and its NUL: the network name at most 31 UTF-8 bytes, the
    // passphrase 64.
    static constexpr int max_ssid_bytes = 31;
    static constexpr int max_passphrase_bytes = 64;

    explicit WifiConfig(QWidget* parent);
    ~WifiConfig() override;

    using WriteList = QList<QPair<uint32_t, uint32_t>>;
    const WriteList& write_list() const { return pending_writes; }
    // The buffer bytes of a text: its UTF-8 bytes and one NUL.
    static QByteArray buffer_text(const QString& text);

public slots:
    void security_changed(int new_index);
    void dhcp_toggled(bool checked);
    void on_connect();
    void on_scan();
    void status_update();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op);

private:
    void build_form();
    void init_dialog();
    bool ignore_updates();
    void connect_to_ap();
    void set_static_enabled(bool enabled);
    void disable_controls();
    // The end of the write chain, done or not: busy cursor off, controls on.
    void end_chain();
    void queue_status_group(bool status_last);
    void write_head();

    QPointer<CameraMDI> camera_window;
    QTimer status_timer;
    QHostAddress ip_address;
    QHostAddress net_mask_address;
    QHostAddress gateway_address;
    QString ssid;
    QString passphrase;
    WriteList pending_writes;
    int retry_count = 0;
    int cursor_depth = 0;

    QFrame* control_frame = nullptr;
    QLineEdit* eb_ssid = nullptr;
    QComboBox* cb_security = nullptr;
    QCheckBox* chk_adhoc = nullptr;
    QLineEdit* eb_password = nullptr;
    QRadioButton* rb_dhcp = nullptr;
    QRadioButton* rb_static = nullptr;
    QLabel* lbl_address = nullptr;
    QLabel* lbl_netmask = nullptr;
    QLabel* lbl_gateway = nullptr;
    IPCtrl* ip_addr = nullptr;
    IPCtrl* net_mask = nullptr;
    IPCtrl* gateway = nullptr;
    QPushButton* pb_scan = nullptr;
    QPushButton* pb_done = nullptr;
    QPushButton* pb_cancel = nullptr;
};
