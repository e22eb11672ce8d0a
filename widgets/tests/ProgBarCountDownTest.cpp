/*
 * Checks a progress bar whose style depends on its value relative to a trigger position, and a
 * count-down display that counts by itself or follows a QTimer. Most count-down tests call tick()
 * by hand, so seconds pass without waiting, and one test lets the real timer expire. The
 * count-down keeps a total apart from the remaining seconds: expiry reloads the remainder from the
 * total, while stopping sets the remainder to 0 and leaves the total alone.
 */
#include "KxCountDown.h"
#include "kxProgBar.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives the tests the count-down's one-second tick without waiting for it.
class TickableCountDown : public KxCountDown {
public:
    using KxCountDown::KxCountDown;
    using KxCountDown::tick;
};

} // namespace

TEST(ProgBar, ColourFollowsTheTriggerPositionAndBlinksAtIt)
{
    kxProgBar bar;
    bar.setMaximum(1000);
    bar.setTriggerPosition(500);
    struct Step {
        int value;
        const QString& style;
    };
    // The order matters, because the blink state carries over from step to step. Values at 500
    // alternate orange, yellow, orange, and after the red step at 501 the next 500 is yellow: the
    // alternation went on instead of starting over.
    const Step steps[] = {
        { 499, kxProgBar::kGreenStyle },
        { 500, kxProgBar::kOrangeStyle },
        { 500, kxProgBar::kYellowStyle },
        { 500, kxProgBar::kOrangeStyle },
        { 501, kxProgBar::kRedStyle },
        { 500, kxProgBar::kYellowStyle },
        { 0, kxProgBar::kGreenStyle },
    };
    for (const Step& step : steps) {
        bar.setValue(step.value);
        EXPECT_EQ(bar.barStyle(), step.style) << step.value;
    }
    bar.setValue(120);
    EXPECT_EQ(bar.rangeText(), QStringLiteral("120/1000"));

    // reset: green, 0 of 100, blinking starts over with orange.
    bar.startUpdateTimer(500);
    // The update timer was started just before so that the reset has a running timer to stop.
    bar.reset();
    EXPECT_FALSE(bar.isUpdateTimerActive());
    EXPECT_EQ(bar.barStyle(), kxProgBar::kGreenStyle);
    EXPECT_EQ(bar.rangeText(), QStringLiteral("0/100"));
    // 0 was green in the table above and now counts as being at the trigger, so the reset has
    // dropped the position of 500 as well.
    bar.setValue(0);
    EXPECT_EQ(bar.barStyle(), kxProgBar::kOrangeStyle);
}

TEST(ProgBar, ZeroLengthHidesTheCountAndShowsBusy)
{
    QWidget cameraWindow;
    // The parent window owns the bar and deletes it at the end of the test.
    auto* bar = new kxProgBar(&cameraWindow);
    EXPECT_EQ(bar->parentWidget(), &cameraWindow);
    cameraWindow.show();
    EXPECT_FALSE(bar->isVisible());  // shown by the camera window while it captures
    bar->show();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isRangeTextShown());
    // A maximum of 0 means that the length is unknown, so a count such as "5/0" would say nothing.
    bar->setMaximum(0);
    EXPECT_FALSE(bar->isRangeTextShown());
    auto* progress = bar->findChild<QProgressBar*>(QStringLiteral("prg_position"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 0); // the platform's busy indicator
    bar->setMaximum(10);
    EXPECT_TRUE(bar->isRangeTextShown());
}

TEST(ProgBar, UpdateTimerTicksUntilStopped)
{
    kxProgBar bar;
    QSignalSpy ticks(&bar, &kxProgBar::time_to_update);
    bar.startUpdateTimer(10);
    EXPECT_TRUE(bar.isUpdateTimerActive());
    // Waiting for two ticks proves that the timer repeats and is not a single shot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }, 2000));
    bar.stopUpdateTimer();
    EXPECT_FALSE(bar.isUpdateTimerActive());
    const auto seen = ticks.count();
    // 50 ms is five intervals, so a timer still running would raise the count.
    QTest::qWait(50);
    EXPECT_EQ(ticks.count(), seen);
}

TEST(CountDown, DisplayFormatWrapsAtADay)
{
    EXPECT_EQ(KxCountDown::formatSeconds(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(KxCountDown::formatSeconds(3725), QStringLiteral("01:02:05"));
    // 90000 is 86400 + 3600, one day and one hour; the day is dropped and 01:00:00 remains.
    EXPECT_EQ(KxCountDown::formatSeconds(90000), QStringLiteral("01:00:00"));
    KxCountDown countDown;
    // Eight places hold HH:MM:SS with its two colons.
    EXPECT_EQ(countDown.digitCount(), 8);
    EXPECT_FALSE(countDown.isCounting());
}

TEST(CountDown, ZeroSecondsNeverStartsTheTimer)
{
    KxCountDown countDown;
    // The second argument asks for an immediate start, which is refused because there is nothing
    // to count.
    countDown.setTime(0, true);
    EXPECT_FALSE(countDown.isCounting());
    countDown.start();
    EXPECT_FALSE(countDown.isCounting());
    EXPECT_EQ(countDown.remaining(), 0);
}

TEST(CountDown, CountsDownExpiresOnceAndStartsOver)
{
    TickableCountDown countDown;
    QSignalSpy expired(&countDown, &KxCountDown::expired);
    countDown.setTime(3, true);
    EXPECT_TRUE(countDown.isCounting());
    EXPECT_EQ(countDown.remaining(), 3);
    countDown.tick();
    countDown.tick();
    EXPECT_EQ(expired.count(), 0);
    // The third tick takes the count from 1 to 0, and that is the moment of expiry.
    countDown.tick();
    EXPECT_EQ(expired.count(), 1);
    // The display read 00:00:00 at expiry; the count is reloaded for the next round.
    EXPECT_EQ(countDown.remaining(), 3);
    // No restart is needed after expiry: the count goes on from the reloaded 3.
    countDown.tick();
    EXPECT_EQ(countDown.remaining(), 2);
    EXPECT_EQ(expired.count(), 1);

    countDown.stop();
    EXPECT_FALSE(countDown.isCounting());
    EXPECT_EQ(countDown.remaining(), 0);
    EXPECT_EQ(countDown.total(), 3);
    countDown.tick(); // stopped at 0: nothing
    EXPECT_EQ(countDown.remaining(), 0);
    EXPECT_EQ(expired.count(), 1);
}

TEST(CountDown, RealTimerExpires)
{
    KxCountDown countDown;
    QSignalSpy expired(&countDown, &KxCountDown::expired);
    countDown.setTime(1, true);
    // wait() runs the event loop, which the one-second timer needs; 5 seconds is just the upper
    // limit.
    EXPECT_TRUE(expired.wait(5000));
    EXPECT_EQ(countDown.remaining(), 1);
}

TEST(CountDown, SetRemainingCountsFromThereWhenATotalIsSet)
{
    TickableCountDown countDown;
    countDown.setTime(60, false);
    EXPECT_FALSE(countDown.isCounting());
    // This starts the count although setTime() was told not to, and the total of 60 does not
    // replace the 10.
    countDown.setRemaining(10);
    EXPECT_TRUE(countDown.isCounting());
    EXPECT_EQ(countDown.remaining(), 10);
    countDown.tick();
    EXPECT_EQ(countDown.remaining(), 9);

    TickableCountDown noTotal;
    noTotal.setRemaining(10);
    EXPECT_FALSE(noTotal.isCounting());
}

TEST(CountDown, FollowsTheCameraTimerWithoutChangingIt)
{
    TickableCountDown countDown;
    QSignalSpy expired(&countDown, &KxCountDown::expired);
    // Held by pointer so that the timer can be destroyed while the count-down still follows it.
    auto timeTrigger = std::make_unique<QTimer>();
    timeTrigger->start(90'000);
    countDown.setTime(90, false);
    countDown.setCamera(timeTrigger.get());
    EXPECT_TRUE(countDown.isFollowing());
    countDown.tick();
    // The value comes from the timer's remaining time, so the bounds allow for elapsed time and
    // rounding.
    EXPECT_GE(countDown.remaining(), 88);
    EXPECT_LE(countDown.remaining(), 90);
    EXPECT_TRUE(timeTrigger->isActive());
    EXPECT_EQ(timeTrigger->interval(), 90'000);

    // An inactive time trigger shows 0 and never expires the count-down.
    timeTrigger->stop();
    countDown.tick();
    EXPECT_EQ(countDown.remaining(), 0);
    countDown.tick();
    EXPECT_EQ(expired.count(), 0);

    // The camera window closes: its timer is gone, and the count-down counts by itself again.
    timeTrigger->start(5000);
    timeTrigger.reset();
    // Nobody called setCamera(nullptr); destroying the timer is enough to end the following.
    EXPECT_FALSE(countDown.isFollowing());
    // The total of 90 set earlier still holds, which is what allows this call to start counting.
    countDown.setRemaining(2);
    countDown.tick();
    EXPECT_EQ(countDown.remaining(), 1);

    // Detaching does not touch the timer state.
    QTimer other;
    countDown.setCamera(&other);
    EXPECT_TRUE(countDown.isCounting());
    countDown.setCamera(nullptr);
    EXPECT_TRUE(countDown.isCounting());
    EXPECT_FALSE(countDown.isFollowing());
}
