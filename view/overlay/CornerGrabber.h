#pragma once

// A corner handle of a movable, resizable rectangle (a reticle, an information overlay). The
// handle only draws itself and turns red under the pointer; its owner installs itself as the
// handle's scene event filter and does the resizing, keeping the press position and the mouse
// state in the handle.

#include <QColor>
#include <QGraphicsItem>
#include <QPen>
#include <QPointF>

class CornerGrabber : public QGraphicsItem {
public:
    // corner: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    CornerGrabber(QGraphicsItem* parent, int corner);
    ~CornerGrabber() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int get_corner() const { return corner; }
    int get_mouse_state() const { return mouse_state; }
    void set_mouse_state(int state) { mouse_state = state; }

    // Pointer position at the last press, in the handle's coordinates.
    QPointF press_pos;
    QColor colour { Qt::black };
    QPen pen { QBrush(Qt::black), 2 };
    double width = 6;
    double height = 6;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    int corner;
    int mouse_state = 0; // 0 released, 1 pressed, 2 moving
};
