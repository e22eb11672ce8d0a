/*
 * Runs the gutter, the line highlight and the bookmarks on top of QPlainTextEdit. Signals of the
 * base class drive the display: the block count sets the gutter's width, update requests scroll or
 * repaint it, and cursor moves recolour the current line. Bookmarks are a map from zero-based
 * block number to a cursor, ordered so that stepping is a neighbour lookup; keys and context menu
 * both end in toggleBookmark and stepBookmark. The highlight is a single extra selection, so each
 * marking replaces the one before.
 */
#include "kxPlainTextEdit.h"

#include "LineNumberArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>

#include <algorithm>

kxPlainTextEdit::kxPlainTextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , lineNumberArea(new LineNumberArea(this))
{
    connect(this, &QPlainTextEdit::blockCountChanged, this, &kxPlainTextEdit::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &kxPlainTextEdit::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &kxPlainTextEdit::highlightCurrentLine);
    // The signals fire on changes only, so the first margin and highlight are set by hand.
    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
}

kxPlainTextEdit::~kxPlainTextEdit() = default;

QColor kxPlainTextEdit::currentLineColour()
{
    static const QColor colour = QColor(Qt::yellow).lighter(160);
    return colour;
}

QColor kxPlainTextEdit::bookmarkColour()
{
    static const QColor colour = QColor(Qt::blue).lighter(160);
    return colour;
}

void kxPlainTextEdit::setContextSubMenu(std::shared_ptr<QMenu> menu, bool flag)
{
    Q_UNUSED(flag);
    extraSubMenu = std::move(menu);
}

void kxPlainTextEdit::clearBookmarks()
{
    bookmarks.clear();
}

void kxPlainTextEdit::toggleBookmarkAt(const QTextCursor& cursor, int block_number)
{
    const auto found = bookmarks.find(block_number);
    if (found != bookmarks.end())
        bookmarks.erase(found);
    else
        bookmarks.emplace(block_number, cursor);
}

int kxPlainTextEdit::gutterWidth() const
{
    // One digit per power of ten: 250 lines go 250, 25, 2, giving 3 digits and a width of 3 pixels
    // plus three nines.
    int digits = 1;
    for (int lines = std::max(1, blockCount()); lines >= 10; lines /= 10)
        ++digits;
    return 3 + digits * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

void kxPlainTextEdit::paintGutter(QPaintEvent* event)
{
    QPainter painter(lineNumberArea);
    painter.fillRect(event->rect(), Qt::lightGray);

    QTextBlock block = firstVisibleBlock();
    int blockNumber = block.blockNumber();
    // contentOffset turns document coordinates into viewport ones; from there each block's top is
    // the previous bottom, down to the end of the exposed rectangle.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    const int width = gutterWidth();
    const int lineHeight = fontMetrics().height();

    while (block.isValid() && top <= event->rect().bottom()) {
        // Blocks that are hidden or above the exposed area are not drawn, but the position and
        // number below still advance past them.
        if (block.isVisible() && bottom >= event->rect().top()) {
            const QRect band(0, top, width, lineHeight);
            painter.fillRect(band, hasBookmark(blockNumber) ? bookmarkColour() : QColor(Qt::lightGray));
            painter.setPen(Qt::black);
            painter.drawText(band, Qt::AlignRight, QString::number(blockNumber + 1));
        }
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++blockNumber;
    }
}

void kxPlainTextEdit::markLine(const QColor& colour, const QTextCursor& cursor)
{
    QTextEdit::ExtraSelection selection;
    selection.format.setBackground(QBrush(colour, Qt::SolidPattern));
    selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    selection.cursor = cursor;
    // Without a selection the full-width format covers the line the cursor is on; this clears the
    // copy, not the caller's cursor.
    selection.cursor.clearSelection();
    setExtraSelections({ selection });
}

void kxPlainTextEdit::doBookmarkToggle()
{
    toggleBookmark();
}

void kxPlainTextEdit::doBookmarkForward()
{
    stepBookmark(true);
}

void kxPlainTextEdit::doBookmarkBackwards()
{
    stepBookmark(false);
}

void kxPlainTextEdit::highlightCurrentLine()
{
    const QTextCursor cursor = textCursor();
    markLine(hasBookmark(cursor.blockNumber()) ? bookmarkColour() : currentLineColour(), cursor);
}

void kxPlainTextEdit::updateLineNumberAreaWidth(int newBlockCount)
{
    Q_UNUSED(newBlockCount);
    setViewportMargins(gutterWidth(), 0, 0, 0);
}

void kxPlainTextEdit::updateLineNumberArea(const QRect& rect, int dy)
{
    // A scroll moves the painted numbers by dy pixels; otherwise just the changed strip is
    // repainted.
    if (dy != 0)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void kxPlainTextEdit::toggleBookmark()
{
    const QTextCursor cursor = textCursor();
    const int blockNumber = cursor.blockNumber();
    const auto found = bookmarks.find(blockNumber);
    if (found != bookmarks.end()) {
        bookmarks.erase(found);
        // The cursor doesn't move here, so highlightCurrentLine isn't triggered and the line is
        // recoloured directly.
        markLine(currentLineColour(), cursor);
    } else {
        bookmarks.emplace(blockNumber, cursor);
        markLine(bookmarkColour(), cursor);
    }
    lineNumberArea->update();
}

// Example with bookmarks at 3, 8 and 15: from 8, forward goes to 15 and backwards to 3; from 15
// forward wraps to 3, and from 3 backwards wraps to 15. A bookmark on the current line itself is
// never a target.
void kxPlainTextEdit::stepBookmark(bool forward)
{
    if (bookmarks.empty())
        return;
    const int line = textCursor().blockNumber();
    const auto above = bookmarks.upper_bound(line); // first key greater than the line
    const auto atOrAbove = bookmarks.lower_bound(line);
    const bool anyBelow = atOrAbove != bookmarks.begin();

    const QTextCursor* target = nullptr;
    if (forward) {
        if (above != bookmarks.end())
            target = &above->second; // next
        else if (anyBelow)
            target = &bookmarks.begin()->second; // wrap around to the first one
    } else {
        if (anyBelow)
            target = &std::prev(atOrAbove)->second; // previous
        else if (above != bookmarks.end())
            target = &bookmarks.rbegin()->second; // wrap around to the last one
    }
    if (!target)
        return; // the only bookmark is on this line
    // Copied because target points into the map, and setTextCursor emits signals before the cursor
    // is used again.
    const QTextCursor cursor = *target;
    setTextCursor(cursor);
    markLine(bookmarkColour(), cursor);
}

void kxPlainTextEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        // The modifiers must match exactly, apart from the keypad bit, so Ctrl+Shift+F2 does
        // nothing here.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier)
            toggleBookmark();
        else if (modifiers == Qt::ShiftModifier)
            stepBookmark(false);
        else if (modifiers == Qt::NoModifier)
            stepBookmark(true);
    }
    QPlainTextEdit::keyReleaseEvent(event);
}

void kxPlainTextEdit::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    // The gutter fills the left strip that setViewportMargins keeps free of text, and has to
    // follow the editor's height.
    lineNumberArea->setGeometry(QRect(contents.left(), contents.top(), gutterWidth(), contents.height()));
}

void kxPlainTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The caller owns the standard menu; exec blocks until it closes, so the menu outlives the
    // chosen action.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    QAction* toggle = menu->addAction(tr("Toggle Bookmark"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    connect(toggle, &QAction::triggered, this, &kxPlainTextEdit::doBookmarkToggle);
    QAction* next = menu->addAction(tr("Next Bookmark"));
    next->setShortcut(QKeySequence(Qt::Key_F2));
    connect(next, &QAction::triggered, this, &kxPlainTextEdit::doBookmarkForward);
    QAction* previous = menu->addAction(tr("Previous Bookmark"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    connect(previous, &QAction::triggered, this, &kxPlainTextEdit::doBookmarkBackwards);
    menu->addSeparator();
    // addMenu takes no ownership; the shared pointer keeps the submenu alive.
    if (extraSubMenu)
        menu->addMenu(extraSubMenu.get());
    menu->exec(event->globalPos());
}

#include "moc_kxPlainTextEdit.cpp"
