#pragma once

// The camera's access-point scan: starts the scan (0xC384 := 1), waits a fixed time, reads the
// results buffer 0xC388 and lists the access points it holds; the chosen one fills the Wi-Fi
// settings dialog. Parent: the camera window. GUI thread only.

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>

#include <cstdint>

class CameraMDI;
class QListWidget;
class QPushButton;

// One record of the scan results buffer (36 bytes).
struct wifi_scan_results {
    static constexpr int record_bytes = 36;
    char ssid[33] = {};       // UTF-8, ending at the first NUL (all 33 bytes without one)
    uint8_t security = 0;     // 0 Unknown, 1 Open, 2 WEP, 3 WPA-PSK
    uint8_t adhoc = 0;        // non-zero: an ad-hoc network
    uint8_t quality = 0;      // signal quality in percent
    QString name() const;
};

class WifiScan : public QDialog {
    Q_OBJECT

public:
    static constexpr uint32_t REG_START_SCAN = 0xC384;
    static constexpr uint32_t BUFFER_SCAN = 0xC388;
    static constexpr int scan_bytes = 512;
    static constexpr int max_records = 14;

    explicit WifiScan(QWidget* parent);
    ~WifiScan() override;

    // Starts a scan, then runs the dialog.
    int exec() override;
    void set_current_ssid(const QString& ssid) { current_ssid = ssid; }
    // The record of the selected line, or null.
    const wifi_scan_results* get_ap_info() const;
    const QList<wifi_scan_results>& results() const { return scan_results; }
    // The lines for a results buffer (only whole records inside the bytes given), and the records.
    static QList<wifi_scan_results> parse_results(const QByteArray& buffer);
    static QString line_text(const wifi_scan_results& record, const QString& current_ssid);
    // The wait between the scan's start and the read of its results (5000 ms); tests shorten it,
    // 0 restores it.
    static void set_scan_wait_ms(int ms);

public slots:
    void on_scan();
    void scan_timeout();
    void on_ok();
    void on_cancel();
    void ap_selected(QModelIndex model_index);
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);

private:
    CameraMDI* camera() const;
    void restore_cursor();

    QPointer<CameraMDI> camera_window;
    QListWidget* ap_list = nullptr;
    QPushButton* pb_scan = nullptr;
    QPushButton* pb_OK = nullptr;
    QPushButton* pb_cancel = nullptr;
    QString current_ssid;
    QList<wifi_scan_results> scan_results;
    int cursor_depth = 0;
};
