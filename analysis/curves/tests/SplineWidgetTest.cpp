// The curve editor on a shown 1024 x 256 widget, where one pixel is one curve unit: pixel (x, 255 - y)
// is the point (x, y) of a curve from x 0 to 1023 with y 0 to 255.

#include "kxSplineWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>

namespace aaAaa {
// How a knot shows in a failure message.
void PrintTo(const aaKnot& knot, std::ostream* out)
{
    *out << "{" << knot.x << ", " << knot.y << "}";
}
}  // namespace aaAaa

using aaAaa::aaKnot;
using Knots = std::vector<aaKnot>;

namespace {

const Knots kDefault = { { 0, 0 }, { 512, 128 }, { 1023, 255 } };

// Screen rows grow downwards, so y is turned over: (512, 128) becomes pixel (512, 127). A y above
// 255 gives a negative row, which is how the tests release a button above the editor; y = 290
// becomes row -35.
QPoint px(double x, double y)
{
    return QPoint(static_cast<int>(x), static_cast<int>(255 - y));
}

// The values are compared exactly, so the expected ones have to be exact as floats, as 92.5 is.
struct Emission {
    float t, v;
    bool operator==(const Emission&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Emission& e)
{
    return out << "(" << e.t << ", " << e.v << ")";
}


// The fixture keeps its own share of the curve the editor works on. As the editor edits in place,
// the tests read the result straight from spline->knots.
class SplineWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<kxSplineWidget>();
        editor->resize(1024, 256);
        // Set before a curve is handed over, because set_spline samples it with this step at once.
        editor->step = 0.1;
        editor->max_knots = 16;
        editor->show();
        // Mouse events need a window that is really shown, so a failure here ends the test before
        // any action.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }

    void give(const Knots& knots, bool limited = true)
    {
        spline = aaAaa::make_lut_spline("test", 0, knots);
        // Must come before set_spline, whose first sampling decides where the y axis ends and
        // thereby how the pixels map.
        spline->limited = limited;
        editor->set_spline(spline);
    }

    // The spy lives only as long as the action, so the (0, 0) that set_spline emits while a curve
    // is handed over is not recorded.
    std::vector<Emission> record(const std::function<void()>& action)
    {
        QSignalSpy spy(editor.get(), &kxSplineWidget::selectValuesChanged);
        action();
        std::vector<Emission> out;
        for (const QList<QVariant>& args : spy)
            out.push_back({ args.at(0).toFloat(), args.at(1).toFloat() });
        return out;
    }

    // A single move goes straight to the target, so the bounds act on the full distance at once. A
    // drag of a knot emits twice, for the press and for the move; the release is silent.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(editor.get(), to);
        QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // The editor acts on the release of the right button, and the press that comes before it does
    // nothing.
    void rightClick(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(editor.get(), Qt::RightButton, modifiers, at);
    }

    std::unique_ptr<kxSplineWidget> editor;
    std::shared_ptr<aaAaa::aaSpline> spline;
};

enum class Act { Press, Drag, Right, CtrlRight };

// The second point is used by Drag alone and stays empty for the other actions. The last two
// fields have defaults, so only rows that vary them need to name them.
struct MouseCase {
    const char* name;
    Knots knots;
    std::vector<std::tuple<Act, QPoint, QPoint>> actions;  // press at / drag from-to / right-click at
    Knots expected;
    std::vector<Emission> emissions;
    int max_knots = 16;
    bool enabled = true;
};

const Knots kClose = { { 0, 0 }, { 100, 50 }, { 110, 70 }, { 1023, 255 } };
// The neighbours of the knot at 104 are 8 apart. Keeping 8 from the next gives 100 and keeping 8
// from the previous gives 108, which is the next knot's own x, so the knot has to stay at 104.
const Knots kTight = { { 0, 0 }, { 100, 20 }, { 104, 60 }, { 108, 100 }, { 1023, 255 } };

// Emissions follow from the action: one for a press, one for each move of a held knot, two for a
// knot added or deleted, and a single (0, 0) for a right-click that adds nothing. Beside a knot at
// 300.5, x = 300 is half a unit away and refused, while 302 is 1.5 away and accepted, which makes
// 1 + 2 = 3 emissions. In the last row the limit is 100.5 - 8 = 92.5.
const MouseCase kMouseCases[] = {
    { "press within reach of two knots picks the first in knot order",
        { { 0, 0 }, { 100, 100 }, { 110, 105 }, { 1023, 255 } }, { { Act::Press, px(105, 102), {} } },
        { { 0, 0 }, { 100, 100 }, { 110, 105 }, { 1023, 255 } }, { { 100, 100 } } },
    { "press away from every knot reports (0, 0)", kDefault, { { Act::Press, px(300, 200), {} } }, kDefault,
        { { 0, 0 } } },
    { "drag stops 8 units before the next knot", kDefault, { { Act::Drag, px(512, 128), px(1020, 140) } },
        { { 0, 0 }, { 1015, 140 }, { 1023, 255 } }, { { 512, 128 }, { 1015, 140 } } },
    { "drag stops 8 units after the previous knot", kDefault, { { Act::Drag, px(512, 128), px(3, 20) } },
        { { 0, 0 }, { 8, 20 }, { 1023, 255 } }, { { 512, 128 }, { 8, 20 } } },
    { "squeezed between knots 10 apart it ends 8 after the previous",
        { { 0, 0 }, { 100, 20 }, { 105, 60 }, { 110, 100 }, { 1023, 255 } },
        { { Act::Drag, px(105, 60), px(300, 66) } },
        { { 0, 0 }, { 100, 20 }, { 108, 66 }, { 110, 100 }, { 1023, 255 } }, { { 105, 60 }, { 108, 66 } } },
    { "between neighbours 8 apart the knot keeps its x (fault 1)", kTight,
        { { Act::Drag, px(104, 60), px(200, 80) } },
        { { 0, 0 }, { 100, 20 }, { 104, 80 }, { 108, 100 }, { 1023, 255 } }, { { 104, 60 }, { 104, 80 } } },
    { "a knot added by a right-click released outside stays within the limits", kDefault,
        { { Act::Right, px(300, 290), {} } }, { { 0, 0 }, { 300, 255 }, { 512, 128 }, { 1023, 255 } },
        { { 0, 0 }, { 0, 0 } } },
    { "the first knot moves only vertically", kDefault, { { Act::Drag, px(5, 10), px(300, 60) } },
        { { 0, 60 }, { 512, 128 }, { 1023, 255 } }, { { 0, 0 }, { 0, 60 } } },
    { "y is clamped to the limits", kDefault, { { Act::Drag, px(1023, 250), px(1023, 300) } },
        { { 0, 0 }, { 512, 128 }, { 1023, 255 } }, { { 1023, 255 }, { 1023, 255 } } },
    { "a drag that began on no knot moves nothing", kDefault, { { Act::Drag, px(300, 200), px(512, 128) } },
        kDefault, { { 0, 0 } } },
    { "right-click on an inner knot deletes it and emits twice", kDefault, { { Act::Right, px(515, 120), {} } },
        { { 0, 0 }, { 1023, 255 } }, { { 512, 128 }, { 0, 0 } } },
    { "right-click on an end knot deletes nothing", kDefault, { { Act::Right, px(3, 3), {} } }, kDefault,
        { { 0, 0 } } },
    { "right-click at the first knot's x adds nothing", kDefault, { { Act::Right, px(0, 200), {} } }, kDefault,
        { { 0, 0 } } },
    { "right-click at the last knot's x adds nothing", kDefault, { { Act::Right, px(1023, 100), {} } }, kDefault,
        { { 0, 0 } } },
    { "right-click adds a knot in x order and emits twice (fault 4)", kDefault,
        { { Act::Right, px(300, 200), {} } }, { { 0, 0 }, { 300, 200 }, { 512, 128 }, { 1023, 255 } },
        { { 0, 0 }, { 0, 0 } } },
    { "right-click straight above an inner knot adds nothing (fault 1)", kDefault,
        { { Act::Right, px(512, 200), {} } }, kDefault, { { 0, 0 } } },
    { "right-click within one unit of a knot's x adds nothing (fault 1)",
        { { 0, 0 }, { 300.5f, 100 }, { 1023, 255 } }, { { Act::Right, px(300, 200), {} }, { Act::Right, px(302, 200), {} } },
        { { 0, 0 }, { 300.5f, 100 }, { 302, 200 }, { 1023, 255 } }, { { 0, 0 }, { 0, 0 }, { 0, 0 } } },
    { "no knot is added at max_knots", kDefault, { { Act::Right, px(300, 200), {} } }, kDefault, { { 0, 0 } }, 3 },
    { "max_knots -1 never adds", kDefault, { { Act::Right, px(300, 200), {} } }, kDefault, { { 0, 0 } }, -1 },
    { "Ctrl+right release neither adds nor deletes", kDefault,
        { { Act::CtrlRight, px(300, 200), {} }, { Act::CtrlRight, px(512, 128), {} } }, kDefault, {} },
    { "a disabled editor does nothing", kDefault,
        { { Act::Drag, px(512, 128), px(600, 50) }, { Act::Right, px(512, 128), {} }, { Act::Right, px(300, 200), {} } },
        kDefault, {}, 16, false },
    { "close knots from a record are kept and stay in order",
        { { 0, 0 }, { 100, 50 }, { 100.5f, 60 }, { 1023, 255 } }, { { Act::Drag, px(100, 50), px(400, 40) } },
        { { 0, 0 }, { 92.5f, 40 }, { 100.5f, 60 }, { 1023, 255 } }, { { 100, 50 }, { 92.5f, 40 } } },
};

}  // namespace

TEST_F(SplineWidgetTest, MouseCases)
{
    for (const MouseCase& c : kMouseCases) {
        SCOPED_TRACE(c.name);
        // One editor serves all rows, so each row hands over a new curve and sets both options
        // again.
        give(c.knots);
        editor->max_knots = c.max_knots;
        editor->setEnabled(c.enabled);
        // Only the actions are wrapped; the curve was handed over before and its emission does not
        // count.
        const auto emissions = record([&] {
            for (const auto& [act, a, b] : c.actions) {
                switch (act) {
                case Act::Press:
                    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, a);
                    QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, a);
                    break;
                case Act::Drag:
                    drag(a, b);
                    break;
                case Act::Right:
                    rightClick(a);
                    break;
                case Act::CtrlRight:
                    rightClick(a, Qt::ControlModifier);
                    break;
                }
            }
        });
        EXPECT_EQ(spline->knots, c.expected);
        EXPECT_EQ(emissions, c.emissions);
        // Whatever the actions were, no knot may remain held, or the next mouse move would drag
        // it.
        EXPECT_EQ(editor->get_selected_knot(), -1);
        // Enabled again so that a disabled row does not affect what follows.
        editor->setEnabled(true);
    }
}

TEST_F(SplineWidgetTest, PressSelectsAndPaintsTheKnotBlack)
{
    give(kDefault);
    QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, px(512, 128));
    EXPECT_EQ(editor->get_selected_knot(), 1);
    // The two indexes have to agree, since a knot is painted black only then.
    EXPECT_EQ(editor->get_selected_marker(), 1);
    QImage image(editor->size(), QImage::Format_RGB32);
    editor->render(&image);
    EXPECT_EQ(image.pixelColor(px(512, 128)), QColor(Qt::black));
    // The last knot sits in the corner at column 1023. Column 1020 is still inside its diamond,
    // which reaches 4 pixels to each side.
    EXPECT_EQ(image.pixelColor(px(1020, 255)), QColor(Qt::green));
    bool magenta = false;
    // Column 256 is far from any knot, so only the two lines cross it. Smoothing blends the
    // curve's colour with what lies behind it, so the test looks for red and blue well above
    // green. The grey diagonal has equal parts and cannot match.
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(256, y);
        magenta = magenta || (c.red() - c.green() > 60 && c.blue() - c.green() > 60);
    }
    EXPECT_TRUE(magenta);
    QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, px(512, 128));
    // The release clears the selection, and the same pixel has to turn green in the next painting.
    EXPECT_EQ(editor->get_selected_knot(), -1);
    editor->render(&image);
    EXPECT_EQ(image.pixelColor(px(512, 128)), QColor(Qt::green));
}

TEST_F(SplineWidgetTest, YAxisEndsAtTheLimitOrFollowsTheCurve)
{
    // The highest knot is inside the curve, not at its end, so an axis taken from the last knot
    // would stop at 120 and be noticed.
    const Knots peak = { { 0, 0 }, { 300, 100 }, { 600, 180 }, { 1023, 120 } };
    give(peak, true);
    // Row 0 is the top of the axis: 255 for a limited curve, although its own peak is lower.
    EXPECT_DOUBLE_EQ(editor->to_curve(QPointF(0, 0)).y(), 255.0);
    give(peak, false);
    aaAaa::aaPlotSamples plot;
    ASSERT_TRUE(aaAaa::sample_plot(*spline, 0.1, plot));
    EXPECT_LT(plot.maximum, 255.0);
    // The cubic rises a little above its highest knot, so the top has to come from the samples and
    // not from the knots.
    EXPECT_GT(plot.maximum, 180.0);
    EXPECT_DOUBLE_EQ(editor->to_curve(QPointF(0, 0)).y(), plot.maximum);
    // The same knot is hit wherever the axis ends.
    const auto emissions = record([&] {
        // toPoint rounds to whole pixels, which moves the press by half a pixel at most, far less
        // than the reach of a knot. The emission carries the knot's own values, so it can be
        // compared exactly.
        QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, editor->to_pixel(600, 180).toPoint());
    });
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_EQ(emissions[0], (Emission { 600, 180 }));
}

TEST_F(SplineWidgetTest, FewerThanTwoKnotsShowNothingAndIgnoreTheMouse)
{
    for (const Knots& knots : { Knots {}, Knots { { 500, 100 } } }) {
        // Created before the curve is handed over, so the silence of set_spline is checked along
        // with that of the mouse.
        QSignalSpy spy(editor.get(), &kxSplineWidget::selectValuesChanged);
        give(knots);
        // Starts exactly on the only knot of the second list, so it is the number of knots that
        // stops the drag, not a miss.
        drag(px(500, 100), px(600, 100));
        rightClick(px(300, 200));
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(spline->knots, knots);
        // The value 7 is a marker: get_data has to return 0 and leave every entry alone.
        QVector<double> table(1024, 7.0);
        EXPECT_EQ(editor->get_data(1, table), 0);
        EXPECT_EQ(table, QVector<double>(1024, 7.0));
        QImage image(editor->size(), QImage::Format_RGB32);
        editor->render(&image);  // nothing but the background
        EXPECT_EQ(image.pixelColor(px(500, 100)), editor->palette().base().color());
    }
}

TEST_F(SplineWidgetTest, ContextMenuChoosesTheType)
{
    give(kDefault);
    // Written into the shared curve after it was handed over; the menu reads the type when it
    // opens.
    spline->type = 1;
    QSignalSpy types(editor.get(), &kxSplineWidget::switchType);
    struct Answer {
        const char* name;
        int key;  // Qt::Key_Escape, or the action index to choose
    };
    // Nobody answers switchType here, so the type stays 1 and Linear has to be ticked in all three
    // rounds. Escape emits nothing, which leaves two signals, 1 and then 0.
    for (const Answer& answer : { Answer { "Linear", 1 }, Answer { "Cubic", 0 }, Answer { "Escape", -1 } }) {
        SCOPED_TRACE(answer.name);
        // Both start with the opposite of what is expected, so they pass only if the menu was
        // really read.
        bool cubicChecked = true, linearChecked = false;
        bool answered = false;
        // The menu blocks in an event loop of its own until it is closed. The answer is therefore
        // queued first and runs inside that loop.
        QTimer::singleShot(0, editor.get(), [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failed assertion leaves only this function and not the test, which is why answered
            // is checked outside.
            ASSERT_TRUE(menu);
            const QList<QAction*> actions = menu->actions();
            ASSERT_EQ(actions.size(), 2);
            EXPECT_EQ(actions[0]->text(), QStringLiteral("Cubic"));
            EXPECT_EQ(actions[1]->text(), QStringLiteral("Linear"));
            cubicChecked = actions[0]->isChecked();
            linearChecked = actions[1]->isChecked();
            answered = true;
            if (answer.key < 0) {
                QTest::keyClick(menu, Qt::Key_Escape);
            } else {
                menu->setActiveAction(actions[answer.key]);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        });
        const QPoint at = px(300, 200);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at), Qt::ControlModifier);
        // Delivery is direct and returns only once the menu is closed, so the locals captured by
        // the answer still exist while it runs.
        QApplication::sendEvent(editor.get(), &event);
        EXPECT_TRUE(answered);
        EXPECT_FALSE(cubicChecked);
        EXPECT_TRUE(linearChecked);
        // Without Ctrl this click would add a knot at (300, 200). The knots are compared after the
        // loop.
        rightClick(at, Qt::ControlModifier);
    }
    ASSERT_EQ(types.count(), 2);
    EXPECT_EQ(types.at(0).at(0).toInt(), 1);
    EXPECT_EQ(types.at(1).at(0).toInt(), 0);
    EXPECT_EQ(spline->type, 1);  // the owner changes the type
    EXPECT_EQ(spline->knots, kDefault);

    // Without Ctrl there is no menu.
    QContextMenuEvent plain(QContextMenuEvent::Mouse, px(300, 200), editor->mapToGlobal(px(300, 200)), Qt::NoModifier);
    // No answer is queued this time, since the call has to return without opening anything.
    QApplication::sendEvent(editor.get(), &plain);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Seeded random presses, drags and right-clicks; after each the knots must stay usable.
TEST_F(SplineWidgetTest, Monkey)
{
    // Fourteen inner knots start at x = 400 with distances of 1 to 5 units, all less than the 8 a
    // dragged knot should keep, so the rule for crowded neighbours comes into play. With both ends
    // there are 16 knots, the most allowed, so one has to be deleted before another can be added.
    Knots crowded = { { 0, 0 } };
    for (float x = 400, i = 0; i < 14; ++i) {
        crowded.push_back({ x, 20 + 15 * i });
        x += 1 + static_cast<int>(i) % 5;
    }
    crowded.push_back({ 1023, 255 });
    // The fixed seed lets a failure be repeated, and the step number in the message tells where it
    // arose.
    std::mt19937 random(2028);
    for (const Knots& start : { kDefault, crowded }) {
        give(start);
        // The ranges go 20 pixels beyond the editor on every side, so presses and releases outside
        // it occur too.
        std::uniform_int_distribution<int> column(-20, 1043), row(-20, 275), action(0, 2);
        for (int i = 0; i < 2000; ++i) {
            // Refers to the list that the editor edits, so after the action the checks below see
            // the new state.
            const Knots& knots = spline->knots;
            // Aim at a knot half of the time, so that drags and deletions happen.
            QPoint at(column(random), row(random));
            if (random() % 2 && !knots.empty()) {
                const aaKnot& k = knots[random() % knots.size()];
                // The offset of up to 4 pixels each way keeps the aim well within reach of the
                // knot, though in a crowd an earlier knot may be the one that is hit.
                at = editor->to_pixel(k.x, k.y).toPoint() + QPoint(int(random() % 9) - 4, int(random() % 9) - 4);
            }
            switch (action(random)) {
            case 0:
                QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseRelease(editor.get(), Qt::LeftButton, Qt::NoModifier, at);
                break;
            case 1:
                drag(at, QPoint(column(random), row(random)));
                break;
            default:
                rightClick(at);
                break;
            }
            ASSERT_GE(knots.size(), 2u);
            ASSERT_LE(knots.size(), 16u);
            // End knots move only up and down and are never deleted, so their x holds through the
            // whole run.
            ASSERT_EQ(knots.front().x, 0.0f);
            ASSERT_EQ(knots.back().x, 1023.0f);
            for (size_t k = 0; k < knots.size(); ++k) {
                ASSERT_GE(knots[k].y, 0.0f);
                ASSERT_LE(knots[k].y, 255.0f);
                if (k > 0) {
                    // One unit is the least distance the editor keeps between knots, both when it
                    // moves one and when it adds one.
                    ASSERT_GE(knots[k].x - knots[k - 1].x, 1.0f) << "step " << i << " knot " << k;
                }
            }
            QVector<double> table(1024, -1.0);
            ASSERT_EQ(editor->get_data(1, table), 1024);
            // An entry that was never written is still -1 and fails, and so does a NaN, for which
            // both comparisons are false.
            for (double v : table)
                ASSERT_TRUE(v >= 0.0 && v <= 255.0);
        }
    }
}

// A pool task samples the curve while the operator drags its knots (run under ThreadSanitizer).
TEST_F(SplineWidgetTest, SamplingOnAPoolThreadWhileDragging)
{
    // The curve has to be there before the task starts, as sampling without one does not return
    // 1024 and would count as bad.
    give(kDefault);
    std::atomic<bool> stop = false;
    std::atomic<int> samples = 0, bad = 0;
    // The task refers to locals of this test, so the test may not end before the task has.
    QThreadPool::globalInstance()->start([&] {
        QVector<double> table(1024);
        while (!stop) {
            if (editor->get_data(1, table) != 1024)
                ++bad;
            for (double v : table)
                if (!(v >= 0.0 && v <= 255.0))
                    ++bad;
            ++samples;
        }
    });
    // Each round changes the curve in every way the other thread could notice: knots are moved,
    // added and deleted in place, and finally the whole curve is replaced.
    for (int i = 0; i < 200; ++i) {
        QTest::mousePress(editor.get(), Qt::LeftButton, Qt::NoModifier, px(512, 128));
        for (int step = 0; step < 5; ++step)
            QTest::mouseMove(editor.get(), px(480 + 10 * step, 20 + 40 * step));
        // No position is needed, because a left release ends the drag wherever it happens.
        QTest::mouseRelease(editor.get(), Qt::LeftButton);
        // Column 200 to 249 lies between the first knot and the dragged one, which the last move
        // left at x = 520, so the click misses both and adds a knot.
        rightClick(px(200 + i % 50, 220));
        rightClick(px(200 + i % 50, 220));  // hits and deletes the knot just added
        give(kDefault);
    }
    // Has to come before the wait, since the task loops until it sees the flag.
    stop = true;
    QThreadPool::globalInstance()->waitForDone();
    // Proves that the task sampled at least once; without this a task that never got going would
    // pass.
    EXPECT_GT(samples.load(), 0);
    EXPECT_EQ(bad.load(), 0);
}
