#pragma once

#include <QColor>
#include <QFrame>

// A small own-painted line plot. It draws the caller's arrays in place, without copying them: the caller
// keeps them alive and unchanged until it sets new ones or calls clearSamples(). The x range shown is set
// by the caller; the y range is the samples' extent (or a fixed one), so step signals fill the height.
// Used by the review strip's I/O graphs; histograms and curves can reuse it.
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

    void setPenColor(const QColor& color);
    void setLineWidth(int width);
    void setAntialiased(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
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
