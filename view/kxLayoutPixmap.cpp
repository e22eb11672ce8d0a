/*
 * Lets a pixmap item take part in a graphics layout.
 */
#include "kxLayoutPixmap.h"

kxLayoutPixmap::kxLayoutPixmap(const QPixmap& pixmap, QGraphicsItem* parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setGraphicsItem(this);
}

kxLayoutPixmap::~kxLayoutPixmap() = default;

void kxLayoutPixmap::setGeometry(const QRectF& rect)
{
    setPos(rect.topLeft());
}

QSizeF kxLayoutPixmap::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return boundingRect().size();
}

const QImage& kxLayoutPixmap::image() const
{
    // Only a null cache is filled, so an image already made stays even if setPixmap is called
    // later.
    if (image_cache.isNull() && !pixmap().isNull())
        image_cache = pixmap().toImage();
    return image_cache;
}
