/*
 * Draws histograms as curves in a plot, with a box of statistics for each channel beneath it.
 * set_data chooses the raw, mono or RGB path from the mode flags, so the mode has to be set before
 * the data. Each path removes the old series, numbers the x axis, copies the counts into double
 * arrays while scanning them for first, last and peak bin, and finally adds the edge markers and
 * scales the axes. The arrays live in shared kxAxisData objects that are reused from one call to
 * the next, and num_bins tells the getters and the tracker how much of them counts. The sums come
 * separately, through set_stats.
 */
#include "kxHistogram.h"

#include "KxPlot.h"
#include "Logger.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using KX_HISTOGRAM::kxAxisData;
using KX_HISTOGRAM::kxPlotPicker;

namespace {

// Used as suffixes of the object names, such as min_label_red, in the order of the boxes; they are
// not shown to the user and not translated.
constexpr const char* histogram_channel_names[3] = { "red", "green", "blue" };

} // namespace

// ---- kxAxisData ----------------------------------------------------------------------------------

kxAxisData::~kxAxisData() { delete[] theData; }

// Reuses the existing array whenever its capacity suffices and then changes only the used count:
// going from 4096 bins to 256 keeps the 4096 doubles. Old values stay in a reused array, so the
// caller must overwrite all entries it asked for. Anyone sharing the object sees the new count
// too.
std::shared_ptr<kxAxisData> kxAxisData::allocateData(int numberOfEntries, std::shared_ptr<kxAxisData> existing)
{
    if (existing && existing->theDataAllocated >= numberOfEntries) {
        existing->theDataUsed = numberOfEntries;
        return existing;
    }
    auto created = std::make_shared<kxAxisData>();
    if (numberOfEntries > 0) {
        // The trailing parentheses zero the new array.
        created->theData = new double[static_cast<std::size_t>(numberOfEntries)]();
        created->theDataAllocated = numberOfEntries;
        created->theDataUsed = numberOfEntries;
    }
    // A new object for 0 entries has no array, reads as 0 in use and passes, though the read logs
    // a warning. A negative count cannot match and yields a null pointer.
    const int in_use = created->getElementsInUse();
    if (in_use == numberOfEntries)
        return created;
    KX_LOG_WARN() << "static std::shared_ptr<KX_HISTOGRAM::kxAxisData> KX_HISTOGRAM::kxAxisData::allocateData(int, "
                        "std::shared_ptr<KX_HISTOGRAM::kxAxisData>)"
                     << "theAxisData->getElementsInUse:" << in_use << "not EQUAL to numberOfEntries:" << numberOfEntries
                     << "!";
    return {};
}

// The result has exactly countExpected entries, whatever the axis holds: with 256 expected and 200
// used, the last 56 are 0.0 and a warning is logged.
QVector<double> kxAxisData::copyAxisData(int countExpected, std::shared_ptr<kxAxisData> axis)
{
    static constexpr const char* signature
        = "static QVector<double> KX_HISTOGRAM::kxAxisData::copyAxisData(int, std::shared_ptr<KX_HISTOGRAM::kxAxisData>)";
    if (countExpected <= 0)
        return {};
    QVector<double> values(countExpected, 0.0);
    // getAxisDataPtr logs on its own when the array is missing, so that case leaves two lines in
    // the log and a null axis only one.
    if (!axis || axis->getAxisDataPtr() == nullptr) {
        KX_LOG_WARN() << signature << "theAxisData pointer was null, filling QVector with 0.0!";
        return values;
    }
    const int used = std::min(countExpected, axis->theDataUsed);
    // The lower bound of 0 keeps a negative used count from giving copy a reversed range.
    std::copy(axis->theData, axis->theData + std::max(0, used), values.begin());
    if (used < countExpected)
        KX_LOG_WARN() << signature << "theAxisData->theDataUsed:" << axis->theDataUsed
                         << "LESS than countExpected:" << countExpected << "used 0.0 for overrun entries!";
    return values;
}

// A null axis is answered with 0.0 silently, so the tracker can ask for a channel that was never
// filled; an index outside the used entries is logged as well.
double kxAxisData::getAxisElement(std::shared_ptr<kxAxisData> axis, int index)
{
    if (!axis)
        return 0.0;
    if (axis->theData != nullptr && index >= 0 && index < axis->theDataUsed)
        return axis->theData[index];
    KX_LOG_WARN() << "static double KX_HISTOGRAM::kxAxisData::getAxisElement(std::shared_ptr<KX_HISTOGRAM::kxAxisData>, "
                        "int)"
                     << "index:" << index << "was out of bounds for theAxisData::theDataUsed:" << axis->theDataUsed;
    return 0.0;
}

// The array stays owned by this object, and a later allocateData may replace the object. Code that
// only tests for a missing array reads theData directly and so avoids the warning.
double* kxAxisData::getAxisDataPtr()
{
    if (theData == nullptr)
        KX_LOG_WARN() << "double* KX_HISTOGRAM::kxAxisData::getAxisDataPtr()"
                         << "Unable to get() theData as it was not allocated!";
    return theData;
}

int kxAxisData::getElementsInUse()
{
    if (theData == nullptr) {
        KX_LOG_WARN() << "int KX_HISTOGRAM::kxAxisData::getElementsInUse()"
                         << "Unable to read theDataUsed as theData was not allocated!";
        return 0;
    }
    return theDataUsed;
}

// ---- kxPlotPicker --------------------------------------------------------------------------------

kxPlotPicker::~kxPlotPicker() = default;

// Turns a plot position into the text for the bin under it: x = 12.7 gives bin 12, and positions
// beyond either end are held at the first or last bin.
QString kxPlotPicker::trackerTextF(const QPointF& pos) const
{
    if (histogram == nullptr) {
        KX_LOG_ERROR() << "virtual QwtText KX_HISTOGRAM::kxPlotPicker::trackerTextF(const QPointF&) const"
                       << "What?! No Parent!";
        return {};
    }
    int bin = static_cast<int>(std::trunc(pos.x()));
    if (bin < 0)
        bin = 0;
    // Without bins this makes bin -1, which the lambda below answers with 0 before it can reach
    // the array and log a warning.
    if (bin >= histogram->num_bins)
        bin = histogram->num_bins - 1;
    auto count = [bin](const std::shared_ptr<kxAxisData>& axis) {
        if (bin < 0)
            return qint64(0);
        return static_cast<qint64>(kxAxisData::getAxisElement(axis, bin));
    };
    if (histogram->mono)
        return QStringLiteral("%1: %2").arg(bin).arg(count(histogram->mono_data));
    return QStringLiteral("%1: [%2, %3, %4]")
        .arg(bin)
        .arg(count(histogram->red_data))
        .arg(count(histogram->green_data))
        .arg(count(histogram->blue_data));
}

// ---- kxHistogram ---------------------------------------------------------------------------------

kxHistogram::kxHistogram(QWidget* parent)
    : QWidget(parent)
{
    // Has to come first: it creates histo_plot and the boxes that everything below uses.
    build_form();
    set_background();
    histo_plot->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    histo_plot->setLineWidth(1);
    histo_plot->setFocusPolicy(Qt::NoFocus);
    histo_plot->setAntialiased(true);
    picker = std::make_unique<kxPlotPicker>(this);
    // The plot calls back into this object and its picker, so the destructor has to take the
    // tracker away again.
    histo_plot->setTracker([this](const QPointF& at) { return picker->trackerTextF(at); });
    show_statistics(false);
}

// The picker and the data arrays are members and are gone before ~QWidget deletes the plot, which
// is a child widget. Series and tracker are therefore removed while both sides still exist.
kxHistogram::~kxHistogram()
{
    clear_curves();
    histo_plot->setTracker({});
}

void kxHistogram::build_form()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("kxHistogram"));
    resize(380, 389);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    histo_plot = new KxPlot(this);
    histo_plot->setObjectName(QStringLiteral("histo_plot"));
    histo_plot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    layout->addWidget(histo_plot);
    // Three boxes are built alike; the third serves blue as well as the single curve of the mono
    // and raw modes.
    for (int channel = 0; channel < 3; ++channel) {
        const QString name = QString::fromLatin1(histogram_channel_names[channel]);
        ChannelBox& box = boxes[channel];
        box.group = new QGroupBox(this);
        box.group->setObjectName(name + QStringLiteral("_group"));
        auto* group_layout = new QVBoxLayout(box.group);
        group_layout->setContentsMargins(4, 2, 4, 2);
        auto* frame = new QFrame(box.group);
        frame->setObjectName(name + QStringLiteral("_frame"));
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFrameShadow(QFrame::Plain);
        group_layout->addWidget(frame);
        auto* rows = new QGridLayout(frame);
        rows->setContentsMargins(0, 0, 0, 0);
        // Labels are appended in the order of the calls, and retranslate addresses them by that
        // index: 0 min, 1 peak, 2 max, 3 sum, 4 sum of squares. A label added in between shifts
        // the texts.
        auto label = [&](const char* prefix, int row, int column) {
            auto* text = new QLabel(frame);
            text->setObjectName(QString::fromLatin1(prefix) + name);
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            rows->addWidget(text, row, column);
            box.labels.append(text);
        };
        auto spin = [&](const char* prefix) {
            auto* field = new QSpinBox(frame);
            field->setObjectName(QString::fromLatin1(prefix) + name);
            field->setReadOnly(true);
            field->setButtonSymbols(QAbstractSpinBox::NoButtons);
            // Only a starting range; fill_box sets the maximum anew with each histogram.
            field->setRange(0, 1023);
            field->setAlignment(Qt::AlignRight);
            return field;
        };
        label("min_label_", 0, 0);
        box.min_value = spin("min_value_");
        rows->addWidget(box.min_value, 0, 1);
        label("peak_label_", 0, 2);
        box.peak_value = new QLineEdit(frame);
        box.peak_value->setObjectName(QStringLiteral("peak_value_") + name);
        box.peak_value->setReadOnly(true);
        box.peak_value->setAlignment(Qt::AlignCenter);
        box.peak_value->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        // room for a count of seven digits at a four-digit bin without cutting it off
        box.peak_value->setMinimumWidth(box.peak_value->fontMetrics().horizontalAdvance(QStringLiteral("8888888@8888")) + 12);
        rows->addWidget(box.peak_value, 0, 3);
        label("max_label_", 0, 4);
        box.max_value = spin("max_value_");
        rows->addWidget(box.max_value, 0, 5);
        label("sum_x_label_", 1, 0);
        auto value_label = [&](const char* prefix) {
            auto* value = new QLabel(frame);
            value->setObjectName(QString::fromLatin1(prefix) + name);
            value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // Lets the user select and copy the sums.
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            return value;
        };
        box.sum_x_value = value_label("sum_x_value_");
        // Two columns wide, so the second row fills the same six columns as the first: label,
        // value over two, label, value over two.
        rows->addWidget(box.sum_x_value, 1, 1, 1, 2);
        label("sum_sq_label_", 1, 3);
        box.sum_sq_value = value_label("sum_sq_value_");
        rows->addWidget(box.sum_sq_value, 1, 4, 1, 2);
        layout->addWidget(box.group);
    }
    // Last, as it needs all three groups and their five labels.
    retranslate();
}

// Sets all fixed texts, at construction and again on a language change. The third title depends on
// mono, so set_mono repeats that one line.
void kxHistogram::retranslate()
{
    boxes[0].group->setTitle(tr("Red"));
    boxes[1].group->setTitle(tr("Green"));
    boxes[2].group->setTitle(mono ? tr("Statistics") : tr("Blue"));
    for (ChannelBox& box : boxes) {
        box.labels[0]->setText(tr("Min:"));
        box.labels[1]->setText(tr("Peak:"));
        box.labels[2]->setText(tr("Max:"));
        box.labels[3]->setText(tr("Sum:"));
        box.labels[4]->setText(tr("SumSq:"));
    }
}

void kxHistogram::set_background()
{
    // White at the top shading into the button colour from 70 % of the height down.
    QLinearGradient gradient(0, 0, 0, 1);
    // The coordinates are fractions of the painted object, so the gradient follows the plot's size
    // and need not be set again on a resize.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(0.7, palette().color(QPalette::Button));
    gradient.setColorAt(1.0, palette().color(QPalette::Button));
    histo_plot->setBackgroundGradient(gradient);
}

void kxHistogram::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }

void kxHistogram::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // A peak text comes back when fill_box next runs for its box; the numbers in the other
        // fields stay.
        for (ChannelBox& box : boxes)
            box.peak_value->clear();
    }
    QWidget::changeEvent(event);
}

// Removes the series and resets the flags that record them, which have to change together. The
// arrays and num_bins are kept: the next histogram reuses the arrays, and a caller with nothing to
// show resets num_bins itself.
void kxHistogram::clear_curves()
{
    histo_plot->clearSeries();
    mono_curve = red_curve = green_curve = blue_curve = false;
    left_goal_post = right_goal_post = false;
}

void kxHistogram::init_x_axis(int n)
{
    static constexpr const char* signature = "void kxHistogram::init_x_axis(int)";
    // Zeroed first, so that after an early return below the getters give empty vectors instead of
    // reading an axis that was not set up.
    num_bins = 0;
    x_axis_data = kxAxisData::allocateData(n, x_axis_data);
    if (!x_axis_data || x_axis_data->theData == nullptr) {
        KX_LOG_FATAL() << signature << "Couldn't allocate x_axis_data array!";
        return;
    }
    if (x_axis_data->theDataUsed != n) {
        KX_LOG_FATAL() << signature << "The x_axis_data.theDataUsed" << x_axis_data->theDataUsed
                       << "is not equal to num_entries:" << n << "!";
        return;
    }
    // Each bin's x is its index, 0 to n - 1. Written every time, since allocateData may have
    // returned a new, zeroed array.
    for (int i = 0; i < n; ++i)
        x_axis_data->theData[i] = i;
    num_bins = n;
}

// Copies the counts to out and scans them in the same pass. For 0, 5, 9, 9, 0 it finds first 1,
// last 3 and the peak 9 at bin 2: the comparison is strict, so the lowest of equal peaks wins.
// When all counts are zero, first stays n. out needs room for n values.
kxHistogram::Scan kxHistogram::scan_counts(const uint32_t* values, int n, double* out)
{
    Scan scan;
    scan.first = n;
    bool any = false;
    for (int i = 0; i < n; ++i) {
        // A double holds every 32-bit count exactly.
        out[i] = values[i];
        if (values[i] > scan.peak) {
            scan.peak = values[i];
            scan.peak_bin = i;
        }
        if (values[i] != 0) {
            if (!any)
                scan.first = i;
            scan.last = i;
            any = true;
        }
    }
    return scan;
}

// The maxima are set before the values because a spin box clamps to its range: bin 3000 would show
// as 1023 under the starting range. The limit is n and not n - 1, so that the first bin n of an
// all-zero histogram can be shown. The peak reads as count@bin, for example 9@2.
void kxHistogram::fill_box(ChannelBox& box, const Scan& scan, int n)
{
    // The fields' range follows the bin count, so a raw histogram's high bins show as they are.
    box.min_value->setMaximum(std::max(n, 1));
    box.max_value->setMaximum(std::max(n, 1));
    box.min_value->setValue(scan.first);
    box.max_value->setValue(scan.last);
    box.peak_value->setText(QStringLiteral("%1@%2").arg(scan.peak).arg(scan.peak_bin));
}

// The common part of the mono and raw paths: one curve, with its statistics in the third box. The
// callers make sure that n is at least 1, since the first and last count are read directly.
// Returns false, with the old curves already gone, when an array is missing.
bool kxHistogram::populate_single(const uint32_t* values, int n, const QColor& colour)
{
    clear_curves();
    init_x_axis(n);
    mono_data = kxAxisData::allocateData(n, mono_data);
    // init_x_axis returns nothing, so its failure shows only here, in the axis itself.
    if (!x_axis_data || x_axis_data->theData == nullptr || !mono_data || mono_data->theData == nullptr)
        return false;
    const Scan scan = scan_counts(values, n, mono_data->theData);
    histo_plot->addSeries(x_axis_data->theData, mono_data->theData, n, QPen(colour, 1));
    mono_curve = true;
    set_goal_posts(values[0], values[n - 1], n);
    finish_plot(scan.peak, n);
    fill_box(boxes[2], scan, n);
    return true;
}

void kxHistogram::populate_mono(const uint32_t* values, int n)
{
    static constexpr const char* signature = "void kxHistogram::populate_mono(const uint32_t*, int)";
    if (!mono) {
        KX_LOG_ERROR() << signature << "Not mono camera!";
        return;
    }
    // An n of 0 or less is refused before populate_single could read values[0]; it ends in the
    // same log line as a failed allocation.
    if (n <= 0 || !populate_single(values, n, Qt::black))
        KX_LOG_FATAL() << signature << "Couldn't allocate axis data!";
}

// Differs from populate_mono in the flag it requires and the colour of the curve; the data goes to
// mono_data too, where the tracker finds it, as set_raw(true) also switches mono on.
void kxHistogram::populate_raw(const uint32_t* values, int n)
{
    static constexpr const char* signature = "void kxHistogram::populate_raw(const uint32_t*, int)";
    if (!raw) {
        KX_LOG_ERROR() << signature << "Not raw?";
        return;
    }
    if (n <= 0 || !populate_single(values, n, Qt::gray))
        KX_LOG_FATAL() << signature << "Couldn't allocate axis data!";
}

// Adds one channel's curve, fills its box and returns its peak, or 0 when an array is missing.
// data is a reference to the member's pointer, because a larger histogram replaces the object.
// init_x_axis must have run for the same n: the three curves share one x array.
uint32_t kxHistogram::build_colour_curve(const uint32_t* values, int n, std::shared_ptr<kxAxisData>& data,
    const QColor& colour, ChannelBox& box, const char* signature, const char* name)
{
    data = kxAxisData::allocateData(n, data);
    if (!data || data->theData == nullptr || !x_axis_data || x_axis_data->theData == nullptr) {
        KX_LOG_FATAL() << signature << QStringLiteral("Couldn't allocate %1_data array!").arg(QLatin1StringView(name));
        return 0;
    }
    const Scan scan = scan_counts(values, n, data->theData);
    histo_plot->addSeries(x_axis_data->theData, data->theData, n, QPen(colour, 1));
    fill_box(box, scan, n);
    return scan.peak;
}

uint32_t kxHistogram::build_red_curve(const uint32_t* values, int n)
{
    const uint32_t peak = build_colour_curve(
        values, n, red_data, Qt::red, boxes[0], "uint32_t kxHistogram::build_red_curve(const uint32_t*, int)", "red");
    red_curve = red_data != nullptr;
    return peak;
}

uint32_t kxHistogram::build_green_curve(const uint32_t* values, int n)
{
    const uint32_t peak = build_colour_curve(values, n, green_data, Qt::green, boxes[1],
        "uint32_t kxHistogram::build_green_curve(const uint32_t*, int)", "green");
    green_curve = green_data != nullptr;
    return peak;
}

uint32_t kxHistogram::build_blue_curve(const uint32_t* values, int n)
{
    const uint32_t peak = build_colour_curve(values, n, blue_data, Qt::blue, boxes[2],
        "uint32_t kxHistogram::build_blue_curve(const uint32_t*, int)", "blue");
    blue_curve = blue_data != nullptr;
    return peak;
}

// Expects n counts behind each pointer. In mono mode only the red ones are used, handed on to
// populate_mono.
void kxHistogram::populate_rgb(const uint32_t* red, const uint32_t* green, const uint32_t* blue, int n)
{
    if (mono) {
        KX_LOG_WARN() << "void kxHistogram::populate_rgb(const uint32_t*, const uint32_t*, const uint32_t*, int)"
                         << "Should have called populate_mono()!";
        populate_mono(red, n);
        return;
    }
    if (n <= 0)
        return;
    clear_curves();
    init_x_axis(n);
    // An initializer list is evaluated from left to right, so the series are added as red, green,
    // blue. The highest of the three peaks scales the y axis for all of them.
    const uint32_t peak = std::max({ build_red_curve(red, n), build_green_curve(green, n), build_blue_curve(blue, n) });
    // The markers show the fullest channel at each end: first bins of 10, 40 and 25 give a left
    // marker of height 40.
    set_goal_posts(std::max({ red[0], green[0], blue[0] }), std::max({ red[n - 1], green[n - 1], blue[n - 1] }), n);
    finish_plot(peak, n);
}

// Marks the counts of the first and last bin with filled magenta blocks, which would be hard to
// see as single points at the plot's edges. For n = 256 the left one runs over x = 0 to 4 at the
// height left and drops to 0 at 4; the right one starts at 0 at x = 251 and stays at the height
// right from 252 to 255.
void kxHistogram::set_goal_posts(uint32_t left, uint32_t right, int n)
{
    for (int i = 0; i < 5; ++i) {
        left_x[i] = i;
        left_y[i] = i < 4 ? left : 0.0;
        right_x[i] = n - 5 + i;
        right_y[i] = i == 0 ? 0.0 : right;
    }
    const QPen pen(Qt::magenta, 1);
    histo_plot->addSeries(left_x.data(), left_y.data(), 5, pen, QBrush(Qt::magenta));
    histo_plot->addSeries(right_x.data(), right_y.data(), 5, pen, QBrush(Qt::magenta));
    left_goal_post = right_goal_post = true;
}

void kxHistogram::finish_plot(uint32_t peak, int n)
{
    // The range ends at n, one past the last bin, which leaves that bin its own width on the axis.
    histo_plot->setXRange(0, n);
    histo_plot->setYRange(0, peak * y_scale);
    histo_plot->update();
}

// Shows a new histogram; the layout of data follows from the mode and is not checked against it.
void kxHistogram::set_data(const QList<uint32_t>& data)
{
    if (data.isEmpty()) {
        // Nothing to show: no curves and no bins (the boxes keep their texts).
        clear_curves();
        num_bins = 0;
        return;
    }
    const int size = static_cast<int>(data.size());
    // raw is tested before mono because set_raw(true) switches both on.
    if (raw) {
        populate_raw(data.constData(), size);
    } else if (mono) {
        populate_mono(data.constData(), size);
    } else {
        // RGB data is three equal parts one after another: of 768 values, red is 0 to 255, green
        // 256 to 511 and blue 512 to 767. One or two surplus values are ignored, and with fewer
        // than three the old plot stays.
        const int third = size / 3;
        if (third > 0)
            populate_rgb(data.constData(), data.constData() + third, data.constData() + 2 * third, third);
    }
}

void kxHistogram::set_stats(int channel, uint32_t sum, uint64_t sum_sq)
{
    if (channel < 0 || channel > 3)
        return;
    // Channels 2 and 3 share the third box, so the later call wins there; other numbers are
    // ignored.
    ChannelBox& box = boxes[std::min(channel, 2)];
    box.sum_x_value->setText(QString::number(sum));
    box.sum_sq_value->setText(QString::number(sum_sq));
}

// The third box shows in all modes, red and green only when there are three channels. set_mono
// calls this again to bring them in line with a changed mode.
void kxHistogram::show_statistics(bool on)
{
    boxes[2].group->setVisible(on);
    boxes[0].group->setVisible(on && !mono);
    boxes[1].group->setVisible(on && !mono);
}

// isVisible is also false while the window itself is not shown. set_mono asks isHidden instead,
// which tells only whether the box was hidden explicitly, so the boxes follow the mode before the
// window opens too.
bool kxHistogram::statistics_visible() const { return boxes[2].group->isVisible(); }

// Changes the title, boxes and tracker text at once; the curves remain as they are until the next
// set_data.
void kxHistogram::set_mono(bool on)
{
    if (mono == on)
        return;
    mono = on;
    boxes[2].group->setTitle(on ? tr("Statistics") : tr("Blue"));
    // The red and green boxes follow the new mode when the statistics are shown.
    if (!boxes[2].group->isHidden())
        show_statistics(true);
    update();
}

// Raw implies mono, but switching raw off leaves mono on: going back to colour also takes
// set_mono(false).
void kxHistogram::set_raw(bool on)
{
    raw = on;
    if (on)
        set_mono(true);
}

// The four getters return copies of num_bins values, so they are empty after an empty set_data. A
// channel without an array gives zeros and a warning.
QVector<double> kxHistogram::get_mono_data() const { return kxAxisData::copyAxisData(num_bins, mono_data); }
QVector<double> kxHistogram::get_red_data() const { return kxAxisData::copyAxisData(num_bins, red_data); }
QVector<double> kxHistogram::get_green_data() const { return kxAxisData::copyAxisData(num_bins, green_data); }
QVector<double> kxHistogram::get_blue_data() const { return kxAxisData::copyAxisData(num_bins, blue_data); }

#include "moc_kxHistogram.cpp"
