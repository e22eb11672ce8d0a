#pragma once

// The modal dialog "LUT Curve Settings": the operator draws the tone curves of a look-up table (one
// gamma curve, or red, green and blue locked together or apart) over a snapshot of the picture, sees
// the preview and its histogram follow every change, chooses one of the camera's five LUT slots as
// the destination, and loads and saves LUT files. The display page makes it with
// CreateCurveDialog, runs exec() and after OK reads the destination slot, its record, the camera LUT
// block and the accepted display LUT.
//
// Threads: the dialog lives on the GUI thread. Each curve change samples the curve into its camera
// table on the global thread pool (BuildACameraLut); the preview (display LUTs, the looked-up
// picture, its histogram) is made by at most one pool task at a time (LutProcessing), on QImage
// only, and handed back through queued signals. Every way out of the dialog stops further preview
// work, and the destructor waits for the dialog's own running tasks (tasks still queued then do
// nothing), so no task outlives the dialog.
//
// Locks: the three table locks, the three curve locks (aaSpline::lock), the record-list lock, the
// permission lock and the preview lock; nobody holds two of them at once, except that a curve's
// lock may be taken under the record-list lock.

#include "DisplayDialogs.h"
#include "KxDisplayLut.h"
#include "LutSplineRecord.h"
#include "aaSpline.h"

#include <QByteArray>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QMutex>
#include <QTimer>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CameraMDI;
class QGraphicsPixmapItem;
class QGraphicsTextItem;
class QGraphicsScene;
class QPixmap;
class kxHistoProc;
class kxSplineWidget;

namespace Ui {
class CurveSettings;
}

namespace LUT_XML {
struct Element;
}

// What the dialog asks of the operator besides its own form, replaceable by tests.
namespace CURVE_SETTINGS_HOOKS {
using FileQuestion = std::function<QString(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter)>;
using OverwriteQuestion = std::function<QMessageBox::StandardButton(QWidget* parent, const QString& title,
    const QString& text)>;
using Notice = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
// Empty functions restore QFileDialog and QMessageBox.
void set_open_file_name(FileQuestion question);
void set_save_file_name(FileQuestion question);
void set_overwrite_question(OverwriteQuestion question);
// A warning about a LUT file (QMessageBox::warning when empty).
void set_file_notice(Notice notice);
}  // namespace CURVE_SETTINGS_HOOKS

class CurveSettings : public QDialog, public DisplayCurveDialog {
    Q_OBJECT

public:
    // The dialog for one curve (isMono or isVardo) or three, on a copy of snapshot, with lutId
    // (1..5, else 1) preselected. parent is the camera window or a playback window (a
    // DisplayPlaybackWindow) and becomes the dialog's parent widget. Never empty.
    static std::unique_ptr<CurveSettings> CreateCurveDialog(
        bool isMono, bool isVardo, QPixmap* snapshot, int lutId, QObject* parent);
    // Installs CreateCurveDialog as the display page's curve dialog factory.
    static void install_factory();

    ~CurveSettings() override;

    // DisplayCurveDialog
    int GetDestinationLutId() const override;
    LUT_SPLINE_RECORD GetDestinationLutRecord() const override;
    std::unique_ptr<QByteArray> GetCameraLutData() const override;
    std::shared_ptr<KxDisplayLut> GetAcceptedDisplayLut() const override { return acceptedLut; }

    // The record of the destination slot in the list (appended empty when missing).
    LUT_SPLINE_RECORD* GetDestinationLutRecordPtr();
    int GetLutSplineRecId() const;
    void SetupDestinationLut(int id, bool apply);
    virtual void set_image(QPixmap& pixmap);

    // ---- for tests and the widget gallery -------------------------------------------------------
    Ui::CurveSettings* form() const { return ui; }
    bool is_mono() const { return isMono; }
    bool is_vardo() const { return isVardo; }
    int current_lut_id() const { return currentLutId; }
    bool curves_locked() const { return curvesLocked; }
    bool splines_initialized() const { return splinesInitialized; }
    bool processing_allowed() const;
    QList<LUT_SPLINE_RECORD> records() const;
    std::shared_ptr<aaAaa::aaSpline> spline(int curve) const;
    QVector<double> camera_table(int curve) const;
    QByteArray display_table(int curve) const;
    QList<uint32_t> histogram_bins() const;
    QImage preview_image() const;
    // The snapshot as the preview tasks read it (RGB32).
    const QImage& snapshot_image() const { return snapImage; }
    int preview_runs() const { return previewRuns.load(); }
    // Camera-table tasks started whose completion has not been handled yet, and merge points queued.
    int work_pending() const { return tablesPending + queuedChanges; }
    int pending_changes() const { return pendingChanges; }
    bool preview_busy() const { return lutProcessingBusy; }
    // Runs at the start of every preview task on its pool thread (tests hold a run with it).
    static void set_preview_task_hook(std::function<void()> hook);
    // Runs in every camera-table task on its pool thread after the task has copied its curve and
    // before it writes the table (tests hold a task with it).
    static void set_table_task_hook(std::function<void(int curve)> hook);
    // Starts a camera-table task for any index (tests: a bad index reports -1).
    void start_camera_table_task(int curveTabIndex);
    // The display byte of a camera-table value.
    static uint8_t display_byte(double value);
    // The preview's picture: source through the red, green and blue display tables (256 bytes
    // each) into target, whose buffer is reused when nobody else holds it. False when no picture
    // could be made.
    static bool apply_display_tables(const QImage& source, QImage& target, const QByteArray* tables);

public slots:
    int exec() override;
    void done(int result) override;
    void do_accept();
    void do_cancel();
    void do_load();
    void do_reset();
    void do_save();
    void HandleBuildACameraLutCompleted(int tabIndex);
    void HandleLutProcessingComplete();
    void HandleLutRadioClick();
    void HandleLutTabClick(int tabIndex);
    void HandleSplineInitTimer();
    void HandleSplineChangedTimer();
    void GammaSplineChanged(float x, float y);
    void RedSplineChanged(float x, float y);
    void GreenSplineChanged(float x, float y);
    void BlueSplineChanged(float x, float y);
    void GammaSplineTypeChanged(int new_type);
    void RedSplineTypeChanged(int new_type);
    void GreenSplineTypeChanged(int new_type);
    void BlueSplineTypeChanged(int new_type);
    void rezoom();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);

signals:
    void BuildACameraLutCompleted(int tabIndex);
    void LutProcessingComplete();
    void CurvesAreReadyForEditing();

protected:
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CurveSettings(QWidget* parentWidget, QObject* parent, bool isMono, bool isVardo);

    // The tasks' hold on the dialog: a task runs only while the dialog still admits it, and the
    // destructor waits for those running.
    struct TaskGate {
        std::mutex mutex;
        std::condition_variable idle;
        CurveSettings* dialog = nullptr;
        int running = 0;
    };
    void start_task(std::function<void(CurveSettings*)> work);
    void refresh_preview();
    void queue_spline_changed();
    kxSplineWidget* editor_of(int curve) const;
    // order: the task's place among the camera-table tasks started (1, 2, ...).
    void BuildACameraLut(int curveTabIndex, uint64_t order);
    void LutProcessing();
    void BuildDisplayLuts();
    void UpdateHistogram();

    void InitializeDialog();
    void InitializeSplines();
    void InitializeSpline(int curveTabIndex);
    void ConnectSplineEditors();
    void DisconnectSignals();
    void ApplyLutRecord(int id);
    void StoreCurvesToRecord(int id);
    void SelectActiveLut(uint32_t lutReg);
    void SaveLutRecordsToSettings();
    void LoadLutRecordsFromSettings();
    void set_processing_allowed(bool allowed);
    void set_knots(const std::shared_ptr<aaAaa::aaSpline>& spline, const QVector<QPoint>& knots);
    void set_type(const std::shared_ptr<aaAaa::aaSpline>& spline, int type);
    QVector<QPoint> knots_of(const std::shared_ptr<aaAaa::aaSpline>& spline) const;
    int curve_count() const { return (isMono || isVardo) ? 1 : 3;}
    std::shared_ptr<aaAaa::aaSpline>* spline_slot(int curve);
    QVector<double>* table_of(int curve);
    QMutex* table_mutex(int curve);
    void spline_changed(int curve);
    void type_changed(int curve, int new_type);

    // LUT listing download (the dialog's camera).
    CameraMDI* camera_parent(const char* signature, bool fatal = true) const;
    void listing_start();
    void handle_fa_status(uint32_t status);
    void handle_listing_download();
    void parse_listing();
    void stop_fa_timer();
    bool choose_file(bool save, QString* path);
    // What lutFile holds when it is read.
    enum class XmlSource { CameraListing, LutFile };
    // Reads and parses the XML document in lutFile (a LUT file or the camera's listing); an error
    // is logged under `function`, naming a LUT file as such, and gives nothing, with a sentence for
    // the operator in *reason.
    std::optional<LUT_XML::Element> read_xml_file(
        const char* function, XmlSource source, QString* reason = nullptr);

    Ui::CurveSettings* ui = nullptr;
    QObject* parentWindow = nullptr;
    bool lutProcessingIsAllowed = false;
    mutable QMutex lutProcessingMutex;
    QByteArray displayLutRed, displayLutGreen, displayLutBlue;
    bool redOrGammaBuilt = false, greenBuilt = false, blueBuilt = false;
    bool busyCursorSet = false;
    QVector<double> cameraLutRedOrGamma, cameraLutGreen, cameraLutBlue;
    mutable QMutex redOrGammaLutMutex, greenLutMutex, blueLutMutex;
    int lastBuiltCurve = 0;
    // The curve whose camera-table task was started last (GUI thread; -1 before the first).
    int lastChangedCurve = -1;
    // Camera-table tasks started (GUI thread), and per curve the place of the task whose result
    // the table holds (under the table's lock).
    uint64_t tableTasksStarted = 0;
    uint64_t tableOrder[3] = {};
    kxHistoProc* histoProc = nullptr;
    QList<uint32_t> histogramBins;
    bool isMono = false, isVardo = false;
    QFile lutFile;
    int faRemaining = 0;
    bool previewReady = false;
    int currentLutId = 1;
    int faTimerId = 0;
    std::shared_ptr<KxDisplayLut> playbackLut;
    std::shared_ptr<KxDisplayLut> acceptedLut;
    mutable QMutex lutRecordsMutex;
    QList<LUT_SPLINE_RECORD> lutRecords;
    bool redOrGammaNeedsRefresh = false, greenNeedsRefresh = false, blueNeedsRefresh = false;
    QGraphicsScene* scene = nullptr;
    QGraphicsPixmapItem* pixmapItem = nullptr;
    QGraphicsTextItem* waitText = nullptr; // "Preparing ..." until the first picture
    // The snapshot, converted once to RGB32 on the GUI thread and only read afterwards; the preview
    // picture a task built, waiting to be shown, and the one before it, whose buffer the next run
    // writes when it is free again (all under previewMutex).
    QImage snapImage;
    QImage modImage;
    QImage spareImage;
    mutable QMutex previewMutex;
    std::shared_ptr<aaAaa::aaSpline> aaSplineRedOrGamma, aaSplineGreen, aaSplineBlue;
    bool lutProcessingBusy = false;
    int pendingChanges = 0;
    QTimer splineInitTimer;
    bool splinesInitialized = false;
    bool curvesLocked = false;
    bool editorsConnected = false;
    std::atomic<int> previewRuns { 0 };
    int tablesPending = 0;
    int queuedChanges = 0;
    std::shared_ptr<TaskGate> gate;
    QList<QMetaObject::Connection> listingConnections;
};
