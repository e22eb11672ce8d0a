/*
 * Paints a small filled square and recolours it as the pointer enters and leaves. The mouse
 * handlers ignore their events, so a press that gets past the parent's filter is offered to the
 * item beneath and the handle does not take the mouse grab.
 */
#include "CornerGrabber.h"

#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

CornerGrabber::CornerGrabber(QGraphicsItem* parent, int corner)
    : QGraphicsItem(parent)
    , corner(corner)
{
    // Graphics items get no hover events by default; without this the colour would not change.
    setAcceptHoverEvents(true);
}

CornerGrabber::~CornerGrabber() = default;

QRectF CornerGrabber::boundingRect() const
{
    // The origin is the handle's top-left corner, not its centre, so code that positions it must
    // allow for that.
    return QRectF(0, 0, width, height);
}

void CornerGrabber::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    pen.setCapStyle(Qt::SquareCap);
    pen.setStyle(Qt::SolidLine);
    painter->setPen(pen);
    painter->fillRect(QRectF(0, 0, width, height), QBrush(colour));
}

void CornerGrabber::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    colour = Qt::red;
    update();
}

void CornerGrabber::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    colour = Qt::black;
    update();
}

// The owner's scene event filter handles the mouse; the handle itself ignores it.
void CornerGrabber::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->ignore(); }
void CornerGrabber::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { event->ignore(); }
void CornerGrabber::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) { event->ignore(); }
void CornerGrabber::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) { event->ignore(); }
void CornerGrabber::hoverMoveEvent(QGraphicsSceneHoverEvent* event) { event->ignore(); }
