#pragma once

// The review strip under the video view of a camera window and of a playback window. It keeps the
// positions and ranges of a recording and reports the operator's wishes as signals; the window that
// owns it fetches and shows the frames. Positions are frame numbers relative to the trigger frame.
//
// Camera mode (with a ReviewCameraHost): the recording lies in the camera's memory; the strip reads
// its range from the camera, writes the clip points to it and follows a playback the camera runs.
// Player mode (enable_player_mode): the playback window hands the strip the file's frames.

#include "ReviewGraphData.h"
#include "ReviewNavigation.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class KxPlot;
class ReviewCameraHost;
class kxSlider;
class kxSpanSlider;
class kxStringSpinBox;

class CameraReview : public QWidget {
    Q_OBJECT

public:
    static constexpr int graph_rows = 7;

    explicit CameraReview(QWidget* parent = nullptr, ReviewCameraHost* host = nullptr);
    ~CameraReview() override;

    // Touch styling: top-aligned labels and tighter columns.
    void apply_touch_style();

    void enable_player_mode();
    bool is_player_mode() const { return player_mode; }
    void set_pb_trigger_frame(uint32_t frame) { pb_trigger_frame = frame; }
    void set_pb_start_frame(uint32_t frame);
    void set_pb_end_frame(uint32_t frame);
    void set_pb_frame_rate(uint32_t rate);
    void set_pb_frame_count(uint32_t count);
    void set_pb_sync_clip(uint32_t clip_in, uint32_t clip_out);

    uint32_t get_clip_start() const;
    uint32_t get_clip_end() const;
    uint32_t get_current_frame() const;
    void get_clip_values(int& current, int& start, int& end) const;
    int get_playback_rate() const;
    uint32_t get_frame_base() const;
    bool is_playing() const;
    // False while the camera's recording has no reviewable range (none, or hostile counts).
    bool has_reviewable_range() const { return reviewable; }

    void set_current_frame(uint32_t frame);
    void clear_current_frame();
    void set_controls_enabled(bool enabled);
    // Marks are positions in ascending order; negative ones lie before the trigger.
    void set_event_marks(const QList<int>& marks);
    const QList<int>& event_marks() const { return marks; }

    void show_io_graphs(bool show);
    bool io_graphs_shown() const { return graphs_shown; }
    // Takes over count flag bytes (one per frame).
    void set_graph_data(uint8_t* data, int count);
    void update_signal_names();
    const QStringList& get_signal_names() const { return signal_names; }

    // The widgets, for the windows that place the strip and for tests.
    kxSpanSlider* clip_slider() const { return clip_slider_; }
    kxSlider* position_slider() const { return sld_current_frame; }
    kxSlider* zoom_slider() const { return zoom_slider_; }
    QSpinBox* current_frame_box() const { return spin_current_frame; }
    QSpinBox* clip_start_box() const { return spin_clip_start; }
    QSpinBox* clip_end_box() const { return spin_clip_end; }
    QSpinBox* frame_rate_box() const { return spin_frame_rate; }
    QLabel* time_label() const { return lbl_date_time; }
    QLabel* frames_label() const { return lbl_num_frames; }
    QToolButton* button(const char* name) const;
    QPushButton* add_chart_button() const { return pb_add_chart; }
    kxStringSpinBox* graph_selector(int row) const { return rows[row].selector; }
    KxPlot* graph_plot(int row) const { return rows[row].plot; }
    QPushButton* graph_remove_button(int row) const { return rows[row].remove; }
    const ReviewGraphData& graph_data() const { return graphs; }

signals:
    void clip_end_changed();
    void clip_start_changed();
    void current_frame_changed();
    void jump_time();
    void play_forward();
    void play_reverse();
    void play_update();
    void playback_rate_changed(int new_rate);
    void review_stop();
    void truncate();
    void panel_ready();

public slots:
    void playback_stop();
    void read_panel_regs();
    void jump_forward();
    void jump_reverse();
    void jump_trigger();
    void stepping_forward();
    void stepping_reverse();
    void setVisible(bool visible) override;
    void attach_playback();
    // Hub traffic for the camera; the camera window forwards its own camera's messages.
    void handle_unsol_msg(uint32_t reg_addr, uint32_t reg_value);
    void read_complete(uint32_t reg_addr);
    void write_complete(uint32_t reg_addr);
    // A write of reg_addr got no acknowledge in time.
    void write_timed_out(uint32_t reg_addr);
    void chk_read_panel_regs(uint32_t reg_addr);
    void chk_read_playback_regs(uint32_t reg_addr);
    void clip_changed();
    void clip_end_changing(int new_value);
    void clip_end_clicked();
    void clip_start_changing(int new_value);
    void clip_start_clicked();
    void cur_frame_action(int action);
    void cur_frame_changing(int new_value);
    void cur_frame_pressed();
    void cur_frame_released();
    void cur_frame_slow_update(int new_value);
    void add_chart();
    void remove_chart(QWidget* p_caller);
    void spin_signal_change(QWidget* p_caller);
    void update_plot(QWidget* p_caller);
    void zoom_action(int action);
    void zoom_change();
    void zoom_hide();
    void zoom_in();
    void zoom_move();
    void zoom_out();
    void zoom_show();

protected:
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct GraphRow {
        kxStringSpinBox* selector = nullptr;
        KxPlot* plot = nullptr;
        QPushButton* remove = nullptr;
        // The row's own copy of thinned samples, which its plot draws in place.
        std::vector<double> thin_x;
        std::vector<double> thin_y;
    };

    void build_form();
    void retranslate();
    // The jump buttons' tips: first and last frame, or previous and next event mark.
    void update_jump_tips();
    void create_zoom_widgets();
    void create_graph_rows();
    void connect_widgets();
    void add_spacers(int height, QSizePolicy::Policy vertical);
    void remove_spacers();
    int first_graph_row() const;

    void read_playback_regs();
    bool update_playback_status();
    void update_playback_frame();
    uint32_t read_camera_cache(uint32_t reg, bool* ok = nullptr) const;
    void write_register(uint32_t reg, uint32_t value);
    bool is_vardo() const;
    void update_frame_info();
    // The camera holds no recording the strip can show (none complete, or counts no position can
    // hold).
    void show_nothing_to_review(uint32_t frames);
    void update_clip_start();
    void update_clip_end();
    // Shows a clip (positions) in the boxes and the span slider without writing it again.
    void show_clip(int lower, int upper);
    void update_rate_limits();
    void update_time_label(int position);
    void part_state_changed(uint32_t value);
    void playback_control_changed(uint32_t value);
    void remember_missed_event(uint32_t reg_addr);
    void apply_missed_events();
    void check_play_state_after_stop();
    // The playback has stopped: the position becomes the frame the camera played last.
    void take_stopped_frame();
    double frame_rate() const;
    void move_to(int position);
    void navigation_steps(int position);
    void restart_hold_timer();
    void kill_timer(int& id);
    int position_of(uint32_t absolute) const;
    uint32_t absolute_of(int position) const;

    ReviewCameraHost* host = nullptr;

    bool info_update_allowed = true;
    int hold_timer_id = 0;
    int play_update_id = 0;
    bool player_mode = false;
    uint32_t pb_end_frame = 0;
    uint32_t pb_start_frame = 0;
    uint32_t pb_frame_count = 0;
    uint32_t pb_frame_rate = 0;
    uint32_t pb_trigger_frame = 0;
    bool user_stop_pending = false;
    // The stop's write was answered (or not in time): the next read of 0xB804 decides whether the
    // camera still plays.
    bool stop_check_pending = false;
    // The playback stopped and the camera's played frame (0xB824) is read once more: the poll
    // that the stop ended may be frames behind the picture.
    bool stopped_frame_pending = false;
    bool panel_regs_pending = true;
    // The strip shows a clip of the recording it holds: later reads of the same recording keep it
    // (the camera holds it too); a new recording starts with the whole of it.
    bool clip_shown = false;
    // A synchronised clip (absolute in, out) that came before the strip had taken its recording:
    // the panel read that takes it places this clip instead of the whole recording.
    std::optional<std::pair<uint32_t, uint32_t>> synced_clip;
    // Camera events that arrived while the panel registers were pending, in order of arrival; they
    // are applied from the register cache when the panel read completes.
    QList<uint32_t> missed_events;
    int32_t current_frame = 0;
    uint32_t part_state = 0;
    bool reviewable = false;
    QList<int> marks;

    // Form widgets.
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* top_layout = nullptr;
    QHBoxLayout* button_layout = nullptr;
    QHBoxLayout* bottom_layout = nullptr;
    QVBoxLayout* leftside_layout = nullptr;
    QVBoxLayout* midleft_layout = nullptr;
    QVBoxLayout* mid_layout = nullptr;
    QVBoxLayout* midright_layout = nullptr;
    QVBoxLayout* rightside_layout = nullptr;
    QLabel* lbl_date_time = nullptr;
    QToolButton* tb_jump_first = nullptr;
    QToolButton* tb_step_reverse = nullptr;
    QToolButton* tb_play_reverse = nullptr;
    QToolButton* tb_stop = nullptr;
    QToolButton* tb_play_forward = nullptr;
    QToolButton* tb_step_forward = nullptr;
    QToolButton* tb_jump_last = nullptr;
    QToolButton* tb_trigger = nullptr;
    QToolButton* tb_time_jump = nullptr;
    QToolButton* tb_trash = nullptr;
    QLabel* lbl_display_frame_cap = nullptr;
    QLabel* lbl_num_frames = nullptr;
    QPushButton* pb_clip_start = nullptr;
    QLabel* lbl_current_frame = nullptr;
    QSpinBox* spin_clip_start = nullptr;
    QSpinBox* spin_current_frame = nullptr;
    kxSpanSlider* clip_slider_ = nullptr;
    kxSlider* sld_current_frame = nullptr;
    QPushButton* pb_clip_end = nullptr;
    QLabel* lbl_frame_rate = nullptr;
    QSpinBox* spin_clip_end = nullptr;
    QSpinBox* spin_frame_rate = nullptr;

    // Zoom and graphs.
    QPushButton* zoom_in_button = nullptr;
    QPushButton* zoom_out_button = nullptr;
    kxSlider* zoom_slider_ = nullptr;
    QPushButton* pb_add_chart = nullptr;
    std::array<GraphRow, graph_rows> rows {};
    QSpacerItem* left_spacer = nullptr;
    QSpacerItem* right_spacer = nullptr;
    bool graphs_shown = false;
    QStringList signal_names;
    ReviewGraphData graphs;
};
