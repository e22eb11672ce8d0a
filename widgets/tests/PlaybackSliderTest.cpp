/*
 * Feeds hand-built mouse events to two slider classes and checks the value they take, the signals
 * they emit, the throttle timer and the painted marks. The tests share one geometry, 410 pixels
 * for the range 0 to 100, and work out the expected value from the same x with Qt's own
 * conversion. Events are delivered synchronously, so signals can be counted right after a press or
 * move; the event loop has to run only where the throttle timer is to fire.
 */
#include "ClickableSlider.h"
#include "LogCapture.h"
#include "SliderMarks.h"
#include "kxSlider.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

using selvane_test::LogCapture;

namespace {

// Here button is the one that caused the event and buttons is the state after it. A press
// therefore passes the button twice, a release passes NoButton as the state, and a move passes
// NoButton as the cause.
void mouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF position(x, widget->height() / 2);
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The ASSERT ends just this helper when it fails; the calling test is marked as failed but carries
// on.
template <typename Slider> void prepare(Slider& slider)
{
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(410, 30);
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
}

// The whole widget width is the span, with no handle width taken off. At 410 pixels, x 300 gives
// 73, x 200 gives 49 and x 40 gives 10.
int valueAt(const QSlider& slider, int x)
{
    return QStyle::sliderValueFromPosition(slider.minimum(), slider.maximum(), x, slider.width(), false);
}

} // namespace

TEST(ClickableSlider, LeftClickJumpsAndReportsOncePerChange)
{
    ClickableSlider slider(Qt::Horizontal);
    prepare(slider);
    QSignalSpy own(&slider, &ClickableSlider::valueChanged);
    QSignalSpy pressed(&slider, &QAbstractSlider::sliderPressed);
    QSignalSpy released(&slider, &QAbstractSlider::sliderReleased);

    // The first click jumps up from 0 to 73 and the second back down to 10, so both directions are
    // covered.
    for (int x : { 300, 40 }) {
        SCOPED_TRACE(x);
        own.clear();
        pressed.clear();
        released.clear();
        mouse(&slider, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(slider.value(), valueAt(slider, x));
        // This has to be fatal, because the next line reads the first recorded signal.
        ASSERT_EQ(own.count(), 1);
        EXPECT_EQ(own.at(0).at(0).toInt(), valueAt(slider, x));
        EXPECT_EQ(pressed.count(), 1);
        mouse(&slider, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(released.count(), 1);
        EXPECT_EQ(slider.value(), valueAt(slider, x));
    }

    // Dragging with the left button follows the mouse.
    own.clear();
    mouse(&slider, QEvent::MouseButtonPress, 100, Qt::LeftButton, Qt::LeftButton);
    mouse(&slider, QEvent::MouseMove, 200, Qt::NoButton, Qt::LeftButton);
    mouse(&slider, QEvent::MouseMove, 250, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(slider.value(), valueAt(slider, 250));
    // The value goes from 10 to 24 on the press, then to 49 and 61 on the moves: three changes,
    // three reports.
    ASSERT_EQ(own.count(), 3);
    EXPECT_EQ(own.at(2).at(0).toInt(), valueAt(slider, 250));
    mouse(&slider, QEvent::MouseButtonRelease, 250, Qt::LeftButton, Qt::NoButton);
    mouse(&slider, QEvent::MouseMove, 50, Qt::NoButton, Qt::NoButton); // no button: no change
    EXPECT_EQ(slider.value(), valueAt(slider, 250));
}

TEST(ClickableSlider, RightClickDoesNotJump)
{
    ClickableSlider slider(Qt::Horizontal);
    prepare(slider);
    // Set before the spy exists, so this change is not counted. A jump to x 300 would show as 73.
    slider.setValue(10);
    QSignalSpy own(&slider, &ClickableSlider::valueChanged);
    mouse(&slider, QEvent::MouseButtonPress, 300, Qt::RightButton, Qt::RightButton);
    mouse(&slider, QEvent::MouseButtonRelease, 300, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(slider.value(), 10);
    EXPECT_EQ(own.count(), 0);
}

TEST(kxSlider, WithoutThrottleOnlyChangesAreReported)
{
    kxSlider slider(nullptr);
    prepare(slider);
    QSignalSpy slow(&slider, &kxSlider::valueSlowChanged);
    QSignalSpy released(&slider, &kxSlider::released);
    mouse(&slider, QEvent::MouseButtonPress, 200, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(slider.isThrottling());
    QTest::qWait(100);
    // The press changed 0 to 49 and was reported once; the 100 ms wait shows that nothing repeats
    // it while the button is held.
    EXPECT_EQ(slow.count(), 1);
    mouse(&slider, QEvent::MouseMove, 240, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(slow.count(), 2);
    mouse(&slider, QEvent::MouseButtonRelease, 240, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(released.count(), 1);
}

TEST(kxSlider, ThrottleRepeatsTheValueWhileHeld)
{
    kxSlider slider(nullptr);
    prepare(slider);
    // The interval has to be set before the press, which is what starts the throttling.
    slider.throttle_ms = 20;
    QSignalSpy slow(&slider, &kxSlider::valueSlowChanged);
    QSignalSpy released(&slider, &kxSlider::released);
    mouse(&slider, QEvent::MouseButtonPress, 200, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(slider.isThrottling());
    // The press changes the value just once, so further signals up to four must come from the
    // timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slow.count() >= 4; }, 3000));
    for (const auto& args : slow)
        EXPECT_EQ(args.at(0).toInt(), valueAt(slider, 200));
    mouse(&slider, QEvent::MouseButtonRelease, 200, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(slider.isThrottling());
    EXPECT_EQ(released.count(), 1);
    const auto afterRelease = slow.count();
    // 80 ms spans four intervals, enough for a timer that survived the release to show up in the
    // count.
    QTest::qWait(80);
    EXPECT_EQ(slow.count(), afterRelease);
}

TEST(kxSlider, SecondPressKeepsOneThrottleTimer)
{
    LogCapture log;
    kxSlider slider(nullptr);
    slider.throttle_ms = 20;
    // The handlers are called directly, so the slider needs neither a window nor mouse events
    // here.
    slider.handleSliderPressed();
    EXPECT_EQ(log.count(KX_LOG::Level::Warn, QStringLiteral("Already have a throttle_id?!")), 0);
    slider.handleSliderPressed();
    EXPECT_EQ(log.count(KX_LOG::Level::Warn, QStringLiteral("Already have a throttle_id?!")), 1);
    EXPECT_TRUE(slider.isThrottling());
    // This lists the timers registered for the slider itself; a leaked first timer would be a
    // second entry.
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(&slider);
    ASSERT_EQ(timers.size(), 1); // the first timer was stopped
    EXPECT_EQ(timers.first().interval, 20);
    slider.handleSliderReleased();
    EXPECT_FALSE(slider.isThrottling());
    EXPECT_TRUE(QAbstractEventDispatcher::instance()->registeredTimers(&slider).isEmpty());
}

TEST(kxSlider, MarksAreClampedAndDrawnOnTheGroove)
{
    kxSlider slider(nullptr);
    prepare(slider);
    slider.setRange(10, 110);
    // At the maximum the handle sits at the right end, clear of the pixels sampled below.
    slider.setValue(110);
    const QColor markColour = slider.palette().color(QPalette::Dark);
    const auto xOf
        = [&](int value) { return QStyle::sliderPositionFromValue(10, 110, value, slider.width(), false); };
    // 5 and 30 around the marker form a range, while 60 and 10 are single marks. The 5 lies below
    // the minimum and is clamped to 10, so the band runs from x 0 to x 82, and value 20 at x 41
    // falls inside it.
    slider.setEventMarks({ 5, SliderMarks::RANGE_MARKER, 30, 60, 10 });
    const QImage image = slider.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(xOf(20), 3)), QColor(Qt::yellow)); // the range starts at the minimum
    EXPECT_EQ(QColor(image.pixel(0, 3)).rgb(), markColour.rgb());
    EXPECT_EQ(QColor(image.pixel(xOf(60), 0)).rgb(), markColour.rgb());
    EXPECT_NE(QColor(image.pixel(0, 0)).rgb(), markColour.rgb()); // a single mark at x 0 is not drawn
}
