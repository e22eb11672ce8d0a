#include "kxMdiArea.h"

#include "CameraDock.h"
#include "Logger.h"
#include "MainWindow.h"
#include "ZcpCodec.h"
#include "kxTableView.h"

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
    return kxTableView::dropped_address(data);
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

#include "moc_kxMdiArea.cpp"
