// The save engine in long record: the "Saving" dialog after de-arm and keep, and the partial
// recording that an underflow of the medium leaves in the camera: the operator's question, the
// recovery request with its progress and cancel, or the discard.
#include "SaveVideo.h"

#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveAsker.h"
#include "SaveStatusNames.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace {

constexpr uint32_t kLrRegSaveState = 0xC298;
constexpr uint32_t kLrRegAutosave = 0xA050;
constexpr uint32_t kLrRegCameraState = 0xE854;
constexpr uint32_t kLrStateReview = 8;
constexpr uint32_t kLrGevBusy = 0x8007;
constexpr int kLrDefaultWaitMs = 2000;
constexpr uint32_t kLrMaxWaits = 9;
constexpr int kLrResponseDelayMs = 1000;
constexpr int kLrProgressMs = 250;

const char* const kLrNoCamera = "[CHECK FAILED] The camera pointer was null!";
const char* const kLrFeature = "Pyrel LR";

// Shared by every engine in the process and changed through setZzlrWaitInterval;
// process_zzlr_underflow reads it each time it arms another wait, so a change takes effect from
// the next wait on.
int lrWaitMs = kLrDefaultWaitMs;

}  // namespace

// Zero or a negative interval brings back the default of 2000 ms, so the retry timer cannot be
// armed with a delay that fires at once.
void SaveVideo::setZzlrWaitInterval(int ms)
{
    lrWaitMs = ms > 0 ? ms : kLrDefaultWaitMs;
}

// Stage 0 means there is no camera save to follow. Otherwise the stage moves to 6 even when no
// dialog is made, because the tests for long record and for a dialog already open come after it.
void SaveVideo::dearm_and_keep()
{
    if (cameraSaveStage == 0)
        return;
    cameraSaveStage = 6;
    if (!host || !host->is_long_record_on() || zzlrSavingDlg)
        return;
    QString text;
    int32_t total = 0;
    uint32_t remaining = 0;
    getPartialRecordingStatus(text, total, remaining);
    zzlrSavingDlg = kxProgressDialog::CreateProgressDlg(tr("%1 Saving").arg(QLatin1StringView(kLrFeature)), text,
        kxProgressDialog::BUTTON_CANCEL, QStringLiteral("void SaveVideo::dearm_and_keep()"));
    if (!zzlrSavingDlg)
        return;
    // The connection is queued, so the host's cancel runs from the event loop after the dialog has
    // finished emitting, and the host is tested then, not now.
    connect(zzlrSavingDlg.get(), &kxProgressDialog::progressCancelled, this,
        [this] {
            if (host)
                host->cancel_camera_save(QStringLiteral("void SaveVideo::dearm_and_keep()"));
        },
        Qt::QueuedConnection);
}

// Turns the answer into "discard now" (the result) and "discard without asking next time"
// (remembered). Discard with the box clear gives true and false: these buffers go, and the next
// underflow asks again. Closing the window with the box ticked gives true and true; with it clear,
// false and false, which leads to the recovery.
bool SaveVideo::underflowDiscards(const KX_SAVER::SaveCameraHost::UnderflowAnswer& answer, bool& remembered)
{
    using Button = KX_SAVER::SaveCameraHost::UnderflowButton;
    switch (answer.button) {
    case Button::Complete:
        // the button says what to do; the box is for a discard
        return false;
    case Button::Discard:
        remembered = answer.discard_buffers;
        return true;
    case Button::Closed:
    default:
        remembered = answer.discard_buffers;
        return answer.discard_buffers;
    }
}

// Common end of the checks in process_zzlr_underflow. State 3 is set before the warning is shown,
// so a further call finds something other than 2 and does not start a recovery.
void SaveVideo::zzlrUnderflowFailed(const QString& title)
{
    zzlr_underflow_state = 3;
    KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, host ? host->host_widget() : nullptr,
        title,
        tr("The storage device could not keep up with image recording bandwidth. Unable to set up a recovery "
           "operation at this time."));
}

// Runs in state 2 and may come back several times through its own timer until the review image is
// there. After that it makes the recovery dialog, settles recovery or discard, and leaves the rest
// to the camera's answer or to the discard request. The checks go from the cheapest to the one
// that may wait.
void SaveVideo::process_zzlr_underflow()
{
    const QString title = tr("%1 Saving").arg(QLatin1StringView(kLrFeature));
    if (zzlr_underflow_state != 2) {
        KX_LOG_WARN() << Q_FUNC_INFO << "zzlr_underflow_state:" << zzlr_underflow_state << "not READY_TO_COMPLETE?!";
        zzlrUnderflowFailed(title);
        return;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kLrNoCamera;
        zzlrUnderflowFailed(title);
        return;
    }
    if (!host->is_long_record_on()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Not processing PyrelLR how come we are here?!";
        zzlrUnderflowFailed(title);
        return;
    }
    if (host->read_camera_cache(kLrRegCameraState, nullptr) != kLrStateReview) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Camera not in GIGE_CAMERA_STATE_REVIEW, how come we are here?!";
        zzlrUnderflowFailed(title);
        return;
    }
    // A wait re-enters the method from the top, so state, host, long record and camera state are
    // all tested again after each delay. With the default interval nine waits take about 18
    // seconds; the tenth call without an image gives up.
    if (!host->has_review_image()) {
        ++zzlrWaitCount;
        if (zzlrWaitCount <= kLrMaxWaits) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Waiting delay for video frame count:" << zzlrWaitCount;
            QTimer::singleShot(lrWaitMs, Qt::CoarseTimer, this, &SaveVideo::process_zzlr_underflow);
            return;
        }
        KX_LOG_WARN() << Q_FUNC_INFO << "Can't verify review has received one frame?!";
        zzlrUnderflowFailed(title);
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Creating the zzlrRecoverDlg";
    kxProgressDialog::closeDialog(zzlrRecoverDlg);
    zzlrRecoverDlg = kxProgressDialog::CreateProgressDlg(title, QString(), kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("void SaveVideo::process_zzlr_underflow()"));
    if (!zzlrRecoverDlg) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to create recovery progress dialog?!";
        zzlrUnderflowFailed(title);
        return;
    }
    // The "Saving" dialog goes only now that its successor exists; if creating that failed above,
    // the operator would still have the first one.
    if (zzlrSavingDlg) {
        zzlrSavingDlg->hideDialog();
        kxProgressDialog::closeDialog(zzlrSavingDlg);
    }
    zzlrWaitCount = 0;
    // State 2 is left before the question opens, so a call arriving while it is up cannot begin a
    // second recovery.
    zzlr_underflow_state = 4;
    // The second-lowest byte is the number of buffers and the lowest the number done: 0x0503 gives
    // 5 and 3, so 2 are unsaved. Should done exceed total, the result is 0 instead of an unsigned
    // wrap to a huge count.
    const uint32_t word = host->read_camera_cache(kLrRegAutosave, nullptr);
    const uint32_t total = (word >> 8) & 0xFF;
    const uint32_t done = word & 0xFF;
    zzlrUnsavedBuffers = total >= done ? total - done : 0;

    QString drive;
    host->get_zzlr_destination(&drive, nullptr, nullptr);
    // A discard remembered from an earlier answer skips the question altogether.
    bool remembered = host->get_zzlr_discard_buffers();
    bool discard = remembered;
    if (!remembered) {
        // The pointer is a local, so it can still be read when the question has outlived the
        // engine. It has to be tested before host and zzlrRecoverDlg, which are members of that
        // engine.
        const QPointer<SaveVideo> self(this);
        QWidget* const window = host->host_widget();
        NestedLoopGuard guard(window);
        const KX_SAVER::SaveCameraHost::UnderflowAnswer answer = host->ask_zzlr_underflow(zzlrUnsavedBuffers, drive);
        // the question is modal: the engine, its window or its dialog may be gone meanwhile
        if (!self || !host || !zzlrRecoverDlg || (window && guard.gone()))
            return;
        discard = underflowDiscards(answer, remembered);
        host->set_zzlr_discard_buffers(remembered);
    }

    if (!discard) {
        QJsonObject request;
        request.insert(QStringLiteral("write_buffers"), true);
        request.insert(QStringLiteral("save_metadata"), true);
        const QJsonDocument document(request);
        const QString rule(40, QLatin1Char('+'));
        KX_LOG_DEBUG() << Q_FUNC_INFO << "[[[[[[ CAMERA SERVER RECOVERY OPERATION SELECTED! ]]]]]]]]] discard buffers:"
                       << false;
        KX_LOG_DEBUG() << rule;
        KX_LOG_DEBUG() << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        KX_LOG_DEBUG() << rule;
        zzlrRecoverDlg->setWindowTitle(title);
        zzlrRecoverDlg->setStatusText(
            tr("Asking %1 to complete partial recording on %2.").arg(host->get_camera_name(), drive));
        connect(zzlrRecoverDlg.get(), &kxProgressDialog::progressCancelled, this,
            &SaveVideo::do_zzlr_underflow_cancelled, Qt::QueuedConnection);
        // The range stays at 0 to 0 until do_zzlr_underflow_progress sets a maximum from the
        // unsaved buffers.
        zzlrRecoverDlg->setProgressRange(0, 0);
        zzlrRecoverDlg->setProgressValue(0);
        zzlrRecoverDlg->showProgressBar(true);
        if (!zzlrRecoverDlg->isVisible())
            zzlrRecoverDlg->showDialog();
        host->update_autosave_progress();
        // Connected before the request is written, so that the answer cannot come first and be
        // lost. The unique flag keeps a repeated recovery from handling one answer twice.
        connect(this, &SaveVideo::save_json_response, this, &SaveVideo::do_zzlr_underflow_save_json_response,
            Qt::ConnectionType(Qt::UniqueConnection | Qt::QueuedConnection));
        write_save_json_request(document);
        return;
    }

    KX_LOG_DEBUG() << Q_FUNC_INFO << "[[[[[[ CAMERA SERVER DISCARD PARTITIONS SELECTED! ]]]]]]]]] discard buffers:"
                   << true;
    zzlrRecoverDlg->setWindowTitle(tr("%1 Discarded Partial Recording").arg(QLatin1StringView(kLrFeature)));
    zzlrRecoverDlg->setStatusText(
        tr("Camera %1 been asked to delete any partial recordings.").arg(host->get_camera_name()));
    zzlrRecoverDlg->setCancelText(tr("Ok"));
    // nothing to count: the camera deletes the buffers by itself
    zzlrRecoverDlg->showProgressBar(false);
    // The button now reads "Ok", but it still arrives as progressCancelled. With state 9 the slot
    // just closes the dialog and sends the camera no cancel.
    connect(zzlrRecoverDlg.get(), &kxProgressDialog::progressCancelled, this,
        &SaveVideo::do_zzlr_underflow_cancelled, Qt::QueuedConnection);
    if (!zzlrRecoverDlg->isVisible())
        zzlrRecoverDlg->showDialog();
    zzlr_underflow_state = 9;
    host->do_zzlr_underflow_discard();
}

// Busy is the answer that means the camera is at work: it leads to state 6 and the progress
// rounds, the first after a second. Any other status, or a missing host, ends in state 5 with the
// reason left in the dialog.
void SaveVideo::do_zzlr_underflow_save_json_response(uint32_t write_status)
{
    // One request, one answer: without this, the response to a later JSON request would be taken
    // for this recovery's.
    disconnect(this, &SaveVideo::save_json_response, this, &SaveVideo::do_zzlr_underflow_save_json_response);
    if (host && write_status == kLrGevBusy) {
        zzlr_underflow_state = 6;
        QTimer::singleShot(kLrResponseDelayMs, Qt::PreciseTimer, this, &SaveVideo::do_zzlr_underflow_progress);
        return;
    }
    if (!host)
        KX_LOG_ERROR() << Q_FUNC_INFO << kLrNoCamera;
    zzlr_underflow_state = 5;
    const auto make_text = [&]() -> QString {
        return tr("The camera is unable to complete partial recording. [GEV_STATUS: %1]")
            .arg(SAVE_ENGINE_TEXT::gev_status_name(write_status));
    };
    const QString text = make_text();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
    if (zzlrRecoverDlg)
        zzlrRecoverDlg->setStatusText(text);
}

// Arms itself again every 250 ms and has no end of its own: the rounds stop when the host or the
// dialog is gone or the dialog was cancelled.
void SaveVideo::do_zzlr_underflow_progress()
{
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kLrNoCamera;
        return;
    }
    if (!zzlrRecoverDlg)
        return;
    QString text;
    int32_t total = 0;
    uint32_t remaining = 0;
    getPartialRecordingStatus(text, total, remaining);
    // A hundred steps for each buffer that was unsaved when the recovery began, so three buffers
    // make a maximum of 300. The count is the one taken then, not the current remainder, which
    // keeps the scale steady.
    zzlrRecoverDlg->setProgressMaximum(int(zzlrUnsavedBuffers * 100));
    zzlrRecoverDlg->setStatusText(text);
    if (!zzlrRecoverDlg->isVisible())
        zzlrRecoverDlg->showDialog();
    // The text above came from the cache; these reads refresh it for a later round.
    host->start_camera_read_reg(kLrRegSaveState);
    host->start_camera_read_reg(kLrRegAutosave);
    if (!zzlrRecoverDlg->wasCancelled())
        QTimer::singleShot(kLrProgressMs, Qt::PreciseTimer, this, &SaveVideo::do_zzlr_underflow_progress);
}

// Serves both the cancel of a recovery and the "Ok" of a discard. Only state 6, a recovery in
// progress, sends the host a cancel and moves to 8.
void SaveVideo::do_zzlr_underflow_cancelled()
{
    if (zzlr_underflow_state == 6) {
        zzlr_underflow_state = 8;
        if (host)
            host->cancel_camera_save(QStringLiteral("void SaveVideo::do_zzlr_underflow_cancelled()"));
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "void SaveVideo::do_zzlr_underflow_cancelled()";
    KX_LOG_DEBUG() << Q_FUNC_INFO << "zzlr_underflow_state:" << zzlr_underflow_state;
    kxProgressDialog::closeDialog(zzlrRecoverDlg);
}

// Takes the dialog down without the operator: a recovery in progress moves to state 8 as on a
// cancel, but no cancel goes to the camera.
void SaveVideo::close_zzlr_underflow_dialog()
{
    if (zzlrRecoverDlg) {
        zzlrRecoverDlg->hideDialog();
        kxProgressDialog::closeDialog(zzlrRecoverDlg);
    }
    if (zzlr_underflow_state == 6)
        zzlr_underflow_state = 8;
}
