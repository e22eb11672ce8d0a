/*
 * Ties the recording-controls page to one camera, refreshes its values and decides which groups of
 * controls may be used. camera_connect wires the page to the communications hub and the camera
 * window, update_panel starts the timer whose ticks request the register group, and
 * dispatch_register passes a register on to the routine that shows it. process_camera_state and
 * setLtrMode enable or lock the groups by camera state and record mode. page_camera_ip is the
 * shared guard: events of other cameras are ignored, and 0 means unbound. camera_disconnect undoes
 * the binding, and must clear that address before it releases the rest.
 */
#include "PanelRecControls.h"

#include "CameraMDI.h"
#include "ControlPanel.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "PanelHost.h"
#include "ui_PanelRecControls.h"

#include <QAction>
#include <QEvent>
#include <QSignalBlocker>
#include <QTimerEvent>

namespace {

constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_TRIGGER_POSITION = 0xC080;
constexpr uint32_t REG_IRIG_CONTROL = 0xC7A0;
constexpr uint32_t REG_IO_OPTIONS = 0xA03C;
// setLtrMode tests for a state above STATE_LIVE, so idle and live have to remain the two lowest
// values.
constexpr uint32_t STATE_IDLE = 0;
constexpr uint32_t STATE_LIVE = 1;
constexpr uint32_t STATE_ARMED = 2;
constexpr uint32_t STATE_TRIGGERED = 4;
constexpr uint32_t STATE_REVIEW = 8;

// The refresh group, in reading order; the last register completes the group. 0xC7B0 comes before
// 0xC080, so the frame count is fresh when the position is shown.
constexpr uint32_t refresh_group[] = { 0xE854, 0xD300, 0xD304, 0xE81C, 0xE820, 0xE824, 0xE82C, 0xC020, 0xC0F0,
    0xC7B4, 0xC100, 0xC7C4, 0xC010, 0xC01C, 0xC09C, 0xC7B0, 0xC080, 0xE914, 0xE910, 0xC7A4, 0xC7A0, 0xE960,
    0xC084, 0xC088, 0xE8FC, 0xE90C, 0xE900, 0xE904, 0xE958, 0xE954, 0xE95C };

// A long-record sub-mode (ROC or BROC) is active: long record or long-record streaming, with one
// of the two sub-mode bits.
bool sub_mode_active(uint32_t ltr_mode)
{
    // One bit of each pair is needed: 0x90000000 (bits 31 and 28) is a sub-mode, while 0x80000000
    // (bit 31 alone) is not.
    const bool long_record = (ltr_mode & (1u << 31)) || (ltr_mode & (1u << 26));
    const bool sub_mode = (ltr_mode & (1u << 28)) || (ltr_mode & (1u << 29));
    return long_record && sub_mode;
}

} // namespace

PanelRecControls::PanelRecControls(QWidget* parent)
    : SVPanelWidget(parent)
    , ui(std::make_unique<Ui::PanelRecControls>())
{
    ui->setupUi(this);
    if (parent) {
        // The menu entry is wired only if the host exists and knows the action; without them the
        // page works but cannot be opened from the menu.
        if (PanelHost* host = PanelHost::instance()) {
            if (QAction* action = host->action(QStringLiteral("action_record_controls")))
                // The menu's action is not checkable: as the recording-settings page, the dock is always
                // told, so that it lays its pages out again.
                connect(action, &QAction::triggered, this, [this] { toggle_visibility(true); });
        }
    }
    connect_widgets();
    init_panel(true);
    // The page stays locked until camera_connect binds a camera and enables it.
    setEnabled(false);
}

PanelRecControls::~PanelRecControls()
{
    // 0 stands for no running timer, as stop_refresh_timer leaves it.
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
}

void PanelRecControls::connect_widgets()
{
    connect_io_frames();
    ui->frm_irig->hide();

    // trigger position
    connect(ui->rb_use_frames, &QRadioButton::clicked, this, &PanelRecControls::rb_use_frame_clicked);
    // clicked follows the operator and is not emitted by setChecked. The valueChanged signals
    // below also fire on setValue, so code that only displays a value has to block them, as
    // clear_camera_values does.
    connect(ui->rb_use_percent, &QRadioButton::clicked, this, &PanelRecControls::rb_use_percent_clicked);
    connect(
        ui->sld_trig_pos, &QAbstractSlider::valueChanged, this, &PanelRecControls::sld_trigger_pos_changed);
    // Queued, so the update runs from the event loop after the slider has finished handling its
    // release.
    connect(ui->sld_trig_pos, &QAbstractSlider::sliderReleased, this, &PanelRecControls::trigger_pos_update,
        Qt::QueuedConnection);
    connect(ui->sld_trig_pos, &QAbstractSlider::actionTriggered, this, &PanelRecControls::trigger_pos_action);
    connect(ui->spin_trig_pos, &QSpinBox::valueChanged, this, &PanelRecControls::spin_trigger_pos_changed);
    connect(ui->spin_trig_pos, &QSpinBox::editingFinished, this, &PanelRecControls::trigger_pos_edit_finished);

    connect_vt_widgets();

    // time trigger and IRIG
    connect(ui->chk_tt_enable, &QCheckBox::clicked, this, &PanelRecControls::tt_enable);
    connect(ui->spin_tt_hours, &QSpinBox::valueChanged, this, &PanelRecControls::tt_hours_changed);
    connect(ui->spin_tt_minutes, &QSpinBox::valueChanged, this, &PanelRecControls::tt_minutes_changed);
    connect(ui->spin_tt_seconds, &QSpinBox::valueChanged, this, &PanelRecControls::tt_seconds_changed);
    connect(ui->chk_irig, &QCheckBox::clicked, this, &PanelRecControls::irig_clicked);
    connect(ui->chk_irig_year, &QCheckBox::clicked, this, &PanelRecControls::irig_year_clicked);

    // the external I/O functions
    connect_io_widgets();
}

void PanelRecControls::toggle_visibility(bool notify_parent)
{
    SVPanelWidget::toggle_visibility(notify_parent);
}

// ---- binding -----------------------------------------------------------------------------------

void PanelRecControls::camera_connect(uint32_t ip)
{
    // Binding the same camera twice would double the signal connections, and each answer would
    // then be handled twice.
    if (ip == page_camera_ip)
        return;
    page_camera_ip = ip;
    // The values of the camera before must go first, since the new one's arrive only with later
    // answers.
    clear_camera_values();
    // Lets read_registers make a group read even if the camera is in review; chk_refresh_regs
    // clears it when the group has completed.
    bind_read_due = true;
    // No function holds a channel (-1) and no channel is taken (mask 0) until the new camera's I/O
    // registers are decoded.
    arm_in_chan = arm_out_chan = sync_in_chan = sync_out_chan = trig_in_chan = trig_out_chan = -1;
    channel_mask = 0;
    {
        const QSignalBlocker block_enable(ui->chk_vt_enable);
        const QSignalBlocker block_mark(ui->chk_vt_marker_only);
        ui->chk_vt_enable->setChecked(false);
        ui->chk_vt_marker_only->setChecked(false);
    }
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
        return;
    }
    // The handles are kept so that camera_disconnect can release exactly these connections. They
    // are queued, so the slots run from the event loop and not inside the hub's emit.
    hub_connections = {
        connect(
            hub, &KX_comm::read_reg_complete, this, &PanelRecControls::read_complete, Qt::QueuedConnection),
        connect(hub, &KX_comm::msg_timeout, this, &PanelRecControls::msg_timeout_event, Qt::QueuedConnection),
        connect(hub, &KX_comm::unsol_msg_received, this, &PanelRecControls::handle_unsol_msg,
            Qt::QueuedConnection),
        connect(
            hub, &KX_comm::write_reg_complete, this, &PanelRecControls::write_complete, Qt::QueuedConnection),
    };
    SVPanelWidget::camera_connect(ip);
    setEnabled(true);
    set_tab_style(true);
    show_reading();
    duty_cycle_fps = 0;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    window_connections = {
        connect(camera, &CameraMDI::group_read_complete, this, &PanelRecControls::chk_refresh_regs,
            Qt::QueuedConnection),
    };
    io_connect(camera);
    take_over_time_trigger(camera);
    take_over_video_trigger(camera);
}

// Releases what camera_connect set up. A page already unbound returns at once, so a second call
// does no harm.
void PanelRecControls::camera_disconnect()
{
    if (page_camera_ip == 0)
        return;
    // Cleared before the connections are cut: a queued call already posted can still arrive after
    // a disconnect, and then fails the address comparison in handle_unsol_msg or chk_refresh_regs.
    page_camera_ip = 0;
    if (!current_camera())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    // std::as_const keeps the loop from detaching, and so copying, the shared list.
    for (const QMetaObject::Connection& connection : std::as_const(window_connections))
        disconnect(connection);
    window_connections.clear();
    disconnect_time_trigger();
    SVPanelWidget::camera_disconnect();
    if (hub_connections.isEmpty())
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
    for (const QMetaObject::Connection& connection : std::as_const(hub_connections))
        disconnect(connection);
    hub_connections.clear();
    io_disconnect();
    // The countdown no longer follows the camera window; its timer runs on there.
    ui->tt_next->setCamera(nullptr);
    ui->tt_next->stop();
    stop_refresh_timer();
    // A change of the former camera can no longer end by its acknowledge.
    end_change();
    write_outstanding = false;
    setEnabled(false);
    set_tab_style(false);
    show_disconnected();
    clear_camera_values();
    bind_read_due = false;
}

void PanelRecControls::clear_camera_values()
{
    frame_count = 0;
    for (QLabel* label : { ui->eb_frames_before, ui->eb_frames_after, ui->eb_time_before, ui->eb_time_after,
             ui->lbl_si_calc_frame_rate, ui->lbl_si_mfr_max })
        label->clear();
    ui->lbl_si_mfr_too_high->hide();
    // Without the blockers the resets below would reach the valueChanged slots as if the position
    // had been changed by hand.
    const QSignalBlocker block_slider(ui->sld_trig_pos);
    const QSignalBlocker block_spin(ui->spin_trig_pos);
    ui->sld_trig_pos->setValue(ui->sld_trig_pos->minimum());
    // The field shows nothing at its minimum until the camera's position is shown.
    ui->spin_trig_pos->setSpecialValueText(QStringLiteral(" "));
    // The special text appears only at the minimum, so the field has to be put there. It is a
    // space because Qt takes an empty special text as none set.
    ui->spin_trig_pos->setValue(ui->spin_trig_pos->minimum());
    // Otherwise a value typed for the former camera would still count as waiting to be written
    // when the field loses the focus.
    trig_pos_edited = false;
}

// ---- refresh -----------------------------------------------------------------------------------

void PanelRecControls::update_panel()
{
    if (!current_camera()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No camera!";
        return;
    }
    // Stopped before the new start below, so repeated calls leave one timer running and not
    // several.
    stop_refresh_timer();
    show_vt_settings(current_camera());
    // Read at once, as the first tick comes only after refresh_ms (2000 ms).
    read_registers();
    // This register is not in refresh_group, so it is read here, once per update_panel and not at
    // the ticks.
    start_camera_read(REG_IO_OPTIONS);
    refresh_timer_id = startTimer(refresh_ms, Qt::CoarseTimer);
}

void PanelRecControls::stop_refresh_timer()
{
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
    // The zero id makes is_refreshing report false and keeps a later stop from killing the timer
    // twice.
    refresh_timer_id = 0;
}

// A tick during a pending write is skipped, not postponed: the timer runs on and the next tick
// tries again 2 s later. This keeps values read in mid-change from replacing what the operator
// set.
void PanelRecControls::timerEvent(QTimerEvent* event)
{
    SVPanelWidget::timerEvent(event);
    if (event->timerId() == refresh_timer_id && current_camera() && !write_pending)
        read_registers();
}

void PanelRecControls::read_registers()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // The cached state is enough here. In review the page is only locked and nothing is read,
    // except for a newly bound camera, which still needs its first values.
    if (read_camera_cache(REG_CAMERA_STATE) == STATE_REVIEW) {
        process_camera_state(STATE_REVIEW);
        if (!bind_read_due)
            return;
    }
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
        return;
    }
    // With 31 registers the loop adds indexes 0 to 29, and index 30 (0xE95C) goes in as the last
    // one, whose completion chk_refresh_regs waits for.
    const int count = static_cast<int>(std::size(refresh_group));
    for (int i = 0; i + 1 < count; ++i)
        group->add_reg(refresh_group[i]);
    group->add_last_reg(refresh_group[count - 1]);
    read_camera_registers(group);
}

// Other groups and other cameras may complete too, so both the address and the table's last
// register must match before the first read counts as done.
void PanelRecControls::chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr == page_camera_ip && reg_addr == refresh_group[std::size(refresh_group) - 1])
        bind_read_due = false;
}

void PanelRecControls::read_retry(uint32_t reg)
{
    start_camera_read(reg);
}

// Events are dropped while a change is being written, because they may carry the value from before
// it and would set the controls back.
void PanelRecControls::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (ip_addr != page_camera_ip || write_pending)
        return;
    if (reg_addr == CameraMDI::GIGE_REG_VTRIG_SETTINGS_JSON) {
        // the camera changed its settings: its document, not the one cached before
        reread_vt_info();
        return;
    }
    dispatch_register(reg_addr, reg_value);
}

// Only the record mode and the camera state use the value passed in; the other routines are called
// without it. Registers without a case, such as 0xC084, are read by the group but show nothing
// from here.
void PanelRecControls::dispatch_register(uint32_t reg, uint32_t value)
{
    switch (reg) {
    case CameraMDI::GIGE_REG_VTRIG_SETTINGS_JSON:
        update_vt_info();
        break;
    case REG_TRIGGER_POSITION:
        update_trigger_pos();
        break;
    case REG_IRIG_CONTROL:
        update_irig();
        break;
    case REG_LTR_MODE:
        setLtrMode(value);
        update_num_frames();
        break;
    case REG_CAMERA_STATE:
        process_camera_state(value);
        break;
    case 0xE900:
        update_sync_in();
        break;
    case 0xE904:
        update_sync_out();
        break;
    case 0xE910:
        update_ext_trigger();
        break;
    case 0xE954:
        update_arm_in();
        break;
    case 0xE95C:
        update_arm_out();
        break;
    case 0xE960:
        update_trig_out();
        break;
    case 0xE964:
        // only the answer to the activity poll's own read
        if (activity_poll_count != 0)
            show_io_activity();
        break;
    default:
        break;
    }
}

// ---- camera state and long-record mode ---------------------------------------------------------

void PanelRecControls::process_camera_state(uint32_t state)
{
    if (state == STATE_IDLE || state == STATE_LIVE) {
        if (current_camera()) {
            // The trigger group is not simply enabled: the record mode decides, since a
            // long-record sub-mode locks it even in idle and live.
            setLtrMode(read_camera_cache(REG_LTR_MODE));
        } else {
            KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
            ui->frm_trigger_mgmt->setEnabled(false);
        }
        ui->frm_irig->setEnabled(true);
        ui->frm_tt->setEnabled(true);
        if (vt_allowed)
            ui->frm_vt->setEnabled(true);
    } else {
        ui->frm_irig->setEnabled(false);
        ui->frm_trigger_mgmt->setEnabled(false);
        // The time trigger stays usable while the camera is armed or triggered (2 or 4) and is
        // locked in review (8).
        ui->frm_tt->setEnabled(state == STATE_ARMED || state == STATE_TRIGGERED);
        if (vt_allowed)
            ui->frm_vt->setEnabled(true);
        // Review locks the whole page and returns, so that the step below does not enable it
        // again.
        if (state == STATE_REVIEW) {
            setEnabled(false);
            set_tab_style(false);
            return;
        }
    }
    // Only a locked page is enabled and restyled, so the state arriving with a refresh does not
    // repeat this each time.
    if (!isEnabled()) {
        setEnabled(true);
        set_tab_style(true);
    }
}

void PanelRecControls::setLtrMode(uint32_t ltr_mode)
{
    // Outside idle and live the groups follow the camera state alone.
    if (camera_state > STATE_LIVE)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    if (sub_mode_active(ltr_mode)) {
        // A long-record sub-mode records from the first frame.
        if (ui->spin_trig_pos->value() != 0) {
            ui->spin_trig_pos->setValue(0);
            // Called only if the position was not 0 yet. As the mode is applied again at
            // refreshes, an untested call would send the same position over and over.
            trigger_pos_update();
        }
        ui->frm_trigger_mgmt->setEnabled(false);
        // A camera for which is_vardo holds keeps its image trigger in a sub-mode; for the others
        // it is forbidden and switched off.
        if (camera->is_vardo()) {
            ui->chk_vt_enable->setEnabled(true);
        } else {
            enableVtControls(false);
            ui->chk_vt_enable->setChecked(false);
            // Called directly because setChecked does not emit clicked: clearing the box alone
            // would not count as the operator switching the trigger off.
            vt_enable(false);
        }
        return;
    }
    ui->frm_trigger_mgmt->setEnabled(true);
    if (camera->is_vardo())
        ui->chk_vt_enable->setEnabled(true);
    else
        enableVtControls(true);
}

// ---- texts and events --------------------------------------------------------------------------

void PanelRecControls::retranslate()
{
    // The new texts may make widgets emit change signals, so all children are silenced meanwhile.
    // The earlier blocking states are stored in the same order as the children, so a child that
    // was blocked before stays blocked afterwards.
    const QList<QWidget*> children = findChildren<QWidget*>();
    QList<bool> blocked;
    for (QWidget* child : children)
        blocked.append(child->blockSignals(true));
    ui->retranslateUi(this);
    for (int i = 0; i < children.size(); ++i)
        children.at(i)->blockSignals(blocked.at(i));
}

void PanelRecControls::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    // The base class gets every change event, the language change included, once the texts are
    // renewed.
    SVPanelWidget::changeEvent(event);
}

void PanelRecControls::focusInEvent(QFocusEvent* event)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO;
    SVPanelWidget::focusInEvent(event);
    repaint();
}

#include "moc_PanelRecControls.cpp"
