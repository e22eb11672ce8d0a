#pragma once

// The widget that shows the frames of a camera window or a playback window.
//
// A camera window hands each frame over as a uniquely owned pool buffer (receive_image). At most
// one frame is in conversion at a time: it is decoded on a worker of the process-wide thread pool
// (convert_image), filtered there (colourise, focus assist), and handed back to the GUI thread in a
// posted ConversionEvent; the GUI thread makes a pixmap of it and shows it. The buffer goes back
// to the camera window as soon as its event is handled; frames that arrive meanwhile go straight
// back. Playback windows decode their own frames and call show_pixmap.
//
// The frame is a kxLayoutPixmap in a vertical graphics layout of the view's scene, shown by a
// kxGraphicsView that zooms, rotates in steps of 90 degrees and shows aiming lines and the pixel
// readout.
//
// Threads: everything runs on the GUI thread except convert_image. The worker reads closing, the
// filter switches and activeImageBufferPtr; the GUI thread writes activeImageBufferPtr only while
// no conversion runs, and the flags are atomic. avail_mutex guards the free conversion images.

#include "ConversionEvent.h"
#include "KxImageBuffer.h"
#include "kxHistoProc.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QWidget>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class QAction;
class QRunnable;
class QGraphicsLineItem;
class QGraphicsLinearLayout;
class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsLayoutItem;
class QGraphicsScene;
class QImage;
class CameraVideoHost;
class OverlayStatusStrip;
class OverlayWindow;
class kxGraphicsView;
class kxLayoutPixmap;
class kxOverlay;
class kxRectItem;
class QSettings;

namespace METADATA {
class PlaybackMetadata;
}

class CameraVideo : public QWidget {
    Q_OBJECT

public:
    static constexpr int conversion_image_count = 5;
    // Zoom types reported to the main window's zoom actions.
    static constexpr int zoom_type_1_to_1 = 0;
    static constexpr int zoom_type_fit = 3;
    static constexpr int zoom_type_window = 4;
    static constexpr int zoom_type_free = 5;

    explicit CameraVideo(QWidget* parent);
    ~CameraVideo() override;

    // ---- the frame road
    // Takes a frame from the camera window: starts its conversion, or gives it straight back while
    // one is in conversion or waiting to be shown, or while closing.
    void receive_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> imageBufferPtr);
    // Gives a frame back to the camera window; without one, destroys it (its memory returns to the
    // pool).
    void release_image(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> imageBufferPtr);
    // The conversion task, run on the thread pool with the view as argument.
    static void convert_image(QWidget* widget);
    // Replaces the displayed frame.
    void show_pixmap(QPixmap& pixmap);
    // The displayed frame; an empty pixmap when none has been shown.
    void get_pixmap(QPixmap& pixmap) const;
    // The frame item's scene rectangle, aligned outwards; null without a frame.
    QRect get_image_rect() const;
    bool has_image() const { return has_image_flag; }
    // Conversion images not out with the worker or an event.
    int free_image_count() const;
    // A frame is in conversion or its event has not been handled yet.
    bool holds_frame() const { return activeImageBufferPtr != nullptr; }
    // Stops frame handling; unless the camera window is in shutdown, waits for a running conversion
    // and gives the held frame back.
    void stop_and_release();
    void set_overlay_padding(bool on);
    void load_settings();
    // Shows and lays out the overlays while a stored capture frame (review or playback) is shown,
    // hides them and takes them out of scene and layout otherwise.
    void set_image_active(bool on);
    bool is_image_active() const { return image_active; }

    // ---- the exposure and video-trigger reticles (CameraVideoReticles.cpp); camera windows only,
    // made when the first frame loads the settings
    kxRectItem* get_ae_reticle() const { return ae_reticle; }
    kxRectItem* get_vt_reticle() const { return vt_reticle; }
    // The exposure region (the reticle's inner rectangle) in scene coordinates, aligned outwards;
    // null without a reticle.
    QRect get_ae_reticle_rect() const;
    // The video-trigger region: its size at the item's position (frame pixels), aligned outwards;
    // null without a reticle.
    QRect get_vt_reticle_rect() const;
    // Re-creates the exposure reticle centred at 5 % of the scene.
    void reset_ae_reticle();
    // Re-creates the video-trigger reticle at r, or at its default when r is invalid.
    void reset_vt_reticle(const QRect& r);
    // Makes the frame item the reticle's parent when it has none.
    void set_reticle_parent(QGraphicsRectItem* reticle, kxLayoutPixmap* pixmap);
    bool is_ae_reticle_enabled() const;
    bool is_ae_reticle_visible() const;
    bool is_vt_reticle_enabled() const;
    bool is_vt_reticle_visible() const;
    void set_ae_reticle_enabled(bool on);
    void set_ae_reticle_visible(bool on);
    void set_vt_reticle_visible(bool on);
    // Enabled, the reticle reports the end of each move or resize (videoRectChanged).
    void set_vt_reticle_enabled(bool on);

    // ---- information overlays (CameraVideoOverlays.cpp)
    // Refreshes every overlay for a frame (the window's strip; metadata for a playback window).
    void update_overlays(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta);
    // Pins one overlay at the top or bottom of the layout.
    void pin_overlay(kxOverlay* overlay, bool top);
    // The current frame, clip start and clip end of the window's review strip; all three 0
    // without one.
    void get_clip_values(int* current, int* start, int* end) const;
    const QList<kxOverlay*>& get_overlays() const { return overlays; }
    bool has_overlays() const { return !overlays.isEmpty(); }
    // ---- burning the overlays into saved frames: the saving code calls render_start, then for
    // every frame render_add_image and render_update_overlays and renders render_scene (see
    // render_frame), and render_stop when the save ends.
    void render_start();
    void render_add_image(QPixmap& frame);
    void render_update_overlays(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta);
    void render_stop();
    QGraphicsScene* get_render_scene() const { return render_scene; }
    const QList<kxOverlay*>& get_render_overlays() const { return render_overlays; }
    // The whole render scene rendered with antialiasing into an image of the scene rectangle's
    // size; a null image without a render scene.
    QImage render_frame() const;

    // ---- display filters (process-wide switches, read by every view's conversion task)
    static std::atomic<bool> colorize_enabled;
    static std::atomic<bool> focus_assist_enabled;
    // Paints pixels with any colour byte above 250 in the "Colorize"/"color" colour, in place.
    // Handles 24-bit RGB and 32-bit pixels; other formats are converted to 32-bit RGB first.
    static void apply_colorize(QImage* image);
    // Replaces the image by its focus-assist composite (always 32-bit ARGB).
    static void apply_focus_assist(QImage* image);

    // ---- zoom and rotation
    int get_zoom_type() const;
    QRectF content_rect();
    double get_zoom_percent() const { return zoom_percent; }
    double get_rotation() const { return rotation; }
    bool is_zoom_to_window() const { return zoom_to_window; }
    bool has_aiming_lines() const { return aiming_lines[0] != nullptr; }
    kxGraphicsView* graphics_view() const { return view; }
    QGraphicsScene* get_scene() const { return scene; }
    kxHistoProc& histogram() { return histo_proc; }

    // Each shown frame is also counted by the histogram processor while this is set.
    bool histogram_request = false;
    // When set, the next shown frame re-applies the zoom 100 ms later and clears it (after an ROI
    // change, so that the view fits the new image size).
    bool rezoom_pending = false;
    QAction* action_overlay = nullptr;

    // Test seam: run by the conversion task after decoding (to hold a conversion open).
    static void (*conversion_hook)();

public slots:
    void parent_closing();
    void histogram_fault();
    void save_settings();
    void do_zoom_1_to_1();
    void do_zoom_to_fit();
    void do_zoom_to_window();
    void do_zoom_in();
    void do_zoom_out();
    void rezoom();
    void do_rotate_clockwise();
    void do_rotate_counter();
    void image_zoomed();
    void set_aiming_cursor(bool on);
    void set_info_cursor(bool on);
    void do_add_overlay();
    void do_delete_overlay();
    void do_pin2top_overlay();
    void do_pin2bottom_overlay();
    void do_resize_overlay();
    void do_update_overlay();

signals:
    void videoRectChanged();

protected:
    void customEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CameraVideoHost* host() const;
    // The window as the overlays see it; null for any other parent.
    OverlayWindow* overlay_window() const;
    void connect_overlay(kxOverlay* overlay);
    // Takes every overlay that is not pinned out of the layout.
    void unlayout_floating_overlays();
    void take_out_of_layout(QGraphicsLayoutItem* item);
    void refresh_overlays_from_window();
    void load_overlays();
    void save_overlays();
    kxRectItem* load_reticle(QSettings& settings, const QString& group);
    void load_reticles();
    void save_reticles();
    void delete_reticle(kxRectItem*& reticle);
    // Movable and resizable while no stored frame is shown.
    void apply_reticle_mode();
    qreal frame_width() const;
    bool conversion_running() const;
    void wait_for_conversion();
    void handle_conversion(CAMERA_VIDEO::ConversionEvent* event);
    void fit(Qt::AspectRatioMode mode);
    void refresh_aiming_lines();
    void report_zoom_type();
    void rotation_step();
    // Decodes the held frame into work, makes image the frame as shown (32-bit RGB) and applies the
    // switched-on filters to it; false when the frame could not be decoded (image is then null).
    bool decode_and_filter(QImage* image, QImage* work);

    // The five conversion images, owned here; avail_list holds the free ones, oldest first.
    std::array<std::unique_ptr<QImage>, conversion_image_count> conversion_images;
    // The decoding buffer of each conversion image, used by the worker that holds that image; the
    // two keep their pixels from frame to frame.
    std::array<QImage, conversion_image_count> decode_buffers;
    QList<QImage*> avail_list;
    mutable std::mutex avail_mutex;
    std::atomic<bool> closing { false };
    // Taken briefly where the frame changes hands (the GUI thread before it starts a conversion and
    // when it takes the frame back, the worker when it starts and when it posts its event), so that
    // the hand-over is ordered by a lock every checker can see, not only by the thread pool's and
    // the event queue's own.
    static std::mutex handover_mutex;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> activeImageBufferPtr;
    bool has_image_flag = false;
    bool zoom_to_window = false;
    double zoom_percent = 0.0;
    double rotation = 0.0;
    bool image_active = false;
    QGraphicsLinearLayout* layout = nullptr;
    QGraphicsScene* scene = nullptr;
    kxGraphicsView* view = nullptr;
    kxLayoutPixmap* pixmap_item_ptr = nullptr;
    // The information overlays in creation order, owned here.
    QList<kxOverlay*> overlays;
    // The stored overlays have been read (with the first frame); until then the view writes none,
    // so that a view closed before it showed a frame keeps them.
    bool overlays_loaded = false;
    // The render scene of a save with burnt-in overlays and what it holds.
    QGraphicsScene* render_scene = nullptr;
    kxLayoutPixmap* render_pixmap = nullptr;
    QList<kxOverlay*> render_overlays;
    // The exposure and video-trigger reticles; none until the reticle items exist.
    kxRectItem* ae_reticle = nullptr;
    kxRectItem* vt_reticle = nullptr;
    std::array<QGraphicsLineItem*, 2> aiming_lines {};
    kxHistoProc histo_proc;
    // The conversion task, made once and started on the process-wide pool for each shown frame (no
    // allocation per frame); conversion_busy, guarded by handover_mutex, is true from the start
    // until the worker has posted its event, and conversion_done wakes whoever waits for that.
    std::unique_ptr<QRunnable> conversion_task;
    bool conversion_busy = false;
    static std::condition_variable conversion_done;
};
