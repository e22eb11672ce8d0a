#pragma once

// A graphics-scene layout that places its items left to right in rows, starting a new row when
// the next item does not fit the width, like words in a paragraph; and kxLayoutText, the simple
// text item such rows hold, which remembers the overlay item it shows.

#include <QAbstractGraphicsShapeItem>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsLayoutItem>
#include <QList>
#include <QPen>
#include <QString>
#include <QTextLayout>

#include <array>
#include <cstdint>
#include <memory>

class FlowLayout : public QGraphicsLayout {
public:
    explicit FlowLayout(QGraphicsLayoutItem* parent = nullptr);
    ~FlowLayout() override;

    // Makes the layout the item's parent layout item and inserts it; an index below 0 or above
    // count() appends.
    void insert_item(int index, QGraphicsLayoutItem* item);
    void set_spacing(Qt::Orientations orientations, double value);
    double get_spacing(Qt::Orientation orientation) const;

    void setGeometry(const QRectF& rect) override;
    int count() const override;
    QGraphicsLayoutItem* itemAt(int i) const override;
    // Removes entry i (a valid index); the item itself is not destroyed.
    void removeAt(int i) override;

    // Places the rows into geometry (when apply) and returns the height they need.
    double layout_rows(const QRectF& geometry, bool apply) const;
    QSizeF minimum_size(const QSizeF& constraint) const;
    QSizeF preferred_size() const;
    QSizeF maximum_size() const;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    QList<QGraphicsLayoutItem*> items;
    std::array<double, 2> spacing { 6.0, 6.0 };
};

// A text of an overlay row, drawn as a simple text item draws it: one line per line break, filled
// with the brush, outlined with the pen unless that is Qt::NoPen. Its size is its text's bounding
// size for every kind of hint, so a layout never stretches or squeezes it. The text is shaped once
// for each change of text or font, and the kept layout serves both the size and the painting (an
// overlay's frame number changes every frame of a save). Owned by its parent item, not by the
// layout.
class kxLayoutText : public QAbstractGraphicsShapeItem, public QGraphicsLayoutItem {
public:
    explicit kxLayoutText(const QString& text, QGraphicsItem* parent = nullptr);
    ~kxLayoutText() override;

    QString text() const { return shown_text; }
    void setText(const QString& text);
    QFont font() const { return text_font; }
    void setFont(const QFont& font);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF& point) const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Moves the item to the rectangle's top-left corner; the size is not applied.
    void setGeometry(const QRectF& rect) override;

    // The overlay item (catalogue id) the text shows; -1 for the overlay's placeholder.
    int32_t item_id = -1;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;

private:
    // Shapes the text into the kept layout and takes its bounding rectangle.
    void shape_text();

    QString shown_text;
    QFont text_font;
    QRectF bounds;
    // The shaped text (null while the text is empty), and the same with the outline format for
    // the pen it was made with: made when an outlined text is first painted.
    std::unique_ptr<QTextLayout> layout;
    std::unique_ptr<QTextLayout> outlined;
    QPen outlined_pen;
};
