#pragma once

// The frame of a video view: a pixmap item that can sit in a graphics layout. The layout moves it
// (its size is its pixmap's) and asks it for its size. It also keeps the picture as an image, made
// once on first use, for the pixel readout.

#include <QGraphicsLayoutItem>
#include <QGraphicsPixmapItem>
#include <QImage>

class kxLayoutPixmap : public QGraphicsPixmapItem, public QGraphicsLayoutItem {
public:
    explicit kxLayoutPixmap(const QPixmap& pixmap, QGraphicsItem* parent = nullptr);
    ~kxLayoutPixmap() override;

    // Moves the item to the rectangle's top-left corner; the size is not applied.
    void setGeometry(const QRectF& rect) override;
    // The picture as an image (made from the pixmap once).
    const QImage& image() const;

protected:
    // The bounding rectangle's size for every kind of hint.
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    mutable QImage image_cache;
};
