/*
 * Lets the operator step, jump, play, cut a clip and plot I/O signals of a recording. The widgets
 * work in signed positions counted from the trigger frame, while registers and the frame getters
 * use absolute frame numbers; position_of and absolute_of convert between the two. In player mode
 * the limits come from the pb_ fields given by the owning window, otherwise from the host's
 * register cache. Camera traffic is asynchronous: a method asks for registers or writes one, and
 * chk_read_panel_regs, chk_read_playback_regs, read_complete and write_complete carry on from the
 * cache. While panel_regs_pending is set, camera events are noted down and applied after the panel
 * read.
 */
#include "CameraReview.h"

#include "IoChannelNames.h"
#include "dialogs/ReviewGeneration.h"

#include "ClientMath.h"
#include "KxPlot.h"
#include "Logger.h"
#include "ReviewCameraHost.h"
#include "kxSlider.h"
#include "kxSpanSlider.h"
#include "kxStringSpinBox.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr uint32_t reg_playback_control = 0xB800;
// A non-zero value in the two lowest bits counts as playing throughout this code.
constexpr uint32_t reg_playback_status = 0xB804;
// Its arrival tells chk_read_playback_regs that the group asked for by read_playback_regs is in,
// so it has to stay in that list.
constexpr uint32_t reg_playback_param = 0xB808;
constexpr uint32_t reg_cut_in = 0xB814;
constexpr uint32_t reg_cut_out = 0xB818;
constexpr uint32_t reg_played_frame = 0xB824;
constexpr uint32_t reg_part_state = 0xC100;
constexpr uint32_t reg_frame_total = 0xC140;
constexpr uint32_t reg_trigger_frame = 0xC180;
// Its arrival tells chk_read_panel_regs that the panel group is in, so read_panel_regs has to keep
// it in its list; without it the strip would stay disabled and camera events would go on being put
// aside.
constexpr uint32_t reg_panel_last = 0xC0F8;
constexpr uint32_t reg_stream_control = 0xD314;
constexpr uint32_t reg_record_rate = 0xE824;
// How long after the last navigation step update_frame_info stays locked out.
constexpr int hold_ms = 1500;
// Interval between reads of the played frame while the camera plays.
constexpr int poll_ms = 200;

// The recording-memory status: 1 (every recording saved) and 3 (unsaved ones) both hold a
// recording that can be reviewed; 0 holds none and any other value one not complete.
bool holds_recording(uint32_t status)
{
    return status == 1 || status == 3;
}

// The difference of two 32-bit frame numbers needs 33 bits with its sign. Frame 0 with a trigger
// at 3000000000 gives -3000000000, which is held at -2147483648 instead of wrapping to a positive
// position.
int clamp_to_int(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QToolButton* tool_button(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QToolButton(parent);
    // CameraReview::button finds the buttons by this name.
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

// The order counts. The zoom widgets connect to the frame box and slider made by build_form, and
// create_graph_rows ends with a retranslate that needs the zoom buttons. The rate box gets its
// range and its 20 before connect_widgets, so that this first value does not go out as
// playback_rate_changed.
CameraReview::CameraReview(QWidget* parent, ReviewCameraHost* camera_host) : QWidget(parent), host(camera_host)
{
    // Registers the icons before build_form loads them. When this code is linked from a static
    // library, the resource can be left out of the program unless something refers to it like
    // this.
    Q_INIT_RESOURCE(review);
    build_form();
    spin_frame_rate->setRange(1, 100);
    spin_frame_rate->setValue(20);
    create_zoom_widgets();
    create_graph_rows();
    connect_widgets();
}

CameraReview::~CameraReview()
{
    kill_timer(hold_timer_id);
    kill_timer(play_update_id);
    // The plots refer to the graph arrays; they go before the arrays do.
    for (GraphRow& row : rows)
        if (row.plot)
            row.plot->clearSamples();
}

// Lays out a top row of buttons and labels over five columns. The columns have no common grid: a
// row such as clip, current frame, zoom or graph lines up because the widgets are added to the
// columns in the same order, here and later in create_zoom_widgets and create_graph_rows. Adding a
// widget to one column alone shifts what follows it there.
void CameraReview::build_form()
{
    setObjectName(QStringLiteral("CameraReview"));
    resize(781, 302);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    top_layout = new QHBoxLayout;
    verticalLayout->addLayout(top_layout);
    lbl_date_time = new QLabel(this);
    lbl_date_time->setFrameShape(QFrame::Box);
    lbl_date_time->setFrameShadow(QFrame::Sunken);
    top_layout->addWidget(lbl_date_time);
    button_layout = new QHBoxLayout;
    button_layout->setSpacing(2);
    top_layout->addLayout(button_layout);
    tb_jump_first = tool_button(this, "tb_jump_first", ":/images/jump_to_start.png");
    tb_step_reverse = tool_button(this, "tb_step_reverse", ":/images/step_reverse.png");
    tb_play_reverse = tool_button(this, "tb_play_reverse", ":/images/play_reverse.png");
    tb_stop = tool_button(this, "tb_stop", ":/images/pause.png");
    tb_play_forward = tool_button(this, "tb_play_forward", ":/images/play_forward.png");
    tb_step_forward = tool_button(this, "tb_step_forward", ":/images/step_forward.png");
    tb_jump_last = tool_button(this, "tb_jump_last", ":/images/jump_to_end.png");
    tb_trigger = tool_button(this, "tb_trigger", ":/images/jump_to_trig.png");
    tb_time_jump = tool_button(this, "tb_time_jump", ":/images/goto_time.png");
    tb_trash = tool_button(this, "tb_trash", ":/images/trash.png");
    for (QToolButton* b : { tb_jump_first, tb_step_reverse, tb_play_reverse, tb_stop, tb_play_forward, tb_step_forward,
                            tb_jump_last, tb_trigger, tb_time_jump, tb_trash })
        button_layout->addWidget(b);
    top_layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lbl_display_frame_cap = new QLabel(this);
    top_layout->addWidget(lbl_display_frame_cap);
    lbl_num_frames = new QLabel(this);
    lbl_num_frames->setFrameShape(QFrame::Box);
    lbl_num_frames->setFrameShadow(QFrame::Sunken);
    top_layout->addWidget(lbl_num_frames);

    bottom_layout = new QHBoxLayout;
    verticalLayout->addLayout(bottom_layout);
    leftside_layout = new QVBoxLayout;
    leftside_layout->setSpacing(14);
    leftside_layout->setContentsMargins(-1, 0, -1, -1);
    midleft_layout = new QVBoxLayout;
    midleft_layout->setSpacing(14);
    midleft_layout->setContentsMargins(-1, 0, -1, 0);
    mid_layout = new QVBoxLayout;
    mid_layout->setSpacing(6);
    midright_layout = new QVBoxLayout;
    midright_layout->setSpacing(14);
    midright_layout->setContentsMargins(-1, 0, -1, -1);
    rightside_layout = new QVBoxLayout;
    rightside_layout->setSpacing(14);
    rightside_layout->setContentsMargins(-1, 0, -1, -1);
    for (QVBoxLayout* column : { leftside_layout, midleft_layout, mid_layout, midright_layout, rightside_layout })
        bottom_layout->addLayout(column);

    pb_clip_start = new QPushButton(this);
    pb_clip_start->setObjectName(QStringLiteral("pb_clip_start"));
    leftside_layout->addWidget(pb_clip_start);
    lbl_current_frame = new QLabel(this);
    lbl_current_frame->setMaximumHeight(24);
    lbl_current_frame->setMargin(4);
    leftside_layout->addWidget(lbl_current_frame);

    spin_clip_start = new QSpinBox(this);
    spin_clip_start->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    spin_clip_start->setMinimumSize(0, 0);
    midleft_layout->addWidget(spin_clip_start);
    spin_current_frame = new QSpinBox(this);
    midleft_layout->addWidget(spin_current_frame);

    clip_slider_ = new kxSpanSlider(this);
    clip_slider_->setMinimumHeight(40);
    clip_slider_->setOrientation(Qt::Horizontal);
    clip_slider_->setUpperValue(99);
    mid_layout->addWidget(clip_slider_);
    sld_current_frame = new kxSlider(this);
    sld_current_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sld_current_frame->setMinimumHeight(40);
    sld_current_frame->setOrientation(Qt::Horizontal);
    sld_current_frame->throttle_ms = 250;
    mid_layout->addWidget(sld_current_frame);

    pb_clip_end = new QPushButton(this);
    pb_clip_end->setObjectName(QStringLiteral("pb_clip_end"));
    midright_layout->addWidget(pb_clip_end);
    lbl_frame_rate = new QLabel(this);
    lbl_frame_rate->setMaximumHeight(24);
    lbl_frame_rate->setMargin(4);
    midright_layout->addWidget(lbl_frame_rate);

    spin_clip_end = new QSpinBox(this);
    rightside_layout->addWidget(spin_clip_end);
    spin_frame_rate = new QSpinBox(this);
    rightside_layout->addWidget(spin_frame_rate);

    tb_time_jump->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    retranslate();
    lbl_date_time->setText(QStringLiteral("2011-06-21 13:10:09:123"));
}

void CameraReview::retranslate()
{
    setWindowTitle(tr("Review Controls"));
    // QT_TR_NOOP marks the texts for extraction and tr() in the loop translates them, so running
    // this again after a language change is enough. The first and last jump buttons are absent
    // because their tips depend on the event marks; update_jump_tips sets those.
    const struct {
        QToolButton* button;
        const char* tip;
        const char* status;
    } tips[] = {
        { tb_step_reverse, QT_TR_NOOP("Step Reverse"), QT_TR_NOOP("Step one frame in reverse.") },
        { tb_play_reverse, QT_TR_NOOP("Play Reverse"), QT_TR_NOOP("Play the video in reverse.") },
        { tb_stop, QT_TR_NOOP("Pause/Stop"), QT_TR_NOOP("Pause/stop the video playback.") },
        { tb_play_forward, QT_TR_NOOP("Play Forward"), QT_TR_NOOP("Play the video.") },
        { tb_step_forward, QT_TR_NOOP("Step Forward"), QT_TR_NOOP("Step one frame forward.") },
        { tb_trigger, QT_TR_NOOP("Jump To Trigger"), QT_TR_NOOP("Jump to the trigger frame.") },
        { tb_time_jump, QT_TR_NOOP("Jump To Time"), QT_TR_NOOP("Jump to a specific time in the video.") },
        { tb_trash, QT_TR_NOOP("Truncate Recording"), nullptr },
    };
    for (const auto& t : tips) {
        t.button->setToolTip(tr(t.tip));
        if (t.status)
            t.button->setStatusTip(tr(t.status));
    }
    update_jump_tips();
    lbl_display_frame_cap->setText(tr("Total Frames:"));
    pb_clip_start->setText(tr("Start Clip"));
    lbl_current_frame->setText(tr("Current Frame:"));
    pb_clip_end->setText(tr("End Clip"));
    lbl_frame_rate->setText(tr("Playback Rate:"));
    // The first call comes from build_form, before these widgets exist. The zoom button stands for
    // the whole group, so no call may come between create_zoom_widgets and the end of
    // create_graph_rows, when pb_add_chart or a row's button would still be missing.
    if (zoom_in_button) {
        zoom_in_button->setText(tr("Zoom In"));
        zoom_out_button->setText(tr("Zoom Out"));
        pb_add_chart->setText(tr("Add Chart"));
        for (GraphRow& row : rows)
            row.remove->setText(tr("Remove"));
    }
}

void CameraReview::apply_touch_style()
{
    const QString style = QStringLiteral("QLabel {   qproperty-alignment: AlignTop;   min-height: 48px;}");
    lbl_current_frame->setStyleSheet(style);
    lbl_frame_rate->setStyleSheet(style);
    for (QVBoxLayout* column : { leftside_layout, midleft_layout, mid_layout, midright_layout, rightside_layout })
        column->setSpacing(4);
}

// The zoom slider covers a section of the main slider's range and shows the same current position.
// It starts hidden and comes and goes with the span slider's zoom signals through zoom_show and
// zoom_hide.
void CameraReview::create_zoom_widgets()
{
    zoom_in_button = new QPushButton(this);
    midleft_layout->addWidget(zoom_in_button);
    zoom_out_button = new QPushButton(this);
    midright_layout->addWidget(zoom_out_button);
    zoom_slider_ = new kxSlider(this);
    zoom_slider_->setOrientation(Qt::Horizontal);
    zoom_slider_->setMinimumHeight(40);
    zoom_slider_->setSingleStep(1);
    zoom_slider_->throttle_ms = 250;
    mid_layout->addWidget(zoom_slider_);
    for (QWidget* w : std::initializer_list<QWidget*> { zoom_in_button, zoom_out_button, zoom_slider_ })
        w->hide();
    // The zoom slider feeds the box and the main slider, and the main slider feeds the zoom slider
    // back. The round trip ends because setting a value a widget already has emits no change.
    connect(zoom_slider_, &kxSlider::valueSlowChanged, spin_current_frame, &QSpinBox::setValue);
    connect(zoom_slider_, &kxSlider::valueSlowChanged, sld_current_frame, &QSlider::setValue);
    connect(zoom_slider_, &QAbstractSlider::actionTriggered, this, &CameraReview::zoom_action);
    connect(zoom_slider_, &QAbstractSlider::sliderPressed, this, &CameraReview::cur_frame_pressed);
    connect(zoom_slider_, &kxSlider::released, this, &CameraReview::cur_frame_released);
    connect(zoom_slider_, &kxSlider::released, this, &CameraReview::current_frame_changed);
    connect(sld_current_frame, &kxSlider::valueSlowChanged, zoom_slider_, &QSlider::setValue);
    connect(zoom_in_button, &QPushButton::clicked, this, &CameraReview::zoom_in);
    connect(zoom_out_button, &QPushButton::clicked, this, &CameraReview::zoom_out);
}

// Makes the rows of selector, plot and remove button, hidden until show_io_graphs or add_chart
// shows them. The three widgets of a row sit in three different columns, so they have to be shown
// and hidden together to keep the columns level.
void CameraReview::create_graph_rows()
{
    pb_add_chart = new QPushButton(this);
    pb_add_chart->setObjectName(QStringLiteral("pb_add_chart"));
    pb_add_chart->hide();
    leftside_layout->addWidget(pb_add_chart);
    connect(pb_add_chart, &QPushButton::clicked, this, &CameraReview::add_chart);
    // The order of these names is the channel order for an older camera: update_plot uses the
    // index in this list as the channel. For a newer one update_signal_names replaces them.
    signal_names = { tr("A-O"), tr("A-I"), tr("S-O"), tr("S-I"), tr("T-O"), tr("T-I") };
    for (GraphRow& row : rows) {
        row.selector = new kxStringSpinBox(this);
        row.selector->setStrings(signal_names);
        row.selector->setAlignment(Qt::AlignCenter);
        row.selector->hide();
        midleft_layout->addWidget(row.selector);
        row.plot = new KxPlot(this);
        row.plot->setLineWidth(1);
        row.plot->setAntialiased(true);
        row.plot->hide();
        mid_layout->addWidget(row.plot);
        row.remove = new QPushButton(this);
        row.remove->hide();
        midright_layout->addWidget(row.remove);
        // The handlers get the widget itself, not a row number, and look up the row it belongs to.
        kxStringSpinBox* selector = row.selector;
        QPushButton* remove = row.remove;
        connect(selector, &kxStringSpinBox::value_changed, this, [this, selector] { spin_signal_change(selector); });
        connect(remove, &QPushButton::clicked, this, [this, remove] { remove_chart(remove); });
    }
    retranslate();
}

void CameraReview::connect_widgets()
{
    connect(tb_play_reverse, &QToolButton::clicked, this, &CameraReview::play_reverse);
    connect(tb_stop, &QToolButton::clicked, this, &CameraReview::playback_stop);
    connect(tb_play_forward, &QToolButton::clicked, this, &CameraReview::play_forward);
    connect(tb_time_jump, &QToolButton::clicked, this, &CameraReview::jump_time);
    connect(tb_trash, &QToolButton::clicked, this, &CameraReview::truncate);
    // jump_forward goes towards the start of the recording and jump_reverse towards its end, so
    // they belong to the first and last buttons in this order.
    connect(tb_jump_first, &QToolButton::clicked, this, &CameraReview::jump_forward);
    connect(tb_jump_last, &QToolButton::clicked, this, &CameraReview::jump_reverse);
    connect(tb_trigger, &QToolButton::clicked, this, &CameraReview::jump_trigger);
    connect(tb_step_forward, &QToolButton::clicked, this, &CameraReview::stepping_forward);
    connect(tb_step_reverse, &QToolButton::clicked, this, &CameraReview::stepping_reverse);
    connect(spin_frame_rate, &QSpinBox::valueChanged, this, &CameraReview::playback_rate_changed);
    // Queued so that it runs after the direct connection below has given the slider the new end.
    // clip_end_changing writes the slider's value to the camera, not the box's, and run directly
    // it would write the end from before the change.
    connect(spin_clip_end, &QSpinBox::valueChanged, this, &CameraReview::clip_end_changing, Qt::QueuedConnection);
    connect(spin_clip_end, &QSpinBox::valueChanged, clip_slider_, &kxSpanSlider::setUpperPosition);
    connect(spin_clip_end, &QSpinBox::editingFinished, this, &CameraReview::clip_end_changed);
    connect(pb_clip_end, &QPushButton::clicked, this, &CameraReview::clip_end_clicked);
    connect(spin_clip_start, &QSpinBox::valueChanged, this, &CameraReview::clip_start_changing, Qt::QueuedConnection);
    connect(spin_clip_start, &QSpinBox::valueChanged, clip_slider_, &kxSpanSlider::setLowerPosition);
    connect(spin_clip_start, &QSpinBox::editingFinished, this, &CameraReview::clip_start_changed);
    connect(pb_clip_start, &QPushButton::clicked, this, &CameraReview::clip_start_clicked);
    connect(clip_slider_, &kxSpanSlider::lowerValueChanged, spin_clip_start, &QSpinBox::setValue);
    connect(clip_slider_, &kxSpanSlider::upperValueChanged, spin_clip_end, &QSpinBox::setValue);
    connect(clip_slider_, &kxSpanSlider::zoom_changing, this, &CameraReview::zoom_change);
    connect(clip_slider_, &kxSpanSlider::zoom_hiding, this, &CameraReview::zoom_hide);
    connect(clip_slider_, &kxSpanSlider::zoom_showing, this, &CameraReview::zoom_show);
    connect(clip_slider_, &kxSpanSlider::zoom_moving, this, &CameraReview::zoom_move);
    // Both ends are announced on release without asking which one moved. clip_changed then brings
    // the boxes to where the slider stopped.
    connect(clip_slider_, &QAbstractSlider::sliderReleased, this, [this] {
        emit clip_start_changed();
        emit clip_end_changed();
        clip_changed();
    });
    connect(spin_current_frame, &QSpinBox::editingFinished, this, &CameraReview::current_frame_changed);
    connect(spin_current_frame, &QSpinBox::valueChanged, this, &CameraReview::cur_frame_changing);
    // Queued, so the slider may have been let go by the time it runs; cur_frame_slow_update checks
    // for that.
    connect(sld_current_frame, &kxSlider::valueSlowChanged, this, &CameraReview::cur_frame_slow_update,
            Qt::QueuedConnection);
    connect(sld_current_frame, &QAbstractSlider::actionTriggered, this, &CameraReview::cur_frame_action);
    connect(sld_current_frame, &QAbstractSlider::sliderPressed, this, &CameraReview::cur_frame_pressed);
    // Slots run in the order they were connected: the box takes the final position first, and the
    // listeners of current_frame_changed, which read it through get_current_frame, are told after
    // that.
    connect(sld_current_frame, &kxSlider::released, this, &CameraReview::cur_frame_released);
    connect(sld_current_frame, &kxSlider::released, this, &CameraReview::current_frame_changed);
}

// Finds tool buttons by the names given in build_form and returns null for an unknown name. The
// clip buttons are of another class and are not found here.
QToolButton* CameraReview::button(const char* name) const
{
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

// ---- Modes and the playback window's values ----

void CameraReview::enable_player_mode()
{
    player_mode = true;
}

// The frame is absolute and becomes a position through pb_trigger_frame, so the trigger has to be
// current before this call. With start 100 and trigger 150 the clip starts at -50.
void CameraReview::set_pb_start_frame(uint32_t frame)
{
    pb_start_frame = frame;
    update_clip_start();
}

void CameraReview::set_pb_end_frame(uint32_t frame)
{
    pb_end_frame = frame;
    update_clip_end();
}

void CameraReview::set_pb_frame_rate(uint32_t rate)
{
    pb_frame_rate = rate;
    update_rate_limits();
}

// Expects start and end to be set before, since it compares them with the count: frames 100 to 159
// make 60. The comparison is done in 64 bits, so an end before the start gives a negative number
// and not a huge one. A mismatch is logged and the count is used all the same.
void CameraReview::set_pb_frame_count(uint32_t count)
{
    pb_frame_count = count;
    if (static_cast<int64_t>(count) != static_cast<int64_t>(pb_end_frame) - pb_start_frame + 1)
        KX_LOG_WARN() << Q_FUNC_INFO << "frame count:" << count << "does not equal end:" << pb_end_frame
                      << "minus start:" << pb_start_frame << "plus 1.";
    update_frame_info();
    update_clip_start();
    update_clip_end();
}

void CameraReview::set_pb_sync_clip(uint32_t clip_in, uint32_t clip_out)
{
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    host->write_camera_register(reg_cut_in, clip_in);
    // The end never goes out before the start: a clip from 200 to 150 is written as 200 to 200.
    const uint32_t out = std::max(clip_in, clip_out);
    host->write_camera_register(reg_cut_out, out);
    if (host->is_vardo() && !host->read_camera_registers({ reg_cut_in, reg_cut_out })) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
        return;
    }
    if (!player_mode) {
        // The register cache still holds the clip the camera had before these writes (a newer
        // camera reports a written clip only when it had to clamp it): the strip shows the clip
        // written, so that what the operator sees, and what a save of the camera's clip range
        // takes, is the synchronised one.
        pb_start_frame = clip_in;
        pb_end_frame = out;
        if (!clip_shown) {
            // The strip has not taken the recording yet (an older camera's window can take a
            // second or two after the camera itself is in review): the read that takes it would
            // set the clip to the whole recording and write that over this one. It places this one.
            synced_clip = std::make_pair(clip_in, out);
            return;
        }
        show_clip(position_of(clip_in), position_of(out));
        return;
    }
    // The end that moves away goes first, so the start does not pass the end on the way. From
    // 100-159 to 200-250 the old start 100 is below 250, so the end moves first. From 300-400 to
    // 100-200 the old start 300 is not below 200, so the start moves first.
    if (pb_start_frame < out) {
        pb_end_frame = out;
        update_clip_end();
        pb_start_frame = clip_in;
        update_clip_start();
    } else {
        pb_start_frame = clip_in;
        update_clip_start();
        pb_end_frame = out;
        update_clip_end();
    }
}

// ---- Coordinates ----

uint32_t CameraReview::get_frame_base() const
{
    return player_mode ? pb_trigger_frame : read_camera_cache(reg_trigger_frame);
}

// Subtracts in 64 bits because frames before the trigger give negative positions: frame 110 with
// the trigger at 150 is -40. An unsigned subtraction would wrap.
int CameraReview::position_of(uint32_t absolute) const
{
    return clamp_to_int(static_cast<int64_t>(absolute) - static_cast<int64_t>(get_frame_base()));
}

// The reverse of position_of: -40 with the trigger at 150 is frame 110. The position must not lie
// below minus the trigger frame, or the cast turns the negative sum into a very large frame
// number.
uint32_t CameraReview::absolute_of(int position) const
{
    return static_cast<uint32_t>(static_cast<int64_t>(position) + static_cast<int64_t>(get_frame_base()));
}

uint32_t CameraReview::get_clip_start() const { return absolute_of(clip_slider_->lowerValue()); }

uint32_t CameraReview::get_clip_end() const { return absolute_of(clip_slider_->upperValue()); }

uint32_t CameraReview::get_current_frame() const { return absolute_of(spin_current_frame->value()); }

// Gives positions as the boxes hold them, whereas get_clip_start and get_clip_end give absolute
// frames from the slider. While a box change is still on its way to the slider the two can differ.
void CameraReview::get_clip_values(int& current, int& start, int& end) const
{
    current = spin_current_frame->value();
    start = spin_clip_start->value();
    end = spin_clip_end->value();
}

int CameraReview::get_playback_rate() const { return spin_frame_rate->value(); }

// Speaks of the camera's own playback. In player mode the owning window does the playing, so the
// answer there is false even while its video runs.
bool CameraReview::is_playing() const
{
    if (player_mode)
        return false;
    return (read_camera_cache(reg_playback_status) & 3) != 0;
}

bool CameraReview::is_vardo() const
{
    if (host)
        return host->is_vardo();
    // a playback window knows the generation of the camera that recorded its video
    if (const auto* generation = dynamic_cast<const ReviewGeneration*>(parentWidget()))
        return generation->review_is_vardo();
    // With neither a host nor a direct parent that knows the generation, the strip behaves as for
    // an older camera: graph rows start at 0 and the built-in signal names stay.
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Unknown parent object!";
    return true;
}

// Returns 0 in player mode and without a host, the same as a register that holds 0. A caller that
// has to tell them apart passes ok, which is cleared first so that the early returns report
// failure.
uint32_t CameraReview::read_camera_cache(uint32_t reg, bool* ok) const
{
    if (ok)
        *ok = false;
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not available in player mode!";
        return 0;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null my_parent pointer!";
        return 0;
    }
    return host->read_camera_cache(reg, ok);
}

void CameraReview::write_register(uint32_t reg, uint32_t value)
{
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "reg_addr:" << QStringLiteral("0x%1").arg(reg, 0, 16)
                      << "reg_value:" << QStringLiteral("0x%1").arg(value, 0, 16) << "Not available in player mode!";
        return;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null my_parent pointer!";
        return;
    }
    host->write_camera_register(reg, value);
}

// Both sources hold the rate in the register's encoding, so set_pb_frame_rate must be given that
// encoding and not frames per second.
double CameraReview::frame_rate() const
{
    const uint32_t reg = player_mode ? pb_frame_rate : read_camera_cache(reg_record_rate);
    return ClientMath::reg_to_framerate(static_cast<int32_t>(reg));
}

// ---- Navigation ----

void CameraReview::kill_timer(int& id)
{
    // Id 0 stands for no timer. The id is cleared through the reference, so killing twice does no
    // harm and callers can test play_update_id against 0 to see whether polling runs.
    if (id != 0)
        killTimer(id);
    id = 0;
}

void CameraReview::restart_hold_timer()
{
    kill_timer(hold_timer_id);
    hold_timer_id = startTimer(hold_ms);
}

// Common end of the navigation moves. It stores the position, locks update_frame_info out for
// hold_ms so that a register read arriving meanwhile does not pull the position away, and tells
// the listeners to show the frame. A further step within that time starts the wait again.
void CameraReview::navigation_steps(int position)
{
    current_frame = position;
    info_update_allowed = false;
    restart_hold_timer();
    update_time_label(position);
    emit current_frame_changed();
}

void CameraReview::move_to(int position)
{
    // A changed value runs cur_frame_changing at once, which already moves the slider and calls
    // navigation_steps. With the call at the end of this method, current_frame_changed can go out
    // twice for one move, so listeners have to accept the same frame again.
    spin_current_frame->setValue(position);
    sld_current_frame->setValue(position);
    if (zoom_slider_->isVisible())
        zoom_slider_->setValue(position);
    // The box keeps a position inside the range: a file that holds no trigger frame opens on its
    // first frame, and the time shown is that frame's.
    navigation_steps(spin_current_frame->value());
}

// The target is chosen from the clip start, the lower end of the range and the event marks. If it
// is the position already shown, nothing is emitted.
void CameraReview::jump_forward()
{
    const int v = sld_current_frame->value();
    const int target = review::jump_back_target(v, spin_clip_start->value(), sld_current_frame->minimum(), marks);
    if (target != v)
        move_to(target);
}

void CameraReview::jump_reverse()
{
    const int v = sld_current_frame->value();
    const int target = review::jump_ahead_target(v, spin_clip_end->value(), sld_current_frame->maximum(), marks);
    if (target != v)
        move_to(target);
}

// Position 0 is the trigger frame by the way positions are counted. If the range does not contain
// 0, the widgets stop at the nearer end.
void CameraReview::jump_trigger()
{
    if (sld_current_frame->value() != 0)
        move_to(0);
}

// An empty result from step_target means there is no frame to step to, and the strip stays as it
// is.
void CameraReview::stepping_forward()
{
    const review::PositionRange range { sld_current_frame->minimum(), sld_current_frame->maximum() };
    if (const auto next = review::step_target(sld_current_frame->value(), 1, range))
        move_to(*next);
}

void CameraReview::stepping_reverse()
{
    const review::PositionRange range { sld_current_frame->minimum(), sld_current_frame->maximum() };
    if (const auto next = review::step_target(sld_current_frame->value(), -1, range))
        move_to(*next);
}

void CameraReview::set_current_frame(uint32_t frame)
{
    move_to(position_of(frame));
}

// Makes the next panel read count as a new recording: events are put aside until it completes, and
// with clip_shown down and no synchronised clip left, update_frame_info sets the clip to the whole
// recording.
void CameraReview::clear_current_frame()
{
    current_frame = 0;
    panel_regs_pending = true;
    clip_shown = false;
    synced_clip.reset();
}

// Used to lock the strip while the camera plays. The stop button and the rate box are left out on
// purpose of use: playback can still be stopped and its rate changed.
void CameraReview::set_controls_enabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*> { tb_jump_first, tb_jump_last, tb_play_forward, tb_play_reverse,
                                                        tb_step_forward, tb_step_reverse, tb_trigger, tb_trash,
                                                        pb_clip_end, pb_clip_start, spin_clip_end, spin_clip_start,
                                                        spin_current_frame, sld_current_frame, clip_slider_ })
        w->setEnabled(enabled);
    tb_time_jump->setEnabled(enabled);
}

void CameraReview::set_event_marks(const QList<int>& new_marks)
{
    marks = new_marks;
    // The sliders keep marks as 32-bit patterns and read them back as signed positions.
    QList<uint32_t> patterns;
    patterns.reserve(marks.size());
    // A mark at -40 is kept as 4294967256 and reads back as -40 when cast to a signed 32-bit
    // number.
    for (int mark : marks)
        patterns.append(static_cast<uint32_t>(mark));
    clip_slider_->setEventMarks(patterns);
    zoom_slider_->setEventMarks(patterns);
    const bool any = !marks.isEmpty();
    tb_jump_first->setIcon(QIcon(any ? QStringLiteral(":/images/jump_to_prev_event.png")
                                     : QStringLiteral(":/images/jump_to_start.png")));
    tb_jump_last->setIcon(QIcon(any ? QStringLiteral(":/images/jump_to_next_event.png")
                                    : QStringLiteral(":/images/jump_to_end.png")));
    tb_jump_first->setEnabled(true);
    tb_jump_last->setEnabled(true);
    update_jump_tips();
}

void CameraReview::update_jump_tips()
{
    // With event marks the two jump buttons stop at the nearest mark, and say so.
    if (marks.isEmpty()) {
        tb_jump_first->setToolTip(tr("Jump To First"));
        tb_jump_first->setStatusTip(tr("Jump to the first frame of the recording."));
        tb_jump_last->setToolTip(tr("Jump To Last"));
        tb_jump_last->setStatusTip(tr("Jump to the last frame of the recording."));
        return;
    }
    tb_jump_first->setToolTip(tr("Jump To Previous Event"));
    tb_jump_first->setStatusTip(tr("Jump to the previous event marker."));
    tb_jump_last->setToolTip(tr("Jump To Next Event"));
    tb_jump_last->setStatusTip(tr("Jump to the next event marker."));
}

void CameraReview::cur_frame_action(int action)
{
    // Lets through the single and page steps by key, wheel or click. Dragging and the jumps to
    // either end have action codes outside this range.
    if (action < QAbstractSlider::SliderSingleStepAdd || action > QAbstractSlider::SliderPageStepSub)
        return;
    // The action is reported before the slider's value changes, so value() would still give the
    // old frame; sliderPosition() has the new one.
    const int position = sld_current_frame->sliderPosition();
    if (position < sld_current_frame->minimum() || position > sld_current_frame->maximum())
        return;
    spin_current_frame->setValue(position);
    navigation_steps(position);
}

// Runs for each change of the frame box, whoever made it, and brings the sliders along. When the
// main slider is already there, the sliders are left alone and navigation_steps still runs.
void CameraReview::cur_frame_changing(int new_value)
{
    if (new_value != sld_current_frame->value()) {
        sld_current_frame->setValue(new_value);
        if (zoom_slider_->isVisible()) {
            // A position outside the zoom window first moves the window. With a window of 100 to
            // 200 and a new position of 250, the zoom slider would otherwise stop at 200.
            // zoom_change reads the box, which already holds the new value here.
            if (new_value < zoom_slider_->minimum() || new_value > zoom_slider_->maximum())
                zoom_change();
            zoom_slider_->setValue(new_value);
        }
    }
    navigation_steps(new_value);
}

void CameraReview::cur_frame_pressed()
{
    // A timer left from an earlier step would run out during the drag and let update_frame_info
    // change the ranges under the operator's hand.
    kill_timer(hold_timer_id);
    info_update_allowed = false;
}

void CameraReview::cur_frame_released()
{
    // During a drag the box follows the throttled values, so the last one may be missing; this
    // takes it from the slider.
    spin_current_frame->setValue(sld_current_frame->value());
}

void CameraReview::cur_frame_slow_update(int new_value)
{
    // A queued value that arrives after the slider was let go is dropped, as it could pull the box
    // back to an earlier position.
    if (sld_current_frame->isSliderDown())
        spin_current_frame->setValue(new_value);
}

// ---- Clip ----

void CameraReview::clip_start_clicked()
{
    // The register is not written here: the change of the box leads to the queued
    // clip_start_changing, which writes it. If the clip already starts at this frame, nothing is
    // written, but clip_start_changed still goes out.
    clip_slider_->setLowerValue(spin_current_frame->value());
    spin_clip_start->setValue(spin_current_frame->value());
    emit clip_start_changed();
}

void CameraReview::clip_end_clicked()
{
    clip_slider_->setUpperValue(spin_current_frame->value());
    spin_clip_end->setValue(spin_current_frame->value());
    emit clip_end_changed();
}

void CameraReview::clip_changed()
{
    if (spin_clip_start->value() != clip_slider_->lowerPosition())
        spin_clip_start->setValue(clip_slider_->lowerPosition());
    if (spin_clip_end->value() != clip_slider_->upperPosition())
        spin_clip_end->setValue(clip_slider_->upperPosition());
}

void CameraReview::clip_start_changing(int new_value)
{
    // Keeps the end at least one frame after the start: a start at -40 sets the end's minimum to
    // -39. If the new start is not below the end, the minimum stays, since raising it would push
    // the end along.
    if (new_value < spin_clip_end->value())
        spin_clip_end->setMinimum(new_value + 1);
    // The register takes an absolute frame: position -40 with the trigger at 150 is written as
    // 110. A playback window has no register to write.
    if (host && !player_mode)
        write_register(reg_cut_in, absolute_of(clip_slider_->lowerValue()));
}

void CameraReview::clip_end_changing(int new_value)
{
    // The counterpart for the end: an end at -37 limits the start to -38.
    if (spin_clip_start->value() < new_value)
        spin_clip_start->setMaximum(new_value - 1);
    if (host && !player_mode)
        write_register(reg_cut_out, absolute_of(clip_slider_->upperValue()));
}

void CameraReview::update_clip_start()
{
    int lower = 0;
    if (player_mode) {
        lower = clamp_to_int(static_cast<int64_t>(pb_start_frame) - pb_trigger_frame);
        // The slider's minimum goes first, or a start below the old minimum would be cut off. With
        // a camera the ranges come from update_frame_info.
        clip_slider_->setMinimum(lower);
    } else {
        lower = position_of(read_camera_cache(reg_cut_in));
    }
    {
        // The value comes from the camera and must not be written back to it. The box is set first
        // with its signals held; when the slider below then reports its new lower value to the
        // box, the box already has it and emits nothing.
        const QSignalBlocker block(spin_clip_start);
        spin_clip_start->setValue(lower);
    }
    clip_slider_->setLowerValue(lower);
}

void CameraReview::show_clip(int lower, int upper)
{
    // The boxes follow the slider with their signals held: nothing is written back to the camera.
    const QSignalBlocker block_start(spin_clip_start);
    const QSignalBlocker block_end(spin_clip_end);
    // The boxes keep the start before the end, as the operator's own changes do.
    spin_clip_start->setMaximum(std::max(lower, clamp_to_int(static_cast<int64_t>(upper) - 1)));
    // The max and min matter for a one-frame clip: at 5 the start's limit is max(5, 4) = 5 and the
    // end's is min(5, 6) = 5, so both boxes can hold 5. A plain upper - 1 would push the start to
    // 4.
    spin_clip_end->setMinimum(std::min(upper, clamp_to_int(static_cast<int64_t>(lower) + 1)));
    clip_slider_->setSpan(lower, upper);
    spin_clip_start->setValue(lower);
    spin_clip_end->setValue(upper);
}

void CameraReview::update_clip_end()
{
    int upper = 0;
    if (player_mode) {
        upper = clamp_to_int(static_cast<int64_t>(pb_end_frame) - pb_trigger_frame);
        clip_slider_->setMaximum(upper);
    } else {
        upper = position_of(read_camera_cache(reg_cut_out));
    }
    {
        const QSignalBlocker block(spin_clip_end);
        spin_clip_end->setValue(upper);
    }
    clip_slider_->setUpperValue(upper);
}

// ---- Ranges, rate and time ----

void CameraReview::update_rate_limits()
{
    spin_frame_rate->setMinimum(1);
    // Lowering the maximum below the chosen rate makes the box take the maximum, and
    // playback_rate_changed reports it.
    spin_frame_rate->setMaximum(review::playback_rate_maximum(frame_rate()));
}

void CameraReview::update_time_label(int position)
{
    const double seconds = review::position_seconds(position, static_cast<float>(frame_rate()));
    lbl_date_time->setText(tr("Time %1 sec").arg(seconds, 0, 'f', 4));
}

// Takes over the extent of the recording: ranges first, then the clip, then the current position,
// because the widgets cut values off at the ranges they have at that moment.
void CameraReview::update_frame_info()
{
    // A call during the hold after a navigation step is dropped and not kept for later; timerEvent
    // merely lifts the lock.
    if (!info_update_allowed)
        return;
    int64_t total = 0;
    review::PositionRange range;
    if (player_mode) {
        total = pb_frame_count;
        if (current_frame > total)
            current_frame = 0;
        range.lower = clamp_to_int(static_cast<int64_t>(pb_start_frame) - pb_trigger_frame);
        range.upper = clamp_to_int(static_cast<int64_t>(pb_end_frame) - pb_trigger_frame);
        reviewable = range.lower <= range.upper;
    } else {
        if (!holds_recording(read_camera_cache(reg_part_state))) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "part state not complete.";
            show_nothing_to_review(0);
            return;
        }
        const uint32_t n = read_camera_cache(reg_frame_total);
        const uint32_t t = read_camera_cache(reg_trigger_frame);
        const auto camera_range = review::position_range(n, t);
        reviewable = camera_range.has_value();
        if (!camera_range) {
            // Nothing to review: an empty recording, or counts no position can hold.
            KX_LOG_WARN() << Q_FUNC_INFO << "No reviewable recording: frames" << n << "trigger frame" << t;
            show_nothing_to_review(n);
            return;
        }
        // setVisible and the loss of a recording leave the strip disabled; it becomes usable here,
        // once there is a range to move in.
        setEnabled(true);
        total = n;
        range = *camera_range;
        current_frame = std::clamp(current_frame, range.lower, range.upper);
    }
    // If the box's value lies outside the new range it changes at once and runs
    // cur_frame_changing, so current_frame may already be the corrected position further down.
    spin_current_frame->setRange(range.lower, range.upper);
    sld_current_frame->setRange(range.lower, range.upper);
    {
        // The limits alone must not reach the camera as a new clip. The blockers end with this
        // block, because the new-recording branch below writes the clip through the signals of
        // these boxes.
        const QSignalBlocker block_start(spin_clip_start);
        const QSignalBlocker block_end(spin_clip_end);
        spin_clip_start->setMinimum(range.lower);
        clip_slider_->setMinimum(range.lower);
        // The start stops one frame before the last and the end begins one after the first: for a
        // range of -50 to 9 the start may reach 8 and the end may go down to -49.
        spin_clip_end->setMinimum(clamp_to_int(static_cast<int64_t>(range.lower) + 1));
        spin_clip_start->setMaximum(clamp_to_int(static_cast<int64_t>(range.upper) - 1));
        clip_slider_->setMaximum(range.upper);
        spin_clip_end->setMaximum(range.upper);
    }
    if (player_mode) {
        clip_slider_->setSpan(range.lower, range.upper);
    } else if (synced_clip) {
        // A synchronised clip already written to the camera: shown, not written again.
        const auto [clip_in, clip_out] = *std::exchange(synced_clip, std::nullopt);
        // The clip was stored in absolute frames and may reach beyond this recording. Frames 120
        // to 200 with the trigger at 150 are positions -30 to 50, and in a range of -50 to 9 they
        // show as -30 to 9.
        show_clip(std::clamp(position_of(clip_in), range.lower, range.upper),
            std::clamp(position_of(clip_out), range.lower, range.upper));
    } else if (clip_shown) {
        // The same recording read again (the window entering its review state, the strip shown
        // again, a rate or language change): the clip the camera holds stays, nothing is written.
        show_clip(std::clamp(clip_slider_->lowerValue(), range.lower, range.upper),
            std::clamp(clip_slider_->upperValue(), range.lower, range.upper));
    } else {
        // A new recording: the clip becomes the whole of it, written to the camera.
        clip_slider_->setSpan(range.lower, range.upper);
    }
    // From now on further reads keep the clip, until clear_current_frame or part_state_changed
    // announces another recording.
    if (!player_mode)
        clip_shown = true;
    clip_slider_->setTriggerPosition(0);
    if (current_frame != spin_current_frame->value()) {
        spin_current_frame->setValue(current_frame);
        sld_current_frame->setValue(current_frame);
        if (zoom_slider_->isVisible())
            zoom_slider_->setValue(current_frame);
        emit current_frame_changed();
    }
    lbl_num_frames->setText(QString::number(total));
    update_time_label(current_frame);
    update_signal_names();
}

void CameraReview::show_nothing_to_review(uint32_t frames)
{
    // The strip says so and offers nothing: there are no frames to ask for, play or step to.
    reviewable = false;
    setEnabled(false);
    lbl_num_frames->setText(QString::number(frames));
    lbl_date_time->setText(tr("No recording to review"));
}

// ---- Camera registers ----

void CameraReview::read_panel_regs()
{
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not available in player mode!";
        return;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Null my_parent pointer!";
        return;
    }
    if (!host->is_stream_ready()) {
        // Asks again every half second until the stream is ready. Because the strip is the timer's
        // context, a waiting call is dropped when the strip is destroyed.
        QTimer::singleShot(500, this, &CameraReview::read_panel_regs);
        return;
    }
    // The values arrive later and are taken up in chk_read_panel_regs; nothing is shown from here.
    if (!host->read_camera_registers({ 0xD300, 0xD304, reg_record_rate, 0xC0AC, reg_playback_param, reg_frame_total,
                                       reg_trigger_frame, 0xC090, reg_panel_last }))
        KX_LOG_TRACE() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
}

void CameraReview::chk_read_panel_regs(uint32_t reg_addr)
{
    if (reg_addr != reg_panel_last)
        return;
    // Must come before apply_missed_events, which stops at once while the flag is up. The missed
    // events come last because they work on the ranges and the recording that the calls before
    // them have set.
    panel_regs_pending = false;
    update_rate_limits();
    update_frame_info();
    emit panel_ready();
    apply_missed_events();
}

void CameraReview::read_playback_regs()
{
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not available in player mode!";
        return;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!host->read_camera_registers(
            { reg_cut_in, reg_cut_out, reg_playback_control, reg_playback_status, reg_stream_control, reg_playback_param }))
        KX_LOG_TRACE() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
}

void CameraReview::chk_read_playback_regs(uint32_t reg_addr)
{
    if (reg_addr != reg_playback_param)
        return;
    // Attaching is left to a later turn of the event loop; attach_playback checks the state again
    // when it runs.
    if (update_playback_status())
        QTimer::singleShot(10, this, &CameraReview::attach_playback);
}

// Decides from the cache whether the camera is playing and puts the strip into the matching state:
// controls locked and the played frame polled, or controls free and polling ended. The result
// tells the caller whether there is a playback to attach to.
bool CameraReview::update_playback_status()
{
    if (!host) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No parent?!";
        return false;
    }
    if (!host->has_stream()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No streamer?!";
        return false;
    }
    const uint32_t status = read_camera_cache(reg_playback_status);
    // The status bits alone are not enough: while a single frame is awaited they do not count as
    // playback, and neither do they for a newer camera whose stream is paused.
    bool playing = (status & 3) != 0 && !host->is_single_frame_pending();
    if (!host->is_vardo() && host->is_stream_paused())
        playing = false;
    if (playing) {
        set_controls_enabled(false);
        kill_timer(play_update_id);
        play_update_id = startTimer(poll_ms);
        return true;
    }
    kill_timer(play_update_id);
    set_controls_enabled(true);
    return false;
}

void CameraReview::attach_playback()
{
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not available in player mode!";
        return;
    }
    // Playback may have ended between the scheduling of this call and now.
    if (!host || (read_camera_cache(reg_playback_status) & 3) == 0) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Not playing.";
        return;
    }
    if (host->is_stream_playback())
        return;
    // Passes true when bit 1 of the control register is clear: 0x1 gives true, 0x3 gives false.
    host->attach_to_playback((read_camera_cache(reg_playback_control) & 2) == 0);
}

void CameraReview::update_playback_frame()
{
    if (player_mode) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not available in player mode!";
        return;
    }
    // An answer to the last poll can still arrive after polling has ended; it must not move the
    // strip.
    if (play_update_id == 0) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "play_update_id is 0";
        return;
    }
    const int p = position_of(read_camera_cache(reg_played_frame));
    // The frame has not moved since the last poll, so playback may be over. Reading the playback
    // registers lets update_playback_status decide and, if so, end the polling.
    if (p == sld_current_frame->sliderPosition())
        read_playback_regs();
    // While the operator holds the slider the widgets are left alone; the time label goes on
    // following the camera.
    if (!sld_current_frame->isSliderDown()) {
        spin_current_frame->setValue(p);
        sld_current_frame->setValue(p);
        if (zoom_slider_->isVisible())
            zoom_slider_->setValue(p);
    }
    update_time_label(p);
    emit play_update();
}

void CameraReview::playback_stop()
{
    kill_timer(play_update_id);
    kill_timer(hold_timer_id);
    info_update_allowed = true;
    if (player_mode) {
        emit review_stop();
        return;
    }
    // Raised before the write so that write_complete can tell the answer to this stop from that to
    // another write of the control register.
    user_stop_pending = true;
    // Clears bit 0 and leaves the other bits as they were: 0x3 becomes 0x2. The camera's answer
    // arrives in write_complete, or the lack of one in write_timed_out.
    if (host)
        write_register(reg_playback_control, read_camera_cache(reg_playback_control) & ~1u);
}

void CameraReview::write_complete(uint32_t reg_addr)
{
    if (!host)
        return;
    if (reg_addr == reg_cut_in || reg_addr == reg_cut_out) {
        // An older camera's clip register is read back after the write, and read_complete then
        // shows the value it holds.
        if (host->is_vardo())
            host->start_camera_read_reg(reg_addr);
        if (host->take_write_status(reg_addr) != 0)
            KX_LOG_WARN() << Q_FUNC_INFO
                          << (reg_addr == reg_cut_in ? "Unable to write CUT_IN register." : "Unable to write CUT_OUT register.");
    } else if (reg_addr == reg_playback_control) {
        const uint32_t status = host->take_write_status(reg_addr);
        if (!user_stop_pending)
            return;
        // Whatever the answer, the play state is read again: the camera need not report the end of
        // its playback, and the strip must not go on showing one that has stopped (or hide one that
        // goes on).
        stop_check_pending = true;
        if (status == 0) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "User stop complete.";
            // The cached status dates from before the stop. Left in place, it could make
            // check_play_state_after_stop see a playback that has ended.
            host->invalidate_cache(reg_playback_status);
            host->start_camera_read_reg(reg_playback_status);
            user_stop_pending = false;
            emit review_stop();
        } else {
            KX_LOG_WARN() << Q_FUNC_INFO << "The camera refused the stop, status"
                          << QStringLiteral("0x%1;").arg(status, 0, 16) << "reading its play state again.";
            host->start_camera_read_reg(reg_playback_status);
        }
    }
}

// Without an answer write_complete does not run for the stop, so the check of the play state is
// started from here. Other registers and writes that were no stop are ignored.
void CameraReview::write_timed_out(uint32_t reg_addr)
{
    if (!host || player_mode || reg_addr != reg_playback_control || !user_stop_pending)
        return;
    KX_LOG_WARN() << Q_FUNC_INFO << "The stop was not acknowledged in time; reading the play state again.";
    stop_check_pending = true;
    host->start_camera_read_reg(reg_playback_status);
}

void CameraReview::check_play_state_after_stop()
{
    // Lowered first, so that later reads of the status register are not taken for the answer to
    // this stop.
    stop_check_pending = false;
    if ((read_camera_cache(reg_playback_status) & 3) != 0) {
        // Still playing: follow the playback again (the operator may stop it once more).
        read_playback_regs();
        return;
    }
    kill_timer(play_update_id);
    set_controls_enabled(true);
    // The last poll can be up to its interval behind the frame the camera played last, which is
    // the picture: the position is read once more so that a step goes on from the picture.
    if (host) {
        // Polling has just ended, so read_complete hands the answer to take_stopped_frame and not
        // to update_playback_frame, which would ignore it.
        stopped_frame_pending = true;
        host->invalidate_cache(reg_played_frame);
        host->start_camera_read_reg(reg_played_frame);
    }
}

void CameraReview::take_stopped_frame()
{
    stopped_frame_pending = false;
    // (the register is never cached as fresh: the value is the read that has just completed)
    if (is_playing() || sld_current_frame->isSliderDown())
        return;
    const int p = position_of(read_camera_cache(reg_played_frame));
    // A frame outside the range is ignored, as move_to would turn it into one of the ends and
    // announce a frame the camera did not stop on. An unchanged position needs no new request.
    if (p < sld_current_frame->minimum() || p > sld_current_frame->maximum() || p == spin_current_frame->value())
        return;
    move_to(p);
}

// The order of the tests counts for the played frame: after a stop it goes to take_stopped_frame,
// but if polling has started again meanwhile it is an ordinary playback position.
void CameraReview::read_complete(uint32_t reg_addr)
{
    if (reg_addr == reg_cut_in)
        update_clip_start();
    else if (reg_addr == reg_cut_out)
        update_clip_end();
    else if (reg_addr == reg_played_frame && stopped_frame_pending && play_update_id == 0)
        take_stopped_frame();
    else if (reg_addr == reg_played_frame)
        update_playback_frame();
    else if (reg_addr == reg_playback_status && stop_check_pending)
        check_play_state_after_stop();
}

void CameraReview::handle_unsol_msg(uint32_t reg_addr, uint32_t reg_value)
{
    if (!host || player_mode)
        return;
    // Until the panel read is in, the ranges may belong to another recording, so the event is put
    // aside for apply_missed_events.
    if (panel_regs_pending) {
        remember_missed_event(reg_addr);
        return;
    }
    switch (reg_addr) {
    case reg_playback_control:
        playback_control_changed(reg_value);
        break;
    case reg_cut_in:
        // With a camera, update_clip_start takes the position from the register cache and not from
        // this field.
        pb_start_frame = reg_value;
        update_clip_start();
        break;
    case reg_cut_out:
        pb_end_frame = reg_value;
        update_clip_end();
        break;
    case reg_part_state:
        part_state_changed(reg_value);
        break;
    case reg_record_rate:
        // The time label depends on the recording rate, so a new rate changes the time shown for
        // the same position.
        update_frame_info();
        update_rate_limits();
        break;
    case 0xD300:
    case 0xD304:
        update_rate_limits();
        break;
    default:
        break;
    }
}

void CameraReview::remember_missed_event(uint32_t reg_addr)
{
    // The panel read takes the rate and the frame size itself; the playback, the clip and the
    // recording's state can change meanwhile and would otherwise be lost (a camera that starts its
    // playback on entering review reports it only once).
    switch (reg_addr) {
    case reg_playback_control:
    case reg_cut_in:
    case reg_cut_out:
    case reg_part_state:
        // An address is noted once however often it is reported, because apply_missed_events reads
        // its latest value from the cache.
        if (!missed_events.contains(reg_addr))
            missed_events.append(reg_addr);
        break;
    default:
        break;
    }
}

void CameraReview::apply_missed_events()
{
    if (missed_events.isEmpty())
        return;
    // The list is emptied before the replay, since handle_unsol_msg can put events aside again
    // while the loop runs.
    const QList<uint32_t> missed = std::exchange(missed_events, {});
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera events during the panel read:" << missed.size();
    for (const uint32_t reg : missed) {
        // a recording freed meanwhile makes the rest meaningless
        if (panel_regs_pending)
            break;
        const uint32_t value = read_camera_cache(reg);
        if (reg == reg_part_state) {
            // The panel read has just taken the recording as it stands: only its loss matters.
            if (value == 0)
                part_state_changed(0);
            else
                part_state = value;
        } else {
            handle_unsol_msg(reg, value);
        }
    }
}

void CameraReview::playback_control_changed(uint32_t value)
{
    // A newer camera that the cache still shows as playing has ended its playback when bits 0 and
    // 4 of the control value are both clear: 0x02 stops the strip, 0x10 does not. Either way the
    // playback registers are read again below.
    if (!is_vardo() && (read_camera_cache(reg_playback_status) & 3) != 0 && (value & 0x11) == 0)
        playback_stop();
    read_playback_regs();
}

void CameraReview::part_state_changed(uint32_t value)
{
    // The memory holds nothing: the strip is locked, and events are put aside until the next panel
    // read.
    if (value == 0) {
        setEnabled(false);
        current_frame = 0;
        panel_regs_pending = true;
    }
    // Gone or being made anew, or a recording not yet saved where all were saved: a new one, whose
    // next read starts with the whole of it. (All saved after unsaved is the same recording.)
    const bool new_recording = !holds_recording(value) || (value == 3 && part_state == 1);
    // From 1 to 3 is a new recording, from 3 to 1 the same one now saved. From 0 to 1 or 3 needs
    // no entry here, because the 0 before it has already cleared the clip.
    if (new_recording) {
        clip_shown = false;
        synced_clip.reset();
    }
    // part_state still holds the previous state here, which is why it is assigned last. 0 to 1 and
    // 1 to 3 start a read, 3 to 1 does not. A hidden strip reads nothing now, as setVisible does
    // so when it is shown.
    if (holds_recording(value) && isVisible() && (!holds_recording(part_state) || new_recording))
        read_panel_regs();
    part_state = value;
}

void CameraReview::setVisible(bool visible)
{
    if (visible) {
        if (player_mode) {
            setEnabled(true);
            tb_trash->hide();
        } else {
            // Stays locked until the panel read has come in and update_frame_info has found a
            // recording.
            setEnabled(false);
            tb_trash->show();
            read_panel_regs();
        }
    } else {
        if (host) {
            // The two groups are named by the same registers whose arrival marks them as complete.
            // A hidden strip has no use for their answers.
            host->remove_register_group(reg_playback_param);
            host->remove_register_group(reg_panel_last);
        }
        kill_timer(hold_timer_id);
        // Lifts the hold, or the update after showing the strip again could be dropped.
        info_update_allowed = true;
    }
    QWidget::setVisible(visible);
}

void CameraReview::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == hold_timer_id) {
        // Qt timers repeat, while the hold is meant to run out once.
        kill_timer(hold_timer_id);
        if (!sld_current_frame->isThrottling())
            info_update_allowed = true;
    } else if (event->timerId() == play_update_id) {
        // Asks for the frame; the strip moves when the answer reaches update_playback_frame
        // through read_complete.
        if (host)
            host->start_camera_read_reg(reg_played_frame);
    } else {
        QWidget::timerEvent(event);
    }
}

void CameraReview::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        update_time_label(sld_current_frame->value());
        // Comes after the time label so that "No recording to review" replaces the time when there
        // is nothing to show.
        update_frame_info();
    }
    QWidget::changeEvent(event);
}

// ---- I/O graphs ----

int CameraReview::first_graph_row() const
{
    // A newer camera's signals use the rows from 3 on, matching the offset of 3 that update_plot
    // adds to their channel; the rows before stay hidden.
    return is_vardo() ? 0 : 3;
}

// Graphs and zoom share the two spacers. Whichever is shown first sets their height and policy; a
// second call leaves existing ones as they are.
void CameraReview::add_spacers(int height, QSizePolicy::Policy vertical)
{
    if (!right_spacer) {
        right_spacer = new QSpacerItem(20, height, QSizePolicy::Minimum, vertical);
        rightside_layout->addItem(right_spacer);
    }
    if (!left_spacer) {
        left_spacer = new QSpacerItem(20, height, QSizePolicy::Minimum, vertical);
        // Goes in before the last item of the column, the Add Chart button, which thereby stays at
        // the bottom beside the graphs.
        leftside_layout->insertItem(leftside_layout->count() - 1, left_spacer);
    }
}

void CameraReview::remove_spacers()
{
    if (right_spacer) {
        // removeItem gives the item back without deleting it, so it is deleted here. The cleared
        // pointer lets add_spacers make a new one.
        rightside_layout->removeItem(right_spacer);
        delete right_spacer;
        right_spacer = nullptr;
    }
    if (left_spacer) {
        leftside_layout->removeItem(left_spacer);
        delete left_spacer;
        left_spacer = nullptr;
    }
}

void CameraReview::show_io_graphs(bool show)
{
    graphs_shown = show;
    if (show) {
        pb_add_chart->show();
        const GraphRow& row = rows[first_graph_row()];
        row.selector->show();
        row.plot->show();
        row.remove->show();
        add_spacers(20, QSizePolicy::Expanding);
        return;
    }
    pb_add_chart->hide();
    // add_chart disables the button when the rows run out; with the rows hidden again they are
    // free for the next time.
    pb_add_chart->setEnabled(true);
    for (GraphRow& row : rows) {
        row.selector->hide();
        row.plot->hide();
        row.remove->hide();
    }
    // The zoom widgets may still need the spacers. isVisibleTo asks whether the slider would show
    // with the strip, so the answer holds while the strip itself is hidden.
    if (!zoom_slider_->isVisibleTo(this))
        remove_spacers();
}

// Shows the first hidden row. isHidden tells of rows hidden by this code and not of those unseen
// because the strip is hidden.
void CameraReview::add_chart()
{
    int hidden = 0;
    int found = -1;
    for (int i = first_graph_row(); i < graph_rows; ++i) {
        if (rows[i].plot->isHidden()) {
            ++hidden;
            if (found < 0)
                found = i;
        }
    }
    if (found < 0) {
        KX_LOG_DEBUG() << "add_chart" << "No hidden controls found!";
        pb_add_chart->setEnabled(false);
        return;
    }
    rows[found].selector->show();
    rows[found].plot->show();
    rows[found].remove->show();
    // The row just shown was the last one free.
    if (hidden == 1)
        pb_add_chart->setEnabled(false);
    update_plot(rows[found].selector);
}

void CameraReview::remove_chart(QWidget* p_caller)
{
    int found = -1;
    int visible = 0;
    for (int i = 0; i < graph_rows; ++i) {
        if (rows[i].remove == p_caller)
            found = i;
        if (!rows[i].plot->isHidden())
            ++visible;
    }
    if (found < 0) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Caller not found!";
        return;
    }
    // Removing the last graph closes the whole graph area, including the Add Chart button.
    if (visible <= 1) {
        show_io_graphs(false);
        return;
    }
    rows[found].selector->hide();
    rows[found].plot->hide();
    rows[found].remove->hide();
    pb_add_chart->setEnabled(true);
}

void CameraReview::spin_signal_change(QWidget* p_caller)
{
    update_plot(p_caller);
}

void CameraReview::update_signal_names()
{
    if (is_vardo())
        return;
    // a saved video has no camera of its own: the names of the camera the recording controls follow
    signal_names = host ? host->io_signal_names() : REVIEW_IO::channel_names(0);
    // Rows before 3 are not shown for a newer camera, so they keep the built-in names.
    for (int i = 3; i < graph_rows; ++i)
        rows[i].selector->setStrings(signal_names);
}

// Takes ownership of data, which must come from new[], since it is released with delete[]. A null
// pointer leaves the present graphs in place.
void CameraReview::set_graph_data(uint8_t* data, int count)
{
    if (!data) {
        KX_LOG_WARN() << Q_FUNC_INFO << "data_ptr is NULL!";
        return;
    }
    // No plot may keep drawing the arrays about to be freed: every row lets go first, and every row
    // that shows redraws from the new ones. Hidden rows get theirs when they are shown again.
    for (GraphRow& row : rows)
        row.plot->clearSamples();
    graphs.set_flags(std::unique_ptr<uint8_t[]>(data), count, is_vardo());
    for (GraphRow& row : rows)
        if (!row.selector->isHidden())
            update_plot(row.selector);
}

// Redraws the row whose selector is given, or with null the visible rows. A zoom window limits the
// drawing to its section.
void CameraReview::update_plot(QWidget* p_caller)
{
    if (!graphs_shown || graphs.empty())
        return;
    int start = 0;
    int span = std::max(graphs.sample_count() - 1, 0);
    if (zoom_slider_->isVisibleTo(this)) {
        // Turns the zoom slider's positions into sample indexes. For a video, sample 0 is its
        // start frame: position -40 with start 100 and trigger 150 gives -40 + 50 = 10, the sample
        // of frame 110. For a camera, the index is the absolute frame, so the trigger frame alone
        // is added.
        const int64_t base = player_mode ? -static_cast<int64_t>(pb_start_frame) + pb_trigger_frame : get_frame_base();
        start = clamp_to_int(zoom_slider_->minimum() + base);
        span = zoom_slider_->maximum() - zoom_slider_->minimum();
    }
    const ReviewGraphData::Thinned thinned = graphs.thin(start, span);
    const bool older = is_vardo();
    for (GraphRow& row : rows) {
        if ((p_caller && row.selector != p_caller) || row.selector->isHidden())
            continue;
        const int index = signal_names.indexOf(row.selector->text());
        // The older names stand in channel order, while a newer camera's names begin at channel 3:
        // its first name has index 0 and channel 3. A text not in the list gives -1, and the row
        // keeps its samples.
        const int channel = index < 0 ? -1 : older ? index : index + 3;
        if (channel >= 0 && channel < ReviewGraphData::channel_count) {
            if (thinned.count() > 0) {
                // The plot refers to the arrays it is given and thinned ends with this call, so
                // the row keeps its own copies for as long as the plot draws them.
                row.thin_x = thinned.x;
                row.thin_y = thinned.ch[channel];
                row.plot->setRawSamples(row.thin_x.data(), row.thin_y.data(), thinned.count());
            } else {
                row.thin_x.clear();
                row.thin_y.clear();
                row.plot->setRawSamples(graphs.x(), graphs.channel(channel), graphs.sample_count() + 1);
            }
        }
        row.plot->setXRange(start, static_cast<double>(start) + span);
        if (p_caller)
            break;
    }
}

// ---- Zoom ----

void CameraReview::zoom_in()
{
    clip_slider_->changeZoom(true);
    clip_slider_->update();
}

void CameraReview::zoom_out()
{
    clip_slider_->changeZoom(false);
    clip_slider_->update();
}

void CameraReview::zoom_show()
{
    zoom_in_button->show();
    zoom_out_button->show();
    zoom_slider_->show();
    add_spacers(46, QSizePolicy::Maximum);
    update_plot(nullptr);
}

void CameraReview::zoom_hide()
{
    zoom_in_button->hide();
    zoom_out_button->hide();
    zoom_slider_->hide();
    // The graphs use the same spacers, so these go only when the graphs are closed too.
    if (!graphs_shown)
        remove_spacers();
    update_plot(nullptr);
}

void CameraReview::zoom_change()
{
    const int v = spin_current_frame->value();
    // Moves the window over the current frame before its limits are read below, as centring
    // changes them.
    if (v < clip_slider_->zoomMinimum() || v > clip_slider_->zoomMaximum())
        clip_slider_->centerZoom(v);
    const int minimum = clip_slider_->zoomMinimum();
    const int maximum = clip_slider_->zoomMaximum();
    zoom_slider_->setRange(minimum, maximum);
    // A page is a tenth of the window, but at least one frame: 100 to 200 gives 10, while a window
    // of 5 would give 0 and a page step that does not move.
    zoom_slider_->setPageStep(std::max((maximum - minimum) / 10, 1));
    zoom_slider_->setValue(v);
    update_plot(nullptr);
}

void CameraReview::zoom_move()
{
    // Takes the window where it was moved to, without centring it on the current frame as
    // zoom_change does.
    zoom_slider_->setRange(clip_slider_->zoomMinimum(), clip_slider_->zoomMaximum());
    update_plot(nullptr);
}

void CameraReview::zoom_action(int action)
{
    // The same filter as in cur_frame_action: single and page steps pass, dragging is handled by
    // the throttled signal and the release.
    if (action < QAbstractSlider::SliderSingleStepAdd || action > QAbstractSlider::SliderPageStepSub)
        return;
    const int position = zoom_slider_->sliderPosition();
    if (position < zoom_slider_->minimum() || position > zoom_slider_->maximum())
        return;
    spin_current_frame->setValue(position);
    sld_current_frame->setValue(position);
    navigation_steps(position);
}

#include "moc_CameraReview.cpp"
