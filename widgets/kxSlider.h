#pragma once

// The playback and adjustment slider: a ClickableSlider with a throttled "slow" value signal that
// repeats every throttle_ms while the handle is held, a released() signal, and event marks drawn on
// the groove. GUI thread only.

#include "ClickableSlider.h"

#include <QColor>
#include <QList>

#include <cstdint>

class kxSlider : public ClickableSlider {
    Q_OBJECT

public:
    explicit kxSlider(QWidget* parent = nullptr);

    void setEventMarks(const QList<uint32_t>& new_marks);
    const QList<uint32_t>& eventMarks() const { return marks; }
    bool isThrottling() const { return throttle_id != 0; }

    // Interval of the repeated valueSlowChanged while the handle is held; 0 for none. Owners set it
    // directly (250 ms where used).
    int throttle_ms = 0;

signals:
    void released();
    void valueSlowChanged(int value);

public slots:
    void handleSliderPressed();
    void handleSliderReleased();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int throttle_id = 0;
    QColor markColor;
    QList<uint32_t> marks;
};
