#pragma once

// The capture-mode page (page 0 of the control-panel dock): where the camera the dock follows
// records (image memory, the older camera's long record on its drive, or the newer camera's
// long-record streaming to a media device, "Pyrel LR"), the long-record sub-mode and burst length,
// the streaming destination and session length, the capacity they give (frames, time, data rate),
// and saving the camera's logs onto the chosen device.
//
// A change the page sends holds the page (update_in_progress) until its write completes; a write of
// the page's own that times out is sent three times in all. A mode change of the newer camera is
// confirmed by reading the camera's word, paced and bounded: a camera that keeps its old word ends
// the change with a message, and the groups and the camera window's action strip come back either
// way. The older camera restarts into or out of long record; the camera list opens it again when it
// is back.
//
// The page's questions and messages go through a hook that tests answer. GUI thread only.

#include "CaptureMath.h"
#include "SVPanelWidget.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class kxProgressDialog;
class CameraInfo;

namespace Ui {
class PanelCapture;
}

class PanelCapture : public SVPanelWidget {
    Q_OBJECT

public:
    static constexpr uint32_t no_register = 0xFFFFFFFF;
    static constexpr int refresh_ms = 2000;
    static constexpr int log_poll_ms = 500;
    // The confirmation of a mode write: one read of 0xC7B0 this often, for at most this long.
    static constexpr int confirm_interval_ms = 250;
    static constexpr int confirm_bound_ms = 10000;

    // A box the operator answers: its title and text; true for OK or Yes. Titles: "Capture Mode
    // Change" (OK, Cancel), "Selvane" (Yes, No), "Switching Mode" (OK) and "Saving Log Files" (OK).
    using BoxHook = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;
    // Installs the hook (an empty one restores the message boxes).
    static void set_box_hook(BoxHook hook);

    explicit PanelCapture(QWidget* parent);
    ~PanelCapture() override;

    void camera_connect(uint32_t ip) override;
    void camera_disconnect() override;
    void update_panel() override;

    void read_registers();
    void handle_read(uint32_t reg, uint32_t value);
    bool is_panel_ok_to_enable() const;
    void update_armin_lock();
    void disable_capture_groups();

    // ---- recording modes
    bool get_ltr_modes(bool& long_record, bool& streaming, bool& dual, uint32_t& word) const;
    bool is_imem_enabled() const;
    bool is_zzlr_enabled() const;
    bool is_ltr_dual_enabled() const;
    void write_ltr_mode(uint32_t word, const QString& caller);
    void update_ltr_controls(uint32_t word);

    // ---- devices, session, burst
    void update_media(uint32_t flags);
    uint64_t calc_max_zzlr_frames();
    void update_session(const QString& caller);
    void update_info();
    void update_broc_len();
    void update_broc_time();

    // State for tests.
    bool is_update_in_progress() const { return update_in_progress; }
    bool is_mode_write_pending() const { return mode_write_pending; }
    bool is_connecting() const { return connecting; }
    bool is_controls_locked() const { return controls_locked; }
    bool is_awaiting_media() const { return await_media; }
    bool is_refreshing() const { return refresh_timer_id != 0; }
    bool is_polling_logs() const { return log_timer_id != 0; }
    uint32_t get_pending_reg() const { return pending_reg; }
    uint32_t get_zzlr_session_len() const { return zzlr_session_len; }
    uint64_t get_session_bytes() const { return session_bytes; }
    kxProgressDialog* log_dialog() const { return progress_dlg.get(); }
    Ui::PanelCapture* form() const { return ui.get(); }

public slots:
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value) override;
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op) override;
    void read_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void toggle_visibility(bool notify_parent = true) override;
    void toggle_visibility_action(bool) { toggle_visibility(true); }
    void write_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr);
    void do_save_logs();
    void do_user_canceled();
    void device_selected(int index);
    void handle_json_media(QJsonDocument jsonMedia);
    void do_ext_arm_in_disabling();
    void do_ext_arm_in_enabling();
    void confirm_session_length();
    void session_length_changed(int value);
    void spin_length_changed(double value);
    void ltr_basic_clicked();
    void ltr_broc_clicked();
    void capture_mode_clicked();
    void ltr_roc_clicked();
    void ltr_sld_broc_len_changed(int new_value);
    void ltr_spin_broc_len_changed(int new_value);

protected:
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The camera window the page acts on, or null after the log line "No camera pointer!".
    CameraMDI* camera_or_log(const char* signature, bool error = false) const;
    void sub_mode_clicked(CAPTURE_MODE::SubMode target);
    void change_mode(CAPTURE_MODE::Mode target);
    // A click while the hub holds no word of 0xC7B0 (a read of it on its way): the click is carried
    // out once the camera's word is in, never built on a word the page does not know.
    bool await_mode_word(std::function<void()> click);
    // The end of a mode write: confirmed by the camera's word, or not (refused, or the bound passed).
    void mode_confirmed(uint32_t word);
    void mode_switch_failed(const QString& camera_answer);
    void start_mode_confirmation();
    // Asks the camera (not the hub's cache) for the recording-mode word after a sub-mode write.
    void read_back_mode(uint32_t ip_addr);
    void confirm_tick();
    // The camera's strip stays off while a mode change is under way (its actions would start a
    // recording in the middle of it); released when the change ends or the page leaves the camera.
    void hold_strip(CameraInfo* strip);
    void release_strip();
    void stop_refresh_timer();
    void stop_log_poll();
    // The device object of the current item of cb_devices (empty when none).
    QJsonObject current_device() const;
    void write_page_register(uint32_t reg, uint32_t value);
    void show_frames(uint32_t frames);
    // A box through the hook (or a message box); true for OK or Yes.
    bool box_answer(const QString& title, const QString& text);

    std::unique_ptr<Ui::PanelCapture> ui;
    bool connecting = false;
    uint32_t zzlr_session_len = 16;
    uint32_t reg_session_len = 0;
    uint32_t pending_mode = 0;
    uint32_t pending_reg = no_register;
    uint64_t session_bytes = 0;
    uint32_t reserved_bytes = 0;
    std::unique_ptr<kxProgressDialog> progress_dlg;
    int log_timer_id = 0;
    bool update_in_progress = false;
    int refresh_timer_id = 0;
    bool await_media = true;
    bool controls_locked = true;
    bool mode_write_pending = false;
    // The older camera's sub-mode write: its word is read back as soon as the camera acknowledges it.
    bool sub_mode_read_back = false;
    std::function<void()> click_awaiting_word;
    // the paced, bounded confirmation of a mode write
    QTimer confirm_timer;
    QElapsedTimer confirm_clock;
    QList<QMetaObject::Connection> hub_connections;
    QList<QMetaObject::Connection> window_connections;
    QPointer<CameraInfo> held_strip;
};
