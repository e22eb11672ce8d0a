// The preview chain of the curve dialog: camera tables and the preview picture made on the global
// thread pool, their completions handled on the GUI thread.
#include "CurveSettings.h"

#include "CurveSettingsForm.h"
#include "Logger.h"
#include "kxHistoProc.h"
#include "kxHistogram.h"
#include "kxPixmap.h"
#include "kxSplineWidget.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QResizeEvent>
#include <QThreadPool>

#include <cmath>

namespace {

std::function<void()>& preview_hook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(int)>& table_hook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

void CurveSettings::set_preview_task_hook(std::function<void()> hook) { preview_hook() = std::move(hook); }

void CurveSettings::start_task(std::function<void(CurveSettings*)> work)
{
    std::shared_ptr<TaskGate> held = gate;
    QThreadPool::globalInstance()->start([held, work = std::move(work)]() {
        CurveSettings* dialog = nullptr;
        {
            std::lock_guard lock(held->mutex);
            dialog = held->dialog;
            if (!dialog)
                return;  // the dialog is gone or going: nothing to do for it
            ++held->running;
        }
        work(dialog);
        std::lock_guard lock(held->mutex);
        if (--held->running == 0)
            held->idle.notify_all();
    });
}

void CurveSettings::start_camera_table_task(int curveTabIndex)
{
    ++tablesPending;
    // Tasks finish in any order: the table keeps the result of the latest one started, and the
    // curve last changed leads the locked curves.
    const uint64_t order = ++tableTasksStarted;
    if (curveTabIndex >= 0 && curveTabIndex <= 2)
        lastChangedCurve = curveTabIndex;
    start_task([curveTabIndex, order](CurveSettings* dialog) { dialog->BuildACameraLut(curveTabIndex, order); });
}

void CurveSettings::set_table_task_hook(std::function<void(int)> hook) { table_hook() = std::move(hook); }

void CurveSettings::spline_changed(int curve) { start_camera_table_task(curve); }
void CurveSettings::GammaSplineChanged(float, float) { spline_changed(0); }
void CurveSettings::RedSplineChanged(float, float) { spline_changed(0); }
void CurveSettings::GreenSplineChanged(float, float) { spline_changed(1); }
void CurveSettings::BlueSplineChanged(float, float) { spline_changed(2); }

// Pool thread.
void CurveSettings::BuildACameraLut(int curveTabIndex, uint64_t order)
{
    if (curveTabIndex < 0 || curveTabIndex > 2) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No curveTabIndex provided.";
        emit BuildACameraLutCompleted(-1);
        return;
    }
    // The descriptions are made once by the factory and never replaced.
    const std::shared_ptr<aaAaa::aaSpline> curve = spline(curveTabIndex);
    if (!curve) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "aaSplineCurve was a nullptr!";
        emit BuildACameraLutCompleted(-1);
        return;
    }
    const aaAaa::aaSpline copy = curve->snapshot();
    const int step = static_cast<int>(1 + copy.x_max) / LUT_MAX_TABLE_COUNT;
    if (step <= 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Bad sampling step for x_max" << copy.x_max;
        emit BuildACameraLutCompleted(-1);
        return;
    }
    if (table_hook())
        table_hook()(curveTabIndex);
    {
        QMutexLocker lock(table_mutex(curveTabIndex));
        // A task started after this one has written its table already (its curve is at least as
        // new as this one's copy): this result is older and goes nowhere.
        uint64_t& written = tableOrder[curveTabIndex];
        if (order > written) {
            aaAaa::sample_spline(copy, step, *table_of(curveTabIndex));
            written = order;
        }
    }
    emit BuildACameraLutCompleted(curveTabIndex);
}

void CurveSettings::HandleBuildACameraLutCompleted(int tabIndex)
{
    bool* built[] = { &redOrGammaBuilt, &greenBuilt, &blueBuilt };
    bool* refresh[] = { &redOrGammaNeedsRefresh, &greenNeedsRefresh, &blueNeedsRefresh };
    tablesPending = std::max(0, tablesPending - 1);
    if (tabIndex >= 0 && tabIndex <= 2) {
        lastBuiltCurve = tabIndex;
        *built[tabIndex] = true;
        *refresh[tabIndex] = false;
    } else {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to build camera lut.";
    }
    if (splinesInitialized) {
        queue_spline_changed();
        return;
    }
    const bool all = curve_count() == 1 ? redOrGammaBuilt : (redOrGammaBuilt && greenBuilt && blueBuilt);
    if (all) {
        ConnectSplineEditors();
        queue_spline_changed();
    }
}

void CurveSettings::queue_spline_changed()
{
    ++queuedChanges;
    QTimer::singleShot(0, this, [this] {
        --queuedChanges;
        HandleSplineChangedTimer();
    });
}

void CurveSettings::HandleSplineChangedTimer()
{
    if (lutProcessingBusy) {
        ++pendingChanges;
        return;
    }
    lutProcessingBusy = true;
    pendingChanges = 0;
    if (curve_count() == 3 && ui->tb_curve_lock->isEnabled() && ui->tb_curve_lock->isChecked()) {
        // The curve changed last leads. (The last table built may be that of an older change whose
        // task ended late: its knots would overwrite the newer edit.) Its table may still be
        // building; its completion brings this copy round again with the new table.
        const int master = lastChangedCurve >= 0 ? lastChangedCurve : lastBuiltCurve;
        if (master >= 0 && master <= 2) {
            const QVector<QPoint> knots = knots_of(spline(master));
            const QVector<double> table = camera_table(master);
            bool* refresh[] = { &redOrGammaNeedsRefresh, &greenNeedsRefresh, &blueNeedsRefresh };
            for (int c = 0; c < 3; ++c) {
                if (c == master)
                    continue;
                set_knots(spline(c), knots);
                {
                    // Tasks of this curve started before now worked on the knots just replaced.
                    QMutexLocker lock(table_mutex(c));
                    *table_of(c) = table;
                    tableOrder[c] = std::max(tableOrder[c], tableTasksStarted);
                }
                *refresh[c] = true;
                // A shown editor redraws now; it gets its curve again when its tab is selected.
                if (kxSplineWidget* editor = ui->tabLutChannels->currentIndex() == c ? editor_of(c) : nullptr)
                    editor->update_curves(), editor->update();
            }
        }
    }
    start_task([](CurveSettings* dialog) { dialog->LutProcessing(); });
}

// Pool thread; at most one at a time.
void CurveSettings::LutProcessing()
{
    ++previewRuns;
    if (preview_hook())
        preview_hook()();
    if (!processing_allowed()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "I was called to process but lutProcessingIsAllowed:" << "false";
        // The run still ends: editing may go on (after No to the overwrite question), and once the
        // dialog has ended nobody listens any more.
        emit LutProcessingComplete();
        return;
    }
    BuildDisplayLuts();
    UpdateHistogram();
    emit LutProcessingComplete();
}

uint8_t CurveSettings::display_byte(double value)
{
    const double v = std::trunc(value + 0.5);
    if (!(v >= 0.0 && v <= 255.0))
        return 255;
    return static_cast<uint8_t>(v);
}

void CurveSettings::BuildDisplayLuts()
{
    QByteArray tables[3] = { QByteArray(256, '\0'), QByteArray(256, '\0'), QByteArray(256, '\0') };
    const int curves = curve_count();
    for (int c = 0; c < curves; ++c) {
        QMutexLocker lock(table_mutex(c));
        const QVector<double>& table = *table_of(c);
        for (int i = 0; i < 256; ++i)
            tables[c][i] = static_cast<char>(display_byte(4 * i < table.size() ? table.at(4 * i) : 0.0));
    }
    if (curves == 1)
        tables[1] = tables[2] = tables[0];
    QImage source;
    QImage looked;
    {
        QMutexLocker lock(&previewMutex);
        displayLutRed = tables[0];
        displayLutGreen = tables[1];
        displayLutBlue = tables[2];
        source = snapImage;
        // The picture before the one shown: written again when nobody holds it any more.
        looked = std::move(spareImage);
        spareImage = QImage();
    }
    if (source.isNull())
        return;
    // Built aside and shown by the GUI thread when the run has ended.
    if (!apply_display_tables(source, looked, tables))
        return;
    QMutexLocker lock(&previewMutex);
    spareImage = std::move(modImage);
    modImage = std::move(looked);
}

bool CurveSettings::apply_display_tables(const QImage& source, QImage& target, const QByteArray* tables)
{
    return KX_IMAGING::lookupRgb32Into(source, target, reinterpret_cast<const uint8_t*>(tables[0].constData()),
        reinterpret_cast<const uint8_t*>(tables[1].constData()), reinterpret_cast<const uint8_t*>(tables[2].constData()));
}

void CurveSettings::UpdateHistogram()
{
    QImage picture;
    {
        QMutexLocker lock(&previewMutex);
        picture = modImage;
    }
    if (!histoProc || picture.isNull()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to update.  histoProc[" << (histoProc ? "Allocated]" : "Nullptr]")
                       << "mod_pixmap[" << (picture.isNull() ? "Nullptr]" : "Allocated]");
        return;
    }
    histoProc->mono = false;
    histoProc->roi = QRect();
    histoProc->calc(picture);
    QList<uint32_t> bins = histoProc->red_histo;
    if (picture.depth() != 1)
        bins << histoProc->green_histo << histoProc->blue_histo;
    QMutexLocker lock(&previewMutex);
    histogramBins = std::move(bins);
}

void CurveSettings::HandleLutProcessingComplete()
{
    QList<uint32_t> bins;
    {
        QMutexLocker lock(&previewMutex);
        bins = histogramBins;
    }
    ui->histogramPlotCtl->set_data(bins);
    refresh_preview();
    lutProcessingBusy = false;
    if (pendingChanges > 0)
        queue_spline_changed();
}

void CurveSettings::refresh_preview()
{
    if (!previewReady)
        return;
    QImage picture;
    {
        QMutexLocker lock(&previewMutex);
        picture = modImage;
    }
    if (scene && !picture.isNull()) {
        if (!pixmapItem) {
            // the wait text goes with the first picture: a picture narrower than the text would
            // leave its end beside it
            delete waitText;
            waitText = nullptr;
            pixmapItem = scene->addPixmap(QPixmap::fromImage(picture));
            pixmapItem->setZValue(1);
        } else {
            pixmapItem->setPixmap(QPixmap::fromImage(picture));
        }
    }
    rezoom();
}

void CurveSettings::resizeEvent(QResizeEvent* event)
{
    // Until the curves are ready the wait text stays as it is.
    if (!previewReady)
        return;
    refresh_preview();
    QDialog::resizeEvent(event);
}

void CurveSettings::rezoom()
{
    ui->image_view->resetTransform();
    if (pixmapItem)
        ui->image_view->fitInView(pixmapItem, Qt::KeepAspectRatio);
}

QByteArray CurveSettings::display_table(int curve) const
{
    QMutexLocker lock(&previewMutex);
    return curve == 0 ? displayLutRed : curve == 1 ? displayLutGreen : curve == 2 ? displayLutBlue : QByteArray();
}

QList<uint32_t> CurveSettings::histogram_bins() const
{
    QMutexLocker lock(&previewMutex);
    return histogramBins;
}

QImage CurveSettings::preview_image() const
{
    QMutexLocker lock(&previewMutex);
    return modImage;
}
