#pragma once

// The main window's MDI area. It takes rows of the camera list dragged onto it: the dropped
// row's address opens that camera through the camera list, as a double click on its row does.

#include <QMdiArea>

#include <cstdint>
#include <optional>

class QMimeData;

class kxMdiArea : public QMdiArea {
    Q_OBJECT

public:
    explicit kxMdiArea(QWidget* parent = nullptr);

    // The item-model rows that item views drag.
    static constexpr const char* item_rows_format = "application/x-qabstractitemmodeldatalist";
    // The camera list's address column.
    static constexpr int address_column = 2;
    // The address key (network byte order) of the first entry of the address column in dragged
    // item-model rows; none when there is no such entry or its text is no IPv4 address.
    static std::optional<uint32_t> dropped_address(const QMimeData& data);

signals:
    void camera_dropped(uint32_t ip_addr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
