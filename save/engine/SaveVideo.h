#pragma once

// The save engine of one camera window: configures the camera and the saver for a save to the PC,
// asks the camera for the frames, takes the received frames off the GUI thread into a worker task
// that writes them, returns the frame buffers, decides when the save is complete, shows progress,
// keeps statistics, and cancels and closes. It reaches its camera window only through
// SaveCameraHost and the main window through SaveShell.

#include "KxSaver.h"
#include "SaveCameraHost.h"
#include "SaveDialogHost.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QFuture>
#include <QList>
#include <QMutex>
#include <QString>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class kxProgressDialog;
class SaveDialog;
class QTimer;

namespace KX_MEMPOOL {
class KxImageBuffer;
}

namespace SAVE_VIDEO {

// One file or metafile that the camera plays out of its media for a copy to the PC.
struct COPY_PARAMS {
    bool use_camera_name = false;   // the camera's own name goes into the output name
    bool use_existing_name = false; // a metafile of the file just copied: written beside its output
    bool lastCopyRequest = false;   // logged only
    uint32_t first_frame_num = 0;   // the first frame or block the camera plays
    uint32_t last_frame_num = 0;    // the last one, inclusive
    uint32_t metafile_count = 0;
    KX_SAVER::STREAM_TYPE streamType = KX_SAVER::UNKNOWN;
    KX_SAVER::STREAM_TYPE videoType = KX_SAVER::UNKNOWN; // with CAP_PARTITION: the output's extension
    KX_SAVER::IMAGE_TYPE imageInputType = KX_SAVER::NO_IMAGE;
    KX_SAVER::IMAGE_TYPE imageOutputType = KX_SAVER::NO_IMAGE;
    QString dest_path;
    QString src_path;
    QString tag_label;
    QString metaFileExt; // logged only
};


// A PC autosave as its set-up left it, for the window that the program opens next on the same
// camera after closing this one for a restart it asked for (calibration, configuration load,
// reboot): the choices of the set-up's dialog and what the camera recorded then.
struct AUTOSAVE_HANDOVER {
    KX_SAVER::SAVE_PARAMS params;
    int32_t clip_start = 0;
    int32_t clip_end = 0;
    uint32_t frame_width = 0;
    uint32_t frame_height = 0;
    uint32_t bit_mode = 0;
    uint32_t max_frames = 0;
    // the camera's JPEG quality before the autosave's own (-1: not known)
    int32_t jpeg_quality_before = -1;
};

// The result of writing a JSON save request.
enum DEVICE_SAVE_STATE { DEVICE_SAVE_NO_CAMERA = 1, DEVICE_SAVE_PENDING = 2, DEVICE_SAVE_REQUESTED = 3 };

} // namespace SAVE_VIDEO

class SaveVideo : public KxSaver {
    Q_OBJECT

public:
    using BufferPtr = std::unique_ptr<KX_MEMPOOL::KxImageBuffer>;

    // host: the camera window (not owned; may be null, as when the window is gone).
    explicit SaveVideo(KX_SAVER::SaveCameraHost* host, QObject* parent = nullptr);
    ~SaveVideo() override;

    // The camera window's Save command: the save dialog, the checks of its choices, configure.
    // True when a save was configured.
    bool save_recording();
    // The last save_recording ended at the operator's cancel of its dialog (no failure).
    bool save_declined() const { return saveDeclined; }
    // For a save that burns the video view's overlays in: has the window build the view's render
    // scene and keeps the size of a burnt frame. False when a video stream would have no render
    // scene to take its frames from.
    bool start_overlay_render(const KX_SAVER::SAVE_PARAMS& params);
    uint32_t getRenderWidth() const { return renderWidth; }
    uint32_t getRenderHeight() const { return renderHeight; }
    // An autosave cycle's burnt frames take the size of the view's render scene.
    void setRenderSize(uint32_t width, uint32_t height)
    {
        renderWidth = width;
        renderHeight = height;
    }
    // Runs the save dialog modally (exec unless a test installs its own answer); null restores
    // exec.
    using DialogRunner = std::function<int(SaveDialog& dialog)>;
    static void set_dialog_runner(DialogRunner runner);
    // Binds the packed-stream library's checks: the "DUZ Packed" item of the save dialog is offered
    // when the library loads from the program's folder, and the space check of a DUZ save asks
    // it for the packed frame size. The program calls this once at start.
    static void installPackedLibraryChecks();

    bool configure(KX_SAVER::SAVE_PARAMS params);
    bool save_to_pc(KX_SAVER::SAVE_PARAMS params);
    void persist_save_settings(KX_SAVER::SAVE_PARAMS params);
    int setup(bool copyToPC);
    void start(const QString& caller);
    bool receive_image(BufferPtr buffer);
    static void image_saver(QObject* engine);
    // `retry`/`retry_frame`: whether the frame is a re-sent one and the place it takes, as they stood
    // when the frame was handed over.
    bool saveToStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry, uint32_t retry_frame);
    bool lost_frame(int unused);
    void saving_finished(const QString& caller);
    bool getSaveStatus(QString& info, uint32_t& frameCount, uint32_t& received, uint32_t& saved, bool& ok,
        bool& complete);
    bool getWriterStatus(QString& info, uint32_t& frameCount, uint32_t& framesAdded,
        uint32_t& framesEncoded, bool& ok, bool& complete) override;
    int prepareStreamWriter() override;
    void close(const QString& caller);
    void release_image(BufferPtr buffer);
    void setRetryFrame(uint32_t retry_frame, int retry_frame_rel, uint32_t retry_frames_resent,
        uint32_t total_retry_frames);
    // The camera window's retry round sets the saver's frame count to 1.
    void setRetryFrameCount(uint32_t n) { frameCount.store(n); }

    // A copy of one file of the camera's media to the PC: prepares the engine for it (false, with
    // a box, when the output cannot be prepared); copy_finished closes the output once all of it
    // is written. The engine stays set up until the next copy_to_pc or close.
    bool copy_to_pc(SAVE_VIDEO::COPY_PARAMS params);
    void copy_finished();
    uint32_t get_copy_start_frame() const { return copy_start_frame; }
    uint32_t get_copy_end_frame() const { return copy_end_frame; }
    uint32_t getCopyBlockCount() const { return copyBlockCount.load(); }
    bool isCopyToPC() const { return calledByCopyToPC.load(); }

    bool set_jpeg_quality_old_camset(int value, const QString& caller);
    void RestoreJPEGQFactor();
    bool PrepXferDialogFromSaveParams(KX_SAVER::SAVE_PARAMS params, bool toPC, const QString& whoCalledMe);
    bool PrepXferDialogFromFSaver(const QString& whoCalledMe);
    void reset_stats();
    void update_stats();
    // The long-record status text from the cached 0xA050: total buffers and those still to write.
    void getPartialRecordingStatus(QString& text, int32_t& total, uint32_t& remaining);
    // Blocks and bytes of a CAP (Partition) save of frames (0xC140: the whole capture). Registers
    // the camera has not reported (never read, or invalidated) are asked for and waited for; false
    // when the camera does not answer them.
    bool calc_blob_count_for_cap(uint32_t frames, uint32_t& blobs, uint64_t& bytes);
    // A read of reg went unanswered (the hub's time-out, forwarded by the camera window): a wait for
    // the camera's registers that needs it ends without it.
    void read_timed_out(uint32_t reg);
    // The longest wait for the camera's answers to the reads a save is sized from (15 s, beyond the
    // hub's own time-out of a read); tests shorten it, 0 restores it.
    static void setRegisterWaitBound(int ms);
    bool isAwaitingRegisters() const { return awaitingRegisters; }
    void update_cancel_option(uint32_t value);

    // ---- saves on the camera's media
    // The command word of 0xC290 for a save record (format code, medium, rate, flags).
    static uint32_t camera_command_word(const KX_SAVER::SAVE_PARAMS& params, uint32_t format, bool autosave);
    bool save_to_camera(KX_SAVER::SAVE_PARAMS params);
    bool save_to_camera_json(KX_SAVER::SAVE_PARAMS params);
    SAVE_VIDEO::DEVICE_SAVE_STATE write_save_json_request(const QJsonDocument& request);
    // One memory write carries at most this many bytes of a request.
    static constexpr int SAVE_JSON_MAX_BYTES = 536;
    // A write of reg went unanswered: a JSON request's write counts as failed.
    void write_timed_out(uint32_t reg);
    void stop_save_state_poll();
    uint32_t getLastSaveState() const { return lastSaveState; }
    int32_t getCameraSaveStage() const { return cameraSaveStage; }
    bool isWaitingForJsonWrite() const { return waitingForJsonWrite; }
    bool hasSavePollTimer() const { return savePollTimer != nullptr; }

    // ---- long record
    // The camera window de-arms keeping the recording: a requested save goes to stage 6 and in
    // long record the "Saving" dialog follows the buffers being written.
    void dearm_and_keep();
    // The underflow's recovery dialog is up and an underflow is being handled.
    bool is_zzlr_underflow_active() const { return zzlrRecoverDlg && zzlr_underflow_state != 0; }
    // The camera went back to live video: the recovery dialog goes, a recovery ends.
    void close_zzlr_underflow_dialog();
    int32_t getZzlrUnderflowState() const { return zzlr_underflow_state; }
    uint32_t getZzlrUnsavedBuffers() const { return zzlrUnsavedBuffers; }
    uint32_t getZzlrWaitCount() const { return zzlrWaitCount; }
    kxProgressDialog* getZzlrRecoverDialog() const { return zzlrRecoverDlg.get(); }
    kxProgressDialog* getZzlrSavingDialog() const { return zzlrSavingDlg.get(); }
    // Whether the operator's answer to the underflow question discards the partial recording, and
    // the discard choice the window remembers after it (remembered: the choice before asking).
    static bool underflowDiscards(const KX_SAVER::SaveCameraHost::UnderflowAnswer& answer, bool& remembered);
    // The wait between two looks for a review frame (2000 ms); tests shorten it, 0 restores it.
    static void setZzlrWaitInterval(int ms);

    // ---- autosave
    bool autosave_setup();
    bool autosave_start();
    bool autosave_stop();
    void autosave_cancelled();
    void autosave_display();
    // The running PC autosave's set-up, for the window that follows this one on the camera; none
    // when this engine does not serve a PC autosave.
    std::optional<SAVE_VIDEO::AUTOSAVE_HANDOVER> autosave_handover() const;
    // Serves the camera's autosave, which is on, with a set-up handed over from the window before:
    // the engine is configured as the set-up's dialog left it, without asking, and the camera is
    // told the PC is the destination again. False (logged) when the camera no longer records as
    // it did at the set-up, or a save is under way.
    bool autosave_take_over(const SAVE_VIDEO::AUTOSAVE_HANDOVER& handover);
    // This engine serves a PC autosave: set up, on, and downloading to this PC.
    bool serves_pc_autosave() const { return autosave_enabled && autosave_configured && autosaveToPC; }
    // The frame range and counts of an autosave cycle; false only when a CAP (Partition) cycle
    // cannot be sized (the camera did not report its registers).
    bool update_autosave_setup();
    bool queryFreePartition();
    bool is_autosave_active() const;
    bool isAutosaveToPC() const { return autosaveToPC; }
    // Test seam: the set-up state of an autosave configured elsewhere.
    void setAutosaveConfiguration(const KX_SAVER::SAVE_PARAMS& params, bool toPC, bool configured)
    {
        autosaveParams = params;
        autosaveToPC = toPC;
        autosave_configured = configured;
        as_clip_start = params.clip_start;
        as_clip_end = params.clip_end;
    }
    void setAutosaveGeometry(uint32_t width, uint32_t height, uint32_t bitMode, uint32_t maxFrames)
    {
        asFrameWidth = width;
        asFrameHeight = height;
        asBitMode = bitMode;
        asMaxFrames = maxFrames;
    }

    // The row appended to "stats.csv" for this save; fields holding a comma, a double quote or a
    // line break are quoted (RFC 4180).
    static QString statsCsvRow(const QStringList& fields);
    static QString statsCsvHeader();

    // State for the camera window, the dialogs and tests.
    // The last error text, read under the writer lock (the worker may be writing it).
    QString getLastErrorMessage() const;
    QString getLastErrorLogText() const;
    bool isSetUpForSave() const { return setUpForSave.load(); }
    bool hasSavingFinished() const { return savingHasFinished.load(); }
    bool hasEmittedSaveComplete() const { return emittedSaveComplete.load(); }
    bool hasSaveErrorRaised() const { return saveErrorRaised.load(); }
    bool isUserCancelled() const { return userCancelled.load(); }
    bool isCloseCompleted() const { return closeCompleted; }
    bool isWorkerRunning() const;
    bool isRetryInProgress() const { return retry_in_progress.load(); }
    uint32_t getRetryFrame() const { return handedRetryFrame.load(); }
    uint32_t getExpectedFrames() const { return expectedFrames; }
    // The length block seq (1-based) of the session being saved (CAP (Partition)) must have: every
    // block but the last fills the camera's block size, the last holds the rest. 0 when the save is
    // no session of a known size or seq lies past its end.
    uint64_t sessionBlockBytes(uint32_t seq) const;
    int32_t getReceivedCount() const { return receivedCount; }
    int32_t getReleasedBufferCount() const { return releasedBufferCount.load(); }
    int32_t getJpegQualityOldCamset() const { return jpeg_quality_old_camset; }
    bool isSavingToPC() const { return savingToPC; }
    bool getBurnOverlay() const { return burnOverlay; }
    uint64_t getStatBytes() const { return statBytes.load(); }
    uint32_t getStatFrames() const { return statFrames.load(); }
    kxProgressDialog* getXferDialog() const { return xferDialog.get(); }
    size_t queuedFrames();
    size_t freeListFrames();
    void setTriggerFrame(uint32_t frame) { triggerFrame = frame; }
    void setAutosaveEnabled(bool on) { autosave_enabled = on; }
    bool isAutosaveEnabled() const { return autosave_enabled; }
    bool isAutosaveConfigured() const { return autosave_configured; }
    void setHost(KX_SAVER::SaveCameraHost* h) { host = h; }

    // The engine's last configuration, from which the save dialog restores the operator's choices
    // (params.stream_type UNKNOWN before the first configure).
    SaveDialogEngineChoices getLastConfiguration() const;
    // The display gains (0xC040, 0xC044, 0xC048) handed to the metadata files: the camera's as the
    // register cache holds them, or 0xFFFFFFFF in each (no gains: the capture record's are
    // written) when the camera has not reported all three.
    std::array<uint32_t, 3> displayGains() const;
    // After a metadata step that returned false: when a metadata file could not be written, the
    // save ends as on a frame that could not be written (its file and the reason become the
    // save's error, save_error is emitted) and true is returned; false when nothing failed to write.
    bool end_on_metadata_write_failure();
    // The same as a provider for the camera window's dialog host
    // (CameraSaveDialogHost::set_engine_choices): nothing once the engine is gone.
    std::function<std::optional<SaveDialogEngineChoices>()> engineChoicesProvider();

signals:
    void free_list_ready();
    void save_complete();
    void save_error();
    void save_receive_count_complete();
    void saverBufferReleaseSignal(uint32_t bufferSeqNbr);
    void work_list_empty();
    void worker_thread_exiting();
    void userCancelledSaveSignal();
    void save_json_write_complete(uint32_t status);
    void save_json_response(uint32_t status);
    void save_zzlr_underflow_error();

public slots:
    void cancel_save(QString whoCalledMe);
    void update_progress();
    void free_buffer();
    void timeForVideoProgressPollUpdate();
    void timeForStackProgressFrameUpdate(uint32_t bufferSeqNbr);
    void userHasCancelled();
    void video_is_paused();
    void do_worker_thread_exit();
    // The camera window has downloaded the save's metadata: writes the per-frame file and the XML
    // document with the display gains, then pauses the video and requests the frames.
    void raw_metadata_ready();
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);
    void do_save_json_write_complete(uint32_t status);
    void do_save_json_response(uint32_t status);
    void save_state_change(uint32_t new_state);
    void save_frame_progress(uint32_t last_frame_saved);
    void save_state_poll_timeout();
    // The long-record underflow: the question, then the recovery or the discard.
    void process_zzlr_underflow();
    void do_zzlr_underflow_save_json_response(uint32_t write_status);
    void do_zzlr_underflow_progress();
    void do_zzlr_underflow_cancelled();

private slots:
    void autosave_cancelled_slot();

private:
    void resetSaveState();
    // The box text of a set-up that returned rc: the taken name, or the error as a system error.
    KX_LOG::UserText setupFailureText(int rc) const;
    // Asks the camera for those of regs the register cache does not hold and waits, with the event
    // loop running but the operator's input held back, until the cache holds them all. False when
    // one of them timed out or the bound passed.
    bool awaitCameraRegisters(std::initializer_list<uint32_t> regs);
    // False, with the log line, when there is no camera window or it has no hub.
    bool hostWithComm(const char* caller) const;
    // False, with the log line, when there is no camera window or it has no sensor model.
    bool hostWithSensor(const char* caller) const;
    // Starts the transfer dialog's encoder poll for a video save, or shows it for the others.
    void showXferDialog(const char* caller);
    void stopWorker();
    bool finishWriterLocked();
    void drainFreeList(bool stopFirst, bool emitRelease);
    void drainRecvList();
    void showCancelInProgress();
    void countReleasedBuffer() { ++releasedBufferCount; }
    void resetCameraSaveState();
    void stop_autosave_on_cancel();
    // The engine hears the window's cancel and discard while autosave is on.
    void connect_autosave_signals();
    static int runSaveDialog(SaveDialog& dialog);
    void showCameraSaveError(uint32_t code);
    void startSavePoll();
    // The worker's end of a save: finish the writer, then statistics and save_complete, or
    // save_error when the output failed.
    void finishOnWorker();
    void raiseSaveError();
    void connectProgress(bool toPC);
    // The transfer dialog is brought up to date at most every DIALOG_REFRESH_MS: its progress bar
    // repaints at once on every new value, on the GUI thread that also receives the frames. The
    // newest source text and the progress steps wait here until then; any other change of the
    // dialog applies them first, so the dialog shows what per-frame updates would have shown.
    static constexpr int DIALOG_REFRESH_MS = 40;
    void refreshXferDialogSoon();
    void flushXferDialog();
    // The worker has written all it was given: a video save that waits for its writer checks it
    // now rather than at the next poll of the dialog.
    void videoWriterDrained();
    QString statsExtension() const;

    KX_SAVER::SaveCameraHost* host = nullptr;
    KX_SAVER::SAVE_PARAMS lastParams;
    mutable QMutex writerMutex;
    std::unique_ptr<kxProgressDialog> xferDialog;
    std::atomic<bool> setUpForSave{false};
    std::atomic<bool> savingHasFinished{false};
    uint32_t expectedFrames = 0;
    uint64_t sessionBytes = 0;  // the size of the session being saved; 0 when unknown
    std::atomic<bool> calledByCopyToPC{false};
    uint32_t copy_start_frame = 0;
    uint32_t copy_end_frame = 0;
    std::atomic<uint32_t> copyBlockCount{0};
    KX_SAVER::STREAM_TYPE copyFileType = KX_SAVER::UNKNOWN;
    // copy_finished closed the copy's output: it is whole, not an unfinished save.
    bool copyOutputClosed = false;
    std::atomic<bool> emittedSaveComplete{false};
    std::atomic<bool> saveErrorRaised{false};
    bool receiveCountComplete = false;
    bool closeInProgress = false;
    bool closeCompleted = false;
    std::atomic<bool> userCancelled{false};
    int32_t jpeg_quality_old_camset = -1;
    // The quality this engine left the camera at after its last save (-1 before one). The window
    // re-reads the register only after each write is acknowledged, so right after a save its cache
    // can still hold that save's quality.
    int32_t jpeg_quality_restored = -1;
    bool savingToPC = false;
    bool burnOverlay = false;
    // The size of a frame with burnt-in overlays (the view's render scene); 0 when not burnt in.
    uint32_t renderWidth = 0;
    uint32_t renderHeight = 0;
    bool startAfterPause = false;
    bool finishingGuard = false;
    bool autosave_enabled = false;
    bool autosave_configured = false;
    std::atomic<uint64_t> statBytes{0};
    std::atomic<uint32_t> statFrames{0};
    bool continueOutput = false;
    int32_t receivedCount = 0;
    QElapsedTimer saveTimer;
    QDateTime saveStartTime;
    uint32_t triggerFrame = 0;
    std::deque<BufferPtr> imageBufferFreeList;
    QMutex freeListMutex;
    // A frame handed over, with the retry state it came under: the worker writes it later, and a
    // retry asked for meanwhile must not move a frame of the transfer before it into the retried
    // frame's place.
    struct QueuedFrame {
        BufferPtr buffer;
        bool retry = false;
        uint32_t retryFrame = 0;
    };
    std::deque<QueuedFrame> imageBufferRecvList;
    // The place the next re-sent frame takes (set by setRetryFrame, taken with each frame handed over).
    std::atomic<uint32_t> handedRetryFrame{0};
    QMutex recvListMutex;
    std::atomic<bool> finishNow{false};
    bool wait_for_save_complete = false;
    uint32_t lastFramesEncoded = 0;
    uint32_t stalledPolls = 0;
    bool finishSignalled = false;
    std::atomic<bool> writerStatusBad{false};
    std::atomic<bool> thread_stop{false};
    QFuture<void> workerFuture;
    std::atomic<int32_t> releasedBufferCount{0};
    // Waits release and retake recvListMutex through QMutex's own unlock and lock, so that the
    // thread checker sees the hand-over (QWaitCondition does it inside Qt's library, out of its
    // sight, and a lock by the GUI thread while the worker waits looked like a double lock).
    std::condition_variable_any recvListCondition;
    int dialogPendingSteps = 0;
    QString dialogPendingSource;
    bool dialogSourcePending = false;
    QElapsedTimer dialogRefreshClock;
    QTimer* dialogRefreshTimer = nullptr;
    // A wait for the camera's registers is running, and the reads that timed out during it.
    bool awaitingRegisters = false;
    bool saveDeclined = false;
    QList<uint32_t> timedOutReads;

    // saves on the camera's media
    // The camera's save state at rest (idle): the window's first refresh of 0xC298 is no change,
    // so it ends nothing and touches no heartbeat.
    uint32_t lastSaveState = 0x80000000u;
    bool saveErrorReported = false;
    int32_t cameraSaveStage = 0;
    std::unique_ptr<kxProgressDialog> zzlrSavingDlg; // the long-record "Saving" dialog after de-arm and keep

    // long record: the underflow (0 none, 1 reported, 2 ready, 3 failed, 4 asking, 5 refused,
    // 6 recovering, 8 ended or cancelled, 9 discarded)
    int32_t zzlr_underflow_state = 0;
    std::unique_ptr<kxProgressDialog> zzlrRecoverDlg;
    uint32_t zzlrWaitCount = 0;
    uint32_t zzlrUnsavedBuffers = 0;
    void zzlrUnderflowFailed(const QString& title);
    bool waitingForJsonWrite = false;
    QDateTime jsonRequestTime;
    QDateTime jsonWriteTime;
    int32_t jsonWriteStatus = 0;
    std::unique_ptr<KX_SAVER::SAVE_PARAMS> lastJsonRequest;
    QTimer* savePollTimer = nullptr;

    // autosave
    bool autosaveToPC = false;
    KX_SAVER::SAVE_PARAMS autosaveParams;
    int32_t as_clip_start = 0;
    int32_t as_clip_end = 0;
    uint32_t asFrameWidth = 0;
    uint32_t asFrameHeight = 0;
    uint32_t asBitMode = 0;
    uint32_t asMaxFrames = 0;
    QMetaObject::Connection autosaveCancelConnection;
    QMetaObject::Connection autosaveDiscardConnection;
};
