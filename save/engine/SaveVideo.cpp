// The save engine: construction, configuration, set-up, start, cancel and close.
#include "SaveVideo.h"

#include "KxCameraInfo.h"
#include "KxH264Settings.h"
#include "KxImageBuffer.h"
#include "Logger.h"
#include "LongWorkPool.h"
#include "PackedStreamOutput.h"
#include "SaveAsker.h"
#include "SaveDestinationChecks.h"
#include "SaveShell.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <cstring>

namespace {

// Width, height and bit mode are only read here, and from the register cache, so they hold what
// the camera last reported. The save state and the comment are only written; the JPEG quality is
// both read and written.
constexpr uint32_t REG_JPEG_QUALITY = 0xC0AC;
constexpr uint32_t REG_SAVE_STATE = 0xC298;
constexpr uint32_t REG_COMMENT = 0xC2BC;
constexpr uint32_t REG_WIDTH = 0xD300;
constexpr uint32_t REG_HEIGHT = 0xD304;
constexpr uint32_t REG_BIT_MODE = 0xC020;

const char* const kNoCamera = "[CHECK FAILED] The camera pointer was null!";
const char* const kNoComm = "[CHECK FAILED] The communications pointer was null!";

const char* yesNo(bool b)
{
    return b ? "true" : "false";
}

}  // namespace

// Loads the H.264 defaults, which stand until persist_save_settings replaces them for an MP4 save,
// and wires the engine's own signals to its slots. Those connections are queued: a signal emitted
// on the worker runs its slot later, from the event loop of the engine's thread, so the slots may
// touch dialogs.
SaveVideo::SaveVideo(KX_SAVER::SaveCameraHost* cameraHost, QObject* parent)
    : KxSaver(parent)
    , host(cameraHost)
{
    // The space check of a DUZ Packed save asks the packing library for its frame size.
    KX_SAVER::setPackedBytesEstimator(&SAVE_PACKED::requiredBytes);
    const KX_SAVER::H264Settings h264 = KX_SAVER::readH264Settings();
    h264Speed = h264.speed;
    h264Quality = h264.quality;
    h264AllKeyframes = h264.allKeyframes;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "h264Quality:" << h264Quality;
    connect(this, SIGNAL(free_list_ready()), this, SLOT(free_buffer()), Qt::QueuedConnection);
    connect(this, &SaveVideo::worker_thread_exiting, this, &SaveVideo::do_worker_thread_exit, Qt::QueuedConnection);
    // Before the camera window's own connection: the window may finish the save on the same signal.
    connect(this, &SaveVideo::work_list_empty, this, &SaveVideo::videoWriterDrained, Qt::QueuedConnection);
    dialogRefreshTimer = new QTimer(this);
    dialogRefreshTimer->setSingleShot(true);
    connect(dialogRefreshTimer, &QTimer::timeout, this, &SaveVideo::flushXferDialog);
    connect(this, &SaveVideo::save_zzlr_underflow_error, this, &SaveVideo::process_zzlr_underflow, Qt::QueuedConnection);
}

SaveVideo::~SaveVideo()
{
    stop_save_state_poll();
    zzlrSavingDlg.reset();
    zzlrRecoverDlg.reset();
    // The owner closes first; a worker still running here would outlive its engine.
    stopWorker();
    // Each list is swapped out under its own lock, and its buffers are flagged and destroyed only
    // after that lock is released. No list mutex is held while buffers are cleaned up.
    std::deque<QueuedFrame> recv;
    std::deque<BufferPtr> free;
    {
        QMutexLocker lock(&recvListMutex);
        recv.swap(imageBufferRecvList);
    }
    {
        QMutexLocker lock(&freeListMutex);
        free.swap(imageBufferFreeList);
    }
    for (QueuedFrame& frame : recv)
        if (frame.buffer)
            frame.buffer->ClearLiveFlag();
    for (BufferPtr& b : free)
        if (b)
            b->ClearLiveFlag();
}

bool SaveVideo::hostWithSensor(const char* caller) const
{
    if (!host) {
        KX_LOG_WARN() << caller << kNoCamera;
        return false;
    }
    if (!host->has_sensor()) {
        KX_LOG_WARN() << caller << "No camera sensor!";
        return false;
    }
    return true;
}

void SaveVideo::showXferDialog(const char* caller)
{
    // A video save polls its encoder (and shows the dialog); other saves show it at once.
    flushXferDialog();
    // A missing dialog is only logged; the save goes on without one.
    if (!xferDialog)
        KX_LOG_ERROR() << caller << "There is no xferDialog ready for progress updates!";
    else if (isVideoStreamType(streamType))
        xferDialog->setPollInterval(500);
    else
        xferDialog->showDialog();
}

bool SaveVideo::hostWithComm(const char* caller) const
{
    if (!host) {
        KX_LOG_ERROR() << caller << kNoCamera;
        return false;
    }
    if (!host->has_comm()) {
        KX_LOG_ERROR() << caller << kNoComm;
        return false;
    }
    return true;
}

// Clears what the save before left behind. A save to the PC started by configure passes here
// twice, since save_to_pc resets again after its checks. The flags of the set-up itself, such as
// setUpForSave, closeCompleted and receivedCount, are not touched here: setup renews them.
void SaveVideo::resetSaveState()
{
    finishNow = false;
    wait_for_save_complete = false;
    lastFramesEncoded = 0;
    stalledPolls = 0;
    finishSignalled = false;
    continueOutput = false;
    copyOutputClosed = false;
    writerStatusBad = false;
    framesWritten = 0;
    retry_in_progress = false;
    handedRetryFrame = 0;
    triggerFrame = 0;
    releasedBufferCount = 0;
    resetCameraSaveState();
}

bool SaveVideo::isWorkerRunning() const
{
    // Before the first setup the future holds no task and is not valid, which counts as not
    // running.
    return workerFuture.isValid() && !workerFuture.isFinished();
}

// The count is a snapshot: once the lock is released the worker may take frames, so it can be out
// of date when the caller reads it.
size_t SaveVideo::queuedFrames()
{
    QMutexLocker lock(&recvListMutex);
    return imageBufferRecvList.size();
}

size_t SaveVideo::freeListFrames()
{
    QMutexLocker lock(&freeListMutex);
    return imageBufferFreeList.size();
}

// Copies one save's parameters into the engine's fields. A null host is logged but does not stop
// this: the settings are still taken, only without the camera's name.
void SaveVideo::persist_save_settings(KX_SAVER::SAVE_PARAMS p)
{
    if (!host)
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoCamera;
    burnOverlay = p.burn_overlay;
    setFileExtension(p.stream_type);
    setStreamType(p.stream_type, p.image_input_type, p.image_output_type);
    // The clip bounds count from frame_offset. With an offset of 100, a clip of 0 to 49 becomes
    // 100 to 149, and start builds its request from that clipStart.
    clipStart = uint32_t(p.frame_offset + p.clip_start);
    clipEnd = uint32_t(p.frame_offset + p.clip_end);
    folderCounter = 0;
    tag = p.tag.isEmpty() ? QString() : p.tag;
    // Cleared first, so that a save without the camera's name does not inherit the one of an
    // earlier save.
    cameraName.clear();
    if (p.use_camera_name && host) {
        if (const KX_COMM::KX_CAMERA_INFO* info = host->get_camera_info()) {
            const char* name = info->user_name;
            // The length is bounded by the size of the field, so a name that fills it without a
            // terminating zero is not read past its end.
            cameraName = QString::fromUtf8(name, int(strnlen(name, sizeof(info->user_name))));
        }
    }
    if (isVideoStreamType(p.stream_type)) {
        playbackRate = p.playback_rate;
        if (p.stream_type == KX_SAVER::MP4) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "save_info.h264_quality:" << p.h264_quality;
            setH264Speed(p.h264_speed);
            setH264Quality(p.h264_quality);
            setH264AllKeyframes(p.h264_enable_all_keyframes);
        }
    }
    saveMetadataCfg = p.save_metadata_cfg;
}

// Keeps the quality to restore after the save, held within 25 to 100. The result only tells
// whether the value looked plausible, not whether it was stored: 80 is stored and gives true, 60
// is stored and gives false, 10 is stored as 25 and 120 as 100, both giving false.
bool SaveVideo::set_jpeg_quality_old_camset(int value, const QString& caller)
{
    bool ok = true;
    if (value < 75) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "WARNING: The value_to_set is suspciously LOW:" << value << "Called by:" << caller;
        ok = false;
        if (value < 25)
            value = 25;
    } else if (value > 100) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "WARNING: The value_to_set is GREATER THAN 100:" << value << "Called by:" << caller;
        ok = false;
        value = 100;
    }
    jpeg_quality_old_camset = value;
    return ok;
}

// Gives the camera back the quality kept by set_jpeg_quality_old_camset. A value of -1 means
// nothing is owed, so calling this again after a restore does nothing. Without a hub the kept
// value stays, and a later call can still restore it.
void SaveVideo::RestoreJPEGQFactor()
{
    if (jpeg_quality_old_camset == -1)
        return;
    if (!hostWithComm(Q_FUNC_INFO))
        return;
    // The register cache does not follow writes: the save's own quality counts as current too.
    const uint32_t current = host->read_camera_cache(REG_JPEG_QUALITY, nullptr);
    // Example: the camera stood at 90 and the save wrote 80, but the cache still says 90. The
    // first comparison finds no difference; the second, 80 against 90, still brings the write
    // about.
    if (current != uint32_t(jpeg_quality_old_camset) || (jpegQuality > 0 && jpegQuality != jpeg_quality_old_camset)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Resetting jpeg_quality_cur_camset:" << current
                       << "To jpeg_quality_old_camset:" << jpeg_quality_old_camset;
        host->write_camera_register(REG_JPEG_QUALITY, uint32_t(jpeg_quality_old_camset));
    }
    jpeg_quality_restored = jpeg_quality_old_camset;
    jpeg_quality_old_camset = -1;
}

bool SaveVideo::configure(KX_SAVER::SAVE_PARAMS params)
{
    // Sizing a CAP save waits for registers with the event loop running, so a second configure can
    // arrive in the middle of the first. It is refused here, before resetSaveState could wipe the
    // state of the save being sized.
    if (awaitingRegisters) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "A save is being sized from the camera's registers.";
        return false;
    }
    resetSaveState();
    if (!hostWithComm(Q_FUNC_INFO))
        return false;
    lastParams = params;
    host->pause_video_request(QStringLiteral("Caller wasn't set."));
    KxSaver::configure(params);
    host->write_camera_buffer(REG_COMMENT, commentBytes);

    // The camera's own quality: the one the last save restored, else the cached one.
    const uint32_t old = jpeg_quality_restored >= 0 ? uint32_t(jpeg_quality_restored)
                                                    : host->read_camera_cache(REG_JPEG_QUALITY, nullptr);
    // Must come before the write of the save's own quality below, which would otherwise be taken
    // for the one to restore. An implausible value is logged and adjusted but does not stop the
    // save.
    set_jpeg_quality_old_camset(int(old), QString::fromLatin1(Q_FUNC_INFO));
    KX_LOG_DEBUG() << Q_FUNC_INFO << "jpeg_quality_old_camset:" << jpeg_quality_old_camset;
    verifyJpegQuality(Q_FUNC_INFO, "jpeg_quality_old_camset", uint32_t(jpeg_quality_old_camset), false);
    verifyJpegQuality(Q_FUNC_INFO, "save_info.jpeg_quality", params.jpeg_quality, false);
    if (params.jpeg_quality != uint32_t(jpeg_quality_old_camset))
        host->write_camera_register(REG_JPEG_QUALITY, params.jpeg_quality);
    jpegQuality = int32_t(params.jpeg_quality);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "save_info.jpeg_quality:" << params.jpeg_quality;

    bool started = true;
    if (destination == KX_SAVER::DESTINATION_PC) {
        savingToPC = true;
        if (!save_to_pc(params)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "save_to_pc() failed!";
            started = false;
        }
    } else {
        // The camera saves onto its own medium; the engine follows its save state.
        savingToPC = false;
        resetCameraSaveState();
        if (host->is_vardo()) {
            if (!save_to_camera(params)) {
                KX_LOG_ERROR() << Q_FUNC_INFO << "save_to_camera() failed!";
                started = false;
            }
        } else if (!save_to_camera_json(params)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "save_to_camera_json() failed!";
            started = false;
        }
    }
    if (!started) {
        // No close of this save follows: the camera gets its own quality back now.
        RestoreJPEGQFactor();
        return false;
    }

    if (!PrepXferDialogFromSaveParams(params, savingToPC, QString::fromLatin1(Q_FUNC_INFO))) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to allocate a transfer progress dialog!";
        return false;
    }
    showXferDialog(Q_FUNC_INFO);
    return true;
}

// Runs every check that can refuse the save (camera, CAP sizing, free space, large files) before
// it pauses other windows or calls setup, so a refusal up to there has no pause to undo and no
// output to remove.
bool SaveVideo::save_to_pc(KX_SAVER::SAVE_PARAMS params)
{
    if (!hostWithSensor(Q_FUNC_INFO))
        return false;
    if (!host->has_comm()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoComm;
        return false;
    }
    calledByCopyToPC = false;
    createXml = params.create_xml;
    const uint32_t width = host->read_camera_cache(REG_WIDTH, nullptr);
    const uint32_t height = host->read_camera_cache(REG_HEIGHT, nullptr);
    const uint32_t bitMode = host->read_camera_cache(REG_BIT_MODE, nullptr);
    uint32_t count = params.frameCount();
    // Handed to the space check by address: a CAP save has already put its byte count in it, other
    // types pass 0. The large-file test further down reads what it holds afterwards.
    uint64_t space = 0;
    if (params.stream_type == KX_SAVER::CAP_PARTITION) {
        uint32_t blobs = 0;
        if (!calc_blob_count_for_cap(count, blobs, space)) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to calculate buffer counts and space needed for CAP file!";
            KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Critical, nullptr,
                tr("Save Error"),
                tr("The camera did not report the size of its recording, so the CAP file cannot be sized."));
            return false;
        }
        // From here on a CAP save is counted in blocks instead of frames: the space check,
        // frameCount and expectedFrames all take this number.
        count = blobs;
    }
    KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance();
    const bool mono = !host->sensor_is_color();
    if (shell) {
        if (!shell->check_avail_space(params.dest_path, count, params.stream_type, width, height, bitMode, mono, &space))
            return false;
    } else {
        const KX_SAVER::SpaceCheck check = KX_SAVER::checkAvailSpace(params.dest_path, count, params.stream_type,
            width, height, bitMode, mono, &space);
        if (check.result != KX_SAVER::SpaceCheck::Ok) {
            if (!check.message.isEmpty())
                KX_SAVER::SaveAsker::instance().show(
                    KX_SAVER::SaveAsker::Kind::Critical, nullptr, tr("Save Error"), check.message);
            return false;
        }
    }
    // The limit is the largest file that a system such as FAT32 can hold, 4 GB less one byte. A
    // need of exactly 4294967295 bytes passes without asking the file system; one byte more
    // requires large-file support.
    if ((params.stream_type == KX_SAVER::AVI || params.stream_type == KX_SAVER::CAP_PARTITION) && space > 0xFFFFFFFFull) {
        const bool large = shell ? shell->fs_supports_large_files(params.dest_path)
                                 : KX_SAVER::fsSupportsLargeFiles(params.dest_path);
        if (!large) {
            KX_SAVER::SaveAsker::instance().show(KX_SAVER::SaveAsker::Kind::Warning, nullptr, QString(),
                tr("The destination folder does not support large (greater than 4GB) files."));
            return false;
        }
    }
    // Remembered so that a failed setup resumes the other windows only when this call paused them.
    const bool pausedOthers = !autosave_enabled && shell;
    if (pausedOthers)
        shell->pause_other_cameras(nullptr);
    // This also clears continueOutput. Were it still set from a copy, setup would skip opening an
    // output for this save.
    resetSaveState();
    setPath(params.dest_path);
    persist_save_settings(params);
    // The retry round overwrites frameCount through setRetryFrameCount; expectedFrames is not
    // changed by that setter and keeps the size of the whole save.
    frameCount = count;
    expectedFrames = count;
    // With autosave on, this call only stores the settings: it opens no output and starts no
    // worker.
    if (autosave_enabled)
        return true;
    const int rc = setup(false);
    if (rc == 0)
        return true;
    const KX_LOG::UserText text = setupFailureText(rc);
    KX_LOG_ERROR() << Q_FUNC_INFO << text.logged;
    // No save follows: the windows paused for it go on as after a finished save.
    if (pausedOthers)
        host->resume_after_save();
    KX_SAVER::SaveAsker::instance().show(
        KX_SAVER::SaveAsker::Kind::Critical, nullptr, tr("Save Setup Failed"), text.shown);
    return false;
}

// Except for a taken name, rc is read as an errno value: the ETIMEDOUT of an autosave cycle that
// could not be sized shows the system's wording followed by its number in brackets. NameTaken
// without a recorded name goes the same way.
KX_LOG::UserText SaveVideo::setupFailureText(int rc) const
{
    if (rc == NameTaken && !getTakenName().isEmpty())
        return nameTakenText();
    return KX_LOG::userText([rc]() -> QString {
        return tr("The setup operation failed. Error: %1 [%2]").arg(QString::fromLocal8Bit(strerror(rc))).arg(rc);
    });
}

// Sets the frame size, then lets the base class prepare the writer under writerMutex. The mutex is
// not recursive, so a caller must not hold it already; setup therefore locks it itself only on the
// DUZ Packed branch, which does not come through here.
int SaveVideo::prepareStreamWriter()
{
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoCamera;
        return 14;
    }
    frameWidth = host->read_camera_cache(REG_WIDTH, nullptr);
    frameHeight = host->read_camera_cache(REG_HEIGHT, nullptr);
    // Both render dimensions must be known. If either is 0, the camera's own width and height
    // stay, even with burnOverlay set.
    if (burnOverlay && renderWidth > 0 && renderHeight > 0) {
        // the frames carry the overlays: they are the render scene's size, strips included
        frameWidth = renderWidth;
        frameHeight = renderHeight;
    }
    QMutexLocker lock(&writerMutex);
    return KxSaver::prepareStreamWriter();
}

// Prepares the output and launches the worker that writes the frames; start may ask the camera for
// them only after this has returned 0. Any other result is an error code that setupFailureText can
// word. A set-up lasts until stopWorker clears setUpForSave, normally through close, and a second
// one before that is refused.
int SaveVideo::setup(bool copyToPC)
{
    if (basePath.isEmpty())
        KX_LOG_WARN() << Q_FUNC_INFO << "No base path specified!";
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoCamera;
        return 14;
    }
    if (setUpForSave) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "A previous setup was not properly terminated.";
        return 14;
    }
    if (awaitingRegisters) {
        // reached again from the event loop of a set-up that waits for the camera's registers
        KX_LOG_ERROR() << Q_FUNC_INFO << "A save is being sized from the camera's registers.";
        return EBUSY;
    }
    calledByCopyToPC = copyToPC;
    KX_LOG_TRACE() << Q_FUNC_INFO << host->get_ip_string() << "streamType:" << ("[" + streamTypeToQString(streamType) + "]")
                   << "Type:" << (copyToPC ? "CopyToPC" : "SaveToPC");
    if (autosave_enabled && autosaveToPC && !update_autosave_setup()) {
        // a CAP cycle that could not be sized: no short file is started
        return ETIMEDOUT;
    }
    // With continueOutput set, the save keeps the output of the file before it: nothing is created
    // here, and only the worker and the state flags below are renewed.
    if (!continueOutput) {
        int rc = 0;
        if (isVideoStreamType(streamType)) {
            if (streamType == KX_SAVER::DUZ_PACKED) {
                frameWidth = host->read_camera_cache(REG_WIDTH, nullptr);
                frameHeight = host->read_camera_cache(REG_HEIGHT, nullptr);
                // Fetched before the lock is taken, so writerMutex covers only the preparation of
                // the writer.
                const QByteArray record = host->get_capture_record();
                QMutexLocker lock(&writerMutex);
                rc = preparePackedWriter(record);
            } else {
                rc = prepareStreamWriter();
            }
        } else if (streamType == KX_SAVER::CAP_PARTITION) {
            rc = createFilePath();
            if (rc == 0)
                rc = openCapFile();
        } else {
            rc = createDestPath();
        }
        if (rc != 0) {
            // Nothing was written: remove what the preparation created.
            cleanUpIncompleteOutput();
            return rc;
        }
    }
    userCancelled = false;
    {
        QMutexLocker lock(&writerMutex);
        last_err_msg = {};
    }
    // This flag and those below are reset before the worker is launched, because it may start
    // running at once and shares several of them. thread_stop in particular can still be true from
    // the last stopWorker, and the new worker would take that as its own order to stop.
    thread_stop = false;
    blobSize = host->get_blob_size();
    if (KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance())
        shell->stop_camera_scan();
    // Arms close for this save. Left true from the save before, it would make close skip all its
    // work, and neither the worker nor the output would be ended.
    closeCompleted = false;
    setUpForSave = true;
    savingHasFinished = false;
    emittedSaveComplete = false;
    saveErrorRaised = false;
    receiveCountComplete = false;
    closeInProgress = false;
    receivedCount = 0;
    // The worker holds its thread for the whole save: not one of the global pool, which the GUI
    // thread's drawing waits on.
    workerFuture = QtConcurrent::run(KX_WORK::longWorkPool(), &SaveVideo::image_saver, static_cast<QObject*>(this));
    KX_LOG_TRACE() << Q_FUNC_INFO << "image_saver() forked.";
    return 0;
}

// Asks the camera to send the frames. It needs a successful setup first, since the worker launched
// there is what writes them. Nothing is returned: a refused start shows only in the log.
void SaveVideo::start(const QString& caller)
{
    KX_LOG_TRACE() << "void SaveVideo::start(const QString&)" << "called by:" << caller;
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoCamera;
        return;
    }
    if (!setUpForSave) {
        KX_LOG_WARN() << Q_FUNC_INFO
                      << "The saver has not been properly setup for saving.  Please call SaveVideo::setup() before "
                         "starting a save stream.  Ignoring this request.";
        return;
    }
    blobSize = host->get_blob_size();
    reset_stats();
    // A result of 0 means the camera has no format for this stream type. This is tested before any
    // request goes out.
    if (streamTypeToCameraStreamType(streamType, host->is_vardo()) == 0) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "Unable to determine gigeStreamFormat for " << ("[" + streamTypeToQString(streamType) + "]");
        return;
    }
    // The last frame of the range is inclusive: clipStart 100 with frameCount 50 requests 100 to
    // 149. A CAP save counts blocks, which are no frame numbers, so its request carries no range.
    if (streamType == KX_SAVER::CAP_PARTITION)
        host->start_session_save();
    else
        host->stream_save_video(clipStart, clipStart + frameCount - 1, streamType, imageInputType);
    if (!calledByCopyToPC) {
        PrepXferDialogFromFSaver(QStringLiteral("void SaveVideo::start(const QString&)"));
        showXferDialog(Q_FUNC_INFO);
    }
}

// Carries out a start that was waiting for the camera's video to pause. The slot disconnects
// itself and clears startAfterPause before it calls start, so one pause leads to one start at
// most. A pause that no start waits for changes nothing else.
void SaveVideo::video_is_paused()
{
    if (host && host->host_object())
        disconnect(host->host_object(), SIGNAL(video_is_paused()), this, SLOT(video_is_paused()));
    if (startAfterPause) {
        startAfterPause = false;
        start(QStringLiteral("void SaveVideo::video_is_paused()"));
    }
}

// Tells the camera to stop and marks the save as cancelled. The worker and the output are left
// alone here; close ends them. Without a hub it returns early, and userCancelled stays as it was.
void SaveVideo::cancel_save(QString whoCalledMe)
{
    KX_LOG_TRACE() << "[SaveVideo::cancel_save requested by " << whoCalledMe << "]";
    if (!hostWithComm(Q_FUNC_INFO))
        return;
    host->write_camera_register(REG_SAVE_STATE, 0);
    userCancelled = true;
    stop_autosave_on_cancel();
    showCancelInProgress();
}

// Answers the cancel button of the transfer dialog. It only changes the dialog and emits
// userCancelledSaveSignal; the register write and the userCancelled flag belong to cancel_save.
void SaveVideo::userHasCancelled()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "User has cancelled the progress dialog.";
    showCancelInProgress();
    emit userCancelledSaveSignal();
}

void SaveVideo::showCancelInProgress()
{
    flushXferDialog();
    if (!xferDialog)
        return;
    xferDialog->setStatusText(QStringLiteral("Cancel in progress.  Please wait."));
    xferDialog->showStatusText(true);
    xferDialog->showControlButtons(true);
    xferDialog->showProgressBar(false);
}

// Offers or withdraws cancelling according to the low four bits of value; the higher bits are
// ignored. 0x80000006 hides the buttons and disconnects them, while 0x80000005 shows them and
// connects them.
void SaveVideo::update_cancel_option(uint32_t value)
{
    if (!xferDialog)
        return;
    if ((value & 0xF) != 6) {
        xferDialog->showControlButtons(true);
        // This can run many times during one save. Without the unique connection each run would
        // add another one, and a single click would then call userHasCancelled several times.
        connect(xferDialog.get(), &kxProgressDialog::progressCancelled, this, &SaveVideo::userHasCancelled,
            Qt::UniqueConnection);
    } else {
        xferDialog->showControlButtons(false);
        disconnect(xferDialog.get(), &kxProgressDialog::progressCancelled, this, &SaveVideo::userHasCancelled);
    }
}

// Blocks until the worker has returned. The caller must not hold recvListMutex, which is taken
// here. setUpForSave is cleared even when no worker was running, so that a new setup is accepted.
void SaveVideo::stopWorker()
{
    if (isWorkerRunning()) {
        {
            // The flag is set and signalled under the mutex that the worker waits with. Otherwise
            // it could change just after the worker had checked it and before it began to wait;
            // the wake-up would be lost and waitForFinished could block for good.
            QMutexLocker lock(&recvListMutex);
            thread_stop = true;
            recvListCondition.notify_all();
        }
        workerFuture.waitForFinished();
    }
    setUpForSave = false;
}

// Ends a save in a fixed order: the poll stops, the worker is joined, both lists are emptied, and
// only then is the output finished. The two flags make this happen once per setup, so a repeated
// call, or one made while closing is under way, only writes its trace lines.
void SaveVideo::close(const QString& caller)
{
    const auto trace = [&](const char* phase) {
        KX_LOG_TRACE() << "void SaveVideo::close(const QString&)" << "Caller[" << caller << phase
                       << yesNo(closeInProgress) << "closeCompleted:" << yesNo(closeCompleted)
                       << "setUpForSave:" << yesNo(setUpForSave) << "savingHasFinished:" << yesNo(savingHasFinished);
    };
    trace("] Entry - closeInProgress:");
    if (!closeInProgress && !closeCompleted) {
        closeInProgress = true;
        // Read before stopWorker clears the flag; read afterwards it would be false, and the
        // clean-up of an incomplete output below would never run.
        const bool wasSetUp = setUpForSave;
        stop_save_state_poll();
        stopWorker();
        drainRecvList();
        drainFreeList(false, false);
        {
            // Taken only now that the worker has ended. Held across stopWorker, it could block a
            // worker that still needs the writer while this thread waits for that same worker.
            QMutexLocker lock(&writerMutex);
            // After a cancel or an error the output is closed with what it holds, without a
            // second error; an output that did not complete is cleaned up and marked.
            if (!writerClosed || capFile)
                finishSave();
            // A copy's output that copy_finished closed is whole; a metafile's copy writes beside
            // an output that belongs to the file copied before it.
            if (wasSetUp && !emittedSaveComplete && !copyOutputClosed && !continueOutput)
                cleanUpIncompleteOutput();
        }
        closeInProgress = false;
        closeCompleted = true;
    }
    trace("] Exit - closeInProgress:");
}

#include "moc_SaveVideo.cpp"
