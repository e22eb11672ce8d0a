/*
 * Turns one-finger drags into scroll bar movement, consumes touches with several fingers, and
 * hands other events and touches over an enabled slider to QScrollArea.
 */
#include "TouchScrollArea.h"

#include <QScrollBar>
#include <QSlider>
#include <QTouchEvent>

TouchScrollArea::TouchScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    // Without this attribute Qt sends the widget no touch events, and event() would never see a
    // TouchBegin.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool TouchScrollArea::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TouchBegin && type != QEvent::TouchUpdate && type != QEvent::TouchEnd)
        return QScrollArea::event(event);

    auto* touch = static_cast<QTouchEvent*>(event);
    if (touch->pointCount() != 1) {
        touch->accept();
        return true; // two fingers and more: not ours
    }
    const QPointF position = touch->point(0).position();
    const auto* slider = qobject_cast<const QSlider*>(childAt(position.toPoint()));
    if (slider && slider->isEnabled())
        return QScrollArea::event(event);

    if (type == QEvent::TouchBegin) {
        lastTouch = position;
    } else if (type == QEvent::TouchUpdate) {
        QScrollBar* horizontal = horizontalScrollBar();
        QScrollBar* vertical = verticalScrollBar();
        // The bars move against the finger so the content follows it: from x 100 to 110, the
        // horizontal value drops by 10.
        horizontal->setValue(horizontal->value() - static_cast<int>(position.x() - lastTouch.x()));
        vertical->setValue(vertical->value() - static_cast<int>(position.y() - lastTouch.y()));
        lastTouch = position;
    }
    touch->accept();
    return true;
}

#include "moc_TouchScrollArea.cpp"
