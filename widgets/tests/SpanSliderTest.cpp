/*
 * Drives a horizontal slider with two handles by synthetic mouse, wheel and key events, then
 * checks its values, signals, tool tips, painted pixels and zoom window. The fixture shows a
 * slider with the range 0 to 100 and measures where its handles stand at both ends. Tests turn
 * values into x positions from those measurements, or ask the slider itself once marks or another
 * range are involved. Events are sent synchronously, so results can be read right after each call.
 */
#include "SliderMarks.h"
#include "kxSpanSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using KX_SPAN_SLIDER::LOWER_HANDLE;
using KX_SPAN_SLIDER::UPPER_HANDLE;

namespace {

// GoogleTest builds a new fixture, and so a new slider, for each test. x0 and x100 are measured
// once, for the range 0 to 100; after setRange, handleX no longer tells where a value stands and
// merely yields some point on the widget.
class SpanSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 100);
        slider.resize(410, 30);
        slider.show();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on an
        // unexposed slider or unmeasured positions.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
        // Where the handle centre stands for the two ends of the range.
        slider.setSpan(0, 100);
        // Reading the centres from the slider keeps handleX right whatever handle width the style
        // uses.
        x0 = slider.handleRect(LOWER_HANDLE).center().x();
        x100 = slider.handleRect(UPPER_HANDLE).center().x();
        // More than 300 pixels for 100 steps gives each value over 3 pixels, so rounding to a
        // whole pixel does not reach the neighbouring value.
        ASSERT_GT(x100 - x0, 300);
    }
    // The x at which a handle's centre stands for this value.
    int handleX(int value) const { return x0 + qRound((x100 - x0) * value / 100.0); }
    int y() const { return slider.height() / 2; }

    // Qt separates the button that caused the event from the buttons held after it. A drag
    // therefore has no causing button but the left one held, and a release has the left one as
    // cause and none held.
    void mouse(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF position(x, y());
        QMouseEvent event(type, position, slider.mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&slider, &event);
    }
    void press(int x) { mouse(QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton); }
    void dragTo(int x) { mouse(QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton); }
    void hover(int x) { mouse(QEvent::MouseMove, x, Qt::NoButton, Qt::NoButton); }
    void release(int x) { mouse(QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton); }
    // Sends the double-click event without the single click that comes before it on a real
    // desktop, then releases so that no drag stays open.
    void doubleClick(int x)
    {
        mouse(QEvent::MouseButtonDblClick, x, Qt::LeftButton, Qt::LeftButton);
        release(x);
    }
    void wheel(int steps)
    {
        // One wheel notch is an angle delta of 120. Positive steps turn the wheel forward,
        // negative ones back, with the pointer at the slider's middle.
        const QPointF position(slider.width() / 2.0, y());
        QWheelEvent event(position, slider.mapToGlobal(position), QPoint(), QPoint(0, 120 * steps),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &event);
    }
    void key(Qt::Key k) { QTest::keyClick(&slider, k); }

    kxSpanSlider slider;
    int x0 = 0;
    int x100 = 0;
};

} // namespace

TEST_F(SpanSliderTest, SetSpanOrdersClampsAndSignalsChangesOnly)
{
    struct Row {
        int a, b;
        int lower, upper;
        int spans; // spanChanged signals
    };
    // The rows run in order on one slider, so each signal count depends on the span the row before
    // left. 50, 10 is ordered to 10, 50 and signals; 10, 50 is then the same span and stays
    // silent.
    const Row rows[] = {
        { 50, 10, 10, 50, 1 },
        { 10, 50, 10, 50, 0 },
        { -5, 200, 0, 100, 1 },
        { 30, 30, 30, 30, 1 },
        { 30, 30, 30, 30, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << "," << row.b);
        QSignalSpy spans(&slider, &kxSpanSlider::spanChanged);
        slider.setSpan(row.a, row.b);
        EXPECT_EQ(slider.lowerValue(), row.lower);
        EXPECT_EQ(slider.upperValue(), row.upper);
        // Fatal, so that the arguments below are not read from an empty spy.
        ASSERT_EQ(spans.count(), row.spans);
        if (row.spans == 1) {
            EXPECT_EQ(spans.at(0).at(0).toInt(), row.lower);
            EXPECT_EQ(spans.at(0).at(1).toInt(), row.upper);
        }
    }
    slider.setSpan(10, 90);
    slider.setRange(20, 50); // a new range clamps the span
    EXPECT_EQ(slider.lowerValue(), 20);
    EXPECT_EQ(slider.upperValue(), 50);
    slider.setLowerValue(60); // above the upper value: the two swap
    // Lower 60 and upper 50 order to 50 and 60, and the maximum of 50 cuts the 60, so both handles
    // end at 50.
    EXPECT_EQ(slider.lowerValue(), 50);
    EXPECT_EQ(slider.upperValue(), 50);
}

TEST_F(SpanSliderTest, TiedHandlesPickTheUpperThenFollowTheDrag)
{
    slider.setSpan(40, 40);
    QSignalSpy pressed(&slider, &kxSpanSlider::sliderPressed);
    press(handleX(40));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<KX_SPAN_SLIDER::SPAN_HANDLE>(), UPPER_HANDLE);
    // The press signal has already named the upper handle, but moving left from the tie must carry
    // the lower one. So 40, 40 becomes 20, 40, and lastPressedHandle changes to the lower handle
    // during the drag.
    dragTo(handleX(20));
    release(handleX(20));
    EXPECT_EQ(slider.lowerValue(), 20);
    EXPECT_EQ(slider.upperValue(), 40);
    EXPECT_EQ(slider.lastPressedHandle(), LOWER_HANDLE);
}

TEST_F(SpanSliderTest, DraggingTheLowerHandlePastTheUpperSwapsThem)
{
    slider.setSpan(20, 60);
    QSignalSpy spans(&slider, &kxSpanSlider::spanChanged);
    press(handleX(20));
    EXPECT_EQ(slider.lowerValue(), 20); // a press on the handle itself does not move it
    dragTo(handleX(45));
    EXPECT_EQ(slider.lowerValue(), 45);
    // Crossing 60 changes the roles: the resting value 60 becomes the lower one and the drag goes
    // on as the upper at 80. The next move to 90 must then leave 60 alone.
    dragTo(handleX(80));
    EXPECT_EQ(slider.lowerValue(), 60);
    EXPECT_EQ(slider.upperValue(), 80);
    dragTo(handleX(90));
    release(handleX(90));
    EXPECT_EQ(slider.lowerValue(), 60);
    EXPECT_EQ(slider.upperValue(), 90);
    EXPECT_EQ(slider.lastPressedHandle(), UPPER_HANDLE);
    ASSERT_GT(spans.count(), 0);
    // Signals sent while the handles cross must also carry an ordered pair, not just the final
    // one.
    for (const auto& args : spans)
        EXPECT_LE(args.at(0).toInt(), args.at(1).toInt());
    EXPECT_EQ(spans.last().at(0).toInt(), 60);
    EXPECT_EQ(spans.last().at(1).toInt(), 90);
}

TEST_F(SpanSliderTest, PressBesideAHandleJumpsTheNearerOne)
{
    slider.setSpan(20, 60);
    // 70 is 10 away from the upper handle and 50 from the lower, so the upper jumps. Below, 5 is
    // 15 away from the lower and 65 from the upper, so the lower does.
    press(handleX(70));
    release(handleX(70));
    EXPECT_EQ(slider.lowerValue(), 20);
    EXPECT_EQ(slider.upperValue(), 70);
    press(handleX(5));
    release(handleX(5));
    EXPECT_EQ(slider.lowerValue(), 5);
    EXPECT_EQ(slider.upperValue(), 70);

    QSignalSpy pressed(&slider, &kxSpanSlider::sliderPressed);
    slider.setRange(0, 0); // an empty range takes no press
    press(handleX(50));
    EXPECT_EQ(pressed.count(), 0);
}

TEST_F(SpanSliderTest, KeysStepTheLastPressedOrTheOtherHandle)
{
    slider.setSpan(20, 60);
    slider.setSingleStep(1);
    press(handleX(20));
    release(handleX(20));
    ASSERT_EQ(slider.lastPressedHandle(), LOWER_HANDLE);
    struct Step {
        Qt::Key key;
        int lower, upper;
    };
    // Steps add up from row to row. Left and Right move the handle last pressed, Up and Down the
    // other one. Home takes the lower handle to the minimum and End the upper one to the maximum,
    // whichever was pressed.
    const Step lowerPressed[] = {
        { Qt::Key_Right, 21, 60 },
        { Qt::Key_Left, 20, 60 },
        { Qt::Key_Up, 20, 61 },
        { Qt::Key_Down, 20, 60 },
        { Qt::Key_End, 20, 100 },
        { Qt::Key_Home, 0, 100 },
    };
    for (const Step& step : lowerPressed) {
        key(step.key);
        EXPECT_EQ(slider.lowerValue(), step.lower) << step.key;
        EXPECT_EQ(slider.upperValue(), step.upper) << step.key;
    }

    // Restores the span changed by the keys, so that the press at 60 lands on the upper handle.
    slider.setSpan(20, 60);
    press(handleX(60));
    release(handleX(60));
    ASSERT_EQ(slider.lastPressedHandle(), UPPER_HANDLE);
    const Step upperPressed[] = {
        { Qt::Key_Left, 20, 59 },
        { Qt::Key_Up, 21, 59 },
        { Qt::Key_Home, 0, 59 },
        { Qt::Key_End, 0, 100 },
    };
    for (const Step& step : upperPressed) {
        key(step.key);
        EXPECT_EQ(slider.lowerValue(), step.lower) << step.key;
        EXPECT_EQ(slider.upperValue(), step.upper) << step.key;
    }

    // A step across the other handle swaps the roles.
    slider.setSpan(50, 52);
    slider.setSingleStep(5);
    press(handleX(50));
    release(handleX(50));
    // 50 + 5 = 55 passes the other handle at 52, so the span becomes 52, 55 and the moved handle
    // counts as the upper one from here on.
    key(Qt::Key_Right);
    EXPECT_EQ(slider.lowerValue(), 52);
    EXPECT_EQ(slider.upperValue(), 55);
    EXPECT_EQ(slider.lastPressedHandle(), UPPER_HANDLE);
}

TEST_F(SpanSliderTest, MarksAndTriggerShowTheirToolTips)
{
    slider.setSpan(50, 60);
    // A marker between two frames makes them a run, here 10 to 20, while 30 stands alone. The last
    // marker has no end frame after it, so 95 counts as a single mark.
    slider.setEventMarks({ 10, SliderMarks::RANGE_MARKER, 20, 30, 95, SliderMarks::RANGE_MARKER });
    slider.setTriggerPosition(0);
    struct Row {
        int x;
        QString tip;
    };
    // Inside a run the tip names the frame under the pointer, not the run's start. Marks also
    // catch the pointer a little beside them: two pixels left of the run still gives a tip, named
    // after that pixel's own frame. The trigger reaches 2 pixels to the side but not 3.
    const Row rows[] = {
        { slider.pixelFromValue(15), QStringLiteral("Frame 15") },
        { slider.pixelFromValue(10) - 2,
            QStringLiteral("Frame %1").arg(slider.valueFromPixel(slider.pixelFromValue(10) - 2)) },
        { slider.pixelFromValue(30) + 1, QStringLiteral("Frame 30") },
        { slider.pixelFromValue(95), QStringLiteral("Frame 95") }, // a dangling range marker is skipped
        { slider.pixelFromValue(0) + 2, QStringLiteral("Trigger Frame") },
        { slider.pixelFromValue(0) + 3, QString() },
        { slider.pixelFromValue(50), QString() },
    };
    for (const Row& row : rows) {
        hover(row.x);
        EXPECT_EQ(slider.toolTip(), row.tip) << row.x;
    }
    // A mark on the trigger frame wins over the trigger's tip.
    slider.setEventMarks({ 0 });
    hover(slider.pixelFromValue(0));
    EXPECT_EQ(slider.toolTip(), QStringLiteral("Frame 0"));
}

TEST_F(SpanSliderTest, MarksAreDrawn)
{
    const QColor markColour(Qt::darkMagenta);
    slider.setMarkColor(markColour);
    // Keeps the handles well away from frames 10 to 50, whose pixels are sampled below.
    slider.setSpan(80, 90);
    slider.setEventMarks({ 10, SliderMarks::RANGE_MARKER, 20, 30 });
    slider.setTriggerPosition(50);
    const QImage image = slider.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(slider.pixelFromValue(30), 0)), markColour);
    // Row 3 lies inside the run: at frame 15 it shows the yellow fill, at frame 10 the run's left
    // edge.
    EXPECT_EQ(QColor(image.pixel(slider.pixelFromValue(15), 3)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(image.pixel(slider.pixelFromValue(10), 3)), markColour); // the range's outline
    EXPECT_EQ(QColor(image.pixel(slider.pixelFromValue(50), 0)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(slider.pixelFromValue(40), 0)), markColour);

    // Runs narrower than a few pixels (a long recording of short runs) cover their own columns
    // and leave the gaps between them clear.
    slider.setRange(0, 2000);
    slider.setSpan(0, 2000);
    // -1 is outside the range, which keeps the trigger away from the sampled columns.
    slider.setTriggerPosition(-1);
    // Frames per pixel, rounded up: 2000 / 410 + 1 = 5. Runs then start 8 * 5 = 40 frames apart,
    // about 8 pixels, and each covers 3 frames, less than one pixel.
    const int per_pixel = 2000 / slider.width() + 1;
    QList<uint32_t> runs;
    for (int first = 100; first < 1900; first += 8 * per_pixel)
        runs << uint32_t(first) << SliderMarks::RANGE_MARKER << uint32_t(first + 2);
    slider.setEventMarks(runs);
    const QImage dense = slider.grab().toImage();
    // The two columns before each start must stay clear, so a run widened to the left or joined to
    // the one before fails here.
    for (int first = 100; first < 1900; first += 8 * per_pixel) {
        const int start = slider.pixelFromValue(first);
        EXPECT_EQ(QColor(dense.pixel(start, 3)), markColour) << first;
        EXPECT_NE(QColor(dense.pixel(start - 2, 3)), markColour) << first;
        EXPECT_NE(QColor(dense.pixel(start - 1, 3)), markColour) << first;
    }
}

TEST_F(SpanSliderTest, ZoomLevelsFollowTheRange)
{
    QSignalSpy showing(&slider, &kxSpanSlider::zoom_showing);
    QSignalSpy hiding(&slider, &kxSpanSlider::zoom_hiding);
    slider.setRange(0, 5);
    doubleClick(5);
    ASSERT_EQ(showing.count(), 1);
    EXPECT_TRUE(slider.isZoomShown());
    EXPECT_EQ(slider.zoomLevelValue(), 0); // 5 >> 1 = 2: too small to zoom
    EXPECT_EQ(slider.zoomMinimum(), 0);
    EXPECT_EQ(slider.zoomMaximum(), 5);
    wheel(1);
    EXPECT_EQ(slider.zoomLevelValue(), 0);
    // A second double click closes the zoom window, and its bounds then read 0 rather than keeping
    // the last ones.
    doubleClick(5);
    EXPECT_EQ(hiding.count(), 1);
    EXPECT_FALSE(slider.isZoomShown());
    EXPECT_EQ(slider.zoomMaximum(), 0);

    slider.setRange(0, 1000);
    slider.setValue(500);
    wheel(1); // no zoom window: nothing
    EXPECT_EQ(slider.zoomLevelValue(), 0);
    doubleClick(5);
    EXPECT_EQ(slider.zoomLevelValue(), 1);
    EXPECT_EQ(slider.zoomMaximum() - slider.zoomMinimum(), 500);
    // The window spans range >> level. Level 8 gives 1000 >> 8 = 3, and level 9 would give 1, too
    // small, so further turns change nothing. Turning back stops at level 1, not 0, while the
    // window is open.
    for (int i = 0; i < 20; ++i)
        wheel(1);
    EXPECT_EQ(slider.zoomLevelValue(), 8); // 1000 >> 9 = 1
    EXPECT_EQ(slider.zoomMaximum() - slider.zoomMinimum(), 1000 >> 8);
    EXPECT_LE(slider.zoomMinimum(), 500);
    EXPECT_GE(slider.zoomMaximum(), 500);
    for (int i = 0; i < 20; ++i)
        wheel(-1);
    EXPECT_EQ(slider.zoomLevelValue(), 1);

    wheel(1); // level 2: a quarter of the range
    // Level 2 spans 1000 >> 2 = 250, so centring on 500 gives 500 - 125 = 375 to 625. Around 10 it
    // would start at -115, so it is shifted to 0 to 250 with its width kept; around 990 it is
    // shifted to 750 to 1000.
    slider.centerZoom(500);
    EXPECT_EQ(slider.zoomMinimum(), 375);
    EXPECT_EQ(slider.zoomMaximum(), 625);
    slider.centerZoom(10);
    EXPECT_EQ(slider.zoomMinimum(), 0);
    EXPECT_EQ(slider.zoomMaximum(), 250);
    EXPECT_GE(slider.zoomRectangle().left(), 0);
    slider.centerZoom(990);
    EXPECT_EQ(slider.zoomMinimum(), 750);
    EXPECT_EQ(slider.zoomMaximum(), 1000);
    EXPECT_LE(slider.zoomRectangle().right(), slider.width() - 1);
}

TEST_F(SpanSliderTest, ZoomWindowDragsAndShieldsFarHandles)
{
    slider.setRange(0, 1000);
    slider.setSpan(0, 1000);
    slider.setValue(500);
    doubleClick(slider.width() / 2); // its press also takes the nearer handle there
    wheel(1); // level 2
    // Puts both handles back at the ends, far from the window around 300, so that the press below
    // takes the window and not a handle.
    slider.setSpan(0, 1000);
    slider.centerZoom(300);
    const QRect zoom = slider.zoomRectangle();
    ASSERT_FALSE(zoom.isNull());

    QSignalSpy pressed(&slider, &kxSpanSlider::sliderPressed);
    QSignalSpy moving(&slider, &kxSpanSlider::zoom_moving);
    const int start = zoom.center().x();
    press(start);
    EXPECT_EQ(pressed.count(), 0); // inside the window and far from both handles
    dragTo(start + 40);
    EXPECT_EQ(moving.count(), 1);
    EXPECT_EQ(slider.zoomRectangle().left(), zoom.left() + 40);
    dragTo(slider.width() + 500); // the window stops at the right edge
    release(slider.width() + 500);
    // QRect::right() is left + width - 1, so the sum of left and width is compared with the
    // slider's width.
    EXPECT_EQ(slider.zoomRectangle().left() + slider.zoomRectangle().width(), slider.width());
    EXPECT_EQ(slider.zoomMaximum(), 1000);
    EXPECT_EQ(slider.zoomMinimum(), 750);
    // Dragging the window must leave the span as it was.
    EXPECT_EQ(slider.lowerValue(), 0);
    EXPECT_EQ(slider.upperValue(), 1000);
}
