/*
 * Paints the knob as two stacked discs, a palette-coloured shadow below and a gradient in the knob
 * colour above.
 */
#include "SwitchCircle.h"

#include <QPainter>
#include <QRadialGradient>

kxSwitchButton::SwitchCircle::SwitchCircle(QWidget* parent, const QColor& colour)
    : QWidget(parent)
    , knobColour(colour)
{
}

void kxSwitchButton::SwitchCircle::setKnobEnabled(bool enabled)
{
    knobEnabled = enabled;
    update();
}

void kxSwitchButton::SwitchCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The flag changes just the shadow disc; the gradient stays the same in both states.
    const QPalette::ColorGroup group = knobEnabled ? QPalette::Active : QPalette::Disabled;
    painter.setBrush(palette().color(group, QPalette::Shadow));
    painter.drawEllipse(QRect(0, 0, width(), height()));

    QRadialGradient gradient(width() / 2, height() / 2, gradientRadius);
    gradient.setColorAt(0, knobColour);
    gradient.setColorAt(0.6, knobColour.lighter(150));
    gradient.setColorAt(1, knobColour.darker(200));
    painter.setBrush(gradient);
    // One pixel smaller on each side, so the shadow disc stays visible as a rim.
    painter.drawEllipse(QRect(1, 1, width() - 2, height() - 2));
}
