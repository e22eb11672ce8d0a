/*
 * Builds, copies and hands out display LUTs, each a record of knots plus one or three curves with
 * their tables. Creation takes one of two paths: finished tables come from the caller and only
 * their size is checked, or captured knot values become a record whose curves are sampled here. On
 * both paths CreateSplineWidget turns the record's knot lists into splines, and a built flag goes
 * up once its table is in place. The parts() lookup ties a curve id to its spline, table and flag,
 * so one sampling routine serves the three curves.
 */
#include "KxDisplayLut.h"

#include "Logger.h"
#include "SplineSampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QString kEmptyLut = QStringLiteral("Empty LUT");

// This array and the two below are indexed by CURVE_ID, so the order must stay red-or-gamma,
// green, blue.
constexpr const char* kObjectNames[3]
    = { "Red_or_Gamma kxSplineWidget", "Green_kxSplineWidget", "Blue_kxSplineWidget" };
constexpr const char* kSplineNames[3] = { "aaSplineRedOrGamma", "aaSplineGreen", "aaSplineBlue" };
constexpr const char* kCreatedMessages[3]
    = { "Created red/gamma camera lut.", "Created green camera lut.", "Created blue camera lut." };

// Knot values of one curve in the capture record: 16 (x, y) pairs.
constexpr int kCaptureCurveValues = 32;
// 96 values: red-or-gamma fills 0 to 31, green 32 to 63, blue 64 to 95.
constexpr int kCaptureKnotValues = 3 * kCaptureCurveValues;

bool validId(int id)
{
    return id >= 0 && id <= 5;
}

}  // namespace

KxDisplayLut::~KxDisplayLut() = default;

// Returns references to the members, so writing through the result changes this object. An id
// outside the enum ends up at red-or-gamma; callers that must reject such ids check first.
KxDisplayLut::CurveParts KxDisplayLut::parts(DISPLAY_LUT::CURVE_ID id)
{
    switch (id) {
    case DISPLAY_LUT::GREEN:
        return { aaSplineGreen, cameraLutGreen, greenBuilt };
    case DISPLAY_LUT::BLUE:
        return { aaSplineBlue, cameraLutBlue, blueBuilt };
    case DISPLAY_LUT::RED_OR_GAMMA:
    default:
        return { aaSplineRedOrGamma, cameraLutRedOrGamma, redOrGammaBuilt };
    }
}

// Stores a new spline object, so whoever got the old one from GetSpline keeps that old object. The
// table and built flag stay as they are: after a change of knots the matching Build method must
// run to bring the table in line.
bool KxDisplayLut::CreateSplineWidget(DISPLAY_LUT::CURVE_ID id, QVector<QPoint>* knots)
{
    if (id != DISPLAY_LUT::RED_OR_GAMMA && id != DISPLAY_LUT::GREEN && id != DISPLAY_LUT::BLUE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Invalid curve id provided:" << static_cast<int>(id);
        return false;
    }
    auto spline = aaAaa::make_lut_spline(kObjectNames[id]);
    if (knots) {
        // insert_knot sorts by x and drops a repeated x, so the list may be in any order and the
        // spline may hold fewer knots than it.
        for (const QPoint& point : *knots)
            spline->insert_knot(static_cast<float>(point.x()), static_cast<float>(point.y()));
    } else {
        spline->insert_knot(0.0f, 0.0f);
        spline->insert_knot(512.0f, 128.0f);
        spline->insert_knot(1023.0f, 255.0f);
    }
    parts(id).spline = std::move(spline);
    return true;
}

// Samples a snapshot, so an edit of the shared spline made under its lock cannot change the knots
// midway. The id must be a valid curve, as it indexes the name and message arrays.
bool KxDisplayLut::BuildCameraLut(DISPLAY_LUT::CURVE_ID id, const char* signature)
{
    CurveParts curve = parts(id);
    // Lowered first, so that each early return leaves the curve marked as not built.
    curve.built = false;
    if (!curve.spline) {
        KX_LOG_DEBUG() << signature << kSplineNames[id] << "was a nullptr!";
        return false;
    }
    // sample_spline fills as many entries as the table already has, so the size is set before the
    // call.
    curve.table.resize(LUT_MAX_TABLE_COUNT);
    const aaAaa::aaSpline snapshot = curve.spline->snapshot();
    const double top = std::trunc(1.0 + static_cast<double>(snapshot.x_max));
    // With x_max = 1023, top is 1024 and the step 1024 / 1024 = 1, one entry per x. A NaN,
    // infinite or huge top would not fit an int; it gives step 0 instead, which sample_spline
    // refuses.
    const int step = std::isfinite(top) && std::abs(top) < 1e9 ? static_cast<int>(top) / LUT_MAX_TABLE_COUNT : 0;
    if (aaAaa::sample_spline(snapshot, step, curve.table) < 0) {
        KX_LOG_DEBUG() << signature
                       << (QStringLiteral("Unable to read the LUT from ") + QString::fromStdString(snapshot.name)
                              + QStringLiteral(" control!"));
        return false;
    }
    KX_LOG_DEBUG() << signature << kCreatedMessages[id];
    curve.built = true;
    return true;
}

bool KxDisplayLut::BuildRedOrGammaCameraLut()
{
    return BuildCameraLut(DISPLAY_LUT::RED_OR_GAMMA, Q_FUNC_INFO);
}

bool KxDisplayLut::BuildGreenCameraLut()
{
    return BuildCameraLut(DISPLAY_LUT::GREEN, Q_FUNC_INFO);
}

bool KxDisplayLut::BuildBlueCameraLut()
{
    return BuildCameraLut(DISPLAY_LUT::BLUE, Q_FUNC_INFO);
}

// Pairs the caller's record with tables already computed: the splines are rebuilt from the knots,
// but the tables are copied as given. The green and blue tables are looked at only for an LUT_RGB
// record, so one-curve callers may pass them empty.
std::shared_ptr<KxDisplayLut> KxDisplayLut::CreateDisplayLut(const LUT_SPLINE_RECORD& lutSplineRecToUse,
    QVector<double>& cameraLutRedOrGammaToUse, QVector<double>& cameraLutGreenToUse,
    QVector<double>& cameraLutBlueToUse)
{
    std::shared_ptr<KxDisplayLut> dupDisplayLut(new KxDisplayLut);
    dupDisplayLut->lutSplineRec = std::make_unique<LUT_SPLINE_RECORD>();
    if (!validId(lutSplineRecToUse.id)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The lutSplineRecToUse.id was out of range.";
        return {};
    }
    LUT_SPLINE_RECORD& record = *dupDisplayLut->lutSplineRec;
    record = lutSplineRecToUse;

    if (!dupDisplayLut->CreateSplineWidget(DISPLAY_LUT::RED_OR_GAMMA, &record.knots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The dupDisplayLut->kxSplineRedOrGamma wasn't created.";
        return {};
    }
    if (cameraLutRedOrGammaToUse.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The cameraLutRedOrGammaToUse size != LUT_MAX_TABLE_COUNT.";
        return {};
    }
    dupDisplayLut->cameraLutRedOrGamma = cameraLutRedOrGammaToUse;
    dupDisplayLut->redOrGammaBuilt = true;
    if (record.lutDataType != LUT_RGB)
        return dupDisplayLut;

    if (!dupDisplayLut->CreateSplineWidget(DISPLAY_LUT::GREEN, &record.greenKnots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The dupDisplayLut->kxSplineGreen wasn't created.";
        return {};
    }
    if (!dupDisplayLut->CreateSplineWidget(DISPLAY_LUT::BLUE, &record.blueKnots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The dupDisplayLut->kxSplineBlue wasn't created.";
        return {};
    }
    if (cameraLutGreenToUse.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The cameraLutGreenToUse size != LUT_MAX_TABLE_COUNT.";
        return {};
    }
    dupDisplayLut->cameraLutGreen = cameraLutGreenToUse;
    dupDisplayLut->greenBuilt = true;
    if (cameraLutBlueToUse.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The cameraLutBlueToUse size != LUT_MAX_TABLE_COUNT.";
        return {};
    }
    dupDisplayLut->cameraLutBlue = cameraLutBlueToUse;
    dupDisplayLut->blueBuilt = true;
    dupDisplayLut->usingColor = true;
    return dupDisplayLut;
}

std::shared_ptr<KxDisplayLut> KxDisplayLut::CreateDisplayLut(
    bool isMono, bool isVardo, uint32_t lutId, QVector<unsigned short>& lutKnots)
{
    if (lutKnots.size() < kCaptureKnotValues) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The capture holds" << lutKnots.size() << "LUT knot values instead of"
                      << kCaptureKnotValues;
        return {};
    }
    std::shared_ptr<KxDisplayLut> displayLut(new KxDisplayLut);
    // Must agree with lutDataType below: true exactly when the type is LUT_RGB. With both flags
    // set, the type is LUT_VARDO.
    displayLut->usingColor = !isMono && !isVardo;

    auto record = std::make_unique<LUT_SPLINE_RECORD>();
    record->description = QStringLiteral("Metadata LUT");
    // Slot numbers above 5 are stored as 5, which keeps the id in the range that CopyDisplayLut
    // accepts.
    record->id = lutId <= 5 ? static_cast<int>(lutId) : 5;
    record->lutDataType = isVardo ? LUT_VARDO : (isMono ? LUT_MONO : LUT_RGB);
    QVector<QPoint>* lists[3] = { &record->knots, &record->greenKnots, &record->blueKnots };
    for (QVector<QPoint>* list : lists)
        list->append(QPoint(0, 0));
    // Slot 0 ignores the captured knots, so each list ends up with the three default points.
    if (lutId != 0) {
        for (int k = 0; k < 16; ++k) {
            for (int c = 0; c < 3; ++c) {
                // Curve c starts at c * 32 and each knot takes two values: for green (c = 1) and k
                // = 3, x is at 38 and y at 39.
                const int x = lutKnots[c * kCaptureCurveValues + 2 * k];
                const int y = lutKnots[c * kCaptureCurveValues + 2 * k + 1];
                if (x == 0 && y == 0)
                    continue;
                // (2000, 300) becomes (1023, 255) and is then left out, because that end point is
                // appended to each list afterwards.
                const QPoint knot(std::min(x, 1023), std::min(y, 255));
                if (knot != QPoint(1023, 255))
                    lists[c]->append(knot);
            }
        }
    }
    for (QVector<QPoint>* list : lists) {
        if (list->size() == 1)
            list->append(QPoint(512, 128));
        // A captured (1023, 200) stands earlier in the list, so insert_knot keeps it and drops
        // this end point from the spline, while the record holds both. In the same way the leading
        // (0, 0) wins over a captured (0, 10).
        list->append(QPoint(1023, 255));
    }
    displayLut->lutSplineRec = std::move(record);
    // Taken from the member because record is null after the move.
    LUT_SPLINE_RECORD& rec = *displayLut->lutSplineRec;

    if (!displayLut->CreateSplineWidget(DISPLAY_LUT::RED_OR_GAMMA, &rec.knots)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to allocate kxSplineRedOrGamma.";
        return {};
    }
    if (!displayLut->BuildRedOrGammaCameraLut()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to build red/gamma camera lut.";
        return {};
    }
    if (!displayLut->usingColor)
        return displayLut;
    if (!displayLut->CreateSplineWidget(DISPLAY_LUT::GREEN, &rec.greenKnots)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to allocate kxSplineGreen.";
        return {};
    }
    if (!displayLut->CreateSplineWidget(DISPLAY_LUT::BLUE, &rec.blueKnots)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to allocate kxSplineBlue.";
        return {};
    }
    if (!displayLut->BuildGreenCameraLut()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to build green camera lut.";
        return {};
    }
    if (!displayLut->BuildBlueCameraLut()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Unable to build blue camera lut.";
        return {};
    }
    return displayLut;
}

std::shared_ptr<KxDisplayLut> KxDisplayLut::CreateDisplayLut(
    bool isMono, bool isVardo, const pm_metadata_type& record)
{
    // Keeps the memcpy below within both buffers: the field must be exactly 96 unsigned shorts.
    static_assert(sizeof(record.lut_points) == kCaptureKnotValues * sizeof(unsigned short));
    QVector<unsigned short> knots(kCaptureKnotValues);
    std::memcpy(knots.data(), reinterpret_cast<const char*>(&record) + offsetof(pm_metadata_type, lut_points),
        sizeof(record.lut_points));
    return CreateDisplayLut(isMono, isVardo, record.lut_type, knots);
}

// Replaces the record first, then each curve's spline from its knots and its table from the
// source, without resampling. The splines are new objects, not shared with the source.
bool KxDisplayLut::CopyDisplayLut(std::shared_ptr<KxDisplayLut> displayLutSource)
{
    if (!lutSplineRec)
        lutSplineRec = std::make_unique<LUT_SPLINE_RECORD>();
    if (!displayLutSource || !displayLutSource->lutSplineRec) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Missing displayLutSource->lutSplineRec.";
        return false;
    }
    if (!validId(displayLutSource->lutSplineRec->id)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The displayLutSource->lutSplineRec->id was out of range.";
        return false;
    }
    // Copied before anything is replaced, so that copying a LUT onto itself changes nothing.
    const LUT_SPLINE_RECORD record = *displayLutSource->lutSplineRec;
    const QVector<double> redOrGamma = displayLutSource->cameraLutRedOrGamma;
    const QVector<double> green = displayLutSource->cameraLutGreen;
    const QVector<double> blue = displayLutSource->cameraLutBlue;
    const bool sourceUsesColor = displayLutSource->usingColor;
    *lutSplineRec = record;

    if (!CreateSplineWidget(DISPLAY_LUT::RED_OR_GAMMA, &lutSplineRec->knots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The kxSplineRedOrGamma wasn't created.";
        return false;
    }
    if (redOrGamma.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The cameraLutRedOrGamma size != LUT_MAX_TABLE_COUNT.";
        return false;
    }
    cameraLutRedOrGamma = redOrGamma;
    redOrGammaBuilt = true;

    usingColor = sourceUsesColor;
    // A one-curve source must also clear what an earlier color LUT left here. The green and blue
    // tables keep their old values, so readers have to go by the built flags.
    if (!usingColor) {
        aaSplineGreen.reset();
        aaSplineBlue.reset();
        greenBuilt = false;
        blueBuilt = false;
        return true;
    }
    if (!CreateSplineWidget(DISPLAY_LUT::GREEN, &lutSplineRec->greenKnots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The kxSplineGreen wasn't created.";
        return false;
    }
    if (!CreateSplineWidget(DISPLAY_LUT::BLUE, &lutSplineRec->blueKnots)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The kxSplineBlue wasn't created.";
        return false;
    }
    if (green.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The displayLutSource->cameraLutGreen size != LUT_MAX_TABLE_COUNT.";
        return false;
    }
    cameraLutGreen = green;
    greenBuilt = true;
    if (blue.size() != LUT_MAX_TABLE_COUNT) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The displayLutSource->cameraLutBlue size != LUT_MAX_TABLE_COUNT.";
        return false;
    }
    cameraLutBlue = blue;
    blueBuilt = true;
    return true;
}

int KxDisplayLut::GetLutId() const
{
    return lutSplineRec ? lutSplineRec->id : 0;
}

// Returns a reference, so the fallback must outlive the call, as the namespace-level kEmptyLut
// does.
const QString& KxDisplayLut::GetLutDescription() const
{
    return lutSplineRec ? lutSplineRec->description : kEmptyLut;
}

// The pointer leads to the live table and is never null, even when built is false, so callers test
// built before using the values.
QVector<double>* KxDisplayLut::GetRedOrGammaCameraLut(bool& built)
{
    built = redOrGammaBuilt;
    return &cameraLutRedOrGamma;
}

QVector<double>* KxDisplayLut::GetGreenCameraLut(bool& built)
{
    built = greenBuilt;
    return &cameraLutGreen;
}

QVector<double>* KxDisplayLut::GetBlueCameraLut(bool& built)
{
    built = blueBuilt;
    return &cameraLutBlue;
}

// Without a record only out.id is written; the other fields keep what the caller had in them.
bool KxDisplayLut::GetLutSplineRecord(LUT_SPLINE_RECORD& out) const
{
    if (!lutSplineRec) {
        out.id = 0;
        return false;
    }
    out = *lutSplineRec;
    return true;
}

// An id outside the enum gives an empty pointer here, whereas parts() falls back to red-or-gamma.
std::shared_ptr<aaAaa::aaSpline> KxDisplayLut::GetSpline(DISPLAY_LUT::CURVE_ID id) const
{
    switch (id) {
    case DISPLAY_LUT::RED_OR_GAMMA:
        return aaSplineRedOrGamma;
    case DISPLAY_LUT::GREEN:
        return aaSplineGreen;
    case DISPLAY_LUT::BLUE:
        return aaSplineBlue;
    }
    return {};
}
