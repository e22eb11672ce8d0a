/*
 * Checks the colour conversions and matrix helpers of ColorTool, first against fixed numbers and
 * then against an outside Python script. A colour goes from sRGB to XYZ, for a D65 or a D50 white,
 * and from there to a colour temperature, where -1 means there is none. The seeded test sends its
 * colours and our XYZ values to the script as text lines and compares the numbers that come back,
 * row by row. Where warnings matter, a log capture is open around the calls.
 */
#include "ColorTool.h"

#include "LogCapture.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Fills both forms of the colour, the 0 to 255 integers and the same values as fractions of 1, so
// 128 also becomes about 0.502.
ColorRGB colour_of(uint32_t r, uint32_t g, uint32_t b) { return { r, g, b, r / 255.0f, g / 255.0f, b / 255.0f }; }

int cct_of(uint32_t r, uint32_t g, uint32_t b, bool d50) { return ColorTool::XYZToCCT(ColorTool::sRGBToXYZ(colour_of(r, g, b), d50)); }

// Runs the oracle in a mode over the lines; its exit code and the numbers of each output line.
int run_colour_oracle(const char* mode, const QByteArray& input, std::vector<std::vector<double>>* rows)
{
    // Returns -1 if the script does not start, crashes or runs beyond 60 seconds. In that case
    // rows stays as it was.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(SELVANE_COLOR_ORACLE), QString::fromLatin1(mode) });
    python.write(input);
    // Closing the channel gives the script its end of input; a script that reads to the end would
    // otherwise wait until the timeout.
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit)
        return -1;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        std::vector<double> numbers;
        for (const QByteArray& word : line.simplified().split(' '))
            numbers.push_back(word.toDouble());
        rows->push_back(numbers);
    }
    // Code 77 means a Python package is absent. It is no failure here, so the caller can decide to
    // skip; other non-zero codes fail the test with the script's error text.
    if (python.exitCode() != 0 && python.exitCode() != 77)
        ADD_FAILURE() << mode << ": " << python.readAllStandardError().toStdString();
    return python.exitCode();
}

} // namespace

TEST(ColorTool, WhitesGreysAndKnownColoursGiveTheirTemperatures)
{
    const ColorXYZ d65 = ColorTool::sRGBToXYZ(colour_of(255, 255, 255), false);
    EXPECT_NEAR(d65.X, 0.95047, 2e-5);
    EXPECT_NEAR(d65.Y, 1.0, 2e-5);
    EXPECT_NEAR(d65.Z, 1.08883, 2e-5);
    const ColorXYZ d50 = ColorTool::sRGBToXYZ(colour_of(255, 255, 255), true);
    EXPECT_NEAR(d50.X, 0.96422, 2e-5);
    EXPECT_NEAR(d50.Z, 0.82521, 2e-5);

    struct Case {
        uint32_t r, g, b;
        int d65, d50;
    };
    // The three greys share one chromaticity, so brightness must not change their temperature,
    // even at level 1. Black has no chromaticity and pure red lies too far from the white range,
    // so both give -1.
    const Case cases[] = {
        { 255, 255, 255, 6502, 5002 },
        { 128, 128, 128, 6502, 5002 },
        { 1, 1, 1, 6502, 5002 },
        { 200, 180, 160, 4933, 4035 },
        { 0, 0, 0, -1, -1 },
        { 255, 0, 0, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(cct_of(c.r, c.g, c.b, false), c.d65);
        EXPECT_EQ(cct_of(c.r, c.g, c.b, true), c.d50);
    }
}

TEST(ColorTool, ApproximationsWarnOutsideTheirRangesAndStillAnswer)
{
    selvane_test::LogCapture log;
    EXPECT_EQ(ColorTool::xyToCCT(0.3127f, 0.3290f), 6501);
    // This check has to come before the warm colour below, which logs the very same warning.
    EXPECT_FALSE(log.contains("Conversion only accurate"));
    // This is the point kelvinToXY gives for 2000 K further down, so the answer falls below the
    // 3000 K limit and must warn.
    const int warm = ColorTool::xyToCCT(0.5269f, 0.41326f);
    EXPECT_GT(warm, 1500);
    EXPECT_LT(warm, 3000);
    EXPECT_TRUE(log.contains("Conversion only accurate within 3000 to 50000K, result was:"));

    float x = 0, y = 0;
    ColorTool::kelvinToXY(6500, &x, &y);
    EXPECT_NEAR(x, 0.31349, 1e-5);
    EXPECT_NEAR(y, 0.32366, 1e-5);
    ColorTool::kelvinToXY(2000, &x, &y);
    EXPECT_NEAR(x, 0.5269, 1e-4);
    EXPECT_NEAR(y, 0.41326, 1e-5);
    EXPECT_FALSE(log.contains("1667K to 25000K"));
    ColorTool::kelvinToXY(1000, &x, &y);
    EXPECT_TRUE(log.contains("Conversion only accurate within 1667K to 25000K, requested: 1000"));
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
    ColorTool::kelvinToXY(6500, nullptr, &y); // returns without touching anything

    // -5 cannot be a result for these inputs, so finding it afterwards shows that the failed call
    // wrote nothing. The second call divides by the sum 0.5 + 0.25 + 0.25 = 1.
    float xy_x = -5, xy_y = -5;
    EXPECT_EQ(ColorTool::XYZToxy({ 0, 0, 0 }, &xy_x, &xy_y), -1);
    EXPECT_EQ(xy_x, -5);
    EXPECT_EQ(ColorTool::XYZToxy({ 0.5f, 0.25f, 0.25f }, &xy_x, &xy_y), 0);
    EXPECT_FLOAT_EQ(xy_x, 0.5f);
    EXPECT_FLOAT_EQ(xy_y, 0.25f);
}

TEST(ColorTool, MatrixInverseAndInterpolation)
{
    // The determinant is 2 * (3 * 4 - 0) + 1 * (1 * 1 - 0) = 25, and the function returns its
    // reciprocal, 0.04.
    const double m[9] = { 2, 0, 1, 1, 3, 0, 0, 1, 4 };
    double inverse[9];
    const double reciprocal = ColorTool::invertMatrix(m, inverse);
    EXPECT_NEAR(reciprocal, 1.0 / 25.0, 1e-15);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += m[row * 3 + k] * inverse[k * 3 + col];
            EXPECT_NEAR(sum, row == col ? 1.0 : 0.0, 1e-12);
        }
    const float mf[9] = { 2, 0, 1, 1, 3, 0, 0, 1, 4 };
    float inverse_f[9];
    EXPECT_NEAR(ColorTool::invertMatrix(mf, inverse_f), 0.04f, 1e-7);
    EXPECT_NEAR(inverse_f[0], static_cast<float>(inverse[0]), 1e-6);

    const float identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    const float twice[9] = { 2, 0, 0, 0, 2, 0, 0, 0, 2 };
    float out[9];
    // Halfway, the diagonal is 1.5; dividing by the middle row's sum, also 1.5, gives the identity
    // back.
    ColorTool::interpolateMatrix(identity, twice, 0.5f, out);
    for (int k = 0; k < 9; ++k)
        EXPECT_FLOAT_EQ(out[k], identity[k]);
    ColorTool::interpolateMatrix(identity, twice, 1.0f, out); // copied, not normalised
    EXPECT_FLOAT_EQ(out[0], 2.0f);
    const float rows[9] = { 1, 1, 1, 0, 1, 0, 0, 0, 3 }; // sums 3, 1, 3: the middle row divides
    // Dividing each row by its own sum would make out[8] 1 instead of 3.
    ColorTool::interpolateMatrix(rows, rows, 0.5f, out);
    EXPECT_FLOAT_EQ(out[4], 1.0f);
    EXPECT_FLOAT_EQ(out[8], 3.0f);
}

// 2,000 seeded colours against Python references: colorspacious for the D65 conversion, numpy's
// Bradford adaptation of the D65 matrix for the D50 one, and an independent version of
// Robertson's method (from the published table) on our own XYZ values.
TEST(ColorTool, SeededColoursAgreeWithPythonReferences)
{
    // The fixed seed makes a failing index point to the same colour on the next run.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> component(0, 255);
    QByteArray input;
    std::vector<ColorXYZ> ours65, ours50;
    std::vector<int> cct65, cct50;
    for (int i = 0; i < 2000; ++i) {
        const ColorRGB rgb = colour_of(component(random), component(random), component(random));
        ours65.push_back(ColorTool::sRGBToXYZ(rgb, false));
        ours50.push_back(ColorTool::sRGBToXYZ(rgb, true));
        cct65.push_back(ColorTool::XYZToCCT(ours65.back()));
        cct50.push_back(ColorTool::XYZToCCT(ours50.back()));
        // Each line carries nine numbers: the three components, our D65 XYZ and our D50 XYZ. Nine
        // significant digits are enough to restore a single-precision value exactly.
        input += QByteArray::number(rgb.red) + ' ' + QByteArray::number(rgb.green) + ' ' + QByteArray::number(rgb.blue);
        for (const ColorXYZ& xyz : { ours65.back(), ours50.back() })
            input += ' ' + QByteArray::number(xyz.X, 'g', 9) + ' ' + QByteArray::number(xyz.Y, 'g', 9) + ' '
                + QByteArray::number(xyz.Z, 'g', 9);
        input += '\n';
    }

    std::vector<std::vector<double>> d50, cct;
    ASSERT_EQ(run_colour_oracle("d50", input, &d50), 0);
    ASSERT_EQ(run_colour_oracle("cct", input, &cct), 0);
    // The loop below indexes the rows directly, so a short answer must stop the test here.
    ASSERT_EQ(d50.size(), 2000u);
    ASSERT_EQ(cct.size(), 2000u);
    int valid = 0;
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ours50[i].X, d50[i][0], 1e-4);
        EXPECT_NEAR(ours50[i].Y, d50[i][1], 1e-4);
        EXPECT_NEAR(ours50[i].Z, d50[i][2], 1e-4);
        // Validity is compared on its own because the 1 K tolerance below would let a 0 pass for a
        // -1.
        EXPECT_EQ(cct65[i] == -1, cct[i][0] == -1);
        EXPECT_EQ(cct50[i] == -1, cct[i][1] == -1);
        // ±1 K; beyond 100,000 K (near the first line) the single-precision table spacing allows a
        // few kelvin more
        EXPECT_NEAR(cct65[i], cct[i][0], std::max(1.0, cct[i][0] * 5e-6));
        // The relative part exceeds the 1 K floor only above 200,000 K; at 600,000 K it allows 3
        // K.
        EXPECT_NEAR(cct50[i], cct[i][1], std::max(1.0, cct[i][1] * 5e-6));
        valid += cct50[i] != -1;
    }
    // Without this, two sides that both answer -1 for nearly everything would still agree.
    EXPECT_GT(valid, 200); // the colours reach well into the band of isotemperature lines

    std::vector<std::vector<double>> d65;
    // This mode runs last because the skip leaves the test at once; the D50 and temperature checks
    // are done by then.
    const int code = run_colour_oracle("d65", input, &d65);
    if (code == 77)
        GTEST_SKIP() << "python3-colorspacious is not installed (scripts/install-deps.sh installs it)";
    ASSERT_EQ(code, 0);
    ASSERT_EQ(d65.size(), 2000u);
    for (int i = 0; i < 2000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(ours65[i].X, d65[i][0], 5e-4);
        EXPECT_NEAR(ours65[i].Y, d65[i][1], 5e-4);
        EXPECT_NEAR(ours65[i].Z, d65[i][2], 5e-4);
    }
}
