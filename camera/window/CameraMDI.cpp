#include "CameraMDI.h"

#include "KX_comm.h"
#include "Logger.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"
#include "kxSensor.h"

#include <QCloseEvent>
#include <QHostAddress>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace KX_COMM;

namespace {

constexpr uint32_t REG_STREAM_PORT = 0x0D00;
constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
constexpr uint32_t REG_SYNC_IN_CONFIG = 0xE900;

// 0 while no window runs set_offline, 1 while one does (any window of the process).
std::atomic<int> offline_guard { 0 };

// The text of a fixed-size record field up to its first NUL.
QString field_text(const char* field, std::size_t size)
{
    const auto* end = static_cast<const char*>(std::memchr(field, '\0', size));
    return QString::fromUtf8(field, end ? end - field : static_cast<qsizetype>(size));
}

QString hex(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

}  // namespace

CameraMDI::CameraMDI(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

CameraMDI::~CameraMDI()
{
    camera_ptr = nullptr;
}

bool CameraMDI::is_vardo(const KX_CAMERA_INFO* info)
{
    if (!info)
        return true;
    const QString model = field_text(info->model, sizeof(info->model));
    return model.contains(QLatin1StringView("WD")) || model.contains(QLatin1StringView("JQ"));
}

// ---- the hub ----------------------------------------------------------------------------------

void CameraMDI::follow_hub(KX_comm* hub)
{
    if (comm)
        disconnect(comm, nullptr, this, nullptr);
    // Groups pending with an earlier hub are never answered by the new one.
    pending_groups.clear();
    comm = hub;
    if (hub) {
        connect(hub, &KX_comm::read_reg_complete, this, &CameraMDI::read_complete, Qt::QueuedConnection);
        connect(hub, &KX_comm::msg_timeout, this, &CameraMDI::msg_timeout_event, Qt::QueuedConnection);
    }
    if (sensor)
        sensor->follow_hub(hub);
}

kxSensor* CameraMDI::make_sensor()
{
    if (!sensor) {
        sensor = new kxSensor(this);
        sensor->follow_hub(comm.data());
    }
    return sensor;
}

KX_comm* CameraMDI::hub_or_log(const char* signature) const
{
    if (!comm)
        KX_LOG_ERROR() << signature << "No comms pointer!";
    return comm;
}

bool CameraMDI::is_own_camera(uint32_t ip_addr) const
{
    return ip_addr == get_ip_addr();
}

// ---- identity ---------------------------------------------------------------------------------

uint32_t CameraMDI::get_ip_addr() const
{
    return camera_ptr ? camera_ptr->ip_addr : no_camera_ip;
}

QString CameraMDI::get_ip_string() const
{
    return ZCP::host_address_from_key(get_ip_addr()).toString();
}

QString CameraMDI::get_mac_address() const
{
    if (!camera_ptr)
        return {};
    QString text = QStringLiteral("%1:%2:%3:%4:%5:%6");
    for (const uint8_t byte : camera_ptr->mac)
        text = text.arg(byte, 2, 16, QLatin1Char('0'));
    return text;
}

QString CameraMDI::get_window_title() const
{
    if (!camera_ptr)
        return {};
    return QStringLiteral("%1 [%2]").arg(get_ip_string(), get_mac_address());
}

QString CameraMDI::get_software_version() const
{
    if (!camera_ptr)
        return {};
    return field_text(camera_ptr->device_version, sizeof(camera_ptr->device_version));
}

uint32_t CameraMDI::get_blob_size() const
{
    return is_vardo() ? 0x500000 : 0x1400000;
}

uint32_t CameraMDI::get_pfmd_size() const
{
    return is_vardo() ? 32 : 64;
}

bool CameraMDI::is_offline() const
{
    return !camera_ptr || camera_ptr->offline != 0;
}

bool CameraMDI::is_sync_in_enabled() const
{
    return camera_ptr && (read_camera_cache(REG_SYNC_IN_CONFIG, nullptr) & 0xF) == 1;
}

// ---- register front end -----------------------------------------------------------------------

void CameraMDI::start_camera_read_reg(uint32_t reg)
{
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (is_offline())
        return;
    hub->start_read_reg(get_ip_addr(), reg);
}

void CameraMDI::start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate)
{
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (is_offline())
        return;
    if (invalidate)
        hub->invalidate_cache(get_ip_addr(), addr);
    hub->start_read_mem(get_ip_addr(), addr, len);
}

uint32_t CameraMDI::read_camera_cache(uint32_t reg, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return 0;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return 0;
    }
    if (is_offline())
        return 0;
    return hub->read_reg_cache(get_ip_addr(), reg, fresh);
}

std::unique_ptr<QByteArray> CameraMDI::read_camera_buffer(uint32_t addr, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return nullptr;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return nullptr;
    }
    if (is_offline())
        return nullptr;
    return hub->read_mem_cache(get_ip_addr(), addr, fresh);
}

void CameraMDI::write_camera_register(uint32_t reg, uint32_t value)
{
    if (reg == REG_CHANGE_CAMERA_STATE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Requesting state change" << value;
        requested_state = value;
    }
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    if (!camera_ptr) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera_ptr";
        return;
    }
    if (is_offline()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_ptr is offline";
        return;
    }
    hub->start_write_reg(get_ip_addr(), reg, value);
}

void CameraMDI::write_camera_buffer(uint32_t addr, const QByteArray& data)
{
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub || !camera_ptr || is_offline())
        return;
    hub->start_write_mem(get_ip_addr(), addr, data);
}

void CameraMDI::set_heartbeat_timeout(uint32_t ms)
{
    write_camera_register(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, std::max(ms, min_heartbeat_timeout_ms));
}

int CameraMDI::read_camera_registers(QSharedPointer<KxCamRegGroup> group)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return -1;
    }
    if (!comm) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
        return -1;
    }
    if (!group || group->get_reg_list().isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return -1;
    }
    if (is_offline()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The camera is offline and cannot read register information!";
        return -1;
    }
    switch (pending_groups.take(group)) {
    case KxCamRegGroupPending::TakeResult::Refused:
        return -1;
    case KxCamRegGroupPending::TakeResult::AlreadyPending:
        return 0;
    case KxCamRegGroupPending::TakeResult::Taken:
        break;
    }
    const int result = comm->start_read_multireg(get_ip_addr(), group->get_reg_list());
    if (result != 0)
        KX_LOG_WARN() << Q_FUNC_INFO << KxCamRegGroup::log_tag
                      << QStringLiteral("The comm_ptr->start_read_multireg returned error:%1").arg(result);
    return result;
}

void CameraMDI::remove_register_group(uint32_t last_reg)
{
    pending_groups.remove_groups(last_reg);
}

// ---- replies from the hub ---------------------------------------------------------------------

void CameraMDI::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr) || in_shutdown)
        return;
    const REG_ADDR_LIST completed = pending_groups.answer(reg_addr);
    for (const uint32_t last_reg : completed)
        emit group_read_complete(ip_addr, last_reg);
}

void CameraMDI::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (!is_own_camera(ip_addr))
        return;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "ip_addr:" << get_ip_string() << "reg_addr:" << hex(reg_addr)
                   << "read_op:" << (read_op ? "true" : "false");
    if (reg_addr == ZCP::GIGE_REG_CCP && !read_op) {
        if (!in_shutdown) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Timeout for GIGE_REG_CCP.";
            write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        }
        return;
    }
    if (!read_op)
        return;
    KX_LOG_WARN() << Q_FUNC_INFO << "Communication timeout while reading group register:" << hex(reg_addr);
    remove_register_group(reg_addr);
}

// ---- going offline ----------------------------------------------------------------------------

void CameraMDI::set_offline(bool close_window)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "close_window:" << (close_window ? "true" : "false")
                   << "in_shutdown:" << (in_shutdown ? "true" : "false");
    int free_guard = 0;
    if (!offline_guard.compare_exchange_strong(free_guard, 1)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Already here...bailing...";
        return;
    }
    if (in_shutdown) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Already in shutdown...bail";
    } else if (KX_comm* hub = hub_or_log(Q_FUNC_INFO)) {
        if (camera_ptr) {
            const uint32_t ip = get_ip_addr();
            hub->start_write_reg(ip, REG_STREAM_PORT, 0);
            hub->start_write_reg(ip, ZCP::GIGE_REG_CCP, ZCP::LOCK_RELEASE);
            hub->set_offline(ip, true);
            hub->disconnect_cam(ip);
            camera_ptr->offline = 1;
            camera_ptr->offline_holdoff = offline_holdoff_scans;
        }
        if (close_window) {
            in_shutdown = true;
            close_from_event_loop();
        }
    }
    offline_guard.store(0);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Done.";
}

void CameraMDI::close_from_event_loop()
{
    // Closed from the event loop: set_offline may run inside a handler of this very window.
    QTimer::singleShot(0, this, [this] {
        if (auto* sub_window = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub_window->close();
        else
            close();
    });
}

void CameraMDI::closeEvent(QCloseEvent* event)
{
    if (!in_shutdown)
        set_offline(true);
    event->accept();
}
