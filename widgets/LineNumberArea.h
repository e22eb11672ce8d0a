#pragma once

// The line-number gutter of kxPlainTextEdit; painting and input are the editor's.

#include <QCoreApplication>
#include <QWidget>

class kxPlainTextEdit;

class LineNumberArea : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LineNumberArea)

public:
    explicit LineNumberArea(kxPlainTextEdit* editor);

    QSize sizeHint() const override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    kxPlainTextEdit* editor;
};
