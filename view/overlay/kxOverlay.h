#pragma once

// An information overlay: a box drawn over the frame a video view shows, filled with a colour and
// optionally a picture, in which short texts (its items: frame number, times, camera data, custom
// words) flow in rows. It floats (dragged anywhere, resized by four corner handles, snapped to a
// 10-unit grid when dropped) or is pinned as a full-width strip at the top or bottom border of the
// frame. Its look and items are chosen from its context menu; it stores itself in the view's
// settings group "Overlays".
//
// The view (CameraVideo) creates, places and refreshes the overlays; a copy of an overlay
// (constructed from a source) serves the view's render scene, which burns the overlays into frames
// that are saved. The item values come from the window through OverlaySources.h.
//
// Colour, font, file and item dialogs go through hooks (dialog_hooks) that tests answer.
// GUI thread only.

#include "FlowLayout.h"

#include <QColor>
#include <QFont>
#include <QGraphicsLayoutItem>
#include <QGraphicsObject>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class CornerGrabber;
class OverlayCamera;
class OverlayStatusStrip;
class QAction;
class QGraphicsWidget;
class QSettings;
class SelectItemDlg;

namespace METADATA {
class PlaybackMetadata;
}

class kxOverlay : public QGraphicsObject, public QGraphicsLayoutItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsLayoutItem)

public:
    // Catalogue ids 0-26 (see item_caption).
    static constexpr int item_count = 27;
    static constexpr int id_custom_text = 3;
    static constexpr int id_time_frel = 16;
    // A frame whose times are not known yet is refreshed every 100 ms, at most this often.
    static constexpr int max_time_refreshes = 20;
    // What an item shows while a value cannot be known (no per-frame record, frame rate 0).
    static inline const QString unknown_value = QStringLiteral("--");

    // A fresh overlay when source is null, else a copy of source (for the render scene).
    kxOverlay(QGraphicsItem* parent, const kxOverlay* source);
    ~kxOverlay() override;

    void set_review_frames(int reference_frame, int range_start, int range_end);
    void set_frame_range(int range_start, int range_end);
    void set_pinned(bool pinned, bool top, qreal width);
    void fit_size(int dw, int dh);

    // ---- items
    static QString item_caption(int id);
    static QString ftime_caption(); // "Enter Relative Frame for Time Zero"
    void update_items(uint32_t frame, OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta, OverlayCamera* camera);
    // True when a text was made, or an existing text changed its size.
    bool add_item(FlowLayout* layout, int id, uint32_t frame, OverlayStatusStrip* info,
        METADATA::PlaybackMetadata* meta, OverlayCamera* camera, kxLayoutText* existing);
    void clear_items();
    QString time_difference_text(int a, int b, uint32_t rate, METADATA::PlaybackMetadata* meta, OverlayCamera* camera);
    static QString smpte_text(int frame, int base, uint32_t rate);
    static QString bit_selection_text(uint32_t code);
    static QString bin_sample_text(OverlayCamera* camera);
    QString time0_offset_text(OverlayStatusStrip* info, METADATA::PlaybackMetadata* meta, OverlayCamera* camera);
    // The texts the items show, in layout order (the placeholder included).
    QStringList item_texts() const;
    // Delayed refreshes asked for the shown frame while its times are unknown.
    int time_refreshes() const { return refresh_tries; }
    bool refresh_pending() const { return update_timer.isActive(); }

    // ---- settings (group "Overlay.<index>" below the caller's current group)
    void save_settings(QSettings* settings, int index) const;
    void load_settings(QSettings* settings, int index);

    // ---- geometry and painting
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void setGeometry(const QRectF& rect) override;
    QGraphicsWidget* get_item_area() const { return item_area; }
    FlowLayout* flow_layout() const;
    const std::array<CornerGrabber*, 4>& get_grabbers() const { return grabbers; }
    QAction* action(const char* object_name) const;

    // ---- the dialogs, answered by tests
    struct DialogHooks {
        // colour dialog: (initial, title) -> chosen colour, invalid when cancelled
        std::function<QColor(const QColor&, const QString&)> color;
        // font dialog: (initial) -> chosen font, none when cancelled
        std::function<std::optional<QFont>(const QFont&)> font;
        // open-file dialog: (start folder) -> chosen file, empty when cancelled
        std::function<QString(const QString&)> open_file;
        // the item chooser's modal run -> QDialog::Accepted or Rejected
        std::function<int(SelectItemDlg&)> chooser;
    };
    static DialogHooks& dialog_hooks();

    // ---- state (the view and the settings read and write it)
    bool pinned = false;
    bool pin_to_top_border = true;
    int32_t reference_frame = 0;
    int32_t range_start = 0;
    int32_t range_end = 0;
    QPointF location { 0, 0 };
    QPointF press_point { 0, 0 };
    QPointF last_point { 0, 0 };
    double width = 200;
    double height = 60;
    double strip_width = 200;
    double strip_height = 60;
    double drawing_width = 180;
    double drawing_height = 40;
    QColor background_color { 243, 255, 216, 255 };
    QColor text_color;
    QFont item_font;
    QPen outline_pen { Qt::NoPen };
    QPixmap back_image;
    QList<int> item_ids;
    QString user_ftime_text;
    QString user_text;
    kxLayoutText* placeholder = nullptr;

signals:
    void need_update();
    void pin_to_top();
    void pin_to_bottom();
    void remove_overlay();
    void overlay_moved();

public slots:
    void do_select_item();
    void do_change_font();
    void do_change_item_color();
    void do_delayed_update();
    void do_remove_image();
    void do_set_background_color();
    void do_set_image();
    void do_text_outline();

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF& constraint = QSizeF()) const override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    bool sceneEventFilter(QGraphicsItem* watched, QEvent* event) override;

private:
    void create_actions();
    FlowLayout* make_flow_layout() const;
    kxLayoutText* make_text(const QString& text, int id);
    kxLayoutText* make_placeholder();
    void position_grabbers();
    void delete_grabbers();
    void apply_to_texts(const std::function<void(kxLayoutText*)>& change);
    // The overlay asks for a refresh 100 ms later while a frame time is unknown (bounded).
    void ask_time_refresh();

    QGraphicsWidget* item_area = nullptr;
    QTimer update_timer;
    std::array<CornerGrabber*, 4> grabbers {};
    QList<QAction*> actions;
    // The frame the time refreshes were counted for, and their count.
    std::optional<uint32_t> refresh_frame;
    int refresh_tries = 0;
    // A copy in a render scene is refreshed frame by frame by the saving code, never by its timer.
    bool is_copy = false;
    // The overlay has been fitted to its texts since they were last built or resized.
    bool laid_out = false;
};
