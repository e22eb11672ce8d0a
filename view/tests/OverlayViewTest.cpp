// The overlays in a video view (offscreen): adding, pinning, floating and deleting them, the
// stream padding, hiding them in live view, keeping them in the settings, and the render scene
// that burns them into saved frames. Then the items' values in a camera window's review and on a
// playback window's metadata file, and the bounded refresh while a frame time never comes.
#include "CameraVideo.h"
#include "LogCapture.h"
#include "OverlayTestSupport.h"
#include "PlaybackMetaInfo.h"
#include "SelectItemDlgForm.h"

#include <QAction>
#include <QFile>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace overlay_test;
using view_test::pump_until;

namespace {

QString data_path(const char* name)
{
    return QStringLiteral(SELVANE_METADATA_DATA "/") + QLatin1StringView(name);
}

// Adds the named items in the chooser and accepts.
ChooserAnswer choose(QStringList names)
{
    return ChooserAnswer([names](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        ui.avail_items_list->clearSelection();
        for (const QString& name : names)
            for (QListWidgetItem* item : ui.avail_items_list->findItems(name, Qt::MatchExactly))
                item->setSelected(true);
        dialog.do_add();
        return true;
    });
}

class OverlayViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(500, 400);
        video = new CameraVideo(&window);
        video->resize(500, 400);
        window.show();
        window.frame = 7;
    }

    void show_frame(int width = 200, int height = 100, QColor colour = Qt::darkBlue)
    {
        QPixmap pixmap(width, height);
        pixmap.fill(colour);
        video->show_pixmap(pixmap);
    }

    kxOverlay* add_overlay(QStringList names)
    {
        ChooserAnswer answer = choose(names);
        video->do_add_overlay();
        QCoreApplication::processEvents();
        return video->get_overlays().last();
    }

    int layout_index(QGraphicsLayoutItem* item)
    {
        QGraphicsLinearLayout* layout = frame_layout();
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i) == item)
                return i;
        return -1;
    }

    QGraphicsLinearLayout* frame_layout()
    {
        for (QGraphicsItem* item : video->get_scene()->items())
            if (auto* form = dynamic_cast<QGraphicsWidget*>(item))
                if (auto* linear = dynamic_cast<QGraphicsLinearLayout*>(form->layout()))
                    return linear;
        return nullptr;
    }

    // Settles the layout (it places its items on the event loop).
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    view_test::TempSettings settings;
    view_test::FakeShell shell;
    OverlayCameraWindow window;
    CameraVideo* video = nullptr;
};

TEST_F(OverlayViewTest, AddPinFloatAndDeleteWithThePadding)
{
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    show_frame();
    video->set_image_active(true);
    EXPECT_TRUE(video->action_overlay->isEnabled());
    const QString padding_on = QStringLiteral("addPadding: true");
    const QString padding_off = QStringLiteral("addPadding: false");

    kxOverlay* top = add_overlay({ QStringLiteral("Frame"), QStringLiteral("Name") });
    EXPECT_EQ(log.count(padding_on), 1);
    EXPECT_TRUE(top->pinned);
    EXPECT_TRUE(top->pin_to_top_border);
    EXPECT_EQ(top->zValue(), 1);
    EXPECT_EQ(top->strip_width, 200);
    EXPECT_EQ(top->item_texts(), (QStringList { QStringLiteral("Frame: 7"), QStringLiteral("Name: Bay 4") }));
    EXPECT_EQ(top->reference_frame, 0);
    EXPECT_EQ(top->range_start, -100);
    settle();
    // the frame below the strip, and the content rectangle holds both
    QRectF content = video->content_rect();
    EXPECT_EQ(content, QRectF(0, 0, 200, 100 + top->strip_height));

    kxOverlay* bottom = add_overlay({ QStringLiteral("Frame Count") });
    EXPECT_EQ(log.count(padding_on), 1); // only the first overlay
    bottom->action("action_pin_bottom")->trigger();
    settle();
    EXPECT_FALSE(bottom->pin_to_top_border);
    EXPECT_GT(layout_index(bottom), layout_index(top));
    EXPECT_EQ(video->content_rect().height(), 100 + top->strip_height + bottom->strip_height);

    // a third floats where it is dropped and stays out of the layout when others are pinned
    kxOverlay* floating = add_overlay({ QStringLiteral("Exposure") });
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setPos(QPointF(5, 5));
    video->get_scene()->sendEvent(floating, &press);
    QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
    move.setButtons(Qt::LeftButton);
    move.setPos(QPointF(45, 65));
    video->get_scene()->sendEvent(floating, &move);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    release.setButton(Qt::LeftButton);
    release.setPos(QPointF(5, 5));
    video->get_scene()->sendEvent(floating, &release);
    settle();
    EXPECT_FALSE(floating->pinned);
    EXPECT_EQ(layout_index(floating), -1);
    const QPointF dropped = floating->pos();
    top->action("action_pin_top")->trigger();
    settle();
    EXPECT_EQ(layout_index(floating), -1);
    EXPECT_EQ(floating->pos(), dropped);

    // deleting: the padding goes off with the last one
    QPointer<kxOverlay> gone = bottom;
    bottom->action("action_delete")->trigger();
    EXPECT_EQ(video->get_overlays().size(), 2);
    EXPECT_TRUE(pump_until([&] { return gone.isNull(); }));
    floating->action("action_delete")->trigger();
    EXPECT_EQ(log.count(padding_off), 0);
    top->action("action_delete")->trigger();
    EXPECT_EQ(log.count(padding_off), 1);
    EXPECT_FALSE(video->has_overlays());
    settle();
    EXPECT_EQ(video->content_rect(), QRectF(0, 0, 200, 100));
}

TEST_F(OverlayViewTest, LiveHidesTheOverlaysAndReviewRestoresThem)
{
    show_frame();
    video->set_image_active(true);
    kxOverlay* overlay = add_overlay({ QStringLiteral("Frame") });
    settle();
    const double strip = overlay->strip_height;

    video->set_image_active(false);
    show_frame(); // a live frame
    settle();
    EXPECT_FALSE(video->action_overlay->isEnabled());
    EXPECT_EQ(overlay->scene(), nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(layout_index(overlay), -1);
    EXPECT_EQ(video->content_rect(), QRectF(0, 0, 200, 100));

    window.frame = 12;
    video->set_image_active(true);
    show_frame();
    settle();
    EXPECT_EQ(overlay->scene(), video->get_scene());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(layout_index(overlay), 0);
    EXPECT_EQ(overlay->item_texts(), QStringList { QStringLiteral("Frame: 12") });
    EXPECT_EQ(video->content_rect().height(), 100 + strip);
}

TEST_F(OverlayViewTest, RenderSceneCopiesOnceAndBurnsEveryFrame)
{
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    QPixmap frame(200, 100);
    frame.fill(Qt::darkBlue);
    video->render_add_image(frame); // before any render scene: only a log line
    EXPECT_TRUE(log.contains(QStringLiteral("render_pixmap is nullptr!")));
    video->render_stop(); // nothing to stop

    show_frame();
    video->set_image_active(true);
    kxOverlay* top = add_overlay({ QStringLiteral("Frame") });
    kxOverlay* bottom = add_overlay({ QStringLiteral("Frame (rel)") });
    bottom->action("action_pin_bottom")->trigger();
    settle();
    video->rezoom();
    const QRectF scene_rect = video->get_scene()->sceneRect();
    EXPECT_EQ(scene_rect.height(), 100 + top->strip_height + bottom->strip_height);

    video->render_start();
    ASSERT_NE(video->get_render_scene(), nullptr);
    EXPECT_EQ(video->get_render_scene()->sceneRect(), scene_rect);
    ASSERT_EQ(video->get_render_overlays().size(), 2);
    // later changes in the view leave the render scene alone
    top->background_color = Qt::red;
    bottom->action("action_delete")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(video->get_render_overlays().size(), 2);
    window.camera.registers[0xC180] = 40;
    for (uint32_t f : { 42u, 43u }) {
        QPixmap next(200, 100);
        next.fill(QColor(0, 128, 0));
        video->render_add_image(next);
        video->render_update_overlays(f, &window.strip, nullptr);
        EXPECT_EQ(video->get_render_overlays()[0]->item_texts(), QStringList { QStringLiteral("Frame: %1").arg(f) });
        EXPECT_EQ(video->get_render_overlays()[1]->item_texts(),
            QStringList { QStringLiteral("Frame (rel): %1").arg(f - 40) });
        const QImage burnt = video->render_frame();
        ASSERT_EQ(burnt.size(), scene_rect.size().toSize());
        EXPECT_EQ(burnt.pixelColor(burnt.width() - 3, 3), QColor(243, 255, 216)); // the strip, not red
        EXPECT_EQ(burnt.pixelColor(100, int(top->strip_height) + 50), QColor(0, 128, 0)); // the frame
        EXPECT_EQ(burnt.pixelColor(burnt.width() - 3, burnt.height() - 3), QColor(243, 255, 216));
    }
    // a second start builds a new scene without leaving the old copies behind
    video->render_start();
    EXPECT_EQ(video->get_render_overlays().size(), 1);
    video->render_stop();
    EXPECT_EQ(video->get_render_scene(), nullptr);
    EXPECT_TRUE(video->render_frame().isNull());
}

TEST_F(OverlayViewTest, OverlaysSurviveARestart)
{
    show_frame();
    video->set_image_active(true);
    kxOverlay* overlay = add_overlay({ QStringLiteral("Name"), QStringLiteral("Frame") });
    overlay->action("action_pin_bottom")->trigger();
    delete video;
    video = nullptr;
    EXPECT_EQ(QSettings().value(QStringLiteral("Overlays/count")).toInt(), 1);

    // a view closed before it showed a frame keeps what is stored
    delete new CameraVideo(&window);
    EXPECT_EQ(QSettings().value(QStringLiteral("Overlays/count")).toInt(), 1);

    video = new CameraVideo(&window);
    video->set_image_active(true);
    show_frame();
    settle();
    ASSERT_EQ(video->get_overlays().size(), 1);
    kxOverlay* loaded = video->get_overlays().first();
    EXPECT_TRUE(loaded->pinned);
    EXPECT_FALSE(loaded->pin_to_top_border);
    EXPECT_EQ(loaded->item_ids, (QList<int> { 13, 0 }));
    EXPECT_EQ(loaded->item_texts(), (QStringList { QStringLiteral("Name: Bay 4"), QStringLiteral("Frame: 7") }));
    EXPECT_EQ(layout_index(loaded), 1); // below the frame
}

// ---- the items -----------------------------------------------------------------------------------

QStringList texts_for(kxOverlay& overlay, QList<int> ids, uint32_t frame, FakeStrip& strip,
    METADATA::PlaybackMetadata* meta, FakeCamera* camera)
{
    overlay.item_ids = ids;
    overlay.clear_items();
    overlay.update_items(frame, &strip, meta, camera);
    return overlay.item_texts();
}

TEST(OverlayItemsTest, CameraWindowValues)
{
    view_test::TempSettings settings;
    kxOverlay overlay(nullptr, nullptr);
    FakeStrip strip;
    FakeCamera camera;
    camera.registers = { { 0xC140, 1000 }, { 0xC180, 200 }, { 0xC020, 0x23 }, { 0xE84C, 0x202 } };
    const char vendor[] = "Selvane Imaging Works Ltd. 12345"; // 32 characters, no zero
    std::memcpy(camera.record.vendor, vendor, 32);
    struct Case {
        const char* name;
        QList<int> ids;
        uint32_t frame;
        QStringList texts;
    };
    const Case cases[] = {
        { "counts and frames", { 7, 14, 0 }, 195, { "Frame Count: 1000", "Frame (rel): -5", "Frame: 195" } },
        { "unsigned frame", { 0 }, 4294967295u, { "Frame: 4294967295" } },
        { "bit selection, binning", { 2, 18 }, 0, { "Bit Selection: 12:3", "Bin/subsample: 2X Bin & 2X Sub" } },
        { "32-byte manufacturer, model", { 11, 12 }, 0,
            { "Manufacturer: Selvane Imaging Works Ltd. 12345", "Model: Pyrel X9" } },
        { "name, version, MAC", { 13, 24, 10 }, 0,
            { "Name: Bay 4", "Version: 3.2.1", "Camera MAC: 02:53:56:00:00:0b" } },
        { "SMPTE and rate", { 19, 8 }, 200 + 7507, { "Time (SMPTE): 00:01:15:7", "Frame Rate: 100" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts_for(overlay, c.ids, c.frame, strip, nullptr, &camera), c.texts);
    }
    // custom words: one text per word, each with the custom text's id
    overlay.user_text = QStringLiteral("  run   3 ");
    EXPECT_EQ(texts_for(overlay, { 3 }, 0, strip, nullptr, &camera), (QStringList { "run", "3" }));
    for (QGraphicsItem* child : overlay.get_item_area()->childItems())
        EXPECT_EQ(dynamic_cast<kxLayoutText*>(child)->item_id, 3);
    overlay.user_text = QStringLiteral("changed"); // static until the items are cleared
    overlay.update_items(1, &strip, nullptr, &camera);
    EXPECT_EQ(overlay.item_texts(), (QStringList { "run", "3" }));
    // an empty gain: a new overlay skips it, an existing one blanks it
    EXPECT_EQ(texts_for(overlay, { 9, 0 }, 1, strip, nullptr, &camera), (QStringList { "Analog Gain: 1.0", "Frame: 1" }));
    strip.gain.clear();
    overlay.update_items(1, &strip, nullptr, &camera);
    EXPECT_EQ(overlay.item_texts(), (QStringList { "", "Frame: 1" }));
    EXPECT_EQ(texts_for(overlay, { 9, 0 }, 1, strip, nullptr, &camera), QStringList { "Frame: 1" });
    // no name in the strip and no metadata
    strip.name.clear();
    camera.has_record = false;
    EXPECT_EQ(texts_for(overlay, { 13, 11 }, 1, strip, nullptr, &camera),
        (QStringList { "Name: <unknown>", "Manufacturer: <unknown>" }));
    // VT flags and change
    strip.flags = 3;
    strip.change_percent = 12.345f;
    strip.change_count = 17;
    EXPECT_EQ(texts_for(overlay, { 25, 26 }, 1, strip, nullptr, &camera),
        (QStringList { "VT Flags: 3 [TRIG][RFLOAD]", "VT Change: 12.35% (17)" }));
    // no items: the placeholder
    EXPECT_EQ(texts_for(overlay, {}, 1, strip, nullptr, &camera), QStringList { "<add items>" });
    // the frame rate 0 of a strip that has none yet: rate-divided values are unknown
    strip.rate = 0;
    EXPECT_EQ(texts_for(overlay, { 19 }, 5, strip, nullptr, &camera), QStringList { "Time (SMPTE): --" });
    EXPECT_EQ(texts_for(overlay, { 15 }, 5, strip, nullptr, nullptr), QStringList { "<add items>" }); // no source
    overlay.user_ftime_text = QStringLiteral("3");
    EXPECT_EQ(texts_for(overlay, { 16 }, 5, strip, nullptr, nullptr), QStringList { "Time (Frel=3): --" });
}

TEST(OverlayItemsTest, FrameTimesThatNeverComeStopRefreshingAfterTwentyTries)
{
    view_test::TempSettings settings;
    kxOverlay overlay(nullptr, nullptr);
    FakeStrip strip;
    FakeCamera camera;
    camera.registers = { { 0xC140, 100 }, { 0xC180, 10 } };
    int refreshes = 0;
    QObject::connect(&overlay, &kxOverlay::need_update, &overlay, [&] {
        ++refreshes;
        overlay.update_items(30, &strip, nullptr, &camera);
    });
    overlay.item_ids = { 15 };
    overlay.clear_items(); // asks for the first refresh
    EXPECT_EQ(overlay.item_texts(), QStringList { "Time (Trel): --" });
    // the first refresh and twenty tries
    EXPECT_TRUE(pump_until([&] { return !overlay.refresh_pending() && refreshes > 20; }, 10000));
    QTest::qWait(300);
    EXPECT_EQ(refreshes, 21);
    EXPECT_EQ(overlay.time_refreshes(), 20);
    EXPECT_FALSE(overlay.refresh_pending());
    EXPECT_EQ(overlay.item_texts(), QStringList { "Time (Trel): --" });

    // a new frame gets its own tries; a record whose time is 0 is a value, not a missing one
    camera.times = { { 10, 0.0 }, { 31, 0.5 } };
    overlay.update_items(31, &strip, nullptr, &camera);
    EXPECT_EQ(overlay.item_texts(), QStringList { "Time (Trel): 0.500000" });
    EXPECT_FALSE(overlay.refresh_pending());
    EXPECT_EQ(overlay.time_refreshes(), 0);
}

TEST(OverlayItemsTest, PlaybackMetadataValues)
{
    view_test::TempSettings settings;
    QTemporaryDir folder;
    // per-frame records of the newer generation: 64 bytes, word 0 seconds, word 1 microseconds
    const QString pm = folder.filePath(QStringLiteral("capture.pm"));
    {
        QFile file(pm);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (uint32_t f = 0; f < 1000; ++f) {
            QByteArray record(64, '\0');
            qToLittleEndian<uint32_t>(1000, record.data());
            qToLittleEndian<uint32_t>(f * 200, record.data() + 4);
            file.write(record);
        }
    }
    PlaybackMetaInfo info;
    info.setMetadataFile(data_path("golden_metadata.txt"));
    info.setRawMetadataFile(pm, 64);
    METADATA::PlaybackMetadata* meta = &info.metadata();
    kxOverlay overlay(nullptr, nullptr);
    FakeStrip strip;
    strip.name.clear();
    strip.rate = 5000;
    EXPECT_EQ(texts_for(overlay, { 7, 14, 2, 18 }, 195, strip, meta, nullptr),
        (QStringList { "Frame Count: 1000", "Frame (rel): -5", "Bit Selection: 12:3", "Bin/subsample: bin2x:subs1x" }));
    EXPECT_EQ(texts_for(overlay, { 11, 12, 13, 10, 24 }, 0, strip, meta, nullptr),
        (QStringList { "Manufacturer: Tervik", "Model: Pyrel X9", "Name: Bay 4 left", "Camera MAC: 00:11:22:aa:bb:cc",
            "Version: 3.2.1" }));
    // times from the per-frame records: frame 250 is 50 frames of 200 us after the trigger frame 200
    EXPECT_EQ(texts_for(overlay, { 15, 4 }, 250, strip, meta, nullptr),
        (QStringList { "Time (Trel): 0.010000", "Duration: 0.199800" }));
    // the reference of Time (Frel) beyond the frames becomes the last frame
    overlay.user_ftime_text = QStringLiteral("900");
    EXPECT_EQ(texts_for(overlay, { 16 }, 999, strip, meta, nullptr), QStringList { "Time (Frel=900): 0.000000" });
    EXPECT_EQ(texts_for(overlay, { 19 }, 200 + 5000 * 61 + 3, strip, meta, nullptr),
        QStringList { "Time (SMPTE): 00:01:01:3" });
    EXPECT_FALSE(overlay.refresh_pending());
}

} // namespace
