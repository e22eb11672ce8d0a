/*
 * Holds the curve descriptions and the objects that evaluate them. A description collects knots in
 * x order; make_curve then picks a curve class by type, and that object copies the knots into
 * double arrays, so later edits of the description do not reach it. The cubic and linear classes
 * prepare per-segment values in their constructors and find the segment through aaCurve::segment
 * on each call. That search remembers its last answer, so one curve object must not be evaluated
 * by two threads at once.
 */
#include "aaSpline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aaAaa {

namespace {

// The negated comparison also turns down NaN values.
bool strictly_increasing(const double* x, int n)
{
    for (int i = 1; i < n; ++i)
        if (!(x[i] > x[i - 1]))
            return false;
    return true;
}

bool line(const double* x, const double* y, int i, double xv, double* out)
{
    const double h = x[i + 1] - x[i];
    if (h == 0.0)
        return false;
    *out = y[i] + (xv - x[i]) * (y[i + 1] - y[i]) / h;
    return true;
}

// The parabola through knots i, i+1, i+2 in Newton form.
bool parabola(const double* x, const double* y, int i, double xv, double* out)
{
    const double h1 = x[i + 1] - x[i];
    const double h2 = x[i + 2] - x[i];
    const double h3 = x[i + 2] - x[i + 1];
    if (h1 == 0.0 || h2 == 0.0 || h3 == 0.0)
        return false;
    // Divided differences: knots (0, 0), (1, 1), (2, 4) give d1 = 1 and d2 = (2 - 1) / 1 = 1, so
    // xv = 3 yields 3 * (1 + 2 * 1) = 9.
    const double d1 = (y[i + 1] - y[i]) / h1;
    const double d2 = ((y[i + 2] - y[i]) / h2 - d1) / h3;
    *out = y[i] + (xv - x[i]) * (d1 + (xv - x[i + 1]) * d2);
    return true;
}

}  // namespace

aaSpline aaSpline::snapshot() const
{
    // The copy is finished before the guard lets go, and it carries a fresh, unlocked lock of its
    // own.
    std::lock_guard guard(lock);
    return *this;
}

// The binary search relies on knots already being sorted by x.
bool aaSpline::insert_knot(float kx, float ky)
{
    auto place = std::lower_bound(
        knots.begin(), knots.end(), kx, [](const aaKnot& knot, float value) { return knot.x < value; });
    if (place != knots.end() && place->x == kx)
        return false;
    knots.insert(place, aaKnot { kx, ky });
    return true;
}

// Takes the knots as given, without sorting them or removing a repeated x; only insert_knot does
// that.
std::shared_ptr<aaSpline> make_lut_spline(std::string name, int type, std::vector<aaKnot> knots)
{
    auto spline = std::make_shared<aaSpline>();
    spline->type = type;
    spline->name = std::move(name);
    spline->knots = std::move(knots);
    spline->limited = true;
    spline->x_min = 0.0f;
    spline->y_max = 255.0f;
    spline->x_max = 1023.0f;
    spline->y_min = 0.0f;
    return spline;
}

aaCurve::aaCurve(const aaSpline& spline)
    : name(spline.name)
    , n(static_cast<int>(spline.knots.size()))
{
    if (n > 0) {
        x = new double[static_cast<size_t>(n)];
        y = new double[static_cast<size_t>(n)];
        for (int i = 0; i < n; ++i) {
            x[i] = spline.knots[static_cast<size_t>(i)].x;
            y[i] = spline.knots[static_cast<size_t>(i)].y;
        }
        // Equal neighbours still count as sorted, so segments of zero width can occur.
        sorted = std::is_sorted(x, x + n);
    }
}

int aaCurve::segment(double xv)
{
    const int s = last_segment;
    // The first segment also takes everything to its left and the last everything to its right,
    // hence the two index tests beside the comparisons.
    if (sorted && (s == 0 || xv >= x[s]) && (s == n - 2 || xv < x[s + 1]))
        return s;
    int found = n - 2;
    if (sorted) {
        double* end = x + n - 1;
        // The last knot is left out of the search. For x = 0, 512, 1023, an xv of 100 stops at 512
        // and gives segment 0, while 512 finds nothing above it and gives segment 1.
        double* above = std::upper_bound(x + 1, end, xv);
        if (above != end)
            found = static_cast<int>(above - x) - 1;
    } else {
        for (int i = 1; i < n - 1; ++i) {
            if (xv < x[i]) {
                found = i - 1;
                break;
            }
        }
    }
    last_segment = found;
    return found;
}

aaCurve::~aaCurve()
{
    delete[] x;
    delete[] y;
}

aaCubicSpline::aaCubicSpline(const aaSpline& spline)
    : aaCurve(spline)
{
    // Leaves y2 null: evaluate handles two and three knots without it and fails for other counts.
    if (n <= 3 || !strictly_increasing(x, n))
        return;
    // Natural end conditions: the second derivative is 0 at both end knots. The tridiagonal system
    // is solved by elimination downwards and back-substitution.
    auto* d2 = new double[static_cast<size_t>(n)];
    std::vector<double> u(static_cast<size_t>(n), 0.0);
    d2[0] = 0.0;
    for (int i = 1; i < n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        // sig lies between 0 and 1 and the earlier d2 above -0.5, so p stays above 1.5 and the
        // divisions by it hold. With even spacing, i = 1 gives sig = 0.5, p = 2 and d2[1] = -0.25.
        const double p = sig * d2[i - 1] + 2.0;
        d2[i] = (sig - 1.0) / p;
        const double slopes = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[static_cast<size_t>(i)]
            = (6.0 * slopes / (x[i + 1] - x[i - 1]) - sig * u[static_cast<size_t>(i - 1)]) / p;
    }
    d2[n - 1] = 0.0;
    // Until this pass d2 holds elimination factors, not derivatives. It must run downwards, since
    // each entry needs the finished one above it.
    for (int k = n - 2; k >= 0; --k)
        d2[k] = d2[k] * d2[k + 1] + u[static_cast<size_t>(k)];
    y2 = d2;

    // y = y[i] + t * ((y[i+1] - y[i]) / h - (y2[i+1] / 6 + y2[i] / 3) * h) + t^2 * y2[i] / 2
    //       + t^3 * (y2[i+1] - y2[i]) / (6 h)
    coefficients.resize(3 * static_cast<size_t>(n - 1));
    for (int i = 0; i < n - 1; ++i) {
        const double h = x[i + 1] - x[i];
        double* c = &coefficients[3 * static_cast<size_t>(i)];
        c[0] = (y[i + 1] - y[i]) / h - (y2[i + 1] / 6.0 + y2[i] / 3.0) * h;
        c[1] = y2[i] / 2.0;
        c[2] = (y2[i + 1] - y2[i]) / (6.0 * h);
    }
}

aaCubicSpline::~aaCubicSpline()
{
    delete[] y2;
}

bool aaCubicSpline::evaluate(double xv, double* out)
{
    if (n == 2)
        return line(x, y, 0, xv, out);
    if (n == 3)
        return parabola(x, y, 0, xv, out);
    if (n < 2 || !y2)
        return false;
    const int i = segment(xv);
    // Outside the knots t is negative or larger than the segment, which extends the end cubic.
    const double t = xv - x[i];
    const double* c = &coefficients[3 * static_cast<size_t>(i)];
    *out = y[i] + t * (c[0] + t * (c[1] + t * c[2]));
    return true;
}

aaLinearSpline::aaLinearSpline(const aaSpline& spline)
    : aaCurve(spline)
{
    for (int i = 0; i + 1 < n; ++i) {
        const double h = x[i + 1] - x[i];
        slopes.push_back(h == 0.0 ? std::numeric_limits<double>::quiet_NaN() : (y[i + 1] - y[i]) / h);
    }
}

bool aaLinearSpline::evaluate(double xv, double* out)
{
    if (n < 2)
        return false;
    const int i = segment(xv);
    const double slope = slopes[static_cast<size_t>(i)];
    // Knots at x = 0, 10, 10 with xv = 12 pick the zero-width last segment and end here.
    if (std::isnan(slope))
        return false;
    *out = y[i] + (xv - x[i]) * slope;
    return true;
}

aaQuadraticSpline::aaQuadraticSpline(const aaSpline& spline)
    : aaCurve(spline)
    , valid(n >= 3 && n % 2 == 1 && strictly_increasing(x, n))
{
}

bool aaQuadraticSpline::evaluate(double xv, double* out)
{
    if (n == 2)
        return line(x, y, 0, xv, out);
    if (!valid)
        return false;
    const int triples = (n - 1) / 2;
    int j = 0;
    // A shared knot belongs to the triple on its right: for x = 0, 1, 2, 3, 4, an xv of 2 moves on
    // to knots 2 to 4. The last triple also covers everything beyond it.
    while (j < triples - 1 && !(xv < x[2 * j + 2]))
        ++j;
    return parabola(x, y, 2 * j, xv, out);
}

std::unique_ptr<aaCurve> make_curve(const aaSpline& spline)
{
    switch (spline.type) {
    case 0:
        return std::make_unique<aaCubicSpline>(spline);
    case 1:
        return std::make_unique<aaLinearSpline>(spline);
    default:
        return nullptr;
    }
}

}  // namespace aaAaa
