// The overlay's parts on their own: the flow layout, the overlay's geometry, dragging and pinning,
// the value formatters, the item chooser and the settings of one overlay (also read back by
// Python's configparser).
#include "FlowLayout.h"
#include "OverlayTestSupport.h"
#include "SelectItemDlgForm.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace overlay_test;

namespace {

// A layout item of a fixed size.
class Box : public QGraphicsLayoutItem {
public:
    Box(double w, double h) : size(w, h) {}
    // Keeps the rectangle exactly as the layout passed it. The base class fits its own copy to the
    // item's size hints, which would hide the narrowing of a 200 wide box to 120.
    void setGeometry(const QRectF& r) override
    {
        QGraphicsLayoutItem::setGeometry(r);
        placed = r;
    }
    // One answer for the minimum, preferred and maximum size, so the expected places below follow
    // from the box sizes alone.
    QSizeF sizeHint(Qt::SizeHint, const QSizeF& = QSizeF()) const override { return size; }
    QSizeF size;
    QRectF placed;
};

TEST(FlowLayoutTest, RowsWrapAndMeasure)
{
    struct Case {
        const char* name;
        double row_width;
        QList<QSizeF> items;
        QList<QPointF> places;
        QList<double> widths;
        double height;
    };
    // The gap between items and between rows is 6. In the first case two boxes take 50 + 6 + 50 =
    // 106 of 120 and a third would end at 162, so it starts a new row at 10 + 6 = 16 and the total
    // height is 16 + 10 = 26.
    const Case cases[] = {
        { "three in two rows", 120, { { 50, 10 }, { 50, 10 }, { 50, 10 } }, { { 0, 0 }, { 56, 0 }, { 0, 16 } },
            { 50, 50, 50 }, 26 },
        // the first item of a row that is wider than the row is moved down one row and clamped
        { "over-wide first item", 120, { { 200, 10 } }, { { 0, 16 } }, { 120 }, 26 },
        { "empty", 120, {}, {}, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowLayout flow;
        flow.setContentsMargins(0, 0, 0, 0);
        std::vector<std::unique_ptr<Box>> boxes;
        for (const QSizeF& s : c.items) {
            boxes.push_back(std::make_unique<Box>(s.width(), s.height()));
            flow.insert_item(-1, boxes.back().get());
        }
        // With true the rows are really placed, which the checks on the boxes rely on; the next
        // test passes false where it only wants the height. The result comes from the rows and not
        // from the rectangle's height of 100, as the empty case with its 0 shows.
        EXPECT_DOUBLE_EQ(flow.layout_rows(QRectF(0, 0, c.row_width, 100), true), c.height);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->placed.topLeft(), c.places[i]) << i;
            EXPECT_DOUBLE_EQ(boxes[i]->placed.width(), c.widths[i]) << i;
        }
        // An index one past the end has to give null.
        EXPECT_EQ(flow.itemAt(flow.count()), nullptr);
        // The vector owns the boxes and, being declared after the layout, is destroyed before it,
        // so the layout gives them up while they still exist.
        while (flow.count() > 0)
            flow.removeAt(0);
    }
}

TEST(FlowLayoutTest, SizesWithMarginsAndTheGoldenRatio)
{
    FlowLayout flow;
    // Left, top, right and bottom: 9 + 29 adds 38 to the width and to the height in each size
    // expected below.
    flow.setContentsMargins(9, 9, 29, 29);
    EXPECT_DOUBLE_EQ(flow.layout_rows(QRectF(0, 0, 100, 100), false), 38); // t + b
    EXPECT_EQ(flow.minimum_size(QSizeF(-1, -1)), QSizeF(38, 38));
    Box a(50, 10), b(30, 20), c(40, 10);
    flow.insert_item(-1, &a);
    flow.insert_item(0, &b); // in front
    flow.insert_item(99, &c); // past the end: appended
    EXPECT_EQ(flow.itemAt(0), &b);
    EXPECT_EQ(flow.itemAt(2), &c);
    // The widest and the tallest item count separately, here the 50 of a and the 20 of b, which
    // gives 88 x 58 with the margins.
    EXPECT_EQ(flow.minimum_size(QSizeF(-1, -1)), QSizeF(50 + 38, 20 + 38));
    // A height constraint without a width gives a zero size, even without the margins.
    EXPECT_EQ(flow.minimum_size(QSizeF(-1, 5)), QSizeF(0, 0));
    // widths 30 + 6 + 50 + 6 + 40 = 132, tallest 20: sqrt((20 + 6) * 132 * 1.61803399) + 38
    const double golden = std::sqrt(26.0 * 132 * 1.61803399) + 38;
    const QSizeF preferred = flow.preferred_size();
    EXPECT_NEAR(preferred.width(), golden, 1e-9);
    EXPECT_DOUBLE_EQ(preferred.height(), flow.layout_rows(QRectF(0, 0, golden, -1), false));
    // The maximum joins two arrangements that cannot occur together: the width of all items in one
    // row, 132 + 38 = 170, and the height of one item per row, 52 + 38 = 90.
    EXPECT_EQ(flow.maximum_size(), QSizeF(132 + 38, 20 + 6 + 10 + 6 + 10 + 38));
    while (flow.count() > 0)
        flow.removeAt(0);
}

TEST(FlowLayoutTest, TextReportsItsBoundingSize)
{
    kxLayoutText text(QStringLiteral("Frame: 12"));
    const QSizeF size = text.boundingRect().size();
    // All three hints are the same, so a layout has no reason to stretch or squeeze the text.
    for (Qt::SizeHint which : { Qt::MinimumSize, Qt::PreferredSize, Qt::MaximumSize })
        EXPECT_EQ(text.effectiveSizeHint(which), size);
    // The rectangle is much larger than the text; what matters here is that its corner becomes the
    // item's position.
    text.setGeometry(QRectF(5, 7, 1000, 1000));
    EXPECT_EQ(text.pos(), QPointF(5, 7));
    // A text made on its own carries -1, which lies outside the item ids, as those count from 0.
    EXPECT_EQ(text.item_id, -1);
}

// The overlay's text paints what a simple text item with the same text, font, brush and pen paints,
// pixel for pixel, also once its text, font or pen has changed (the kept layout is made again), and
// also through the item cache the render scene's copies use.
TEST(FlowLayoutTest, TextPaintsAsASimpleTextItem)
{
    QFont big(QStringLiteral("DejaVu Sans"));
    // Sizes in pixels keep the glyphs independent of the screen's resolution.
    big.setPixelSize(24);
    QFont small = big;
    small.setPixelSize(11);
    small.setBold(true);
    struct Case {
        const char* name;
        QString text, changed_text;
        QFont font, changed_font;
        QPen pen, changed_pen;
        QColor colour;
    };
    // Width 0 is Qt's cosmetic pen: the outline stays one pixel wide under any scaling.
    const QPen outline(QBrush(Qt::black), 0);
    const Case cases[] = {
        { "frame number", QStringLiteral("Frame: 12"), QStringLiteral("Frame: 13"), big, big, Qt::NoPen, Qt::NoPen,
            Qt::darkRed },
        { "time, wider next", QStringLiteral("Time: 0.000100"), QStringLiteral("Time: 12.000100"), small, small,
            Qt::NoPen, Qt::NoPen, QColor(20, 40, 60, 160) },
        { "outlined, then plain", QStringLiteral("SMPTE 00:01:15:7"), QStringLiteral("SMPTE 00:01:15:8"), big, big,
            outline, Qt::NoPen, Qt::white },
        { "plain, then outlined", QStringLiteral("Bay 4"), QStringLiteral("Bay 4"), big, big, Qt::NoPen,
            QPen(QBrush(Qt::blue), 2), Qt::yellow },
        { "font change", QStringLiteral("Exposure: 100 us"), QStringLiteral("Exposure: 100 us"), small, big,
            Qt::NoPen, Qt::NoPen, Qt::black },
        { "two lines", QStringLiteral("Name\nBay 4"), QStringLiteral("Name\nBay 44"), small, small, Qt::NoPen,
            Qt::NoPen, Qt::black },
        { "emptied", QStringLiteral("<add items>"), QString(), small, small, Qt::NoPen, Qt::NoPen, Qt::black },
    };
    // Renders one item alone in a scene of its own, so the two text classes are compared under
    // equal conditions and neither picture holds traces of the other.
    const auto picture = [](QGraphicsItem* item, QPointF at) {
        QGraphicsScene scene(0, 0, 320, 80);
        scene.setBackgroundBrush(QColor(243, 255, 216));
        scene.addItem(item);
        item->setPos(at);
        // A new QImage has undefined contents. The scene's opaque background fills it completely,
        // since source and target are both 320 x 80; without that the comparison of pixels would
        // be meaningless.
        QImage image(320, 80, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(image.rect()), scene.sceneRect());
        painter.end();
        // A scene deletes the items it still holds when it is destroyed. These items live on the
        // caller's stack and are drawn again after the change, so they must leave first.
        scene.removeItem(item);
        return image;
    };
    for (const Case& c : cases) {
        for (const bool cached : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (cached ? ", cached" : ""));
            QGraphicsSimpleTextItem simple(c.text);
            kxLayoutText text(c.text);
            simple.setFont(c.font);
            text.setFont(c.font);
            simple.setBrush(c.colour);
            text.setBrush(c.colour);
            simple.setPen(c.pen);
            text.setPen(c.pen);
            if (cached) {
                simple.setCacheMode(QGraphicsItem::ItemCoordinateCache);
                text.setCacheMode(QGraphicsItem::ItemCoordinateCache);
            }
            // A position between whole pixels also brings out differences in rounding and
            // antialiasing, which a whole position could hide.
            const QPointF at(7.5, 9.25);
            EXPECT_EQ(text.boundingRect(), simple.boundingRect());
            EXPECT_EQ(text.effectiveSizeHint(Qt::PreferredSize), simple.boundingRect().size());
            EXPECT_TRUE(picture(&text, at) == picture(&simple, at)) << "first look";
            // The change comes after the first picture on purpose: by then both items have been
            // painted, so a layout or cache kept from the old text would show up in the second
            // comparison.
            simple.setText(c.changed_text);
            text.setText(c.changed_text);
            simple.setFont(c.changed_font);
            text.setFont(c.changed_font);
            simple.setPen(c.changed_pen);
            text.setPen(c.changed_pen);
            EXPECT_EQ(text.text(), c.changed_text);
            EXPECT_EQ(text.boundingRect(), simple.boundingRect());
            text.updateGeometry(); // the layout item's kept hints go
            EXPECT_EQ(text.effectiveSizeHint(Qt::MinimumSize), simple.boundingRect().size());
            const QImage changed = picture(&text, at);
            EXPECT_TRUE(changed == picture(&simple, at)) << "after the change";
            // An emptied text must have no extent at all, so that it takes no room from a stale
            // line height or pen width.
            if (c.changed_text.isEmpty()) {
                EXPECT_EQ(text.boundingRect(), QRectF());
            }
        }
    }
}

// ---- the overlay's geometry ----------------------------------------------------------------------

class OverlayGeometryTest : public ::testing::Test {
protected:
    // Delivers a mouse event straight to the overlay without a view, so the overlay must already
    // be in the scene. The position is in the overlay's own coordinates. As in Qt's real events, a
    // move names no button of its own and only lists those held down.
    void mouse(kxOverlay& overlay, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setPos(at);
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        scene.sendEvent(&overlay, &event);
    }

    view_test::TempSettings settings;
    QGraphicsScene scene;
};

TEST_F(OverlayGeometryTest, FreshOverlayAndItsFloorSize)
{
    kxOverlay overlay(nullptr, nullptr);
    EXPECT_EQ(overlay.boundingRect(), QRectF(0, 0, 200, 60));
    // The drawing area is 20 smaller than the overlay in each direction: 200 x 60 leaves 180 x 40.
    // The width check after shrinking uses the same 20.
    EXPECT_EQ(overlay.drawing_width, 180);
    EXPECT_EQ(overlay.drawing_height, 40);
    EXPECT_EQ(overlay.item_texts(), QStringList { QStringLiteral("<add items>") });
    EXPECT_EQ(overlay.background_color, QColor(243, 255, 216, 255));
    // shrinking stops where the items need room: the layout's minimum width and row height
    overlay.fit_size(-190, -55);
    // Taken at face value, the changes of -190 and -55 would leave 10 x 5. The least width is
    // asked for without a constraint, and the least height then for that width, because the height
    // of wrapped rows depends on it.
    const QSizeF least = overlay.flow_layout()->minimum_size(QSizeF(-1, -1));
    EXPECT_DOUBLE_EQ(overlay.drawing_width, least.width());
    EXPECT_DOUBLE_EQ(overlay.width, least.width() + 20);
    EXPECT_GE(overlay.drawing_height, overlay.flow_layout()->minimum_size(QSizeF(overlay.drawing_width, 0)).height());
}

TEST_F(OverlayGeometryTest, PinnedStripWidths)
{
    struct Case {
        const char* name;
        qreal width;
        double strip;
    };
    // Widths are brought up to an even whole number, so 641.7 becomes 642 while 640 stays. A width
    // of 0 means that none was given, and the overlay's own 200 is used.
    const Case cases[] = { { "even", 640, 640 }, { "odd goes up", 641.7, 642 }, { "none uses width", 0, 200 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxOverlay overlay(nullptr, nullptr);
        overlay.set_pinned(true, false, c.width);
        EXPECT_TRUE(overlay.pinned);
        EXPECT_FALSE(overlay.pin_to_top_border);
        EXPECT_EQ(overlay.strip_width, c.strip);
        EXPECT_GE(overlay.strip_height, 20);
        // The height is kept even as well, but its exact value depends on the font, so only the
        // floor of 20 and the evenness are checked.
        EXPECT_EQ(int(overlay.strip_height) % 2, 0);
        EXPECT_EQ(overlay.boundingRect(), QRectF(0, 0, overlay.strip_width, overlay.strip_height));
        EXPECT_EQ(overlay.get_item_area()->pos(), QPointF(0, 0));
    }
}

TEST_F(OverlayGeometryTest, DropSnapsToTheGridAndFreesAPinnedOverlay)
{
    struct Case {
        const char* name;
        QPointF drag;
        QPointF expected;
    };
    // The expected places are multiples of 10, but not simply the nearest ones: 17 goes to 10
    // while 19 goes to 20. Below zero, -13 goes to -10. Keep these pairs in mind when changing the
    // snapping.
    const Case cases[] = { { "17 to 10", { 17, 19 }, { 10, 20 } }, { "-13 to -10", { -13, -13 }, { -10, -10 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* overlay = new kxOverlay(nullptr, nullptr);
        scene.addItem(overlay);
        // Pinned to the top first, so that the click can show that the pin survives it and the
        // drag that it does not.
        overlay->set_pinned(true, true, 300);
        int moved = 0;
        QObject::connect(overlay, &kxOverlay::overlay_moved, overlay, [&] { ++moved; });
        // a click moves nothing and signals nothing
        mouse(*overlay, QEvent::GraphicsSceneMousePress, { 30, 10 }, Qt::LeftButton);
        mouse(*overlay, QEvent::GraphicsSceneMouseRelease, { 30, 10 }, Qt::NoButton);
        EXPECT_EQ(overlay->pos(), QPointF(0, 0));
        EXPECT_TRUE(overlay->pinned);
        EXPECT_EQ(moved, 0);
        // a drag
        mouse(*overlay, QEvent::GraphicsSceneMousePress, { 30, 10 }, Qt::LeftButton);
        mouse(*overlay, QEvent::GraphicsSceneMouseMove, QPointF(30, 10) + c.drag, Qt::LeftButton);
        // The release is again at 30, 10 because the coordinates are the overlay's own: once it
        // has followed the mouse, the pointer is back over the point where it was pressed.
        mouse(*overlay, QEvent::GraphicsSceneMouseRelease, { 30, 10 }, Qt::NoButton);
        EXPECT_EQ(overlay->pos(), c.expected);
        EXPECT_EQ(overlay->location, c.expected);
        EXPECT_FALSE(overlay->pinned);
        EXPECT_FALSE(overlay->pin_to_top_border);
        EXPECT_EQ(moved, 1);
        // Deleting an item also takes it out of its scene, so the next case starts with an empty
        // one.
        delete overlay;
    }
}

TEST_F(OverlayGeometryTest, CopyKeepsItsPinAndLook)
{
    kxOverlay source(nullptr, nullptr);
    scene.addItem(&source);
    source.set_pinned(true, false, 320);
    source.setPos(0, 250);
    source.item_ids = { 0, 13 };
    source.background_color = QColor(10, 20, 30, 40);
    source.user_text = QStringLiteral("run 3");
    // The second argument is the overlay to copy from. The copy is not put into a scene, yet it
    // must already have the position and strip width of its source.
    kxOverlay copy(nullptr, &source);
    EXPECT_TRUE(copy.pinned);
    EXPECT_FALSE(copy.pin_to_top_border);
    EXPECT_EQ(copy.pos(), QPointF(0, 250));
    EXPECT_EQ(copy.item_ids, source.item_ids);
    EXPECT_EQ(copy.background_color, source.background_color);
    EXPECT_EQ(copy.strip_width, 320);
    EXPECT_EQ(copy.placeholder, nullptr);
    EXPECT_EQ(copy.flow_layout(), nullptr); // built by the first update
    scene.removeItem(&source);
}

// ---- formatters --------------------------------------------------------------------------------

TEST(OverlayFormatTest, SmpteBitSelectionAndBinning)
{
    struct Smpte {
        int frame, base;
        uint32_t rate;
        const char* text;
    };
    // At 100 frames a second 7507 frames are 75 s and 7 frames, hence 00:01:15:7, with the frame
    // part not padded. The frame counts from the base, so swapping the two only adds a sign. 3725
    // s are 1 h, 2 min and 5 s.
    const Smpte smpte[] = {
        { 7507, 0, 100, "00:01:15:7" },
        { 0, 7507, 100, "-00:01:15:7" },
        { 3725 * 25 + 7, 0, 25, "01:02:05:7" },
        { 12, 0, 0, "--" }, // no frame rate yet
    };
    for (const Smpte& c : smpte)
        EXPECT_EQ(kxOverlay::smpte_text(c.frame, c.base, c.rate), QLatin1StringView(c.text)) << c.text;

    // Several codes share a text: 3, 0x22 and 0x99 all give "Full 10".
    const std::pair<uint32_t, const char*> bits[] = { { 0, "Low 8" }, { 1, "Middle 8" }, { 2, "Upper 8" },
        { 3, "Full 10" }, { 0x10, "8:1" }, { 0x14, "12:5" }, { 0x20, "10:1" }, { 0x22, "Full 10" },
        { 0x23, "12:3" }, { 0x30, "12:1" }, { 0x99, "Full 10" } };
    for (const auto& [code, text] : bits)
        EXPECT_EQ(kxOverlay::bit_selection_text(code), QLatin1StringView(text)) << code;

    FakeCamera camera;
    // The low byte carries the binning and the byte above it the subsampling: 0x102 bins by 2,
    // 0x201 subsamples by 2 and 0x202 does both. The upper half of the register is ignored, as
    // 0xABCD0201 shows, and an unlisted pair such as 0x103 gives "Unknown".
    const std::pair<uint32_t, const char*> bins[] = { { 0x101, "Normal" }, { 0x102, "2X Binning" },
        { 0x104, "4X Binning" }, { 0xABCD0201, "2X Subsampling" }, { 0x202, "2X Bin & 2X Sub" },
        { 0x401, "4X Subsampling" }, { 0x103, "Unknown" } };
    for (const auto& [value, text] : bins) {
        camera.registers[0xE84C] = value;
        EXPECT_EQ(kxOverlay::bin_sample_text(&camera), QLatin1StringView(text)) << value;
    }
}

TEST(OverlayFormatTest, TimeDifferences)
{
    view_test::TempSettings settings;
    kxOverlay overlay(nullptr, nullptr);
    // without a source: frames divided by the rate, "%8.6f"
    EXPECT_EQ(overlay.time_difference_text(7, 2, 100, nullptr, nullptr), QStringLiteral("0.050000"));
    // (2 - 7) / 4 is -1.25, so the sign is kept. A rate of 0 gives dashes in place of a division
    // by zero.
    EXPECT_EQ(overlay.time_difference_text(2, 7, 4, nullptr, nullptr), QStringLiteral("-1.250000"));
    EXPECT_EQ(overlay.time_difference_text(2, 7, 0, nullptr, nullptr), QStringLiteral("--"));
    // the camera's frame times when both records are there; the camera goes first
    FakeCamera camera;
    // 1.5 - 1.25 gives the expected 0.25. The rate passed is 0, so the text can only come from
    // these times.
    camera.times = { { 10, 1.5 }, { 4, 1.25 } };
    EXPECT_EQ(overlay.time_difference_text(10, 4, 0, nullptr, &camera), QStringLiteral("0.250000"));
    // With both times at hand, no refresh may be left pending.
    EXPECT_FALSE(overlay.refresh_pending());
}

// ---- the item chooser ----------------------------------------------------------------------------

class ChooserTest : public ::testing::Test {
protected:
    static QStringList rows(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }
    // Clears the selection first, so afterwards exactly the given rows are selected and the move
    // buttons can be judged by them.
    static void select(QListWidget* list, const QList<int>& chosen)
    {
        list->clearSelection();
        for (int row : chosen)
            list->item(row)->setSelected(true);
    }

    view_test::TempSettings settings;
};

TEST_F(ChooserTest, OpensWithTheOverlaysItemsAndMovesRows)
{
    kxOverlay overlay(nullptr, nullptr);
    overlay.item_ids = { 13, 0 };
    // The clip runs from -100 to 500; the reference frame typed in the dialog is held to these
    // limits.
    overlay.set_review_frames(0, -100, 500);
    QStringList visible, available, after_add, after_moves;
    // These flags start as true although false is expected, so the test also fails if the dialog's
    // callback never runs.
    bool ok_enabled_when_empty = true;
    bool up_with_gap = true, down_with_last = true, up_with_first = true;
    // The callback works on the dialog while do_select_item() runs and notes what it sees for the
    // checks afterwards. Its return value is the answer: true accepts the dialog, false cancels
    // it.
    ChooserAnswer answer([&](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        visible = rows(ui.visible_items_list);
        available = rows(ui.avail_items_list);
        // add three more: Frame Count, Events, Time (Frel)
        ui.avail_items_list->clearSelection();
        for (const char* name : { "Frame Count", "Events", "Time (Frel)" })
            ui.avail_items_list->findItems(QLatin1StringView(name), Qt::MatchExactly).first()->setSelected(true);
        dialog.do_add();
        after_add = rows(ui.visible_items_list);
        EXPECT_TRUE(ui.custom_ftime_edit->isEnabled());
        // the selection's gaps and ends lock the move buttons
        select(ui.visible_items_list, { 1, 3 });
        up_with_gap = ui.move_up_btn->isEnabled();
        select(ui.visible_items_list, { 4 });
        down_with_last = ui.move_down_btn->isEnabled();
        select(ui.visible_items_list, { 0 });
        up_with_first = ui.move_up_btn->isEnabled();
        // Name down by one, then the last row up by one
        dialog.do_move_down();
        // The row moved down before is still selected, so the selection is set anew; otherwise the
        // move up would undo the first step.
        select(ui.visible_items_list, { ui.visible_items_list->count() - 1 });
        dialog.do_move_up();
        after_moves = rows(ui.visible_items_list);
        // the reference frame is kept inside the clip's range
        ui.custom_ftime_edit->setText(QStringLiteral("900"));
        // The limit takes effect as soon as the text changes, not only when the dialog is
        // accepted.
        EXPECT_EQ(ui.custom_ftime_edit->text(), QStringLiteral("500"));
        ui.custom_ftime_edit->setText(QStringLiteral("-200"));
        EXPECT_EQ(ui.custom_ftime_edit->text(), QStringLiteral("-100"));
        // reset empties the visible list: OK is then disabled
        SelectItemDlg other;
        // A second dialog is used for the reset, so that the lists of the first keep the order
        // checked at the end. It gets one visible item so that the reset has something to give
        // back.
        other.add_visible_item(0);
        other.fill_lists();
        other.do_reset();
        ok_enabled_when_empty = other.form().buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
        EXPECT_EQ(other.form().avail_items_list->count(), kxOverlay::item_count);
        return true;
    });
    overlay.do_select_item();
    EXPECT_EQ(visible, (QStringList { QStringLiteral("Name"), QStringLiteral("Frame") }));
    QStringList sorted = available;
    sorted.sort();
    EXPECT_EQ(available.size(), 25);
    EXPECT_EQ(available, sorted);
    EXPECT_FALSE(up_with_gap);
    EXPECT_FALSE(down_with_last);
    EXPECT_FALSE(up_with_first);
    EXPECT_FALSE(ok_enabled_when_empty);
    // The swaps below need five rows, so the test stops here if there are fewer.
    ASSERT_EQ(after_add.size(), 5);
    EXPECT_EQ(after_add.mid(0, 2), visible);
    // Compared as a set: the added items must stand behind the two old ones, but their order among
    // themselves is left open.
    EXPECT_EQ(QSet<QString>(after_add.begin() + 2, after_add.end()),
        (QSet<QString> { QStringLiteral("Frame Count"), QStringLiteral("Events"), QStringLiteral("Time (Frel)") }));
    // Name one down, then the last row one up
    QStringList expected = after_add;
    expected.swapItemsAt(0, 1);
    expected.swapItemsAt(3, 4);
    EXPECT_EQ(after_moves, expected);
    // Since that order is open, the expected ids are looked up from the captions found. This needs
    // each caption to be unique; a shared one would add an id too many.
    QList<int> ids;
    for (const QString& caption : expected)
        for (int id = 0; id < kxOverlay::item_count; ++id)
            if (kxOverlay::item_caption(id) == caption)
                ids.append(id);
    EXPECT_EQ(overlay.item_ids, ids);
    // The last entry, -200, was raised to -100, and it is this corrected text that the overlay
    // keeps.
    EXPECT_EQ(overlay.user_ftime_text, QStringLiteral("-100"));
}

TEST_F(ChooserTest, CancelChangesNothingAndRemovedCustomTextIsEmptied)
{
    kxOverlay overlay(nullptr, nullptr);
    overlay.item_ids = { 3 };
    overlay.user_text = QStringLiteral("run 3");
    {
        // Lives in a block of its own, so this answer is gone before the second one is set up.
        ChooserAnswer answer([](SelectItemDlg&) { return false; });
        overlay.do_select_item();
        EXPECT_EQ(overlay.item_ids, QList<int> { 3 });
        EXPECT_EQ(overlay.user_text, QStringLiteral("run 3"));
    }
    ChooserAnswer answer([](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        EXPECT_EQ(ui.custom_edit->toPlainText(), QStringLiteral("run 3"));
        // Takes out the custom text, the only row, and then adds some other item, because OK is
        // disabled while the visible list is empty. Which item is first in the available list does
        // not matter.
        select(ui.visible_items_list, { 0 });
        dialog.do_remove();
        select(ui.avail_items_list, { 0 });
        dialog.do_add();
        return true;
    });
    overlay.do_select_item();
    EXPECT_TRUE(overlay.user_text.isEmpty());
    EXPECT_EQ(overlay.item_ids.size(), 1);
}

// ---- settings ----------------------------------------------------------------------------------

TEST(OverlaySettingsTest, RoundTripAndAbsentKeys)
{
    view_test::TempSettings temp;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("overlays.ini"));
    QPixmap picture(8, 4);
    picture.fill(QColor(1, 2, 3));
    {
        // The first overlay gets values unlike those of a new one, so a key that is not saved or
        // loaded shows up. The second is saved as constructed.
        kxOverlay a(nullptr, nullptr), b(nullptr, nullptr);
        a.pinned = true;
        a.pin_to_top_border = false;
        a.location = QPointF(12, 34);
        a.background_color = QColor(10, 20, 30, 40);
        a.text_color = QColor(200, 100, 50, 128);
        a.item_font = QFont(QStringLiteral("DejaVu Sans"), 17);
        a.outline_pen = QPen(QBrush(Qt::black), 0);
        a.item_ids = { 13, 0, 16, 3 };
        a.user_ftime_text = QStringLiteral("-5");
        a.user_text = QStringLiteral("50% done");
        a.back_image = picture;
        // Local to this block: its destructor writes the file before the settings are opened again
        // for loading.
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("Overlays"));
        settings.setValue(QStringLiteral("count"), 2);
        a.save_settings(&settings, 0);
        b.save_settings(&settings, 1);
        settings.endGroup();
        // a group of absent keys
        settings.setValue(QStringLiteral("Overlays/Overlay.2/pinned"), true);
        settings.setValue(QStringLiteral("Overlays/Overlay.2/user_ftime_text"), QString());
    }
    QSettings settings(path, QSettings::IniFormat);
    // Saving and loading both expect this group to be open and address the overlay by its index
    // below it.
    settings.beginGroup(QStringLiteral("Overlays"));
    kxOverlay a(nullptr, nullptr);
    a.load_settings(&settings, 0);
    EXPECT_TRUE(a.pinned);
    EXPECT_FALSE(a.pin_to_top_border);
    EXPECT_EQ(a.location, QPointF(12, 34));
    // Loading must also move the overlay and not just fill in its location.
    EXPECT_EQ(a.pos(), QPointF(12, 34));
    EXPECT_EQ(a.background_color, QColor(10, 20, 30, 40));
    EXPECT_EQ(a.text_color, QColor(200, 100, 50, 128));
    EXPECT_EQ(a.item_font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(a.item_font.pointSize(), 17);
    // Only the presence of an outline is compared, not its width or colour.
    EXPECT_NE(a.outline_pen.style(), Qt::NoPen);
    EXPECT_EQ(a.item_ids, (QList<int> { 13, 0, 16, 3 }));
    EXPECT_EQ(a.user_ftime_text, QStringLiteral("-5"));
    EXPECT_EQ(a.user_text, QStringLiteral("50% done"));
    EXPECT_EQ(a.back_image.toImage(), picture.toImage());
    EXPECT_EQ(a.placeholder, nullptr); // cleared for the first refresh
    kxOverlay b(nullptr, nullptr);
    b.load_settings(&settings, 1);
    EXPECT_EQ(b.outline_pen.style(), Qt::NoPen);
    EXPECT_TRUE(b.back_image.isNull());
    kxOverlay absent(nullptr, nullptr);
    absent.load_settings(&settings, 2);
    EXPECT_TRUE(absent.pinned);
    EXPECT_TRUE(absent.pin_to_top_border);
    EXPECT_EQ(absent.background_color, QColor(0, 0, 0, 255)); // black, not a new overlay's colour
    EXPECT_EQ(absent.user_ftime_text, QStringLiteral("0"));
    EXPECT_TRUE(absent.item_ids.isEmpty());
    settings.endGroup();
    // Python runs as a separate process and sees only what has reached the disk.
    settings.sync();

    // the file as another INI reader sees it (values may hold "%", so no interpolation)
    QProcess python;
    // QSettings writes nested groups as keys with a backslash, such as Overlay.0\pinned, so the
    // script collects the parts before it. Setting optionxform to str keeps the case of the keys,
    // which configparser would otherwise turn to lower case.
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QStringLiteral(R"(
import configparser, sys
c = configparser.RawConfigParser()
c.optionxform = str
c.read(sys.argv[1])
o = c['Overlays']
groups = sorted({k.split('\\')[0] for k in o if '\\' in k})
print(o['count'])
print(','.join(groups))
print(o['Overlay.0\\user_text'])
print(o['Overlay.0\\overlay_color_alpha'], o['Overlay.0\\overlay_color'])
)"), path });
    // Also false if Python could not be started, so the test fails here and not on empty output.
    ASSERT_TRUE(python.waitForFinished(30000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(out.size(), 4) << python.readAllStandardError().toStdString();
    EXPECT_EQ(out[0], QStringLiteral("2"));
    EXPECT_EQ(out[1], QStringLiteral("Overlay.0,Overlay.1,Overlay.2"));
    EXPECT_EQ(out[2], QStringLiteral("50% done"));
    // The colour is a decimal number whose low bytes 0A, 14 and 1E are 10, 20 and 30. Its top byte
    // is FF, not the overlay's alpha: the 40 has a key of its own.
    EXPECT_EQ(out[3], QStringLiteral("40 %1").arg(0xFF0A141Eu));
}

} // namespace
