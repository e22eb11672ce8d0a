#pragma once

// The widget that draws one histogram and its statistics: one curve (mono or raw histogram) or
// three (red, green, blue) over a white-to-button gradient, a magenta goal post at each end of the
// range showing how many pixels sit in the lowest and highest bins, and beneath the plot three
// boxes with the first and last non-empty bin, the peak and the sum and sum of squares per
// channel. In mono and raw mode only the third box is used and is titled "Statistics". Moving the
// mouse over the plot shows the bin and its count(s).
//
// The owner sets the mode, then hands the counts to set_data and the sums to set_stats. Curves draw
// from the shared axis arrays in place; an array is replaced only after its curves are gone.
// GUI thread only.

#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class KxPlot;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class kxHistogram;

namespace KX_HISTOGRAM {

// A shared array of doubles that the curves draw from without copying.
class kxAxisData {
public:
    ~kxAxisData();
    // Reuses existing when its capacity suffices (same address), else a new array of n values;
    // an empty pointer (with a warning) when the new one has not n values in use.
    static std::shared_ptr<kxAxisData> allocateData(int numberOfEntries, std::shared_ptr<kxAxisData> existing);
    // countExpected values; 0.0 beyond the values in use or without an array (with a warning).
    static QVector<double> copyAxisData(int countExpected, std::shared_ptr<kxAxisData> axis);
    // The value at index; 0.0 without an array or out of bounds (warning).
    static double getAxisElement(std::shared_ptr<kxAxisData> axis, int index);
    double* getAxisDataPtr();
    int getElementsInUse();

    int theDataAllocated = 0;
    int theDataUsed = 0;
    double* theData = nullptr;
};

// Produces the tracker text of a histogram: "bin: count", or "bin: [red, green, blue]".
class kxPlotPicker {
public:
    explicit kxPlotPicker(kxHistogram* owner) : histogram(owner) {}
    virtual ~kxPlotPicker();
    virtual QString trackerTextF(const QPointF& pos) const;

    kxHistogram* histogram = nullptr;
};

} // namespace KX_HISTOGRAM

class kxHistogram : public QWidget {
    Q_OBJECT

public:
    explicit kxHistogram(QWidget* parent = nullptr);
    ~kxHistogram() override;

    // A dock made for the plot opens tall enough to read it (the plot itself shrinks further).
    QSize sizeHint() const override { return { 400, 200 }; }

    // Plots one list: the whole list in raw or mono mode, else red, green and blue thirds (a
    // remainder is ignored). An empty list clears the plot.
    void set_data(const QList<uint32_t>& data);
    void populate_mono(const uint32_t* values, int n);
    void populate_raw(const uint32_t* values, int n);
    void populate_rgb(const uint32_t* red, const uint32_t* green, const uint32_t* blue, int n);
    uint32_t build_red_curve(const uint32_t* values, int n);
    uint32_t build_green_curve(const uint32_t* values, int n);
    uint32_t build_blue_curve(const uint32_t* values, int n);
    void init_x_axis(int n);
    void clear_curves();

    // Channel 0 red, 1 green, 2 or 3 the third ("Statistics") box.
    void set_stats(int channel, uint32_t sum, uint64_t sum_sq);
    void show_statistics(bool on);
    bool statistics_visible() const;
    void set_mono(bool on);
    bool is_mono() const { return mono; }
    void set_raw(bool on);
    bool is_raw() const { return raw; }

    QVector<double> get_mono_data() const;
    QVector<double> get_red_data() const;
    QVector<double> get_green_data() const;
    QVector<double> get_blue_data() const;

    // The plot itself (for tests and pictures) and the picker's current text source.
    KxPlot* plot() const { return histo_plot; }
    KX_HISTOGRAM::kxPlotPicker* get_picker() const { return picker.get(); }
    int bin_count() const { return num_bins; }

    // Factor on the top of the y axis; takes effect at the next plot.
    double y_scale = 1.0;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class KX_HISTOGRAM::kxPlotPicker;

    struct ChannelBox {
        QGroupBox* group = nullptr;
        QSpinBox* min_value = nullptr;
        QSpinBox* max_value = nullptr;
        QLineEdit* peak_value = nullptr;
        QLabel* sum_x_value = nullptr;
        QLabel* sum_sq_value = nullptr;
        QList<QLabel*> labels; // Min, Peak, Max, Sum, SumSq
    };
    struct Scan {
        uint32_t peak = 0;
        int peak_bin = 0;
        int first = 0;
        int last = 0;
    };

    void build_form();
    void retranslate();
    void set_background();
    // Copies the counts into the array and finds peak, first and last non-empty bin.
    static Scan scan_counts(const uint32_t* values, int n, double* out);
    void fill_box(ChannelBox& box, const Scan& scan, int n);
    uint32_t build_colour_curve(const uint32_t* values, int n, std::shared_ptr<KX_HISTOGRAM::kxAxisData>& data,
        const QColor& colour, ChannelBox& box, const char* signature, const char* name);
    void set_goal_posts(uint32_t left, uint32_t right, int n);
    void finish_plot(uint32_t peak, int n);
    bool populate_single(const uint32_t* values, int n, const QColor& colour);

    KxPlot* histo_plot = nullptr;
    std::array<ChannelBox, 3> boxes; // red, green, blue ("Statistics")
    bool mono_curve = false;
    bool red_curve = false;
    bool green_curve = false;
    bool blue_curve = false;
    std::unique_ptr<KX_HISTOGRAM::kxPlotPicker> picker;
    bool mono = false;
    bool raw = false;
    int num_bins = 0;
    std::shared_ptr<KX_HISTOGRAM::kxAxisData> x_axis_data;
    std::shared_ptr<KX_HISTOGRAM::kxAxisData> mono_data;
    std::shared_ptr<KX_HISTOGRAM::kxAxisData> red_data;
    std::shared_ptr<KX_HISTOGRAM::kxAxisData> green_data;
    std::shared_ptr<KX_HISTOGRAM::kxAxisData> blue_data;
    bool left_goal_post = false;
    bool right_goal_post = false;
    std::array<double, 5> left_x {};
    std::array<double, 5> left_y {};
    std::array<double, 5> right_x {};
    std::array<double, 5> right_y {};
};
