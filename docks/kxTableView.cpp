#include "kxTableView.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QMap>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QVariant>

kxTableView::kxTableView(QWidget* parent)
    : QTableView(parent)
{
}

QMimeData* kxTableView::make_drag_data(int row, const QString& ip_text)
{
    auto* data = new QMimeData;
    data->setText(ip_text);
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    QMap<int, QVariant> roles;
    roles.insert(Qt::DisplayRole, ip_text);
    stream << row << ip_column << roles;
    data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), encoded);
    return data;
}

void kxTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton)
        drag_start_pos = event->position().toPoint();
    QTableView::mousePressEvent(event);
}

void kxTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    if ((event->position().toPoint() - drag_start_pos).manhattanLength()
        < QApplication::startDragDistance()) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    const QModelIndex current = currentIndex();
    const QModelIndex ip_index
        = current.isValid() && model() ? model()->index(current.row(), ip_column) : QModelIndex();
    const QString ip_text = ip_index.isValid() ? ip_index.data(Qt::DisplayRole).toString() : QString();
    if (ip_text.isEmpty()) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(make_drag_data(current.row(), ip_text));
    drag->exec(Qt::CopyAction);
}
