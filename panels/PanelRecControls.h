#pragma once

// The recording-controls page (page 2 of the control-panel dock): how a recording of the dock's
// camera is triggered. The trigger position in percent or frames with the frames and time before
// and after it, the time trigger (whose timer lives in the camera window, so it runs on while
// another camera is active) and the camera's IRIG time.
//
// The page refreshes itself every 2 s by reading one register group and hands every completed
// register (and every camera event) to the routine that shows it. Its writes go through one
// machinery: a plain write, a verified write (read back until the camera holds the value, 50 times
// at most), or a chain of writes sent one per acknowledge. While a change is being written the page
// drops the camera's values; a write that times out is sent three times in all. A write the camera
// refuses ends the change (the rest of a chain is dropped), the page reads the change's registers
// back and the status bar names camera, register and status.
//
// The external I/O tabs (tab_io_controls) assign the camera's six I/O functions to its channels
// (PanelRecControlsIo.cpp); the channel buttons light while a channel shows activity.
//
// The image-trigger group (frm_vt) drives the camera window's video trigger: the reticle in the
// video view, the thresholds, the reference interval and mark only; a newer camera's own settings
// (0xC0D4) are taken over at connect and whenever the camera announces a change. The image trigger
// and the recording-settings page's exposure region exclude each other. GUI thread only.

#include "RecControlsIoMath.h"
#include "SVPanelWidget.h"

#include <QPair>
#include <QSharedPointer>

#include <functional>
#include <memory>

class CameraMDI;
class QLabel;
class QRadioButton;
class QTimer;

namespace Ui {
class PanelRecControls;
}

class PanelRecControls : public SVPanelWidget {
    Q_OBJECT

public:
    static constexpr int refresh_ms = 2000;
    static constexpr int verify_retry_ms = 100;
    static constexpr int max_verify_retries = 50;
    // Resends of a timed-out write: three sends in all.
    static constexpr uint32_t max_write_resends = 2;

    explicit PanelRecControls(QWidget* parent);
    ~PanelRecControls() override;

    void camera_connect(uint32_t ip) override;
    void camera_disconnect() override;
    void update_panel() override;

    // ---- the write machinery, used by every group of the page
    // A plain write: the change ends at the next write completion of the camera.
    void plain_write(uint32_t reg, uint32_t value);
    // A verified write: the change ends when a read-back of reg shows value (or after 50 that
    // do not).
    void verified_write(uint32_t reg, uint32_t value);
    // A chain: the pairs are written one after another, each when the one before is acknowledged.
    // readback: the registers read back when the camera refuses a pair (else those written so far).
    void chain_write(const QList<QPair<uint32_t, uint32_t>>& pairs, const QList<uint32_t>& readback = {});

    // ---- refresh and dispatch
    void read_registers();
    void dispatch_register(uint32_t reg, uint32_t value);
    void process_camera_state(uint32_t state);
    void setLtrMode(uint32_t ltr_mode);

    // ---- trigger position
    void update_trigger_pos();
    void update_num_frames();
    // One time display: the value label gets the number, the unit label its unit.
    void show_trigger_time(double seconds, QLabel* unit, QLabel* value);

    // ---- IRIG
    void update_irig();

    // ---- external I/O
    // The "Enable Failed" warning (no free channel); a hook tests answer, an empty one restores the
    // message box.
    using MessageHook = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
    static void set_message_hook(MessageHook hook);
    static constexpr int activity_ms = 250;
    REC_CONTROLS::EXT_IO_TYPES getType(int channel) const;
    QString getExtioLabel(REC_CONTROLS::EXT_IO_TYPES type) const;
    int reserve_channel(int requested);
    void set_tab_status(int tab, bool on, int channel);
    void set_tab_style(bool connected);
    void update_arm_in();
    void update_arm_out();
    void update_ext_trigger();
    void update_trig_out();
    void update_sync_in();
    void update_sync_out();
    void update_duty_cycle();
    uint32_t compose_sync_out() const;
    void set_sync_out_controls(uint32_t word);
    bool sync_out_load_settings(uint32_t& word);
    void sync_out_save_settings(uint32_t word);
    void show_io_activity();
    void start_activity_poll();
    void show_reading();
    void show_disconnected();
    // The channel a function holds (-1 none), the channels held.
    int held_channel(REC_CONTROLS::EXT_IO_TYPES type) const;
    uint32_t get_channel_mask() const { return channel_mask; }
    bool is_activity_polling() const;
    // ---- image trigger (PanelRecControlsVt.cpp)
    // Takes over the camera window's (or a newer camera's) video-trigger settings.
    void update_vt_info();
    // Allows or forbids the image-trigger group (long-record sub-mode, exposure region).
    void enableVtControls(bool enable);
    bool is_vt_allowed() const { return vt_allowed; }

    // State for tests.
    bool is_write_pending() const { return write_pending; }
    uint32_t get_verify_reg() const { return verify_reg; }
    int get_verify_retries() const { return verify_retries; }
    int queued_writes() const { return static_cast<int>(write_list.size()); }
    uint32_t get_frame_count() const { return frame_count; }
    bool is_refreshing() const { return refresh_timer_id != 0; }
    Ui::PanelRecControls* form() const { return ui.get(); }

public slots:
    void toggle_visibility(bool notify_parent = true) override;
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value) override;
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op) override;
    void read_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void write_complete(uint32_t ip_addr, uint32_t reg_addr) override;

    void chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr);
    void read_retry(uint32_t reg);

    // trigger position
    void rb_use_frame_clicked(bool checked);
    void rb_use_percent_clicked(bool checked);
    void sld_trigger_pos_changed(int new_value);
    void spin_trigger_pos_changed(int new_value);
    void trigger_pos_action(int action);
    void trigger_pos_update();
    // The field's editing finished (Enter, or leaving it): writes only a value typed since the
    // field's last write, never the same value again over a change the camera made meanwhile.
    void trigger_pos_edit_finished();

    // time trigger
    void tt_enable(bool checked);
    void tt_hours_changed(int value);
    void tt_minutes_changed(int value);
    void tt_seconds_changed(int value);
    void tt_start();
    void tt_stop();
    void tt_restart();
    void tt_incr();

    // IRIG
    void irig_clicked(bool checked);
    void irig_year_clicked(bool checked);

    // external I/O
    void tab_enable_clicked(QWidget* widget);
    void poll_extio_activity();
    void write_arm_in();
    void write_arm_out();
    void write_trig_out();
    void write_sync_in();
    void write_sync_out();
    uint32_t get_max_framerate();
    uint32_t get_master_framerate();
    void arm_in_enable_clicked(bool checked);
    void arm_in_channel(bool);
    void arm_in_edge_type_clicked(bool);
    void arm_in_level_type_clicked(bool);
    void arm_in_falling_low_clicked(bool);
    void arm_in_rising_high_clicked(bool);
    void arm_in_allow_discard(bool);
    void arm_out_enable_clicked(bool checked);
    void arm_out_channel(bool);
    void arm_out_active_high_clicked(bool);
    void arm_out_active_low_clicked(bool);
    void arm_out_invert_signal_clicked(bool);
    void arm_out_pass_thru_clicked(bool);
    void arm_out_pulse_width_clicked(bool);
    void arm_out_pulse_width_changed(int);
    void trig_in_enable_clicked(bool checked);
    void trig_in_channel(bool);
    void trig_in_falling_clicked(bool);
    void trig_in_rising_clicked(bool);
    void trig_out_enable_clicked(bool checked);
    void trig_out_channel(bool);
    void trig_out_active_low_clicked(bool);
    void trig_out_active_high_clicked(bool);
    void trig_out_invert_signal_clicked(bool);
    void trig_out_pulse_width_changed(int);
    void trig_out_pass_thru_clicked(bool);
    void sync_in_enable_clicked(bool checked);
    void sync_in_channel(bool);
    void sync_in_falling_clicked(bool);
    void sync_in_rising_clicked(bool);
    void sync_in_rate_div_changed(int);
    void sync_in_mfr_changed(int value);
    void sync_in_per_frame_clicked(bool);
    void sync_in_per_sec_clicked(bool);
    void sync_in_delay_changed(int);
    void sync_out_enable_clicked(bool checked);
    void sync_out_channel(bool);
    void sync_out_per_frame_clicked(bool);
    void sync_out_per_sec_clicked(bool);
    void sync_out_pass_thru_clicked(bool);
    void sync_out_shutter_clicked(bool);
    void sync_out_duty_cycle_clicked(bool);
    void sync_out_active_high_clicked(bool);
    void sync_out_active_low_clicked(bool);
    void sync_out_invert_signals_clicked(bool);
    void sync_out_duty_cycle_changed(int);

    // image trigger
    void vt_enable(bool checked);
    void vt_mark_only(bool checked);
    void vt_reset();
    void vt_area_changed(int new_area);
    void vt_change_changed(int new_change);
    void vt_refresh_changed(int new_refresh);
    void request_vt_info();

signals:
    void settingExtArmInEnabled();
    void settingExtArmInDisabled();

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void connect_widgets();
    void retranslate();
    void stop_refresh_timer();
    // Empties what the page shows of a camera (trigger position, frames and times before and after,
    // the sync-in rates), so that a page without camera, or bound to one whose values have not come
    // yet, shows no other camera's values.
    void clear_camera_values();
    // Sends one write of a change and keeps its register for the read-back after a refusal.
    void page_write(uint32_t reg, uint32_t value, bool reset_retries);
    // A write that is a change of its own but does not hold the page's refresh (unit switch, IRIG).
    void write_alone(uint32_t reg, uint32_t value);
    // A read-back of verify_reg that did not show verify_value (or timed out): read again after
    // 100 ms, 50 times at most; true when the verification goes on.
    bool verify_again(uint32_t reg);
    // Ends the change being written: queue dropped, nothing pending, nothing verified.
    void end_change();
    // The camera refused the page's write of reg: end the change, read its registers back and name
    // camera, register and status in the status bar.
    void report_refusal(uint32_t reg, uint32_t status);
    // Time trigger: the period of the spin boxes, taking over the camera window's, connecting.
    int tt_period() const;
    void take_over_time_trigger(CameraMDI* camera);
    void connect_time_trigger(CameraMDI* camera);
    void disconnect_time_trigger();
    // External I/O: the tabs' wiring, binding to and releasing a camera, the channel model.
    struct IoTab;
    IoTab io_tab(REC_CONTROLS::EXT_IO_TYPES type) const;
    void connect_io_frames();
    void connect_io_widgets();
    void io_connect(CameraMDI* camera);
    void io_disconnect();
    bool older_camera() const;
    void decode_channel(REC_CONTROLS::EXT_IO_TYPES type, bool on, uint32_t value);
    void release_channel(REC_CONTROLS::EXT_IO_TYPES type);
    void enable_channel_buttons(QRadioButton* const* buttons, int own);
    // The enable slots' channel: taken or reserved; false (nothing to write) when none is free.
    bool take_channel(REC_CONTROLS::EXT_IO_TYPES type);
    void channel_clicked(REC_CONTROLS::EXT_IO_TYPES type, QObject* button);
    void enable_failed();
    // Image trigger: wiring, taking over the camera window's state at connect and at each update,
    // and a fresh read of the camera's settings after it announced a change.
    void connect_vt_widgets();
    void take_over_video_trigger(CameraMDI* camera);
    void show_vt_settings(CameraMDI* camera);
    void reread_vt_info();

    std::unique_ptr<Ui::PanelRecControls> ui;
    uint32_t page_camera_ip = 0;
    uint32_t frame_count = 0;
    bool write_pending = false;
    // The trigger-position field was changed by the operator since it was last written or filled.
    bool trig_pos_edited = false;
    // The page's last write is on its way (its completion, and only that, advances a chain).
    bool write_outstanding = false;
    uint32_t verify_reg = 0;
    uint32_t verify_value = 0;
    int verify_retries = 0;
    int refresh_timer_id = 0;
    // The camera just bound has not answered a group read yet: one is made even in review (whose
    // refresh ticks read nothing), until one completes.
    bool bind_read_due = false;
    // The image-trigger group may be enabled.
    bool vt_allowed = true;
    // Registers written in the change under way (read back when the camera refuses one).
    QList<uint32_t> change_regs;
    QList<QMetaObject::Connection> hub_connections;
    QList<QMetaObject::Connection> window_connections;
    QList<QMetaObject::Connection> tt_connections;

    // external I/O
    int arm_in_chan = -1;
    int arm_out_chan = -1;
    int sync_in_chan = -1;
    int sync_out_chan = -1;
    int trig_in_chan = -1;
    int trig_out_chan = -1;
    uint32_t channel_mask = 0;
    uint32_t duty_cycle_fps = 0;
    int activity_poll_count = 0;
    std::unique_ptr<QTimer> activity_timer;
    class IoNamer;
    std::shared_ptr<IoNamer> io_namer; // its deleter is made where the namer is complete
};
