// The lens page: construction, binding to a camera, the request cycle of the lens documents, the
// camera state, and the handlers of the controls that write lens commands.
#include "PanelLens.h"

#include "CameraMDI.h"
#include "ControlPanel.h"
#include "KX_comm.h"
#include "LensDocuments.h"
#include "Logger.h"
#include "PanelHost.h"
#include "ZcpCodec.h"
#include "kxSlider.h"
#include "kxSwitchButton.h"
#include "ui_PanelLens.h"

#include <QAction>
#include <QEvent>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLineEdit>
#include <QTimer>
#include <QTimerEvent>

using namespace LENS_DOCS;

namespace {

constexpr uint32_t REG_CAMERA_STATE = 0xE854;

// Asks the installed host anew on each call instead of keeping a pointer, because the host can be
// uninstalled while the page lives. Null when there is no host or the host has no hub, so callers
// test the result.
KX_comm* hub_of_host()
{
    PanelHost* host = PanelHost::instance();
    return host ? host->hub() : nullptr;
}

}  // namespace

PanelLens::PanelLens(QWidget* parent)
    : SVPanelWidget(parent)
    , ui(std::make_unique<Ui::PanelLens>())
{
    ui->setupUi(this);
    // Taken right after setupUi, before a lens document can write to these labels. changeEvent
    // compares by index with this list, so it has to stay in the order of lensLabels().
    for (const auto& [label, text] : lensLabels())
        form_lens_texts.append(text);

    // The power switch takes the place of the form's placeholder button in the header.
    power_switch = new kxSwitchButton(this, kxSwitchButton::ON_OFF);
    power_switch->setFixedSize(ui->pb_power->maximumSize());
    // replaceWidget hands back the layout item of the old button, which the caller owns, hence the
    // delete. The button itself is not deleted by this and remains a child of the page, so it is
    // hidden below.
    delete ui->horizontalLayout_5->replaceWidget(ui->pb_power, power_switch, Qt::FindChildrenRecursively);
    ui->pb_power->hide();

    for (kxSlider* slider : { ui->aperture_slide, ui->focus_slide, ui->zoom_slide })
        slider->throttle_ms = throttle_ms;

    connect(ui->aperture_slide, &kxSlider::released, this, &PanelLens::apertureSliderReleased);
    // Both change signals of a slider lead to the same slot. The slot compares the value with the
    // last one sent, so a second signal for a value already written does nothing.
    connect(ui->aperture_slide, &ClickableSlider::valueChanged, this, &PanelLens::apertureSlideSlowChange);
    connect(ui->aperture_slide, &kxSlider::valueSlowChanged, this, &PanelLens::apertureSlideSlowChange);
    // Queued so that the slot runs after the spin box has finished its own handling of the change,
    // and a text selection made during that handling is cleared too.
    connect(ui->aperture_spin, &QDoubleSpinBox::valueChanged, this, &PanelLens::apertureSpinValueChanged,
        Qt::QueuedConnection);
    connect(ui->focus_slide, &kxSlider::released, this, &PanelLens::focusSliderReleased);
    connect(ui->focus_slide, &ClickableSlider::valueChanged, this, &PanelLens::focusSlideSlowChange);
    connect(ui->focus_slide, &kxSlider::valueSlowChanged, this, &PanelLens::focusSlideSlowChange);
    connect(ui->focus_step_spin, &QSpinBox::editingFinished, this, &PanelLens::focusStepSizeChanged);
    connect(ui->focus_tele_tb, &QToolButton::pressed, this, &PanelLens::focusStepTele);
    connect(ui->focus_wide_tb, &QToolButton::pressed, this, &PanelLens::focusStepWide);
    connect(power_switch, &kxSwitchButton::valueChanged, this, &PanelLens::switchPowerChanged);
    connect(ui->zoom_slide, &kxSlider::released, this, &PanelLens::zoomSliderReleased);
    connect(ui->zoom_slide, &ClickableSlider::valueChanged, this, &PanelLens::zoomSlideSlowChange);
    connect(ui->zoom_slide, &kxSlider::valueSlowChanged, this, &PanelLens::zoomSlideSlowChange);
    ui->pb_autofocus->hide();
    ui->pb_autofocus->setEnabled(false);
    connect(ui->pb_autofocus, &QPushButton::pressed, this, &PanelLens::autoFocus);
    if (parent) {
        PanelHost* host = PanelHost::instance();
        if (QAction* action = host ? host->action(QStringLiteral("action_lens_control")) : nullptr)
            connect(action, &QAction::triggered, this, &PanelLens::toggle_visibility_action);
    }

    init_panel(true);

    ui->controls_group->hide();
    power_switch->hide();
    ui->headerBorder->hide();
    adjustSize();
    repaint();
    // The page starts disabled and is enabled in applyCameraState() only when lens_connected is
    // set, so no control can send a command before a lens is known.
    setEnabled(false);
}

PanelLens::~PanelLens() = default;

// ---- binding -----------------------------------------------------------------------------------

void PanelLens::camera_connect(uint32_t ip)
{
    // Binding to the same address again changes nothing, which also keeps the hub signals from
    // being connected twice.
    if (ip == camera_ip)
        return;
    camera_ip = ip;
    ++binding;
    KX_comm* hub = hub_of_host();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get a KX_comm object!";
        return;
    }
    // Queued, so the handlers run from the event loop and not inside the hub's emit. The handles
    // are kept so that camera_disconnect() can drop exactly these connections.
    hub_connections = {
        connect(hub, &KX_comm::read_reg_complete, this, &PanelLens::read_complete, Qt::QueuedConnection),
        connect(hub, &KX_comm::msg_timeout, this, &PanelLens::msg_timeout_event, Qt::QueuedConnection),
        connect(hub, &KX_comm::unsol_msg_received, this, &PanelLens::handle_unsol_msg, Qt::QueuedConnection),
        connect(hub, &KX_comm::write_reg_complete, this, &PanelLens::write_complete, Qt::QueuedConnection),
    };
    SVPanelWidget::camera_connect(ip);
    ui->pb_autofocus->hide();
    ui->pb_autofocus->setEnabled(false);

    CameraMDI* camera = current_camera();
    if (!camera)
        return;
    if (camera->is_vardo()) {
        showNoLensLook(QT_TR_NOOP("Lens control disabled"));
        return;
    }
    // The request cycle starts from zero for the new camera. An info_asked_at of -1 lets the first
    // status of this binding ask for the information again. The steps from here on start no read
    // themselves: update_panel() does that.
    lens_connected = false;
    parse_tries = 0;
    empty_reads = 0;
    retry_reg = 0;
    info_asked_at = -1;
    write_ready = true;
    read_pending = false;
    if (valid_lens_data) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Panel incorrectly has valid_lens_data while connecting to "
                      << camera->get_camera_name();
        valid_lens_data = false;
    }
    showLensStatus(QT_TR_NOOP("Acquiring lens information..."));
}

void PanelLens::camera_disconnect()
{
    // Cleared ahead of the address test, so the flag is down even when the page was not bound.
    // camera_connect() logs a warning if it still finds it set.
    valid_lens_data = false;
    if (camera_ip == 0)
        return;
    // A status read armed by a zoom or aperture command must not fire after the page is bound to
    // another camera.
    stopStatusTimer();
    camera_ip = 0;
    ++binding;
    SVPanelWidget::camera_disconnect();
    // Noted before the list is cleared: an empty list means that camera_connect() found no hub.
    const bool had_hub = !hub_connections.isEmpty();
    for (const QMetaObject::Connection& connection : std::as_const(hub_connections))
        disconnect(connection);
    hub_connections.clear();
    if (!had_hub || !hub_of_host()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to get a KX_comm object!";
        return;
    }
    showNoLensLook(QT_TR_NOOP("Lens control disabled"));
}

// While a read is outstanding, including the wait before a repeat, a refresh is skipped.
// read_pending falls again when a document parses, when the repeats are used up or when the read
// times out. An enabled page needs only a new status; a disabled one resets its state and starts
// over with the information document.
void PanelLens::update_panel()
{
    SVPanelWidget::update_panel();
    CameraMDI* camera = current_camera();
    if (!camera || read_pending)
        return;
    if (camera->is_vardo()) {
        showNoLensLook(QT_TR_NOOP("Lens control disabled"));
        return;
    }
    if (isEnabled()) {
        requestStatus();
        return;
    }
    write_ready = true;
    lens_connected = false;
    parse_tries = 0;
    showLensStatus(QT_TR_NOOP("Acquiring lens information..."));
    requestInfo();
}

void PanelLens::toggle_visibility(bool notify_parent)
{
    SVPanelWidget::toggle_visibility(notify_parent);
    // Only a page that has just become visible is refreshed; hiding it reads nothing.
    if (isVisible() && current_camera())
        update_panel();
}

// ---- requests ----------------------------------------------------------------------------------

void PanelLens::startRead(uint32_t reg, bool new_request)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    if (new_request)
        empty_reads = 0;
    camera->start_camera_read_buf(reg, DOCUMENT_BYTES, true);
}

void PanelLens::requestInfo()
{
    request(GIGE_REG_LENS_INFO_JSON, true);
}

void PanelLens::requestStatus()
{
    request(GIGE_REG_LENS_STATUS_JSON, true);
}

void PanelLens::request(uint32_t reg, bool new_request)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    if (camera->is_vardo())
        return;
    startRead(reg, new_request);
    // Stays set through the repeats, not only until the first reply, so that update_panel() cannot
    // start a second cycle between two tries.
    read_pending = true;
}

void PanelLens::retry_read()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    if (camera->is_vardo())
        return;
    // retry_reg names the document to repeat and is 0 when there is none. The repeat goes through
    // startRead() with new_request false, so empty_reads goes on counting towards its limit.
    if (retry_reg == GIGE_REG_LENS_INFO_JSON || retry_reg == GIGE_REG_LENS_STATUS_JSON)
        startRead(retry_reg, false);
    retry_reg = 0;
}

// ---- replies, events, time-outs ----------------------------------------------------------------

void PanelLens::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // The base class gets each completion, also those of other cameras; the address filter below
    // is for this page's own work.
    SVPanelWidget::read_complete(ip_addr, reg_addr);
    if (ip_addr != camera_ip)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    if (reg_addr == REG_CAMERA_STATE) {
        applyCameraState(read_camera_cache(REG_CAMERA_STATE));
        return;
    }
    if (reg_addr != GIGE_REG_LENS_INFO_JSON && reg_addr != GIGE_REG_LENS_STATUS_JSON)
        return;
    if (camera->is_vardo())
        return;
    const std::unique_ptr<QByteArray> reply = camera->read_camera_buffer(reg_addr, nullptr);
    if (!reply) {
        handleEmptyReply(reg_addr);
        return;
    }
    // The camera answers the whole count read: the document, then zeros.
    const QString text = replyText(*reply);
    // The shortest JSON document, {} or [], has two characters, so anything shorter counts as an
    // empty reply and not as a parse error.
    if (text.size() < 2) {
        handleEmptyReply(reg_addr);
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Only unreadable text gives a null document. A valid JSON array passes this test, and
    // object() then yields an empty object.
    if (document.isNull()) {
        handleParseFailure(reg_addr, error.errorString(), text);
        return;
    }
    // Cleared before the document is applied, not after: a status may itself request the
    // information, and the read_pending set by that request has to survive.
    read_pending = false;
    parse_tries = 0;
    empty_reads = 0;
    if (reg_addr == GIGE_REG_LENS_INFO_JSON)
        applyLensInfo(document.object());
    else
        applyLensStatus(document.object());
    // The camera window reads the camera state only inside register lists (whose completion names
    // their last register) and the hub keeps the state the camera announces: the page follows the
    // state it holds as soon as a document tells whether a lens is connected.
    if (KX_comm* hub = hub_of_host(); hub && hub->reg_cache_holds(ip_addr, REG_CAMERA_STATE))
        applyCameraState(hub->read_reg_cache(ip_addr, REG_CAMERA_STATE, nullptr));
}

// Counts empty replies up to empty_read_limit. With a limit of 10, replies 1 to 10 each arm a
// repeat after 100 ms, and the 11th is passed on as a failed parse. The repeats of that failure
// keep empty_reads at 10, so each further empty reply is a failed parse at once. A camera that
// answers nothing but empty replies is thus read 14 times, counted from parse_tries 0.
void PanelLens::handleEmptyReply(uint32_t reg)
{
    if (empty_reads >= empty_read_limit) {
        handleParseFailure(reg, QStringLiteral("%1 empty replies").arg(empty_reads + 1), QString());
        return;
    }
    ++empty_reads;
    retry_reg = reg;
    // A repeat belongs to its binding: one armed before the page was bound again is dropped.
    QTimer::singleShot(retry_ms, Qt::PreciseTimer, this, [this, bound = binding] {
        if (binding == bound)
            retry_read();
    });
}

void PanelLens::handleParseFailure(uint32_t reg, const QString& error, const QString& text)
{
    const bool info = reg == GIGE_REG_LENS_INFO_JSON;
    KX_LOG_DEBUG() << Q_FUNC_INFO
                   << (info ? "GIGE_REG_LENS_INFO_JSON Try: " : "GIGE_REG_LENS_STATUS_JSON Try: ") << parse_tries
                   << "Got a parse err:" << error << "str:" << text;
    // With a limit of 3, failures at parse_tries 0, 1 and 2 each arm a repeat and the fourth one
    // gives up. The count is not reset here: that happens at the next parsed document, at a new
    // binding, or when update_panel() finds the page disabled.
    if (parse_tries >= parse_try_limit) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Giving up.";
        // Without the information there is no lens to show. A status that fails leaves the
        // controls as they are.
        if (info)
            showNoLens();
        // Lets the next refresh read again; otherwise update_panel() would return early from now
        // on.
        read_pending = false;
        return;
    }
    ++parse_tries;
    // The repeat keeps what is left of the request's empty-reply allowance.
    QTimer::singleShot(retry_ms, Qt::PreciseTimer, this, [this, bound = binding, reg] {
        if (binding == bound)
            request(reg, false);
    });
}

void PanelLens::handle_unsol_msg(uint32_t ip_addr, uint32_t reg_addr, uint32_t reg_value)
{
    if (ip_addr != camera_ip)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    // The event only tells that the status changed, since a document does not fit into its 32-bit
    // value, so the status is read from the camera. The camera state below does fit and is applied
    // directly.
    if (reg_addr == GIGE_REG_LENS_STATUS_JSON) {
        if (!camera->is_vardo())
            requestStatus();
    } else if (reg_addr == REG_CAMERA_STATE) {
        applyCameraState(reg_value);
    }
}

// The four listed states disable the page whatever lens is attached. In all others it follows
// lens_connected, so a state that arrives before the lens is known leaves the page disabled;
// read_complete() applies the state again after each document.
void PanelLens::applyCameraState(uint32_t state)
{
    switch (state) {
    case CameraMDI::STATE_IDLE:
    case CameraMDI::STATE_REVIEW:
    case CameraMDI::STATE_SNAPSHOT:
    case CameraMDI::STATE_AUTOSAVE:
        setEnabled(false);
        break;
    default:
        setEnabled(lens_connected);
        break;
    }
}

void PanelLens::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (ip_addr != camera_ip)
        return;
    // Visibility limits only the logging. The flag below is cleared for a hidden page as well, or
    // its next refresh would be skipped.
    if (isVisible())
        KX_LOG_DEBUG() << Q_FUNC_INFO << QStringLiteral("ip_addr: 0x%1 reg_addr: 0x%2 read_op: %3")
                                             .arg(ip_addr, 0, 16)
                                             .arg(reg_addr, 0, 16)
                                             .arg(read_op ? QStringLiteral("true") : QStringLiteral("false"));
    // A lost read of the page's own documents is over: the next refresh may read again.
    if (read_op && (reg_addr == GIGE_REG_LENS_INFO_JSON || reg_addr == GIGE_REG_LENS_STATUS_JSON))
        read_pending = false;
}

void PanelLens::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != camera_ip)
        return;
    KX_comm* hub = hub_of_host();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (reg_addr != GIGE_REG_LENS_SETTINGS_JSON)
        return;
    const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
    if (status != 0) {
        // The hub's address key is turned into host byte order first, because QHostAddress takes
        // its IPv4 number in that order.
        const QString text = QStringLiteral("Unable to write register 0x%1 to IP adddress %2")
                                 .arg(reg_addr, 0, 16)
                                 .arg(QHostAddress(KX_COMM::ZCP::host_order_from_key(ip_addr)).toString());
        KX_LOG_ERROR() << Q_FUNC_INFO << text;
    }
    // Set after a failed write too, so that one refused command does not block the controls that
    // wait for write_ready.
    write_ready = true;
}

void PanelLens::timerEvent(QTimerEvent* event)
{
    SVPanelWidget::timerEvent(event);
    if (event->timerId() == status_timer) {
        // Qt timers repeat until they are killed, so stopping it at the first tick makes this a
        // single shot. It also puts status_timer back to -1, which lets the next command arm it
        // again.
        stopStatusTimer();
        requestStatus();
    }
}

void PanelLens::stopStatusTimer()
{
    if (status_timer != -1)
        killTimer(status_timer);
    status_timer = -1;
}

void PanelLens::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // New texts could make child widgets emit change signals, and the handlers here would take
        // those for user input. blockSignals() returns the former state, which is kept per child
        // so that a widget blocked before stays blocked at the end.
        const QList<QWidget*> children = findChildren<QWidget*>();
        QList<bool> blocked;
        blocked.reserve(children.size());
        for (QWidget* child : children)
            blocked.append(child->blockSignals(true));
        // retranslateUi puts back the form's texts ("<No Lens Detected>", "Zoom:", ...) also where a
        // lens's documents wrote theirs: those stay, the ones made with tr() (the status line among
        // them) in the new language.
        const QList<QPair<QLabel*, QString>> shown = lensLabels();
        const QList<QString> former_form_texts = form_lens_texts;
        ui->retranslateUi(this);
        form_lens_texts.clear();
        for (int i = 0; i < shown.size(); ++i) {
            QLabel* label = shown.at(i).first;
            // Read before the label is overwritten below: at this point it holds the form's text
            // in the new language, which the next language change compares with.
            form_lens_texts.append(label->text());
            // A label that still showed the form's own text keeps the new translation. For
            // example, a zoom label showing "Zoom:" is left alone, while one showing "Zoom [EZ]:"
            // is built again from zoom_ez.
            if (shown.at(i).second == former_form_texts.value(i))
                continue;
            // A null lens_status means that the line shows a lens name, which is not translated
            // and is put back unchanged by the last branch.
            if (label == ui->lens_name && lens_status)
                label->setText(tr(lens_status));
            else if (label == ui->zoom_lbl)
                label->setText(zoom_ez ? tr("Zoom [EZ]:") : tr("Zoom [MZ]:"));
            else if (label == ui->focus_lbl)
                label->setText(manual_focus ? tr("Focus [MF]:") : tr("Focus [AF]:"));
            else
                label->setText(shown.at(i).second);
        }
        for (int i = 0; i < children.size(); ++i)
            children.at(i)->blockSignals(blocked.at(i));
    }
    QWidget::changeEvent(event);
}

// The order is part of the contract: form_lens_texts is matched with this list by index. The
// constructor and changeEvent() both build from it, so a further label needs to be added only
// here.
QList<QPair<QLabel*, QString>> PanelLens::lensLabels() const
{
    QList<QPair<QLabel*, QString>> labels;
    for (QLabel* label : { ui->lens_name, ui->zoom_lbl, ui->focus_lbl, ui->aperture_min_lbl, ui->aperture_max_lbl,
             ui->zoom_min_lbl, ui->zoom_max_lbl, ui->focus_min_lbl })
        labels.append({ label, label->text() });
    return labels;
}

// ---- the controls ------------------------------------------------------------------------------

QString PanelLens::cameraName() const
{
    CameraMDI* camera = current_camera();
    return camera ? camera->get_camera_name() : QString();
}

// Does not look at write_ready or change it; the callers that allow one command at a time do that
// themselves.
void PanelLens::writeSettings(const QByteArray& document)
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    camera->write_camera_buffer(GIGE_REG_LENS_SETTINGS_JSON, document);
}

// Sent without waiting for write_ready, unlike the zoom, aperture and focus commands.
void PanelLens::switchPowerChanged(bool value)
{
    writeSettings(powerCommand(value));
}

void PanelLens::autoFocus()
{
    if (write_ready)
        writeSettings(autofocusCommand());
}

// Sends the slider's position unless a command is outstanding or the position was the last one
// sent. With last_zoom at 4, a drag to 7 writes 7 and clears write_ready. A move to 9 before the
// write completes is not sent or queued; the release sends 9 if the write has completed by then.
void PanelLens::zoomSliderReleased()
{
    if (!write_ready)
        return;
    const int value = ui->zoom_slide->value();
    if (value == last_zoom)
        return;
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    last_zoom = value;
    writeSettings(zoomCommand(value));
    // An armed timer is left running, so the status is read 500 ms after the first command of a
    // series, not after the last.
    if (status_timer == -1)
        status_timer = startTimer(status_delay_ms, Qt::CoarseTimer);
    write_ready = false;
}

void PanelLens::zoomSlideSlowChange(int value)
{
    if (value != last_zoom)
        zoomSliderReleased();
}

// Works like zoomSliderReleased(), with aperture_index as the last value sent. The camera test
// comes before the index is stored: otherwise a command that was never sent would count as sent,
// and the same index would be skipped later.
void PanelLens::apertureSliderReleased()
{
    if (!write_ready)
        return;
    const int index = ui->aperture_slide->value();
    if (index == aperture_index)
        return;
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    aperture_index = index;
    writeSettings(apertureCommand(index));
    if (status_timer == -1)
        status_timer = startTimer(status_delay_ms, Qt::CoarseTimer);
    write_ready = false;
}

void PanelLens::apertureSlideSlowChange(int value)
{
    if (value == aperture_index)
        return;
    // Called before apertureSliderReleased() tests write_ready, so the display follows the slider
    // even while a command is outstanding.
    showAperture(value);
    apertureSliderReleased();
}

void PanelLens::apertureSpinValueChanged(double)
{
    // The spin box's lineEdit() is protected, so its editor is looked up as a child widget.
    if (QLineEdit* edit = ui->aperture_spin->findChild<QLineEdit*>())
        edit->deselect();
}

// Same gate as for zoom and aperture, but no status timer is armed here. Without valid lens data
// the command is still sent, only with a warning in the log.
void PanelLens::focusSliderReleased()
{
    if (!write_ready)
        return;
    const int position = ui->focus_slide->value();
    if (position == last_focus)
        return;
    if (!current_camera()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera connected.";
        return;
    }
    last_focus = position;
    if (!valid_lens_data)
        KX_LOG_WARN() << Q_FUNC_INFO << "Writing to GIGE_REG_LENS_SETTINGS_JSON before read_connected_lens_data for "
                      << cameraName();
    writeSettings(focusCommand(position));
    write_ready = false;
}

void PanelLens::focusSlideSlowChange(int value)
{
    if (value == last_focus)
        return;
    updateFocusButtons(value);
    focusSliderReleased();
}

// setValue() already triggers focusSlideSlowChange() through the slider's signal. From 100 with a
// step of 10 that writes 90 and stores it in last_focus, so the direct call after it returns
// early. The slider clamps to its range, so at its lower end the value stays and nothing is
// written. focusStepWide() is the same upwards.
void PanelLens::focusStepTele()
{
    ui->focus_slide->setValue(ui->focus_slide->value() - focus_step);
    focusSliderReleased();
    updateFocusButtons(ui->focus_slide->value());
}

void PanelLens::focusStepWide()
{
    ui->focus_slide->setValue(ui->focus_slide->value() + focus_step);
    focusSliderReleased();
    updateFocusButtons(ui->focus_slide->value());
}

void PanelLens::focusStepSizeChanged()
{
    // Runs on editingFinished, so half-typed numbers are not used. The page step is set as well,
    // to make paging on the slider move as far as the step buttons.
    focus_step = ui->focus_step_spin->value();
    ui->focus_slide->setPageStep(focus_step);
}

// ---- what capture saving reads -----------------------------------------------------------------

double PanelLens::getFNumber() const
{
    return ui->aperture_spin->value();
}

void PanelLens::getLensName(std::string& name) const
{
    // Taken from the stored name and not from the lens_name label, which may be showing a status
    // such as "Acquiring lens information...". The bytes are UTF-8.
    name = lens_name_str.toUtf8().toStdString();
}

#include "moc_PanelLens.cpp"
