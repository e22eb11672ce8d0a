// Format and eject: single commands to the camera. A newer camera takes a media action document
// in 0xC0B4 (eject a USB drive, format a device), an older one a format code in 0xC06C. How a
// format goes is polled from 0xC06C (0 running, 0x80000000 done, else the camera's error code);
// an eject only brings a new media list.

#include "CamExplore.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "FormatDlg.h"
#include "KX_comm.h"
#include "KxCameraInfo.h"
#include "Logger.h"
#include "MediaCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace CAM_EXPLORE;

namespace {

// This file's texts, translated in the CamExplore context.
struct CamExploreFormatTexts {
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

constexpr uint32_t REG_FORMAT_STATUS = 0xC06C;
constexpr uint32_t REG_MEDIA_ACTION = 0xC0B4;
constexpr uint32_t REG_FORMAT_MEDIA_FLAGS = 0xC068;
constexpr uint32_t REG_FORMAT_LTR_MODE = 0xC7B0;
constexpr uint32_t REG_FORMAT_SANITIZE_CAPS = 0xC7C8;
constexpr int FORMAT_POLL_MS = 250;

} // namespace

bool ExplorerAsker::runFormatDialog(FormatDlg& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool ExplorerAsker::confirmFormat(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::warning(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

void ExplorerAsker::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void CamExplore::doFormat()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doFormat()"
                       << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    if (!info) {
        KX_LOG_ERROR() << "void CamExplore::doFormat()"
                       << "What? No camera info structure?!";
        return;
    }
    const bool older = isOlder();
    const uint32_t sanitize_caps = camera->read_camera_cache(REG_FORMAT_SANITIZE_CAPS, nullptr);
    const uint32_t ltr_mode = camera->read_camera_cache(REG_FORMAT_LTR_MODE, nullptr);
    const QJsonObject device = older ? QJsonObject() : cb_devices->currentData().toJsonObject();
    const FormatProposal proposal = older
        ? olderFormatProposal(cb_devices->currentText(), QString::fromLatin1(info->family_code, 2), sanitize_caps, ltr_mode)
        : newerFormatProposal(device, sanitize_caps, ltr_mode);
    if (!proposal.known)
        KX_LOG_DEBUG() << "Unexpected media_type:" << QStringLiteral("0x%1").arg(proposal.media_type, 0, 16);

    // The dialog and every box of the format and the eject go over the explorer, which runs modally.
    FormatDlg dialog(this);
    dialog.set_vardo(older);
    dialog.media_type = proposal.media_type;
    dialog.format_type = proposal.format_type;
    dialog.internal_media = proposal.internal;
    dialog.ltr_mode = proposal.ltr;
    dialog.sanitize = proposal.sanitize;
    dialog.volume_name = proposal.label;
    const LoopGuard guard(*this);
    if (!explorerAsker().runFormatDialog(dialog) || guard.gone())
        return;
    const QString label = dialog.volume_name;
    QString media_name;
    switch (proposal.media_type) {
    case 2:
        media_name = CamExploreFormatTexts::tr("Solid State Drive");
        break;
    case 4:
        media_name = CamExploreFormatTexts::tr("USB Flash Drive");
        break;
    case 1:
        media_name = CamExploreFormatTexts::tr("SD Card");
        break;
    default:
        KX_LOG_DEBUG() << "Unknown media type:" << proposal.media_type;
        return;
    }
    if (!explorerAsker().confirmFormat(this, CamExploreFormatTexts::tr("Format Media"),
            CamExploreFormatTexts::tr("Formatting will erase all data on the camera's %1").arg(media_name))
        || guard.gone())
        return;
    const uint32_t code = formatCode(dialog.format_type, proposal.media_type, dialog.sanitize);
    format_write_status = 0;
    if (!older) {
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
        media_action = MEDIA_ACTION_FORMAT;
        camera->write_camera_buffer(
            REG_MEDIA_ACTION, formatDocument(device.value(QLatin1StringView("name")).toString(), code, label));
    } else {
        camera->write_camera_register(REG_FORMAT_STATUS, code);
        format_poll_timer->start(FORMAT_POLL_MS);
    }
    setFormatBusy(true);
}

void CamExplore::setFormatBusy(bool busy)
{
    grp_devices->setEnabled(!busy);
    cam_tree->setEnabled(!busy);
    pb_refresh->setEnabled(!busy);
    if (busy) {
        doOptions(false);
        grp_options->setChecked(false);
    }
    grp_options->setEnabled(!busy);
    pb_format->setVisible(!busy);
    format_progress->setVisible(busy);
}

void CamExplore::mediaActionWritten(uint32_t status)
{
    const MEDIA_ACTION action = std::exchange(media_action, MEDIA_ACTION_NONE);
    if (action == MEDIA_ACTION_EJECT) {
        // An eject has no progress of its own: the media list tells what became of the drive.
        if (status != 0)
            explorerAsker().showError(this, CamExploreFormatTexts::tr("Eject Media"),
                CamExploreFormatTexts::tr("Ejecting failed: %1.").arg(refusalText(status)), QString());
        if (camera)
            camera->start_camera_read_reg(REG_FORMAT_MEDIA_FLAGS);
        return;
    }
    if (action != MEDIA_ACTION_FORMAT) {
        KX_LOG_DEBUG() << "void CamExplore::mediaActionWritten(uint32_t)"
                       << "No media action was written; status:" << status;
        return;
    }
    format_write_status = status;
    QTimer::singleShot(0, this, &CamExplore::formatPoll);
}

void CamExplore::formatPoll()
{
    if (format_write_status == 0) {
        if (!camera)
            return;
        KX_comm* comm = hub();
        if (!comm) {
            KX_LOG_FATAL() << "void CamExplore::formatPoll()"
                           << "[CHECK FAILED] The communications pointer was null!";
            return;
        }
        // The hub answers a read from a fresh cached value; the format's word must come from
        // the camera (the window's own refresh reads it too).
        comm->invalidate_cache(camera_ip, REG_FORMAT_STATUS);
        comm->start_read_reg(camera_ip, REG_FORMAT_STATUS);
        return;
    }
    // The camera refused the command.
    const uint32_t status = std::exchange(format_write_status, 0);
    if (format_in_progress) {
        updateFormatProgress(FORMAT_REFUSED, true);
    } else {
        if (camera)
            camera->resume_video_request();
        setFormatBusy(false);
    }
    explorerAsker().showError(this, CamExploreFormatTexts::tr("Format Media"),
        CamExploreFormatTexts::tr("Formatting failed: %1.").arg(refusalText(status)), QString());
}

void CamExplore::updateFormatProgress(uint32_t value, bool refusal_told)
{
    CameraWindowHost* host = CameraWindowHost::instance();
    if (value == FORMAT_IN_PROGRESS) {
        if (host)
            host->show_status_message(CamExploreFormatTexts::tr("Format in progress. Please wait..."), 0);
        if (!format_in_progress) {
            format_in_progress = true;
            setFormatBusy(true);
        }
        format_poll_timer->start(FORMAT_POLL_MS);
        return;
    }
    if (!format_in_progress)
        return;
    if (!camera) {
        KX_LOG_DEBUG() << "void CamExplore::updateFormatProgress(uint32_t, bool)"
                       << "No camera pointer!";
        return;
    }
    format_in_progress = false;
    format_poll_timer->stop();
    camera->resume_video_request();
    if (host)
        host->show_status_message(formatResultText(value), 0);
    setFormatBusy(false);
    // A failed format is told in a box as well: the status bar alone is easily missed. (A refused
    // command was told when it was refused; the camera's own error 16 is not a refusal.)
    if (value != FORMAT_COMPLETE && !refusal_told)
        explorerAsker().showError(this, CamExploreFormatTexts::tr("Format Media"), formatResultText(value), QString());
    // The next device list shows the formatted device afresh.
    reselect_device = true;
    QTimer::singleShot(0, this, [this] {
        if (camera)
            camera->start_camera_read_reg(REG_FORMAT_MEDIA_FLAGS);
    });
}

void CamExplore::doEject()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doEject()"
                       << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    const QJsonObject device = cb_devices->currentData().toJsonObject();
    media_action = MEDIA_ACTION_EJECT;
    camera->write_camera_buffer(REG_MEDIA_ACTION, ejectDocument(device.value(QLatin1StringView("name")).toString()));
    cb_devices->clear();
    last_device.clear();
    camera->start_camera_read_reg(REG_FORMAT_MEDIA_FLAGS);
}
