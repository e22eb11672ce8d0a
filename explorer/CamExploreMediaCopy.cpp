// Copies between the camera's own media: the operator picks another medium of the same camera,
// and the camera copies each selected file (a stack's folder, a video with its metafiles) by
// itself. The explorer only asks and polls the file-access status: an older camera gets the path
// and a copy action naming the destination, a newer one a copy request document with both paths.

#include "CamExplore.h"

#include "CameraMDI.h"
#include "KxCameraInfo.h"
#include "Logger.h"
#include "MediaCommands.h"
#include "SaveDialog.h"
#include "ZcpConstants.h"
#include "kxProgressDialog.h"
#include "kxSelDestDlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace Z = KX_COMM::ZCP;
using namespace CAM_EXPLORE;

namespace {

// This file's texts, translated in the CamExplore context.
struct CamExploreMediaCopyTexts {
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

constexpr uint32_t REG_MEDIA_FLAGS_COPY = 0xC068;
constexpr uint32_t REG_LTR_MODE_COPY = 0xC7B0;
// The most one memory write carries.
constexpr qsizetype COPY_REQUEST_BYTES = 536;

} // namespace

// Runs the box modally and hands back the button that ended it. The caller compares that pointer
// with its own buttons, so Cancel or no button at all both come out as no destination.
QAbstractButton* ExplorerAsker::runDestinationBox(QMessageBox& box)
{
    box.exec();
    return box.clickedButton();
}

bool ExplorerAsker::runDestinationDialog(kxSelDestDlg& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

// Destination choice for an older camera. The answer is left in copy_dest and copy_dest_text;
// DEST_NONE means the operator cancelled or the explorer was gone when the box closed.
void CamExplore::getDestination(int videos)
{
    const uint32_t flags = camera->read_camera_cache(REG_MEDIA_FLAGS_COPY, nullptr);
    const uint32_t ltr_mode = camera->read_camera_cache(REG_LTR_MODE_COPY, nullptr);
    const OlderDestinations offered = olderDestinations(flags, media_type, videos, camera->cap_is_allowed(), ltr_mode);
    KX_LOG_DEBUG() << "void CamExplore::getDestination(int)"
                   << "media flags:" << QString::number(flags, 16) << "ltr mode:" << QString::number(ltr_mode, 16)
                   << "videos:" << videos << "browsing:" << media_type;
    // Stands when the camera offers no other medium: the box is skipped and the folder choice
    // below follows at once.
    copy_dest = DEST_PC_FOLDER;
    if (offered.any()) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Selvane"), CamExploreMediaCopyTexts::tr("Choose Destination"),
            QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("destination_box"));
        // A medium that is not offered leaves its pointer null. The tests below therefore check
        // clicked first, or a null click would match a missing button and count as a choice.
        QPushButton* sd
            = offered.sd_card ? box.addButton(CamExploreMediaCopyTexts::tr("SD Card"), QMessageBox::YesRole) : nullptr;
        QPushButton* ssd = offered.ssd ? box.addButton(CamExploreMediaCopyTexts::tr("SSD"), QMessageBox::AcceptRole) : nullptr;
        QPushButton* usb
            = offered.usb ? box.addButton(CamExploreMediaCopyTexts::tr("USB"), QMessageBox::DestructiveRole) : nullptr;
        QPushButton* path = box.addButton(CamExploreMediaCopyTexts::tr("Path..."), QMessageBox::ActionRole);
        // The box runs an event loop of its own, in which the explorer can go away. The guard is
        // made before it and asked after it, and a click is then treated like a cancel.
        const LoopGuard guard(*this);
        const QAbstractButton* clicked = explorerAsker().runDestinationBox(box);
        if (guard.gone())
            clicked = nullptr;
        if (clicked && clicked == sd)
            copy_dest = DEST_SD_CARD;
        else if (clicked && clicked == ssd)
            copy_dest = DEST_SSD;
        else if (clicked && clicked == usb)
            copy_dest = DEST_USB;
        else if (clicked && clicked == path)
            copy_dest = DEST_PC_FOLDER;
        else
            copy_dest = DEST_NONE;
        // Indexed by the destination's value, so the order has to follow the constants up to
        // DEST_USB.
        static const char* const names[] = { "SDCARD", "SSD", "USB" };
        if (copy_dest <= DEST_USB)
            copy_dest_text = QLatin1StringView(names[copy_dest]);
        if (copy_dest != DEST_PC_FOLDER)
            return;
    }
    choosePcFolder();
}

void CamExplore::getDestination()
{
    // Set first, so that each early return below leaves no destination chosen.
    copy_dest = DEST_NONE;
    if (device_info.isEmpty()) {
        KX_LOG_FATAL() << "No selected media info!";
        return;
    }
    QList<QJsonObject> devices;
    for (int i = 0; i < cb_devices->count(); ++i)
        devices << cb_devices->itemData(i).toJsonObject();
    const QStringList tags = newerDestinationTags(
        devices, device_info.value(QLatin1StringView("name")).toString(), camera->read_camera_cache(REG_LTR_MODE_COPY, nullptr));
    // One past the last tag stands for the PC folder. With two tags, 0 and 1 are media and 2 is
    // the folder; with no tags the dialog is skipped and 0 already means the folder.
    qsizetype index = tags.size(); // "Path..."
    if (!tags.isEmpty()) {
        kxSelDestDlg dialog(this);
        dialog.setDestinations(tags, true);
        const LoopGuard guard(*this);
        if (!explorerAsker().runDestinationDialog(dialog) || guard.gone())
            return;
        index = dialog.currentIndex();
    }
    if (index < 0)
        return;
    if (index >= tags.size()) {
        choosePcFolder();
        return;
    }
    for (const QJsonObject& device : std::as_const(devices)) {
        if (device.value(QLatin1StringView("tag")).toString() != tags.at(index))
            continue;
        const int type = device.value(QLatin1StringView("type")).toInt(0);
        copy_dest = destinationOfType(type);
        if (copy_dest == DEST_NONE) {
            KX_LOG_DEBUG() << "Unexpected type:" << type;
            return;
        }
        // The mount folder is what copyJsonRequest later gets as the destination side of the
        // request.
        copy_dest_text = device.value(QLatin1StringView("mountdir")).toString();
        return;
    }
}

void CamExplore::startMediaCopy()
{
    if (createXferCopyDialog(KX_SAVER::UNKNOWN, copy_dest_text)) {
        xferCopyDialog->showStatusText(false);
        // An empty range, Qt's form for a busy bar, since no percentage is known here.
        xferCopyDialog->setProgressRange(0, 0);
        KX_LOG_DEBUG() << "Showing xferCopyDialog with NO POLLING!";
        xferCopyDialog->showDialog();
    }
    // Leftovers of an earlier copy are cleared and COPY_STARTUP is entered before takeLock, so
    // that what the lock sets in motion meets a fresh state.
    cancel_requested = false;
    lock_held = false;
    complete_pending = false;
    enterState(COPY_STARTUP);
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    was_streaming = info && info->auto_live && info->stream_running;
    takeLock();
}

void CamExplore::mediaCopyFileStart()
{
    if (isOlder()) {
        // The path first; its acknowledge writes the copy action (copyStartAction).
        writePath(copy_file_path);
        return;
    }
    const QJsonObject request
        = copyJsonRequest(copy_file_path, device_info.value(QLatin1StringView("mountdir")).toString(), copy_dest_text);
    // The default JSON form is indented, so its spaces and line breaks count towards the limit:
    // 536 bytes still go out, 537 are refused.
    const QByteArray document = QJsonDocument(request).toJson();
    if (document.size() > COPY_REQUEST_BYTES) {
        // The camera would read the request cut short.
        KX_LOG_ERROR() << camera->get_ip_string() << "Failed to set file path to:" << copy_file_path << "the request has"
                       << document.size() << "bytes, the camera takes" << COPY_REQUEST_BYTES;
        operationRefused();
        return;
    }
    camera->write_camera_buffer(Z::COPY_JSON_REQUEST, document);
    enterState(COPY_WAIT);
}

// Second step for an older camera, after the path was acknowledged. The state moves to COPY_WAIT
// once a known action has been written; for a PC folder there is no action for the camera to run.
void CamExplore::copyStartAction()
{
    if (copy_dest == DEST_PC_FOLDER)
        return;
    const std::optional<uint32_t> action = copyActionCode(copy_dest);
    if (!action) {
        KX_LOG_ERROR() << "Unknown copy destination:" << QString::number(copy_dest, 16);
        return;
    }
    camera->write_camera_register(Z::GIGE_REG_FA_ACTION, *action);
    enterState(COPY_WAIT);
}

void CamExplore::choosePcFolder()
{
    copy_dest = DEST_PC_FOLDER;
    // The last folder chosen is proposed again; the system's download folder stands in until there
    // is one.
    if (download_path.isEmpty())
        download_path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const LoopGuard guard(*this);
    const QString folder
        = explorerAsker().chooseFolder(this, CamExploreMediaCopyTexts::tr("Select A Directory To Save Files To"), download_path);
    // A cancelled dialog gives an empty folder. download_path and copy_dest_text then keep their
    // values, and DEST_NONE tells that nothing was chosen.
    if (folder.isEmpty() || guard.gone()) {
        copy_dest = DEST_NONE;
        return;
    }
    download_path = folder;
    copy_dest_text = folder;
    SaveDialog::save_path(camera_ip, folder);
}
