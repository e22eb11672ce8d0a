#pragma once

// The on-track of kxSwitchButton: a rounded band that grows behind the knob when the switch is on.

#include "kxSwitchButton.h"

class kxSwitchButton::SwitchBackground : public QWidget {
public:
    SwitchBackground(QWidget* parent, const QColor& colour);

    QColor colour() const { return trackColour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int radius = 12;
    QColor trackColour;
};
