/*
 * Paints a rounded band with a diagonal gradient, lightest just before the middle and back to the
 * plain track colour at both ends.
 */
#include "SwitchBackground.h"

#include <QLinearGradient>
#include <QPainter>

kxSwitchButton::SwitchBackground::SwitchBackground(QWidget* parent, const QColor& colour)
    : QWidget(parent)
    , trackColour(colour)
{
}

void kxSwitchButton::SwitchBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, height(), width(), 0);
    gradient.setColorAt(0, trackColour);
    gradient.setColorAt(0.45, trackColour.lighter(150));
    gradient.setColorAt(1, trackColour);
    painter.setBrush(gradient);
    // With radius at 12 the corners round by 10 pixels.
    painter.drawRoundedRect(QRect(0, 0, width(), height()), radius - 2, radius - 2);
}
