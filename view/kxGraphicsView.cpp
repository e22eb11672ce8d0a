/*
 * Shows a graphics scene with wheel zoom about a remembered anchor and an optional pixel readout.
 * Mouse moves record the anchor as a pair, a viewport position and the scene point under it, and
 * zoom_by reads both to keep them together. With info_mode on, button releases and moves without a
 * button also run update_info, which finds the topmost pixmap item, reads one pixel and sends the
 * text to the tool tip and the status bar.
 */
#include "kxGraphicsView.h"

#include "Logger.h"
#include "VideoShell.h"
#include "kxLayoutPixmap.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

kxGraphicsView::kxGraphicsView(QWidget* parent)
    : QGraphicsView(parent)
{
    init();
}

kxGraphicsView::kxGraphicsView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
{
    init();
}

kxGraphicsView::~kxGraphicsView() = default;

void kxGraphicsView::init()
{
    // Without tracking, move events arrive only while a button is held, and the zoom anchor and
    // hover readout would go stale.
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
}

void kxGraphicsView::zoom_by(double factor)
{
    last_factor = factor;
    scale(factor, factor);
    const QPointF p = mapFromScene(target_scene_pos);
    const QPointF offset = target_viewport_pos - QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
    // In an 800 x 600 viewport with the target at (500, 300), offset is (100, 0). If scaling
    // pushes the point to (600, 300), centre becomes (500, 300); centring there shifts the picture
    // 100 pixels left and puts the point back at x = 500.
    const QPointF centre = p - offset;
    // std::round rounds half away from zero
    centerOn(mapToScene(QPoint(static_cast<int>(std::round(centre.x())), static_cast<int>(std::round(centre.y())))));
    emit zoomed();
}

void kxGraphicsView::reset_transform()
{
    rotation = 0.0;
    resetTransform();
}

void kxGraphicsView::rotate_to(double angle)
{
    rotation = angle;
    // rotate() adds to the current transformation: a second call with 90 and no reset turns the
    // view to 180 while rotation says 90.
    rotate(angle);
}

void kxGraphicsView::set_info_mode(bool on)
{
    info_mode = on;
    if (on) {
        viewport()->setCursor(Qt::CrossCursor);
        update_info(viewport()->mapFromGlobal(QCursor::pos()));
    } else {
        viewport()->setCursor(Qt::OpenHandCursor);
        setToolTip(QString());
    }
}

QString kxGraphicsView::update_info(QPoint pos)
{
    const QPointF scene_pos = mapToScene(pos);
    if (!scene())
        return {};
    const QGraphicsPixmapItem* item = nullptr;
    const QList<QGraphicsItem*> stacked = scene()->items(Qt::DescendingOrder);
    for (QGraphicsItem* candidate : stacked) {
        item = qgraphicsitem_cast<QGraphicsPixmapItem*>(candidate);
        if (!item) // kxLayoutPixmap keeps the pixmap item's type
            item = dynamic_cast<QGraphicsPixmapItem*>(candidate);
        if (item)
            break;
    }
    if (!item) {
        KX_LOG_TRACE() << "void kxGraphicsView::update_info(QPoint)" << "No pixmap item found.";
        return {};
    }
    const QRectF r = item->sceneBoundingRect();
    double x = std::max(0.0, scene_pos.x());
    x = std::max(x, r.left());
    // The far edge is exclusive: with left 10 and width 100, scene x 150 becomes 109 and px 99,
    // the last column.
    if (x >= r.left() + r.width())
        x = r.left() + r.width() - 1;
    double y = std::max(0.0, scene_pos.y());
    y = std::max(y, r.top());
    if (y >= r.top() + r.height())
        y = r.top() + r.height() - 1;
    const int px = static_cast<int>(x - r.left());
    const int py = static_cast<int>(y - r.top());

    // The shown frame keeps its picture as an image; other pixmap items are converted.
    QImage converted;
    const QImage* image = nullptr;
    if (const auto* layout_pixmap = dynamic_cast<const kxLayoutPixmap*>(item)) {
        image = &layout_pixmap->image();
    } else {
        converted = item->pixmap().toImage();
        image = &converted;
    }
    if (image->isNull() || !image->valid(px, py))
        return {};
    const QRgb pixel = image->pixel(px, py);
    const QString text = QStringLiteral("[%1, %2, %3]@(%4, %5)")
                             .arg(qRed(pixel))
                             .arg(qGreen(pixel))
                             .arg(qBlue(pixel))
                             .arg(px)
                             .arg(py);
    setToolTip(text);
    setToolTipDuration(60000);
    if (VideoShell* shell = VideoShell::instance())
        shell->show_status_message(text, 2000);
    update();
    return text;
}

void kxGraphicsView::mousePressEvent(QMouseEvent* event)
{
    QGraphicsView::mousePressEvent(event);
}

void kxGraphicsView::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    if (info_mode) {
        viewport()->setCursor(Qt::CrossCursor);
        update_info(event->position().toPoint());
    }
}

void kxGraphicsView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Offsets of up to 5 pixels keep the old anchor, so successive wheel steps zoom about one
    // scene point despite small hand movements.
    if (std::abs(pos.x() - target_viewport_pos.x()) > 5 || std::abs(pos.y() - target_viewport_pos.y()) > 5) {
        target_viewport_pos = pos;
        target_scene_pos = mapToScene(pos);
    }
    QGraphicsView::mouseMoveEvent(event);
    if (info_mode && event->buttons() == Qt::NoButton) {
        viewport()->setCursor(Qt::CrossCursor);
        update_info(pos);
    }
}

void kxGraphicsView::wheelEvent(QWheelEvent* event)
{
    // The match is exact, so Ctrl+Shift scrolls instead. With the default base, a delta of 120
    // gives 1.0015^120, about 1.2.
    if (current_modifiers() == zoom_modifiers) {
        zoom_by(std::pow(zoom_base, event->angleDelta().y()));
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

#include "moc_kxGraphicsView.cpp"
