/*
 * Joins one camera's record, the register hub, the image stream and the widgets of its window.
 * Register requests go to the hub under the camera's IP address; answers come back later as hub
 * signals or as values in the hub's cache, and questions such as whether the camera is busy are
 * answered from that cache. The stream reports through signals, and the slots here keep the ready,
 * pause and resume flags and the strip's stream toggle in step with it. No hub is attached at
 * construction: follow_hub attaches one, and has to run again when the hub is replaced, because it
 * rebuilds the connections and drops what waited on the earlier hub. The camera record may be
 * null, so the register calls check for it before they send.
 */
#include "CameraMDI.h"

#include "CameraInfo.h"
#include "CameraRecordText.h"
#include "CameraStream.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "KxCommStreamHub.h"
#include "Logger.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"
#include "kxProgressDialog.h"
#include "kxSensor.h"

#include <QCloseEvent>
#include <QHostAddress>
#include <QHostInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstring>

using namespace KX_COMM;

namespace {

constexpr uint32_t REG_STREAM_PORT = 0x0D00;
// A write to this register also sets requested_state, see write_camera_register.
constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
constexpr uint32_t REG_SYNC_IN_CONFIG = 0xE900;
constexpr uint32_t REG_AUTOSAVE = 0xA050;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;

// 0 while no window runs set_offline, 1 while one does (any window of the process).
std::atomic<int> offline_guard { 0 };



}  // namespace

namespace {
// Shared by the whole process. Each window copies it once in its constructor, so a change reaches
// only windows created afterwards.
uint32_t g_default_refresh_period = CameraMDI::default_refresh_period_ms;
}

// Zero does not mean "no refresh": it brings back the built-in period.
void CameraMDI::set_default_refresh_period(uint32_t ms)
{
    g_default_refresh_period = ms == 0 ? default_refresh_period_ms : ms;
}

CameraMDI::CameraMDI(QWidget* parent)
    : QWidget(parent)
    , refresh_period(g_default_refresh_period)
{
    read_settings();
    streamer = new CAMERA_STREAM::CameraStream(this);
    connect_save_engine();
    // the evaluation may ask and touch the share: it runs after the read completion has returned
    connect(this, &CameraMDI::zzlr_status_ready, this, &CameraMDI::do_zzlr_review, Qt::QueuedConnection);
    // The host may be null. The window then works without the closing connection and without the
    // minimum size for touch.
    CameraWindowHost* host = CameraWindowHost::instance();
    if (host)
        host->connect_closing(*this);

    layout = new QVBoxLayout(this);
    camera_info = new CameraInfo(this);
    // uint32_t travels in this window's queued signals.
    if (QMetaType::fromName("uint32_t") != QMetaType::fromType<uint32_t>())
        QMetaType::registerNormalizedTypedef("uint32_t", QMetaType::fromType<uint32_t>());
    // The strip only reports what the user did; the slots of this window do the camera work.
    connect(camera_info, &CameraInfo::camera_name_changed, this, &CameraMDI::new_camera_name);
    connect(camera_info, &CameraInfo::framerate_changed, this, &CameraMDI::framerate_changed);
    connect(camera_info, &CameraInfo::stream_toggle, this, &CameraMDI::user_stream_request);
    connect(camera_info, &CameraInfo::update_clicked, this, &CameraMDI::do_camera_update);
    connect_strip_focus();
    // The toggle stays disabled until the stream reports ready in a live state, paused or
    // streaming.
    camera_info->enable_stream(false);
    if (host && host->touch_enabled())
        setMinimumSize(748, 390);
    video_player = new CameraVideo(this);
    // Stretch 0 against 7: the strip keeps its preferred height and the video view takes the extra
    // space.
    layout->addWidget(camera_info, 0);
    layout->addWidget(video_player, 7);
    make_recording_widgets();
    setLayout(layout);
    setFocusPolicy(Qt::StrongFocus);
}

// The settings are written and the refresh timer and save engine stopped while the camera record
// and the stream are still there. Only then are the parts taken down.
CameraMDI::~CameraMDI()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Enter";
    write_settings();
    stop_refresh_timer();
    close_save_engine();
    if (layout && camera_info)
        layout->removeWidget(camera_info);
    if (video_player) {
        if (layout)
            layout->removeWidget(video_player);
        disconnect_view_actions();
        // The deletion is deferred, so the pointer is cleared at once to keep later teardown steps
        // from using the player.
        video_player->deleteLater();
        video_player = nullptr;
    }
    if (sensor)
        sensor->deleteLater();
    // From here on the register calls of this window find no camera and send nothing.
    camera_ptr = nullptr;
    // The stream lets go of the receiver before the window's parts go away.
    if (streamer) {
        streamer->detach();
        streamer->deleteLater();
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Exit";
}

// Missing keys fall back to the defaults given here. The SaveSettings group is only read:
// write_settings stores the other two groups and leaves that one alone.
void CameraMDI::read_settings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("EventMarkers"));
    useEventMarkers = settings.value(QStringLiteral("useEventMarkers"), false).toBool();
    logicIsAnd = settings.value(QStringLiteral("logicIsAnd"), true).toBool();
    eventSelections.clear();
    for (const QVariant& value : settings.value(QStringLiteral("eventSelections")).toList())
        eventSelections.append(value.toInt());
    // Guarantees at least eight entries, so that indexes 0 to 7 exist. A stored list of three gets
    // five zeros; a list longer than eight is kept as it is.
    while (eventSelections.size() < 8)
        eventSelections.append(0);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("SaveSettings"));
    autodownload_metadata = settings.value(QStringLiteral("autodownload_metadata"), true).toBool();
    zzlr_device_label = settings.value(QStringLiteral("dest_zzlr_device_label")).toString();
    zzlr_device_name = settings.value(QStringLiteral("dest_zzlr_device_name")).toString();
    zzlr_device_mountdir = settings.value(QStringLiteral("dest_zzlr_device_mountdir")).toString();
    zzlr_device_tag = settings.value(QStringLiteral("dest_zzlr_device_tag")).toString();
    zzlr_device_type = settings.value(QStringLiteral("dest_zzlr_device_type"), 0).toUInt();
    zzlr_session_len = settings.value(QStringLiteral("dest_zzlr_session_len"), 0).toULongLong();
    settings.endGroup();
    settings.beginGroup(QStringLiteral("vt_reticle"));
    vt_area = settings.value(QStringLiteral("area"), 50).toInt();
    vt_change = settings.value(QStringLiteral("change"), 50).toInt();
    mark_only = settings.value(QStringLiteral("mark_only"), false).toBool();
    vt_refresh = settings.value(QStringLiteral("refresh"), 16).toInt();
    settings.endGroup();
}

// The keys carry no camera identity, so all camera windows share them. With several windows open,
// the last one destroyed decides what is stored.
void CameraMDI::write_settings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("EventMarkers"));
    settings.setValue(QStringLiteral("useEventMarkers"), useEventMarkers);
    settings.setValue(QStringLiteral("logicIsAnd"), logicIsAnd);
    QVariantList selections;
    for (const int value : std::as_const(eventSelections))
        selections.append(value);
    settings.setValue(QStringLiteral("eventSelections"), selections);
    settings.endGroup();
    settings.beginGroup(QStringLiteral("vt_reticle"));
    settings.setValue(QStringLiteral("change"), vt_change);
    settings.setValue(QStringLiteral("area"), vt_area);
    settings.setValue(QStringLiteral("mark_only"), mark_only);
    settings.setValue(QStringLiteral("refresh"), vt_refresh);
    settings.endGroup();
}

// A missing record counts as a match, so callers get true both for null and for a model text
// containing either marker.
bool CameraMDI::is_vardo(const KX_CAMERA_INFO* info)
{
    if (!info)
        return true;
    const QString model = record_field_text(info->model, sizeof(info->model));
    return model.contains(QLatin1StringView("WD")) || model.contains(QLatin1StringView("JQ"));
}

// ---- the hub ----------------------------------------------------------------------------------

void CameraMDI::follow_hub(KX_comm* hub)
{
    // Removes every connection from the old hub to this window, including those made by
    // connect_camera_signals. Without it, following the same hub twice would deliver each reply
    // twice, as the connections below are not unique ones.
    if (comm)
        disconnect(comm, nullptr, this, nullptr);
    // Groups pending with an earlier hub are never answered by the new one.
    pending_groups.clear();
    comm = hub;
    // A null hub is accepted: the window is then left without connections, and the register calls
    // log the missing hub and return.
    if (hub) {
        // Every camera's replies come on these signals; each slot keeps its own camera's.
        connect(hub, &KX_comm::read_reg_complete, this, &CameraMDI::read_complete, Qt::QueuedConnection);
        connect(hub, &KX_comm::msg_timeout, this, &CameraMDI::msg_timeout_event, Qt::QueuedConnection);
        connect(hub, &KX_comm::read_incomplete, this, &CameraMDI::read_incomplete_event, Qt::QueuedConnection);
        connect_camera_signals();
    }
    if (sensor)
        sensor->follow_hub(hub);
    // The stream connects to the new hub here, after the main window has removed every earlier
    // connection from it.
    if (streamer)
        streamer->follow_hub(CAMERA_STREAM::KxCommStreamHub::make(hub));
    // A start-up read sent through the earlier hub is never answered: the stream waits no longer.
    if (startup_read_pending)
        end_startup_read();
}

// Makes only the connections that the window's current flags call for. It can be called again
// after a flag changes: existing connections are not doubled.
void CameraMDI::connect_camera_signals()
{
    KX_comm* hub = comm.data();
    if (!hub)
        return;
    // Unique makes a repeated connect do nothing; queued lets the slot run from the event loop and
    // not inside the hub's emit.
    constexpr auto queued_once = static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection);
    if (controlling) {
        connect(hub, &KX_comm::write_reg_complete, this, &CameraMDI::write_complete, queued_once);
        connect(hub, &KX_comm::camera_offline_status_changing, this, &CameraMDI::camera_offline, queued_once);
    }
    if (awaiting_unsol_socket)
        connect(hub, &KX_comm::unsol_socket_ready, this, &CameraMDI::unsol_socket_is_ready, queued_once);
    // Not queued, unlike the others: with Unique alone the type stays automatic, so the slot runs
    // inside the emit when the hub emits in this window's thread.
    if (unsol_connected)
        connect(hub, &KX_comm::unsol_msg_received, this, &CameraMDI::handle_unsol_msg, Qt::UniqueConnection);
}

// Creates the sensor on first use and returns the same one afterwards. It must be given the
// current hub here, since follow_hub passes a hub on only to a sensor that already exists.
kxSensor* CameraMDI::make_sensor()
{
    if (!sensor) {
        sensor = new kxSensor(this);
        sensor->follow_hub(comm.data());
    }
    return sensor;
}

// The signature is the caller's, so that the log names the method that needed the hub.
KX_comm* CameraMDI::hub_or_log(const char* signature) const
{
    if (!comm)
        KX_LOG_ERROR() << signature << "No comms pointer!";
    return comm;
}

// Stricter than hub_or_log: a non-null result means that both the hub and the camera record exist.
// It does not say that the camera is online, which callers check themselves.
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

// Hub signals carry the replies of all cameras, so a slot needs this test to pick out its own.
// Without a camera record the comparison is against no_camera_ip.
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
    // Each arg call fills the lowest-numbered marker left, so the loop fills the text from left to
    // right. Bytes 0x00 and 0x1B give "00:1b:" at the start: two digits, zero padded, lower case.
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
    return record_field_text(camera_ptr->device_version, sizeof(camera_ptr->device_version));
}

uint32_t CameraMDI::get_blob_size() const
{
    // 5 MiB or 20 MiB.
    return is_vardo() ? 0x500000 : 0x1400000;
}

uint32_t CameraMDI::get_pfmd_size() const
{
    return is_vardo() ? 32 : 64;
}

// No camera record counts as offline, so a false result also proves that camera_ptr is set.
bool CameraMDI::is_offline() const
{
    return !camera_ptr || camera_ptr->offline != 0;
}

bool CameraMDI::is_sync_in_enabled() const
{
    // Only the low four bits decide: 0x21 gives 1 and counts as enabled, 0x22 gives 2 and does
    // not. An offline camera reads as 0, hence not enabled.
    return camera_ptr && (read_camera_cache(REG_SYNC_IN_CONFIG, nullptr) & 0xF) == 1;
}

bool CameraMDI::is_busy() const
{
    // Offline has to be ruled out before the cache is read: an offline read returns 0, which would
    // look like an idle autosave register.
    if (!camera_ptr || camera_ptr->opened || in_shutdown || is_offline() || in_calibration())
        return true;
    const uint32_t autosave = read_camera_cache(REG_AUTOSAVE, nullptr);
    const bool saving = (autosave & 0x80000000u) != 0;
    // Bit 28 counts only while bit 31 is clear: 0x10000000 means busy here, while 0x90000000 is
    // left to the next test.
    if ((autosave & 0x10000000u) != 0 && !saving)
        return true;
    // (an autosave no window serves holds nothing up: its recordings wait for the operator)
    if (saving && (autosave & 0xFFu) != ((autosave >> 8) & 0xFFu) && !is_autosave_unserved())
        return true;
    // The autosave test above compares the two lowest bytes: 0x80000305 has 5 against 3 and is
    // busy, 0x80000505 has 5 against 5 and is not. What remains is a copy running on the stream.
    return streamer && streamer->is_copying();
}

// False while no suspension is noted. The limit is inclusive: exactly ms milliseconds already
// count.
bool CameraMDI::sync_in_suspended_for(int ms) const
{
    return sync_in_suspended_since.isValid() && sync_in_suspended_since.msecsTo(sync_in_now()) >= ms;
}

void CameraMDI::note_sync_in_suspended()
{
    // Only the first call of a suspension sets the start, so repeated notes do not restart the
    // measured time.
    if (!sync_in_suspended_since.isValid())
        sync_in_suspended_since = sync_in_now();
}

void CameraMDI::note_sync_in_resumed()
{
    // A null QDateTime is invalid, which marks "not suspended" and lets the next note start a new
    // period.
    sync_in_suspended_since = QDateTime();
}

bool CameraMDI::is_active_camera_window() const
{
    // The main window's active camera window is the active sub-window of its one MDI area.
    const auto* sub_window = qobject_cast<const QMdiSubWindow*>(parentWidget());
    // False as well when the window does not sit in an MDI sub-window, or when that sub-window is
    // in no area.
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
    // Only starts the read. The answer arrives through read_reg_complete, or can be looked up
    // later with read_camera_cache.
    hub->start_read_reg(get_ip_addr(), reg);
}

void CameraMDI::start_camera_read_buf(uint32_t addr, uint32_t len, bool invalidate)
{
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
        return;
    // The old copy is dropped before the request goes out; doing it afterwards could discard the
    // new answer.
    if (invalidate)
        hub->invalidate_cache(get_ip_addr(), addr);
    hub->start_read_mem(get_ip_addr(), addr, len);
}

// Returns 0 when there is no hub, no camera or the camera is offline, which looks the same as a
// register holding 0. Callers that must tell these apart use camera_cache_holds or fresh.
uint32_t CameraMDI::read_camera_cache(uint32_t reg, bool* fresh) const
{
    // Cleared first, so that each early return reports the value as not fresh.
    if (fresh)
        *fresh = false;
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub || is_offline())
        return 0;
    return hub->read_reg_cache(get_ip_addr(), reg, fresh);
}

bool CameraMDI::camera_cache_holds(uint32_t reg) const
{
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    return hub && !is_offline() && hub->reg_cache_holds(get_ip_addr(), reg);
}

// The caller owns the returned buffer and must expect null: that is the result without hub or
// camera and for an offline camera.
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
    // The requested state is noted before the checks below, so it is kept even when the write
    // itself is dropped.
    if (reg == REG_CHANGE_CAMERA_STATE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Requesting state change" << value;
        requested_state = value;
    }
    // The plain hub check is used so that a missing camera is logged below as a normal event and
    // not as a failed check.
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    // A window that has let go of its camera (closing, or the camera gone) sends nothing more:
    // its last writes are dropped as a matter of course.
    if (!camera_ptr) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera_ptr: the write of" << QStringLiteral("0x%1").arg(reg, 0, 16) << "is dropped.";
        return;
    }
    if (is_offline()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The camera is offline: the write of" << QStringLiteral("0x%1").arg(reg, 0, 16) << "is dropped.";
        return;
    }
    // Noted only once the write is sure to be handed to the hub, and before the call, so that
    // dropped writes leave no entry.
    if (reg == REG_AUTOSAVE)
        autosave_writes_pending.append(value);
    hub->start_write_reg(get_ip_addr(), reg, value);
}

// Unlike a register write, a buffer write for a missing or offline camera is dropped without a log
// line.
void CameraMDI::write_camera_buffer(uint32_t addr, const QByteArray& data)
{
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub || !camera_ptr || is_offline())
        return;
    hub->start_write_mem(get_ip_addr(), addr, data);
}

void CameraMDI::set_heartbeat_timeout(uint32_t ms)
{
    // Shorter times are raised to the minimum; a request of 0 therefore sets the minimum too.
    write_camera_register(ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, std::max(ms, min_heartbeat_timeout_ms));
}

// Returns 0 when the group was requested or is already on its way, -1 when a check here fails or
// the group is refused, and otherwise the hub's own error code.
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
    // Registers the group as pending before anything is sent. A group that is already pending
    // counts as success and causes no second request.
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

// ---- the image stream -------------------------------------------------------------------------

void CameraMDI::connect_streamer()
{
    if (!streamer)
        return;
    // Makes the call repeatable: without it a second call would run each slot twice per signal.
    disconnect_streamer();
    connect(streamer, &CAMERA_STREAM::CameraStream::detached, this, &CameraMDI::streamer_is_closed);
    connect(streamer, &CAMERA_STREAM::CameraStream::fault, this, &CameraMDI::streamer_faulted);
    // Queued, so the frames are drained on a later turn of the event loop and not inside the
    // stream's emit.
    connect(streamer, &CAMERA_STREAM::CameraStream::image_received, this, &CameraMDI::streamer_image_received,
            Qt::QueuedConnection);
    connect(streamer, &CAMERA_STREAM::CameraStream::paused, this, &CameraMDI::streamer_is_paused);
    connect(streamer, &CAMERA_STREAM::CameraStream::ready, this, &CameraMDI::streamer_is_ready);
    connect(streamer, &CAMERA_STREAM::CameraStream::streaming, this, &CameraMDI::streamer_is_streaming);
    connect(streamer, &CAMERA_STREAM::CameraStream::timeout, this, &CameraMDI::streamer_image_timeout);
}

void CameraMDI::disconnect_streamer()
{
    // Cuts every signal from the stream to this window, not only those that connect_streamer made.
    if (streamer)
        disconnect(streamer, nullptr, this, nullptr);
}

// Takes ownership and passes it back to the stream. Without a stream the buffer is destroyed on
// return, as the parameter owns it.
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
    // The state comes from the cache and is compared as a whole value. If the camera is offline
    // the cache gives 0, which ends in the default branch: the toggle stays as it is and the
    // stream does not go live.
    switch (read_camera_cache(REG_CAMERA_STATE, nullptr)) {
    case 1: // live video
    case 2: // armed
    case 4: // triggered
    case 64: // de-arming
        if (camera_info)
            camera_info->enable_stream(true);
        // A pause asked for while the packet-size test ran ends the test and stands: the stream
        // waits for the next Play.
        if (streamer && !pause_in_flight)
            streamer->go_live();
        break;
    case 8: // review
    case 16: // snapshot
    case 32: // autosave
        if (camera_info)
            camera_info->enable_stream(false);
        break;
    default: // idle and anything else
        break;
    }
}

void CameraMDI::streamer_is_paused()
{
    if (camera_ptr)
        camera_ptr->stream_running = 0;
    else
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    if (camera_info)
        camera_info->enable_stream(true);
    else
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera_info was a nullptr!";
    // Cleared before done_saving and the signal below, so that code they call no longer sees a
    // pause on its way.
    pause_in_flight = false;
    if (save_done_pending) {
        // Reset before the call, so a pause reported while done_saving runs does not finish the
        // save twice.
        save_done_pending = false;
        done_saving();
    }
    emit video_is_paused();
    // Looked at after the signal on purpose: a listener may use the pause to start a transfer, and
    // the check below has to see that.
    if (resume_when_paused) {
        resume_when_paused = false;
        // Unless whoever waited for the pause has started a transfer or a save meanwhile.
        if (streamer && streamer->is_paused() && !is_saving())
            resume_video_request();
    }
}

void CameraMDI::streamer_is_streaming()
{
    // A stream that runs again has no pause on its way.
    pause_in_flight = false;
    // Without a camera record or strip the method stops here, and video_is_streaming is not
    // emitted.
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!camera_info) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera_info was a nullptr!";
        return;
    }
    camera_ptr->stream_running = 1;
    camera_info->enable_stream(true);
    emit video_is_streaming();
}

void CameraMDI::streamer_image_received()
{
    // A drain runs within one turn of the event loop, and the stream mode only changes when the
    // state machine applies a posted request: one reading serves the whole drain.
    if (streamer)
        drain_frames(streamer->get_stream_mode());
}

void CameraMDI::streamer_image_timeout()
{
    // Without a stream the idle mode is assumed, which falls into the default branch and is only
    // logged.
    const uint32_t mode = streamer ? streamer->get_stream_mode() : CAMERA_STREAM::STREAM_IDLE_IMAGE;
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "image_type:" << mode;
    // The stream mode tells which transfer was waiting for the image, and only that transfer's
    // handler runs.
    switch (mode) {
    case CAMERA_STREAM::STREAM_RAW_METADATA:
        raw_metadata_timeout();
        break;
    case CAMERA_STREAM::STREAM_COPY_IMAGE:
        copy_video_timeout();
        break;
    // A live image that fails to arrive belongs to no transfer, so there is nothing to end or
    // repeat.
    case CAMERA_STREAM::STREAM_LIVE_IMAGE:
        break;
    case CAMERA_STREAM::STREAM_SAVE_IMAGE:
        save_video_timeout();
        break;
    case CAMERA_STREAM::STREAM_SESSION_IMAGE:
        session_save_timeout();
        break;
    default:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected image_type:" << mode;
        break;
    }
}

void CameraMDI::streamer_faulted()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "The stream faulted.";
    // The waiting transfer is told first, because its handler is chosen by the current stream
    // mode; the stream is set up again only afterwards.
    streamer_image_timeout();
    reinit_faulted_stream();
}

void CameraMDI::streamer_is_closed()
{
    // All three flags describe a stream that no longer exists. A resume left set would restart
    // video at the first pause of the next one.
    stream_ready = false;
    pause_in_flight = false;
    resume_when_paused = false;
    KX_comm* hub = camera_hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    // Gives up the control privilege so that another application can take the camera. It goes
    // straight to the hub, without the offline check of write_camera_register, so the release is
    // handed over even if the record says offline.
    hub->start_write_reg(get_ip_addr(), ZCP::GIGE_REG_CCP, ZCP::LOCK_RELEASE);
}

// Matches whole values only. A value without a case is shown as at least four hex digits: 0x1F, if
// it has none, gives "Untranslated: 001f".
QString CameraMDI::state_name(uint32_t state)
{
    switch (state) {
    case STATE_IDLE: return QStringLiteral("GIGE_CAMERA_STATE_IDLE");
    case STATE_LIVE_VIDEO: return QStringLiteral("GIGE_CAMERA_STATE_LIVE_VIDEO");
    case STATE_ARMED: return QStringLiteral("GIGE_CAMERA_STATE_ARMED");
    case STATE_TRIGGERED: return QStringLiteral("GIGE_CAMERA_STATE_TRIGGERED");
    case STATE_REVIEW: return QStringLiteral("GIGE_CAMERA_STATE_REVIEW");
    case STATE_SNAPSHOT: return QStringLiteral("GIGE_CAMERA_STATE_SNAPSHOT");
    case STATE_AUTOSAVE: return QStringLiteral("GIGE_CAMERA_STATE_AUTOSAVE");
    case STATE_DEARMING: return QStringLiteral("GIGE_CAMERA_STATE_DEARMING");
    case STATE_SHUTDOWN: return QStringLiteral("GIGE_CAMERA_STATE_SHUTDOWN");
    default: return QStringLiteral("Untranslated: %1").arg(state, 4, 16, QLatin1Char('0'));
    }
}

#include "moc_CameraMDI.cpp"
