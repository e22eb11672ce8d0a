// The display LUT: the record factory, the capture factory's errors, CopyDisplayLut and the level of
// every log line. Tables and curves of captures are checked against scipy by curve_oracle.py.

#include "KxDisplayLut.h"
#include "LogCapture.h"
#include "SplineSampler.h"

#include <gtest/gtest.h>

#include <memory>

using KX_LOG::Level;
using selvane_test::LogCapture;

namespace {

// The scale tells the channels apart, so a swapped table shows in a comparison. The size can be
// set so that a test can hand over a table of the wrong length.
QVector<double> ramp(double scale, int size = LUT_MAX_TABLE_COUNT)
{
    QVector<double> table(size);
    for (int i = 0; i < size; ++i)
        table[i] = i * scale;
    return table;
}

// The lists are untidy on purpose: the red knots are out of order and two blue knots share x =
// 600, so sorting and dropping both have something to do.
LUT_SPLINE_RECORD rgbRecord()
{
    LUT_SPLINE_RECORD record;
    record.id = 4;
    record.description = QStringLiteral("Warm");
    record.filename = QStringLiteral("/luts/warm.xml");
    record.lutDataType = LUT_RGB;
    record.knots = { { 0, 0 }, { 1023, 255 }, { 300, 100 } };
    record.greenKnots = { { 0, 10 }, { 1023, 240 } };
    record.blueKnots = { { 0, 20 }, { 600, 90 }, { 600, 200 }, { 1023, 230 } };
    return record;
}

// A missing curve reads as an empty list, so a comparison fails with a message instead of
// dereferencing null.
std::vector<aaAaa::aaKnot> knotsOf(const std::shared_ptr<aaAaa::aaSpline>& spline)
{
    return spline ? spline->knots : std::vector<aaAaa::aaKnot> {};
}

}  // namespace

TEST(DisplayLutRecordFactory, KeepsRecordTablesAndSortedCurves)
{
    QVector<double> red = ramp(0.25), green = ramp(0.2), blue = ramp(0.1);
    const auto lut = KxDisplayLut::CreateDisplayLut(rgbRecord(), red, green, blue);
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->GetLutId(), 4);
    EXPECT_EQ(lut->GetLutDescription(), QStringLiteral("Warm"));
    EXPECT_TRUE(lut->isUsingColor());
    LUT_SPLINE_RECORD out;
    ASSERT_TRUE(lut->GetLutSplineRecord(out));
    EXPECT_EQ(out.filename, QStringLiteral("/luts/warm.xml"));
    EXPECT_EQ(out.knots, rgbRecord().knots);  // the record keeps its order; the curve is sorted
    // Starts false so that the check on it passes only if the getter sets it.
    bool built = false;
    EXPECT_EQ(*lut->GetBlueCameraLut(built), blue);
    EXPECT_TRUE(built);

    const auto curve = lut->GetSpline(DISPLAY_LUT::RED_OR_GAMMA);
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->name, "Red_or_Gamma kxSplineWidget");
    EXPECT_EQ(curve->type, 0);
    EXPECT_TRUE(curve->limited);
    EXPECT_EQ(knotsOf(curve), (std::vector<aaAaa::aaKnot> { { 0, 0 }, { 300, 100 }, { 1023, 255 } }));
    // A knot with an x already present is dropped: the first one wins.
    EXPECT_EQ(knotsOf(lut->GetSpline(DISPLAY_LUT::BLUE)),
        (std::vector<aaAaa::aaKnot> { { 0, 20 }, { 600, 90 }, { 1023, 230 } }));
    EXPECT_EQ(lut->GetSpline(DISPLAY_LUT::GREEN)->name, "Green_kxSplineWidget");
}

// The record still carries green and blue knots, and the green and blue tables are empty. A mono
// type has to ignore both: creation succeeds and no green curve exists.
TEST(DisplayLutRecordFactory, OneCurveLutTakesOnlyTheFirstTable)
{
    LUT_SPLINE_RECORD record = rgbRecord();
    record.lutDataType = LUT_MONO;
    QVector<double> red = ramp(0.25), none;
    const auto lut = KxDisplayLut::CreateDisplayLut(record, red, none, none);
    ASSERT_TRUE(lut);
    EXPECT_FALSE(lut->isUsingColor());
    // Starts true, so the getter has to clear it.
    bool built = true;
    lut->GetGreenCameraLut(built);
    EXPECT_FALSE(built);
    EXPECT_FALSE(lut->GetSpline(DISPLAY_LUT::GREEN));
}

TEST(DisplayLutRecordFactory, FailuresLogAtDebugAndGiveNothing)
{
    struct Row {
        const char* name;
        int id;
        int redSize, greenSize, blueSize;
        const char* line;
    };
    // Each row breaks one input and leaves the others valid. The slots lie just outside the range,
    // since slots 0 and 5 are accepted in other tests, and the sizes are one short, one over and
    // empty.
    const Row rows[] = {
        { "slot 6", 6, 1024, 1024, 1024, "The lutSplineRecToUse.id was out of range." },
        { "slot -1", -1, 1024, 1024, 1024, "The lutSplineRecToUse.id was out of range." },
        { "red 1023", 2, 1023, 1024, 1024, "The cameraLutRedOrGammaToUse size != LUT_MAX_TABLE_COUNT." },
        { "green 1025", 2, 1024, 1025, 1024, "The cameraLutGreenToUse size != LUT_MAX_TABLE_COUNT." },
        { "blue empty", 2, 1024, 1024, 0, "The cameraLutBlueToUse size != LUT_MAX_TABLE_COUNT." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row keeps the lines of earlier rows out of the count, which must
        // be exactly one.
        LogCapture log(Level::Debug);
        LUT_SPLINE_RECORD record = rgbRecord();
        record.id = row.id;
        QVector<double> red = ramp(0.1, row.redSize), green = ramp(0.1, row.greenSize),
                        blue = ramp(0.1, row.blueSize);
        EXPECT_FALSE(KxDisplayLut::CreateDisplayLut(record, red, green, blue));
        EXPECT_EQ(log.count(Level::Debug, QString::fromLatin1(row.line)), 1) << log.lines().join('\n').toStdString();
    }
}

TEST(DisplayLutCaptureFactory, ShortKnotListIsAWarning)
{
    LogCapture log(Level::Debug);
    // One value short of the 96 that three curves of 16 knots with x and y take. This failure is
    // logged as a warning, whereas the record factory reports its own at debug level.
    QVector<unsigned short> knots(95, 0);
    EXPECT_FALSE(KxDisplayLut::CreateDisplayLut(false, false, 2, knots));
    EXPECT_TRUE(log.contains(Level::Warn, QStringLiteral("LUT knot values")));
}

TEST(DisplayLutCaptureFactory, DefaultCurveOfSlotZeroAndItsLogLines)
{
    LogCapture log(Level::Debug);
    QVector<unsigned short> knots(96, 0);
    // Values 2 and 3 are the x and y of the second knot. If they were used, the curve would pass
    // through (400, 10) and entry 512 would not be 128.
    knots[2] = 400;  // ignored: slot 0 carries no curve
    knots[3] = 10;
    const auto lut = KxDisplayLut::CreateDisplayLut(true, false, 0, knots);
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->GetLutId(), 0);
    EXPECT_EQ(lut->GetLutDescription(), QStringLiteral("Metadata LUT"));
    bool built = false;
    const QVector<double>* table = lut->GetRedOrGammaCameraLut(built);
    EXPECT_TRUE(built);
    ASSERT_EQ(table->size(), LUT_MAX_TABLE_COUNT);
    EXPECT_EQ((*table)[512], 128.0);
    EXPECT_EQ((*table)[1023], 255.0);
    EXPECT_TRUE(log.contains(Level::Debug, QStringLiteral("bool KxDisplayLut::BuildRedOrGammaCameraLut() Created red/gamma camera lut.")));

    // A one-curve LUT has no green curve to build.
    log.clear();
    // The log was cleared just before, so the line found next can only come from this call.
    EXPECT_FALSE(lut->BuildGreenCameraLut());
    EXPECT_TRUE(log.contains(Level::Debug, QStringLiteral("aaSplineGreen was a nullptr!")));
    // 3 lies outside the three curves, and the cast is the only way to pass it. The call has to
    // return null and log the number.
    EXPECT_FALSE(lut->CreateSplineWidget(static_cast<DISPLAY_LUT::CURVE_ID>(3), nullptr));
    EXPECT_TRUE(log.contains(Level::Debug, QStringLiteral("Invalid curve id provided: 3")));
}

// The pointer from GetSpline is the LUT's own curve and not a copy, which is why changing x_max
// through it reaches the next build.
TEST(DisplayLutCaptureFactory, CurveThatCannotBeSampledFailsWithWarnings)
{
    LogCapture log(Level::Debug);
    QVector<unsigned short> knots(96, 0);
    const auto lut = KxDisplayLut::CreateDisplayLut(true, false, 1, knots);
    ASSERT_TRUE(lut);
    // x_max below 1023 makes a sampling step of 0: Build fails with its own line and clears the flag.
    lut->GetSpline(DISPLAY_LUT::RED_OR_GAMMA)->x_max = 500.0f;
    EXPECT_FALSE(lut->BuildRedOrGammaCameraLut());
    // Preset to true, so the false below shows that the failed build has cleared the LUT's flag,
    // although creation had succeeded.
    bool built = true;
    lut->GetRedOrGammaCameraLut(built);
    EXPECT_FALSE(built);
    EXPECT_TRUE(log.contains(Level::Debug,
        QStringLiteral("Unable to read the LUT from Red_or_Gamma kxSplineWidget control!")));
}

// The copy has to be written into the existing object: holder shares target's pointer and would
// not notice a new LUT being put in its place. The source has one curve and the target three, so
// leftovers of the old green and blue would show.
TEST(DisplayLutCopy, HoldersSeeTheCopiedLut)
{
    QVector<unsigned short> knots(96, 0);
    const auto target = KxDisplayLut::CreateDisplayLut(false, false, 2, knots);
    ASSERT_TRUE(target);
    const std::shared_ptr<KxDisplayLut> holder = target;  // say, the playback window
    ASSERT_TRUE(target->isUsingColor());

    LUT_SPLINE_RECORD record = rgbRecord();
    record.lutDataType = LUT_VARDO;
    record.id = 5;
    QVector<double> red = ramp(0.2), none;
    const auto source = KxDisplayLut::CreateDisplayLut(record, red, none, none);
    ASSERT_TRUE(source);

    // Set up after both LUTs exist, so the check for an empty log covers only the copy and the
    // reads that follow it.
    LogCapture log(Level::Debug);
    ASSERT_TRUE(target->CopyDisplayLut(source));
    EXPECT_EQ(holder->GetLutId(), 5);
    EXPECT_EQ(holder->GetLutDescription(), QStringLiteral("Warm"));
    EXPECT_FALSE(holder->isUsingColor());
    bool built = false;
    EXPECT_EQ(*holder->GetRedOrGammaCameraLut(built), red);
    EXPECT_TRUE(built);
    // A one-curve source removes the target's green and blue curves and clears their flags.
    EXPECT_FALSE(holder->GetSpline(DISPLAY_LUT::GREEN));
    EXPECT_FALSE(holder->GetSpline(DISPLAY_LUT::BLUE));
    // built is still true from the red table, so the getter itself has to report that green is
    // gone.
    holder->GetGreenCameraLut(built);
    EXPECT_FALSE(built);
    holder->GetBlueCameraLut(built);
    EXPECT_FALSE(built);
    EXPECT_TRUE(log.lines().isEmpty());

    // Back to three curves, and copying a LUT onto itself changes nothing.
    QVector<double> g = ramp(0.15), b = ramp(0.05);
    const auto rgb = KxDisplayLut::CreateDisplayLut(rgbRecord(), red, g, b);
    ASSERT_TRUE(target->CopyDisplayLut(rgb));
    // Source and target are the same object here. A copy that cleared its target first would lose
    // the tables, so the green table is compared afterwards.
    ASSERT_TRUE(target->CopyDisplayLut(target));
    EXPECT_TRUE(holder->isUsingColor());
    EXPECT_EQ(*holder->GetGreenCameraLut(built), g);
    EXPECT_TRUE(built);
    // Equal knots in different objects: an edit of one LUT's curve must not show in the other.
    EXPECT_EQ(knotsOf(holder->GetSpline(DISPLAY_LUT::GREEN)), knotsOf(rgb->GetSpline(DISPLAY_LUT::GREEN)));
    // The copy has curves of its own.
    EXPECT_NE(holder->GetSpline(DISPLAY_LUT::GREEN), rgb->GetSpline(DISPLAY_LUT::GREEN));
}

TEST(DisplayLutCopy, FailuresLogAtDebug)
{
    QVector<unsigned short> knots(96, 0);
    const auto target = KxDisplayLut::CreateDisplayLut(true, false, 1, knots);
    LogCapture log(Level::Debug);
    EXPECT_FALSE(target->CopyDisplayLut(nullptr));
    EXPECT_TRUE(log.contains(Level::Debug, QStringLiteral("Missing displayLutSource->lutSplineRec.")));
    // A failed copy leaves the target as it was, here still in slot 1.
    EXPECT_EQ(target->GetLutId(), 1);
}

TEST(LutSplineRecord, AllCurvesEqual)
{
    LUT_SPLINE_RECORD record;
    // Three empty lists count as equal.
    EXPECT_TRUE(record.AllCurvesEqual());
    record.knots = { { 0, 0 }, { 1023, 255 } };
    EXPECT_FALSE(record.AllCurvesEqual());
    record.greenKnots = record.knots;
    record.blueKnots = record.knots;
    EXPECT_TRUE(record.AllCurvesEqual());
    // A difference of one unit in one y of one curve is enough to make them unequal.
    record.blueKnots[1] = { 1023, 254 };
    EXPECT_FALSE(record.AllCurvesEqual());
}

// The return value counts the samples of the curve, 1024 at step 1, and not the entries of the
// table. The table keeps its 512 entries.
TEST(SplineSampler, TableSizeMismatchIsLoggedAndTheWholeTableFilled)
{
    aaAaa::aaSpline spline;
    spline.limited = true;
    spline.y_max = 255;
    spline.x_max = 1023;
    spline.knots = { { 0, 0 }, { 512, 128 }, { 1023, 255 } };
    // Filled with -1, which the curve never yields, so an entry left unwritten would be seen.
    QVector<double> half(512, -1.0);
    LogCapture log(Level::Debug);
    EXPECT_EQ(aaAaa::sample_spline(spline, 1, half), 1024);
    EXPECT_TRUE(log.contains(Level::Debug, QStringLiteral("lut.size: 512 != stop_index: 1024")));
    EXPECT_EQ(half.size(), 512);
    // Entry 511 stands for x = 511, where a straight line through the knots gives 511 * 128 / 512
    // = 127.75. A table squeezed to cover the whole curve would end near 255 instead.
    EXPECT_GT(half[511], 127.0);
    EXPECT_LT(half[511], 128.0);
}
