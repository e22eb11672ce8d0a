#pragma once

// A slider that jumps to the value under the mouse on a left press and follows the mouse while
// the left button is held; it reports these user-driven changes through its own valueChanged(int).
// GUI thread only.

#include <QSlider>

class ClickableSlider : public QSlider {
    Q_OBJECT

public:
    explicit ClickableSlider(QWidget* parent = nullptr);
    ClickableSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    // Only for changes made with the mouse (distinct from QAbstractSlider::valueChanged).
    void valueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int valueUnderMouse(const QMouseEvent* event) const;
};
