/*
 * Binds a control-panel page to a camera and carries its register traffic. The binding, kept as an
 * address, connects the stream signals and filters incoming reads, whereas the register helpers go
 * to whichever camera window the dock has current. A write goes to that camera first and then to
 * the other members of a locked group. Each group write is remembered as an address and register
 * pair until take_fan_out_ack matches it with its acknowledge or time-out. Helpers that find no
 * dock, hub or camera return early instead of failing.
 */
#include "SVPanelWidget.h"

#include "CameraMDI.h"
#include "ControlPanel.h"
#include "KX_comm.h"
#include "KxCamRegGroup.h"
#include "Logger.h"
#include "PanelHost.h"
#include "SourceText.h"

#include <QAbstractSlider>
#include <QMetaType>

namespace {

// Queued connections look argument types up by name. Where Qt already normalises uint32_t to its
// built-in uint there is nothing to add. The constructor runs this for each page, which is
// harmless because registering the same type again has no further effect.
void register_uint32_alias()
{
    // Signals with uint32_t arguments must be queueable under that name.
    if (QByteArray(QMetaObject::normalizedType("uint32_t")) != QByteArray("uint"))
        qRegisterMetaType<uint32_t>("uint32_t");
}

}  // namespace

// The cast leaves panel null when the parent is not a ControlPanel. The page then has no current
// camera, and toggle_visibility does nothing.
SVPanelWidget::SVPanelWidget(QWidget* parent)
    : QWidget(parent)
    , panel(qobject_cast<ControlPanel*>(parent))
{
    register_uint32_alias();
}

SVPanelWidget::~SVPanelWidget() = default;

// The height is taken before any collapse. expanded must be true before the toggle, which flips
// it, and the dock is not told of a resize at this point. In a constructor the virtual
// toggle_visibility resolves to the class under construction, not to a class derived from it.
void SVPanelWidget::init_panel(bool collapse)
{
    full_height = height();
    expanded = true;
    if (collapse)
        toggle_visibility(false);
}

void SVPanelWidget::camera_connect(uint32_t ip)
{
    // Binding twice to the same address would connect the signals twice, and each event would then
    // arrive twice. Call camera_disconnect before binding to another address, since the two
    // handles hold only one pair of connections.
    if (ip == bound_ip)
        return;
    bound_ip = ip;
    PanelHost* host = PanelHost::instance();
    CameraMDI* window = host ? host->find_camera_window(ip) : nullptr;
    if (!window)
        return;
    bound_window = window;
    paused_connection = connect(window, &CameraMDI::video_is_paused, this, &SVPanelWidget::stream_paused);
    streaming_connection = connect(window, &CameraMDI::video_is_streaming, this, &SVPanelWidget::stream_live);
    // The signals report only later changes, so the starting state comes from the camera record.
    // Without a record the video counts as paused.
    video_paused = !(window->get_camera_info() && window->get_camera_info()->stream_running);
}

void SVPanelWidget::camera_disconnect()
{
    // Address 0 means unbound. Only the two stored connections are cut; camera_state and
    // video_paused keep their last values.
    if (bound_ip == 0)
        return;
    disconnect(paused_connection);
    disconnect(streaming_connection);
    bound_window.clear();
    bound_ip = 0;
}

void SVPanelWidget::toggle_visibility(bool notify_parent)
{
    if (!panel)
        return;
    // expanded still holds the old state here, so its negation is the new visibility. The flip has
    // to follow this line.
    setVisible(!expanded);
    expanded = !expanded;
    panel->setPanelArrow(this, expanded ? Qt::DownArrow : Qt::UpArrow);
    if (notify_parent)
        panel->childResized(this);
}

void SVPanelWidget::collapse_panel()
{
    // The test makes the call repeatable: without it, collapsing a collapsed page would open it.
    if (expanded)
        toggle_visibility(true);
}

void SVPanelWidget::expand_panel()
{
    if (!expanded)
        toggle_visibility(true);
}

void SVPanelWidget::enable_panel_button(bool enable)
{
    if (panel)
        panel->panelButtonEnable(this, enable);
}

void SVPanelWidget::handle_unsol_msg(uint32_t, uint32_t, uint32_t) {}

void SVPanelWidget::msg_timeout_event(uint32_t, uint32_t, bool) {}

void SVPanelWidget::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    // Reads of other cameras and registers are ignored here.
    if (ip_addr == bound_ip && reg_addr == 0xE854)
        camera_state = read_camera_cache(0xE854);
}

void SVPanelWidget::stream_live()
{
    video_paused = false;
}

void SVPanelWidget::stream_paused()
{
    video_paused = true;
}

void SVPanelWidget::write_complete(uint32_t, uint32_t) {}

KX_comm* SVPanelWidget::get_comm_ptr() const
{
    PanelHost* host = PanelHost::instance();
    KX_comm* hub = host ? host->hub() : nullptr;
    if (!hub)
        KX_LOG_ERROR() << Q_FUNC_INFO << "No comms pointer!";
    return hub;
}

CameraMDI* SVPanelWidget::current_camera() const
{
    return panel ? panel->current_camera() : nullptr;
}

uint32_t SVPanelWidget::read_camera_cache(uint32_t reg, bool* fresh) const
{
    // Cleared first so that each early return reports a missing value. A returned 0 alone cannot
    // tell a register that holds 0 from one that was not read.
    if (fresh)
        *fresh = false;
    KX_comm* hub = get_comm_ptr();
    if (!hub)
        return 0;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return 0;
    }
    return hub->read_reg_cache(camera->get_ip_addr(), reg, fresh);
}

void SVPanelWidget::start_camera_read(uint32_t reg)
{
    KX_comm* hub = get_comm_ptr();
    if (!hub)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    // A busy camera gets neither the invalidation nor the read, so its cached value stays usable.
    if (camera->is_busy())
        return;
    // The old value is dropped before the read starts, so that it is not taken for the answer.
    hub->invalidate_cache(camera->get_ip_addr(), reg);
    hub->start_read_reg(camera->get_ip_addr(), reg);
}

// True means only that the group was handed to the camera, not that values have arrived. A busy
// camera and a null or empty group give false without a log entry.
bool SVPanelWidget::read_camera_registers(QSharedPointer<KxCamRegGroup> group)
{
    PanelHost* host = PanelHost::instance();
    if (!host || !host->hub()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
        return false;
    }
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    if (camera->is_busy() || !group || group->get_reg_list().isEmpty())
        return false;
    camera->read_camera_registers(group);
    return true;
}

void SVPanelWidget::write_camera_register(uint32_t reg, uint32_t value, bool reset_retries, bool even_when_busy)
{
    KX_comm* hub = get_comm_ptr();
    if (!hub)
        return;
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera pointer!";
        return;
    }
    const bool reachable = camera->get_camera_info() && !camera->is_offline() && !camera->is_shutting_down();
    // For a busy camera that is online, the default skips the write and even_when_busy sends it.
    // The retry count and the last register and value change only when the write is really sent.
    if (even_when_busy ? reachable : !camera->is_busy()) {
        if (reset_retries)
            write_retry_count = 0;
        last_register = reg;
        last_value = value;
        hub->start_write_reg(camera->get_ip_addr(), reg, value);
    }
    // Reached even when the current camera was skipped as busy, so the grouped cameras still get
    // the value.
    fan_out(reg, value);
}

void SVPanelWidget::fan_out(uint32_t reg, uint32_t value)
{
    PanelHost* host = PanelHost::instance();
    MultiCamGroup* group = host ? host->multicam_group() : nullptr;
    if (!group) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null multicam dock!";
        return;
    }
    if (!group->is_locked())
        return;
    KX_comm* hub = host->hub();
    CameraMDI* current = current_camera();
    const QList<CameraMDI*> members = group->grouped_windows();
    for (int i = 0; i < members.size(); ++i) {
        CameraMDI* member = members.at(i);
        if (!member) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Null camera pointer at index:" << i;
            return;
        }
        // write_camera_register has already dealt with the current camera; a write here would be a
        // second one.
        if (member == current)
            continue;
        // The broadcast key would reach every camera: a member without its own record is skipped,
        // like one that is offline or shutting down. Busy members still get the write.
        if (!member->get_camera_info() || member->is_offline() || member->is_shutting_down()) {
            KX_LOG_WARN() << Q_FUNC_INFO << "Skipping grouped camera at index:" << i
                          << "(no camera record, offline or shutting down)";
            continue;
        }
        const uint32_t ip = member->get_ip_addr();
        if (ip == KX_comm::BROADCAST_KEY)
            continue;
        hub->start_write_reg(ip, reg, value);
        // One entry is added per write, so two writes of a register to the same camera leave two
        // entries, and each acknowledge uses up one.
        fan_out_writes.append({ ip, reg });
    }
}

bool SVPanelWidget::take_fan_out_ack(uint32_t ip_addr, uint32_t reg_addr, bool timed_out)
{
    const int index = fan_out_writes.indexOf(QPair<uint32_t, uint32_t>(ip_addr, reg_addr));
    // Not a group write, so the caller treats the event as its own. From here on the result is
    // true, even when no status can be fetched.
    if (index < 0)
        return false;
    fan_out_writes.removeAt(index);
    KX_comm* hub = get_comm_ptr();
    PanelHost* host = PanelHost::instance();
    if (!hub || !host)
        return true;
    // A time-out brings no status to take, so a non-zero placeholder leads it into the error
    // branch.
    const uint32_t status = timed_out ? 0xFFFFFFFF : hub->take_write_status(ip_addr, reg_addr);
    if (status == 0)
        return true;
    CameraMDI* member = host->find_camera_window(ip_addr);
    const QString camera = member ? member->get_window_title() : QString::number(ip_addr, 16);
    // A lambda, because the text is needed both for the status bar and for the log's sourceText.
    // The register is padded to four hex digits: 0x54 appears as 0x0054.
    const auto make_text = [&]() -> QString {
        return tr("%1 refused register 0x%2: %3")
            .arg(camera)
            .arg(reg_addr, 4, 16, QLatin1Char('0'))
            .arg(timed_out ? tr("no answer") : KX_comm::gev_status_to_string(status));
    };
    const QString text = make_text();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
    host->set_status_text(text);
    return true;
}

const SVPanelWidget* SVPanelWidget::get_panel(int index) const
{
    const SVPanelWidget* page = panel ? qobject_cast<const SVPanelWidget*>(panel->getPanel(index)) : nullptr;
    if (!page)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Invalid panel_index:" << index;
    return page;
}

void SVPanelWidget::set_slider(QAbstractSlider* slider, uint32_t value, bool block_signals)
{
    if (!slider || slider->value() == static_cast<int>(value))
        return;
    // The earlier blocking state is restored rather than set to false, so a caller that had
    // blocked the slider itself still finds it blocked.
    const bool was_blocked = block_signals ? slider->blockSignals(true) : false;
    slider->setValue(static_cast<int>(value));
    if (block_signals)
        slider->blockSignals(was_blocked);
}

#include "moc_SVPanelWidget.cpp"
