#pragma once

// The camera list dock ("Found Cameras"): finds the cameras that answer the discovery broadcast on
// one chosen network interface, keeps their records, marks cameras that fall silent offline and
// takes them back when they answer again, reads each camera's version registers and shows the
// records in a sortable table from which camera windows are opened.
//
// The dock owns its camera records (KX_COMM::KX_CAMERA_INFO). A camera window keeps a pointer to its
// camera's record while it is open, so a record whose window is open is never dropped (except when
// the dock itself is destroyed, after every camera window has closed).
//
// Everything runs on the GUI thread. The hub's reply and time-out signals arrive queued.

#include "CameraVersionReads.h"
#include "KxCameraInfo.h"

#include <QBasicTimer>
#include <QDockWidget>
#include <QModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KX_comm;
class QHostAddress;
class QProcess;
class QAction;
class QActionGroup;
class QMenu;
class QStandardItemModel;
class QTimer;
class kxTableView;

namespace Ui {
class CameraDock;
}

class CameraDock : public QDockWidget {
    Q_OBJECT

public:
    // Version registers read after discovery (through the hub's broadcast socket while the camera
    // has no control socket of its own).
    static constexpr uint32_t GIGE_REG_BOOTLOADER_VER = CameraVersionReads::GIGE_REG_BOOTLOADER_VER;
    static constexpr uint32_t GIGE_REG_SENSOR_VER = CameraVersionReads::GIGE_REG_SENSOR_VER;
    static constexpr uint32_t GIGE_REG_FPGA_VER = CameraVersionReads::GIGE_REG_FPGA_VER;
    static constexpr uint32_t BROADCAST_KEY = 0xFFFFFFFF;
    static constexpr int column_count = 15; // 14 shown, the last one holds the record's list index
    static constexpr int list_index_column = 14;
    static constexpr uint32_t missing_scans_limit = 79; // offline on the 81st tick without an answer
    static constexpr uint32_t offline_holdoff_ticks = 10;
    static constexpr int discovery_every_ticks = 9;

    // Scales the dock's own timers (scan tick 250 ms, reopen delay 500 ms, start 1000 ms); tests
    // shorten them. Read when a timer is started.
    static void set_time_scale(double scale);
    static double time_scale();
    // The ticks without an answer after which a camera is taken for missing (missing_scans_limit
    // unless set). Tests that shorten the tick lengthen it: at a 10 ms tick, 80 ticks are less than
    // a loaded machine may keep a camera from answering.
    static void set_missing_scans(uint32_t limit);

    explicit CameraDock(QWidget* parent = nullptr);
    ~CameraDock() override;

    // ---- scanning
    void search_for_cameras(bool clear);
    void set_scanning(bool on);
    bool is_scanning() const { return scan_timer.isActive(); }
    void mark_camera_offline(uint32_t ip);
    void reopen_on_return(uint32_t ip);
    void clear_camera_list();

    // ---- interfaces
    void update_interfaces();
    QString get_interface_name() const;
    void remove_current_interface();

    // ---- the table
    void add_row(int row, const KX_COMM::KX_CAMERA_INFO* info);
    // The list index of a table row (-1: the current row); -1 when the row shows no record.
    int get_list_index(int row) const;
    KX_COMM::KX_CAMERA_INFO* get_info_by_row(int row) const;
    int get_selected_row() const;
    // The table row that shows the camera with that address key; -1 when no row does.
    int find_in_table(uint32_t ip) const;
    void sort_table(int column, bool toggle);
    void update_table_view();
    void open_selected_camera(const std::function<void(QString)>& retry_callback);
    void open_camera(int index);
    // Selects the row of the listed camera with that address key and opens it as
    // open_selected_camera does; false (nothing selected or opened) when no row shows it.
    bool open_camera_by_address(uint32_t ip, const std::function<void(QString)>& retry_callback = {});

    // The records, in the order in which they were first discovered (for the docks and tests).
    int camera_count() const { return static_cast<int>(camera_list.size()); }
    const KX_COMM::KX_CAMERA_INFO* camera_at(int index) const;
    QStandardItemModel* table_model() const { return camera_data; }
    kxTableView* table() const;
    QMenu* get_arrange_menu() const { return arrange_menu; }
    bool stream_on_connect() const;

    // The translated header names of columns 0 to 13, in model order.
    static QStringList column_names();

public slots:
    void finish_setup();
    void do_connect_comms();
    void refresh_cameras();
    void do_update_data();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void handle_msg_timeout(uint32_t ip_addr, uint32_t reg_addr, bool read_op);
    // A read through the hub's broadcast socket ended; camera_ip is the camera it went to.
    void handle_broadcast_read(uint32_t camera_ip, uint32_t reg_addr, bool answered);
    void delay_camera_open();
    void do_reset();
    void do_clear_all_entries();
    void do_clear_entry();
    void do_interface_changed(int new_index);
    void do_hdr_clicked(int index);
    void arrange_clicked(QObject* obj_ptr);
    void scroll_changed(int value);
    void open_selected_camera();
    void do_item_selected(const QModelIndex& index);
    void read_settings();
    void write_settings();
    void do_add_column();
    // The context menu's camera commands (CameraDockCommands.cpp).
    void do_force_ip();
    void do_set_packet_delay();
    void do_factory_console();
    void do_multicam();
    void do_dock();

public:
    // Sends the force-IP dialog's choice for the current row's camera (0xFFFFFFFF without one) and
    // rebuilds the list when the change went out.
    void apply_network_config(bool dhcp, QHostAddress& ip, QHostAddress& mask, QHostAddress& gateway, const uint8_t* mac);
    // The context menu as it would open now (for the dock's own event and the tests).
    void fill_context_menu(QMenu* menu);

signals:
    void search_complete();
    void update_cam_info();

protected:
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void handle_scan_event();
    void take_discovered(KX_comm& hub, bool accept_all);
    void camera_returned(int index, const KX_COMM::KX_CAMERA_INFO& answer);
    // Takes the identity texts of a discovery answer into a known record and reads its versions again.
    void refresh_identity(KX_COMM::KX_CAMERA_INFO& known, const KX_COMM::KX_CAMERA_INFO& answer);
    void start_scan_timer();
    void stop_scan_timer();
    void restart_scan();

    // Sends one version read; true when it was handed to the hub.
    bool request_version(KX_comm& hub, uint32_t ip, uint32_t reg);
    void version_answered(uint32_t ip, uint32_t reg);
    void version_failed(uint32_t ip, uint32_t reg);
    // Files a version reply in the record; false when the hub holds no value for it.
    bool store_version(KX_comm& hub, uint32_t ip, uint32_t reg, KX_COMM::KX_CAMERA_INFO& info);

    int index_of(uint32_t ip) const;
    bool has_camera_window(uint32_t ip) const;
    // Drops the record at index and renumbers (or removes) the rows that show records.
    void drop_record(int index);
    void restore_selection();
    void init_table();
    // Widens each column to its title where the title needs more.
    void fit_column_titles();
    void init_context_menu();
    void retranslate();
    KX_comm* current_comm() const;

    std::unique_ptr<Ui::CameraDock> ui;
    std::vector<std::unique_ptr<KX_COMM::KX_CAMERA_INFO>> camera_list;
    QStandardItemModel* camera_data = nullptr;
    QPointer<KX_comm> comm;
    uint32_t adapter_address = 0;
    uint32_t adapter_mask = 0;
    QBasicTimer scan_timer;
    bool scan_paused = false;
    int tick_count = 0;

    // The refresh pass: the next record to show; the version reads of the pass and of returning
    // cameras.
    int fill_index = 0;
    CameraVersionReads version_reads;
    uint32_t open_ip = 0;

    uint32_t selected_ip = 0;
    bool had_focus = false;
    // The camera selected when the scan resumed and rebuilt the list: selected again once its row
    // is back (0: none), and the camera of the row that stands in for it until then.
    uint32_t reselect_ip = 0;
    uint32_t stand_in_ip = 0;
    QSet<QString> interface_names;
    QTimer* interface_timer = nullptr;

    int sorted_col = 0;
    int sort_order = 0;
    int h_scroll_pos = 0;
    int v_scroll_pos = 0;
    bool restoring_view = false;
    QList<QAction*> arrange_actions;
    QActionGroup* arrange_group = nullptr;
    QMenu* arrange_menu = nullptr;
};
