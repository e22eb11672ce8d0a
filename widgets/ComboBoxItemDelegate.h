#pragma once

// An item delegate that makes every item of a drop-down list 48 pixels high (touch-friendly).

#include <QStyledItemDelegate>

class ComboBoxItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int ITEM_HEIGHT_PX = 48;

    explicit ComboBoxItemDelegate(QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
