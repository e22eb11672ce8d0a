#include "kxMdiArea.h"

#include "CameraDock.h"
#include "Logger.h"
#include "MainWindow.h"
#include "ZcpCodec.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHostAddress>
#include <QMap>
#include <QMimeData>
#include <QRegularExpression>
#include <QVariant>

kxMdiArea::kxMdiArea(QWidget* parent)
    : QMdiArea(parent)
{
    // Drag and drop events reach a scroll area through its viewport.
    viewport()->setAcceptDrops(true);
}

std::optional<uint32_t> kxMdiArea::dropped_address(const QMimeData& data)
{
    const QByteArray encoded = data.data(QString::fromLatin1(item_rows_format));
    QDataStream stream(encoded);
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        if (stream.status() != QDataStream::Ok)
            return std::nullopt;
        if (column != address_column)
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

void kxMdiArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(item_rows_format))) {
        event->acceptProposedAction();
        return;
    }
    QMdiArea::dragEnterEvent(event);
}

void kxMdiArea::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasFormat(QString::fromLatin1(item_rows_format)))
        return;
    const std::optional<uint32_t> ip = dropped_address(*event->mimeData());
    if (!ip) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The dropped rows name no camera address.";
        return;
    }
    emit camera_dropped(*ip);
    // The camera opens through the camera list, which knows whether it is listed and online; a
    // row of any other view with an address that is not listed opens nothing.
    auto* main = qobject_cast<MainWindow*>(window());
    if (main && !main->find_camera_window(*ip) && main->camera_dock())
        main->camera_dock()->open_camera_by_address(*ip);
    event->acceptProposedAction();
}
