#include "KxPlot.h"

#include <QPainter>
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

void KxPlot::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (count_ <= 0)
        return;
    const QRectF area = QRectF(contentsRect()).adjusted(line_width_ / 2.0, line_width_ / 2.0,
                                                        -line_width_ / 2.0, -line_width_ / 2.0);
    if (area.width() <= 0 || area.height() <= 0)
        return;

    double low = y_min_;
    double high = y_max_;
    if (!fixed_y_) {
        const auto [lo, hi] = std::minmax_element(y_, y_ + count_);
        low = *lo;
        high = *hi;
    }
    const bool flat = !(high > low);
    const double x_scale = area.width() / (x_max_ - x_min_);
    const double y_scale = flat ? 0.0 : area.height() / (high - low);
    auto map = [&](int i) {
        const double y = flat ? area.center().y() : area.bottom() - (y_[i] - low) * y_scale;
        return QPointF(area.left() + (x_[i] - x_min_) * x_scale, y);
    };

    // Only the samples around the shown range are drawn; one on each side keeps the line to the edge.
    QPainterPath path;
    bool started = false;
    for (int i = 0; i < count_; ++i) {
        const bool next_inside = i + 1 < count_ && x_[i + 1] >= x_min_;
        const bool prev_inside = i > 0 && x_[i - 1] <= x_max_;
        if ((x_[i] < x_min_ && !next_inside) || (x_[i] > x_max_ && !prev_inside))
            continue;
        if (!std::isfinite(x_[i]) || !std::isfinite(y_[i]))
            continue;
        const QPointF point = map(i);
        if (started) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
            started = true;
        }
    }
    if (!started)
        return;
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setRenderHint(QPainter::Antialiasing, antialiased_);
    painter.setPen(QPen(pen_color_, line_width_));
    if (path.elementCount() == 1)
        painter.drawPoint(path.elementAt(0));
    else
        painter.drawPath(path);
}
