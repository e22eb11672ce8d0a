/*
 * Evaluates a curve description at evenly spaced x values, either into a look-up table or into
 * points for drawing. Both routines build their own curve object through make_curve, evaluate it
 * from x = 0 upwards and clamp the results. The table version gives up at the first point that
 * cannot be evaluated, while the plot version carries on with the previous value.
 */
#include "SplineSampler.h"

#include "Logger.h"

#include <algorithm>
#include <cmath>

namespace aaAaa {

namespace {

// Most samples the editor draws; guards against absurd hand-made knots.
constexpr double kMaxPlotSamples = 1 << 22;

// Truncates towards zero like a cast, but never overflows (hand-made knots may be huge or NaN).
int truncate_to_int(double value)
{
    // Tested first because clamp would pass a NaN on to the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -1073741824.0, 1073741824.0));
}

double clamped(const aaSpline& spline, double value)
{
    if (!spline.limited)
        return value;
    if (value > spline.y_max)
        return spline.y_max;
    if (value < spline.y_min)
        return spline.y_min;
    return value;
}

}  // namespace

int sample_spline(const aaSpline& spline, int step, QVector<double>& lut)
{
    if (spline.knots.size() < 2)
        return 0;
    if (step <= 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Invalid sampling step:" << step;
        return -1;
    }
    // Knots from 0 to 1023 give 1024. Knots from 100 to 1023 give 924, so with step 1 a table of
    // 1024 entries is logged as a mismatch.
    const float span = spline.knots.back().x - spline.knots.front().x + 1.0f;
    const int range = truncate_to_int(span);
    const int count = range / step;
    if (count != lut.size())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "lut.size:" << lut.size() << "!= stop_index:" << count;

    const std::unique_ptr<aaCurve> curve = make_curve(spline);
    if (!curve)
        return 0;
    // Filled apart from lut, so a failure halfway leaves the caller's table as it was.
    QVector<double> table(lut.size());
    double* out = table.data();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const double x = static_cast<double>(i) * step;
        double y = 0.0;
        if (!curve->evaluate(x, &y)) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "The curve" << QString::fromStdString(spline.name)
                           << "cannot be evaluated at x:" << x;
            return -1;
        }
        out[i] = clamped(spline, y);
    }
    lut = std::move(table);
    return range;
}

int sample_spline(const std::shared_ptr<aaSpline>& spline, int step, QVector<double>& lut)
{
    if (!spline)
        return 0;
    return sample_spline(spline->snapshot(), step, lut);
}

bool sample_plot(const aaSpline& spline, double step, aaPlotSamples& plot)
{
    // Written as !(step > 0.0) so that a NaN step is refused too.
    if (spline.knots.size() < 2 || !(step > 0.0))
        return false;
    const std::unique_ptr<aaCurve> curve = make_curve(spline);
    if (!curve)
        return false;
    const double range = truncate_to_int(static_cast<double>(spline.knots.back().x) + 1.0);
    // A last knot at x = 1023 and a step of 0.5 give 1024 * 2 = 2048 samples.
    const int n = truncate_to_int(std::min(range * (1.0 / step), kMaxPlotSamples));
    const size_t count = static_cast<size_t>(std::max(n, 0));
    plot.x.resize(count);
    plot.y.resize(count);
    double previous = spline.y_min;
    double running_max = 0.0;
    double x = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double y = previous;
        if (!curve->evaluate(x, &y))
            y = previous;
        y = clamped(spline, y);
        previous = y;
        running_max = std::max(running_max, y);
        plot.x[i] = x;
        plot.y[i] = y;
        x += step;
    }
    if (spline.limited)
        plot.maximum = spline.y_max > running_max ? spline.y_max : std::max<double>(spline.y_min, running_max);
    else
        plot.maximum = running_max;
    return true;
}

}  // namespace aaAaa
