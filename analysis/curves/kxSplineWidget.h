#pragma once

// The interactive editor of one tone curve. It draws the curve of a shared aaAaa::aaSpline over the
// input range of a look-up table, lets the operator select and drag knots with the left button, add
// and delete them with a right-click, and choose Cubic or Linear with Ctrl+right-click. It edits
// the description in place; the owner listens to its two signals and rebuilds its tables.
//
// One mapping serves painting and every mouse action: x 0..last knot x -> columns 0..width-1 and
// y 0..top of the axis -> rows height-1..0. Below two knots the editor paints no curve and its
// mouse handlers do nothing.

#include "SplineSampler.h"
#include "aaSpline.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

#include <memory>
#include <mutex>

class kxSplineWidget : public QWidget {
    Q_OBJECT

public:
    explicit kxSplineWidget(QWidget* parent = nullptr);

    // Takes a share of the curve, clears the selection and, with two knots or more, redraws and
    // emits selectValuesChanged(0, 0).
    void set_spline(const std::shared_ptr<aaAaa::aaSpline>& new_spline);
    // Samples the curve into lut (see aaAaa::sample_spline); safe on any thread.
    int get_data(int step, QVector<double>& lut);
    // Resamples the curve and repaints.
    void update_curves();

    // Set by the owner after construction: x distance between the drawn samples, and the most knots
    // the operator may create (0 or less forbids adding).
    double step = 1.0;
    int max_knots = -1;

    // Index of the knot picked by the last press, and of the knot the last hit test found; -1 for none.
    int get_selected_knot() const { return selected_knot; }
    int get_selected_marker() const { return selected_marker; }

    // Pixel position of a point in curve coordinates, and back (the mapping above).
    QPointF to_pixel(double x, double y) const;
    QPointF to_curve(QPointF pixel) const;

signals:
    // The knot picked or moved, as x and y; (0, 0) when a press or right-click hits no knot, after
    // set_spline and after a knot was added.
    void selectValuesChanged(float t, float v);
    // 0 Cubic, 1 Linear, chosen in the context menu; the owner changes the type.
    void switchType(int new_type);

public slots:
    // Left press and drag, in curve coordinates.
    void marker_selected(QPointF pos);
    void marker_moved(QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool has_curve() const;
    int find_knot(QPointF pos);
    void right_click(QPointF pos);
    bool can_insert(float x) const;

    // The curve; replaced only on the GUI thread, under spline_guard, since get_data reads the pointer
    // on other threads.
    std::shared_ptr<aaAaa::aaSpline> spline;
    mutable std::mutex spline_guard;
    int selected_knot = -1;
    int selected_marker = -1;

    // The last redraw: samples and the axis ranges that the mapping uses.
    aaAaa::aaPlotSamples plot;
    bool plot_shown = false;
    double axis_x_max = 1.0;
    double axis_y_max = 1.0;
};
