#pragma once

// The camera list's table view. A left-button drag from a row starts a copy drag of the row's IP
// address (column 2): as plain text and as one entry of Qt's item-model data-list format, which the
// MDI area and the multi-camera dock accept.

#include <QPoint>
#include <QTableView>

#include <cstdint>
#include <optional>

class QMimeData;

class kxTableView : public QTableView {
    Q_OBJECT

public:
    static constexpr int ip_column = 2;

    explicit kxTableView(QWidget* parent = nullptr);

    // The drag payload for an IP text at a row: "text/plain" and
    // "application/x-qabstractitemmodeldatalist" (row, column 2, {Qt::DisplayRole: text}).
    static QMimeData* make_drag_data(int row, const QString& ip_text);
    // The address key (network byte order) of the first entry of the address column in dragged
    // item-model rows; none when there is no such entry, its text is no whole dotted quad, or the
    // records cannot be read.
    static std::optional<uint32_t> dropped_address(const QMimeData& data);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint drag_start_pos { 0, 0 };
};
