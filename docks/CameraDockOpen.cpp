// Opening a listed camera by its address (a camera-list row dropped on the main window).

#include "CameraDock.h"

#include "CameraRowText.h"
#include "Logger.h"
#include "kxTableView.h"

#include <QStandardItemModel>

bool CameraDock::open_camera_by_address(uint32_t ip, const std::function<void(QString)>& retry_callback)
{
    const int row = find_in_table(ip);
    if (row < 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Camera is not listed:" << CameraRowText::address_text(ip);
        return false;
    }
    table()->setCurrentIndex(table_model()->index(row, 0));
    open_selected_camera(retry_callback);
    return true;
}
