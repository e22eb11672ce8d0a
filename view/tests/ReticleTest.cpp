// The reticles: a rectangle item's margin, its corner handles (drags, the 40 x 40 floor, the area
// limit that narrows the width first, the end-of-change event to an owner), and the view's two
// reticles loaded from and saved to the settings, reset, and fixed while a stored frame is shown.
#include "CameraVideo.h"
#include "ConversionEvent.h"
#include "CornerGrabber.h"
#include "ViewTestSupport.h"
#include "kxRectItem.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QSettings>

#include <gtest/gtest.h>

using namespace view_test;

namespace {

// The item's event handlers, reachable from the test.
class TestRect : public kxRectItem {
public:
    using kxRectItem::kxRectItem;
    void hover_enter()
    {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverEnter);
        hoverEnterEvent(&event);
    }
    void hover_leave()
    {
        QGraphicsSceneHoverEvent event(QEvent::GraphicsSceneHoverLeave);
        hoverLeaveEvent(&event);
    }
    // The position is in the handle's own coordinates, and the scene position is worked out from
    // where the handle stands at the time of the call. The filter is called directly, and its
    // result tells whether it took the event. The handle must exist, so hover_enter() has to come
    // first; otherwise the null grabber is dereferenced here.
    bool grabber_event(int corner, QEvent::Type type, QPointF at)
    {
        CornerGrabber* grabber = get_grabbers()[corner];
        QGraphicsSceneMouseEvent event(type);
        event.setPos(at);
        event.setScenePos(grabber->mapToScene(at));
        return sceneEventFilter(grabber, &event);
    }
    // Ends a drag of the whole item, as opposed to a corner: the release goes to the item's own
    // handler, not through the handle filter.
    void release()
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseRelease);
        event.setButton(Qt::LeftButton);
        mouseReleaseEvent(&event);
    }
};

// Counts the end-of-change events it gets.
class Owner : public QObject {
public:
    int changes = 0;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == CAMERA_VIDEO::RECT_CHANGED_EVENT_TYPE)
            ++changes;
    }
};

TEST(RectItem, MarginCornerDragsFloorAndAreaLimit)
{
    // The item grows the given region by 20 on each side: 100 - 20 = 80 for the corner, 50 + 40 =
    // 90 and 30 + 40 = 70 for the size. The inner rectangle gives the region back.
    TestRect region(QRectF(100, 100, 50, 30));
    EXPECT_EQ(region.rect(), QRectF(80, 80, 90, 70));
    EXPECT_EQ(region.get_inner_rect(), QRectF(100, 100, 50, 30));

    struct Row {
        const char* name;
        QSizeF size;
        // Zero means no limit; the area check below is skipped for such rows.
        int max_area;
        // Corners count clockwise from the top left: 0 top-left, 1 top-right, 2 bottom-right, 3
        // bottom-left.
        int corner;
        QPointF move; // of the pointer after a press at (5, 5)
        QSizeF expected;
        QPointF expected_pos; // the item starts at (200, 200)
    };
    // The corner opposite the dragged one stays put. Shrinking 100 x 80 to the floor from the top
    // left takes off 60 and 40, so the position goes from (200, 200) to (260, 240). With the limit
    // of 131072 = 256 x 512, the width is held against the height before the move: 356 x 512 is
    // too much, so it stays 256 even where the final 356 x 312 would have fitted. Going to 196 x
    // 612 = 119952 is within the limit.
    const Row rows[] = {
        { "top-left up and left by 10", { 100, 80 }, 0, 0, { -10, -10 }, { 110, 90 }, { 190, 190 } },
        { "top-right right by 20", { 100, 80 }, 0, 1, { 20, 0 }, { 120, 80 }, { 200, 200 } },
        { "bottom-left down by 15", { 100, 80 }, 0, 3, { 0, 15 }, { 100, 95 }, { 200, 200 } },
        { "bottom-right shrinks to the floor", { 100, 80 }, 0, 2, { -200, -200 }, { 40, 40 }, { 200, 200 } },
        { "top-left shrinks to the floor", { 100, 80 }, 0, 0, { 300, 300 }, { 40, 40 }, { 260, 240 } },
        { "at the limit, wider and taller", { 256, 512 }, 131072, 2, { 100, 10 }, { 256, 512 }, { 200, 200 } },
        { "the width gives way first", { 256, 512 }, 131072, 2, { 100, -200 }, { 256, 312 }, { 200, 200 } },
        { "narrower and taller within the limit", { 256, 512 }, 131072, 2, { -60, 100 }, { 196, 612 }, { 200, 200 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QGraphicsScene scene(0, 0, 2000, 2000);
        // The region starts at the item's origin, so pos() is the region's corner in the scene.
        // The scene owns the item and deletes it at the end of the row.
        auto* item = new TestRect(QRectF(QPointF(0, 0), row.size));
        scene.addItem(item);
        item->setPos(200, 200);
        item->set_max_area(row.max_area);
        item->hover_enter();
        ASSERT_NE(item->get_grabbers()[row.corner], nullptr);
        EXPECT_TRUE(item->grabber_event(row.corner, QEvent::GraphicsSceneMousePress, { 5, 5 }));
        // The handle has not moved since the press at (5, 5), so adding the row's move to that
        // point gives exactly that pointer travel.
        EXPECT_TRUE(item->grabber_event(row.corner, QEvent::GraphicsSceneMouseMove, QPointF(5, 5) + row.move));
        EXPECT_EQ(item->get_inner_rect().size(), row.expected);
        EXPECT_EQ(item->pos(), row.expected_pos);
        if (row.max_area > 0) {
            EXPECT_LE(item->get_inner_rect().width() * item->get_inner_rect().height(), row.max_area);
        }
    }
    // a move outside the scene changes nothing
    QGraphicsScene scene(0, 0, 400, 400);
    auto* item = new TestRect(QRectF(0, 0, 100, 80));
    scene.addItem(item);
    item->setPos(250, 250);
    item->hover_enter();
    item->grabber_event(2, QEvent::GraphicsSceneMousePress, { 5, 5 });
    // The handle stands at (350, 330) in the scene, so this point maps to (550, 530), beyond the
    // 400 x 400 scene.
    item->grabber_event(2, QEvent::GraphicsSceneMouseMove, { 200, 200 });
    EXPECT_EQ(item->get_inner_rect().size(), QSizeF(100, 80));
    // the handles sit just outside the corners of the region, and go with the pointer
    EXPECT_EQ(item->get_grabbers()[0]->pos(), QPointF(-10, -10));
    EXPECT_EQ(item->get_grabbers()[2]->pos(), QPointF(100, 80));
    item->hover_leave();
    EXPECT_EQ(item->get_grabbers()[0], nullptr);
}

TEST(RectItem, OneChangeEventPerReleaseToAnOwnerOnly)
{
    QGraphicsScene scene(0, 0, 1000, 1000);
    auto* item = new TestRect(QRectF(0, 0, 100, 80));
    scene.addItem(item);
    Owner owner;
    for (const bool owned : { false, true }) {
        SCOPED_TRACE(owned ? "owned" : "no owner");
        item->owner = owned ? &owner : nullptr;
        owner.changes = 0;
        item->hover_enter();
        item->grabber_event(1, QEvent::GraphicsSceneMousePress, { 5, 5 });
        item->grabber_event(1, QEvent::GraphicsSceneMouseMove, { 15, 5 });
        // A second move before the release shows that the event comes once for the whole resize
        // and not with the moves.
        item->grabber_event(1, QEvent::GraphicsSceneMouseMove, { 25, 5 });
        item->grabber_event(1, QEvent::GraphicsSceneMouseRelease, { 25, 5 });
        item->hover_leave();
        // Delivers what is queued for the owner now, since no event loop runs here.
        QCoreApplication::sendPostedEvents(&owner);
        EXPECT_EQ(owner.changes, owned ? 1 : 0) << "a resize";
        item->release();
        QCoreApplication::sendPostedEvents(&owner);
        // The count carries on from the resize, so 2 means one event for the resize and one for
        // this release.
        EXPECT_EQ(owner.changes, owned ? 2 : 0) << "a drag";
    }
}

class ReticleTest : public ::testing::Test {
protected:
    // Together with close() this plays a restart of the view: the settings last for the whole
    // test, while the view is built anew. The reticles are read after a frame is shown, as their
    // default size and place come from the frame.
    void open()
    {
        video = new CameraVideo(&window);
        video->resize(500, 400);
        QPixmap frame(640, 480);
        frame.fill(Qt::darkGray);
        video->show_pixmap(frame);
    }

    void close()
    {
        delete video; // saves the settings
        video = nullptr;
    }

    // Declared first and so destroyed last, after the window.
    TempSettings settings;
    FakeShell shell;
    FakeCameraWindow window;
    CameraVideo* video = nullptr;
};

TEST_F(ReticleTest, LoadedCentredHiddenAndKeptAtTheEdgeAcrossARestart)
{
    open();
    ASSERT_NE(video->get_ae_reticle(), nullptr);
    ASSERT_NE(video->get_vt_reticle(), nullptr);
    // nothing stored: 5 % of the frame, centred; both hidden, the trigger area disabled and white
    EXPECT_EQ(video->get_ae_reticle_rect(), QRect(304, 228, 32, 24));
    // 5 % of 640 x 480 is 32 x 24, and the centre puts it at (640 - 32) / 2 = 304 and (480 - 24) /
    // 2 = 228.
    EXPECT_EQ(video->get_vt_reticle_rect(), QRect(304, 228, 32, 24));
    EXPECT_FALSE(video->is_ae_reticle_visible());
    EXPECT_TRUE(video->is_ae_reticle_enabled());
    EXPECT_FALSE(video->is_vt_reticle_visible());
    EXPECT_FALSE(video->is_vt_reticle_enabled());
    EXPECT_EQ(video->get_vt_reticle()->enabled_pen.color(), QColor(Qt::white));
    EXPECT_EQ(video->get_vt_reticle()->enabled_brush.style(), Qt::NoBrush);
    EXPECT_EQ(video->get_vt_reticle()->get_max_area(), 131072);

    // a region at the frame's corner and a trigger area of 300 x 200 keep their places
    video->get_ae_reticle()->setPos(640 - 32, 480 - 24);
    // Shown before closing, so that finding it hidden after the restart proves visibility is not
    // restored.
    video->set_ae_reticle_visible(true);
    video->reset_vt_reticle(QRect(10, 20, 300, 200));
    EXPECT_EQ(video->get_vt_reticle_rect(), QRect(10, 20, 300, 200));
    EXPECT_EQ(video->get_vt_reticle()->enabled_pen.color(), QColor(0, 255, 255)) << "a reset one draws cyan";
    close();
    // The stored region is in the item's own coordinates and starts at zero; the place in the
    // frame is kept apart, under the pos key.
    EXPECT_EQ(QSettings().value("ae_reticle/ROI").toRectF(), QRectF(0, 0, 32, 24));
    open();
    // 608 + 32 = 640 and 456 + 24 = 480: touching the frame's edge still counts as inside.
    EXPECT_EQ(video->get_ae_reticle_rect(), QRect(608, 456, 32, 24)) << "measured where it is drawn";
    EXPECT_EQ(video->get_vt_reticle_rect(), QRect(10, 20, 300, 200));
    EXPECT_FALSE(video->is_ae_reticle_visible()) << "hidden at every start";

    // a stored region partly outside the frame goes back to the centre
    close();
    // Written while no view is open, because closing one saves its own values over these. 620 + 32
    // = 652 passes the frame's width of 640.
    QSettings().setValue("ae_reticle/pos", QPointF(620, 10));
    QSettings().setValue("vt_reticle/pos", QPointF(-5, 10));
    open();
    EXPECT_EQ(video->get_ae_reticle_rect(), QRect(304, 228, 32, 24));
    // The stored 300 x 200 is dropped along with the bad position; the default size comes back
    // too.
    EXPECT_EQ(video->get_vt_reticle_rect(), QRect(304, 228, 32, 24));
}

TEST_F(ReticleTest, NoHandlesAndFixedWhileAStoredFrameIsShown)
{
    open();
    video->set_vt_reticle_visible(true);
    video->set_vt_reticle_enabled(true);
    kxRectItem* reticle = video->get_vt_reticle();
    EXPECT_TRUE(reticle->resizable);
    EXPECT_TRUE(reticle->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_EQ(reticle->owner, video);
    video->set_image_active(true);
    QPixmap frame(640, 480);
    frame.fill(Qt::gray);
    video->show_pixmap(frame);
    // Fetched again after the new frame, so the checks look at the reticle the view holds now.
    reticle = video->get_vt_reticle();
    EXPECT_FALSE(reticle->resizable);
    EXPECT_FALSE(reticle->flags() & QGraphicsItem::ItemIsMovable);
    QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
    // Sent through the scene, as the handler is not reachable on a plain kxRectItem.
    video->get_scene()->sendEvent(reticle, &hover);
    EXPECT_EQ(reticle->get_grabbers()[0], nullptr);
    video->set_vt_reticle_enabled(false);
    // Without an owner, a release sends no change event, so a disabled trigger area reports
    // nothing to the view.
    EXPECT_EQ(reticle->owner, nullptr);
}

} // namespace
