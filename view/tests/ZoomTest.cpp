// Zoom modes, rotation, the wheel, the zoom anchor, the pixel readout, the aiming lines and the
// re-zoom after the first frame, after an ROI change and after a frame of another size.
#include "CameraVideo.h"
#include "ViewTestSupport.h"
#include "kxGraphicsView.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace view_test;

namespace {

// Holds one view in a window of 500 by 400 pixels for each test. The member order matters:
// settings come first so that the rest sees the temporary folder, and destruction runs in reverse,
// so the window goes before the shell and the settings.
class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        video = new CameraVideo(&window);
        video->resize(500, 400);
        window.show();
    }

    void show_frame(int width = 200, int height = 100)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // Red and green carry the pixel's own x and y, so a readout can be checked against its
        // position: pixel (150, 99) has the colour 150, 99, 7. Past 255 the values start again at
        // 0.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
        QPixmap pixmap = QPixmap::fromImage(image);
        video->show_pixmap(pixmap);
    }

    // The length of the first matrix row is the scale whatever the rotation: a quarter turn leaves
    // m11 at 0 and moves the scale into m12.
    double scale() const { return std::hypot(video->graphics_view()->transform().m11(), video->graphics_view()->transform().m12()); }

    TempSettings settings;
    FakeShell shell;
    QWidget window;
    CameraVideo* video = nullptr;
};

TEST_F(ZoomTest, ZoomTypePerModeAndAfterAZoom)
{
    show_frame();
    EXPECT_EQ(video->get_zoom_type(), 3); // fit at start
    enum Slot { one_to_one, zoom_in, zoom_out, fit, window };
    struct Step {
        const char* name;
        Slot slot;
        int type;
        int reported; // -1: nothing reported
    };
    // Each step starts from the mode and scale the step before it left, so the order is part of
    // the test. A zoom step out of 1:1 or fit gives type 5, while window mode keeps type 4.
    const Step steps[] = {
        { "1:1", one_to_one, 0, -1 },
        { "zoom in from 1:1", zoom_in, 5, 5 },
        { "fit", fit, 3, -1 },
        { "zoom out from fit", zoom_out, 5, 5 },
        { "window", window, 4, -1 },
        { "zoom in keeps window mode", zoom_in, 4, 4 },
        { "1:1 again", one_to_one, 0, -1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        shell.zoom_types.clear();
        const double before = scale();
        switch (step.slot) {
        case one_to_one: video->do_zoom_1_to_1(); break;
        case zoom_in: video->do_zoom_in(); break;
        case zoom_out: video->do_zoom_out(); break;
        case fit: video->do_zoom_to_fit(); break;
        case window: video->do_zoom_to_window(); break;
        }
        EXPECT_EQ(video->get_zoom_type(), step.type);
        if (step.reported >= 0) {
            EXPECT_EQ(shell.zoom_types, std::vector<int>({ step.reported }));
            // One zoom step equals a wheel turn of 120: 1.0015 to the power 120 is about 1.197,
            // and to the power -120 about 0.835.
            const double factor = std::pow(1.0015, step.slot == zoom_in ? 120 : -120);
            EXPECT_NEAR(scale(), before * factor, 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(scale(), 1.0);
}

TEST_F(ZoomTest, Rotation)
{
    show_frame();
    video->do_zoom_to_fit();
    const double fit_scale = scale();
    for (const double expected : { 90.0, 180.0, 270.0, 0.0 }) {
        video->do_rotate_clockwise();
        EXPECT_EQ(video->get_rotation(), expected);
        EXPECT_EQ(video->get_zoom_type(), 3) << "fit stays fit";
    }
    // Counter-clockwise turns from 0 count downwards, so the first gives -90 and not 270.
    for (const double expected : { -90.0, -180.0, -270.0, 0.0 }) {
        video->do_rotate_counter();
        EXPECT_EQ(video->get_rotation(), expected);
    }
    EXPECT_NEAR(scale(), fit_scale, 1e-9);

    video->do_zoom_to_window();
    video->do_rotate_clockwise();
    EXPECT_EQ(video->get_zoom_type(), 4) << "window stays window";
    EXPECT_EQ(video->graphics_view()->rotation, 90.0);

    video->do_zoom_1_to_1();
    video->do_rotate_counter();
    EXPECT_EQ(video->get_zoom_type(), 3) << "1:1 turns into fit";
    EXPECT_EQ(video->graphics_view()->rotation, 0.0);
    video->do_zoom_in();
    video->do_rotate_clockwise();
    EXPECT_EQ(video->get_zoom_type(), 3) << "free zoom turns into fit";
}

TEST_F(ZoomTest, WheelZoomsOnlyWithControlAlone)
{
    show_frame();
    video->do_zoom_1_to_1();
    kxGraphicsView* view = video->graphics_view();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        double factor;
    };
    for (const Case c : { Case { Qt::ControlModifier, std::pow(1.0015, 120) },
             Case { Qt::ControlModifier | Qt::ShiftModifier, 1.0 }, Case { Qt::NoModifier, 1.0 } }) {
        // The modifiers are set both here and in the event, so the result does not depend on which
        // of the two the view reads. c is captured by copy because the view keeps the function
        // after this iteration ends.
        view->current_modifiers = [c] { return c.modifiers; };
        const double before = scale();
        QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
            Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &wheel);
        EXPECT_NEAR(scale(), before * c.factor, 1e-9) << int(c.modifiers);
    }
}

TEST_F(ZoomTest, AnchorIgnoresJitterOfFivePixels)
{
    show_frame();
    kxGraphicsView* view = video->graphics_view();
    const auto move = [view](QPoint pos) {
        QMouseEvent event(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    move(QPoint(100, 100));
    EXPECT_EQ(view->target_viewport_pos, QPointF(100, 100));
    const QPointF scene_pos = view->target_scene_pos;
    // The tolerance is counted per axis: (95, 105) is 5 off in both directions, about 7 pixels
    // away, and still leaves the anchor alone.
    for (const QPoint jitter : { QPoint(105, 100), QPoint(95, 105), QPoint(100, 96) }) {
        move(jitter);
        EXPECT_EQ(view->target_viewport_pos, QPointF(100, 100));
        EXPECT_EQ(view->target_scene_pos, scene_pos);
    }
    move(QPoint(106, 100));
    EXPECT_EQ(view->target_viewport_pos, QPointF(106, 100));
    move(QPoint(106, 94));
    EXPECT_EQ(view->target_viewport_pos, QPointF(106, 94));
}

TEST_F(ZoomTest, ReadoutTextAndEdgeClamping)
{
    show_frame(200, 100);
    // At 1:1 one scene unit is one viewport pixel, so the points below survive the rounding to
    // whole viewport positions.
    video->do_zoom_1_to_1();
    kxGraphicsView* view = video->graphics_view();
    const QRect frame = video->get_image_rect();
    struct Case {
        QPointF scene;
        QString text;
    };
    // The points are relative to the frame's top left corner. Each coordinate is clamped on its
    // own: (150, 300) keeps column 150 and only its row is pulled back to 99.
    const Case cases[] = {
        { QPointF(-40, -40), QStringLiteral("[0, 0, 7]@(0, 0)") }, // left of and above: the corner
        { QPointF(-5, 50), QStringLiteral("[0, 50, 7]@(0, 50)") },
        { QPointF(500, 99.5), QStringLiteral("[199, 99, 7]@(199, 99)") }, // right of: the last column
        { QPointF(150, 300), QStringLiteral("[150, 99, 7]@(150, 99)") }, // below: the last row
    };
    // inside the frame: the pixel under the point
    const QPoint inside = view->mapFromScene(QPointF(12, 30) + frame.topLeft());
    // mapFromScene rounds to a whole viewport position, so the expected pixel is worked out by
    // mapping that position back instead of assuming (12, 30).
    const QPointF at = view->mapToScene(inside) - frame.topLeft();
    const int px = int(at.x()), py = int(at.y());
    EXPECT_EQ(view->update_info(inside), QStringLiteral("[%1, %2, 7]@(%1, %2)").arg(px).arg(py));
    EXPECT_NEAR(px, 12, 1);
    for (const Case& c : cases) {
        const QPoint pos = view->mapFromScene(c.scene + frame.topLeft());
        const QString text = view->update_info(pos);
        EXPECT_EQ(text, c.text) << c.scene.x() << "," << c.scene.y();
        EXPECT_EQ(shell.status, text);
        EXPECT_EQ(view->toolTip(), text);
    }
}

TEST_F(ZoomTest, OneToOneTwiceDoesNothingTheSecondTime)
{
    show_frame();
    shell.aiming->setChecked(true);
    video->do_zoom_1_to_1();
    ASSERT_TRUE(video->has_aiming_lines());
    const auto lines_before = video->get_scene()->items().size();
    // The action changes while the lines stay in the scene. If the second call did its work again
    // it would redraw from the action, and the lines would vanish.
    shell.aiming->setChecked(false);
    video->do_zoom_1_to_1(); // not even the aiming lines are redrawn
    EXPECT_TRUE(video->has_aiming_lines());
    EXPECT_EQ(video->get_scene()->items().size(), lines_before);
    video->do_zoom_to_fit(); // a fit redraws them from the action
    EXPECT_FALSE(video->has_aiming_lines());
}

TEST_F(ZoomTest, AimingLinesCrossTheFrameCentre)
{
    show_frame(200, 100);
    video->set_aiming_cursor(true);
    QList<QLineF> lines;
    for (QGraphicsItem* item : video->get_scene()->items())
        if (auto* line = qgraphicsitem_cast<QGraphicsLineItem*>(item)) {
            lines.append(line->line());
            EXPECT_EQ(line->zValue(), 1);
            EXPECT_EQ(line->pen().color(), QColor(Qt::red));
            EXPECT_EQ(line->pen().width(), 2);
        }
    const QRect r = video->get_image_rect();
    ASSERT_EQ(lines.size(), 2);
    // QLineF compares start and end points in order, so the direction counts: the horizontal line
    // runs left to right and the vertical one from bottom to top. The full 200 and 100 are added
    // because QRect's right() and bottom() lie one pixel short of that.
    EXPECT_TRUE(lines.contains(QLineF(r.left(), r.top() + 50, r.left() + 200, r.top() + 50)));
    EXPECT_TRUE(lines.contains(QLineF(r.left() + 100, r.top() + 100, r.left() + 100, r.top())));
}

TEST_F(ZoomTest, FirstFrameLoadsSettingsAndRezoomsOnce)
{
    // Both values must be stored before the first frame, as that is when the view loads them.
    QSettings().setValue(QStringLiteral("Video/aiming"), true);
    QSettings().setValue(QStringLiteral("Colorize/enable"), true);
    show_frame();
    EXPECT_TRUE(shell.aiming->isChecked());
    EXPECT_TRUE(video->has_aiming_lines());
    EXPECT_TRUE(CameraVideo::colorize_enabled);
    // The flag is static and would otherwise stay on for later tests in the same process.
    CameraVideo::colorize_enabled = false;
    EXPECT_DOUBLE_EQ(scale(), 1.0) << "not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale() != 1.0; }, 3000)) << "the first frame fits 100 ms later";
    const double fitted = scale();

    // the second frame does not rezoom
    video->graphics_view()->scale(2, 2);
    // Scaling the view directly leaves a mark that a re-zoom would wipe out, so an unchanged scale
    // after 300 ms, well past the 100 ms delay, shows that none ran.
    show_frame();
    QTest::qWait(300);
    EXPECT_NEAR(scale(), fitted * 2, 1e-9);

    // the re-zoom flag: the next frame rezooms once, later
    video->rezoom_pending = true;
    show_frame(300, 100);
    // The flag is cleared as the frame arrives, before the delayed zoom runs, so one request gives
    // one re-zoom.
    EXPECT_FALSE(video->rezoom_pending);
    EXPECT_NEAR(scale(), fitted * 2, 1e-9) << "not at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(scale() - fitted * 2) > 1e-9; }, 3000));
    const double refitted = scale();
    video->graphics_view()->scale(2, 2);
    show_frame(300, 100);
    QTest::qWait(300);
    EXPECT_NEAR(scale(), refitted * 2, 1e-9);
}

TEST_F(ZoomTest, FrameOfAnotherSizeRezoomsOnceAndAFreeZoomKeepsItsScale)
{
    show_frame(200, 100); // a binned live frame
    ASSERT_TRUE(QTest::qWaitFor([&] { return scale() != 1.0; }, 3000));
    const double live_fit = scale();

    // review shows the full ROI, four times as large: the fit follows, once
    show_frame(800, 400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(scale() - live_fit) > 1e-9; }, 3000)) << "kept the live scale";
    const double review_fit = scale();
    // Four times the size should give about a quarter of the scale; a third as the limit leaves
    // room for margins around the frame.
    EXPECT_LT(review_fit, live_fit / 3);
    video->do_zoom_to_fit();
    EXPECT_NEAR(scale(), review_fit, 1e-9);
    video->graphics_view()->scale(2, 2);
    show_frame(800, 400);
    QTest::qWait(300);
    EXPECT_NEAR(scale(), review_fit * 2, 1e-9) << "a frame of the same size rezoomed";

    // back in live at 1:1 the scale stays 1; a free zoom is left alone
    video->do_zoom_1_to_1();
    show_frame(200, 100);
    QTest::qWait(300);
    EXPECT_NEAR(scale(), 1.0, 1e-9);
    // This leaves 1:1 for type 5, whose scale of about 1.197 has to survive the change to 800 by
    // 400.
    video->do_zoom_in();
    const double free_zoom = scale();
    show_frame(800, 400);
    QTest::qWait(300);
    EXPECT_NEAR(scale(), free_zoom, 1e-9);
}

} // namespace
