#pragma once

#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QGradient>
#include <QList>
#include <QPen>
#include <QPointF>

#include <functional>
#include <optional>

// A small own-painted line plot. It draws the caller's arrays in place, without copying them: the caller
// keeps them alive and unchanged until it sets new ones or calls clearSamples(). The x range shown is set
// by the caller; the y range is the samples' extent (or a fixed one), so step signals fill the height.
// Used by the review strip's I/O graphs (one series) and the histogram plot (several series, a
// gradient background and a tracker text that follows the mouse).
class KxPlot : public QFrame {
    Q_OBJECT

public:
    explicit KxPlot(QWidget* parent = nullptr);

    // Refers to x[0..count) and y[0..count) without copying. Null pointers or count <= 0 show nothing.
    void setRawSamples(const double* x, const double* y, int count);
    void clearSamples();
    const double* xData() const { return x_; }
    const double* yData() const { return y_; }
    int sampleCount() const { return count_; }

    // The x range mapped onto the plot's width (left edge = min). A range with max <= min is widened by one.
    void setXRange(double min, double max);
    double xMin() const { return x_min_; }
    double xMax() const { return x_max_; }

    // A fixed y range; without one the samples' extent is used (a flat curve is drawn in the middle).
    void setYRange(double min, double max);
    void clearYRange();
    // The y range drawn now: the fixed one, or the extent of the samples.
    double yLow() const;
    double yHigh() const;

    // Further series, also drawn from the caller's arrays in place, in the order added, after the
    // single series above. A brush other than NoBrush fills the area between the curve and the
    // baseline (the bottom of the y range). Returns the series' index.
    int addSeries(const double* x, const double* y, int count, const QPen& pen, const QBrush& fill = Qt::NoBrush);
    void clearSeries();
    int seriesCount() const { return static_cast<int>(series_.size()); }

    // A gradient painted under the curves in place of the palette's window colour (coordinate mode
    // as the gradient says; ObjectMode stretches it over the plot area). Without one the frame's
    // background is used.
    void setBackgroundGradient(const QGradient& gradient);

    // While the mouse is over the plot, the function's text (from the point in plot coordinates)
    // is drawn beside the cursor. An empty function turns the tracker off.
    using TrackerText = std::function<QString(const QPointF&)>;
    void setTracker(TrackerText text);
    // The plot coordinates of a point of the widget.
    QPointF toPlot(const QPointF& widget_point) const;
    // The tracker text shown now (empty when the mouse is not over the plot).
    QString trackerText() const { return tracker_text_; }

    void setPenColor(const QColor& color);
    void setLineWidth(int width);
    void setAntialiased(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Series {
        const double* x = nullptr;
        const double* y = nullptr;
        int count = 0;
        QPen pen;
        QBrush fill;
    };
    QRectF plotArea() const;
    // The y range drawn: the fixed one, or the extent of every series.
    void yExtent(double* low, double* high) const;
    void drawSeries(QPainter& painter, const Series& series, double low, double high) const;

    QList<Series> series_;
    std::optional<QGradient> background_;
    TrackerText tracker_;
    QString tracker_text_;
    QPointF tracker_pos_;

    const double* x_ = nullptr;
    const double* y_ = nullptr;
    int count_ = 0;
    double x_min_ = 0.0;
    double x_max_ = 1.0;
    bool fixed_y_ = false;
    double y_min_ = 0.0;
    double y_max_ = 1.0;
    QColor pen_color_ = QColor(20, 60, 160);
    int line_width_ = 1;
    bool antialiased_ = true;
};
