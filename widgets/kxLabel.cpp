/*
 * Scales the pixmap on setting and on resizing, when scaleToFit is on.
 */
#include "kxLabel.h"

#include <QResizeEvent>

void kxLabel::setPixmap(QPixmap new_pixmap)
{
    if (scaleToFit) {
        sourcePixmap = new_pixmap;
        QLabel::setPixmap(new_pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    } else {
        QLabel::setPixmap(new_pixmap);
    }
}

void kxLabel::resizeEvent(QResizeEvent* event)
{
    // Scaling starts from the stored original, so repeated resizes don't add up their losses.
    if (scaleToFit && !sourcePixmap.isNull())
        QLabel::setPixmap(sourcePixmap.scaled(event->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    QLabel::resizeEvent(event);
}

#include "moc_kxLabel.cpp"
