/*
 * Keeps the standard item's width and painting but replaces the height of each size hint with
 * ITEM_HEIGHT_PX, so a larger font does not make the rows taller.
 */
#include "ComboBoxItemDelegate.h"

ComboBoxItemDelegate::ComboBoxItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QSize ComboBoxItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(ITEM_HEIGHT_PX);
    return size;
}

void ComboBoxItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
}

#include "moc_ComboBoxItemDelegate.cpp"
