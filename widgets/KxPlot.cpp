/*
 * Maps sample arrays to widget pixels and paints them as line paths. The setters store state and
 * call update(); paintEvent() then works out the y range once and passes it to drawSeries() for
 * the main curve and each further series, so they all share one scale. toPlot() runs the mapping
 * backwards for the tracker, whose text mouseMoveEvent() fetches and the next paint draws. Only
 * pointers to the samples are kept, so a paint reads the arrays afresh.
 */
#include "KxPlot.h"

#include <QPainter>
#include <QMouseEvent>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

KxPlot::KxPlot(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAutoFillBackground(true);
}

void KxPlot::setRawSamples(const double* x, const double* y, int count)
{
    if (x == nullptr || y == nullptr || count <= 0) {
        clearSamples();
        return;
    }
    x_ = x;
    y_ = y;
    count_ = count;
    update();
}

void KxPlot::clearSamples()
{
    x_ = nullptr;
    y_ = nullptr;
    count_ = 0;
    update();
}

void KxPlot::setXRange(double min, double max)
{
    x_min_ = min;
    // drawSeries() divides by the span x_max_ - x_min_, so it must not be zero.
    x_max_ = max > min ? max : min + 1.0;
    update();
}

void KxPlot::setYRange(double min, double max)
{
    fixed_y_ = true;
    y_min_ = min;
    y_max_ = max;
    update();
}

void KxPlot::clearYRange()
{
    fixed_y_ = false;
    update();
}

double KxPlot::yLow() const
{
    double low = 0.0;
    double high = 1.0;
    yExtent(&low, &high);
    return low;
}

double KxPlot::yHigh() const
{
    double low = 0.0;
    double high = 1.0;
    yExtent(&low, &high);
    return high;
}

void KxPlot::setPenColor(const QColor& color)
{
    pen_color_ = color;
    update();
}

void KxPlot::setLineWidth(int width)
{
    line_width_ = std::max(1, width);
    update();
}

void KxPlot::setAntialiased(bool on)
{
    antialiased_ = on;
    update();
}

QSize KxPlot::sizeHint() const { return { 200, 40 }; }

QSize KxPlot::minimumSizeHint() const { return { 20, 20 }; }

int KxPlot::addSeries(const double* x, const double* y, int count, const QPen& pen, const QBrush& fill)
{
    // A missing array gets count 0, which yExtent() and drawSeries() take as nothing to read; the
    // series still occupies its index.
    series_.append({ x, y, (x == nullptr || y == nullptr) ? 0 : std::max(0, count), pen, fill });
    update();
    return static_cast<int>(series_.size()) - 1;
}

void KxPlot::clearSeries()
{
    series_.clear();
    update();
}

void KxPlot::setBackgroundGradient(const QGradient& gradient)
{
    background_ = gradient;
    update();
}

void KxPlot::setTracker(TrackerText text)
{
    tracker_ = std::move(text);
    // Without mouse tracking Qt sends move events only while a button is held, so it is switched
    // on together with the tracker.
    setMouseTracking(static_cast<bool>(tracker_));
    tracker_text_.clear();
    update();
}

QRectF KxPlot::plotArea() const
{
    // Half the pen width is taken off each side, so the main curve's stroke is not cut at its
    // extremes: a width of 2 insets by 1 pixel.
    return QRectF(contentsRect()).adjusted(line_width_ / 2.0, line_width_ / 2.0, -line_width_ / 2.0, -line_width_ / 2.0);
}

QPointF KxPlot::toPlot(const QPointF& widget_point) const
{
    const QRectF area = plotArea();
    double low = 0.0;
    double high = 1.0;
    yExtent(&low, &high);
    const double x = area.width() > 0 ? x_min_ + (widget_point.x() - area.left()) * (x_max_ - x_min_) / area.width() : x_min_;
    // Widget y grows downwards and plot y upwards, hence the distance from the bottom. With low 0,
    // high 10 and an area 100 pixels high, a point 25 pixels above the bottom gives 2.5. Without
    // height or range the result is low, which avoids a division by zero.
    const double y = area.height() > 0 && high > low ? low + (area.bottom() - widget_point.y()) * (high - low) / area.height() : low;
    return { x, y };
}

void KxPlot::mouseMoveEvent(QMouseEvent* event)
{
    if (tracker_) {
        tracker_pos_ = event->position();
        // The text is fetched on a move and not on a paint, so new samples under a resting mouse
        // leave it as it is.
        tracker_text_ = tracker_(toPlot(tracker_pos_));
        update();
    }
    QFrame::mouseMoveEvent(event);
}

void KxPlot::leaveEvent(QEvent* event)
{
    if (!tracker_text_.isEmpty()) {
        tracker_text_.clear();
        update();
    }
    QFrame::leaveEvent(event);
}

void KxPlot::yExtent(double* low, double* high) const
{
    if (fixed_y_) {
        *low = y_min_;
        *high = y_max_;
        return;
    }
    // The first array with samples replaces the preset limits and later ones only widen them.
    // Without this flag samples from 5 to 8 would give 0 to 8. Samples outside the x range shown
    // count too.
    bool any = false;
    auto take = [&](const double* y, int count) {
        if (count <= 0)
            return;
        const auto [lo, hi] = std::minmax_element(y, y + count);
        *low = any ? std::min(*low, *lo) : *lo;
        *high = any ? std::max(*high, *hi) : *hi;
        any = true;
    };
    take(y_, count_);
    for (const Series& series : series_)
        take(series.y, series.count);
    if (!any) {
        *low = 0.0;
        *high = 1.0;
    }
}

void KxPlot::drawSeries(QPainter& painter, const Series& series, double low, double high) const
{
    const QRectF area = plotArea();
    // A flat free range draws the curve in the middle; a fixed range of no height on its baseline.
    const bool flat = !(high > low);
    const double x_scale = area.width() / (x_max_ - x_min_);
    const double y_scale = flat ? 0.0 : area.height() / (high - low);
    const double* xs = series.x;
    const double* ys = series.y;
    // With an x range of 0 to 10 on 200 pixels, a sample at 2.5 lands 50 pixels from the left
    // edge.
    auto map = [&](int i) {
        const double y = flat ? (fixed_y_ ? area.bottom() : area.center().y()) : area.bottom() - (ys[i] - low) * y_scale;
        return QPointF(area.left() + (xs[i] - x_min_) * x_scale, y);
    };

    // Only the samples around the shown range are drawn; one on each side keeps the line to the edge.
    QPainterPath path;
    bool started = false;
    QPointF first;
    QPointF last;
    for (int i = 0; i < series.count; ++i) {
        // The test looks at direct neighbours, so x is expected in ascending order. For a range of
        // 10 to 20 and x values 0, 8, 12, 18, 25, 30, the samples 8 and 25 stay as edge neighbours
        // while 0 and 30 are dropped. Two samples on opposite sides of the range both stay, so the
        // line between them still crosses the plot.
        const bool next_inside = i + 1 < series.count && xs[i + 1] >= x_min_;
        const bool prev_inside = i > 0 && xs[i - 1] <= x_max_;
        if ((xs[i] < x_min_ && !next_inside) || (xs[i] > x_max_ && !prev_inside))
            continue;
        // A NaN or infinite sample is left out, and the finite samples around it are joined by a
        // straight line.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            continue;
        const QPointF point = map(i);
        if (started) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
            first = point;
            started = true;
        }
        last = point;
    }
    if (!started)
        return;
    if (series.fill.style() != Qt::NoBrush) {
        const double baseline = flat ? (fixed_y_ ? area.bottom() : area.center().y()) : area.bottom() - (0.0 - low) * y_scale;
        // The outline is closed on a copy, so the pen below strokes the curve alone and not the
        // sides and baseline of the fill.
        QPainterPath area_path = path;
        area_path.lineTo(last.x(), baseline);
        area_path.lineTo(first.x(), baseline);
        area_path.closeSubpath();
        painter.fillPath(area_path, series.fill);
    }
    painter.setPen(series.pen);
    // A lone sample gives a path with no line to stroke, so it is drawn as a dot.
    if (path.elementCount() == 1)
        painter.drawPoint(path.elementAt(0));
    else
        painter.drawPath(path);
}

void KxPlot::paintEvent(QPaintEvent* event)
{
    // This painter must end before QFrame::paintEvent() runs, because a widget takes only one
    // active painter at a time; the inner scope sees to that.
    if (background_) {
        QPainter back(this);
        back.fillRect(contentsRect(), QBrush(*background_));
    }
    QFrame::paintEvent(event);
    const QRectF area = plotArea();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    double low = 0.0;
    double high = 1.0;
    yExtent(&low, &high);
    QPainter painter(this);
    // The neighbours kept outside the x range, and samples beyond a fixed y range, map to points
    // outside the plot; the clip cuts them off.
    painter.setClipRect(contentsRect());
    painter.setRenderHint(QPainter::Antialiasing, antialiased_);
    if (count_ > 0)
        drawSeries(painter, { x_, y_, count_, QPen(pen_color_, line_width_), Qt::NoBrush }, low, high);
    for (const Series& series : std::as_const(series_))
        drawSeries(painter, series, low, high);
    if (!tracker_text_.isEmpty()) {
        const QFontMetrics metrics = painter.fontMetrics();
        QRectF box = metrics.boundingRect(tracker_text_);
        box.adjust(-3, -1, 3, 1);
        // beside the cursor, kept inside the plot
        QPointF at = tracker_pos_ + QPointF(12, -box.height() - 4);
        // The right limit comes first and the left one second, so a box wider than the plot starts
        // at its left edge. In an area from 0 to 200 with a box 60 wide, a cursor at 180 asks for
        // 192 and gets 140.
        at.setX(std::min(at.x(), area.right() - box.width()));
        at.setX(std::max(at.x(), area.left()));
        at.setY(std::max(at.y(), area.top()));
        box.moveTopLeft(at);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(box);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(box, Qt::AlignCenter, tracker_text_);
    }
}

#include "moc_KxPlot.cpp"
