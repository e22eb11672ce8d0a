#pragma once

// The recording-settings page (page 1 of the control-panel dock): the image size and region of
// interest, frame rate, exposure, low light, bit depth, binning and FPN mode of the camera the dock
// follows, and what one recording can hold with them.
//
// Edits are applied when editing ends. Exposure and low light are written alone; every other change
// is gathered into a write list (only what differs from the camera), checked against the camera's
// limits, confirmed when a recording in the camera would be lost, and written one register per
// acknowledge with the live video paused, inside the 0xC58C bracket and the camera hold 0xC24C. A
// list always ends as a finished one (bracket and hold closed, cursor, page and video back), also
// when the camera refuses a value, stops answering or becomes busy; the controls then show the
// camera's values of every written register and the status bar names what went wrong.
//
// The page's questions and messages go through hooks that tests answer. GUI thread only.

#include "RecSettingsMath.h"
#include "SVPanelWidget.h"

#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QSpinBox;

namespace Ui {
class PanelRecSettings;
}

class PanelRecSettings : public SVPanelWidget {
    Q_OBJECT

public:
    static constexpr uint32_t no_register = 0xFFFFFFFF;
    static constexpr int refresh_ms = 2000;
    static constexpr int lowest_frame_rate = 24;

    // A yes/no question ("Selvane", Yes and No): true for Yes.
    using QuestionHook = std::function<bool(QWidget* parent, const QString& text)>;
    // A message the operator must see (bad input).
    using MessageHook = std::function<void(QWidget* parent, const QString& text)>;
    // Installs a hook (an empty one restores the message boxes).
    static void set_question_hook(QuestionHook hook);
    static void set_message_hook(MessageHook hook);

    explicit PanelRecSettings(QWidget* parent);
    ~PanelRecSettings() override;

    void camera_connect(uint32_t ip) override;
    void camera_disconnect() override;
    void update_panel() override;
    // Writes the page's frame rate and exposure again (the sync input was switched off).
    virtual void apply_rate_and_exposure();
    // The recording-controls page switched the sync input off: the camera returns to this page's
    // frame rate and exposure.
    void reapply_rate_and_exposure() { apply_rate_and_exposure(); }

    // ---- reading the camera's values
    void read_registers();
    void handle_read(uint32_t reg, uint32_t value);
    void process_camera_state(uint32_t state);
    uint32_t calc_max_total_frames();
    void update_session_info();

    // ---- region of interest and aspect
    int aspect_length(bool height_from_width, int length, int aspect) const;
    int match_aspect(int width, int height) const { return REC_SETTINGS::match_aspect(width, height); }
    void handle_width_change(int width, bool propagate);
    void handle_height_change(int height, bool propagate);
    void update_min_max_roi(int aspect);
    bool get_center_roi_offsets(int& x, int& y);
    void update_offsets();
    void update_aspect();
    bool roi_has_focus() const;
    void auto_max_roi(uint32_t fps);

    // ---- frame rate, exposure and the exposure region
    void update_frame_time();
    void commit_framerate();
    void update_framerate_limits();
    void update_exposure_limit();
    void commit_exposure();
    void set_lowlight_range(uint32_t overhead);
    void enable_ae_controls(bool allowed);
    bool get_ae_controls_allowed() const { return ae_controls_allowed; }

    // ---- bit depth, binning and sensor correction
    void update_bitdepth();
    void update_bin_sample();
    void update_fpn();
    // The texts of the items the page added itself, in the current language.
    void retranslate_item_texts();

    // ---- writing a change to the camera
    bool update_camera(bool force);
    void start_update_write(bool roi_changed);

    // State for tests and the dock.
    bool is_update_in_progress() const { return update_in_progress; }
    bool is_update_pending() const { return update_pending; }
    bool is_pause_pending() const { return pause_pending; }
    bool is_camera_hold() const { return camera_hold; }
    bool is_connecting_camera() const { return connecting_camera; }
    uint32_t get_pending_reg() const { return pending_reg; }
    bool is_refreshing() const { return refresh_timer_id != 0; }
    Ui::PanelRecSettings* form() const { return ui.get(); }

public slots:
    void toggle_visibility(bool notify_parent = true) override;
    void toggle_visibility_action(bool) { toggle_visibility(true); }
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value) override;
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op) override;
    void read_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void stream_live() override;
    void stream_paused() override;
    void write_complete(uint32_t ip_addr, uint32_t reg_addr) override;

    void aspect_changed(int index);
    void bin_sample_changed(int index);
    void bitdepth_changed(int index);
    void chk_broc_regs(uint32_t ip_addr, uint32_t reg_addr);
    void chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr);
    void fpn_changed(int index);
    void handle_sync_in_resume();
    void handle_sync_in_timeout();
    void height_changed(int new_value);
    void height_update();
    void width_changed(int new_value);
    void width_update();
    void offsetx_update();
    void spin_offsetx_changed(int new_value);
    void slide_offsetx_changed(int new_value);
    void offsety_update();
    void spin_offsety_changed(int new_value);
    void slide_offsety_changed(int new_value);
    void framerate_update();
    void spin_framerate_changed(int new_value);
    void slide_framerate_changed(int new_value);
    void exposure_update();
    void spin_exposure_changed(int new_value);
    void slide_exposure_changed(int new_value);
    void ae_enable();
    void ae_reset_region();
    void track_exposure();
    void lowlight_update();
    void spin_lowlight_changed(int new_value);
    void slide_lowlight_changed(int new_value);
    void lowlight_clicked();
    void rate_autoset_clicked();
    void roi_autoset_clicked();
    void center_clicked();
    void update_controls();

protected:
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void connect_pair(QSpinBox* spin, QAbstractSlider* slider, void (PanelRecSettings::*commit)(),
                      void (PanelRecSettings::*follow)(int));
    // The dock's camera window when it has its sensor model; else null after the log line of
    // what is missing ("No camera pointer!", at error level with error, and "No camera connected.").
    CameraMDI* sensor_camera(const char* signature, bool error) const;
    void stop_refresh_timer();
    void begin_list_pause(CameraMDI* camera);
    void start_refresh_timer();
    // The bit mode of the bit-depth box (the cached one while the box is empty).
    uint32_t bit_mode() const;
    uint32_t data_rate_limit() const;
    uint32_t max_framerate_for(uint32_t x, uint32_t width, uint32_t height) const;
    void show_angle(int exposure, int maximum);
    // The camera's values back in the ROI, rate, bit-depth and binning controls.
    void restore_camera_values();
    // Checks the controls against the camera's limits; a message names the first bad value.
    bool check_input();
    // A single write (exposure, low light): refused while another runs or the camera is busy.
    bool start_single_write(uint32_t reg, uint32_t value);
    void write_next();
    // Ends a write list (or single write) as a finished one; a non-empty problem goes to the
    // status bar with the refusals.
    void finish_list(const QString& problem);
    void free_recording();
    void set_rezoom_pending();
    void select_bit_mode(uint32_t value);

    std::unique_ptr<Ui::PanelRecSettings> ui;
    uint32_t camera_ip = 0;
    bool connecting_camera = false;
    bool rate_autoset_active = false;
    REC_SETTINGS::CustomAspect custom_aspect;
    int fpn_index_disabled = -1;
    int fpn_index_sensor = -1;
    int fpn_index_pixel = -1;
    bool ae_controls_allowed = true;
    uint32_t pending_reg = no_register;
    bool ltr_mode = false;
    bool update_in_progress = false;
    bool update_pending = false;
    int refresh_timer_id = 0;
    bool pause_pending = false;
    bool camera_hold = false;
    // Bookkeeping of the list being written: the registers written, the refusals met, and whether
    // this page set the busy cursor.
    QList<uint32_t> written_regs;
    QStringList refusals;
    bool cursor_set = false;
    QList<QMetaObject::Connection> hub_connections;
    QList<QMetaObject::Connection> window_connections;
};
