#pragma once

// A rectangle over the frame that the operator moves by dragging and resizes with four corner
// handles (CornerGrabber) that appear while the pointer hovers over it: the exposure and the
// video-trigger reticles of the video view, and the region of the white-balance dialog.
//
// The item keeps a rectangle 20 units larger than its region on every side (room for the handles
// outside the drawn rectangle); it draws and reports the region, the inner rectangle. When a drag
// or a resize ends, an owner set on the item gets an event of type 1008. GUI thread only.

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <array>

class CornerGrabber;
class QObject;

class kxRectItem : public QGraphicsRectItem {
public:
    static constexpr double margin = 20.0;
    static constexpr double min_size = 40.0;
    static constexpr double grabber_size = 10.0;

    kxRectItem(const QRectF& rect, QGraphicsItem* parent = nullptr);
    ~kxRectItem() override;

    // The region: the stored rectangle shrunk by the margin on every side.
    QRectF get_inner_rect() const;
    // Lets the item move by half the difference between area and its stored rectangle in each
    // direction (clip_rect); an empty clip rectangle keeps the region inside the scene instead.
    void set_size(const QSizeF& area);
    void set_max_area(int area) { max_area = area; }
    int get_max_area() const { return max_area; }
    void position_grabbers();
    const std::array<CornerGrabber*, 4>& get_grabbers() const { return grabbers; }
    QRectF get_clip_rect() const { return clip_rect; }

    // Receives event 1008 when a drag or resize ends; null: nobody.
    QPointer<QObject> owner;
    // Handles are made on hover only when set.
    bool resizable = true;
    QPen disabled_pen { QColor(160, 160, 164), 1 };
    QBrush disabled_brush { Qt::NoBrush };
    QPen enabled_pen { QColor(0, 255, 255), 3 };
    QBrush enabled_brush { QColor(0, 255, 255, 64) };

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void delete_grabbers();
    void notify_owner();

    QRectF clip_rect;
    std::array<CornerGrabber*, 4> grabbers {};
    int max_area = 0;
};
