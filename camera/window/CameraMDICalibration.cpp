// The camera's calibrations started from the window: black level (with the advanced gain and
// offset dialog), factory black level and PRNU. The window confirms, pauses the stream, writes the
// command to 0xC028 and shows a progress dialog; on the camera's acknowledgement it sets the
// reopen-on-return flag and goes offline, and the camera list opens the camera again when it
// returns. A refused command leaves the window as it was.

#include "CameraMDI.h"

#include "CalibrateDlg.h"
#include "CameraAsker.h"
#include "CameraFolderChooser.h"
#include "CameraWindowHost.h"
#include "KX_comm.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveDialog.h"
#include "SelectDevice.h"
#include "SourceText.h"
#include "ZcpCodec.h"
#include "kxProgressDialog.h"
#include "kxSensor.h"
#include "kxSensorTypes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

namespace {

constexpr uint32_t kRegCalibrationCommand = 0xC028;
constexpr uint32_t kBufferPrnuStacks = 0xC0D8;
constexpr int kDefaultProgressCheckMs = 20000;
int progress_check_ms = kDefaultProgressCheckMs;

// A JSON string literal of a text (quoted and escaped).
QString prnu_json_string(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace

void CameraMDI::set_progress_check_delay(int ms)
{
    progress_check_ms = ms > 0 ? ms : kDefaultProgressCheckMs;
}

void CameraMDI::do_black_level()
{
    fpn_calibration(false);
}

QString CameraMDI::calibration_title() const
{
    switch (calibration_kind) {
    case 2: return tr("Factory Black Level Calibration");
    case 4: return tr("Factory PRNU Calibration");
    default: return tr("Black Level Calibration");
    }
}

void CameraMDI::fpn_calibration(bool factory)
{
    CalibrateDlg dialog(this);
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    const QString title = factory ? tr("Factory Black Level Calibration") : tr("Black Level Calibration");
    // the window may go while the question or the dialog is open
    NestedLoopGuard guard(this);
    if (factory) {
        const QMessageBox::StandardButton answer = CameraAsker::current().ask(this, QMessageBox::Question, title,
            tr("It is assumed that:<br>1) You have the camera pointed at a flat-field, gray image.<br>2) You are "
               "using the lowest 8-bits.<br>3) Your light source is stable (i.e. NOT fluorescent!)<br>4) You have "
               "verified that the mean pixel values are between 50-75% full scale under sampling "
               "conditions.<br><br>Are you sure you want to perform a factory black level calibration?<br>This will "
               "require the connection to be closed and reopened. Proceed?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes || guard.gone())
            return;
    }
    dialog.setWindowTitle(title);
    if (CameraAsker::current().exec(dialog) != QDialog::Accepted || guard.gone())
        return;
    calibration_auto_offset = dialog.auto_offset;
    calibration_kind = factory ? 2 : 3;
    connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::calibration_continuation,
        static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
    start_calibration(title, QStringLiteral("void CameraMDI::fpn_calibration(bool)"));
}

void CameraMDI::prnu_calibration()
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!sensor) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Null sensor pointer!";
        return;
    }
    if (is_vardo()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "PRNU is not supported on vardo cameras.";
        return;
    }
    using namespace KX_SENSOR;
    const QString title = tr("Factory PRNU Calibration");
    // the window may go while a question or a chooser is open
    NestedLoopGuard guard(this);
    QMessageBox::StandardButton answer = QMessageBox::No;
    switch (sensor->get_type()) {
    case TYPE_LINCE5M_COLOR:
    case TYPE_LUX13HS_COLOR:
    case TYPE_LUX19HS_COLOR:
        answer = select_prnu_stacks();
        break;
    case TYPE_LINCE5M_MONO:
    case TYPE_LUX13HS_MONO:
    case TYPE_LUX19HS_MONO:
        answer = CameraAsker::current().ask(this, QMessageBox::Question, title,
            tr("It is assumed that:<br>1) You have the camera pointed at a flat-field, almost saturated "
               "image.<br>2) You are using the full bit-depth of your sensor.<br>3) Your light source is stable "
               "(i.e. NOT fluorescent!)<br>4) You have verified that the mean pixel values are approximately 80% "
               "full scale under sampling conditions.<br>5) You have performed a black-frame calibration with the "
               "current settings.<br><br>Are you sure you want to perform a PRNU calibration?<br>This will require "
               "the connection to be closed and reopened. Proceed?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        break;
    default:
        KX_LOG_WARN() << Q_FUNC_INFO << "PRNU is not supported on this sensor!";
        return;
    }
    if (answer != QMessageBox::Yes || guard.gone())
        return;
    calibration_kind = 4;
    // Queued: the continuation runs from the event loop, also when the pause is reported at once.
    connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::calibration_continuation,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    start_calibration(title, QStringLiteral("void CameraMDI::prnu_calibration()"));
}

QMessageBox::StandardButton CameraMDI::select_prnu_stacks()
{
    // The stacks are folders on a medium of the camera, picked with the device chooser and then the
    // folder chooser (one chooser for the three colours), or folders on this computer.
    std::unique_ptr<CameraFolderChooser> chooser = CameraFolderChooser::create(this);
    if (!chooser) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No folder chooser in this program: colour PRNU is refused.";
        return QMessageBox::No;
    }
    SelectDevice devices(this);
    QJsonObject device;
    QJsonArray others;
    // the window may go while a chooser is open
    NestedLoopGuard guard(this);
    if (CameraAsker::current().exec(devices) != QDialog::Accepted || guard.gone())
        return QMessageBox::No;
    const int type = devices.getSelectedDevice(device, others);
    const QString captions[] = { tr("Select the RED stack to use for PRNU calibration"),
        tr("Select the GREEN stack to use for PRNU calibration"), tr("Select the BLUE stack to use for PRNU calibration") };
    QString stacks[3];
    if (type == -1) {
        CameraWindowHost* host = CameraWindowHost::instance();
        QWidget* parent = host ? host->main_widget() : this;
        for (int colour = 0; colour < 3; ++colour) {
            stacks[colour] = CameraAsker::current().existing_folder(parent, captions[colour], SaveDialog::load_path(0));
            if (stacks[colour].isEmpty() || guard.gone())
                return QMessageBox::No;
        }
    } else {
        chooser->setJsonInfo(device, others);
        for (int colour = 0; colour < 3; ++colour) {
            chooser->dialog().setWindowTitle(captions[colour]);
            if (CameraAsker::current().exec(chooser->dialog()) != QDialog::Accepted || guard.gone())
                return QMessageBox::No;
            stacks[colour] = chooser->folderSelected();
            if (stacks[colour].isEmpty())
                return QMessageBox::No;
        }
    }
    return write_prnu_stacks(stacks[0], stacks[1], stacks[2]);
}

QMessageBox::StandardButton CameraMDI::write_prnu_stacks(const QString& red, const QString& green, const QString& blue)
{
    // The camera reads the members in this order: red, green, blue (indented, as Qt indents).
    const QByteArray text = QStringLiteral("{\n    \"red\": %1,\n    \"green\": %2,\n    \"blue\": %3\n}\n")
                                .arg(prnu_json_string(red), prnu_json_string(green), prnu_json_string(blue))
                                .toUtf8();
    if (text.size() > max_prnu_stacks_bytes) {
        const auto make_why = [&]() -> QString {
            return tr("The PRNU stack list is too long: the camera takes at most %1 bytes.")
                .arg(max_prnu_stacks_bytes);
        };
        const QString why = make_why();
        KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_why) << text.size();
        CameraAsker::current().tell(this, QMessageBox::Warning, tr("Factory PRNU Calibration"), why);
        return QMessageBox::No;
    }
    write_camera_buffer(kBufferPrnuStacks, text);
    return QMessageBox::Yes;
}

void CameraMDI::start_calibration(const QString& title, const QString& caller)
{
    if (camera_ptr && camera_ptr->stream_running) {
        pause_video_request(caller);
        CameraWindowHost* host = CameraWindowHost::instance();
        if (host && host->get_active_camera() == this)
            host->show_status_message(tr("Camera is calibrating...please wait."), 3000);
    } else {
        emit video_is_paused();
    }
    calibration_dialog = kxProgressDialog::CreateProgressDlg(title, tr("Camera is calibrating...please wait."), 0,
        caller, this);
    calibration_dialog->setProgressRange(0, 0);
    calibration_dialog->showProgressBar(true);
    calibration_dialog->showDialog();
    QTimer::singleShot(progress_check_ms, Qt::CoarseTimer, this, &CameraMDI::progress_check);
}

void CameraMDI::progress_check()
{
    if (!calibration_dialog)
        return;
    // The dialog was made without buttons: its cancel button is shown, as Close, which hides it.
    calibration_dialog->setButtons(kxProgressDialog::BUTTON_CANCEL);
    calibration_dialog->setCancelText(tr("Close"));
    calibration_dialog->showControlButtons(true);
}

void CameraMDI::calibration_continuation()
{
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::calibration_continuation);
    uint32_t value = 0;
    switch (calibration_kind) {
    case 2:
    case 3:
        value = (calibration_kind == 2 ? 0x40u : 0x20u) | (calibration_auto_offset ? 0u : 0x100u);
        break;
    case 4:
        value = 0x200;
        break;
    default:
        return;
    }
    KX_comm* hub = hub_or_log(Q_FUNC_INFO);
    if (!hub)
        return;
    connect(hub, &KX_comm::write_reg_complete, this, &CameraMDI::calibration_finalize,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    write_camera_register(kRegCalibrationCommand, value);
}

void CameraMDI::calibration_finalize(uint32_t ip_addr, uint32_t reg_addr)
{
    if (ip_addr != get_ip_addr())
        return;
    KX_comm* hub = comm.data();
    if (!hub) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "No comms pointer!";
        return;
    }
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (reg_addr != kRegCalibrationCommand)
        return;
    disconnect(hub, &KX_comm::write_reg_complete, this, &CameraMDI::calibration_finalize);
    const uint32_t status = hub->take_write_status(ip_addr, reg_addr);
    if (status != 0) {
        // Refused: nothing restarts; the window stays and its stream goes on.
        const QString name = calibration_title();
        KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS" << name << "========>" << KX_comm::gev_status_to_string(status);
        camera_ptr->opened = 0;
        calibration_kind = 0;
        kxProgressDialog::closeDialog(calibration_dialog);
        CameraAsker::current().tell(this, QMessageBox::Warning, name,
            tr("The camera refused the command: %1")
                .arg(QStringLiteral("%1 (%2)").arg(name, KX_COMM::ZCP::gev_status_name(status))));
        resume_video_request();
        return;
    }
    // The camera's report of the calibration may have marked the record offline already: its
    // answers until it restarts are not its return (the camera list waits out the hold-off).
    let_go_for_restart();
}
