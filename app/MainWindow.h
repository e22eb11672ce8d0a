#pragma once

// The application's one main window: the MDI area for camera and playback windows, the menus of
// the form "main_wnd", the docks, the status bar, the image pool and the communication hub.
//
// Created lazily by GetInstance and reached from everywhere through it; it deletes itself when
// its close is accepted, after which GetInstance hands out the empty pointer. Everything here
// runs on the GUI thread.

#include "ShellLinkHost.h"
#include "ShellSaveHost.h"
#include "ShellVideoHost.h"
#include "SourceText.h"

#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVersionNumber>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QActionGroup;
class QCloseEvent;
class QDockWidget;
class QEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSessionManager;
class QSettings;
class QPalette;
class CameraMDI;
class CountdownDialog;
class KX_comm;
class CameraDock;
class ControlPanel;
class ShellPanelHost;
class PlaybackMetaInfo;
class ShellCameraHost;
class ShellPlaybackHost;
class ShellDockHost;
class ShellMultiCamHost;
class ShellHistoHost;
class CameraLogs;
class HistoDock;
class MultiCamDock;
class QHostAddress;
class CameraTelemetry;
class KxUpdater;
class QPushButton;
class ShellMaintenanceHost;
class ComboBoxItemDelegate;
namespace KX_COMM {
struct KX_CAMERA_INFO;
}

namespace Ui {
class main_wnd;
}

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The instance; created on the first call. Once the window has been destroyed: the empty
    // pointer and an error line.
    static QSharedPointer<MainWindow>& GetInstance();
    // Deleter of GetInstance's pointer: logs only, the window deletes itself when it closes.
    static void do_delete_main_window(MainWindow* window);
    void close_main_window();

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QString version_text() const;
    // The updater (owned; null before init_updater), the application's own version for the update
    // comparison, the notice that names a downloaded installer, and the "Update Now!" button (null
    // until a newer application was found).
    KxUpdater* get_updater() const { return updater; }
    static QVersionNumber application_version();
    static QString installer_notice(const QString& installer);
    QPushButton* update_now() const { return update_now_button; }
    void show_main_window();

    // Image pool and hub.
    void init_image_pool(int count, int backoff);
    void init_comm(int network_bufs, int backoff_bufs, bool save_stats);
    void reset_comm();
    // Pause and resume the camera list's scan (around a save).
    void stop_camera_scan();
    void start_camera_scan();

    // Save destinations (free space, estimated size, file system); the space check tells the
    // operator what it refuses. A path that resolves to no volume has no free space.
    uint64_t get_avail_space(const QString& path);
    bool check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE stream_type,
        uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc);
    bool get_fs_name(const QString& path, QByteArray& fs_name);
    bool fs_supports_large_files(const QString& path);
    // The statistics option ("save_stats" or --stats).
    bool get_save_stats() const { return save_stats; }

    // Status bar.
    void set_status_text(const QString& text);
    void show_status_message(const QString& text, int timeout_ms);

    // Switches.
    void set_factory_mode(bool on);
    void set_multicam_support(bool on);
    void enable_zoom_actions(bool on);
    // 0 1:1, 1 in, 2 out, 4 to window, 5 none; anything else to fit.
    void set_zoom_checked(int type);
    static void set_local_mode(bool local);
    static bool is_local_mode();
    static bool allow_local_camera();

    // True while the active MDI sub-window holds a camera window.
    bool has_active_camera_window() const;
    // The first MDI sub-window (in sub-window order) whose camera window has that address key;
    // null when there is none.
    QMdiSubWindow* find_camera_window(uint32_t ip_addr) const;
    // The camera window of the active MDI sub-window; null when none is active or it is no camera
    // window.
    CameraMDI* get_active_camera() const;
    // A new camera window without camera, in a sub-window of the MDI area that deletes itself when
    // closed; returns the sub-window.
    QMdiSubWindow* create_camera_window();
    // Opens the camera window of a camera record, or activates the one it has: what opening a
    // camera-list row does once it has the row's record.
    void open_camera_window(KX_COMM::KX_CAMERA_INFO* info);
    // Makes child's sub-window the active one, unbinds every other camera window and announces
    // the active sub-window.
    void change_mdi_child(QWidget* child);
    // Closes a camera window: releases its camera (when it is not offline already), removes it
    // from the MDI area and the docks, and continues a shutdown 50 ms later. Guarded against
    // re-entry.
    void close_mdi_child(CameraMDI* child);
    // Sets the actions from the active camera window's state.
    void reflect_camera_state();
    static QString camera_state_to_string(uint32_t state);
    // The camera menu's actions in menu order; empty without the form.
    QList<QAction*> get_camera_menu_actions() const;
    // Histogram refresh requests of the recording settings, the panels and the camera windows;
    // nothing without the histogram dock (resume only while it is visible).
    void pause_histogram();
    void resume_histogram();
    void update_histogram();

    // ---- camera windows in the MDI area
    // Asks every camera window but spare (null: every one) to pause its live video.
    void pause_other_cameras(CameraMDI* spare);
    // Asks every camera window to resume its live video.
    void resume_all_cameras();
    // Every camera window, in creation order.
    QList<CameraMDI*> get_camera_list() const;
    // The reconnect count-down that is open; null when none is.
    CountdownDialog* reconnect_countdown() const;

    // Recent Videos menu, rebuilt from "MainWindow"/"recentFileList".
    void update_recent_file_actions();
    // Opens a saved video, still or image sequence in a new playback window and puts it first in
    // the recent files; false (the operator told why) when no window was opened.
    bool load_file(const QString& path, bool maximize);
    bool load_cap(const QString& path, bool maximize);

    // The form's actions and menus, for the windows, panels and docks that bind them.
    QAction* get_autosave_setup_action() const;
    QAction* get_autosave_enable_action() const;
    QAction* get_connect_action() const;
    QAction* get_multicam_action() const;
    QAction* get_open_device_action() const;
    QAction* get_cam_preferences_action() const;
    QAction* get_update_action() const;
    QAction* get_black_level_calibration_action() const;
    QMenu* get_configuration_menu() const;
    QAction* get_wifi_action() const;
    QAction* get_close_all_panels_action() const;
    QAction* get_display_settings_action() const;
    QAction* get_lens_control_action() const;
    QAction* get_record_controls_action() const;
    QAction* get_record_settings_action() const;
    QAction* get_capture_settings_action() const;
    QAction* get_event_markers_action() const;
    QAction* get_export_action() const;
    QAction* get_aiming_cursor_action() const;
    QAction* get_info_cursor_action() const;
    QAction* get_load_capture_action() const;
    QAction* get_release_action() const;
    QAction* get_release_all_action() const;
    QAction* get_save_action() const;
    QAction* get_truncate_action() const;
    QAction* get_histogram_action() const;
    // The histogram dock; null while there is none.
    HistoDock* get_histo_dock() const { return histo_dock; }
    CameraLogs* camera_logs_dock() const { return p_camera_logs_dock; }
    QAction* get_local_frametime_action() const;
    QMenu* get_view_menu() const;
    QAction* get_pfmd_action() const;
    QAction* get_review_controls_action() const;
    QAction* get_summary_action() const;

    QMdiArea* mdi_area() const;
    QDockWidget* metadata_dock() const { return p_metadata_dock; }
    // Shows a playback window's metadata widget in the metadata dock (the dock's visibility is left
    // as it is); null hides the dock. The widget stays its playback window's.
    void set_metadata_info(PlaybackMetaInfo* info);
    // The camera list dock; null until setup_docks made it and after the destructor removed it.
    CameraDock* camera_dock() const { return p_camera_dock; }
    // The control-panel dock; null until setup_docks made it and after the destructor removed it.
    ControlPanel* control_panel() const { return p_control_panel; }
    // The multi-camera dock; null until setup_docks made it and after the destructor removed it.
    MultiCamDock* multicam_dock() const { return p_multicam_dock; }
    // Asks the operator to confirm, then sends a camera's new addressing: static (force IP to the
    // MAC) or DHCP (0x0014 := 0x02000000 to cam_ip, a network-order key). True when sent.
    bool change_camera_network(uint32_t cam_ip, bool dhcp, QHostAddress& ip, QHostAddress& mask,
        QHostAddress& gateway, const uint8_t* mac);
    // The telemetry dock; null until the factory menu's Telemetry made it and after it closed.
    CameraTelemetry* telemetry_dock() const;
    bool closing_started() const { return is_closing; }
    int language_index() const { return language; }

    // ---- languages and styles
    // Selects the language of an index (0 to 8; anything else is English).
    void set_language(int index);
    bool translators_are_installed() const { return translators_installed; }
    // Gives the 48-pixel combo delegate to every drop-down list below root.
    void apply_combo_delegate(QWidget* root);
    ComboBoxItemDelegate* get_combo_delegate() const { return combo_delegate; }
    static const QString& touch_style_sheet();
    static const QString& normal_style_sheet();
    static const QString& dark_tooltip_style_sheet();
    static QPalette fusion_dark_palette();

    // ---- preferences
    // Starts a new copy of the program with its arguments plus "--restart" and quits; when the
    // copy does not start, warns and keeps running. True when the copy started.
    bool restart_application();
    // The arguments of the new copy: those of args after the program path, with "--restart" added
    // unless one is there (exactly so).
    static QStringList restart_arguments(const QStringList& args);
    // The factory prompts' values (kept while the program runs).
    int32_t get_row_offset() const { return row_offset; }
    double get_odd_row_gain() const { return odd_row_gain; }
    int32_t get_starting_row() const { return starting_row; }
    // Keeps the settings file readable and writable by its owner only: it holds the cameras'
    // login.
    static void keep_settings_private(QSettings& settings);

    // The one hub; owned; null while there is none. Read directly by the sensor models.
    KX_comm* comm_ptr = nullptr;
    bool save_stats = false;
    bool factory_mode = false;
    bool multicam_support = false;

    static constexpr uint32_t kImagePoolBlockSize = 0x1410000;
    static constexpr int kRecentFileCount = 10;

public slots:
    void write_settings();
    void commitData(QSessionManager& manager);
    void shutdown_process();
    void handle_comm_ptr_changed();
    void handle_kx_comm_error(QString error_message);
    void handle_zcp_socket_interface_adapter_not_found();
    void clear_recent_videos();
    // File > Open Video File... and the Recent Videos entries.
    void file_open();
    void open_recent_video();
    void open_raw_drive();
    // Enables Open Tervik Drive... when a camera drive is attached (probed at each opening of the menu).
    void file_menu_showing();
    // Opens (or activates) the camera window of a camera-list row.
    void connect_camera(int row_index);
    // Window and View menu commands on the MDI area's sub-windows and the main window.
    void set_active_subwindow(QWidget* window);
    void minimize_active_sub_window();
    void maximize_active_sub_window();
    void float_active_sub_window();
    void full_screen();
    void view_histogram();
    void factory_raw_histo();
    void find_cameras();
    void help_enable_teamviewer();
    // Factory menu: the telemetry dock (one at most) and the register console of the active camera.
    void factory_telemetry();
    void factory_sys_info();
    // Factory menu: PRNU and factory black-level calibration of the active camera window.
    void factory_prnu();
    void factory_black_level();
    // The telemetry dock is closing: stores its area and geometry, removes it and deletes it later.
    void save_telemetry_settings();

    // Languages and styles.
    void lang_chinese_simplified();
    void lang_chinese_traditional();
    void lang_english();
    void lang_french();
    void lang_german();
    void lang_japanese();
    void lang_korean();
    void lang_russian();
    void lang_spanish();
    void set_style();
    void fusiondark_style();
    void focus_changed(QWidget* old, QWidget* now);

    // Preferences.
    void preferences();

    // Menus adjusted as they open, and the Window menu.
    void factory_menu_showing();
    // The MultiCamera menu: the dock's entries, led by "Add <camera>" for the camera list's
    // selected camera while its window is not the active one.
    void multicam_menu_showing();
    // Network > the active camera's addressing through the network configuration dialog.
    void network_config();
    void help_menu_showing();
    void update_system_logs_action();
    void update_window_menu();
    void child_activated(QMdiSubWindow* window);

    // Factory and Help commands.
    void factory_row_offset();
    void factory_sensor_correction();
    void factory_open_console();
    void help_user_docs();
    void help_system_logs();
    void about();

    // Updates: the one updater (owned; null before init_updater), the offer of a newer
    // application, its download, and the documentation downloader.
    void init_updater();
    void update_avail(int updates);
    void update_selvane();
    // Removes the "Update Now!" offer from the status bar.
    void drop_update_now();
    void update_downloaded(int which_update);
    // Tells where the downloaded installer lies; nothing is started and the window stays open.
    void run_application_installer();
    void help_download_user_docs();
    // A camera window starts a camera update.
    void show_update_status(CameraMDI* camera);

signals:
    // A CAP playback window opened by load_cap is closing.
    void playback_cap_closing();
    void closing();
    void comm_ptr_changed();
    void active_child_changed(QMdiSubWindow* window);
    void connect_to_camera(int row_index);
    void save_settings();
    void load_settings();
    void camera_save_all();

    // Menu commands; the camera or playback window that has the focus connects to them.
    void camera_arm();
    void camera_trigger();
    void camera_live();
    void camera_review();
    void camera_autosave_enable(bool checked);
    void camera_autosave_setup();
    void camera_load();
    void camera_open_device();
    void camera_save();
    void camera_snapshot();
    void camera_preferences();
    void camera_reboot();
    void camera_power_down();
    void camera_update();
    void camera_samba();
    void camera_menu_showing();
    void config_black_level();
    void config_load();
    void config_save();
    void config_factory_reset();
    void config_time_date();
    void config_wifi();
    void release_buffer();
    void release_all_buffers();
    void truncate_recording();
    void setup_event_markers();
    void view_summary();
    void view_review_controls();
    void view_pfmd();
    void view_local_frametime();
    void view_aiming_cursor();
    void view_info_cursor();
    void zoom_to_window();
    void zoom_to_fit();
    void zoom_1_to_1();
    void zoom_in();
    void zoom_out();
    void rotate_left();
    void rotate_right();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void read_settings();
    // Shows a new playback sub-window and tiles the sub-windows; one asked for maximised is then
    // maximised (tiling gives every sub-window its normal size back).
    void show_playback_window(QMdiSubWindow* sub, bool maximize);
    void setup_statusbar();
    void setup_docks();
    void connect_menus();
    // The actions' state while no camera window is active.
    void reflect_no_camera();
    // One column of the action table for a camera window in this state.
    void reflect_state_column(int column, CameraMDI* camera);
    void update_autosave();
    bool has_camera_window() const;
    // The Window, View, Factory and Help menu entries that reach the slots above.
    void connect_window_commands();
    // Installs the diagnostics' host and connects the factory menu's Telemetry and System information.
    void setup_maintenance();
    // Connects the factory menu's PRNU and factory black-level calibrations.
    void setup_calibration();
    // The Language, Styles, Preferences, Factory and Help entries, the menus adjusted as they
    // open, the Window menu and the focus follower.
    void connect_shell_menus();
    void load_language(int index, const char* qt_catalogue, const char* program_catalogue);
    void setup_styles();
    // The active sub-window's camera window, with a warning line naming the slot when there is
    // none; null then.
    CameraMDI* active_camera_or_warn(const char* signature) const;

    std::unique_ptr<Ui::main_wnd> ui;
    QAction* seperator_action = nullptr;
    QActionGroup* language_group = nullptr;
    QActionGroup* zoom_group = nullptr;
    std::array<QAction*, kRecentFileCount> recent_file_actions{};
    QAction* recent_separator_action = nullptr;
    CameraDock* p_camera_dock = nullptr;
    std::unique_ptr<ShellDockHost> dock_host;
    std::unique_ptr<ShellCameraHost> camera_host;
    std::unique_ptr<ShellPlaybackHost> playback_host;
    std::unique_ptr<ShellPanelHost> panel_host;
    ControlPanel* p_control_panel = nullptr;
    MultiCamDock* p_multicam_dock = nullptr;
    std::unique_ptr<ShellMultiCamHost> multicam_host;
    QDockWidget* p_metadata_dock = nullptr;
    QLabel* status_label = nullptr;
    // The status label shows " Ready" (in the current language) while no other text is set.
    bool status_ready = true;
    bool is_closing = false;
    bool geometry_restored = false;
    int language = 2;
    ShellLinkHost link_host;
    ShellVideoHost video_host { *this };
    // At most one reconnect count-down is open at a time.
    QPointer<CountdownDialog> countdown;
    ShellSaveHost save_host { *this };
    QPointer<CameraTelemetry> p_telemetry_dock;
    std::unique_ptr<ShellMaintenanceHost> maintenance_host;
    KxUpdater* updater = nullptr;
    QPushButton* update_now_button = nullptr;
    HistoDock* histo_dock = nullptr;
    // The camera log dock; null until setup_docks made it and after the destructor removed it.
    CameraLogs* p_camera_logs_dock = nullptr;
    std::unique_ptr<ShellHistoHost> histo_host;

    // Languages and styles.
    // Catalogues that step aside while a text is made for the log, which stays in English.
    KX_LOG::InterfaceTranslator qt_translator;
    KX_LOG::InterfaceTranslator program_translator;
    bool translators_installed = false;
    QAction* current_style_action = nullptr;
    ComboBoxItemDelegate* combo_delegate = nullptr;

    // Factory prompt values; 0 is automatic.
    int32_t row_offset = 0;
    double odd_row_gain = 0.0;
    int32_t starting_row = 0;
};
