// The camera window's connection to its camera: attaching, the control lock, the heartbeat, the
// periodic refresh, the completion and time-out dispatch, and going offline, closing and shutdown.
#include "CameraMDI.h"
#include "CameraReview.h"

#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraRecordText.h"
#include "CameraStream.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "ZcpCodec.h"
#include "ZcpConstants.h"
#include "kxSensor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QVersionNumber>

#include <atomic>
#include <cstring>

using namespace KX_COMM;

namespace {

constexpr uint32_t REG_USER_DEF_NAME = 0x00E8;
constexpr uint32_t REG_STREAM_PORT = 0x0D00;
constexpr uint32_t REG_AUTOSAVE = 0xA050;
constexpr uint32_t REG_ACTIVE_METADATA = 0xC2A0;
constexpr uint32_t REG_TRUNCATE = 0xC0FC;
constexpr uint32_t REG_HEAD_CONNECTED = 0xC06C;
constexpr uint32_t REG_BOOT_REPORT = 0xC078;
constexpr uint32_t REG_BATTERY = 0xC098;
constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;
constexpr uint32_t REG_MEDIA_STATUS = 0xC068;
constexpr uint32_t REG_MEDIA_JSON = 0xC0B0;
constexpr uint32_t REG_IMAGE_DESTINATION = 0xC290;
constexpr uint32_t REG_SAVE_STATE = 0xC298;
constexpr uint32_t REG_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr int USER_NAME_BYTES = 16;

// The 24 registers read once when the control lock is first taken.
const REG_ADDR_LIST& startup_registers()
{
    static const REG_ADDR_LIST list { 0xE854, 0xA004, 0xE950, 0xC078, 0xA054, 0xA058, 0xC2B4, 0xC2B8, 0xC290, 0xC294,
        0xD300, 0xD304, 0xE81C, 0xE820, 0xA020, 0xA024, 0xA050, 0xC7B0, 0xC014, 0xC018, 0xC100, 0xC010, 0xC01C,
        0xA030 };
    return list;
}

// The status strip's rate, exposure and trigger position, which the start-up list leaves out: read
// once too, so that a window the control panel has never shown still shows the camera's figures.
const REG_ADDR_LIST& status_strip_registers()
{
    static const REG_ADDR_LIST list { 0xE824, 0xE82C, 0xC080 };
    return list;
}

// 0 while no window runs set_offline, 1 while one does (any window of the process).
std::atomic<int> offline_guard { 0 };

QString hex(uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

const char* yes_no(bool value)
{
    return value ? "true" : "false";
}


} // namespace

// ---- attaching and the control lock -------------------------------------------------------------

void CameraMDI::set_camera_info(KX_CAMERA_INFO* info)
{
    KX_comm* hub = comm.data();
    if (!hub) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The communications pointer was null!";
        return;
    }
    if (!info) {
        if (camera_ptr) {
            hub->disconnect_cam(get_ip_addr());
            camera_ptr = nullptr;
        }
        return;
    }
    camera_ptr = info;
    camera_ptr->stream_running = 0;
    KX_LOG_TRACE() << Q_FUNC_INFO << "serial_no:" << record_field_text(info->serial_number, sizeof(info->serial_number));
    if (!hub->connect_cam(get_ip_addr())) {
        KX_LOG_ERROR() << Q_FUNC_INFO << QStringLiteral("Unable to connect to camera %1!").arg(get_ip_string());
        return;
    }
    setWindowTitle(get_window_title());
    controlling = true;
    connect_camera_signals();
    in_startup = true;
    hub->start_write_reg(get_ip_addr(), ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
    if (camera_info)
        camera_info->display_camera_name();
    apply_view_cursors();
}

void CameraMDI::process_ccp_write(uint32_t status)
{
    if (in_shutdown) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Lock released";
        QTimer::singleShot(100, this, &CameraMDI::finish_shutdown);
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    if (status != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Unable to write GIGE_REG_CCP to IP adddress %1. Status=%2")
                              .arg(get_ip_string(), QString::number(status, 16));
        // the window may go (closed otherwise) while the box is open
        NestedLoopGuard guard(this);
        QMessageBox::critical(host ? host->main_widget() : nullptr, get_camera_name(),
            tr("Unable to lock the camera. Make sure someone else is not already connected."), QMessageBox::Ok);
        if (guard.gone())
            return;
        close_from_event_loop();
        return;
    }
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    if (host)
        host->change_mdi_child(this);
    hub->start_write_reg(get_ip_addr(), ZCP::GIGE_REG_HEARTBEAT_TIMEOUT, refresh_period + heartbeat_margin_ms);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "in_startup:" << yes_no(in_startup);
    if (in_startup) {
        in_startup = false;
        awaiting_unsol_socket = true;
        connect_camera_signals();
        connect(this, &CameraMDI::group_read_complete, this, &CameraMDI::chk_refresh_cache_read,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        connect(this, &CameraMDI::group_read_complete, this, &CameraMDI::chk_camera_preference_read,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        // One read of the start-up list, behind the heartbeat write that the hub's write queue
        // sends from the event loop; its registers are handled one by one as they complete. The
        // image stream waits for its answer.
        startup_read_pending = true;
        QTimer::singleShot(0, this, [this] {
            if (comm && camera_ptr && !is_offline()) {
                if (comm->start_read_multireg(get_ip_addr(), startup_registers()) != 0)
                    end_startup_read();
                comm->start_read_multireg(get_ip_addr(), status_strip_registers());
            } else {
                end_startup_read();
            }
        });
        make_sensor();
    }
    restart_refresh_timer();
}

void CameraMDI::restart_refresh_timer()
{
    stop_refresh_timer();
    refresh_timer_id = startTimer(static_cast<int>(refresh_period), Qt::CoarseTimer);
}

void CameraMDI::stop_refresh_timer()
{
    if (refresh_timer_id != 0) {
        killTimer(refresh_timer_id);
        refresh_timer_id = 0;
    }
}

void CameraMDI::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == refresh_timer_id)
        refresh_cache();
    else
        QWidget::timerEvent(event);
}

void CameraMDI::refresh_cache()
{
    if (is_offline() || in_shutdown || in_calibration())
        return;
    if (long_operation || !streamer || streamer->is_copying() || streamer->is_playback()
        || streamer->is_single_frame_pending()) {
        start_camera_read_reg(ZCP::GIGE_REG_CCP);
        return;
    }
    QSharedPointer<KxCamRegGroup> group = make_refresh_group();
    if (!group) {
        KX_LOG_TRACE() << Q_FUNC_INFO << KxCamRegGroup::create_failed_text;
        return;
    }
    read_camera_registers(group);
}

QSharedPointer<KxCamRegGroup> CameraMDI::make_refresh_group() const
{
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group)
        return group;
    // Reading 0x0A00 keeps the heartbeat alive and tells whether control is still ours.
    group->add_reg(ZCP::GIGE_REG_CCP);
    if (!is_vardo())
        group->add_reg(0xC7CC);
    for (const uint32_t reg : { 0xC084u, 0xC068u, 0xC098u, 0xC06Cu, 0xC03Cu, 0xC0ACu, 0xA050u, 0xC380u, 0xE844u,
             0xA054u, 0xA058u })
        group->add_reg(reg);
    group->add_last_reg(REG_SAVE_STATE);
    return group;
}

void CameraMDI::chk_refresh_cache_read(uint32_t ip_addr, uint32_t reg_addr)
{
    if (is_own_camera(ip_addr) && reg_addr == REG_SAVE_STATE)
        update_status();
}

void CameraMDI::update_status()
{
    if (!camera_info) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera_info was a nullptr!";
        return;
    }
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    camera_info->update_summary(read_camera_cache(0xD300, nullptr), read_camera_cache(0xD304, nullptr),
        read_camera_cache(0xE824, nullptr), read_camera_cache(0xE82C, nullptr), read_camera_cache(0xC080, nullptr),
        read_camera_cache(0xE844, nullptr));
    // The multi-camera dock says whether the camera is grouped; without a dock none is (an
    // expected absence, not worth a line at every refresh).
    camera_info->set_grouped(camera_grouped_in_dock());
    // The updater's offer of a newer camera package; in factory mode an update is always possible.
    CameraWindowHost* host = CameraWindowHost::instance();
    const bool offered = camera_update_offered();
    const bool enable = read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_LIVE_VIDEO
        && (offered || (host && host->factory_mode()));
    camera_info->show_update_button(enable);
    if (QAction* update = host ? host->action(QStringLiteral("action_update")) : nullptr)
        update->setEnabled(enable);
}

bool CameraMDI::is_active_camera() const
{
    const CameraWindowHost* host = CameraWindowHost::instance();
    return host && host->get_active_camera() == this;
}

// ---- the user-defined name -----------------------------------------------------------------------

QString CameraMDI::get_camera_name() const
{
    if (!camera_info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "camera_info is NULL!";
        return {};
    }
    return camera_info->get_camera_name();
}

void CameraMDI::new_camera_name()
{
    // The whole field: a shorter name must not leave the tail of the longer one behind.
    QByteArray name = get_camera_name().toUtf8().left(USER_NAME_BYTES - 1);
    name.append(QByteArray(USER_NAME_BYTES - name.size(), '\0'));
    write_camera_buffer(REG_USER_DEF_NAME, name);
}

void CameraMDI::take_new_name()
{
    if (!camera_ptr)
        return;
    const QByteArray name = get_camera_name().toUtf8().left(USER_NAME_BYTES - 1);
    std::memset(camera_ptr->user_name, 0, sizeof(camera_ptr->user_name));
    std::memcpy(camera_ptr->user_name, name.constData(), static_cast<std::size_t>(name.size()));
}

// ---- completions and time-outs -----------------------------------------------------------------

void CameraMDI::read_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr) || in_shutdown)
        return;
    if (startup_read_pending && reg_addr == startup_registers().last())
        end_startup_read();
    switch (reg_addr) {
    case ZCP::GIGE_REG_CCP: {
        const uint32_t value = read_camera_cache(ZCP::GIGE_REG_CCP, nullptr);
        // A camera released already (offline) is not taken back: a late refresh read would
        // otherwise hand it to whatever socket still reaches it.
        if ((value & 0x2) == 0 && !is_offline()) {
            KX_LOG_INFO() << Q_FUNC_INFO << get_ip_string() << "Lost lock, attempting to reacquire. reg_value:"
                          << hex(value);
            KX_comm* hub = hub_or_log(Q_FUNC_INFO);
            if (!hub)
                return;
            hub->start_write_reg(get_ip_addr(), ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        }
        break;
    }
    case REG_AUTOSAVE:
        process_autosave_read();
        handle_unsol_msg(ip_addr, reg_addr, read_camera_cache(reg_addr, nullptr));
        break;
    case REG_IMAGE_DESTINATION:
    case REG_SAVE_STATE:
    case REG_CAMERA_STATE:
        // A read value counts as if the camera had sent it.
        handle_unsol_msg(ip_addr, reg_addr, read_camera_cache(reg_addr, nullptr));
        break;
    case REG_HEAD_CONNECTED:
        if (camera_info)
            camera_info->setEnabled(read_camera_cache(REG_HEAD_CONNECTED, nullptr) != 0);
        break;
    case REG_BOOT_REPORT:
        show_boot_report();
        break;
    case 0xC084: // measured sync-in period
        sync_in_read_check();
        break;
    case 0xC180: // the last of an autosave cycle's partition range
        if (autosave_pending)
            process_partition_capture();
        break;
    case 0xC020: // the bit depth: an autosave handed over is checked against it
        if (autosave_handover)
            adopt_autosave_handover();
        break;
    case 0xC080:
    case 0xD300:
    case 0xD304:
    case 0xE824:
    case 0xE82C:
    case 0xE844:
        update_status();
        break;
    case REG_BATTERY:
        if (camera_info)
            camera_info->display_battery(read_camera_cache(REG_BATTERY, nullptr));
        break;
    case REG_MEDIA_STATUS:
        if (!is_vardo())
            request_media_list();
        break;
    case REG_MEDIA_JSON:
        process_json_media();
        break;
    case GIGE_REG_ZZLR_JSON:
        process_json_zzlr();
        break;
    case REG_ACTIVE_METADATA:
        block_download_next();
        break;
    case 0xC320: // the Wi-Fi network name: the settings dialog (after this completion)
        QTimer::singleShot(0, this, &CameraMDI::run_wifi_dialog);
        break;
    case 0xA028: // maintenance: the clock, its texts, the configuration length and text
    case 0xA01C:
    case 0xA02C:
    case 0xC244:
    case 0xC248:
        maintenance_read_complete(reg_addr);
        break;
    case 0xC104: // per-frame metadata records
    case 0xC7D4:
        if (!pfmd_read_complete(reg_addr))
            return;
        break;
    default:
        break;
    }
    if (review_strip)
        review_strip->read_complete(reg_addr);
    if (in_shutdown)
        return;
    const REG_ADDR_LIST completed = pending_groups.answer(reg_addr);
    for (const uint32_t last_reg : completed)
        emit group_read_complete(ip_addr, last_reg);
}

void CameraMDI::show_boot_report()
{
    const uint32_t value = read_camera_cache(REG_BOOT_REPORT, nullptr);
    const QString upgrade_title = tr("Camera Upgrade");
    const QString upgrade_text = tr("The camera reports that it failed during it's last upgrade attempt. Please "
                                    "create an upgrade disk using a different SDCard and try again.");
    // the window may go while a box is open
    NestedLoopGuard guard(this);
    if (is_vardo()) {
        if (value != 1)
            QMessageBox::information(this, upgrade_title, upgrade_text, QMessageBox::Ok);
        return;
    }
    if (value & 0x1)
        QMessageBox::information(this, upgrade_title, upgrade_text, QMessageBox::Ok);
    if ((value & 0x2) && !guard.gone())
        QMessageBox::information(this, tr("Camera Boot Problem"),
            tr("The camera reports that it disconnected from the head unexpectedly. Please verify that the "
               "connection is secure before proceeding."),
            QMessageBox::Ok);
}

void CameraMDI::write_complete(uint32_t ip_addr, uint32_t reg_addr)
{
    if (!is_own_camera(ip_addr))
        return;
    KX_comm* hub = comm.data();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    const uint32_t ip = get_ip_addr();
    auto status_line = [&](const char* name, uint32_t status) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS" << name << "========>" << KX_comm::gev_status_to_string(status);
    };
    if (restarting_register != 0 && reg_addr == restarting_register) {
        restarting_write_complete(hub->take_write_status(ip, reg_addr));
        return;
    }
    switch (reg_addr) {
    case REG_USER_DEF_NAME: {
        // A refused rename keeps the record's name: it is still the camera's.
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        if (status == 0)
            take_new_name();
        else
            status_line("GIGE_REG_USER_DEF_NAME", status);
        break;
    }
    case ZCP::GIGE_REG_HEARTBEAT_TIMEOUT: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        if (status != 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO
                           << QStringLiteral("Unable to write GIGE_REG_HEARTBEAT to IP adddress %2").arg(get_ip_string());
            status_line("GIGE_REG_HEARTBEAT", status);
        } else {
            hub->start_unsolicited(ip);
        }
        break;
    }
    case ZCP::GIGE_REG_CCP: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        process_ccp_write(status);
        if (status != 0)
            status_line("GIGE_REG_CCP", status);
        break;
    }
    case REG_MEDIA_JSON: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        if (status == 0 && media_request_active) {
            start_camera_read_buf(REG_MEDIA_JSON, 512, true);
        } else if (status != 0) {
            status_line("GIGE_REG_MEDIA_JSON", status);
            end_media_request();
        }
        break;
    }
    case REG_AUTOSAVE: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        process_autosave_write(status);
        if (status != 0)
            status_line("GIGE_REG_AUTOSAVE", status);
        break;
    }
    case REG_JPEG_QUALITY:
        // The cache holds the quality the camera kept.
        hub->start_read_reg(ip, REG_JPEG_QUALITY);
        break;
    case REG_ACTIVE_METADATA: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        process_active_metadata_write(status);
        if (status != 0)
            status_line("GIGE_REG_ACTIVE_METADATA", status);
        break;
    }
    case REG_TRUNCATE: {
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        process_truncate_write(status);
        if (status != 0)
            status_line("GIGE_REG_TRUNCATE", status);
        break;
    }
    case REG_CHANGE_CAMERA_STATE: {
        truncate_leave_pending = false;
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        // a refusal while truncating ends the truncation with its own message
        if (!truncation_refused(status) && status == ZCP::GEV_STATUS_ERROR)
            report_refused_state();
        if (status != 0)
            status_line("GIGE_REG_CHANGE_CAMERA_STATE", status);
        break;
    }
    case 0xC304: // per-frame metadata requests
    case 0xC7D4:
        pfmd_write_complete(reg_addr, hub->take_write_status(ip, reg_addr));
        break;
    case 0xC0C4: // the update request of a newer camera
        update_request_complete(hub->take_write_status(ip, reg_addr));
        break;
    case 0xC0BC: // a save request onto the camera's media, and the save state: the engine's
    case REG_SAVE_STATE:
        if (save_video)
            save_video->write_complete(ip_addr, reg_addr);
        else
            hub->take_write_status(ip, reg_addr);
        break;
    case 0xC28C: { // GIGE_REG_UPDATE_METADATA: the autosave cycle reads the partition's range
        const uint32_t status = hub->take_write_status(ip, reg_addr);
        if (status != 0)
            status_line("GIGE_REG_UPDATE_METADATA", status);
        queue_partition_range_read();
        break;
    }
    case 0xC060: // maintenance: restarts, the configuration request and blocks
    case 0xE874:
    case 0xC070:
    case 0xC248:
        maintenance_write_complete(reg_addr, hub->take_write_status(ip, reg_addr));
        break;
    default:
        // the review strip's clip and playback registers
        if (review_strip)
            review_strip->write_complete(reg_addr);
        break;
    }
}

void CameraMDI::report_refused_state()
{
    uint32_t sub_mode = 0;
    const bool arming_error = get_ltr_mode(sub_mode) && (sub_mode & 0x30000000u) != 0;
    const auto make_heading = [&]() -> QString {
        return arming_error ? tr("The camera reported an error arming the camera.")
                            : tr("The camera reported an error.");
    };
    const auto make_detail = [&]() -> QString {
        if (arming_error)
            return tr("The error code is %1 (%2)").arg(28).arg(QString::fromLocal8Bit(std::strerror(28)));
        switch (requested_state) {
        case STATE_LIVE_VIDEO:
            return tr("The camera was unable to switch the camera to Live View.");
        case STATE_ARMED:
            return tr("The camera was unable to arm the camera.");
        default:
            return tr("The camera was unable to switch the camera to state %1.").arg(requested_state);
        }
    };
    const QString heading = make_heading();
    const QString detail = make_detail();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_heading) << KX_LOG::sourceText(make_detail);
    auto* box = new QMessageBox(QMessageBox::Critical, QString(), heading, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(detail);
    box->open();
    process_state_change(read_camera_cache(REG_CAMERA_STATE, nullptr), true);
}

void CameraMDI::msg_timeout_event(uint32_t ip_addr, uint32_t reg_addr, bool read_op)
{
    if (!is_own_camera(ip_addr))
        return;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "ip_addr:" << get_ip_string() << "reg_addr:" << hex(reg_addr)
                   << "read_op:" << yes_no(read_op);
    if (reg_addr == ZCP::GIGE_REG_CCP && !read_op) {
        if (!in_shutdown) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Timeout for GIGE_REG_CCP.";
            write_camera_register(ZCP::GIGE_REG_CCP, ZCP::LOCK_TAKE);
        }
        return;
    }
    if (!read_op && restarting_register != 0 && reg_addr == restarting_register) {
        restarting_write_lost();
        return;
    }
    if (reg_addr == REG_MEDIA_JSON && media_request_active) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No answer to the media list" << (read_op ? "read." : "request.");
        end_media_request();
    }
    if (reg_addr == REG_AUTOSAVE)
        autosave_read_failed(read_op);
    if (reg_addr == 0xC0BC && !read_op && save_video)
        save_video->write_timed_out(reg_addr);
    if (read_op && save_video)
        save_video->read_timed_out(reg_addr);
    if (reg_addr == REG_ACTIVE_METADATA)
        active_metadata_timed_out(read_op);
    if (reg_addr == REG_CHANGE_CAMERA_STATE && !read_op)
        truncate_leave_pending = false;
    if (reg_addr == 0xC304 || reg_addr == 0xC104 || reg_addr == 0xC7D4)
        pfmd_timed_out(reg_addr, read_op);
    if (reg_addr == 0xC070 || reg_addr == 0xC244 || reg_addr == 0xC248 || reg_addr == 0xA028 || reg_addr == 0xA01C
        || reg_addr == 0xA02C)
        maintenance_timed_out(reg_addr, read_op);
    if (!read_op) {
        // the review strip's stop waits for its acknowledge
        if (review_strip)
            review_strip->write_timed_out(reg_addr);
        return;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Communication timeout while reading group register:" << hex(reg_addr);
    remove_register_group(reg_addr);
    // A start-up read that went unanswered (or failed) holds the image stream back no longer.
    if (startup_read_pending && reg_addr == startup_registers().last())
        end_startup_read();
    // unanswered: the autosave handed over cannot be checked, and is dropped
    if (read_op && reg_addr == 0xC020 && autosave_handover)
        adopt_autosave_handover();
}

void CameraMDI::end_startup_read()
{
    startup_read_pending = false;
    if (!in_shutdown && !is_offline())
        take_autosave_handover();
    if (!stream_waits_for_startup_read)
        return;
    stream_waits_for_startup_read = false;
    if (streamer && !in_shutdown && !is_offline())
        streamer->attach();
}

void CameraMDI::read_incomplete_event(uint32_t ip_addr, uint32_t reg_addr, int registers, int values)
{
    if (!is_own_camera(ip_addr) || in_shutdown)
        return;
    KX_LOG_WARN() << Q_FUNC_INFO << get_ip_string() << "answered a read of" << registers << "registers ending with"
                  << hex(reg_addr) << "with" << values << "values";
    // Nothing of the read was stored: a group waiting for it is dropped, as after a time-out.
    remove_register_group(reg_addr);
    if (!startup_read_pending || reg_addr != startup_registers().last())
        return;
    // A device that cannot answer the start-up read is none of our cameras: it is released and
    // its window closed before its image stream is tried. Its link is not lost, so no reconnect.
    startup_read_pending = false;
    stream_waits_for_startup_read = false;
    awaiting_unsol_socket = false;
    if (comm)
        disconnect(comm, &KX_comm::unsol_socket_ready, this, &CameraMDI::unsol_socket_is_ready);
    const QString name = get_camera_name();
    const auto make_text = [&]() -> QString {
        return tr("The camera at %1 answered incompletely: it returned %2 of the %3 registers read "
                  "when it is opened. It does not seem to be a camera Selvane can control.")
            .arg(get_ip_string())
            .arg(values)
            .arg(registers);
    };
    const QString text = make_text();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
    CameraWindowHost* host = CameraWindowHost::instance();
    CameraAsker::current().tell(host ? host->main_widget() : nullptr, QMessageBox::Critical, name, text);
    close_from_event_loop();
}

// ---- going offline -----------------------------------------------------------------------------

void CameraMDI::set_offline(bool close_window)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "close_window:" << yes_no(close_window)
                   << "in_shutdown:" << yes_no(in_shutdown);
    stop_zzlr_status_retry();
    int free_guard = 0;
    if (!offline_guard.compare_exchange_strong(free_guard, 1)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Already here...bailing...";
        return;
    }
    if (in_shutdown) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Already in shutdown...bail";
    } else if (KX_comm* hub = hub_or_log(Q_FUNC_INFO)) {
        // Events waiting now (offline reports, closes, completions) are handled with the guard
        // held: any set_offline they start is dropped. A delete of the window asked for there
        // waits until the camera has been let go below.
        NestedLoopGuard delete_hold(this);
        QCoreApplication::processEvents();
        // the view stops and hands back the frame it holds while the receiver still takes it
        if (video_player)
            video_player->stop_and_release();
        if (streamer)
            streamer->detach();
        if (camera_ptr) {
            const uint32_t ip = get_ip_addr();
            if (close_window)
                end_served_autosave();
            // A camera already offline (gone, or released before) is sent nothing more.
            if (!camera_ptr->offline) {
                hub->start_write_reg(ip, REG_STREAM_PORT, 0);
                hub->start_write_reg(ip, ZCP::GIGE_REG_CCP, ZCP::LOCK_RELEASE);
                hub->set_offline(ip, true);
            }
            hub->disconnect_cam(ip);
            camera_ptr->offline = 1;
            camera_ptr->offline_holdoff = offline_holdoff_scans;
        }
        if (close_window) {
            in_shutdown = true;
            finish_shutdown();
        }
    }
    drop_media_request();
    offline_guard.store(0);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Done.";
}

void CameraMDI::finish_shutdown()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string();
    stop_refresh_timer();
    disconnect_actions();
    if (CameraWindowHost* host = CameraWindowHost::instance())
        host->histogram_release_camera(*this);
    if (camera_ptr && get_ip_addr() != no_camera_ip && comm)
        comm->stop_unsolicited(get_ip_addr());
    if (streamer)
        disconnect_streamer();
    if (video_player) {
        video_player->stop_and_release();
        video_player->close();
    }
    close_from_event_loop();
}

void CameraMDI::close_from_event_loop()
{
    // From the event loop: this may run inside a handler of this very window.
    CameraWindowHost* host = CameraWindowHost::instance();
    QObject* context = host ? static_cast<QObject*>(host->main_widget()) : this;
    QTimer::singleShot(0, context, [window = QPointer<CameraMDI>(this)] {
        if (!window)
            return;
        if (window->engine_calls > 0) {
            // the save engine's call below in the stack goes on with this window: closed after it,
            // and a dialog it runs for the window ends now
            window->close_after_engine_calls = true;
            NestedLoopGuard::window_going(window);
            return;
        }
        if (CameraWindowHost* now = CameraWindowHost::instance()) {
            now->close_mdi_child(window);
            return;
        }
        if (auto* sub_window = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
            sub_window->close();
        else
            window->close();
    });
}

void CameraMDI::camera_offline(uint32_t ip_addr, bool offline)
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << hex(ip_addr) << "offline:" << yes_no(offline);
    if (!is_own_camera(ip_addr) || in_shutdown)
        return;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "offline:" << yes_no(offline) << "is_vardo:" << yes_no(is_vardo())
                   << "in_calibration():" << yes_no(in_calibration());
    CameraWindowHost* host = CameraWindowHost::instance();
    if (offline) {
        emit closing();
        // A camera powered down keeps its window, offline, until it is back.
        if (!in_calibration() && !powered_down && (is_vardo() || !camera_ptr->opened)) {
            if (auto* sub_window = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub_window->close();
            else
                close();
            return;
        }
        // Kept: a calibration runs, or a newer camera is expected back after a restart.
        kept_offline = true;
        drop_media_request();
        if (camera_info)
            camera_info->setEnabled(false);
        if (host) {
            host->clear_active_child();
            host->reflect_camera_state();
        }
        return;
    }
    // The camera list clears the reopen flag as the camera returns, before this report arrives:
    // a window that kept itself takes the report all the same.
    if (!camera_ptr->opened && !kept_offline)
        return;
    camera_ptr->opened = 0;
    kept_offline = false;
    if (camera_ptr->auto_live && !camera_ptr->stream_running && streamer)
        streamer->attach();
    if (camera_info)
        camera_info->setEnabled(true);
}

void CameraMDI::closeEvent(QCloseEvent* event)
{
    if (in_shutdown && engine_calls > 0) {
        // shut down already, but a save engine's call still runs with this window: closed after it
        event->ignore();
        close_after_engine_calls = true;
        NestedLoopGuard::window_going(this);
        return;
    }
    if (in_shutdown) {
        event->accept();
        return;
    }
    // Closing goes through set_offline, which ends by asking the main window to close the window.
    event->ignore();
    if (offline_guard.load() != 0) {
        // Another window is going offline: this close would be dropped there. Ask again from the
        // event loop once it is done.
        QTimer::singleShot(0, this, [this] {
            if (auto* sub_window = qobject_cast<QMdiSubWindow*>(parentWidget()))
                sub_window->close();
            else
                close();
        });
        return;
    }
    set_offline(true);
    if (!in_shutdown) {
        // No hub to release the camera through: close all the same.
        in_shutdown = true;
        finish_shutdown();
    }
}

void CameraMDI::commitData()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string();
    if (camera_ptr && !camera_ptr->offline) {
        // the program ends: no window serves the camera's autosave any more
        end_served_autosave();
        set_offline(false);
    }
}
