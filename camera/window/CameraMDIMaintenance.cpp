// The camera menu's maintenance commands of a camera window: reboot, power down (also on the
// camera's own request 0xC308), the administration page of the camera's share, saving the camera's
// configuration to a file and loading one back, the factory reset, and the camera's clock, time
// zone and time server.

#include "CameraMDI.h"

#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraRecordText.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveDestinationChecks.h"
#include "SaveDialog.h"
#include "SourceText.h"
#include "TimeDateDLG.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <limits>
#include <utility>

namespace {

constexpr uint32_t kRegRestart = 0xC060;
constexpr uint32_t kRegFactoryReset = 0xE874;
constexpr uint32_t kRegCsRegs = 0xC070;
constexpr uint32_t kRegConfigLength = 0xC244;
constexpr uint32_t kRegConfiguration = 0xC248;
constexpr uint32_t kRegChangeState = 0xD310;
constexpr uint32_t kRegFirmware = 0xA004;
constexpr uint32_t kRegModelName = 0x0068;
constexpr uint32_t kRegClock = 0xA028;
constexpr uint32_t kBufTimeZone = 0xA01C;
constexpr uint32_t kBufTimeServer = 0xA02C;
constexpr uint32_t kRestartReboot = 1;
constexpr uint32_t kRestartPowerDown = 0xAAAA;
constexpr uint32_t kCsPrepare = 1;
constexpr uint32_t kCsApply = 2;
constexpr int kConfigReadBlock = 512;
constexpr int kConfigWriteData = 511;
constexpr qint64 kMaxConfigFileBytes = 1024 * 1024;
constexpr char kConfigFirst = 1;
constexpr char kConfigMore = 2;
constexpr char kConfigLast = 4;
constexpr int kClockTextBytes = 64;

const char* const kPathGroup = "PathInfo";
const char* const kConfigRootKey = "config_root";

QString maint_with_slash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void maint_store_config_root(const QString& file_path)
{
    const QString folder = maint_with_slash(QFileInfo(file_path).canonicalPath());
    QSettings settings;
    settings.beginGroup(QLatin1StringView(kPathGroup));
    settings.setValue(QLatin1StringView(kConfigRootKey), folder);
    settings.endGroup();
    KX_LOG_DEBUG() << "download_path: " << folder;
}

QString maint_config_root()
{
    QSettings settings;
    settings.beginGroup(QLatin1StringView(kPathGroup));
    const QString root = settings.value(QLatin1StringView(kConfigRootKey)).toString();
    settings.endGroup();
    return root;
}

// A buffer of the camera as text: its bytes up to the first NUL, as UTF-8.
QString maint_buffer_text(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

QWidget* maint_main_widget()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    return host ? host->main_widget() : nullptr;
}

} // namespace

// ---- restarts and power ------------------------------------------------------------------------

void CameraMDI::do_camera_reboot()
{
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Question,
        tr("Confirm Camera Reboot"),
        tr("Are you sure you want to reboot the camera? Communication will be lost and will need to be "
           "reestablished."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::No && !guard.gone())
        reboot();
}

void CameraMDI::reboot()
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (camera_ptr->stream_running)
        pause_video_request(QStringLiteral("void CameraMDI::reboot()"));
    camera_ptr->opened = 1;
    restart_command = tr("Reboot");
    restart_value = kRestartReboot;
    write_camera_register(kRegRestart, kRestartReboot);
}

void CameraMDI::do_camera_power_down()
{
    if (!camera_ptr)
        return;
    const bool was_streaming = camera_ptr->stream_running != 0;
    if (was_streaming)
        pause_video_request(QStringLiteral("void CameraMDI::do_camera_power_down()"));
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Question,
        tr("Confirm Camera Power Down"),
        tr("Are you sure you want to power down the camera? Communication will be lost."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (guard.gone() || !camera_ptr)
        return;
    if (answer == QMessageBox::No) {
        if (was_streaming)
            resume_video_request();
        return;
    }
    camera_ptr->opened = 0;
    restart_command = tr("Power Down");
    restart_value = kRestartPowerDown;
    // set before the acknowledge: the camera's shutdown report may come first
    powered_down = true;
    write_camera_register(kRegRestart, kRestartPowerDown);
}

void CameraMDI::do_camera_samba()
{
    QUrl page;
    page.setScheme(QStringLiteral("http"));
    page.setHost(get_ip_string());
    page.setPort(901);
    QDesktopServices::openUrl(page);
}

bool CameraMDI::build_smb_path(const QString& share, const QString& folder, const QString& number,
    const QString& extension, QString& out) const
{
    out = QStringLiteral("//") + get_ip_string() + share;
    bool ok = false;
    const qint64 wide = number.toLongLong(&ok, 10);
    const int n = ok && wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max()
        ? static_cast<int>(wide)
        : 0;
    const QString numbered = QStringLiteral("/%1.%2").arg(n, 7, 10, QLatin1Char('0')).arg(extension);
    if (!folder.isEmpty())
        out += n < 0 ? QString(QLatin1Char('/') + folder) : QString(QLatin1Char('/') + folder + numbered);
    else
        out += numbered;
    out = QDir::toNativeSeparators(out);
    return true;
}

void CameraMDI::restart_refused(const QString& register_name, uint32_t status)
{
    const QString status_name = KX_comm::gev_status_to_string(status);
    KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS" << register_name << "========>" << status_name;
    // The camera stays: it is not expected back, and its stream goes on.
    if (camera_ptr)
        camera_ptr->opened = 0;
    powered_down = false;
    const QString command = restart_command.isEmpty() ? register_name : restart_command;
    restart_command.clear();
    CameraAsker::current().tell(this, QMessageBox::Warning, tr("Camera Maintenance"),
        tr("The camera refused the command: %1").arg(QStringLiteral("%1 (%2)").arg(command, status_name)));
    resume_video_request();
}

void CameraMDI::write_restarting_register(uint32_t reg, uint32_t value, const QString& command)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    camera_ptr->opened = 1;
    restart_command = command;
    restarting_register = reg;
    write_camera_register(reg, value);
}

void CameraMDI::restarting_write_complete(uint32_t status)
{
    const uint32_t reg = std::exchange(restarting_register, 0);
    if (status != 0) {
        restart_refused(QStringLiteral("0x%1").arg(reg, 4, 16, QLatin1Char('0')), status);
        // The camera keeps its value (read again: the writer may have let the cached one go), and
        // it was put to idle for the change it refused: it goes back to live video.
        start_camera_read_reg(reg);
        write_camera_register(kRegChangeState, STATE_LIVE_VIDEO);
        return;
    }
    restart_command.clear();
    let_go_for_restart();
}

void CameraMDI::restarting_write_lost()
{
    // No answer: the camera may be restarting already. It is let go all the same; the camera list
    // opens it again when it answers, restarted or not.
    KX_LOG_WARN() << Q_FUNC_INFO << get_ip_string() << "No answer to the write that restarts the camera:"
                  << QStringLiteral("0x%1").arg(restarting_register, 0, 16);
    restarting_register = 0;
    restart_command.clear();
    let_go_for_restart();
}

void CameraMDI::let_go_for_restart()
{
    KX_COMM::KX_CAMERA_INFO* record = camera_ptr;
    if (!record)
        return;
    // The camera's answers until it restarts are not its return: the camera list waits out the
    // hold-off first. The reopen-on-return flag is set again once the window has let the camera
    // go, so that a report of the camera being back that was still on its way (handled while
    // going offline) cannot have cleared it. A window already going (the camera's own shutdown
    // report came first, or this is the retry below) has let the camera go: the flag is set all
    // the same, or the list would never open the restarted camera again.
    if (!in_shutdown) {
        // the window opened after the restart goes on with the autosave to this PC
        hand_over_autosave();
        record->offline_holdoff = offline_holdoff_scans;
        set_offline(true);
        if (!in_shutdown && comm) {
            // Another window was going offline at that moment: this one goes once it is done.
            QTimer::singleShot(0, this, &CameraMDI::let_go_for_restart);
            return;
        }
    }
    record->opened = 1;
}

// ---- configuration files -----------------------------------------------------------------------

void CameraMDI::do_config_save()
{
    if (config_file.isOpen()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "A configuration transfer is under way:" << config_file.fileName();
        return;
    }
    QString folder = maint_config_root();
    if (folder.isEmpty())
        folder = SaveDialog::load_path(get_ip_addr());
    if (folder.isEmpty())
        folder = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
    const QString suggested = maint_with_slash(folder) + get_camera_name() + QStringLiteral(".cfg");
    // the window may go while the file dialog is open
    NestedLoopGuard guard(this);
    const QString path = CameraAsker::current().save_file_name(this,
        tr("Select a Directory and Filename to save the Camera Configuration File"), suggested,
        tr("Configuration File (*.cfg)"));
    if (path.isEmpty() || guard.gone())
        return;
    // The file chosen to be replaced goes; a link at the name, one that points nowhere too, is
    // neither removed nor followed: the save is refused.
    if (!QFileInfo(path).isSymLink() && QFile::exists(path))
        QFile::remove(path);
    config_file.setFileName(path);
    QString open_error;
    if (KX_SAVER::openForWriting(config_file, QIODevice::Truncate, &open_error) != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << path << ". Err =" << open_error;
        return;
    }
    // The file takes the default mode, so the user's umask applies.
    config_pushing = false;
    write_camera_register(kRegCsRegs, kCsPrepare);
    maint_store_config_root(path);
}

void CameraMDI::config_block_received(const QByteArray& bytes)
{
    if (config_file.isOpen() && !config_pushing)
        config_file.write(bytes);
}

void CameraMDI::config_download_end(bool complete)
{
    if (!config_file.isOpen() || config_pushing)
        return;
    const QString path = config_file.fileName();
    config_file.close();
    if (!complete) {
        KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "The configuration download failed:" << path;
        CameraAsker::current().tell(this, QMessageBox::Warning, tr("Config File"),
            tr("The configuration of the camera [%1] could not be read completely; %2 is incomplete.")
                .arg(get_camera_name(), QDir::toNativeSeparators(path)));
    }
}

void CameraMDI::do_config_load()
{
    // the window may go while the question or the file dialog is open
    NestedLoopGuard guard(this);
    QString path = get_config_file();
    if (!path.isEmpty() && !guard.gone())
        push_config_file(path);
}

QString CameraMDI::get_config_file()
{
    QWidget* main = maint_main_widget();
    const QMessageBox::StandardButton answer = CameraAsker::current().ask(main, QMessageBox::Question,
        tr("Confirm Load Camera Configuration"),
        tr("Are you sure you want to load the camera configuration? This will require a restart of the camera "
           "which can take about 2 minutes."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No)
        return {};
    QString folder = maint_config_root();
    if (folder.isEmpty())
        folder = SaveDialog::load_path(0);
    const QString path = CameraAsker::current().open_file_name(main,
        tr("Select A Configuration File to Load to the Camera"), folder, tr("Configuration Files (*.cfg)"));
    if (path.isEmpty())
        return {};
    maint_store_config_root(path);
    return QFileInfo(path).canonicalFilePath();
}

void CameraMDI::push_config_file(QString& path)
{
    if (!CameraWindowHost::instance())
        return;
    if (config_file.isOpen()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "A configuration transfer is under way:" << config_file.fileName();
        return;
    }
    // A camera's configuration text has a few kilobytes; a file far larger is no configuration,
    // and its length must fit the push's count.
    const qint64 file_size = QFileInfo(path).size();
    if (file_size > kMaxConfigFileBytes) {
        KX_LOG_ERROR() << Q_FUNC_INFO << path << "has" << file_size << "bytes; a configuration file has at most"
                       << kMaxConfigFileBytes;
        CameraAsker::current().tell(this, QMessageBox::Warning, tr("Config File"),
            tr("The file %1 is too large to be a camera configuration (%2 bytes, at most %3). Cannot update the "
               "camera's configuration.")
                .arg(QDir::toNativeSeparators(path))
                .arg(file_size)
                .arg(kMaxConfigFileBytes));
        return;
    }
    if (!valid_config_file(path)) {
        CameraAsker::current().tell(this, QMessageBox::Warning, tr("Config File"),
            tr("The configuration file is not compatible with this camera [%1]. Cannot update the camera's "
               "configuration.")
                .arg(get_camera_name()));
        return;
    }
    config_file.setFileName(path);
    if (!config_file.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << path
                       << ". Err:" << KX_LOG::errorName(config_file.error());
        return;
    }
    config_pushing = true;
    const QByteArray block = config_file.read(kConfigWriteData);
    config_len = static_cast<int>(config_file.size() - block.size());
    write_camera_buffer(kRegConfiguration, QByteArray(1, kConfigFirst) + block);
}

void CameraMDI::push_config_file_next()
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!config_pushing)
        return;
    if (config_len > 0) {
        const QByteArray block = config_file.read(std::min(config_len, kConfigWriteData));
        if (block.isEmpty()) {
            config_push_failed(KX_LOG::userText(
                [&]() -> QString { return tr("the file could not be read (%1)").arg(config_file.errorString()); }));
            return;
        }
        config_len -= static_cast<int>(block.size());
        const char flag = config_len > 0 ? kConfigMore : kConfigLast;
        write_camera_buffer(kRegConfiguration, QByteArray(1, flag) + block);
        if (config_len <= 0)
            config_file.close();
        return;
    }
    // The last block is acknowledged: the camera applies the file and restarts.
    config_pushing = false;
    config_file.close();
    if (camera_ptr->stream_running)
        pause_video_request(QStringLiteral("void CameraMDI::push_config_file_next()"));
    write_camera_register(kRegChangeState, STATE_IDLE);
    restart_command = tr("Load Configuration");
    camera_ptr->opened = 1;
    write_camera_register(kRegCsRegs, kCsApply);
}

void CameraMDI::config_push_failed(const KX_LOG::UserText& why)
{
    KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "The configuration push ended:" << why.logged;
    config_pushing = false;
    config_len = 0;
    config_file.close();
    CameraAsker::current().tell(this, QMessageBox::Warning, tr("Config File"),
        tr("The configuration could not be loaded into the camera [%1]: %2. The camera's configuration was "
           "not "
           "changed.")
            .arg(get_camera_name(), why.shown));
}

bool CameraMDI::valid_config_file(QString& path)
{
    if (!camera_cache_holds(kRegFirmware)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No GIGE_REG_FIRMWARE_VER in the cache!";
        return false;
    }
    uint32_t file_firmware = 0;
    if (!parse_config_file(path, kRegFirmware, file_firmware)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not OK";
        return false;
    }
    const uint32_t camera_firmware = read_camera_cache(kRegFirmware, nullptr);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "camera_value:" << camera_firmware << "uint_value:" << file_firmware;
    if (camera_firmware != file_firmware)
        return false;
    QString model;
    if (!parse_config_file(path, kRegModelName, model))
        return false;
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    // The file is for this model: its entry without blanks and line end is the record's model text.
    return model.trimmed() == record_field_text(camera_ptr->model, sizeof(camera_ptr->model)).trimmed();
}

bool CameraMDI::parse_config_file(QString& path, uint32_t reg, uint32_t& value)
{
    value = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << path
                       << ". Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        bool ok = false;
        const uint32_t line_reg = fields.at(0).trimmed().toUInt(&ok, 10);
        if (!ok) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Malformed config file!";
            return false;
        }
        if (line_reg != reg)
            continue;
        // the wanted entry needs a decimal value to be of use
        value = fields.value(2).trimmed().toUInt(&ok, 10);
        if (!ok)
            value = 0;
        return ok;
    }
    return false;
}

bool CameraMDI::parse_config_file(QString& path, uint32_t reg, QString& value)
{
    value.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open" << path
                       << ". Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QList<QByteArray> fields = line.split(',');
        bool ok = false;
        // a first field that is no decimal register is a line of no register
        if (fields.at(0).trimmed().toUInt(&ok, 10) != reg || !ok)
            continue;
        value = QString::fromUtf8(fields.value(2));
        return true;
    }
    return false;
}

void CameraMDI::do_config_factory_reset()
{
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Question,
        tr("Confirm Reset Camera Configuration"),
        tr("Are you sure you want to reset the camera configuration? This will require a restart of the camera "
           "which can take about 2 minutes."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No || guard.gone() || !camera_ptr)
        return;
    if (camera_ptr->stream_running)
        pause_video_request(QStringLiteral("void CameraMDI::do_config_factory_reset()"));
    write_camera_register(kRegChangeState, STATE_IDLE);
    camera_ptr->opened = 1;
    restart_command = tr("Factory Reset");
    write_camera_register(kRegFactoryReset, 1);
}

// ---- the clock ---------------------------------------------------------------------------------

void CameraMDI::do_config_time_date()
{
    // The dialog opens once the three reads have ended (answered or timed out): the buffers' reads
    // can be answered after the clock's when writes to them are still under way.
    timeofday_waiting = { kBufTimeServer, kBufTimeZone, kRegClock };
    start_camera_read_buf(kBufTimeServer, kClockTextBytes, true);
    start_camera_read_buf(kBufTimeZone, kClockTextBytes, true);
    start_camera_read_reg(kRegClock);
}

void CameraMDI::timeofday_read_ended(uint32_t reg)
{
    if (!timeofday_waiting.removeOne(reg) || !timeofday_waiting.isEmpty())
        return;
    process_timeofday(read_camera_cache(kRegClock, nullptr));
}

void CameraMDI::process_timeofday(uint32_t utc)
{
    TimeDateDLG dialog(nullptr);
    if (const std::unique_ptr<QByteArray> zone = read_camera_buffer(kBufTimeZone, nullptr)) {
        // The camera keeps "zone;offset name": the zone is the part before the semicolon.
        dialog.set_time_zone(maint_buffer_text(*zone).section(QLatin1Char(';'), 0, 0));
    }
    QString server;
    if (const std::unique_ptr<QByteArray> text = read_camera_buffer(kBufTimeServer, nullptr)) {
        server = maint_buffer_text(*text);
        dialog.set_ntp_server(server);
    }
    if (server.isEmpty()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "UTC Camera Time:" << QStringLiteral("0x%1").arg(utc, 0, 16);
        dialog.set_camera_time(utc);
    }
    // the window may go while the dialog is open (the dialog is no child of it)
    NestedLoopGuard guard(this);
    if (CameraAsker::current().exec(dialog) != QDialog::Accepted || guard.gone())
        return;
    const QString chosen_server = dialog.get_ntp_server();
    if (!chosen_server.isEmpty()) {
        write_camera_buffer(kBufTimeServer, chosen_server.toUtf8());
        KX_LOG_INFO() << Q_FUNC_INFO << "Set NTP server to:" << chosen_server;
    } else {
        const uint32_t seconds = dialog.get_utc();
        write_camera_register(kRegClock, seconds);
        KX_LOG_INFO() << Q_FUNC_INFO << "UTC time:" << QStringLiteral("0x%1").arg(seconds, 0, 16);
    }
    const QString zone = dialog.current_zone_name() + QLatin1Char(';') + dialog.zone_offset_name();
    write_camera_buffer(kBufTimeZone, zone.toUtf8());
    KX_LOG_INFO() << Q_FUNC_INFO << "Set timezone to:" << zone;
}

// ---- completions -------------------------------------------------------------------------------

void CameraMDI::maintenance_read_complete(uint32_t reg)
{
    switch (reg) {
    case kRegClock:
    case kBufTimeZone:
    case kBufTimeServer:
        timeofday_read_ended(reg);
        break;
    case kRegConfigLength:
        config_length = static_cast<int>(read_camera_cache(kRegConfigLength, nullptr));
        if (!config_file.isOpen() || config_pushing)
            break;
        if (config_length <= 0) {
            config_download_end(true);
            break;
        }
        block_download_start(kRegConfiguration, config_length, kConfigReadBlock);
        break;
    case kRegConfiguration:
        block_download_next();
        break;
    default:
        break;
    }
}

void CameraMDI::maintenance_write_complete(uint32_t reg, uint32_t status)
{
    switch (reg) {
    case kRegRestart:
    case kRegFactoryReset:
        if (status != 0) {
            restart_refused(QStringLiteral("GIGE_REG_RESET*"), status);
            break;
        }
        restart_command.clear();
        if (powered_down && camera_info)
            camera_info->setEnabled(false);
        if (camera_ptr && camera_ptr->opened)
            let_go_for_restart();
        else
            set_offline(false);
        break;
    case kRegCsRegs:
        if (status != 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO
                           << QStringLiteral("Unable to write GIGE_REG_CS_REGS to IP adddress %2").arg(get_ip_string());
            if (camera_ptr && camera_ptr->opened) {
                // the apply was refused: the camera keeps its configuration and does not restart
                restart_refused(QStringLiteral("GIGE_REG_CS_REGS"), status);
            } else {
                KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS GIGE_REG_CS_REGS ========>"
                               << KX_comm::gev_status_to_string(status);
                config_download_end(false);
            }
            break;
        }
        if (camera_ptr && camera_ptr->opened) {
            restart_command.clear();
            let_go_for_restart();
        } else {
            start_camera_read_reg(kRegConfigLength);
        }
        break;
    case kRegConfiguration:
        if (status != 0) {
            KX_LOG_ERROR() << Q_FUNC_INFO
                           << QStringLiteral("Unable to write GIGE_REG_CONFIGURATION to IP adddress %1")
                                  .arg(get_ip_string());
            KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS GIGE_REG_CONFIGURATION ========>"
                           << KX_comm::gev_status_to_string(status);
            if (config_pushing)
                config_push_failed(KX_LOG::userText([&]() -> QString {
                    return tr("the camera refused a block (%1)").arg(KX_comm::gev_status_to_string(status));
                }));
            break;
        }
        push_config_file_next();
        break;
    default:
        break;
    }
}

void CameraMDI::maintenance_timed_out(uint32_t reg, bool read_op)
{
    if (read_op && (reg == kRegClock || reg == kBufTimeZone || reg == kBufTimeServer)) {
        timeofday_read_ended(reg);
        return;
    }
    if (read_op && reg == kRegConfiguration && block_download_id == static_cast<int32_t>(kRegConfiguration)) {
        block_download_end(false);
        return;
    }
    if (reg == kRegConfiguration && !read_op && config_pushing)
        config_push_failed(KX_LOG::userText([&]() -> QString { return tr("the camera did not acknowledge a block"); }));
    else if (!read_op && reg == kRegCsRegs && config_file.isOpen() && !config_pushing)
        config_download_end(false);
    else if (read_op && reg == kRegConfigLength && config_file.isOpen() && !config_pushing)
        config_download_end(false);
}
