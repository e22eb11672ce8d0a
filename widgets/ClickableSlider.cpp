#include "ClickableSlider.h"

#include <QMouseEvent>
#include <QStyle>

ClickableSlider::ClickableSlider(QWidget* parent)
    : QSlider(parent)
{
}

ClickableSlider::ClickableSlider(Qt::Orientation orientation, QWidget* parent)
    : QSlider(orientation, parent)
{
}

int ClickableSlider::valueUnderMouse(const QMouseEvent* event) const
{
    return QStyle::sliderValueFromPosition(
        minimum(), maximum(), qRound(event->position().x()), width(), invertedAppearance());
}

void ClickableSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    setValue(valueUnderMouse(event));
    event->accept();
    // The handle now stands under the mouse, so the platform slider usually takes it and reports the
    // press itself; report it here only when it did not, so each click is one press.
    QSlider::mousePressEvent(event);
    if (!isSliderDown())
        setSliderDown(true);
    emit valueChanged(value());
}

void ClickableSlider::mouseMoveEvent(QMouseEvent* event)
{
    // The platform slider drags its handle first; the value under the mouse has the last word, so
    // the value reported is the value kept.
    QSlider::mouseMoveEvent(event);
    if (event->buttons() & Qt::LeftButton) {
        setValue(valueUnderMouse(event));
        event->accept();
        emit valueChanged(value());
    }
}

void ClickableSlider::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    // One release for each press, whichever of us took the press.
    if (isSliderDown() && !(event->buttons() & Qt::LeftButton))
        setSliderDown(false);
}

#include "moc_ClickableSlider.cpp"
