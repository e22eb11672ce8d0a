// The external I/O of the recording-controls page: the six functions (trigger, arm and sync, in
// and out) on the camera's three channels with their reservation, the tab labels and colours, the
// sync-in rates, the sync-out word and its history, and the channels' activity.
#include "PanelRecControls.h"

#include "CameraMDI.h"
#include "ClientMath.h"
#include "ControlPanel.h"
#include "IoChannelNames.h"
#include "Logger.h"
#include "PanelRecSettings.h"
#include "ui_PanelRecControls.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>

using namespace REC_CONTROLS;

namespace {

// Register addresses, used both to look up cached values and as targets of the writes. In the
// words of the six I/O functions bit 0 switches the function on, and three further bits select the
// channel, one bit per channel, at a position that differs per function and is kept in io_tab.
constexpr uint32_t REG_SYNC_IN_PERIOD = 0xC084;
constexpr uint32_t REG_SYNC_MASTER_RATE = 0xC088;
constexpr uint32_t REG_FRAME_RATE = 0xE824;
constexpr uint32_t REG_EXPOSURE = 0xE82C;
constexpr uint32_t REG_EXPOSURE_OVERHEAD = 0xC0F0;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_LTR_DATA_RATE = 0xC7C4;
constexpr uint32_t REG_SYNC_IN = 0xE900;
constexpr uint32_t REG_SYNC_OUT = 0xE904;
constexpr uint32_t REG_SYNC_IN_EDGE = 0xE90C;
constexpr uint32_t REG_TRIGGER_IN_EDGE = 0xE910;
constexpr uint32_t REG_TRIGGER_IN = 0xE914;
constexpr uint32_t REG_ARM_IN = 0xE954;
constexpr uint32_t REG_ARM_IN_SIGNAL = 0xE958;
constexpr uint32_t REG_ARM_OUT = 0xE95C;
constexpr uint32_t REG_TRIGGER_OUT = 0xE960;
constexpr uint32_t REG_IO_ACTIVITY = 0xE964;
constexpr uint32_t REG_IO_OPTIONS = 0xA03C;
// Bit 1 of REG_IO_OPTIONS. The register has other bits too, so arm_in_allow_discard changes this
// one and keeps the rest.
constexpr uint32_t DISCARD_UNSAVED = 0x2;
// The value of camera_state in which update_sync_in lets the user edit the master rate and the
// divisor.
constexpr uint32_t STATE_LIVE = 1;
// Stands in for the long-record data rate as long as the cache has no fresh value for
// REG_LTR_DATA_RATE.
constexpr uint32_t DEFAULT_LTR_DATA_RATE = 180000000;

const char* const active_channel_style
    = "QRadioButton {background-color: lime;border-style: outset;border-width: "
      "1px;border-radius: 3px;border-color: dimgray;padding: 3px;color:black}";
const char* const idle_channel_style = "QRadioButton {border-style: outset;border-width: 1px;border-radius: "
                                       "3px;border-color: dimgray;padding: 3px}";
const char* const status_label_style = "QLabel {background-color: darkorange;color:black;}";
const char* const pulse_rate_style = "QLabel {background-color: lime;color:black;}";
const char* const no_pulse_rate_style = "QLabel {background-color: red;color:black;}";
const char* const warning_style = "QLabel {color: red;font-style: italic;}";

void set_warning_style(QLabel* label)
{
    if (label)
        label->setStyleSheet(QLatin1StringView(warning_style));
}

// Undoes set_warning_style by replacing the whole style sheet, which drops the italics as well.
// The palette is read on each call, so the label gets the text colour that is current at that
// moment.
void set_default_label_color(QLabel* label)
{
    if (label)
        label->setStyleSheet(
            QStringLiteral("QLabel {color:%1;}")
                .arg(QApplication::palette().color(QPalette::Current, QPalette::Text).name()));
}

QString hex(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

// Returns a reference to a function-local static, which is constructed on first use and shared by
// all pages. set_message_hook assigns through the reference and enable_failed tests it.
PanelRecControls::MessageHook& message_hook()
{
    static PanelRecControls::MessageHook hook;
    return hook;
}

// Converts a cached frame rate register to whole frames per second. The cast drops a fraction, so
// comparisons made with the result ignore changes smaller than one frame.
uint32_t whole_fps(uint32_t rate_register)
{
    return static_cast<uint32_t>(ClientMath::reg_to_framerate(static_cast<int32_t>(rate_register)));
}

} // namespace

// One I/O function on its tab.
struct PanelRecControls::IoTab {
    // Index of the function's page in tab_io_controls.
    int tab = 0;
    // Points at the page's own member, so a write through a copied IoTab changes the page's state.
    // The value is 0 to 2, or -1 while the function holds no channel.
    int* chan = nullptr;
    uint32_t reg = 0;
    // Position of the lowest of the three channel bits in the register word.
    int shift = 0;
    QCheckBox* enable = nullptr;
    QRadioButton* buttons[3] = {};
    // chan_frame holds the channel buttons. settings is the frame with the function's options,
    // which is enabled and disabled along with the enable box.
    QFrame* chan_frame = nullptr;
    QFrame* settings = nullptr;
    const char* log_name = "";
};

// Names the channels of the review strips while the page is bound to their camera.
class PanelRecControls::IoNamer : public REVIEW_IO::ChannelNamer {
public:
    // The namer registers itself for its whole lifetime and unregisters in the destructor. It
    // keeps a bare pointer to the page, so it must not outlive the page.
    explicit IoNamer(const PanelRecControls* page)
        : page(page)
    {
        REVIEW_IO::install(this);
    }
    ~IoNamer() override { REVIEW_IO::uninstall(this); }

    QString function_label(uint32_t camera_ip, int channel) const override
    {
        // An empty string means that this page has no name to offer, because it is unbound or
        // bound to a different camera. A camera_ip of 0 is accepted for whichever camera is bound.
        const uint32_t bound = page->bound_camera();
        if (bound == 0 || (camera_ip != 0 && camera_ip != bound))
            return QString();
        return page->getExtioLabel(page->getType(channel));
    }

private:
    const PanelRecControls* page;
};

void PanelRecControls::set_message_hook(MessageHook hook)
{
    message_hook() = std::move(hook);
}

// Collects what differs between the six functions, so that reserving, decoding and clicking can
// share one implementation. The table entry is built anew on each call, but its pointers lead to
// the page's live widgets and channel members.
PanelRecControls::IoTab PanelRecControls::io_tab(EXT_IO_TYPES type) const
{
    // The cast lets const callers such as held_channel use the same table as the methods that
    // write through chan. A const method must therefore only read through that pointer.
    auto* self = const_cast<PanelRecControls*>(this);
    Ui::PanelRecControls* f = ui.get();
    switch (type) {
    case ARM_OUT:
        return { 5, &self->arm_out_chan, REG_ARM_OUT, 16, f->arm_out_enable,
            { f->rb_ao_chan_0, f->rb_ao_chan_1, f->rb_ao_chan_2 }, f->frm_ao_chan, f->frame_arm_out,
            "arm out" };
    case ARM_IN:
        return { 4, &self->arm_in_chan, REG_ARM_IN, 4, f->arm_in_enable,
            { f->rb_ai_chan_0, f->rb_ai_chan_1, f->rb_ai_chan_2 }, f->frm_ai_chan, f->frame_arm_in,
            "arm_in" };
    case SYNC_OUT:
        return { 3, &self->sync_out_chan, REG_SYNC_OUT, 16, f->sync_out_enable,
            { f->rb_so_chan_0, f->rb_so_chan_1, f->rb_so_chan_2 }, f->frm_so_chan, f->frame_sync_out,
            "sync out" };
    case SYNC_IN:
        return { 2, &self->sync_in_chan, REG_SYNC_IN, 16, f->sync_in_enable,
            { f->rb_si_chan_0, f->rb_si_chan_1, f->rb_si_chan_2 }, f->frm_si_chan, f->frame_sync_in,
            "sync in" };
    case TRIG_OUT:
        return { 1, &self->trig_out_chan, REG_TRIGGER_OUT, 8, f->trig_out_enable,
            { f->rb_to_chan_0, f->rb_to_chan_1, f->rb_to_chan_2 }, f->frm_to_chan, f->frame_trig_out,
            "trig out" };
    case TRIG_IN:
    // TRIG_IN doubles as the default, so NONE would yield the trigger-in entry. Callers have to
    // rule NONE out themselves.
    default:
        return { 0, &self->trig_in_chan, REG_TRIGGER_IN, 4, f->trig_in_enable,
            { f->rb_ti_chan_0, f->rb_ti_chan_1, f->rb_ti_chan_2 }, f->frm_ti_chan, f->frame_trig_in,
            "trig in" };
    }
}

// ---- wiring ------------------------------------------------------------------------------------

void PanelRecControls::connect_io_frames()
{
    // The timer has to exist before connect_io_widgets runs, because that method connects to its
    // timeout signal.
    activity_timer = std::make_unique<QTimer>();
    io_namer = std::make_shared<IoNamer>(this);
    // the enable boxes switch their settings frame first, then run their own slot
    const QList<QPair<QCheckBox*, QFrame*>> switches { { ui->arm_in_enable, ui->frame_arm_in },
        { ui->arm_out_enable, ui->frame_arm_out }, { ui->sync_in_enable, ui->frame_sync_in },
        { ui->sync_out_enable, ui->frame_sync_out }, { ui->trig_out_enable, ui->frame_trig_out } };
    // Qt calls slots in the order of their connection, so these must be connected before the
    // enable slots in connect_io_widgets. The frame is then already enabled when take_channel
    // runs, and take_channel can disable it again if no channel is free. Trigger in is not in the
    // list, since trig_in_enable_clicked sets its frame itself.
    for (const auto& [box, frame] : switches)
        connect(box, &QCheckBox::clicked, this, [this, frame] { tab_enable_clicked(frame); });
    ui->tab_io_controls->setCurrentIndex(0);
    set_tab_style(true);
    // tab_enable_clicked inverts the current state of a frame, so the frames must start disabled
    // to match unticked enable boxes.
    for (QWidget* w : { static_cast<QWidget*>(ui->frame_arm_in), static_cast<QWidget*>(ui->frame_arm_out),
             static_cast<QWidget*>(ui->frame_sync_in), static_cast<QWidget*>(ui->frame_sync_out),
             static_cast<QWidget*>(ui->frame_trig_in), static_cast<QWidget*>(ui->frame_trig_out) })
        w->setEnabled(false);
    for (QFrame* frame : { ui->frm_ai_chan, ui->frm_ao_chan, ui->frm_si_chan, ui->frm_so_chan,
             ui->frm_ti_chan, ui->frm_to_chan })
        frame->hide();
}

void PanelRecControls::connect_io_widgets()
{
    using P = PanelRecControls;
    // The clicked signal comes from user action and not from setChecked, so the update methods can
    // set boxes and radio buttons without causing a write. Spin boxes are connected to
    // valueChanged, which setValue does emit, and therefore need a QSignalBlocker when they are
    // refreshed.
    const auto click = [this](QAbstractButton* button, void (P::*slot)(bool)) {
        connect(button, &QAbstractButton::clicked, this, slot);
    };
    // trigger in
    click(ui->trig_in_enable, &P::trig_in_enable_clicked);
    for (QRadioButton* b : { ui->rb_ti_chan_0, ui->rb_ti_chan_1, ui->rb_ti_chan_2 })
        click(b, &P::trig_in_channel);
    click(ui->rb_ti_falling, &P::trig_in_falling_clicked);
    click(ui->rb_ti_rising, &P::trig_in_rising_clicked);
    // arm in
    click(ui->arm_in_enable, &P::arm_in_enable_clicked);
    for (QRadioButton* b : { ui->rb_ai_chan_0, ui->rb_ai_chan_1, ui->rb_ai_chan_2 })
        click(b, &P::arm_in_channel);
    click(ui->rb_ai_edge_type, &P::arm_in_edge_type_clicked);
    click(ui->rb_ai_falling_low, &P::arm_in_falling_low_clicked);
    click(ui->rb_ai_level_type, &P::arm_in_level_type_clicked);
    click(ui->rb_ai_rising_high, &P::arm_in_rising_high_clicked);
    click(ui->chk_allow_discard, &P::arm_in_allow_discard);
    // arm out
    ui->spin_ao_pulse_width->setRange(1, 8);
    click(ui->arm_out_enable, &P::arm_out_enable_clicked);
    click(ui->rb_ao_active_high, &P::arm_out_active_high_clicked);
    click(ui->rb_ao_active_low, &P::arm_out_active_low_clicked);
    for (QRadioButton* b : { ui->rb_ao_chan_0, ui->rb_ao_chan_1, ui->rb_ao_chan_2 })
        click(b, &P::arm_out_channel);
    click(ui->chk_ao_invert_signal, &P::arm_out_invert_signal_clicked);
    click(ui->chk_ao_pass_thru, &P::arm_out_pass_thru_clicked);
    click(ui->chk_ao_pulse_width, &P::arm_out_pulse_width_clicked);
    // The range is set before this connection is made, because setRange may clamp the value and
    // emit valueChanged, which would end in a register write. The same order is kept for the
    // master rate, duty cycle and trigger-out width boxes.
    connect(ui->spin_ao_pulse_width, &QSpinBox::valueChanged, this, &P::arm_out_pulse_width_changed);
    // sync in
    ui->spin_si_mfr->setRange(20, 250000);
    // The per-second mode and the delay are kept out of reach, and their slots do nothing. Per
    // frame is the mode that stays checked, and write_sync_in depends on it to write the rates.
    ui->rb_si_per_sec->setEnabled(false);
    ui->rb_si_per_sec->hide();
    ui->lbl_si_delay->hide();
    ui->spin_si_delay->setEnabled(false);
    ui->spin_si_delay->hide();
    ui->rb_si_per_frame->setChecked(true);
    click(ui->sync_in_enable, &P::sync_in_enable_clicked);
    for (QRadioButton* b : { ui->rb_si_chan_0, ui->rb_si_chan_1, ui->rb_si_chan_2 })
        click(b, &P::sync_in_channel);
    click(ui->rb_si_per_frame, &P::sync_in_per_frame_clicked);
    click(ui->rb_si_per_sec, &P::sync_in_per_sec_clicked);
    click(ui->rb_si_falling, &P::sync_in_falling_clicked);
    click(ui->rb_si_rising, &P::sync_in_rising_clicked);
    connect(ui->spin_si_delay, &QSpinBox::valueChanged, this, &P::sync_in_delay_changed);
    connect(ui->spin_si_mfr, &QSpinBox::valueChanged, this, &P::sync_in_mfr_changed);
    connect(ui->spin_si_rate_div, &QSpinBox::valueChanged, this, &P::sync_in_rate_div_changed);
    // sync out
    ui->spin_so_duty_cycle->setRange(1, 99);
    click(ui->sync_out_enable, &P::sync_out_enable_clicked);
    click(ui->rb_so_active_high, &P::sync_out_active_high_clicked);
    click(ui->rb_so_active_low, &P::sync_out_active_low_clicked);
    for (QRadioButton* b : { ui->rb_so_chan_0, ui->rb_so_chan_1, ui->rb_so_chan_2 })
        click(b, &P::sync_out_channel);
    click(ui->rb_so_duty_cycle, &P::sync_out_duty_cycle_clicked);
    connect(ui->spin_so_duty_cycle, &QSpinBox::valueChanged, this, &P::sync_out_duty_cycle_changed);
    click(ui->rb_so_pass_thru, &P::sync_out_pass_thru_clicked);
    click(ui->rb_so_per_frame, &P::sync_out_per_frame_clicked);
    click(ui->rb_so_per_sec, &P::sync_out_per_sec_clicked);
    click(ui->rb_so_shutter, &P::sync_out_shutter_clicked);
    click(ui->chk_so_invert_signals, &P::sync_out_invert_signals_clicked);
    // trigger out
    ui->spin_trigout_pulse_width->setRange(1, 8);
    click(ui->trig_out_enable, &P::trig_out_enable_clicked);
    for (QRadioButton* b : { ui->rb_to_chan_0, ui->rb_to_chan_1, ui->rb_to_chan_2 })
        click(b, &P::trig_out_channel);
    click(ui->chk_trigout_pass_thru, &P::trig_out_pass_thru_clicked);
    click(ui->chk_trigout_invert_signal, &P::trig_out_invert_signal_clicked);
    connect(ui->spin_trigout_pulse_width, &QSpinBox::valueChanged, this, &P::trig_out_pulse_width_changed);
    click(ui->rb_trigout_active_low, &P::trig_out_active_low_clicked);
    click(ui->rb_trigout_active_high, &P::trig_out_active_high_clicked);
    // one poll step per tick, for the life of the page
    connect(activity_timer.get(), &QTimer::timeout, this, &P::poll_extio_activity);
}

// Toggles the frame and does not look at the box, so it is only right while the two agree. The
// update methods bring them back in step by setting the frame from the box or from the register.
void PanelRecControls::tab_enable_clicked(QWidget* widget)
{
    if (widget)
        widget->setEnabled(!widget->isEnabled());
}

// ---- binding -----------------------------------------------------------------------------------

void PanelRecControls::io_connect(CameraMDI* camera)
{
    // With a queued connection the camera window's slot runs later from the event loop, not inside
    // the emit in write_arm_in. The connection handles are collected in window_connections.
    window_connections.append(connect(this, &PanelRecControls::settingExtArmInEnabled, camera,
        &CameraMDI::do_ext_arm_in_enabling, Qt::QueuedConnection));
    window_connections.append(connect(this, &PanelRecControls::settingExtArmInDisabled, camera,
        &CameraMDI::do_ext_arm_in_disabling, Qt::QueuedConnection));
    // A camera for which is_vardo is true gets neither channel buttons nor activity polling. For
    // it the functions are only switched on and off.
    const bool channels = !camera->is_vardo();
    for (QFrame* frame : { ui->frm_ai_chan, ui->frm_ao_chan, ui->frm_si_chan, ui->frm_so_chan,
             ui->frm_ti_chan, ui->frm_to_chan })
        frame->setVisible(channels);
    if (channels)
        start_activity_poll();
}

// The reverse of io_connect for the channel frames and the timer. Stopping the timer ends the
// activity reads for the camera that is being left.
void PanelRecControls::io_disconnect()
{
    for (QFrame* frame : { ui->frm_ai_chan, ui->frm_ao_chan, ui->frm_si_chan, ui->frm_so_chan,
             ui->frm_ti_chan, ui->frm_to_chan })
        frame->hide();
    activity_timer->stop();
}

// Returns false without a camera, so an unbound page takes the branch with selectable channels in
// take_channel and decode_channel.
bool PanelRecControls::older_camera() const
{
    const CameraMDI* camera = current_camera();
    return camera && camera->is_vardo();
}

void PanelRecControls::set_tab_style(bool connected)
{
    // A bound page gets the highlight colours and an unbound one the muted window colours. Either
    // way the colours come from the application's palette at the time of the call.
    const QPalette palette = QApplication::palette();
    const QColor a = palette.color(QPalette::Current, connected ? QPalette::Highlight : QPalette::Window);
    const QColor b = palette.color(QPalette::Current, connected ? QPalette::HighlightedText : QPalette::Mid);
    ui->tab_io_controls->setStyleSheet(
        QStringLiteral("QTabBar::tab:selected {background-color:%1;color:%2;}").arg(a.name(), b.name()));
    if (connected)
        return;
    // Resets the 18 channel buttons, three for each of six functions, so that no lime activity
    // mark from the last camera remains.
    for (EXT_IO_TYPES type : { ARM_OUT, ARM_IN, SYNC_OUT, SYNC_IN, TRIG_OUT, TRIG_IN })
        for (QRadioButton* button : io_tab(type).buttons)
            button->setStyleSheet(QLatin1StringView(idle_channel_style));
}

// Shows a placeholder until update_sync_in replaces it with a pulse rate or with the no-signal
// text. It also re-enables the tab that show_disconnected switched off.
void PanelRecControls::show_reading()
{
    ui->lbl_si_pulse_rate_value->setText(tr("Reading..."));
    ui->lbl_si_pulse_rate_value->setStyleSheet(QLatin1StringView(status_label_style));
    ui->tab_sync_in->setEnabled(true);
}

void PanelRecControls::show_disconnected()
{
    ui->lbl_si_pulse_rate_value->setText(tr("Disconnected..."));
    ui->lbl_si_pulse_rate_value->setStyleSheet(QLatin1StringView(status_label_style));
    ui->tab_sync_in->setEnabled(false);
}

// ---- activity ----------------------------------------------------------------------------------

void PanelRecControls::start_activity_poll()
{
    activity_timer->stop();
    activity_timer->setInterval(activity_ms);
    // A count of 0 makes the very first tick send a read.
    activity_poll_count = 0;
    activity_timer->start();
}

bool PanelRecControls::is_activity_polling() const
{
    // The timer is created in connect_io_frames, so the pointer is tested for calls that come
    // earlier.
    return activity_timer && activity_timer->isActive();
}

void PanelRecControls::poll_extio_activity()
{
    // A collapsed page sends no reads, and the count stands still until the page is expanded
    // again.
    if (!is_expanded())
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    // The count works as a timeout for the answer. A read goes out at 0, and show_io_activity sets
    // the count back to 0 when it runs, so the next tick reads again. Without an answer the count
    // runs from 1 to 9 and wraps, so the read is repeated ten ticks after the last one.
    if (activity_poll_count == 0)
        camera->start_camera_read_reg(REG_IO_ACTIVITY);
    activity_poll_count = activity_poll_count == 9 ? 0 : activity_poll_count + 1;
}

// Colours the channel buttons from the cached activity word and lets the next read go out.
void PanelRecControls::show_io_activity()
{
    activity_poll_count = 0;
    const uint32_t activity = read_camera_cache(REG_IO_ACTIVITY);
    for (int channel = 0; channel < 3; ++channel) {
        // Bits 8 to 10 carry the activity of channels 0 to 2. A value of 0x500, for example, marks
        // channels 0 and 2 as active.
        const bool active = (activity & (1u << (8 + channel))) != 0;
        // The three channels are shared by the six functions, so the button of an active channel
        // lights up on each tab, whichever function holds it.
        for (EXT_IO_TYPES type : { ARM_OUT, ARM_IN, SYNC_OUT, SYNC_IN, TRIG_OUT, TRIG_IN })
            io_tab(type).buttons[channel]->setStyleSheet(
                QLatin1StringView(active ? active_channel_style : idle_channel_style));
    }
    // Starting a timer that is already running restarts its interval, so the next read comes a
    // full interval after this answer.
    activity_timer->start();
}

// ---- the channel model -------------------------------------------------------------------------

EXT_IO_TYPES PanelRecControls::getType(int channel) const
{
    if (channel > 3) {
        KX_LOG_DEBUG() << "Invalid channel:" << channel;
        return NONE;
    }
    // The first match in this order wins. A function without a channel holds -1, so arguments from
    // 0 to 2 match only functions that hold that channel. A free channel gives NONE.
    if (channel == arm_in_chan)
        return ARM_IN;
    if (channel == arm_out_chan)
        return ARM_OUT;
    if (channel == sync_in_chan)
        return SYNC_IN;
    if (channel == sync_out_chan)
        return SYNC_OUT;
    if (channel == trig_in_chan)
        return TRIG_IN;
    if (channel == trig_out_chan)
        return TRIG_OUT;
    return NONE;
}

QString PanelRecControls::getExtioLabel(EXT_IO_TYPES type) const
{
    KX_LOG_DEBUG() << "ext_io:" << static_cast<int>(type);
    return ext_io_label(type);
}

// Gives the channel that the function holds, or -1 if it has none.
int PanelRecControls::held_channel(EXT_IO_TYPES type) const
{
    return *io_tab(type).chan;
}

// Claims a channel in channel_mask, where bit n stands for channel n, and returns it, or -1 if
// that is not possible. A negative request means any channel and gets the lowest free one: with
// mask 5 channels 0 and 2 are taken, so the result is 1 and the mask becomes 7. A request that is
// not negative must be 0 to 2.
int PanelRecControls::reserve_channel(int requested)
{
    if ((channel_mask & 7u) == 7u)
        return -1;
    if (requested >= 0) {
        // A taken channel is refused even if the caller holds it itself, so clicking the channel
        // already in use ends in channel_clicked without a write.
        if (channel_mask & (1u << requested))
            return -1;
        channel_mask |= 1u << requested;
        return requested;
    }
    for (int channel = 0; channel < 3; ++channel) {
        if (!(channel_mask & (1u << channel))) {
            channel_mask |= 1u << channel;
            return channel;
        }
    }
    return -1;
}

// Leaves the free channels selectable and also the function's own, whose bit is set in
// channel_mask as well. Without that exception the checked button would be greyed out.
void PanelRecControls::enable_channel_buttons(QRadioButton* const* buttons, int own)
{
    for (int i = 0; i < 3; ++i)
        buttons[i]->setEnabled(!(channel_mask & (1u << i)) || i == own);
}

void PanelRecControls::set_tab_status(int tab, bool on, int channel)
{
    QString text = ui->tab_io_controls->tabText(tab);
    // Strips an earlier channel prefix so that repeated calls do not pile them up. In "[1] Arm"
    // the bracket is at index 2, and the text from index 4, past the bracket and the space, is
    // "Arm". The plain labels must not contain a closing bracket.
    const qsizetype bracket = text.indexOf(QLatin1Char(']'));
    if (bracket >= 0)
        text = text.mid(bracket + 2);
    // A function that is on without a known channel still gets the check mark, only without a
    // number.
    if (on) {
        if (channel >= 0)
            text = QStringLiteral("[%1] ").arg(channel) + text;
        ui->tab_io_controls->setTabIcon(tab, QIcon(QStringLiteral(":/images/checked.png")));
    } else {
        ui->tab_io_controls->setTabIcon(tab, QIcon());
    }
    ui->tab_io_controls->setTabText(tab, text);
}

void PanelRecControls::release_channel(EXT_IO_TYPES type)
{
    // Changes only the page's bookkeeping and writes no register. It may be called twice, because
    // a channel of -1 skips the mask, where a shift by a negative count would be undefined.
    int& chan = *io_tab(type).chan;
    if (chan >= 0)
        channel_mask &= ~(1u << chan);
    chan = -1;
}

// Brings the channel state of one function in line with its register word: the held channel,
// channel_mask, the buttons and the tab. The update methods call it after a read. On an older
// camera only the tab is marked.
void PanelRecControls::decode_channel(EXT_IO_TYPES type, bool on, uint32_t value)
{
    const IoTab t = io_tab(type);
    if (!older_camera()) {
        if (on) {
            // The old reservation goes before the new one is read, so a channel that was changed
            // on the camera does not leave both marked as taken.
            if (*t.chan >= 0)
                channel_mask &= ~(1u << *t.chan);
            // For arm out, with shift 16, the word 0x20001 gives the bits 2. That is the place of
            // channel 1 in channel_mask, so the bits can be merged into the mask unchanged.
            const uint32_t bits = (value >> t.shift) & 7u;
            const int channel = channel_from_bits(bits);
            if (channel < 0) {
                // The function is on, but its channel bits name no usable channel. It is then
                // shown without one and reserves nothing, so channel_mask is not filled with bits
                // that no function could release.
                KX_LOG_DEBUG() << QStringLiteral("Couldn't find %1 channel, reg_value:")
                                      .arg(QLatin1StringView(t.log_name))
                               << hex(value) << "channel_bit:" << bits;
                *t.chan = -1;
            } else {
                *t.chan = channel;
                channel_mask |= bits;
            }
            t.chan_frame->setEnabled(true);
            for (int i = 0; i < 3; ++i)
                t.buttons[i]->setChecked(i == *t.chan);
            // Runs after the mask has been updated, because the buttons are enabled from it.
            enable_channel_buttons(t.buttons, *t.chan);
        } else {
            for (QRadioButton* button : t.buttons)
                button->setChecked(false);
            t.chan_frame->setEnabled(false);
            // Switching off gives the channel back, so that another function can reserve it.
            release_channel(type);
        }
    }
    set_tab_status(t.tab, on, *t.chan);
}

void PanelRecControls::enable_failed()
{
    const QString title = tr("Enable Failed");
    const QString text = tr("There are no channels available. Please release a channel and try again.");
    // An installed hook takes the place of the message box, which would otherwise block here until
    // the user answers it.
    if (message_hook()) {
        message_hook()(this, title, text);
        return;
    }
    QMessageBox::warning(this, title, text, QMessageBox::Ok);
}

// Makes sure that a function being switched on has a channel before its word is written. The
// result tells the caller whether to write at all.
bool PanelRecControls::take_channel(EXT_IO_TYPES type)
{
    const IoTab t = io_tab(type);
    // Switching off needs no channel, and older cameras have none to choose, so both may go on to
    // the write.
    if (!t.enable->isChecked() || older_camera())
        return true;
    // A button that is still checked decides the channel, and no new reservation is made for it.
    // Only if none is checked does the function get the lowest free channel.
    int checked = -1;
    for (int i = 0; i < 3 && checked < 0; ++i)
        if (t.buttons[i]->isChecked())
            checked = i;
    *t.chan = checked;
    if (*t.chan == -1)
        *t.chan = reserve_channel(-1);
    if (*t.chan != -1)
        return true;
    // Undoes the click: the box is cleared and the settings frame, which tab_enable_clicked has
    // just enabled, is disabled again. This happens before the message, so the page already shows
    // the right state while the message is open.
    t.enable->setChecked(false);
    t.settings->setEnabled(false);
    enable_failed();
    return false;
}

// Moves a function to the clicked channel and writes its register. It serves all six channel
// slots, which pass their sender to tell the buttons apart.
void PanelRecControls::channel_clicked(EXT_IO_TYPES type, QObject* button)
{
    if (type == TRIG_IN && write_pending)
        return;
    const IoTab t = io_tab(type);
    // A sender that is neither of the first two buttons counts as channel 2.
    const int c = button == t.buttons[0] ? 0 : button == t.buttons[1] ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (i != c)
            t.buttons[i]->setChecked(false);
    if (type == TRIG_IN)
        KX_LOG_DEBUG() << "channel:" << c << "trig_in_chan:" << trig_in_chan;
    // The new channel is reserved before the old one is released, so after a refusal the function
    // still holds its old channel and nothing is written. Moving from channel 0 to 2 takes the
    // mask from 1 to 5 and then to 4.
    if (reserve_channel(c) == -1) {
        KX_LOG_DEBUG() << "Requested:" << c << "was denied!?";
        return;
    }
    if (*t.chan >= 0)
        channel_mask &= ~(1u << *t.chan);
    *t.chan = c;
    uint32_t v = 0;
    // The trigger-in word has nothing but the enable and the channel, so it is built from scratch
    // and switches the function on. The others keep their remaining bits: the arm-out word 0x10011
    // moved to channel 2 becomes 0x40011.
    if (type == TRIG_IN)
        v = 1u | channel_bit(c, 4);
    else
        v = (read_camera_cache(t.reg) & ~(7u << t.shift)) | channel_bit(c, t.shift);
    // Keeps the history equal to what is written, but only for a word with the enable bit. A
    // disabled word must not replace the kept settings.
    if (type == SYNC_OUT && (v & 1u))
        sync_out_save_settings(v);
    verified_write(t.reg, v);
}

// ---- arm in ------------------------------------------------------------------------------------

void PanelRecControls::arm_in_enable_clicked(bool)
{
    // Also passes when the box was unticked. write_arm_in then writes an enable word of 0.
    if (take_channel(ARM_IN))
        write_arm_in();
}

void PanelRecControls::arm_in_channel(bool)
{
    channel_clicked(ARM_IN, sender());
}

void PanelRecControls::arm_in_edge_type_clicked(bool)
{
    write_arm_in();
}
void PanelRecControls::arm_in_level_type_clicked(bool)
{
    write_arm_in();
}
void PanelRecControls::arm_in_falling_low_clicked(bool)
{
    write_arm_in();
}
void PanelRecControls::arm_in_rising_high_clicked(bool)
{
    write_arm_in();
}

// Rebuilds both arm-in registers from the controls, whichever of them was clicked. The enabling or
// disabling signal is therefore emitted on each call, also when only the edge or the level was
// changed, and its receiver must tolerate repeats.
void PanelRecControls::write_arm_in()
{
    uint32_t v = 0;
    if (ui->arm_in_enable->isChecked()) {
        emit settingExtArmInEnabled();
        v = 1u | channel_bit(arm_in_chan, 4);
    } else {
        emit settingExtArmInDisabled();
    }
    // Bit 0 selects edge instead of level and bit 1 rising instead of falling. A rising edge gives
    // 3, a falling edge 1 and a level 0.
    uint32_t t = 0;
    if (ui->rb_ai_edge_type->isChecked()) {
        t = ui->rb_ai_rising_high->isChecked() ? 3u : 1u;
        ui->rb_ai_rising_high->setEnabled(true);
    } else {
        // a level is always low-active
        ui->rb_ai_falling_low->setChecked(true);
        ui->rb_ai_rising_high->setEnabled(false);
    }
    // The signal type is listed before the enable word, so that arm in is not switched on with the
    // previous type. The second list names the registers to read back after a refusal.
    chain_write({ { REG_ARM_IN_SIGNAL, t }, { REG_ARM_IN, v } }, { REG_ARM_IN_SIGNAL, REG_ARM_IN });
}

void PanelRecControls::arm_in_allow_discard(bool)
{
    // Changes one bit and keeps the others. Options of 5 become 7 when the box is ticked and
    // return to 5 when it is cleared.
    uint32_t options = read_camera_cache(REG_IO_OPTIONS);
    options = ui->chk_allow_discard->isChecked() ? options | DISCARD_UNSAVED : options & ~DISCARD_UNSAVED;
    plain_write(REG_IO_OPTIONS, options);
}

void PanelRecControls::update_arm_in()
{
    // While a write is under way the cache may still hold the old values, and a refresh from it
    // would undo the user's click on the page. The other update methods start with the same test.
    if (write_pending)
        return;
    const uint32_t control = read_camera_cache(REG_ARM_IN);
    const bool on = (control & 1u) != 0;
    // A control that has the focus is left alone, so a refresh does not change it while the user
    // is working with it.
    if (ui->arm_in_enable->isChecked() != on && !ui->arm_in_enable->hasFocus())
        ui->arm_in_enable->setChecked(on);
    ui->frame_arm_in->setEnabled(ui->arm_in_enable->isChecked());
    decode_channel(ARM_IN, on, control);
    if (!ui->chk_allow_discard->hasFocus())
        ui->chk_allow_discard->setChecked((read_camera_cache(REG_IO_OPTIONS) & DISCARD_UNSAVED) != 0);
    const uint32_t signal = read_camera_cache(REG_ARM_IN_SIGNAL);
    if (!ui->rb_ai_edge_type->hasFocus() && !ui->rb_ai_level_type->hasFocus()) {
        // Reads the word that write_arm_in composes: bit 0 is the edge type and bit 1 the rising
        // edge. Rising can be chosen only for an edge, as in write_arm_in.
        const bool edge = (signal & 1u) != 0;
        (edge ? ui->rb_ai_edge_type : ui->rb_ai_level_type)->setChecked(true);
        ui->rb_ai_rising_high->setEnabled(edge);
    }
    if (!ui->rb_ai_falling_low->hasFocus() && !ui->rb_ai_rising_high->hasFocus())
        ((signal & 2u) ? ui->rb_ai_rising_high : ui->rb_ai_falling_low)->setChecked(true);
}

// ---- arm out -----------------------------------------------------------------------------------

void PanelRecControls::arm_out_enable_clicked(bool)
{
    if (take_channel(ARM_OUT))
        write_arm_out();
}

void PanelRecControls::arm_out_channel(bool)
{
    channel_clicked(ARM_OUT, sender());
}

void PanelRecControls::arm_out_active_high_clicked(bool)
{
    write_arm_out();
}
void PanelRecControls::arm_out_active_low_clicked(bool)
{
    write_arm_out();
}
void PanelRecControls::arm_out_invert_signal_clicked(bool)
{
    write_arm_out();
}
void PanelRecControls::arm_out_pulse_width_changed(int)
{
    write_arm_out();
}

void PanelRecControls::arm_out_pass_thru_clicked(bool)
{
    // Inverting applies only to a passed-through signal, and polarity and pulse width only to a
    // generated one, so one group is enabled while the other is disabled. Clearing the invert box
    // sends no signal to a slot, so the single write at the end covers the whole change.
    const bool p = ui->chk_ao_pass_thru->isChecked();
    ui->chk_ao_invert_signal->setEnabled(p);
    if (!p)
        ui->chk_ao_invert_signal->setChecked(false);
    for (QWidget* w :
        { static_cast<QWidget*>(ui->rb_ao_active_high), static_cast<QWidget*>(ui->rb_ao_active_low),
            static_cast<QWidget*>(ui->chk_ao_pulse_width), static_cast<QWidget*>(ui->spin_ao_pulse_width) })
        w->setEnabled(!p);
    write_arm_out();
}

void PanelRecControls::arm_out_pulse_width_clicked(bool)
{
    ui->spin_ao_pulse_width->setEnabled(ui->chk_ao_pulse_width->isChecked());
    write_arm_out();
}

void PanelRecControls::write_arm_out()
{
    plain_write(REG_ARM_OUT,
        arm_out_word(ui->arm_out_enable->isChecked(), arm_out_chan, ui->chk_ao_pass_thru->isChecked(),
            ui->chk_ao_invert_signal->isChecked(), ui->chk_ao_pulse_width->isChecked(),
            ui->spin_ao_pulse_width->value(), ui->rb_ao_active_high->isChecked()));
}

void PanelRecControls::update_arm_out()
{
    if (write_pending)
        return;
    // Bit 0 is the enable, bit 1 the pass-through, bits 4 to 7 hold a signal code, bits 8 to 15
    // the pulse width and bits 16 to 18 the channel. The word 0x10311 means enabled, code 1 for
    // active high, width 3 and channel 0.
    const uint32_t w = read_camera_cache(REG_ARM_OUT);
    const bool on = (w & 1u) != 0;
    if (ui->arm_out_enable->isChecked() != on && !ui->arm_out_enable->hasFocus())
        ui->arm_out_enable->setChecked(on);
    ui->frame_arm_out->setEnabled(ui->arm_out_enable->isChecked());
    decode_channel(ARM_OUT, on, w);
    const uint32_t code = (w >> 4) & 0xFu;
    const bool pass = (w & 2u) != 0;
    ui->chk_ao_pass_thru->setChecked(pass);
    ui->chk_ao_invert_signal->setEnabled(pass);
    // Code 3 means inverted, but only together with pass-through. Without it the code tells the
    // polarity, where 1 is active high and anything else is shown as active low.
    ui->chk_ao_invert_signal->setChecked(pass && code == 3);
    ui->rb_ao_active_high->setEnabled(!pass);
    ui->rb_ao_active_low->setEnabled(!pass);
    ui->chk_ao_pulse_width->setEnabled(!pass);
    // In pass-through mode the polarity and the width keep what they last showed, because the word
    // does not describe them.
    if (pass) {
        ui->spin_ao_pulse_width->setEnabled(false);
        return;
    }
    (code == 1 ? ui->rb_ao_active_high : ui->rb_ao_active_low)->setChecked(true);
    const int width = static_cast<int>((w >> 8) & 0xFFu);
    ui->chk_ao_pulse_width->setChecked(width != 0);
    ui->spin_ao_pulse_width->setEnabled(width != 0);
    // Without the blocker setValue would emit valueChanged, and a mere refresh would write the
    // register again. A width of 0 means no fixed width: the box shows 2, greyed out, as a
    // starting value for when the option is ticked.
    const QSignalBlocker block(ui->spin_ao_pulse_width);
    ui->spin_ao_pulse_width->setValue(width != 0 ? width : 2);
}

// ---- trigger in --------------------------------------------------------------------------------

void PanelRecControls::trig_in_enable_clicked(bool checked)
{
    // Does nothing if the cached register already has the wanted state, so no needless write is
    // sent.
    if (checked == ((read_camera_cache(REG_TRIGGER_IN) & 1u) != 0))
        return;
    if (checked) {
        if (older_camera()) {
            verified_write(REG_TRIGGER_IN, 1);
        } else {
            // A channel that is already held is kept. Otherwise the checked button decides, and
            // without one wanted stays -1, which asks for the lowest free channel.
            if (trig_in_chan == -1) {
                int wanted = -1;
                for (int i = 0; i < 3 && wanted < 0; ++i)
                    if (io_tab(TRIG_IN).buttons[i]->isChecked())
                        wanted = i;
                trig_in_chan = reserve_channel(wanted);
            }
            if (trig_in_chan == -1) {
                enable_failed();
                return;
            }
            verified_write(REG_TRIGGER_IN, 1u | channel_bit(trig_in_chan, 4));
        }
    } else {
        // The register is cleared first and the channel is released after it. The release does not
        // wait for the next refresh.
        verified_write(REG_TRIGGER_IN, 0);
        release_channel(TRIG_IN);
    }
    // Trigger in has no connection to tab_enable_clicked, so its two frames are switched here, and
    // only once a channel has been found.
    ui->frame_trig_in->setEnabled(checked);
    ui->frm_ti_chan->setEnabled(checked);
}

void PanelRecControls::trig_in_channel(bool)
{
    channel_clicked(TRIG_IN, sender());
}

void PanelRecControls::trig_in_falling_clicked(bool)
{
    // Writes only if the cached edge bit differs, so clicking the edge that is already set sends
    // nothing.
    if (read_camera_cache(REG_TRIGGER_IN_EDGE) & 1u)
        plain_write(REG_TRIGGER_IN_EDGE, 0);
}

void PanelRecControls::trig_in_rising_clicked(bool)
{
    if (!(read_camera_cache(REG_TRIGGER_IN_EDGE) & 1u))
        plain_write(REG_TRIGGER_IN_EDGE, 1);
}

void PanelRecControls::update_ext_trigger()
{
    if (write_pending)
        return;
    // Unlike the arm methods this one sets the box and the edge without looking at the focus, so
    // the page always follows the registers here.
    const uint32_t edge = read_camera_cache(REG_TRIGGER_IN_EDGE);
    const uint32_t control = read_camera_cache(REG_TRIGGER_IN);
    const bool on = (control & 1u) != 0;
    decode_channel(TRIG_IN, on, control);
    ui->trig_in_enable->setChecked(on);
    ui->frame_trig_in->setEnabled(on);
    ((edge & 1u) ? ui->rb_ti_rising : ui->rb_ti_falling)->setChecked(true);
}

// ---- trigger out -------------------------------------------------------------------------------

void PanelRecControls::trig_out_enable_clicked(bool)
{
    if (take_channel(TRIG_OUT))
        write_trig_out();
}

void PanelRecControls::trig_out_channel(bool)
{
    channel_clicked(TRIG_OUT, sender());
}

void PanelRecControls::trig_out_active_low_clicked(bool)
{
    if (ui->rb_trigout_active_low->isChecked())
        write_trig_out();
}

void PanelRecControls::trig_out_active_high_clicked(bool)
{
    if (ui->rb_trigout_active_high->isChecked())
        write_trig_out();
}

void PanelRecControls::trig_out_invert_signal_clicked(bool)
{
    write_trig_out();
}
void PanelRecControls::trig_out_pulse_width_changed(int)
{
    write_trig_out();
}

void PanelRecControls::trig_out_pass_thru_clicked(bool)
{
    // Pass-through swaps which options apply, as for arm out. The invert box is cleared in both
    // directions, so each change of mode starts with a signal that is not inverted.
    const bool p = ui->chk_trigout_pass_thru->isChecked();
    ui->chk_trigout_invert_signal->setEnabled(p);
    ui->chk_trigout_invert_signal->setChecked(false);
    for (QWidget* w :
        { static_cast<QWidget*>(ui->rb_trigout_active_low), static_cast<QWidget*>(ui->rb_trigout_active_high),
            static_cast<QWidget*>(ui->lbl_trigout_pulse_width),
            static_cast<QWidget*>(ui->spin_trigout_pulse_width) })
        w->setEnabled(!p);
    write_trig_out();
}

void PanelRecControls::write_trig_out()
{
    plain_write(REG_TRIGGER_OUT,
        trig_out_word(ui->trig_out_enable->isChecked(), trig_out_chan, ui->chk_trigout_pass_thru->isChecked(),
            ui->chk_trigout_invert_signal->isChecked(), ui->spin_trigout_pulse_width->value(),
            ui->rb_trigout_active_high->isChecked()));
}

void PanelRecControls::update_trig_out()
{
    if (write_pending)
        return;
    const uint32_t w = read_camera_cache(REG_TRIGGER_OUT);
    // When the function is off only the channel, the box and the frame are updated. The other
    // options stay as they were last shown and go into the word at the next enabling.
    if (!(w & 1u)) {
        decode_channel(TRIG_OUT, false, w);
        if (ui->trig_out_enable->isChecked())
            ui->trig_out_enable->setChecked(false);
        ui->frame_trig_out->setEnabled(false);
        return;
    }
    if (!ui->trig_out_enable->isChecked())
        ui->trig_out_enable->setChecked(true);
    ui->frame_trig_out->setEnabled(true);
    const bool pass = (w & 2u) != 0;
    const uint32_t code = (w >> 4) & 0xFu;
    ui->chk_trigout_pass_thru->setChecked(pass);
    ui->chk_trigout_invert_signal->setEnabled(pass);
    ui->chk_trigout_invert_signal->setChecked(code == 3);
    // Bits 16 to 29 hold the pulse width in thousandths of the unit shown. The word 0x0BB80111
    // carries 3000 there, which gives 3, with code 1 for active high and channel 0. Pass-through
    // counts as width 0, which disables the box below.
    const int width = pass ? 0 : static_cast<int>(((w >> 16) & 0x3FFFu) / 1000u);
    {
        const QSignalBlocker high(ui->rb_trigout_active_high);
        const QSignalBlocker low(ui->rb_trigout_active_low);
        (code == 1 ? ui->rb_trigout_active_high : ui->rb_trigout_active_low)->setChecked(true);
    }
    ui->rb_trigout_active_high->setEnabled(!pass);
    ui->rb_trigout_active_low->setEnabled(!pass);
    ui->lbl_trigout_pulse_width->setEnabled(width != 0);
    ui->spin_trigout_pulse_width->setEnabled(width != 0);
    {
        // Blocked because valueChanged would write the register from within the refresh. As for
        // arm out, 2 is shown when there is no width.
        const QSignalBlocker block(ui->spin_trigout_pulse_width);
        ui->spin_trigout_pulse_width->setValue(width != 0 ? width : 2);
    }
    decode_channel(TRIG_OUT, true, w);
}

// ---- sync in -----------------------------------------------------------------------------------

uint32_t PanelRecControls::get_max_framerate()
{
    // Gives 0 without a camera or a sensor, since the limit is calculated from the sensor and the
    // cached settings.
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return 0;
    }
    if (!camera->get_sensor()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No sensor?!";
        return 0;
    }
    // Bit 31 of the mode register tells that long recording is on. Only then does a data rate
    // limit the result; otherwise limit stays 0.
    const bool long_record = (read_camera_cache(REG_LTR_MODE) & 0x80000000u) != 0;
    uint32_t limit = 0;
    if (long_record) {
        bool fresh = false;
        // A cached rate counts only if the cache reports it as fresh. Otherwise the default is
        // used, so the calculation does not rest on a value that was never read.
        const uint32_t cached = read_camera_cache(REG_LTR_DATA_RATE, &fresh);
        limit = fresh ? cached : DEFAULT_LTR_DATA_RATE;
    }
    return ClientMath::calc_max_framerate(camera->get_sensor(), read_camera_cache(0xE81C),
        read_camera_cache(0xD300), read_camera_cache(0xD304), static_cast<int>(read_camera_cache(0xC020)),
        long_record, limit, camera->is_vardo());
}

uint32_t PanelRecControls::get_master_framerate()
{
    return sync_in_master_rate(
        read_camera_cache(REG_SYNC_MASTER_RATE), whole_fps(read_camera_cache(REG_FRAME_RATE)));
}

void PanelRecControls::update_sync_in()
{
    if (write_pending)
        return;
    const uint32_t w = read_camera_cache(REG_SYNC_IN);
    const uint32_t period = read_camera_cache(REG_SYNC_IN_PERIOD);
    const uint32_t pulse_rate = sync_in_pulse_rate(period);
    // The whole low nibble must be 1, not just bit 0. The per-frame flag that write_sync_in sets
    // is bit 4 and lies outside it.
    const bool on = (w & 0xFu) == 1;
    if (on && !ui->sync_in_enable->isChecked())
        ui->sync_in_enable->setChecked(true);
    if (!on && ui->sync_in_enable->isChecked())
        ui->sync_in_enable->setChecked(false);
    ui->frame_sync_in->setEnabled(ui->sync_in_enable->isChecked());
    decode_channel(SYNC_IN, on, w);

    const uint32_t master = get_master_framerate();
    const uint32_t max_fps = get_max_framerate();
    // The divisor is what keeps the master rate within the camera's maximum. The smallest usable
    // one is worked out first, and the divisor from the register is then judged against it.
    const uint32_t smallest = sync_in_smallest_divisor(master, max_fps);
    const uint32_t divisor = sync_in_divisor(w, smallest);
    // The divisor box ends at 8. A larger value means that the pulses are too fast even at the
    // highest division, and that is reported only while sync in is ticked.
    if (divisor > 8 && ui->sync_in_enable->isChecked()) {
        KX_LOG_WARN() << "SYNC-IN DIVISOR OVER LIMIT:" << divisor;
        ui->lbl_si_mfr_too_high->setText(tr("Expected Pulse Rate too high for Maximum Framerate "));
        ui->lbl_si_mfr_too_high->show();
        set_warning_style(ui->lbl_si_mfr_too_high);
        set_warning_style(ui->lbl_si_calc_frame_rate);
    } else {
        ui->lbl_si_mfr_too_high->hide();
        set_default_label_color(ui->lbl_si_calc_frame_rate);
    }
    // Integer division, so 1000 pulses with a divisor of 3 show as 333. It relies on
    // sync_in_divisor not returning 0.
    ui->lbl_si_calc_frame_rate->setText(tr("Calculated Rate: %1 ").arg(master / divisor));
    ui->lbl_si_mfr_max->setText(tr("Maximum Framerate: %1 ").arg(max_fps));
    ui->rb_si_per_frame->setChecked(true);
    // A period of 0 means that no pulses have been measured, so the page shows the missing signal
    // and not a rate.
    if (on && period != 0) {
        ui->lbl_si_pulse_rate_value->setText(tr("%1").arg(pulse_rate));
        ui->lbl_si_pulse_rate_value->setStyleSheet(QLatin1StringView(pulse_rate_style));
    } else {
        ui->lbl_si_pulse_rate_value->setText(tr("No Signal"));
        ui->lbl_si_pulse_rate_value->setStyleSheet(QLatin1StringView(no_pulse_rate_style));
    }
    const bool live = camera_state == STATE_LIVE;
    {
        // Both spin boxes are refreshed with their signals blocked, because valueChanged leads to
        // write_sync_in. For the divisor this matters for setRange too, which can clamp the value.
        const QSignalBlocker block(ui->spin_si_mfr);
        if (!ui->spin_si_mfr->hasFocus())
            ui->spin_si_mfr->setValue(static_cast<int>(master));
        ui->spin_si_mfr->setEnabled(live);
    }
    {
        const QSignalBlocker block(ui->spin_si_rate_div);
        // never more than 8: a larger smallest divisor shows 8 with the warning above
        ui->spin_si_rate_div->setRange(static_cast<int>(std::min<uint32_t>(smallest, 8)), 8);
        if (!ui->spin_si_rate_div->hasFocus())
            ui->spin_si_rate_div->setValue(static_cast<int>(divisor));
        ui->spin_si_rate_div->setEnabled(live);
    }
    if (!ui->rb_si_falling->hasFocus() && !ui->rb_si_rising->hasFocus())
        ((read_camera_cache(REG_SYNC_IN_EDGE) & 0xFu) == 1 ? ui->rb_si_rising : ui->rb_si_falling)
            ->setChecked(true);
}

void PanelRecControls::sync_in_enable_clicked(bool checked)
{
    if (!checked) {
        // The warning goes at once, without waiting for the next refresh. Unticking skips
        // take_channel and goes straight to the write.
        ui->lbl_si_mfr_too_high->hide();
        set_default_label_color(ui->lbl_si_calc_frame_rate);
    } else if (!take_channel(SYNC_IN)) {
        return;
    }
    write_sync_in();
}

void PanelRecControls::sync_in_channel(bool)
{
    channel_clicked(SYNC_IN, sender());
}

void PanelRecControls::sync_in_falling_clicked(bool)
{
    write_sync_in();
}
void PanelRecControls::sync_in_rising_clicked(bool)
{
    write_sync_in();
}
void PanelRecControls::sync_in_rate_div_changed(int)
{
    write_sync_in();
}

void PanelRecControls::sync_in_mfr_changed(int value)
{
    if (value != 0)
        write_sync_in();
    else
        ui->spin_si_mfr->setValue(static_cast<int>(get_master_framerate()));
}

void PanelRecControls::sync_in_per_frame_clicked(bool)
{
    if (ui->rb_si_per_frame->isChecked()) {
        ui->spin_si_mfr->setEnabled(true);
        ui->spin_si_rate_div->setEnabled(true);
    }
    write_sync_in();
}

void PanelRecControls::sync_in_per_sec_clicked(bool) { }
void PanelRecControls::sync_in_delay_changed(int) { }

// Composes the sync-in registers from the controls and sends them as one chain: master rate,
// exposure if needed, frame rate if changed, then the sync-in word and its edge. The rates come
// before the word, so the function is not switched on with old rates.
void PanelRecControls::write_sync_in()
{
    uint32_t w = 0;
    if (ui->sync_in_enable->isChecked()) {
        w = 1u | channel_bit(sync_in_chan, 16);
    } else if (const ControlPanel* dock = control_panel()) {
        // the camera returns to the recording settings' rate and exposure
        if (auto* settings
            = qobject_cast<PanelRecSettings*>(dock->getPanel(ControlPanel::PAGE_RECORD_SETTINGS)))
            settings->reapply_rate_and_exposure();
    }
    QList<QPair<uint32_t, uint32_t>> pairs;
    if (ui->rb_si_per_frame->isChecked()) {
        const uint32_t m = static_cast<uint32_t>(ui->spin_si_mfr->value());
        if (m == 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Invalid MFR!";
            write_pending = false;
            return;
        }
        pairs.append({ REG_SYNC_MASTER_RATE, m });
        // The lower bound of 1 protects the division below, and the calculated rate never goes
        // under 2. The range limits fit this: the lowest master rate of 20 divided by 8 still
        // gives 2.
        const uint32_t d = std::max(ui->spin_si_rate_div->value(), 1);
        const uint32_t r = std::max<uint32_t>(m / d, 2);
        // The field holds the divisor less one. With divisor 3 on channel 0 the word becomes
        // 0x10211: enable, per-frame bit, 2 in bits 8 and up, and the channel bit. A master rate
        // of 1000 then asks for 333 frames per second.
        w |= (d - 1) << 8;
        w |= 0x10u;
        // An unchanged frame rate is not written again, and the exposure then stays as it is too.
        if (r != whole_fps(read_camera_cache(REG_FRAME_RATE))) {
            // the new frame period must hold the exposure before the rate is written
            const uint32_t e = ClientMath::calc_max_exposure(
                static_cast<int32_t>(r), read_camera_cache(REG_EXPOSURE_OVERHEAD));
            // The exposure is only ever shortened here. One that already fits the new frame period
            // is left as the user set it.
            if (read_camera_cache(REG_EXPOSURE) > e)
                pairs.append({ REG_EXPOSURE, e });
            pairs.append({ REG_FRAME_RATE, r });
        }
    }
    pairs.append({ REG_SYNC_IN, w });
    pairs.append({ REG_SYNC_IN_EDGE, ui->rb_si_rising->isChecked() ? 1u : 0u });
    // After a refusal sync in reads back all of its registers.
    chain_write(pairs, { REG_SYNC_MASTER_RATE, REG_EXPOSURE, REG_FRAME_RATE, REG_SYNC_IN, REG_SYNC_IN_EDGE });
}

// ---- sync out ----------------------------------------------------------------------------------

uint32_t PanelRecControls::compose_sync_out() const
{
    // Gathers the controls and the held channel into the structure that sync_out_word packs. If
    // neither pass-through nor per frame is checked, the mode is per second.
    SyncOut s;
    s.enabled = ui->sync_out_enable->isChecked();
    s.channel = sync_out_chan;
    s.mode = ui->rb_so_pass_thru->isChecked() ? SyncOut::PASS_THRU
        : ui->rb_so_per_frame->isChecked()    ? SyncOut::PER_FRAME
                                              : SyncOut::PER_SECOND;
    s.invert = ui->chk_so_invert_signals->isChecked();
    s.duty_cycle = ui->rb_so_duty_cycle->isChecked();
    s.duty = ui->spin_so_duty_cycle->value();
    s.active_high = ui->rb_so_active_high->isChecked();
    return sync_out_word(s);
}

void PanelRecControls::set_sync_out_controls(uint32_t word)
{
    // The counterpart of compose_sync_out for the mode, duty cycle, polarity and inversion. It
    // leaves the enable box and the channel alone, so it can also show a word from the history
    // whose channel is no longer the one held.
    const SyncOut s = sync_out_from_word(word);
    if (!ui->spin_so_duty_cycle->hasFocus()) {
        const QSignalBlocker block(ui->spin_so_duty_cycle);
        ui->spin_so_duty_cycle->setValue(s.duty);
    }
    const bool pass = s.mode == SyncOut::PASS_THRU;
    switch (s.mode) {
    // Per second offers no shutter signal, so the duty cycle is the only choice and is checked
    // along with the mode.
    case SyncOut::PER_SECOND:
        ui->rb_so_per_sec->setChecked(true);
        ui->rb_so_duty_cycle->setChecked(true);
        break;
    case SyncOut::PER_FRAME:
        ui->rb_so_per_frame->setChecked(true);
        (s.duty_cycle ? ui->rb_so_duty_cycle : ui->rb_so_shutter)->setChecked(true);
        break;
    case SyncOut::PASS_THRU:
        ui->rb_so_pass_thru->setChecked(true);
        ui->rb_so_shutter->setChecked(true);
        ui->chk_so_invert_signals->setChecked(s.invert);
        break;
    }
    // These states must match those set by the three mode slots. Otherwise the options would
    // change when the register is read back after a click.
    ui->chk_so_invert_signals->setEnabled(pass);
    ui->rb_so_duty_cycle->setEnabled(!pass);
    ui->spin_so_duty_cycle->setEnabled(
        s.mode == SyncOut::PER_SECOND || (s.mode == SyncOut::PER_FRAME && s.duty_cycle));
    ui->rb_so_shutter->setEnabled(s.mode == SyncOut::PER_FRAME);
    ui->rb_so_active_high->setEnabled(!pass);
    ui->rb_so_active_low->setEnabled(!pass);
    if (!ui->rb_so_active_high->hasFocus() && !ui->rb_so_active_low->hasFocus())
        ((word & 0x10u) ? ui->rb_so_active_high : ui->rb_so_active_low)->setChecked(true);
}

bool PanelRecControls::sync_out_load_settings(uint32_t& word)
{
    // Cleared first, so the caller gets a defined word of 0 on failure too. The return value and
    // not the word tells whether an entry was found.
    word = 0;
    const CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    QSettings settings;
    // Entries are looked up by the camera's address together with the current time of day, the
    // same two values that sync_out_save_settings stores.
    const auto found = SYNC_OUT_HISTORY::lookup(settings, camera->get_ip_addr(), QTime::currentTime());
    word = found.value_or(0);
    return found.has_value();
}

void PanelRecControls::sync_out_save_settings(uint32_t word)
{
    const CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    QSettings settings;
    SYNC_OUT_HISTORY::store(settings, camera->get_ip_addr(), word, QTime::currentTime());
}

// Composes the word from the controls, keeps it in the history if it is enabled, and writes it.
void PanelRecControls::write_sync_out()
{
    uint32_t w = compose_sync_out();
    // Only enabled words enter the history, so switching off does not overwrite the settings that
    // the next enabling restores. An older camera gets a plain 0 when switched off, while a newer
    // one keeps its mode bits with the enable cleared.
    if (w & 1u)
        sync_out_save_settings(w);
    else if (older_camera())
        w = 0;
    verified_write(REG_SYNC_OUT, w);
}

void PanelRecControls::sync_out_enable_clicked(bool checked)
{
    if (checked) {
        // The channel comes first, since a refusal must end without a change. The kept word then
        // sets only the controls, and write_sync_out composes the new word from them with the
        // channel taken just now, not with the one in the history.
        if (!take_channel(SYNC_OUT))
            return;
        uint32_t word = 0;
        if (sync_out_load_settings(word))
            set_sync_out_controls(word);
    }
    write_sync_out();
}

void PanelRecControls::sync_out_channel(bool)
{
    channel_clicked(SYNC_OUT, sender());
}

void PanelRecControls::sync_out_per_frame_clicked(bool)
{
    if (ui->rb_so_per_frame->isChecked()) {
        ui->chk_so_invert_signals->setEnabled(false);
        ui->rb_so_active_high->setEnabled(true);
        ui->rb_so_active_low->setEnabled(true);
        ui->rb_so_duty_cycle->setEnabled(true);
        // The percentage can be edited only while the duty cycle is the chosen signal. With the
        // shutter signal it has no effect.
        ui->spin_so_duty_cycle->setEnabled(ui->rb_so_duty_cycle->isChecked());
        ui->rb_so_shutter->setEnabled(true);
    }
    write_sync_out();
}

void PanelRecControls::sync_out_per_sec_clicked(bool)
{
    if (ui->rb_so_per_sec->isChecked()) {
        ui->chk_so_invert_signals->setEnabled(false);
        ui->rb_so_active_high->setEnabled(true);
        ui->rb_so_active_low->setEnabled(true);
        ui->rb_so_duty_cycle->setEnabled(true);
        // The shutter option is disabled in this mode, so the choice must move to the duty cycle
        // before the word is composed.
        ui->rb_so_duty_cycle->setChecked(true);
        ui->spin_so_duty_cycle->setEnabled(true);
        ui->rb_so_shutter->setEnabled(false);
    }
    write_sync_out();
}

void PanelRecControls::sync_out_pass_thru_clicked(bool)
{
    if (ui->rb_so_pass_thru->isChecked()) {
        ui->chk_so_invert_signals->setEnabled(true);
        // The camera passes the signal through, so polarity, duty cycle and shutter do not apply
        // and only inversion is left.
        for (QWidget* w : { static_cast<QWidget*>(ui->rb_so_active_high),
                 static_cast<QWidget*>(ui->rb_so_active_low), static_cast<QWidget*>(ui->rb_so_duty_cycle),
                 static_cast<QWidget*>(ui->spin_so_duty_cycle), static_cast<QWidget*>(ui->rb_so_shutter) })
            w->setEnabled(false);
    }
    write_sync_out();
}

void PanelRecControls::sync_out_shutter_clicked(bool)
{
    if (ui->rb_so_shutter->isChecked())
        ui->spin_so_duty_cycle->setEnabled(false);
    write_sync_out();
}

void PanelRecControls::sync_out_duty_cycle_clicked(bool)
{
    if (ui->rb_so_duty_cycle->isChecked())
        ui->spin_so_duty_cycle->setEnabled(true);
    write_sync_out();
}

void PanelRecControls::sync_out_active_high_clicked(bool)
{
    write_sync_out();
}
void PanelRecControls::sync_out_active_low_clicked(bool)
{
    write_sync_out();
}
void PanelRecControls::sync_out_invert_signals_clicked(bool)
{
    write_sync_out();
}
void PanelRecControls::sync_out_duty_cycle_changed(int)
{
    write_sync_out();
}

// Writes the sync-out word again when the whole frame rate differs from the one at the last such
// write. With duty_cycle_fps at 1000 and the camera now at 500, one write goes out and 500 is
// remembered, so the next refresh does nothing.
void PanelRecControls::update_duty_cycle()
{
    const uint32_t fps = whole_fps(read_camera_cache(REG_FRAME_RATE));
    if (fps == duty_cycle_fps)
        return;
    const uint32_t w = read_camera_cache(REG_SYNC_OUT);
    const uint32_t duty = (w >> 8) & 0xFFu;
    // Nothing is written if sync out is off or the duty field lies outside 1 to 99. duty_cycle_fps
    // also stays as it was, so a later refresh checks again.
    if (!(w & 1u) || duty < 1 || duty > 99)
        return;
    const CameraMDI* camera = current_camera();
    KX_LOG_DEBUG() << "Refresh write for Sync Out on camera_name:"
                   << (camera ? camera->get_camera_name() : QStringLiteral("No Camera Found"))
                   << "duty_cycle_fps:" << duty_cycle_fps << "current_fps:" << fps;
    // The word is composed from the controls, not taken from w, so the controls and the channel
    // must already have been refreshed. update_sync_out calls this method last for that reason.
    write_sync_out();
    duty_cycle_fps = fps;
}

void PanelRecControls::update_sync_out()
{
    if (write_pending)
        return;
    const uint32_t w = read_camera_cache(REG_SYNC_OUT);
    const bool on = (w & 1u) != 0;
    if (on) {
        uint32_t kept = 0;
        // The camera's word is stored only if the history has no entry for it. An existing entry
        // is not replaced by what the camera reports.
        if (!sync_out_load_settings(kept)) {
            KX_LOG_DEBUG() << "New Camera Added to Sync-Out Data Repository.";
            sync_out_save_settings(w);
        }
        if (!ui->sync_out_enable->isChecked())
            ui->sync_out_enable->setChecked(true);
    } else if (ui->sync_out_enable->isChecked()) {
        ui->sync_out_enable->setChecked(false);
    }
    ui->frame_sync_out->setEnabled(ui->sync_out_enable->isChecked());
    // The order matters: the channel and the controls are brought up to date first, because
    // update_duty_cycle may compose and write a new word from them.
    decode_channel(SYNC_OUT, on, w);
    set_sync_out_controls(w);
    update_duty_cycle();
}
