#pragma once

// Tone curves: the curve description that the editor edits in place and the display LUT keeps, and
// the curve objects that turn its knots into values. Plain C++, no Qt.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace aaAaa {

struct aaKnot {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const aaKnot&, const aaKnot&) = default;
};

// The lock of one curve. It lives beside the knots but belongs to the object, not to its value: a
// copy of a curve description gets a lock of its own and assignment leaves the lock alone.
class aaSplineLock {
public:
    aaSplineLock() = default;
    aaSplineLock(const aaSplineLock&) { }
    aaSplineLock& operator=(const aaSplineLock&) { return *this; }

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool try_lock() { return mutex_.try_lock(); }

private:
    std::mutex mutex_;
};

// The description of one curve, shared through std::shared_ptr between the curve's owner and its
// editor.
//
// Locking: every change of `knots` or `type` takes `lock`. Only the GUI thread changes them, so
// reads on the GUI thread take no lock; reads on other threads copy the record under the lock
// (snapshot()) and work on the copy. The lock may be taken while a caller holds a lock of its own;
// nothing may take another lock while holding this one.
struct aaSpline {
    int type = 0;  // 0 cubic, 1 linear; any other value: no curve can be built
    std::string name;  // UTF-8
    std::vector<aaKnot> knots;  // sorted by increasing x
    bool limited = false;  // knots and sampled values are clamped to the limits below
    float x_min = 0.0f;
    float y_max = 0.0f;
    float x_max = 0.0f;
    float y_min = 0.0f;

    mutable aaSplineLock lock;

    // A copy of the description, taken under its lock.
    aaSpline snapshot() const;
    // Puts a knot at its place in x order; a knot whose x equals the x of one already present is
    // dropped (the first one wins). Returns whether the knot was added. Takes no lock.
    bool insert_knot(float x, float y);
};

// A description over a look-up table's ranges, limited to x 0..1023 and y 0..255.
std::shared_ptr<aaSpline> make_lut_spline(std::string name, int type = 0, std::vector<aaKnot> knots = {});

// Abstract base of the evaluating curves: a copy of the name and of the knots, in double.
class aaCurve {
public:
    explicit aaCurve(const aaSpline& spline);
    virtual ~aaCurve();
    aaCurve(const aaCurve&) = delete;
    aaCurve& operator=(const aaCurve&) = delete;

    // Writes the curve's value at x to *y and returns true, or returns false and leaves *y alone.
    virtual bool evaluate(double x, double* y) = 0;

protected:
    // Left knot of the segment used for xv (needs n >= 2): the segment that ends at the first knot,
    // from the second on, whose x is above xv; the last segment when there is none. Callers
    // usually ask in increasing x, so the last answer is tried first.
    int segment(double xv);

    std::string name;
    int n = 0;
    double* x = nullptr;
    double* y = nullptr;

private:
    bool sorted = true;  // x never decreases (hand-made records may hold other orders)
    int last_segment = 0;
};

// Natural cubic spline for more than three knots; the parabola through three knots; the line
// through two.
class aaCubicSpline : public aaCurve {
public:
    explicit aaCubicSpline(const aaSpline& spline);
    ~aaCubicSpline() override;
    bool evaluate(double x, double* y) override;

private:
    // Second derivatives at the knots; null for three knots or fewer, or when the set-up failed.
    double* y2 = nullptr;
    // Per segment, the cubic's coefficients of t, t^2 and t^3 (t = x - x[i]).
    std::vector<double> coefficients;
};

// Piecewise linear, extrapolating the first and the last segment.
class aaLinearSpline : public aaCurve {
public:
    explicit aaLinearSpline(const aaSpline& spline);
    bool evaluate(double x, double* y) override;

private:
    std::vector<double> slopes;  // per segment; NaN for a segment of zero width
};

// Piecewise quadratic over the knot triples (x0,x1,x2), (x2,x3,x4), ...: needs an odd number of
// knots (or exactly two, which gives the line).
class aaQuadraticSpline : public aaCurve {
public:
    explicit aaQuadraticSpline(const aaSpline& spline);
    bool evaluate(double x, double* y) override;

private:
    bool valid = false;  // an odd number of knots, at least three, in strictly increasing x
};

// The curve object for the description's type: cubic for 0, linear for 1, none otherwise.
std::unique_ptr<aaCurve> make_curve(const aaSpline& spline);

}  // namespace aaAaa
