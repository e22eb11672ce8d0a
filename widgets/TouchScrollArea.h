#pragma once

// A scroll area that scrolls by a single finger's movement on a touch screen; sliders inside it
// still take their own touches.

#include <QPointF>
#include <QScrollArea>

class TouchScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit TouchScrollArea(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    QPointF lastTouch;
};
