#pragma once

// The strip across the top of a camera window: the action strip, the editable camera name, the
// update button, the camera state, the display rate, the battery, the stream toggle and the zoom
// buttons; under them the recording summary and the per-frame metadata of the frame on screen;
// on the right the autosave and save progress bars. It holds no camera logic: the camera window
// pushes values into it and reads a few texts back; when its parent is a camera window it reads
// that window's register cache and camera record. Playback windows use it in player mode.

#include "OverlaySources.h"
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class CameraActions;
class CameraMDI;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class kxLabel;

class CameraInfo : public QWidget, public OverlayStatusStrip {
    Q_OBJECT

public:
    // What the strip shows of one per-frame record (set_pfmd); GUI-free, so that a save task can
    // give the overlays it burns in the values of each saved frame.
    struct PfmdTexts {
        QString time, sync, time_source, markers;
        bool irig_locked = false;
        int32_t vt_state = 0;
        uint32_t vt_count = 0;
    };
    static PfmdTexts pfmd_texts(const QByteArray* record, bool local_frame_time);

    explicit CameraInfo(QWidget* parent = nullptr);
    ~CameraInfo() override;

    void display_camera_state(uint32_t state);
    void enable_stream(bool enable);
    void display_camera_name();
    void update_summary(uint32_t width, uint32_t height, uint32_t frame_rate, uint32_t exposure, uint32_t trig_pos,
        uint32_t gain);
    void show_autosave_progress(uint32_t status);
    void show_save_progress(uint32_t value);
    void display_battery(uint32_t status);
    float set_pfmd(const QByteArray* record);
    void update_visibility();
    // Shows or hides the summary row. A camera window's choice is stored for every camera window;
    // a player's (a playback window's) is its own and stores nothing.
    void set_show_summary(bool show);
    void set_show_pfmd(bool show);
    void set_show_local_frame_time(bool show);
    bool get_show_pfmd();
    bool get_show_summary() const { return show_summary; }
    bool get_show_local_frame_time() const { return show_local_frame_time; }
    void set_pfmd_available(bool has_pfmd, bool second);
    void set_grouped(bool grouped);
    bool is_grouped() const;
    void show_update_button(bool show);
    void enable_player_mode();

    void disable_actions();
    void enable_actions();
    void hold_actions(bool hold);
    void reflect_camera_state(uint32_t state, uint32_t rec_status, uint32_t ltr_mode);
    QList<QAction*> get_actions() const;
    CameraActions* actions_strip() const { return cam_actions; }

    QString get_camera_name() const override;
    QString get_roi_text() const override;
    QString get_exposure_text() const override;
    QString get_gain_text() const override;
    QString get_trigger_text() const override;
    QString get_time_text() const override;
    QString get_markers_text() const override;
    QString get_sync_text() const override;
    QString get_time_source_text() const override;
    int get_frame_rate() const override;
    int get_display_rate() const;
    QRect get_roi() const { return roi; }
    // The battery picture last chosen (":/images/...").
    QString battery_picture() const { return battery_path; }

    int32_t vt_state = 0;
    uint32_t vt_count = 0;
    float vt_percent = 0.0f;
    // The information overlays' names for the three.
    uint32_t vt_flags() const override { return static_cast<uint32_t>(vt_state); }
    uint32_t vt_change_count() const override { return vt_count; }
    float vt_change_percent() const override { return vt_percent; }

signals:
    void camera_name_changed();
    void framerate_changed(int new_value);
    void stream_toggle();
    void autosave_clicked();
    void save_clicked();
    void update_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CameraMDI* camera_window() const;
    void build_form();
    void retranslate();
    void fit_name_field();
    void show_used_buffers(int used, int total);
    void set_battery_picture(const QString& path);

    QRect roi { QPoint(0, 0), QPoint(-1, -1) };
    bool show_irig = false;
    bool show_local_frame_time = false;
    bool show_pfmd = false;
    bool show_summary = true;
    bool player_mode = false;
    bool pfmd_available = false;
    bool pfmd_available_second = false;
    QString battery_path;

public:
    // The form's widgets (object names as in the form), for the window and its tests.
    QFrame* frm_info = nullptr;
    CameraActions* cam_actions = nullptr;
    QLineEdit* txt_cam_name = nullptr;
    QPushButton* pb_update = nullptr;
    QLabel* lbl_cam_mode = nullptr;
    // The state last shown, shown again in a new language.
    std::optional<uint32_t> shown_state;
    QLabel* lbl_frame_rate = nullptr;
    QSpinBox* spin_framerate = nullptr;
    kxLabel* lbl_charging = nullptr;
    QToolButton* tb_streaming = nullptr;
    QToolButton* tb_zoom_out = nullptr;
    QToolButton* tb_zoom_in = nullptr;
    QFrame* frm_summary = nullptr;
    QCheckBox* cb_grouped = nullptr;
    QLabel* roi_label = nullptr;
    QLabel* roi_value = nullptr;
    QLabel* fps_label = nullptr;
    QLabel* fps_value = nullptr;
    QLabel* exp_label = nullptr;
    QLabel* exp_value = nullptr;
    QFrame* gain_frame = nullptr;
    QLabel* gain_label = nullptr;
    QLabel* gain_value = nullptr;
    QLabel* trig_label = nullptr;
    QLabel* trig_value = nullptr;
    QFrame* buf_info_frame = nullptr;
    QLabel* buf_label = nullptr;
    QLabel* buf_value = nullptr;
    QFrame* frm_pfmd = nullptr;
    QCheckBox* chk_irig_locked = nullptr;
    QLabel* time_label = nullptr;
    QLabel* time_value = nullptr;
    QLabel* markers_label = nullptr;
    QLabel* markers_value = nullptr;
    QLabel* sync_label = nullptr;
    QLabel* sync_value = nullptr;
    QLabel* time_source_label = nullptr;
    QLabel* time_source_value = nullptr;
    QProgressBar* progress_autosave = nullptr;
    QProgressBar* progress_save = nullptr;
};
