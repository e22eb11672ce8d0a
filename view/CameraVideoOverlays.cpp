// The video view's information overlays: creating, pinning, deleting, refreshing and storing them,
// showing them only while a stored capture frame is shown, and the render scene that burns them
// into saved frames.
#include "CameraVideo.h"

#include "Logger.h"
#include "OverlaySources.h"
#include "kxGraphicsView.h"
#include "kxLayoutPixmap.h"
#include "kxOverlay.h"
#include "kxRectItem.h"

#include <QAction>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QPainter>

#include <QRegion>
#include <QSettings>
#include <QTimer>

namespace {

// Keeps one list of overlay items and moves each of them in and out of the view's scene and layout
// as frames are shown, overlays are pinned or the user drags them. The slots learn which overlay
// is meant from sender(), so they do their work only when an overlay's signal calls them. Values
// to show are pulled from the parent window through OverlayWindow. Saving works on a second scene
// with its own copies, so the live items stay untouched between render_start and render_stop.
// Changes that alter the layout end in a delayed rezoom, which runs from the event loop once the
// current call has returned.
constexpr int overlay_rezoom_ms = 100;

// The render scene: black behind everything, painted only where the frame (opaque) does not
// cover it, so that a burnt frame costs one fill of the strips and one copy of the frame.
class RenderScene : public QGraphicsScene {
public:
    explicit RenderScene(const QRectF& rect)
        : QGraphicsScene(rect)
    {
        setBackgroundBrush(QBrush(Qt::black));
    }

    // Not owned. While null, the whole exposed area is filled. render_stop deletes the item just
    // before the scene, so nothing may paint between those two steps.
    kxLayoutPixmap* frame = nullptr;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override
    {
        QRegion region(rect.toAlignedRect());
        // A frame with an alpha channel lets the background show through, so then nothing is cut
        // out. Example: a scene of 640 x 600 with an opaque 640 x 480 frame at y = 60 leaves two
        // strips of 640 x 60 to fill.
        if (frame && !frame->pixmap().hasAlphaChannel())
            region -= frame->sceneBoundingRect().toAlignedRect();
        for (const QRect& part : region)
            painter->fillRect(part, backgroundBrush());
    }
};

} // namespace

OverlayWindow* CameraVideo::overlay_window() const
{
    // A cross cast, as the parent is known only as a QWidget; it gives null for a missing parent
    // too, so callers test the result.
    return dynamic_cast<OverlayWindow*>(parentWidget());
}

qreal CameraVideo::frame_width() const
{
    // Measured in the item's own coordinates, so the view's zoom does not change it; 0 before the
    // first frame.
    return pixmap_item_ptr ? pixmap_item_ptr->boundingRect().width() : 0.0;
}

void CameraVideo::get_clip_values(int* current, int* start, int* end) const
{
    *current = *start = *end = 0;
    // The window may have written some of the values before it reported failure, so they are
    // cleared again.
    if (OverlayWindow* window = overlay_window())
        if (!window->overlay_clip_values(current, start, end))
            *current = *start = *end = 0;
}

// Does nothing when the item is not in the layout, so callers need not check first. The item is
// not destroyed, and it stays in the scene.
void CameraVideo::take_out_of_layout(QGraphicsLayoutItem* item)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i) == item) {
            layout->removeAt(i);
            return;
        }
    }
}

void CameraVideo::unlayout_floating_overlays()
{
    for (kxOverlay* overlay : std::as_const(overlays))
        if (!overlay->pinned)
            take_out_of_layout(overlay);
}

// To be called once for each overlay: a second call would connect the signals again and run each
// slot twice per signal.
void CameraVideo::connect_overlay(kxOverlay* overlay)
{
    connect(overlay, &kxOverlay::remove_overlay, this, &CameraVideo::do_delete_overlay);
    connect(overlay, &kxOverlay::pin_to_bottom, this, &CameraVideo::do_pin2bottom_overlay);
    connect(overlay, &kxOverlay::pin_to_top, this, &CameraVideo::do_pin2top_overlay);
    connect(overlay, &kxOverlay::need_update, this, &CameraVideo::do_update_overlay);
    connect(overlay, &kxOverlay::overlay_moved, this, &CameraVideo::do_resize_overlay);
}

void CameraVideo::do_add_overlay()
{
    unlayout_floating_overlays();
    auto* overlay = new kxOverlay(nullptr, nullptr);
    int current = 0, start = 0, end = 0;
    get_clip_values(&current, &start, &end);
    overlay->set_review_frames(current, start, end);
    overlays.append(overlay);
    connect_overlay(overlay);
    // A new overlay starts pinned at the top, at layout index 0 and so above whatever was pinned
    // there before.
    overlay->set_pinned(true, true, frame_width());
    scene->addItem(overlay);
    layout->insertItem(0, overlay);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    overlay->setZValue(1);
    overlay->do_select_item();
    // Only the step from no overlay to one switches the padding on; do_delete_overlay switches it
    // off when the last one goes.
    if (overlays.size() == 1)
        set_overlay_padding(true);
    QTimer::singleShot(overlay_rezoom_ms, this, &CameraVideo::rezoom);
}

void CameraVideo::do_delete_overlay()
{
    auto* overlay = qobject_cast<kxOverlay*>(sender());
    // Off the list first, so that no refresh or save reaches the overlay while it waits for its
    // deferred deletion.
    if (overlay && overlays.removeOne(overlay)) {
        take_out_of_layout(overlay);
        // An overlay is in no scene while no stored frame is shown, hence the test.
        if (overlay->scene())
            overlay->scene()->removeItem(overlay);
        overlay->hide();
        // The overlay is emitting the signal that brought us here: it goes once that returns.
        overlay->deleteLater();
    }
    if (overlays.isEmpty())
        set_overlay_padding(false);
    else
        unlayout_floating_overlays();
}

void CameraVideo::pin_overlay(kxOverlay* overlay, bool top)
{
    overlay->set_pinned(true, top, frame_width());
    // Taken out first, so that pinning again moves the overlay instead of listing it twice. The
    // latest one pinned ends up outermost: pinning A and then B gives B, A, frame at the top, or
    // frame, A, B at the bottom.
    take_out_of_layout(overlay);
    if (top)
        layout->insertItem(0, overlay);
    else
        layout->addItem(overlay);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

void CameraVideo::do_pin2top_overlay()
{
    // If the sender itself is floating it is taken out here too; pin_overlay then puts it back at
    // its new place.
    unlayout_floating_overlays();
    auto* overlay = qobject_cast<kxOverlay*>(sender());
    if (overlay && overlays.contains(overlay)) {
        pin_overlay(overlay, true);
        QTimer::singleShot(overlay_rezoom_ms, this, &CameraVideo::rezoom);
    }
}

void CameraVideo::do_pin2bottom_overlay()
{
    unlayout_floating_overlays();
    auto* overlay = qobject_cast<kxOverlay*>(sender());
    if (overlay && overlays.contains(overlay)) {
        pin_overlay(overlay, false);
        QTimer::singleShot(overlay_rezoom_ms, this, &CameraVideo::rezoom);
    }
}

void CameraVideo::do_resize_overlay()
{
    auto* overlay = qobject_cast<kxOverlay*>(sender());
    if (!overlay)
        return;
    // An overlay the user has moved must leave the layout, or the next layout pass would put it
    // back in its slot. The scene rectangle is then fitted to the new content before the view
    // scrolls to the overlay.
    take_out_of_layout(overlay);
    scene->setSceneRect(content_rect());
    view->ensureVisible(overlay, 50, 50);
}

void CameraVideo::do_update_overlay()
{
    static const char signature[] = "void CameraVideo::do_update_overlay()";
    QObject* from = sender();
    KX_LOG_DEBUG() << signature << "update_sender:" << from;
    auto* overlay = qobject_cast<kxOverlay*>(from);
    if (!overlay || !overlays.contains(overlay))
        return;
    OverlayWindow* window = overlay_window();
    if (!window) {
        KX_LOG_DEBUG() << signature << "Unknown parent!";
        return;
    }
    // A window with a camera passes the camera and no metadata, any other window its metadata and
    // no camera; an overlay never gets both.
    if (OverlayCamera* camera = window->overlay_camera())
        overlay->update_items(window->overlay_current_frame(), window->overlay_status_strip(), nullptr, camera);
    else
        overlay->update_items(window->overlay_current_frame(), window->overlay_status_strip(), window->overlay_metadata(), nullptr);
}

void CameraVideo::update_overlays(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta)
{
    // Read once for the whole pass, so that all overlays get the same clip range; the current
    // frame comes from the caller instead.
    int current = 0, start = 0, end = 0;
    get_clip_values(&current, &start, &end);
    OverlayWindow* window = overlay_window();
    OverlayCamera* camera = window ? window->overlay_camera() : nullptr;
    for (kxOverlay* overlay : std::as_const(overlays)) {
        overlay->set_frame_range(start, end);
        overlay->update_items(frame, info, meta, camera);
    }
}

void CameraVideo::refresh_overlays_from_window()
{
    OverlayWindow* window = overlay_window();
    if (!window || overlays.isEmpty())
        return;
    update_overlays(window->overlay_current_frame(), window->overlay_status_strip(),
        window->overlay_camera() ? nullptr : window->overlay_metadata());
}

void CameraVideo::set_image_active(bool on)
{
    image_active = on;
    apply_reticle_mode();
    if (action_overlay)
        action_overlay->setEnabled(on);
    if (on) {
        for (kxRectItem* reticle : { vt_reticle, ae_reticle })
            set_reticle_parent(reticle, pixmap_item_ptr);
        refresh_overlays_from_window();
        // Pinning again in list order rebuilds the layout in creation order, whatever order the
        // user pinned in: of two overlays at the top, the newer one lies above the older.
        for (kxOverlay* overlay : std::as_const(overlays))
            if (overlay->pinned)
                pin_overlay(overlay, overlay->pin_to_top_border);
    }
    for (kxOverlay* overlay : std::as_const(overlays)) {
        if (on) {
            if (!overlay->scene())
                scene->addItem(overlay);
            if (overlay->pinned)
                pin_overlay(overlay, overlay->pin_to_top_border);
            overlay->show();
        } else {
            // Hidden overlays leave both layout and scene, so they take no space and do not count
            // in the scene's extent. They stay in the list, which keeps them for the next time a
            // stored frame is shown.
            take_out_of_layout(overlay);
            if (overlay->scene())
                overlay->scene()->removeItem(overlay);
            overlay->hide();
        }
    }
    if (pixmap_item_ptr)
        QTimer::singleShot(overlay_rezoom_ms, this, &CameraVideo::rezoom);
}

// ---- settings ----------------------------------------------------------------------------------

void CameraVideo::load_overlays()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Overlays"));
    const int count = settings.value(QStringLiteral("count"), 0).toInt();
    // Set before the test for an empty store: otherwise overlays added in a session that began
    // with none would never be saved.
    overlays_loaded = true;
    if (count == 0)
        return;
    for (int index = 0; index < count; ++index) {
        auto* overlay = new kxOverlay(nullptr, nullptr);
        overlay->load_settings(&settings, index);
        overlays.append(overlay);
        connect_overlay(overlay);
        scene->addItem(overlay);
        overlay->setZValue(1);
    }
    settings.endGroup();
    set_overlay_padding(!overlays.isEmpty());
    // Applies the current state to the overlays just read: they are pinned and shown, or taken out
    // of the scene again when no stored frame is shown.
    set_image_active(image_active);
}

void CameraVideo::save_overlays()
{
    if (!overlays_loaded)
        return;
    QSettings settings;
    // Clears the old group first, as a shorter list would leave entries behind: after three
    // overlays and now one, those of index 1 and 2 would remain. An empty list leaves no group,
    // which load_overlays reads as a count of 0.
    settings.remove(QStringLiteral("Overlays"));
    if (overlays.isEmpty())
        return;
    settings.beginGroup(QStringLiteral("Overlays"));
    settings.setValue(QStringLiteral("count"), static_cast<int>(overlays.size()));
    for (int index = 0; index < overlays.size(); ++index)
        overlays.at(index)->save_settings(&settings, index);
    settings.endGroup();
}

// ---- the render scene ----------------------------------------------------------------------------

void CameraVideo::render_start()
{
    if (render_scene) {
        KX_LOG_DEBUG() << "void CameraVideo::render_start()" << "render_scene is not nullptr!";
        render_stop();
    }
    // the burnt-in frames hold the frame and every overlay where they lie now
    layout->activate();
    scene->setSceneRect(content_rect());
    auto* burn = new RenderScene(scene->sceneRect());
    render_scene = burn;
    // a handful of items, moved and repainted every frame: no index to keep
    render_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    QPixmap frame;
    get_pixmap(frame);
    render_pixmap = new kxLayoutPixmap(frame);
    // The copy has no layout to place it, so it takes the live frame's position in scene
    // coordinates.
    if (pixmap_item_ptr)
        render_pixmap->setPos(pixmap_item_ptr->scenePos());
    render_scene->addItem(render_pixmap);
    burn->frame = render_pixmap;
    for (kxOverlay* overlay : std::as_const(overlays)) {
        // A graphics item can be in only one scene at a time, so each overlay needs a copy of its
        // own here.
        auto* copy = new kxOverlay(nullptr, overlay);
        render_scene->addItem(copy);
        copy->setZValue(1);
        render_overlays.append(copy);
    }
}

void CameraVideo::render_add_image(QPixmap& frame)
{
    if (!render_pixmap) {
        KX_LOG_DEBUG() << "void CameraVideo::render_add_image(QPixmap&)" << "render_pixmap is nullptr!";
        return;
    }
    // Only the pixels change; the position and the scene rectangle stay as render_start set them,
    // so frames of one save should share one size.
    render_pixmap->setPixmap(frame);
}

void CameraVideo::render_update_overlays(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta)
{
    OverlayWindow* window = overlay_window();
    OverlayCamera* camera = window ? window->overlay_camera() : nullptr;
    // Unlike update_overlays, this leaves the copies' clip range alone.
    for (kxOverlay* copy : std::as_const(render_overlays))
        copy->update_items(frame, info, meta, camera);
}

void CameraVideo::render_stop()
{
    if (!render_scene)
        return;
    while (!render_overlays.isEmpty()) {
        kxOverlay* copy = render_overlays.takeFirst();
        // A scene destroys the items it still holds, so each copy leaves it before its own
        // deferred deletion.
        copy->setParentItem(nullptr);
        render_scene->removeItem(copy);
        copy->deleteLater();
    }
    // Must go before the scene: an item removes itself from its scene when deleted, whereas the
    // scene would delete it and leave this pointer dangling.
    delete render_pixmap;
    render_pixmap = nullptr;
    delete render_scene;
    render_scene = nullptr;
}

QImage CameraVideo::render_frame() const
{
    if (!render_scene)
        return QImage();
    const QRectF r = render_scene->sceneRect();
    // the scene's black background fills the image first
    QImage image(static_cast<int>(r.width()), static_cast<int>(r.height()), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The size is cut to whole pixels, so a scene of 640.7 x 600.2 gives an image of 640 x 600.
    // Ignoring the aspect ratio maps the whole scene onto it and leaves no unpainted edge.
    render_scene->render(&painter, QRectF(image.rect()), r, Qt::IgnoreAspectRatio);
    return image;
}
