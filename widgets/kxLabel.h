#pragma once

// A label that can show its pixmap scaled to the label's size, keeping the aspect ratio.

#include <QLabel>
#include <QPixmap>

class kxLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Set by the owner: show the pixmap scaled to the label.
    bool scaleToFit = false;

public slots:
    void setPixmap(QPixmap new_pixmap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap sourcePixmap;
};
