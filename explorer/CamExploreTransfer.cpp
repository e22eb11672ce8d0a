// Captures out of the camera's media: the transfer has the camera load each selected capture into
// its image memory, waits for the review, then saves the whole capture to the PC through the
// camera window's own save. "Load" only loads one capture for review and closes the explorer;
// "Open" hands the selected file's share path to the program.

#include "CamExplore.h"

#include "CameraMDI.h"
#include "CameraStream.h"
#include "KX_comm.h"
#include "KxCameraInfo.h"
#include "KxSaver.h"
#include "Logger.h"
#include "MediaCommands.h"
#include "SaveDialog.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "kxLoadCaptureDlg.h"
#include "kxProgressDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace CAM_EXPLORE;

namespace {

// This file's texts, translated in the CamExplore context.
struct CamExploreTransferTexts {
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_CHANGE_CAMERA_STATE = 0xD310;
constexpr uint32_t REG_FRAME_COUNT = 0xC140;
constexpr uint32_t REG_IMAGE_MEMORY_STATE = 0xC100;
constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;
constexpr uint32_t STATE_LIVE = 1;
constexpr uint32_t STATE_REVIEW = 8;
// Counts state reports that do not match, not milliseconds. capWaitStateRead takes one off for
// each such report, writes the wanted state to the camera when the count reaches zero, then starts
// again from this number.
constexpr int STATE_REQUEST_EVERY = 6;
constexpr int REVIEW_RECHECK_MS = 100;
constexpr int OLDER_LOADED_DELAY_MS = 750;
constexpr int NEWER_LOADED_DELAY_MS = 50;
constexpr int SAVE_RETRY_MS = 250;
// Used with SAVE_RETRY_MS: ten retries of 250 ms give the metadata download about 2.5 seconds, and
// the eleventh call that still finds it running ends the transfer.
constexpr int METADATA_ATTEMPTS = 10;

const char* const kNullCamera = "[CHECK FAILED] The camera pointer was null!";

} // namespace

// exec() runs its own event loop, so timers, camera signals and even the close of the window are
// handled before this returns. A caller has to check its LoopGuard before it touches its members
// again.
bool ExplorerAsker::runSaveDialog(SaveDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

int ExplorerAsker::runLoadDialog(kxLoadCaptureDlg& dialog)
{
    return dialog.exec();
}

// ---- set-up -------------------------------------------------------------------------------------

bool CamExplore::capFileTransfer()
{
    // True means the request is dealt with here, whether the transfer started, the user declined
    // or there was nothing to do. False comes back in two cases: the destination folder could not
    // be made, or the captures are to be copied as plain files. Those two leave move_pending as it
    // was, while the early true returns clear it.
    if (!camera) {
        KX_LOG_FATAL() << "bool CamExplore::capFileTransfer()" << kNullCamera;
        move_pending = false;
        return true;
    }
    xferCapDialog = std::make_unique<SaveDialog>(camera_ip, camera, camera->save_dialog_host());
    xferCapDialog->init_controls(false);
    xferCapDialog->set_copy_mode(true);
    xferCapDialog->set_overlay_available(camera->has_overlays());
    // Read before the dialog runs, so that the quality after it can be compared with this one and
    // the camera's register is written only when the user changed the value.
    const uint32_t first_quality = xferCapDialog->get_jpeg_quality();
    const LoopGuard guard(*this);
    const bool accepted = explorerAsker().runSaveDialog(*xferCapDialog);
    if (guard.gone()) {
        // The dialog is the window's child: it goes now, while the window is still there.
        xferCapDialog.reset();
        move_pending = false;
        return true;
    }
    if (!accepted) {
        move_pending = false;
        return true;
    }
    const uint32_t type = xferCapDialog->get_save_type();
    download_path = xferCapDialog->get_dest_path();
    // mkpath makes the missing parent folders too. An empty path skips the check, since there is
    // no folder to make.
    if (!download_path.isEmpty() && !QDir(download_path).exists()) {
        KX_LOG_TRACE() << "Path doesn't exist. Creating:" << download_path;
        if (!QDir().mkpath(download_path)) {
            const auto make_text = [&]() -> QString {
                return CamExploreTransferTexts::tr("The download path (%1) does not exist.")
                    .arg(download_path);
            };
            const QString text = make_text();
            KX_LOG_WARN() << KX_LOG::sourceText(make_text);
            explorerAsker().showError(this, CamExploreTransferTexts::tr("Configuration Error"), text, QString());
            return false;
        }
    }
    // A newer camera's capture saved as a partition needs no load into image memory. An older
    // camera goes on below even for that type, through the load and the save.
    if (!isOlder() && type == KX_SAVER::CAP_PARTITION)
        return false; // the captures are copied as files
    enable_merge = xferCapDialog->is_overlay_checked();
    sel_items = cam_tree->selectedItems();
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "bool CamExplore::capFileTransfer()"
                      << "Unexpected empty selection list!";
        move_pending = false;
        return true;
    }
    // The quality matters for a JPEG stack and for an AVI built from JPEG pictures. For the other
    // types neither the check nor the register write is done.
    if (type == KX_SAVER::JPG_STACK || (type == KX_SAVER::AVI && xferCapDialog->is_jpg_selected())) {
        const uint32_t quality = xferCapDialog->get_jpeg_quality();
        KxSaver::verifyJpegQuality("bool CamExplore::capFileTransfer()", "save_dlg.get_jpeg_quality()", quality, 0);
        if (quality != first_quality)
            camera->write_camera_register(REG_JPEG_QUALITY, quality);
    }
    createXferCopyDialog(static_cast<KX_SAVER::STREAM_TYPE>(type), download_path);
    if (xferCopyDialog)
        xferCopyDialog->showDialog();
    lock_held = false;
    cancel_requested = false;
    enterState(CAP_XFER_STARTUP);
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    // Taken before the pause is asked for below: afterwards stream_running could no longer tell
    // whether video ran at the start. The ends of a failed or cancelled load use it to decide
    // whether video is resumed.
    was_streaming = info && info->auto_live && info->stream_running;
    // Connected before the pause request, so a pause that is reported at once is not missed. The
    // unique connection keeps a second transfer from adding a second call of the slot.
    connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
    camera->pause_video_request(QStringLiteral("Caller wasn't set."));
    KX_LOG_TRACE() << "enable_merge:" << (enable_merge ? "true" : "false") << "player:" << camera->has_overlays();
    if (enable_merge && camera->has_overlays()) {
        uint32_t width = 0;
        uint32_t height = 0;
        camera->render_start(&width, &height);
    }
    return true;
}

// ---- the states ---------------------------------------------------------------------------------

void CamExplore::stateCapXfer(QEvent* event)
{
    // The cast is unchecked, so only an ExploreEvent may be passed in. The state is entered before
    // the switch because the steps test cur_state themselves: capXferStartCheck, for one, warns
    // when it is not CAP_XFER_LOAD.
    enterState(static_cast<ExploreEvent*>(event)->state);
    switch (cur_state) {
    case CAP_XFER_LOAD:
        capXferStartCheck();
        break;
    case CAP_XFER_SAVE:
        capXferImageSave();
        break;
    case CAP_XFER_COMPLETE:
        capXferFinish();
        break;
    default:
        KX_LOG_ERROR() << "void CamExplore::stateCapXfer(QEvent*)"
                       << "Unknown state:" << cur_state;
    }
}

// Starts one capture of the selection. If the camera's cached state allows a load, it asks for a
// video pause and goes on in capXferStartReady. Otherwise it puts up a cancellable progress dialog
// and waits for live video, and capWaitStateRead goes on from there.
void CamExplore::capXferStartCheck()
{
    KX_LOG_TRACE() << "void CamExplore::capXferStartCheck()";
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capXferStartCheck()" << kNullCamera;
        return;
    }
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "sel_items list is empty?!";
        move_pending = false;
        capXferFinish();
        return;
    }
    cap_row = -1;
    // takeFirst uses up the selection, and this is how the transfer counts. With three captures
    // chosen, the first pass leaves two, the second one and the third none, whereupon
    // capXferFileSaved posts CAP_XFER_COMPLETE in place of another CAP_XFER_LOAD.
    cur_file = getFileInfo(sel_items.takeFirst(), cap_row);
    if (!cur_file) {
        KX_LOG_ERROR() << "get_file_info() failed!";
        move_pending = false;
        capXferFinish();
        return;
    }
    const uint32_t state = camera->read_camera_cache(REG_CAMERA_STATE, nullptr);
    // A newer camera may load from review as well, the state the capture before left it in, so a
    // run of captures need not return to live video each time. loadCapFile tests the same rule
    // again just before the load.
    const bool ready = state == STATE_LIVE || (!isOlder() && state == STATE_REVIEW);
    if (ready) {
        if (cur_state != CAP_XFER_LOAD) {
            KX_LOG_WARN() << "CamExplore::cur_state != CAP_XFER_LOAD but set to" << cur_state << " resetting it!";
            enterState(CAP_XFER_LOAD);
        }
        connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::capXferStartReady, Qt::UniqueConnection);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
        return;
    }
    kxProgressDialog::closeDialog(progress_dialog);
    progress_dialog = kxProgressDialog::CreateProgressDlg(camera->get_camera_name(),
        CamExploreTransferTexts::tr("  Preparing to load %1  ").arg(cur_file->name), kxProgressDialog::BUTTON_CANCEL,
        QStringLiteral("void CamExplore::capXferStartCheck()"), nullptr);
    if (progress_dialog) {
        connect(progress_dialog.get(), &kxProgressDialog::progressCancelled, this,
            &CamExplore::handleProgressCancelledSignal, Qt::UniqueConnection);
        progress_dialog->setProgressRange(0, 0);
        progress_dialog->showProgressBar(true);
        progress_dialog->showDialog();
        // processEvents lets the new dialog paint, but it may also deliver a close of the window.
        // The guard then ends the method before a timer is started or a state entered on a window
        // that is going.
        const LoopGuard guard(*this);
        QCoreApplication::processEvents();
        if (guard.gone())
            return;
    }
    // Old timers are stopped before a new id is stored. Overwriting the id of a running timer
    // would leave it firing with nothing left to stop it by.
    stopWaitTimers();
    wait_live_timer = startTimer(wait_live_ms);
    enterState(CAP_XFER_WAIT_FOR_LIVE);
    // One, not STATE_REQUEST_EVERY: the first report that is not live brings the count to zero, so
    // the camera is asked for live video straight away.
    state_countdown = 1;
    if (KX_comm* comm = hub())
        comm->start_read_reg(camera_ip, REG_CAMERA_STATE);
}

// Takes one report of the camera's state for whichever wait is running; in other states it does
// nothing. The wanted state ends the wait and goes on with the load or the review, while another
// state counts down to the next request.
void CamExplore::capWaitStateRead(uint32_t state)
{
    if (!camera)
        return;
    if (cur_state == CAP_XFER_WAIT_FOR_LIVE) {
        if (state == STATE_LIVE) {
            // The wait's timer is stopped before the state changes, so its time limit cannot run
            // out in the middle of the load that follows.
            stopWaitTimers();
            enterState(CAP_XFER_LOAD);
            KX_LOG_TRACE() << "Confirmed LIVE VIDEO camera state ARE WE PAUSED?!";
            connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::capXferStartReady, Qt::UniqueConnection);
            camera->pause_video_request(QStringLiteral("Caller wasn't set."));
            return;
        }
        // Worked through for the live wait: the count starts at 1, so the first wrong report
        // writes the request and sets 6. Five more wrong reports pass without a write and the
        // sixth writes again. The pause keeps a camera that is still changing state from being
        // flooded with requests.
        if (--state_countdown <= 0) {
            camera->write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_LIVE);
            state_countdown = STATE_REQUEST_EVERY;
        }
        return;
    }
    if (cur_state == CAP_XFER_WAIT_FOR_REVIEW) {
        if (state == STATE_REVIEW) {
            stopWaitTimers();
            // CAP_LOAD is put back because capLoadedReviewCheck expects it and logs a warning
            // otherwise. The call is direct, since that method dropped its loadComplete connection
            // on its first run.
            enterState(CAP_LOAD);
            KX_LOG_TRACE() << "Confirmed camera transitioned to review state, re-running cap_loaded_review_check().";
            capLoadedReviewCheck();
            return;
        }
        if (--state_countdown <= 0) {
            camera->write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_REVIEW);
            state_countdown = STATE_REQUEST_EVERY;
        }
    }
}

void CamExplore::cameraEvent(uint32_t ip_addr, uint32_t reg_addr, uint32_t value)
{
    // While the window holds its long-operation mark its refresh reads nothing but 0x0A00: without
    // the camera's own report a wait whose first read came too early would only run out.
    if (ip_addr != camera_ip || reg_addr != REG_CAMERA_STATE)
        return;
    // A matching report that arrives twice does no harm: the first one moves cur_state out of the
    // wait, and the second then fails this test.
    if (cur_state == CAP_XFER_WAIT_FOR_LIVE || cur_state == CAP_XFER_WAIT_FOR_REVIEW)
        capWaitStateRead(value);
}

// May be called at any point, with both, one or no timer running. Zero stands for no timer, so the
// ids are cleared after the kill and a second call kills nothing.
void CamExplore::stopWaitTimers()
{
    if (wait_live_timer != 0)
        killTimer(wait_live_timer);
    if (wait_review_timer != 0)
        killTimer(wait_review_timer);
    wait_live_timer = 0;
    wait_review_timer = 0;
}

// Slot for the pause that capXferStartCheck or capWaitStateRead asked for. It disconnects itself
// first, since a later pause of the same camera would otherwise start the load again.
void CamExplore::capXferStartReady()
{
    if (camera)
        disconnect(camera, &CameraMDI::video_is_paused, this, &CamExplore::capXferStartReady);
    if (progress_dialog) {
        // The dialog's signals are cut before it is closed, so nothing it sends while closing can
        // be taken for a cancel by the user.
        disconnect(progress_dialog.get(), nullptr, this, nullptr);
        kxProgressDialog::closeDialog(progress_dialog);
    }
    capXferStart();
}

void CamExplore::capXferStart()
{
    KX_LOG_TRACE() << "void CamExplore::capXferStart()"
                   << "file:" << (cur_file ? cur_file->name : QString());
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capXferStart()" << kNullCamera;
        return;
    }
    disconnect(camera, &CameraMDI::video_is_paused, this, &CamExplore::capXferStartReady);
    // This flag tells the transfer from a plain Load. When a load is refused, capLoadRefused reads
    // it to choose between capXferFinish and a bare cleanupState.
    cap_xfer_active = true;
    camera->set_uses_event_markers(false);
    camera->set_long_operation(true);
    // The connection is direct within one thread, so capLoadedReviewCheck runs inside the emit in
    // loadCapFile, before the load dialog is released. It is made anew for each capture because
    // the slot disconnects itself.
    connect(this, &CamExplore::loadComplete, this, &CamExplore::capLoadedReviewCheck, Qt::UniqueConnection);
    // Cleared before the connect: a flag left over from the capture before would let the review go
    // on although the panel is not ready for this one.
    review_panel_ready = false;
    connect(camera, &CameraMDI::review_panel_ready_to_go, this, &CamExplore::capLoadedCamReviewPanelReady,
        Qt::UniqueConnection);
    if (progress_dialog) {
        disconnect(progress_dialog.get(), nullptr, this, nullptr);
        kxProgressDialog::closeDialog(progress_dialog);
    }
    capLoadStart(cap_row);
}

// ---- the load -----------------------------------------------------------------------------------

void CamExplore::capLoadStart(int row)
{
    // Used by the transfer and by doLoad; both must have set cur_file. An older camera has one
    // fixed folder, so its path is simply /captures/ and the name. A newer one is asked about
    // unsaved video first, and its path is built from the device and the tree row.
    if (!camera || !cur_file) {
        KX_LOG_FATAL() << "void CamExplore::capLoadStart(int)" << kNullCamera;
        return;
    }
    KX_LOG_TRACE() << "void CamExplore::capLoadStart(int)"
                   << "file:" << cur_file->name;
    if (isOlder()) {
        media_path = QStringLiteral("/captures/") + cur_file->name;
        loadCapFile(media_path);
        return;
    }
    // The window asks before unsaved video is overwritten: it may go while it asks.
    const LoopGuard guard(*this);
    const bool overwrite = camera->verify_dirty_overwrite(true, CamExploreTransferTexts::tr("Loading a CAP file"));
    if (guard.gone()) {
        move_pending = false;
        stopWaitTimers();
        return;
    }
    if (!overwrite) {
        capLoadRefused(QStringLiteral("The overwrite of unsaved image memory was declined; the long-operation mark "
                                      "is cleared."));
        return;
    }
    // No path comes back for a device without a mount folder or for an unexpected row. With no
    // device info, media type 1 and the capture row, a file a.cap gives
    // /media/sdcard/captures/a.cap.
    const auto path = buildMediaPath(device_info, media_type, row);
    if (!path) {
        capLoadRefused(QStringLiteral("build_media_path() failed; the long-operation mark is cleared."));
        return;
    }
    media_path = *path + QLatin1Char('/') + cur_file->name;
    loadCapFile(media_path);
}

// Runs the load in a modal dialog and returns when that ends, true only if it was accepted. The
// refusals after the first two checks go through capLoadRefused, so the long-operation mark set by
// the caller does not stay on.
bool CamExplore::loadCapFile(const QString& path)
{
    if (!camera) {
        KX_LOG_FATAL() << "bool CamExplore::loadCapFile(const QString&)" << kNullCamera;
        return false;
    }
    // The dialog pointer doubles as the mark of a running load, which is why the ways out below
    // give it up. One left behind would make the next load fail here.
    if (loadCaptureDlg) {
        KX_LOG_ERROR() << "Can't start a load capture for " << path
                       << "! Already in process of loading:" << loadCaptureDlg->capture_name;
        return false;
    }
    loadCaptureDlg = kxLoadCaptureDlg::CreateLoadCaptureDlg(camera->get_camera_name(), camera);
    if (!loadCaptureDlg) {
        KX_LOG_ERROR() << "Null load capture progress dialog!";
        capLoadRefused(QStringLiteral("No load dialog; the long-operation mark is cleared."));
        return false;
    }
    const uint32_t state = camera->read_camera_cache(REG_CAMERA_STATE, nullptr);
    // An older camera must be in live video, a newer one may also be in review. The cached state
    // is tested again here because it may have changed since the transfer checked it, and a plain
    // Load comes here without any earlier check.
    if (isOlder() && state != STATE_LIVE) {
        KX_LOG_ERROR() << "Load Aborted! Vardo camera state should be" << CameraMDI::state_name(STATE_LIVE) << "but is set to"
                       << CameraMDI::state_name(state) << "!";
        loadCaptureDlg.reset();
        capLoadRefused(QStringLiteral("The load dialog is released."));
        return false;
    }
    if (!isOlder() && state != STATE_LIVE && state != STATE_REVIEW) {
        KX_LOG_ERROR() << "Load Aborted! The camera state should be" << CameraMDI::state_name(STATE_LIVE) << "or"
                       << CameraMDI::state_name(STATE_REVIEW) << "but is set to" << CameraMDI::state_name(state) << "!";
        loadCaptureDlg.reset();
        capLoadRefused(QStringLiteral("The load dialog is released."));
        return false;
    }
    enterState(CAP_LOAD);
    kxLoadCaptureDlg* dialog = loadCaptureDlg.get();
    dialog->capture_name = path;
    dialog->setXferSrcTitle(CamExploreTransferTexts::tr("Source:"));
    dialog->setXferSrc(cur_file ? cur_file->name : path);
    dialog->setStatusText(CamExploreTransferTexts::tr("Loading partition..."));
    dialog->showStatusText(true);
    dialog->showControlButtons(!isOlder());
    dialog->setProgressRange(0, 100);
    dialog->setProgressValue(0);
    dialog->setDeleteOnCancel(false); // this explorer deletes it
    QPointer<CamExplore> self = this;
    QPointer<kxLoadCaptureDlg> alive = dialog;
    const LoopGuard guard(*this);
    const int result = explorerAsker().runLoadDialog(*dialog);
    if (!alive) // its camera window went away with it while it ran
        (void)loadCaptureDlg.release();
    if (!self)
        return false;
    if (guard.gone()) {
        // The window goes (and, loading, this explorer with it): nothing more of it is touched.
        loadCaptureDlg.reset();
        move_pending = false;
        return false;
    }
    bool loaded = false;
    if (result == QDialog::Accepted) {
        // Set before the emit, since the steps that follow read it: capXferImageLoaded for the
        // transfer and loadingFinish for a plain Load. The transfer's slot runs during the emit,
        // the other is queued and runs after this method has returned.
        cap_load_success = true;
        emit loadComplete();
        loaded = true;
    } else {
        // A cancelled load ends the whole transfer, not just this capture: the rest of the
        // selection is not tried. Video is resumed only if it was running when the transfer or the
        // load began.
        cap_load_success = false;
        cancel_requested = true;
        move_pending = false;
        capXferFinish();
        userCanceled(QStringLiteral("bool CamExplore::loadCapFile(const QString&)"));
        if (was_streaming && camera)
            camera->resume_video_request();
    }
    loadCaptureDlg.reset();
    return loaded;
}

// The common way out for a load that cannot start or go on. It undoes what capXferStart or doLoad
// set up (timers, long-operation mark, panel and load signals), then ends either the transfer or
// the single load.
void CamExplore::capLoadRefused(const QString& why)
{
    move_pending = false;
    stopWaitTimers();
    if (camera) {
        camera->set_long_operation(false);
        disconnect(camera, &CameraMDI::review_panel_ready_to_go, this, &CamExplore::capLoadedCamReviewPanelReady);
    }
    // Drops every receiver of loadComplete at once, so the same line serves the transfer's
    // capLoadedReviewCheck and the plain load's loadingFinish.
    disconnect(this, &CamExplore::loadComplete, nullptr, nullptr);
    const bool transfer = cap_xfer_active;
    KX_LOG_WARN() << "The capture load cannot go on:" << why
                  << (transfer ? "The capture transfer ends (capXferFinish)." : "The load ends (cleanupState).");
    if (transfer) {
        capXferFinish();
        if (was_streaming && camera)
            camera->resume_video_request();
    } else {
        cleanupState();
    }
}

// ---- after the load -----------------------------------------------------------------------------

void CamExplore::capLoadedReviewCheck()
{
    // Reached from loadComplete, from the end of the review wait and from its own timer. The save
    // may go on only when the camera reports review and its panel has said it is ready; either may
    // come first. In review without the panel it looks again after 100 ms, and out of review it
    // starts the wait.
    disconnect(this, &CamExplore::loadComplete, this, &CamExplore::capLoadedReviewCheck);
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capLoadedReviewCheck()" << kNullCamera;
        return;
    }
    if (camera->read_camera_cache(REG_CAMERA_STATE, nullptr) == STATE_REVIEW) {
        if (cur_state != CAP_LOAD)
            KX_LOG_WARN() << "CamExplore::cur_state != CAP_LOAD!";
        if (review_panel_ready)
            capLoadedReviewReady();
        else
            QTimer::singleShot(REVIEW_RECHECK_MS, this, &CamExplore::capLoadedReviewCheck);
        return;
    }
    stopWaitTimers();
    wait_review_timer = startTimer(wait_review_ms);
    enterState(CAP_XFER_WAIT_FOR_REVIEW);
    // Starts at the full count, unlike the live wait: the camera is expected to reach review by
    // itself after a load. Five wrong reports are let pass and the sixth makes capWaitStateRead
    // write the request.
    state_countdown = STATE_REQUEST_EVERY;
    if (KX_comm* comm = hub())
        comm->start_read_reg(camera_ip, REG_CAMERA_STATE);
}

// Only notes that the panel is ready. The flag stays set until the next capXferStart, so a signal
// that comes before the camera reports review still counts when capLoadedReviewCheck looks at it.
void CamExplore::capLoadedCamReviewPanelReady()
{
    review_panel_ready = true;
    if (camera)
        disconnect(camera, &CameraMDI::review_panel_ready_to_go, this, &CamExplore::capLoadedCamReviewPanelReady);
}

void CamExplore::capLoadedReviewReady()
{
    if (!review_panel_ready)
        KX_LOG_WARN() << "We didn't receive notification from the camera that its review panel was ready!";
    if (progress_dialog) {
        disconnect(progress_dialog.get(), nullptr, this, nullptr);
        kxProgressDialog::closeDialog(progress_dialog);
    }
    // The state goes back to CAP_XFER_LOAD for capXferImageLoaded, which runs after the delay: 750
    // ms for an older camera, 50 ms for a newer one.
    enterState(CAP_XFER_LOAD);
    QTimer::singleShot(isOlder() ? OLDER_LOADED_DELAY_MS : NEWER_LOADED_DELAY_MS, this, &CamExplore::capXferImageLoaded);
}

// Last step of the load. It asks the camera for the frame count and returns without calling the
// save, which begins when stateCapXfer is given CAP_XFER_SAVE. The order matters because
// capXferImageSave takes the count from the register cache.
void CamExplore::capXferImageLoaded()
{
    KX_LOG_TRACE() << "cap_load_success:" << (cap_load_success ? "true" : "false");
    if (!cap_load_success) {
        KX_LOG_TRACE() << "Load failed...cleanup";
        userCanceledCopy();
        return;
    }
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capXferImageLoaded()" << kNullCamera;
        return;
    }
    if (xferCopyDialog)
        xferCopyDialog->showControlButtons(true);
    if (cur_state != CAP_XFER_LOAD) {
        KX_LOG_WARN() << "CamExplore::cur_state != CAP_XFER_LOAD but set to" << cur_state << " resetting it!";
        enterState(CAP_XFER_LOAD);
    }
    if (KX_comm* comm = hub())
        comm->start_read_reg(camera_ip, REG_FRAME_COUNT);
}

// ---- the save -----------------------------------------------------------------------------------

void CamExplore::capXferImageSave()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capXferImageSave()" << kNullCamera;
        return;
    }
    SaveVideo* saver = camera->get_save_video();
    if (!saver) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        return;
    }
    // The dialog chosen by the user normally lives until capXferFinish, so that one set of choices
    // serves each capture of the selection. A dialog made here has not been shown and holds its
    // starting values.
    if (!xferCapDialog) {
        KX_LOG_ERROR() << "Missing xferCapDialog used for saving!  Creating another one.";
        xferCapDialog = std::make_unique<SaveDialog>(camera_ip, camera, camera->save_dialog_host());
        xferCapDialog->init_controls(false);
        xferCapDialog->set_copy_mode(true);
    }
    xferCapDialog->set_overlay_available(enable_merge);
    const uint32_t frames = camera->read_camera_cache(REG_FRAME_COUNT, nullptr);
    KX_LOG_DEBUG() << "num_frames read from camera:" << frames;
    // The last frame is the count less one, so 500 frames give 0 to 499. The test for zero keeps
    // the unsigned subtraction from wrapping to 4294967295.
    const uint32_t last = frames > 0 ? frames - 1 : 0;
    xferCapDialog->set_frame_count(frames);
    xferCapDialog->trigger_offset = 0;
    xferCapDialog->set_clip_range(0, last);
    KX_SAVER::SAVE_PARAMS record;
    xferCapDialog->get_save_params(record, camera->is_vardo());
    KX_LOG_DEBUG() << "save_info.clip_start:" << record.clip_start;
    KX_LOG_DEBUG() << "save_info.clip_end:" << record.clip_end;
    // The whole capture, whatever range the dialog held.
    record.clip_start = 0;
    record.clip_end = static_cast<decltype(record.clip_end)>(last);
    bool configured = false;
    bool window_gone = false;
    {
        // the set-up may wait for the camera's registers: the window stays until it returns
        const CameraMDI::EngineCall call(*camera);
        configured = saver->configure(record);
        // Read inside the block, while the call object still exists and holds the window. The copy
        // is what the code below can test after that hold has ended.
        window_gone = call.gone();
    }
    if (window_gone) {
        // it went while the set-up told of a problem or waited: the transfer ends here, and the
        // rest of its end comes with the window's close (nothing more of the window is touched)
        cap_xfer_active = false;
        move_pending = false;
        stopWaitTimers();
        return;
    }
    if (!configured) {
        KX_LOG_ERROR() << "Unable to configure the save object.";
        move_pending = false;
        capXferFinish();
        return;
    }
    // Queued, so the slots run from the event loop after the saver's own code has returned. Unique
    // matters over several captures: the cancel signal stays connected after a save, and a second
    // connection would report one cancel twice.
    connect(saver, &SaveVideo::save_complete, this, &CamExplore::capXferFileSaved,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(saver, &SaveVideo::userCancelledSaveSignal, this, &CamExplore::handleSaverProgressCancelledSignal,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    metadata_attempts = 0;
    capStartLocalSave();
}

// Starts the save once the camera window is free for it, and otherwise calls itself again after
// 250 ms. A running metadata download uses up attempts, a busy streamer does not.
void CamExplore::capStartLocalSave()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::capStartLocalSave()" << kNullCamera;
        return;
    }
    if (camera->pm_download_in_progress()) {
        // metadata_attempts starts at zero for each capture. The increment comes before the
        // comparison, so calls one to ten set up a retry and the eleventh gives up and finishes
        // the transfer.
        if (++metadata_attempts > METADATA_ATTEMPTS) {
            KX_LOG_ERROR() << "There must be a problem getting the pm_metadata.";
            move_pending = false;
            capXferFinish();
            return;
        }
        QTimer::singleShot(SAVE_RETRY_MS, this, &CamExplore::capStartLocalSave);
        return;
    }
    const CAMERA_STREAM::CameraStream* stream = camera->get_streamer();
    if (stream && (stream->is_copying() || stream->is_playback() || stream->is_single_frame_pending())) {
        KX_LOG_DEBUG() << "Streamer is busy. Try again in a little bit.";
        QTimer::singleShot(SAVE_RETRY_MS, this, &CamExplore::capStartLocalSave);
        return;
    }
    camera->start_local_save(true);
}

// Closes the loop over the selection. The next step is posted as an event and not called, so the
// stack unwinds between captures. The completion signal is dropped here and connected again by
// capXferImageSave for the next one.
void CamExplore::capXferFileSaved()
{
    if (!camera)
        return;
    SaveVideo* saver = camera->get_save_video();
    if (!saver) {
        KX_LOG_ERROR() << "No SaveVideo object!";
        return;
    }
    disconnect(saver, &SaveVideo::save_complete, this, &CamExplore::capXferFileSaved);
    post(CAP_XFER_EVENT, sel_items.isEmpty() ? CAP_XFER_COMPLETE : CAP_XFER_LOAD);
}

// The end for a completed transfer and for most failed ones, so it can be reached before some of
// the connections exist; disconnecting one that was not made does nothing. The save dialog goes
// here, with the user's choices in it.
void CamExplore::capXferFinish()
{
    KX_LOG_TRACE() << "void CamExplore::capXferFinish()";
    cap_xfer_active = false;
    stopWaitTimers();
    if (camera) {
        disconnect(camera, &CameraMDI::review_panel_ready_to_go, this, &CamExplore::capLoadedCamReviewPanelReady);
        disconnect(camera, &CameraMDI::video_is_paused, this, &CamExplore::capXferStartReady);
        if (SaveVideo* saver = camera->get_save_video())
            disconnect(saver, &SaveVideo::save_complete, this, &CamExplore::capXferFileSaved);
    }
    xferCapDialog.reset();
    cleanupState();
}

// ---- the explorer's Load / Open button ----------------------------------------------------------

void CamExplore::doTreeItemDoubleClicked(QTreeWidgetItem*, int)
{
    // The zero timer lets the tree finish its own double-click handling first, because doLoad may
    // open modal dialogs and, in the end, close this explorer.
    if (load_mode && pb_load->isEnabled())
        QTimer::singleShot(0, this, &CamExplore::doLoad);
}

// Handles the one button that either loads a capture or opens a file. It works only from
// NO_OPERATION, so a second click or double-click during a running operation is ignored.
void CamExplore::doLoad()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doLoad()" << kNullCamera;
        return;
    }
    if (cur_state != NO_OPERATION)
        return;
    sel_items = cam_tree->selectedItems();
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "void CamExplore::doLoad()"
                      << "Unexpected empty selection list!";
        return;
    }
    if (sel_items.size() > 1) {
        sel_items.clear();
        explorerAsker().showWarning(
            this, CamExploreTransferTexts::tr("Only one partition can be selected when loading. Load Aborted."));
        return;
    }
    QTreeWidgetItem* item = cam_tree->currentItem();
    if (!item) {
        sel_items.clear();
        KX_LOG_ERROR() << "What? No selected item?!";
        return;
    }
    int row = -1;
    cur_file = getFileInfo(item, row);
    if (!cur_file) {
        sel_items.clear();
        KX_LOG_ERROR() << "What? No file info for the selected item:" << item->text(1);
        return;
    }
    // The button's text chooses the action: "Load" in any case of letters loads, anything else
    // opens. Whoever changes that text changes what the click does.
    if (pb_load->text().compare(QLatin1StringView("Load"), Qt::CaseInsensitive) != 0) {
        // "Open": the file from the camera's share goes to the program
        sel_items.clear();
        cur_file = nullptr;
        openFromShare();
        return;
    }
    sel_items.clear();
    // Must be false before capLoadStart, as a refused load would otherwise be ended as a transfer.
    cap_xfer_active = false;
    cap_load_success = false;
    copy_dest = DEST_NONE;
    cancel_requested = false;
    KX_COMM::KX_CAMERA_INFO const* info = camera->get_camera_info();
    was_streaming = info && info->auto_live && info->stream_running;
    camera->set_long_operation(true);
    // Queued because loadingFinish accepts and so closes the explorer: it has to run after
    // loadCapFile has returned and released its dialog.
    connect(this, &CamExplore::loadComplete, this, &CamExplore::loadingFinish,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    capLoadStart(row);
}

// Ends a plain Load. It has the image memory state read again, since a load has just changed that
// memory, and cleans up before accept() closes the explorer.
void CamExplore::loadingFinish()
{
    KX_LOG_TRACE() << "void CamExplore::loadingFinish()";
    disconnect(this, &CamExplore::loadComplete, this, &CamExplore::loadingFinish);
    if (!cap_load_success) {
        KX_LOG_WARN() << "Unable to load the CAP file!";
        return;
    }
    if (KX_comm* comm = hub())
        comm->start_read_reg(camera_ip, REG_IMAGE_MEMORY_STATE);
    cleanupState();
    accept();
}
