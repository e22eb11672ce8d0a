// Pictures of the information overlays for a person to look at (PNGs in $SELVANE_SHOT_DIR or
// <build>/overlay-shot): a reviewed frame with a top strip of outlined text over a picture, a
// bottom strip and a floating box; the item chooser; and a frame burnt by the render scene.
#include "CameraVideo.h"
#include "OverlayTestSupport.h"
#include "SelectItemDlgForm.h"
#include "kxGraphicsView.h"

#include <QDir>
#include <QGraphicsScene>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace overlay_test;

namespace {

// Returned as a temporary, the answer is built straight in the caller's variable under C++17
// rules, so its destructor, which puts the old hook back, runs once, at the end of the caller's
// scope.
ChooserAnswer choose(QStringList names)
{
    // The names are captured by value because the steps run later, after this function has
    // returned. A name without an exact match selects nothing and raises no error.
    return ChooserAnswer([names](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        for (const QString& name : names)
            for (QListWidgetItem* item : ui.avail_items_list->findItems(name, Qt::MatchExactly))
                item->setSelected(true);
        dialog.do_add();
        return true;
    });
}

TEST(OverlayShot, OverlaysChooserAndBurntFrame)
{
    // The compiled-in folder applies only when the environment variable is not set.
    const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR", QStringLiteral(SELVANE_SHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder));
    view_test::TempSettings settings;
    view_test::FakeShell shell;
    OverlayCameraWindow window;
    window.frame = 1234;
    window.strip.name = QStringLiteral("Bench right");
    window.strip.markers = QStringLiteral("E1");
    window.camera.registers = { { 0xC140, 5000 }, { 0xC180, 1200 }, { 0xC020, 0x21 }, { 0xE84C, 0x101 } };
    // The text is exactly 32 characters, so the copy carries no terminating zero.
    std::memcpy(window.camera.record.vendor, "Selvane High-Speed Imaging Works", 32);
    // Frame 1234 lies 0.25 s after frame 1200. Any other frame, such as the 1240 burnt at the end,
    // has no entry and reads as 0.0.
    window.camera.times = { { 1234, 10.25 }, { 1200, 10.0 } };
    window.resize(760, 620);
    auto* video = new CameraVideo(&window);
    video->resize(760, 620);
    window.show();
    QPixmap frame = QPixmap::fromImage(view_test::test_picture(640, 480, false));
    video->show_pixmap(frame);
    video->set_image_active(true);

    kxOverlay* top = nullptr;
    {
        // The answer must exist before do_add_overlay() opens the chooser; the block ends its hold
        // on the hook before the next overlay sets its own.
        ChooserAnswer answer = choose({ "Frame", "Frame (rel)", "Time (Trel)", "Time (SMPTE)", "Name", "Manufacturer" });
        video->do_add_overlay();
        top = video->get_overlays().last();
    }
    QPixmap picture(64, 32);
    // A new QPixmap has undefined pixels, so it is filled before anything is drawn on it.
    picture.fill(QColor(40, 90, 160));
    {
        // The block ends the painter before the pixmap is handed to the overlay.
        QPainter p(&picture);
        p.setPen(QPen(QColor(250, 200, 60), 3));
        p.drawLine(0, 0, 64, 32);
        p.drawLine(0, 32, 64, 0);
    }
    top->back_image = picture;
    top->text_color = Qt::white;
    // setChecked() does not emit triggered(), so the outline handler is called by hand on the next
    // line.
    top->action("action_item_outline")->setChecked(true);
    top->do_text_outline();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    font.setBold(true);
    top->item_font = font;
    top->clear_items();
    kxOverlay* bottom = nullptr;
    {
        ChooserAnswer answer = choose({ "Frame Count", "Bit Selection", "Bin/subsample", "Exposure", "Frame Rate", "ROI" });
        video->do_add_overlay();
        bottom = video->get_overlays().last();
    }
    bottom->action("action_pin_bottom")->trigger();
    kxOverlay* floating = nullptr;
    {
        ChooserAnswer answer = choose({ "Events", "Analog Gain", "Trigger" });
        video->do_add_overlay();
        floating = video->get_overlays().last();
    }
    floating->background_color = QColor(255, 255, 255, 170);
    floating->set_pinned(false, false, 0);
    emit floating->overlay_moved(); // as after a drag: out of the layout
    floating->setPos(400, 160);
    // Keeps the stored location equal to the item's position, (400, 160).
    floating->location = floating->pos();
    QCoreApplication::processEvents();
    video->do_zoom_to_fit();
    // Runs the event loop for 300 ms so that pending layout and paint work can finish before the
    // grab.
    QTest::qWait(300);
    EXPECT_TRUE(window.grab().save(folder + QStringLiteral("/overlays-in-review.png")));

    // the chooser as the operator sees it for the top overlay
    {
        SelectItemDlg dialog;
        for (int id : std::as_const(top->item_ids))
            dialog.add_visible_item(id);
        // From -1200 to 3799 is 5000 frames counting zero, the same 5000 and 1200 as in the camera
        // registers above.
        dialog.set_ftime_range(QStringLiteral("0"), -1200, 3799);
        dialog.add_visible_item(kxOverlay::id_time_frel);
        dialog.set_custom_text(QStringLiteral("Run 3, lens A"));
        dialog.add_visible_item(kxOverlay::id_custom_text);
        dialog.fill_lists();
        dialog.form().visible_items_list->item(1)->setSelected(true);
        // show() returns at once, unlike exec(), so the test can go on to grab the open dialog.
        dialog.show();
        QTest::qWait(200);
        EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/item-chooser.png")));
    }

    // a frame burnt for saving
    video->render_start();
    QPixmap next = QPixmap::fromImage(view_test::test_picture(640, 480, true));
    video->render_add_image(next);
    // The frame number is passed in here, so the burnt picture uses 1240 while the window stays at
    // 1234.
    video->render_update_overlays(1240, &window.strip, nullptr);
    const QImage burnt = video->render_frame();
    ASSERT_FALSE(burnt.isNull());
    EXPECT_TRUE(burnt.save(folder + QStringLiteral("/burnt-frame.png")));
    video->render_stop();
}

} // namespace
