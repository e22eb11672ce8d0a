/*
 * Draws a rectangle that can be dragged and, while hovered, resized by four corner handles. The
 * stored rect is the visible region grown by margin on each side; painting and resizing work on
 * the inner region. Hover entry creates the handles if resizable is set and routes their events
 * through sceneEventFilter, which resizes the item and repositions them; hover leave deletes them.
 * Releasing a handle or the item posts an event to owner.
 */
#include "kxRectItem.h"

#include "ConversionEvent.h"
#include "CornerGrabber.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

kxRectItem::kxRectItem(const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsRectItem(rect.adjusted(-margin, -margin, margin, margin), parent)
{
    setAcceptHoverEvents(true);
}

kxRectItem::~kxRectItem()
{
    delete_grabbers();
}

QRectF kxRectItem::get_inner_rect() const
{
    return rect().adjusted(margin, margin, -margin, -margin);
}

void kxRectItem::set_size(const QSizeF& area)
{
    // clip_rect holds allowed item positions, not an area to draw. A 100 x 50 rect in a 500 x 450
    // area gives x and y from -200 to 200. If the area is not larger than the rect in both
    // directions, mouseMoveEvent falls back to the scene rectangle.
    const QRectF r = rect();
    clip_rect = QRectF((r.width() - area.width()) / 2, (r.height() - area.height()) / 2,
        area.width() - r.width(), area.height() - r.height());
}

void kxRectItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (isEnabled()) {
        painter->setPen(enabled_pen);
        painter->setBrush(enabled_brush);
    } else {
        painter->setPen(disabled_pen);
        painter->setBrush(disabled_brush);
    }
    painter->drawRect(get_inner_rect());
}

// ---- corner handles ----------------------------------------------------------------------------

void kxRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if (grabbers[0]) {
        KX_LOG_DEBUG() << "virtual void kxRectItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)"
                       << "Why are there grabbers already?!";
        delete_grabbers();
    }
    if (!resizable)
        return;
    for (int corner = 0; corner < 4; ++corner) {
        grabbers[corner] = new CornerGrabber(this, corner);
        grabbers[corner]->width = grabber_size;
        grabbers[corner]->height = grabber_size;
        grabbers[corner]->installSceneEventFilter(this);
    }
    position_grabbers();
    setCursor(Qt::ArrowCursor);
}

void kxRectItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    delete_grabbers();
}

void kxRectItem::delete_grabbers()
{
    for (CornerGrabber*& grabber : grabbers) {
        if (!grabber)
            continue;
        // Each handle is detached and taken out of the scene before deletion. Its pointer is then
        // cleared, because hover entry and position_grabbers test grabbers[0] to learn whether
        // handles exist.
        grabber->setParentItem(nullptr);
        if (grabber->scene())
            grabber->scene()->removeItem(grabber);
        delete grabber;
        grabber = nullptr;
    }
}

void kxRectItem::position_grabbers()
{
    if (!grabbers[0])
        return;
    const QRectF r = rect();
    const double gw = grabbers[0]->width;
    const double gh = grabbers[0]->height;
    const double inner_w = r.width() - 2 * margin;
    const double inner_h = r.height() - 2 * margin;
    // Handles touch the region's corners from outside, clockwise from the top left: with the
    // region's left edge at 50 and a handle 6 wide, handle 0 starts at x = 44.
    grabbers[0]->setPos(r.x() + margin - gw, r.y() + margin - gh);
    grabbers[1]->setPos(r.x() + margin + inner_w, r.y() + margin - gh);
    grabbers[2]->setPos(r.x() + margin + inner_w, r.y() + margin + inner_h);
    grabbers[3]->setPos(r.x() + margin - gw, r.y() + margin + inner_h);
}

bool kxRectItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    auto* grabber = dynamic_cast<CornerGrabber*>(watched);
    auto* mouse = dynamic_cast<QGraphicsSceneMouseEvent*>(event);
    if (!grabber || !mouse)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        grabber->set_mouse_state(1);
        grabber->press_pos = mouse->pos();
        break;
    case QEvent::GraphicsSceneMouseRelease:
        grabber->set_mouse_state(0);
        notify_owner();
        break;
    case QEvent::GraphicsSceneMouseMove:
        grabber->set_mouse_state(2);
        break;
    default:
        return false;
    }
    if (grabber->get_mouse_state() != 2)
        return true;
    if (scene() && !scene()->sceneRect().contains(mouse->scenePos()))
        return true;
    static constexpr int xsign[] = { 1, -1, -1, 1 };
    static constexpr int ysign[] = { 1, 1, -1, -1 };
    const int corner = grabber->get_corner();
    const int sx = corner >= 0 && corner < 4 ? xsign[corner] : 0;
    const int sy = corner >= 0 && corner < 4 ? ysign[corner] : 0;
    const QRectF inner = get_inner_rect();
    const double W_full = inner.width();
    const double H_full = inner.height();
    const int W = static_cast<int>(std::trunc(W_full));
    const int H = static_cast<int>(std::trunc(H_full));
    const QPointF p = mouse->pos();
    // Positions are in the handle's own coordinates and the handle follows each resize, so the
    // difference from press_pos is just the step still to be applied. Dragging corner 0 left by 10
    // with W = 100 gives 110; corner 1 has sign -1, so the same drag gives 90.
    int nw = std::max(static_cast<int>(min_size), sx * static_cast<int>(std::trunc(grabber->press_pos.x() - p.x())) + W);
    int nh = std::max(static_cast<int>(min_size), sy * static_cast<int>(std::trunc(grabber->press_pos.y() - p.y())) + H);
    // With max_area 6000 and H = 50, a request for 130 x 60 first cuts nw to 120, then nh to 50.
    // Zero or less means no limit.
    if (max_area > 0) {
        // the width gives way first, then the height
        if (H > 0 && static_cast<qint64>(nw) * H > max_area)
            nw = static_cast<int>(max_area / H);
        if (nw > 0 && static_cast<qint64>(nw) * nh > max_area)
            nh = max_area / nw;
    }
    const QRectF r = rect();
    // The fraction cut off by trunc is added back, so an inner width of 100.4 grown by 10 becomes
    // 110.4.
    setRect(QRectF(r.topLeft(),
        QSizeF(nw + 2 * margin + (W_full - W), nh + 2 * margin + (H_full - H))));
    // Moving the item keeps the opposite corner fixed: corner 0 growing from 100 to 110 wide moves
    // x by -10. Corner 2 needs no move.
    switch (corner) {
    case 0:
        moveBy(W - nw, H - nh);
        break;
    case 1:
        moveBy(0, H - nh);
        break;
    case 3:
        moveBy(W - nw, 0);
        break;
    default:
        break;
    }
    position_grabbers();
    update();
    return true;
}

// ---- dragging ----------------------------------------------------------------------------------

void kxRectItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    if (clip_rect.width() <= 0 || clip_rect.height() <= 0) {
        if (!scene())
            return;
        // The region (not the handles' margin) stays inside the scene: a region dragged to an
        // edge is measured and stored where it is drawn.
        const QRectF s = scene()->sceneRect();
        const QRectF inner = mapRectToScene(get_inner_rect());
        double dx = 0;
        double dy = 0;
        if (inner.left() < s.left())
            dx = s.left() - inner.left();
        else if (inner.right() > s.right())
            dx = s.right() - inner.right();
        if (inner.top() < s.top())
            dy = s.top() - inner.top();
        else if (inner.bottom() > s.bottom())
            dy = s.bottom() - inner.bottom();
        if (dx != 0 || dy != 0)
            moveBy(dx, dy);
        return;
    }
    KX_LOG_DEBUG() << "clip rect is not empty";
    // The size check above ensures low <= high, which std::clamp requires.
    setPos(std::clamp(x(), clip_rect.left(), clip_rect.right()), std::clamp(y(), clip_rect.top(), clip_rect.bottom()));
}

void kxRectItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    notify_owner();
}

void kxRectItem::notify_owner()
{
    // The event is queued, so owner handles it later from the event loop rather than inside the
    // mouse handler; the queue deletes it.
    if (owner)
        QCoreApplication::postEvent(owner, new QEvent(CAMERA_VIDEO::RECT_CHANGED_EVENT_TYPE), Qt::NormalEventPriority);
}
