#pragma once

// The playback window of a recording on the PC: an AVI video, a single still image or an image
// sequence (seven-digit frame names, flat or in "img" subfolders of 30000 frames), with the status
// strip, the video view and the review strip in player mode, and its metadata in the main
// window's metadata dock. The operator plays both ways, steps, jumps to marks, the trigger and a
// time, searches event markers and saves the clip range as a new recording.
//
// Frames are read and shown on the GUI thread. A save runs as one task on the pool for long work
// (SaveImages) with copies of everything it needs taken when it starts: its own frame reader, the
// display tables and gains, the capture's metadata; the saver is published to the window before
// the transfer dialog polls it, and every call on it is serialised by saverMutex.
//
// The window reaches the main window through PlaybackWindowHost; the display page binds to it as a
// DisplayPlaybackWindow, its video view's information overlays read it as an OverlayWindow, and the
// histogram dock counts its frames as a HistoPlaybackSource.

#include "DisplayPlaybackWindow.h"
#include "HistoPlaybackSource.h"
#include "KxSaveParams.h"
#include "OverlaySources.h"
#include "PlaybackCore.h"
#include "ReviewGeneration.h"
#include "SaveDialogHost.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

class CameraInfo;
class CameraReview;
class CameraVideo;
class ExportDlg;
class KxSaver;
class PlaybackMetaInfo;
class QAction;
class QMdiSubWindow;
class QTimer;
class QVBoxLayout;
class SaveDialog;
class kxPixmap;
class kxProgressDialog;
struct pm_metadata_type;
namespace TVK_VIDEO {
class KxVideoStream;
}

class PlaybackMDI : public QWidget,
                    public SaveDialogHost,
                    public ReviewGeneration,
                    public DisplayPlaybackWindow,
                    public OverlayWindow,
                    public HistoPlaybackSource {
    Q_OBJECT
    // The range save of the windows that decode raw frames works on this window's save state.
    friend class PlaybackRawSave;

public:
    // Where the frames of the opened file come from; copied by a save task, which reads its own.
    struct FrameSource {
        QString file_name;
        bool video = false;        // an AVI read through the AVI reader
        uint32_t frame_count = 0;  // 1 for a single image
        uint32_t start_frame = 0;  // the metadata's first frame (video index = frame - start)
        uint32_t end_frame = 0;    // the metadata's last frame (a sequence wraps to start_frame)
        QString folder;            // sequence folder, ending with "/"
        QString suffix;            // lower-case suffix of the opened file
        bool img_subfolders = false;
        // Colour state handed to each frame's pixmap.
        double gamma = 1.0;
        uint32_t sensor_type = 0;
        uint32_t white_balance = 0;
    };

    explicit PlaybackMDI(QWidget* parent = nullptr);
    ~PlaybackMDI() override;

    // False, after telling the operator, for a missing, incomplete, unsupported or unreadable file.
    static bool isVideoFileValid(const QString& path);

    void attachSubWindow(QMdiSubWindow* window);

    // ---- virtual interface (the CAP and raw-drive windows override parts of it)
    virtual bool CreateXferDialog(QWidget* parent);
    virtual void closeProgressDialogs();
    virtual QString getFileName() const { return file_name; }
    virtual const QByteArray& getRawImageBuffer() const;
    bool loadFrame(uint32_t frame, kxPixmap* pixmap, bool force) override;
    virtual bool loadPackedFrame(uint32_t frame, QImage& image);
    void refreshFrame() override;
    virtual bool setFile(const QString& path);
    virtual void setInactive();
    virtual bool getRawMarkers(uint32_t first, uint32_t count, bool do_swap);
    virtual bool init_ccm_ctldata(kxPixmap* pixmap, bool& fpn);
    virtual void updateEventInfo();
    virtual void updateGainInfo();

    // ---- accessors
    bool isVardo() const;
    uint32_t getPixelFormat() const;
    int pfmdLength() const;
    uint32_t getBrightness() const override { return uint32_t(brightness); }
    uint32_t getContrast() const override { return uint32_t(contrast); }
    uint32_t getGamma() const override { return uint32_t(gamma * 100.0); }
    uint32_t getRed() const override { return r_gain == 0.0 ? 256u : uint32_t(r_gain * 256.0); }
    uint32_t getGreen() const override { return g_gain == 0.0 ? 256u : uint32_t(g_gain * 256.0); }
    uint32_t getBlue() const override { return b_gain == 0.0 ? 256u : uint32_t(b_gain * 256.0); }
    PlaybackMetaInfo* metaInfo() const { return pbMetaInfoPtr; }
    CameraReview* reviewControls() const { return review_controls; }
    CameraInfo* cameraInfo() const { return camera_info; }
    CameraVideo* videoPlayer() const { return video_player; }
    QAction* playbackAction() const { return playback_action; }
    const QList<int>& eventMarks() const { return event_marks; }
    const QList<int>& eventSelections() const { return event_selections; }
    bool useEventMarkers() const { return use_event_markers; }
    bool logicIsAnd() const { return logic_is_and; }
    uint32_t frameCount() const { return frame_count; }
    uint32_t firstFrame() const { return first_frame; }
    uint32_t lastFrame() const { return last_frame; }
    uint32_t loadedFrame() const { return loaded_frame; }
    uint32_t triggerFrame() const { return trigger_frame; }
    const QString& sequenceFolder() const { return folder; }
    bool imgSubfolders() const { return img_subfolders; }
    bool hasMetadataFile() const { return has_metadata_file; }
    bool hasPfmdFile() const { return has_pfmd_file; }
    uint32_t playStep() const { return play_step; }
    QTimer* playTimer() const { return play_timer; }
    kxProgressDialog* eventProgress() const { return event_progress.get(); }
    kxProgressDialog* xferProgress() const { return xfer_progress.get(); }
    const uint8_t* redLut() const { return r_lut.data(); }
    const uint8_t* greenLut() const { return g_lut.data(); }
    const uint8_t* blueLut() const { return b_lut.data(); }
    bool isSaving() const { return save_future.isRunning(); }
    // The saver of the latest save; null before the first.
    KxSaver* currentSaver() const;

    // ---- display adjustments (units of the display page: 100 neutral, gamma x 100, gains x 256)
    void setBrightness(uint32_t v) override;
    void setContrast(uint32_t v) override;
    void setGamma(uint32_t v) override;
    bool set8bitGammaLut(QVector<double>& curve) override;
    bool set10BitGammaLut(QVector<double>& curve);
    void setRed(uint32_t v) override;
    void setGreen(uint32_t v) override;
    void setBlue(uint32_t v) override;
    bool set8bitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b) override;
    bool set10BitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b);
    void colorize(bool on) override;
    void resetAutoWbGains() override;
    void setUseCaptureLut(bool on) override { use_capture_lut = on; }

    // ---- DisplayPlaybackWindow (the display page), besides the adjustments above
    void requestAutoWhiteBalance() override { auto_wb_pending = true; }
    void setWhiteBalanceMode(int mode) override { white_balance = uint32_t(mode); }
    // A file window has no display curve of its capture (the CAP window has).
    std::shared_ptr<KxDisplayLut> getDisplayLut() const override { return nullptr; }
    bool usesCaptureLut() const override { return use_capture_lut; }
    QVector<double> get8bitGammaLut() const override;
    void get8bitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b) const override;
    uint32_t getCurrentFrame() const override { return loaded_frame; }
    PlaybackMetaInfo* getMetaInfo() const override { return pbMetaInfoPtr; }

    // ---- OverlayWindow (the video view's information overlays)
    uint32_t overlay_current_frame() const override { return loaded_frame; }
    OverlayStatusStrip* overlay_status_strip() const override;
    METADATA::PlaybackMetadata* overlay_metadata() const override;
    bool overlay_clip_values(int* current, int* start, int* end) const override;

    // The frame with the video view's render overlays burnt in, for a save with burn-in: the
    // overlays take their values from the save's own copies (strip texts, the frame's per-frame
    // record, the metadata), never from the window's widgets. Without a render scene, the source.
    virtual kxPixmap mergeOverlay(uint32_t frame, kxPixmap source);

    // ---- HistoPlaybackSource (the histogram dock)
    bool has_metadata() const override { return pbMetaInfoPtr != nullptr; }
    bool metadata_is_color() const override;
    int metadata_width() const override;
    int metadata_height() const override;
    int8_t pixel_format() const override { return static_cast<int8_t>(getPixelFormat()); }
    // The raw frame of the CAP and raw-drive windows (their last frame read); empty here.
    QByteArray raw_frame() const override { return getRawImageBuffer(); }
    CameraVideo* video_view() const override { return video_player; }
    QString strip_camera_name() const override;

    // ---- SaveDialogHost
    bool is_camera_window() const override { return false; }
    bool is_vardo() const override { return isVardo(); }
    bool get_sensor_type(uint32_t& type) const override;
    uint32_t get_max_frames(uint32_t width, uint32_t height, bool ltr_mode) const override;

    // ---- ReviewGeneration
    bool review_is_vardo() const override { return isVardo(); }

    // The save task.
    static void SaveImages(QObject* window);
    // The summary a finished save leaves in the log: its output, time, size, frames and rate.
    static void logSaveSummary(const QString& output, qint64 ms, uint64_t total_bytes, uint32_t frames,
        const QString& format);

signals:
    void closing();
    void saveImagesComplete(bool savedOK);

public slots:
    void windowActivating();
    void videoPlayForward();
    void videoPlayReverse();
    void videoRateChanged(int new_rate);
    void timeToPlay();
    void videoReviewStop();
    void videoJumpTime();
    void videoCurrentFrameChanged();
    void updatePfmd();
    void doPlaybackEvents();
    void searchForEvents(bool do_swap);
    void eventSearchCanceled();
    void showControls();
    void showSummary();
    void showPfmd();
    void showLocalFrametime();
    void doViewAimingCursor();
    void doViewInfoCursor();
    void exportVideo();
    // Gives the export dialog the window's source, range, clip, frame count and recording rate.
    void prepareExport(ExportDlg& dialog) const;
    virtual void doImageSave();
    virtual void saveImagesCompleted(bool savedOK);
    virtual void UpdateSaveProgress();
    virtual void UserCancelledSave();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void buildLuts(const char* caller);
    // Gamma, gains, white balance and colour matrix of a frame from its capture record (the FPN flag
    // from the record's byte 323); false, logged under the caller's name, without a record or pixmap.
    bool apply_record_colour(const pm_metadata_type* record, kxPixmap* pixmap, bool& fpn, const char* caller);
    bool findImageFile(uint32_t frame, kxPixmap* pixmap);
    void showFrameInfo(uint32_t index);
    void buildData();
    void readEventSettings();
    void saveEventSettings();
    void startPlayback();
    QAction* hostAction(const char* name) const;
    void setActionEnabled(const char* name, bool on) const;
    void setActionChecked(const char* name, bool on) const;
    FrameSource currentSource() const;

    // Reads frame into pixmap from a source (the window's or a save task's copy); reader is the
    // AVI reader of a video source.
    static bool readSourceFrame(const FrameSource& source, TVK_VIDEO::KxVideoStream* reader, uint32_t frame,
        kxPixmap* pixmap, uint32_t clip_start, const char* who);
    static QString findSequenceFile(const FrameSource& source, uint32_t frame, uint32_t clip_start);

    std::unique_ptr<TVK_VIDEO::KxVideoStream> avi_reader;
    CameraInfo* camera_info = nullptr;
    uint32_t frame_count = 0;
    uint32_t loaded_frame = 0xFFFFFFFF;
    PlaybackMetaInfo* pbMetaInfoPtr = nullptr;
    bool first_activation = true;
    QTimer* play_timer = nullptr;
    QAction* playback_action = nullptr;
    CameraReview* review_controls = nullptr;
    QString file_name;
    CameraVideo* video_player = nullptr;
    std::shared_ptr<SaveDialog> save_dialog;
    std::unique_ptr<kxProgressDialog> event_progress;
    std::unique_ptr<kxProgressDialog> xfer_progress;
    bool use_capture_lut = true;
    bool event_word_swap = false;

    std::array<uint8_t, 256> r_lut {};
    std::array<uint8_t, 256> g_lut {};
    std::array<uint8_t, 256> b_lut {};
    bool auto_wb_pending = false;
    uint32_t white_balance = 0;
    double r_wb_gain = 1.0, g_wb_gain = 1.0, b_wb_gain = 1.0;
    bool colorize_enabled = false;
    double r_gain_old = 1.0;
    double r_gain = 1.0, g_gain = 1.0, b_gain = 1.0;
    QVector<double> r_curve, g_curve, b_curve, saved_r_curve;
    double brightness = 100.0, contrast = 100.0;
    double gamma = 1.0;
    QVector<double> display_curve;

    QString suffix;
    // The capture's metadata text and per-frame XML, as found beside the file.
    QString metadata_text_file;
    QString metadata_xml_file;
    bool has_pfmd_file = false;
    bool has_metadata_file = false;
    bool logic_is_and = true;
    QList<int> event_marks;
    QList<int> event_selections;
    QVBoxLayout* layout = nullptr;
    uint32_t first_frame = 0, last_frame = 0;
    bool play_forward = true;
    uint32_t play_step = 1;
    QString folder;
    uint32_t trigger_frame = 0;
    bool img_subfolders = false;
    bool use_event_markers = false;
    uint32_t event_search_pos = 0;
    bool event_search_cancelled = false;
    bool local_file = false;

    // ---- save state
    mutable QMutex saverMutex;     // the saver pointer and every call on the saver
    std::unique_ptr<KxSaver> saver;
    std::atomic<bool> save_cancel {false};
    std::atomic<bool> all_frames_submitted {false};
    std::atomic<bool> status_seen {false};
    std::atomic<bool> writer_complete {false};
    std::atomic<bool> writer_failed {false};  // the writer reported an error after taking the frames
    std::atomic<uint32_t> save_total_frames {0};
    std::atomic<uint32_t> save_current_frame {0};
    QFuture<void> save_future;
    mutable QMutex fileTextMutex;
    QString current_file_text;
    // Set by doImageSave for the task: what it reads, copied on the GUI thread.
    struct SaveJob;
    std::shared_ptr<SaveJob> save_job;
};
