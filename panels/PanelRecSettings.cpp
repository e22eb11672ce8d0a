// The recording-settings page: construction, binding to a camera, refresh, register values to
// controls, enabling by camera state and the session information.
#include "PanelRecSettings.h"

#include "CameraInfo.h"
#include "CameraMDI.h"
#include "ClientMath.h"
#include "ControlPanel.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "PanelHost.h"
#include "PanelRecSettingsAsk.h"
#include "kxSensor.h"
#include "ui_PanelRecSettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTimer>
#include <QTimerEvent>

namespace {

// The hook lives in a function-local static, so it is built on first use and exists before any
// caller can reach it. Returning a reference lets the setter below replace it in place.
PanelRecSettings::QuestionHook& question_hook()
{
    static PanelRecSettings::QuestionHook hook;
    return hook;
}

PanelRecSettings::MessageHook& message_hook()
{
    static PanelRecSettings::MessageHook hook;
    return hook;
}

}  // namespace

// The hook takes over every later ask_question call in the process, not just those of one page.
// While it tests false, the message box is used.
void PanelRecSettings::set_question_hook(QuestionHook hook)
{
    question_hook() = std::move(hook);
}

void PanelRecSettings::set_message_hook(MessageHook hook)
{
    message_hook() = std::move(hook);
}

// With a hook set, its answer is returned and no box appears. Otherwise the call blocks in a modal
// box, and any result but Yes counts as a refusal.
bool ask_question(QWidget* parent, const QString& text)
{
    if (question_hook())
        return question_hook()(parent, text);
    return QMessageBox::question(parent, QStringLiteral("Selvane"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// Follows the same rule as ask_question: a hook replaces the modal warning completely, so nothing
// blocks while one is set.
void show_message(QWidget* parent, const QString& text)
{
    if (message_hook()) {
        message_hook()(parent, text);
        return;
    }
    QMessageBox::warning(parent, QStringLiteral("Selvane"), text);
}

PanelRecSettings::PanelRecSettings(QWidget* parent)
    : SVPanelWidget(parent)
    , ui(std::make_unique<Ui::PanelRecSettings>())
{
    // The widgets exist only after this call, so it has to come before every connect and every use
    // of ui below.
    ui->setupUi(this);
    if (PanelHost* host = PanelHost::instance()) {
        if (QAction* action = host->action(QStringLiteral("action_record_settings")))
            connect(action, &QAction::triggered, this, &PanelRecSettings::toggle_visibility_action);
    }

    // For each pair the first method commits a finished edit and the second follows the slider
    // while it moves.
    connect_pair(ui->spin_width, ui->sld_width, &PanelRecSettings::width_update, &PanelRecSettings::width_changed);
    connect_pair(ui->spin_height, ui->sld_height, &PanelRecSettings::height_update, &PanelRecSettings::height_changed);
    connect_pair(ui->spin_offsetx, ui->sld_offsetx, &PanelRecSettings::offsetx_update,
        &PanelRecSettings::slide_offsetx_changed);
    connect_pair(ui->spin_offsety, ui->sld_offsety, &PanelRecSettings::offsety_update,
        &PanelRecSettings::slide_offsety_changed);
    connect_pair(ui->spin_framerate, ui->sld_framerate, &PanelRecSettings::framerate_update,
        &PanelRecSettings::slide_framerate_changed);
    connect_pair(ui->spin_ss, ui->sld_ss, &PanelRecSettings::exposure_update, &PanelRecSettings::slide_exposure_changed);
    connect_pair(ui->spin_ss_ll, ui->sld_ss_ll, &PanelRecSettings::lowlight_update,
        &PanelRecSettings::slide_lowlight_changed);
    // currentIndexChanged also fires when code changes the index. Whoever shows a camera value in
    // one of these boxes must block its signals, or the slot runs as if the user had chosen.
    connect(ui->cb_aspect, &QComboBox::currentIndexChanged, this, &PanelRecSettings::aspect_changed);
    connect(ui->cb_bin_sample, &QComboBox::currentIndexChanged, this, &PanelRecSettings::bin_sample_changed);
    connect(ui->cb_bit_depth, &QComboBox::currentIndexChanged, this, &PanelRecSettings::bitdepth_changed);
    connect(ui->cb_fpn, &QComboBox::currentIndexChanged, this, &PanelRecSettings::fpn_changed);
    // clicked is emitted for user action but not by setChecked. Code may therefore set these boxes
    // without running the slots, and must call the slot itself where its effect is wanted.
    connect(ui->chk_center_roi, &QCheckBox::clicked, this, &PanelRecSettings::center_clicked);
    connect(ui->chk_autoset_roi, &QCheckBox::clicked, this, &PanelRecSettings::roi_autoset_clicked);
    connect(ui->chk_autoset_rate, &QCheckBox::clicked, this, &PanelRecSettings::rate_autoset_clicked);
    connect(ui->chk_ae_enable, &QCheckBox::clicked, this, &PanelRecSettings::ae_enable);
    connect(ui->chk_track_ss, &QCheckBox::clicked, this, &PanelRecSettings::track_exposure);
    connect(ui->pb_ae_reset, &QPushButton::clicked, this, &PanelRecSettings::ae_reset_region);
    connect(ui->chk_ll, &QCheckBox::clicked, this, &PanelRecSettings::lowlight_clicked);

    set_lowlight_range(0);
    // setChecked does not emit clicked, so lowlight_clicked does not run here and the slider and
    // spin box are disabled by hand to match.
    ui->chk_ll->setChecked(false);
    ui->sld_ss_ll->setEnabled(false);
    ui->spin_ss_ll->setEnabled(false);

    init_panel(true);
    // The page stays disabled until camera_connect has a hub and a camera to work with.
    setEnabled(false);
}

// Override cursors form an application-wide stack, so a page destroyed while its cursor is set
// must take it off, or the whole program would keep it.
PanelRecSettings::~PanelRecSettings()
{
    if (cursor_set)
        QApplication::restoreOverrideCursor();
}

// Ties a spin box and a slider to one setting. Leaving the spin box or releasing the slider runs
// commit, while each slider value change runs only follow, so a drag causes many follows but one
// commit.
void PanelRecSettings::connect_pair(QSpinBox* spin, QAbstractSlider* slider, void (PanelRecSettings::*commit)(),
    void (PanelRecSettings::*follow)(int))
{
    connect(spin, &QSpinBox::editingFinished, this, commit);
    // The held flag is cleared before the commit runs.
    connect(slider, &QAbstractSlider::sliderPressed, this, &SVPanelWidget::slider_pressed);
    // Slots of one signal run in the order they were connected, so this line must stay ahead of
    // the commit connection.
    connect(slider, &QAbstractSlider::sliderReleased, this, &SVPanelWidget::slider_released);
    connect(slider, &QAbstractSlider::sliderReleased, this, commit);
    // valueChanged comes from setValue and from range changes that clamp the value as well as from
    // the user, so follow also runs for values set by code.
    connect(slider, &QAbstractSlider::valueChanged, this, follow);
}

// ---- binding -----------------------------------------------------------------------------------

void PanelRecSettings::camera_connect(uint32_t ip)
{
    // Connecting again to the same address does nothing, which keeps the signals below from being
    // connected twice.
    if (ip == camera_ip)
        return;
    camera_ip = ip;
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get a KX_comm object!";
        return;
    }
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    // Stays set until the first update_controls, which then decides once whether the region counts
    // as centred.
    connecting_camera = true;
    ui->chk_center_roi->setChecked(false);
    // The handles are kept so that camera_disconnect can cut exactly these connections. Being
    // queued, the slots run later from the event loop, so the read handlers compare the address
    // again before using a value.
    hub_connections = {
        connect(hub, &KX_comm::read_reg_complete, this, &PanelRecSettings::read_complete, Qt::QueuedConnection),
        connect(hub, &KX_comm::msg_timeout, this, &PanelRecSettings::msg_timeout_event, Qt::QueuedConnection),
        connect(hub, &KX_comm::unsol_msg_received, this, &PanelRecSettings::handle_unsol_msg, Qt::QueuedConnection),
        connect(hub, &KX_comm::write_reg_complete, this, &PanelRecSettings::write_complete, Qt::QueuedConnection),
    };
    // group_read_complete feeds two slots; each picks out its own group by the register that ends
    // it, 0xC7B0 or 0xC09C.
    window_connections = {
        connect(camera, &CameraMDI::sync_in_resumed, this, &PanelRecSettings::handle_sync_in_resume,
            Qt::QueuedConnection),
        connect(camera, &CameraMDI::sync_in_timeout, this, &PanelRecSettings::handle_sync_in_timeout,
            Qt::QueuedConnection),
        connect(camera, &CameraMDI::group_read_complete, this, &PanelRecSettings::chk_refresh_regs,
            Qt::QueuedConnection),
        connect(camera, &CameraMDI::group_read_complete, this, &PanelRecSettings::chk_broc_regs, Qt::QueuedConnection),
    };
    SVPanelWidget::camera_connect(ip);
    setEnabled(true);
    update_in_progress = false;
    // Runs 300 ms later from the event loop. The camera may be gone by then, so update_controls
    // checks for camera and sensor itself.
    QTimer::singleShot(300, this, &PanelRecSettings::update_controls);
}

// Undoes camera_connect and clears the state that could block the page for the next camera. A
// second call returns at once because the address is already zero.
void PanelRecSettings::camera_disconnect()
{
    if (camera_ip == 0)
        return;
    // Cleared first: notifications of the former camera that are still queued then fail the
    // address comparison in read_complete and handle_unsol_msg.
    camera_ip = 0;
    if (!current_camera())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    for (const QMetaObject::Connection& connection : std::as_const(window_connections))
        disconnect(connection);
    window_connections.clear();
    SVPanelWidget::camera_disconnect();
    if (hub_connections.isEmpty())
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
    for (const QMetaObject::Connection& connection : std::as_const(hub_connections))
        disconnect(connection);
    hub_connections.clear();
    setEnabled(false);
    stop_refresh_timer();
    // A list of the former camera cannot finish any more: nothing of it may hold the page.
    write_list.clear();
    // handle_read drops every value while update_in_progress or update_pending is set, so a flag
    // left over here would keep the next camera's values off the page.
    update_in_progress = update_pending = pause_pending = camera_hold = false;
    pending_reg = no_register;
    if (cursor_set) {
        QApplication::restoreOverrideCursor();
        cursor_set = false;
    }
}

// Takes the exposure region's state from the camera window, then reads all registers and restarts
// the periodic refresh.
void PanelRecSettings::update_panel()
{
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    {
        CameraMDI* camera = current_camera();
        // The blockers end with this scope, so both boxes take the camera's state silently and
        // signal normally again afterwards.
        const QSignalBlocker block_region(ui->chk_ae_enable);
        const QSignalBlocker block_tracking(ui->chk_track_ss);
        ui->chk_ae_enable->setChecked(camera->is_ae_reticle_visible());
        ui->chk_track_ss->setChecked(camera->is_ae_reticle_locked());
    }
    // Setting the box does not run its clicked slot, so the slot is called here to bring the rest
    // of the page in line.
    ae_enable();
    // Stopping before the full read and starting after it begins a new interval, so the next
    // periodic read comes a whole refresh_ms later.
    stop_refresh_timer();
    read_registers();
    start_refresh_timer();
}

void PanelRecSettings::start_refresh_timer()
{
    // Zero means no timer is running; Qt also returns zero when a timer cannot be started. The
    // test makes repeated calls harmless, so there is at most one refresh timer.
    if (refresh_timer_id == 0)
        refresh_timer_id = startTimer(refresh_ms, Qt::CoarseTimer);
}

void PanelRecSettings::stop_refresh_timer()
{
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
    refresh_timer_id = 0;
}

void PanelRecSettings::toggle_visibility(bool notify_parent)
{
    SVPanelWidget::toggle_visibility(notify_parent);
    // Asked after the base class has handled the toggle, so this is the new state, not the one
    // before the call.
    if (is_expanded()) {
        if (current_camera()) {
            read_registers();
            start_refresh_timer();
        }
        return;
    }
    stop_refresh_timer();
    // Collapsing the page switches both automatic settings off. setChecked emits no clicked, so
    // each slot is called by hand to carry out the change.
    ui->chk_autoset_rate->setChecked(false);
    rate_autoset_clicked();
    ui->chk_autoset_roi->setChecked(false);
    roi_autoset_clicked();
}

// Polls a shorter register list than read_registers. Ticks of other timers go to the base class
// only, and a tick that finds an update running, no sensor or a hidden page is skipped while the
// timer keeps running.
void PanelRecSettings::timerEvent(QTimerEvent* event)
{
    SVPanelWidget::timerEvent(event);
    if (event->timerId() != refresh_timer_id)
        return;
    CameraMDI* camera = current_camera();
    if (!camera || update_in_progress || !camera->get_sensor() || !isVisible())
        return;
    const QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    group->add_reg(0xC020);
    if (camera->get_sensor()->has_bin_sample())
        group->add_reg(0xE84C);
    for (const uint32_t reg : { 0xC04Cu, 0xC050u, 0xC094u, 0xC140u })
        group->add_reg(reg);
    // Must stay the last register of this group: chk_broc_regs waits for 0xC09C to recompute the
    // session information.
    group->add_last_reg(0xC09C);
    if (!read_camera_registers(group))
        KX_LOG_DEBUG() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
}

// Requests everything the page shows. 0xE83C and 0xE838, which bound the exposure, are listed
// before the exposure itself in 0xE82C. The answers arrive later through read_complete.
void PanelRecSettings::read_registers()
{
    CameraMDI* camera = current_camera();
    if (!camera || !camera->get_sensor()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer or sensor object!";
        return;
    }
    const QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    for (const uint32_t reg : { 0xE83Cu, 0xE838u, 0xD300u, 0xD304u, 0xE81Cu, 0xE820u, 0xE824u, 0xE82Cu, 0xC04Cu,
             0xC050u, 0xE854u, 0xC020u })
        group->add_reg(reg);
    if (camera->get_sensor()->has_bin_sample())
        group->add_reg(0xE84C);
    for (const uint32_t reg : { 0xC0F0u, 0xC094u, 0xC7B4u, 0xC100u, 0xC140u, 0xC7C4u, 0xC010u, 0xC01Cu, 0xC09Cu })
        group->add_reg(reg);
    // Must stay last: chk_refresh_regs takes 0xC7B0 as the end of the full read and then updates
    // the session information.
    group->add_last_reg(0xC7B0);
    read_camera_registers(group);
}

// Reads the size limits and fills the parts of the page that depend on the sensor. It runs shortly
// after connecting and again whenever 0xC064 reports a value.
void PanelRecSettings::update_controls()
{
    CameraMDI* camera = current_camera();
    kxSensor* sensor = camera ? camera->get_sensor() : nullptr;
    if (sensor) {
        const QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
        for (const uint32_t reg : { 0xC058u, 0xC054u, 0xA020u, 0xA024u, 0xE830u })
            group->add_reg(reg);
        group->add_last_reg(0xC028);
        read_camera_registers(group);
        const int x_step = static_cast<int>(sensor->get_roi_x_step());
        const int y_step = static_cast<int>(sensor->get_roi_y_step());
        // The arrows of the size and offset boxes move by whole sensor steps, so an aligned value
        // stays aligned.
        ui->spin_height->setSingleStep(y_step);
        ui->spin_offsety->setSingleStep(y_step);
        ui->spin_width->setSingleStep(x_step);
        ui->spin_offsetx->setSingleStep(x_step);
        update_bin_sample();
        update_bitdepth();
        update_fpn();
        update_aspect();
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer or sensor object!";
    }
    // Runs once per connection, even if no sensor was found. Ticking the box from code does not
    // run center_clicked, so a region that is already centred is only shown as such.
    if (connecting_camera) {
        connecting_camera = false;
        int x = 0;
        int y = 0;
        if (get_center_roi_offsets(x, y)) {
            const bool centred = ui->spin_offsetx->value() == x && ui->spin_offsety->value() == y;
            if (centred != ui->chk_center_roi->isChecked())
                ui->chk_center_roi->setChecked(centred);
        }
    }
}

// The notification carries only the register address; the value is fetched from the cache before
// it joins the same path as an unsolicited message.
void PanelRecSettings::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    SVPanelWidget::read_complete(ip_addr, reg_addr);
    if (ip_addr == camera_ip)
        handle_read(reg_addr, read_camera_cache(reg_addr));
}

void PanelRecSettings::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (ip_addr == camera_ip)
        handle_read(reg_addr, reg_value);
}

// Every camera value reaches the controls through here. Most cases leave a control alone while the
// user has it focused, and many block signals so that showing a value is not taken for a user's
// change.
void PanelRecSettings::handle_read(uint32_t reg, uint32_t value)
{
    // Values arriving during an update or a slider drag are dropped, not queued; the control shows
    // the camera's value again after a later read.
    if (update_in_progress || update_pending || slider_held)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    kxSensor* sensor = camera->get_sensor();
    if (!sensor) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    // A step of zero from the sensor is raised to one, as both steps are used as divisors below.
    const int x_step = static_cast<int>(std::max(1u, sensor->get_roi_x_step()));
    const int y_step = static_cast<int>(std::max(1u, sensor->get_roi_y_step()));
    const int v = static_cast<int>(value);
    // Sets a spin box silently; the cases that need the dependent controls updated call those
    // methods themselves.
    const auto set_spin = [](QSpinBox* spin, int to) {
        const QSignalBlocker block(spin);
        spin->setValue(to);
    };
    switch (reg) {
    case 0xA020:
        // Sliders count sensor steps while spin boxes count pixels. With a step of 64, a limit of
        // 1280 gives a slider maximum of 20 and a spin box maximum of 1280.
        if (ui->sld_width->maximum() != v / x_step)
            ui->sld_width->setMaximum(v / x_step);
        if (ui->spin_width->maximum() != v)
            ui->spin_width->setMaximum(v);
        break;
    case 0xA024:
        if (ui->sld_height->maximum() != v / y_step)
            ui->sld_height->setMaximum(v / y_step);
        if (ui->spin_height->maximum() != v)
            ui->spin_height->setMaximum(v);
        break;
    case 0xC054:
        if (ui->sld_width->minimum() != v / x_step)
            ui->sld_width->setMinimum(v / x_step);
        if (ui->spin_width->minimum() != v)
            ui->spin_width->setMinimum(v);
        break;
    case 0xC058:
        if (ui->sld_height->minimum() != v / y_step)
            ui->sld_height->setMinimum(v / y_step);
        if (ui->spin_height->minimum() != v)
            ui->spin_height->setMinimum(v);
        break;
    case 0xC020:
        // While the list is open the user is choosing, and a periodic read must not move the
        // selection under the pointer.
        if (!ui->cb_bit_depth->view()->isVisible())
            select_bit_mode(value);
        break;
    case 0xC028:
        if (!ui->cb_fpn->view()->isVisible()) {
            {
                // Without the blocker, the index change would run fpn_changed as though the user
                // had picked the entry. The scope ends before update_fpn, which therefore runs
                // with signals on.
                const QSignalBlocker block(ui->cb_fpn);
                const REC_SETTINGS::Fpn choice = REC_SETTINGS::fpn_choice(value);
                const int index = choice == REC_SETTINGS::Fpn::Sensor ? fpn_index_sensor
                    : choice == REC_SETTINGS::Fpn::Pixel              ? fpn_index_pixel
                                                                      : fpn_index_disabled;
                ui->cb_fpn->setCurrentIndex(index);
            }
            update_fpn();
        }
        break;
    case 0xC04C:
        // From state 2 up, process_camera_state has unticked and disabled these controls, so the
        // value is shown only while the cached state is 0 or 1.
        if (!ui->sld_ss_ll->hasFocus() && !ui->spin_ss_ll->hasFocus() && !ui->chk_ll->hasFocus()
            && read_camera_cache(0xE854) <= 1) {
            ui->chk_ll->setChecked(value != 0);
            ui->sld_ss_ll->setEnabled(value != 0);
            ui->spin_ss_ll->setEnabled(value != 0);
        }
        break;
    case 0xC050:
        if (!ui->sld_ss_ll->hasFocus() && !ui->spin_ss_ll->hasFocus() && !ui->chk_ll->hasFocus()
            && ui->sld_ss_ll->value() != v) {
            // Not blocked: the slider's valueChanged runs slide_lowlight_changed. The spin box is
            // connected here only through editingFinished, which setValue does not emit.
            ui->sld_ss_ll->setValue(v);
            ui->spin_ss_ll->setValue(v);
        }
        break;
    case 0xC064:
        QTimer::singleShot(100, this, &PanelRecSettings::update_controls);
        break;
    case 0xC7B0:
        // Only the top bit counts: 0x80000001 switches the mode on, 0x00000001 off. The mode
        // enters max_framerate_for, so the limits are worked out again straight away.
        ltr_mode = (value & 0x80000000u) != 0;
        update_framerate_limits();
        break;
    case 0xD300:
        if (!roi_has_focus()) {
            if (v != ui->spin_width->value()) {
                set_spin(ui->spin_width, v);
                update_aspect();
                update_offsets();
            }
            // Called even when the spin box already shows this width, so whatever else depends on
            // the width is still brought up to date.
            handle_width_change(v, false);
        }
        break;
    case 0xD304:
        if (!roi_has_focus()) {
            if (v != ui->spin_height->value()) {
                set_spin(ui->spin_height, v);
                update_aspect();
                update_offsets();
            }
            handle_height_change(v, false);
        }
        break;
    case 0xE81C:
        if (!roi_has_focus() && v != ui->spin_offsetx->value()) {
            // The spin box changes silently, so its follower is called by hand before the offsets
            // are updated.
            set_spin(ui->spin_offsetx, v);
            spin_offsetx_changed(v);
            update_offsets();
        }
        break;
    case 0xE820:
        if (!roi_has_focus() && v != ui->spin_offsety->value()) {
            set_spin(ui->spin_offsety, v);
            spin_offsety_changed(v);
            update_offsets();
        }
        break;
    case 0xE824:
        if (!ui->sld_framerate->hasFocus() && !ui->spin_framerate->hasFocus()) {
            // The register does not hold frames per second directly; the converted rate is what
            // gets compared with the slider and shown.
            const int fps = static_cast<int>(ClientMath::reg_to_framerate(static_cast<int32_t>(value)));
            if (fps != ui->sld_framerate->value()) {
                set_slider(ui->sld_framerate, static_cast<uint32_t>(fps), true);
                set_spin(ui->spin_framerate, fps);
                update_frame_time();
                // Comes after the new rate is in place, because the longest exposure depends on
                // the frame time.
                update_exposure_limit();
            }
        }
        break;
    case 0xE82C:
        if (!ui->sld_ss->hasFocus() && !ui->spin_ss->hasFocus() && v != ui->sld_ss->value()) {
            set_slider(ui->sld_ss, value, true);
            slide_exposure_changed(v);
        }
        break;
    case 0xE830:
        // This case only ever lowers the maximum. With a maximum of 1000, a value of 800 narrows
        // both ranges to 800, while 1200 changes nothing.
        if (v < ui->sld_framerate->maximum()) {
            {
                // Narrowing the range can clamp the slider's value and emit valueChanged, which
                // would run slide_framerate_changed; the blocker prevents that.
                const QSignalBlocker block(ui->sld_framerate);
                ui->sld_framerate->setRange(lowest_frame_rate, v);
            }
            ui->spin_framerate->setRange(lowest_frame_rate, v);
        }
        break;
    case 0xE838:
        // The maximum is never above what the frame time allows.
        update_exposure_limit();
        break;
    case 0xE83C:
        if (ui->sld_ss->minimum() != v) {
            ui->sld_ss->setMinimum(v);
            ui->spin_ss->setMinimum(v);
        }
        break;
    case 0xE84C:
        if (!ui->cb_bin_sample->hasFocus()) {
            const int index = REC_SETTINGS::bin_sample_index(value);
            // An index outside the list is ignored, so an unknown register value leaves the
            // present choice standing.
            if (index >= 0 && index < ui->cb_bin_sample->count() && index != ui->cb_bin_sample->currentIndex()) {
                const QSignalBlocker block(ui->cb_bin_sample);
                ui->cb_bin_sample->setCurrentIndex(index);
            }
        }
        // The sensor receives the value even when the combo box has focus and is left unchanged.
        sensor->set_options(value);
        break;
    case 0xE854:
        process_camera_state(value);
        break;
    default:
        break;
    }
    // A size that arrived before its limits was clamped by the form's range: show it again.
    if (reg == 0xA020 || reg == 0xC054 || reg == 0xA024 || reg == 0xC058) {
        // Example: a width of 1280 arrives while the box still ends at 640 and is shown as 640.
        // When 0xA020 raises the limit to 2048, the cached 1280 differs from 640 and is handled
        // again. The nested call carries a size register, which fails the test above, so it goes
        // no deeper.
        const uint32_t size_reg = (reg == 0xA020 || reg == 0xC054) ? 0xD300 : 0xD304;
        QSpinBox* spin = size_reg == 0xD300 ? ui->spin_width : ui->spin_height;
        const uint32_t size = read_camera_cache(size_reg);
        if (size != 0 && static_cast<int>(size) != spin->value())
            handle_read(size_reg, size);
    }
    // Comes after the switch, so the session information is computed from controls that already
    // hold the awaited value. The mark is then cleared, making this a single update.
    if (reg == pending_reg) {
        update_session_info();
        pending_reg = no_register;
    }
}

// Enables or disables the page by camera state. It is locked from state 2 up, or when autosave is
// on without zzlr; in the armed and autosave states the shutter controls stay usable even so.
void PanelRecSettings::process_camera_state(uint32_t state)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    uint32_t zzlr_bits = 0;
    const bool locked = (camera->is_autosave_enabled() && !camera->is_zzlr_enabled(zzlr_bits)) || state >= 2;
    const QList<QWidget*> groups { ui->frm_advanced_settings, ui->frm_frame_rate, ui->frm_partition, ui->frm_ROI };
    const QList<QWidget*> shutter { ui->lbl_ss, ui->sld_ss, ui->spin_ss, ui->spin_degrees };
    if (locked) {
        for (QWidget* widget : groups)
            widget->setEnabled(false);
        ui->chk_ll->setEnabled(false);
        // The tick is removed as well as disabled. After unlocking, the low-light slider and box
        // therefore stay disabled until 0xC04C is read as non-zero or the user ticks the box.
        ui->chk_ll->setChecked(false);
        ui->sld_ss_ll->setEnabled(false);
        ui->spin_ss_ll->setEnabled(false);
        const bool shutter_usable = state == CameraMDI::STATE_ARMED || state == CameraMDI::STATE_AUTOSAVE;
        for (QWidget* widget : shutter)
            widget->setEnabled(shutter_usable);
        for (QWidget* widget : { static_cast<QWidget*>(ui->pb_ae_reset), static_cast<QWidget*>(ui->chk_ae_enable),
                 static_cast<QWidget*>(ui->chk_track_ss) })
            widget->setEnabled(shutter_usable && ae_controls_allowed);
        return;
    }
    for (QWidget* widget : groups)
        widget->setEnabled(true);
    for (QWidget* widget : shutter)
        widget->setEnabled(true);
    ui->chk_ll->setEnabled(true);
    ui->sld_ss_ll->setEnabled(ui->chk_ll->isChecked());
    ui->spin_ss_ll->setEnabled(ui->chk_ll->isChecked());
    ui->chk_ae_enable->setEnabled(ae_controls_allowed);
    ui->chk_track_ss->setEnabled(ae_controls_allowed);
}

// Computes from what the controls show, not from the registers, so it must run after they have
// been updated.
void PanelRecSettings::update_session_info()
{
    const REC_SETTINGS::SessionInfo info = REC_SETTINGS::session_info(calc_max_total_frames(),
        ui->spin_framerate->value(), static_cast<uint32_t>(ui->spin_width->value()),
        static_cast<uint32_t>(ui->spin_height->value()), bit_mode());
    ui->sess_frames->setText(QString::number(info.frames));
    // Padded with zeros to a fixed width: 5 minutes become 05 and 7 milliseconds become 007.
    ui->rec_time_hrs->setText(QStringLiteral("%1").arg(info.hours, 2, 10, QLatin1Char('0')));
    ui->rec_time_min->setText(QStringLiteral("%1").arg(info.minutes, 2, 10, QLatin1Char('0')));
    ui->rec_time_sec->setText(QStringLiteral("%1").arg(info.seconds, 2, 10, QLatin1Char('0')));
    ui->rec_time_ms->setText(QStringLiteral("%1").arg(info.msecs, 3, 10, QLatin1Char('0')));
    ui->sess_datarate->setText(QString::number(info.megabytes_per_s));
}

// 0xC7B0 ends the group requested by read_registers, so by now the whole set has been read.
void PanelRecSettings::chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr == camera_ip && reg_addr == 0xC7B0)
        update_session_info();
}

// The counterpart for the periodic group from timerEvent, which ends with 0xC09C.
void PanelRecSettings::chk_broc_regs(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr == camera_ip && reg_addr == 0xC09C)
        update_session_info();
}

void PanelRecSettings::handle_sync_in_resume()
{
    setEnabled(true);
}

void PanelRecSettings::handle_sync_in_timeout()
{
    setEnabled(false);
}

void PanelRecSettings::stream_live()
{
    SVPanelWidget::stream_live();
    // The flag pairs each restore with one earlier set; an extra restore would remove a cursor
    // that another part of the program had put up.
    if (cursor_set) {
        QApplication::restoreOverrideCursor();
        cursor_set = false;
    }
    setEnabled(true);
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera?!";
        return;
    }
    if (CameraInfo* strip = camera->get_status_strip())
        strip->enable_actions();
    if (PanelHost* host = PanelHost::instance())
        host->resume_histogram();
}

// Retranslates the page without letting it look like user input: all child widgets are silenced,
// the combo selections are saved and put back, and the signals are then restored.
void PanelRecSettings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QList<QWidget*> children = findChildren<QWidget*>();
        QList<bool> blocked;
        for (QWidget* child : children)
            blocked.append(child->blockSignals(true));
        const int aspect = ui->cb_aspect->currentIndex();
        const int bin = ui->cb_bin_sample->currentIndex();
        const int depth = ui->cb_bit_depth->currentIndex();
        const int fpn = ui->cb_fpn->currentIndex();
        ui->retranslateUi(this);
        ui->cb_aspect->setCurrentIndex(aspect);
        ui->cb_bin_sample->setCurrentIndex(bin);
        ui->cb_bit_depth->setCurrentIndex(depth);
        ui->cb_fpn->setCurrentIndex(fpn);
        // Runs after retranslateUi, which would otherwise overwrite the item texts set here with
        // those of the form.
        retranslate_item_texts();
        // Without a camera's frame rate the label keeps its placeholder.
        if (ui->spin_framerate->value() > 0)
            update_frame_time();
        for (int i = 0; i < children.size(); ++i)
            children.at(i)->blockSignals(blocked.at(i));
    }
    SVPanelWidget::changeEvent(event);
}

// Returns the camera only if it also has a sensor, so callers can use get_sensor without another
// test. The signature names the calling method in the log, and error raises the level for a
// missing camera only.
CameraMDI* PanelRecSettings::sensor_camera(const char* signature, bool error) const
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        if (error)
            KX_LOG_ERROR() << signature << "No camera pointer!";
        else
            KX_LOG_DEBUG() << signature << "No camera pointer!";
        return nullptr;
    }
    if (!camera->get_sensor()) {
        KX_LOG_DEBUG() << signature << "No camera connected.";
        return nullptr;
    }
    return camera;
}

// The selected entry's data wins over the register, so a choice not yet read back already counts.
// With no entry selected, the cached 0xC020 is used.
uint32_t PanelRecSettings::bit_mode() const
{
    const QVariant data = ui->cb_bit_depth->currentData();
    return data.isValid() ? data.toUInt() : read_camera_cache(0xC020);
}

// Zero is returned outside the mode set by 0xC7B0. Within it, the cached 0xC7C4 counts only if
// marked fresh; otherwise 180,000,000 stands in.
uint32_t PanelRecSettings::data_rate_limit() const
{
    if (!ltr_mode)
        return 0;
    bool fresh = false;
    const uint32_t rate = read_camera_cache(0xC7C4, &fresh);
    return fresh ? rate : 180'000'000u;
}

// Works out the limit for a region that need not be the one set, using the page's current bit
// depth and mode. Zero means there is no camera or sensor, not a real rate, so callers must check
// for it.
uint32_t PanelRecSettings::max_framerate_for(uint32_t x, uint32_t width, uint32_t height) const
{
    CameraMDI* camera = current_camera();
    if (!camera || !camera->get_sensor())
        return 0;
    return ClientMath::calc_max_framerate(camera->get_sensor(), x, width, height, static_cast<int>(bit_mode()),
        ltr_mode, data_rate_limit(), camera->is_vardo());
}

#include "moc_PanelRecSettings.cpp"
