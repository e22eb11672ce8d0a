#pragma once

// Sampling a curve description into a look-up table and into the points the editor draws. GUI-free:
// the display LUT and the editor share it, and it runs on any thread.

#include "aaSpline.h"

#include <QVector>

#include <memory>
#include <vector>

namespace aaAaa {

// Fills every entry i of lut with the curve's value at x = i * step, clamped to [y_min, y_max] when
// the description is limited; past the end knots the curve continues as its type extends it.
// Result: the knot range (int)(last.x - first.x + 1), computed in single precision; 0 with fewer
// than two knots or a type other than 0 or 1 (lut untouched); -1, with a debug line and lut
// untouched, for a step of 0 or less or a curve that cannot be evaluated. A table size other than
// range / step is logged at debug level and the whole table is filled all the same.
int sample_spline(const aaSpline& spline, int step, QVector<double>& lut);

// The same for a shared description: copies it under its lock and samples the copy outside the lock.
int sample_spline(const std::shared_ptr<aaSpline>& spline, int step, QVector<double>& lut);

// What the editor draws: samples from x = 0 growing by `step` (accumulated) up to the last knot,
// and the top of the y axis.
struct aaPlotSamples {
    std::vector<double> x;
    std::vector<double> y;
    double maximum = 0.0;
};

// Samples the curve for drawing: a sample that cannot be evaluated repeats the previous one (the
// first previous value is y_min); values are clamped when limited. The maximum is y_max when
// limited (or the larger of y_min and the samples' maximum when that reaches y_max), else the
// samples' maximum. Returns false, leaving `plot` alone, with fewer than two knots, a step of 0 or
// less or a type other than 0 or 1.
bool sample_plot(const aaSpline& spline, double step, aaPlotSamples& plot);

}  // namespace aaAaa
