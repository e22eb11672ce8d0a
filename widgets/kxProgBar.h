#pragma once

// The recording progress bar at the bottom of a camera window: the filled frames against the
// recording length, coloured by where the fill stands against the trigger position (green before,
// orange/yellow blinking at, red after it), with "value/maximum" beside it. Its update timer tells
// the camera window when to poll the camera again. GUI thread only.

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class kxProgBar;
}

class kxProgBar : public QWidget {
    Q_OBJECT

public:
    static const QString kGreenStyle;
    static const QString kOrangeStyle;
    static const QString kYellowStyle;
    static const QString kRedStyle;

    // parent: the camera window that shows the bar. Hidden until the window shows it.
    explicit kxProgBar(QWidget* parent = nullptr);
    ~kxProgBar() override;

    void reset();
    void setMaximum(int frames);
    void setTriggerPosition(int frames);
    void setValue(int frames);

    void startUpdateTimer(int interval_ms);
    void stopUpdateTimer();
    bool isUpdateTimerActive() const;

    int maximum() const { return maximumFrames; }
    int triggerPosition() const { return triggerFrames; }
    int value() const;
    // The style sheet now on the bar (one of the four above).
    QString barStyle() const;
    QString rangeText() const;
    bool isRangeTextShown() const;

signals:
    void time_to_update();

private:
    void refreshLabel();

    std::unique_ptr<Ui::kxProgBar> form;
    int maximumFrames = 100;
    int triggerFrames = 0;
    QTimer updateTimer;
    bool blink = false;
};
