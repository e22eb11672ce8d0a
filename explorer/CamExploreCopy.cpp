// The explorer's copy to a PC folder over the image stream: the camera plays each selected file
// out (then each of a video's metafiles), the camera window's save engine writes what arrives,
// and the explorer counts it in, has missed frames or blocks sent again, and moves on file by
// file. A move deletes the selection once the copy has completed.

#include "CamExplore.h"

#include "CameraMDI.h"
#include "CameraWindowHost.h"
#include "KxCameraInfo.h"
#include "Logger.h"
#include "MediaCommands.h"
#include "SaveShell.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "ZcpConstants.h"
#include "kxProgressDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeWidget>

#include <utility>

namespace Z = KX_COMM::ZCP;
using namespace CAM_EXPLORE;

namespace {

// This file's texts, translated in the CamExplore context.
struct CamExploreCopyTexts {
    Q_DECLARE_TR_FUNCTIONS(CamExplore)
};

// Given to the camera before each file's start_copy(); the value is in milliseconds, so 30
// seconds.
constexpr int COPY_HEARTBEAT_MS = 30000;

} // namespace

// The flag has to be up before doCopy() runs, because doCopy() reads a move and a copy the same
// way and takes the flag down again when it refuses the selection. The error exits of
// copyFileStart() and copyMetafile() take it down too, so that a file whose copy could not be set
// up is not treated as moved. A new error exit in this chain must do the same.
void CamExplore::doMove()
{
    move_pending = true;
    doCopy();
}

void CamExplore::doCopy()
{
    if (!camera) {
        KX_LOG_FATAL() << "void CamExplore::doCopy()"
                       << "[CHECK FAILED] The camera pointer was null!";
        move_pending = false;
        return;
    }
    SaveVideo* saver = camera->get_save_video();
    if (!saver) {
        KX_LOG_FATAL() << "void CamExplore::doCopy()"
                       << "Camera does not have a saver object!";
        move_pending = false;
        return;
    }
    // One operation at a time: cur_state and sel_items belong to whatever is running, so this test
    // has to come before sel_items is filled anew.
    if (cur_state != NO_OPERATION) {
        move_pending = false;
        return;
    }
    // From here on sel_items is the queue of the copy. copyFileStart() takes files from its front,
    // and copyContinue() ends the copy when it is empty.
    sel_items = cam_tree->selectedItems();
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "void CamExplore::doCopy()"
                      << "Unexpected empty selection list!";
        move_pending = false;
        return;
    }
    const SelectionCounts counts = selectionCounts();
    if (counts.incomplete) {
        KX_LOG_WARN() << "void CamExplore::doCopy()"
                      << "Unexpected incomplete files in selection list!";
        sel_items.clear();
        move_pending = false;
        return;
    }
    // A stack whose listed range does not agree with itself is refused before anything is made.
    for (QTreeWidgetItem* item : std::as_const(sel_items)) {
        int row = -1;
        const FILE_INFO* file = getFileInfo(item, row);
        if (!file || row != ROW_STACK)
            continue;
        if (const std::optional<QString> problem = stackRangeProblem(*file)) {
            KX_LOG_WARN() << "void CamExplore::doCopy()" << *problem;
            explorerAsker().showWarning(this, *problem);
            sel_items.clear();
            move_pending = false;
            return;
        }
    }
    saver->reset();
    // When capFileTransfer() returns true, doCopy() has nothing left to do. An older camera's
    // captures are offered to it before a destination is asked for; a newer camera's are offered
    // further down, once the destination is known to be a PC folder.
    if (counts.captures > 0 && isOlder() && capFileTransfer())
        return;
    if (isOlder())
        getDestination(counts.videos);
    else
        getDestination();
    if (copy_dest == DEST_NONE) {
        sel_items.clear();
        move_pending = false;
        return;
    }
    if (copy_dest != DEST_PC_FOLDER) {
        // Another medium of the camera: the camera copies.
        startMediaCopy();
        return;
    }
    // Conversion of the whole copy needs a selection made of stacks alone: 3 stacks out of 3
    // selected items qualify, 2 stacks and a video do not (2 against 3). The box must be enabled
    // as well as checked, since a disabled check box keeps its mark.
    const bool convert_all = counts.stacks == counts.selected && counts.convertible && chk_convert->isEnabled()
        && chk_convert->isChecked();
    if (!isOlder() && counts.captures > 0 && capFileTransfer())
        return;
    // A newer camera's files come straight from its network share unless they are converted.
    const bool from_share = !isOlder() && !convert_all;
    if (createXferCopyDialog(KX_SAVER::UNKNOWN, copy_dest_text)) {
        if (convert_all) {
            xferCopyDialog->setStatusText(CamExploreCopyTexts::tr("Converting to AVI"));
            xferCopyDialog->showStatusText(true);
        } else {
            xferCopyDialog->showStatusText(false);
        }
        // No count is known before the first file is looked at, so the range stays 0 to 0 until
        // copyFileStart() sets the real one.
        xferCopyDialog->setProgressRange(0, 0);
        KX_LOG_DEBUG() << "Showing xferCopyDialog with NO POLLING!";
        xferCopyDialog->showDialog();
    }
    // What an earlier copy left in these flags would steer this one: streamPaused() would cancel
    // at once on an old cancel_requested, and copyContinue() would go straight to the end on an
    // old complete_pending.
    cancel_requested = false;
    lock_held = false;
    complete_pending = false;
    list_after_copy = false;
    enterState(COPY_STARTUP);
    if (from_share) {
        copyDirect();
        return;
    }
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    // Read before any camera is paused, as it decides who makes the first step. With a live stream
    // the step waits for video_is_paused; without one no such signal can be expected, and
    // streamPaused() is called directly below.
    was_streaming = info && info->auto_live && info->stream_running;
    pc_copy_active = true;
    // Unique connections matter here: the same slots are connected again by later copies and
    // before later pause requests, and a doubled connection would run a handler twice for one
    // signal.
    connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
    connect(camera, &CameraMDI::copy_timeout, this, &CamExplore::handleCopyTimeout, Qt::UniqueConnection);
    connect(camera, &CameraMDI::save_error_reported, this, &CamExplore::handleSaverErrorReported, Qt::UniqueConnection);
    connect(saver, &SaveVideo::userCancelledSaveSignal, this, &CamExplore::handleSaverProgressCancelledSignal,
        Qt::UniqueConnection);
    if (KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance())
        shell->pause_other_cameras(nullptr);
    if (!was_streaming)
        streamPaused();
}

// Builds the dialog with all its fields set but leaves showing it to the caller. On false doCopy()
// still goes on; copyFileStart() then finds no dialog and stops the copy. The type line is hidden
// for UNKNOWN, which is what doCopy() passes because no file has been opened yet.
bool CamExplore::createXferCopyDialog(KX_SAVER::STREAM_TYPE type, const QString& dest)
{
    kxProgressDialog::closeDialog(xferCopyDialog);
    xferCopyDialog = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_COPYING, camera->get_camera_name(),
        QStringLiteral("bool CamExplore::createXferCopyDialog(KX_SAVER::STREAM_TYPE, QString&)"), this);
    if (!xferCopyDialog) {
        KX_LOG_ERROR() << "Unable to allocate a kxProgressDialog!";
        return false;
    }
    xferCopyDialog->setXferSrcTitle(CamExploreCopyTexts::tr("Received:"));
    xferCopyDialog->showXferSrc(true);
    xferCopyDialog->setXferDest(dest);
    xferCopyDialog->showXferDest(true);
    xferCopyDialog->setXferTypeText(KxSaver::streamTypeToQString(type));
    xferCopyDialog->showXferType(type != KX_SAVER::UNKNOWN);
    xferCopyDialog->setStatusIcon(0);
    xferCopyDialog->showStatusIcon(false);
    xferCopyDialog->setStatusText(CamExploreCopyTexts::tr("Transferring images..."));
    xferCopyDialog->showStatusText(false);
    xferCopyDialog->setProgressRange(0, 100);
    xferCopyDialog->setProgressValue(0);
    xferCopyDialog->showProgressBar(true);
    xferCopyDialog->showControlButtons(true);
    connect(xferCopyDialog.get(), &kxProgressDialog::progressCancelled, this, &CamExplore::userCanceledCopy,
        Qt::UniqueConnection);
    // The dialog itself is the receiver, so Qt drops this connection when the dialog is destroyed.
    connect(camera, &CameraMDI::closing, xferCopyDialog.get(), &kxProgressDialog::cancelDialog, Qt::UniqueConnection);
    return true;
}

// The hinge of the copy: whoever needs the stream at rest connects this slot, asks for a pause and
// returns, and the work goes on from here. What comes next depends on cur_state. While a file, a
// metafile or the end is in progress, COPY_PAUSED is posted and leads to copyContinue(); at
// COPY_STARTUP the default branch takes the lock first.
void CamExplore::streamPaused()
{
    // One connection serves one pause. Left in place, a later pause that the explorer did not ask
    // for would push the copy a step forward.
    if (camera)
        disconnect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused);
    // Tested before the state, so that a cancel wins over whatever step the pause was meant for.
    if (cancel_requested) {
        userCanceled(QStringLiteral("void CamExplore::streamPaused()"));
        return;
    }
    switch (cur_state) {
    case CAP_XFER_STARTUP:
        post(CAP_XFER_EVENT, CAP_XFER_LOAD);
        break;
    case COPY_SET_FILE:
    case COPY_METAFILE:
    case COPY_COMPLETE:
    case COPY_DIRECT:
    case COPY_FAULT:
        post(COPY_EVENT, COPY_PAUSED);
        break;
    default:
        if (camera)
            takeLock();
        break;
    }
}

// Runs one step of the copy for each posted event. The state is entered before the step is called,
// because streamPaused() later reads cur_state to tell which step the pause belongs to. The event
// must be an ExploreEvent, as the cast does not check it. COPY_WAIT and COPY_DIRECT merely enter
// the state.
void CamExplore::stateCopy(QEvent* event)
{
    enterState(static_cast<ExploreEvent*>(event)->state);
    switch (cur_state) {
    case COPY_SET_FILE:
        copyFileStart();
        break;
    case COPY_METAFILE:
        copyMetafile();
        break;
    case COPY_PAUSED:
        copyContinue();
        break;
    case COPY_COMPLETE:
        copyComplete();
        break;
    case COPY_FAULT:
        shareCopyFault();
        break;
    case COPY_WAIT:
    case COPY_DIRECT:
        break;
    default:
        KX_LOG_ERROR() << "void CamExplore::stateCopy(QEvent*)"
                       << "Unknown state:" << cur_state;
    }
}

// Takes the next file from the queue, works out what should arrive, prepares the save engine and
// then starts the camera. The order counts: copyLocalStart() relies on blob_count, metafile_total
// and copy_file_path being set, and start_copy() comes last so that the progress slot is connected
// before data can arrive. A failure ends the whole copy, not just this file.
void CamExplore::copyFileStart()
{
    if (sel_items.isEmpty()) {
        KX_LOG_WARN() << "void CamExplore::copyFileStart()"
                      << "sel_items list is empty?!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    int row = -1;
    // The file leaves the queue before it is copied, so an empty sel_items in copyContinue() means
    // that the current file was the last one.
    cur_file = getFileInfo(sel_items.takeFirst(), row);
    if (!cur_file) {
        KX_LOG_ERROR() << "get_file_info() failed!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    if (!xferCopyDialog) {
        KX_LOG_ERROR() << "No Copy Transfer Progress Dialog?!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    copy_row = row;
    const CopyExpectation expectation = copyExpectation(row, *cur_file, camera->get_blob_size(), isOlder(), metafile_ids);
    if (!expectation.fits) {
        const auto make_text = [&]() -> QString {
            return CamExploreCopyTexts::tr(
                "%1 cannot be copied: the camera lists sizes or counts for it that no file has.")
                .arg(cur_file->name);
        };
        const QString text = make_text();
        KX_LOG_ERROR() << "void CamExplore::copyFileStart()" << KX_LOG::sourceText(make_text);
        explorerAsker().showWarning(this, text);
        move_pending = false;
        copyStoppedForError();
        return;
    }
    blob_count = expectation.blob_count;
    file_expected = expectation.expected;
    by_frames = expectation.by_frames;
    metafile_total = expectation.metafile_total;
    // These counters belong to one file and start afresh with it. An rcv_expected of -1 means "not
    // worked out yet"; copyStackProgress() fills it in at the first counted buffer.
    next_metafile = 0;
    copyMetafileId = 0;
    retrying_frames = false;
    rcv_count = 0;
    metafiles_received = 0;
    rcv_expected = -1;
    xferCopyDialog->setXferSrc(cur_file->name);
    // The bar covers the metafiles too: 100 frames and 2 metafiles give a range of 0 to 102.
    xferCopyDialog->setProgressRange(0, file_expected + metafile_total);
    xferCopyDialog->setProgressValue(0);
    KX_LOG_DEBUG() << "Expecting a total of:" << file_expected << "frames/blobs and" << metafile_total << "metafiles.";
    const auto folder = buildMediaPath(isOlder() ? QJsonObject() : device_info, media_type, row);
    if (!folder) {
        KX_LOG_ERROR() << "build_media_path() failed!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    copy_file_path = *folder + QLatin1Char('/') + cur_file->name;
    media_path = copy_file_path;
    // A copy between the camera's media shares the steps above, which it needs for the counts and
    // the path, and leaves here before the save engine is touched.
    if (copy_dest != DEST_PC_FOLDER) {
        mediaCopyFileStart();
        return;
    }
    if (!copyLocalStart(row, cur_file)) {
        KX_LOG_ERROR() << "copy_local_start() failed!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    SaveVideo* saver = camera->get_save_video();
    // Both slots listen to the same signal and both raise rcv_count. If the slot of a previous
    // file of the other kind stayed connected, each buffer would be counted twice and the file
    // would end too early.
    disconnectCopyProgress();
    if (by_frames)
        connect(saver, &SaveVideo::saverBufferReleaseSignal, this, &CamExplore::copyStackProgress, Qt::UniqueConnection);
    else
        connect(saver, &SaveVideo::saverBufferReleaseSignal, this, &CamExplore::copyBlobProgress, Qt::UniqueConnection);
    xferCopyDialog->setXferDest(saver->getDestPath());
    camera->set_heartbeat_timeout(COPY_HEARTBEAT_MS);
    camera->start_copy(copy_file_path);
}

// Checks one file against the destination before anything is written: it must be complete, fit the
// free space and, if it becomes one large file, be allowed by the file system. A listed size that
// is empty or not a number reads as 0 and passes the space check.
bool CamExplore::copyLocalStart(int row, const FILE_INFO* file)
{
    if (!file) {
        KX_LOG_FATAL() << "No file_info pointer!";
        return false;
    }
    if (file->incomplete.compare(QLatin1StringView("1"), Qt::CaseInsensitive) == 0) {
        KX_LOG_WARN() << "File:" << file->name << "Is Incomplete and cannot be copied!";
        return false;
    }
    uint64_t size = file->size.toULongLong();
    const QStorageInfo storage(download_path);
    // Qt reports -1 bytes for a volume it cannot query. Without the clamp to 0 the cast to
    // unsigned would turn that into an enormous amount of free space.
    const uint64_t free = storage.isValid() ? static_cast<uint64_t>(std::max<qint64>(0, storage.bytesAvailable())) : 0;
    if (free < size) {
        explorerAsker().showWarning(
            this, CamExploreCopyTexts::tr("Not enough free space on device (required:%1 free:%2)").arg(size).arg(free));
        return false;
    }
    // The 4 GB limit concerns results that are a single file, namely a video or a converted stack.
    if (row == ROW_VIDEO || chk_convert->isChecked()) {
        bool known = true;
        // With no listed size, one is estimated from the picture: half a byte per pixel for JPEG,
        // three bytes for BMP. A 1920 x 1080 JPEG frame counts as 1036800 bytes, so 5000 frames
        // make 5184000000, above the limit of 4294967295, and the file system is asked. For
        // another codec there is no estimate and the check is skipped.
        if (size == 0) {
            const uint32_t area = file->width.toUInt() * file->height.toUInt();
            const uint64_t frames = file->frame_count.toULongLong();
            const QString codec = file->codec.toLower();
            if (codec == QLatin1StringView("jpg") || codec == QLatin1StringView("jpeg"))
                size = uint64_t(area >> 1) * frames;
            else if (codec == QLatin1StringView("bmp"))
                size = uint64_t(uint32_t(area * 3)) * frames;
            else
                known = false;
        }
        KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance();
        if (known && size > 0xFFFFFFFFull && shell && !shell->fs_supports_large_files(download_path)) {
            explorerAsker().showWarning(
                this, CamExploreCopyTexts::tr("The destination folder does not support large (greater than 4GB) files."));
            return false;
        }
    }
    return copyLocalSetup(row, file);
}

// Gathers the check boxes and the counts of the current file, lets copyParams() turn them into the
// engine's parameters, and hands these to the engine. False from any of these steps makes
// copyFileStart() stop the copy.
bool CamExplore::copyLocalSetup(int row, const FILE_INFO* file)
{
    if (!camera || !file) {
        KX_LOG_FATAL() << "No camera object or file_info pointer!";
        return false;
    }
    SaveVideo* saver = camera->get_save_video();
    if (!saver) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        return false;
    }
    // An older camera's captures have no path through the save engine here; doCopy() offers them
    // to capFileTransfer() instead.
    if (row == ROW_CAPTURE && isOlder())
        return false;
    CopyChoices choices;
    choices.use_camera_name = chk_use_name->isChecked();
    choices.convert = chk_convert->isEnabled() && chk_convert->isChecked();
    choices.blob_count = blob_count;
    choices.metafile_total = metafile_total;
    choices.download_path = download_path;
    choices.src_path = copy_file_path;
    const std::optional<SAVE_VIDEO::COPY_PARAMS> params = copyParams(row, *file, choices);
    if (!params)
        return false;
    if (row == ROW_VIDEO)
        KX_LOG_DEBUG() << "blob_count:" << blob_count << "file_ext:" << file->codec;
    if (!saver->copy_to_pc(*params)) {
        KX_LOG_ERROR() << "Unable to initialize the copy operation!";
        return false;
    }
    return true;
}

// Called before a progress slot is connected and again once a file is complete, so that a late
// buffer is not counted towards the next file. Disconnecting a slot that is not connected does
// nothing in Qt, so it may be called at any time.
void CamExplore::disconnectCopyProgress()
{
    SaveVideo* saver = camera ? camera->get_save_video() : nullptr;
    if (!saver)
        return;
    disconnect(saver, &SaveVideo::saverBufferReleaseSignal, this, &CamExplore::copyStackProgress);
    disconnect(saver, &SaveVideo::saverBufferReleaseSignal, this, &CamExplore::copyBlobProgress);
}

// Counts a stack in, one released buffer at a time, in up to two rounds. With 100 frames and 2
// metafiles 102 buffers are expected. If 3 frames are missed, the count stands at 99 when the last
// metafile is in; the second round then starts with 0 of 3, and the third resent frame ends the
// file.
void CamExplore::copyStackProgress(uint32_t bufferSeqNbr)
{
    SaveVideo* saver = camera ? camera->get_save_video() : nullptr;
    if (!xferCopyDialog) {
        KX_LOG_FATAL() << "No Copy Transfer Progress Dialog?!";
        return;
    }
    if (!saver) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        return;
    }
    // Sequence number 0 marks an empty buffer, which carries nothing to count.
    if (bufferSeqNbr == 0)
        return;
    if (rcv_expected == -1)
        rcv_expected = metafile_total + file_expected;
    ++rcv_count;
    // Metafiles inside a stack's stream are told from frames by their reserved sequence numbers.
    // They count in rcv_count as well, as rcv_expected includes them.
    if (KxSaver::isReservedSeqNumber(bufferSeqNbr))
        ++metafiles_received;
    const int missed = static_cast<int>(camera->get_missed_frame_count());
    // The retries wait until the metafiles are in, and retrying_frames lets this switch happen
    // once per file; a second switch would set the count back to 0 in the middle of the resent
    // frames.
    if (metafiles_received >= metafile_total && !retrying_frames && missed > 0) {
        if (camera->is_retry_in_progress())
            KX_LOG_WARN() << "Another process had started to retry frames for this Copy operation!";
        rcv_expected = missed;
        retrying_frames = true;
        rcv_count = 0;
        KX_LOG_DEBUG() << "Transitioning to Retrying Frames:  rcv_expected:" << rcv_expected;
        camera->retry_missing_frames();
    }
    if (xferCopyDialog->progressMaximum() != rcv_expected)
        xferCopyDialog->setProgressMaximum(rcv_expected);
    xferCopyDialog->setProgressValue(rcv_count);
    if (retrying_frames) {
        xferCopyDialog->setStatusIcon(0);
        xferCopyDialog->showStatusIcon(true);
        xferCopyDialog->setStatusText(CamExploreCopyTexts::tr("Copied missed frame [%1]").arg(bufferSeqNbr));
        xferCopyDialog->showStatusText(true);
    } else {
        xferCopyDialog->showStatusIcon(false);
        xferCopyDialog->showStatusText(false);
    }
    // During the retries the count only ends the file once every missed frame was asked again.
    const bool retries_done = !retrying_frames || (camera->get_retry_frame_list().isEmpty() && !camera->is_retry_in_progress())
        || rcv_count >= rcv_expected;
    // The slot goes first so that no further buffer reaches a finished file, then the engine
    // closes it. The pause is connected before it is requested, since a signal sent in between
    // would be lost and the copy would stand still. streamPaused() carries on from there.
    if (rcv_count >= rcv_expected && retries_done) {
        disconnectCopyProgress();
        saver->copy_finished();
        connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
    }
}

// Counts in the blobs of a video or capture, and also the single blob of each metafile. The file
// is done when rcv_count reaches blob_count exactly. An empty buffer is logged but not counted; it
// still runs the checks below, so it can set off the retry when the last blobs were the ones
// missed.
void CamExplore::copyBlobProgress(uint32_t bufferSeqNbr)
{
    SaveVideo* saver = camera ? camera->get_save_video() : nullptr;
    if (!xferCopyDialog) {
        KX_LOG_FATAL() << "No Copy Transfer Progress Dialog?!";
        return;
    }
    if (!saver) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        return;
    }
    if (blob_count <= 0) {
        KX_LOG_FATAL() << "No blobs to process was this called by mistake?";
        return;
    }
    const int missed = static_cast<int>(camera->get_missed_frame_count());
    if (bufferSeqNbr != 0) {
        ++rcv_count;
        // The bar moves on by one instead of showing rcv_count, because rcv_count restarts with
        // each metafile while the bar runs over the file and its metafiles. For 10 blobs and 2
        // metafiles the metafiles bring it to 11 and 12. A maximum of 0 means there is no range to
        // move in.
        if (xferCopyDialog->progressMaximum() != 0)
            xferCopyDialog->setProgressValue(xferCopyDialog->progressValue() + 1);
    } else {
        KX_LOG_DEBUG() << "COPY BLOB EMPTY FRAME"
                       << "bufferSeqNbr:" << bufferSeqNbr << "rcv_count:" << rcv_count << "missing:" << missed
                       << "blob_count:" << blob_count << "frame_count:" << saver->getFrameCount()
                       << "progress:" << xferCopyDialog->progressValue() << "max:" << xferCopyDialog->progressMaximum()
                       << "retry_count:" << camera->get_retry_frames_requested().size();
    }
    if (!saver->getFileName().isEmpty())
        xferCopyDialog->setXferDest(saver->getFileName());
    // Missed blobs are asked for once all are accounted for, either received or missed: of 10
    // blobs, 8 received and 2 missed start the retry. The progress test keeps further buffers from
    // starting it again.
    if (!camera->is_retry_in_progress() && missed > 0 && rcv_count + missed == blob_count)
        camera->retry_missing_frames();
    if (rcv_count == blob_count) {
        disconnectCopyProgress();
        saver->copy_finished();
        connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
    }
}

// Chooses the next step once the stream is at rest: the next metafile of the current file, the
// lock if nothing has been received yet, the next file, or the end. copyMetafileId is the number
// of metafiles already started, so with a metafile_total of 2 it passes here with 0 and 1 and
// moves on at 2.
void CamExplore::copyContinue()
{
    // Only a video's or a capture's metafiles come as files of their own; a stack's arrive inside
    // its stream.
    if ((copy_row == ROW_VIDEO || copy_row == ROW_CAPTURE) && copyMetafileId < static_cast<uint32_t>(metafile_total)) {
        if (isOlder()) {
            // An older camera's metafiles are numbered downwards from 0: the first is -1, the
            // second -2. A newer camera's numbers are looked up in metafile_ids by position.
            next_metafile = next_metafile - 1;
        } else if (metafile_ids.contains(static_cast<int>(copyMetafileId))) {
            next_metafile = metafile_ids.value(static_cast<int>(copyMetafileId));
        } else {
            KX_LOG_ERROR() << "Missing metafile index for copyMetafileId:" << copyMetafileId;
            next_metafile = next_metafile - 1;
        }
        // A metafile comes as one blob, so copyBlobProgress() ends it at the first buffer that is
        // not empty.
        blob_count = 1;
        post(COPY_EVENT, COPY_METAFILE, static_cast<int>(next_metafile));
        return;
    }
    if (rcv_count == 0) {
        takeLock();
        return;
    }
    // complete_pending means that copyComplete() asked for this pause itself; the copy then goes
    // back to its end even if files are still queued.
    post(COPY_EVENT, complete_pending || sel_items.isEmpty() ? COPY_COMPLETE : COPY_SET_FILE);
}

// Fetches the metafile that copyContinue() chose; the number is read from next_metafile, not from
// the event. It is the counterpart of copyFileStart() for a file that belongs to the current one:
// the dialog's range and value are left alone so that the bar runs on.
void CamExplore::copyMetafile()
{
    KX_LOG_DEBUG() << "Processing next_metafile:" << next_metafile;
    SaveVideo* saver = camera ? camera->get_save_video() : nullptr;
    if (!saver) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        move_pending = false;
        copyStoppedForError();
        return;
    }
    const QString extension = metafileExtension(next_metafile, isOlder());
    if (extension.isEmpty()) {
        KX_LOG_ERROR() << "Unexpected next_metafile:" << next_metafile;
        move_pending = false;
        copyStoppedForError();
        return;
    }
    const QString path = metafilePath(copy_file_path, extension);
    // The extension and destination path are still those of the preceding save. They have to be
    // read before copy_to_pc() sets the engine up for the metafile.
    const SAVE_VIDEO::COPY_PARAMS params
        = metafileCopyParams(chk_use_name->isChecked(), saver->getFileExtension(), saver->getDestPath(), path, extension);
    if (!saver->copy_to_pc(params)) {
        KX_LOG_ERROR() << "Unable to initialize the copy operation!";
        move_pending = false;
        list_after_copy = true;
        copyComplete();
        return;
    }
    // Raised after the engine has accepted the metafile, so that the next pass through
    // copyContinue() asks for the following one.
    ++copyMetafileId;
    disconnectCopyProgress();
    connect(saver, &SaveVideo::saverBufferReleaseSignal, this, &CamExplore::copyBlobProgress, Qt::UniqueConnection);
    retrying_frames = false;
    rcv_count = 0;
    metafiles_received = 0;
    rcv_expected = -1;
    QString camera_path = path;
    camera->start_copy(camera_path);
}

// The common way out for a copy that cannot go on. The flag must be set before copyComplete(),
// which uses it up in listAfterFailedCopy().
void CamExplore::copyStoppedForError()
{
    KX_LOG_DEBUG() << "void CamExplore::copyStoppedForError()";
    list_after_copy = true;
    copyComplete();
}

// Ends a copy of any kind. For a PC copy it may run twice: if the stream is still running, the
// first pass asks for a pause and returns, and the pause leads back here through streamPaused()
// and copyContinue(). The second pass disconnects the handlers, closes the engine and cleans up
// the state.
void CamExplore::copyComplete()
{
    if (copy_worker_thread) {
        cleanupState();
        stopShareTask();
        return;
    }
    if (!camera || copy_dest != DEST_PC_FOLDER) {
        // A copy between the camera's media: nothing was streamed or saved here.
        complete_pending = false;
        cleanupState();
        listAfterFailedCopy();
        return;
    }
    const KX_COMM::KX_CAMERA_INFO* info = camera->get_camera_info();
    // complete_pending is tested as well as the stream, so the second pass goes through even if
    // the camera information still shows a running stream; otherwise it could ask for a pause over
    // and over.
    if (!complete_pending && info && info->stream_running) {
        complete_pending = true;
        connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
        return;
    }
    complete_pending = false;
    disconnectCopyProgress();
    disconnect(camera, &CameraMDI::copy_timeout, this, &CamExplore::handleCopyTimeout);
    disconnect(camera, &CameraMDI::save_error_reported, this, &CamExplore::handleSaverErrorReported);
    if (!camera->get_save_video()) {
        KX_LOG_FATAL() << "No SaveVideo object!";
        return;
    }
    // The engine ends the whole copy: its end closes it, and the other cameras go on.
    camera->copy_finished(QStringLiteral("void CamExplore::copyComplete()"));
    if (camera->get_save_video()->isSetUpForSave()) {
        // A copy that stopped early left missed blocks: nothing more will come.
        camera->cleanup_save();
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->resume_all_cameras();
    }
    pc_copy_active = false;
    cleanupState();
    listAfterFailedCopy();
}

// The exchange clears the flag while reading it, so one failure brings one refresh. After a copy
// without errors the flag is down and the listing stays as it is.
void CamExplore::listAfterFailedCopy()
{
    // What the copy met (a file gone since the listing, a copy stopped half-way) shows in the
    // listing as the media are now.
    if (std::exchange(list_after_copy, false))
        doRefresh();
}

// The flag is set first because a PC copy does not end here: the pause requested below arrives in
// streamPaused(), which sees the flag and calls userCanceled(). A copy between the camera's media
// has no stream to wait for and is ended directly.
void CamExplore::userCanceledCopy()
{
    cancel_requested = true;
    if (copy_worker_thread) {
        // The copy from the share runs on this computer: the camera has no action of it to cancel
        // (a cancel sent anyway is answered into whatever the explorer does next, its listing).
        shareCopyCancel();
        return;
    }
    if (camera)
        camera->write_camera_register(Z::GIGE_REG_FA_ACTION, Z::FA_ACTION_CANCEL);
    if (copy_dest == DEST_PC_FOLDER && camera) {
        // Both signals lead back into this method. Disconnected, they cannot start a second cancel
        // while the pause is awaited.
        disconnect(camera, &CameraMDI::copy_timeout, this, &CamExplore::handleCopyTimeout);
        disconnect(camera, &CameraMDI::save_error_reported, this, &CamExplore::handleSaverErrorReported);
        connect(camera, &CameraMDI::video_is_paused, this, &CamExplore::streamPaused, Qt::UniqueConnection);
        camera->pause_video_request(QStringLiteral("Caller wasn't set."));
        return;
    }
    userCanceled(QStringLiteral("void CamExplore::userCanceledCopy()"));
}

// A timeout takes the same route as the user's cancel, so the camera is told to stop and the
// stream is brought to rest before the copy is given up.
void CamExplore::handleCopyTimeout()
{
    KX_LOG_TRACE() << "void CamExplore::handleCopyTimeout()";
    userCanceledCopy();
}

void CamExplore::handleSaverErrorReported()
{
    KX_LOG_TRACE() << "void CamExplore::handleSaverErrorReported()";
    userCanceledCopy();
}

// Unlike the two handlers above, this one goes straight to userCanceled(): it writes no cancel
// action to the camera itself and does not wait for a pause.
void CamExplore::handleSaverProgressCancelledSignal()
{
    KX_LOG_DEBUG() << "void CamExplore::handleSaverProgressCancelledSignal()";
    userCanceled(QStringLiteral("void CamExplore::handleSaverProgressCancelledSignal()"));
}
