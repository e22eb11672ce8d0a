/*
 * Turns mouse input into edits of a shared curve's knots and paints the curve from cached samples.
 * The mouse handlers convert pixels with to_curve; a press picks a knot through find_knot, moves
 * rewrite that knot in place, and a right-button release adds or deletes one. After an edit
 * update_curves samples the curve again and sets the axis ranges that painting and the next mouse
 * event map with. Knots are written under the curve's own lock and the pointer is swapped under
 * spline_guard. Emitted signals run the owner's slots directly, so the curve can be replaced
 * during a call.
 */
#include "kxSplineWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Half the side of the square within which a press hits a knot, in curve units.
constexpr double kHitDistance = 16.0;
// Distance a dragged inner knot keeps from its neighbours, in curve units.
constexpr float kNeighbourGap = 8.0f;
// Knots closer than this in x cannot be told apart once x is stored as an integer.
constexpr float kMinKnotSpacing = 1.0f;
// In pixels, unlike the distances above, so a knot is drawn equally large at every axis scale.
constexpr double kDiamondSize = 8.0;

QPolygonF diamond(QPointF centre)
{
    const double r = kDiamondSize / 2.0;
    return QPolygonF({ centre + QPointF(0, -r), centre + QPointF(r, 0), centre + QPointF(0, r),
        centre + QPointF(-r, 0) });
}

}  // namespace

kxSplineWidget::kxSplineWidget(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::ArrowCursor);
}

// Code that takes the first or last knot, or the neighbours of one, relies on this check having
// passed.
bool kxSplineWidget::has_curve() const
{
    return spline && spline->knots.size() >= 2;
}

// The guard covers only the swap. It is released before the signal, because a slot that calls
// get_data would otherwise lock the same non-recursive mutex twice. The selection is cleared since
// its indexes belong to the previous curve.
void kxSplineWidget::set_spline(const std::shared_ptr<aaAaa::aaSpline>& new_spline)
{
    {
        std::lock_guard guard(spline_guard);
        spline = new_spline;
    }
    selected_knot = -1;
    selected_marker = -1;
    if (!has_curve()) {
        plot_shown = false;
        update();
        return;
    }
    update_curves();
    plot_shown = true;
    emit selectValuesChanged(0, 0);
}

// The copied pointer keeps the curve alive if set_spline replaces it meanwhile, and sampling
// outside the guard does not hold up that replacement.
int kxSplineWidget::get_data(int sample_step, QVector<double>& lut)
{
    std::shared_ptr<aaAaa::aaSpline> curve;
    {
        std::lock_guard guard(spline_guard);
        curve = spline;
    }
    return aaAaa::sample_spline(curve, sample_step, lut);
}

void kxSplineWidget::update_curves()
{
    if (!has_curve())
        return;
    // When sampling fails, the axis ranges stay as they were and no repaint is requested.
    if (!aaAaa::sample_plot(*spline, step, plot))
        return;
    axis_x_max = spline->knots.back().x;
    axis_y_max = plot.maximum;
    update();
}

// Dividing by width - 1 puts the last knot on the last column. At 1024 x 256 with axes to 1023 and
// 255, the point (512, 128) lands on (512, 127). Sizes below two pixels and empty axes are
// replaced by 1, so nothing divides by zero.
QPointF kxSplineWidget::to_pixel(double x, double y) const
{
    const double columns = std::max(width() - 1, 1);
    const double rows = std::max(height() - 1, 1);
    const double x_span = axis_x_max > 0.0 ? axis_x_max : 1.0;
    const double y_span = axis_y_max > 0.0 ? axis_y_max : 1.0;
    return { x * columns / x_span, rows - y * rows / y_span };
}

// Nothing is clamped here: at height 256 with an axis to 255, row -35 gives y = 290. Callers bound
// the result themselves.
QPointF kxSplineWidget::to_curve(QPointF pixel) const
{
    const double columns = std::max(width() - 1, 1);
    const double rows = std::max(height() - 1, 1);
    const double x_span = axis_x_max > 0.0 ? axis_x_max : 1.0;
    const double y_span = axis_y_max > 0.0 ? axis_y_max : 1.0;
    return { pixel.x() * x_span / columns, (rows - pixel.y()) * y_span / rows };
}

// The first knot in order within reach wins, not the nearest. Reach is in curve units, so it
// shrinks on screen: on a 512-pixel-wide editor with x to 1023 it is about 8 pixels. It sets
// selected_marker and emits on a hit and on a miss; storing selected_knot is left to the caller.
int kxSplineWidget::find_knot(QPointF pos)
{
    if (!spline)
        return -1;
    const std::vector<aaAaa::aaKnot>& knots = spline->knots;
    for (size_t i = 0; i < knots.size(); ++i) {
        if (std::abs(knots[i].x - pos.x()) < kHitDistance && std::abs(knots[i].y - pos.y()) < kHitDistance) {
            selected_marker = static_cast<int>(i);
            emit selectValuesChanged(knots[i].x, knots[i].y);
            return static_cast<int>(i);
        }
    }
    selected_marker = -1;
    emit selectValuesChanged(0, 0);
    return -1;
}

void kxSplineWidget::marker_selected(QPointF pos)
{
    if (!has_curve() || !isEnabled())
        return;
    selected_knot = find_knot(pos);
    update();
}

void kxSplineWidget::marker_moved(QPointF pos)
{
    if (!has_curve() || !isEnabled() || selected_knot < 0 || selected_marker < 0)
        return;
    std::vector<aaAaa::aaKnot>& knots = spline->knots;
    const int last = static_cast<int>(knots.size()) - 1;
    if (selected_knot > last)
        return;
    const int k = selected_knot;
    float x = knots[static_cast<size_t>(k)].x;
    float y = static_cast<float>(pos.y());
    // End knots keep their x, so the curve continues to span the same input range.
    if (k != 0 && k != last) {
        const float previous = knots[static_cast<size_t>(k - 1)].x;
        const float next = knots[static_cast<size_t>(k + 1)].x;
        float wanted = static_cast<float>(pos.x());
        if (wanted >= next - kNeighbourGap)
            wanted = next - kNeighbourGap;
        // The lower bound is applied last and wins when both cannot hold. Between neighbours at
        // 100 and 110, a wish for 300 becomes 102 and then 108. Between 100 and 108 it becomes 100
        // and then 108, which touches the next knot, so the spacing test below restores the old x.
        if (wanted <= previous + kNeighbourGap)
            wanted = previous + kNeighbourGap;
        x = wanted;
    }
    if (spline->limited) {
        if (x < spline->x_min)
            x = spline->x_min;
        else if (x > spline->x_max)
            x = spline->x_max;
        if (y < spline->y_min)
            y = spline->y_min;
        else if (y > spline->y_max)
            y = spline->y_max;
    }
    // Between neighbours too close for the gap the knot keeps its x: the knots must stay in
    // increasing x, at least one unit apart, or the curve could no longer be evaluated.
    const bool after_previous = k == 0 || x - knots[static_cast<size_t>(k - 1)].x >= kMinKnotSpacing;
    const bool before_next = k == last || knots[static_cast<size_t>(k + 1)].x - x >= kMinKnotSpacing;
    if (!after_previous || !before_next)
        x = knots[static_cast<size_t>(k)].x;
    {
        std::lock_guard guard(spline->lock);
        knots[static_cast<size_t>(k)] = { x, y };
    }
    update_curves();
    // Reports the stored position after all bounds, not the mouse position.
    emit selectValuesChanged(x, y);
}

bool kxSplineWidget::can_insert(float x) const
{
    const std::vector<aaAaa::aaKnot>& knots = spline->knots;
    if (max_knots <= 0 || static_cast<int>(knots.size()) >= max_knots)
        return false;
    // Written as a negated range so that a NaN is refused too. The ends are excluded, so the new
    // knot has a neighbour on both sides.
    if (!(knots.front().x < x && x < knots.back().x))
        return false;
    return std::none_of(knots.begin(), knots.end(),
        [x](const aaAaa::aaKnot& knot) { return std::abs(knot.x - x) < kMinKnotSpacing; });
}

// An inner knot that is hit is deleted, an end knot is left alone, and a miss adds a knot if
// can_insert allows it.
void kxSplineWidget::right_click(QPointF pos)
{
    // The hit test's signal may make the owner hand over another curve; this one is then left alone.
    const std::shared_ptr<aaAaa::aaSpline> edited = spline;
    const QPointer<kxSplineWidget> alive(this);
    const int hit = find_knot(pos);
    // alive is tested first, because the members may no longer exist after the hit test's signal.
    if (!alive || spline != edited || !has_curve())
        return;
    std::vector<aaAaa::aaKnot>& knots = spline->knots;
    const int last = static_cast<int>(knots.size()) - 1;
    if (hit == 0 || hit == last) {
        update_curves();
        return;
    }
    if (hit > 0) {
        {
            std::lock_guard guard(spline->lock);
            knots.erase(knots.begin() + hit);
        }
        selected_marker = -1;
        // Tests the same place again, which reports a neighbour now within reach or (0, 0). A
        // deletion therefore emits twice.
        selected_knot = find_knot(pos);
        if (alive)
            update_curves();
        return;
    }
    const float x = static_cast<float>(pos.x());
    float y = static_cast<float>(pos.y());
    // A right-click pressed inside and released outside the editor lands beyond the y limits.
    if (spline->limited)
        y = std::clamp(y, spline->y_min, std::max(spline->y_min, spline->y_max));
    if (can_insert(x)) {
        {
            // can_insert has put x strictly between the ends, so the search finds a later knot and
            // the order in x is kept.
            std::lock_guard guard(spline->lock);
            const auto place = std::find_if(
                knots.begin() + 1, knots.end(), [x](const aaAaa::aaKnot& knot) { return knot.x > x; });
            knots.insert(place, aaAaa::aaKnot { x, y });
        }
        // Owners rebuild their tables on every emission, so the new knot is announced too.
        emit selectValuesChanged(0, 0);
        if (!alive)
            return;
    }
    selected_knot = -1;
    selected_marker = -1;
    update_curves();
}

void kxSplineWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        marker_selected(to_curve(event->pos()));
}

void kxSplineWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own; the held ones are in buttons().
    if (event->buttons() & Qt::LeftButton)
        marker_moved(to_curve(event->pos()));
}

void kxSplineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Ctrl+right-click belongs to the context menu.
    if (!has_curve() || event->modifiers() == Qt::ControlModifier)
        return;
    switch (event->button()) {
    case Qt::LeftButton:
        // Moves after the release find no held knot and change nothing.
        selected_marker = -1;
        selected_knot = -1;
        update_curves();
        break;
    case Qt::RightButton:
        right_click(to_curve(event->pos()));
        break;
    default:
        update_curves();
        break;
    }
}

void kxSplineWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->modifiers() != Qt::ControlModifier || !spline)
        return;
    QMenu menu(this);
    QAction* cubic = menu.addAction(tr("Cubic"));
    QAction* linear = menu.addAction(tr("Linear"));
    cubic->setCheckable(true);
    linear->setCheckable(true);
    (spline->type == 0 ? cubic : linear)->setChecked(true);
    const QPointer<kxSplineWidget> alive(this);
    // Returns null when the menu is dismissed, which matches neither action, so nothing is
    // emitted.
    QAction* chosen = menu.exec(event->globalPos());
    if (!alive)
        return;
    if (chosen == cubic)
        emit switchType(0);
    else if (chosen == linear)
        emit switchType(1);
}

void kxSplineWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // Samples are needed below, where the diagonal ends at the last one.
    if (!plot_shown || !has_curve() || plot.x.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);

    const size_t n = plot.x.size();
    QPolygonF curve(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
        curve[static_cast<qsizetype>(i)] = to_pixel(plot.x[i], plot.y[i]);
    // The reference diagonal: y grows by maximum / n per sample, a straight line.
    const double last_y = axis_y_max / static_cast<double>(n) * static_cast<double>(n - 1);
    // The diagonal is drawn before the curve, which therefore covers it where they meet. With
    // 10,240 samples and a top of 255 it ends at about 254.98.
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(to_pixel(0.0, 0.0), to_pixel(plot.x.back(), last_y));
    painter.setPen(QPen(Qt::magenta, 1));
    painter.drawPolyline(curve);

    const std::vector<aaAaa::aaKnot>& knots = spline->knots;
    // Black marks a knot only while the press and the last hit test agree on it.
    const bool held = selected_knot >= 0 && selected_knot == selected_marker;
    for (size_t i = 0; i < knots.size(); ++i) {
        const QColor colour = held && static_cast<int>(i) == selected_knot ? Qt::black : Qt::green;
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(diamond(to_pixel(knots[i].x, knots[i].y)));
    }
}

#include "moc_kxSplineWidget.cpp"
