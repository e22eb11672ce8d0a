/*
 * Declares a self-painting widget whose enabled flag is its own, apart from QWidget's enabled
 * state, and merely selects how it is drawn.
 */
#pragma once

// The sliding knob of kxSwitchButton.

#include "kxSwitchButton.h"

class kxSwitchButton::SwitchCircle : public QWidget {
public:
    SwitchCircle(QWidget* parent, const QColor& colour);

    void setKnobEnabled(bool enabled);
    bool isKnobEnabled() const { return knobEnabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool knobEnabled = true;
    int gradientRadius = 12;
    QColor knobColour;
};
