#pragma once

// The display page (page 3 of the control-panel dock, "Display Controls"): brightness, contrast,
// gamma, colour gains, the white-balance mode (custom included), the display curve (a camera LUT
// slot) and the older cameras' HDMI output of the camera the dock follows, or, while a playback
// window is bound and no camera is, the same settings of that window's own processing. It also
// switches the two viewing assistants (colourise saturated pixels, focus assist).
//
// Camera writes of the display rows run as a chain: one register per acknowledge, the periodic
// refresh and the camera's updates of the rows suspended meanwhile. The page takes the acknowledge
// status of its own writes only (also while collapsed); a refusal, a missing status or a time-out
// ends the chain, names camera, register and status in the status bar and refreshes the rows from
// the camera. A curve preparation that cannot reach its dialog puts the saved values back as a
// cancel does.
//
// The playback window is reached through DisplayPlaybackWindow, the dialogs through the hooks of
// DisplayDialogs.h. GUI thread only.

#include "DisplayDialogs.h"
#include "SVPanelWidget.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

class DisplayPlaybackWindow;
class KxDisplayLut;
class QComboBox;

namespace Ui {
class PanelDisplay;
}

class PanelDisplay : public SVPanelWidget {
    Q_OBJECT

public:
    static constexpr int refresh_ms = 2000;
    static constexpr int SPLINE_DIALOG_DELAY = 500;
    static constexpr int throttle_ms = 250;

    explicit PanelDisplay(QWidget* parent);
    ~PanelDisplay() override;

    void camera_connect(uint32_t ip) override;
    void camera_disconnect() override;
    void update_panel() override;

    // ---- refresh and rows
    void read_registers();
    void update_bcg();
    void update_gains();
    void update_sensor_type(uint32_t code);
    void update_hdmi(uint32_t value);

    // ---- white balance and curves
    void update_white_balance(uint32_t mode);
    void update_lut(uint32_t value);
    void update_lut_display(const QByteArray* lut_data);
    void update_lut_display(int lutId, const QString& lutLabel);
    void send_lut(int lutId, const QByteArray& data);

    // ---- playback binding and assistants
    // Binds the page to a playback window (a widget implementing DisplayPlaybackWindow).
    void playback_connect(QWidget* window);
    void playback_disconnect();
    void load_colorize_settings(bool show);
    void load_focus_assist_settings(bool show);

    // State for tests and the dock.
    Ui::PanelDisplay* form() const { return ui.get(); }
    bool is_write_pending() const { return display_write_pending; }
    bool is_starting_spline() const { return starting_spline_dlg; }
    bool is_refreshing() const { return refresh_timer_id != 0; }
    DisplayPlaybackWindow* bound_playback() const { return playback_ptr; }
    uint32_t bound_camera_ip() const { return camera_ip; }

public slots:
    void handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value) override;
    void msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op) override;
    void read_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void toggle_visibility(bool notify_parent = true) override;
    void toggle_visibility_action(bool) { toggle_visibility(true); }
    void write_complete(uint32_t ip_addr, uint32_t reg_addr) override;
    void cb_hdmi_changed(int index);
    void cb_white_bal_changed(int index);
    void chk_refresh_regs(uint32_t, uint32_t) {}
    void do_autowb();
    void do_colorize();
    void do_colorize_color();
    void do_focus_assist();
    void do_focus_assist_color();
    void sld_blue_changed(int value);
    void sld_brightness_changed(int value);
    void sld_contrast_changed(int value);
    void sld_gamma_changed(int value);
    void sld_green_changed(int value);
    void sld_red_changed(int value);
    void spin_blue_changed(double value);
    void spin_brightness_changed(int value);
    void spin_contrast_changed(int value);
    void spin_gamma_changed(double dval);
    void spin_green_changed(double value);
    void spin_red_changed(double value);
    void switch_to_spline();
    void show_spline_dialog();
    void refresh_frame();
    void reset_lut_empty();
    void reset_to_defaults();
    void custom_whitebal();

protected:
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // lbl_cct: the bound camera's measured colour temperature, empty without one.
    void show_measured_cct();
    enum class Mode { Camera, Playback, Unbound };
    Mode mode() const;
    void init_controls();
    void handle_register(uint32_t reg, uint32_t value);
    void start_refresh_timer();
    void stop_refresh_timer();
    // The dock's camera window when it has its sensor model; else null after "No camera connected.".
    CameraMDI* sensor_camera(const char* signature) const;

    // ---- rows
    bool editing_row(QWidget* container, QAbstractSlider* slider, QWidget* spin) const;
    void show_bcg(uint32_t brightness, uint32_t contrast, uint32_t gamma);
    // The bound playback window's brightness, contrast and gamma.
    void show_playback_bcg();
    void show_gains(uint32_t red, uint32_t green, uint32_t blue);
    void gain_changed(int index, double value);
    void after_playback_edit();

    // ---- writes
    // A write of the chain: the page waits for its acknowledge before the next pair is written.
    void write_display(uint32_t reg, uint32_t value);
    // A write whose acknowledge only reports a refusal.
    void write_single(uint32_t reg, uint32_t value);
    // The same through the camera window (LUT transfer and selection), not repeated to a group.
    void write_window_register(CameraMDI* camera, uint32_t reg, uint32_t value);
    // The awaited write failed (status text): the rest of the chain is dropped.
    void chain_failed(uint32_t reg, const QString& status_text);
    void report_refusal(uint32_t reg, const QString& status_text);
    // The rows' registers read from the camera itself (not the cache) at the end of a chain.
    void refresh_rows_from_camera();

    // ---- curves
    void prepare_curve_camera(uint32_t value);
    void curve_cancelled(bool is_mono, bool is_vardo);
    void after_curve_dialog();
    // The preparation cannot reach its dialog: cursor back, flag cleared, values back as a cancel.
    void abandon_curve_preparation();
    void restore_cursor();

    // ---- LUT slot transfers: the slot number (register 0xC2C0) first, then what needs it (the
    // description read, or the block's pieces and the selection 0xC030), each step on the
    // acknowledge of the one before, since the hub sends register and memory writes by separate
    // queues.
    enum class LutStep { None, SlotForRead, SlotForSend, Pieces, Select };
    // True when the acknowledge (reg, status) belonged to the running LUT step.
    bool lut_step_ack(uint32_t reg, uint32_t status, const QString& status_text);
    void lut_step_failed(uint32_t reg, const QString& status_text);

    void set_color_button(QWidget* button, uint32_t argb);
    void choose_assist_color(const char* group, QWidget* button);

    std::unique_ptr<Ui::PanelDisplay> ui;
    DisplayPlaybackWindow* playback_ptr = nullptr;
    QPointer<QWidget> playback_widget;
    std::shared_ptr<KxDisplayLut> display_lut;
    uint32_t camera_ip = 0;
    bool custom_wb_active = false;
    bool display_write_pending = false;
    int refresh_timer_id = 0;
    std::array<uint32_t, 3> saved_custom_gains { 4096, 4096, 4096 };
    uint32_t last_lut_id = 0;
    uint32_t lut_reg = 0;
    uint32_t save_brightness = 100;
    uint32_t save_contrast = 100;
    uint32_t save_gamma = 100;
    // The gamma default (bits 31-16 of the gamma register) each camera last reported: a reset
    // right after a refresh emptied the cache still writes the camera's own default.
    QHash<uint32_t, uint32_t> gamma_defaults;
    // The colour temperature (kelvin) last measured for each camera by the custom white balance:
    // the page shows the bound camera's own, never another camera's.
    QHash<uint32_t, int> measured_cct_k;
    QVector<double> save_gamma_lut;
    uint32_t save_red = 256;
    uint32_t save_green = 256;
    uint32_t save_blue = 256;
    QVector<double> save_red_lut;
    QVector<double> save_green_lut;
    QVector<double> save_blue_lut;
    QString saved_curve_label;
    bool starting_spline_dlg = false;

    // The register whose acknowledge the chain waits for (0 none), and every page write still
    // waiting for its acknowledge.
    uint32_t awaited_reg = 0;
    QList<uint32_t> own_writes;
    bool cursor_set = false;
    // The kind of curve dialog the preparation is for (camera mode).
    bool curve_is_mono = true;
    bool curve_is_vardo = true;
    // The preparation's neutral writes have started (once per "Use Curves").
    bool curve_prepared = false;
    // The rows' registers are being read from the camera after a chain: they are shown when the
    // group read ends (0xC094).
    bool rows_refresh_due = false;
    LutStep lut_step = LutStep::None;
    int lut_send_id = 0;
    QList<QByteArray> lut_pieces;
    int lut_acks_due = 0;
    QList<QMetaObject::Connection> hub_connections;
};
