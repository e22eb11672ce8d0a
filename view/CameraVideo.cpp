#include "CameraVideo.h"

#include "CameraVideoHost.h"
#include "FrameDecoder.h"
#include "KX_comm.h"
#include "Logger.h"
#include "VideoShell.h"
#include "kxGraphicsView.h"
#include "kxLayoutPixmap.h"
#include "kxOverlay.h"
#include "kxRectItem.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QMetaMethod>
#include <QResizeEvent>
#include <QRunnable>
#include <QSettings>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>

std::atomic<bool> CameraVideo::colorize_enabled { false };
std::atomic<bool> CameraVideo::focus_assist_enabled { false };
void (*CameraVideo::conversion_hook)() = nullptr;
std::mutex CameraVideo::handover_mutex;
std::condition_variable CameraVideo::conversion_done;

namespace {

// Equality of a zoom percentage with 100 (relative difference below 1e-12) or 0 (exactly).
bool is_100(double value)
{
    return qFuzzyCompare(value, 100.0);
}

bool same_angle(double a, double b)
{
    return qFuzzyCompare(a + 1000.0, b + 1000.0); // angles near 0 compare by their difference
}

constexpr int first_frame_rezoom_ms = 100;
constexpr qreal frame_stretch = 7;

// Calls back when the watched widget changes size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> resized)
        : QObject(parent)
        , resized(std::move(resized))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            resized();
        return false;
    }

private:
    std::function<void()> resized;
};

} // namespace

CameraVideo::CameraVideo(QWidget* parent)
    : QWidget(parent)
{
    for (auto& image : conversion_images) {
        image = std::make_unique<QImage>();
        avail_list.append(image.get());
    }

    connect(&histo_proc, &kxHistoProc::fault, this, &CameraVideo::histogram_fault);
    if (host()) {
        // The camera window's closing() signal, found by name (the view does not link the window).
        const QMetaObject* meta = parent->metaObject();
        const int index = meta->indexOfSignal("closing()");
        if (index >= 0)
            connect(parent, meta->method(index), this,
                metaObject()->method(metaObject()->indexOfSlot("parent_closing()")));
    }

    scene = new QGraphicsScene(this);
    auto* form = new QGraphicsWidget;
    layout = new QGraphicsLinearLayout(Qt::Vertical, form);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    scene->addItem(form);
    view = new kxGraphicsView(scene, this);
    view->setDragMode(QGraphicsView::ScrollHandDrag);
    view->setRenderHints(QPainter::Antialiasing);
    view->setBackgroundRole(QPalette::Dark);
    view->show();
    connect(view, &kxGraphicsView::zoomed, this, &CameraVideo::image_zoomed);
    // The fit follows the viewport, which may take its new size after this widget's own resize (a
    // maximised or restored window): in fit and window mode it is fitted again once the viewport
    // has the view's new size. Scroll bars coming or going leave the view's size as it is.
    view->viewport()->installEventFilter(new ResizeWatch(this, [this, fitted_view_size = QSize()]() mutable {
        if (view->size() == fitted_view_size)
            return;
        fitted_view_size = view->size();
        if (zoom_to_window || zoom_percent == 0.0)
            rezoom();
    }));

    action_overlay = new QAction(parent);
    action_overlay->setObjectName(QStringLiteral("action_overlay"));
    action_overlay->setCheckable(false);
    action_overlay->setText(tr("Add Overlay"));
    action_overlay->setStatusTip(tr("Add an overlay object to the image."));

    set_image_active(false);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view, 7);
}

CameraVideo::~CameraVideo()
{
    save_settings();
    render_stop();
    // Only this view's own conversion is waited for: the process-wide pool also runs saves, copies
    // and long-lived workers, and the conversion reads this object and its held frame.
    closing = true;
    wait_for_conversion();
    if (conversion_running())
        KX_LOG_DEBUG() << "virtual CameraVideo::~CameraVideo()" << "The image_thread is running?";
    delete_reticle(ae_reticle);
    delete_reticle(vt_reticle);
    {
        std::lock_guard lock(avail_mutex);
        for (const QImage* image : std::as_const(avail_list))
            if (!image)
                KX_LOG_WARN() << "virtual CameraVideo::~CameraVideo()" << "avail_list had a null QImage*";
        avail_list.clear();
    }
    // conversion_images frees all five, also one still carried by an event that was never handled
    qDeleteAll(overlays);
    overlays.clear();
    delete action_overlay;
    action_overlay = nullptr;
    // A frame still held (its event never came) goes back to the pool.
    activeImageBufferPtr.reset();
}

CameraVideoHost* CameraVideo::host() const
{
    return dynamic_cast<CameraVideoHost*>(parentWidget());
}

bool CameraVideo::conversion_running() const
{
    std::lock_guard handover(handover_mutex);
    return conversion_busy;
}

void CameraVideo::wait_for_conversion()
{
    std::unique_lock handover(handover_mutex);
    conversion_done.wait(handover, [this] { return !conversion_busy; });
}

// ---- the frame road ----------------------------------------------------------------------------

void CameraVideo::receive_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> imageBufferPtr)
{
    if (!imageBufferPtr) {
        KX_LOG_DEBUG() << "void CameraVideo::receive_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer>)"
                       << "RESOURCE EMPTY:  imageBufferPtr was nullptr!";
        return;
    }
    static const QString tag = QStringLiteral("[CameraVideo::receive_image()]");
    imageBufferPtr->LogMyId(&tag);
    if (conversion_running() || closing || activeImageBufferPtr) {
        release_image(std::move(imageBufferPtr));
        return;
    }
    if (!conversion_task) {
        conversion_task.reset(QRunnable::create([this] { convert_image(this); }));
        conversion_task->setAutoDelete(false);
    }
    {
        std::lock_guard handover(handover_mutex);
        activeImageBufferPtr = std::move(imageBufferPtr);
        conversion_busy = true;
    }
    QThreadPool::globalInstance()->start(conversion_task.get());
    has_image_flag = true;
}

void CameraVideo::release_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> imageBufferPtr)
{
    if (CameraVideoHost* window = host()) {
        window->release_buffer(std::move(imageBufferPtr));
        return;
    }
    KX_LOG_WARN() << "void CameraVideo::release_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer>)"
                  << "No parent!";
    imageBufferPtr.reset();
}

void CameraVideo::convert_image(QWidget* widget)
{
    static const char signature[] = "static void CameraVideo::convert_image(QWidget*)";
    { std::lock_guard handover(handover_mutex); }
    auto* video = qobject_cast<CameraVideo*>(widget);
    if (!video) {
        KX_LOG_ERROR() << signature << "Null parent!";
        return;
    }
    if (!video->activeImageBufferPtr) {
        KX_LOG_ERROR() << signature << "EMPTY activeImageBufferPtr!";
        std::lock_guard handover(handover_mutex);
        video->conversion_busy = false;
        conversion_done.notify_all();
        return;
    }
    QImage* image = nullptr;
    if (!video->closing) {
        std::lock_guard lock(video->avail_mutex);
        if (!video->avail_list.isEmpty())
            image = video->avail_list.takeFirst();
    }
    QImage* work = nullptr;
    for (std::size_t i = 0; image && i < video->conversion_images.size(); ++i)
        if (video->conversion_images[i].get() == image)
            work = &video->decode_buffers[i];
    if (image && !video->decode_and_filter(image, work))
        KX_LOG_ERROR() << signature << "LoadFromData() failed.";
    if (conversion_hook)
        conversion_hook();
    // Always posted, so that the GUI thread gives the frame back and takes the image back.
    auto* event = new CAMERA_VIDEO::ConversionEvent(image);
    std::lock_guard handover(handover_mutex);
    QCoreApplication::postEvent(video, event, Qt::NormalEventPriority);
    // The last touch of the view: once this lock is let go its destructor may run.
    video->conversion_busy = false;
    conversion_done.notify_all();
}

bool CameraVideo::decode_and_filter(QImage* image, QImage* work)
{
    static const char signature[] = "static void CameraVideo::convert_image(QWidget*)";
    KX_MEMPOOL::KxImageBuffer& buffer = *activeImageBufferPtr;
    const uint8_t* data = buffer.GetImageDataPtr();
    const uint32_t length = buffer.GetImageDataLen();
    if (!VIDEO_VIEW::decode_frame(data, length, work)) {
        *image = QImage();
        return false;
    }
    try {
        // The frame as shown is 32-bit RGB, made here so that the GUI thread's pixmap shares its
        // pixels. A grey frame thereby already is RGB for colourise (the 24-bit step is skipped).
        VIDEO_VIEW::to_shown_frame(work, image);
        if (colorize_enabled)
            apply_colorize(image);
        if (focus_assist_enabled)
            apply_focus_assist(image);
    } catch (const std::exception& error) {
        KX_LOG_WARN() << signature << "Display filter failed:" << error.what() << "- the frame is shown unfiltered.";
        VIDEO_VIEW::decode_frame(data, length, work);
        VIDEO_VIEW::to_shown_frame(work, image);
    } catch (...) {
        KX_LOG_WARN() << signature << "Display filter failed - the frame is shown unfiltered.";
        VIDEO_VIEW::decode_frame(data, length, work);
        VIDEO_VIEW::to_shown_frame(work, image);
    }
    return true;
}

void CameraVideo::customEvent(QEvent* event)
{
    { std::lock_guard handover(handover_mutex); } // a conversion event was made by the worker
    if (event->type() == CAMERA_VIDEO::RECT_CHANGED_EVENT_TYPE) {
        emit videoRectChanged();
        return;
    }
    if (event->type() != CAMERA_VIDEO::CONVERSION_EVENT_TYPE) {
        QWidget::customEvent(event);
        return;
    }
    if (activeImageBufferPtr) {
        static const QString tag = QStringLiteral("[CameraVideo::CONVERSION_EVENT]");
        activeImageBufferPtr->LogMyId(&tag);
        release_image(std::move(activeImageBufferPtr));
    } else {
        KX_LOG_DEBUG() << "[RESOURCE EMPTY][CameraVideo::customEvent()][activeImageBufferPtr]";
    }
    auto* conversion = dynamic_cast<CAMERA_VIDEO::ConversionEvent*>(event);
    if (!conversion) {
        KX_LOG_DEBUG() << "virtual void CameraVideo::customEvent(QEvent*)" << "Casted to nullptr?";
        QWidget::customEvent(event);
        return;
    }
    handle_conversion(conversion);
}

void CameraVideo::handle_conversion(CAMERA_VIDEO::ConversionEvent* event)
{
    static const char signature[] = "virtual void CameraVideo::customEvent(QEvent*)";
    if (!closing) {
        if (!event->image_ptr) {
            KX_LOG_DEBUG() << signature << "our_event has a null image_ptr?";
        } else {
            QPixmap pixmap = QPixmap::fromImage(*event->image_ptr);
            if (pixmap.isNull()) {
                KX_LOG_ERROR() << signature << "QImage to QPixmap failed!";
            } else {
                if (histogram_request)
                    histo_proc.calc(pixmap);
                show_pixmap(pixmap);
            }
        }
    }
    if (event->image_ptr) {
        std::lock_guard lock(avail_mutex);
        avail_list.append(event->image_ptr);
    }
}

void CameraVideo::show_pixmap(QPixmap& pixmap)
{
    if (!pixmap_item_ptr) {
        pixmap_item_ptr = new kxLayoutPixmap(pixmap);
        scene->addItem(pixmap_item_ptr);
        if (image_active) {
            // the first frame below the overlays pinned to the top, above those pinned to the bottom
            int below_top = 0;
            for (int i = 0; i < layout->count(); ++i)
                if (const auto* overlay = dynamic_cast<const kxOverlay*>(layout->itemAt(i));
                    overlay && overlay->pinned && overlay->pin_to_top_border)
                    below_top = i + 1;
            layout->insertItem(below_top, pixmap_item_ptr);
        } else {
            layout->addItem(pixmap_item_ptr);
        }
        layout->setStretchFactor(pixmap_item_ptr, frame_stretch);
        // the reticles' defaults are placed in the frame, not in whatever the scene holds
        scene->setSceneRect(content_rect());
        load_settings();
        rezoom_pending = false;
        QTimer::singleShot(first_frame_rezoom_ms, this, &CameraVideo::rezoom);
        return;
    }
    for (QGraphicsItem* reticle : { ae_reticle, vt_reticle })
        if (reticle && reticle->parentItem() == pixmap_item_ptr)
            reticle->setParentItem(nullptr);
    const QSize previous_size = pixmap_item_ptr->pixmap().size();
    layout->removeItem(pixmap_item_ptr);
    scene->removeItem(pixmap_item_ptr);
    delete pixmap_item_ptr;
    pixmap_item_ptr = new kxLayoutPixmap(pixmap);
    for (kxRectItem* reticle : { vt_reticle, ae_reticle }) {
        if (!reticle)
            continue;
        if (image_active)
            reticle->setParentItem(pixmap_item_ptr);
        reticle->setFlag(QGraphicsItem::ItemIsMovable, !image_active);
        reticle->resizable = !image_active;
    }
    scene->addItem(pixmap_item_ptr);
    if (image_active) {
        // the frame between the overlays pinned to the top and those pinned to the bottom
        for (kxOverlay* overlay : std::as_const(overlays)) {
            if (!overlay->pinned)
                continue;
            if (overlay->pin_to_top_border)
                pin_overlay(overlay, true);
            else
                take_out_of_layout(overlay);
        }
        layout->addItem(pixmap_item_ptr);
        for (kxOverlay* overlay : std::as_const(overlays))
            if (overlay->pinned && !overlay->pin_to_top_border)
                pin_overlay(overlay, false);
    } else {
        layout->insertItem(0, pixmap_item_ptr);
    }
    layout->setStretchFactor(pixmap_item_ptr, frame_stretch);
    // the layout places the new frame below the top strips now, not at the next event: the scene's
    // rectangle (and with it a burnt-in frame's size) must hold the frame where it will lie
    layout->activate();
    scene->setSceneRect(content_rect());
    // A frame of another size (live view and review differ, so does a new ROI) re-applies the zoom
    // mode once, after the layout has placed the new frame; a free zoom keeps its scale.
    if (rezoom_pending || pixmap.size() != previous_size) {
        rezoom_pending = false;
        QTimer::singleShot(first_frame_rezoom_ms, this, &CameraVideo::rezoom);
    }
}

int CameraVideo::free_image_count() const
{
    std::lock_guard lock(avail_mutex);
    return static_cast<int>(avail_list.size());
}

void CameraVideo::get_pixmap(QPixmap& pixmap) const
{
    pixmap = pixmap_item_ptr ? pixmap_item_ptr->pixmap() : QPixmap();
}

QRect CameraVideo::get_image_rect() const
{
    if (!pixmap_item_ptr)
        return {};
    return pixmap_item_ptr->mapRectToScene(pixmap_item_ptr->boundingRect()).toAlignedRect();
}

void CameraVideo::stop_and_release()
{
    closing = true;
    CameraVideoHost* window = host();
    if (!window || window->is_shutting_down())
        return;
    wait_for_conversion();
    if (activeImageBufferPtr)
        release_image(std::move(activeImageBufferPtr));
}

void CameraVideo::parent_closing()
{
    stop_and_release();
}

void CameraVideo::closeEvent(QCloseEvent* event)
{
    closing = true;
    event->accept();
    QWidget::closeEvent(event);
}

void CameraVideo::histogram_fault()
{
    KX_LOG_DEBUG() << "void CameraVideo::histogram_fault()";
    histogram_request = false;
}

void CameraVideo::set_overlay_padding(bool on)
{
    CameraVideoHost* window = host();
    KX_comm* hub = window ? window->hub() : nullptr;
    if (!hub) {
        KX_LOG_DEBUG() << "void CameraVideo::set_overlay_padding(bool)"
                       << "Unable to get camera/comm pointers.  addPadding:" << (on ? "true" : "false");
        return;
    }
    hub->set_overlay_padding(window->get_ip_addr(), on ? 0x8000 : 0);
}

// ---- settings ----------------------------------------------------------------------------------

void CameraVideo::load_settings()
{
    QSettings settings;
    const bool aiming = settings.value(QStringLiteral("Video/aiming"), false).toBool();
    if (VideoShell* shell = VideoShell::instance())
        if (QAction* action = shell->aiming_cursor_action())
            action->setChecked(aiming);
    set_aiming_cursor(aiming);
    colorize_enabled = settings.value(QStringLiteral("Colorize/enable"), false).toBool();
    focus_assist_enabled = settings.value(QStringLiteral("FocusAssist/enable"), false).toBool();
    load_overlays();
    if (host())
        load_reticles();
}

void CameraVideo::save_settings()
{
    VideoShell* shell = VideoShell::instance();
    if (QAction* action = shell ? shell->aiming_cursor_action() : nullptr)
        QSettings().setValue(QStringLiteral("Video/aiming"), action->isChecked());
    save_overlays();
    save_reticles();
}

// ---- zoom, rotation, cursors -------------------------------------------------------------------

int CameraVideo::get_zoom_type() const
{
    if (zoom_to_window)
        return zoom_type_window;
    if (is_100(zoom_percent))
        return zoom_type_1_to_1;
    if (zoom_percent == 0.0)
        return zoom_type_fit;
    return zoom_type_free;
}

void CameraVideo::report_zoom_type()
{
    if (VideoShell* shell = VideoShell::instance())
        shell->set_zoom_checked(get_zoom_type());
}

QRectF CameraVideo::content_rect()
{
    if (!pixmap_item_ptr)
        return QRectF(0, 0, 0, 0);
    // The frame where it lies, and with a stored frame shown every overlay in the scene where it
    // lies: a strip pinned above the frame pushes the frame down, and the rectangle holds both.
    QRectF r = pixmap_item_ptr->boundingRect();
    r.moveTopLeft(pixmap_item_ptr->pos());
    QList<kxOverlay*> shown;
    if (image_active) {
        for (kxOverlay* overlay : std::as_const(overlays)) {
            if (!overlay->scene())
                continue;
            r = r.united(overlay->boundingRect().translated(overlay->pos()));
            shown.append(overlay);
        }
    }
    r = r.normalized();
    if (std::abs(r.left()) > 1e-12 || std::abs(r.top()) > 1e-12) {
        pixmap_item_ptr->moveBy(-r.left(), -r.top());
        for (kxOverlay* overlay : std::as_const(shown)) {
            overlay->moveBy(-r.left(), -r.top());
            overlay->location = overlay->pos();
        }
        r.moveTopLeft(QPointF(0, 0));
    }
    return r;
}

void CameraVideo::fit(Qt::AspectRatioMode mode)
{
    const QRectF r = content_rect();
    view->reset_transform();
    view->rotate_to(rotation);
    view->fitInView(r, mode);
    scene->setSceneRect(r);
    view->ensureVisible(r, 50, 50);
    refresh_aiming_lines();
}

void CameraVideo::do_zoom_1_to_1()
{
    if (is_100(zoom_percent))
        return;
    zoom_percent = 100.0;
    zoom_to_window = false;
    view->reset_transform();
    view->rotate_to(rotation);
    refresh_aiming_lines();
}

void CameraVideo::do_zoom_to_fit()
{
    zoom_to_window = false;
    zoom_percent = 0.0;
    fit(Qt::KeepAspectRatio);
}

void CameraVideo::do_zoom_to_window()
{
    zoom_to_window = true;
    zoom_percent = 0.0;
    fit(Qt::IgnoreAspectRatio);
}

void CameraVideo::do_zoom_in()
{
    view->zoom_by(std::pow(view->zoom_base, 120));
}

void CameraVideo::do_zoom_out()
{
    view->zoom_by(std::pow(view->zoom_base, -120));
}

void CameraVideo::rezoom()
{
    if (zoom_to_window)
        do_zoom_to_window();
    else if (is_100(zoom_percent))
        do_zoom_1_to_1(); // already 1:1: left as it is
    else if (zoom_percent == 0.0)
        do_zoom_to_fit();
}

void CameraVideo::rotation_step()
{
    rezoom();
    // 1:1 and free zoom keep their transformation in rezoom: they turn into fit
    if (!same_angle(view->rotation, rotation))
        do_zoom_to_fit();
}

void CameraVideo::do_rotate_clockwise()
{
    rotation += 90;
    if (rotation > 359)
        rotation = 0;
    rotation_step();
}

void CameraVideo::do_rotate_counter()
{
    rotation -= 90;
    if (rotation < -359)
        rotation = 0;
    rotation_step();
}

void CameraVideo::image_zoomed()
{
    zoom_percent = view->last_factor;
    report_zoom_type();
}

void CameraVideo::refresh_aiming_lines()
{
    set_aiming_cursor(VideoShell::aiming_checked());
}

void CameraVideo::set_aiming_cursor(bool on)
{
    for (QGraphicsLineItem*& line : aiming_lines) {
        if (line) {
            scene->removeItem(line);
            delete line;
            line = nullptr;
        }
    }
    if (!on || !pixmap_item_ptr)
        return;
    const QRect r = get_image_rect();
    const QPen pen(Qt::red, 2);
    aiming_lines[0] = scene->addLine(r.left(), r.top() + r.height() / 2, r.left() + r.width(), r.top() + r.height() / 2, pen);
    aiming_lines[1] = scene->addLine(r.left() + r.width() / 2, r.top() + r.height(), r.left() + r.width() / 2, r.top(), pen);
    for (QGraphicsLineItem* line : aiming_lines)
        line->setZValue(1);
}

void CameraVideo::set_info_cursor(bool on)
{
    view->set_info_mode(on);
}

void CameraVideo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (zoom_to_window || zoom_percent == 0.0) {
        const QRectF r = content_rect();
        scene->setSceneRect(r);
        view->ensureVisible(r, 50, 50);
    }
    rezoom();
}

#include "moc_CameraVideo.cpp"
