/*
 * Breaks a list of scene items into rows, works out the sizes reported for them, and shapes and
 * paints the texts. One routine, layout_rows, both measures and places: setGeometry runs it to
 * move the items, minimum_size to learn the height for a given width, and preferred_size goes
 * through minimum_size. In kxLayoutText a change of text or font passes through shape_text, whose
 * bounds then serve the size hint and the hit tests, while paint draws the kept layout or builds
 * an outlined one on demand.
 */
#include "FlowLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

FlowLayout::FlowLayout(QGraphicsLayoutItem* parent)
    : QGraphicsLayout(parent)
{
    // Tells an enclosing layout that the height depends on the width, so that it asks for a size
    // hint with the width fixed.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

FlowLayout::~FlowLayout()
{
    // The items belong to their parent item; only the links to this layout go.
    for (QGraphicsLayoutItem* item : std::as_const(items))
        item->setParentLayoutItem(nullptr);
}

void FlowLayout::insert_item(int index, QGraphicsLayoutItem* item)
{
    item->setParentLayoutItem(this);
    if (index < 0 || index > items.size())
        index = static_cast<int>(items.size());
    items.insert(index, item);
    invalidate();
}

void FlowLayout::set_spacing(Qt::Orientations orientations, double value)
{
    // Slot 0 is the gap between neighbours in a row, slot 1 the gap between rows; passing both
    // flags sets both.
    if (orientations & Qt::Horizontal)
        spacing[0] = value;
    if (orientations & Qt::Vertical)
        spacing[1] = value;
}

double FlowLayout::get_spacing(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? spacing[0] : spacing[1];
}

void FlowLayout::setGeometry(const QRectF& rect)
{
    QGraphicsLayout::setGeometry(rect);
    layout_rows(rect, true);
}

int FlowLayout::count() const
{
    return static_cast<int>(items.size());
}

QGraphicsLayoutItem* FlowLayout::itemAt(int i) const
{
    return i >= 0 && i < items.size() ? items.at(i) : nullptr;
}

void FlowLayout::removeAt(int i)
{
    if (i < 0 || i >= items.size())
        return;
    // The link is cut while the entry can still be reached through the list.
    items.at(i)->setParentLayoutItem(nullptr);
    items.removeAt(i);
    invalidate();
}

// With apply false nothing moves, so the size hints can call this freely. Of geometry only the
// width is read; positions count from the origin plus the margins. Example without margins,
// spacing 6, width 100, three items of 40 by 10: the first two start at x 0 and 46, the third
// would end at 92 + 40 = 132, so it wraps to x 0, y 16, and the result is 26.
double FlowLayout::layout_rows(const QRectF& geometry, bool apply) const
{
    qreal l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    const double maxw = geometry.width() - l - r;
    double x = 0, y = 0, rowh = 0, h = 0;
    for (QGraphicsLayoutItem* item : items) {
        const QSizeF pref = item->effectiveSizeHint(Qt::PreferredSize);
        double w = pref.width();
        h = pref.height();
        rowh = std::max(rowh, h);
        double nx = x + w;
        if (nx > maxw) {
            if (std::abs(x) <= 1e-12) {
                w = maxw; // the first of its row: clamped to the row width
            } else {
                x = 0;
                nx = w;
            }
            y += rowh + spacing[1];
            rowh = 0;
        }
        if (apply)
            item->setGeometry(QRectF(l + x, t + y, w, h));
        x = nx + spacing[0];
    }
    // A wrap resets rowh after the item was measured, so an item that opens the last row is
    // counted here.
    rowh = std::max(rowh, items.isEmpty() ? 0.0 : h);
    return t + y + rowh + b;
}

QSizeF FlowLayout::minimum_size(const QSizeF& constraint) const
{
    // A fixed width is kept and answered with the height its rows need. A fixed height alone gives
    // an empty size, and with neither fixed the result is the largest item minimum in each
    // direction plus the margins.
    if (constraint.width() >= 0)
        return QSizeF(constraint.width(), layout_rows(QRectF(0, 0, constraint.width(), constraint.height()), false));
    if (constraint.height() >= 0)
        return QSizeF(0, 0);
    qreal l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    QSizeF size(0, 0);
    for (QGraphicsLayoutItem* item : items)
        size = size.expandedTo(item->effectiveSizeHint(Qt::MinimumSize));
    return size + QSizeF(std::trunc(l + r), std::trunc(t + b));
}

QSizeF FlowLayout::preferred_size() const
{
    qreal l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    double total = 0, hmax = 0;
    for (QGraphicsLayoutItem* item : items) {
        const QSizeF pref = item->effectiveSizeHint(Qt::PreferredSize);
        if (total > 0)
            total += spacing[0];
        total += pref.width();
        hmax = std::max(hmax, pref.height());
    }
    // Treats the items as one strip, hmax plus a row gap high and total long, and picks the width
    // that folds its area into a block about 1.618 times as wide as high. With hmax 14, gap 6 and
    // total 500 the area is 10000 and the width about 127, before margins.
    const double width = std::sqrt((hmax + spacing[1]) * total * 1.61803399) + l + r;
    return minimum_size(QSizeF(width, -1));
}

QSizeF FlowLayout::maximum_size() const
{
    qreal l = 0, t = 0, r = 0, b = 0;
    getContentsMargins(&l, &t, &r, &b);
    double w = 0, h = 0;
    // The width is that of all items in one row, the height that of one item per row: three items
    // of 40 by 10 with spacing 6 give 132 by 42.
    for (QGraphicsLayoutItem* item : items) {
        const QSizeF pref = item->effectiveSizeHint(Qt::PreferredSize);
        if (w > 0)
            w += spacing[0];
        w += pref.width();
        if (h > 0)
            h += spacing[1];
        h += pref.height();
    }
    return QSizeF(w + l + r, h + t + b);
}

QSizeF FlowLayout::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return minimum_size(constraint);
    case Qt::PreferredSize:
        return preferred_size();
    case Qt::MaximumSize:
        return maximum_size();
    default:
        return constraint;
    }
}

// ---- kxLayoutText ------------------------------------------------------------------------------

kxLayoutText::kxLayoutText(const QString& text, QGraphicsItem* parent)
    : QAbstractGraphicsShapeItem(parent)
    , QGraphicsLayoutItem(nullptr, false)
    , shown_text(text)
{
    // Links the layout-item half of this object to its scene-item half; Qt does not work this out
    // from the two base classes.
    setGraphicsItem(this);
    setPen(Qt::NoPen);
    setBrush(QBrush(Qt::black));
    shape_text();
}

// The base class takes a destroyed text out of the layout it belongs to.
kxLayoutText::~kxLayoutText() = default;

namespace {

// One line per line break; every line at the left edge, below the one before. Gives the lines'
// bounding rectangle.
QRectF lay_out_lines(QTextLayout& lines)
{
    // Keeps the shaped glyphs after endLayout, so that repeated draws need not shape the text
    // again.
    lines.setCacheEnabled(true);
    lines.beginLayout();
    // No line width is set, so a line ends only at a separator, never by wrapping; an invalid line
    // marks the end of the text.
    while (lines.createLine().isValid()) {
    }
    lines.endLayout();
    qreal widest = 0;
    qreal y = 0;
    for (int i = 0; i < lines.lineCount(); ++i) {
        QTextLine line = lines.lineAt(i);
        widest = qMax(widest, line.naturalTextWidth());
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    return QRectF(0, 0, widest, y);
}

QString one_line_per_break(QString text)
{
    // QTextLayout breaks lines at the separator character, not at a newline. The swap is one for
    // one and works on a copy, so text() still returns the newlines.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

void kxLayoutText::shape_text()
{
    // The outlined version belongs to the old text or font; paint makes a new one when needed.
    outlined.reset();
    QRectF rect;
    if (shown_text.isEmpty()) {
        layout.reset();
    } else {
        layout = std::make_unique<QTextLayout>(one_line_per_break(shown_text), text_font);
        rect = lay_out_lines(*layout);
    }
    if (rect != bounds) {
        // Must come before bounds changes, because the scene still has to find the item under its
        // old rectangle.
        prepareGeometryChange();
        bounds = rect;
    }
    update();
}

void kxLayoutText::setText(const QString& text)
{
    if (text == shown_text)
        return;
    shown_text = text;
    shape_text();
}

void kxLayoutText::setFont(const QFont& font)
{
    text_font = font;
    shape_text();
}

QRectF kxLayoutText::boundingRect() const
{
    return bounds;
}

QPainterPath kxLayoutText::shape() const
{
    QPainterPath path;
    // The whole rectangle counts as hit, including the gaps between letters.
    path.addRect(bounds);
    return path;
}

bool kxLayoutText::contains(const QPointF& point) const
{
    return bounds.contains(point);
}

void kxLayoutText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setFont(text_font);
    QPen fill;
    // Text is drawn with the painter's pen, so the item's brush has to go in as the pen's brush.
    fill.setBrush(brush());
    painter->setPen(fill);
    if (!layout)
        return;
    if (pen().style() == Qt::NoPen && brush().style() == Qt::SolidPattern) {
        painter->setBrush(Qt::NoBrush);
        layout->draw(painter, QPointF(0, 0));
        return;
    }
    // Outlined (or not a plain fill): the characters' outlines are drawn with the pen.
    if (!outlined || outlined_pen != pen()) {
        // Kept until the pen differs or shape_text drops it, so an unchanged outlined text is not
        // shaped at every repaint.
        outlined = std::make_unique<QTextLayout>(one_line_per_break(shown_text), text_font);
        QTextLayout::FormatRange range;
        range.start = 0;
        range.length = static_cast<int>(outlined->text().size());
        range.format.setTextOutline(pen());
        outlined->setFormats({ range });
        lay_out_lines(*outlined);
        outlined_pen = pen();
    }
    outlined->draw(painter, QPointF(0, 0));
}

void kxLayoutText::setGeometry(const QRectF& rect)
{
    setPos(rect.topLeft());
}

QSizeF kxLayoutText::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return bounds.size();
}
