/*
 * Runs the dialog that edits gamma or RGB lookup-table curves for slots 1 to 5 and builds a
 * display table when the user accepts. Creation sets up the form and starts a short timer; its
 * handler prepares the splines, then starts a listing for a camera window or loads the records
 * from the settings. On a slot click the curves on screen go into the old slot's record before the
 * new slot's record is applied. Splines, tables and records have separate locks, and the
 * destructor waits on a shared gate until no task is running.
 */
#include "CurveSettings.h"

#include "CameraMDI.h"
#include "CurveSettingsForm.h"
#include "DisplayPlaybackWindow.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "kxHistoProc.h"
#include "kxHistogram.h"
#include "kxSplineWidget.h"

#include <QApplication>
#include <QFileDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPixmap>
#include <QSettings>
#include <QThreadPool>

#include <mutex>

namespace {

// A local static is built on first use, so the hook works whatever the order of static
// initialisation. While it is empty, the Qt dialog is used; the three functions below follow the
// same pattern.
CURVE_SETTINGS_HOOKS::FileQuestion& open_file_hook()
{
    static CURVE_SETTINGS_HOOKS::FileQuestion hook;
    return hook;
}
CURVE_SETTINGS_HOOKS::FileQuestion& save_file_hook()
{
    static CURVE_SETTINGS_HOOKS::FileQuestion hook;
    return hook;
}
CURVE_SETTINGS_HOOKS::OverwriteQuestion& overwrite_hook()
{
    static CURVE_SETTINGS_HOOKS::OverwriteQuestion hook;
    return hook;
}
CURVE_SETTINGS_HOOKS::Notice& notice_hook()
{
    static CURVE_SETTINGS_HOOKS::Notice hook;
    return hook;
}

// Saving and loading share this group; under another name the records already stored would not be
// found.
const QString kGroup = QStringLiteral("gammaLut");

} // namespace

namespace CURVE_SETTINGS_HOOKS {
// The hooks are tested at each question, so setting an empty one brings the Qt dialog back.
void set_open_file_name(FileQuestion question) { open_file_hook() = std::move(question); }
void set_save_file_name(FileQuestion question) { save_file_hook() = std::move(question); }
void set_overwrite_question(OverwriteQuestion question) { overwrite_hook() = std::move(question); }
void set_file_notice(Notice notice) { notice_hook() = std::move(notice); }
// Without a hook this blocks in a nested event loop, during which the parent may be destroyed. A
// caller that goes on using its own object afterwards needs a guard, as in do_accept.
void show_file_notice(QWidget* parent, const QString& title, const QString& text)
{
    if (notice_hook()) {
        notice_hook()(parent, title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

// The Qt dialog returns an empty string when the user cancels, so callers have to treat that as no
// choice.
QString ask_open_file_name(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (open_file_hook())
        return open_file_hook()(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}
QString ask_save_file_name(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (save_file_hook())
        return save_file_hook()(parent, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}
// No is the default button, so pressing Enter straight away refuses the overwrite.
QMessageBox::StandardButton ask_overwrite(QWidget* parent, const QString& title, const QString& text)
{
    if (overwrite_hook())
        return overwrite_hook()(parent, title, text);
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}
} // namespace CURVE_SETTINGS_HOOKS

// ---- creation ---------------------------------------------------------------------------------------

CurveSettings::CurveSettings(QWidget* parentWidget, QObject* parent, bool mono, bool vardo)
    : QDialog(parentWidget, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(new Ui::CurveSettings)
    , parentWindow(parent)
    , isMono(mono)
    , isVardo(vardo)
    , gate(std::make_shared<TaskGate>())
{
    // The gate is shared and can outlive the dialog. Its back pointer tells whether the dialog
    // still takes tasks; the destructor clears it under the gate's mutex.
    gate->dialog = this;
}

// The steps depend on each other: the playback table may change the slot, the form must exist
// before InitializeDialog ticks that slot's button, and the splines are made before the timer can
// fire. The caller owns the result.
std::unique_ptr<CurveSettings> CurveSettings::CreateCurveDialog(
    bool isMono, bool isVardo, QPixmap* snapshot, int lutId, QObject* parent)
{
    // A parent that is not a widget casts to null: the dialog then has no parent widget, while
    // parentWindow still keeps the object.
    std::unique_ptr<CurveSettings> dialog(
        new CurveSettings(qobject_cast<QWidget*>(parent), parent, isMono, isVardo));
    CurveSettings& d = *dialog;
    // The tasks read the snapshot as RGB32 only; it is converted once, here.
    if (snapshot && !snapshot->isNull())
        d.snapImage = snapshot->toImage().convertToFormat(QImage::Format_RGB32);
    // A playback window's own table overrides the requested slot: asked for 2 while table 4 is in
    // use, the dialog opens on 4 with that record in the list. A table without a positive id is
    // dropped, so later code only has to test the pointer.
    if (auto* playback = dynamic_cast<DisplayPlaybackWindow*>(parent)) {
        d.playbackLut = playback->getDisplayLut();
        if (d.playbackLut && d.playbackLut->GetLutId() > 0) {
            lutId = d.playbackLut->GetLutId();
            LUT_SPLINE_RECORD record;
            d.playbackLut->GetLutSplineRecord(record);
            d.lutRecords.append(record);
        } else {
            d.playbackLut.reset();
        }
    }
    // Anything outside 1 to 5 becomes slot 1, so 0 and 6 both end there.
    d.currentLutId = (lutId >= 1 && lutId <= 5) ? lutId : 1;

    d.ui->setupUi(&d);
    d.histoProc = new kxHistoProc(&d);
    d.displayLutRed = d.displayLutGreen = d.displayLutBlue = QByteArray(256, '\0');

    d.scene = new QGraphicsScene(&d);
    d.waitText
        = d.scene->addText(d.curve_count() == 1 ? tr("Preparing Gamma Curve and Histogram.  Please Wait...")
                                                : tr("Preparing RGB Curves and Histograms.  Please Wait..."));
    d.ui->image_view->setScene(d.scene);

    d.InitializeDialog();

    const char* names[] = { "kx_spline", "kxSplineGreen", "kxSplineBlue" };
    // With one curve only slot 0 gets a spline here; set_knots, set_type and knots_of accept a
    // null spline for the others.
    for (int c = 0; c < d.curve_count(); ++c) {
        auto spline = std::make_shared<aaAaa::aaSpline>();
        spline->type = 0;
        spline->name = names[c];
        *d.spline_slot(c) = spline;
        // resize fills the table with zeros, so camera_table has its full length even before a
        // task has computed anything.
        QMutexLocker lock(d.table_mutex(c));
        d.table_of(c)->resize(LUT_MAX_TABLE_COUNT);
    }

    connect(d.ui->pb_ok, &QPushButton::clicked, &d, &CurveSettings::do_accept);
    connect(d.ui->pb_cancel, &QPushButton::clicked, &d, &CurveSettings::do_cancel);
    connect(d.ui->pb_load, &QPushButton::clicked, &d, &CurveSettings::do_load);
    connect(d.ui->pb_reset, &QPushButton::clicked, &d, &CurveSettings::do_reset);
    connect(d.ui->pb_save, &QPushButton::clicked, &d, &CurveSettings::do_save);
    // A closing camera window counts as Cancel, which takes the dialog through done and its
    // clean-up.
    if (auto* camera = qobject_cast<CameraMDI*>(parent))
        connect(camera, &CameraMDI::closing, &d, &CurveSettings::do_cancel);

    // Must come after InitializeDialog, which enables the lock button for three curves. The
    // controls stay off until ConnectSplineEditors turns them on.
    d.ui->tb_curve_lock->setEnabled(false);
    d.ui->tabLutChannels->setEnabled(false);
    d.ui->lut_control_frame->setEnabled(false);

    // The handler runs from the event loop, so the caller gets the dialog back at once and can
    // show it with the waiting text before the curves are set up.
    connect(&d.splineInitTimer, &QTimer::timeout, &d, &CurveSettings::HandleSplineInitTimer, Qt::UniqueConnection);
    d.splineInitTimer.setSingleShot(true);
    d.splineInitTimer.start(100);
    return dialog;
}

// Registers creation as a function, so display code can open this dialog through the
// DisplayCurveDialog interface. It has to run before the first such request.
void CurveSettings::install_factory()
{
    DISPLAY_DIALOGS::set_curve_dialog_factory(
        [](bool isMono, bool isVardo, QPixmap* snapshot, int lutId, QWidget* parent) -> std::unique_ptr<DisplayCurveDialog> {
            return CreateCurveDialog(isMono, isVardo, snapshot, lutId, parent);
        });
}

CurveSettings::~CurveSettings()
{
    // No task may start for this dialog any more; those running are waited for. Completions they
    // posted die with the object.
    {
        std::unique_lock lock(gate->mutex);
        gate->dialog = nullptr;
        // The wait releases the mutex while it blocks, so running tasks can still take it to lower
        // the count. The members are torn down only after the count has reached 0.
        gate->idle.wait(lock, [this] { return gate->running == 0; });
    }
    stop_fa_timer();
    // Override cursors form a stack: the flag pairs one set with one restore, whether the restore
    // happens here, in done or in ConnectSplineEditors.
    if (busyCursorSet) {
        QApplication::restoreOverrideCursor();
        busyCursorSet = false;
    }
    lutFile.close();
    delete ui;
    ui = nullptr;
}

void CurveSettings::InitializeDialog()
{
    ui->tabLutChannels->setCurrentIndex(0);
    // A single curve uses the first tab under another title; the lock has no other curves to tie
    // and is hidden.
    if (curve_count() == 1) {
        ui->tabLutChannels->setTabText(0, tr("Gamma"));
        ui->tabLutChannels->setTabVisible(1, false);
        ui->tabLutChannels->setTabVisible(2, false);
        ui->tb_curve_lock->setVisible(false);
        ui->tb_curve_lock->setEnabled(false);
    } else {
        ui->tabLutChannels->setTabText(0, tr("Red"));
        ui->tabLutChannels->setTabText(1, tr("Green"));
        ui->tabLutChannels->setTabText(2, tr("Blue"));
        ui->tb_curve_lock->setVisible(true);
        ui->tb_curve_lock->setEnabled(true);
        // The button and curvesLocked must start out equal, because HandleLutTabClick takes a
        // difference for a click by the user.
        ui->tb_curve_lock->setChecked(true);
        curvesLocked = true;
    }
    connect(ui->tabLutChannels, &QTabWidget::currentChanged, this, &CurveSettings::HandleLutTabClick,
        Qt::UniqueConnection);
    // Queued, so the handler runs from the dialog's own event loop even if the signal is emitted
    // on a worker thread.
    connect(this, &CurveSettings::LutProcessingComplete, this, &CurveSettings::HandleLutProcessingComplete,
        Qt::QueuedConnection);
    connect(this, &CurveSettings::BuildACameraLutCompleted, this, &CurveSettings::HandleBuildACameraLutCompleted,
        Qt::QueuedConnection);
    if (currentLutId < 1 || currentLutId > 5)
        currentLutId = 1;
    // Only ticks the button: the splines do not exist yet, so the record is applied later, from
    // the timer's handler.
    SetupDestinationLut(currentLutId, false);
    // The clicked signal comes from the user and not from setChecked, so ticking a button in code
    // does not store or load curves.
    for (int id = 1; id <= 5; ++id)
        connect(ui->slot_button(id), &QRadioButton::clicked, this, &CurveSettings::HandleLutRadioClick,
            Qt::UniqueConnection);
}

// ---- curves ----------------------------------------------------------------------------------------

std::shared_ptr<aaAaa::aaSpline>* CurveSettings::spline_slot(int curve)
{
    // The lookups share one numbering: 0 is red or the single gamma curve, 1 is green and 2 is
    // blue. Other numbers give null, which callers have to expect.
    switch (curve) {
    case 0: return &aaSplineRedOrGamma;
    case 1: return &aaSplineGreen;
    case 2: return &aaSplineBlue;
    default: return nullptr;
    }
}

QVector<double>* CurveSettings::table_of(int curve)
{
    switch (curve) {
    case 0: return &cameraLutRedOrGamma;
    case 1: return &cameraLutGreen;
    case 2: return &cameraLutBlue;
    default: return nullptr;
    }
}

QMutex* CurveSettings::table_mutex(int curve)
{
    switch (curve) {
    case 0: return &redOrGammaLutMutex;
    case 1: return &greenLutMutex;
    case 2: return &blueLutMutex;
    default: return nullptr;
    }
}

std::shared_ptr<aaAaa::aaSpline> CurveSettings::spline(int curve) const
{
    return curve == 0 ? aaSplineRedOrGamma : curve == 1 ? aaSplineGreen : curve == 2 ? aaSplineBlue : nullptr;
}

// Returns a copy made under the table's mutex, so the caller can read it while a task writes new
// values. The cast is there because the lookup helpers are not const; nothing is changed.
QVector<double> CurveSettings::camera_table(int curve) const
{
    auto* self = const_cast<CurveSettings*>(this);
    QMutex* mutex = self->table_mutex(curve);
    if (!mutex)
        return {};
    QMutexLocker lock(mutex);
    return *self->table_of(curve);
}

// Clears and refills under the spline's lock, so a reader that takes the lock never meets a
// half-filled curve. A null target is ignored.
void CurveSettings::set_knots(const std::shared_ptr<aaAaa::aaSpline>& target, const QVector<QPoint>& knots)
{
    if (!target)
        return;
    std::lock_guard guard(target->lock);
    target->knots.clear();
    for (const QPoint& p : knots)
        target->insert_knot(static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void CurveSettings::set_type(const std::shared_ptr<aaAaa::aaSpline>& target, int type)
{
    if (!target)
        return;
    std::lock_guard guard(target->lock);
    target->type = type;
}

// The fraction of a coordinate is dropped, so a knot at 511.7 is stored as 511 and comes back
// there when the record is applied.
QVector<QPoint> CurveSettings::knots_of(const std::shared_ptr<aaAaa::aaSpline>& source) const
{
    QVector<QPoint> points;
    if (!source)
        return points;
    // Only the GUI thread changes knots: reading them here needs no lock.
    for (const aaAaa::aaKnot& k : source->knots)
        points.append(QPoint(static_cast<int>(k.x), static_cast<int>(k.y)));
    return points;
}

kxSplineWidget* CurveSettings::editor_of(int curve) const
{
    return curve == 0 ? ui->kx_spline : curve == 1 ? ui->kxSplineGreen : curve == 2 ? ui->kxSplineBlue : nullptr;
}

// Puts the curves back to their starting state and empties the texts. Used at start-up, on reset
// and for a slot without a record.
void CurveSettings::InitializeSplines()
{
    for (int c = 0; c < curve_count(); ++c)
        InitializeSpline(c);
    ui->eb_description->clear();
    ui->eb_path->clear();
    ui->eb_path->setVisible(false);
}

// Takes the knots from the playback table if it has a record with an id of at least 1, otherwise
// three default knots. The editor then gets the spline and a task computes the table.
void CurveSettings::InitializeSpline(int curveTabIndex)
{
    if (curveTabIndex < 0 || curveTabIndex > 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No curveTabIndex provided.";
        return;
    }
    QVector<QPoint> knots;
    bool fromRecord = false;
    if (playbackLut) {
        LUT_SPLINE_RECORD record;
        playbackLut->GetLutSplineRecord(record);
        if (record.id >= 1) {
            knots = curveTabIndex == 0 ? record.knots : curveTabIndex == 1 ? record.greenKnots : record.blueKnots;
            fromRecord = true;
        }
    }
    kxSplineWidget* editor = editor_of(curveTabIndex);
    const std::shared_ptr<aaAaa::aaSpline> target = spline(curveTabIndex);
    if (!editor) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "kxSplineToInit was a nullptr!";
        return;
    }
    if (!target) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "aaSplineToInit was a nullptr!";
        return;
    }
    {
        // The block ends before the editor receives the spline, so the lock is not held across
        // that call. Positions run from 0 to 1023 and values from 0 to 255.
        std::lock_guard guard(target->lock);
        target->knots.clear();
        target->limited = true;
        target->x_min = 0;
        target->y_max = 255;
        target->x_max = 1023;
        target->y_min = 0;
        if (fromRecord) {
            for (const QPoint& p : knots)
                target->insert_knot(static_cast<float>(p.x()), static_cast<float>(p.y()));
        } else {
            // The middle knot lies on the line between the outer two: 512 * 255 / 1023 is 127.6,
            // rounded to 128.
            target->insert_knot(0, 0);
            target->insert_knot(512, 128);
            target->insert_knot(1023, 255);
        }
    }
    editor->step = 0.1;
    editor->set_spline(target);
    editor->max_knots = 16;
    start_camera_table_task(curveTabIndex);
}

// Opens the dialog for editing: connects the editors, enables the controls and takes the wait
// cursor away. The unique connections keep a second call from making a slot run twice per signal.
void CurveSettings::ConnectSplineEditors()
{
    if (curve_count() == 1) {
        connect(ui->kx_spline, &kxSplineWidget::selectValuesChanged, this, &CurveSettings::GammaSplineChanged,
            Qt::UniqueConnection);
        connect(ui->kx_spline, &kxSplineWidget::switchType, this, &CurveSettings::GammaSplineTypeChanged,
            Qt::UniqueConnection);
    } else {
        connect(ui->kx_spline, &kxSplineWidget::selectValuesChanged, this, &CurveSettings::RedSplineChanged,
            Qt::UniqueConnection);
        connect(ui->kx_spline, &kxSplineWidget::switchType, this, &CurveSettings::RedSplineTypeChanged,
            Qt::UniqueConnection);
        connect(ui->kxSplineGreen, &kxSplineWidget::selectValuesChanged, this, &CurveSettings::GreenSplineChanged,
            Qt::UniqueConnection);
        connect(ui->kxSplineGreen, &kxSplineWidget::switchType, this, &CurveSettings::GreenSplineTypeChanged,
            Qt::UniqueConnection);
        connect(ui->kxSplineBlue, &kxSplineWidget::selectValuesChanged, this, &CurveSettings::BlueSplineChanged,
            Qt::UniqueConnection);
        connect(ui->kxSplineBlue, &kxSplineWidget::switchType, this, &CurveSettings::BlueSplineTypeChanged,
            Qt::UniqueConnection);
    }
    // From here on ApplyLutRecord no longer starts the table tasks itself and relies on the
    // editors' signals.
    editorsConnected = true;
    // Makes a further run of HandleSplineInitTimer return at once.
    splinesInitialized = true;
    previewReady = true;
    ui->lut_control_frame->setEnabled(true);
    ui->tabLutChannels->setEnabled(true);
    ui->tb_curve_lock->setEnabled(curve_count() == 3);
    if (busyCursorSet) {
        QApplication::restoreOverrideCursor();
        busyCursorSet = false;
    }
    emit CurvesAreReadyForEditing();
}

void CurveSettings::DisconnectSignals()
{
    splinesInitialized = false;
    editorsConnected = false;
    // A null signal with this dialog as receiver cuts the editor's connections to the dialog and
    // leaves those to other objects alone.
    for (kxSplineWidget* editor : { ui->kx_spline, ui->kxSplineGreen, ui->kxSplineBlue })
        disconnect(editor, nullptr, this, nullptr);
    for (int id = 1; id <= 5; ++id)
        disconnect(ui->slot_button(id), nullptr, this, nullptr);
    disconnect(ui->tabLutChannels, nullptr, this, nullptr);
    disconnect(this, &CurveSettings::LutProcessingComplete, this, &CurveSettings::HandleLutProcessingComplete);
    disconnect(this, &CurveSettings::BuildACameraLutCompleted, this, &CurveSettings::HandleBuildACameraLutCompleted);
}

// ---- records ---------------------------------------------------------------------------------------

void CurveSettings::ApplyLutRecord(int id)
{
    // Shows the slot's record: texts first, then the data type, the knots and the editors. The
    // mutex is held as long as the pointer into the list is in use.
    QMutexLocker lock(&lutRecordsMutex);
    LUT_SPLINE_RECORD* record = nullptr;
    for (LUT_SPLINE_RECORD& r : lutRecords)
        if (r.id == id) {
            record = &r;
            break;
        }
    if (!record) {
        // Released first, so the mutex is not held while editors change and tasks start.
        lock.unlock();
        InitializeSplines();
        return;
    }
    ui->eb_description->setText(record->description);
    if (!record->filename.isEmpty()) {
        ui->eb_path->setText(record->filename);
        ui->eb_path->setVisible(true);
    } else {
        ui->eb_path->clear();
        ui->eb_path->setVisible(false);
    }
    // The record takes on the dialog's own kind, with isVardo ahead of isMono. In an RGB dialog a
    // one-curve record is widened: its knots are copied to green and blue, so it opens as three
    // equal curves. This changes the stored record, not a copy.
    if (isVardo) {
        record->lutDataType = LUT_VARDO;
    } else if (isMono) {
        record->lutDataType = LUT_MONO;
    } else if (record->lutDataType != LUT_RGB) {
        record->lutDataType = LUT_RGB;
        record->greenKnots = record->knots;
        record->blueKnots = record->knots;
    }
    set_knots(aaSplineRedOrGamma, record->knots);
    if (curve_count() == 3) {
        set_knots(aaSplineGreen, record->greenKnots);
        set_knots(aaSplineBlue, record->blueKnots);
    }
    // Worked out before unlocking, because the pointer may dangle once the list can change again.
    const bool allEqual = record->AllCurvesEqual();
    lock.unlock();

    const bool connected = editorsConnected;
    for (int c = 0; c < curve_count(); ++c) {
        editor_of(c)->set_spline(spline(c));
        // Before the editors are connected their signal starts nothing: the tables follow here.
        if (!connected)
            start_camera_table_task(c);
    }
    // Curves that differ open unlocked. Flag and button are set together, so the next tab change
    // sees no difference between them.
    curvesLocked = allEqual;
    ui->tb_curve_lock->setChecked(curvesLocked);
}

void CurveSettings::StoreCurvesToRecord(int id)
{
    // Copies the description and knots on screen into the slot's record and adds a record if there
    // is none. Edits reach the list only through this step, so it has to run before the slot
    // changes or the list is saved.
    QMutexLocker lock(&lutRecordsMutex);
    LUT_SPLINE_RECORD* record = nullptr;
    for (LUT_SPLINE_RECORD& r : lutRecords)
        if (r.id == id) {
            record = &r;
            break;
        }
    if (!record) {
        LUT_SPLINE_RECORD empty;
        empty.id = id;
        lutRecords.append(empty);
        record = &lutRecords.last();
    }
    record->description = ui->eb_description->text();
    // Vardo wins when both flags are set, the same order as in ApplyLutRecord and
    // LoadLutRecordsFromSettings.
    record->lutDataType = isMono && !isVardo ? LUT_MONO : isVardo ? LUT_VARDO : LUT_RGB;
    record->knots = knots_of(aaSplineRedOrGamma);
    // With one curve the record's green and blue knots stay as they were.
    if (curve_count() == 3) {
        record->greenKnots = knots_of(aaSplineGreen);
        record->blueKnots = knots_of(aaSplineBlue);
    }
}

// A copy, so callers can walk the list without holding the mutex.
QList<LUT_SPLINE_RECORD> CurveSettings::records() const
{
    QMutexLocker lock(&lutRecordsMutex);
    return lutRecords;
}

// Only buttons 1 to 4 are asked: 5 is the answer both for the fifth button and when none is
// checked.
int CurveSettings::GetDestinationLutId() const
{
    for (int id = 1; id <= 4; ++id)
        if (ui->slot_button(id)->isChecked())
            return id;
    return 5;
}

// A slot without a record yields an empty one carrying its id, and the list is left as it is.
LUT_SPLINE_RECORD CurveSettings::GetDestinationLutRecord() const
{
    const int id = GetDestinationLutId();
    QMutexLocker lock(&lutRecordsMutex);
    for (const LUT_SPLINE_RECORD& r : lutRecords)
        if (r.id == id)
            return r;
    LUT_SPLINE_RECORD empty;
    empty.id = id;
    return empty;
}

// Unlike the copy above, this adds the missing record to the list. The mutex is free again on
// return, so the pointer is valid only until the list next changes.
LUT_SPLINE_RECORD* CurveSettings::GetDestinationLutRecordPtr()
{
    const int id = GetDestinationLutId();
    QMutexLocker lock(&lutRecordsMutex);
    for (LUT_SPLINE_RECORD& r : lutRecords)
        if (r.id == id)
            return &r;
    LUT_SPLINE_RECORD empty;
    empty.id = id;
    lutRecords.append(empty);
    return &lutRecords.last();
}

// Gives the position in the list, not the slot: with records for slots 3 and 1 in that order, slot
// 1 yields 1. A slot without a record yields -1.
int CurveSettings::GetLutSplineRecId() const
{
    const int id = GetDestinationLutId();
    QMutexLocker lock(&lutRecordsMutex);
    for (qsizetype i = 0; i < lutRecords.size(); ++i)
        if (lutRecords.at(i).id == id)
            return static_cast<int>(i);
    return -1;
}

// Selects a slot without storing the curves on screen, unlike HandleLutRadioClick. A number
// outside 1 to 5 is logged and becomes 1.
void CurveSettings::SetupDestinationLut(int id, bool apply)
{
    if (id < 1 || id > 5) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unknown lut:" << id;
        id = 1;
    }
    ui->slot_button(id)->setChecked(true);
    if (apply)
        ApplyLutRecord(id);
    currentLutId = id;
}

// The button has already moved while currentLutId still names the old slot. Going from 2 to 4, the
// curves are stored in 2, record 4 is applied, and only then does currentLutId become 4.
void CurveSettings::HandleLutRadioClick()
{
    const int id = GetDestinationLutId();
    StoreCurvesToRecord(currentLutId);
    ApplyLutRecord(id);
    currentLutId = id;
}

void CurveSettings::SelectActiveLut(uint32_t lutReg)
{
    // Only the low four bits name the slot: 0x13 gives 3. Values 0, 1 and 6 to 15 select slot 1.
    const uint32_t slot = lutReg & 0xF;
    const int id = (slot >= 2 && slot <= 5) ? static_cast<int>(slot) : 1;
    ui->slot_button(id)->setChecked(true);
    // Called directly, since setChecked does not emit clicked.
    HandleLutRadioClick();
}

void CurveSettings::type_changed(int curve, int new_type)
{
    set_type(spline(curve), new_type);
    ApplyLutRecord(GetDestinationLutId());
}

// Gamma and red share curve 0; which of the two handlers is connected depends on the number of
// curves.
void CurveSettings::GammaSplineTypeChanged(int new_type) { type_changed(0, new_type); }
void CurveSettings::RedSplineTypeChanged(int new_type) { type_changed(0, new_type); }
void CurveSettings::GreenSplineTypeChanged(int new_type) { type_changed(1, new_type); }
void CurveSettings::BlueSplineTypeChanged(int new_type) { type_changed(2, new_type); }

void CurveSettings::HandleLutTabClick(int tabIndex)
{
    // A raised flag means that the editor on that tab has yet to take over its spline. That
    // happens when the tab is opened, and the flag is cleared.
    bool* flags[] = { &redOrGammaNeedsRefresh, &greenNeedsRefresh, &blueNeedsRefresh };
    if (tabIndex >= 0 && tabIndex <= 2) {
        if (*flags[tabIndex]) {
            if (kxSplineWidget* editor = editor_of(tabIndex); editor && spline(tabIndex))
                editor->set_spline(spline(tabIndex));
            *flags[tabIndex] = false;
        }
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Tab Index provided was out of range:" << tabIndex;
    }
    // Catches a lock button toggled since the last look. Switching the lock on queues a spline
    // change; switching it off only updates the flag.
    if (ui->tb_curve_lock->isChecked() != curvesLocked) {
        curvesLocked = ui->tb_curve_lock->isChecked();
        if (curvesLocked)
            queue_spline_changed();
    }
}

void CurveSettings::HandleSplineInitTimer()
{
    if (splinesInitialized) {
        KX_LOG_DEBUG() << Q_FUNC_INFO
                       << "Only one HandleSplineInitTimer event per dialog session - splinesInitialized was already true!";
        return;
    }
    // Comes first, because it clears the description and path that applying a record fills in.
    InitializeSplines();
    if (qobject_cast<CameraMDI*>(parentWindow))
        listing_start();
    else
        LoadLutRecordsFromSettings();
    // Loading applies a slot only if the active id is above 0, so with empty settings this line
    // puts up the slot chosen at creation. With a playback table InitializeSpline has already used
    // its knots.
    if (!playbackLut && currentLutId > 0)
        ApplyLutRecord(currentLutId);
}

void CurveSettings::set_image(QPixmap& pixmap)
{
    // The mutex keeps the picture from being swapped while another holder of the lock reads it. A
    // second picture replaces the first and leaves a log line. QPixmap belongs to the GUI thread,
    // so this must be called there.
    QMutexLocker lock(&previewMutex);
    if (!snapImage.isNull())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Non-empty snap_pixmap!?";
    snapImage = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// ---- settings --------------------------------------------------------------------------------------

namespace {

// The key names both the array and its entries, so the first point of record 0 lies under
// gammaLut/lut_0/knots/1/knots. The size is given up front, so an empty list is written as an
// array of size 0.
void write_points(QSettings& settings, const QString& key, const QVector<QPoint>& points)
{
    settings.beginWriteArray(key, static_cast<int>(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(key, points.at(i));
    }
    settings.endArray();
}

// A missing array reads as size 0 and gives an empty list.
QVector<QPoint> read_points(QSettings& settings, const QString& key)
{
    QVector<QPoint> points;
    const int n = settings.beginReadArray(key);
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        points.append(settings.value(key).toPoint());
    }
    settings.endArray();
    return points;
}

} // namespace

// Groups are numbered by list position, while the slot number goes into "id". Removing the old
// groups first keeps the green and blue knots of a former RGB record from staying behind when a
// one-curve record takes its place.
void CurveSettings::SaveLutRecordsToSettings()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    // The records are written anew; "last_filename" stays.
    for (const QString& child : settings.childGroups())
        if (child.startsWith(QLatin1StringView("lut_")))
            settings.remove(child);
    settings.setValue(QStringLiteral("activeID"), GetDestinationLutId());
    const QList<LUT_SPLINE_RECORD> list = records();
    settings.setValue(QStringLiteral("count"), static_cast<int>(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const LUT_SPLINE_RECORD& r = list.at(i);
        settings.beginGroup(QStringLiteral("lut_%1").arg(i));
        settings.setValue(QStringLiteral("id"), r.id);
        settings.setValue(QStringLiteral("desc"), r.description);
        settings.setValue(QStringLiteral("lut_data_type"), static_cast<int>(r.lutDataType));
        write_points(settings, QStringLiteral("knots"), r.knots);
        if (r.lutDataType == LUT_RGB) {
            write_points(settings, QStringLiteral("greenKnots"), r.greenKnots);
            write_points(settings, QStringLiteral("blueKnots"), r.blueKnots);
        }
        settings.endGroup();
    }
    settings.endGroup();
}

void CurveSettings::LoadLutRecordsFromSettings()
{
    // Replaces the whole list with the stored one. A playback record takes precedence over the
    // stored record of its slot: with stored slots 1, 2 and 3 and playback on 2, the list becomes
    // 1, 3, 2 and slot 2 is selected.
    QMutexLocker lock(&lutRecordsMutex);
    lutRecords.clear();
    QSettings settings;
    settings.beginGroup(kGroup);
    int activeId = settings.value(QStringLiteral("activeID"), 0).toInt();
    const int count = settings.value(QStringLiteral("count"), 0).toInt();
    LUT_SPLINE_RECORD playbackRecord;
    const bool havePlayback = playbackLut && playbackLut->GetLutSplineRecord(playbackRecord);
    if (havePlayback)
        activeId = playbackRecord.id;
    for (int i = 0; i < count; ++i) {
        settings.beginGroup(QStringLiteral("lut_%1").arg(i));
        LUT_SPLINE_RECORD r;
        r.id = settings.value(QStringLiteral("id"), 0).toInt();
        if (havePlayback && r.id == playbackRecord.id) {
            // Skipping a record must still close its group, or the next beginGroup would nest
            // inside it.
            settings.endGroup();
            continue;
        }
        r.description = settings.value(QStringLiteral("desc")).toString();
        // A missing type counts as 3, and 3 is turned into 0 before the checks below.
        const int type = settings.value(QStringLiteral("lut_data_type"), QStringLiteral("3")).toInt();
        r.lutDataType = static_cast<uint8_t>(type == 3 ? 0 : type);
        r.knots = read_points(settings, QStringLiteral("knots"));
        // The same conversion as in ApplyLutRecord: the dialog's kind decides the type, and an RGB
        // dialog copies a single curve into green and blue.
        if (isVardo) {
            r.lutDataType = LUT_VARDO;
        } else if (isMono) {
            r.lutDataType = LUT_MONO;
        } else if (r.lutDataType == LUT_RGB) {
            r.greenKnots = read_points(settings, QStringLiteral("greenKnots"));
            r.blueKnots = read_points(settings, QStringLiteral("blueKnots"));
        } else {
            r.lutDataType = LUT_RGB;
            r.greenKnots = r.knots;
            r.blueKnots = r.knots;
        }
        settings.endGroup();
        lutRecords.append(r);
    }
    if (havePlayback)
        lutRecords.append(playbackRecord);
    // ApplyLutRecord locks this mutex itself, so it has to be free before the slot is set up.
    lock.unlock();
    if (activeId > 0)
        SetupDestinationLut(activeId, true);
}

// ---- the ways out ----------------------------------------------------------------------------------

int CurveSettings::exec()
{
    // The wait cursor stays until the editors are connected or the dialog ends. The flag keeps a
    // second call from stacking another one.
    if (!busyCursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursorSet = true;
    }
    // Set before the event loop starts, so that work started from the timer already finds it on.
    set_processing_allowed(true);
    return QDialog::exec();
}

void CurveSettings::set_processing_allowed(bool allowed)
{
    QMutexLocker lock(&lutProcessingMutex);
    lutProcessingIsAllowed = allowed;
}

bool CurveSettings::processing_allowed() const
{
    QMutexLocker lock(&lutProcessingMutex);
    return lutProcessingIsAllowed;
}

void CurveSettings::done(int result)
{
    // Every way out (OK, Cancel, Escape, the close button, the camera window closing) ends the
    // preview work here.
    set_processing_allowed(false);
    DisconnectSignals();
    stop_fa_timer();
    // These connections are kept as handles because DisconnectSignals does not cover them.
    for (const QMetaObject::Connection& c : listingConnections)
        disconnect(c);
    listingConnections.clear();
    if (busyCursorSet) {
        QApplication::restoreOverrideCursor();
        busyCursorSet = false;
    }
    // Comes last, since it hides the dialog and ends the exec loop with the result.
    QDialog::done(result);
}

void CurveSettings::do_accept()
{
    set_processing_allowed(false);
    // The steps below read the records, so the curves on screen have to be in the list first.
    StoreCurvesToRecord(currentLutId);
    if (qobject_cast<CameraMDI*>(parentWindow)) {
        // The camera window (and this dialog, its child) may go while the question is open.
        NestedLoopGuard guard(this);
        const QMessageBox::StandardButton answer = CURVE_SETTINGS_HOOKS::ask_overwrite(this,
            tr("LUT Curve Settings"),
            tr("You are about to overwrite Lookup Table #%1 on the camera. Do you want to continue?")
                .arg(GetDestinationLutId()));
        // If the dialog is gone, no member may be touched, not even to turn the previews back on.
        if (guard.gone())
            return;
        if (answer != QMessageBox::Yes) {
            // Editing goes on, with live previews.
            set_processing_allowed(true);
            return;
        }
    }
    SaveLutRecordsToSettings();
    const int index = GetLutSplineRecId();
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Just called GetLutSplineRecId() splineRecIndex: " << index;
    // An index of -1 means the chosen slot has no record; acceptedLut is then left alone and the
    // dialog still closes as accepted.
    if (index >= 0) {
        LUT_SPLINE_RECORD record = records().at(index);
        // Copies taken under the table mutexes, so the display table is built from values that no
        // task changes meanwhile.
        QVector<double> tables[3] = { camera_table(0), camera_table(1), camera_table(2) };
        acceptedLut = KxDisplayLut::CreateDisplayLut(record, tables[0], tables[1], tables[2]);
    }
    accept();
}

// Ends through done like OK does, but without storing the curves or writing the settings.
void CurveSettings::do_cancel()
{
    reject();
}

void CurveSettings::do_reset()
{
    const int id = GetDestinationLutId();
    {
        // The block frees the mutex before the splines are set up again.
        QMutexLocker lock(&lutRecordsMutex);
        lutRecords.removeIf([id](const LUT_SPLINE_RECORD& r) { return r.id == id; });
    }
    // Otherwise InitializeSpline would take the knots from the playback table again and the slot
    // would not return to the default curve.
    if (playbackLut && playbackLut->GetLutId() == id) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Removing playbackLut:" << id;
        playbackLut.reset();
    }
    // The stored records change only at OK, which writes the list without this slot.
    InitializeSplines();
}

void CurveSettings::changeEvent(QEvent* event)
{
    if (event && event->type() == QEvent::LanguageChange && ui && ui->tabLutChannels) {
        // Translating the form again restores its own tab titles, so with a single curve the Gamma
        // title has to be set once more.
        ui->retranslateUi(this);
        if (curve_count() == 1)
            ui->tabLutChannels->setTabText(0, tr("Gamma"));
    }
    QDialog::changeEvent(event);
}

#include "moc_CurveSettings.cpp"
