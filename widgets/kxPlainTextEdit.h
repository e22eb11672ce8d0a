#pragma once

// A plain-text editor with a line-number gutter, a highlighted current line and bookmarks.
// Ctrl+F2, a double-click in the gutter or the context menu toggle a bookmark; F2 and Shift+F2 jump
// to the next and previous one, wrapping around. GUI thread only.

#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <map>
#include <memory>

class LineNumberArea;
class QMenu;
class QPaintEvent;

class kxPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit kxPlainTextEdit(QWidget* parent = nullptr);
    ~kxPlainTextEdit() override;

    // Appended to the context menu when set; shared with the owner. The flag is not used.
    void setContextSubMenu(std::shared_ptr<QMenu> menu, bool flag = false);
    void clearBookmarks();

    // Bookmarks at a block: removed when there is one, added with the cursor otherwise. The line
    // marking is left as it is.
    void toggleBookmarkAt(const QTextCursor& cursor, int block_number);
    bool hasBookmark(int block_number) const { return bookmarks.count(block_number) != 0; }
    int bookmarkCount() const { return static_cast<int>(bookmarks.size()); }

    int gutterWidth() const;
    void paintGutter(QPaintEvent* event);
    // Replaces the extra selections by one full-width band of this colour on the cursor's line.
    void markLine(const QColor& colour, const QTextCursor& cursor);

    LineNumberArea* gutter() const { return lineNumberArea; }

    static QColor currentLineColour();
    static QColor bookmarkColour();

public slots:
    void doBookmarkToggle();
    void doBookmarkForward();
    void doBookmarkBackwards();
    void highlightCurrentLine();
    void updateLineNumberAreaWidth(int newBlockCount);
    void updateLineNumberArea(const QRect& rect, int dy);

public:
    virtual void stepBookmark(bool forward);
    virtual void toggleBookmark();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::shared_ptr<QMenu> extraSubMenu;
    LineNumberArea* lineNumberArea = nullptr;
    std::map<int, QTextCursor> bookmarks;
};
