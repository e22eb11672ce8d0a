/*
 * Hands sizing, painting and bookmark changes to the editor it belongs to. A double-click or a
 * menu choice is turned into a text cursor by the editor, and that cursor's block number names the
 * line to toggle.
 */
#include "LineNumberArea.h"

#include "kxPlainTextEdit.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

LineNumberArea::LineNumberArea(kxPlainTextEdit* editor)
    : QWidget(editor)
    , editor(editor)
{
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(editor->gutterWidth(), 0);
}

void LineNumberArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QTextCursor cursor = editor->cursorForPosition(event->position().toPoint());
    editor->toggleBookmarkAt(cursor, cursor.blockNumber());
    repaint();
}

void LineNumberArea::paintEvent(QPaintEvent* event)
{
    editor->paintGutter(event);
}

void LineNumberArea::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // Copied for the lambda, so the line toggled is the one where the menu was opened and not
    // where the mouse is when the entry is chosen.
    const QPoint clicked = event->pos();
    QAction* toggle = menu.addAction(tr("Toggle Bookmark"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
    connect(toggle, &QAction::triggered, this, [this, clicked] {
        const QTextCursor cursor = editor->cursorForPosition(clicked);
        editor->toggleBookmarkAt(cursor, cursor.blockNumber());
        update();
    });
    QAction* next = menu.addAction(tr("Next Bookmark"));
    next->setShortcut(QKeySequence(Qt::Key_F2));
    connect(next, &QAction::triggered, editor, &kxPlainTextEdit::doBookmarkForward);
    QAction* previous = menu.addAction(tr("Previous Bookmark"));
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    connect(previous, &QAction::triggered, editor, &kxPlainTextEdit::doBookmarkBackwards);
    // exec() returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}
