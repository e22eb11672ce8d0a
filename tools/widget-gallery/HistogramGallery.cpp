/*
 * Shows the histogram plot in its three modes, then inside its dock and inside the white balance
 * dialog, all with computed counts instead of camera frames. histogram_bump makes one channel's
 * bins and histogram_fill sets a plot's mode, data and statistics, so the same sample serves each
 * place an RGB plot appears. The dialog also needs a scene before its histogram is shown.
 */
#include "HistogramGallery.h"

#include "HistoDock.h"
#include "WhiteBalDlg.h"
#include "kxHistogram.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A smooth bump of height peak at centre over bins, plus a floor at both ends for the goal posts.
QList<uint32_t> histogram_bump(int bins, double centre, double width, double peak, uint32_t ends)
{
    QList<uint32_t> counts(bins);
    // A bell curve: full height at centre and about 37 % of it one width away. The mono plot has
    // 5000 at bin 90 and 1839 at bins 60 and 120.
    for (int i = 0; i < bins; ++i)
        counts[i] = static_cast<uint32_t>(peak * std::exp(-std::pow((i - centre) / width, 2)));
    // The first bin gets the whole extra count and the last one half, such as 9000 and 4500, so
    // the two ends can be told apart.
    counts[0] += ends;
    counts[bins - 1] += ends / 2;
    return counts;
}

// raw takes precedence over mono: the raw plot is filled with both set and gets the 4096 bins.
void histogram_fill(kxHistogram* plot, bool mono, bool raw)
{
    plot->set_raw(raw);
    plot->set_mono(mono);
    if (raw) {
        plot->set_data(histogram_bump(4096, 1800, 500, 4000, 9000));
        plot->set_stats(2, 123456789u, 98765432101234ull);
    } else if (mono) {
        plot->set_data(histogram_bump(256, 90, 30, 5000, 9000));
        plot->set_stats(2, 3456789u, 456789012345ull);
    } else {
        // Adding lists joins them, so this is 768 bins, three channels of 256 one after the other.
        // Statistics go to slots 0 to 2 here, and to slot 2 alone for a single channel.
        plot->set_data(histogram_bump(256, 70, 25, 4000, 6000) + histogram_bump(256, 120, 30, 3500, 2000)
            + histogram_bump(256, 170, 20, 4500, 1000));
        plot->set_stats(0, 2345678u, 345678901234ull);
        plot->set_stats(1, 3456789u, 456789012345ull);
        plot->set_stats(2, 4567890u, 567890123456ull);
    }
    plot->show_statistics(true);
}

} // namespace

HistogramGallery::HistogramGallery(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Histograms"));
    auto* grid = new QGridLayout(this);
    const char* titles[] = { "kxHistogram: RGB", "kxHistogram: mono", "kxHistogram: raw (4096 bins)" };
    for (int mode = 0; mode < 3; ++mode) {
        auto* box = new QGroupBox(QString::fromLatin1(titles[mode]));
        auto* layout = new QVBoxLayout(box);
        auto* plot = new kxHistogram(box);
        histogram_fill(plot, mode > 0, mode == 2);
        layout->addWidget(plot);
        grid->addWidget(box, 0, mode);
    }

    auto* dock_box = new QGroupBox(QStringLiteral("HistoDock (RGB with statistics)"));
    auto* dock_layout = new QVBoxLayout(dock_box);
    auto* dock = new HistoDock(dock_box, false);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWindowTitle(HistoDock::base_title() + QStringLiteral(": Bench left"));
    histogram_fill(dock->get_histogram(), false, false);
    // shown as a plain widget: the dock's own setVisible stays hidden without a window to follow
    dock->QDockWidget::setVisible(true);
    dock_layout->addWidget(dock);
    grid->addWidget(dock_box, 1, 0);

    // The dialog beside, on a picture of its own (two halves), with its histogram shown.
    auto* scene = new QGraphicsScene(this);
    QImage picture(1280, 1024, QImage::Format_RGB32);
    picture.fill(QColor(200, 180, 160));
    // Repaints the right half in neutral grey; the left half keeps its warm tint.
    for (int y = 0; y < 1024; ++y)
        for (int x = 640; x < 1280; ++x)
            picture.setPixel(x, y, qRgb(128, 128, 128));
    scene->addPixmap(QPixmap::fromImage(picture));
    scene->setSceneRect(0, 0, 1280, 1024);
    auto* dialog = new WhiteBalDlg(this);
    dialog->setWindowFlags(Qt::Widget);
    dialog->set_scene(scene);
    // The object name is spelled this way in the lookup and has to match the dialog's.
    dialog->findChild<QCheckBox*>(QStringLiteral("cb_show_histogam"))->setChecked(true);
    dialog->show_histo();
    histogram_fill(dialog->histogram(), false, false);
    grid->addWidget(dialog, 1, 1, 1, 2);
    // Repeated once the page has been laid out and the dialog has its size; it does not run if the
    // dialog is gone.
    QTimer::singleShot(200, dialog, [dialog] { dialog->show_histo(); });
}
