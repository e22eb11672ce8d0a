#pragma once

// The time trigger's count-down display ("hh:mm:ss" on an LCD). It either counts down by itself
// once a second, signals expired() at zero and starts over, or follows a camera window's
// time-trigger timer, showing that timer's remaining time without ever changing it.
// GUI thread only.

#include <QLCDNumber>
#include <QPointer>
#include <QTimer>

class KxCountDown : public QLCDNumber {
    Q_OBJECT

public:
    explicit KxCountDown(QWidget* parent = nullptr);

    void setTime(int seconds, bool start);
    void setRemaining(int seconds);
    void start();
    void stop();
    // Follow a camera window's time-trigger timer (null: count by itself). The timer is held
    // through a guarded pointer, so a closed camera window is never read.
    void setCamera(QTimer* time_trigger_timer);

    int total() const { return totalSeconds; }
    int remaining() const { return remainingSeconds; }
    bool isCounting() const { return tickTimerId != 0; }
    bool isFollowing() const { return !cameraTimer.isNull(); }

    // "hh:mm:ss" of a second count; 24 hours and more wrap around.
    static QString formatSeconds(int seconds);

signals:
    void expired();

protected:
    void timerEvent(QTimerEvent* event) override;
    // One tick of the display, as the own timer gives it once a second.
    void tick();

private:
    void showRemaining();
    void stopTickTimer();
    void startTickTimerIfSet();

    int totalSeconds = 0;
    int remainingSeconds = 0;
    int tickTimerId = 0;
    QPointer<QTimer> cameraTimer;
};
