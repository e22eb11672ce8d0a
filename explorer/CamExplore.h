#pragma once

#include "ExplorerTables.h"
#include "NestedLoopGuard.h"

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFutureWatcher>
#include <QIcon>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QTreeWidgetItem>

#include <atomic>
#include <functional>
#include <memory>

class CameraMDI;
class FormatDlg;
class KX_comm;
class QAbstractButton;
class QMessageBox;
class kxSelDestDlg;
template <typename T> class QPromise;
class kxProgressDialog;
class kxLoadCaptureDlg;
class SaveDialog;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolButton;
class QTimer;
class QTreeWidget;

namespace CAM_EXPLORE {

// A tree item that sorts the "Size" column by number and the others by text.
class KxTreeWidgetItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// An event the explorer posts to itself: the state to enter and its argument.
class ExploreEvent : public QEvent {
public:
    ExploreEvent(int type, int state, int value = 0)
        : QEvent(static_cast<QEvent::Type>(type))
        , value(value)
        , state(state)
    {
    }
    int value;
    int state;
};

// The boxes the explorer shows; tests answer them.
class ExplorerAsker {
public:
    virtual ~ExplorerAsker() = default;
    // A critical box over `parent`, the explorer (or the chooser) that tells it. It returns at
    // once; the box is window-modal over `parent`: the explorer runs modally, and a box of any
    // other window would take no input until the explorer had closed.
    virtual void showError(QWidget* parent, const QString& title, const QString& text, const QString& informative);
    // Asks before the operator's Delete removes `count` files from the camera; true to go on.
    virtual bool confirmDelete(QWidget* parent, const QString& title, int count) = 0;
    // The PC folder a copy goes to (empty: none chosen).
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& start) = 0;
    // A warning box over `parent`, shown as showError's.
    virtual void showWarning(QWidget* parent, const QString& text);

    // The choices of the copies between the camera's media, the format and the eject. By default
    // each runs its dialog modally.
    // The older camera's destination box; the button clicked (null when closed).
    virtual QAbstractButton* runDestinationBox(QMessageBox& box);
    // The destination chooser; true when accepted.
    virtual bool runDestinationDialog(kxSelDestDlg& dialog);
    // The format dialog; true when accepted.
    virtual bool runFormatDialog(FormatDlg& dialog);
    // The warning before a format; true to go on.
    virtual bool confirmFormat(QWidget* parent, const QString& title, const QString& text);
    // An information box with an OK button.
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text);
    // The save dialog of a capture transfer; true when accepted.
    virtual bool runSaveDialog(SaveDialog& dialog);
    // The load dialog of a capture (it runs the load); exec's result.
    virtual int runLoadDialog(kxLoadCaptureDlg& dialog);
};

// The asker the explorer's boxes go to.
ExplorerAsker& explorerAsker();

} // namespace CAM_EXPLORE

// The media explorer: browses what one camera keeps on its storage devices through the camera's
// file access (lock 0xC58C, path buffer 0xC590, action 0xC790, status 0xC794) and lists the
// chosen device's stacks, videos and, where allowed, captures.
class CamExplore : public QDialog {
    Q_OBJECT

public:
    explicit CamExplore(QWidget* parent = nullptr);
    ~CamExplore() override;

    void setCamera(CameraMDI* camera);
    void setMediaType(int type);
    void setDeviceInfo(const QJsonObject& device);
    void setLoadMode(bool on) { load_mode = on; }
    // The boxes go to this asker (the default shows message boxes); not owned.
    static void setAsker(CAM_EXPLORE::ExplorerAsker* asker);

    QString stateName() const { return CAM_EXPLORE::stateName(cur_state); }
    int state() const { return cur_state; }
    // The capture transfer's waits for LIVE and for REVIEW (20 s each); tests shorten them.
    void setTransferWaits(int live_ms, int review_ms)
    {
        wait_live_ms = live_ms;
        wait_review_ms = review_ms;
    }
    bool transferActive() const { return cap_xfer_active; }
    kxLoadCaptureDlg* loadDialog() const { return loadCaptureDlg.get(); }
    SaveDialog* transferSaveDialog() const { return xferCapDialog.get(); }
    bool movePending() const { return move_pending; }
    QString downloadPath() const { return download_path; }
    kxProgressDialog* copyDialog() const { return xferCopyDialog.get(); }
    bool lockHeld() const { return lock_held; }
    bool formatInProgress() const { return format_in_progress; }
    const QList<QList<CAM_EXPLORE::FILE_INFO>>& rowFiles() const { return row_files; }
    QTreeWidget* tree() const { return cam_tree; }
    QComboBox* devices() const { return cb_devices; }
    QString spaceLine() const;

    const CAM_EXPLORE::FILE_INFO* getFileInfo(const QTreeWidgetItem* item, int& row) const;
    // The name of a listed file on the camera's network share ("//address/..."; CamExploreShare.cpp).
    QString shareName(const CAM_EXPLORE::FILE_INFO* file, int row) const;
    // Where that file is found on this computer; empty when the share is not mapped here or the
    // file can be neither found nor opened.
    QString buildSmbPath(const CAM_EXPLORE::FILE_INFO* file, int row) const;
    bool shareTaskRunning() const;
    int rootRow(const QTreeWidgetItem* item) const;
    void clearListing();

public slots:
    void doRefresh();
    // Deletes the selected files on the camera (after a move's copy, too), then refreshes.
    void doDelete();
    // Copies the selection to a PC folder over the image stream, or has the camera copy it to
    // another of its media; a move deletes it after a copy that completed.
    void doCopy();
    void doMove();
    // Formats the chosen device (the camera does it; 0xC06C tells how it went), ejects a USB drive.
    void doFormat();
    void doEject();
    void setCapturesAllowed(bool do_allow);
    void handleJsonMedia(const QJsonDocument& media);
    void reject() override;
    // "Load": one capture into the camera's memory for review; "Open": the selected file from the
    // share (CamExploreTransfer.cpp).
    void doLoad();

signals:
    // A load was accepted by its dialog.
    void loadComplete();
    // One file of the share copy: source, destination and output type, joined by "\n".
    void progressUpdate(QString progress_info);
    // The running operation was set to `state` (a CAM_EXPLORE::EXPLORE_STATE), also when it already
    // was that one; sent before that state's work runs.
    void stateEntered(int state);

protected:
    void customEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void writeComplete(uint32_t ip_addr, uint32_t reg_addr);
    void readComplete(uint32_t ip_addr, uint32_t reg_addr);
    void cameraOffline(uint32_t ip_addr, bool offline);
    void handleCameraClosing();
    void handleProgressCancelledSignal();
    void doDeviceSelected(int index);
    void doTreeItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void doTreeSelectionChanged();
    void doOptions(bool clicked);
    void registerPoll();
    void deleteClicked();
    void streamPaused();
    void copyStackProgress(uint32_t bufferSeqNbr);
    void copyBlobProgress(uint32_t bufferSeqNbr);
    void userCanceledCopy();
    void handleCopyTimeout();
    void handleSaverErrorReported();
    void handleSaverProgressCancelledSignal();
    void formatPoll();
    // The capture transfer and the plain load (CamExploreTransfer.cpp).
    void capXferStartReady();
    void capLoadedCamReviewPanelReady();
    void capLoadedReviewCheck();
    void capLoadedReviewReady();
    void capXferImageLoaded();
    void capXferFileSaved();
    void capStartLocalSave();
    void loadingFinish();
    void doTreeItemDoubleClicked(QTreeWidgetItem* item, int column);
    // The camera's own report of a new state counts as a read of it while a transfer waits.
    void cameraEvent(uint32_t ip_addr, uint32_t reg_addr, uint32_t value);
    // The share copy (CamExploreShare.cpp).
    void copyWorkerFileProgress(int progress, QString name);
    void showShareProgress(const QString& progress_info);
    // pb_load as "Open": the selected file is handed to the shell from the camera's share and the
    // explorer closes; "Load" is left to the capture load.
    void openFromShare();

private:
    struct ShareCopyJob;
    // Stands around a nested loop of the explorer (a question, a dialog, a folder chooser): the
    // camera window, and this explorer (its child while loading), may go while the loop runs.
    // gone(): nothing more of either is touched (the window's closing also forgets `camera`).
    class LoopGuard {
    public:
        explicit LoopGuard(CamExplore& explorer);
        bool gone() const;

    private:
        const CamExplore& explorer;
        NestedLoopGuard self;
        NestedLoopGuard window;
        bool had_window;
    };
    // The capture transfer: each selected capture is loaded into the camera's memory, then saved
    // whole through the camera window's save (CamExploreTransfer.cpp). True: doCopy stops here.
    bool capFileTransfer();
    void stateCapXfer(QEvent* event);
    void capXferStartCheck();
    void capXferStart();
    void capLoadStart(int row);
    bool loadCapFile(const QString& path);
    void capXferImageSave();
    void capXferFinish();
    // A read of 0xE854 while the transfer waits for LIVE or REVIEW.
    void capWaitStateRead(uint32_t state);
    void stopWaitTimers();
    // A load that cannot go on for the camera's state or a declined overwrite: the operation ends
    // here with one log line, the explorer stays open.
    void capLoadRefused(const QString& why);
    // The share copy: the task gets its own copy of the selection, its paths and the destination,
    // made here on the GUI thread; only the cancel flag and KxFile's table are shared with it.
    void copyDirect();
    static void copyWorker(QPromise<QString>& promise, const ShareCopyJob& job, CamExplore* explorer);
    void shareCopyFault();
    void shareCopyCancel();
    // The running task is cancelled and waited for (the explorer goes away).
    void stopShareTask();
    void buildForm();
    void updateDeviceList(uint32_t media_flags);
    void writeLockDone(uint32_t status);
    void writeFilepathDone(uint32_t status);
    void parseFileActionStatus(uint32_t status);
    void listingDownloadProcess();
    void requestListingPiece();
    void stateRefresh(QEvent* event);
    void stateDelete(QEvent* event);
    void deleteStart();
    void stateCopy(QEvent* event);
    CAM_EXPLORE::SelectionCounts selectionCounts() const;
    // The destination of a copy: the older camera's box by the bits of 0xC068 (videos: the
    // selected videos), the newer camera's chooser of its other media, or a PC folder.
    void getDestination(int videos);
    void getDestination();
    void choosePcFolder();
    // A copy the camera makes from one of its media to another.
    void startMediaCopy();
    void mediaCopyFileStart();
    void copyStartAction();
    // The acknowledge of a media action document (0xC0B4) or of an older camera's format code.
    void mediaActionWritten(uint32_t status);
    // `refusal_told`: the camera refused the command and that was told in a box already.
    void updateFormatProgress(uint32_t value, bool refusal_told = false);
    // The controls while a format runs (busy) and after it.
    void setFormatBusy(bool busy);
    bool createXferCopyDialog(KX_SAVER::STREAM_TYPE type, const QString& dest);
    void copyFileStart();
    bool copyLocalStart(int row, const CAM_EXPLORE::FILE_INFO* file);
    bool copyLocalSetup(int row, const CAM_EXPLORE::FILE_INFO* file);
    void copyContinue();
    void copyMetafile();
    void copyComplete();
    void copyStoppedForError();
    // After a copy that stopped for an error and has ended: the device is listed again.
    void listAfterFailedCopy();
    void disconnectCopyProgress();
    // The cameras paused for a copy to the PC go on; the save engine is closed.
    void endPcCopy(const char* caller);
    void listingStart(int row);
    void listingParse();
    void listingFinish();
    // Writes a path into the file-access buffer; a path over the buffer is refused before any write.
    bool writePath(const QString& path);
    void takeLock();
    void post(int type, int state, int value = 0);
    // Every change of cur_state goes through here.
    void enterState(int state);
    void startPollTimer();
    void stopPollTimer();
    // The end of every operation: the lock released, the dialog closed, the state idle.
    void cleanupState();
    // A refused lock, path or (listing) action write: the operation ends where it is, the explorer
    // stays open; a refused listing is told with the camera's status (0: a refusal of our own).
    void operationRefused(uint32_t status = 0);
    // The camera's error for the running copy, delete or listing: told with what the operator did,
    // the operation ends, the explorer stays open and lists the media again after a copy or delete.
    void operationFailed(const QString& informative);
    // What the running operation failed to do, in the operator's words.
    QString failureText() const;
    void userCanceled(const QString& caller);
    KX_comm* hub() const;
    bool isOlder() const;

    CameraMDI* camera = nullptr;
    uint32_t camera_ip = 0;
    int cur_state = CAM_EXPLORE::NO_OPERATION;
    int media_type = 1;
    QJsonObject device_info;
    QString media_path;
    QString last_device;
    bool reselect_device = false;
    bool load_mode = false;
    bool captures_allowed = false;
    bool lock_held = false;
    bool release_sent = false; // the release of the lock is on its way
    bool move_pending = false;
    bool cancel_requested = false;
    // The copy: destination (3 a PC folder, 4 none), the last PC folder, the transfer dialog.
    int copy_dest = 4;
    QString copy_dest_text;
    QString download_path;
    std::unique_ptr<kxProgressDialog> xferCopyDialog;
    bool pc_copy_active = false; // the cameras were paused for a copy to the PC
    bool was_streaming = false;
    bool complete_pending = false;
    // The copy stopped for an error: once it has ended, the device is listed again.
    bool list_after_copy = false;
    int copy_row = -1;
    QString copy_file_path; // the camera path of the file being copied
    int blob_count = 0;
    int file_expected = 0;
    bool by_frames = false;
    int metafile_total = 0;
    uint32_t copyMetafileId = 0;
    uint32_t next_metafile = 0;
    QMap<int, uint32_t> metafile_ids;
    int rcv_count = 0;
    int metafiles_received = 0;
    int rcv_expected = -1;
    bool retrying_frames = false;
    // Format and eject: the document last written to 0xC0B4 (its acknowledge tells how that one
    // went), the format's state and the acknowledge status of its command.
    enum MEDIA_ACTION { MEDIA_ACTION_NONE, MEDIA_ACTION_FORMAT, MEDIA_ACTION_EJECT };
    MEDIA_ACTION media_action = MEDIA_ACTION_NONE;
    bool format_in_progress = false;
    uint32_t format_write_status = 0;
    QTimer* format_poll_timer = nullptr;
    int fa_poll_timer = 0;
    uint32_t fa_remaining = 0;
    QFile listing_file;
    int listing_row = 0;
    QString listing_target;
    uint64_t media_capacity = 0;
    uint64_t media_available = 0;
    uint64_t media_inodes = 0;
    QList<CAM_EXPLORE::KxTreeWidgetItem*> root_items;
    QList<QList<CAM_EXPLORE::FILE_INFO>> row_files;
    QList<QTreeWidgetItem*> sel_items;
    const CAM_EXPLORE::FILE_INFO* cur_file = nullptr;
    std::unique_ptr<kxProgressDialog> progress_dialog;
    QList<QMetaObject::Connection> hub_connections;
    std::unique_ptr<QFutureWatcher<QString>> copy_worker_thread;
    std::shared_ptr<std::atomic_bool> share_cancel;
    QString share_copy_file; // the file the share copy reported last
    QIcon icon_document, icon_folder, icon_still, icon_stack, icon_video;

    QSplitter* splitter = nullptr;
    QTreeWidget* cam_tree = nullptr;
    QPushButton* pb_refresh = nullptr;
    QLabel* lbl_space = nullptr;
    QFrame* grp_devices = nullptr;
    QComboBox* cb_devices = nullptr;
    QToolButton* tb_eject = nullptr;
    QPushButton* pb_copy = nullptr;
    QPushButton* pb_format = nullptr;
    QProgressBar* format_progress = nullptr;
    QPushButton* pb_load = nullptr;
    QPushButton* pb_move = nullptr;
    QPushButton* pb_new = nullptr;
    QPushButton* pb_merge = nullptr;
    QPushButton* pb_delete = nullptr;
    QPushButton* pb_close = nullptr;
    QPlainTextEdit* txt_meta = nullptr;
    QGroupBox* grp_options = nullptr;
    QFrame* frm_options = nullptr;
    QCheckBox* chk_convert = nullptr;
    QCheckBox* chk_use_name = nullptr;

    // The capture transfer and the plain load.
    std::unique_ptr<SaveDialog> xferCapDialog;
    std::unique_ptr<kxLoadCaptureDlg> loadCaptureDlg;
    bool enable_merge = false;
    bool cap_xfer_active = false;
    int cap_row = -1;
    bool cap_load_success = false;
    bool review_panel_ready = false;
    int metadata_attempts = 0;
    int wait_live_timer = 0;
    int wait_review_timer = 0;
    int wait_live_ms = 20000;
    int wait_review_ms = 20000;
    int state_countdown = 0;
};
