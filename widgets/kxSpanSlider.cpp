/*
 * Keeps two handles on one slider, each with a committed value (lower, upper) and a drawn position
 * (lowerPos, upperPos). Mouse and keyboard move positions; setSpan turns them into values, for a
 * drag at once with tracking on, or on release through movePressedHandle with it off. Handles may
 * cross: the roles then swap, so that lastPressed, mainControl and the pressed flags go on naming
 * the end that moves. The zoom window is separate from the span: a pixel rectangle plus zoomMin
 * and zoomMax, which must be changed together. A null zoomRect means that no window is shown.
 */
#include "kxSpanSlider.h"

#include "SliderMarks.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

using KX_SPAN_SLIDER::LOWER_HANDLE;
using KX_SPAN_SLIDER::NO_HANDLE;
using KX_SPAN_SLIDER::SPAN_HANDLE;
using KX_SPAN_SLIDER::UPPER_HANDLE;

namespace {

// How near (in pixels) the mouse must be to a mark or the trigger for its tool tip.
constexpr int kMarkHit_px = 2;
// A press this near a handle inside the zoom window still takes the handle.
constexpr int kHandleGrab_px = 17;
// A run of event marks narrower than this is drawn as filled columns instead of an outlined box.
constexpr int kNarrowRange_px = 3;
const QColor kZoomColour(128, 128, 255, 128);

SPAN_HANDLE otherHandle(SPAN_HANDLE handle)
{
    return handle == LOWER_HANDLE ? UPPER_HANDLE : LOWER_HANDLE;
}

} // namespace

kxSpanSlider::kxSpanSlider(QWidget* parent)
    : QSlider(parent)
    , markColor(palette().color(QPalette::Dark))
    , triggerColor(Qt::red)
{
    setTickPosition(QSlider::NoTicks);
    // Moves must arrive without a button held, because mouseMoveEvent picks the tool tip for the
    // mark under the mouse.
    setMouseTracking(true);
    connect(this, &QAbstractSlider::rangeChanged, this, &kxSpanSlider::updateRange);
    // setSliderDown(false) emits sliderReleased; with tracking off this is what commits a dragged
    // position.
    connect(this, &QAbstractSlider::sliderReleased, this, &kxSpanSlider::movePressedHandle);
}

// The two ends can be out of order for a moment while setSpan emits: going from 10..20 to 30..40,
// lower is already 30 while upper is still 20. Taking the smaller one keeps lowerValue() <=
// upperValue() even then.
int kxSpanSlider::lowerValue() const
{
    return std::min(lower, upper);
}

int kxSpanSlider::upperValue() const
{
    return std::max(lower, upper);
}

void kxSpanSlider::setEventMarks(const QList<uint32_t>& new_marks)
{
    marks = new_marks;
    update();
}

void kxSpanSlider::setTriggerPosition(int value)
{
    triggerValue = value;
    update();
}

void kxSpanSlider::setTriggerColor(const QColor& colour)
{
    triggerColor = colour;
    update();
}

void kxSpanSlider::setMarkColor(const QColor& colour)
{
    markColor = colour;
    update();
}

int kxSpanSlider::zoomMinimum() const
{
    return zoomRect.isNull() ? 0 : zoomMin;
}

int kxSpanSlider::zoomMaximum() const
{
    return zoomRect.isNull() ? 0 : zoomMax;
}

// Maps over the full length of the widget, unlike grooveValueAt, which allows for the groove and
// the length of the handle. Marks, trigger and zoom window share this scale.
int kxSpanSlider::pixelFromValue(int value) const
{
    const int length = orientation() == Qt::Horizontal ? width() : height();
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value, length, false);
}

int kxSpanSlider::valueFromPixel(int x) const
{
    const int length = orientation() == Qt::Horizontal ? width() : height();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x, length, invertedAppearance());
}

QRect kxSpanSlider::handleRect(SPAN_HANDLE handle) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.sliderPosition = handle == LOWER_HANDLE ? lowerPos : upperPos;
    opt.sliderValue = handle == LOWER_HANDLE ? lower : upper;
    return style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
}

int kxSpanSlider::grooveValueAt(const QPoint& point) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    int handleLength = 0;
    int sliderMin = 0;
    int sliderMax = 0;
    if (orientation() == Qt::Horizontal) {
        handleLength = handle.width();
        sliderMin = groove.x();
        // The handle's near edge can travel only this far. With a groove from 0 to 99 and a handle
        // of 10, sliderMax is 90, and a point at 50 becomes 45 of 90, the middle of the range.
        sliderMax = groove.right() - handleLength + 1;
    } else {
        handleLength = handle.height();
        sliderMin = groove.y();
        sliderMax = groove.bottom() - handleLength + 1;
    }
    // The handle's centre follows the mouse.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pick(point) - sliderMin - handleLength / 2,
        sliderMax - sliderMin, opt.upsideDown);
}

// Sorts the two ends, clamps them to the range and emits only for what changed. lowerValueChanged
// goes out before the new upper end is stored, so a listener that needs both ends should wait for
// spanChanged.
void kxSpanSlider::setSpan(int new_lower, int new_upper)
{
    const int l = std::clamp(std::min(new_lower, new_upper), minimum(), maximum());
    const int u = std::clamp(std::max(new_lower, new_upper), minimum(), maximum());
    bool changed = false;
    if (l != lower) {
        lower = l;
        lowerPos = l;
        changed = true;
        emit lowerValueChanged(l);
    }
    if (u != upper) {
        upper = u;
        upperPos = u;
        changed = true;
        emit upperValueChanged(u);
    }
    if (changed) {
        emit spanChanged(lower, upper);
        update();
    }
}

void kxSpanSlider::setLowerValue(int new_lower)
{
    setSpan(new_lower, upper);
}

void kxSpanSlider::setUpperValue(int new_upper)
{
    setSpan(lower, new_upper);
}

void kxSpanSlider::setLowerPosition(int new_lower)
{
    if (lowerPos != new_lower)
        setLowerPositionImpl(new_lower);
}

void kxSpanSlider::setUpperPosition(int new_upper)
{
    if (upperPos != new_upper)
        setUpperPositionImpl(new_upper);
}

// The position is announced only while the slider is held. With tracking on, SliderMove makes
// triggerSpanAction commit both positions through setSpan, which repaints on a change.
// blockTracking stops this when triggerSpanAction itself is doing the moving.
void kxSpanSlider::setLowerPositionImpl(int position)
{
    lowerPos = position;
    if (!hasTracking())
        update();
    if (isSliderDown())
        emit lowerPositionChanged(position);
    if (hasTracking() && !blockTracking)
        triggerSpanAction(QAbstractSlider::SliderMove, lastPressed == LOWER_HANDLE);
}

void kxSpanSlider::setUpperPositionImpl(int position)
{
    upperPos = position;
    if (!hasTracking())
        update();
    if (isSliderDown())
        emit upperPositionChanged(position);
    if (hasTracking() && !blockTracking)
        triggerSpanAction(QAbstractSlider::SliderMove, lastPressed == UPPER_HANDLE);
}

void kxSpanSlider::setHandlePosition(SPAN_HANDLE handle, int position)
{
    if (handle == LOWER_HANDLE)
        setLowerPosition(position);
    else
        setUpperPosition(position);
}

// Clamps the span to the new range: 20..80 in a range cut to 0..50 becomes 20..50.
void kxSpanSlider::updateRange(int min, int max)
{
    Q_UNUSED(min);
    Q_UNUSED(max);
    setSpan(lower, upper);
}

void kxSpanSlider::movePressedHandle()
{
    if ((mainControl == LOWER_HANDLE && lowerPos != lower)
        || (mainControl == UPPER_HANDLE && upperPos != upper))
        triggerSpanAction(QAbstractSlider::SliderMove, true);
}

// Changes only the roles and the standing end; the caller must set the moving handle's new
// position afterwards.
void kxSpanSlider::crossHandles(SPAN_HANDLE moving)
{
    // The standing handle's end now belongs to the other role; the moving handle carries on as the
    // other handle.
    if (moving == LOWER_HANDLE)
        lowerPos = upperPos;
    else
        upperPos = lowerPos;
    std::swap(lowerPressed, upperPressed);
    lastPressed = otherHandle(lastPressed);
    if (mainControl != NO_HANDLE)
        mainControl = otherHandle(mainControl);
}

// Lets a handle be taken past the other. With positions 10 and 20, moving the lower handle to 25
// first sets lowerPos to 20 and swaps the roles, then moves the upper handle to 25: the span is
// 20..25 and the same drag goes on as the upper handle.
void kxSpanSlider::moveHandlePosition(SPAN_HANDLE handle, int position)
{
    if (handle == LOWER_HANDLE && position > upperPos) {
        crossHandles(LOWER_HANDLE);
        setUpperPosition(position);
    } else if (handle == UPPER_HANDLE && position < lowerPos) {
        crossHandles(UPPER_HANDLE);
        setLowerPosition(position);
    } else {
        setHandlePosition(handle, position);
    }
}

// A main action goes to the handle pressed last, others to its partner. The handle is picked
// before moving, since a crossing changes lastPressed. Steps start from the committed value, not
// the drawn position.
void kxSpanSlider::triggerSpanAction(QAbstractSlider::SliderAction action, bool main)
{
    const SPAN_HANDLE addressed = main ? lastPressed : otherHandle(lastPressed);
    const int current = addressed == LOWER_HANDLE ? lower : upper;
    // While this is set, the position setters do not call back into this method, so the span is
    // committed once, by the setSpan at the end.
    blockTracking = true;
    bool move = true;
    int target = current;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        target = std::clamp(current + singleStep(), minimum(), maximum());
        break;
    case QAbstractSlider::SliderSingleStepSub:
        target = std::clamp(current - singleStep(), minimum(), maximum());
        break;
    case QAbstractSlider::SliderToMinimum:
        target = minimum();
        break;
    case QAbstractSlider::SliderToMaximum:
        target = maximum();
        break;
    default: // no action and moves: the values follow the positions
        move = false;
        break;
    }
    if (move)
        moveHandlePosition(addressed, target);
    blockTracking = false;
    setSpan(lowerPos, upperPos);
}

// zmax is output only, derived from zmin. The span must not exceed the range, which holds for
// range >> zoomLevel. In 0..100 with span 50, a zmin of 70 would end at 120 and is pulled back to
// 50..100.
void kxSpanSlider::spanPinned(int span, int& zmin, int& zmax) const
{
    if (zmin < minimum()) {
        zmin = minimum();
        zmax = minimum() + span;
    } else {
        zmax = zmin + span;
    }
    if (zmax > maximum()) {
        zmax = maximum();
        zmin = maximum() - span;
    }
}

void kxSpanSlider::changeZoom(bool in)
{
    if (zoomRect.isNull())
        return;
    const int range = maximum() - minimum();
    if (in) {
        // Stops before the window's span would be 2 or less: a range of 100 goes 50, 25, 12, 6, 3
        // and stays at level 5, since 100 >> 6 is 1.
        if (zoomLevel < MAX_ZOOM_LEVEL && (range >> (zoomLevel + 1)) > 2)
            ++zoomLevel;
    } else if (zoomLevel > 1) {
        --zoomLevel;
    }

    const int span = range >> zoomLevel;
    if (zoomLevel == 0) {
        // The range is too small to zoom: the window covers everything.
        zoomRect = rect();
        zoomMin = minimum();
        zoomMax = maximum();
        emit zoom_changing();
        return;
    }
    // The centre is QSlider's own value, not one of the two handles.
    const int p = pixelFromValue(value());
    const int w = width() >> zoomLevel;
    // When too narrow to draw, the rectangle keeps its last width while the values go on
    // narrowing.
    if (w > 1) {
        zoomRect.setLeft(p - w / 2);
        zoomRect.setRight(p + w / 2);
    }
    // At an edge the window is pushed back inside and its values are pinned to that end of the
    // range, so that rectangle and values agree.
    if (zoomRect.left() < 0) {
        zoomRect.moveLeft(1);
        zoomMin = minimum();
        zoomMax = minimum() + span;
    } else if (zoomRect.right() > width() - 1) {
        zoomRect.moveRight(width() - 2);
        zoomMax = maximum();
        zoomMin = maximum() - span;
    } else {
        zoomMin = value() - span / 2;
        spanPinned(span, zoomMin, zoomMax);
    }
    emit zoom_changing();
}

void kxSpanSlider::centerZoom(int value)
{
    if (zoomRect.isNull())
        return;
    const int span = (maximum() - minimum()) >> zoomLevel;
    zoomMin = value - span / 2;
    spanPinned(span, zoomMin, zoomMax);
    zoomRect.moveCenter(QPoint(pixelFromValue(value), zoomRect.center().y()));
    if (zoomRect.left() < 0)
        zoomRect.moveLeft(0);
    if (zoomRect.right() > width() - 1)
        zoomRect.moveRight(width() - 1);
    update();
}

// The first matching mark wins over the trigger text and over later marks. In a run the number is
// that of the pixel under the mouse; a single mark reports its own frame even from 2 pixels away.
QString kxSpanSlider::toolTipAt(int x) const
{
    QString text;
    if (triggerValue >= minimum() && triggerValue <= maximum()
        && std::abs(x - pixelFromValue(triggerValue)) <= kMarkHit_px)
        text = tr("Trigger Frame");
    for (const SliderMarks::Mark& mark : SliderMarks::parse(marks)) {
        if (mark.isRange) {
            if (mark.last < minimum() || mark.first > maximum())
                continue;
            const int start = pixelFromValue(std::max(mark.first, minimum()));
            const int end = pixelFromValue(std::min(mark.last, maximum()));
            if (x >= start - kMarkHit_px && x <= end + kMarkHit_px) {
                text = tr("Frame %1").arg(valueFromPixel(x));
                break;
            }
        } else if (mark.first >= minimum() && mark.first <= maximum()
            && std::abs(x - pixelFromValue(mark.first)) <= kMarkHit_px) {
            text = tr("Frame %1").arg(mark.first);
            break;
        }
    }
    return text;
}

void kxSpanSlider::initStyleOption(QStyleOptionSlider* option) const
{
    QSlider::initStyleOption(option);
    // The base class fills these from its single value. The upper handle is the default here, and
    // code that deals with the lower one must override both.
    option->sliderPosition = upperPos;
    option->sliderValue = upper;
}

void kxSpanSlider::drawSpan(QStylePainter& painter, const QRect& rect) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    if (horizontal)
        groove.adjust(0, 0, -1, 0);
    else
        groove.adjust(0, 0, 0, -1);

    const QColor highlight = palette().color(QPalette::Highlight);
    QLinearGradient gradient = horizontal
        ? QLinearGradient(groove.center().x(), groove.top(), groove.center().x(), groove.bottom())
        : QLinearGradient(groove.left(), groove.center().y(), groove.right(), groove.center().y());
    gradient.setColorAt(0, highlight.darker(120));
    gradient.setColorAt(1, highlight.lighter(120));
    QPen pen(highlight.darker(horizontal ? 130 : 150), 0);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(gradient);
    painter.drawRect(rect.intersected(groove));
}

void kxSpanSlider::drawHandle(QStylePainter& painter, SPAN_HANDLE handle) const
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SliderHandle;
    const QStyle::SubControl pressed = handle == LOWER_HANDLE ? lowerPressed : upperPressed;
    opt.sliderPosition = handle == LOWER_HANDLE ? lowerPos : upperPos;
    opt.sliderValue = handle == LOWER_HANDLE ? lower : upper;
    if (pressed == QStyle::SC_SliderHandle) {
        opt.activeSubControls = pressed;
        opt.state |= QStyle::State_Sunken;
    }
    painter.drawComplexControl(QStyle::CC_Slider, opt);
}

// Painted from back to front: marks, groove, span, trigger, handles, zoom window. A later layer
// covers an earlier one, so the order decides what stays visible.
void kxSpanSlider::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // Event marks.
    painter.setPen(markColor);
    for (const SliderMarks::Mark& mark : SliderMarks::parse(marks)) {
        if (mark.last < minimum() || mark.first > maximum())
            continue;
        if (mark.isRange) {
            const int start = pixelFromValue(std::max(mark.first, minimum()));
            const int end = pixelFromValue(std::min(mark.last, maximum()));
            if (end - start < kNarrowRange_px) {
                // Too narrow for an outlined box: the run's own columns, never its neighbours'
                // (many short runs then still show their gaps).
                painter.fillRect(QRect(QPoint(start, 1), QPoint(end, height() - 2)), markColor);
                continue;
            }
            painter.setBrush(Qt::yellow);
            painter.drawRect(QRect(QPoint(start, 1), QPoint(end - 2, height() - 2)));
        } else {
            const int x = pixelFromValue(mark.first);
            painter.drawLine(x, 0, x, height());
        }
    }

    // Groove, drawn empty: the span is ours.
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.sliderValue = minimum();
    opt.sliderPosition = minimum();
    opt.subControls = QStyle::SC_SliderGroove;
    painter.drawComplexControl(QStyle::CC_Slider, opt);

    // The span between the two handle centres.
    const QPoint lowerCentre = handleRect(LOWER_HANDLE).center();
    const QPoint upperCentre = handleRect(UPPER_HANDLE).center();
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    QRect spanRect;
    if (orientation() == Qt::Horizontal) {
        spanRect = QRect(QPoint(std::min(lowerCentre.x(), upperCentre.x()), groove.center().y() - 2),
            QPoint(std::max(lowerCentre.x(), upperCentre.x()), groove.center().y() + 1));
    } else {
        spanRect = QRect(QPoint(groove.center().x() - 2, std::min(lowerCentre.y(), upperCentre.y())),
            QPoint(groove.center().x() + 1, std::max(lowerCentre.y(), upperCentre.y())));
    }
    drawSpan(painter, spanRect);

    // Trigger mark.
    if (triggerValue >= minimum() && triggerValue <= maximum()) {
        painter.setPen(triggerColor);
        const int x = pixelFromValue(triggerValue);
        painter.drawLine(x, 0, x, height());
    }

    // Handles, the one pressed last on top.
    if (mainControl == LOWER_HANDLE) {
        drawHandle(painter, UPPER_HANDLE);
        drawHandle(painter, LOWER_HANDLE);
    } else {
        drawHandle(painter, LOWER_HANDLE);
        drawHandle(painter, UPPER_HANDLE);
    }

    if (!zoomRect.isNull())
        painter.fillRect(zoomRect, kZoomColour);
}

void kxSpanSlider::mousePressEvent(QMouseEvent* event)
{
    // Ignores a press while another button is down, as buttons() then holds more than button(),
    // and a range with a single value.
    if (minimum() == maximum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    const bool inZoom = !zoomRect.isNull() && zoomRect.contains(point);
    if (event->button() == Qt::LeftButton && inZoom) {
        zoomDragging = true;
        dragPos = point;
    }

    const int v = grooveValueAt(point);
    // On a tie the upper handle is taken; when both stand together, mouseMoveEvent hands over to
    // the lower one if the drag goes down.
    const SPAN_HANDLE handle = std::abs(lowerPos - v) < std::abs(upperPos - v) ? LOWER_HANDLE : UPPER_HANDLE;
    const QRect handleArea = handleRect(handle);
    // Outside the window the nearest handle is taken however far away; inside it only within
    // kHandleGrab_px, which leaves the rest of the window free for dragging it.
    const bool grabbed = !(inZoom
        && !handleArea.adjusted(-kHandleGrab_px, -kHandleGrab_px, kHandleGrab_px, kHandleGrab_px)
                .contains(point));
    if (grabbed) {
        if (handle == LOWER_HANDLE)
            lowerPressed = QStyle::SC_SliderHandle;
        else
            upperPressed = QStyle::SC_SliderHandle;
        mainControl = handle;
        lastPressed = handle;
        // Must come before the jump: the position setters emit their signals only while the slider
        // is down.
        setSliderDown(true);
        // A press on the handle itself takes it where it stands; elsewhere it jumps to the mouse.
        if (!handleArea.contains(point))
            setHandlePosition(handle, v);
        pressValue = handle == LOWER_HANDLE ? lower : upper;
        emit sliderPressed(handle);
        update();
    }
    firstMovement = true;
    event->accept();
}

void kxSpanSlider::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();

    if (zoomDragging) {
        // The shift is cut so that the window stays inside: with width 400, left 280, a window 100
        // wide and dx 40, dx becomes 20.
        int dx = point.x() - dragPos.x();
        if (zoomRect.left() + dx < 0)
            dx = -zoomRect.left();
        if (zoomRect.left() + zoomRect.width() + dx > width())
            dx = width() - (zoomRect.left() + zoomRect.width());
        zoomRect.translate(dx, 0);
        update();
        const int span = (maximum() - minimum()) >> zoomLevel;
        // At either edge the values are tied to the end of the range, which rounding from the
        // centre pixel could miss.
        if (zoomRect.left() == 0) {
            zoomMin = minimum();
            zoomMax = zoomMin + span;
        } else if (zoomRect.left() + zoomRect.width() == width()) {
            zoomMax = maximum();
            zoomMin = maximum() - span;
        } else {
            zoomMin = valueFromPixel(zoomRect.center().x()) - span / 2;
            spanPinned(span, zoomMin, zoomMax);
        }
        dragPos = point;
        emit zoom_moving();
    }

    // Set before the check for a held handle, so that it also follows plain hovering; event()
    // shows it later.
    setToolTip(toolTipAt(point.x()));

    if (lowerPressed != QStyle::SC_SliderHandle && upperPressed != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }

    QStyleOptionSlider opt;
    initStyleOption(&opt);
    int v = grooveValueAt(point);
    const int maxDragDistance = style()->pixelMetric(QStyle::PM_MaximumDragDistance, &opt, this);
    if (maxDragDistance >= 0
        && !rect()
                .adjusted(-maxDragDistance, -maxDragDistance, maxDragDistance, maxDragDistance)
                .contains(point))
        v = pressValue;

    if (firstMovement) {
        if (lower != upper) {
            firstMovement = false;
        } else if (v < lower) {
            // Both handles stood together: dragging down takes the lower one.
            std::swap(lowerPressed, upperPressed);
            mainControl = otherHandle(mainControl == NO_HANDLE ? UPPER_HANDLE : mainControl);
            lastPressed = otherHandle(lastPressed);
            firstMovement = false;
        }
    }

    // Read again on each move, since a crossing swaps the pressed flags.
    const SPAN_HANDLE held = lowerPressed == QStyle::SC_SliderHandle ? LOWER_HANDLE : UPPER_HANDLE;
    moveHandlePosition(held, v);
    event->accept();
}

void kxSpanSlider::mouseReleaseEvent(QMouseEvent* event)
{
    zoomDragging = false;
    QSlider::mouseReleaseEvent(event);
    // Emits sliderReleased if the slider was down, which runs movePressedHandle; mainControl and
    // the positions must still be those of the drag.
    setSliderDown(false);
    lowerPressed = QStyle::SC_None;
    upperPressed = QStyle::SC_None;
    update();
}

void kxSpanSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default forwards a double click to mousePressEvent, so it also acts as a press on the
    // handles.
    QSlider::mouseDoubleClickEvent(event);
    if (zoomRect.isNull()) {
        zoomLevel = 0;
        // changeZoom returns at once on a null zoomRect, so the rectangle is set first. Its
        // zoom_changing is emitted before zoom_showing.
        zoomRect = rect();
        if (zoomRect.isValid())
            changeZoom(true);
        emit zoom_showing();
    } else {
        zoomRect = QRect();
        emit zoom_hiding();
    }
    update();
}

void kxSpanSlider::keyPressEvent(QKeyEvent* event)
{
    // The base class handles the key first, on the slider's own value; the span is moved after
    // that.
    QSlider::keyPressEvent(event);
    const bool horizontal = orientation() == Qt::Horizontal;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    bool main = true;
    switch (event->key()) {
    case Qt::Key_Left:
        // Keys along the slider move the handle pressed last, keys across it the other one.
        main = horizontal;
        action = invertedAppearance() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        main = horizontal;
        action = invertedAppearance() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        main = !horizontal;
        action = invertedControls() ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Down:
        main = !horizontal;
        action = invertedControls() ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Home:
        // Whichever handle was pressed last, Home addresses the lower one and End the upper: in a
        // range of 0..100, 20..80 becomes 0..80 or 20..100.
        main = lastPressed == LOWER_HANDLE;
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        main = lastPressed == UPPER_HANDLE;
        action = SliderToMaximum;
        break;
    default:
        event->ignore();
        return;
    }
    triggerSpanAction(action, main);
}

// The base class is not called, so the wheel changes neither a handle nor the slider's own value;
// accepting the event keeps it from the parent widgets.
void kxSpanSlider::wheelEvent(QWheelEvent* event)
{
    if (!zoomRect.isNull())
        changeZoom(event->angleDelta().y() > 0);
    update();
    event->accept();
}

bool kxSpanSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), toolTip(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QSlider::event(event);
}

#include "moc_kxSpanSlider.cpp"
