#pragma once

// "ZCP Peek & Poke": reads and writes single registers of one camera. The FPGA tab goes through the
// JSON exchange at 0xC0DC (request written, reply read back for a read), the ZCP tab through the
// hub's register read and write; an older camera gets the Temps tab, refreshed from 0xC2A8 every
// second. Entries are 1 to 8 hexadecimal digits; anything else is refused with a message and sends
// nothing. Every read drops the hub's cached copy first, so a value shown was read from the camera.
// Only the answer to the console's own outstanding read is shown (known by its request id: the
// camera window's reads of the same register, queued or under way before it, are passed over), and
// never over a value the operator typed after the read started. Likewise only the end of the
// console's own write is shown (its request id again), not that of a write of the same register
// queued before it.
//
// Lives for one modal run; GUI thread only.

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>

class KX_comm;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

class PeekPokeDialog : public QDialog {
    Q_OBJECT

public:
    explicit PeekPokeDialog(QWidget* parent);
    ~PeekPokeDialog() override;

    void set_ip_addr(uint32_t ip);

public slots:
    void read_reg();
    void write_reg();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void read_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, bool answered);
    void write_done(uint32_t ip_addr, uint32_t reg_addr, quint16 request, quint32 write_status);
    void update_camera_info();

private:
    void build_form();
    // The entry's number; on a bad or empty entry: the status text, the focus, and nothing.
    std::optional<uint32_t> take_entry(QLineEdit* entry, bool address);
    void set_status(const QString& text);
    // Shows a value read for the operator in entry, unless the operator has typed there since.
    void show_read_value(QLineEdit* entry, const QString& value);
    // Shows the answer to the console's own read of reg_addr, as the hub holds it now.
    void show_own_read(uint32_t ip_addr, uint32_t reg_addr);

    QTabWidget* pp_tab = nullptr;
    QLabel* status_msg = nullptr;
    QPushButton* pbRead = nullptr;
    QPushButton* pbWrite = nullptr;
    QPushButton* pbClose = nullptr;
    QLineEdit* fpga_reg = nullptr;
    QLineEdit* fpga_value = nullptr;
    QLineEdit* ebReg = nullptr;
    QLineEdit* ebValue = nullptr;
    QLineEdit* eb_comp_side_temp = nullptr;
    QLineEdit* eb_img_side_temp = nullptr;

    uint32_t camera_ip = 0;
    std::optional<uint32_t> pending_address;
    // The register the operator asked for (the FPGA register during an FPGA exchange).
    uint32_t asked_register = 0;
    bool read_back = false;
    // The request id of the console's own write while its acknowledge is awaited: only its end is
    // shown, not that of a write of the same register another writer queued before it.
    std::optional<uint16_t> own_write;
    // The request id of the read of the pending address the console itself started, while it is
    // under way: only its outcome is shown. The camera window's own reads of the same register are
    // not the operator's answer, even when they end while this one waits behind them.
    std::optional<uint16_t> own_read;
    QTimer* refresh_timer = nullptr;
    QPointer<KX_comm> hub;
};
