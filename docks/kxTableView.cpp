/*
 * Turns a left-button drag into a copy drag of the current row's IP address, and reads such an
 * address back from dropped data. The press records where the drag began, the move handler starts
 * it once the pointer has gone far enough, and make_drag_data() builds the payload.
 * dropped_address() parses the same record layout of row, column and role map, so the two must
 * change together.
 */
#include "kxTableView.h"

#include "ZcpCodec.h"

#include <QApplication>
#include <QDataStream>
#include <QDrag>
#include <QHostAddress>
#include <QRegularExpression>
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

std::optional<uint32_t> kxTableView::dropped_address(const QMimeData& data)
{
    const QByteArray encoded = data.data(QStringLiteral("application/x-qabstractitemmodeldatalist"));
    QDataStream stream(encoded);
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        // Item-model drags can carry one record per cell, so other columns are skipped; the first
        // record for column 2 settles the result, valid or not.
        if (column != ip_column)
            continue;
        // Only a whole dotted quad, as the list shows it ("10.77" would read as 10.0.0.77).
        static const QRegularExpression dotted_quad(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
        const QString text = roles.value(Qt::DisplayRole).toString().trimmed();
        if (!dotted_quad.match(text).hasMatch())
            return std::nullopt;
        bool ok = false;
        const QHostAddress address(text);
        const uint32_t host_order = address.toIPv4Address(&ok);
        if (!ok || address.protocol() != QAbstractSocket::IPv4Protocol)
            return std::nullopt;
        return KX_COMM::ZCP::key_from_host_order(host_order);
    }
    return std::nullopt;
}

void kxTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton)
        drag_start_pos = event->position().toPoint();
    // The base class makes the pressed row current, and that is the row mouseMoveEvent() drags.
    QTableView::mousePressEvent(event);
}

void kxTableView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    // Manhattan length adds both axes: from (10, 10) to (16, 15) is 6 + 5 = 11, enough for a start
    // distance of 10.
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
    // setMimeData() hands ownership of the payload to the drag object.
    drag->setMimeData(make_drag_data(current.row(), ip_text));
    drag->exec(Qt::CopyAction);
}

#include "moc_kxTableView.cpp"
