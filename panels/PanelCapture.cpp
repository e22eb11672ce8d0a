// The capture-mode page: construction, binding to a camera, refresh, register values to controls,
// write completion and time-outs, the arm-in lock, and the recording modes with their switching.
#include "PanelCapture.h"

#include "CameraInfo.h"
#include "CameraMDI.h"
#include "ControlPanel.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PanelHost.h"
#include "kxProgressDialog.h"
#include "ui_PanelCapture.h"

#include <QAction>
#include <QEvent>
#include <QMessageBox>
#include <QTimerEvent>
#include <utility>

using namespace CAPTURE_MODE;

namespace {

constexpr uint32_t REG_SESSION = 0xA030;
constexpr uint32_t REG_AUTOSAVE = 0xA050;
constexpr uint32_t REG_SESSION_SIZE = 0xC010;
constexpr uint32_t REG_RESERVED = 0xC01C;
constexpr uint32_t REG_MEDIA = 0xC068;
constexpr uint32_t REG_BURST = 0xC09C;
constexpr uint32_t REG_RECORDING_STATUS = 0xC100;
constexpr uint32_t REG_FA_STATUS = 0xC794;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_CHANGE_STATE = 0xD310;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_EXT_ARM_IN = 0xE954;

// The hook lives in a function-local static, so it is built on first use and shared by all pages.
// It is returned by reference so that set_box_hook can replace it.
PanelCapture::BoxHook& box_hook()
{
    static PanelCapture::BoxHook hook;
    return hook;
}

// Puts a box on the screen, or hands the question to the hook if one is set. The title selects the
// kind of box: the mode change title gives a warning with Ok and Cancel, "Selvane" gives a Yes/No
// question, and any other title is a plain notice that returns true. A new question under a new
// title would therefore count as confirmed unless it gets its own branch here.
bool ask(QWidget* parent, const QString& title, const QString& text)
{
    if (box_hook())
        return box_hook()(parent, title, text);
    if (title == mode_change_title()) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
        // Cancel is the default button, so pressing Enter without reading does not switch the
        // mode.
        box.setDefaultButton(QMessageBox::Cancel);
        return box.exec() == QMessageBox::Ok;
    }
    if (title == QLatin1StringView("Selvane"))
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
    return true;
}

// Gives null when there is no host; a box opened with it then simply has no parent.
QWidget* main_window()
{
    PanelHost* host = PanelHost::instance();
    return host ? host->main_widget() : nullptr;
}

} // namespace

void PanelCapture::set_box_hook(BoxHook hook)
{
    box_hook() = std::move(hook);
}

PanelCapture::PanelCapture(QWidget* parent)
    : SVPanelWidget(parent)
    , ui(std::make_unique<Ui::PanelCapture>())
{
    ui->setupUi(this);
    for (QWidget* shown : std::initializer_list<QWidget*> { ui->eb_frames, ui->lbl_rec_time_hour, ui->lbl_rec_time_min,
             ui->lbl_rec_time_sec, ui->lbl_rec_time_ms, ui->eb_datarate })
        shown->setEnabled(true);
    ui->lbl_armin_warn->hide();
    ui->lbl_armin_warn->setStyleSheet(QStringLiteral("QLabel {color: red;}"));
    write_list.clear();

    // The menu action is connected just for a page that has a parent, and a missing host or action
    // is passed over without an error.
    if (parent) {
        if (PanelHost* host = PanelHost::instance()) {
            if (QAction* action = host->action(QStringLiteral("action_capture_settings")))
                connect(action, &QAction::triggered, this, &PanelCapture::toggle_visibility_action);
        }
    }
    connect(ui->sld_session, &QAbstractSlider::valueChanged, this, &PanelCapture::session_length_changed);
    connect(ui->sld_session, &QAbstractSlider::sliderReleased, this, &PanelCapture::confirm_session_length);
    connect(ui->spin_session, &QDoubleSpinBox::valueChanged, this, &PanelCapture::spin_length_changed);
    // The mode buttons are connected through clicked, which setChecked does not emit. The page can
    // thus show the camera's mode by checking a button without starting a mode change.
    for (QRadioButton* button : { ui->im_enable, ui->ltr_enable, ui->zzlr_enable })
        connect(button, &QRadioButton::clicked, this, &PanelCapture::capture_mode_clicked);
    connect(ui->rb_basic_mode, &QRadioButton::clicked, this, &PanelCapture::ltr_basic_clicked);
    connect(ui->rb_broc_mode, &QRadioButton::clicked, this, &PanelCapture::ltr_broc_clicked);
    connect(ui->rb_roc_mode, &QRadioButton::clicked, this, &PanelCapture::ltr_roc_clicked);
    connect(ui->sld_broc_len, &QAbstractSlider::sliderPressed, this, &SVPanelWidget::slider_pressed);
    connect(ui->sld_broc_len, &QAbstractSlider::sliderReleased, this, &SVPanelWidget::slider_released);
    connect(ui->sld_broc_len, &QAbstractSlider::valueChanged, this, &PanelCapture::ltr_sld_broc_len_changed);
    connect(ui->spin_broc_len, &QSpinBox::valueChanged, this, &PanelCapture::ltr_spin_broc_len_changed);
    connect(ui->cb_devices, &QComboBox::currentIndexChanged, this, &PanelCapture::device_selected);

    // The timer is only given its interval here; start_mode_confirmation starts it after a mode
    // write.
    confirm_timer.setInterval(confirm_interval_ms);
    connect(&confirm_timer, &QTimer::timeout, this, &PanelCapture::confirm_tick);

    adjustSize();
    init_panel(true);
    disable_capture_groups();
}

PanelCapture::~PanelCapture()
{
    // This frees the structure of widget pointers, not the widgets, which are children of the page
    // and go with the base class destructor. changeEvent tests ui for this reason.
    ui.reset();
    kxProgressDialog::closeDialog(progress_dlg);
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
    if (log_timer_id != 0)
        killTimer(log_timer_id);
}

bool PanelCapture::box_answer(const QString& title, const QString& text)
{
    return ask(this, title, text);
}

// Returns the bound camera or null, and logs the null case at the level the caller chose. The
// caller still has to test the result.
CameraMDI* PanelCapture::camera_or_log(const char* signature, bool error) const
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        if (error)
            KX_LOG_ERROR() << signature << "No camera pointer!";
        else
            KX_LOG_DEBUG() << signature << "No camera pointer!";
    }
    return camera;
}

// ---- binding -----------------------------------------------------------------------------------

void PanelCapture::camera_connect(uint32_t ip)
{
    // The dock calls this each time the camera window takes the focus: for the camera already bound
    // nothing changes (a mode change under way keeps its state, and the page keeps asking).
    if (ip == bound_camera() && ip != 0)
        return;
    // Everything left from the previous camera is cleared before the new one is bound: a pending
    // mode write, a waiting click, the held strip and the confirmation timer. Otherwise the first
    // word from the new camera could be compared with a mode asked of the old one.
    connecting = true;
    update_in_progress = false;
    mode_write_pending = sub_mode_read_back = false;
    click_awaiting_word = nullptr;
    release_strip();
    confirm_timer.stop();
    // Both flags start set, so the mode groups stay locked. handle_read unlocks them at a
    // recording mode word that arrives once await_media has been cleared.
    await_media = true;
    controls_locked = true;
    SVPanelWidget::camera_connect(ip);
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        connecting = false;
        return;
    }
    // The connections are queued, so the slots run from the event loop and not inside the hub's
    // own signal. The handles are kept so that camera_disconnect can undo exactly these
    // connections.
    hub_connections = {
        connect(hub, &KX_comm::read_reg_complete, this, &PanelCapture::read_complete, Qt::QueuedConnection),
        connect(hub, &KX_comm::msg_timeout, this, &PanelCapture::msg_timeout_event, Qt::QueuedConnection),
        connect(hub, &KX_comm::unsol_msg_received, this, &PanelCapture::handle_unsol_msg, Qt::QueuedConnection),
        connect(hub, &KX_comm::write_reg_complete, this, &PanelCapture::write_complete, Qt::QueuedConnection),
    };
    if (CameraMDI* camera = camera_or_log(Q_FUNC_INFO)) {
        window_connections = {
            connect(camera, &CameraMDI::media_info_ready, this, &PanelCapture::handle_json_media, Qt::QueuedConnection),
            connect(camera, &CameraMDI::group_read_complete, this, &PanelCapture::chk_refresh_regs,
                Qt::QueuedConnection),
            connect(camera, &CameraMDI::ext_arm_in_enabling, this, &PanelCapture::do_ext_arm_in_enabling,
                Qt::QueuedConnection),
            connect(camera, &CameraMDI::ext_arm_in_disabling, this, &PanelCapture::do_ext_arm_in_disabling,
                Qt::QueuedConnection),
        };
        camera->start_camera_read_reg(REG_MEDIA);
        const bool older = camera->is_vardo();
        ui->zzlr_enable->setVisible(!older);
        ui->grp_save_device->setVisible(!older);
        // The long record button is shown just for an older camera whose word has one of the two
        // long record bits. Without these bits the button is also unchecked, so that a hidden
        // button does not keep the selection.
        const uint32_t word = camera->read_camera_cache(REG_LTR_MODE, nullptr);
        if ((word & (LONG_RECORD | LONG_RECORD_DUAL)) && older) {
            ui->ltr_enable->show();
        } else {
            ui->ltr_enable->hide();
            if (!(word & (LONG_RECORD | LONG_RECORD_DUAL)))
                ui->ltr_enable->setChecked(false);
        }
        // A stored length of 0 is replaced by 16, and a length above the 32-bit range is held at
        // UINT32_MAX instead of being cut to its low bits.
        const quint64 stored = camera->get_zzlr_session_len();
        zzlr_session_len = stored == 0 ? 16u : static_cast<uint32_t>(std::min<quint64>(stored, UINT32_MAX));
    }
    connecting = false;
}

void PanelCapture::camera_disconnect()
{
    // An unbound page has nothing to undo, so a second call in a row returns at once.
    if (bound_camera() == 0)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(window_connections))
        disconnect(connection);
    if (window_connections.isEmpty())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
    window_connections.clear();
    SVPanelWidget::camera_disconnect();
    stop_refresh_timer();
    stop_log_poll();
    kxProgressDialog::closeDialog(progress_dlg);
    if (hub_connections.isEmpty())
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
    for (const QMetaObject::Connection& connection : std::as_const(hub_connections))
        disconnect(connection);
    hub_connections.clear();
    {
        // Clearing the combo box changes its current index; the blocker keeps that from reaching
        // device_selected as if the user had chosen a device.
        const QSignalBlocker blocker(ui->cb_devices);
        ui->cb_devices->clear();
    }
    update_in_progress = await_media = controls_locked = mode_write_pending = sub_mode_read_back = false;
    click_awaiting_word = nullptr;
    release_strip();
    confirm_timer.stop();
    pending_reg = no_register;
    disable_capture_groups();
}

void PanelCapture::update_panel()
{
    if (!camera_or_log(Q_FUNC_INFO))
        return;
    // The old timer is stopped first, because startTimer returns a new id and the overwritten one
    // could no longer be killed. The registers are read at once, and the interval runs from there.
    stop_refresh_timer();
    read_registers();
    refresh_timer_id = startTimer(refresh_ms, Qt::CoarseTimer);
}

void PanelCapture::stop_refresh_timer()
{
    if (refresh_timer_id != 0)
        killTimer(refresh_timer_id);
    refresh_timer_id = 0;
}

void PanelCapture::stop_log_poll()
{
    if (log_timer_id != 0)
        killTimer(log_timer_id);
    log_timer_id = 0;
}

// Serves two timers told apart by their ids: the periodic refresh, which is skipped while a write
// is under way, and the poll of the file action status. The poll's answer comes back through
// read_complete to handle_read, which stops the poll when the action is done or has failed.
void PanelCapture::timerEvent(QTimerEvent* event)
{
    SVPanelWidget::timerEvent(event);
    CameraMDI* camera = current_camera();
    if (!camera)
        return;
    if (event->timerId() == refresh_timer_id) {
        if (!update_in_progress)
            read_registers();
    } else if (event->timerId() == log_timer_id) {
        camera->start_camera_read_reg(REG_FA_STATUS);
    }
}

void PanelCapture::read_registers()
{
    if (!camera_or_log(Q_FUNC_INFO))
        return;
    // No group read is started while the camera is in review or a write is awaited; the next
    // refresh tick tries again.
    if (camera_state == CameraMDI::STATE_REVIEW || update_in_progress)
        return;
    const QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    for (const uint32_t reg : { 0xC068u, 0xC020u, 0xE854u, 0xE824u, 0xE8A8u, 0xD304u, 0xD300u, 0xC7B0u, 0xC7C8u,
             0xC7B4u, 0xC014u, 0xC018u, 0xC100u, 0xC010u, 0xC01Cu, 0xA030u })
        group->add_reg(reg);
    group->add_last_reg(REG_EXT_ARM_IN);
    read_camera_registers(group);
}

// The signal carries just the address of the register, so the value is taken from the cache.
// Answers from other cameras are left out by the address test, and address 0 stands for no camera.
void PanelCapture::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    SVPanelWidget::read_complete(ip_addr, reg_addr);
    if (ip_addr == bound_camera() && ip_addr != 0)
        handle_read(reg_addr, read_camera_cache(reg_addr));
}

// Central place where a register value becomes page state, whether it was read (read_complete) or
// announced by the camera (handle_unsol_msg).
void PanelCapture::handle_read(uint32_t reg, uint32_t value)
{
    // While a write is under way the values are dropped, so an answer that still holds the old
    // setting cannot turn the controls back. write_complete refreshes the page once the last write
    // is through.
    if (update_in_progress)
        return;
    switch (reg) {
    case REG_SESSION:
        reg_session_len = value;
        // A slider with the focus is in the user's hands, so the camera's length is stored but not
        // shown over it.
        if (!ui->sld_session->hasFocus()) {
            update_session(QStringLiteral("handle_read"));
            // the camera's length shown also when the slider already stood there
            update_info();
        }
        break;
    case REG_SESSION_SIZE:
        // The register counts units of 16 bytes. The value is widened before the multiplication,
        // since 0x10000000 units are already 4 GiB and no longer fit 32 bits.
        session_bytes = uint64_t(value) * 16;
        break;
    case REG_RESERVED:
        reserved_bytes = value * 16;
        break;
    case REG_MEDIA:
        update_media(value);
        break;
    case REG_BURST:
        // Neither control is moved while the user has the focus on one of them. The value is
        // raised to MIN_BURST if it is lower, and the spin box is set with its signals blocked so
        // that showing the camera's value does not count as a change by the user; the slider is
        // therefore set separately.
        if (!ui->spin_broc_len->hasFocus() && !ui->sld_broc_len->hasFocus()) {
            const uint32_t burst = std::max(value, MIN_BURST);
            if (ui->spin_broc_len->value() != static_cast<int>(burst)) {
                const QSignalBlocker blocker(ui->spin_broc_len);
                ui->spin_broc_len->setValue(static_cast<int>(burst));
                set_slider(ui->sld_broc_len, burst, true);
            }
        }
        break;
    case REG_FA_STATUS:
        // The status matters only while the progress dialog is open. A failure and a completion
        // both end the poll; in any other state the dialog stays as it is and the poll goes on.
        if (progress_dlg) {
            const FileActionStatus status = file_action_status(value);
            if (status.state == FileActionStatus::Failed) {
                progress_dlg->setStatusText(file_action_error_text(status.error));
                progress_dlg->setProgressRange(0, 100);
                progress_dlg->setProgressValue(0);
                stop_log_poll();
            } else if (status.state == FileActionStatus::Done) {
                progress_dlg->setStatusText(tr("Save operations have completed."));
                progress_dlg->setProgressRange(0, 100);
                progress_dlg->setProgressValue(100);
                stop_log_poll();
            }
        }
        break;
    case REG_LTR_MODE:
        // The first mode word after the media wait ends the lock taken in camera_connect or
        // write_ltr_mode. Even then the groups are enabled only if the arm-in input does not
        // forbid it.
        if (controls_locked && !await_media) {
            controls_locked = false;
            const bool ok = is_panel_ok_to_enable();
            ui->grp_rec_mode->setEnabled(ok);
            ui->grp_internal_storage->setEnabled(ok);
        }
        if (!mode_write_pending) {
            // The stored click is taken out before it runs, so it cannot run twice and may itself
            // store a new one. The return leaves the controls to the click, which now finds the
            // word in the cache.
            if (std::function<void()> click = std::exchange(click_awaiting_word, nullptr)) {
                click();
                return;
            }
        }
        if (mode_write_pending) {
            // During a confirmation only the exact word that was written counts as success.
            // Another word leaves the controls alone, since the camera may still be switching, and
            // confirm_tick goes on asking until its time limit.
            if (value == pending_mode) {
                mode_confirmed(value);
            } else {
                CameraMDI* camera = current_camera();
                if (camera && camera->is_busy())
                    KX_LOG_DEBUG() << Q_FUNC_INFO
                                   << "GIGE_REG_LTR_MODE STALE REGISTER: CameraMDI::is_busy() is true, Did you forget "
                                      "to disable AUTOSAVE?!";
                // the paced confirmation reads again
            }
            return;
        }
        update_ltr_controls(value);
        break;
    case REG_CAMERA_STATE:
        // The whole page can be used only in live video. The mode controls are then set again from
        // the cached word, because their own state depends on more than this one.
        setEnabled(value == CameraMDI::STATE_LIVE_VIDEO);
        update_ltr_controls(read_camera_cache(REG_LTR_MODE));
        break;
    case REG_EXT_ARM_IN:
        update_armin_lock();
        break;
    default:
        break;
    }
}

void PanelCapture::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (ip_addr != bound_camera() || ip_addr == 0 || update_in_progress)
        return;
    // The value in the message is used directly, without a look in the cache.
    handle_read(reg_addr, reg_value);
    switch (reg_addr) {
    case 0xA030:
    case 0xC010:
    case 0xC020:
    case 0xC7B4:
    case 0xD300:
    case 0xD304:
    case 0xE824:
    case 0xE8A8:
        // Six of these eight registers have no case in handle_read, so a change announced in them
        // would otherwise not redraw the session length and its information.
        if (!ui->sld_session->hasFocus()) {
            update_session(QStringLiteral("handle_unsol_msg"));
            update_info();
        }
        break;
    default:
        break;
    }
}

// Of the group reads that end, only the one reported with the session register updates the
// information, and not while the user is in the slider or the spin box or a write is under way.
void PanelCapture::chk_refresh_regs(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!current_camera() || ip_addr != bound_camera() || reg_addr != REG_SESSION)
        return;
    if (ui->sld_session->hasFocus() || ui->spin_session->hasFocus() || update_in_progress)
        return;
    update_info();
}

// Moves the page's write sequence on by one step. For an awaited register it takes the status,
// handles the mode write, sends the next queued write or, when the queue is empty, ends the
// sequence and refreshes the page.
void PanelCapture::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != bound_camera() || ip_addr == 0)
        return;
    // The exchange clears the flag, so one sub-mode write leads to one read back. This stands
    // before the visibility test and so also works for a hidden page.
    if (reg_addr == REG_LTR_MODE && std::exchange(sub_mode_read_back, false)) {
        // The older camera takes a sub-mode at once, or keeps its word: what it holds now is shown
        // without waiting for the next refresh.
        read_back_mode(ip_addr);
    }
    if (!isVisible()) {
        update_in_progress = false;
        return;
    }
    if (!update_in_progress) {
        if (reg_addr == pending_reg)
            KX_LOG_WARN() << Q_FUNC_INFO << "Whoops!  The update_in_progress flag wasn't set!";
        return;
    }
    // Only the status of a write this page awaits is taken; the other pages' statuses stay for them.
    if (reg_addr != pending_reg && reg_addr != last_register)
        return;
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
    // A status other than 0 is an error answer from the camera. For the mode write it ends the
    // switch with the answer as text; other registers are only logged, and the sequence goes on.
    if (status != 0 && reg_addr == pending_reg) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to write register 0x%1 to IP address %2 [status=%3]")
                              .arg(reg_addr, 0, 16)
                              .arg(current_camera() ? current_camera()->get_ip_string() : QString())
                              .arg(status, 0, 16);
        if (reg_addr == REG_LTR_MODE && mode_write_pending)
            mode_switch_failed(KX_comm::gev_status_to_string(status));
    } else if (status == 0 && reg_addr == REG_LTR_MODE && mode_write_pending) {
        // An acknowledge says that the word was received, not that the camera has changed over, so
        // the word is now read until it matches.
        start_mode_confirmation();
    }
    if (reg_addr == REG_SESSION)
        ui->frm_session->setEnabled(true);
    // The burst length is read back so that handle_read shows what the camera really holds, which
    // may differ from what was written.
    if (reg_addr == REG_BURST)
        hub->start_read_reg(ip_addr, REG_BURST);
    // The return leaves update_in_progress set, so values read between two queued writes are still
    // ignored.
    if (!write_list.isEmpty()) {
        const QPair<uint32_t, uint32_t> next = write_list.takeFirst();
        write_camera_register(next.first, next.second, true);
        return;
    }
    if (reg_addr == pending_reg) {
        // The flag has to be cleared before update_panel, because read_registers returns without
        // reading while it is set.
        update_in_progress = false;
        pending_reg = no_register;
        update_panel();
    }
}

void PanelCapture::read_back_mode(uint32_t ip_addr)
{
    KX_comm* hub = get_comm_ptr();
    if (!hub)
        return;
    // The hub keeps 0xC7B0 without expiry, and a read that was on its way before the write (the
    // refresh's group read) may have filed the old word since: the camera is asked.
    hub->invalidate_cache(ip_addr, REG_LTR_MODE);
    hub->start_read_reg(ip_addr, REG_LTR_MODE);
}

void PanelCapture::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (!read_op && ip_addr == bound_camera() && ip_addr != 0 && reg_addr == REG_LTR_MODE
        && std::exchange(sub_mode_read_back, false)) {
        // The older camera's sub-mode write got no acknowledge: whether the camera took it shows in
        // its word, read now as after an acknowledge.
        read_back_mode(ip_addr);
    }
    if (read_op && ip_addr == bound_camera() && ip_addr != 0 && reg_addr == REG_LTR_MODE && click_awaiting_word) {
        // the camera did not tell its word: the click is not carried out, and the controls follow the
        // camera's word at the next refresh
        KX_LOG_WARN() << Q_FUNC_INFO << "The recording mode word could not be read: the mode click is dropped.";
        click_awaiting_word = nullptr;
    }
    // From here on only time-outs of writes by this page matter; a read that timed out is repeated
    // by the periodic refresh.
    if (ip_addr != bound_camera() || ip_addr == 0 || !update_in_progress || read_op)
        return;
    if (reg_addr == REG_LTR_MODE && mode_write_pending && pending_reg == REG_LTR_MODE) {
        // The mode write is sent once; whether the camera took it shows in its word.
        KX_LOG_WARN() << Q_FUNC_INFO << "The write of the recording mode timed out; asking the camera for its word.";
        // The flag is cleared first, since handle_read would otherwise drop the very word that the
        // confirmation waits for.
        update_in_progress = false;
        pending_reg = no_register;
        start_mode_confirmation();
        update_panel();
        return;
    }
    if (reg_addr != last_register)
        return;
    // Counting from 0, the first and second time-outs send the last write again and the third
    // gives up, so a write goes out three times at most.
    ++write_retry_count;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "retry #" << write_retry_count << "Last write:"
                   << QStringLiteral("(0x%1, %2)").arg(last_register, 0, 16).arg(last_value);
    if (write_retry_count <= 2) {
        write_camera_register(last_register, last_value, false);
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Maximum write attempts exceeded.";
    // Giving up also drops the writes still queued behind the failed one. The session frame is
    // enabled here because the acknowledge that would have enabled it in write_complete did not
    // come.
    write_list.clear();
    update_in_progress = false;
    pending_reg = no_register;
    if (reg_addr == REG_SESSION)
        ui->frm_session->setEnabled(true);
}

// ---- arm-in lock --------------------------------------------------------------------------------

bool PanelCapture::is_panel_ok_to_enable() const
{
    // Bit 0 of the arm-in register locks the page: 0 and 2 permit changes, 1 and 3 do not. Without
    // a camera the answer is no.
    CameraMDI* camera = current_camera();
    if (!camera)
        return false;
    return (camera->read_camera_cache(REG_EXT_ARM_IN, nullptr) & 1u) == 0;
}

void PanelCapture::update_armin_lock()
{
    if (is_panel_ok_to_enable()) {
        ui->lbl_armin_warn->hide();
        // When the input no longer forbids changes the warning goes at once, but the groups stay
        // disabled while controls_locked is set; handle_read enables them with the next mode word.
        if (!controls_locked) {
            ui->grp_rec_mode->setEnabled(true);
            ui->grp_internal_storage->setEnabled(true);
        }
    } else {
        disable_capture_groups();
        ui->lbl_armin_warn->show();
    }
}

// Disables the four groups together. The recording mode and internal storage groups come back when
// the lock ends or a switch is finished, while update_ltr_controls decides on the other two from
// the mode word.
void PanelCapture::disable_capture_groups()
{
    ui->grp_rec_mode->setEnabled(false);
    ui->grp_internal_storage->setEnabled(false);
    ui->grp_save_device->setEnabled(false);
    ui->grp_ltr_mode->setEnabled(false);
}

void PanelCapture::do_ext_arm_in_enabling()
{
    update_armin_lock();
}

void PanelCapture::do_ext_arm_in_disabling()
{
    update_armin_lock();
}

void PanelCapture::toggle_visibility(bool notify_parent)
{
    // The base class changes the visibility first, so isVisible tells the new state: a page just
    // shown is refreshed, a page just hidden is not.
    SVPanelWidget::toggle_visibility(notify_parent);
    if (isVisible() && current_camera())
        update_panel();
}

void PanelCapture::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && ui)
        ui->retranslateUi(this);
    SVPanelWidget::changeEvent(event);
}

// ---- recording modes ----------------------------------------------------------------------------

bool PanelCapture::get_ltr_modes(bool& long_record, bool& streaming, bool& dual, uint32_t& word) const
{
    // The outputs are cleared before anything can fail, so a caller that ignores the result, as
    // change_mode does, sees word 0 and no mode bits. The three flags are read independently, and
    // more than one can be set.
    long_record = streaming = dual = false;
    word = 0;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return false;
    }
    KX_comm* hub = get_comm_ptr();
    if (!hub)
        return false;
    word = hub->read_reg_cache(camera->get_ip_addr(), REG_LTR_MODE, nullptr);
    long_record = (word & LONG_RECORD) != 0;
    streaming = (word & STREAMING) != 0;
    dual = (word & LONG_RECORD_DUAL) != 0;
    return true;
}

// Image memory has no bit of its own: it is the mode in which neither long record nor streaming is
// set. Without a camera or hub the answer is false, so a false here does not mean that another
// mode is on.
bool PanelCapture::is_imem_enabled() const
{
    bool long_record, streaming, dual;
    uint32_t word;
    return get_ltr_modes(long_record, streaming, dual, word) && !long_record && !streaming;
}

bool PanelCapture::is_zzlr_enabled() const
{
    bool long_record, streaming, dual;
    uint32_t word;
    return get_ltr_modes(long_record, streaming, dual, word) && streaming;
}

bool PanelCapture::is_ltr_dual_enabled() const
{
    bool long_record, streaming, dual;
    uint32_t word;
    return get_ltr_modes(long_record, streaming, dual, word) && dual;
}

void PanelCapture::capture_mode_clicked()
{
    // The three buttons share this slot, and sender() tells them apart. It is null in a direct
    // call, which then does nothing.
    QObject* clicked = sender();
    if (clicked == ui->ltr_enable) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Long Record Being Set";
        change_mode(Mode::LongRecord);
    } else if (clicked == ui->zzlr_enable) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "ZZLR Being Set";
        change_mode(Mode::Streaming);
    } else if (clicked == ui->im_enable) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "Image Memory Being Set";
        change_mode(Mode::ImageMemory);
    }
}

// Returns true if the click was put aside and the caller must return; handle_read runs it when the
// word arrives, and msg_timeout_event drops it if the read times out. Returns false if the word is
// already in the cache or there is no camera or hub. A second click during the wait replaces the
// first.
bool PanelCapture::await_mode_word(std::function<void()> click)
{
    CameraMDI* camera = current_camera();
    KX_comm* hub = camera ? get_comm_ptr() : nullptr;
    if (!hub || hub->reg_cache_holds(camera->get_ip_addr(), REG_LTR_MODE))
        return false;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "The recording mode word is being read: the click waits for it";
    click_awaiting_word = std::move(click);
    hub->start_read_reg(camera->get_ip_addr(), REG_LTR_MODE);
    return true;
}

// Carries a mode click from the question to the register writes. On a newer camera the change then
// ends in mode_confirmed or mode_switch_failed, while an older one restarts with the new word.
void PanelCapture::change_mode(Mode target)
{
    if (await_mode_word([this, target] { change_mode(target); }))
        return;
    bool long_record, streaming, dual;
    uint32_t word;
    get_ltr_modes(long_record, streaming, dual, word);
    // The mode is already in force: no question and no write, but the controls are set again from
    // the word.
    if (mode_of(word) == target) {
        update_ltr_controls(word);
        return;
    }
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO, true);
    if (!camera)
        return;
    const QString device = ui->cb_devices->currentText();
    // Set before the question opens, because the box runs its own event loop: refresh ticks and
    // register values arriving meanwhile must not move the controls. Each way out below has to
    // clear it again.
    update_in_progress = true;
    CameraInfo* strip = camera->get_status_strip();
    hold_strip(strip);

    // The count of recordings at stake is taken only when leaving image memory; from long record
    // or streaming it is 0.
    const uint32_t dirty = long_record || streaming
        ? 0
        : dirty_count(word, read_camera_cache(REG_RECORDING_STATUS), read_camera_cache(REG_AUTOSAVE));
    KX_LOG_TRACE() << Q_FUNC_INFO << "GIGE_AUTOSAVE_TOTAL_COUNT dirty_count:" << dirty;
    const uint32_t new_word = word_for_mode(word, target);
    const QString question = mode_change_question(word, target, dirty, device);
    // The window may go while the question is open: nothing of it is touched then.
    NestedLoopGuard guard(camera);
    // An empty question means that nothing needs confirming, and the change goes ahead without a
    // box.
    const bool confirmed = question.isEmpty() || ask(this, mode_change_title(), question);
    if (guard.gone()) {
        update_in_progress = false;
        release_strip();
        return;
    }
    if (!confirmed) {
        // The flag is cleared before the controls are updated, since update_ltr_controls returns
        // at once while it is set. The update then moves the selection back to the button of the
        // mode in force.
        update_in_progress = false;
        release_strip();
        update_ltr_controls(word);
        return;
    }
    // With bit 31 set, 0 is written to the autosave register before the mode word goes out; the
    // log text in handle_read names autosave left on as a cause of a word that stays stale.
    if (read_camera_cache(REG_AUTOSAVE) & 0x80000000u)
        camera->write_camera_register(REG_AUTOSAVE, 0);
    if (camera->is_vardo()) {
        // The reopening is arranged before the mode word is written, because that write makes the
        // older camera restart and its window let it go.
        if (PanelHost* host = PanelHost::instance())
            host->reopen_on_return(camera->get_ip_addr());
    }
    // On a newer camera 0 is written here and 1 after the partition has been freed, so the two
    // writes enclose the switch. An older camera gets just the 0.
    camera->write_camera_register(REG_CHANGE_STATE, 0);
    write_ltr_mode(new_word, QStringLiteral("capture_mode_clicked"));
    camera->clear_raw_metadata();
    if (!camera->is_vardo()) {
        camera->free_partition(true);
        camera->write_camera_register(REG_CHANGE_STATE, 1);
    }
    if (strip)
        strip->show_autosave_progress(0);
}

void PanelCapture::ltr_basic_clicked()
{
    sub_mode_clicked(SubMode::Basic);
}

void PanelCapture::ltr_roc_clicked()
{
    sub_mode_clicked(SubMode::Roc);
}

void PanelCapture::ltr_broc_clicked()
{
    sub_mode_clicked(SubMode::Broc);
}

// Changes the sub-mode within the present recording mode. Unlike change_mode it does not hold the
// strip, and it asks only when sub_mode_asks calls for it.
void PanelCapture::sub_mode_clicked(SubMode target)
{
    if (await_mode_word([this, target] { sub_mode_clicked(target); }))
        return;
    const uint32_t word = read_camera_cache(REG_LTR_MODE);
    // A click on the sub-mode in force changes nothing (and asks nothing).
    if (sub_mode_of(word) == target)
        return;
    // Set before the question for the same reason as in change_mode: values that arrive while the
    // box is open must not change the controls.
    update_in_progress = true;
    bool confirmed = true;
    if (sub_mode_asks(word, read_camera_cache(REG_RECORDING_STATUS), target)) {
        // The window may go while the question is open: its camera is then written no more.
        CameraMDI* const camera = current_camera();
        NestedLoopGuard guard(camera);
        confirmed = ask(this, QStringLiteral("Selvane"), sub_mode_question());
        if (camera && guard.gone()) {
            update_in_progress = false;
            return;
        }
    }
    // The click has already moved the selection, so the button of the sub-mode in force is checked
    // again. setChecked emits no clicked signal and does not lead back here.
    if (!confirmed) {
        const SubMode in_force = sub_mode_of(word);
        QRadioButton* button = in_force == SubMode::Broc ? ui->rb_broc_mode
            : in_force == SubMode::Roc                    ? ui->rb_roc_mode
                                                          : ui->rb_basic_mode;
        button->setChecked(true);
        update_in_progress = false;
        return;
    }
    ui->frm_broc_len->setEnabled(target == SubMode::Broc);
    write_ltr_mode(word_for_sub_mode(word, target), QStringLiteral("sub_mode_clicked"));
}

// Sends the word in one of two ways. An older camera gets it without a confirmation by this page,
// so update_in_progress ends at once; a newer one is watched through pending_mode until its word
// matches.
void PanelCapture::write_ltr_mode(uint32_t word, const QString& caller)
{
    Q_UNUSED(caller);
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO, true);
    if (!camera) {
        update_in_progress = false;
        return;
    }
    if (camera->is_vardo()) {
        update_in_progress = false;
        await_media = false;
        mode_write_pending = false;
        // The groups stay locked until the camera has told its word again. await_media is cleared
        // above so that the next word read is enough to unlock them.
        controls_locked = true;
        // The older camera restarts for a new mode (not for a sub-mode): once it takes the word its
        // window lets it go and the camera list opens it again, so the page's hold ends here and
        // the strip just stays off meanwhile.
        const bool restarts = mode_of(word) != mode_of(read_camera_cache(REG_LTR_MODE));
        if (CameraInfo* strip = std::exchange(held_strip, nullptr)) {
            strip->hold_actions(false);
            strip->disable_actions();
        }
        // The hub keeps 0xC7B0 without expiry: the next read must ask the camera, or a sub-mode the
        // camera took would never show.
        if (KX_comm* hub = get_comm_ptr())
            hub->invalidate_cache(camera->get_ip_addr(), REG_LTR_MODE);
        // Only a sub-mode write is read back, after its acknowledge or its time-out; a restarting
        // camera is let go by its window instead.
        sub_mode_read_back = !restarts;
        if (restarts)
            camera->write_restarting_register(REG_LTR_MODE, word, mode_change_title());
        else
            camera->write_camera_register(REG_LTR_MODE, word);
        return;
    }
    KX_comm* hub = get_comm_ptr();
    if (!hub) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No comms pointer!";
        // nothing can be written: the change ends here
        update_in_progress = false;
        release_strip();
        return;
    }
    // The pending state is complete before the write goes out as the last step, so its completion
    // finds the register and the word it belongs to. The cached word is dropped as well, so that
    // the old one is not taken for the camera's answer.
    mode_write_pending = true;
    pending_mode = word;
    pending_reg = REG_LTR_MODE;
    confirm_timer.stop();
    hub->invalidate_cache(camera->get_ip_addr(), REG_LTR_MODE);
    disable_capture_groups();
    camera->write_camera_register(REG_LTR_MODE, word);
}

// At most one strip is held at a time: holding another one, or null, first gives the former its
// actions back.
void PanelCapture::hold_strip(CameraInfo* strip)
{
    if (held_strip && held_strip != strip)
        held_strip->hold_actions(false);
    held_strip = strip;
    if (strip)
        strip->hold_actions(true);
}

void PanelCapture::release_strip()
{
    // The pointer is cleared by the exchange, so a repeated call does nothing.
    if (CameraInfo* strip = std::exchange(held_strip, nullptr))
        strip->hold_actions(false);
}

void PanelCapture::start_mode_confirmation()
{
    // The clock limits the whole confirmation and the timer paces the reads within it. Starting
    // again resets both.
    confirm_clock.start();
    confirm_timer.start();
}

// Asks the camera for its mode word once per tick. The answer goes to handle_read, which ends the
// confirmation on a match; this function ends it only when the time is up.
void PanelCapture::confirm_tick()
{
    if (!mode_write_pending) {
        confirm_timer.stop();
        return;
    }
    CameraMDI* camera = current_camera();
    KX_comm* hub = camera ? get_comm_ptr() : nullptr;
    if (!camera || !hub) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "GIGE_REG_LTR_MODE STALE REGISTER: I don't have camera or COMM object!";
        return;
    }
    if (confirm_clock.elapsed() >= confirm_bound_ms) {
        // The word is taken before mode_switch_failed, which drops it from the cache, and serves
        // both the message and the controls afterwards.
        const uint32_t word = read_camera_cache(REG_LTR_MODE);
        KX_LOG_WARN() << Q_FUNC_INFO << "The camera still reports its recording mode word"
                      << QStringLiteral("0x%1").arg(word, 8, 16, QLatin1Char('0')) << "after"
                      << confirm_bound_ms << "ms";
        mode_switch_failed(mode_name(mode_of(word)));
        update_ltr_controls(word);
        return;
    }
    // Without dropping the cached word first, the read could be answered with the old one and
    // never reach the camera.
    hub->invalidate_cache(camera->get_ip_addr(), REG_LTR_MODE);
    hub->start_read_reg(camera->get_ip_addr(), REG_LTR_MODE);
}

void PanelCapture::mode_confirmed(uint32_t word)
{
    // The pending state is cleared first, so a later word is treated as an ordinary reading again.
    // The two groups disabled by write_ltr_mode come back here, unless arm-in forbids it, and
    // update_ltr_controls sets the rest.
    mode_write_pending = false;
    pending_mode = 0;
    confirm_timer.stop();
    const bool ok = is_panel_ok_to_enable();
    ui->grp_rec_mode->setEnabled(ok);
    ui->grp_internal_storage->setEnabled(ok);
    if (current_camera()) {
        release_strip();
    }
    update_ltr_controls(word);
}

void PanelCapture::mode_switch_failed(const QString& camera_answer)
{
    // The switch is fully ended before the message opens, because the box runs an event loop in
    // which ticks and answers still arrive. They then find no pending write, and the timer is
    // already stopped.
    mode_write_pending = false;
    pending_mode = 0;
    confirm_timer.stop();
    const bool ok = is_panel_ok_to_enable();
    ui->grp_rec_mode->setEnabled(ok);
    ui->grp_internal_storage->setEnabled(ok);
    CameraMDI* camera = current_camera();
    if (camera) {
        release_strip();
        if (KX_comm* hub = get_comm_ptr()) {
            // The camera is asked afresh, so that the page can follow the mode it really stayed in
            // or reached.
            hub->invalidate_cache(camera->get_ip_addr(), REG_LTR_MODE);
            hub->start_read_reg(camera->get_ip_addr(), REG_LTR_MODE);
        }
    }
    ask(main_window(), switching_title(), switch_failure_text(camera_answer));
}

// Sets the controls from a mode word without writing to the camera. It does nothing while a write
// is under way, so callers clear update_in_progress first.
void PanelCapture::update_ltr_controls(uint32_t word)
{
    CameraMDI* camera = camera_or_log(Q_FUNC_INFO);
    if (!camera || update_in_progress)
        return;
    if (camera->is_vardo()) {
        ui->ltr_enable->setVisible((word & (LONG_RECORD | LONG_RECORD_DUAL)) != 0);
        if (!(word & (LONG_RECORD | LONG_RECORD_DUAL)))
            ui->ltr_enable->setChecked(false);
    }
    const bool ok = is_panel_ok_to_enable();
    // A button is touched only if it is not yet checked, and with its signals blocked, so that
    // showing a mode sets off nothing.
    auto check = [](QRadioButton* button) {
        if (!button->isChecked()) {
            const QSignalBlocker blocker(button);
            button->setChecked(true);
        }
    };
    bool sub_modes = false;
    // Long record is tested first, because its word can carry the streaming bit too: a word with
    // both bits shows long record with its sub-modes, not streaming.
    if (word & LONG_RECORD) {
        check(ui->ltr_enable);
        ui->grp_save_device->setEnabled(false);
        ui->frm_session->setEnabled(false);
        ui->grp_ltr_mode->setEnabled(ok);
        // Long record has sub-modes only together with the dual or the streaming bit; otherwise
        // the sub-mode and burst length frames are disabled.
        if (word & (LONG_RECORD_DUAL | STREAMING)) {
            sub_modes = true;
        } else {
            ui->frm_broc_len->setEnabled(false);
            ui->frm_ltr_mode->setEnabled(false);
        }
    } else if (word & STREAMING) {
        check(ui->zzlr_enable);
        // Streaming needs a device to save to: with an empty device list the index is -1, and the
        // groups stay disabled even if arm-in permits changes.
        const bool usable = ok && ui->cb_devices->currentIndex() >= 0;
        ui->grp_save_device->setEnabled(usable);
        ui->grp_ltr_mode->setEnabled(usable);
        ui->frm_session->setEnabled(usable);
        sub_modes = true;
    } else {
        check(ui->im_enable);
        ui->grp_save_device->setEnabled(false);
        ui->grp_ltr_mode->setEnabled(false);
        // In image memory the session frame is enabled whatever the arm-in state is.
        ui->frm_session->setEnabled(true);
    }
    if (sub_modes) {
        ui->frm_ltr_mode->setEnabled(true);
        const SubMode sub_mode = sub_mode_of(word);
        check(sub_mode == SubMode::Broc ? ui->rb_broc_mode
                : sub_mode == SubMode::Roc ? ui->rb_roc_mode
                                           : ui->rb_basic_mode);
        // The burst length applies to one sub-mode only, so its frame follows the selection made
        // just above.
        ui->frm_broc_len->setEnabled(sub_mode == SubMode::Broc);
        update_broc_len();
    }
    // The session length can depend on the mode just shown, so it is worked out again, unless the
    // user has the focus on the slider.
    if (!ui->sld_session->hasFocus()) {
        update_session(QStringLiteral("update_ltr_controls"));
        update_info();
    }
}

#include "moc_PanelCapture.cpp"
