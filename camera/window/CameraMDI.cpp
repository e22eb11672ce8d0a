#include "CameraMDI.h"

#include "CameraStream.h"
#include "KX_comm.h"
#include "KxCommStreamHub.h"
#include "Logger.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"
#include "kxSensor.h"

#include <QCloseEvent>
#include <QHostAddress>
#include <QMdiArea>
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
constexpr uint32_t REG_AUTOSAVE = 0xA050;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;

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
    streamer = new CAMERA_STREAM::CameraStream(this);
}

CameraMDI::~CameraMDI()
{
    // The stream lets go of the receiver before the window's parts go away.
    if (streamer)
        streamer->detach();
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
    // The stream connects to the new hub here, after the main window has removed every earlier
    // connection from it.
    if (streamer)
        streamer->follow_hub(CAMERA_STREAM::KxCommStreamHub::make(hub));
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

KX_comm* CameraMDI::camera_hub_or_log(const char* signature) const
{
    KX_comm* hub = hub_or_log(signature);
    if (!hub)
        return nullptr;
    if (!camera_ptr) {
        KX_LOG_WARN() << signature << "[CHECK FAILED] The camera pointer was null!";
        return nullptr;
    }
    return hub;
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

bool CameraMDI::is_busy() const
{
    if (!camera_ptr || camera_ptr->busy || in_shutdown || is_offline() || in_calibration())
        return true;
    const uint32_t autosave = read_camera_cache(REG_AUTOSAVE, nullptr);
    const bool saving = (autosave & 0x80000000u) != 0;
    if ((autosave & 0x10000000u) != 0 && !saving)
        return true;
    if (saving && (autosave & 0xFFu) != ((autosave >> 8) & 0xFFu))
        return true;
    return streamer && streamer->is_copying();
}

bool CameraMDI::sync_in_suspended_for(int ms) const
{
    return sync_in_suspended_since.isValid()
        && sync_in_suspended_since.msecsTo(QDateTime::currentDateTimeUtc()) >= ms;
}

void CameraMDI::note_sync_in_suspended()
{
    if (!sync_in_suspended_since.isValid())
        sync_in_suspended_since = QDateTime::currentDateTimeUtc();
}

void CameraMDI::note_sync_in_resumed()
{
    sync_in_suspended_since = QDateTime();
}

bool CameraMDI::is_active_camera_window() const
{
    // The main window's active camera window is the active sub-window of its one MDI area.
    const auto* sub_window = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return sub_window && sub_window->mdiArea() && sub_window->mdiArea()->activeSubWindow() == sub_window;
}

std::unique_ptr<CAMERA_STREAM::StreamHubPort> CameraMDI::stream_hub() const
{
    return CAMERA_STREAM::KxCommStreamHub::make(comm.data());
}

// ---- register front end -----------------------------------------------------------------------

void CameraMDI::start_camera_read_reg(uint32_t reg)
{
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
        return;
    hub->start_read_reg(get_ip_addr(), reg);
}

void CameraMDI::start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate)
{
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
        return;
    if (invalidate)
        hub->invalidate_cache(get_ip_addr(), addr);
    hub->start_read_mem(get_ip_addr(), addr, len);
}

uint32_t CameraMDI::read_camera_cache(uint32_t reg, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
        return 0;
    return hub->read_reg_cache(get_ip_addr(), reg, fresh);
}

std::unique_ptr<QByteArray> CameraMDI::read_camera_buffer(uint32_t addr, bool* fresh) const
{
    if (fresh)
        *fresh = false;
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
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
        if (streamer)
            streamer->detach();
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

// ---- the image stream -------------------------------------------------------------------------

void CameraMDI::connect_streamer()
{
    if (!streamer)
        return;
    disconnect_streamer();
    connect(streamer, &CAMERA_STREAM::CameraStream::detached, this, &CameraMDI::streamer_is_closed);
    connect(streamer, &CAMERA_STREAM::CameraStream::fault, this, &CameraMDI::streamer_faulted);
    connect(streamer, &CAMERA_STREAM::CameraStream::image_received, this, &CameraMDI::streamer_image_received,
            Qt::QueuedConnection);
    connect(streamer, &CAMERA_STREAM::CameraStream::paused, this, &CameraMDI::streamer_is_paused);
    connect(streamer, &CAMERA_STREAM::CameraStream::ready, this, &CameraMDI::streamer_is_ready);
    connect(streamer, &CAMERA_STREAM::CameraStream::streaming, this, &CameraMDI::streamer_is_streaming);
    connect(streamer, &CAMERA_STREAM::CameraStream::timeout, this, &CameraMDI::streamer_image_timeout);
}

void CameraMDI::disconnect_streamer()
{
    if (streamer)
        disconnect(streamer, nullptr, this, nullptr);
}

void CameraMDI::release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer)
{
    if (!streamer || !buffer) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Bad parameter!";
        return;
    }
    streamer->image_release(std::move(buffer));
}

void CameraMDI::streamer_is_ready()
{
    stream_ready = true;
    switch (read_camera_cache(REG_CAMERA_STATE, nullptr)) {
    case 1: // live video
    case 2: // armed
    case 4: // triggered
    case 64: // de-arming
        if (streamer)
            streamer->go_live();
        break;
    default: // review, snapshot, autosave only update the controls; idle does nothing
        break;
    }
}

void CameraMDI::streamer_is_paused()
{
    if (camera_ptr)
        camera_ptr->stream_running = 0;
    else
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    emit video_is_paused();
}

void CameraMDI::streamer_is_streaming()
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    camera_ptr->stream_running = 1;
    emit video_is_streaming();
}

void CameraMDI::streamer_image_received()
{
    using CAMERA_STREAM::StreamImageType;
    while (!in_shutdown && streamer && streamer->get_image_count() > 0) {
        std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame = streamer->image_take_first();
        if (!frame) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "!![RESOURCE EMPTY]!! imageBufferPtr was nullptr!";
            continue;
        }
        const QString tag = QStringLiteral("[CameraMDI::streamer_image_received()]");
        frame->LogMyId(&tag);
        const uint32_t mode = streamer->get_stream_mode();
        const bool live_frame = frame->GetSeqNbr() == 0;
        switch (mode) {
        case CAMERA_STREAM::STREAM_COPY_IMAGE:
        case CAMERA_STREAM::STREAM_SESSION_IMAGE:
            if (live_frame)
                KX_LOG_DEBUG() << Q_FUNC_INFO << "STREAM_COPY_IMAGE: Drop live frame.";
            break;
        case CAMERA_STREAM::STREAM_RAW_METADATA:
            if (live_frame)
                KX_LOG_DEBUG() << Q_FUNC_INFO << "STREAM_RAW_METADATA: Drop live frame.";
            break;
        case CAMERA_STREAM::STREAM_SAVE_IMAGE:
            if (live_frame)
                KX_LOG_DEBUG() << Q_FUNC_INFO << "STREAM_SAVE_IMAGE: Drop live frame.";
            break;
        default:
            // Display: only the newest queued frame counts; the older ones go back at once.
            while (!in_shutdown && streamer->get_image_count() > 0) {
                std::unique_ptr<KX_MEMPOOL::KxImageBuffer> newer = streamer->image_take_first();
                if (!newer) {
                    KX_LOG_DEBUG() << Q_FUNC_INFO << "!![RESOURCE EMPTY LV THROW AWAY]!! imageBufferPtr was nullptr!";
                    break;
                }
                const QString dropped = QStringLiteral("[%1-LV THROW AWAY]").arg(tag);
                frame->LogMyId(&dropped);
                release_buffer(std::move(frame));
                frame = std::move(newer);
            }
            break;
        }
        // The video view, the save engine and the raw-metadata download take frames here once
        // they exist; until then every frame goes straight back to the receiver, so that its
        // stock of buffers never shrinks.
        release_buffer(std::move(frame));
    }
}

void CameraMDI::streamer_image_timeout()
{
    const uint32_t mode = streamer ? streamer->get_stream_mode() : CAMERA_STREAM::STREAM_IDLE_IMAGE;
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "image_type:" << mode;
    switch (mode) {
    case CAMERA_STREAM::STREAM_COPY_IMAGE:
    case CAMERA_STREAM::STREAM_LIVE_IMAGE:
    case CAMERA_STREAM::STREAM_RAW_METADATA:
    case CAMERA_STREAM::STREAM_SAVE_IMAGE:
        // Copy, raw-metadata and save time-outs belong to the transfers that run them.
        break;
    default:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected image_type:" << mode;
        break;
    }
}

void CameraMDI::streamer_faulted()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "The stream faulted.";
    streamer_image_timeout();
}

void CameraMDI::streamer_is_closed()
{
    stream_ready = false;
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    hub->start_write_reg(get_ip_addr(), ZCP::GIGE_REG_CCP, ZCP::LOCK_RELEASE);
}
