/*
 * Shows a remaining second count on the LCD and renews it on every tick. Qt's per-object timer
 * drives timerEvent(), which hands its own ticks to tick(); there a camera timer, when set, takes
 * the place of the own decrement. tickTimerId is 0 while no tick timer runs, and each start is
 * preceded by a stop, so two timers never run side by side.
 */
#include "KxCountDown.h"

#include <QTime>
#include <QTimerEvent>

namespace {
constexpr int kTickInterval_ms = 1000;
const QString kDisplayFormat = QStringLiteral("hh:mm:ss");
} // namespace

KxCountDown::KxCountDown(QWidget* parent)
    : QLCDNumber(parent)
{
    setDigitCount(static_cast<int>(kDisplayFormat.size()));
    showRemaining();
}

QString KxCountDown::formatSeconds(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(kDisplayFormat);
}

void KxCountDown::setTime(int seconds, bool start)
{
    stopTickTimer();
    totalSeconds = seconds;
    remainingSeconds = seconds;
    showRemaining();
    if (seconds != 0 && start)
        tickTimerId = startTimer(kTickInterval_ms, Qt::CoarseTimer);
}

void KxCountDown::setRemaining(int seconds)
{
    // The total stays untouched, so the round after this one has its full length again.
    remainingSeconds = seconds;
    showRemaining();
    // The next tick comes a full second from now.
    stopTickTimer();
    startTickTimerIfSet();
}

void KxCountDown::start()
{
    stopTickTimer();
    startTickTimerIfSet();
}

void KxCountDown::stop()
{
    stopTickTimer();
    remainingSeconds = 0;
    showRemaining();
}

void KxCountDown::setCamera(QTimer* time_trigger_timer)
{
    cameraTimer = time_trigger_timer;
}

void KxCountDown::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != tickTimerId || tickTimerId == 0) {
        QLCDNumber::timerEvent(event);
        return;
    }
    tick();
}

void KxCountDown::tick()
{
    // Following still needs the own tick timer and never emits expired(). The division truncates:
    // 2999 ms shows as 2 seconds.
    if (cameraTimer) {
        // An inactive timer reports -1 ms, which shows as 0.
        remainingSeconds = cameraTimer->remainingTime() / 1000;
        showRemaining();
        return;
    }
    if (remainingSeconds < 1)
        return;
    --remainingSeconds;
    showRemaining();
    // The refill is not drawn: with a total of 5 the display goes 1, 0, 4.
    if (remainingSeconds == 0) {
        emit expired();
        remainingSeconds = totalSeconds;
    }
}

void KxCountDown::showRemaining()
{
    display(formatSeconds(remainingSeconds));
}

void KxCountDown::stopTickTimer()
{
    if (tickTimerId != 0) {
        killTimer(tickTimerId);
        tickTimerId = 0;
    }
}

void KxCountDown::startTickTimerIfSet()
{
    if (totalSeconds != 0)
        tickTimerId = startTimer(kTickInterval_ms, Qt::CoarseTimer);
}

#include "moc_KxCountDown.cpp"
