// The display page: construction, binding to a camera, the refresh, the register dispatch, the
// rows (brightness, contrast, gamma, gains), HDMI and the chain of writes.
#include "PanelDisplay.h"

#include "CameraMDI.h"
#include "ControlPanel.h"
#include "DisplayMath.h"
#include "DisplayPlaybackWindow.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "PanelDisplayRegisters.h"
#include "PanelHost.h"
#include "SourceText.h"
#include "ZcpCodec.h"
#include "kxSensor.h"
#include "ui_PanelDisplay.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHostAddress>
#include <QTimer>
#include <QTimerEvent>

using namespace DISPLAY_REGS;

// Builds the page unbound and disabled. camera_connect or a known code in update_sensor_type
// enables it once something is bound.
PanelDisplay::PanelDisplay(QWidget* parent)
    : SVPanelWidget(parent)
    , ui(std::make_unique<Ui::PanelDisplay>())
{
    // Creates the child widgets, so it has to come before every other use of ui, init_controls
    // included.
    ui->setupUi(this);
    starting_spline_dlg = false;
    ui->pb_autowb->hide();
    ui->lbl_hdmi_status->hide();
    ui->frm_hdmi->hide();
    // Without a host, or without this action in it, the page still works; it just has no menu
    // entry that toggles it.
    if (PanelHost* host = PanelHost::instance()) {
        if (QAction* action = host->action(QStringLiteral("action_display_settings")))
            connect(action, &QAction::triggered, this, &PanelDisplay::toggle_visibility_action);
    }
    custom_wb_active = false;
    display_write_pending = false;
    refresh_timer_id = 0;
    write_retry_count = 0;
    playback_ptr = nullptr;
    init_controls();
    init_panel(true);
    setEnabled(false);
}

// Defined here because the header only forward-declares Ui::PanelDisplay, and unique_ptr needs the
// complete type to delete it. An override cursor belongs to the application, not to this widget,
// so it has to be given back explicitly.
PanelDisplay::~PanelDisplay()
{
    restore_cursor();
}

// Wires each control to its slot, then loads the settings of the two assistants. It relies on
// setupUi having run.
void PanelDisplay::init_controls()
{
    ui->pb_whitebal_cal->hide();
    saved_custom_gains = { 4096, 4096, 4096 };
    // The combo index is not the HDMI value: entry 2 carries 3 and entry 3 carries 1. The loop
    // stops at the shorter of the combo and this table, so neither a missing nor an extra entry
    // reads out of range.
    const int hdmi_data[] = { -1, 0, 3, 1, 2 };
    for (int i = 0; i < ui->cb_hdmi->count() && i < 5; ++i)
        ui->cb_hdmi->setItemData(i, hdmi_data[i]);

    connect(ui->pb_autowb, &QPushButton::clicked, this, &PanelDisplay::do_autowb);
    connect(ui->cb_white_balance, &QComboBox::currentIndexChanged, this, &PanelDisplay::cb_white_bal_changed);
    connect(ui->cb_hdmi, &QComboBox::currentIndexChanged, this, &PanelDisplay::cb_hdmi_changed);
    connect(ui->pb_reset, &QPushButton::clicked, this, &PanelDisplay::reset_to_defaults);
    connect(ui->pb_whitebal_cal, &QPushButton::clicked, this, &PanelDisplay::custom_whitebal);
    connect(ui->spin_brightness, &QSpinBox::valueChanged, this, &PanelDisplay::spin_brightness_changed);
    connect(ui->spin_contrast, &QSpinBox::valueChanged, this, &PanelDisplay::spin_contrast_changed);
    connect(ui->spin_red, &QDoubleSpinBox::valueChanged, this, &PanelDisplay::spin_red_changed);
    connect(ui->spin_green, &QDoubleSpinBox::valueChanged, this, &PanelDisplay::spin_green_changed);
    connect(ui->spin_blue, &QDoubleSpinBox::valueChanged, this, &PanelDisplay::spin_blue_changed);
    connect(ui->spin_gamma, &QDoubleSpinBox::valueChanged, this, &PanelDisplay::spin_gamma_changed);
    // One table drives the four loops over the sliders, so a slider added here gets its value
    // slot, the hold on press, the release and the throttle together.
    const std::pair<kxSlider*, void (PanelDisplay::*)(int)> sliders[] = {
        { ui->sld_brightness, &PanelDisplay::sld_brightness_changed },
        { ui->sld_contrast, &PanelDisplay::sld_contrast_changed }, { ui->sld_red, &PanelDisplay::sld_red_changed },
        { ui->sld_green, &PanelDisplay::sld_green_changed }, { ui->sld_blue, &PanelDisplay::sld_blue_changed },
        { ui->sld_gamma, &PanelDisplay::sld_gamma_changed },
    };
    for (const auto& [slider, slot] : sliders)
        connect(slider, &kxSlider::valueSlowChanged, this, slot);
    // Press and release must stay paired for each slider. handle_register does not repaint the
    // rows while ignore_updates is set, so a camera answer cannot move a handle out from under the
    // user.
    for (const auto& [slider, slot] : sliders)
        connect(slider, &QAbstractSlider::sliderPressed, this, &SVPanelWidget::do_ignore_updates);
    for (const auto& [slider, slot] : sliders)
        connect(slider, &kxSlider::released, this, &SVPanelWidget::do_allow_updates);
    connect(ui->pb_use_curves, &QPushButton::clicked, this, &PanelDisplay::switch_to_spline);
    connect(ui->chk_colorize, &QCheckBox::clicked, this, &PanelDisplay::do_colorize);
    connect(ui->pb_colorize_color, &QPushButton::clicked, this, &PanelDisplay::do_colorize_color);
    connect(ui->chk_focus_assist, &QCheckBox::clicked, this, &PanelDisplay::do_focus_assist);
    connect(ui->pb_focus_assist_color, &QPushButton::clicked, this, &PanelDisplay::do_focus_assist_color);
    for (const auto& [slider, slot] : sliders)
        slider->throttle_ms = throttle_ms;
    load_colorize_settings(true);
    load_focus_assist_settings(true);
}

// A bound camera wins over a bound playback window. Playback also needs the QPointer, which turns
// null when the window is destroyed, while the raw playback_ptr would keep its old address.
PanelDisplay::Mode PanelDisplay::mode() const
{
    if (camera_ip != 0)
        return Mode::Camera;
    if (playback_ptr && playback_widget)
        return Mode::Playback;
    return Mode::Unbound;
}

// Gives callers one null test for both a missing camera and a camera without its sensor model. The
// signature only labels the log line.
CameraMDI* PanelDisplay::sensor_camera(const char* signature) const
{
    CameraMDI* camera = current_camera();
    if (!camera || !camera->get_sensor()) {
        KX_LOG_DEBUG() << signature << "No camera connected.";
        return nullptr;
    }
    return camera;
}

// ---- binding ------------------------------------------------------------------------------------

void PanelDisplay::camera_connect(uint32_t ip)
{
    // Forgotten even when the same address is bound again, hence before the early return.
    last_lut_id = 0;
    // Binding the same camera twice would connect the hub signals twice and deliver each
    // acknowledge twice.
    if (ip == camera_ip)
        return;
    // Set before the label is refreshed, because the measured colour temperature is looked up for
    // the bound camera.
    camera_ip = ip;
    show_measured_cct();
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
        return;
    }
    // Queued handlers run later from the event loop, when the binding may have changed, so they
    // compare the address they get with camera_ip. The handles are kept for camera_disconnect;
    // overwriting the list does not disconnect what it held, so a disconnect belongs between two
    // different cameras.
    hub_connections = {
        connect(hub, &KX_comm::read_reg_complete, this, &PanelDisplay::read_complete, Qt::QueuedConnection),
        connect(hub, &KX_comm::msg_timeout, this, &PanelDisplay::msg_timeout_event, Qt::QueuedConnection),
        connect(hub, &KX_comm::unsol_msg_received, this, &PanelDisplay::handle_unsol_msg, Qt::QueuedConnection),
        connect(hub, &KX_comm::write_reg_complete, this, &PanelDisplay::write_complete, Qt::QueuedConnection),
    };
    SVPanelWidget::camera_connect(ip);
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    ui->frm_hdmi->setVisible(camera->is_vardo());
    setEnabled(true);
}

void PanelDisplay::camera_disconnect()
{
    // A second disconnect does nothing, so the check on the connection list below is reached only
    // after a binding.
    if (camera_ip == 0)
        return;
    // Zero means unbound. From here on, late signals of the former camera no longer match, and the
    // label is refreshed for no camera.
    camera_ip = 0;
    show_measured_cct();
    SVPanelWidget::camera_disconnect();
    ui->frm_hdmi->hide();
    // An empty list here means camera_connect found no hub and returned before connecting.
    if (hub_connections.isEmpty())
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
    for (const QMetaObject::Connection& connection : std::as_const(hub_connections))
        disconnect(connection);
    hub_connections.clear();
    setEnabled(false);
    stop_refresh_timer();
    // Nothing of the former camera's writes can end any more: nothing of them may hold the page.
    write_list.clear();
    // Once forgotten, a late acknowledge of these writes is not claimed by write_complete, even if
    // the same camera is bound again.
    own_writes.clear();
    awaited_reg = 0;
    display_write_pending = false;
    lut_step = LutStep::None;
    rows_refresh_due = false;
    // Unlike chain_failed, this only drops the flag and the cursor: with the camera gone there is
    // nothing to write the saved values back to.
    if (starting_spline_dlg) {
        starting_spline_dlg = false;
        restore_cursor();
    }
}

void PanelDisplay::update_panel()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "no camera";
        return;
    }
    // Stopped here and started again at the end, so that the next periodic read comes a full
    // refresh_ms after this one.
    stop_refresh_timer();
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get a KX_comm object!";
        return;
    }
    const uint32_t ip = camera->get_ip_addr();
    bool fresh = false;
    // The sensor type decides which rows are shown, so a fresh cached value is applied before the
    // registers are read. Otherwise the type is requested, its answer arrives through
    // handle_register, and the rows are read at the next timer tick, about 2000 ms later.
    const uint32_t sensor_type = hub->read_reg_cache(ip, REG_SENSOR_TYPE, &fresh);
    if (fresh) {
        update_sensor_type(sensor_type);
        read_registers();
    } else {
        hub->start_read_reg(ip, REG_SENSOR_TYPE);
    }
    // The LUT selection is not part of the group in read_registers, so the periodic refresh does
    // not fetch it; it has to be asked for here.
    hub->start_read_reg(ip, REG_LUT);
    start_refresh_timer();
}

void PanelDisplay::start_refresh_timer()
{
    // An id of 0 means no timer, the value startTimer itself returns on failure. The test makes
    // repeated starts harmless, as when toggle_visibility starts it again after update_panel; a
    // second timer would lose the id of the first.
    if (refresh_timer_id == 0)
        refresh_timer_id = startTimer(refresh_ms, Qt::CoarseTimer);
}

void PanelDisplay::stop_refresh_timer()
{
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
    refresh_timer_id = 0;
}

void PanelDisplay::read_registers()
{
    CameraMDI* camera = sensor_camera(Q_FUNC_INFO);
    if (!camera)
        return;
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "[CHECK FAILED] Unable to create a camera group read object!";
        return;
    }
    // A mono sensor is not asked for gains or white balance, which keeps the group to brightness,
    // contrast, gamma, size and HDMI.
    if (camera->get_sensor()->is_color()) {
        for (const uint32_t reg : { REG_RED, REG_GREEN, REG_BLUE, REG_WB_RED, REG_WB_GREEN, REG_WB_BLUE, REG_WB_MODE })
            group->add_reg(reg);
    }
    for (const uint32_t reg : { REG_BRIGHTNESS, REG_CONTRAST, REG_GAMMA, REG_HEIGHT, REG_WIDTH })
        group->add_reg(reg);
    // Must stay the last register. handle_register takes the HDMI value as the sign that the whole
    // group is back and only then shows rows held by rows_refresh_due. A register added after it
    // could be shown from a cache that is still empty.
    group->add_last_reg(REG_HDMI);
    read_camera_registers(group);
}

void PanelDisplay::timerEvent(QTimerEvent* event)
{
    // Other timers of this object belong to the base class. The test against 0 keeps a stopped
    // timer's id from ever matching.
    if (event->timerId() != refresh_timer_id || refresh_timer_id == 0) {
        SVPanelWidget::timerEvent(event);
        return;
    }
    // During a chain of writes, or while the page is not visible, the tick is skipped but the
    // timer keeps running, so refreshing resumes by itself.
    if (current_camera() && !display_write_pending && isVisible())
        read_registers();
}

void PanelDisplay::toggle_visibility(bool notify_parent)
{
    SVPanelWidget::toggle_visibility(notify_parent);
    // The expanded flag is read only after the base class has handled the toggle. update_panel can
    // return before it starts the timer, for instance without a hub, which is why the timer is
    // started here as well.
    if (expanded && current_camera() && camera_ip != 0) {
        update_panel();
        start_refresh_timer();
    } else if (!expanded) {
        stop_refresh_timer();
    }
}

void PanelDisplay::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QList<QWidget*> children = findChildren<QWidget*>();
        QList<bool> blocked;
        // Restoring the combo indexes would otherwise run cb_hdmi_changed and cb_white_bal_changed
        // as if the user had chosen something. blockSignals returns the previous state, so a child
        // that was already blocked stays blocked afterwards.
        for (QWidget* child : children)
            blocked.append(child->blockSignals(true));
        const int hdmi = ui->cb_hdmi->currentIndex();
        const int white_balance = ui->cb_white_balance->currentIndex();
        ui->retranslateUi(this);
        ui->cb_hdmi->setCurrentIndex(hdmi);
        ui->cb_white_balance->setCurrentIndex(white_balance);
        for (int i = 0; i < children.size(); ++i)
            children.at(i)->blockSignals(blocked.at(i));
    }
    SVPanelWidget::changeEvent(event);
}

// ---- register dispatch ---------------------------------------------------------------------------

void PanelDisplay::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    SVPanelWidget::read_complete(ip_addr, reg_addr);
    // The base class sees every read; the page itself handles only those of its own camera, and
    // only while it is visible.
    if (ip_addr != camera_ip || !isVisible())
        return;
    // The curve arrives as a block of bytes, not as a single cached value, so it is fetched from
    // the camera buffer and bypasses handle_register. No camera or no data leaves the display as
    // it is.
    if (reg_addr == REG_LUT_TRANSFER) {
        CameraMDI* camera = current_camera();
        const std::unique_ptr<QByteArray> data = camera ? camera->read_camera_buffer(REG_LUT_TRANSFER, nullptr) : nullptr;
        if (data)
            update_lut_display(data.get());
        return;
    }
    handle_register(reg_addr, read_camera_cache(reg_addr));
}

void PanelDisplay::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (ip_addr != camera_ip || !isVisible())
        return;
    // The value comes with the message itself, so the cache is not consulted as it is in
    // read_complete.
    handle_register(reg_addr, reg_value);
}

void PanelDisplay::handle_register(uint32_t reg, uint32_t value)
{
    switch (reg) {
    case REG_LUT:
        update_lut(value);
        break;
    case REG_GAMMA:
        // The upper 16 bits hold the default: 0x00640000 gives 100. A zero is not stored, so a
        // default learned earlier survives. This runs before the shared row test below, so the
        // default is recorded even while the rows are held.
        if (DISPLAY_MATH::gamma_default(value) != 0)
            gamma_defaults.insert(camera_ip, DISPLAY_MATH::gamma_default(value));
        [[fallthrough]];
    case REG_BRIGHTNESS:
    case REG_CONTRAST:
        // Three holds on the rows: the user is at a slider, a chain of writes is running, or the
        // group read after a chain is not complete. Without them the row would jump back to an old
        // or half-refreshed value.
        if (!ignore_updates && !display_write_pending && !rows_refresh_due)
            update_bcg();
        break;
    case REG_RED:
    case REG_GREEN:
    case REG_BLUE:
        if (!ignore_updates && !display_write_pending && !rows_refresh_due)
            update_gains();
        break;
    case REG_WB_MODE:
        // A read answered before the page's own write of the mode shows the mode being replaced.
        if (!own_writes.contains(REG_WB_MODE))
            update_white_balance(value);
        break;
    case REG_SENSOR_TYPE:
        update_sensor_type(value);
        break;
    case REG_HDMI:
        update_hdmi(value);
        // The group's last register: every row has its camera value now.
        if (rows_refresh_due && !display_write_pending) {
            // Cleared even when the user holds a slider and the rows are not shown now; a later
            // periodic read then updates them through the ordinary cases above.
            rows_refresh_due = false;
            if (!ignore_updates) {
                update_bcg();
                update_gains();
            }
        }
        break;
    case REG_WIDTH:
        // A width of 1920 changes nothing, 1921 evaluates the HDMI row again. The register that
        // arrived is the width, so the HDMI value has to come from the cache.
        if (value > 1920)
            update_hdmi(read_camera_cache(REG_HDMI));
        break;
    case REG_HEIGHT:
        if (value > 1080)
            update_hdmi(read_camera_cache(REG_HDMI));
        break;
    case REG_CAMERA_STATE: {
        const bool allowed = value == 1 || value == 8;
        ui->cb_white_balance->setEnabled(allowed);
        ui->pb_whitebal_cal->setEnabled(allowed);
        break;
    }
    default:
        break;
    }
}

void PanelDisplay::update_sensor_type(uint32_t value)
{
    if (is_colour_code(value)) {
        ui->frm_rgb->show();
        // When nothing is bound, neither branch runs: the gains are shown, but the white-balance
        // frame and button stay as they were.
        if (mode() == Mode::Camera) {
            ui->frm_whitebal->show();
            ui->pb_autowb->hide();
        } else if (mode() == Mode::Playback) {
            ui->frm_whitebal->hide();
            ui->pb_autowb->show();
        }
    } else if (is_mono_code(value)) {
        ui->frm_rgb->hide();
        ui->frm_whitebal->hide();
        ui->pb_autowb->hide();
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unknown sensor type:" << Qt::hex << value;
        // Disables the whole page, not just the colour rows. The next known code enables it again,
        // provided a camera or a playback window is bound.
        setEnabled(false);
        return;
    }
    ui->frm_gamma->setEnabled(true);
    // A known type ends what an unknown one disabled.
    setEnabled(mode() != Mode::Unbound);
}

// ---- writes ---------------------------------------------------------------------------------------

void PanelDisplay::write_display(uint32_t reg, uint32_t value)
{
    // Set before the busy test, so that the periodic refresh and row updates are held from the
    // first write of a chain. If the camera is busy, chain_failed clears it again.
    display_write_pending = true;
    awaited_reg = reg;
    // A busy camera is not written to (page base): no acknowledge would ever end the chain.
    CameraMDI* camera = current_camera();
    if (!camera || camera->is_busy()) {
        chain_failed(reg, tr("the camera is busy"));
        return;
    }
    // Recorded before the write goes out, since write_complete ignores an acknowledge it does not
    // find in this list.
    own_writes.append(reg);
    write_camera_register(reg, value, true);
}

void PanelDisplay::write_single(uint32_t reg, uint32_t value)
{
    // awaited_reg is left alone, so the acknowledge neither advances nor ends a chain that is
    // running.
    own_writes.append(reg);
    write_camera_register(reg, value, true);
}

void PanelDisplay::write_window_register(CameraMDI* camera, uint32_t reg, uint32_t value)
{
    own_writes.append(reg);
    camera->write_camera_register(reg, value);
}

void PanelDisplay::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // An acknowledge from another camera cannot belong to the chain of the bound one; it is handed
    // on as a fan-out write, with false for not timed out.
    if (ip_addr != camera_ip) {
        take_fan_out_ack(ip_addr, reg_addr, false);
        return;
    }
    // Only the page's own writes: another page's acknowledge (and its status) is not ours.
    const qsizetype own = own_writes.indexOf(reg_addr);
    if (own < 0)
        return;
    // Removes one entry only. If the same register was written twice, the second acknowledge still
    // finds its own entry.
    own_writes.removeAt(own);
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
    const auto make_status_text = [&]() -> QString {
        // 0xFFFFFFFF stands for a missing status. Being nonzero, it is treated as a failure in
        // every test below.
        return status == 0xFFFFFFFF ? tr("no status recorded") : KX_comm::gev_status_to_string(status);
    };
    const QString status_text = make_status_text();
    if (status != 0)
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to write register 0x%1 to IP adddress %2")
                              .arg(reg_addr, 0, 16)
                              .arg(QHostAddress(KX_COMM::ZCP::host_order_from_key(ip_addr)).toString())
                       << KX_LOG::sourceText(make_status_text);
    // LUT transfers have their own sequence of steps, so they get the acknowledge before the chain
    // does.
    if (lut_step_ack(reg_addr, status, status_text))
        return;
    if (reg_addr != awaited_reg) {
        if (status != 0)
            report_refusal(reg_addr, status_text);
        return;
    }
    if (status != 0) {
        chain_failed(reg_addr, status_text);
        return;
    }
    awaited_reg = 0;
    if (!write_list.isEmpty()) {
        // Pairs go out in the order they were queued. With contrast and gamma waiting, the
        // acknowledge of brightness sends contrast, and only the acknowledge of contrast sends
        // gamma; write_display sets awaited_reg anew each time.
        const QPair<uint32_t, uint32_t> next = write_list.takeFirst();
        write_display(next.first, next.second);
        return;
    }
    if (!display_write_pending)
        return;
    display_write_pending = false;
    PanelHost* host = PanelHost::instance();
    if (CameraMDI* camera = host ? host->active_camera() : nullptr)
        camera->update_frame();
    // The ordinary end of a chain reads the rows back from the camera. When the chain prepared a
    // curve, the dialog follows instead.
    if (!starting_spline_dlg) {
        refresh_rows_from_camera();
        return;
    }
    stop_refresh_timer();
    KX_LOG_DEBUG() << Q_FUNC_INFO
                   << "Using singleShot timer SPLINE_DIALOG_DELAY to invoke PanelDisplay::show_spline_dialog.";
    // With this as context object, the call is dropped if the page is destroyed within the 500 ms.
    QTimer::singleShot(SPLINE_DIALOG_DELAY, this, &PanelDisplay::show_spline_dialog);
}

void PanelDisplay::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (ip_addr != camera_ip) {
        // Only writes are passed on, here with true for timed out; a read time-out of another
        // camera does not concern the page.
        if (!read_op)
            take_fan_out_ack(ip_addr, reg_addr, true);
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << Qt::hex << ip_addr << reg_addr << (read_op ? "true" : "false");
    if (read_op) {
        // The curve preparation waits for the LUT selection: without it nothing was written yet.
        if (reg_addr == REG_LUT && starting_spline_dlg && !curve_prepared) {
            restore_cursor();
            starting_spline_dlg = false;
            report_refusal(reg_addr, tr("no answer"));
        }
        return;
    }
    const qsizetype own = own_writes.indexOf(reg_addr);
    if (own < 0)
        return;
    own_writes.removeAt(own);
    // No answer is passed on as 0xFFFFFFFF, the same value as a missing status, so a running LUT
    // step sees a failure.
    if (lut_step_ack(reg_addr, 0xFFFFFFFF, tr("no answer")))
        return;
    // Only the register the chain waits for ends it. A lost single write is reported and the chain
    // goes on.
    if (reg_addr == awaited_reg)
        chain_failed(reg_addr, tr("no answer"));
    else
        report_refusal(reg_addr, tr("no answer"));
}

void PanelDisplay::report_refusal(uint32_t reg, const QString& status_text)
{
    PanelHost* host = PanelHost::instance();
    if (!host)
        return;
    CameraMDI* camera = current_camera();
    // Falls back to the address in hex when the camera window is already gone.
    const QString name = camera ? camera->get_window_title() : QString::number(camera_ip, 16);
    // The register is padded to four hex digits, so 0x30 reads as 0x0030.
    host->set_status_text(
        tr("%1 did not take display register 0x%2: %3").arg(name).arg(reg, 4, 16, QLatin1Char('0')).arg(status_text));
}

void PanelDisplay::chain_failed(uint32_t reg, const QString& status_text)
{
    // The chain state is cleared before anything else starts: putting a curve's saved values back
    // may begin new writes, and refreshed rows are not shown while display_write_pending is set.
    write_list.clear();
    awaited_reg = 0;
    display_write_pending = false;
    report_refusal(reg, status_text);
    if (starting_spline_dlg) {
        abandon_curve_preparation();
        return;
    }
    refresh_rows_from_camera();
}

void PanelDisplay::refresh_rows_from_camera()
{
    KX_comm* hub = get_comm_ptr();
    CameraMDI* camera = current_camera();
    if (hub && camera) {
        // Drops the cached values so that the rows show what the camera really holds, which after
        // a refused write can differ from what was sent.
        for (const uint32_t reg : { REG_BRIGHTNESS, REG_CONTRAST, REG_GAMMA, REG_RED, REG_GREEN, REG_BLUE })
            hub->invalidate_cache(camera->get_ip_addr(), reg);
        // Shown once the whole group is back, not from a cache emptied meanwhile.
        rows_refresh_due = true;
    }
    // Called even without a hub or camera, as read_registers tests for the camera itself.
    read_registers();
}

#include "moc_PanelDisplay.cpp"
