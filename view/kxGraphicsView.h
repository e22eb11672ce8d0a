#pragma once

// The graphics view of a video view: zooms with the mouse wheel about the point under the pointer
// (Ctrl alone), pans by dragging, and in information mode shows the colour and position of the
// pixel under the pointer as a tool tip and in the status bar.

#include <QApplication>
#include <QGraphicsView>
#include <QPointF>

#include <functional>

class kxGraphicsView : public QGraphicsView {
    Q_OBJECT

public:
    // One wheel unit (an eighth of a degree) multiplies the scale by this.
    static constexpr double default_zoom_base = 1.0015;

    explicit kxGraphicsView(QWidget* parent = nullptr);
    kxGraphicsView(QGraphicsScene* scene, QWidget* parent = nullptr);
    ~kxGraphicsView() override;

    // Scales by factor about target_scene_pos, keeping it under target_viewport_pos; emits zoomed().
    void zoom_by(double factor);
    void reset_transform();
    // Stores angle and rotates by it (callers reset the transformation first).
    void rotate_to(double angle);
    void set_info_mode(bool on);
    // The pixel readout for a viewport position; returns the text shown (empty when none).
    QString update_info(QPoint pos);

    bool info_mode = false;
    double last_factor = 1.0;
    double zoom_base = default_zoom_base;
    Qt::KeyboardModifiers zoom_modifiers = Qt::ControlModifier;
    QPointF target_scene_pos;
    QPointF target_viewport_pos;
    double rotation = 0.0;
    // Where the wheel reads the keyboard modifiers: the application's (tests replace it, since
    // only window-system input sets the application's modifiers).
    std::function<Qt::KeyboardModifiers()> current_modifiers = &QApplication::keyboardModifiers;

signals:
    void zoomed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void init();
};
