/*
 * Maps a number to pixel rows and colours and paints them as a gauge. The setters only store their
 * argument and ask for a repaint; those that change the needed width also call updateGeometry().
 * Painting derives everything afresh: tickValues() gives the labels, scaleWidth() the room they
 * take, pipeRect() the pipe beside them, and rowOf() the row of a value. Ticks, fill and alarm
 * limit share rowOf(), so they line up.
 */
#include "kxThermo.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 4; // above and below the pipe, for the labels' halves
constexpr int kTickLength = 4;
constexpr int kGap = 2; // between the tick ends and the pipe
constexpr int kBorder = 1; // the pipe's frame

} // namespace

kxColorMap::kxColorMap(const QColor& from, const QColor& to)
{
    addColorStop(0.0, from);
    addColorStop(1.0, to);
}

void kxColorMap::addColorStop(double position, const QColor& color)
{
    position = std::clamp(position, 0.0, 1.0);
    // Finds the first stop at or after the position, so inserting there keeps the list sorted and
    // an equal position is replaced. Clamping comes first: a stop added at 1.5 replaces the one at
    // 1.0.
    const auto at
        = std::find_if(stops.begin(), stops.end(), [&](const auto& stop) { return stop.first >= position; });
    if (at != stops.end() && at->first == position)
        at->second = color;
    else
        stops.insert(at, { position, color });
}

QColor kxColorMap::colorAt(double position) const
{
    if (stops.isEmpty())
        return {};
    // Written as a negation so that a NaN position also ends here, with the first colour.
    if (!(position > stops.first().first))
        return stops.first().second;
    if (position >= stops.last().first)
        return stops.last().second;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const auto& [p1, c1] = stops.at(i);
        if (position > p1)
            continue;
        const auto& [p0, c0] = stops.at(i - 1);
        // Neighbouring stops never share a position, because addColorStop() replaces equal ones,
        // so the divisor is not zero. Halfway between red values 0 and 255 the result is 127.5,
        // rounded to 128.
        const double t = (position - p0) / (p1 - p0);
        const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        return QColor(mix(c0.red(), c1.red()), mix(c0.green(), c1.green()), mix(c0.blue(), c1.blue()));
    }
    return stops.last().second;
}

kxThermo::kxThermo(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
}

void kxThermo::setScale(double lower_bound, double upper_bound)
{
    // Bounds are kept as given. If the upper one is not above the lower one, there are no ticks
    // and no fill.
    lower = lower_bound;
    upper = upper_bound;
    updateGeometry();
    update();
}

void kxThermo::setValue(double value)
{
    // Kept unclamped, so value() returns what was set; only the drawing limits it to the scale.
    current = value;
    update();
}

void kxThermo::setAlarmLevel(double level)
{
    alarm_level = level;
    update();
}

void kxThermo::setAlarmEnabled(bool on)
{
    alarm_on = on;
    update();
}

void kxThermo::setPipeWidth(int width)
{
    pipe_width = std::max(width, 1);
    updateGeometry();
    update();
}

void kxThermo::setColorMap(const kxColorMap& map)
{
    color_map = map;
    update();
}

void kxThermo::setFillColor(const QColor& color)
{
    fill_color = color;
    update();
}

void kxThermo::setAlarmColor(const QColor& color)
{
    alarm_color = color;
    update();
}

QList<double> kxThermo::tickValues() const
{
    QList<double> ticks;
    // An empty, reversed or NaN range must stop here, since the logarithm below needs a positive,
    // finite span.
    const double span = upper - lower;
    if (!(span > 0) || !std::isfinite(span))
        return ticks;
    // At most about eight steps of 1, 2 or 5 times a power of ten.
    const double rough = span / 8.0;
    // For 0 to 100 the rough step is 12.5 and the power 10; factor 1 is too small, factor 2 fits,
    // so the step is 20 with ticks 0, 20, up to 100. The slight tolerance in the test keeps a
    // rounding error from choosing the next larger step.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (const double factor : { 1.0, 2.0, 5.0, 10.0 })
        if (rough <= factor * power * 1.0001) {
            step = factor * power;
            break;
        }
    // Starts at the first multiple of the step inside the range: 5 to 95 gives 20, 40, 60, 80. The
    // small margins keep ticks that lie on a bound despite rounding in the repeated addition, and
    // a sum that is almost zero is made exactly 0 so its label reads "0".
    for (double tick = std::ceil(lower / step - 1e-9) * step; tick <= upper + step * 1e-9; tick += step)
        ticks << (std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    return ticks;
}

int kxThermo::scaleWidth() const
{
    int widest = 0;
    for (const double tick : tickValues())
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString::number(tick)));
    // From left to right: the widest label, a gap, the tick and a gap. paintEvent() subtracts the
    // same parts from the pipe's left edge, so both must change together.
    return widest + kGap + kTickLength + kGap;
}

QRect kxThermo::pipeRect() const
{
    // Labels are centred on their rows, so half a text height is kept free for those at the two
    // ends.
    const int top = fontMetrics().height() / 2 + kMargin;
    const int bottom = height() - fontMetrics().height() / 2 - kMargin;
    return QRect(scaleWidth() + kBorder, top, pipe_width, std::max(bottom - top, 1));
}

int kxThermo::rowOf(double value, const QRect& pipe) const
{
    const double span = upper - lower;
    const double ratio = span > 0 ? std::clamp((value - lower) / span, 0.0, 1.0) : 0.0;
    // The lower bound is the bottom row and the upper bound the top row, hence height - 1 steps.
    // In a pipe 126 rows high with its bottom at 137, the value 50 of 0 to 100 gives 62.5, rounded
    // to 63, and so row 74.
    return pipe.bottom() - static_cast<int>(std::lround(ratio * (pipe.height() - 1)));
}

QSize kxThermo::sizeHint() const
{
    return QSize(scaleWidth() + pipe_width + 2 * kBorder + kGap, 150);
}

QSize kxThermo::minimumSizeHint() const
{
    return QSize(scaleWidth() + pipe_width + 2 * kBorder + kGap, fontMetrics().height() * 3);
}

void kxThermo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect pipe = pipeRect();

    // scale: ticks and labels to the left of the pipe
    painter.setPen(palette().color(QPalette::WindowText));
    const int tick_right = pipe.left() - kBorder - kGap;
    for (const double tick : tickValues()) {
        const int y = rowOf(tick, pipe);
        painter.drawLine(tick_right - kTickLength, y, tick_right, y);
        const QString label = QString::number(tick);
        const QRect box(
            0, y - fontMetrics().height() / 2, tick_right - kTickLength - kGap, fontMetrics().height());
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, label);
    }

    // the pipe: frame, background, and the fill from the lower bound to the value's row
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle, so those sides
    // are moved out by one pixel less than the left and top.
    painter.drawRect(pipe.adjusted(-kBorder, -kBorder, kBorder - 1, kBorder - 1));
    painter.fillRect(pipe, palette().color(QPalette::Base));
    if (!(upper > lower) || !std::isfinite(current))
        return;
    const int value_row = rowOf(current, pipe);
    const int alarm_row = rowOf(alarm_level, pipe);
    // The value's row is included, so even a value at or below the lower bound fills one row.
    for (int y = value_row; y <= pipe.bottom(); ++y) {
        QColor color;
        if (!color_map.isEmpty()) {
            // The top row shows the value's own colour, the rows below the colours of their places.
            const double span = upper - lower;
            // Rounding to rows shifts the place a little: row 74 in the example of rowOf() lies at
            // 63 / 125 = 0.504, while the value is at 0.5. The top row therefore uses the value
            // itself. A pipe of one row avoids a division by zero.
            const double ratio = y == value_row ? std::clamp((current - lower) / span, 0.0, 1.0)
                : pipe.height() > 1             ? double(pipe.bottom() - y) / (pipe.height() - 1)
                                                : 0.0;
            color = color_map.colorAt(ratio);
        } else {
            // Rows count downwards, so a smaller y is above the limit; the limit's own row keeps
            // the fill colour.
            color = alarm_on && y < alarm_row ? alarm_color : fill_color;
        }
        painter.fillRect(QRect(pipe.left(), y, pipe.width(), 1), color);
    }
}

#include "moc_kxThermo.cpp"
