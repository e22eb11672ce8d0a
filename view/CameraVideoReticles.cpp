// The video view's two reticles: the exposure region and the video-trigger area. Made from the
// settings with the first frame of a camera window, reset to a centred default, attached to the
// frame while a stored frame is shown, and stored again when the view saves its settings.
#include "CameraVideo.h"

#include "Logger.h"
#include "kxLayoutPixmap.h"
#include "kxRectItem.h"

#include <QGraphicsScene>
#include <QSettings>

#include <cmath>

namespace {

// Upper bound on the trigger reticle's area, for example 512 x 256. load_reticles() sets it on the
// loaded item and reset_vt_reticle() passes it on to each replacement.
constexpr int vt_max_area = 131072;
// Applied to each side of the scene, so a default reticle covers 0.25 % of the scene's area.
constexpr double default_share = 0.05;

} // namespace

// Builds an unparented item from one settings group and puts it in the scene. The region is in the
// item's own coordinates and the position is kept apart from it, so both are needed to restore the
// place on the frame.
kxRectItem* CameraVideo::load_reticle(QSettings& settings, const QString& group)
{
    settings.beginGroup(group);
    const bool enabled = settings.value(QStringLiteral("enabled"), false).toBool();
    const bool visible = settings.value(QStringLiteral("visible"), false).toBool();
    QRectF roi = settings.value(QStringLiteral("ROI"), QRectF()).toRectF();
    QPointF pos = settings.value(QStringLiteral("pos"), QPointF(0, 0)).toPointF();
    // The caller passes the same settings object for both reticles; with this group left open, the
    // second would be looked up inside the first.
    settings.endGroup();
    const QRectF s = scene->sceneRect();
    // A missing ROI reads as an empty rectangle and lands here too. The stored position is dropped
    // with it: in a 1920 x 1080 scene the reticle becomes 96 x 54 at (912, 513).
    if (roi.width() <= 0 || roi.height() <= 0) {
        roi.setWidth(s.width() * default_share);
        roi.setHeight(s.height() * default_share);
        pos = QPointF((s.width() - roi.width()) / 2, (s.height() - roi.height()) / 2);
    }
    auto* reticle = new kxRectItem(roi);
    reticle->setFlag(QGraphicsItem::ItemIsMovable, true);
    scene->addItem(reticle);
    reticle->setPos(pos);
    reticle->setZValue(1);
    reticle->setVisible(visible);
    reticle->setEnabled(enabled);
    return reticle;
}

// Can be called again, because the previous items are deleted before new ones are read. A reticle
// not wholly inside the image rectangle is replaced by the centred default instead of being
// clipped.
void CameraVideo::load_reticles()
{
    static const char signature[] = "void CameraVideo::load_settings()";
    QSettings settings;
    delete_reticle(ae_reticle);
    delete_reticle(vt_reticle);
    ae_reticle = load_reticle(settings, QStringLiteral("ae_reticle"));
    vt_reticle = load_reticle(settings, QStringLiteral("vt_reticle"));
    const QRect image = get_image_rect();
    if (ae_reticle) {
        if (!image.contains(get_ae_reticle_rect()))
            reset_ae_reticle();
        // Must follow the possible reset, which leaves its new item visible. The stored flags are
        // overridden here: this reticle starts enabled but hidden, whatever was saved.
        ae_reticle->setEnabled(true);
        ae_reticle->setVisible(false);
    } else {
        KX_LOG_ERROR() << signature << "ae_reticle is nullptr!?";
    }
    if (vt_reticle) {
        vt_reticle->set_max_area(vt_max_area);
        // An empty QRect has its right edge at -1 and its left at 0, which reset_vt_reticle()
        // takes as a request for the default region.
        if (!image.contains(get_vt_reticle_rect()))
            reset_vt_reticle(QRect());
        // Set after the reset, since that may have deleted the item loaded above and put a new one
        // in its place.
        vt_reticle->enabled_pen = QPen(Qt::white, 3);
        vt_reticle->enabled_brush = QBrush(Qt::NoBrush);
        vt_reticle->owner = nullptr;
        vt_reticle->setEnabled(false);
        vt_reticle->setVisible(false);
    } else {
        KX_LOG_ERROR() << signature << "vt_reticle is nullptr!?";
    }
    // load_reticle() makes its items movable without looking at image_active, so the current mode
    // is applied last.
    apply_reticle_mode();
}

// Writes the keys that load_reticle() reads; the names must stay the same in both. A null reticle
// is skipped, which leaves its earlier stored values as they were.
void CameraVideo::save_reticles()
{
    QSettings settings;
    const std::pair<const char*, kxRectItem*> groups[] = { { "ae_reticle", ae_reticle }, { "vt_reticle", vt_reticle } };
    for (const auto& [group, reticle] : groups) {
        if (!reticle)
            continue;
        settings.beginGroup(QLatin1StringView(group));
        settings.setValue(QStringLiteral("enabled"), reticle->isEnabled());
        settings.setValue(QStringLiteral("visible"), reticle->isVisible());
        settings.setValue(QStringLiteral("ROI"), reticle->get_inner_rect());
        settings.setValue(QStringLiteral("pos"), reticle->pos());
        settings.endGroup();
    }
}

// Takes the pointer by reference so that the member itself becomes null; the null checks
// throughout this class depend on that. A null reticle is accepted, as on the first load.
void CameraVideo::delete_reticle(kxRectItem*& reticle)
{
    if (!reticle)
        return;
    reticle->setParentItem(nullptr);
    // Removing the item from its scene passes ownership back to the caller, so the delete below is
    // the only one.
    if (reticle->scene())
        reticle->scene()->removeItem(reticle);
    delete reticle;
    reticle = nullptr;
}

// While image_active is set, neither reticle can be dragged or resized; clearing it and calling
// this again gives both back.
void CameraVideo::apply_reticle_mode()
{
    for (kxRectItem* reticle : { vt_reticle, ae_reticle }) {
        if (!reticle)
            continue;
        reticle->setFlag(QGraphicsItem::ItemIsMovable, !image_active);
        reticle->resizable = !image_active;
    }
}

// A reticle that already has a parent keeps it, so repeated calls change nothing. Qt leaves pos()
// as it is when the parent changes, so the same numbers then count from the pixmap's origin.
void CameraVideo::set_reticle_parent(QGraphicsRectItem* reticle, kxLayoutPixmap* pixmap)
{
    if (!reticle || !pixmap || reticle->parentItem())
        return;
    KX_LOG_DEBUG() << "void CameraVideo::set_reticle_parent(QGraphicsRectItem*, kxLayoutPixmap*)"
                   << "Installing pixmap_item_ptr as parent.";
    reticle->setParentItem(pixmap);
}

// ---- resetting ---------------------------------------------------------------------------------

namespace {

// A new reticle in place of the old one (which is deleted), with the old one's parent.
kxRectItem* replace_reticle(QGraphicsScene* scene, kxRectItem* old, const QRectF& region, int max_area, bool image_active)
{
    // Read before the item is detached, as the replacement has to hang on the same parent.
    QGraphicsItem* parent = old->parentItem();
    old->setParentItem(nullptr);
    if (old->scene())
        old->scene()->removeItem(old);
    delete old;
    // The region starts at the origin and setPos() below does the placing, so pos() is the
    // region's top left corner. get_vt_reticle_rect() relies on this.
    auto* reticle = new kxRectItem(QRectF(QPointF(0, 0), region.size()));
    if (max_area > 0)
        reticle->set_max_area(max_area);
    // the shape item's own pen counts in its bounding rectangle; the item draws with its own pens
    reticle->setPen(QPen(Qt::white, 2));
    // A child joins its parent's scene by itself, so addItem() is called only when there is no
    // parent.
    reticle->setParentItem(parent);
    reticle->setFlag(QGraphicsItem::ItemIsMovable, !image_active);
    reticle->resizable = !image_active;
    if (!parent)
        scene->addItem(reticle);
    reticle->setPos(region.topLeft());
    reticle->setZValue(1);
    reticle->setVisible(true);
    reticle->setEnabled(true);
    return reticle;
}

} // namespace

void CameraVideo::reset_ae_reticle()
{
    if (!ae_reticle) {
        KX_LOG_DEBUG() << "void CameraVideo::reset_ae_reticle()" << "ae_reticle is nullptr!?";
        return;
    }
    const QRectF s = scene->sceneRect();
    const double w = s.width() * default_share;
    const double h = s.height() * default_share;
    // Measured from the scene's centre, so it also holds for a scene that doesn't start at (0, 0).
    const QRectF region(s.center().x() - w / 2, s.center().y() - h / 2, w, h);
    // The old item is deleted inside the call, so the member must take the returned pointer at
    // once. The 0 means that no area limit is set.
    ae_reticle = replace_reticle(scene, ae_reticle, region, 0, image_active);
}

void CameraVideo::reset_vt_reticle(const QRect& r)
{
    if (!vt_reticle) {
        KX_LOG_DEBUG() << "void CameraVideo::reset_vt_reticle(const QRect&)" << "vt_reticle is nullptr!?";
        return;
    }
    QRectF region;
    // QRect's edges are inclusive: right equal to left is still one pixel wide and is accepted,
    // and only an inverted rectangle selects the default.
    if (r.right() < r.left() || r.bottom() < r.top()) {
        const QRectF s = scene->sceneRect();
        double w = s.width() * default_share;
        double h = s.height() * default_share;
        if (static_cast<qint64>(w * h) > vt_max_area) {
            w = std::min(w, 65536.0);
            h = std::min(h, 65536.0);
            if (w >= s.width())
                w = s.width() - 2;
            if (h >= s.height())
                h = s.height() - 2;
        }
        region = QRectF(s.center().x() - w / 2, s.center().y() - h / 2, w, h);
    } else {
        // The 1 makes up for the inclusive edges: left 10 and right 19 give a width of 10.
        // Subtracting as double keeps extreme coordinates from overflowing int.
        region = QRectF(r.left(), r.top(), double(r.right()) - r.left() + 1, double(r.bottom()) - r.top() + 1);
    }
    vt_reticle = replace_reticle(scene, vt_reticle, region, vt_max_area, image_active);
}

// ---- rectangles and states ---------------------------------------------------------------------

QRect CameraVideo::get_ae_reticle_rect() const
{
    if (!ae_reticle)
        return {};
    // The region itself, not the handles' margin around it: what is drawn is what is measured.
    return ae_reticle->mapRectToScene(ae_reticle->get_inner_rect()).toAlignedRect();
}

QRect CameraVideo::get_vt_reticle_rect() const
{
    if (!vt_reticle)
        return {};
    // Takes pos() as the top left corner without mapping it to the scene. Rounding goes outwards:
    // a left edge at 10.4 with a width of 5.2 covers pixels 10 to 15.
    return QRectF(vt_reticle->pos(), vt_reticle->get_inner_rect().size()).toAlignedRect();
}

bool CameraVideo::is_ae_reticle_enabled() const
{
    // Without a reticle this reports true, unlike the trigger reticle's query, which reports
    // false.
    return !ae_reticle || ae_reticle->isEnabled();
}

bool CameraVideo::is_ae_reticle_visible() const
{
    return ae_reticle && ae_reticle->isVisible();
}

bool CameraVideo::is_vt_reticle_enabled() const
{
    return vt_reticle && vt_reticle->isEnabled();
}

bool CameraVideo::is_vt_reticle_visible() const
{
    return vt_reticle && vt_reticle->isVisible();
}

void CameraVideo::set_ae_reticle_enabled(bool on)
{
    if (ae_reticle)
        ae_reticle->setEnabled(on);
}

void CameraVideo::set_ae_reticle_visible(bool on)
{
    if (ae_reticle)
        ae_reticle->setVisible(on);
}

void CameraVideo::set_vt_reticle_visible(bool on)
{
    if (vt_reticle)
        vt_reticle->setVisible(on);
}

void CameraVideo::set_vt_reticle_enabled(bool on)
{
    if (!vt_reticle)
        return;
    // The owner changes together with the state: switching on names this view, switching off
    // clears it, which is also how load_reticles() leaves the item.
    vt_reticle->owner = on ? this : nullptr;
    vt_reticle->setEnabled(on);
}
