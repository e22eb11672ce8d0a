/*
 * Converts colours between sRGB, XYZ, chromaticity and correlated colour temperature, and inverts
 * or blends 3 x 3 matrices. The constant tables and shared numeric steps sit in the anonymous
 * namespace; the methods are static and keep nothing between calls. The result of sRGBToXYZ can go
 * straight to XYZToCCT, or through XYZToxy to xyToCCT. Methods that return int report failure as
 * -1, while a temperature outside a formula's range is logged and still converted.
 */
#include "ColorTool.h"

#include "Logger.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace {

// Linear sRGB (D65) to XYZ, and the same primaries adapted to a D50 white with Bradford's
// transform.
constexpr float colortool_d65[9] = { 0.4124564f, 0.3575761f, 0.1804375f, 0.2126729f, 0.7151522f, 0.0721750f,
    0.0193339f, 0.1191920f, 0.9503041f };
constexpr float colortool_d50[9] = { 0.4360747f, 0.3850649f, 0.1430804f, 0.2225045f, 0.7168786f, 0.0606169f,
    0.0139322f, 0.0971045f, 0.7141733f };

// A line of constant temperature through (u, v) in the CIE 1960 plane. XYZToCCT needs the entries
// in order of rising r, because it looks for two neighbours with the colour between them.
struct IsotemperatureLine {
    float r; // reciprocal temperature, 1/K
    double u;
    double v;
    double t; // slope
};

// Robertson's 31 isotemperature lines (reciprocal megakelvin 0 .. 600).
constexpr std::array<IsotemperatureLine, 31> colortool_robertson { {
    { FLT_MIN, 0.18006, 0.26352, -0.24341 },
    { 10.0e-6f, 0.18066, 0.26589, -0.25479 },
    { 20.0e-6f, 0.18133, 0.26846, -0.26876 },
    { 30.0e-6f, 0.18208, 0.27119, -0.28539 },
    { 40.0e-6f, 0.18293, 0.27407, -0.30470 },
    { 50.0e-6f, 0.18388, 0.27709, -0.32675 },
    { 60.0e-6f, 0.18494, 0.28021, -0.35156 },
    { 70.0e-6f, 0.18611, 0.28342, -0.37915 },
    { 80.0e-6f, 0.18740, 0.28668, -0.40955 },
    { 90.0e-6f, 0.18880, 0.28997, -0.44278 },
    { 100.0e-6f, 0.19032, 0.29326, -0.47888 },
    { 125.0e-6f, 0.19462, 0.30141, -0.58204 },
    { 150.0e-6f, 0.19962, 0.30921, -0.70471 },
    { 175.0e-6f, 0.20525, 0.31647, -0.84901 },
    { 200.0e-6f, 0.21142, 0.32312, -1.0182 },
    { 225.0e-6f, 0.21807, 0.32909, -1.2168 },
    { 250.0e-6f, 0.22511, 0.33439, -1.4512 },
    { 275.0e-6f, 0.23247, 0.33904, -1.7298 },
    { 300.0e-6f, 0.24010, 0.34308, -2.0637 },
    { 325.0e-6f, 0.24792, 0.34655, -2.4681 },
    { 350.0e-6f, 0.25591, 0.34951, -2.9641 },
    { 375.0e-6f, 0.26400, 0.35200, -3.5814 },
    { 400.0e-6f, 0.27218, 0.35407, -4.3633 },
    { 425.0e-6f, 0.28039, 0.35577, -5.3762 },
    { 450.0e-6f, 0.28863, 0.35714, -6.7262 },
    { 475.0e-6f, 0.29685, 0.35823, -8.5955 },
    { 500.0e-6f, 0.30505, 0.35907, -11.324 },
    { 525.0e-6f, 0.31320, 0.35968, -15.628 },
    { 550.0e-6f, 0.32129, 0.36011, -23.325 },
    { 575.0e-6f, 0.32931, 0.36038, -40.770 },
    { 600.0e-6f, 0.33724, 0.36051, -116.45 },
} };

// Undoes the sRGB transfer curve, linear near black and a power above 0.04045. Component 10 is
// 0.0392 and takes the division, giving about 0.00304; component 11 is 0.0431 and takes the power.
float colortool_linear(uint32_t component)
{
    const float v = static_cast<float>(component / 255.0);
    if (static_cast<double>(v) > 0.04045)
        return static_cast<float>(std::pow((v + 0.055) / 1.055, static_cast<double>(2.4f)));
    return v / 12.92f;
}

template <typename T> T colortool_invert(const T m[9], T out[9])
{
    // These cofactors serve twice: for the determinant and as the first column of the inverse.
    // Working in place would fail, because out[0] is stored before m[0] is read again for out[4].
    const T c00 = m[4] * m[8] - m[5] * m[7];
    const T c01 = m[5] * m[6] - m[3] * m[8];
    const T c02 = m[3] * m[7] - m[4] * m[6];
    const T inverse = T(1) / (m[0] * c00 + m[1] * c01 + m[2] * c02);
    out[0] = c00 * inverse;
    out[3] = c01 * inverse;
    out[6] = c02 * inverse;
    out[1] = (m[7] * m[2] - m[8] * m[1]) * inverse;
    out[4] = (m[8] * m[0] - m[6] * m[2]) * inverse;
    out[7] = (m[6] * m[1] - m[7] * m[0]) * inverse;
    out[2] = (m[1] * m[5] - m[2] * m[4]) * inverse;
    out[5] = (m[2] * m[3] - m[0] * m[5]) * inverse;
    out[8] = (m[0] * m[4] - m[1] * m[3]) * inverse;
    return inverse;
}

} // namespace

ColorXYZ ColorTool::sRGBToXYZ(const ColorRGB& rgb, bool d50)
{
    const float r = colortool_linear(rgb.red);
    const float g = colortool_linear(rgb.green);
    const float b = colortool_linear(rgb.blue);
    // Both tables are row-major and give white Y = 1: 255, 255, 255 becomes about (0.9505, 1,
    // 1.0888) with D65 and (0.9642, 1, 0.8252) with D50.
    const float* m = d50 ? colortool_d50 : colortool_d65;
    return { m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b, m[6] * r + m[7] * g + m[8] * b };
}

int ColorTool::XYZToxy(const ColorXYZ& xyz, float* x, float* y)
{
    const float sum = xyz.X + xyz.Y + xyz.Z;
    if (sum < 1e-20f)
        return -1;
    *x = xyz.X / sum;
    *y = xyz.Y / sum;
    return 0;
}

int ColorTool::XYZToCCT(const ColorXYZ& xyz)
{
    if (xyz.X < 1e-20f && xyz.Y < 1e-20f && xyz.Z < 1e-20f)
        return -1;
    const double X = xyz.X;
    const double Y = xyz.Y;
    const double Z = xyz.Z;
    // CIE 1960 u and v, the plane of the table's lines. D65 white comes to about u = 0.1978, v =
    // 0.3122.
    const double denominator = X + 15.0 * Y + 3.0 * Z;
    const double u = 4.0 * X / denominator;
    const double v = 6.0 * Y / denominator;
    double previous = 0.0;
    std::size_t i = 0;
    double distance = 0.0;
    for (; i < colortool_robertson.size(); ++i) {
        const IsotemperatureLine& line = colortool_robertson[i];
        // The sign tells on which side of the line the colour lies, so a change of sign between
        // neighbours brackets it.
        distance = (v - line.v) - line.t * (u - line.u);
        if (i > 0 && ((distance < 0.0 && previous >= 0.0) || (distance >= 0.0 && previous < 0.0)))
            break;
        previous = distance;
    }
    // Without a sign change there is no bracket. Past this test i is at least 1, so i - 1 is a
    // valid index.
    if (i == colortool_robertson.size())
        return -1;
    const IsotemperatureLine& low = colortool_robertson[i - 1];
    const IsotemperatureLine& high = colortool_robertson[i];
    // Turns both values into perpendicular distances, so that lines of different slope can be
    // compared.
    distance /= std::sqrt(1.0 + high.t * high.t);
    previous /= std::sqrt(1.0 + low.t * low.t);
    // The signs differ, so p lies within 0 to 1. Interpolation runs in reciprocal temperature: D65
    // white falls between 150 and 175 per megakelvin with p about 0.15, which is 153.8 or about
    // 6500 K.
    const double p = previous / (previous - distance);
    const float step = high.r - low.r;
    const double kelvin = 1.0 / (low.r + step * p);
    return static_cast<int>(std::floor(kelvin + 0.5));
}

int ColorTool::xyToCCT(float x, float y)
{
    if (std::fabs(y - 0.1735f) < 1e-20f)
        return -1;
    // Inverse slope of the line from (0.3366, 0.1735) to the colour. For x = 0.3127, y = 0.3290 it
    // is about -0.154, and the sum below comes to about 6500 K.
    const float n = (x - 0.3366f) / (y - 0.1735f);
    const float cct = 6253.80338f * std::exp(-n / 0.92159f) + 28.70599f * std::exp(-n / 0.20039f)
        + 0.00004f * std::exp(-n / 0.07125f) - 949.86315f;
    if (cct < 3000.0f || cct > 50000.0f)
        KX_LOG_WARN() << "static int ColorTool::xyToCCT(float, float)"
                         << "Conversion only accurate within 3000 to 50000K, result was:" << cct;
    return static_cast<int>(std::floor(cct + 0.5f));
}

void ColorTool::kelvinToXY(int kelvin, float* x, float* y)
{
    if (x == nullptr || y == nullptr)
        return;
    if (kelvin < 1667 || kelvin > 25000)
        KX_LOG_WARN() << "static void ColorTool::kelvinToXY(int, float*, float*)"
                         << "Conversion only accurate within 1667K to 25000K, requested:" << kelvin;
    const float t = 1000.0f / static_cast<float>(kelvin);
    const float t2 = t * t;
    const float t3 = t2 * t;
    float xc = 0.0f;
    if (kelvin > 4000)
        xc = -3.025847f * t3 + 2.1070378f * t2 + 0.2226347f * t + 0.24039f;
    else
        xc = -0.2661239f * t3 - 0.234358f * t2 + 0.8776956f * t + 0.17991f;
    // y follows from x, not from the temperature directly. At 6500 K t is 0.1538, x about 0.3135
    // and y about 0.3237. The limits 4000 and 2222 themselves belong to the lower ranges.
    const float x2 = xc * xc;
    const float x3 = x2 * xc;
    float yc = 0.0f;
    if (kelvin > 4000)
        yc = 3.081758f * x3 - 5.873387f * x2 + 3.7511299f * xc - 0.37001482f;
    else if (kelvin > 2222)
        yc = -0.9549476f * x3 - 1.3741859f * x2 + 2.09137f * xc - 0.16748866f;
    else
        yc = -1.1063814f * x3 - 1.3481102f * x2 + 2.1855583f * xc - 0.20219684f;
    *x = xc;
    *y = yc;
}

float ColorTool::invertMatrix(const float m[9], float out[9]) { return colortool_invert(m, out); }

double ColorTool::invertMatrix(const double m[9], double out[9]) { return colortool_invert(m, out); }

void ColorTool::interpolateMatrix(const float a[9], const float b[9], float t, float out[9])
{
    if (t == 0.0f || t == 1.0f) {
        const float* source = t == 0.0f ? a : b;
        for (int k = 0; k < 9; ++k)
            out[k] = source[k];
        return;
    }
    for (int k = 0; k < 9; ++k)
        out[k] = a[k] * (1.0f - t) + b[k] * t;
    const float s0 = out[0] + out[1] + out[2];
    const float s1 = out[3] + out[4] + out[5];
    const float s2 = out[6] + out[7] + out[8];
    // Picks the smallest row sum, which becomes 1 after scaling. Sums of 1.2, 0.8 and 1.0 give the
    // divisor 0.8 and end as 1.5, 1 and 1.25.
    float divisor = s2;
    if (s1 > s0 && s2 > s0)
        divisor = s0;
    else if (s2 > s1)
        divisor = s1;
    const float scale = 1.0f / divisor;
    for (int k = 0; k < 9; ++k)
        out[k] *= scale;
}
