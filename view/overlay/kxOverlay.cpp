// The information overlay: construction, geometry, dragging and resizing, look and its dialogs.
// The items are in kxOverlayItems.cpp, the settings in kxOverlaySettings.cpp, the item chooser's
// use in SelectItemDlg.cpp.
#include "kxOverlay.h"

#include "CornerGrabber.h"
#include "Logger.h"
#include "OverlayLoopGuard.h"
#include "SaveDialog.h"
#include "SelectItemDlg.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QMenu>
#include <QMetaMethod>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace {

// Fuzzy equality of two coordinates: relative within 1e-12, or absolute when one side is zero.
bool same_coordinate(double a, double b)
{
    // With a zero on one side the relative limit would itself be zero and even a tiny rounding
    // error would count as different, hence the absolute limit. For 100 the relative limit is
    // 1e-10.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

// A dropped overlay's coordinate on the 10-unit grid: odd values go up by one first, then the
// division truncates towards zero (17 -> 10, 19 -> 20, -13 -> -10).
double snap(double c)
{
    // Fractions are cut before the odd test, so 19.9 becomes 19, then 20. Among positive values
    // those ending in 9 go up to the next ten and the rest go down, while negative ones move
    // towards zero: -19 becomes -18, then -10.
    int v = static_cast<int>(std::trunc(c));
    if (v % 2 != 0)
        v += 1;
    return (v / 10) * 10;
}

// May be null when no window of the application is active, in which case the colour dialog opens
// without a parent.
QWidget* dialog_parent()
{
    return QApplication::activeWindow();
}

} // namespace

// The set is created on the first call and shared by all overlays. It is returned by reference, so
// a replaced hook stays in force for the whole process until it is put back.
kxOverlay::DialogHooks& kxOverlay::dialog_hooks()
{
    static DialogHooks hooks {
        [](const QColor& initial, const QString& title) {
            // Cancelling yields an invalid colour, which the callers test with isValid before they
            // store anything.
            return QColorDialog::getColor(initial, dialog_parent(), title, QColorDialog::ShowAlphaChannel);
        },
        [](const QFont& initial) -> std::optional<QFont> {
            // On cancel getFont still returns a font, so the flag is what tells a choice from a
            // cancel. An empty optional carries that to do_change_font.
            bool ok = false;
            const QFont font = QFontDialog::getFont(&ok, initial, nullptr, QCoreApplication::translate("overlay", "Select Font"));
            return ok ? std::optional<QFont>(font) : std::nullopt;
        },
        [](const QString& folder) {
            return QFileDialog::getOpenFileName(nullptr, tr("Select An Image to Load"), folder,
                tr("Image File (*.bmp *.jpg *.png *.tif)"));
        },
        [](SelectItemDlg& dialog) { return dialog.run_modal(); },
    };
    return hooks;
}

// Without a source the overlay gets a flow layout holding the placeholder. With a source it takes
// over the look, sizes, pin state and item ids, but neither layout nor text objects are made here,
// so flow_layout() returns null until a layout is set.
kxOverlay::kxOverlay(QGraphicsItem* parent, const kxOverlay* source)
    : QGraphicsObject(parent)
    , QGraphicsLayoutItem(nullptr, false)
    , text_color(QApplication::palette().color(QPalette::WindowText))
    , item_font(QApplication::font())
{
    setGraphicsItem(this);
    item_area = new QGraphicsWidget(this);
    update_timer.setInterval(100);
    // Single shot, so do_delayed_update has to start the timer again itself when it wants another
    // try.
    update_timer.setSingleShot(true);
    connect(&update_timer, &QTimer::timeout, this, &kxOverlay::do_delayed_update);
    if (!source) {
        FlowLayout* flow = make_flow_layout();
        placeholder = make_placeholder();
        flow->insert_item(-1, placeholder);
        item_area->setLayout(flow);
    }
    setAcceptHoverEvents(true);
    // Must come before the source is copied, because that block looks up action_delete_image and
    // uses the result without a null check.
    create_actions();
    if (source) {
        is_copy = true;
        pinned = source->pinned;
        pin_to_top_border = source->pin_to_top_border;
        reference_frame = source->reference_frame;
        width = source->width;
        height = source->height;
        strip_width = source->strip_width;
        strip_height = source->strip_height;
        drawing_width = source->drawing_width;
        drawing_height = source->drawing_height;
        background_color = source->background_color;
        text_color = source->text_color;
        item_font = source->item_font;
        outline_pen = source->outline_pen;
        back_image = source->back_image;
        item_ids = source->item_ids;
        user_ftime_text = source->user_ftime_text;
        user_text = source->user_text;
        // The scene position is taken since the source may sit inside a parent item, where its own
        // pos() would be relative to that parent.
        location = source->scenePos();
        setPos(location);
        item_area->setPos(pinned ? QPointF(0, 0) : QPointF(20, 20));
        action("action_delete_image")->setEnabled(!back_image.isNull());
    }
}

// Texts, actions and handles are deleted here explicitly, while item_area and its layout are still
// alive.
kxOverlay::~kxOverlay()
{
    update_timer.stop();
    // The texts go while their layout still exists (each takes itself out of it).
    const QList<QGraphicsItem*> children = item_area->childItems();
    // childItems() returned a list of its own, so deleting children does not disturb the loop.
    for (QGraphicsItem* child : children) {
        // An item that loses its parent stays in the scene as a top-level item, so it is taken out
        // of the scene before it is deleted.
        child->setParentItem(nullptr);
        if (child->scene())
            child->scene()->removeItem(child);
        delete child;
    }
    // The placeholder was a child of item_area and has just been deleted with the others.
    placeholder = nullptr;
    // The actions were created without a parent, so the overlay has to delete them.
    qDeleteAll(actions);
    actions.clear();
    delete_grabbers();
}

void kxOverlay::create_actions()
{
    struct Row {
        const char* name;
        const char* text;
        const char* tip;
    };
    // QT_TRANSLATE_NOOP only marks the strings for the translation tools. The lookup happens in
    // the loop below, in the language in force when the overlay is created. The first column
    // becomes the object name that action() searches for.
    static const Row rows[] = {
        { "action_select_item", QT_TRANSLATE_NOOP("overlay", "Select Item..."),
            QT_TRANSLATE_NOOP("overlay", "Select the items to be in the overlay.") },
        { "action_pin_top", QT_TRANSLATE_NOOP("overlay", "Pin To Top Border"),
            QT_TRANSLATE_NOOP("overlay", "Pin the overlay to the top border of the image.") },
        { "action_pin_bottom", QT_TRANSLATE_NOOP("overlay", "Pin To Bottom Border"),
            QT_TRANSLATE_NOOP("overlay", "Pin the overlay to the bottom border of the image.") },
        { "action_background", QT_TRANSLATE_NOOP("overlay", "Overlay Background Color..."),
            QT_TRANSLATE_NOOP("overlay", "Select a background color for the overlay.") },
        { "action_image", QT_TRANSLATE_NOOP("overlay", "Overlay Image..."),
            QT_TRANSLATE_NOOP("overlay", "Select a background image for the overlay.") },
        { "action_delete_image", QT_TRANSLATE_NOOP("overlay", "Delete Overlay Image..."),
            QT_TRANSLATE_NOOP("overlay", "Remove the background image from the overlay.") },
        { "action_item_font", QT_TRANSLATE_NOOP("overlay", "Change Item Font..."),
            QT_TRANSLATE_NOOP("overlay", "Select a different font for the items.") },
        { "action_item_foreground", QT_TRANSLATE_NOOP("overlay", "Item Text Color..."),
            QT_TRANSLATE_NOOP("overlay", "Select a text color for the items.") },
        { "action_item_outline", QT_TRANSLATE_NOOP("overlay", "Outline Text"),
            QT_TRANSLATE_NOOP("overlay", "Draw an outine around each text character.") },
        { "action_delete", QT_TRANSLATE_NOOP("overlay", "Delete Overlay"),
            QT_TRANSLATE_NOOP("overlay", "Remove the overlay object from the image.") },
    };
    for (const Row& row : rows) {
        auto* a = new QAction(QCoreApplication::translate("overlay", row.text));
        a->setObjectName(QLatin1StringView(row.name));
        a->setStatusTip(QCoreApplication::translate("overlay", row.tip));
        actions.append(a);
    }
    // Queued, so the chooser opens from the event loop and not inside the triggered signal. The
    // other connections here run directly.
    connect(action("action_select_item"), &QAction::triggered, this, &kxOverlay::do_select_item, Qt::QueuedConnection);
    // Signal to signal: the overlay announces the wish to be pinned and does not pin itself here.
    // The pinning is done by set_pinned, which needs the strip width from its caller.
    connect(action("action_pin_top"), &QAction::triggered, this, &kxOverlay::pin_to_top);
    connect(action("action_pin_bottom"), &QAction::triggered, this, &kxOverlay::pin_to_bottom);
    connect(action("action_background"), &QAction::triggered, this, &kxOverlay::do_set_background_color);
    connect(action("action_image"), &QAction::triggered, this, &kxOverlay::do_set_image);
    connect(action("action_delete_image"), &QAction::triggered, this, &kxOverlay::do_remove_image);
    action("action_delete_image")->setEnabled(false);
    connect(action("action_item_font"), &QAction::triggered, this, &kxOverlay::do_change_font);
    connect(action("action_item_foreground"), &QAction::triggered, this, &kxOverlay::do_change_item_color);
    action("action_item_outline")->setCheckable(true);
    connect(action("action_item_outline"), &QAction::triggered, this, &kxOverlay::do_text_outline);
    connect(action("action_delete"), &QAction::triggered, this, &kxOverlay::remove_overlay);
}

// Returns null for an unknown name, and several callers use the result at once, so a name changed
// in the table must be changed at its lookups too.
QAction* kxOverlay::action(const char* object_name) const
{
    for (QAction* a : actions)
        if (a->objectName() == QLatin1StringView(object_name))
            return a;
    return nullptr;
}

// The right and bottom margins are 20 larger because item_area reaches 20 beyond the painted
// background when unpinned. At width 200 the background ends at 180 and item_area at 200, so the
// contents end at 171, 9 inside the background as on the left. The caller has to hand the layout
// to item_area.
FlowLayout* kxOverlay::make_flow_layout() const
{
    auto* flow = new FlowLayout;
    flow->setContentsMargins(9, 9, 29, 29);
    flow->set_spacing(Qt::Horizontal, 2 * QFontMetricsF(item_font).averageCharWidth());
    return flow;
}

// Null when item_area has no layout or one of another type, so callers check before use.
FlowLayout* kxOverlay::flow_layout() const
{
    return dynamic_cast<FlowLayout*>(item_area->layout());
}

// The text becomes a child of item_area, which is how apply_to_texts and the destructor find it.
// It is not put into the layout here; that is up to the caller.
kxLayoutText* kxOverlay::make_text(const QString& text, int id)
{
    auto* item = new kxLayoutText(text, item_area);
    item->setFont(item_font);
    item->setBrush(QBrush(text_color));
    item->setPen(outline_pen);
    item->item_id = id;
    return item;
}

// With a background image the text is two blanks, so the image shows without a hint over it. The
// choice is made once, at creation, so a later change of image does not alter an existing
// placeholder. The id -1 sets it apart from real items.
kxLayoutText* kxOverlay::make_placeholder()
{
    const QString text = back_image.isNull() ? QCoreApplication::translate("overlay", "<add items>")
                                             : QStringLiteral("  ");
    auto* item = new kxLayoutText(text, item_area);
    item->setFont(item_font);
    item->setBrush(QBrush(text_color));
    item->item_id = -1;
    return item;
}

// Stores the three values as given; the reference is not forced into the range, unlike in
// set_frame_range.
void kxOverlay::set_review_frames(int reference, int start, int end)
{
    reference_frame = reference;
    range_start = start;
    range_end = end;
}

// Moves the reference frame and the user's frame text into the new range. With 10 to 50, a
// reference of 5 becomes 10 and one of 70 becomes 50.
void kxOverlay::set_frame_range(int start, int end)
{
    range_start = start;
    range_end = end;
    if (reference_frame < range_start)
        reference_frame = range_start;
    else if (reference_frame > range_end)
        reference_frame = range_end;
    // An empty text stays empty. A text that is no number counts as 0, so with 10 to 50 it becomes
    // "10", while with 0 to 50 it is left as typed.
    if (!user_ftime_text.isEmpty()) {
        bool ok = false;
        int v = user_ftime_text.toInt(&ok, 10);
        if (!ok)
            v = 0;
        if (v < range_start)
            user_ftime_text = QString::number(range_start);
        else if (v > range_end)
            user_ftime_text = QString::number(range_end);
    }
}

// Takes changes in size, not sizes; fit_size(0, 0) just fits the overlay to its contents again.
// The contents can make the result larger than asked for.
void kxOverlay::fit_size(int dw, int dh)
{
    width += dw;
    height += dh;
    if (pinned) {
        drawing_width = strip_width - 20;
        drawing_height = strip_height - 20;
    } else {
        drawing_width = width - 20;
        drawing_height = height - 20;
    }
    if (FlowLayout* flow = flow_layout()) {
        // The width is settled first, since it decides how the items wrap and so how high the rows
        // get. Unpinned at width 200 the drawing width is 180; contents needing 210 raise it to
        // 210 and the width to 230.
        const QSizeF least = flow->minimum_size(QSizeF(-1, -1));
        if (least.width() > drawing_width) {
            drawing_width = least.width();
            width = drawing_width + 20;
        }
        const QSizeF rows = flow->minimum_size(QSizeF(drawing_width, 0));
        if (rows.height() > drawing_height) {
            drawing_height = rows.height();
            height = drawing_height + 20;
        }
        flow->setGeometry(QRectF(0, 0, drawing_width, drawing_height));
    }
    prepareGeometryChange();
    item_area->resize(drawing_width, drawing_height);
    update();
}

void kxOverlay::set_pinned(bool pin, bool top, qreal strip)
{
    // Has to precede the changes below, because boundingRect depends on the pin state and the
    // strip sizes and the scene must note the old area first.
    prepareGeometryChange();
    pinned = pin;
    pin_to_top_border = top;
    if (pinned) {
        item_area->setPos(0, 0);
        // Strip sizes are made even by rounding up: 641.7 is cut to 641 and becomes 642. A strip
        // below 1 falls back to the overlay's own width.
        int w = static_cast<int>(strip);
        if (w % 2 != 0)
            w += 1;
        strip_width = w >= 1 ? w : width;
        const FlowLayout* flow = flow_layout();
        const double h = flow ? flow->minimum_size(QSizeF(strip_width, 0)).height() : 0.0;
        // The height follows from the rows at this width, less 20 and at least 20. A minimum of
        // 61.5 gives 61, then 41, and 42 once made even.
        int sh = std::max(20, static_cast<int>(std::trunc(h)) - 20);
        if (sh % 2 != 0)
            sh += 1;
        strip_height = sh;
        item_area->resize(strip_width, strip_height);
        if (FlowLayout* layout = flow_layout())
            layout->setGeometry(QRectF(0, 0, strip_width, strip_height));
        // Keeps a surrounding layout from squeezing the strip below its rows, and updateGeometry
        // tells that layout the size hint has changed.
        setMinimumHeight(strip_height);
        updateGeometry();
    } else {
        // The strip argument is ignored here. Width and height are kept apart from the strip
        // sizes, so unpinning starts from the free overlay's own size.
        item_area->setPos(20, 20);
        fit_size(0, 0);
        updateGeometry();
    }
    update();
}

QRectF kxOverlay::boundingRect() const
{
    return pinned ? QRectF(0, 0, strip_width, strip_height) : QRectF(0, 0, width, height);
}

// Gives the current size for each kind of hint and ignores the constraint, so a layout is not
// offered a range to choose from.
QSizeF kxOverlay::sizeHint(Qt::SizeHint, const QSizeF&) const
{
    return boundingRect().size();
}

// Takes over the position only; the size comes from set_pinned or fit_size. location has to
// follow, since dragging adds to it.
void kxOverlay::setGeometry(const QRectF& rect)
{
    location = rect.topLeft();
    setPos(location);
}

void kxOverlay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Unpinned, a border of 20 stays free on each side for the corner handles. At 200 by 100 the
    // drawing size is 180 by 80 and the rectangle is 160 by 60 starting at (20, 20).
    const QRectF r = pinned ? boundingRect() : QRectF(20, 20, drawing_width - 20, drawing_height - 20);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(background_color));
    painter->drawRect(r);
    // The image is stretched to the rectangle without regard to its proportions, and the
    // background colour shows through its transparent parts.
    if (!back_image.isNull())
        painter->drawPixmap(r, back_image, QRectF(back_image.rect()));
}

// ---- menu, dragging, corner handles --------------------------------------------------------------

void kxOverlay::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // The menu shows the actions without owning them, so they outlive it. A null entry in the list
    // stands for a separator.
    QMenu menu;
    const char* order[] = { "action_select_item", nullptr, "action_pin_top", "action_pin_bottom", nullptr,
        "action_background", "action_image", "action_delete_image", nullptr, "action_item_font",
        "action_item_foreground", "action_item_outline", nullptr, "action_delete" };
    for (const char* name : order) {
        if (name)
            menu.addAction(action(name));
        else
            menu.addSeparator();
    }
    // The actions' choosers guard themselves; the menu's own loop closes when the window goes.
    const OverlayLoopGuard guard(this, [&menu] { menu.close(); });
    menu.exec(event->screenPos());
}

void kxOverlay::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    if (!pinned) {
        // A second enter without a leave between would otherwise overwrite the four pointers and
        // leave the old handles behind.
        delete_grabbers();
        for (int corner = 0; corner < 4; ++corner) {
            grabbers[corner] = new CornerGrabber(this, corner);
            // Sends the handles' mouse events to sceneEventFilter, where the resizing is done.
            grabbers[corner]->installSceneEventFilter(this);
        }
        position_grabbers();
    }
    setCursor(Qt::ArrowCursor);
}

void kxOverlay::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (!pinned)
        delete_grabbers();
}

void kxOverlay::delete_grabbers()
{
    // The loop variable is a reference so that clearing it clears the array entry, which makes
    // repeated calls harmless and lets position_grabbers see that no handles exist.
    for (CornerGrabber*& grabber : grabbers) {
        if (!grabber)
            continue;
        grabber->setParentItem(nullptr);
        if (grabber->scene())
            grabber->scene()->removeItem(grabber);
        delete grabber;
        grabber = nullptr;
    }
}

void kxOverlay::position_grabbers()
{
    // Testing the first handle is enough, as the four are created and deleted together.
    if (!grabbers[0])
        return;
    const double gw = grabbers[0]->width;
    const double gh = grabbers[0]->height;
    // Corners are numbered clockwise from the top left, and each handle touches the painted
    // rectangle from outside. With a handle 10 wide, corner 0 lies at x 10 and ends at 20, where
    // the background begins.
    grabbers[0]->setPos(20 - gw, 20 - gh);
    grabbers[1]->setPos(drawing_width, 20 - gh);
    grabbers[2]->setPos(drawing_width, drawing_height);
    grabbers[3]->setPos(20 - gw, drawing_height);
}

void kxOverlay::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    event->accept();
    // Both points start equal, so a release without any move in between is recognised as a click.
    press_point = last_point = event->pos();
}

void kxOverlay::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->buttons() != Qt::LeftButton)
        return;
    last_point = event->pos();
    // The event position is relative to the overlay, which moves along, so press_point stays the
    // grabbed spot. Pressed at 50 and read at 58, the overlay moves by 8 and the pointer is over
    // 50 again.
    location += last_point - press_point;
    setPos(location);
}

void kxOverlay::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QPointF at = event->pos();
    // last_point was read before the overlay made its last step. After a step from 50 to 58 the
    // release reads 50 again, differs from 58 and so counts as a drag.
    if (same_coordinate(at.x(), last_point.x()) && same_coordinate(at.y(), last_point.y()))
        return; // a click without a drag
    location = QPointF(snap(location.x()), snap(location.y()));
    setPos(location);
    // Dropping the overlay ends any pinning, and the signal goes out last, when position and size
    // are settled.
    set_pinned(false, false, 0);
    emit overlay_moved();
}

// Resizes the overlay while a corner handle is dragged. Returning true keeps the event from the
// handle; other items and other kinds of event pass through.
bool kxOverlay::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
    auto* grabber = dynamic_cast<CornerGrabber*>(watched);
    auto* mouse = dynamic_cast<QGraphicsSceneMouseEvent*>(event);
    if (!grabber || !mouse)
        return false;
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
        grabber->set_mouse_state(1);
        grabber->press_pos = mouse->pos();
        break;
    case QEvent::GraphicsSceneMouseRelease:
        grabber->set_mouse_state(0);
        break;
    case QEvent::GraphicsSceneMouseMove:
        grabber->set_mouse_state(2);
        break;
    default:
        return false;
    }
    // State 2 means dragging. Press and release end here, having only recorded the state and, for
    // a press, the grabbed point.
    if (grabber->get_mouse_state() != 2)
        return true;
    // Indexed by corner, these turn a pull outwards into growth. At corner 2, pressed at x 5 and
    // moved to 15, the difference is -10 and the sign makes it +10, so 200 becomes 210.
    static constexpr int xsign[] = { 1, -1, -1, 1 };
    static constexpr int ysign[] = { 1, 1, -1, -1 };
    const int corner = grabber->get_corner();
    if (corner < 0 || corner > 3)
        return true;
    // In the handle's own coordinates. The handle is put back on its corner after each step, so
    // press_pos stays valid throughout the drag.
    const QPointF p = mouse->pos();
    const int W = static_cast<int>(std::trunc(width));
    const int H = static_cast<int>(std::trunc(height));
    const int new_w = std::max(40, W + xsign[corner] * static_cast<int>(std::trunc(grabber->press_pos.x() - p.x())));
    const int new_h = std::max(40, H + ysign[corner] * static_cast<int>(std::trunc(grabber->press_pos.y() - p.y())));
    fit_size(new_w - W, new_h - H);
    const QPointF at = pos();
    // Shifts the overlay by the change in size so the opposite edge stays put. At x 100, going
    // from 200 to 210 wide gives 90, and the right edge remains at 300. Corner 2 needs no shift,
    // as the top left is its fixed point.
    const double tx = std::trunc(at.x()) + W - new_w;
    const double ty = std::trunc(at.y()) + H - new_h;
    switch (corner) {
    case 0:
        setPos(tx, ty);
        break;
    case 1:
        setPos(at.x(), ty);
        break;
    case 3:
        setPos(tx, at.y());
        break;
    default:
        break;
    }
    // Without this the next drag would start from the old location and the overlay would jump.
    location = pos();
    position_grabbers();
    update();
    return true;
}

// ---- look --------------------------------------------------------------------------------------

void kxOverlay::apply_to_texts(const std::function<void(kxLayoutText*)>& change)
{
    // Goes by the children of item_area and not by item_ids, so the placeholder is changed as
    // well.
    for (QGraphicsItem* child : item_area->childItems())
        if (auto* text = dynamic_cast<kxLayoutText*>(child))
            change(text);
}

void kxOverlay::do_set_background_color()
{
    // The dialog runs its own event loop, in which the overlay may be destroyed. The guard must
    // exist before the dialog opens, and gone() must be asked before any member is touched.
    const OverlayLoopGuard guard(this);
    const QColor chosen = dialog_hooks().color(background_color, QCoreApplication::translate("overlay", "Select Background Color"));
    if (guard.gone())
        return;
    if (chosen.isValid())
        background_color = chosen;
    update();
}

void kxOverlay::do_change_item_color()
{
    // Works only as the slot of its menu action. A direct call has no sender and returns before
    // the dialog opens.
    QObject* from = sender();
    if (!from) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null sender?";
        return;
    }
    if (from != action("action_item_foreground")) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected action!";
        return;
    }
    const OverlayLoopGuard guard(this);
    const QColor chosen = dialog_hooks().color(text_color, QCoreApplication::translate("overlay", "Select Text Color"));
    if (guard.gone())
        return;
    if (chosen.isValid()) {
        text_color = chosen;
        apply_to_texts([this](kxLayoutText* text) { text->setBrush(QBrush(text_color)); });
    }
    update();
}

void kxOverlay::do_change_font()
{
    const OverlayLoopGuard guard(this);
    const std::optional<QFont> chosen = dialog_hooks().font(item_font);
    if (!chosen || guard.gone())
        return;
    item_font = *chosen;
    FlowLayout* flow = flow_layout();
    if (!flow) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not using a FlowLayout?!";
        return;
    }
    // The gap between items is derived from the font, with the same formula as in
    // make_flow_layout.
    flow->set_spacing(Qt::Horizontal, 2 * QFontMetricsF(item_font).averageCharWidth());
    // The layout works from each text's preferred and minimum size, so both are taken again from
    // the bounding box in the new font.
    apply_to_texts([this](kxLayoutText* text) {
        text->setFont(item_font);
        text->setPreferredSize(text->boundingRect().size());
        text->setMinimumSize(text->boundingRect().size());
    });
    flow->invalidate();
    fit_size(0, 0);
    // A new font changes the height the strip needs, so the pin request is sent again for the same
    // border. A y of 0 is taken as the top border, anything else as the bottom.
    if (pinned) {
        if (std::abs(pos().y()) <= 1e-12)
            emit pin_to_top();
        else
            emit pin_to_bottom();
    }
}

void kxOverlay::do_text_outline()
{
    // A pen of width 0 is cosmetic in Qt and stays one pixel wide at any zoom. It is kept in
    // outline_pen so that make_text gives it to later items too.
    outline_pen = action("action_item_outline")->isChecked() ? QPen(QBrush(Qt::black), 0) : QPen(Qt::NoPen);
    apply_to_texts([this](kxLayoutText* text) { text->setPen(outline_pen); });
    update();
}

void kxOverlay::do_set_image()
{
    // The start folder is the one remembered from the last choice, then the one from SaveDialog,
    // then the first documents folder.
    QString folder = QSettings().value(QStringLiteral("PathInfo/overlay_image_path")).toString();
    if (folder.isEmpty())
        folder = SaveDialog::load_path(0);
    if (folder.isEmpty()) {
        const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
        if (!documents.isEmpty())
            folder = documents.first();
    }
    const OverlayLoopGuard guard(this);
    const QString file = dialog_hooks().open_file(folder);
    if (file.isEmpty() || guard.gone())
        return;
    QString chosen_folder = QFileInfo(file).canonicalPath();
    if (!chosen_folder.endsWith(QLatin1Char('/')))
        chosen_folder += QLatin1Char('/');
    QSettings().setValue(QStringLiteral("PathInfo/overlay_image_path"), chosen_folder);
    // A file that cannot be loaded leaves the pixmap null, so the delete action is then disabled
    // by the next line.
    back_image.load(file);
    action("action_delete_image")->setEnabled(!back_image.isNull());
    // A placeholder's text depends on whether there is an image, so it cannot stay as it is. With
    // real items there is no such dependence and they are left alone.
    if (placeholder)
        clear_items();
    update();
}

void kxOverlay::do_remove_image()
{
    back_image = QPixmap();
    action("action_delete_image")->setEnabled(false);
    if (placeholder)
        clear_items();
    update();
}

void kxOverlay::do_delayed_update()
{
    // With no receiver connected yet the signal would be lost, so the timer is started again and
    // the test repeated every 100 ms until someone listens.
    if (isSignalConnected(QMetaMethod::fromSignal(&kxOverlay::need_update)))
        emit need_update();
    else
        update_timer.start();
}

#include "moc_kxOverlay.cpp"
