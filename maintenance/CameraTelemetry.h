#pragma once

// The "Telemetry" dock: watches the health of one newer camera. While logging is on it writes 0 to
// 0xC0C0 every N seconds (N from PollDlg); once the camera acknowledges the write it reads the
// 512-byte telemetry document back, parses it on a worker of the global thread pool and appends one
// row to a 23-column table. The newest row drives eight thermometer gauges, two indicators and
// twelve value fields. The table can be exported as comma-separated text; the gauges can be
// switched between Celsius and Fahrenheit.
//
// The dock follows the active camera window (MaintenanceHost::follow_active_window) and holds it
// in a guarded pointer: when the window closes the dock stops logging and forgets it. A parse still
// running when the dock is deleted hands its row to nobody; the row's items are deleted.
//
// GUI thread only, except the parse task, which gets the block and the scale by value.

#include "CameraMDI.h"

#include <QDockWidget>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardItem>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class KX_comm;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class kxThermo;

class CameraTelemetry : public QDockWidget {
    Q_OBJECT

public:
    explicit CameraTelemetry(QWidget* parent);
    ~CameraTelemetry() override;

    static void parse_sensor_data(QPointer<CameraTelemetry> dock, QByteArray block, bool celsius);

    // Writes the table (header line and one line per row) to a file; false and a warning box when
    // the file cannot be opened.
    bool write_log(const QString& path);

    // The followed camera window; null when none.
    CameraMDI* followed_camera() const { return camera; }
    bool is_logging() const { return poll_timer != 0; }
    bool is_celsius() const { return celsius; }
    QStandardItemModel* log_model() const { return model; }
    // Test hook: runs on the pool thread after a row is built and before it is handed over (null:
    // none).
    static void set_parse_hook(std::function<void()> hook);

signals:
    void parse_done(QList<QStandardItem*> new_row);

public slots:
    void add_null_row();
    void changeTempScale();
    void exportLog();
    void logStartStop();
    void new_active_camera(QMdiSubWindow* window);
    void parse_complete(QList<QStandardItem*> new_row);
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    // One poll; also called without an event when logging starts.
    void timerEvent(QTimerEvent* event) override;
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build_form();
    void retranslate();
    void follow(CameraMDI* window);
    void forget_camera();
    void stop_logging();
    void camera_closing();
    void update_title();
    static QString title_prefix();

    // the form
    std::array<kxThermo*, 8> gauges {};
    std::array<QLabel*, 8> gauge_labels {};
    QRadioButton* rb_sensor_pwr_ok = nullptr;
    QRadioButton* rb_pmbus_alert = nullptr;
    // columns 11 to 22
    std::array<QLineEdit*, 12> fields {};
    std::array<QLabel*, 12> field_labels {};
    QPushButton* pb_temp_scale = nullptr;
    QPushButton* pb_start_stop = nullptr;
    QPushButton* pb_export = nullptr;
    QTableView* log_table = nullptr;

    QPointer<CameraMDI> camera;
    bool celsius = true;
    int poll_timer = 0;
    int poll_period = 1;
    QStandardItemModel* model = nullptr;
    std::unique_ptr<QByteArray> held_reply;
    QPointer<KX_comm> hub;
};
