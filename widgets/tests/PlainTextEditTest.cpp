#include "LineNumberArea.h"
#include "kxPlainTextEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The lines are joined without a trailing newline, so a positive count gives exactly that many
// text blocks; a final newline would add an empty one and change the gutter's digit count.
QString numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

class PlainTextEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.resize(400, 300);
        editor.setPlainText(numberedLines(20));
        editor.show();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // an unexposed window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }
    // Lines are counted from 1, as the gutter shows them.
    void goToLine(int line)
    {
        editor.setTextCursor(QTextCursor(editor.document()->findBlockByNumber(line - 1)));
    }
    int currentLine() const { return editor.textCursor().blockNumber() + 1; }
    void bookmarkLine(int line)
    {
        goToLine(line);
        // Ctrl+F2 toggles, so calling this twice for the same line removes the bookmark again. A
        // release without a press is enough for the editor to act.
        QTest::keyRelease(&editor, Qt::Key_F2, Qt::ControlModifier);
    }
    QColor markedColour() const
    {
        const auto selections = editor.extraSelections();
        // With no selection or several, the invalid colour makes a comparison with a real colour
        // fail.
        return selections.size() == 1 ? selections.first().format.background().color() : QColor();
    }

    kxPlainTextEdit editor;
};

} // namespace

TEST_F(PlainTextEditTest, GutterGrowsWithTheLineCount)
{
    editor.setPlainText(numberedLines(9));
    const int digit = editor.fontMetrics().horizontalAdvance(QLatin1Char('9'));
    EXPECT_EQ(editor.gutterWidth(), 3 + digit);
    // Appending turns 9 lines into 10, the first count that needs a second digit; the 3 pixels of
    // padding stay the same.
    editor.appendPlainText(QStringLiteral("line 10"));
    EXPECT_EQ(editor.gutterWidth(), 3 + 2 * digit);
    EXPECT_EQ(editor.gutter()->sizeHint().width(), editor.gutterWidth());
    EXPECT_EQ(editor.viewport()->geometry().left(), editor.contentsRect().left() + editor.gutterWidth());
}

TEST_F(PlainTextEditTest, StepsBetweenBookmarksWithWrapAround)
{
    bookmarkLine(3);
    bookmarkLine(10);
    struct Step {
        int from;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    const Step steps[] = {
        { 5, Qt::NoModifier, 10 }, // next
        { 10, Qt::NoModifier, 3 }, // wraps to the top
        { 5, Qt::ShiftModifier, 3 }, // previous
        { 3, Qt::ShiftModifier, 10 }, // wraps to the bottom
        { 12, Qt::NoModifier, 3 },
        { 1, Qt::ShiftModifier, 10 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.from);
        // Plain and Shift+F2 move the cursor without changing the bookmarks, so setting the start
        // line here makes the steps independent of their order.
        goToLine(step.from);
        QTest::keyRelease(&editor, Qt::Key_F2, step.modifiers);
        EXPECT_EQ(currentLine(), step.to);
        EXPECT_EQ(markedColour(), kxPlainTextEdit::bookmarkColour());
    }
}

TEST_F(PlainTextEditTest, OnlyBookmarkOnTheCursorLineGoesNowhere)
{
    bookmarkLine(7);
    QTest::keyRelease(&editor, Qt::Key_F2);
    EXPECT_EQ(currentLine(), 7);
    QTest::keyRelease(&editor, Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(currentLine(), 7);
}

TEST_F(PlainTextEditTest, CtrlF2TogglesAndOtherModifiersDoNothing)
{
    goToLine(4);
    EXPECT_EQ(markedColour(), kxPlainTextEdit::currentLineColour());
    QTest::keyRelease(&editor, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(editor.hasBookmark(3));
    EXPECT_EQ(markedColour(), kxPlainTextEdit::bookmarkColour());
    QTest::keyRelease(&editor, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_FALSE(editor.hasBookmark(3));
    EXPECT_EQ(markedColour(), kxPlainTextEdit::currentLineColour());

    bookmarkLine(9);
    goToLine(2);
    QTest::keyRelease(&editor, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(&editor, Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(currentLine(), 2);
    EXPECT_EQ(editor.bookmarkCount(), 1);
}

TEST_F(PlainTextEditTest, DoubleClickInTheGutterBookmarksThatLine)
{
    goToLine(1);
    const QTextCursor line7(editor.document()->findBlockByNumber(6));
    // cursorRect() gives viewport coordinates; the y is reused for the gutter, which needs both
    // widgets to share their top edge.
    const QPoint inGutter(2, editor.cursorRect(line7).center().y());
    QTest::mouseDClick(editor.gutter(), Qt::LeftButton, Qt::NoModifier, inGutter);
    EXPECT_TRUE(editor.hasBookmark(6));
    EXPECT_EQ(currentLine(), 1);

    // The gutter paints line 7's number on the bookmark band.
    const QImage gutter = editor.gutter()->grab().toImage();
    // Column 0 lies in the gutter's left padding, so the pixel shows the band and not a digit.
    EXPECT_EQ(QColor(gutter.pixel(0, inGutter.y())), kxPlainTextEdit::bookmarkColour());
    EXPECT_EQ(QColor(gutter.pixel(0, 1)), QColor(Qt::lightGray));
}

TEST_F(PlainTextEditTest, BookmarkKeepsItsNumberButJumpsToTheMovedText)
{
    bookmarkLine(10);
    goToLine(1);
    editor.textCursor().insertText(QStringLiteral("new first line\n"));
    EXPECT_TRUE(editor.hasBookmark(9)); // the gutter still marks the old number
    goToLine(5);
    QTest::keyRelease(&editor, Qt::Key_F2);
    EXPECT_EQ(currentLine(), 11); // where the bookmarked text went
    EXPECT_EQ(editor.textCursor().block().text(), QStringLiteral("line 10"));

    editor.clearBookmarks();
    EXPECT_EQ(editor.bookmarkCount(), 0);
    goToLine(2);
    QTest::keyRelease(&editor, Qt::Key_F2);
    EXPECT_EQ(currentLine(), 2);
}

TEST_F(PlainTextEditTest, ContextMenuOffersTheBookmarkActionsAndTheOwnersMenu)
{
    auto extra = std::make_shared<QMenu>(QStringLiteral("Journal"));
    editor.setContextSubMenu(extra);
    goToLine(6);
    QStringList seen;
    // The menu blocks inside sendEvent() below, so this must be queued first and runs from the
    // menu's own event loop.
    QTimer::singleShot(0, &editor, [&seen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* toggle = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            // A submenu's entry carries the menu title and no shortcut, which gives "Journal|".
            seen << action->text() + QLatin1Char('|') + action->shortcut().toString();
            if (action->text() == QStringLiteral("Toggle Bookmark"))
                toggle = action;
        }
        if (toggle)
            toggle->trigger();
        // Closing the menu lets sendEvent() return to the test.
        menu->close();
    });
    QTimer::singleShot(3000, &editor, [] { // never hang the suite on a menu left open
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    // A click far from line 6: the actions work on the text cursor's line.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 5), editor.mapToGlobal(QPoint(50, 5)));
    QApplication::sendEvent(editor.viewport(), &event);
    EXPECT_TRUE(seen.contains(QStringLiteral("Toggle Bookmark|Ctrl+F2")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Next Bookmark|F2")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Previous Bookmark|Shift+F2")));
    EXPECT_TRUE(seen.contains(QStringLiteral("Journal|")));
    EXPECT_EQ(seen.last(), QStringLiteral("Journal|"));
    EXPECT_TRUE(editor.hasBookmark(5));
    EXPECT_EQ(editor.bookmarkCount(), 1);
}
