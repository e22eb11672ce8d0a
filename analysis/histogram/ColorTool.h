#pragma once

// Colour-science helpers without state: sRGB to CIE XYZ (D65 or Bradford-adapted D50 white),
// chromaticity, correlated colour temperature (Robertson's isotemperature lines, and the
// exponential approximation for chromaticities), the Planckian locus from a temperature, and two
// 3 x 3 matrix helpers. Pure apart from logging; any thread may call them.

#include <cstdint>

struct ColorRGB {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    float red_f = 0.0f; // the same divided by 255
    float green_f = 0.0f;
    float blue_f = 0.0f;
};

struct ColorXYZ {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
};

class ColorTool {
public:
    // sRGB decoding of the integer components, then the D65 or D50 (Bradford) matrix. No clamping.
    static ColorXYZ sRGBToXYZ(const ColorRGB& rgb, bool d50);
    // Chromaticity; -1 (x and y untouched) when X + Y + Z is below 1e-20, else 0.
    static int XYZToxy(const ColorXYZ& xyz, float* x, float* y);
    // Correlated colour temperature in kelvin by Robertson's method; -1 for black or a colour
    // outside the band of isotemperature lines (below about 1667 K, saturated primaries).
    static int XYZToCCT(const ColorXYZ& xyz);
    // The exponential approximation for 3000 K to 50000 K (warns outside, returns the value all
    // the same); -1 when y is at the approximation's pole.
    static int xyToCCT(float x, float y);
    // The Planckian locus at kelvin (cubic approximation, 1667 K to 25000 K; warns outside).
    // Nothing when an output pointer is null.
    static void kelvinToXY(int kelvin, float* x, float* y);
    // The inverse of a row-major 3 x 3 matrix by its adjugate; returns 1 / determinant. out must
    // not be m. A singular matrix gives infinities.
    static float invertMatrix(const float m[9], float out[9]);
    static double invertMatrix(const double m[9], double out[9]);
    // a (t == 0) or b (t == 1) copied, else a(1 - t) + b t normalised by the chosen row sum.
    static void interpolateMatrix(const float a[9], const float b[9], float t, float out[9]);
};
