// Long record: the status document the camera leaves in 0xC0E0 when a long record ends (asked for
// when the camera returns to live video), its evaluation, and the partial recording that an
// underflow of the medium leaves (the operator's question and the discard).
#include "CameraAsker.h"
#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KxZZLRUnderflowDlg.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "RecordingRegisters.h"
#include "SaveVideo.h"
#include "SharePath.h"
#include "SourceText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>


namespace {

// Fetches the camera's status document piece by piece, parses it and acts on its status: open the
// recording, report a failure, or clean up a partial folder. request_zzlr_status starts the reads,
// process_json_zzlr joins the pieces and emits zzlr_status_ready, and do_zzlr_review evaluates a
// document. Two shared flags steer the evaluation: zzlr_discard_buffers decides whether image
// memory is freed, and zzlr_partial_discarded whether a folder is deleted without a question.
// Deletion goes through remove_zzlr_folder, which first has zzlr_removable_folder check the path.
constexpr uint32_t LR_PIECE_BYTES = 512;
constexpr int LR_RETRY_MS = 100;
// These top four bits are cleared from a status before it is evaluated: 0x1000001C becomes 0x1C,
// which is 28.
constexpr uint32_t LR_SAVE_STATE_FLAGS = 0xF0000000u;
const char* const LR_FEATURE = "Pyrel LR";

QString lr_feature()
{
    return QString::fromLatin1(LR_FEATURE);
}

// The status member: an integer; a value of another kind reads as 22; missing 0xFFFFFFFF.
uint32_t lr_status_of(const QJsonObject& object)
{
    const QJsonValue value = object.value(QLatin1StringView("status"));
    if (value.isUndefined())
        return 0xFFFFFFFFu;
    if (!value.isDouble())
        return 22;
    const double number = value.toDouble();
    // A fraction or a number that fits neither a signed nor an unsigned 32-bit integer reads as
    // 22, as 28.5 and 4294967296 do. The cast below goes through int64_t because converting a
    // negative double straight to an unsigned type is undefined; -1 becomes 0xFFFFFFFF, the same
    // as a missing status.
    if (std::floor(number) != number || number < -2147483648.0 || number > 4294967295.0)
        return 22;
    return static_cast<uint32_t>(static_cast<int64_t>(number));
}

// Whether path lies strictly below folder, both as given (no canonical forms).
bool lr_strictly_below(const QString& path, const QString& folder)
{
    // The closing slash keeps a folder from matching a neighbour whose name merely begins the
    // same: /mnt/ssd2/x is not below /mnt/ssd. The size test rules out the folder itself when it
    // is given with a closing slash.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix);
}

} // namespace

bool CameraMDI::is_zzlr_underflow_active() const
{
    return save_video && save_video->is_zzlr_underflow_active();
}

// ---- the status document -----------------------------------------------------------------------

void CameraMDI::request_zzlr_status()
{
    // A retry still waiting would start a second read beside this one, and text left from an
    // earlier document would be joined to the new one, so both are cleared first.
    stop_zzlr_status_retry();
    json_zzlr_str.clear();
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Asking for the ZZLR JSON status ------------------------";
    start_camera_read_buf(GIGE_REG_ZZLR_JSON, LR_PIECE_BYTES, true);
}

bool CameraMDI::is_zzlr_status_retry_pending() const
{
    return zzlr_retry_timer && zzlr_retry_timer->isActive();
}

void CameraMDI::stop_zzlr_status_retry()
{
    if (zzlr_retry_timer)
        zzlr_retry_timer->stop();
}

// Takes in one piece per call. add_piece decides whether to read on, wait and ask again, drop the
// text or parse it, so the pieces are gathered over several calls and not in a loop here.
void CameraMDI::process_json_zzlr()
{
    const std::unique_ptr<QByteArray> piece = read_camera_buffer(GIGE_REG_ZZLR_JSON, nullptr);
    if (!piece) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "JSON info from camera was null?";
        return;
    }
    switch (json_zzlr_str.add_piece(*piece)) {
    case LongRecordStatusText::Step::ReadMore:
        start_camera_read_buf(GIGE_REG_ZZLR_JSON, LR_PIECE_BYTES, true);
        return;
    case LongRecordStatusText::Step::Retry:
        // the camera has no document yet; the retry is the window's: it stops when the window
        // closes, goes offline or arms again
        if (!zzlr_retry_timer) {
            zzlr_retry_timer = new QTimer(this);
            zzlr_retry_timer->setSingleShot(true);
            // The window is the context object, so the connection ends with it. Being offline is
            // checked when the timer fires, since that can change during the wait.
            connect(zzlr_retry_timer, &QTimer::timeout, this, [this] {
                if (!is_offline())
                    start_camera_read_buf(GIGE_REG_ZZLR_JSON, LR_PIECE_BYTES, true);
            });
        }
        zzlr_retry_timer->start(LR_RETRY_MS);
        return;
    case LongRecordStatusText::Step::TooLong:
        KX_LOG_ERROR() << Q_FUNC_INFO << "The status document is longer than" << LongRecordStatusText::max_bytes
                       << "bytes; dropped.";
        return;
    case LongRecordStatusText::Step::Done:
        break;
    }
    const QByteArray text = json_zzlr_str.take();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The document is stored before the signal, and directly connected slots run before the
    // register is cleared and the poll stopped. Text that does not parse is just logged; the
    // previous document, the register and the poll stay as they are.
    if (!document.isNull()) {
        json_zzlr_doc = document;
        emit zzlr_status_ready(json_zzlr_doc);
        write_camera_register(recording_regs::REG_AUTOSAVE, 0);
        if (save_video)
            save_video->stop_save_state_poll();
        return;
    }
    KX_LOG_ERROR() << Q_FUNC_INFO << "JSON parse err:" << KX_LOG::errorName(error);
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_zzlr_str:" << QString::fromLocal8Bit(text);
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_zzlr_str.length():" << text.size();
    KX_LOG_ERROR() << Q_FUNC_INFO << "json_message len:" << piece->size();
}

// ---- its evaluation ----------------------------------------------------------------------------

void CameraMDI::do_zzlr_review(const QJsonDocument& json_ZZLR_doc)
{
    // Stopping the autosave and freeing the discarded buffers come before the document is looked
    // at, so they also happen for an empty document or a repeated status.
    if (save_video)
        save_video->autosave_stop();
    if (read_camera_cache(recording_regs::REG_CAMERA_STATE, nullptr) == STATE_LIVE_VIDEO && zzlr_discard_buffers) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera In Live Video and User has Discarded Leftover Partitions";
        free_partition(true);
    }
    if (json_ZZLR_doc.isEmpty() || json_ZZLR_doc.isNull()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The jsonZZLRDoc was empty or null.";
        return;
    }
    const QJsonObject object = json_ZZLR_doc.object();
    QString capid = QStringLiteral("None");
    const QJsonValue first = object.value(QLatin1StringView("first"));
    const bool has_capid = first.isDouble();
    if (has_capid)
        capid = QString::number(first.toInteger());
    const QString path = object.value(QLatin1StringView("path")).toString();
    uint32_t status = lr_status_of(object);
    const QString log_text = QStringLiteral("%4 folder[%1] capid[%2] status[%3] status_processed[%5]")
                                 .arg(path.isEmpty() ? QStringLiteral("None") : path, capid, QString::number(status),
                                     lr_feature(), QString::number(zzlr_status_processed));
    KX_LOG_DEBUG() << Q_FUNC_INFO << log_text;
    if (status & LR_SAVE_STATE_FLAGS) {
        KX_LOG_WARN() << Q_FUNC_INFO << "GIGE_SAVE_STATE_FLAGS still set GIGE_REG_SAVE_STATE:"
                      << QString::number(status, 16);
        // A missing status, 0xFFFFFFFF, is reduced to 0x0FFFFFFF here and so ends in the default
        // case as unrecognized.
        status &= ~LR_SAVE_STATE_FLAGS;
    }
    if (zzlr_discard_buffers)
        KX_LOG_DEBUG() << Q_FUNC_INFO << QStringLiteral("User has discarded capture buffer(s), zzlrStatus[%1]").arg(status);
    // A nonzero status blocks later ones for as long as it stays in the member. Status 0 does not
    // block, because storing it leaves the member at 0.
    if (zzlr_status_processed != 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "!! IGNORING: MORE THAN ONE ZZLR STATUS RECEIVED - OLD:"
                       << zzlr_status_processed << " NEW:" << status;
        return;
    }
    zzlr_status_processed = status;

    KX_LOG::UserText status_text;
    switch (status) {
    case 0:
    case 28:
        open_zzlr_review(path, capid, log_text, status_text);
        if (!status_text.isEmpty())
            report_zzlr_status(log_text, status_text);
        return;
    case 2:
        // Status 2 opens no message box: with the id or the path missing it is logged here, and
        // otherwise report_zzlr_status gets an empty text, for which it just logs.
        if (!has_capid || path.isEmpty()) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << log_text << KX_LOG::sourceText([]() -> QString {
                return tr("The %1 capture was unable to complete.").arg(lr_feature());
            }) << "[ENOENT]"
                           << KX_LOG::sourceText([]() -> QString {
                                  return tr("%1 was likely cancelled or is in error.").arg(lr_feature());
                              });
            return;
        }
        report_zzlr_status(log_text, status_text);
        return;
    case 6:
        status_text = KX_LOG::userText(
            []() -> QString { return tr("The %1 capture lost access to the storage device.").arg(lr_feature()); });
        report_zzlr_status(log_text, status_text);
        return;
    case 12: {
        status_text = KX_LOG::userText([&]() -> QString {
            return tr("A camera server underflow error condition [%1] occurred, unsaved buffers[%2]")
                .arg(12)
                .arg(zzlr_partial_discarded ? QStringLiteral("DISCARDED") : QStringLiteral("SAVED"));
        });
        KX_LOG_DEBUG() << Q_FUNC_INFO << status_text.logged;
        // The text of status 12 goes to the log alone. The folder is removed without a question
        // because the discard was already chosen; if the data was kept, nothing is done.
        if (!zzlr_partial_discarded || path.isEmpty())
            return;
        // No slash is added between address and path, so path has to bring its own: /ssd/rec1
        // gives two slashes, the camera's address and /ssd/rec1.
        const QString folder = QStringLiteral("//") + get_ip_string() + path;
        const std::optional<QString> local = SHARE_PATH::resolveSharePath(folder);
        if (!local || !QFileInfo(*local).isDir())
            return;
        if (!remove_zzlr_folder(folder)) {
            status_text = KX_LOG::userText([&]() -> QString {
                return tr("Unable to remove leftover recording data:\n[") + path + QStringLiteral("]");
            });
            KX_LOG_WARN() << Q_FUNC_INFO << status_text.logged;
        }
        return;
    }
    case 32: {
        if (path.isEmpty())
            return;
        status_text = KX_LOG::userText([&]() -> QString {
            return tr("The %1 capture was interrupted.").arg(lr_feature())
                + tr("\n\nPartial recording data has been left in folder:\n") + path;
        });
        const QString folder = QStringLiteral("//") + get_ip_string() + path;
        const std::optional<QString> local = SHARE_PATH::resolveSharePath(folder);
        // If the folder cannot be reached from this computer it cannot be deleted from here, so
        // the operator is just told where it is.
        if (!local || !QFileInfo(*local).isDir()) {
            report_zzlr_status(log_text, status_text);
            return;
        }
        CameraWindowHost* host = CameraWindowHost::instance();
        QWidget* parent = host ? host->main_widget() : this;
        const QString title = tr("%1 Information").arg(lr_feature());
        // An earlier discard stands for a Yes and skips the question. Otherwise No is the default,
        // and an answer other than Yes keeps the folder.
        bool remove = zzlr_partial_discarded;
        if (!remove) {
            status_text += KX_LOG::userText([]() -> QString {
                return tr("\n\nDo you want to delete and clean up the partial %1 recording?")
                    .arg(lr_feature());
            });
            // the window may go while the question is open
            NestedLoopGuard guard(this);
            remove = CameraAsker::current().ask(parent, QMessageBox::Question, title, status_text.shown,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
            if (guard.gone())
                return;
        }
        if (remove && !remove_zzlr_folder(folder)) {
            CameraAsker::current().tell(parent, QMessageBox::Information, title,
                tr("Unable to remove partial recording data:\n%1\n\nThe action could not be completed possibly "
                   "because\nanother program is accessing the folder.")
                    .arg(path));
        }
        return;
    }
    default:
        status_text = KX_LOG::userText([&]() -> QString {
            return tr("An unrecognized %1 status [%2] was returned.")
                .arg(lr_feature(), QString::number(status, 16));
        });
        report_zzlr_status(log_text, status_text);
        return;
    }
}

// Shows a box when there is a text to show, and logs in both cases. The window may go while the
// box is open, so after it nothing but the two parameters is used.
void CameraMDI::report_zzlr_status(const QString& log_text, const KX_LOG::UserText& status_text)
{
    if (!status_text.isEmpty()) {
        CameraWindowHost* host = CameraWindowHost::instance();
        CameraAsker::current().tell(host ? host->main_widget() : this, QMessageBox::Information,
            tr("%1 Information").arg(lr_feature()), status_text.shown);
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Did not launch PyrelLR review player zzlr_log_str:" << log_text;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "zzlr_status_str:" << status_text.logged;
}

// The result comes back in status_text: it is filled on failure, and stays empty when the
// recording was opened or the window went meanwhile, so that the caller then reports nothing.
void CameraMDI::open_zzlr_review(
    const QString& path, const QString& capid, const QString& log_text, KX_LOG::UserText& status_text)
{
    QString share_name;
    if (!build_smb_path(path, QString(), capid, QStringLiteral("cap"), share_name)) {
        status_text = KX_LOG::userText([]() -> QString { return tr("Unable to prepare samba file access path."); });
        return;
    }
    QString file = SHARE_PATH::resolveSharePath(share_name).value_or(QString());
    if (file.isEmpty()) {
        status_text = KX_LOG::userText([]() -> QString { return tr("No samba file access path found."); });
        return;
    }
    // A no from exists is not final: if the file opens for reading all the same, it is used. If
    // that fails too, file is emptied, which skips the loading and leads to the failure text
    // below.
    if (!QFileInfo::exists(file)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "File shows not existing!";
        QFile probe(file);
        if (!probe.open(QIODevice::ReadOnly)) {
            KX_LOG_WARN() << Q_FUNC_INFO << "File won't open:" << KX_LOG::errorName(probe.error());
            file.clear();
        }
    }
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    // The former state is kept in a member, for zzlr_playback_closing to restore after a
    // successful open. Adding the minimized flag to it keeps other flags, such as maximized.
    saved_window_state = frame->windowState();
    frame->setWindowState(saved_window_state | Qt::WindowMinimized);
    CameraWindowHost* host = CameraWindowHost::instance();
    bool opened = false;
    if (host && !file.isEmpty()) {
        // opening the recording runs the event loop (the playback window's progress and its
        // boxes): the window may go meanwhile, and then nothing more of it is touched
        NestedLoopGuard guard(this);
        opened = host->load_file(file, true);
        if (guard.gone())
            return;
    }
    if (opened) {
        host->connect_playback_closing(*this);
        return;
    }
    status_text = KX_LOG::userText([]() -> QString { return tr("Unable to open recording."); });
    KX_LOG_WARN() << Q_FUNC_INFO << status_text.logged << log_text << "cap_filename:" << file;
    frame->setWindowState(saved_window_state);
    setFocus(Qt::OtherFocusReason);
}

// Undoes the minimizing done by open_zzlr_review. The frame is looked up in the same way, so that
// the state goes back to the subwindow or, without one, to the window itself.
void CameraMDI::zzlr_playback_closing()
{
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    frame->setWindowState(saved_window_state);
    setFocus(Qt::OtherFocusReason);
}

// Returns the canonical path of a folder that may be deleted, or nothing. It must be a real folder
// and no link, and lie strictly below a known device folder, with no link in between. A device
// folder itself is refused, and so is everything when no device folder is known.
std::optional<QString> CameraMDI::zzlr_removable_folder(const QString& share_folder) const
{
    const std::optional<QString> local = SHARE_PATH::resolveSharePath(share_folder);
    if (!local) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Refused to remove a folder outside the camera's share:" << share_folder;
        return std::nullopt;
    }
    // the device folders: the long-record medium's and every mounted medium of the media list
    QStringList mount_dirs;
    if (!zzlr_device_mountdir.isEmpty())
        mount_dirs << zzlr_device_mountdir;
    const QJsonObject media = json_media_doc.object();
    // The media document maps a kind to an array of devices. A value that is no array yields no
    // devices, and an entry without mountdir is passed over.
    for (auto kind = media.begin(); kind != media.end(); ++kind)
        for (const QJsonValue device : kind.value().toArray()) {
            const QString dir = device.toObject().value(QLatin1StringView("mountdir")).toString();
            if (!dir.isEmpty())
                mount_dirs << dir;
        }
    const QFileInfo target(*local);
    // The canonical path is empty when the target does not exist, so the test below refuses that
    // case too.
    const QString target_canonical = target.canonicalFilePath();
    if (target.isSymLink() || !target.isDir() || target_canonical.isEmpty()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Refused to remove what is no folder, or a link:" << *local;
        return std::nullopt;
    }
    for (const QString& dir : mount_dirs) {
        const std::optional<QString> device = SHARE_PATH::resolveSharePath(QStringLiteral("//") + get_ip_string() + dir);
        if (!device || !lr_strictly_below(*local, *device))
            continue;
        const QString device_canonical = QFileInfo(*device).canonicalFilePath();
        // The same test on resolved paths catches a folder that looks right as written but leads
        // elsewhere. A device that does not match is skipped, since another one may still contain
        // the folder.
        if (device_canonical.isEmpty() || !lr_strictly_below(target_canonical, device_canonical))
            continue;
        // no link on the way from the device folder down
        bool linked = false;
        // Climbs from the target towards the device folder: for /share/ssd/a/b below /share/ssd it
        // tests b, then a, and stops once the path is no longer than the device's.
        for (QString step = *local; step.size() > device->size(); step = QFileInfo(step).path())
            linked = linked || QFileInfo(step).isSymLink();
        if (linked)
            continue;
        return target_canonical;
    }
    KX_LOG_WARN() << Q_FUNC_INFO << "Refused to remove a folder that is not below a device folder of the share:"
                  << *local;
    return std::nullopt;
}

// False means that the folder was refused or that its removal was incomplete; in the second case
// part of the contents may already be gone.
bool CameraMDI::remove_zzlr_folder(const QString& share_folder)
{
    const std::optional<QString> folder = zzlr_removable_folder(share_folder);
    if (!folder)
        return false;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Removing" << *folder;
    return QDir(*folder).removeRecursively();
}

// ---- the underflow ---------------------------------------------------------------------------

KX_SAVER::SaveCameraHost::UnderflowAnswer CameraMDI::ask_zzlr_underflow(uint32_t unsaved_buffers,
    const QString& drive)
{
    KxZZLRUnderflowDlg dialog(unsaved_buffers, drive, this, nullptr);
    // the window may go while the dialog is open: then it is as if the dialog were closed
    NestedLoopGuard guard(this);
    CameraAsker::current().exec(dialog);
    UnderflowAnswer answer;
    if (guard.gone())
        return answer;
    // The choice about the buffers is passed on whichever button ended the dialog, also when it
    // was just closed.
    answer.discard_buffers = dialog.get_discard_buffers();
    switch (dialog.button_pressed()) {
    case KxZZLRUnderflowDlg::Button::Discard:
        answer.button = UnderflowButton::Discard;
        break;
    case KxZZLRUnderflowDlg::Button::Complete:
        answer.button = UnderflowButton::Complete;
        break;
    case KxZZLRUnderflowDlg::Button::None:
        answer.button = UnderflowButton::Closed;
        break;
    }
    return answer;
}

// Notes the discard; no folder is touched here. The flag set at the end makes do_zzlr_review
// remove the partial folder when status 12 or 32 arrives, for 32 without asking. Partitions are
// freed here only if zzlr_discard_buffers is set as well.
void CameraMDI::do_zzlr_underflow_discard()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "void CameraMDI::do_zzlr_underflow_discard()";
    KX_LOG_DEBUG() << Q_FUNC_INFO << "[[[[[[ DISCARDING PARTIAL RECORDING ]]]]]]]]] discard buffers:"
                   << (zzlr_discard_buffers ? "true" : "false");
    if (zzlr_discard_buffers)
        confirm_free_all_partitions(true);
    zzlr_partial_discarded = true;
}
