#pragma once

// "Jump To Time": picks a frame of the clip under review by time, relative to the trigger frame
// ("Pre-trigger" / "Post-trigger") or as the absolute time stamp of the per-frame metadata, or by
// its slider. Frames are the caller's absolute frame numbers; the metadata object turns them into
// its record numbers and back (PlaybackMetaInfo::recordOfFrame, frameOfRecord). The caller sets
// the metadata, the frame range and the mode, runs exec() and on 1 reads get_frame(). GUI thread
// only.

#include <QDialog>

class PlaybackMetaInfo;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QRadioButton;
class QSpinBox;
class kxSlider;

class JumpDialog : public QDialog {
    Q_OBJECT

public:
    explicit JumpDialog(QWidget* parent = nullptr);
    ~JumpDialog() override;

    void set_meta_info(PlaybackMetaInfo* info);
    void set_frame_range(int first, int last, int current, int trigger, int rate);
    void set_relative(bool relative_mode);
    int get_frame() const;

    // The form, for tests.
    kxSlider* slider() const { return sld_frames; }
    QComboBox* relative_position() const { return cb_relative_pos; }
    QSpinBox* year_box() const { return sb_year; }
    QSpinBox* day_box() const { return sb_yday; }
    QSpinBox* hour_box() const { return sb_hour; }
    QSpinBox* minute_box() const { return sb_minute; }
    QDoubleSpinBox* seconds_box() const { return sb_seconds; }
    QLabel* frame_label() const { return frame_num; }
    QRadioButton* absolute_button() const { return rb_absolute; }

public slots:
    int exec() override;
    void absolute_clicked();
    void relative_clicked();
    void frame_changed(int new_frame);
    void seconds_changed(double new_value);
    void minutes_changed(int new_value);
    void hours_changed(int new_value);
    void days_changed(int new_value);
    void years_changed(int new_value);
    void position_changed(int new_value);

private:
    void build_form();
    double frame_time(int frame) const;
    double trigger_time() const;
    bool frame_time_text(int frame, QString& text) const;
    void block_time_signals(bool block);
    void update_time();
    void parse_rel_time();
    void parse_abs_time();
    int frame_from_time() const;
    void time_changed();
    void show_frame(int frame);
    void reshow(int remembered);

    bool relative = true;
    int frameRate = 1;
    int currentFrame = 0;
    int triggerFrame = 0;
    PlaybackMetaInfo* metaInfo = nullptr;

    QRadioButton* rb_absolute = nullptr;
    QRadioButton* rb_relative = nullptr;
    QComboBox* cb_relative_pos = nullptr;
    QFrame* frm_year = nullptr;
    QFrame* frm_yday = nullptr;
    QFrame* frm_hour = nullptr;
    QFrame* frm_minute = nullptr;
    QFrame* frm_seconds = nullptr;
    QSpinBox* sb_year = nullptr;
    QSpinBox* sb_yday = nullptr;
    QSpinBox* sb_hour = nullptr;
    QSpinBox* sb_minute = nullptr;
    QDoubleSpinBox* sb_seconds = nullptr;
    kxSlider* sld_frames = nullptr;
    QLabel* frame_num = nullptr;
};
